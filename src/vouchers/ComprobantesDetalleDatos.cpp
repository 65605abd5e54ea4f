/*
 * Reads and writes the voucher line table by building SQL text; apart from the line records filled
 * in memory, nothing is kept between calls. Stock goes back by two paths:
 * DevolverStockDelDetalleComprobante lets the server walk the lines in one statement, while
 * FinalizarPedido reads the open lines and sends them one by one through InsertStockArticulo
 * inside a Transaccion. Both take the sign from the voucher type and look at ComprobantesDecStock
 * before ComprobantesIncStock, so a change to that rule belongs in both. The remaining functions
 * are sums, counts and single-row reads that check their key arguments before querying.
 */
#include "vouchers/ComprobantesDetalleDatos.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/LogFalla.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesSentencias.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>

namespace trv {

namespace {


// The quantity that gives back what a line of this voucher type moved: the
// types that took stock get it back (positive), those that added it take it
// away (negative); a type in both sets is one that took it. False for a type
// in neither set.
bool CantidadDevolucion(quint8 tipo, double cantidad, double& resultado)
{
    // The sign of the stored quantity does not matter, because fabs drops it first: for a type
    // that took stock, both 3 and -3 give 3; for one that added it, both give -3.
    if (ComprobantesDecStock.contains(tipo)) {
        resultado = std::fabs(cantidad);
        return true;
    }
    if (ComprobantesIncStock.contains(tipo)) {
        resultado = -std::fabs(cantidad);
        return true;
    }
    // resultado is left untouched here, so a caller may use it only after true.
    return false;
}

// Callers put this text directly after "AND" with no blank between, so it has to begin with
// something SQL accepts there, such as a parenthesis.
QString NoEliminado() { return GetFiltrosGralesSQLStr({fgEEliminado}, QString()); }

} // namespace

void VaciarARCompDet(TACompDetalle& ACD) { ACD = TACompDetalle{}; }

void InicializaRCompDet(const TRComprobante& C, TRCompDetalle& CD)
{
    // Clearing comes first because it would wipe the values copied below; fields not set here keep
    // what the clearing gives them.
    VaciarRCompDet(CD);
    CD.IdEntidad = C.IdEntidad;
    CD.IdSucursal = C.IdSucursal;
    CD.IdPtoVta = C.IdPtoVta;
    CD.IdComprobante = C.IdComprobante;
    // Issuer and seller codes are cut to their first 10 characters, so a longer code in the header
    // differs from the one in its lines.
    CD.CodigoEmisor = C.CodigoEmisor.str().left(10);
    CD.TipoComprobante = C.TipoComprobante;
    CD.Divisa = C.Divisa;
    CD.CotizacionDivisa = C.CotizacionDivisa;
    CD.IdEmpresa = C.IdEmpresa;
    CD.Fecha = C.Fecha;
    CD.IdVendedor = C.IdVendedor;
    CD.CodigoVendedor = C.CodigoVendedor.str().left(10);
    CD.Estado = C.Estado;
    CD.Hora = ToTDateTime(GetServerDateTime());
    // While this flag is false the line returns no stock: both the annulment statement and
    // FinalizarPedido look at it line by line.
    CD.AfectoStock = false;
    CD.IdDeposito = 0;
}

bool DeleteRegDetalleComprobante(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    // Id 0 stops at the left side of the &&, so no statement is built or run for it.
    return IdComp != 0 &&
           EjecutarSentencia(SentenciaBorrarOMarcar(NombreTablaComprobanteDetalle, QStringLiteral("Id_Comprobante"),
                                                    IdComp, BorradoFisico, EstadoAE));
}

bool DevolverStockDelDetalleComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return false;
    // Call this before the header takes state 3; afterwards it records nothing and still answers
    // true.
    if (!EsComprobanteAfectoStock(IdComp) || GetEstadoComp(IdComp) == 3)
        return true;
    const quint8 tipo = GetTipoComp(IdComp);
    QString expresion;
    // The same choice as CantidadDevolucion, written as an SQL expression because the quantities
    // are never read into the program here.
    if (ComprobantesDecStock.contains(tipo))
        expresion = QStringLiteral("vxtables.PasarAPositivo(Cantidad)");
    else if (ComprobantesIncStock.contains(tipo))
        expresion = QStringLiteral("vxtables.PasarANegativo(Cantidad)");
    else
        return true; // a type that neither adds nor takes stock has nothing to give back
    // The SELECT is run for its effect: InsertStockFunc is called once for each row that passes
    // the WHERE. Type 8 is TipoArticuloCompuesto and state 22 marks a deleted line.
    ExecuteScriptSQL(
        Lineas({QStringLiteral("SELECT InsertStockFunc(Id_Articulo, Id_Entidad, Id_Deposito, 0, 0, 0, ") + N(IdComp) +
                    QStringLiteral(", ") + expresion + QLatin1Char(')'),
                QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
                QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QStringLiteral(")AND AfectoStock"),
                QStringLiteral("      AND NOT(GetTipoArticulo(Id_Articulo) = 8)"),
                QStringLiteral("      AND NOT(Estado = 22);")}),
        false, false);
    return true;
}

