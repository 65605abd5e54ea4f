/*
 * Reads and writes payment cards and their plans, and computes what an amount costs under each
 * plan that bears interest. Two column maps tie the records to their tables, and both the list
 * queries and the saves go through them. A card is deleted for good, while a plan is only marked
 * with state 22, which the card check and the surcharge query leave out. Deleting a card and
 * adding a plan lock the same two tables, so that neither can slip in between the other's check
 * and its write.
 */
#include "invoicing/TarjetasPlanes.h"

#include "core/data/Bloqueos.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

const ColumnMap<TRTarjeta>& ColumnasTarjeta()
{
    using R = TRTarjeta;
    // Built once, at the first call, and then shared by reference. The same map serves reading,
    // insert and update, so a column added here takes part in all three unless it is marked
    // otherwise.
    static const ColumnMap<R> m(QStringLiteral("Tarjetas"), {
                                                                Col("ID_Tarjeta", &R::IdTarjeta).clave(),
                                                                Col("CodigoTarjeta", &R::CodigoTarjeta).maximo(10),
                                                                Col("NombreTarjeta", &R::NombreTarjeta).maximo(40),
                                                                Col("Id_Clase", &R::IdClase),
                                                                Col("Id_BcoAcred", &R::IdBcoAcred),
                                                                Col("Activo", &R::Activo),
                                                            });
    return m;
}

const ColumnMap<TRTarjetaPlan>& ColumnasTarjetaPlan()
{
    using R = TRTarjetaPlan;
    // FechaAlta is listed twice on purpose: the calculated column writes the server's NOW(), and
    // the read-only one brings the stored value back into the record. Entity, branch, card, number
    // and debit switch are left out of updates, so an edit cannot move a plan to another card.
    static const ColumnMap<R> m(QStringLiteral("TarjetasPlanes"),
                                {
                                    Col("Id_TarjetaPlan", &R::IdTarjetaPlan).clave(),
                                    Col("Id_Entidad", &R::IdEntidad).sinActualizar(),
                                    Col("Id_Sucursal", &R::IdSucursal).sinActualizar(),
                                    Col("Id_Tarjeta", &R::IdTarjeta).sinActualizar(),
                                    ColCalculada<R>("FechaAlta", [](const R&) { return QStringLiteral("NOW()"); }),
                                    ColFechaHora("FechaAlta", &R::FechaAlta).soloLectura(),
                                    Col("Descripcion", &R::Descripcion).maximo(80),
                                    // Taken once by the insert; an edited plan keeps it.
                                    Col("NroPlan", &R::NroPlan).sinActualizar(),
                                    Col("Cuotas", &R::Cuotas),
                                    Col("PorcInteres", &R::PorcInteres),
                                    Col("Id_BcoAcred", &R::IdBcoAcred),
                                    Col("Id_Usuario", &R::IdUsuario).soloLectura(),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                    Col("EsDebito", &R::EsDebito).sinActualizar(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

namespace {

// Reads a whole result in query order into a list, which is empty when there are no rows. Each row
// gets a fresh record, so no value carries over from the row before.
template <class R>
QList<R> Leer(const ColumnMap<R>& mapa, const QString& sql)
{
    QList<R> r;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        R x;
        mapa.leer(q.record(), x);
        r.append(x);
    }
    return r;
}

} // namespace

// ---- Cards ------------------------------------------------------------------

QList<TRTarjeta> GetTarjetas(bool SoloActivas)
{
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM Tarjetas")};
    if (SoloActivas)
        sql.append(QStringLiteral("WHERE Activo"));
    // The id settles the order of cards with equal names, so the list comes out the same each
    // time.
    sql.append(QStringLiteral("ORDER BY NombreTarjeta, ID_Tarjeta"));
    return Leer(ColumnasTarjeta(), Lineas(sql));
}

QList<TBancoAcreditacion> GetBancosPropios()
{
    QList<TBancoAcreditacion> r;
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT Id_Empresa, Codigo, Nombre"), QStringLiteral("FROM Empresas"),
                                 QStringLiteral("WHERE (Clase = 'B')"), QStringLiteral("ORDER BY Nombre")}));
    while (q.next()) {
        const Fila f(q.record());
        r.append({f.i64("Id_Empresa"), f.s("Codigo"), f.s("Nombre")});
    }
    return r;
}

