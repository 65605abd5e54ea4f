// The withholdings tab of the composition window, sub-tab by sub-tab, on the
// real server: a payment to a registered supplier with income tax already
// withheld in the month (its concept, the non-taxable amount, the rate, the
// month totals, the "registered" box, a concept changed and cancelled, the
// exemption certificate), the social-security concept list at the minimum
// and just above it, and "Otra Retención" of a collection with its rate.
#include "core/data/DataModule.h"
#include "core/text/SqlTexto.h"
#include "core/text/Formatos.h"
#include "core/text/Numeros.h"
#include "core/data/Divisas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// The cast gives null for a dialog of another class. EXPECT is used because ASSERT cannot return
// from a function that has a result.
TFrmCobrosPagosConformacion* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Expected figures go through TextoImporte, so the checks on field texts do not have to spell out
// separators.
QString Dos(double v) { return TextoImporte(v); }

// Each test first hands its steps to AlAbrir and then opens the window, with Pagar or with the
// entry itself. That call blocks until the steps close the window with BtnVolver, and it then
// answers 3. The schema is shared by the whole suite, so a test that changes a table the others
// read has to put it back, as the dollar test does.
class FrmConformacionRetenciones : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(
            FreshCompany(QStringLiteral("frmret"), true, {QStringLiteral("tests/treasury/seeds/retenciones-mes.sql")}));
    }
    void SetUp() override
    {
        InicIni();
        ConnectModule(*schema, 1, 1);
        // A user who sees only the active company's rows.
        SetUsuarioActivoById(2);
        DefinirComprobantesAUtilizar(0);
        // Has to be in place before the window opens, because the withholding rows are proposed
        // during the opening. TearDown sets it back to null so that it does not outlive the test.
        SetProponenteRetenciones(ProponenteRetencionesPagos());
    }
    void TearDown() override
    {
        SetProponenteRetenciones(nullptr);
        // Each test ends with this check on the shared schema, made before the data module is
        // released.
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
        LiberarIni();
    }
    static QString* schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
    // Returned by value, so a test may alter its copy, as two of them do with CodCondIVA and
    // CuentaCC, and the stored company stays as it was.
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
    // A payment to the supplier dated 25 September 2026, on account.
    static quint8 Pagar(qint32 idEmpresa, double importe)
    {
        TAComprobantesImpagos imp;
        return PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp,
                                                EncodeDate(2026, 9, 25), Empresa(idEmpresa), 0, importe);
    }
};
QString* FrmConformacionRetenciones::schema = nullptr;

// Compared whole with the recorded messages, so the line breaks and the space before the first of
// them count.
const QString kPreguntaExencion =
    QStringLiteral("Recuerde que para cumplir esta condición, el beneficiario deberá \n"
                   "entregar copia del comprobante de acreditación de inscripción vigente.\n"
                   "Anula la Retención?");

