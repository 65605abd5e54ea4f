/*
 * Filters the keys of the whole application and offers helpers for forms and simulated typing.
 * InstallAppHooks puts one TAppMsg on qApp, so its eventFilter sees a key before the control does:
 * the Enter-as-Tab rules come first when that mode is on, then the global keys, and a true result
 * swallows the key. The keys created here are sent or posted through Qt, so they pass the same
 * filter again. TrvApplication separately wraps each event delivery in RunGuarded.
 */
#include "core/ui/AppHooks.h"

#include "core/messages/AppMessage.h"
#include "core/seam/ExitPath.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"
#include "core/ui/EditFecha.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace trv {

TAppMsg* AppMsg = nullptr;

namespace {

// What the keyboard hook needs to know of a control.
enum class Clase {
    Otro,
    TextEdit,     // one-line text edit
    SpinEdit,     // spin and amount edits (text edits too)
    DateEdit,     // date pickers
    Memo,         // multi-line text
    Combo,        // combo boxes (their list is closed while they have the focus)
    Button,       // push buttons
    CheckRadio,   // check boxes and radio buttons
    List,         // list boxes
    Tabs,         // tab and page controls
    GridReadOnly, // grids that cannot be edited
    GridEditable
};

// The order of the tests matters because the Qt classes overlap: a date edit is also a
// QAbstractSpinBox, and a QListView is also a QAbstractItemView, so the narrower type goes first.
// The line edit inside an editable combo counts as the combo, not as a text edit.
Clase Clasifica(QWidget* w)
{
    if (qobject_cast<QDateTimeEdit*>(w))
        return Clase::DateEdit;
    if (qobject_cast<QAbstractSpinBox*>(w))
        return Clase::SpinEdit;
    if (qobject_cast<QComboBox*>(w) || (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())))
        return Clase::Combo;
    if (qobject_cast<QLineEdit*>(w))
        return Clase::TextEdit;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return Clase::Memo;
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
        return Clase::Button;
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return Clase::CheckRadio;
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QTabWidget*>(w))
        return Clase::Tabs;
    if (qobject_cast<QListView*>(w))
        return Clase::List;
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return v->editTriggers() == QAbstractItemView::NoEditTriggers ? Clase::GridReadOnly : Clase::GridEditable;
    return Clase::Otro;
}

bool EsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The key acts as Tab: the focus moves to the next control (the previous one
// with Shift). Grids get the Tab themselves: it moves them to the next cell.
void ComoTab(QWidget* w, QKeyEvent* key, bool alControl)
{
    // One keystroke gives a press and a release; acting on both would move the focus twice. The
    // callers still swallow the release.
    if (key->type() != QEvent::KeyPress)
        return;
    const bool atras = key->modifiers() & Qt::ShiftModifier;
    QKeyEvent tab(QEvent::KeyPress, atras ? Qt::Key_Backtab : Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
    // Sent to the window, the Tab runs QWidget's own focus change without the focused control
    // seeing it. sendEvent returns after delivery, so the event can live on the stack.
    QCoreApplication::sendEvent(alControl ? w : w->window(), &tab);
}

void SaltaColumna(QAbstractItemView* v, bool siguiente)
{
    QAbstractItemModel* m = v->model();
    const QModelIndex actual = v->currentIndex();
    if (!m || !actual.isValid())
        return;
    const int columnas = m->columnCount(actual.parent());
    if (columnas <= 0)
        return;
    // Wraps within the row: with 4 columns, next from column 3 goes to 0 and previous from 0 goes
    // to 3. Adding columnas before the subtraction keeps the value from going negative.
    const int col = siguiente ? (actual.column() + 1) % columnas : (actual.column() + columnas - 1) % columnas;
    v->setCurrentIndex(m->index(actual.row(), col, actual.parent()));
}

// Two decimals, rounded, with the regional separator.
QString Normalizado(double valor) { return FormatFloat(QStringLiteral("0.00"), valor); }

// Turns the regional separator into a point before parsing, so with a comma "12,5" is read as
// 12.5. On failure valor is left untouched.
bool LeeNumero(const QString& texto, double& valor)
{
    QString t = texto;
    t.replace(DecimalSeparator(), QLatin1Char('.'));
    DecimalNumber n;
    if (!DecimalNumber::Parse(t, n))
        return false;
    valor = n.toDouble();
    return true;
}

// Ctrl+F5: the number in the focused control is written back with two
// decimals.
void NormalizaNumero(QWidget* w)
{
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
        double v = 0;
        // The round trip through text does the rounding: 2.346 becomes 2.35 even if the spin box
        // shows more decimals.
        if (LeeNumero(Normalizado(spin->value()), v))
            spin->setValue(v);
        return;
    }
    if (qobject_cast<QAbstractSpinBox*>(w))
        return; // whole numbers already
    auto* edit = qobject_cast<QLineEdit*>(w);
    // Text that is not a number is left as typed.
    if (!edit || !EsNumeroFloat(edit->text()))
        return;
    double v = 0;
    if (LeeNumero(edit->text(), v))
        edit->setText(Normalizado(v));
}

} // namespace

