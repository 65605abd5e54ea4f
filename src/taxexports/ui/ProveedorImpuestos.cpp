/*
 * Registers a single static tax provider, which therefore outlives every window.
 */
#include "taxexports/ui/ProveedorImpuestos.h"

namespace trv {

void InstalarImpuestosUi()
{
    static TImpuestosUi impuestos;
    Proveedor<TProveedorImpuestos>::Registrar(impuestos);
}

} // namespace trv
