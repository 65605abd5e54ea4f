#pragma once
// Decimal text of amounts: the one place where a binary real becomes the
// digits people read. Every routine that writes an amount (SQL literals,
// agency files, display formats, amounts in words) goes through here, so
// they all agree on the digits.
//
// A real is first written with at most 15 significant digits (its "decimal
// value": 2.675, whose binary value is 2.67499999..., is taken as 2.675).
// Rounding works on that decimal value, half away from zero (2.675 rounds to
// 2.68, -0.125 to -0.13); truncation drops digits toward zero. Nothing is
// ever written in exponent form.
#include <QChar>
#include <QLocale>
#include <QString>

namespace trv {

class DecimalNumber {
public:
    DecimalNumber() = default;
    // The value with at most `significant` significant digits (1 to 17),
    // rounded half away from zero. NaN and infinities give zero with
    // finite() false.
    static DecimalNumber FromDouble(double value, int significant = 15);
    // Reads "-123.45" (point separator, optional sign); false when the text
    // is not such a number.
    static bool Parse(const QString& text, DecimalNumber& out);

    bool negative() const { return m_negative; }
    bool isZero() const { return m_whole.isEmpty() && m_fraction.isEmpty(); }
    bool finite() const { return m_finite; }
    // Digits of the whole part without leading zeros (empty for zero).
    const QString& whole() const { return m_whole; }
    // Digits after the point without trailing zeros.
    const QString& fraction() const { return m_fraction; }

    // Rounded half away from zero to `decimals` decimals.
    DecimalNumber rounded(int decimals) const;
    // Truncated toward zero to `decimals` decimals.
    DecimalNumber truncated(int decimals) const;
    DecimalNumber abs() const;

    double toDouble() const;
    // Plain positional text: optional "-", the whole part ("0" when empty),
    // then the separator and the fraction when there is one. Zero is "0".
    QString plain(QChar separator = QLatin1Char('.')) const;

private:
    void normalize();
    bool m_negative = false;
    bool m_finite = true;
    QString m_whole;
    QString m_fraction;
};

// The significant digits of a real's text in fixed notation (as
// std::to_chars writes it): the leading zeros and the zeros that end the
// whole part of a number without decimals do not count. A real whose shortest
// fixed text has 15 or fewer is that decimal value exactly, which lets the
// hot paths read amounts from that text without a DecimalNumber.
qsizetype CifrasSignificativas(const char* primero, const char* fin);

// The decimal separator of the workstation's regional settings.
QChar DecimalSeparator();
// The thousands separator of the workstation's regional settings.
QChar ThousandSeparator();

// Formats a real with a display pattern as the host's grids and reports do:
// "0" is a digit always written, "#" a digit written only when significant,
// "." the place of the decimal separator, "," anywhere in the pattern asks for
// thousands separators; text between quotes and any other character are
// copied. Up to three sections separated by ";": positive, negative, zero.
// The value is rounded half away from zero to the decimals of the pattern.
// The separators are those of the locale (the workstation's by default).
// "#,##" writes zero as the empty text; an empty pattern writes the plain
// 15-digit text.
QString FormatFloat(const QString& format, double value, const QLocale& locale = QLocale());

} // namespace trv
