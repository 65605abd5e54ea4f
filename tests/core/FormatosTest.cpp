// The one formatter of amounts and dates the windows use, and the check the
// window tests run over what a window shows.
#include "core/text/Formatos.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(Formatos, AmountsCarryTheirSeparatorsAndDatesFourDigitYears)
{
    struct Caso {
        double valor;
        quint8 decimales;
        const char* texto;
    };
    // Thousands take a point and decimals a comma. 999.994 rounds down to 999,99 and has too few
    // whole digits for a separator; 1234567.5 with no decimals rounds up to 1.234.568 and loses
    // its comma.
    const Caso casos[] = {{1500000, 2, "1.500.000,00"}, {-2500.5, 2, "-2.500,50"},    {0, 2, "0,00"},
                          {999.994, 2, "999,99"},       {1234.5678, 4, "1.234,5678"}, {1234567.5, 0, "1.234.568"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TextoImporte(c.valor, c.decimales), QString::fromUtf8(c.texto)) << c.valor;
    EXPECT_EQ(TextoFecha(EncodeDate(1999, 10, 1)), QStringLiteral("01/10/1999"));
    // Date zero stands for no date and gives an empty text.
    EXPECT_EQ(TextoFecha(TDateTime(0)), QString());
    // This one works on text. Groups of three are counted leftwards from the decimal sign, the
    // digits after it stay as they are, and the minus is no digit: -123456 gives -123.456.
    EXPECT_EQ(ConSeparadoresDeMiles(QStringLiteral("1500000,5"), QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("1.500.000,5"));
    EXPECT_EQ(ConSeparadoresDeMiles(QStringLiteral("-123456"), QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("-123.456"));
    EXPECT_EQ(ConSeparadoresDeMiles(QStringLiteral("999,25"), QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("999,25"));
}

TEST(Formatos, TheWindowCheckFindsAmountsWithoutSeparatorsOnly)
{
    struct Caso {
        const char* texto;
        bool bien;
    };
    // The texts refused hold a number with two decimals and four or more whole digits in a row,
    // even inside other words. 999,99 is too short to need a separator, and dates, times,
    // hyphenated numbers and plain counts such as 1532 have no decimals.
    const Caso casos[] = {{"1500000.00", false},   {"1500000,00", false},      {"Total 5397,50", false},
                          {"$ -2500.50", false},   {"1.500.000,00", true},     {"999,99", true},
                          {"21,00 %", true},       {"14/10/2026", true},       {"30-61234567-4", true},
                          {"0003-00000021", true}, {"Registros : 1532", true}, {"12:30:00", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(ImporteConSeparadores(QString::fromUtf8(c.texto)), c.bien) << c.texto;
}
