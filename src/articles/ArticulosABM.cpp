/*
 * Holds one article open for editing and carries out the changes made around it: final prices,
 * stock, suppliers and their codes, pictures, and the article's row in one deposit.
 * TArticuloABM::Abrir must come first, because the methods that act on the article take its id
 * from the open Fila and treat 0 as nothing open. Field edits go through Fila, while stock,
 * suppliers, codes and pictures go to the database at once; changes to the stock or the last
 * supplier then refresh Fila so that it shows them. Removals set state 22 instead of deleting the
 * row, and the lists filter such rows out. The free functions supply the editor's option lists,
 * messages and column table.
 */
#include "articles/ArticulosABM.h"

#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "articles/ArticulosColumnas.h"
#include "articles/ArticulosStock.h"
#include "articles/DepositosColumnas.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTextoExacto.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSqlQuery>

namespace trv {

namespace {

// Adds the quotes without escaping quotes inside the text. That suits the messages built here;
// texts that go into SQL must pass through StrMySqlStrExacto instead.
QString ComillasArticulo(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Runs the query and turns each row into an option, in the order the query gives. clave and texto
// must name columns of the SELECT, aliases included. Without porcentaje the third value is 0, so
// only a list that names that column, such as the VAT rates, carries a percentage.
QList<TOpcionArticulo> ListaArticuloABM(const QStringList& sql, const char* clave, const char* texto,
                                        const char* porcentaje = nullptr)
{
    QList<TOpcionArticulo> l;
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const trv::Fila f(q.record());
        l.append({f.v(clave), f.s(texto), porcentaje ? f.d(porcentaje) : 0.0});
    }
    return l;
}

// No filter on state or company, so a deleted article gets an index row too, in line with the
// look-up by id.
QString SqlIndiceArticulo(qint32 IdArt)
{
    return Lineas({QStringLiteral("SELECT Id_Articulo, Codigo, TipoArticulo"), QStringLiteral("FROM Articulos"),
                   QStringLiteral("WHERE (Id_Articulo = ") + N(IdArt) + QLatin1Char(')')});
}

} // namespace

QString TextoArticuloABMNoExiste(const QString& Codigo)
{
    return QStringLiteral("El Artículo ") + ComillasArticulo(Codigo) + QStringLiteral(" no existe.");
}

QString TextoPreguntaQuitarProveedor(const QString& Nombre)
{
    return QStringLiteral("Seguro de eliminar la realación con el  Proveedor ") + ComillasArticulo(Nombre);
}

QString TextoPreguntaBorrarCodigoProveedor(const QString& Codigo)
{
    return QStringLiteral("Seguro de borrar Código de Proveedor ") + ComillasArticulo(Codigo);
}

// CargarImagen gives this same text for its three refusals: a format other than JPEG or PNG, an
// invalid or too large size, and a body that does not decode.
QString TextoImagenIlegible(const QString& Nombre)
{
    return QStringLiteral("La imagen ") + ComillasArticulo(Nombre) +
           QStringLiteral(" no es un archivo JPEG o PNG legible.");
}

// ---- The controls and their columns ----------------------------------------------

const QList<TControlColumnaArticulo>& ControlesColumnasArticulo()
{
    // Each entry pairs a control with a column of Articulos; the last value is true for a check
    // box and false for a number. A column added here also needs an entry in ValorColumnaArticulo,
    // otherwise reading or setting it raises AppError.
    static const QList<TControlColumnaArticulo> l = {
        {QStringLiteral("EdtStockMinimo"), QStringLiteral("StockMinimo1"), false},
        {QStringLiteral("EdtStockMaximo"), QStringLiteral("StockMaximo"), false},
        {QStringLiteral("EdtPeso"), QStringLiteral("Peso"), false},
        {QStringLiteral("EdtVolumen"), QStringLiteral("Volumen"), false},
        {QStringLiteral("EdtCantidadXPaquete"), QStringLiteral("CantidadXPaquete"), false},
        {QStringLiteral("EdtDescuentoFijo"), QStringLiteral("DescuentoFijo"), false},
        {QStringLiteral("EdtRetUnitFija"), QStringLiteral("RetunitFija"), false},
        {QStringLiteral("EdtGravadoIVA"), QStringLiteral("GravadoIVA"), false},
        {QStringLiteral("EdtPorcentaje"), QStringLiteral("Porcentaje"), false},
        {QStringLiteral("EdtImpIntFijo"), QStringLiteral("ImpIntFijo"), false},
        {QStringLiteral("EdtImpIntPorc"), QStringLiteral("ImpIntPorc"), false},
        {QStringLiteral("ChkEstaEnLista"), QStringLiteral("EstaEnLista"), true},
        {QStringLiteral("ChkSaltaPagEnLista"), QStringLiteral("SaltaPagEnLista"), true},
        {QStringLiteral("ChkEsTitulo"), QStringLiteral("EsTitulo"), true},
        {QStringLiteral("ChkEsOferta"), QStringLiteral("EsOferta"), true},
        {QStringLiteral("ChkTieneMensaje"), QStringLiteral("TieneMensaje"), true},
        {QStringLiteral("ChkManejaStock"), QStringLiteral("ManejaStock"), true},
        {QStringLiteral("ChkEsPVenta"), QStringLiteral("EsPVenta"), true},
        {QStringLiteral("ChkEsPCompra"), QStringLiteral("EsPCompra"), true},
        {QStringLiteral("ChkEsArticuloImportado"), QStringLiteral("EsArticuloImportado"), true},
        {QStringLiteral("ChkUsaLotes"), QStringLiteral("UsaLotes"), true},
        {QStringLiteral("ChkUsaSeries"), QStringLiteral("UsaSeries"), true},
    };
    return l;
}

// Finds the column in a table of member pointers and reads that member from A. The number or bool
// comes back as a QVariant of that type. An unknown column raises AppError, and SetValorColumna
// relies on this to refuse columns the window does not edit.
QVariant ValorColumnaArticulo(const TRArticulo& A, const QString& Columna)
{
    // Each entry sets exactly one of the two pointers and leaves the other null; the choice
    // between number and check box further down depends on it.
    const struct {
        const char* columna;
        double TRArticulo::*numero;
        bool TRArticulo::*casilla;
    } campos[] = {
        {"StockMinimo1", &TRArticulo::StockMinimo1, nullptr},
        {"StockMaximo", &TRArticulo::StockMaximo, nullptr},
        {"Peso", &TRArticulo::Peso, nullptr},
        {"Volumen", &TRArticulo::Volumen, nullptr},
        {"CantidadXPaquete", &TRArticulo::CantidadXPaquete, nullptr},
        {"DescuentoFijo", &TRArticulo::DescuentoFijo, nullptr},
        {"RetunitFija", &TRArticulo::RetUnitFija, nullptr},
        {"GravadoIVA", &TRArticulo::GravadoIVA, nullptr},
        {"Porcentaje", &TRArticulo::Porcentaje, nullptr},
        {"ImpIntFijo", &TRArticulo::ImpIntFijo, nullptr},
        {"ImpIntPorc", &TRArticulo::ImpIntPorc, nullptr},
        {"EstaEnLista", nullptr, &TRArticulo::EstaEnLista},
        {"SaltaPagEnLista", nullptr, &TRArticulo::SaltaPagEnLista},
        {"EsTitulo", nullptr, &TRArticulo::EsTitulo},
        {"EsOferta", nullptr, &TRArticulo::EsOferta},
        {"TieneMensaje", nullptr, &TRArticulo::TieneMensaje},
        {"ManejaStock", nullptr, &TRArticulo::ManejaStock},
        {"EsPVenta", nullptr, &TRArticulo::EsPVenta},
        {"EsPCompra", nullptr, &TRArticulo::EsPCompra},
        {"EsArticuloImportado", nullptr, &TRArticulo::EsArticuloImportado},
        {"UsaLotes", nullptr, &TRArticulo::UsaLotes},
        {"UsaSeries", nullptr, &TRArticulo::UsaSeries},
    };
    // Case is ignored, so "RETUNITFIJA" finds the RetunitFija entry, whose member is spelled
    // RetUnitFija.
    for (const auto& c : campos) {
        if (Columna.compare(QLatin1String(c.columna), Qt::CaseInsensitive) != 0)
            continue;
        return c.numero ? QVariant(A.*c.numero) : QVariant(A.*c.casilla);
    }
    throw AppError(QStringLiteral("La columna ") + Columna + QStringLiteral(" no tiene control en la ventana."));
}

// ---- Prices --------------------------------------------------------------------------

double PrecioFinalArticulo(double Precio, double GravadoIVA, double PorcIVA)
{
    // GravadoIVA is the percentage of the price that is taxed, and the tax applies to that part
    // only. With price 100, GravadoIVA 50 and a rate of 21 the factor is 1 + 0.21 * 0.5 = 1.105,
    // which gives 110.5; with GravadoIVA 0 the price comes back unchanged.
    return Precio * (1.0 + PorcIVA / 100.0 * GravadoIVA / 100.0);
}

// ---- Look-up lists -------------------------------------------------------------------

QList<TOpcionArticulo> ListaEstadosArticulo()
{
    // Only states 20 and 21 are offered, so an article cannot be put into the deleted state 22 by
    // choosing from this list.
    return ListaArticuloABM({QStringLiteral("SELECT Id_Estado, Nombre"), QStringLiteral("FROM Estados"),
                             QStringLiteral("WHERE Id_Estado IN (20, 21)"), QStringLiteral("ORDER BY Id_Estado")},
                            "Id_Estado", "Nombre");
}

QList<TOpcionArticulo> ListaDivisasArticulo()
{
    // The option key is the currency's Codigo, not its Id_Divisa, which only sets the order.
    return ListaArticuloABM({QStringLiteral("SELECT Codigo, Nombre"), QStringLiteral("FROM Divisas"),
                             QStringLiteral("WHERE NOT (Estado IN (3, 22))"), QStringLiteral("ORDER BY Id_Divisa")},
                            "Codigo", "Nombre");
}

QList<TOpcionArticulo> ListaUnidadesArticulo()
{
    return ListaArticuloABM({QStringLiteral("SELECT Codigo, Descripcion"), QStringLiteral("FROM UnidadesDeMedida"),
                             QStringLiteral("ORDER BY Codigo")},
                            "Codigo", "Descripcion");
}

QList<TOpcionArticulo> ListaMarcasArticulo()
{
    // Id_Marca breaks ties, so two brands with the same name keep a fixed order.
    return ListaArticuloABM({QStringLiteral("SELECT Id_Marca, Marca"), QStringLiteral("FROM Articulos_Marcas"),
                             QStringLiteral("WHERE (Estado = 20)"), QStringLiteral("ORDER BY Marca, Id_Marca")},
                            "Id_Marca", "Marca");
}

QList<TOpcionArticulo> ListaTiposArticulo()
{
    // Built once without a query. The keys are the numeric values of the type constants, so a new
    // type has to be added here by hand to be offered.
    static const QList<TOpcionArticulo> l = {
        {int(TTipoArtArticulo), QStringLiteral("Artículo")},  {int(TTipoArtServicio), QStringLiteral("Servicio")},
        {int(TTipoArtGasto), QStringLiteral("Gasto")},        {int(TTipoArtInsumo), QStringLiteral("Insumo")},
        {int(TTipoArtBase), QStringLiteral("Artículo Base")}, {int(TTipoArtVehiculo), QStringLiteral("Vehículo")},
        {int(TTipoArtRecargo), QStringLiteral("Recargo")},    {int(TTipoArtCompuesto), QStringLiteral("Compuesto")},
        {int(TTipoArtTarifa), QStringLiteral("Tarifa")},
    };
    return l;
}

QList<TOpcionArticulo> ListaTasasIVAArticulo()
{
    // The only list that passes a percentage column, so each option carries its rate next to the
    // description.
    return ListaArticuloABM({QStringLiteral("SELECT Id_TasaIVA, Descripcion, PorcIVA"), QStringLiteral("FROM TasasIva"),
                             QStringLiteral("WHERE Activo"), QStringLiteral("ORDER BY Id_TasaIVA")},
                            "Id_TasaIVA", "Descripcion", "PorcIVA");
}

QList<TOpcionArticulo> ListaActividadesArticulo(qint64 IdEnt)
{
    // In MySQL CONCAT gives NULL as soon as one part is NULL. IFNULL keeps the code visible when
    // the description is missing: code 123 without one shows as "123 - ".
    return ListaArticuloABM(
        {QStringLiteral("SELECT CodActividad, CONCAT(CodActividad, ' - ', IFNULL(Descripcion, '')) AS Texto"),
         QStringLiteral("FROM Entidades_Actividades"),
         QStringLiteral("WHERE (Id_Entidad = ") + N(IdEnt) + QStringLiteral(") AND NOT (Estado = 22)"),
         QStringLiteral("ORDER BY CodActividad")},
        "CodActividad", "Texto");
}

// ---- The article shown -------------------------------------------------------------------

TArticuloABM::TArticuloABM()
    : Fila(ColumnasArticulo(), QStringLiteral("Codigo"), [](const TRArticulo& a) { return a.Codigo.str(); })
{}

// Reopens the index on the article, reads its stock and then opens the full row. For id 0, an
// article without index row or a row that does not open, the stock goes back to 0, Fila is closed
// and the result is false, so nothing of the article shown before remains in them.
bool TArticuloABM::Abrir(qint32 IdArt)
{
    Indice.close();
    Indice.setSql(SqlIndiceArticulo(IdArt));
    Indice.open(Conexion().MyConnection);
    // The stock is read first: showing the row reads it.
    m_stock = IdArt == 0 || Indice.isEmpty() ? 0 : GetStockGral(IdArt);
    // The order of the tests matters: abrirPorId is reached only with a nonzero id that the index
    // has found.
    if (IdArt == 0 || Indice.isEmpty() || !Fila.abrirPorId(IdArt)) {
        m_stock = 0;
        Fila.close();
        return false;
    }
    return true;
}

// The 0 returned while no row is active is what the other methods test before they read or write
// anything.
qint32 TArticuloABM::IdArticulo() const { return Fila.activa() ? qint32(Fila.id()) : 0; }

quint8 TArticuloABM::TipoArticuloIndice() const
{
    // Reads the type from the index row and not from Fila, so a type edited in Fila but not yet
    // read back into Indice does not show here. The result is 0 when there is no index row.
    if (!Indice.active() || Indice.isEmpty())
        return 0;
    return quint8(VariantAEntero(Indice.record(0).value(QStringLiteral("TipoArticulo"))));
}

// Only columns listed in ValorColumnaArticulo can be set this way; Codigo, for example, raises
// AppError before Fila is touched.
void TArticuloABM::SetValorColumna(const QString& Columna, const QVariant& Valor)
{
    ValorColumnaArticulo(Fila.registro(), Columna); // refuses a column without control
    Fila.setCampo(Columna, Valor);
}

// The article holds both the rate's id and a copy of its percentage. They are changed together
// here, because setting only Id_TasaIVA would leave the percentage of the former rate in the
// record.
void TArticuloABM::ElegirTasaIVA(quint8 IdTasa)
{
    Fila.setCampo(QStringLiteral("Id_TasaIVA"), int(IdTasa));
    Fila.cambiar().PorcentajeAlicuotaIVA =
        Valor<double>(QStringLiteral("SELECT PorcIVA FROM TasasIva WHERE (Id_TasaIVA = %1)").arg(N(IdTasa)));
}

double TArticuloABM::PorcIVA() const
{
    if (!Fila.activa())
        return 0;
    // Takes the percentage from TasasIva by the record's rate id, not from the copy in
    // PorcentajeAlicuotaIVA. Each call runs a query, and so does each PrecioFinal.
    return Valor<double>(
        QStringLiteral("SELECT PorcIVA FROM TasasIva WHERE (Id_TasaIVA = %1)").arg(N(Fila.registro().IdTasaIva)));
}

// n counts from 1, so 3 takes PrecioVenta3 from precios[2]. Outside 1 to 6 the result is 0, and
// the test must stay ahead of the array access.
double TArticuloABM::PrecioFinal(int n) const
{
    const TRArticulo& a = Fila.registro();
    const double precios[] = {a.PrecioVenta1, a.PrecioVenta2, a.PrecioVenta3,
                              a.PrecioVenta4, a.PrecioVenta5, a.PrecioVenta6};
    if (n < 1 || n > 6)
        return 0;
    return PrecioFinalArticulo(precios[n - 1], a.GravadoIVA, PorcIVA());
}

// The time is the server's, so the workstation's clock has no influence on it.
void TArticuloABM::MarcarUltimoCambio() { Fila.cambiar().FechaUltimoCambio = ToTDateTime(GetServerDateTime()); }

bool TArticuloABM::TieneMovimientos() const
{
    // All types are set because GetCantMovimientosXArticulo raises AppError for an empty type set.
    // The empty state set passed with it means every state but deleted.
    TSetOfByte tipos;
    tipos.set();
    return GetCantMovimientosXArticulo(IdArticulo(), tipos, TSetOfByte()) > 0;
}

// Sets the stock through movements instead of writing a total: one takes out the present stock and
// one brings in the new. Going from 12 to 5 stores -12 and then 5. A negative stock works the same
// way: from -3 to 5 it stores 3 and then 5.
void TArticuloABM::CambiarStock(double Nuevo)
{
    const qint32 id = IdArticulo();
    if (id == 0)
        return;
    const qint64 ent = GetIdEntidadActiva();
    {
        // Both movements and the log entry belong together. A movement that fails throws before
        // Confirmar, so a withdrawal is not confirmed without the entry that replaces it.
        Transaccion t;
        const double anterior = GetStockGral(id);
        const auto mover = [&](double cantidad) {
            if (!InsertStockArticulo(ent, 0, 0, id, 0, 0, cantidad))
                throw ErrorAlUsuario(QStringLiteral("No se pudo cambiar el stock del artículo ") +
                                     Fila.registro().Codigo.str() + QLatin1Char('.'));
        };
        // With a present stock of 0 there is nothing to take out, and only the new quantity is
        // stored.
        if (anterior != 0)
            mover(-anterior);
        mover(Nuevo);
        AddLogUsuario(ALogUsrChgStcok, QStringLiteral("STOCK"), id, 20);
        t.Confirmar();
    }
    // The stock is read again before the refresh for the same reason as in Abrir: showing the row
    // reads m_stock, which would otherwise still hold the old figure.
    m_stock = GetStockGral(id);
    Fila.refresh();
}

// Codigo and Nombre are stored in the article as passed and are not looked up from IdProveedor, so
// the caller must pass those of the same supplier.
void TArticuloABM::CambiarUltimoProveedor(qint64 IdProveedor, const QString& Codigo, const QString& Nombre)
{
    const qint32 id = IdArticulo();
    if (id == 0)
        return;
    ExecuteScriptSQL(Lineas({QStringLiteral("UPDATE Articulos"),
                             QStringLiteral("  SET Id_UltProveedor = ") + N(IdProveedor) + QLatin1Char(','),
                             QStringLiteral("      CodUltProveedor = ") + StrMySqlStrExacto(Codigo) + QLatin1Char(','),
                             QStringLiteral("      NomUltProveedor = ") + StrMySqlStrExacto(Nombre),
                             QStringLiteral("WHERE (Id_Articulo = ") + N(id) + QStringLiteral(");")}),
                     false, false);
    // The UPDATE went straight to the table, past Fila, whose record would otherwise keep the
    // former supplier.
    Fila.refresh();
}

QList<TProveedorDeArticulo> TArticuloABM::Proveedores() const
{
    QList<TProveedorDeArticulo> l;
    if (IdArticulo() == 0)
        return l;
    // Articulos_Proveedores can hold several rows for one supplier, such as one for each code, and
    // the grouping lists the supplier once: a plain link and two codes for supplier 8 give one
    // entry. MIN picks a single code and name for the group. The LEFT JOIN keeps a supplier that
    // has no row in EMPRESAS.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT P.Id_Proveedor, MIN(E.Codigo) AS Codigo, MIN(E.Nombre) AS Nombre"),
                QStringLiteral("FROM Articulos_Proveedores AS P"),
                QStringLiteral("  LEFT JOIN EMPRESAS AS E ON (E.Id_Empresa = P.Id_Proveedor)"),
                QStringLiteral("WHERE (P.Id_Articulo = ") + N(IdArticulo()) + QStringLiteral(") AND (P.Estado = 20)"),
                QStringLiteral("GROUP BY P.Id_Proveedor"), QStringLiteral("ORDER BY Codigo, P.Id_Proveedor")}));
    while (q.next()) {
        // The trv:: prefix is needed inside the class, where plain Fila means the member and not
        // the type that reads a record.
        const trv::Fila f(q.record());
        l.append({f.i64("Id_Proveedor"), f.s("Codigo"), f.s("Nombre")});
    }
    return l;
}

