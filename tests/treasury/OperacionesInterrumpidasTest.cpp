// A collection or payment whose workstation dies on the way, or whose
// annulment does, leaves nothing half in force once recovery has run (as the
// next start or save runs it): the workstation is a process of its own,
// held by the server at one statement of the save (a trigger that sleeps)
// and killed there together with its session. Also: a voucher whose insert
// was kept although the release after COMMIT failed reaches its caller and
// the failure path; and a failure path that cannot undo says so.
#include "PruebaFallasMedios.h"

#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/OperacionesEnCurso.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>
#include <ostream>

using namespace trv;
using namespace trv::test;

namespace {

// Where the workstation is held and killed: before the n-th row of a kind
// written into a table (after n - 1 went through).
struct Muerte {
    const char* nombre;
    Operacion operacion;
    const char* tabla;
    const char* verbo;
    int enesima;
};

void PrintTo(const Muerte& m, std::ostream* os) { *os << m.nombre; }

// The steps of both saves, in their order: the journal row, the numbers,
// each voucher and the rows that follow it, and the journal's removal with
// everything written.
const Muerte kMuertes[] = {
    {"CollectionJournalRow", Operacion::Cobro, "OperacionesEnCurso", "INSERT", 1},
    {"CollectionNumber", Operacion::Cobro, "NumeradoresComprobantes", "UPDATE", 1},
    {"CollectionVoucher", Operacion::Cobro, "Comprobantes", "INSERT", 1},
    {"CollectionVoucherJournal", Operacion::Cobro, "OperacionesEnCursoComprobantes", "INSERT", 2},
    {"CustomersMovement", Operacion::Cobro, "CCEmpre", "INSERT", 1},
    {"LinkToFirstInvoice", Operacion::Cobro, "ComprobantesAfectadosSaldos", "INSERT", 1},
    {"SecondInvoicesBalance", Operacion::Cobro, "Comprobantes", "UPDATE", 2},
    {"FirstCommissionVoucher", Operacion::Cobro, "Comprobantes", "INSERT", 2},
    {"FirstSalesmansMovement", Operacion::Cobro, "CCEmpre", "INSERT", 2},
    {"CollectorsMovement", Operacion::Cobro, "CCEmpre", "INSERT", 4},
    {"CashDetailRow", Operacion::Cobro, "ComprobantesFormaPagoDetalle", "INSERT", 1},
    {"CashRow", Operacion::Cobro, "Caja", "INSERT", 1},
    {"Cheque", Operacion::Cobro, "Cheques", "INSERT", 1},
    {"ChequesImage", Operacion::Cobro, "Cheques_Imagenes", "INSERT", 1},
    {"ChequesDetailRow", Operacion::Cobro, "ComprobantesFormaPagoDetalle", "INSERT", 2},
    {"CardCashRow", Operacion::Cobro, "Caja", "INSERT", 3},
    {"CollectionJournalRemoved", Operacion::Cobro, "OperacionesEnCurso", "DELETE", 1},
    {"PaymentNumber", Operacion::Pago, "NumeradoresComprobantes", "UPDATE", 1},
    {"PaymentVoucher", Operacion::Pago, "Comprobantes", "INSERT", 1},
    {"SuppliersMovement", Operacion::Pago, "CCEmpre", "INSERT", 1},
    {"PurchaseInvoicesBalance", Operacion::Pago, "Comprobantes", "UPDATE", 1},
    {"PaidCashRow", Operacion::Pago, "Caja", "INSERT", 1},
    {"CardPaymentVoucher", Operacion::Pago, "Comprobantes", "INSERT", 2},
    {"CardCompanysMovement", Operacion::Pago, "CCEmpre", "INSERT", 2},
    {"CardPaymentDetailRow", Operacion::Pago, "ComprobantesFormaPagoDetalle", "INSERT", 2},
    {"PaymentJournalRemoved", Operacion::Pago, "OperacionesEnCurso", "DELETE", 1},
};

const QString kTrabajo = QStringLiteral("TRV_TRABAJO");
const QString kPausa = QStringLiteral("TRV_PAUSA");
const QString kPuesto = QStringLiteral("OperacionesInterrumpidasPuesto.Trabaja");

class OperacionesInterrumpidas : public PruebaFallasMedios, public ::testing::WithParamInterface<Muerte> {
protected:
    OperacionesInterrumpidas() : PruebaFallasMedios(QStringLiteral("opint")) {}

    // The test's own sessions: this process's and `otra`'s.
    static QList<qint64> Propias(OtraSesion& otra)
    {
        return {Valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong(),
                otra.Valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()};
    }

    // Kills the workstation and the session it leaves on the server, as a
    // workstation that dies does (the server ends its session).
    void Matar(QProcess& puesto, OtraSesion& otra)
    {
        MatarPuesto(puesto, schema, Propias(otra));
        ASSERT_TRUE(SesionesAjenas(schema, Propias(otra)).isEmpty());
    }

