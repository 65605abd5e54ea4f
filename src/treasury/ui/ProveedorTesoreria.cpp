#include "treasury/ui/ProveedorTesoreria.h"

namespace trv {

void InstalarTesoreriaUi()
{
    static TTesoreriaUi tesoreria;
    Proveedor<TProveedorTesoreria>::Registrar(tesoreria);
}

void RecuperarOperacionesAlIniciar() { MostrarMensajes(RecuperarOperacionesInterrumpidas()); }

} // namespace trv
