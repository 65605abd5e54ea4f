// The purchase dialogs offscreen: the three dates (the voucher date carried
// into the other two on leaving it, F2 and Esc), and the price-update
// choices (the plain update ticked by the other two, cancel gives nothing).
#include "core/text/Fechas.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ui/FrmDlgCompras.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

// Runs the two purchase dialogs through calls that take their values by reference, with a handler
// acting on the dialog while the call is blocked. They differ on cancel: the date dialog leaves
// the caller's variables alone, whereas the price dialog sets its three flags to false. Neither
// test opens a database.
TEST(FrmArticulosCompras3Fechas, LeavingTheVoucherDateResetsTheOtherTwo)
{
    ScriptedSeam seam;
    // The half is noon: whole days count the date and the fraction the time. The result below is 5
    // December plus 0.5, so a new date keeps the time of day.
    TDateTime compra = EncodeDate(2026, 12, 1) + 0.5;
    TDateTime liva = EncodeDate(2026, 12, 3);
    TDateTime vence = EncodeDate(2026, 12, 31);
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosCompras3Fechas*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Condiciones de Comprobante"));
        EXPECT_EQ(f->DTPckFCompra->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(f->DTPckFLiva->date(), QDate(2026, 12, 3));
        // Set before the voucher date is left, so that this 15 January is overwritten with 5
        // December too.
        f->DTPckFVence->setDate(QDate(2027, 1, 15));
        f->DTPckFCompra->setDate(QDate(2026, 12, 5));
        // setDate() does not emit editingFinished, so leaving the field is imitated.
        emit f->DTPckFCompra->editingFinished();
        EXPECT_EQ(f->DTPckFLiva->date(), QDate(2026, 12, 5));
        EXPECT_EQ(f->DTPckFVence->date(), QDate(2026, 12, 5));
        // A later change of the VAT-book date stays.
        f->DTPckFLiva->setDate(QDate(2026, 12, 7));
        Tecla(f->DTPckFLiva, Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmArticulosCompras3Fechas(compra, liva, vence), 1);
    EXPECT_DOUBLE_EQ(compra, EncodeDate(2026, 12, 5) + 0.5);
    EXPECT_DOUBLE_EQ(liva, EncodeDate(2026, 12, 7));
    EXPECT_DOUBLE_EQ(vence, EncodeDate(2026, 12, 5));

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosCompras3Fechas*>(d);
        f->DTPckFCompra->setDate(QDate(2020, 1, 1));
        Tecla(f->DTPckFCompra, Qt::Key_Escape);
    });
    // The voucher date chosen before Escape, 1 January 2020, is discarded.
    EXPECT_EQ(PrendeFrmArticulosCompras3Fechas(compra, liva, vence), 2);
    EXPECT_DOUBLE_EQ(compra, EncodeDate(2026, 12, 5) + 0.5);
}

TEST(FrmFactDlgPreciosCompras, TheOtherChoicesTickThePlainUpdate)
{
    ScriptedSeam seam;
    struct Caso {
        const char* nombre;
        std::function<void(TFrmFactDlgPreciosCompras*)> accion;
        int resultado;
        bool compra, ponderando, venta;
    };
    const Caso casos[] = {
        {"untouched", [](TFrmFactDlgPreciosCompras* f) { Tecla(f, Qt::Key_F2); }, 1, true, false, false},
        {"weighted ticks the plain one, clearing it leaves the weighted",
         [](TFrmFactDlgPreciosCompras* f) {
             // The plain update starts ticked, so it is cleared first to show that the tick comes
             // from the other box.
             f->ChkBxPrecioCompra->setChecked(false);
             f->ChkBxPonderando->setChecked(true);
             EXPECT_TRUE(f->ChkBxPrecioCompra->isChecked());
             // The link works one way: clearing the plain update leaves the weighted one, hence
             // false, true, false.
             f->ChkBxPrecioCompra->setChecked(false);
             EXPECT_TRUE(f->ChkBxPonderando->isChecked());
             Tecla(f->ChkBxPonderando, Qt::Key_F2);
         },
         1, false, true, false},
        {"sale prices tick the plain one",
         [](TFrmFactDlgPreciosCompras* f) {
             f->ChkBxPrecioCompra->setChecked(false);
             f->ChkBxPreciosVenta->setChecked(true);
             f->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
         },
         1, true, false, true},
        {"cancelled gives nothing",
         [](TFrmFactDlgPreciosCompras* f) {
             // Accepted, this would give true, true, false; cancelled, the three come back false.
             f->ChkBxPonderando->setChecked(true);
             Tecla(f, Qt::Key_Escape);
         },
         2, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AlAbrir([&c](QDialog* d) {
            auto* f = qobject_cast<TFrmFactDlgPreciosCompras*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Actualizar Precios"));
            c.accion(f);
        });
        // Starting from true proves that the call writes the false values itself, on cancel as
        // well.
        bool compra = true, ponderando = true, venta = true;
        EXPECT_EQ(PrendeFrmFactDlgPreciosCompras(compra, ponderando, venta), c.resultado);
        EXPECT_EQ(compra, c.compra);
        EXPECT_EQ(ponderando, c.ponderando);
        EXPECT_EQ(venta, c.venta);
    }
}
