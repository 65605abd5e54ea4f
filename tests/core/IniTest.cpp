/*
 * Drives the INI functions with real files and compares both the values read back and the exact
 * bytes left on disk. The fixture tests go through the unit that InicIni starts and LiberarIni
 * ends, so the file has to be in place before the start and the global readers are called after
 * it. The IniFileTest cases build an IniFile directly on a path and need no start. Several tests
 * write through a separate IniFile and then read through the unit, which works because the readers
 * see the file as it stands at the call.
 */
#include "core/seam/AppError.h"
#include "core/settings/IniFile.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/IniSistema.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace trv;
using namespace trv::test;

// TearDown runs before the members are destroyed, so the unit is released while its program folder
// object still exists.
class IniTest : public ::testing::Test {
protected:
    void TearDown() override { LiberarIni(); }
    // Starts the INI unit on a file holding these lines (or none: created).
    void Start(const std::optional<QByteArray>& content = std::nullopt)
    {
        // Content goes to disk before InicIni, which creates the file itself when it finds none.
        // An empty byte array is not the same as nullopt: only nullopt skips the write.
        if (content)
            WriteAll(ini(), *content);
        InicIni();
    }
    // This must be the same path the unit works out as NombreINI(); otherwise a test would prepare
    // one file and the unit would read another.
    QString ini() const { return program.file(QStringLiteral("test_core.ini")); }
    TempProgramFolder program;
};

TEST_F(IniTest, FirstStartCreatesTheFileWithExactlyTheDefaultLines)
{
    // Without this precondition the byte comparison below could pass on a file that InicIni had
    // merely left alone.
    ASSERT_FALSE(QFile::exists(ini()));
    Start();
    EXPECT_EQ(NombreINI(), ini());
    EXPECT_EQ(SeccionIniSistema(), QStringLiteral("Test_core"));
    // Compared byte by byte: CR LF ends, the blank line between the sections and the blank in
    // "Dir1 =" are part of the expected layout.
    EXPECT_EQ(ReadAll(ini()), QByteArray("[Test_core]\r\n"
                                         "DefaultDB=0\r\n"
                                         "SoundsMute=NO\r\n"
                                         "\r\n"
                                         "[FTPServer]\r\n"
                                         "Host1=\r\n"
                                         "Port1=\r\n"
                                         "User1=\r\n"
                                         "Pass1=\r\n"
                                         "Dir1 =\r\n"));
    // Section names are matched without regard to case, so test_CORE finds [Test_core].
    EXPECT_TRUE(ExisteSeccion(QStringLiteral("FTPServer")));
    EXPECT_TRUE(ExisteSeccion(QStringLiteral("test_CORE")));
    EXPECT_FALSE(ExisteSeccion(QStringLiteral("Facturador")));
    // The stored "0" comes back padded to "00", and "NO" reads as false.
    EXPECT_EQ(LeerIniDefaultDB(), QStringLiteral("00"));
    EXPECT_FALSE(LeerIniSoundsMute());
}

