#pragma once
// The save of a composed collection, payment order, bank deposit or cheque
// sale: the type and number of its voucher, the voucher and its
// current-account entry, the links to the vouchers it pays and their new
// balances, the commissions, the means, the withholdings, the printout, note
// and e-mail, the journal entry and the credit release.
//
// There is no transaction around it (the numbering takes table locks of its
// own): when a step fails, everything the voucher generated so far is
// marked deleted (state 22), the paid vouchers get their balances back and
// the user is told to check the numbering.
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace trv {

class TConformacionCobrosPagos;

// The number dialog of a receipt typed by hand: caption, whether the point
// of sale may be changed, the voucher type; the point of sale in and out and
// the number typed. 1 accepted, 2 cancelled, 0 not shown.
using TPedirNroCompLegal =
    std::function<quint8(const QString& Titulo, bool PtoVtaEditable, quint8 Tipo, qint32& IdPtoVta, QString& NroComp)>;
// The note dialog of a voucher whose form prints a note: caption and the
// note in and out. 1 accepted.
using TPedirNotaComprobante = std::function<quint8(const QString& Titulo, QString& Nota)>;
// Enables (true) or disables the composition's window.
using THabilitarConformacion = std::function<void(bool Habilitada)>;

// Set by the windows (nullptr: no window; the number dialog then counts as
// cancelled and the note is not asked for).
void SetPedirNroCompLegal(TPedirNroCompLegal f);
void SetPedirNotaComprobante(TPedirNotaComprobante f);
void SetHabilitarConformacion(THabilitarConformacion f);

// The whole save of the composition W (the save interface of the
// composition). True when every step up to the withholdings succeeded;
// printing, the journal entry and the credit release cannot make it false.
bool CobrarPagar(TConformacionCobrosPagos& W);

// Fills the voucher of the operation of type Tipo: point of sale, the
// voucher's number from the numerator unless one was typed, date, concept,
// amounts from the VAT totals and the balance after the operation. False
// when the number is taken or on an error (no message of its own).
bool AsignaCobro(const TConformacionCobrosPagos& W, TRComprobante& C, quint8 Tipo);

// Inserts the voucher (IdCobroPago takes its id) and, when the company runs
// a current account, its entry there. False, after "Error al Guardar
// Comprobante", on a database error, and when the entry is not written.
bool GuardarCobroYCtaCte(const TConformacionCobrosPagos& W, TRComprobante& C);

// The voucher's concept: "* " for an operation from the voucher editor,
// the composition's concept, cut to 80, and " c/Saldo Cta." when the
// current-account balance is used, cut to 80 again.
QString ConceptoCobroPago(bool DesdeFacturador, const QString& Concepto, double TotSaldoCtaCte);

// The receipt type of a collection with a non-zero total: X receipt (90)
// or the legal receipt of the VAT model (0 42, 1 24, 2 29, 3 30, 4 48; any
// other model keeps the type), asking "Generar Recibo X" (INI
// "ParchePreguntaReciboXAlCobrar") and "Imprime Recibo X?." as they apply.
// Legal tells whether a receipt number may be asked for.
quint8 TipoReciboCobro(quint8 CodCondIVAPropia, quint8 CodCondIVAEmpresa, bool& Recibo);

} // namespace trv
