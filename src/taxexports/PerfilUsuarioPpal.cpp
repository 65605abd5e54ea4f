#include "taxexports/PerfilUsuarioPpal.h"

#include "core/DataModule.h"

namespace trv {

namespace {
ConsultaPerfilUsuario g_consulta;
}

void SetConsultaPerfilUsuario(ConsultaPerfilUsuario consulta)
{
    g_consulta = std::move(consulta);
}

bool UsuarioActivoTienePerfil(const QList<quint8>& perfiles)
{
    return g_consulta ? g_consulta(perfiles) : false;
}

bool VeMenuVarios()
{
    return UsuarioActivoTienePerfil({1}) || EsSuperuser();
}

} // namespace trv
