#include "core/ui/FrmDlgBase.h"

#include "core/ui/EditFecha.h"
#include "core/ui/Ventanas.h"

#include "core/messages/AppMessage.h"
#include "core/seam/Seam.h"
#include "core/ui/GradientPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

TFrmDlgBase::TFrmDlgBase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    auto* layout = new QVBoxLayout(this);
    m_cuerpo = new QVBoxLayout();
    layout->addLayout(m_cuerpo, 1);
    PnlBotones = new TGradientPanel(this);
    PnlBotones->setObjectName(QStringLiteral("PnlBotones"));
    m_botones = new QHBoxLayout(PnlBotones);
    m_botones->addStretch(1);
    cxBtnAceptar = new QPushButton(QStringLiteral("&Aceptar [F2]"), PnlBotones);
    cxBtnAceptar->setObjectName(QStringLiteral("cxBtnAceptar"));
    cxBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), PnlBotones);
    cxBtnCancelar->setObjectName(QStringLiteral("cxBtnCancelar"));
    for (QPushButton* b : {cxBtnAceptar, cxBtnCancelar}) {
        // Enter presses a button only when the button has the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
        m_botones->addWidget(b);
    }
    layout->addWidget(PnlBotones);
    connect(cxBtnAceptar, &QPushButton::clicked, this, &TFrmDlgBase::IntentaAceptar);
    connect(cxBtnCancelar, &QPushButton::clicked, this, &TFrmDlgBase::reject);
}

TFrmDlgBase::~TFrmDlgBase()
{
    if (m_vigilando && qApp)
        qApp->removeEventFilter(this);
}

void TFrmDlgBase::PoneTitulo(const QString& titulo, const QString& porDefecto)
{
    setWindowTitle(titulo.isEmpty() ? porDefecto : titulo);
}

void TFrmDlgBase::IntentaAceptar()
{
    // A date typed and not yet read is read first.
    if (TomarFechasEscritas(this) && Aceptable())
        done(mrOk);
}

void TFrmDlgBase::reject() { done(mrCancel); }

bool TFrmDlgBase::TeclaDialogo(QKeyEvent*) { return false; }

bool TFrmDlgBase::Tecla(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F2 && !(key->modifiers() & ~Qt::KeypadModifier)) {
        IntentaAceptar();
        return true;
    }
    if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
        reject();
        return true;
    }
    if (TeclaDialogo(key))
        return true;
    // Enter on a button presses it, unless Enter moves to the next control.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !AppMovEnterActiva()) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

bool TFrmDlgBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !isVisible())
        return false;
    // Once per key: at the control with the focus (or the dialog itself).
    if (w != focusWidget() && !(focusWidget() == nullptr && w == this))
        return false;
    return Tecla(static_cast<QKeyEvent*>(event));
}

void TFrmDlgBase::keyPressEvent(QKeyEvent* event)
{
    // Keys sent to the dialog itself while a control has the focus.
    if (!Tecla(event))
        QDialog::keyPressEvent(event);
}

void TFrmDlgBase::OrdenaFoco()
{
    // The dialog's own controls come first, then the buttons; the first
    // control takes the focus unless the dialog gave it to another.
    QList<QWidget*> controles;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w == cxBtnAceptar || w == cxBtnCancelar || !isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            controles << w;
    }
    if (controles.isEmpty())
        return;
    QWidget::setTabOrder(controles.last(), cxBtnAceptar);
    QWidget::setTabOrder(cxBtnAceptar, cxBtnCancelar);
    if (!focusWidget() || focusWidget() == cxBtnAceptar || focusWidget() == cxBtnCancelar)
        controles.first()->setFocus();
}

void TFrmDlgBase::showEvent(QShowEvent* event)
{
    if (!m_ordenado) {
        m_ordenado = true;
        OrdenaFoco();
    }
    if (!m_vigilando && qApp) {
        qApp->installEventFilter(this);
        m_vigilando = true;
    }
    // The caption is read whole: the dialog is at least as wide as its
    // title with the frame's buttons beside it.
    const int ancho = AnchoParaTitulo(*this);
    if (width() < ancho)
        resize(ancho, height());
    QDialog::showEvent(event);
}

int AnchoParaTitulo(const QWidget& ventana)
{
    const QFont titulo = QApplication::font("QMdiSubWindowTitleBar");
    return QFontMetrics(titulo).horizontalAdvance(ventana.windowTitle()) + kMargenTitulo;
}

void TFrmDlgBase::hideEvent(QHideEvent* event)
{
    if (m_vigilando && qApp) {
        qApp->removeEventFilter(this);
        m_vigilando = false;
    }
    QDialog::hideEvent(event);
}

} // namespace trv