bool TAppMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    // Only the first receiver: the control with the focus, or the window
    // when nothing in it has the focus (not the parents a key travels up to).
    QWidget* foco = w->window()->focusWidget();
    if (w != foco && !(foco == nullptr && w->isWindow()))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A key that the Enter rules leave alone still goes on to the global keys.
    if (AppMovEnterActiva() && AppMoverseConEnter(w, key))
        return true;
    return AppGlobalsKeys(w, key);
}

bool TAppMsg::AppGlobalsKeys(QWidget* focused, QKeyEvent* key)
{
    // The keypad's decimal key types the regional separator.
    if ((key->modifiers() & Qt::KeypadModifier) && key->key() == Qt::Key_Period &&
        DecimalSeparator() == QLatin1Char(',')) {
        // Press and release are both replaced, so the control sees a complete comma stroke and
        // never the point. The new event passes the filter again but is no longer Key_Period, so
        // it is not replaced twice.
        QKeyEvent coma(key->type(), Qt::Key_Comma, key->modifiers(), QStringLiteral(","), key->isAutoRepeat());
        QCoreApplication::sendEvent(focused, &coma);
        return true;
    }
    // Ctrl+F5 normalises the number of the focused control.
    if (key->key() == Qt::Key_F5 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
        focused->window()->objectName().toLower() != QLatin1String("frmconexion")) {
        if (key->type() == QEvent::KeyPress)
            NormalizaNumero(focused);
        return true;
    }
    return false;
}

// Returns true when the key was used up, for the release as well as the press, so that the control
// does not get half a keystroke. Returning false lets the control handle the key as usual.
bool TAppMsg::AppMoverseConEnter(QWidget* focused, QKeyEvent* key)
{
    const Clase clase = Clasifica(focused);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (EsEnter(key->key())) {
        // A typed date refused keeps the focus in its field.
        if (auto* fecha = qobject_cast<TEditFecha*>(focused); fecha && fecha->Escribiendo()) {
            // While a date is being typed, a release is swallowed without trying the text again;
            // once the text is taken, the press goes on to the switch and moves the focus.
            if (key->type() != QEvent::KeyPress || !fecha->TomarEscrito())
                return true;
        }
        switch (clase) {
        case Clase::TextEdit:
        case Clase::SpinEdit:
        case Clase::DateEdit:
        case Clase::Combo:
        case Clase::Button:
        case Clase::CheckRadio:
        case Clase::List:
        case Clase::Tabs: ComoTab(focused, key, false); return true;
        case Clase::GridReadOnly: ComoTab(focused, key, true); return true;
        case Clase::Memo:
            // Plain Enter still breaks the line in a memo; Ctrl+Enter is the way out of it.
            if (!ctrl)
                return false;
            ComoTab(focused, key, false);
            return true;
        case Clase::GridEditable:
            if (!ctrl) {
                ComoTab(focused, key, true);
                return true;
            }
            // Ctrl+Enter goes one column forward and Ctrl+Shift+Enter one back, on the press only.
            if (key->type() == QEvent::KeyPress)
                SaltaColumna(static_cast<QAbstractItemView*>(focused), !(key->modifiers() & Qt::ShiftModifier));
            return false; // the key stays Enter
        case Clase::Otro: return false;
        }
    }
    if (key->key() == Qt::Key_Up && (clase == Clase::TextEdit || clase == Clase::SpinEdit || clase == Clase::Button)) {
        ComoTab(focused, key, false);
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        if (clase == Clase::Combo) {
            // In an editable combo the focus may be on its inner line edit, so the parent is tried
            // next.
            auto* combo = qobject_cast<QComboBox*>(focused);
            if (!combo)
                combo = qobject_cast<QComboBox*>(focused->parentWidget());
            if (combo && key->type() == QEvent::KeyPress)
                combo->showPopup();
            return true;
        }
        if (clase == Clase::TextEdit || clase == Clase::Button) {
            ComoTab(focused, key, false);
            return true;
        }
    }
    return false;
}

void InstallAppHooks()
{
    // A second call does nothing, so the filter is never installed twice; the application object
    // must already exist.
    if (AppMsg || !qApp)
        return;
    AppMsg = new TAppMsg(qApp);
    qApp->installEventFilter(AppMsg);
    AddFinalizer(&RemoveAppHooks);
}

