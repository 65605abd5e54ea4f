#pragma once
// The invoicing windows as the units below reach them (TProveedorFacturacion,
// entities/Proveedores.h): the fiscal printer's copies and the card brands
// window; and the company searches the invoicing windows open.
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
};

} // namespace trv
