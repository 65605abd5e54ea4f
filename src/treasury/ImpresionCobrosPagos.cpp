/*
 * Connects voucher code to the treasury's printing: one printer object is registered as provider,
 * and a hook prints receipts and payment orders.
 */
#include "treasury/ImpresionCobrosPagos.h"

#include "printing/Formularios.h"
#include "treasury/ImpresionRecibos.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/Proveedores.h"

#include <optional>

namespace trv {

void InstalarImpresionCobrosPagos(const TPreguntasImpresion& P)
{
    // Static, so the registered object outlives this call; a further call rebuilds it.
    static std::optional<TImpresionTesoreria> impresion;
    impresion.emplace(P);
    Proveedor<TProveedorImpresion>::Registrar(*impresion);
    ImpresoresComprobantes().RecibosOrdenPago = [](const TRComprobante& C, const TPreguntasImpresion& Q) {
        ImprimeRecibos_OrdenPago(C, Q);
    };
}

} // namespace trv
