#pragma once
// The column maps of the calculated copies of a voucher: which column feeds
// each field and how it is written (the customs clearances' map is the
// articles' ColumnasDespacho). The copies themselves are made inside the
// database (FactAux.h), column by column from these maps.
#include "core/data/ColumnMap.h"
#include "invoicing/FactCalcRegistros.h"
#include "vouchers/ComprobantesColumnas.h"

namespace trv {

const ColumnMap<TRCompDetalleCalc>& ColumnasCompDetalleCalc();
const ColumnMap<TRCompDetalleCalcLote>& ColumnasCompDetalleCalcLote();
const ColumnMap<TRCompDetalleCalcLoteSerie>& ColumnasCompDetalleCalcLoteSerie();
const ColumnMap<TRCompCalcOtroTributo>& ColumnasCompCalcOtroTributo();
const ColumnMap<TRCompCalcExpImp>& ColumnasCompCalcExpImp();
const ColumnMap<TRCompCalcCobroMixto>& ColumnasCompCalcCobroMixto();

} // namespace trv
