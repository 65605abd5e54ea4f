#pragma once
// The treasury's windows and sums as the units below reach them
// (TProveedorTesoreria, entities/Proveedores.h): the company master window's
// current account, cheques, credit risk and cost-centre picker, the cheque
// detail of the statements and the inspector, the seller's commission paid
// and the company's balance.
#include "core/ui/Pantalla.h"
#include "entities/Proveedores.h"
#include "treasury/Cheques.h"
#include "treasury/CobrosPagosComisiones.h"
#include "treasury/CreditoCtaCte.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "treasury/TCheques.h"
#include "treasury/TCuentas.h"
#include "treasury/ui/FrmCentroDeCostosCptos.h"
#include "treasury/ui/FrmChequesABM.h"
#include "treasury/ui/FrmChequesMuestra.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "treasury/ui/FrmCtaCteRiesgoFinanciero.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/TComprobantes.h"

namespace trv {

// Registers the treasury's provider; the program calls it once at start.
void InstalarTesoreriaUi();

// The interrupted operations undone, and what was done told; the module
// runs it when it starts.
void RecuperarOperacionesAlIniciar();

class TTesoreriaUi final : public TProveedorTesoreria {
public:
    void CuentaCorrienteEmpresa(const TREmpresa& E) override { PrendeFrmCuentaCorrienteMuestra(E, 0, false); }
    void ChequesEmpresa(const TREmpresa& E, TFiltroChequesEmpresa Filtro, TDateTime FDesde, TDateTime FHasta) override
    {
        TRCheque ch;
        PrendeFrmChequesMuestra(Filtro == TFiltroChequesEmpresa::EnCartera,
                                Filtro == TFiltroChequesEmpresa::XFechaRecibido,
                                Filtro == TFiltroChequesEmpresa::XFechaDeposito, true, false, E, FDesde, FHasta, ch);
    }
    void RiesgoFinancieroEmpresa(const TREmpresa& E) override
    {
        TRVerificadorCredito rvc;
        CheckLimiteCtaCte(E.IdEmpresa, 0, E.Divisa, rvc);
        PrendeFrmCtaCteRiesgoFinanciero(rvc);
    }
    int ElegirCentroDeCostos(qint32& IdCCCpto, qint32& IdSubCCCpto) override
    {
        return int(PrendeFrmCentroDeCostosCptosMuestra(IdCCCpto, IdSubCCCpto));
    }
    void VerCheque(qint64 IdCheque) override
    {
        TRCheque ch;
        if (!GetRCheque(IdCheque, ch))
            ch.IdCheque = qint32(IdCheque);
        PrendeFrmChequesABM(true, ch);
    }
    void PagarComision(qint32 IdComp) override
    {
        TRComprobante c;
        if (!GetRComprobante(IdComp, c))
            return;
        TAComprobantesImpagos impagos;
        VaciarACompImpagos(impagos);
        impagos[1].C = c;
        PagarComisionVendedor(c, impagos);
    }
    double SaldoCtaCteDeEmpresa(qint32 IdEmpresa) override { return GetSaldoCtaCteDeEmpresa(IdEmpresa); }
};

} // namespace trv
