// The tax-rate registry client and the updates of a company's gross-income
// rates, against the stand-in registry on 127.0.0.1 and the real database.
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"
#include "core/data/Consulta.h"
#include "core/seam/ErrorAlUsuario.h"
#include "einvoicing/Soap.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/LeerArchivo.h"
#include "support/PadronesSimulado.h"
#include "support/TestDb.h"
#include "taxexports/Padrones.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonObject>

namespace trv::test {
namespace {

inline constexpr char kEtiquetaPadrones[] = "padrones";
inline constexpr char kSemillaPadrones[] = "tests/taxexports/seeds/padrones.sql";

constexpr qint32 kTransportes = 831; // CUIT 30-70845612-4
constexpr qint32 kMalCuit = 832;
constexpr qint32 kSinPadron = 833; // CUIT 20-12345678-6, in no registry

// The rows a company already had: last month's ARBA rates and the AGIP ones.
const QString kFilasPrevias = QStringLiteral(
    "INSERT INTO Empresas_PercRet (Id_Entidad, Id_Sucursal, Id_Empresa, CUIT, Id_TipoTributo, Id_Provincia, "
    "FPublicacion, FDesde, FHasta, Percepcion, Retencion, ModoSincro, Usuario, Estado) VALUES "
    "(1, 1, 831, '30-70845612-4', 2, 2, '2024-01-26', '2024-02-01', '2024-02-29', 2.5, 1.2, 1, 'admin', 20),"
    "(1, 1, 831, '30-70845612-4', 2, 1, '2024-01-20', '2024-02-01', '2024-02-29', 1, 0.5, 1, 'admin', 20),"
    "(1, 1, 833, '20-12345678-6', 2, 2, '2024-01-26', '2024-02-01', '2024-02-29', 3, 1.5, 1, 'admin', 20)");

// Every row of the company, oldest first: "province state publication
// from to perception withholding sync user cuit".
QString Filas(qint32 idEmp)
{
    return Valor<QString>(
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', Id_Provincia, Estado, FPublicacion, FDesde, FHasta, "
                       "Percepcion, Retencion, ModoSincro, Usuario, CUIT) ORDER BY Id_EmpresaPercRet SEPARATOR ' | ') "
                       "FROM Empresas_PercRet WHERE Id_Empresa = %1")
            .arg(idEmp));
}

const QString kPreviasTransportes =
    QStringLiteral("2 20 2024-01-26 2024-02-01 2024-02-29 2.5 1.2 1 admin 30-70845612-4 | "
                   "1 20 2024-01-20 2024-02-01 2024-02-29 1 0.5 1 admin 30-70845612-4");

class Padrones : public EmpresaDeLaSuite<kEtiquetaPadrones, kSemillaPadrones> {
protected:
    static void SetUpTestSuite()
    {
        EmpresaDeLaSuite::SetUpTestSuite();
        registro = new PadronesSimulado;
    }
    static void TearDownTestSuite()
    {
        delete registro;
        registro = nullptr;
        EmpresaDeLaSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        EmpresaDeLaSuite::SetUp();
        Reiniciar();
    }
    // The company's rows and the registry as every test starts.
    void Reiniciar()
    {
        DtMod->exec(QStringLiteral("DELETE FROM Empresas_PercRet WHERE Id_Empresa IN (831, 832, 833)"));
        DtMod->exec(kFilasPrevias);
        ASSERT_TRUE(registro->enMarcha());
        registro->disponible(QStringLiteral("ARBA"), QStringLiteral("2024-03"));
        registro->disponible(QStringLiteral("AGIP"), QStringLiteral("2024-03"));
        registro->registrado(QStringLiteral("ARBA"), QStringLiteral("30708456124"), QDate(2024, 2, 26),
                             QDate(2024, 3, 1), QDate(2024, 3, 31), 3.456, 1.75);
        registro->registrado(QStringLiteral("AGIP"), QStringLiteral("30708456124"), QDate(2024, 2, 20),
                             QDate(2024, 3, 1), QDate(2024, 3, 31), 2, 0.75);
        qputenv("TRV_URLPADRONES", registro->url().toUtf8());
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        soap::SetLimitesSoapParaPruebas(nullptr);
        qunsetenv("TRV_URLPADRONES");
        EmpresaDeLaSuite::TearDown();
    }

