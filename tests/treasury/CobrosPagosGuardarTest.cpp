// Saving a composed collection or payment order on the real server, driven
// through the composition with scripted answers: the receipt type by branch,
// answers and VAT model, the number typed by hand, a payment order in cash
// with every row it leaves, the concept, printing and the journal entry.
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/Seam.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// The helpers read the tables directly, so the tests compare what was stored and not what the
// composition holds in memory.
class CobrosPagosGuardar : public PruebaCobrosPagos {
protected:
    CobrosPagosGuardar() : PruebaCobrosPagos(QStringLiteral("cpguardar")) {}

    static QString Comprobante(qint32 id)
    {
        // The row comes back as one string with its thirteen columns joined by bars, in the order
        // of this SELECT. Changing the order here breaks the expected text in the payment order
        // test.
        const QStringList l =
            Filas(QStringLiteral("SELECT TipoComprobante, Id_PtoVta, NroPtoVta, NroComprobante, Fecha, "
                                 "Id_Empresa, Divisa, SubTotal, NetoGravado, IVA, Total, Estado, Id_Usuario "
                                 "FROM Comprobantes WHERE Id_Comprobante = %1")
                      .arg(id));
        // An id without a row gives an empty string, which fails the comparison, where first() on
        // an empty list would not be allowed.
        return l.isEmpty() ? QString() : l.first();
    }
    static int Tipo(qint32 id)
    {
        return Valor(QStringLiteral("SELECT TipoComprobante FROM Comprobantes WHERE Id_Comprobante = %1").arg(id))
            .toInt();
    }
    static int Cantidad(const QString& tabla)
    {
        // Annulled rows count too, so an unchanged figure proves that nothing was inserted, not
        // merely that nothing stayed in force.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
    }
};

