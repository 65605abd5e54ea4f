#pragma once
// What depends on which product of the family runs: for this module the
// answers are fixed.
#include <QColor>
#include <QString>

namespace trv {

// The product's two-letter short code.
inline const QString kCodigoSistema = QStringLiteral("Kd");
inline const QString kNombreSistema = QStringLiteral("Ordavia");
inline const QString kNombreEmpresaSistema = QStringLiteral("Tarvelon");

// True when the text holds "Kd" (letter case as written); false while the
// identity object does not exist. Rows marked "All" are tested by the callers.
bool Es(const QString& Sistemas);
// "Ordavia TRV".
QString GetNombreSistema();
// "Ordavia para Pymes v" + the executable's version.
QString GetInfoSistema();
// The executable's version (GetVersionExe of the running executable).
QString GetVersionSistema();
// Start and end colours of gradient panels (grey 747474 and 363636); black
// while the identity object does not exist.
QColor SetColor1();
QColor SetColor2();

} // namespace trv
