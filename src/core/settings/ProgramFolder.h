#pragma once
// The program folder: the folder of the running executable, where the INI
// file, the log and the other files "beside the executable" live. The
// environment variable TRV_PROGRAM_DIR points it elsewhere (installs whose
// program folder is read-only, tests).
#include <QString>

namespace trv {

inline constexpr const char* kProgramFolderVariable = "TRV_PROGRAM_DIR";

// The program folder with a trailing "/".
QString ProgramFolder();
// File name of the running executable, without its folder.
QString ExecutableFileName();
// Full path of the running executable.
QString ExecutablePath();

// Name of a file named after the executable: the executable's file name
// lower-cased with every ".exe" replaced by the extension, or the extension
// appended when there is none ("Modulo.exe" -> "modulo.ini", "trvimpuestos"
// -> "trvimpuestos.ini").
QString NameAfterExecutable(const QString& exeFileName, const QString& extension);
// That file in the program folder.
QString FileBesideExecutable(const QString& extension);

} // namespace trv
