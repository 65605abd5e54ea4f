#pragma once
// The one way the windows show amounts and dates: amounts in the regional
// format with thousands separators and their decimals ("1.500.000,00"),
// dates with four-digit years ("05/03/2026"). Where an agency's layout or a
// printed form fixes another format, that format is written by its own
// code, never by these.
#include "core/text/Fechas.h"

#include <QString>

namespace trv {

// The years a date of the module may have: a date field takes none outside
// them and a year box refuses one (before 1900 no business date exists, and
// the period boxes end in kAnioPeriodoUltimo).
inline constexpr int kAnioFechaPrimero = 1900;
inline constexpr int kAnioFechaUltimo = kAnioPeriodoUltimo;

// A date as typed in a date field: day, month and year separated by "/"
// ("-", "." and "," as well), or the digits alone (ddmmyy, ddmmyyyy). A year
// of two digits is 2000-2049 or 1950-1999. When the text is no date (31/02,
// month 13, a part missing) or its year is outside the module's years, Fecha
// is invalid and Error tells why: nothing is ever moved to a nearby date.
struct TFechaEscrita {
    QDate Fecha;
    QString Error;
};
TFechaEscrita LeerFechaEscrita(const QString& Texto);

// The year typed in a year box: a whole number within the module's range.
bool AnioEscritoValido(const QString& Texto, int& Anio);

// The display pattern of an amount of `decimales` decimals ("#,##0.00").
QString PatronImporte(quint8 decimales = 2);
// An amount as the windows show it: thousands separators and `decimales`
// decimals (prices and rates pass their own), rounded half away from zero.
QString TextoImporte(double valor, quint8 decimales = 2);
// A date as the windows show it, "dd/mm/yyyy"; empty for no date.
QString TextoFecha(TDateTime fecha);
QString TextoFecha(const QDate& fecha);

// A number's plain text ("1500000,5", its decimals as they are) with the
// thousands separators put into its whole part ("1.500.000,5").
QString ConSeparadoresDeMiles(const QString& plano, QChar decimal, QChar miles);

// True when a text shown as an amount carries its thousands separators: a
// number of four or more whole digits written without them is a fault of
// the window that shows it.
bool ImporteConSeparadores(const QString& texto);

} // namespace trv
