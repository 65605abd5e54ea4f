#pragma once
// SICORE import file: perceptions or withholdings of income tax
// ("Ganancias") or VAT ("IVA"), practised by the company or suffered by it,
// one 159-character line per other-tax row of the period. The screen
// (taxexports/ui/FrmSicore.h) fills TOpcionesSicore from its controls and
// runs the steps of TSicore; this unit builds the query, the lines and the
// proposed file name, and writes the file.
#include "core/data/DataCursor.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/LineaBytes.h"
#include "vouchers/TComprobantes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace trv {

enum class TRegimenSicore : quint8 { Ganancias, IVA };
enum class TOperacionSicore : quint8 { Percepciones, Retenciones };
enum class TMetodoSicore : quint8 { Sufridas, Practicadas };

// Width of every line of the file.
inline constexpr int CLargoLineaSicore = 159;

// Tax code, regime code and condition code written in every line.
struct TCodigosSicore {
    QString CodigoImpuesto;
    QString CodigoRegimen;
    QString CodigoCondicion;
};
// "0217"/"078" for income tax (always withholdings), "0767"/"602" for VAT
// perceptions, "0767"/"000" for VAT withholdings; the condition is "01" for
// withholdings and, for perceptions, the one the agency's table gives the
// regime (CondicionesSicore). "000" is no regime: a row left with it gives
// no line.
TCodigosSicore GetCodigosSicore(TRegimenSicore regimen, TOperacionSicore operacion);

// The condition codes the agency's table allows on a perception line of the
// tax and regime, the first the one written; empty for a pair the table
// does not hold. Read once from the program's data file
// (":/taxexports/sicore-condiciones.csv").
QStringList CondicionesSicore(const QString& codigoImpuesto, const QString& codigoRegimen);
// The first of them, the one a line writes; empty for a pair the table does
// not hold.
QString CondicionSicore(const QString& codigoImpuesto, const QString& codigoRegimen);
// The same table as text ("tax;regime;conditions" lines, "#" comments):
// every pair it holds, by "tax;regime". Malformed lines are left out.
QHash<QString, QStringList> LeerCondicionesSicore(const QByteArray& texto);

// Why a row gives no line: its regime is "000" (no regime), or its
// perception's tax and regime have no condition in the agency's table.
// Empty when the codes can be written.
QString MotivoCodigosSicore(const TCodigosSicore& codigos, bool percepcion);

// The design text of the screen's query: every column of the other-tax
// rows and the voucher's name and legal number (`Comprobante`).
extern const QString SQLOriSicore;
// The file's query: the rows the condition lines choose (those of the
// screen's query), each with the fields of its voucher and, for
// withholdings, of its certificate and the document type of the voucher's
// company (only for a certificate without one), in the screen query's order.
QString SQLExportSicore(const QStringList& condiciones, TOperacionSicore operacion);
// The condition lines added after the design text, in order: the general
// filters of the active company (not deleted, not annulled), the date range,
// the rows of vouchers annulled or deleted left out, and the lines of the
// regime, operation and method. The VAT perceptions suffered take the bank
// vouchers' too, so that the file's run lists them among the rows left out.
QStringList CondicionesSQLSicore(TRegimenSicore regimen, TOperacionSicore operacion, TMetodoSicore metodo,
                                 TDateTime desde, TDateTime hasta);

// The fields of a voucher header that the lines use, typed as in
// TRComprobante so that texts are cut and numbers converted alike; the
// point of sale is kept whole (the record holds four characters, the file's
// field five).
struct TCompSicore {
    qint32 IdComprobante = 0;
    quint8 TipoComprobante = 0;
    QString NroPtoVta;
    decltype(TRComprobante::NroComprobante) NroComprobante;
    TDateTime Fecha = 0;
    qint32 IdEmpresa = 0;
    quint8 TipoDoc = 0;
    decltype(TRComprobante::NroCUIT) NroCUIT;
    double Total = 0;
    char Divisa = 0;             // currency code; 0 or "P": pesos
    double CotizacionDivisa = 0; // its rate in pesos
};

// An amount of the voucher (its total, or the base or amount of one of its
// other-tax rows) in pesos: at the voucher's rate when it is in another
// currency, rounded to the cent; unchanged in pesos.
double ImporteSicoreEnPesos(const TCompSicore& C, double importe);

// The screen's rows as the file holds them: the base and amount of a row
// whose voucher is in another currency become pesos (ImporteSicoreEnPesos);
// `ImporteDivisa` keeps the amount in the voucher's currency (`Divisa`).
void PasarAPesosSicore(DataCursor& query);

// The regime code of a line: the row's own code when it holds one (one to
// three digits), else the code of the screen's regime and operation.
QString CodigoRegimenSicore(const QString& codigoFila, const QString& codigoPantalla);
// Those fields of a full header.
TCompSicore CompSicore(const TRComprobante& C);

// One perception line: C is the voucher that carries the perception,
// codigoAFIP the agency's code of its type. A credit note writes the
// perceived amount in place of the base; every amount without sign and in
// pesos; the condition is the codes'. Numbers longer than their fields keep
// their last digits.
QString LineaPercepcionSicore(const TCompSicore& C, qint16 codigoAFIP, bool esNotaDeCredito, double baseImp,
                              double importe, const TCodigosSicore& codigos);
// One withholding line: C is the voucher of the row, R the certificate
// (its document type already completed); amounts keep their sign and are
// in pesos. Numbers longer than their fields keep their last digits.
QString LineaRetencionSicore(const TCompSicore& C, const TCompSicore& R, double baseImp, double importe,
                             const TCodigosSicore& codigos);
