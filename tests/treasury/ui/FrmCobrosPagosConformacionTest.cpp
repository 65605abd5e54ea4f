// The composition window driven as a user would: its caption and concept,
// the function keys that switch tabs, cash typed and saved, "Terminar"
// returning 1 when the save succeeds, cancelling and going back, a payment
// whose withholdings stop it before the window shows, the "Tributos" group,
// the letter-M box, the point of sale and the cash user of a payment, a
// withholding typed on its tab, and an excess re-imputed at "Terminar".
#include "articles/ui/FrmtrvScanner.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "treasury/CobrosPagosGuardar.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "treasury/CobrosPagos.h"
#include "support/ProveedoresPrueba.h"
#include "support/EscanerPrueba.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "core/text/Decimal.h"
#include "core/ui/InputDlgs.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "treasury/TCheques.h"
#include "treasury/ui/CapturaImagenes.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/PnlMediosConformacion.h"
#include "printing/ui/EsperaVentanas.h"
#include "printing/ui/FrmWebBCRA.h"
#include "printing/ui/PaginaWeb.h"
#include "vouchers/ui/FrmDlgNroCompLegalPtsVtas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

TFrmCobrosPagosConformacion* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// A proposer with a fixed outcome: one row of 2.5 % on 2000, which is 50. It writes to the
// composition's table and leaves the object it receives alone, so the window has to pick the row
// up from there. The flag it returns decides whether the payment goes on; false keeps the window
// from opening.
class RetencionFija : public TProponenteRetenciones {
public:
    bool Proponer(TConformacionCobrosPagos&) override
    {
        Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetIB (Fecha, Provincia, BaseImp, Porc, Importe) "
                                       "VALUES ('2026-12-01', 'Buenos Aires', 2000, 2.5, 50)"));
        return resultado;
    }
    bool resultado = true;
};

// Records what each proposal saw of the composition.
class RetencionEspia : public TProponenteRetenciones {
public:
    // Copies the values at the moment of the call, so a check shows what the proposal was given
    // and not what the composition became later. It adds no rows and always lets the payment
    // continue.
    bool Proponer(TConformacionCobrosPagos& c) override
    {
        ++veces;
        ptoVta = c.IdPtoVtaConformacion;
        facturaM = c.FacturaM;
        neto = c.VTTOT.NetoGravado;
        return true;
    }
    int veces = 0;
    qint32 ptoVta = 0;
    bool facturaM = false;
    double neto = 0;
};

// Prepares a company whose receipts can be saved without further questions, and undoes the hooks
// that tests install. GoogleTest builds a new fixture object for each test, so the program folder,
// the accounting double and the queued answers start afresh, while the schema and its rows carry
// over.
class FrmConformacion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmconf"), true)); }
    void SetUp() override
    {
        // Settings come first, then the connection, then the active user and the vouchers;
        // TearDown releases the module and the settings in the opposite order.
        InicIni();
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // The receipts the window's saves write are numbered at every point
        // of sale; the branch issues plain receipts without asking.
        Conexion().exec(QStringLiteral(
            "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, "
            "Copias) SELECT P.Id_PtoVta, 42, 'Recibo', 'RC', 1, 'Cobros', 900, 1 FROM PuntosDeVentas P WHERE NOT EXISTS "
            "(SELECT 1 FROM NumeradoresComprobantes N WHERE N.Id_PtoVta = P.Id_PtoVta AND N.Tipo = 42)"));
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET EmiteReciboX = 0, EmiteRecibosLegales = 0, "
                                       "PreguntaNroRecibo = 0"));
        // The saves book no automatic entry here.
        contabilidad.UsaAsientosAutomaticos = [] { return false; };
    }
    // The collections saved so far (receipts in force) and the last one.
    static int Cobros()
    {
        // Receipts of type 42 not in state 22. Since the suite shares the schema, the number means
        // something only as a difference from an earlier call.
        return Valor<int>(
            QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 42 AND Estado <> 22"));
    }
    // Takes the highest id as the newest, so it must be called right after the save it is meant to
    // find.
    static qint32 UltimoCobro()
    {
        return Valor<int>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes WHERE TipoComprobante = 42"));
    }
    static double TotalDe(qint32 id)
    {
        return Valor<double>(QStringLiteral("SELECT Total FROM Comprobantes WHERE Id_Comprobante = %1").arg(id));
    }
    void TearDown() override
    {
        // These hooks outlive the fixture. The proposer in particular is often a local of the test
        // and is already destroyed here, so the pointer must be reset before anything can call it
        // again.
        QuitarFallasInyectadas();
        SetProponenteRetenciones(nullptr);
        SetImputarComprobantesImpagos({});
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
        LiberarIni();
    }
    static QString* schema;
    TempProgramFolder programa;
    DobleContabilidad contabilidad;
    ScriptedSeam seam;
    // Returns a copy, so a test may change fields such as CuentaCC without touching the stored
    // company.
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
};
QString* FrmConformacion::schema = nullptr;

