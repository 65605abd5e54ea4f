#include "treasury/CobrosPagosAnulacion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "treasury/Caja.h"
#include "treasury/CentrosCosto.h"
#include "treasury/Cheques.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/OperacionesEnCurso.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace trv {

namespace {

// Types whose portfolio cheques handed over go back to the portfolio.
bool EntregaChequesDeCartera(quint8 tipo) { return ComprobantesPagos.contains(tipo) || tipo == 106 || tipo == 110; }

struct RenglonDetallePago {
    quint8 codigo = 0;
    quint8 tipo = 0;
    qint64 idModoPago = 0;
};

std::vector<RenglonDetallePago> LeerDetallePago(qint32 IdCobro)
{
    std::vector<RenglonDetallePago> renglones;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT TipoMovCaja, Tipo, Id_ComprobanteModoPago\n"
                                                  "FROM ComprobantesFormaPagoDetalle\n"
                                                  "WHERE (Id_Comprobante = ") +
                                   N(IdCobro) + QStringLiteral(")\nORDER BY Id_CompFormaPagoDetalle;"));
    while (q.next()) {
        const Fila f(q.record());
        renglones.push_back({quint8(f.i64("TipoMovCaja")), quint8(f.i64("Tipo")), f.i64("Id_ComprobanteModoPago")});
    }
    return renglones;
}

// A cheque charged back by a debit note: the rejection is cleared; a sales
// note returns it to the portfolio, a purchase note leaves it out.
bool DevolverChequeRechazado(qint64 IdCheque, bool notaDeVenta, quint8 EstadoAE)
{
    TRCheque ch;
    if (!GetRCheque(IdCheque, ch))
        return true; // a cheque that is no longer there has nothing to give back
    ch.FechaRechazo = 0;
    ch.IdComprobanteRechazo = 0;
    ch.EnCartera = notaDeVenta;
    ch.Estado = EstadoAE;
    return UpdateRegCheque(ch);
}

// A portfolio cheque handed over by a payment goes back to the portfolio,
// its egress data cleared and its state kept.
bool DevolverChequeACartera(qint64 IdCheque)
{
    TRCheque ch;
    if (!GetRCheque(IdCheque, ch))
        return true;
    ch.IdComprobanteEgreso = 0;
    ch.CompEgresoTipo = 0;
    ch.CompEgresoSuc = "";
    ch.CompEgresoNro = "";
    ch.IdEntregadoA = 0;
    ch.CodigoEntregadoA = "";
    ch.EntregadoA = "";
    ch.FechaEgreso = 0;
    ch.EnCartera = true;
    ch.ResponsableEgreso = "";
    return UpdateRegCheque(ch);
}

// One payment-detail row: false when what it points to could not be
// treated.
bool TratarRenglon(const RenglonDetallePago& r, quint8 EstadoAE)
{
    switch (r.codigo) {
    case 4:
        if (ComprobantesCobros.contains(r.tipo) || ComprobantesPagos.contains(r.tipo))
            return DeleteRegCheque(r.idModoPago, false, nullptr, EstadoAE);
        if (NotasDeDebito.contains(r.tipo) || NotasDeDebitoCompra.contains(r.tipo))
            return DevolverChequeRechazado(r.idModoPago, NotasDeDebito.contains(r.tipo), EstadoAE);
        return true;
    case 5: {
        bool ok = true;
        if (ComprobantesCobros.contains(r.tipo))
            ok = DeleteRegCheque(r.idModoPago, false, nullptr, EstadoAE);
        if (EntregaChequesDeCartera(r.tipo))
            ok = DevolverChequeACartera(r.idModoPago) && ok;
        return ok;
    }
    case 8: return true; // the credit note keeps its state and balance
    case 9: return DeleteRegCheque(r.idModoPago, false, nullptr, EstadoAE);
    default: {
        // Cash, cards, transfers and withholdings: the means' own voucher,
        // and the cash rows written under it (certificates, card payments),
        // which would otherwise stay live in the cash book.
        const qint32 id = qint32(r.idModoPago);
        bool ok = DeleteRegComprobante(id, false, nullptr, EstadoAE);
        if (id > 0 && EstadosAnulacion.contains(EstadoAE))
            ok = DeleteRegCaja(id, false, EstadoAE) && ok;
        return ok;
    }
    }
}

