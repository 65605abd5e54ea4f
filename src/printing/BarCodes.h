#pragma once
// Interleaved 2 of 5 bar codes. GZCode25 turns digits into the character
// string of an Interleaved 2 of 5 bar-code font (start, one character per
// pair of digits, stop); the painter draws the bars such a string stands
// for, so the page needs no bar-code font.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace trv {

// Start and stop characters of the font string.
inline constexpr char16_t kInicioCode25 = 201;
inline constexpr char16_t kFinCode25 = 202;

// The font string of the digits: empty for an empty text, a text with any
// character other than 0-9, or a length of the wrong parity (odd with
// CheckSum, even without it). With CheckSum a mod-10 check digit (weight 3
// on the first, third... digit, 1 on the others) closes the last pair.
// Each pair value v (0..99) is the character v + 33 for 0..93 and v + 101
// for 94..99.
QString GZCode25(const QString& s, bool CheckSum);

// The digits a font string stands for (check digit included); nullopt when
// the text is not such a string.
std::optional<QString> DigitosCode25(const QString& fuente);

// Bars and spaces of the digits, narrow ones 1 and wide ones 3 modules
// wide: start, the pairs, stop. Empty for an odd count or a non-digit.
QList<int> AnchosCode25(const QString& digitos);

// Width in modules of the bars of the digits (start and stop included).
int ModulosCode25(const QString& digitos);

// Draws the bars of a font string inside the rectangle, centred across it,
// as high as it is, with narrow bars `modulo` units wide, in the colour.
// False, and nothing drawn, when the text is not a font string.
bool PintarCode25(QPainter& p, const QRectF& rect, const QString& fuente, double modulo, const QColor& color);

} // namespace trv
