/*
 * Loads the lots and serial numbers of one article into two vectors, changes them in memory and
 * writes them back together. Preparar has to succeed first, because the later steps rely on the
 * article and the filters it stores; it ends in Recargar, which Guardar also runs after its
 * transaction. Lots and serial numbers are tied by IdLoteTmp and not by the stored id, since an
 * unsaved lot has no stored id yet. Deleting only marks a row and leaves it in its vector, so
 * positions held by a caller stay valid until the next Recargar.
 */
#include "articles/LotesSeriesABM.h"

#include "articles/Articulos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Conjuntos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

const QString kMsjSinLote = QStringLiteral("Debe asignar un Lote, antes de generar las Series");
const QString kMsjSinNumero = QStringLiteral("Debe establecer un valor a número de serie.");

QString Entre(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The conditions are joined with AND as they stand, so each one needs its own parentheses where
// precedence matters, and the list must not be empty or the WHERE would have nothing to test.
template <class R>
std::vector<R> LeerFilas(const ColumnMap<R>& mapa, const QStringList& condiciones, const QString& orden)
{
    std::vector<R> filas;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT ") + mapa.listaLectura(), QStringLiteral("FROM ") + mapa.tabla(),
                QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND ")),
                QStringLiteral("ORDER BY ") + orden + QLatin1Char(';')}));
    while (q.next()) {
        R r;
        mapa.leer(q.record(), r);
        filas.push_back(r);
    }
    return filas;
}

QString UnirIds(const QList<qint64>& ids)
{
    QStringList l;
    for (qint64 id : ids)
        l << QString::number(id);
    return l.join(QLatin1Char(','));
}

} // namespace

bool TLotesSeriesTrabajo::Preparar(qint32 IdArt, qint32 IdEmpProv, const TSetOfByte& SoEstados, bool ModoAlta)
{
    // The two flags are looked at only once the article has been read. On false no rows are loaded
    // and the filters keep their earlier values, so a caller must not go on working with the
    // object.
    if (!GetRArticulo(ArtOrdXId, IdArt, m_art) || (!m_art.UsaLotes && !m_art.UsaSeries))
        return false;
    m_idEmpProv = IdEmpProv;
    m_estados = SoEstados;
    m_modoAlta = ModoAlta;
    Recargar();
    return true;
}

void TLotesSeriesTrabajo::Recargar()
{
    QStringList cond{QStringLiteral("(Id_Articulo = %1)").arg(N(m_art.IdArticulo))};
    if (m_idEmpProv != 0)
        cond << QStringLiteral("(Id_EmpProv = %1)").arg(N(m_idEmpProv));
    // An empty set of states adds no condition; without this test the query would end up with an
    // empty IN list, which MySQL rejects.
    if (m_estados.any())
        cond << QStringLiteral("(Estado IN (") + SetOfToStrIN(m_estados) + QStringLiteral("))");
    cond << GetFiltrosGralesSQLStr({fgEEliminado}, QString()).trimmed();
    m_lotes.clear();
    m_series.clear();
    // A stored lot uses its own id as IdLoteTmp, the same value its serial numbers take from
    // IdLote below, so stored and new rows are matched in the same way.
    for (const TRLote& l : LeerFilas(ColumnasLote(), cond, QStringLiteral("Id_Lote"))) {
        TFilaLote f{l, l.IdLote};
        f.L.CodigoArt = m_art.Codigo.str();
        f.L.DescripcionArt = m_art.Descripcion.str();
        m_lotes.push_back(f);
    }
    for (const TRLoteSerie& s : LeerFilas(ColumnasLoteSerie(), cond, QStringLiteral("Id_LoteSerie")))
        m_series.push_back({s, s.IdLote});
    // Temporary ids can start again at -1 because the vectors that held the earlier ones have just
    // been rebuilt from the tables.
    m_cambios = false;
    m_proximoTmp = -1;
}

