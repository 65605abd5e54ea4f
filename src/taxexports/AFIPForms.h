#pragma once
// Income-tax withholdings outside the export files: the certificate of a
// withholding made on an employee's salary, the certificate of a refund of
// such a withholding (on a salary receipt or on a supplier's credit note),
// and form 799/S, the month's withholding totals printed on the agency's
// sheet 780.
//
// Every command asks one question after the other and ends without writing
// anything when one is not answered. The company is chosen with the company
// prompt of ProveedorEntidades(); everything else is asked
// through the caller's questions.
//
// A certificate is a type-100 voucher with its other-tax row (and, for a
// refund, its application to the refunded withholding). The voucher's number
// is reserved first, under the numbering locks; the voucher is then written
// not live (state 22) and made live (state 20) together with its rows in one
// transaction. A failure, or a workstation that dies on the way, leaves at
// most a deleted voucher, which no list, total or export counts; it keeps
// its number (certificate numbers are never given back).
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/SetOfTipoComprobante.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace trv {

// The month the period dialog gives: its text ("03/2024") and first and last
// day.
struct TPeriodoElegido {
    QString Texto;
    TDateTime Desde = 0;
    TDateTime Hasta = 0;
};

// The kind of refund.
enum class TTipoDevolucion : quint8 { Sueldo, NotaCredito };

// What the commands ask; a question left unset counts as cancelled.
struct TPreguntasAFIPForms : TPreguntasImpresion {
    // A date under the title, starting on Inicial.
    std::function<std::optional<TDateTime>(const QString& Titulo, TDateTime Inicial)> PedirFecha;
    // The month, in the period dialog with its own caption, starting on
    // Inicial.
    std::function<std::optional<TPeriodoElegido>(TDateTime Inicial)> PedirPeriodo;
    // One line that may not be left empty.
    std::function<std::optional<QString>(const QString& Titulo)> PedirLinea;
    // An amount with `Decimales` decimals, starting on Inicial; the dialog
    // refuses negatives.
    std::function<std::optional<double>(const QString& Titulo, double Inicial, quint8 Decimales)> PedirImporte;
    // The kind of refund (the box of kTituloTipoDevolucion).
    std::function<std::optional<TTipoDevolucion>()> ElegirTipoDevolucion;
    // One voucher of the list titled Titulo: the company's vouchers of the
    // types, in any state, without a date question; true when one was
    // accepted (then C is that voucher, read whole).
    std::function<bool(const QString& Titulo, qint32 IdEmpresa, const SetOfTipoComprobante& Tipos, TRComprobante& C)>
        ElegirComprobante;
    // The income-tax regime chooser, shown for reference; true when
    // accepted (the choice itself is not kept).
    std::function<bool(const QString& Titulo)> VerRG830;
};

// Texts of the commands.
inline const QString kTituloFechaFormulario = QStringLiteral("Fecha del Formulario");
inline const QString kTituloFechaRetencion = QStringLiteral("Fecha de la Retención");
inline const QString kTituloNroReciboSueldo = QStringLiteral("Número Recibo de Sueldo");
inline const QString kTituloBaseImponible = QStringLiteral("Base Imponible de la Retención");
inline const QString kTituloMontoRetencion = QStringLiteral("Monto de la Retención");
inline const QString kTituloTipoDevolucion = QStringLiteral("Retención de Ganancias");
inline const QString kTextoTipoDevolucion = QStringLiteral("Seleccione Tipo de Retención por Devolución");
inline const QString kBotonSueldo = QStringLiteral(" Sueldo ");
inline const QString kBotonNotaCredito = QStringLiteral(" N.Crédito ");
inline const QString kTituloNroReciboDevolucion = QStringLiteral("Número Recibo de Sueldo-Devolución");
inline const QString kTituloNotasCredito = QStringLiteral("Notas de Crédito");
inline const QString kTituloNroNotaCredito = QStringLiteral("Número de Nota de Crédito");
inline const QString kTituloRG830Devolucion = QStringLiteral("RG830 - Seleccione Código de regimen");
inline const QString kTituloRetencionOriginal = QStringLiteral("Retención Original");
inline const QString kTituloFechaDevolucion = QStringLiteral("Fecha de la Retención por Devolución");
inline const QString kTituloMontoOrigen = QStringLiteral("Monto del Comprobante que origina la Retención");
inline const QString kConceptoReciboSueldo = QStringLiteral("Recibo de Sueldo Nro. ");
inline const QString kConceptoReciboDevolucion = QStringLiteral("Recibo de Sueldo-Devolución ");
inline const QString kConceptoNotaCredito = QStringLiteral("Nota de Credito ");
// The other-tax concepts of the certificates (the salary one as the
// 50-character field holds it).
inline const QString kCptoRentasTrabajo = QStringLiteral("Rentas del Trabajo Personal bajo Relación de Depen");
inline const QString kCptoDevolucionNC = QStringLiteral("Ret.Ganancias - Devolución");
inline const QString kErrorOtrosTributosCertificado = QStringLiteral("Error al grabar Otros Tributos del Comprobante.");
inline const QString kErrorAplicacionCertificado =
    QStringLiteral("Error al grabar la aplicación de la Retención por Devolución.");
inline const QString kCertificadoNoGrabado =
    QStringLiteral("No se grabó la retención: el comprobante quedó eliminado.");

// The type of the income-tax withholding certificate, and the types whose
// totals form 799/S prints.
inline constexpr quint8 kTipoRetencionGanancias = 100;
inline constexpr quint8 kTipoRetencionIVA = 116;

// "No se registran Retenciones de ganancias del período " + period + ".".
QString MensajeSinRetencionesPeriodo(const QString& Periodo);

// The receipt or note number as a certificate's concept carries it: only
// its digits, left-filled with "0" to 12 (a longer one keeps its first 12).
QString NroReciboCertificado(const QString& Nro);

// What a certificate command did.
struct TResultadoCertificado : TResultadoPantalla {
    bool Grabado = false;
    TRComprobante Comprobante; // the certificate written (IdComprobante 0: none)
    bool Impreso = false;      // a form of type 100 was found and the print ran
};

// "Retención por Sueldo": the employee (class 'E'), the date, the receipt
// number, the base and the amount; the certificate and its printed form.
TResultadoCertificado GenerarRetencionPorSueldos(const TPreguntasAFIPForms& P);
// "Retencion por Devolución": the kind, the company, the receipt number or
// the credit note, the regime chooser for a note, the refunded withholding,
// the date, the note's base and the amount; the negative certificate, its
// application to the refunded withholding and its printed form.
TResultadoCertificado GenerarRetencionPorDevolucion(const TPreguntasAFIPForms& P);

// The entries of form 799/S from the month's totals by type, in the order
// of the rows: 100 "217" "Impuesto a las Ganancias", 116 "767" "Impuesto al
// Valor Agregado"; another type leaves its entry empty.
struct TTotalTipoRetencion {
    quint8 Tipo = 0;
    double Total = 0;
};
void ArmarEntradasForm799s(const QList<TTotalTipoRetencion>& Totales, TAROtrosTributos& OT);
// The month's totals of types 100 and 116 of the company, neither annulled
// nor deleted, by type.
QList<TTotalTipoRetencion> TotalesRetencionesPeriodo(qint64 IdEntidad, TDateTime Desde, TDateTime Hasta);

// What form 799/S did.
struct TResultadoForm799s : TResultadoPantalla {
    bool Impreso = false;
    QString PDF; // the PDF written, when the point of sale prints only to PDF
};
// "Ganancias Retenciones Pago a cuenta - Imprimir Form.799/s" for the
// company: sheet 780, its date, the month and the print. The sheet goes only
// to a PDF when the general point of sale prints type 100 to PDF.
TResultadoForm799s GenerarFormulariosAfip(qint64 IdEntidad, const TPreguntasAFIPForms& P);

} // namespace trv
