/*
 * Decides how a voucher already written gets paid, and writes the rows that follow from that.
 * SetModoPago reads the payment fields of the work header once, then sends the voucher down one
 * branch: sales credit note, purchase credit note, purchase or sale. The branches share
 * ed.ImporteAImputar, which the imputation may change on the way, and a list of unpaid vouchers
 * indexed from 1. Where an automatic receipt is made, any current-account entry comes first, then
 * the imputation, then the composition, whose failure is raised as an AppError.
 */
#include "invoicing/FactAuxPago.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/settings/IniSistema.h"
#include "core/text/Numeros.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxGuardado.h"
#include "invoicing/ModoPago.h"
#include "invoicing/TiposFacturador.h"
#include "treasury/Caja.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosComisiones.h"
#include "treasury/CobrosPagosImputacion.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace trv {

namespace {

// Writes the voucher's current-account entry when the counterpart keeps a
// current account (the INI check of the treasury reads it back).
void InsCtaCte(const TRComprobante& C, qint32 IdEmpresa)
{
    // A counterpart without a current account gets no entry and no error, so callers need not test
    // for it first.
    if (EmpresaTieneCtaCte(IdEmpresa))
        InsertRegCtaCte(C);
}

// The list of unpaid vouchers holding only C.
TAComprobantesImpagos SoloEste(const TRComprobante& C)
{
    TAComprobantesImpagos A;
    // Emptied before use because a slot counts as taken when its voucher id is not 0, which is
    // what the loop in NotaCredito tests.
    VaciarACompImpagos(A);
    A[1].C = C;
    return A;
}

// The imputation in automatic mode, without a window: the amount imputed
// oldest first to the vouchers of the list.
void ImputarAutomatico(TOperCobranza oper, const TRComprobante& C, const TREmpresa& E, TAComprobantesImpagos& A,
                       double& importe)
{
    // Written as a negated test so that NaN stops here too, along with zero and negative amounts;
    // the list is then left as it was.
    if (!(importe > 0))
        return;
    // A holds C alone: worked out without the model's table when it can be.
    if (ImputarComprobanteAutomatico(C, importe, A))
        return;
    // The long way, when the direct one declines. Its result has to be copied back by hand:
    // SetACImpagos fills the list and ImpAImputar replaces the caller's amount, which the
    // composition uses next. Without rows neither of them changes.
    TImputacionComprobantesImpagos m;
    m.Preparar(oper, C.Fecha, C.Divisa, A, importe, E);
    if (!m.HayFilas())
        return;
    m.Automatico();
    m.SetACImpagos(A, true);
    importe = m.ImpAImputar;
}

// A receipt that failed (and undid itself) leaves the voucher unpaid: the
// save fails with it, so the voucher does not stay in force without its
// payment. A cancelled receipt tells nothing and fails nothing.
void FallaSiNoSeGuardo(const TResultadoCobroPago& r)
{
    // Raises with the text of the first error message. An unsaved receipt without an error among
    // its messages counts as cancelled and returns normally.
    if (!r.Guardado)
        for (const TMensajePantalla& m : r.Mensajes)
            if (m.Tipo == MsgKind::Error)
                throw AppError(QStringLiteral("No se guardó el cobro del comprobante: ") + m.Texto);
}

// The composition made and saved here, telling what the save tells.
TResultadoCobroPago GuardarConformacion(TConformacionCobrosPagos& c, const TPreguntasGuardado& p)
{
    const TResultadoCobroPago r = CobrarPagar(c, p.Cobro);
    // The messages are passed on before the result is checked, so they are already told when
    // FallaSiNoSeGuardo raises.
    for (const TMensajePantalla& m : r.Mensajes)
        p.Pantalla.Aviso(m.Tipo, m.Texto);
    return r;
}

// The whole amount paid in cash, through the treasury's automatic entry.
void PagarEnEfectivo(TOperCobranza oper, TAComprobantesImpagos& A, TDateTime fecha, const TREmpresa& E, double importe,
                     const TPreguntasGuardado& p)
{
    // Whichever composition is used, its result goes through FallaSiNoSeGuardo, so a failed
    // receipt ends the save in both cases.
    if (p.AutoEnEfectivo) {
        FallaSiNoSeGuardo(p.AutoEnEfectivo(oper, TOrigenImputacion::TOIFacturador, A, fecha, E, importe, p.Cobro));
        return;
    }
    TConformacionCobrosPagos conf;
    ConformacionAutoEnEfectivo(conf, oper, TOrigenImputacion::TOIFacturador, A, fecha, E, importe);
    FallaSiNoSeGuardo(GuardarConformacion(conf, p));
}

// The amount paid from the counterpart's current-account balance, through
// the treasury's automatic entry.
void PagarConSaldoCtaCte(TOperCobranza oper, TDateTime fecha, TAComprobantesImpagos& A, const TREmpresa& E,
                         double importe, const TPreguntasGuardado& p)
{
    if (p.AutoSaldoCtaCte) {
        FallaSiNoSeGuardo(p.AutoSaldoCtaCte(oper, TOrigenImputacion::TOIFacturador, fecha, A, E, importe, p.Cobro));
        return;
    }
    TConformacionCobrosPagos conf;
    ConformacionAutoSaldoCtaCte(conf, oper, TOrigenImputacion::TOIFacturador, fecha, A, E, importe);
    FallaSiNoSeGuardo(GuardarConformacion(conf, p));
}

// A credit note (sales or purchase) applied to unpaid vouchers of its
// counterpart when the user says so; its current-account entry either way.
void NotaCredito(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p, TOperacionEnCurso* op,
                 bool compra)
{
    const qint32 emp = ed.Emp.IdEmpresa;
    // Counts the counterpart's invoices in state 2. With none, the question is not asked and the
    // note only gets its current-account entry.
    const qint32 n = GetCantComprobantesTipoXEmpresa(emp, 0, 0, compra ? FacturasDeCompra : FacturasDeVenta,
                                                     SetOfEstadoComprobante{2});
    if (n > 0 &&
        p.Pantalla.PedirConfirmacion(compra ? PreguntaImputarNotaCreditoCompra(n) : PreguntaImputarNotaCredito(n))) {
        TAComprobantesImpagos A;
        VaciarACompImpagos(A);
        // The sign of the total is dropped: −150.25 and 150.25 both offer 150.25 to the window.
        ed.ImporteAImputar = ImporteExacto::DesdeReal(C.Total).abs().real();
        const quint8 r = p.Imputar ? p.Imputar(compra ? TOperCobranza::TOCPago : TOperCobranza::TOCCobro, false,
                                               C.Fecha, C.Divisa, A, ed.ImporteAImputar, ed.Emp)
                                   : quint8(0);
        // Any answer but 1, the 0 of an unset window included, falls through to the plain
        // current-account entry below.
        if (r == 1) {
            InsCtaCte(C, emp);
            // The balances of the vouchers it pays, before they change.
            for (int i = 1; i <= CMaxComprobantesImpagos; ++i)
                if (A[i].C.IdComprobante != 0)
                    RegistrarSaldoEnOperacion(op, A[i].C.IdComprobante);
            GuardaRelacionCobro_CompsAfectadosSaldos(C, A);
            PagarCompAfectadosYCambiarSaldos(A, C.Fecha);
            // Without this return the entry would be written a second time by the line after the
            // block, which serves the other outcomes.
            return;
        }
    }
    InsCtaCte(C, emp);
}

// The cash sale of a final consumer straight to the cash box: the voucher
// paid with its total as calculated, one cash row and one payment row, in
// one transaction.
void ContadoConsumidorFinal(TRComprobante& C)
{
    // Works on a copy that reaches C only after the commit, so a failure leaves the caller's
    // voucher with its old state and balance.
    TRComprobante pagado = C;
    pagado.Estado = 1;
    pagado.Saldo = 0;
    Transaccion t;
    TRCaja Ca;
    // When this answers false the cash row is skipped, but the payment row and the voucher's
    // update still go ahead in the same transaction.
    if (InicializaRCaja(pagado, 'J', Ca)) {
        Ca.Detalle = (GetNombreAbrevTipoComp(C.TipoComprobante) + QStringLiteral(" a Consumidor Final")).left(80);
        Ca.Importe = C.Total;
        Ca.Divisa = C.Divisa;
        Ca.Cotizacion = C.CotizacionDivisa;
        Ca.TipoRubroCaja = QStringLiteral("F");
        Ca.TipoMovCaja = 3;
        Ca.Estado = 20;
        InsertRegCaja(Ca);
    }
    InsertRegFormaPagoDetalle(pagado, pagado, 1);
    // Only these two columns are rewritten; the rest of the stored voucher stays as it was.
    Conexion().exec(ColumnasComprobante().update(pagado, {QStringLiteral("Estado"), QStringLiteral("Saldo")}));
    t.Confirmar();
    C = pagado;
}

} // namespace

