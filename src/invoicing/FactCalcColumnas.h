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

// The header columns that go between the calculated header and the work
// header when a voucher is edited, or loaded to be edited or copied: every
// column the two maps (ColumnasComprobanteCalc, ColumnasCompTmp with its
// note) share, in the calculated map's order, but the voucher's identity,
// customer, chain numbers, creation moment, delivery date and place, cash
// received, sub-cost-centre, kind flags, authorisation and state. The
// surcharge and currencies (PorcRecargo, DivisaComprobante,
// CotizacionDivisaComprobante, DivisaEq, CotizacionDivisaEq) are among
// them; `sinDivisas` leaves them out (a copy keeps the editor's own).
QStringList ColumnasCifrasCabecera(bool sinDivisas = false);

} // namespace trv
