#pragma once
// Gross-income (tax 2) perceptions and withholdings of a month or
// fortnight: perceptions suffered in purchases, perceptions practised in
// sales, withholdings suffered in collections and withholdings practised in
// payments. "Consultar" builds a temporary table of the period's other-tax
// rows; the grid shows it, the report prints it grouped by voucher with the
// totals by province, and the grid goes to a spreadsheet. The screens are
// taxexports/ui/FrmSiapIBB.h.
//
// Each screen builds its own temporary table, so two screens open at once
// keep their own rows.
#include "core/data/DataCursor.h"
#include "core/reports/ReportePaginas.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace trv {

enum class TListaIBB : quint8 { PerEnCompras, PerEnVentas, RetEnCobros, RetEnPagos };

struct TDatosListaIBB {
    QString Caption;       // the form's caption
    QString NombreForm;    // object name of the form
    QString NombreQuery;   // the grid query's name
    QString Tabla;         // the screen's temporary table
    QStringList Seleccion; // the selection lines of the script
    QString TituloReporte; // followed by the month name, a blank and the year
    QString TituloPlanilla;
    QString PrefijoConcepto; // "Percepción IBB de " / "Retención IBB de "
    QString MensajeSinFilas;
};
const TDatosListaIBB& DatosListaIBB(TListaIBB lista);

// The design text of the script (up to the selection and its comments).
QString SQLOriListaIBB(TListaIBB lista);
// The date condition of the list: the voucher's VAT-book date for the
// purchase perceptions, the other-tax row's date for the others.
QString CondicionFechaListaIBB(TListaIBB lista, TDateTime desde, TDateTime hasta);
// The whole script: the design text, the date condition, the active
// company without annulled or deleted rows, and the order that closes the
// table's definition.
QString ScriptListaIBB(TListaIBB lista, TDateTime desde, TDateTime hasta);

// The screen's table as the agency files hold it: the base and amount of a
// row whose voucher is in another currency become pesos at the voucher's
// rate, rounded to the cent (`ImporteDivisa` keeps the amount in the
// voucher's currency, `Divisa`).
void PasarAPesosListaIBB(const QString& tabla);

// What the controls choose; the defaults are the screen's start but for
// the month and year, which start on today's.
struct TOpcionesListaIBB {
    int IndiceMes = 0; // 0 for January
    QString TextoAnio;
    bool PrimeraQuincena = true;
    bool SegundaQuincena = true;
    friend bool operator==(const TOpcionesListaIBB&, const TOpcionesListaIBB&) = default;
};

inline const QString kNadaParaImprimir = QStringLiteral("No hay datos para imprimir: realice primero la consulta.");

class TSiapIBB {
public:
    explicit TSiapIBB(TListaIBB lista);

    TListaIBB Lista() const { return m_lista; }
    const TDatosListaIBB& Datos() const { return DatosListaIBB(m_lista); }

    // The grid's rows (every row of the screen's table); closed until the
    // first query.
    DataCursor MyQ;
    // The rows of one voucher and the totals by province, open while a
    // report prints.
    DataCursor MyQDet;
    DataCursor MyQTotales;

    bool HayFilas() const { return m_consultado && MyQ.active() && !MyQ.isEmpty(); }

    // "Consultar": the range of the month boxes (both fortnights or neither:
    // the whole month), the table rebuilt, the grid's rows read. A year that
    // is not a whole number stops it first (ConvertError). No rows: the
    // list's message.
    TResultadoPantalla Consultar(const TOpcionesListaIBB& opciones);

    // Printing: the report of the last query, handed to `ver` (the preview),
    // then the grid's rows again. Before a query with rows it says there is
    // nothing to print.
    TResultadoPantalla Imprimir(const std::function<void(ReporteQr&)>& ver);

    // The report (the grid query must hold one row per voucher while it prints).
    std::unique_ptr<ReporteQr> ArmarReporte();

private:
    void AbrirGrilla(const QString& sql);
    double Suma(const QString& condicion) const;

    TListaIBB m_lista;
    bool m_consultado = false;
    TOpcionesListaIBB m_ultimas;
};

} // namespace trv
