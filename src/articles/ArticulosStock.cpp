/*
 * Counts stock through server routines and keeps the small tables around it: default movement
 * types, customs clearances and the text of the stock dialog. The stock queries share
 * EmpresaDelStock as their company argument, while lists of clearances and deposits are narrowed
 * by CondicionUsuario. TextoDlgStock ties the pieces together: it checks that the article keeps
 * stock, then asks for the general figure and one figure per visible deposit.
 * InstalarAnulacionArticulos has to run before a voucher annulment can reach DeleteRegDespacho
 * through the hook table.
 */
#include "articles/ArticulosStock.h"

#include "articles/Articulos.h"
#include "articles/ArticulosColumnas.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <vector>

namespace trv {

namespace {

// Builds the bare condition, without WHERE, that limits a table to the active user's company and
// to rows not marked deleted. Callers put their own "WHERE " in front.
QString CondicionUsuario()
{
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgEEliminado;
    return GetFiltrosUsuarioActivoSQLStr(f, QString());
}

// A stock quantity as the dialog shows it: two decimals.
QString FormatoStock(double v) { return FormatFloat(GetCDDefStr(), v); }

} // namespace

qint64 EmpresaDelStock() { return UsuarioActivo.FiltraSisXEntActiva ? GetIdEntidadActiva() : 0; }

double GetStockGral(qint32 IdArt)
{
    const QString sql = QStringLiteral("SELECT GetStockGral(%1, %2)AS Result").arg(N(EmpresaDelStock()), N(IdArt));
    QueryDebug(QStringLiteral("DtModArticulos"), QStringLiteral("MyQReal"), sql);
    return Valor<double>(sql);
}

double GetStockDeposito(qint32 IdArt, qint32 IdDeposito)
{
    return Valor<double>(QStringLiteral("SELECT GetStockDeposito(%1, %2, %3)AS Result")
                             .arg(N(EmpresaDelStock()), N(IdArt), N(IdDeposito)));
}

// The server routine takes the deposit first and the article second, the reverse of
// GetStockDeposito above. Both ids are qint32, so the compiler won't notice a swap.
double GetStockMinimoArticuloFROMDeposito(qint32 IdDep, qint32 IdArt)
{
    if (IdDep == 0 || IdArt == 0)
        return 0;
    return Valor<double>(
        QStringLiteral("SELECT GetStockMinimoArtFROMDeposito(%1,%2)AS Result").arg(N(IdDep), N(IdArt)));
}

double GetStockDespacho(qint32 IdArt, qint32 IdDespacho)
{
    if (IdDespacho == 0)
        return 0;
    QStringList sql{QStringLiteral("SELECT SUM(Stock) AS Result"), QStringLiteral("FROM Stock"),
                    QStringLiteral("WHERE Activo AND (Id_Despacho = %1)").arg(N(IdDespacho))};
    if (IdArt != 0)
        sql << QStringLiteral("  AND (Id_Articulo = %1)").arg(N(IdArt));
    // With GROUP BY, a clearance without active movements yields no row at all, where a plain SUM
    // would yield one row holding NULL.
    sql << QStringLiteral("GROUP BY Activo;");
    return Valor<double>(Lineas(sql));
}

void InicTipoMovStock(qint64 IdEnt)
{
    const QString movimiento = QStringLiteral("Movimiento entre depositos");
    std::vector<TRStockTipoMov> tipos(4);
    // Index by index this pairs with motivos: only the first type adds stock. The two transfer
    // types share one text, so IncStock alone tells the incoming one from the outgoing one.
    const bool incrementa[] = {true, false, false, false};
    const QString motivos[] = {movimiento, movimiento, QStringLiteral("Mortandad"), QStringLiteral("Destrucción")};
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        tipos[i].IdEntidad = IdEnt;
        tipos[i].IncStock = incrementa[i];
        tipos[i].Motivo = motivos[i];
        tipos[i].Estado = 20;
    }
    // The check and the insert hold the table, so two workstations starting
    // the same company at once seed it once.
    Transaccion transaccion(QStringLiteral("Stock_TipoMovimientos WRITE"));
    const qint64 hay = Valor<qint64>(
        QStringLiteral("SELECT COUNT(*) AS Result FROM Stock_TipoMovimientos WHERE (Id_Entidad = %1);").arg(N(IdEnt)));
    // The count is taken inside the locked transaction. Moved before it, two workstations could
    // both read 0 and both insert the four rows.
    if (hay == 0)
        Conexion().exec(ColumnasStockTipoMov().insert(tipos));
    transaccion.Confirmar();
}

