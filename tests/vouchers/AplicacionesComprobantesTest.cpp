// Applications between vouchers: recording one, undoing a receipt that paid
// two invoices and an invoice made from a quote (with a failure forced), the
// questions about applications, the id lists with and without parentheses
// and the balance of a voucher at a payment date.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Checks how applications between vouchers are recorded, queried and undone, against a database
// schema that already holds vouchers with fixed ids such as 7, 12, 21 and 61. A test usually
// creates its own voucher with Nuevo, links it to an existing one through
// InsertRegRelacionCompsSaldos, and puts headers or lines into the needed state with direct SQL.
// It then calls the function under test and compares stored rows, read back by separate queries,
// with exact text. The expected amounts come from those existing vouchers, so a change in that
// data changes the results here.
class AplicacionesComprobantes : public PruebaComprobantes {
protected:
    AplicacionesComprobantes() : PruebaComprobantes(QStringLiteral("aplcomp")) {}
    // Valor and Exec each build a temporary OtraSesion on the schema, so no session object is kept
    // from one call to the next.
    QVariant Valor(const QString& sql) { return OtraSesion(schema).Valor(sql); }
    void Exec(const QString& sql) { OtraSesion(schema).Exec(sql); }
    // Balance and state come back joined, as in "771825|2", so one comparison covers both. CONCAT
    // yields NULL if either is NULL, which shows up here as an empty string.
    QString SaldoYEstado(qint32 id)
    {
        return Valor(QStringLiteral("SELECT CONCAT(Saldo, '|', Estado) FROM Comprobantes WHERE Id_Comprobante = %1")
                         .arg(id))
            .toString();
    }
    // A voucher of METALURGICA BONAERENSE S.A. (company 10) of 1 December.
    qint32 Nuevo(quint8 tipo, double total, quint8 estado)
    {
        // Saldo and FechaPago are not set here; tests that depend on them write them with SQL
        // afterwards. The number is the same for every voucher, so a test that creates several of
        // one type relies on the insert accepting repeats.
        TRComprobante c;
        c.IdEntidad = 1;
        c.IdSucursal = 1;
        c.IdPtoVta = 2;
        c.TipoComprobante = tipo;
        c.NroPtoVta = "0002";
        c.NroComprobante = "00000500";
        c.Fecha = EncodeDate(2026, 12, 1);
        c.IdEmpresa = 10;
        c.CodigoEmpresa = "10";
        c.NombreEmpresa = "METALURGICA BONAERENSE S.A.";
        c.SubTotal = total;
        c.Total = total;
        c.TotalVto = total;
        c.Divisa = 'P';
        c.CotizacionDivisa = 1;
        c.Estado = estado;
        // A failed insert is reported with EXPECT because the ASSERT macros can only be used in
        // functions returning void. The test therefore goes on with whatever id the record holds.
        EXPECT_TRUE(InsertRegComprobante(c));
        // The insert writes the new id into the record, and the tests use it as the key for their
        // applications.
        return c.IdComprobante;
    }
};

} // namespace

TEST_F(AplicacionesComprobantes, AnApplicationStoresDateTypesAndNullsForNoSubVoucher)
{
    const qint32 recibo = Nuevo(4, 100000, 1);
    // The first argument is the voucher that applies, the second an optional sub-voucher and the
    // third the affected voucher. Zero is refused for the first and the third, as these two calls
    // show, while a zero sub-voucher is accepted below.
    EXPECT_FALSE(InsertRegRelacionCompsSaldos(0, 0, 7, 1, 1, 0, 2));
    EXPECT_FALSE(InsertRegRelacionCompsSaldos(recibo, 0, 0, 1, 1, 0, 2));
    // The last three arguments are the balance before, the amount and the balance after, then the
    // state. 771825 - 100000.123456789 = 671824.876543211, and all nine decimals must survive
    // storage.
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, 7, 771825, 100000.123456789, 671824.876543211, 2));
    // The date and both types are not passed in the call: the row must show the receipt's date and
    // type 4, and type 12 for invoice 7. The zero sub-voucher must be stored as NULL, not as 0;
    // IFNULL makes that visible, since CONCAT_WS would silently skip a NULL.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT CONCAT_WS('|', Fecha, Tipo, IFNULL(TipoSub, 'NULL'), TipoAfectado, "
                             "IFNULL(Id_SubComprobante, 'NULL'), Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, "
                             "SaldoPos, Estado) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1")
                  .arg(recibo))
            .toString(),
        QStringLiteral("2026-12-01|4|NULL|12|NULL|7|771825|100000.123456789|671824.876543211|2"));
}

