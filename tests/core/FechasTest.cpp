/*
 * Pins down date arithmetic on TDateTime, a count of days from 1899-12-30 whose fraction is the
 * time of day. The tests start with that count and its conversion to and from Qt's types, then
 * cover SQL literals and text, month and year steps, differences, and periods. Results are often
 * compared as exact doubles, which holds because whole days and fractions such as 0.5 or 0.25 are
 * exact in binary. Two rules recur: a whole part of zero means no date, and each function has its
 * own way with the time of day.
 */
#include "support/QStringPrint.h"
#include "core/text/Fechas.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

TDateTime F(int y, int m, int d) { return EncodeDate(y, m, d); }

// Drops the time, so a failed comparison prints a readable date rather than a day count.
QString Iso(TDateTime f) { return ToQDate(f).toString(Qt::ISODate); }

} // namespace

TEST(DayCount, DayZeroIsTheLastDaysOf1899)
{
    EXPECT_EQ(F(1899, 12, 30), 0.0);
    EXPECT_EQ(F(1900, 1, 1), 2.0);
    EXPECT_EQ(F(2024, 3, 5), 45356.0);
    EXPECT_EQ(F(1899, 12, 29), -1.0);
    EXPECT_EQ(ToQDate(45356.75), QDate(2024, 3, 5));
    // 0.75 of a day is 18 hours.
    EXPECT_EQ(ToQDateTime(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    EXPECT_EQ(ToTDateTime(QDateTime(QDate(2024, 3, 5), QTime(6, 0))), 45356.25);
    // An invalid QDate becomes 0.0, the same value as 1899-12-30, so that day cannot be told from
    // an empty date.
    EXPECT_EQ(ToTDateTime(QDate()), 0.0);
    EXPECT_EQ(ToQDate(-1.25), QDate(1899, 12, 29)); // the fraction is still the time of day
    // -1.25 is day -1 plus a quarter of a day: 1899-12-29 at 06:00, not 18:00 on the 28th. Below
    // zero the fraction therefore does not run along the number line.
    EXPECT_EQ(ToQDateTime(-1.25).time(), QTime(6, 0));
    // A count beyond the calendar gives an invalid QDate without throwing, whereas encoding an
    // impossible day throws.
    EXPECT_FALSE(ToQDate(1e9).isValid());
    EXPECT_THROW(F(2024, 2, 30), ConvertError);
    EXPECT_EQ(ComponerFechaHora(F(2024, 3, 5), EncodeTime(12, 0, 0)), 45356.5);
    EXPECT_EQ(DateOf(45356.75), 45356.0);
    EXPECT_EQ(TimeOf(45356.75), 0.75);
}

TEST(DateLiterals, DatesTimesAndEmptyDates)
{
    EXPECT_EQ(FechaMySqlSTR(0.0), QStringLiteral("NULL"));
    EXPECT_EQ(FechaMySqlSTR(0.75), QStringLiteral("NULL")); // a pure time
    // The whole part of -0.5 is zero too, so it counts as having no date.
    EXPECT_EQ(FechaMySqlSTR(-0.5), QStringLiteral("NULL"));
    EXPECT_EQ(FechaMySqlSTR(F(2024, 3, 5)), QStringLiteral("'2024-03-05'"));
    // The fraction is cut, not rounded: a moment just before midnight stays on its own day.
    EXPECT_EQ(FechaMySqlSTR(F(2024, 3, 5) + 0.999), QStringLiteral("'2024-03-05'"));
    EXPECT_EQ(FechaMySqlSTR(QDate(2024, 3, 5)), QStringLiteral("'2024-03-05'"));
    EXPECT_EQ(FechaMySqlSTR(QDate()), QStringLiteral("NULL"));
    EXPECT_EQ(FechaMySqlSTR(1e12), QStringLiteral("NULL")); // not a date at all
    EXPECT_EQ(HoraMySqlSTR(EncodeTime(14, 5, 9)), QStringLiteral("'14:05:09'"));
    // Zero counts as empty here as well, so a bare midnight is written as NULL and not as
    // '00:00:00'.
    EXPECT_EQ(HoraMySqlSTR(0.0), QStringLiteral("NULL"));
    // The date part is ignored, and adding it must not cost the time a second through rounding.
    EXPECT_EQ(HoraMySqlSTR(F(2024, 3, 5) + EncodeTime(7, 0, 1)), QStringLiteral("'07:00:01'"));
    EXPECT_EQ(HoraMySqlSTR(QTime(23, 59, 59)), QStringLiteral("'23:59:59'"));
    EXPECT_EQ(FechaHoraMySqlSTR(F(2024, 3, 5) + EncodeTime(14, 5, 9)), QStringLiteral("'2024-03-05 14:05:09'"));
    // A time without a date is not enough for a date-time literal.
    EXPECT_EQ(FechaHoraMySqlSTR(EncodeTime(14, 5, 9)), QStringLiteral("NULL"));
    EXPECT_EQ(FechaHoraMySqlSTR(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), QStringLiteral("'2024-01-02 03:04:05'"));
    EXPECT_TRUE(FechaVacia(0.0));
    EXPECT_TRUE(FechaVacia(0.3));
    EXPECT_FALSE(FechaVacia(1.0));
    // Only a whole part of zero is empty; -1.0 is a real day, 1899-12-29.
    EXPECT_FALSE(FechaVacia(-1.0));
}

TEST(Calendar, MonthsYearsAndNames)
{
    EXPECT_TRUE(EsAnioBisiesto(2024));
    // Century years are leap years only when divisible by 400, so 1900 is not and 2000 is.
    EXPECT_FALSE(EsAnioBisiesto(1900));
    EXPECT_TRUE(EsAnioBisiesto(2000));
    EXPECT_EQ(DiasDelMes(2024, 2), 29);
    EXPECT_EQ(DiasDelMes(2023, 2), 28);
    EXPECT_EQ(DiasDelMes(2023, 4), 30);
    EXPECT_EQ(UltimoDiaDelMes(F(2024, 2, 10) + 0.5), F(2024, 2, 29));
    EXPECT_EQ(UltimoDiaDelMes(F(1900, 2, 3)), F(1900, 2, 28));
    EXPECT_EQ(PrimerDiaDelMes(F(2024, 2, 10) + 0.5), F(2024, 2, 1));
    // An empty date stays empty instead of becoming 1899-12-01.
    EXPECT_EQ(PrimerDiaDelMes(0.0), 0.0);
    EXPECT_EQ(PrimerDiaDelAno(F(2024, 7, 9) + 0.5), F(2024, 1, 1));
    EXPECT_EQ(GetYearInt(F(2024, 7, 9)), 2024);
    EXPECT_EQ(GetMonthInt(F(2024, 7, 9)), 7);
    EXPECT_EQ(GetDayInt(F(2024, 7, 9)), 9);
    EXPECT_EQ(GetNombreMes(F(2024, 9, 1)), QStringLiteral("Septiembre"));
    EXPECT_EQ(NombreDelMes[1], QStringLiteral("Enero"));
    // The tables are indexed by month number from 1. This one holds 28 for February even in leap
    // years; DiasDelMes is what gives 29.
    EXPECT_EQ(DiasDelMesBase[2], 28);
    EXPECT_EQ(FechaConMesEnLetras(F(2024, 3, 5)), QStringLiteral("5 de Marzo de 2024"));
    EXPECT_EQ(FechaAStr(true, F(2024, 3, 5)), QStringLiteral("05-03-2024"));
    EXPECT_EQ(FechaAStr(false, F(2024, 3, 5)), QStringLiteral("05032024"));
    // A value outside the calendar gives a blank mask with slashes, although real dates are
    // written with dashes.
    EXPECT_EQ(FechaAStr(true, 1e12), QStringLiteral("  /  /  "));
    EXPECT_EQ(HoraMinutoSegundoStr(true, EncodeTime(9, 5, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(HoraMinutoSegundoStr(false, F(2024, 1, 1) + EncodeTime(23, 0, 1)), QStringLiteral("230001"));
}

TEST(Calendar, TextDatesAndDayNumbers)
{
    EXPECT_EQ(StrYYYYMMDDToDate(QStringLiteral("20240305")), F(2024, 3, 5));
    // An impossible day is refused, not moved to the end of the month.
    EXPECT_THROW(StrYYYYMMDDToDate(QStringLiteral("20240231")), ConvertError);
    EXPECT_THROW(StrYYYYMMDDToDate(QStringLiteral("2024xx05")), ConvertError);
    EXPECT_EQ(FechaToInt(F(1899, 12, 30)), 0);
    // The time is cut off, so 0.9 of a day does not round up to 45357.
    EXPECT_EQ(FechaToInt(F(2024, 3, 5) + 0.9), 45356);
    // Consecutive days differ by one across every kind of year end.
    for (int y : {1900, 1999, 2000, 2001, 2023, 2024, 2100})
        EXPECT_EQ(FechaToInt(F(y + 1, 1, 1)) - FechaToInt(F(y, 12, 31)), 1) << y;
}

TEST(MonthSteps, SumaMesEndOfMonthRules)
{
    struct Case {
        int y, m, d;
        int ry, rm, rd;
    };
    // The last day of a month goes to the last day of the next: April 30 gives May 31. Other days
    // keep their number if the next month has it, so March 30 gives April 30. February 28 is the
    // last day in 2023 and gives March 31, but in 2024 it is not and gives March 28.
    const Case cases[] = {
        {2023, 4, 30, 2023, 5, 31}, {2023, 3, 30, 2023, 4, 30},   {2024, 1, 31, 2024, 2, 29},
        {2023, 1, 31, 2023, 2, 28}, {2023, 2, 28, 2023, 3, 31},   {2024, 2, 29, 2024, 3, 31},
        {2024, 2, 28, 2024, 3, 28}, {2023, 11, 30, 2023, 12, 31}, {2023, 12, 31, 2024, 1, 31},
        {2023, 1, 15, 2023, 2, 15}, {2023, 3, 31, 2023, 4, 30},   {2023, 6, 30, 2023, 7, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(SumaMes(F(c.y, c.m, c.d))), QDate(c.ry, c.rm, c.rd).toString(Qt::ISODate))
            << c.y << "-" << c.m << "-" << c.d;
    // An empty date is not stepped.
    EXPECT_EQ(SumaMes(0.0), 0.0);
    EXPECT_EQ(SumaMes(F(2023, 4, 30) + 0.25), F(2023, 5, 31) + 0.25); // the time stays
}

TEST(MonthSteps, RestaMesAndRepeatedSteps)
{
    struct Case {
        int y, m, d;
        int ry, rm, rd;
    };
    // Going back has no end-of-month rule: April 30 gives March 30, not 31. The day is lowered
    // only when the earlier month is too short, as from March 31 to February 28.
    const Case cases[] = {
        {2023, 3, 31, 2023, 2, 28}, {2024, 3, 31, 2024, 2, 29},  {2023, 4, 30, 2023, 3, 30},
        {2023, 3, 1, 2023, 2, 1},   {2023, 1, 31, 2022, 12, 31}, {2023, 5, 31, 2023, 4, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(RestaMes(F(c.y, c.m, c.d))), QDate(c.ry, c.rm, c.rd).toString(Qt::ISODate))
            << c.y << "-" << c.m << "-" << c.d;
    const TDateTime d = F(2023, 5, 17) + 0.5;
    EXPECT_EQ(SumaMeses(0, d), d);
    EXPECT_EQ(RestaMeses(0, d), d);
    // Months are stepped one at a time, so the end-of-month rule can take hold on the way: January
    // 30 goes to February 28, the last day, and from there to March 31.
    EXPECT_EQ(SumaMeses(2, F(2023, 1, 30)), F(2023, 3, 31));
    // March 31 goes to February 28 and then January 28, so adding and subtracting the same number
    // of months need not return to the start.
    EXPECT_EQ(RestaMeses(2, F(2023, 3, 31)), F(2023, 1, 28));
    // 257 is 256 + 1, which leaves 1 in the low byte, so January 15 moves one month only.
    EXPECT_EQ(SumaMeses(256 + 1, F(2023, 1, 15)), F(2023, 2, 15)); // the low byte counts
    EXPECT_EQ(RestaMes(d), F(2023, 4, 17) + 0.5);
}

TEST(MonthSteps, YearsDaysAndSeconds)
{
    // Year steps drop the time, unlike SumaMes and RestaMes: noon goes in and midnight comes out.
    EXPECT_EQ(SumaAnio(1, F(2023, 5, 17) + 0.5), F(2024, 5, 17));
    EXPECT_EQ(RestaAnio(2, F(2023, 5, 17)), F(2021, 5, 17));
    EXPECT_EQ(SumaAnio(1, F(2024, 2, 29)), F(2025, 2, 28));
    // 2020 is a leap year too, so the 29th survives; one year on from 2024 it has to become the
    // 28th.
    EXPECT_EQ(RestaAnio(4, F(2024, 2, 29)), F(2020, 2, 29));
    EXPECT_EQ(SumaDias(F(2024, 2, 28), 2), F(2024, 3, 1));
    EXPECT_EQ(RestaDias(F(2024, 3, 1), 1), F(2024, 2, 29));
    // A second is 1/86400 of a day, which has no exact binary form, so the conversion to QDateTime
    // has to land on the whole second.
    EXPECT_EQ(ToQDateTime(RestaSegundos(F(2024, 3, 1), 1)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
}

TEST(Differences, YearsDaysMonthsWeeks)
{
    // Only completed years count: one day short of the anniversary is still 23.
    EXPECT_EQ(AniosEntre(F(2000, 5, 10), F(2024, 5, 9)), 23);
    EXPECT_EQ(AniosEntre(F(2000, 5, 10), F(2024, 5, 10)), 24);
    // Dates in reverse order give 0, not a negative number of years.
    EXPECT_EQ(AniosEntre(F(2024, 5, 10), F(2000, 5, 10)), 0);
    EXPECT_EQ(DiasEntre(F(2024, 3, 1), F(2024, 2, 1)), 29);
    // The gap is 0.9 of a day, and only whole days count.
    EXPECT_EQ(DiasEntre(F(2024, 2, 1), F(2024, 2, 2) - 0.1), 0);
    EXPECT_EQ(DiasEntreFechas(F(2024, 1, 1), F(2023, 1, 1)), 365);
    EXPECT_EQ(SemanasEntre(F(2024, 1, 1), F(2024, 1, 15)), 2);
    // January and February 2024 make 60 days, and 60 / 30.4375 is about 1.97, cut to 1 although
    // two calendar months have passed.
    EXPECT_EQ(MesesEntre(F(2024, 1, 1), F(2024, 3, 1)), 1); // 60 days of 30.4375
    EXPECT_EQ(MesesEntreFechas(F(2024, 1, 1), F(2025, 1, 1)), 12);
    EXPECT_TRUE(FechaEnRango(F(2024, 1, 1), F(2024, 1, 1), F(2024, 1, 31)));
    EXPECT_TRUE(FechaEnRango(F(2024, 1, 31), F(2024, 1, 1), F(2024, 1, 31)));
    // Both ends belong to the range, but the time is compared too: noon on the 31st lies after an
    // end given as midnight of the 31st.
    EXPECT_FALSE(FechaEnRango(F(2024, 1, 31) + 0.5, F(2024, 1, 1), F(2024, 1, 31)));
}

TEST(Periods, NoPeriodMonthsAndFortnights)
{
    // The time on the end date is ignored, while a start one day later is already a real period.
    EXPECT_TRUE(EsSinPeriodo(F(1900, 1, 1), F(2099, 12, 31) + 0.5));
    EXPECT_FALSE(EsSinPeriodo(F(1900, 1, 2), F(2099, 12, 31)));
    EXPECT_TRUE(EsSinPeriodo(SinPeriodoDesde(), SinPeriodoHasta()));

    struct Case {
        int y, m;
        bool q1, q2;
        const char* texto;
        int d1, d2;
    };
    // Equal flags, both off or both on, mean the whole month. The first alone gives days 1 to 15,
    // the second alone day 16 to the end of the month, which is 29 or 28 for February.
    const Case cases[] = {
        {2024, 3, false, false, "03/2024", 1, 31},
        {2024, 3, true, true, "03/2024", 1, 31},
        {2024, 3, true, false, "03/2024 1er.Quincena", 1, 15},
        {2024, 2, false, true, "02/2024 2da.Quincena", 16, 29},
        {2023, 2, false, true, "02/2023 2da.Quincena", 16, 28},
    };
    for (const Case& c : cases) {
        const TPeriodo p = PeriodoDelMes(c.y, c.m, c.q1, c.q2);
        EXPECT_EQ(p.Texto, QLatin1String(c.texto));
        EXPECT_EQ(p.Desde, F(c.y, c.m, c.d1)) << c.texto;
        EXPECT_EQ(p.Hasta, F(c.y, c.m, c.d2)) << c.texto;
    }
}

TEST(Periods, SpansCountedBackFromNow)
{
    // Noon on the 31st of a leap year shows at once which spans keep the time and which have to
    // shorten the day.
    const TDateTime ahora = F(2024, 3, 31) + 0.5;
    // Codes 1 and 2 go to the start of the year and of the month, at midnight.
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(1, ahora), F(2024, 1, 1));
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(2, ahora), F(2024, 3, 1));
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(3, ahora), ahora - 7);
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(7, ahora), ahora - 7);
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(4, ahora), ahora);
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(5, ahora), F(2023, 3, 31));
    // One month back from March 31 is cut to February 29 and keeps the noon, while the year back
    // of code 5 drops it.
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(6, ahora), F(2024, 2, 29) + 0.5);
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(8, ahora), ahora - 1);
    // An unlisted code gives -1.0 instead of throwing. That is also the count of 1899-12-29, so a
    // caller has to test for it before using the result as a date.
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(9, ahora), -1.0);
    EXPECT_EQ(GetFechaDesdeFromPlazoDeTiempo(9), -1.0);
    // Without a second argument the current moment is used; DateOf leaves out the time, which
    // moves on between calls.
    EXPECT_EQ(DateOf(GetFechaDesdeFromPlazoDeTiempo(4)), Date());
}

TEST(DayCount, WholeRangeOfYears)
{
    EXPECT_EQ(ToQDate(F(9999, 12, 31)), QDate(9999, 12, 31));
    EXPECT_EQ(ToQDate(F(1, 1, 1)), QDate(1, 1, 1));
    EXPECT_EQ(FechaMySqlSTR(F(4000, 1, 2)), QStringLiteral("'4000-01-02'"));
    // The day after the last supported one can still be held as a count but converts to an invalid
    // QDate; SumaAnio, which would have to build a date in year 10000, throws instead.
    EXPECT_FALSE(ToQDate(F(9999, 12, 31) + 1).isValid());
    EXPECT_THROW(SumaAnio(1, F(9999, 1, 1)), ConvertError);
}
