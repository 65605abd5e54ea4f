#pragma once
// A new voucher generated from the editor's work rows, and everything that
// follows a sale or a purchase: the questions before the save, the voucher
// and its rows, the side records, the payment, the fiscal printer, the
// electronic authorisation, the print, the e-mail and the journal entry.
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactAuxPago.h"
#include "invoicing/FactAuxPreGuardado.h"

namespace trv {

// What the generation asks: before the save, the payment's questions, and
// the steps after the voucher is written.
struct TPreguntasGeneracion {
    TPreguntasPreGuardado PreGuardado;
    TPreguntasGuardado Pago;
};

// Generates the editor's new voucher. True when the voucher was written;
// ed.IdUltCompGenerado, ed.CanceloAutorizFE and ed.CMail tell the rest.
// False when a check or a question stopped it before anything was written.
bool GenerarComprobante(TEditorFacturador& ed, const TPreguntasGeneracion& p);

} // namespace trv
