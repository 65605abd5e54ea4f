#pragma once
// The ZIP archive of one file, with an optional password (the archives of the
// provincial agency's declaration files).
#include <QString>

namespace trv {

enum TCompresor { TCArj, TC7Zip, TCRar, TCZip };

// Puts the one file into a new archive of the given name (an archive of that
// name is replaced; a failed run leaves no archive behind). The file is stored
// under its name without folder. A non-empty password encrypts it with the
// ZIP format's traditional encryption, the one every unzip program reads.
// A notice "Comprimiendo <file name>" shows while it runs. False, doing
// nothing, when either name is empty; false for every kind but TCZip and when
// the archive cannot be made.
bool ComprimirArchivo(TCompresor tipoCompresor, const QString& destinationFileName, const QString& fileToCompress,
                      const QString& psw);

} // namespace trv