// The settings hold the FTP login and the installation's keys: the file is
// its owner's alone when created, and when written again after an earlier
// version left it readable by others.
TEST_F(IniTest, TheFileIsReadableByItsOwnerOnly)
{
    const auto soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Permissions are compared through masks because QFile may also report the current user's own
    // flags, which would break a plain equality.
    const auto deOtros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    Start();
    EXPECT_EQ(QFile::permissions(ini()) & deOtros, 0);
    EXPECT_EQ(QFile::permissions(ini()) & soloDueno, soloDueno);

    // Opens the file to group and others on purpose, so the next check passes only if the write
    // itself closes it again.
    QFile::setPermissions(ini(), soloDueno | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    IniFile(ini()).WriteString(SeccionIniSistema(), QStringLiteral("DefaultDB"), QStringLiteral("2"));
    EXPECT_EQ(QFile::permissions(ini()) & deOtros, 0);
    // The unit sees the value written by another IniFile object without a new InicIni.
    EXPECT_EQ(LeerIniDefaultDB(), QStringLiteral("02"));
}

TEST_F(IniTest, AnExistingFileIsNeverChanged)
{
    // LF ends and missing default keys make this file differ from a created one, so normalising it
    // or filling it in would show up as changed bytes.
    const QByteArray mine("[Test_core]\nDefaultDB=3\n");
    Start(mine);
    EXPECT_EQ(ReadAll(ini()), mine);
    EXPECT_EQ(LeerIniDefaultDB(), QStringLiteral("03"));
}

TEST_F(IniTest, NamesComeFromTheExecutable)
{
    struct Case {
        const char* exe;
        const char* ini;
        const char* log;
        const char* section;
    };
    // File names are lower-cased whole and lose the .exe suffix in either case, while the suffix
    // passed in keeps its capitals (".Log"). The section only gets its first letter raised and
    // drops just a lower-case ".exe": "Modulo.EXE" gives the file modulo.ini but the section
    // Modulo.EXE.
    const Case cases[] = {
        {"Modulo.exe", "modulo.ini", "modulo.Log", "Modulo"},
        {"modulo.exe", "modulo.ini", "modulo.Log", "Modulo"},
        {"Modulo.EXE", "modulo.ini", "modulo.Log", "Modulo.EXE"},
        {"trvimpuestos", "trvimpuestos.ini", "trvimpuestos.Log", "Trvimpuestos"},
        {"TrvImpuestos", "trvimpuestos.ini", "trvimpuestos.Log", "TrvImpuestos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        EXPECT_EQ(NameAfterExecutable(QString::fromLatin1(c.exe), QStringLiteral(".ini")), QLatin1String(c.ini));
        EXPECT_EQ(NameAfterExecutable(QString::fromLatin1(c.exe), QStringLiteral(".Log")), QLatin1String(c.log));
        EXPECT_EQ(SeccionIniParaEjecutable(QString::fromLatin1(c.exe)), QLatin1String(c.section));
    }
    EXPECT_EQ(ProgramFolder(), program.folder());
}

TEST_F(IniTest, SwitchesAreOnOnlyForSI)
{
    Start("[Test_core]\r\n"
          "A=si\r\n"
          "B=  S I  \r\n"
          "C=Si\r\n"
          "D=S\r\n"
          "E=YES\r\n"
          "F=1\r\n"
          "G=NO\r\n"
          "H=\r\n"
          "I=\"SI\"\r\n"
          "SoundsMute=  si  \r\n");
    const QString s = SeccionIniSistema();
    // Case, blanks and enclosing quotes do not matter: "  S I  " loses its blanks, even the inner
    // one, and counts as SI.
    for (const char* on : {"A", "B", "C", "I"})
        EXPECT_TRUE(LeerINIBool(s, QLatin1String(on))) << on;
    // Anything else is off, including YES, 1, an empty value and a key that is absent.
    for (const char* off : {"D", "E", "F", "G", "H", "Missing"})
        EXPECT_FALSE(LeerINIBool(s, QLatin1String(off))) << off;
    EXPECT_TRUE(LeerIniSoundsMute());
    EXPECT_FALSE(LeerIniQueryDebug());
    EXPECT_FALSE(LeerIniDebug());
}

TEST_F(IniTest, TextsLoseEveryBlankAndIntegersDefaultToZero)
{
    Start("[Test_core]\r\n"
          "ExpedicionImgDir= /srv/fotos de envios/ \r\n"
          "N1=42\r\n"
          "N2= -7 \r\n"
          "N3=7x\r\n"
          "N4=\r\n"
          "N5=99999999999\r\n"
          "[Comandera]\r\n"
          "COMPort=3\r\n");
    const QString s = SeccionIniSistema();
    // Inner blanks go as well, so a folder name containing blanks is not returned as it was
    // written.
    EXPECT_EQ(LeerINIStr(s, QStringLiteral("ExpedicionImgDir")), QStringLiteral("/srv/fotosdeenvios/"));
    EXPECT_EQ(LeerINIStr(s, QStringLiteral("Missing")), QString());
    EXPECT_EQ(LeerINIInt(s, QStringLiteral("N1")), 42);
    EXPECT_EQ(LeerINIInt(s, QStringLiteral("N2")), -7);
    // A value that is not wholly a number gives 0 instead of its leading digits: "7x" is 0, not 7.
    // N5 exceeds the 32-bit maximum of 2147483647 and also gives 0 rather than a clamped or
    // wrapped number.
    for (const char* zero : {"N3", "N4", "N5", "Missing"})
        EXPECT_EQ(LeerINIInt(s, QLatin1String(zero)), 0) << zero;
    EXPECT_EQ(LeerINIInt(QStringLiteral("comandera"), QStringLiteral("comport")), 3);
    // N1 exists, but in the other section: a key is not searched for outside the section asked
    // for.
    EXPECT_EQ(LeerINIInt(QStringLiteral("Comandera"), QStringLiteral("N1")), 0);
}

TEST_F(IniTest, DefaultDBIsReadAsTwoDigits)
{
    struct Case {
        const char* value;
        const char* digits;
    };
    // One digit is padded on the left (7 gives 07), a longer number keeps its first two digits
    // (123 gives 12, not 23), and text or an empty value falls back to 00.
    const Case cases[] = {{"7", "07"}, {"0", "00"}, {"12", "12"}, {"123", "12"}, {"x", "00"}, {"", "00"}};
    Start();
    for (const Case& c : cases) {
        IniFile(ini()).WriteString(SeccionIniSistema(), QStringLiteral("DefaultDB"), QLatin1String(c.value));
        EXPECT_EQ(LeerIniDefaultDB(), QLatin1String(c.digits)) << c.value;
    }
}

TEST_F(IniTest, InstallationSettingsAreReadFromTheSystemSection)
{
    Start();
    // Not among the default lines: the built-in values stand.
    EXPECT_FALSE(ReadAll(ini()).contains("Superusuarios"));
    EXPECT_FALSE(ReadAll(ini()).contains("ClaveArgumento"));
    EXPECT_EQ(SuperuserAccounts(), (QStringList{"mantenedor", "celador"}));
    // Kept for the comparison at the end, so the test does not depend on what the built-in value
    // is.
    const QString builtInKey = ScramblerKey();

    IniFile(ini()).WriteString(SeccionIniSistema(), QStringLiteral("Superusuarios"),
                               QStringLiteral("soporte, auditor"));
    IniFile(ini()).WriteString(SeccionIniSistema(), QStringLiteral("ClaveArgumento"), QStringLiteral("otra clave"));
    // The list is split at the comma and the blank after it is dropped.
    EXPECT_EQ(SuperuserAccounts(), (QStringList{"soporte", "auditor"}));
    // The inner blank survives here, unlike in texts read with LeerINIStr.
    EXPECT_EQ(ScramblerKey(), QStringLiteral("otra clave"));

    // The file still holds ClaveArgumento, yet the built-in key returns: the setting counts only
    // while the unit is started. TearDown releases the unit again, so LiberarIni has to accept a
    // second call.
    LiberarIni();
    EXPECT_EQ(ScramblerKey(), builtInKey);
}

TEST(IniFileTest, FollowsTheWindowsProfileRules)
{
    TempProgramFolder program;
    const QString name = program.file(QStringLiteral("reglas.ini"));
    // The accented letters are single bytes, 0xF1 for ñ and 0xE1 for á; the last section ends its
    // lines with LF alone.
    WriteAll(name, "; comentario\r\n"
                   "[General]\r\n"
                   "  Clave  =  valor con blancos  \r\n"
                   "clave=segunda\r\n"
                   "Comillas=\"  entre comillas  \"\r\n"
                   "Simples='x'\r\n"
                   "SinIgual\r\n"
                   "Acento=\xf1\xe1\r\n"
                   "[ general ]\r\n"
                   "Otra=no se lee\r\n"
                   "[Unix]\n"
                   "Linea=fin LF\n");
    const IniFile ini(name);
    // The first of two equal keys wins, ignoring case. Blanks around the name and the value are
    // trimmed, those inside the value stay.
    EXPECT_EQ(ini.ReadValue(QStringLiteral("GENERAL"), QStringLiteral("CLAVE")), QStringLiteral("valor con blancos"));
    // One enclosing pair of quotes is removed after trimming, which is how a value can keep its
    // outer blanks.
    EXPECT_EQ(ini.ReadValue(QStringLiteral("General"), QStringLiteral("Comillas")),
              QStringLiteral("  entre comillas  "));
    EXPECT_EQ(ini.ReadValue(QStringLiteral("General"), QStringLiteral("Simples")), QStringLiteral("x"));
    EXPECT_EQ(ini.ReadValue(QStringLiteral("General"), QStringLiteral("Acento")), QStringLiteral("ñá"));
    // A line without an equals sign is not a key with an empty value; it reads as absent.
    EXPECT_EQ(ini.ReadValue(QStringLiteral("General"), QStringLiteral("SinIgual")), std::nullopt);
    // Keys under the later [ general ] header are not merged into the first section.
    EXPECT_EQ(ini.ReadValue(QStringLiteral("General"), QStringLiteral("Otra")), std::nullopt);
    EXPECT_EQ(ini.ReadValue(QStringLiteral("Unix"), QStringLiteral("Linea")), QStringLiteral("fin LF"));
    EXPECT_EQ(ini.ReadValue(QStringLiteral("Nada"), QStringLiteral("Clave")), std::nullopt);
    // A missing file reads like a missing key, without an exception.
    EXPECT_EQ(
        IniFile(program.file(QStringLiteral("no.ini"))).ReadValue(QStringLiteral("General"), QStringLiteral("Clave")),
        std::nullopt);
}

TEST(IniFileTest, WritingChangesOnlyTheKeyItWrites)
{
    TempProgramFolder program;
    const QString name = program.file(QStringLiteral("w.ini"));
    WriteAll(name, "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    const IniFile ini(name);
    // The existing line is found ignoring case and keeps its own spelling, so "Y" updates "y=".
    // The ñ is written as the single byte 0xF1.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("Y"), QStringLiteral("ñ"));
    EXPECT_EQ(ReadAll(name), QByteArray("[A]\r\nx=1\r\ny=\xf1\r\n\r\n[B]\r\nz=3\r\n"));
    // A new key goes after the last key of its section, ahead of the blank line that separates the
    // next one.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("4"));
    EXPECT_EQ(ReadAll(name), QByteArray("[A]\r\nx=1\r\ny=\xf1\r\nw=4\r\n\r\n[B]\r\nz=3\r\n"));
    // An unknown section is added at the end of the file, with no blank line before its header.
    ini.WriteString(QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("5"));
    EXPECT_EQ(ReadAll(name), QByteArray("[A]\r\nx=1\r\ny=\xf1\r\nw=4\r\n\r\n[B]\r\nz=3\r\n[C]\r\nv=5\r\n"));
    // Unlike reading, writing reports failure: the parent folder does not exist, so the file
    // cannot be created.
    EXPECT_THROW(IniFile(program.file(QStringLiteral("no/existe.ini")))
                     .WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")),
                 AppError);
}

TEST(IniFileTest, SeveralKeysAreWrittenAndReadAsOne)
{
    TempProgramFolder program;
    const QString name = program.file(QStringLiteral("s.ini"));
    WriteAll(name, "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\nZ=otra\r\n; nota\r\n");
    const IniFile ini(name);
    // One call both replaces a key and adds another; x keeps its lower-case name.
    ini.WriteStrings(QStringLiteral("a"),
                     {{QStringLiteral("X"), QStringLiteral("9")}, {QStringLiteral("y"), QStringLiteral("2")}});
    ini.WriteStrings(QStringLiteral("C"),
                     {{QStringLiteral("v"), QStringLiteral("5")}, {QStringLiteral("w"), QStringLiteral("6")}});
    // Section B comes through untouched, with its repeated key and its note.
    EXPECT_EQ(ReadAll(name),
              QByteArray("[A]\r\nx=9\r\ny=2\r\n\r\n[B]\r\nz=3\r\nZ=otra\r\n; nota\r\n[C]\r\nv=5\r\nw=6\r\n"));
    using Entradas = QList<std::pair<QString, QString>>;
    // Repeated keys are reported once, with the first value, and the comment line is left out.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("b")), (Entradas{{QStringLiteral("z"), QStringLiteral("3")}}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("A")),
              (Entradas{{QStringLiteral("x"), QStringLiteral("9")}, {QStringLiteral("y"), QStringLiteral("2")}}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("D")).isEmpty());
    EXPECT_TRUE(IniFile(program.file(QStringLiteral("no.ini"))).ReadSection(QStringLiteral("A")).isEmpty());
}
