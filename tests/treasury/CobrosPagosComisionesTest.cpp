// Salesman and collector commissions on the real server: the commission
// voucher, its link to the collection and its current-account movement
// under the collection, the branch setting for unsettled invoices, no second
// commission, the collector's percentage from the menu only, the credit
// note's reversal, and the commissions paid on behalf of a third company.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CobrosPagosComisiones.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesLectura.h"

#include "support/Rechazo.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// The SQL in several tests and helpers spells these ids out (9421, 9440), and so do the ids of the
// customer (941), the salesman and the collector. Changing a constant therefore means changing
// those strings as well.
constexpr qint32 kFactura = 9421; // salesman 15, commission 50.00
constexpr qint32 kFacturaSinVend = 9422;
constexpr qint32 kNotaCredito = 9423; // salesman 15, commission 10.00
constexpr qint32 kRecibo = 9431;      // 2,420.00
constexpr qint32 kReciboMenu = 9432;  // 2,000.00
// A second collection, used to pay an invoice whose commission an earlier collection has already
// brought about.
constexpr qint32 kRecibo2 = 9433;
// The salesman's id is also the id of the company his account belongs to: the commission voucher
// carries 15 both as its salesman and in Id_Empresa. The queries on Id_Empresa = 15 below rely on
// this, and the collector's 20 works the same way.
constexpr qint32 kVendedor = 15;
constexpr qint32 kCobrador = 20;

// GoogleTest builds the fixture before SetUp and destroys it after TearDown, so the temporary
// folder and the message recorder exist while the settings and the connection are opened and
// closed. Each test starts from a company loaded from the same seed, so expected rows can be
// compared as whole lists.
class Comisiones : public ::testing::Test {
protected:
    // The schema name is kept in the fixture because the connection, the triggers of the failure
    // tests and the lock check in TearDown all need it.
    void SetUp() override
    {
        InicIni();
        schema = FreshCompany(QStringLiteral("comisiones"), true,
                              {QStringLiteral("tests/treasury/seeds/comisiones-imputacion.sql")});
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // The lock check comes first, while the connection is still open, so a test that ends with
    // tables locked fails even if its own checks passed. The rest is released in the reverse order
    // of SetUp.
    void TearDown() override
    {
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
        LiberarIni();
    }

    // The value stays in force for the rest of the test, so a test that needs both behaviours must
    // make its calls without the switch first.
    static void Ini(const QString& clave, const QString& valor)
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), clave, valor);
    }
    // The qualified name is needed: inside the class a plain Valor would find this member and not
    // the template. The free helpers further down are outside the class and call the template
    // directly.
    static QVariant Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }
    // The column name is pasted into the statement because SQL cannot bind an identifier, so pass
    // only literals. Only branch 1 is changed.
    static void Sucursal(const char* campo, bool valor)
    {
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET %1 = %2 WHERE Id_Sucursal = 1;")
                            .arg(QLatin1String(campo))
                            .arg(valor ? 1 : 0));
    }
    // Reads the voucher from the database at each call, so a check after a payment sees what was
    // written and not a copy held from before.
    static TRComprobante Comp(qint32 id)
    {
        TRComprobante c;
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which does not compile
        // in a function that returns a value. An unknown id marks the test as failed, and the test
        // goes on with whatever the record then holds.
        EXPECT_TRUE(GetRComprobante(id, c)) << id;
        return c;
    }
    // One paid voucher: the balance after and the state after.
    static TAComprobantesImpagos Paga(qint32 id, double saldoRestante, quint8 estadoPos)
    {
        // Entries are keyed from 1. Throughout these tests a remaining balance of 0 goes with
        // state 1 and a part payment with state 2.
        TAComprobantesImpagos a;
        a[1].C = Comp(id);
        // Worked out from the stored balance: for invoice 9421 with 2,420.00, a remaining 1,420.00
        // gives 1,000.00 to apply, and a remaining 0 gives 2,420.00. Call it before a test changes
        // that balance.
        a[1].ImporteAImputar = a[1].C.Saldo - saldoRestante;
        a[1].SaldoRestante = saldoRestante;
        a[1].EstadoPos = estadoPos;
        return a;
    }
    // Commission vouchers (type 113): "company|total|balance|state|concept".
    static QStringList Comisiones113()
    {
        QStringList l;
        // CONCAT_WS skips a NULL together with its separator, which would shift the later fields;
        // the columns that may be NULL in the queries below are therefore wrapped in IFNULL. The
        // order by id puts the salesman's voucher ahead of the one for company 201.
        QSqlQuery q = Conexion().query(
            QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Total, Saldo, Estado, Concepto) FROM Comprobantes "
                           "WHERE TipoComprobante = 113 ORDER BY Id_Comprobante"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    static qint32 UltimaComision()
    {
        // MAX over no rows is NULL, which becomes 0 here, so 0 means that no commission was
        // written. With the on-behalf switch two vouchers are written and this finds the one for
        // 201; use ComisionDe there.
        return Valor(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes WHERE TipoComprobante = 113"))
            .toInt();
    }
    static qint32 ComisionDe(qint32 idEmp)
    {
        // Picks the latest commission of one company, for the cases where one operation writes
        // several. It also gives 0 when there is none.
        return Valor(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes WHERE TipoComprobante = 113 "
                                    "AND Id_Empresa = %1")
                         .arg(idEmp))
            .toInt();
    }
    // Relation rows: "applying|sub|applied|amount|state".
    static QStringList Relaciones(const QString& donde)
    {
        QStringList l;
        // The condition is pasted in as it stands. ORDER BY 1 sorts by the joined text and not by
        // number, so an id of 10 would come before 9; tests that expect several rows depend on ids
        // of equal length.
        QSqlQuery q = Conexion().query(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Comprobante, IFNULL(Id_SubComprobante,'-'), Id_ComprobanteAfectado, "
                "ImporteAplicado, Estado) FROM ComprobantesAfectadosSaldos WHERE %1 ORDER BY 1")
                .arg(donde));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Movements: "voucher|second id|type|company|amount|state".
    static QStringList Movimientos(const QString& donde)
    {
        QStringList l;
        // Rows are listed whatever their state: 20 is in force, and 22 is an annulled movement
        // whose row is kept. A commission owed to the salesman has a negative amount, and one
        // taken back from him a positive one.
        QSqlQuery q = Conexion().query(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Comprobante, IFNULL(Id_SubComprobante,'-'), TipoComprobante, Id_Empresa, "
                "Importe, Estado) FROM CCEmpre WHERE %1 ORDER BY Id_CCEmpre")
                .arg(donde));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    static QString N(qint32 id) { return QString::number(id); }

    QString schema;
    // Collects the messages raised during a test. An empty list at the end shows that nothing was
    // reported on the side, even where a call returned true.
    ScriptedSeam seam;
    TempProgramFolder programa;
};

