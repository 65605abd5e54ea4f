#pragma once
// Field formatters of the agency files: fixed-width fields built from dates,
// digit texts, tax ids and amounts. Widths and fills follow the fixed-width
// builders of core/trvString.h: a text longer than its width keeps its first
// characters.
#include "core/trvFecha.h"

#include <QString>

namespace trv {

// "DD/MM/YYYY" (the zero date is 30/12/1899).
QString FDate(TDateTime fecha);
// The text's decimal digits only, padded left with "0" to the width (or cut
// to its first `ancho` digits).
QString FStrNum(const QString& s, quint8 ancho);
// The text's decimal digits only.
QString FCuit(const QString& s);
// The value truncated to two decimals, pattern "0.00" with the workstation's
// decimal separator, padded left with blanks to the width. A negative value
// is "-" followed by its magnitude padded to width minus 1, so the sign sits
// in the first column.
QString FFloat(double valor, quint8 ancho);

} // namespace trv
