#pragma once
// Waiting in window tests for what the web engine does on its own time:
// a condition polled while window messages run, and a modal dialog of a
// given class driven as soon as it is the active one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <functional>

namespace trv::test {

// Lets window messages run until the condition holds or the time is over.
inline bool EsperarQue(const std::function<bool()>& condicion, int milisegundos = 30000)
{
    QDeadlineTimer limite(milisegundos);
    while (!condicion()) {
        if (limite.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

// Runs `interact` on the first modal dialog of class T (with that title,
// when given) that becomes active within the time; another dialog, such as
// the one already open, is waited past. A failed assertion inside closes the dialog.
template <class T>
void AlAbrirVentana(std::function<void(T*)> interact, const QString& titulo = QString(), int milisegundos = 20000)
{
    auto* reloj = new QTimer;
    auto limite = std::make_shared<QDeadlineTimer>(milisegundos);
    reloj->setInterval(30);
    QObject::connect(reloj, &QTimer::timeout, [reloj, limite, interact, titulo] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d && !titulo.isEmpty() && d->windowTitle() != titulo)
            d = nullptr;
        if (!d) {
            if (limite->hasExpired()) {
                reloj->stop();
                reloj->deleteLater();
                ADD_FAILURE() << "no dialog of the expected class opened";
            }
            return;
        }
        reloj->stop();
        reloj->deleteLater();
        interact(d);
        if (d->isVisible() && ::testing::Test::HasFailure())
            d->done(0);
    });
    reloj->start();
}

} // namespace trv::test
