#pragma once
// Application hooks: the keyboard hook that sees every key before the
// focused control does, the application object that hands every exception
// escaping an event handler to the exception hook (core/messages/AppMessage.h), and
// small routines many forms share.
#include <QApplication>
#include <QObject>

class QKeyEvent;
class QStatusBar;

namespace trv {

// The keyboard hook, installed on the application. By default it applies
// the global keys (AppGlobalsKeys); while the Enter-moves-to-the-next-control
// mode is on (SetAppMoverseConEnter) it first applies that mode
// (AppMoverseConEnter).
class TAppMsg : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Each returns true when it dealt with the key (the key is swallowed).
    bool AppGlobalsKeys(QWidget* focused, QKeyEvent* key);
    bool AppMoverseConEnter(QWidget* focused, QKeyEvent* key);
};

// The process's hook object; nullptr before InstallAppHooks.
extern TAppMsg* AppMsg;

// Creates AppMsg and installs it on the application; the exit path removes
// it (RemoveAppHooks).
void InstallAppHooks();
void RemoveAppHooks();

// The application of the module: an exception that escapes an event handler
// goes to the exception hook instead of ending the process.
class TrvApplication : public QApplication {
public:
    TrvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Amount edits (double spin boxes) of the form show thousands separators and
// cDecimales decimals (1 to 8; any other value gives one).
void SetDisplayFormatCurrEdits(QWidget* frm, int cDecimales);
// Text edits of the form turn what is typed into upper case.
void SetTextEditUpperCase(QWidget* frm);
// Enables or disables every direct child control of a panel or group box.
void ActivarObjetosPanel(QWidget* pnl, bool activa);
void ActivarObjetosGrpBox(QWidget* grpBx, bool activa);
// One synthetic key event (Qt::Key) for the focused control, as key-down or
// key-up, through the event queue.
void SendKey(int code, bool keyUp);
// A synthetic key stroke: the modifiers pressed in the order Ctrl, Shift,
// Alt, the key pressed and released, the modifiers released in reverse.
void EmularTeclas(int key, Qt::KeyboardModifiers shift, bool specialKey = false);

} // namespace trv