// The result holds positions and not copies, and it includes rows marked deleted; a caller that
// wants live rows has to look at Estado.
std::vector<int> TLotesSeriesTrabajo::SeriesDeLote(qint32 IdLoteTmp) const
{
    std::vector<int> r;
    for (int i = 0; i < int(m_series.size()); ++i)
        if (!m_art.UsaLotes || m_series[size_t(i)].IdLoteTmp == IdLoteTmp)
            r.push_back(i);
    return r;
}

// The comparison is exact, upper and lower case included, and the text is not trimmed here;
// AgregarLote and GenerarSeries trim it before calling.
int TLotesSeriesTrabajo::BuscarLote(const QString& Lote) const
{
    for (int i = 0; i < int(m_lotes.size()); ++i)
        if (m_lotes[size_t(i)].L.Estado != kEstadoLoteEliminado && m_lotes[size_t(i)].L.Lote.str() == Lote)
            return i;
    return -1;
}

int TLotesSeriesTrabajo::AgregarLote(const QString& Lote, double FechaVto, int Unidades, TResultadoPantalla& R)
{
    const QString texto = Lote.trimmed();
    if (texto.isEmpty()) {
        R.Error(QStringLiteral("Debe establecer un valor de Lote."));
        return -1;
    }
    // Both places have to be asked: m_lotes holds lots not stored yet, while the tables can hold
    // lots that the state filter kept out of m_lotes.
    if (BuscarLote(texto) >= 0 || ExisteArtLote(m_art.IdArticulo, m_idEmpProv, texto)) {
        R.Info(QStringLiteral("Ya existe Lote ") + Entre(texto));
        return -1;
    }
    TFilaLote f;
    // The first new lot gets -1, the next one -2, so two unsaved lots never share an id.
    f.IdLoteTmp = m_proximoTmp--;
    f.L.IdArticulo = m_art.IdArticulo;
    f.L.CodigoArt = m_art.Codigo.str();
    f.L.DescripcionArt = m_art.Descripcion.str();
    f.L.IdEmpProv = m_idEmpProv;
    f.L.Lote = texto;
    f.L.FechaHoraAlta = ToTDateTime(GetServerDateTime());
    f.L.FechaVto = FechaVto;
    // The units are clamped before narrowing, as the cast alone would wrap: 70000 is kept as 65535
    // and -3 as 0.
    f.L.Unidades = quint16(qBound(0, Unidades, 65535));
    f.L.Usuario = UsuarioActivo.Usuario;
    f.L.Estado = kEstadoLoteNuevo;
    m_lotes.push_back(f);
    m_cambios = true;
    return int(m_lotes.size()) - 1;
}

// The lot id and text copied here are provisional. GuardarSerie overwrites both at save time, when
// a new lot has received its real id.
TRLoteSerie TLotesSeriesTrabajo::NuevaSerie(const TFilaLote* lote, const QString& nro) const
{
    TRLoteSerie s;
    s.IdLote = lote ? lote->L.IdLote : 0;
    s.Lote = lote ? lote->L.Lote.str() : QString();
    s.IdArticulo = m_art.IdArticulo;
    s.IdEmpProv = m_idEmpProv;
    s.FechaHoraAlta = ToTDateTime(GetServerDateTime());
    s.NroSerie = nro;
    s.Usuario = UsuarioActivo.Usuario;
    s.Estado = kEstadoLoteNuevo;
    return s;
}

// With a lot, the rows in memory are compared only within that lot, so two lots may carry the same
// number; without one, every live row of the article counts.
bool TLotesSeriesTrabajo::SerieExiste(const TFilaLote* lote, const QString& nro) const
{
    for (const TFilaSerie& f : m_series)
        if (f.S.Estado != kEstadoLoteEliminado && f.S.NroSerie.str() == nro &&
            (!lote || f.IdLoteTmp == lote->IdLoteTmp))
            return true;
    return ExisteArtLoteNroSerie(m_art.IdArticulo, lote ? lote->L.Lote.str() : QString(), nro);
}

