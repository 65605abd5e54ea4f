#pragma once
// Printing one of the company's own cheques on its form: the voucher form of
// type 96 at the cheque's point of sale. It lives here because it reads the
// cheque; the form choice, the variables and the renderer are printing's.
#include "printing/ComprobantesImpGral.h"
#include "treasury/TCheques.h"

#include <QtGlobal>

namespace trv {

inline constexpr int kTipoCompChequePropio = 96;

// Chooses the cheque form and previews the cheque, on the printer of the
// general slot 1. Nothing for id 0 or a cheque that does not exist; a
// missing form is told by the choice. The choice is forgotten at the end.
void ImprimirCheque(qint64 IdChq, const TPreguntasImpresion& P);

// The cheque's variables (the form variables are reset first).
void CargarVarsCheque(const TRCheque& Ch);

} // namespace trv
