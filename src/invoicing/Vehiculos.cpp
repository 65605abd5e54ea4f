/*
 * Builds the SQL that lists and searches vehicles, checks that chassis, engine and plate numbers
 * are not repeated, saves vehicles singly or in bulk, and ties them to the lines of a voucher
 * being edited. A search wraps the shared list query in filters and reads each row into a record
 * plus its computed columns. New vehicles start from one template carrying the active entity,
 * branch and user, and keep id 0 until they are inserted. Line assignments live in a temporary
 * detail table keyed by the editor's temporary voucher id and the line id, and a last check looks
 * there for vehicle lines left without a row.
 */
#include "invoicing/Vehiculos.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTextoExacto.h"
#include "invoicing/TiposFacturador.h"
#include "invoicing/VehiculosColumnas.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The latest voucher of the vehicle, not deleted, of the types the
// condition lets through.
QString UltimoComprobanteVehiculo(const QString& condicionTipo)
{
    // The fragment refers to V of the enclosing query, so it only works where Vehiculos has that
    // alias. The condition goes inside its own parentheses, which keeps an OR in it from escaping
    // the vehicle and state tests. With no matching voucher the subquery yields NULL.
    return QStringLiteral("(SELECT VC.Id_Comprobante FROM VehiculosComprobantes AS VC"
                          " WHERE (VC.Id_Vehiculo = V.Id_Vehiculo)AND NOT(VC.Estado = 22)AND(") +
           condicionTipo + QStringLiteral(") ORDER BY VC.Id_VehiculoComprobante DESC LIMIT 1)");
}

// A LIKE pattern holding the text as typed: "%", "_" and the escape "!"
// match themselves, quotes and backslashes stay in the literal.
QString PatronContieneVehiculo(const QString& texto)
{
    // Typing "A_1" gives the pattern "%A!_1%", which finds a literal underscore instead of any
    // character. Empty text gives "%%", which matches every value that is not NULL.
    QString t;
    t.reserve(texto.size() + 4);
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    return StrMySqlStrExacto(QStringLiteral("%") + t + QStringLiteral("%")) + QStringLiteral(" ESCAPE '!'");
}

// The conditions are written for the alias V, so each query that adds them must name Vehiculos
// that way.
QString FiltrosUsuarioVehiculos()
{
    return GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgIdSuc, fgEEliminado}, QStringLiteral("V"));
}

// The column name goes into the SQL unquoted, so it must be a fixed name from the code and never
// typed text; the value is quoted. IdPropio leaves the vehicle being edited out of the count,
// otherwise saving it unchanged would clash with itself; 0 leaves nothing out.
bool OtroVehiculoCon(const char* columna, const QString& valor, qint64 IdPropio)
{
    // An empty value never counts as a duplicate, so many vehicles may lack a plate, for instance.
    if (valor.isEmpty())
        return false;
    QStringList sql{QStringLiteral("SELECT IF((COUNT(*) > 0), 'S', 'N')AS Result"),
                    QStringLiteral("FROM Vehiculos AS V"),
                    QStringLiteral("WHERE (V.%1 = %2)").arg(QLatin1String(columna), StrMySqlStrExacto(valor)),
                    QStringLiteral("      AND ") + FiltrosUsuarioVehiculos()};
    if (IdPropio != 0)
        sql << QStringLiteral("      AND NOT(V.Id_Vehiculo = ") + N(IdPropio) + QLatin1Char(')');
    return Valor<QString>(Lineas(sql)) == QStringLiteral("S");
}

// The values of one bulk line, split at every tab and blank.
QStringList ValoresLineaVehiculo(const QString& linea)
{
    // Each separator splits on its own, so two blanks in a row produce an empty value between them
    // and the caller rejects the line.
    return linea.split(QRegularExpression(QStringLiteral("[\\t ]")));
}

