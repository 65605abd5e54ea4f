/*
 * Stores and reads the other-tax rows of a voucher and computes sums over them, over voucher
 * totals and over payment lines. Writing goes from the in-memory array to the text of one INSERT,
 * which is then run under an error guard. The sums build their SELECT piece by piece, adding a
 * condition only when its argument asks for it, and get a single value through Valor. Sets become
 * IN lists through one shared helper, and the sums over a period also carry the active user's
 * restrictions.
 */
#include "vouchers/OtrosTributos.h"

#include "core/data/Consulta.h"
#include "core/text/ByteSets.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/messages/AppMessage.h"
#include "core/settings/Log.h"
#include "core/data/Usuarios.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesLectura.h"

#include <QSqlQuery>
#include <QStringList>

namespace trv {

namespace {

// The active user's condition for the flags (company and branch as far as
// the user is restricted by them, and the state flags).
QString CondicionUsuarioActivo(TFiltrosGrals flags) { return GetFiltrosUsuarioActivoSQLStr(flags, QString()); }

QString Fecha(TDateTime f) { return FechaMySqlSTR(f); }

} // namespace

// Serves types, states and cash movement types alike, as all of them are sets of small numbers.
// The callers here test for an empty set first, because MySQL rejects an IN list with nothing in
// it.
QString SetOfTiposToStrIN(const SetOfTipoComprobante& s)
{
    TSetOfByte b;
    for (int m : s.members())
        b.set(size_t(m));
    return SetOfToStrIN(b);
}

QString InsertAROtrosTributosSQL(const TAROtrosTributos& OT)
{
    // Entry 1 decides for the whole array: ids 7, 0, 7 give two rows, while 0, 7, 7 give no
    // statement at all. It also ensures that there is at least one row after VALUES.
    if (OT[1].IdComp == 0)
        return QString();
    const ColumnMap<TROtrosTributos>& mapa = ColumnasOtrosTributos();
    QString sql = QStringLiteral("INSERT INTO ") + mapa.tabla() + QLatin1Char('(') +
                  mapa.listaInsert(QStringLiteral("\n")) + QStringLiteral(")VALUES\n");
    QStringList filas;
    for (const TROtrosTributos& r : OT) {
        if (r.IdComp == 0)
            continue; // an empty entry is skipped, the walk goes on
        filas << QLatin1Char('(') + mapa.valoresInsert(r) + QStringLiteral("),");
    }
    sql += filas.join(QLatin1Char('\n'));
    // Each row was added with a trailing comma, so the text ends as "(a),\n(b),". Dropping the
    // last character leaves valid SQL for the semicolon to close.
    sql.chop(1);
    sql += QLatin1Char(';');
    return sql;
}

bool InsertAROtrosTributos(const TAROtrosTributos& OT)
{
    const QString sql = InsertAROtrosTributosSQL(OT);
    // An empty array gives false without a message, while a database error gives false after one;
    // the result alone does not tell them apart.
    if (sql.isEmpty())
        return false;
    return RunGuarded([&] { Conexion().exec(sql); }, QStringLiteral("Error al grabar Otros Tributos del Comprobante."));
}

bool GetAROtrosTributos(qint32 IdComp, bool PorCertificado, TAROtrosTributos& OT)
{
    if (IdComp == 0)
        return false;
    // Cleared before the query so that, when this voucher has fewer rows than the one read before,
    // no old entries remain after the last one.
    VaciarAROtrosTributos(OT);
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT *\nFROM ComprobantesFacturasOtrosTributos\nWHERE (%1 = %2)AND NOT(Estado = 22)")
            .arg(PorCertificado ? QStringLiteral("Id_CompCertificado") : QStringLiteral("Id_Comprobante"))
            .arg(IdComp));
    // `i` is the number of entries filled. It is raised before use, so the first row lands in
    // OT[1]; at 88 the loop stops and further rows are left unread. The condition NOT(Estado = 22)
    // also leaves out a row whose Estado is null, since the negation of null is not true.
    int i = 0;
    while (q.next() && i < TAROtrosTributos::count) {
        ColumnasOtrosTributos().leer(q.record(), OT[++i]);
    }
    return i > 0;
}