    // Starts the workstation on `trabajo`, held at `pausa` ("tabla,verbo,n"),
    // waits until the server holds it there and kills it.
    void MatarEnLaPausa(const QString& trabajo, const QString& pausa)
    {
        OtraSesion otra(schema);
        std::unique_ptr<QProcess> puesto =
            IniciarPuesto(kPuesto, schema, QStringLiteral("p"), {{kTrabajo, trabajo}, {kPausa, pausa}});
        if (!EsperarPuestoRetenido(*puesto, schema, Propias(otra))) {
            MatarPuesto(*puesto, schema, Propias(otra));
            FAIL() << "the workstation never reached the point: " << puesto->readAll().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(Matar(*puesto, otra));
    }

    static int FilasDiario()
    {
        return Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM OperacionesEnCurso) + (SELECT COUNT(*) FROM "
                                    "OperacionesEnCursoComprobantes)"))
            .toInt();
    }

    static QMap<QString, qint64> Numeradores()
    {
        QMap<QString, qint64> m;
        QSqlQuery q =
            Conexion().query(QStringLiteral("SELECT Id_PtoVta, Tipo, ProximoNro FROM NumeradoresComprobantes"));
        while (q.next())
            m[q.value(0).toString() + QLatin1Char(',') + q.value(1).toString()] = q.value(2).toLongLong();
        return m;
    }

    // Every number a numerator gave since `antes` is carried by a voucher
    // (a cheque for the cheques' numerator) or was told as consumed without
    // one.
    static void NumerosDadosCuentan(const QMap<QString, qint64>& antes, const QStringList& sueltos)
    {
        const QMap<QString, qint64> ahora = Numeradores();
        for (auto it = ahora.begin(); it != ahora.end(); ++it) {
            const QStringList k = it.key().split(QLatin1Char(','));
            for (qint64 n = antes.value(it.key()); n < it.value(); ++n) {
                const QString sql =
                    k[1] == QLatin1String("96")
                        ? QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE TRIM(LEADING '0' FROM NroInterno) = '%1'")
                              .arg(n)
                        : QStringLiteral(
                              "SELECT COUNT(*) FROM Comprobantes WHERE Id_PtoVta = %1 AND TipoComprobante = %2 AND "
                              "TRIM(LEADING '0' FROM NroComprobante) = '%3'")
                              .arg(k[0], k[1])
                              .arg(n);
                const bool usado = Valor(sql).toInt() > 0;
                const QString texto = QStringLiteral("tipo %1, punto de venta %2, número %3").arg(k[1], k[0]).arg(n);
                EXPECT_TRUE(usado || sueltos.contains(texto)) << texto.toStdString();
            }
        }
    }
};

} // namespace

// The workstation: the work its parent names, held by the server where its
// parent says. Skipped when the suite runs it directly.
class OperacionesInterrumpidasPuesto : public PruebaFallasMedios {
protected:
    OperacionesInterrumpidasPuesto() : PruebaFallasMedios(QStringLiteral("opintpuesto")) {}
    void SetUp() override
    {
        if (EsquemaDelPuesto().isEmpty())
            GTEST_SKIP() << "run by the interrupted-operation tests";
        PruebaFallasMedios::SetUp();
    }
    void TearDown() override
    {
        if (!EsquemaDelPuesto().isEmpty())
            PruebaFallasMedios::TearDown();
    }
};

TEST_F(OperacionesInterrumpidasPuesto, Trabaja)
{
    const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
    if (pausa.size() == 3)
        Exec(QStringLiteral("SET @PausaTabla = '%1', @PausaOperacion = '%2', @PausaTras = %3")
                 .arg(pausa[0], pausa[1])
                 .arg(pausa[2].toInt() - 1));
    const QStringList trabajo = qEnvironmentVariable("TRV_TRABAJO").split(QLatin1Char(':'));
    TConformacionCobrosPagos W;
    if (trabajo[0] == QLatin1String("cobro") || trabajo[0] == QLatin1String("pago")) {
        Componer(trabajo[0] == QLatin1String("cobro") ? Operacion::Cobro : Operacion::Pago, W);
        Cobrar(W);
    } else if (trabajo[0] == QLatin1String("anular")) {
        AnularEliminarCobroPago(trabajo[1].toInt(), quint8(trabajo[2].toInt()));
    } else if (trabajo[0] == QLatin1String("factura")) {
        // A collection of one invoice: cash and a bank transfer.
        const TRComprobante f = Comprobante(trabajo[1].toInt());
        TAComprobantesImpagos imp;
        imp[1] = Impago(f, f.Total);
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, kCliente, f.Total);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, f.Total - 10000));
        ASSERT_TRUE(W.AgregarTransferencia(kBanco, QStringLiteral("930"), EncodeDate(2026, 12, 10),
                                           QStringLiteral("7%1").arg(trabajo[1]), 'P', 1, 10000));
        Cobrar(W);
    }
}

