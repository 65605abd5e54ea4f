/*
 * Builds the list query for stock-movement types and reads, saves and marks deleted one type at a
 * time through the column map ColumnasStockTipoMov. Deleting rewrites the state and keeps the row,
 * which the list's filters then leave out.
 */
#include "articles/TiposMovsStock.h"

#include "articles/ArticulosColumnas.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"
#include "core/text/Textos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

QString SqlTiposMovsStock(bool ModoABM, bool MuestraAlta)
{
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgEEliminado;
    QStringList sql{QStringLiteral("SELECT *, IF(IncStock, 'Alta', 'Baja') AS IncStockSTR"),
                    QStringLiteral("FROM Stock_TipoMovimientos"),
                    QStringLiteral("WHERE ") + GetFiltrosUsuarioActivoSQLStr(f, QString())};
    // MuestraAlta counts just for a picker; with ModoABM true both kinds are listed.
    if (!ModoABM)
        sql << (MuestraAlta ? QStringLiteral("  AND (IncStock)") : QStringLiteral("  AND NOT (IncStock)"));
    // "Alta" sorts before "Baja", so the raising types come first, each kind by id.
    sql << QStringLiteral("ORDER BY IncStockSTR, Id_StkTMov;");
    return Lineas(sql);
}

void PrepararTiposMovsStock() { InicTipoMovStock(GetIdEntidadActiva()); }

bool GetRTipoMovStock(qint32 Id, TRStockTipoMov& T)
{
    // Cleared before the early returns, so a false result never leaves the previous type in T.
    T = TRStockTipoMov{};
    if (Id == 0)
        return false;
    QSqlQuery q = Conexion().query(ColumnasStockTipoMov().selectPorClave(Id));
    if (!q.next())
        return false;
    ColumnasStockTipoMov().leer(q.record(), T);
    return true;
}

void GrabarTipoMovStock(TRStockTipoMov& T)
{
    T.IdEntidad = GetIdEntidadActiva();
    T.Estado = 20;
    T.Motivo = PrimerLetraMayuscula(T.Motivo.str().trimmed());
    if (T.IdStkTMov == 0) {
        Conexion().exec(ColumnasStockTipoMov().insert(T));
        // The id belongs to the last insert of the connection, so no other insert may come
        // between.
        T.IdStkTMov = qint32(Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID() AS Result;")));
    } else {
        Conexion().exec(ColumnasStockTipoMov().update(T));
    }
}

void EliminarTipoMovStock(qint32 Id)
{
    if (Id == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE Stock_TipoMovimientos SET Estado:= 22 WHERE (Id_StkTMov = %1);").arg(N(Id)));
}

} // namespace trv
