/*
 * Pins the decimal text, truncation, rounding, percentage, VAT and amount-in-words routines to
 * exact results. The tests are mostly tables of input and expected output, and each failure prints
 * the input that broke. The rounding expectations rest on one idea: a real is first taken as its
 * decimal value of fifteen significant digits, and rounded or cut there, not in binary. Texts are
 * expected with a decimal comma and thousands points unless a test passes a locale or changes the
 * default, so the run needs a default locale of that kind.
 */
#include "support/QStringPrint.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace trv;

TEST(DecimalText, FifteenSignificantDigitsNeverExponent)
{
    struct Case {
        double v;
        const char* plain;
    };
    // The digit limit shows in the long values: 123456789012345678 keeps 123456789012346 and fills
    // with three zeros, and 999999999999999.9, sixteen digits long, carries up to
    // 1000000000000000. Negative zero loses its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {5.0, "5"},
        {2.675, "2.675"},   // binary 2.67499999...
        {0.1 + 0.2, "0.3"}, // binary 0.30000000000000004
        {1e-7, "0.0000001"},
        {-1.5e-10, "-0.00000000015"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {1234567.123456789, "1234567.12345679"},
        {0.000123456789012345678, "0.000123456789012346"},
        {999999999999999.9, "1000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalNumber::FromDouble(c.v).plain(), QLatin1String(c.plain)) << c.v;
    EXPECT_FALSE(DecimalNumber::FromDouble(std::numeric_limits<double>::infinity()).finite());
}

TEST(DecimalText, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        double v;
        int dec;
        const char* rounded;
        const char* truncated;
    };
    // 2.675 is held in binary a little below its text, so rounding the binary value would give
    // 2.67; the decimal value is an exact tie and goes to 2.68. Trailing zeros are dropped, so
    // 1.005 cut to two places is "1", and a result of zero carries no sign, as -0.004 shows.
    const Case cases[] = {
        {2.675, 2, "2.68", "2.67"}, {1.005, 2, "1.01", "1"}, {-0.125, 2, "-0.13", "-0.12"},
        {0.5, 0, "1", "0"},         {-0.5, 0, "-1", "0"},    {2.5, 0, "3", "2"},
        {9.995, 2, "10", "9.99"},   {-0.004, 2, "0", "0"},   {1234.5, 0, "1235", "1234"},
    };
    for (const Case& c : cases) {
        const DecimalNumber d = DecimalNumber::FromDouble(c.v);
        EXPECT_EQ(d.rounded(c.dec).plain(), QLatin1String(c.rounded)) << c.v;
        EXPECT_EQ(d.truncated(c.dec).plain(), QLatin1String(c.truncated)) << c.v;
    }
}

TEST(DecimalText, FormatFloatPatterns)
{
    struct Case {
        const char* fmt;
        double v;
        const char* out;
    };
    // A "0" forces a digit and a "#" leaves it out when it is not needed: 1.0 gives "1" under
    // "0.##" but 3.0 gives "3,00000" under "0.00000". Sections split by ";" serve positive,
    // negative and zero values in that order, and the negative one gets the value without its
    // sign, hence "(3,50)". A value that rounds to zero prints without a minus.
    const Case cases[] = {
        {"0.00", 5.0, "5,00"},
        {"0.00", -5.678, "-5,68"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.001, "0,00"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0.0, "0,00"},
        {"#,##", 0.0, ""}, // zero prints as an empty text
        {"#,##", 1234.5, "1.235"},
        {"#,##0.0000", 1.23456, "1,2346"},
        {"0.00000", 3.0, "3,00000"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 1.0, "1"},
        {"000", 7.0, "007"},
        {"0.00;(0.00)", -3.5, "(3,50)"},
        {"0.00;-0.00;\"cero\"", 0.0, "cero"},
        {"$ 0.00", 1.0, "$ 1,00"},
        {"", 1.25, "1,25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QLatin1String(c.fmt), c.v), QString::fromUtf8(c.out)) << c.fmt << " " << c.v;
    // A locale passed as argument decides the separators, whatever the default one is.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, us), QStringLiteral("1,234.50"));
}

TEST(Truncation, TruncationTextAndTruncadoTest)
{
    // The text is cut, not rounded or padded: a whole number has no decimals to cut and stays "5",
    // while 5.7 cut to no decimals keeps its separator, "5,". The tiny 1e-7 is cut from its plain
    // text, 0.0000001, so no exponent shows up.
    EXPECT_EQ(TruncarNumerosFlotantesStr(5.0, 2), QStringLiteral("5"));
    EXPECT_EQ(TruncarNumerosFlotantesStr(1.239, 2), QStringLiteral("1,23"));
    EXPECT_EQ(TruncarNumerosFlotantesStr(-1.239, 2), QStringLiteral("-1,23"));
    EXPECT_EQ(TruncarNumerosFlotantesStr(5.7, 0), QStringLiteral("5,"));
    EXPECT_EQ(TruncarNumerosFlotantesStr(1e-7, 2), QStringLiteral("0,00"));

    struct Case {
        double v;
        int dec;
        double out;
    };
    const Case cases[] = {
        {10.999, 2, 10.99}, {2.675, 2, 2.67},    {0.1 + 0.2, 1, 0.3},  {5.0, 2, 5.0},
        {0.000001, 2, 0.0}, {-0.000001, 2, 0.0}, {-10.999, 2, -10.99}, {123456.789, 0, 123456.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncadoTest(c.v, quint8(c.dec)), c.out) << c.v;
    // The table cannot see this, because -0.0 compares equal to 0.0; only the sign bit shows that
    // a negative value cut to zero comes back as positive zero.
    EXPECT_FALSE(std::signbit(TruncadoTest(-0.000001, 2)));
}

TEST(Truncation, RoundingRoutines)
{
    // Truncado rounds half away from zero in spite of its name; TruncadoTest is the one that cuts.
    // The same 10.999 gives 11.0 here and 10.99 there.
    EXPECT_EQ(Truncado(10.999, 2), 11.0);
    EXPECT_EQ(Truncado(2.675, 2), 2.68);
    EXPECT_EQ(Truncado(-2.675, 2), -2.68);
    EXPECT_EQ(Truncado(1.005, 2), 1.01);
    EXPECT_EQ(RoundTest(1.2345, 1), 1.23); // no one-decimal pattern: two decimals
    EXPECT_EQ(RoundTest(1.2345, 3), 1.235);
    EXPECT_EQ(RoundTest(1.23456789012, 9), 1.23456789);
    EXPECT_EQ(RoundTest(1.2345, 12), 1.23);
    EXPECT_EQ(RoundTest(0.0, 3), 0.0);
    // RoundUp moves away from zero, not towards the larger number: -2.1 gives -3 where a ceiling
    // would give -2. Whole values stay as they are.
    EXPECT_EQ(RoundUp(2.1), 3);
    EXPECT_EQ(RoundUp(-2.1), -3);
    EXPECT_EQ(RoundUp(2.0), 2);
    EXPECT_EQ(RoundUp(-0.1), -1);
}

// Truncation and rounding of reals that already hold few decimals skip the
// decimal text; the result must be the decimal route's to the bit.
TEST(Truncation, ShortcutsAgreeWithTheDecimalValueToTheBit)
{
    std::vector<double> valores{0.0,
                                -0.0,
                                0.01,
                                -0.01,
                                0.1 + 0.2,
                                2.675,
                                1.005,
                                123.45,
                                -123.45,
                                999999999999.99,
                                9999999999999.99,
                                99999999999999.9,
                                1e15,
                                123456789.123456789,
                                5e-10,
                                1e-9,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max()};
    // The fixed seed makes every run try the same values, so a mismatch can be repeated.
    std::mt19937_64 azar(1214);
    for (int i = 0; i < 20000; ++i) {
        // Whole cents and thousandths of every size, and reals with long tails.
        const double entero = double(qint64(azar() % 1000000000000000ULL) >> int(azar() % 50));
        // A power of ten from 0 to 10 sets how many decimals the odd rounds have: 123456 over 1000
        // is 123.456. Even rounds also divide by 7, which gives 17.6365714... and a tail no
        // shortcut can take as a short decimal.
        const double divisor = std::pow(10.0, int(azar() % 11));
        const double v = i % 2 ? entero / divisor : entero / (divisor * 7.0);
        valores.push_back(azar() % 2 ? -v : v);
    }
    // Compares bytes because == would let -0.0 pass for 0.0.
    const auto mismoBit = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Each value goes through every count of decimals from 0 to 12, so both few and more decimals
    // than it holds are covered. The first mismatch ends the test.
    for (double v : valores)
        for (quint8 d = 0; d <= 12; ++d) {
            const DecimalNumber x = DecimalNumber::FromDouble(v);
            const double truncado = x.truncated(d).toDouble();
            const double redondeado = x.rounded(d).toDouble();
            ASSERT_TRUE(mismoBit(TruncadoTest(v, d), truncado)) << v << " " << int(d);
            ASSERT_TRUE(mismoBit(Truncado(v, d), redondeado)) << v << " " << int(d);
        }
}

TEST(Arithmetic, SignsPercentagesAndVat)
{
    EXPECT_EQ(InvertirSigno(3.0), -3.0);
    EXPECT_FALSE(std::signbit(InvertirSigno(0.0)));
    EXPECT_EQ(PasarANegativo(3.0), -3.0);
    EXPECT_EQ(PasarANegativo(-3.0), -3.0);
    EXPECT_EQ(PasarAPositivo(-3.0), 3.0);
    EXPECT_EQ(RealIf(false, 1.0, 2.0), 2.0);
    EXPECT_EQ(GetPorc(200, 21), 42.0);
    EXPECT_DOUBLE_EQ(AddPorc(100, 21), 121.0);
    EXPECT_EQ(ValorFactor(21), 0.21);
    EXPECT_EQ(Dividir0(5, 0), 0.0);
    EXPECT_EQ(Dividir0(5, 2), 2.5);
    // A base of zero gives 100 instead of a division by zero, while Dividir0 answers 0 for a zero
    // divisor.
    EXPECT_EQ(GetPorcEntre2Valores(0, 7), 100.0);
    EXPECT_DOUBLE_EQ(GetPorcEntre2Valores(200, 50), 25.0);
    EXPECT_EQ(AplicarDescuento(200, 10), 180.0);
    // Chained discounts apply one after another: 100 less 10% is 90, and 90 less 10% is 81, not
    // 80. An empty text means no discount, but an empty or non-numeric link in the chain throws
    // ConvertError.
    EXPECT_DOUBLE_EQ(AplicarDescuentoStr(100, QStringLiteral("10+10")), 81.0);
    EXPECT_DOUBLE_EQ(AplicarDescuentoStr(100, QStringLiteral("12,5")), 87.5);
    EXPECT_EQ(AplicarDescuentoStr(100, QString()), 100.0);
    EXPECT_THROW(AplicarDescuentoStr(100, QStringLiteral("10+x")), ConvertError);
    EXPECT_THROW(AplicarDescuentoStr(100, QStringLiteral("10++5")), ConvertError);

    // Takes the net out of an amount that includes VAT: 121 / 1.21 = 100. A rate of 0 gives 0, not
    // the amount itself.
    EXPECT_DOUBLE_EQ(DelImporteIVA(21, 121), 100.0);
    EXPECT_EQ(DelImporteIVA(0, 121), 0.0);
    // Only the taxed share bears VAT: 50% of 100 is 50, and 21% of that is 10.5.
    EXPECT_DOUBLE_EQ(GetImporteIVA(100, 50, 21), 10.5);
    EXPECT_EQ(GetImporteIVA(100, 0, 21), 0.0);
    EXPECT_EQ(GetImporteNetoGravado(100, 0), 100.0);
    EXPECT_EQ(GetImporteNetoGravado(100, 50), 50.0);
    double v = 100;
    // The total is changed in place through the third argument, so v is set back to 100 before the
    // next call.
    AddImporteIVA(100, 21, v);
    EXPECT_DOUBLE_EQ(v, 121.0);
    v = 100;
    AddImporteIVA(100, 0, v);
    EXPECT_EQ(v, 100.0);
}

TEST(AmountInWords, OnePerOrderOfMagnitude)
{
    struct Case {
        double v;
        const char* dl1;
    };
    // The blanks are part of the expected text: cents take two places, so 1.05 reads "CON  5/100"
    // with two blanks. Cents are rounded on the decimal value, and a carry reaches the units:
    // 12.999 becomes 13.00 and reads "TRECE" with no cents.
    const Case cases[] = {
        {1, "UNO.- "},
        {16, "DIECISEIS.- "},
        {21, "VEINTIUNO.- "},
        {30, "TREINTA.- "},
        {100, "CIEN.- "},
        {115, "CIENTO QUINCE.- "},
        {999, "NOVECIENTOS NOVENTA Y NUEVE.- "},
        {1000, "MIL.- "},
        {1200, "MIL DOSCIENTOS.- "},
        {1234.5, "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100.- "},
        {21000, "VEINTIUNO MIL.- "},
        {100000, "CIEN MIL.- "},
        {1000000, "UN MILLON.- "},
        {1500000, "UN MILLON QUINIENTOS  MIL.- "},
        {2000000, "DOS MILLONES.- "},
        {1001000, "UN MILLON MIL.- "},
        {2000000000, "DOS MIL  MILLONES.- "},
        {1000000000000, "UN BILLON.- "},
        {1000000000005, "UN BILLON CINCO.- "},
        {1.05, "UNO CON  5/100.- "},
        {2.675, "DOS CON 68/100.- "},
        {1.005, "UNO CON  1/100.- "},
        {12.999, "TRECE.- "},
    };
    for (const Case& c : cases) {
        // The second line starts with old text to prove that a short phrase clears it.
        QString dl1, dl2 = QStringLiteral("old");
        NumeroEnLetras(c.v, dl1, dl2);
        EXPECT_EQ(dl1, QLatin1String(c.dl1)) << c.v;
        EXPECT_EQ(dl2, QString()) << c.v;
    }
}

TEST(AmountInWords, ZeroAndBelowOnePeso)
{
    // Exact zero leaves the second line untouched, while 0.5 and a value too large to read both
    // empty it. It is refilled before the last call so that the clearing can be seen.
    QString dl1, dl2 = QStringLiteral("kept");
    NumeroEnLetras(0, dl1, dl2);
    EXPECT_EQ(dl1, QStringLiteral("CERO"));
    EXPECT_EQ(dl2, QStringLiteral("kept"));
    NumeroEnLetras(0.5, dl1, dl2);
    EXPECT_EQ(dl1, QStringLiteral("CERO"));
    EXPECT_EQ(dl2, QString());
    dl2 = QStringLiteral("x");
    NumeroEnLetras(1e15, dl1, dl2); // beyond what is read
    EXPECT_EQ(dl1, QStringLiteral("CERO"));
    EXPECT_EQ(dl2, QString());
}

TEST(AmountInWords, LongPhrasesBreakAtAWordWithinSixtyFive)
{
    QString dl1, dl2;
    // 65 characters: one line.
    NumeroEnLetras(139581.77, dl1, dl2);
    EXPECT_EQ(dl1, QStringLiteral("CIENTO TREINTA Y NUEVE MIL QUINIENTOS OCHENTA Y UNO CON 77/100.- "));
    EXPECT_EQ(dl1.size(), 65);
    EXPECT_EQ(dl2, QString());
    // 66 characters: broken at the last blank within 65, padded with "-".
    NumeroEnLetras(133599.77, dl1, dl2);
    EXPECT_EQ(dl1, QStringLiteral("CIENTO TREINTA Y TRES MIL QUINIENTOS NOVENTA Y NUEVE CON---------"));
    EXPECT_EQ(dl2, QStringLiteral("77/100.- "));
    NumeroEnLetras(777777777.77, dl1, dl2);
    EXPECT_EQ(dl1, QStringLiteral("SETECIENTOS SETENTA Y SIETE MILLONES SETECIENTOS SETENTA Y SIETE-"));
    EXPECT_EQ(dl2, QStringLiteral("MIL SETECIENTOS SETENTA Y SIETE CON 77/100.- "));
    // Three pieces: the last two are kept.
    NumeroEnLetras(777777777777.77, dl1, dl2);
    EXPECT_EQ(dl1, QStringLiteral("MILLONES SETECIENTOS SETENTA Y SIETE MIL SETECIENTOS SETENTA Y---"));
    EXPECT_EQ(dl2, QStringLiteral("SIETE CON 77/100.- "));
}

TEST(NumbersUnderAPointLocale, TruncationTextFollowsTheWorkstation)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end;
    // otherwise later tests expecting a decimal comma would fail.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TruncarNumerosFlotantesStr(-1.239, 2), QStringLiteral("-1.23"));
    EXPECT_EQ(TruncadoTest(10.999, 2), 10.99);
    EXPECT_DOUBLE_EQ(AplicarDescuentoStr(100, QStringLiteral("12.5")), 87.5);
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
    QLocale::setDefault(saved);
}
