/*
 * Exports grids and rows of text to .xlsx files, reads the first sheet back as text and turns a
 * sheet into a MySQL script, checking the result of each step. The fixture connects every test to
 * one schema made for the suite and gives it a temporary folder of its own. Dialogs and messages
 * go through a scripted seam: the answer is queued before the call and the recorded events are
 * checked after it. One test looks at the XML inside the written file and another builds its
 * workbook directly with libxlsxwriter, so that writer and reader are also checked apart from each
 * other.
 */
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/reports/GrillaModelo.h"
#include "core/reports/Planillas.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace trv;
using namespace trv::test;

namespace {

// A progress window that records its captions and cancels on a given step.
class ProgresoGrabado : public Progreso {
public:
    // The step on which to cancel. The default of -1 cancels nothing, since pasos starts at 0 and
    // only grows.
    int cancelarEn = -1;
    QStringList textos;
    int pasos = 0;
    bool terminado = false;
    void Iniciar(int, int) override {}
    void Avanzar(int, const QString& texto) override
    {
        textos << texto;
        ++pasos;
    }
    // Compares for equality, so it answers true only until the next Avanzar: with cancelarEn at 1,
    // a caller that asks after its second step has missed the cancel.
    bool Cancelado() override { return pasos == cancelarEn; }
    void Terminar() override { terminado = true; }
};

// Joins a row into one text so that a single comparison checks the number, order and content of
// its cells. An empty cell leaves nothing beside its bar: "2|O'Brien|-0,25|" has four cells, the
// last one empty.
QString Linea(const QStringList& partes) { return partes.join(QLatin1Char('|')); }

} // namespace

// Fixture with a live connection: the schema is created once and shared, while DtMod is connected
// before each test and released after it. The seam and the folder are members, so each test starts
// with no recorded events and no files.
class ExcelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("excel"), false); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override { LiberarDataModule(); }
    QString Archivo(const QString& nombre) const { return dir.filePath(nombre); }
    // Static because SetUpTestSuite fills it before any fixture object exists.
    static QString schema;
    ScriptedSeam seam;
    QTemporaryDir dir;
};
QString ExcelTest::schema;

