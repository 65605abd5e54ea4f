#include "treasury/OperacionesInterrumpidas.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"
#include "treasury/Cheques.h"
#include "treasury/TCheques.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/TComprobantes.h"

#include <QPair>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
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

// The calculated copies, customs clearance, vehicle links, documents and
// payment rows of a voucher, marked (those the annulment's cascade leaves
// for some types).
void MarcarCopiasCalculadas(qint32 id, quint8 estado)
{
    const struct {
        const char* tabla;
        const char* clave;
    } copias[] = {{"Despachos", "Id_Comprobante"},        {"ComprobantesCalc", "Id_Comp"},
                  {"CompDetallesCalc", "Id_Comp"},        {"CompDetalleCalcLotes", "Id_Comp"},
                  {"CompCalcCobroMixto", "Id_Comp"},      {"VehiculosComprobantes", "Id_Comprobante"},
                  {"ComprobantesDocs", "Id_Comprobante"}, {"ComprobantesFormaPagoDetalle", "Id_Comprobante"}};
    for (const auto& c : copias)
        Conexion().exec(QStringLiteral("UPDATE %1 SET Estado = %2 WHERE (%3 = %4);")
                            .arg(QLatin1String(c.tabla), N(estado), QLatin1String(c.clave), N(id)));
}

// The stock movements of a voucher evened out to nothing: one movement back
// for each article, deposit, dispatch, lot and serial number whose
// movements under the voucher do not add up to 0, summed as decimals by
// the server and written back as that decimal (one statement; the stock
// routine cannot read the table it writes).
void SaldarStockDelComprobante(qint32 id)
{
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT IFNULL(Id_Articulo, 0) AS Id_Articulo, IFNULL(Id_Entidad, 0) AS Id_Entidad, "
                       "IFNULL(Id_Deposito, 0) AS Id_Deposito, IFNULL(Id_Despacho, 0) AS Id_Despacho, "
                       "IFNULL(Id_Lote, 0) AS Id_Lote, IFNULL(Id_Serie, 0) AS Id_Serie, "
                       "CAST(-SUM(CAST(Stock AS DECIMAL(65,15))) AS CHAR) AS Cantidad FROM Stock "
                       "WHERE (Id_Comprobante = ") +
        N(id) +
        QStringLiteral(")AND(Estado = 20) GROUP BY Id_Articulo, Id_Entidad, Id_Deposito, Id_Despacho, Id_Lote, "
                       "Id_Serie HAVING SUM(CAST(Stock AS DECIMAL(65,15))) <> 0;"));
    QStringList llamadas;
    while (q.next()) {
        const Fila f(q.record());
        DecimalNumber cantidad;
        if (!DecimalNumber::Parse(f.s("Cantidad"), cantidad))
            throw AppError(QStringLiteral("Cantidad de stock ilegible del comprobante %1.").arg(id));
        llamadas << QStringLiteral("InsertStockFunc(%1, %2, %3, %4, %5, %6, %7, %8)")
                        .arg(N(f.i64("Id_Articulo")), N(f.i64("Id_Entidad")), N(f.i64("Id_Deposito")),
                             N(f.i64("Id_Despacho")), N(f.i64("Id_Lote")), N(f.i64("Id_Serie")), N(id),
                             cantidad.plain());
    }
    if (!llamadas.isEmpty())
        Conexion().exec(QStringLiteral("SELECT ") + llamadas.join(QStringLiteral(" + ")) + QLatin1Char(';'));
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
    MarcarCopiasCalculadas(id, estado);
    return DeleteRegComprobante(id, false, nullptr, estado) && completo;
}

bool Intentar(const std::function<bool()>& f);

// The types of a set, for an IN list.
QString ListaTipos(const SetOfTipoComprobante& s)
{
    QStringList l;
    for (int t : s.members())
        l << N(t);
    return l.isEmpty() ? QStringLiteral("-1") : l.join(QLatin1Char(','));
}

