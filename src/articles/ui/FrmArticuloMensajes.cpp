/*
 * Shows the notes of one article one at a time and lets the user write, edit and delete them.
 * TNotasArticulo holds the notes, the position and the pending text; each button calls it and then
 * Mostrar, which redraws the controls from its state. Typing flows back through textChanged while
 * a note is being written. A pending note is posted by Aceptable on a normal accept, or by
 * PrendeFrmArticuloMensajes after F2 has closed the dialog.
 */
#include "articles/ui/FrmArticuloMensajes.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/PrendeModal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

QPushButton* BotonNota(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmArticuloMensajes::TFrmArticuloMensajes(qint32 IdArticulo, QWidget* parent)
    : TFrmDlgBase(parent), m_notas(IdArticulo)
{
    setObjectName(QStringLiteral("FrmArticuloMensajes"));
    setWindowTitle(QStringLiteral("Notas Artículo"));
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Fecha :"), this));
    LblFecha = new QLabel(this);
    LblFecha->setObjectName(QStringLiteral("LblFecha"));
    cabecera->addWidget(LblFecha, 1);
    LblCantidad = new QLabel(this);
    LblCantidad->setObjectName(QStringLiteral("LblCantidad"));
    cabecera->addWidget(LblCantidad);
    cuerpo()->addLayout(cabecera);
    auto* medio = new QHBoxLayout;
    GrpMensaje = new QGroupBox(this);
    GrpMensaje->setObjectName(QStringLiteral("GrpMensaje"));
    auto* gl = new QVBoxLayout(GrpMensaje);
    MemMensaje = new QPlainTextEdit(GrpMensaje);
    MemMensaje->setObjectName(QStringLiteral("MemMensaje"));
    gl->addWidget(MemMensaje);
    medio->addWidget(GrpMensaje, 1);
    auto* lado = new QVBoxLayout;
    BtnNuevo = BotonNota(this, "BtnNuevo", QStringLiteral("&Nuevo"));
    BtnEdita = BotonNota(this, "BtnEdita", QStringLiteral("&Edita"));
    BtnElimina = BotonNota(this, "BtnElimina", QStringLiteral("&Elimina"));
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnElimina})
        lado->addWidget(b);
    lado->addStretch(1);
    medio->addLayout(lado);
    cuerpo()->addLayout(medio, 1);
    auto* nav = new QHBoxLayout;
    BtnPrimero = BotonNota(this, "BtnPrimero", QStringLiteral("|<"));
    BtnAnterior = BotonNota(this, "BtnAnterior", QStringLiteral("<"));
    BtnSiguiente = BotonNota(this, "BtnSiguiente", QStringLiteral(">"));
    BtnUltimo = BotonNota(this, "BtnUltimo", QStringLiteral(">|"));
    for (QPushButton* b : {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo})
        nav->addWidget(b);
    nav->addStretch(1);
    cuerpo()->addLayout(nav);
    resize(520, 360);
    connect(BtnNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { Editar(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(BtnPrimero, &QPushButton::clicked, this, [this] { Mover(0); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { Mover(m_notas.Posicion() - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { Mover(m_notas.Posicion() + 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { Mover(m_notas.Cantidad() - 1); });
    // Text is taken just while a note is being written; when reading, the editor merely shows a
    // stored note and Texto must not follow it.
    connect(MemMensaje, &QPlainTextEdit::textChanged, this, [this] {
        if (m_notas.HayCambios())
            m_notas.Texto = MemMensaje->toPlainText();
    });
}

void TFrmArticuloMensajes::Abrir()
{
    m_notas.Abrir();
    Mostrar();
}

void TFrmArticuloMensajes::Mostrar()
{
    const bool escribiendo = m_notas.HayCambios();
    LblCantidad->setText(m_notas.TextoCantidad());
    GrpMensaje->setTitle(m_notas.TituloMensaje());
    const TNotaArticulo* n = m_notas.Actual();
    {
        // setPlainText emits textChanged, which would write the text being shown back into
        // m_notas. When an existing note is being edited neither branch runs, so the editor keeps
        // the text it already has.
        const QSignalBlocker b(MemMensaje);
        if (!escribiendo)
            MemMensaje->setPlainText(n ? n->Mensaje : QString());
        else if (m_notas.EstadoActual() == TNotasArticulo::Estado::Nuevo)
            MemMensaje->setPlainText(m_notas.Texto);
    }
    // A note being written has no date to show yet, and an edited one hides its old date until it
    // is posted or dropped.
    LblFecha->setText(n && !escribiendo ? n->Fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    MemMensaje->setReadOnly(!escribiendo);
    BtnNuevo->setEnabled(m_notas.NuevoHabilitado());
    BtnEdita->setEnabled(m_notas.EditaHabilitado());
    BtnElimina->setEnabled(m_notas.EditaHabilitado());
    // Moving is off while writing, so the pending text cannot be left behind by a change of note;
    // with one note or none there is nowhere to go.
    for (QPushButton* b : {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo})
        b->setEnabled(!escribiendo && m_notas.Cantidad() > 1);
}

void TFrmArticuloMensajes::Nuevo()
{
    m_notas.Nuevo();
    Mostrar();
    MemMensaje->setFocus();
}

void TFrmArticuloMensajes::Editar()
{
    m_notas.Editar();
    Mostrar();
    MemMensaje->setFocus();
}

void TFrmArticuloMensajes::Eliminar()
{
    // The check is repeated here because the method is public and can be called without the
    // button.
    if (!m_notas.EditaHabilitado() || !MsgConfirma(kPreguntaEliminarNota))
        return;
    RunGuarded([&] { m_notas.Eliminar(); });
    Mostrar();
}

void TFrmArticuloMensajes::Mover(int Posicion)
{
    m_notas.Mover(Posicion);
    Mostrar();
}

bool TFrmArticuloMensajes::Aceptable()
{
    // F2 passes without posting: the change stays pending and the entry routine posts it after the
    // dialog closes. On a normal accept the result of the guarded post decides whether the dialog
    // may close.
    if (m_conF2 || !m_notas.HayCambios())
        return true;
    return RunGuarded([&] { m_notas.Publicar(true); });
}

bool TFrmArticuloMensajes::TeclaDialogo(QKeyEvent*) { return false; }

bool TFrmArticuloMensajes::eventFilter(QObject* watched, QEvent* event)
{
    // F2 closes accepting; the entry routine posts what is pending.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        auto* w = qobject_cast<QWidget*>(watched);
        // An unhandled key press travels from the focused widget up through its parents, and the
        // filter may see it at each step. Taking it just at the focused widget, or at the dialog
        // when nothing has the focus, handles one press once; the visibility test ignores presses
        // that arrive after closing.
        if (w && w->window() == this && isVisible() && (w == focusWidget() || (!focusWidget() && w == this))) {
            m_conF2 = true;
            done(mrOk);
            return true;
        }
    }
    return TFrmDlgBase::eventFilter(watched, event);
}

void PrendeFrmArticuloMensajes(qint32 IdArticulo)
{
    PrendeModal<TFrmArticuloMensajes>(
        nullptr, [&](TFrmArticuloMensajes& f) { return RunGuarded([&] { f.Abrir(); }); },
        [&](TFrmArticuloMensajes& f, int modal) {
            // After F2 the change is still pending here because Aceptable let it through; false
            // tells Publicar that this is the F2 path, not the normal accept.
            if (modal == mrOk && f.Notas().HayCambios())
                RunGuarded([&] { f.Notas().Publicar(false); });
        },
        IdArticulo);
}

} // namespace trv