TEST_F(ExcelTest, AGridExportsToAWorkbookThatReadsBackWithTheSameCells)
{
    // The rows hold what an export may spoil: letters outside ASCII, the characters XML has to
    // escape, an apostrophe, a negative fraction, an empty text and a NULL date. The outer ORDER
    // BY fixes the row order that the checks by index rely on.
    DataCursor q(QStringLiteral("SELECT * FROM (SELECT 1 AS Nro, CAST('Ñandú & \"Cía\" <S.A.>' AS CHAR(40)) AS Empresa,"
                                " CAST(1234.5 AS DECIMAL(12,2)) AS Importe, DATE('2024-03-05') AS Fecha"
                                " UNION ALL SELECT 2, 'O''Brien', -0.25, NULL"
                                " UNION ALL SELECT 3, '', 100, DATE('2024-12-31')) AS T ORDER BY Nro"));
    q.open(DtMod->MyConnection);
    // Declared after the query whose address it is given, so it is destroyed first and is not left
    // pointing at a dead cursor.
    GrillaModelo grilla;
    grilla.SetQuery(&q);
    // Only Empresa has a title of its own; the other columns must fall back on the field name. The
    // format given for Importe is for display and must not alter the value read back.
    grilla.SetColumnas({ColumnaGrilla{QStringLiteral("Nro")},
                        ColumnaGrilla{QStringLiteral("Empresa"), QStringLiteral("Razón Social")},
                        ColumnaGrilla{QStringLiteral("Importe"), QString(), QStringLiteral("#,##0.00")},
                        ColumnaGrilla{QStringLiteral("Fecha")}});

    // The save dialog's texts; the name typed without extension gets .xlsx.
    seam.answerFile(Archivo(QStringLiteral("Percepciones")));
    cxGridToExcel(&grilla, true, QStringLiteral("Percepciones en Compras"));
    // An ASSERT, because the lines below index the first event and must not run on an empty list.
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("saveFileName"));
    EXPECT_EQ(seam.events()[0].caption, QStringLiteral("Guardar Consulta como Planilla MsExcel"));
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("Percepciones en Compras"));
    ASSERT_TRUE(QFile::exists(Archivo(QStringLiteral("Percepciones.xlsx"))));

    HojaPlanilla hoja;
    QString error;
    // Rechazo gives the text of a refusal, so an empty result means that the call went through.
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(Archivo(QStringLiteral("Percepciones.xlsx")), hoja); }), QString());
    // Five rows are read below: the titles, three records and the sums.
    ASSERT_EQ(hoja.Filas(), FilasDeGrilla(grilla).size());
    EXPECT_EQ(hoja.columnas, 4);
    // The captions, the texts, and the values the sheet keeps: numbers read
    // back as numbers (whatever their display format), dates as dates; the
    // sums added by Totaliza.
    EXPECT_EQ(Linea(hoja.filas[0]), QStringLiteral("Nro|Razón Social|Importe|Fecha"));
    // Numbers come back with a decimal comma and without their display format: 1234.5 is "1234,5",
    // not "1.234,50". Dates come back day first.
    EXPECT_EQ(Linea(hoja.filas[1]), QStringLiteral("1|Ñandú & \"Cía\" <S.A.>|1234,5|05/03/2024"));
    EXPECT_EQ(Linea(hoja.filas[2]), QStringLiteral("2|O'Brien|-0,25|"));
    EXPECT_EQ(Linea(hoja.filas[3]), QStringLiteral("3||100|31/12/2024"));
    // 1234.5 - 0.25 + 100 = 1334.25. Nro is a number too, but its cell in this row stays empty.
    EXPECT_EQ(Linea(hoja.filas[4]), QStringLiteral("||1334,25|"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

namespace {

// A part of an .xlsx file, as its XML.
QString ParteXlsx(const QString& archivo, const QString& parte)
{
    // With -p unzip writes the part to standard output, so nothing is extracted into the folders
    // whose listings the tests check. The tool has to be installed where the tests run.
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archivo, parte});
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns a QString.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << parte.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The XML of one cell ("C2") of the sheet; empty when the sheet has none.
QString Celda(const QString& hoja, const QString& ref)
{
    // The reference is matched together with its closing quote, so "C2" does not find "C20", and
    // the lazy .*? ends at the first closing tag.
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(ref));
    return re.match(hoja).captured(0);
}

} // namespace