const QString kConceptoFactura = QStringLiteral("* FA 0003-00004201 DISTRIBUIDORA SERRANA S.A.");

} // namespace

// The plain case, with the on-behalf switch never written: one settled invoice must give one
// voucher, one link and one movement, and leave the amounts of the invoice and the receipt alone.
TEST_F(Comisiones, SettledInvoicePaysTheSalesmanLinkedToTheCollection)
{
    // The expected concepts contain the abbreviation as plain text. Stopping here shows a
    // different voucher-type name as the cause, and not as a puzzling mismatch of whole rows later
    // on.
    ASSERT_EQ(GetNombreAbrevTipoComp(12), QStringLiteral("FA"));
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), Paga(kFactura, 0, 1)));
    const qint32 k = UltimaComision();
    // The balance equals the total and the state is 2, so the 50.00 is recorded as still owed to
    // the salesman.
    EXPECT_EQ(Comisiones113(), QStringList{QStringLiteral("15|50|50|2|") + kConceptoFactura});
    const TRComprobante K = Comp(k);
    EXPECT_EQ(K.IdVendedor, kVendedor);
    EXPECT_EQ(K.CodigoVendedor.str(), QStringLiteral("900"));
    // The commission takes both its dates from the collection, not from the invoice.
    EXPECT_EQ(K.Fecha, Comp(kRecibo).Fecha);
    EXPECT_EQ(K.FechaPago, Comp(kRecibo).Fecha);
    // The link names three vouchers: the receipt as the one applying, the commission as
    // sub-voucher and the invoice as the one applied to. Annulling the receipt can find the
    // commission through the second.
    EXPECT_EQ(
        Relaciones(QStringLiteral("Id_SubComprobante = ") + N(k)),
        QStringList{N(kRecibo) + QLatin1Char('|') + N(k) + QLatin1Char('|') + N(kFactura) + QStringLiteral("|50|2")});
    EXPECT_EQ(Movimientos(QStringLiteral("Id_SubComprobante = ") + N(k)),
              QStringList{N(kRecibo) + QLatin1Char('|') + N(k) + QStringLiteral("|113|15|-50|20")});
    // The commission moves neither the invoice's applied amount nor the
    // collection's unapplied part.
    EXPECT_DOUBLE_EQ(GetImporteAplicadoFromComprobanteAfectado(kFactura), 0.0);
    // The receipt is never applied to the invoice here, so 0 and 2,420.00 are the expected
    // amounts. If the link's 50.00 counted as an application, they would read 50.00 and 2,370.00.
    EXPECT_DOUBLE_EQ(GetImporteSinAplicarFromComprobanteCobroPago(kRecibo), 2420.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Saldo FROM CCEmpreInxSaldos WHERE Id_Emp = 15")).toDouble(), -50.0);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// Runs the same part payment with the branch setting off and on, so that the setting alone decides
// between no commission and one.
TEST_F(Comisiones, PartPaymentPaysOnlyWithTheBranchSettingAndThenLinksTheCollection)
{
    struct Caso {
        bool liquida;
        int comisiones;
    };
    // Both rounds share one company. The deletes below remove commissions, links and the
    // salesman's movements, so that the lists can be compared whole and the order of the rounds
    // does not matter.
    for (const Caso c : {Caso{false, 0}, Caso{true, 1}}) {
        SCOPED_TRACE(c.liquida);
        Conexion().exec(QStringLiteral("DELETE FROM Comprobantes WHERE TipoComprobante = 113;"));
        Conexion().exec(QStringLiteral("DELETE FROM ComprobantesAfectadosSaldos;"));
        Conexion().exec(QStringLiteral("DELETE FROM CCEmpre WHERE Id_Empresa = 15;"));
        Sucursal("LiquidarComisionesCompImpagos", c.liquida);
        // The receipt pays 1,000.00 of the 2,420.00 and leaves 1,420.00. The commission is not
        // reduced in proportion: with the setting on, the full 50.00 is expected.
        EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), Paga(kFactura, 1420, 2)));
        ASSERT_EQ(Comisiones113().size(), c.comisiones);
        if (c.comisiones == 0)
            continue;
        const qint32 k = UltimaComision();
        // The commission applies to the invoice through the collection that
        // paid part of it, so that the collection's annulment reaches it.
        EXPECT_EQ(Relaciones(QStringLiteral("Id_ComprobanteAfectado = ") + N(kFactura)),
                  QStringList{N(kRecibo) + QLatin1Char('|') + N(k) + QLatin1Char('|') + N(kFactura) +
                              QStringLiteral("|50|2")});
        EXPECT_EQ(Movimientos(QStringLiteral("Id_Empresa = 15")),
                  QStringList{N(kRecibo) + QLatin1Char('|') + N(k) + QStringLiteral("|113|15|-50|20")});
        EXPECT_DOUBLE_EQ(GetImporteAplicadoFromComprobanteAfectado(kFactura), 0.0);
    }
}

