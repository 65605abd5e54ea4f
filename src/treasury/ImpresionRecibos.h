#pragma once
// Receipts and payment orders printed on their forms: the header of the
// voucher and its counterpart, the vouchers it settles (balance before,
// amount applied, balance after, a running total) and the means it is made
// of (cash by currency, cheques, bank vouchers, credit notes, withholdings),
// one line each.
#include "printing/ComprobantesImpGral.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

// The note of a receipt that carries more lines than the form's line
// variables hold is not printed; the text names both counts.
QString TextoDemasiadosRenglones(int renglones);

// Fills the form variables of the receipt or payment order C: the issuer,
// the header, its applied vouchers in lines "RValorGenA1".."A10" and its
// means in lines "RValorGenB1".."B10". Raises AppError, with the variables
// reset, when either list needs more lines than a line variable holds.
void CargarVarsRecibo(const TRComprobante& C);

// Prints C on the form chosen before (DeterminarTipoForm), with its point of
// sale's settings; nothing without a chosen form ("No Determino el
// formulario previamente", told), with too many lines (told) or when the
// copies question is cancelled.
void ImprimeRecibos_OrdenPago(const TRComprobante& C, const TPreguntasImpresion& P);

} // namespace trv
