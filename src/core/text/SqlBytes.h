#pragma once
// The literal builder of bytes (pictures, files) for SQL text.
#include <QByteArray>
#include <QString>

namespace trv {

// Bytes as a hexadecimal literal X'..'; NULL when empty.
QString BytesMySqlStr(const QByteArray& Bytes);

} // namespace trv
