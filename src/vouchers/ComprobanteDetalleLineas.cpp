/*
 * Reads a voucher's lines with their delivered and pending quantities, and writes back a hand
 * correction of one pending quantity. GetDetalleComprobante builds one query whose columns, joins
 * and filters depend on the voucher's type and the use, then prices each row in code.
 * CambiarPendiente takes such a line, checks it with the same limit functions the header offers to
 * callers, and runs its script in one transaction. There the states go from CompDetallesCalc to
 * ComprobantesDetalles, and the voucher's own state is set last.
 */
#include "vouchers/ComprobanteDetalleLineas.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace trv {

namespace {

// Quantities are compared to the cent they are written with.
constexpr double kTolerancia = 0.005;

// The price less the line's discount, then less the voucher's: both are
// percentages.
double AplicarDescuentos(double precio, double descuento, double descuentoTotal)
{
    // The discounts apply one after the other and are not added: 100 with 10 and 5 percent goes to
    // 90 and then to 85.5, where a single 15 percent would give 85.
    const double conLinea = precio - precio * descuento / 100.0;
    return conLinea - conLinea * descuentoTotal / 100.0;
}

} // namespace

bool EsComprobanteConPendientes(quint8 Tipo, TUsoDetalle Uso, bool BajaStockSoloConRemito)
{
    if (Tipo == 10 || Tipo == 126 || Presupuestos.contains(Tipo) || Remitos.contains(Tipo))
        return true;
    // For viewing, types 95 and 114 go on to the invoice test below like any other type.
    if (Uso == TUsoDetalle::ElegirLineas && (Tipo == 95 || Tipo == 114))
        return true;
    return BajaStockSoloConRemito && FacturasDeVenta.contains(Tipo);
}

TDetalleComprobante GetDetalleComprobante(const TRComprobante& C, TUsoDetalle Uso, bool SoloPendientes,
                                          const SetOfTipoComprobante& SoBTipoArticulos)
{
    TDetalleComprobante d;
    const QString id = N(C.IdComprobante);
    // The branch setting is read only for sales invoices, since && stops before the call for other
    // types.
    d.ConPendientes = EsComprobanteConPendientes(
        C.TipoComprobante, Uso, FacturasDeVenta.contains(C.TipoComprobante) && BajaStockSoloConRemito());
    d.DeConcepto = FacturasDeVenta.contains(C.TipoComprobante) && EsComprobanteDeConcepto(C.IdComprobante);
    const bool deCobro = Valor<bool>(QStringLiteral("SELECT EsComprobanteDeCobro(") + N(C.TipoComprobante) +
                                     QStringLiteral(") AS Result"));

    // What was delivered and what is pending come from the line's calculated
    // copy; a deleted line (state 22) is never offered, in either use.
    QStringList sql{
        QStringLiteral("SELECT V.Id_Venta, V.Id_Articulo, V.CodigoArticulo, V.DescripcionArticulo, V.Cantidad,"),
        QStringLiteral(
            "       V.Precio, V.ImporteIVA, V.Descuento, V.DescuentoTotal, D.Abreviacion AS DivisaAbreviacion,")};
    // Both branches must give the same three aliases, because the row loop and the HAVING below
    // read them by name. With the fixed zeros, SoloPendientes leaves only the lines without an
    // article.
    if (d.ConPendientes)
        sql << QStringLiteral(
            "       IFNULL(CDC.Observacion, '') AS Observaciones, IFNULL(CDC.Entregado, 0) AS Entregado,"
            " IFNULL(CDC.Pendiente, 0) AS Pendiente");
    else
        sql << QStringLiteral("       '' AS Observaciones, 0.00 AS Entregado, 0.00 AS Pendiente");
    // The test for a deleted copy sits in the join and not in WHERE, so a line whose copy is
    // absent or deleted still appears, with IFNULL turning its quantities into 0. A blank currency
    // is looked up as 'P'.
    sql << QStringLiteral("FROM ComprobantesDetalles AS V")
        << QStringLiteral("LEFT JOIN CompDetallesCalc AS CDC ON (CDC.Id_Comp = V.Id_Comprobante)AND"
                          "(CDC.Id_CompDetalle = V.Id_Venta)AND NOT(CDC.Estado = 22)")
        << QStringLiteral("LEFT JOIN Divisas AS D ON (D.Codigo = IF(IFNULL(V.Divisa, '') = '', 'P', V.Divisa))");
    if (!SoBTipoArticulos.isEmpty() && Uso == TUsoDetalle::ElegirLineas)
        sql << QStringLiteral("LEFT JOIN Articulos AS A ON (A.Id_Articulo = V.Id_Articulo)");
    sql << QStringLiteral("WHERE (V.Id_Comprobante = ") + id + QStringLiteral(")AND NOT(V.Estado = 22)");
    if (Uso == TUsoDetalle::ElegirLineas) {
        if (!SoBTipoArticulos.isEmpty()) {
            QStringList tipos;
            for (int t : SoBTipoArticulos.members())
                tipos << N(t);
            // A line without an article has a null type here and fails the IN, so a type filter
            // drops it before HAVING could keep it.
            sql << QStringLiteral("      AND(A.TipoArticulo IN(") + tipos.join(QLatin1Char(',')) + QStringLiteral("))");
        }
        // Pendiente is an alias of the select list, which WHERE cannot see in MySQL; HAVING can.
        if (SoloPendientes)
            sql << QStringLiteral("HAVING (Pendiente > 0)OR((Id_Articulo IS NULL)OR(Id_Articulo = 0))");
    }
    sql << QStringLiteral("ORDER BY V.NroDeRenglon, V.Id_Venta");

    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const Fila f(q.record());
        TLineaDetalle l;
        l.IdVenta = f.i64("Id_Venta");
        l.IdArticulo = f.i64("Id_Articulo");
        l.CodigoArticulo = f.s("CodigoArticulo").trimmed();
        l.Descripcion = f.s("DescripcionArticulo");
        l.Cantidad = f.d("Cantidad");
        // When deCobro is set the unit price is Precio plus ImporteIVA and the discounts are left
        // out; otherwise both discounts apply and no VAT is added.
        l.PrecioUnitario = deCobro ? f.d("Precio") + f.d("ImporteIVA")
                                   : AplicarDescuentos(f.d("Precio"), f.d("Descuento"), f.d("DescuentoTotal"));
        l.PrecioTotal = l.PrecioUnitario * l.Cantidad;
        l.Observaciones = f.s("Observaciones");
        l.Entregado = f.d("Entregado");
        l.Pendiente = f.d("Pendiente");
        l.Divisa = f.s("DivisaAbreviacion");
        d.Lineas.append(l);
    }
    // A voucher without lines, or whose lines were all filtered out, keeps an empty title.
    if (!d.Lineas.isEmpty())
        d.Titulo = QStringLiteral("Detalle de ") + GetNombreYNroComprobante(C.IdComprobante) + QStringLiteral(" de ") +
                   QString(C.CodigoEmpresa) + QStringLiteral(" - ") + QString(C.NombreEmpresa);
    return d;
}

