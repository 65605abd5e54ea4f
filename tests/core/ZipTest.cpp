/*
 * Checks ComprimirArchivo by unpacking its archives with the external unzip program, which must be
 * installed, and comparing the bytes with the source. The fixture writes the same sample file into
 * a temporary program folder before each test. A ScriptedSeam records the progress notices, so the
 * tests also see when none was shown.
 */
#include "core/settings/Zip.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace trv;
using namespace trv::test;

namespace {

// Runs unzip and returns the bytes of the one file it extracts to stdout.
QByteArray Unzip(const QString& archive, const QStringList& options, int* exitCode)
{
    QProcess p;
    // With -p only the file's data reaches stdout, so the result can be compared byte for byte. A
    // password option goes before the archive name.
    p.start(QStringLiteral("unzip"), options + QStringList{QStringLiteral("-p"), archive});
    EXPECT_TRUE(p.waitForFinished(60000));
    *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

QStringList Listing(const QString& archive)
{
    QProcess p;
    // -Z1 prints one entry name per line. Skipping empty parts drops the piece after the last
    // newline.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray Sample()
{
    // Repeatable content of 200015 bytes. The largest product, 199999 * 7919 = 1583792081, still
    // fits an int. The tail has bytes above 0x7F and a CRLF, which a text conversion would alter.
    QByteArray b;
    for (int i = 0; i < 200000; ++i)
        b.append(char((i * 7919) % 251));
    b.append("30712345674;\xf1\xe1\r\n");
    return b;
}

} // namespace

class CompressTest : public ::testing::Test {
protected:
    void SetUp() override { WriteAll(source(), Sample()); }
    QString source() const { return program.file(QStringLiteral("AR-30712345674-202401-7-LOTE1.TXT")); }
    TempProgramFolder program;
    ScriptedSeam seam;
};

TEST_F(CompressTest, ArchiveWithoutPasswordUnpacksToTheSameBytes)
{
    const QString zip = program.file(QStringLiteral("lote.zip"));
    ASSERT_TRUE(ComprimirArchivo(TCZip, zip, source(), QString()));
    // The entry carries the bare file name, without the folder of the source.
    EXPECT_EQ(Listing(zip), QStringList{QStringLiteral("AR-30712345674-202401-7-LOTE1.TXT")});
    int rc = -1;
    EXPECT_EQ(Unzip(zip, {}, &rc), Sample());
    EXPECT_EQ(rc, 0);
    // The notice was shown while compressing, then hidden.
    ASSERT_EQ(seam.events().size(), 2);
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("Comprimiendo AR-30712345674-202401-7-LOTE1.TXT"));
    EXPECT_EQ(seam.events()[1].text, QString());
}

TEST_F(CompressTest, ArchiveWithPasswordNeedsIt)
{
    const QString zip = program.file(QStringLiteral("cifrado.zip"));
    ASSERT_TRUE(ComprimirArchivo(TCZip, zip, source(), QStringLiteral("Clave-2024")));
    int rc = -1;
    EXPECT_EQ(Unzip(zip, {QStringLiteral("-P"), QStringLiteral("Clave-2024")}, &rc), Sample());
    EXPECT_EQ(rc, 0);
    const QByteArray wrong = Unzip(zip, {QStringLiteral("-P"), QStringLiteral("otra")}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_NE(wrong, Sample());
}

TEST_F(CompressTest, AnExistingArchiveIsReplaced)
{
    const QString zip = program.file(QStringLiteral("lote.zip"));
    // Starting from a file that is no archive shows that the old content is replaced, not opened
    // and extended.
    WriteAll(zip, "not a zip");
    ASSERT_TRUE(ComprimirArchivo(TCZip, zip, source(), QString()));
    int rc = -1;
    EXPECT_EQ(Unzip(zip, {}, &rc), Sample());
}

TEST_F(CompressTest, NothingIsMadeWhenItCannotBeDone)
{
    const QString zip = program.file(QStringLiteral("x.zip"));
    EXPECT_FALSE(ComprimirArchivo(TCZip, QString(), source(), QString()));
    EXPECT_FALSE(ComprimirArchivo(TCZip, zip, QString(), QString()));
    // Must come before the calls below: an empty archive or source name is refused before any
    // notice appears, and this check covers just those two.
    EXPECT_TRUE(seam.events().isEmpty());
    EXPECT_FALSE(ComprimirArchivo(TC7Zip, zip, source(), QString()));
    EXPECT_FALSE(ComprimirArchivo(TCZip, zip, program.file(QStringLiteral("no-existe.txt")), QString()));
    EXPECT_FALSE(ComprimirArchivo(TCZip, program.file(QStringLiteral("no/existe.zip")), source(), QString()));
    EXPECT_FALSE(QFile::exists(zip));
    // No temporary archive is left behind either.
    EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files), QStringList{QFileInfo(source()).fileName()});
}