bool InsertStockArticulo(qint64 IdEnt, qint32 IdDep, qint32 IdComprobante, qint32 IdArt, qint32 IdDespacho,
                         qint32 IdLote, double Cantidad)
{
    try {
        // The procedure takes its arguments in another order than this function: article, entity,
        // deposit, despacho, lot, a fixed 0, voucher and quantity.
        ExecuteScriptSQL(QStringLiteral("CALL InsertStock(%1, %2, %3, %4, %5, 0, %6, %7)")
                             .arg(N(IdArt), N(IdEnt), N(IdDep), N(IdDespacho), N(IdLote), N(IdComprobante),
                                  RealMySqlStr(CDecDB, Cantidad)),
                         false, false);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Movimiento de stock del artículo %1 del comprobante %2").arg(IdArt).arg(IdComprobante),
                 e);
        // The exception ends here, so a caller working inside a transaction must act on the false
        // itself; otherwise it would go on and confirm without the movement.
        return false;
    }
    return true;
}

bool FinalizarPedido(qint32 IdComp, quint8 EstadoFin)
{
    if (IdComp == 0)
        return false;
    // This path ignores EstadoFin and changes the header only; the lines keep their states.
    if (!EsComprobanteAfectoStock(IdComp)) {
        CambiarEstado(IdComp, EstadoPedidoCerradoSinStock);
        return true;
    }
    const quint8 estado = GetEstadoComp(IdComp);
    if (estado == 3 || estado == 22)
        return true;

    struct Linea {
        qint64 idVenta, idEntidad, idArticulo, idDespacho;
        quint8 tipo;
        double cantidad;
        bool afectoStock;
    };
    // The lines are copied to memory and the query is closed at the end of the inner block, before
    // any of the same rows are updated.
    QList<Linea> lineas;
    {
        QSqlQuery q = Conexion().query(
            Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
                    QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QLatin1Char(')'),
                    QStringLiteral("  AND (Estado IN(5, 8));")}));
        while (q.next()) {
            const QSqlRecord r = q.record();
            lineas.append({VariantAEntero(r.value(QStringLiteral("Id_Venta"))),
                           VariantAEntero(r.value(QStringLiteral("Id_Entidad"))),
                           VariantAEntero(r.value(QStringLiteral("Id_Articulo"))),
                           VariantAEntero(r.value(QStringLiteral("Id_Despacho"))),
                           quint8(VariantAEntero(r.value(QStringLiteral("TipoComprobante")))),
                           VariantAReal(r.value(QStringLiteral("Cantidad"))),
                           VariantABool(r.value(QStringLiteral("AfectoStock")))});
        }
    }
    // With no line in state 5 or 8 only the header changes, so no transaction is opened.
    if (lineas.isEmpty()) {
        CambiarEstado(IdComp, EstadoFin);
        return true;
    }
    try {
        // The lines, their stock and the header's state change together: a
        // stock movement that fails leaves the order as it was.
        Transaccion transaccion;
        for (const Linea& l : lineas) {
            Conexion().exec(Lineas({QStringLiteral("UPDATE ") + NombreTablaComprobanteDetalle,
                                    QStringLiteral("  SET Estado:= ") + N(EstadoFin),
                                    QStringLiteral("WHERE (Id_Venta = ") + N(l.idVenta) + QStringLiteral(");")}));
            // The type comes from the line, not the header. A line that moved no stock, has
            // article 0 or has a type in neither set just changes state. A line of 4 units whose
            // type took stock sends 4, with deposit 0 and lot 0.
            double cantidad = 0;
            if (l.afectoStock && l.idArticulo != 0 && CantidadDevolucion(l.tipo, l.cantidad, cantidad) &&
                !InsertStockArticulo(l.idEntidad, 0, IdComp, qint32(l.idArticulo), qint32(l.idDespacho), 0, cantidad))
                throw ErrorAlUsuario(kErrorStockPedido); // undoes the transaction; the reason is logged
        }
        // The header changes last, and Confirmar is reached only when every line has gone through.
        CambiarEstado(IdComp, EstadoFin);
        transaccion.Confirmar();
    } catch (const DbError& e) {
        // The guard is already destroyed when this handler runs, so the logging happens outside
        // the transaction.
        LogFalla(kErrorStockPedido, e);
        throw ErrorAlUsuario(kErrorStockPedido);
    }
    return true;
}

