/*
 * Reads yes-or-no switches from the system section of the INI settings, calling LeerINIBool on
 * every request and keeping no copy here.
 */
#include "vouchers/IniSwitches.h"

#include "core/settings/IniSistema.h"

namespace trv {

bool EsEmpresaDeServiciosPublicos()
{
    return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsEmpresaDeServiciosPublicos"));
}

bool EsDumo() { return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsDumo")); }

bool EsQXR() { return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsQXR")); }

bool EsBrisel() { return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsBrisel")); }

} // namespace trv