// The number of vouchers adds up over the test: 1 for invoice 9421, 2 once 9424 is settled, and 3
// after the commission of 9424 is paid anew.
TEST_F(Comisiones, ASecondCollectionPaysNoSecondCommission)
{
    // Without this the first call would pay nothing and the second would pay. The count would
    // still be 1, and the repeated payment would go untested.
    Sucursal("LiquidarComisionesCompImpagos", true);
    // A part first (commission paid on the unsettled invoice), then the rest.
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), Paga(kFactura, 1420, 2)));
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo2), Paga(kFactura, 0, 1)));
    EXPECT_EQ(Comisiones113().size(), 1);
    // Settled at once, then a second call for the same invoice.
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), Paga(9424, 0, 1)));
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo2), Paga(9424, 0, 1)));
    EXPECT_EQ(Comisiones113().size(), 2);
    // An annulled commission no longer counts.
    Conexion().exec(
        QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = 22 WHERE Id_ComprobanteAfectado = 9424;"));
    // Only the relation rows were set to 22, while the commission voucher was not touched. That
    // this call pays again shows that an earlier commission is recognised by its live link to the
    // invoice, not by the voucher.
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo2), Paga(9424, 0, 1)));
    EXPECT_EQ(Comisiones113().size(), 3);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// Having nothing to pay is a success: each of the three calls returns true, and a single check at
