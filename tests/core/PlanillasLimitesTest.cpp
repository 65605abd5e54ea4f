// Spreadsheets beyond what is read: row numbers out of range, a last cell
// far away, an archive that unpacks to far more than it weighs. Each is
// refused quickly, with bounded memory, and says why.
#include "core/reports/Planillas.h"
#include "support/QStringPrint.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <sys/resource.h>

using namespace trv;
using namespace trv::test;

namespace {

const char* const kLibro = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                           "<sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const kRelaciones =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";
const QByteArray kInicioHoja =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const QByteArray kFinHoja = "</sheetData></worksheet>";

// An .xlsx whose sheet is `inicio`, then `relleno` written `veces` times,
// then `fin`; the filler is compressed as it is written, never held whole.
void Xlsx(const QString& archivo, const QByteArray& inicio, const QByteArray& relleno = QByteArray(), qint64 veces = 0,
          const QByteArray& fin = kFinHoja, const QByteArray& cadenas = QByteArray())
{
    zipFile z = zipOpen64(QFile::encodeName(archivo).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    auto entrada = [&](const char* nombre, auto escribir) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1), ZIP_OK);
        escribir();
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
    };
    auto poner = [&](const QByteArray& b) {
        ASSERT_EQ(zipWriteInFileInZip(z, b.constData(), unsigned(b.size())), ZIP_OK);
    };
    entrada("xl/workbook.xml", [&] { poner(kLibro); });
    if (cadenas.isEmpty()) {
        entrada("xl/_rels/workbook.xml.rels", [&] { poner(kRelaciones); });
    } else {
        // The shared strings as given, after the sheet's relationship.
        QByteArray relaciones(kRelaciones);
        relaciones.insert(relaciones.indexOf("</Relationships>"),
                          "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
        entrada("xl/_rels/workbook.xml.rels", [&] { poner(relaciones); });
        entrada("xl/sharedStrings.xml", [&] { poner(cadenas); });
    }
    entrada("xl/worksheets/sheet1.xml", [&] {
        poner(kInicioHoja + inicio);
        for (qint64 i = 0; i < veces; ++i)
            poner(relleno);
        poner(fin);
    });
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

// The most memory the process has held so far, in MB.
long PicoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

class PlanillasLimitesTest : public ::testing::Test {
protected:
    QString Ruta(const QString& nombre) const { return dir.filePath(nombre); }
    // Reads the file as the import does; the message it shows, empty when read.
    QString Importar(const QString& archivo, qint64* ms = nullptr)
    {
        QElapsedTimer reloj;
        reloj.start();
        QString script = QStringLiteral("x");
        seam.clear();
        bool ok = false;
        const QString rechazo = test::Rechazo([&] { ok = ExcelToMySQLScript(archivo, QStringLiteral("T"), script); });
        if (ms)
            *ms = reloj.elapsed();
        EXPECT_EQ(ok, rechazo.isEmpty());
        if (!ok) {
            EXPECT_TRUE(script.isEmpty());
        }
        EXPECT_TRUE(seam.messages().isEmpty());
        return rechazo;
    }
    QTemporaryDir dir;
    ScriptedSeam seam;
};

} // namespace

TEST_F(PlanillasLimitesTest, RowNumbersOutOfRangeAreRefused)
{
    struct Caso {
        const char* fila;
        const char* motivo;
    };
    const Caso casos[] = {
        {"-2147483648", ""},
        {"0", ""},
        {"abc", ""},
        {"2147483647", ": la hoja usa la fila 2147483647, fuera de las 1048576 de una planilla"},
        {"1048577", ": la hoja usa la fila 1048577, fuera de las 1048576 de una planilla"},
        {"99999999999999999999", ""},
    };
    for (const Caso& c : casos) {
        const QString f = Ruta(QStringLiteral("fila%1.xlsx").arg(QLatin1String(c.fila)));
        Xlsx(f, QByteArray("<row r=\"") + c.fila + "\"><c><v>1</v></c></row>");
        EXPECT_EQ(Importar(f), QStringLiteral("Imposible Abrir ") + f + QLatin1String(c.motivo)) << c.fila;
    }
    // The last row there is still reads.
    const QString f = Ruta(QStringLiteral("ultima.xlsx"));
    Xlsx(f, "<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>");
    HojaPlanilla hoja;
    QString error;
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(f, hoja); }), QString());
    EXPECT_EQ(hoja.Filas(), 1048576);
    EXPECT_EQ(hoja.columnas, 1);
    EXPECT_EQ(hoja.Texto(1048575, 0), QStringLiteral("1"));
}

