#pragma once
// Article codes: a new article from a code and a description (the code
// suggested by the articles' numbering series, the account asked for when
// the accounting settings want one), an article asked for by its code or
// bar code, and the codes suppliers give the articles they sell (table
// Articulos_Proveedores).
#include "articles/TArticulos.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>

namespace trv {

inline const QString kArtSinCodigo = QStringLiteral("Debe asignar un Código");
inline const QString kArtSinDescripcion = QStringLiteral("Debe asignar una Descripción");
inline const QString kTituloAltaRapidaArticulo = QStringLiteral("Ingrese Nuevo Código Artículo");
inline const QString kTituloCodigoArticulo = QStringLiteral("Ingrese Código Artículo");
// The numbering series of articles and its category set.
inline constexpr quint8 kObjetoCodificacionArticulos = 1;
// Accounting assignment of a new article: group and object kind.
inline constexpr qint32 kGrupoImputacionArticulo = 2;
inline constexpr qint32 kTipoImputacionArticulo = 22;

// "El Artículo "<code>" ya existe"
QString TextoArticuloYaExiste(const QString& Codigo);
// "El Artículo "<code>" se encuentra desactivo."
QString TextoArticuloDesactivo(const QString& Codigo);
// "El Artículo "<code>" no existe"
QString TextoArticuloNoExiste(const QString& Codigo);
// "La Empresa "<code>" no existe"
QString TextoEmpresaNoExisteArt(const QString& Codigo);
// "No se encuentra Códígo de proveedor "<text>""
QString TextoCodigoProveedorNoEncontrado(const QString& Texto);
// "Imputar Cuenta a <code> - <description>"
QString TituloImputacionArticulo(const QString& Codigo, const QString& Descripcion);

// ---- Quick creation ------------------------------------------------------------
enum class TGuardadoAltaArticulo {
    Detenido, // a refusal was told; the dialog stays open
    Fallido,  // the article was not stored; the dialog closes with 2
    Guardado, // stored; the dialog closes with 1
};

class TAltaRapidaArticulo {
public:
    // The series' next code (object 1, category set 0), not moved; false,
    // and the suggestion forgotten, without one.
    bool SugerirCodigo(QString& Codigo);
    // Whether an article the user sees has that code; one that has forgets
    // the suggestion. An empty code is no article.
    bool CodigoExiste(const QString& Codigo);
    // Stores the new article with its defaults, the code (20 characters at
    // most, also as its extended code) and the description (120). The
    // series advances only after the article was stored; when the settings
    // ask for it, the account chosen in the chart's picker is assigned.
    // A refused store (another workstation took the code) is told and ends
    // Fallido, the series untouched. A is the stored article on Guardado.
    TGuardadoAltaArticulo Guardar(const QString& Codigo, const QString& Descripcion, TRArticulo& A,
                                  const TPreguntasPantalla& Avisos);
    bool SugNuevoCod() const { return m_sugerido; }
    quint8 IdConjuntoArt() const { return m_idConjunto; }

private:
    bool m_sugerido = false;
    QString m_codigoSugerido;
    quint8 m_idConjunto = 0;
};

// ---- Code prompt ----------------------------------------------------------------
enum class TBusquedaCodigoArticulo { Vacio, Encontrado, Desactivo, NoExiste };
// Up to 10 characters by Codigo, longer ones (bar codes) by CodigoExtenso.
// A is the article found when Encontrado, cleared otherwise: a deactivated
// article (21) is never given.
TBusquedaCodigoArticulo BuscarArticuloPorCodigo(const QString& Codigo, TRArticulo& A);
// The status-bar text of a look-up (empty for Vacio and Encontrado).
QString TextoBusquedaCodigo(TBusquedaCodigoArticulo r, const QString& Codigo);

// ---- Supplier codes ------------------------------------------------------------
// The rows not deleted whose supplier code equals the text, or with
// Similares begins with it (the text searched as typed: "%" and "_" match
// themselves), of one supplier when IdProveedor > 0: Id_Articulo,
// CodigoPropio, CodigoProv, Descripcion, CodProveedor; by supplier code.
QString ConsultaCodigosProveedor(const QString& Texto, bool Similares, qint32 IdProveedor);
// The suppliers of an article (active rows), one line per supplier:
// Id_Proveedor, CodProveedor, Nombre.
QString ConsultaProveedoresArticulo(qint32 IdArt);
// The codes that supplier gives the article (active rows with a code), by
// code: CodigoProv.
QString ConsultaCodigosDeProveedorArticulo(qint32 IdArt, qint32 IdProveedor);
// Whether the article exists and has an active supplier row.
bool ArticuloTieneProveedores(qint32 IdArt);

} // namespace trv