QString PreguntaImputarNotaCredito(qint32 Cantidad)
{
    return QStringLiteral("Imputa la Nota de Crédito a un Comprobante Impago(") + QString::number(Cantidad) +
           QStringLiteral(")?");
}

QString PreguntaImputarNotaCreditoCompra(qint32 Cantidad)
{
    return QStringLiteral("Imputa la Nota de Crédito Compra a un Comprobante de Compra Impago(") +
           QString::number(Cantidad) + QStringLiteral(")?");
}

TPagoCabecera LeerPagoCabecera(const TEditorFacturador& ed)
{
    // A missing row leaves the defaults: condition 0, balance 0, no company and no current
    // account. SetModoPago then acts as with a header where nothing was chosen.
    TPagoCabecera c;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT IFNULL(TipoCondPagoSeleccionado, 0) AS TipoCond, IFNULL(Saldo_CtaCte, 0) AS Saldo, "
                       "IFNULL(Id_Empresa, 0) AS Id_Empresa, IFNULL(CodCondIVA, 0) AS CodCondIVA, "
                       "IFNULL(TipoDocEmpresa, 0) AS TipoDocEmpresa, "
                       "IFNULL((SELECT E.CuentaCC FROM Empresas AS E WHERE (E.Id_Empresa = T.Id_Empresa) LIMIT 1), 0) "
                       "AS CuentaCC FROM Tmp_Comprobante AS T WHERE (T.Id_TmpComp = ") +
        N(ed.IdCompTmp()) + QStringLiteral(");"));
    if (q.next()) {
        const Fila f(q.record());
        c.TipoCondPago = quint8(f.i64("TipoCond"));
        c.SaldoCtaCte = f.d("Saldo");
        c.IdEmpresa = qint32(f.i64("Id_Empresa"));
        c.CodCondIVA = quint8(f.i64("CodCondIVA"));
        c.TipoDocEmpresa = quint8(f.i64("TipoDocEmpresa"));
        c.CtaCte = c.IdEmpresa != 0 && f.i64("CuentaCC") != 0;
    }
    return c;
}