TEST_F(CobrosPagosGuardar, ReceiptTypeByBranchAnswersAndVatModel)
{
    const QString imprime = QStringLiteral("Imprime Recibo X?.");
    const QString generar = QStringLiteral("Generar Recibo X");
    struct Caso {
        const char* que;
        double total;
        // The first two go to the branch as its X and legal receipts, and parche to the INI
        // switch. Type 42 in the results is the plain receipt and 90 the X one.
        bool x, legal, parche;
        int respuesta; // mrYes, mrNo, or 0 for none
        // The two VAT conditions together select the legal receipt: with 2 for the company, a
        // customer with 2 gets type 24, one with 1 gets 29 and one with 6 gets 48. A company with
        // 7 gives 30.
        int condPropia, condCliente;
        int tipo;
        QStringList preguntas;
    };
    // With the patch on, its own question decides and the flags of the branch do not: No gives 42
    // although the branch has X receipts, and Yes gives 90 although it has none. Without it the
    // question appears only when both kinds are possible.
    const QList<Caso> casos = {
        {"total 0 asks nothing", 0, true, true, false, 0, 2, 2, 42, {}},
        {"X only", 1000, true, false, false, 0, 2, 2, 90, {}},
        {"X and legal, No: model A", 1000, true, true, false, mrNo, 2, 2, 24, {imprime}},
        {"X and legal, Yes keeps X", 1000, true, true, false, mrYes, 2, 2, 90, {imprime}},
        {"legal only, model B", 1000, false, true, false, 0, 2, 1, 29, {}},
        {"legal only, model C", 1000, false, true, false, 0, 7, 1, 30, {}},
        {"legal only, model E", 1000, false, true, false, 0, 2, 6, 48, {}},
        {"legal only, model 0", 1000, false, true, false, 0, 1, 2, 42, {}},
        {"INI patch, No on an X branch", 1000, true, false, true, mrNo, 2, 2, 42, {generar}},
        {"INI patch, Yes on a branch without receipts", 1000, false, false, true, mrYes, 2, 2, 90, {generar}},
        {"neither", 1000, false, false, false, 0, 2, 2, 42, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        SetSucursal(k.x, k.legal, false);
        Ini(QStringLiteral("ParchePreguntaReciboXAlCobrar"), k.parche ? QStringLiteral("SI") : QStringLiteral("NO"));
        Exec(QStringLiteral("UPDATE entidades SET CodCondIVA = %1 WHERE Id_Entidad = 1").arg(k.condPropia));
        TConformacionCobrosPagos W;
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, k.total);
        // Set on the composition after Abrir, so that the case rules the customer's condition
        // without touching the customer's row in the database.
        W.E.CodCondIVA = quint8(k.condCliente);
        // The case with total 0 adds no means of payment at all, and the save must still succeed.
        if (k.total != 0) {
            ASSERT_TRUE(W.AgregarEfectivo('P', 1, k.total));
        }
        seam.clear();
        impresos.clear();
        mails.clear();
        preguntas.clear();
        // Where the case has no answer none is scripted, and the list of questions checked below
        // must come out empty.
        if (k.respuesta != 0)
            confirmaciones = {k.respuesta == mrYes};
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Tipo(idCobro), k.tipo);
        EXPECT_EQ(preguntas, k.preguntas);
        EXPECT_TRUE(seam.messages().isEmpty()) << "the save asks through its questions only";
        // A collection gives J here, whatever receipt type results; the payment order further on
        // gives E.
        EXPECT_EQ(W.CajaRubrosIntCodOper(), 'J');
        // A plain receipt is neither printed nor mailed.
        EXPECT_EQ(impresos.size(), k.tipo == 42 ? 0 : 1);
        EXPECT_EQ(mails.size(), k.tipo == 42 ? 0 : 1);
        // The third flag of the branch is false in all these cases, so the number comes from the
        // numerator and the dialog for typing one must not open.
        EXPECT_TRUE(titulosNro.isEmpty());
    }

    // A model above 4 (the company issues "M" invoices) keeps the X receipt.
    Exec(QStringLiteral("UPDATE entidades SET CodCondIVA = 2, EmiteFacturaM = 1 WHERE Id_Entidad = 1"));
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    SetSucursal(true, true, false);
    Ini(QStringLiteral("ParchePreguntaReciboXAlCobrar"), QStringLiteral("NO"));
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 500);
    W.E.CodCondIVA = 2;
    ASSERT_TRUE(W.AgregarEfectivo('P', 1, 500));
    // The answer is No, which with the same flags and VAT conditions gave a type 24 receipt in the
    // table above. Here the company issues M invoices and the result stays at 90.
    confirmaciones = {false};
    ASSERT_TRUE(Cobrar(W));
    EXPECT_EQ(Tipo(idCobro), 90);
}

TEST_F(CobrosPagosGuardar, NumberTypedByHandReopensWhenUsedAndCancelWritesNothing)
{
    // The third flag makes the save ask for the number, which the scripted answers below supply.
    SetSucursal(true, false, true);
    const TRComprobante usado = ComprobanteGuardado(90, 500, kCliente, 'P', 1, QStringLiteral("Recibo anterior"),
                                                    EncodeDate(2026, 12, 1)); // point of sale 3, "00007090"
    // Both numerators are read beforehand because a number typed by hand must not use up one from
    // either point of sale: not from 2, nor from 3, the one chosen in the dialog.
    const qint64 numerador2 = Numerador(2, 90);
    const qint64 numerador3 = Numerador(3, 90);

    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 1500);
    ASSERT_TRUE(W.AgregarEfectivo('P', 1, 1500));
    // The first answer, 7090, is the same number as the stored 00007090 despite the missing zeros,
    // so it is refused. The second, 123, is free and is stored just as typed.
    respuestasNro = {{3, QStringLiteral("7090")}, {3, QStringLiteral("123")}};
    seam.clear();
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    // Two equal titles mean that the dialog opened twice. The reasons checked next are empty for
    // the first opening and name the used voucher for the second.
    EXPECT_EQ(titulosNro, QStringList(2, GetNombreTipoComp(90)));
    // The used number is told once, before the dialog opens again.
    EXPECT_EQ(motivosNro, (QStringList{QString(), QStringLiteral("Ya exite el comprobante ") + GetNombreTipoComp(90) +
                                                      QStringLiteral(" : 0003-00007090")}));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    EXPECT_NE(idCobro, usado.IdComprobante);
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_PtoVta, NroPtoVta, NroComprobante FROM Comprobantes WHERE Id_Comprobante = %1")
                  .arg(idCobro)),
        QStringList{QStringLiteral("3|0003|123")});
    // The composition takes over the point of sale chosen in the dialog.
    EXPECT_EQ(W.IdPtoVtaConformacion, 3);
    EXPECT_EQ(Numerador(2, 90), numerador2);
    EXPECT_EQ(Numerador(3, 90), numerador3);

    // Cancel: nothing is written and the window is enabled again.
    const int comprobantes = Cantidad(QStringLiteral("Comprobantes"));
    const int caja = Cantidad(QStringLiteral("Caja"));
    const qint32 anterior = idCobro;
    TConformacionCobrosPagos W2;
    Abrir(W2, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 800);
    ASSERT_TRUE(W2.AgregarEfectivo('P', 1, 800));
    seam.clear();
    // Both scripted answers were used up by the first save, so the dialog has none to give here.
    // The save returns false without a message, as cancelling is not an error.
    EXPECT_FALSE(Cobrar(W2));
    EXPECT_TRUE(seam.messages().isEmpty() && mensajes.isEmpty()) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cantidad(QStringLiteral("Comprobantes")), comprobantes);
    EXPECT_EQ(Cantidad(QStringLiteral("Caja")), caja);
    // The id still belongs to the save before, which tells a cancelled save from one that wrote a
    // voucher and then annulled it.
    EXPECT_EQ(idCobro, anterior);
}

