/*
 * Checks the exact bytes the text file routines leave on disk and how they refuse. TxtTest needs
 * no database and works on files in a temporary program folder. TxtFromQueryTest adds a connection
 * and exports one column of a DataCursor. Refusals arrive as errors that the test catches itself,
 * so the seam must stay without messages.
 */
#include "core/seam/AppError.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/ArchivoTextoConsulta.h"
#include "core/settings/ArchivosTexto.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace trv;
using namespace trv::test;

class TxtTest : public ::testing::Test {
protected:
    TempProgramFolder program;
    ScriptedSeam seam;
};

TEST_F(TxtTest, AppendedLinesAreWindows1252WithCrLf)
{
    const QString f = program.file(QStringLiteral("sicore.txt"));
    AgregaTxt(f, QStringLiteral("ñá"));
    // In Windows-1252 ñ is F1 and á is E1, one byte each where UTF-8 would need two.
    EXPECT_EQ(ReadAll(f), QByteArray("\xF1\xE1\x0D\x0A"));
}

TEST_F(TxtTest, AppendingNeverEmptiesAFile)
{
    const QString f = program.file(QStringLiteral("siap.txt"));
    AgregaTxt(f, QStringLiteral("A"));
    AgregaTxt(f, QStringLiteral("B"));
    EXPECT_EQ(ReadAll(f), QByteArray("A\r\nB\r\n"));
    // A line already in the file is added again; nothing filters repeats.
    AgregaTxt(f, QStringLiteral("A"));
    EXPECT_EQ(ReadAll(f), QByteArray("A\r\nB\r\nA\r\n"));
    // A character Windows-1252 cannot hold becomes "?"; the euro sign is 0x80.
    AgregaTxt(f, QStringLiteral("€ \u0416"));
    EXPECT_TRUE(ReadAll(f).endsWith("\x80 ?\r\n"));

    // Unlike CrearArchivo, this empties a file that already exists.
    CrearTxt(f);
    EXPECT_EQ(ReadAll(f), QByteArray());
}

TEST_F(TxtTest, WriteFailuresRaise)
{
    // The folder "no" does not exist and the routines do not create it, so opening the file fails.
    const QString missingFolder = program.file(QStringLiteral("no/existe.txt"));
    EXPECT_THROW(AgregaTxt(missingFolder, QStringLiteral("x")), AppError);
    EXPECT_THROW(CrearTxt(missingFolder), AppError);
    EXPECT_THROW(CrearArchivo(missingFolder), AppError);
}

TEST_F(TxtTest, CrearArchivoMakesOnlyNewFiles)
{
    const QString f = program.file(QStringLiteral("nuevo.txt"));
    EXPECT_TRUE(CrearArchivo(f));
    EXPECT_TRUE(QFile::exists(f));
    AgregaTxt(f, QStringLiteral("x"));
    // An existing file is an answer of false, not an error, and its content stays.
    EXPECT_FALSE(CrearArchivo(f));
    EXPECT_EQ(ReadAll(f), QByteArray("x\r\n"));
}

class TxtFromQueryTest : public TxtTest {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("txt"), false); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
};
QString TxtFromQueryTest::schema;

TEST_F(TxtFromQueryTest, WritesTheColumnOfEveryRowIntoANewFile)
{
    // Three rows, the last an empty string, which must still produce a line of its own.
    DataCursor q(QStringLiteral("SELECT 'Línea 1' AS LineaAExportar UNION ALL SELECT 'ñ' UNION ALL SELECT ''"));
    q.open(DtMod->MyConnection);
    // Moves the cursor before the export, to show that writing starts at the first row wherever
    // the cursor stands.
    q.next();
    const QString f = program.file(QStringLiteral("arba.txt"));
    EXPECT_TRUE(CrearArchivoTxtConCampoStrDeTabla(q, QStringLiteral("LineaAExportar"), f));
    EXPECT_EQ(ReadAll(f), QByteArray("L\xednea 1\r\n\xf1\r\n\r\n"));
    // Rows count from 0, so the third is 2.
    EXPECT_EQ(q.recNo(), 2); // left on the last row
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(TxtFromQueryTest, NeverOverwritesAndSaysWhy)
{
    DataCursor q(QStringLiteral("SELECT 'x' AS LineaAExportar"));
    q.open(DtMod->MyConnection);
    const QString f = program.file(QStringLiteral("existe.txt"));
    WriteAll(f, "previo\r\n");
    EXPECT_EQ(test::Rechazo([&] { CrearArchivoTxtConCampoStrDeTabla(q, QStringLiteral("LineaAExportar"), f); }),
              QStringLiteral("No se pudo crear el archivo, o ya existe."));
    EXPECT_EQ(ReadAll(f), QByteArray("previo\r\n"));

    // Never opened, so there is no result to export.
    DataCursor closed(QStringLiteral("SELECT 'x' AS LineaAExportar"));
    const QString g = program.file(QStringLiteral("sinconsulta.txt"));
    EXPECT_EQ(test::Rechazo([&] { CrearArchivoTxtConCampoStrDeTabla(closed, QStringLiteral("LineaAExportar"), g); }),
              QStringLiteral("La query no fue ejecutada."));
    EXPECT_TRUE(seam.messages().isEmpty());
    // The file is created before the cursor is checked, so this refusal leaves an empty file
    // behind.
    EXPECT_TRUE(QFile::exists(g));
    EXPECT_EQ(ReadAll(g), QByteArray());

    // A new name is needed, or the existing file would be refused before the field is looked up.
    const QString h = program.file(QStringLiteral("otrocampo.txt"));
    EXPECT_THROW(CrearArchivoTxtConCampoStrDeTabla(q, QStringLiteral("NoEsta"), h), AppError);
}
