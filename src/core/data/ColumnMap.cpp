/*
 * Turns field values into SQL literals according to the column's write form, for the templates of
 * the header, and checks a map's column names against a table's.
 */
#include "core/data/ColumnMap.h"

namespace trv {

namespace detalle_columnas {

QString LiteralEntero(qint64 v, FormaSql forma)
{
    return forma == FormaSql::EnteroConCero ? QString::number(v) : Int64MySqlStr(v);
}

QString LiteralTexto(const QString& s, FormaSql forma)
{
    // Letra also lands in the NULL branch: a character 0 arrives here as an empty string.
    return forma == FormaSql::TextoOVacio ? StrMySqlStrEspecial(s, QStringLiteral("''")) : StrMySqlStr(s);
}

QString LiteralFecha(double v, FormaSql forma)
{
    switch (forma) {
    case FormaSql::FechaHora: return FechaHoraMySqlSTR(v);
    case FormaSql::Hora: return HoraMySqlSTR(v);
    // Fecha, and any form not named above, is written as the date alone.
    default: return FechaMySqlSTR(v);
    }
}

} // namespace detalle_columnas

QStringList DiferenciasConColumnas(const MapaColumnas& mapa, const QStringList& columnasTabla)
{
    const auto contiene = [](const QStringList& l, const QString& s) { return l.contains(s, Qt::CaseInsensitive); };
    const QStringList delMapa = mapa.columnas();
    QStringList r;
    // With table columns Id, Fecha and a map of Id, Valor that leaves nothing out, this loop
    // reports Fecha and the next one Valor.
    for (const QString& c : columnasTabla)
        if (!contiene(delMapa, c) && !contiene(mapa.fueraDelRegistro(), c))
            r << QStringLiteral("sin mapa: ") + c;
    for (const QString& c : delMapa + mapa.fueraDelRegistro())
        if (!contiene(columnasTabla, c))
            r << QStringLiteral("sin columna: ") + c;
    return r;
}

} // namespace trv
