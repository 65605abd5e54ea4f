/*
 * Registers the picture and map provider as one function-local static object.
 */
#include "printing/ui/ProveedorImagenes.h"

namespace trv {

void InstalarImpresionUi()
{
    static TImagenesUi imagenes;
    Proveedor<TProveedorImagenes>::Registrar(imagenes);
}

} // namespace trv
