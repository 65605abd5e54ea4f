/*
 * Turns query values into plain fields, testing for NULL before converting so that it ends as
 * zero, empty, false or the caller's default. Date reading picks its conversion by the variant's
 * type and hands a plain time to VariantAHora().
 */
#include "core/data/LecturaValores.h"

namespace trv {

QString VariantATexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

qint64 VariantAEntero(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

double VariantAReal(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

bool VariantABool(const QVariant& v) { return !v.isNull() && v.toBool(); }

TDateTime VariantAFecha(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return ToTDateTime(v.toDateTime());
    case QMetaType::QTime: return VariantAHora(v);
    default: return ToTDateTime(v.toDate());
    }
}

TDateTime VariantAHora(const QVariant& v)
{
    if (v.isNull())
        return 0;
    const QTime t = v.toTime();
    // 06:00 is 21600000 ms, which gives 0.25; an invalid time gives 0.
    return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0;
}

char VariantALetra(const QVariant& v, char vacio)
{
    const QString s = VariantATexto(v);
    return s.isEmpty() ? vacio : s.at(0).toLatin1();
}

QDate VariantAQDate(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

} // namespace trv
