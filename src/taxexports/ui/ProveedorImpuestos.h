#pragma once
// The tax registers, the taxpayer register of the agency and the tax-export
// windows as the units below reach them (TProveedorImpuestos,
// entities/Proveedores.h).
#include "core/ui/Pantalla.h"
#include "einvoicing/WsFE.h"
#include "entities/Proveedores.h"
#include "printing/ui/FrmWebVerificaCUIT.h"
#include "taxexports/Pami.h"
#include "taxexports/ui/ActualizarPadrones.h"
#include "taxexports/ui/FrmAgentePercsRetsABM.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"

namespace trv {

// Registers the tax provider; the program calls it once at start.
void InstalarImpuestosUi();

class TImpuestosUi final : public TProveedorImpuestos {
public:
    bool PadronAgipGetPorcDeEmp(qint32 IdEmp, TDateTime Periodo) override
    {
        return ActualizarPadronAgip(IdEmp, ToQDate(Periodo));
    }
    bool PadronArbaGetPorcDeEmp(qint32 IdEmp, TDateTime Periodo) override
    {
        return ActualizarPadronArba(IdEmp, ToQDate(Periodo));
    }
    int PrendeFrmAgentePercsRetsABM(const QString& Titulo, qint32& IdAgPercRet) override
    {
        return int(trv::PrendeFrmAgentePercsRetsABM(Titulo, IdAgPercRet));
    }
    bool GetDatosFromAFIP(const QString& NroCUIT, TREmpresa& E, QString& EstadoClave) override
    {
        return trv::GetDatosFromAFIP(NroCUIT, E, EstadoClave, PreguntasAlUsuario());
    }
    int PrendeFrmWebVerificaCUIT(const TREmpresa& E) override { return trv::PrendeFrmWebVerificaCUIT(E); }
    void FormLibroIva(qint32 IdComp) override { PrendeFrmComprobantesABMLIvaxID(IdComp); }
    TResultadoPantalla ExportarPami(qint64 IdComp, const TPreguntasPantalla& P) override
    {
        return ExportarComp2Pami(IdComp, ImprimirPdfPami, P);
    }
};

} // namespace trv
