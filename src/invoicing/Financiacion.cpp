/*
 * Calculates interest on overdue vouchers and books it as interest vouchers, or only totals it in
 * a simulation. GenerarIntereses lists the unpaid vouchers past due, finds the parameters and
 * starting date of each, and sends them one by one through Reservar, which CalcularIntereses uses
 * for a single voucher. Reservar refuses unusable input, Calcular works out the dated steps in
 * memory and Contabilizar writes them. A new interest voucher is first stored as deleted, and
 * PonerEnVigor activates it together with its rows in one transaction. Vouchers are booked
 * separately, so those already done stand when a later one fails.
 */
#include "invoicing/Financiacion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/settings/LogFalla.h"
#include "core/text/ImporteExacto.h"
#include "core/text/PorcentajeExacto.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/TComprobantes.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <cmath>

namespace trv {

namespace {

// The query in GenerarIntereses selects this same state with the literal 2, so the two must change
// together. An interest voucher gets it only in PonerEnVigor.
constexpr quint8 kEstadoImpago = 2;
// State of the interest rows, not of the voucher that groups them.
constexpr quint8 kEstadoActivo = 20;
// State a new interest voucher is stored with until its rows are written. If the booking stops in
// between, the voucher stays in this state.
constexpr quint8 kEstadoEliminado = 22;

QString Filtros(TFiltrosGrals f) { return GetFiltrosGralesSQLStr(f, QString()); }

// ---- Workstations at once --------------------------------------------------

// The server's deadlock and lock-wait timeout: the statement (and, for a
// deadlock, its transaction) was undone because another workstation held
// what it needed; the same step run again usually goes through.
constexpr int kErrorInterbloqueo = 1213;
constexpr int kErrorEsperaBloqueoFila = 1205;
// Counts the first try too: after the sixth refusal the error is rethrown, so there are at most
// five waits.
constexpr int kIntentosBloqueo = 6;

bool EsBloqueoPasajero(const DbError& e)
{
    return e.nativeCode() == kErrorInterbloqueo || e.nativeCode() == kErrorEsperaBloqueoFila;
}

// Runs `paso`, a step that undoes itself whole when it fails (one
// transaction), again after a short random wait while the server refuses it
// for a deadlock or a lock-wait timeout, at most kIntentosBloqueo times;
// the last refusal, or any other error, reaches the caller.
template <typename F>
auto ConReintentos(F&& paso) -> decltype(paso())
{
    // The loop has no end condition of its own: it is left by the return of a successful step or
    // by the rethrow below. A step that returns false has not failed in this sense and is not
    // repeated.
    for (int intento = 1;; ++intento) {
        try {
            return paso();
        } catch (const DbError& e) {
            if (!EsBloqueoPasajero(e) || intento >= kIntentosBloqueo)
                throw;
            LogFalla(QStringLiteral("Intereses: intento %1 de %2 rechazado por bloqueo, se repite")
                         .arg(intento)
                         .arg(kIntentosBloqueo),
                     e);
            // The wait grows with the try and has a random part, so that two workstations that
            // collided do not collide again in step. The first wait lasts 20 to 59 ms and the
            // fifth 100 to 299 ms, under one second in all.
            QThread::msleep(20 * intento + QRandomGenerator::global()->bounded(40 * intento));
        }
    }
}

// ---- Exact arithmetic ------------------------------------------------------

ImporteExacto Exacto(double v) { return ImporteExacto::DesdeReal(v); }

// ---- Dates -----------------------------------------------------------------

TDateTime MesesDespues(TDateTime desde, int meses) { return ToTDateTime(ToQDate(DateOf(desde)).addMonths(meses)); }

// The whole calendar months from `desde` to `hasta`: the steps of a monthly
// application, each dated one month after the one before it from `desde`,
// none of them after `hasta`.
int MesesCalendario(TDateTime desde, TDateTime hasta)
{
    const int fin = FechaToInt(hasta);
    int n = 0;
    // Each candidate date is counted from `desde` and not from the previous step, because
    // addMonths shortens to the end of the month. From 31 January the steps fall on 28 February
    // (in a common year) and 31 March, not 28 March. Up to 30 March that makes one step, since the
    // second would fall on the 31st.
    while (FechaToInt(MesesDespues(desde, n + 1)) <= fin)
        ++n;
    return n;
}

// Tells whether the parameter set accrues interest on the weekday of `fecha`. An invalid date has
// weekday 0 in Qt, reaches the default branch and accrues nothing.
bool DiaHabilitado(const TRFinanciacionParametros& P, TDateTime fecha)
{
    switch (ToQDate(fecha).dayOfWeek()) {
    case Qt::Monday: return P.CalculaLunes;
    case Qt::Tuesday: return P.CalculaMartes;
    case Qt::Wednesday: return P.CalculaMiercoles;
    case Qt::Thursday: return P.CalculaJueves;
    case Qt::Friday: return P.CalculaViernes;
    case Qt::Saturday: return P.CalculaSabado;
    case Qt::Sunday: return P.CalculaDomingo;
    default: return false;
    }
}

QString FechaGuiones(TDateTime f) { return ToQDate(f).toString(QStringLiteral("dd-MM-yyyy")); }

// ---- The calculation -------------------------------------------------------

struct Paso {
    TDateTime fecha = 0;
    ImporteExacto base;
    ImporteExacto interes;
};

struct Calculo {
    std::vector<Paso> pasos; // the steps that accrued (their weekday enabled)
    // Date of the last step, even when its weekday was disabled and nothing accrued, or the
    // starting date when there were no steps. Contabilizar puts it in the voucher's concept.
    TDateTime ultimaFecha = 0;
    ImporteExacto total;
};

// Works in memory only, so a simulation and a booking get their figures from the same code. An
// application that is neither monthly nor daily gives no steps and a total of zero. An unknown
// method still gives steps, each with zero interest.
Calculo Calcular(const TRFinanciacionParametros& P, TDateTime DeFecha, TDateTime AFecha, double Importe,
                 quint8 Decimales)
{
    Calculo c;
    const QString aplicacion = P.Aplicacion.str();
    const bool mensual = aplicacion == kAplicacionMensual;
    int pasos = 0;
    // Daily steps come from the difference in days, where the small addend keeps a whole number of
    // days from being floored to one fewer by floating-point error. From day 45000.6 to 45003 the
    // difference is 2.4, so two steps. A start later in the same day as AFecha gives a negative
    // difference, which qMax turns into zero steps.
    if (mensual)
        pasos = MesesCalendario(DeFecha, AFecha);
    else if (aplicacion == kAplicacionDiaria)
        // Whole days between the two moments: a start in the afternoon
        // counts one day fewer up to a date.
        pasos = qMax(0, int(std::floor(AFecha - DeFecha + 1e-9)));

    const QString metodo = P.Metodo.str();
    const ImporteExacto pct = Exacto(P.PorcInteres);
    // Truncation is never asked for more decimals than ImporteExacto holds, whatever the caller
    // passes.
    const int dec = qMin<int>(Decimales, ImporteExacto::kDecimales);
    ImporteExacto capital = Exacto(Importe);
    c.ultimaFecha = DateOf(DeFecha);
    for (int k = 1; k <= pasos; ++k) {
        // Both forms count from the start date, without its time of day, so a step's date does not
        // depend on the steps before it.
        c.ultimaFecha = mensual ? MesesDespues(DeFecha, k) : SumaDias(DateOf(DeFecha), k);
        // A disabled weekday loses its interest; it is not carried over to the next step. In a
        // monthly application this drops the whole month whose step falls on such a day.
        if (!DiaHabilitado(P, c.ultimaFecha))
            continue;
        ImporteExacto interes;
        if (metodo == kMetodoAcumulativo) {
            // The interest is truncated before it joins the capital, so the next step is
            // calculated on an amount with the voucher's decimals. With 1000 at 10 percent, three
            // steps give 100, 110 and 121, in total 331.
            interes = PorcentajeDe(capital, pct, true).truncado(dec);
            capital += interes;
        } else if (metodo == kMetodoSobreCapital) {
            // The capital stays as it was, so every step accrues the same amount: 1000 at 10
            // percent over three steps gives 300.
            interes = PorcentajeDe(capital, pct, false);
        }
        c.pasos.push_back({c.ultimaFecha, capital, interes});
        c.total += interes;
    }
    // The steps of the method on capital are not truncated one by one, only their sum is. Three
    // steps of 0.335 add up to 1.005 and become 1.00 with two decimals, where cutting each step
    // first would give 0.99.
    c.total = c.total.truncado(dec);
    return c;
}

// ---- The booking -----------------------------------------------------------

// The statements that put the interest voucher V in force with its rows, in
// one transaction: a new voucher's current-account entry, its application to
// the financed voucher and its parameter set; then the interest rows and the
// voucher rewritten with its total. Raises on any failure (the transaction
// undone).
void PonerEnVigor(TRComprobante& V, bool nuevo, const TRComprobante& C, const TRFinanciacionParametros& P,
                  const std::vector<TRIntereses>& filas)
{
    // Everything below must stay inside this transaction. The caller repeats the whole function
    // after a deadlock, and a part already committed would then be written twice.
    Transaccion transaccion;
    if (nuevo) {
        // These three inserts belong to a voucher raised in this run. A voucher that already
        // existed had them from its own first booking and only gets new rows and totals. A false
        // answer is turned into an exception because that is what undoes the transaction.
        if (!InsertRegCtaCte(V))
            throw AppError(QStringLiteral("Cuenta corriente del comprobante de intereses no grabada."));
        if (!InsertRegRelacionCompsSaldos(V.IdComprobante, 0, C.IdComprobante, 0, 0, 0, kEstadoImpago))
            throw AppError(QStringLiteral("Aplicación del comprobante de intereses no grabada."));
        if (!InsertFinanParamComprobantes(V.IdComprobante, P.IdFinanciacionParam))
            throw AppError(QStringLiteral("Parámetros del comprobante de intereses no grabados."));
    }
    // With no accrued steps there is nothing to insert, yet the voucher is still rewritten below.
    if (!filas.empty())
        Conexion().exec(ColumnasComprobantesIntereses().insert(filas));
    // From here the voucher counts as unpaid instead of deleted. The state must be set before the
    // three updates that follow, since they take it from V.
    V.Estado = kEstadoImpago;
    UpdateRegComprobante(V);
    // The index row carries the state and amounts the voucher was written
    // with.
    Conexion().exec(Lineas({QStringLiteral("UPDATE ComprobantesINX"),
                            QStringLiteral("  SET Estado:= ") + N(V.Estado) + QStringLiteral(", SubTotal:= ") +
                                RealMySqlStr(quint8(CDecDB), V.SubTotal) + QStringLiteral(", Total:= ") +
                                RealMySqlStr(quint8(CDecDB), V.Total) + QStringLiteral(", Saldo:= ") +
                                RealMySqlStr(quint8(CDecDB), V.Saldo),
                            QStringLiteral("WHERE (Id_Comp = ") + N(V.IdComprobante) + QStringLiteral(");")}));
    // Comes after the change of state so that the current-account entry follows the voucher as it
    // was finally written.
    UpdateRegCtaCteXRComp(V);
    try {
        transaccion.Confirmar();
    } catch (...) {
        // Swallowing the error once the COMMIT has gone through also keeps ConReintentos from
        // repeating a booking that is already in the database.
        if (!transaccion.Confirmada())
            throw;
        // Kept: only the release after the COMMIT failed, and the connection
        // starts afresh at its next use.
    }
}

// Books the calculation `c` of voucher C. False when it could not (nothing
// left in force).
bool Contabilizar(const TRFinanciacionParametros& P, const TRComprobante& C, TDateTime DeFecha, const Calculo& c,
                  quint8 Decimales, double& Total)
{
    const QString donde = QStringLiteral("Intereses del comprobante %1").arg(C.IdComprobante);
    try {
        TREmpresa E;
        // The company comes from the parameter set, not from the financed voucher. Without it the
        // booking ends before anything is written.
        if (!GetREmpresa(EmpOrdXId, P.IdEmpresa, E))
            return false;

        // The interest voucher: a new one for a financing voucher, for
        // another type the one already raised on it when there is one.
        TRComprobante V;
        bool nuevo = true;
        // A financing voucher skips the search, so each calculation on it raises its own interest
        // voucher. For the other types, an id whose voucher cannot be read also leads to a new
        // one.
        if (C.TipoComprobante != TipoCompFinanciacion) {
            const qint32 idExistente = GetIdCompInteresesDelCompAfectado(C.IdComprobante);
            if (idExistente != 0 && GetRComprobante(idExistente, V))
                nuevo = false;
        }
        ImporteExacto total = c.total;
        if (nuevo) {
            VaciarRComp(V);
            V.Fecha = DeFecha;
            // Copy of the empty voucher with its date. Each try starts from it, because
            // InicializaRComp may have filled part of V before the server refused it.
            const TRComprobante inicial = V;
            if (!ConReintentos([&] {
                    V = inicial; // a refused try leaves no number behind
                    return InicializaRComp(E, TipoCompIntereses, V);
                }))
                return false;
            V.Fecha = DeFecha;
            V.Concepto = (QStringLiteral("Interes ") + C.Concepto.str()).left(80);
            // The subtotal of a new interest voucher holds the financed voucher's balance, while
            // the interest goes into the total. An existing voucher keeps the subtotal it has.
            V.SubTotal = C.Saldo;
            V.Total = 0;
            V.Saldo = 0;
            // Written deleted: it comes into force only with its rows.
            V.Estado = kEstadoEliminado;
            // Copy of the complete voucher before the insert, so that a repeated try does not
            // start from fields changed by the failed one.
            const TRComprobante escrito = V;
            if (!ConReintentos([&] {
                    // A voucher kept by a try whose release failed is not
                    // written twice.
                    if (V.IdComprobante != 0)
                        return true;
                    V = escrito;
                    return InsertRegComprobante(V);
                }))
                return false;
        } else {
            // An existing voucher accumulates: with 150.25 already in it and 30.10 calculated now,
            // its total becomes 180.35.
            total = (Exacto(V.Total) + c.total).truncado(qMin<int>(Decimales, ImporteExacto::kDecimales));
        }

        // One row per accrued step, built before the transaction so that a repeated PonerEnVigor
        // inserts the same rows.
        std::vector<TRIntereses> filas;
        filas.reserve(c.pasos.size());
        for (const Paso& p : c.pasos) {
            TRIntereses r;
            r.IdEntidad = V.IdEntidad;
            r.IdSucursal = V.IdSucursal;
            r.IdPtoVta = quint16(V.IdPtoVta);
            r.IdCompOwner = C.IdComprobante;
            r.TipoCompOwner = C.TipoComprobante;
            r.IdFinanParam = P.IdFinanciacionParam;
            r.IdCompInteres = V.IdComprobante;
            r.IdEmpresa = V.IdEmpresa;
            r.Fecha = p.fecha;
            // Uses the concept V has at this point, which is replaced after the loop. The rows of
            // a new voucher therefore read "Interes ... al dd-MM-yyyy". Moving the rewrite above
            // the loop would change their text. The result is cut to 80 characters.
            r.Concepto = (V.Concepto.str() + QStringLiteral(" al ") + FechaGuiones(p.fecha)).left(80);
            r.ImpBase = p.base.real();
            r.Porc = P.PorcInteres;
            r.Total = p.interes.real();
            r.Estado = kEstadoActivo;
            filas.push_back(r);
        }

        V.Fecha = DeFecha;
        V.Concepto =
            (QStringLiteral("Intereses al ") + FechaGuiones(c.ultimaFecha) + QStringLiteral(" de ") + C.Concepto.str())
                .left(80);
        V.Total = total.real();
        V.Saldo = V.Total;
        // PonerEnVigor can be run again with the same V: it only assigns the state, always to the
        // same value, and its database work is undone whole when it raises.
        ConReintentos([&] { PonerEnVigor(V, nuevo, C, P, filas); });
        // Reports the voucher's whole total, so for an existing voucher it includes the interest
        // it held before this run.
        Total = V.Total;
        return true;
    } catch (const DbError& e) {
        // Both kinds of error are logged and become a false answer. Total is assigned only on
        // success, so after a failure it keeps the 0 that Reservar gave it.
        LogFalla(donde, e);
    } catch (const AppError& e) {
        LogFalla(donde, e);
    }
    return false;
}

// The hidden notice at the end of the run, also when it raises.
class AvisoInteres {
public:
    AvisoInteres() = default;
    void Mostrar(int paso, int pasos)
    {
        // Remembers that a notice was shown, so that a run without overdue vouchers does not send
        // a closing one from the destructor.
        m_mostrado = true;
        UserSeam().showProcessNotice(NoticeKind::Working, kCaptionCalculandoInteres,
                                     QStringLiteral("%1 de %2").arg(paso).arg(pasos));
    }
    ~AvisoInteres()
    {
        if (m_mostrado)
            UserSeam().processNotice(QString(), QString());
    }
    // Not copyable: a copy would close the notice a second time, possibly while the run is still
    // going.
    AvisoInteres(const AvisoInteres&) = delete;
    AvisoInteres& operator=(const AvisoInteres&) = delete;

private:
    bool m_mostrado = false;
};

// What the loop of GenerarIntereses needs from each overdue voucher, copied out of the query so
// that the result set can be closed before booking starts.
struct Vencido {
    qint32 id = 0;
    quint8 tipo = 0;
    qint32 idEmpresa = 0;
    TDateTime vence = 0;
    double saldo = 0;
};

} // namespace

// ---- Column maps -----------------------------------------------------------

const ColumnMap<TRFinanciacionParametros>& ColumnasFinanciacionParam()
{
    using R = TRFinanciacionParametros;
    // Built once, at the first call, and shared by later ones. The two names at the end are
    // columns of the table that have no member bound to them here.
    static const ColumnMap<R> m(QStringLiteral("FinanciacionParam"),
                                {
                                    Col("Id_FinanciacionParam", &R::IdFinanciacionParam).clave(),
                                    Col("Id_Empresa", &R::IdEmpresa),
                                    ColFecha("Fecha", &R::Fecha),
                                    Col("Cancela", &R::Cancela),
                                    ColFecha("FechaCancela", &R::FechaCancela),
                                    Col("Metodo", &R::Metodo),
                                    Col("Aplicacion", &R::Aplicacion),
                                    Col("PorcInteres", &R::PorcInteres),
                                    Col("Divisa", &R::Divisa),
                                    Col("CotizacionDivisa", &R::CotizacionDivisa),
                                    Col("CalculaPorVenc", &R::CalculaPorVenc),
                                    Col("DiaVencimiento", &R::DiaVencimiento),
                                    Col("CalculaLunes", &R::CalculaLunes),
                                    Col("CalculaMartes", &R::CalculaMartes),
                                    Col("CalculaMiercoles", &R::CalculaMiercoles),
                                    Col("CalculaJueves", &R::CalculaJueves),
                                    Col("CalculaViernes", &R::CalculaViernes),
                                    Col("CalculaSabado", &R::CalculaSabado),
                                    Col("CalculaDomingo", &R::CalculaDomingo),
                                    Col("Importe", &R::Importe),
                                    ColFechaHora("LastUpdate", &R::LastUpdate).soloLectura(),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("Id_CompFinanciacion"), QStringLiteral("Observacion")});
    return m;
}

const ColumnMap<TRIntereses>& ColumnasComprobantesIntereses()
{
    using R = TRIntereses;
    // Contabilizar uses this map to write all the rows of a calculation in one insert. LastUpdate
    // is named apart because no member is bound to it.
    static const ColumnMap<R> m(QStringLiteral("ComprobantesIntereses"),
                                {
                                    Col("Id_ComprobantesIntereses", &R::IdComprobantesIntereses).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("Id_Sucursal", &R::IdSucursal),
                                    Col("Id_PtoVta", &R::IdPtoVta),
                                    Col("Id_CompOwner", &R::IdCompOwner),
                                    Col("TipoCompOwner", &R::TipoCompOwner),
                                    Col("Id_FinanciacionParam", &R::IdFinanParam),
                                    Col("Id_CompInteres", &R::IdCompInteres),
                                    Col("Id_Empresa", &R::IdEmpresa),
                                    ColFecha("Fecha", &R::Fecha),
                                    Col("Concepto", &R::Concepto),
                                    Col("ImpBase", &R::ImpBase),
                                    Col("Porc", &R::Porc),
                                    Col("Total", &R::Total),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

const ColumnMap<TRDatosFinanciacion>& ColumnasDatosFinanciacion()
{
    using R = TRDatosFinanciacion;
    static const ColumnMap<R> m(QStringLiteral("DatosFinanciacion"),
                                {
                                    Col("Id_DatoFinanciacion", &R::IdDatoFinanciacion).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("Metodo", &R::Metodo),
                                    Col("Aplicacion", &R::Aplicacion),
                                    Col("PorcInteresGral", &R::PorcInteresGral),
                                    Col("DivisaGral", &R::DivisaGral),
                                    Col("CalculaPorVenc", &R::CalculaPorVenc),
                                    Col("DiaVencimiento", &R::DiaVencimiento),
                                    Col("Dia2doVencimiento", &R::Dia2doVencimiento),
                                    Col("Dia3erVencimiento", &R::Dia3erVencimiento),
                                    Col("CalculaLunes", &R::CalculaLunes),
                                    Col("CalculaMartes", &R::CalculaMartes),
                                    Col("CalculaMiercoles", &R::CalculaMiercoles),
                                    Col("CalculaJueves", &R::CalculaJueves),
                                    Col("CalculaViernes", &R::CalculaViernes),
                                    Col("CalculaSabado", &R::CalculaSabado),
                                    Col("CalculaDomingo", &R::CalculaDomingo),
                                    Col("CalculaAutoInicSistema", &R::CalculaAutoInicSistema),
                                    Col("CompsINAplicaInteres", &R::CompsINAplicaInteres).maximo(255),
                                    ColFecha("FechaUltCalcIntereses", &R::FechaUltCalcIntereses),
                                    ColFechaHora("LastUpdate", &R::LastUpdate).soloLectura(),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                });
    return m;
}

const ColumnMap<TRFinanParamComprobante>& ColumnasFinanParamComprobantes()
{
    using R = TRFinanParamComprobante;
    static const ColumnMap<R> m(QStringLiteral("FinanciacionParamComprobantes"),
                                {
                                    Col("Id_FPComp", &R::IdFPComp).clave(),
                                    Col("Id_Comp", &R::IdComp),
                                    Col("Id_FinanciacionParam", &R::IdFinanciacionParam),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                });
    return m;
}

// ---- Routines --------------------------------------------------------------

void VaciarRFinanParams(TRFinanciacionParametros& FinanParam) { FinanParam = TRFinanciacionParametros{}; }

// R is reset before the query, so when no row is found and the answer is false it holds the
// default values, not those of an earlier read.
bool AbrirTablaDatosFinanciacion(TRDatosFinanciacion& R)
{
    R = TRDatosFinanciacion{};
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT * FROM DatosFinanciacion"),
                QStringLiteral("WHERE ") + Filtros({fgIdEnt, fgEEliminado}), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    ColumnasDatosFinanciacion().leer(q.record(), R);
    return true;
}

// FinanParam is touched only once a row has been found. After a false answer it still holds what
// the caller had in it, unlike AbrirTablaDatosFinanciacion. Id 0 is refused without a query.
bool GetRFinanciacionParam(qint32 IdFinanParams, TRFinanciacionParametros& FinanParam)
{
    if (IdFinanParams == 0)
        return false;
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT * FROM FinanciacionParam"),
                                           QStringLiteral("WHERE(Id_FinanciacionParam = ") + N(IdFinanParams) +
                                               QStringLiteral(")AND ") + Filtros({fgEEliminado}),
                                           QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    VaciarRFinanParams(FinanParam);
    ColumnasFinanciacionParam().leer(q.record(), FinanParam);
    return true;
}

// Links a voucher to its parameter set, the link GetIdFinanciacionFromComprobante later follows. A
// database error is logged and answered with false, so a caller inside a transaction must check
// the result, as PonerEnVigor does, or it would commit without the link.
bool InsertFinanParamComprobantes(qint32 IdComp, qint32 IdFinanParams)
{
    if (IdComp == 0 || IdFinanParams == 0)
        return false;
    TRFinanParamComprobante r;
    r.IdComp = IdComp;
    r.IdFinanciacionParam = IdFinanParams;
    try {
        Conexion().exec(ColumnasFinanParamComprobantes().insert(
            r, {QStringLiteral("Id_Comp"), QStringLiteral("Id_FinanciacionParam")}));
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Parámetros de financiación del comprobante %1").arg(IdComp), e);
        return false;
    }
    return true;
}

// When a voucher has several links, the one with the highest Id_FPComp, the latest inserted, wins.
// GenerarIntereses takes 0 as "no parameters" and skips the voucher.
qint32 GetIdFinanciacionFromComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    return qint32(Valor<qint64>(Lineas(
        {QStringLiteral("SELECT Id_FinanciacionParam AS Result"), QStringLiteral("FROM FinanciacionParamComprobantes"),
         QStringLiteral("WHERE (Id_Comp = ") + N(IdComp) + QStringLiteral(")AND ") + Filtros({fgEEliminado}),
         QStringLiteral("ORDER BY Id_FPComp DESC LIMIT 1;")})));
}

// Writes a single row and lets a database error reach the caller, unlike the insert of the
// parameter link.
void InsertComprobantesInteresesDeComprobante(const TRIntereses& RInt)
{
    Conexion().exec(ColumnasComprobantesIntereses().insert(RInt));
}

bool DeleteRegFinanciacionParams(qint32 /*IdComp*/, bool /*BorradoFisico*/, quint8 /*EstadoAE*/) { return true; }

// Removes the rows of one interest voucher, found by Id_CompInteres and not by the financed
// voucher they were calculated on. EstadoAE is used only when the rows are kept and marked. An id
// of zero or less has no rows, which counts as success.
bool DeleteRegComprobantesIntereses(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdComp <= 0)
        return true;
    const QString donde = QStringLiteral("WHERE (Id_CompInteres = ") + N(IdComp) + QStringLiteral(");");
    try {
        if (BorradoFisico)
            Conexion().exec(Lineas({QStringLiteral("DELETE FROM ComprobantesIntereses"), donde}));
        else
            Conexion().exec(Lineas({QStringLiteral("UPDATE ComprobantesIntereses"),
                                    QStringLiteral("  SET Estado:= ") + N(EstadoAE), donde}));
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Intereses del comprobante %1").arg(IdComp), e);
        return false;
    }
    return true;
}

namespace {

// What a booking came to: nothing to book (input refused, or a simulation),
// booked, or a booking that failed (its reason logged, nothing in force).
enum class Reserva { Nada, Hecha, Fallida };

// Common path of the single calculation and the general run. It tells a refusal from a failure,
// because GenerarIntereses reports only failures to the user. The total is set to 0 first, so
// every early exit leaves a defined value.
Reserva Reservar(const TRFinanciacionParametros& FinanParam, qint32 IdComp, TDateTime DeFecha, TDateTime AFecha,
                 double Importe, quint8 DecimalesATruncar, bool Emular, double& TotalInteresesComp)
{
    TotalInteresesComp = 0;
    // A booking needs a stored parameter set and a voucher to link to. A simulation can do without
    // both, for instance for terms not saved yet.
    if (!Emular && (FinanParam.IdFinanciacionParam == 0 || IdComp == 0))
        return Reserva::Nada;
    // Dates are compared by whole days, so a start and an end within the same day pass and simply
    // give no steps.
    if (Exacto(Importe).esCero() || FechaToInt(DeFecha) > FechaToInt(AFecha))
        return Reserva::Nada;

    TRComprobante C;
    if (IdComp != 0) {
        // A voucher that does not exist leaves nothing to book, but an error while reading it is a
        // failure, since interest may be due on it.
        try {
            if (!GetRComprobante(IdComp, C))
                return Reserva::Nada;
        } catch (const DbError& e) {
            LogFalla(QStringLiteral("Intereses del comprobante %1").arg(IdComp), e);
            return Reserva::Fallida;
        }
    }
    const Calculo c = Calcular(FinanParam, DeFecha, AFecha, Importe, DecimalesATruncar);
    // A simulation also ends as Hecha, which is what makes CalcularIntereses answer true and
    // GenerarIntereses add its total.
    if (Emular) {
        TotalInteresesComp = c.total.real();
        return Reserva::Hecha;
    }
    return Contabilizar(FinanParam, C, DeFecha, c, DecimalesATruncar, TotalInteresesComp) ? Reserva::Hecha
                                                                                          : Reserva::Fallida;
}

} // namespace

// Handles one voucher with parameters given by the caller. False covers both refused input and a
// failed booking; the reason for a failure is only in the log.
bool CalcularIntereses(const TRFinanciacionParametros& FinanParam, qint32 IdComp, TDateTime DeFecha, TDateTime AFecha,
                       double Importe, quint8 DecimalesATruncar, bool Emular, double& TotalInteresesComp)
{
    return Reservar(FinanParam, IdComp, DeFecha, AFecha, Importe, DecimalesATruncar, Emular, TotalInteresesComp) ==
           Reserva::Hecha;
}

// Returns false only for an empty set of types; finding no overdue vouchers is a success with
// total 0. IdEmp 0 takes every company. If any booking fails, the run goes on with the rest and
// raises ErrorAlUsuario at the end.
bool GenerarIntereses(const SetOfTipoComprobante& TCompsAplicar, TDateTime FechaCalculo, qint32 IdEmp,
                      quint8 DecimalesATruncar, bool Emula, double& TotalIntereses)
{
    TotalIntereses = 0;
    if (TCompsAplicar.isEmpty())
        return false;

    QStringList sql{QStringLiteral("SELECT * FROM Facturas"), QStringLiteral("WHERE (TipoComprobante IN(") +
                                                                  SetOfTiposToStrIN(TCompsAplicar) +
                                                                  QStringLiteral("))")};
    if (IdEmp != 0)
        sql << QStringLiteral("      AND (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")");
    // The comparison is strict, so a voucher that falls due on the calculation date itself is left
    // out.
    sql << QStringLiteral("      AND(Estado = 2)AND(Vence < ") + FechaMySqlSTR(DateOf(FechaCalculo)) +
               QStringLiteral(")")
        << QStringLiteral("      AND ") + Filtros({fgIdEnt, fgEEliminado, fgEAnulado})
        << QStringLiteral("ORDER BY Id_Comprobante;");
    // The list is complete before the first booking, so interest vouchers raised by this run are
    // not picked up by it.
    std::vector<Vencido> vencidos;
    {
        QSqlQuery q = Conexion().query(Lineas(sql));
        while (q.next()) {
            const Fila f(q.record());
            vencidos.push_back({qint32(f.i64("Id_Comprobante")), quint8(f.i64("TipoComprobante")),
                                qint32(f.i64("Id_Empresa")), f.fecha("Vence"), f.d("Saldo")});
        }
    }

    // A copy, so that adding a type here leaves the shared ComprobantesCobros unchanged.
    SetOfTipoComprobante cobros = ComprobantesCobros;
    cobros.include(42);
    AvisoInteres aviso;
    SumaExacta total;
    QList<qint32> fallidos;
    const int n = int(vencidos.size());
    for (int i = 0; i < n; ++i) {
        const Vencido& v = vencidos[size_t(i)];
        aviso.Mostrar(i + 1, n);
        const qint32 idParam = GetIdFinanciacionFromComprobante(v.id);
        TRFinanciacionParametros P;
        // Without a linked parameter set there is no rate to apply: the voucher is skipped and not
        // counted as failed.
        if (idParam == 0 || !GetRFinanciacionParam(idParam, P))
            continue;
        // Interest runs from the due date, except for a financing voucher whose company has a
        // dated collection. That one starts on the first day of the month SumaMes gives for the
        // collection's date. If this start falls after FechaCalculo, Reservar books nothing.
        TDateTime desde = v.vence;
        if (v.tipo == TipoCompFinanciacion) {
            const qint32 idCobro = GetUltIdCompXEmpresaXFecha(cobros, SetOfEstadoComprobante{}, v.idEmpresa);
            if (idCobro != 0) {
                const TDateTime fechaCobro =
                    Valor<EnDias>(QStringLiteral("SELECT Fecha FROM Comprobantes WHERE (Id_Comprobante = ") +
                                  N(idCobro) + QStringLiteral(");"));
                if (!FechaVacia(fechaCobro))
                    desde = PrimerDiaDelMes(SumaMes(fechaCobro));
            }
        }
        double delComprobante = 0;
        const Reserva r = Reservar(P, v.id, desde, FechaCalculo, v.saldo, DecimalesATruncar, Emula, delComprobante);
        if (r == Reserva::Hecha)
            total.Sumar(delComprobante);
        else if (r == Reserva::Fallida)
            fallidos << v.id;
    }
    // Assigned before the possible throw, so a caller that catches the error still has the total
    // of what was booked.
    TotalIntereses = total.Real();
    if (!fallidos.isEmpty()) {
        // What was booked stands; the user learns which vouchers were not.
        QStringList nombres;
        for (const qint32 id : fallidos) {
            QString nombre;
            // A name that cannot be read must not hide the list of failures, so the voucher is
            // then shown by its id, such as "Id 123".
            try {
                nombre = GetNombreYNroComprobante(id);
            } catch (const DbError& e) {
                LogFalla(QStringLiteral("Nombre del comprobante %1").arg(id), e);
            }
            nombres << (nombre.isEmpty() ? QStringLiteral("Id %1").arg(id) : nombre);
        }
        throw ErrorAlUsuario(kInteresesNoGenerados + nombres.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    return true;
}

void InstalarAnulacionFinanciacion()
{
    // Starts from the hooks already installed and replaces only two, so those set by other
    // subsystems survive. Building an empty structure here would erase them.
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteRegComprobantesIntereses = &DeleteRegComprobantesIntereses;
    h.DeleteRegFinanciacionParams = &DeleteRegFinanciacionParams;
    SetAnulacionOtrosSubsistemas(h);
}

} // namespace trv
