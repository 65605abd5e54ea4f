#pragma once
// Lots (batches with an expiry date) and serial numbers of an article: their
// records, the existence checks, inserts under the table's lock with the new
// id read back under it, updates, readers, the state changes voucher
// generation applies, and the mark or removal of a voucher's lot rows when
// the voucher is annulled.
//
// Lot texts and serial numbers are stored and compared as typed: an
// apostrophe, a backslash or a "%" in them stays what it is.
#include "articles/TArticulos.h"
#include "core/data/ColumnMap.h"
#include "core/text/FixedText.h"

#include <QString>
#include <QVariant>

namespace trv {

// States of a lot or serial number.
inline constexpr quint8 kEstadoLoteNuevo = 98;      // added in the window, not saved yet
inline constexpr quint8 kEstadoLoteGuardado = 36;   // saved, not yet entered into stock
inline constexpr quint8 kEstadoLoteDisponible = 33; // entered into stock
inline constexpr quint8 kEstadoLoteEgresado = 42;   // taken out of stock
inline constexpr quint8 kEstadoLoteEliminado = 22;

// One lot, a row of Articulos_Lotes. The article's code and description
// travel with the window's rows only; they are neither stored nor read here.
struct TRLote {
    qint32 IdLote = 0;
    qint32 IdArticulo = 0;
    FixedText<10> CodigoArt;
    FixedText<80> DescripcionArt;
    double FechaHoraAlta = 0;
    double FechaVto = 0;
    qint32 IdEmpProv = 0;
    FixedText<60> Lote;
    quint16 Unidades = 0;
    FixedText<20> Usuario;
    quint8 Estado = 0;
};

// One serial number, a row of Articulos_LotesSeries; IdLote 0 (stored NULL)
// and an empty lot text for an article without lots.
struct TRLoteSerie {
    qint32 IdLoteSerie = 0;
    qint32 IdLote = 0;
    FixedText<60> Lote;
    qint32 IdArticulo = 0;
    qint32 IdEmpProv = 0;
    double FechaHoraAlta = 0;
    FixedText<60> NroSerie;
    FixedText<20> Usuario;
    quint8 Estado = 0;
};

const ColumnMap<TRLote>& ColumnasLote();
const ColumnMap<TRLoteSerie>& ColumnasLoteSerie();

// The message of an update given a record without its id.
inline const QString kMsjParametroSinId = QStringLiteral("Parametro debe tener cargo el campo Id");

// UsaLotes of the article; false for id 0.
bool ArticuloTieneLote(qint32 IdArt);
// A lot of the article with that text, not deleted, exists (of that
// supplier when IdEmpProv is not 0).
bool ExisteArtLote(qint32 IdArt, qint32 IdEmpProv, const QString& Lote);
// A serial number of the article in that lot text (in no lot when Lote is
// empty), not deleted, exists.
bool ExisteArtLoteNroSerie(qint32 IdArt, const QString& Lote, const QString& NroSerie);

// Stores L as a new lot and reloads it from the row kept (its new id). The
// table is locked while the row goes in and its id is read back, and
// released also when a statement fails (the error reaches the caller).
void InsertRLote(TRLote& L);
// Rewrites the lot L.IdLote; ErrorAlUsuario kMsjParametroSinId for id 0.
void UpdateRLote(const TRLote& L);
// Loads one lot into L (cleared first): by id any lot; by code (ArtOrdXCodigo)
// the first not deleted with that text; by any other key the first not
// deleted. L stays cleared when nothing is found.
void GetRLote(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRLote& L);

void InsertRLoteSerie(TRLoteSerie& LS);
// The lot text is not rewritten.
void UpdateRLoteSerie(const TRLoteSerie& LS);
// By code (ArtOrdXCodigo) the serial number's text.
void GetRLoteSerie(TArticulosOrdenadosX BuscarX, const QVariant& Valor, TRLoteSerie& LS);

// The same insert for a caller that already holds the table's write lock
// (and may hold a transaction around it): returns the new id.
qint32 InsertarLoteBloqueado(const TRLote& L);
qint32 InsertarLoteSerieBloqueado(const TRLoteSerie& LS);

// The state of one lot or serial number; false for id 0.
bool CambiarEstadoLote(qint32 IdLote, quint8 Estado);
bool CambiarEstadoLoteSeries(qint32 IdLoteSerie, quint8 Estado);

// The lot rows of a voucher's lines (CompDetalleCalcLotes): removed
// (BorradoFisico) or marked with EstadoAE. False for an id of 0 or less or
// when the server refuses (the reason logged).
bool DeleteRegLotesSeriesComprobante(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
// Makes the voucher annulment reach DeleteRegLotesSeriesComprobante.
void InstalarAnulacionLotesSeries();

} // namespace trv
