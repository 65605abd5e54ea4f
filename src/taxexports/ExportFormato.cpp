/*
 * Turns dates, texts and amounts into the characters of fixed-width fields, and holds the VAT code
 * table and a decimal multiplication. The FFloat functions all run through FormatearImporte with a
 * FormatoImporte made by Formato, so a change there reaches every one of them. An amount goes from
 * double to decimal digits, then to text, then to the filled field, and throws if it does not fit.
 */
#include "taxexports/ExportFormato.h"

#include "core/text/Decimal.h"
#include "core/text/Textos.h"

#include <QVarLengthArray>

#include <algorithm>

namespace trv {

QString FDate(TDateTime fecha, FormatoFecha formato)
{
    const QDate d = ToQDate(fecha);
    return d.toString(formato == FormatoFecha::AnioMesDia ? QStringLiteral("yyyyMMdd") : QStringLiteral("dd/MM/yyyy"));
}

QString FStrNum(const QString& texto, int ancho)
{
    // The width is clamped before the cast because quint8 wraps around: 256 would become 0.
    return CompletarIzq(SoloNumerosEnteros(texto), quint8(qBound(0, ancho, 255)), QLatin1Char('0'));
}

QString FStrNumDer(const QString& texto, int ancho)
{
    const QString digitos = SoloNumerosEnteros(texto);
    const int n = qBound(0, ancho, 255);
    // The cut is made here because CompletarIzq would keep the first digits instead. With width 8,
    // "0004-00001234" becomes "000400001234" and then "00001234".
    return CompletarIzq(digitos.size() > n ? digitos.right(n) : digitos, quint8(n), QLatin1Char('0'));
}

QString FCuit(const QString& texto) { return SoloNumerosEnteros(texto); }

QString FStrS(const QString& texto, int ancho)
{
    // A character beyond the 16-bit range (an emoji in a name) takes two
    // text units but is written as one "?" byte: it is counted as that byte,
    // so the field keeps its width in the file and is never cut in half.
    QString unidades;
    unidades.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isSurrogate()) {
            // A valid pair skips its second half and gives one "?"; a surrogate standing alone
            // gives one as well.
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
                ++i;
            unidades += QLatin1Char('?');
        } else {
            unidades += c;
        }
    }
    QString s = CompletarDer(unidades, quint8(qBound(0, ancho, 255)), QLatin1Char(' '));
    // Upper-casing one QChar at a time never changes the length. QString::toUpper would turn "ß"
    // into "SS" and push the following fields one column to the right.
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

