/*
 * Works on plain reals: cutting and rounding to decimals, signs, percentages, discounts, VAT and
 * amounts written out in Spanish words. Cutting and rounding go through the decimal value that
 * DecimalNumber gives for a real, with a quick exit for reals that already have no more decimals
 * than asked. The percentage, discount and VAT functions calculate directly on the reals and do
 * not round, so a caller that needs cents rounds the result. NumeroEnLetras rounds to cents first,
 * words the digits group by group and then fits the phrase into its two output lines.
 */
#include "core/text/Numeros.h"

#include "core/text/Decimal.h"
#include "core/text/Textos.h"

#include <cmath>
#include <iterator>

namespace trv {

// ---- Truncation and rounding -------------------------------------------

QString TruncarNumerosFlotantesStr(double N, quint8 CantDec)
{
    if (std::isnan(N))
        return QStringLiteral("NAN");
    if (std::isinf(N))
        return N < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const DecimalNumber d = DecimalNumber::FromDouble(N);
    if (d.fraction().isEmpty())
        return d.plain();
    QString s;
    if (d.negative())
        s += QLatin1Char('-');
    s += d.whole().isEmpty() ? QStringLiteral("0") : d.whole();
    s += DecimalSeparator();
    s += d.fraction().left(CantDec);
    return s;
}

namespace {

// True when n is the real of a decimal with at most `decimales` decimals
// and at most 15 significant digits: its decimal value is then that decimal,
// which truncating or rounding to those decimals leaves as it is, and which
// reads back as n. Amounts read from the database mostly are such reals, so
// they skip the decimal text altogether.
bool TieneYaLosDecimales(double n, quint8 decimales)
{
    // These powers of ten are exact as reals, which the division below relies on. Ten or more
    // decimals go through DecimalNumber instead.
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimales >= std::size(kPotencias))
        return false;
    const double p = kPotencias[decimales];
    const double escalado = n * p;
    // Below 1e15 the scaled whole number has at most 15 digits and is exact. The negated
    // comparison also refuses a NaN. For example, 12.34 at 2 decimals scales to 1234, and 1234 /
    // 100 gives 12.34 back.
    if (!(std::fabs(escalado) < 1e15))
        return false;
    // The division is correctly rounded: equal to n only when n is the real
    // nearest to the decimal entero / 10^decimales.
    return std::nearbyint(escalado) / p == n;
}

} // namespace

// Drops the decimals past those asked for; Truncado is the one that rounds. Zero is answered
// apart, so a negative zero comes out as plain zero.
double TruncadoTest(double n, quint8 Decimales)
{
    if (!std::isfinite(n))
        return n;
    if (n == 0.0)
        return 0.0;
    if (TieneYaLosDecimales(n, Decimales))
        return n;
    return DecimalNumber::FromDouble(n).truncated(Decimales).toDouble();
}

// Rounds, unlike TruncadoTest. Rounding the decimal value matters at the half: 2.675 at 2 decimals
// gives 2.68, although the binary real lies slightly under 2.675.
double Truncado(double n, quint8 Decimales)
{
    if (!std::isfinite(n))
        return n;
    if (n == 0.0)
        return 0.0;
    if (TieneYaLosDecimales(n, Decimales))
        return n;
    return DecimalNumber::FromDouble(n).rounded(Decimales).toDouble();
}

double RoundTest(double Valor, quint8 Decimales)
{
    if (Valor == 0.0)
        return 0.0;
    // Only 3 to 9 are taken as given; any other count means 2 decimals, so 1.26 with 0 decimals
    // stays 1.26.
    const int d = (Decimales >= 3 && Decimales <= 9) ? Decimales : 2;
    return Truncado(Valor, quint8(d));
}

// Goes away from zero whenever there is a fraction: 2.1 gives 3, -2.1 gives -3, and 2.0 stays 2.
// The value must be finite and fit a qint64, since the conversion is undefined otherwise.
qint64 RoundUp(double Valor)
{
    const double whole = std::trunc(Valor);
    const double frac = Valor - whole;
    return qint64(whole) + (frac > 0 ? 1 : frac < 0 ? -1 : 0);
}

// ---- Signs ----------------------------------------------------------------

double InvertirSigno(double a) { return a == 0.0 ? 0.0 : -a; }

double PasarANegativo(double a) { return a > 0 ? -a : a; }

double PasarAPositivo(double a) { return std::fabs(a); }

// ---- Percentages and division ------------------------------------------

double GetPorcEntre2Valores(double V1, double V2)
{
    if (V1 == 0.0)
        return 100.0;
    // Comes down to V2 as a percentage of V1: for 200 and 50 it is 75 - 100 = -25, turned into 25.
    return InvertirSigno((V1 - V2) / V1 * 100.0 - 100.0);
}

double Dividir0(double num1, double num2) { return num2 == 0.0 ? 0.0 : num1 / num2; }

