/*
 * Lists a table's columns from the database catalogue and compares them with a column map; the
 * shared data module must be connected first.
 */
#include "ColumnasTabla.h"

#include "core/data/DataModule.h"

#include <QSqlQuery>

namespace trv::test {

QStringList ColumnasDeTabla(const QString& tabla)
{
    QStringList columnas;
    // DATABASE() keeps out tables of the same name in the server's other schemas.
    QSqlQuery q = DtMod->queryBound(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS\n"
                                                   "WHERE (TABLE_SCHEMA = DATABASE()) AND (TABLE_NAME = ?)\n"
                                                   "ORDER BY ORDINAL_POSITION"),
                                    {tabla});
    while (q.next())
        columnas << q.value(0).toString();
    return columnas;
}

QString DiferenciasConTabla(const MapaColumnas& mapa)
{
    return DiferenciasConColumnas(mapa, ColumnasDeTabla(mapa.tabla())).join(QStringLiteral("; "));
}

} // namespace trv::test
