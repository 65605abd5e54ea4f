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

#include <functional>

namespace trv {

// Discount of the current line: with MuestraDlg the user types it (a
// percentage, or on purchases with DescuentoCompuestoEnDetalle a compound
// text such as "10+5"), otherwise Porc is applied. Only with permission 7,
// not on an article on offer, not where a directive denies discounts, and
// only with the cursor in the last column. A compound text that is not a
// chain of percentages from 0 to 100 changes nothing and says why.
void AplicarDescuentoItem(TGrdFact& g, bool MuestraDlg, double Porc);
// YaTieneDescuento := NOT(PorcDescuento = 0) on every line of the work id.
void SetYaTieneDescuento2All(const TEditorFacturador& ed);
// The sales directive that granted the discount into every line of the
// article that is not deleted; nothing when either id is 0. Like
// SetYaTieneDescuento2All it writes the work rows only: a grid holding the
// voucher reads them again (TGrdFact::Refrescar) before its next post.
void SetIdDirectivaDeVentaDet(const TEditorFacturador& ed, qint32 IdDirectivaVenta, qint32 IdArt);
// The voucher's general surcharge percentage ("% Recargo General"), with
// permission 7; only a higher one is taken.
void AplicarRecargoGral(TGrdFact& g);
// The voucher's fixed surcharge amount ("Importe Recargo Fijo"); any other
// value is taken, a lower one too.
void AplicarImporteRecargoFijo(TGrdFact& g);
// Decides and stores whether the voucher and its lines move stock: the
// header's AfectoStock and each line's AfectaStock (the article's ManejaStock
// when it moves, false when not), in one transaction, after the line being
// edited is posted; the grid is read again.
void SetDetalleAfectanStock(TGrdFact& g);
// The same without reading the grid again: only the header's flag is set in
// it, the lines keep the flags they had.
void GrabarDetalleAfectanStock(TGrdFact& g);
// The generation's: the header's flag decided and set in the grid's header,
// which is marked as not written (MarcasStockSinGrabar): nothing is written
// but the line being edited. The voucher's writes take the flags from the
// header and from LineaAfectaStock (FactAux.h); a generation that does not end with the
// voucher written writes them (GrabarAfectanStockDecididos), so that the
// work rows left on screen hold them as GrabarDetalleAfectanStock leaves
// them.
void DecidirAfectanStock(TGrdFact& g);
void GrabarAfectanStockDecididos(TGrdFact& g);
// True unless a lot-managed line has no lot (told to the user); true too
// when the editor does not use lots.
bool ChkLotes(TGrdFact& g);
// Groups the lines of the first article that has more than one; true when it
// grouped, with IdArt that article. The lines are marked, the grouped line
// inserted, the lot, serial and vehicle rows of the marked lines moved to it
// and the marked lines deleted in one transaction. The grouped line
// then goes through the quantity column's exit rules, and a new line is
// appended.
bool AgruparArticulo(TGrdFact& g, qint32& IdArt);
// Divides every line's quantity by Divisor (cut to two decimals); one of 0 or
// below is refused with a message.
void DividirDetalle(TGrdFact& g, double Divisor);
// The article search by code or description; true when the user picked an
// article and it was read again into the editor's Art.
bool BuscarArticulo(TGrdFact& g, TArticulosOrdenadosX BuscarX);

// The column-exit rules these routines run on the current line
// (DBGrdFactOnColExitDefault); tests put their own to see the grid as the
// rules get it. An empty one gives the grid's own back.
void SetReglasSalidaColumnaFactLineas(std::function<void(TGrdFact&)> reglas);

} // namespace trv
