/*
 * Writes raw bytes as one hexadecimal SQL token, or NULL without any.
 */
#include "core/text/SqlBytes.h"

namespace trv {

QString BytesMySqlStr(const QByteArray& Bytes)
{
    if (Bytes.isEmpty())
        return QStringLiteral("NULL");
    return QStringLiteral("X'") + QString::fromLatin1(Bytes.toHex()) + QLatin1Char('\'');
}

} // namespace trv