// the end covers them all.
TEST_F(Comisiones, NoSalesmanOrAReceiptUnderTheOnBehalfSwitchPaysNothing)
{
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), Paga(kFacturaSinVend, 0, 1)));
    const TAComprobantesImpagos vacio;
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), vacio));
    Ini(QStringLiteral("EsCorvaComisionaPorCuentaYOrden"), QStringLiteral("SI"));
    // The same arguments as in the plain case, which pays 50.00. Only the switch differs, and
    // under it a receipt brings no commission.
    EXPECT_TRUE(PagarComisionVendedor(Comp(kRecibo), Paga(kFactura, 0, 1)));
    EXPECT_TRUE(Comisiones113().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE TipoComprobante = 113")).toInt(), 0);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(Comisiones, OnBehalfSwitchRefundsTheCustomerAndPaysCompany201)
{
    Ini(QStringLiteral("EsCorvaComisionaPorCuentaYOrden"), QStringLiteral("SI"));
    // Paid at invoicing: the invoice's own settlement is not a receipt. The
    // invoice already has its new balance.
    TRComprobante pago = Comp(kFactura);
    // Must come before the update below. Taken afterwards, the stored balance would be 0 and so
    // would the amount to apply.
    const TAComprobantesImpagos a = Paga(kFactura, 0, 1);
    Conexion().exec(QStringLiteral("UPDATE Comprobantes SET Saldo = 0, Estado = 1 WHERE Id_Comprobante = 9421;"));
    EXPECT_TRUE(PagarComisionVendedor(pago, a));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();

    // 2.5 % of the net 2,000.00: the salesman's voucher is rewritten with the
    // amount negative and his movement deleted; 201 takes the commission.
    const QStringList k = Comisiones113();
    // Stops the test if a voucher is missing, because the next lines index the list.
    ASSERT_EQ(k.size(), 2);
    // Only the total turns negative; the balance stays at 50 and the state at 2.
    EXPECT_EQ(k[0], QStringLiteral("15|-50|50|2|") + kConceptoFactura);
    EXPECT_EQ(k[1], QStringLiteral("201|50|50|2|* Vendedor : 950 por FA 0003-00004201 DISTRIBUIDORA SERRANA S.A."));
    const qint32 d =
        Valor(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 112")).toInt();
    ASSERT_NE(d, 0);
    EXPECT_EQ(Comp(d).Concepto.str(), QStringLiteral("Devolución Comp.0003-00004201"));
    EXPECT_EQ(Comp(d).Total, 50.0);
    EXPECT_EQ(Comp(d).IdEmpresa, 941);
    // The refund comes off the invoice's balance as it stood after the payment.
    EXPECT_EQ(Comp(kFactura).Saldo, -50.0);
    EXPECT_EQ(Comp(kFactura).Estado, 1);
    EXPECT_EQ(Comp(kFactura).ImporteComisionVendedor, 50.0);
    // The movement is not removed from the table: its row stays with state 22, so the salesman's
    // account no longer counts it but the list still shows it.
    EXPECT_EQ(Movimientos(QStringLiteral("Id_Empresa = 15")),
              QStringList{N(kFactura) + QLatin1Char('|') + N(ComisionDe(15)) + QStringLiteral("|113|15|-50|22")});
    EXPECT_EQ(Movimientos(QStringLiteral("Id_Empresa = 201")),
              QStringList{N(kFactura) + QLatin1Char('|') + N(ComisionDe(201)) + QStringLiteral("|113|201|-50|20")});
    // Both commissions are linked to the operation that paid the invoice.
    EXPECT_EQ(Relaciones(QStringLiteral("TipoSub = 113")),
              (QStringList{N(kFactura) + QLatin1Char('|') + N(ComisionDe(15)) + QLatin1Char('|') + N(kFactura) +
                               QStringLiteral("|50|2"),
                           N(kFactura) + QLatin1Char('|') + N(ComisionDe(201)) + QLatin1Char('|') + N(kFactura) +
                               QStringLiteral("|50|2")}));
    // The refund has a row of its own with no sub-voucher, shown as a dash. That is a real
    // application to the invoice, unlike the links above, which only tie a commission to an
    // operation.
    EXPECT_EQ(Relaciones(QStringLiteral("Id_Comprobante = ") + N(d)),
              QStringList{N(d) + QStringLiteral("|-|") + N(kFactura) + QStringLiteral("|50|") +
                          QString::number(Comp(d).Estado)});
    // The refund's movement stands under its own id, while those of the commissions stand under
    // the operation with the commission as second id.
    EXPECT_EQ(Movimientos(QStringLiteral("Id_Comprobante = ") + N(d)),
              QStringList{N(d) + QStringLiteral("|-|112|941|-50|20")});
}

TEST_F(Comisiones, CollectorFromTheMenuEarnsHisPercentageAndTheEditorNone)
{
    // Turned on first, so that the two calls that pay nothing can only owe that to where the
    // collection came from.
    Sucursal("UsaCobradores", true);
    TConformacionCobrosPagos w;
    w.OrigenImputacion = TOrigenImputacion::TOIFacturador;
    TRComprobante cobro = Comp(kReciboMenu);
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, &w));
    // No conformation at all is treated like one that does not come from the menu: the call
    // succeeds and pays nothing.
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, nullptr));
    EXPECT_TRUE(Comisiones113().isEmpty());

    w.OrigenImputacion = TOrigenImputacion::TOIMenu;
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, &w));
    const qint32 k = UltimaComision();
    // 2 % of the receipt's 2,000.00 is 40.00. Unlike the salesman's voucher, this one has a
    // balance of 0. Its state is read back from the voucher, so the check does not fix a number
    // for it.
    EXPECT_EQ(Comisiones113(), QStringList{QStringLiteral("20|40|0|") + QString::number(Comp(k).Estado) +
                                           QStringLiteral("|* RC 0003-00001502 DISTRIBUIDORA SERRANA S.A.")
                                               .replace(QStringLiteral("RC"), GetNombreAbrevTipoComp(42))});
    // The receipt is both the voucher applying and the one applied to, because the collector earns
    // on the collection itself and not on an invoice.
    EXPECT_EQ(Relaciones(QStringLiteral("Id_SubComprobante = ") + N(k)),
              QStringList{N(kReciboMenu) + QLatin1Char('|') + N(k) + QLatin1Char('|') + N(kReciboMenu) +
                          QStringLiteral("|40|") + QString::number(Comp(k).Estado)});
    // Under the collection, the commission as second id.
    EXPECT_EQ(Movimientos(QStringLiteral("Id_Empresa = 20")),
              QStringList{N(kReciboMenu) + QLatin1Char('|') + N(k) + QStringLiteral("|113|20|-40|20")});
    const TRComprobante c = Comp(kReciboMenu);
    EXPECT_EQ(c.IdVendedor, kCobrador);
    EXPECT_EQ(c.CodigoVendedor.str(), QStringLiteral("910"));
    EXPECT_EQ(c.PorcComisionVendedor, 2.0);
    EXPECT_EQ(c.ImporteComisionVendedor, 40.0);
    // The caller's record is updated along with the stored receipt, so a caller that goes on using
    // it sees the collector's commission.
    EXPECT_EQ(cobro.ImporteComisionVendedor, 40.0);

    // Asked again for the same collection: found, nothing more.
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, &w));
    EXPECT_EQ(Comisiones113().size(), 1);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// Takes away one condition at a time: the branch setting, the collector, the percentage. Each call
// still returns true, and one check covers the three.
TEST_F(Comisiones, CollectorsNotInUseOrNoPercentagePayNothing)
{
    TConformacionCobrosPagos w;
    w.OrigenImputacion = TOrigenImputacion::TOIMenu;
    TRComprobante cobro = Comp(kReciboMenu);
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, &w)); // branch without collectors
    Sucursal("UsaCobradores", true);
    EXPECT_TRUE(PagarComisionCobrador(cobro, 0, &w));
    // Both percentages have to be cleared, the customer's (941) and the collector's (20), because
    // the collector's own is used when the customer has none.
    Conexion().exec(QStringLiteral("UPDATE Empresas SET ComisionCobrador = 0 WHERE Id_Empresa IN (941, 20);"));
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, &w));
    EXPECT_TRUE(Comisiones113().isEmpty());
    // The customer without a percentage: the collector's own.
    Conexion().exec(QStringLiteral("UPDATE Empresas SET ComisionCobrador = 1.5 WHERE Id_Empresa = 20;"));
    EXPECT_TRUE(PagarComisionCobrador(cobro, kCobrador, &w));
    // With the customer at 0, the collector's 1.5 % of 2,000.00 gives 30.00.
    EXPECT_EQ(Movimientos(QStringLiteral("Id_Empresa = 20")),
              QStringList{N(kReciboMenu) + QLatin1Char('|') + N(UltimaComision()) + QStringLiteral("|113|20|-30|20")});
}

