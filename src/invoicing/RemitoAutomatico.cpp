/*
 * Switches the editor and its work voucher from invoice to delivery note and back.
 * PtoVtaRemitoAutomatico decides whether a note applies, and its result is the point of sale
 * PasarARemito takes. PasarARemito returns the invoice's state, which the caller has to keep and
 * hand to VolverDeRemito, as nothing here stores it. Both post a line being edited first, then
 * change editor and header, store the header and refresh the grid.
 */
#include "invoicing/RemitoAutomatico.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/TiposFacturador.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"

namespace trv {

namespace {
constexpr quint8 kTipoRemito = 25;
}

QString PreguntaGenerarRemito()
{
    return QStringLiteral("Generar el ") + GetNombreTipoComp(kTipoRemito) + QStringLiteral(" correspondiente?");
}

QString MensajeRemitoSinPendiente(const QString& NombreRemito)
{
    return QStringLiteral("No se encontró un ") + NombreRemito +
           QStringLiteral(" pendiente del cliente: la Factura no se generó.\nEl ") + NombreRemito +
           QStringLiteral(" generado queda pendiente de facturar.");
}

bool PreguntaPtoVtaAlFacturar()
{
    return VariantABool(Conexion().MyTSucursales.value(QStringLiteral("PreguntaPtoVtaAlFacturar")));
}

quint16 PtoVtaRemitoAutomatico(const TEditorFacturador& ed, const TComprobanteTmp& f, bool AccionActiva)
{
    if (ed.EsCompra || ed.TipoFacturador() != TFFactArticulos || !FacturasDeVenta.contains(f.Cab.Tipo) || !AccionActiva)
        return 0;
    if (ed.ProcesandoComprobanteBase) {
        // A voucher made from another one gets the automatic note only when that base is of type 6
        // or 22.
        const quint8 base = GetTipoComp(ed.IdCompOri);
        if (base != 6 && base != 22)
            return 0;
    }
    const int pv = GetIdPtoVtaRemitos();
    // The sign is tested on the int, before the cast: -1 as quint16 would pass for point of sale
    // 65535. Zero copies of type 25 means that the point of sale prints no notes.
    if (pv <= 0 || GetCantCopiasComprobante(quint16(pv), kTipoRemito) == 0)
        return 0;
    return quint16(pv);
}

TEstadoAntesRemito PasarARemito(TGrdFact& g, quint16 IdPtoVtaRemito)
{
    TEditorFacturador& ed = g.ed;
    TComprobanteTmp& f = g.f;
    if (g.EnEdicion())
        g.Post();
    TEstadoAntesRemito e;
    // Everything is copied before the lines below clear the three switches and overwrite the
    // header; taken later, the copy would describe the note.
    e.TipoFacturador = ed.TipoFacturador();
    e.Tipo = f.Cab.Tipo;
    e.IdPtoVta = f.Cab.IdPtoVta;
    e.NroPtoVta = f.Cab.NroPtoVta;
    e.IdEmpresa = f.Cab.IdEmpresa;
    e.IdVendedor = f.Cab.IdVendedor;
    e.CodCondIVA = f.Cab.CodCondIVA;
    e.EsFiscal = ed.EsFiscal;
    e.EsWS = ed.EsWS;
    e.ESWSFex = ed.ESWSFex;

    ed.EsFiscal = ed.EsWS = ed.ESWSFex = false;
    ed.SetTipoFacturador(TFRemitoArticulos);
    f.Cab.Tipo = kTipoRemito;
    f.Cab.IdPtoVta = IdPtoVtaRemito;
    f.Cab.NroPtoVta = GetNroPtoVta(IdPtoVtaRemito);
    f.Cab.EsFE = false;
    f.Cab.EsFiscal = false;
    TRCAI cai;
    if (GetRCAI(IdPtoVtaRemito, kTipoRemito, cai)) {
        f.Cab.CAIE = cai.CAI.str();
        f.Cab.CAIEVto = cai.FechaVto;
    }
    GuardarComprobanteTmp(f);
    SetDetalleTodosPendientes(ed, kTipoRemito, ed.BajaStockSoloConRemito);
    g.Refrescar();
    return e;
}

void VolverDeRemito(TGrdFact& g, const TEstadoAntesRemito& e)
{
    TEditorFacturador& ed = g.ed;
    TComprobanteTmp& f = g.f;
    if (g.EnEdicion())
        g.Post();
    ed.SetTipoFacturador(e.TipoFacturador);
    TREmpresa E;
    // When the customer cannot be read, the editor keeps the one it has and the rest of the state
    // is still restored.
    if (GetREmpresa(EmpOrdXId, QVariant(e.IdEmpresa), E)) {
        ed.Emp = E;
        AsignarEmpresaACompTMP(ed, f, E);
        AsignarTipoPrecioACompTMP(ed, f, E);
    }
    // Has to follow the assignment of E, which replaces the whole of ed.Emp, seller included; the
    // seller saved from the invoice wins over the customer's own.
    ed.Emp.Id_Vendedor = qint32(e.IdVendedor);
    ed.EsFiscal = e.EsFiscal;
    ed.EsWS = e.EsWS;
    ed.ESWSFex = e.ESWSFex;
    f.Cab.Tipo = e.Tipo;
    f.Cab.IdPtoVta = e.IdPtoVta;
    f.Cab.NroPtoVta = e.NroPtoVta;
    f.Cab.EsFE = e.EsWS;
    // VAT condition and seller are set after the customer was assigned to the header, so the
    // invoice's saved values are the ones stored.
    f.Cab.CodCondIVA = e.CodCondIVA;
    f.Cab.IdVendedor = e.IdVendedor;
    GuardarComprobanteTmp(f);
    g.Refrescar();
    // The customer is back: so is its VAT display.
    g.ActualizarEstado();
}

qint32 RemitoPendienteDe(qint64 IdEmpresa) { return GetUltIdRemitoNoFacturadoXEmpresa(kTipoRemito, qint32(IdEmpresa)); }

} // namespace trv
