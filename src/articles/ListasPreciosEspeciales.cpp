/*
 * Keeps special price lists: a header row per list and its article rows, which are edited in a
 * temporary work table before they reach the saved one. Headers are read and written directly
 * through their column map. For the articles, the work table must be created first and a list
 * opened next; edits then touch only the temporary rows, until saving merges them back or
 * cancelling reads the saved rows again. State 22 marks a removed list or row, which stays in its
 * table and is filtered out when rows are listed or counted. The work object holds the open list's
 * id, where 0 means none, and a flag for pending changes.
 */
#include "articles/ListasPreciosEspeciales.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTextoExacto.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// Header rows live in the first table and article rows in the second, joined by Id_ListaPrecioEsp.
const QString kTablaListas = QStringLiteral("ListasPreciosEspeciales");
const QString kTablaArticulos = QStringLiteral("ListasPreciosEspecialesArticulos");

// The columns a row of a list carries besides its own id.
const QStringList kColumnasFila{QStringLiteral("Id_ListaPrecioEsp"),
                                QStringLiteral("Id_Empresa"),
                                QStringLiteral("Id_Articulo"),
                                QStringLiteral("EsPrecioCompra"),
                                QStringLiteral("Recargo"),
                                QStringLiteral("Precio"),
                                QStringLiteral("Estado")};

// Joins the ids with commas for an IN condition: 4, 9 and 12 give "4,9,12". An empty list gives an
// empty text, and MySQL rejects "IN ()", so the caller checks for that first.
QString IdsIn(const QList<qint32>& ids)
{
    QStringList l;
    for (qint32 id : ids)
        l << N(id);
    return l.join(QLatin1Char(','));
}

} // namespace

const ColumnMap<TRListaPrecioEsp>& ColumnasListaPrecioEsp()
{
    using R = TRListaPrecioEsp;
    // Unlike the map of the ordinary formats, this one leaves Estado and FechaAlta writable, so a
    // saved record carries its own state and creation date.
    static const ColumnMap<R> m(kTablaListas,
                                {
                                    Col("Id_ListaPrecioEsp", &R::IdListaPrecioEsp).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("Id_Empresa", &R::IdEmpresa).ceroComoCero(),
                                    Col("NroLista", &R::NroLista),
                                    Col("ClaseEmpresa", &R::ClaseEmpresa),
                                    ColFecha("FechaAlta", &R::FechaAlta),
                                    ColFechaHora("FechaDesde", &R::FechaDesde),
                                    ColFechaHora("FechaHasta", &R::FechaHasta),
                                    Col("Expira", &R::Expira),
                                    Col("Observacion", &R::Observacion),
                                    Col("Id_Usuario", &R::IdUsuario),
                                    Col("Estado", &R::Estado),
                                    Col("Descripcion", &R::Descripcion),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

QString SqlListasPreciosEsp()
{
    return Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ") + kTablaListas,
                   QStringLiteral("WHERE") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()),
                   QStringLiteral("ORDER BY Id_ListaPrecioEsp;")});
}

// One more than the highest number of the active entity: after 14 comes 15. The state is not
// filtered, so a removed list still holds its number and it is not given out again while that row
// exists.
qint64 ProximoNroListaEsp()
{
    return Valor<qint64>(QStringLiteral("SELECT MAX(NroLista) AS Result FROM ") + kTablaListas +
                         QStringLiteral(" WHERE (Id_Entidad = ") + N(GetIdEntidadActiva()) + QStringLiteral(");")) +
           1;
}

// Prepares the record in memory only; no row exists until GuardarListaPrecioEsp inserts it.
TRListaPrecioEsp NuevaListaPrecioEsp()
{
    TRListaPrecioEsp L;
    const QDate hoy = GetServerDateTime().date();
    L.NroLista = ProximoNroListaEsp();
    L.IdEntidad = GetIdEntidadActiva();
    // Midnight of the server's date, so the workstation's clock plays no part. The validity range
    // starts and ends on this same day, with Expira off, until the user changes it.
    L.FechaAlta = ToTDateTime(QDateTime(hoy, QTime(0, 0)));
    L.FechaDesde = L.FechaAlta;
    L.FechaHasta = L.FechaDesde;
    L.Expira = false;
    L.Descripcion = QStringLiteral("Precios Expeciales - ") + QLocale().toString(hoy, QLocale::ShortFormat);
    L.IdUsuario = UsuarioActivo.IdUsuario;
    L.Estado = 20;
    return L;
}