// With the switch off, a credit note writes only the salesman's voucher, hence the count of 1 at
// the end, with neither a customer discount nor a commission for company 201.
TEST_F(Comisiones, CreditNoteGivesTheSalesmanCommissionBack)
{
    EXPECT_TRUE(PagarComisionVendedorPorNotaCredito(Comp(kNotaCredito)));
    const qint32 k = UltimaComision();
    ASSERT_NE(k, 0);
    const TRComprobante K = Comp(k);
    EXPECT_EQ(K.IdEmpresa, kVendedor);
    EXPECT_EQ(K.Total, 10.0);
    EXPECT_EQ(K.Saldo, 10.0);
    EXPECT_EQ(K.Concepto.str(), QStringLiteral("* ") + GetNombreAbrevTipoComp(18) +
                                    QStringLiteral(" 0003-00000311 DISTRIBUIDORA SERRANA S.A."));
    // Voucher total and balance are positive, as in a normal commission. The reversal lies in the
    // movement, which is 10 and not -10 and so lowers what the salesman is owed.
    EXPECT_EQ(Movimientos(QStringLiteral("Id_Empresa = 15")),
              QStringList{N(kNotaCredito) + QLatin1Char('|') + N(k) + QStringLiteral("|113|15|10|20")});
    // Not a credit note, or without salesman: nothing.
    EXPECT_TRUE(PagarComisionVendedorPorNotaCredito(Comp(kFactura)));
    EXPECT_TRUE(PagarComisionVendedorPorNotaCredito(TRComprobante{}));
    EXPECT_EQ(Comisiones113().size(), 1);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(Comisiones, AFailingCommissionIsReportedAndTheOthersStillPaid)
{
    // The first voucher's salesman does not exist: that one fails, the
    // second is still paid.
    TAComprobantesImpagos a = Paga(9424, 0, 1);
    a[2] = Paga(kFactura, 0, 1)[1];
    // Only the entry in memory gets the unknown salesman; the stored invoice keeps its own. The
    // failure therefore shows that the payment takes the salesman from the list it is given.
    a[1].C.IdVendedor = 9999;
    // The failing entry comes first on purpose: the error must be raised only after the rest of
    // the list has been handled, or the second commission would not exist.
    EXPECT_EQ(Rechazo([&] { PagarComisionVendedor(Comp(kRecibo), a); }),
              QStringLiteral("Error Pagando Comisiones de vendedor"));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(Comisiones113(), QStringList{QStringLiteral("15|50|50|2|") + kConceptoFactura});
}

TEST_F(Comisiones, AFailureAtEachStepIsReportedAndLeavesNothingTheAnnulmentCannotReach)
{
    // The server refuses one write of the commission: the voucher, its link,
    // its movement. Each case on its own company.
    struct Caso {
        const char* paso;
        const char* tabla;
        // An SQL expression over the new row. It limits the refusal to the commission's write, so
        // that other inserts into the same table still go through.
        const char* condicion;
        // The commission voucher's state afterwards; 0: none was written.
        int estadoComision;
    };
    // The writes go voucher, link, movement. With the voucher refused there is nothing left. With
    // the link refused the voucher is annulled (22), as no collection leads to it. With the
    // movement refused voucher and link stay (2), because the annulment can follow the link.
    const Caso casos[] = {
        {"voucher", "Comprobantes", "NEW.TipoComprobante = 113", 0},
        {"link", "ComprobantesAfectadosSaldos", "NEW.TipoSub = 113", 22},
        {"movement", "CCEmpre", "NEW.TipoComprobante = 113", 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.paso);
        // SetUp has already connected to another company, so that connection is released before
        // the new one is built. Overwriting the fixture's schema makes TearDown check the locks of
        // the last company only.
        LiberarDataModule();
        schema = FreshCompany(QStringLiteral("comisionesfalla"), true,
                              {QStringLiteral("tests/treasury/seeds/comisiones-imputacion.sql")});
        // The trigger is created after the seed has loaded, so seed rows do not meet it. DELIMITER
        // is a command of the MySQL client, not of the server; it lets the trigger's body contain
        // semicolons.
        AdminSql(schema,
                 QStringLiteral("DELIMITER $$\n"
                                "CREATE TRIGGER FallaComision BEFORE INSERT ON %1 FOR EACH ROW\n"
                                "BEGIN\n"
                                "  IF %2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF;\n"
                                "END$$\n"
                                "DELIMITER ;\n")
                     .arg(QLatin1String(k.tabla), QLatin1String(k.condicion)));
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        seam.clear();

        EXPECT_EQ(Rechazo([&] { PagarComisionVendedor(Comp(kRecibo), Paga(kFactura, 0, 1)); }),
                  QStringLiteral("Error Pagando Comisiones de vendedor"));
        EXPECT_TRUE(seam.messages().isEmpty());
        const qint32 comision = UltimaComision();
        if (k.estadoComision == 0) {
            EXPECT_EQ(comision, 0);
        } else {
            ASSERT_NE(comision, 0);
            EXPECT_EQ(Comp(comision).Estado, k.estadoComision);
        }
        // A commission still owed is reachable from the collection.
        if (k.estadoComision == 2) {
            EXPECT_EQ(Relaciones(QStringLiteral("Id_Comprobante = ") + N(kRecibo)).size(), 1);
        }
        // No live movement of the salesman is left without its commission.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Empresa = 15 AND Estado = 20")).toInt(),
                  0);

        // The collector's commission fails alike; the collection keeps its
        // own salesman columns.
        seam.clear();
        Sucursal("UsaCobradores", true);
        TConformacionCobrosPagos w;
        w.OrigenImputacion = TOrigenImputacion::TOIMenu;
        TRComprobante cobro = Comp(kReciboMenu);
        // The triggers look only at type 113, so the same one refuses the collector's commission.
        // This routine returns false where the salesman's raises an error.
        EXPECT_FALSE(PagarComisionCobrador(cobro, kCobrador, &w));
        EXPECT_TRUE(seam.messages().isEmpty()); // it reports only its result
        // The receipt started without a salesman, so 0 shows that the collector is not left on a
        // receipt whose commission failed.
        EXPECT_EQ(Comp(kReciboMenu).IdVendedor, 0);
        // Looked up by company, since the salesman's failed commission may have left a voucher of
        // the same type.
        const qint32 delCobrador = ComisionDe(kCobrador);
        if (k.estadoComision == 0) {
            EXPECT_EQ(delCobrador, 0);
        } else {
            EXPECT_EQ(Comp(delCobrador).Estado, k.estadoComision);
        }
    }
}