TEST_F(FrmConformacion, FunctionKeysSwitchTabsAndCancelAsksFirst)
{
    // Must outlive every opening below, since only its address is handed over.
    RetencionFija ret;
    SetProponenteRetenciones(&ret);
    TAComprobantesImpagos imp;
    seam.answerMessage(mrNo); // "Cancela la operación?." No: stays open
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Conformación de Pago en Pesos a Empresa : ")));
        EXPECT_EQ(f->EdtConcepto->text(), QStringLiteral("Pago a Cuenta"));
        EXPECT_EQ(f->LblImporte->text(), QStringLiteral("Total a Imputar $ :"));
        // The proposed withholding is on its tab and in the totals.
        EXPECT_EQ(f->PnlRet->RetIB.Grd->rowCount(), 1);
        EXPECT_EQ(f->PgCtrl->tabText(f->PgCtrl->indexOf(f->TabRetenciones)), QStringLiteral("Retenciones [F8] (1)"));
        // 1000 to pay less the proposed 50 leaves 950.
        EXPECT_DOUBLE_EQ(f->Conf.Restan, 950);
        Tecla(Foco(f), Qt::Key_F6);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabTrfBco);
        Tecla(Foco(f), Qt::Key_F8);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabRetenciones);
        Tecla(Foco(f), Qt::Key_F3);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabEfectivo);
        Tecla(Foco(f), Qt::Key_Escape);
        // Escape asked its question and got No, so the window is still there.
        EXPECT_TRUE(f->isVisible());
        // Going back closes without asking; the single message checked after the call confirms it.
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12),
                                               0, 1000),
              3);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Cancela la operación?.")});

    seam.answerMessage(mrYes);
    // The same key, now answered Yes, closes the window with result 2.
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12),
                                               0, 1000),
              2);

    // A proposal that stops the payment: no window, result 0.
    ret.resultado = false;
    // No callback is registered, because no window may appear.
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12),
                                               0, 1000),
              0);
}

TEST_F(FrmConformacion, CashTypedAndSavedThenTerminarReturnsOneWhenTheSaveSucceeds)
{
    // Taken before the window opens, so that exactly one new receipt can be proved.
    const int antes = Cobros();
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    seam.answerMessage(mrYes); // "Realiza la operación?."
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabEfectivo);
        // The whole 1250 is still unassigned, so finishing is off and the status line says why.
        EXPECT_FALSE(f->JvXPBtnOk->isEnabled());
        EXPECT_EQ(f->StMsj(), QStringLiteral("El Importe a Aplicar debe ser Igual al Importe a Imputar."));
        // F9 before the amounts agree asks nothing and saves nothing.
        Tecla(Foco(f), Qt::Key_F9);
        EXPECT_TRUE(f->isVisible());
        // The amount can be typed only while a row is being edited, and Insert starts one.
        EXPECT_FALSE(f->EdtImporteEfectivo->isEnabled());
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_TRUE(f->Editando());
        EXPECT_TRUE(f->EdtImporteEfectivo->isEnabled());
        f->EdtImporteEfectivo->setText(QStringLiteral("1250"));
        // While editing, F2 stores the row and ends the edit; it doesn't close the window.
        Tecla(f->EdtImporteEfectivo, Qt::Key_F2);
        EXPECT_FALSE(f->Editando());
        EXPECT_EQ(f->GrdEfectivo->rowCount(), 1);
        // 1250 to collect less 1250 in cash leaves 0, the condition that turns the finish button
        // on.
        EXPECT_DOUBLE_EQ(f->Conf.Restan, 0);
        EXPECT_TRUE(f->JvXPBtnOk->isEnabled());
        Tecla(Foco(f), Qt::Key_F9);
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, imp, 0, e,
                                               'P', 1250),
              1);
    EXPECT_EQ(Cobros(), antes + 1);
    EXPECT_DOUBLE_EQ(TotalDe(UltimoCobro()), 1250);
    // One question in all: the early F9 asked nothing and so didn't use up the queued answer.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Realiza la operación?.")});
}

