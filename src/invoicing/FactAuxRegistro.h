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
#include "vouchers/TComprobantes.h"

namespace trv {

// Writes the editor's new voucher into C and books its payment. False, with
// nothing written, when the number was refused; any failure on the way
// raises once what was written is undone.
bool RegistrarComprobanteNuevo(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p);

} // namespace trv
