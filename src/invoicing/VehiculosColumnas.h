#pragma once
// The record of a vehicle unit (Vehiculos).
#include "core/data/ColumnMap.h"
#include "invoicing/Vehiculos.h"

namespace trv {

// Texts stored as typed; a new row dated by the server.
const ColumnMap<TRVehiculo>& ColumnasVehiculo();

} // namespace trv
