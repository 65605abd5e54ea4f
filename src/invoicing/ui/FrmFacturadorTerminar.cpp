// The finish of the editor window: "Terminar [F9]" ("Guardar [F9]" on a
// saved voucher), its checks, the automatic delivery note and TERMINAR.
#include "invoicing/ui/FrmFacturador.h"

#include "articles/ui/FrmListaDePreciosFormatos.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/data/ServiciosDataModule.h"
#include "core/ui/InputDlgs.h"
#include "invoicing/ComandosFacturador.h"
#include "invoicing/ComprobanteBase.h"
#include "invoicing/ExportacionTmp.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/GuardadoEdicion.h"
#include "invoicing/RemitoAutomatico.h"
#include "invoicing/ui/FrmModoPago.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"
#include "vouchers/ui/ListadosComprobantesUi.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace trv {

// Gathers the callbacks that GenerarComprobante uses to ask, print and mail. The payment hooks
// start from PreguntasGuardado and are then replaced one by one, so a caller that sets just one
// keeps the defaults for the others. EnviarMail captures this, so the result must not outlive the
// window.
TPreguntasGeneracion TFrmFacturador::PreguntasGeneracion()
{
    TPreguntasGeneracion p;
    p.PreGuardado = PreguntasPreGuardado();
    p.Pantalla = Preguntas.Pantalla;
    // The payment's windows; a member a caller set in PreguntasPago wins.
    p.Pago = PreguntasGuardado();
    if (PreguntasPago.ModoPago)
        p.Pago.ModoPago = PreguntasPago.ModoPago;
    if (PreguntasPago.Imputar)
        p.Pago.Imputar = PreguntasPago.Imputar;
    if (PreguntasPago.Conformacion)
        p.Pago.Conformacion = PreguntasPago.Conformacion;
    if (PreguntasPago.AutoEnEfectivo)
        p.Pago.AutoEnEfectivo = PreguntasPago.AutoEnEfectivo;
    if (PreguntasPago.AutoSaldoCtaCte)
        p.Pago.AutoSaldoCtaCte = PreguntasPago.AutoSaldoCtaCte;
    if (PreguntasPago.Cobro.NumeroComprobante)
        p.Pago.Cobro.NumeroComprobante = PreguntasPago.Cobro.NumeroComprobante;
    if (PreguntasPago.Cobro.NotaComprobante)
        p.Pago.Cobro.NotaComprobante = PreguntasPago.Cobro.NotaComprobante;
    // Assigning through the base reference replaces just the TPreguntasPantalla part of Impresion;
    // its own members, such as CantidadCopias below, are set separately.
    static_cast<TPreguntasPantalla&>(p.Impresion) = Preguntas.Pantalla;
    p.Impresion.CantidadCopias = [](const QString& titulo, int& copias) {
        return PrendeFrmIntDlg(titulo, copias) == mrOk;
    };
    p.ActUsaExpedicion = EsActionsListActiva(ActUsaExpedicion);
    p.ActImprimeEtiquetasDeCompra = EsActionsListActiva(ActImprimeEtiquetasDeCompra);
    p.EnviarMail = [this] { ActMailEnviarComprobantesExecute(); };
    p.InformeImpagos = [](qint32 IdEmpresa) {
        PrendeFrmComprobantesRptImpagosXEmpresa(IdEmpresa, ComprobantesDeVenta);
    };
    p.EtiquetasCompra = [](qint32 IdComp) {
        qint32 IdListaPrecio = 0;
        PrendeFrmListaDePreciosFormatos(false, ArtOrdXCodigo, 2, IdListaPrecio, IdComp);
    };
    return p;
}

