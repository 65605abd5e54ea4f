#pragma once
// The save of a composed collection, payment order, bank deposit or cheque
// sale: the type and number of its voucher, the voucher and its
// current-account entry, the links to the vouchers it pays and their new
// balances, the commissions, the means, the withholdings, the printout, note
// and e-mail, the journal entry and the credit release, and for a collection
// confirmed in the composition window with "EsQXR" on, the invoice of its
// banked part (a sale's automatic receipts never ask for it).
//
// It is the model of the composition window's "Terminar": the window calls
// CobrarPagar once, with the questions the save may ask on the way (the
// receipt number typed by hand, the voucher's note, the yes-or-no of the X
// receipt), and shows the messages of the result. The save itself shows
// nothing and asks nothing but through those questions.
//
// There is no transaction around it (the numbering takes table locks of its
// own): when a step fails, everything the voucher generated so far is
// marked deleted (state 22), the paid vouchers get their balances back and
// the result tells the user to check the numbering; a save that failed
// before its journal row wrote nothing, and says so.
#include "core/data/LecturaValores.h"
#include "core/reports/ResultadoPantalla.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace trv {

class TConformacionCobrosPagos;

// What the save may ask. Confirmar (of the screen questions) answers
// "Generar Recibo X" and "Imprime Recibo X?."; a question left empty counts
// as cancelled (the number) or not wanted (the note, a yes-or-no).
struct TPreguntasCobroPago : TPreguntasPantalla {
    // The number of a receipt typed by hand: the caption (the voucher
    // type's name), the type, why the number typed before was refused
    // ("Ya exite el comprobante …", empty the first time), the point of
    // sale in and out and the number typed. False when cancelled.
    std::function<bool(const QString& Titulo, quint8 Tipo, const QString& Motivo, qint32& IdPtoVta, QString& NroComp)>
        NumeroComprobante;
    // The note of a voucher whose form prints one: caption, the note in and
    // out. False when not accepted.
    std::function<bool(const QString& Titulo, QString& Nota)> NotaComprobante;
};

// What the save gives back: whether the operation stands, the id of its
// voucher (also of one written by a save that then failed and was undone;
// 0 when none was written) and the messages, in order.
struct TResultadoCobroPago : TResultadoPantalla {
    bool Guardado = false;
    qint32 IdOperacion = 0;
};

// What a failed save tells last when it wrote nothing (its journal row
// could not be written, so no number was taken nor voucher generated).
inline const QString kCobroCanceladoSinComprobantes =
    QStringLiteral("Se ha cancelado la operación, no se han generado comprobantes.");

// The whole save of the composition W. Guardado when every step up to the
// withholdings succeeded; printing, the journal entry, the credit release
// and the banked part's invoice cannot undo it (what fails there is told in
// the messages). A cancelled number dialog saves nothing and tells nothing.
TResultadoCobroPago CobrarPagar(TConformacionCobrosPagos& W, const TPreguntasCobroPago& Preguntas);

// Invoices the part of a collection that was paid through banks (the
// invoicing subsystem installs it). IdUltCompGenerado comes back with the
// invoice made, 0 when none; callers do not rely on it.
using TFacturarParteBancarizadaDeCobro = std::function<void(qint32 IdCobro, qint32& IdUltCompGenerado)>;
// Installs it; an empty one (the default) makes nothing.
void SetFacturarParteBancarizadaDeCobro(TFacturarParteBancarizadaDeCobro facturar);

// Fills the voucher of the operation of type Tipo: point of sale, the
// voucher's number from the numerator unless one was typed, date, concept,
// amounts from the VAT totals and the balance after the operation. A number
// taken raises its refusal (AppError); false, with the reason logged, when
// the server refuses the numbering.
bool AsignaCobro(const TConformacionCobrosPagos& W, TRComprobante& C, quint8 Tipo);

// Inserts the voucher and, when the company runs a current account, its
// entry there. On a refusal of either it raises "Error al Guardar
// Comprobante" (AppError); C.IdComprobante keeps the id of a voucher that
// was written.
void GuardarCobroYCtaCte(const TConformacionCobrosPagos& W, TRComprobante& C);

// The voucher's concept: "* " for an operation from the voucher editor,
// the composition's concept, cut to 80, and " c/Saldo Cta." when the
// current-account balance is used, cut to 80 again.
QString ConceptoCobroPago(bool DesdeFacturador, const QString& Concepto, double TotSaldoCtaCte);

// What the receipt of a collection depends on, read in one statement: the
// active branch's "EmiteReciboX", "EmiteRecibosLegales" and
// "PreguntaNroRecibo", and the active company's own VAT condition.
struct TReglasRecibo {
    bool ReciboX = false;
    bool RecibosLegales = false;
    bool PreguntaNroRecibo = false;
    quint8 CodCondIVAPropia = 0;
};
TReglasRecibo LeerReglasRecibo();
// The same rules as items of a SELECT of other values too, and read back
// from its row; `SelectSucursalActiva` reads another of the branch's
// columns, named as the column.
QStringList SelectReglasRecibo();
TReglasRecibo ReglasReciboDe(const Fila& f);
QString SelectSucursalActiva(const char* columna);
// The receipt type of a collection with a non-zero total: X receipt (90)
// or the legal receipt of the VAT model (0 42, 1 24, 2 29, 3 30, 4 48; any
// other model keeps the type), asking "Generar Recibo X" (INI
// "ParchePreguntaReciboXAlCobrar") and "Imprime Recibo X?." as they apply.
// Recibo tells whether a receipt number may be asked for.
quint8 TipoReciboCobro(const TReglasRecibo& Reglas, quint8 CodCondIVAEmpresa, bool& Recibo,
                       const TPreguntasPantalla& Preguntas);

} // namespace trv
