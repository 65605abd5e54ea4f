#include "core/data/ArchivoTextoConsulta.h"

#include "core/data/DataCursor.h"
#include "core/seam/AppError.h"
#include "core/settings/ArchivosTexto.h"

#include <QFile>

namespace trv {

bool CrearArchivoTxtConCampoStrDeTabla(DataCursor& myQuery, const QString& campoStrQuery,
                                       const QString& nombreArchivoTxt)
{
    // The name is taken first, as a new empty file: an existing file is
    // never touched.
    bool creado = false;
    try {
        creado = !nombreArchivoTxt.isEmpty() && CrearArchivo(nombreArchivoTxt);
    } catch (const ErrorArchivo&) {
        creado = false;
    }
    if (!creado)
        throw AppError(QStringLiteral("No se pudo crear el archivo, o ya existe."));
    if (!myQuery.active())
        throw AppError(QStringLiteral("La query no fue ejecutada."));
    // Then its lines, all of them or none: a failure takes back the new file.
    try {
        QByteArray lineas;
        if (myQuery.first()) {
            if (myQuery.current()->indexOf(campoStrQuery) < 0)
                throw AppError(QStringLiteral("La consulta no tiene el campo %1.").arg(campoStrQuery));
            do {
                lineas += BytesLineaTxt(myQuery.value(campoStrQuery).toString());
            } while (myQuery.next());
            myQuery.first();
            while (myQuery.recNo() + 1 < myQuery.recordCount())
                myQuery.next();
        }
        GrupoArchivosTxt grupo;
        grupo.Agregar(nombreArchivoTxt, lineas);
        grupo.Confirmar();
    } catch (...) {
        QFile::remove(nombreArchivoTxt);
        throw;
    }
    return QFile::exists(nombreArchivoTxt);
}

} // namespace trv
