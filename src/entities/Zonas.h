#pragma once
// Zones of the active company (routes, sellers, delivery): a code and a
// description each, kept and picked by the zones window.
#include "entities/TEmpresas.h"

#include <QString>

class QSqlRecord;

namespace trv {

class DataCursor;

// Opens the active company's zones that are neither annulled nor deleted,
// in the order they were made, on a window's query.
void AbrirZonas(DataCursor& q);
TRZona ZonaDeFila(const QSqlRecord& r);

// A zone of the active company, neither annulled nor deleted, has the code.
bool ExisteZonaXCod(const QString& Codigo);
// The text of the refusal of a code in use: Código "X" Existente.
QString TextoZonaExistente(const QString& Codigo);
// Stores a zone: the code in upper case, the description with its first
// letter in upper case. A new zone (IdZona 0) belongs to the active company,
// is active and gets its id back; its code must be free (ErrorAlUsuario with
// TextoZonaExistente otherwise). An existing zone keeps any code it is given.
void GrabarZona(TRZona& Z);
// Marks a zone of the active company deleted (22).
void EliminarZona(qint64 IdZona);

} // namespace trv
