#pragma once
// A text file made of one text column of a query: Windows-1252 text, every
// line ended by CR LF.
#include <QString>

namespace trv {

class DataCursor;

// Writes the given text column of every row of an open query, from the first
// row on, one row per line, into a NEW file. Raises AppError "No se pudo
// crear el archivo, o ya existe." when the file exists or cannot be created,
// and "La query no fue ejecutada." when the query is not open (the new file
// stays, empty). Otherwise true when the file exists afterwards.
// The query is left on its last row.
bool CrearArchivoTxtConCampoStrDeTabla(DataCursor& myQuery, const QString& campoStrQuery,
                                       const QString& nombreArchivoTxt);

} // namespace trv