// The same two lines built in the writer's buffer (started afresh), the
// file's own bytes.
void LineaPercepcionSicore(LineaBytes& linea, const TCompSicore& C, qint16 codigoAFIP, bool esNotaDeCredito,
                           double baseImp, double importe, const TCodigosSicore& codigos);
void LineaRetencionSicore(LineaBytes& linea, const TCompSicore& C, const TCompSicore& R, double baseImp, double importe,
                          const TCodigosSicore& codigos);

// "Percepciones de IVA Practicadas - Noviembre2026.txt" and the like: the
// method in the name, so withholdings made and suffered never meet in one
// file.
QString NombreArchivoSicore(TOperacionSicore operacion, TRegimenSicore regimen, TMetodoSicore metodo,
                            const QString& nombreMes, const QString& anio);

struct TArchivoSicore {
    int Lineas = 0; // lines written
    // Rows of the query that gave no line: the row as the grid shows it
    // (date and voucher, or the voucher's id when it is missing) and why:
    // which voucher could not be read, a regime the agency has no line for,
    // a bank voucher (it has no agency voucher code).
    QList<TFilaOmitida> Omitidas;
    // Rows whose amount does not fit its field: no file is written.
    QList<TFilaOmitida> Excedidas;
};

// Builds the file's lines from the rows the condition lines choose, read
// forward only in one query with their vouchers and certificates, and hands
// each line to `escribir` as soon as it is built (nothing else may use the
// connection from there). A row whose voucher (or, for a withholding,
// certificate) cannot be read, whose codes the agency refuses
// (MotivoCodigosSicore) or whose voucher is a bank's gives no line and is
// listed in Omitidas.
TArchivoSicore ArmarArchivoSicore(const QStringList& condiciones, TRegimenSicore regimen, TOperacionSicore operacion,
                                  const std::function<void(const QString&)>& escribir);
// The same handing each line's Windows-1252 bytes (without CR LF), valid
// for the call only: what the file writes.
TArchivoSicore ArmarArchivoSicoreBytes(const QStringList& condiciones, TRegimenSicore regimen,
                                       TOperacionSicore operacion, const EscritorLineasBytes& escribir);

// The message that tells which rows were left out of the file and why.
QString MensajeFilasOmitidasSicore(const QList<TFilaOmitida>& omitidas);

// ---- The screen's logic ----

// The question asked before lines are added to a file that already exists.
QString PreguntaAgregarSicore(const QString& archivo, int lineas);
// The question asked instead when the file already holds every line of the
// run; "No" is the answer proposed.
QString PreguntaLineasRepetidasSicore(const QString& archivo, int lineas);
// True when every line of the file `lineas` (at least one) is a line of
// `archivo`, line ends aside. Throws ErrorArchivo when one cannot be read.
bool ArchivoTieneLineas(const QString& archivo, const QString& lineas);

// What the screen's controls choose; the defaults are the screen's start.
struct TOpcionesSicore {
    TRegimenSicore Regimen = TRegimenSicore::IVA;
    TOperacionSicore Operacion = TOperacionSicore::Percepciones;
    TMetodoSicore Metodo = TMetodoSicore::Practicadas;
    bool Mensual = true; // "Mensual"; otherwise "Quincenal", one fortnight
    bool PrimeraQuincena = false;
    bool SegundaQuincena = false;
    int IndiceMes = 0; // the month box's position, 0 for January
    QString TextoAnio; // the year box's text, read as a whole number
    friend bool operator==(const TOpcionesSicore&, const TOpcionesSicore&) = default;
};

// What the file button gives.
struct TResultadoSicore : TResultadoPantalla {
    int Lineas = 0; // the file's records
};

class TSicore {
public:
    TSicore();

    // The rows of the last query, which the screen's grid shows; closed
    // until a query ran.
    DataCursor MyQSicore;
    // The file can be generated: the last query holds rows.
    bool HayFilas() const { return MyQSicore.active() && !MyQSicore.isEmpty(); }

    // "Consultar": builds and opens the query of the options' period,
    // regime, operation and method. A year that is not a whole number stops
    // it first (ConvertError, nothing changes). A fortnight period without
    // its fortnight closes the query and asks for it; a period without rows
    // says so.
    TResultadoPantalla Consultar(const TOpcionesSicore& opciones);

    // The file button: the records of every row of the last query (read
    // again forward only, written as they are built) with the
    // codes of the options' regime and operation. When there is at least
    // one, the file is asked for under the name the options give and the
    // records are appended to it; when it already exists the user is asked
    // first whether to add the lines to it (PreguntaAgregarSicore, or
    // PreguntaLineasRepetidasSicore with "No" proposed when it already
    // holds all of them). A
    // cancelled question writes nothing and says nothing. The rows left out
    // are listed in an error message.
    TResultadoSicore GenerarArchivo(const TOpcionesSicore& opciones, const TPreguntasPantalla& preguntas);

    // The rows go (a change of option makes them stale): the query is
    // closed and there is nothing to write until the next "Consultar".
    void Limpiar()
    {
        MyQSicore.close();
        m_condiciones.clear();
    }

private:
    ConsultaExport m_consulta; // the design text and each run's conditions
    QStringList m_condiciones; // those of the query open
};

// ---- Bulk reading of the rows' vouchers ----

// The fields of the voucher header that the lines use (Id, type, point of
// sale, number, date, company, document type, tax id and total), for every
// id of the list that has a row, read with the same rules as GetRComprobante.
QHash<qint32, TCompSicore> LeerComprobantesSicore(const QList<qint32>& ids);
// Document type of each company of the list that has a row (as
// GetTipoDocEmpresa reads it); a missing company is not in the answer.
QHash<qint32, quint8> LeerTiposDocEmpresas(const QList<qint32>& idsEmpresas);

} // namespace trv
