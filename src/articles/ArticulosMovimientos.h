#pragma once
// The article movement views' work: the voucher lines of one article (or of
// one article with one entity) between two dates copied into the session's
// table ArtMovs_TMP with incoming and outgoing quantities, unit cost and
// price, and the running stock balance; the purchase and sale lines of one
// entity; and their totals and averages. The windows (articles/ui) show
// what these leave.
#include "articles/TArticulos.h"
#include "core/text/Fechas.h"

#include <QString>
#include <QtGlobal>

namespace trv {

class DataCursor;

// Totals of a view, all 0 for a period without lines.
struct TTotalesMovArticulo {
    double TotalCantIngresos = 0;
    double TotalCantEgresos = 0;
    double TotalCosto = 0;
    double TotalPrecio = 0;
    double Diferencia() const { return TotalCantIngresos - TotalCantEgresos; }
    // Total cost over the quantity entered, total price over the quantity
    // taken out; 0 when the quantity is 0.
    double PromedioCosto() const;
    double PromedioPrecio() const;
};

// The article view: the lines of the article that move stock, dated within
// the period, with the cost of purchase lines and the prices of sale lines;
// the balance of an article counted in whole units (unit 7) rounded to the
// whole number at every step (halves to the even one).
TTotalesMovArticulo ArmarMovimientosDeArticulo(const TRArticulo& A, TDateTime Desde, TDateTime Hasta);

// The article-and-entity view: the lines of the article with the entity
// (Id_Empresa), of any stock effect. TipoComp is the voucher type the caller
// edits: for 95 every line's price is a cost, for 6 and 22 every line's
// discounted price is a sale price (and there is no undiscounted one).
// PrecioEnDivisaEquivalente divides the price by the voucher's equivalent
// currency rate.
TTotalesMovArticulo ArmarMovimientosDeArticuloAEmpresa(quint8 TipoComp, qint32 IdArticulo, qint32 IdEmpresa,
                                                       TDateTime Desde, TDateTime Hasta,
                                                       bool PrecioEnDivisaEquivalente = false);

// The rows ArtMovs_TMP holds, by date and line.
QString SqlArtMovs();

// The entity view's lines: purchase lines whose supplier (Id_Proveedor) is
// the entity and sale lines whose customer (Id_Empresa) is, dated within the
// period, by date, type, point of sale, number and line.
QString SqlMovimientosXEmpresa(qint32 IdEmp, TDateTime Desde, TDateTime Hasta);
// Their totals: cost and undiscounted price times quantity, in pesos.
TTotalesMovArticulo TotalesMovimientosXEmpresa(const DataCursor& lineas);

// The INI switches the views read: prices in the voucher's equivalent
// currency ("EsTrosvan") and the compound discount text shown instead of its
// percentage ("DescuentoCompuestoEnDetalle").
bool PrecioEnDivisaEquivalenteIni();
bool DescuentoCompuestoEnDetalleIni();

// Captions of the windows.
QString TituloMovimientosDeArticulo(const TRArticulo& A);
QString TituloMovimientosDeArticuloAEmpresa(const TRArticulo& A, const QString& CodEmpresa,
                                            const QString& NombreEmpresa);
QString TituloMovimientosXEmpresa(const QString& CodEmpresa, const QString& NombreEmpresa);

} // namespace trv