TEST_F(FrmConformacionRetenciones, TheIncomeTaxSubTabOfAPaymentShowsItsConceptAndTheMonth)
{
    // The steps are only handed over here; they run once Pagar, at the end of the test, has opened
    // the window.
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        TSubTabRetencion& s = p->RetGanPago;
        // 605000 on account: net 500000; September already had a base of
        // 450000 and 4520.00 withheld: (950000 - 224000) at 2 % - 4520.
        ASSERT_EQ(s.Grd->rowCount(), 1);
        // 950000 less 224000 is 726000, 2 % of that is 14520, and the 4520 already withheld leaves
        // 10000.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 10000);
        Tecla(Foco(f), Qt::Key_F8);
        ASSERT_EQ(p->PgCtrlRet->currentWidget(), s.Tab);
        // The payment's sub-tabs only: no income tax of collections, no
        // "Otra Retención", no VAT (the company withholds none).
        EXPECT_FALSE(p->PgCtrlRet->isTabVisible(p->PgCtrlRet->indexOf(p->RetGanCobro.Tab)));
        // A hidden tab keeps its place in the widget, so indexOf still finds it and the test does
        // not depend on the order of the sub-tabs.
        EXPECT_FALSE(p->PgCtrlRet->isTabVisible(p->PgCtrlRet->indexOf(p->RetOtra.Tab)));
        EXPECT_FALSE(p->PgCtrlRet->isTabVisible(p->PgCtrlRet->indexOf(p->RetIVA.Tab)));
        EXPECT_TRUE(p->PgCtrlRet->isTabVisible(p->PgCtrlRet->indexOf(p->RetSUSS.Tab)));
        EXPECT_EQ(p->PgCtrlRet->tabText(p->PgCtrlRet->indexOf(s.Tab)), QStringLiteral("Ret.Ganancias"));

        EXPECT_EQ(p->CmbConceptosRG830->currentData().toString(), QStringLiteral("78"));
        EXPECT_TRUE(p->ChkEsInscripto->isChecked());
        EXPECT_EQ(p->LblNoSujeto->text(), Dos(224000));
        EXPECT_EQ(p->LblTasa->text(), QStringLiteral("% ") + Dos(2));
        EXPECT_EQ(p->LblBaseMesTitulo->text(), QStringLiteral("Total base Imponible del mes 9 :"));
        EXPECT_EQ(p->LblRetenidoMesTitulo->text(), QStringLiteral("Total retenido del mes 9 :"));
        // These are the month's figures before this payment: its own 500000 and 10000 are not
        // added in.
        EXPECT_EQ(p->LblBaseMes->text(), Dos(450000));
        EXPECT_EQ(p->LblRetenidoMes->text(), Dos(4520));
        EXPECT_EQ(p->LblPagoActual->text(), QStringLiteral("Pago actual sin impuestos :"));
        EXPECT_EQ(p->EdtPagoActual->text(), Dos(500000));
        EXPECT_TRUE(p->EdtPagoActual->isReadOnly());
        EXPECT_EQ(s.LblImporte->text(), QStringLiteral("Importe a Retener :"));
        EXPECT_EQ(s.EdtImporte->text(), Dos(10000));
        // This background marks an amount that is being withheld. It goes away while a row waits
        // for its calculation and when the result stays below the minimum.
        EXPECT_EQ(s.EdtImporte->palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
        EXPECT_FALSE(s.EdtImporte->isEnabled());

        // New with one row edits that row; the certificate number is not
        // typed.
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_TRUE(f->Editando());
        EXPECT_EQ(s.Grd->rowCount(), 1);
        EXPECT_FALSE(s.EdtNro->isEnabled());
        EXPECT_TRUE(p->ChkEsInscripto->isEnabled());
        // Another concept: the row waits for its calculation, Save may not.
        const int comisiones = p->CmbConceptosRG830->findData(QStringLiteral("25"));
        ASSERT_GE(comisiones, 0);
        p->CmbConceptosRG830->setCurrentIndex(comisiones);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it to run the window's handler.
        emit p->CmbConceptosRG830->activated(comisiones);
        EXPECT_EQ(p->LblPagoActual->text(), QStringLiteral("Importe Actual Comisión sin Impuestos :"));
        // For concept 78 this field was read-only and showed the net; for this concept the amount
        // can be typed.
        EXPECT_FALSE(p->EdtPagoActual->isReadOnly());
        EXPECT_EQ(p->LblNoSujeto->text(), Dos(16830));
        EXPECT_EQ(p->LblTasa->text(), QStringLiteral("% ") + Dos(0));
        // The former 10000 leaves the total as soon as the concept changes, without waiting for
        // the new calculation.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 0);
        EXPECT_FALSE(s.EdtImporte->isEnabled());
        EXPECT_NE(s.EdtImporte->palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
        EXPECT_FALSE(f->BtnGuardar->isEnabled());
        EXPECT_TRUE(s.BtnCalcular->isEnabled());
        // Cancelled: the row as it was.
        Tecla(Foco(f), Qt::Key_Escape);
        EXPECT_FALSE(f->Editando());
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 10000);
        EXPECT_EQ(p->CmbConceptosRG830->currentData().toString(), QStringLiteral("78"));

        // Not registered: no non-taxable amount, 10 %; F2 computes it.
        EXPECT_FALSE(p->ChkEsInscripto->isEnabled());
        // The box is disabled outside an edit, and click() does nothing on a disabled widget, so
        // Insert has to come first.
        Tecla(Foco(f), Qt::Key_Insert);
        p->ChkEsInscripto->click();
        EXPECT_TRUE(f->Editando());
        EXPECT_EQ(p->LblNoSujeto->text(), Dos(0));
        EXPECT_EQ(p->LblTasa->text(), QStringLiteral("% ") + Dos(10));
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 0);
        Tecla(Foco(f), Qt::Key_F2);
        // (450000 + 500000) at 10 % - 4520.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 90480);
        // With no non-taxable amount the whole 950000 counts: 10 % is 95000, less the 4520 already
        // withheld.
        EXPECT_EQ(s.EdtImporte->text(), Dos(90480));
        // Once the row is computed, the amount can be typed over and Save is available; both were
        // off after the change of concept above.
        EXPECT_TRUE(s.EdtImporte->isEnabled());
        EXPECT_TRUE(f->BtnGuardar->isEnabled());
        f->BtnGuardar->click();
        EXPECT_FALSE(f->Editando());
        TRRetencionPago fila;
        // Reads the stored row instead of the widgets, to show that Save reached the table. Its
        // base is this payment's 500000 alone, although the calculation also used the month's
        // 450000.
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::Ganancias, 0, fila));
        EXPECT_FALSE(fila.EsInscripto);
        EXPECT_DOUBLE_EQ(fila.Porc, 10);
        EXPECT_DOUBLE_EQ(fila.BaseImp, 500000);
        f->BtnVolver->click();
    });
    EXPECT_EQ(Pagar(931, 605000), 3);
    EXPECT_EQ(seam.messages(), QStringList{});
}