// Killed at each step of the save, then recovered: nothing of it stays in
// force, the invoices owe what they owed, the journal is empty and every
// number the save took is carried by a voucher or was told.
TEST_P(OperacionesInterrumpidas, KilledAtAStepThenRecoveredLeavesNothingInForce)
{
    const Muerte& m = GetParam();
    const Foto antes = Fotografiar(22);
    const QMap<QString, qint64> numeradores = Numeradores();
    ASSERT_NO_FATAL_FAILURE(
        MatarEnLaPausa(m.operacion == Operacion::Cobro ? QStringLiteral("cobro") : QStringLiteral("pago"),
                       QStringLiteral("%1,%2,%3").arg(QLatin1String(m.tabla), QLatin1String(m.verbo)).arg(m.enesima)));
    const bool habiaDiario = FilasDiario() > 0;
    seam.clear();
    const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
    EXPECT_EQ(r.pendientes, 0);
    EXPECT_EQ(r.deshechas, habiaDiario ? 1 : 0);
    EXPECT_EQ(r.Mensajes.size(), habiaDiario ? 1 : 0) << r.TextosMensajes().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(FilasDiario(), 0);
    NadaEnVigor(antes, 22);
    NumerosDadosCuentan(numeradores, r.numerosSueltos);
    // Run again, it finds nothing more to do.
    const TResultadoRecuperacion otra = RecuperarOperacionesInterrumpidas();
    EXPECT_EQ(otra.deshechas, 0);
    EXPECT_TRUE(otra.Mensajes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, OperacionesInterrumpidas, ::testing::ValuesIn(kMuertes),
                         [](const ::testing::TestParamInfo<Muerte>& i) { return std::string(i.param.nombre); });

// Recording into no operation, or into one already ended, raises and
// writes nothing: a save that forgot to open its operation fails instead of
// losing its recovery. So does a voucher inserted for an ended operation.
TEST_F(OperacionesInterrumpidas, RecordingOutsideAnOpenOperationRaises)
{
    TOperacionEnCurso terminada('G', 22);
    terminada.Terminar();
    const int comprobantes = Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt();
    for (TOperacionEnCurso* op : {static_cast<TOperacionEnCurso*>(nullptr), &terminada}) {
        SCOPED_TRACE(op ? "ended" : "none");
        const std::function<void()> registros[] = {
            [&] { RegistrarComprobanteEnOperacion(op, 1, 42); },
            [&] { RegistrarChequeEnOperacion(op, 1); },
            [&] { RegistrarNumeroEnOperacion(op, 1, 42, QStringLiteral("77")); },
            [&] { RegistrarSaldoEnOperacion(op, 1); },
            [&] { RegistrarFilaEnOperacion(op, 'K', 1); },
        };
        for (const auto& registrar : registros) {
            try {
                registrar();
                ADD_FAILURE() << "recorded outside an open operation";
            } catch (const AppError& e) {
                EXPECT_EQ(e.text(), kSinOperacionAbierta);
            }
        }
    }
    TRComprobante c = ComprobanteGuardado(42, 10, kCliente, 'P', 1, QStringLiteral("Recibo"), EncodeDate(2026, 12, 1));
    const int conElGuardado = Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt();
    EXPECT_EQ(conElGuardado, comprobantes + 1);
    c.IdComprobante = 0;
    c.NroComprobante = QStringLiteral("99002");
    EXPECT_THROW(InsertRegComprobante(c, &terminada), AppError);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt(), conElGuardado);
    EXPECT_EQ(FilasDiario(), 0);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// A look for interrupted operations nested in an operation this program
// has open (the receipt of a sale the editor saves) reads nothing and
// undoes nothing; once the operation ends, the next look undoes what a dead
// workstation left.
TEST_F(OperacionesInterrumpidas, ALookNestedInAnOpenOperationIsLeftToTheNextSave)
{
    const Foto antes = Fotografiar(22);
    ASSERT_NO_FATAL_FAILURE(MatarEnLaPausa(QStringLiteral("cobro"), QStringLiteral("Comprobantes,INSERT,1")));
    const int dejadas = FilasDiario();
    ASSERT_GT(dejadas, 0);
    seam.clear();
    {
        TOperacionEnCurso abierta('G', 22);
        EXPECT_TRUE(HayOperacionAbierta());
        RegistrarSentencias();
        const TResultadoRecuperacion anidada = RecuperarOperacionesInterrumpidas();
        EXPECT_TRUE(SentenciasRegistradas().isEmpty());
        QuitarFallasInyectadas();
        EXPECT_EQ(anidada.deshechas, 0);
        EXPECT_TRUE(anidada.Mensajes.isEmpty());
        abierta.Terminar();
    }
    EXPECT_FALSE(HayOperacionAbierta());
    EXPECT_EQ(FilasDiario(), dejadas);
    const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
    EXPECT_EQ(r.deshechas, 1);
    EXPECT_EQ(r.pendientes, 0);
    EXPECT_EQ(FilasDiario(), 0);
    NadaEnVigor(antes, 22);
    // An operation adopted by recovery is not one this program opened.
    TROperacionEnCurso fila;
    fila.NombreBloqueo = QStringLiteral("trvop_prueba");
    TOperacionEnCurso adoptada(fila);
    EXPECT_FALSE(HayOperacionAbierta());
}

// An annulment killed half way is completed by recovery with its own state.
TEST_F(OperacionesInterrumpidas, AKilledAnnulmentIsCompletedWithItsOwnState)
{
    for (Operacion op : {Operacion::Cobro, Operacion::Pago}) {
        SCOPED_TRACE(op == Operacion::Cobro ? "collection" : "payment");
        TConformacionCobrosPagos W;
        Componer(op, W);
        const Foto antes = Fotografiar(3);
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        ASSERT_NO_FATAL_FAILURE(
            MatarEnLaPausa(QStringLiteral("anular:%1:3").arg(idCobro), QStringLiteral("Caja,UPDATE,1")));
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT CONCAT(Clase, ' ', EstadoAE, ' ', Id_Comprobante) FROM OperacionesEnCurso"))
                .toString(),
            QStringLiteral("A 3 %1").arg(idCobro));
        seam.clear();
        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        EXPECT_EQ(r.deshechas, 1);
        EXPECT_EQ(FilasDiario(), 0);
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(idCobro)).toInt(), 3);
        NadaEnVigor(antes, 3);
    }
}

