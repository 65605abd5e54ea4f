#pragma once
// Saving the mixed collection of a stored sales voucher: the payment items of
// the editor's work id (CobroMixto.h) become a receipt for what is not left
// on the current account, its applications to the invoice, the invoice's new
// balance, the commissions, one cash row per item (keyed to the invoice,
// rubric 'F'), a bank-transfer voucher (104) with the bank's movement and its
// application for every transfer item, and one payment-breakdown row per
// item of the receipt. On a credit note the items become refunds: negative
// cash rows, the optional application of the note to unpaid vouchers, and no
// receipt.
//
// The numbering takes table locks, so the save runs without one transaction,
// as an operation of the journal (vouchers/OperacionesEnCurso.h): every
// voucher, number, cash row, movement and balance it writes or changes is
// recorded as it is written. A failing step stops the save and undoes what
// it wrote (state 22, the balances given back); a workstation that dies on
// the way is undone by the next recovery (treasury/OperacionesInterrumpidas.h).
// The invoice and its own current-account movement stay either way.
//
// Widget-free: messages come back in the result, the question on a credit
// note goes through the caller's TPreguntasPantalla, and the imputation
// window through the hook set at start.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ImporteExacto.h"
#include "invoicing/EditorFacturador.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

class TOperacionEnCurso;

inline const QString kErrorGuardarComprobanteCMixto = QStringLiteral("Error al Guardar Comprobante");
inline const QString kErrorGuardarCobroMixto = QStringLiteral("Error al guardar Cobro mixto");

// The voucher types of the receipt and of the bank transfer.
inline constexpr quint8 kTipoCobroCMixto = 42;
inline constexpr quint8 kTipoReciboXCMixto = 90;
inline constexpr quint8 kTipoTransfBancaria = 104;

// The imputation window a credit note's current-account item opens (the
// treasury's, set at start); unset, the note is not imputed.
void SetImputarNotaCreditoCobroMixto(TImputarComprobantesImpagos imputar);

// The surcharge with VAT of a card item: the surcharge plus its VAT at
// PorcIVA on GravadoIVA percent of it (none when either is 0), exact to
// 10^-9.
ImporteExacto RecargoConIvaCobroMixto(ImporteExacto Recargo, double GravadoIVA, double PorcIVA);

// Prepares the receipt of the editor's customer: type 90 when the active
// branch issues X receipts, else 42, its number reserved; dated the
// invoice's date; total the invoice's less the current-account and balance
// items; no salesman. False when the number could not be reserved (the
// reason logged). Inside the save, `op` is its operation, which records the
// number.
bool AsignarCompCobro(const TEditorFacturador& ed, const TRComprobante& CFactura, TRComprobante& CCobro,
                      TOperacionEnCurso* op = nullptr);

// Enters the invoice in the customer's current account (when the customer
// keeps one) and, unless the current-account items cover the invoice's
// total, stores the receipt (concept: the invoice's name and number; the
// invoice's salesman) with its own movement. True when done; false, with
// the reason logged, when the receipt could not be stored. Inside the save,
// `op` is its operation, which records the receipt.
bool GuardarCobroYCtaCte(const TEditorFacturador& ed, const TRComprobante& CFactura, TRComprobante& CCobro,
                         TOperacionEnCurso* op = nullptr);

struct TResultadoCobroMixto : TResultadoPantalla {
    // The receipt; 0 when none was made (or the save failed).
    qint32 IdCobro = 0;
    // Everything the items imply was written (true also when there was
    // nothing to do).
    bool Guardado = false;
};

// Writes everything the items of the editor's work id imply for the stored
// voucher CFactura. Nothing for a voucher without id or a delivery note.
// A failure gives kErrorGuardarCobroMixto with nothing of the save left in
// force and the invoice's balance and state as before.
TResultadoCobroMixto GuardaItemsCobroMixtoEnCaja(const TEditorFacturador& ed, const TRComprobante& CFactura,
                                                 const TPreguntasPantalla& Preguntas);

} // namespace trv
