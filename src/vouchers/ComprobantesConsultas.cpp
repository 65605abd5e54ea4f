/*
 * Answers questions about stored vouchers (counts, latest ids, types, states, flags, names) and
 * makes small direct updates to their rows. Queries are built as SQL text and mostly read as a
 * single value named Result, with 0, false or an empty text standing for nothing found. Flags such
 * as electronic or fiscal come from ComprobantesCalc, links between vouchers from
 * ComprobantesAfectadosSaldos, and most of the rest from Comprobantes. The last two functions work
 * together: one checks a date against the active entity's allowed period, the other creates that
 * entity's settings row when it has none.
 */
#include "vouchers/ComprobantesConsultas.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/text/ByteSets.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/settings/Log.h"
#include "core/data/Usuarios.h"
#include "core/data/Permisos.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The table name under which this code's user-log entries are filed.
const QString kTablaLog = QStringLiteral("COMPROBANTES");

void LogUsuario(const TAccionLogUsuario& accion, qint64 id, quint8 estado)
{
    AddLogUsuario(accion, kTablaLog, id, estado);
}

void EjecutarScript(const QString& sql) { ExecuteScriptSQL(sql, false, false); }

// An integer read from the text the query gives ("" reads as 0).
qint64 EnteroDeTexto(const QString& sql) { return Valor<QString>(sql).trimmed().toLongLong(); }

QString Filtros(TFiltrosGrals f) { return GetFiltrosGralesSQLStr(f, QString()); }

// Builds the count query shared by the two public counters. Each optional filter is added only
// when it has a value: an empty date leaves that end open, and an empty set of types or states
// accepts them all. Both date limits are inclusive. notIds enters the SQL as plain text, so the
// caller must have checked it.
QString CondicionesCuenta(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta, const SetOfTipoComprobante& SoTipos,
                          const SetOfEstadoComprobante& SoEstados, const QString& notIds)
{
    QString sql = QStringLiteral("SELECT COUNT(Id_Comprobante)AS Result\nFROM Comprobantes\nWHERE (Id_Empresa = %1)")
                      .arg(IdEmpresa);
    if (!notIds.isEmpty())
        sql += QStringLiteral("\n      AND NOT(Id_Comprobante IN (%1))").arg(notIds);
    if (!FechaVacia(FDesde))
        sql += QStringLiteral("\n      AND(Fecha >= %1)").arg(FechaMySqlSTR(FDesde));
    if (!FechaVacia(FHasta))
        sql += QStringLiteral("\n      AND(Fecha <= %1)").arg(FechaMySqlSTR(FHasta));
    if (!SoTipos.isEmpty())
        sql += QStringLiteral("\nAND (TipoComprobante IN(%1))").arg(SetOfTiposToStrIN(SoTipos));
    if (!SoEstados.isEmpty())
        sql += QStringLiteral("\nAND (Estado IN(%1))").arg(SetOfTiposToStrIN(SoEstados));
    // The general filter is applied to a list of lines, so the text is split for it and joined
    // again afterwards.
    QStringList lineas = SQLLineas(sql);
    SetFiltrosGralesSQL({fgEEliminado}, QString(), lineas);
    return lineas.join(QLatin1Char('\n'));
}

} // namespace

qint32 GetCantComprobantesTipoXEmpresa(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta,
                                       const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados)
{
    return qint32(Valor<qint64>(CondicionesCuenta(IdEmpresa, FDesde, FHasta, SoTipos, SoEstados, QString())));
}

qint32 GetCantComprobantesTipoXEmpresaWNOTIdsComps(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta,
                                                   const SetOfTipoComprobante& SoTipos,
                                                   const SetOfEstadoComprobante& SoEstados, const QString& WNOTIdsComps)
{
    // An empty exclusion list gives 0, not the count of all the vouchers; for a count without
    // exclusions call GetCantComprobantesTipoXEmpresa.
    if (WNOTIdsComps.isEmpty())
        return 0;
    // The list becomes part of the SQL text inside IN (...), so it is checked before the query is
    // built.
    ChequearListaDeIds(WNOTIdsComps, "GetCantComprobantesTipoXEmpresaWNOTIdsComps");
    return qint32(Valor<qint64>(CondicionesCuenta(IdEmpresa, FDesde, FHasta, SoTipos, SoEstados, WNOTIdsComps)));
}

