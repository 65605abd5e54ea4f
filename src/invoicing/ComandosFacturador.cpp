#include "invoicing/ComandosFacturador.h"

#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/Formatos.h"
#include "core/text/SqlTexto.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/ComprobanteBase.h"
#include "invoicing/DespachosAduana.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace trv {

namespace {

int SucursalEntero(const char* campo) { return VariantAEntero(Conexion().MyTSucursales.value(QLatin1String(campo))); }

QString ConCuenta(const QString& caption, int n) { return caption + QStringLiteral("[%1]").arg(n); }

// Every article kind but 7.
SetOfTipoComprobante TiposArticuloSinServicios() { return SetOfTipoComprobante{Rango{0, 6}, Rango{8, 255}}; }

} // namespace

TPendientesEmpresa ContarPendientesEmpresa(qint32 IdEmpresa)
{
    TPendientesEmpresa r;
    QStringList sql = SQLLineas(Lineas(
        {QStringLiteral("SELECT SUM((TipoComprobante = 25) AND (Estado = 8)) AS Remitos,"),
         QStringLiteral("       SUM((TipoComprobante = 114) AND (Estado = 8)) AS RemitosCompra,"),
         QStringLiteral("       SUM((TipoComprobante = 22) AND (Estado = 8)) AS Presupuestos,"),
         QStringLiteral("       SUM((TipoComprobante = 95) AND (Estado = 8)) AS PresupuestosCompra,"),
         QStringLiteral("       SUM((TipoComprobante = 6) AND (Estado IN (1, 2, 8))) AS Pedidos,"),
         QStringLiteral("       SUM((TipoComprobante = 10) AND (Estado = 8)) AS OrdenesCompra,"),
         QStringLiteral("       SUM((TipoComprobante = 126) AND (Estado = 5)) AS OrdenesTrabajo"),
         QStringLiteral("FROM Comprobantes"), QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmpresa) + QLatin1Char(')'),
         QStringLiteral("      AND (TipoComprobante IN (6, 10, 22, 25, 95, 114, 126))")}));
    SetFiltrosGralesSQL({fgEEliminado}, QString(), sql);
    QSqlQuery q = Conexion().query(sql.join(QLatin1Char('\n')));
    if (!q.next())
        return r;
    const Fila f(q.record());
    r.Remitos = int(f.i64("Remitos"));
    r.RemitosCompra = int(f.i64("RemitosCompra"));
    r.Presupuestos = int(f.i64("Presupuestos"));
    r.PresupuestosCompra = int(f.i64("PresupuestosCompra"));
    r.Pedidos = int(f.i64("Pedidos"));
    r.OrdenesCompra = int(f.i64("OrdenesCompra"));
    r.OrdenesTrabajo = int(f.i64("OrdenesTrabajo"));
    return r;
}

