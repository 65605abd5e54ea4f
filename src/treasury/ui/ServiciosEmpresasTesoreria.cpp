/*
 * Fills the shared table of company services with functions that open treasury and voucher
 * windows, so a caller needs only the table. The functions capture nothing and work from their
 * arguments alone. A later assignment to the same slot replaces the one made here.
 */
#include "treasury/ui/ServiciosEmpresasTesoreria.h"

#include "entities/ServiciosEmpresas.h"
#include "treasury/CreditoCtaCte.h"
#include "treasury/TCuentas.h"
#include "treasury/ui/FrmCentroDeCostosCptos.h"
#include "treasury/ui/FrmChequesMuestra.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "treasury/ui/FrmCtaCteRiesgoFinanciero.h"
#include "vouchers/SetOfTipoComprobante.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"

namespace trv {

void InstalarServiciosEmpresasTesoreria()
{
    TServiciosEmpresas& s = ServiciosEmpresas();
    s.CuentaCorrienteEmpresa = [](const TREmpresa& E) { PrendeFrmCuentaCorrienteMuestra(E, 0, false); };
    s.ChequesEmpresa = [](const TREmpresa& E, TFiltroChequesEmpresa Filtro, TDateTime FDesde, TDateTime FHasta) {
        TRCheque ch;
        // The filter becomes three flags, at most one of them true: XFechaDeposito gives false,
        // false, true.
        PrendeFrmChequesMuestra(Filtro == TFiltroChequesEmpresa::EnCartera,
                                Filtro == TFiltroChequesEmpresa::XFechaRecibido,
                                Filtro == TFiltroChequesEmpresa::XFechaDeposito, true, false, E, FDesde, FHasta, ch);
    };
    s.RiesgoFinancieroEmpresa = [](const TREmpresa& E) {
        TRVerificadorCredito rvc;
        // Must come before the window, which shows what the check left in rvc; its result does not
        // stop the window from opening.
        CheckLimiteCtaCte(E.IdEmpresa, 0, E.Divisa, rvc);
        PrendeFrmCtaCteRiesgoFinanciero(rvc);
    };
    s.ElegirCentroDeCostos = [](qint32& IdCCCpto, qint32& IdSubCCCpto) {
        return int(PrendeFrmCentroDeCostosCptosMuestra(IdCCCpto, IdSubCCCpto));
    };
    s.ComprobantesEmpresa = [](qint32 IdEmpresa) {
        // Types and states first; the list by dates of the company; each
        // voucher chosen opens in the inspector; leaving the list goes back
        // to the types.
        for (;;) {
            SetOfTipoComprobante tipos;
            SetOfEstadoComprobante estados;
            // The only way out of the service. Both sets are declared inside the loop, so each
            // round starts with new ones.
            if (PrendeFrmComprobantesTiposEstados(tipos, estados, true, true, true) != 1)
                return;
            for (;;) {
                TRComprobante c;
                // Runs again after each voucher with the same types and states, so the choice
                // holds until the list is left.
                if (PrendeFrmComprobantesMuestra(QString(), true, true, IdEmpresa, tipos, estados, c) != 1)
                    break;
                PrendeFrmComprobantesABMxId(c.IdComprobante);
            }
        }
    };
}

} // namespace trv
