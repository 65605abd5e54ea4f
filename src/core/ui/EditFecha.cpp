#include "core/ui/EditFecha.h"

#include "core/messages/Mensajes.h"
#include "core/text/Formatos.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace trv {

namespace {

// The longest text a date is typed with: dd/mm/yyyy.
constexpr qsizetype kLargoEscrito = 10;

bool EsSeparador(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

TEditFecha::TEditFecha(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDateRange(QDate(kAnioFechaPrimero, 1, 1), QDate(kAnioFechaUltimo, 12, 31));
    // The typed text is read when the user leaves it, never while typing.
    setKeyboardTracking(false);
    // A date set by the program or chosen in the calendar ends the typing.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (!m_tomando)
            m_escrito.clear();
    });
}

TEditFecha::TEditFecha(const QDate& fecha, QWidget* parent) : TEditFecha(parent) { setDate(fecha); }

bool TEditFecha::Escribiendo() const { return !m_escrito.isNull() && lineEdit()->text() == m_escrito; }

bool TEditFecha::TodoElegido() const
{
    return lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
}

QValidator::State TEditFecha::validate(QString& input, int& pos) const
{
    if (!m_escrito.isNull() && input == m_escrito)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TEditFecha::fixup(QString& input) const
{
    if (!m_escrito.isNull() && input == m_escrito)
        return;
    QDateEdit::fixup(input);
}

void TEditFecha::Escribir(const QString& texto)
{
    // While typing the text is never null, even when empty.
    m_escrito = texto;
    if (m_escrito.isNull())
        m_escrito = QStringLiteral("");
    // Unheard by the date edit, which would read the text as soon as the
    // cursor moves and put its date back.
    const QSignalBlocker callado(lineEdit());
    lineEdit()->setText(m_escrito);
    lineEdit()->setCursorPosition(int(m_escrito.size()));
}

void TEditFecha::ElegirEscrito()
{
    const QSignalBlocker callado(lineEdit());
    lineEdit()->selectAll();
}

bool TEditFecha::TomarEscrito()
{
    if (!Escribiendo())
        return true;
    const QString escrito = m_escrito;
    TFechaEscrita f = LeerFechaEscrita(escrito);
    if (f.Fecha.isValid() && (f.Fecha < minimumDate() || f.Fecha > maximumDate()))
        f = {QDate(), QStringLiteral("La fecha \"%1\" está fuera del rango admitido (%2 a %3).")
                          .arg(escrito.trimmed(), TextoFecha(minimumDate()), TextoFecha(maximumDate()))};
    if (f.Fecha.isValid()) {
        m_escrito.clear();
        m_tomando = true;
        setDate(f.Fecha); // shows the date as the field shows dates
        m_tomando = false;
        lineEdit()->setText(textFromDateTime(dateTime()));
        return true;
    }
    m_avisando = true;
    MsjError(f.Error);
    m_avisando = false;
    // Told: the text stays as typed, whole and selected, to be typed again.
    Escribir(escrito);
    setFocus();
    ElegirEscrito();
    return false;
}

void TEditFecha::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool sinModificador = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const QChar c = t.size() == 1 ? t.at(0) : QChar();
    const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool escribiendo = Escribiendo();
    // The first key typed replaces the date shown, and so does a key typed
    // over a text selected whole (a refused one).
    const bool todo = TodoElegido();
    if (sinModificador && (cifra || EsSeparador(c))) {
        QString escrito = escribiendo && !todo ? m_escrito : QString();
        if (escrito.size() < kLargoEscrito)
            escrito += cifra ? c : QLatin1Char('/');
        Escribir(escrito);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (sinModificador) {
            // The date shown becomes a text being typed, one character less.
            Escribir(todo || event->key() == Qt::Key_Delete ? QString() : lineEdit()->text().chopped(1));
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (escribiendo) {
            event->accept(); // the text is typed at its end
            return;
        }
        break;
    case Qt::Key_Escape:
        if (escribiendo) {
            // Esc first gives back the date the field had.
            m_escrito.clear();
            lineEdit()->setText(textFromDateTime(dateTime()));
            lineEdit()->selectAll();
            event->accept();
            return;
        }
        break;
    default: break;
    }
    // Any other key (Enter, an arrow, a function key) reads the text first.
    if (escribiendo && !TomarEscrito()) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void TEditFecha::focusInEvent(QFocusEvent* event)
{
    if (!Escribiendo()) {
        QDateEdit::focusInEvent(event);
        return;
    }
    // Back on a refused text: all of it, to be typed again; the date edit
    // would choose a section of it and read it.
    {
        const QSignalBlocker callado(lineEdit());
        QCoreApplication::sendEvent(lineEdit(), event);
    }
    ElegirEscrito();
    QWidget::focusInEvent(event);
}

void TEditFecha::focusOutEvent(QFocusEvent* event)
{
    if (!Escribiendo()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // A message or the calendar taking the focus is no leaving; the date
    // edit's own reading would move the text to a nearby date, so it never
    // sees a text being typed.
    const bool sale = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (sale && !m_avisando && TomarEscrito()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    QWidget::focusOutEvent(event);
    if (sale && !m_avisando)
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

bool TEditFecha::focusNextPrevChild(bool next)
{
    // Tab with a typed date leaves the field when the date is taken; the
    // date edit's Tab moves between its sections otherwise.
    if (Escribiendo())
        return TomarEscrito() ? QAbstractSpinBox::focusNextPrevChild(next) : true;
    return QDateEdit::focusNextPrevChild(next);
}

void TEditFecha::stepBy(int steps)
{
    if (!TomarEscrito())
        return;
    QDateEdit::stepBy(steps);
}

bool TomarFechasEscritas(QWidget* ventana)
{
    if (!ventana)
        return true;
    for (TEditFecha* e : ventana->findChildren<TEditFecha*>())
        if (e->isEnabled() && !e->TomarEscrito())
            return false;
    return true;
}

} // namespace trv
