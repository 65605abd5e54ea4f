// The zones window, driven as a user would, in both modes: what it stores,
// what it refuses and what it gives back.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "entities/ui/FrmZonasABM.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// The zone ids used below, such as 3 for SCH and 6 for RCU, come from these scripts.
const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

// Uses EXPECT because ASSERT needs a function that returns void.
TFrmZonasABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmZonasABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Reads the window's own query, so it gives the codes the user sees listed, in that order.
QStringList Codigos(TFrmZonasABM* f)
{
    QStringList l;
    for (int r = 0; r < f->MyQ.recordCount(); ++r)
        l << f->MyQ.record(r).value(QStringLiteral("Codigo")).toString();
    return l;
}

// Reads the table itself, including deleted zones the window hides. Fields are joined by '|' and
// rows by commas in id order, as in "1|SCH|Sierras Chicas|22,1|NOR|Río Cuarto|20". The argument is
// pasted in as the WHERE condition.
QString Zona(const QString& donde)
{
    return Valor<QString>(
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', Id_Entidad, Codigo, Descripcion, Estado) ORDER BY "
                       "Id_Zona) FROM Zonas WHERE ") +
        donde);
}

// The schema is created once and changes stay in it. The first test expects SCH to be listed and
// the second deletes it, so their order matters.
class FrmZonas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmzon"), false, kSeeds); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString FrmZonas::schema;

} // namespace

TEST_F(FrmZonas, ANewZoneIsStoredAndACodeInUseIsRefused)
{
    qint32 id = 0;
    AlAbrir([this](QDialog* d) {
        TFrmZonasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM de Zonas"));
        // The company's zones neither deleted nor annulled.
        EXPECT_EQ(Codigos(f), (QStringList{"CEN", "NOR", "SCH", "RCU"}));
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_FALSE(f->cxBtnGrabar->isEnabled());

        // A code a live zone of the company has: told, and the row discarded.
        f->cxBtnNuevo->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        EXPECT_TRUE(f->cxBtnGrabar->isEnabled());
        f->EdtCodigo->setFocus();
        // Typed through the focused edit, whose conversion to upper case is checked next.
        Escribe(f, QStringLiteral("cen"));
        EXPECT_EQ(f->EdtCodigo->text(), QStringLiteral("CEN"));
        f->EdtDescripcion->setText(QStringLiteral("otra"));
        f->cxBtnGrabar->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Código \"CEN\" Existente."));
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_EQ(Codigos(f).size(), 4);

        // The code of a deleted zone is free again; the description gets its
        // first letter in upper case.
        f->cxBtnNuevo->click();
        f->EdtCodigo->setFocus();
        Escribe(f, QStringLiteral("bas"));
        f->EdtDescripcion->setText(QStringLiteral("buenos aires y gba"));
        f->cxBtnGrabar->click();
        EXPECT_EQ(Codigos(f), (QStringList{"CEN", "NOR", "SCH", "RCU", "BAS"}));

        // Accepting a new row with a code in use keeps the window open.
        f->cxBtnNuevo->click();
        f->EdtCodigo->setFocus();
        Escribe(f, QStringLiteral("nor"));
        // F2 on a row still being edited has to store it first. The code is taken, so nothing is
        // chosen and the row stays in edit with the focus on the code, which lets the next lines
        // correct it and press F2 again.
        Tecla(Foco(f), Qt::Key_F2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Código \"NOR\" Existente."));
        EXPECT_EQ(f->focusWidget(), f->EdtCodigo);
        f->EdtCodigo->setText(QStringLiteral("VCP"));
        f->EdtDescripcion->setText(QStringLiteral("villa Carlos Paz"));
        Tecla(Foco(f), Qt::Key_F2); // stored, then chosen
    });
    EXPECT_EQ(PrendeFrmZonasABM(true, id), 1);
    // BAS comes out twice: the demo's deleted zone with state 22 and the new one with state 20.
    // Only the first letter of a description is raised, so "gba" stays as typed.
    EXPECT_EQ(Zona(QStringLiteral("Codigo IN ('BAS', 'VCP')")),
              QStringLiteral("1|BAS|Buenos Aires|22,1|BAS|Buenos aires y gba|20,1|VCP|Villa Carlos Paz|20"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Codigo FROM Zonas WHERE Id_Zona = %1").arg(id)),
              QStringLiteral("VCP"));
}

