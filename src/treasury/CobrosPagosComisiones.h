#pragma once
// Salesman and collector commissions of collections: each a commission
// voucher in the salesman's or collector's name with its current-account
// entry, reachable from the collection through its balance-relation rows
// (the collection applying, the commission as sub-voucher) and its
// current-account entries (under the collection's id), so that the
// collection's annulment finds them.
#include "vouchers/TComprobantes.h"

namespace trv {

class TConformacionCobrosPagos;

// Salesman commissions for the vouchers the collection Cobro pays. True
// unless paying one of them failed (that one is skipped, the rest go on).
bool PagarComisionVendedor(const TRComprobante& Cobro, const TAComprobantesImpagos& CImpagos);
// Commission reversal for the sales credit note C. False only on an error.
bool PagarComisionVendedorPorNotaCredito(const TRComprobante& C);
// Collector commission of the collection Cobro; W is the composition it was
// entered in (nullptr: none). Cobro takes the collector as its salesman.
// False only on an error.
bool PagarComisionCobrador(TRComprobante& Cobro, qint32 IdCobrador, const TConformacionCobrosPagos* W);

} // namespace trv
