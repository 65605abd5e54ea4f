#pragma once
// Column maps against the real tables: the columns a table of the connected
// schema has, and what a map and its table disagree on.
#include "core/data/ColumnMap.h"

#include <QString>
#include <QStringList>

namespace trv::test {

// The columns of a table of the schema the data module is connected to, in
// the table's order (empty for a table that does not exist).
QStringList ColumnasDeTabla(const QString& tabla);

// DiferenciasConColumnas of the map against its table, joined by "; ":
// empty when every column of the table is mapped or left out on purpose and
// every column the map names exists.
QString DiferenciasConTabla(const MapaColumnas& mapa);

} // namespace trv::test
