/*
 * Gives the two services whose default raises an error instead of choosing nothing, and the shared
 * object that has only defaults.
 */
#include "invoicing/ServiciosFacturador.h"

#include "core/seam/Proveedores.h"

namespace trv {

std::optional<qint32> TServiciosFacturador::PedirArticuloCodigo(const QString& titulo)
{
    throw ErrorNoDisponible(titulo);
}

bool TServiciosFacturador::VerificarCompra(TEditorFacturador&, TComprobanteTmp&)
{
    throw ErrorNoDisponible(QStringLiteral("Verifique los Totales del Comprobante"));
}

TServiciosFacturador& ServiciosFacturadorNulos()
{
    // Built at the first call; every caller gets this same object.
    static TServiciosFacturador nulos;
    return nulos;
}

} // namespace trv