TEST_F(FrmConformacionRetenciones, ANewProposalEndsTheEditOfAWithholdingRow)
{
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        TSubTabRetencion& s = p->RetGanPago;
        Tecla(Foco(f), Qt::Key_F8);
        ASSERT_EQ(s.Grd->rowCount(), 1);
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 10000);
        // The income-tax row being edited when the other taxes change.
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->Editando());
        f->EdtOtrosTributos->setText(QStringLiteral("5000"));
        // setText does not emit editingFinished, so it is emitted by hand. It makes the window
        // propose the withholdings again while the row is still open.
        emit f->EdtOtrosTributos->editingFinished();
        // Proposed again on a net of 495000: (450000 + 495000 - 224000) at
        // 2 % - 4520; no edit is left over.
        EXPECT_FALSE(f->Editando());
        // The window and its panel each answer Editando, and a new proposal has to end the edit in
        // both.
        EXPECT_FALSE(p->Editando());
        EXPECT_FALSE(f->BtnCancelar->isEnabled());
        EXPECT_FALSE(f->BtnGuardar->isEnabled());
        // The net falls by the whole 5000. 945000 less 224000 is 721000, 2 % of that is 14420, and
        // less 4520 it leaves 9900.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 9900);
        // Cancel now brings back nothing of the former proposal.
        f->BtnCancelar->click();
        TRRetencionPago fila;
        // Cancel is disabled by now, and Qt's click() then does nothing, so both the grid and the
        // table must still hold the new proposal.
        ASSERT_EQ(s.Grd->rowCount(), 1);
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::Ganancias, 0, fila));
        EXPECT_DOUBLE_EQ(fila.BaseImp, 495000);
        EXPECT_DOUBLE_EQ(fila.Importe, 9900);
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 9900);

        // The same with the letter-M box and the VAT field: the proposal
        // wins over the row being edited, Save has nothing to write.
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->Editando());
        // Adding 1000 to the VAT now in force makes sure that the field really changes, whatever
        // VAT the window had worked out.
        f->EdtIVA->setText(Dos(f->Conf.VTTOT.ImporteIVA + 1000));
        emit f->EdtIVA->editingFinished();
        EXPECT_FALSE(f->Editando());
        EXPECT_FALSE(p->Editando());
        // The new total is not worked out here; it is kept only to show that the click on Save
        // leaves it alone.
        const double trasIVA = f->Conf.TotRet;
        f->BtnGuardar->click();
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, trasIVA);
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->Editando());
        f->ChkBoxFactM->click();
        EXPECT_FALSE(f->Editando());
        EXPECT_FALSE(p->Editando());
        f->BtnVolver->click();
    });
    EXPECT_EQ(Pagar(931, 605000), 3);
}

