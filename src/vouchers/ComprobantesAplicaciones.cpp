/*
 * Keeps the record of which voucher was applied to which in ComprobantesAfectadosSaldos, undoes
 * those applications and answers questions about them. An application is written as a row with the
 * balance before and after. The two undo routines read such data back: one returns amounts, state
 * and payment date to the applied vouchers, the other returns quantities and states to the voucher
 * that lines were taken from. The questions mostly count only live rows, those in neither state 3
 * nor 22, so marking a row is what takes it out of the results. The last functions build id lists
 * for other queries and work out amounts by due date.
 */
#include "vouchers/ComprobantesAplicaciones.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesSentencias.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

const QString kOwner = QStringLiteral("DtModComprobantes");

// " NOT(Estado = 3)AND NOT(Estado = 22)" on the alias.
QString NoAnuladoNiEliminado(const QString& alias = QString())
{
    // The same two filters define a live application for the balance give-back and for most
    // questions below. Changing them here changes what can be given back as well as what is
    // counted.
    return GetFiltrosGralesSQLStr({fgEAnulado, fgEEliminado}, alias);
}

// The ids the query gives (column "Id"), joined by ",".
QString IdsDeConsulta(const QString& sql)
{
    // With no rows the result is an empty string. Callers test for that before putting the list in
    // a query, since IN () is not valid SQL.
    QStringList ids;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const qint64 id = Fila(q.record()).i64("Id");
        if (id != 0)
            ids << N(id);
    }
    return ids.join(QLatin1Char(','));
}

} // namespace

// The setting belongs to the active branch, so the answer can change with it. It decides whether
// ReestablecerRealacionComprobanteAfectado treats a delivery note applied to a sales invoice as a
// case to undo.
bool BajaStockSoloConRemito()
{
    return Valor<bool>(QStringLiteral("SELECT BajaStockSoloConRemito AS Result\nFROM Sucursales\n"
                                      "WHERE (Id_Sucursal = %1);")
                           .arg(GetIdSucursalActiva()));
}

// ---- Writing and undoing ---------------------------------------------------

bool InsertRegRelacionCompsSaldos(qint32 IdComp, qint32 IdSubComp, qint32 IdCompAfectado, double SaldoAnterior,
                                  double ImporteAImputar, double SaldoRestante, quint8 EstadoPos)
{
    // An application needs both ends, so an id of 0 on either side writes nothing and gives false.
    // Only the row is written here: the Saldo of the applied voucher does not change, and the
    // caller has to keep it in step with SaldoPos.
    if (IdComp == 0 || IdCompAfectado == 0)
        return false;
    TRCompAfectadoSaldo a;
    a.IdComprobante = IdComp;
    a.IdSubComprobante = IdSubComp;
    a.IdComprobanteAfectado = IdCompAfectado;
    a.SaldoAnt = SaldoAnterior;
    a.ImporteAplicado = ImporteAImputar;
    a.SaldoPos = SaldoRestante;
    // The row keeps the state the applied voucher reached with this application, 1 when it was
    // settled. The same column later takes 3 or 22 when the application is annulled or deleted, so
    // a marked row no longer tells whether it had settled the voucher.
    a.Estado = EstadoPos;
    const QString sql = ColumnasCompAfectadoSaldo().insert(a);
    return Intentar([&] {
        Conexion().exec(sql);
        return true;
    });
}

