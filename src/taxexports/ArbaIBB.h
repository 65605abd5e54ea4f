#pragma once
// ARBANet declaration files of the gross-income perceptions the company
// charged on its sales in the province of Buenos Aires (province 2) in a
// month. The screen (taxexports/ui/FrmArbaIBB.h) lists the perceptions of
// the month with their total and writes one fixed-width line per
// perception; the file is handed in packed into a zip archive whose name
// carries the archive's MD5.
//
// The archive is built in a temporary folder beside the chosen file and
// moved into place only when every step went well: a failure is reported and
// leaves the folder as it was (no text file, no half archive). Each run
// starts its text afresh. Only rows and vouchers that are neither annulled
// nor deleted are declared; points of sale and numbers keep their last
// digits; an amount wider than its field writes no file and names the
// voucher.
#include "core/data/DataCursor.h"
#include "core/reports/ReportePaginas.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportConsulta.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace trv {

// Texts of the screens.
inline const QString kArbaTituloLote = QStringLiteral("Número de Lote");
// What the batch-number dialog asks, and the numbers it takes.
inline const QString kArbaEtiquetaLote = QStringLiteral("Número de lote del archivo (1 a 9999) :");
inline constexpr int kArbaLoteMinimo = 1;
inline constexpr int kArbaLoteMaximo = 9999;
inline const QString kArbaGenerado = QStringLiteral("Archivo de Exportación generado con exíto.");
inline const QString kArbaSinPercepciones = QStringLiteral("No se registran Percepciones en el periodo.");

// The provincial agency's code of a voucher type: its kind ("F" invoice,
// "D" debit note, "C" credit note, "R" receipt) and its letter ("A", "B",
// "C", a blank for a voucher without letter); empty for a type the design
// has no code for (letters E and M, vouchers of no sale).
QString GetTipoCompARBA(int tipoComprobante);

// The lengths of the design's lines: perceptions perceived and accrued,
// withholdings. A line of another length is never written: its voucher is
// left out and named.
inline constexpr int kArbaLargoPercibido = 71;
inline constexpr int kArbaLargoDevengado = 61;
inline constexpr int kArbaLargoRetencion = 47;
// Why a line is not written: it would have another length than the
// design's (`largo`).
QString MotivoLineaArba(const QString& linea, int largo);
// The message that names the vouchers left out of an ARBANet file.
QString MensajeOmitidasArba(const QList<TFilaOmitida>& omitidas);

// The name proposed for a declaration file: "AR-", the company's tax id
// digits, "-", the year, the month as two digits, the period digit ("0" for
// the month, "1" or "2" for a fortnight), "-", the file kind ("P7", "D7" or
// "6"), "-LOTE", the batch number, ".txt".
QString NombreArchivoArba(const QString& cuitEmpresa, int anio, int mes, int digitoPeriodo, const QString& tipo,
                          int lote);

// The three steps that turn the text file into its archive; tests replace
// one to make it fail.
struct TPasosZipArba {
    // Packs the file into a new zip archive (the entry named as the file).
    std::function<bool(const QString& archivoZip, const QString& archivoTxt)> Comprimir;
    std::function<bool(const QString& archivo)> Borrar;
    std::function<bool(const QString& de, const QString& a)> Renombrar;
};
TPasosZipArba PasosZipArbaSistema();

// Writes the lines (each ended by CR LF, Windows-1252) as a file named as
// `archivoTxt`, packs it into "<name>.zip", deletes the text and moves the
// archive to "<name>_<MD5 of the archive>.zip" beside `archivoTxt`. True
// with the archive in r.Archivos and the success message; false with the
// failure in r's messages and the folder as it was.
bool EmpaquetarArba(const QString& archivoTxt, const QStringList& lineas, TResultadoPantalla& r,
                    const TPasosZipArba& pasos = PasosZipArbaSistema());

// ---- Perceptions in sales ----------------------------------------------

// The design text of the perceptions query.
QString SQLOriArbaPer();
// The text each run runs: the design text with the point-of-sale condition
// replaced by the chosen ids ("1,3") or removed (no ids: every point of
// sale), the branch for the currency conversion, and the active company's
// rows that are not deleted, in date order.
QString SQLArbaPer(const QString& idsPtosVta, quint16 idSucursal);

// The parts of a perception row that its line uses.
struct TFilaArbaPer {
    QString NroCuit;     // the voucher's tax id as stored
    TDateTime Fecha = 0; // the voucher's date
    int TipoComprobante = 0;
    QString NroPtoVta;
    QString NroComprobante;
    double BaseImp = 0; // in the branch's currency
    double Importe = 0;
};
// One line: tax id "NN-NNNNNNNN-N", date, the agency's voucher code, point
// of sale (4), number (8), base (12) and perception (11) with a point, the
// date again when perceived (not accrued), "A".
QString LineaArbaPer(const TFilaArbaPer& fila, bool percibido);
// Why a perception's line is not written: its type has no agency code, or
// the line would have another length than the design's (`largo`).
QString MotivoLineaArbaPer(const TFilaArbaPer& fila, const QString& linea, int largo);

