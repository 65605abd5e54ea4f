/*
 * Registers the treasury's provider and the mail prompts at start, and shows the messages left by
 * recovering interrupted operations.
 */
#include "treasury/ui/ProveedorTesoreria.h"

#include "treasury/ui/FrmEmpresasEMails.h"

namespace trv {

void InstalarTesoreriaUi()
{
    // Static, so the object outlives this call.
    static TTesoreriaUi tesoreria;
    Proveedor<TProveedorTesoreria>::Registrar(tesoreria);
    SetPreguntasMail(PreguntasMailAlUsuario());
}

void RecuperarOperacionesAlIniciar() { MostrarMensajes(RecuperarOperacionesInterrumpidas()); }

} // namespace trv
