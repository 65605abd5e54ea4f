// The temporary tables of a collection or payment being composed, made on
// the module's connection: made twice they are empty, with the columns,
// defaults and collation the composition relies on; one table left empty
// for an automatic entry is the same table.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/AppError.h"
#include "support/TestDb.h"
#include "treasury/TablasTemporalesConformacion.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace trv;
using namespace trv::test;

namespace {

// Checks the temporary tables against a live server: each test makes or empties them, writes rows
// that give few or no values, and reads back counts, defaults and column descriptions. The schema
// is made once for the suite, while the module connects and is released around each test, so a
// permanent table made by a test stays for the next unless that test drops it. Where a permanent
// and a temporary table share a name, the temporary one hides the other until it is dropped.
class TablasTemporales : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("conftmp"), false)); }
    void SetUp() override { ConnectModule(*schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }

    // Fixes the result type to QVariant, so a test can ask isNull as well as convert. The
    // qualified call is needed because this member hides the namespace's template of the same
    // name.
    static QVariant Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }
    // "column default null" of each column of the table, from the server.
    static QStringList Columnas(const QString& tabla)
    {
        QStringList l;
        // FULL is what adds the Collation column to the server's answer.
        QSqlQuery q = Conexion().query(QStringLiteral("SHOW FULL COLUMNS FROM ") + tabla);
        while (q.next()) {
            const QSqlRecord r = q.record();
            // A text column gives "CodDivisa char(1) NULL YES latin1_spanish_ci". A numeric one
            // has no collation and ends at the nullability, as in "EsCrypto tinyint(1) 0 YES".
            l << r.value(QStringLiteral("Field")).toString() + QLatin1Char(' ') +
                     r.value(QStringLiteral("Type")).toString() + QLatin1Char(' ') +
                     (r.value(QStringLiteral("Default")).isNull() ? QStringLiteral("NULL")
                                                                  : r.value(QStringLiteral("Default")).toString()) +
                     QLatin1Char(' ') + r.value(QStringLiteral("Null")).toString() +
                     (r.value(QStringLiteral("Collation")).isNull()
                          ? QString()
                          : QLatin1Char(' ') + r.value(QStringLiteral("Collation")).toString());
        }
        return l;
    }
    // Null until SetUpTestSuite runs, which gtest does before the first SetUp dereferences it.
    static QString* schema;
};
QString* TablasTemporales::schema = nullptr;

TEST_F(TablasTemporales, MadeTwiceTheyAreEmptyAgain)
{
    CrearTablasTemporalesConformacion();
    // An empty column list with empty values stores one row made wholly of defaults, so the same
    // statement serves every table whatever its columns.
    for (const QString& t : TablasTemporalesConformacion())
        Conexion().exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" () VALUES ()"));
    // One row in each table is the precondition of the second half: without it, the zero counts
    // after making them again would prove nothing.
    for (const QString& t : TablasTemporalesConformacion())
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 1) << t.toStdString();
    CrearTablasTemporalesConformacion();
    // The loops take their names from this same list, so a table missing from it would go
    // unchecked; the fixed size catches that.
    EXPECT_EQ(TablasTemporalesConformacion().size(), 10);
    for (const QString& t : TablasTemporalesConformacion())
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t.toStdString();
    // Temporary: the company's schema holds none of them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                   "AND TABLE_NAME LIKE 'CobroConf%'"))
                  .toInt(),
              0);
}

// Made again they replace only the connection's temporary tables: a
// permanent table of the same name keeps its rows.
TEST_F(TablasTemporales, MadeAgainTheyLeaveAPermanentTableOfTheSameName)
{
    // Its only column is Id, which the temporary table lacks, so the two can be told apart by the
    // columns a statement names.
    Conexion().exec(QStringLiteral("CREATE TABLE CobroConfEfectivo (Id INT)"));
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfEfectivo VALUES (7)"));
    // No temporary table hides the permanent one yet, so a plain DROP TABLE of this name would
    // remove the permanent table here.
    CrearTablasTemporalesConformacion();
    // Importe exists only in the temporary table, so this row can't land in the permanent one.
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfEfectivo (Importe) VALUES (10)"));
    CrearTablasTemporalesConformacion();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CobroConfEfectivo")).toInt(), 0);
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE CobroConfEfectivo"));
    // The text carries both the count and the value: a second row would read "7,8", and an emptied
    // table would give NULL, hence an empty string.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Id) FROM CobroConfEfectivo")).toString(), QStringLiteral("7"));
    // The schema is shared by the suite: left behind, this table would break the CREATE TABLE of
    // the last test and the information_schema count of the first.
    Conexion().exec(QStringLiteral("DROP TABLE CobroConfEfectivo"));
}

