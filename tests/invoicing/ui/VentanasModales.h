#pragma once
// Watching the modal windows a road through the editor opens, for tests
// that press the whole road and answer each window as a user would.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <set>

namespace trv::test {

// Every modal window that opens while it lives, by class and title; the
// handler of its class drives it, any other is closed.
class Ventanas {
public:
    Ventanas()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || m_vistas.count(d))
                return;
            // Seen until it goes: a window made later may take its address.
            m_vistas.insert(d);
            QObject::connect(d, &QObject::destroyed, &m_reloj, [this, d] { m_vistas.erase(d); });
            const QString clase = QString::fromLatin1(d->metaObject()->className()).remove(QStringLiteral("trv::"));
            abiertas << clase + QStringLiteral(": ") + d->windowTitle();
            const auto h = manejar.find(clase);
            if (h != manejar.end())
                h->second(d);
            else
                d->reject();
        });
        m_reloj.start(0);
    }
    std::map<QString, std::function<void(QDialog*)>> manejar;
    QStringList abiertas;

private:
    QTimer m_reloj;
    std::set<QDialog*> m_vistas;
};

// Runs `interact` on the first modal window of class T that opens, from
// inside its own loop (a window of a window, while the watcher above is busy
// with the outer one).
template <class T>
void AlAbrirLa(std::function<void(T*)> interact)
{
    auto* reloj = new QTimer;
    QObject::connect(reloj, &QTimer::timeout, [reloj, interact] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        reloj->stop();
        reloj->deleteLater();
        interact(d);
    });
    reloj->start(0);
}

} // namespace trv::test