// Looks only at Id_Comprobante; rows that merely name this id as their certificate do not count.
double GetImporteTotalFromOtrosTibutos(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    return Valor<double>(QStringLiteral("SELECT SUM(Importe)AS Result\nFROM ComprobantesFacturasOtrosTributos\n"
                                        "WHERE (Id_Comprobante = %1)AND NOT(Estado = 22)")
                             .arg(IdComp));
}

double GetImporteTotalxTipoComp(bool PorEmpresa, qint32 IdEmpresa, const SetOfTipoComprobante& SoTipos,
                                const SetOfEstadoComprobante& SoEstados, TDateTime FDesde, TDateTime FHasta)
{
    if (SoTipos.isEmpty())
        return 0; // no type: nothing to add (and no "IN()" to send)
    QString sql = QStringLiteral("SELECT SUM(Total)AS Result\nFROM Comprobantes\nWHERE (TipoComprobante IN(%1))")
                      .arg(SetOfTiposToStrIN(SoTipos));
    // An empty set of states means no condition on the state here, whereas an empty set of types
    // ends the function with 0.
    if (!SoEstados.isEmpty())
        sql += QStringLiteral("\n      AND(Estado IN(%1))").arg(SetOfTiposToStrIN(SoEstados));
    if (PorEmpresa)
        sql += QStringLiteral("\n      AND(Id_Empresa = %1)").arg(IdEmpresa);
    // Each date is tested alone, so an empty one leaves that end of the period open. Both limits
    // are inclusive.
    if (!FechaVacia(FDesde))
        sql += QStringLiteral("\n      AND(Fecha >= %1)").arg(Fecha(FDesde));
    if (!FechaVacia(FHasta))
        sql += QStringLiteral("\n      AND(Fecha <= %1)").arg(Fecha(FHasta));
    // The condition is joined straight after AND, so it must not be empty and must start with a
    // bracket or a blank.
    sql += QStringLiteral("\n      AND") + CondicionUsuarioActivo({fgIdEnt, fgIdSuc, fgEAnulado, fgEEliminado});
    return Valor<double>(sql);
}

double GetCampoImporteFROMComprobante(qint32 IdComp, const QString& FieldName)
{
    if (IdComp == 0 || FieldName.trimmed().isEmpty())
        return 0;
    // A column name cannot be sent as a quoted value, so the SQL uses the name this check returns
    // and not the caller's text. A blank name has already been answered with 0 and does not reach
    // the check.
    const QString columna = ColumnaDeComprobantes(FieldName, "GetCampoImporteFROMComprobante");
    return Valor<double>(QStringLiteral("SELECT %1 AS Result\nFROM Comprobantes\nWHERE (Id_Comprobante = %2);")
                             .arg(columna)
                             .arg(IdComp));
}

// An empty set of payment means gives 0 and not the sum of all lines.
double GetImporteFromCobroPagoXTipoMovCaja(qint32 IdCobroPago, const SetOfTipoComprobante& SOBTiposMovsCaja)
{
    if (IdCobroPago == 0 || SOBTiposMovsCaja.isEmpty())
        return 0;
    return Valor<double>(QStringLiteral("SELECT SUM(Importe)AS Result\nFROM ComprobantesFormaPagoDetalle\n"
                                        "WHERE (Id_Comprobante = %1)AND NOT(Estado = 22)\n"
                                        "AND(TipoMovCaja IN (%2));")
                             .arg(IdCobroPago)
                             .arg(SetOfTiposToStrIN(SOBTiposMovsCaja)));
}