ImporteExacto ImporteSaldoAplicable(double Saldo, double Total)
{
    // Signs are dropped: a balance of −300 against a total of 1000 gives 300, and one of −1500
    // gives 1000. A caller that cares which way the balance goes must test it before.
    return std::min(ImporteExacto::DesdeReal(Saldo).abs(), ImporteExacto::DesdeReal(Total).abs());
}

void SetModoPago(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p, TOperacionEnCurso* op)
{
    const quint8 tipo = C.TipoComprobante;
    if (ed.EsMovIntStk || ComprobantesInternos.contains(tipo) || Remitos.contains(tipo))
        return;
    // Read once for all the branches. The sales loop may update the condition in the row, but it
    // carries the new value in tipoCond and does not read again.
    const TPagoCabecera cab = LeerPagoCabecera(ed);

    // Both kinds of credit note are settled before ed.EsCompra is looked at, so a purchase credit
    // note never enters the purchase branch.
    if (NotasDeCredito.contains(tipo)) {
        // Without a company the note books nothing at all: no commission, no cash row and no
        // current-account entry.
        if (ed.Emp.IdEmpresa == 0)
            return;
        PagarComisionVendedorPorNotaCredito(C, op);
        // The cash row is written before the question in NotaCredito, so it does not depend on the
        // user's answer there.
        TRCaja Ca;
        if (InicializaRCaja(C, 'N', Ca)) {
            Ca.Detalle = (GetNombreAbrevTipoComp(tipo) + QStringLiteral(" de ") + C.NombreEmpresa.str()).left(80);
            Ca.Divisa = C.Divisa;
            Ca.Cotizacion = C.CotizacionDivisa;
            Ca.Importe = C.Total;
            Ca.Estado = 20;
            Ca.TipoMovCaja = 8;
            InsertRegCaja(Ca);
        }
        NotaCredito(ed, C, p, op, false);
        return;
    }
    if (NotasDeCreditoCompra.contains(tipo)) {
        if (ed.Emp.IdEmpresa != 0)
            NotaCredito(ed, C, p, op, true);
        return;
    }
    if (ed.EsCompra) {
        // This test comes first, so a supplier without a current account gets no payment rows
        // here, not even from the express layout.
        if (!cab.CtaCte)
            return;
        if (ed.EsExpress) {
            SetModoPagoCompraExpress(ed, C);
            return;
        }
        // In a purchase the balance that can be applied is above 0, the opposite of a sale, where
        // the preparation looks for one below 0. The question is asked only when there is such a
        // balance.
        if (!(cab.SaldoCtaCte > 0) || !p.Pantalla.PedirConfirmacion(kPreguntaSaldoAFavorCompra)) {
            InsertRegCtaCte(C);
            return;
        }
        InsertRegCtaCte(C);
        TAComprobantesImpagos A = SoloEste(C);
        ed.ImporteAImputar = ImporteSaldoAplicable(cab.SaldoCtaCte, C.Total).real();
        // When this call answers true the branch ends here, without imputation or receipt.
        if (EsBrisel() && AplicarComprobanteImpagoACobroPagoSinAplicar(C))
            return;
        ImputarAutomatico(TOperCobranza::TOCPago, C, ed.Emp, A, ed.ImporteAImputar);
        PagarConSaldoCtaCte(TOperCobranza::TOCPago, C.Fecha, A, ed.Emp, ed.ImporteAImputar, p);
        return;
    }

    // Sales: the mode is settled in a loop, a cancelled composition asks it
    // again.
    const bool ctaCte = cab.CtaCte;
    quint8 tipoCond = cab.TipoCondPago;
    quint8 modo = 0;
    for (;;) {
        // Nothing chosen yet: with a current account the condition becomes 2, which is taken as
        // the mode as it stands; without one it becomes 5, which opens the mode window. The row in
        // the work header is kept in step.
        if (tipoCond == 0) {
            tipoCond = ctaCte ? 2 : 5;
            Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET TipoCondPagoSeleccionado = ") + N(tipoCond) +
                            QStringLiteral(" WHERE (Id_TmpComp = ") + N(ed.IdCompTmp()) + QStringLiteral(");"));
        }
        // Conditions 1 to 3 are themselves the mode. For 4 and 5 the window is asked, with the
        // current account offered only to a customer who has one. Anything above 5 books nothing.
        // A cancelled window gives 0, which leaves the loop and matches neither branch after it.
        if (tipoCond >= 1 && tipoCond <= 3)
            modo = tipoCond;
        else if (tipoCond == 4 || tipoCond == 5)
            modo = p.ModoPago ? p.ModoPago(ctaCte ? SetOfByte({CPContado, CPCtaCte, CPCombinado})
                                                  : SetOfByte({CPContado, CPCombinado}))
                              : quint8(0);
        else
            return;
        if (modo == CPCtaCte) {
            InsertRegCtaCte(C);
            const TAComprobantesImpagos A = SoloEste(C);
            PagarComisionVendedor(C, A, op);
            return;
        }
        if (modo != CPCombinado)
            break;
        if (ctaCte)
            InsertRegCtaCte(C);
        TAComprobantesImpagos A = SoloEste(C);
        // Set again on each pass, because the imputation of a cancelled pass may have changed it.
        ed.ImporteAImputar = C.Total;
        ImputarAutomatico(TOperCobranza::TOCCobro, C, ed.Emp, A, ed.ImporteAImputar);
        const quint8 r = p.Conformacion
                             ? p.Conformacion(TOperCobranza::TOCCobro, A, ed.Emp, C.Divisa, ed.ImporteAImputar)
                             : quint8(0);
        if (r == 1)
            return;
        // The entry written in this pass has to go before the mode is asked again, since the next
        // pass may write its own. If it cannot be removed the save fails.
        if (ctaCte && !DeleteRegCtaCte(C.IdComprobante, false, 22))
            throw AppError(
                QStringLiteral("No se pudo retirar la cuenta corriente del comprobante %1.").arg(C.IdComprobante));
    }

    if (modo == CPContado) {
        // The direct way needs all of these at once and makes no receipt. If one is missing, the
        // sale is collected through the treasury like any other cash sale.
        if (!ctaCte && cab.CodCondIVA == 1 && (cab.TipoDocEmpresa == 96 || cab.TipoDocEmpresa == 99) &&
            LeerINIBool(SeccionIniSistema(), QStringLiteral("CobroContadoAConsumidorFinalDirectoACaja"))) {
            ContadoConsumidorFinal(C);
            return;
        }
        if (ctaCte)
            InsertRegCtaCte(C);
        TAComprobantesImpagos A = SoloEste(C);
        // The change dialog leaves what the customer pays; without it the
        // whole voucher is paid.
        if (!(ed.ImporteAImputar > 0))
            ed.ImporteAImputar = C.Total;
        // Cut, not rounded, to ed.CDP decimals, so the receipt cannot exceed the amount it started
        // from.
        ed.ImporteAImputar = ImporteExacto::DesdeReal(ed.ImporteAImputar).truncado(ed.CDP).real();
        ImputarAutomatico(TOperCobranza::TOCCobro, C, ed.Emp, A, ed.ImporteAImputar);
        PagarEnEfectivo(TOperCobranza::TOCCobro, A, C.Fecha, ed.Emp, ed.ImporteAImputar, p);
        return;
    }
    // Pays from the customer's balance: −300 against a total of 1000 hands 300 to the treasury.
    // Mode 0, from a cancelled window, ends the function without booking anything.
    if (modo == 3) {
        InsertRegCtaCte(C);
        TAComprobantesImpagos A = SoloEste(C);
        ed.ImporteAImputar = ImporteSaldoAplicable(cab.SaldoCtaCte, C.Total).real();
        ImputarAutomatico(TOperCobranza::TOCCobro, C, ed.Emp, A, ed.ImporteAImputar);
        PagarConSaldoCtaCte(TOperCobranza::TOCCobro, C.Fecha, A, ed.Emp, ed.ImporteAImputar, p);
    }
}

} // namespace trv