// Adds back to each applied voucher what this one took from its balance, in a single UPDATE. It
// must run before the applications are marked 3 or 22: the sum reads live rows only, so once they
// are marked there is nothing left to give back. Rows with an Id_SubComprobante take no part.
bool ReestablecerSaldosComprobantesAfectado(qint32 IdCompAfectante)
{
    if (IdCompAfectante == 0)
        return false;
    return Intentar([&] {
        // This false is not a database failure. A caller that stops on false has to leave type 25
        // out beforehand.
        if (GetTipoComp(IdCompAfectante) == 25)
            return false; // delivery notes move no balances
        // Per applied voucher: what the acting voucher applied in all, the
        // balance before its first application and the balance after its
        // last. The applied amount is added back, save in one case: the
        // voucher still stands at the balance before, the acting voucher is
        // its newest live application, and that balance before follows from
        // the application before it: the balance that one left when it is
        // live, the balance it found when it was annulled (the acting voucher
        // came after that annulment); with none before it, the balance is
        // taken as it stood. Then the acting voucher's balance change never reached the
        // voucher (a save that failed on the way) or was given back already,
        // and the voucher is left as it is. Amounts are added and compared in
        // decimal; the payment date and the state are worked out from the new
        // balance before the balance itself changes.
        const QString id = N(IdCompAfectante);
        // The balances are compared for equality, which doubles cannot be trusted with: 0.1 + 0.2
        // is not equal to 0.3 as a double, but it is in DECIMAL.
        const QString d = QStringLiteral("CAST(%1 AS DECIMAL(30,9))");
        const QString saldo = d.arg(QStringLiteral("F.Saldo"));
        const QString antes = d.arg(QStringLiteral("P.SaldoAnt"));
        const QString despues = d.arg(QStringLiteral("U.SaldoPos"));
        // Live applications of other vouchers to the same applied voucher. The acting voucher's
        // own rows are left out because they are already summed in CAS.
        const QString vivas =
            QStringLiteral("(R.Id_ComprobanteAfectado = F.Id_Comprobante)AND(R.Id_SubComprobante IS NULL)"
                           "AND(R.Id_Comprobante <> ") +
            id + QStringLiteral(")AND NOT(R.Estado = 3)AND NOT(R.Estado = 22)");
        // Same as vivas but with annulled and deleted rows too, since the balance before has to be
        // traced through them.
        const QString previa =
            QStringLiteral("(R.Id_ComprobanteAfectado = F.Id_Comprobante)AND(R.Id_SubComprobante IS NULL)"
                           "AND(R.Id_Comprobante <> ") +
            id + QStringLiteral(")");
        // Example: A takes 50 from a balance of 100, then B takes 50 and leaves 0. Annulling A
        // brings the balance to 50, which is also the balance B found. Row A is now marked, so
        // this gives its SaldoAnt, 100, not 50. The two differ, so annulling B still adds its 50
        // and the balance ends at 100. Without this check B's amount would be lost.
        const QString base =
            d.arg(QStringLiteral("IFNULL((SELECT IF((R.Estado = 3)OR(R.Estado = 22), R.SaldoAnt, R.SaldoPos) "
                                 "FROM ComprobantesAfectadosSaldos AS R WHERE ") +
                  previa +
                  QStringLiteral("AND(R.Id_CompAfectadoSaldo < CAS.Primero) "
                                 "ORDER BY R.Id_CompAfectadoSaldo DESC LIMIT 1), P.SaldoAnt)"));
        // A later live application means the balance has moved since, so finding it equal to the
        // old one proves nothing and the amount is added back.
        const QString posterior = QStringLiteral("EXISTS(SELECT 1 FROM ComprobantesAfectadosSaldos AS R WHERE ") +
                                  vivas + QStringLiteral("AND(R.Id_CompAfectadoSaldo > CAS.Ultimo))");
        // All four conditions must hold to leave the voucher alone. The first asks that the acting
        // voucher's rows follow each other without a gap: 100 to 60 and 60 to 30 sum 70, and 100 -
        // 70 = 30. With the balance at 30 the second condition fails and 70 is added; with the
        // balance already at 100 nothing changes, so a repeated call does not add it twice.
        const QString sinCambio = QStringLiteral("((") + antes + QStringLiteral(" - CAS.Aplicado = ") + despues +
                                  QStringLiteral(")AND(") + saldo + QStringLiteral(" = ") + antes +
                                  QStringLiteral(")AND(") + base + QStringLiteral(" = ") + antes +
                                  QStringLiteral(")AND NOT ") + posterior + QLatin1Char(')');
        const QString sumado = QStringLiteral("(") + saldo + QStringLiteral(" + CAS.Aplicado)");
        // The payment date. Settling a voucher stamps it with the acting
        // voucher's date; when the voucher owes again after the give-back and
        // its date is that stamp, it takes back the date it had before: that
        // of its newest live application before this one that settled it;
        // when there is none, the date it was written with: its own date for
        // a credit note, none for any other voucher.
        const QString fechaDelAfectante = QStringLiteral("((U.Estado = 1)AND(F.FechaPago = U.Fecha))");
        // The credit note types come from the sets, so a type added to either of them gets its own
        // date back here without touching the query.
        QStringList notas;
        for (int t : (NotasDeCredito + NotasDeCreditoCompra).members())
            notas << IntMySqlStr(t);
        // With no credit note types the IN list would be empty and the statement invalid, so the
        // date is plainly NULL.
        const QString fechaDeAlta = notas.isEmpty()
                                        ? QStringLiteral("NULL")
                                        : QStringLiteral("IF(F.TipoComprobante IN(") + notas.join(QLatin1Char(',')) +
                                              QStringLiteral("), F.Fecha, NULL)");
        // Only another voucher's earlier live row with state 1 can have stamped a payment date,
        // and the newest of them wins. If there is none, IFNULL falls to the date the voucher was
        // written with.
        const QString fechaAnterior =
            QStringLiteral("IFNULL((SELECT R.Fecha FROM ComprobantesAfectadosSaldos AS R WHERE ") + vivas +
            QStringLiteral("AND(R.Estado = 1)AND(R.Id_CompAfectadoSaldo < CAS.Primero) "
                           "ORDER BY R.Id_CompAfectadoSaldo DESC LIMIT 1), ") +
            fechaDeAlta + QLatin1Char(')');
        // The date goes back only when the balance really changes and does not end at 0. A voucher
        // whose payment date differs from the acting voucher's date keeps it, because something
        // else set it.
        const QString vuelveFecha = QStringLiteral("(NOT ") + sinCambio + QStringLiteral(")AND NOT(") + sumado +
                                    QStringLiteral(" = 0)AND") + fechaDelAfectante;
        // The subquery gives one row per applied voucher, so several applications of the same
        // voucher are added back once as a sum. P and U are the first and last of those rows by
        // id, so the ids must follow the order in which the applications were made.
        Conexion().exec(Lineas({
            QStringLiteral("UPDATE Comprobantes AS F,"),
            QStringLiteral("       (SELECT Id_ComprobanteAfectado,"),
            QStringLiteral("               SUM(CAST(ImporteAplicado AS DECIMAL(30,9))) AS Aplicado,"),
            QStringLiteral("               MIN(Id_CompAfectadoSaldo) AS Primero, MAX(Id_CompAfectadoSaldo) AS Ultimo"),
            QStringLiteral("        FROM ComprobantesAfectadosSaldos"),
            QStringLiteral("        WHERE (Id_Comprobante = ") + id + QStringLiteral(")AND"),
            QStringLiteral("              (Id_SubComprobante IS NULL)AND"),
            QStringLiteral("             ") + NoAnuladoNiEliminado(),
            QStringLiteral("        GROUP BY Id_ComprobanteAfectado) AS CAS,"),
            QStringLiteral("       ComprobantesAfectadosSaldos AS P, ComprobantesAfectadosSaldos AS U"),
            QStringLiteral("  SET F.FechaPago:= IF(") + vuelveFecha + QStringLiteral(", ") + fechaAnterior +
                QStringLiteral(", F.FechaPago),"),
            QStringLiteral("      F.Estado:= IF(") + sinCambio + QStringLiteral(", F.Estado, IF((") + sumado +
                QStringLiteral(" = 0), 1, 2)),"),
            QStringLiteral("      F.Saldo := IF(") + sinCambio + QStringLiteral(", F.Saldo, CAST(") + sumado +
                QStringLiteral(" AS DOUBLE))"),
            QStringLiteral("WHERE (F.Id_Comprobante = CAS.Id_ComprobanteAfectado)"),
            QStringLiteral("      AND (P.Id_CompAfectadoSaldo = CAS.Primero)AND(U.Id_CompAfectadoSaldo = CAS.Ultimo);"),
        }));
        return true;
    });
}

