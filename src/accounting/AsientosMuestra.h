#pragma once
// The journal list: the entries of the active fiscal year with their debit
// and credit totals, filtered by dates, numbers and the beginning of the
// concept, and the journal report with the current lines of each entry.
#include "core/reports/ReportePaginas.h"
#include "core/text/Fechas.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

namespace trv {

struct TFiltroAsientos {
    TDateTime Desde = 0; // both 0: no date range
    TDateTime Hasta = 0;
    qint32 NroDesde = 0; // both 0: no number range
    qint32 NroHasta = 0;
    QString Concepto; // the concept begins with it, taken literally
};

struct TFilaAsientos {
    qint32 IdAsiento = 0;
    qint32 NroAsiento = 0;
    TDateTime Fecha = 0;
    QString Concepto;
    double Debe = 0;
    double Haber = 0;
    bool SinLineas = false; // totals shown empty
};

struct TLineaReporteAsiento {
    QString CodCta;
    QString DescCta;
    double Debe = 0;
    double Haber = 0;
};

// The not-deleted entries of the active company and fiscal year that pass
// the filter, with the sums of their not-deleted lines.
std::vector<TFilaAsientos> ConsultarAsientos(const TFiltroAsientos& F);
// The not-deleted lines of the entries, by entry.
std::map<qint32, std::vector<TLineaReporteAsiento>> LineasDeAsientos(const std::vector<TFilaAsientos>& Filas);

// "Período : <from> hasta <to>" in the workstation's short date format, or
// "sin Período" when both dates are empty.
QString TextoPeriodoAsientos(TDateTime Desde, TDateTime Hasta);
// An amount of the report: "#,##0.00", empty when its digits make zero.
QString ImporteReporteAsientos(double Valor);

// The journal: A4 portrait, a page header with the date, the page, the
// title "Reporte General de Asientos - " + the period, the fiscal-year label
// and the column headings; then each entry (date, number, concept) followed
// by its lines (code through FormatCuenta, name, debit, credit).
void ArmarReporteAsientos(ReporteQr& QR, const std::vector<TFilaAsientos>& Filas,
                          const std::map<qint32, std::vector<TLineaReporteAsiento>>& Lineas, TDateTime Desde,
                          TDateTime Hasta);

} // namespace trv