TBotonesFacturador BotonesFacturador(const TEditorFacturador& ed, const TComprobanteTmp& f, bool Activa,
                                     const TAccionesBotones& acciones)
{
    TBotonesFacturador b;
    const int k = ed.TipoFacturador();
    if (ed.EsMovIntStk)
        Activa = false;
    const bool express = k == TFNPedidoArticulosExpress;
    if (express) {
        b.BotonesExpress = Activa;
        Activa = false;
    }
    for (TBotonFacturador* x : {&b.Remitos, &b.Presupuestos, &b.Pedidos, &b.OrdenTrabajo, &b.Facturas, &b.CobroMixto,
                                &b.CopiarCmp, &b.ChequesRech})
        x->Visible = x->Habilitado = Activa;
    if (!ed.EsCompra && !ed.EsMovIntStk) {
        b.PnlRight = ed.ESWSFex || express;
        b.PnlMisc = ed.ESWSFex;
        b.ImpExp = ed.ESWSFex;
    }
    b.CaptionImpExp = kCaptionDatosExportacion;
    if (k == TFDespachoAPlaza) {
        b.ImpExp = true;
        b.CaptionImpExp = kCaptionDatosImportacion;
    }
    b.CambiarPtoVta = Activa;
    if (!Activa)
        return b;

    const TPendientesEmpresa n = ContarPendientesEmpresa(qint32(f.Cab.IdEmpresa));
    const quint8 t = f.Cab.Tipo;
    const bool facturas = FacturasDeVenta.contains(t) || FacturasDeCompra.contains(t);
    const auto poner = [](TBotonFacturador& x, bool visible, int cuenta, const QString& caption) {
        x.Visible = visible;
        x.Habilitado = visible && cuenta > 0;
        x.Caption = ConCuenta(caption, cuenta);
    };
    poner(b.Remitos, facturas, ed.EsCompra ? n.RemitosCompra : n.Remitos, GetNombreTipoComp(25) + QLatin1Char('s'));
    poner(b.Presupuestos, t == 6 || t == 25 || facturas, ed.EsCompra ? n.PresupuestosCompra : n.Presupuestos,
          QStringLiteral("Presupuestos"));
    poner(b.Pedidos, acciones.Pedidos && (Remitos.contains(t) || facturas), ed.EsCompra ? n.OrdenesCompra : n.Pedidos,
          QStringLiteral("Pedidos"));
    poner(b.OrdenTrabajo, acciones.OrdenTrabajo && Remitos.contains(t), acciones.OrdenTrabajo ? n.OrdenesTrabajo : 0,
          QStringLiteral("Orden de Trabajo"));
    b.Facturas.Visible = ed.BajaStockSoloConRemito && t == 25;
    b.CobroMixto.Visible = SucursalEntero("UsaCobroMixtoAlFacturar") != 0 && (t == 6 || FacturasDeVenta.contains(t));
    if (b.CobroMixto.Visible)
        b.CobroMixto.Caption =
            kCaptionCobroMixtoTtl + TextoImporte(GetImporteFinalConRecargoCobroMixto(ed.IdCompTmp()));
    const bool cheques = k == TFNDebChequesRech || k == TFNDebCompraChequesRech;
    b.CopiarCmp.Visible = !cheques;
    b.ChequesRech.Visible = cheques;
    return b;
}

TPedidoComprobanteBase PedidoComprobanteBase(const TEditorFacturador& ed, TComandoBase c)
{
    TPedidoComprobanteBase p;
    const bool compra = ed.EsCompra;
    p.TiposArticulo = TiposArticuloSinServicios();
    switch (c) {
    case TComandoBase::Remitos:
        p.Titulo = GetNombreTipoComp(25) + QStringLiteral("s Pendientes");
        p.Tipos = compra ? SetOfTipoComprobante{114} : SetOfTipoComprobante{25};
        p.Estados = {8};
        break;
    case TComandoBase::Presupuestos:
        p.Titulo = QStringLiteral("Presupuestos Pendientes");
        p.Tipos = compra ? SetOfTipoComprobante{95} : SetOfTipoComprobante{22};
        p.Estados = {8};
        break;
    case TComandoBase::Pedidos:
        p.Titulo = QStringLiteral("Pedidos Pendientes");
        p.Tipos = compra ? SetOfTipoComprobante{10} : SetOfTipoComprobante{6};
        p.Estados = {1, 2, 8};
        break;
    case TComandoBase::OrdenTrabajo:
        p.Titulo = QStringLiteral("Ordenes de Trabajo");
        p.Tipos = {126};
        p.Estados = {5};
        p.TiposArticulo = {};
        break;
    case TComandoBase::Facturas:
        p.Titulo = QStringLiteral("Facturas ");
        p.Tipos = FacturasDeVenta;
        p.SoloPendientes = false;
        break;
    }
    return p;
}

