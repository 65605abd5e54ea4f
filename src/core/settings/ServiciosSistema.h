#pragma once
// Services of the operating system: the temporary folder, opening files with
// the desktop, starting programs, executable versions, folder listings and
// downloads.
#include "core/seam/Seam.h"

#include <QString>
#include <QStringList>

namespace trv {

// The temporary folder with a trailing "/", created when missing. Throws
// AppError when no temporary folder can be made.
QString GetWindowsTempDir();

// Opens an existing file with the program the desktop associates with it;
// nothing when the file is missing.
void ExecFromShell(const QString& fileName);
// Starts a program with its arguments without waiting for it (never through
// a shell: the arguments reach the program as they are); nothing without a
// program.
void ExecHideCommand(const QString& program, const QStringList& arguments);

// The version of an executable as four numbers joined by "."; the module's
// own executable carries its build version, any other file gives empty.
QString GetVersionExe(const QString& exeFile);

// At most this many names come back from GetArchivosDirectorio.
inline constexpr int kMaxArchivosDirectorio = 255;
// Names of the files of a folder that match the mask (letter case ignored),
// in name order: full paths with soloNombres, names without folder and
// extension without it.
QStringList GetArchivosDirectorio(const QString& dir, const QString& mascara, bool soloNombres);

// Downloads the address (HTTP or HTTPS; certificates checked with the
// system's trusted authorities and TLS defaults) into the file. True when the
// file exists afterwards; any failure gives false and leaves no partial file.
bool DownloadFileFromInternet(const QString& link, const QString& outFile);

// A system sound for a message kind. This build has no sound output.
void PlayWinBeep(MsgKind actionType);

} // namespace trv
