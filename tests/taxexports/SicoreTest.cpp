#include "taxexports/ExportFormato.h"
#include "taxexports/Sicore.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(Sicore, CodesAndFileNames)
{
    // Made and suffered withholdings of one month never share a file name.
    struct Caso {
        TRegimenSicore regimen;
        TOperacionSicore operacion;
        TMetodoSicore metodo;
        const char* impuesto;
        const char* regimenCod;
        const char* archivo;
    };
    const Caso casos[] = {
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, "0217", "078",
         "Retenciones de Ganancias Practicadas - Marzo2024.txt"},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, "0217", "078",
         "Retenciones de Ganancias Sufridas - Marzo2024.txt"},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas, "0767", "602",
         "Percepciones de IVA Practicadas - Marzo2024.txt"},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas, "0767", "602",
         "Percepciones de IVA Sufridas - Marzo2024.txt"},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, "0767", "000",
         "Retenciones de IVA Practicadas - Marzo2024.txt"},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, "0767", "000",
         "Retenciones de IVA Sufridas - Marzo2024.txt"},
    };
    for (const Caso& c : casos) {
        const TCodigosSicore cod = GetCodigosSicore(c.regimen, c.operacion);
        EXPECT_EQ(cod.CodigoImpuesto, QLatin1String(c.impuesto));
        EXPECT_EQ(cod.CodigoRegimen, QLatin1String(c.regimenCod));
        EXPECT_EQ(
            NombreArchivoSicore(c.operacion, c.regimen, c.metodo, QStringLiteral("Marzo"), QStringLiteral("2024")),
            QLatin1String(c.archivo));
    }
}

TEST(Sicore, LinesKeepTheirWidthWhateverTheFields)
{
    // Texts longer than their width are cut, never widen the line; an
    // amount wider than its field is refused, never cut.
    TCompSicore C;
    C.TipoComprobante = 201;
    C.NroPtoVta = QStringLiteral("12345");
    C.NroComprobante = QStringLiteral("1234567890123456789");
    C.NroCUIT = QStringLiteral("30-12345678-9 / 20-12345678-9");
    C.TipoDoc = 255;
    C.Total = -123456789012345678.9;
    const TCodigosSicore cod = GetCodigosSicore(TRegimenSicore::IVA, TOperacionSicore::Percepciones);
    EXPECT_THROW(LineaPercepcionSicore(C, 201, true, 1e15, -1e15, cod), ImporteExcedido);
    EXPECT_THROW(LineaRetencionSicore(C, C, -1e15, 1e15, cod), ImporteExcedido);
    C.Total = -1234567890.9;
    const QString p = LineaPercepcionSicore(C, 201, true, 99999999.99, -99999999.99, cod);
    EXPECT_EQ(p.size(), CLargoLineaSicore);
    EXPECT_TRUE(p.startsWith(QStringLiteral("20")));
    const QString r = LineaRetencionSicore(C, C, -9999999.99, 99999999.99, cod);
    EXPECT_EQ(r.size(), CLargoLineaSicore);
}
