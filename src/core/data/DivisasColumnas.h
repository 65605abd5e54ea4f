#pragma once
// The column map of the currency record: which column of Divisas feeds each
// field and how it is written.
#include "core/data/ColumnMap.h"
#include "core/data/Divisas.h"

namespace trv {

// Divisas. ValorDivRef has no column (GetRDivisa looks it up); the quote's
// date and time are not carried.
const ColumnMap<TRDivisa>& ColumnasDivisa();
// DIVISAS_HISTORICO; the values keep the quotes' decimals (GetCDCot).
const ColumnMap<TRDivisaHistorico>& ColumnasDivisaHistorico();

} // namespace trv
