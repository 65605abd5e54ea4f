#pragma once
// Files and sounds carried inside the program (Qt resources under ":/recursos/").
#include <QString>

namespace trv {

// Resource path of a named item.
QString RutaRecurso(const QString& item);

// Writes the named resource to the file (created or replaced). False, writing
// nothing, for an empty file name; otherwise whether the file exists
// afterwards. Throws AppError when there is no such resource or the file
// cannot be written.
bool GetBinFromRES(const QString& item, const QString& outFileName);

// Plays a program sound. This build has no sound output: it plays nothing.
void PlayWavFromRES(const QString& item);

} // namespace trv
