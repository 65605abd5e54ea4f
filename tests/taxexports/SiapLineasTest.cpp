/*
 * Pins down, character by character, the fixed-width lines that ArmarLineaSiap builds for four
 * members of TSiap, and the helpers that fill the amount and number fields. No database is needed:
 * a TFilaSiap is filled by hand and reused, so a case inherits what earlier statements left in it.
 * A row that can't be written comes back with an empty Linea and its reason in Motivo.
 */
#include "core/text/Fechas.h"
#include "taxexports/SiapRetPer.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(SiapLineasTest, AmountsZeroFilledWithTheSignFirstAndNeverClipped)
{
    // The width counts sign, digits, point and two decimals: 15 leaves 12 digits before the point,
    // or 11 after a minus, so -99999999999.99 fits and -100000000000.00, with 16 characters, gives
    // an empty text.
    const struct {
        double importe;
        int ancho;
        const char* esperado;
    } casos[] = {
        {1234.5, 15, "000000001234.50"},
        {-12.5, 15, "-00000000012.50"},
        {-250.75, 16, "-000000000250.75"},
        {0, 15, "000000000000.00"},
        {-0.004, 15, "000000000000.00"}, // rounds to zero: no sign
        {2.675, 15, "000000000002.68"},  // the amount's decimal value, half away from zero
        {123456789.5, 15, "000123456789.50"},
        {999999999999.99, 15, "999999999999.99"},
        {1000000000000.0, 15, ""}, // does not fit: never clipped
        {-99999999999.99, 15, "-99999999999.99"},
        {-100000000000.0, 15, ""},
        {1000000000000.0, 16, "1000000000000.00"},
    };
    // A double holds 2.675 slightly below that value; rounding it as stored would give 2.67, not
    // the 2.68 asked for.
    for (const auto& c : casos)
        EXPECT_EQ(ImporteSiap(c.importe, c.ancho), QLatin1String(c.esperado)) << c.importe << " " << c.ancho;
}

TEST(SiapLineasTest, EachMembersLayout)
{
    TFilaSiap f;
    f.Fecha = EncodeDate(2025, 7, 3);
    f.NroCuit = QStringLiteral("30-70845612-4");
    f.NroComprobante = QStringLiteral("0001-00000701"); // typed with its point of sale: the number's digits
    f.Importe = 1234.5;
    // Tax id with dashes (13), number (10), date as ddMMyy (6) and amount (15); the point of sale
    // 0001 is gone.
    EXPECT_EQ(ArmarLineaSiap(TSiap::GananciasRetEnCobros, f).Linea,
              QStringLiteral("30-70845612-40000000701030725000000001234.50"));
    EXPECT_EQ(ArmarLineaSiap(TSiap::IVARetEnCobros, f).Linea,
              QStringLiteral("21430-70845612-403/07/202500000000000007010000000001234.50"));
    EXPECT_EQ(ArmarLineaSiap(TSiap::SUSSRetEnCobros, f).Linea,
              QStringLiteral("307084561242025/07/030000000701000000001234.50"));
    f.NroComprobante = QStringLiteral("00000701");
    // An empty or all-zero code, with blanks around it or not, becomes 241; the others are written
    // as typed, so 0767 keeps its zero and lengthens the line by one.
    const struct {
        const char* regimen;
        const char* inicio;
    } regimenes[] = {{"493", "493"}, {"", "241"}, {"0", "241"}, {" 000 ", "241"}, {"0767", "0767"}};
    for (const auto& r : regimenes) {
        f.CodigoRegimen = QLatin1String(r.regimen);
        EXPECT_EQ(ArmarLineaSiap(TSiap::IVAPerEnCompras, f).Linea,
                  QLatin1String(r.inicio) + QStringLiteral("30-70845612-403/07/202500000701000007010000000001234.50"))
            << r.regimen;
    }
}

TEST(SiapLineasTest, RowsWithoutALineSayWhy)
{
    TFilaSiap f;
    f.Fecha = EncodeDate(2025, 7, 3);
    f.NroCuit = QStringLiteral("   ");
    f.NroComprobante = QStringLiteral("00000701");
    f.Importe = 10;
    for (TSiap m :
         {TSiap::GananciasRetEnCobros, TSiap::IVARetEnCobros, TSiap::IVAPerEnCompras, TSiap::SUSSRetEnCobros}) {
        const TLineaSiap l = ArmarLineaSiap(m, f);
        EXPECT_TRUE(l.Linea.isEmpty());
        EXPECT_EQ(l.Motivo, QStringLiteral("no tiene C.U.I.T."));
        // Stays false because a missing tax id only leaves out its row, while an oversized amount
        // stops the whole file.
        EXPECT_FALSE(l.ImporteExcedido);
    }
    f.NroCuit = QStringLiteral("30-70845612-4");
    f.Importe = 1e13;
    const TLineaSiap l = ArmarLineaSiap(TSiap::SUSSRetEnCobros, f);
    EXPECT_TRUE(l.Linea.isEmpty());
    EXPECT_TRUE(l.ImporteExcedido);
    EXPECT_EQ(l.Motivo, QStringLiteral("el importe 10000000000000.00 no cabe en los 15 caracteres de su campo."));
}

// Tax ids and numbers come from their digits, whatever they were stored with,
// so every field stays in its place; the last digits of a long number stay.
TEST(SiapLineasTest, TaxIdsAndNumbersFromTheirDigits)
{
    TFilaSiap f;
    f.Fecha = EncodeDate(2025, 7, 3);
    f.Importe = 10;
    f.CodigoRegimen = QStringLiteral("493");
    const struct {
        const char* cuit;
        const char* numero;
        const char* nro8; // member 3's number field, twice; empty: no line
        const char* motivo;
    } casos[] = {
        {"30-70845612-4", "0001-00061676", "00061676", ""},
        {" 30 70845612 4 ", "00061676", "00061676", ""},
        {"30708456124", "123456789012", "56789012", ""},
        {"30-70845612-5", "00061676", "", "su C.U.I.T. 30-70845612-5 no es válido (dígito verificador)."},
        {"30-7084561", "00061676", "", "su C.U.I.T. 30-7084561 no es válido (dígito verificador)."},
        {"30-70845612-4", "S/N", "", "no tiene número de comprobante."},
    };
    // The check digit for 30-70845612 is 4: its weighted sum is 172, which leaves 7 when divided
    // by 11, and 11 - 7 = 4. So the ending 5 is refused, as is the id with only nine digits.
    for (const auto& c : casos) {
        f.NroCuit = QLatin1String(c.cuit);
        f.NroComprobante = QLatin1String(c.numero);
        const TLineaSiap l = ArmarLineaSiap(TSiap::IVAPerEnCompras, f);
        const QString nro = QLatin1String(c.nro8);
        const QString linea = nro.isEmpty() ? QString()
                                            : QStringLiteral("49330-70845612-403/07/2025") + nro + nro +
                                                  QStringLiteral("0000000000010.00");
        EXPECT_EQ(l.Linea, linea) << c.cuit << " " << c.numero;
        EXPECT_EQ(l.Motivo, QString::fromUtf8(c.motivo)) << c.cuit << " " << c.numero;
    }
    EXPECT_EQ(NumeroSiap(QStringLiteral("0001-00061676"), 8), QStringLiteral("00061676"));
    // Sixteen places would have room for 00012 too; its absence shows that the point of sale is
    // dropped, not just cut off by the width.
    EXPECT_EQ(NumeroSiap(QStringLiteral("00012-00000044"), 16), QStringLiteral("0000000000000044"));
}
