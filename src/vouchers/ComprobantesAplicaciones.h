#pragma once
// Applications between vouchers (a receipt pays invoices, a credit note
// cancels part of an invoice, an invoice is made from an order): recording
// them, undoing their effect on balances and pending quantities, the
// questions other parts ask about them, the id lists that queries splice
// into "IN (...)", and the balance of a voucher at a payment date.
//
// Giving quantities back runs in a transaction of its own: it is not called
// while the connection holds another lock or transaction guard.
#include "core/data/Bloqueos.h"
#include "core/text/Fechas.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// The active branch's setting that makes stock go down with delivery notes
// only (sales invoices then keep pending quantities too).
bool BajaStockSoloConRemito();

// ---- Writing and undoing ---------------------------------------------------

// While it lives no other workstation of the company gives balances back
// under it: two annulments of collections that paid the same voucher (or of
// the same collection) give back and mark their applications one after the
// other, each seeing what the other committed. A named lock of the server,
// waited for as long as a table lock is, then reported as a table another
// workstation holds (AppError); taken before a transaction starts, so that
// the transaction's reads come after the other's commit.
class BloqueoSaldosAfectados : public BloqueoNombrado {
public:
    BloqueoSaldosAfectados() : BloqueoNombrado(QStringLiteral("trv_saldos_")) {}
};

// One application of IdComp (with the sub-voucher IdSubComp, 0 for none) to
// IdCompAfectado: the balance before, the amount applied, the balance after
// and the state the applied voucher took. False for a missing id or a
// database error (no message).
bool InsertRegRelacionCompsSaldos(qint32 IdComp, qint32 IdSubComp, qint32 IdCompAfectado, double SaldoAnterior,
                                  double ImporteAImputar, double SaldoRestante, quint8 EstadoPos);
// Gives every voucher the acting voucher applied to the applied amount back;
// each becomes 1 (paid) when its balance is then 0, otherwise 2. One that
// owes again and whose payment date is the one the acting voucher's
// settlement stamped takes back the date it had before (that of its newest
// earlier live application that settled it, else the date it was written
// with: its own date for a credit note, none for another voucher). A voucher
// that still stands at its balance before the acting voucher, which is its
// newest live application and whose balance before follows from the
// application before it (or is its total), is left as it is: that balance
// change never reached it (a save that failed on the way) or was given back
// already. Commission rows and annulled or deleted rows are left out. False
// for id 0, for a delivery note (type 25) and on a database error.
bool ReestablecerSaldosComprobantesAfectado(qint32 IdCompAfectante);
// Gives an order, quote, delivery note or import voucher back the quantities
// the acting voucher took from it and recomputes its lines' and its own
// state, in one transaction. False for a missing id or a database error
// (nothing then changes); true when there is nothing to give back.
bool ReestablecerRealacionComprobanteAfectado(qint32 IdCompAfectado, qint32 IdCompAfectante);
// Opens the application list of the voucher (DtModComprobantes'
// MyQComprobantesAfectados) on its first row.
void ArmaQCompAfectados(qint32 IdComp);

// ---- Questions -------------------------------------------------------------

bool ExisteRealacionEntreTipoCompAfectanteYCompAfectado(qint32 TipoAfectante, qint32 IdCompAfectado);
// The interest voucher (type 57) raised on the voucher; 0 when none.
qint32 GetIdCompInteresesDelCompAfectado(qint32 IdCompAfectado);
// The vouchers the acting voucher applies to, read whole into entries 1, 2 ...
// (at most 255). False, with the list cleared, when it applies to none.
bool GetAComprobantesAfectadosFromCompAfectante(qint32 IdCompAfectante, TAComprobantes& ACompAfectantes);
// Ids of the vouchers it applies to (of the types, when the set is not
// empty) as "(1,2)", WITH parentheses; false and empty when none.
bool GetWhereInIdsComprobantesAfectantosFromCompAfectantes(qint32 IdCompAfectante,
                                                           const SetOfTipoComprobante& TiposAfectados,
                                                           QString& WhereIdsIN);
qint32 GetCantidadComprobantesAfectadosFromCompAfectante(qint32 IdCompAfectante, quint8 TipoAfectados);
// Vouchers of the types (and states) between the dates that apply to no
// other voucher, as "1,2" WITHOUT parentheses; false for an empty type set or
// when there is none.
bool GetWhereInIdsComprobantesAfectantesSinRelacion(TDateTime FDesde, TDateTime FHasta, qint32 IdEmpresa,
                                                    const SetOfTipoComprobante& TiposAfectantes,
                                                    const SetOfEstadoComprobante& SoEstados, QString& WhereIdsIN);
// The company's payment orders whose total is not 0 and not wholly applied,
// "1,2" WITHOUT parentheses; empty for company 0 or a TC that is neither 5
// nor a receipt type.
QString GetIdsOpRcSinAplicarFROMEmpresa(qint32 IdEmp, quint8 TC);
double GetImporteSinAplicarFromComprobanteCobroPago(qint32 IdCobroPago);
double GetImporteAplicadoFromComprobanteAfectado(qint32 IdComp);
// Vouchers of the active company (deleted ones left out) within the filters
// that are given, "1,2" WITHOUT parentheses. CodDivisa 0: any currency.
bool GetWhereInIdsComprobantes(TDateTime FDesde, TDateTime FHasta, qint32 IdEmpresa, char CodDivisa,
                               const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                               QString& WhereIdsIN);
// The company's vouchers within the filters, "(1,2)" WITH parentheses;
// false for company 0 or none.
bool GetWhereInIdsComprobantesFromEmpresa(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta,
                                          const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                          QString& WhereIdsIN);
// Sum of the balances of a list given WITHOUT parentheses, cut to 2
// decimals; 0 for an empty list or a database error (its reason logged). A text that is not a
// list of ids is refused (SqlTextoRechazado) before any SQL is built.
double GetTotalSaldoWhereInIdsComprobantes(const QString& WhereIdsIN);
// Vouchers of a list given WITHOUT parentheses; 0 for an empty list. Checked
// like the one above.
qint32 GetCantidadComprobantesWIdsIN(const QString& WIdsIN);
// How far the voucher's VAT rows and totals are from balancing, cut to 2
// decimals; 0 for id 0 or a database error (its reason logged).
double GetDifDeBalanceoComprobante(qint32 IdComp);
// The voucher's total at a payment date: Total up to Vence, TotalVto up to
// Vence2, Total2Vto up to Vence3 (the last range holding the date wins);
// Total when none does. 0 for an empty date or an unknown voucher.
double GetTotalComprobanteSegunRangoVto(TDateTime FechaImputacion, qint32 IdComp);
// That amount minus what was already applied to the voucher; its stored
// balance when no range holds the date. 0 for an empty date or an unknown
// voucher.
double GetSaldoComprobanteSegunRangoVto(TDateTime FechaImputacion, qint32 IdComp);

} // namespace trv
