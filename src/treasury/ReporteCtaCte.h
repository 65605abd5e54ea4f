#pragma once
// The printed current-account statement, shared by the statement of a
// period and the one of movements handed over: page header with date, page
// and title, the column titles with the balance carried into the page under
// "Saldo", one line per row with the running balance, and the summary.
#include "core/data/DataCursor.h"
#include "core/text/Fechas.h"

#include <QString>

#include <functional>

namespace trv {

class ReporteQr;

struct TDatosReporteCtaCte {
    QString Titulo;
    // Rows with Fecha, TipoSTR, NumeroSTR, Concepto, Debe, Haber, Saldo.
    DataCursor* Datos = nullptr;
    // Where the printed running balance starts.
    double SaldoInicial = 0;
    // With a period: the summary adds the balances before, of and after it
    // and the total; without, only the debit and credit totals and the
    // final balance.
    bool ConPeriodo = false;
    TDateTime FDesde = 0, FHasta = 0;
    double SAnt = 0, SPos = 0, STtl = 0;
    // Told the running balance and the totals once the lines are printed.
    std::function<void(double SaldoReng, double Debe, double Haber)> Totales;
};

// Lays out the report on QR (A4 portrait). The printed running balance is
// added in exact decimals, line by line, as the lines print.
void ArmarReporteCtaCte(ReporteQr& QR, const TDatosReporteCtaCte& d);

} // namespace trv
