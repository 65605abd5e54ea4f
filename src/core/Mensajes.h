#pragma once
// Message boxes: the common way the system talks to the user outside its forms.
#include <QString>

namespace trv {

// Standard captions of the message boxes.
inline const QString kCaptionAtencion = QStringLiteral("Atención");
inline const QString kCaptionError = QStringLiteral("Error");
inline const QString kCaptionInformacion = QStringLiteral("Información");
inline const QString kCaptionConfirmar = QStringLiteral("Confirmar");

// Information box with an OK button.
void MsjInfo(const QString& msj);
// Error box with an OK button; with haceHalt the process ends after it
// through the exit path.
void MsjError(const QString& msj, bool haceHalt = false);

} // namespace trv