bool GetRListaPrecioEsp(qint64 Id, TRListaPrecioEsp& L)
{
    // Cleared before the id is checked, so a caller that gets false holds a blank record and not
    // the values of an earlier list.
    L = TRListaPrecioEsp{};
    if (Id == 0)
        return false;
    QSqlQuery q = Conexion().query(ColumnasListaPrecioEsp().selectPorClave(Id));
    if (!q.next())
        return false;
    ColumnasListaPrecioEsp().leer(q.record(), L);
    return true;
}

// Id 0 decides between insert and update. The new id is written back into L, so saving the same
// record again updates the row instead of adding another.
void GuardarListaPrecioEsp(TRListaPrecioEsp& L)
{
    if (L.IdListaPrecioEsp == 0) {
        Conexion().exec(ColumnasListaPrecioEsp().insert(L));
        // LAST_INSERT_ID belongs to the connection, so this must run on the one that did the
        // insert, before it inserts anything else.
        L.IdListaPrecioEsp = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID() AS Result;"));
    } else {
        Conexion().exec(ColumnasListaPrecioEsp().update(L));
    }
}

void EliminarListaPrecioEsp(qint64 Id)
{
    if (Id == 0)
        return;
    // Only the header changes state; the list's article rows are left as they are.
    Conexion().exec(QStringLiteral("UPDATE ") + kTablaListas +
                    QStringLiteral(" SET Estado:= 22 WHERE (Id_ListaPrecioEsp = ") + N(Id) + QStringLiteral(");"));
}

QString NombreCopiaListaEsp()
{
    return QStringLiteral("Precios Expeciales del ") +
           GetServerDateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
}

// Copies the header through a fresh record, then the article rows in one INSERT ... SELECT, and
// returns the new id, or 0 when the source list cannot be read. The copy is tied to no company,
// even if the source was.
qint64 DuplicarListaPrecioEsp(qint64 IdOrigen, const QString& Nombre)
{
    TRListaPrecioEsp origen;
    if (!GetRListaPrecioEsp(IdOrigen, origen))
        return 0;
    // Both inserts fall within one transaction, so a header is not confirmed without its articles.
    Transaccion t;
    TRListaPrecioEsp copia;
    copia.IdEntidad = origen.IdEntidad;
    copia.FechaDesde = origen.FechaDesde;
    copia.FechaHasta = origen.FechaHasta;
    copia.Expira = origen.Expira;
    copia.IdEmpresa = 0;
    copia.NroLista = ProximoNroListaEsp();
    copia.FechaAlta = ToTDateTime(QDateTime(GetServerDateTime().date(), QTime(0, 0)));
    copia.Descripcion = Nombre.left(120);
    copia.IdUsuario = UsuarioActivo.IdUsuario;
    // Observacion and Estado are not named, so the note of the source is not carried over and the
    // state is left to the table's default.
    Conexion().exec(ColumnasListaPrecioEsp().insert(
        copia, {QStringLiteral("Id_Entidad"), QStringLiteral("Id_Empresa"), QStringLiteral("NroLista"),
                QStringLiteral("ClaseEmpresa"), QStringLiteral("FechaAlta"), QStringLiteral("FechaDesde"),
                QStringLiteral("FechaHasta"), QStringLiteral("Expira"), QStringLiteral("Id_Usuario"),
                QStringLiteral("Descripcion")}));
    // The id of this connection's own insert.
    copia.IdListaPrecioEsp = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID() AS Result;"));
    // The two replaced values are found by position: kColumnasFila must keep Id_ListaPrecioEsp
    // first and Id_Empresa second, or the new id would land in another column.
    QList<ColumnaCopiada> cols = ColumnasCopiadas(kColumnasFila);
    cols[0].valor = N(copia.IdListaPrecioEsp);
    cols[1].valor = QStringLiteral("0");
    // The rows are chosen by the source's id but written with the copy's. No state is filtered, so
    // rows marked 22 are copied too, still marked.
    Conexion().exec(InsertSelect(kTablaArticulos, cols,
                                 {QStringLiteral("FROM ") + kTablaArticulos,
                                  QStringLiteral("WHERE (Id_ListaPrecioEsp = ") + N(IdOrigen) + QStringLiteral(")"),
                                  QStringLiteral("ORDER BY Id_ListaPrecioEspArt;")},
                                 u"\n"));
    t.Confirmar();
    return copia.IdListaPrecioEsp;
}

