/*
 * Works out which numbers of a chequebook are used and which are free, by comparing its number
 * range with the rows of Cheques. One path counts the cheques and closes the chequebook once the
 * range is used up; the other lays out the whole range in a temporary table and overlays the
 * cheques found. In both, a cheque in state 22 does not count, so its number is free again. The
 * temporary table belongs to the connection, and its readers must use that same one.
 */
#include "treasury/Chequeras.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

struct Rango {
    qint64 desde = 0;
    qint64 hasta = 0;
    quint8 estado = 0;
    bool esECheque = false;
};

// Returns false, leaving r untouched, when the chequebook does not exist. Its state is not
// filtered here, so callers that care must look at r.estado.
bool LeerChequera(qint32 IdChequera, Rango& r)
{
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT NroChqDesde, NroChqHasta, Estado, EsECheque"), QStringLiteral("FROM Chequeras"),
         QStringLiteral("WHERE (Id_Chequera = ") + N(IdChequera) + QStringLiteral(")"), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    const Fila f(q.record());
    r.desde = f.i64("NroChqDesde");
    r.hasta = f.i64("NroChqHasta");
    r.estado = quint8(f.i64("Estado"));
    r.esECheque = f.b("EsECheque");
    return true;
}

} // namespace

int GetCantidadChequesAsignadosAChequera(qint32 IdChequera, const TSetOfByte& SoEstados)
{
    QStringList sql{QStringLiteral("SELECT CAST(COUNT(*) AS CHAR(20))AS Result"), QStringLiteral("FROM Cheques"),
                    QStringLiteral("WHERE (Id_Chequera = ") + N(IdChequera) + QStringLiteral(")AND NOT(Estado = 22)")};
    // An empty set adds no condition and counts cheques in every state but 22.
    if (SoEstados.any())
        sql << QStringLiteral("  AND(Estado IN (") + SetOfToStrIN(SoEstados) + QStringLiteral("))");
    const QString n = Valor<QString>(Lineas(sql) + QLatin1Char(';'));
    return n.isEmpty() ? 0 : n.toInt();
}

// Moves a chequebook from state 33 to 42 when its numbers are used up. It can be called after any
// cheque is saved: with another state, an unknown id or numbers still free it does nothing.
void SetChequeraFinalizada(qint32 IdChequera)
{
    if (IdChequera == 0)
        return;
    Rango r;
    if (!LeerChequera(IdChequera, r) || r.estado != 33)
        return;
    // Both ends of the range are cheques of the book: from 101 to 125 it
    // holds 25, and a book of one number holds one.
    const qint64 capacidad = r.hasta - r.desde + 1;
    // A range whose end is below its start gives zero or less. Without this exit the count, even
    // at 0, would reach the capacity and the chequebook would be closed.
    if (capacidad <= 0)
        return;
    // A chequebook of 25 numbers stays open with 24 cheques and is closed with 25.
    if (GetCantidadChequesAsignadosAChequera(IdChequera, TSetOfByte()) < capacidad)
        return;
    ExecuteScriptSQL(Lineas({QStringLiteral("UPDATE Chequeras"), QStringLiteral("  SET Estado:= 42"),
                             QStringLiteral("WHERE (Id_Chequera = ") + N(IdChequera) + QStringLiteral(");")}),
                     false, false);
}

