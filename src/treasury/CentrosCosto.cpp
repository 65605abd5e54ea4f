#include "treasury/CentrosCosto.h"

#include "core/settings/LogFalla.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/VouchersDb.h"

#include <QStringList>

namespace trv {

namespace {

QString N(qint64 n) { return QString::number(n); }
QString Lineas(const QStringList& l) { return l.join(QLatin1Char('\n')); }

void Ejecutar(const QString& sql) { ExecuteScriptSQL(sql, false, false); }

QString Mayus(const QString& s) { return StrMySqlStr(s.toUpper()); }

} // namespace

qint32 GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(qint32 IdSubCCCpto)
{
    if (IdSubCCCpto == 0)
        return 0;
    return qint32(ValorEntero(QStringLiteral("SELECT GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(") + N(IdSubCCCpto) +
                              QStringLiteral(")AS Result;")));
}

QString GetCentroDeCostoConceptoDescripcion(qint32 IdCCCpto)
{
    if (IdCCCpto == 0)
        return QString();
    return ValorTexto(QStringLiteral("SELECT GetCentroDeCostoConceptoDescripcion(") + N(IdCCCpto) +
                      QStringLiteral(")AS Result;"));
}

QString GeCentroDeCostosubConceptoDescripcion(qint32 IdSubCCCpto)
{
    if (IdSubCCCpto == 0)
        return QString();
    return ValorTexto(QStringLiteral("SELECT GetCentroDeCostoSubConceptoDescripcion(") + N(IdSubCCCpto) +
                      QStringLiteral(")AS Result;"));
}

qint32 GetCentroDeCostoGetIdCCSubCptoFromEmpresa(qint32 IdEmpresa)
{
    if (IdEmpresa == 0)
        return 0;
    return qint32(ValorEntero(QStringLiteral("SELECT Id_SubCCCpto AS Result FROM Empresas WHERE (Id_Empresa = ") +
                              N(IdEmpresa) + QStringLiteral(");")));
}

bool InsertCajaCentroDeCostosDet(qint32 IdSubCCCpto, qint32 IdComprobante, qint32 IdEmpresa, TDateTime Fecha,
                                 double Importe)
{
    if (IdSubCCCpto == 0)
        return false;
    const QString sql = Lineas(
        {QStringLiteral("INSERT INTO CajaCentroDeCostosDet(Id_Entidad, Id_Sucursal, Id_CajaEnt, Id_Comprobante, "
                        "Id_CCCpto, Id_SubCCCpto, Id_Empresa, Fecha, Hora, Importe)"),
         QStringLiteral("VALUES(") + Int64MySqlStr(GetIdEntidadActiva()) + QStringLiteral(", ") +
             IntMySqlStr(GetIdSucursalActiva()) + QStringLiteral(", NULL, ") + IntMySqlStr(IdComprobante) +
             QStringLiteral(", GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(") + N(IdSubCCCpto) + QStringLiteral("), ") +
             IntMySqlStr(IdSubCCCpto) + QStringLiteral(", ") + IntMySqlStr(IdEmpresa) + QStringLiteral(", ") +
             FechaMySqlSTR(Fecha) + QStringLiteral(", CURTIME(), ") + RealMySqlStr(2, Importe) + QStringLiteral(");")});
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
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteCajaCentroDeCostosDetWithComprobante = [](qint32 IdComp) {
        return DeleteCajaCentroDeCostosDetWithComprobante(IdComp);
    };
    SetAnulacionOtrosSubsistemas(h);
}

int GetCantSubConceptos(qint32 IdCCCpto)
{
    return int(ValorEntero(QStringLiteral("SELECT COUNT(*) AS Result FROM CajaCentroDeCostosSubConceptos "
                                          "WHERE (Id_CCCpto = ") +
                           N(IdCCCpto) + QStringLiteral(")AND NOT(Estado = 22);")));
}

void InsertCentroDeCostoConcepto(const TRCentroDeCostoCpto& C)
{
    Ejecutar(Lineas({QStringLiteral("INSERT INTO CajaCentroDeCostosConceptos(Id_Entidad, Codigo, Descripcion, "
                                    "ChequearLimite, Limite)"),
                     QStringLiteral("VALUES(") + Int64MySqlStr(GetIdEntidadActiva()) + QStringLiteral(", ") +
                         Mayus(C.Codigo) + QStringLiteral(", ") + Mayus(C.Descripcion) + QStringLiteral(", ") +
                         BoolMySqlStr(C.ChkLimite) + QStringLiteral(", ") + RealMySqlStr(2, C.Limite) +
                         QStringLiteral(");")}));
}

void UpdateCentroDeCostoConcepto(qint32 IdCCCpto, const TRCentroDeCostoCpto& C)
{
    Ejecutar(Lineas({QStringLiteral("UPDATE CajaCentroDeCostosConceptos"),
                     QStringLiteral("  SET Codigo:= ") + Mayus(C.Codigo) + QLatin1Char(','),
                     QStringLiteral("      Descripcion:= ") + Mayus(C.Descripcion) + QLatin1Char(','),
                     QStringLiteral("      Limite:= ") + RealMySqlStr(2, C.Limite) + QLatin1Char(','),
                     QStringLiteral("      ChequearLimite:= ") + BoolMySqlStr(C.ChkLimite),
                     QStringLiteral("WHERE (Id_CCCpto = ") + N(IdCCCpto) + QStringLiteral(");")}));
}

bool EliminaCentroDeCostoConcepto(qint32 IdCCCpto)
{
    if (GetCantSubConceptos(IdCCCpto) > 0)
        throw AppError(MsjConceptoConSubConceptos);
    Ejecutar(QStringLiteral("UPDATE CajaCentroDeCostosConceptos\n  SET Estado:= 22\nWHERE (Id_CCCpto = ") + N(IdCCCpto) +
             QStringLiteral(");"));
    return true;
}

void InsertCentroDeCostoSubConcepto(qint32 IdCCCpto, const TRCentroDeCostoCpto& C)
{
    Ejecutar(Lineas({QStringLiteral("INSERT INTO CajaCentroDeCostosSubConceptos(Id_Entidad, Id_CCCpto, Codigo, "
                                    "Descripcion, Limite, ChequearLimite)"),
                     QStringLiteral("VALUES(") + Int64MySqlStr(GetIdEntidadActiva()) + QStringLiteral(", ") +
                         IntMySqlStr(IdCCCpto) + QStringLiteral(", ") + Mayus(C.Codigo) + QStringLiteral(", ") +
                         Mayus(C.Descripcion) + QStringLiteral(", ") + RealMySqlStr(2, C.Limite) + QStringLiteral(", ") +
                         BoolMySqlStr(C.ChkLimite) + QStringLiteral(");")}));
}

void UpdateCentroDeCostoSubConcepto(qint32 IdSubCCCpto, const TRCentroDeCostoCpto& C)
{
    Ejecutar(Lineas({QStringLiteral("UPDATE CajaCentroDeCostosSubConceptos"),
                     QStringLiteral("  SET Codigo:= ") + Mayus(C.Codigo) + QLatin1Char(','),
                     QStringLiteral("      Descripcion:= ") + Mayus(C.Descripcion) + QLatin1Char(','),
                     QStringLiteral("      Limite:= ") + RealMySqlStr(2, C.Limite) + QLatin1Char(','),
                     QStringLiteral("      ChequearLimite:= ") + BoolMySqlStr(C.ChkLimite),
                     QStringLiteral("WHERE (Id_SubCCCpto = ") + N(IdSubCCCpto) + QStringLiteral(");")}));
}

void EliminaCentroDeCostoSubConcepto(qint32 IdSubCCCpto)
{
    Ejecutar(QStringLiteral("UPDATE CajaCentroDeCostosSubConceptos\n  SET Estado:= 22\nWHERE (Id_SubCCCpto = ") +
             N(IdSubCCCpto) + QStringLiteral(");"));
}

} // namespace trv