QList<TCodigoProveedorArticulo> TArticuloABM::CodigosProveedor(qint64 IdProveedor) const
{
    QList<TCodigoProveedorArticulo> l;
    if (IdArticulo() == 0 || IdProveedor == 0)
        return l;
    // Rows whose CodigoProv is NULL link the supplier without giving a code, so they are left out
    // here although Proveedores counts them.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Id_ArtProv, CodigoProv"), QStringLiteral("FROM Articulos_Proveedores"),
         QStringLiteral("WHERE (Id_Articulo = ") + N(IdArticulo()) + QStringLiteral(") AND (Id_Proveedor = ") +
             N(IdProveedor) + QStringLiteral(")"),
         QStringLiteral("  AND (Estado = 20) AND NOT (CodigoProv IS NULL)"), QStringLiteral("ORDER BY CodigoProv")}));
    while (q.next()) {
        const trv::Fila f(q.record());
        l.append({f.i64("Id_ArtProv"), f.s("CodigoProv")});
    }
    return l;
}

// Stores a link without a supplier code. There is no look-up for an existing link first; a second
// row for the same supplier still shows as one entry in Proveedores.
void TArticuloABM::AgregarProveedor(qint64 IdProveedor)
{
    if (IdArticulo() == 0 || IdProveedor == 0)
        return;
    TRArticuloProveedor p;
    p.IdEntidad = GetIdEntidadActiva();
    p.IdArticulo = IdArticulo();
    p.IdProveedor = IdProveedor;
    p.CodigoPropio = Fila.registro().Codigo.str();
    ExecuteScriptSQL(ColumnasArticuloProveedor().insert(p), false, false);
}