namespace {

constexpr qint32 kIngresoCaja = 9440; // a cash income of the customer that settled invoice 9421

// The cash income 9440 of 5 December settles invoice 9421 (2,420.00): the
// voucher, its application and the invoice's new balance. The entry of the
// unpaid list is taken before the balance changes.
TAComprobantesImpagos IngresoQueSaldaLaFactura()
{
    TAComprobantesImpagos a;
    a[1].C = TRComprobante{};
    EXPECT_TRUE(GetRComprobante(kFactura, a[1].C));
    a[1].ImporteAImputar = 2420;
    a[1].SaldoRestante = 0;
    a[1].EstadoPos = 1;
    Conexion().exec(QStringLiteral(
        "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, "
        "NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, SubTotal, Total, Saldo, Divisa, "
        "CotizacionDivisa, Concepto, Id_Usuario, Estado) VALUES (9440, 1, 1, 3, 108, '0003', '00000088', '2026-12-05', "
        "941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 2420, 2420, 0, 'P', 1, 'Cobro en mostrador', 1, 20)"));
    // The real application of the income, written with 0 as sub-voucher. Its 2,420.00 is part of
    // the 2,470.00 that the annulment test expects as the invoice's applied amount.
    EXPECT_TRUE(InsertRegRelacionCompsSaldos(kIngresoCaja, 0, kFactura, 2420, 2420, 0, 1));
    Conexion().exec(QStringLiteral(
        "UPDATE Comprobantes SET Saldo = 0, Estado = 1, FechaPago = '2026-12-05' WHERE Id_Comprobante = 9421"));
    return a;
}

// Balances of the customer, the salesman and company 201, "941|15|201".
QString SaldosCuentas()
{
    // Joined into one text so that a single comparison covers the three accounts. IFNULL gives 0
    // for an account without rows, as SUM over nothing is NULL.
    QStringList l;
    for (int e : {941, 15, 201})
        l << trv::Valor<QString>(
            QStringLiteral("SELECT IFNULL(SUM(Saldo), 0) + 0 FROM CCEmpreInxSaldos WHERE Id_Emp = %1").arg(e));
    return l.join(QLatin1Char('|'));
}

// Rows still in force that the operation 9440 wrote or raised: the vouchers
// linked to it as sub-vouchers, its and their relation rows and movements.
int FilasVivasDelIngreso()
{
    // Links of any state count, so a voucher is still found after its link has been annulled. The
    // NULLs must be left out: NOT IN against a list with a NULL is never true, and the fourth
    // count below would then be 0 whatever was there.
    const QString subs = QStringLiteral("(SELECT Id_SubComprobante FROM ComprobantesAfectadosSaldos "
                                        "WHERE Id_Comprobante = 9440 AND Id_SubComprobante IS NOT NULL)");
    // Annulled rows end in state 3 or 22, and the tests annul with either, so both are left out.
    const QString vivo = QStringLiteral(" AND Estado NOT IN (3, 22)");
    int n = 0;
    // Counts cannot be negative, so a sum of 0 means that each of the four is 0. The last one
    // catches a live refund or commission that was never linked and that the first three would
    // miss.
    for (const QString& sql :
         {QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE (Id_Comprobante = 9440 OR Id_Comprobante IN ") +
              subs + QLatin1Char(')') + vivo,
          QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE (Id_Comprobante = 9440 OR "
                         "Id_Comprobante IN ") +
              subs + QLatin1Char(')') + vivo,
          QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE (Id_Comprobante = 9440 OR Id_Comprobante IN ") + subs +
              QLatin1Char(')') + vivo,
          // Every refund or commission voucher of the customer, the
          // salesman and 201 is one the operation linked.
          QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante IN (111, 112, 113) AND "
                         "Id_Comprobante NOT IN ") +
              subs + vivo})
        n += trv::Valor<int>(sql);
    return n;
}

QString Factura9421()
{
    // The balance, state and payment date as one text, to compare the invoice before and after. An
    // absent date shows as a dash, because CONCAT_WS would otherwise drop the field.
    return trv::Valor<QString>(
        QStringLiteral("SELECT CONCAT_WS('|', Saldo + 0, Estado, IFNULL(FechaPago, '-')) FROM Comprobantes "
                       "WHERE Id_Comprobante = 9421"));
}

} // namespace

TEST_F(Comisiones, OnBehalfRefundIsLinkedToTheOperationAndItsAnnulmentUndoesAllOfIt)
{
    Ini(QStringLiteral("EsCorvaComisionaPorCuentaYOrden"), QStringLiteral("SI"));
    // Both snapshots are taken before the income exists, so the annulment has to bring back the
    // unpaid invoice and not just take away the refund.
    const QString antes = Factura9421();
    const QString cuentas = SaldosCuentas();
    const TAComprobantesImpagos a = IngresoQueSaldaLaFactura();
    ASSERT_TRUE(PagarComisionVendedor(Comp(kIngresoCaja), a));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();

    // The refund hangs from the operation like the two commissions, and its
    // own application took 50.00 off the invoice's balance.
    const qint32 d =
        Valor(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 112")).toInt();
    ASSERT_NE(d, 0);
    const QString estadoD = QString::number(Comp(d).Estado);
    EXPECT_EQ(Relaciones(QStringLiteral("Id_Comprobante = 9440 AND TipoSub = 112")),
              QStringList{QStringLiteral("9440|") + N(d) + QStringLiteral("|9421|50|") + estadoD});
    // The refund's own application starts from the balance the income left: 0 - 50 = -50.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS('|', SaldoAnt + 0, ImporteAplicado + 0, SaldoPos + 0) FROM "
                                   "ComprobantesAfectadosSaldos WHERE Id_Comprobante = ") +
                    N(d))
                  .toString(),
              QStringLiteral("0|50|-50"));
    EXPECT_EQ(Factura9421(), QStringLiteral("-50|1|2026-12-05"));
    // Links move nothing: the invoice's applied amount is the operation's.
    EXPECT_DOUBLE_EQ(GetImporteAplicadoFromComprobanteAfectado(kFactura), 2470.0);

    // The second argument is the state the annulled vouchers end in, as the refund's 3 shows.
    ASSERT_TRUE(AnularEliminarCobroPago(kIngresoCaja, 3));
    EXPECT_EQ(FilasVivasDelIngreso(), 0);
    EXPECT_EQ(Comp(d).Estado, 3);
    EXPECT_EQ(Factura9421(), antes);
    EXPECT_EQ(SaldosCuentas(), cuentas);
    // Run again (a second workstation, a retry): nothing more changes.
    ASSERT_TRUE(AnularEliminarCobroPago(kIngresoCaja, 3));
    EXPECT_EQ(Factura9421(), antes);
    EXPECT_EQ(SaldosCuentas(), cuentas);
}

