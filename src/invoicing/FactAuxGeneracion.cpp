#include "invoicing/FactAuxGeneracion.h"

#include "core/seam/Proveedores.h"

namespace trv {

bool GenerarComprobante(TEditorFacturador&, const TPreguntasGeneracion&)
{
    throw ErrorNoDisponible(QStringLiteral("Terminar [F9]"));
}

} // namespace trv