// The collections and payments applied to a voucher an editor's save
// inserted: the receipts its payment made through the automatic
// compositions (each saved as an operation of its own), which the voucher
// cannot be annulled under.
QList<qint32> CobrosAplicadosA(qint32 id)
{
    QList<qint32> l;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT DISTINCT R.Id_Comprobante FROM ComprobantesAfectadosSaldos AS R, Comprobantes AS C "
                       "WHERE (R.Id_ComprobanteAfectado = ") +
        N(id) +
        QStringLiteral(")AND(R.Id_SubComprobante IS NULL)AND NOT(R.Estado IN (3, 21, 22))"
                       "AND(C.Id_Comprobante = R.Id_Comprobante)AND NOT(C.Estado IN (3, 21, 22))"
                       "AND(C.TipoComprobante IN (") +
        ListaTipos(ComprobantesCobros) + QLatin1Char(',') + ListaTipos(ComprobantesPagos) +
        QStringLiteral(")) ORDER BY R.Id_Comprobante DESC;"));
    while (q.next())
        l << qint32(Fila(q.record()).i64("Id_Comprobante"));
    return l;
}

// A voucher an editor's save inserted, annulled (state `estado`) with
// everything it generated: first the receipts its payment applied to it and
// the commissions and movements hung from it, then the voucher through the
// annulment's cascade (stock given back, its base vouchers' pending
// quantities, its lines, VAT rows, current account, cash, lots, vehicles,
// cost centre). Its number goes to `anulados`.
//
// A voucher already annulled was annulled by a recovery that died before
// it ended: the cascade is not run again (it gives back by the lines, and
// would give back twice), but what follows it is, since every step after
// it marks or evens out and can run any number of times.
bool AnularComprobanteDelEditor(qint32 id, quint8 estado, TOperacionEnCurso& op, QStringList& anulados)
{
    TRComprobante C;
    if (!GetRComprobante(id, C))
        return true;
    const bool anulado = !EnVigor(C.Estado);
    if (anulado)
        estado = C.Estado;
    for (qint32 cobro : CobrosAplicadosA(id))
        if (!AnularCobroPagoEnOperacion(cobro, estado, op))
            return false;
    const bool cc = DeleteRegCtaCteXSubComp(id, false, estado);
    Conexion().exec(QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = ") + N(estado) +
                    QStringLiteral(" WHERE (Id_SubComprobante = ") + N(id) + QStringLiteral(");"));
    TResultadoAnulacion r;
    if (anulado) {
        // The cascade's last step, which gives a deleted voucher's number
        // back while it is the last one taken.
        DevolverNroComprobante(id, estado);
        r.Hecho = true;
    } else {
        r = AnularEliminarComprobante(id, nullptr, false, estado);
    }
    for (const TMensajePantalla& m : r.Mensajes)
        Anotar(m.Texto);
    // The calculated copy, which the cascade does not mark, and the stock:
    // the cascade gives back what the lines say, the save may have moved
    // less (killed before its stock step) or other articles (the components
    // of a composite); what the voucher's own movements leave is evened out.
    const bool copias = Intentar([&] {
        MarcarCopiasCalculadas(id, estado);
        return true;
    });
    const bool stock = Intentar([&] {
        SaldarStockDelComprobante(id);
        return true;
    });
    if (!r.Hecho || !cc || !copias || !stock)
        return false;
    anulados << QStringLiteral("tipo %1, punto de venta %2, número %3 (anulado)")
                    .arg(C.TipoComprobante)
                    .arg(C.IdPtoVta)
                    .arg(C.NroComprobante.str());
    return true;
}