    // The questions of a window: what was told, and the answer to the confirmation.
    TPreguntasPantalla Preguntas(bool respuesta = true)
    {
        TPreguntasPantalla p;
        p.Confirmar = [this, respuesta](const QString& q) {
            preguntas << q;
            return respuesta;
        };
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m; };
        return p;
    }

    static inline PadronesSimulado* registro = nullptr;
    QStringList preguntas;
    QList<TMensajePantalla> avisos;
};

const QDate kMarzo2024(2024, 3, 15);
const QString kConfirmacion = QStringLiteral("Seguro de actualizar los porcentajes de Perc./Ret.?");

TEST_F(Padrones, RequestsAreTheEnvelopesOfTheServiceWithItsOneActionAndNoCredentials)
{
    EXPECT_EQ(
        SobreBuscarEnPadronActivo(QStringLiteral("ARBA"), QStringLiteral("30708456124")),
        LeerArchivo(SourcePath(QStringLiteral("tests/taxexports/golden/padrones/BuscarEnPadronActivo-ARBA.xml"))));
    EXPECT_EQ(SobreVerificaPadron(kMarzo2024, QStringLiteral("ARBA")),
              LeerArchivo(SourcePath(QStringLiteral("tests/taxexports/golden/padrones/VerificaPadron-ARBA.xml"))));

    const int antes = registro->pedidos();
    ASSERT_TRUE(PadronArbaGetPorcDeEmp(kTransportes, kMarzo2024, Preguntas()));
    ASSERT_EQ(registro->pedidos(), antes + 2);
    const QJsonObject verifica = registro->pedido(antes);
    const QJsonObject busca = registro->pedido(antes + 1);
    for (const QJsonObject& p : {verifica, busca}) {
        EXPECT_EQ(p.value(QStringLiteral("ruta")).toString(), QStringLiteral("/soap/IPadronesService"));
        EXPECT_EQ(p.value(QStringLiteral("soapaction")).toString(),
                  QStringLiteral("\"urn:PadronesServiceIntf-IPadronesService#BuscarEnPadron\""));
        EXPECT_EQ(p.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/xml; charset=utf-8"));
        EXPECT_TRUE(p.value(QStringLiteral("autorizacion")).isNull());
    }
    EXPECT_EQ(verifica.value(QStringLiteral("cuerpo")).toString().toUtf8(),
              LeerArchivo(SourcePath(QStringLiteral("tests/taxexports/golden/padrones/VerificaPadron-ARBA.xml"))));
    // The CUIT stored with hyphens travels as its 11 digits.
    EXPECT_EQ(
        busca.value(QStringLiteral("cuerpo")).toString().toUtf8(),
        LeerArchivo(SourcePath(QStringLiteral("tests/taxexports/golden/padrones/BuscarEnPadronActivo-ARBA.xml"))));
}

// One update of company 831 (or another) for March 2024, the registry
// answering as the case says.
struct CasoActualizacion {
    const char* nombre;
    qint32 empresa;
    QJsonObject modo; // how the registry answers ({} as usual)
    bool confirma;    // the answer to the confirmation
    bool resultado;   // what the update returns (when it does not raise)
    bool lanza;       // it raises an error, which names this
    const char* error;
    QStringList avisos; // what it told on the way
    int pedidos;        // requests the registry received
    int confirmaciones; // times the user was asked to confirm
    QString filas;      // company 831's rows afterwards
};

TEST_F(Padrones, UpdateSteps)
{
    const QString actualizado = QStringLiteral("2 22 2024-01-26 2024-02-01 2024-02-29 2.5 1.2 1 admin 30-70845612-4 | "
                                               "1 20 2024-01-20 2024-02-01 2024-02-29 1 0.5 1 admin 30-70845612-4 | "
                                               "2 20 2024-02-26 2024-03-01 2024-03-31 3.45 1.75 1 admin 30-70845612-4");
    const QList<CasoActualizacion> casos = {
        {"found and confirmed: new row, older ARBA row replaced, AGIP kept",
         kTransportes,
         {},
         true,
         true,
         false,
         "",
         {},
         2,
         1,
         actualizado},
        {"the user says No", kTransportes, {}, false, false, false, "", {}, 2, 1, kPreviasTransportes},
        {"company not found: nothing asked", 999999, {}, true, false, false, "", {}, 0, 0, kPreviasTransportes},
        {"CUIT that does not check: no request",
         kMalCuit,
         {},
         true,
         false,
         false,
         "",
         {QStringLiteral("El CUIT de la empresa es incorrecto.")},
         0,
         0,
         kPreviasTransportes},
        {"CUIT not in the registry",
         kSinPadron,
         {},
         true,
         false,
         false,
         "",
         {QStringLiteral("El CUIT 20-12345678-6 , no se encuentra en el padron actual.")},
         2,
         0,
         kPreviasTransportes},
        {"a SOAP fault is told",
         kTransportes,
         {{QStringLiteral("modo"), QStringLiteral("falla")},
          {QStringLiteral("texto"), QStringLiteral("Padrón en mantenimiento")}},
         true,
         false,
         true,
         "Padrón en mantenimiento",
         {},
         1,
         0,
         kPreviasTransportes},
        {"a dropped connection is told",
         kTransportes,
         {{QStringLiteral("modo"), QStringLiteral("nada")}},
         true,
         false,
         true,
         "Error de comunicación",
         {},
         1,
         0,
         kPreviasTransportes},
        {"an answer that is not the operation's",
         kTransportes,
         {{QStringLiteral("modo"), QStringLiteral("crudo")},
          {QStringLiteral("cuerpo"), QStringLiteral("<Otra xmlns=\"urn:otro\"><return>true</return></Otra>")}},
         true,
         false,
         true,
         "ilegible",
         {},
         1,
         0,
         kPreviasTransportes},
        {"a silent registry is given up on time",
         kTransportes,
         {{QStringLiteral("modo"), QStringLiteral("demora")}, {QStringLiteral("segundos"), 6}},
         true,
         false,
         true,
         "no respondió",
         {},
         1,
         0,
         kPreviasTransportes},
    };
    const soap::LimitesSoap limites{64, 64 * 1024, 1500};
    soap::SetLimitesSoapParaPruebas(&limites);
    for (const CasoActualizacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        Reiniciar();
        preguntas.clear();
        avisos.clear();
        registro->modo(c.modo.isEmpty() ? QJsonObject{{QStringLiteral("modo"), QStringLiteral("normal")}} : c.modo);
        const int antes = registro->pedidos();
        bool r = false;
        QString error;
        QElapsedTimer reloj;
        reloj.start();
        try {
            r = PadronArbaGetPorcDeEmp(c.empresa, kMarzo2024, Preguntas(c.confirma));
        } catch (const AppError& e) {
            error = e.text();
        }
        EXPECT_LT(reloj.elapsed(), 5000);
        EXPECT_EQ(r, c.resultado);
        if (c.lanza)
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        else
            EXPECT_EQ(error, QString());
        QStringList dichos;
        for (const TMensajePantalla& m : avisos)
            dichos << m.Texto;
        EXPECT_EQ(dichos, c.avisos);
        EXPECT_EQ(registro->pedidos() - antes, c.pedidos);
        EXPECT_EQ(Filas(kTransportes), c.filas);
        EXPECT_EQ(preguntas.size(), c.confirmaciones);
    }
    registro->modo({{QStringLiteral("modo"), QStringLiteral("normal")}});
}

TEST_F(Padrones, PeriodWithoutRegistryNamesMonthAndYear)
{
    TPreguntasPantalla p = Preguntas();
    EXPECT_FALSE(PadronAgipGetPorcDeEmp(kTransportes, QDate(2024, 4, 2), p));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].Tipo, MsgKind::Error);
    EXPECT_EQ(avisos[0].Texto, QStringLiteral("El Padrón de Abril del 2024 no se encuentra disponible, comuníquese con "
                                              "su Administrador de Sistema."));
    EXPECT_EQ(TextoPadronNoDisponible(QDate(2024, 3, 1)),
              QStringLiteral("El Padrón de Marzo del 2024 no se encuentra disponible, comuníquese con su "
                             "Administrador de Sistema."));
    EXPECT_EQ(Filas(kTransportes), kPreviasTransportes);
}

