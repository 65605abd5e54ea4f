#pragma once
// Registers the printing of vouchers (TProveedorImpresion,
// vouchers/Proveedores.h) on the voucher printing of the printing unit:
// the form chosen for the voucher's type at its point of sale, printed
// (previewed, or written to PDF) with that point of sale's settings. The
// withholding certificates of a payment print on their forms this way, and
// receipts and payment orders on the receipt printer (ImpresionRecibos.h).
#include "printing/ComprobantesImpGral.h"
#include "printing/Formularios.h"
#include "treasury/MailComprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/Proveedores.h"

namespace trv {

// The questions (copies) and messages (a missing form) go to P; the mail's
// own questions to PreguntasMail(). The summary form is invoicing's.
void InstalarImpresionCobrosPagos(const TPreguntasImpresion& P);


// The voucher's form chosen and printed with the questions of the program.
// Invoicing extends it with the summary form (ImpresionComprobante.h).
class TImpresionTesoreria : public TProveedorImpresion {
public:
    explicit TImpresionTesoreria(const TPreguntasImpresion& P) : m_p(P) {}
    bool DeterminarTipoForm(const TRComprobante& C, quint8 CodigoProvincia) override
    {
        const bool fe = C.IdComprobante != 0 && EsComprobanteFE(C.IdComprobante);
        const bool concepto = C.IdComprobante != 0 && EsComprobanteDeConcepto(C.IdComprobante);
        return trv::DeterminarTipoForm(fe, concepto, C.IdPtoVta, C.TipoComprobante, CodigoProvincia, m_p);
    }
    bool FormPoseeNota() override { return FrmPoseeNota(); }
    void ImprimirComprobante(const TRComprobante& C) override
    {
        QString pdf;
        trv::ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, m_p);
    }
    void Reimprimir(const TRComprobante& C, quint8 CodigoProvincia) override
    {
        if (DeterminarTipoForm(C, CodigoProvincia))
            ImprimirComprobante(C);
    }
    // The mail asks through the program's questions (PreguntasMail), which
    // answer the copies and forms questions as printing does.
    bool MailActivo() override { return MailComprobantesActivo(); }
    void EnviarComprobanteXMail(const TRComprobante& C) override
    {
        trv::EnviarComprobanteXMail(false, C, false, PreguntasParaMail());
    }
    void EnviarCuentaCorriente(ReporteQr& QR, const TREmpresa& E, TDateTime FDesde, TDateTime FHasta) override
    {
        trv::EnviarCuentaCorriente(QR, E, FDesde, FHasta, PreguntasParaMail());
    }

protected:
    // The mail's questions with printing's own for the copies and forms.
    TPreguntasMail PreguntasParaMail() const
    {
        TPreguntasMail p = PreguntasMail();
        static_cast<TPreguntasImpresion&>(p) = m_p;
        if (PreguntasMail().Confirmar)
            p.Confirmar = PreguntasMail().Confirmar;
        if (PreguntasMail().Avisar)
            p.Avisar = PreguntasMail().Avisar;
        return p;
    }

    TPreguntasImpresion m_p;
};

} // namespace trv
