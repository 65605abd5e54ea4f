#pragma once
// Dispatch tracking: each sales invoice or delivery note a user with the
// dispatch action saves gets a dispatch record (ExpedicionComprobantes) with
// its first stage; the dispatch-state windows add the next or the last
// stage, and annulling or deleting the voucher marks or removes the record.
// The stages, their order and names live in the database (ExpedicionEstados
// and its stage functions). A database without the tables tracks nothing.
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// Creates the dispatch record of a saved voucher with its first stage, both
// in one transaction, and gives back the record's id. Nothing (0) for id 0,
// for a voucher that is neither a sales invoice nor a delivery note, or
// without the dispatch tables. The carrier is the voucher's carrier company
// (its name) or, with none, its free-text carrier. A database error raises
// DbError with nothing written.
qint64 InicExpedicionComprobante(const TRComprobante& C);
// The highest dispatch record id; 0 without records (the vouchers'
// GetUltIdComp is another one).
qint64 GetUltIdExpComp();
// A stage's name; empty for 0, without a query.
QString GetNombreEstadoExpedicion(quint8 IdEstadoExp);
// Follows a voucher's annulment or deletion: BorradoFisico removes its
// record, otherwise the record takes the state EstadoAE; the stage history
// stays. False for an id of 0 or less or a database error (its reason
// logged); true at once without the table.
bool DeleteRegExpedicionComprobante(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
// Add the stage that follows IdEstadoExpActual, or the last stage, to a
// record. False when the statement fails (its reason logged), also when
// there is no stage after the current one.
bool InsertProximoEstadoExpComp(qint64 IdExpComp, quint8 IdEstadoExpActual);
bool InsertUltimoEstadoExpComp(qint64 IdExpComp);

// Sets DeleteRegExpedicionComprobante as the voucher annulment's step for
// dispatch records.
void InstalarAnulacionExpedicion();

} // namespace trv
