#pragma once
// The means of a collection or payment saved for its voucher C, just
// written: one payment-detail row of C per means, the cash rows, the cheques
// in the register, and the transfer and card-payment vouchers with their
// entry in the bank's or card company's current account and their link to
// C. Each step reads its list from the composition's temporary tables.
//
// Every step is false when one of its rows could not be written whole (a
// cheque number already taken, a detail, link or account row the database
// refused); the rows of that list after it are not written and the save
// annuls what was written. Database errors reach the caller.
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QStringList>

namespace trv {

class TConformacionCobrosPagos;

// The current-account balance used (code 9): one detail row when it is
// above 0.
bool GuardarConfSaldoCtaCte(const TRComprobante& C, const TConformacionCobrosPagos& W);
// The credit notes used (code 8): each linked to the operation for its own
// total; its balance is left as it is. A note that cannot be read is left
// out.
bool GuardarConfNotasDeCredito(const TRComprobante& C, const TConformacionCobrosPagos& W);
// The cash rows (code 3), each with its detail and cash row.
bool GuardarConfEfectivo(const TRComprobante& C, const TConformacionCobrosPagos& W);
// The cheques: received on a collection (code 4, into the portfolio with
// its images), handed over from the portfolio (code 5), or own cheques
// drawn on a bank account (code 4, with the bank's current-account entry).
bool GuardarConfCheques(const TRComprobante& C, const TConformacionCobrosPagos& W);
// The bank transfers (code 7): a voucher 104 received or 107 sent each.
bool GuardarConfTransfBco(const TRComprobante& C, const TConformacionCobrosPagos& W);
// The card coupons (6 credit, 15 debit); on a payment a voucher 99 each.
bool GuardarConfTarjetas(const TRComprobante& C, const TConformacionCobrosPagos& W);

// The credit notes used as means: the sum of the absolute amounts of the
// list; 0 when there is none.
double GetTotalConfNotasDeCredito();

// What the composition's tables hold as the save starts, read in one
// statement: the credit notes' total (as GetTotalConfNotasDeCredito) and
// which tables have rows, so that the save reads only those that do.
struct TContenidoConformacion {
    double TotalNotasDeCredito = 0;
    QStringList ConFilas;
    bool TieneFilas(const QString& Tabla) const { return ConFilas.contains(Tabla); }
};
TContenidoConformacion LeerContenidoConformacion();
// The same of the named tables only (the others count empty); nothing is
// read when the list is empty.
TContenidoConformacion LeerContenidoConformacion(const QStringList& Tablas);

} // namespace trv