// Must run before the other methods, on the connection they use, since a temporary table is
// visible only there. Dropping an earlier one first lets it be called again, with any pending
// edits lost.
void TListaEspTrabajo::CrearTabla()
{
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTablaTrabajoListaEsp + QLatin1Char(';'));
    // IdDetTmp identifies a row while it is edited, because a row not yet saved has no
    // Id_ListaPrecioEspArt. That column stays NULL until Guardar inserts the row and reads it
    // back.
    Conexion().exec(Lineas(
        {QStringLiteral("CREATE TEMPORARY TABLE ") + kTablaTrabajoListaEsp + QStringLiteral(" ("),
         QStringLiteral("  IdDetTmp BIGINT NOT NULL AUTO_INCREMENT,"),
         QStringLiteral("  Id_ListaPrecioEspArt BIGINT NULL,"), QStringLiteral("  Id_ListaPrecioEsp BIGINT NULL,"),
         QStringLiteral("  Id_Empresa BIGINT NULL,"), QStringLiteral("  Id_Articulo BIGINT NULL,"),
         QStringLiteral("  EsPrecioCompra TINYINT(1) NOT NULL DEFAULT 0,"), QStringLiteral("  Recargo DOUBLE NULL,"),
         QStringLiteral("  Precio DOUBLE NULL,"), QStringLiteral("  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,"),
         QStringLiteral("  LastUpdate TIMESTAMP NULL,"), QStringLiteral("  PRIMARY KEY (IdDetTmp),"),
         QStringLiteral("  KEY ix_tmp_lista (Id_ListaPrecioEsp, Id_Articulo)"), QStringLiteral(") ENGINE=InnoDB;")}));
    m_idLista = 0;
    m_cambios = false;
}

// Empties the whole work table, not just the open list's rows, and reads the saved rows again. The
// AUTO_INCREMENT counter goes on after a DELETE, so an IdDetTmp obtained before this call no
// longer finds its row.
void TListaEspTrabajo::Recargar()
{
    Conexion().exec(QStringLiteral("DELETE FROM ") + kTablaTrabajoListaEsp + QLatin1Char(';'));
    // The saved row's own id goes along with the usual columns; Guardar needs it to find the row
    // to update.
    QList<ColumnaCopiada> cols = ColumnasCopiadas(QStringList{QStringLiteral("Id_ListaPrecioEspArt")} + kColumnasFila);
    Conexion().exec(InsertSelect(kTablaTrabajoListaEsp, cols,
                                 {QStringLiteral("FROM ") + kTablaArticulos,
                                  QStringLiteral("WHERE (Id_ListaPrecioEsp = ") + N(m_idLista) + QStringLiteral(")"),
                                  QStringLiteral("ORDER BY Id_ListaPrecioEspArt;")},
                                 u"\n"));
    m_cambios = false;
}

// Loads the saved rows only when the work table has none of this list. If list 5 is open with 3
// rows, opening 5 again counts 3 and keeps the pending edits. Rows marked 22 count as well, so a
// list whose articles were all just removed does not bring them back.
void TListaEspTrabajo::Abrir(qint64 IdLista)
{
    m_idLista = IdLista;
    if (IdLista == 0)
        return;
    const qint64 filas =
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM ") + kTablaTrabajoListaEsp +
                      QStringLiteral(" WHERE (Id_ListaPrecioEsp = ") + N(IdLista) + QStringLiteral(");"));
    if (filas == 0)
        Recargar();
}

