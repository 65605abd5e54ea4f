// The byte line writer against the field formatters it stands for: the same
// fields through both must give the same bytes, whatever the value.
#include "core/text/Cp1252.h"
#include "core/text/Fechas.h"
#include "core/text/Textos.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/LineaBytes.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

using namespace trv;

namespace {

class ConLocale {
public:
    explicit ConLocale(const QLocale& l) : m_antes(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

FormatoImporte ConSignoJunto(FormatoImporte f)
{
    f.signoJunto = true;
    return f;
}

// Every amount format the exports write.
std::vector<std::pair<const char*, FormatoImporte>> Formatos()
{
    FormatoImporte notaCredito;
    notaCredito.ancho = 10;
    notaCredito.relleno = QLatin1Char('0');
    notaCredito.conSigno = false;
    notaCredito.separador = FormatoImporte::Separador::Coma;
    FormatoImporte siap;
    siap.ancho = 14;
    siap.cifras = FormatoImporte::Cifras::Redondeadas;
    siap.separador = FormatoImporte::Separador::Punto;
    return {{"FFloat 14", FormatoFFloat(14)},  {"FFloat 20", FormatoFFloat(20)},
            {"FFloatL11", FormatoFFloatL11()}, {"FFloatL92", FormatoFFloatL92()},
            {"FFloatL82", FormatoFFloatL82()}, {"FFloatL15", FormatoFFloatL15()},
            {"FFloatL16", FormatoFFloatL16()}, {"FFloatL46", FormatoFFloatL46()},
            {"credit note", notaCredito},      {"sign beside digits", ConSignoJunto(siap)}};
}

// One amount through the formatter and through the writer: the same text,
// or the same refusal.
void MismoImporte(double v, const char* nombre, const FormatoImporte& f)
{
    std::optional<QByteArray> viejo, nuevo;
    QString errViejo, errNuevo;
    try {
        viejo = ToCp1252(FormatearImporte(v, f));
    } catch (const ImporteExcedido& e) {
        errViejo = e.text();
    }
    LineaBytes l;
    l.Ascii("x");
    try {
        l.Importe(v, f);
        nuevo = l.Bytes().toByteArray().mid(1);
    } catch (const ImporteExcedido& e) {
        errNuevo = e.text();
        EXPECT_EQ(l.Largo(), 1) << "a refused amount leaves the line as it was";
    }
    EXPECT_EQ(nuevo, viejo) << nombre << " " << qPrintable(QString::number(v, 'g', 17));
    EXPECT_EQ(errNuevo, errViejo) << nombre << " " << qPrintable(QString::number(v, 'g', 17));
}

} // namespace

// A line with every kind of field, built by the old formatters and encoded,
// and by the writer: byte for byte the same, with the regional comma and
// with a point.
TEST(LineaBytesTest, ALineWithEveryKindOfFieldMatchesTheFormatters)
{
    const TDateTime fecha = ToTDateTime(QDate(2026, 3, 7));
    const QString emoji = QString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x98\x80 s.a.");
    struct Textos {
        QString nombre, cuit, numero;
    };
    const Textos textos[] = {
        {QStringLiteral("Peña y Cía. nº 2 º"), QStringLiteral("30-70845612-4"), QStringLiteral("0003-00001234")},
        {QStringLiteral("ÑANDÚ ÿ µ ß"), QStringLiteral("20 12345678 6"), QStringLiteral("12")},
        {emoji, QString(), QStringLiteral("123456789012345678901234")},
        {QString(300, QLatin1Char('x')), QStringLiteral("2,5"), QString()},
    };
    const double importes[] = {-1234.56, 1234567890123.45, -0.01, 0.0, -0.0, 0.1 + 0.2, 1.005, 99999999.999};
    for (const QLocale& locale :
         {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const ConLocale regional(locale);
        for (const Textos& t : textos)
            for (double importe : importes) {
                QString viejo;
                LineaBytes l;
                l.Nueva();
                viejo += FDate(fecha);
                l.Fecha(fecha);
                viejo += FDate(fecha, FormatoFecha::AnioMesDia);
                l.Fecha(fecha, FormatoFecha::AnioMesDia);
                viejo += FDate(0);
                l.Fecha(0);
                viejo += FStrS(t.nombre, 30);
                l.Mayusculas(t.nombre, 30);
                viejo += CompletarDer(t.nombre, 25, QLatin1Char(' '));
                l.Der(t.nombre, 25);
                viejo += CompletarIzq(t.nombre, 12, QLatin1Char('*'));
                l.Izq(t.nombre, 12, '*');
                viejo += t.nombre;
                l.Cadena(t.nombre);
                viejo += FStrNum(t.numero, 8);
                l.Digitos(t.numero, 8);
                viejo += FStrNumDer(t.numero, 8);
                l.DigitosDer(t.numero, 8);
                viejo += CompletarDer(FCuit(t.cuit), 20, QLatin1Char(' '));
                l.DigitosPadDer(t.cuit, 20);
                viejo += FormatCUIT(t.cuit);
                l.Cuit(t.cuit);
                viejo += CompletarIzq(QString::number(-42), 5, QLatin1Char('0'));
                l.Entero(-42, 5, '0');
                viejo += CompletarIzq(QString::number(123), 2, QLatin1Char('0'));
                l.Entero(123, 2, '0');
                viejo += QString::number(907);
                l.Numero(907);
                viejo += QStringLiteral("06");
                l.Ascii("06");
                viejo += QString(3, QLatin1Char('0'));
                l.Repetir('0', 3);
                for (const auto& [nombre, f] : Formatos()) {
                    FormatoImporte ancho = f;
                    ancho.ancho = 22; // wide enough for every amount of the table
                    viejo += FormatearImporte(importe, ancho);
                    l.Importe(importe, ancho);
                }
                EXPECT_EQ(l.Bytes().toByteArray(), ToCp1252(viejo)) << qPrintable(t.nombre) << " " << importe;
                EXPECT_EQ(l.Texto(), FromCp1252(ToCp1252(viejo)));
            }
    }
}

// Amounts at their edges and at random, exact in cents or not, through
// every format: the same text or the same refusal (ImporteExcedido).
TEST(LineaBytesTest, AmountsAgreeWithTheFormatterOrAreRefusedAlike)
{
    const ConLocale regional(QLocale(QLocale::Spanish, QLocale::Argentina));
    std::vector<double> valores = {0.0,
                                   -0.0,
                                   0.005,
                                   -0.005,
                                   0.004999,
                                   1.005,
                                   2.675,
                                   -2.675,
                                   0.1 + 0.2,
                                   999999999.99,
                                   -999999999.99,
                                   9999999999.99,
                                   1234567890123.45,
                                   -1234567890123.45,
                                   9999999999999.99,
                                   99999999999999.99,
                                   1e15,
                                   -1e15,
                                   1e20,
                                   123.456789,
                                   0.0000005,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity()};
    std::mt19937_64 azar(112);
    std::uniform_int_distribution<qint64> centavos(-100000000000LL, 100000000000LL);
    std::uniform_real_distribution<double> real(-1e7, 1e7);
    for (int i = 0; i < 3000; ++i) {
        valores.push_back(double(centavos(azar)) / 100.0);
        valores.push_back(real(azar));
    }
    for (const auto& [nombre, f] : Formatos())
        for (double v : valores)
            MismoImporte(v, nombre, f);
}

TEST(LineaBytesTest, ExactUnitsAreFoundOnlyWhenTheDecimalReadingIsThatNumber)
{
    struct Caso {
        double valor;
        int decimales;
        bool exacto;
        qint64 unidades;
    };
    const Caso casos[] = {
        {1234.56, 2, true, 123456},
        {-0.01, 2, true, -1},
        {1234567890123.45, 2, true, 123456789012345},
        {0.1 + 0.2, 2, false, 0},
        {1.005, 2, false, 0},
        {1.5, 0, false, 0},
        {2.0, 0, true, 2},
        {0.000001, 6, true, 1},
        {1e13, 2, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), 2, false, 0},
    };
    for (const Caso& c : casos) {
        qint64 u = -7;
        EXPECT_EQ(UnidadesExactas(c.valor, c.decimales, u), c.exacto) << c.valor;
        if (c.exacto) {
            EXPECT_EQ(u, c.unidades) << c.valor;
        }
    }
}

// The fields read from the server's UTF-8 bytes write what the same fields
// read as texts write: digits picked alike among accented letters, signs
// and characters beyond 16 bits, cut or padded to the same width.
TEST(LineaBytesTest, FieldsFromUtf8BytesWriteWhatTheirTextsWrite)
{
    const QString textos[] = {
        QString(),
        QStringLiteral("0003"),
        QStringLiteral("30-50012345-8"),
        QStringLiteral("Nº 0001-00001234"),
        QStringLiteral("AÑO 2026 Nº 7"),
        QStringLiteral("12345678901234567890123456789"),
        QStringLiteral("ferretería ñandú º 12"),
        QString::fromUcs4(U"7\U0001F600 8 \u00E9 9"),
        QStringLiteral("herramientas argentinas s.a. - casa central"),
    };
    for (const QString& t : textos) {
        const QByteArray utf8 = t.toUtf8();
        for (const int ancho : {0, 2, 5, 8, 20, 30}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("\"%1\" on %2").arg(t).arg(ancho)));
            LineaBytes texto, bytes;
            texto.Digitos(t, ancho).DigitosDer(t, ancho).DigitosPadDer(t, ancho).Mayusculas(t, ancho);
            bytes.Digitos(QByteArrayView(utf8), ancho)
                .DigitosDer(QByteArrayView(utf8), ancho)
                .DigitosPadDer(QByteArrayView(utf8), ancho)
                .Mayusculas(QByteArrayView(utf8), ancho);
            EXPECT_EQ(bytes.Bytes().toByteArray(), texto.Bytes().toByteArray());
        }
    }
    EXPECT_TRUE(EsAscii("FA 0003-00001531"));
    EXPECT_FALSE(EsAscii(QStringLiteral("Nº").toUtf8()));
}
