#pragma once
// A new voucher generated from the editor's work rows, and everything that
// follows a sale or a purchase: the questions before the save, the voucher
// and its rows, the side records, the payment, the fiscal printer, the
// electronic authorisation, the print, the e-mail and the journal entry.
//
// Before the voucher is written the generation only reads and asks: the
// empty lines go, the vehicle lines and the lots are checked, the questions
// of the save are asked, then the card surcharge line, the stock switches
// of the lines and the single customs dispatch are set. The writing part
// (FactAuxRegistro.h) is one operation of the journal, from the number to
// the payment. After it:
// - a fiscal voucher goes to the fiscal printer; one the printer refuses is
//   annulled (state 3) with what it generated, the collections of its
//   payment first, and nothing else runs: the user is told and the
//   generation answers false, the work rows kept;
// - the dispatch tracking starts when the editor follows dispatches;
// - an electronic voucher is authorised when dialogs are shown (after
//   "Autorizar comprobante electrónico?." where its point of sale asks). A
//   voucher left without CAE (refused, or not asked) stays saved, is
//   neither printed nor e-mailed, the user is told, and CanceloAutorizFE is
//   set;
// - the print on the form chosen (chosen now when none was), the e-mail
//   through the editor's action, the customer's unpaid vouchers, the journal
//   entry, the purchase labels and the closing message.
// A failure after the voucher is written (a print, a mail) is told and the
// rest goes on: the voucher is in force.
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactAuxPago.h"
#include "invoicing/FactAuxPreGuardado.h"
#include "printing/ComprobantesImpGral.h"

#include <functional>

namespace trv {

class TGrdFact;

// What the generation asks: before the save, the payment's questions, and
// the steps after the voucher is written.
struct TPreguntasGeneracion {
    TPreguntasPreGuardado PreGuardado;
    TPreguntasGuardado Pago;
    // The checks' messages, the authorisation's question and what the steps
    // after the save tell.
    TPreguntasPantalla Pantalla;
    // The print's questions (the copies).
    TPreguntasImpresion Impresion;
    // The editor's actions the steps after the save follow: the dispatch
    // tracking (ActUsaExpedicion) and the labels of a purchase
    // (ActImprimeEtiquetasDeCompra).
    bool ActUsaExpedicion = false;
    bool ActImprimeEtiquetasDeCompra = false;
    // The editor's "&Enviar por EMail" over ed.CMail (it decides whether the
    // voucher goes), the customer's unpaid sales vouchers and the label
    // printing of a purchase's articles. Unset: nothing.
    std::function<void()> EnviarMail;
    std::function<void(qint32 IdEmpresa)> InformeImpagos;
    std::function<void(qint32 IdComp)> EtiquetasCompra;
};

// The question before an electronic authorisation.
inline const QString kPreguntaAutorizarFE = QStringLiteral("Autorizar comprobante electrónico?.");
// What the user is told of a voucher the fiscal printer refused (annulled,
// or left in force when its annulment was refused), and of an electronic
// voucher left without CAE (type name and number given).
QString MensajeRechazoFiscal(const QString& NombreYNro);
QString MensajeRechazoFiscalSinAnular(const QString& NombreYNro);
QString MensajeSinCAE(const QString& NombreYNro);
// The closing messages: a purchase whose id is shown, an express order.
QString MensajeCompraGuardada(const QString& NombreYNro, qint32 IdComp);
QString MensajePedidoExpress(const QString& NombreYNro);

// Generates the editor's new voucher from the grid's work rows (the grid is
// read again from them once, when the empty lines are gone; it does not
// follow what the questions and the generation write after that: an editor
// that keeps the voucher on screen reads it again). True when the voucher was written and
// is in force; ed.IdUltCompGenerado, ed.CanceloAutorizFE and ed.CMail tell
// the rest. False when a check or a question stopped it before anything was
// written (IdUltCompGenerado 0), or when the fiscal printer refused it
// (IdUltCompGenerado the annulled voucher). A failure of the writing part
// raises once what it wrote is undone.
bool GenerarComprobante(TGrdFact& g, const TPreguntasGeneracion& p);

// The same over the editor's work rows read afresh (the hidden editor).
bool GenerarComprobante(TEditorFacturador& ed, const TPreguntasGeneracion& p);

// The numerator of an electronic voucher's point of sale and type after the
// agency gave it its number: the next number is at least the one after it
// (a numerator never goes back).
void AvanzarNumeradorFE(quint16 IdPtoVta, quint8 Tipo, qint64 NroAutorizado);

} // namespace trv
