/*
 * Reads and writes articles and their related rows through SQL built as text. Searches by code,
 * browsing and counts go through CondicionUsuario, which limits rows to what the active user's
 * filters admit, while reads by id skip it. An id of 0 stands for no article, and many functions
 * answer it without a query. A new article goes from InicRArticulo to InsertRArticulo, which ends
 * by rereading the row with GetRArticulo. The update functions at the middle change single columns
 * of a stored article and leave records already in memory as they were.
 */
#include "articles/Articulos.h"

#include "articles/ArticulosColumnas.h"
#include "core/data/Bloqueos.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"
#include "core/settings/Log.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"
#include "entities/Empresas.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

// The columns of Articulos that hold a price, one per price type a
// TipoDePrecios row may name.
const QStringList& ColumnasPrecio()
{
    // These names are spliced into a SELECT as column names, so this list limits which texts from
    // TipoDePrecios can reach the SQL.
    static const QStringList c{
        QStringLiteral("CostoUltimaCompra"), QStringLiteral("PrecioVenta1"), QStringLiteral("PrecioVenta2"),
        QStringLiteral("PrecioVenta3"),      QStringLiteral("PrecioVenta4"), QStringLiteral("CostoPromedio"),
        QStringLiteral("PrecioVenta5"),      QStringLiteral("PrecioVenta6"), QStringLiteral("Precios9")};
    return c;
}

QString CondicionUsuario(const QString& alias = QString())
{
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgEEliminado;
    return GetFiltrosUsuarioActivoSQLStr(f, alias);
}

// Joins the set into a text such as "1,2,3" for an IN clause. An empty set becomes NULL because IN
// () is a syntax error in MySQL, while IN (NULL) is valid and matches no row.
QString Lista(const SetOfTipoComprobante& s)
{
    QStringList l;
    for (int t : s.members())
        l << QString::number(t);
    return l.isEmpty() ? QStringLiteral("NULL") : l.join(QLatin1Char(','));
}

// The column of the latest purchase-invoice line of the article from the
// supplier.
QVariant UltimaCompra(const char* columna, qint32 IdArt, qint32 IdProveedor)
{
    if (IdArt == 0 || IdProveedor == 0)
        return {};
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgEEliminado;
    f += fgEAnulado;
    // columna is spliced in unescaped, so it must be a literal from this file. Between two
    // invoices of the same date, the higher voucher id wins.
    return Valor<QVariant>(Lineas(
        {QStringLiteral("SELECT %1 AS Result").arg(QLatin1String(columna)), QStringLiteral("FROM ComprobantesDetalles"),
         QStringLiteral("WHERE (Id_Articulo = %1)AND(Id_Empresa = %2)").arg(N(IdArt), N(IdProveedor)),
         QStringLiteral("      AND (TipoComprobante IN (%1))").arg(Lista(FacturasDeCompra)),
         QStringLiteral("      AND ") + GetFiltrosUsuarioActivoSQLStr(f, QString()),
         QStringLiteral("ORDER BY Fecha DESC, Id_Comprobante DESC"), QStringLiteral("LIMIT 1;")}));
}

} // namespace

void VaciarRArticulo(TRArticulo& A) { A = TRArticulo(); }

bool GetRArticulo(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRArticulo& A)
{
    // Returns before A is emptied, so without a data module the caller's record stays as it was; a
    // search that finds nothing leaves it blank instead.
    if (!ExisteDataModule())
        return false;
    VaciarRArticulo(A);
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM Articulos")};
    // The search by id leaves out the user's condition and finds the row even where that condition
    // would hide it; the searches by text apply it.
    if (BuscarX == ArtOrdXId) {
        sql << QStringLiteral("WHERE(Id_Articulo = %1)").arg(N(Valor.toLongLong()));
    } else {
        sql << QStringLiteral("WHERE ") + CondicionUsuario();
        const QString v = StrMySqlStrExactoONull(Valor.toString());
        switch (BuscarX) {
        case ArtOrdXCodigo: sql << QStringLiteral("AND(Codigo = %1)").arg(v); break;
        case ArtOrdXCodigoExt: sql << QStringLiteral("AND(CodigoExtenso = %1)").arg(v); break;
        case ArtOrdXDescripcion: sql << QStringLiteral("AND(Descripcion = %1)").arg(v); break;
        default: break;
        }
    }
    sql << QStringLiteral("LIMIT 1");
    QSqlQuery q = Conexion().query(Lineas(sql));
    if (!q.next())
        return false;
    ColumnasArticulo().leer(q.record(), A);
    return true;
}

