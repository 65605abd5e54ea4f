// The form's "Detalle" tab: the voucher's lines in the work table.
#include "articles/Articulos.h"
#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTexto.h"
#include "taxexports/ComprobantesABMLIva.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesDetalleDatos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

const ColumnMap<TRCompDetalle>& ColumnasLineaABMLIva() { return ColumnasCompDetalle(); }

namespace {

// The columns of a line's rewrite, in their order.
const char* const kColumnasRescritura[] = {
    "Id_Entidad",
    "Id_Sucursal",
    "Id_PtoVta",
    "Id_Comprobante",
    "CodigoEmisor",
    "Fecha",
    "Hora",
    "FechaDesde",
    "FechaHasta",
    "FechaVence",
    "TipoComprobante",
    "NroDeRenglon",
    "Id_Empresa",
    "Id_Articulo",
    "CodigoArticulo",
    "CodigoArticuloExtenso",
    "DescripcionArticulo",
    "Cantidad",
    "Id_Proveedor",
    "Id_TipoPrecio",
    "Precio",
    "PrecioCosto",
    "Id_Vendedor",
    "ComisionVendedor",
    "Rubro",
    "Divisa",
    "DivisaArticulo",
    "CotizacionDivisa",
    "Id_Despacho",
    "Despacho",
    "Origen",
    "Aduana",
    "Descuento",
    "PrecioBruto",
    "Piezas",
    "NetoGravado",
    "NetoNoGravado",
    "Id_TasaIVA",
    "PorcIVA",
    "ImporteIVA",
    "ImpInternoFijoImporte",
    "ImpInternoPorc",
    "ImpInternoPorcImporte",
    "NetoComputable",
    "NetoNoComputable",
    "DescuentoTotal",
    "NroSerie",
    "ImpuestosFijos",
    "CostoNoGravado",
    "RecargoPublico",
    "Peso",
    "AfectoStock",
    "Id_Deposito",
    "Estado",
};

// Names are matched without regard to case, and only entries flagged actualiza count.
// UpdateRCompDetalle calls this outside its try block, so a name in kColumnasRescritura that the
// map cannot update throws AppError through to the caller before any SQL runs.
const Columna<TRCompDetalle>& ColumnaLinea(const QString& nombre)
{
    for (const Columna<TRCompDetalle>& c : ColumnasLineaABMLIva().entradas())
        if (c.actualiza && c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return c;
    throw AppError(QStringLiteral("\"%1\" no es una columna de las líneas.").arg(nombre));
}

} // namespace

// Builds a line that already belongs to the voucher: keys, issuer, date, currency and seller are
// copied from m_cab, so the dialog starts from the header's values. Estado 20 is the state
// InsAlicuotaIVA also gives its rows; a deletion turns it into 22.
TRCompDetalle TComprobanteABMLIva::LineaNueva() const
{
    TRCompDetalle cd;
    // The reset comes before the copies, so the header's values are laid over it and not lost to
    // it.
    VaciarRCompDet(cd);
    cd.IdEntidad = m_cab.IdEntidad;
    cd.IdSucursal = m_cab.IdSucursal;
    cd.IdPtoVta = m_cab.IdPtoVta;
    cd.IdComprobante = m_cab.IdComprobante;
    cd.CodigoEmisor = m_cab.CodigoEmisor.str();
    cd.TipoComprobante = m_cab.TipoComprobante;
    cd.Divisa = m_cab.Divisa;
    cd.CotizacionDivisa = m_cab.CotizacionDivisa;
    cd.IdEmpresa = m_cab.IdEmpresa;
    cd.Fecha = m_cab.Fecha;
    cd.IdVendedor = m_cab.IdVendedor;
    cd.CodigoVendedor = m_cab.CodigoVendedor.str();
    cd.AfectoStock = false;
    cd.IdDeposito = 0;
    cd.Estado = 20;
    return cd;
}

// CD is reset before the query, so when this returns false the caller holds a reset record and no
// leftovers. False means that no row has the key; a DbError is not caught here.
bool TComprobanteABMLIva::LeerLinea(qint64 IdVenta, TRCompDetalle& CD) const
{
    VaciarRCompDet(CD);
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ") + m_tablas.Detalle,
                                 QStringLiteral("WHERE(Id_Venta = ") + N(IdVenta) + QStringLiteral(")LIMIT 1")}));
    if (!q.next())
        return false;
    ColumnasLineaABMLIva().leer(q.record(), CD);
    return true;
}

// The row gets its key from ClaveNueva, whatever CD.IdVenta holds. Id_Venta is written by hand
// ahead of the map's columns, so the map's insert list must not hold it too: MySQL refuses a
// column named twice. Column list and values come from the same map, which keeps them in step.
bool TComprobanteABMLIva::InsertRegsDetalleTMP(const TRCompDetalle& CD, const TPreguntasABMLIva& P)
{
    try {
        const ColumnMap<TRCompDetalle>& m = ColumnasLineaABMLIva();
        const qint64 clave = ClaveNueva(m_tablas.Detalle, QStringLiteral("Id_Venta"));
        Conexion().exec(QStringLiteral("INSERT INTO ") + m_tablas.Detalle + QStringLiteral("(Id_Venta, ") +
                        m.listaInsert(QStringLiteral("\r")) + QStringLiteral(")VALUES\r(") + N(clave) +
                        QLatin1Char(',') + m.valoresInsert(CD) + QStringLiteral(");\r"));
    } catch (const DbError& e) {
        LogFalla(kErrorGrabarDetalle, e);
        P.Err(kErrorGrabarDetalle);
        return false;
    }
    // Reached only when the INSERT went through, so a failed one leaves the flag as it was.
    m_tocado = true;
    return true;
}

