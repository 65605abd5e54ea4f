#pragma once
// The columns of Cheques and the fields of TRCheque that feed them.
#include "core/data/ColumnMap.h"
#include "treasury/TCheques.h"

namespace trv {

// Every column is read, inserted and set by an update, so that a cheque
// read, changed and written back keeps what its caller did not change.
// CompletoMySQL is left out: nothing here reads or writes it.
const ColumnMap<TRCheque>& ColumnasCheque();

// A picture of one side of a cheque, kept as a file on the server.
struct TRChequeImagen {
    qint32 IdChqImagenes = 0;
    qint64 IdCheque = 0;
    bool Frente = false;
    QString FileNameServer;
    qint32 IdUsuario = 0;
};
// Cheques_Imagenes; FechaHoraAlta and Estado keep the table's defaults.
const ColumnMap<TRChequeImagen>& ColumnasChequeImagen();

} // namespace trv
