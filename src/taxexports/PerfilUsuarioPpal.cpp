#include "taxexports/PerfilUsuarioPpal.h"

#include "core/DataModule.h"
#include "core/trvPermisos.h"

namespace trv {

bool UsuarioActivoTienePerfil(const QList<quint8>& perfiles)
{
    TSetOfByte set;
    for (quint8 p : perfiles)
        set.set(p);
    return EsPerfilUsuario(set, false);
}

bool VeMenuVarios()
{
    return UsuarioActivoTienePerfil({1}) || EsSuperuser();
}

} // namespace trv
