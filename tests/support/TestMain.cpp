// Test main: a GUI application on the offscreen platform (windows are tested
// without a screen) and the regional settings of Argentina (decimal comma,
// day-month-year), as on the workstations the module runs on. The program
// folder, the user's settings store and the user's cache live in a folder of
// the test process, so no test reads or writes the developer's own files.
#include "core/data/DataModule.h"
#include "core/reports/Planillas.h"
#include "printing/ui/PaginaWeb.h"
#include "support/ImportesVisibles.h"
#include "support/Rutas.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("TRV_PROGRAM_DIR", QFile::encodeName(home.filePath(QStringLiteral("programa"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
        QDir().mkpath(home.filePath(QStringLiteral("programa")));
    }
    // The web engine draws in software and, as root, without its sandbox.
    trv::PrepararMotorWeb();
    QApplication app(argc, argv);
    // The .xls reader of this build, not one beside the test program.
    trv::SetProgramaLectorXls(BuildPath(QStringLiteral("bin/trv-xls")));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Every window a test opens shows its amounts with their separators.
    trv::test::VigilarFormatoDeVentanas();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    trv::LiberarDataModule();
    trv::test::DropCreatedSchemas();
    return result;
}