TEST_F(FrmConformacion, AReceiptNumberTypedByHandIsProposedByItsDialogAndSaved)
{
    // The branch issues receipts X and asks their number: the save opens
    // the number dialog, which proposes the point of sale's next free number.
    Conexion().exec(QStringLiteral("UPDATE Sucursales SET EmiteReciboX = 1, PreguntaNroRecibo = 1"));
    // These receipts have type 90, so Cobros, which counts type 42, would not see them. SetUp puts
    // the branch switches back to 0 for the next test.
    const auto recibosX = [] {
        return Valor<int>(
            QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 90 AND Estado <> 22"));
    };
    const int antes = recibosX();
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    seam.answerMessage(mrYes); // "Realiza la operación?."
    QString propuesto;
    QString esperado;
    AlAbrir([&](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        Tecla(Foco(f), Qt::Key_Insert);
        f->EdtImporteEfectivo->setText(QStringLiteral("640"));
        Tecla(f->EdtImporteEfectivo, Qt::Key_F2);
        ASSERT_TRUE(f->JvXPBtnOk->isEnabled());
        // The number dialog opens in the middle of the save, so its callback must be in place
        // before F9.
        AlAbrir([&](QDialog* n) {
            auto* dlg = qobject_cast<TFrmDlgNroCompLegalPtsVtas*>(n);
            ASSERT_NE(dlg, nullptr);
            // Read from the dialog, so the expected number is worked out for the very point of
            // sale being offered.
            const int pto = dlg->CmbxPtoVta->currentData().toInt();
            // The highest receipt number of that point of sale, plus one.
            esperado = QString::number(
                Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(CAST(NroComprobante AS UNSIGNED)), 0) FROM "
                                             "Comprobantes WHERE TipoComprobante = 90 AND Id_PtoVta = %1 AND "
                                             "Estado NOT IN (3, 22)")
                                  .arg(pto)) +
                1);
            // Both numbers are taken before accept is clicked; after the save the maximum would
            // already include the new receipt. With 41 as the highest valid number 42 is expected,
            // and with none IFNULL gives 0 and so 1. The cast compares as numbers, since as text
            // "9" would beat "10".
            propuesto = dlg->EdtNroComp->text();
            dlg->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
        });
        Tecla(Foco(f), Qt::Key_F9);
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, imp, 0, e,
                                               'P', 640),
              1);
    EXPECT_EQ(recibosX(), antes + 1);
    // Both strings start empty and would be equal if the dialog had never opened, so this check
    // must go with the next one.
    EXPECT_FALSE(propuesto.isEmpty());
    EXPECT_EQ(propuesto, esperado);
    // The newest type 90 receipt must carry the proposed number exactly as the dialog displayed
    // it.
    EXPECT_EQ(
        Valor<QString>(QStringLiteral("SELECT NroComprobante FROM Comprobantes WHERE Id_Comprobante = "
                                      "(SELECT MAX(Id_Comprobante) FROM Comprobantes WHERE TipoComprobante = 90)")),
        propuesto);
}

TEST_F(FrmConformacion, TerminarInvoicesTheBankedPartOfACollectionWithTheSwitchOn)
{
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsQXR"), QStringLiteral("SI"));
    QList<qint32> facturados;
    // Stands in for the invoicing step and only records which collection it was asked to invoice.
    SetFacturarParteBancarizadaDeCobro([&](qint32 idCobro, qint32&) { facturados << idCobro; });
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    // Adds the cash straight to the composition. Refrescar is then needed for the window to
    // recalculate and enable the finish button, without which F9 does nothing.
    const auto componer = [](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        f->Conf.AgregarEfectivo('P', 1, 800);
        f->Refrescar();
        ASSERT_TRUE(f->JvXPBtnOk->isEnabled());
        Tecla(Foco(f), Qt::Key_F9);
    };
    // The save fails: the window stays and nothing is invoiced.
    seam.answerMessage(mrYes);
    // Makes the insert into the cash table fail, so the save breaks after the user has confirmed.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Caja"), 1);
    AlAbrir([&](QDialog* d) {
        componer(d);
        EXPECT_TRUE(d->isVisible());
        // The window stayed open, so the callback has to close it or the call below would not
        // return.
        Frm(d)->BtnVolver->click();
    });
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 800), 3);
    EXPECT_TRUE(facturados.isEmpty());
    // Removed before the second attempt, which has to get through the same insert.
    QuitarFallasInyectadas();
    // Saved: the collection just written is invoiced, once.
    seam.answerMessage(mrYes);
    AlAbrir(componer);
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 800), 1);
    // Comparing the whole list checks two things at once: the id is the receipt just written, and
    // the hook ran only once.
    EXPECT_EQ(facturados, QList<qint32>{UltimoCobro()});
    // The hook refers to a local of this test, and TearDown doesn't clear it, so it is removed
    // here.
    SetFacturarParteBancarizadaDeCobro({});
}

