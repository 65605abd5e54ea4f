/*
 * Answers questions about the product from fixed constants and one global, VXSecurity. While that
 * global tests false, Es matches nothing and both colours are black; the names and the version do
 * not depend on it.
 */
#include "core/settings/Sistemas.h"

#include "core/settings/ProgramFolder.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/ServiciosSistema.h"

namespace trv {

bool Es(const QString& Sistemas) { return VXSecurity && Sistemas.contains(kCodigoSistema, Qt::CaseSensitive); }

QString GetNombreSistema() { return kNombreSistema + QStringLiteral(" TRV"); }

QString GetInfoSistema()
{
    return kNombreSistema + QStringLiteral(" para Pymes") + QStringLiteral(" v") + GetVersionSistema();
}

QString GetVersionSistema() { return GetVersionExe(ExecutablePath()); }

QColor SetColor1() { return VXSecurity ? QColor(116, 116, 116) : QColor(0, 0, 0); }

QColor SetColor2() { return VXSecurity ? QColor(54, 54, 54) : QColor(0, 0, 0); }

} // namespace trv
