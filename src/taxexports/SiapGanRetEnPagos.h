#pragma once
// SICORE import file of the income-tax and VAT withholding certificates the
// company issued in a period (payment orders, salary withholdings and
// refund withholdings, recorded as certificate vouchers): one 145-character
// line per certificate. The screen (taxexports/ui/FrmSiapGanRetEnPagos.h)
// asks the period, lists the certificates and writes the file, which
// replaces any file of the chosen name once the user agrees.
//
// Each certificate is read with the voucher it is applied to (the live
// application row: one annulled and applied again counts once), the company
// and its first other-tax row, all in the one query of the rows.
#include "core/data/DataCursor.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/LineaBytes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace trv {

// Width of every line of the file.
inline constexpr int CLargoLineaSiapGanRetEnPagos = 145;

// The design text of the screen's query.
extern const QString SQLOriSiapGanRetEnPagos;
// The lines each run appends to it, in order: the certificate types, the
// company (none for 0), the states left out, the range and the order.
QStringList CondicionesSQLSiapGanRetEnPagos(qint64 idEntidad, TDateTime desde, TDateTime hasta);
// The file's query: the rows the condition lines choose, each with the
// fields of its applied voucher, its company and its first other-tax row.
QString SQLExportSiapGanRetEnPagos(const QStringList& condiciones);

// What a line is made of.
struct TFilaSiapGanRetEnPagos {
    quint8 TipoComprobante = 0; // the certificate's type
    TDateTime Fecha = 0;
    QString Concepto; // the certificate's concept
    QString NroCuit;
    double Total = 0;
    // The applied voucher, when there is one.
    bool HayOrden = false;
    QString OrdenNroPtoVta;
    QString OrdenNroComprobante;
    double OrdenTotal = 0;
    // The company's document type.
    quint8 TipoDocumento = 0;
    // The first other-tax row of the certificate, when there is one.
    bool HayOtroTributo = false;
    QString CodigoRegimen;
    double BaseImp = 0;
    bool EsInscripto = false;
    bool EsDevolucion = false;
};

// An amount of this file: rounded to two decimals, a point, filled left with
// blanks to the width (a negative amount keeps its "-" before the digits).
// Raises ImporteExcedido when it is wider than the field.
QString ImporteSiapGanRetEnPagos(double importe, int ancho);
// The line of a certificate.
QString LineaSiapGanRetEnPagos(const TFilaSiapGanRetEnPagos& f);
// The same line built in the writer's buffer (started afresh).
void LineaSiapGanRetEnPagos(LineaBytes& linea, const TFilaSiapGanRetEnPagos& f);

// The file proposed for a period text: "03/2024" gives "032024.TXT".
QString NombreArchivoSiapGanRetEnPagos(const QString& periodoStr);
// The question before a file of that name is replaced.
QString PreguntaReemplazarSiapGanRetEnPagos(const QString& archivo);

// The number of the voucher a certificate comes from (field 3): the digits
// of the concept for a salary or refund withholding, else the number of the
// payment order it is applied to; empty when it is applied to none.
QString NroOrigenSiapGanRetEnPagos(const TFilaSiapGanRetEnPagos& f);

// The lines of the rows the condition lines choose, read forward only in
// one query and handed to `escribir` as they are built. The count. A row
// whose amount does not fit its field goes to `excedidas` with its reason
// (raised when that is null). A row without the number of its source
// voucher (NroOrigenSiapGanRetEnPagos empty or all zeros) gives no line and
// goes to `sinNumero` with its reason.
int ArmarArchivoSiapGanRetEnPagos(const QStringList& condiciones, const std::function<void(const QString&)>& escribir,
                                  QList<TFilaOmitida>* excedidas = nullptr, QList<TFilaOmitida>* sinNumero = nullptr);
// The same handing each line's Windows-1252 bytes (without CR LF).
int ArmarArchivoSiapGanRetEnPagosBytes(const QStringList& condiciones, const EscritorLineasBytes& escribir,
                                       QList<TFilaOmitida>* excedidas = nullptr,
                                       QList<TFilaOmitida>* sinNumero = nullptr);

// The period the dialog gave.
struct TOpcionesSiapGanRetEnPagos {
    qint64 IdEntidad = 0; // 0: every company
    TDateTime Desde = 0;
    TDateTime Hasta = 0;
    QString PeriodoStr; // "03/2024", "03/2024 1er.Quincena"
    friend bool operator==(const TOpcionesSiapGanRetEnPagos&, const TOpcionesSiapGanRetEnPagos&) = default;
};

class TSiapGanRetEnPagos {
public:
    TSiapGanRetEnPagos();

    // The certificates of the period (the grid's rows).
    DataCursor MyQSiapGanRetPagos;
    double Total = 0;
    bool HayFilas() const { return MyQSiapGanRetPagos.active() && !MyQSiapGanRetPagos.isEmpty(); }

    // Opens the certificates of the options' period and company and sums
    // their total; the query stays on its first row.
    void Abrir(const TOpcionesSiapGanRetEnPagos& opciones);

    // "&Exportar a Sicore": asks the file (the period's name proposed); a
    // file that exists is replaced once the user agrees. One line per row;
    // a certificate without the number of its source voucher is left out and
    // named in an error message. A cancelled question writes nothing and
    // says nothing.
    TResultadoPantalla GenerarArchivo(const TPreguntasPantalla& preguntas);

private:
    ConsultaExport m_consulta;
    QStringList m_condiciones;
    QString m_periodoStr;
};

} // namespace trv
