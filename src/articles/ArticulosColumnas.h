#pragma once
// The column maps of Articulos, Articulos_Proveedores, Despachos,
// Stock_TipoMovimientos and InvetarioDetalle.
#include "articles/TArticulos.h"
#include "core/data/ColumnMap.h"

namespace trv {

const ColumnMap<TRArticulo>& ColumnasArticulo();
const ColumnMap<TRArticuloProveedor>& ColumnasArticuloProveedor();
const ColumnMap<TRDespacho>& ColumnasDespacho();
const ColumnMap<TRStockTipoMov>& ColumnasStockTipoMov();
// The detail of an inventory copied from its work table (insertSelect).
const ColumnMap<TRInventarioCopia>& ColumnasInventarioDetalle();

} // namespace trv
