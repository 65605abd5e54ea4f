// A mixed-collection save whose workstation dies on the way leaves nothing
// of it in force once recovery has run: the workstation is a process of its
// own that writes a sales invoice from its work rows with cash, a card, a
// transfer and the current account, is held by the server at one statement
// of the save (a trigger that sleeps) and is killed there with its session.
// Recovery then gives the invoice its balance and state back and marks the
// receipt, the transfer, the cash rows, the bank's movement and every other
// row the save wrote.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "invoicing/CobroMixtoGuardar.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "VentaCobroMixto.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <ostream>

using namespace trv;
using namespace trv::test;

namespace {

// Where the workstation is held and killed: before the n-th row of a kind
// written into a table, counted from the start of the save.
struct MuerteCMixto {
    const char* nombre;
    const char* tabla;
    const char* verbo;
    int enesima;
};

void PrintTo(const MuerteCMixto& m, std::ostream* os) { *os << m.nombre; }

const MuerteCMixto kMuertes[] = {
    {"ReceiptNumber", "NumeradoresComprobantes", "UPDATE", 1},
    {"ReceiptsMovement", "CCEmpre", "INSERT", 2},
    {"InvoicesBalance", "Comprobantes", "UPDATE", 1},
    {"FirstCashRow", "Caja", "INSERT", 1},
    {"FirstBreakdownRow", "ComprobantesFormaPagoDetalle", "INSERT", 1},
    {"TransferVoucher", "Comprobantes", "INSERT", 2},
    {"BanksMovement", "CCEmpre", "INSERT", 3},
    {"TransfersApplication", "ComprobantesAfectadosSaldos", "INSERT", 2},
    {"LastCashRow", "Caja", "INSERT", 4},
    {"JournalRemoved", "OperacionesEnCurso", "DELETE", 1},
};

const QList<ItemCMixto> kItems{{kCMixtoEfectivo, 300},
                               {kCMixtoTarjetaCredito, 1210, 100, 1331},
                               {kCMixtoTransferencia, 500, 0, 0, kBanco},
                               {kCMixtoCtaCte, 400}};
constexpr double kTotal = 300 + 1331 + 500 + 400;
const QString kPuesto = QStringLiteral("CobroMixtoInterrumpidoPuesto.Trabaja");

void Conectar(const QString& schema)
{
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
}

class CobroMixtoInterrumpido : public ::testing::TestWithParam<MuerteCMixto> {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("cmixtoint"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql"),
                                           QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql"),
                                           QStringLiteral("db/testing/810-fallas-provocadas.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override { Conectar(*schema); }
    void TearDown() override { LiberarDataModule(); }

    // Starts the workstation held at `pausa` ("tabla,verbo,n"), waits until
    // the server holds it there, and kills it and its sessions.
    void MatarEnLaPausa(const QString& pausa)
    {
        std::unique_ptr<QProcess> puesto =
            IniciarPuesto(kPuesto, *schema, QStringLiteral("p"), {{QStringLiteral("TRV_PAUSA"), pausa}});
        const QList<qint64> propias{Valor<qint64>(QStringLiteral("SELECT CONNECTION_ID()"))};
        const bool retenido = EsperarPuestoRetenido(*puesto, *schema, propias);
        MatarPuesto(*puesto, *schema, propias);
        ASSERT_TRUE(retenido) << "the workstation never reached the point: " << puesto->readAll().toStdString();
        ASSERT_TRUE(SesionesAjenas(*schema, propias).isEmpty());
    }

    static QString* schema;
};
QString* CobroMixtoInterrumpido::schema = nullptr;

} // namespace

// The workstation: the sale, then the save held where its parent says.
// Skipped when the suite runs it directly.
TEST(CobroMixtoInterrumpidoPuesto, Trabaja)
{
    if (EsquemaDelPuesto().isEmpty())
        GTEST_SKIP() << "run by the interrupted mixed-collection tests";
    Conectar(EsquemaDelPuesto());
    VentaCMixto v(kFacturaB, kTotal, kItems);
    const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
    ASSERT_EQ(pausa.size(), 3);
    Conexion().exec(QStringLiteral("SET @PausaTabla = '%1', @PausaOperacion = '%2', @PausaTras = %3")
                        .arg(pausa[0], pausa[1])
                        .arg(pausa[2].toInt() - 1));
    GuardaItemsCobroMixtoEnCaja(v.ed, v.c, TPreguntasPantalla{});
    LiberarDataModule();
}

// Killed at each step of the save, then recovered: nothing of it stays in
// force, the invoice owes what it owed and the journal is empty.
TEST_P(CobroMixtoInterrumpido, KilledAtAStepThenRecoveredLeavesNothingInForce)
{
    const MuerteCMixto& m = GetParam();
    // The invoice as the workstation writes it, before its save.
    QString comoSeEscribe;
    {
        VentaCMixto referencia(kFacturaB, kTotal, {});
        comoSeEscribe = Filas(QStringLiteral("SELECT Saldo, Estado, IFNULL(FechaPago, '-') FROM Comprobantes "
                                             "WHERE Id_Comprobante = %1")
                                  .arg(referencia.c.IdComprobante));
    }
    const auto maximo = [](const char* tabla, const char* clave) {
        return Valor<qint64>(
            QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(QLatin1String(clave), QLatin1String(tabla)));
    };
    const qint64 comp = maximo("Comprobantes", "Id_Comprobante");
    const qint64 caja = maximo("Caja", "Id_Caja");
    const qint64 cc = maximo("CCEmpre", "Id_CCEmpre");
    const qint64 apl = maximo("ComprobantesAfectadosSaldos", "Id_CompAfectadoSaldo");
    const qint64 det = maximo("ComprobantesFormaPagoDetalle", "Id_CompFormaPagoDetalle");

    ASSERT_NO_FATAL_FAILURE(
        MatarEnLaPausa(QStringLiteral("%1,%2,%3").arg(QLatin1String(m.tabla), QLatin1String(m.verbo)).arg(m.enesima)));
    const qint32 factura = Valor<qint32>(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes WHERE "
                                                        "Id_Comprobante > %1 AND TipoComprobante = %2")
                                             .arg(comp)
                                             .arg(kFacturaB));
    ASSERT_NE(factura, 0);
    ASSERT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 1);