bool IntentarRenglon(const RenglonDetallePago& r, quint8 EstadoAE)
{
    try {
        return TratarRenglon(r, EstadoAE);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Detalle de pago, medio %1 de id %2").arg(r.codigo).arg(r.idModoPago), e);
        return false;
    }
}

// The walk of DeleteComprobantesDentroDeCompDetallePago; false, with
// kErrorDetallePago logged, when a row could not be treated. The rows
// treated stay treated, and a row that could not be does not stop the walk.
bool TratarDetallePago(qint32 IdCobro, quint8 EstadoAE)
{
    if (IdCobro == 0)
        return true;
    bool ok = true;
    try {
        for (const RenglonDetallePago& r : LeerDetallePago(IdCobro))
            ok = IntentarRenglon(r, EstadoAE) && ok;
    } catch (const DbError& e) {
        LogFalla(kErrorDetallePago, e);
        ok = false;
    } catch (const AppError& e) {
        LogFalla(kErrorDetallePago, e);
        ok = false;
    }
    if (!ok)
        AgregaLOG(kErrorDetallePago + QStringLiteral(" Comprobante %1.").arg(IdCobro));
    return ok;
}

// The paid vouchers get their balances back and the relation rows that say
// what was paid are marked, together: a run that failed can be run again
// without giving a balance back twice. One workstation at a time does so
// for the company: the give-back reads the other applications of each paid
// voucher, and two annulments at once (of the same collection, or of two
// that paid the same voucher) would otherwise each hold what the other must
// mark, and one of them be thrown out by the server.
bool DevolverSaldosYMarcarRelaciones(qint32 id, quint8 EstadoAE)
{
    try {
        BloqueoSaldosAfectados bloqueo;
        Transaccion transaccion;
        if (!ReestablecerSaldosComprobantesAfectado(id) || !DeleteRegRelacionCompsSaldos(id, false, EstadoAE))
            return false;
        transaccion.Confirmar();
        return true;
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Saldos devueltos por el comprobante %1").arg(id), e);
        return false;
    } catch (const AppError& e) {
        LogFalla(QStringLiteral("Saldos devueltos por el comprobante %1").arg(id), e);
        return false;
    }
}

// The annulment's steps.
bool Anular(qint32 IdCobroPago, quint8 EstadoAE)
{
    const qint32 id = IdCobroPago;
    const quint8 e = EstadoAE;
    // Every step runs even when one before it could not do its part, so that
    // as much as possible is marked; any of them failing makes the annulment
    // partial, and that is reported as a failure. Each step can be run again:
    // a failed annulment is completed by running it once more.
    const std::vector<std::function<bool()>> pasos{
        [&] { return DeleteRegsComprobantesOtrosTributos(id, false, e); },
        [&] { return TratarDetallePago(id, e); },
        [&] { return DeleteRegsComprobantesDetallePago(id, false, e); },
        [&] { return DeleteRegsComprobantesComisiones(id, e); },
        [&] { return AnularDevolucionesComisiones(id, e); },
        [&] { return DevolverSaldosYMarcarRelaciones(id, e); },
        [&] { return DeleteRegRelacionCompsSaldosAfectado(id, false, e); },
        [&] { return DeleteRegCtaCte(id, false, e); },
        [&] { return DeleteRegGasto(id, false, e); },
        [&] { return DeleteRegCaja(id, false, e); },
        [&] { return DeleteCajaCentroDeCostosDetWithComprobante(id); },
        [&] { return DeleteRegComprobante(id, false, nullptr, e); },
    };
    bool completo = true;
    try {
        for (const auto& paso : pasos)
            completo = paso() && completo;
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Anulación del cobro/pago %1").arg(id), e);
        return false;
    } catch (const AppError& e) {
        LogFalla(QStringLiteral("Anulación del cobro/pago %1").arg(id), e);
        return false;
    }
    return completo;
}

} // namespace

