#include "treasury/CobrosPagosRetenciones.h"

namespace trv {

// Placeholder until the certificates are built: nothing is saved.
bool GuardarComfRetenciones(const TRComprobante&, TConformacionCobrosPagos&)
{
    return true;
}

} // namespace trv
