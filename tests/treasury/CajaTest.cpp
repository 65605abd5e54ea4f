// The cash book on the real server: the ready-made movements of a
// collection's or payment's means, the writing of a prepared record, and the
// removal of a voucher's rows together.
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/Caja.h"
#include "treasury/CajaColumnas.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// Writes cash rows for vouchers and reads the tables back to compare them. The movement tests save
// a voucher with ComprobanteGuardado first, because a movement takes its id, date, detail and
// counterpart from that record, and the rows are found again by Id_Comprobante. Filas turns the
// rows of one voucher into lines, so that a single comparison covers every listed column. Further
// tests follow a record prepared by hand, marking as against deleting, and an annulment that
// reaches the cash and current account rows through installed handlers, which are shared state and
// are put back afterwards.
class Caja : public PruebaCuentasCaja {
protected:
    Caja() : PruebaCuentasCaja(QStringLiteral("caja")) {}

    // The cash rows of a voucher, one line each, in the order written.
    static QStringList Filas(qint32 idComp)
    {
        QStringList l;
        // CONCAT_WS skips NULL arguments, so each nullable column goes through IFNULL and shows as
        // '-'. Without that a NULL would shift the later fields one place to the left. There is no
        // filter on Estado, so marked rows would be listed too.
        QSqlQuery q = Conexion().query(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, Id_PtoVta, IFNULL(Id_PtoVtaCaja,'-'), Fecha, "
                "IFNULL(Hora,'-'), TipoRubroCaja, Detalle, Importe, Divisa, Cotizacion, TipoMovCaja, TipoCompOri, "
                "IFNULL(Id_EmpreOri,'-'), IFNULL(Id_Banco,'-'), IFNULL(Id_Cheque,'-'), IFNULL(Id_UsuarioAlta,'-'), Id_Usuario, "
                "Estado) FROM Caja WHERE Id_Comprobante = %1 ORDER BY Id_Caja")
                .arg(idComp));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
};

TEST_F(Caja, CashPaymentWritesOneNegativeRow)
{
    const TRComprobante op =
        ComprobanteGuardado(5, 1500, 12, 'P', 1, QStringLiteral("Pago Fc A 0004-00012345"), EncodeDate(2026, 11, 25));
    // The amount goes in as positive 1500 and the movement gives it its sign: voucher type 5
    // stores -1500 under rubric E. Bank and cheque stay NULL for cash, which the line shows as
    // '-'.
    CajaPagoContado(op, 1500.00, 'P', 1);
    EXPECT_EQ(Filas(op.IdComprobante),
              QStringList{
                  QStringLiteral("1|1|3|-|2026-11-25|10:15:00|E|Pago Fc A 0004-00012345|-1500|P|1|3|5|12|-|-|1|1|20")});
}

TEST_F(Caja, MovementsSignAndRubricByVoucherType)
{
    struct Caso {
        quint8 tipo;
        const char* rubro;
        double contado, cheque, transferencia;
    };
    // The sign depends on the voucher type and on the means together, not on the type alone. For
    // type 106, 100 in cash or by cheque is stored as -100, while 100 by transfer stays 100. The
    // rubric is the same for the three means of a type.
    const Caso casos[] = {
        {4, "J", 100, 100, 100},                                 // collection
        {42, "J", 100, 100, 100},    {5, "E", -100, -100, -100}, // payment
        {106, "D", -100, -100, 100},                             // bank deposit
        {110, "L", 100, -100, 100},                              // cheque sale
        {40, "F", -100, 100, 100},                               // financing
    };
    for (const Caso& k : casos) {
        // The cast matters because a quint8 would be streamed as a character and not as a number.
        SCOPED_TRACE(int(k.tipo));
        // Each case saves its own voucher, so the query by Id_Comprobante below finds just the
        // rows of that case.
        const TRComprobante c =
            ComprobanteGuardado(k.tipo, 300, 1, 'P', 1, QStringLiteral("Mov"), EncodeDate(2026, 11, 26));
        CajaPagoContado(c, 100, 'P', 1);
        TChequeCaja ch;
        ch.IdCheque = 5;
        ch.Importe = 100;
        ch.Divisa = 'P';
        ch.Cotizacion = 1;
        CajaPagoCheque(c, ch);
        // This voucher is never saved. It only carries the amount, currency and bank code of the
        // transfer, while the row itself belongs to c.
        TRComprobante trf;
        trf.Total = 100;
        trf.Divisa = 'P';
        trf.IdCodigoEntregado = 22;
        CajaPagoTransferencia(c, trf);
        QSqlQuery q = Conexion().query(
            QStringLiteral("SELECT TipoRubroCaja, Importe, TipoMovCaja FROM Caja WHERE Id_Comprobante = %1 "
                           "ORDER BY Id_Caja")
                .arg(c.IdComprobante));
        // Both arrays follow the order of the three calls above: cash is movement 3, cheque 4 and
        // transfer 7. Reordering the calls means reordering these as well, since the rows are read
        // by Id_Caja.
        const double esperado[] = {k.contado, k.cheque, k.transferencia};
        const int mov[] = {3, 4, 7};
        for (int i = 0; i < 3; ++i) {
            // A missing row has to end the test here, because the values below can only be read
            // from a valid row.
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QLatin1String(k.rubro));
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), esperado[i]);
            EXPECT_EQ(q.value(2).toInt(), mov[i]);
        }
        // A fourth row would mean that one of the means had been written twice.
        EXPECT_FALSE(q.next());
    }
}