// Runs the checks in order and stops at the first that fails, before any voucher is generated.
// After them come the export data, the currency change and the delivery note, and TERMINAR is
// reached last.
void TFrmFacturador::cxBtnTerminarClick()
{
    if (!ChequearLimiteCtaCte() || !PorDebajoDelCosto())
        return;
    if (!ChequearMinimoAlFacturar()) {
        DBGrdFact->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ed.ESWSFex) {
        bool hay = false;
        // A failed read leaves here without the message below, so an error is not reported as
        // missing export data.
        if (!RunGuarded([&] { hay = LeerExportacionTmp(ed.IdCompTmp()).Existe; }))
            return;
        if (!hay) {
            Preguntas.Info(QStringLiteral("Debe completar los datos de Exportación."));
            return;
        }
    }
    // With the switch on, a voucher in 'D' is changed to 'P' before it is finished. DivisaAlFact
    // moves to 'P' just after the conversion reports success, so a refused one leaves the voucher
    // in 'D'.
    if (ed.DivisaAlFact == 'D' && SwitchIniFacturador(QStringLiteral("EsTrosvan"))) {
        bool convertido = false;
        RunGuarded([&] {
            if (Grd.EnEdicion())
                Grd.Post();
            convertido = CambiarDivisaComprobante(ed, 'D', 'P');
            if (!convertido)
                return;
            ed.DivisaAlFact = 'P';
            Grd.Refrescar();
            SetDivisaComprobante(ed, f);
        });
        // Shown again even when the conversion failed, and before leaving, so the screen follows
        // the current state of the voucher.
        Mostrar();
        if (!convertido)
            return;
    }
    if (!TerminarFacturaConRemito())
        return;
    TERMINAR();
}

// Despite its name, true means the operation may go on. A TotalGanancia of exactly 0 counts as
// below cost: 0.01 passes at once, while 0 shows the notice and then depends on the permission.
bool TFrmFacturador::PorDebajoDelCosto()
{
    const int k = ed.TipoFacturador();
    if (!ed.MuestraDlgs || ed.EsCompra || ed.EsMovIntStk || k == TFNDebChequesRech || f.Cab.TotalGanancia > 0)
        return true;
    Preguntas.Info(QStringLiteral("Esta realizando una operación por debajo del costo."));
    // Starts as false, so a permission check that fails with an error also refuses the operation.
    bool puede = false;
    RunGuarded([&] { puede = ChkPermiso(11, true); });
    return puede;
}

// Generates the delivery note first, by turning the editor into one and running TERMINAR, then
// brings the invoice back and loads the note as its base. True tells the caller to finish the
// invoice itself; false leaves it unfinished. A saved voucher being edited skips all this.
bool TFrmFacturador::TerminarFacturaConRemito()
{
    if (ed.EsEdit)
        return true;
    quint16 pv = 0;
    if (!RunGuarded([&] {
            if (Grd.EnEdicion())
                Grd.Post();
            pv = PtoVtaRemitoAutomatico(ed, f, EsActionsListActiva(ActRemitoAutomatico));
        }))
        return false;
    // Point of sale 0 means no automatic note applies, and the invoice goes on alone; so it does
    // when the user declines the question below.
    if (pv == 0)
        return true;
    QString pregunta;
    RunGuarded([&] { pregunta = PreguntaGenerarRemito(); });
    if (!Preguntas.Confirma(pregunta))
        return true;
    bool elige = false;
    RunGuarded([&] { elige = PreguntaPtoVtaAlFacturar(); });
    // The proposed point of sale is replaced only by a real choice. With pv at 3, choosing 7 gives
    // 7, while an empty answer or 0 keeps 3.
    if (elige && Preguntas.ElegirPtoVta)
        if (const std::optional<quint16> elegido = Preguntas.ElegirPtoVta(); elegido && *elegido != 0)
            pv = *elegido;

    // Keeps what VolverDeRemito needs to restore the invoice, and the company id used to look up
    // the note after TERMINAR has reset the editor.
    TEstadoAntesRemito antes;
    if (!RunGuarded([&] { antes = PasarARemito(Grd, pv); }))
        return false;
    Mostrar();
    const bool hecho = TERMINAR();
    qint32 idRemito = 0;
    RunGuarded([&] {
        if (hecho)
            idRemito = RemitoPendienteDe(antes.IdEmpresa);
        VolverDeRemito(Grd, antes);
    });
    // Zero covers two cases: the note was not generated, or it was but no pending one was found.
    // The message is for the second case only.
    if (idRemito == 0) {
        ed.ProcesandoComprobanteBase = false;
        if (hecho)
            Preguntas.Info(MensajeRemitoSinPendiente(GetNombreTipoComp(25)));
        Mostrar();
        return false;
    }
    InicComprobante();
    // Stays false if the note cannot be read or loaded, so the invoice is not finished without its
    // base.
    bool cargado = false;
    RunGuarded([&] {
        TRComprobante R;
        if (!GetRComprobante(idRemito, R))
            return;
        CargarComprobanteBase(Grd, TComandoBase::Remitos, R, QString(), Preguntas.Pantalla);
        cargado = true;
    });
    Mostrar();
    return cargado;
}