TEST_F(FrmConformacion, AFailingBankedPartInvoiceStillClosesTheSavedCollection)
{
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsQXR"), QStringLiteral("SI"));
    const int antes = Cobros();
    int facturas = 0;
    // Throws after counting, so the test can tell a hook that failed once from one that was never
    // reached or was called again.
    SetFacturarParteBancarizadaDeCobro([&](qint32, qint32&) {
        ++facturas;
        throw AppError(QStringLiteral("No se pudo emitir la factura de la parte bancarizada"));
    });
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    seam.answerMessage(mrYes); // "Realiza la operación?."
    seam.answerMessage(mrYes); // a second one, should the window stay open
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        f->Conf.AgregarEfectivo('P', 1, 650);
        f->Refrescar();
        ASSERT_TRUE(f->JvXPBtnOk->isEnabled());
        Tecla(Foco(f), Qt::Key_F9);
        // A user seeing the window still open would press F9 again.
        if (f->isVisible() && f->JvXPBtnOk->isEnabled()) {
            // Were the window still open, this press would save a second collection. The counts
            // after the call, one more receipt and one invoice attempt, would reveal it.
            Tecla(Foco(f), Qt::Key_F9);
            if (f->isVisible())
                f->BtnVolver->click();
        }
    });
    // The result is 1 although the invoice failed, because the collection itself is already saved.
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 650), 1);
    EXPECT_EQ(Cobros(), antes + 1);
    EXPECT_EQ(facturas, 1);
    // The confirmation, then the invoice's error.
    const QStringList m = seam.messages();
    // The size is asserted first because the lines below index both messages.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Realiza la operación?."));
    EXPECT_TRUE(m[1].contains(QStringLiteral("factura"))) << m[1].toStdString();
    SetFacturarParteBancarizadaDeCobro({});
}

TEST_F(FrmConformacion, AFailedSaveKeepsTheWindowOpen)
{
    // The save is refused at its cash row: the user is told why and that
    // nothing stands, and the window stays open.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Caja"), 1);
    const int antes = Cobros();
    TAComprobantesImpagos imp;
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        f->Conf.AgregarEfectivo('P', 1, 400);
        f->Refrescar();
        EXPECT_TRUE(f->JvXPBtnOk->isEnabled());
        // Uses the button where other tests use F9; both lead to the same save.
        f->JvXPBtnOk->click();
        EXPECT_TRUE(f->isVisible());
        f->BtnVolver->click();
    });
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 0, 400),
              3);
    // The failure at the cash row leaves no receipt behind: the save stands as a whole or not at
    // all.
    EXPECT_EQ(Cobros(), antes);
    // Needs at least two, so that the first message, the question, and the last, the refusal, are
    // different ones.
    ASSERT_GE(seam.messages().size(), 2) << seam.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seam.messages().first(), QStringLiteral("Realiza la operación?."));
    EXPECT_TRUE(seam.lastMessage().startsWith(QStringLiteral("Se ha cancelado la operación")))
        << seam.lastMessage().toStdString();
}