// Gives the last voucher id only when two independent readings agree: 1500 and 1500 return 1500,
// while 1500 and 1498 are logged and return 0. Callers must take 0 as no usable id.
qint32 GetUltIdComp()
{
    // Both readings in one round trip: the routine's and the table's own,
    // the latter under its own name (LockUltIdComprobante).
    qint64 porFuncion = 0;
    qint64 porOrden = 0;
    {
        // The block ends the query's life before the two values are compared and a mismatch is
        // logged.
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT GetUltIdComprobante()AS PorFuncion,\n"
                                                      "(SELECT UltId.Id_Comprobante FROM Comprobantes AS UltId\n"
                                                      " ORDER BY UltId.Id_Comprobante DESC LIMIT 1)AS PorOrden;"));
        if (q.next()) {
            const Fila f(q.record());
            porFuncion = f.i64("PorFuncion");
            porOrden = f.i64("PorOrden");
        }
    }
    if (porFuncion == porOrden)
        return qint32(porOrden);
    AgregaLOG(QStringLiteral("Error obteniendo ultimo Id de Comprobante. Comuniquese al servicio técnico. (%1 / %2)")
                  .arg(porFuncion)
                  .arg(porOrden));
    return 0;
}

// The latest voucher is the one with the latest Fecha, not the highest id: id 850 dated 5 March
// wins over id 900 dated 1 March. Vouchers with an equal Fecha have no further order, so either
// may be returned.
qint32 GetUltIdCompXEmpresa(const SetOfTipoComprobante& SoTipos, qint32 IdEmp)
{
    // An empty set would produce IN(), which MySQL rejects as a syntax error.
    if (SoTipos.isEmpty())
        return 0;
    const QString sql = QStringLiteral("SELECT Id_Comprobante AS Result\nFROM Comprobantes\n"
                                       "WHERE (TipoComprobante IN(%1))\n"
                                       "      AND(Id_Empresa = %2)\n"
                                       "      AND %3\n"
                                       "ORDER BY Fecha DESC\n"
                                       "LIMIT 1;")
                            .arg(SetOfTiposToStrIN(SoTipos))
                            .arg(IdEmp)
                            .arg(Filtros({fgIdEnt, fgEEliminado, fgEAnulado}));
    QueryDebug(QStringLiteral("DtModComprobantes"), QStringLiteral("MyQInt"), sql);
    return qint32(Valor<qint64>(sql));
}

namespace {
// Shared by the latest and first lookups, which differ only in the direction of the sort by Fecha.
// An empty set of types returns 0 without a query, whereas an empty set of states means any state
// that the general filters let through.
qint32 IdCompXEmpresaXFecha(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados, qint32 IdEmp,
                            bool ultimo)
{
    if (SoTipos.isEmpty())
        return 0;
    QString sql = QStringLiteral("SELECT Id_Comprobante AS Result\nFROM Comprobantes\n"
                                 "WHERE(Id_Empresa = %1)\n"
                                 "      AND(TipoComprobante IN(%2))")
                      .arg(IdEmp)
                      .arg(SetOfTiposToStrIN(SoTipos));
    if (!SoEstados.isEmpty())
        sql += QStringLiteral("\n      AND(Estado IN(%1))").arg(SetOfTiposToStrIN(SoEstados));
    // Both texts go in through one arg call, so a percent sign with a digit inside the filter text
    // is not taken for a placeholder.
    sql += QStringLiteral("\n      AND %1\n%2\nLIMIT 1;")
               .arg(Filtros({fgIdEnt, fgEEliminado, fgEAnulado}),
                    ultimo ? QStringLiteral("ORDER BY Fecha DESC") : QStringLiteral("ORDER BY Fecha ASC"));
    return qint32(Valor<qint64>(sql));
}
} // namespace

qint32 GetUltIdCompXEmpresaXFecha(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                  qint32 IdEmp)
{
    return IdCompXEmpresaXFecha(SoTipos, SoEstados, IdEmp, true);
}

qint32 GetFirstIdCompXEmpresaXFecha(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                    qint32 IdEmp)
{
    return IdCompXEmpresaXFecha(SoTipos, SoEstados, IdEmp, false);
}