// Rewrites the columns of kColumnasRescritura in one UPDATE, with the values CD holds, changed or
// not. The row is found by CD.IdVenta, and zero is refused because it names no line.
bool TComprobanteABMLIva::UpdateRCompDetalle(const TRCompDetalle& CD, const TPreguntasABMLIva& P)
{
    if (CD.IdVenta == 0) {
        P.Err(kParametroSinId);
        return false;
    }
    QString sql = QStringLiteral("UPDATE ") + m_tablas.Detalle + QLatin1Char('\r');
    bool primera = true;
    for (const char* nombre : kColumnasRescritura) {
        const QString n = QLatin1String(nombre);
        const Columna<TRCompDetalle>& c = ColumnaLinea(n);
        // 21 is the length of the longest names in the list, such as CodigoArticuloExtenso, so the
        // := signs line up; "Fecha" gets 16 blanks. A longer name would be kept whole, as
        // leftJustified does not cut by default.
        sql += (primera ? QStringLiteral("  SET ") : QStringLiteral("      ")) + n.leftJustified(21, QLatin1Char(' ')) +
               QStringLiteral(":= ") + c.literal(CD) + QStringLiteral(",\r");
        primera = false;
    }
    // Two characters go, the comma and its \r; the \r is put back ahead of the WHERE.
    sql.chop(2); // the last column without its comma
    sql += QStringLiteral("\rWHERE(Id_Venta = ") + N(CD.IdVenta) + QStringLiteral(")LIMIT 1;");
    try {
        Conexion().exec(sql);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("UpdateRCompDetalle"), e);
        return false;
    }
    m_tocado = true;
    return true;
}

// Without a PedirLinea callback the method ends as if the user had cancelled. The result of the
// insert is not looked at, since InsertRegsDetalleTMP shows its own error.
void TComprobanteABMLIva::AgregarLinea(const TPreguntasABMLIva& P)
{
    if (!m_enEdicion)
        return;
    TRCompDetalle cd = LineaNueva();
    if (!P.PedirLinea || !P.PedirLinea(kTituloItem, 2, cd))
        return;
    InsertRegsDetalleTMP(cd, P);
}

// The UPDATE goes by the key inside cd, not by the IdVenta parameter, so the dialog has to leave
// that field as it was read.
void TComprobanteABMLIva::EditarLinea(qint64 IdVenta, const TPreguntasABMLIva& P)
{
    if (!m_enEdicion)
        return;
    TRCompDetalle cd;
    if (!LeerLinea(IdVenta, cd))
        VaciarRCompDet(cd);
    if (!P.PedirLinea || !P.PedirLinea(kTituloItem, 2, cd))
        return;
    UpdateRCompDetalle(cd, P);
}

// The row stays in the work table, marked with Estado 22. The question comes second in the
// condition, so nobody is asked while the form is not in edition.
void TComprobanteABMLIva::EliminarLinea(const TFilaDetalleABMLIva& Fila, const TPreguntasABMLIva& P)
{
    if (!m_enEdicion || !P.Si(QStringLiteral("Seguro de eliminar item ") + Fila.CodigoArticulo + QStringLiteral(" ?.")))
        return;
    try {
        Conexion().exec(Lineas({QStringLiteral("UPDATE ") + m_tablas.Detalle, QStringLiteral("  SET Estado:= 22"),
                                QStringLiteral("WHERE(Id_Venta = ") + N(Fila.IdVenta) + QLatin1Char(')')}));
    } catch (const DbError& e) {
        LogFalla(kErrorGrabarDetalle, e);
        P.Err(kErrorGrabarDetalle);
        return;
    }
    m_tocado = true;
}

// Changes the article's id and its two codes; description, price and VAT rate stay as the line had
// them. A cancelled choice or an article that GetRArticulo does not find leaves the line alone,
// without a message.
void TComprobanteABMLIva::AsignarCodigo(qint64 IdVenta, const TPreguntasABMLIva& P)
{
    if (!m_enEdicion)
        return;
    qint32 idArt = 0;
    if (!P.ElegirArticulo || !P.ElegirArticulo(idArt))
        return;
    TRArticulo a;
    if (!GetRArticulo(ArtOrdXId, idArt, a))
        return;
    // The line is addressed by its key alone.
    try {
        Conexion().exec(
            Lineas({QStringLiteral("UPDATE ") + m_tablas.Detalle,
                    QStringLiteral("  SET Id_Articulo           := ") + IntMySqlStr(a.IdArticulo) + QLatin1Char(','),
                    QStringLiteral("      CodigoArticulo        := ") + StrMySqlStr(a.Codigo.str()) + QLatin1Char(','),
                    QStringLiteral("      CodigoArticuloExtenso := ") + StrMySqlStr(a.CodigoExtenso.str()),
                    QStringLiteral("WHERE(Id_Venta = ") + N(IdVenta) + QStringLiteral(")LIMIT 1;")}));
    } catch (const DbError& e) {
        LogFalla(kErrorGrabarDetalle, e);
        P.Err(kErrorGrabarDetalle);
        return;
    }
    m_tocado = true;
}

} // namespace trv