TEST_F(CobrosPagosGuardar, PaymentOrderInCashLeavesItsVoucherAccountLinksBalancesAndCash)
{
    // The journal entries are in use.
    Exec(QStringLiteral("INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Id_AListEsp) VALUES (1, 3605)"));

    const TRComprobante a = Factura(26, kProveedor, QStringLiteral("00012345"), 363000, EncodeDate(2026, 11, 12));
    const TRComprobante b = Factura(26, kProveedor, QStringLiteral("00012388"), 121000, EncodeDate(2026, 11, 28));
    TAComprobantesImpagos imp;
    imp[1] = Impago(a, 363000);
    // Only 21000 of the 121000 is paid, so this invoice keeps a balance of 100000, stays in state
    // 2 and gets no payment date. The other one goes to 0 and state 1.
    imp[2] = Impago(b, 21000);
    // The numerator and the supplier's balance are read before the save, as both are compared with
    // their values after it.
    const qint64 numerador = Numerador(2, 5);
    const double saldoCC = GetSaldoCtaCteDeEmpresa(kProveedor);

    TConformacionCobrosPagos W;
    // The 384000 is 363000 + 21000. The voucher splits it at 21 percent: 384000 / 1.21 gives
    // 317355.37 net, and the remaining 66644.63 is the VAT.
    Abrir(W, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, kProveedor, 384000);
    // No amount is passed: the cash is worked out from what is left to cover, here the whole
    // 384000, which leaves a single means of payment.
    ASSERT_TRUE(W.CompletaConEfectivo());
    ASSERT_TRUE(W.TerminarHabilitado);
    seam.clear();
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(seam.messages().isEmpty() && mensajes.isEmpty()) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;
    ASSERT_NE(id, 0);
    EXPECT_EQ(W.CajaRubrosIntCodOper(), 'E');

    // The voucher, numbered once from its numerator.
    EXPECT_EQ(Comprobante(id), QStringLiteral("5|2|0002|%1|2026-12-10|12|P|317355.37|317355.37|66644.63|384000|1|1")
                                   .arg(Valor(QStringLiteral("SELECT NroComprobante FROM Comprobantes WHERE "
                                                             "Id_Comprobante = %1")
                                                  .arg(id))
                                            .toString()));
    // Compared as a number because the stored text may carry leading zeros. It must be the value
    // the numerator had before the save.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT CAST(NroComprobante AS UNSIGNED) FROM Comprobantes WHERE Id_Comprobante = %1")
                  .arg(id))
            .toLongLong(),
        numerador);
    // One step and no more: a number taken twice within the save would leave a gap in the
    // sequence.
    EXPECT_EQ(Numerador(2, 5), numerador + 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Concepto FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toString(),
              W.Concepto);
    // The voucher keeps the balance of the account with this payment already in it. The order adds
    // its amount to a supplier's account, while the collection in dollars at the end of the file
    // enters a customer's with a minus sign.
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("SELECT SaldoCtaCte FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toDouble(),
        saldoCC + 384000);
    // Its movement in the supplier's account.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TipoComprobante, Id_Empresa, Divisa, Importe, Estado FROM CCEmpre "
                                   "WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringList{QStringLiteral("5|12|P|384000|20")});
    // One link per invoice paid.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_ComprobanteAfectado, IFNULL(Id_SubComprobante, 0), SaldoAnt, ImporteAplicado, "
                             "SaldoPos, Estado FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1 "
                             "ORDER BY Id_CompAfectadoSaldo")
                  .arg(id)),
        (QStringList{QStringLiteral("%1|0|363000|363000|0|1").arg(a.IdComprobante),
                     QStringLiteral("%1|0|121000|21000|100000|2").arg(b.IdComprobante)}));
    // Their balances, states and payment dates.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Saldo, Estado, IFNULL(FechaPago, '-') FROM Comprobantes WHERE Id_Comprobante IN "
                             "(%1, %2) ORDER BY Id_Comprobante")
                  .arg(a.IdComprobante)
                  .arg(b.IdComprobante)),
        (QStringList{QStringLiteral("0|1|2026-12-10"), QStringLiteral("100000|2|-")}));
    // The cash: one detail row and one cash row out.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TipoMovCaja, Importe, ImporteDivAplicado, Divisa, Cotizacion, "
                                   "IFNULL(Id_ComprobanteModoPago, 0), Estado FROM ComprobantesFormaPagoDetalle "
                                   "WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringList{QStringLiteral("3|384000|384000|P|1|0|20")});
    // Money going out is stored with a minus sign in Caja, though the detail row above has the
    // same 384000 as a positive amount. A collection leaves a positive one.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TipoRubroCaja, TipoMovCaja, Importe, Divisa, Estado FROM Caja "
                                   "WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringList{QStringLiteral("E|3|-384000|P|20")});
    // Printed, mailed, and its journal entry asked for.
    EXPECT_EQ(impresos.size(), 1);
    EXPECT_EQ(mails, QStringList{QStringLiteral("5")});
    // The entry is asked for once, with the id of the voucher just saved. This depends on the
    // user's permission inserted at the start of the test.
    EXPECT_EQ(asientos, QList<qint32>{id});
}

