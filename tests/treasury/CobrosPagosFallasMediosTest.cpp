// The whole save failed at each of its writes for the means and steps the
// other whole-save tests leave out: a collection that pays two salesmen's
// commissions and the collector's and is settled with cash, a received
// cheque with both scanned sides and a credit card; and a payment order
// settled with cash and a debit card, which writes a card-payment voucher
// (type 99) with the card company's movement. One row per injection point,
// each from a fresh company: the save fails, the window comes back, the
// messages come in order, and nothing it wrote is left in force: the only
// rows that remain are the numerators it advanced, the user log and the
// cheque's image rows with their files.
#include "PruebaFallasMedios.h"
#include "core/data/Consulta.h"

#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/Cheques.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosGuardar.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

#include <ostream>

using namespace trv;
using namespace trv::test;

namespace {

// Stands in a row's messages for the server's (or the forced failure's) own
// text, which the save shows as it comes.
const QString kTextoDelServidor = QStringLiteral("<texto del servidor>");

// Where the save is made to fail: the n-th statement of a kind on a table,
// refused in the data layer; or, for the server, the n-th row of that kind
// written into the table (after n - 1 went through), refused by its trigger.
struct Punto {
    const char* nombre;
    Operacion operacion;
    const char* verbo;
    const char* tabla;
    int enesima;
    bool servidor;
    QStringList mensajes; // before the final one, in order
};

void PrintTo(const Punto& p, std::ostream* os) { *os << p.nombre; }

// The messages of the step that fails, before the final one.
const QStringList kDelServidor{kTextoDelServidor};
const QStringList kDeGuardar{QStringLiteral("Error al Guardar Comprobante")};
const QStringList kDeCuenta{QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte.")};
const QStringList kDeRelacion{QStringLiteral("Error al Guardar Realación Comprobante Pago/Comprobantes afectados")};
const QStringList kDeSaldos{QStringLiteral("Error al cambiar saldos de comprobantes Afectados")};
const QStringList kDeComision{QStringLiteral("Error Pagando Comisiones de vendedor")};
const QStringList kDeDetalle{QStringLiteral("Error al grabar detalle de operación.")};

// One row per injection point: every write of each save, refused in the
// data layer in the order the save runs them; and refused by the server,
// the balance upkeep its triggers do for every movement (out of the data
// layer's reach) and a few rows that prove the server's own error takes the
// same way.
const QList<Punto> kPuntos = {
    // The collection: its voucher and the customer's movement.
    // The journal row of the operation, written before anything else.
    {"CollectionJournalRow", Operacion::Cobro, "INSERT", "OperacionesEnCurso", 1, false, kDelServidor},
    {"CollectionNumber", Operacion::Cobro, "CALL", "IncProxNroComprobante", 1, false, {}},
    {"CollectionNumberJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 1, false, {}},
    {"CollectionVoucher", Operacion::Cobro, "INSERT", "Comprobantes", 1, false, kDeGuardar},
    {"CollectionIndexRow", Operacion::Cobro, "INSERT", "ComprobantesINX", 1, false, kDeGuardar},
    {"CollectionUserLog", Operacion::Cobro, "INSERT", "UsuariosLog", 1, false, kDeGuardar},
    {"CollectionVoucherJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 2, false, kDeGuardar},
    {"CustomersMovement", Operacion::Cobro, "CALL", "InsertCtaCte", 1, false, kDeCuenta},
    {"CustomersBalanceRow", Operacion::Cobro, "INSERT", "CCEmpreInxSaldos", 1, true, kDeCuenta},
    // The links to the two invoices and their new balances.
    {"LinkToFirstInvoice", Operacion::Cobro, "INSERT", "ComprobantesAfectadosSaldos", 1, false, kDeRelacion},
    {"LinkToSecondInvoice", Operacion::Cobro, "INSERT", "ComprobantesAfectadosSaldos", 2, false, kDeRelacion},
    {"FirstInvoicesBalance", Operacion::Cobro, "UPDATE", "Comprobantes", 1, false, kDeSaldos},
    {"SecondInvoicesBalance", Operacion::Cobro, "UPDATE", "Comprobantes", 2, false, kDeSaldos},
    // The first salesman's commission.
    {"FirstCommissionNumber", Operacion::Cobro, "CALL", "IncProxNroComprobante", 2, false, kDeComision},
    {"FirstCommissionNumberJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 3, false,
     kDeComision},
    {"FirstCommissionVoucher", Operacion::Cobro, "INSERT", "Comprobantes", 2, false, kDeComision},
    {"FirstCommissionVoucherOnTheServer", Operacion::Cobro, "INSERT", "Comprobantes", 2, true, kDeComision},
    {"FirstCommissionIndexRow", Operacion::Cobro, "INSERT", "ComprobantesINX", 2, false, kDeComision},
    {"FirstCommissionUserLog", Operacion::Cobro, "INSERT", "UsuariosLog", 2, false, kDeComision},
    {"FirstCommissionVoucherJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 4, false,
     kDeComision},
    {"FirstCommissionLink", Operacion::Cobro, "INSERT", "ComprobantesAfectadosSaldos", 3, false, kDeComision},
    {"FirstCommissionLinkOnTheServer", Operacion::Cobro, "INSERT", "ComprobantesAfectadosSaldos", 3, true, kDeComision},
    {"FirstSalesmansMovement", Operacion::Cobro, "INSERT", "CCEmpre", 1, false, kDeComision},
    {"FirstSalesmansBalanceRow", Operacion::Cobro, "INSERT", "CCEmpreInxSaldos", 2, true, kDeComision},
    // The second salesman's commission.
    {"SecondCommissionNumber", Operacion::Cobro, "CALL", "IncProxNroComprobante", 3, false, kDeComision},
    {"SecondCommissionNumberJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 5, false,
     kDeComision},
    {"SecondCommissionVoucher", Operacion::Cobro, "INSERT", "Comprobantes", 3, false, kDeComision},
    {"SecondCommissionIndexRow", Operacion::Cobro, "INSERT", "ComprobantesINX", 3, false, kDeComision},
    {"SecondCommissionUserLog", Operacion::Cobro, "INSERT", "UsuariosLog", 3, false, kDeComision},
    {"SecondCommissionVoucherJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 6, false,
     kDeComision},
    {"SecondCommissionLink", Operacion::Cobro, "INSERT", "ComprobantesAfectadosSaldos", 4, false, kDeComision},
    {"SecondSalesmansMovement", Operacion::Cobro, "INSERT", "CCEmpre", 2, false, kDeComision},
    {"SecondSalesmansBalanceRow", Operacion::Cobro, "INSERT", "CCEmpreInxSaldos", 3, true, kDeComision},
    // The collector's commission, and the collection recording him.
    {"CollectorsCommissionNumber", Operacion::Cobro, "CALL", "IncProxNroComprobante", 4, false, {}},
    {"CollectorsCommissionNumberJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 7, false, {}},
    {"CollectorsCommissionVoucher", Operacion::Cobro, "INSERT", "Comprobantes", 4, false, {}},
    {"CollectorsCommissionIndexRow", Operacion::Cobro, "INSERT", "ComprobantesINX", 4, false, {}},
    {"CollectorsCommissionUserLog", Operacion::Cobro, "INSERT", "UsuariosLog", 4, false, {}},
    {"CollectorsCommissionVoucherJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 8, false, {}},
    {"CollectorsCommissionLink", Operacion::Cobro, "INSERT", "ComprobantesAfectadosSaldos", 5, false, {}},
    {"CollectorsMovement", Operacion::Cobro, "INSERT", "CCEmpre", 3, false, {}},
    {"CollectorsMovementOnTheServer", Operacion::Cobro, "INSERT", "CCEmpre", 4, true, {}},
    {"CollectorsBalanceRow", Operacion::Cobro, "INSERT", "CCEmpreInxSaldos", 4, true, {}},
    {"CollectionRecordsTheCollector", Operacion::Cobro, "UPDATE", "Comprobantes", 3, false, {}},
    // The cash.
    {"CashDetailRow", Operacion::Cobro, "INSERT", "ComprobantesFormaPagoDetalle", 1, false, kDeDetalle},
    {"CashRow", Operacion::Cobro, "INSERT", "Caja", 1, false, kDelServidor},
    // The received cheque and its two scanned sides.
    {"ChequeNumber", Operacion::Cobro, "CALL", "IncProxNroComprobante", 5, false, kDelServidor},
    {"ChequeNumberJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 9, false, kDelServidor},
    {"Cheque", Operacion::Cobro, "INSERT", "Cheques", 1, false, kDelServidor},
    {"ChequeUserLog", Operacion::Cobro, "INSERT", "UsuariosLog", 5, false, kDelServidor},
    {"ChequeJournal", Operacion::Cobro, "INSERT", "OperacionesEnCursoComprobantes", 10, false, kDelServidor},
    {"FrontImageOldWorkTable", Operacion::Cobro, "DROP", "", 1, false, kDelServidor},
    {"FrontImageWorkTable", Operacion::Cobro, "CREATE", "", 1, false, kDelServidor},
    {"FrontImageBytes", Operacion::Cobro, "INSERT", "ChqsImgTmp", 1, false, kDelServidor},
    {"FrontImageFile", Operacion::Cobro, "SELECT", "ChqsImgTmp", 1, false, kDelServidor},
    {"FrontImageWorkTableDropped", Operacion::Cobro, "DROP", "", 2, false, kDelServidor},
    {"FrontImageRow", Operacion::Cobro, "INSERT", "Cheques_Imagenes", 1, false, kDelServidor},
    {"FrontImageRowOnTheServer", Operacion::Cobro, "INSERT", "Cheques_Imagenes", 1, true, kDelServidor},
    {"BackImageOldWorkTable", Operacion::Cobro, "DROP", "", 3, false, kDelServidor},
    {"BackImageWorkTable", Operacion::Cobro, "CREATE", "", 2, false, kDelServidor},
    {"BackImageBytes", Operacion::Cobro, "INSERT", "ChqsImgTmp", 2, false, kDelServidor},
    {"BackImageFile", Operacion::Cobro, "SELECT", "ChqsImgTmp", 2, false, kDelServidor},
    {"BackImageWorkTableDropped", Operacion::Cobro, "DROP", "", 4, false, kDelServidor},
    {"BackImageRow", Operacion::Cobro, "INSERT", "Cheques_Imagenes", 2, false, kDelServidor},
    {"ChequesCashRow", Operacion::Cobro, "INSERT", "Caja", 2, false, kDelServidor},
    {"ChequesDetailRow", Operacion::Cobro, "INSERT", "ComprobantesFormaPagoDetalle", 2, false, kDeDetalle},
    // The credit card.
    {"CardDetailRow", Operacion::Cobro, "INSERT", "ComprobantesFormaPagoDetalle", 3, false, kDeDetalle},
    {"CardCashRow", Operacion::Cobro, "INSERT", "Caja", 3, false, kDelServidor},
    {"CardCashRowOnTheServer", Operacion::Cobro, "INSERT", "Caja", 3, true, kDelServidor},
    // The journal's rows removed (the operation's row and the rows of what
    // it recorded, one statement): the last step, after which the save
    // stands; refused, the whole save is undone.
    {"CollectionJournalRemoved", Operacion::Cobro, "DELETE", "OperacionesEnCurso", 1, false, kDelServidor},

    // The payment order: its voucher, the supplier's movement, the link to
    // the invoice and its balance.
    {"PaymentJournalRow", Operacion::Pago, "INSERT", "OperacionesEnCurso", 1, false, kDelServidor},
    {"PaymentNumber", Operacion::Pago, "CALL", "IncProxNroComprobante", 1, false, {}},
    {"PaymentNumberJournal", Operacion::Pago, "INSERT", "OperacionesEnCursoComprobantes", 1, false, {}},
    {"PaymentVoucher", Operacion::Pago, "INSERT", "Comprobantes", 1, false, kDeGuardar},
    {"PaymentIndexRow", Operacion::Pago, "INSERT", "ComprobantesINX", 1, false, kDeGuardar},
    {"PaymentUserLog", Operacion::Pago, "INSERT", "UsuariosLog", 1, false, kDeGuardar},
    {"PaymentVoucherJournal", Operacion::Pago, "INSERT", "OperacionesEnCursoComprobantes", 2, false, kDeGuardar},
    {"SuppliersMovement", Operacion::Pago, "CALL", "InsertCtaCte", 1, false, kDeCuenta},
    {"SuppliersBalanceRow", Operacion::Pago, "INSERT", "CCEmpreInxSaldos", 1, true, kDeCuenta},
    {"LinkToThePurchaseInvoice", Operacion::Pago, "INSERT", "ComprobantesAfectadosSaldos", 1, false, kDeRelacion},
    {"PurchaseInvoicesBalance", Operacion::Pago, "UPDATE", "Comprobantes", 1, false, kDeSaldos},
    // The cash paid out.
    {"PaidCashDetailRow", Operacion::Pago, "INSERT", "ComprobantesFormaPagoDetalle", 1, false, kDeDetalle},
    {"PaidCashRow", Operacion::Pago, "INSERT", "Caja", 1, false, kDelServidor},
    // The debit card: the card-payment voucher, the card company's movement,
    // the link to the order, the detail and the cash row.
    {"CardPaymentNumber", Operacion::Pago, "CALL", "IncProxNroComprobante", 2, false, kDelServidor},
    {"CardPaymentNumberJournal", Operacion::Pago, "INSERT", "OperacionesEnCursoComprobantes", 3, false, kDelServidor},
    {"CardPaymentVoucher", Operacion::Pago, "INSERT", "Comprobantes", 2, false, kDelServidor},
    {"CardPaymentVoucherOnTheServer", Operacion::Pago, "INSERT", "Comprobantes", 2, true, kDelServidor},
    {"CardPaymentIndexRow", Operacion::Pago, "INSERT", "ComprobantesINX", 2, false, kDelServidor},
    {"CardPaymentUserLog", Operacion::Pago, "INSERT", "UsuariosLog", 2, false, kDelServidor},
    {"CardPaymentVoucherJournal", Operacion::Pago, "INSERT", "OperacionesEnCursoComprobantes", 4, false, kDelServidor},
    {"CardCompanysMovement", Operacion::Pago, "INSERT", "CCEmpre", 1, false, kDelServidor},
    {"CardCompanysBalanceRow", Operacion::Pago, "INSERT", "CCEmpreInxSaldos", 2, true, kDelServidor},
    {"CardCompanysLastOperation", Operacion::Pago, "UPDATE", "Empresas", 1, false, kDelServidor},
    {"CardPaymentLink", Operacion::Pago, "INSERT", "ComprobantesAfectadosSaldos", 2, false, {}},
    {"CardPaymentDetailRow", Operacion::Pago, "INSERT", "ComprobantesFormaPagoDetalle", 2, false, kDeDetalle},
    {"CardPaymentCashRow", Operacion::Pago, "INSERT", "Caja", 2, false, kDelServidor},
    {"CardPaymentCashRowOnTheServer", Operacion::Pago, "INSERT", "Caja", 2, true, kDelServidor},
    {"PaymentJournalRemoved", Operacion::Pago, "DELETE", "OperacionesEnCurso", 1, false, kDelServidor},
};

class CobrosPagosFallasMedios : public PruebaFallasMedios, public ::testing::WithParamInterface<Punto> {
protected:
    CobrosPagosFallasMedios() : PruebaFallasMedios(QStringLiteral("cpfallasmed")) {}
};

// Arms the row's failure: in the data layer, or in the server's session
// (disarmed again once it has refused a row, so that the annulment runs).
void Armar(const Punto& p)
{
    if (!p.servidor) {
        InyectarFalla(QString::fromLatin1(p.verbo), QString::fromLatin1(p.tabla), p.enesima);
        return;
    }
    Conexion().exec(QStringLiteral("SET @FallaTabla = '%1', @FallaOperacion = '%2', @FallaTras = %3, @FallaUnaVez = 1")
                        .arg(QString::fromLatin1(p.tabla), QString::fromLatin1(p.verbo))
                        .arg(p.enesima - 1));
}

// Whether the row's failure was armed and never reached; disarms it.
bool Desarmar()
{
    const bool pendiente = HayFallasPendientes() || !Valor<QVariant>(QStringLiteral("SELECT @FallaTabla")).isNull();
    QuitarFallasInyectadas();
    Conexion().exec(
        QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL, @FallaTras = NULL, @FallaUnaVez = NULL"));
    return pendiente;
}

// The statements that write, as the table's rows name them ("INSERT Caja
// #2"): the image's file is written by a SELECT of its work table.
QStringList Escrituras(const QList<TSentenciaVista>& sentencias)
{
    static const QStringList verbos{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                    QStringLiteral("CALL"),   QStringLiteral("CREATE"), QStringLiteral("DROP")};
    QStringList l;
    QMap<QString, int> vistas;
    for (const TSentenciaVista& v : sentencias) {
        const QString clave = v.verbo + QLatin1Char(' ') + v.tabla;
        const int n = ++vistas[clave];
        if (verbos.contains(v.verbo) || (v.verbo == QLatin1String("SELECT") &&
                                         v.tabla.compare(QLatin1String("ChqsImgTmp"), Qt::CaseInsensitive) == 0))
            l << QStringLiteral("%1 #%2").arg(clave).arg(n);
    }
    return l;
}

QString Nombre(const Punto& p)
{
    return QStringLiteral("%1 %2 #%3").arg(QLatin1String(p.verbo), QLatin1String(p.tabla)).arg(p.enesima);
}

} // namespace

// The table names every write of each save, in the order the save runs
// them: no injection point is left out.
TEST_F(CobrosPagosFallasMedios, TheTableNamesEveryWriteOfBothSaves)
{
    for (Operacion op : {Operacion::Cobro, Operacion::Pago}) {
        SCOPED_TRACE(op == Operacion::Cobro ? "collection" : "payment");
        TConformacionCobrosPagos W;
        Componer(op, W);
        RegistrarSentencias();
        seam.clear();
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        const QStringList escrituras = Escrituras(SentenciasRegistradas());
        QuitarFallasInyectadas();
        EXPECT_TRUE(seam.messages().isEmpty() && mensajes.isEmpty())
            << (seam.messages() + mensajes).join(QStringLiteral(" / ")).toStdString();
        QStringList enLaTabla;
        for (const Punto& p : kPuntos)
            if (p.operacion == op && !p.servidor)
                enLaTabla << Nombre(p);
        EXPECT_EQ(enLaTabla, escrituras);

        // What the save wrote when nothing failed.
        const QString id = QString::number(idCobro);
        if (op == Operacion::Cobro) {
            // Both salesmen at 3 % of their invoice's net, the collector at
            // 1.5 % of the collection, each owed in his account.
            EXPECT_EQ(
                Filas(QStringLiteral("SELECT Id_Empresa, Total, Estado FROM Comprobantes WHERE TipoComprobante = 113 "
                                     "ORDER BY Id_Comprobante")),
                (QStringList{QStringLiteral("15|3000|2"), QStringLiteral("18|1500|2"), QStringLiteral("20|2722.5|2")}));
            EXPECT_EQ(
                Filas(QStringLiteral(
                    "SELECT Id_Emp, Saldo FROM CCEmpreInxSaldos WHERE Id_Emp IN (15, 18, 20) ORDER BY 1")),
                (QStringList{QStringLiteral("15|-3000"), QStringLiteral("18|-1500"), QStringLiteral("20|-2722.5")}));
            EXPECT_EQ(Filas(QStringLiteral(
                                "SELECT Id_Vendedor, PorcComisionVendedor, ImporteComisionVendedor FROM Comprobantes "
                                "WHERE Id_Comprobante = %1")
                                .arg(id)),
                      QStringList{QStringLiteral("%1|1.5|2722.5").arg(kCobrador)});
            // Cash, the cheque and the credit card, each with its cash row.
            EXPECT_EQ(
                Filas(QStringLiteral(
                          "SELECT TipoMovCaja, Importe FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 "
                          "ORDER BY Id_CompFormaPagoDetalle")
                          .arg(id)),
                (QStringList{QStringLiteral("3|31500"), QStringLiteral("4|100000"), QStringLiteral("6|50000")}));
            EXPECT_EQ(
                Filas(QStringLiteral("SELECT TipoMovCaja, Importe FROM Caja WHERE Id_Comprobante = %1 ORDER BY Id_Caja")
                          .arg(id)),
                (QStringList{QStringLiteral("3|31500"), QStringLiteral("4|100000"), QStringLiteral("6|50000")}));
            EXPECT_EQ(Filas(QStringLiteral(
                                "SELECT I.Frente FROM Cheques_Imagenes I JOIN Cheques C ON C.Id_Cheque = I.Id_Cheque "
                                "WHERE C.Id_Comprobante_Ingreso = %1 ORDER BY I.Frente DESC")
                                .arg(id)),
                      (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
            EXPECT_EQ(Filas(QStringLiteral("SELECT Saldo, Estado FROM Comprobantes WHERE Id_Comprobante IN (%1, %2)")
                                .arg(facA.IdComprobante)
                                .arg(facB.IdComprobante)),
                      (QStringList{QStringLiteral("0|1"), QStringLiteral("0|1")}));
        } else {
            // The card payment: its voucher, linked to the order, the card
            // company's movement, and the cash paid out under it.
            const QStringList cupon =
                Filas(QStringLiteral("SELECT Id_Comprobante, Total, Estado FROM Comprobantes WHERE "
                                     "TipoComprobante = 99"));
            ASSERT_EQ(cupon.size(), 1);
            const QString idCupon = cupon[0].section(QLatin1Char('|'), 0, 0);
            EXPECT_EQ(cupon[0].section(QLatin1Char('|'), 1), QStringLiteral("60000|20"));
            EXPECT_EQ(
                Filas(QStringLiteral(
                          "SELECT Id_ComprobanteAfectado FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1")
                          .arg(idCupon)),
                QStringList{id});
            EXPECT_EQ(Filas(QStringLiteral(
                                "SELECT Id_Empresa, Id_SubComprobante, Importe FROM CCEmpre WHERE Id_Comprobante = %1 "
                                "AND Id_Empresa = %2")
                                .arg(id)
                                .arg(kTarjetas)),
                      QStringList{QStringLiteral("%1|%2|-60000").arg(kTarjetas).arg(idCupon)});
            EXPECT_EQ(
                Filas(QStringLiteral(
                          "SELECT TipoMovCaja, Importe FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 "
                          "ORDER BY Id_CompFormaPagoDetalle")
                          .arg(id)),
                (QStringList{QStringLiteral("3|36800"), QStringLiteral("15|60000")}));
            EXPECT_EQ(
                Filas(QStringLiteral(
                          "SELECT TipoMovCaja, Importe FROM Caja WHERE Id_Comprobante IN (%1, %2) ORDER BY Id_Caja")
                          .arg(id, idCupon)),
                (QStringList{QStringLiteral("3|-36800"), QStringLiteral("15|-60000")}));
            EXPECT_EQ(Filas(QStringLiteral("SELECT Saldo, Estado FROM Comprobantes WHERE Id_Comprobante = %1")
                                .arg(facP.IdComprobante)),
                      QStringList{QStringLiteral("0|1")});
        }
    }
}

// The same saves annulled by hand (state 3) through the voucher annulment,
// as the voucher inspector does: nothing of them is left in force.
TEST_F(CobrosPagosFallasMedios, BothSavesAnnulledByHandLeaveNothingInForce)
{
    InstalarAnulacionCuentasCaja();
    for (Operacion op : {Operacion::Cobro, Operacion::Pago}) {
        SCOPED_TRACE(op == Operacion::Cobro ? "collection" : "payment");
        TConformacionCobrosPagos W;
        Componer(op, W);
        const Foto antes = Fotografiar(3);
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        seam.clear();
        ASSERT_TRUE(AnularEliminarComprobante(idCobro, nullptr, false, 3))
            << seam.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
        NadaEnVigor(antes, 3);
    }
}

TEST_P(CobrosPagosFallasMedios, TheSaveFailsAndLeavesNothingInForce)
{
    const Punto& p = GetParam();
    TConformacionCobrosPagos W;
    Componer(p.operacion, W);
    const Foto antes = Fotografiar(22);
    const qint32 anterior = idCobro;
    seam.clear();
    impresos.clear();
    mails.clear();
    asientos.clear();

    Armar(p);
    const bool ok = Cobrar(W);
    EXPECT_FALSE(Desarmar()) << "the failure was never reached";
    EXPECT_FALSE(ok);

    // The user told through the result (the save shows nothing itself),
    // nothing printed, mailed nor entered.
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(mails.isEmpty());
    EXPECT_TRUE(asientos.isEmpty());
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    QStringList dichos = mensajes;
    for (QString& m : dichos)
        if (m.contains(QLatin1String("Falla provocada")))
            m = kTextoDelServidor;
    // Stopped before its journal row, the save wrote nothing and says so;
    // else it tells the user to check the numbering.
    const bool nadaEscrito = QByteArray(p.verbo) == "INSERT" && QByteArray(p.tabla) == "OperacionesEnCurso";
    EXPECT_EQ(dichos, p.mensajes + QStringList{nadaEscrito ? kCobroCanceladoSinComprobantes : kMensajeFinal});
    if (nadaEscrito) {
        EXPECT_EQ(idCobro, anterior);
    }

    NadaEnVigor(antes, 22);
    if (idCobro != anterior) {
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(idCobro)).toInt(),
            22);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWrite, CobrosPagosFallasMedios, ::testing::ValuesIn(kPuntos.begin(), kPuntos.end()),
                         [](const ::testing::TestParamInfo<Punto>& i) { return std::string(i.param.nombre); });
