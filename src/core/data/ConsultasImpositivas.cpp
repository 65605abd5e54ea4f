/*
 * Answers small tax and configuration questions, nearly all with a one-row SELECT written on the
 * spot. Most functions pass their text to Resultado, which yields an invalid QVariant when there
 * is no data module or no row, and the conversion that follows turns that into 0, false or an
 * empty text. The agent questions share BusquedaAgente, so the yes-or-no form and the one that
 * returns id and concept filter by the same company, tax and province. GetEqCodProvinciaSisEnAFIP
 * alone needs no database, as its table is in the code.
 */
#include "core/data/ConsultasImpositivas.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"

#include <QSqlQuery>

namespace trv {

namespace {

// Every look-up of the unit answers 0, an empty text or false without the
// data module, as for a missing row.
QVariant Resultado(const QString& sql) { return ExisteDataModule() ? Valor<QVariant>(sql) : QVariant(); }

// Text of the TipoAgente member the search compares with.
QString TipoAgenteTexto(bool EsPercepcion)
{
    return EsPercepcion ? QStringLiteral("'Percepción'") : QStringLiteral("'Retención'");
}

// The agent search of the active company: type of agent (as given), tax and,
// when not 0, province.
QString BusquedaAgente(const QString& columnas, const QString& tipoAgente, quint8 IdTributo, quint8 IdProvincia)
{
    // The general filters stand directly after WHERE and the other conditions are chained with
    // AND, so the filter text has to supply the first condition. tipoAgente is written as
    // received: a quoted text or a bare member number.
    QString sql = QStringLiteral("SELECT ") + columnas + QStringLiteral("\nFROM Entidades_AgentePercRet\nWHERE") +
                  GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()) + QStringLiteral("\n  AND(TipoAgente = ") +
                  tipoAgente + QStringLiteral(")") + QStringLiteral("\n  AND(Id_TipoTributo = ") + N(IdTributo) +
                  QStringLiteral(")");
    // Province 0 adds no condition, so a row of any province answers; with 3 only rows whose
    // Id_Provincia is 3 do.
    if (IdProvincia != 0)
        sql += QStringLiteral("\n  AND(Id_Provincia = ") + N(IdProvincia) + QStringLiteral(")");
    return sql + QStringLiteral("\nLIMIT 1");
}

// columna becomes part of the statement unquoted, so it must be a column name fixed in the code,
// as the callers at the end of the unit pass it.
bool ReglaPtoVta(const char* columna, int IdPtoVta)
{
    // A NULL rule converts to false, just like a missing row.
    return Resultado(QStringLiteral("SELECT %1 AS Result\nFROM PuntosDeVentas\nWHERE (Id_PtoVta = %2)\nLIMIT 1")
                         .arg(QLatin1String(columna), N(IdPtoVta)))
        .toBool();
}

bool ReglaSucursal(const char* columna, int IdSuc)
{
    return Resultado(QStringLiteral("SELECT %1 AS Result\nFROM Sucursales\nWHERE (Id_Sucursal = %2)\nLIMIT 1")
                         .arg(QLatin1String(columna), N(IdSuc)))
        .toBool();
}

} // namespace

double GetPorcTasaIva(quint8 IdTasa)
{
    return Resultado(
               QStringLiteral("SELECT PorcIVA AS Result\nFROM TasasIva\nWHERE (Id_TasaIVA = %1)\nLIMIT 1").arg(IdTasa))
        .toDouble();
}

quint8 GetEqCodCondicionIVAAFIP(quint8 IdCondSis)
{
    return quint8(Resultado(QStringLiteral("SELECT TipoAFIP AS Result\nFROM vxtables.CondicionesIVAges\n"
                                           "WHERE (Tipo = %1)\nLIMIT 1")
                                .arg(IdCondSis))
                      .toUInt());
}

quint8 GetEqCodProvinciaSisEnAFIP(quint8 CodProvAFIP)
{
    // Agency code (index) to the system's code; 0 where the agency has none.
    static constexpr quint8 kSistema[25] = {1,  2,  3, 4, 5, 8, 10, 13, 12, 17, 18, 19, 21,
                                            22, 24, 0, 6, 7, 9, 14, 15, 11, 16, 20, 23};
    // The bound is tested before indexing because a quint8 reaches 255 and the table ends at 24.
    // Code 5 gives 8, code 16 gives 6, and 15 gives 0.
    return CodProvAFIP < 25 ? kSistema[CodProvAFIP] : 0;
}

QString GetDescripcionTributo(quint16 IdTributo)
{
    return Resultado(QStringLiteral("SELECT Descripcion AS Result\nFROM vxtables.TiposTributos\n"
                                    "WHERE (Id_TipoTributo = %1)\nLIMIT 1")
                         .arg(IdTributo))
        .toString();
}

