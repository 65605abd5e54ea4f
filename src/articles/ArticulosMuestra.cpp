/*
 * Builds the article finder's SQL as text and runs it through two cursors. PrepararTipoPrecio
 * composes the SELECT and joins into m_sqlOri, SqlBusqueda adds the conditions and order to a copy
 * of it, and Buscar opens the result in MyQMuestra and the current row's detail in MyQDetalle.
 * PrepararTipoPrecio has to run before the first search, because until then m_sqlOri is empty and
 * the statement would start at its WHERE. Values go into the SQL as quoted patterns, as numbers or
 * as lists checked beforehand. The price-with-tax expression and the number-list check also serve
 * the article report.
 */
#include "articles/ArticulosMuestra.h"

#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"
#include "entities/EmpresasMuestra.h"

namespace trv {

namespace {

const QString kCRLFArt = QStringLiteral("\r\n");

// The sort key of a code: numeric codes right-aligned, so they sort by value.
const QString kOrdenCodigoArt = QStringLiteral(
    "ORDER BY IF(TRIM(A.Codigo) REGEXP '^[0-9]+$', LPAD(TRIM(A.Codigo), 20, ' '), A.Codigo), A.Id_Articulo");
// Id_Articulo breaks ties, so articles with equal descriptions keep the same order from one search
// to the next.
const QString kOrdenDescripcionArt = QStringLiteral("ORDER BY A.Descripcion, A.Id_Articulo");

bool CaracterBusquedaPermitido(QChar c)
{
    static const QString kAcentos = QStringLiteral("ÁÉÍÑÓÚáéíñóú");
    const char16_t u = c.unicode();
    return u == u' ' || u == u'-' || u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
           (u >= u'a' && u <= u'z') || kAcentos.contains(c);
}

// A code as an SQL pattern, kept exactly as typed (a quote or a backslash
// is searched as itself, "%" and "_" match only themselves): contained, or
// at the beginning.
QString PatronCodigoSql(const QString& texto, bool alPrincipio)
{
    QString t;
    for (QChar c : texto) {
        // "!" is the ESCAPE character declared below, so a typed "!" needs the prefix as much as
        // the two wildcards. For "50%_A" the text becomes "50!%!_A" and the "contained" pattern is
        // "%50!%!_A%".
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    return StrMySqlStrExacto((alPrincipio ? QString() : QStringLiteral("%")) + t + QStringLiteral("%")) +
           QStringLiteral(" ESCAPE '!'");
}

QString SinBlancosIniciales(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

bool OpcionSucursal(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

} // namespace

QString CaptionMuestraArticulos(const TSOBTiposArticulos& Tipos)
{
    QString s = QStringLiteral("Muestra de");
    if (Tipos.none())
        s += QStringLiteral(" Artículos Generales");
    if (Tipos.test(TTipoArtArticulo))
        s += QStringLiteral(" Artículos");
    if (Tipos.test(TTipoArtServicio))
        s += QStringLiteral(" Servicios");
    if (Tipos.test(TTipoArtGasto))
        s += QStringLiteral(" Gastos");
    if (Tipos.test(TTipoArtInsumo))
        s += QStringLiteral(" Insumos");
    return s;
}

QString LimpiarPalabraBusqueda(const QString& Palabra)
{
    // Characters outside the set are dropped without a replacement: "1/2" becomes "12". Leading
    // blanks are removed after the filter because dropping a first symbol can expose one, as in "*
    // tuerca". A word made only of dropped characters comes back empty.
    QString r;
    for (QChar c : Palabra)
        if (CaracterBusquedaPermitido(c))
            r += c;
    return SinBlancosIniciales(r);
}

void ChkListaNumerosSql(const QString& Lista, const QString& Que)
{
    if (Lista.isEmpty())
        return;
    // split keeps empty parts, so "1,,2" and "1,2," are rejected, and so is "1, 2" because of its
    // blank. At most 18 digits are accepted per item, which fits a signed 64-bit integer.
    for (const QString& item : Lista.split(QLatin1Char(','))) {
        bool ok = !item.isEmpty() && item.size() <= 18;
        for (QChar c : item)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok)
            throw ErrorAlUsuario(Que + QStringLiteral(" no es una lista de números: ") + Lista.left(80));
    }
}

QString SqlPrecioConIVA(const QString& Columna, const QString& Art, const QString& Tasa)
{
    // A null rate counts as 0 and a null taxed share as 100. Price 100 with rate 21 and share 50
    // gives 100 * (1 + 0.21 * 0.5) = 110.5. The query that uses this must join TasasIva under the
    // alias given in Tasa.
    return QStringLiteral("(IFNULL(%1, 0) * (1 + IFNULL(%3.PorcIVA, 0) / 100 * IFNULL(%2.GravadoIVA, 100) / 100))")
        .arg(Columna, Art, Tasa);
}

// The branch settings are read once here, so a later change to them is not seen by this object.
TMuestraArticulos::TMuestraArticulos(const TOpcionesMuestraArticulos& Opciones) : m_op(Opciones)
{
    PreciosConImps = OpcionSucursal("MuestraPreciosConImps");
    UsaMarcas = OpcionSucursal("UsaMarcasEnArticulos");
}

void TMuestraArticulos::PrepararTipoPrecio(quint8 TipoPrecio)
{
    m_tipoPrecio = TipoPrecio;
    m_nombreTipo = GetNombrePrecio(TipoPrecio);
    m_tituloPrecio = QStringLiteral("Precio ") + m_nombreTipo;
    // Cleared first so that a warning from a previous price type does not survive a change to a
    // valid one.
    m_avisoPrecio.clear();
    // The column is one of the price columns, never the table's text.
    QString columna = ColumnaPrecioDeTipo(TipoPrecio);
    QString precio;
    if (columna.isEmpty()) {
        precio = QStringLiteral("0");
        m_avisoPrecio =
            QStringLiteral("El tipo de precio ") + m_nombreTipo +
            QStringLiteral(" no indica una columna de precios de los artículos: los precios se muestran en 0.");
    } else {
        precio = QStringLiteral("A.") + columna;
    }
    // Precio keeps the column's own value, while PrecioFinal adds the tax when the branch shows
    // prices with taxes; T is the TasasIva join of the statement below.
    const QString final = PreciosConImps ? SqlPrecioConIVA(precio, QStringLiteral("A"), QStringLiteral("T"))
                                         : QStringLiteral("IFNULL(%1, 0)").arg(precio);
    const bool trosvan = LeerINIBool(SeccionIniSistema(), QStringLiteral("EsTrosvan"));
    // With entity 0 the stock condition holds for every active row, so the stock of all entities
    // is added up. Stock and currencies are grouped in subqueries before joining, so several stock
    // rows or a repeated currency code can't duplicate an article in the list.
    const QString idEnt = N(GetIdEntidadActiva());
    // Brand, rate, currency and stock come from joins, not a routine per row.
    m_sqlOri = Lineas(
        {QStringLiteral("SELECT A.Id_Articulo, A.Codigo, A.Descripcion, A.Rubro, IFNULL(%1, 0) AS Precio,").arg(precio),
         QStringLiteral("       %1 AS PrecioFinal, IFNULL(D.Abreviacion, '') AS DivisaSimbolo,").arg(final),
         UsaMarcas ? QStringLiteral("       IFNULL(M.Marca, '') AS Marca,") : QStringLiteral("       '' AS Marca,"),
         QStringLiteral("       IFNULL(S.Stock, 0) AS Stock,"),
         trosvan ? QStringLiteral("       A.UbicacionFisica,") : QStringLiteral("       ' ' AS UbicacionFisica,"),
         QStringLiteral("       A.EsOferta, A.DescuentoFijo, A.Id_TasaIVA"), QStringLiteral("FROM Articulos AS A"),
         QStringLiteral("     LEFT JOIN TasasIva T ON (T.Id_TasaIVA = A.Id_TasaIVA)"),
         QStringLiteral("     LEFT JOIN Articulos_Marcas M ON (M.Id_Marca = A.Id_Marca)"),
         QStringLiteral(
             "     LEFT JOIN (SELECT Codigo, MIN(Abreviacion) AS Abreviacion FROM Divisas GROUP BY Codigo) D"),
         QStringLiteral("       ON (D.Codigo = IF(IFNULL(A.Divisa, '') = '', 'P', A.Divisa))"),
         QStringLiteral("     LEFT JOIN (SELECT Id_Articulo, SUM(Stock) AS Stock FROM Stock"),
         QStringLiteral("                 WHERE Activo AND ((%1 = 0) OR (Id_Entidad = %1)) GROUP BY Id_Articulo) S")
             .arg(idEnt),
         QStringLiteral("       ON (S.Id_Articulo = A.Id_Articulo)")},
        kCRLFArt);
    // Rows already open carry the previous type's prices, so both cursors are closed and the list
    // stays empty until the next Buscar.
    MyQMuestra.close();
    MyQDetalle.close();
}

QString TMuestraArticulos::SqlBusqueda(TEditBusquedaArt Edit, const QString& Texto, qint32 IdMarca) const
{
    // RubrosIN is placed unquoted inside an IN list further down, so a malformed list has to raise
    // before any SQL is put together.
    ChkListaNumerosSql(m_op.RubrosIN, QStringLiteral("La lista de rubros"));
    QStringList sql{m_sqlOri};
    QStringList cond;
    if (Edit == TEditBusquedaArt::Codigo) {
        const QString cod = SinBlancosIniciales(Texto);
        cond << QStringLiteral("((A.Codigo LIKE %1)OR(A.CodigoExtenso LIKE %2))")
                    .arg(PatronCodigoSql(cod, false), PatronCodigoSql(cod, true));
    } else {
        // A brand search ignores the text and depends on IdMarca alone.
        const QString texto = Edit == TEditBusquedaArt::Marca ? QString() : Texto;
        QStringList palabras;
        // Each word becomes its own condition and all must hold, so "tuerca 1/2" finds
        // descriptions with "tuerca" and "12" in either order.
        for (const QString& p : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString w = LimpiarPalabraBusqueda(p);
            if (!w.isEmpty())
                palabras << w;
        }
        // This also keeps cond from ending up empty, which would leave a bare WHERE when no other
        // option adds a condition.
        if (palabras.isEmpty())
            cond << QStringLiteral("(A.Descripcion LIKE %1)").arg(PatronContieneSql(QString()));
        for (const QString& w : palabras)
            cond << QStringLiteral("(A.Descripcion LIKE %1)").arg(PatronContieneSql(w));
    }
    // With both flags set, or neither, sale and purchase don't restrict the list.
    if (!(m_op.EsParaVenta && m_op.EsParaCompra)) {
        if (m_op.EsParaVenta)
            cond << QStringLiteral("(A.EsPVenta)");
        if (m_op.EsParaCompra)
            cond << QStringLiteral("(A.EsPCompra)");
    }
    if (m_op.Tipos.any())
        cond << QStringLiteral("(A.TipoArticulo IN (%1))").arg(SetOfToStrIN(m_op.Tipos));
    if (!m_op.RubrosIN.isEmpty())
        cond << QStringLiteral("(A.Rubro IN (%1))").arg(m_op.RubrosIN);
    if (UsaMarcas && IdMarca != 0)
        cond << QStringLiteral("(A.Id_Marca = %1)").arg(N(IdMarca));
    const QString filtros = GetFiltrosUsuarioActivoSQLStr(m_op.Todos ? TFiltrosGrals{fgIdEnt, fgIdSuc, fgEEliminado}
                                                                     : TFiltrosGrals{fgIdEnt, fgIdSuc, fgEActivo},
                                                          QStringLiteral("A."));
    // The parentheses keep an OR inside the user's filters from loosening the other conditions.
    if (!filtros.trimmed().isEmpty())
        cond << QStringLiteral("(") + filtros + QStringLiteral(")");
    sql << QStringLiteral("WHERE ") + cond.join(kCRLFArt + QStringLiteral("  AND"));
    // Other values of ArtOrdX leave the statement without an ORDER BY.
    if (m_op.ArtOrdX == ArtOrdXCodigo)
        sql << kOrdenCodigoArt;
    else if (m_op.ArtOrdX == ArtOrdXDescripcion)
        sql << kOrdenDescripcionArt;
    return Lineas(sql, kCRLFArt);
}

int TMuestraArticulos::Buscar(TEditBusquedaArt Edit, const QString& Texto, qint32 IdMarca)
{
    // Built before the cursor is closed: if the category list is rejected, the exception leaves
    // the previous list open.
    const QString sql = SqlBusqueda(Edit, Texto, IdMarca);
    MyQMuestra.close();
    MyQMuestra.setSql(sql);
    MyQMuestra.open(Conexion().MyConnection);
    AbrirDetalle();
    return MyQMuestra.recordCount();
}

qint32 TMuestraArticulos::IdActual() const
{
    // Id 0 stands for "no current row".
    if (!MyQMuestra.active() || MyQMuestra.eof())
        return 0;
    return qint32(VariantAEntero(MyQMuestra.value(QStringLiteral("Id_Articulo"))));
}

QString TMuestraArticulos::IdsListados() const
{
    QStringList ids;
    // Rows are read by index instead of stepping the cursor. The result is empty when nothing is
    // listed.
    for (int r = 0; r < MyQMuestra.recordCount(); ++r)
        ids << QString::number(VariantAEntero(MyQMuestra.record(r).value(QStringLiteral("Id_Articulo"))));
    return ids.join(QLatin1Char(','));
}

void TMuestraArticulos::AbrirDetalle()
{
    // The row's id is written into the SQL, so the detail doesn't follow MyQMuestra by itself:
    // after moving to another row this must be called again.
    MyQDetalle.close();
    MyQDetalle.setSql(Lineas(
        {QStringLiteral("SELECT A.Rubro, IFNULL(D.Abreviacion, '') AS DivisaSimbolo, A.PrecioVenta1, A.PrecioVenta2,"),
         QStringLiteral("       A.PrecioVenta3, A.CostoUltimaCompra, A.RubroComision, A.Recargos1, A.Recargos2,"),
         QStringLiteral("       A.Recargos3, A.FechaUltimaCompra, A.FechaCambioPrecio, A.FechaUltimoCambio"),
         QStringLiteral("FROM Articulos A"),
         QStringLiteral(
             "     LEFT JOIN (SELECT Codigo, MIN(Abreviacion) AS Abreviacion FROM Divisas GROUP BY Codigo) D"),
         QStringLiteral("       ON (D.Codigo = IF(IFNULL(A.Divisa, '') = '', 'P', A.Divisa))"),
         QStringLiteral("WHERE (A.Id_Articulo = ") + N(IdActual()) + QStringLiteral(")")},
        kCRLFArt));
    MyQDetalle.open(Conexion().MyConnection);
}

QList<QPair<qint32, QString>> TMuestraArticulos::Marcas()
{
    // The entry with id 0 matches the value for which SqlBusqueda adds no brand condition.
    QList<QPair<qint32, QString>> l{{0, QStringLiteral("Sin Marca")}};
    DataCursor q;
    q.setSql(
        QStringLiteral("SELECT Id_Marca, Marca FROM Articulos_Marcas WHERE (Estado = 20) ORDER BY Marca, Id_Marca"));
    q.open(Conexion().MyConnection);
    for (int r = 0; r < q.recordCount(); ++r) {
        const Fila f(q.record(r));
        l.append({qint32(f.i64("Id_Marca")), f.s("Marca")});
    }
    return l;
}

} // namespace trv
