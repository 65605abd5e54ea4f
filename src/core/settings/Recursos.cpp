/*
 * Copies items embedded in the program as Qt resources out to files on disk.
 */
#include "core/settings/Recursos.h"

#include "core/seam/AppError.h"

#include <QFile>
#include <QSaveFile>

namespace trv {

QString RutaRecurso(const QString& item) { return QStringLiteral(":/recursos/") + item; }

bool GetBinFromRES(const QString& item, const QString& outFileName)
{
    if (outFileName.isEmpty())
        return false;
    QFile res(RutaRecurso(item));
    // An empty item would leave just the resource folder's path, so it is refused before any open
    // is tried.
    if (item.isEmpty() || !res.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("No se encontró el recurso %1.").arg(item));
    const QByteArray bytes = res.readAll();
    // The target is replaced only at commit; a failed write leaves an earlier file untouched.
    QSaveFile out(outFileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw ErrorArchivo(outFileName, out.errorString());
    return QFile::exists(outFileName);
}

void PlayWavFromRES(const QString&)
{
    // no sound output in this build
}

} // namespace trv
