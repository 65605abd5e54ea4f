#include "invoicing/FactAuxGeneracion.h"

#include "invoicing/FactAuxProcesos.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTexto.h"
#include "einvoicing/WsFE.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/Expedicion.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxGuardado.h"
#include "invoicing/FactAuxProcesos.h"
#include "invoicing/FactAuxRegistro.h"
#include "invoicing/FactLineas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/Facturador.h"
#include "invoicing/GrillaFact.h"
#include "invoicing/ImpFiscales.h"
#include "invoicing/Vehiculos.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/Proveedores.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace trv {

namespace {

// Runs a step after the voucher is in force: a refusal or a server error is
// logged and told, and the generation goes on. True when the step ran
// through.
template <typename F>
bool PasoPosterior(const TPreguntasPantalla& p, const QString& paso, qint32 IdComp, F&& f)
{
    try {
        f();
        return true;
    } catch (const AppError& e) {
        LogFalla(paso + QStringLiteral(" del comprobante %1").arg(IdComp), e);
        p.Aviso(MsgKind::Error, e.text());
    } catch (const DbError& e) {
        LogFalla(paso + QStringLiteral(" del comprobante %1").arg(IdComp), e);
        p.Aviso(MsgKind::Error, e.text());
    }
    return false;
}

// Whether a line of the rows read may be one DepurarDetTMP removes: no
// article and no amount (its description is left to the server's own
// comparison).
bool PuedeHaberLineasVacias(const TComprobanteTmp& f)
{
    return std::any_of(f.Detalles.begin(), f.Detalles.end(),
                       [](const TRCompDetTmp& d) { return d.IdArticulo == 0 && d.ImportePantalla == 0; });
}

bool SucursalActiva(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

// Steps 1 to 5: everything before the voucher is written. False when a
// check or a question stopped it.
bool PrepararGeneracion(TGrdFact& g, const TPreguntasGeneracion& p)
{
    TEditorFacturador& ed = g.ed;
    if (g.EnEdicion())
        g.Post();
    // The empty lines go (DepurarDetTMP): the rows are read first, and only
    // when a live line has neither article nor amount (it may also lack a
    // description) are they removed and read again.
    g.Refrescar();
    if (!ed.EsConcepto && PuedeHaberLineasVacias(g.f)) {
        DepurarDetTMP(ed);
        g.Refrescar();
    }
    if (!CheckVehiculos(ed, p.Pantalla))
        return false;
    if (!ChkLotes(g))
        return false;
    // Lots or serial numbers left on a line that is gone, or a scan too
    // large for the store, stop the save before anything is asked.
    try {
        ChkLotesDeLineasVivas(ed);
        ChkImagenesComprobante(ed);
    } catch (const AppError& e) {
        p.Pantalla.Aviso(MsgKind::Information, e.text());
        return false;
    }
    // The grid holds the header as stored: the questions start from it, and
    // give it back as stored once the answers are written, when they alone
    // wrote it.
    std::optional<TRCompTmp> almacenada;
    const bool preparado = PreparaCompTMP(ed, p.PreGuardado, g.f, almacenada);
    // The answers already given are in the work header.
    if (!preparado) {
        g.Refrescar();
        return false;
    }
    // The surcharge line of the mixed collection is added to the rows as
    // they are now; without it the header is enough here: from now on the
    // generation writes from the stored rows, and the grid is not read
    // again (an editor that keeps the voucher on screen reads it). The
    // header read here, with its stock flag, is the one the voucher is
    // written from: the flags are decided, not written to the work rows;
    // the voucher's writes take them from the header (GenerarComprobante
    // writes them when the voucher is not done).
    const auto cabecera = [&] {
        if (!CargarCabeceraTmp(ed.IdCompTmp(), g.f.Cab))
            throw AppError(QStringLiteral("No existe el comprobante temporal %1.").arg(ed.IdCompTmp()));
    };
    if (almacenada)
        g.f.Cab = *almacenada;
    else
        cabecera();
    if (LlevaArtRecargoCobroMixto(ed, g.f.Cab.Tipo)) {
        g.Refrescar();
        AddArtRecargoCobroMixto(g);
        cabecera();
    }
    DecidirAfectanStock(g);
    SetDetalleDespachoUnico(ed);
    return true;
}

// The collections the payment of a new voucher wrote: those applied to it
// that were made after it.
QList<qint32> CobrosDelPago(qint32 IdComp)
{
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT DISTINCT A.Id_Comprobante, C.TipoComprobante"),
                QStringLiteral("FROM ComprobantesAfectadosSaldos AS A"),
                QStringLiteral("  JOIN Comprobantes AS C ON (C.Id_Comprobante = A.Id_Comprobante)"),
                QStringLiteral("WHERE (A.Id_ComprobanteAfectado = ") + N(IdComp) +
                    QStringLiteral(")AND(A.Id_Comprobante > ") + N(IdComp) + QLatin1Char(')'),
                QStringLiteral(
                    "      AND NOT(IFNULL(A.Estado, 20) IN (3, 21, 22))AND NOT(IFNULL(C.Estado, 20) IN (3, 21, 22))"),
                QStringLiteral("ORDER BY A.Id_Comprobante DESC;")}));
    QList<qint32> ids;
    while (q.next()) {
        const Fila f(q.record());
        if (ComprobantesCobros.contains(quint8(f.i64("TipoComprobante"))))
            ids << qint32(f.i64("Id_Comprobante"));
    }
    return ids;
}

