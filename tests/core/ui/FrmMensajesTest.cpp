/*
 * Drives the message form through the free functions that open it. MsgConfirmaKeyRandom holds its
 * caller until the dialog closes, so the key presses are handed to AlAbrir beforehand and the
 * returned bool gives the answer. ShowMsgProcess returns with its notice still on screen, so that
 * test looks for the form among the application's top-level windows.
 */
#include "support/QStringPrint.h"
#include "UiKeys.h"
#include "core/messages/Mensajes.h"
#include "core/ui/AppHooks.h"
#include "core/ui/FrmMensajes.h"
#include "core/ui/WidgetSeam.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace trv;
using namespace trv::test;

class FrmMensajesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppHooks();
        // The fixture's own seam replaces the current one, which is kept so that TearDown can put
        // it back before this member is destroyed.
        previous = SetUserSeam(&seam);
    }
    void TearDown() override
    {
        // A notice left open by a failed test would otherwise be counted by AvisosVisibles in the
        // next one.
        HideMsgProcess();
        SetUserSeam(previous);
    }
    WidgetSeam seam;
    Seam* previous = nullptr;
};

namespace {

QList<TFrmMensajes*> AvisosVisibles()
{
    QList<TFrmMensajes*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TFrmMensajes*>(w); m && m->isVisible())
            out << m;
    return out;
}

// The F-key the form asks for, read from its line.
int TeclaPedida(TFrmMensajes* frm)
{
    // The digits lie between the two opening characters and the first bracket that closes: for
    // "(F7) ..." the bracket is at 3, mid(2, 1) gives "7" and the result is Key_F1 + 6, which is
    // Key_F7. Text without a number gives 0 and so a key below F1, which the caller's range check
    // catches.
    const QString linea = frm->LblConfirRnd->text();
    const int n = linea.mid(2, linea.indexOf(QLatin1Char(')')) - 2).toInt();
    return Qt::Key_F1 + n - 1;
}

} // namespace

TEST_F(FrmMensajesTest, RandomKeyConfirmationClosesOnlyWithItsKey)
{
    // An ASSERT that fails inside the lambda only leaves the lambda, so this flag proves that the
    // steps ran as far as the confirming key.
    bool probado = false;
    AlAbrir([&](QDialog* dlg) {
        auto* frm = qobject_cast<TFrmMensajes*>(dlg);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Confirme"));
        EXPECT_EQ(frm->lblmensaje->text(), QStringLiteral("¿Anula el recibo?"));
        EXPECT_TRUE(frm->LblConfirRnd->isVisible());
        EXPECT_TRUE(frm->ImageConfirm->isVisible());
        EXPECT_FALSE(frm->BtnMsjEspera->isVisible());
        EXPECT_EQ(frm->width(), 600);
        const int pedida = TeclaPedida(frm);
        ASSERT_GE(pedida, int(Qt::Key_F1));
        ASSERT_LE(pedida, int(Qt::Key_F12));
        EXPECT_TRUE(frm->LblConfirRnd->text().endsWith(QStringLiteral(") CONFIRMAR       (N) Anular")));
        // Enter, Esc and a wrong function key leave it open.
        Tecla(frm, Qt::Key_Return);
        Tecla(frm, Qt::Key_Escape);
        // The neighbouring key is the wrong one; F12 wraps to F1 to stay among the function keys.
        Tecla(frm, pedida == Qt::Key_F12 ? Qt::Key_F1 : pedida + 1);
        EXPECT_TRUE(frm->isVisible());
        probado = true;
        Tecla(frm, pedida);
    });
    EXPECT_TRUE(MsgConfirmaKeyRandom(QStringLiteral("¿Anula el recibo?")));
    EXPECT_TRUE(probado);
}

TEST_F(FrmMensajesTest, RandomKeyConfirmationIsCancelledWithNOrTheKeypadDecimal)
{
    AlAbrir([](QDialog* dlg) { Tecla(dlg, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")); });
    EXPECT_FALSE(MsgConfirmaKeyRandom(QStringLiteral("¿Seguro?")));
    AlAbrir([](QDialog* dlg) { Tecla(dlg, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")); });
    EXPECT_FALSE(MsgConfirmaKeyRandom(QStringLiteral("¿Seguro?")));
}

TEST_F(FrmMensajesTest, ProcessNoticeIsReplacedByTheNextAndHidden)
{
    ShowMsgProcess(TMsgProcess::TMProcMail, QStringLiteral("Enviando correo..."));
    QList<TFrmMensajes*> avisos = AvisosVisibles();
    // One form only: the second notice must take the place of the first, not open beside it.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first()->ImgMail->isVisible());
    EXPECT_FALSE(avisos.first()->isModal());

    ShowMsgProcess(TMsgProcess::TMFacturaaElectronica, QStringLiteral("Autorizando comprobante..."));
    avisos = AvisosVisibles();
    ASSERT_EQ(avisos.size(), 1);
    TFrmMensajes* aviso = avisos.first();
    EXPECT_EQ(aviso->windowTitle(), QStringLiteral("Autorizando comprobante..."));
    EXPECT_EQ(aviso->lblmensaje->text(), QStringLiteral("Autorizando comprobante..."));
    EXPECT_TRUE(aviso->ImgFE->isVisible());
    EXPECT_FALSE(aviso->ImgMail->isVisible());
    EXPECT_FALSE(aviso->BtnMsjEspera->isVisible());
    EXPECT_EQ(aviso->width(), 594);

    HideMsgProcess();
    EXPECT_TRUE(AvisosVisibles().isEmpty());
}
