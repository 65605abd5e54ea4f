#pragma once
// The current-account ledger: the movement a saved voucher leaves in its
// entity's account (table CCEmpre), its rewrite, concept change and removal,
// the readers, and the balance queries.
//
// A new movement is written by the host database's routines InsertCtaCte
// and InsertChqCtaCte, which read the saved voucher; with the INI switch
// "UsaOldFuncInsertCtaCte" the program computes the row itself. Both give
// the same row: the voucher's total in the entity's currency, truncated to
// cents, with the sign rule below.
#include "core/text/Fechas.h"
#include "treasury/TCuentas.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// The sign rule: the movement carries the voucher's total with its sign
// inverted for purchase vouchers, receipts and the types 96 (cheque), 99,
// 102, 107, 112 and 127.
bool EsTipoCtaCteInvertido(quint16 TipoComprobante);

// The movement the program writes for the saved voucher C when it computes
// it itself: C's ids, numbers, date and entity; the entity's currency at its
// current value; C's total in that currency, truncated to 2 decimals, with
// the sign rule; C's concept or, when empty, its type's abbreviation and
// number; state 20, the active user, not reconciled.
TRCtaCte ArmarRCtaCteDeComprobante(const TRComprobante& C);

// Writes the movement of the saved voucher C. True when the statement ran;
// a database error raises "Error al guardar Cta.Cte, Comuniquese con el
// Dpto. de Soporte." (AppError, the server's reason logged; nothing is
// undone here), a movement the INI check "ChkInsertCtaCte" cannot read back
// after three tries the same text with ".Cod.INI".
bool InsertRegCtaCte(const TRComprobante& C);

// Rewrites every movement of the voucher C.IdComprobante from C (amount
// converted at current rates with the sign rule, not truncated); the second
// id and the state stay. An id 0 raises "Parametro debe tener cargo el
// campo Id" (AppError) and writes nothing. Database errors reach the caller.
void UpdateRegCtaCteXRComp(const TRComprobante& C);
// Rewrites the movement RCtaCte.IdCtaCte with every column of the record.
// Same id check and errors as above.
void UpdateRegCtaCte(const TRCtaCte& RCtaCte);
// Sets the concept of every movement of the voucher. Errors reach the
// caller.
void CambiarConceptoCtaCte(qint32 IdComp, const QString& NuevoConcepto);

// The movements of the voucher IdComp (of the cheque IdSubComp): deleted
// with BorradoFisico, otherwise given the state EstadoAE. False for an id of
// 0 or less and on a database error (no message).
bool DeleteRegCtaCte(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegCtaCteXSubComp(qint32 IdSubComp, bool BorradoFisico, quint8 EstadoAE);

// The first movement of the voucher, of the movement id, or of the second
// id. False without the data module, for id 0 (the record is then left
// alone) or when there is no movement (the record is then cleared).
bool GetRCtaCte(qint32 IdComp, TRCtaCte& RCtaCte);
bool GetRCtaCteXIdCCEmpre(qint32 IdCCEmpre, TRCtaCte& RCtaCte);
bool GetRCtaCteXIdSubComp(qint32 IdSubComp, TRCtaCte& RCtaCte);

// The entity's balance over every currency in the active company; 0 when it
// has none.
double GetSaldoCtaCteDeEmpresa(qint32 IdEmp);

// Balances in one currency. IdsEntsIn, when not empty, is a comma-separated
// list of company ids the movements must belong to (anything else is
// refused: SqlTextoRechazado). 0 when nothing matches.
// From the kept balances, whatever their state.
double GetSaldoCtaCteDeEmpresa_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa);
// The two reads above as statements without their end, to be read as
// subqueries of one statement with others.
QString SentenciaSaldoCtaCteDeEmpresa(qint32 IdEmp);
QString SentenciaSaldoCtaCteDeEmpresa_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa);
// From the movements neither annulled nor deleted: dated strictly before
// FHasta, strictly after FDesde, or from FDesde to FHasta both included.
double GetSaldoCtaCteDeEmpresaAnteriorAFecha_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa,
                                                 TDateTime FHasta);
double GetSaldoCtaCteDeEmpresaPoseriorAFecha_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa,
                                                 TDateTime FDesde);
double GetSaldoCtaCteDeEmpresaEntreFecha_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa, TDateTime FDesde,
                                             TDateTime FHasta);

// Clears the array and fills it from entry 1 with the entity's balances in
// the active company that are not deleted, one per currency, as the
// database returns them (at most 24); returns how many. 0 without the data
// module or for IdEmp 0.
quint8 GetSaldosGralesCtaCtaDeEmpresa_v50(qint32 IdEmp, TARCtaCteSaldos& ARCtaCteSaldos);

} // namespace trv
