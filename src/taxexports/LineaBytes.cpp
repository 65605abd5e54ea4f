/*
 * Builds fixed-width export lines by appending each field to one byte buffer, in the order the
 * caller chains the methods. Text is encoded to Windows-1252 on the way in, while digit fields are
 * first filtered down to ASCII digits and then padded or cut. Amounts become a whole number of
 * decimal units whose digits are written directly; values that cannot be reduced that way go
 * through the text formatter instead. Widths of padded fields are clamped to 0..255 before use.
 */
#include "taxexports/LineaBytes.h"

#include "core/text/Cp1252.h"
#include "core/text/Decimal.h"

#include <QDate>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace trv {

namespace {

// A negative width counts as 0, so the padded fields built on it write nothing, and a width above
// 255 is treated as 255.
int AnchoCampo(int ancho) { return qBound(0, ancho, 255); }

char ByteDe(char32_t cp)
{
    // ASCII has the same code in Windows-1252, so the table lookup is left for the rest; a
    // negative lookup result means the character has no byte there and the replacement is written.
    if (cp < 0x80)
        return char(cp);
    const int b = Cp1252Byte(cp);
    return b < 0 ? kCp1252Replacement : char(b);
}

char ByteDe(QChar c) { return ByteDe(char32_t(c.unicode())); }

// The text's units in Windows-1252 as ToCp1252 writes them: a surrogate
// pair is one character and one byte.
void AgregarCp1252(std::string& out, QStringView texto)
{
    const char16_t* p = texto.utf16();
    const char16_t* const fin = p + texto.size();
    // Plain ASCII text finishes in this loop; the first other unit hands over to the slower loop
    // below, which continues from the same position.
    while (p != fin && *p < 0x80)
        out.push_back(char(*p++));
    while (p != fin) {
        char32_t cp = *p++;
        // The check against the end comes before the look at the next unit, so a high surrogate
        // closing the text is never paired with memory past it. It then goes on alone and still
        // gives one byte.
        if (QChar::isHighSurrogate(cp) && p != fin && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(char16_t(cp), *p++);
        out.push_back(ByteDe(cp));
    }
}

using CifrasTexto = QVarLengthArray<char, 64>;

CifrasTexto SoloDigitos(QStringView texto)
{
    CifrasTexto d;
    for (const QChar c : texto)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            d.append(char(c.unicode()));
    return d;
}

// In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so none can be mistaken for
// a digit and no decoding is needed.
CifrasTexto SoloDigitos(QByteArrayView utf8)
{
    CifrasTexto d;
    for (const char c : utf8)
        if (c >= '0' && c <= '9')
            d.append(c);
    return d;
}

} // namespace

bool EsAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString LineaBytes::Texto() const { return FromCp1252(QByteArray(m_bytes.data(), qsizetype(m_bytes.size()))); }

LineaBytes& LineaBytes::Cadena(QStringView texto)
{
    AgregarCp1252(m_bytes, texto);
    return *this;
}

// The length is measured in UTF-16 units before encoding. With width 5, "ABC" gives "ABC" and two
// fill characters, and "ABCDEF" gives "ABCDE".
LineaBytes& LineaBytes::Der(QStringView texto, int ancho, char relleno)
{
    const qsizetype n = AnchoCampo(ancho);
    if (texto.size() > n)
        return Cadena(texto.left(n));
    Cadena(texto);
    return Repetir(relleno, int(n - texto.size()));
}

// Only the padding moves to the left; a text that is too long still keeps its beginning. "42" in 5
// with "0" gives "00042", and "ABCDEF" in 4 gives "ABCD".
LineaBytes& LineaBytes::Izq(QStringView texto, int ancho, char relleno)
{
    const qsizetype n = AnchoCampo(ancho);
    if (texto.size() > n)
        return Cadena(texto.left(n));
    Repetir(relleno, int(n - texto.size()));
    return Cadena(texto);
}

LineaBytes& LineaBytes::Mayusculas(QStringView texto, int ancho)
{
    // A character beyond 16 bits counts once and is written as "?", as
    // FStrS counts it.
    const int n = AnchoCampo(ancho);
    int escritos = 0;
    // The index runs over UTF-16 units and the counter over bytes written; they part when a
    // surrogate pair uses two units for one byte, and the counter is what fills the width.
    for (qsizetype i = 0; i < texto.size() && escritos < n; ++i, ++escritos) {
        const QChar c = texto.at(i);
        if (c.isSurrogate()) {
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
                ++i;
            m_bytes.push_back(kCp1252Replacement);
        } else if (c.unicode() < 0x80) {
            const char b = char(c.unicode());
            m_bytes.push_back(b >= 'a' && b <= 'z' ? char(b - 'a' + 'A') : b);
        } else {
            // The upper-case form is taken one character at a time, so a letter cannot grow into
            // two and break the width; it is encoded after the change because the result may have
            // a different byte.
            m_bytes.push_back(ByteDe(c.toUpper()));
        }
    }
    return Repetir(' ', n - escritos);
}

namespace {

// Digitos, DigitosDer and DigitosPadDer over the digits found.
void CifrasIzq(std::string& out, const CifrasTexto& d, int ancho, bool primeras)
{
    const qsizetype n = qBound(0, ancho, 255);
    if (d.size() > n) {
        // With the digits 123456 and width 4, keeping the first ones writes 1234 and keeping the
        // last ones writes 3456.
        out.append(d.constData() + (primeras ? 0 : d.size() - n), std::size_t(n));
        return;
    }
    out.append(std::size_t(n - d.size()), '0');
    out.append(d.constData(), std::size_t(d.size()));
}

// The digits go first and the fill after them: 123 in width 5 gets two fill characters on its
// right, and 123456 in width 4 is cut to 1234.
void CifrasDer(std::string& out, const CifrasTexto& d, int ancho, char relleno)
{
    const qsizetype n = qBound(0, ancho, 255);
    const qsizetype k = std::min(d.size(), n);
    out.append(d.constData(), std::size_t(k));
    if (n > k)
        out.append(std::size_t(n - k), relleno);
}

} // namespace

LineaBytes& LineaBytes::Digitos(QStringView texto, int ancho)
{
    CifrasIzq(m_bytes, SoloDigitos(texto), ancho, true);
    return *this;
}

LineaBytes& LineaBytes::DigitosDer(QStringView texto, int ancho)
{
    CifrasIzq(m_bytes, SoloDigitos(texto), ancho, false);
    return *this;
}

LineaBytes& LineaBytes::DigitosPadDer(QStringView texto, int ancho, char relleno)
{
    CifrasDer(m_bytes, SoloDigitos(texto), ancho, relleno);
    return *this;
}

LineaBytes& LineaBytes::Digitos(QByteArrayView utf8, int ancho)
{
    CifrasIzq(m_bytes, SoloDigitos(utf8), ancho, true);
    return *this;
}

LineaBytes& LineaBytes::DigitosDer(QByteArrayView utf8, int ancho)
{
    CifrasIzq(m_bytes, SoloDigitos(utf8), ancho, false);
    return *this;
}

LineaBytes& LineaBytes::DigitosPadDer(QByteArrayView utf8, int ancho, char relleno)
{
    CifrasDer(m_bytes, SoloDigitos(utf8), ancho, relleno);
    return *this;
}

LineaBytes& LineaBytes::Mayusculas(QByteArrayView utf8, int ancho)
{
    // Widths count characters, so bytes can stand for characters only when all are ASCII. Other
    // text is decoded and handed to the overload that counts characters.
    if (!EsAscii(utf8))
        return Mayusculas(QString::fromUtf8(utf8), ancho);
    const qsizetype n = qBound(0, ancho, 255);
    const qsizetype k = std::min(utf8.size(), n);
    for (qsizetype i = 0; i < k; ++i) {
        const char b = utf8[i];
        m_bytes.push_back(b >= 'a' && b <= 'z' ? char(b - 'a' + 'A') : b);
    }
    return Repetir(' ', int(n - k));
}

LineaBytes& LineaBytes::Entero(qint64 n, int ancho, char relleno)
{
    char buf[24];
    int largo = 0;
    const bool negativo = n < 0;
    // The subtraction is done unsigned because the lowest qint64 has no positive counterpart; its
    // magnitude, 2^63, still fits here.
    quint64 m = negativo ? quint64(0) - quint64(n) : quint64(n);
    char tmp[24];
    int k = 0;
    // Digits come out lowest first and are reversed below; testing at the end makes zero give one
    // "0".
    do {
        tmp[k++] = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (negativo)
        buf[largo++] = '-';
    while (k > 0)
        buf[largo++] = tmp[--k];
    if (ancho < 0) {
        m_bytes.append(buf, std::size_t(largo));
        return *this;
    }
    const int w = AnchoCampo(ancho);
    // A number that is too long loses its last characters, not its first: -1234 in width 3 is
    // written as "-12".
    if (largo > w) {
        m_bytes.append(buf, std::size_t(w));
        return *this;
    }
    // The fill goes before the sign, which is already in the buffer: -5 in width 4 with "0" gives
    // "00-5".
    Repetir(relleno, w - largo);
    m_bytes.append(buf, std::size_t(largo));
    return *this;
}

LineaBytes& LineaBytes::Cuit(QStringView texto)
{
    const QChar sep = DecimalSeparator();
    int n = 0;
    for (const QChar c : texto) {
        const bool digito = c.unicode() >= '0' && c.unicode() <= '9';
        if (!digito && c != sep)
            continue;
        // The count covers kept characters only, so dashes already in the text are dropped and
        // placed anew: both "20123456789" and "20-12345678-9" give "20-12345678-9".
        if (n == 2 || n == 10)
            m_bytes.push_back('-');
        m_bytes.push_back(digito ? char(c.unicode()) : ByteDe(c));
        ++n;
    }
    // The dashes no later character placed.
    if (n <= 2)
        m_bytes.push_back('-');
    // Both tests can hold for a short text, so the two dashes always appear: "20" gives "20--" and
    // an empty text gives "--".
    if (n <= 10)
        m_bytes.push_back('-');
    return *this;
}

LineaBytes& LineaBytes::Fecha(TDateTime fecha, FormatoFecha formato)
{
    const QDate d = ToQDate(fecha);
    int a = 0, m = 0, dia = 0;
    if (d.isValid())
        d.getDate(&a, &m, &dia);
    // An invalid date leaves the year at 0 and so takes this way out too. The code below writes
    // the year as two pairs of digits, which needs exactly four.
    if (a < 1000 || a > 9999)
        return Cadena(FDate(fecha, formato)); // the rare year: the formatter's own text
    const auto dos = [this](int v) {
        m_bytes.push_back(char('0' + v / 10));
        m_bytes.push_back(char('0' + v % 10));
    };
    const auto anio = [&] {
        dos(a / 100);
        dos(a % 100);
    };
    // 5 March 2024 is written as 20240305 here and as 05/03/2024 for any other format value.
    if (formato == FormatoFecha::AnioMesDia) {
        anio();
        dos(m);
        dos(dia);
    } else {
        dos(dia);
        m_bytes.push_back('/');
        dos(m);
        m_bytes.push_back('/');
        anio();
    }
    return *this;
}

bool UnidadesExactas(double valor, int decimales, qint64& unidades)
{
    if (decimales < 0 || decimales > 6 || !std::isfinite(valor))
        return false;
    static constexpr double kEscala[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double escala = kEscala[decimales];
    const double x = valor * escala;
    // Written as a negated "less than" so that an infinite product is refused as well. Below this
    // limit the rounded value fits qint64 and converts back to double without loss.
    if (!(std::fabs(x) < 1e15))
        return false;
    const qint64 u = std::llround(x);
    // The nearest real to u / 10^decimales is the amount: then its decimal
    // reading (at most 15 significant digits) is that quotient exactly.
    if (double(u) / escala != valor)
        return false;
    unidades = u;
    return true;
}

namespace {

// The amount in units of 10^-decimales, truncated toward zero or rounded
// half away from zero as the format asks, when its decimal reading is the
// shortest text of the real (15 significant digits or fewer) and the units
// stay below 10^15. False otherwise: the formatter's own road.
bool UnidadesDelImporte(double valor, const FormatoImporte& f, qint64& unidades)
{
    if (UnidadesExactas(valor, f.decimales, unidades))
        return true;
    const double m = std::fabs(valor);
    // Below 10^9 with at most 6 decimals, the units cannot pass 10^15.
    if (f.decimales < 0 || f.decimales > 6 || !std::isfinite(m) || m >= 1e9)
        return false;
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, m, std::chars_format::fixed);
    if (r.ec != std::errc() || CifrasSignificativas(texto, r.ptr) > 15)
        return false;
    const char* const fin = r.ptr;
    const char* const punto = std::find(static_cast<const char*>(texto), fin, '.');
    qint64 u = 0;
    for (const char* c = texto; c < punto; ++c)
        u = u * 10 + (*c - '0');
    const char* d = punto < fin ? punto + 1 : fin;
    // Decimals the text lacks count as zeros: 12.5 with 2 decimals becomes 1250.
    for (int i = 0; i < f.decimales; ++i)
        u = u * 10 + (d < fin ? *d++ - '0' : 0);
    // Rounding looks at the decimal text, not at a binary product: 1.005 with 2 decimals gives 100
    // units, and the next digit, 5, raises them to 101. Truncated, it stays at 100.
    if (f.cifras == FormatoImporte::Cifras::Redondeadas && d < fin && *d >= '5')
        ++u;
    unidades = valor < 0 ? -u : u;
    return true;
}

} // namespace

LineaBytes& LineaBytes::Importe(double valor, const FormatoImporte& f)
{
    qint64 unidades = 0;
    if (!UnidadesDelImporte(valor, f, unidades))
        return Cadena(FormatearImporte(valor, f));
    const int decimales = f.decimales;
    // The sign is judged on the units, so a small negative amount cut to zero carries no minus.
    const bool negativo = f.conSigno && unidades < 0;
    quint64 m = unidades < 0 ? quint64(0) - quint64(unidades) : quint64(unidades);
    // The digits, at least one before the decimals.
    char digitos[24];
    int k = 0;
    do {
        digitos[k++] = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    // Zeros are added at the high end so a whole digit exists: 5 units with 2 decimals become the
    // digits 005, written 0.05 with a point.
    while (k < decimales + 1)
        digitos[k++] = '0';
    char texto[32];
    int largo = 0;
    while (k > decimales)
        texto[largo++] = digitos[--k];
    if (decimales > 0) {
        switch (f.separador) {
        case FormatoImporte::Separador::Ninguno: break;
        case FormatoImporte::Separador::Punto: texto[largo++] = '.'; break;
        case FormatoImporte::Separador::Coma: texto[largo++] = ','; break;
        default: texto[largo++] = ByteDe(DecimalSeparator()); break;
        }
        while (k > 0)
            texto[largo++] = digitos[--k];
    }
    const int ancho = negativo ? f.ancho - 1 : f.ancho;
    // This check comes before the first append, which is what keeps the line unchanged when it
    // throws. A minus sign has already taken one place from the width.
    if (largo > qMax(0, ancho))
        throw ImporteExcedido((negativo ? QStringLiteral("-") : QString()) + FromCp1252(QByteArray(texto, largo)),
                              f.ancho);
    // In width 8, -12.34 filled with blanks gives two blanks and then "-12.34" here; with the sign
    // apart and "0" as fill, the code below gives "-0012.34".
    if (negativo && f.signoJunto) {
        const int w = AnchoCampo(f.ancho);
        Repetir(ByteDe(f.relleno), w - largo - 1);
        m_bytes.push_back('-');
        m_bytes.append(texto, std::size_t(std::min(largo, w - 1)));
        return *this;
    }
    if (negativo)
        m_bytes.push_back('-');
    const int w = AnchoCampo(ancho);
    Repetir(ByteDe(f.relleno), w - largo);
    m_bytes.append(texto, std::size_t(std::min(largo, w)));
    return *this;
}

} // namespace trv
