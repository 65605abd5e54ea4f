/*
 * Describes how an image record is laid out in Articulos_Imagenes, pairing column names with the
 * fields of TRArticuloImagen.
 */
#include "articles/ArticulosAnexosColumnas.h"

namespace trv {

const ColumnMap<TRArticuloImagen>& ColumnasArticuloImagen()
{
    using I = TRArticuloImagen;
    // Built on the first call and shared by later ones. The second list names the two columns for
    // which TRArticuloImagen has no field.
    static const ColumnMap<I> m(QStringLiteral("Articulos_Imagenes"),
                                {
                                    Col("Id_ArtImagenes", &I::IdArtImagenes).clave(),
                                    Col("Id_Articulo", &I::IdArticulo),
                                    Col("FileName", &I::FileName).maximo(80),
                                    Col("FileNameServer", &I::FileNameServer).maximo(120),
                                    Col("Id_Usuario", &I::IdUsuario),
                                    Col("Estado", &I::Estado).soloLectura(),
                                },
                                {QStringLiteral("FechaHoraAlta"), QStringLiteral("LastUpdate")});
    return m;
}

} // namespace trv