TEST_F(AplicacionesComprobantes, UndoingAReceiptThatPaidTwoInvoicesRestoresBothExactly)
{
    // The receipt paid invoice 7 in full and invoice 12 in two parts; a
    // commission row and an annulled row of it must not be given back.
    const qint32 recibo = Nuevo(4, 792305, 1);
    const qint32 comision = Nuevo(113, 500, 20);
    // The receipt's total is exactly its three valid rows: 771825 + 15000 + 5480 = 792305. The 500
    // of the commission and the 777 of the annulled row fall outside it.
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, 7, 771825, 771825, 0, 1));
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, 12, 120480, 15000, 105480, 2));
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, 12, 105480, 5480, 100000, 2));
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, comision, 12, 100000, 500, 99500, 2));
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, 12, 100000, 777, 99223, 3));
    Exec(QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = 3 WHERE ImporteAplicado = 777"));
    // The headers are set by hand to what the valid rows leave: invoice 7 settled at 0, and
    // invoice 12 at 120480 - 15000 - 5480 = 100000, still owing. Undoing starts from these stored
    // balances.
    Exec(QStringLiteral("UPDATE Comprobantes SET Saldo = 0, Estado = 1 WHERE Id_Comprobante = 7"));
    Exec(QStringLiteral("UPDATE Comprobantes SET Saldo = 100000, Estado = 2 WHERE Id_Comprobante = 12"));

    QString ids;
    ASSERT_TRUE(GetWhereInIdsComprobantesAfectantosFromCompAfectantes(recibo, {}, ids));
    // The list has one entry per application row, not per invoice, so 12 repeats. Of the five rows
    // recorded, four appear.
    EXPECT_EQ(ids, QStringLiteral("(7,12,12,12)"));
    // This counts application rows whose affected voucher has type 12, hence 4 rather than the 2
    // distinct invoices.
    EXPECT_EQ(GetCantidadComprobantesAfectadosFromCompAfectante(recibo, 12), 4); // both invoices are A
    // 792305 less the three valid rows is 0. Counting the commission or the annulled row as well
    // would take the result below zero.
    EXPECT_DOUBLE_EQ(GetImporteSinAplicarFromComprobanteCobroPago(recibo), 0);

    // Each valid amount is added back to the current balance: 0 + 771825 for invoice 7 and 100000
    // + 15000 + 5480 = 120480 for invoice 12. Including the commission would give 120980. Invoice
    // 7 must also go from state 1 back to 2, since it owes again.
    ASSERT_TRUE(ReestablecerSaldosComprobantesAfectado(recibo));
    EXPECT_EQ(SaldoYEstado(7), QStringLiteral("771825|2"));
    EXPECT_EQ(SaldoYEstado(12), QStringLiteral("120480|2"));

    // The credit note 6 had taken 53130 of invoice 1, which the collection 51
    // then settled: giving it back leaves 53130 owed.
    ASSERT_TRUE(ReestablecerSaldosComprobantesAfectado(6));
    EXPECT_EQ(SaldoYEstado(1), QStringLiteral("53130|2"));
    // An application of nothing to a settled voucher leaves it settled.
    const qint32 nota = Nuevo(18, 0, 1);
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(nota, 0, 64, 0, 0, 0, 1));
    ASSERT_TRUE(ReestablecerSaldosComprobantesAfectado(nota));
    EXPECT_EQ(SaldoYEstado(64), QStringLiteral("0|1"));

    // Delivery notes move no balances.
    EXPECT_FALSE(ReestablecerSaldosComprobantesAfectado(19));
    // Id 0 is refused with false, not taken as a voucher with nothing to undo.
    EXPECT_FALSE(ReestablecerSaldosComprobantesAfectado(0));
}

