/*
 * Pins down the text that the export formatters produce for amounts, digit runs, tax ids and
 * dates, then the SICORE codes, proposed file name and date ranges. The checks call plain
 * functions with literal values, with no database or fixture, so a failure points at the
 * formatting or range rule itself.
 */
#include "core/trvFecha.h"
#include "taxexports/FormatosExport.h"
#include "taxexports/Sicore.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(FormatosExport, AmountsAreTruncatedAndKeepTheirWidth)
{
    struct Caso {
        double valor;
        quint8 ancho;
        const char* esperado;
    };
    // The sign takes the first column and the padding goes between it and the digits. Decimals are
    // cut, not rounded: 5.678 gives 5,67. Yet 0.29 must stay 0,29, although 0.29 * 100 in a double
    // falls just under 29. Text wider than the field loses its right end, so 1234567890123,45
    // keeps 14 characters and ends at the comma.
    const Caso casos[] = {
        {-5.678, 8, "-   5,67"},
        {5.678, 8, "    5,67"},
        {0, 6, "  0,00"},
        {1020304.05, 14, "    1020304,05"},
        {0.29, 6, "  0,29"},
        {-0.5, 6, "- 0,50"},
        {1234567890123.45, 14, "1234567890123,"},
        {-12345678.9, 8, "-1234567"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FFloat(c.valor, c.ancho), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(FormatosExport, DigitsDatesAndTaxIds)
{
    // The hyphen is dropped first, then the leftmost eight of the twelve digits are kept; shorter
    // input is zero-filled on the left.
    EXPECT_EQ(FStrNum(QStringLiteral("0001-00012345"), 8), QStringLiteral("00010001"));
    EXPECT_EQ(FStrNum(QStringLiteral("587"), 6), QStringLiteral("000587"));
    EXPECT_EQ(FStrNum(QString(), 2), QStringLiteral("00"));
    EXPECT_EQ(FCuit(QStringLiteral("30-71234567-1")), QStringLiteral("30712345671"));
    EXPECT_EQ(FDate(EncodeDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    // Zero is not written as blank: it is day zero of TDateTime.
    EXPECT_EQ(FDate(0), QStringLiteral("30/12/1899"));
}

TEST(Sicore, CodesFileNamesAndRanges)
{
    EXPECT_EQ(GetCodigosSicore(TRegimenSicore::Ganancias, TOperacionSicore::Retenciones).CodigoImpuesto,
              QStringLiteral("0217"));
    EXPECT_EQ(GetCodigosSicore(TRegimenSicore::Ganancias, TOperacionSicore::Retenciones).CodigoRegimen,
              QStringLiteral("078"));
    EXPECT_EQ(GetCodigosSicore(TRegimenSicore::IVA, TOperacionSicore::Percepciones).CodigoRegimen,
              QStringLiteral("602"));
    EXPECT_EQ(GetCodigosSicore(TRegimenSicore::IVA, TOperacionSicore::Retenciones).CodigoImpuesto,
              QStringLiteral("0767"));
    EXPECT_EQ(GetCodigosSicore(TRegimenSicore::IVA, TOperacionSicore::Retenciones).CodigoRegimen,
              QStringLiteral("000"));
    EXPECT_EQ(NombreArchivoSicore(TOperacionSicore::Retenciones, TRegimenSicore::Ganancias, QStringLiteral("Marzo"),
                                  QStringLiteral("2024")),
              QStringLiteral("Retenciones de Ganancias - Marzo2024.txt"));

    TDateTime d = -1, h = -1;
    RangoSicore(2024, 2, false, false, true, d, h);
    EXPECT_EQ(d, EncodeDate(2024, 2, 16));
    EXPECT_EQ(h, EncodeDate(2024, 2, 29));
    RangoSicore(2024, 2, false, true, false, d, h);
    EXPECT_EQ(h, EncodeDate(2024, 2, 15));
    // With no flag set both ends must be overwritten with 0; h still holds 15 February from the
    // call before.
    RangoSicore(2024, 2, false, false, false, d, h);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(h, 0);
    // The first flag outranks the second: the whole month comes back, not days 1 to 15.
    RangoSicore(2024, 2, true, true, false, d, h);
    EXPECT_EQ(d, EncodeDate(2024, 2, 1));
    EXPECT_EQ(h, EncodeDate(2024, 2, 29));
}