QString GetProvincia(quint16 IdProvincia)
{
    return Resultado(QStringLiteral("SELECT Provincia AS Result\nFROM vxtables.Provincias\n"
                                    "WHERE (Id_Provincia = %1)\nLIMIT 1")
                         .arg(IdProvincia))
        .toString();
}

QString GetPais(quint16 IdPais)
{
    if (IdPais == 0)
        return QString();
    return Resultado(QStringLiteral("SELECT vxtables.GetPais(%1) AS Result").arg(IdPais)).toString();
}

int GetPrimerCodActividadAfip(qint64 IdEnt)
{
    // The first activity is the one with the lowest Id_EntActividades; without the ORDER BY, LIMIT
    // 1 could return a different one from call to call.
    return Resultado(QStringLiteral("SELECT CodActividad AS Result\nFROM Entidades_Actividades\n"
                                    "WHERE (Id_Entidad = %1)\n  AND%2\nORDER BY Id_EntActividades\nLIMIT 1")
                         .arg(N(IdEnt), GetFiltrosGralesSQLStr({fgEEliminado}, QString())))
        .toInt();
}

bool SoyAgentePercRet(bool EsPercepcion, quint8 IdTributo, quint8 IdProvincia)
{
    // A missing row or a NULL id converts to 0, so only a positive id counts as being an agent.
    return Resultado(BusquedaAgente(QStringLiteral("Id_AgentePercRet AS Result"), TipoAgenteTexto(EsPercepcion),
                                    IdTributo, IdProvincia))
               .toLongLong() > 0;
}

bool SoyAgenteDeAlgunaRetencion()
{
    // Neither tax nor province is filtered here: one withholding row of the company is enough.
    return Resultado(QStringLiteral("SELECT COUNT(*) AS Result\nFROM Entidades_AgentePercRet\nWHERE") +
                     GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()) +
                     QStringLiteral("\n  AND(TipoAgente = ") + TipoAgenteTexto(false) + QStringLiteral(")"))
               .toLongLong() > 0;
}

bool GetIdAgenteCptoPercRet(bool EsPercepcion, quint8 IdTTributo, quint8 IdProvincia, int& IdAgPercRet,
                            QString& Concepto)
{
    // Cleared before the first exit, so that no failed search leaves the caller with the concept
    // of an earlier one.
    Concepto.clear();
    // Two columns are needed, so the query bypasses Resultado and has to make its own check for
    // the data module before using the connection.
    if (!ExisteDataModule())
        return false;
    // The enumeration compared by member number: 1 perception, 2 withholding.
    QSqlQuery q = Conexion().query(BusquedaAgente(QStringLiteral("Id_AgentePercRet, Concepto"),
                                                  EsPercepcion ? QStringLiteral("1") : QStringLiteral("2"), IdTTributo,
                                                  IdProvincia));
    // An id of 0 or less counts as not found, which keeps this answer in line with
    // SoyAgentePercRet.
    if (!q.next() || q.value(0).toLongLong() <= 0)
        return false;
    IdAgPercRet = q.value(0).toInt();
    Concepto = q.value(1).toString();
    return true;
}

quint8 GetTipoPapelPtoVta(int IdPtoVta)
{
    return quint8(Resultado(QStringLiteral("SELECT TipoPapel AS Result\nFROM PuntosDeVentas\n"
                                           "WHERE (Id_PtoVta = %1)\nLIMIT 1")
                                .arg(N(IdPtoVta)))
                      .toUInt());
}

QString GetTipoCompNota(int IdPtoVta, quint8 TipoComp)
{
    // Nota is taken as bytes and decoded as UTF-8, which gives the same text whether the driver
    // delivered a byte array or a string.
    const QVariant v = Resultado(QStringLiteral("SELECT Nota AS Result\nFROM NumeradoresComprobantes\n"
                                                "WHERE (Id_PtoVta = %1)AND(Tipo = %2)\nLIMIT 1")
                                     .arg(N(IdPtoVta), N(TipoComp)));
    return QString::fromUtf8(v.toByteArray());
}

bool EsMismoNroFactNDebNCre(int IdPtoVta) { return ReglaPtoVta("MismoNroFactNDebNCre", IdPtoVta); }
bool ConfirmaAlAutorizarFE(int IdPtoVta) { return ReglaPtoVta("ConfirmaAlAutorizarFE", IdPtoVta); }
bool RemitoEmiteGuiaTransporte(int IdPtoVta) { return ReglaPtoVta("RemitoEmiteGuiaT", IdPtoVta); }
bool EmiteReciboX(int IdSuc) { return ReglaSucursal("EmiteReciboX", IdSuc); }
bool EmiteRecibosLegales(int IdSuc) { return ReglaSucursal("EmiteRecibosLegales", IdSuc); }

} // namespace trv
