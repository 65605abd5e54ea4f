#pragma once
// What the editor's save path does around the saved voucher: pays in cash a
// purchase saved from the express layout, brings its source vouchers up to
// date when it was generated from them, and a few questions on the work
// lines (a tax kind's total, an article's quantity, whether there are
// article lines), and the customs dispatch of a whole stock movement.
//
// Routines that write several rows write them in one transaction: a failure
// leaves none of them and reaches the caller. They are not called while the
// connection holds a lock or transaction guard.
#include "invoicing/EditorFacturador.h"
#include "vouchers/TComprobantes.h"

namespace trv {

// Voucher types the save path tells apart.
inline constexpr quint8 TipoDespacho = 81;

// Pays in cash a purchase saved from the express layout: C goes to state 1
// with balance 0, a cash row of −Total (item 'C', cash, detail "<type
// abbreviation> de <supplier>") and a payment-breakdown row of kind 1 are
// written, and C is rewritten; the editor's ImporteAImputar becomes |Total|.
// Nothing for a voucher without id.
void SetModoPagoCompraExpress(TEditorFacturador& ed, TRComprobante& C);

// The source vouchers of C, when the editor generated it from them: every
// source line its work lines came from gets the quantity delivered and what
// remains pending, and its state (done or open); every distinct source gets
// its header state and one application row from C. With several sources C's
// total is shared among them by the amounts of their lines (the last takes
// what rounding leaves), so the rows add up to C's total. The pair of states
// is (7, 8); (35, 36) for a dispatch (81); (42, 5) for a work order source
// (126). The editor's IdCompOri ends on the source of the last line.
// Nothing unless the editor is generating from a source voucher.
void ActualizarComprobanteBaseProcesado(TEditorFacturador& ed, const TRComprobante& C);

// Sum of the amounts of the work id's other-tax rows of a tax kind.
double GetImporteTtlTributo(const TEditorFacturador& ed, quint8 IdTributo);
// The article's quantity over the work id's lines not deleted; 0 for
// article 0 or an article the voucher does not carry.
double GetCantidadTotalArt(const TEditorFacturador& ed, qint32 IdArt);
// Whether the work id has a line with an article, not deleted.
bool DetalleConArticulos(const TEditorFacturador& ed);

// The customs dispatch chosen for a whole internal stock movement
// (IdDespachoUnico) into every imported article's line not deleted; nothing
// for another voucher, without a dispatch or for one that does not exist.
void SetDetalleDespachoUnico(const TEditorFacturador& ed);

} // namespace trv
