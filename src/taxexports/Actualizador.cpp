/*
 * Finds the updater program, filters the download addresses and starts the one with the other.
 * LanzarActualizador() checks addresses first and the program second, and each failed check throws
 * ErrorAlUsuario, so nothing is started unless both pass. No state is kept between calls.
 */
#include "taxexports/Actualizador.h"

#include "core/settings/IniSistema.h"

#include "core/settings/LocalSettings.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/ProgramFolder.h"
#include "core/seam/Seam.h"
#include "core/data/UpdateAddresses.h"

#include <QFileInfo>
#include <QUrl>

namespace trv {

// The default joins folder and name without a separator, so ProgramFolder() has to end in one.
// Trimming makes a blank setting an empty path, which LanzarActualizador() refuses.
QString RutaActualizador()
{
    return LocalSetting(kSettingRutaActualizador, ProgramFolder() + QStringLiteral("trvUpdater")).trimmed();
}

QStringList DireccionesDeDescargaSeguras(const QStringList& urls)
{
    QStringList out;
    for (const QString& raw : urls) {
        const QString s = raw.trimmed();
        if (s.isEmpty())
            continue;
        // The ends are already trimmed, so a space found here is inside the address; one space or
        // control character drops it.
        bool clean = true;
        for (QChar c : s)
            if (c.isSpace() || c.category() == QChar::Other_Control)
                clean = false;
        const QUrl u(s, QUrl::StrictMode);
        if (clean && u.isValid() && u.scheme() == QLatin1String("https") && !u.host().isEmpty())
            out << s;
    }
    return out;
}

void LanzarActualizador()
{
    QString url1, url2, url3;
    if (!GetURLExeVersion(url1, url2, url3)) {
        throw ErrorAlUsuario(QStringLiteral("No se encuentra la URL de la version que se intenta descargar."));
    }
    const QStringList urls = DireccionesDeDescargaSeguras({url1, url2, url3});
    if (urls.isEmpty()) {
        throw ErrorAlUsuario(
            QStringLiteral("Las direcciones de descarga de la version no son seguras (se requiere https). "
                           "No se inicia la actualizacion."));
    }
    const QString updater = RutaActualizador();
    const QFileInfo fi(updater);
    // The path must be absolute so that the working directory cannot decide which program runs.
    if (updater.isEmpty() || !fi.isAbsolute() || !fi.isFile() || !fi.isExecutable()) {
        throw ErrorAlUsuario(QStringLiteral("No se encuentra el programa de actualizacion \"%1\". Revise el valor %2 "
                                            "de la configuracion, en la seccion [%3] del archivo \"%4\".")
                                 .arg(updater, kSettingRutaActualizador, SeccionIniSistema(), NombreINI()));
    }
    // The updater reads its arguments by position: the module's own path first, then one to three
    // addresses.
    const QStringList args = QStringList{ExecutablePath()} + urls;
    const ProgramResult r = UserSeam().startProgram(fi.absoluteFilePath(), args, false);
    if (!r.started) {
        throw ErrorAlUsuario(QStringLiteral("No se pudo iniciar el programa de actualizacion \"%1\". %2")
                                 .arg(updater, r.error)
                                 .trimmed());
    }
}

} // namespace trv
