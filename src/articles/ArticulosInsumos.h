#pragma once
// Articles produced from other articles: whether an article has supplies,
// the whole supplies tree of an article for a quantity to produce with the
// quantity and cost of every node, and the decomposition of composite
// (scale) bar codes into an article code, a quantity and a unit.
//
// The tree is computed by the server, level by level, in temporary tables of
// the connection (N1 to N10, and InsTMP with every node): each level costs
// one read and one script whatever its number of nodes.
#include "articles/TArticulos.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/FixedText.h"

#include <QString>

#include <array>

namespace trv {

// One node of the supplies tree.
struct TRInsumo {
    qint32 IdInsumo = 0;    // not filled by the tree
    qint64 IdEntidad = 0;   // not filled by the tree
    qint32 IdArticulo = 0;  // the node's parent article
    qint32 IdArtInsumo = 0; // the node's article (the supply)
    bool TieneInsumos = false;
    double Cantidad = 0;       // quantity needed for the quantity to produce
    double CostoUnit = 0;      // leaves only; 0 for a node with supplies
    double CostoXCantidad = 0; // cost of the node for that quantity
    FixedText<80> Orden;       // ordering code: sort or indent with Nivel
    quint8 Nivel = 0;          // 1 for the direct supplies of the article
    quint16 IdUsuario = 0;     // not filled by the tree
    quint8 Estado = 0;         // not filled by the tree
};

// The nodes a tree may hold, and the whole tree as the caller receives it
// (entry 1 of the tree is element 0).
inline constexpr int MaxInsumosArbol = 255;
using TARInsumos = std::array<TRInsumo, MaxInsumosArbol>;

// The deepest level a tree may reach: the tenth work table has no level
// below it to expand into.
inline constexpr int MaxNivelesArbolInsumos = MaxNivelesInsumos - 1;

inline const QString kErrArbolInsumosNiveles =
    QStringLiteral("El árbol de insumos tiene más de 9 niveles (o un insumo que se contiene a sí mismo); "
                   "no se puede calcular.");
inline const QString kErrArbolInsumosNodos =
    QStringLiteral("El árbol de insumos tiene más de 255 insumos; no se puede calcular.");

// Number of the article's supply rows neither deleted nor annulled in Cant;
// the result is Cant > 0. For id 0: false and Cant untouched.
bool ArticuloTieneInsumos(qint32 IdArt, qint32& Cant);

// Builds the supplies tree of the article for CantidadAProducir (taken with
// two decimals, cut: 1.239 is 1.23). Every node gets the quantity needed and
// its cost: a leaf its cost price times the quantity, a node with supplies
// the sum of its children. CostoTotal is the sum over the direct supplies.
// Nodes fill ARInsumos level after level. False (CostoTotal 0, the array
// empty) when the article has no supplies, and when the tree goes deeper
// than MaxNivelesArbolInsumos levels (a supply that contains itself does) or
// holds more than MaxInsumosArbol nodes: then the reason is told through
// Avisar first. Database errors reach the caller.
bool GetArbolDeInsumos(qint32 IdArtPadre, double CantidadAProducir, double& CostoTotal, TARInsumos& ARInsumos,
                       const TPreguntasPantalla& Preguntas = {});

// A decomposed composite bar code.
struct TRCodArtCompuesto {
    quint8 PrimerCharPais = 0; // not filled
    FixedText<20> Codigo;      // the article code, without leading zeros
    double Cantidad = 0;
    double Precio = 0; // not filled
    quint8 UnidadMedida = 0;
};

inline const QString kErrCantidadCodCompuesto =
    QStringLiteral("Error de conversion al intentar leer la Cantidad del codigo compuesto");
inline const QString kErrUnidadCodCompuesto =
    QStringLiteral("Error del conversion al intentar leer la Unidad de Medida del codigo compuesto");

// Reads a composite bar code with the model of the active company named by
// its first character (a model neither annulled nor deleted). False, with
// the record cleared, for an empty code, a first character that is not a
// digit (no query), no model, a quantity of 0, or digits that do not read
// as a number in the workstation's regional settings (the quantity's
// decimals follow a comma) or as a unit: those two tell their error
// through Avisar first.
bool GetCodigoArticuloModeloDescompuesto(const QString& ValorCodBarras, TRCodArtCompuesto& CodCompuesto,
                                         const TPreguntasPantalla& Preguntas = {});

} // namespace trv