void TArticuloABM::QuitarProveedor(qint64 IdProveedor)
{
    if (IdArticulo() == 0 || IdProveedor == 0)
        return;
    // Matches every row of the supplier for this article, so the codes entered for it are removed
    // along with the link.
    ExecuteScriptSQL(QStringLiteral("UPDATE Articulos_Proveedores SET Estado = 22 WHERE (Id_Proveedor = %1) AND "
                                    "(Id_Articulo = %2);")
                         .arg(N(IdProveedor), N(IdArticulo())),
                     false, false);
}

void TArticuloABM::AgregarCodigoProveedor(qint64 IdProveedor, const QString& Codigo)
{
    if (IdArticulo() == 0 || IdProveedor == 0)
        return;
    TRArticuloProveedor p;
    p.IdEntidad = GetIdEntidadActiva();
    p.IdArticulo = IdArticulo();
    p.IdProveedor = IdProveedor;
    p.CodigoPropio = Fila.registro().Codigo.str();
    // The code is cut to kAnchoCodigoProveedor characters and put in capitals, so "ab1" is stored
    // as "AB1" and CodigosProveedor returns it in that form.
    p.CodigoProv = Codigo.left(kAnchoCodigoProveedor).toUpper();
    ExecuteScriptSQL(ColumnasArticuloProveedor().insert(p), false, false);
}

