#pragma once
// "Muestra de ...": the article search. The model builds the list query of
// one price type once per opening, adds the conditions of a search (code,
// words of the description, brand, sale or purchase, kinds, categories, the
// user's filters) and keeps the list and the detail of its current row. The
// window (articles/ui/FrmArticulosMuestra.h) holds the controls.
#include "articles/TArticulos.h"
#include "core/data/DataCursor.h"

#include <QList>
#include <QString>

namespace trv {

// The search edit a search runs with.
enum class TEditBusquedaArt { Codigo, Descripcion, Marca };

// What an opening of the finder lists.
struct TOpcionesMuestraArticulos {
    TArticulosOrdenadosX ArtOrdX = ArtOrdXDescripcion;
    // Comma list of category numbers; empty: every category.
    QString RubrosIN;
    // Empty: every kind.
    TSOBTiposArticulos Tipos;
    bool EsParaVenta = true;
    bool EsParaCompra = true;
    // "Todos" of the active/all panel chosen: deleted rows stay out, the
    // inactive ones are listed.
    bool Todos = false;
};

// "Muestra de" and the kinds listed: " Artículos Generales" for none, then
// " Artículos", " Servicios", " Gastos", " Insumos" for kinds 1 to 4.
QString CaptionMuestraArticulos(const TSOBTiposArticulos& Tipos);

// A word of a description search with only blank, '-', '.', digits, A-Z,
// '_', a-z and the Spanish accented letters and Ñ/ñ kept, leading blanks
// removed.
QString LimpiarPalabraBusqueda(const QString& Palabra);

// Raises ErrorAlUsuario unless the text is a comma list of numbers (digits
// and commas only, no empty item); an empty text passes.
void ChkListaNumerosSql(const QString& Lista, const QString& Que);

// The SQL of a price column with taxes, as the price list adds them: price
// x (1 + rate/100 x taxed share/100); Tasa is the alias of TasasIva joined
// on the article's rate, Art the article's.
QString SqlPrecioConIVA(const QString& Columna, const QString& Art, const QString& Tasa);

class TMuestraArticulos {
public:
    explicit TMuestraArticulos(const TOpcionesMuestraArticulos& Opciones);

    TOpcionesMuestraArticulos& Opciones() { return m_op; }
    const TOpcionesMuestraArticulos& Opciones() const { return m_op; }

    // Builds the list's SELECT for the price type. A type without a valid
    // price column lists price 0 and AvisoPrecio tells why.
    void PrepararTipoPrecio(quint8 TipoPrecio);
    const QString& SqlOri() const { return m_sqlOri; }
    // "Precio " and the type's name.
    const QString& TituloPrecio() const { return m_tituloPrecio; }
    const QString& NombreTipoPrecio() const { return m_nombreTipo; }
    const QString& AvisoPrecio() const { return m_avisoPrecio; }
    quint8 TipoPrecio() const { return m_tipoPrecio; }

    // Branch settings read at construction.
    bool PreciosConImps = false;
    bool UsaMarcas = false;

    // The SQL of a search (changes nothing). IdMarca 0: no brand condition.
    QString SqlBusqueda(TEditBusquedaArt Edit, const QString& Texto, qint32 IdMarca) const;
    // Runs it; the list opens on its first row with its detail. Returns the
    // number of rows.
    int Buscar(TEditBusquedaArt Edit, const QString& Texto, qint32 IdMarca);

    // Id_Articulo, Codigo, Descripcion, Rubro, Precio, PrecioFinal,
    // DivisaSimbolo, Marca, Stock, UbicacionFisica, EsOferta, DescuentoFijo,
    // Id_TasaIVA.
    DataCursor MyQMuestra;
    // The lower panels' values of the current row.
    DataCursor MyQDetalle;
    void AbrirDetalle();
    qint32 IdActual() const;
    // Ids of every listed row, in list order, comma-separated.
    QString IdsListados() const;

    // "Sin Marca" (0) and the live brands ordered by name.
    static QList<QPair<qint32, QString>> Marcas();

private:
    TOpcionesMuestraArticulos m_op;
    quint8 m_tipoPrecio = 0;
    QString m_sqlOri;
    QString m_tituloPrecio;
    QString m_nombreTipo;
    QString m_avisoPrecio;
};

} // namespace trv