bool AnularEliminarCobroPago(qint32 IdCobroPago, quint8 EstadoAE)
{
    if (IdCobroPago == 0 || !EstadosAnulacion.contains(EstadoAE))
        return false;
    // On its own, the annulment is an operation of many writes: a journal row
    // before its first write, removed when it completed; one that did not
    // complete (or whose workstation died on the way) is run again by the
    // recovery with the same state.
    std::optional<TOperacionEnCurso> operacion;
    const QString donde = QStringLiteral("Anulación del cobro/pago %1").arg(IdCobroPago);
    try {
        operacion.emplace('A', EstadoAE, IdCobroPago);
    } catch (const DbError& e) {
        LogFalla(donde, e);
        return false;
    } catch (const AppError& e) {
        LogFalla(donde, e);
        return false;
    }
    if (!Anular(IdCobroPago, EstadoAE))
        return false;
    try {
        operacion->Terminar();
    } catch (const DbError& e) {
        LogFalla(donde, e);
        return false;
    } catch (const AppError& e) {
        LogFalla(donde, e);
        return false;
    }
    return true;
}

bool AnularCobroPagoEnOperacion(qint32 IdCobroPago, quint8 EstadoAE, TOperacionEnCurso& op)
{
    if (IdCobroPago == 0 || !EstadosAnulacion.contains(EstadoAE))
        return false;
    if (op.Terminada())
        throw AppError(kSinOperacionAbierta);
    return Anular(IdCobroPago, EstadoAE);
}

void DeleteComprobantesDentroDeCompDetallePago(qint32 IdCobro, quint8 EstadoAE)
{
    TratarDetallePago(IdCobro, EstadoAE);
}

bool DeleteComprobantesDentroDeCompDetallePagoCompleto(qint32 IdCobro, quint8 EstadoAE)
{
    return TratarDetallePago(IdCobro, EstadoAE);
}

bool DeleteRegsComprobantesComisiones(qint32 IdCompMaestro, quint8 EstadoAE)
{
    if (IdCompMaestro == 0)
        return false;
    try {
        const QString id = N(IdCompMaestro);
        Conexion().exec(
            QStringList{QStringLiteral("UPDATE Comprobantes AS C"), QStringLiteral("  SET C.Estado:= ") + N(EstadoAE),
                        QStringLiteral("WHERE (C.TipoComprobante = 113)"),
                        QStringLiteral("      AND ((C.Id_Comprobante IN (SELECT R.Id_SubComprobante FROM "
                                       "ComprobantesAfectadosSaldos AS R WHERE (R.Id_Comprobante = ") +
                            id + QStringLiteral(")))"),
                        QStringLiteral("           OR (C.Id_Comprobante IN (SELECT M.Id_SubComprobante FROM "
                                       "CCEmpre AS M WHERE (M.Id_Comprobante = ") +
                            id + QStringLiteral("))));")}
                .join(QLatin1Char('\n')));
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Comisiones del comprobante %1").arg(IdCompMaestro), e);
        return false;
    }
    return true;
}

bool AnularDevolucionesComisiones(qint32 IdCompMaestro, quint8 EstadoAE)
{
    if (IdCompMaestro == 0)
        return false;
    struct Devolucion {
        qint32 id = 0;
        quint8 tipo = 0;
    };
    std::vector<Devolucion> devoluciones;
    try {
        // Whatever the state of the link: a run cut short is completed.
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT DISTINCT Id_SubComprobante, TipoSub\n"
                                                      "FROM ComprobantesAfectadosSaldos\n"
                                                      "WHERE (Id_Comprobante = ") +
                                       N(IdCompMaestro) +
                                       QStringLiteral(")AND(TipoSub IN (111, 112))\nORDER BY Id_SubComprobante;"));
        while (q.next()) {
            const Fila f(q.record());
            devoluciones.push_back({qint32(f.i64("Id_SubComprobante")), quint8(f.i64("TipoSub"))});
        }
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Devoluciones de comisiones del comprobante %1").arg(IdCompMaestro), e);
        return false;
    }
    bool ok = true;
    for (const Devolucion& d : devoluciones) {
        // A refund came off the voucher's balance (its own relation row says
        // how much); a discount only points at its note and moved none.
        if (d.tipo == 112)
            ok = DevolverSaldosYMarcarRelaciones(d.id, EstadoAE) && ok;
        else
            ok = DeleteRegRelacionCompsSaldos(d.id, false, EstadoAE) && ok;
        ok = DeleteRegCtaCte(d.id, false, EstadoAE) && ok;
        ok = DeleteRegComprobante(d.id, false, nullptr, EstadoAE) && ok;
    }
    return ok;
}

} // namespace trv
