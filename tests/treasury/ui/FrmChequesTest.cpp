// The cheque windows driven as a user would, on the demo company: the
// payment's cheque tab (internal number, refusals), a collection's debit
// coupon, the portfolio list opening the detail, the detail opening the
// own-cheque dialog (whose accept stays off for an amount of 0), and the
// risk summary with its cheque buttons.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/Seam.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CreditoCtaCte.h"
#include "treasury/ui/FrmChequeNuevo.h"
#include "treasury/ui/FrmChequesABM.h"
#include "treasury/ui/FrmChequesMuestra.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/FrmCtaCteRiesgoFinanciero.h"
#include "core/data/Consulta.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the cheque and card tabs of the composition window, the portfolio list with its detail and
// own-cheque dialogs, and the risk summary against a demo company shared by the suite. Windows
// opened from other windows are handled by nested AlAbrir callbacks, each registered just before
// the action that opens the next one, and they close from the inside out. The windows report how
// they were left: 1 for accept, 2 for cancel, 3 for going back from the composition. Settings,
// connection, active user and voucher set-up are made in that order before each test.
class FrmCheques : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmchq"), true)); }
    void SetUp() override
    {
        InicIni();
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // Checked before the module is released, while what the test left behind still stands, so
        // every test also shows that its windows left no table locked.
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
        LiberarIni();
    }
    // A missing company is reported as a failure but doesn't stop the test, which then goes on
    // with a default record.
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
    static QString* schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
};
QString* FrmCheques::schema = nullptr;

TEST_F(FrmCheques, ChequesDeUnPagoPorNumeroInterno)
{
    // Left empty: nothing is being paid off, so the window composes a payment on account.
    TAComprobantesImpagos imp;
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
        ASSERT_NE(f, nullptr);
        Tecla(Foco(f), Qt::Key_F5);
        ASSERT_EQ(f->PgCtrl->currentWidget(), f->TabCheques);
        QLineEdit* nro = f->TabCheques->EdtNroInterno;
        // In a payment a cheque is picked by its internal number, so that field takes the place of
        // the cheque number. isVisibleTo asks about visibility relative to the window.
        EXPECT_TRUE(nro->isVisibleTo(f));
        EXPECT_FALSE(f->TabCheques->EdtNroCheque->isVisibleTo(f));
        // Four entries for the three refusals and one success: "abc" doesn't exist, 119 is not in
        // the portfolio, the first 117 is added and the second is a duplicate. The field is
        // emptied each time, accepted or not.
        for (const char* t : {"abc", "119", "117", "117"}) {
            nro->setFocus();
            nro->setText(QString::fromLatin1(t));
            Tecla(nro, Qt::Key_Return);
            EXPECT_TRUE(nro->text().isEmpty());
        }
        EXPECT_EQ(f->TabCheques->Grd->rowCount(), 1);
        EXPECT_EQ(f->PgCtrl->tabText(f->PgCtrl->indexOf(f->TabCheques)), QStringLiteral("Cheques [F5] (1)"));
        // 185000 is cheque 117 counted once, so the refused duplicate added nothing to the total.
        EXPECT_DOUBLE_EQ(f->Conf.TotCheques, 185000);
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12),
                                               0, 200000),
              3);
    // Three messages for four entries, in the order typed; the accepted cheque gives none.
    EXPECT_EQ(seam.messages(), (QStringList{QStringLiteral("El Nro.Interno no existe"),
                                            QStringLiteral("El Cheque no se encuentra en Cartera"),
                                            QStringLiteral("El Cheque ya se encuentra en la lista")}));
}

TEST_F(FrmCheques, CuponDeDebitoDeUnCobro)
{
    TAComprobantesImpagos imp;
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
        ASSERT_NE(f, nullptr);
        Tecla(Foco(f), Qt::Key_F7);
        ASSERT_EQ(f->PgCtrl->currentWidget(), f->TabTarjetas);
        f->BtnNuevo->click();
        // Asserted because the fields below can be filled only while a coupon is being edited.
        ASSERT_TRUE(f->Editando());
        TPnlTarjetasConformacion* t = f->TabTarjetas;
        EXPECT_EQ(t->CmbMarca->currentText(), QStringLiteral("VISA"));
        t->EdtImporte->setText(QStringLiteral("15000"));
        t->EdtNroCupon->setText(QStringLiteral("0044"));
        t->RbDebito->setChecked(true);
        f->BtnGuardar->click();
        EXPECT_FALSE(f->Editando());
        EXPECT_EQ(t->Grd->rowCount(), 1);
        // The coupon is already in the composition's own table here, before the window closes.
        // Ticking debit is what gives class 1.
        EXPECT_EQ(
            Valor<QString>(QStringLiteral("SELECT CONCAT(Clase, '|', CodigoTarjeta, '|', ROUND(ImporteTotal, 2)) FROM "
                                          "CobroConfTarjetas")),
            QStringLiteral("1|VISA|15000.00"));
        EXPECT_DOUBLE_EQ(f->Conf.TotTarjetas, 15000);
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, Empresa(2),
                                               'P', 15000),
              3);
}

