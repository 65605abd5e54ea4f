/*
 * Cancels or deletes a voucher together with the records that depend on it.
 * AnularEliminarComprobante first checks whether the voucher may go, then builds a list of named
 * steps and runs them in order, stopping at the first that fails. No transaction spans the list:
 * steps already done stay done, and the result tells the user which they were. The Delete
 * functions are the steps for the voucher tables, and other subsystems take part through hooks
 * that must be set beforehand. The type sets must be filled before any of this runs, since they
 * decide which steps apply.
 */
#include "vouchers/ComprobantesAnulacion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/settings/LogFalla.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/ComprobantesSentencias.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>
#include <vector>

namespace trv {

namespace {

// A local static is created on first use, so hooks can be registered at any moment, even while
// other globals are being initialised.
TAnulacionOtrosSubsistemas& Hooks()
{
    static TAnulacionOtrosSubsistemas h;
    return h;
}

// Deletes or marks the rows of a dependent table; false on a database error.
bool BorrarOMarcar(const QString& tabla, const QString& clave, qint32 id, bool BorradoFisico, quint8 EstadoAE)
{
    return EjecutarSentencia(SentenciaBorrarOMarcar(tabla, clave, id, BorradoFisico, EstadoAE));
}

// The two sets cover 4, 5, 24, 29, 30, 42, 48 and 90; the other types are named one by one. If the
// sets have not been built, a receipt answers false here and would go through the general cascade.
bool EsCobroOPago(quint8 tipo)
{
    return ComprobantesCobros.contains(tipo) || ComprobantesPagos.contains(tipo) || tipo == 40 || tipo == 106 ||
           tipo == 108 || tipo == 109 || tipo == 110;
}

// One step of the cascade: what the user is told it is, and the work (false
// or an exception when it could not be done).
struct Paso {
    // Shown to the user as it stands in the done, failed and pending lists, so it has to make
    // sense outside the code.
    QString nombre;
    std::function<bool()> hacer;
};

// A step of another subsystem; nothing to do when the subsystem set no hook.
template <typename F, typename... A>
std::function<bool()> Otro(const F& hook, A... args)
{
    // Hook and arguments are copied into the step, which therefore does not depend on the caller's
    // variables and keeps the hook that was set when the list was built. An empty hook returns
    // true and so appears among the steps done.
    return [hook, args...]() { return !hook || hook(args...); };
}

QString Lista(const QStringList& l) { return l.isEmpty() ? QStringLiteral("ninguno") : l.join(QStringLiteral(", ")); }

} // namespace

// Replaces the whole set of hooks. One left empty in the new set is no longer called, even if it
// was set before.
void SetAnulacionOtrosSubsistemas(const TAnulacionOtrosSubsistemas& hooks) { Hooks() = hooks; }
const TAnulacionOtrosSubsistemas& AnulacionOtrosSubsistemas() { return Hooks(); }

// Selects the rows in which this voucher is the one that applies to others. A zero or negative id
// gives false, which a cascade takes as a failed step.
bool DeleteRegRelacionCompsSaldos(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    return IdComp > 0 && BorrarOMarcar(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_Comprobante"),
                                       IdComp, BorradoFisico, EstadoAE);
}

// The opposite side of the relation: the rows in which this voucher is the one applied to.
bool DeleteRegRelacionCompsSaldosAfectado(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    return IdComp > 0 && BorrarOMarcar(QStringLiteral("ComprobantesAfectadosSaldos"),
                                       QStringLiteral("Id_ComprobanteAfectado"), IdComp, BorradoFisico, EstadoAE);
}

bool DeleteRelacionCompOrdenML(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    return IdComp != 0 && BorrarOMarcar(QStringLiteral("ML_RelOrdersComps"), QStringLiteral("Id_Comprobante"), IdComp,
                                        BorradoFisico, EstadoAE);
}

bool DeleteRegsComprobantesDetallePago(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    return IdComp != 0 && BorrarOMarcar(QStringLiteral("ComprobantesFormaPagoDetalle"),
                                        QStringLiteral("Id_Comprobante"), IdComp, BorradoFisico, EstadoAE);
}

// Besides a zero id, a failure to read the voucher's type gives false as well.
bool DeleteRegsComprobantesOtrosTributos(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdComp == 0)
        return false;
    try {
        // Types 100, 105, 115 and 116 are certificates here and own their rows through a column of
        // their own; the usual column would select the wrong rows for them.
        const QString clave = ComprobantesDeRetencionPagos.contains(GetTipoComp(IdComp))
                                  ? QStringLiteral("Id_CompCertificado")
                                  : QStringLiteral("Id_Comprobante");
        return BorrarOMarcar(QStringLiteral("ComprobantesFacturasOtrosTributos"), clave, IdComp, BorradoFisico,
                             EstadoAE);
    } catch (const DbError& e) {
        // The type lookup may throw before there is a statement to run. The detail goes to the log
        // only, so the cascade reports this step as failed without a reason.
        LogFalla(QStringLiteral("Otros tributos del comprobante %1 sin marcar").arg(IdComp), e);
        return false;
    }
}