// The margin is 0.0005, so a rounding residue is no difference: 9.9998 delivered of 10 counts as
// complete, 9.99 does not.
bool PendienteCorregible(const TLineaDetalle& L) { return std::abs(L.Entregado - L.Cantidad) > kTolerancia / 10; }

double MaximoPendiente(const TLineaDetalle& L) { return L.Cantidad - L.Entregado; }

bool PendienteAdmitido(const TLineaDetalle& L, double Valor)
{
    // With 10 ordered and 4 delivered the maximum is 6: 6.0004 still passes within the margin and
    // 6.01 does not. NaN and infinity are refused.
    return std::isfinite(Valor) && Valor >= 0 && Valor <= MaximoPendiente(L) + kTolerancia / 10;
}

void CambiarPendiente(qint32 IdComp, const TLineaDetalle& L, double Nuevo)
{
    if (!ChkPermiso(kPermisoCambiarPendiente, false))
        throw ErrorAlUsuario(QStringLiteral("El Usuario \"") + UsuarioActivo.Usuario +
                             QStringLiteral("\" no posee permisos para realizar esta operación."));
    // The limits are judged by the quantities in L as the caller read them, not by a fresh read.
    // Both refusals throw before the script is built, so no row is touched.
    if (!PendienteCorregible(L) || !PendienteAdmitido(L, Nuevo))
        throw ErrorAlUsuario(QStringLiteral("La cantidad pendiente debe estar entre 0 y ") +
                             RealMySqlStr(2, MaximoPendiente(L)) + QLatin1Char('.'));
    const QString id = N(IdComp);
    // Each statement needs the one before it. With two lines pending 0 and 3, the lines become 42
    // and 8, the count is 1 and the voucher gets 8; once the second is set to 0 as well, the count
    // is 0 and the voucher gets 42.
    const QStringList script{
        Lineas({QStringLiteral("UPDATE CompDetallesCalc"),
                QStringLiteral("  SET Pendiente:= ") + RealMySqlStr(2, Nuevo),
                QStringLiteral("WHERE (Id_CompDetalle = ") + N(L.IdVenta) + QStringLiteral(");")}),
        Lineas({QStringLiteral("UPDATE CompDetallesCalc"), QStringLiteral("  SET Estado:= IF((Pendiente <= 0), 42, 8)"),
                QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(")AND NOT(Estado = 22);")}),
        Lineas({QStringLiteral("UPDATE ComprobantesDetalles AS V, CompDetallesCalc AS CDC "),
                QStringLiteral("  SET V.Estado:= CDC.Estado"),
                QStringLiteral("WHERE (V.Id_Comprobante = ") + id + QStringLiteral(")AND(CDC.Id_Comp = ") + id +
                    QStringLiteral(
                        ")AND(V.Id_Venta = CDC.Id_CompDetalle)AND NOT(V.Estado = 22)AND NOT(CDC.Estado = 22);")}),
        Lineas({QStringLiteral("SET @CantPendientes := (SELECT COUNT(*)FROM CompDetallesCalc"),
                QStringLiteral("                        WHERE (Id_Comp = ") + id +
                    QStringLiteral(")AND NOT(Pendiente = 0)AND NOT(Estado = 22));")}),
        Lineas({QStringLiteral("UPDATE Comprobantes"),
                QStringLiteral("  SET Estado:= IF((@CantPendientes = 0), 42, 8)"),
                QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");")})};
    // The quantity, the lines' states and the voucher's state change together
    // or not at all. Deleted lines and their copies keep their state and do
    // not count as pending.
    Transaccion transaccion;
    // @CantPendientes lives in the MySQL session, so the statements must run in this order and on
    // the same connection.
    for (const QString& s : script)
        Conexion().exec(s);
    transaccion.Confirmar();
}

QString UnirIdsLineas(const QList<qint64>& Ids)
{
    QStringList l;
    // An empty list gives an empty text, so a caller that puts the result inside an IN must check
    // for that first.
    for (qint64 id : Ids)
        l << N(id);
    return l.join(QLatin1Char(','));
}

} // namespace trv
