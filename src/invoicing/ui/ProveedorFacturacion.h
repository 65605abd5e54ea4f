#pragma once
// The invoicing windows as the units below reach them (TProveedorFacturacion,
// entities/Proveedores.h): the voucher editor on a saved voucher, the fiscal
// printer's copies and the card brands window, the dispatch history and the
// financing parameters; and the
// company searches the invoicing windows open.
#include "core/ui/FrmProgreso.h"
#include "core/ui/Pantalla.h"
#include "entities/Proveedores.h"
#include "invoicing/ImpFiscales.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "vouchers/ComprobantesLectura.h"

namespace trv {

// Registers the invoicing provider and the company searches of the dispatch,
// card plans and mixed collection windows; the program calls it once at start.
void InstalarFacturacionUi();

class TFacturacionUi final : public TProveedorFacturacion {
public:
    // The fiscal printer's copies, with the progress window.
    void CopiaFiscalComprobante(qint32 IdComp) override
    {
        FrmProgreso progreso(kCaptionCopiaFiscal);
        ObtenerCopiaComprobanteDeControladorFiscal(IdComp, PreguntasAlUsuario(), &progreso);
    }
    bool CopiaFiscalCierreZ(qint32 IdComp) override
    {
        TRComprobante c;
        if (!GetRComprobante(IdComp, c))
            return false;
        FrmProgreso progreso(kCaptionCopiaFiscal);
        return ObtenerCopiaCierreZDeControladorFiscal(c, PreguntasAlUsuario(), &progreso);
    }
    bool MarcasTarjetas() override { return PrendeFrmTarjetasABM() == mrOk; }
    // The editor on a saved order, quote, delivery note or work order, its
    // quantities free to go over the original ones.
    void EditarComprobante(qint32 IdComp) override;
    // The voucher's dispatch history.
    void Expedicion(qint32 IdComp) override;
    // The voucher's financing parameters; a new set saved there governs the
    // voucher from then on.
    void ParametrosFinanciacion(qint32 IdComp, const QString& Titulo) override;
};

} // namespace trv