TEST_F(FrmConformacionRetenciones, BelowTheMinimumTheIncomeTaxRowSaysWhyAndKeepsNoAmount)
{
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        TSubTabRetencion& s = p->RetGanPago;
        Tecla(Foco(f), Qt::Key_F8);
        ASSERT_EQ(s.Grd->rowCount(), 1);
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 0);
        // The row is there although it withholds nothing, and it can still be calculated, which is
        // how the user gets to see the reason.
        EXPECT_TRUE(s.BtnCalcular->isEnabled());
        // (450000 + 500 - 224000) at 2 % - 4520 = 10.00, below 240.00.
        Tecla(s.Grd, Qt::Key_F2);
        // The message quotes the result, not the minimum: 226500 at 2 % is 4530, less 4520 gives
        // 10.00. It appears in the sub-tab's own label and not as a message box.
        EXPECT_EQ(s.LblMsj->text(), QStringLiteral("El resultado del cálculo ") +
                                        FormatFloat(QStringLiteral("$ 0.00"), 10) +
                                        QStringLiteral(" no supera el monto mínimo de retención. No debe Retener."));
        EXPECT_EQ(s.EdtImporte->text(), Dos(0));
        EXPECT_NE(s.EdtImporte->palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
        EXPECT_FALSE(s.EdtImporte->isEnabled());
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 0);
        EXPECT_EQ(p->LblBaseMes->text(), Dos(450000));
        EXPECT_EQ(p->LblRetenidoMes->text(), Dos(4520));
        f->BtnVolver->click();
    });
    EXPECT_EQ(Pagar(931, 605), 3);
}

TEST_F(FrmConformacionRetenciones, TheExemptionCertificateDeletesTheIncomeTaxRow)
{
    // One answer for each click on the exemption box: No for the first, Yes for the second.
    seam.answerMessage(mrNo);
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        Tecla(Foco(f), Qt::Key_F8);
        ASSERT_EQ(p->RetGanPago.Grd->rowCount(), 1);
        EXPECT_TRUE(p->ChkExencion->isEnabled());
        p->ChkExencion->click(); // No: the withholding stays
        // The click had already ticked the box, so answering No has to untick it again as well as
        // keep the row.
        EXPECT_FALSE(p->ChkExencion->isChecked());
        EXPECT_EQ(p->RetGanPago.Grd->rowCount(), 1);
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 10000);
        p->ChkExencion->click(); // Yes
        EXPECT_TRUE(p->ChkExencion->isChecked());
        EXPECT_EQ(p->RetGanPago.Grd->rowCount(), 0);
        // The grid and the table behind it are checked apart, since an empty grid alone would not
        // prove that the row was deleted.
        EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetGan")), 0);
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 0);
        // With no row left there is nothing for the registered box or the concept list to act on.
        EXPECT_FALSE(p->ChkEsInscripto->isEnabled());
        EXPECT_FALSE(p->CmbConceptosRG830->isEnabled());
        EXPECT_EQ(f->PgCtrl->tabText(f->PgCtrl->indexOf(f->TabRetenciones)), QStringLiteral("Retenciones [F8]"));
        f->BtnVolver->click();
    });
    EXPECT_EQ(Pagar(931, 605000), 3);
    EXPECT_EQ(seam.messages(), (QStringList{kPreguntaExencion, kPreguntaExencion}));
}

