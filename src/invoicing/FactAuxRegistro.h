#pragma once
// The part of a new voucher's generation that writes: the number taken, the
// voucher and its rows, the calculated copy, the side records (articles,
// stock, dispatches, vehicles, bounced cheques, scans, cost centre, cash
// received) and the payment. It runs as one operation of the journal of
// interrupted operations (class kClaseOperacionEditor): everything written is
// recorded in it, the operation ends when the payment is booked, and a
// failure, or a workstation that dies on the way, is undone by the recovery
// (treasury/OperacionesInterrumpidas.h): the voucher annulled with what it
// generated, stock, states and balances given back, the number logged.
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactAuxPago.h"
#include "invoicing/FactTmpRegistros.h"
#include "vouchers/TComprobantes.h"

#include <QStringList>

namespace trv {

// What the user is told when the save failed and what it wrote was undone,
// followed by the numbers it consumed that no voucher carries.
inline const QString kComprobanteNoRegistrado =
    QStringLiteral("No se pudo guardar el comprobante: lo que se había escrito fue anulado.");
QString MensajeComprobanteNoRegistrado(const QStringList& sueltos);

// Writes the editor's new voucher into C and books its payment, after the
// recovery of what other saves left half done (told through p.Pantalla).
// False, with nothing written, when the number was refused. Any failure on
// the way is undone at once, told through p.Pantalla (the message above)
// and raised again; when the undoing itself failed it raises
// kOperacionNoDeshecha and the journal keeps the operation for the next
// recovery. ed.IdUltCompGenerado holds the new voucher's id.
bool RegistrarComprobanteNuevo(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p);
// The same over work rows whose empty lines the caller has just removed and
// whose header it has just read (`cab`): neither is done again.
bool RegistrarComprobanteNuevo(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p,
                               const TRCompTmp& cab);

} // namespace trv
