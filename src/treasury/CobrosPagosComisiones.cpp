#include "treasury/CobrosPagosComisiones.h"

namespace trv {

// Placeholders until commissions are built: nothing is paid.
bool PagarComisionVendedor(const TRComprobante&, const TAComprobantesImpagos&)
{
    return true;
}

bool PagarComisionVendedorPorNotaCredito(const TRComprobante&)
{
    return true;
}

bool PagarComisionCobrador(TRComprobante&, qint32, const TConformacionCobrosPagos*)
{
    return true;
}

} // namespace trv