TEST_F(TablasTemporales, RowsWithoutValuesTakeTheDefaults)
{
    CrearTablasTemporalesConformacion();
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetIva (Fecha, Importe) VALUES ('2026-11-25', 2100)"));
    // CONCAT_WS skips NULL arguments, so a default that became NULL would shorten the text and
    // fail the comparison. The decimals show each column's scale: two for Porc, nine for the other
    // amounts.
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT CONCAT_WS('|', Id_TasaIVA, PorcAlicuotaIVA, Porc, BaseImp, CodDivisa, EsInscripto) "
                        "FROM CobroConfRetIva"))
                  .toString(),
              QStringLiteral("5|21.000000000|0.00|0.000000000|P|0"));
    // The other three of the ten tables are checked apart: CobroConfRetIva above, and below
    // CobroConfEfectivo, whose currency defaults to NULL, and CobroConfNotasCredito, whose column
    // is called Divisa.
    for (const char* t : {"CobroConfTrfBco", "CobroConfCheques", "CobroConfTarjetas", "CobroConfRetGan",
                          "CobroConfRetIB", "CobroConfRetSUSS", "CobroConfRetOtraRet"}) {
        // The checks further down on cheques, cards and withholdings read this same single row.
        Conexion().exec(QStringLiteral("INSERT INTO %1 () VALUES ()").arg(QLatin1String(t)));
        EXPECT_EQ(Valor(QStringLiteral("SELECT CodDivisa FROM %1").arg(QLatin1String(t))).toString(),
                  QStringLiteral("P"))
            << t;
    }
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfEfectivo () VALUES ()"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT CodDivisa FROM CobroConfEfectivo")).isNull());
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfNotasCredito () VALUES ()"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS('|', Divisa, CotDivisa, Importe) FROM CobroConfNotasCredito"))
                  .toString(),
              QStringLiteral("P|0.000000000|0.000000000"));
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT CONCAT_WS('|', Clase, EsPropio, EsNoALaOrden, EsElectronico) FROM CobroConfCheques"))
                  .toString(),
              QStringLiteral("1|0|0|0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Clase FROM CobroConfTarjetas")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, Id_GrupoAFIP) FROM CobroConfRetOtraRet"))
                  .toString(),
              QStringLiteral("120|4"));
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT CONCAT_WS('|', Id_Provincia, Id_TasaIVA, PorcAlicuotaIVA, Minimo) FROM CobroConfRetIB"))
                  .toString(),
              QStringLiteral("1|5|21.000000000|0.000000000"));
}

TEST_F(TablasTemporales, ColumnsAndCollation)
{
    CrearTablasTemporalesConformacion();
    // The lists are compared whole and in order, so a column added, moved or retyped fails here.
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfEfectivo")),
              (QStringList{QStringLiteral("CodDivisa char(1) NULL YES latin1_spanish_ci"),
                           QStringLiteral("DivisaAbrev varchar(10) NULL YES latin1_spanish_ci"),
                           QStringLiteral("DivisaNombre varchar(20) NULL YES latin1_spanish_ci"),
                           QStringLiteral("EsCrypto tinyint(1) 0 YES"),
                           QStringLiteral("CotDivisa decimal(20,9) 0.000000000 NO"),
                           QStringLiteral("ImporteDiv decimal(20,9) 0.000000000 NO"),
                           QStringLiteral("Importe decimal(20,9) 0.000000000 NO")}));
    // The three withholdings of the same shape, and the gross-income one
    // whose rates accept NULL.
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfRetGan")), Columnas(QStringLiteral("CobroConfRetIva")));
    // Two empty lists would also be equal; the count of 22 for CobroConfRetIva below rules that
    // out.
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfRetSUSS")), Columnas(QStringLiteral("CobroConfRetIva")));
    EXPECT_TRUE(Columnas(QStringLiteral("CobroConfRetIva")).contains(QStringLiteral("Id_TasaIVA tinyint(4) 5 NO")));
    EXPECT_TRUE(
        Columnas(QStringLiteral("CobroConfRetIB")).contains(QStringLiteral("Id_TasaIVA tinyint(3) unsigned 5 YES")));
    // For tables whose columns aren't spelled out, the count still catches one added or lost.
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfCheques")).size(), 21);
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfTarjetas")).size(), 25);
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfRetIva")).size(), 22);
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfRetIB")).size(), 21);
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfRetOtraRet")).size(), 15);
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfNotasCredito")).size(), 6);
    EXPECT_EQ(Columnas(QStringLiteral("CobroConfTrfBco")).size(), 11);
}

// One table left empty is made when the connection has none, emptied when
// it has one with rows, with the very columns the script makes; a permanent
// table of the same name keeps its rows.
TEST_F(TablasTemporales, OneLeftEmptyIsTheScriptsTableAndNeverAPermanentOne)
{
    Conexion().exec(QStringLiteral("CREATE TABLE CobroConfEfectivo (Id INT)"));
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfEfectivo VALUES (7)"));
    QMap<QString, QStringList> hechas;
    for (const QString& t : TablasTemporalesConformacion()) {
        // Nothing has made the tables in this test, so this first call has to create each one. For
        // CobroConfEfectivo the zero also shows that the temporary table is being read, since the
        // permanent one holds a row.
        VaciarTablaTemporalConformacion(t);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t.toStdString();
        Conexion().exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" () VALUES (), ()"));
        // The second call meets an existing table with two rows, the case of emptying.
        VaciarTablaTemporalConformacion(t);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t.toStdString();
        // Kept now because the script's tables, made later under the same names, take their place.
        hechas[t] = Columnas(t);
    }
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE CobroConfEfectivo"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(Id) FROM CobroConfEfectivo")).toString(), QStringLiteral("7"));
    Conexion().exec(QStringLiteral("DROP TABLE CobroConfEfectivo"));
    CrearTablasTemporalesConformacion();
    // A name absent from the map yields an empty list, which can't match a real table's columns.
    for (const QString& t : TablasTemporalesConformacion())
        EXPECT_EQ(hechas.value(t), Columnas(t)) << t.toStdString();
    // A name outside the composition's tables is refused with an exception.
    EXPECT_THROW(VaciarTablaTemporalConformacion(QStringLiteral("Comprobantes")), AppError);
}

} // namespace
