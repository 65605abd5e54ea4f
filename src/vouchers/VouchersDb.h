#pragma once
// Small helpers of the voucher data-access units: reading the columns of a
// row with the copy rules of the records (NULL gives 0, an empty text or
// false; dates and times become day counts), and one-value look-ups that
// read the first column of the first row.
#include "core/text/Fechas.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace trv {

class Fila {
public:
    explicit Fila(QSqlRecord r) : m_r(std::move(r)) {}
    QVariant v(const char* col) const { return m_r.value(QLatin1String(col)); }
    qint64 i64(const char* col) const { return v(col).toLongLong(); }
    quint32 u(const char* col) const { return v(col).toUInt(); }
    double d(const char* col) const { return v(col).toDouble(); }
    bool b(const char* col) const { return v(col).toBool(); }
    QString s(const char* col) const { return v(col).toString(); }
    TDateTime fecha(const char* col) const;
    TDateTime hora(const char* col) const;

private:
    QSqlRecord m_r;
};

// A date, date-time or time value of the database as a day count; 0 for NULL.
TDateTime VariantAFecha(const QVariant& v);
TDateTime VariantAHora(const QVariant& v);

// One-value look-ups on the central connection; no row or NULL gives 0,
// an empty text or false. A database error reaches the caller.
QVariant ValorResult(const QString& sql);
qint64 ValorEntero(const QString& sql);
double ValorReal(const QString& sql);
QString ValorTexto(const QString& sql);
TDateTime ValorFecha(const QString& sql);
bool ValorBool(const QString& sql);

} // namespace trv
