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
    h.DeleteComprobantesDentroDeCompDetallePago = &DeleteComprobantesDentroDeCompDetallePagoCompleto;
    SetAnulacionOtrosSubsistemas(h);
}

} // namespace trv
