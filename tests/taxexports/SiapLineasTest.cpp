#include "core/text/Fechas.h"
#include "taxexports/SiapRetPer.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(SiapLineasTest, AmountsZeroFilledWithTheSignFirstAndNeverClipped)
{
    const struct {
        double importe;
        int ancho;
        const char* esperado;
    } casos[] = {
        {1234.5, 15, "000000001234.50"},
        {-12.5, 15, "-00000000012.50"},
        {-250.75, 16, "-000000000250.75"},
        {0, 15, "000000000000.00"},
        {-0.004, 15, "000000000000.00"},  // rounds to zero: no sign
        {2.675, 15, "000000000002.68"},   // the amount's decimal value, half away from zero
        {123456789.5, 15, "000123456789.50"},
        {999999999999.99, 15, "999999999999.99"},
        {1000000000000.0, 15, ""},        // does not fit: never clipped
        {-99999999999.99, 15, "-99999999999.99"},
        {-100000000000.0, 15, ""},
        {1000000000000.0, 16, "1000000000000.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImporteSiap(c.importe, c.ancho), QLatin1String(c.esperado)) << c.importe << " " << c.ancho;
}

TEST(SiapLineasTest, EachMembersLayout)
{
    TFilaSiap f;
    f.Fecha = EncodeDate(2025, 7, 3);
    f.NroCuit = QStringLiteral("30-70845612-4");
    f.NroComprobante = QStringLiteral("0001-00000701"); // longer than the fields: its first characters
    f.Importe = 1234.5;
    EXPECT_EQ(ArmarLineaSiap(TSiap::GananciasRetEnCobros, f).Linea,
              QStringLiteral("30-70845612-40001-00000030725000000001234.50"));
    EXPECT_EQ(ArmarLineaSiap(TSiap::IVARetEnCobros, f).Linea,
              QStringLiteral("21430-70845612-403/07/20250000001-000007010000000001234.50"));
    EXPECT_EQ(ArmarLineaSiap(TSiap::SUSSRetEnCobros, f).Linea,
              QStringLiteral("307084561242025/07/030001-00000000000001234.50"));
    f.NroComprobante = QStringLiteral("00000701");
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
    for (TSiap m : {TSiap::GananciasRetEnCobros, TSiap::IVARetEnCobros, TSiap::IVAPerEnCompras, TSiap::SUSSRetEnCobros}) {
        const TLineaSiap l = ArmarLineaSiap(m, f);
        EXPECT_TRUE(l.Linea.isEmpty());
        EXPECT_EQ(l.Motivo, QStringLiteral("no tiene C.U.I.T."));
        EXPECT_FALSE(l.ImporteExcedido);
    }
    f.NroCuit = QStringLiteral("30-70845612-4");
    f.Importe = 1e13;
    const TLineaSiap l = ArmarLineaSiap(TSiap::SUSSRetEnCobros, f);
    EXPECT_TRUE(l.Linea.isEmpty());
    EXPECT_TRUE(l.ImporteExcedido);
    EXPECT_EQ(l.Motivo, QStringLiteral("el importe 10000000000000.00 no cabe en los 15 caracteres de su campo."));
}