// Undoes what taking lines from a voucher did to it: pending and delivered quantities, the state
// of its lines and the state of its header. It moves no balances; that is the work of
// ReestablecerSaldosComprobantesAfectado. It reads the acting voucher's calculated lines, so they
// must still exist when it is called.
bool ReestablecerRealacionComprobanteAfectado(qint32 IdCompAfectado, qint32 IdCompAfectante)
{
    if (IdCompAfectado == 0 || IdCompAfectante == 0)
        return false;
    return Intentar([&] {
        const quint8 tipoAfectado = GetTipoComp(IdCompAfectado);
        const quint8 tipoAfectante = GetTipoComp(IdCompAfectante);
        // The last condition reads the database and is reached only when both types already fit.
        const bool casoRemito =
            tipoAfectante == 25 && FacturasDeVenta.contains(tipoAfectado) && BajaStockSoloConRemito();
        const bool procede =
            (tipoAfectado == 53 || Presupuestos.contains(tipoAfectado) || Remitos.contains(tipoAfectado)) &&
            (tipoAfectante == 81 || FacturasDeCompra.contains(tipoAfectante) || Remitos.contains(tipoAfectante) ||
             FacturasDeVenta.contains(tipoAfectante));
        // A pair of types that moves no quantities has nothing to undo, so the answer is true and
        // the caller can go on.
        if (!procede && !casoRemito)
            return true;

        // The pair of states depends on the applied voucher: 8 with something pending and 7 with
        // nothing pending, or 36 and 35 for type 53.
        quint8 abierto = 8;
        quint8 cumplido = 7;
        if (casoRemito) {
            // Both take the invoice's present state, so the recount below gives the same result
            // whichever way it goes: the quantities return but the invoice's state stays.
            abierto = cumplido = GetEstadoComp(IdCompAfectado);
        } else if (tipoAfectado == 53) {
            abierto = 36;
            cumplido = 35;
        }
        const QString afectado = N(IdCompAfectado);

        QStringList script;
        {
            // Only the lines taken from this applied voucher give quantities
            // back: an invoice made from two delivery notes gives each note
            // its own quantities, once.
            QSqlQuery q =
                Conexion().query(QStringLiteral("SELECT C.*, IFNULL(C.Id_CompDetalleCalcOri IN (SELECT "
                                                "O.Id_CompDetalleCalc FROM CompDetallesCalc AS O WHERE (O.Id_Comp = ") +
                                 afectado +
                                 QStringLiteral(")), 0)AS DelAfectado\nFROM CompDetallesCalc AS C\n"
                                                "WHERE (C.Id_Comp = ") +
                                 N(IdCompAfectante) + QLatin1Char(')'));
            // Tells an acting voucher without calculated lines, which changes nothing, from one
            // whose lines all came from elsewhere, which still has the states worked out again.
            bool hayLineas = false;
            while (q.next()) {
                hayLineas = true;
                const QSqlRecord r = q.record();
                // A line without an origin was typed in rather than taken from another voucher,
                // and one with an origin in a different voucher is given back in the call for that
                // voucher.
                const qint64 ori = VariantAEntero(r.value(QStringLiteral("Id_CompDetalleCalcOri")));
                if (ori == 0 || !VariantABool(r.value(QStringLiteral("DelAfectado"))))
                    continue;
                const double cantidad = VariantAReal(r.value(QStringLiteral("Cantidad")));
                // Example: a line of 10 with nothing pending, of which the acting voucher took 4,
                // goes to 4 pending and then 10 - 4 = 6 delivered. Entregado is worked out from
                // the new Pendiente, so the second statement must follow the first.
                script << Lineas({QStringLiteral("UPDATE CompDetallesCalc"),
                                  QStringLiteral("  SET Pendiente:= Pendiente + ") + RealMySqlStr(2, cantidad),
                                  QStringLiteral("WHERE (Id_CompDetalleCalc = ") + N(ori) + QStringLiteral(");")})
                       << Lineas({QStringLiteral("UPDATE CompDetallesCalc"),
                                  QStringLiteral("  SET Entregado:= (Cantidad - Pendiente)"),
                                  QStringLiteral("WHERE (Id_CompDetalleCalc = ") + N(ori) + QStringLiteral(");")});
            }
            if (!hayLineas)
                return true;
        }
        // The order matters: the states of the calculated lines come from the quantities just
        // returned, the voucher's lines copy those states, and the header comes from a count of
        // the lines still pending. The count is held in a session variable, so the script has to
        // run whole on one connection.
        script << Lineas({QStringLiteral("UPDATE CompDetallesCalc"),
                          QStringLiteral("  SET Estado:= IF((Pendiente <= 0), ") + N(cumplido) + QStringLiteral(", ") +
                              N(abierto) + QLatin1Char(')'),
                          QStringLiteral("WHERE (Id_Comp = ") + afectado + QStringLiteral(");")})
               // Only the applied voucher's own calculated lines give their
               // state to its lines.
               << Lineas({QStringLiteral("UPDATE ComprobantesDetalles AS V, CompDetallesCalc AS CDC "),
                          QStringLiteral("  SET V.Estado:= CDC.Estado"),
                          QStringLiteral("WHERE (V.Id_Comprobante = ") + afectado +
                              QStringLiteral(")AND(CDC.Id_Comp = ") + afectado +
                              QStringLiteral(")AND(V.Id_Venta = CDC.Id_CompDetalleOri);")})
               << Lineas({QStringLiteral("SET @CantPendientes := (SELECT COUNT(*)FROM CompDetallesCalc"),
                          QStringLiteral("                        WHERE (Id_Comp = ") + afectado +
                              QStringLiteral(")AND NOT(Pendiente = 0));")})
               << Lineas({QStringLiteral("UPDATE Comprobantes"),
                          QStringLiteral("  SET Estado:= IF((@CantPendientes = 0), ") + N(cumplido) +
                              QStringLiteral(", ") + N(abierto) + QLatin1Char(')'),
                          QStringLiteral("WHERE (Id_Comprobante = ") + afectado + QStringLiteral(");")});
        const QString estadoAbierto =
            Lineas({QStringLiteral("UPDATE Comprobantes"), QStringLiteral("  SET Estado:= ") + N(abierto),
                    QStringLiteral("WHERE (Id_Comprobante = ") + afectado + QStringLiteral(");")});
        if (casoRemito)
            script << estadoAbierto;
        // With this setting on, the voucher's lines and header go to the open state whatever the
        // quantities say. These statements come last so that they win over the recount.
        if (LeerINIBool(SeccionIniSistema(), QStringLiteral("ForzarEstadoAnteriorAlEliminarPedidoRemito")))
            script << Lineas({QStringLiteral("UPDATE ComprobantesDetalles AS V"),
                              QStringLiteral("  SET V.Estado:= ") + N(abierto),
                              QStringLiteral("WHERE (Id_Comprobante = ") + afectado + QStringLiteral(");")})
                   << estadoAbierto;

        // Every quantity and state changes, or none.
        Transaccion transaccion;
        ExecuteScriptSQL(script.join(QStringLiteral("\n\n")), LeerIniQueryDebug(), false);
        transaccion.Confirmar();
        return true;
    });
}

