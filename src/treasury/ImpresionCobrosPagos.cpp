#include "treasury/ImpresionCobrosPagos.h"

#include "printing/Formularios.h"
#include "treasury/CobrosPagosServicios.h"
#include "treasury/ImpresionRecibos.h"
#include "vouchers/ComprobantesConsultas.h"

namespace trv {

void InstalarImpresionCobrosPagos(const TPreguntasImpresion& P)
{
    TServiciosCobrosPagos& s = ServiciosCobrosPagos();
    s.DeterminarTipoForm = [P](const TRComprobante& C, quint8 CodigoProvincia) {
        const bool fe = C.IdComprobante != 0 && EsComprobanteFE(C.IdComprobante);
        const bool concepto = C.IdComprobante != 0 && EsComprobanteDeConcepto(C.IdComprobante);
        return DeterminarTipoForm(fe, concepto, C.IdPtoVta, C.TipoComprobante, CodigoProvincia, P);
    };
    s.FormPoseeNota = [] { return FrmPoseeNota(); };
    ImpresoresComprobantes().RecibosOrdenPago = [](const TRComprobante& C, const TPreguntasImpresion& Q) {
        ImprimeRecibos_OrdenPago(C, Q);
    };
    s.ImprimirComprobante = [P](const TRComprobante& C) {
        QString pdf;
        ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, P);
    };
}

} // namespace trv
