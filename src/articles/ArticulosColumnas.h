#pragma once
// The column maps of Articulos, Despachos and Stock_TipoMovimientos.
#include "articles/TArticulos.h"
#include "core/data/ColumnMap.h"

namespace trv {

const ColumnMap<TRArticulo>& ColumnasArticulo();
const ColumnMap<TRDespacho>& ColumnasDespacho();
const ColumnMap<TRStockTipoMov>& ColumnasStockTipoMov();

} // namespace trv
