#pragma once
// The voucher editor shown for a test that types into it as a user does.
#include "core/ui/UiKeys.h"
#include "invoicing/ui/FrmFacturador.h"

#include <QApplication>
#include <QString>

#include <memory>

namespace trv::test {

// The editor of the kind, started as the hidden editor starts it, and shown
// as the active window.
inline TFrmFacturador& AbrirEditorMostrado(std::unique_ptr<TFrmFacturador>& v, int kind)
{
    v = std::make_unique<TFrmFacturador>(kind);
    trv::FrmFacturador = v.get();
    v->TimerFront->stop();
    v->ed.ModoEdicionFact = TMEFNormal;
    v->InicFacturador();
    v->show();
    v->activateWindow();
    for (int i = 0; i < 50 && !v->isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return *v;
}

// Where a key typed in the editor's grid goes, as the keyboard delivers it:
// the cell's editor when one is open.
inline QWidget* DestinoEnGrilla(const TFrmFacturador& v)
{
    for (QWidget* e : v.DBGrdFact->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            return e;
    return v.DBGrdFact;
}

// Typed in the grid key by key (the first key opens the cell's editor).
inline void EscribirEnGrilla(const TFrmFacturador& v, const QString& texto)
{
    for (QChar c : texto)
        Tecla(DestinoEnGrilla(v), c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

} // namespace trv::test