TEST_F(FrmConformacion, PaymentShowsTributosLetterMPointOfSaleAndCashUser)
{
    // Counts the proposals. Each change below that affects the withholdings must raise the count
    // by one, and a change that doesn't must leave it alone.
    RetencionEspia espia;
    SetProponenteRetenciones(&espia);
    TAComprobantesImpagos imp;
    AlAbrir([&](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        // The first proposal has already run by the time the window opens.
        EXPECT_EQ(espia.veces, 1);
        // Nothing imputed: VAT of 5000 at 21 % and its net.
        EXPECT_TRUE(f->GrpTributos->isVisibleTo(f));
        EXPECT_EQ(f->BtnIVA->text(), QStringLiteral("IVA %") + FormatFloat(QStringLiteral("0.00"), 21));
        EXPECT_EQ(f->EdtOtrosTributos->text(), FormatFloat(QStringLiteral("0.00"), 0));
        // 5000 / 1.21 = 4132.23, the net without VAT at 21 %.
        EXPECT_DOUBLE_EQ(espia.neto, 4132.23);
        // The demo company withholds income tax: the letter-M box shows.
        EXPECT_TRUE(f->ChkBoxFactM->isVisibleTo(f));
        f->ChkBoxFactM->click();
        // Ticking the box runs the proposal again, and the spy sees the new value, so the
        // composition is updated before the proposer is called.
        EXPECT_EQ(espia.veces, 2);
        EXPECT_TRUE(espia.facturaM);
        // Perceptions typed: the base loses them and the proposal runs.
        f->EdtOtrosTributos->setText(FormatFloat(QStringLiteral("0.00"), 132.23));
        // setText alone doesn't emit this signal, which is the point where the window takes the
        // new amount.
        emit f->EdtOtrosTributos->editingFinished();
        EXPECT_EQ(espia.veces, 3);
        // The other taxes come off the net: 4132.23 - 132.23 = 4000.
        EXPECT_DOUBLE_EQ(espia.neto, 4000);
        EXPECT_DOUBLE_EQ(f->Conf.VTTOT.NetoGravado, 4000);
        emit f->EdtOtrosTributos->editingFinished(); // unchanged: nothing
        EXPECT_EQ(espia.veces, 3);
        // Another point of sale from the picker (the branch's is 2).
        EXPECT_EQ(f->Conf.IdPtoVtaConformacion, 2);
        // The picker opens inside the button's click, so its callback is registered first.
        AlAbrir([](QDialog* l) {
            auto* lista = qobject_cast<TFrmListBoxDlg*>(l);
            ASSERT_NE(lista, nullptr);
            // Searched by prefix, as the entry starts with the four-digit point of sale; exactly
            // one may match.
            const QList<QListWidgetItem*> it = lista->cxListBox->findItems(QStringLiteral("0003"), Qt::MatchStartsWith);
            ASSERT_EQ(it.size(), 1);
            lista->cxListBox->setCurrentItem(it[0]);
            l->done(mrOk);
        });
        f->BtnPtoVta->click();
        EXPECT_EQ(f->Conf.IdPtoVtaConformacion, 3);
        // The spy got 3, so the point of sale is changed before the new proposal and not after it.
        EXPECT_EQ(espia.ptoVta, 3);
        EXPECT_EQ(espia.veces, 4);
        EXPECT_EQ(f->LblPtoVta->text(), QStringLiteral("Pto.Vta. : 0003"));
        // The cash user: the active user, and a profile-1 user may choose.
        EXPECT_EQ(f->Conf.IdUsuarioCaja, 1);
        EXPECT_EQ(f->CmbUsuario->currentData().toInt(), 1);
        EXPECT_TRUE(f->CmbUsuario->isEnabled());
        const int otro = f->CmbUsuario->findData(2);
        ASSERT_GE(otro, 0);
        f->CmbUsuario->setCurrentIndex(otro);
        // Changing the index from code doesn't emit activated, which Qt keeps for the user's own
        // choice, so the test emits it.
        emit f->CmbUsuario->activated(otro);
        EXPECT_EQ(f->Conf.IdUsuarioCaja, 2);
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12),
                                               0, 5000),
              3);

    // A collection has no "Tributos" group and proposes nothing.
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        EXPECT_FALSE(f->GrpTributos->isVisibleTo(f));
        EXPECT_FALSE(f->ChkBoxFactM->isVisibleTo(f));
        f->BtnVolver->click();
    });
    PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, Empresa(3), 0, 5000);
    // The spy is still installed, so an unchanged count of 4 shows that a collection never
    // consults it.
    EXPECT_EQ(espia.veces, 4);
}

