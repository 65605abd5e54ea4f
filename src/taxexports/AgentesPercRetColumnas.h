#pragma once
// The column map of the agents' concepts.
#include "core/data/ColumnMap.h"
#include "taxexports/AgentesPercRet.h"

namespace trv {

// Entidades_AgentePercRet.
const ColumnMap<TRAgentePercRet>& ColumnasAgentePercRet();

} // namespace trv
