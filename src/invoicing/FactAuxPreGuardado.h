#pragma once
// What the editor asks before a new voucher is written: the work header
// completed with everything the user still has to say (the stock movement's
// reason, the final consumer's document, the note and the numbers typed by
// hand, the payment condition, the dates, the delivery place). Nothing is
// written to the voucher tables here; the answers go to the work header.
// Everything asked goes through TPreguntasPreGuardado, which the editor
// window answers with its dialogs and tests script.
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/EditorFacturador.h"

namespace trv {

// The questions before the save. Unset members answer "cancelled".
struct TPreguntasPreGuardado {
    TPreguntasPantalla Pantalla;
};

// Completes the editor's work header before the voucher is generated. False
// when a question was cancelled or a check stopped it: nothing was written
// to the voucher tables (the answers already given stay in the work header).
bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p);

// The voucher's note. False when the note question was cancelled.
bool SetNotas(TEditorFacturador& ed, const TPreguntasPreGuardado& p);

} // namespace trv