// Fills TMPChqChequera with a row per number of the range. False means no such chequebook, and in
// that case a table from an earlier call is left as it was.
bool ArmaTMPChequesChequera(qint32 IdChequera)
{
    if (IdChequera == 0)
        return false;
    Rango r;
    if (!LeerChequera(IdChequera, r))
        return false;
    const TDtMod& db = Conexion();
    // A temporary table lasts as long as its connection, so a second call would fail at the CREATE
    // without this.
    db.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS TMPChqChequera;"));
    // The columns of Cheques the list shows, in the same shape, and the
    // state's name.
    db.exec(Lineas(
        {QStringLiteral("CREATE TEMPORARY TABLE TMPChqChequera ("), QStringLiteral("  Id_Cheque BIGINT NULL,"),
         QStringLiteral("  Id_Chequera INT NULL,"), QStringLiteral("  NroInterno CHAR(10) NULL,"),
         QStringLiteral("  CodigoRecibidoDe VARCHAR(10) NULL,"), QStringLiteral("  RecibidoDe VARCHAR(40) NULL,"),
         QStringLiteral("  CodigoEntregadoA VARCHAR(10) NULL,"), QStringLiteral("  EntregadoA VARCHAR(40) NULL,"),
         QStringLiteral("  FechaDeposito DATE NULL,"), QStringLiteral("  Importe DOUBLE NULL,"),
         QStringLiteral("  EsElectronico TINYINT(1) NOT NULL DEFAULT 0,"),
         QStringLiteral("  CodigoBanco VARCHAR(10) NULL,"), QStringLiteral("  NroCheque VARCHAR(10) NULL,"),
         QStringLiteral("  FechaRecibido DATE NULL,"), QStringLiteral("  FechaEgreso DATE NULL,"),
         QStringLiteral("  FechaConciliacion DATE NULL,"), QStringLiteral("  EstadoStr VARCHAR(20) NULL"),
         QStringLiteral(");")}));
    // An inverted range is a chequebook with no numbers: the table exists but is empty. Going on
    // would send an INSERT with no values, which is an SQL error.
    if (r.hasta < r.desde)
        return true;
    QStringList filas;
    // Every number starts as 'Disponible' with no cheque data. For 101 to 103 this gives three
    // rows, sent in a single INSERT; its length grows with the range.
    for (qint64 n = r.desde; n <= r.hasta; ++n)
        filas << QStringLiteral("(") + N(IdChequera) + QStringLiteral(", ") + StrMySqlStr(N(n)) + QStringLiteral(", ") +
                     BoolMySqlStr(r.esECheque) + QStringLiteral(", 'Disponible')");
    db.exec(QStringLiteral("INSERT INTO TMPChqChequera(Id_Chequera, NroCheque, EsElectronico, EstadoStr) VALUES\n") +
            filas.join(QStringLiteral(",\n")) + QLatin1Char(';'));
    // Overlays the cheques on their numbers. Rows with no match keep 'Disponible' and a null
    // Id_Cheque, which is what the list of free numbers relies on. EsElectronico is not copied, so
    // it stays as the chequebook has it. The state's name is cut to 20 to fit its column.
    db.exec(Lineas(
        {QStringLiteral("UPDATE TMPChqChequera AS TMP, Cheques AS C"),
         QStringLiteral("  SET TMP.Id_Cheque:= C.Id_Cheque,"), QStringLiteral("      TMP.NroInterno:= C.NroInterno,"),
         QStringLiteral("      TMP.CodigoRecibidoDe:= C.CodigoRecibidoDe,"),
         QStringLiteral("      TMP.RecibidoDe:= C.RecibidoDe,"),
         QStringLiteral("      TMP.CodigoEntregadoA:= C.CodigoEntregadoA,"),
         QStringLiteral("      TMP.EntregadoA:= C.EntregadoA,"),
         QStringLiteral("      TMP.FechaDeposito:= C.FechaDeposito,"), QStringLiteral("      TMP.Importe:= C.Importe,"),
         QStringLiteral("      TMP.CodigoBanco:= C.CodigoBanco,"),
         QStringLiteral("      TMP.FechaRecibido:= C.FechaRecibido,"),
         QStringLiteral("      TMP.FechaEgreso:= C.FechaEgreso,"),
         QStringLiteral("      TMP.EstadoStr:= LEFT(GetNombreEstado(C.Estado), 20)"),
         QStringLiteral("WHERE (C.Id_Chequera = ") + N(IdChequera) + QStringLiteral(")AND NOT(C.Estado = 22)"),
         QStringLiteral("  AND(C.NroCheque = TMP.NroCheque);")}));
    return true;
}

} // namespace trv
