/*
 * Keeps the definitions of price lists, turns their options into SQL and works out each article's
 * seven prices. A row selected by SQLArticulosLista, or by SQLArticulosEtiquetasComprobante once
 * LlenarArtsTmpDeComprobante has filled ArtsTmp, is read by LeerArticuloLista; PreciosDeLista or
 * PreciosDeEtiqueta then computes its prices, and TextoPrecioColumna picks and formats the one a
 * column prints. The order of kColumnasPrecioArticulos ties these steps together: the same index
 * serves the column name, the article's value and the computed price.
 */
#include "articles/ListasPrecios.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Conjuntos.h"
#include "core/text/Formatos.h"
#include "core/text/PorcentajeExacto.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// An infinite or not-a-number value counts as 0, so it cannot enter the decimal arithmetic.
ImporteExacto Exacto(double v) { return ImporteExacto::DesdeReal(std::isfinite(v) ? v : 0.0); }

// v + v x p %, nothing when p is 0.
ImporteExacto MasPorcentaje(ImporteExacto v, double p) { return p == 0 ? v : v + PorcentajeDe(v, Exacto(p)); }

// VAT on the taxed share of the value; unchanged when any of the three is 0.
ImporteExacto ConIva(ImporteExacto v, const TArticuloLista& A)
{
    if (v.esCero() || A.GravadoIVA == 0 || A.PorcentajeAlicuotaIVA == 0)
        return v;
    // GravadoIVA is the percentage of the value that is taxed, and the rate applies to that part.
    // With 100, a taxed share of 50 and a rate of 21, the taxed part is 50, the VAT 10.50 and the
    // result 110.50.
    return v + PorcentajeDe(PorcentajeDe(v, Exacto(A.GravadoIVA)), Exacto(A.PorcentajeAlicuotaIVA));
}

ImporteExacto Convertir(ImporteExacto v, const TArticuloLista& A, char Divisa, const TConversorDivisa& C)
{
    // A currency letter left at zero counts as 'P' on either side, so an article and a list that
    // both lack one need no conversion.
    const char de = A.Divisa ? A.Divisa : 'P';
    const char a = Divisa ? Divisa : 'P';
    // Without a converter the value is returned unchanged, still in the article's currency.
    if (de == a || !C)
        return v;
    return Exacto(C(v.real(), de, a));
}

} // namespace

QList<QPair<quint8, QString>> TiposDeLista()
{
    return {{kTipoListaStandard, QStringLiteral("Standard")}, {kTipoListaEtiquetas, QStringLiteral("Etiquetas")}};
}

TRListaPrecio NuevaListaPrecio(qint64 IdEnt, qint32 IdSuc, qint32 IdConjuntoCodCero)
{
    TRListaPrecio L;
    L.IdEntidad = IdEnt;
    L.IdSucursal = IdSuc;
    L.TipoLista = kTipoListaStandard;
    L.Titulo = kTituloListaNueva;
    // Must be a name found in kColumnasPrecioArticulos: for any other, IndicePrecioLista gives -1
    // and the column prints empty.
    L.Preciocol1EqEnArticulos = QStringLiteral("PrecioVenta1");
    L.TituloCol1 = QStringLiteral("Público");
    L.DivisaListado = 'P';
    L.IdConjunto = IdConjuntoCodCero;
    L.Rubros = kRubrosTodos;
    L.IncluyeTitulos = true;
    L.Col1Activa = true;
    L.PreciosConIva = L.PreciosConImpuestos = L.CodigoExtenso = false;
    L.FuenteTamanio = 8;
    return L;
}

// On false, L keeps what it held. An id of 0 or less is answered without a query.
bool LeerListaPrecio(qint32 Id, TRListaPrecio& L)
{
    if (Id <= 0)
        return false;
    QSqlQuery q = Conexion().query(ColumnasListaPrecio().selectPorClave(Id));
    if (!q.next())
        return false;
    // Starts from a fresh record, so nothing of L's earlier content survives in a field that the
    // reading does not fill.
    L = TRListaPrecio();
    ColumnasListaPrecio().leer(q.record(), L);
    return true;
}

