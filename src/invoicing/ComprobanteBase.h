#pragma once
// Loading a voucher that already exists (the base voucher) into the editor's
// work rows: a copy that becomes a new voucher, the saved voucher itself for
// an edit, or the pending lines of a delivery note, quote, order, work order
// or invoice that the new voucher is made from. Also the conversion of the
// work rows to another currency and the discount a quantity directive gives
// an article.
//
// Everything is read from the base voucher's calculated copies
// (ComprobantesCalc, CompDetallesCalc, CompDetalleCalcLotes,
// CompCalcCobroMixto) and from VehiculosComprobantes; the base voucher is
// never changed. Every statement touches only the rows of the editor's work
// id: the work tables are shared by every workstation.
//
// A load replaces the work lines and runs, with the recalculation of the
// work voucher by the totals engine, in one transaction without table locks:
// when any statement fails the work rows stay as they were and the result is
// false (the reason is logged). With work id 0 a load does nothing and is
// true. They are not called while the connection holds a lock or
// transaction guard.
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/EditorFacturador.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

// Whether a text is a list of line ids: digits separated by commas (blanks
// around them allowed), nothing else. An empty text is no list.
bool EsListaIdsDetalle(const QString& s);
inline const QString kListaIdsDetalleInvalida =
    QStringLiteral("La lista de renglones \"%1\" no es válida: sólo admite números separados por comas.");

// Told after a processing that left pending lines on the base voucher
// because the voucher's form holds fewer lines: how many stayed, the base
// voucher, and the form's lines.
inline const QString kRenglonesPendientesSinCargar =
    QStringLiteral("Quedaron %1 renglones pendientes en el comprobante %2 sin cargar: "
                   "el formulario del comprobante admite %3 renglones.");

// Copies the saved voucher IdComp into the work voucher as a new one: its
// figures, seller, delivery data and lines (state 98), without its customer,
// surcharge percentage and currency, and without any link to its lines. The
// lots come along when the editor uses lots; the vehicles when the editor
// uses them and makes a credit note of a sales invoice.
bool CopiarComprobanteBase(TEditorFacturador& ed, qint32 IdComp);

// Loads the saved voucher IdComp for editing it in place: as the copy, plus
// the surcharge percentage and the currencies, and every line that is not
// deleted keeps its calculated line (Id_CompDetalleCalc), its source and its
// pending quantity, so that the save updates those lines in place. No lots,
// vehicles or mixed collection.
bool EditarComprobanteBase(TEditorFacturador& ed, qint32 IdComp);

// Brings the pending lines of the base voucher COri (all of them for an
// empty WhereDetIdsIn, else the base lines named there by Id_CompDetalle)
// into the work voucher, with the chain numbers, the quantity and stock
// rules of the chain, amounts converted at today's rate when the base is in
// another currency than the editor's (the editor's DivisaEq and
// CotizacionDivisaEq become the base's currency and rate), the vehicles and
// lots of a delivery note and the mixed collection of an order. A sales
// editor brings at most the lines the chosen form holds
// (FormularioEnCurso().CantRenglones; no limit while no form was chosen) and tells
// through `preguntas` how many pending lines stayed behind. Afterwards
// ProcesandoComprobanteBase tells whether it succeeded, YaAplicoRecargo
// whether the voucher carries a surcharge, and IdCompOri is COri's id.
// A WhereDetIdsIn that is not EsListaIdsDetalle is refused (ErrorAlUsuario
// kListaIdsDetalleInvalida) before any statement runs.
bool ProcesarComprobanteBase(TEditorFacturador& ed, const TRComprobante& COri, const QString& WhereDetIdsIn,
                             const TPreguntasPantalla& preguntas = {});

// Converts every amount of the work header and lines from one currency to
// the other (divided by the other's rate when converting from the branch's
// currency, else multiplied by the first's; the editor's CotizacionDivisaEq
// stands for the branch's equivalent currency), then recalculates, all in one
// transaction. False, with nothing done, for equal codes. The currency codes
// of the work rows stay: the caller sets them. A database error reaches the
// caller.
bool CambiarDivisaComprobante(TEditorFacturador& ed, char FromDivisa, char ToDivisa);

// The discount the quantity-discount directive (kind 8) grants the article
// on a sales voucher, for the article's quantity in the work voucher: true
// with Dto set (the article's fixed discount when the directive gives 0) and
// the directive recorded on the article's lines; false with Dto 0 when none
// applies. False with Dto untouched for a purchase editor, article 0 or while
// a base voucher is being processed.
bool GetDescuentoXDirectiva(TEditorFacturador& ed, qint32 IdArt, double& Dto);

// Records the sales directive on the work lines of the article (FactLineas.cpp).
void SetIdDirectivaDeVentaDet(const TEditorFacturador& ed, qint32 IdDirectiva, qint32 IdArt);

} // namespace trv
