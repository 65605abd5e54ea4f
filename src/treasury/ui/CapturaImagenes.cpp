#include "treasury/ui/CapturaImagenes.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"

namespace trv {

TServiciosCapturaImagen& ServiciosCapturaImagen()
{
    static TServiciosCapturaImagen s;
    return s;
}

std::optional<QByteArray> EscanearImagen(const QString& Titulo)
{
    if (!ServiciosCapturaImagen().Escanear) {
        MsjError(kSinEscaner);
        return std::nullopt;
    }
    return ServiciosCapturaImagen().Escanear(Titulo);
}

std::optional<QByteArray> FotoImagen()
{
    if (!ServiciosCapturaImagen().Foto) {
        MsjError(kSinCamara);
        return std::nullopt;
    }
    return ServiciosCapturaImagen().Foto();
}

} // namespace trv
