#include "core/settings/ArchivosTexto.h"

#include "core/seam/AppError.h"
#include "core/text/Cp1252.h"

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
    if (!f.flush())
        Fail(f);
}

bool CrearArchivo(const QString& nombreArchivoTxt)
{
    QFile f(nombreArchivoTxt);
    if (f.exists())
        return false;
    if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        Fail(f);
    return true;
}

void EscribeLineaTxt(QFile& f, const QString& linea)
{
    Put(f, linea);
}

void CierraTxt(QFile& f)
{
    if (!f.flush())
        Fail(f);
    f.close();
}

} // namespace trv
