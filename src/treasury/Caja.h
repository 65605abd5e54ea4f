#pragma once
// The cash book: the cash record prepared from a voucher, its writing, the
// ready-made movements of the means of a collection or payment (cash,
// cheque, transfer), and the removal of a voucher's cash and expense rows.
//
// Rows are only written and taken out with their voucher; nothing here
// reads them back.
#include "treasury/TCaja.h"
#include "vouchers/TComprobantes.h"

#include <QtGlobal>

namespace trv {

inline constexpr quint8 TipoMovCajaCheque = 4;
inline constexpr quint8 TipoMovCajaTransferencia = 7;

void VaciarRCaja(TRCaja& Ca);
// Clears Ca and fills it from the voucher (company, branch, point of sale,
// id, type, date, time, counterpart, and the voucher's user as both users)
// with the rubric code. True when the voucher has an id; the record is
// filled either way.
bool InicializaRCaja(const TRComprobante& C, char CajaRubrosIntCodOper, TRCaja& Ca);
// Writes one row in state 20; a record without user is written with the
// active user. Database errors reach the caller.
void InsertRegCaja(const TRCaja& Ca);

// The rubric code of a movement of the voucher type: "J" collection, "E"
// payment, "D" bank deposit (106), "L" cheque sale (110), "F" financing
// (40, sent by the invoicing's financing screen); the character 0 for any
// other type.
char RubroCajaDeTipo(quint8 TipoComprobante);

// The cash part of the voucher C: Importe in Divisa at Cotizacion, negated
// for financing (40), bank deposits (106) and payments. Nothing for a
// voucher without id. Database errors reach the caller.
void CajaPagoContado(const TRComprobante& C, double Importe, char Divisa, double Cotizacion);
// One cheque of the voucher C: the cheque's amount, currency and rate,
// negated for bank deposits, cheque sales and payments. The bank recorded is
// the own bank account of an own cheque, otherwise the issuing bank.
struct TChequeCaja {
    qint32 IdCheque = 0;
    double Importe = 0;
    char Divisa = 0;
    double Cotizacion = 0;
    qint32 IdEntidadBancaria = 0;
    qint32 IdBancoPropio = 0;
};
void CajaPagoCheque(const TRComprobante& C, const TChequeCaja& Ch);
// One bank transfer of the voucher C, described by the voucher Trnf (its
// total, currency and, as the bank, IdCodigoEntregado), negated for
// payments; the rate is left 0.
void CajaPagoTransferencia(const TRComprobante& C, const TRComprobante& Trnf);

// The cash rows (the expense rows) of the voucher: deleted with
// BorradoFisico, otherwise given the state EstadoAE. False for an id of 0 or
// less and on a database error (no message).
bool DeleteRegCaja(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegGasto(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);

} // namespace trv
