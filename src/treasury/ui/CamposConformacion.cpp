/*
 * Gives the composition screens a tolerant reader of typed amounts and a common grid set-up.
 */
#include "treasury/ui/CamposConformacion.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace trv {

double LeerMonto(const QLineEdit* e)
{
    if (e == nullptr)
        return 0;
    bool ok = false;
    const QString t = e->text().trimmed();
    // The regional format goes first: where the comma is the decimal sign, "1.500" reads as 1500,
    // and plain notation is tried only if that fails.
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    return ok ? v : 0.0;
}

QTableWidget* NuevaGrilla(QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

} // namespace trv
