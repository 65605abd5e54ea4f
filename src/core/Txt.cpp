/*
 * Writes text files, opening and closing the file within each call, so no handle is shared between
 * calls. Put encodes and writes a line, and Fail turns a file error into an AppError; the query
 * export shows a message box for its refusals instead.
 */
#include "core/Txt.h"

#include "core/AppError.h"
#include "core/Cp1252.h"
#include "core/DataCursor.h"
#include "core/Mensajes.h"

#include <QFile>

namespace trv {
namespace {

[[noreturn]] void Fail(const QFile& f)
{
    throw AppError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(f.fileName(), f.errorString()));
}

void Put(QFile& f, const QString& line)
{
    const QByteArray bytes = ToCp1252(line) + "\r\n";
    // A short write counts as a failure too.
    if (f.write(bytes) != bytes.size())
        Fail(f);
}

} // namespace

void CrearTxt(const QString& nombreTxt)
{
    QFile f(nombreTxt);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail(f);
}

void AgregaTxt(const QString& nombreTxt, const QString& linea)
{
    QFile f(nombreTxt);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        Fail(f);
    Put(f, linea);
    // Write errors may only show when the buffer is emptied, and the destructor would not report
    // them.
    if (!f.flush())
        Fail(f);
}

bool CrearArchivo(const QString& nombreArchivoTxt)
{
    QFile f(nombreArchivoTxt);
    if (f.exists())
        return false;
    // NewOnly makes the open fail if the file has appeared since the check, instead of emptying
    // it.
    if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        Fail(f);
    return true;
}

bool CrearArchivoTxtConCampoStrDeTabla(DataCursor& myQuery, const QString& campoStrQuery,
                                       const QString& nombreArchivoTxt)
{
    QFile f(nombreArchivoTxt);
    if (nombreArchivoTxt.isEmpty() || f.exists() || !f.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        MsjError(QStringLiteral("No se pudo crear el archivo, o ya existe."));
        return false;
    }
    if (!myQuery.active()) {
        MsjError(QStringLiteral("La query no fue ejecutada."));
        return false;
    }
    if (myQuery.first()) {
        // Checked once up front, since an unknown column would otherwise just yield blank lines.
        if (myQuery.current()->indexOf(campoStrQuery) < 0)
            throw AppError(QStringLiteral("La consulta no tiene el campo %1.").arg(campoStrQuery));
        do {
            Put(f, myQuery.value(campoStrQuery).toString());
        } while (myQuery.next());
        // The loop ended past the last row; this walks back to it. With 3 rows it goes from 0 to 2
        // and stops.
        myQuery.first();
        while (myQuery.recNo() + 1 < myQuery.recordCount())
            myQuery.next();
    }
    if (!f.flush())
        Fail(f);
    f.close();
    return QFile::exists(nombreArchivoTxt);
}

} // namespace trv
