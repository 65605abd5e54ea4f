#pragma once
// The arithmetic of the voucher editor, over the work voucher in memory:
// the line split into per-unit bases, the grid and form figures of a line,
// the voucher totals accumulated line by line, and the perception rows.
//
// Every routine takes the editor's work voucher; a null pointer stands for
// "no editor open", and the routines then do nothing (those that return an
// amount return 0). Rounding is half away from zero (RoundTest) and
// truncation drops digits (TruncadoTest), both on the decimal value of the
// amounts. Sales round the running sums to 2 decimals after each line;
// purchases truncate nets to the price decimals and VAT slots to 2.
#include "invoicing/FactTmpRegistros.h"

namespace trv {

// Field helpers of the totals pass.
inline void IncFloatField(double& campo, double importe) { campo += importe; }
void TruncFloatField(double& campo, quint8 decimales);
void IncFloatFieldTrunc(double& campo, quint8 decimales, double importe);

// Every header total from the lines; returns TotalFinal (0 without editor,
// and for an internal stock movement without the EsVelin switch, where only
// the quantities are recomputed). Afterwards YaAplicoRecargo tells whether
// the header carries a surcharge percentage. The lines must carry their
// per-unit bases (CalcularDetalle).
double CalcularComprobante(TComprobanteTmp* f);

// Zeroes the header totals the pass rebuilds (the perception total and the
// commission percentage excepted) and Tasa.
void VaciarTotalesCompTMP(TComprobanteTmp* f);

// CantTotal of every line: Cantidad × Piezas when the header multiplies
// pieces, else Cantidad. The flag is not used.
void CalcularSoloCantidades(TComprobanteTmp* f, bool flag = false);

// The perception rows on a base (the voucher's net after discounts): each
// row of an agent concept whose minimum the base reaches gets the base, its
// rate and the amount, truncated to 2 decimals; the internal-tax row takes
// the header's internal-tax total. Returns the sum of the rows' amounts; 0
// on purchases, rows untouched.
double CalcularPercepcionesComprobante(TComprobanteTmp* f, double Importe);

// Splits a line amount (quantity × unit price) of the current line into its
// per-unit net, taxed and non-taxed shares, VAT and internal taxes.
// TieneIVAIncluido: the amount includes VAT and internal taxes.
void CalcularPrecioBase(TComprobanteTmp* f, double Importe, bool TieneIVAIncluido);

// Recalculates the current line from its unit price: surcharge, quantity,
// bases, grid and form figures, commission and pending quantity.
void CalcularDetalle(TComprobanteTmp* f, double Importe, bool PrecioVieneConIVAIncluido, bool MuestraConIVA);

// Recalculates every line from its price before discount, with the grid's
// VAT display; with BorraDetalleVacio, empty lines are removed instead. The
// caller then runs CalcularComprobante.
void CalcularDetalles(TComprobanteTmp* f, bool BorraDetalleVacio);

// A line without text in any of its grid text columns, whatever its numbers.
bool DetalleVacio(const TRCompDetTmp& d);

// After the user typed a line total (CambioDBGrid set): the total becomes the
// unit price, the line and the voucher are recalculated.
void CalcularUltCampo(TComprobanteTmp* f);

// Weighted average cost of the current line's article with this purchase:
// stock s at its last cost c plus the line's quantity at its unit price in
// the article's currency (the voucher currency's value `ValorDivisa` over the
// line's CotizacionDivisa). 0 when s plus the quantity is 0.
double CalcularCostoPonderado(const TRCompDetTmp& d, double Stock, double CostoUltimaCompra, double ValorDivisa);

} // namespace trv
