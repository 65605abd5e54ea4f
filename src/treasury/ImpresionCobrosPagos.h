#pragma once
// Sets the printing services of the collection and payment save
// (CobrosPagosServicios.h) to the voucher printing of the printing unit:
// the form chosen for the voucher's type at its point of sale, printed
// (previewed, or written to PDF) with that point of sale's settings. The
// withholding certificates of a payment print on their forms this way, and
// receipts and payment orders on the receipt printer (ImpresionRecibos.h).
#include "printing/ComprobantesImpGral.h"

namespace trv {

// The questions (copies) and messages (a missing form) go to P. Mailing and
// journal entries are left as they were.
void InstalarImpresionCobrosPagos(const TPreguntasImpresion& P);

} // namespace trv
