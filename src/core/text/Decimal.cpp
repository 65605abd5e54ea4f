/*
 * Keeps numbers as decimal digits and rounds them there, so that 1.005 rounds as it is written and
 * not as its slightly smaller binary value. FromDouble and Parse fill the whole and fraction
 * digits and end in normalize, whose canonical form the other methods rely on. FormatFloat picks a
 * section of the format, has ParsePattern turn it into a Pattern, rounds the magnitude to it and
 * lets Apply write the text. EscaladoDeRealCorto is a separate, quicker way to a scaled integer
 * for reals with few digits.
 */
#include "core/text/Decimal.h"
#include "core/text/RealCorto.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace trv {
namespace {

// Splits "d.ddddde+XX" into its digits and decimal exponent.
void SplitScientific(const char* first, const char* last, std::string& digits, int& exponent)
{
    // The point is dropped along with anything else that is not a digit: "1.25e+02" gives the
    // digits 125 and the exponent 2.
    digits.clear();
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    exponent = 0;
    if (p != last) {
        ++p; // 'e'
        // to_chars writes no terminating zero and atoi needs one, hence the copy into a string.
        exponent = std::atoi(std::string(p, last).c_str());
    }
}

// Adds one unit in the last place to a string of decimal digits; returns
// true when the carry runs out of the front (999 -> 000).
bool IncrementDigits(std::string& digits)
{
    // 1299 turns its two nines into zeros, raises the 2 and stops at 1300.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '9') {
            *it = '0';
        } else {
            ++*it;
            return false;
        }
    }
    return true;
}

// An empty text also returns true; rounded() depends on this to turn 0.7 into 1 when no decimals
// are kept.
bool IncrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

QChar FirstChar(const QString& s, QChar fallback) { return s.isEmpty() ? fallback : s.at(0); }

} // namespace

DecimalNumber DecimalNumber::FromDouble(double value, int significant)
{
    DecimalNumber d;
    if (!std::isfinite(value)) {
        d.m_finite = false;
        return d;
    }
    // Also catches -0.0, so zero never carries a sign.
    if (value == 0.0)
        return d;
    significant = std::clamp(significant, 1, 17);
    d.m_negative = value < 0;
    const double magnitude = std::fabs(value);

    std::string digits;
    int exponent = 0;
    char buf[1100];
    // The shortest text that reads back as the same real. When it has no more
    // digits than asked it is also the value correctly rounded to that many
    // digits (two such decimals cannot read back as the same real).
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    SplitScientific(buf, r.ptr, digits, exponent);
    // Rounding the shortest text when it is too long would round twice, so the exact digits are
    // used instead. Above 15 digits the shortest text is not enough either: 0.1 to 17 digits is
    // 0.10000000000000001.
    if (int(digits.size()) > significant || significant > 15) {
        // The exact binary value, rounded half away from zero.
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 780);
        SplitScientific(buf, r.ptr, digits, exponent);
        if (int(digits.size()) > significant) {
            const bool up = digits[size_t(significant)] >= '5';
            digits.resize(size_t(significant));
            if (up && IncrementDigits(digits)) {
                // 9.99 to two digits: 99 becomes 00 with a carry, then 100, then 10, and the
                // raised exponent makes the value 10.
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            }
        }
    }
    // value = 0.d1d2... x 10^(exponent + 1)
    const int wholeCount = exponent + 1;
    if (wholeCount <= 0) {
        d.m_fraction =
            QString(-wholeCount, QLatin1Char('0')) + QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    } else if (wholeCount >= int(digits.size())) {
        d.m_whole = QString::fromLatin1(digits.data(), qsizetype(digits.size())) +
                    QString(wholeCount - int(digits.size()), QLatin1Char('0'));
    } else {
        d.m_whole = QString::fromLatin1(digits.data(), wholeCount);
        d.m_fraction = QString::fromLatin1(digits.data() + wholeCount, qsizetype(digits.size()) - wholeCount);
    }
    d.normalize();
    return d;
}

// Expects fixed notation without a sign. Leading zeros never count, and trailing ones are left out
// only when there is no point: "1200" has 2 digits, "0.012" has 2 and "10.5" has 3, its point
// being subtracted.
qsizetype CifrasSignificativas(const char* primero, const char* fin)
{
    const char* const punto = std::find(primero, fin, '.');
    while (primero < fin && (*primero == '0' || *primero == '.'))
        ++primero;
    const char* ultimo = fin;
    if (punto == fin)
        while (ultimo > primero && ultimo[-1] == '0')
            --ultimo;
    return (ultimo - primero) - (punto > primero && punto < ultimo ? 1 : 0);
}

