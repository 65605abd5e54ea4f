// The host's stand-in hands the module its password inside the scrambled
// argument only: the module's environment holds none.
#include "core/data/StartArgument.h"
#include "core/settings/Scrambler.h"
#include "support/Rutas.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

// A shell script plays the module. It writes its environment to one file and its first argument to
// another, so the test sees just what the host handed over.
TEST(HostTool, TheModulesEnvironmentHoldsNoPassword)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString modulo = dir.filePath(QStringLiteral("modulo.sh"));
    const QString salida = dir.filePath(QStringLiteral("entorno"));
    // printf adds no line end, so the argument file holds the scrambled text and nothing else.
    WriteAll(modulo, "#!/bin/sh\nenv > \"$TRV_SALIDA_ENTORNO\"\nprintf '%s' \"$1\" > \"$TRV_SALIDA_ENTORNO.arg\"\n");
    // Without the execute permission the host could not start the script.
    QFile::setPermissions(modulo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRV_DB_PASSWORD"), QStringLiteral("clave-de-prueba-7"));
    env.insert(QStringLiteral("TRV_SALIDA_ENTORNO"), salida);
    host.setProcessEnvironment(env);
    host.start(BuildPath(QStringLiteral("bin/trv-host")),
               {QStringLiteral("start"), modulo, QStringLiteral("--db"), QStringLiteral("kdm00_demo"),
                QStringLiteral("--user"), QStringLiteral("trv")});
    ASSERT_TRUE(host.waitForFinished(30000));
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();

    const QByteArray entorno = ReadAll(salida);
    // Shows that the script ran and wrote its environment. On an empty file the two checks that
    // follow would pass without proving anything.
    ASSERT_TRUE(entorno.contains("TRV_SALIDA_ENTORNO="));
    EXPECT_FALSE(entorno.contains("TRV_DB_PASSWORD"));
    // The value is looked for as well as the name, in case the password went through under another
    // variable.
    EXPECT_FALSE(entorno.contains("clave-de-prueba-7"));
    // The password is in the argument, where the module reads it.
    TRMySQLConnection r;
    ASSERT_NO_THROW(DecriptParamsConnection(QString::fromLatin1(ReadAll(salida + QStringLiteral(".arg"))), r));
    EXPECT_EQ(r.Psw, QStringLiteral("clave-de-prueba-7"));
    EXPECT_EQ(r.DB, QStringLiteral("kdm00_demo"));
}
