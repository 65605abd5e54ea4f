#pragma once
// Text files written line by line: the tax-agency files. Windows-1252 text, every line ended by CR LF,
// no byte-order mark.
#include <QString>

class QFile;

namespace trv {

// Creates (or empties) the file. Throws AppError when it cannot.
void CrearTxt(const QString& nombreTxt);
// Appends one line, creating the file when missing; an existing file is never
// emptied. Throws AppError when it cannot.
void AgregaTxt(const QString& nombreTxt, const QString& linea);
// False when the file already exists; otherwise creates it empty and returns
// true. Throws AppError when it cannot be created.
bool CrearArchivo(const QString& nombreArchivoTxt);

// One line (Windows-1252, CR LF) into an open file; flushing it. Both throw
// AppError naming the file and the reason when the write fails.
void EscribeLineaTxt(QFile& f, const QString& linea);
void CierraTxt(QFile& f);

} // namespace trv
