#pragma once
// The composition editor of an article: a working copy of its supplies
// (Articulos_Insumos) edited in memory of the server and written back in one
// transaction, the cost tree of the article and its composite prices. Each
// open editor holds a slot (1 to kMaxEditoresInsumos) and its own working
// and tree tables named by it, so nested editors never share rows.
#include "articles/ArticulosInsumos.h"
#include "articles/TArticulos.h"
#include "core/data/DataCursor.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>

namespace trv {

inline constexpr int kMaxEditoresInsumos = 32;
inline const QString kMaxEditoresInsumosAlcanzado =
    QStringLiteral("Se ha alcanzado el máximo de editores de insumos abiertos.");
inline const QString kTituloCantidadInsumo = QStringLiteral("Indique Cantidad de Unitdades");
inline const QString kPreguntaGuardarInsumos = QStringLiteral("Desea guardar los cambios realizados?");
// The price types the composite prices are shown for, in order.
inline constexpr quint8 kTiposPrecioCompuesto[] = {1, 2, 3, 4, 5, 7, 8};

// The first free slot taken, 0 when all are taken; given back by Liberar.
int TomarRanuraEditorInsumos();
void LiberarRanuraEditorInsumos(int Ranura);
int RanurasEditorInsumosTomadas();

// "Composición de <code> - <description>"
QString TituloComposicion(const TRArticulo& A);
// "El Articulo <code> - <description> ya se encuentra asignado."
QString TextoInsumoYaAsignado(const QString& Codigo, const QString& Descripcion);
// "Seguro de eliminar el Insumo <description>?"
QString PreguntaEliminarInsumo(const QString& Descripcion);
// The refusal of a supply that would make the tree a cycle.
QString TextoInsumoCiclico(const QString& CodInsumo, const QString& CodArticulo);
// The kinds an article of the kind may take as supplies.
TSOBTiposArticulos TiposInsumoPermitidos(quint8 TipoArticulo);

class TEditorInsumos {
public:
    // The slot must have been taken; the tables are made by Abrir.
    TEditorInsumos(qint32 IdArticulo, int Ranura);
    // Drops the editor's tables.
    ~TEditorInsumos();
    TEditorInsumos(const TEditorInsumos&) = delete;
    TEditorInsumos& operator=(const TEditorInsumos&) = delete;

    QString TablaTrabajo() const;
    QString TablaArbol() const;
    // Loads the article and copies its supplies not deleted.
    void Abrir();
    const TRArticulo& Art() const { return m_art; }
    // The working rows not deleted: Id_ArtInsumo, Codigo, Descripcion,
    // Cantidad, Unidad, TieneInsumos.
    DataCursor Lista;
    void LeerLista();
    bool DoChange = false;

    bool YaAsignado(qint32 IdArtInsumo) const;
    // Empty when the supply may go in; otherwise why not (a cycle).
    QString RechazoInsumo(qint32 IdArtInsumo) const;
    // A working row of the supply (refused with ErrorAlUsuario when it is
    // already there or makes a cycle).
    void Agregar(qint32 IdArtInsumo, double Cantidad);
    // The quantity (cut to 2 decimals) of the supply's working rows.
    void CambiarCantidad(qint32 IdArtInsumo, double Cantidad);
    // The supply's working rows marked deleted.
    void Eliminar(qint32 IdArtInsumo);
    // Writes the working copy in one transaction: rows kept take their new
    // values (deletions become state 22), new rows not deleted are inserted.
    // A failure leaves the table as it was and the working copy untouched.
    void Guardar();

    // The cost tree for one unit into the tree table; false (tree empty)
    // when it cannot be computed. Arbol lists it by Orden: ArbolInsumos,
    // Id_ArtInsumo, Cantidad, Unidad, CostoUnit, CostoXCantidad,
    // TieneInsumos, Nivel.
    bool ArmarArbol(const TPreguntasPantalla& Avisos);
    DataCursor Arbol;
    // One line per price type of kTiposPrecioCompuesto: name, " : " and the
    // composite price with the branch's price decimals; joined by CR.
    QString TextoPrecios() const;
    QString TituloPrecios() const;

private:
    void CrearTrabajo();
    qint32 m_idArt = 0;
    int m_ranura = 0;
    TRArticulo m_art;
};

} // namespace trv