TEST_F(AplicacionesComprobantes, AVoucherOwingAgainTakesBackTheDateItWasWrittenWith)
{
    // Each voucher of 1 December settled by a receipt of 10 December, with
    // no earlier application: a credit note (sales or purchase) was written
    // with its own date as payment date and gets it back; an invoice had
    // none.
    struct Caso {
        quint8 tipo;
        double total;
        const char* fechaPago; // as written
        const char* esperado;  // after the receipt is given back
    };
    // The credit notes carry negative totals, so giving back means 0 + (-48400) = -48400, and a
    // negative balance must still count as owing (state 2). The "-" for the invoice stands for a
    // NULL FechaPago.
    const Caso casos[] = {
        {18, -48400, "2026-12-01", "-48400|2|2026-12-01"},
        {35, -36300, "2026-12-01", "-36300|2|2026-12-01"},
        {12, 60500, nullptr, "60500|2|-"},
    };
    for (const Caso& k : casos) {
        // The cast matters because a quint8 would be printed as a character, not as a number.
        SCOPED_TRACE(int(k.tipo));
        const qint32 v = Nuevo(k.tipo, k.total, 2);
        if (k.fechaPago)
            Exec(QStringLiteral("UPDATE Comprobantes SET FechaPago = '%1' WHERE Id_Comprobante = %2")
                     .arg(QLatin1String(k.fechaPago))
                     .arg(v));
        const qint32 recibo = Nuevo(4, k.total, 1);
        // Nuevo dates everything 1 December. Moving the receipt to the 10th, before the
        // application is recorded, keeps the two dates apart; otherwise the check could not tell
        // the voucher's own date from the receipt's.
        Exec(QStringLiteral("UPDATE Comprobantes SET Fecha = '2026-12-10' WHERE Id_Comprobante = %1").arg(recibo));
        ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, v, k.total, k.total, 0, 1));
        Exec(QStringLiteral("UPDATE Comprobantes SET Saldo = 0, Estado = 1, FechaPago = '2026-12-10' "
                            "WHERE Id_Comprobante = %1")
                 .arg(v));
        ASSERT_TRUE(ReestablecerSaldosComprobantesAfectado(recibo));
        EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS('|', Saldo, Estado, IFNULL(FechaPago, '-')) FROM Comprobantes "
                                       "WHERE Id_Comprobante = %1")
                            .arg(v))
                      .toString(),
                  QLatin1String(k.esperado));
    }
}

TEST_F(AplicacionesComprobantes, UndoingAnInvoiceMadeFromAQuoteGivesItsQuantitiesBack)
{
    // Invoice made from quote 21: both grinders (line 101) and 3 of the 4
    // drills (line 102); the discs are untouched.
    const qint32 factura = Nuevo(12, 150000, 2);
    Exec(QStringLiteral(
        "UPDATE CompDetallesCalc SET Pendiente = 0, Entregado = 2, Estado = 7 WHERE Id_CompDetalleCalc = 101"));
    Exec(QStringLiteral("UPDATE CompDetallesCalc SET Pendiente = 1, Entregado = 3 WHERE Id_CompDetalleCalc = 102"));
    Exec(QStringLiteral("UPDATE ComprobantesDetalles SET Estado = 7 WHERE Id_Venta = 101"));
    Exec(QStringLiteral("INSERT INTO CompDetallesCalc (Id_Comp, Id_CompDetalleCalcOri, Id_CompDetalleOri, NroRenglon, "
                        "Id_Articulo, Cantidad, Pendiente, Entregado, Estado) VALUES "
                        "(%1, 101, 101, 1, 2, 2, 0, 2, 20), (%1, 102, 102, 2, 1, 3, 0, 3, 20)")
             .arg(factura));
    // The application carries no money; its zero amounts and state 8 only link the invoice to the
    // quote.
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(factura, 0, 21, 0, 0, 0, 8));
    EXPECT_TRUE(ExisteRealacionEntreTipoCompAfectanteYCompAfectado(12, 21));

    // The affected voucher comes first here and the one being undone second, the reverse of the
    // order used when recording an application.
    ASSERT_TRUE(ReestablecerRealacionComprobanteAfectado(21, factura));
    // Pending goes 0 + 2 = 2 and 1 + 3 = 4 while delivered falls to 0, and the third line keeps
    // its 18. The ORDER BY inside GROUP_CONCAT fixes the order of the lines, which the text
    // comparison needs.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Pendiente, '/', Entregado, '/', Estado) ORDER BY "
                                   "Id_CompDetalleCalc) FROM CompDetallesCalc WHERE Id_Comp = 21"))
                  .toString(),
              QStringLiteral("2/0/8,4/0/8,18/0/8"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Id_Venta) FROM ComprobantesDetalles "
                                   "WHERE Id_Comprobante = 21"))
                  .toString(),
              QStringLiteral("8,8,8"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 21")).toInt(), 8);
    // The invoice's own calculated lines are left as they were.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM CompDetallesCalc WHERE Id_Comp = %1").arg(factura))
                  .toString(),
              QStringLiteral("20,20"));
}

