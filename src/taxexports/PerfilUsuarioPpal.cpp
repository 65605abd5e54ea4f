/*
 * Turns a list of profile numbers into a byte set for EsPerfilUsuario, and lets superusers see the
 * menu too.
 */
#include "taxexports/PerfilUsuarioPpal.h"

#include "core/data/DataModule.h"
#include "core/data/Permisos.h"

namespace trv {

bool UsuarioActivoTienePerfil(const QList<quint8>& perfiles)
{
    TSetOfByte set;
    for (quint8 p : perfiles)
        set.set(p);
    return EsPerfilUsuario(set, false);
}

bool VeMenuVarios() { return UsuarioActivoTienePerfil({1}) || EsSuperuser(); }

} // namespace trv
