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
        const char* condicion;
    };
    const Caso casos[] = {
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, "0217", "078",
         "Retenciones de Ganancias Practicadas - Marzo2024.txt", "01"},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, "0217", "078",
         "Retenciones de Ganancias Sufridas - Marzo2024.txt", "01"},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas, "0767", "602",
         "Percepciones de IVA Practicadas - Marzo2024.txt", "13"},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas, "0767", "602",
         "Percepciones de IVA Sufridas - Marzo2024.txt", "13"},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, "0767", "000",
         "Retenciones de IVA Practicadas - Marzo2024.txt", "01"},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, "0767", "000",
         "Retenciones de IVA Sufridas - Marzo2024.txt", "01"},
    };
    for (const Caso& c : casos) {
        const TCodigosSicore cod = GetCodigosSicore(c.regimen, c.operacion);
        EXPECT_EQ(cod.CodigoImpuesto, QLatin1String(c.impuesto));
        EXPECT_EQ(cod.CodigoRegimen, QLatin1String(c.regimenCod));
        EXPECT_EQ(cod.CodigoCondicion, QLatin1String(c.condicion));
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

// The conditions come from the agency's table of regimes, a data file of the
// program: the VAT perceptions of the general regime and of imports take
// none (00), the module's own regime 13; a pair the table does not hold has
// no condition, and its row gives no line. 000 is no regime.
TEST(Sicore, ConditionsComeFromTheAgencysTableOfRegimes)
{
    const struct {
        const char *impuesto, *regimen, *condicion;
    } pares[] = {{"0767", "493", "00"}, {"0767", "431", "00"}, {"0767", "602", "13"},
                 {"0767", "999", ""},   {"0217", "493", ""},   {"0767", "000", ""}};
    for (const auto& p : pares)
        EXPECT_EQ(CondicionSicore(QLatin1String(p.impuesto), QLatin1String(p.regimen)), QLatin1String(p.condicion))
            << p.impuesto << " " << p.regimen;

    // The reading: comments and malformed lines left out, several conditions
    // in their order.
    const QHash<QString, QStringList> t =
        LeerCondicionesSicore("# comment\r\n0767;493;00\r\n\n0217;078;01, 02\n767;431;00\n0767;43;00\n"
                              "0767;431\n0767;431;x\n0767;431;00;13\n");
    EXPECT_EQ(
        t, (QHash<QString, QStringList>{{QStringLiteral("0767;493"), {QStringLiteral("00")}},
                                        {QStringLiteral("0217;078"), {QStringLiteral("01"), QStringLiteral("02")}}}));

    const struct {
        const char *regimen, *condicion;
        bool percepcion;
        const char* motivo; // empty: the line is written
    } casos[] = {
        {"493", "00", true, ""},
        {"602", "13", true, ""},
        {"999", "", true, "el régimen 999 del impuesto 0767 no tiene condición en la tabla de SICORE."},
        {"000", "13", true, "no tiene código de régimen de SICORE (000 no es un régimen)."},
        {"831", "01", false, ""},
        {"000", "01", false, "no tiene código de régimen de SICORE (000 no es un régimen)."},
    };
    for (const auto& c : casos) {
        const TCodigosSicore cod{QStringLiteral("0767"), QLatin1String(c.regimen), QLatin1String(c.condicion)};
        EXPECT_EQ(MotivoCodigosSicore(cod, c.percepcion), QString::fromUtf8(c.motivo)) << c.regimen;
    }

    // The condition is written where the agency reads it, then "0".
    TCompSicore C;
    C.Fecha = EncodeDate(2025, 3, 3);
    C.TipoDoc = 80;
    C.NroCUIT = QStringLiteral("30-71234567-1");
    C.Total = 1210;
    for (const char* condicion : {"00", "13"}) {
        const TCodigosSicore cod{QStringLiteral("0767"), QStringLiteral("493"), QLatin1String(condicion)};
        EXPECT_EQ(LineaPercepcionSicore(C, 1, false, 1000, 30, cod).mid(76, 3),
                  QLatin1String(condicion) + QLatin1Char('0'));
    }
}

// The VAT perceptions suffered take the bank vouchers' rows too: the file's
// run names them among the rows left out.
TEST(Sicore, SufferedVatPerceptionsListBankVouchers)
{
    const QString sufridas =
        CondicionesSQLSicore(TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas, 0, 0)
            .join(QLatin1Char('\n'));
    EXPECT_TRUE(sufridas.contains(QStringLiteral(",55,56,104,106,107,127))"))) << sufridas.toStdString();
    const QString practicadas =
        CondicionesSQLSicore(TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas, 0, 0)
            .join(QLatin1Char('\n'));
    EXPECT_FALSE(practicadas.contains(QStringLiteral("127"))) << practicadas.toStdString();
}
