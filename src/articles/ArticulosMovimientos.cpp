/*
 * Lists the movements of an article, with totals and a running balance, and those of a company.
 * For an article, the two ArmarMovimientos functions choose the cost and price expressions,
 * ArmarTabla fills the temporary table ArtMovs_TMP with them, and TotalesYSaldos reads it in date
 * order, adds the totals and writes the balances back. The caller reads the result with SqlArtMovs
 * on the same connection, before another build replaces it. The company listing does without that
 * table: it is a single SELECT, totalled from the cursor loaded with it.
 */
#include "articles/ArticulosMovimientos.h"

#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>
#include <vector>

namespace trv {

namespace {

// An empty set gives NULL because "IN ()" is a syntax error in MySQL, while "IN (NULL)" is valid
// and matches no type. A set of 1 and 6 gives "1,6".
QString Lista(const SetOfTipoComprobante& s)
{
    QStringList l;
    for (int t : s.members())
        l << QString::number(t);
    return l.isEmpty() ? QStringLiteral("NULL") : l.join(QLatin1Char(','));
}

// Company, branch, neither annulled nor deleted, on the lines' alias V.
QString FiltrosLineas()
{
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgIdSuc;
    f += fgEAnulado;
    f += fgEEliminado;
    return GetFiltrosUsuarioActivoSQLStr(f, QStringLiteral("V."));
}

// A temporary table belongs to its connection, so sessions do not see each other's rows. Idtmp
// takes V.Id_Venta as primary key, so each join in ArmarTabla must match at most one row per line,
// or the INSERT fails on a duplicate key. Saldo is not in that INSERT and stays NULL until
// TotalesYSaldos writes it.
const QString kCrear = QStringLiteral("CREATE TEMPORARY TABLE ArtMovs_TMP (\n"
                                      "  Idtmp BIGINT NOT NULL,\n"
                                      "  Fecha DATE NULL,\n"
                                      "  Ingreso DOUBLE NULL,\n"
                                      "  Egreso DOUBLE NULL,\n"
                                      "  Saldo DOUBLE NULL,\n"
                                      "  PCosto DOUBLE NULL,\n"
                                      "  Precio DOUBLE NULL,\n"
                                      "  PrecioSD DOUBLE NULL,\n"
                                      "  Divisa VARCHAR(5) NULL,\n"
                                      "  CotizacionDivisa DOUBLE NULL,\n"
                                      "  CodEmpresa VARCHAR(20) NULL,\n"
                                      "  TipoComprobanteSTR VARCHAR(10) NULL,\n"
                                      "  NroComprobanteLegal VARCHAR(45) NULL,\n"
                                      "  Id_Comprobante BIGINT NULL,\n"
                                      "  TipoComprobante TINYINT UNSIGNED NULL,\n"
                                      "  DescripcionArticulo VARCHAR(120) NULL,\n"
                                      "  Cantidad DOUBLE NULL,\n"
                                      "  Descuento DOUBLE NULL,\n"
                                      "  PorcDescuentoStr VARCHAR(20) NULL,\n"
                                      "  PrecioCosto DOUBLE NULL,\n"
                                      "  AfectoStock TINYINT(1) NULL,\n"
                                      "  PRIMARY KEY (Idtmp)\n"
                                      ") ENGINE=MEMORY;");

// The discounted sale price of a line.
QString PrecioConDescuento(const QString& precio)
{
    return QStringLiteral("AplicarDescuentosVenta(") + precio +
           QStringLiteral(", IFNULL(V.Descuento, 0), IFNULL(V.DescuentoTotal, 0))");
}

// Copies the lines into a new ArtMovs_TMP: `pcosto`, `precio` and `precioSD`
// are the expressions of those columns, `condicion` the lines' own.
void ArmarTabla(const QString& pcosto, const QString& precio, const QString& precioSD, const QString& condicion,
                TDateTime Desde, TDateTime Hasta)
{
    const QString esCompra = QStringLiteral("EsComprobanteDeCompra(V.TipoComprobante)");
    // The voucher type decides whether a quantity goes to Ingreso or Egreso; a type in neither set
    // leaves both NULL. The joins are LEFT so that a line is kept when its voucher, type, currency
    // or company is not found, and a line with no currency is taken as 'P'. Both end dates are
    // included.
    const QString insert = Lineas(
        {QStringLiteral("INSERT INTO ArtMovs_TMP (Idtmp, Fecha, Ingreso, Egreso, PCosto, Precio, PrecioSD, Divisa, "
                        "CotizacionDivisa, CodEmpresa, TipoComprobanteSTR, NroComprobanteLegal, Id_Comprobante, "
                        "TipoComprobante, DescripcionArticulo, Cantidad, Descuento, PorcDescuentoStr, PrecioCosto, "
                        "AfectoStock)"),
         QStringLiteral("SELECT V.Id_Venta, V.Fecha,"),
         QStringLiteral("  IF(V.TipoComprobante IN (%1), vxtables.PasarAPositivo(V.Cantidad), NULL),")
             .arg(Lista(ComprobantesIncStock)),
         QStringLiteral("  IF(V.TipoComprobante IN (%1), vxtables.PasarAPositivo(V.Cantidad), NULL),")
             .arg(Lista(ComprobantesDecStock)),
         QStringLiteral("  ") + pcosto + QLatin1Char(','),
         QStringLiteral("  ") + precio + QLatin1Char(','),
         QStringLiteral("  ") + precioSD + QLatin1Char(','),
         QStringLiteral("  D.Abreviacion, V.CotizacionDivisa,"),
         QStringLiteral("  IFNULL(E.Codigo, ''), T.NombreAbreviado,"),
         QStringLiteral("  IF(C.Id_Comprobante IS NULL, NULL, GetNroLegalComprobante(C.NroPtoVta, C.NroComprobante)),"),
         QStringLiteral("  V.Id_Comprobante, V.TipoComprobante, V.DescripcionArticulo, V.Cantidad, V.Descuento,"),
         QStringLiteral("  V.PorcDescuentoStr, V.PrecioCosto, V.AfectoStock"),
         QStringLiteral("FROM ComprobantesDetalles AS V"),
         QStringLiteral("  LEFT JOIN Comprobantes AS C ON (C.Id_Comprobante = V.Id_Comprobante)"),
         QStringLiteral("  LEFT JOIN TiposComprobantes AS T ON (T.Tipo = V.TipoComprobante)"),
         QStringLiteral("  LEFT JOIN Divisas AS D ON (D.Codigo = IF(IFNULL(V.Divisa, '') = '', 'P', V.Divisa))"),
         QStringLiteral("  LEFT JOIN Empresas AS E ON (E.Id_Empresa = IF(%1, V.Id_Proveedor, V.Id_Empresa))")
             .arg(esCompra),
         QStringLiteral("WHERE ") + condicion,
         QStringLiteral("  AND (V.Fecha BETWEEN %1 AND %2)").arg(FechaMySqlSTR(Desde), FechaMySqlSTR(Hasta)),
         QStringLiteral("  AND ") + FiltrosLineas() + QLatin1Char(';')});
    const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ArtMovs_TMP;");
    QueryDebug(QStringLiteral("FrmArticulosMuestraMovDeArticulo"), QStringLiteral("MySptArtMovs"),
               Lineas({drop, kCrear, insert}));
    Conexion().exec(drop);
    Conexion().exec(kCrear);
    Conexion().exec(insert);
}

// Reads the rows in order, adds the totals and writes the running balance
// with one statement per few hundred rows.
TTotalesMovArticulo TotalesYSaldos(bool enteros)
{
    TTotalesMovArticulo t;
    struct Saldo {
        qint64 id;
        double saldo;
    };
    // The balances are kept in memory so that the cursor, which ends with the inner block, is no
    // longer reading the table when the UPDATEs start.
    std::vector<Saldo> saldos;
    {
        CursorAdelante c(Conexion().MyConnection, SqlArtMovs());
        const auto id = c.columna("Idtmp");
        const auto ingreso = c.columna("Ingreso");
        const auto egreso = c.columna("Egreso");
        const auto pcosto = c.columna("PCosto");
        const auto precio = c.columna("Precio");
        const auto cotizacion = c.columna("CotizacionDivisa");
        const auto afecto = c.columna("AfectoStock");
        // Starts at 0 on the first row of the range, so the balance is the net movement since
        // Desde and not the stock on hand.
        double b = 0;
        while (c.next()) {
            const double in = c.d(ingreso);
            const double out = c.d(egreso);
            t.TotalCantIngresos += in;
            t.TotalCantEgresos += out;
            // Cost is weighted by units in and price by units out, both converted with the line's
            // rate: 3 units in at 10 with a rate of 2 add 60. Rows that did not touch stock count
            // in these totals too.
            t.TotalCosto += c.d(cotizacion) * c.d(pcosto) * in;
            t.TotalPrecio += c.d(cotizacion) * c.d(precio) * out;
            // Rows that did not touch stock neither move the balance nor get one.
            if (c.b(afecto)) {
                // With enteros the rounded value is what the next row starts from: 2.5 in gives 2,
                // and 1.5 more gives 3.5, kept as 4.
                b = b + in - out;
                if (enteros)
                    b = std::nearbyint(b); // halves to the even neighbour
                saldos.push_back({c.i64(id), b});
            }
        }
    }
    // 1200 balances go out as three statements of 500, 500 and 200 rows; with no balances there is
    // no statement, so the IN list is never empty.
    for (std::size_t i = 0; i < saldos.size(); i += 500) {
        QStringList casos, ids;
        for (std::size_t j = i; j < saldos.size() && j < i + 500; ++j) {
            const double redondeado = std::round(saldos[j].saldo * 100) / 100;
            casos << QStringLiteral("    WHEN %1 THEN %2").arg(N(saldos[j].id), RealMySqlStr(2, redondeado));
            ids << N(saldos[j].id);
        }
        QStringList sql{QStringLiteral("UPDATE ArtMovs_TMP"), QStringLiteral("  SET Saldo:= CASE Idtmp")};
        sql += casos;
        // The WHERE is needed because a CASE without ELSE gives NULL: without it each block would
        // wipe the balances of the others.
        sql << QStringLiteral("  END") << QStringLiteral("WHERE Idtmp IN (%1);").arg(ids.join(QLatin1Char(',')));
        Conexion().exec(Lineas(sql));
    }
    return t;
}

} // namespace

// A mean weighted by units: 2 in at 10 and 8 in at 20, at a rate of 1, give 180 / 10 = 18. It goes
// through Dividir0 because a range without units in has a divisor of 0.
double TTotalesMovArticulo::PromedioCosto() const { return Dividir0(TotalCosto, TotalCantIngresos); }

double TTotalesMovArticulo::PromedioPrecio() const { return Dividir0(TotalPrecio, TotalCantEgresos); }

TTotalesMovArticulo ArmarMovimientosDeArticulo(const TRArticulo& A, TDateTime Desde, TDateTime Hasta)
{
    // Cost is filled on purchase lines and price on sale lines. Just the lines that touched stock
    // are taken, so each row gets a balance, kept whole when the article's unit is IdUnidadUnidad.
    ArmarTabla(QStringLiteral("IF(EsComprobanteDeCompra(V.TipoComprobante), V.Precio, NULL)"),
               QStringLiteral("IF(EsComprobanteDeVenta(V.TipoComprobante), ") +
                   PrecioConDescuento(QStringLiteral("V.Precio")) + QStringLiteral(", NULL)"),
               QStringLiteral("IF(EsComprobanteDeVenta(V.TipoComprobante), V.Precio, NULL)"),
               QStringLiteral("(V.Id_Articulo = %1)AND V.AfectoStock").arg(N(A.IdArticulo)), Desde, Hasta);
    return TotalesYSaldos(A.IdUnidad == IdUnidadUnidad);
}

TTotalesMovArticulo ArmarMovimientosDeArticuloAEmpresa(quint8 TipoComp, qint32 IdArticulo, qint32 IdEmpresa,
                                                       TDateTime Desde, TDateTime Hasta, bool PrecioEnDivisaEquivalente)
{
    // A voucher rate that is NULL or 0 counts as 1, so the division does not give NULL. A price of
    // 1000 at a rate of 500 becomes 2; TotalesYSaldos multiplies by the line's own rate, which
    // returns it to 1000 when both rates agree.
    const QString p = PrecioEnDivisaEquivalente
                          ? QStringLiteral("(V.Precio / IF(IFNULL(C.CotizacionDivisa, 0) = 0, 1, C.CotizacionDivisa))")
                          : QStringLiteral("V.Precio");
    // For type 95 every line shows its price as cost; otherwise only purchase lines do.
    const QString pcosto = TipoComp == 95 ? p
                                          : QStringLiteral("IF(EsComprobanteDeCompra(V.TipoComprobante), ") + p +
                                                QStringLiteral(", NULL)");
    QString precio, precioSD;
    // For these two types each line gets a discounted price, whether or not it is a sale, and the
    // undiscounted column stays NULL.
    if (TipoComp == 6 || TipoComp == 22) {
        precio = PrecioConDescuento(p);
        precioSD = QStringLiteral("NULL");
    } else {
        precio = QStringLiteral("IF(EsComprobanteDeVenta(V.TipoComprobante), ") + PrecioConDescuento(p) +
                 QStringLiteral(", NULL)");
        precioSD = QStringLiteral("IF(EsComprobanteDeVenta(V.TipoComprobante), ") + p + QStringLiteral(", NULL)");
    }
    // Unlike ArmarMovimientosDeArticulo this does not ask for AfectoStock, so lines that left
    // stock alone are listed and totalled but have no balance.
    ArmarTabla(pcosto, precio, precioSD,
               QStringLiteral("(V.Id_Articulo = %1)AND(V.Id_Empresa = %2)").arg(N(IdArticulo), N(IdEmpresa)), Desde,
               Hasta);
    return TotalesYSaldos(false);
}

// TotalesYSaldos and whoever shows the rows have to use this same order, since each balance builds
// on the rows before it; Idtmp settles the order within a day.
QString SqlArtMovs() { return QStringLiteral("SELECT * FROM ArtMovs_TMP ORDER BY Fecha, Idtmp;"); }

// The company is matched as supplier on purchase lines and as customer on sale lines, so a line
// that is neither is left out. CostoTotal and PrecioTotal are not multiplied by the rate, which
// has its own column.
QString SqlMovimientosXEmpresa(qint32 IdEmp, TDateTime Desde, TDateTime Hasta)
{
    return Lineas(
        {QStringLiteral(
             "SELECT V.Fecha, V.CodigoArticulo, V.DescripcionArticulo, V.Cantidad, V.PrecioCosto, V.Precio,"),
         QStringLiteral("  D.Abreviacion AS DivisaAbrev, V.CotizacionDivisa, V.Id_Comprobante,"),
         QStringLiteral("  (V.PrecioCosto * V.Cantidad) AS CostoTotal,"),
         QStringLiteral("  (") + PrecioConDescuento(QStringLiteral("V.Precio")) +
             QStringLiteral(" * V.Cantidad) AS PrecioTotal,"),
         QStringLiteral("  T.NombreAbreviado AS TipoCompABrev,"),
         QStringLiteral("  vxtables.GetNroComprobanteLegalGes(C.NroPtoVta, C.NroComprobante) AS NroCompLegal,"),
         QStringLiteral("  V.TipoComprobante, C.NroPtoVta, C.NroComprobante, E.Codigo AS CodigoEmpresa,"),
         QStringLiteral("  P.Codigo AS CodigoProveedor, V.NroDeRenglon"),
         QStringLiteral("FROM ComprobantesDetalles AS V"),
         QStringLiteral("  LEFT JOIN Comprobantes AS C ON (C.Id_Comprobante = V.Id_Comprobante)"),
         QStringLiteral("  LEFT JOIN TiposComprobantes AS T ON (T.Tipo = V.TipoComprobante)"),
         QStringLiteral("  LEFT JOIN Divisas AS D ON (D.Codigo = IF(IFNULL(V.Divisa, '') = '', 'P', V.Divisa))"),
         QStringLiteral("  LEFT JOIN Empresas AS E ON (E.Id_Empresa = V.Id_Empresa)"),
         QStringLiteral("  LEFT JOIN Empresas AS P ON (P.Id_Empresa = V.Id_Proveedor)"),
         QStringLiteral("WHERE ") + FiltrosLineas(),
         QStringLiteral("  AND (V.Fecha BETWEEN %1 AND %2)").arg(FechaMySqlSTR(Desde), FechaMySqlSTR(Hasta)),
         QStringLiteral("  AND ((EsComprobanteDeCompra(V.TipoComprobante) AND (V.Id_Proveedor = %1))").arg(N(IdEmp)),
         QStringLiteral("    OR (EsComprobanteDeVenta(V.TipoComprobante) AND (V.Id_Empresa = %1)))").arg(N(IdEmp)),
         QStringLiteral("ORDER BY V.Fecha, V.TipoComprobante, C.NroPtoVta, C.NroComprobante, V.NroDeRenglon;")});
}

// Each line is converted with its own rate before adding, since lines may be in different
// currencies: cost 10, rate 2 and quantity 3 add 60. The unit totals are not added up, so
// PromedioCosto and PromedioPrecio do not apply to this result.
TTotalesMovArticulo TotalesMovimientosXEmpresa(const DataCursor& lineas)
{
    TTotalesMovArticulo t;
    for (int i = 0; i < lineas.recordCount(); ++i) {
        const QSqlRecord& r = lineas.record(i);
        const double cantidad = VariantAReal(r.value(QStringLiteral("Cantidad")));
        const double cotizacion = VariantAReal(r.value(QStringLiteral("CotizacionDivisa")));
        t.TotalCosto += VariantAReal(r.value(QStringLiteral("PrecioCosto"))) * cotizacion * cantidad;
        t.TotalPrecio += VariantAReal(r.value(QStringLiteral("Precio"))) * cotizacion * cantidad;
    }
    return t;
}

bool PrecioEnDivisaEquivalenteIni() { return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsTrosvan")); }

bool DescuentoCompuestoEnDetalleIni()
{
    return LeerINIBool(SeccionIniSistema(), QStringLiteral("DescuentoCompuestoEnDetalle"));
}

QString TituloMovimientosDeArticulo(const TRArticulo& A)
{
    return QStringLiteral("Movimientos de (") + A.Codigo.str() + QStringLiteral(") ") + A.Descripcion.str();
}

QString TituloMovimientosDeArticuloAEmpresa(const TRArticulo& A, const QString& CodEmpresa,
                                            const QString& NombreEmpresa)
{
    return TituloMovimientosDeArticulo(A) + QStringLiteral(" a ") + CodEmpresa + QLatin1Char(' ') + NombreEmpresa;
}

QString TituloMovimientosXEmpresa(const QString& CodEmpresa, const QString& NombreEmpresa)
{
    return QStringLiteral("Movimientos de Empresa: ") + CodEmpresa + QStringLiteral(" - ") + NombreEmpresa;
}

} // namespace trv