double AplicarDescuento(double Importe, double Descuento) { return (100.0 - Descuento) * Importe / 100.0; }

double AplicarDescuentoStr(double i, const QString& Dto)
{
    QString rest = Dto;
    double result = i;
    // Each discount applies to what the one before left: 100 with "10+5" becomes 90 and then 85.5,
    // not 85. The loop ends only because GetParam takes each piece off rest.
    while (!rest.isEmpty()) {
        const QString piece = GetParam(QStringLiteral("+"), rest);
        // The regional separator is changed to a point for Parse, while piece keeps the typed form
        // for the error message.
        QString text = piece.trimmed();
        text.replace(DecimalSeparator(), QLatin1Char('.'));
        DecimalNumber d;
        if (!DecimalNumber::Parse(text, d))
            throw ConvertError(QStringLiteral("'%1' no es un valor numérico válido").arg(piece).toStdString());
        result *= 1.0 - d.toDouble() / 100.0;
    }
    return result;
}

// ---- VAT of an amount --------------------------------------------------

double GetImporteNetoGravado(double ValorSinIva, double ProcGrabado)
{
    // A zero ProcGrabado returns the whole amount, not zero: 1000 at 50 gives 500, but at 0 gives
    // 1000.
    if (ValorSinIva != 0.0 && ProcGrabado != 0.0)
        return ValorSinIva * ProcGrabado / 100.0;
    return ValorSinIva;
}

// ProcGrabado must be tested for zero here, because GetImporteNetoGravado would then treat the
// whole amount as taxed. For 1000 with 50 percent taxed at 21, the VAT is 105.
double GetImporteIVA(double Valor, double ProcGrabado, double PorcIVA)
{
    if (Valor != 0.0 && ProcGrabado != 0.0 && PorcIVA != 0.0)
        return PorcIVA * GetImporteNetoGravado(Valor, ProcGrabado) / 100.0;
    return 0.0;
}

void AddImporteIVA(double ProcGrabado, double PorcIVA, double& Valor)
{
    if (Valor != 0.0 && ProcGrabado != 0.0 && PorcIVA != 0.0)
        Valor += GetImporteIVA(Valor, ProcGrabado, PorcIVA);
}

// Gives the amount without VAT, not the VAT: 121 at 21 gives 100. The whole amount is taken as
// taxed, so this does not undo an AddImporteIVA made with a ProcGrabado under 100.
double DelImporteIVA(double PorcIVA, double ValorFinal)
{
    if (PorcIVA == 0.0 || ValorFinal == 0.0)
        return 0.0;
    return ValorFinal / (1.0 + PorcIVA / 100.0);
}

// ---- Amount in words ---------------------------------------------------

