#pragma once
// The work of the lots and serial numbers window: the rows of one article
// (of one supplier, in some states) kept in memory while the user adds lots,
// generates serial numbers by range or one by one and marks rows deleted,
// then saved together; and the selection of lots and serial numbers for a
// voucher line.
//
// A new lot gets a temporary id of its own (negative, never a stored one),
// so the serial numbers of two new lots added before one save stay apart. A
// row added and deleted before saving is left out of the save.
#include "articles/ArticulosLotes.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ByteSets.h"

#include <QList>
#include <QString>

#include <vector>

namespace trv {

struct TFilaLote {
    TRLote L;
    qint32 IdLoteTmp = 0; // the stored id, or a temporary one below 0
};

struct TFilaSerie {
    TRLoteSerie S;
    qint32 IdLoteTmp = 0; // the IdLoteTmp of its lot; 0 without lots
};

// The largest range of serial numbers generated at once.
inline constexpr qint64 kMaxSeriesPorRango = 65536;

class TLotesSeriesTrabajo {
public:
    // Loads the article (false when it does not exist, uses neither lots nor
    // series) and its rows.
    bool Preparar(qint32 IdArt, qint32 IdEmpProv, const TSetOfByte& SoEstados, bool ModoAlta);

    const TRArticulo& Articulo() const { return m_art; }
    bool UsaLotes() const { return m_art.UsaLotes; }
    bool UsaSeries() const { return m_art.UsaSeries; }
    bool ModoAlta() const { return m_modoAlta; }
    // Unsaved changes ("&Guardar" enabled).
    bool HayCambios() const { return m_cambios; }

    // Reads the rows again from the tables; unsaved work is dropped.
    void Recargar();

    const std::vector<TFilaLote>& Lotes() const { return m_lotes; }
    const std::vector<TFilaSerie>& Series() const { return m_series; }
    // Positions in Series() of the rows of a lot (every row without lots).
    std::vector<int> SeriesDeLote(qint32 IdLoteTmp) const;
    // The lot row with that text (not deleted), or -1.
    int BuscarLote(const QString& Lote) const;

    // "Agregar Lote": false with the message "Ya existe Lote "<text>"" when
    // the list or the tables hold it; otherwise the new row's position.
    int AgregarLote(const QString& Lote, double FechaVto, int Unidades, TResultadoPantalla& R);

    // "Generar Series" for the lot row `loteActual` (moved to the row whose
    // text is `textoLote` when there is one; -1 without lots). Rango: the
    // prefix and each number from desde to hasta; otherwise the prefix and
    // `numero`. Numbers that exist are told and passed over. Returns how
    // many were added; `loteActual` ends on the lot used.
    int GenerarSeries(int& loteActual, const QString& textoLote, const QString& Prefijo, bool Rango, qint64 Desde,
                      qint64 Hasta, const QString& Numero, TResultadoPantalla& R);

    // "&Elimina": asks, then marks the lot and its serial numbers (or the
    // serial number) 22. False when not confirmed or no such row.
    bool EliminarLote(int fila, const TPreguntasPantalla& P);
    bool EliminarSerie(int fila, const TPreguntasPantalla& P);

    // "&Guardar": every row in one transaction under the write locks of both
    // tables; new rows become 36. Then the rows are read again.
    void Guardar();

    // Selection: the ids of the chosen rows in the order chosen, joined by
    // "," without a trailing one.
    QString IdsLotes(const QList<int>& filas) const;
    QString IdsSeries(const QList<int>& filas) const;
    // The refusal of "&Aceptar [F2]" given what is chosen; empty to accept.
    QString ErrorAlAceptar(bool hayLoteElegido, bool haySerieElegida) const;
    // The message for choosing more serial numbers than units; empty when
    // within them.
    static QString ExcesoDeUnidades(int elegidas, int Unidades);

private:
    TRLoteSerie NuevaSerie(const TFilaLote* lote, const QString& nro) const;
    bool SerieExiste(const TFilaLote* lote, const QString& nro) const;

    TRArticulo m_art;
    qint32 m_idEmpProv = 0;
    TSetOfByte m_estados;
    bool m_modoAlta = false;
    bool m_cambios = false;
    qint32 m_proximoTmp = -1;
    std::vector<TFilaLote> m_lotes;
    std::vector<TFilaSerie> m_series;
};

} // namespace trv