QString GetCodigoArticulo(qint32 IdArt)
{
    if (IdArt == 0)
        return {};
    return Valor<QString>(
        QStringLiteral("SELECT Codigo AS Result FROM Articulos WHERE (Id_Articulo = %1) LIMIT 1;").arg(N(IdArt)));
}

// A database function of the same name composes the text, so its format is changed there.
QString GetCodYDescripcionArticulo(qint32 IdArt)
{
    if (IdArt == 0)
        return {};
    return Valor<QString>(QStringLiteral("SELECT GetCodYDescripcionArticulo(%1) AS Result;").arg(N(IdArt)));
}

double GetDescuentoFijoArticulo(qint32 IdArt)
{
    if (IdArt == 0)
        return 0;
    return Valor<double>(
        QStringLiteral("SELECT DescuentoFijo AS Result FROM Articulos WHERE (Id_Articulo = %1) LIMIT 1;")
            .arg(N(IdArt)));
}

bool GetManejaStockArticulo(qint32 IdArt)
{
    if (IdArt == 0)
        return false;
    return Valor<bool>(
        QStringLiteral("SELECT ManejaStock AS Result FROM Articulos WHERE (Id_Articulo = %1) LIMIT 1;").arg(N(IdArt)));
}

QString GetUnidadAbrev(quint16 Codigo)
{
    if (Codigo == 0)
        return {};
    return Valor<QString>(
        QStringLiteral("SELECT DescAbrev AS Result FROM UnidadesDeMedida WHERE (Codigo = %1) LIMIT 1;").arg(N(Codigo)));
}

QString GetMarcaNombre(qint32 IdMarca)
{
    if (IdMarca == 0)
        return {};
    return Valor<QString>(
        QStringLiteral("SELECT Marca AS Result FROM Articulos_Marcas WHERE (Id_Marca = %1) LIMIT 1;").arg(N(IdMarca)));
}

bool EsColumnaPrecioArticulos(const QString& columna)
{
    return ColumnasPrecio().contains(columna.trimmed(), Qt::CaseInsensitive);
}

// The table's text selects an entry, and the list's own spelling is returned: " precioventa2 "
// gives "PrecioVenta2". An unknown name is logged and gives an empty text, which
// GetValorPrecioArticulo turns into a price of 0.
QString ColumnaPrecioDeTipo(quint8 CodPrecio)
{
    const QVariant v = Valor<QVariant>(
        QStringLiteral("SELECT EqEnTablaArticulos AS Result FROM TipoDePrecios WHERE (TIPO = %1)AND(Activo) LIMIT 1;")
            .arg(N(CodPrecio)));
    if (!v.isValid())
        return {};
    const QString columna = v.toString().trimmed();
    for (const QString& c : ColumnasPrecio())
        if (c.compare(columna, Qt::CaseInsensitive) == 0)
            return c;
    AgregaLOG(QStringLiteral("El tipo de precio %1 nombra \"%2\", que no es una columna de precios de los artículos.")
                  .arg(CodPrecio)
                  .arg(columna));
    return {};
}

double GetValorPrecioArticulo(qint32 IdArt, quint8 CodPrecio)
{
    const QString columna = ColumnaPrecioDeTipo(CodPrecio);
    if (columna.isEmpty() || IdArt == 0)
        return 0;
    // The column is one of ColumnasPrecio(), never the table's text itself.
    return Valor<double>(
        QStringLiteral("SELECT %1 AS Result FROM Articulos WHERE (Id_Articulo = %2) LIMIT 1;").arg(columna, N(IdArt)));
}