bool EsMotorNoAplicaVehiculo(const QString& motor)
{
    return motor.compare(QStringLiteral("n/a"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Ends after the FROM so the caller can append its WHERE. The order of the columns matters:
// @IdCompIN, @IdCompOUT and @IdEmpOUT are assigned in one column and read by later ones, so moving
// a reader above its assignment would give it a value left from an earlier row.
QString SqlListaVehiculos()
{
    return Lineas({
        QStringLiteral("SELECT V.*, GetCodArticulo(V.Id_Articulo)AS CodArticulo,"),
        QStringLiteral("       @IdCompIN:= ") + UltimoComprobanteVehiculo(QStringLiteral("VC.TipoComprobante = 114")) +
            QStringLiteral("AS IdCompIngreso,"),
        QStringLiteral("       @IdCompIN AS IdCompIN,"),
        QStringLiteral("       @IdCompOUT:= ") +
            UltimoComprobanteVehiculo(
                QStringLiteral("(EsComprobanteDeVenta(VC.TipoComprobante) = 1)OR(VC.TipoComprobante = 25)")) +
            QStringLiteral("AS IdCompOUT,"),
        QStringLiteral("       GetNombreAbrevYNroLegalComprobante(@IdCompIN)AS CompIngreso,"),
        QStringLiteral("       GetNombreAbrevYNroLegalComprobante(@IdCompOUT)AS CompEgreso,"),
        QStringLiteral("       @IdEmpOUT:= (SELECT C.Id_Empresa FROM Comprobantes AS C"
                       " WHERE (C.Id_Comprobante = @IdCompOUT) LIMIT 1)AS IdEmpOUT,"),
        QStringLiteral("       GetNombreEmpresaXId(@IdEmpOUT)AS TransferidoA,"),
        QStringLiteral("       IF(V.Estado = 36, 'No Asignado', GetNombreEstado(V.Estado))AS EstadoStr"),
        QStringLiteral("FROM Vehiculos AS V"),
    });
}

QString SqlBuscaVehiculos(const TFiltroVehiculos& f, TBuscaVehiculoPor por, const QString& texto)
{
    QStringList donde;
    // The text search applies only when no id filter is given; with an id or an id list, por and
    // texto are ignored. If both id filters are set, a vehicle has to satisfy the two.
    if (f.IdVehiculo == 0 && f.WhereIdIN.trimmed().isEmpty()) {
        QString columna;
        switch (por) {
        case TBuscaVehiculoPor::Motor: columna = QStringLiteral("V.NroMotor"); break;
        case TBuscaVehiculoPor::Chasis: columna = QStringLiteral("V.NroChasis"); break;
        case TBuscaVehiculoPor::Patente: columna = QStringLiteral("V.Patente"); break;
        case TBuscaVehiculoPor::Titular: columna = QStringLiteral("GetNombreEmpresaXId(V.Id_Empresa)"); break;
        }
        donde << QLatin1Char('(') + columna + QStringLiteral(" LIKE ") + PatronContieneVehiculo(texto) +
                     QLatin1Char(')');
    } else {
        if (f.IdVehiculo != 0)
            donde << QStringLiteral("(V.Id_Vehiculo = ") + N(f.IdVehiculo) + QLatin1Char(')');
        if (!f.WhereIdIN.trimmed().isEmpty()) {
            // The list is pasted into the statement as it stands, so anything that is not a list
            // of ids must stop here with an exception.
            if (!EsListaIdsSQL(f.WhereIdIN))
                throw SqlTextoRechazado(QStringLiteral("Lista de identificadores no válida: \"%1\"").arg(f.WhereIdIN));
            donde << QStringLiteral("(V.Id_Vehiculo IN (") + f.WhereIdIN + QStringLiteral("))");
        }
    }
    if (f.IdArt != 0)
        donde << QStringLiteral("(V.Id_Articulo = ") + N(f.IdArt) + QLatin1Char(')');
    // An empty set of states means no filter by state, and it also avoids an empty IN().
    if (f.Estados.any())
        donde << QStringLiteral("(V.Estado IN(") + SetToStrIN(f.Estados) + QStringLiteral("))");
    donde << FiltrosUsuarioVehiculos();
    return SqlListaVehiculos() + QStringLiteral("\nWHERE ") + donde.join(QStringLiteral("\n  AND ")) +
           QStringLiteral("\nORDER BY V.Id_Vehiculo;");
}

// The column map reads the V.* part, and the computed values are read by their aliases in
// SqlListaVehiculos, so an alias renamed there must be renamed here too.
std::vector<TFilaVehiculo> BuscaVehiculos(const TFiltroVehiculos& f, TBuscaVehiculoPor por, const QString& texto)
{
    std::vector<TFilaVehiculo> filas;
    QSqlQuery q = Conexion().query(SqlBuscaVehiculos(f, por, texto));
    while (q.next()) {
        TFilaVehiculo r;
        ColumnasVehiculo().leer(q.record(), r.V);
        const Fila x(q.record());
        r.CodArticulo = x.s("CodArticulo");
        r.IdCompIN = x.i64("IdCompIN");
        r.IdCompOUT = x.i64("IdCompOUT");
        r.CompIngreso = x.s("CompIngreso");
        r.CompEgreso = x.s("CompEgreso");
        r.IdEmpOUT = x.i64("IdEmpOUT");
        r.TransferidoA = x.s("TransferidoA");
        r.EstadoStr = x.s("EstadoStr");
        filas.push_back(std::move(r));
    }
    return filas;
}

QString IdsVehiculos(const QList<qint64>& ids)
{
    QStringList l;
    for (qint64 id : ids)
        l << QString::number(id);
    return l.join(QLatin1Char(','));
}

// A badly formed line rejects the whole batch before the database is touched, while a repeated
// chassis or engine drops only its own line and adds a message. The lines that remain are inserted
// together.
TResultadoAltaMasiva AltaMasivaVehiculos(const QString& texto, qint64 IdArt)
{
    TResultadoAltaMasiva r;
    QString t = texto;
    // The pair is replaced first; turning "\r" into "\n" beforehand would make two line ends out
    // of one, and the empty line between would reject the batch.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only line ends at the close of the text are dropped; an empty line in the middle still fails
    // the three-value test.
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    if (t.isEmpty())
        return r;
    const QStringList lineas = t.split(QLatin1Char('\n'));
    std::vector<TRVehiculo> lote;
    for (int i = 0; i < lineas.size(); ++i) {
        const QStringList v = ValoresLineaVehiculo(lineas[i]);
        if (v.size() != 3 || v[0].isEmpty() || v[1].isEmpty() || v[2].isEmpty()) {
            r.LoteRechazado = true;
            r.Mensajes << QStringLiteral("La línea %1 (\"%2\") no tiene sus tres valores CHASIS | MOTOR | COLOR; "
                                         "no se ha incorporado ningún vehiculo.")
                              .arg(i + 1)
                              .arg(lineas[i]);
            return r;
        }
        TRVehiculo n = NuevoVehiculo(IdArt);
        n.IdVehiculo = i + 1; // the line's order in the work table
        n.NroChasis = v[0];
        n.NroMotor = v[1];
        n.Color = v[2];
        lote.push_back(std::move(n));
    }

    // The batch into its work table, then read back in order with what the
    // vehicles already hold.
    ExecuteScriptSQL(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS VehiculosTMP;\r"
                                    "CREATE TEMPORARY TABLE VehiculosTMP SELECT * FROM Vehiculos LIMIT 0;"),
                     false, false);
    QStringList filas;
    for (const TRVehiculo& n : lote)
        filas << QLatin1Char('(') + N(n.IdVehiculo) + QLatin1Char(',') + StrMySqlStrExacto(n.NroChasis) +
                     QLatin1Char(',') + StrMySqlStrExacto(n.NroMotor) + QLatin1Char(',') + StrMySqlStrExacto(n.Color) +
                     QLatin1Char(')');
    Conexion().exec(QStringLiteral("INSERT INTO VehiculosTMP(Id_Vehiculo, NroChasis, NroMotor, Color)VALUES\r") +
                    filas.join(QLatin1Char(',')) + QLatin1Char(';'));
    // One query checks the whole batch against the stored vehicles. It leaves out state 22 but
    // does not add the active user's filters, unlike OtroVehiculoCon. Repeats within the batch are
    // not seen here; the two sets below catch them.
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT T.Id_Vehiculo,"),
        QStringLiteral("       EXISTS(SELECT 1 FROM Vehiculos AS V WHERE (V.NroChasis = T.NroChasis)"
                       "AND NOT(V.Estado = 22))AS ChasisUsado,"),
        QStringLiteral("       EXISTS(SELECT 1 FROM Vehiculos AS V WHERE (V.NroMotor = T.NroMotor)"
                       "AND NOT(V.Estado = 22))AS MotorUsado"),
        QStringLiteral("FROM VehiculosTMP AS T"),
        QStringLiteral("ORDER BY T.Id_Vehiculo;"),
    }));
    std::vector<TRVehiculo> aceptados;
    QSet<QString> chasisLote;
    QSet<QString> motoresLote;
    while (q.next()) {
        const Fila x(q.record());
        const qint64 orden = x.i64("Id_Vehiculo");
        if (orden < 1 || orden > qint64(lote.size()))
            continue;
        const TRVehiculo& n = lote[size_t(orden - 1)];
        // Case is folded so that "abc1" and "ABC1" in the same batch count as one number.
        const QString chasis = n.NroChasis.toCaseFolded();
        const QString motor = n.NroMotor.toCaseFolded();
        if (x.b("ChasisUsado") || chasisLote.contains(chasis)) {
            r.Mensajes << QStringLiteral("El Chasis ") + n.NroChasis +
                              QStringLiteral(", ya se encuentra asignado a otro vehiculo.");
            continue;
        }
        // "n/a" stands for no engine number and may repeat freely, both in the batch and against
        // stored vehicles.
        if (!EsMotorNoAplicaVehiculo(n.NroMotor) && (x.b("MotorUsado") || motoresLote.contains(motor))) {
            r.Mensajes << QStringLiteral("El Motor ") + n.NroMotor +
                              QStringLiteral(", ya se encuentra asignado a otro vehiculo.");
            continue;
        }
        chasisLote.insert(chasis);
        if (!EsMotorNoAplicaVehiculo(n.NroMotor))
            motoresLote.insert(motor);
        TRVehiculo a = n;
        // Back to 0, since the line number served only the work table and is not a vehicle id.
        a.IdVehiculo = 0;
        aceptados.push_back(std::move(a));
    }
    if (aceptados.empty()) {
        Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS VehiculosTMP;"));
        r.Mensajes << kNingunVehiculoIncorporado;
        return r;
    }
    {
        Transaccion tr;
        Conexion().exec(ColumnasVehiculo().insert(aceptados));
        tr.Confirmar();
    }
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS VehiculosTMP;"));
    r.Incorporados = int(aceptados.size());
    r.Mensajes << QStringLiteral("Se han incorporado (%1), vehiculo/s.").arg(r.Incorporados);
    return r;
}

