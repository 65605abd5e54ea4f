/*
 * Checks how the rows of a query are shown in a grid: the text, title, kind and alignment of the
 * columns and the sums in the footer. The fixture opens one query of four rows before each test,
 * and a GrillaModelo takes its columns from that cursor through SetQuery until SetColumnas gives
 * it others. cxGridAddSummary works on the columns the model has at that moment, so it is called
 * after them. The last two tests use no model: they check that the cursor keeps its current row
 * and its changed values when its rows are put in another order.
 */
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/reports/GrillaModelo.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Four rows of every kind of column the grids show.
const QString kFilas = QStringLiteral(
    "SELECT * FROM ("
    " SELECT 1 AS Id, CAST('Ñandú S.A.' AS CHAR(30)) AS Nombre, CAST(1234567 AS SIGNED) AS Cantidad,"
    "  CAST(1234.5 AS DECIMAL(18,2)) AS Importe, DATE('2024-03-05') AS Fecha, CAST(1 AS DECIMAL(1,0)) AS Dec1,"
    "  (1 = 1) AS Flag"
    " UNION ALL SELECT 2, 'Acme', 10, -0.25, DATE('2024-02-29'), 0, (1 = 0)"
    " UNION ALL SELECT 3, 'Zeta', 3, 10.999, NULL, 0, (1 = 1)"
    " UNION ALL SELECT 4, 'beta', 20, 0, DATE('2023-12-31'), 0, (1 = 0)) AS T ORDER BY Id");

} // namespace

class GrillaModeloTest : public ::testing::Test {
protected:
    // Once is enough: the queries read literals or a temporary table, so no test changes the
    // schema.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("grilla"), false); }
    void SetUp() override
    {
        // The connection comes first, since the cursor is opened on the one held by the module.
        ConnectModule(schema);
        q.setSql(kFilas);
        q.open(DtMod->MyConnection);
    }
    // The cursor is a member of the fixture, so it is destroyed after this has released the module
    // it was opened on.
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
    DataCursor q;
};
QString GrillaModeloTest::schema;

TEST_F(GrillaModeloTest, ShowsEveryFieldByItsKind)
{
    GrillaModelo m;
    m.SetQuery(&q);
    // No columns have been given yet, so the seven fields of the query are the columns, in their
    // order and under their own names.
    ASSERT_EQ(m.columnCount(), 7);
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.TituloColumna(1), QStringLiteral("Nombre"));
    EXPECT_EQ(m.TipoColumna(2), TipoCampo::Entero);
    EXPECT_EQ(m.TipoColumna(3), TipoCampo::Real);
    EXPECT_EQ(m.TipoColumna(4), TipoCampo::Fecha);
    EXPECT_EQ(m.TipoColumna(6), TipoCampo::Entero); // a comparison is a number, not a flag
    EXPECT_EQ(m.TextoCelda(0, 1), QStringLiteral("Ñandú S.A."));
    // The zeros at the end of the DECIMAL value are dropped when the column has no format of its
    // own.
    EXPECT_EQ(m.TextoCelda(0, 3), QStringLiteral("1.234,5")); // the regional format, thousands grouped
    EXPECT_EQ(m.TextoCelda(0, 4), QStringLiteral("05/03/2024"));
    EXPECT_EQ(m.TextoCelda(2, 4), QString()); // NULL shows empty

    QList<ColumnaGrilla> cols;
    cols << ColumnaGrilla{QStringLiteral("Fecha"), QString(), QStringLiteral("dd/MM/yy")}
         << ColumnaGrilla{QStringLiteral("Importe"), QStringLiteral("Monto"), QStringLiteral("0.00")}
         << ColumnaGrilla{QStringLiteral("NoExiste"), QStringLiteral("X")};
    // The given list replaces the query's columns and sets their order. NoExiste is not a field of
    // the query: it still takes its place as the third column, and its cells are empty instead of
    // failing.
    m.SetColumnas(cols);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.TituloColumna(1), QStringLiteral("Monto"));
    EXPECT_EQ(m.TextoCelda(1, 0), QStringLiteral("29/02/24"));
    // The point in the format "0.00" marks where the decimals start; what is shown is the regional
    // comma.
    EXPECT_EQ(m.TextoCelda(1, 1), QStringLiteral("-0,25"));
    EXPECT_EQ(m.TextoCelda(2, 1), QStringLiteral("11,00")); // display rounds, as the grid shows
    EXPECT_EQ(m.TextoCelda(0, 2), QString());
    // Numbers go to the right and dates to the centre, whatever format the column was given.
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignHCenter | Qt::AlignVCenter);
}

