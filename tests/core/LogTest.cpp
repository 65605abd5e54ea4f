/*
 * Follows the log file over a program's life: StartUnits writes the opening line, AgregaLOG adds
 * events, and RunFinalizers or a halting exit writes the closing one. The finalizers are shared by
 * the whole process, so they are reset around each test and again before a second start within
 * one. The other subject is QueryDebug, which saves SQL to files when an INI switch is on. Results
 * are checked on disk, by line count, stamp, bytes and permissions.
 */
#include "core/seam/ExitPath.h"
#include "core/messages/Mensajes.h"
#include "core/program/Program.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/IdentidadProducto.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The log's lines, without their CR LF ends; fails when a line lacks them.
QStringList LogLines(const QString& fileName)
{
    const QByteArray bytes = ReadAll(fileName);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The text ends in CR LF, so the split leaves an empty last piece: "a\r\nb\r\n" gives a, b and
    // "".
    lines.removeLast();
    return lines;
}

// "yy-mm-dd HH:MM - " followed by the text.
bool IsStamped(const QString& line, const QString& text)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d - "));
    // The stamp is 17 characters long: 8 for the date, 1 blank, 5 for the time and 3 for " - ".
    // Only its shape is checked, since the clock's value is not known here.
    return stamp.match(line).hasMatch() && line.mid(17) == text;
}

} // namespace

// Starts from an empty set of finalizers, so nothing left by an earlier test can write into this
// one's log.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFinalizersForTests(); }
    void TearDown() override
    {
        // Runs the finalizers while the program folder and the seam still exist, since members are
        // destroyed only after TearDown.
        RunFinalizers();
        ResetFinalizersForTests();
    }
    QString log() const { return program.file(QStringLiteral("test_core.Log")); }
    TempProgramFolder program;
    ScriptedSeam seam;
};

TEST_F(LogTest, FirstStartWritesTheStartLineAndEveryEndTheEndLine)
{
    StartUnits();
    EXPECT_EQ(NombreLog(), log());
    EXPECT_TRUE(QFile::exists(program.file(QStringLiteral("test_core.ini"))));
    ASSERT_NE(VXSecurity, nullptr);
    QStringList lines = LogLines(log());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(IsStamped(lines[0], QStringLiteral("Inició Aplicación."))) << lines[0].toStdString();
    // The text is UTF-8 on disk, as a terminal of this machine shows it.
    EXPECT_TRUE(ReadAll(log()).contains("Inici\xc3\xb3 Aplicaci\xc3\xb3n."));
    // 0xF3 alone would be ó in the single-byte encoding that the INI file uses; the log must not
    // be written that way.
    EXPECT_FALSE(ReadAll(log()).contains("Inici\xf3"));

    RunFinalizers();
    // The end also releases what StartUnits created, and the pointer goes back to null.
    EXPECT_EQ(VXSecurity, nullptr);
    lines = LogLines(log());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(IsStamped(lines[1], QStringLiteral("Finalizó Aplicación."))) << lines[1].toStdString();

    // A second start appends to the same log.
    ResetFinalizersForTests();
    StartUnits();
    RunFinalizers();
    lines = LogLines(log());
    // Two starts and two ends make four lines; the first pair stays at indexes 0 and 1.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(IsStamped(lines[2], QStringLiteral("Inició Aplicación.")));
    EXPECT_TRUE(IsStamped(lines[3], QStringLiteral("Finalizó Aplicación.")));
}

TEST_F(LogTest, AnErrorWithHaltWritesTheEndLine)
{
    // In the fast style the child is a plain fork that shares this fixture's folder, so the parent
    // can read the log the child wrote. The threadsafe style would run the test again from the
    // beginning in a new process.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            StartUnits();
            MsjError(QStringLiteral("Algo salió mal"), true);
        },
        ::testing::ExitedWithCode(1), "");
    // The parent has not started the units itself, so both lines come from the child.
    const QStringList lines = LogLines(log());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(IsStamped(lines[0], QStringLiteral("Inició Aplicación.")));
    EXPECT_TRUE(IsStamped(lines[1], QStringLiteral("Finalizó Aplicación.")));
}

TEST_F(LogTest, AFailedStartThroughTheProgramBodyWritesTheEndLine)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    // RunModule returns an exit code, which HaltProcess must turn into the end of the process: if
    // the statement returned, the death test would fail.
    EXPECT_EXIT(
        {
            StartUnits();
            HaltProcess(RunModule({}, [] {}));
        },
        ::testing::ExitedWithCode(1), "");
    // The start, the reason the start failed, and the end.
    const QStringList lines = LogLines(log());
    // Only the presence of the middle line is checked, not its text; a failure prints the whole
    // log.
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(IsStamped(lines[0], QStringLiteral("Inició Aplicación.")));
    EXPECT_TRUE(IsStamped(lines[2], QStringLiteral("Finalizó Aplicación.")));
}

TEST_F(LogTest, NoEndLineWhenTheLogWasRemoved)
{
    StartUnits();
    ASSERT_TRUE(QFile::remove(log()));
    // The closing line does not bring a removed log back, whereas AgregaLOG does create a missing
    // one.
    RunFinalizers();
    EXPECT_FALSE(QFile::exists(log()));
}

