#pragma once
// The annulment of a collection, payment order, bank deposit or cheque sale:
// every row it wrote is marked with the annulment state and the vouchers it
// paid get back the balance and state they had before it.
#include <QString>
#include <QtGlobal>

namespace trv {

class TOperacionEnCurso;

inline const QString kErrorDetallePago = QStringLiteral("Error Eliminando Detalle de Pago.");

// Marks with EstadoAE (3, 21 or 22) everything the voucher IdCobroPago
// generated and gives the paid vouchers back their balance and state. False
// for id 0, another state, or when a step failed (its reason logged).
// On its own, the annulment is an operation of the journal (class 'A').
bool AnularEliminarCobroPago(qint32 IdCobroPago, quint8 EstadoAE);
// The same inside the open operation `op` (a save's failure path, a
// recovery), which stands for the annulment too.
bool AnularCobroPagoEnOperacion(qint32 IdCobroPago, quint8 EstadoAE, TOperacionEnCurso& op);
// The cheques and vouchers behind the voucher's payment-detail rows, with
// the cash rows written under those vouchers (certificates, card payments)
// when the state is an annulment state. A row that cannot be treated is
// logged with its reason, then kErrorDetallePago with the voucher's id; the
// rows treated stay treated.
void DeleteComprobantesDentroDeCompDetallePago(qint32 IdCobro, quint8 EstadoAE);
// The same walk, telling whether every row was treated (the voucher
// annulment's hook, which must know).
bool DeleteComprobantesDentroDeCompDetallePagoCompleto(qint32 IdCobro, quint8 EstadoAE);
// The commission vouchers linked to the voucher as sub-vouchers of its
// relation rows or of its current-account entries (a credit note's
// reversal and the one paid on behalf of a third company). False for id 0 or
// a database error.
bool DeleteRegsComprobantesComisiones(qint32 IdCompMaestro, quint8 EstadoAE);
// The refund (112) and discount (111) vouchers that commissions paid on
// behalf of a third company raised, linked to the voucher as sub-vouchers of
// its relation rows: each is marked with its relation rows and its
// current-account entry, and a refund gives the voucher it came off its
// amount back. False for id 0 or when one of them could not be treated (the
// others still are); running it again completes it.
bool AnularDevolucionesComisiones(qint32 IdCompMaestro, quint8 EstadoAE);

} // namespace trv