// Accepts only the types in Remitos and returns 0 for others. Only rows in state 8 count, and the
// latest is the highest Id_Comprobante, unlike the lookups above that sort by Fecha.
qint32 GetUltIdRemitoNoFacturadoXEmpresa(quint8 TipoRemito, qint32 IdEmp)
{
    if (!Remitos.contains(TipoRemito))
        return 0;
    return qint32(Valor<qint64>(QStringLiteral("SELECT Id_Comprobante AS Result\nFROM Comprobantes\n"
                                               "WHERE (TipoComprobante = %1)\n"
                                               "      AND(Estado = 8)\n"
                                               "      AND(Id_Empresa = %2)\n"
                                               "      AND %3\n"
                                               "ORDER BY Id_Comprobante DESC\n"
                                               "LIMIT 1;")
                                    .arg(TipoRemito)
                                    .arg(IdEmp)
                                    .arg(Filtros({fgIdEnt, fgEEliminado, fgEAnulado}))));
}

// Reads the link from the applying voucher to the one it was applied to. If it was applied to
// several, one of them is returned with no defined order, and the state of the link is not looked
// at.
qint32 GetIdCompAfectado(qint32 IdCompAfectante)
{
    return qint32(
        Valor<qint64>(QStringLiteral("SELECT Id_ComprobanteAfectado AS Result\nFROM ComprobantesAfectadosSaldos\n"
                                     "WHERE (Id_Comprobante = %1)\nLIMIT 1")
                          .arg(IdCompAfectante)));
}

// The type is asked for as text and turned into a number by EnteroDeTexto, so an empty answer
// becomes 0.
quint8 GetTipoComp(qint32 IdComp)
{
    return quint8(
        EnteroDeTexto(QStringLiteral("SELECT CAST(GetTipoComprobante(%1)AS CHAR(80))AS RESULT;").arg(IdComp)));
}

quint8 GetEstadoComp(qint32 IdComp)
{
    return quint8(EnteroDeTexto(QStringLiteral("SELECT CAST(Estado AS CHAR(80))AS RESULT\nFROM Comprobantes\n"
                                               "WHERE (Id_Comprobante = %1)")
                                    .arg(IdComp)));
}

QString GetNombreAbrevTipoCompXComp(qint32 IdComp)
{
    return Valor<QString>(
        QStringLiteral("SELECT GetNombreAbrevComprobante(TipoComprobante)AS Result\nFROM Comprobantes\n"
                       "WHERE (Id_Comprobante = %1)\nLIMIT 1")
            .arg(IdComp));
}

QString GetNombreYNroComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return QString();
    TRComprobante C;
    GetRComprobante(IdComp, C);
    return GetNombreTipoComp(C.TipoComprobante) + QLatin1Char(' ') +
           CompletarPtoVtaYNroCompStr(C.NroPtoVta, C.NroComprobante);
}

// Loads the voucher and leaves the wording to the overload that takes a record. An id of 0 or a
// voucher that cannot be read gives an empty text.
QString GetNombreAbrevYNroComprobante(qint32 IdComp)
{
    TRComprobante C;
    if (IdComp == 0 || !GetRComprobante(IdComp, C))
        return QString();
    return GetNombreAbrevYNroComprobante(C);
}

// Works from a record already in memory, without a query for the voucher. A record whose id is
// still 0 gives an empty text, whatever its number fields hold.
QString GetNombreAbrevYNroComprobante(const TRComprobante& C)
{
    if (C.IdComprobante == 0)
        return QString();
    return GetNombreAbrevTipoComp(C.TipoComprobante) + QLatin1Char(' ') +
           CompletarPtoVtaYNroCompStr(C.NroPtoVta, C.NroComprobante);
}

// Looks at the receiving side of the links: true when at least one row that passes the deleted and
// annulled filters names this voucher as the affected one.
bool EsComprobanteAfectado(qint32 IdCompAfectado)
{
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result\nFROM ComprobantesAfectadosSaldos\nWHERE %1\n"
                                        "      AND(Id_ComprobanteAfectado = %2)")
                             .arg(Filtros({fgEEliminado, fgEAnulado}))
                             .arg(IdCompAfectado)) > 0;
}

// Looks at the applying side. Rows with an Id_SubComprobante are left out, so an application made
// through a sub-voucher, such as the type 113 commission link, does not make the voucher count as
// applying.
bool EsComprobanteAfectante(qint32 IdCompAfectante)
{
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result\nFROM ComprobantesAfectadosSaldos\nWHERE %1\n"
                                        "      AND(Id_Comprobante = %2)AND(Id_SubComprobante IS NULL)")
                             .arg(Filtros({fgEEliminado, fgEAnulado}))
                             .arg(IdCompAfectante)) > 0;
}

