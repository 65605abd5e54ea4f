#pragma once
// Reading the values of a query row into the plain fields of the records:
// the one set of rules every reader follows. NULL (or a column the row does
// not have) gives 0, an empty text, false or no date; dates, date-times and
// times become the day-count doubles of the date routines.
#include "core/text/Fechas.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace trv {

QString VariantATexto(const QVariant& v);
qint64 VariantAEntero(const QVariant& v);
double VariantAReal(const QVariant& v);
// A number other than 0; a text other than empty, "0" or "false".
bool VariantABool(const QVariant& v);
// A date, date-time or time value as a day count; 0 for NULL.
TDateTime VariantAFecha(const QVariant& v);
// The time of day of a time or date-time value as a fraction of a day.
TDateTime VariantAHora(const QVariant& v);
// The first character of the text (a single-byte code); `vacio` when the
// text is empty or NULL.
char VariantALetra(const QVariant& v, char vacio);
// The date of a date or date-time value; a null date for NULL.
QDate VariantAQDate(const QVariant& v);

// One row read by column name with the rules above.
class Fila {
public:
    explicit Fila(QSqlRecord r) : m_r(std::move(r)) {}
    QVariant v(const char* col) const { return m_r.value(QLatin1String(col)); }
    qint64 i64(const char* col) const { return VariantAEntero(v(col)); }
    quint32 u(const char* col) const { return quint32(VariantAEntero(v(col))); }
    double d(const char* col) const { return VariantAReal(v(col)); }
    bool b(const char* col) const { return VariantABool(v(col)); }
    QString s(const char* col) const { return VariantATexto(v(col)); }
    TDateTime fecha(const char* col) const { return VariantAFecha(v(col)); }
    TDateTime hora(const char* col) const { return VariantAHora(v(col)); }
    char letra(const char* col, char vacio) const { return VariantALetra(v(col), vacio); }

private:
    QSqlRecord m_r;
};

} // namespace trv
