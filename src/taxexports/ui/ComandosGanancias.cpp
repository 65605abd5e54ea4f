/*
 * Connects the income-tax commands to the screen. PreguntasAFIPFormsAlUsuario packs the dialogs
 * into callbacks, and each command hands that pack to the routine of the same name that does the
 * work, then shows the messages of its result. The calls run inside RunGuarded, and the two
 * withholding commands first check that the company prompt has been registered.
 */
#include "taxexports/ui/ComandosGanancias.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/FrmDlgPeriodo.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "entities/Proveedores.h"
#include "printing/ui/PreguntasImpresion.h"
#include "taxexports/ui/DlgRG830.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

namespace trv {

namespace {

// A certificate command asks its first questions before the company: while
// no unit has registered the company prompt, the command is not available
// and asks nothing.
bool HayPromptEmpresas(const QString& caption)
{
    if (!Proveedor<TProveedorEntidades>::EsDefecto())
        return true;
    ComandoNoDisponible(caption);
    return false;
}

} // namespace

std::optional<TTipoDevolucion> PreguntarTipoDevolucion()
{
    MessageRequest r;
    r.kind = MsgKind::Information;
    r.caption = kTituloTipoDevolucion;
    r.text = kTextoTipoDevolucion;
    r.buttons = {{mrYes, kBotonSueldo}, {mrNo, kBotonNotaCredito}};
    r.defaultResult = mrYes;
    // Escape gives a result with no case of its own below, so it falls to the default and returns
    // nothing.
    r.escapeResult = mrCancel;
    switch (UserSeam().message(r)) {
    case mrYes: return TTipoDevolucion::Sueldo;
    case mrNo: return TTipoDevolucion::NotaCredito;
    default: return std::nullopt;
    }
}

TPreguntasAFIPForms PreguntasAFIPFormsAlUsuario()
{
    TPreguntasAFIPForms p;
    // Fills just the printing part, the base of the structure; the questions added for these forms
    // are set one by one below.
    static_cast<TPreguntasImpresion&>(p) = PreguntasImpresionAlUsuario();
    // The dialogs return 1 when accepted. They edit a local copy, so a cancelled one yields no
    // value.
    p.PedirFecha = [](const QString& Titulo, TDateTime Inicial) -> std::optional<TDateTime> {
        TDateTime f = Inicial;
        if (PrendeFrmDlgFecha(Titulo, f) != 1)
            return std::nullopt;
        return f;
    };
    p.PedirPeriodo = [](TDateTime Inicial) -> std::optional<TPeriodoElegido> {
        TPeriodoElegido per;
        // The starting date seeds the beginning of the period; the dialog fills in the text and
        // the end.
        per.Desde = Inicial;
        if (PrendeFrmDlgPeriodo(QString(), per.Texto, per.Desde, per.Hasta) != 1)
            return std::nullopt;
        return per;
    };
    p.PedirLinea = [](const QString& Titulo) -> std::optional<QString> {
        QString linea;
        if (PrendeFrmLinea(Titulo, linea, true) != 1)
            return std::nullopt;
        return linea;
    };
    p.PedirImporte = [](const QString& Titulo, double Inicial, quint8 Decimales) -> std::optional<double> {
        double v = Inicial;
        if (PrendeFrmFloatDlg(Titulo, false, Decimales, v) != 1)
            return std::nullopt;
        return v;
    };
    p.ElegirTipoDevolucion = [] { return PreguntarTipoDevolucion(); };
    // The voucher chosen is written to the caller's C, and the result tells whether the list was
    // accepted.
    p.ElegirComprobante = [](const QString& Titulo, qint32 IdEmpresa, const SetOfTipoComprobante& Tipos,
                             TRComprobante& C) {
        return PrendeFrmComprobantesMuestra(Titulo, false, true, IdEmpresa, Tipos, SetOfEstadoComprobante{}, C) == 1;
    };
    p.VerRG830 = [](const QString& Titulo) {
        int id = 0;
        // What goes back is whether the chooser was accepted; the id stays local.
        return PrendeFrmDlgRG830(Titulo, id) == 1;
    };
    return p;
}

void GenerarFormulariosAfip(qint64 IdEntidad)
{
    TResultadoForm799s r;
    // The call inside has two arguments, so it reaches the routine that does the work and not this
    // function again.
    if (RunGuarded([&] { r = GenerarFormulariosAfip(IdEntidad, PreguntasAFIPFormsAlUsuario()); }))
        MostrarMensajes(r);
}

void GenerarRetencionPorSueldos()
{
    if (!HayPromptEmpresas(QStringLiteral("Retención por Sueldo")))
        return;
    TResultadoCertificado r;
    // Messages need both conditions: no error in the guard and a command that SiDisponible reports
    // as run. Otherwise r is still the empty default.
    bool hecho = false;
    if (RunGuarded([&] {
            hecho = SiDisponible(QStringLiteral("Retención por Sueldo"),
                                 [&] { r = GenerarRetencionPorSueldos(PreguntasAFIPFormsAlUsuario()); });
        }) &&
        hecho)
        MostrarMensajes(r);
}

void GenerarRetencionPorDevolucion()
{
    if (!HayPromptEmpresas(QStringLiteral("Retencion por Devolución")))
        return;
    TResultadoCertificado r;
    // Works as in the salary command: the flag keeps an unavailable command from showing an empty
    // result.
    bool hecho = false;
    if (RunGuarded([&] {
            hecho = SiDisponible(QStringLiteral("Retencion por Devolución"),
                                 [&] { r = GenerarRetencionPorDevolucion(PreguntasAFIPFormsAlUsuario()); });
        }) &&
        hecho)
        MostrarMensajes(r);
}

} // namespace trv
