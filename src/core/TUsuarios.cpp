/*
 * Holds the active user's record and resets user records to their defaults.
 */
#include "core/TUsuarios.h"

namespace trv {

TRUsuario UsuarioActivo;

void VaciarRUsuarios(TRUsuario& RUsuario)
{
    RUsuario = TRUsuario();
}

} // namespace trv
