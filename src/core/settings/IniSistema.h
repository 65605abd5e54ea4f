#pragma once
// The installation's settings file beside the executable: its name, its
// system section, its creation with the default lines and the readers of
// texts, integers and "SI"/"NO" switches. Every read opens the file anew, so
// an edit takes effect without restarting the module.
#include <QString>
#include <QStringList>

namespace trv {

// Full path of the INI file (program folder + executable name lower-cased,
// ".exe" replaced by ".ini"); empty before InicIni.
QString NombreINI();
// The system section: the executable's file name, ".exe" removed (letter case
// as written) and its first letter upper-cased; empty before InicIni.
QString SeccionIniSistema();
// The same rules on a given executable file name.
QString SeccionIniParaEjecutable(const QString& exeFileName);

// The lines a new INI file is created with.
QStringList LineasIniPorDefecto(const QString& seccionSistema);

// Sets the INI file's name and section, creates the file with the default
// lines when missing (an existing file is never changed) and lets the
// installation settings (scrambler key, superuser accounts) be read from its
// system section. When the name cannot be worked out, shows "Error fatal en
// archivo de configuración INI." and ends the module.
void InicIni();
// Creates or empties the file; with inicializa, writes the default lines.
// Throws AppError when the file cannot be written.
void CrearINI(bool inicializa);

bool ExisteSeccion(const QString& seccion);
// The value with every blank removed, also inside it; empty when missing.
QString LeerINIStr(const QString& seccion, const QString& item);
// The value as a decimal integer; 0 when missing or not a number.
int LeerINIInt(const QString& seccion, const QString& item);
// On only when the value, without any blank and upper-cased, is exactly "SI".
bool LeerINIBool(const QString& seccion, const QString& item);
// "DefaultDB" of the system section as two digits ("07"; "00" when missing).
QString LeerIniDefaultDB();
bool LeerIniDebug();
bool LeerIniSoundsMute();
bool LeerIniQueryDebug();

// Forgets the file name and section (the end of the module, tests).
void LiberarIni();

} // namespace trv