TEST_F(Caja, ReceiptWithTwoChequesAndATransferWritesThreeRowsOfTheReceipt)
{
    const TRComprobante rc = ComprobanteGuardado(4, 1022120, 1, 'P', 1, QStringLiteral("Cobranza Fc A 0003-00001531"),
                                                 EncodeDate(2026, 11, 20));
    TChequeCaja propio; // drawn on the customer's account at bank 22
    propio.IdCheque = 301;
    propio.Importe = 500000;
    propio.Divisa = 'P';
    propio.Cotizacion = 1;
    propio.IdEntidadBancaria = 22;
    // The copy keeps bank 22 from the first cheque and adds IdBancoPropio 7. The expected row
    // holds 7, so the own bank takes precedence over the drawee bank when both are set.
    TChequeCaja otro = propio;
    otro.IdCheque = 302;
    otro.Importe = 322120;
    otro.IdBancoPropio = 7;
    CajaPagoCheque(rc, propio);
    CajaPagoCheque(rc, otro);
    TRComprobante trf;
    trf.Total = 200000;
    trf.Divisa = 'P';
    trf.IdCodigoEntregado = 22;
    CajaPagoTransferencia(rc, trf);
    // The expected list stands in parentheses because the macro would otherwise split its
    // arguments at the commas between the braces. The three amounts, 500000, 322120 and 200000,
    // add up to the receipt's 1022120. The transfer row has bank 22 from IdCodigoEntregado, no
    // cheque, and rate 0, as trf was given none.
    EXPECT_EQ(
        Filas(rc.IdComprobante),
        (QStringList{
            QStringLiteral("1|1|3|-|2026-11-20|10:15:00|J|Cobranza Fc A 0003-00001531|500000|P|1|4|4|1|22|301|1|1|20"),
            QStringLiteral("1|1|3|-|2026-11-20|10:15:00|J|Cobranza Fc A 0003-00001531|322120|P|1|4|4|1|7|302|1|1|20"),
            QStringLiteral("1|1|3|-|2026-11-20|10:15:00|J|Cobranza Fc A 0003-00001531|200000|P|0|7|4|1|22|-|1|1|20"),
        }));
}

