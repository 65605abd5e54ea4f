#pragma once
// The column map of the current-account movement.
#include "core/data/ColumnMap.h"
#include "treasury/TCuentas.h"

namespace trv {

// CCEmpre, every column but the id in the order a new movement is written.
const ColumnMap<TRCtaCte>& ColumnasCtaCte();

} // namespace trv
