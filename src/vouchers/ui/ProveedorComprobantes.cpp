/*
 * Registers the provider of the voucher windows and runs the picker of vouchers to associate.
 */
#include "vouchers/ui/ProveedorComprobantes.h"

namespace trv {

void InstalarComprobantesUi()
{
    // Static, so that the registered object outlives this call.
    static TComprobantesUi comprobantes;
    Proveedor<TProveedorComprobantes>::Registrar(comprobantes);
}

std::optional<QString> ElegirComprobantesAsociar(const QString& Titulo, const QString& Ids, const TPreguntasPantalla&)
{
    QString lista = Ids;
    if (PrendeFrmComprobantesMuestraXIds(Titulo, lista) != 1)
        return std::nullopt;
    return QStringLiteral("(") + lista + QStringLiteral(")");
}

} // namespace trv
