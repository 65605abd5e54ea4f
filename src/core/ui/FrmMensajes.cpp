/*
 * Shows messages in one form used in two ways. EjecutaMensajeConTeclas runs it modally and returns
 * the result tied to the key pressed; MuestraMsgProcess leaves it on screen as a notice while the
 * caller works. The constructor creates all the pictures hidden, and each function shows the one
 * it needs. Closing is deliberately restricted: keyPressEvent accepts only the keys in Teclas and
 * closeEvent refuses the rest.
 */
#include "core/ui/FrmMensajes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

namespace {

// Created hidden: all the pictures share one row of the layout, where hidden ones take no space,
// so the text sits next to the one that is shown.
QLabel* Imagen(QWidget* parent, const QString& name, const QIcon& icon)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(icon.pixmap(48, 48));
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    l->hide();
    return l;
}

// Icon themes are not present on every platform, so a standard icon of the current style is used
// when the name is not found.
QIcon Tema(const char* name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

} // namespace

TFrmMensajes::TFrmMensajes(TMsj tipo, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), TMensaje(tipo)
{
    setObjectName(QStringLiteral("FrmMensajes"));
    setFixedWidth(594);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlTop"));
    // A plain QWidget does not paint its palette background by itself; without this the white set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* top = new QHBoxLayout(panel);
    QStyle* st = QApplication::style();
    ImageConfirm = Imagen(panel, QStringLiteral("ImageConfirm"), st->standardIcon(QStyle::SP_MessageBoxQuestion));
    ImageCritical = Imagen(panel, QStringLiteral("ImageCritical"), st->standardIcon(QStyle::SP_MessageBoxCritical));
    ImageError = Imagen(panel, QStringLiteral("ImageError"), st->standardIcon(QStyle::SP_MessageBoxWarning));
    ImageInfo = Imagen(panel, QStringLiteral("ImageInfo"), st->standardIcon(QStyle::SP_MessageBoxInformation));
    ImgMail = Imagen(panel, QStringLiteral("ImgMail"), Tema("mail-send", QStyle::SP_DirHomeIcon));
    ImgWorking = Imagen(panel, QStringLiteral("ImgWorking"), Tema("system-run", QStyle::SP_BrowserReload));
    ImgFE = Imagen(panel, QStringLiteral("ImgFE"), Tema("document-send", QStyle::SP_FileIcon));
    for (QLabel* l : {ImageConfirm, ImageCritical, ImageError, ImageInfo, ImgMail, ImgWorking, ImgFE})
        top->addWidget(l);
    lblmensaje = new QLabel(panel);
    lblmensaje->setObjectName(QStringLiteral("lblmensaje"));
    // The form has a fixed width, so long texts have to wrap and grow downwards.
    lblmensaje->setWordWrap(true);
    QFont f = lblmensaje->font();
    f.setBold(true);
    f.setPixelSize(16);
    lblmensaje->setFont(f);
    top->addWidget(lblmensaje, 1);

    LblConfirRnd = new QLabel(this);
    LblConfirRnd->setObjectName(QStringLiteral("LblConfirRnd"));
    QFont fb = LblConfirRnd->font();
    fb.setBold(true);
    LblConfirRnd->setFont(fb);
    LblConfirRnd->hide();

    BtnMsjEspera = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnMsjEspera->setObjectName(QStringLiteral("BtnMsjEspera"));
    BtnMsjEspera->hide();
    connect(BtnMsjEspera, &QPushButton::clicked, this, &QDialog::accept);

    // The countdown serves only the waiting kinds, which the module does not use.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(panel);
    layout->addWidget(LblConfirRnd, 0, Qt::AlignHCenter);
    layout->addWidget(BtnMsjEspera, 0, Qt::AlignHCenter);
}

// The keypad flag must match too, so the 5 of the keypad and the 5 of the top row are different
// answers. The first match in Teclas wins. QDialog's own handler is not called, because it would
// close the form on Esc.
void TFrmMensajes::keyPressEvent(QKeyEvent* event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    for (const MsgKey& k : Teclas) {
        if (k.key == event->key() && k.keypad == keypad) {
            done(k.result);
            return;
        }
    }
    // Every other key does nothing, Esc and Enter included.
}

void TFrmMensajes::closeEvent(QCloseEvent* event)
{
    // No close box: the form closes only by its keys or when freed.
    event->ignore();
}

int EjecutaMensajeConTeclas(const MessageRequest& r)
{
    TFrmMensajes frm(TMsj::MsjConfirmacionRandomKey);
    // These keys are the user's way out of the dialog; with an empty list no key would close it.
    frm.Teclas = r.keys;
    frm.ImageConfirm->show();
    frm.setWindowTitle(r.caption);
    frm.lblmensaje->setText(r.text);
    frm.setFixedWidth(600);
    frm.LblConfirRnd->setText(r.footer);
    frm.LblConfirRnd->setVisible(!r.footer.isEmpty());
    frm.Timer->start();
    frm.setModal(true);
    const int result = frm.exec();
    // Rejected is 0, so a key's result should not be 0: it would come back as escapeResult and not
    // as the key's own answer.
    return result == QDialog::Rejected ? r.escapeResult : result;
}

// The form is created with new and handed to the caller, who has to delete it: Teclas is not
// filled here and closeEvent ignores closing, so the user cannot dismiss it.
TFrmMensajes* MuestraMsgProcess(NoticeKind kind, const QString& caption, const QString& text)
{
    auto* frm = new TFrmMensajes(TMsj::MsjProcess);
    switch (kind) {
    case NoticeKind::Mail: frm->ImgMail->show(); break;
    case NoticeKind::Working:
    case NoticeKind::Database: frm->ImgWorking->show(); break;
    case NoticeKind::ElectronicInvoice: frm->ImgFE->show(); break;
    }
    frm->BtnMsjEspera->hide();
    frm->setWindowTitle(caption);
    frm->lblmensaje->setText(text);
    frm->show();
    // Lets the notice be painted now; a caller that goes straight into long work would not return
    // to the event loop in time. Other pending events are handled here as well, so their handlers
    // may run before this returns.
    QApplication::processEvents();
    return frm;
}

} // namespace trv
