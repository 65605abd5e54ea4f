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
// A cleared record with the defaults of a new article: the active company
// and branch, unit 7, VAT rate 5 with its percentage, 100 % taxed, the
// company's first activity code, currency 'P', listed, sold, bought, keeps
// stock, type goods, state 20.
void InicRArticulo(TRArticulo& A);

// Loads one article into A (cleared first). By id any article is found,
// deleted ones and those of other companies too; by the other keys only the
// articles the active user sees (not deleted, of the active company when the
// user is restricted to it). An empty code or description finds nothing.
// ArtOrdXMayorImporte and ArtOrdXOrden take the first article the user sees.
// False when nothing was found (A stays cleared) or without connection.
bool GetRArticulo(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRArticulo& A);

// Stores A as a new article and reloads it from the row the server kept (the
// new id, trimmed texts, the defaults of the columns not written). The table
// is locked while the row goes in and its id is read back, so an insert of
// another workstation cannot come between; the lock is released also when a
// statement fails (the error reaches the caller). Texts are stored as typed.
// A code another article of the company holds (not deleted), checked under
// the same lock, is refused with ErrorAlUsuario "El Artículo "<code>" ya
// existe" and nothing is stored.
bool InsertRArticulo(TRArticulo& A);
// Marks deleted (22) every article without a code.
void BorrarArtVacio();

QString GetCodigoArticulo(qint32 IdArt);
// "<code> - <description>".
QString GetCodYDescripcionArticulo(qint32 IdArt);
double GetDescuentoFijoArticulo(qint32 IdArt);
bool GetManejaStockArticulo(qint32 IdArt);
// DescAbrev of the unit of measure; empty for 0.
QString GetUnidadAbrev(quint16 Codigo);
QString GetMarcaNombre(qint32 IdMarca);
// Id_Marca of the article (0 when it has none or does not exist).
qint32 GetIdMarcaArticulo(qint32 IdArt);
// The article a supplier's own code names (table Articulos_Proveedores,
// through the server's GetIdArticuloPorCodigoProveedor); 0 for an empty
// code, supplier 0 or no article. The code is looked up as typed.
qint32 GetIdArticuloPorCodigoProveedor(const QString& CodArtProveedor, qint32 IdProveedor);
// Code and name of a deposit. For IdDep 0 both outputs stay as they were;
// otherwise they are emptied and filled from the deposit's row.
void GetCodNomDeposito(qint32 IdDep, QString& CodDep, QString& NomDep);

// Last-operation date: set only when Fecha is later than the one stored (a
// stored empty date is left as it is).
void ActualizarFechaUltOperacionArticulo(qint32 IdArt, double Fecha);
// Last purchase: date, supplier id, code and name, when Fecha is later than
// the stored last-purchase date or none is stored.
void ActualizarDatosUltCompraArticulo(qint32 IdArt, qint32 IdProveedor, double Fecha);
// Last purchase cost, always; with a supplier other than 0 also the last
// supplier's id, code and name. Fecha is not stored.
void ActualizarCostoArticulo(qint32 IdArt, qint32 IdProveedor, double Fecha, double Valor);

// Stepping through the articles the user sees in code order (the server's
// CompletarCodigo). Id is 0 when there is none; the result is Id != 0. The
// codes are compared as typed.
bool GetFirstIdArticuloXCod(qint32& Id);
bool GetLastIdArticuloXCod(qint32& Id);
bool GetNextIdArticuloXCod(const QString& CodActual, qint32& Id);
bool GetPriorIdArticuloXCod(const QString& CodActual, qint32& Id);
bool GetIdArticuloXCod(const QString& Cod, qint32& Id);

// Articles the active user sees.
qint32 GetCantidadArticulos();
// Voucher lines of the article of the given types and states (every state
// but deleted when SoEstados is empty) that the user sees. An empty type set
// raises AppError: the count has nothing to count.
qint32 GetCantMovimientosXArticulo(qint32 IdArt, const TSetOfByte& SoTipos, const TSetOfByte& SoEstados);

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
