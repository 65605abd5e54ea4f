/*
 * Settles how a database field is shown: its Qt type is reduced to a kind, and the kind then
 * decides the text of a value and its alignment. Callers pass the result of GetTipoCampo to the
 * other two functions, so a new kind has to be considered in all three. No state is kept between
 * calls.
 */
#include "core/reports/FormatoCampo.h"

#include "core/text/Decimal.h"
#include "core/text/Formatos.h"

#include <QDateTime>

namespace trv {

TipoCampo GetTipoCampo(const QSqlField& campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::Bool: return TipoCampo::Logico;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // TINYINT: one digit wide is the database's Boolean.
        return campo.length() == 1 ? TipoCampo::Logico : TipoCampo::Entero;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return TipoCampo::Entero;
    case QMetaType::Float:
    case QMetaType::Double: return TipoCampo::Real;
    case QMetaType::QDate: return TipoCampo::Fecha;
    case QMetaType::QDateTime: return TipoCampo::FechaHora;
    case QMetaType::QTime: return TipoCampo::Hora;
    // Strings and every type not listed above are shown by their plain text conversion, aligned
    // left.
    default: return TipoCampo::Texto;
    }
}

QString TextoCampo(const QVariant& valor, TipoCampo tipo, const QString& formato)
{
    // A null shows as nothing, which keeps it apart from a stored 0.
    if (valor.isNull() || !valor.isValid())
        return QString();
    switch (tipo) {
    // False gives an empty text, the same as a null.
    case TipoCampo::Logico: return valor.toBool() ? kTextoVerdadero : QString();
    case TipoCampo::Entero:
        // A format takes the value through a double, which is exact only up to 2^53; without one,
        // all digits of a larger integer are kept.
        if (!formato.isEmpty())
            return FormatFloat(formato, valor.toDouble());
        return valor.toString();
    case TipoCampo::Real:
        if (!formato.isEmpty())
            return FormatFloat(formato, valor.toDouble());
        // Its own decimals, with the thousands separators of the region.
        return ConSeparadoresDeMiles(DecimalNumber::FromDouble(valor.toDouble()).plain(DecimalSeparator()),
                                     DecimalSeparator(), ThousandSeparator());
    // A value that does not convert to a date gives an invalid QDate, whose text is empty.
    case TipoCampo::Fecha: return valor.toDate().toString(formato.isEmpty() ? kFormatoFechaGrilla : formato);
    case TipoCampo::FechaHora:
        return valor.toDateTime().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : formato);
    case TipoCampo::Hora: return valor.toTime().toString(formato.isEmpty() ? QStringLiteral("HH:mm:ss") : formato);
    case TipoCampo::Texto: break;
    }
    return valor.toString();
}

Qt::Alignment AlineacionCampo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Entero:
    case TipoCampo::Real: return Qt::AlignRight | Qt::AlignVCenter;
    case TipoCampo::Fecha:
    case TipoCampo::FechaHora:
    case TipoCampo::Hora:
    case TipoCampo::Logico: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TipoCampo::Texto: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace trv
