#pragma once
// Reading articles: the whole record by id, code, extended code or
// description, and the single values the invoice editor asks for (a price
// for a price type, brand, unit, stock flag, fixed discount, the price of a
// composite article from its components, a special list's price and the
// last purchase from a supplier).
//
// A reader given id 0 gives its empty value without a query; a reader whose
// query finds no row gives it too. Database errors reach the caller.
#include "articles/TArticulos.h"

#include <QString>
#include <QVariant>

namespace trv {

// Every field to zero (empty texts, 0, false).
void VaciarRArticulo(TRArticulo& A);

// Loads one article into A (cleared first). By id any article is found,
// deleted ones and those of other companies too; by the other keys only the
// articles the active user sees (not deleted, of the active company when the
// user is restricted to it). An empty code or description finds nothing.
// ArtOrdXMayorImporte and ArtOrdXOrden take the first article the user sees.
// False when nothing was found (A stays cleared) or without connection.
bool GetRArticulo(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRArticulo& A);

QString GetCodigoArticulo(qint32 IdArt);
// "<code> - <description>".
QString GetCodYDescripcionArticulo(qint32 IdArt);
double GetDescuentoFijoArticulo(qint32 IdArt);
bool GetManejaStockArticulo(qint32 IdArt);
// DescAbrev of the unit of measure; empty for 0.
QString GetUnidadAbrev(quint16 Codigo);
QString GetMarcaNombre(qint32 IdMarca);

// Whether a name is one of the price columns of Articulos.
bool EsColumnaPrecioArticulos(const QString& columna);
// The price column of an active price type (TipoDePrecios.EqEnTablaArticulos):
// empty for a type that is not active or that names no price column (the
// latter written to the log).
QString ColumnaPrecioDeTipo(quint8 CodPrecio);
// The article's price for the price type, from the column the type names;
// 0 for a type without price column (no statement on Articulos is run).
double GetValorPrecioArticulo(qint32 IdArt, quint8 CodPrecio);

// Sum over the article's direct components (Articulos_Insumos neither
// annulled nor deleted) of the component's price for the type times its
// quantity; 0 without components.
double GetPrecioArticuloCompuesto(qint32 IdArtCompuesto, quint8 TipoPrecio);

// The article's price in a special price list (first row not deleted). False
// with PrecioEspecial untouched when an id is 0; otherwise PrecioEspecial is
// the price (0 without row) and the result whether it is above 0.
bool GetPrecioFromListaEspecial(qint32 IdListaEspecial, qint32 IdArt, double& PrecioEspecial);

// The latest purchase-invoice line of the article from the supplier (by
// date, then voucher id, neither deleted nor annulled): its compound
// discount text, its discount percentage, its net price.
QString GetUltDescuentoCompuestoArticuloCompra(qint32 IdArt, qint32 IdProveedor);
double GetUltDescuentoArticuloCompraAEmpresa(qint32 IdArt, qint32 IdProveedor);
double GetUltNetoGravadoArticuloCompraAEmpresa(qint32 IdArt, qint32 IdProveedor);

} // namespace trv