// Annuls (state 3) a voucher with what it generated, telling what the
// annulment says. True when it was annulled.
bool Anular(qint32 IdComp, const TPreguntasPantalla& p)
{
    bool hecho = false;
    PasoPosterior(p, QStringLiteral("Anulación"), IdComp, [&] {
        const TResultadoAnulacion r = AnularEliminarComprobante(IdComp, nullptr, false, 3);
        for (const TMensajePantalla& m : r.Mensajes)
            p.Aviso(m.Tipo, m.Texto);
        hecho = r.Hecho;
    });
    return hecho;
}

// Step 17: the fiscal printer. False when it refused the voucher, which is
// then annulled with what it generated: first the collections of its
// payment (a voucher a collection applies to is not annulled), giving back
// their cash and current-account rows, then the voucher, giving back its
// stock; the base vouchers get their pending quantities back, so the work
// rows can be finished again. An annulment refused is told as such.
bool EmitirEnControladorFiscal(const TRComprobante& C, const QString& nombre, const TPreguntasPantalla& p)
{
    bool emitido = false;
    PasoPosterior(p, QStringLiteral("Controlador fiscal"), C.IdComprobante,
                  [&] { emitido = EnviarComprobanteAControladorFiscal(C.IdComprobante, p); });
    if (emitido)
        return true;
    bool anulado = true;
    QList<qint32> cobros;
    PasoPosterior(p, QStringLiteral("Cobros del pago"), C.IdComprobante,
                  [&] { cobros = CobrosDelPago(C.IdComprobante); });
    for (const qint32 cobro : std::as_const(cobros))
        if (!(anulado = Anular(cobro, p)))
            break;
    if (anulado)
        anulado = Anular(C.IdComprobante, p);
    p.Aviso(MsgKind::Error, anulado ? MensajeRechazoFiscal(nombre) : MensajeRechazoFiscalSinAnular(nombre));
    return false;
}

// Step 19: the electronic authorisation. True when the voucher holds its
// CAE; C is then read again with the agency's number.
bool AutorizarElectronico(TRComprobante& C, const TPreguntasPantalla& p)
{
    if (ConfirmaAlAutorizarFE(C.IdPtoVta) && !p.PedirConfirmacion(kPreguntaAutorizarFE))
        return false;
    bool autorizado = false;
    PasoPosterior(p, QStringLiteral("Autorización electrónica"), C.IdComprobante,
                  [&] { autorizado = AutorizarComprobanteFE(C.IdComprobante, true, p); });
    if (!autorizado)
        return false;
    TRComprobante leido;
    if (GetRComprobante(C.IdComprobante, leido))
        C = leido;
    bool ok = false;
    const qint64 nro = C.NroComprobante.str().trimmed().toLongLong(&ok);
    if (ok)
        AvanzarNumeradorFE(quint16(C.IdPtoVta), C.TipoComprobante, nro);
    return true;
}

} // namespace

QString MensajeRechazoFiscal(const QString& NombreYNro)
{
    return QStringLiteral("El controlador fiscal no emitió el ") + NombreYNro +
           QStringLiteral(".\nEl comprobante quedó anulado; el comprobante en pantalla se conserva para terminarlo "
                          "nuevamente.");
}

QString MensajeRechazoFiscalSinAnular(const QString& NombreYNro)
{
    return QStringLiteral("El controlador fiscal no emitió el ") + NombreYNro +
           QStringLiteral(".\nEl comprobante no pudo anularse: anúlelo desde Comprobantes antes de terminar "
                          "nuevamente el comprobante en pantalla.");
}

QString MensajeSinCAE(const QString& NombreYNro)
{
    return QStringLiteral("El ") + NombreYNro +
           QStringLiteral(" quedó guardado sin CAE: no se imprime ni se envía por EMail.\nAutorícelo desde "
                          "Comprobantes - Comprobantes Electrónicos.");
}

QString MensajeCompraGuardada(const QString& NombreYNro, qint32 IdComp)
{
    return QStringLiteral("Se ha guardado el comprobante ") + NombreYNro + QStringLiteral(" con ID : ") +
           QString::number(IdComp);
}

QString MensajePedidoExpress(const QString& NombreYNro) { return QStringLiteral("Se ha realizado el ") + NombreYNro; }

