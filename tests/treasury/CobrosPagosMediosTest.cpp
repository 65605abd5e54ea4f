// The means of a collection or payment saved with it, on the real server:
// cash in two currencies, a received cheque with its two images, a bank
// transfer and a credit note on a collection; a portfolio cheque handed over
// and an own cheque on a payment; a debit card on each; a current-account
// balance that is not positive.
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/CobrosPagosMedios.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Drives whole collections and payments through their save and compares the rows left in the
// database. A test opens a composition with Abrir, puts means in the CobroConf tables through the
// composition's methods or by plain SQL, recalculates with CalcularTotales and saves with Cobrar.
// The voucher's id then comes from idCobro, which the next Cobrar replaces, so it is copied before
// anything else is saved. Rows are read back as text joined by bars in the order of their keys, so
// a comparison fixes the order of writing as well as the values.
class CobrosPagosMedios : public PruebaCobrosPagos {
protected:
    CobrosPagosMedios() : PruebaCobrosPagos(QStringLiteral("cpmedios")) {}

    // Importe is in the operation's currency and ImporteDivAplicado in that of the means: 10
    // dollars at 50 read as "500|10|D|50". A means with no voucher or cheque behind it shows 0 and
    // 0 for the two link columns, because IFNULL replaces the NULL.
    static QStringList Detalle(qint32 id)
    {
        return Filas(QStringLiteral(
                         "SELECT TipoMovCaja, Importe, ImporteDivAplicado, Divisa, Cotizacion, "
                         "IFNULL(Id_ComprobanteModoPago, 0), IFNULL(TipoCompModoPago, 0), Estado "
                         "FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 ORDER BY Id_CompFormaPagoDetalle")
                         .arg(id));
    }
    // Cash keeps the amount in the currency of the means, so the same 10 dollars read as 10 here
    // and as 500 in Detalle. The filter is the voucher that owns the cash row, which for a card on
    // a payment is the card's voucher and not the payment.
    static QStringList CajaDe(qint32 id)
    {
        return Filas(
            QStringLiteral("SELECT TipoRubroCaja, TipoMovCaja, Importe, Divisa, Cotizacion, IFNULL(Id_Cheque, 0) "
                           "FROM Caja WHERE Id_Comprobante = %1 ORDER BY Id_Caja")
                .arg(id));
    }
    // A value that is not a number converts to 0, so callers assert that the id is not 0 before
    // they build expected rows with it.
    static qint32 Id(const QString& sql) { return Valor(sql).toInt(); }
};