// The states a save changed under rows it neither created nor annuls with
// its voucher, each given its first recorded state back; the cheques also
// their portfolio flag, and the rejection and outgoing voucher that named
// one of the operation's vouchers are cleared.
bool RestaurarEstados(const QList<TROperacionComprobante>& registros, const QSet<qint32>& propios)
{
    struct Tabla {
        char clase;
        const char* tabla;
        const char* clave;
    };
    static const Tabla tablas[] = {{'L', "Articulos_Lotes", "Id_Lote"},
                                   {'E', "Articulos_LotesSeries", "Id_LoteSerie"},
                                   {'H', "Vehiculos", "Id_Vehiculo"},
                                   {'X', "Cheques", "Id_Cheque"},
                                   {'Y', "Cheques", "Id_Cheque"},
                                   {'W', "CCEmpre", "Id_CCEmpre"},
                                   {'P', "CompDetallesCalc", "Id_CompDetalleCalc"},
                                   {'D', "CompDetallesCalc", "Id_CompDetalleCalc"},
                                   {'G', "ComprobantesDetalles", "Id_Venta"}};
    QSet<QPair<char, qint32>> hechos;
    for (const TROperacionComprobante& r : registros) {
        const Tabla* t = nullptr;
        for (const Tabla& x : tablas)
            if (x.clase == r.Clase)
                t = &x;
        if (t == nullptr || hechos.contains({r.Clase, r.IdComprobante}))
            continue;
        hechos.insert({r.Clase, r.IdComprobante});
        QString set = QStringLiteral("Estado = ") + N(r.EstadoPrevio);
        if (r.Clase == 'X') {
            set += QStringLiteral(", EnCartera = ") + N(r.SaldoPrevio != 0 ? 1 : 0);
            if (!propios.isEmpty()) {
                QStringList ids;
                for (qint32 p : propios)
                    ids << N(p);
                const QString en = QStringLiteral(" IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
                set += QStringLiteral(", FechaRechazo = IF(Id_ComprobanteRechazo") + en +
                       QStringLiteral(", NULL, FechaRechazo), Id_ComprobanteRechazo = IF(Id_ComprobanteRechazo") + en +
                       QStringLiteral(", NULL, Id_ComprobanteRechazo)");
            }
        }
        if (!Intentar([&] {
                if (r.Clase == 'P' || r.Clase == 'D') {
                    // The quantity copied from the journal's row as it was read.
                    Conexion().exec(QStringLiteral("UPDATE CompDetallesCalc AS C, OperacionesEnCursoComprobantes AS R "
                                                   "SET C.Estado = R.EstadoPrevio, C.") +
                                    QLatin1String(r.Clase == 'P' ? "Pendiente" : "Entregado") +
                                    QStringLiteral(" = R.SaldoPrevio WHERE (R.Id_OperacionComp = ") +
                                    N(r.IdOperacionComp) + QStringLiteral(")AND(C.Id_CompDetalleCalc = ") +
                                    N(r.IdComprobante) + QStringLiteral(");"));
                    return true;
                }
                if (r.Clase == 'Y') {
                    // The outgoing voucher named again from that voucher, or none.
                    const qint32 egreso = qint32(r.SaldoPrevio);
                    Conexion().exec(
                        QStringLiteral("UPDATE Cheques AS Q LEFT JOIN Comprobantes AS E ON (E.Id_Comprobante = ") +
                        N(egreso) + QStringLiteral(") SET Q.Id_Comprobante_Egreso = NULLIF(") + N(egreso) +
                        QStringLiteral(", 0), Q.CompEgresoTipo = NULLIF(") + N(r.EstadoPrevio) +
                        QStringLiteral(", 0), Q.CompEgresoSuc = E.NroPtoVta, Q.CompEgresoNro = LEFT(E.NroComprobante, "
                                       "10), Q.ConceptoEgreso = LEFT(E.Concepto, 40) WHERE (Q.Id_Cheque = ") +
                        N(r.IdComprobante) + QStringLiteral(");"));
                    return true;
                }
                Conexion().exec(QStringLiteral("UPDATE %1 SET %2 WHERE (%3 = %4);")
                                    .arg(QLatin1String(t->tabla), set, QLatin1String(t->clave), N(r.IdComprobante)));
                return true;
            }))
            return false;
    }
    return true;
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

bool CompensarOperacionAlLog(TOperacionEnCurso& op, QStringList& sueltos)
{
    try {
        return CompensarOperacion(op, sueltos);
    } catch (const DbError& e) {
        AgregaLOG(kLogExcepcion + e.text());
    } catch (const AppError& e) {
        AgregaLOG(kLogExcepcion + e.text());
    }
    return false;
}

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
    // An editor's save: every voucher it inserted, newest first (the
    // commissions of its payment before the voucher), annulled with what it
    // generated; their numbers are logged.
    QSet<qint32> propios;
    for (const TROperacionComprobante& r : registros)
        if (r.Clase == 'C')
            propios.insert(r.IdComprobante);
    if (f.Clase == kClaseOperacionEditor) {
        QStringList anulados;
        for (auto it = registros.crbegin(); it != registros.crend(); ++it)
            if (it->Clase == 'C') {
                const qint32 id = it->IdComprobante;
                completo = Intentar([&] { return AnularComprobanteDelEditor(id, estado, op, anulados); }) && completo;
            }
        for (const QString& a : anulados) {
            Anotar(QStringLiteral("Número consumido por un comprobante anulado (operación %1): ").arg(f.IdOperacion) +
                   a);
            sueltos << a;
        }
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
                       // Annulled since (an editor's save undone before the
                       // collection nested in it): it stays annulled.
                       if (!EnVigor(C.Estado) && EnVigor(r.EstadoPrevio))
                           return true;
                       C.Saldo = r.SaldoPrevio;
                       C.Estado = r.EstadoPrevio;
                       C.FechaPago = r.FechaPagoPrevia;
                       return UpdateRegComprobante(C);
                   }) &&
                   completo;
    }
    completo = RestaurarEstados(registros, propios) && completo;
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

