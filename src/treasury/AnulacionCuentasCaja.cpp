/*
 * Connects voucher annulment to the cash, current-account and collection routines by copying the
 * current hook set, replacing its own entries and storing it back; starting from an empty set
 * would lose hooks installed earlier.
 */
#include "treasury/AnulacionCuentasCaja.h"

#include "treasury/Caja.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComprobantesAnulacion.h"

namespace trv {

void InstalarAnulacionCuentasCaja()
{
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteRegCtaCte = &DeleteRegCtaCte;
    h.DeleteRegCtaCteXSubComp = &DeleteRegCtaCteXSubComp;
    h.DeleteRegCaja = &DeleteRegCaja;
    h.DeleteRegGasto = &DeleteRegGasto;
    h.AnularEliminarCobroPago = &AnularEliminarCobroPago;
    h.AnularComisionesNotaCredito = [](qint32 IdComp, quint8 Estado) {
        // Both run even when the first could not do all its part.
        const bool descuentos = AnularDevolucionesComisiones(IdComp, Estado);
        // The call stands left of && so that it runs even when descuentos is false.
        return DeleteRegsComprobantesComisiones(IdComp, Estado) && descuentos;
    };
    h.DeleteComprobantesDentroDeCompDetallePago = &DeleteComprobantesDentroDeCompDetallePagoCompleto;
    SetAnulacionOtrosSubsistemas(h);
}

} // namespace trv
