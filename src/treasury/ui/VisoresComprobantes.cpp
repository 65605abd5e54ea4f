/*
 * Gives the imputation services their voucher viewer and picker, both backed by the voucher
 * windows, and installs the cheque detail in the same call.
 */
#include "treasury/ui/VisoresComprobantes.h"

#include "treasury/CobrosPagosImputacion.h"
#include "treasury/ui/FrmChequesABM.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

namespace trv {

void InstalarVisoresComprobantesImputacion()
{
    TServiciosImputacion& s = ServiciosImputacion();
    s.VerComprobante = [](qint32 IdComp) { PrendeFrmComprobantesABMxId(IdComp); };
    s.ElegirComprobante = [](const QString& IdsIN, const QString& Titulo) -> qint32 {
        TRComprobante c;
        // 0 means nothing was chosen, so callers must test for it before using the result as an
        // id.
        return PrendeFrmComprobantesMuestraXIdsGetSoloUno(Titulo, IdsIN, c) == 1 ? c.IdComprobante : 0;
    };
    // The statements open the cheque detail on a cheque line.
    InstalarDetalleCheques();
}

} // namespace trv
