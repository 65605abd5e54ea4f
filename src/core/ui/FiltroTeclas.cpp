#include "core/ui/FiltroTeclas.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace trv {

FiltroTeclas::FiltroTeclas(QLineEdit* edit, std::function<bool(QChar)> acepta)
    : QObject(edit), m_acepta(std::move(acepta))
{
    edit->installEventFilter(this);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
}

bool FiltroTeclas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->matches(QKeySequence::Paste))
        return true;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter: return false;
    default: break;
    }
    const QString t = k->text();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isPrint() || !m_acepta(c))
            return true;
    return false;
}

bool EsLetraSinAcento(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool EsDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

void EnMayusculas(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString mayusculas = t.toUpper();
        if (mayusculas == t)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(mayusculas);
        edit->setCursorPosition(pos);
        edit->setModified(true);
    });
}

} // namespace trv