TEST_F(LogTest, LinesAreStampedWithTheGivenTimeOrNow)
{
    StartUnits();
    // Seconds are cut, not rounded: 07:09:59 is stamped 07:09.
    AgregaLOG(QStringLiteral("Excepción : Disco"), QDateTime(QDate(2024, 3, 5), QTime(7, 9, 59)));
    AgregaLOG(QStringLiteral("ahora"));
    const QStringList lines = LogLines(log());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("24-03-05 07:09 - Excepción : Disco"));
    EXPECT_TRUE(IsStamped(lines[2], QStringLiteral("ahora")));
    EXPECT_EQ(LineaLog(QStringLiteral("x"), QDateTime(QDate(2009, 12, 31), QTime(23, 5))),
              QStringLiteral("09-12-31 23:05 - x"));
}

TEST_F(LogTest, AMissingLogIsCreatedWithItsOpeningLineFirst)
{
    StartUnits();
    ASSERT_TRUE(QFile::remove(log()));
    AgregaLOG(QStringLiteral("evento"));
    const QStringList lines = LogLines(log());
    // The event alone would make one line; the second is the opening line that a newly created log
    // gets first.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(IsStamped(lines[0], QStringLiteral("Inició Aplicación.")));
    EXPECT_TRUE(IsStamped(lines[1], QStringLiteral("evento")));
}

TEST_F(LogTest, QueryDumpsOnlyWhenTheSwitchIsOn)
{
    StartUnits();
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(program.folder()));
    const QString sql = QStringLiteral("SELECT *\nFROM Comprobantes\nWHERE Letra = 'Ñ'");
    // The default INI file has no QUERYDEBUG key, so the switch is off: an empty name comes back
    // and no file is made.
    EXPECT_EQ(QueryDebug(QStringLiteral("FrmSicore"), QStringLiteral("MyQOT"), sql), QString());
    EXPECT_TRUE(QDir(program.folder()).entryList({QStringLiteral("*.Sql")}).isEmpty());

    // The key is inserted right after SoundsMute so that it falls in the system section. The next
    // call sees it without a restart.
    WriteAll(NombreINI(), ReadAll(NombreINI()).replace("SoundsMute=NO", "SoundsMute=NO\r\nQUERYDEBUG=SI"));
    const QString a = QueryDebug(QStringLiteral("FrmSicore"), QStringLiteral("MyQOT"), sql);
    const QString b = QueryDebug(QStringLiteral("FrmSicore"), QStringLiteral("MyQComp"), sql);
    // The current folder belongs to the process, so it is put back before the temporary folder
    // goes away.
    QDir::setCurrent(cwd);
    const QRegularExpression name(QStringLiteral("^FrmSicore_MyQOT_\\d{6}\\.Sql$"));
    EXPECT_TRUE(name.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    // LF becomes CR LF, a line end is added after the last line, and Ñ is stored as the single
    // byte 0xD1, unlike in the UTF-8 log.
    EXPECT_EQ(ReadAll(program.file(a)), QByteArray("SELECT *\r\nFROM Comprobantes\r\nWHERE Letra = '\xd1'\r\n"));
    EXPECT_EQ(QDir(program.folder()).entryList({QStringLiteral("*.Sql")}).size(), 2);
}

// The log and the query dumps hold SQL with the company's data: they live in
// the program folder, whatever the current folder, and only their owner
// reads them.
TEST_F(LogTest, DumpsAndLogLiveInTheProgramFolderForTheOwnerAlone)
{
    const auto soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto deOtros =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // A log an earlier version left readable by everyone is closed too.
    WriteAll(log(), "24-01-01 10:00 - Inició Aplicación.\r\n");
    QFile::setPermissions(log(), soloDueno | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    StartUnits();
    // The start already closes the old log; no later event is needed for that.
    EXPECT_EQ(QFile::permissions(log()) & deOtros, 0);
    AgregaLOG(QStringLiteral("evento"));
    // The old line, the start line and the event: an existing log is continued, not replaced.
    EXPECT_EQ(LogLines(log()).size(), 3);

    QTemporaryDir otra;
    const QString cwd = QDir::currentPath();
    // Moves away from the program folder, so that a dump written relative to the current folder
    // would land in otra and be noticed.
    ASSERT_TRUE(QDir::setCurrent(otra.path()));
    WriteAll(NombreINI(), ReadAll(NombreINI()).replace("SoundsMute=NO", "SoundsMute=NO\r\nQUERYDEBUG=SI"));
    const QString nombre = QueryDebug(QStringLiteral("FrmSicore"), QStringLiteral("MyQOT"), QStringLiteral("SELECT 1"));
    // Restored before the assertions that can leave the test early, and before otra is destroyed.
    QDir::setCurrent(cwd);
    ASSERT_FALSE(nombre.isEmpty());
    EXPECT_TRUE(QDir(otra.path()).entryList({QStringLiteral("*.Sql")}).isEmpty());
    // The returned name has no folder; it has to be resolved against the program folder.
    EXPECT_EQ(ReadAll(program.file(nombre)), QByteArray("SELECT 1\r\n"));
    EXPECT_EQ(QFile::permissions(program.file(nombre)) & deOtros, 0);

    // A new log, too.
    ASSERT_TRUE(QFile::remove(log()));
    AgregaLOG(QStringLiteral("otro"));
    EXPECT_EQ(QFile::permissions(log()) & deOtros, 0);
}
