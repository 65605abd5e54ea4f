#pragma once
// How a voucher just generated from the editor's work rows is paid: its
// current-account entry, a credit note applied to unpaid vouchers, the
// payment mode of a sale (all to the current account, combined through the
// composition window, in cash, or from the customer's credit balance), a
// final consumer's cash sale straight to the cash box, and a purchase paid
// from the supplier's balance.
//
// The generation calls SetModoPago once the voucher and its side records are
// written, unless the branch's mixed collection pays it
// (CobroMixtoGuardar.h). Everything it asks goes through the save's
// questions (TPreguntasGuardado), which the editor window answers with its
// dialogs and tests script:
//
//     TPreguntasGuardado p = ...;           // the window's answers
//     SetModoPago(ed, C, p, &op);           // op: the generation's operation
//
// It opens no transaction across a question. The few rows that belong
// together (a paid voucher with its cash row and payment row) are written in
// one transaction. Before it changes what the voucher's annulment does not
// give back (the balances of the vouchers a credit note pays) it records
// them into `op` (vouchers/OperacionesEnCurso.h). A receipt made by the
// automatic compositions is saved by the treasury as an operation of its
// own. Amounts handed to the treasury are exact (ImporteExacto): the larger
// of a balance and a total is never imputed beyond the voucher.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ByteSets.h"
#include "core/text/ImporteExacto.h"
#include "invoicing/EditorFacturador.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "vouchers/TComprobantes.h"

#include <functional>

namespace trv {

class TOperacionEnCurso;

// What saving a voucher asks the user. Unset members answer "cancelled"
// (nothing chosen, No), but for the automatic compositions (see there).
struct TPreguntasGuardado {
    // Yes-or-no questions and messages.
    TPreguntasPantalla Pantalla;
    // What saving a receipt of the automatic compositions asks (its number
    // when typed by hand).
    TPreguntasCobroPago Cobro;
    // The payment-mode window ("Seleccione forma de pago") offering the
    // modes of the set (CPContado, CPCtaCte, CPCombinado): the mode chosen,
    // 0 when cancelled.
    std::function<quint8(const TSetOfByte& Modos)> ModoPago;
    // The imputation window shown to the user (a credit note applied to
    // unpaid vouchers): 1 accepted, with the array and amount changed.
    TImputarComprobantesImpagos Imputar;
    // The payment composition window of a combined payment for the unpaid
    // vouchers and amount: 1 when the payment was composed and saved.
    std::function<quint8(TOperCobranza TOper, TAComprobantesImpagos& CImpagos, const TREmpresa& E, char Divisa,
                         double Importe)>
        Conformacion;
    // The automatic compositions, saved at once without showing the window:
    // the whole amount in cash, or from the counterpart's current-account
    // balance (the treasury's entries; the window sets them). Each gets the
    // save's receipt questions, tells what the receipt's save tells through
    // them and gives back the result. Unset, the composition is made and
    // saved here with the same questions.
    std::function<TResultadoCobroPago(TOperCobranza TOper, TOrigenImputacion Origen, TAComprobantesImpagos& CImpagos,
                                      TDateTime Fecha, const TREmpresa& E, double Importe,
                                      const TPreguntasCobroPago& Preguntas)>
        AutoEnEfectivo;
    std::function<TResultadoCobroPago(TOperCobranza TOper, TOrigenImputacion Origen, TDateTime Fecha,
                                      TAComprobantesImpagos& CImpagos, const TREmpresa& E, double Importe,
                                      const TPreguntasCobroPago& Preguntas)>
        AutoSaldoCtaCte;
};

// The questions of a credit note's application: "Imputa la Nota de Crédito
// a un Comprobante Impago(" + n + ")?", and the purchase one.
QString PreguntaImputarNotaCredito(qint32 Cantidad);
QString PreguntaImputarNotaCreditoCompra(qint32 Cantidad);
inline const QString kPreguntaSaldoAFavorCompra =
    QStringLiteral("Posee saldo a favor, desea aplicar este saldo al comprobante actual ?");

// What the work header says of the payment: the kind chosen with the
// payment condition, the counterpart's balance (negative: in its favour),
// its VAT condition and document type.
struct TPagoCabecera {
    quint8 TipoCondPago = 0;
    double SaldoCtaCte = 0;
    qint32 IdEmpresa = 0;
    quint8 CodCondIVA = 0;
    quint8 TipoDocEmpresa = 0;
    // The company keeps a current account (EmpresaTieneCtaCte), read with
    // the header.
    bool CtaCte = false;
};
TPagoCabecera LeerPagoCabecera(const TEditorFacturador& ed);

// The amount a credit balance pays of a voucher: the smaller of the
// balance's and the total's absolute values.
ImporteExacto ImporteSaldoAplicable(double Saldo, double Total);

// Books the payment of the voucher C of the editor's work header (see
// above). Nothing for an internal stock movement, an internal voucher or a
// delivery note. C may change: the final consumer's cash sale is paid
// (state 1, balance 0). The editor's ImporteAImputar keeps the last amount
// handed to the treasury. A refused statement raises; what the treasury
// tells is passed to p.Pantalla.
void SetModoPago(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p, TOperacionEnCurso* op);

} // namespace trv