TEST_F(CobrosPagosGuardar, ConceptCutAt80WithEditorMarkAndNoJournalEntryFromTheEditor)
{
    // Two short of the limit of 80, so the cut falls inside what is added. The suffix " c/Saldo
    // Cta." keeps only its " c", and with the mark "* " in front the text is already 80 long and
    // the suffix is lost whole.
    const QString c78(78, QLatin1Char('x'));
    struct Caso {
        bool facturador;
        QString concepto;
        // Any balance other than 0 adds the suffix; the amount itself does not appear in the text.
        double saldo;
        QString esperado;
    } casos[] = {
        {false, QStringLiteral("FAC 00001234"), 0, QStringLiteral("FAC 00001234")},
        {true, QStringLiteral("FAC 00001234"), 0, QStringLiteral("* FAC 00001234")},
        {false, QStringLiteral("FAC 00001234"), 50, QStringLiteral("FAC 00001234 c/Saldo Cta.")},
        {false, c78, 50, c78 + QStringLiteral(" c")},
        {true, c78, 50, QStringLiteral("* ") + c78},
        {true, QString(90, QLatin1Char('y')), 0, QStringLiteral("* ") + QString(78, QLatin1Char('y'))},
    };
    // The mark goes in front before the cut, so it is the end of the text that gets lost: 90
    // letters with the mark come out as "* " and 78 letters.
    for (const Caso& k : casos)
        EXPECT_EQ(ConceptoCobroPago(k.facturador, k.concepto, k.saldo), k.esperado) << k.concepto.toStdString();

    // The permission is given here as well, so the empty list of entries at the end is due to the
    // origin of the payment and not to entries being switched off.
    Exec(QStringLiteral("INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Id_AListEsp) VALUES (1, 3605)"));
    const TRComprobante f = Factura(26, kProveedor, QStringLiteral("00012400"), 2420, EncodeDate(2026, 12, 2));
    TAComprobantesImpagos imp;
    imp[1] = Impago(f, 2420);
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCPago, TOrigenImputacion::TOIFacturador, imp, kProveedor, 2420);
    // Replaced after opening, so that the voucher is saved with a text of known length in place of
    // the one the composition has.
    W.Concepto = c78;
    // The 420 from the account and the 2000 in cash cover the invoice of 2420. As a balance is
    // used the suffix would be due, but the mark and the 78 letters leave no room for it.
    W.AplicarSaldoCtaCte(420);
    ASSERT_TRUE(W.AgregarEfectivo('P', 1, 2000));
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Concepto FROM Comprobantes WHERE Id_Comprobante = %1").arg(idCobro)).toString(),
        QStringLiteral("* ") + c78);
    EXPECT_TRUE(asientos.isEmpty());
    // The balance used is a detail row of its own; the voucher's total is
    // what was composed without it.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT TipoMovCaja, Importe FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 "
                             "ORDER BY TipoMovCaja")
                  .arg(idCobro)),
        (QStringList{QStringLiteral("3|2000"), QStringLiteral("9|420")}));
    // The total is 2000 and not 2420, since the balance used is not new money. Adding up the
    // detail rows therefore does not give the total of this voucher.
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("SELECT Total FROM Comprobantes WHERE Id_Comprobante = %1").arg(idCobro)).toDouble(),
        2000);
}