TEST_F(Caja, PreparedRecordIsWrittenActiveAndWithoutTimeWhenNone)
{
    TRComprobante c = ComprobanteGuardado(4, 10, 1, 'P', 1, QStringLiteral("Ret"), EncodeDate(2026, 11, 27));
    // Only the record in memory changes, after the voucher was saved. Hour 0 must reach the cash
    // row as NULL, and so must user 0 in Id_UsuarioAlta, while Id_Usuario still gets 1.
    c.Hora = 0;
    c.IdUsuario = 0;
    TRCaja ca;
    ASSERT_TRUE(InicializaRCaja(c, 'J', ca));
    // A state that must not survive: InsertRegCaja writes the row with 20 whatever the record
    // says, as the last field of the expected line shows.
    ca.Estado = 3;
    ca.TipoMovCaja = 10;
    ca.Importe = 10;
    ca.Divisa = 'P';
    ca.Detalle = QStringLiteral("Retención IVA");
    InsertRegCaja(ca);
    EXPECT_EQ(Filas(c.IdComprobante),
              QStringList{QStringLiteral("1|1|3|-|2026-11-27|-|J|Retención IVA|10|P|0|10|4|1|-|-|-|1|20")});

    TRComprobante sinId;
    TRCaja vacio;
    // A voucher without an id makes the preparation return false, yet the rubric has already been
    // put in the record.
    EXPECT_FALSE(InicializaRCaja(sinId, 'E', vacio));
    EXPECT_EQ(vacio.TipoRubroCaja.str(), QStringLiteral("E"));
    // There is no voucher id to filter by, so the whole table is counted before and after the
    // call.
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM Caja")).toInt();
    CajaPagoContado(sinId, 5, 'P', 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Caja")).toInt(), antes);
}

TEST_F(Caja, RowsOfAVoucherAreMarkedOrDeletedTogether)
{
    const TRComprobante a = ComprobanteGuardado(5, 300, 12, 'P', 1, QStringLiteral("A"), EncodeDate(2026, 11, 28));
    const TRComprobante b = ComprobanteGuardado(5, 300, 12, 'P', 1, QStringLiteral("B"), EncodeDate(2026, 11, 28));
    // Three rows go to a and one to b. Voucher b is the control that no call below may touch.
    for (const TRComprobante* c : {&a, &a, &a, &b})
        CajaPagoContado(*c, 100, 'P', 1);
    Exec(QStringLiteral("INSERT INTO CajaGas (Id_Entidad, Id_Comprobante, DESCRIPCION, Importe, Estado) VALUES "
                        "(1, %1, 'Flete', 50, 20), (1, %1, 'Peaje', 12, 20), (1, %2, 'Otro', 1, 20)")
             .arg(a.IdComprobante)
             .arg(b.IdComprobante));
    // Joining the states into one text checks their number as well as their values: "3,3,3" means
    // three rows, all marked 3.
    const auto estados = [](const QString& tabla, qint32 id) {
        return Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY 1) FROM %1 WHERE Id_Comprobante = %2")
                         .arg(tabla)
                         .arg(id))
            .toString();
    };

    // Ids of zero or below are refused with false.
    EXPECT_FALSE(DeleteRegCaja(0, false, 3));
    EXPECT_FALSE(DeleteRegGasto(-1, false, 3));
    // With false as second argument the rows stay and take the third as their Estado. The
    // different values, 3 and 22, show that the state comes from the argument.
    EXPECT_TRUE(DeleteRegCaja(a.IdComprobante, false, 3));
    EXPECT_TRUE(DeleteRegGasto(a.IdComprobante, false, 22));
    EXPECT_EQ(estados(QStringLiteral("Caja"), a.IdComprobante), QStringLiteral("3,3,3"));
    EXPECT_EQ(estados(QStringLiteral("CajaGas"), a.IdComprobante), QStringLiteral("22,22"));
    EXPECT_EQ(estados(QStringLiteral("Caja"), b.IdComprobante), QStringLiteral("20"));
    EXPECT_EQ(estados(QStringLiteral("CajaGas"), b.IdComprobante), QStringLiteral("20"));

    // With true the rows are really removed, so the state passed has nothing left to mark.
    EXPECT_TRUE(DeleteRegCaja(a.IdComprobante, true, 0));
    EXPECT_TRUE(DeleteRegGasto(a.IdComprobante, true, 0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Caja WHERE Id_Comprobante = %1").arg(a.IdComprobante)).toInt(),
              0);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM CajaGas WHERE Id_Comprobante = %1").arg(a.IdComprobante)).toInt(),
        0);
    EXPECT_EQ(estados(QStringLiteral("Caja"), b.IdComprobante), QStringLiteral("20"));
}

TEST_F(Caja, VoucherAnnulmentMarksItsCashAndCurrentAccountRows)
{
    // The handlers in place are kept so that they can be put back once the annulment has run.
    const TAnulacionOtrosSubsistemas antes = AnulacionOtrosSubsistemas();
    InstalarAnulacionCuentasCaja();
    const TRComprobante fa =
        ComprobanteGuardado(12, 1210, 2, 'P', 1, QStringLiteral("Venta contado"), EncodeDate(2026, 11, 29));
    ASSERT_TRUE(InsertRegCtaCte(fa));
    CajaPagoContado(fa, 1210, 'P', 1);
    // The second, small movement gives the voucher two cash rows, so the annulment has to mark
    // more than the first one.
    CajaPagoContado(fa, 0.5, 'P', 1);
    const TResultadoAnulacion anulado = AnularEliminarComprobante(fa.IdComprobante, nullptr, false, 3);
    // The handlers are restored before the result is asserted, as a failed ASSERT leaves the test
    // at once.
    SetAnulacionOtrosSubsistemas(antes);
    ASSERT_TRUE(anulado.Hecho) << anulado.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM Caja WHERE Id_Comprobante = %1").arg(fa.IdComprobante))
            .toString(),
        QStringLiteral("3,3"));
    // The state 3 given to the annulment reaches the row written by InsertRegCtaCte too, not only
    // the cash rows.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Estado FROM CCEmpre WHERE Id_Comprobante = %1").arg(fa.IdComprobante)).toInt(), 3);
}

} // namespace

namespace {

// The comparison yields a text that is empty when map and table agree, so a failure prints the
// differences themselves.
TEST_F(Caja, ColumnMapMatchesTheTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasCaja()), QString()); }

} // namespace