bool ChkNroChasisExists(const QString& NroChasis, qint64 IdPropio)
{
    return OtroVehiculoCon("NroChasis", NroChasis, IdPropio);
}

bool ChkNroMotorExists(const QString& NroMotor, qint64 IdPropio)
{
    return OtroVehiculoCon("NroMotor", NroMotor, IdPropio);
}

bool ChkPatenteExists(const QString& Patente, qint64 IdPropio) { return OtroVehiculoCon("Patente", Patente, IdPropio); }

TRVehiculo NuevoVehiculo(qint64 IdArticulo)
{
    TRVehiculo v;
    v.IdEntidad = GetIdEntidadActiva();
    v.IdSucursal = GetIdSucursalActiva();
    v.IdArticulo = IdArticulo;
    v.IdUsuario = qint32(UsuarioActivo.IdUsuario);
    v.Estado = kEstadoVehiculoNoAsignado;
    return v;
}

// An id of 0 means no vehicle and returns without a query; an id that is not found gives the same
// empty result.
std::optional<TRVehiculo> LeerVehiculo(qint64 IdVehiculo)
{
    if (IdVehiculo == 0)
        return std::nullopt;
    QSqlQuery q = Conexion().query(ColumnasVehiculo().selectPorClave(IdVehiculo));
    if (!q.next())
        return std::nullopt;
    TRVehiculo v;
    ColumnasVehiculo().leer(q.record(), v);
    return v;
}