// The release after a voucher's COMMIT fails: the voucher stands, its id
// reaches the caller, and a save's failure path annuls it (after starting a
// clean session).
TEST_F(OperacionesInterrumpidas, AFailedReleaseAfterCommitStillHandsBackTheVoucher)
{
    // The voucher insert on its own: it commits by turning autocommit back
    // on, then its one UNLOCK gives the tables back.
    TRComprobante c = ComprobanteGuardado(42, 10, kCliente, 'P', 1, QStringLiteral("Recibo"), EncodeDate(2026, 12, 1));
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt();
    c.IdComprobante = 0;
    c.NroComprobante = QStringLiteral("99001");
    InyectarFalla(QStringLiteral("UNLOCK"), QString(), 1);
    EXPECT_THROW(InsertRegComprobante(c), DbError);
    EXPECT_FALSE(HayFallasPendientes());
    QuitarFallasInyectadas();
    ASSERT_NE(c.IdComprobante, 0);
    seam.clear();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT NroComprobante FROM Comprobantes WHERE Id_Comprobante = %1").arg(c.IdComprobante))
            .toString(),
        QStringLiteral("99001"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt(), antes + 1);
    EXPECT_EQ(seam.messages(), QStringList{kConexionRecuperada});
    EXPECT_TRUE(SinTablasBloqueadas(schema));

    // In a save: the payment order's own voucher. A dry run, failed at the
    // order's index row, counts the UNLOCKs before its insert; the one
    // after is its own, after its commit.
    int unlocks = 0;
    {
        TConformacionCobrosPagos seco;
        Componer(Operacion::Pago, seco);
        RegistrarSentencias();
        InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ComprobantesINX"), 1);
        EXPECT_FALSE(Cobrar(seco));
        for (const TSentenciaVista& v : SentenciasRegistradas()) {
            if (v.verbo == QLatin1String("INSERT") &&
                v.tabla.compare(QLatin1String("ComprobantesINX"), Qt::CaseInsensitive) == 0)
                break;
            if (v.verbo == QLatin1String("UNLOCK"))
                ++unlocks;
        }
        QuitarFallasInyectadas();
    }
    TConformacionCobrosPagos W;
    Componer(Operacion::Pago, W);
    const Foto foto = Fotografiar(22);
    seam.clear();
    const qint32 anterior = idCobro;
    InyectarFalla(QStringLiteral("UNLOCK"), QString(), unlocks + 1);
    EXPECT_FALSE(Cobrar(W));
    EXPECT_FALSE(HayFallasPendientes());
    QuitarFallasInyectadas();
    ASSERT_NE(idCobro, anterior);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(idCobro)).toInt(),
              22);
    EXPECT_TRUE(seam.messages().contains(kConexionRecuperada))
        << seam.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(UltimoMensaje(), kMensajeFinal);
    EXPECT_EQ(FilasDiario(), 0);
    NadaEnVigor(foto, 22);
}

