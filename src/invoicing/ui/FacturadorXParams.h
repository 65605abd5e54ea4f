#pragma once
// The voucher editor hidden: a voucher made from a header and lines a caller
// fills (FacturarXParams), and the invoice of the banked part of a saved
// collection that the collection composition asks for under "EsQXR"
// (installed as the treasury's hook by InstalarFacturacionUi).
//
// Only one editor exists at a time. When an editor is open (its finish may
// have opened the composition), it is never released under it: the banked
// part waits and is invoiced when that editor's finish returns.
#include "invoicing/FacturacionXParams.h"

namespace trv {

// Builds a voucher of the editor kind TipoFacturador from CParam and the
// assigned lines of ACD in a hidden editor, through its start-up, lines,
// totals and finish; ShowDlgs tells whether its dialogs may show. The VAT and
// other-tax rows are not used: the editor computes them. True with the new
// voucher's id in IdUltCompGenerado (0 otherwise). False without a word for
// no assigned line; false with a message for an editor already open
// (kEditorYaAbierto) and for a line that cannot be loaded (before anything
// is written). The editor's work rows never outlive the call.
bool FacturarXParams(int TipoFacturador, const TRComprobante& CParam, const TACompDetalle& ACD,
                     const TARCompIVA& ARTIVA, const TAROtrosTributos& AROT, bool ShowDlgs, const QString& Nota,
                     qint32& IdUltCompGenerado);

// The treasury's hook: the banked part of collection IdCobro invoiced now,
// or, with an editor open, when that editor's finish returns.
void FacturarParteBancarizadaDeCobroVentana(qint32 IdCobro, qint32& IdUltCompGenerado);

// The collections whose banked part waits for the open editor's finish, and
// their invoices made (the editor's "Terminar [F9]" calls it after its
// finish).
int CantFacturasBancarizadasPendientes();
void FacturarBancarizadasPendientes();

} // namespace trv
