/*
 * Checks what the program says of its own product: the prefix of its databases, its product code,
 * names, version and colours, and also the MD5 of a file. Most of the answers depend on the global
 * VXSecurity, which the fixture creates after the settings and gives the module's LaserID. The
 * settings file lives in a temporary program folder, so what one test writes does not reach
 * another.
 */
#include "core/seam/AppError.h"
#include "core/settings/IniFile.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/IniSistema.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/Sistemas.h"
#include "core/settings/ServiciosSistema.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

class SecurityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are opened first and closed last; TearDown goes in the reverse order.
        InicIni();
        CrearVXSecurity();
        VXSecurity->LaserID = kLaserIdModulo;
    }
    void TearDown() override
    {
        LiberarVXSecurity();
        LiberarIni();
    }
    TempProgramFolder program;
};

TEST_F(SecurityTest, DatabasePrefixComesFromTheProductCodeAndDefaultDB)
{
    // With no DefaultDB in the settings the number is 00. The 7 written next is padded to two
    // digits, and the same object sees it because the setting is read again at the call.
    EXPECT_EQ(VXSecurity->ArmaPrefijoDB(), QStringLiteral("kdm00_"));
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("DefaultDB"), QStringLiteral("7"));
    EXPECT_EQ(VXSecurity->ArmaPrefijoDB(), QStringLiteral("kdm07_"));
    // The prefix of a full database name runs up to its underscore, included. A name shorter than
    // a prefix comes back whole.
    EXPECT_EQ(VXSecurity->GetPrefijoDB(QStringLiteral("kdm07_ferreteria")), QStringLiteral("kdm07_"));
    EXPECT_EQ(VXSecurity->GetPrefijoDB(QStringLiteral("kdm")), QStringLiteral("kdm"));
}

TEST_F(SecurityTest, ProductTestsAndNames)
{
    struct Case {
        const char* sistemas;
        bool es;
    };
    // The code is looked for anywhere in the text and letter case counts: "xxKdxx" matches, "kd"
    // does not. "All" has no special meaning here, and an empty list matches nothing.
    const Case cases[] = {{"Kd", true},  {"Qx,Kd,Rv", true}, {"xxKdxx", true}, {"kd", false},
                          {"KD", false}, {"All", false},     {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Es(QLatin1String(c.sistemas)), c.es) << c.sistemas;
    EXPECT_EQ(GetNombreSistema(), QStringLiteral("Ordavia TRV"));
    EXPECT_EQ(GetVersionSistema(), GetVersionExe(ExecutablePath()));
    EXPECT_EQ(GetInfoSistema(), QStringLiteral("Ordavia para Pymes v") + GetVersionSistema());
    EXPECT_EQ(SetColor1(), QColor(0x74, 0x74, 0x74));
    EXPECT_EQ(SetColor2(), QColor(0x36, 0x36, 0x36));

    // Without the object the functions still answer, with false and black. TearDown releases it a
    // second time after this, so LiberarVXSecurity has to accept that there is none.
    LiberarVXSecurity();
    EXPECT_FALSE(Es(QStringLiteral("Kd")));
    EXPECT_EQ(SetColor1(), QColor(0, 0, 0));
    EXPECT_EQ(SetColor2(), QColor(0, 0, 0));
}

TEST_F(SecurityTest, MD5OfFiles)
{
    const QString empty = program.file(QStringLiteral("vacio.txt"));
    WriteAll(empty, QByteArray());
    // The digest is given in capital letters. An empty file is valid and has a digest; a missing
    // one is an error.
    EXPECT_EQ(MD5(empty), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    const QString abc = program.file(QStringLiteral("abc.txt"));
    WriteAll(abc, "abc");
    EXPECT_EQ(MD5(abc), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_THROW(MD5(program.file(QStringLiteral("no-existe.txt"))), AppError);
}
