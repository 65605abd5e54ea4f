#pragma once
// Annulling and deleting vouchers: the delete-or-mark routines of the
// voucher's own dependent tables and the cascade that annuls (state 3 or 21)
// or deletes (22) a voucher with everything that depends on it, behind its
// guards and questions.
//
// Rows are never removed by the cascade: every routine marks them with the
// state. The routines of other subsystems (current account, collections and
// payments, cash, expenses, accounting, dispatches, batches, interests,
// financing, shipping) are reached through hooks those subsystems set.
//
// The cascade gives quantities and balances back through routines that hold
// their own transaction: it is not called while the connection holds another
// lock or transaction guard. From the give-back of the balances the voucher
// applied until its applications are marked it holds BloqueoSaldosAfectados,
// as the annulment of a collection does.
#include "core/data/UsuarioActivo.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace trv {

inline const TAccionLogUsuario ALogUsrBajaComp = QStringLiteral("Eliminó Comprobante");

// Delete-or-mark routines: BorradoFisico deletes the rows, otherwise they
// take the state EstadoAE. False for an id that is not valid or a database
// error.
bool DeleteRegRelacionCompsSaldos(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegRelacionCompsSaldosAfectado(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRelacionCompOrdenML(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegsComprobantesDetallePago(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
// By the certificate key for certificates of withholdings made in payments.
bool DeleteRegsComprobantesOtrosTributos(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegsComprobantesTasasIVA(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegProyecto(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);
// The header and its user-log line "Eliminó Comprobante", together. True
// without doing anything for an id of 0 or less; given Confirma, it asks
// "Borrar Comprobante?" first (false on No). False on a database error, its
// reason logged.
bool DeleteRegComprobante(qint32 IdComp, bool BorradoFisico, const TPreguntasPantalla* Confirma, quint8 EstadoAE);
// The vehicles of a sales invoice or delivery note go back to stock and their
// relation rows are deleted or marked 22, together. False when vehicles are
// not in use, for another type, or on a database error.
bool DeleteRegVehiculos(qint32 IdCompMaestro, bool BorradoFisico);

// What other subsystems do for a voucher being annulled; a hook left empty
// is a subsystem this program does not hold, whose step has nothing to do.
// Each returns false (or raises) when it could not do its part.
struct TAnulacionOtrosSubsistemas {
    std::function<bool(qint32 IdComp)> ComprobanteTieneAsientoAsignado;
    std::function<bool(qint32 IdComp, quint8 Estado)> AnularEliminarCobroPago;
    // The commission reversal, discount and commission a sales credit note
    // raised, with their relation rows and current-account entries.
    std::function<bool(qint32 IdComp, quint8 Estado)> AnularComisionesNotaCredito;
    std::function<bool(qint32 IdComp, quint8 Estado)> DeleteComprobantesDentroDeCompDetallePago;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegCtaCte;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegCtaCteXSubComp;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegComprobantesIntereses;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegFinanciacionParams;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegDespacho;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegGasto;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegCaja;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegExpedicionComprobante;
    std::function<bool(qint32 IdComp, bool BorradoFisico, quint8 Estado)> DeleteRegLotesSeriesComprobante;
    std::function<bool(qint32 IdComp)> DeleteCajaCentroDeCostosDetWithComprobante;
};
void SetAnulacionOtrosSubsistemas(const TAnulacionOtrosSubsistemas& hooks);
const TAnulacionOtrosSubsistemas& AnulacionOtrosSubsistemas();

// What an annulment gives back: whether it was done whole, and the messages
// for the form to show (why it was refused, or which steps stay applied).
struct TResultadoAnulacion : TResultadoPantalla {
    bool Hecho = false;
    explicit operator bool() const { return Hecho; }
};

// Annuls (EstadoAnulacion 3 or 21) or deletes (22) the voucher with all that
// depends on it. Given Preguntas, it tells and asks first (a notice through
// Avisar, then the questions; nothing asked without them); AnularEliminarAfectados also annuls or deletes the vouchers
// an invoice, delivery note or import voucher was made from, instead of
// giving them back their pending quantities. A voucher a guard refuses
// (applied to an accounting entry, applied by others) is told in the
// result's messages, nothing written.
//
// The steps run in order and the cascade stops at the first that fails:
// the result's error message then tells which steps were done and stay
// applied, which one failed and which were not run. A voucher deleted (22)
// that held the last number of its numerator gives the number back.
TResultadoAnulacion AnularEliminarComprobante(qint32 IdComp, const TPreguntasPantalla* Preguntas,
                                              bool AnularEliminarAfectados, quint8 EstadoAnulacion);

} // namespace trv