TEST_F(CobrosPagosGuardar, NoteOfThePrintedReceiptAndAFormThatIsNotFound)
{
    SetSucursal(true, false, false); // X receipts, printable
    Exec(QStringLiteral("UPDATE NumeradoresComprobantes SET Nota = 'Gracias por su pago' WHERE Tipo = 90"));
    QStringList titulos;
    // The save hands over the note by reference with the numerator's text already in it. The
    // callback records what it was given, then replaces it and accepts with true.
    nota = [&](const QString& titulo, QString& n) {
        titulos << titulo << n;
        n = QStringLiteral("Recibimos cheques a 30 días");
        return true;
    };
    // The form must say that it has room for a note; the callback above then takes the place of
    // the dialog.
    impresion.FormPoseeNota = [] { return true; };
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 1800);
    ASSERT_TRUE(W.AgregarEfectivo('P', 1, 1800));
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;
    // The second entry is the text as it arrived, which shows that the note of the numerator is
    // offered as the starting point.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Nota del Comprobante ") + GetNombreTipoComp(90),
                                    QStringLiteral("Gracias por su pago")}));
    // What is stored is the edited text and not the one from the numerator, next to the total and
    // type of the receipt.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_Entidad, Id_Sucursal, Tipo, TotalFinal, Nota, Estado FROM ComprobantesCalc "
                             "WHERE Id_Comp = %1")
                  .arg(id)),
        QStringList{QStringLiteral("1|1|90|1800|Recibimos cheques a 30 días|20")});
    EXPECT_EQ(impresos.size(), 1);
    EXPECT_TRUE(W.MensajeEstado.isEmpty());

    // No form file: nothing printed, asked or mailed, and the save stands.
    titulos.clear();
    impresos.clear();
    mails.clear();
    // The note callback and FormPoseeNota stay in place, so the empty lists below show that the
    // save did not get as far as asking for a note once the form was missing.
    impresion.DeterminarTipoForm = [](const TRComprobante&, quint8) { return false; };
    TConformacionCobrosPagos W2;
    Abrir(W2, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 900);
    ASSERT_TRUE(W2.AgregarEfectivo('P', 1, 900));
    // The receipt is saved before its form matters, so a missing form costs the printing, the mail
    // and the ComprobantesCalc row but not the collection.
    EXPECT_TRUE(Cobrar(W2));
    EXPECT_TRUE(titulos.isEmpty());
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(mails.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesCalc WHERE Id_Comp = %1").arg(idCobro)).toInt(),
              0);
}