namespace {

const char* const kUnidades[] = {"", "UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
const char* const kDiezAQuince[] = {"DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
const char* const kDecenas[] = {"",          "",        "",        "TREINTA", "CUARENTA",
                                "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
// Each word carries its own blank, as tens or units may follow; an exact hundred uses CIEN
// instead.
const char* const kCentenas[] = {"",
                                 "CIENTO ",
                                 "DOSCIENTOS ",
                                 "TRESCIENTOS ",
                                 "CUATROCIENTOS ",
                                 "QUINIENTOS ",
                                 "SEISCIENTOS ",
                                 "SETECIENTOS ",
                                 "OCHOCIENTOS ",
                                 "NOVECIENTOS "};

constexpr int kAncho = 65;

int Digito(QChar c) { return (c.unicode() >= '0' && c.unicode() <= '9') ? c.unicode() - '0' : 0; }

bool EsBlanco(const QString& grupo) { return grupo.trimmed().isEmpty(); }

// A group worth one has blanks when it leads the number and zeros when higher digits come before
// it.
bool EsUno(const QString& grupo) { return grupo == QLatin1String("  1") || grupo == QLatin1String("001"); }

bool EsCeros(const QString& grupo) { return grupo == QLatin1String("000"); }

// Three positions (blanks in front allowed) in words: hundreds, tens, units.
QString TresDigitos(const QString& grupo)
{
    QString g = grupo;
    // A blank in the middle means that only the last position holds a digit: "  5" becomes "005".
    if (g[1] == QLatin1Char(' '))
        g = QStringLiteral("00") + g[2];
    const int h = Digito(g[0]);
    const int t = Digito(g[1]);
    const int u = Digito(g[2]);

    QString unidades = QLatin1String(kUnidades[u]);
    QString decenas;
    if (t == 1) {
        // 10 to 15 have words of their own, so the unit word is dropped; from 16 on it stays, and
        // DIECI with SEIS makes DIECISEIS.
        if (u <= 5) {
            decenas = QLatin1String(kDiezAQuince[u]);
            unidades.clear();
        } else {
            decenas = QStringLiteral("DIECI");
        }
    } else if (t == 2) {
        decenas = u == 0 ? QStringLiteral("VEINTE") : QStringLiteral("VEINTI");
    } else if (t >= 3) {
        decenas = QLatin1String(kDecenas[t]);
        if (u > 0)
            decenas += QStringLiteral(" Y ");
    }
    const QString centenas = (h == 1 && t == 0 && u == 0) ? QStringLiteral("CIEN") : QLatin1String(kCentenas[h]);
    return centenas + decenas + unidades;
}

} // namespace

void NumeroEnLetras(double Numero, QString& dl1, QString& dl2)
{
    if (Numero == 0.0) {
        dl1 = QStringLiteral("CERO");
        return;
    }
    const auto cero = [&] {
        dl1 = QStringLiteral("CERO");
        dl2.clear();
    };
    if (!std::isfinite(Numero))
        return cero();

    // The sign is lost here. Rounding comes before the size check and the grouping, so 999.999 is
    // worded as 1000 without cents.
    const DecimalNumber importe = DecimalNumber::FromDouble(Numero).abs().rounded(2);
    const QString entero = importe.whole();
    if (entero.isEmpty() || entero.size() > 14)
        return cero();

    QString final;
    if (importe.fraction().isEmpty()) {
        final = QStringLiteral(".-");
    } else {
        // A fraction of "5" means 50 cents, hence the zero added on the right; 5 cents arrive as
        // "05" and print as " 5/100".
        const int centavos = importe.fraction().leftJustified(2, QLatin1Char('0')).toInt();
        final = QStringLiteral(" CON ") + QString::number(centavos).rightJustified(2, QLatin1Char(' ')) +
                QStringLiteral("/100.-");
    }

    // Fourteen positions: billions (2), thousands of millions (3), millions
    // (3), thousands (3), units (3).
    const QString n = entero.rightJustified(14, QLatin1Char(' '));
    // For 1234567 the groups are two blank ones, "  1", "234" and "567". A blank group lies before
    // the number starts, a group of zeros lies inside it.
    const QString billones = n.mid(0, 2);
    const QString milMillones = n.mid(2, 3);
    const QString millones = n.mid(5, 3);
    const QString miles = n.mid(8, 3);
    const QString unidades = n.mid(11, 3);

    QString frase;
    if (!EsBlanco(billones)) {
        if (billones == QLatin1String(" 1"))
            frase += QStringLiteral("UN BILLON ");
        else
            frase += TresDigitos(QLatin1Char(' ') + billones) + QStringLiteral(" BILLONES ");
    }
    if (EsUno(milMillones))
        frase += QStringLiteral("MIL ");
    else if (!EsBlanco(milMillones) && !EsCeros(milMillones))
        frase += TresDigitos(milMillones) + QStringLiteral(" MIL ");
    // "MILLONES" follows when there are millions to name: a million group or
    // a thousands-of-millions group that is not all zeros (an amount of whole
    // billions plus a few pesos names no millions).
    if (EsUno(millones)) {
        frase += QStringLiteral("UN MILLON ");
    } else if (!EsBlanco(millones)) {
        const QString alto = (milMillones + millones).trimmed();
        // Both groups are looked at together: 2000000000 has "000" as its own millions, but alto
        // is "2000", so MILLONES still follows DOS MIL.
        if (alto.count(QLatin1Char('0')) != alto.size())
            frase += TresDigitos(millones) + QStringLiteral(" MILLONES ");
    }
    if (EsUno(miles))
        frase += QStringLiteral("MIL ");
    else if (!EsBlanco(miles) && !EsCeros(miles))
        frase += TresDigitos(miles) + QStringLiteral(" MIL ");
    if (!EsBlanco(unidades) && !EsCeros(unidades))
        frase += TresDigitos(unidades);

    // A phrase that stops at a group word ends in a blank, which would separate it from the ending
    // added next.
    if (frase.endsWith(QLatin1Char(' ')))
        frase.chop(1);
    frase += final + QLatin1Char(' ');

    if (frase.size() <= kAncho) {
        dl1 = frase;
        dl2.clear();
        return;
    }
    QString resto = frase;
    while (resto.size() > kAncho) {
        qsizetype blank = -1;
        // Searches back for a blank so that words stay whole; a stretch without one is cut at
        // kAncho.
        for (qsizetype i = kAncho - 1; i >= 1; --i) {
            if (resto[i] == QLatin1Char(' ')) {
                blank = i;
                break;
            }
        }
        if (blank < 0) {
            dl1 = resto.left(kAncho);
            resto.remove(0, kAncho);
        } else {
            // Dashes fill the line up to kAncho, and the blank at the cut is dropped so the rest
            // starts with a word.
            dl1 = resto.left(blank).leftJustified(kAncho, QLatin1Char('-'));
            resto.remove(0, blank + 1);
        }
    }
    dl2 = resto;
}

} // namespace trv
