#pragma once
// The image capture the cheque windows use (scanner and webcam), through the
// workstation's devices (TProveedorDispositivos, entities/Proveedores.h):
// while no unit provides them, the scanner and the camera answer as a
// workstation without devices does.
#include "core/messages/Mensajes.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace trv {

// What a workstation without a camera tells.
inline const QString kSinCamara = QStringLiteral("Error al conectar al driver de la cámara.");

// The picture, or nothing after telling the user why there is none.
std::optional<QByteArray> EscanearImagen(const QString& Titulo);
std::optional<QByteArray> FotoImagen();

} // namespace trv