void GrabarTarjeta(TRTarjeta& T)
{
    // Id 0 marks a new card. LAST_INSERT_ID() belongs to the connection, so inserts of other
    // workstations do not disturb it, but no other insert may run on this connection between the
    // two statements.
    if (T.IdTarjeta == 0) {
        Conexion().exec(ColumnasTarjeta().insert(T));
        T.IdTarjeta = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    } else {
        Conexion().exec(ColumnasTarjeta().update(T));
    }
}

bool TarjetaTienePlanes(qint64 IdTarjeta)
{
    // Plans in state 22 do not count, so a card whose plans were all removed can be deleted.
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TarjetasPlanes WHERE (Id_Tarjeta = ") + N(IdTarjeta) +
                         QStringLiteral(")AND NOT(Estado = 22)")) > 0;
}

bool EliminarTarjeta(qint64 IdTarjeta, const TPreguntasPantalla& Preguntas)
{
    if (IdTarjeta == 0)
        return false;
    // This first check spares the user a question that could only end in a refusal; the one that
    // decides is repeated under the locks.
    if (TarjetaTienePlanes(IdTarjeta)) {
        Preguntas.Aviso(MsgKind::Error, kTarjetaConPlanes);
        return false;
    }
    // Without a Confirmar callback the answer is no. The question comes before the locks, so that
    // no workstation waits on these tables while the user thinks.
    if (!Preguntas.Confirmar || !Preguntas.Confirmar(kPreguntaEliminarTarjeta))
        return false;
    // The check again under the locks that a new plan takes: no plan can be
    // added to the card between the check and the delete.
    Transaccion t(QStringLiteral("Tarjetas WRITE, TarjetasPlanes READ"));
    if (TarjetaTienePlanes(IdTarjeta)) {
        // Nothing was written; the transaction is ended here so that the locks are not held while
        // the message is on screen.
        t.Confirmar();
        Preguntas.Aviso(MsgKind::Error, kTarjetaConPlanes);
        return false;
    }
    Conexion().exec(QStringLiteral("DELETE FROM Tarjetas WHERE (ID_Tarjeta = ") + N(IdTarjeta) + QStringLiteral(")"));
    t.Confirmar();
    return true;
}

QString LogoTarjeta(const QString& CodigoTarjeta)
{
    static const QStringList marcas{QStringLiteral("VISA"),   QStringLiteral("MASTER"),  QStringLiteral("MAESTRO"),
                                    QStringLiteral("DINERS"), QStringLiteral("NARANJA"), QStringLiteral("AMEX")};
    // The comparison is exact, case included: a code in lower case finds no logo and gives an
    // empty text.
    if (marcas.contains(CodigoTarjeta))
        return CodigoTarjeta;
    if (CodigoTarjeta == QLatin1String("MP") || CodigoTarjeta == QLatin1String("MPQR"))
        return QStringLiteral("MP");
    return QString();
}

// ---- Plans ------------------------------------------------------------------

QList<TRTarjetaPlan> GetPlanesTarjeta(qint64 IdTarjeta, bool EsDebito)
{
    const QStringList sql{QStringLiteral("SELECT *"),
                          QStringLiteral("FROM TarjetasPlanes"),
                          QStringLiteral("WHERE (Id_Tarjeta = ") + N(IdTarjeta) + QStringLiteral(")"),
                          EsDebito ? QStringLiteral("AND EsDebito") : QStringLiteral("AND NOT EsDebito"),
                          QStringLiteral("AND") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()),
                          QStringLiteral("ORDER BY NroPlan, Id_TarjetaPlan")};
    return Leer(ColumnasTarjetaPlan(), Lineas(sql));
}

// Takes the plans of all cards at once and, unlike GetPlanesTarjeta, adds no general filters: only
// the debit switch and state 22 select.
QList<TRTarjetaPlan> GetPlanesDeTipo(bool EsDebito)
{
    return Leer(ColumnasTarjetaPlan(), Lineas({QStringLiteral("SELECT * FROM TarjetasPlanes"),
                                               EsDebito ? QStringLiteral("WHERE EsDebito AND NOT(Estado = 22)")
                                                        : QStringLiteral("WHERE NOT EsDebito AND NOT(Estado = 22)"),
                                               QStringLiteral("ORDER BY Id_Tarjeta, NroPlan, Id_TarjetaPlan")}));
}

