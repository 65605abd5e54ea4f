#pragma once
// Voucher numbering: preparing a new voucher with its number, the
// numerators (NumeradoresComprobantes) of each point of sale and type, the
// number scans over the voucher table, the duplicate tests, the legal number,
// the printed-invoice authorisation (CAI) and the give-back of the last
// number when its voucher is deleted.
//
// InicializaRComp takes its own table locks and transaction when it reserves
// a number: it is not called while the connection holds another lock or
// transaction guard (core/data/Bloqueos.h).
#include "entities/TEmpresas.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

class TOperacionEnCurso;

// The number of an electronic voucher until the agency authorises it.
inline const QString NroCompSinAutorizar = QStringLiteral("Sin Autorizar");

// The tables the reservation of a number locks.
inline const QString LockNumeracionComprobantes =
    QStringLiteral("NumeradoresComprobantes WRITE, Divisas READ, DBInfo READ, PuntosDeVentas READ, "
                   "Comprobantes READ, TiposComprobantes READ;");

// Clears C and fills it for a new voucher of type TipoComp of company E,
// reserving its number unless one was given. The caller may preset IdPtoVta,
// NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, FechaRecibido, Vence,
// CodigoProvincia and EsFE. The number is read, checked and the numerator
// advanced under the numbering locks, in one transaction: two workstations
// never get the same number, and an error leaves the numerators as they
// were. Inside an open operation of the journal (OperacionesEnCurso.h) the
// number a numerator gave is recorded in that same transaction, also when
// the caller gave the voucher's number and the numerator still moves (`op`;
// none: the number belongs to no operation). A number taken raises the duplicate's refusal (AppError) once the
// locks are released; false when it is taken without one. A purchase is checked against the vouchers of its
// issuer, the supplier E. A database error reaches the caller.
bool InicializaRComp(const TREmpresa& E, quint8 TipoComp, TRComprobante& C, TOperacionEnCurso* op = nullptr);

// Numerators.
QString GetProxNroComprobante(quint16 IdPtoVta, quint16 TipoComp);
qint64 GetProxNroComprobanteInt(quint16 IdPtoVta, quint16 TipoComp);
void IncProxNroComprobante(quint16 IdPtoVta, quint8 TipoComp);
void SetProxNroComprobante(quint16 IdPtoVta, quint8 TipoComp, qint64 ProxNro);
bool EsTipoCompNroAutoIncremental(quint16 IdPtoVta, quint8 Tipo);
quint8 GetCantCopiasComprobante(quint16 IdPtoVta, quint16 TipoComp);
// The CAI of the numerator; false (R cleared) when there is no numerator.
bool GetRCAI(quint16 IdPtoVta, quint16 TipoComp, TRCAI& R);

// Numbers taken from the voucher table.
QString GetProxNroComprobanteEnTabla(quint16 IdPtoVta, quint16 TipoComp);
QString GetProxNroComprobanteEnTablaXNroPtoVta(const QString& NroPtoVta, quint16 TipoComp);
QString GetProxNroRetIBBPagosEnTabla(quint16 IdPtoVta, quint16 CodProvincia);
// The highest number of the point of sale and type among the company's
// vouchers neither deleted nor annulled; "1" when there is none.
QString GetUltNroComprobanteEnTabla(quint16 IdPtoVta, quint16 TipoComp);

// Duplicate tests: the refusal that names the voucher found ("Ya exite el
// comprobante …"), empty when the number is free.
QString ComprobanteTomadoXNro(quint16 IdPtoVta, quint16 TipoComp, const QString& NroComp);
QString ComprobanteTomadoXNroStr(quint16 TipoComp, const QString& NroPtoVta, const QString& NroComp);
QString ComprobanteCompraTomadoXNro(quint16 TipoComp, qint32 IdEmisor, const QString& NroPtoVta,
                                    const QString& NroComp);
qint32 GetIdComprobanteXNro(quint16 TipoComp, quint16 IdPtoVta, const QString& NroComp);
qint32 GetIdComprobanteCompraXNro(quint16 TipoComp, qint32 IdEmisor, const QString& NroPtoVta, const QString& NroComp);

// "0003-00000015".
QString ArmaPtoVtaYNroComp(const QString& NroPtoVta, const QString& Nro);
// The newest voucher of the issuer, point-of-sale number and type with an
// electronic authorisation code; false (C untouched) for an empty point of
// sale or without the voucher data module.
bool GetUltCAIEEmisorPtoVtaTipoComp(qint32 IdEmisor, const QString& PtoVta, quint16 TipoComp, TRComprobante& C);

// After voucher IdComp was marked with Estado: a deleted (22), numbered,
// non-electronic voucher that held the last number of its numerator gives
// it back. True when the numerator was moved back.
bool DevolverNroComprobante(qint32 IdComp, quint8 Estado);

} // namespace trv
