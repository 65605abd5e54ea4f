/*
 * Checks the pieces a tax export is built from: the text or query column written to disk, the SQL
 * text made of a design part plus conditions, the totals, the period taken from month and year
 * boxes, and the list of chosen points of sale. The tests share one company schema built once for
 * the suite, and each connects to it in SetUp and releases the data module in TearDown. Files go
 * into a temporary folder, and the messages a run would show are collected by a scripted seam.
 * Expected values rest on the four points of sale that the schema starts with.
 */
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ExportPtosVta.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace trv;
using namespace trv::test;

// The schema outlives each test, so a test that changes its rows has to put them back. The folder
// and the seam belong to the fixture object, which the framework builds anew for each test, so
// files and messages do not carry over.
class ExportArchivoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("exparch"), true); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
};
QString ExportArchivoTest::schema;

TEST_F(ExportArchivoTest, AppendModeExtendsAnExistingFile)
{
    const QString f = program.file(QStringLiteral("Retenciones de Ganancias - Marzo2024.txt"));
    TextoExport t;
    EXPECT_FALSE(EscribirModoAgregar(f, t)); // no record: nothing written
    EXPECT_FALSE(QFile::exists(f));

    t.Agregar(QStringLiteral("0601/03/2024Ñandú"));
    t.Agregar(QStringLiteral("0602/03/2024"));
    // The text has CRLF between lines and none after the last one. The file does end in CRLF,
    // which is what lets a second append start on a line of its own.
    EXPECT_EQ(t.Texto(), QStringLiteral("0601/03/2024Ñandú\r\n0602/03/2024"));
    ASSERT_TRUE(EscribirModoAgregar(f, t));
    // Accented letters are one byte each on disk, D1 for Ñ and FA for ú. The literal is split
    // after \xD1 because a hex escape swallows the hex digits that follow it, and the "a" of "and"
    // is one.
    EXPECT_EQ(ReadAll(f), QByteArray("0601/03/2024\xD1"
                                     "and\xFA\r\n0602/03/2024\r\n"));
    // The same export run again: both runs' lines stay.
    ASSERT_TRUE(EscribirModoAgregar(f, t));
    EXPECT_EQ(ReadAll(f), QByteArray("0601/03/2024\xD1"
                                     "and\xFA\r\n0602/03/2024\r\n"
                                     "0601/03/2024\xD1"
                                     "and\xFA\r\n0602/03/2024\r\n"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(ExportArchivoTest, ColumnModeWritesANewFileAndRefusesAnExistingOne)
{
    DataCursor q(QStringLiteral("SELECT CONCAT(NroPtoVta, '|', Descripcion) AS LineaAExportar "
                                "FROM PuntosDeVentas ORDER BY Id_PtoVta"));
    const QString f = program.file(QStringLiteral("SUSS.txt"));
    // A query that was not run.
    EXPECT_EQ(test::Rechazo([&] { EscribirModoColumna(f, q); }), QStringLiteral("La query no fue ejecutada."));
    EXPECT_TRUE(seam.messages().isEmpty());
    // The writer refuses a name already in use, so the name must be free before the run that has
    // to succeed, whatever the refused run left behind.
    QFile::remove(f);

    q.open(DtMod->MyConnection);
    ASSERT_TRUE(EscribirModoColumna(f, q));
    const QByteArray escrito = ReadAll(f);
    EXPECT_EQ(escrito, QByteArray("0001|Mostrador (anulado)\r\n0002|Mostrador\r\n"
                                  "0003|Factura electr\xF3nica\r\n0001|Mostrador\r\n"));
    // Row numbers count from zero, so the last of four rows is 3. A caller that needs the rows
    // again has to move the cursor back itself.
    EXPECT_EQ(q.recNo(), 3); // left on its last row

    // An existing file is refused and never touched.
    EXPECT_EQ(test::Rechazo([&] { EscribirModoColumna(f, q); }),
              QStringLiteral("No se pudo crear el archivo, o ya existe."));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(ReadAll(f), escrito);
}

TEST_F(ExportArchivoTest, QueryTextIsTheDesignTextThenTheConditionLines)
{
    ConsultaExport c(QStringLiteral("SELECT Id_PtoVta, Descripcion\r\nFROM PuntosDeVentas\r\n"
                                    "WHERE (FechaCreacion >= :FDesde)AND(FechaCreacion <= :FHasta)"));
    c.SetParametroFecha(QStringLiteral("FDesde"), EncodeDate(2016, 1, 1));
    c.SetParametroFecha(QStringLiteral("FHasta"), EncodeDate(2019, 12, 31));
    c << QStringLiteral("  AND (Estado = 20)") << QStringLiteral("ORDER BY Id_PtoVta");
    // The design text counts as one entry although it holds line breaks; the two lines added with
    // << make three.
    EXPECT_EQ(c.Lineas().size(), 3);
    // The dates replace their :FDesde and :FHasta marks in the text itself, quoted and in
    // year-month-day order.
    EXPECT_EQ(c.Texto(), QStringLiteral("SELECT Id_PtoVta, Descripcion\r\nFROM PuntosDeVentas\r\n"
                                        "WHERE (FechaCreacion >= '2016-01-01')AND(FechaCreacion <= '2019-12-31')\r\n"
                                        "  AND (Estado = 20)\r\nORDER BY Id_PtoVta"));
    DataCursor q;
    c.Abrir(q, QStringLiteral("FrmPrueba"), QStringLiteral("MyQPrueba"));
    EXPECT_EQ(q.recordCount(), 3); // points of sale 2, 3 and 4
    // 2 + 3 + 4 = 9. Unlike the column writer, the sum leaves the cursor on the first row, so a
    // grid or a writer can use the query next.
    EXPECT_EQ(SumarColumna(q, QStringLiteral("Id_PtoVta")), 9.0);
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(TotalStr(1234.5), QStringLiteral("1.234,50"));
    // No dump while the switch is off.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("FrmPrueba_MyQPrueba_*.Sql")}).isEmpty());

    // Each run starts again from the design text.
    c.Nueva();
    c << QStringLiteral("ORDER BY Id_PtoVta DESC");
    // Nueva drops the two added lines, leaving the design text and the new ORDER BY.
    EXPECT_EQ(c.Lineas().size(), 2);
    c.Abrir(q, QStringLiteral("FrmPrueba"), QStringLiteral("MyQPrueba"));
    // The condition on Estado is gone and the table has four rows, yet three come back: the dates
    // set before Nueva still apply.
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(ExportArchivoTest, ColumnTotalIsTheExactSumOfItsAmounts)
{
    // A large amount then a thousand and three cents, as reals: added in
    // binary the total would show a cent short (100.000.000.010,01).
    DataCursor q;
    q.setSql(QStringLiteral("SELECT 0 AS k, 99999999999.99e0 AS Importe "
                            "UNION ALL SELECT seq, 0.01e0 FROM seq_1_to_1003 ORDER BY k"));
    q.open(Conexion().MyConnection);
    ASSERT_EQ(q.recordCount(), 1004);
    const double total = SumarColumna(q, QStringLiteral("Importe"));
    // 1003 times 0.01 is 10.03, and 99999999999.99 + 10.03 = 100000000010.02. Ordering by k puts
    // the large amount first, so each cent is added to an already large sum. The comparison is
    // exact, with no tolerance.
    EXPECT_EQ(total, 100000000010.02);
    EXPECT_EQ(TotalStr(total), QStringLiteral("100.000.000.010,02"));
    EXPECT_EQ(q.recNo(), 0);
}

TEST_F(ExportArchivoTest, PeriodsOfTheMonthAndYearBoxes)
{
    // The month is the index in its box, counted from zero, so 1 is February, which has 29 days in
    // 2024. The two optional flags ask for the first and the second fortnight.
    const TPeriodo mes = PeriodoDeCajas(1, QStringLiteral("2024"));
    EXPECT_EQ(mes.Desde, EncodeDate(2024, 2, 1));
    EXPECT_EQ(mes.Hasta, EncodeDate(2024, 2, 29));
    const TPeriodo q2 = PeriodoDeCajas(1, QStringLiteral("2024"), false, true);
    EXPECT_EQ(q2.Desde, EncodeDate(2024, 2, 16));
    EXPECT_EQ(q2.Hasta, EncodeDate(2024, 2, 29));
    EXPECT_EQ(q2.Texto, QStringLiteral("02/2024 2da.Quincena"));
    // Index 11 is December. The first fortnight ends on the 15th and the second starts on the
    // 16th, so no day falls in both or in neither.
    const TPeriodo q1 = PeriodoDeCajas(11, QStringLiteral("2023"), true, false);
    EXPECT_EQ(q1.Desde, EncodeDate(2023, 12, 1));
    EXPECT_EQ(q1.Hasta, EncodeDate(2023, 12, 15));
    // Both fortnights are the whole month.
    EXPECT_EQ(PeriodoDeCajas(3, QStringLiteral("2024"), true, true).Hasta, EncodeDate(2024, 4, 30));
    // A year text that is not a whole number stops the run.
    EXPECT_THROW(PeriodoDeCajas(0, QStringLiteral("20x4")), ConvertError);
    // An empty year is refused like a malformed one and is not read as zero.
    EXPECT_THROW(AnioDeTexto(QString()), ConvertError);

    EXPECT_EQ(ItemsMeses().first(), QStringLiteral("Enero"));
    EXPECT_EQ(ItemsMeses().size(), 12);
    // Both ends are in the list: 2100 - 2000 + 1 = 101.
    EXPECT_EQ(ItemsAnios(2000, 2100).size(), 101);
    // The way back from a date to the boxes: September, the ninth month, is index 8.
    const CajasPeriodo c = CajasDeFecha(EncodeDate(1999, 9, 30));
    EXPECT_EQ(c.indiceMes, 8);
    EXPECT_EQ(c.textoAnio, QStringLiteral("1999")); // even when the list starts in 2000
    EXPECT_EQ(FechaReferencia(ReferenciaPeriodo::MesAnterior), RestaMes(Date()));
    EXPECT_EQ(FechaReferencia(ReferenciaPeriodo::Hoy), Date());
    // The server's clock and the workstation's can stand on different dates, hence the day of
    // tolerance.
    EXPECT_LE(qAbs(FechaReferencia(ReferenciaPeriodo::MesAnteriorServidor) - RestaMes(Date())), 1.0);
}

TEST_F(ExportArchivoTest, PointsOfSaleChosen)
{
    DataCursor q(kSQLPtosVta);
    q.open(DtMod->MyConnection);
    QList<ItemPtoVta> items = ItemsPtosVta(q);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1].descripcion, QStringLiteral("Mostrador"));
    EXPECT_EQ(items[3].nroPtoVta, QStringLiteral("0003"));
    // Items start ticked. The order 1,4,2,3 follows the numbers 0001, 0001, 0002 and 0003, not the
    // ids, and the resulting text keeps the order of the list.
    EXPECT_EQ(IdsPtosVtaSeleccionados(false, items), QStringLiteral("1,4,2,3"));
    items[0].marcado = false;
    items[3].marcado = false;
    EXPECT_EQ(IdsPtosVtaSeleccionados(false, items), QStringLiteral("4,2"));
    // With the flag set the ticks are ignored and the text is empty, the same result an empty list
    // gives.
    EXPECT_EQ(IdsPtosVtaSeleccionados(true, items), QString());
    EXPECT_EQ(IdsPtosVtaSeleccionados(false, {}), QString());
}

// The ARBA chooser offers what the active user may see: the active company's
// points of sale when the user is kept to it, none deleted, none denied.
TEST_F(ExportArchivoTest, PointsOfSaleOfTheActiveUsersFilters)
{
    DtMod->exec(
        QStringLiteral("INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, "
                       "FechaCreacion, Estado) VALUES (90, 1, 1, '00090', 'Borrado', '2020-01-01', 22)"));
    // Runs on every way out of the test, a failed ASSERT included. Row 90 and the active user
    // would otherwise reach the tests that follow.
    const auto limpiar = qScopeGuard([] {
        DtMod->exec(QStringLiteral("DELETE FROM PuntosDeVentas WHERE Id_PtoVta = 90"));
        SetUsuarioActivoById(1);
    });
    // The statement depends on who is active at the moment it is built, so it is built again on
    // each call, after the user has been switched.
    const auto ids = [] {
        DataCursor q(SQLPtosVtaUsuarioActivo());
        q.open(DtMod->MyConnection);
        return IdsPtosVtaSeleccionados(false, ItemsPtosVta(q));
    };
    const struct {
        quint16 usuario;
        const char* ids;
    } casos[] = {
        {1, "1,4,2,3"}, // every company, the deleted one left out
        {2, "1,2"},     // kept to company 1 and denied point of sale 3 (its denial of 4 is deleted)
    };
    for (const auto& c : casos) {
        // If the switch failed, the list below would be that of the previous user, so the test
        // stops here.
        ASSERT_TRUE(SetUsuarioActivoById(c.usuario));
        EXPECT_EQ(ids(), QLatin1String(c.ids)) << c.usuario;
    }
}
