// Test main: a GUI application on the offscreen platform (windows are tested
// without a screen) and the regional settings of Argentina (decimal comma,
// day-month-year), as on the workstations the module runs on.
#include "core/DataModule.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    trv::LiberarDataModule();
    trv::test::DropCreatedSchemas();
    return result;
}