// A save whose own undoing fails says so, leaves its journal row, and the
// next save's recovery undoes it.
TEST_F(OperacionesInterrumpidas, AFailurePathThatCannotUndoSaysSoAndTheNextSaveUndoesIt)
{
    TConformacionCobrosPagos W;
    Componer(Operacion::Pago, W);
    const Foto antes = Fotografiar(22);
    // The card payment's cash row fails, and so does the order's own cash
    // row's annulment.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Caja"), 2);
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("Caja"), 1);
    seam.clear();
    EXPECT_FALSE(Cobrar(W));
    QuitarFallasInyectadas();
    EXPECT_EQ(UltimoMensaje(), kOperacionNoDeshecha);
    EXPECT_FALSE(mensajes.contains(kMensajeFinal));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso WHERE Clase = 'G'")).toInt(), 1);

    // The next save starts by undoing it.
    TConformacionCobrosPagos otra;
    Componer(Operacion::Pago, otra);
    seam.clear();
    const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
    EXPECT_EQ(r.deshechas, 1);
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_TRUE(r.Mensajes[0].Texto.startsWith(
        QStringLiteral("Se encontraron operaciones de cobro/pago interrumpidas: 1 deshecha(s)")))
        << r.Mensajes[0].Texto.toStdString();
    EXPECT_EQ(FilasDiario(), 0);
    NadaEnVigor(antes, 22);
}

namespace {

// The half operations left in force among the collections of
// RandomKills: a receipt in force without its movement, link, detail or
// cash rows; a transfer in force that no receipt in force names; an invoice
// in force whose balance is not its total less what the receipts in force
// applied; a cash row or current-account movement in force whose voucher is
// annulled or deleted.
struct Mitades {
    int sinMovimiento = 0, sinRelacion = 0, sinDetalle = 0, sinCaja = 0, transferenciasSueltas = 0, saldosMal = 0,
        cajaHuerfana = 0, movimientoHuerfano = 0;
    int Total() const
    {
        return sinMovimiento + sinRelacion + sinDetalle + sinCaja + transferenciasSueltas + saldosMal + cajaHuerfana +
               movimientoHuerfano;
    }
};

Mitades ContarMitades(qint32 cliente)
{
    const QString vigente = QStringLiteral("Estado NOT IN (3, 21, 22)");
    const auto cuenta = [&](const QString& sql) { return Valor<int>(sql.arg(vigente)); };
    Mitades m;
    m.sinMovimiento = cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes C WHERE C.TipoComprobante = 42 AND C.%1 "
                                            "AND NOT EXISTS (SELECT 1 FROM CCEmpre M WHERE M.Id_Comprobante = "
                                            "C.Id_Comprobante AND M.%1)"));
    m.sinRelacion = cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes C WHERE C.TipoComprobante = 42 AND C.%1 "
                                          "AND NOT EXISTS (SELECT 1 FROM ComprobantesAfectadosSaldos A WHERE "
                                          "A.Id_Comprobante = C.Id_Comprobante AND A.%1)"));
    m.sinDetalle = cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes C WHERE C.TipoComprobante = 42 AND C.%1 "
                                         "AND (SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle D WHERE "
                                         "D.Id_Comprobante = C.Id_Comprobante AND D.%1) <> 2"));
    m.sinCaja = cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes C WHERE C.TipoComprobante = 42 AND C.%1 "
                                      "AND (SELECT COUNT(*) FROM Caja K WHERE K.Id_Comprobante = C.Id_Comprobante "
                                      "AND K.%1) <> 2"));
    m.transferenciasSueltas = cuenta(
        QStringLiteral("SELECT COUNT(*) FROM Comprobantes T WHERE T.TipoComprobante = 104 AND T.%1 AND NOT EXISTS "
                       "(SELECT 1 FROM ComprobantesFormaPagoDetalle D JOIN Comprobantes C ON C.Id_Comprobante = "
                       "D.Id_Comprobante WHERE D.Id_ComprobanteModoPago = T.Id_Comprobante AND D.%1 AND C.%1)"));
    m.saldosMal = Valor<int>(
        QStringLiteral(
            "SELECT COUNT(*) FROM Comprobantes F WHERE F.TipoComprobante = 12 AND F.Id_Empresa = %1 AND F.%2 "
            "AND ABS(F.Saldo - (F.Total - IFNULL((SELECT SUM(A.ImporteAplicado) FROM "
            "ComprobantesAfectadosSaldos A JOIN Comprobantes C ON C.Id_Comprobante = A.Id_Comprobante WHERE "
            "A.Id_ComprobanteAfectado = F.Id_Comprobante AND A.%2 AND C.%2), 0))) > 0.005")
            .arg(cliente)
            .arg(vigente));
    // Rows in force under a voucher that is not: the receipts' checks above
    // look only at receipts in force.
    m.cajaHuerfana = cuenta(QStringLiteral("SELECT COUNT(*) FROM Caja K JOIN Comprobantes C ON C.Id_Comprobante = "
                                           "K.Id_Comprobante WHERE K.%1 AND NOT C.%1"));
    m.movimientoHuerfano = cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre M JOIN Comprobantes C ON "
                                                 "C.Id_Comprobante = M.Id_Comprobante WHERE M.%1 AND NOT C.%1"));
    return m;
}

} // namespace

