#pragma once
// The query of an export screen: its design text, kept once, and the
// condition lines each run appends to it; the total of its amount column;
// the dump of its SQL when the INI switch asks for it.
#include "core/reports/ReportePaginas.h"
#include "core/text/Fechas.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace trv {

class DataCursor;

class ConsultaExport {
public:
    explicit ConsultaExport(const QString& sqlOri = QString());

    // The design text (`SQLOri`), kept as one item.
    void SetSQLOri(const QString& sqlOri);
    const QString& SQLOri() const { return m_sqlOri; }

    // Clears the text and adds the design text back as its first item.
    void Nueva();
    // Appends one condition line; values go in only through the literal
    // builders (FechaMySqlSTR, StrMySqlStr, IntMySqlStr, IN lists).
    void Agregar(const QString& linea);
    ConsultaExport& operator<<(const QString& linea)
    {
        Agregar(linea);
        return *this;
    }
    const QStringList& Lineas() const { return m_lineas; }

    // Date parameters of the design text (":FDesde", ":FHasta"), given as the
    // date literal 'YYYY-MM-DD'.
    void SetParametroFecha(const QString& nombre, TDateTime fecha);

    // The SQL as it runs: the items joined by CR LF, parameters replaced.
    QString Texto() const;

    // Sets the query's text and opens it. With the INI switch "QUERYDEBUG"
    // on, the text is dumped first (owner_component_HHMMSS.Sql).
    void Abrir(DataCursor& query, const QString& owner, const QString& component) const;

private:
    QString m_sqlOri;
    QStringList m_lineas;
    QHash<QString, QString> m_parametros;
};

// The voucher whose id the SQL expression gives, as the export screens name
// it: abbreviated type name, a blank and the legal number ("FA
// 0002-00000015"); NULL when there is no such voucher. The point of sale
// fills to four digits and a longer one stays whole ("00012"), as the
// agency files hold it; the number fills to eight, a longer one whole. A
// sub-select with a join, so the query calls no routine per row.
QString SQLNombreYNroLegal(const QString& idComprobante);

// Sums a column of amounts exactly (each taken by its decimal value) over
// every row in one walk and leaves the query on its first row.
double SumarColumna(DataCursor& query, const QString& campo);
// An amount as the screens show their totals: the default number of
// decimals with the regional separators.
QString TotalStr(double total);

// The period a printed list covers, as its page header says it: the month
// and the year ("Julio 2025"), followed by " - 1er. Quincena" or
// " - 2da. Quincena" when only one fortnight is chosen.
QString TextoPeriodoReporte(int indiceMes, const QString& textoAnio, bool primeraQuincena = true,
                            bool segundaQuincena = true);
// A range of days: "01/07/2025 al 31/07/2025".
QString TextoPeriodoReporte(TDateTime desde, TDateTime hasta);
// The page header's lines of an export's list: the active company's name and
// the period.
EncabezadoListadoQr EncabezadoReporteExport(const QString& periodo);

} // namespace trv