int TLotesSeriesTrabajo::GenerarSeries(int& loteActual, const QString& textoLote, const QString& Prefijo, bool Rango,
                                       qint64 Desde, qint64 Hasta, const QString& Numero, TResultadoPantalla& R)
{
    const TFilaLote* lote = nullptr;
    if (m_art.UsaLotes) {
        const int porTexto = BuscarLote(textoLote.trimmed());
        if (porTexto >= 0)
            loteActual = porTexto;
        // The position is checked even after the lookup by text, because a text that matches no
        // lot leaves the caller's own value in place, and that may be out of range or on a deleted
        // lot.
        if (m_lotes.empty() || loteActual < 0 || loteActual >= int(m_lotes.size()) ||
            m_lotes[size_t(loteActual)].L.Estado == kEstadoLoteEliminado) {
            R.Error(kMsjSinLote);
            return 0;
        }
        // The pointer stays valid for the rest of the method since only m_series grows from here
        // on, never m_lotes.
        lote = &m_lotes[size_t(loteActual)];
    }
    QStringList numeros;
    if (Rango) {
        if (Hasta < Desde) {
            R.Error(QStringLiteral("El Nro. Final no puede ser menor que el Nro. Inicial."));
            return 0;
        }
        // Both ends count: 1 to 65536 is 65536 numbers and passes, 1 to 65537 is refused. The test
        // comes before the list is built, so an oversized range takes no memory.
        if (Hasta - Desde + 1 > kMaxSeriesPorRango) {
            R.Error(QStringLiteral("No se pueden generar más de %1 series a la vez.").arg(kMaxSeriesPorRango));
            return 0;
        }
        for (qint64 n = Desde; n <= Hasta; ++n)
            numeros << Prefijo + QString::number(n);
    } else {
        if (Numero.trimmed().isEmpty()) {
            R.Error(kMsjSinNumero);
            return 0;
        }
        numeros << Prefijo + Numero;
    }
    int agregadas = 0;
    for (const QString& nro : numeros) {
        // Each number is checked after the previous ones were added, and an existing one does not
        // stop the rest: for 1 to 5 with 3 already present, four rows are added and 4 is returned.
        if (SerieExiste(lote, nro)) {
            R.Info(QStringLiteral("Ya existe la serie ") + Entre(nro));
            continue;
        }
        m_series.push_back({NuevaSerie(lote, nro), lote ? lote->IdLoteTmp : 0});
        ++agregadas;
    }
    if (agregadas > 0)
        m_cambios = true;
    return agregadas;
}

bool TLotesSeriesTrabajo::EliminarLote(int fila, const TPreguntasPantalla& P)
{
    if (fila < 0 || fila >= int(m_lotes.size()))
        return false;
    TFilaLote& f = m_lotes[size_t(fila)];
    if (!P.PedirConfirmacion(QStringLiteral("Seguro de eliminar el Lote ") + f.L.Lote.str() + QStringLiteral(" ?")))
        return false;
    // Nothing is written to the tables here; the mark reaches them in Guardar. The serial numbers
    // are marked too, found by IdLoteTmp so that this also works for a lot not saved yet.
    f.L.Estado = kEstadoLoteEliminado;
    for (TFilaSerie& s : m_series)
        if (s.IdLoteTmp == f.IdLoteTmp)
            s.S.Estado = kEstadoLoteEliminado;
    m_cambios = true;
    return true;
}

bool TLotesSeriesTrabajo::EliminarSerie(int fila, const TPreguntasPantalla& P)
{
    if (fila < 0 || fila >= int(m_series.size()))
        return false;
    TFilaSerie& f = m_series[size_t(fila)];
    if (!P.PedirConfirmacion(QStringLiteral("Seguro de eliminar la Serie ") + f.S.NroSerie.str() +
                             QStringLiteral(" ?")))
        return false;
    f.S.Estado = kEstadoLoteEliminado;
    m_cambios = true;
    return true;
}

