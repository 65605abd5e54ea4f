#pragma once
// Writing voucher headers: a new voucher with its index row, the rewrite of
// every column of an existing one, one line of a collection's or payment's
// breakdown, the legal number, and the in-memory voucher list.
//
// The insert and the legal number take their own locks and transaction
// (core/data/Bloqueos.h): they are not called while the connection holds
// another lock or transaction guard.
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace trv {

class TOperacionEnCurso;

// Cash-movement kinds that pay a line of a breakdown (TipoMovCaja).
inline constexpr quint8 TipoMovCajaEfectivo = 3;
inline constexpr quint8 TipoMovCajaTarjetaCredito = 6;
inline constexpr quint8 TipoMovCajaSaldoCtaCte = 9;
inline constexpr quint8 TipoMovCajaTarjetaDebito = 15;

// Inserts the voucher and sets C.IdComprobante to its new id. The voucher
// row and its index row (ComprobantesINX) are written under the table locks,
// in one transaction, with the new id read back on this connection while the
// tables are still locked; the company's last-operation date (sales and
// purchase invoices) and the user-log line "Alta Comprobante" go in the same
// transaction. True when a non-zero id was read back. A database error
// reaches the caller with nothing written and no lock held. Inside an
// operation of the journal (`op`; none: the voucher belongs to no operation)
// the voucher is recorded into it in the same transaction.
bool InsertRegComprobante(TRComprobante& C, TOperacionEnCurso* op = nullptr);

// Rewrites every written column of the voucher C.IdComprobante (Vence3
// included). True once the statement has run; an id 0 raises "Parametro
// debe tener cargado el campo Id" (AppError). A database error reaches the
// caller.
bool UpdateRegComprobante(const TRComprobante& C);

// The breakdown line of the collection or payment C paid by TipoMovCaja with
// the part voucher CDetalle. Cash, credit card, current-account balance and
// debit card need no part voucher (its id, type, company and state are then
// written NULL); every other means does. False for a collection without id
// and for a means that needs a part voucher without one. A refusal of the
// database raises kErrorDetalleOperacion (AppError; the server's reason
// logged).
inline const QString kErrorDetalleOperacion = QStringLiteral("Error al grabar detalle de operación.");
bool InsertRegFormaPagoDetalle(const TRComprobante& C, const TRComprobante& CDetalle, quint8 TipoMovCaja);
// The row InsertRegFormaPagoDetalle writes.
TRFormaPagoDetalle ArmarFormaPagoDetalle(const TRComprobante& C, const TRComprobante& CDetalle, quint8 TipoMovCaja);

// Writes the legal number into the voucher, its calculated copy and its
// current-account rows (whose concept is computed again), all or none.
// False for id 0, an empty number or a database error (no message).
bool SetNroCompEnSistema(qint32 IdComp, const QString& NroComp);
// The statements SetNroCompEnSistema runs, for a caller that runs them inside
// a transaction of its own together with other work.
QStringList SentenciasNroCompEnSistema(qint32 IdComp, const QString& NroComp);

// Copies AddComp into the first free entry of the list; a full list is left
// as it is.
void AgregarItem2ArrayRComprobantes(TAComprobantes& AComp, const TRComprobante& AddComp);

} // namespace trv
