/*
 * Registers one static provider of the company windows, which outlives the call.
 */
#include "entities/ui/ProveedorEntidades.h"

namespace trv {

void InstalarEntidadesUi()
{
    static TEntidadesUi entidades;
    Proveedor<TProveedorEntidades>::Registrar(entidades);
}

} // namespace trv
