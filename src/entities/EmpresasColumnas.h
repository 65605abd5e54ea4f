#pragma once
// The column maps of the company records: which column of its table feeds
// each field and how it is written.
#include "core/data/ColumnMap.h"
#include "entities/EmpresasABM.h"
#include "entities/TEmpresas.h"

namespace trv {

// Empresas. The insert writes every field that has a column but the id and
// PorcComisionVendedor (read from PorcComisionVenta). Interes (the
// guarantor's interest) is read too, so a save writes back what it found.
const ColumnMap<TREmpresa>& ColumnasEmpresa();
// Empresas_LugaresEntrega.
const ColumnMap<TRLugarEntrega>& ColumnasLugarEntrega();
// Empresas_PercRet.
const ColumnMap<TREmpPercRet>& ColumnasEmpPercRet();
// Codificacion. The article set is written 0 for the series of other objects.
const ColumnMap<TRCodificacion>& ColumnasCodificacion();
// Empresas_ConstanciasCuit: the certificate with its picture; the voucher
// and the time of entry are not written.
const ColumnMap<TRConstanciaCuit>& ColumnasConstanciaCuit();
// Zonas.
const ColumnMap<TRZona>& ColumnasZona();
// Empresas_Categorias.
const ColumnMap<TREmpresaCategoria>& ColumnasEmpresaCategoria();

} // namespace trv
