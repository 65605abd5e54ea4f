#pragma once
// Text files written line by line: the tax-agency files and the files made of
// one text column of a query. Windows-1252 text, every line ended by CR LF,
// no byte-order mark.
#include <QString>

namespace trv {

class DataCursor;

// Creates (or empties) the file. Throws AppError when it cannot.
void CrearTxt(const QString& nombreTxt);
// Appends one line, creating the file when missing; an existing file is never
// emptied. Throws AppError when it cannot.
void AgregaTxt(const QString& nombreTxt, const QString& linea);
// False when the file already exists; otherwise creates it empty and returns
// true. Throws AppError when it cannot be created.
bool CrearArchivo(const QString& nombreArchivoTxt);

// Writes the given text column of every row of an open query, from the first
// row on, one row per line, into a NEW file. Shows "No se pudo crear el
// archivo, o ya existe." when the file exists or cannot be created, and "La
// query no fue ejecutada." when the query is not open (the new file stays,
// empty); both return false. Otherwise true when the file exists afterwards.
// The query is left on its last row.
bool CrearArchivoTxtConCampoStrDeTabla(DataCursor& myQuery, const QString& campoStrQuery,
                                       const QString& nombreArchivoTxt);

} // namespace trv
