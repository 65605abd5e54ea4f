#pragma once
// The small pieces every data-access unit builds its statements with: the
// lines of a statement joined, a whole number written into it, and the one
// look-up of a single value.
#include "core/data/LecturaValores.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <type_traits>

namespace trv {

// The lines of a statement joined by `separador` (a line feed unless said).
QString Lineas(const QStringList& lineas, QStringView separador = u"\n");

// A whole number as it stands in a statement (0 is "0", never NULL).
QString N(qint64 v);

// One column of a row copied with INSERT ... SELECT: the column written and
// the expression of the SELECT that fills it (empty: the column of the same
// name of the table read).
struct ColumnaCopiada {
    QString columna;
    QString valor = {};
};

// Columns copied as they are, each from the column of the same name.
QList<ColumnaCopiada> ColumnasCopiadas(const QStringList& nombres);

// "INSERT INTO <tabla>(<columns>)", "SELECT <values>" and the lines of
// `resto` (FROM, WHERE, ORDER BY), joined by `separador`: each column beside
// its value, so the two lists cannot drift apart. Raises SqlTextoRechazado
// for a table or column name that is not a plain identifier.
QString InsertSelect(const QString& tabla, const QList<ColumnaCopiada>& columnas, const QStringList& resto,
                     QStringView separador = u"\r");

// "INSERT INTO <tabla>(<columns>)VALUES(<values>);" of one row, each column
// beside its value (a literal built by the caller); same checks.
QString InsertValores(const QString& tabla, const QList<ColumnaCopiada>& columnas);

// A date, date-time or time read as a day count (TDateTime) by Valor.
struct EnDias {};

namespace detalle_consulta {
template <class T>
struct Lectura {
    using tipo = T;
};
template <>
struct Lectura<EnDias> {
    using tipo = TDateTime;
};
// The first column of the first row on the central connection; false when
// the statement gave no row. A database error reaches the caller.
bool PrimerValor(const QString& sql, QVariant& v);
} // namespace detalle_consulta

// The first column of the first row of `sql`, read with the rules of the
// records (LecturaValores.h): `siNo` when there is no row or the value is
// NULL. Valor<QVariant> gives the value as the driver read it (NULL kept),
// and `siNo` only when there is no row.
//   const qint64 n = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Cheques"));
//   const TDateTime f = Valor<EnDias>(QStringLiteral("SELECT Fecha FROM ..."));
template <class T>
typename detalle_consulta::Lectura<T>::tipo Valor(const QString& sql,
                                                  typename detalle_consulta::Lectura<T>::tipo siNo = {})
{
    QVariant v;
    const bool hay = detalle_consulta::PrimerValor(sql, v);
    if constexpr (std::is_same_v<T, QVariant>) {
        return hay ? v : siNo;
    } else {
        if (!hay || v.isNull())
            return siNo;
        if constexpr (std::is_same_v<T, EnDias>)
            return VariantAFecha(v);
        else if constexpr (std::is_same_v<T, bool>)
            return VariantABool(v);
        else if constexpr (std::is_integral_v<T>)
            return T(VariantAEntero(v));
        else if constexpr (std::is_floating_point_v<T>)
            return T(VariantAReal(v));
        else if constexpr (std::is_same_v<T, QString>)
            return VariantATexto(v);
        else if constexpr (std::is_same_v<T, QDate>)
            return VariantAQDate(v);
        else if constexpr (std::is_same_v<T, QDateTime>)
            return v.toDateTime();
        else
            static_assert(sizeof(T) == 0, "un valor de un tipo que la consulta no lee");
    }
}

} // namespace trv
