#pragma once
// The module's log as a test reads it: its last line, without the stamp.
#include "core/settings/Log.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace trv::test {

// The text of the log's last line ("yy-mm-dd HH:MM - " taken off); empty
// when there is no log.
inline QString UltimaLineaLog()
{
    QFile f(NombreLog());
    if (NombreLog().isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lineas.isEmpty())
        return QString();
    const QString& ultima = lineas.last();
    const qsizetype guion = ultima.indexOf(QStringLiteral(" - "));
    return guion < 0 ? ultima : ultima.mid(guion + 3);
}

} // namespace trv::test
