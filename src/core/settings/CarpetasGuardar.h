#pragma once
// Where the save dialog of a file the module writes opens: in the folder the
// user last chose for that file (a setting of the user's store, one per file
// name proposed), or in the user's documents folder the first time; never in
// the folder the program happened to start in.
#include <QString>

namespace trv {

// The path a save dialog starts on for a proposed file: a name without a
// folder goes into the remembered folder (or the documents folder); a path
// with its own folder stays as it is.
QString RutaInicialGuardar(const QString& propuesto);
// Remembers the folder of the chosen file for the proposed name. A store
// that cannot be written is logged and the choice not remembered.
void RecordarCarpetaGuardada(const QString& propuesto, const QString& elegido);

} // namespace trv