    const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
    EXPECT_EQ(r.deshechas, 1);
    EXPECT_EQ(r.pendientes, 0);

    EXPECT_EQ(Filas(QStringLiteral("SELECT Saldo, Estado, IFNULL(FechaPago, '-') FROM Comprobantes WHERE "
                                   "Id_Comprobante = %1")
                        .arg(factura)),
              comoSeEscribe);
    const QString vivos = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 > %3 AND IFNULL(Estado, 20) NOT IN (3, 22)");
    EXPECT_EQ(Valor<qint64>(vivos.arg(QStringLiteral("Comprobantes"), QStringLiteral("Id_Comprobante")).arg(comp) +
                            QStringLiteral(" AND Id_Comprobante <> %1").arg(factura)),
              0);
    EXPECT_EQ(Valor<qint64>(vivos.arg(QStringLiteral("Caja"), QStringLiteral("Id_Caja")).arg(caja)), 0);
    EXPECT_EQ(
        Valor<qint64>(vivos.arg(QStringLiteral("CCEmpre"), QStringLiteral("Id_CCEmpre")).arg(cc) +
                      QStringLiteral(" AND NOT (Id_Comprobante = %1 AND Id_SubComprobante IS NULL)").arg(factura)),
        0);
    EXPECT_EQ(
        Valor<qint64>(
            vivos.arg(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_CompAfectadoSaldo")).arg(apl)),
        0);
    EXPECT_EQ(Valor<qint64>(
                  vivos.arg(QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Id_CompFormaPagoDetalle"))
                      .arg(det)),
              0);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT (SELECT COUNT(*) FROM OperacionesEnCurso) + (SELECT COUNT(*) FROM "
                                           "OperacionesEnCursoComprobantes)")),
              0);
}

INSTANTIATE_TEST_SUITE_P(EachStep, CobroMixtoInterrumpido, ::testing::ValuesIn(kMuertes),
                         [](const ::testing::TestParamInfo<MuerteCMixto>& i) { return std::string(i.param.nombre); });
