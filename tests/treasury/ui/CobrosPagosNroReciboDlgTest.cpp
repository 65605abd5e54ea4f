// The number dialog of a receipt typed by hand, offscreen on the demo
// company: the points of sale in use with the proposed one chosen, a number
// required before accepting, and the choice handed back.
#include "core/data/DataModule.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmDlgNroCompLegalPtsVtas.h"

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
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Recibo X"));
        // Points of sale 2 and 3; the annulled 1 is not offered.
        EXPECT_EQ(frm->CmbxPtoVta->count(), 2);
        EXPECT_EQ(frm->CmbxPtoVta->currentData().toInt(), 3);
        EXPECT_TRUE(frm->CmbxPtoVta->isEnabled());
        // No number: the dialog stays open.
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
        EXPECT_TRUE(frm->isVisible());
        frm->CmbxPtoVta->setCurrentIndex(frm->CmbxPtoVta->findData(2));
        frm->EdtNroComp->setText(QStringLiteral("000125"));
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar"))->click();
    });
    qint32 pto = 3;
    QString nro;
    EXPECT_EQ(PrendeFrmDlgNroCompLegalPtsVtas(QStringLiteral("Recibo X"), true, 90, pto, nro), 1);
    EXPECT_EQ(pto, 2);
    EXPECT_EQ(nro, QStringLiteral("000125"));
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("Debe ingresar el Punto de Venta y el Número del Comprobante.")});

    QTimer::singleShot(0, [] {
        auto* frm = qobject_cast<TFrmDlgNroCompLegalPtsVtas*>(QApplication::activeModalWidget());
        ASSERT_NE(frm, nullptr);
        frm->findChild<QPushButton*>(QStringLiteral("cxBtnCancelar"))->click();
    });
    EXPECT_EQ(PrendeFrmDlgNroCompLegalPtsVtas(QString(), false, 90, pto, nro), 2);
    EXPECT_EQ(pto, 2);
    LiberarDataModule();
}