void GrabarPlanTarjeta(TRTarjetaPlan& P)
{
    // Set for new and edited plans alike, so whatever state the caller's record carried is
    // replaced by 20.
    P.Estado = 20;
    // An edit needs no lock, because the plan's number and card are not among the columns an
    // update writes.
    if (P.IdTarjetaPlan != 0) {
        Conexion().exec(ColumnasTarjetaPlan().update(P));
        return;
    }
    if (P.IdTarjeta == 0)
        throw ErrorAlUsuario(kTarjetaInexistente);
    P.IdEntidad = GetIdEntidadActiva();
    P.IdSucursal = GetIdSucursalActiva();
    // The number and the insert as one for every workstation: whoever holds
    // the write lock reads the highest number and writes the next one.
    Transaccion t(QStringLiteral("TarjetasPlanes WRITE, Tarjetas READ"));
    // Checked under the lock because EliminarTarjeta needs the write lock on Tarjetas: a card
    // found here cannot vanish before the insert. MySQL refuses tables outside the lock list, so a
    // query added to this block needs its table named there too.
    if (Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tarjetas WHERE (ID_Tarjeta = ") + N(P.IdTarjeta) +
                      QStringLiteral(")")) == 0)
        throw ErrorAlUsuario(kTarjetaInexistente);
    // Removed plans count as well, so their numbers are not given out again: with plans 1, 2 and
    // 3, the last one removed, the new plan gets 4. A card without plans gives 0, and its first
    // plan is number 1.
    const qint64 ultimo = Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(NroPlan), 0) FROM TarjetasPlanes "
                                                       "WHERE (Id_Tarjeta = ") +
                                        N(P.IdTarjeta) + QStringLiteral(")"));
    // NroPlan is a quint16, so one more than 65535 would wrap round to 0.
    if (ultimo >= 65535)
        throw ErrorAlUsuario(QStringLiteral("La tarjeta no admite más planes."));
    // Works on a copy, so that a failing insert leaves the caller's record without a number or an
    // id and it still counts as a new plan at the next try.
    TRTarjetaPlan nuevo = P;
    nuevo.NroPlan = quint16(ultimo + 1);
    Conexion().exec(ColumnasTarjetaPlan().insert(nuevo));
    nuevo.IdTarjetaPlan = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    t.Confirmar();
    P = nuevo;
}

void EliminarPlanTarjeta(qint64 IdTarjetaPlan)
{
    if (IdTarjetaPlan == 0)
        return;
    // The row stays in the table, so the look-ups by plan id below still find the description and
    // bank of a removed plan.
    Conexion().exec(QStringLiteral("UPDATE TarjetasPlanes SET Estado = 22 WHERE (Id_TarjetaPlan = ") +
                    N(IdTarjetaPlan) + QStringLiteral(")"));
}

QString TextoBancoPlan(qint64 IdBcoAcred)
{
    if (IdBcoAcred == 0)
        return QStringLiteral("Sin Banco Asignado");
    return GetCodigoYNombreEmpresa(qint32(IdBcoAcred));
}

// ---- Look-ups -----------------------------------------------------------------

QString GetCodigoTarjeta(qint64 IdTarjeta)
{
    if (IdTarjeta == 0)
        return QString();
    // Only an active card is looked up here, whereas the two plan look-ups that follow do not test
    // the state.
    return Valor<QString>(Lineas({QStringLiteral("SELECT CodigoTarjeta AS Result"), QStringLiteral("FROM Tarjetas"),
                                  QStringLiteral("WHERE (Id_Tarjeta = ") + N(IdTarjeta) + QStringLiteral(")AND Activo"),
                                  QStringLiteral("LIMIT 1")}));
}

