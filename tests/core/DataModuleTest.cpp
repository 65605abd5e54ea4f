/*
 * Checks the data layer's session state against a test database: which company and branch are
 * active, the settings and points of sale read through them, and typed reads of a single value.
 * Most tests connect the module to a schema shared by the suite, call the free getters, and
 * release the module afterwards. The getters take no connection argument, so their answers depend
 * on the last connect or release. One test runs with nothing connected and another with a separate
 * company schema.
 */
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

class DataModuleTest : public ::testing::Test {
protected:
    // Runs once for the suite, so a row changed by one test can be seen by those that run after
    // it.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("dtmod"), true); }
    // The connected module outlives a test body, so it is released here and each test has to
    // connect for itself.
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString DataModuleTest::schema;

TEST_F(DataModuleTest, ConnectsAndActivatesTheCompanyAndBranch)
{
    ConnectModule(schema, 2, 3);
    EXPECT_EQ(GetIdEntidadActiva(), 2);
    EXPECT_EQ(GetIdEntidadActivaStr(), QStringLiteral("2"));
    EXPECT_EQ(GetIdSucursalActiva(), 3);
    EXPECT_EQ(GetRazonSocialEntidad(1), QStringLiteral("FERRETERIA DEL CENTRO S.A."));
    EXPECT_EQ(GetRazonSocialEntidad(99), QString());
    EXPECT_EQ(GetNroCUITEntidad(1), QStringLiteral("30712345671"));
    EXPECT_EQ(GetCodSucursal(2), QStringLiteral("002"));
    EXPECT_EQ(GetTituloPantallaSucursal(3), QStringLiteral("Insumos Gómez"));
    // Also covers the look-up of company 99 above: an unknown id gives an empty string without
    // showing a message.
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(DataModuleTest, UnknownIdsLeaveTheFirstRowActive)
{
    // Company 77 doesn't exist, yet connecting still leaves company 1 active; the failed setters
    // below must not disturb that.
    ConnectModule(schema, 77, 1);
    EXPECT_FALSE(SetIdEntidadActiva(77));
    EXPECT_EQ(GetIdEntidadActiva(), 1);
    EXPECT_FALSE(SetIdSucursalActiva(250));
    EXPECT_EQ(GetIdSucursalActiva(), 1);
}

TEST_F(DataModuleTest, BranchDecimalsAndFormats)
{
    ConnectModule(schema, 1, 2);
    EXPECT_EQ(GetCDP(), 2);
    EXPECT_EQ(GetCDU(), 3);
    EXPECT_EQ(GetCDZ(), 1);
    EXPECT_EQ(GetCDDef(), 2);
    EXPECT_EQ(GetCDCot(), 4);
    EXPECT_EQ(GetCDUStr(), QStringLiteral("#,##0.000"));
    EXPECT_EQ(GetCDDefStr(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(GetCDCotStr(), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(GetDefaultIdDepositoIN(), 2);
    // Has to be read before the UPDATE below, which turns this 3 into 5.
    EXPECT_EQ(GetDefaultIdDepositoOUT(), 3);
    // A change saved elsewhere is seen by the deposit getters.
    DtMod->exec(QStringLiteral("UPDATE Sucursales SET DefaultIdDepositoOUT = 5 WHERE Id_Sucursal = 2"));
    EXPECT_EQ(GetDefaultIdDepositoOUT(), 5);
}

TEST_F(DataModuleTest, PointsOfSaleFallBackToTheFirstLiveOne)
{
    ConnectModule(schema, 1, 1);
    // Point of sale 1 is annulled: the first live one is 2.
    EXPECT_EQ(GetPrimerIdPtoVta(1), 2);
    EXPECT_EQ(GetIdPtoVtaGral(), 2);
    EXPECT_EQ(GetIdPtoVtaFacturacionGral(), 2);
    EXPECT_EQ(GetIdPtoVtaRecibosX(), 2);
    // Ids come back as 0 when nothing is found, whereas numbers, being text, come back empty.
    EXPECT_EQ(GetPrimerIdPtoVta(99), 0);
    EXPECT_EQ(GetNroPtoVta(3), QStringLiteral("0003"));
    EXPECT_EQ(GetNroPtoVta(99), QString());
    EXPECT_EQ(GetIdClasePtoVta(3), kClasePtoVtaElectronico);
    EXPECT_EQ(GetIdClasePtoVta(4), kClasePtoVtaFiscal);
}

TEST_F(DataModuleTest, ServerDateAndSuperuser)
{
    ConnectModule(schema);
    const QDateTime server = GetServerDateTime();
    // The difference is taken in either direction, so the server's clock may run up to two minutes
    // ahead or behind.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_FALSE(EsSuperuser()); // the application account is not one
}

TEST(DataModuleWithout, GettersAnswerZeroOrEmpty)
{
    LiberarDataModule();
    EXPECT_EQ(GetIdEntidadActiva(), 0);
    EXPECT_EQ(GetIdEntidadActivaStr(), QString());
    EXPECT_EQ(GetIdSucursalActiva(), 0);
    EXPECT_EQ(GetCDP(), 0);
    EXPECT_EQ(GetCDDefStr(), QString());
    EXPECT_FALSE(GetServerDateTime().isValid());
    EXPECT_FALSE(SetIdEntidadActiva(1));
    EXPECT_EQ(GetPrimerIdPtoVta(1), 0);
    EXPECT_FALSE(EsSuperuser());
}

TEST_F(DataModuleTest, EmptyCompanyTableGivesZero)
{
    // A schema of its own keeps the suite's shared rows out of this test.
    const QString empty = FreshCompany(QStringLiteral("empty"), false);
    ConnectModule(empty, 1, 1);
    EXPECT_EQ(GetIdEntidadActiva(), 0);
    EXPECT_EQ(GetIdEntidadActivaStr(), QString());
}

TEST_F(DataModuleTest, OneValueIsReadByTheRulesOfTheRecords)
{
    ConnectModule(schema, 1, 1);
    // Each kind from the same row; no row and NULL give the default asked for.
    const QString fila = QStringLiteral("SELECT %1 FROM (SELECT 42 AS I, 2.5 AS D, 'abc' AS T, DATE'2026-11-20' AS F, "
                                        "NULL AS N) AS X WHERE %2");
    // Fills in the column and the condition: sql("I") ends in WHERE 1 and yields 42, while
    // sql("I", false) ends in WHERE 0 and yields no row.
    const auto sql = [&fila](const char* col, bool hay = true) {
        return fila.arg(QLatin1String(col), hay ? QStringLiteral("1") : QStringLiteral("0"));
    };
    EXPECT_EQ(Valor<qint64>(sql("I")), 42);
    EXPECT_EQ(Valor<quint8>(sql("I")), 42);
    EXPECT_EQ(Valor<double>(sql("D")), 2.5);
    EXPECT_EQ(Valor<QString>(sql("T")), QStringLiteral("abc"));
    EXPECT_TRUE(Valor<bool>(sql("I")));
    EXPECT_EQ(Valor<EnDias>(sql("F")), EncodeDate(2026, 11, 20));
    EXPECT_EQ(Valor<QDate>(sql("F")), QDate(2026, 11, 20));
    EXPECT_EQ(Valor<qint64>(sql("N")), 0);
    EXPECT_EQ(Valor<qint64>(sql("I", false)), 0);
    // A default of -1 shows that the fallback is the caller's, which the zeros above can't tell
    // from a plain zero.
    EXPECT_EQ(Valor<qint64>(sql("N"), -1), -1);
    EXPECT_EQ(Valor<qint64>(sql("I", false), -1), -1);
    EXPECT_EQ(Valor<QString>(sql("N"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_FALSE(Valor<bool>(sql("N")));
    // As the driver read it: NULL stays NULL, no row is no value.
    EXPECT_TRUE(Valor<QVariant>(sql("N")).isNull());
    // An invalid QVariant is null too, so only isValid separates a NULL column from a missing row.
    EXPECT_TRUE(Valor<QVariant>(sql("N")).isValid());
    EXPECT_FALSE(Valor<QVariant>(sql("I", false)).isValid());
    // A refusal of the server reaches the caller.
    EXPECT_THROW(Valor<qint64>(QStringLiteral("SELECT SinColumna FROM Entidades")), DbError);

    EXPECT_EQ(Lineas({QStringLiteral("SELECT 1"), QStringLiteral("FROM DUAL")}), QStringLiteral("SELECT 1\nFROM DUAL"));
    EXPECT_EQ(Lineas({QStringLiteral("A"), QStringLiteral("B")}, u"\r\n"), QStringLiteral("A\r\nB"));
    EXPECT_EQ(N(0), QStringLiteral("0"));
    // This value doesn't fit in 32 bits, so it would come out wrong if narrowed to an int.
    EXPECT_EQ(N(-30708456124), QStringLiteral("-30708456124"));
}
