// The editor window's answers to the questions before the save and to the
// payment's, offscreen on the real server: each question opens its dialog,
// and what the user types or picks comes back to the question.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ModoPago.h"
#include "invoicing/ui/FrmDlgCompras.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/FrmModoPago.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Every test gets its own window of the article-invoice kind, while the company schema is built
// once for the suite and shared. The tests take the window's question callbacks and call them
// directly, so no voucher has to be started or saved.
class VentanaPreGuardado : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmpreguardado"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        w = std::make_unique<TFrmFacturador>(TFFactArticulos);
        // Stopped so that the window's timer cannot fire inside the event loop that an open dialog
        // runs.
        w->TimerFront->stop();
    }
    void TearDown() override
    {
        // The window goes first, while the data module and the settings it was built on still
        // exist.
        w.reset();
        LiberarDataModule();
        LiberarIni();
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
    std::unique_ptr<TFrmFacturador> w;
};

} // namespace

TEST_F(VentanaPreGuardado, TheDocumentAndPackagesComeFromTheNumberDialog)
{
    const TPreguntasPreGuardado p = w->PreguntasPreGuardado();
    // The answer is set up before the question is asked: p.Dni returns only once its dialog
    // closes, so the handler is what types the value and presses F2.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmIntDlg*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), kTituloDNI);
        f->JvSpnEditCant->setValue(28456123);
        Tecla(f, Qt::Key_F2);
    });
    int dni = 0;
    EXPECT_TRUE(p.Dni(dni));
    EXPECT_EQ(dni, 28456123);
    // Esc cancels.
    AlAbrir([](QDialog* d) { Tecla(d, Qt::Key_Escape); });
    int bultos = 0;
    EXPECT_FALSE(p.Bultos(bultos));
}

TEST_F(VentanaPreGuardado, TypedNumbersComeBackAsTypedAndCutToTheirWidth)
{
    const TPreguntasPreGuardado p = w->PreguntasPreGuardado();
    // Twenty-seven characters with an apostrophe, a backslash, double quotes and an accent. They
    // have to come back unescaped, and cut only where kLargoNroPresup says.
    const QString raro = QStringLiteral("O'Higgins \\ \"5\" y más texto");
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmLinea*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), kTituloNroPresupuesto);
        f->EditLinea->setText(raro);
        Tecla(f, Qt::Key_F2);
    });
    // The variable starts with another text, so the last check also shows that accepting
    // overwrites it.
    QString t = QStringLiteral("PR-1");
    EXPECT_TRUE(p.NroPresup(kTituloNroPresupuesto, t, kLargoNroPresup));
    EXPECT_EQ(t, raro.left(kLargoNroPresup));
}

TEST_F(VentanaPreGuardado, ThePurchasePricesComeFromTheirBoxes)
{
    const TPreguntasPreGuardado p = w->PreguntasPreGuardado();
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmFactDlgPreciosCompras*>(d);
        ASSERT_NE(f, nullptr);
        // Ticking the weighted cost or the sale prices ticks the purchase
        // price; clearing it afterwards leaves the others.
        f->ChkBxPonderando->setChecked(true);
        f->ChkBxPreciosVenta->setChecked(true);
        EXPECT_TRUE(f->ChkBxPrecioCompra->isChecked());
        // Cleared last: ticking either of the other two boxes afterwards would switch it on again.
        f->ChkBxPrecioCompra->setChecked(false);
        Tecla(f, Qt::Key_F2);
    });
    // Each flag starts as the opposite of its expected result, so a dialog that wrote nothing back
    // would fail all three checks.
    bool precio = true, ponderando = false, venta = false;
    EXPECT_TRUE(p.PreciosCompra(precio, ponderando, venta));
    EXPECT_FALSE(precio);
    EXPECT_TRUE(ponderando);
    EXPECT_TRUE(venta);
}