QString CargarComprobanteBase(TGrdFact& g, TComandoBase c, const TRComprobante& C, const QString& IdsLineas,
                              const TPreguntasPantalla& p)
{
    TEditorFacturador& ed = g.ed;
    TComprobanteTmp& f = g.f;
    // The voucher's own currency and rates, which the load replaces by the
    // base's.
    const char divisa = f.Cab.DivisaComprobante;
    const double cotizacion = f.Cab.CotizacionDivisaComprobante;
    const char divisaEq = f.Cab.DivisaEq;
    const double cotizacionEq = f.Cab.CotizacionDivisaEQ;
    const char edDivisaEq = ed.DivisaEq;
    const double edCotizacionEq = ed.CotizacionDivisaEq;
    if (g.EnEdicion())
        g.Post();
    ProcesarComprobanteBase(ed, C, IdsLineas, p);
    g.Refrescar();
    // The load may change the customer and the currency: the lines are
    // recalculated with the VAT display of the header as it is now.
    g.ActualizarEstado();
    const auto restaurar = [&] {
        f.Cab.DivisaComprobante = divisa;
        f.Cab.CotizacionDivisaComprobante = cotizacion;
        f.Cab.DivisaEq = divisaEq;
        f.Cab.CotizacionDivisaEQ = cotizacionEq;
        ed.DivisaEq = edDivisaEq;
        ed.CotizacionDivisaEq = edCotizacionEq;
        g.Post();
    };
    const auto recalcular = [&] {
        CalcularDetalles(&f, false);
        g.CalcularComprobante();
        g.Post();
    };
    QString segun;
    switch (c) {
    case TComandoBase::Remitos:
    case TComandoBase::Facturas:
        recalcular();
        segun = QStringLiteral("Según ") +
                GetNombreTipoComp(c == TComandoBase::Remitos ? quint16(25) : quint16(C.TipoComprobante)) +
                QStringLiteral(" : ") + ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
        restaurar();
        break;
    case TComandoBase::Presupuestos:
    case TComandoBase::Pedidos:
        restaurar();
        recalcular();
        break;
    case TComandoBase::OrdenTrabajo: recalcular(); break;
    }
    return segun;
}

SetOfTipoComprobante TiposCopiarSimilar(quint8 Tipo)
{
    if (ComprobantesDeVenta.contains(Tipo))
        return ComprobantesDeVenta;
    if (ComprobantesDeCompra.contains(Tipo))
        return ComprobantesDeCompra;
    return SetOfTipoComprobante{Tipo};
}

void CopiarSimilar(TGrdFact& g, qint32 IdComp)
{
    TEditorFacturador& ed = g.ed;
    TComprobanteTmp& f = g.f;
    if (g.EnEdicion())
        g.Post();
    CopiarComprobanteBase(ed, IdComp);
    SetDetalleTodosPendientes(ed, f.Cab.Tipo, ed.BajaStockSoloConRemito);
    g.Refrescar();
    CalcularDetalles(&f, false);
    g.CalcularComprobante();
    f.Cab.DivisaComprobante = ed.DivisaAlFact;
    f.Cab.CotizacionDivisaComprobante = GetDivisaValor(ed.DivisaAlFact);
    f.Cab.DivisaEq = ed.DivisaEq;
    f.Cab.CotizacionDivisaEQ = ed.CotizacionDivisaEq;
    g.Post();
}

std::array<qint32, 255> ChequesExcluidos(const TEditorFacturador& ed)
{
    std::array<qint32, 255> r{};
    for (int i = 1; i <= TEditorFacturador::kCantChequesRech; ++i)
        r[size_t(i)] = ed.AChequesRech[size_t(i)].IdCheque;
    return r;
}

std::optional<int> SlotChequeLibre(const TEditorFacturador& ed)
{
    for (int i = 1; i <= TEditorFacturador::kCantChequesRech; ++i)
        if (ed.AChequesRech[size_t(i)].IdCheque == 0)
            return i;
    return std::nullopt;
}