namespace {

// The operations of the active company, oldest first, each with whether its
// lock was free when the list was read (a held one is still running).
QList<QPair<TROperacionEnCurso, bool>> OperacionesConSuBloqueo()
{
    QList<QPair<TROperacionEnCurso, bool>> l;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + ColumnasOperacionEnCurso().listaLectura() +
                                   QStringLiteral(", IS_FREE_LOCK(NombreBloqueo) AS LockLibre "
                                                  "FROM OperacionesEnCurso WHERE (Id_Entidad = ") +
                                   N(GetIdEntidadActiva()) + QStringLiteral(") ORDER BY Id_Operacion;"));
    while (q.next()) {
        TROperacionEnCurso r;
        ColumnasOperacionEnCurso().leer(q.record(), r);
        l.append({r, Fila(q.record()).i64("LockLibre") == 1});
    }
    return l;
}

} // namespace

TResultadoRecuperacion RecuperarOperacionesInterrumpidas()
{
    TResultadoRecuperacion res;
    // Nested in an open operation of this program: its opener has just
    // looked (a row left since by another workstation waits for the next
    // save's look).
    if (HayOperacionAbierta())
        return res;
    // Newest first: an operation nested in another (the mixed collection of
    // an editor's save) is undone before the one it belongs to.
    QList<QPair<TROperacionEnCurso, bool>> operaciones = OperacionesConSuBloqueo();
    std::reverse(operaciones.begin(), operaciones.end());
    for (const auto& [r, libre] : operaciones) {
        // Held: its workstation is still at it.
        if (!libre)
            continue;
        const QString nombre = StrMySqlStr(r.NombreBloqueo);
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
            if (actual.Clase == kClaseOperacionEditor)
                ++res.comprobantesAnulados;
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
        // The editor's saves apart: their vouchers were annulled.
        QStringList partes;
        const int cobros = res.deshechas - res.comprobantesAnulados;
        if (cobros > 0 || res.pendientes > 0) {
            QString p =
                QStringLiteral("Se encontraron operaciones de cobro/pago interrumpidas: %1 deshecha(s)").arg(cobros);
            if (res.pendientes > 0)
                p += QStringLiteral(", %1 pendiente(s) que se intentarán deshacer nuevamente").arg(res.pendientes);
            partes << p + QLatin1Char('.');
        }
        if (res.comprobantesAnulados > 0)
            partes << QStringLiteral(
                          "Se encontraron comprobantes cuyo guardado se interrumpió: %1 anulado(s) con lo que "
                          "habían generado.")
                          .arg(res.comprobantesAnulados);
        QString m = partes.join(QLatin1Char('\r'));
        if (!res.numerosSueltos.isEmpty())
            m += QStringLiteral("\rNúmeros consumidos sin comprobante: ") +
                 res.numerosSueltos.join(QStringLiteral("; ")) +
                 QStringLiteral(".\rRecuerde reestablecer los númeradores del Sistema.");
        res.Error(m);
    }
    return res;
}

} // namespace trv