// Refills the cursor shared through DtModComprobantes, so whatever it showed before is lost. It is
// left open on its first row, with the live applications made by the voucher in date order.
void ArmaQCompAfectados(qint32 IdComp)
{
    DataCursor& q = DtModComprobantes->MyQComprobantesAfectados;
    q.close();
    // The SQL holds a "--" comment, which runs to the end of its line. The statement has to keep
    // its line breaks, or the conditions after it would be taken as part of the comment.
    q.setSql(
        Lineas({QStringLiteral("SELECT Fecha, TipoAfectado, Id_ComprobanteAfectado,"),
                QStringLiteral("       GetNombreAbrevYNroLegalComprobante(Id_ComprobanteAfectado)AS TipoNroLegal,"),
                QStringLiteral("       SaldoAnt, ImporteAplicado, SaldoPos, Estado,"),
                QStringLiteral("       GetNombreEstado(Estado) AS EstadoPosSTR"),
                QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                QStringLiteral("WHERE (Id_SubComprobante IS NULL) -- no muestro las comisiones"),
                QStringLiteral("      AND (Id_Comprobante = ") + N(IdComp) + QLatin1Char(')'),
                QStringLiteral("      AND NOT(Estado = 3)AND NOT(Estado = 22)"), QStringLiteral("ORDER BY Fecha;")}));
    q.open(Conexion().MyConnection);
    q.first();
}