double GetCantidadTipoArticuloFROMComprobante(qint32 IdComp, const TSetOfByte& TipoArtIN)
{
    // An empty set must stop here, since "IN()" with nothing inside is not valid in MySQL.
    const QString tipos = SetOfToStrIN(TipoArtIN);
    if (IdComp == 0 || tipos.isEmpty())
        return 0;
    return Valor<double>(Lineas(
        {QStringLiteral("SELECT SUM(Cantidad)AS Result"), QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
         QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QLatin1Char(')'),
         QStringLiteral("      AND(GetTipoArticulo(Id_Articulo) IN(") + tipos + QStringLiteral("))"),
         QStringLiteral("      AND NOT(Estado = 22)")}));
}

double GetCantidadArticulosDeUnComprobante(qint32 IdComp)
{
    bool ok = false;
    // GROUP BY makes a voucher without lines return no row instead of one NULL row. Lines in state
    // 22 are summed too, unlike in GetCantidadTipoArticuloFROMComprobante.
    const double v = Valor<QString>(Lineas({QStringLiteral("SELECT CAST(SUM(Cantidad) AS CHAR(20))AS RESULT"),
                                            QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
                                            QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QLatin1Char(')'),
                                            QStringLiteral("GROUP BY Id_Comprobante;")}))
                         .trimmed()
                         .toDouble(&ok);
    // Text that does not read as a number, the empty one included, counts as 0.
    return ok ? v : 0;
}

double GetCantidadVendidosDeUnArticuloEntreFecha(qint32 IdArt, qint32 IdEmp, qint32 IdVendedor, qint32 IdPtoVta,
                                                 TDateTime FDesde, TDateTime FHasta)
{
    if (IdArt == 0 || FechaVacia(FDesde) || FechaVacia(FHasta))
        return 0;
    // The article condition is fixed, so each optional one can start with AND. With company 3,
    // seller 0 and point of sale 0, only the company condition is added.
    QStringList sql{QStringLiteral("SELECT SUM(Cantidad)AS RESULT"),
                    QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
                    QStringLiteral("WHERE (Id_Articulo = ") + N(IdArt) + QLatin1Char(')')};
    if (IdEmp != 0)
        sql << QStringLiteral("      AND (Id_Empresa = ") + N(IdEmp) + QLatin1Char(')');
    if (IdVendedor != 0)
        sql << QStringLiteral("      AND (Id_Vendedor = ") + N(IdVendedor) + QLatin1Char(')');
    if (IdPtoVta != 0)
        sql << QStringLiteral("      AND (Id_PtoVta = ") + N(IdPtoVta) + QLatin1Char(')');
    // Both end dates are included in the range.
    sql << QStringLiteral("      AND(TipoComprobante IN (") + SetOfTiposToStrIN(ComprobantesDeVenta) +
               QStringLiteral("))")
        << QStringLiteral("      AND(Fecha >= ") + FechaMySqlSTR(FDesde) + QStringLiteral(")AND(Fecha <= ") +
               FechaMySqlSTR(FHasta) + QLatin1Char(')')
        << QStringLiteral("      AND") + NoEliminado() << QStringLiteral("GROUP BY Id_Articulo;");
    return Valor<double>(Lineas(sql));
}

