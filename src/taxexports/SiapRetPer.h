#pragma once
// SIAP import files of the withholdings and perceptions third parties
// practised on the company, for a date range: income-tax withholdings
// suffered in collections, VAT withholdings suffered in collections, VAT
// perceptions suffered in purchases and social-security (SUSS) withholdings
// suffered in collections. Each screen (taxexports/ui/FrmSiapRetPer.h) asks
// the range, lists the vouchers or other-tax rows with their total and
// report, and writes a new file of one line per row.
//
// The lines are built here from each row (the amounts through the decimal
// module) and shown in the rows' `LineaAExportar` and `CrtExp` columns, which
// the query leaves empty for that purpose. A row without tax id, or with one
// whose check digit is wrong, gives no line and is reported; an amount that
// does not fit its field stops the file; a negative amount is written with
// its sign first. Tax ids are written from their digits ("NN-NNNNNNNN-N",
// the eleven digits for SUSS) and numbers from theirs (a point of sale typed
// before the number left out, the last digits kept, zeros to the left); a
// VAT perception on a purchase in another currency is written in pesos at
// the voucher's rate. A range with nothing to declare writes no file and
// says so.
#include "core/data/DataCursor.h"
#include "core/reports/ReportePaginas.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportConsulta.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace trv {

enum class TSiap : quint8 {
    GananciasRetEnCobros, // income-tax withholdings in collections (vouchers of type 92)
    IVARetEnCobros,       // VAT withholdings in collections (type 52)
    IVAPerEnCompras,      // VAT perceptions in purchases (other-tax rows, tax 3)
    SUSSRetEnCobros       // SUSS withholdings in collections (type 103)
};

// What tells the four screens apart.
struct TDatosSiap {
    QString Caption;     // the form's caption
    QString NombreForm;  // object name of the form
    QString NombreQuery; // the query's name (debug dumps)
    QString Archivo;     // file name proposed
    QString TituloReporte;
    QString CampoImporte;  // the amount column: "Total" or "Importe"
    int AnchoImporte = 15; // width of the amount field in the line
};
const TDatosSiap& DatosSiap(TSiap miembro);

// The design text of the member's query.
QString SQLOriSiap(TSiap miembro);
// The lines each run appends to it, in order: the active company without
// annulled or deleted vouchers, the range where the design text has no date
// parameters, and the order.
QStringList CondicionesSQLSiap(TSiap miembro, TDateTime desde, TDateTime hasta);

// An amount as the files write it: two decimals with a point (rounded half
// away from zero on the amount's decimal value), zero-filled on the left to
// the width; a negative amount begins with "-" and is zero-filled after it.
// Empty when it does not fit the width.
QString ImporteSiap(double importe, int ancho);

// The parts of a row that its line uses.
struct TFilaSiap {
    TDateTime Fecha = 0;
    QString NroCuit;        // as stored
    QString NroComprobante; // as stored
    QString CodigoRegimen;  // VAT perceptions only
    double Importe = 0;
    bool SinImporte = false; // the amount column is NULL
};

// The line of a row, or why it has none.
struct TLineaSiap {
    QString Linea;                // empty when there is no line
    QString Motivo;               // why there is no line
    bool ImporteExcedido = false; // the amount does not fit its field
};
TLineaSiap ArmarLineaSiap(TSiap miembro, const TFilaSiap& fila);

// The row's parts, read from the member's query.
TFilaSiap FilaSiap(TSiap miembro, const DataCursor& query);
// The row as the user knows it: "dd/mm/yyyy - RGA 0001-00000587".
QString DescripcionFilaSiap(const DataCursor& query);

// The file of the query's rows, from the first, in the query's order.
struct TArchivoSiap {
    QStringList Lineas;
    QList<TFilaOmitida> Omitidas;  // rows that give no line (no tax id ...)
    QList<TFilaOmitida> Excedidas; // rows whose amount does not fit: no file
};
TArchivoSiap ArmarArchivoSiap(TSiap miembro, DataCursor& query);

// The range the screen asks in the date-range dialog.
struct TOpcionesSiap {
    TDateTime Desde = 0;
    TDateTime Hasta = 0;
    friend bool operator==(const TOpcionesSiap&, const TOpcionesSiap&) = default;
};

// Texts of the file step.
inline const QString kSiapArchivoExiste = QStringLiteral("No se pudo crear el archivo, o ya existe.");
inline const QString kSiapSinComprobantes =
    QStringLiteral("No se registran comprobantes en el período: no se generó el archivo.");

// The number field of a line: the voucher number's digits (a point of sale
// typed before it, up to the last "-", left out), zero-filled to the width,
// the last ones kept.
QString NumeroSiap(const QString& nroComprobante, int ancho);

class TSiapRetPer {
public:
    explicit TSiapRetPer(TSiap miembro);

    TSiap Miembro() const { return m_miembro; }
    const TDatosSiap& Datos() const { return DatosSiap(m_miembro); }

    // The rows of the range, with their lines; closed until opened.
    DataCursor MyQ;
    // Sum of the member's amount column over the rows.
    double TotComprobantes = 0;
    bool HayFilas() const { return MyQ.active() && !MyQ.isEmpty(); }

    // Opens the query of the range, fills each row's line and its length,
    // sums the total and leaves the query on its first row.
    void Abrir(const TOpcionesSiap& opciones);

    // The file button: asks for the file under the member's name and writes
    // one line per row into a new file. An amount that does not fit its
    // field writes nothing and names the vouchers; an existing file is
    // refused; rows without a line are left out and listed. A cancelled
    // question writes nothing and says nothing.
    TResultadoPantalla GenerarArchivo(const TPreguntasPantalla& preguntas);

    // The report of the rows: date, voucher, company code and name, tax id
    // and amount (the VAT perceptions also the regime), and the total.
    std::unique_ptr<ReporteQr> ArmarReporte();

private:
    TSiap m_miembro;
    ConsultaExport m_consulta;
    TOpcionesSiap m_opciones; // of the last Abrir, for the report's header
};

} // namespace trv