// ---- Questions -------------------------------------------------------------

bool ExisteRealacionEntreTipoCompAfectanteYCompAfectado(qint32 TipoAfectante, qint32 IdCompAfectado)
{
    // A type or voucher of 0 is answered with false without asking the database. Tipo is the type
    // of the voucher that acts, while TipoAfectado is that of the voucher applied to.
    if (TipoAfectante == 0 || IdCompAfectado == 0)
        return false;
    return Valor<qint64>(
               Lineas({QStringLiteral("SELECT COUNT(*)AS Result"), QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                       QStringLiteral("WHERE (Tipo = ") + N(TipoAfectante) +
                           QStringLiteral(")AND(Id_ComprobanteAfectado = ") + N(IdCompAfectado) + QLatin1Char(')'),
                       QStringLiteral("      AND ") + NoAnuladoNiEliminado()})) != 0;
}

// Looks for a live application of type 57 to the voucher and gives the id of the voucher that made
// it. LIMIT 1 has no order, so when there are several the caller cannot count on which one comes
// back.
qint32 GetIdCompInteresesDelCompAfectado(qint32 IdCompAfectado)
{
    if (IdCompAfectado == 0)
        return 0;
    return qint32(Valor<qint64>(
        Lineas({QStringLiteral("SELECT Id_Comprobante AS Result"), QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                QStringLiteral("WHERE (Tipo = 57)AND(Id_ComprobanteAfectado = ") + N(IdCompAfectado) + QLatin1Char(')'),
                QStringLiteral("      AND ") + NoAnuladoNiEliminado(), QStringLiteral("LIMIT 1;")})));
}

bool GetAComprobantesAfectadosFromCompAfectante(qint32 IdCompAfectante, TAComprobantes& ACompAfectantes)
{
    // The array is emptied first, so after a false it holds no vouchers from an earlier call.
    VaciarAComp(ACompAfectantes);
    // The ids are read whole before any voucher is loaded, so that the query is closed when
    // GetRComprobante runs.
    QList<qint32> ids;
    {
        QSqlQuery q = Conexion().query(Lineas(
            {QStringLiteral("SELECT Id_ComprobanteAfectado AS Id"), QStringLiteral("FROM ComprobantesAfectadosSaldos"),
             QStringLiteral("WHERE (Id_Comprobante = ") + N(IdCompAfectante) + QLatin1Char(')'),
             QStringLiteral("      AND ") + NoAnuladoNiEliminado()}));
        while (q.next())
            ids << qint32(Fila(q.record()).i64("Id"));
    }
    if (ids.isEmpty())
        return false;
    // Vouchers that do not fit in the array are left out and the result is still true. One applied
    // in two rows comes twice, as the query does not group.
    for (int i = 0; i < ids.size() && i < ACompAfectantes.size(); ++i)
        GetRComprobante(ids[i], ACompAfectantes[i + 1].Comprobante);
    return true;
}

