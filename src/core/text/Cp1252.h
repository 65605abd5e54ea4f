#pragma once
// Windows-1252 ("ANSI") text: the code page the tax agencies' applications
// read and the one the host's scrambled texts are made of.
#include <QByteArray>
#include <QString>

namespace trv {

// Character written in place of one that Windows-1252 cannot hold.
inline constexpr char kCp1252Replacement = '?';

// Encodes to Windows-1252. Every character outside the code page becomes
// kCp1252Replacement ('?'), one byte per character (a surrogate pair counts as
// one character).
QByteArray ToCp1252(const QString& text);

// The Windows-1252 byte of one character (a code point), or -1 when the
// code page has none.
int Cp1252Byte(char32_t cp);

// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) map to the control characters of the same number.
QString FromCp1252(const QByteArray& bytes);

// True when every character of the text has a Windows-1252 byte.
bool IsCp1252(const QString& text);

} // namespace trv
