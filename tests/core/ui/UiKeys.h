#pragma once
// Keys and modal dialogs in window tests: keys are sent as the platform
// would deliver them, and a modal dialog is driven from inside its own loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace trv::test {

// Press and release of one key on a widget.
inline void Tecla(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// The control with the focus in a window (the window when none has it).
inline QWidget* Foco(QWidget* window)
{
    QWidget* f = window->focusWidget();
    return f ? f : window;
}

// Types a text into the control with the focus, one key per character.
inline void Escribe(QWidget* window, const QString& s)
{
    for (QChar c : s)
        Tecla(Foco(window), c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// Runs `interact` on the modal dialog as soon as its loop runs. A failed
// assertion inside closes the dialog so that the test does not hang.
inline void AlAbrir(std::function<void(QDialog*)> interact)
{
    QTimer::singleShot(0, [interact] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        interact(dlg);
        if (dlg->isVisible() && ::testing::Test::HasFailure())
            dlg->done(0);
    });
}

} // namespace trv::test
