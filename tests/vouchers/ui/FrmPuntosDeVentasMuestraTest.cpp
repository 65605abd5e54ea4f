// The point-of-sale picker offscreen: a company's points of sale with their
// issuing method, the one chosen handed back; a company without any tells
// so and gives 0; an empty id list gives 0 without a word.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"

#include <gtest/gtest.h>

#include <QTableWidget>

using namespace trv;
using namespace trv::test;

TEST(FrmPuntosDeVentasMuestra, ChoosesAPointOfSaleOrTellsThereIsNone)
{
    const QString schema = FreshCompany(QStringLiteral("frmptosvta"), true);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    ScriptedSeam seam;

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmPuntosDeVentasMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Puntos de ventas disponibles"));
        ASSERT_EQ(f->GrdPtosVta->rowCount(), 3);
        EXPECT_EQ(f->GrdPtosVta->horizontalHeaderItem(2)->text(), QStringLiteral("Método"));
        EXPECT_EQ(f->GrdPtosVta->item(2, 0)->text(), QStringLiteral("0003"));
        EXPECT_EQ(f->GrdPtosVta->item(2, 2)->text(), QStringLiteral("Factura Electrónica Web Service"));
        f->GrdPtosVta->setCurrentCell(1, 0);
        Tecla(f->GrdPtosVta, Qt::Key_F2);
    });
    // A value that is not the expected answer, so that the 2 below must have been written by the
    // picker. Row 1 is the second row, and F2 accepts it.
    quint16 id = 9;
    EXPECT_EQ(PrendeFrmPuntosDeVentasMuestra(1, {}, id), 1);
    EXPECT_EQ(id, 2);

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmPuntosDeVentasMuestra*>(d);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->GrdPtosVta->rowCount(), 2);
        // Emits the grid's signal directly, with no mouse event. The second row has to be id 3 for
        // the list "4, 3", so the rows do not come in ascending order of id.
        emit f->GrdPtosVta->cellDoubleClicked(1, 0);
    });
    EXPECT_EQ(PrendeFrmPuntosDeVentasWIdsIN(QStringLiteral("4, 3"), id), 1);
    EXPECT_EQ(id, 3);
    EXPECT_TRUE(seam.messages().isEmpty());

    id = 9;
    // No handler is set because no dialog is expected. The id goes in as 9 and must come out as 0,
    // so a caller never keeps its old value when there is nothing to choose.
    EXPECT_EQ(PrendeFrmPuntosDeVentasMuestra(9, {}, id), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se encuentran puntos de ventas disponibles.")});
    seam.clear();
    // Set again because the call before left it at 0, which would make the next check pass without
    // proving anything.
    id = 9;
    EXPECT_EQ(PrendeFrmPuntosDeVentasWIdsIN(QString(), id), 0);
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(seam.messages().isEmpty());
    LiberarDataModule();
}
