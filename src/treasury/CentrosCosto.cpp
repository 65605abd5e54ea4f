/*
 * Looks up, charges and maintains cost centres through SQL text sent to the database. The look-ups
 * fetch a single value, while inserts and edits fill a record and let a column map turn it into
 * the statement. Deleting sets Estado to 22 and keeps the row, so the count and the two grid
 * queries leave that state out. The two functions that write voucher detail rows log a DbError and
 * return false; the concept and sub-concept statements let it reach the caller.
 */
#include "treasury/CentrosCosto.h"

#include "core/data/Consulta.h"
#include "core/settings/LogFalla.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"
#include "treasury/CentrosCostoColumnas.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <QStringList>

namespace trv {

namespace {

void Ejecutar(const QString& sql) { ExecuteScriptSQL(sql, false, false); }

// The row of a concept or sub-concept as the window gives it, in capitals.
TRCentroDeCostoFila FilaCentro(qint64 id, qint64 idCCCpto, const TRCentroDeCostoCpto& C)
{
    // Serves both inserts and updates: id 0 means a new row, any other id the row to change.
    TRCentroDeCostoFila f;
    f.Id = id;
    // The active entity is looked up for a new row only. An update carries 0 here, which does no
    // harm because kEditables does not name Id_Entidad.
    f.IdEntidad = id == 0 ? GetIdEntidadActiva() : 0;
    f.IdCCCpto = idCCCpto;
    f.Codigo = C.Codigo.toUpper();
    f.Descripcion = C.Descripcion.toUpper();
    f.ChequearLimite = C.ChkLimite;
    f.Limite = C.Limite;
    return f;
}

// What the window edits of a concept or sub-concept.
const QStringList kEditables{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Limite"),
                             QStringLiteral("ChequearLimite")};

} // namespace

qint32 GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(qint32 IdSubCCCpto)
{
    // Id 0 means no sub-concept and is answered without a query; the look-ups below treat their 0
    // in the same way.
    if (IdSubCCCpto == 0)
        return 0;
    return qint32(Valor<qint64>(QStringLiteral("SELECT GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(") + N(IdSubCCCpto) +
                                QStringLiteral(")AS Result;")));
}

QString GetCentroDeCostoConceptoDescripcion(qint32 IdCCCpto)
{
    if (IdCCCpto == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT GetCentroDeCostoConceptoDescripcion(") + N(IdCCCpto) +
                          QStringLiteral(")AS Result;"));
}

QString GeCentroDeCostosubConceptoDescripcion(qint32 IdSubCCCpto)
{
    if (IdSubCCCpto == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT GetCentroDeCostoSubConceptoDescripcion(") + N(IdSubCCCpto) +
                          QStringLiteral(")AS Result;"));
}

qint32 GetCentroDeCostoGetIdCCSubCptoFromEmpresa(qint32 IdEmpresa)
{
    if (IdEmpresa == 0)
        return 0;
    return qint32(Valor<qint64>(QStringLiteral("SELECT Id_SubCCCpto AS Result FROM Empresas WHERE (Id_Empresa = ") +
                                N(IdEmpresa) + QStringLiteral(");")));
}

bool InsertCajaCentroDeCostosDet(qint32 IdSubCCCpto, qint32 IdComprobante, qint32 IdEmpresa, TDateTime Fecha,
                                 double Importe)
{
    if (IdSubCCCpto == 0)
        return false;
    // IdCCDet and IdCajaEnt are not given, so they stay at 0 from the record's defaults. The
    // concept is not needed either: the column map derives it from IdSubCCCpto.
    TRCentroDeCostoDet d;
    d.IdEntidad = GetIdEntidadActiva();
    d.IdSucursal = GetIdSucursalActiva();
    d.IdComprobante = IdComprobante;
    d.IdSubCCCpto = IdSubCCCpto;
    d.IdEmpresa = IdEmpresa;
    d.Fecha = Fecha;
    d.Importe = Importe;
    const QString sql = ColumnasCentroDeCostoDet().insert(d);
    // Only a DbError becomes false. An exception of another type still leaves the function, so
    // callers cannot treat it as one that never throws.
    try {
        ExecuteScriptSQL(sql, LeerIniQueryDebug(), false);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Centro de costos del comprobante %1 no escrito").arg(IdComprobante), e);
        return false;
    }
    return true;
}

bool DeleteCajaCentroDeCostosDetWithComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return false;
    // One statement marks the detail rows of the voucher together. A voucher with no rows also
    // gives true, since only a database error counts as failure.
    try {
        ExecuteScriptSQL(QStringLiteral("UPDATE CajaCentroDeCostosDet\r  SET Estado:= 22\rWHERE (Id_Comprobante = ") +
                             N(IdComp) + QStringLiteral(");"),
                         false, false);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Centros de costos del comprobante %1 sin marcar").arg(IdComp), e);
        return false;
    }
    return true;
}

void InstalarAnulacionCentrosCosto()
{
    // Takes the installed set of steps, replaces one and puts the set back. Starting from an empty
    // set would drop the steps other modules had installed.
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteCajaCentroDeCostosDetWithComprobante = [](qint32 IdComp) {
        return DeleteCajaCentroDeCostosDetWithComprobante(IdComp);
    };
    SetAnulacionOtrosSubsistemas(h);
}

int GetCantSubConceptos(qint32 IdCCCpto)
{
    return int(Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM CajaCentroDeCostosSubConceptos "
                                            "WHERE (Id_CCCpto = ") +
                             N(IdCCCpto) + QStringLiteral(")AND NOT(Estado = 22);")));
}