// Works by the row id that CodigosProveedor returns, so one code goes and the supplier's other
// rows stay. It does not depend on an open article.
void TArticuloABM::QuitarCodigoProveedor(qint64 IdArtProv)
{
    if (IdArtProv == 0)
        return;
    ExecuteScriptSQL(
        QStringLiteral("UPDATE Articulos_Proveedores SET Estado = 22 WHERE (Id_ArtProv = %1);").arg(N(IdArtProv)),
        false, false);
}

QList<TImagenDeArticulo> TArticuloABM::Imagenes() const
{
    QList<TImagenDeArticulo> l;
    if (IdArticulo() == 0)
        return l;
    // Descending id puts the picture added last at the front.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_ArtImagenes, FileName"), QStringLiteral("FROM Articulos_Imagenes"),
                QStringLiteral("WHERE (Id_Articulo = ") + N(IdArticulo()) + QStringLiteral(") AND NOT (Estado = 22)"),
                QStringLiteral("ORDER BY Id_ArtImagenes DESC")}));
    while (q.next()) {
        const trv::Fila f(q.record());
        l.append({qint32(f.i64("Id_ArtImagenes")), f.s("FileName")});
    }
    return l;
}

// Checks format, size and body in turn, and hands the file to AddImgArticulos only when all three
// pass. With no article open or an empty file name it does nothing.
void TArticuloABM::CargarImagen(const QString& Archivo)
{
    if (IdArticulo() == 0 || Archivo.isEmpty())
        return;
    const QString nombre = QFileInfo(Archivo).fileName();
    QImageReader lector(Archivo);
    // QImageReader gives an empty format for a file it cannot recognise, and the test below
    // refuses that as well.
    const QByteArray formato = lector.format().toLower();
    if (formato != "jpeg" && formato != "jpg" && formato != "png")
        throw ErrorAlUsuario(TextoImagenIlegible(nombre));
    // A picture whose header reads but whose body does not is refused too.
    const QSize tam = lector.size();
    // The size comes from the header, so a picture above 100,000,000 pixels is refused before it
    // is decoded; 10000 x 10000 is still accepted. Widening to qint64 prevents overflow: 50000 x
    // 50000 is 2,500,000,000, more than a 32-bit int holds. The decoded picture is only a test and
    // is dropped.
    if (!tam.isValid() || qint64(tam.width()) * tam.height() > 100'000'000LL || lector.read().isNull())
        throw ErrorAlUsuario(TextoImagenIlegible(nombre));
    AddImgArticulos(IdArticulo(), Archivo);
}