TEST_F(FrmConformacionRetenciones, TheSocialSecurityConceptWithholdsOnlyAboveFortyPesos)
{
    // The two cases sit on either side of the minimum. The comparison is strict: a result of
    // exactly 40.00 is still not withheld.
    struct Caso {
        double importe;  // the payment; its net at 8 %
        double retenido; // what the row keeps
        bool mensaje;    // told that it is not withheld
    };
    // 605.00: net 500.00, 40.00, not withheld; 605.77: net 500.63, 40.05.
    const Caso casos[] = {{605.00, 0, true}, {605.77, 40.05, false}};
    const QString minimo = QStringLiteral("El cálculo no supera el monto mínimo(") +
                           FormatFloat(QStringLiteral("$ 0.00"), 40) +
                           QStringLiteral(")de retención. No debe Retener.");
    for (const Caso& c : casos) {
        // The seam outlives each round of the loop, so it is cleared for the second payment to
        // count only its own messages.
        seam.clear();
        // Capturing by reference is fine here, because Pagar runs the steps before the round ends
        // and c goes away.
        AlAbrir([&](QDialog* d) {
            TFrmCobrosPagosConformacion* f = Frm(d);
            TPnlRetencionesConformacion* p = f->PnlRet;
            Tecla(Foco(f), Qt::Key_F8);
            p->PgCtrlRet->setCurrentWidget(p->RetSUSS.Tab);
            TSubTabRetencion& s = p->RetSUSS;
            // This total holds whatever income tax the opening proposed, so the later check
            // measures only what the social security row adds.
            const double antes = f->Conf.TotRet;
            // New: certificate 1556/03 at no rate yet.
            Tecla(Foco(f), Qt::Key_Insert);
            ASSERT_EQ(s.Grd->rowCount(), 1);
            EXPECT_TRUE(f->Editando());
            EXPECT_TRUE(p->CmbConceptoSUSS->isEnabled());
            // "Concepto :": services of investigation and security, 8 %.
            const int i = p->CmbConceptoSUSS->findText(QStringLiteral("1769/04"), Qt::MatchStartsWith);
            ASSERT_GE(i, 0);
            p->CmbConceptoSUSS->setCurrentIndex(i);
            emit p->CmbConceptoSUSS->activated(i);
            // Choosing the concept computes and saves the row at once. In income tax a new concept
            // leaves the row open, waiting for its calculation.
            EXPECT_FALSE(f->Editando());
            TRRetencionPago fila;
            ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::SUSS, 0, fila));
            EXPECT_EQ(fila.CodigoRegimen, QStringLiteral("1769/04"));
            EXPECT_EQ(fila.Concepto, QStringLiteral("Servicios de investigación y seguridad"));
            EXPECT_DOUBLE_EQ(fila.Porc, 8);
            // Below the minimum the row is not removed: it keeps its concept and its 8 % with an
            // amount of 0.
            EXPECT_DOUBLE_EQ(fila.Importe, c.retenido) << c.importe;
            EXPECT_DOUBLE_EQ(f->Conf.TotRet, antes + c.retenido) << c.importe;
            EXPECT_EQ(s.LblMsj->text(), c.mensaje ? minimo : QString()) << c.importe;
            f->BtnVolver->click();
        });
        EXPECT_EQ(Pagar(931, c.importe), 3);
        // New told first that a row at no rate is not withheld.
        const QStringList m = seam.messages();
        // The row at no rate accounts for one message in both cases. At 605.00 the chosen concept
        // adds a second with the same text, while 40.05 is withheld and adds none.
        ASSERT_EQ(m.size(), c.mensaje ? 2 : 1) << c.importe;
        EXPECT_EQ(m.last(), minimo);
    }
}

