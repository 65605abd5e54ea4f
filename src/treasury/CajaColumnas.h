#pragma once
// The column map of the cash movement.
#include "core/data/ColumnMap.h"
#include "treasury/TCaja.h"

namespace trv {

// Caja, in the order of the table. A new row is always written in state 20,
// whatever the record holds.
const ColumnMap<TRCaja>& ColumnasCaja();

} // namespace trv