// The means are worth 1000 + 10 × 50 + 20000 + 5000 + 100 = 26600, against an invoice of 26500.
// The extra 100 is the part of the credit note used, which the saved voucher's total leaves out
// again.
TEST_F(CobrosPagosMedios, CollectionWithCashInTwoCurrenciesReceivedChequeTransferAndCreditNote)
{
    SetSucursal(false, false, false);
    const TRComprobante fac = Factura(12, kCliente, QStringLiteral("00001540"), 26500, EncodeDate(2026, 11, 20));
    // A credit note of 300 of which 100 is used.
    const TRComprobante nc =
        ComprobanteGuardado(18, 300, kCliente, 'P', 1, QStringLiteral("Devolución"), EncodeDate(2026, 11, 25));
    TAComprobantesImpagos imp;
    imp[1] = Impago(fac, 26500);
    TConformacionCobrosPagos W;
    // Opened for 26600 and not for the invoice's 26500, since the 100 of the credit note counts
    // among the means until the save.
    Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, kCliente, 26600);
    ASSERT_TRUE(W.AgregarEfectivo('P', 1, 1000));
    ASSERT_TRUE(W.AgregarEfectivo('D', 50, 10));
    const TRChequeConformacion ch = ChequeDelCliente(20000);
    ASSERT_TRUE(W.AgregarCheque(ch));
    // The images and the not-to-order mark are written straight into the temporary table. There is
    // no WHERE because the composition has a single cheque; with a second one both would be
    // changed.
    Exec(QStringLiteral("UPDATE CobroConfCheques SET ImagenFrente = 'frente-jpeg', ImagenDorso = 'dorso-jpeg', "
                        "EsNoALaOrden = TRUE"));
    ASSERT_TRUE(W.AgregarTransferencia(kBanco, QStringLiteral("930"), EncodeDate(2026, 12, 9),
                                       QStringLiteral("TR 5521"), 'P', 1, 5000));
    ASSERT_TRUE(W.AgregarNotaCredito(nc.IdComprobante));
    // AgregarNotaCredito takes just the voucher's id, so the partial use is set by SQL. The
    // composition object does not see this change by itself, hence the recalculation that follows
    // it.
    Exec(QStringLiteral("UPDATE CobroConfNotasCredito SET Importe = 100"));
    W.CalcularTotales();
    ASSERT_DOUBLE_EQ(W.TotalTotal, 26600);
    EXPECT_DOUBLE_EQ(GetTotalConfNotasDeCredito(), 100);
    // What the save finds in the tables, read in one statement: the same
    // total, and only the tables with rows are read again.
    const TContenidoConformacion contenido = LeerContenidoConformacion();
    EXPECT_DOUBLE_EQ(contenido.TotalNotasDeCredito, 100);
    // The comparison depends on order: the transfer table comes before the cheques although the
    // cheque was added first, so the list follows the reader's own order and not that of entry.
    EXPECT_EQ(contenido.ConFilas,
              (QStringList{QStringLiteral("CobroConfEfectivo"), QStringLiteral("CobroConfTrfBco"),
                           QStringLiteral("CobroConfCheques"), QStringLiteral("CobroConfNotasCredito")}));

    // Drops what the preparation may have shown, so that the check after the save speaks of the
    // save alone.
    seam.clear();
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(seam.messages().isEmpty() && mensajes.isEmpty())
        << (seam.messages() + mensajes).join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;
    // The credit note used comes off the voucher's total.
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("SELECT Total FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toDouble(), 26500);

    const qint32 cheque = Id(QStringLiteral("SELECT Id_Cheque FROM Cheques WHERE Id_Comprobante_Ingreso = %1").arg(id));
    // Searched by type alone, so it relies on the test's company having no other voucher of type
    // 104.
    const qint32 trf = Id(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 104"));
    ASSERT_NE(cheque, 0);
    ASSERT_NE(trf, 0);
    // The credit note comes first although it was added last, and with its full 300 instead of the
    // 100 used. The cheque's link is its own id with type 96, while the transfer's is a voucher of
    // type 104 whose state the detail row repeats, which is why that state is read from the
    // voucher.
    EXPECT_EQ(Detalle(id),
              (QStringList{
                  QStringLiteral("8|300|0|P|1|%1|18|20").arg(nc.IdComprobante),
                  QStringLiteral("3|1000|1000|P|1|0|0|20"),
                  QStringLiteral("3|500|10|D|50|0|0|20"),
                  QStringLiteral("4|20000|0|P|1|%1|96|20").arg(cheque),
                  QStringLiteral("7|5000|5000|P|1|%1|104|%2")
                      .arg(trf)
                      .arg(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(trf))
                               .toInt()),
              }));
    // Four rows for five means: the credit note moves no cash. The transfer's row carries a rate
    // of 0, unlike its detail row, which has 1, and the cheque's is the one with a cheque id.
    EXPECT_EQ(CajaDe(id),
              (QStringList{QStringLiteral("J|3|1000|P|1|0"), QStringLiteral("J|3|10|D|50|0"),
                           QStringLiteral("J|4|20000|P|1|%1").arg(cheque), QStringLiteral("J|7|5000|P|0|0")}));
    // The cheque in the portfolio, received from the customer by this
    // collection, with its two images.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT EnCartera, Id_RecibidoDe, RecibidoDe, CompIngresoTipo, NroCheque, Importe, "
                             "FechaRecibido, FechaDeposito, NoALaOrden, EsPropio, FirmanteCUIT1, ResponsableIngreso "
                             "FROM Cheques WHERE Id_Cheque = %1")
                  .arg(cheque)),
        QStringList{QStringLiteral("1|2|CORRALON EL PROGRESO S.A.|42|47120990|20000|2026-12-10|2027-01-15|1|0|"
                                   "30711234566|%1")
                        .arg(UsuarioActivo.Usuario)});
    // Ordering by Frente puts the front before the back whichever of the two was inserted first.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Frente FROM Cheques_Imagenes WHERE Id_Cheque = %1 ORDER BY Frente DESC")
                        .arg(cheque)),
              (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    // The transfer: its voucher, the bank's movement and its link.
    EXPECT_EQ(Filas(QStringLiteral("SELECT NroComprobante, Fecha, Id_Emisor, Id_CodigoEntregado, Concepto, Total "
                                   "FROM Comprobantes WHERE Id_Comprobante = %1")
                        .arg(trf)),
              QStringList{QStringLiteral("TR 5521|2026-12-09|2|22|de Empresa ( 2 ) hacia Banco ( 930 )|5000")});
    // The bank's row names the customer in the form GetCodNom gives, so the expected text is built
    // with the same function. The transfer number loses its space there: "TR 5521" becomes
    // "TfBco-TR5521".
    const QString codNom = GetCodNom(Empresa(kCliente));
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_Empresa, Id_SubComprobante, TipoComprobante, Concepto, Importe FROM CCEmpre "
                             "WHERE Id_Comprobante = %1 AND Id_Empresa = %2")
                  .arg(id)
                  .arg(kBanco)),
        QStringList{QStringLiteral("22|%1|104|TfBco-TR5521 de %2|5000").arg(trf).arg(codNom)});
    // The links to the collection: the credit note for its own total, the
    // transfer for its amount; the credit note's balance is left alone.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Comprobante, ImporteAplicado, Estado FROM ComprobantesAfectadosSaldos "
                                   "WHERE Id_ComprobanteAfectado = %1 ORDER BY Id_CompAfectadoSaldo")
                        .arg(id)),
              (QStringList{QStringLiteral("%1|300|20").arg(nc.IdComprobante), QStringLiteral("%1|5000|20").arg(trf)}));
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("SELECT Saldo FROM Comprobantes WHERE Id_Comprobante = %1").arg(nc.IdComprobante))
            .toDouble(),
        300);
}