// Both dates go into the query untested, unlike in GetImporteTotalxTipoComp, so the caller must
// give a real start and end.
double GetBaseImpAcumuladaXTipoTributo(bool PorEmpresa, qint32 IdEmpresa,
                                       const SetOfTipoComprobante& EnGrupoDeComprobantes, bool EsPercepcion,
                                       quint16 IdTributo, const QString& CodigoRegimen, TDateTime FDesde,
                                       TDateTime FHasta)
{
    QString sql = QStringLiteral("SELECT SUM(BaseImp)AS Result\nFROM ComprobantesFacturasOtrosTributos\n"
                                 "WHERE (Fecha >= %1)AND(Fecha <= %2)")
                      .arg(Fecha(FDesde), Fecha(FHasta));
    if (PorEmpresa)
        sql += QStringLiteral("\nAND(Id_Empresa = %1)").arg(IdEmpresa);
    if (!EnGrupoDeComprobantes.isEmpty())
        sql += QStringLiteral("\nAND(GetTipoComprobante(Id_Comprobante) IN (%1))")
                   .arg(SetOfTiposToStrIN(EnGrupoDeComprobantes));
    // Group 2 selects perceptions and group 1 withholdings.
    sql += QStringLiteral("\nAND(Id_GrupoAFIP = %1)").arg(EsPercepcion ? QStringLiteral("2") : QStringLiteral("1"));
    sql += QStringLiteral("\nAND(Id_Tributo = %1)").arg(IdTributo);
    // An empty code adds no condition, so the sum then covers all regimes of the tax.
    if (!CodigoRegimen.isEmpty())
        // "078" and "78" are the same regime: certificates keep the zeros.
        sql += QStringLiteral("\nAND(TRIM(LEADING '0' FROM CodigoRegimen) = TRIM(LEADING '0' FROM %1))")
                   .arg(QuotedStrMySql(CodigoRegimen));
    // The branch flag is not passed here, so the base is not narrowed by the user's branch as the
    // voucher totals are.
    sql += QStringLiteral("\nAND") + CondicionUsuarioActivo({fgIdEnt, fgEAnulado, fgEEliminado});
    // The WHERE fixes one Id_Tributo, so there is at most one group. With GROUP BY, a search
    // without matches returns no row, where a bare SUM would return one row holding null.
    sql += QStringLiteral("\nGROUP BY Id_Tributo");
    QueryDebug(QStringLiteral("DtModComprobantes"), QStringLiteral("MyQReal"), sql);
    return Valor<double>(sql);
}

// Works like GetBaseImpAcumuladaXTipoTributo but adds up Importe instead of BaseImp, and selects
// by certificate type instead of by voucher type. Here too both dates are required.
double GetTotalImporteRetencion(bool PorEmpresa, qint32 IdEmpresa, quint8 TipoRentencion, quint8 IdTributo,
                                const QString& CodigoRegimen, TDateTime FDesde, TDateTime FHasta)
{
    QString sql = QStringLiteral("SELECT SUM(Importe)AS Result\nFROM ComprobantesFacturasOtrosTributos\n"
                                 "WHERE (Fecha >= %1)AND(Fecha <= %2)")
                      .arg(Fecha(FDesde), Fecha(FHasta));
    if (PorEmpresa)
        sql += QStringLiteral("\nAND(Id_Empresa = %1)").arg(IdEmpresa);
    sql += QStringLiteral("\nAND(TipoCompCertificado = %1)").arg(TipoRentencion);
    // Fixed to group 1, so perceptions never enter this total.
    sql += QStringLiteral("\nAND(Id_GrupoAFIP = 1)");
    sql += QStringLiteral("\nAND(Id_Tributo = %1)").arg(IdTributo);
    if (!CodigoRegimen.isEmpty())
        // "078" and "78" are the same regime: certificates keep the zeros.
        sql += QStringLiteral("\nAND(TRIM(LEADING '0' FROM CodigoRegimen) = TRIM(LEADING '0' FROM %1))")
                   .arg(QuotedStrMySql(CodigoRegimen));
    sql += QStringLiteral("\nAND") + CondicionUsuarioActivo({fgIdEnt, fgEAnulado, fgEEliminado});
    sql += QStringLiteral("\nGROUP BY TipoCompCertificado");
    return Valor<double>(sql);
}

// Takes the code from the row with the latest Fecha; among rows of the same date the server picks
// one. A row with a null code is left out as well, because NOT of a null comparison is not true.
QString GetUltCodigoRegimenRetPerc(qint32 IdEmpresa, quint8 TipoComp)
{
    if (IdEmpresa == 0 || TipoComp == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT CodigoRegimen AS Result\nFROM ComprobantesFacturasOtrosTributos\n"
                                         "WHERE (TipoCompCertificado = %1)AND(Id_Empresa = %2)\n"
                                         "AND NOT(CodigoRegimen = '099')AND NOT(CodigoRegimen = '499')\n"
                                         "AND %3\n"
                                         "ORDER BY Fecha DESC\n"
                                         "LIMIT 1;")
                              .arg(TipoComp)
                              .arg(IdEmpresa)
                              .arg(CondicionUsuarioActivo({fgIdEnt, fgEAnulado, fgEEliminado})));
}

} // namespace trv
