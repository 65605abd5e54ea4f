#include "invoicing/FactAuxRegistro.h"

#include "core/seam/Proveedores.h"

namespace trv {

bool RegistrarComprobanteNuevo(TEditorFacturador&, TRComprobante&, const TPreguntasGuardado&)
{
    throw ErrorNoDisponible(QStringLiteral("Terminar [F9]"));
}

} // namespace trv