// Gives valor x 10^decimales as an integer, rounded half away from zero on the shortest decimal
// text. An empty result does not mean zero: it says that the value is not finite, is too large,
// has more than 15 digits or asks for decimals outside 0 to 9, and that the caller needs another
// way.
std::optional<EnteroEscalado> EscaladoDeRealCorto(double valor, int decimales)
{
    const double magnitud = std::fabs(valor);
    if (!std::isfinite(valor) || magnitud >= 1e15 || decimales < 0 || decimales > 9)
        return std::nullopt;
    // The usual amount is a whole number of cents. When the cents, fewer
    // than 10^15, read back as the real, they are its decimal value: of the
    // decimals of 15 significant digits or fewer only one reads as a given
    // real, so the shortest text says the same. No text is then needed.
    if (decimales >= 2 && magnitud < 1e13) {
        // The product may carry a binary error, so it is only a candidate until dividing it by 100
        // gives back the same real. 19.99 with 4 decimals gives 1999 and then 199900.
        const long long centavos = std::llround(valor * 100);
        if (double(centavos) / 100 == valor) {
            EnteroEscalado u = centavos;
            for (int i = 2; i < decimales; ++i)
                u *= 10;
            return u;
        }
    }
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, magnitud, std::chars_format::fixed);
    // Tiny values such as 1e-300 do not fit the buffer in fixed notation; to_chars then reports an
    // error and the result is empty.
    if (r.ec != std::errc() || CifrasSignificativas(texto, r.ptr) > 15)
        return std::nullopt;
    const char* const fin = r.ptr;
    const char* const punto = std::find(static_cast<const char*>(texto), fin, '.');
    EnteroEscalado u = 0;
    for (const char* c = texto; c < punto; ++c)
        u = u * 10 + (*c - '0');
    const char* f = punto < fin ? punto + 1 : fin;
    // Missing decimals count as zeros: 2.5 with 3 decimals gives 2500.
    for (int i = 0; i < decimales; ++i)
        u = u * 10 + (f < fin ? *f++ - '0' : 0);
    // Only the first dropped digit decides. 1.005 with 2 decimals gives 100, sees the 5 and
    // becomes 101.
    if (f < fin && *f >= '5') // half away from zero
        ++u;
    return valor < 0 ? -u : u;
}

// Accepts an optional sign, digits and at most one point, which is "." in every locale. ".5" and
// "5." are valid; an empty text, "." alone, blanks, exponents and thousand separators are not.
// After a failure out holds zero.
bool DecimalNumber::Parse(const QString& text, DecimalNumber& out)
{
    out = DecimalNumber();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Checked first, then the two runs of digits copied whole.
    qsizetype point = -1;
    bool anyDigit = false;
    for (qsizetype k = i; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c >= u'0' && c <= u'9')
            anyDigit = true;
        else if (c == u'.' && point < 0)
            point = k;
        else
            return false;
    }
    if (!anyDigit)
        return false;
    out.m_negative = negative;
    if (point < 0) {
        out.m_whole = text.mid(i);
    } else {
        out.m_whole = text.mid(i, point - i);
        out.m_fraction = text.mid(point + 1);
    }
    out.normalize();
    return true;
}

// Strips the zeros that carry no value, so "007.50" keeps 7 and 5, and takes the sign off a zero.
// Any method that changes the digits must end with this call.
void DecimalNumber::normalize()
{
    qsizetype lead = 0;
    while (lead < m_whole.size() && m_whole[lead] == QLatin1Char('0'))
        ++lead;
    m_whole.remove(0, lead);
    qsizetype end = m_fraction.size();
    while (end > 0 && m_fraction[end - 1] == QLatin1Char('0'))
        --end;
    m_fraction.truncate(end);
    if (isZero())
        m_negative = false;
}

DecimalNumber DecimalNumber::rounded(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    // Shorter fractions come back as they are; zeros are never added here, Apply does that.
    if (m_fraction.size() <= decimals)
        return *this;
    DecimalNumber d = *this;
    const bool up = m_fraction[decimals] >= QLatin1Char('5');
    d.m_fraction.truncate(decimals);
    if (up) {
        // Whole and fraction are joined so that a carry can cross the point: 9.995 to 2 decimals
        // gives 999, then 000, then 1000, split again into 10 and 00.
        QString all = d.m_whole + d.m_fraction;
        if (IncrementDigits(all))
            all.prepend(QLatin1Char('1'));
        d.m_whole = all.left(all.size() - decimals);
        d.m_fraction = all.right(decimals);
    }
    // Needed after the cut too: -0.4 without decimals becomes zero and must lose its sign.
    d.normalize();
    return d;
}

// Cuts towards zero: -1.99 with one decimal gives -1.9.
DecimalNumber DecimalNumber::truncated(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    DecimalNumber d = *this;
    d.m_fraction.truncate(decimals);
    d.normalize();
    return d;
}

DecimalNumber DecimalNumber::abs() const
{
    DecimalNumber d = *this;
    d.m_negative = false;
    return d;
}