// Both cheques travel in the same temporary table and differ by their data: the portfolio one
// brings the id of an existing cheque, which the save updates, and the own one brings a NULL id
// and a chequebook, from which the save creates a new cheque.
TEST_F(CobrosPagosMedios, PaymentWithPortfolioChequeAndOwnCheque)
{
    // A chequebook of one cheque, finished by the payment.
    Exec(QStringLiteral(
        "INSERT INTO Chequeras (Id_Chequera, Id_Entidad, Id_Sucursal, Id_PtoVta, NroChequera, FechaCreacion, "
        "FechaVencimiento, Id_BancoPropio, CodigoBanco, Divisa, CantidadChq, NroChqDesde, NroChqHasta, Estado, "
        "EsECheque, Id_Usuario) VALUES (2, 1, 1, 2, '0458', '2026-12-01', '2027-12-01', 22, '930', 'P', 1, "
        "30460001, 30460001, 33, 0, 1)"));
    const TRComprobante fac = Factura(26, kProveedor, QStringLiteral("00012500"), 146250.5, EncodeDate(2026, 11, 30));
    TAComprobantesImpagos imp;
    imp[1] = Impago(fac, 146250.5);
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, kProveedor, 146250.5);
    Exec(QStringLiteral(
        "INSERT INTO CobroConfCheques (Id_Cheque, FechaDeposito, Id_EntidadBancaria, Id_Banco, CodigoBanco, "
        "Id_Chequera, NroCheque, CodDivisa, CotDivisa, Importe, Clase, EsPropio) VALUES "
        "(2, '2027-01-10', 2, NULL, '007', NULL, '00981276', 'P', 1, 96250.5, 3, FALSE), "
        "(NULL, '2026-12-28', NULL, 22, '930', 2, '30460001', 'P', 1, 50000, 1, TRUE)"));
    // The rows came in by SQL, so the totals must be worked out before TerminarHabilitado means
    // anything: 96250.5 + 50000 = 146250.5, exactly the invoice.
    W.CalcularTotales();
    ASSERT_TRUE(W.TerminarHabilitado);
    seam.clear();
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;
    // The own cheque gets its id in the save, so it is found by its number, the single one of the
    // chequebook.
    const qint32 propio = Id(QStringLiteral("SELECT Id_Cheque FROM Cheques WHERE NroCheque = '30460001'"));
    ASSERT_NE(propio, 0);

    // The portfolio cheque leaves with its egress data.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT EnCartera, Id_EntregadoA, EntregadoA, CompEgresoTipo, Id_Comprobante_Egreso, "
                             "FechaEgreso, EsPropio, Id_RecibidoDe FROM Cheques WHERE Id_Cheque = 2")),
        QStringList{QStringLiteral("0|12|HERRAMIENTAS ARGENTINAS S.A.|5|%1|2026-12-10|0|2").arg(id)});
    // The own cheque: from the bank, to the supplier, and its book finished.
    EXPECT_EQ(
        Filas(QStringLiteral(
                  "SELECT EnCartera, EsPropio, Id_RecibidoDe, Id_EntregadoA, Id_Chequera, Importe, "
                  "FechaDeposito, Id_Comprobante_Ingreso, Id_Comprobante_Egreso FROM Cheques WHERE Id_Cheque = %1")
                  .arg(propio)),
        QStringList{QStringLiteral("0|1|22|12|2|50000|2026-12-28|%1|%1").arg(id)});
    // The book was inserted with state 33 and a range that starts and ends at 30460001; using that
    // number exhausts it and the state becomes 42.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Chequeras WHERE Id_Chequera = 2")).toInt(), 42);
    // The bank's account: the own cheque, as type 96.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT TipoComprobante, Id_SubComprobante, Fecha, Concepto, Importe FROM CCEmpre "
                             "WHERE Id_Comprobante = %1 AND Id_Empresa = %2")
                  .arg(id)
                  .arg(kBanco)),
        QStringList{QStringLiteral("96|%1|2026-12-28|Chq-30460001 a HERRAMIENTAS ARGENTINAS S.A.|-50000").arg(propio)});
    // The detail tells the cheques apart by code, 5 for the portfolio one and 4 for the own one.
    // Cash uses 4 for the portfolio cheque, so codes of the two tables cannot be matched one to
    // one.
    EXPECT_EQ(Detalle(id), (QStringList{QStringLiteral("5|96250.5|0|P|1|2|96|20"),
                                        QStringLiteral("4|50000|0|P|1|%1|96|20").arg(propio)}));
    // Only the portfolio cheque leaves the cash.
    EXPECT_EQ(CajaDe(id), QStringList{QStringLiteral("E|4|-96250.5|P|1|2")});
}

