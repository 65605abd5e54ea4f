#include "core/ui/Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace trv {

QLocale RegionDelPuesto(const QLocale& sistema)
{
    if (sistema.language() == QLocale::C)
        return QLocale(QLocale::Spanish, QLocale::Argentina);
    return sistema;
}

void AplicarRegionDelPuesto() { QLocale::setDefault(RegionDelPuesto()); }

QTranslator* CargarTraduccionesQt(const QLocale& locale)
{
    if (!QCoreApplication::instance())
        return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace trv
