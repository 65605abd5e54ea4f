/*
 * Checks the functions that turn amounts, dates, numbers and texts into the fixed-width fields of
 * the export files, and the decimal product rounded to the cent. Most cases are pairs of obtained
 * and expected text compared by one helper. The amount formatter is also set against a slower
 * rendering built from a display pattern, over fixed and pseudo-random values. The default QLocale
 * is state shared by the whole process: tests start with a decimal comma, and those that need a
 * point switch it for their own scope.
 */
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"
#include "taxexports/ExportFormato.h"
#include "support/QStringPrint.h"

#include <functional>
#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <random>

using namespace trv;

namespace {

// The regional settings of a workstation whose decimal separator is a point.
class ConPunto {
public:
    // The previous default is kept before the new one is set, and the destructor puts it back even
    // when an ASSERT leaves the test early. The object has to be a named variable: a temporary
    // would restore the comma at once.
    ConPunto() : m_antes(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ConPunto() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

// The obtained text is already worked out when the list is built, so the locale in force at that
// point is the one that counts, not the one during the comparison.
struct Caso {
    const char* nombre;
    QString obtenido;
    QString esperado;
};

// Uses EXPECT, so a wrong case is reported by its name and the rest of the list is still compared.
void Revisar(const std::vector<Caso>& casos)
{
    for (const Caso& c : casos) {
        EXPECT_EQ(c.obtenido, c.esperado) << c.nombre;
        EXPECT_EQ(c.obtenido.toLatin1(), c.esperado.toLatin1()) << c.nombre;
    }
}

} // namespace

TEST(ExportFormatoTest, ExamplesWithTheRegionalComma)
{
    // The expected texts below hold only with a regional comma. Stopping here tells a wrong
    // environment from a wrong formatter.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // For FFloat(-5.678, 8) the digits are 5,67, four characters; the sign takes the first column
    // and three blanks fill the gap, which makes eight.
    Revisar({
        // Truncation, not rounding; the sign in the first column.
        {"FFloat(-5.678, 8)", FFloat(-5.678, 8), QStringLiteral("-   5,67")},
        // Rounding, point separator, twelve characters.
        {"FFloatL92(1234.567)", FFloatL92(1234.567), QStringLiteral("000001234.57")},
        // The amount in hundredths, the sign before fourteen digits.
        {"FFloatL15(-12.3)", FFloatL15(-12.3), QStringLiteral("-00000000001230")},
        // Twelve digits cut to their first eight.
        {"FStrNum(0001-00012345, 8)", FStrNum(QStringLiteral("0001-00012345"), 8), QStringLiteral("00010001")},
    });
}

TEST(ExportFormatoTest, ExamplesWithARegionalPoint)
{
    ConPunto punto;
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    // Only FFloat follows the regional separator. FFloatL11 keeps its comma and also drops the
    // sign, FFloatL92 has a fixed point, and FFloatL15 writes no separator at all.
    Revisar({
        {"FFloat(-5.678, 8)", FFloat(-5.678, 8), QStringLiteral("-   5.67")},
        {"FFloat(1234.5, 10)", FFloat(1234.5, 10), QStringLiteral("   1234.50")},
        // SIFERE's field keeps its comma on a machine set to a point.
        {"FFloatL11(-1234.567)", FFloatL11(-1234.567), QStringLiteral("00001234,56")},
        {"FFloatL92(1234.567)", FFloatL92(1234.567), QStringLiteral("000001234.57")},
        {"FFloatL15(-12.3)", FFloatL15(-12.3), QStringLiteral("-00000000001230")},
    });
}

TEST(ExportFormatoTest, EveryVariantOfTheFamily)
{
    // Truncating and rounding part ways on 2.675: FFloat writes 2,67 and FFloatL92 writes 2.68.
    // The real nearest to 2.675 lies slightly below it, so rounding has to work on the decimal
    // digits, as the binary value would give 2.67. An amount whose written digits are all zero
    // loses its sign, as -0.001 and -0.004 show. FFloatL46 shifts six places: 1050.1234567 rounds
    // to 1050.123457 and is written 1050123457.
    Revisar({
        // FFloat: blanks, comma, truncated (10.999 -> 10.99), the width kept.
        {"FFloat 0", FFloat(0, 6), QStringLiteral("  0,00")},
        {"FFloat truncates", FFloat(10.999, 14), QStringLiteral("         10,99")},
        {"FFloat 2.675", FFloat(2.675, 6), QStringLiteral("  2,67")},
        {"FFloat tiny negative", FFloat(-0.001, 6), QStringLiteral("  0,00")},
        {"FFloat no thousands", FFloat(1234567.891, 14), QStringLiteral("    1234567,89")},
        // FFloatL11: zeros, comma, truncated, no sign.
        {"FFloatL11", FFloatL11(1234.567), QStringLiteral("00001234,56")},
        {"FFloatL11 negative", FFloatL11(-0.5), QStringLiteral("00000000,50")},
        // FFloatL92 / FFloatL82: rounded, point, sign.
        {"FFloatL92 negative", FFloatL92(-1234.567), QStringLiteral("-00001234.57")},
        {"FFloatL92 half", FFloatL92(2.675), QStringLiteral("000000002.68")},
        {"FFloatL82", FFloatL82(15.5), QStringLiteral("00000015.50")},
        {"FFloatL82 negative", FFloatL82(-3.005), QStringLiteral("-0000003.01")},
        {"FFloatL82 rounds to zero", FFloatL82(-0.004), QStringLiteral("00000000.00")},
        // FFloatL15 / FFloatL16: hundredths, truncated.
        {"FFloatL15", FFloatL15(1234.567), QStringLiteral("000000000123456")},
        {"FFloatL15 zero", FFloatL15(0), QStringLiteral("000000000000000")},
        {"FFloatL15 whole", FFloatL15(5), QStringLiteral("000000000000500")},
        {"FFloatL16", FFloatL16(-1.239), QStringLiteral("-000000000000123")},
        // FFloatL46: six implied decimals, rounded.
        {"FFloatL46", FFloatL46(1.5), QStringLiteral("0001500000")},
        {"FFloatL46 rate", FFloatL46(1050.1234567), QStringLiteral("1050123457")},
        {"FFloatL46 negative", FFloatL46(-0.25), QStringLiteral("-000250000")},
    });
    // Sign and filling count inside the width: 10 for FFloatL46, 11 for FFloatL11 and FFloatL82,
    // 12 for FFloatL92, 15 for FFloatL15 and 16 for FFloatL16, while FFloat takes the width it is
    // given.
    for (const QString& s :
         {FFloat(-5.678, 8), FFloatL11(7), FFloatL92(-1), FFloatL82(1), FFloatL15(-1), FFloatL16(1), FFloatL46(-1)}) {
        EXPECT_TRUE(s.size() == 8 || s.size() == 10 || s.size() == 11 || s.size() == 12 || s.size() == 15 ||
                    s.size() == 16)
            << s.toStdString();
    }
}

TEST(ExportFormatoTest, DatesNumbersAndTexts)
{
    // Day zero of this date type is 30 December 1899, so an empty date is written as 18991230 and
    // not as blanks.
    const TDateTime d = EncodeDate(2024, 3, 5);
    // FStrNum keeps the digits and fills with zeros on the left, while FStrS goes to upper case,
    // fills with blanks on the right and cuts what does not fit. The ß stays as it is because its
    // usual capital form, SS, would add a character and shift the fields after it.
    Revisar({
        {"FDate", FDate(d), QStringLiteral("05/03/2024")},
        {"FDate YYYYMMDD", FDate(d, FormatoFecha::AnioMesDia), QStringLiteral("20240305")},
        {"FDate empty", FDate(0, FormatoFecha::AnioMesDia), QStringLiteral("18991230")},
        {"FStrNum pads", FStrNum(QStringLiteral("12"), 5), QStringLiteral("00012")},
        {"FStrNum digits only", FStrNum(QStringLiteral("A-3 b"), 4), QStringLiteral("0003")},
        {"FStrNum empty", FStrNum(QString(), 3), QStringLiteral("000")},
        {"FCuit", FCuit(QStringLiteral("30-71234567-4")), QStringLiteral("30712345674")},
        {"FStrS", FStrS(QStringLiteral("Ñandú s.a."), 12), QStringLiteral("ÑANDÚ S.A.  ")},
        {"FStrS cut", FStrS(QStringLiteral("ferretería del centro"), 9), QStringLiteral("FERRETERÍ")},
        {"FStrS keeps width", FStrS(QStringLiteral("straße"), 6), QStringLiteral("STRAßE")},
        // A character the code page lacks, beyond 16 bits, is one "?" byte.
        {"FStrS emoji", FStrS(QString::fromUtf8("caf\u00e9 \U0001F600 bar"), 12), QStringLiteral("CAFÉ ? BAR  ")},
        {"FStrS emoji cut", FStrS(QString::fromUtf8("ab\U0001F600"), 3), QStringLiteral("AB?")},
        {"FSiNo S", FSiNo(true), QStringLiteral("S")},
        {"FSiNo N", FSiNo(false), QStringLiteral("N")},
    });
}

namespace {

// An amount field written the long way: the amount truncated or rounded as a
// real, its magnitude through the "0.00" display pattern, the separators
// dealt with on the text. The formatter must agree with it to the byte.
QString PorPatron(double valor, const FormatoImporte& f)
{
    // These digits only decide the sign; the text itself comes from the display pattern further
    // down.
    const DecimalNumber exacto = DecimalNumber::FromDouble(valor);
    const DecimalNumber cifras =
        f.cifras == FormatoImporte::Cifras::Truncadas ? exacto.truncated(f.decimales) : exacto.rounded(f.decimales);
    // The sign is taken from the digits to be written, not from the amount: -0.004 at two decimals
    // is zero and gets none. It is also left out when the format has no sign.
    const bool negativo = f.conSigno && cifras.negative() && !cifras.isZero();
    // The pattern rounds by itself, so a truncated amount must be cut beforehand: 10.999 would
    // otherwise show as 11.00 instead of 10.99. A rounded amount goes in whole.
    const double magnitud = f.cifras == FormatoImporte::Cifras::Truncadas
                                ? PasarAPositivo(TruncadoTest(valor, quint8(f.decimales)))
                                : PasarAPositivo(valor);
    // Two decimals give "0.00". With none the pattern is a bare "0", which leaves no separator
    // behind.
    const QString patron =
        f.decimales > 0 ? QStringLiteral("0.") + QString(f.decimales, QLatin1Char('0')) : QStringLiteral("0");
    QString texto = FormatFloat(patron, magnitud);
    if (f.separador == FormatoImporte::Separador::Ninguno)
        texto = SoloNumerosEnteros(texto);
    // Wider than its field, the amount is refused: the sign's place counts.
    if (texto.size() > (negativo ? f.ancho - 1 : f.ancho))
        return QStringLiteral("no cabe");
    // A negative amount is filled to one character less and the sign is put in front afterwards,
    // so the filling stands between sign and digits. The width is kept within 0 to 255 because it
    // is passed on as an eight-bit number, where a value outside that range would wrap.
    texto = CompletarIzq(texto, quint8(qBound(0, negativo ? f.ancho - 1 : f.ancho, 255)), f.relleno);
    if (negativo)
        texto.prepend(QLatin1Char('-'));
    // Separators are changed after filling, which is harmless because the filling here is zeros or
    // blanks. A regional separator needs no step, since the pattern already wrote it.
    if (f.separador == FormatoImporte::Separador::Punto)
        texto = CambiarComasPorPuntos(texto);
    if (f.separador == FormatoImporte::Separador::Coma)
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

// The formatter's field, or "no cabe" when it refuses the amount.
QString Formateado(double valor, const FormatoImporte& f)
{
    // Only the refusal for width becomes text, the same text the pattern version returns, so two
    // refusals compare as equal. Another kind of exception goes through and fails the test.
    try {
        return FormatearImporte(valor, f);
    } catch (const ImporteExcedido&) {
        return QStringLiteral("no cabe");
    }
}

void CompararConElPatron()
{
    // Picked for their edges: both zeros, halves at the third decimal, reals that sit just beside
    // their decimal form, amounts too wide for the narrow fields, amounts that vanish at six
    // decimals, and values that are not finite.
    std::vector<double> valores{0.0,
                                -0.0,
                                0.005,
                                -0.005,
                                0.004999,
                                2.675,
                                -2.675,
                                1.005,
                                10.999,
                                0.1 + 0.2,
                                1234.5,
                                -1234.567,
                                999999.995,
                                99999999999.99,
                                123456789012.345,
                                1e15,
                                -1e15,
                                1.5e20,
                                1e-7,
                                -3e-12,
                                4.35,
                                0.29,
                                1050.1234565,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    // The seed is fixed and this generator's sequence is set by the C++ standard, so a failing
    // value comes back on the next run.
    std::mt19937_64 azar(20261214);
    for (int i = 0; i < 1000; ++i) {
        // Cents and thousandths of every size, and reals with no short decimal.
        const double escala = std::pow(10.0, int(azar() % 14) - 2);
        // Up to 99999.999, with at most three decimals. The scale above goes from a hundredth to
        // 10 to the 11th.
        const double centavos = double(qint64(azar() % 100000000)) / 1000.0;
        // One value in three is used as it is. The others are scaled and divided by seven, which
        // gives them a long run of decimals.
        valores.push_back((azar() % 2 ? -1 : 1) * (i % 3 == 0 ? centavos : centavos * escala / 7.0));
    }
    using C = FormatoImporte::Cifras;
    using S = FormatoImporte::Separador;
    // 2 x 4 x 3 x 2 x 3 = 144 formats, each tried with the whole list of values. At width 6 many
    // amounts are refused, so refusals are compared as well as fields.
    for (C cifras : {C::Truncadas, C::Redondeadas})
        for (S separador : {S::Regional, S::Punto, S::Coma, S::Ninguno})
            for (int decimales : {0, 2, 6})
                for (bool conSigno : {true, false})
                    for (int ancho : {6, 15, 20}) {
                        FormatoImporte f;
                        f.ancho = ancho;
                        // Zeros go with width 15 and blanks with the other two, which covers both
                        // fillings without another loop.
                        f.relleno = ancho == 15 ? QLatin1Char('0') : QLatin1Char(' ');
                        f.cifras = cifras;
                        f.decimales = decimales;
                        f.separador = separador;
                        f.conSigno = conSigno;
                        // Stops at the first difference and prints the value with its format, as
                        // one wrong rule could otherwise report thousands of lines.
                        for (double v : valores)
                            ASSERT_EQ(Formateado(v, f), PorPatron(v, f))
                                << v << " decimales " << decimales << " ancho " << ancho << " separador "
                                << int(separador) << " cifras " << int(cifras) << " signo " << conSigno;
                    }
}

} // namespace

TEST(ExportFormatoTest, AmountsAgreeWithTheDisplayPatternToTheByte)
{
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // Run before the point is set and again after it, because a regional separator must follow the
    // locale in force at each call.
    CompararConElPatron();
    ConPunto punto;
    CompararConElPatron();
}

// An amount wider than its field is refused, never cut: the sign's place
// counts, and the reason names the amount and the width.
TEST(ExportFormatoTest, AmountsWiderThanTheirFieldAreRefused)
{
    // With a regional point the reasons show which separator each field uses: FFloatL11 reports
    // 1000000000,00 with its own comma, FFloat reports 123456789.50 with the regional point.
    ConPunto punto;
    const struct {
        const char* nombre;
        // Held as a function so that the call happens inside the try below. Formatted while the
        // table is being built, a refusal would escape the test.
        std::function<QString()> formatear;
        const char* motivo; // empty: it fits
    } casos[] = {
        {"FFloatL11 1e9", [] { return FFloatL11(1000000000.00); },
         "el importe 1000000000,00 no cabe en los 11 caracteres de su campo."},
        {"FFloatL11 fits", [] { return FFloatL11(99999999.99); }, ""},
        {"FFloat long", [] { return FFloat(123456789.5, 8); },
         "el importe 123456789.50 no cabe en los 8 caracteres de su campo."},
        {"FFloatL82 negative", [] { return FFloatL82(-10000000); },
         "el importe -10000000.00 no cabe en los 11 caracteres de su campo."},
        {"FFloatL82 negative fits", [] { return FFloatL82(-1000000); }, ""},
        {"FFloatL92", [] { return FFloatL92(1000000000); },
         "el importe 1000000000.00 no cabe en los 12 caracteres de su campo."},
        {"FFloatL15", [] { return FFloatL15(1e13); },
         "el importe 1000000000000000 no cabe en los 15 caracteres de su campo."},
        {"FFloatL46 rate", [] { return FFloatL46(10000); },
         "el importe 10000000000 no cabe en los 10 caracteres de su campo."},
    };
    // The limits are exact. -1000000.00 takes the 11 characters of FFloatL82 and fits, while
    // -10000000.00 takes 12. FFloatL46 turns 10000 into 10000000000, eleven digits for ten places,
    // and 1e13 in hundredths has sixteen digits for the fifteen of FFloatL15.
    for (const auto& c : casos) {
        try {
            const QString s = c.formatear();
            // Reached only when nothing was thrown, so a case with a reason fails here. A case
            // that should fit but is refused fails in the catch, where its reason is empty.
            EXPECT_STREQ("", c.motivo) << c.nombre << " wrote " << s.toStdString();
        } catch (const ImporteExcedido& e) {
            EXPECT_EQ(e.text().toStdString(), c.motivo) << c.nombre;
        }
    }
}

TEST(ExportFormatoTest, NumbersLongerThanTheirFieldKeepTheirLastDigits)
{
    // FStrNumDer keeps the right end, where FStrNum keeps the left. 0007-00004711 becomes
    // 000700004711 without its hyphen; the last eight digits are the number itself, 00004711,
    // while the first eight would be 00070000. A text without digits gives zeros.
    Revisar({
        {"number typed with its point of sale", FStrNumDer(QStringLiteral("0007-00004711"), 8),
         QStringLiteral("00004711")},
        {"certificate of eight digits in six", FStrNumDer(QStringLiteral("00001461"), 6), QStringLiteral("001461")},
        {"five-digit point of sale", FStrNumDer(QStringLiteral("00012"), 5), QStringLiteral("00012")},
        {"shorter, filled with zeros", FStrNumDer(QStringLiteral("587"), 6), QStringLiteral("000587")},
        {"no digits", FStrNumDer(QStringLiteral("S/N"), 4), QStringLiteral("0000")},
    });
}

TEST(ExportFormatoTest, ProductsWorkedOnDecimalValuesAndRoundedToTheCent)
{
    // 259.26 x 1448.75 is exactly 375602.925 and has to go up to 375602.93. Multiplied as binary
    // reals, a product on the half cent can fall just under it and lose the cent. Halves move away
    // from zero on both sides: 0.005 gives 0.01 and -0.005 gives -0.01.
    const struct {
        double a, b;
        int decimales;
        double esperado;
    } casos[] = {
        {1234.57, 1448.75, 2, 1788583.29}, // 1788583.2875
        {259.26, 1448.75, 2, 375602.93},   // 375602.925, half a cent
        {1788583.29, 0.21, 2, 375602.49},  // 375602.4909
        {-42000, 0.105, 2, -4410},
        {0.005, 1, 2, 0.01}, // half away from zero
        {-0.005, 1, 2, -0.01},
        {38230.13, 1, 2, 38230.13},
        {123456789.13, 1460.75, 2, 180339504721.65}, // 180339504721.6475
        {0, 1460.75, 2, 0},
    };
    // Compared without tolerance: the result must be the very real that the expected decimal
    // stands for, not one close to it.
    for (const auto& c : casos)
        EXPECT_EQ(ProductoRedondeado(c.a, c.b, c.decimales), c.esperado) << c.a << " x " << c.b;
}
