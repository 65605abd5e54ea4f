// The number dialog of a receipt typed by hand, offscreen on the demo
// company: the points of sale in use with the proposed one chosen and its
// next free number, a number required before accepting, another point of
// sale proposing its own next number, and the choice handed back without
// leading zeros.
#include "core/data/DataModule.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ui/FrmDlgNroCompLegalPtsVtas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace trv;
using namespace trv::test;

TEST(CobrosPagosNroReciboDlg, ChoosesPointOfSaleAndRequiresANumber)
{
    const QString schema = FreshCompany(QStringLiteral("nrorecibo"), true);
    ConnectModule(schema, 1, 1);
    ScriptedSeam seam;
    QTimer::singleShot(0, [] {
        auto* frm = qobject_cast<TFrmDlgNroCompLegalPtsVtas*>(QApplication::activeModalWidget());
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Recibo de Cobranza"));
        // Points of sale 2 and 3; the annulled 1 is not offered.
        EXPECT_EQ(frm->CmbxPtoVta->count(), 2);
        EXPECT_EQ(frm->CmbxPtoVta->currentText(), QStringLiteral("0003"));
        EXPECT_TRUE(frm->CmbxPtoVta->isEnabled());
        // No receipt on point of sale 3 yet.
        EXPECT_EQ(frm->EdtNroComp->text(), QStringLiteral("1"));
        // No number: the dialog stays open.
        frm->EdtNroComp->clear();
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
        EXPECT_TRUE(frm->isVisible());
        // Point of sale 2 proposes the number after its last receipt, 0002-00000432.
        frm->CmbxPtoVta->setCurrentIndex(frm->CmbxPtoVta->findData(2));
        EXPECT_EQ(frm->EdtNroComp->text(), QStringLiteral("433"));
        frm->EdtNroComp->setText(QStringLiteral("000125"));
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
    });
    qint32 pto = 3;
    QString nroPto;
    QString nro;
    EXPECT_TRUE(PrendeFrmDlgNroCompLegalPtsVtas(QStringLiteral("Recibo de Cobranza"), true, 4, pto, nroPto, nro));
    EXPECT_EQ(pto, 2);
    EXPECT_EQ(nroPto, QStringLiteral("0002"));
    EXPECT_EQ(nro, QStringLiteral("125"));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe completar Número de comprobante.")});

    QTimer::singleShot(0, [] {
        auto* frm = qobject_cast<TFrmDlgNroCompLegalPtsVtas*>(QApplication::activeModalWidget());
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Número Comprobante"));
        EXPECT_FALSE(frm->CmbxPtoVta->isEnabled());
        // Type 0: the number given stays.
        EXPECT_EQ(frm->EdtNroComp->text(), QStringLiteral("0000"));
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnCancelar"))->click();
    });
    nro = QStringLiteral("0000");
    EXPECT_FALSE(PrendeFrmDlgNroCompLegalPtsVtas(QString(), false, 0, pto, nroPto, nro));
    EXPECT_EQ(pto, 2);

    QTimer::singleShot(0, [] {
        auto* frm = qobject_cast<TFrmDlgNroCompLegalPtsVtas*>(QApplication::activeModalWidget());
        ASSERT_NE(frm, nullptr);
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
    });
    EXPECT_TRUE(PrendeFrmDlgNroCompLegalPtsVtas(QString(), false, 0, pto, nroPto, nro));
    // All zeros leave one.
    EXPECT_EQ(nro, QStringLiteral("0"));
    LiberarDataModule();
}
