/*
 * Builds the text of SQL statements and reads single values back. Both INSERT builders take their
 * head and value list from CabezaInsert, which refuses a bad name before any text is returned;
 * they differ in what follows, a SELECT with its remaining lines or a VALUES list. PrimerValor
 * runs a finished statement on the central connection and serves the Valor template of the header.
 */
#include "core/data/Consulta.h"

#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"

#include <QSqlQuery>

namespace trv {

QString Lineas(const QStringList& lineas, QStringView separador) { return lineas.join(separador); }

QString N(qint64 v) { return QString::number(v); }

QList<ColumnaCopiada> ColumnasCopiadas(const QStringList& nombres)
{
    QList<ColumnaCopiada> r;
    for (const QString& n : nombres)
        r.append({n});
    return r;
}

namespace {

// "INSERT INTO <tabla>(<columns>)" and the values, in the columns' order.
std::pair<QString, QStringList> CabezaInsert(const QString& tabla, const QList<ColumnaCopiada>& columnas)
{
    // Only names are checked; value expressions go into the statement as they come, so the caller
    // must build them ready to use.
    const auto comprobar = [](const QString& nombre) {
        if (!EsIdentificadorSQL(nombre))
            throw SqlTextoRechazado(QStringLiteral("Nombre de columna o tabla no válido: \"%1\"").arg(nombre));
    };
    comprobar(tabla);
    QStringList nombres, valores;
    for (const ColumnaCopiada& c : columnas) {
        comprobar(c.columna);
        nombres << c.columna;
        // For column Total, an empty valor reads Total and a valor of 0 writes 0.
        valores << (c.valor.isEmpty() ? c.columna : c.valor);
    }
    return {QStringLiteral("INSERT INTO ") + tabla + QLatin1Char('(') + nombres.join(QStringLiteral(", ")) +
                QLatin1Char(')'),
            valores};
}

} // namespace

QString InsertSelect(const QString& tabla, const QList<ColumnaCopiada>& columnas, const QStringList& resto,
                     QStringView separador)
{
    const auto [cabeza, valores] = CabezaInsert(tabla, columnas);
    return (QStringList{cabeza, QStringLiteral("SELECT ") + valores.join(QStringLiteral(", "))} + resto)
        .join(separador);
}

QString InsertValores(const QString& tabla, const QList<ColumnaCopiada>& columnas)
{
    const auto [cabeza, valores] = CabezaInsert(tabla, columnas);
    return cabeza + QStringLiteral("VALUES(") + valores.join(QStringLiteral(", ")) + QStringLiteral(");");
}

namespace detalle_consulta {

bool PrimerValor(const QString& sql, QVariant& v)
{
    QSqlQuery q = Conexion().query(sql);
    // Without a row v stays untouched; a NULL in the row still returns true, and Valor tells the
    // two cases apart.
    if (!q.next())
        return false;
    v = q.value(0);
    return true;
}

} // namespace detalle_consulta

} // namespace trv