// Amounts and dates are kept as numbers with their display formats, so the
// user can sum and sort them; texts stay texts.
TEST_F(ExcelTest, AmountsAndDatesAreNumbersWithTheirDisplayFormats)
{
    // The text 0001 looks like a number: written as one it would lose its zeros, so B3 has to stay
    // a text. The NULLs of the second row provide the empty cells.
    DataCursor q(QStringLiteral(
        "SELECT * FROM (SELECT 1 AS Nro, 'Ferretería' AS Empresa, CAST(1234.5 AS DECIMAL(12,2)) AS Importe,"
        " CAST(-0.25 AS DOUBLE) AS Saldo, DATE('2024-03-05') AS Fecha, TIMESTAMP('2024-03-05 10:30:00') AS Alta"
        " UNION ALL SELECT 2, '0001', 100, 7.5, NULL, NULL) AS T ORDER BY Nro"));
    q.open(DtMod->MyConnection);
    // No columns are set here, so the sheet takes them from the query in its order: Nro in A,
    // Empresa in B, up to Alta in F.
    GrillaModelo grilla;
    grilla.SetQuery(&q);
    const QString f = Archivo(QStringLiteral("numeros.xlsx"));
    ASSERT_EQ(test::Rechazo([&] { EscribirXlsxGrilla(f, grilla); }), QString());
    const QString hoja = ParteXlsx(f, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString estilos = ParteXlsx(f, QStringLiteral("xl/styles.xml"));

    // What one cell's XML has to show. For texts valor is null and not compared, because a shared
    // string's <v> holds an index into the string table and not the text itself.
    struct Caso {
        const char* ref;
        const char* valor; // what <v> holds
        bool numero;       // a number (no type attribute) rather than a shared string
    };
    // Dates are stored as a count of days with the time as a fraction: 5 March 2024 is 45356, and
    // 10:30 adds 10.5 / 24 = 0.4375. C1 is a title and so a text, although its column holds
    // numbers.
    const Caso casos[] = {
        {"A2", "1", true},          {"C2", "1234.5", true}, {"D2", "-0.25", true},  {"E2", "45356", true},
        {"F2", "45356.4375", true}, {"A3", "2", true},      {"C3", "100", true},    {"D3", "7.5", true},
        {"B2", nullptr, false},     {"B3", nullptr, false}, {"C1", nullptr, false},
    };
    for (const Caso& c : casos) {
        const QString celda = Celda(hoja, QLatin1String(c.ref));
        ASSERT_FALSE(celda.isEmpty()) << c.ref;
        EXPECT_EQ(celda.contains(QStringLiteral(" t=\"s\"")), !c.numero) << c.ref << ": " << celda.toStdString();
        if (c.valor) {
            EXPECT_TRUE(celda.contains(QStringLiteral("<v>%1</v>").arg(QLatin1String(c.valor))))
                << c.ref << ": " << celda.toStdString();
        }
    }
    // An empty value leaves its cell out.
    EXPECT_TRUE(Celda(hoja, QStringLiteral("E3")).isEmpty());
    // Display formats are kept in the styles part, apart from the cells. This shows that the three
    // formats are in the file, not which cells use them.
    for (const char* formato : {kFormatoPlanillaImporte, kFormatoPlanillaFecha, kFormatoPlanillaFechaHora})
        EXPECT_TRUE(estilos.contains(QStringLiteral("formatCode=\"%1\"").arg(QLatin1String(formato)))) << formato;
}

TEST_F(ExcelTest, ACancelledSaveWritesNothingAndNoGridDoesNothing)
{
    GrillaModelo grilla;
    // No file name stands for a dialog the user cancelled.
    seam.answerFile(std::nullopt);
    cxGridToExcel(&grilla, false, QString());
    cxGridToExcel(static_cast<GrillaModelo*>(nullptr), false, QStringLiteral("x"));
    // Two calls but one event: the call without a grid returns before it asks for a file name.
    EXPECT_EQ(seam.events().size(), 1);
    // Hidden files are listed too, so that a leftover temporary file whose name begins with a dot
    // would also be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExcelTest, AnUnwritableFileIsReportedAndAnExistingOneSurvives)
{
    GrillaModelo grilla;
    // The folder does not exist, so the dialog is answered normally and the failure comes only
    // when the file is written.
    seam.answerFile(Archivo(QStringLiteral("no/existe/planilla.xlsx")));
    // Refused with the text the form's guard shows as it stands.
    const QString rechazo = test::Rechazo([&] { cxGridToExcel(&grilla, false, QString()); });
    // Only the beginning is compared; the reason after the colon is left open.
    EXPECT_TRUE(rechazo.startsWith(QStringLiteral("No se pudo guardar la planilla ") +
                                   Archivo(QStringLiteral("no/existe/planilla.xlsx")) + QStringLiteral(": ")))
        << rechazo.toStdString();
    EXPECT_EQ(seam.events().size(), 1) << "only the save dialog";

    // Replacing a workbook leaves no temporary file behind.
    const QString f = Archivo(QStringLiteral("a.xlsx"));
    ASSERT_NO_THROW(EscribirXlsx(f, {{QStringLiteral("uno")}}, false));
    ASSERT_NO_THROW(EscribirXlsx(f, {{QStringLiteral("dos")}}, false));
    HojaPlanilla hoja;
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(f, hoja); }), QString());
    EXPECT_EQ(hoja.Texto(0, 0), QStringLiteral("dos"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.xlsx")});
}

TEST_F(ExcelTest, TheScriptOfATwoColumnSheet)
{
    const QString f = Archivo(QStringLiteral("articulos.xlsx"));
    // The second column has no title, and the records hold a comma, an apostrophe, a backslash,
    // empty cells and accented lower case: each of them is changed on its way into the script.
    ASSERT_NO_THROW(EscribirXlsx(f,
                                 {{QStringLiteral("Codigo"), QString()},
                                  {QStringLiteral("a,b"), QStringLiteral("x")},
                                  {QStringLiteral("O'Brien\\12"), QString()},
                                  {QString(), QStringLiteral("ñandú")}},
                                 true));
    // Starts with some text to show that the script replaces it and is not appended to it.
    QString script = QStringLiteral("previo");
    ProgresoGrabado progreso;
    ASSERT_TRUE(ExcelToMySQLScript(f, QStringLiteral("DataImpTMP"), script, &progreso));
    // Each width is the longest text of the column: O'Brien\12 has 10 characters and ñandú has 5,
    // while the made-up name Campo2 does not count. Values go to upper case, a comma becomes a
    // point, an empty cell becomes '0', and quotes and backslashes are doubled.
    EXPECT_EQ(script, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS DataImpTMP;\r"
                                     "CREATE TEMPORARY TABLE DataImpTMP(`Codigo` VARCHAR(10),\r"
                                     "`Campo2` VARCHAR(5));\r"
                                     "INSERT INTO DataImpTMP VALUES\r"
                                     "('A.B','X'),\r"
                                     "('O''BRIEN\\\\12','0'),\r"
                                     "('0','ÑANDÚ');\r"));
    // One step for each column and then one for each record, the title row not counted: 2 + 3 = 5
    // captions.
    EXPECT_EQ(progreso.textos, (QStringList{QStringLiteral("Estableciendo Columna \"Codigo\", (1 de 2)"),
                                            QStringLiteral("Estableciendo Columna \"Campo2\", (2 de 2)"),
                                            QStringLiteral("Importando Registros  1 de 3"),
                                            QStringLiteral("Importando Registros  2 de 3"),
                                            QStringLiteral("Importando Registros  3 de 3")}));
    EXPECT_TRUE(progreso.terminado);
    EXPECT_TRUE(seam.messages().isEmpty());

    // The script loads the sheet into the table, quotes and backslashes intact.
    for (const QString& sentencia : script.split(QStringLiteral(";\r"), Qt::SkipEmptyParts))
        DtMod->exec(sentencia);
    // MySQL shows a temporary table only to the session that created it, so this query has to use
    // the same connection as the statements above.
    QSqlQuery r = DtMod->query(QStringLiteral("SELECT Codigo, Campo2 FROM DataImpTMP"));
    QStringList filas;
    while (r.next())
        filas << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString();
    EXPECT_EQ(filas,
              (QStringList{QStringLiteral("A.B/X"), QStringLiteral("O'BRIEN\\12/0"), QStringLiteral("0/ÑANDÚ")}));
}