// One row in CCEmpre for this voucher and this seller's account is enough; its type, amount and
// state are not examined.
bool YaImputoComisionDelComprobante(qint32 IdComp, qint32 IdVendedor)
{
    if (IdVendedor == 0)
        return false;
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result\nFROM CCEmpre\nWHERE (Id_Comprobante = %1)AND\n"
                                        "      (Id_Empresa = %2);")
                             .arg(IdComp)
                             .arg(IdVendedor)) > 0;
}

// Reads the flag stored on the voucher itself; the stock movements are not consulted.
bool EsComprobanteAfectoStock(qint32 IdComp)
{
    if (IdComp == 0)
        return false;
    return Valor<bool>(
        QStringLiteral("SELECT AfectoStock AS Result\nFROM Comprobantes\nWHERE (Id_Comprobante = %1)\nLIMIT 1")
            .arg(IdComp));
}

namespace {
// Completes a SELECT clause into a one-row query on the calculated copy, whose key is Id_Comp and
// not Id_Comprobante. The clause must name its column Result, as the callers here do.
QString SelectCalc(const QString& select, qint32 IdComp)
{
    return select + QStringLiteral("\nFROM ComprobantesCalc\nWHERE (Id_Comp = %1)\nLIMIT 1").arg(IdComp);
}
} // namespace

// In this and the next three checks the test for 0 comes first, so a missing id answers false
// without a query.
bool EsComprobanteDeConcepto(qint32 IdComp)
{
    return IdComp != 0 && Valor<bool>(SelectCalc(QStringLiteral("SELECT EsConcepto AS Result"), IdComp));
}

// Either flag is enough: EsFE 0 with EsFEx 1 gives 'S' and so true. IF treats a NULL condition as
// not met, so unset flags give 'N'.
bool EsComprobanteFE(qint32 IdComp)
{
    return IdComp != 0 && Valor<QString>(SelectCalc(QStringLiteral("SELECT IF((EsFE OR EsFEx), 'S', 'N')AS Result"),
                                                    IdComp)) == QLatin1String("S");
}

// The parentheses around the OR matter, because AND binds tighter in SQL: without them a voucher
// with EsFE 1 and Autorizado 0 would give 'S'.
bool EsComprobanteFEAutorizada(qint32 IdComp)
{
    return IdComp != 0 &&
           Valor<QString>(SelectCalc(QStringLiteral("SELECT IF(((EsFE OR EsFEx)AND Autorizado), 'S', 'N')AS Result"),
                                     IdComp)) == QLatin1String("S");
}

bool EsComprobanteFiscal(qint32 IdComp)
{
    return IdComp != 0 && Valor<bool>(SelectCalc(QStringLiteral("SELECT EsFiscal AS Result"), IdComp));
}

// Rows in state 22 do not count. A row with a NULL Estado does not count either, since NOT(NULL =
// 22) is NULL and fails the WHERE.
bool CompTieneTasaIVA(qint32 IdComp, quint8 IdTasaIVA)
{
    return Valor<qint64>(QStringLiteral("SELECT COUNT(Id_Comprobante)AS Result\nFROM ComprobantesTasasIVA\n"
                                        "WHERE (Id_Comprobante = %1)\n"
                                        "      AND(Id_TasaIVA = %2)AND NOT(Estado = 22);")
                             .arg(IdComp)
                             .arg(IdTasaIVA)) != 0;
}

// Counts rows outside state 22, not distinct rates: two such rows with the same Id_TasaIVA count
// as 2.
qint32 GetCantidadTasasIVA(qint32 IdComp)
{
    return qint32(Valor<qint64>(QStringLiteral("SELECT COUNT(Id_Comprobante)AS Result\nFROM ComprobantesTasasIVA\n"
                                               "WHERE (Id_Comprobante = %1)AND NOT(Estado = 22)")
                                    .arg(IdComp)));
}

QString GetDescripcionCondPago(quint16 IdCondPago)
{
    if (IdCondPago == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT Descripcion AS Result\nFROM CondicionesPago\n"
                                         "WHERE (Id_CondicionPago = %1)\nLIMIT 1")
                              .arg(IdCondPago));
}

