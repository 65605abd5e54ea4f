#pragma once
// How the value of a query column is shown in grids, reports and
// spreadsheets: the column's kind decides the default display, and a display
// format (the number patterns of FormatFloat, or a date pattern) overrides it.
#include <QSqlField>
#include <QString>
#include <QVariant>

namespace trv {

enum class TipoCampo { Texto, Entero, Real, Fecha, FechaHora, Hora, Logico };

// The kind of a column of a query result. MySQL's TINYINT(1) is the
// database's Boolean.
TipoCampo GetTipoCampo(const QSqlField& campo);

// Display format of reals and dates in the system's plain grids.
inline const QString kFormatoRealGrilla = QStringLiteral("0.00");
inline const QString kFormatoFechaGrilla = QStringLiteral("dd/MM/yyyy");
// Text of a true Boolean (false shows empty).
inline const QString kTextoVerdadero = QStringLiteral("Sí");

// The text shown for a value. NULL shows empty. Reals and whole numbers use
// the number pattern when one is given (FormatFloat, regional separators),
// otherwise their plain digits with the regional decimal separator; dates,
// times and date-times use a Qt date pattern when one is given, otherwise
// "dd/MM/yyyy", "HH:mm:ss" and "dd/MM/yyyy HH:mm:ss"; Booleans show "Sí" or
// nothing.
QString TextoCampo(const QVariant& valor, TipoCampo tipo, const QString& formato = QString());

// Alignment a column gets by default: numbers right, dates, times and
// Booleans centred, texts left.
Qt::Alignment AlineacionCampo(TipoCampo tipo);

} // namespace trv
