#include "support/ImportesVisibles.h"

#include "core/text/Formatos.h"
#include "core/ui/GrillaVista.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace trv::test {

namespace {

void Revisar(QStringList& faltas, const QObject* o, const QString& texto)
{
    if (!texto.isEmpty() && !ImporteConSeparadores(texto))
        faltas << o->objectName() + QStringLiteral(": ") + texto;
}

} // namespace

QStringList ImportesSinSeparadores(QWidget* ventana)
{
    QStringList faltas;
    if (!ventana)
        return faltas;
    QList<QWidget*> todos = ventana->findChildren<QWidget*>();
    todos.prepend(ventana);
    for (QWidget* w : todos) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The edit of a spin box or a combo is read through its owner.
            if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()))
                Revisar(faltas, e, e->text());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            Revisar(faltas, l, l->text());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* m = v->model();
            if (!m)
                continue;
            const int filas = qMin(m->rowCount(), 500);
            for (int f = 0; f < filas; ++f)
                for (int c = 0; c < m->columnCount(); ++c)
                    Revisar(faltas, v, m->index(f, c).data(Qt::DisplayRole).toString());
            if (auto* g = qobject_cast<GrillaVista*>(v))
                for (int c = 0; c < g->Modelo()->columnCount(); ++c)
                    Revisar(faltas, v, g->Modelo()->TextoPie(c));
        }
    }
    return faltas;
}

} // namespace trv::test