// The list's double click opens the detail; the detail's own-cheque button
// opens the dialog, where an amount of 0 keeps accept off and F2 does
// nothing.
TEST_F(FrmCheques, ListaDetalleYDialogo)
{
    // The checks inside a callback don't run if its window never opens. These flags make that case
    // fail instead of passing unnoticed.
    bool detalle = false, dialogo = false;
    AlAbrir([&](QDialog* d) {
        auto* lista = qobject_cast<TFrmChequesMuestra*>(d);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Cheques en Cartera"));
        ASSERT_EQ(lista->Grilla->rowCount(), 2);
        EXPECT_EQ(lista->Grilla->item(0, 0)->text(), QStringLiteral("117"));
        // Registered inside the list's callback, before the double click that opens the detail.
        // Capturing by reference works because the outer call is still running.
        AlAbrir([&](QDialog* d2) {
            auto* det = qobject_cast<TFrmChequesABM*>(d2);
            ASSERT_NE(det, nullptr);
            detalle = true;
            EXPECT_EQ(det->EdtNroInterno->text().trimmed(), QStringLiteral("117"));
            AlAbrir([&](QDialog* d3) {
                auto* dlg = qobject_cast<TFrmChequeNuevo*>(d3);
                ASSERT_NE(dlg, nullptr);
                dialogo = true;
                EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Datos Cheque"));
                EXPECT_GT(dlg->CmbBanco->count(), 0);
                EXPECT_FALSE(dlg->cxBtnAceptar->isEnabled());
                dlg->EdtNumero->setText(QStringLiteral("000456"));
                // setText doesn't emit editingFinished, so the test emits it as if the user had
                // left the field. That step turns 000456 into 456.
                emit dlg->EdtNumero->editingFinished();
                EXPECT_EQ(dlg->EdtNumero->text(), QStringLiteral("456"));
                dlg->EdtImporte->setText(QStringLiteral("0"));
                emit dlg->EdtImporte->editingFinished();
                EXPECT_FALSE(dlg->cxBtnAceptar->isEnabled());
                EXPECT_EQ(dlg->StatusBar->text(), QStringLiteral("El Importe debe ser superior a Cero(0)."));
                // The key must obey the same condition as the disabled button, so the dialog stays
                // open.
                Tecla(Foco(dlg), Qt::Key_F2);
                EXPECT_TRUE(dlg->isVisible());
                dlg->BtnDiferidos->click(); // no deferred line: nothing shown
                dlg->cxBtnCancelar->click();
            });
            det->BtnChequePropio->click();
            det->cxBtnCancelar->click();
        });
        // The signal is emitted for the first cell, whose row holds cheque 117, the number the
        // detail must show.
        emit lista->Grilla->cellDoubleClicked(0, 0);
        lista->cxBtnCancelar->click();
    });
    TRCheque ch;
    EXPECT_EQ(PrendeFrmChequesMuestra(true, false, false, false, false, TREmpresa(), 0, 0, ch), 2);
    EXPECT_TRUE(detalle);
    EXPECT_TRUE(dialogo);
}

TEST_F(FrmCheques, ResumenDeRiesgo)
{
    // Balance 900 plus operation 100 uses 1000, exactly the limit, and leaves 0 available. The
    // window already words this as exceeding the limit, so the boundary belongs to the refused
    // side.
    TRVerificadorCredito r;
    r.IdEmpresa = 2;
    r.LimiteCC = 1000;
    r.SaldoCC = 900;
    r.TotalOperacion = 100;
    r.CreditoDisponibleResult = 0;
    bool lista = false;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmCtaCteRiesgoFinanciero*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Riesgo Financiero de Empresa CORRALON EL PROGRESO S.A."));
        EXPECT_EQ(f->LblInformacion->text(), QStringLiteral("La Empresa EXCEDE el Límite de Crédito."));
        // Only the colour is looked for, so the rest of the style may change freely.
        EXPECT_TRUE(f->EdtDisponible->styleSheet().contains(QStringLiteral("255, 128, 128")));
        EXPECT_EQ(f->EdtTotalUtilizado->text(), FormatFloat(QStringLiteral("#,##0.00"), 1000));
        EXPECT_FALSE(f->PnlChqCartera->isVisibleTo(f));
        AlAbrir([&](QDialog* d2) {
            auto* l = qobject_cast<TFrmChequesMuestra*>(d2);
            ASSERT_NE(l, nullptr);
            lista = true;
            // The button leads to the same two portfolio cheques that the list test finds.
            EXPECT_EQ(l->Grilla->rowCount(), 2);
            l->cxBtnCancelar->click();
        });
        f->BtnChqCartera->click();
        f->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmCtaCteRiesgoFinanciero(r), 1);
    EXPECT_TRUE(lista);
}

} // namespace