TEST_F(GrillaModeloTest, BooleanColumnsShowSiOrNothing)
{
    DataCursor b;
    // A TINYINT(1) column of a table is the database's Boolean.
    DtMod->exec(QStringLiteral("CREATE TEMPORARY TABLE FlagsTmp(Activo TINYINT(1), Nro TINYINT)"));
    // The temporary table belongs to this connection and goes away with it, so nothing needs to be
    // dropped.
    DtMod->exec(QStringLiteral("INSERT INTO FlagsTmp VALUES (1, 5), (0, 7)"));
    b.setSql(QStringLiteral("SELECT Activo, Nro FROM FlagsTmp"));
    b.open(DtMod->MyConnection);
    GrillaModelo m;
    m.SetQuery(&b);
    // The two columns differ in their declared width alone. Width 1 makes Activo a flag, shown as
    // "Sí" or nothing, while Nro stays a number and shows its digits.
    EXPECT_EQ(m.TipoColumna(0), TipoCampo::Logico);
    EXPECT_EQ(m.TipoColumna(1), TipoCampo::Entero);
    EXPECT_EQ(m.TextoCelda(0, 0), QStringLiteral("Sí"));
    EXPECT_EQ(m.TextoCelda(1, 0), QString());
    EXPECT_EQ(m.TextoCelda(0, 1), QStringLiteral("5"));
}

TEST_F(GrillaModeloTest, SummaryAddsSumsToNumericColumnsButTheFirst)
{
    GrillaModelo m;
    m.SetQuery(&q);
    EXPECT_FALSE(m.PieVisible());
    // This call also turns the footer on, as there is at least one column to sum.
    cxGridAddSummary(&m);
    EXPECT_TRUE(m.PieVisible());
    EXPECT_EQ(m.TextoPie(0), QString()); // Id is numeric but first
    EXPECT_EQ(m.TextoPie(1), QString());
    EXPECT_EQ(m.TextoPie(2), QStringLiteral("1.234.600")); // ",0"
    // 1234.5 - 0.25 + 10.999 + 0 is 1245.249, shown with two decimals. Whole-number columns such
    // as Cantidad get a format without decimals.
    EXPECT_EQ(m.TextoPie(3), QStringLiteral("1.245,25"));  // "#,##0.00"
    EXPECT_EQ(m.TextoPie(4), QString());

    // Only the first column is numeric: no sums, no footer.
    GrillaModelo solo;
    solo.SetQuery(&q);
    solo.SetColumnas({ColumnaGrilla{QStringLiteral("Importe")}, ColumnaGrilla{QStringLiteral("Nombre")}});
    // Turned on by hand first, to show that the call hides a footer that has nothing to sum.
    solo.SetPieVisible(true);
    cxGridAddSummary(&solo);
    EXPECT_FALSE(solo.PieVisible());
    EXPECT_EQ(solo.TextoPie(0), QString());
}

TEST_F(GrillaModeloTest, FooterSumWithCaption)
{
    GrillaModelo m;
    m.SetQuery(&q);
    ColumnaGrilla imp{QStringLiteral("Importe")};
    // A sum can also be asked for column by column, without cxGridAddSummary. The caption goes
    // before the number with a blank between them, and "0.00" has no comma, so the thousands are
    // not grouped.
    imp.sumaPie = true;
    imp.formatoPie = QStringLiteral("0.00");
    imp.tituloPie = QStringLiteral("Total");
    m.SetColumnas({ColumnaGrilla{QStringLiteral("Nombre")}, imp});
    EXPECT_EQ(m.TextoPie(1), QStringLiteral("Total 1245,25"));
}