// The database prices each component at TipoPrecio and adds price times quantity: 2 units at 10
// and 3 at 5 give 35. Components in state 3 or 22 are left out.
double GetPrecioArticuloCompuesto(qint32 IdArtCompuesto, quint8 TipoPrecio)
{
    if (IdArtCompuesto == 0)
        return 0;
    return Valor<double>(Lineas(
        {QStringLiteral("SELECT SUM(GetPrecioArticulo(Id_ArtInsumo, %1) * Cantidad)AS Result").arg(N(TipoPrecio)),
         QStringLiteral("FROM Articulos_Insumos"),
         QStringLiteral("WHERE (Id_Articulo = %1)AND NOT(Estado IN (3, 22))").arg(N(IdArtCompuesto)),
         QStringLiteral("GROUP BY Id_Articulo;")}));
}

// PrecioEspecial keeps its value when an id is 0; otherwise the query overwrites it, even when the
// result is false. A listed price of 0 counts as no special price, and among repeated rows the
// lowest Id_ListaPrecioEspArt wins.
bool GetPrecioFromListaEspecial(qint32 IdListaEspecial, qint32 IdArt, double& PrecioEspecial)
{
    if (IdListaEspecial == 0 || IdArt == 0)
        return false;
    PrecioEspecial = Valor<double>(
        Lineas({QStringLiteral("SELECT Precio AS Result"), QStringLiteral("FROM ListasPreciosEspecialesArticulos"),
                QStringLiteral("WHERE (Id_ListaPrecioEsp = %1)AND(Id_Articulo = %2)").arg(N(IdListaEspecial), N(IdArt)),
                QStringLiteral("      AND NOT(Estado = 22)"), QStringLiteral("ORDER BY Id_ListaPrecioEspArt"),
                QStringLiteral("LIMIT 1;")}));
    return PrecioEspecial > 0;
}

// UltimaCompra gives a null variant for an id of 0; it becomes an empty text here and 0 in the two
// numeric readers below, where it looks the same as a stored 0.
QString GetUltDescuentoCompuestoArticuloCompra(qint32 IdArt, qint32 IdProveedor)
{
    const QVariant v = UltimaCompra("PorcDescuentoStr", IdArt, IdProveedor);
    return v.isNull() ? QString() : v.toString();
}

double GetUltDescuentoArticuloCompraAEmpresa(qint32 IdArt, qint32 IdProveedor)
{
    const QVariant v = UltimaCompra("Descuento", IdArt, IdProveedor);
    return v.isNull() ? 0 : v.toDouble();
}

double GetUltNetoGravadoArticuloCompraAEmpresa(qint32 IdArt, qint32 IdProveedor)
{
    const QVariant v = UltimaCompra("NetoGravado", IdArt, IdProveedor);
    return v.isNull() ? 0 : v.toDouble();
}

void InicRArticulo(TRArticulo& A)
{
    VaciarRArticulo(A);
    A.IdEntidad = GetIdEntidadActiva();
    A.IdSucursal = GetIdSucursalActiva();
    A.IdUnidad = IdUnidadUnidad;
    // The same id 5 fetches the percentage on the next line, so both must change together.
    A.IdTasaIva = 5;
    A.PorcentajeAlicuotaIVA = GetPorcTasaIva(5);
    A.GravadoIVA = 100;
    // Reads A.IdEntidad, so it has to stay after the assignment above.
    A.CodActividadAfip = GetPrimerCodActividadAfip(A.IdEntidad);
    A.Divisa = 'P';
    A.EstaEnLista = true;
    A.EsPVenta = true;
    A.EsPCompra = true;
    A.ManejaStock = true;
    A.TipoArticulo = TTipoArtArticulo;
    A.IdArtBase = 0;
    A.Rubro = 0;
    A.Estado = 20;
}

