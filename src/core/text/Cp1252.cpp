/*
 * Converts between Qt's UTF-16 text and Windows-1252 bytes. Both directions use kHigh, which
 * FromCp1252 indexes by byte and ByteOf searches by code point, so decoded bytes encode back to
 * the same bytes. All other bytes equal their code point.
 */
#include "core/text/Cp1252.h"

#include <array>

namespace trv {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// 0x20AC stands at index 0 of the table and gives 0x80; 0x2122 at index 25 gives 0x99. A code
// point from 0x80 to 0x9F passes only if the table lists it, so 0x85 gives -1.
int ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[size_t(i)] == cp)
            return 0x80 + i;
    return -1;
}

} // namespace

int Cp1252Byte(char32_t cp) { return ByteOf(cp); }

QByteArray ToCp1252(const QString& text)
{
    // One byte per character: a surrogate pair is one character too.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    // Plain ASCII, most of any agency file, goes straight through.
    while (p != end && *p < 0x80)
        *o++ = char(*p++);
    while (p != end) {
        char32_t cp = *p++;
        // A surrogate without its partner stays as it is, has no byte and becomes the replacement
        // character.
        if (QChar::isHighSurrogate(cp) && p != end && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(char16_t(cp), *p++);
        const int b = cp < 0x80 ? int(cp) : ByteOf(cp);
        *o++ = b < 0 ? kCp1252Replacement : char(b);
    }
    out.truncate(o - out.constData());
    return out;
}

QString FromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // char may be signed; without the cast the bytes from 0x80 up could turn negative and miss
        // the table range.
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b <= 0x9F ? QChar(kHigh[b - 0x80]) : QChar(b));
    }
    return out;
}

bool IsCp1252(const QString& text)
{
    for (char32_t cp : text.toUcs4())
        if (ByteOf(cp) < 0)
            return false;
    return true;
}

} // namespace trv
