#pragma once
// The printed list of a given set of articles: code, description,
// category, stock, one sale price and, when allowed, the last cost.
#include "core/data/DataCursor.h"

#include <QString>

namespace trv {

class ReporteQr;

struct TOpcionesRptArticulos {
    bool OrdenadosXDescripcion = true;
    bool ConPrecioCosto = false;
    // Comma list of article ids (digits and commas only).
    QString Ids;
};

class TRptArticulos {
public:
    explicit TRptArticulos(const TOpcionesRptArticulos& Opciones);

    // The report's query (changes nothing); raises ErrorAlUsuario for an id
    // list that is not one.
    QString Sql() const;
    // Runs the query: the articles of the list that are in the price list,
    // of the user's company and not deleted. Returns the number of rows.
    int Abrir();
    // "Reporte de Articulos por Descripción" / "... por Código".
    QString TituloReporte() const;
    // "Articulos por Descripción" / "Articulos por Código".
    QString TituloLinea() const;
    // "Precio " + the current price type's name (+ " Final" with taxes).
    QString TituloPrecio() const;
    // Not empty when the current price type names no price column (the
    // prices print as 0).
    const QString& AvisoPrecio() const { return m_avisoPrecio; }
    // Lays out the rows of the last Abrir.
    void Armar(ReporteQr& QR);

    // Codigo, Descripcion, Rubro, Stock, CostoUltimaCompra, Precio.
    DataCursor Datos;

private:
    TOpcionesRptArticulos m_op;
    bool m_conImps = false;
    QString m_columnaPrecio;
    QString m_nombreTipo;
    QString m_avisoPrecio;
};

} // namespace trv
