#include "entities/ServiciosEmpresas.h"

#include "core/messages/Mensajes.h"

namespace trv {

TServiciosEmpresas& ServiciosEmpresas()
{
    static TServiciosEmpresas s;
    return s;
}

QString TextoOpcionNoDisponible(const QString& caption)
{
    return QStringLiteral("La opción \"%1\" todavía no está disponible en esta versión del módulo.").arg(caption);
}

void AvisarOpcionNoDisponible(const QString& caption) { MsjInfo(TextoOpcionNoDisponible(caption)); }

} // namespace trv
