#include "support/ImportesVisibles.h"

#include "core/text/Formatos.h"
#include "core/ui/GrillaVista.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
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

QStringList ImportesSinSeparadores(QWidget* ventana, bool soloMostrados)
{
    QStringList faltas;
    if (!ventana)
        return faltas;
    QList<QWidget*> todos = ventana->findChildren<QWidget*>();
    todos.prepend(ventana);
    for (QWidget* w : todos) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The edit of a spin box or a combo is read through its owner.
            if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()) &&
                (!soloMostrados || e->isReadOnly()))
                Revisar(faltas, e, e->text());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            Revisar(faltas, l, l->text());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // A grid's headers show its model's captions, not its cells.
            if (qobject_cast<QHeaderView*>(v))
                continue;
            const QAbstractItemModel* m = v->model();
            if (!m)
                continue;
            // The line an export writes is shown as the agency reads it.
            const auto* g = qobject_cast<GrillaVista*>(v);
            const int linea = g ? g->Modelo()->IndiceColumna(QStringLiteral("LineaAExportar")) : -1;
            const int filas = qMin(m->rowCount(), 500);
            for (int f = 0; f < filas; ++f)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (c != linea)
                        Revisar(faltas, v, m->index(f, c).data(Qt::DisplayRole).toString());
            if (g)
                for (int c = 0; c < g->Modelo()->columnCount(); ++c)
                    Revisar(faltas, v, g->Modelo()->TextoPie(c));
        }
    }
    return faltas;
}

namespace {

class VigiaFormatos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        // A window of the program (not a menu, a tooltip or the calendar),
        // whole: one hidden by its destructor is no longer what it showed.
        if (!w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) ||
            w->metaObject() == &QWidget::staticMetaObject || !w->metaObject()->className()[0] ||
            QByteArray(w->metaObject()->className()).startsWith("Q"))
            return false;
        const QStringList faltas = ImportesSinSeparadores(w, true);
        if (!faltas.isEmpty())
            ADD_FAILURE() << "amounts without their separators in " << w->metaObject()->className() << " ("
                          << w->windowTitle().toStdString()
                          << "): " << faltas.join(QStringLiteral(" | ")).toStdString();
        return false;
    }
};

} // namespace

void VigilarFormatoDeVentanas()
{
    static VigiaFormatos* vigia = nullptr;
    if (vigia || !qApp)
        return;
    vigia = new VigiaFormatos(qApp);
    qApp->installEventFilter(vigia);
}

} // namespace trv::test
