#pragma once
// Salesman and collector commissions of collections: each a commission
// voucher in the salesman's or collector's name with its current-account
// entry, reachable from the collection through its balance-relation rows
// (the collection applying, the commission as sub-voucher) and its
// current-account entries (under the collection's id), so that the
// collection's annulment finds them. Inside a save, `op` is its operation of
// the journal, which records each commission voucher and number.
#include "vouchers/TComprobantes.h"

namespace trv {

class TOperacionEnCurso;

class TConformacionCobrosPagos;

// Salesman commissions for the vouchers the collection Cobro pays. True;
// a voucher whose commission fails is skipped with its reason logged, the
// rest go on, and then "Error Pagando Comisiones de vendedor" is raised
// (AppError).
bool PagarComisionVendedor(const TRComprobante& Cobro, const TAComprobantesImpagos& CImpagos,
                           TOperacionEnCurso* op = nullptr);
// Commission reversal for the sales credit note C. True; on an error its
// reason is logged and "Error Pagando Comisiones de vendedor" raised.
bool PagarComisionVendedorPorNotaCredito(const TRComprobante& C, TOperacionEnCurso* op = nullptr);
// Collector commission of the collection Cobro; W is the composition it was
// entered in (nullptr: none). Cobro takes the collector as its salesman.
// False only on an error, whose reason is logged first.
bool PagarComisionCobrador(TRComprobante& Cobro, qint32 IdCobrador, const TConformacionCobrosPagos* W,
                           TOperacionEnCurso* op = nullptr);

} // namespace trv
