#pragma once
// The application's title and the standard captions of its message boxes and
// their buttons.
#include <QString>

namespace trv {

inline const QString kApplicationTitle = QStringLiteral("TRV External Module - Taxes");

inline const QString kCaptionAtencion = QStringLiteral("Atención");
inline const QString kCaptionError = QStringLiteral("Error");
inline const QString kCaptionInformacion = QStringLiteral("Información");
inline const QString kCaptionConfirmar = QStringLiteral("Confirmar");
inline const QString kBotonSi = QStringLiteral("&Sí");
inline const QString kBotonNo = QStringLiteral("&No");
inline const QString kBotonOK = QStringLiteral("OK");
inline const QString kBotonCancel = QStringLiteral("Cancel");

} // namespace trv
