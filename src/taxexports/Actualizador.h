#pragma once
// Starting the program that downloads and installs the newest version of the
// module. The updater is found only at the absolute path the installation
// configures, and receives only secure (https) download addresses.
#include <QString>
#include <QStringList>

namespace trv {

// Setting (system section of the INI file, or TRV_RUTAACTUALIZADOR) with the
// updater's absolute path; by default "trvUpdater" in the program folder.
inline const QString kSettingRutaActualizador = QStringLiteral("RutaActualizador");
QString RutaActualizador();

// The addresses that may be handed to the updater, in the order given:
// well-formed https addresses with a host; the rest are left out.
QStringList DireccionesDeDescargaSeguras(const QStringList& urls);

// Starts the updater with the module's own executable path followed by the
// secure download addresses. When it cannot (no addresses, none secure, no
// updater at the configured path, the start failed) it raises ErrorAlUsuario
// with the reason told to the user.
void LanzarActualizador();

} // namespace trv