// Only the row's state changes; the file named in FileName is not touched here.
void TArticuloABM::QuitarImagen(qint32 IdImagen)
{
    if (IdImagen == 0)
        return;
    ExecuteScriptSQL(
        QStringLiteral("UPDATE Articulos_Imagenes SET Estado = 22 WHERE (Id_ArtImagenes = %1);").arg(N(IdImagen)),
        false, false);
}

// ---- The article in one deposit ----------------------------------------------------------

QString TituloDepositoArticulo(qint32 IdDep, qint32 IdArt)
{
    // Both start empty because GetCodNomDeposito leaves them as they are for deposit 0. With
    // article A1 and deposit 01, Central, the title reads: Propiedades de "A1" en 01 - Central.
    QString cod;
    QString nom;
    GetCodNomDeposito(IdDep, cod, nom);
    return QStringLiteral("Propiedades de ") + ComillasArticulo(GetCodigoArticulo(IdArt)) + QStringLiteral(" en ") +
           cod + QStringLiteral(" - ") + nom;
}

// Fila receives the row's own id, as text, where TArticuloABM gives the article's code.
TDepositoArticulo::TDepositoArticulo()
    : Fila(ColumnasDepositoArticulo(), QStringLiteral("Id_DeposArts"),
           [](const TRDepositoArt& a) { return QString::number(a.IdDeposArts); })
{}

