#pragma once
// SIFERE WEB import file of the gross-income withholdings or perceptions the
// company suffered in a month: one line per other-tax row, with the
// jurisdiction (province + 900), the agent's tax id with hyphens, the date,
// the voucher numbers and the amount with a decimal comma, whatever the
// workstation's separator.
// Only the active company's rows are listed and written.
//
// Numbers and points of sale keep their last digits when they are longer
// than their fields. The perceptions are those of purchase invoices, debit
// notes and credit notes: a credit note's perception lowers the credit
// claimed, so it is written as type "C" with its amount negative. A customs
// dispatch's perception is listed but not written: the agency takes those
// in its own design of customs perceptions, which this file is not; the
// user is told which were left out. An amount wider than its field writes
// no file and names the voucher.
#include "core/data/DataCursor.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/LineaBytes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace trv {

enum class TOperacionSifere : quint8 { Retenciones, Percepciones };

// The design text of the screen's query: every column of the other-tax
// rows, the company's gross-income data, code and name, and the names and
// numbers of the voucher and the certificate, from joins.
QString SQLSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta);
// The file's query: the same rows with the fields of the voucher that gives
// the tax id (certificate or voucher) and of the first voucher the row's
// voucher applies (withholdings).
QString SQLExportSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta);

// A voucher's fields that the lines use.
struct TCompSifere {
    QString NroCUIT;
    QString NroPtoVta;
    QString NroComprobante;
    quint8 TipoComprobante = 0;
};

// The letter of a voucher type (A, B, C, E, M or X); a type without a letter
// model writes a blank.
QChar LetraSifere(quint8 tipo);
// The agency's kind of a voucher: "D" a debit note, "C" a credit note, "F"
// an invoice and anything else.
QChar TipoSifere(quint8 tipo);

// A withholding: C the certificate, F the first voucher the row's voucher
// applies (C itself when it applies none). The branch and number of the
// certificate come first (the agency's "constancia"), then the kind and
// letter of F by its type (a type without a letter writes "A") and F's
// number as the original voucher.
QString LineaRetencionSifere(int idProvincia, TDateTime fecha, double importe, const TCompSifere& C,
                             const TCompSifere& F);
// A perception: C the voucher that carries it; a credit note's amount is
// written with "-" before ten places.
QString LineaPercepcionSifere(int idProvincia, TDateTime fecha, double importe, const TCompSifere& C);
// The same two lines built in the writer's buffer (started afresh).
void LineaRetencionSifere(LineaBytes& linea, int idProvincia, TDateTime fecha, double importe, const TCompSifere& C,
                          const TCompSifere& F);
void LineaPercepcionSifere(LineaBytes& linea, int idProvincia, TDateTime fecha, double importe, const TCompSifere& C);

// "SIFERE Percepciones - Marzo2024.TXT".
QString NombreArchivoSifere(TOperacionSifere operacion, const QString& nombreMes, const QString& anio);

// The lines of the month, read forward only in one query.
struct TArchivoSifere {
    int Lineas = 0;
    QList<TFilaOmitida> Omitidas;  // rows that are not written (customs dispatches)
    QList<TFilaOmitida> Excedidas; // amounts wider than their field: no file
};
TArchivoSifere ArmarArchivoSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta,
                                  const std::function<void(const QString&)>& escribir);
// The same handing each line's Windows-1252 bytes (without CR LF).
TArchivoSifere ArmarArchivoSifereBytes(TOperacionSifere operacion, TDateTime desde, TDateTime hasta,
                                       const EscritorLineasBytes& escribir);

struct TOpcionesSifere {
    TOperacionSifere Operacion = TOperacionSifere::Retenciones;
    int IndiceMes = 0; // 0 for January
    QString TextoAnio;
    friend bool operator==(const TOpcionesSifere&, const TOpcionesSifere&) = default;
};

inline const QString kSifereSinOperaciones = QStringLiteral("No se registran Operaciones en el periodo.");
inline const QString kSifereGenerado = QStringLiteral("Archivo de Exportación generado con exíto.");
inline const QString kSifereMotivoAduana = QStringLiteral(
    "es una percepción aduanera: se declara con el diseño de percepciones aduaneras de SIFERE, no en este archivo.");

class TSifere {
public:
    TSifere();

    DataCursor MyQRets;
    double Total = 0;
    bool HayFilas() const { return MyQRets.active() && !MyQRets.isEmpty(); }

    // "Consultar": the rows of the options' month and operation.
    TResultadoPantalla Consultar(const TOpcionesSifere& opciones);
    // The file button: asks the file and appends the lines to it.
    TResultadoPantalla GenerarArchivo(const TOpcionesSifere& opciones, const TPreguntasPantalla& preguntas);
    void Limpiar() { MyQRets.close(); }

private:
    ConsultaExport m_consulta;
    TOpcionesSifere m_opciones;
    TPeriodo m_periodo;
};

} // namespace trv
