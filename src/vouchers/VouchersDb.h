#pragma once
// One-value look-ups of the voucher data-access units: the first column of
// the first row, read with the rules of the records (NULL gives 0, an empty
// text or false; dates and times become day counts). Rows are read with
// Fila of core/data/LecturaValores.h.
#include "core/data/LecturaValores.h"

#include <QString>
#include <QVariant>

namespace trv {

// One-value look-ups on the central connection; no row or NULL gives 0,
// an empty text or false. A database error reaches the caller.
QVariant ValorResult(const QString& sql);
qint64 ValorEntero(const QString& sql);
double ValorReal(const QString& sql);
QString ValorTexto(const QString& sql);
TDateTime ValorFecha(const QString& sql);
bool ValorBool(const QString& sql);

} // namespace trv
