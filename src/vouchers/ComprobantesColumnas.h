#pragma once
// The column maps of the voucher records: which column of its table feeds
// each field and how it is written.
#include "core/data/ColumnMap.h"
#include "vouchers/TComprobantes.h"

namespace trv {

// Comprobantes, in the order in which a new voucher's columns are written.
// Vence3 is set by an update only; Total3Vto is read and never written.
// IdSubComprobante, Responsable, EsFE and EsFiscal have no column.
const ColumnMap<TRComprobante>& ColumnasComprobante();
// ComprobantesTasasIva.
const ColumnMap<TRCompIVA>& ColumnasCompIVA();
// ComprobantesFacturasOtrosTributos. A new row is written in state 20; the
// owner, branch, point of sale, company, agent and untaxed-concept columns
// are written and never read back; CodigoImpuesto has no column.
const ColumnMap<TROtrosTributos>& ColumnasOtrosTributos();
// ComprobantesFormaPagoDetalle.
const ColumnMap<TRFormaPagoDetalle>& ColumnasFormaPagoDetalle();

} // namespace trv
