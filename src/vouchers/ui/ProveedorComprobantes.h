#pragma once
// The voucher windows as the units below reach them (TProveedorComprobantes,
// entities/Proveedores.h): the inspector, the lists and the picker, the
// company's vouchers, and the choice of the vouchers a credit or debit note
// is associated with.
#include "entities/Proveedores.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/SetOfTipoComprobante.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"
#include "vouchers/ui/ListadosComprobantesUi.h"

#include "core/reports/ResultadoPantalla.h"

#include <QString>

#include <optional>

namespace trv {

// Registers the voucher windows' provider; the program calls it once at start.
void InstalarComprobantesUi();

// The list of the vouchers of Ids ("(1,2)") to choose some under the title:
// the chosen ids as "(1,2)", nothing when the list was left without a choice.
std::optional<QString> ElegirComprobantesAsociar(const QString& Titulo, const QString& Ids,
                                                 const TPreguntasPantalla& P);

class TComprobantesUi final : public TProveedorComprobantes {
public:
    void ComprobantesEmpresa(qint32 IdEmpresa) override
    {
        // Types and states first; the list by dates of the company; each
        // voucher chosen opens in the inspector; leaving the list goes back
        // to the types.
        for (;;) {
            SetOfTipoComprobante tipos;
            SetOfEstadoComprobante estados;
            if (PrendeFrmComprobantesTiposEstados(tipos, estados, true, true, true) != 1)
                return;
            for (;;) {
                TRComprobante c;
                if (PrendeFrmComprobantesMuestra(QString(), true, true, IdEmpresa, tipos, estados, c) != 1)
                    break;
                PrendeFrmComprobantesABMxId(c.IdComprobante);
            }
        }
    }
    qint32 GetCantComprobantesEmpresa(qint32 IdEmpresa) override
    {
        return GetCantComprobantesTipoXEmpresa(IdEmpresa, 0, 0, {}, {});
    }
    void VerComprobante(qint32 IdComp) override { PrendeFrmComprobantesABMxId(IdComp); }
    void ComprobantesMuestra(const QString& Titulo, const QString& IdsComp) override
    {
        QString lista = IdsComp;
        PrendeFrmComprobantesMuestraXIds(Titulo, lista);
    }
    void ComprobantesSinBalancear(const QString& Titulo, const QString& IdsComp) override
    {
        QString lista = IdsComp;
        PrendeFrmComprobantesMuestraSinBalancearXIds(Titulo, lista);
    }
    qint32 ElegirComprobante(const QString& IdsIN, const QString& Titulo) override
    {
        TRComprobante c;
        return PrendeFrmComprobantesMuestraXIdsGetSoloUno(Titulo, IdsIN, c) == 1 ? c.IdComprobante : 0;
    }
    void ImprimirComprobantes(const QString& IdsIN) override { PrendeFrmComprobantesRptComprobantesXWhereIdsIN(IdsIN); }
    void InformeComprobantes(const QString& Titulo, const QString& IdsIN) override
    {
        PrendeFrmComprobantesRptConDetalleXIdsComp(Titulo, IdsIN, QString());
    }
    qint32 ElegirPuntoDeVenta(qint64 IdEntidad) override
    {
        quint16 id = 0;
        return PrendeFrmPuntosDeVentasMuestra(IdEntidad, {}, id) == 1 ? qint32(id) : 0;
    }
    qint32 ElegirPuntoDeVentaDe(const QString& IdsIN) override
    {
        quint16 id = 0;
        return PrendeFrmPuntosDeVentasWIdsIN(IdsIN, id) == 1 ? qint32(id) : 0;
    }
};

} // namespace trv
