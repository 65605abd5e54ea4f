/*
 * Reads the points of sale the active user may see into items that can be checked, and turns the
 * checked ones into a list of ids.
 */
#include "taxexports/ExportPtosVta.h"

#include "core/data/DataCursor.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"

#include <QStringList>

namespace trv {

QString SQLPtosVtaUsuarioActivo()
{
    QStringList sql = SQLLineas(kSQLPtosVta);
    // The filters are worked into the separate lines of the statement, so this has to come before
    // the join.
    SetFiltrosUsuarioActivoSQL({fgIdEnt, fgNotIdPtoVta, fgEEliminado}, QString(), sql);
    return sql.join(QLatin1Char('\n'));
}

QString ItemPtoVta::Texto() const
{
    const QString nro = nroPtoVta.trimmed();
    return nro.isEmpty() ? descripcion : nro + QStringLiteral(" - ") + descripcion;
}

QList<ItemPtoVta> ItemsPtosVta(DataCursor& query)
{
    QList<ItemPtoVta> items;
    for (bool hay = query.first(); hay; hay = query.next()) {
        ItemPtoVta i;
        i.descripcion = query.value(QStringLiteral("Descripcion")).toString();
        i.nroPtoVta = query.value(QStringLiteral("NroPtoVta")).toString();
        i.idPtoVta = query.value(QStringLiteral("Id_PtoVta")).toLongLong();
        items << i;
    }
    // Leaves the query on its first row after the walk.
    query.first();
    return items;
}

QString IdsPtosVtaSeleccionados(bool todos, const QList<ItemPtoVta>& items)
{
    if (todos)
        return QString();
    QStringList ids;
    for (const ItemPtoVta& i : items)
        if (i.marcado)
            ids << QString::number(i.idPtoVta);
    return ids.join(QLatin1Char(','));
}

} // namespace trv
