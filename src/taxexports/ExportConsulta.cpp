/*
 * Assembles and opens the SELECT of an export, and derives the total and the captions that go with
 * it. The statement is held as a list of items: the constructor or SetSQLOri puts the design text
 * first, Agregar adds lines after it, and Abrir takes the joined text with the dates filled in
 * from Texto. Nueva has to be called before a second run, or the conditions of the first stay in
 * the statement.
 */
#include "taxexports/ExportConsulta.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/EsperasServidor.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"

#include <QRegularExpression>

namespace trv {

ConsultaExport::ConsultaExport(const QString& sqlOri) : m_sqlOri(sqlOri) { Nueva(); }

void ConsultaExport::SetSQLOri(const QString& sqlOri)
{
    m_sqlOri = sqlOri;
    Nueva();
}

void ConsultaExport::Nueva()
{
    // Only the items go: dates set earlier stay in m_parametros and still apply after a restart,
    // until SetParametroFecha replaces them under the same name.
    m_lineas.clear();
    m_lineas << m_sqlOri;
}

void ConsultaExport::Agregar(const QString& linea) { m_lineas << linea; }

void ConsultaExport::SetParametroFecha(const QString& nombre, TDateTime fecha)
{
    // The quotes are part of the stored value, so the marker in the SQL has to stand without
    // quotes of its own.
    m_parametros.insert(nombre,
                        QLatin1Char('\'') + ToQDate(fecha).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''));
}

QString ConsultaExport::Texto() const
{
    QString sql = m_lineas.join(QStringLiteral("\r\n"));
    for (auto it = m_parametros.cbegin(); it != m_parametros.cend(); ++it) {
        // The word boundary keeps "FDesde" from also matching the start of a longer marker such as
        // ":FDesde2". A marker with no parameter set stays in the text as it is.
        const QRegularExpression marca(QLatin1Char(':') + QRegularExpression::escape(it.key()) + QStringLiteral("\\b"));
        sql.replace(marca, it.value());
    }
    return sql;
}

void ConsultaExport::Abrir(DataCursor& query, const QString& owner, const QString& component) const
{
    const QString sql = Texto();
    query.close();
    query.setSql(sql);
    if (LeerIniQueryDebug())
        QueryDebug(owner, component, sql);
    // An export's query may take the server minutes.
    const EsperaLecturaLarga larga;
    // `larga` is a named local so that it is still alive during this call; an unnamed temporary
    // would be gone before it.
    query.open(Conexion().MyConnection);
}

double SumarColumna(DataCursor& query, const QString& campo)
{
    SumaExacta total;
    for (bool hay = query.first(); hay; hay = query.next())
        total.Sumar(query.value(campo).toDouble());
    // The walk has moved the cursor past the last row, so it is put back for whoever reads the
    // rows next.
    query.first();
    return total.Real();
}

QString TotalStr(double total) { return FormatFloat(GetCDDefStr(), total); }

QString TextoPeriodoReporte(int indiceMes, const QString& textoAnio, bool primeraQuincena, bool segundaQuincena)
{
    // NombreDelMes counts from 1 and the box from 0. An index out of range is clamped, so -1
    // (nothing chosen) reads as January.
    QString t = NombreDelMes[qBound(0, indiceMes, 11) + 1] + QLatin1Char(' ') + textoAnio.trimmed();
    if (primeraQuincena != segundaQuincena)
        t += primeraQuincena ? QStringLiteral(" - 1er. Quincena") : QStringLiteral(" - 2da. Quincena");
    return t;
}

QString TextoPeriodoReporte(TDateTime desde, TDateTime hasta)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return ToQDate(desde).toString(formato) + QStringLiteral(" al ") + ToQDate(hasta).toString(formato);
}

EncabezadoListadoQr EncabezadoReporteExport(const QString& periodo)
{
    return {GetRazonSocialEntidad(GetIdEntidadActiva()).trimmed(), periodo};
}

QString SQLNombreYNroLegal(const QString& idComprobante)
{
    // The argument is pasted in as SQL, so it may be a column of the outer query but must never be
    // text typed by a user. The IFs are needed because LPAD also shortens: LPAD('00012', 4, '0')
    // would give "0001".
    return QStringLiteral("(SELECT CONCAT(IFNULL(TN.NombreAbreviado, ''), ' ',"
                          " IF(CHAR_LENGTH(IFNULL(TRIM(CN.NroPtoVta), '')) >= 4, TRIM(CN.NroPtoVta),"
                          " LPAD(IFNULL(TRIM(CN.NroPtoVta), ''), 4, '0')), '-',"
                          " IF(CHAR_LENGTH(IFNULL(TRIM(CN.NroComprobante), '')) > 8, TRIM(CN.NroComprobante),"
                          " LPAD(IFNULL(TRIM(CN.NroComprobante), ''), 8, '0')))"
                          " FROM Comprobantes AS CN LEFT JOIN TiposComprobantes AS TN ON (TN.Tipo = CN.TipoComprobante)"
                          " WHERE CN.Id_Comprobante = %1 LIMIT 1)")
        .arg(idComprobante);
}

} // namespace trv