TEST_F(Padrones, AgipMarksOnlyItsProvinceAndRepeatingTheDayReplacesTheRow)
{
    ASSERT_TRUE(PadronAgipGetPorcDeEmp(kTransportes, kMarzo2024, Preguntas()));
    ASSERT_TRUE(PadronAgipGetPorcDeEmp(kTransportes, kMarzo2024, Preguntas()));
    EXPECT_EQ(Filas(kTransportes),
              QStringLiteral("2 20 2024-01-26 2024-02-01 2024-02-29 2.5 1.2 1 admin 30-70845612-4 | "
                             "1 22 2024-01-20 2024-02-01 2024-02-29 1 0.5 1 admin 30-70845612-4 | "
                             "1 22 2024-02-20 2024-03-01 2024-03-31 2 0.75 1 admin 30-70845612-4 | "
                             "1 20 2024-02-20 2024-03-01 2024-03-31 2 0.75 1 admin 30-70845612-4"));
    EXPECT_EQ(preguntas, QStringList({kConfirmacion, kConfirmacion}));
    // Another company's rows are not touched.
    EXPECT_EQ(Filas(kSinPadron), QStringLiteral("2 20 2024-01-26 2024-02-01 2024-02-29 3 1.5 1 admin 20-12345678-6"));
}