QString TListaEspTrabajo::SqlArticulos() const
{
    // The LEFT JOIN keeps a row whose article is not found in Articulos, with blank code and
    // description. Ordering by IdDetTmp puts rows added later at the end.
    return Lineas(
        {QStringLiteral("SELECT T.IdDetTmp, T.Id_ListaPrecioEspArt, T.Id_Articulo, T.Recargo, T.Precio, "
                        "T.Estado,"),
         QStringLiteral("       A.Codigo, A.Descripcion"),
         QStringLiteral("FROM ") + kTablaTrabajoListaEsp + QStringLiteral(" AS T"),
         QStringLiteral("LEFT JOIN Articulos AS A ON A.Id_Articulo = T.Id_Articulo"),
         QStringLiteral("WHERE (T.Id_ListaPrecioEsp = ") + N(m_idLista) + QStringLiteral(")AND NOT(T.Estado = 22)"),
         QStringLiteral("ORDER BY T.IdDetTmp;")});
}

qint64 TListaEspTrabajo::CantidadArticulos() const
{
    // Same conditions as SqlArticulos, so the count agrees with the rows shown.
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM ") + kTablaTrabajoListaEsp +
                         QStringLiteral(" WHERE (Id_ListaPrecioEsp = ") + N(m_idLista) +
                         QStringLiteral(")AND NOT(Estado = 22);"));
}

namespace {

// The articles live in the list in the work table.
QSet<qint32> ArticulosEnLista(qint64 IdLista)
{
    QSet<qint32> r;
    // Rows marked 22 are left out, so an article that was removed can be added again, as a new
    // row.
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_Articulo FROM ") + kTablaTrabajoListaEsp +
                                   QStringLiteral(" WHERE (Id_ListaPrecioEsp = ") + N(IdLista) +
                                   QStringLiteral(")AND NOT(Estado = 22);"));
    while (q.next())
        r.insert(qint32(Fila(q.record()).i64("Id_Articulo")));
    return r;
}

} // namespace

// Adds articles at their current PrecioVenta1 and Recargos1, and returns how many ids it accepted.
// With 9 already in the list, the ids 4, 4, 0 and 9 leave only 4, and the result is 1.
int TListaEspTrabajo::AgregarArticulos(const QList<qint32>& Ids)
{
    if (m_idLista == 0)
        return 0;
    QSet<qint32> ya = ArticulosEnLista(m_idLista);
    QList<qint32> nuevos;
    for (qint32 id : Ids)
        if (id > 0 && !ya.contains(id)) {
            // Noting the id at once also drops a repeat later in the same call.
            ya.insert(id);
            nuevos << id;
        }
    if (!nuevos.isEmpty()) {
        QList<ColumnaCopiada> cols{{QStringLiteral("Id_ListaPrecioEsp"), N(m_idLista)},
                                   {QStringLiteral("Id_Empresa"), QStringLiteral("0")},
                                   {QStringLiteral("Id_Articulo"), QStringLiteral("A.Id_Articulo")},
                                   {QStringLiteral("EsPrecioCompra"), QStringLiteral("False")},
                                   {QStringLiteral("Recargo"), QStringLiteral("A.Recargos1")},
                                   {QStringLiteral("Precio"), QStringLiteral("A.PrecioVenta1")},
                                   {QStringLiteral("Estado"), QStringLiteral("20")}};
        // Inserting in code order makes IdDetTmp, and so the display, follow the article codes
        // within this batch.
        Conexion().exec(InsertSelect(kTablaTrabajoListaEsp, cols,
                                     {QStringLiteral("FROM Articulos AS A"),
                                      QStringLiteral("WHERE A.Id_Articulo IN (") + IdsIn(nuevos) + QStringLiteral(")"),
                                      QStringLiteral("ORDER BY A.Codigo;")},
                                     u"\n"));
        m_cambios = true;
    }
    // A surcharge article is priced by its percentage.
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + kTablaTrabajoListaEsp +
                                QStringLiteral(" AS T JOIN Articulos AS A ON A.Id_Articulo = T.Id_Articulo"),
                            QStringLiteral("  SET T.Precio:= A.Porcentaje"),
                            QStringLiteral("WHERE (T.Id_ListaPrecioEsp = ") + N(m_idLista) +
                                QStringLiteral(")AND(A.TipoArticulo = 7);")}));
    return int(nuevos.size());
}