// An empty result means the vehicle was saved; otherwise nothing was written, and the rejection
// names the field at fault with the text to show. A new vehicle (id 0) gets its id in V.
std::optional<TRechazoVehiculo> GuardarVehiculo(TRVehiculo& V)
{
    if (ChkNroChasisExists(V.NroChasis, V.IdVehiculo))
        return TRechazoVehiculo{TCampoVehiculo::Chasis,
                                QStringLiteral("El numero de Chasis ") + V.NroChasis +
                                    QStringLiteral(" ya se encuentra asignado a otro vehiculo. ")};
    if (ChkNroMotorExists(V.NroMotor, V.IdVehiculo))
        return TRechazoVehiculo{TCampoVehiculo::Motor,
                                QStringLiteral("El numero de Motor ") + V.NroMotor +
                                    QStringLiteral(" ya se encuentra asignado a otro vehiculo. ")};
    // One of the two numbers is enough. Empty ones pass the duplicate checks above, so this is
    // where a vehicle with neither is stopped.
    if (V.NroChasis.trimmed().isEmpty() && V.NroMotor.trimmed().isEmpty())
        return TRechazoVehiculo{TCampoVehiculo::Chasis, QStringLiteral("Debe completar algun valor. ")};
    if (V.IdVehiculo == 0) {
        // The new row's own id, whatever other workstations insert meanwhile.
        Transaccion tr;
        Conexion().exec(ColumnasVehiculo().insert(V));
        // LAST_INSERT_ID() belongs to the connection, so it must be read right after the insert,
        // before another insert on the same connection replaces it.
        V.IdVehiculo = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID() AS Result;"));
        tr.Confirmar();
    } else {
        Conexion().exec(ColumnasVehiculo().update(V));
    }
    return std::nullopt;
}