// One cell at XFD1048576 in a file of a few hundred bytes would be a table
// of seventeen thousand million empty cells.
TEST_F(PlanillasLimitesTest, AFarAwayLastCellIsRefusedAtOnce)
{
    const QString f = Ruta(QStringLiteral("lejos.xlsx"));
    Xlsx(f, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>");
    EXPECT_LT(QFileInfo(f).size(), 2000);
    qint64 ms = 0;
    EXPECT_EQ(Importar(f, &ms), QStringLiteral("Imposible Abrir ") + f +
                                    QStringLiteral(": la hoja ocupa 1048576 filas por 16384 columnas, más de las "
                                                   "2000000 celdas que se leen"));
    EXPECT_LT(ms, 2000);
    EXPECT_LT(PicoMemoriaMB(), 400);
}

// A sheet of 2000 rows by 1000 columns is the most that is read.
TEST_F(PlanillasLimitesTest, TheLargestSheetReadAndTheFirstBeyondIt)
{
    const QString cabe = Ruta(QStringLiteral("cabe.xlsx"));
    Xlsx(cabe, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2000\"><c r=\"ALL2000\"><v>2</v></c></row>");
    HojaPlanilla hoja;
    QString error;
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(cabe, hoja); }), QString());
    EXPECT_EQ(qint64(hoja.Filas()) * hoja.columnas, kMaxCeldasPlanilla);
    const QString noCabe = Ruta(QStringLiteral("nocabe.xlsx"));
    Xlsx(noCabe, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2001\"><c r=\"ALL2001\"><v>2</v></c></row>");
    error = test::Rechazo([&] { LeerPrimeraHoja(noCabe, hoja); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(error,
              QStringLiteral("la hoja ocupa 2001 filas por 1000 columnas, más de las 2000000 celdas que se leen"));
    EXPECT_EQ(hoja.Filas(), 0);
}

// An archive of a few hundred kilobytes that unpacks to 300 MB.
TEST_F(PlanillasLimitesTest, AnArchiveThatUnpacksToFarMoreIsRefusedQuickly)
{
    const QString f = Ruta(QStringLiteral("bomba.xlsx"));
    Xlsx(f, QByteArray(), QByteArray(1024 * 1024, ' '), 300);
    EXPECT_LT(QFileInfo(f).size(), 2 * 1024 * 1024);
    qint64 ms = 0;
    EXPECT_EQ(Importar(f, &ms),
              QStringLiteral("Imposible Abrir ") + f + QStringLiteral(": la planilla ocupa más de 100 MB"));
    EXPECT_LT(ms, 10000);
    EXPECT_LT(PicoMemoriaMB(), 600);
}

// A string item nested a hundred thousand levels deep in a file of a few
// kilobytes, in the sheet or among the shared strings: read by recursion it
// would exhaust the stack. It is refused as a damaged sheet.
TEST_F(PlanillasLimitesTest, AStringNestedFarTooDeepIsRefusedAsADamagedSheet)
{
    const QString enHoja = Ruta(QStringLiteral("anidada.xlsx"));
    Xlsx(enHoja, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t>", "<r>", 100000, "</is></c></row>" + kFinHoja);
    EXPECT_LT(QFileInfo(enHoja).size(), 4000);
    HojaPlanilla hoja;
    QString error;
    EXPECT_EQ(Importar(enHoja), QStringLiteral("Imposible Abrir ") + enHoja);
    error = test::Rechazo([&] { LeerPrimeraHoja(enHoja, hoja); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(error, QStringLiteral("la primera hoja está dañada"));

    const QString enCadenas = Ruta(QStringLiteral("cadenas-anidadas.xlsx"));
    const QByteArray abre("<r>");
    Xlsx(enCadenas, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", QByteArray(), 0, kFinHoja,
         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si>" + abre.repeated(100000) +
             "</si></sst>");
    EXPECT_LT(QFileInfo(enCadenas).size(), 4000);
    EXPECT_EQ(Importar(enCadenas), QStringLiteral("Imposible Abrir ") + enCadenas);
    error = test::Rechazo([&] { LeerPrimeraHoja(enCadenas, hoja); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(error, QStringLiteral("la primera hoja está dañada"));

    // Rich text a few levels down still reads, phonetic runs left out.
    const QString rica = Ruta(QStringLiteral("rica.xlsx"));
    Xlsx(rica, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>Ho</t></r><r><t>la</t></r>"
               "<rPh><t>x</t></rPh></is></c></row>");
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(rica, hoja); }), QString());
    EXPECT_EQ(hoja.Texto(0, 0), QStringLiteral("Hola"));
}

// A cell of shared-string type holds the number of one of the strings; any
// other number is refused, never read as the first string.
TEST_F(PlanillasLimitesTest, ASharedStringNumberThatNamesNoStringIsRefused)
{
    const QByteArray cadenas = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<si><t>primera</t></si><si><t>segunda</t></si></sst>";
    const struct {
        const char* indice;
        const char* texto; // nullptr: refused
    } casos[] = {
        {"0", "primera"},         {"1", "segunda"},   {" 1 ", "segunda"}, {"2", nullptr}, {"-1", nullptr},
        {"99999999999", nullptr}, {"1e308", nullptr}, {"0.5", nullptr},   {"", nullptr},  {"x", nullptr},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString f = Ruta(QStringLiteral("indice%1.xlsx").arg(n++));
        Xlsx(f, QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>") + c.indice + "</v></c></row>", QByteArray(), 0,
             kFinHoja, cadenas);
        HojaPlanilla hoja;
        QString error;
        error = test::Rechazo([&] { LeerPrimeraHoja(f, hoja); });
        const bool leida = error.isEmpty();
        if (c.texto) {
            ASSERT_TRUE(leida) << c.indice << ": " << error.toStdString();
            EXPECT_EQ(hoja.Texto(0, 0), QLatin1String(c.texto));
        } else {
            EXPECT_FALSE(leida) << c.indice;
            EXPECT_EQ(error, QStringLiteral("índice de texto compartido inválido")) << c.indice;
        }
    }
}
