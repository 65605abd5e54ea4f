#include "invoicing/CobroMixtoGuardar.h"

#include "articles/Articulos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/text/PorcentajeExacto.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/TarjetasPlanes.h"
#include "treasury/Caja.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosComisiones.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/CuentasColumnas.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OperacionesEnCurso.h"

#include <optional>

namespace trv {

namespace {

TImputarComprobantesImpagos& ImputarNotaCredito()
{
    static TImputarComprobantesImpagos f;
    return f;
}

ImporteExacto Exacto(double v) { return ImporteExacto::DesdeReal(v); }

// A step that answers false stops the save.
void Exigir(bool hecho)
{
    if (!hecho)
        throw AppError(kErrorGuardarCobroMixto);
}

// A cash row written and recorded into the operation together.
void InsertarCaja(const TRCaja& Ca, TOperacionEnCurso* op)
{
    Transaccion transaccion;
    InsertRegCaja(Ca);
    RegistrarFilaEnOperacion(op, 'K', Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()")));
    transaccion.Confirmar();
}

// The bank's movement of a transfer: not the movement of a saved voucher of
// its own (it carries the receipt's id, the transfer's as second id), so the
// program writes the row the ledger's rule gives for it, recorded into the
// operation in the same transaction.
void InsertarCtaCteBanco(const TRComprobante& X, TOperacionEnCurso* op)
{
    Transaccion transaccion;
    Conexion().exec(ColumnasCtaCte().insert(ArmarRCtaCteDeComprobante(X)));
    RegistrarFilaEnOperacion(op, 'M', Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()")));
    transaccion.Confirmar();
}

// What every step of one save shares.
struct TGuardado {
    const TEditorFacturador& ed;
    const TPreguntasPantalla& P;
    TRComprobante F; // the invoice as stored
    TRComprobante Cobro;
    TSumasCobroMixto Sumas;
    bool NotaCredito = false;
    QString NombreYNro;              // the invoice's type name and legal number
    TOperacionEnCurso* op = nullptr; // the save's operation, which records what it writes
};

// The bank-transfer voucher (104) of a transfer item, the bank's movement
// and its application to the receipt.
TRComprobante Transferencia(TGuardado& g, const TRCobroMixtoItem& item, const TRCaja& Ca)
{
    const TREmpresa& E = g.ed.Emp;
    TREmpresa B;
    Exigir(item.IdBanco != 0 && GetREmpresa(EmpOrdXId, QVariant(qint32(item.IdBanco)), B));
    TRComprobante V;
    Exigir(InicializaRComp(E, kTipoTransfBancaria, V, g.op));
    V.IdEmisor = E.IdEmpresa;
    V.CodigoEmisor = E.Codigo.str().left(10);
    V.IdCodigoRecibido = E.IdEmpresa;
    V.CodigoRecibido = E.Codigo.str().left(10);
    V.NombreRecibido = E.Nombre.str().left(40);
    V.IdCodigoEntregado = B.IdEmpresa;
    V.CodigoEntregado = B.Codigo.str().left(10);
    V.NombreEntregado = GetNombreEmpresa(B.IdEmpresa).left(40);
    QString concepto = QStringLiteral("de Empresa ( ") + E.Codigo.str() + QStringLiteral(" ) hacia Banco ( ") +
                       B.Codigo.str() + QStringLiteral(" )");
    if (g.NotaCredito)
        concepto = QStringLiteral("Por ") + g.NombreYNro + QLatin1Char(' ') + concepto;
    V.Concepto = concepto.left(80);
    V.Divisa = Ca.Divisa;
    V.CotizacionDivisa = Ca.Cotizacion;
    const ImporteExacto total = g.NotaCredito ? -Exacto(item.Importe) : Exacto(item.Importe);
    V.SubTotal = total.real();
    V.Total = total.real();
    Exigir(InsertRegComprobante(V, g.op) && V.IdComprobante != 0);

    TRComprobante X;
    X.IdEntidad = V.IdEntidad;
    X.IdSucursal = V.IdSucursal;
    X.IdPtoVta = V.IdPtoVta;
    X.IdComprobante = g.NotaCredito ? g.F.IdComprobante : g.Cobro.IdComprobante;
    X.IdSubComprobante = g.NotaCredito ? 0 : V.IdComprobante;
    X.TipoComprobante = kTipoTransfBancaria;
    X.Fecha = V.Fecha;
    X.NroPtoVta = V.NroPtoVta;
    X.NroComprobante = V.NroComprobante;
    AsignarEmpresaARComprobante(B, X);
    QString nro = V.NroComprobante.str();
    nro.remove(QLatin1Char(' '));
    X.Concepto = (QStringLiteral("TfBco-") + nro + QStringLiteral(" de ") + GetCodNom(E)).left(80);
    X.Total = V.Total;
    InsertarCtaCteBanco(X, g.op);
    ActualizarFechaUltOpEmpresa(B.IdEmpresa, Ca.Fecha);
    if (g.Cobro.IdComprobante != 0)
        Exigir(InsertRegRelacionCompsSaldos(V.IdComprobante, 0, g.Cobro.IdComprobante, 0, V.Total, 0, 20));
    return V;
}

// A credit note's current-account item: asked, imputed to unpaid vouchers
// through the window, then the note entered in the current account.
void CtaCteNotaCredito(TGuardado& g)
{
    const qint32 impagos =
        GetCantComprobantesTipoXEmpresa(g.ed.Emp.IdEmpresa, 0, 0, SetOfTipoComprobante{}, SetOfEstadoComprobante{2});
    if (impagos > 0 && g.P.PedirConfirmacion(QStringLiteral("Imputa la Nota de Crédito a un Comprobante Impago(") +
                                             QString::number(impagos) + QStringLiteral(")?"))) {
        TAComprobantesImpagos ci;
        VaciarACompImpagos(ci);
        double importe = g.Sumas.ACtaCte.real();
        if (ImputarNotaCredito() &&
            ImputarNotaCredito()(TOperCobranza::TOCCobro, false, g.F.Fecha, g.F.Divisa, ci, importe, g.ed.Emp) == 1 &&
            EsAComprobantesImpagosAsignado(ci)) {
            for (int i = 1; i <= CMaxComprobantesImpagos; ++i)
                if (EsRComprobanteAsignado(ci[i].C))
                    RegistrarSaldoEnOperacion(g.op, ci[i].C.IdComprobante);
            RegistrarFilaEnOperacion(g.op, 'R', g.F.IdComprobante);
            Exigir(GuardaRelacionCobro_CompsAfectadosSaldos(g.F, ci));
            Exigir(PagarCompAfectadosYCambiarSaldos(ci, g.F.Fecha));
        }
    }
    InsertRegCtaCte(g.F);
}

// One item: its cash row and, for the receipt, its breakdown row.
void GuardarItem(TGuardado& g, const TRCobroMixtoItem& item, const QString& detalle)
{
    TRCaja Ca;
    InicializaRCaja(g.F, 'F', Ca);
    Ca.Detalle = detalle.left(80);
    Ca.Divisa = g.F.Divisa;
    Ca.Cotizacion = g.F.CotizacionDivisa;
    // A card's total with its surcharge comes from the plan's rate with
    // more decimals: the receipt's breakdown holds it to the cent, as the
    // receipt's total does.
    const ImporteExacto conRecargo = Exacto(item.TotalConRecargo).redondeado(2);
    const ImporteExacto importe = g.NotaCredito ? -conRecargo : conRecargo;
    Ca.Importe = importe.real();
    Ca.Estado = 20;

    TRComprobante D;
    D.Divisa = Ca.Divisa;
    D.Total = Ca.Importe;
    D.CotizacionDivisa = Ca.Cotizacion;
    D.Estado = 20;

    Ca.TipoMovCaja = item.TipoMovCaja;
    switch (item.TipoMovCaja) {
    case kCMixtoTarjetaCredito: {
        Ca.IdTarjeta = qint32(item.IdTarjeta);
        QString d = GetCodigoTarjeta(item.IdTarjeta);
        const QString plan = GetDescripcionPlanTarjeta(item.IdTarjetaPlan);
        if (!plan.isEmpty())
            d += QStringLiteral(" - ") + plan;
        if (g.NotaCredito)
            d = g.NombreYNro + QLatin1Char(' ') + d;
        Ca.Detalle = d.left(80);
        D.IdCodigoEntregado = qint32(item.IdTarjeta);
        // The row keeps the card amount without the surcharge and its VAT.
        TRArticulo a;
        const qint64 idArt = VariantAEntero(Conexion().MyTSucursales.value(QStringLiteral("Id_ArtTarjetaRecargo")));
        double gravado = 0;
        double iva = 0;
        if (idArt != 0 && GetRArticulo(ArtOrdXId, QVariant(idArt), a)) {
            gravado = a.GravadoIVA;
            iva = a.PorcentajeAlicuotaIVA;
        }
        const ImporteExacto sin =
            Exacto(item.TotalConRecargo) - RecargoConIvaCobroMixto(Exacto(item.ImporteRecargo), gravado, iva);
        Ca.Importe = (g.NotaCredito ? -sin : sin).real();
        break;
    }
    case kCMixtoTarjetaDebito: {
        Ca.IdTarjeta = qint32(item.IdTarjeta);
        D.IdCodigoEntregado = qint32(item.IdTarjeta);
        QString d = GetCodigoTarjeta(item.IdTarjeta) + QStringLiteral(" a ") +
                    GetCodigoEmpresa(qint32(GetIdBcoAcredPlanTarjeta(item.IdTarjetaPlan)));
        if (g.NotaCredito)
            d = QStringLiteral("Por ") + g.NombreYNro + QLatin1Char(' ') + d;
        Ca.Detalle = d.left(80);
        break;
    }
    case kCMixtoTransferencia: {
        const TRComprobante V = Transferencia(g, item, Ca);
        Ca.Detalle = V.Concepto.str().left(80);
        Ca.IdBanco = qint32(item.IdBanco);
        D = V;
        break;
    }
    case kCMixtoCtaCte:
        if (g.NotaCredito)
            CtaCteNotaCredito(g);
        break;
    default: break;
    }
    InsertarCaja(Ca, g.op);
    if (g.Cobro.IdComprobante != 0 && item.TipoMovCaja != kCMixtoCtaCte)
        Exigir(InsertRegFormaPagoDetalle(g.Cobro, D, item.TipoMovCaja));
}

// The steps of the save, inside its operation; a false step or an exception
// sends it to the failure path.
void Pasos(TGuardado& g, const QList<TRCobroMixtoItem>& items, TResultadoCobroMixto& r)
{
    Exigir(GetRComprobante(g.F.IdComprobante, g.F));
    g.NotaCredito = NotasDeCredito.contains(g.F.TipoComprobante);
    g.Sumas = GetSumasCobroMixto(g.ed.IdCompTmp());
    g.NombreYNro = GetNombreYNroComprobante(g.F.IdComprobante);
    const QString texto =
        GetNombreAbrevTipoComp(g.F.TipoComprobante) + QStringLiteral(" de ") + g.F.NombreEmpresa.str();

    if (!g.NotaCredito) {
        if (g.Sumas.ACtaCte == g.Sumas.Aplicado) {
            // Everything on the current account: no receipt.
            InsertRegCtaCte(g.F);
        } else {
            Exigir(AsignarCompCobro(g.ed, g.F, g.Cobro, g.op));
            if (!GuardarCobroYCtaCte(g.ed, g.F, g.Cobro, g.op)) {
                r.Error(kErrorGuardarComprobanteCMixto);
                throw AppError(kErrorGuardarCobroMixto);
            }
        }
        TAComprobantesImpagos imp;
        VaciarACompImpagos(imp);
        imp[1].C = g.F;
        const ImporteExacto aImputar = g.Sumas.SaldoDeCtaCte + Exacto(g.Cobro.Total);
        const ImporteExacto restante = Exacto(g.F.Total) - aImputar;
        imp[1].ImporteAImputar = aImputar.real();
        imp[1].SaldoRestante = restante.real();
        imp[1].EstadoPos = restante.esCero() ? 1 : 2;
        // The invoice's balance as it stands, for the way back.
        RegistrarSaldoEnOperacion(g.op, g.F.IdComprobante);
        // Without a receipt there is nothing to apply: its relation row
        // would have no applying voucher.
        if (g.Cobro.IdComprobante != 0)
            Exigir(GuardaRelacionCobro_CompsAfectadosSaldos(g.Cobro, imp));
        Exigir(PagarCompAfectadosYCambiarSaldos(imp, g.Cobro.Fecha));
        // The salesman's commission once, for the invoice, when no receipt
        // carries it.
        if (g.Cobro.IdComprobante == 0)
            Exigir(PagarComisionVendedor(g.F, imp, g.op));
        Exigir(PagarComisionCobrador(g.Cobro, g.ed.Emp.Id_Cobrador, nullptr, g.op));
    } else {
        Exigir(PagarComisionVendedorPorNotaCredito(g.F, g.op));
    }

    for (const TRCobroMixtoItem& item : items)
        GuardarItem(g, item, texto);
}

} // namespace

void SetImputarNotaCreditoCobroMixto(TImputarComprobantesImpagos imputar) { ImputarNotaCredito() = std::move(imputar); }

ImporteExacto RecargoConIvaCobroMixto(ImporteExacto Recargo, double GravadoIVA, double PorcIVA)
{
    if (GravadoIVA == 0 || PorcIVA == 0)
        return Recargo;
    return Recargo + PorcentajeDe(PorcentajeDe(Recargo, Exacto(GravadoIVA)), Exacto(PorcIVA));
}

bool AsignarCompCobro(const TEditorFacturador& ed, const TRComprobante& CFactura, TRComprobante& CCobro,
                      TOperacionEnCurso* op)
{
    try {
        CCobro = TRComprobante{};
        const quint8 tipo = EmiteReciboX(GetIdSucursalActiva()) ? kTipoReciboXCMixto : kTipoCobroCMixto;
        if (!InicializaRComp(ed.Emp, tipo, CCobro, op))
            return false;
        CCobro.Fecha = CFactura.Fecha;
        CCobro.Hora = CFactura.Hora;
        const TSumasCobroMixto s = GetSumasCobroMixto(ed.IdCompTmp());
        CCobro.Total = (Exacto(CFactura.Total) - s.ACtaCte - s.SaldoDeCtaCte).real();
        CCobro.IdVendedor = 0;
        CCobro.CodigoVendedor = QString();
        CCobro.PorcComisionVendedor = 0;
        CCobro.ImporteComisionVendedor = 0;
        return true;
    } catch (const DbError& e) {
        AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
    } catch (const AppError& e) {
        AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
    }
    return false;
}

bool GuardarCobroYCtaCte(const TEditorFacturador& ed, const TRComprobante& CFactura, TRComprobante& CCobro,
                         TOperacionEnCurso* op)
{
    try {
        if (ed.Emp.CuentaCC)
            InsertRegCtaCte(CFactura);
        if (Exacto(GetImporteACtaCteCobroMixto(ed.IdCompTmp())) == Exacto(CFactura.Total))
            return true;
        CCobro.Concepto = GetNombreYNroComprobante(CFactura.IdComprobante).left(80);
        CCobro.IdVendedor = CFactura.IdVendedor;
        if (!InsertRegComprobante(CCobro, op) || CCobro.IdComprobante == 0) {
            AgregaLOG(kErrorGuardarComprobanteCMixto);
            return false;
        }
        if (ed.Emp.CuentaCC)
            InsertRegCtaCte(CCobro);
        return true;
    } catch (const DbError& e) {
        AgregaLOG(kErrorGuardarComprobanteCMixto + QStringLiteral(": ") + e.text());
    } catch (const AppError& e) {
        AgregaLOG(kErrorGuardarComprobanteCMixto + QStringLiteral(": ") + e.text());
    }
    return false;
}

TResultadoCobroMixto GuardaItemsCobroMixtoEnCaja(const TEditorFacturador& ed, const TRComprobante& CFactura,
                                                 const TPreguntasPantalla& Preguntas)
{
    TResultadoCobroMixto r;
    if (CFactura.IdComprobante == 0 || Remitos.contains(CFactura.TipoComprobante))
        return r;

    // What an earlier save left half done is undone first.
    QList<TRCobroMixtoItem> items;
    try {
        r.Mensajes += RecuperarOperacionesInterrumpidas().Mensajes;
        items = GetItemsCobroMixto(ed.IdCompTmp());
        if (items.isEmpty()) {
            InsertRegCtaCte(CFactura);
            r.Guardado = true;
            return r;
        }
    } catch (const DbError& e) {
        AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
        r.Error(kErrorGuardarCobroMixto);
        return r;
    } catch (const AppError& e) {
        AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
        r.Error(kErrorGuardarCobroMixto);
        return r;
    }

    // The save is an operation of the journal: its row is written before
    // the first number is taken and removed by its last step.
    std::optional<TOperacionEnCurso> operacion;
    TGuardado g{ed, Preguntas, CFactura, TRComprobante{}, TSumasCobroMixto{}, false, QString(), nullptr};
    try {
        operacion.emplace(kClaseOperacionFacturador, quint8(22));
        g.op = &*operacion;
        Pasos(g, items, r);
        operacion->Terminar();
        operacion.reset();
        r.IdCobro = g.Cobro.IdComprobante;
        r.Guardado = true;
        return r;
    } catch (const DbError& e) {
        AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
    } catch (const AppError& e) {
        AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
    }
    // Nothing written when the journal row could not be; else what the save
    // wrote is undone and the row removed, or left for the next recovery.
    if (operacion) {
        bool deshecho = false;
        QStringList sueltos;
        try {
            g.op = nullptr;
            deshecho = CompensarOperacion(*operacion, sueltos);
        } catch (const DbError& e) {
            AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
        } catch (const AppError& e) {
            AgregaLOG(kErrorGuardarCobroMixto + QStringLiteral(": ") + e.text());
        }
        operacion.reset();
        if (!deshecho)
            r.Error(kOperacionNoDeshecha);
    }
    r.Error(kErrorGuardarCobroMixto);
    return r;
}

} // namespace trv
