/*
 * Runs a query through the data module and reduces it to the first column of the first row; each
 * typed reader passes that QVariant through its own conversion.
 */
#include "vouchers/VouchersDb.h"

#include "core/data/DataModule.h"

#include <QSqlQuery>

namespace trv {

QVariant ValorResult(const QString& sql)
{
    // No data module reads the same as no row: an invalid QVariant.
    if (!DtMod)
        return QVariant();
    QSqlQuery q = DtMod->query(sql);
    return q.next() ? q.value(0) : QVariant();
}

qint64 ValorEntero(const QString& sql)
{
    return VariantAEntero(ValorResult(sql));
}

double ValorReal(const QString& sql)
{
    return VariantAReal(ValorResult(sql));
}

QString ValorTexto(const QString& sql)
{
    return VariantATexto(ValorResult(sql));
}

TDateTime ValorFecha(const QString& sql)
{
    return VariantAFecha(ValorResult(sql));
}

bool ValorBool(const QString& sql)
{
    return VariantABool(ValorResult(sql));
}

} // namespace trv