TEST_F(AplicacionesComprobantes, AQuoteWithNothingPendingIsCompletedAndAFailureChangesNothing)
{
    // Everything of the quote was delivered by another invoice; undoing an
    // invoice that took nothing from it leaves it completed (7).
    Exec(QStringLiteral("UPDATE CompDetallesCalc SET Entregado = Cantidad, Pendiente = 0 WHERE Id_Comp = 21"));
    const qint32 factura = Nuevo(12, 1000, 2);
    // The NULL origin means this line came from no line of the quote, so undoing the invoice has
    // no quantity to give back.
    Exec(QStringLiteral(
             "INSERT INTO CompDetallesCalc (Id_Comp, Id_CompDetalleCalcOri, NroRenglon, Id_Articulo, Cantidad, "
             "Pendiente, Entregado, Estado) VALUES (%1, NULL, 1, 7, 1, 0, 1, 20)")
             .arg(factura));
    const QString estado21 = QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 21");

    // The quote's header refuses the change: none of the quantities move.
    AdminSql(schema, QStringLiteral("CREATE TRIGGER falla_forzada BEFORE UPDATE ON Comprobantes FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada';"));
    EXPECT_FALSE(ReestablecerRealacionComprobanteAfectado(21, factura));
    // A successful run takes these lines to 7, as the second attempt shows, so finding them at 8
    // proves that the line changes did not outlive the header's failure.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM CompDetallesCalc WHERE Id_Comp = 21")).toString(),
              QStringLiteral("8,8,8"));
    EXPECT_EQ(Valor(estado21).toInt(), 8);
    // The trigger has to go before the retry, which updates the same table. The checks above are
    // EXPECTs, so a failure in them does not skip this drop.
    AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada;"));

    ASSERT_TRUE(ReestablecerRealacionComprobanteAfectado(21, factura));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM CompDetallesCalc WHERE Id_Comp = 21")).toString(),
              QStringLiteral("7,7,7"));
    EXPECT_EQ(Valor(estado21).toInt(), 7);

    // Pairs the rules leave alone, and missing ids.
    EXPECT_TRUE(ReestablecerRealacionComprobanteAfectado(1, 51));
    // A missing id on either side returns false, unlike the pair just above, where having nothing
    // to do counts as success.
    EXPECT_FALSE(ReestablecerRealacionComprobanteAfectado(0, 51));
    EXPECT_FALSE(ReestablecerRealacionComprobanteAfectado(21, 0));
}

