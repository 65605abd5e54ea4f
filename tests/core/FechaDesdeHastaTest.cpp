/*
 * Checks the ranges behind the quick date choices: first and last days, spans counted back from a
 * given moment, and jumps to another month or year. The moment is always passed in, so the results
 * do not depend on the clock. Each result is compared as text.
 */
#include "support/QStringPrint.h"
#include "core/text/FechaDesdeHasta.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

TDateTime F(int y, int m, int d, int hh = 0, int mm = 0) { return EncodeDate(y, m, d) + EncodeTime(hh, mm, 0); }

// Text down to the minute shows whether the time of day was kept or dropped; seconds are not
// compared.
std::string S(TDateTime f) { return ToQDateTime(f).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(); }

} // namespace

TEST(FechaDesdeHasta, FirstAndLastDaysDropTheTime)
{
    const TDateTime f = F(2024, 2, 10, 14, 30);
    EXPECT_EQ(S(PrimerDiaAno(f)), "2024-01-01 00:00");
    EXPECT_EQ(S(UltimoDiaAno(f)), "2024-12-31 00:00");
    EXPECT_EQ(S(PrimerDiaMes(f)), "2024-02-01 00:00");
    EXPECT_EQ(S(UltimoDiaMes(f)), "2024-02-29 00:00");
    EXPECT_EQ(S(UltimoDiaMes(F(2023, 2, 1))), "2023-02-28 00:00");
    EXPECT_EQ(S(UltimoDiaMes(F(2024, 4, 30))), "2024-04-30 00:00");
}

TEST(FechaDesdeHasta, QuickChoicesCountFromTheServersNow)
{
    const TDateTime ahora = F(2024, 2, 10, 14, 30);
    struct Case {
        TEleccionFechas eleccion;
        std::string desde, hasta;
    };
    // Hoy and Ult6Meses keep the 14:30 of ahora at both ends, while the other choices give
    // midnight. Hoy is thus a single instant, not a whole day.
    const Case cases[] = {
        {TEleccionFechas::Hoy, "2024-02-10 14:30", "2024-02-10 14:30"},
        {TEleccionFechas::MesActual, "2024-02-01 00:00", "2024-02-29 00:00"},
        {TEleccionFechas::AnioActual, "2024-01-01 00:00", "2024-12-31 00:00"},
        {TEleccionFechas::Ult6Meses, "2023-08-10 14:30", "2024-02-10 14:30"},
        {TEleccionFechas::Ult12Meses, "2023-02-10 00:00", "2024-02-10 00:00"},
        {TEleccionFechas::SinPeriodo, "1900-01-01 00:00", "2099-12-31 00:00"},
    };
    for (const Case& c : cases) {
        const TRangoFechas r = RangoDeEleccion(c.eleccion, ahora);
        EXPECT_EQ(S(r.Desde), c.desde) << int(c.eleccion);
        EXPECT_EQ(S(r.Hasta), c.hasta) << int(c.eleccion);
    }
    EXPECT_TRUE(EsSinPeriodo(RangoDeEleccion(TEleccionFechas::SinPeriodo, ahora).Desde,
                             RangoDeEleccion(TEleccionFechas::SinPeriodo, ahora).Hasta));
    // The last day of a month with 31 days, six months back, ends on the 31st again.
    const TRangoFechas r = RangoDeEleccion(TEleccionFechas::Ult6Meses, F(2024, 8, 31));
    // Six months before August 31 falls in February, which has 29 days in 2024, so the day is cut
    // to 29.
    EXPECT_EQ(S(r.Desde), "2024-02-29 00:00");
    EXPECT_EQ(S(r.Hasta), "2024-08-31 00:00");
}

TEST(FechaDesdeHasta, MonthAndYearShortcuts)
{
    // Only the year is replaced: July 2024 becomes the whole of July 2025, not the whole year.
    TRangoFechas r = RangoDelAnio(2025, F(2024, 7, 10));
    EXPECT_EQ(S(r.Desde), "2025-07-01 00:00");
    EXPECT_EQ(S(r.Hasta), "2025-07-31 00:00");
    // Here the month is replaced and the year of the given date kept.
    r = RangoDelMes(2, F(2024, 7, 10));
    EXPECT_EQ(S(r.Desde), "2024-02-01 00:00");
    EXPECT_EQ(S(r.Hasta), "2024-02-29 00:00");
    // February 29 does not exist in 2023; the range must still come out, ending on the 28th.
    r = RangoDelAnio(2023, F(2024, 2, 29));
    EXPECT_EQ(S(r.Hasta), "2023-02-28 00:00");
}