// Builds the INSERT, locks the table, checks the code, inserts and finds the new id. A is then
// reloaded by that id, so the caller gets the row as the database stored it; false means this last
// read found nothing, not that the insert failed.
bool InsertRArticulo(TRArticulo& A)
{
    const ColumnMap<TRArticulo>& mapa = ColumnasArticulo();
    const QString insert = QStringLiteral("INSERT INTO ") + NombreTablaArticulos + QLatin1Char('(') +
                           mapa.listaInsert(QStringLiteral("\n ")) + QStringLiteral(")\nVALUES\n(") +
                           mapa.valoresInsert(A, QStringLiteral("\n")) + QStringLiteral(");");
    const QString lock = NombreTablaArticulos + QStringLiteral(" WRITE");
    QueryDebug(QStringLiteral("DtModArticulos"), QStringLiteral("MySptArticulo"),
               QStringLiteral("LOCK TABLES ") + lock + QStringLiteral(";\n") + insert);
    // Queries inside the block below must stay on the Articulos table: under LOCK TABLES, MySQL
    // refuses tables that were not locked. Leaving the block, by its end or by the throw, destroys
    // bloqueo.
    qint64 nuevoId = 0;
    {
        // The new id is the highest one, read while the table is still ours.
        BloqueoTablas bloqueo(lock);
        // Checked again under the lock: another workstation may have taken
        // the code since the window looked it up.
        const QString codigo = A.Codigo.str();
        // A blank code is not checked. Rows in state 22 do not count, so their codes can be taken
        // again, and a NULL Id_Entidad compares as 0.
        if (!codigo.isEmpty() &&
            Valor<qint64>(
                Lineas({QStringLiteral("SELECT COUNT(*) AS Result FROM ") + NombreTablaArticulos,
                        QStringLiteral("WHERE (Codigo = %1)AND NOT(Estado = 22)").arg(StrMySqlStrExacto(codigo)),
                        QStringLiteral("      AND (IFNULL(Id_Entidad, 0) = %1);").arg(N(A.IdEntidad))})) > 0)
            throw ErrorAlUsuario(QStringLiteral("El Artículo \"%1\" ya existe").arg(codigo));
        Conexion().exec(insert);
        nuevoId = Valor<qint64>(
            Lineas({QStringLiteral("SELECT Id_Articulo AS Result"), QStringLiteral("FROM ") + NombreTablaArticulos,
                    QStringLiteral("ORDER BY Id_Articulo DESC"), QStringLiteral("LIMIT 1;")}));
    }
    return GetRArticulo(ArtOrdXId, nuevoId, A);
}

// Blank articles are put in state 22, not deleted. No entity condition applies, so the update
// covers the whole table.
void BorrarArtVacio()
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + NombreTablaArticulos, QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Codigo IS NULL)OR(Codigo = '');")}));
}

qint32 GetIdMarcaArticulo(qint32 IdArt)
{
    if (IdArt == 0)
        return 0;
    return qint32(Valor<qint64>(
        QStringLiteral("SELECT SUM(Id_Marca) AS Result FROM Articulos WHERE (Id_Articulo = %1);").arg(N(IdArt))));
}

// The stored function's answer is read as text, and one that is not a whole number, an empty text
// included, gives 0.
qint32 GetIdArticuloPorCodigoProveedor(const QString& CodArtProveedor, qint32 IdProveedor)
{
    if (CodArtProveedor.isEmpty() || IdProveedor == 0)
        return 0;
    const QString r = Valor<QString>(QStringLiteral("SELECT GetIdArticuloPorCodigoProveedor(%1, %2) AS Result;")
                                         .arg(StrMySqlStrExacto(CodArtProveedor), N(IdProveedor)))
                          .left(20)
                          .trimmed();
    bool ok = false;
    const qint64 id = r.toLongLong(&ok);
    return ok ? qint32(id) : 0;
}

