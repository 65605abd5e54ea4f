/*
 * Opens the dispatch record of a saved voucher and adds stages to it. InicExpedicionComprobante
 * writes the record and its first row of stages in one transaction and lets database errors
 * through, while the functions that add a later stage or follow an annulment log the error and
 * return false. The stage itself is passed as SQL text, so the database's stage functions choose
 * it during the insert. InstalarAnulacionExpedicion connects the record to voucher annulment and
 * has to run before an annulment can reach it by that route.
 */
#include "invoicing/Expedicion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/DbError.h"
#include "core/settings/LogFalla.h"
#include "invoicing/ExpedicionColumnas.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesLectura.h"

namespace trv {

namespace {

const QString kTablaExpedicion = QStringLiteral("ExpedicionComprobantes");

bool HayTablasExpedicion()
{
    return ExisteTabla(kTablaExpedicion) && ExisteTabla(QStringLiteral("ExpedicionComprobantesEstadosExp"));
}

// estadoSql goes into the statement as an expression, not as a quoted value, so it must be valid
// SQL such as a call to a stage function.
QString InsertEstado(qint64 IdExpComp, const QString& estadoSql)
{
    TRExpedicionEstadoExp e;
    e.IdExpComp = IdExpComp;
    e.EstadoExpSql = estadoSql;
    e.IdUsuario = UsuarioActivo.IdUsuario;
    e.Estado = 5;
    return ColumnasExpedicionEstadoExp().insert(e);
}

bool InsertEstadoExpComp(qint64 IdExpComp, const QString& estadoSql)
{
    // Ids are positive, so a caller that passes on the 0 of a voucher without dispatch tracking
    // gets false and no query is run.
    if (IdExpComp <= 0)
        return false;
    try {
        Conexion().exec(InsertEstado(IdExpComp, estadoSql));
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Estado de expedición %1").arg(IdExpComp), e);
        return false;
    }
    return true;
}

} // namespace

qint64 InicExpedicionComprobante(const TRComprobante& C)
{
    if (C.IdComprobante == 0)
        return 0;
    if (!FacturasDeVenta.contains(C.TipoComprobante) && !Remitos.contains(C.TipoComprobante))
        return 0;
    // Checked before the carrier is read and the transaction opened, since the lock list below
    // names both tables and MySQL fails a lock on a table that does not exist.
    if (!HayTablasExpedicion())
        return 0;
    qint32 idTransporte = 0;
    QString transporte;
    GetTransporteComprobante(C.IdComprobante, idTransporte, transporte);

    TRExpedicionComprobante r;
    r.IdEntidad = GetIdEntidadActiva();
    r.IdSucursal = GetIdSucursalActiva();
    r.IdComprobante = C.IdComprobante;
    r.IdEmpresa = C.IdEmpresa;
    r.IdEmpTransporte = idTransporte;
    r.Expreso = transporte;
    r.IdUsuario = UsuarioActivo.IdUsuario;
    r.Estado = 5;

    // The record and its first stage are one: the record's id is its own
    // insert's, never the highest one read afterwards.
    Transaccion t(QStringLiteral("ExpedicionComprobantes WRITE, ExpedicionComprobantesEstadosExp WRITE, "
                                 "ExpedicionEstados READ, DBInfo WRITE"));
    Conexion().exec(ColumnasExpedicionComprobante().insert(r));
    // LAST_INSERT_ID belongs to the connection, so inserts of other sessions cannot change it. It
    // must be read before the stage is inserted, because that insert can generate an id of its
    // own.
    const qint64 id = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID();"));
    Conexion().exec(InsertEstado(id, QStringLiteral("GetPrimerEstadoExpedicion()")));
    // Until this call neither row is kept: a failure in the stage insert also undoes the record.
    t.Confirmar();
    return id;
}

qint64 GetUltIdExpComp()
{
    return Valor<qint64>(
        Lineas({QStringLiteral("SELECT Id_ExpComp AS Result"), QStringLiteral("FROM ExpedicionComprobantes"),
                QStringLiteral("ORDER BY Id_ExpComp DESC LIMIT 1;")}));
}

QString GetNombreEstadoExpedicion(quint8 IdEstadoExp)
{
    if (IdEstadoExp == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT GetNombreEstadoExpedicion(%1)AS Result;").arg(N(IdEstadoExp)));
}

bool DeleteRegExpedicionComprobante(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdComp <= 0)
        return false;
    // The table check sits inside the try as well, so an error there is logged and gives false
    // like one in the statement itself.
    try {
        if (!ExisteTabla(kTablaExpedicion))
            return true;
        const QString sql = BorradoFisico ? Lineas({QStringLiteral("DELETE FROM ExpedicionComprobantes"),
                                                    QStringLiteral("WHERE (Id_Comprobante = %1);").arg(N(IdComp))})
                                          : Lineas({QStringLiteral("UPDATE ExpedicionComprobantes"),
                                                    QStringLiteral("  SET Estado:= ") + N(EstadoAE),
                                                    QStringLiteral("WHERE (Id_Comprobante = %1);").arg(N(IdComp))});
        Conexion().exec(sql);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Expedición del comprobante %1").arg(IdComp), e);
        return false;
    }
    return true;
}

// Only adds the row of the next stage. The row of the current one keeps its state and has no end
// time set, unlike in ConfirmarEstadoExpComp.
bool InsertProximoEstadoExpComp(qint64 IdExpComp, quint8 IdEstadoExpActual)
{
    return InsertEstadoExpComp(IdExpComp, QStringLiteral("GetProxEstadoExpedicion(%1)").arg(N(IdEstadoExpActual)));
}

bool InsertUltimoEstadoExpComp(qint64 IdExpComp)
{
    return InsertEstadoExpComp(IdExpComp, QStringLiteral("GetUltimoEstadoExpedicion()"));
}

void InstalarAnulacionExpedicion()
{
    // Starts from the steps already installed and replaces one, so that those set by other
    // subsystems survive.
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteRegExpedicionComprobante = &DeleteRegExpedicionComprobante;
    SetAnulacionOtrosSubsistemas(h);
}

} // namespace trv