double DecimalNumber::toDouble() const
{
    if (isZero())
        return 0.0;
    QVarLengthArray<char, 64> text;
    if (m_negative)
        text.append('-');
    if (m_whole.isEmpty())
        text.append('0');
    for (const QChar c : m_whole)
        text.append(char(c.unicode()));
    if (!m_fraction.isEmpty()) {
        text.append('.');
        for (const QChar c : m_fraction)
            text.append(char(c.unicode()));
    }
    double v = 0.0;
    // from_chars ignores the locale, so the "." written above is right under every regional
    // setting.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

QString DecimalNumber::plain(QChar separator) const
{
    if (isZero())
        return QStringLiteral("0");
    QString s;
    if (m_negative)
        s += QLatin1Char('-');
    s += m_whole.isEmpty() ? QStringLiteral("0") : m_whole;
    if (!m_fraction.isEmpty()) {
        s += separator;
        s += m_fraction;
    }
    return s;
}

// Read from the default locale on each call, so a later QLocale::setDefault takes effect.
QChar DecimalSeparator() { return FirstChar(QLocale().decimalPoint(), QLatin1Char('.')); }

QChar ThousandSeparator() { return FirstChar(QLocale().groupSeparator(), QLatin1Char(',')); }

namespace {

struct Pattern {
    QString prefix;
    QString suffix;
    int minWhole = 0;    // digits always written before the separator
    int minDecimals = 0; // decimals always written
    int maxDecimals = 0; // decimals written when significant
    bool grouping = false;
    bool hasPlaceholder = false;
};

// Splits at each ";" outside quotes. The quotes stay in the sections because ParsePattern has to
// see them again. At least one section is always returned, even for an empty text, so sections[0]
// exists.
QStringList SplitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// Literal text goes to the prefix until the first 0 or # and to the suffix after it. "#,##0.00"
// gives grouping, one whole digit and exactly two decimals; "0.0##" gives one to three decimals.
Pattern ParsePattern(const QString& section)
{
    Pattern p;
    bool point = false;
    bool seenZeroBeforePoint = false;
    int decimalsSeen = 0;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (p.hasPlaceholder ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            p.hasPlaceholder = true;
            if (point) {
                ++decimalsSeen;
                p.maxDecimals = decimalsSeen;
                // The position is stored, not a count of zeros, so "0.#0" always writes two
                // decimals.
                if (c == QLatin1Char('0'))
                    p.minDecimals = decimalsSeen;
            } else if (c == QLatin1Char('0') || seenZeroBeforePoint) {
                seenZeroBeforePoint = true;
                ++p.minWhole;
            }
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c == QLatin1Char(',')) {
            p.grouping = true;
        } else {
            (p.hasPlaceholder ? p.suffix : p.prefix) += c;
        }
    }
    return p;
}

QString Group(const QString& digits, QChar separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes wherever the digits still to come are a multiple of three: 1234567 is
        // split before the 2 and before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// Writes the magnitude without a sign and with all of its decimals, so the caller must have
// rounded it. A section without placeholders yields only its literal text. With "#.##" the value
// 0.5 has no whole digits and begins with the separator.
QString Apply(const Pattern& p, const DecimalNumber& magnitude, const QLocale& locale)
{
    if (!p.hasPlaceholder)
        return p.prefix + p.suffix;
    QString whole = magnitude.whole();
    if (whole.size() < p.minWhole)
        whole = QString(p.minWhole - whole.size(), QLatin1Char('0')) + whole;
    if (p.grouping)
        whole = Group(whole, FirstChar(locale.groupSeparator(), QLatin1Char(',')));
    QString fraction = magnitude.fraction();
    if (fraction.size() < p.minDecimals)
        fraction += QString(p.minDecimals - fraction.size(), QLatin1Char('0'));
    QString out = p.prefix + whole;
    if (!fraction.isEmpty())
        out += FirstChar(locale.decimalPoint(), QLatin1Char('.')) + fraction;
    return out + p.suffix;
}

} // namespace

QString FormatFloat(const QString& format, double value, const QLocale& locale)
{
    const DecimalNumber number = DecimalNumber::FromDouble(value);
    if (format.isEmpty())
        return number.plain(FirstChar(locale.decimalPoint(), QLatin1Char('.')));
    const QStringList sections = SplitSections(format);
    // An empty second section does not count; the first is then used and the minus sign is added
    // below.
    const bool useNegative = number.negative() && sections.size() >= 2 && !sections[1].isEmpty();
    Pattern p = ParsePattern(useNegative ? sections[1] : sections[0]);
    // Rounding comes before the zero test, so -0.004 under "0.00" counts as zero and gets no minus
    // sign.
    DecimalNumber magnitude = number.abs().rounded(p.maxDecimals);
    if (magnitude.isZero() && sections.size() >= 3 && !sections[2].isEmpty()) {
        p = ParsePattern(sections[2]);
        return Apply(p, DecimalNumber(), locale);
    }
    QString out = Apply(p, magnitude, locale);
    // A negative section supplies its own marks, so no sign is added to it. Otherwise the minus
    // goes before the whole text, prefix included.
    if (number.negative() && !useNegative && !magnitude.isZero())
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace trv
