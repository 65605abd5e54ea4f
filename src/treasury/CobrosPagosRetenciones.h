#pragma once
// The withholdings and perceptions of a collection or payment saved as
// vouchers of their own (the certificates), with their other-tax,
// balance-relation, payment-detail and cash rows.
#include "vouchers/TComprobantes.h"

namespace trv {

class TConformacionCobrosPagos;

// Saves every withholding of the composition W for the collection or
// payment C just written. False when a certificate or one of its rows could
// not be written.
bool GuardarComfRetenciones(const TRComprobante& C, TConformacionCobrosPagos& W);

} // namespace trv
