// The lines window offscreen over a partly delivered order: caption,
// quantities, the pending panel within its limits and the correction to 0
// finishing the order; the line choice with every row selected, F10
// clearing them to an empty list; a voucher without lines tells so.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ui/FrmComprobanteDetalle.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

TEST(FrmComprobanteDetalle, PendingCorrectedAndLinesChosen)
{
    const QString schema = FreshCompany(QStringLiteral("frmdetalle"), true,
                                        {QStringLiteral("tests/vouchers/seeds/pedido-pendientes.sql")});
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                    "VALUES (3, 'rperez', 19, NULL, 20)"));
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(3);
    DefinirComprobantesAUtilizar(0);
    ScriptedSeam seam;
    TRComprobante pedido;
    ASSERT_TRUE(GetRComprobante(7501, pedido));

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobanteDetalle*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Detalle de "))) << f->windowTitle().toStdString();
        ASSERT_EQ(f->GrdLineas->rowCount(), 3);
        EXPECT_FALSE(f->GrdLineas->isColumnHidden(8));
        // The grinders: 1 of 3 delivered, 2 pending; at most 2 may be left.
        f->GrdLineas->setCurrentCell(0, 2);
        EXPECT_FALSE(f->PnlPendiente->isHidden());
        EXPECT_DOUBLE_EQ(f->EdtPendiente->maximum(), 2.0);
        EXPECT_DOUBLE_EQ(f->EdtPendiente->minimum(), 0.0);
        EXPECT_DOUBLE_EQ(f->EdtPendiente->value(), 2.0);
        EXPECT_FALSE(f->BtnCambiarPendiente->isEnabled());
        f->EdtPendiente->setValue(5); // kept at the limit
        EXPECT_DOUBLE_EQ(f->EdtPendiente->value(), 2.0);
        f->EdtPendiente->setValue(0);
        EXPECT_TRUE(f->BtnCambiarPendiente->isEnabled());
        f->BtnCambiarPendiente->click();
        EXPECT_FALSE(f->BtnCambiarPendiente->isEnabled());
        // The drills were all delivered: no panel.
        f->GrdLineas->setCurrentCell(1, 2);
        EXPECT_TRUE(f->PnlPendiente->isHidden());
        Tecla(Foco(f), Qt::Key_F2);
    });
    PrendeFrmComprobanteDetalle(pedido);
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 7501")), 42);

    // Choosing lines: all selected; F10 clears them and OK gives no id.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobanteDetalle*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->ChkSeleccionarTodos->isChecked());
        EXPECT_EQ(f->IdsElegidos(), QStringLiteral("7501,7502,7503"));
        Tecla(Foco(f), Qt::Key_F10);
        EXPECT_FALSE(f->ChkSeleccionarTodos->isChecked());
        Tecla(Foco(f), Qt::Key_F2);
    });
    QString ids = QStringLiteral("x");
    EXPECT_EQ(PrendeFrmComprobanteDetalleXIds(QString(), pedido, false, {}, ids), 1);
    EXPECT_EQ(ids, QString());

    // Only what is pending (nothing now) and the freight without article.
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_F2); });
    EXPECT_EQ(PrendeFrmComprobanteDetalleXIds(QString(), pedido, true, {}, ids), 1);
    EXPECT_EQ(ids, QStringLiteral("7503"));

    TRComprobante vacio = pedido;
    vacio.IdComprobante = 999999;
    EXPECT_EQ(PrendeFrmComprobanteDetalleXIds(QString(), vacio, false, {}, ids), 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El Comprobante no posee Detalle.")});
    LiberarDataModule();
}