// Like AgregarArticulos, but the prices come from the caller and Recargo stays NULL. When an
// article appears twice, its first price is the one kept.
int TListaEspTrabajo::AgregarPrecios(const QList<TPrecioImportado>& Precios)
{
    if (m_idLista == 0)
        return 0;
    QSet<qint32> ya = ArticulosEnLista(m_idLista);
    QStringList filas;
    for (const TPrecioImportado& p : Precios) {
        if (p.IdArticulo <= 0 || ya.contains(p.IdArticulo))
            continue;
        ya.insert(p.IdArticulo);
        // For list 7 and article 12 this gives "(7,0,12,False,", then the price and ",20)", in the
        // order of the columns named in the INSERT below.
        filas << QStringLiteral("(") + N(m_idLista) + QStringLiteral(",0,") + N(p.IdArticulo) +
                     QStringLiteral(",False,") + RealMySqlStr(quint8(CDecDB), p.Precio) + QStringLiteral(",20)");
    }
    // Without rows the statement would end in a bare VALUES, which is not valid SQL.
    if (filas.isEmpty())
        return 0;
    Conexion().exec(
        QStringLiteral("INSERT INTO ") + kTablaTrabajoListaEsp +
        QStringLiteral("(Id_ListaPrecioEsp, Id_Empresa, Id_Articulo, EsPrecioCompra, Precio, Estado)\nVALUES") +
        filas.join(QStringLiteral(",\n")) + QLatin1Char(';'));
    m_cambios = true;
    return int(filas.size());
}

// Raises prices by a positive percentage and lowers them by a negative one, dividing by the factor
// the same rise would multiply by. So 100 with 25 becomes 125, and 125 with -25 returns to 100;
// but 100 with -25 gives 80, not 75. Zero and values that are not finite change nothing.
void TListaEspTrabajo::RecargoDescuento(double Porcentaje, bool Redondea)
{
    const DecimalNumber p = DecimalNumber::FromDouble(Porcentaje);
    if (m_idLista == 0 || p.isZero() || !p.finite())
        return;
    // The factor stays exact: 12.5 % is 1.125, not 1.12.
    const QString factor = QStringLiteral("(1 + ") + p.abs().plain() + QStringLiteral(" / 100)");
    // The cast takes the DOUBLE price into decimal arithmetic, so binary fractions do not disturb
    // the product or the rounding.
    QString precio = QStringLiteral("CAST(Precio AS DECIMAL(30,10)) ") +
                     (p.negative() ? QStringLiteral("/ ") : QStringLiteral("* ")) + factor;
    // Rounds to one decimal: 10.30 with 12.5 % is 11.5875 and becomes 11.6.
    if (Redondea)
        precio = QStringLiteral("ROUND(") + precio + QStringLiteral(", 1)");
    // Recargo takes the signed percentage of this change, replacing the earlier one and not adding
    // to it. Rows without a price, at zero or removed keep both values.
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + kTablaTrabajoListaEsp,
                            QStringLiteral("  SET Recargo:= ") + p.rounded(2).plain() + QLatin1Char(','),
                            QStringLiteral("      Precio:= ") + precio,
                            QStringLiteral("WHERE (Id_ListaPrecioEsp = ") + N(m_idLista) +
                                QStringLiteral(")AND(Precio IS NOT NULL)AND NOT(Precio = 0)AND NOT(Estado = 22);")}));
    m_cambios = true;
}