// Gives the days a payment condition adds up to the due date, read as text and converted: "30"
// becomes 30. An id of 0 means no condition and returns 0 without a query.
quint8 GetCantDiasVenceCondPago(quint16 IdCondPago)
{
    if (IdCondPago == 0)
        return 0;
    return quint8(
        EnteroDeTexto(QStringLiteral("SELECT CAST(DiasFVtoComprobante AS CHAR(3)) AS Result\nFROM CondicionesPago\n"
                                     "WHERE (Id_CondicionPago = %1)\nLIMIT 1")
                          .arg(IdCondPago)));
}

// Changes the state and records it in the user log. SetEstadoManualComp writes the same column
// without the payment date or the log entry, so the two are not interchangeable.
void CambiarEstado(qint32 IdComp, quint8 IdEstado)
{
    QString sql = QStringLiteral("UPDATE Comprobantes\n  SET Estado:= %1").arg(IdEstado);
    // Only state 1 stamps FechaPago, with the database server's date. A later change to another
    // state leaves the stamped date in place.
    if (IdEstado == 1)
        sql += QStringLiteral("\n,FechaPago:= CURDATE()");
    sql += QStringLiteral("\nWHERE (Id_Comprobante = %1);").arg(IdComp);
    EjecutarScript(sql);
    LogUsuario(ALogUsrChgEstadoComp, IdComp, IdEstado);
}

// Sets the bare state: FechaPago is untouched and nothing is added to the user log here.
void SetEstadoManualComp(qint32 IdComp, quint8 Estado)
{
    EjecutarScript(
        QStringLiteral("UPDATE Comprobantes\n  SET Estado:= %1\nWHERE (Id_Comprobante = %2);").arg(Estado).arg(IdComp));
}

// Overwrites the balance with the given figure, written with 2 decimals; it is not worked out from
// the applications. The log entry is made after the update and carries 0 in place of a state.
void SetSaldoManualComp(qint32 IdComp, double Saldo)
{
    EjecutarScript(QStringLiteral("UPDATE Comprobantes\n  SET Saldo:= %1\nWHERE (Id_Comprobante = %2);")
                       .arg(RealMySqlStr(2, Saldo))
                       .arg(IdComp));
    LogUsuario(ALogUsrChgSaldoComp, IdComp, 0);
}

// Moves the voucher in the VAT book only; its own Fecha stays as it was.
void SetFechaLibroIVAComp(qint32 IdComp, TDateTime Fecha)
{
    EjecutarScript(QStringLiteral("UPDATE Comprobantes\n  SET FechaLibroIVA:= %1\nWHERE (Id_Comprobante = %2);")
                       .arg(FechaMySqlSTR(Fecha))
                       .arg(IdComp));
}

// An amount of 0 is ignored, so this cannot clear a figure stored earlier.
void SetEfectivoRecibidoEnCompCalc(qint32 IdComp, double EfectivoRecibido)
{
    if (IdComp == 0 || EfectivoRecibido == 0)
        return;
    EjecutarScript(QStringLiteral("UPDATE ComprobantesCalc\n  SET EfectivoRecibido:= %1\nWHERE (Id_Comp = %2);")
                       .arg(RealMySqlStr(2, EfectivoRecibido))
                       .arg(IdComp));
}