// The check of RandomKills sees cash rows and current-account movements
// left in force under a receipt that is annulled: seeded by hand on a saved
// collection, each counts.
TEST_F(OperacionesInterrumpidas, TheRandomKillsCheckSeesRowsInForceUnderAnAnnulledReceipt)
{
    TConformacionCobrosPagos W;
    Componer(Operacion::Cobro, W);
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const Mitades antes = ContarMitades(kCliente);
    const int caja =
        Valor(QStringLiteral("SELECT COUNT(*) FROM Caja WHERE Id_Comprobante = %1 AND Estado NOT IN (3, 21, 22)")
                  .arg(idCobro))
            .toInt();
    const int movimientos =
        Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado NOT IN (3, 21, 22)")
                  .arg(idCobro))
            .toInt();
    ASSERT_GT(caja, 0);
    ASSERT_GT(movimientos, 0);
    // The receipt annulled by hand, its rows left as they were.
    Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 3 WHERE Id_Comprobante = %1").arg(idCobro));
    const Mitades despues = ContarMitades(kCliente);
    EXPECT_EQ(despues.cajaHuerfana - antes.cajaHuerfana, caja);
    EXPECT_EQ(despues.movimientoHuerfano - antes.movimientoHuerfano, movimientos);
}

// Not part of the suite: scripts/interrupted-saves.sh runs it. Many
// workstations, each saving a collection of an invoice of its own, killed
// at random times, every other one with its server session and the others
// the process only (the statement it had sent finishes on the server); then
// recovery, and a count of the operations left half in force (ContarMitades;
// a number given and neither carried nor told; a journal row left).
TEST_F(OperacionesInterrumpidas, RandomKills)
{
    const int muertes = DelEntorno("TRV_MATANZAS", 0);
    if (muertes == 0)
        GTEST_SKIP() << "run by scripts/interrupted-saves.sh";
    const int maxMs = DelEntorno("TRV_MATANZA_MS", 2500);
    SetSucursal(false, false, false);
    const QMap<QString, qint64> numeradores = Numeradores();
    QRandomGenerator azar(quint32(QCoreApplication::applicationPid()));
    OtraSesion otra(schema);
    // Where the log stands: what the run's recoveries write comes after.
    const qint64 inicioLog = QFileInfo(NombreLog()).size();
    int terminadas = 0;
    int soloProceso = 0;
    for (int i = 1; i <= muertes; ++i) {
        const TRComprobante f =
            Factura(12, kCliente, QStringLiteral("%1").arg(50000 + i), 12100 + i, EncodeDate(2026, 11, 10));
        std::unique_ptr<QProcess> puesto =
            IniciarPuesto(kPuesto, schema, QStringLiteral("m%1").arg(i),
                          {{kTrabajo, QStringLiteral("factura:%1").arg(f.IdComprobante)}});
        puesto->waitForStarted(30000);
        const int ms = int(azar.bounded(maxMs));
        if (puesto->waitForFinished(ms))
            ++terminadas;
        if (i % 2 == 0) {
            ++soloProceso;
            ASSERT_TRUE(MatarSoloProceso(*puesto, schema, Propias(otra)));
        } else {
            ASSERT_NO_FATAL_FAILURE(Matar(*puesto, otra));
        }
    }
    seam.clear();
    const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
    const Mitades m = ContarMitades(kCliente);
    if (m.saldosMal > 0) {
        QSqlQuery q = Conexion().query(
            QStringLiteral(
                "SELECT F.Id_Comprobante, F.Total, F.Saldo, F.Estado, (SELECT GROUP_CONCAT(CONCAT(A.Id_Comprobante, ':', "
                "A.ImporteAplicado, ':', A.SaldoAnt, ':', A.SaldoPos, ':', A.Estado, ':', C.Estado) SEPARATOR ' ') FROM "
                "ComprobantesAfectadosSaldos A JOIN Comprobantes C ON C.Id_Comprobante = A.Id_Comprobante WHERE "
                "A.Id_ComprobanteAfectado = F.Id_Comprobante) FROM Comprobantes F WHERE F.TipoComprobante = 12 AND "
                "F.Id_Empresa = %1 AND F.%2 AND ABS(F.Saldo - (F.Total - IFNULL((SELECT SUM(A.ImporteAplicado) FROM "
                "ComprobantesAfectadosSaldos A JOIN Comprobantes C ON C.Id_Comprobante = A.Id_Comprobante WHERE "
                "A.Id_ComprobanteAfectado = F.Id_Comprobante AND A.%2 AND C.%2), 0))) > 0.005")
                .arg(kCliente)
                .arg(QStringLiteral("Estado NOT IN (3, 21, 22)")));
        while (q.next())
            std::printf("Invoice %s total %s balance %s state %s; links (receipt:applied:before:after:state:receipt's "
                        "state) %s\n",
                        qPrintable(q.value(0).toString()), qPrintable(q.value(1).toString()),
                        qPrintable(q.value(2).toString()), qPrintable(q.value(3).toString()),
                        qPrintable(q.value(4).toString()));
    }
    const int diario = FilasDiario();
    // The numbers every recovery of the run told (the workstations' own,
    // before their saves, write them to the log beside the program) and
    // this last one's.
    QStringList contados = r.numerosSueltos;
    {
        QFile log(NombreLog());
        if (!NombreLog().isEmpty() && log.open(QIODevice::ReadOnly) && log.seek(inicioLog)) {
            const QString texto = QString::fromUtf8(log.readAll());
            static const QRegularExpression re(
                QStringLiteral("Número consumido sin comprobante \\(operación \\d+\\): (tipo \\d+, punto de venta "
                               "\\d+, número \\S+)"));
            for (auto it = re.globalMatch(texto); it.hasNext();)
                contados << it.next().captured(1).trimmed();
        }
    }
    int numerosPerdidos = 0;
    {
        const QMap<QString, qint64> ahora = Numeradores();
        for (auto it = ahora.begin(); it != ahora.end(); ++it) {
            const QStringList k = it.key().split(QLatin1Char(','));
            for (qint64 n = numeradores.value(it.key()); n < it.value(); ++n) {
                const bool usado =
                    Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Id_PtoVta = %1 AND "
                                         "TipoComprobante = %2 AND TRIM(LEADING '0' FROM NroComprobante) = '%3'")
                              .arg(k[0], k[1])
                              .arg(n))
                        .toInt() > 0;
                const QString texto = QStringLiteral("tipo %1, punto de venta %2, número %3").arg(k[1], k[0]).arg(n);
                if (!usado && !contados.contains(texto)) {
                    ++numerosPerdidos;
                    std::printf("Number unaccounted: %s\n", qPrintable(texto));
                }
            }
        }
    }
    const int vigentes =
        Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 42 AND Estado NOT IN (3, 21, "
                             "22)"))
            .toInt();
    const int mitades = m.Total() + diario + numerosPerdidos;
    std::printf("Saves started: %d (%d killed with their session, %d the process only), finished before their kill: "
                "%d, receipts in force: %d\n"
                "Recovery: %d undone, %d pending, %d numbers consumed without a voucher (logged and told)\n"
                "Half operations found: %d (receipts without movement %d, without link %d, without detail %d, "
                "without cash %d; loose transfers %d; wrong balances %d; cash rows under an annulled voucher %d; "
                "movements under an annulled voucher %d; journal rows %d; numbers unaccounted %d)\n",
                muertes, muertes - soloProceso, soloProceso, terminadas, vigentes, r.deshechas, r.pendientes,
                int(r.numerosSueltos.size()), mitades, m.sinMovimiento, m.sinRelacion, m.sinDetalle, m.sinCaja,
                m.transferenciasSueltas, m.saldosMal, m.cajaHuerfana, m.movimientoHuerfano, diario, numerosPerdidos);
    std::fflush(stdout);
    EXPECT_EQ(mitades, 0);
}

