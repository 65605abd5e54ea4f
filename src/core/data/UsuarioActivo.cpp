/*
 * Holds the process-wide user record and resets records to their defaults.
 */
#include "core/data/UsuarioActivo.h"

namespace trv {

TRUsuario UsuarioActivo;

void VaciarRUsuarios(TRUsuario& RUsuario) { RUsuario = TRUsuario(); }

} // namespace trv
