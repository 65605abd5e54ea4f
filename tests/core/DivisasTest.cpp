// Currencies: look-ups by code, the branch and voucher currencies, the
// agency's codes and conversions with the demo month's quotes.
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class DivisasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("divisas"), true); }
    void SetUp() override
    {
        ConnectModule(schema, 1, 1);
        SetIdSucursalActiva(1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString DivisasTest::schema;

} // namespace

TEST_F(DivisasTest, LookUpsByCode)
{
    EXPECT_EQ(GetDivisaNombre('D'), QStringLiteral("Dólares"));
    EXPECT_EQ(GetDivisaNombre(0), QStringLiteral("Pesos"));
    EXPECT_EQ(GetDivisaAbrev('D'), QStringLiteral("U$S"));
    EXPECT_EQ(GetDivisaAbrev('E'), QStringLiteral("EUR"));
    EXPECT_EQ(GetDivisaAbrev('X'), QString());
    EXPECT_DOUBLE_EQ(GetDivisaValor('D'), 1488);
    EXPECT_DOUBLE_EQ(GetDivisaValor(0), 1);
    EXPECT_DOUBLE_EQ(GetDivisaValor('R'), 265.40); // a deleted currency still has its value
    EXPECT_EQ(GetDivisaValor('X'), 0);
    EXPECT_EQ(GetDivisaValor('\''), 0); // a quote is a code like any other
}

TEST_F(DivisasTest, CurrencyRecord)
{
    TRDivisa R;
    R.IdDivisa = 9;
    EXPECT_FALSE(GetRDivisa(0, R));
    EXPECT_EQ(R.IdDivisa, 9);

    ASSERT_TRUE(GetRDivisa('D', R));
    EXPECT_EQ(R.IdDivisa, 2);
    EXPECT_EQ(R.Codigo, 'D');
    EXPECT_EQ(R.Nombre.str(), QStringLiteral("Dólares"));
    EXPECT_EQ(R.Abreviacion.str(), QStringLiteral("U$S"));
    EXPECT_DOUBLE_EQ(R.Valor, 1488);
    EXPECT_TRUE(R.EsEquivalente);
    EXPECT_FALSE(R.EsDefault);
    EXPECT_EQ(R.DivCodigoRef, 'P');
    EXPECT_DOUBLE_EQ(R.ValorDivRef, 1);
    EXPECT_EQ(R.Estado, 20);

    // Without a reference currency the branch currency stands in.
    ASSERT_TRUE(GetRDivisa('P', R));
    EXPECT_EQ(R.DivCodigoRef, 'P');
    EXPECT_TRUE(R.EsDefault);

    EXPECT_FALSE(GetRDivisa('X', R));
    EXPECT_EQ(R, TRDivisa());
}

TEST_F(DivisasTest, AgencyCodes)
{
    const struct {
        char codigo;
        const char* afip;
    } casos[] = {{'P', "PES"}, {0, "PES"}, {'D', "DOL"}, {'E', "060"}, {'X', ""}, {'R', ""}};
    for (const auto& c : casos)
        EXPECT_EQ(GetEqMonedaAFIP(c.codigo), QString::fromLatin1(c.afip)) << int(c.codigo);
}

TEST_F(DivisasTest, BranchCurrencies)
{
    EXPECT_EQ(GetCodDivisaDefault(), 'P');
    EXPECT_EQ(GetAbrevDivisaDefault(), QStringLiteral("$"));
    EXPECT_EQ(GetNombreDivisaDefault(), QStringLiteral("Pesos"));
    EXPECT_EQ(GetCodDivisaEq(), 'D');
    DtMod->exec(QStringLiteral("UPDATE Sucursales SET Moneda = NULL, MonedaEq = '' WHERE Id_Sucursal = 1"));
    SetIdSucursalActiva(1);
    EXPECT_EQ(GetCodDivisaDefault(), 'P');
    EXPECT_EQ(GetCodDivisaEq(), 0);
    DtMod->exec(QStringLiteral("UPDATE Sucursales SET Moneda = 'P', MonedaEq = 'D' WHERE Id_Sucursal = 1"));

    LiberarDataModule();
    EXPECT_EQ(GetCodDivisaDefault(), 'P');
    EXPECT_EQ(GetCodDivisaEq(), 0);
    EXPECT_EQ(GetAbrevDivisaDefault(), QString());
    EXPECT_EQ(GetNombreDivisaDefault(), QString());
}

TEST_F(DivisasTest, EquivalentCurrencyAndQuoteOfAVoucher)
{
    EXPECT_EQ(GetDivisaEqComprobante(0), 'P');
    EXPECT_EQ(GetDivisaEqComprobante(1), 'D');
    EXPECT_EQ(GetDivisaEqComprobante(31), 'P'); // a purchase records none: the branch currency
    EXPECT_EQ(GetDivisaEqComprobante(999999), 'P');
    EXPECT_EQ(GetCotizacionDivisaEqComprobante(0), 0);
    // Sale of 3 November: the quote the editor recorded, that of 2 November.
    EXPECT_DOUBLE_EQ(GetCotizacionDivisaEqComprobante(1), 1458);
    // Sale of 16 November recorded no quote: the one entered that day.
    EXPECT_DOUBLE_EQ(GetCotizacionDivisaEqComprobante(7), 1468.5);
    // Sale of 27 November: the last quote before it, of 26 November.
    EXPECT_DOUBLE_EQ(GetCotizacionDivisaEqComprobante(12), 1476);
    EXPECT_EQ(GetCotizacionDivisaEqComprobante(31), 0);
}

TEST_F(DivisasTest, Conversions)
{
    // By the currencies' current values (dollar 1488, euro 1723.10).
    EXPECT_DOUBLE_EQ(PasarADivisa(100, 'D', 'P'), 148800);
    EXPECT_DOUBLE_EQ(PasarADivisa(148800, 'P', 'D'), 100);
    EXPECT_DOUBLE_EQ(PasarADivisa(1723.10, 'E', 'D'), 1723.10 * 1723.10 / 1488);
    EXPECT_DOUBLE_EQ(PasarADivisa(100, 'X', 'P'), 0);
    EXPECT_DOUBLE_EQ(PasarADivisa(100, 'P', 'X'), 0);
    // Equal codes: unchanged without reading the table.
    LiberarDataModule();
    EXPECT_DOUBLE_EQ(PasarADivisa(12.34, 'D', 'D'), 12.34);
    ConnectModule(schema, 1, 1);

    EXPECT_DOUBLE_EQ(PasarADivisaXCotizaciones(10, 5, 5), 10);
    EXPECT_DOUBLE_EQ(PasarADivisaXCotizaciones(10, 5, 0), 0);
    EXPECT_DOUBLE_EQ(PasarADivisaXCotizaciones(10, 1460.75, 1488), 10 * 1460.75 / 1488);
    EXPECT_DOUBLE_EQ(CotizacionADivisa(10, 0, 'D'), 10);

    // The dollar invoice of 10 November in pesos at its own quote (that of
    // 9 November), and its equivalent at today's dollar.
    const double pesos = CotizacionADivisa(15875, 1460.75, 'P');
    EXPECT_DOUBLE_EQ(pesos, 15875 * 1460.75);
    EXPECT_DOUBLE_EQ(PasarADivisa(pesos, 'P', 'D'), 15875 * 1460.75 / 1488);
    EXPECT_DOUBLE_EQ(CotizacionADivisa(15875, 1460.75, 'X'), 0);
}
