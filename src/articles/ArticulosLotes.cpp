/*
 * Stores, finds and changes the state of article lots and serial numbers in MySQL. Two column maps
 * tie each record to its table, and the inserts, record updates and single-row readers build their
 * SQL from them. A new record goes in under the table's write lock, its id is read back there, and
 * the record is reloaded by that id once the lock is gone. Annulling a voucher reaches its lot
 * rows through a hook that InstalarAnulacionLotesSeries has to set beforehand.
 */
#include "articles/ArticulosLotes.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTextoExacto.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

const QString kTablaLotes = QStringLiteral("Articulos_Lotes");
const QString kTablaSeries = QStringLiteral("Articulos_LotesSeries");

// A lot text or serial number as typed: trimmed, NULL when nothing is left.
template <class R, int N>
Columna<R> ColTextoExacto(const char* nombre, FixedText<N> R::*campo)
{
    // Only the writer is replaced. CondicionBusqueda formats its search text with the same
    // function, so a stored text and a searched one are trimmed and quoted alike.
    Columna<R> c = Col(nombre, campo);
    c.escribir = [campo](const R& r, const Columna<R>&) { return StrMySqlStrExactoONull((r.*campo).str()); };
    return c;
}

QString NoEliminado() { return GetFiltrosGralesSQLStr({fgEEliminado}, QString()); }

template <class R>
void LeerUno(const ColumnMap<R>& mapa, const QString& donde, R& r)
{
    r = R{};
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + mapa.listaLectura() + QStringLiteral(" FROM ") +
                                   mapa.tabla() + QStringLiteral(" WHERE ") + donde + QStringLiteral(" LIMIT 1;"));
    if (q.next())
        mapa.leer(q.record(), r);
}

// By id a row is found whatever its state, so an insert can reload what it has just written. By
// text, a blank value gives "Lote = NULL", which is true for no row in SQL, so the search finds
// nothing instead of the rows without a text.
template <class R>
QString CondicionBusqueda(const ColumnMap<R>& mapa, const char* columnaTexto, TArticulosOrdenadosX BuscarX,
                          const QVariant& Valor)
{
    switch (BuscarX) {
    case ArtOrdXId:
        return QStringLiteral("(") + mapa.clave().nombre + QStringLiteral(" = ") + N(Valor.toLongLong()) +
               QStringLiteral(")");
    case ArtOrdXCodigo:
        return QStringLiteral("(") + QLatin1String(columnaTexto) + QStringLiteral(" = ") +
               StrMySqlStrExactoONull(Valor.toString()) + QStringLiteral(")AND") + NoEliminado();
    default: return NoEliminado();
    }
}

qint32 UltimoId(const QString& tabla, const QString& clave)
{
    return qint32(Valor<qint64>(QStringLiteral("SELECT ") + clave + QStringLiteral(" AS Result FROM ") + tabla +
                                QStringLiteral(" ORDER BY ") + clave + QStringLiteral(" DESC LIMIT 1;")));
}

} // namespace

// Built on the first call and shared from then on. CodigoArt and DescripcionArt are in the closing
// list, not among the mapped columns, so reading a row never fills those two fields.
const ColumnMap<TRLote>& ColumnasLote()
{
    using R = TRLote;
    static const ColumnMap<R> m(
        kTablaLotes,
        {
            Col("Id_Lote", &R::IdLote).clave(),
            ColFecha("FechaHoraAlta", &R::FechaHoraAlta),
            Col("Id_Articulo", &R::IdArticulo),
            Col("Id_EmpProv", &R::IdEmpProv),
            ColTextoExacto("Lote", &R::Lote),
            ColFecha("FechaVto", &R::FechaVto),
            Col("Unidades", &R::Unidades),
            ColTextoExacto("Usuario", &R::Usuario),
            Col("Estado", &R::Estado),
        },
        {QStringLiteral("CodigoArt"), QStringLiteral("DescripcionArt"), QStringLiteral("LastUpdate")});
    return m;
}

