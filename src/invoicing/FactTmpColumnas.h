#pragma once
// The column maps of the editor's work tables: which column feeds each field
// of the work records and how it is written.
#include "core/data/ColumnMap.h"
#include "invoicing/FactTmpRegistros.h"

namespace trv {

// Tmp_Comprobante.
const ColumnMap<TRCompTmp>& ColumnasCompTmp();
// Tmp_ComprobanteDetalle.
const ColumnMap<TRCompDetTmp>& ColumnasCompDetTmp();
// TMP_CompOtrosTributos.
const ColumnMap<TRCompOtroTributoTmp>& ColumnasCompOtroTributoTmp();

} // namespace trv