QString GetDescripcionPlanTarjeta(qint64 IdTarjetaPlan)
{
    if (IdTarjetaPlan == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT Descripcion AS Result FROM TarjetasPlanes WHERE (Id_TarjetaPlan = ") +
                          N(IdTarjetaPlan) + QStringLiteral(") LIMIT 1"));
}

qint64 GetIdBcoAcredPlanTarjeta(qint64 IdTarjetaPlan)
{
    if (IdTarjetaPlan == 0)
        return 0;
    return Valor<qint64>(QStringLiteral("SELECT Id_BcoAcred AS Result FROM TarjetasPlanes WHERE (Id_TarjetaPlan = ") +
                         N(IdTarjetaPlan) + QStringLiteral(") LIMIT 1"));
}

// ---- Instalments and surcharges ------------------------------------------------

TCuotasRecargos GetCuotasyRecargos(double Importe, bool EsImporteFinal, quint8 IdTasaIVA)
{
    TCuotasRecargos r;
    // A zero amount runs no query: the caller gets the empty result, without plans.
    if (Importe == 0)
        return r;
    // Amount and rate enter the query as DECIMAL, so the server computes in exact decimals. In
    // binary floating point a value just under a cent could lose that cent in TRUNCATE.
    const QString imp = QStringLiteral("CAST(") + RealMySqlStr(9, Importe) + QStringLiteral(" AS DECIMAL(30,9))");
    const QString p =
        QStringLiteral("CAST(") + RealMySqlStr(9, GetPorcTasaIva(IdTasaIVA)) + QStringLiteral(" AS DECIMAL(30,9))");
    // The amounts of the query: the net N and the amount with VAT C, both in
    // cents cut, and the rate P.
    const QString v =
        EsImporteFinal
            ? QStringLiteral("SELECT X.i AS C, IF(X.p = 0, 0, TRUNCATE(X.i / (1 + X.p / 100), 2)) AS N, X.p AS P")
            : QStringLiteral("SELECT TRUNCATE(X.i + X.i * X.p / 100, 2) AS C, X.i AS N, X.p AS P");
    // The surcharge is taken on the net, not on the amount with VAT. A final amount of 1210 at 21
    // % gives V.N = 1210 / 1.21 = 1000, and a plan with 10 % interest adds 100.
    const QString rec = QStringLiteral("(CAST(IFNULL(L.PorcInteres, 0) AS DECIMAL(30,9)) * V.N / 100)");
    // The surcharge bears VAT too: in the same example 1210 + 100 + 21 = 1331.
    const QString total =
        QStringLiteral("(V.C + ") + rec + QStringLiteral(" + ") + rec + QStringLiteral(" * V.P / 100)");
    // V has a single row, so the cross join puts the same amounts beside each plan without
    // multiplying them. The left join keeps a plan whose card row is gone, with an empty name.
    // GREATEST and IFNULL count null or 0 instalments as one, which avoids a division by zero.
    const QString sql = Lineas({
        QStringLiteral("SELECT IFNULL(T.NombreTarjeta, '') AS Tarjeta, L.Descripcion, L.Cuotas, L.PorcInteres,"),
        QStringLiteral("       V.N, V.C, V.P, ") + rec + QStringLiteral(" AS Recargo,"),
        QStringLiteral("       ") + total + QStringLiteral(" / GREATEST(IFNULL(L.Cuotas, 1), 1) AS ImporteCuota,"),
        QStringLiteral("       ") + total + QStringLiteral(" AS TotalConRecargo"),
        QStringLiteral("FROM TarjetasPlanes AS L"),
        QStringLiteral("  LEFT JOIN Tarjetas AS T ON (T.ID_Tarjeta = L.Id_Tarjeta)"),
        QStringLiteral("  CROSS JOIN (") + v + QStringLiteral(" FROM (SELECT ") + imp + QStringLiteral(" AS i, ") + p +
            QStringLiteral(" AS p) AS X) AS V"),
        QStringLiteral("WHERE NOT(L.Estado = 22) AND (L.PorcInteres > 0)"),
        QStringLiteral("ORDER BY T.NombreTarjeta, L.Id_Tarjeta, L.NroPlan, L.Id_TarjetaPlan"),
    });
    // The net, the amount with VAT and the rate, also when no plan has interest.
    QSqlQuery q = Conexion().query(v + QStringLiteral(" FROM (SELECT ") + imp + QStringLiteral(" AS i, ") + p +
                                   QStringLiteral(" AS p) AS X"));
    // These three values come from a query of their own because the plan query returns no row when
    // no plan bears interest.
    if (q.next()) {
        const Fila f(q.record());
        r.Neto = f.d("N");
        r.ConIVA = f.d("C");
        r.PorcIVA = f.d("P");
    }
    q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        // The amounts are passed on without rounding: 1331 in 3 instalments arrives as 443.666...,
        // so cutting to cents is left to the caller.
        r.Planes.append({f.s("Tarjeta"), f.s("Descripcion"), int(f.i64("Cuotas")), f.d("PorcInteres"), f.d("Recargo"),
                         f.d("ImporteCuota"), f.d("TotalConRecargo")});
    }
    return r;
}

} // namespace trv
