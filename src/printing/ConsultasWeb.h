#pragma once
// What the web look-up windows need that is no window: the addresses and
// waits of their settings and the taxpayer number as the pages take it.
#include <QString>
#include <optional>

namespace trv {

// The tax agency's taxpayer-certificate page (system section of the INI file).
inline const QString kSettingUrlConstanciaCuit = QStringLiteral("URLConstanciaCUIT");
inline const QString kUrlConstanciaCuitPorDefecto =
    QStringLiteral("https://seti.afip.gob.ar/padron-puc-constancia-internet/ConsultaConstanciaAction.do");
QString DireccionConstanciaCuit();

// Seconds the debtor page may take to load before the window says it failed.
inline const QString kSettingEsperaPaginaBCRA = QStringLiteral("EsperaPaginaBCRA");
inline constexpr int kEsperaPaginaBCRASeg = 30;
int EsperaPaginaBCRAMs();

// The size of a captured page, whatever the window's.
inline constexpr int kAnchoCapturaPagina = 800;
inline constexpr int kAltoCapturaPagina = 1300;
inline constexpr int kCalidadCapturaPagina = 16;

// The taxpayer number as written, without dashes.
QString CuitSinGuiones(const QString& Cuit);
// The digits a page is filled with: the number without dashes and blanks;
// nothing when anything but digits is left (or nothing at all).
std::optional<QString> CuitParaPagina(const QString& Cuit);

} // namespace trv