TEST_F(VentanaPreGuardado, ThePaymentModeComesFromItsWindow)
{
    const TPreguntasGuardado p = w->PreguntasGuardado();
    ASSERT_TRUE(p.ModoPago);
    ASSERT_TRUE(p.Conformacion);
    ASSERT_TRUE(p.Imputar);
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmModoPago*>(d);
        ASSERT_NE(f, nullptr);
        // The set passed below offers only CPContado and CPCombinado, so the button for the
        // current account has to be disabled. F3 then answers CPCombinado.
        EXPECT_FALSE(f->BtnCtaCte->isEnabled());
        Tecla(f, Qt::Key_F3);
    });
    EXPECT_EQ(p.ModoPago(SetOfByte({CPContado, CPCombinado})), CPCombinado);
}

TEST_F(VentanaPreGuardado, TheChangeDialogFillsTheAmountAndTheCash)
{
    const TPreguntasPreGuardado p = w->PreguntasPreGuardado();
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDlgVuelto*>(d);
        ASSERT_NE(f, nullptr);
        f->EdtImporteRecibido->setText(QStringLiteral("1500"));
        Tecla(f, Qt::Key_F2);
    });
    // The amount goes in as 1210.55 and must come out unchanged, while the cash starts at 0 and
    // takes the 1500 typed in the box.
    double aImputar = 1210.55, recibido = 0;
    EXPECT_TRUE(p.Vuelto(4, QStringLiteral("$"), true, aImputar, recibido));
    EXPECT_DOUBLE_EQ(aImputar, 1210.55);
    EXPECT_DOUBLE_EQ(recibido, 1500);
}

// A sale paid in cash or from a credit balance, and a purchase paid from a
// balance in favour, are saved by the treasury's automatic entries.
TEST_F(VentanaPreGuardado, TheAutomaticReceiptsAreTheTreasurysEntries)
{
    using Efectivo = decltype(&PrendeFrmCobrosPagosConformacionAutoEnEfectivo);
    using Saldo = decltype(&PrendeFrmCobrosPagosConformacionAutoSaldoCtaCte);
    const TPreguntasGuardado p = w->PreguntasGuardado();
    // std::function::target gives a pointer only when the stored callable has exactly that type. A
    // lambda wrapped round the treasury's function would give null here, so the test proves that
    // the function itself is stored.
    ASSERT_NE(p.AutoEnEfectivo.target<Efectivo>(), nullptr);
    EXPECT_EQ(*p.AutoEnEfectivo.target<Efectivo>(), &PrendeFrmCobrosPagosConformacionAutoEnEfectivo);
    ASSERT_NE(p.AutoSaldoCtaCte.target<Saldo>(), nullptr);
    EXPECT_EQ(*p.AutoSaldoCtaCte.target<Saldo>(), &PrendeFrmCobrosPagosConformacionAutoSaldoCtaCte);
    // The finish's questions carry them, unless a caller set its own.
    const TPreguntasGeneracion g = w->PreguntasGeneracion();
    ASSERT_NE(g.Pago.AutoEnEfectivo.target<Efectivo>(), nullptr);
    ASSERT_NE(g.Pago.AutoSaldoCtaCte.target<Saldo>(), nullptr);
    // A lambda has another type, so target<Efectivo> turns null for this callback. The one for the
    // balance keeps the treasury's function, which shows that each is replaced on its own.
    w->PreguntasPago.AutoEnEfectivo = [](TOperCobranza, TOrigenImputacion, TAComprobantesImpagos&, TDateTime,
                                         const TREmpresa&, double,
                                         const TPreguntasCobroPago&) { return TResultadoCobroPago{}; };
    EXPECT_EQ(w->PreguntasGeneracion().Pago.AutoEnEfectivo.target<Efectivo>(), nullptr);
    EXPECT_NE(w->PreguntasGeneracion().Pago.AutoSaldoCtaCte.target<Saldo>(), nullptr);
}
