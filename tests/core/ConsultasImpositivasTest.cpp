/*
 * Checks the tax lookups: rates, code equivalences, names, whether the active company collects or
 * withholds a tax, and the rules of points of sale and branches. The suite creates one schema that
 * its tests share, while the tests that read data connect for themselves and TearDown releases the
 * data module, so a test begins unconnected. A lookup that finds nothing answers 0, an empty text
 * or false. The province code table is checked apart, with no database.
 */
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

class ConsultasImpositivasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("impuestos"), true); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString ConsultasImpositivasTest::schema;

TEST(ProvinciasAFIP, AgencyCodesToTheSystemsCodes)
{
    // The position is the agency's code and the value the system's: 24 gives 23. Code 15 has no
    // equivalent and gives 0, like the codes past the table.
    const int sistema[25] = {1, 2, 3, 4, 5, 8, 10, 13, 12, 17, 18, 19, 21, 22, 24, 0, 6, 7, 9, 14, 15, 11, 16, 20, 23};
    for (int afip = 0; afip < 25; ++afip)
        EXPECT_EQ(GetEqCodProvinciaSisEnAFIP(quint8(afip)), sistema[afip]) << afip;
    for (int afip : {25, 99, 255})
        EXPECT_EQ(GetEqCodProvinciaSisEnAFIP(quint8(afip)), 0) << afip;
}

TEST_F(ConsultasImpositivasTest, NothingWithoutTheConnection)
{
    // Nothing has connected yet, and these lookups give their empty answer instead of raising the
    // no connection error.
    EXPECT_EQ(GetPorcTasaIva(5), 0.0);
    EXPECT_EQ(GetEqCodCondicionIVAAFIP(2), 0);
    EXPECT_EQ(GetProvincia(4), QString());
    EXPECT_FALSE(SoyAgentePercRet(true, 7, 0));
    EXPECT_FALSE(EmiteReciboX(1));
}

TEST_F(ConsultasImpositivasTest, RatesCodesAndNames)
{
    ConnectModule(schema, 1, 1);
    EXPECT_EQ(GetPorcTasaIva(5), 21.0);
    EXPECT_EQ(GetPorcTasaIva(4), 10.5);
    EXPECT_EQ(GetPorcTasaIva(7), 0.0);
    EXPECT_EQ(GetEqCodCondicionIVAAFIP(2), 1); // responsable inscripto
    EXPECT_EQ(GetEqCodCondicionIVAAFIP(200), 0);
    EXPECT_EQ(GetDescripcionTributo(7), QStringLiteral("Percepción de Ingresos Brutos"));
    EXPECT_EQ(GetDescripcionTributo(500), QString());
    EXPECT_EQ(GetProvincia(4), QStringLiteral("Córdoba"));
    EXPECT_EQ(GetProvincia(GetEqCodProvinciaSisEnAFIP(24)), QStringLiteral("Tierra del Fuego"));
    EXPECT_EQ(GetPais(1), QStringLiteral("Argentina"));
    EXPECT_EQ(GetPais(0), QString());
    EXPECT_EQ(GetPais(999), QString());
    EXPECT_EQ(GetPrimerCodActividadAfip(1), 466932); // the first row is deleted
    EXPECT_EQ(GetPrimerCodActividadAfip(2), 466932);
    EXPECT_EQ(GetPrimerCodActividadAfip(9), 0);
}

TEST_F(ConsultasImpositivasTest, AgentStatusOfTheActiveCompany)
{
    ConnectModule(schema, 1, 1);
    // The flag is true for perceptions and false for withholdings; the tax and the province
    // follow.
    EXPECT_TRUE(SoyAgentePercRet(true, 7, 4));
    EXPECT_FALSE(SoyAgentePercRet(true, 7, 2));
    EXPECT_TRUE(SoyAgentePercRet(true, 7, 0)); // any province
    EXPECT_TRUE(SoyAgentePercRet(true, 6, 0)); // a row without province
    EXPECT_FALSE(SoyAgentePercRet(false, 7, 0));
    EXPECT_TRUE(SoyAgentePercRet(false, 12, 2));
    EXPECT_FALSE(SoyAgentePercRet(false, 10, 0)); // deleted row
    EXPECT_TRUE(SoyAgenteDeAlgunaRetencion());

    int id = -5;
    QString concepto = QStringLiteral("antes");
    EXPECT_TRUE(GetIdAgenteCptoPercRet(true, 7, 4, id, concepto));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(concepto, QStringLiteral("Percepción IIBB Córdoba RG 2/2023"));
    EXPECT_TRUE(GetIdAgenteCptoPercRet(false, 12, 0, id, concepto));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(concepto, QStringLiteral("Retención IIBB ARBA"));
    // A miss leaves the id as it was but empties the text, so the id means something only when the
    // call answers true.
    id = -5;
    EXPECT_FALSE(GetIdAgenteCptoPercRet(false, 7, 0, id, concepto));
    EXPECT_EQ(id, -5);
    EXPECT_EQ(concepto, QString());

    // Company 2 withholds VAT only.
    ASSERT_TRUE(SetIdEntidadActiva(2));
    EXPECT_FALSE(SoyAgentePercRet(true, 7, 0));
    EXPECT_TRUE(SoyAgentePercRet(false, 11, 0));
    // With this state the company's rows stop counting. The change stays in the shared schema, so
    // a test run later cannot rely on them.
    DtMod->exec(QStringLiteral("UPDATE Entidades_AgentePercRet SET Estado = 22 WHERE Id_Entidad = 2"));
    EXPECT_FALSE(SoyAgenteDeAlgunaRetencion());
}

TEST_F(ConsultasImpositivasTest, PointOfSaleAndBranchRules)
{
    ConnectModule(schema, 1, 1);
    EXPECT_EQ(GetTipoPapelPtoVta(2), 1);
    EXPECT_EQ(GetTipoPapelPtoVta(3), 3);
    EXPECT_EQ(GetTipoPapelPtoVta(99), 0);
    // Both numbers select the note: changing only the second to 13, or only the first to 9, gives
    // an empty text.
    EXPECT_EQ(GetTipoCompNota(2, 12), QStringLiteral("Original: cliente - Duplicado: archivo"));
    EXPECT_EQ(GetTipoCompNota(2, 13), QString());
    EXPECT_EQ(GetTipoCompNota(9, 12), QString());
    EXPECT_TRUE(EsMismoNroFactNDebNCre(2));
    EXPECT_FALSE(EsMismoNroFactNDebNCre(3));
    EXPECT_FALSE(ConfirmaAlAutorizarFE(2));
    EXPECT_TRUE(ConfirmaAlAutorizarFE(3));
    EXPECT_TRUE(RemitoEmiteGuiaTransporte(2));
    EXPECT_FALSE(RemitoEmiteGuiaTransporte(99));
    EXPECT_TRUE(EmiteReciboX(1));
    EXPECT_FALSE(EmiteRecibosLegales(1));
    EXPECT_TRUE(EmiteRecibosLegales(2));
    EXPECT_FALSE(EmiteReciboX(99));
}