TEST_F(Padrones, FailureAtEitherStatementLeavesTheLiveRatesAndIsTold)
{
    for (const char* verbo : {"UPDATE", "INSERT"}) {
        SCOPED_TRACE(verbo);
        Reiniciar();
        InyectarFalla(QString::fromLatin1(verbo), QStringLiteral("Empresas_PercRet"));
        EXPECT_THROW(PadronArbaGetPorcDeEmp(kTransportes, kMarzo2024, Preguntas()), DbError);
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        EXPECT_EQ(Filas(kTransportes), kPreviasTransportes);
    }
}

TEST_F(Padrones, BadAddressIsToldNamingTheSettingAndNothingIsSent)
{
    const int antes = registro->pedidos();
    for (const char* direccion :
         {"", "   ", "ftp://127.0.0.1/", "127.0.0.1:8090", "http://", "http://usuario:clave@host/"}) {
        SCOPED_TRACE(direccion);
        qputenv("TRV_URLPADRONES", direccion);
        try {
            PadronArbaGetPorcDeEmp(kTransportes, kMarzo2024, Preguntas());
            ADD_FAILURE() << "no error";
        } catch (const ErrorAlUsuario& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("(URLPadrones)"))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(registro->pedidos(), antes);
    EXPECT_EQ(Filas(kTransportes), kPreviasTransportes);
}

TEST(DireccionPadrones, PathAndPortAreAddedWhenMissing)
{
    const struct {
        const char* dada;
        bool wsdl;
        const char* url;
    } casos[] = {
        {"http://padrones.local", false, "http://padrones.local:8090/soap/IPadronesService"},
        {"http://padrones.local/", true, "http://padrones.local:8090/wsdl/IPadronesService"},
        {"https://padrones.local:9443", false, "https://padrones.local:9443/soap/IPadronesService"},
        {"http://10.0.0.5:8090/otra/ruta", false, "http://10.0.0.5:8090/otra/ruta"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DireccionPadrones(QString::fromLatin1(c.dada), c.wsdl), QString::fromLatin1(c.url)) << c.dada;
}

} // namespace
} // namespace trv::test