QString FSiNo(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

ImporteExcedido::ImporteExcedido(const QString& importe, int ancho)
    : AppError(QStringLiteral("el importe %1 no cabe en los %2 caracteres de su campo.").arg(importe).arg(ancho)),
      m_importe(importe), m_ancho(ancho)
{}

QString FormatearImporte(double valor, const FormatoImporte& f)
{
    // One decimal value serves sign and digits: truncated or rounded, it has
    // at most 15 significant digits, so it is already what the display
    // pattern "0.00" would write of its magnitude.
    const DecimalNumber exacto = DecimalNumber::FromDouble(valor);
    const DecimalNumber cifras =
        f.cifras == FormatoImporte::Cifras::Truncadas ? exacto.truncated(f.decimales) : exacto.rounded(f.decimales);
    // The sign is decided after truncating or rounding, so -0.004 with two decimals is written as
    // zero without a "-".
    const bool negativo = f.conSigno && cifras.negative() && !cifras.isZero();

    const int decimales = qMax(0, f.decimales);
    QString texto;
    texto.reserve(cifras.whole().size() + decimales + 2);
    // An amount below one may have no whole digits; the "0" keeps 0.5 from being written as ".50".
    if (cifras.whole().isEmpty())
        texto += QLatin1Char('0');
    else
        texto += cifras.whole();
    if (decimales > 0) {
        if (f.separador != FormatoImporte::Separador::Ninguno) {
            switch (f.separador) {
            case FormatoImporte::Separador::Punto: texto += QLatin1Char('.'); break;
            case FormatoImporte::Separador::Coma: texto += QLatin1Char(','); break;
            default: texto += DecimalSeparator(); break;
            }
        }
        texto += cifras.fraction();
        // Fills the decimals the number does not carry: 12.5 with two decimals has the fraction
        // "5" and receives one "0".
        texto += QString(decimales - cifras.fraction().size(), QLatin1Char('0'));
    }

    // The sign uses up one column. In a field of 11, 12345678.90 fits exactly, while -12345678.90
    // has only 10 columns left for its 11 characters and throws.
    const int ancho = negativo ? f.ancho - 1 : f.ancho;
    // Cut, the amount would read as another one: the field refuses it.
    if (texto.size() > qMax(0, ancho))
        throw ImporteExcedido((negativo ? QStringLiteral("-") : QString()) + texto, f.ancho);
    // Here the "-" is filled together with the digits, so -5.00 in 8 blank-filled columns is "
    // -5.00"; the path below gives "-   5.00".
    if (negativo && f.signoJunto)
        return CompletarIzq(QLatin1Char('-') + texto, quint8(qBound(0, f.ancho, 255)), f.relleno);
    texto = CompletarIzq(texto, quint8(qBound(0, ancho, 255)), f.relleno);
    if (negativo)
        texto.prepend(QLatin1Char('-'));
    return texto;
}

namespace {

FormatoImporte Formato(int ancho, QChar relleno, FormatoImporte::Cifras cifras, int decimales,
                       FormatoImporte::Separador separador, bool conSigno)
{
    // signoJunto is not set and keeps its default, so formats built here put the "-" in the first
    // column.
    FormatoImporte f;
    f.ancho = ancho;
    f.relleno = relleno;
    f.cifras = cifras;
    f.decimales = decimales;
    f.separador = separador;
    f.conSigno = conSigno;
    return f;
}

using C = FormatoImporte::Cifras;
using S = FormatoImporte::Separador;
const QChar kCero = QLatin1Char('0');
const QChar kBlanco = QLatin1Char(' ');

} // namespace

FormatoImporte FormatoFFloat(int ancho) { return Formato(ancho, kBlanco, C::Truncadas, 2, S::Regional, true); }
// Without a sign, -5 is written as "00000005,00", the same as 5.
FormatoImporte FormatoFFloatL11() { return Formato(11, kCero, C::Truncadas, 2, S::Coma, false); }
FormatoImporte FormatoFFloatL92() { return Formato(12, kCero, C::Redondeadas, 2, S::Punto, true); }
FormatoImporte FormatoFFloatL82() { return Formato(11, kCero, C::Redondeadas, 2, S::Punto, true); }
// 1234.56 becomes "000000000123456", and -1234.56 becomes "-00000000123456".
FormatoImporte FormatoFFloatL15() { return Formato(15, kCero, C::Truncadas, 2, S::Ninguno, true); }
FormatoImporte FormatoFFloatL16() { return Formato(16, kCero, C::Truncadas, 2, S::Ninguno, true); }
// Six decimals leave four columns for the whole part, sign included: 1.05 becomes "0001050000".
FormatoImporte FormatoFFloatL46() { return Formato(10, kCero, C::Redondeadas, 6, S::Ninguno, true); }

QString FFloat(double valor, int ancho) { return FormatearImporte(valor, FormatoFFloat(ancho)); }
QString FFloatL11(double valor) { return FormatearImporte(valor, FormatoFFloatL11()); }
QString FFloatL92(double valor) { return FormatearImporte(valor, FormatoFFloatL92()); }
QString FFloatL82(double valor) { return FormatearImporte(valor, FormatoFFloatL82()); }
QString FFloatL15(double valor) { return FormatearImporte(valor, FormatoFFloatL15()); }
QString FFloatL16(double valor) { return FormatearImporte(valor, FormatoFFloatL16()); }
QString FFloatL46(double valor) { return FormatearImporte(valor, FormatoFFloatL46()); }

int CodigoTasaIVAAfip(int idTasaIVA)
{
    // Several ids share one code, so the table cannot be read backwards. The 0 of the default
    // marks a missing code, and callers have to test for it before writing the field.
    switch (idTasaIVA) {
    case 1:
    case 2:
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    case 6: return 6;
    case 7:
    case 8: return 8;
    case 9: return 9;
    default: return 0;
    }
}

double ProductoRedondeado(double a, double b, int decimales)
{
    const DecimalNumber x = DecimalNumber::FromDouble(a);
    const DecimalNumber y = DecimalNumber::FromDouble(b);
    // Infinity and NaN have no digits to multiply, so they take the plain double product,
    // unrounded.
    if (!x.finite() || !y.finite())
        return a * b;
    if (x.isZero() || y.isZero())
        return 0.0;
    // Schoolbook product of the digit strings; the decimals of the product
    // are those of both factors together.
    const QString dx = x.whole() + x.fraction();
    // Without their points both factors are whole numbers: 12.5 by 1.1 is worked as 125 by 11, and
    // `escala` later restores the point.
    const QString dy = y.whole() + y.fraction();
    // A product never has more digits than its two factors together, so this size is enough;
    // beyond 64 the array moves to the heap.
    QVarLengthArray<int, 64> r(dx.size() + dy.size());
    std::fill(r.begin(), r.end(), 0);
    // Cell i + j + 1 leaves r[0] free for the last carry. The cells hold sums above 9 until the
    // next loop spreads the carries from right to left.
    for (qsizetype i = dx.size() - 1; i >= 0; --i)
        for (qsizetype j = dy.size() - 1; j >= 0; --j)
            r[i + j + 1] += (dx[i].unicode() - '0') * (dy[j].unicode() - '0');
    for (qsizetype k = r.size() - 1; k > 0; --k) {
        r[k - 1] += r[k] / 10;
        r[k] %= 10;
    }
    QString digitos;
    digitos.reserve(r.size());
    for (int d : r)
        digitos += QLatin1Char(char('0' + d));
    const qsizetype escala = x.fraction().size() + y.fraction().size();
    QString texto;
    if (x.negative() != y.negative())
        texto += QLatin1Char('-');
    // For 12.5 by 1.1 the digits are "01375" and `escala` is 2, which gives "013.75".
    texto += digitos.left(digitos.size() - escala);
    if (escala > 0)
        texto += QLatin1Char('.') + digitos.right(escala);
    DecimalNumber producto;
    if (!DecimalNumber::Parse(texto, producto))
        return a * b;
    // The only rounding, made on the full product: 1.15 by 1.1 is exactly 1.265 and so gives 1.27.
    return producto.rounded(decimales).toDouble();
}

} // namespace trv
