#pragma once
// Operations on the lines of the voucher being edited as a whole: the
// discount of one line, the voucher's general and fixed surcharges, whether
// the voucher moves stock, the lot check of the save, the grouping of the
// lines of one article and the division of every quantity; and the article
// search the grid's keys open.
//
// They act on the detail grid (GrillaFact.h) over the editor's work voucher;
// what they ask and tell goes through the grid's questions.
#include "invoicing/GrillaFact.h"

namespace trv {

// Discount of the current line: with MuestraDlg the user types it (a
// percentage, or on purchases with DescuentoCompuestoEnDetalle a compound
// text such as "10+5"), otherwise Porc is applied.
void AplicarDescuentoItem(TGrdFact& g, bool MuestraDlg, double Porc);
// YaTieneDescuento := NOT(PorcDescuento = 0) on every line of the work id.
void SetYaTieneDescuento2All(const TEditorFacturador& ed);
// The sales directive that granted the discount into every line of the
// article; nothing when either id is 0.
void SetIdDirectivaDeVentaDet(const TEditorFacturador& ed, qint32 IdDirectivaVenta, qint32 IdArt);
// The voucher's general surcharge percentage ("% Recargo General").
void AplicarRecargoGral(TGrdFact& g);
// The voucher's fixed surcharge amount ("Importe Recargo Fijo").
void AplicarImporteRecargoFijo(TGrdFact& g);
// Decides and stores whether the voucher and its lines move stock.
void SetDetalleAfectanStock(TGrdFact& g);
// True unless a lot-managed line has no lot.
bool ChkLotes(TGrdFact& g);
// Groups the lines of the first article that has more than one; true when it
// grouped, with IdArt that article.
bool AgruparArticulo(TGrdFact& g, qint32& IdArt);
// Divides every line's quantity by Divisor.
void DividirDetalle(TGrdFact& g, double Divisor);
// The article search by code or description; true when the user picked an
// article and it was read again into the editor's Art.
bool BuscarArticulo(TGrdFact& g, TArticulosOrdenadosX BuscarX);

} // namespace trv