void AvanzarNumeradorFE(quint16 IdPtoVta, quint8 Tipo, qint64 NroAutorizado)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE NumeradoresComprobantes"),
                            QStringLiteral("  SET ProximoNro:= GREATEST(IFNULL(ProximoNro, 0), ") +
                                N(NroAutorizado + 1) + QLatin1Char(')'),
                            QStringLiteral("WHERE (Id_PtoVta = ") + N(IdPtoVta) + QStringLiteral(")AND(Tipo = ") +
                                N(Tipo) + QStringLiteral(");")}));
}

bool GenerarComprobante(TGrdFact& g, const TPreguntasGeneracion& p)
{
    TEditorFacturador& ed = g.ed;
    ed.IdUltCompGenerado = 0;
    ed.CanceloAutorizFE = false;
    // The stock flags decided and not written (PrepararGeneracion): a
    // generation that does not end with the voucher done leaves them in the
    // work rows on screen, as they would stand had they been written before
    // the voucher. A failure to write them is left to the next generation,
    // which decides them again.
    bool hecho = false;
    struct TFlagsAlSalir {
        TGrdFact& g;
        const bool& hecho;
        ~TFlagsAlSalir()
        {
            if (hecho) {
                g.f.Cab.MarcasStockSinGrabar = false;
                return;
            }
            try {
                GrabarAfectanStockDecididos(g);
            } catch (...) {
            }
        }
    } flagsAlSalir{g, hecho};
    if (!PrepararGeneracion(g, p))
        return false;

    // 6 to 16: the voucher, its rows and its payment, one operation.
    TRComprobante C;
    if (!RegistrarComprobanteNuevo(ed, C, p.Pago, g.f.Cab))
        return false;
    ed.IdUltCompGenerado = C.IdComprobante;
    const qint32 id = C.IdComprobante;
    const TPreguntasPantalla& pp = p.Pantalla;
    const auto nombre = [id] { return GetNombreYNroComprobante(id); };

    if (ed.EsFiscal && !EmitirEnControladorFiscal(C, nombre(), pp))
        return false;

    if (p.ActUsaExpedicion)
        PasoPosterior(pp, QStringLiteral("Expedición"), id, [&] { InicExpedicionComprobante(C); });

    const bool electronico = ed.EsWS || ed.ESWSFex;
    bool sinCAE = false;
    if (ed.MuestraDlgs && electronico && !AutorizarElectronico(C, pp)) {
        sinCAE = true;
        ed.CanceloAutorizFE = true;
        pp.Aviso(MsgKind::Warning, MensajeSinCAE(nombre()));
    }

    const int k = ed.TipoFacturador();
    if (ed.MuestraDlgs && !ed.EsFiscal && !sinCAE && k != TFNPedidoArticulosExpress &&
        ComprobantesImprimibles.contains(C.TipoComprobante))
        PasoPosterior(pp, QStringLiteral("Impresión"), id, [&] {
            if (!FormularioEnCurso().Determinado &&
                !DeterminarTipoForm(electronico, ed.EsConcepto, C.IdPtoVta, C.TipoComprobante, 0, p.Impresion))
                return;
            QString pdf;
            ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, p.Impresion);
        });

    ed.CMail = C;
    if (ed.MuestraDlgs && !sinCAE && p.EnviarMail)
        PasoPosterior(pp, QStringLiteral("EMail"), id, [&] { p.EnviarMail(); });

    if (ed.MuestraDlgs && p.InformeImpagos && SucursalActiva("ImprimeInformeImpagosDespuesDeFacturar") &&
        ComprobantesDeVenta.contains(C.TipoComprobante))
        PasoPosterior(pp, QStringLiteral("Informe de impagos"), id, [&] { p.InformeImpagos(C.IdEmpresa); });

    PasoPosterior(pp, QStringLiteral("Asiento"), id, [&] {
        if (UsaModuloContabilidad() && ProveedorContabilidad().UsaAsientosAutomaticos())
            ProveedorContabilidad().AsientaComprobante(C);
    });

    if (ed.MuestraDlgs && ed.EsCompra && p.ActImprimeEtiquetasDeCompra && p.EtiquetasCompra)
        PasoPosterior(pp, QStringLiteral("Etiquetas"), id, [&] { p.EtiquetasCompra(id); });

    if (ed.EsCompra && LeerINIBool(SeccionIniSistema(), QStringLiteral("MuestraIdCompEnCompras")))
        pp.Aviso(MsgKind::Information, MensajeCompraGuardada(nombre(), id));
    else if (k == TFNPedidoArticulosExpress)
        pp.Aviso(MsgKind::Information, MensajePedidoExpress(nombre()));
    hecho = true;
    return true;
}

bool GenerarComprobante(TEditorFacturador& ed, const TPreguntasGeneracion& p)
{
    TComprobanteTmp f;
    TGrdFact g(ed, f);
    g.Preguntas.Pantalla = p.Pantalla;
    g.ActualizarEstado();
    // The generation reads the work rows itself once the empty lines are
    // gone.
    return GenerarComprobante(g, p);
}

} // namespace trv