// The server killed under a save, at three of its steps, on a server of its
// own (the shared one serves the other tests): the save's failure path says
// it could not undo, the server comes back, the module connects again on its
// next action and tells the user once, and recovery leaves nothing half in
// force. The parent starts the server and runs the scenario in a process
// pointed at it.
namespace {

const QString kServidorPropio = QStringLiteral("TRV_SERVIDOR_PROPIO");

// Runs a script of db/ with the server's environment; its output on failure.
::testing::AssertionResult Script(const QString& script, const QString& argumento, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{SourcePath(script)};
    if (!argumento.isEmpty())
        args << argumento;
    p.start(QStringLiteral("bash"), args);
    if (!p.waitForFinished(240000) || p.exitCode() != 0)
        return ::testing::AssertionFailure() << script.toStdString() << ": " << p.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

QProcessEnvironment EntornoServidorPropio(const QString& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Below the kernel's range of ephemeral ports (32768 and up), which the
    // suite's own client connections draw from: a port there may be taken
    // by one of them when the server binds it.
    const int puerto = DelEntorno("TRV_DB_PORT", 33306) - 1000;
    env.insert(QStringLiteral("TRV_DB_DIR"), dir);
    env.insert(QStringLiteral("TRV_DB_PORT"), QString::number(puerto));
    env.insert(QStringLiteral("TRV_DB_SOCKET"), dir + QStringLiteral("/mariadbd.sock"));
    return env;
}

class ServidorCaido : public PruebaFallasMedios {
protected:
    ServidorCaido() : PruebaFallasMedios(QStringLiteral("srvcaido")) {}
    void SetUp() override
    {
        if (qEnvironmentVariable("TRV_SERVIDOR_PROPIO").isEmpty())
            GTEST_SKIP() << "run by OperacionesInterrumpidasServidor.KilledServer on a server of its own";
        PruebaFallasMedios::SetUp();
    }
    void TearDown() override
    {
        if (!qEnvironmentVariable("TRV_SERVIDOR_PROPIO").isEmpty())
            PruebaFallasMedios::TearDown();
    }
};

} // namespace

TEST_F(ServidorCaido, AtThreeSteps)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    struct Paso {
        const char* nombre;
        const char* pausa;
    };
    const Paso pasos[] = {{"customer's movement", "CCEmpre,INSERT,1"},
                          {"cash row", "Caja,INSERT,1"},
                          {"journal removed", "OperacionesEnCurso,DELETE,1"}};
    // Every COMMIT written through at once, so a killed server keeps what
    // it told the module it kept (the test servers' setting batches them).
    const QString durable = QStringLiteral("SET GLOBAL innodb_flush_log_at_trx_commit = 1");
    AdminSql(schema, durable);
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        TConformacionCobrosPagos W;
        Componer(Operacion::Cobro, W);
        const Foto antes = Fotografiar(22);
        const QStringList pausa = QString::fromLatin1(p.pausa).split(QLatin1Char(','));
        Exec(QStringLiteral("SET @PausaTabla = '%1', @PausaOperacion = '%2', @PausaTras = %3")
                 .arg(pausa[0], pausa[1])
                 .arg(pausa[2].toInt() - 1));
        // Kills the server as soon as it holds the save.
        QProcess verdugo;
        verdugo.setProcessEnvironment(env);
        verdugo.setProcessChannelMode(QProcess::MergedChannels);
        verdugo.start(QStringLiteral("bash"),
                      {QStringLiteral("-c"),
                       QStringLiteral(
                           "for i in $(seq 1200); do n=$(mariadb --no-defaults --protocol=socket -S \"$TRV_DB_SOCKET\" "
                           "-uroot -N -e \"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = "
                           "'User sleep'\"); if [ \"$n\" -gt 0 ]; then pid=$(cat \"$TRV_DB_DIR/mariadbd.pid\"); "
                           "kill -9 $pid; while kill -0 $pid 2>/dev/null; do sleep 0.05; done; exit 0; fi; "
                           "sleep 0.05; done; exit 1")});
        ASSERT_TRUE(verdugo.waitForStarted(30000));
        seam.clear();
        EXPECT_FALSE(Cobrar(W));
        ASSERT_TRUE(verdugo.waitForFinished(120000));
        ASSERT_EQ(verdugo.exitCode(), 0) << verdugo.readAll().toStdString();
        EXPECT_EQ(UltimoMensaje(), kOperacionNoDeshecha) << seam.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_FALSE(mensajes.contains(kMensajeFinal));

