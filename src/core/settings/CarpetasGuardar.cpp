/*
 * Keeps the last folder chosen for each proposed file name and turns a bare name into a starting
 * path. RecordarCarpetaGuardada stores the folder under the same key and value name that
 * RutaInicialGuardar later reads, and a store that throws a standard exception is logged instead
 * of stopping the caller.
 */
#include "core/settings/CarpetasGuardar.h"

#include "core/settings/LogFalla.h"
#include "core/settings/Registry.h"
#include "core/settings/RegistroUsuario.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace trv {

namespace {

QString ClaveCarpetas() { return ClaveProducto() + QStringLiteral("CarpetasGuardar"); }

// The remembered folder of a proposed name; empty when none or unreadable.
QString CarpetaRecordada(const QString& nombre)
{
    try {
        Registry reg;
        if (!reg.OpenKey(ClaveCarpetas(), false) || !reg.ValueExists(nombre))
            return {};
        return reg.ReadString(nombre);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("CarpetaRecordada"), e);
        return {};
    }
}

// An empty name counts as having a folder, so both public functions leave it alone.
bool SinCarpeta(const QString& propuesto)
{
    return !propuesto.isEmpty() && !propuesto.contains(QLatin1Char('/')) && !propuesto.contains(QLatin1Char('\\'));
}

} // namespace

QString RutaInicialGuardar(const QString& propuesto)
{
    if (!SinCarpeta(propuesto))
        return propuesto;
    QString carpeta = CarpetaRecordada(propuesto);
    // The remembered folder may be gone by now, so it is checked before use.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath();
    return QDir(carpeta).filePath(propuesto);
}

void RecordarCarpetaGuardada(const QString& propuesto, const QString& elegido)
{
    if (!SinCarpeta(propuesto) || elegido.isEmpty())
        return;
    try {
        Registry reg;
        // With "ventas.txt" proposed and "/datos/enero.txt" chosen, "/datos" is stored under
        // "ventas.txt": renaming the file in the dialog does not change the entry.
        if (reg.OpenKey(ClaveCarpetas(), true))
            reg.WriteString(propuesto, QFileInfo(elegido).absolutePath());
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("RecordarCarpetaGuardada"), e);
    }
}

} // namespace trv
