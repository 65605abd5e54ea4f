/*
 * Joins a relative path to the source or build folder fixed at compile time; an empty environment
 * value counts as unset.
 */
#include "support/Rutas.h"

#include <QByteArray>

QString SourcePath(const QString& relative)
{
    const QByteArray env = qgetenv("TRV_SOURCE_DIR");
    const QString root = env.isEmpty() ? QStringLiteral(TRV_SOURCE_DIR) : QString::fromLocal8Bit(env);
    return root + QLatin1Char('/') + relative;
}

QString BuildPath(const QString& relative) { return QStringLiteral(TRV_BIN_DIR) + QLatin1Char('/') + relative; }