TEST_F(FrmConformacionRetenciones, AMonotributoSupplierIsAskedBeforeIncomeTaxAndExemptFromSocialSecurity)
{
    TREmpresa e = Empresa(931);
    // The window works from the record it is given, so changing this copy is enough to bring up
    // the monotributo questions, and supplier 931 stays as stored for the other tests.
    e.CodCondIVA = 7;
    TAComprobantesImpagos imp;
    seam.answerMessage(mrNo);  // the proposal: no income tax
    seam.answerMessage(mrNo);  // New on income tax: not applied
    seam.answerMessage(mrYes); // New again: applied
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        // The first No was used up by the proposal while the window was still opening, before
        // these steps ran.
        EXPECT_EQ(p->RetGanPago.Grd->rowCount(), 0);
        Tecla(Foco(f), Qt::Key_F8);
        p->PgCtrlRet->setCurrentWidget(p->RetGanPago.Tab);
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_FALSE(f->Editando());
        EXPECT_EQ(p->RetGanPago.Grd->rowCount(), 0);
        EXPECT_FALSE(p->CmbConceptosRG830->isEnabled());
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_TRUE(f->Editando());
        ASSERT_EQ(p->RetGanPago.Grd->rowCount(), 1);
        // A monotributo supplier is not registered in income tax by the box.
        EXPECT_FALSE(p->ChkEsInscripto->isEnabled());
        // Gives up the new income tax row, so that the Insert on the next sub-tab does not start
        // with an edit open.
        f->BtnCancelar->click();
        // Social security: told, nothing added.
        p->PgCtrlRet->setCurrentWidget(p->RetSUSS.Tab);
        // No answer is queued for this Insert: social security leaves no choice, and its message
        // is a statement without a question.
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_FALSE(f->Editando());
        EXPECT_EQ(p->RetSUSS.Grd->rowCount(), 0);
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp,
                                               EncodeDate(2026, 9, 25), e, 0, 605000),
              3);
    const QString linea2 = QStringLiteral("Recuerde que para cumplir esta condición, el beneficiario deberá \n"
                                          "entregar copia del comprobante de acreditación de inscripción vigente.\n");
    // The order follows the steps: the proposal, the refused Insert, the accepted one and social
    // security. The first three each use one of the queued answers.
    EXPECT_EQ(seam.messages(), (QStringList{PreguntaMonotributo(QStringLiteral("Aplicar Retención de Ganancias?")),
                                            QStringLiteral("Sujeto adherido al Monotributo es exento de Retención.\n") +
                                                linea2 + QStringLiteral("Aplicar Retención?"),
                                            QStringLiteral("Sujeto adherido al Monotributo es exento de Retención.\n") +
                                                linea2 + QStringLiteral("Aplicar Retención?"),
                                            QStringLiteral("Sujeto adherido al Monotributo es exento de Retención.")}));
}

TEST_F(FrmConformacionRetenciones, AGrossIncomeRowIsComputedWhenItsRateIsLeft)
{
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        Tecla(Foco(f), Qt::Key_F8);
        p->PgCtrlRet->setCurrentWidget(p->RetIB.Tab);
        TSubTabRetencion& s = p->RetIB;
        // isVisibleTo tells whether the button would be seen if the window were shown, so the
        // check does not depend on the window's own state.
        EXPECT_TRUE(s.BtnCalcular->isVisibleTo(f));
        // New: the City of Buenos Aires, no rate yet.
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->Editando());
        ASSERT_EQ(s.Grd->rowCount(), 1);
        EXPECT_EQ(p->CmbProvincia->currentData().toInt(), 1);
        // 1.5 % of the net 500000.00.
        s.EdtPorc->setText(QStringLiteral("1.5"));
        emit s.EdtPorc->editingFinished();
        EXPECT_EQ(s.EdtImporte->text(), Dos(7500));
        EXPECT_EQ(s.EdtBase->text(), Dos(500000));
        // The 10000 of income tax proposed at the opening stays, and the gross-income row is added
        // to it, 17500 in all.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 10000 + 7500);
        // Leaving the amount saves the row.
        emit s.EdtImporte->editingFinished();
        EXPECT_FALSE(f->Editando());
        TRRetencionPago fila;
        // Read after the edit has ended, so these are the values saved by leaving the amount,
        // without a click on Save.
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::IIBB, 0, fila));
        EXPECT_EQ(fila.TipoComprobante, 105);
        EXPECT_EQ(fila.NroPtoVta, QStringLiteral("0000"));
        EXPECT_DOUBLE_EQ(fila.Porc, 1.5);
        EXPECT_DOUBLE_EQ(fila.Importe, 7500);
        f->BtnVolver->click();
    });
    EXPECT_EQ(Pagar(931, 605000), 3);
    EXPECT_EQ(seam.messages(), QStringList{});
}

