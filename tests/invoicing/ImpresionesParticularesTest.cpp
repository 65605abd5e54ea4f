// The kitchen ticket's layout and settings, the summary's line arithmetic and
// the labels' package count, as tables, with the es_AR locale pinned.
#include "ComandaDorada.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "invoicing/Comandera.h"
#include "invoicing/ImpresionesParticulares.h"
#include "support/QStringPrint.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <functional>
#include <limits>

using namespace trv;
using namespace trv::test;

namespace {

class LocaleArgentina : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void TearDown() override { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

using ComandaLayout = LocaleArgentina;

// Lines of a ticket, by index from the end when negative.
QString LineaDelTicket(const QStringList& l, int i) { return i >= 0 ? l.value(i) : l.value(l.size() + i); }

} // namespace

TEST_F(ComandaLayout, DosCopiasSonDosTicketsEnterosEnUnaEscritura)
{
    const TDatosComanda d = DatosComandaParrilla();
    EXPECT_EQ(BytesComanda(d, 1), ComandaParrillaDorada());
    EXPECT_EQ(BytesComanda(d, 2), ComandaParrillaDorada() + ComandaParrillaDorada());
    EXPECT_TRUE(BytesComanda(d, 0).isEmpty());
}

// Each case changes the grill's ticket in one way and looks at one line
// (index from the end when negative); every line of every case stays within
// 40 columns.
TEST_F(ComandaLayout, CasosDelRenglonYDeLasCifras)
{
    struct Caso {
        const char* nombre;
        std::function<void(TDatosComanda&)> cambio;
        int linea;
        QString esperada;
    };
    const int pagaCon = -12, total = -14, articulo1 = 13;
    const Caso casos[] = {
        {"la descripción larga se corta a 20", [](TDatosComanda&) {}, articulo1,
         QStringLiteral("BIFE0 Bife de chorizo con   2,0017000,00")},
        {"un código de 3 corre el renglón a la izquierda", [](TDatosComanda&) {}, articulo1 + 1,
         QStringLiteral("AGU Agua mineral          3,00 3601,50")},
        {"un importe de 9 cifras no se corta: la descripción cede la columna", [](TDatosComanda&) {}, articulo1 + 2,
         QStringLiteral("VINO1 Vino Malbec reserva  1,00150000,00")},
        {"un importe de 10 cifras cede dos columnas",
         [](TDatosComanda& d) {
             d.Lineas = {{QStringLiteral("TRA"), QStringLiteral("Traslado de hacienda"), 1, 1234567.89}};
         },
         articulo1, QStringLiteral("TRA Traslado de hacien  1,001234567,89")},
        {"una cantidad de 6 cifras cede su columna",
         [](TDatosComanda& d) {
             d.Lineas = {{QStringLiteral("CARB"), QStringLiteral("Carbon x kg"), 150.5, 10}};
         },
         articulo1,
         QStringLiteral("CARB Carbon x kg") + QString(9, QLatin1Char(' ')) + QStringLiteral("150,50 1505,00")},
        {"pago menor que el total: vuelto 0,00", [](TDatosComanda&) {}, pagaCon,
         QStringLiteral(" PAGA CON : 170000,00 VUELTO :      0,00")},
        {"pago de un millón: la cifra entera, el renglón en 40", [](TDatosComanda& d) { d.EfectivoRecibido = 1000000; },
         pagaCon, QStringLiteral("PAGA CON : 1000000,00 VUELTO : 829398,50")},
        {"un total de 11 cifras toma un blanco de la izquierda", [](TDatosComanda& d) { d.TotalFinal = 12345678.9; },
         total, QString(21, QLatin1Char(' ')) + QStringLiteral("TOTAL : 12345678,90")},
        {"un salto de línea en la dirección es un blanco",
         [](TDatosComanda& d) { d.Direccion = QStringLiteral("Mesa 4\r\nPatio"); }, 9,
         QStringLiteral(" Dir. : Mesa 4  Patio")},
        {"un nombre largo cede lugar al código del cliente",
         [](TDatosComanda& d) {
             d.EmpresaNombre = QStringLiteral("ESTABLECIMIENTO GANADERO LA MARGARITA S.A.");
             d.CodEmpresa = QStringLiteral("12345");
         },
         7, QStringLiteral(" Cli. : ESTABLECIMIENTO GANADERO (12345)")},
        {"un nombre de fantasía de más de 40 se corta",
         [](TDatosComanda& d) { d.NombreFantasia = QString(45, QLatin1Char('X')); }, 0, QString(40, QLatin1Char('X'))},
        {"un número de más de 8 cifras no se corta", [](TDatosComanda& d) { d.Numero = QStringLiteral("123456789"); },
         5, QStringLiteral("Nro.  : 123456789")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TDatosComanda d = DatosComandaParrilla();
        c.cambio(d);
        const QStringList l = LineasComanda(d);
        EXPECT_EQ(LineaDelTicket(l, c.linea), c.esperada);
        for (const QString& s : l)
            EXPECT_LE(s.size(), kAnchoComanda) << s.toStdString();
        EXPECT_EQ(l.size(), ComandaParrillaDorada().count("\r\n") - 3 + qsizetype(d.Lineas.size()));
    }
}

TEST_F(ComandaLayout, CaracteresFueraDeWindows1252SonSignosDePregunta)
{
    TDatosComanda d = DatosComandaParrilla();
    d.NombreFantasia = QStringLiteral("CAFÉ ☕ BAR");
    d.EmpresaNombre = QStringLiteral("Łukasz Müller");
    d.Lineas = {{QStringLiteral("T1"), QStringLiteral("Té verde 🍵"), 1, 900}};
    const QList<QByteArray> l = BytesComanda(d, 1).split('\n');
    EXPECT_EQ(l.value(0), QByteArray(15, ' ') + QByteArray("CAF\xc9 ? BAR\r"));
    EXPECT_EQ(l.value(7), QByteArray(" Cli. : ?ukasz M\xfcller (1)\r"));
    // The pair of the emoji is one character and one byte: the line is
    // narrower, never wider.
    EXPECT_EQ(l.value(13), QByteArray("T1 T\xe9 verde ?") + QByteArray(11, ' ') + QByteArray("1,00  900,00\r"));
    for (const QByteArray& s : l)
        EXPECT_LE(s.size(), kAnchoComanda + 1) << s.toStdString();
}

// "COMPort" and "CantCopias" of the section "Comandera".
TEST(ConfigComandera, ValoresDelIni)
{
    TempProgramFolder programa;
    InicIni();
    struct Caso {
        const char* puerto; // nullptr: the key is missing
        const char* copias;
        bool valido;
        int puertoLeido, copiasLeidas;
        const char* claveNombrada;
    };
    const Caso casos[] = {
        {nullptr, nullptr, true, 0, 0, nullptr}, {"3", "2", true, 3, 2, nullptr},
        {"255", "255", true, 255, 255, nullptr}, {"0", "1", true, 0, 1, nullptr},
        {"abc", "2", false, 0, 0, "COMPort"},    {"-1", "2", false, 0, 0, "COMPort"},
        {"256", "2", false, 0, 0, "COMPort"},    {"3", "2x", false, 0, 0, "CantCopias"},
        {"3", "-2", false, 0, 0, "CantCopias"},  {"3", "300", false, 0, 0, "CantCopias"},
        {"3", "1.5", false, 0, 0, "CantCopias"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.puerto ? c.puerto : "<sin>") + " / " + (c.copias ? c.copias : "<sin>"));
        IniFile::WriteLines(NombreINI(), {});
        if (c.puerto)
            IniFile(NombreINI()).WriteString(kSeccionComandera, kClavePuertoComandera, QString::fromLatin1(c.puerto));
        if (c.copias)
            IniFile(NombreINI()).WriteString(kSeccionComandera, kClaveCopiasComandera, QString::fromLatin1(c.copias));
        QString error;
        const std::optional<TConfigComandera> cfg = LeerConfigComandera(error);
        ASSERT_EQ(cfg.has_value(), c.valido) << error.toStdString();
        if (cfg) {
            EXPECT_EQ(cfg->Puerto, c.puertoLeido);
            EXPECT_EQ(cfg->Copias, c.copiasLeidas);
        } else {
            EXPECT_TRUE(error.contains(QLatin1Char('"') + QString::fromLatin1(c.claveNombrada) + QLatin1Char('"')))
                << error.toStdString();
        }
    }
}

TEST(ConfigComandera, DispositivoDelPuerto)
{
    EXPECT_TRUE(DispositivoPuertoComandera(0).isEmpty());
    qunsetenv("TRV_PUERTOCOMANDERA2");
    EXPECT_EQ(DispositivoPuertoComandera(2), QStringLiteral("/dev/ttyS1"));
    qputenv("TRV_PUERTOCOMANDERA2", "/dev/ttyUSB0");
    EXPECT_EQ(DispositivoPuertoComandera(2), QStringLiteral("/dev/ttyUSB0"));
    qunsetenv("TRV_PUERTOCOMANDERA2");
}

// The summary's line: global discount, VAT of the line, unit price and the
// voucher's rate.
TEST(ResumenYelmo, PreciosDelRenglon)
{
    struct Caso {
        const char* nombre;
        double totalLinea, cantidad, neto, iva, porcDesc, totalSDesc;
        const char* descuentoGlobal;
        double cotizacion;
        const char *total, *unitario, *impDescuento;
    };
    const Caso casos[] = {
        {"descuento 10 y 21 %", 100, 2, 100, 21, 0, 50, "10", 1, "108.9", "54.45", "0"},
        {"sin descuento global", 100, 2, 100, 21, 0, 50, "", 1, "121", "60.5", "0"},
        {"descuento en cascada", 100, 2, 100, 21, 0, 50, "10+10", 1, "98.01", "49.005", "0"},
        {"renglón exento: neto 0, sin IVA", 50, 1, 0, 0, 0, 50, "", 1, "50", "50", "0"},
        {"10,5 %", 200, 4, 200, 21, 0, 50, "", 1, "221", "55.25", "0"},
        {"en dólares a 1000", 100, 2, 100, 21, 0, 50, "10", 1000, "108900", "54450", "0"},
        {"cantidad 0: sin unitario", 100, 0, 100, 21, 0, 50, "", 1, "121", "0", "0"},
        {"descuento del renglón", 180, 1, 180, 37.8, 10, 200, "", 1, "217.8", "217.8", "20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TRCompDetalleCalc l;
        l.TotalxCantCDescFRM = c.totalLinea;
        l.Cantidad = c.cantidad;
        l.ImporteNetoTotalBase = c.neto;
        l.ImporteIVABase = c.iva;
        l.PorcDescuento = c.porcDesc;
        l.TotalSDescFRM = c.totalSDesc;
        const TPreciosResumen p = PreciosLineaResumen(l, QString::fromLatin1(c.descuentoGlobal), c.cotizacion);
        EXPECT_EQ(DecimalNumber::FromDouble(p.Total).rounded(6).plain(), QString::fromLatin1(c.total));
        EXPECT_EQ(DecimalNumber::FromDouble(p.Unitario).rounded(6).plain(), QString::fromLatin1(c.unitario));
        EXPECT_EQ(DecimalNumber::FromDouble(p.ImpDescuento).rounded(6).plain(), QString::fromLatin1(c.impDescuento));
    }
}

TEST(EtiquetasCaja, PaquetesEnterosSinDesbordar)
{
    const std::pair<double, int> casos[] = {
        {-3, 0},
        {-0.5, 0},
        {0, 0},
        {0.99, 0},
        {1, 1},
        {2.7, 2},
        {3, 3},
        {65535, 65535},
        {65537, 65535},
        {1e12, 65535},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [paquetes, etiquetas] : casos)
        EXPECT_EQ(EtiquetasDePaquetes(paquetes), etiquetas) << paquetes;
}
