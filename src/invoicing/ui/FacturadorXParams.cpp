/*
 * Makes vouchers with the editor driven by code instead of by the user. FacturarXParams checks the
 * lines, runs an editor from start-up to finish and discards its leftover work rows. The banked
 * part of a collection reaches it through the steps built in PasosFacturaBancarizadaVentana.
 * FrmFacturador is the single slot all of this shares: while it is taken, collections queue up,
 * and FacturarBancarizadasPendientes later empties the queue.
 */
#include "invoicing/ui/FacturadorXParams.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/ui/FrmFacturador.h"

#include <QApplication>
#include <QTimer>

#include <utility>
#include <vector>

namespace trv {

namespace {

// The queue lives as long as the program and is handed out by reference, so adding, counting and
// emptying all work on the same list, in order of arrival.
std::vector<qint32>& CobrosBancarizadosPendientes()
{
    static std::vector<qint32> ids;
    return ids;
}

TPasosFacturaBancarizada PasosFacturaBancarizadaVentana()
{
    TPasosFacturaBancarizada p;
    p.Pantalla = PreguntasAlUsuario();
    // Copies only the base part of the printing questions; the number of copies is their own
    // member and is set next.
    static_cast<TPreguntasPantalla&>(p.Impresion) = p.Pantalla;
    p.Impresion.CantidadCopias = [](const QString& titulo, int& copias) {
        return PrendeFrmIntDlg(titulo, copias) == mrOk;
    };
    p.Proceso = [](const QString& texto) {
        // An empty text is the signal to take the progress message away.
        if (texto.isEmpty()) {
            HideMsgProcess();
            return;
        }
        QApplication::processEvents();
        ShowMsgProcess(TMsgProcess::TMProcWorking, texto);
    };
    p.Facturar = [](const TRComprobante& C, const TACompDetalle& ACD, qint32& id) {
        return FacturarXParams(TFFactArticulos, C, ACD, TARCompIVA{}, TAROtrosTributos{}, false, QString(), id);
    };
    return p;
}

} // namespace

bool FacturarXParams(int TipoFacturador, const TRComprobante& CParam, const TACompDetalle& ACD, const TARCompIVA&,
                     const TAROtrosTributos&, bool ShowDlgs, const QString& Nota, qint32& IdUltCompGenerado)
{
    IdUltCompGenerado = 0;
    if (!EsACompDetAsignado(ACD))
        return false;
    if (FrmFacturador) {
        MsjError(kEditorYaAbierto);
        return false;
    }
    // Every line is checked before the editor writes its first work row.
    std::optional<QString> rechazo;
    if (!RunGuarded([&] { rechazo = RechazoLineasXParams(ACD); }))
        return false;
    if (rechazo) {
        MsjError(*rechazo);
        return false;
    }

    TFrmFacturador w(TipoFacturador);
    // The slot points to a local object, so it has to be cleared before this function ends; no
    // return lies between here and that reset.
    FrmFacturador = &w;
    w.TimerFront->stop();
    w.ed.ModoEdicionFact = TMEFNormal;
    w.ed.EsExpress = true;
    w.ed.IdUltCompGenerado = 0;
    w.InicFacturador();
    w.ed.MuestraDlgs = ShowDlgs;
    // Becomes true only when the work voucher exists, the company is assigned, the voucher is
    // started and the lines are loaded; otherwise the finish is skipped and only the clean-up
    // runs.
    bool cargado = false;
    if (w.ed.IdCompTmp() != 0 && RunGuarded([&] {
            AsignarEmpresaXParams(w.ed, w.f, CParam);
            w.Grd.ActualizarEstado();
        })) {
        w.InicComprobante();
        if (w.ed.InicializoComp)
            cargado = RunGuarded([&] {
                for (const QString& aviso : CargarComprobanteXParams(w.Grd, CParam, ACD, Nota))
                    w.Preguntas.Info(aviso);
            });
    }
    if (cargado) {
        w.Mostrar();
        w.TimerFront->stop();
        w.cxBtnTerminarClick();
    }
    IdUltCompGenerado = w.ed.IdUltCompGenerado;
    // Whatever the finish left (a failed generation's rows, the next
    // voucher it started) goes with the hidden editor.
    if (w.ed.IdCompTmp() != 0)
        RunGuarded([&] {
            if (w.Grd.EnEdicion())
                w.Grd.Cancelar();
            CancelarComprobante(w.ed, w.f, false);
        });
    FrmFacturador = nullptr;
    return IdUltCompGenerado != 0;
}

void FacturarParteBancarizadaDeCobroVentana(qint32 IdCobro, qint32& IdUltCompGenerado)
{
    IdUltCompGenerado = 0;
    if (IdCobro == 0)
        return;
    if (FrmFacturador) {
        // The caller gets 0 as the id in this case, since the invoice is made later.
        CobrosBancarizadosPendientes().push_back(IdCobro);
        return;
    }
    FacturarParteBancarizadaDeCobro(IdCobro, IdUltCompGenerado, PasosFacturaBancarizadaVentana());
}

int CantFacturasBancarizadasPendientes() { return int(CobrosBancarizadosPendientes().size()); }

void FacturarBancarizadasPendientes()
{
    if (CobrosBancarizadosPendientes().empty())
        return;
    // The queue is emptied before the work starts, so a collection queued meanwhile lands in a new
    // list and not in the one being walked.
    const std::vector<qint32> ids = std::exchange(CobrosBancarizadosPendientes(), {});
    // The editor whose finish just returned stays as it is; the hidden one
    // takes the single slot while it works.
    TFrmFacturador* abierto = FrmFacturador;
    // With the slot still taken, FacturarXParams would refuse each of them with kEditorYaAbierto.
    FrmFacturador = nullptr;
    const TPasosFacturaBancarizada p = PasosFacturaBancarizadaVentana();
    for (qint32 id : ids) {
        qint32 nuevo = 0;
        // Each collection has its own guard, so a failure in one does not keep the next from being
        // tried.
        RunGuarded([&] { FacturarParteBancarizadaDeCobro(id, nuevo, p); });
    }
    FrmFacturador = abierto;
}

} // namespace trv