// Each serial row carries its own copy of the lot text. It is written on insert and left out of
// updates, and UpdateRLote writes the lot's table alone, so a lot renamed there keeps its old text
// here.
const ColumnMap<TRLoteSerie>& ColumnasLoteSerie()
{
    using R = TRLoteSerie;
    static const ColumnMap<R> m(kTablaSeries,
                                {
                                    Col("Id_LoteSerie", &R::IdLoteSerie).clave(),
                                    Col("Id_Lote", &R::IdLote),
                                    ColTextoExacto("Lote", &R::Lote).sinActualizar(),
                                    Col("Id_Articulo", &R::IdArticulo),
                                    Col("Id_EmpProv", &R::IdEmpProv),
                                    ColFecha("FechaHoraAlta", &R::FechaHoraAlta),
                                    ColTextoExacto("NroSerie", &R::NroSerie),
                                    ColTextoExacto("Usuario", &R::Usuario),
                                    Col("Estado", &R::Estado),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

bool ArticuloTieneLote(qint32 IdArt)
{
    if (IdArt == 0)
        return false;
    return Valor<bool>(
        QStringLiteral("SELECT UsaLotes AS Result FROM Articulos WHERE (Id_Articulo = %1);").arg(N(IdArt)));
}

bool ExisteArtLote(qint32 IdArt, qint32 IdEmpProv, const QString& Lote)
{
    QStringList sql{QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM ") + kTablaLotes,
                    QStringLiteral("WHERE (Id_Articulo = %1)").arg(N(IdArt))};
    if (IdEmpProv != 0)
        sql << QStringLiteral("  AND(Id_EmpProv = %1)").arg(N(IdEmpProv));
    sql << QStringLiteral("  AND(Lote = ") + StrMySqlStrExacto(Lote) + QLatin1Char(')');
    sql << QStringLiteral("  AND") + NoEliminado() + QLatin1Char(';');
    return Valor<qint64>(Lineas(sql)) > 0;
}

bool ExisteArtLoteNroSerie(qint32 IdArt, const QString& Lote, const QString& NroSerie)
{
    // An empty lot text is stored as NULL, and "= NULL" never holds in SQL, so serials without a
    // lot need IS NULL.
    const QString lote = Lote.isEmpty() ? QStringLiteral("(Lote IS NULL)")
                                        : QStringLiteral("(Lote = ") + StrMySqlStrExacto(Lote) + QLatin1Char(')');
    return Valor<qint64>(
               Lineas({QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM ") + kTablaSeries,
                       QStringLiteral("WHERE (Id_Articulo = %1)").arg(N(IdArt)), QStringLiteral("  AND") + lote,
                       QStringLiteral("  AND(NroSerie = ") + StrMySqlStrExacto(NroSerie) + QLatin1Char(')'),
                       QStringLiteral("  AND") + NoEliminado() + QLatin1Char(';')})) > 0;
}

// Takes no lock itself. A caller with an open transaction needs this form, because MySQL's LOCK
// TABLES commits whatever transaction is open when it runs.
qint32 InsertarLoteBloqueado(const TRLote& L)
{
    Conexion().exec(ColumnasLote().insert(L));
    return UltimoId(kTablaLotes, QStringLiteral("Id_Lote"));
}

qint32 InsertarLoteSerieBloqueado(const TRLoteSerie& LS)
{
    Conexion().exec(ColumnasLoteSerie().insert(LS));
    return UltimoId(kTablaSeries, QStringLiteral("Id_LoteSerie"));
}

void InsertRLote(TRLote& L)
{
    qint32 id = 0;
    {
        // The new id is the highest one, read while the table is still ours.
        BloqueoTablas bloqueo(kTablaLotes + QStringLiteral(" WRITE"));
        id = InsertarLoteBloqueado(L);
    }
    // Runs after the inner block has released the lock. GetRLote clears L before reading, so
    // CodigoArt and DescripcionArt come back empty; a caller that shows them has to keep its own
    // copy.
    GetRLote(ArtOrdXId, id, L);
}

void UpdateRLote(const TRLote& L)
{
    if (L.IdLote == 0)
        throw ErrorAlUsuario(kMsjParametroSinId);
    Conexion().exec(ColumnasLote().update(L));
}

void GetRLote(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRLote& L)
{
    // Cleared before the check, so without a data module the caller gets an empty lot and not the
    // values of the previous one.
    L = TRLote{};
    if (!ExisteDataModule())
        return;
    LeerUno(ColumnasLote(), CondicionBusqueda(ColumnasLote(), "Lote", BuscarX, Valor), L);
}

void InsertRLoteSerie(TRLoteSerie& LS)
{
    qint32 id = 0;
    {
        BloqueoTablas bloqueo(kTablaSeries + QStringLiteral(" WRITE"));
        id = InsertarLoteSerieBloqueado(LS);
    }
    GetRLoteSerie(ArtOrdXId, id, LS);
}

void UpdateRLoteSerie(const TRLoteSerie& LS)
{
    if (LS.IdLoteSerie == 0)
        throw ErrorAlUsuario(kMsjParametroSinId);
    Conexion().exec(ColumnasLoteSerie().update(LS));
}

void GetRLoteSerie(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRLoteSerie& LS)
{
    LS = TRLoteSerie{};
    if (!ExisteDataModule())
        return;
    LeerUno(ColumnasLoteSerie(), CondicionBusqueda(ColumnasLoteSerie(), "NroSerie", BuscarX, Valor), LS);
}

// True says that the statement ran, not that the lot exists: the number of rows changed is not
// looked at. For lot 7 and state 42 it sends SET Estado:= 42 with WHERE (Id_Lote = 7).
bool CambiarEstadoLote(qint32 IdLote, quint8 Estado)
{
    if (IdLote == 0)
        return false;
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + kTablaLotes, QStringLiteral("  SET Estado:= ") + N(Estado),
                            QStringLiteral("WHERE (Id_Lote = %1);").arg(N(IdLote))}));
    return true;
}

bool CambiarEstadoLoteSeries(qint32 IdLoteSerie, quint8 Estado)
{
    if (IdLoteSerie == 0)
        return false;
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + kTablaSeries, QStringLiteral("  SET Estado:= ") + N(Estado),
                            QStringLiteral("WHERE (Id_LoteSerie = %1);").arg(N(IdLoteSerie))}));
    return true;
}

// With BorradoFisico set, EstadoAE goes unused. A voucher with no lot rows still gives true, since
// a statement that matches nothing is not an error.
bool DeleteRegLotesSeriesComprobante(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdComp <= 0)
        return false;
    const QString sql =
        BorradoFisico
            ? QStringLiteral("DELETE FROM CompDetalleCalcLotes WHERE (Id_Comp = %1);").arg(N(IdComp))
            : Lineas({QStringLiteral("UPDATE CompDetalleCalcLotes"), QStringLiteral("  SET Estado:= ") + N(EstadoAE),
                      QStringLiteral("WHERE (Id_Comp = %1);").arg(N(IdComp))});
    try {
        Conexion().exec(sql);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Lotes del comprobante %1").arg(IdComp), e);
        return false;
    }
    return true;
}

void InstalarAnulacionLotesSeries()
{
    // The current hooks are copied, one is changed and the set is put back, so hooks already
    // installed by others stay in place.
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteRegLotesSeriesComprobante = &DeleteRegLotesSeriesComprobante;
    SetAnulacionOtrosSubsistemas(h);
}

} // namespace trv
