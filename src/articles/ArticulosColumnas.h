#pragma once
// The column map of Articulos.
#include "articles/TArticulos.h"
#include "core/data/ColumnMap.h"

namespace trv {

const ColumnMap<TRArticulo>& ColumnasArticulo();

} // namespace trv