// Runs the same parsing that builds the SQL condition and discards the text, so a set accepted
// here is one that CondicionRubros can use in a query.
bool RubrosListaValidos(const QString& Rubros)
{
    QString c;
    return CondicionRubros(Rubros, c);
}

// The rubros are checked before any statement, so a refused list leaves the table untouched. Key 0
// means a list not saved yet; the new id is put into L, and saving the same object again updates
// its row instead of adding another.
void GuardarListaPrecio(TRListaPrecio& L)
{
    if (!RubrosListaValidos(L.Rubros))
        throw ErrorAlUsuario(kErrRubrosLista);
    if (L.IdListaPrecio == 0) {
        Conexion().exec(ColumnasListaPrecio().insert(L));
        // LAST_INSERT_ID belongs to the connection, so this must directly follow the insert:
        // another insert in between could change its answer.
        L.IdListaPrecio = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID();"));
    } else {
        Conexion().exec(ColumnasListaPrecio().update(L));
    }
}

// The row stays in the table and only its state changes.
void EliminarListaPrecio(qint32 Id)
{
    Conexion().exec(QStringLiteral("UPDATE ListasPrecios SET Estado = ") + N(kEstadoListaEliminada) +
                    QStringLiteral(" WHERE Id_ListaPrecio = ") + N(Id) + QLatin1Char(';'));
}

QString SQLFormatosListas(quint8 TipoLista)
{
    QStringList l{QStringLiteral("SELECT Id_ListaPrecio, Titulo, FechaUltImp, TipoLista FROM ListasPrecios"),
                  QStringLiteral("WHERE ") + GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgEEliminado}, QString())};
    // Type 0 lists the formats of every type. The query has no ORDER BY, so the order of its rows
    // is not fixed.
    if (TipoLista != 0)
        l << QStringLiteral("  AND (TipoLista = ") + N(TipoLista) + QLatin1Char(')');
    return Lineas(l);
}

void MarcarImpresionLista(qint32 Id)
{
    Conexion().exec(QStringLiteral("UPDATE ListasPrecios SET FechaUltImp = NOW() WHERE Id_ListaPrecio = ") + N(Id) +
                    QLatin1Char(';'));
}

namespace {

// The column names given must be those, or the aliases, of the SELECT. Without `extra` the third
// text of each option is empty.
QList<TOpcionListaPrecios> Opciones(const QString& sql, const char* valor, const char* texto,
                                    const char* extra = nullptr)
{
    QList<TOpcionListaPrecios> r;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        r << TOpcionListaPrecios{f.s(valor), f.s(texto), extra ? f.s(extra) : QString()};
    }
    return r;
}

} // namespace

// A currency whose state is null is left out too, because the NOT of a null comparison is null and
// not true.
QList<TOpcionListaPrecios> DivisasListas()
{
    return Opciones(QStringLiteral("SELECT Codigo, Nombre FROM Divisas WHERE NOT (Estado IN (3, 22)) ORDER BY Nombre;"),
                    "Codigo", "Nombre");
}

// The option's value is the name of a price column of Articulos, the form in which a list stores
// its columns and IndicePrecioLista looks them up.
QList<TOpcionListaPrecios> PreciosListas()
{
    return Opciones(QStringLiteral("SELECT EqEnTablaArticulos, Nombre FROM TipoDePrecios WHERE Activo ORDER BY TIPO;"),
                    "EqEnTablaArticulos", "Nombre");
}

QList<TOpcionListaPrecios> MarcasListas()
{
    return Opciones(QStringLiteral("SELECT Id_Marca, Marca FROM Articulos_Marcas WHERE Estado = 20 ORDER BY Marca;"),
                    "Id_Marca", "Marca");
}

// Extra joins the set's code and its rubros with a bar, so code 05 with rubros 7 gives "05|7".
// Each IFNULL is needed because CONCAT returns null as soon as one part is null.
QList<TOpcionListaPrecios> ConjuntosListas(qint64 IdEnt)
{
    return Opciones(QStringLiteral("SELECT Id_Conjunto, CONCAT(IFNULL(CodConjunto, ''), ' - ', IFNULL(Nombre, '')) AS "
                                   "Texto, CONCAT(IFNULL(CodConjunto, ''), '|', IFNULL(ConjuntoRubros, '')) AS Extra "
                                   "FROM Articulos_Conjuntos WHERE (Id_Entidad = ") +
                        N(IdEnt) + QStringLiteral(") AND (Estado = 20) ORDER BY CompletarCodigo(CodConjunto);"),
                    "Id_Conjunto", "Texto", "Extra");
}