TEST_F(FrmZonas, DeletingAsksAndAnExistingZoneKeepsAnyCode)
{
    qint32 id = 0;
    AlAbrir([this](QDialog* d) {
        TFrmZonasABM* f = Frm(d);
        ASSERT_TRUE(f->Posicionar(3)); // SCH
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        seam.answerMessage(mrNo);
        f->cxBtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar zona : SCH"));
        EXPECT_TRUE(Codigos(f).contains(QStringLiteral("SCH")));
        seam.answerMessage(mrYes);
        f->cxBtnElimina->click();
        EXPECT_FALSE(Codigos(f).contains(QStringLiteral("SCH")));

        // Editing a zone to a code another zone has is stored as it is.
        ASSERT_TRUE(f->Posicionar(6)); // RCU
        f->cxBtnEdita->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        f->EdtCodigo->setText(QStringLiteral("NOR"));
        f->cxBtnGrabar->click();
        EXPECT_EQ(f->IdActual(), 6);
        Tecla(Foco(f), Qt::Key_Escape);
    });
    // Escape gives 2 and leaves the id alone, but does not undo what was stored: the deletion and
    // the edit are both in the table. The deleted zone keeps its row, with its state changed to
    // 22.
    EXPECT_EQ(PrendeFrmZonasABM(true, id), 2);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Zona(QStringLiteral("Id_Zona IN (3, 6)")), QStringLiteral("1|SCH|Sierras Chicas|22,1|NOR|Río Cuarto|20"));
}

TEST_F(FrmZonas, PickingAZoneByDoubleClickAndEscapeLeavesTheId)
{
    // A value that is no result of the window, so a write to it on Escape would show.
    qint32 id = 77;
    AlAbrir([](QDialog* d) {
        TFrmZonasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione la Zona"));
        // isVisibleTo asks whether the control would show along with its window, so the answer
        // does not depend on the window being on screen.
        EXPECT_FALSE(f->PnlEdicion->isVisibleTo(f));
        EXPECT_FALSE(f->cxBtnNuevo->isVisibleTo(f));
        EXPECT_FALSE(f->cxBtnGrabar->isVisibleTo(f));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmZonasABM(false, id), 2);
    EXPECT_EQ(id, 77);

    AlAbrir([](QDialog* d) {
        TFrmZonasABM* f = Frm(d);
        ASSERT_TRUE(f->Posicionar(2));
        // Sends the grid's signal directly instead of moving a mouse. It carries the current
        // index, which is why the zone is positioned first.
        emit f->cxGrid->doubleClicked(f->cxGrid->currentIndex());
    });
    EXPECT_EQ(PrendeFrmZonasABM(false, id), 1);
    EXPECT_EQ(id, 2);
}

TEST_F(FrmZonas, AnotherCompanysCodeIsFree)
{
    // SetUp has already connected as company 1, so that module is released before connecting as
    // company 2, branch 3.
    LiberarDataModule();
    ConnectModule(schema, 2, 3);
    qint32 id = 0;
    AlAbrir([](QDialog* d) {
        TFrmZonasABM* f = Frm(d);
        EXPECT_EQ(Codigos(f), (QStringList{"CEN"}));
        f->cxBtnNuevo->click();
        // No setFocus here: a new row leaves the focus on the code edit, and the stored code shows
        // that the text landed there.
        Escribe(f, QStringLiteral("NOR"));
        f->EdtDescripcion->setText(QStringLiteral("Villa Nueva"));
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmZonasABM(true, id), 1);
    // Company 1 has a zone NOR of its own, so storing this one shows that codes are compared
    // within a company only.
    EXPECT_EQ(Zona(QStringLiteral("Id_Zona = ") + QString::number(id)), QStringLiteral("2|NOR|Villa Nueva|20"));
}