double GetImporteVendidosEntreFecha(qint32 IdArt, qint32 IdEmp, qint32 IdVendedor, TDateTime FDesde, TDateTime FHasta)
{
    if (FechaVacia(FDesde) || FechaVacia(FHasta))
        return 0;
    // Here the dates are the fixed condition and the article is optional: 0 means all articles.
    // The product uses price and quantity as stored, with no currency rate applied.
    QStringList sql{QStringLiteral("SELECT SUM(Precio * Cantidad)AS RESULT"),
                    QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
                    QStringLiteral("WHERE (Fecha >= ") + FechaMySqlSTR(FDesde) + QStringLiteral(")AND(Fecha <= ") +
                        FechaMySqlSTR(FHasta) + QLatin1Char(')')};
    if (IdArt != 0)
        sql << QStringLiteral("      AND (Id_Articulo = ") + N(IdArt) + QLatin1Char(')');
    if (IdEmp != 0)
        sql << QStringLiteral("      AND (Id_Empresa = ") + N(IdEmp) + QLatin1Char(')');
    if (IdVendedor != 0)
        sql << QStringLiteral("      AND (Id_Vendedor = ") + N(IdVendedor) + QLatin1Char(')');
    sql << QStringLiteral("      AND") + NoEliminado();
    return Valor<double>(Lineas(sql));
}

qint32 GetCantidadVehiculosDetalle(qint32 IdCompDet)
{
    if (IdCompDet == 0)
        return 0;
    return qint32(
        Valor<qint64>(Lineas({QStringLiteral("SELECT COUNT(*)AS Result"), QStringLiteral("FROM VehiculosComprobantes"),
                              QStringLiteral("WHERE (Id_CompDetalle = ") + N(IdCompDet) + QStringLiteral(");")})));
}

bool GetDatosLoteFromDetalle(qint32 IdCompDet, qint32& IdLote, QString& Lote, TDateTime& LoteVto, QString& Partida,
                             TDateTime& PartidaVto)
{
    // The outputs are reset before the first return, so values from an earlier call cannot be
    // taken for this line's batch.
    IdLote = 0;
    Lote.clear();
    LoteVto = 0;
    Partida.clear();
    PartidaVto = 0;
    if (IdCompDet == 0)
        return false;
    // There is no ORDER BY, so when a line has several batches the server decides which comes
    // first.
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT Id_Lote, Lote, FVtoLote, Partida, FVtoPartida"),
                                 QStringLiteral("FROM CompDetalleCalcLotes"),
                                 QStringLiteral("WHERE (Id_CompDetalle = ") + N(IdCompDet) + QStringLiteral(");")}));
    if (!q.next())
        return false;
    const QSqlRecord r = q.record();
    IdLote = qint32(VariantAEntero(r.value(QStringLiteral("Id_Lote"))));
    Lote = VariantATexto(r.value(QStringLiteral("Lote")));
    LoteVto = VariantAFecha(r.value(QStringLiteral("FVtoLote")));
    Partida = VariantATexto(r.value(QStringLiteral("Partida")));
    PartidaVto = VariantAFecha(r.value(QStringLiteral("FVtoPartida")));
    return true;
}

qint32 GetIdDepositoFromDetalleComp(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    // LIMIT 1 has no order or state filter, so for lines in different deposits the answer is
    // whichever line the server returns. toInt turns empty text into 0.
    return qint32(
        Valor<QString>(Lineas({QStringLiteral("SELECT CAST(Id_Deposito AS CHAR(10))AS RESULT"),
                               QStringLiteral("FROM ") + NombreTablaComprobanteDetalle,
                               QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QStringLiteral(")LIMIT 1")}))
            .trimmed()
            .toInt());
}

} // namespace trv