TEST_F(FrmConformacion, AWithholdingTypedOnItsTabCountsInTheTotals)
{
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        Tecla(Foco(f), Qt::Key_F8);
        ASSERT_EQ(f->PgCtrl->currentWidget(), f->TabRetenciones);
        // A collection: the five kinds the customer may have withheld, each
        // on its sub-tab; no income tax of payments.
        TPnlRetencionesConformacion* p = f->PnlRet;
        int visibles = 0;
        for (int i = 0; i < p->PgCtrlRet->count(); ++i)
            visibles += p->PgCtrlRet->isTabVisible(i) ? 1 : 0;
        EXPECT_EQ(visibles, 5);
        // The income tax tab belongs to payments; the payment test below finds it as the current
        // one.
        EXPECT_FALSE(p->PgCtrlRet->isTabVisible(p->PgCtrlRet->indexOf(p->RetGanPago.Tab)));
        p->PgCtrlRet->setCurrentWidget(p->RetIB.Tab);
        TSubTabRetencion& s = p->RetIB;
        // The fields stay locked until Insert starts a row.
        EXPECT_FALSE(s.EdtImporte->isEnabled());
        // Hidden in a collection, where the customer's withholding is typed in; a payment shows
        // it.
        EXPECT_FALSE(s.BtnCalcular->isVisibleTo(f));
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_TRUE(f->Editando());
        EXPECT_TRUE(s.EdtImporte->isEnabled());
        // Insert adds its row at once, and only to the sub-tab in front: the VAT grid stays empty.
        EXPECT_EQ(s.Grd->rowCount(), 1);
        EXPECT_EQ(p->RetIVA.Grd->rowCount(), 0);
        s.EdtNro->setText(QStringLiteral("00000318"));
        s.EdtBase->setText(QStringLiteral("2000"));
        s.EdtPorc->setText(QStringLiteral("2.5"));
        s.EdtImporte->setText(QStringLiteral("50"));
        Tecla(s.EdtImporte, Qt::Key_F2);
        EXPECT_FALSE(f->Editando());
        EXPECT_FALSE(s.EdtImporte->isEnabled());
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 50);
        // 2.5 % of 2000 is 50, and 1000 - 50 leaves 950 to collect.
        EXPECT_DOUBLE_EQ(f->Conf.Restan, 950);
        EXPECT_EQ(f->PgCtrl->tabText(f->PgCtrl->indexOf(f->TabRetenciones)), QStringLiteral("Retenciones [F8] (1)"));
        // Edited again from the grid: the totals follow.
        s.Grd->setCurrentCell(0, 0);
        // Emitted by hand in place of the user activating the row; it loads the stored values back
        // into the fields.
        emit s.Grd->itemActivated(s.Grd->item(0, 0));
        EXPECT_TRUE(f->Editando());
        EXPECT_EQ(s.EdtNro->text(), QStringLiteral("00000318"));
        s.EdtImporte->setText(QStringLiteral("75"));
        f->BtnGuardar->click();
        // Base and rate are unchanged and would still give 50, so 75 shows that the typed amount
        // stands. The remainder follows: 1000 - 75 = 925.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 75);
        EXPECT_DOUBLE_EQ(f->Conf.Restan, 925);
        f->BtnVolver->click();
    });
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 1000), 3);
}

TEST_F(FrmConformacion, TerminarReimputesAnExcessBeforeSaving)
{
    // A sales invoice of the customer, half of it imputed.
    const qint32 id = Valor<int>(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes WHERE Id_Empresa = 3"));
    ASSERT_NE(id, 0);
    TAComprobantesImpagos imp;
    // Loads the real voucher; the fields below describe it as half paid, with 100 to impute and
    // 100 still owed.
    ASSERT_TRUE(GetRComprobante(id, imp[1].C));
    imp[1].ImporteAImputar = 100;
    imp[1].PorcAPagar = 50;
    imp[1].SaldoRestante = 100;
    imp[1].EstadoPos = 2; // partly paid

    const int antes = Cobros();
    TREmpresa e = Empresa(3);
    e.CuentaCC = true;
    // Captured by reference by the hook below, so the test can change the imputation window's
    // answer between the two runs: 3 goes back, 1 accepts.
    quint8 respuesta = 3;
    int imputaciones = 0;
    // Stands in for the imputation window. When it accepts, it returns the same invoice with the
    // amount it was asked to place, so the excess no longer exists.
    SetImputarComprobantesImpagos(
        [&](TOperCobranza, bool, TDateTime, char, TAComprobantesImpagos& ci, double& importe, const TREmpresa&) {
            ++imputaciones;
            if (respuesta == 1) {
                ci[1] = imp[1];
                ci[1].ImporteAImputar = importe;
            }
            return respuesta;
        });
    auto componer = [](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        f->Conf.AgregarEfectivo('P', 1, 150);
        f->Refrescar();
        // 100 to collect less 150 in cash gives -50. An excess still leaves the finish button on,
        // unlike an amount that falls short.
        EXPECT_DOUBLE_EQ(f->Conf.Restan, -50);
        ASSERT_TRUE(f->JvXPBtnOk->isEnabled());
        f->JvXPBtnOk->click();
    };
    // Back from the imputation window: the window stays, nothing saved.
    seam.answerMessage(mrYes); // "Realiza la operación?."
    // Two answers are needed, in this order: confirm the operation, then agree to impute the
    // excess again.
    seam.answerMessage(mrYes); // re-impute the excess
    AlAbrir([&](QDialog* d) {
        componer(d);
        EXPECT_TRUE(d->isVisible());
        Frm(d)->BtnVolver->click();
    });
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 100), 3);
    EXPECT_EQ(Cobros(), antes);
    // The imputation was really reached, so the unchanged receipt count comes from going back and
    // not from an earlier stop.
    EXPECT_EQ(imputaciones, 1);

    // Accepted: the new amount is saved.
    respuesta = 1;
    seam.answerMessage(mrYes);
    seam.answerMessage(mrYes);
    AlAbrir([&](QDialog* d) {
        componer(d);
        // Still open means the save did not stand: say why, and leave.
        if (d->isVisible()) {
            ADD_FAILURE() << seam.messages().join(QLatin1Char('|')).toStdString();
            // Closes the window even on failure, since the call below would otherwise wait for it
            // without end.
            Frm(d)->BtnVolver->click();
        }
    });
    EXPECT_EQ(
        PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 100), 1);
    EXPECT_EQ(Cobros(), antes + 1);
    // The receipt is saved for the 150 handed over, not for the 100 first asked.
    EXPECT_DOUBLE_EQ(TotalDe(UltimoCobro()), 150);
}

