#pragma once
// The columns of Cheques and the fields of TRCheque that feed them.
#include "core/data/ColumnMap.h"
#include "treasury/TCheques.h"

namespace trv {

// Every column is read, inserted and set by an update, so that a cheque
// read, changed and written back keeps what its caller did not change.
// CompletoMySQL is left out: nothing here reads or writes it.
const ColumnMap<TRCheque>& ColumnasCheque();

} // namespace trv