QString GetMotivoTipoMovStock(quint16 IdTMovStock)
{
    if (IdTMovStock == 0)
        return QString();
    return Valor<QString>(
        QStringLiteral("SELECT Motivo AS Result FROM Stock_TipoMovimientos WHERE (Id_StkTMov = %1) LIMIT 1;")
            .arg(N(IdTMovStock)));
}

bool GetRDespacho(qint32 IdDespacho, TRDespacho& RDespacho)
{
    // Cleared before the first return, so a false result never leaves the data of an earlier
    // clearance in the caller's record.
    RDespacho = TRDespacho();
    if (IdDespacho == 0)
        return false;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT * FROM Despachos WHERE (Id_Despacho = %1) LIMIT 1;").arg(N(IdDespacho)));
    if (!q.next())
        return false;
    ColumnasDespacho().leer(q.record(), RDespacho);
    return true;
}

qint32 GetLastIdDespacho()
{
    // Without a data module there is no connection to ask, so the answer is the same 0 as for an
    // empty table.
    if (!ExisteDataModule())
        return 0;
    return qint32(
        Valor<qint64>(Lineas({QStringLiteral("SELECT MAX(Id_Despacho) AS Result"), QStringLiteral("FROM Despachos"),
                              QStringLiteral("WHERE ") + CondicionUsuario() + QLatin1Char(';')})));
}

QString GetDespacho(qint32 IdDespacho)
{
    if (IdDespacho == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT Despacho AS Result FROM Despachos WHERE (Id_Despacho = %1) LIMIT 1;")
                              .arg(N(IdDespacho)));
}

bool DeleteRegDespacho(qint32 IdCompMaestro, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdCompMaestro == 0)
        return false;
    const QString sql =
        BorradoFisico ? QStringLiteral("DELETE FROM Despachos WHERE (Id_Comprobante = %1);").arg(N(IdCompMaestro))
                      : Lineas({QStringLiteral("UPDATE Despachos"), QStringLiteral("  SET Estado:= ") + N(EstadoAE),
                                QStringLiteral("WHERE (Id_Comprobante = %1);").arg(N(IdCompMaestro))});
    // Only a database error becomes false plus a log entry; any other exception passes through to
    // the caller.
    try {
        Conexion().exec(sql);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Despachos del comprobante %1").arg(IdCompMaestro), e);
        return false;
    }
    return true;
}

void InstalarAnulacionArticulos()
{
    // Starts from the hooks already installed and replaces one member, so steps set by other
    // subsystems survive. Building a fresh struct here would drop them.
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.DeleteRegDespacho = &DeleteRegDespacho;
    SetAnulacionOtrosSubsistemas(h);
}

bool TextoDlgStock(qint32 IdArt, QString& Titulo, QString& Texto)
{
    Titulo.clear();
    Texto.clear();
    if (IdArt == 0 || !GetManejaStockArticulo(IdArt))
        return false;
    TRArticulo a;
    GetRArticulo(ArtOrdXId, IdArt, a);
    const QString fin = QStringLiteral("\r");
    Texto = CompletarDer(QStringLiteral("Stock General"), 40, QLatin1Char(' ')) + QStringLiteral(" : ") +
            FormatoStock(GetStockGral(IdArt)) + fin;
    struct Deposito {
        qint32 id;
        QString codigo, nombre;
    };
    // The deposits are copied out and the query goes out of scope before the loop below runs one
    // stock query per deposit on the same connection.
    std::vector<Deposito> depositos;
    {
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT * FROM Depositos WHERE ") + CondicionUsuario());
        while (q.next()) {
            const QSqlRecord r = q.record();
            depositos.push_back({qint32(VariantAEntero(r.value(QStringLiteral("Id_Deposito")))),
                                 VariantATexto(r.value(QStringLiteral("Codigo"))),
                                 VariantATexto(r.value(QStringLiteral("Nombre")))});
        }
    }
    for (const Deposito& d : depositos) {
        const QString nombre = QStringLiteral("(") + d.codigo + QStringLiteral(") ") + d.nombre;
        // Padding lengthens short names and left(40) cuts long ones, so the colons line up: a
        // 12-character name gets 28 blanks, a 55-character one loses its last 15.
        Texto += CompletarDer(nombre, 40, QLatin1Char(' ')).left(40) + QStringLiteral(" : ") +
                 FormatoStock(GetStockDeposito(IdArt, d.id)) + fin;
    }
    Titulo = (QStringLiteral("Stock disponible de ") + a.Codigo.str() + QStringLiteral(" - ") + a.Descripcion.str())
                 .left(163);
    return true;
}

} // namespace trv