// Saves the edited voucher or generates a new one, then deletes the work rows and either closes
// the window or prepares it for the next voucher. TerminarFacturaConRemito also calls it for the
// note, so its result must tell whether the voucher went through.
bool TFrmFacturador::TERMINAR()
{
    // The window stays disabled and the front timer stopped while dialogs run their own event
    // loops, so a second click cannot start another finish. Each exit must call seguir to undo
    // this.
    setEnabled(false);
    cxBtnTerminar->setEnabled(false);
    const bool frente = TimerFront->isActive();
    TimerFront->stop();
    const auto seguir = [&] {
        if (frente)
            TimerFront->start();
        setEnabled(true);
    };
    if (!RunGuarded([&] {
            if (Grd.EnEdicion())
                Grd.Post();
        })) {
        seguir();
        return false;
    }
    if (ed.EsEdit) {
        QString pregunta;
        if (!RunGuarded([&] { pregunta = PreguntaGuardarCambios(ed.IdCompEdit); }) || !Preguntas.Confirma(pregunta)) {
            seguir();
            return false;
        }
        TPasosGuardadoEdicion pasos;
        pasos.Pantalla = Preguntas.Pantalla;
        pasos.Notas = NotaAlGuardar;
        static_cast<TPreguntasPantalla&>(pasos.Impresion) = Preguntas.Pantalla;
        pasos.Impresion.CantidadCopias = [](const QString& titulo, int& copias) {
            return PrendeFrmIntDlg(titulo, copias) == mrOk;
        };
        // Starts as a value other than Guardado, so only a save that reports success gets past the
        // check below.
        TFinGuardadoEdicion fin = TFinGuardadoEdicion::NoExiste;
        if (!RunGuarded([&] { fin = GuardarComprobante(ed, pasos); }) || fin != TFinGuardadoEdicion::Guardado) {
            // Refused or failed: the edit stays on screen, to be saved again.
            seguir();
            // Enabling the window does not enable a child that was disabled explicitly, so the
            // button needs its own call.
            cxBtnTerminar->setEnabled(true);
            return false;
        }
    } else {
        bool generado = false;
        RunGuarded([&] { generado = GenerarComprobante(Grd, PreguntasGeneracion()); });
        // A voucher the fiscal printer refused keeps its work rows; the
        // hidden editor and an electronic voucher left without CAE go on.
        const bool rechazadoFiscal = !generado && ed.IdUltCompGenerado != 0;
        // With generado false and IdUltCompGenerado at 1500, this is false even for EsExpress.
        // With the id at 0, an electronic voucher whose CanceloAutorizFE is set goes on.
        const bool sigue =
            generado || (!rechazadoFiscal && (ed.EsExpress || ((ed.EsWS || ed.ESWSFex) && ed.CanceloAutorizFE)));
        if (!sigue) {
            RunGuarded([this] { Grd.Refrescar(); });
            Mostrar();
            seguir();
            return false;
        }
    }
    RunGuarded([this] { EliminaTMPS(ed, f); });
    if (ed.EsEdit || ed.EsMovIntStk) {
        seguir();
        done(mrOk);
        return true;
    }
    InicFacturador();
    // Must come before the focus test below: isEnabled on a child is false while its window is
    // disabled, and a disabled widget takes no focus.
    seguir();
    PnlEmpresa->setEnabled(true);
    if (!ed.EsExpress && DBEditCodigoEmp->isEnabled() && PnlEmpresa->isEnabled())
        DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
    if (IdCobroFacturador != 0 && SwitchIniFacturador(QStringLiteral("EsQXR")))
        done(mrOk);
    return true;
}

} // namespace trv