// Brings the header data of the calculated copy (dates, company, address, concept) into line with
// the voucher. Amounts are not copied. It is an UPDATE over both tables, so a voucher without a
// ComprobantesCalc row gets none from it. FECHA_y_Hora takes the same F.Fecha as Fecha.
void CopiarComprobanteACalc(qint32 IdComp)
{
    if (IdComp == 0)
        return;
    const QStringList lineas{
        QStringLiteral("UPDATE ComprobantesCalc AS C, Comprobantes AS F"),
        QStringLiteral("  SET C.Fecha         := F.Fecha,"),
        QStringLiteral("      C.FECHA_y_Hora  := F.Fecha,"),
        QStringLiteral("      C.VENCE         := F.Vence,"),
        QStringLiteral("      C.Id_Empresa    := F.Id_Empresa,"),
        QStringLiteral("      C.CodEmpresa    := F.CodigoEmpresa,"),
        QStringLiteral("      C.EmpresaNombre := F.NombreEmpresa,"),
        QStringLiteral("      C.TipoDocEmpresa:= F.TipoDocumento,"),
        QStringLiteral("      C.CUIT          := F.NroCUIT,"),
        QStringLiteral("      C.CodCondIVA    := F.CodCondIva,"),
        QStringLiteral("      C.DIRECCION     := F.DireccionEmpresa,"),
        QStringLiteral("      C.Localidad     := F.LocalidadEmpresa,"),
        QStringLiteral("      C.PROVINCIA     := F.ProvinciaEmpresa,"),
        QStringLiteral("      C.CodPROV       := F.CodigoProvincia,"),
        QStringLiteral("      C.CONCEPTO      := F.Concepto"),
        QStringLiteral("WHERE (C.Id_Comp = F.Id_Comprobante)AND(F.Id_Comprobante = %1);").arg(IdComp),
    };
    // A carriage return is white space to MySQL, so the joined lines read as one statement.
    EjecutarScript(lineas.join(QLatin1Char('\r')));
}

// Decides whether a voucher with this date may be entered. An empty date, an entity without a
// settings row and settings that are not active all let it through. Otherwise the date must lie
// within the allowed period, and a user with profile 1 may still confirm one that does not.
bool CheckFechaEnCompsPeriodoActivo(TDateTime Fecha, const TPreguntasPantalla& Preguntas)
{
    if (FechaVacia(Fecha))
        return true;
    const qint64 entidad = GetIdEntidadActiva();
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT * FROM ComprobantesPeriodoActivoDatos WHERE(Id_Entidad = %1);").arg(entidad));
    // An entity seen for the first time gets its settings row now, and this first voucher is
    // accepted without a range check. The query is finished first because the call runs its own
    // statements.
    if (!q.next()) {
        q.finish();
        InicComprobantesPeriodoActivo(entidad);
        return true;
    }
    const Fila f(q.record());
    if (!f.b("Activo"))
        return true;
    const int atras = int(f.i64("MesesAtras"));
    const int adelante = int(f.i64("MesesAdelante"));
    const bool soloMes = f.b("SoloMesEnCurso");
    q.finish();
    // The range is counted from the server's clock, so a wrong date on the workstation does not
    // shift it.
    const TDateTime ahora = ToTDateTime(GetServerDateTime());
    // Negative months are raised to 0 before the cast, since -1 as a quint16 would become 65535.
    // With the server at 15 May, 2 months back and 1 ahead, the range runs from 15 March to 15
    // June.
    bool ok =
        FechaEnRango(Fecha, RestaMeses(quint16(qMax(0, atras)), ahora), SumaMeses(quint16(qMax(0, adelante)), ahora));
    // This setting replaces the result above instead of narrowing it: on 15 May only 1 to 31 May
    // pass, even if the months back would have admitted 20 April.
    if (soloMes)
        ok = FechaEnRango(DateOf(Fecha), PrimerDiaDelMes(ahora), UltimoDiaDelMes(ahora));
    if (ok)
        return true;
    Preguntas.Aviso(
        MsgKind::Error,
        QStringLiteral("El Comprobante que desea dar de alta, se encuentra fuera del rango de tiempo establecido"));
    // The error notice is shown to everyone; only profile 1 is then asked, and that answer becomes
    // the result.
    if (EsPerfilUsuario(SetOfByte({1}), false))
        return Preguntas.PedirConfirmacion(QStringLiteral("Confirmar el Alta del comprobante fuera de Rango.?"));
    return false;
}

// Makes sure the entity has its settings row. The count is read first, so a repeated call adds no
// second row, and the insert gives only Id_Entidad, leaving the other columns to the table's
// defaults.
void InicComprobantesPeriodoActivo(qint64 IdEntidad)
{
    if (!ExisteDataModule())
        return;
    if (Valor<QString>(QStringLiteral("SELECT IF((COUNT(Id_CompsPeriodoActDato) > 0), 'S', 'N')AS Result\n"
                                      "FROM ComprobantesPeriodoActivoDatos\nWHERE (Id_Entidad = %1)")
                           .arg(IdEntidad)) != QLatin1String("S"))
        EjecutarScript(InsertValores(QStringLiteral("ComprobantesPeriodoActivoDatos"),
                                     {{QStringLiteral("Id_Entidad"), N(IdEntidad)}}));
}

} // namespace trv