// For id 0 both texts keep what the caller had; otherwise they are cleared first, so an error in a
// query cannot leave the previous deposit's data in them.
void GetCodNomDeposito(qint32 IdDep, QString& CodDep, QString& NomDep)
{
    if (IdDep == 0)
        return;
    CodDep.clear();
    NomDep.clear();
    CodDep = Valor<QString>(
        QStringLiteral("SELECT Codigo AS Result FROM Depositos WHERE (Id_Deposito = %1) LIMIT 1;").arg(N(IdDep)));
    NomDep = Valor<QString>(
        QStringLiteral("SELECT Nombre AS Result FROM Depositos WHERE (Id_Deposito = %1) LIMIT 1;").arg(N(IdDep)));
}

// The condition keeps the date from moving back: with 15 March stored, an operation of 10 March
// changes nothing.
void ActualizarFechaUltOperacionArticulo(qint32 IdArt, double Fecha)
{
    if (IdArt == 0)
        return;
    const QString f = FechaMySqlSTR(Fecha);
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE ") + NombreTablaArticulos, QStringLiteral("  SET FechaUltimaOperacion:= ") + f,
                QStringLiteral("WHERE (Id_Articulo = %1)AND(FechaUltimaOperacion < %2);").arg(N(IdArt), f)}));
}

// Date and supplier change in one statement under one condition, so they describe the same
// purchase. IS NULL admits an article without a date, since NULL < date is not true in SQL; a
// purchase of the same date as the stored one changes nothing.
void ActualizarDatosUltCompraArticulo(qint32 IdArt, qint32 IdProveedor, double Fecha)
{
    if (IdArt == 0)
        return;
    const QString f = FechaMySqlSTR(Fecha);
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + NombreTablaArticulos,
                            QStringLiteral("  SET FechaUltimaCompra:= ") + f + QLatin1Char(','),
                            QStringLiteral("      Id_UltProveedor:= ") + IntMySqlStr(IdProveedor) + QLatin1Char(','),
                            QStringLiteral("      CodUltProveedor:= GetCodEmpresaXId(%1),").arg(N(IdProveedor)),
                            QStringLiteral("      NomUltProveedor:= GetNombreEmpresaXId(%1)").arg(N(IdProveedor)),
                            QStringLiteral("WHERE (Id_Articulo = %1)").arg(N(IdArt)),
                            QStringLiteral("  AND ((FechaUltimaCompra IS NULL)OR(FechaUltimaCompra < %1));").arg(f)}));
}

// Unlike ActualizarDatosUltCompraArticulo, this makes no date test, so the last call sets the
// cost, even for an older purchase. With IdProveedor 0 the supplier columns stay as they are.
void ActualizarCostoArticulo(qint32 IdArt, qint32 IdProveedor, double Fecha, double Valor)
{
    Q_UNUSED(Fecha); // the cost carries no date
    if (IdArt == 0)
        return;
    QStringList sql{QStringLiteral("UPDATE ") + NombreTablaArticulos,
                    QStringLiteral("  SET CostoUltimaCompra:= ") + RealMySqlStr(CDecDB, Valor)};
    if (IdProveedor != 0) {
        TREmpresa e;
        GetREmpresa(EmpOrdXId, IdProveedor, e);
        sql.last() += QLatin1Char(',');
        sql << QStringLiteral("      Id_UltProveedor:= ") + IntMySqlStr(e.IdEmpresa) + QLatin1Char(',')
            << QStringLiteral("      CodUltProveedor:= ") + StrMySqlStrExactoONull(e.Codigo.str()) + QLatin1Char(',')
            << QStringLiteral("      NomUltProveedor:= ") + StrMySqlStrExactoONull(e.Nombre.str());
    }
    sql << QStringLiteral("WHERE (Id_Articulo = %1);").arg(N(IdArt));
    Conexion().exec(Lineas(sql));
}