// Gives the list with its parentheses, "(12,15)", ready to follow an IN. On false WhereIdsIN is
// left empty and must not be put in a query.
bool GetWhereInIdsComprobantesAfectantosFromCompAfectantes(qint32 IdCompAfectante,
                                                           const SetOfTipoComprobante& TiposAfectados,
                                                           QString& WhereIdsIN)
{
    WhereIdsIN.clear();
    if (IdCompAfectante == 0)
        return false;
    QStringList sql{QStringLiteral("SELECT Id_ComprobanteAfectado AS Id"),
                    QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                    QStringLiteral("WHERE (Id_Comprobante = ") + N(IdCompAfectante) + QLatin1Char(')')};
    // An empty set means every type, not none.
    if (!TiposAfectados.isEmpty())
        sql << QStringLiteral("AND (TipoAfectado IN(") + SetOfTiposToStrIN(TiposAfectados) + QStringLiteral("))");
    sql << QStringLiteral("      AND ") + NoAnuladoNiEliminado();
    const QString ids = IdsDeConsulta(Lineas(sql));
    if (ids.isEmpty())
        return false;
    WhereIdsIN = QLatin1Char('(') + ids + QLatin1Char(')');
    return true;
}

// Counts rows, not distinct vouchers: one voucher applied to in two parts counts as 2.
qint32 GetCantidadComprobantesAfectadosFromCompAfectante(qint32 IdCompAfectante, quint8 TipoAfectados)
{
    return Valor<QString>(Lineas({QStringLiteral("SELECT CAST(COUNT(*) AS CHAR(20))AS RESULT"),
                                  QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                                  QStringLiteral("WHERE (Id_Comprobante = ") + N(IdCompAfectante) + QLatin1Char(')'),
                                  QStringLiteral("      AND (TipoAfectado = ") + N(TipoAfectados) + QLatin1Char(')'),
                                  QStringLiteral("      AND ") + NoAnuladoNiEliminado()}))
        .trimmed()
        .toInt();
}

// Works in two steps: GetWhereInIdsComprobantes picks the candidates by date, company, type and
// state, and the second query drops those that have applications. The list comes back without
// parentheses.
bool GetWhereInIdsComprobantesAfectantesSinRelacion(TDateTime FDesde, TDateTime FHasta, qint32 IdEmpresa,
                                                    const SetOfTipoComprobante& TiposAfectantes,
                                                    const SetOfEstadoComprobante& SoEstados, QString& WhereIdsIN)
{
    WhereIdsIN.clear();
    // An empty set would let the first query take vouchers of every type, so it is refused.
    if (TiposAfectantes.isEmpty())
        return false;
    QString lista;
    if (!GetWhereInIdsComprobantes(FDesde, FHasta, IdEmpresa, 0, TiposAfectantes, SoEstados, lista))
        return false;
    // Only rows in state 22 are overlooked here. A voucher whose applications were annulled (3)
    // still counts as related, unlike in the other questions. The parentheses around the list are
    // added here because it comes without them.
    const QString sql = Lineas({QStringLiteral("SELECT Id_Comprobante AS Id"), QStringLiteral("FROM Comprobantes"),
                                QStringLiteral("WHERE (Id_Comprobante IN (") + lista + QStringLiteral("))"),
                                QStringLiteral("      AND(Id_Comprobante NOT IN (SELECT R.Id_Comprobante FROM "
                                               "ComprobantesAfectadosSaldos AS R WHERE NOT(R.Estado = 22)));")});
    QueryDebug(kOwner, QStringLiteral("MyQIds"), sql);
    WhereIdsIN = IdsDeConsulta(sql);
    return !WhereIdsIN.isEmpty();
}

QString GetIdsOpRcSinAplicarFROMEmpresa(qint32 IdEmp, quint8 TC)
{
    if (IdEmp == 0 || !(TC == 5 || Recibos.contains(TC)))
        return QString();
    return IdsDeConsulta(
        Lineas({QStringLiteral("SELECT F.Id_Comprobante AS Id"), QStringLiteral("FROM Comprobantes AS F"),
                QStringLiteral("WHERE (F.Id_Empresa = ") + N(IdEmp) + QStringLiteral(")AND "),
                QStringLiteral("      (TipoComprobante = 5)AND NOT (Estado IN (3,22))"),
                QStringLiteral("      AND NOT (F.Total = 0)AND"),
                QStringLiteral("      NOT (GetImporteAplicadoFromCobroPago(F.Id_Comprobante) = F.Total);")}));
}

// What a collection or payment still has free to apply: with a total of 1000 and 650 applied it
// gives 350. A 0 comes back both for an id of 0 and for one applied in full.
double GetImporteSinAplicarFromComprobanteCobroPago(qint32 IdCobroPago)
{
    if (IdCobroPago == 0)
        return 0;
    return Valor<double>(
        Lineas({QStringLiteral("SELECT (F.Total - GetImporteAplicadoFromCobroPago(F.Id_Comprobante))AS Result"),
                QStringLiteral("FROM Comprobantes AS F"),
                QStringLiteral("WHERE (F.Id_Comprobante = ") + N(IdCobroPago) + QStringLiteral(");")}));
}

double GetImporteAplicadoFromComprobanteAfectado(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    return Valor<double>(QStringLiteral("SELECT GetImporteAplicadoFROMComprobanteAfectado(") + N(IdComp) +
                         QStringLiteral(")AS Result"));
}