void AgregarChequeRech(TGrdFact& g, int slot, const TRCheque& Ch)
{
    TEditorFacturador& ed = g.ed;
    TComprobanteTmp& f = g.f;
    if (slot < 1 || slot > TEditorFacturador::kCantChequesRech)
        throw ErrorAlUsuario(kSinLugarChequesRech);
    TRArticulo A;
    if (!GetRArticulo(ArtOrdXId, ed.IdArtCheque, A))
        throw ErrorAlUsuario(QStringLiteral("El artículo asignado a cheque no existe."));
    if (g.EnEdicion())
        g.Post();
    ed.AChequesRech[size_t(slot)] = Ch;
    g.Agregar();
    InicDetalle(ed, f, A);
    TRCompDetTmp& d = g.Linea();
    d.Inicializo = true;
    d.IdArticulo = A.IdArticulo;
    d.CodigoArticulo = A.Codigo.str().trimmed();
    d.CodigoArticuloAnterior = d.CodigoArticulo;
    d.Descripcion = QStringLiteral("N.Chq: ") + Ch.NroCheque.str().trimmed() + QStringLiteral(" Bco.: ") +
                    Ch.CodigoBanco.str().trimmed() + QStringLiteral(" F.D: ") +
                    ToQDate(Ch.FechaDeposito).toString(QStringLiteral("dd-MM-yyyy"));
    d.Cantidad = 1;
    d.Rubro = A.Rubro;
    d.DivisaArticulo = Ch.Divisa;
    d.ImportePantalla = Ch.Importe;
    d.PrecioBase = Ch.Importe;
    d.CostoNeto = Ch.Importe;
    d.IdTasaIva = A.IdTasaIva;
    d.PorcAlicuotaIVA = f.PorcTasaIva(A.IdTasaIva);
    d.PorcGravadoIVA = A.GravadoIVA;
    d.CodActividadAfip = quint32(A.CodActividadAfip);
    d.AfectaStock = false;
    CalcularDetalle(&f, d.PrecioBase, f.Cab.FConIVAIncluido, MuestraFacturaConIVA(ed, f));
    g.CalcularComprobante();
    g.Post();
    ed.IdTmpCompDetChequeRech[size_t(slot)] = g.Linea().IdTmpCompDet;
}

QString TextoPercepcionesComprobante(const TComprobanteTmp& f)
{
    const QString sql =
        Lineas({QStringLiteral("SELECT Id_AgentePercRet, Concepto"), QStringLiteral("FROM Entidades_AgentePercRet"),
                QStringLiteral("WHERE (Id_Entidad = %1)AND NOT(Estado = 22)AND(TipoAgente = %2)")
                    .arg(Int64MySqlStr(GetIdEntidadActiva()), StrMySqlStr(QStringLiteral("Percepción")))},
               u"\r");
    std::map<qint64, QString> conceptos;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila r(q.record());
        conceptos[r.i64("Id_AgentePercRet")] = r.s("Concepto");
    }
    QStringList lineas;
    for (const TRCompOtroTributoTmp& ot : f.OtrosTributos) {
        const auto c = conceptos.find(ot.IdAgentePercRet);
        if (c == conceptos.end() || ot.Importe == 0)
            continue;
        lineas << c->second + QStringLiteral(" %") + QLocale().toString(ot.Porc) + QStringLiteral(" : ") +
                      TextoImporte(ot.Importe);
    }
    if (lineas.isEmpty())
        return {};
    lineas << QStringLiteral("--------------------------")
           << QStringLiteral("TOTAL : ") + TextoImporte(f.Cab.ImportePercepcionesTotal);
    return lineas.join(QLatin1Char('\r'));
}

void SetCotizacionDespachoImp(const TEditorFacturador& ed)
{
    TRDespacho D;
    if (!LeerDespachoDeTrabajo(ed.IdCompTmp(), D) || D.Cotizacion != 0)
        return;
    D.Cotizacion = ed.CotizacionDivisaEq;
    GuardarDespachoDeTrabajo(ed.IdCompTmp(), D);
}

bool HayArticuloRecargoCobroMixto() { return SucursalEntero("Id_ArtTarjetaRecargo") != 0; }

bool DebeEnviarMail(const TEditorFacturador& ed, bool AccionMailActiva)
{
    if (!ed.MuestraDlgs || ed.EsCompra || ed.EsMovIntStk || !AccionMailActiva || ed.CMail.IdComprobante == 0)
        return false;
    return !ed.EsWS || EsComprobanteFEAutorizada(ed.CMail.IdComprobante);
}

} // namespace trv
