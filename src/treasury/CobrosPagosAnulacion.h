#pragma once
// The annulment of a collection, payment order, bank deposit or cheque sale:
// every row it wrote is marked with the annulment state and the vouchers it
// paid get their balances back.
#include <QtGlobal>

namespace trv {

// Marks with EstadoAE (3, 21 or 22) everything the voucher IdCobroPago
// generated and gives the paid vouchers back their balance and state. False
// for id 0, another state, or when a step failed.
bool AnularEliminarCobroPago(qint32 IdCobroPago, quint8 EstadoAE);
// The cheques and vouchers behind the voucher's payment-detail rows.
void DeleteComprobantesDentroDeCompDetallePago(qint32 IdCobro, quint8 EstadoAE);
// The commission vouchers linked to the voucher as sub-vouchers of its
// relation rows. False for id 0 or a database error.
bool DeleteRegsComprobantesComisiones(qint32 IdCompMaestro, quint8 EstadoAE);

} // namespace trv