struct TOpcionesArbaPer {
    int IndiceMes = 0; // 0 for January
    QString TextoAnio;
    bool Percibido = true; // "Percibido"; false for "Devengado"
    QString IdsPtosVta;    // empty: every point of sale
    friend bool operator==(const TOpcionesArbaPer&, const TOpcionesArbaPer&) = default;
};

class TArbaIBBPer {
public:
    TArbaIBBPer();

    DataCursor MyQ;
    double TotBaseImp = 0;
    double TotImporte = 0;
    bool HayFilas() const { return MyQ.active() && !MyQ.isEmpty(); }

    // "Consultar": the perceptions of the month; no row gives the
    // information that says so.
    TResultadoPantalla Consultar(const TOpcionesArbaPer& opciones);

    // The file button with the batch number the user gave: asks the file
    // under its proposed name and leaves its archive in that folder.
    TResultadoPantalla GenerarArchivo(int lote, const TPreguntasPantalla& preguntas,
                                      const TPasosZipArba& pasos = PasosZipArbaSistema());

    // The lines the file holds, from the first row: a row whose line would
    // not have the design's length gives none. Raises ImporteExcedido for an
    // amount wider than its field.
    QStringList Lineas();

    std::unique_ptr<ReporteQr> ArmarReporte();

private:
    // The lines; a row whose amount does not fit goes to `excedidas`
    // (raised when it is null), one whose line would not have the design's
    // length to `omitidas` (when given).
    QStringList ArmarLineas(QList<TFilaOmitida>* excedidas, QList<TFilaOmitida>* omitidas);

    TOpcionesArbaPer m_opciones;
    ConsultaExport m_consulta;
};

// ---- Withholdings in payments -----------------------------------------

inline const QString kArbaSinRetenciones = QStringLiteral("No se registran Retenciones en el periodo.");
inline const QString kArbaHashSeguridad = QStringLiteral("Desea aplicar Hash de Seguridad?");
// Said after the file was written without the security hash: the plain text
// file, its name and how many lines it holds.
QString MensajeArbaSinHash(const QString& archivo, int lineas);
inline const QString kArbaArchivoExiste = QStringLiteral("No se pudo crear el archivo, o ya existe.");
inline const QString kArbaQueryNoEjecutada = QStringLiteral("La query no fue ejecutada.");

// The design text of the withholdings query: the withholding vouchers (type
// 105, total not zero) of the range whose other-tax rows name province 2;
// the text each run runs adds the active company's vouchers that are not
// deleted, in date order.
QString SQLOriArbaRet();
QString SQLArbaRet();

// The parts of a withholding that its line uses.
struct TFilaArbaRet {
    QString NroCuit;
    TDateTime Fecha = 0;
    QString NroPtoVta;
    QString NroComprobante;
    double Total = 0;
};
// One line: tax id "NN-NNNNNNNN-N", date, point of sale (4), number (8),
// amount (11, with a point; a negative one begins with "-"), "A". Empty
// when the voucher has no tax id.
QString LineaArbaRet(const TFilaArbaRet& fila);

struct TOpcionesArbaRet {
    int IndiceMes = 0;
    QString TextoAnio;
    bool PrimeraQuincena = true; // "1er. Quincena"; false for "2da. Quincena"
    friend bool operator==(const TOpcionesArbaRet&, const TOpcionesArbaRet&) = default;
};

class TArbaIBBRet {
public:
    TArbaIBBRet();

    // The rows with their line (`LineaAExportar`) and its length (`CrtExp`).
    DataCursor MyQ;
    double TotRetenciones = 0;
    bool HayFilas() const { return MyQ.active() && !MyQ.isEmpty(); }

    // "Consultar": the withholdings of the fortnight.
    TResultadoPantalla Consultar(const TOpcionesArbaRet& opciones);

    // The file button with the batch number the user gave: asks the file
    // under its proposed name, refuses an existing one, then asks whether
    // to apply the security hash. Yes leaves only the archive named with
    // its MD5; no leaves the text file.
    TResultadoPantalla GenerarArchivo(int lote, const TPreguntasPantalla& preguntas,
                                      const TPasosZipArba& pasos = PasosZipArbaSistema());

    std::unique_ptr<ReporteQr> ArmarReporte();

private:
    TOpcionesArbaRet m_opciones;
    QList<TFilaOmitida> m_excedidas; // rows whose amount does not fit: no file
    QHash<int, QString> m_otroLargo; // rows whose line would not have the design's length, by row
    ConsultaExport m_consulta;
};

} // namespace trv