bool DeleteRegsComprobantesTasasIVA(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    return IdComp != 0 && BorrarOMarcar(QStringLiteral("ComprobantesTasasIVA"), QStringLiteral("Id_Comprobante"),
                                        IdComp, BorradoFisico, EstadoAE);
}

// This table names its voucher column Id_Comp, unlike the others here.
bool DeleteRegProyecto(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    return IdComp != 0 &&
           BorrarOMarcar(QStringLiteral("Proyectos"), QStringLiteral("Id_Comp"), IdComp, BorradoFisico, EstadoAE);
}

// An id of zero or less counts as done and gives true, while the other Delete functions give false
// for a zero id. With a null Confirma nothing is asked. A refusal by the user returns false, just
// like a failure, so the caller cannot tell them apart.
bool DeleteRegComprobante(qint32 IdComp, bool BorradoFisico, const TPreguntasPantalla* Confirma, quint8 EstadoAE)
{
    if (IdComp <= 0)
        return true;
    if (Confirma && !Confirma->PedirConfirmacion(QStringLiteral("Borrar Comprobante?")))
        return false;
    return Intentar([&] {
        // The header and its log line go together.
        Transaccion transaccion;
        Conexion().exec(SentenciaBorrarOMarcar(NombreTablaComprobante, QStringLiteral("Id_Comprobante"), IdComp,
                                               BorradoFisico, EstadoAE, QStringLiteral(";")));
        AddLogUsuario(ALogUsrBajaComp, QStringLiteral("COMPROBANTES"), IdComp, EstadoAE);
        // Reached only when both the header change and the log entry went through; an exception in
        // either leaves the block without confirming.
        transaccion.Confirmar();
        return true;
    });
}

// Gives the vehicles of a sales invoice or delivery note a new state and then retires their
// relation rows. False also means that the company does not use vehicles or the type has none, so
// a caller for whom that is normal must test it first, as the cascade does.
bool DeleteRegVehiculos(qint32 IdCompMaestro, bool BorradoFisico)
{
    if (IdCompMaestro == 0)
        return false;
    return Intentar([&] {
        if (!UsaVehiculos())
            return false;
        const quint8 tipo = GetTipoComp(IdCompMaestro);
        if (!FacturasDeVenta.contains(tipo) && !Remitos.contains(tipo))
            return false;
        // The state depends on the voucher: a type 25 note leaves 33 and a type 114 note 36. An
        // invoice of type 12 leaves 43 if it has type 25 vouchers applied and 33 if not. Type 203
        // is in the invoice set but is also a credit note, so it keeps 33.
        quint8 estado = 33;
        if (tipo == 114)
            estado = 36;
        else if (FacturasDeVenta.contains(tipo) && !NotasDeCredito.contains(tipo) &&
                 GetCantidadComprobantesAfectadosFromCompAfectante(IdCompMaestro, 25) != 0)
            estado = 43;
        const QString id = N(IdCompMaestro);
        // The vehicles and their relation rows change together.
        Transaccion transaccion;
        // Must come before the relation rows are touched: the subquery finds the vehicles through
        // them, and after a physical delete it would find none.
        Conexion().exec(
            Lineas({QStringLiteral("UPDATE Vehiculos AS V"), QStringLiteral("  SET V.Estado:= ") + N(estado),
                    QStringLiteral("WHERE (V.Id_Vehiculo IN(SELECT VC.Id_Vehiculo FROM VehiculosComprobantes AS VC "
                                   "WHERE(VC.Id_Comprobante = ") +
                        id + QStringLiteral(")));")}));
        // The mark is always 22, since the function receives no state: relation rows get it even
        // when the voucher itself is annulled with 3.
        if (BorradoFisico)
            Conexion().exec(Lineas({QStringLiteral("DELETE FROM VehiculosComprobantes"),
                                    QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");")}));
        else
            Conexion().exec(Lineas({QStringLiteral("UPDATE VehiculosComprobantes"), QStringLiteral("  SET Estado:= 22"),
                                    QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");")}));
        transaccion.Confirmar();
        return true;
    });
}