// Gives the ids without parentheses, "12,15", unlike GetWhereInIdsComprobantesFromEmpresa. Each
// filter left empty or at 0 is not applied, so an IdEmpresa of 0 takes in every company. Both
// dates are inclusive.
bool GetWhereInIdsComprobantes(TDateTime FDesde, TDateTime FHasta, qint32 IdEmpresa, char CodDivisa,
                               const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                               QString& WhereIdsIN)
{
    WhereIdsIN.clear();
    QStringList sql{QStringLiteral("SELECT Id_Comprobante AS Id"), QStringLiteral("FROM Comprobantes"),
                    QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString())};
    if (!SoTipos.isEmpty())
        sql << QStringLiteral("AND(TipoComprobante IN(") + SetOfTiposToStrIN(SoTipos) + QStringLiteral("))");
    // This adds to the filter above that leaves out state 22, so asking for 22 here finds nothing.
    if (!SoEstados.isEmpty())
        sql << QStringLiteral("AND(Estado IN(") + SetOfTiposToStrIN(SoEstados) + QStringLiteral("))");
    if (IdEmpresa != 0)
        sql << QStringLiteral("AND(Id_Empresa = ") + N(IdEmpresa) + QLatin1Char(')');
    if (!FechaVacia(FDesde))
        sql << QStringLiteral("AND(Fecha >= ") + FechaMySqlSTR(FDesde) + QLatin1Char(')');
    if (!FechaVacia(FHasta))
        sql << QStringLiteral("AND(Fecha <= ") + FechaMySqlSTR(FHasta) + QLatin1Char(')');
    if (CodDivisa != 0)
        sql << QStringLiteral("AND(Divisa = ") + StrMySqlStr(QString(QChar::fromLatin1(CodDivisa))) + QLatin1Char(')');
    const QString texto = Lineas(sql);
    QueryDebug(kOwner, QStringLiteral("MyQIds"), texto);
    WhereIdsIN = IdsDeConsulta(texto);
    return !WhereIdsIN.isEmpty();
}

// Here the company is required: 0 gives false instead of taking in all of them. The list comes
// with its parentheses, so it cannot simply be swapped with that of GetWhereInIdsComprobantes.
bool GetWhereInIdsComprobantesFromEmpresa(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta,
                                          const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                          QString& WhereIdsIN)
{
    WhereIdsIN.clear();
    if (IdEmpresa == 0)
        return false;
    QStringList sql{QStringLiteral("SELECT Id_Comprobante AS Id"), QStringLiteral("FROM Comprobantes"),
                    QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmpresa) + QLatin1Char(')')};
    if (!FechaVacia(FDesde))
        sql << QStringLiteral("AND(Fecha >= ") + FechaMySqlSTR(FDesde) + QLatin1Char(')');
    if (!FechaVacia(FHasta))
        sql << QStringLiteral("AND(Fecha <= ") + FechaMySqlSTR(FHasta) + QLatin1Char(')');
    if (!SoTipos.isEmpty())
        sql << QStringLiteral("AND(TipoComprobante IN(") + SetOfTiposToStrIN(SoTipos) + QStringLiteral("))");
    if (!SoEstados.isEmpty())
        sql << QStringLiteral("AND(Estado IN(") + SetOfTiposToStrIN(SoEstados) + QStringLiteral("))");
    sql << QStringLiteral("AND ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString());
    const QString ids = IdsDeConsulta(Lineas(sql));
    if (ids.isEmpty())
        return false;
    WhereIdsIN = QLatin1Char('(') + ids + QLatin1Char(')');
    return true;
}

double GetTotalSaldoWhereInIdsComprobantes(const QString& WhereIdsIN)
{
    if (WhereIdsIN.isEmpty())
        return 0;
    // The list goes into the SQL as text, so it is checked first. The check stands outside the
    // try: whatever it raises reaches the caller instead of becoming a 0.
    ChequearListaDeIds(WhereIdsIN, "GetTotalSaldoWhereInIdsComprobantes");
    try {
        return TruncadoTest(
            Valor<double>(Lineas({QStringLiteral("SELECT SUM(Saldo)AS Result"), QStringLiteral("FROM Comprobantes"),
                                  QStringLiteral("WHERE (Id_Comprobante IN(") + WhereIdsIN + QStringLiteral("));")})),
            2);
    } catch (const DbError& e) {
        // A failed read is logged and answered with 0, which the caller cannot tell from vouchers
        // that owe nothing.
        LogFalla(QStringLiteral("Saldo de los comprobantes %1 no leído").arg(WhereIdsIN), e);
        return 0;
    } catch (const SinConexionError& e) {
        LogFalla(QStringLiteral("Saldo de los comprobantes %1 no leído").arg(WhereIdsIN), e);
        return 0;
    }
}