TEST_F(FrmConformacionRetenciones, ADollarPaymentKeepsTheExactBaseRateAndAmountWhenOnlyTheDateIsEdited)
{
    // The rate is read before it is overwritten and written back once the window has closed,
    // because the tests share the schema.
    const double valorAntes = GetDivisaValor('D');
    Conexion().exec(QStringLiteral("UPDATE Divisas SET Valor = 1012.3456 WHERE Codigo = 'D'"));
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        // The exact net is taken from the window's data, since the fields show it rounded to two
        // decimals and the rows below must keep it whole.
        const double neto = f->Conf.VTTOT.NetoGravado;
        // The base in pesos has more than two decimals.
        ASSERT_NE(Dos(neto).toDouble(), neto);
        Tecla(Foco(f), Qt::Key_F8);
        // The income tax computed on the exact payment shown.
        TSubTabRetencion& g = p->RetGanPago;
        ASSERT_EQ(g.Grd->rowCount(), 1);
        ASSERT_TRUE(g.BtnCalcular->isEnabled());
        Tecla(g.Grd, Qt::Key_F2);
        TRRetencionPago fila;
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::Ganancias, 0, fila));
        // (the table keeps nine decimals)
        EXPECT_NEAR(fila.BaseImp, neto, 1e-8);

        // A gross-income row at 2.5 %, saved by leaving its amount.
        p->PgCtrlRet->setCurrentWidget(p->RetIB.Tab);
        TSubTabRetencion& s = p->RetIB;
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->Editando());
        s.EdtPorc->setText(QStringLiteral("2.5"));
        emit s.EdtPorc->editingFinished();
        emit s.EdtImporte->editingFinished();
        ASSERT_FALSE(f->Editando());
        TRRetencionPago antes;
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::IIBB, 0, antes));
        EXPECT_NEAR(antes.BaseImp, neto, 1e-8);
        EXPECT_DOUBLE_EQ(antes.Porc, 2.5);
        // ImporteDiv holds the pesos here, cut to two decimals and not rounded, and Importe holds
        // the dollars obtained by dividing them by the rate of 1012.3456.
        EXPECT_DOUBLE_EQ(antes.ImporteDiv, TruncadoTest(2.5 * neto / 100, 2));
        // Dollars, as the table keeps them (nine decimals).
        EXPECT_NEAR(antes.Importe, antes.ImporteDiv / 1012.3456, 1e-9);

        // Only the date edited: the rest as it was.
        s.Grd->setCurrentCell(0, 0);
        // Emitted by hand in place of the user's double click or Enter on the row, which opens it
        // for editing.
        emit s.Grd->itemActivated(s.Grd->item(0, 0));
        ASSERT_TRUE(f->Editando());
        s.DtFecha->setDate(QDate(2026, 9, 24));
        f->BtnGuardar->click();
        ASSERT_FALSE(f->Editando());
        TRRetencionPago despues;
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::IIBB, 0, despues));
        EXPECT_EQ(ToQDate(despues.Fecha), QDate(2026, 9, 24));
        // Compared exactly, with no tolerance: both rows were read back from the same table, so a
        // value taken again from its two-decimal text would show up as a difference.
        EXPECT_EQ(despues.BaseImp, antes.BaseImp);
        EXPECT_EQ(despues.Porc, antes.Porc);
        EXPECT_EQ(despues.ImporteDiv, antes.ImporteDiv);
        EXPECT_EQ(despues.Importe, antes.Importe);

        // A figure typed is still taken.
        emit s.Grd->itemActivated(s.Grd->item(0, 0));
        ASSERT_TRUE(f->Editando());
        s.EdtBase->setText(QStringLiteral("500000.25"));
        f->BtnGuardar->click();
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::IIBB, 0, despues));
        // Only the base was typed, so it takes the new figure while the rate stays as stored.
        EXPECT_DOUBLE_EQ(despues.BaseImp, 500000.25);
        EXPECT_EQ(despues.Porc, antes.Porc);
        f->BtnVolver->click();
    });
    TAComprobantesImpagos imp;
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp,
                                               EncodeDate(2026, 9, 25), Empresa(931), 'D', 603.37),
              3);
    Conexion().exec(
        QStringLiteral("UPDATE Divisas SET Valor = %1 WHERE Codigo = 'D'").arg(RealMySqlStr(4, valorAntes)));
}

