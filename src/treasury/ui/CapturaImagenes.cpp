/*
 * Asks the workstation's devices for a picture and turns ErrorNoDisponible into a message and an
 * empty result; other exceptions go on to the caller.
 */
#include "treasury/ui/CapturaImagenes.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "entities/Proveedores.h"

namespace trv {

std::optional<QByteArray> EscanearImagen(const QString& Titulo)
{
    try {
        return ProveedorDispositivos().Escanear(Titulo);
    } catch (const ErrorNoDisponible&) {
        MsjError(kSinEscaner);
        return std::nullopt;
    }
}

std::optional<QByteArray> FotoImagen()
{
    try {
        return ProveedorDispositivos().Foto();
    } catch (const ErrorNoDisponible&) {
        MsjError(kSinCamara);
        return std::nullopt;
    }
}

} // namespace trv