// Opens the article's row in the deposit and creates it when there is none, so a call can write to
// the database. Both ids must be nonzero, otherwise it returns false before any query and
// StockActual keeps its value.
bool TDepositoArticulo::Abrir(qint32 IdDep, qint32 IdArt)
{
    if (IdDep == 0 || IdArt == 0)
        return false;
    // Should several live rows exist for the pair, the lowest id is taken, so repeated calls open
    // the same one.
    const QString sqlId =
        Lineas({QStringLiteral("SELECT Id_DeposArts"), QStringLiteral("FROM Depositos_Articulos"),
                QStringLiteral("WHERE (Id_Deposito = ") + N(IdDep) + QStringLiteral(") AND (Id_Articulo = ") +
                    N(IdArt) + QStringLiteral(") AND NOT (Estado = 22)"),
                QStringLiteral("ORDER BY Id_DeposArts"), QStringLiteral("LIMIT 1;")});
    qint64 id = Valor<qint64>(sqlId);
    if (id == 0) {
        TRDepositoArt a;
        a.IdEntidad = GetIdEntidadActiva();
        a.IdDeposito = IdDep;
        a.IdArticulo = IdArt;
        // Only the three identifying columns are written; the server fills the others with their
        // column defaults.
        ExecuteScriptSQL(
            ColumnasDepositoArticulo().insert(
                a, {QStringLiteral("Id_Entidad"), QStringLiteral("Id_Deposito"), QStringLiteral("Id_Articulo")}),
            false, false);
        // The same query runs again to get the id of the row just inserted. If it still finds
        // none, id stays 0 and the method returns false.
        id = Valor<qint64>(sqlId);
    }
    StockActual = GetStockDeposito(IdArt, IdDep);
    return id != 0 && Fila.abrirPorId(id);
}

} // namespace trv