TEST_F(FrmConformacionRetenciones, AnotherWithholdingTakesItsRateOfTheAmountTruncated)
{
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    seam.answerMessage(mrNo);
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlRetencionesConformacion* p = f->PnlRet;
        Tecla(Foco(f), Qt::Key_F8);
        p->PgCtrlRet->setCurrentWidget(p->RetOtra.Tab);
        TSubTabRetencion& s = p->RetOtra;
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->Editando());
        // The base proposed for this collection is the whole 1000.55, whereas the payments above
        // start from the net without taxes.
        EXPECT_EQ(s.EdtBase->text(), Dos(1000.55));
        // 3.33 % of 1000.55 is 33.318315: 33.31, not 33.32.
        s.EdtPorc->setText(QStringLiteral("3.33"));
        emit s.EdtPorc->editingFinished();
        EXPECT_EQ(s.EdtImporte->text(), Dos(33.31));
        f->BtnGuardar->click();
        // No other withholding was proposed for this collection, so the total is this row alone.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 33.31);
        TRRetencionPago fila;
        ASSERT_TRUE(TConformacionCobrosPagos::LeerRetencion(TTablaRetencion::Otra, 0, fila));
        EXPECT_EQ(fila.TipoComprobante, 120);
        EXPECT_EQ(fila.Concepto, QStringLiteral("Retención"));
        EXPECT_DOUBLE_EQ(fila.Porc, 3.33);
        // Delete asks first: No keeps it, Yes takes it away.
        Tecla(s.Grd, Qt::Key_Delete);
        EXPECT_EQ(s.Grd->rowCount(), 1);
        Tecla(s.Grd, Qt::Key_Delete);
        EXPECT_EQ(s.Grd->rowCount(), 0);
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 0);
        // A VAT row added and cancelled is not kept.
        p->PgCtrlRet->setCurrentWidget(p->RetIVA.Tab);
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_EQ(p->RetIVA.Grd->rowCount(), 1);
        f->BtnCancelar->click();
        // Insert had already put the row in the grid before any Save, so Cancel has to take it out
        // of the grid and leave nothing in its table.
        EXPECT_EQ(p->RetIVA.Grd->rowCount(), 0);
        EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetIva")), 0);
        f->BtnVolver->click();
    });
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 1000.55),
        3);
    // Only the two deletions ask; cancelling the new VAT row brings up no message.
    EXPECT_EQ(seam.messages(), (QStringList{QStringLiteral("Seguro de Eliminar la Retención?"),
                                            QStringLiteral("Seguro de Eliminar la Retención?")}));
}

} // namespace
