/*
 * Carries out the voucher inspector's commands: a command takes a snapshot of the voucher, stops
 * when a check or a question fails, and then writes or hands the work to a provider.
 * ComprobanteComando builds that snapshot, so type, state and balance are as the window last read
 * them. Provisto wraps the provider calls and turns an unavailable provider into a message under
 * the command's caption, while Leer fetches the full record where the id is not enough. Nothing is
 * kept between calls: the outcome goes back in TResultadoComando, where Hecho asks for a reload
 * and Cerrar for closing the window.
 */
#include "vouchers/ComandosInspector.h"

#include "core/data/Bloqueos.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/Permisos.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "entities/Empresas.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesComisiones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OtrosTributos.h"

#include <QStringList>

namespace trv {

namespace {

// DecidirReimpresion, ComandoImprimirResumen and AceptaEnviarPorEMail share this test, so a state
// added here stops printing, summaries and mail alike.
bool EstadoBaja(quint8 e) { return e == 3 || e == 22; }

// Messages of another step joined to the command's own.
void Sumar(TResultadoPantalla& a, const TResultadoPantalla& b)
{
    // Only the screen part of a result is joined. Hecho and Cerrar belong to TResultadoComando and
    // are not carried over, so a command that joins another step's messages must set them itself.
    a.Mensajes += b.Mensajes;
    a.Archivos += b.Archivos;
    a.Omitidas += b.Omitidas;
}

// The voucher read whole; nullopt when it cannot be read.
std::optional<TRComprobante> Leer(qint32 IdComp)
{
    TRComprobante c;
    // The id is tested first, so zero or a negative id is never looked up. A failed read gives the
    // same nullopt, and the callers then stop without a message.
    if (IdComp <= 0 || !GetRComprobante(IdComp, c))
        return std::nullopt;
    return c;
}

const QString kCapFormaPago = QStringLiteral("Cheques");

} // namespace

void ServicioNoDisponible(TResultadoPantalla& R, const QString& Caption) { R.Info(TextoComandoNoDisponible(Caption)); }

// True means the call came back, not that the user accepted or that something was written; a
// caller that needs to know must capture it, as CambiarUno does with `elegida`. Only
// ErrorNoDisponible becomes a message, and any other exception goes on to the caller.
bool Provisto(TResultadoPantalla& R, const QString& Caption, const std::function<void()>& Llamada)
{
    try {
        Llamada();
        return true;
    } catch (const ErrorNoDisponible&) {
        ServicioNoDisponible(R, Caption);
        return false;
    }
}

TComprobanteComando ComprobanteComando(const TComprobanteInspector& C)
{
    // SoloUnComprobante is not filled here and keeps its default of true. A window whose index
    // holds several vouchers must set it to false itself, or ComandoAnularEliminar will tell it to
    // close after annulling one.
    TComprobanteComando c;
    c.IdComprobante = C.Cab.IdComprobante;
    c.Tipo = C.Cab.TipoComprobante;
    c.Estado = C.Cab.Estado;
    c.IdPtoVta = C.Cab.IdPtoVta;
    c.IdEmpresa = C.Cab.IdEmpresa;
    c.Saldo = C.Cab.Saldo;
    c.PorcComisionVendedor = C.Cab.PorcComisionVendedor;
    c.FechaLibroIva = C.Cab.FechaLibroIva;
    return c;
}

// ---- Annul and delete ------------------------------------------------------------

TResultadoComando ComandoAnularEliminar(const TComprobanteComando& C, quint8 Estado, const TPreguntasInspector& P)
{
    TResultadoComando r;
    // Any state other than 22 asks for the annul permission, so the caller's choice of state also
    // decides which right is needed.
    if (!ChkPermiso(Estado == 22 ? kPermisoEliminar : kPermisoAnular, true))
        return r;
    const TResultadoAnulacion a = AnularEliminarComprobante(C.IdComprobante, &P, false, Estado);
    // The cascade's messages are joined before looking at Hecho, so they reach the user also when
    // it did nothing.
    Sumar(r, a);
    if (a.Hecho) {
        r.Hecho = true;
        r.Cerrar = C.SoloUnComprobante;
    }
    return r;
}

// ---- Change state ------------------------------------------------------------------

SetOfEstadoComprobante EstadosCambiarEstado(quint16 Tipo, quint8 Estado)
{
    // The closed states are tested before the type: a delivery note in state 8 is offered 7, but
    // one in 42 is offered nothing. The empty set is how ComandoCambiarEstado learns that there is
    // nothing to choose.
    if (Estado == 3 || Estado == 7 || Estado == 42)
        return {};
    if (Remitos.contains(Tipo))
        return {7};
    if (Tipo == 10 || Presupuestos.contains(Tipo))
        return {42};
    return {};
}

TResultadoComando ComandoCambiarEstado(const TComprobanteComando& C, const TPreguntasInspector& P)
{
    TResultadoComando r;
    if (!ChkPermiso(kPermisoCambiarEstado, true))
        return r;
    const SetOfEstadoComprobante estados = EstadosCambiarEstado(C.Tipo, C.Estado);
    if (estados.isEmpty() || !P.ElegirEstado)
        return r;
    // The picker gets more types than the voucher's own: quotes, delivery notes and type 10 as
    // well. The set is a copy, so adding to it leaves Presupuestos as it was.
    SetOfTipoComprobante tipos = Presupuestos;
    for (int t : Remitos.members())
        tipos.include(t);
    tipos.include(10);
    tipos.include(C.Tipo);
    const std::optional<quint8> elegido = P.ElegirEstado(tipos, estados);
    // The answer is checked against the offered states again, so a picker that returns some other
    // state changes nothing.
    if (!elegido || !estados.contains(*elegido))
        return r;
    r.Hecho = FinalizarPedido(C.IdComprobante, *elegido);
    return r;
}

// ---- Change balance ------------------------------------------------------------------

QString TextoAvisoCambiarSaldo(const QString& SaldoCtaCte)
{
    return QStringLiteral("Operación no recomendable, cambiar el saldo en forma manual\rpodría generar diferencias "
                          "entre el Saldo de Cta.Cte. : ") +
           SaldoCtaCte + QStringLiteral("\r") + QStringLiteral("y el Saldo de Comprobantes Impagos, Continua?");
}

TResultadoComando ComandoCambiarSaldo(const TComprobanteComando& C, const TPreguntasInspector& P)
{
    TResultadoComando r;
    if (!ChkPermiso(kPermisoCambiarSaldo, true))
        return r;
    double saldoEmpresa = 0;
    // The account balance serves only the warning text. If treasury cannot supply it the command
    // stops here, because the user would otherwise confirm without seeing the figure.
    if (!Provisto(r, QStringLiteral("Cambiar Saldo"),
                  [&] { saldoEmpresa = ProveedorTesoreria().SaldoCtaCteDeEmpresa(C.IdEmpresa); }))
        return r;
    const QString saldoCtaCte = GetDivisaAbrev(GetDivisaDeEmpresa(C.IdEmpresa)) + QStringLiteral(" ") +
                                FormatFloat(QStringLiteral("#,##0.00"), saldoEmpresa);
    if (!P.PedirConfirmacion(TextoAvisoCambiarSaldo(saldoCtaCte)) || !P.PedirImporte)
        return r;
    const std::optional<double> saldo = P.PedirImporte(QStringLiteral("Cambie el Saldo"), C.Saldo, false);
    // The prompt is already told not to take negatives; the rule is repeated before writing. Zero
    // is accepted and leads to state 1.
    if (!saldo || *saldo < 0)
        return r;
    // The balance and the state it implies, together.
    Transaccion t;
    SetSaldoManualComp(C.IdComprobante, *saldo);
    // The state follows the balance rounded to cents, so a tiny residue does not count as a
    // balance: 0.004 * 100 = 0.4 rounds to 0 and gives state 1, while 0.01 rounds to 1 and gives
    // state 2.
    CambiarEstado(C.IdComprobante, qRound64(*saldo * 100) != 0 ? 2 : 1);
    t.Confirmar();
    r.Hecho = true;
    return r;
}

// ---- Change seller ------------------------------------------------------------------

namespace {

// The seller (class 'V') or collector ('O') and, on Yes, the new rate.
// False when the prompt is not available or was cancelled.
bool CambiarUno(const TComprobanteComando& C, char Clase, const TPreguntasInspector& P, TResultadoComando& r)
{
    TREmpresa e;
    bool elegida = false;
    // Provisto's answer tells whether the prompt could run and `elegida` whether a company was
    // chosen; a zero id counts as no choice. All of this is settled before anything is written.
    if (!Provisto(r, QStringLiteral("Cambiar Vendedor"),
                  [&] { elegida = ProveedorEntidades().ElegirEmpresaDeClase(Clase, e); }) ||
        !elegida || e.IdEmpresa == 0)
        return false;
    bool cambiaComi = false;
    double porc = 0;
    // Answering No goes on with cambiaComi false and porc 0, so the flag and not the rate says
    // whether the commission changes. Answering Yes and then cancelling the rate gives up the
    // whole change, the new person included.
    if (P.PedirConfirmacion(kConfirmaCambiarComision)) {
        if (!P.PedirImporte)
            return false;
        // The prompt starts on the seller's rate for a collector too, as the snapshot carries no
        // other rate.
        const std::optional<double> v =
            P.PedirImporte(QStringLiteral("Nueva Comisión :"), C.PorcComisionVendedor, false);
        if (!v)
            return false;
        cambiaComi = true;
        porc = *v;
    }
    if (Clase == 'O')
        CambiarCobradorComisionComprobante(C.IdComprobante, e, cambiaComi, porc);
    else
        CambiarVendedorComisionComprobante(C.IdComprobante, e, cambiaComi, porc);
    r.Hecho = true;
    return true;
}

} // namespace

TResultadoComando ComandoCambiarVendedor(const TComprobanteComando& C, const TPreguntasInspector& P)
{
    TResultadoComando r;
    if (!ChkPermiso(kPermisoCambiarVendedor, true))
        return r;
    if (C.Tipo == 6 || C.Tipo == 22 || ComprobantesDeVenta.contains(C.Tipo) || Remitos.contains(C.Tipo)) {
        P.Aviso(MsgKind::Information, kAvisoCambiarVendedor);
        // Cancelling the seller ends the command, so the collector prompt below is not reached.
        if (!CambiarUno(C, 'V', P, r))
            return r;
    }
    // The answer can be ignored: if the collector is cancelled, r keeps the Hecho of a seller
    // change already made, and the window still reloads for it.
    if (ComprobantesCobros.contains(C.Tipo))
        CambiarUno(C, 'O', P, r);
    return r;
}

// ---- VAT-book date and edit -------------------------------------------------------------

TResultadoComando ComandoFechaLibroIva(const TComprobanteComando& C, const TPreguntasInspector& P)
{
    TResultadoComando r;
    if (!P.PedirFecha)
        return r;
    const std::optional<TDateTime> f = P.PedirFecha(QStringLiteral("Fecha Libro I.V.A."), C.FechaLibroIva);
    if (!f)
        return r;
    SetFechaLibroIVAComp(C.IdComprobante, *f);
    r.Hecho = true;
    return r;
}

TResultadoComando ComandoEditar(const TComprobanteComando& C)
{
    TResultadoComando r;
    // These types open in the voucher editor, and only in states 5 and 8. The others go to the
    // VAT-book form whatever their state.
    if (C.Tipo == 6 || C.Tipo == 22 || C.Tipo == 25 || C.Tipo == 126) {
        if (C.Estado != 5 && C.Estado != 8) {
            r.Error(kImposibleEditar);
            return r;
        }
        // Hecho is set once the editor call returns, whether or not the user changed something, so
        // the window reads the voucher again in both cases.
        r.Hecho =
            Provisto(r, QStringLiteral("Editar"), [&] { ProveedorFacturacion().EditarComprobante(C.IdComprobante); });
        return r;
    }
    r.Hecho = Provisto(r, QStringLiteral("Editar"), [&] { ProveedorImpuestos().FormLibroIva(C.IdComprobante); });
    return r;
}

// ---- Printing and mail ----------------------------------------------------------------

TReimpresion DecidirReimpresion(quint16 Tipo, quint8 Estado, quint8 ClasePtoVta)
{
    if (!ComprobantesImprimibles.contains(Tipo) || EstadoBaja(Estado))
        return TReimpresion::Nada;
    // The order of the tests matters: a fiscal point of sale wins over the type, so type 11 there
    // gives CopiaFiscal and reaches Inventario only at other points of sale.
    if (ClasePtoVta == kClasePtoVtaFiscal)
        return Tipo == 80 ? TReimpresion::CopiaFiscalCierreZ : TReimpresion::CopiaFiscal;
    if (Tipo == 11)
        return TReimpresion::Inventario;
    return TReimpresion::Formulario;
}

TResultadoComando ComandoReimprimir(const TComprobanteComando& C)
{
    TResultadoComando r;
    const QString caption = QStringLiteral("Imprimir [F7]");
    // Without a point of sale no lookup is made and the class is 0; the test also keeps a negative
    // id out of the cast to quint16.
    const quint8 clase = C.IdPtoVta > 0 ? GetIdClasePtoVta(quint16(C.IdPtoVta)) : 0;
    switch (DecidirReimpresion(C.Tipo, C.Estado, clase)) {
    case TReimpresion::Nada: return r;
    case TReimpresion::CopiaFiscalCierreZ:
        if (!Leer(C.IdComprobante))
            return r;
        Provisto(r, caption, [&] {
            TProveedorFacturacion& f = ProveedorFacturacion();
            // When the closing copy answers false, the ordinary voucher copy is asked for instead.
            // Both calls run inside one Provisto, so an unavailable provider gives a single
            // message.
            if (!f.CopiaFiscalCierreZ(C.IdComprobante))
                f.CopiaFiscalComprobante(C.IdComprobante);
        });
        return r;
    case TReimpresion::CopiaFiscal:
        Provisto(r, caption, [&] { ProveedorFacturacion().CopiaFiscalComprobante(C.IdComprobante); });
        return r;
    case TReimpresion::Inventario:
        Provisto(r, caption, [&] { ProveedorArticulos().ImprimirInventario(C.IdComprobante); });
        return r;
    case TReimpresion::Formulario: break;
    }
    // Stays 0 for other types, and for type 105 when its rows cannot be obtained; the printing
    // provider then receives that 0.
    quint8 provincia = 0;
    if (C.Tipo == 105) {
        // The province of the first row chooses the certificate's form.
        TAROtrosTributos ot;
        if (GetAROtrosTributos(C.IdComprobante, false, ot))
            provincia = ot[1].IdProv;
    }
    const std::optional<TRComprobante> c = Leer(C.IdComprobante);
    if (!c)
        return r;
    Provisto(r, caption, [&] { ProveedorImpresion().Reimprimir(*c, provincia); });
    return r;
}

TResultadoComando ComandoImprimirResumen(const TComprobanteComando& C)
{
    TResultadoComando r;
    if (!ComprobantesImprimibles.contains(C.Tipo) || EstadoBaja(C.Estado) ||
        !(NotasDeCredito.contains(C.Tipo) || FacturasDeVenta.contains(C.Tipo)))
        return r;
    if (const std::optional<TRComprobante> c = Leer(C.IdComprobante))
        Provisto(r, QStringLiteral("Imprimir Resumen"), [&] { ProveedorImpresion().ImprimirResumen(*c); });
    return r;
}

bool AceptaEnviarPorEMail(quint16 Tipo, quint8 Estado)
{
    return ComprobantesImprimibles.contains(Tipo) && !EstadoBaja(Estado);
}

TResultadoComando ComandoEnviarPorEMail(const TComprobanteComando& C)
{
    TResultadoComando r;
    if (!AceptaEnviarPorEMail(C.Tipo, C.Estado))
        return r;
    if (const std::optional<TRComprobante> c = Leer(C.IdComprobante))
        Provisto(r, QStringLiteral("Enviar por EMail"), [&] { ProveedorImpresion().EnviarComprobanteXMail(*c); });
    return r;
}

// ---- Other commands ---------------------------------------------------------------------

TResultadoComando ComandoFinanciacion(const TComprobanteComando& C)
{
    TResultadoComando r;
    if (C.Tipo != 39 && C.Tipo != 40 && C.Tipo != 57)
        return r;
    Provisto(r, QStringLiteral("Parámetros Financiación"), [&] {
        ProveedorFacturacion().ParametrosFinanciacion(C.IdComprobante,
                                                      QStringLiteral("Propiedades Financieras de ") +
                                                          GetNombreAbrevTipoCompXComp(C.IdComprobante));
    });
    return r;
}

TResultadoComando ComandoPagarComision(const TComprobanteComando& C)
{
    TResultadoComando r;
    // The record is read only to make sure that it can be; the provider receives just the id.
    if (Leer(C.IdComprobante))
        r.Hecho = Provisto(r, QStringLiteral("Pagar Comision para Yelmo"),
                           [&] { ProveedorTesoreria().PagarComision(C.IdComprobante); });
    return r;
}

TResultadoComando ComandoExportarPami(const TComprobanteComando& C, const TPreguntasPantalla& P)
{
    TResultadoComando r;
    // Hecho stays false, so the export brings back its messages and files without making the
    // window reload.
    Provisto(r, QStringLiteral("Exportar al PAMI"),
             [&] { Sumar(r, ProveedorImpuestos().ExportarPami(C.IdComprobante, P)); });
    return r;
}

TResultadoComando ComandoExpedicion(const TComprobanteComando& C)
{
    TResultadoComando r;
    Provisto(r, QStringLiteral("Expedición"), [&] { ProveedorFacturacion().Expedicion(C.IdComprobante); });
    return r;
}

TResultadoComando ComandoGenerarAsiento(const TComprobanteComando& C)
{
    TResultadoComando r;
    // The provider takes the whole record and not the id, so nothing is posted for a voucher that
    // cannot be read.
    if (const std::optional<TRComprobante> c = Leer(C.IdComprobante))
        Provisto(r, QStringLiteral("Generar Asiento Contable"),
                 [&] { ProveedorContabilidad().AsientaComprobante(*c); });
    return r;
}

TResultadoComando ComandoImprimirEtiquetas(const TComprobanteComando& C)
{
    TResultadoComando r;
    Provisto(r, QStringLiteral("Imprimir Etiquetas"), [&] { ProveedorArticulos().ImprimirEtiquetas(C.IdComprobante); });
    return r;
}

QString IdsAfectadosIN(const QList<TAplicacionInspector>& Afectados)
{
    QStringList ids;
    // Ids 5 and 9 give "(5,9)", ready to follow an SQL IN. An empty list would give "()", which
    // MySQL does not accept, so ComandoInformeAfectados returns before building it.
    for (const TAplicacionInspector& a : Afectados)
        ids << QString::number(a.IdComprobante);
    return QStringLiteral("(") + ids.join(QLatin1Char(',')) + QStringLiteral(")");
}

TResultadoComando ComandoInformeAfectados(const TComprobanteComando& C, const QList<TAplicacionInspector>& Afectados)
{
    TResultadoComando r;
    if (Afectados.isEmpty())
        return r;
    Provisto(r, QStringLiteral("Informe - Comprobantes Afectados"), [&] {
        ProveedorComprobantes().InformeComprobantes(QStringLiteral("Comprobantes asociados a ") +
                                                        GetNombreAbrevYNroComprobante(C.IdComprobante),
                                                    IdsAfectadosIN(Afectados));
    });
    return r;
}

TResultadoComando ComandoVerArticulo(qint64 IdArticulo)
{
    TResultadoComando r;
    if (IdArticulo <= 0)
        return r;
    Provisto(r, QStringLiteral("Artículos"), [&] { ProveedorArticulos().VerArticulo(IdArticulo); });
    return r;
}

TAccionFormaPago AccionFormaPago(quint8 TipoMovCaja, bool EsSuperusuario)
{
    // Types 3, 6 and 9 open nothing: a superuser gets a message and for other users the double
    // click does nothing, as with a type not listed.
    switch (TipoMovCaja) {
    case 4:
    case 5: return TAccionFormaPago::Cheque;
    case 6: return EsSuperusuario ? TAccionFormaPago::MensajeCupon : TAccionFormaPago::Nada;
    case 3:
    case 9: return EsSuperusuario ? TAccionFormaPago::MensajeSinDetalle : TAccionFormaPago::Nada;
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13: return TAccionFormaPago::Inspector;
    default: return TAccionFormaPago::Nada;
    }
}

TResultadoComando ComandoVerCheque(qint64 IdCheque)
{
    TResultadoComando r;
    // A zero or negative id opens nothing and gives no message, as in ComandoVerArticulo.
    if (IdCheque <= 0)
        return r;
    Provisto(r, kCapFormaPago, [&] { ProveedorTesoreria().VerCheque(IdCheque); });
    return r;
}

} // namespace trv
