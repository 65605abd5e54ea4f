#pragma once
// The stretches of time the date-range dialog offers: its quick choices and
// its month/year shortcut, as plain date arithmetic.
#include "core/text/Fechas.h"

namespace trv {

// 1 January / 31 December of the date's year, the first / last day of the
// date's month (February with 29 days in leap years). All without time.
TDateTime PrimerDiaAno(TDateTime Fecha);
TDateTime UltimoDiaAno(TDateTime Fecha);
TDateTime PrimerDiaMes(TDateTime Fecha);
TDateTime UltimoDiaMes(TDateTime Fecha);

// Quick choices of the date-range dialog.
enum class TEleccionFechas { Hoy, MesActual, AnioActual, Ult6Meses, Ult12Meses, SinPeriodo };

struct TRangoFechas {
    TDateTime Desde = 0;
    TDateTime Hasta = 0;
};

// The range a quick choice gives, counted from the server's current date
// and time. "Sin Período" is the no-period range.
TRangoFechas RangoDeEleccion(TEleccionFechas eleccion, TDateTime ahoraServidor);
// The month shortcut: the month in the year of the current from-date.
TRangoFechas RangoDelMes(int mes, TDateTime desdeActual);
// The year shortcut: the month of the current from-date in that year.
TRangoFechas RangoDelAnio(int anio, TDateTime desdeActual);

} // namespace trv