TEST_F(Comisiones, ARefusedStepOfTheRefundLeavesNothingTheAnnulmentCannotUndo)
{
    // The server refuses one write of the refund: its link to the operation,
    // its application to the invoice, its movement, the invoice's new
    // balance. Each case on its own company.
    struct Caso {
        const char* paso;
        const char* momento;
        const char* tabla;
        const char* condicion;
        // The refund's state right after the failure; 0: any.
        int estadoDevolucion;
        // The invoice right after the failure.
        const char* factura;
    };
    // TipoSub picks the row that links the refund and Tipo the row that applies it, both in one
    // table. The last condition asks for a balance below 0, so it refuses only the refund's -50
    // and lets through both the income's 0 and the restored balance. In each case the invoice is
    // left as the income settled it.
    const Caso casos[] = {
        {"link", "INSERT", "ComprobantesAfectadosSaldos", "NEW.TipoSub = 112", 22, "0|1|2026-12-05"},
        {"application", "INSERT", "ComprobantesAfectadosSaldos", "NEW.Tipo = 112", 0, "0|1|2026-12-05"},
        {"movement", "INSERT", "CCEmpre", "NEW.TipoComprobante = 112", 0, "0|1|2026-12-05"},
        {"invoice balance", "UPDATE", "Comprobantes", "NEW.Id_Comprobante = 9421 AND NEW.Saldo < 0", 0,
         "0|1|2026-12-05"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.paso);
        LiberarDataModule();
        schema = FreshCompany(QStringLiteral("comisionesdevol"), true,
                              {QStringLiteral("tests/treasury/seeds/comisiones-imputacion.sql")});
        AdminSql(schema,
                 QStringLiteral("DELIMITER $$\n"
                                "CREATE TRIGGER FallaDevolucion BEFORE %1 ON %2 FOR EACH ROW\n"
                                "BEGIN\n"
                                "  IF %3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF;\n"
                                "END$$\n"
                                "DELIMITER ;\n")
                     .arg(QLatin1String(k.momento), QLatin1String(k.tabla), QLatin1String(k.condicion)));
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        seam.clear();
        Ini(QStringLiteral("EsCorvaComisionaPorCuentaYOrden"), QStringLiteral("SI"));
        const QString antes = Factura9421();
        const QString cuentas = SaldosCuentas();
        const TAComprobantesImpagos a = IngresoQueSaldaLaFactura();

        // (A refused movement's own reason is logged by the account routine.)
        EXPECT_EQ(Rechazo([&] { PagarComisionVendedor(Comp(kIngresoCaja), a); }),
                  QStringLiteral("Error Pagando Comisiones de vendedor"));
        EXPECT_TRUE(seam.messages().isEmpty());
        const qint32 d =
            Valor(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 112")).toInt();
        // The refund voucher is written before any of the refused steps, so it must exist in each
        // case.
        ASSERT_NE(d, 0);
        if (k.estadoDevolucion != 0) {
            EXPECT_EQ(Comp(d).Estado, k.estadoDevolucion);
        }
        EXPECT_EQ(Factura9421(), QLatin1String(k.factura));

        // The trigger is still active during the annulment, which therefore has to succeed under
        // the same refusal. This time the state is 22 and not 3.
        EXPECT_TRUE(AnularEliminarCobroPago(kIngresoCaja, 22));
        EXPECT_EQ(FilasVivasDelIngreso(), 0);
        EXPECT_EQ(Factura9421(), antes);
        EXPECT_EQ(SaldosCuentas(), cuentas);
    }
}

TEST_F(Comisiones, TheCreditNotesDiscountIsLinkedToTheNoteAndMarkedWithItsRows)
{
    Ini(QStringLiteral("EsCorvaComisionaPorCuentaYOrden"), QStringLiteral("SI"));
    const QString cuentas = SaldosCuentas();
    ASSERT_TRUE(PagarComisionVendedorPorNotaCredito(Comp(kNotaCredito)));
    const qint32 d =
        Valor(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 111")).toInt();
    ASSERT_NE(d, 0);
    // The note is both the voucher applying and the one applied to, with the discount as
    // sub-voucher. That link is how the annulment below gets from the note to the discount.
    EXPECT_EQ(Relaciones(QStringLiteral("TipoSub = 111")),
              QStringList{N(kNotaCredito) + QLatin1Char('|') + N(d) + QLatin1Char('|') + N(kNotaCredito) +
                          QStringLiteral("|10|") + QString::number(Comp(d).Estado)});
    // An id of 0 names no note: the call returns false.
    EXPECT_FALSE(AnularDevolucionesComisiones(0, 3));
    ASSERT_TRUE(AnularDevolucionesComisiones(kNotaCredito, 3));
    EXPECT_EQ(Comp(d).Estado, 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1 AND "
                                   "Estado NOT IN (3, 22)")
                        .arg(d))
                  .toInt(),
              0);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado NOT IN (3, 22)").arg(d))
            .toInt(),
        0);
    // The discount moved no balance of the note, and gives none back.
    EXPECT_EQ(Comp(kNotaCredito).Saldo, -484.0);
    // Only the first field, the customer's balance, is compared, because the commissions of the
    // salesman and of 201 are still in force here.
    EXPECT_EQ(SaldosCuentas().section(QLatin1Char('|'), 0, 0), cuentas.section(QLatin1Char('|'), 0, 0));
}