TEST_F(AplicacionesComprobantes, QuestionsAboutApplications)
{
    // The first argument is a voucher type and the second a voucher id: some voucher of type 4
    // acts on invoice 1, but none of type 5 does.
    EXPECT_TRUE(ExisteRealacionEntreTipoCompAfectanteYCompAfectado(4, 1));
    EXPECT_FALSE(ExisteRealacionEntreTipoCompAfectanteYCompAfectado(5, 1));
    EXPECT_FALSE(ExisteRealacionEntreTipoCompAfectanteYCompAfectado(0, 1));
    // The sum covers both applications to invoice 1: 1022120 from collection 51 and 53130 from
    // credit note 6 make 1075250.
    EXPECT_DOUBLE_EQ(GetImporteAplicadoFromComprobanteAfectado(1), 1075250);
    EXPECT_EQ(GetImporteAplicadoFromComprobanteAfectado(0), 0);
    EXPECT_DOUBLE_EQ(GetImporteSinAplicarFromComprobanteCobroPago(55), 0);
    EXPECT_EQ(GetCantidadComprobantesAfectadosFromCompAfectante(61, 26), 1);
    EXPECT_EQ(GetCantidadComprobantesAfectadosFromCompAfectante(61, 12), 0);

    // The interest voucher raised on invoice 2.
    EXPECT_EQ(GetIdCompInteresesDelCompAfectado(2), 0);
    const qint32 interes = Nuevo(57, 18500, 2);
    // The interest voucher takes nothing off the invoice, so the balance is 970300 before and
    // after; the row exists only to link the two. Until it is recorded the lookup answers 0.
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(interes, 0, 2, 970300, 0, 970300, 2));
    EXPECT_EQ(GetIdCompInteresesDelCompAfectado(2), interes);

    TAComprobantes lista;
    // A leftover id is planted in slot 5 to prove that the call clears old entries, not just the
    // slots it fills. Results start at index 1.
    lista[5].Comprobante.IdComprobante = 99;
    ASSERT_TRUE(GetAComprobantesAfectadosFromCompAfectante(61, lista));
    EXPECT_EQ(lista[1].Comprobante.IdComprobante, 31);
    EXPECT_EQ(lista[1].Comprobante.NroComprobante.str(), QStringLiteral("00012345"));
    EXPECT_EQ(lista[2].Comprobante.IdComprobante, 0);
    EXPECT_EQ(lista[5].Comprobante.IdComprobante, 0);
    // Invoice 2 acts on no other voucher, so there is nothing to list and the call returns false.
    EXPECT_FALSE(GetAComprobantesAfectadosFromCompAfectante(2, lista));

    // The call fills a query held by the shared data module, so it must come before the reads
    // below, which take the row the cursor stands on without moving it.
    ArmaQCompAfectados(51);
    const DataCursor& q = DtModComprobantes->MyQComprobantesAfectados;
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("TipoNroLegal")).toString(), QStringLiteral("FA 0003-00001531"));
    EXPECT_EQ(q.value(QStringLiteral("ImporteAplicado")).toDouble(), 1022120);
    EXPECT_EQ(q.value(QStringLiteral("EstadoPosSTR")).toString(), GetNombreEstado(1));

    // Payment orders of HERRAMIENTAS ARGENTINAS not wholly applied: the one of
    // 25 Nov was, October's was not; a new one applied in part is listed, one
    // of total 0 never.
    EXPECT_EQ(GetIdsOpRcSinAplicarFROMEmpresa(12, 5), QStringLiteral("1061"));
    TRComprobante op;
    // Payment order 61 serves as a template: the copy keeps its company and type, and the insert
    // gives it an id of its own, which the following calls use.
    ASSERT_TRUE(GetRComprobante(61, op));
    op.Total = 1000;
    op.Fecha = EncodeDate(2026, 12, 2);
    ASSERT_TRUE(InsertRegComprobante(op));
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(op.IdComprobante, 0, 32, 532980, 400, 532580, 2));
    // Copied from the order just inserted and given no application, so its total of 0 is what must
    // keep it out of the list.
    TRComprobante cero = op;
    cero.Total = 0;
    ASSERT_TRUE(InsertRegComprobante(cero));
    const QString sinAplicar = QStringLiteral("1061,") + QString::number(op.IdComprobante);
    EXPECT_EQ(GetIdsOpRcSinAplicarFROMEmpresa(12, 5), sinAplicar);
    // Types 5 and 24 give the same list, while type 12 and company 0 give an empty one.
    EXPECT_EQ(GetIdsOpRcSinAplicarFROMEmpresa(12, 24), sinAplicar);
    EXPECT_EQ(GetIdsOpRcSinAplicarFROMEmpresa(12, 12), QString());
    EXPECT_EQ(GetIdsOpRcSinAplicarFROMEmpresa(0, 5), QString());
    // 1000 of total less the 400 applied leaves 600.
    EXPECT_DOUBLE_EQ(GetImporteSinAplicarFromComprobanteCobroPago(op.IdComprobante), 600);
}