// Compares without regard to case or outer spaces. The result also indexes TArticuloLista::Valores
// and TPreciosLista; an empty or unknown name gives -1, which callers must test before indexing.
int IndicePrecioLista(const QString& Columna)
{
    for (int i = 0; i < kColumnasPrecioArticulos.size(); ++i)
        if (kColumnasPrecioArticulos.at(i).compare(Columna.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TConversorDivisa ConversorDivisas()
{
    return [](double v, char de, char a) { return PasarADivisa(v, de, a); };
}

// Surcharge first, then VAT, then the other taxes, and currency last, since the fixed amounts are
// added to a value still in the article's currency. Example: 100 with a surcharge of 10 gives 110;
// fully taxed at 21 it is 133.10; with ImpIntPorc 5 (5.50), ImpIntFijo 2 and RetUnitFija 1 it ends
// at 141.60 before conversion.
TPreciosLista PreciosDeLista(const TRListaPrecio& L, const TArticuloLista& A, const TConversorDivisa& Conversor)
{
    TPreciosLista r;
    for (int i = 0; i < 7; ++i) {
        ImporteExacto v = MasPorcentaje(Exacto(A.Valores[size_t(i)]), L.RecargoLista);
        // Taken here because ConIva changes v below: 5 percent of 110 is 5.50, while after VAT it
        // would be 6.655. It is added only when the list includes these taxes.
        const ImporteExacto impInt = A.ImpIntPorc != 0 ? PorcentajeDe(v, Exacto(A.ImpIntPorc)) : ImporteExacto();
        if (L.PreciosConIva)
            v = ConIva(v, A);
        if (L.PreciosConImpuestos)
            v = v + Exacto(A.ImpIntFijo) + Exacto(A.RetUnitFija) + impInt;
        r[size_t(i)] = Convertir(v, A, L.DivisaListado, Conversor);
    }
    return r;
}

// Unlike PreciosDeLista, this converts the currency first, so surcharge and VAT are worked out on
// the converted amount. Only these two are applied: the fixed and percentage internal taxes play
// no part, whatever PreciosConImpuestos says.
TPreciosLista PreciosDeEtiqueta(const TRListaPrecio& L, const TArticuloLista& A, const TConversorDivisa& Conversor)
{
    TPreciosLista r;
    for (int i = 0; i < 7; ++i) {
        ImporteExacto v = Convertir(Exacto(A.Valores[size_t(i)]), A, L.DivisaListado, Conversor);
        v = MasPorcentaje(v, L.RecargoLista);
        if (L.PreciosConIva)
            v = ConIva(v, A);
        r[size_t(i)] = v;
    }
    return r;
}

QString TextoPrecioColumna(const TRListaPrecio& L, const TPreciosLista& P, int n, int Decimales)
{
    const int i = IndicePrecioLista(L.PrecioCol(n));
    // A column that names no known price prints as empty text and not as zero.
    if (i < 0)
        return QString();
    // Rounding happens on the decimal value before it becomes a double, so a half is decided on
    // the exact digits and not on a binary approximation.
    return TextoImporte(P[size_t(i)].redondeado(qBound(0, Decimales, 9)).real(), Decimales);
}

QString Titulo2Lista(const TRListaPrecio& L)
{
    return QStringLiteral("Precios ") +
           (L.PreciosConIva ? QStringLiteral("con I.V.A. ") : QStringLiteral("sin I.V.A. ")) +
           (L.PreciosConImpuestos ? QStringLiteral("con Impuestos Int.y con Ret.unit")
                                  : QStringLiteral("sin Impuestos Int.y sin Ret.unit"));
}

// Gives, for instance, " Ordenados por Código Precios desde 05-03-24". ArtOrdXMayorImporte adds no
// order text, but the date part still follows when the list has one.
QString TextoOrdenLista(const TRListaPrecio& L, TArticulosOrdenadosX OrdX)
{
    QString t;
    switch (OrdX) {
    case ArtOrdXId: t = QStringLiteral(" Ordenados por Id_Articulo"); break;
    case ArtOrdXCodigo: t = QStringLiteral(" Ordenados por Código"); break;
    case ArtOrdXCodigoExt: t = QStringLiteral(" Ordenados por CodigoExtenso"); break;
    case ArtOrdXDescripcion: t = QStringLiteral(" Ordenados por Descripción"); break;
    case ArtOrdXOrden: t = QStringLiteral(" Ordenados por Orden - Código"); break;
    case ArtOrdXMayorImporte: break;
    }
    if (L.SoloConPreciosModifDesde.isValid())
        t += QStringLiteral(" Precios desde ") + L.SoloConPreciosModifDesde.toString(QStringLiteral("dd-MM-yy"));
    return t;
}

// The clauses use alias A, so they fit the two article queries here, which end without an ORDER
// BY. ArtOrdXMayorImporte gives an empty text and so leaves the order open.
QString OrdenArticulosLista(TArticulosOrdenadosX OrdX)
{
    switch (OrdX) {
    case ArtOrdXId: return QStringLiteral("ORDER BY A.Id_Articulo");
    case ArtOrdXCodigo: return QStringLiteral("ORDER BY CompletarCodigo(A.Codigo)");
    case ArtOrdXCodigoExt: return QStringLiteral("ORDER BY A.CodigoExtenso");
    case ArtOrdXDescripcion: return QStringLiteral("ORDER BY A.Descripcion");
    case ArtOrdXOrden: return QStringLiteral("ORDER BY A.CodListaPrecios, CompletarCodigo(A.Codigo)");
    case ArtOrdXMayorImporte: break;
    }
    return QString();
}

namespace {

// Shared by both article queries, which must therefore name the tables A and M. LeerArticuloLista
// reads the fields by name, so a column it uses, including each price in kColumnasPrecioArticulos,
// has to stay in this list.
const QString kColumnasArticuloLista = QStringLiteral(
    "SELECT A.Id_Articulo, A.Codigo, A.CodigoExtenso, A.Descripcion, A.EsTitulo, A.Unidades, A.Divisa, "
    "A.GravadoIVA, A.PorcentajeAlicuotaIVA, A.ImpIntFijo, A.ImpIntPorc, A.RetunitFija, A.EsOFerta, "
    "A.CostoUltimaCompra, A.PrecioVenta1, A.PrecioVenta2, A.PrecioVenta3, A.PrecioVenta4, A.PrecioVenta5, "
    "A.PrecioVenta6, A.Rubro, A.Id_Marca, IFNULL(M.Marca, '') AS Marca");

} // namespace

// Condicion is written only on success, so on false the caller's text is unchanged. Blank text is
// refused rather than taken as "all rubros".
bool CondicionRubros(const QString& Rubros, QString& Condicion)
{
    TipoSet2048 s;
    if (Rubros.trimmed().isEmpty() || !StrToSet2048(Rubros, s))
        return false;
    const QString miembros = DescomponerSet2048Str(Rubros);
    // A set may parse and still have no members; "IN ()" would be a syntax error on the server.
    if (miembros.isEmpty())
        return false;
    Condicion = QStringLiteral("(A.Rubro IN (") + miembros + QStringLiteral("))");
    return true;
}

// The rubros of the list are not applied here; CondicionRubros gives that condition separately, on
// the same alias A. The LEFT JOIN keeps articles that have no brand.
QString SQLArticulosLista(const TRListaPrecio& L, qint64 IdEnt)
{
    QStringList l{kColumnasArticuloLista,
                  QStringLiteral("FROM Articulos A LEFT JOIN Articulos_Marcas M ON (M.Id_Marca = A.Id_Marca)"),
                  QStringLiteral("WHERE A.EstaEnLista AND (A.Estado = 20) AND A.EsPVenta")};
    // One condition is added per active column with a known price, and all must hold: an article
    // with a price in column 1 and 0 in an active column 2 is left out. Inactive columns do not
    // count.
    if (!L.ImprimeArtsConPrecioCero)
        for (int n = 0; n < 4; ++n) {
            const int i = IndicePrecioLista(L.PrecioCol(n));
            if (L.ColActiva(n) && i >= 0)
                l << QStringLiteral("  AND (IFNULL(A.") + kColumnasPrecioArticulos.at(i) + QStringLiteral(", 0) <> 0)");
        }
    // When the list is grouped by brand a chosen brand is ignored and all brands come through.
    if (!L.AgrupaXMarca && L.IdMarca != 0)
        l << QStringLiteral("  AND (A.Id_Marca = ") + N(L.IdMarca) + QLatin1Char(')');
    if (L.SoloOfertas)
        l << QStringLiteral("  AND A.EsOFerta");
    // The date carries no time, so changes made from the start of that day are included.
    if (L.SoloConPreciosModifDesde.isValid())
        l << QStringLiteral("  AND (A.FechaCambioPrecio >= '") +
                 L.SoloConPreciosModifDesde.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("')");
    if (L.SoloProductosConStock)
        l << QStringLiteral("  AND (GetStockGral(") + N(IdEnt) + QStringLiteral(", A.Id_Articulo) > 0)");
    l << QStringLiteral("  AND ") + GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgEEliminado}, QStringLiteral("A."));
    return Lineas(l);
}

// Rebuilds ArtsTmp from a voucher's lines. The table has no key, so one article may stand in it
// several times, and each entry yields a row in the labels query.
void LlenarArtsTmpDeComprobante(qint32 IdComprobante)
{
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ArtsTmp;"));
    Conexion().exec(QStringLiteral("CREATE TEMPORARY TABLE ArtsTmp (Id_Articulo BIGINT(20) DEFAULT NULL);"));
    // Lines without an article (null or 0) and those in state 22 are skipped. Id_Venta fixes the
    // order in which the procedure is called for the lines.
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_Articulo, Cantidad FROM ComprobantesDetalles WHERE (Id_Comprobante = ") +
        N(IdComprobante) +
        QStringLiteral(") AND (IFNULL(Id_Articulo, 0) > 0) AND NOT (Estado = 22) ORDER BY Id_Venta;"));
    while (q.next()) {
        const Fila f(q.record());
        Conexion().exec(QStringLiteral("CALL LoopINSERTArtsTmpxCantidad(") + N(f.i64("Id_Articulo")) +
                        QStringLiteral(", ") + RealMySqlStr(4, f.d("Cantidad")) + QStringLiteral(");"));
    }
}

// Needs LlenarArtsTmpDeComprobante to have run first in the same session, since ArtsTmp is
// temporary. None of the conditions of SQLArticulosLista apply, so an article that is not on the
// price list still comes out.
QString SQLArticulosEtiquetasComprobante()
{
    return Lineas({kColumnasArticuloLista,
                   QStringLiteral("FROM ArtsTmp T JOIN Articulos A ON (A.Id_Articulo = T.Id_Articulo)"),
                   QStringLiteral("  LEFT JOIN Articulos_Marcas M ON (M.Id_Marca = A.Id_Marca)")});
}

TArticuloLista LeerArticuloLista(const QSqlRecord& r)
{
    const Fila f(r);
    TArticuloLista a;
    a.IdArticulo = f.i64("Id_Articulo");
    a.Codigo = f.s("Codigo");
    a.CodigoExtenso = f.s("CodigoExtenso");
    a.Descripcion = f.s("Descripcion");
    a.Marca = f.s("Marca");
    a.EsTitulo = f.b("EsTitulo");
    a.EsOferta = f.b("EsOFerta");
    a.Divisa = f.letra("Divisa", 'P');
    a.GravadoIVA = f.d("GravadoIVA");
    a.PorcentajeAlicuotaIVA = f.d("PorcentajeAlicuotaIVA");
    a.ImpIntFijo = f.d("ImpIntFijo");
    a.ImpIntPorc = f.d("ImpIntPorc");
    a.RetUnitFija = f.d("RetunitFija");
    // Each price is read by its column name into the position that name has in the list, the one
    // IndicePrecioLista returns. The temporary Latin-1 text lives until the statement ends, so its
    // pointer stays valid during the call.
    for (int i = 0; i < 7; ++i)
        a.Valores[size_t(i)] = f.d(kColumnasPrecioArticulos.at(i).toLatin1().constData());
    return a;
}

} // namespace trv