TEST_F(FrmConformacion, APaymentShowsTheEngineProposalAndF2ComputesARowAgain)
{
    SetProponenteRetenciones(ProponenteRetencionesPagos());
    TAComprobantesImpagos imp;
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        // 605000 on account: net 500000, income tax (500000 - 224000) at 2 %.
        EXPECT_DOUBLE_EQ(f->Conf.VTTOT.NetoGravado, 500000);
        TSubTabRetencion& s = f->PnlRet->RetGanPago;
        ASSERT_EQ(s.Grd->rowCount(), 1);
        // 500000 - 224000 = 276000, and 2 % of that is 5520.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 5520);
        Tecla(Foco(f), Qt::Key_F8);
        ASSERT_EQ(f->PgCtrl->currentWidget(), f->TabRetenciones);
        // The proposal's sub-tab is already in front when F8 is pressed.
        ASSERT_EQ(f->PnlRet->PgCtrlRet->currentWidget(), s.Tab);
        EXPECT_TRUE(s.BtnCalcular->isVisibleTo(f));
        // A withheld row: its amount may be typed and saved.
        s.Grd->setCurrentCell(0, 0);
        emit s.Grd->itemActivated(s.Grd->item(0, 0));
        EXPECT_TRUE(f->Editando());
        EXPECT_TRUE(s.EdtImporte->isEnabled());
        s.EdtImporte->setText(QStringLiteral("100"));
        f->BtnGuardar->click();
        EXPECT_FALSE(f->Editando());
        // The typed 100 replaces the computed amount in the totals until the row is computed
        // again.
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 100);
        s.Grd->setCurrentCell(0, 0);
        // With no edit open, F2 on the grid recalculates the row; during an edit the same key
        // stores it. The typed 100 gives way to 5520.
        Tecla(s.Grd, Qt::Key_F2); // computes it again
        EXPECT_DOUBLE_EQ(f->Conf.TotRet, 5520);
        EXPECT_EQ(s.LblMsj->text(), QString());
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12),
                                               0, 605000),
              3);
}

} // namespace

