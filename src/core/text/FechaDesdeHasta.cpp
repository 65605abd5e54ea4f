#include "core/text/FechaDesdeHasta.h"

namespace trv {

TDateTime PrimerDiaAno(TDateTime Fecha) { return EncodeDate(GetYearInt(Fecha), 1, 1); }

TDateTime UltimoDiaAno(TDateTime Fecha) { return EncodeDate(GetYearInt(Fecha), 12, 31); }

TDateTime PrimerDiaMes(TDateTime Fecha) { return EncodeDate(GetYearInt(Fecha), GetMonthInt(Fecha), 1); }

TDateTime UltimoDiaMes(TDateTime Fecha)
{
    const int anio = GetYearInt(Fecha);
    const int mes = GetMonthInt(Fecha);
    return EncodeDate(anio, mes, DiasDelMes(quint16(anio), quint16(mes)));
}

TRangoFechas RangoDeEleccion(TEleccionFechas eleccion, TDateTime ahora)
{
    switch (eleccion) {
    case TEleccionFechas::Hoy: return {ahora, ahora};
    case TEleccionFechas::MesActual: return {PrimerDiaMes(ahora), UltimoDiaMes(ahora)};
    case TEleccionFechas::AnioActual: return {PrimerDiaAno(ahora), UltimoDiaAno(ahora)};
    case TEleccionFechas::Ult6Meses: {
        const TDateTime desde = RestaMeses(6, ahora);
        return {desde, SumaMeses(6, desde)};
    }
    case TEleccionFechas::Ult12Meses: {
        const TDateTime desde = RestaAnio(1, ahora);
        return {desde, SumaAnio(1, desde)};
    }
    case TEleccionFechas::SinPeriodo: break;
    }
    return {SinPeriodoDesde(), SinPeriodoHasta()};
}

TRangoFechas RangoDelMes(int mes, TDateTime desdeActual)
{
    const TDateTime primero = EncodeDate(GetYearInt(desdeActual), mes, 1);
    return {primero, UltimoDiaMes(primero)};
}

TRangoFechas RangoDelAnio(int anio, TDateTime desdeActual)
{
    const TDateTime primero = EncodeDate(anio, GetMonthInt(desdeActual), 1);
    return {primero, UltimoDiaMes(primero)};
}

} // namespace trv