QString GetIdsVehiculosLinea(const TEditorFacturador& ed, qint64 IdTmpCompDet)
{
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT Id_Vehiculo FROM TMP_CompDetalleVehiculos"),
        QStringLiteral("WHERE (Id_TmpComp = ") + N(ed.IdCompTmp()) + QStringLiteral(")AND(Id_TmpCompDet = ") +
            N(IdTmpCompDet) + QStringLiteral(")AND NOT(Id_Vehiculo IS NULL);"),
    }));
    QList<qint64> ids;
    while (q.next())
        ids << Fila(q.record()).i64("Id_Vehiculo");
    return IdsVehiculos(ids);
}

void SetIdsVehiculosLinea(const TEditorFacturador& ed, qint64 IdTmpCompDet, qint64 IdArticulo, const QString& Ids)
{
    // A blank list returns before the delete, so the line keeps the vehicles it had.
    if (Ids.trimmed().isEmpty())
        return;
    if (!EsListaIdsSQL(Ids))
        throw SqlTextoRechazado(QStringLiteral("Lista de identificadores no válida: \"%1\"").arg(Ids));
    const QString linea = QStringLiteral("WHERE (Id_TmpComp = ") + N(ed.IdCompTmp()) +
                          QStringLiteral(")AND(Id_TmpCompDet = ") + N(IdTmpCompDet) + QLatin1Char(')');
    // The delete and the insert go together; if the insert failed on its own, the line would be
    // left without its previous vehicles.
    Transaccion tr;
    Conexion().exec(QStringLiteral("DELETE FROM TMP_CompDetalleVehiculos\r") + linea + QLatin1Char(';'));
    // Rows are taken from Vehiculos, so an id that does not exist there is skipped and a repeated
    // one is added once. FIELD keeps the order of the list: "7,3" inserts 7 before 3.
    Conexion().exec(Lineas({
        QStringLiteral("INSERT INTO TMP_CompDetalleVehiculos(Id_TmpComp, Id_TmpCompDet, Id_Vehiculo, Id_Articulo)"),
        QStringLiteral("  SELECT ") + N(ed.IdCompTmp()) + QStringLiteral(", ") + N(IdTmpCompDet) +
            QStringLiteral(", V.Id_Vehiculo, ") + N(IdArticulo),
        QStringLiteral("  FROM Vehiculos AS V"),
        QStringLiteral("  WHERE (V.Id_Vehiculo IN (") + Ids + QStringLiteral("))"),
        QStringLiteral("  ORDER BY FIELD(V.Id_Vehiculo, ") + Ids + QStringLiteral(");"),
    }));
    tr.Confirmar();
}

// True lets the voucher go on. Only the first line at fault is reported, so a user with two such
// lines is told of the second after mending the first.
bool CheckVehiculos(const TEditorFacturador& ed, const TPreguntasPantalla& p)
{
    if (!ed.ActUsaVehiculos)
        return true;
    // The first vehicle line, in the lines' order, without a vehicle row.
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT D.CodigoArticulo"),
        QStringLiteral("FROM Tmp_ComprobanteDetalle AS D"),
        QStringLiteral("WHERE (D.Id_TmpComp = ") + N(ed.IdCompTmp()) + QStringLiteral(")AND NOT(D.Estado = 22)"),
        QStringLiteral("      AND(D.TipoArticulo = 6)"),
        QStringLiteral("      AND NOT EXISTS(SELECT 1 FROM TMP_CompDetalleVehiculos AS TV"
                       " WHERE (TV.Id_TmpCompDet = D.Id_TmpCompDet))"),
        QStringLiteral("ORDER BY D.Id_TmpCompDet"),
        QStringLiteral("LIMIT 1;"),
    }));
    if (!q.next())
        return true;
    p.Aviso(MsgKind::Information, QStringLiteral("El Artículo \"") + Fila(q.record()).s("CodigoArticulo") +
                                      QStringLiteral("\" no posee Vehículo asignado."));
    return false;
}

} // namespace trv
