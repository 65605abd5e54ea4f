#include "core/data/ArchivoTextoConsulta.h"

#include "core/data/DataCursor.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/settings/ArchivosTexto.h"

#include <QFile>

namespace trv {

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
        if (myQuery.current()->indexOf(campoStrQuery) < 0)
            throw AppError(QStringLiteral("La consulta no tiene el campo %1.").arg(campoStrQuery));
        do {
            EscribeLineaTxt(f, myQuery.value(campoStrQuery).toString());
        } while (myQuery.next());
        myQuery.first();
        while (myQuery.recNo() + 1 < myQuery.recordCount())
            myQuery.next();
    }
    CierraTxt(f);
    return QFile::exists(nombreArchivoTxt);
}

} // namespace trv