void InsertCentroDeCostoConcepto(const TRCentroDeCostoCpto& C)
{
    // Both ids are 0: the first makes it a new row, and the second is not used because the concept
    // map has no parent column.
    Ejecutar(ColumnasCentroDeCostoConcepto().insert(FilaCentro(0, 0, C)));
}

void UpdateCentroDeCostoConcepto(qint32 IdCCCpto, const TRCentroDeCostoCpto& C)
{
    Ejecutar(ColumnasCentroDeCostoConcepto().update(FilaCentro(IdCCCpto, 0, C), kEditables));
}

bool EliminaCentroDeCostoConcepto(qint32 IdCCCpto)
{
    // The check must come before the update, or live sub-concepts would be left under a deleted
    // concept. With two live sub-concepts it throws; once both are in state 22 the count is 0 and
    // the concept can go.
    if (GetCantSubConceptos(IdCCCpto) > 0)
        throw AppError(MsjConceptoConSubConceptos);
    Ejecutar(QStringLiteral("UPDATE CajaCentroDeCostosConceptos\n  SET Estado:= 22\nWHERE (Id_CCCpto = ") +
             N(IdCCCpto) + QStringLiteral(");"));
    return true;
}

void InsertCentroDeCostoSubConcepto(qint32 IdCCCpto, const TRCentroDeCostoCpto& C)
{
    // The parent concept is written here, at creation, and the update below does not change it.
    Ejecutar(ColumnasCentroDeCostoSubConcepto().insert(FilaCentro(0, IdCCCpto, C)));
}

void UpdateCentroDeCostoSubConcepto(qint32 IdSubCCCpto, const TRCentroDeCostoCpto& C)
{
    // The 0 passed as parent is not stored, as Id_CCCpto is outside kEditables; the sub-concept
    // stays under its concept.
    Ejecutar(ColumnasCentroDeCostoSubConcepto().update(FilaCentro(IdSubCCCpto, 0, C), kEditables));
}

void EliminaCentroDeCostoSubConcepto(qint32 IdSubCCCpto)
{
    Ejecutar(QStringLiteral("UPDATE CajaCentroDeCostosSubConceptos\n  SET Estado:= 22\nWHERE (Id_SubCCCpto = ") +
             N(IdSubCCCpto) + QStringLiteral(");"));
}

QString ConsultaConceptosCentroDeCosto()
{
    return QStringLiteral(
               "SELECT Id_CCCpto, Codigo, Descripcion, Limite, ChequearLimite\nFROM CajaCentroDeCostosConceptos\n"
               "WHERE (Id_Entidad = ") +
           N(GetIdEntidadActiva()) + QStringLiteral(")AND NOT(Estado = 22)\nORDER BY Codigo;");
}

QString ConsultaSubConceptosCentroDeCosto(qint32 IdCCCpto)
{
    return QStringLiteral("SELECT Id_SubCCCpto, Codigo, Descripcion, Limite, ChequearLimite\n"
                          "FROM CajaCentroDeCostosSubConceptos\nWHERE (Id_CCCpto = ") +
           N(IdCCCpto) + QStringLiteral(")AND NOT(Estado = 22)\nORDER BY Codigo;");
}

} // namespace trv
