#include "vouchers/VouchersDb.h"

#include "core/data/DataModule.h"

#include <QSqlQuery>

namespace trv {

TDateTime VariantAFecha(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QDateTime)
        return ToTDateTime(v.toDateTime());
    if (v.metaType().id() == QMetaType::QTime)
        return VariantAHora(v);
    return ToTDateTime(v.toDate());
}

TDateTime VariantAHora(const QVariant& v)
{
    if (v.isNull())
        return 0;
    const QTime t = v.toTime();
    return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0;
}

TDateTime Fila::fecha(const char* col) const
{
    return VariantAFecha(v(col));
}

TDateTime Fila::hora(const char* col) const
{
    return VariantAHora(v(col));
}

QVariant ValorResult(const QString& sql)
{
    QSqlQuery q = Conexion().query(sql);
    return q.next() ? q.value(0) : QVariant();
}

qint64 ValorEntero(const QString& sql)
{
    return ValorResult(sql).toLongLong();
}

double ValorReal(const QString& sql)
{
    return ValorResult(sql).toDouble();
}

QString ValorTexto(const QString& sql)
{
    return ValorResult(sql).toString();
}

TDateTime ValorFecha(const QString& sql)
{
    return VariantAFecha(ValorResult(sql));
}

bool ValorBool(const QString& sql)
{
    return ValorResult(sql).toBool();
}

} // namespace trv
