// The entry of "Totales de IVA" on the demo company's rates: accepting after
// a change writes the rows back, cancelling leaves them as they were.
#include "core/data/DataModule.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmTasasIVATotales.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

class PrendeTasasIVATotalesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("tasasiva"), true); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static inline QString schema;
    ScriptedSeam seam;
};

// Once the dialog shows: a base of 1000 for the rate of id 5, then a button.
void AlMostrarse(const char* boton)
{
    QTimer::singleShot(0, [boton] {
        auto* frm = qobject_cast<TFrmTasasIVATotales*>(QApplication::activeModalWidget());
        ASSERT_NE(frm, nullptr);
        QLineEdit* e = frm->JvValBaseImp[5];
        e->setText(QStringLiteral("1000"));
        e->setModified(true);
        emit e->textEdited(e->text());
        emit e->editingFinished();
        EXPECT_EQ(frm->JvValTtl[5]->text(), QStringLiteral("210,00"));
        frm->findChild<QPushButton*>(QLatin1String(boton))->click();
    });
}

} // namespace

TEST_F(PrendeTasasIVATotalesTest, AcceptWritesTheNewRateBack)
{
    TARCompIVA a;
    a[1] = {0, 0, 4, 10.5, 1000, 0, 105};
    AlMostrarse("cxBtnAceptar");
    EXPECT_EQ(PrendeFrmTasasIVATotales(a), 1);
    EXPECT_EQ(a[1], (TRCompIVA{0, 0, 4, 10.5, 1000, 0, 105}));
    EXPECT_EQ(a[2], (TRCompIVA{0, 0, 5, 21, 1000, 0, 210}));
}

TEST_F(PrendeTasasIVATotalesTest, CancelAfterAChangeLeavesTheRows)
{
    TARCompIVA a;
    a[1] = {0, 0, 4, 10.5, 1000, 0, 105};
    const TARCompIVA antes = a;
    AlMostrarse("cxBtnCancelar");
    EXPECT_EQ(PrendeFrmTasasIVATotales(a), 2);
    EXPECT_EQ(a, antes);
}
