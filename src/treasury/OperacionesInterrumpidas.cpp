#include "treasury/OperacionesInterrumpidas.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/text/SqlTexto.h"
#include "treasury/Cheques.h"
#include "treasury/TCheques.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/TComprobantes.h"

#include <QSet>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace trv {

const QString kOperacionNoDeshecha =
    QStringLiteral("No se pudo deshacer la operación: sus comprobantes pueden haber quedado vigentes. "
                   "Se deshará al volver a iniciar el módulo o al guardar la próxima operación.");

namespace {

// A line of the log; a log that cannot be written does not stop the
// recovery (what it found is told to the user as well).
void Anotar(const QString& linea) noexcept
{
    try {
        AgregaLOG(linea);
    } catch (...) {
    }
}

// The state of a voucher or cheque; -1 when it is not there.
int EstadoDe(const QString& tabla, const QString& clave, qint32 id)
{
    const QVariant v = Valor<QVariant>(QStringLiteral("SELECT Estado FROM ") + tabla + QStringLiteral(" WHERE (") +
                                       clave + QStringLiteral(" = ") + N(id) + QStringLiteral(");"));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

bool EnVigor(int estado) { return estado >= 0 && !EstadosAnulacion.contains(quint8(estado)); }

// Whether a voucher (or, for the cheques' numerator, a cheque) carries the
// number the operation took.
bool NumeroUsado(const TROperacionComprobante& r)
{
    const QString nro = StrMySqlStr(r.NroComprobante.trimmed());
    QString sql;
    if (r.TipoComprobante == TipoCompCheque)
        sql = QStringLiteral(
                  "SELECT COUNT(*) FROM Cheques WHERE (TRIM(LEADING '0' FROM NroInterno) = TRIM(LEADING '0' FROM ") +
              nro + QStringLiteral("));");
    else
        sql = QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE (Id_PtoVta = ") + N(r.IdPtoVta) +
              QStringLiteral(")AND(TipoComprobante = ") + N(r.TipoComprobante) +
              QStringLiteral(")AND(TRIM(LEADING '0' FROM NroComprobante) = TRIM(LEADING '0' FROM ") + nro +
              QStringLiteral("));");
    return Valor<qint64>(sql) > 0;
}

// A voucher generated from the editor's work rows, marked with the state:
// its lines, VAT rows, other taxes, customs clearance and calculated copies
// (those of its tables that keep a state), and last the voucher itself, so
// a run cut short is completed by the next.
bool AnularComprobanteGenerado(qint32 id, quint8 estado)
{
    bool completo = DeleteRegDetalleComprobante(id, false, estado);
    completo = DeleteRegsComprobantesTasasIVA(id, false, estado) && completo;
    completo = DeleteRegsComprobantesOtrosTributos(id, false, estado) && completo;
    const struct {
        const char* tabla;
        const char* clave;
    } copias[] = {{"Despachos", "Id_Comprobante"},
                  {"ComprobantesCalc", "Id_Comp"},
                  {"CompDetallesCalc", "Id_Comp"},
                  {"CompDetalleCalcLotes", "Id_Comp"},
                  {"CompCalcCobroMixto", "Id_Comp"}};
    for (const auto& c : copias)
        Conexion().exec(QStringLiteral("UPDATE %1 SET Estado = %2 WHERE (%3 = %4);")
                            .arg(QLatin1String(c.tabla), N(estado), QLatin1String(c.clave), N(id)));
    return DeleteRegComprobante(id, false, nullptr, estado) && completo;
}

bool Intentar(const std::function<bool()>& f)
{
    try {
        return f();
    } catch (const DbError& e) {
        Anotar(kLogExcepcion + e.text());
        return false;
    } catch (const AppError& e) {
        Anotar(kLogExcepcion + e.text());
        return false;
    }
}

} // namespace

bool CompensarOperacion(TOperacionEnCurso& op, QStringList& sueltos)
{
    const TROperacionEnCurso& f = op.Fila();
    const quint8 estado = f.EstadoAE;
    QList<TROperacionComprobante> registros;
    if (!Intentar([&] {
            registros = LeerComprobantesDeOperacion(f.IdOperacion);
            return true;
        }))
        return false;

    // The operation's own voucher: the one an annulment names, or the first
    // a save inserted (the collection or payment itself).
    qint32 principal = f.Clase == 'A' ? f.IdComprobante : 0;
    for (const TROperacionComprobante& r : registros)
        if (principal == 0 && r.Clase == 'C')
            principal = r.IdComprobante;

    bool completo = true;
    // A generation: every voucher it inserted, with what hangs from it.
    if (f.Clase == kClaseOperacionGeneracion) {
        for (const TROperacionComprobante& r : registros)
            if (r.Clase == 'C')
                completo = Intentar([&] {
                               return EstadoDe(QStringLiteral("Comprobantes"), QStringLiteral("Id_Comprobante"),
                                               r.IdComprobante) < 0 ||
                                      AnularComprobanteGenerado(r.IdComprobante, estado);
                           }) &&
                           completo;
        principal = 0;
        registros.erase(std::remove_if(registros.begin(), registros.end(),
                                       [](const TROperacionComprobante& r) { return r.Clase == 'C'; }),
                        registros.end());
    }
    if (principal != 0)
        completo = Intentar([&] { return AnularCobroPagoEnOperacion(principal, estado, op); });
    // What the annulment of the operation's voucher does not reach: the
    // vouchers and cheques written before the rows that would name them.
    for (const TROperacionComprobante& r : registros) {
        if (r.Clase == 'C' && r.IdComprobante != principal)
            completo = Intentar([&] {
                           return !EnVigor(EstadoDe(QStringLiteral("Comprobantes"), QStringLiteral("Id_Comprobante"),
                                                    r.IdComprobante)) ||
                                  AnularCobroPagoEnOperacion(r.IdComprobante, estado, op);
                       }) &&
                       completo;
        else if (r.Clase == 'Q')
            completo = Intentar([&] {
                           return !EnVigor(EstadoDe(QStringLiteral("Cheques"), QStringLiteral("Id_Cheque"),
                                                    r.IdComprobante)) ||
                                  DeleteRegCheque(r.IdComprobante, false, nullptr, estado);
                       }) &&
                       completo;
    }
    // What a save at invoicing wrote under vouchers it did not create: the
    // movements and application rows hung from its own vouchers by their
    // second id (commissions keyed to the invoice, the bank's movement of a
    // credit note's transfer), its cash rows and movements, the applications
    // of the credit note, and last the balances it changed, as they were.
    if (f.Clase == kClaseOperacionFacturador)
        for (const TROperacionComprobante& r : registros)
            if (r.Clase == 'C')
                completo = Intentar([&] {
                               const bool cc = DeleteRegCtaCteXSubComp(r.IdComprobante, false, estado);
                               Conexion().exec(QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = ") +
                                               N(estado) + QStringLiteral(" WHERE (Id_SubComprobante = ") +
                                               N(r.IdComprobante) + QStringLiteral(");"));
                               return cc;
                           }) &&
                           completo;
    for (const TROperacionComprobante& r : registros) {
        QString tabla;
        QString clave;
        if (r.Clase == 'K') {
            tabla = QStringLiteral("Caja");
            clave = QStringLiteral("Id_Caja");
        } else if (r.Clase == 'M') {
            tabla = QStringLiteral("CCEmpre");
            clave = QStringLiteral("Id_CCEmpre");
        } else if (r.Clase == 'R') {
            completo =
                Intentar([&] { return DeleteRegRelacionCompsSaldos(r.IdComprobante, false, estado); }) && completo;
            continue;
        } else {
            continue;
        }
        completo = Intentar([&] {
                       Conexion().exec(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET Estado = ") +
                                       N(estado) + QStringLiteral(" WHERE (") + clave + QStringLiteral(" = ") +
                                       N(r.IdComprobante) + QStringLiteral(");"));
                       return true;
                   }) &&
                   completo;
    }
    QSet<qint32> restaurados;
    for (const TROperacionComprobante& r : registros) {
        if (r.Clase != 'S' || restaurados.contains(r.IdComprobante))
            continue;
        restaurados.insert(r.IdComprobante);
        completo = Intentar([&] {
                       TRComprobante C;
                       if (!GetRComprobante(r.IdComprobante, C))
                           return true; // nothing left to give back
                       C.Saldo = r.SaldoPrevio;
                       C.Estado = r.EstadoPrevio;
                       C.FechaPago = r.FechaPagoPrevia;
                       return UpdateRegComprobante(C);
                   }) &&
                   completo;
    }
    // The numbers taken that no voucher carries.
    for (const TROperacionComprobante& r : registros) {
        if (r.Clase != 'N')
            continue;
        bool usado = true;
        if (!Intentar([&] {
                usado = NumeroUsado(r);
                return true;
            })) {
            completo = false;
            continue;
        }
        if (usado)
            continue;
        const QString texto = QStringLiteral("tipo %1, punto de venta %2, número %3")
                                  .arg(r.TipoComprobante)
                                  .arg(r.IdPtoVta)
                                  .arg(r.NroComprobante);
        Anotar(QStringLiteral("Número consumido sin comprobante (operación %1): ").arg(f.IdOperacion) + texto);
        sueltos << texto;
    }
    if (!completo)
        return false;
    return Intentar([&] {
        op.Terminar();
        return true;
    });
}

TResultadoRecuperacion RecuperarOperacionesInterrumpidas()
{
    TResultadoRecuperacion res;
    for (const TROperacionEnCurso& r : OperacionesEnCursoDeLaEmpresa()) {
        const QString nombre = StrMySqlStr(r.NombreBloqueo);
        // Held: its workstation is still at it.
        if (Valor<int>(QStringLiteral("SELECT IS_FREE_LOCK(") + nombre + QLatin1Char(')')) != 1)
            continue;
        if (Valor<int>(QStringLiteral("SELECT GET_LOCK(") + nombre + QStringLiteral(", 0)")) != 1)
            continue; // another workstation is recovering it
        // Under the lock, the row read again: another workstation may have
        // recovered it between the reading of the list and the lock.
        TROperacionEnCurso actual;
        bool sigue = false;
        try {
            sigue = LeerOperacionEnCurso(r.IdOperacion, actual);
        } catch (...) {
            Conexion().exec(QStringLiteral("DO RELEASE_LOCK(") + nombre + QLatin1Char(')'));
            throw;
        }
        if (!sigue) {
            Conexion().exec(QStringLiteral("DO RELEASE_LOCK(") + nombre + QLatin1Char(')'));
            continue;
        }
        TOperacionEnCurso op(actual); // the lock is released when it ends
        if (CompensarOperacion(op, res.numerosSueltos)) {
            ++res.deshechas;
            Anotar(QStringLiteral("Operación interrumpida %1 deshecha (comprobante %2, estado %3).")
                       .arg(actual.IdOperacion)
                       .arg(actual.IdComprobante)
                       .arg(actual.EstadoAE));
        } else {
            ++res.pendientes;
            Anotar(QStringLiteral("Operación interrumpida %1: no se pudo deshacer, queda pendiente.")
                       .arg(actual.IdOperacion));
        }
    }
    if (res.deshechas > 0 || res.pendientes > 0) {
        QString m =
            QStringLiteral("Se encontraron operaciones de cobro/pago interrumpidas: %1 deshecha(s)").arg(res.deshechas);
        if (res.pendientes > 0)
            m += QStringLiteral(", %1 pendiente(s) que se intentarán deshacer nuevamente").arg(res.pendientes);
        m += QLatin1Char('.');
        if (!res.numerosSueltos.isEmpty())
            m += QStringLiteral("\rNúmeros consumidos sin comprobante: ") +
                 res.numerosSueltos.join(QStringLiteral("; ")) +
                 QStringLiteral(".\rRecuerde reestablecer los númeradores del Sistema.");
        res.Error(m);
    }
    return res;
}

} // namespace trv
