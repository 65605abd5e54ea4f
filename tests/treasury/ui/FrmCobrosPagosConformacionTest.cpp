// The composition window driven as a user would: its caption and concept,
// the function keys that switch tabs, cash typed and saved, "Terminar"
// returning 1 when the save succeeds, cancelling and going back, and a
// payment whose withholdings stop it before the window shows.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "vouchers/Comprobantes.h"
#include "core/seam/Seam.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

TFrmCobrosPagosConformacion* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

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

class FrmConformacion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmconf"), true)); }
    void SetUp() override
    {
        InicIni();
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        SetGrabarCobroPago({});
        SetProponenteRetenciones(nullptr);
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
        LiberarIni();
    }
    static QString* schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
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
    RetencionFija ret;
    SetProponenteRetenciones(&ret);
    TAComprobantesImpagos imp;
    seam.answerMessage(mrNo);  // "Cancela la operación?." No: stays open
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        EXPECT_EQ(FrmCobrosPagosConformacion, f);
        EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Conformación de Pago en Pesos a Empresa : ")));
        EXPECT_EQ(f->EdtConcepto->text(), QStringLiteral("Pago a Cuenta"));
        EXPECT_EQ(f->LblImporte->text(), QStringLiteral("Total a Imputar $ :"));
        // The proposed withholding is on its tab and in the totals.
        EXPECT_EQ(f->GrdRetenciones->rowCount(), 1);
        EXPECT_EQ(f->PgCtrl->tabText(f->PgCtrl->indexOf(f->TabRetenciones)), QStringLiteral("Retenciones [F8] (1)"));
        EXPECT_DOUBLE_EQ(f->Conf.Restan, 950);
        Tecla(Foco(f), Qt::Key_F6);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabTrfBco);
        Tecla(Foco(f), Qt::Key_F8);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabRetenciones);
        Tecla(Foco(f), Qt::Key_F3);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabEfectivo);
        Tecla(Foco(f), Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12), 0,
                                               1000),
              3);
    EXPECT_EQ(FrmCobrosPagosConformacion, nullptr);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Cancela la operación?.")});

    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12), 0,
                                               1000),
              2);

    // A proposal that stops the payment: no window, result 0.
    ret.resultado = false;
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, 0, Empresa(12), 0,
                                               1000),
              0);
}

TEST_F(FrmConformacion, CashTypedAndSavedThenTerminarReturnsOneWhenTheSaveSucceeds)
{
    int grabados = 0;
    double efectivo = 0;
    SetGrabarCobroPago([&](TConformacionCobrosPagos& c) {
        ++grabados;
        efectivo = c.TotEfectivo;
        return true;
    });
    TREmpresa e = Empresa(3);
    e.CuentaCC = false;
    TAComprobantesImpagos imp;
    seam.answerMessage(mrYes); // "Realiza la operación?."
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        EXPECT_EQ(f->PgCtrl->currentWidget(), f->TabEfectivo);
        EXPECT_FALSE(f->JvXPBtnOk->isEnabled());
        EXPECT_EQ(f->StMsj(), QStringLiteral("El Importe a Aplicar debe ser Igual al Importe a Imputar."));
        EXPECT_FALSE(f->EdtImporteEfectivo->isEnabled());
        Tecla(Foco(f), Qt::Key_Insert);
        EXPECT_TRUE(f->Editando());
        EXPECT_TRUE(f->EdtImporteEfectivo->isEnabled());
        f->EdtImporteEfectivo->setText(QStringLiteral("1250"));
        Tecla(f->EdtImporteEfectivo, Qt::Key_F2);
        EXPECT_FALSE(f->Editando());
        EXPECT_EQ(f->GrdEfectivo->rowCount(), 1);
        EXPECT_DOUBLE_EQ(f->Conf.Restan, 0);
        EXPECT_TRUE(f->JvXPBtnOk->isEnabled());
        Tecla(Foco(f), Qt::Key_F9);
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, imp, 0, e, 'P',
                                               1250),
              1);
    EXPECT_EQ(grabados, 1);
    EXPECT_DOUBLE_EQ(efectivo, 1250);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Realiza la operación?.")});
}

TEST_F(FrmConformacion, AFailedSaveKeepsTheWindowOpen)
{
    SetGrabarCobroPago([](TConformacionCobrosPagos&) { return false; });
    TAComprobantesImpagos imp;
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        TFrmCobrosPagosConformacion* f = Frm(d);
        f->Conf.AplicarSaldoCtaCte(400);
        f->Refrescar();
        EXPECT_TRUE(f->JvXPBtnOk->isEnabled());
        f->JvXPBtnOk->click();
        EXPECT_TRUE(f->isVisible());
        f->BtnVolver->click();
    });
    EXPECT_EQ(PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, Empresa(3), 0,
                                               400),
              3);
}

} // namespace
