/*
 * Records what a collection or payment did to the vouchers it settles: one function writes the
 * relation rows, the other the new balances. Both walk the same array from 1, skip the unused
 * entries and turn a failure into one fixed message. Neither opens a transaction, so what was
 * written before a failure is the caller's to undo.
 */
#include "treasury/CobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/settings/Log.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

namespace trv {


// A voucher owing 1000 that is paid 400 gets a row with 1000, 400 and 600. The three figures are
// taken from the entry as they stand; nothing is recalculated here.
bool GuardaRelacionCobro_CompsAfectadosSaldos(const TRComprobante& Cobro, const TAComprobantesImpagos& CImpagos)
{
    const QString error = QStringLiteral("Error al Guardar Realación Comprobante Pago/Comprobantes afectados");
    try {
        for (int i = 1; i <= CMaxComprobantesImpagos; ++i) {
            const TRComprobanteImpago& e = CImpagos[i];
            if (!EsRComprobanteAsignado(e.C))
                continue;
            // A relation row that is not written would leave the paid
            // voucher's new balance without its cause: the save must fail.
            if (!InsertRegRelacionCompsSaldos(Cobro.IdComprobante, 0, e.C.IdComprobante, e.C.Saldo, e.ImporteAImputar,
                                              e.SaldoRestante, e.EstadoPos))
                throw AppError(error);
        }
    } catch (const DbError& e) {
        AgregaLOG(error + QStringLiteral(": ") + e.text());
        throw AppError(error);
    }
    return true;
}

bool PagarCompAfectadosYCambiarSaldos(const TAComprobantesImpagos& CImpagos, TDateTime FechaPago,
                                      bool LeidosEnEsteGuardado)
{
    if (!EsAComprobantesImpagosAsignado(CImpagos))
        return true;
    const QString error = QStringLiteral("Error al cambiar saldos de comprobantes Afectados");
    try {
        bool hecho = false;
        for (int i = 1; i <= CMaxComprobantesImpagos; ++i) {
            const TRComprobanteImpago& e = CImpagos[i];
            if (!EsRComprobanteAsignado(e.C))
                continue;
            // Every voucher in use must take its new balance; one that cannot
            // be read back or rewritten fails the save.
            TRComprobante C;
            if (LeidosEnEsteGuardado) {
                if (e.C.IdComprobante == 0)
                    throw AppError(error);
                // Apart from the id and what is set below, C keeps its default values, so this
                // path must name the columns it writes.
                C.IdComprobante = e.C.IdComprobante;
            } else if (!GetRComprobante(e.C.IdComprobante, C)) {
                throw AppError(error);
            }
            C.Saldo = e.SaldoRestante;
            C.Estado = e.EstadoPos;
            if (e.EstadoPos == 1)
                C.FechaPago = FechaPago;
            if (LeidosEnEsteGuardado) {
                // The row as read with its balance, state and payment date
                // changed: only those are written.
                QStringList columnas{QStringLiteral("Saldo"), QStringLiteral("Estado")};
                // Same condition as above: otherwise a part payment would write the unset date of
                // C.
                if (e.EstadoPos == 1)
                    columnas << QStringLiteral("FechaPago");
                Conexion().exec(ColumnasComprobante().update(C, columnas));
            } else {
                UpdateRegComprobante(C);
            }
            hecho = true;
        }
        return hecho;
    } catch (const DbError& e) {
        AgregaLOG(error + QStringLiteral(": ") + e.text());
        throw AppError(error);
    } catch (const AppError& e) {
        // The errors raised in the loop already carry this text; only a different one has a reason
        // worth logging before it is replaced.
        if (e.text() != error)
            AgregaLOG(error + QStringLiteral(": ") + e.text());
        throw AppError(error);
    }
}

} // namespace trv