        ASSERT_TRUE(Script(QStringLiteral("db/server.sh"), QStringLiteral("start"), env));
        AdminSql(schema, durable);
        // The next action connects again, once, and recovery undoes the save.
        seam.clear();
        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        EXPECT_EQ(seam.messages().count(kConexionRecuperada), 1)
            << seam.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(r.deshechas, 1);
        EXPECT_EQ(r.pendientes, 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")).toInt(), 0);
        NadaEnVigor(antes, 22);
        seam.clear();
        EXPECT_EQ(Valor(QStringLiteral("SELECT 1")).toInt(), 1);
        EXPECT_TRUE(seam.messages().isEmpty());
    }
}

TEST(OperacionesInterrumpidasServidor, KilledServer)
{
    if (!qEnvironmentVariable("TRV_SERVIDOR_PROPIO").isEmpty())
        GTEST_SKIP();
    QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/trv-srv-XXXXXX"));
    ASSERT_TRUE(carpeta.isValid());
    const QString dir = carpeta.path();
    QProcessEnvironment env = EntornoServidorPropio(dir);
    ASSERT_TRUE(Script(QStringLiteral("db/server.sh"), QStringLiteral("start"), env));
    const auto parar = qScopeGuard([&] {
        Script(QStringLiteral("db/server.sh"), QStringLiteral("stop"), env);
        QFile pid(dir + QStringLiteral("/mariadbd.pid"));
        if (pid.open(QIODevice::ReadOnly))
            QProcess::execute(QStringLiteral("kill"),
                              {QStringLiteral("-9"), QString::fromLatin1(pid.readAll().trimmed())});
    });
    ASSERT_TRUE(Script(QStringLiteral("db/setup.sh"), QString(), env));
    env.insert(kServidorPropio, QStringLiteral("1"));
    QProcess hijo;
    hijo.setProcessEnvironment(env);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ServidorCaido.AtThreeSteps")});
    ASSERT_TRUE(hijo.waitForFinished(280000));
    const QString salida = QString::fromUtf8(hijo.readAll());
    EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QLatin1String("[  PASSED  ] 1 test"))) << salida.toStdString();
}