qint32 GetCantidadComprobantesWIdsIN(const QString& WIdsIN)
{
    if (WIdsIN.isEmpty())
        return 0;
    // Expects the ids without parentheses, as the query adds them. Database errors are not caught
    // here, unlike in GetTotalSaldoWhereInIdsComprobantes.
    ChequearListaDeIds(WIdsIN, "GetCantidadComprobantesWIdsIN");
    return qint32(
        Valor<qint64>(Lineas({QStringLiteral("SELECT COUNT(*)AS Result"), QStringLiteral("FROM Comprobantes"),
                              QStringLiteral("WHERE (Id_Comprobante IN (") + WIdsIN + QStringLiteral("))")})));
}

// The difference is worked out by the database function ChkComprobanteBalancea. A 0 does not prove
// that the voucher balances: it is also the answer for an id of 0 and for a read that failed,
// which only the log tells apart.
double GetDifDeBalanceoComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    try {
        return TruncadoTest(
            Valor<double>(
                Lineas({QStringLiteral("SELECT ChkComprobanteBalancea(") + N(IdComp) + QStringLiteral(")AS Result"),
                        QStringLiteral("FROM Comprobantes"),
                        QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QStringLiteral(");")})),
            2);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Balanceo del comprobante %1 no leído").arg(IdComp), e);
        return 0;
    } catch (const SinConexionError& e) {
        LogFalla(QStringLiteral("Balanceo del comprobante %1 no leído").arg(IdComp), e);
        return 0;
    }
}

namespace {

struct Vencimientos {
    // Tells a voucher that was not read from one whose amounts are really 0.
    bool hallado = false;
    TDateTime fecha = 0, vence = 0, vence2 = 0, vence3 = 0;
    double total = 0, totalVto = 0, total2Vto = 0, saldo = 0;
    // The amount of the due-date range that holds the imputation date.
    bool enRango = false;
    // Has a meaning only while enRango is true.
    double importeRango = 0;
};

// The amount of the last due-date range that holds the date; false when
// none does.
bool ImporteDelRango(const Vencimientos& v, TDateTime f, double& importe)
{
    // With due dates on the 10th, 20th and 30th, a date up to the 10th takes total, the 11th to
    // the 20th totalVto and the 21st to the 30th total2Vto. Before the voucher's date or after the
    // 30th there is no range. The checks are not exclusive, so if ranges overlap the later one
    // wins.
    bool hallado = false;
    if (f >= v.fecha && f <= v.vence) {
        importe = v.total;
        hallado = true;
    }
    if (f >= SumaDias(v.vence, 1) && f <= v.vence2) {
        importe = v.totalVto;
        hallado = true;
    }
    if (f >= SumaDias(v.vence2, 1) && f <= v.vence3) {
        importe = v.total2Vto;
        hallado = true;
    }
    return hallado;
}

// The voucher's due dates and amounts against the imputation date; not
// hallado when the date is empty or there is no such voucher.
Vencimientos LeerVencimientos(TDateTime FechaImputacion, qint32 IdComp)
{
    Vencimientos v;
    if (FechaVacia(FechaImputacion))
        return v;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Fecha, Vence, Vence2, Vence3, Total, TotalVto, Total2Vto, Saldo\nFROM Comprobantes\n"
                       "WHERE (Id_Comprobante = %1);")
            .arg(IdComp));
    if (!q.next())
        return v;
    v.hallado = true;
    const Fila f(q.record());
    v.fecha = f.fecha("Fecha");
    v.vence = f.fecha("Vence");
    v.vence2 = f.fecha("Vence2");
    v.vence3 = f.fecha("Vence3");
    v.total = f.d("Total");
    v.totalVto = f.d("TotalVto");
    v.total2Vto = f.d("Total2Vto");
    v.saldo = f.d("Saldo");
    // Worked out here once, so that both functions below choose the same range for the same date.
    v.enRango = ImporteDelRango(v, FechaImputacion, v.importeRango);
    return v;
}

} // namespace

double GetTotalComprobanteSegunRangoVto(TDateTime FechaImputacion, qint32 IdComp)
{
    const Vencimientos v = LeerVencimientos(FechaImputacion, IdComp);
    if (!v.hallado)
        return 0;
    // Outside the ranges the plain total is used, so a date past the last due date takes no
    // surcharge amount.
    return v.enRango ? v.importeRango : v.total;
}

// Example: with a total of 1000, a second amount of 1050 and 300 applied, a date in the second
// range gives 1050 - 300 = 750. Outside the ranges it gives the stored Saldo, without asking for
// what was applied.
double GetSaldoComprobanteSegunRangoVto(TDateTime FechaImputacion, qint32 IdComp)
{
    const Vencimientos v = LeerVencimientos(FechaImputacion, IdComp);
    if (!v.hallado)
        return 0;
    if (!v.enRango)
        return v.saldo;
    return v.importeRango - GetImporteAplicadoFromComprobanteAfectado(IdComp);
}

} // namespace trv
