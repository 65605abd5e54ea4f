#include "core/settings/Scrambler.h"

#include "core/text/Cp1252.h"
#include "core/settings/LocalSettings.h"

#include <QCryptographicHash>

namespace trv {
namespace {

// Keystream: SHA-256 of the key and a block counter, block after block.
QByteArray KeyStream(const QString& key, qsizetype length)
{
    QByteArray stream;
    stream.reserve(length + 32);
    const QByteArray k = key.toUtf8();
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(k);
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        h.addData(QByteArrayView(counter, 4));
        stream.append(h.result());
    }
    stream.truncate(length);
    return stream;
}

QByteArray Combine(QByteArray data, const QString& key)
{
    const QByteArray ks = KeyStream(key, data.size());
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ ks[i]);
    return data;
}

} // namespace

QString VxEncriptaStrKey(const QString& str, const QString& key)
{
    if (str.isEmpty())
        return QString();
    return QString::fromLatin1(Combine(ToCp1252(str), key).toBase64());
}

QString VxDesencriptaStrKey(const QString& strEncriptada, const QString& key)
{
    if (strEncriptada.isEmpty())
        return QString();
    const QByteArray b64 = strEncriptada.toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    // Only the text the scrambler writes: Base64 with its padding, nothing
    // around it. What merely decodes (padding missing, stray characters
    // skipped) is not a scrambled text.
    if (!decoded || QString::fromLatin1(b64) != strEncriptada || decoded.decoded.toBase64() != b64)
        return kEncrypException;
    return FromCp1252(Combine(*decoded, key));
}

QString VxEncriptaStr(const QString& str) { return VxEncriptaStrKey(str, ScramblerKey()); }

QString VxDesencriptaStr(const QString& strEncriptada) { return VxDesencriptaStrKey(strEncriptada, ScramblerKey()); }

} // namespace trv