TEST_F(GrillaModeloTest, ClientSideOrderKeepsTheCurrentRow)
{
    // Positions count from zero, so 2 is the third row, the one with Id 3.
    ASSERT_TRUE(q.setRecNo(2)); // Zeta
    q.setIndexFieldNames(QStringLiteral("Nombre ASC"));
    // Texts compare without regard to letter case: Acme, beta, Zeta, Ñandú.
    QStringList nombres;
    for (int i = 0; i < q.recordCount(); ++i)
        nombres << q.record(i).value(QStringLiteral("Nombre")).toString();
    // Ñ goes after Z here, not between N and O as in the Spanish alphabet.
    EXPECT_EQ(nombres.join(QLatin1Char(',')), QStringLiteral("Acme,beta,Zeta,Ñandú S.A."));
    EXPECT_EQ(q.value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zeta"));

    q.setIndexFieldNames(QStringLiteral("Fecha DESC"));
    QStringList ids;
    for (int i = 0; i < q.recordCount(); ++i)
        ids << q.record(i).value(QStringLiteral("Id")).toString();
    EXPECT_EQ(ids.join(QLatin1Char(',')), QStringLiteral("1,2,4,3")); // NULL last when descending
    // Zeta has moved from position 2 to position 3, so it is the row that is kept and not its
    // number.
    EXPECT_EQ(q.value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zeta"));

    // A field with no direction is sorted upwards: the -0.25 of Id 2 is the lowest amount.
    q.setIndexFieldNames(QStringLiteral("Importe"));
    EXPECT_EQ(q.record(0).value(QStringLiteral("Id")).toInt(), 2);

    // Reopening keeps the order; clearing it gives the server's back.
    q.refresh();
    EXPECT_EQ(q.record(0).value(QStringLiteral("Id")).toInt(), 2);
    q.setIndexFieldNames(QString());
    EXPECT_EQ(q.record(0).value(QStringLiteral("Id")).toInt(), 1);
    EXPECT_EQ(q.record(3).value(QStringLiteral("Id")).toInt(), 4);
    EXPECT_EQ(q.value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zeta"));
}

TEST_F(GrillaModeloTest, ValuesSetInMemoryFollowTheRowThroughAnOrder)
{
    q.setIndexFieldNames(QStringLiteral("Nombre ASC")); // Acme, beta, Zeta, Ñandú
    // The position is that of the current order. Zeta is at 2 both by name and in the server's
    // order, which is why the same index serves all through this test.
    ASSERT_TRUE(q.setValue(2, QStringLiteral("Nombre"), QStringLiteral("Zeta cambiada")));
    // The rows go from 0 to 3. A position past the last one, or a field the query lacks, is
    // refused with false and no exception.
    EXPECT_FALSE(q.setValue(4, QStringLiteral("Nombre"), QStringLiteral("x")));
    EXPECT_FALSE(q.setValue(0, QStringLiteral("NoExiste"), QStringLiteral("x")));
    EXPECT_EQ(q.record(2).value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zeta cambiada"));
    // The server's order keeps the value on the same row.
    q.setIndexFieldNames(QString());
    EXPECT_EQ(q.record(2).value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zeta cambiada"));
    // A refresh reads the row again.
    q.refresh();
    // The value was set in memory and never sent to the server, so reading the rows again loses
    // it.
    EXPECT_EQ(q.record(2).value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zeta"));

    // A computed column takes a value too.
    DataCursor c(QStringLiteral("SELECT 1 AS Id, CAST(NULL AS CHAR(20)) AS Linea"));
    c.open(DtMod->MyConnection);
    ASSERT_TRUE(c.setValue(0, QStringLiteral("Linea"), QStringLiteral("abc")));
    EXPECT_EQ(c.value(QStringLiteral("Linea")).toString(), QStringLiteral("abc"));
}