TEST_F(Comisiones, AnnullingTheCreditNoteAnnulsItsCommissionsDiscountAndTheirEntries)
{
    Ini(QStringLiteral("EsCorvaComisionaPorCuentaYOrden"), QStringLiteral("SI"));
    const QString cuentas = SaldosCuentas();
    ASSERT_TRUE(PagarComisionVendedorPorNotaCredito(Comp(kNotaCredito)));
    const qint32 d =
        Valor(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 111")).toInt();
    const qint32 k = ComisionDe(kVendedor);
    const qint32 k201 = ComisionDe(201);
    ASSERT_NE(d, 0);
    ASSERT_NE(k, 0);
    ASSERT_NE(k201, 0);
    // Makes sure the note did move the accounts; otherwise the equality at the end would hold
    // without proving anything.
    ASSERT_NE(SaldosCuentas(), cuentas);

    // The note's own discount applies to it: only a superuser annuls it.
    InstalarAnulacionCuentasCaja();
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    const TResultadoAnulacion anulada = AnularEliminarComprobante(kNotaCredito, nullptr, false, 3);
    // Cleared before the ASSERT below, because a failed ASSERT leaves the test at once and the
    // variable would stay set for the tests that follow in the same process.
    qunsetenv("TRV_SUPERUSUARIOS");
    ASSERT_TRUE(anulada.Hecho) << anulada.TextosMensajes().join(QLatin1Char('\n')).toStdString();

    const QString ids = QStringList{N(kNotaCredito), N(d), N(k), N(k201)}.join(QLatin1Char(','));
    // One state per voucher, in id order. Four values also prove that the four vouchers still
    // exist, since a deleted row would shorten the list.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Id_Comprobante) FROM Comprobantes "
                                   "WHERE Id_Comprobante IN (%1)")
                        .arg(ids))
                  .toString(),
              QStringLiteral("3,3,3,3"));
    // Both id columns are searched because a commission's movement stands under the note and
    // carries the commission only as second id. The single argument fills both places marked %1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE (Id_Comprobante IN (%1) OR Id_SubComprobante IN "
                                   "(%1)) AND Estado NOT IN (3, 22)")
                        .arg(ids))
                  .toInt(),
              0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE (Id_Comprobante IN (%1) OR "
                                   "Id_ComprobanteAfectado IN (%1)) AND Estado NOT IN (3, 22)")
                        .arg(ids))
                  .toInt(),
              0);
    // The customer, the salesman and company 201 stand where they stood.
    EXPECT_EQ(SaldosCuentas(), cuentas);
}
