#pragma once
// The image capture the cheque windows use (scanner and webcam) and the card
// brands window of the collection's coupons: set by the units above; while
// unset, the scanner and the camera answer as a workstation without devices
// does and the brands button tells the window is not available yet.
#include "core/messages/Mensajes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace trv {

struct TServiciosCapturaImagen {
    // The scanner dialog under the title: the picture as JPEG bytes, nothing
    // when cancelled.
    std::function<std::optional<QByteArray>(const QString& Titulo)> Escanear;
    // A webcam picture as JPEG bytes, nothing when cancelled.
    std::function<std::optional<QByteArray>()> Foto;
    // The card brands window; true when it ended with OK.
    std::function<bool()> MarcasTarjetas;
};
TServiciosCapturaImagen& ServiciosCapturaImagen();

// What the unset hooks tell.
inline const QString kSinCamara = QStringLiteral("Error al conectar al driver de la cámara.");

// Runs the hook, or tells the user why there is no picture; nothing then.
std::optional<QByteArray> EscanearImagen(const QString& Titulo);
std::optional<QByteArray> FotoImagen();

} // namespace trv
