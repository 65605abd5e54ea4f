#pragma once
// The providers of the units, each registered once by its own unit: the
// program calls this at start, and the wiring test calls it to list the
// methods still left to their defaults.
#include "accounting/ui/ProveedorContabilidad.h"
#include "articles/ui/ProveedorArticulos.h"
#include "entities/ui/ProveedorEntidades.h"
#include "invoicing/ImpresionComprobante.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/ui/ProveedorImagenes.h"
#include "taxexports/ui/ProveedorImpuestos.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "treasury/ui/ProveedorTesoreria.h"
#include "vouchers/ui/ProveedorComprobantes.h"

namespace trv {

// The questions of printing (copies, a missing form) go to P.
inline void InstalarProveedores(const TPreguntasImpresion& P)
{
    InstalarEntidadesUi();
    InstalarComprobantesUi();
    InstalarTesoreriaUi();
    InstalarImpresionCobrosPagos(P);
    InstalarImpresionComprobantes(P);
    InstalarContabilidadUi();
    InstalarImpuestosUi();
    InstalarFacturacionUi();
    InstalarImpresionUi();
    InstalarArticulosUi();
}

} // namespace trv