namespace {

// The first article the user sees under `condicion`, in `orden`.
bool PasoXCod(const QString& condicion, const QString& orden, qint32& Id)
{
    // Zeroed first and then used as the result, so a step that finds nothing leaves 0 and not the
    // caller's current id; a caller that must stay where it was needs its own copy.
    Id = 0;
    QStringList sql{QStringLiteral("SELECT Id_Articulo AS Id"), QStringLiteral("FROM ") + NombreTablaArticulos,
                    QStringLiteral("WHERE ") + CondicionUsuario()};
    if (!condicion.isEmpty())
        sql << QStringLiteral("  AND ") + condicion;
    if (!orden.isEmpty())
        sql << orden;
    sql << QStringLiteral("LIMIT 1;");
    QSqlQuery q = Conexion().query(Lineas(sql));
    if (q.next())
        Id = qint32(VariantAEntero(q.record().value(QStringLiteral("Id"))));
    return Id != 0;
}

// The next and prior steps compare this same CompletarCodigo form in their conditions; if order
// and condition differed, LIMIT 1 would not return the neighbour.
const QString kOrdenCodAsc = QStringLiteral("ORDER BY CompletarCodigo(Codigo)ASC");
const QString kOrdenCodDesc = QStringLiteral("ORDER BY CompletarCodigo(Codigo)DESC");

} // namespace

bool GetFirstIdArticuloXCod(qint32& Id) { return PasoXCod(QString(), kOrdenCodAsc, Id); }

bool GetLastIdArticuloXCod(qint32& Id) { return PasoXCod(QString(), kOrdenCodDesc, Id); }

// CodActual need not exist any more. If the completed codes sort A, C, F, then from A the filter
// leaves C and F, and the ascending order picks C.
bool GetNextIdArticuloXCod(const QString& CodActual, qint32& Id)
{
    return PasoXCod(QStringLiteral("(CompletarCodigo(Codigo) > CompletarCodigo(%1))").arg(StrMySqlStrExacto(CodActual)),
                    kOrdenCodAsc, Id);
}

// The descending order makes this the nearest one: from F the filter leaves A and C, and LIMIT 1
// takes C, where ascending order would jump to A.
bool GetPriorIdArticuloXCod(const QString& CodActual, qint32& Id)
{
    return PasoXCod(QStringLiteral("(CompletarCodigo(Codigo) < CompletarCodigo(%1))").arg(StrMySqlStrExacto(CodActual)),
                    kOrdenCodDesc, Id);
}

bool GetIdArticuloXCod(const QString& Cod, qint32& Id)
{
    return PasoXCod(QStringLiteral("(Codigo = %1)").arg(StrMySqlStrExacto(Cod)), QString(), Id);
}

qint32 GetCantidadArticulos()
{
    return qint32(Valor<qint64>(
        Lineas({QStringLiteral("SELECT COUNT(Id_Articulo) AS Result"), QStringLiteral("FROM ") + NombreTablaArticulos,
                QStringLiteral("WHERE ") + CondicionUsuario() + QLatin1Char(';')})));
}

// An empty SoTipos throws, because IN () would be invalid SQL, whereas an empty SoEstados simply
// adds no state condition of its own.
qint32 GetCantMovimientosXArticulo(qint32 IdArt, const TSetOfByte& SoTipos, const TSetOfByte& SoEstados)
{
    const QString tipos = SetOfToStrIN(SoTipos);
    if (tipos.isEmpty())
        throw AppError(
            QStringLiteral("No se indicaron tipos de comprobante para contar los movimientos del artículo."));
    QStringList sql{QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM ComprobantesDetalles"),
                    QStringLiteral("WHERE (TipoComprobante IN (%1))").arg(tipos)};
    const QString estados = SetOfToStrIN(SoEstados);
    if (!estados.isEmpty())
        sql << QStringLiteral("  AND (Estado IN (%1))").arg(estados);
    // CondicionUsuario filters ComprobantesDetalles here, not Articulos, so that table must carry
    // the columns it names.
    sql << QStringLiteral("  AND (Id_Articulo = %1)").arg(N(IdArt))
        << QStringLiteral("  AND ") + CondicionUsuario() + QLatin1Char(';');
    return qint32(Valor<qint64>(Lineas(sql)));
}

} // namespace trv
