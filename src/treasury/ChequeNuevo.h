#pragma once
// The new own-cheque dialog ("Datos Cheque") without its window: the banks
// and their chequebooks, the free numbers of a chequebook less the numbers
// the caller already used, the typed number, the cheque it fills and the
// bank's deferred cheques.
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "treasury/TCheques.h"
#include "treasury/TCuentas.h"

#include <QList>
#include <QPair>
#include <QString>

namespace trv {

// A list of ids or numbers the caller leaves out: digits separated by single
// commas, or empty.
bool ListaExclusionValida(const QString& Lista);

// A free number of a chequebook.
struct TNumeroLibreCheque {
    QString NroCheque; // without leading zeros
    bool EsElectronico = false;
};
// The numbers of the chequebook not yet given to a cheque, in code order,
// leaving out the numbers of NOTNroChequesIN of the chequebooks of
// NOTIdChequeraIN. A list that is not digits and commas is refused: nothing
// is listed and no query runs.
QList<TNumeroLibreCheque> NumerosLibresChequera(qint32 IdChequera, const QString& NOTIdChequeraIN,
                                                const QString& NOTNroChequesIN);

// The chequebooks of a bank (not annulled nor deleted): id and number.
QList<QPair<qint32, QString>> ChequerasDeBanco(qint32 IdBanco);

// What "Número :" keeps of a typed text: digits only, at most 10, without
// leading zeros (one character always stays); empty stays empty.
QString NroChequeTipeado(const QString& Texto);

// Fills the own cheque on acceptance: the active company, branch and general
// point of sale, the bank as drawer and received-from, the company's tax id
// and the branch's name as signer, the chequebook, number, date, currency
// and rate of the bank, class 1, own, electronic as ticked, the amount.
void LlenarChequeNuevo(TRCheque& Ch, const TREmpresa& Banco, qint32 IdChequera, const QString& NroCheque,
                       TDateTime FechaCobro, double Importe, bool EsElectronico);

// The bank's cheque lines (type 96) of the current account, not annulled nor
// deleted, dated today or later: at most CMaxCtaCte, the rest not taken.
// The number read.
int ChequesDiferidosDeBanco(qint32 IdBanco, TARCtaCte& A);
QString TituloChequesDiferidos(const TREmpresa& Banco);

} // namespace trv