TEST_F(AplicacionesComprobantes, IdListsWithAndWithoutParentheses)
{
    const TDateTime desde = EncodeDate(2026, 11, 1);
    const TDateTime hasta = EncodeDate(2026, 11, 30);
    // The starting text shows that the call replaces the list and does not append to it.
    QString ids = QStringLiteral("x");
    ASSERT_TRUE(GetWhereInIdsComprobantes(desde, hasta, 10, 0, {12}, {}, ids));
    EXPECT_EQ(ids, QStringLiteral("7,12"));
    // Company 0 means any company here, just as 0 for the currency and {} for the states left
    // those filters out in the call above.
    ASSERT_TRUE(GetWhereInIdsComprobantes(desde, hasta, 0, 'D', {12, 26}, {2}, ids));
    QStringList enDolares = ids.split(QLatin1Char(','));
    // The ids are sorted so the check does not depend on their order. The sort compares text,
    // which puts "33" before "5".
    enDolares.sort();
    EXPECT_EQ(enDolares, QStringList({QStringLiteral("33"), QStringLiteral("5")}));
    // With no match the call returns false and also empties the list, so ids from the previous
    // call cannot linger.
    EXPECT_FALSE(GetWhereInIdsComprobantes(desde, hasta, 10, 0, {26}, {}, ids));
    EXPECT_EQ(ids, QString());
    ASSERT_TRUE(GetWhereInIdsComprobantesFromEmpresa(10, desde, hasta, {12}, {}, ids));
    EXPECT_EQ(ids, QStringLiteral("(7,12)"));
    // This variant takes the company first, wraps its list in parentheses and refuses company 0,
    // where GetWhereInIdsComprobantes reads 0 as no filter.
    EXPECT_FALSE(GetWhereInIdsComprobantesFromEmpresa(0, desde, hasta, {12}, {}, ids));

    // The November invoices A that act on no other voucher (invoice 1 acts
    // on its delivery note; the deleted invoice 18 is left out).
    ASSERT_TRUE(GetWhereInIdsComprobantesAfectantesSinRelacion(desde, hasta, 0, {12}, {}, ids));
    EXPECT_EQ(ids, QStringLiteral("2,5,7,10,12,14"));
    // An empty type list is refused here, although the other list functions accept it as no filter
    // on type.
    EXPECT_FALSE(GetWhereInIdsComprobantesAfectantesSinRelacion(desde, hasta, 0, {}, {}, ids));
    ASSERT_TRUE(GetWhereInIdsComprobantesAfectantosFromCompAfectantes(61, {26}, ids));
    EXPECT_EQ(ids, QStringLiteral("(31)"));
    EXPECT_FALSE(GetWhereInIdsComprobantesAfectantosFromCompAfectantes(61, {12}, ids));

    // 771825 for invoice 7 plus 120480 for invoice 12.
    EXPECT_DOUBLE_EQ(GetTotalSaldoWhereInIdsComprobantes(QStringLiteral("7,12")), 892305);
    EXPECT_EQ(GetTotalSaldoWhereInIdsComprobantes(QString()), 0);
    // Only ids that exist are counted, so 999 adds nothing.
    EXPECT_EQ(GetCantidadComprobantesWIdsIN(QStringLiteral("7,12,999")), 2);
    EXPECT_EQ(GetCantidadComprobantesWIdsIN(QString()), 0);
    // A list that is not a list of ids never reaches the server.
    EXPECT_THROW(GetTotalSaldoWhereInIdsComprobantes(QStringLiteral("7) OR (1=1")), SqlTextoRechazado);
    EXPECT_THROW(GetCantidadComprobantesWIdsIN(QStringLiteral("7,12);DELETE FROM Comprobantes;(")), SqlTextoRechazado);
}

