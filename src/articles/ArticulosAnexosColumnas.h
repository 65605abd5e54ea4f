#pragma once
// The column map of Articulos_Imagenes.
#include "core/data/ColumnMap.h"

#include <QString>

namespace trv {

// An image of an article: its bytes live in the server's file store under
// FileNameServer; FileName is the plain name it came with.
struct TRArticuloImagen {
    qint64 IdArtImagenes = 0;
    qint64 IdArticulo = 0;
    QString FileName;
    QString FileNameServer;
    qint32 IdUsuario = 0;
    quint8 Estado = 0;
};
// FechaHoraAlta, LastUpdate and Estado keep the table's defaults on insert.
const ColumnMap<TRArticuloImagen>& ColumnasArticuloImagen();

} // namespace trv
