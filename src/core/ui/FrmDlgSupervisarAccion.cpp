/*
 * Gates an action behind a second user's code. ChkActionSupervisada decides whether the active
 * user needs authorisation and, if so, opens the modal dialog. There every key press in EditPsw
 * goes through eventFilter, which drops unwanted keys and sends Enter to ChequearCodigo. The
 * picture on show is part of the state: while the cross is up, keys are ignored. Three timers
 * finish the work: one takes the cross away, one closes the dialog shortly after acceptance, one
 * cancels it when no valid code arrives in time.
 */
#include "core/ui/FrmDlgSupervisarAccion.h"

#include "core/data/DataModule.h"
#include "core/seam/Seam.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/PrendeModal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

namespace {

// The three pictures: a clock face while waiting, a tick, a cross.
QPixmap Imagen(int kind)
{
    // kind indexes colores directly, so it must be 0, 1 or 2; the last branch below draws the
    // cross for 2.
    QPixmap px(64, 64);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colores[] = {QColor(90, 90, 90), QColor(40, 150, 60), QColor(200, 40, 40)};
    p.setPen(QPen(colores[kind], 6, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(6, 6, 52, 52));
    if (kind == 0) {
        p.drawLine(QPointF(32, 32), QPointF(32, 16));
        p.drawLine(QPointF(32, 32), QPointF(44, 38));
    } else if (kind == 1) {
        p.drawLine(QPointF(20, 33), QPointF(29, 43));
        p.drawLine(QPointF(29, 43), QPointF(46, 22));
    } else {
        p.drawLine(QPointF(22, 22), QPointF(42, 42));
        p.drawLine(QPointF(42, 22), QPointF(22, 42));
    }
    return px;
}

QLabel* LabelImagen(int kind, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(Imagen(kind));
    return l;
}

} // namespace

TFrmDlgSupervisarAccion::TFrmDlgSupervisarAccion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmDlgSupervisarAccion"));
    setWindowTitle(QStringLiteral("Codigo Supervisor"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    LblTitulo = new QLabel(QStringLiteral("Ingrese validación"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblSubtitulo = new QLabel(QStringLiteral("de un usuario autorizante"), this);
    LblSubtitulo->setObjectName(QStringLiteral("LblSubtitulo"));
    QFont grande = font();
    grande.setPointSize(grande.pointSize() + 6);
    LblTitulo->setFont(grande);
    EditPsw = new QLineEdit(this);
    EditPsw->setObjectName(QStringLiteral("EditPsw"));
    // The code is a secret of the authorising user: never shown as typed.
    EditPsw->setEchoMode(QLineEdit::Password);
    EditPsw->setContextMenuPolicy(Qt::NoContextMenu);
    EditPsw->setFont(grande);
    // The filter sees each key before the line edit does, which lets eventFilter discard a
    // character before it becomes part of the code.
    EditPsw->installEventFilter(this);
    Imagenes = new QStackedWidget(this);
    ImgWait = LabelImagen(0, QStringLiteral("ImgWait"), Imagenes);
    ImgOk = LabelImagen(1, QStringLiteral("ImgOk"), Imagenes);
    ImgWrong = LabelImagen(2, QStringLiteral("ImgWrong"), Imagenes);
    Imagenes->addWidget(ImgWait);
    Imagenes->addWidget(ImgOk);
    Imagenes->addWidget(ImgWrong);
    l->addWidget(LblTitulo);
    l->addWidget(LblSubtitulo);
    l->addWidget(EditPsw);
    l->addWidget(Imagenes);

    TmImg = new QTimer(this);
    TmImg->setObjectName(QStringLiteral("TmImg"));
    TmImg->setInterval(1500);
    // This timer repeats and also runs behind the clock and the tick, hence the test: only the
    // cross is replaced, so the tick stays until TmOk closes the dialog.
    connect(TmImg, &QTimer::timeout, this, [this] {
        if (Imagenes->currentWidget() == ImgWrong)
            MostrarImagen(ImgWait);
    });
    TmOk = new QTimer(this);
    TmOk->setObjectName(QStringLiteral("TmOk"));
    TmOk->setInterval(2000);
    TmOk->setSingleShot(true);
    // Closing is delayed by 2 seconds so that the tick can be seen; the mrOk given here is what
    // PrendeFrmDlgSupervisarAccion turns into true.
    connect(TmOk, &QTimer::timeout, this, [this] { done(mrOk); });
    TmLimitOut = new QTimer(this);
    TmLimitOut->setObjectName(QStringLiteral("TmLimitOut"));
    TmLimitOut->setInterval(20000);
    TmLimitOut->setSingleShot(true);
    connect(TmLimitOut, &QTimer::timeout, this, [this] {
        if (!m_aceptado)
            done(mrCancel);
    });
}

void TFrmDlgSupervisarAccion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window has no frame and cannot be dragged by a title bar, so it is centred here on the
    // free area of its screen.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    MostrarImagen(ImgWait);
    TmLimitOut->start();
    EditPsw->setFocus();
}

// Restarting TmImg with each picture gives the cross its full 1500 ms, whatever was left of the
// running interval.
void TFrmDlgSupervisarAccion::MostrarImagen(QLabel* img)
{
    Imagenes->setCurrentWidget(img);
    TmImg->start();
}

// Control combinations and Tab arrive as a single control character and fall outside the ranges
// below, so pasting with Ctrl+V is refused; arrows carry no text and fail the length test.
bool TFrmDlgSupervisarAccion::TeclaPermitida(const QString& texto, int key) const
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    if (texto.size() != 1)
        return false;
    const QChar c = texto[0];
    static const QString acentuadas = QStringLiteral("áéíóúÁÉÍÓÚñÑ");
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || acentuadas.contains(c);
}

bool TFrmDlgSupervisarAccion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != EditPsw || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    // While the refusal shows, and once a code was accepted, keys do nothing.
    if (Imagenes->currentWidget() == ImgWrong || m_aceptado)
        return true;
    // Escape is tested before TeclaPermitida, which would refuse it, but after the check above: it
    // does not cancel while the cross shows or once a code was accepted.
    if (k->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    if (!TeclaPermitida(k->text(), k->key()))
        return true;
    // Enter is consumed here, so it never reaches the dialog's own key handling.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ChequearCodigo();
        return true;
    }
    return false;
}

void TFrmDlgSupervisarAccion::ChequearCodigo()
{
    const QString codigo = EditPsw->text();
    if (codigo.isEmpty() || m_aceptado)
        return;
    const int id = GetIdUsuarioByCodSupervision(codigo);
    if (iTry > CTries) {
        MostrarImagen(ImgWrong);
        done(mrCancel);
        return;
    }
    // iTry starts at 1 and CTries is 3. A first wrong code takes iTry to 2 and a second to 3, each
    // leaving the dialog open; a third wrong code fails both tests and cancels below. A right code
    // on the third try still passes through id != 0.
    if (iTry < CTries || id != 0) {
        ++iTry;
        if (id != 0) {
            m_aceptado = true;
            IdUsuarioAutorizante = id;
            MostrarImagen(ImgOk);
            // The 20 second limit is stopped before TmOk starts, so a code accepted at the last
            // moment is not followed by a cancellation.
            TmLimitOut->stop();
            TmOk->start();
        } else {
            MostrarImagen(ImgWrong);
            EditPsw->clear();
        }
        return;
    }
    MostrarImagen(ImgWrong);
    EditPsw->clear();
    done(mrCancel);
}

bool PrendeFrmDlgSupervisarAccion(QObject* ActionASupervisar)
{
    return PrendeModal<TFrmDlgSupervisarAccion>(
        nullptr, [&](TFrmDlgSupervisarAccion& frm) { frm.Action = ActionASupervisar; },
        [](TFrmDlgSupervisarAccion&, int r) { return r == mrOk; }, QApplication::activeWindow());
}

bool ChkActionSupervisada(QObject* Action)
{
    // A null Action is let through before the calls below could receive it.
    if (!Action || EsSuperuser())
        return true;
    // Both conditions must hold for the dialog to open: the action is supervised, and it is so for
    // this user. Anyone else goes on without being asked.
    if (EsActionSupervisada(Action) && UsuarioTieneActionSupervisada(UsuarioActivo.IdUsuario, Action))
        return PrendeFrmDlgSupervisarAccion(Action);
    return true;
}

} // namespace trv
