#pragma once
// Qt's own texts (standard buttons, file dialogs, context menus) in the
// workstation's language, so that every standard dialog speaks Spanish like
// the module's own windows.
#include <QLocale>

class QTranslator;

namespace trv {

// Installs Qt's translation for the locale (Spanish of Argentina falls back
// to Spanish) on the application. Returns the installed translator, owned by
// the application, or nullptr when no translation for the locale is found.
QTranslator* CargarTraduccionesQt(const QLocale& locale = QLocale());

} // namespace trv