// Null Preguntas means that nobody is asked: the questions and the notice are skipped, but the
// refusals still apply. A zero id or an answer of no returns without a message and without Hecho.
// For the user's texts, state 3 is an annulment and 22 a deletion; either way the voucher steps
// pass false for physical deletion, so rows are marked and not removed.
TResultadoAnulacion AnularEliminarComprobante(qint32 IdComp, const TPreguntasPantalla* Preguntas,
                                              bool AnularEliminarAfectados, quint8 EstadoAnulacion)
{
    TResultadoAnulacion resultado;
    if (IdComp == 0)
        return resultado;
    const bool Confirma = Preguntas != nullptr;
    const quint8 estado = EstadoAnulacion;
    // Type and name are read once, before anything is written, and serve for the choice of steps
    // and for all the messages.
    const quint8 tipo = GetTipoComp(IdComp);
    const QString cstr = GetNombreYNroComprobante(IdComp);
    const bool cobroPago = EsCobroOPago(tipo);
    const TAnulacionOtrosSubsistemas& h = Hooks();
    const QString elComp = QStringLiteral("El Comprobante : ") + cstr;

    // Guards: nothing is written before they pass.
    if (UsaModuloContabilidad() && h.ComprobanteTieneAsientoAsignado && h.ComprobanteTieneAsientoAsignado(IdComp)) {
        // This refusal comes first and has no exception: it holds for a superuser, for collections
        // and payments, and when nobody is asked.
        resultado.Info(
            elComp +
            QStringLiteral(", se encuentra relacionado a un Asiento Contable, elimine este, e intentelo nuevamente."));
        return resultado;
    }
    if (EsComprobanteAfectado(IdComp)) {
        // An ordinary user may go on only with a collection or payment. A superuser may go on with
        // any type, and in both cases the question below is put if there is someone to ask.
        if (!cobroPago && !EsSuperuser()) {
            resultado.Info(
                elComp +
                QStringLiteral(", se encuentra afectado por otro/s, anule/elimine estos, e intentelo nuevamente."));
            return resultado;
        }
        if (Confirma &&
            !Preguntas->PedirConfirmacion(elComp + QStringLiteral(", se encuentra afectado por otro/s, Continua ?")))
            return resultado;
    }
    // Only a notice: there is no answer to take and the operation continues.
    if (Confirma && EsComprobanteAfectante(IdComp))
        Preguntas->Aviso(MsgKind::Information,
                         elComp + QStringLiteral(", afecta el Estado/Saldo de otros Comprobantes."));
    // The last question, put for states 3 and 22 only; with another state the cascade starts
    // without it.
    if (Confirma && (estado == 3 || estado == 22)) {
        const QString texto =
            estado == 3 ? QString(15, QLatin1Char(' ')) + QStringLiteral("Esta operación es IRREVERSIBLE.\n") +
                              QStringLiteral("Está absolutamente SEGURO de Anular : ") + cstr + QStringLiteral(" ?")
                        : QString(20, QLatin1Char(' ')) + QStringLiteral("Esta operación es IRREVERSIBLE.\n") +
                              QStringLiteral("Está absolutamente SEGURO de Eliminar : ") + cstr + QStringLiteral(" ?");
        if (!Preguntas->PedirConfirmacion(texto))
            return resultado;
    }

    // The steps, in order. From the give-back of the balances this voucher
    // applied until its applications are marked, no other workstation of
    // the company gives balances back (an annulment of a collection of the
    // same invoice reads these applications); released when the cascade
    // ends, however it ends.
    std::optional<BloqueoSaldosAfectados> bloqueoSaldos;
    // The whole list is built before the first step runs, so the reads made while building see the
    // voucher as it was. Two steps hold a reference to bloqueoSaldos, which must therefore outlive
    // the list.
    std::vector<Paso> pasos;
    const qint32 id = IdComp;
    if (cobroPago) {
        // The other module does all the work for a collection or payment, and only the return of
        // the number follows. A missing hook throws here, where Otro would count it as done,
        // because otherwise the voucher would be reported as annulled with nothing changed.
        pasos.push_back({QStringLiteral("anulación del cobro/pago"), [&h, id, estado]() {
                             if (!h.AnularEliminarCobroPago)
                                 throw AppError(QStringLiteral("El módulo de Cobros y Pagos no está disponible."));
                             return h.AnularEliminarCobroPago(id, estado);
                         }});
    } else {
        if (NotasDeDebito.contains(tipo) || NotasDeDebitoCompra.contains(tipo)) {
            // This hook receives the fixed state 20, not the state of the annulment; the payment
            // detail marked in the next step does receive the latter.
            pasos.push_back({QStringLiteral("valores de la nota de débito"),
                             Otro(h.DeleteComprobantesDentroDeCompDetallePago, id, quint8(20))});
            pasos.push_back({QStringLiteral("detalle de pago"),
                             [id, estado]() { return DeleteRegsComprobantesDetallePago(id, false, estado); }});
        }
        // Type 113 keeps its current account through a different hook. Exactly one of the two
        // steps enters the list.
        if (tipo == 113)
            pasos.push_back({QStringLiteral("cuenta corriente"), Otro(h.DeleteRegCtaCteXSubComp, id, false, estado)});
        else
            pasos.push_back({QStringLiteral("cuenta corriente"), Otro(h.DeleteRegCtaCte, id, false, estado)});
        if (NotasDeCredito.contains(tipo))
            pasos.push_back(
                {QStringLiteral("comisiones de la nota de crédito"), Otro(h.AnularComisionesNotaCredito, id, estado)});
        // Receives only the id, so it has to find the voucher's lines in the database. Keep it
        // ahead of the step that marks those lines.
        pasos.push_back({QStringLiteral("stock"), [id]() { return DevolverStockDelDetalleComprobante(id); }});
        pasos.push_back({QStringLiteral("tasas de IVA"),
                         [id, estado]() { return DeleteRegsComprobantesTasasIVA(id, false, estado); }});
        pasos.push_back({QStringLiteral("otros tributos"),
                         [id, estado]() { return DeleteRegsComprobantesOtrosTributos(id, false, estado); }});
        pasos.push_back({QStringLiteral("saldos de los comprobantes aplicados"), [id, tipo, &bloqueoSaldos]() {
                             // Taken when the step runs, not when the list is built, so the lock
                             // is not held during the earlier steps. If taking it throws, the
                             // failure is reported as this step's.
                             if (!bloqueoSaldos)
                                 bloqueoSaldos.emplace();
                             // A delivery note applies no balances: nothing to give back.
                             return tipo == 25 || ReestablecerSaldosComprobantesAfectado(id);
                         }});
        if (tipo == 81 || Remitos.contains(tipo) || FacturasDeVenta.contains(tipo) || FacturasDeCompra.contains(tipo)) {
            // Queried now because the step that marks this voucher's applications comes later, and
            // rows in state 3 or 22 are filtered out. An exception here leaves the function before
            // any step has run.
            const QList<qint64> afectados = [id]() {
                QList<qint64> l;
                QSqlQuery q =
                    Conexion().query(Lineas({QStringLiteral("SELECT Id_ComprobanteAfectado"),
                                             QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                                             QStringLiteral("WHERE (Id_SubComprobante IS NULL)"),
                                             QStringLiteral("      AND (Id_Comprobante = ") + N(id) + QLatin1Char(')'),
                                             QStringLiteral("      AND NOT(Estado = 3)AND NOT(Estado = 22)"),
                                             QStringLiteral("ORDER BY Fecha;")}));
                while (q.next()) {
                    const qint64 afectado = Fila(q.record()).i64("Id_ComprobanteAfectado");
                    // One voucher can be applied in several rows. Rows 50, 51, 50 give the list
                    // 50, 51: without this test the steps of 50 would run twice and its stock
                    // would be returned twice. The order by date is kept.
                    if (!l.contains(afectado))
                        l << afectado;
                }
                return l;
            }();
            for (qint64 a64 : afectados) {
                const qint32 a = qint32(a64);
                const QString nombre = GetNombreYNroComprobante(a);
                // Either the applied vouchers fall with this one, in the same state, or they stay
                // and only recover what this one had used. This goes one level deep: what the
                // applied vouchers apply in turn is not added to the list.
                if (AnularEliminarAfectados) {
                    pasos.push_back(
                        {nombre + QStringLiteral(": cuenta corriente"), Otro(h.DeleteRegCtaCte, a, false, estado)});
                    pasos.push_back(
                        {nombre + QStringLiteral(": stock"), [a]() { return DevolverStockDelDetalleComprobante(a); }});
                    pasos.push_back({nombre + QStringLiteral(": tasas de IVA"),
                                     [a, estado]() { return DeleteRegsComprobantesTasasIVA(a, false, estado); }});
                    pasos.push_back({nombre + QStringLiteral(": otros tributos"),
                                     [a, estado]() { return DeleteRegsComprobantesOtrosTributos(a, false, estado); }});
                    // Under the balances lock taken by the voucher's own give-back.
                    pasos.push_back({nombre + QStringLiteral(": saldos"), [a]() {
                                         return GetTipoComp(a) == 25 || ReestablecerSaldosComprobantesAfectado(a);
                                     }});
                    // Does not release the balances lock, which has to last for the remaining
                    // applied vouchers and until this voucher's own applications are marked.
                    pasos.push_back({nombre + QStringLiteral(": aplicaciones"),
                                     [a, estado]() { return DeleteRegRelacionCompsSaldos(a, false, estado); }});
                    pasos.push_back({nombre + QStringLiteral(": líneas"),
                                     [a, estado]() { return DeleteRegDetalleComprobante(a, false, estado); }});
                    // The header goes last among the steps of each applied voucher, so a failure
                    // before it leaves the header unmarked. Null because the user has already
                    // answered for the whole operation.
                    pasos.push_back(
                        {nombre, [a, estado]() { return DeleteRegComprobante(a, false, nullptr, estado); }});
                } else {
                    // Needs both ids: only what this voucher took from the other is restored. It
                    // runs before the applications are marked.
                    pasos.push_back({nombre + QStringLiteral(": cantidades pendientes"),
                                     [a, id]() { return ReestablecerRealacionComprobanteAfectado(a, id); }});
                }
            }
        }
        pasos.push_back({QStringLiteral("vehículos"), [id]() {
                             // Vouchers without vehicles, or a company that does
                             // not use them, have nothing to give back.
                             const quint8 t = GetTipoComp(id);
                             // DeleteRegVehiculos answers false in these cases, which would stop
                             // the cascade for a voucher that simply has no vehicles.
                             if (!UsaVehiculos() || (!FacturasDeVenta.contains(t) && !Remitos.contains(t)))
                                 return true;
                             return DeleteRegVehiculos(id, false);
                         }});
        pasos.push_back({QStringLiteral("aplicaciones"), [id, estado, &bloqueoSaldos]() {
                             const bool hecho = DeleteRegRelacionCompsSaldos(id, false, estado);
                             // Released whether or not the rows were marked, so the steps that
                             // follow do not make other workstations wait. The result is kept
                             // first because it still decides whether the cascade goes on.
                             bloqueoSaldos.reset();
                             return hecho;
                         }});
        pasos.push_back(
            {QStringLiteral("líneas"), [id, estado]() { return DeleteRegDetalleComprobante(id, false, estado); }});
        if (tipo == 57)
            pasos.push_back({QStringLiteral("intereses"), Otro(h.DeleteRegComprobantesIntereses, id, false, estado)});
        if (tipo == 39 || tipo == 40)
            pasos.push_back({QStringLiteral("financiación"), Otro(h.DeleteRegFinanciacionParams, id, false, estado)});
        if (tipo == 121)
            pasos.push_back(
                {QStringLiteral("proyecto"), [id, estado]() { return DeleteRegProyecto(id, false, estado); }});
        if (tipo == 81)
            pasos.push_back({QStringLiteral("despacho"), Otro(h.DeleteRegDespacho, id, false, estado)});
        // From here to the return of the number the steps are added for every type that is not a
        // collection or payment.
        pasos.push_back({QStringLiteral("gastos"), Otro(h.DeleteRegGasto, id, false, estado)});
        pasos.push_back({QStringLiteral("caja"), Otro(h.DeleteRegCaja, id, false, estado)});
        pasos.push_back({QStringLiteral("expedición"), Otro(h.DeleteRegExpedicionComprobante, id, false, estado)});
        pasos.push_back({QStringLiteral("lotes y series"), Otro(h.DeleteRegLotesSeriesComprobante, id, false, estado)});
        pasos.push_back({QStringLiteral("centros de costos"), Otro(h.DeleteCajaCentroDeCostosDetWithComprobante, id)});
        pasos.push_back({QStringLiteral("relación con la orden de venta en línea"),
                         [id, estado]() { return DeleteRelacionCompOrdenML(id, false, estado); }});
        // The voucher's own header is marked after everything that depends on it; if an earlier
        // step fails it keeps its previous state.
        pasos.push_back({QStringLiteral("comprobante"),
                         [id, estado]() { return DeleteRegComprobante(id, false, nullptr, estado); }});
    }
    // Closes both kinds of list, so the number is given back only after the voucher has been dealt
    // with. The step always returns true and can fail only by an exception.
    pasos.push_back({QStringLiteral("devolución del número"), [id, estado]() {
                         DevolverNroComprobante(id, estado);
                         return true;
                     }});

    QStringList hechos;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        QString motivo;
        bool ok = false;
        // A step fails by returning false or by throwing. Only an exception leaves a reason for
        // the user, and both kinds are also logged with the voucher and the step.
        try {
            ok = pasos[i].hacer();
        } catch (const DbError& e) {
            motivo = e.text();
            LogFalla(elComp + QStringLiteral(": ") + pasos[i].nombre, e);
        } catch (const AppError& e) {
            motivo = e.text();
            LogFalla(elComp + QStringLiteral(": ") + pasos[i].nombre, e);
        }
        if (ok) {
            hechos << pasos[i].nombre;
            continue;
        }
        // With five steps and a failure in the third, the message lists the first two as done, the
        // third as failed and the last two as pending.
        QStringList pendientes;
        for (std::size_t j = i + 1; j < pasos.size(); ++j)
            pendientes << pasos[j].nombre;
        QString texto = elComp + (estado == 22 ? QStringLiteral(", no pudo eliminarse por completo.")
                                               : QStringLiteral(", no pudo anularse por completo."));
        texto += QStringLiteral("\nRealizado (queda aplicado): ") + Lista(hechos) + QLatin1Char('.');
        // A step that just returned false has no reason, and the parentheses are left out.
        texto += QStringLiteral("\nFalló: ") + pasos[i].nombre +
                 (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')')) + QLatin1Char('.');
        texto += QStringLiteral("\nSin realizar: ") + Lista(pendientes) + QLatin1Char('.');
        resultado.Error(texto);
        return resultado;
    }
    // The only place that sets Hecho, reached when every step returned true.
    resultado.Hecho = true;
    return resultado;
}

} // namespace trv
