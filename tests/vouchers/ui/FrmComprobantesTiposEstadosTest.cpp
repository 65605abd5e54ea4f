// The type and state picker offscreen on the demo company: the family
// buttons enabled for the sales set, the sales types listed with their
// states standing on "Todos", a letter jumping to a type, the choice handed
// back; cancel empties both sets; the states-only form.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace trv;
using namespace trv::test;

TEST(FrmComprobantesTiposEstados, SalesPickerStatesOnlyAndCancel)
{
    const QString schema = FreshCompany(QStringLiteral("frmtiposest"), true);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    ScriptedSeam seam;

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesTiposEstados*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tipo de Comprobantes y Estados"));
        // Only the sales family may be chosen, and it is.
        for (int i = 0; i < kCantFamiliasComprobantes; ++i)
            EXPECT_EQ(f->RdBtnFamilias[i]->isEnabled(), i == 0) << i;
        EXPECT_TRUE(f->RdBtnFamilias[0]->isChecked());
        EXPECT_TRUE(f->ChkTodosTipos->isHidden());
        ASSERT_GT(f->LstTipos->count(), 2);
        for (int i = 0; i < f->LstTipos->count(); ++i)
            EXPECT_TRUE(ComprobantesDeVenta.contains(f->LstTipos->item(i)->data(Qt::UserRole).toInt()));
        // "F" jumps to the first type named so, "Factura A".
        Tecla(f->LstTipos, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
        EXPECT_EQ(f->LstTipos->currentItem()->text(), QStringLiteral("Factura A"));
        ASSERT_NE(f->LstEstados->currentItem(), nullptr);
        EXPECT_EQ(f->LstEstados->currentItem()->text(), QStringLiteral("Todos"));
        // F5: the purchases are not offered, nothing changes.
        Tecla(Foco(f), Qt::Key_F5);
        EXPECT_TRUE(f->RdBtnFamilias[0]->isChecked());
        // Unpaid chosen with the type.
        f->LstEstados->clearSelection();
        for (int i = 0; i < f->LstEstados->count(); ++i)
            if (f->LstEstados->item(i)->text() == QStringLiteral("Pendiente"))
                f->LstEstados->item(i)->setSelected(true);
        Tecla(Foco(f), Qt::Key_F2);
    });
    SetOfTipoComprobante tipos = ComprobantesDeVenta;
    SetOfEstadoComprobante estados;
    EXPECT_EQ(PrendeFrmComprobantesTiposEstados(tipos, estados, true, true, false), 1);
    EXPECT_EQ(tipos, SetOfTipoComprobante{12});
    EXPECT_EQ(estados, SetOfEstadoComprobante{2});

    // Choosing only "Todos" gives any state; cancel empties both sets.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesTiposEstados*>(d);
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < kCantFamiliasComprobantes; ++i)
            EXPECT_TRUE(f->RdBtnFamilias[i]->isEnabled() || TiposDeFamilia(TFamiliaComprobantes(i)).isEmpty()) << i;
        EXPECT_TRUE(f->RdBtnFamilias[6]->isEnabled());
        f->findChild<QPushButton*>(QStringLiteral("cxBtnCancelar"))->click();
    });
    tipos.clear();
    estados = {2};
    EXPECT_EQ(PrendeFrmComprobantesTiposEstados(tipos, estados, true, true, true), 2);
    EXPECT_TRUE(tipos.isEmpty());
    EXPECT_TRUE(estados.isEmpty());

    // The states-only form over the states allowed.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesTiposEstados*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Estados de Comprobantes Posibles"));
        EXPECT_TRUE(f->GrpTipos->isHidden());
        ASSERT_EQ(f->LstEstados->count(), 3);
        EXPECT_EQ(f->LstEstados->currentItem()->text(), QStringLiteral("Todos"));
        // Double click on "Todos" accepts it alone.
        emit f->LstEstados->itemDoubleClicked(f->LstEstados->currentItem());
    });
    tipos.clear();
    estados = {7, 42, 99};
    EXPECT_EQ(PrendeFrmComprobantesTiposEstados(tipos, estados, false, true, false), 1);
    EXPECT_TRUE(estados.isEmpty());
    EXPECT_TRUE(seam.messages().isEmpty());
    LiberarDataModule();
}