void RemoveAppHooks()
{
    if (!AppMsg)
        return;
    if (qApp)
        qApp->removeEventFilter(AppMsg);
    // The pointer is cleared after the delete, so a repeated removal returns at once and
    // InstallAppHooks can install a new filter.
    delete AppMsg;
    AppMsg = nullptr;
    UnSetAppMoverseConEnter();
}

TrvApplication::TrvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TrvApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false if the guarded delivery ends before the assignment.
    bool result = false;
    RunGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void SetDisplayFormatCurrEdits(QWidget* frm, int cDecimales)
{
    if (!frm)
        return;
    // Values outside 1 to 8 fall back to 1, so both 0 and 9 show one decimal. The search below
    // goes through nested panels too.
    const int decimales = (cDecimales >= 1 && cDecimales <= 8) ? cDecimales : 1;
    for (QDoubleSpinBox* e : frm->findChildren<QDoubleSpinBox*>()) {
        e->setGroupSeparatorShown(true);
        e->setDecimals(decimales);
    }
}

void SetTextEditUpperCase(QWidget* frm)
{
    if (!frm)
        return;
    for (QLineEdit* e : frm->findChildren<QLineEdit*>()) {
        QWidget* p = e->parentWidget();
        // The inner line edits of spin boxes and combos are left alone.
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            continue;
        // setText does not emit textEdited, so the change to capitals does not call this again.
        // Each call of the function adds one more connection per edit.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const QString mayus = t.toUpper();
            if (mayus == t)
                return;
            // setText sends the cursor to the end; restoring it lets the user keep typing in the
            // middle of the text.
            const int pos = e->cursorPosition();
            e->setText(mayus);
            e->setCursorPosition(pos);
        });
    }
}

void ActivarObjetosPanel(QWidget* pnl, bool activa)
{
    if (!pnl)
        return;
    // Direct children are enough, because Qt disables what lies inside a disabled widget. The
    // panel itself keeps its state.
    for (QWidget* w : pnl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(activa);
}

void ActivarObjetosGrpBox(QWidget* grpBx, bool activa) { ActivarObjetosPanel(grpBx, activa); }

namespace {

// Without a focused control the active window gets the keys; with neither, the result is null and
// the callers drop them.
QWidget* DestinoTeclas()
{
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

Qt::KeyboardModifier ModificadorDe(int key)
{
    switch (key) {
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

// The character a printable key types with the modifiers held.
QString TextoDe(int key, Qt::KeyboardModifiers mods)
{
    // Only printable ASCII gives text, and none with Ctrl or Alt held. Qt's letter codes are
    // capitals, so Key_A gives "a" alone and "A" with Shift.
    if (key < 0x20 || key > 0x7e || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return QString();
    const QChar c(key);
    return QString(mods & Qt::ShiftModifier ? c : c.toLower());
}

QKeyEvent* EventoTecla(QEvent::Type type, int key, Qt::KeyboardModifiers mods)
{
    // Allocated with new because postEvent takes ownership and deletes the event after delivery.
    return new QKeyEvent(type, key, mods, TextoDe(key, mods));
}

} // namespace

// Posts a single press or a single release, so a full keystroke takes two calls. The key is
// handled later, when the event loop delivers it.
void SendKey(int code, bool keyUp)
{
    QWidget* w = DestinoTeclas();
    if (!w)
        return;
    QCoreApplication::postEvent(w, EventoTecla(keyUp ? QEvent::KeyRelease : QEvent::KeyPress, code, Qt::NoModifier));
}

// Queues a whole key combination for the widget that is the target now, even if the focus changes
// before delivery. For A with Ctrl and Shift the queue is Ctrl down, Shift down, A down, A up,
// Shift up, Ctrl up. Modifiers other than Ctrl, Shift and Alt are dropped.
void EmularTeclas(int key, Qt::KeyboardModifiers shift, bool)
{
    QWidget* w = DestinoTeclas();
    if (!w)
        return;
    // Modifiers in the order Ctrl, Shift, Alt.
    static const int orden[] = {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt};
    Qt::KeyboardModifiers puestos;
    QList<int> pulsados;
    for (int m : orden) {
        if (!(shift & ModificadorDe(m)))
            continue;
        puestos |= ModificadorDe(m);
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, m, puestos));
        // Prepending gives the reverse order, so the last modifier pressed is the first released.
        pulsados.prepend(m);
    }
    QCoreApplication::postEvent(w, EventoTecla(QEvent::KeyPress, key, puestos));
    QCoreApplication::postEvent(w, EventoTecla(QEvent::KeyRelease, key, puestos));
    for (int m : pulsados) {
        // Removed before the event is built, so each release carries only the modifiers still
        // held.
        puestos &= ~ModificadorDe(m);
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, m, puestos));
    }
}

} // namespace trv