TEST_F(AplicacionesComprobantes, BalanceDifferenceIsCutToTwoDecimals)
{
    // The voucher has to start balanced, so that the whole difference measured below comes from
    // the change to Total.
    EXPECT_EQ(GetDifDeBalanceoComprobante(2), 0);
    Exec(QStringLiteral("UPDATE Comprobantes SET Total = Total + 0.129 WHERE Id_Comprobante = 2"));
    // 0.129 is cut to 0.12; rounding would give 0.13.
    EXPECT_DOUBLE_EQ(GetDifDeBalanceoComprobante(2), 0.12);
    EXPECT_EQ(GetDifDeBalanceoComprobante(0), 0);
}

TEST_F(AplicacionesComprobantes, TotalAndBalanceAtAPaymentDate)
{
    // Due 10, 20 and 31 December with a surcharge at each; 250 already paid.
    TRComprobante c;
    ASSERT_TRUE(GetRComprobante(12, c));
    c.Fecha = EncodeDate(2026, 12, 1);
    c.Vence = EncodeDate(2026, 12, 10);
    c.Vence2 = EncodeDate(2026, 12, 20);
    c.Total = 1000;
    c.TotalVto = 1100;
    c.Total2Vto = 1200;
    c.Saldo = 750;
    ASSERT_TRUE(InsertRegComprobante(c));
    // The third due date is stored by an update, which works on the id that the insert left in the
    // record.
    c.Vence3 = EncodeDate(2026, 12, 31);
    ASSERT_TRUE(UpdateRegComprobante(c));
    const qint32 recibo = Nuevo(4, 250, 1);
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(recibo, 0, c.IdComprobante, 1000, 250, 750, 2));

    struct Caso {
        int mes, dia;
        double total, saldo;
    };
    // Due dates are inclusive: the 10th still costs 1000 and the 11th costs 1100. The balance is
    // the total of the range less the 250 paid, so 1100 gives 850 and 1200 gives 950. Outside the
    // ranges the plain 1000 and 750 apply.
    const Caso casos[] = {
        {11, 30, 1000, 750}, // before its date: no range
        {12, 1, 1000, 750},  {12, 10, 1000, 750}, {12, 11, 1100, 850}, {12, 20, 1100, 850},
        {12, 21, 1200, 950}, {12, 31, 1200, 950}, {1, 1, 1000, 750}, // after the last due date: no range
    };
    for (const Caso& k : casos) {
        // Month 1 stands for January 2027, the one case past the last due date; the other months
        // belong to 2026.
        const TDateTime f = EncodeDate(k.mes == 1 ? 2027 : 2026, k.mes, k.dia);
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(k.dia).arg(k.mes).toStdString());
        EXPECT_DOUBLE_EQ(GetTotalComprobanteSegunRangoVto(f, c.IdComprobante), k.total);
        EXPECT_DOUBLE_EQ(GetSaldoComprobanteSegunRangoVto(f, c.IdComprobante), k.saldo);
    }
    // A zero date or an unknown voucher gives 0, unlike a real date outside the ranges, which
    // falls back to the plain total and balance.
    EXPECT_EQ(GetTotalComprobanteSegunRangoVto(0, c.IdComprobante), 0);
    EXPECT_EQ(GetSaldoComprobanteSegunRangoVto(0, c.IdComprobante), 0);
    EXPECT_EQ(GetTotalComprobanteSegunRangoVto(EncodeDate(2026, 12, 5), 99999), 0);
    EXPECT_EQ(GetSaldoComprobanteSegunRangoVto(EncodeDate(2026, 12, 5), 99999), 0);
}
