// The presses of the journeys from the main window: a press and the window
// it opened, named by its title, and the main window's commands by name.
#pragma once

#include "support/ScriptedSeam.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "taxexports/ui/FrmPpal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>

namespace trv::test {

// What one press showed: the title of the window it opened ("" when none)
// and whether a notice said the option is not available.
struct Llegada {
    QString titulo;
    bool noDisponible = false;
};

// Presses `pulsar`; in the first window it opens (modal or not) runs `dentro`,
// then closes it. Nothing is left waiting when no window opened.
inline Llegada Abre(ScriptedSeam& seam, const std::function<void()>& pulsar,
                    const std::function<void(QWidget*)>& dentro = {})
{
    struct Estado {
        QWidget* antes = nullptr;
        QWidgetList previas;
        bool visto = false;
        bool terminado = false;
        QString titulo;
        std::function<void(QWidget*)> dentro;
    };
    auto e = std::make_shared<Estado>();
    e->antes = QApplication::activeModalWidget();
    e->previas = QApplication::topLevelWidgets();
    e->dentro = dentro;
    auto mirar = [e] {
        if (e->visto || e->terminado)
            return;
        QWidget* w = QApplication::activeModalWidget();
        if (w == e->antes)
            w = nullptr;
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && !e->previas.contains(t) && !qobject_cast<QMenu*>(t)) {
                    w = t;
                    break;
                }
        if (!w)
            return;
        e->visto = true;
        e->titulo = w->windowTitle();
        if (e->dentro)
            e->dentro(w);
        if (w->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    };
    seam.clear();
    // Looked for until the press returns: a window may open after an event
    // loop of its own (a progress, a query) has run.
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, mirar);
    reloj.start(5);
    pulsar();
    reloj.stop();
    if (!e->visto) {
        QApplication::processEvents();
        mirar();
    }
    e->terminado = true;
    Llegada l;
    l.titulo = e->titulo;
    for (const QString& m : seam.messages())
        if (m.contains(QStringLiteral("no está disponible")))
            l.noDisponible = true;
    return l;
}

// The main window's command of that object name.
inline QAction* Accion(const char* nombre)
{
    QAction* a = Ppal_Taxes ? Ppal_Taxes->findChild<QAction*>(QLatin1String(nombre)) : nullptr;
    if (!a)
        ADD_FAILURE() << "no action " << nombre;
    return a;
}

// The ARBANet perceptions grid the journeys start from, queried for August
// 2025; null when `w` is another window.
inline TfrmArbaIBBPer_Practicadas* PercepcionesDeAgosto(QWidget* w)
{
    auto* f = qobject_cast<TfrmArbaIBBPer_Practicadas*>(w);
    if (f) {
        f->CmbxMes->setCurrentIndex(7);
        f->CmbxAno->setCurrentText(QStringLiteral("2025"));
        f->cxBtnQ->click();
    }
    return f;
}

// Runs the journey inside the main window's own loop, and closes the window
// after it.
inline void DesdeLaVentanaPrincipal(const std::function<void()>& recorrido)
{
    bool corrio = false;
    QTimer::singleShot(0, [&] {
        corrio = true;
        ASSERT_NE(Ppal_Taxes, nullptr);
        recorrido();
        if (Ppal_Taxes && Ppal_Taxes->isVisible())
            Ppal_Taxes->done(QDialog::Rejected);
    });
    PrendePpal();
    EXPECT_TRUE(corrio);
}

} // namespace trv::test
