#include "core/ui/Traducciones.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

using namespace trv;

// Standard buttons and file dialogs take their texts from Qt's translation.
TEST(TraduccionesQt, StandardDialogsSpeakSpanish)
{
    QTranslator* t = CargarTraduccionesQt(QLocale(QLocale::Spanish, QLocale::Argentina));
    ASSERT_NE(t, nullptr) << "Qt's Spanish translation is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nombre de fichero:"));
    QCoreApplication::removeTranslator(t);
    delete t;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// A machine without regional settings works with those of Argentina; one
// with its own keeps them.
TEST(TraduccionesQt, WithoutRegionalSettingsTheModuleTakesArgentinas)
{
    const QLocale sinRegion = RegionDelPuesto(QLocale::c());
    EXPECT_EQ(sinRegion.language(), QLocale::Spanish);
    EXPECT_EQ(sinRegion.territory(), QLocale::Argentina);
    EXPECT_EQ(sinRegion.toString(6509963.0, 'f', 2), QStringLiteral("6.509.963,00"));
    const QLocale propia(QLocale::German, QLocale::Germany);
    EXPECT_EQ(RegionDelPuesto(propia), propia);
    const QLocale ar(QLocale::Spanish, QLocale::Argentina);
    EXPECT_EQ(RegionDelPuesto(ar), ar);
}