// The same card rows go through a collection and then a payment. On the collection the card is a
// plain detail and cash row; on the payment it becomes a voucher of type 99 that owns the cash row
// and is the one the detail points to.
TEST_F(CobrosPagosMedios, DebitCardOnACollectionAndOnAPaymentAndABalanceThatIsNotPositive)
{
    SetSucursal(false, false, false);
    // The second row has a total of 0 and leaves nothing behind: both operations end with one card
    // row of 1000 in their detail.
    const QString tarjeta = QStringLiteral(
        "INSERT INTO CobroConfTarjetas (Clase, FechaDeposito, Id_Tarjeta, CodigoTarjeta, NroCupon, ImporteTotal) VALUES "
        "(1, '2026-12-12', 600, '960', '0012', 1000), (0, '2026-12-12', 600, '960', '0013', 0)");

    TConformacionCobrosPagos cobro;
    Abrir(cobro, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 1000);
    Exec(tarjeta);
    cobro.TotSaldoCtaCte = -50; // a balance that is not positive writes no row
    cobro.CalcularTotales();
    // Set after CalcularTotales, which works this total out, so that the save receives the 1000
    // the collection was opened for whatever the -50 did to the sum.
    cobro.TotalTotal = 1000;
    ASSERT_TRUE(Cobrar(cobro)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    // The payment saved further down replaces idCobro, so the collection's id is kept apart.
    const qint32 idDelCobro = idCobro;
    EXPECT_EQ(Detalle(idDelCobro), QStringList{QStringLiteral("15|1000|0|P|1|0|0|20")});
    EXPECT_EQ(CajaDe(idDelCobro), QStringList{QStringLiteral("J|15|1000|P|1|0")});
    // Besides showing that a collection makes no card voucher, this zero lets the search by type
    // further down find the payment's voucher without doubt.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 99")).toInt(), 0);

    TConformacionCobrosPagos pago;
    Abrir(pago, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, {}, kProveedor, 1000);
    // The same two rows go in again after the second Abrir. The payment's single detail row shows
    // that those of the collection were no longer there.
    Exec(tarjeta);
    pago.CalcularTotales();
    // Read just before the save, so the test depends on a step of one and not on the numerator's
    // starting value.
    const qint64 numerador = Numerador(2, 99);
    ASSERT_TRUE(Cobrar(pago)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 idPago = idCobro;
    const qint32 cupon = Id(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 99"));
    ASSERT_NE(cupon, 0);
    EXPECT_EQ(Numerador(2, 99), numerador + 1);
    EXPECT_EQ(Detalle(idPago), QStringList{QStringLiteral("15|1000|0|P|1|%1|99|20").arg(cupon)});
    // The cash row is the card payment's own, and negative.
    EXPECT_EQ(CajaDe(idPago), QStringList());
    EXPECT_EQ(CajaDe(cupon), QStringList{QStringLiteral("E|15|-1000|P|1|0")});
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_SubComprobante, TipoComprobante, Concepto, Importe FROM CCEmpre "
                             "WHERE Id_Comprobante = %1 AND Id_Empresa = %2")
                  .arg(idPago)
                  .arg(kTarjetas)),
        QStringList{
            QStringLiteral("%1|99|Pago con Cupon 0012 a %2|-1000").arg(cupon).arg(GetCodNom(Empresa(kProveedor)))});
}

} // namespace