TEST_F(FrmConformacion, InfoBcraOpensTheDebtorPageFilledWithTheDrawersDigits)
{
    QTemporaryDir dir;
    // A local page with just the field to be filled, so the test needs no network.
    const QString pagina = dir.filePath(QStringLiteral("deudores.html"));
    QFile archivo(pagina);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("<html><body><form name=\"consulta\"><input name=\"CUIT\"></form></body></html>");
    archivo.close();
    // The setting holds the address up to the parameter name, so that the drawer's digits can
    // follow it.
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QStringLiteral("URLInfoBCRA"),
                     QUrl::fromLocalFile(pagina).toString() + QStringLiteral("?CUIT="));
    TAComprobantesImpagos imp;
    QString campo;
    bool abierta = false;
    AlAbrir([&](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlChequesConformacion* ch = f->TabCheques;
        // A received cheque's drawer, typed with its digits.
        for (int i = 0; i < ch->CmbClase->count(); ++i)
            if (ch->CmbClase->itemData(i).toInt() != int(ClaseChequePropio)) {
                // Picks the first class that isn't an own cheque, whatever its position, because
                // the drawer's number belongs to a received one.
                ch->CmbClase->setCurrentIndex(i);
                break;
            }
        ch->EdtCuit->setText(QStringLiteral("30708456124"));
        // Registered before InfoBCRA is called, which opens the page.
        AlAbrirVentana<TFrmWebBCRA>([&](TFrmWebBCRA* w) {
            abierta = true;
            TPaginaWebEngine p(w->wbWeb);
            // The page loads in the background, so the test waits until it is loaded and the field
            // is filled; reading at once could find it empty.
            EXPECT_TRUE(EsperarQue([&] {
                return w->DocLoaded() && !TWebControl(&p).WebFormFieldValue(0, QStringLiteral("CUIT")).isEmpty();
            }));
            campo = TWebControl(&p).WebFormFieldValue(0, QStringLiteral("CUIT"));
            w->BtnSalir->click();
        });
        // The button stays hidden; its command opens the page.
        EXPECT_FALSE(ch->BtnBCRA->isVisible());
        // Called directly, as a hidden button can't stand for the user's way in.
        ch->InfoBCRA();
        seam.answerMessage(mrYes); // "Cancela la operación?."
        Tecla(Foco(f), Qt::Key_Escape);
    });
    PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, Empresa(3), 'P', 800);
    // Without this flag a page that never opened would show up only as an empty field; the
    // messages are printed to help find the cause.
    EXPECT_TRUE(abierta) << seam.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo, QStringLiteral("30708456124"));
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("URLInfoBCRA"), QString());
}

TEST_F(FrmConformacion, ScanearStoresThePageOfSanesTestBackendAsTheChequesFront)
{
    EntornoEscaner entorno;
    seam.runPrograms(true);
    DobleDispositivos dispositivos;
    // Sends the cheque panel's scan request to EscanearJpeg with the title it was given, which is
    // how the scanner window gets its caption.
    dispositivos.Escanear = [](const QString& titulo) { return EscanearJpeg(titulo); };
    TAComprobantesImpagos imp;
    QString tituloEscaner;
    QByteArray frente;
    bool dorsoVacio = false;
    AlAbrir([&](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        TPnlChequesConformacion* ch = f->TabCheques;
        // Starts a cheque row for the image to belong to; Guardar stores both together.
        ch->Nuevo();
        ch->EdtNroCheque->setText(QStringLiteral("00451277"));
        ch->EdtImporte->setText(QStringLiteral("800"));
        // Yes marks the image as the front, which decides the column it goes into.
        seam.answerMessage(mrYes); // "La imagen es el frente del Cheque?"
        AlAbrir([&](QDialog* s) {
            auto* e = qobject_cast<TFrmtrvScanner*>(s);
            ASSERT_NE(e, nullptr);
            tituloEscaner = e->windowTitle();
            e->BtnEscanear->click();
            // Tick is called by hand so that the scan moves forward without waiting for real time
            // to pass.
            e->Tick();
            e->Tick();
            e->Tick();
            Tecla(e, Qt::Key_F2);
        });
        ch->BtnScanear->click();
        ch->Guardar();
        // Read before the window is cancelled, while the cheque is still in the pending
        // composition.
        QSqlQuery q = Conexion().query(QStringLiteral(
            "SELECT ImagenFrente, ImagenDorso IS NULL AS SinDorso FROM CobroConfCheques WHERE NroCheque = '00451277'"));
        // If no row was stored the image stays empty, and the size check after the call fails.
        if (q.next()) {
            frente = q.value(0).toByteArray();
            dorsoVacio = q.value(1).toBool();
        }
        seam.answerMessage(mrYes); // "Cancela la operación?."
        Tecla(Foco(f), Qt::Key_Escape);
    });
    PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, Empresa(3), 'P', 800);
    EXPECT_EQ(tituloEscaner, QStringLiteral("Escanear Frente del Cheque"));
    const QImage img = QImage::fromData(frente, "JPEG");
    // Data that can't be decoded gives a null image of size 0 x 0, so the size check also proves
    // that a readable JPEG was stored.
    EXPECT_EQ(img.size(), QSize(236, 295)) << seam.messages().join(QLatin1Char('|')).toStdString();
    // The back must stay NULL: a single scan answered as the front fills only that side.
    EXPECT_TRUE(dorsoVacio);
}