TEST_F(CobrosPagosGuardar, CollectionReleasesACustomerBlockedForOldUnpaidVouchers)
{
    SetSucursal(false, false, false);
    // The release needs this INI switch as well as the check of the branch set in the next
    // statement. The end of the test turns the switch off and leaves the branch as it is.
    Ini(QStringLiteral("EsVelin"), QStringLiteral("SI"));
    Exec(QStringLiteral(
        "UPDATE Sucursales SET ChequearLimiteCtaCteCantidadDiasComprobantesImpagos = 1 WHERE Id_Sucursal = 1"));
    // The age of a voucher is measured from the server's date, so the invoices are dated back from
    // it and not from the fixed dates used in the other tests.
    const TDateTime hoy = DateOf(ToTDateTime(GetServerDateTime()));
    struct Caso {
        int diasFactura; // age of the oldest unpaid voucher
        // The limit is 30 days. An unpaid voucher of 10 days lets the customer go back to state
        // 20, while one of 60 days keeps the block, state 45.
        int estado;      // the customer's state after the collection
    } casos[] = {{10, 20}, {60, 45}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.diasFactura);
        // Earlier unpaid vouchers are marked as settled, so the one created below is the only one
        // whose age counts. An older one left over would keep the customer blocked in the first
        // case.
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 1 WHERE Id_Empresa = %1 AND Estado = 2").arg(kCliente));
        // The customer is blocked again in each round because the first one releases the block.
        Exec(QStringLiteral("UPDATE Empresas SET Estado = 45, LimiteDiasCompImpagos = 30 WHERE Id_Empresa = %1")
                 .arg(kCliente));
        Factura(12, kCliente, QStringLiteral("0000160%1").arg(k.diasFactura), 5000, hoy - k.diasFactura);
        TConformacionCobrosPagos W;
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 700);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 700));
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Empresas WHERE Id_Empresa = %1").arg(kCliente)).toInt(),
                  k.estado);
    }
    // Without the switch nothing changes.
    Ini(QStringLiteral("EsVelin"), QStringLiteral("NO"));
    // With no unpaid voucher left nothing would hold back the release, so a customer still at 45
    // shows that the switch alone prevents it. The state comes from the 60-day case.
    Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 1 WHERE Id_Empresa = %1 AND Estado = 2").arg(kCliente));
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 700);
    ASSERT_TRUE(W.AgregarEfectivo('P', 1, 700));
    ASSERT_TRUE(Cobrar(W));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Empresas WHERE Id_Empresa = %1").arg(kCliente)).toInt(), 45);
}

TEST_F(CobrosPagosGuardar, CollectionInDollarsCarriesTheDollarRateIntoItsVoucherAndAccount)
{
    SetSucursal(false, false, false);
    TConformacionCobrosPagos W;
    // Opened directly and not through the fixture's helper, because the currency has to be given
    // here. The user of the cash is then set by hand.
    ASSERT_TRUE(W.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 10),
                        Empresa(kCliente), 'D', 100));
    W.IdUsuarioCaja = 1;
    // The second argument is the rate, 1488 pesos to the dollar, and the third the amount in
    // dollars. The voucher takes its rate from here, as Abrir was given none.
    ASSERT_TRUE(W.AgregarEfectivo('D', 1488, 100));
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT Divisa, CotizacionDivisa, Total FROM Comprobantes WHERE Id_Comprobante = %1")
                        .arg(idCobro)),
              QStringList{QStringLiteral("D|1488|100")});
    // The customer's account is in pesos: 100 dollars at 1488.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Divisa, Importe FROM CCEmpre WHERE Id_Comprobante = %1").arg(idCobro)),
              QStringList{QStringLiteral("P|-148800")});
    // The cash row stays in dollars with a plus sign, since that is what came in. Only the
    // customer's account is converted: 100 x 1488 = 148800, entered with a minus sign because the
    // customer owes less.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Divisa, Importe FROM Caja WHERE Id_Comprobante = %1").arg(idCobro)),
              QStringList{QStringLiteral("D|100")});
}

} // namespace
