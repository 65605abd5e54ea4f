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