namespace {

// One serial number saved with its lot's id and text; a new one becomes 36,
// one added and deleted before saving is left out.
void GuardarSerie(TRLoteSerie s, qint32 IdLote, const QString& Lote)
{
    if (s.IdLoteSerie == 0 && s.Estado == kEstadoLoteEliminado)
        return;
    // The parameter is a copy, so the row in m_series keeps its old state and lot until Recargar
    // replaces it.
    s.IdLote = IdLote;
    s.Lote = Lote;
    if (s.Estado == kEstadoLoteNuevo) {
        s.Estado = kEstadoLoteGuardado;
        InsertarLoteSerieBloqueado(s);
    } else {
        UpdateRLoteSerie(s);
    }
}

} // namespace

void TLotesSeriesTrabajo::Guardar()
{
    {
        Transaccion t(QStringLiteral("Articulos_Lotes WRITE, Articulos_LotesSeries WRITE"));
        if (m_art.UsaLotes) {
            for (const TFilaLote& f : m_lotes) {
                // Work is done on a copy: if a statement throws, m_lotes still holds the temporary
                // ids and new states, and m_cambios stays true because Recargar is not reached.
                TRLote l = f.L;
                if (l.IdLote == 0 && l.Estado == kEstadoLoteEliminado)
                    continue;
                if (l.Estado == kEstadoLoteNuevo) {
                    l.Estado = kEstadoLoteGuardado;
                    // The lot goes in before its serial numbers because they need its id. If lot
                    // -1 is stored as 57, each serial number with IdLoteTmp -1 is saved with
                    // IdLote 57.
                    l.IdLote = InsertarLoteBloqueado(l);
                } else {
                    UpdateRLote(l);
                }
                if (m_art.UsaSeries)
                    for (const TFilaSerie& s : m_series)
                        if (s.IdLoteTmp == f.IdLoteTmp)
                            GuardarSerie(s.S, l.IdLote, l.Lote.str());
            }
        } else if (m_art.UsaSeries) {
            for (const TFilaSerie& s : m_series)
                GuardarSerie(s.S, 0, QString());
        }
        t.Confirmar();
    }
    // Reading again replaces the temporary ids with stored ones and clears m_cambios. It stands
    // outside the block so that the transaction object is gone before the rows are read.
    Recargar();
}

QString TLotesSeriesTrabajo::IdsLotes(const QList<int>& filas) const
{
    QList<qint64> ids;
    // Positions outside the vector are dropped without notice, so the result can hold fewer ids
    // than were asked for, or be empty.
    for (int f : filas)
        if (f >= 0 && f < int(m_lotes.size()))
            ids << m_lotes[size_t(f)].L.IdLote;
    return UnirIds(ids);
}

QString TLotesSeriesTrabajo::IdsSeries(const QList<int>& filas) const
{
    QList<qint64> ids;
    for (int f : filas)
        if (f >= 0 && f < int(m_series.size()))
            ids << m_series[size_t(f)].S.IdLoteSerie;
    return UnirIds(ids);
}

// A list with no rows never blocks acceptance, as there is nothing to choose from. When both
// choices are lacking, the lot is reported first.
QString TLotesSeriesTrabajo::ErrorAlAceptar(bool hayLoteElegido, bool haySerieElegida) const
{
    if (m_art.UsaLotes && !m_lotes.empty() && !hayLoteElegido)
        return QStringLiteral("Debe seleccionar al menos un Lote");
    if (m_art.UsaSeries && !m_series.empty() && !haySerieElegida)
        return QStringLiteral("Debe seleccionar al menos un Nro.Serie");
    return QString();
}

QString TLotesSeriesTrabajo::ExcesoDeUnidades(int elegidas, int Unidades)
{
    // Choosing fewer than the units is accepted: 3 of 3 or 2 of 3 gives an empty text, 4 of 3
    // gives the message.
    if (elegidas <= Unidades)
        return QString();
    return QStringLiteral("Ha superado la cantidad de ") + QString::number(Unidades) +
           QStringLiteral(" unidades a seleccionar.");
}

} // namespace trv