// Finds the row by its work table id, which also works for one not yet saved. Recargo keeps its
// value.
void TListaEspTrabajo::CambiarPrecio(qint64 IdDetTmp, double Precio)
{
    Conexion().exec(QStringLiteral("UPDATE ") + kTablaTrabajoListaEsp + QStringLiteral(" SET Precio:= ") +
                    RealMySqlStr(quint8(CDecDB), Precio) + QStringLiteral(" WHERE (IdDetTmp = ") + N(IdDetTmp) +
                    QStringLiteral(");"));
    m_cambios = true;
}

// The row is marked, not deleted: Guardar updates saved rows by joining them with the work table,
// so a row missing there would remain active in the saved list.
void TListaEspTrabajo::EliminarArticulo(qint64 IdDetTmp)
{
    Conexion().exec(QStringLiteral("UPDATE ") + kTablaTrabajoListaEsp +
                    QStringLiteral(" SET Estado:= 22 WHERE (IdDetTmp = ") + N(IdDetTmp) + QStringLiteral(");"));
    m_cambios = true;
}

// Rows that came from the saved table are updated and the others inserted, in one transaction. The
// work table is then read again from what was saved.
void TListaEspTrabajo::Guardar()
{
    if (m_idLista == 0)
        return;
    {
        Transaccion t;
        QStringList set;
        // Builds pairs such as "P.Precio:= T.Precio". Estado is among them, which is how a removal
        // reaches the saved row.
        for (const QString& c : kColumnasFila)
            set << QStringLiteral("P.") + c + QStringLiteral(":= T.") + c;
        // A new row has a NULL Id_ListaPrecioEspArt, which equals nothing in the join, so this
        // statement passes it by.
        Conexion().exec(Lineas(
            {QStringLiteral("UPDATE ") + kTablaArticulos + QStringLiteral(" AS P JOIN ") + kTablaTrabajoListaEsp +
                 QStringLiteral(" AS T ON T.Id_ListaPrecioEspArt = P.Id_ListaPrecioEspArt"),
             QStringLiteral("  SET ") + set.join(QStringLiteral(",\n      ")),
             QStringLiteral("WHERE (T.Id_ListaPrecioEsp = ") + N(m_idLista) +
                 QStringLiteral(")AND(P.Id_ListaPrecioEsp = ") + N(m_idLista) + QStringLiteral(");")}));
        // A missing or zero saved id means the row is new. One that was added and removed before
        // saving is marked 22 and is never written.
        Conexion().exec(
            InsertSelect(kTablaArticulos, ColumnasCopiadas(kColumnasFila),
                         {QStringLiteral("FROM ") + kTablaTrabajoListaEsp,
                          QStringLiteral("WHERE (Id_ListaPrecioEsp = ") + N(m_idLista) +
                              QStringLiteral(")AND(IFNULL(Id_ListaPrecioEspArt, 0) = 0)AND NOT(Estado = 22)"),
                          QStringLiteral("ORDER BY IdDetTmp;")},
                         u"\n"));
        t.Confirmar();
    }
    // The new rows come back with their ids, so a second save inserts nothing.
    Recargar();
}

// Drops pending edits by reading the saved rows again, which also clears the change flag; the
// saved table is not touched.
void TListaEspTrabajo::Cancelar()
{
    if (m_idLista != 0)
        Recargar();
}

// The columns are bound by field name, so datos must supply Codigo, Descripcion and Precio, as the
// query of SqlArticulos does. PreparaQR comes last, once the title, orientation and columns are
// set.
void ArmarReporteListaEsp(ReporteQr& QR, const QString& Descripcion, DataCursor* datos)
{
    QR.titulo = QStringLiteral("Lista de precios ") + Descripcion;
    QR.orientacion = QPageLayout::Portrait;
    ArmarListadoQr(QR, QR.titulo,
                   {ColumnaQr(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 110),
                    ColumnaQr(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 0),
                    ColumnaQr(QStringLiteral("Precio"), QStringLiteral("Precio"), 110, QStringLiteral("#,##0.00"),
                              Qt::AlignRight)},
                   datos);
    PreparaQR(QR);
}

} // namespace trv