TEST_F(ExcelTest, ASheetWithTitlesOnlyGivesAnEmptyTable)
{
    const QString f = Archivo(QStringLiteral("titulos.xlsx"));
    // The backtick in the title would close the quoted column name early, so the script has to
    // double it.
    ASSERT_NO_THROW(EscribirXlsx(f, {{QStringLiteral("Cod`igo"), QStringLiteral("Precio")}}, true));
    QString script;
    ASSERT_TRUE(ExcelToMySQLScript(f, QStringLiteral("T"), script));
    // With no records the widths come from the titles, counted before the backtick is doubled:
    // Cod`igo has 7 characters. The INSERT is left out, since VALUES without a row is not valid
    // SQL.
    EXPECT_EQ(script, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS T;\r"
                                     "CREATE TEMPORARY TABLE T(`Cod``igo` VARCHAR(7),\r"
                                     "`Precio` VARCHAR(6));\r"));
    // Every statement ends in ";\r", so the split leaves an empty piece at the end, which
    // SkipEmptyParts drops.
    for (const QString& sentencia : script.split(QStringLiteral(";\r"), Qt::SkipEmptyParts))
        DtMod->exec(sentencia);
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM T")), 0);
}

TEST_F(ExcelTest, FailuresGiveAnEmptyScript)
{
    // Filled beforehand so that the check below can tell a cleared script from an untouched one.
    QString script = QStringLiteral("x");
    // No table name: false without a word.
    EXPECT_FALSE(ExcelToMySQLScript(Archivo(QStringLiteral("nada.xlsx")), QString(), script));
    EXPECT_TRUE(script.isEmpty());
    EXPECT_TRUE(seam.messages().isEmpty());

    const QString falta = Archivo(QStringLiteral("falta.xlsx"));
    EXPECT_EQ(test::Rechazo([&] { ExcelToMySQLScript(falta, QStringLiteral("T"), script); }),
              QStringLiteral("No se encuentra la planilla ") + falta);

    // A plain text file under an .xlsx name: it exists, so it gets past the check for a missing
    // file and fails when opened as a workbook.
    const QString texto = Archivo(QStringLiteral("texto.xlsx"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Codigo;Precio\r\n");
    t.close();
    EXPECT_EQ(test::Rechazo([&] { ExcelToMySQLScript(texto, QStringLiteral("T"), script); }),
              QStringLiteral("Imposible Abrir ") + texto);
    EXPECT_TRUE(script.isEmpty());
    EXPECT_TRUE(seam.messages().isEmpty()) << "the import shows nothing itself";

    // A cancel in the progress window, in either stage.
    const QString f = Archivo(QStringLiteral("ok.xlsx"));
    ASSERT_NO_THROW(EscribirXlsx(f, {{QStringLiteral("A")}, {QStringLiteral("1")}, {QStringLiteral("2")}}, false));
    // One column and two records make three steps: 1 stops in the column stage, and 3 stops on the
    // last record, when the work is nearly done and the script must still come out empty.
    for (int paso : {1, 3}) {
        ProgresoGrabado progreso;
        progreso.cancelarEn = paso;
        EXPECT_FALSE(ExcelToMySQLScript(f, QStringLiteral("T"), script, &progreso));
        EXPECT_TRUE(script.isEmpty());
        // The window has to be closed after a cancel as well, not only after a full run.
        EXPECT_TRUE(progreso.terminado);
    }
}

TEST_F(ExcelTest, NumbersDatesAndFlagsOfAWorkbookReadAsTheirValues)
{
    const QString f = Archivo(QStringLiteral("valores.xlsx"));
    lxw_workbook* libro = workbook_new(QFile::encodeName(f).constData());
    ASSERT_NE(libro, nullptr);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Datos");
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format* miles = workbook_add_format(libro);
    format_set_num_format(miles, "#,##0.00");
    lxw_datetime d{2024, 3, 5, 0, 0, 0};
    lxw_datetime dh{2024, 3, 5, 14, 30, 15};
    worksheet_write_string(hoja, 0, 0, "Texto", nullptr);
    worksheet_write_number(hoja, 1, 0, 12.5, nullptr);
    // In binary this sum is 0.30000000000000004; it has to read back as "0,3".
    worksheet_write_number(hoja, 1, 1, 0.1 + 0.2, nullptr);
    worksheet_write_number(hoja, 1, 2, 1234567.891, miles); // the value, not its display
    worksheet_write_datetime(hoja, 2, 0, &d, fecha);
    // The time is written under a format that shows only the date, and still has to be read.
    worksheet_write_datetime(hoja, 2, 1, &dh, fecha);
    worksheet_write_boolean(hoja, 2, 2, 1, nullptr);
    // This single cell stretches the sheet to five rows and four columns. Row 3 has no cells at
    // all and must still come back, as four empty texts.
    worksheet_write_string(hoja, 4, 3, "fin", nullptr);
    // Closing writes the file and frees the workbook with its sheets and formats, so none of those
    // pointers may be used afterwards.
    ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);

    HojaPlanilla h;
    QString error;
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(f, h); }), QString());
    EXPECT_EQ(h.Filas(), 5);
    EXPECT_EQ(h.columnas, 4);
    EXPECT_EQ(Linea(h.filas[0]), QStringLiteral("Texto|||"));
    EXPECT_EQ(Linea(h.filas[1]), QStringLiteral("12,5|0,3|1234567,891|"));
    // A whole number of days reads as a date alone, one with a fraction also shows its time, and a
    // true flag reads as a word.
    EXPECT_EQ(Linea(h.filas[2]), QStringLiteral("05/03/2024|05/03/2024 14:30:15|VERDADERO|"));
    EXPECT_EQ(Linea(h.filas[3]), QStringLiteral("|||"));
    EXPECT_EQ(Linea(h.filas[4]), QStringLiteral("|||fin"));
}
