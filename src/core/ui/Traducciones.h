#pragma once
// Qt's own texts (standard buttons, file dialogs, context menus) in the
// workstation's language, so that every standard dialog speaks Spanish like
// the module's own windows.
#include <QLocale>

class QTranslator;

namespace trv {

// The regional settings the module works with: the workstation's, or those
// of Argentina when the process has none (the "C" or POSIX locale of a
// machine set up without a language), so that numbers, dates and Qt's
// dialogs follow the Argentine conventions the agencies and users expect.
QLocale RegionDelPuesto(const QLocale& sistema = QLocale::system());
// Makes RegionDelPuesto the process's default locale.
void AplicarRegionDelPuesto();

// Installs Qt's translation for the locale (Spanish of Argentina falls back
// to Spanish) on the application. Returns the installed translator, owned by
// the application, or nullptr when no translation for the locale is found.
QTranslator* CargarTraduccionesQt(const QLocale& locale = QLocale());

} // namespace trv
