/*
 * Moves customs dispatches between the TRDespacho record and two tables: Despachos, where they are
 * saved, listed and marked deleted, and TMP_CompExpImp, which holds the import data of a voucher
 * still being worked on. An IdDespacho of 0 means the dispatch has no row yet, and the save and
 * the deletion both decide by it. The pick lists of companies, countries and currencies share one
 * reader that turns query rows into key, code and name.
 */
#include "invoicing/DespachosAduana.h"

#include "articles/ArticulosColumnas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

QString CondicionEmpresa(TFiltrosGrals f) { return GetFiltrosUsuarioActivoSQLStr(f, QString()); }

// "%text%" matching the text as typed: "!", "%" and "_" escaped with "!".
QString PatronContieneExacto(const QString& texto)
{
    // Typed "50%_a" becomes the pattern "%50!%!_a%". The outer "%" are added after the loop so
    // that they stay wildcards, and "!" is escaped as well because a typed one would otherwise
    // change the meaning of the character after it.
    QString t;
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    return StrMySqlStrExacto(QStringLiteral("%") + t + QStringLiteral("%")) + QStringLiteral(" ESCAPE '!'");
}

// Columns are read by name, so a query may select more than the list needs. With a null `codigo`
// the entry's Codigo stays empty.
std::vector<TItemLista> Items(const QString& sql, const char* id, const char* codigo, const char* nombre)
{
    std::vector<TItemLista> l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        l.push_back({f.i64(id), codigo ? f.s(codigo) : QString(), f.s(nombre)});
    }
    return l;
}

} // namespace

TRDespacho NuevoDespacho()
{
    // Nothing is stored here: the record reaches the table only through GuardarDespacho.
    TRDespacho d;
    d.IdEntidad = GetIdEntidadActiva();
    d.IdSucursal = GetIdSucursalActiva();
    d.IdComprobante = 0;
    // Asking the server keeps the date independent of the workstation's clock.
    d.FechaAlta = Valor<EnDias>(QStringLiteral("SELECT CURRENT_DATE() AS Result;"));
    d.FOficializacion = d.FechaAlta;
    d.Divisa = 'D';
    // The rate is copied at this moment; a later change of the currency's rate does not reach a
    // dispatch already prepared.
    d.Cotizacion = GetDivisaValor('D');
    d.CondicionVenta = "FOB";
    d.Via = "Barco";
    d.IdOrigen = 310;
    d.IdUnidad = 7;
    d.IdUsuario = UsuarioActivo.IdUsuario;
    d.Estado = 20;
    return d;
}

qint32 GuardarDespacho(TRDespacho& D)
{
    if (D.IdDespacho == 0) {
        Conexion().exec(ColumnasDespacho().insert(D));
        // Must follow the insert directly on the same connection, because the next insert there
        // would replace the value. The id goes into the caller's record, so a second save of that
        // record updates the row instead of adding another.
        D.IdDespacho = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID();"));
    } else {
        Conexion().exec(ColumnasDespacho().update(D));
    }
    return D.IdDespacho;
}

QString MensajeDespachoConMovimientos(const QString& Despacho)
{
    return QStringLiteral("Imposible eliminar Despacho : \"") + Despacho +
           QStringLiteral("\", ya que existen movimientos con el mismo.");
}

bool BorrarDespacho(const TRDespacho& D, const TPreguntasPantalla& P)
{
    if (D.IdDespacho == 0)
        return false;
    // The refusal comes before the question, so the user is not asked to confirm something that
    // cannot be done. The test reads the record handed in, not the table, so D has to hold the
    // dispatch's current IdComprobante.
    if (D.IdComprobante != 0) {
        P.Aviso(MsgKind::Error, MensajeDespachoConMovimientos(D.Despacho.str()));
        return false;
    }
    if (!P.PedirConfirmacion(QStringLiteral("Seguro de eliminar Despacho : ") + D.Despacho.str() +
                             QStringLiteral(" ?")))
        return false;
    Conexion().exec(Lineas({QStringLiteral("UPDATE Despachos"), QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Id_Despacho = ") + N(D.IdDespacho) + QStringLiteral(");")},
                           u"\r"));
    return true;
}

bool LeerDespachoDeTrabajo(qint64 IdTmpComp, TRDespacho& D)
{
    // Cleared before anything else: when the result is false the caller holds a blank dispatch,
    // not the values of an earlier one.
    D = TRDespacho();
    if (IdTmpComp == 0)
        return false;
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM TMP_CompExpImp"),
                                           QStringLiteral("WHERE (Id_TmpComp = ") + N(IdTmpComp) + QLatin1Char(')')}));
    if (!q.next())
        return false;
    ColumnasDespacho().leer(q.record(), D);
    return true;
}

void GuardarDespachoDeTrabajo(qint64 IdTmpComp, const TRDespacho& D)
{
    const auto texto = [](const QString& t) { return StrMySqlStrExactoONull(t); };
    // Only an UPDATE: for a voucher without an import row it changes nothing and raises no error.
    // The columns not named keep their values. A Divisa of 0 or a blank is passed on as an empty
    // text, so no such character ends up in the statement as a currency code.
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE TMP_CompExpImp"),
                QStringLiteral("  SET FOficializacion:= ") + FechaMySqlSTR(D.FOficializacion) + QLatin1Char(','),
                QStringLiteral("      Via:= ") + texto(D.Via.str()) + QLatin1Char(','),
                QStringLiteral("      Id_Origen:= ") + Int64MySqlStr(D.IdOrigen) + QLatin1Char(','),
                QStringLiteral("      Id_Proveedor:= ") + Int64MySqlStr(D.IdProveedor) + QLatin1Char(','),
                QStringLiteral("      Id_Despachante:= ") + Int64MySqlStr(D.IdDespachante) + QLatin1Char(','),
                QStringLiteral("      Divisa:= ") + texto(D.Divisa > ' ' ? QString(QLatin1Char(D.Divisa)) : QString()) +
                    QLatin1Char(','),
                QStringLiteral("      Cotizacion:= ") + RealMySqlStr(15, D.Cotizacion),
                QStringLiteral("WHERE (Id_TmpComp = ") + N(IdTmpComp) + QStringLiteral(");")}));
}

QString NumeroComprobanteDeTrabajo(qint64 IdTmpComp)
{
    return Valor<QString>(
        QStringLiteral("SELECT Numero AS Result FROM Tmp_Comprobante WHERE (Id_TmpComp = %1);").arg(N(IdTmpComp)));
}

std::vector<TItemLista> EmpresasDeClase(char Clase)
{
    return Items(
        Lineas({QStringLiteral("SELECT Id_Empresa,"), QStringLiteral("       Nombre"), QStringLiteral("FROM Empresas"),
                QStringLiteral("WHERE (Clase = ") + StrMySqlStr(QString(QLatin1Char(Clase))) + QStringLiteral(")AND") +
                    CondicionEmpresa({fgIdEnt, fgEEliminado}),
                QStringLiteral("ORDER BY Nombre")}),
        "Id_Empresa", nullptr, "Nombre");
}

std::vector<TItemLista> PaisesDespacho()
{
    return Items(Lineas({QStringLiteral("SELECT * "), QStringLiteral("FROM vxtables.afip_paises"),
                         QStringLiteral("ORDER BY Denominacion")}),
                 "Codigo", nullptr, "Pais");
}

std::vector<TItemLista> DivisasDespacho()
{
    // A row whose Estado is NULL is left out too, since NOT(NULL) is not true in SQL. Without an
    // ORDER BY the order is the server's choice.
    return Items(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Divisas"),
                         QStringLiteral("WHERE NOT(Estado = 3)AND NOT(Estado = 22)")}),
                 "Id_Divisa", "Codigo", "Nombre");
}

std::vector<TFilaDespacho> ListaDespachos(const QString& Contiene, bool SoloActivos)
{
    // The pieces are joined in the order they are appended, so the optional conditions must keep
    // their places: the text search extends the WHERE, then comes HAVING, then ORDER BY.
    QStringList sql{QStringLiteral("SELECT Id_Despacho,"),
                    QStringLiteral("       Despacho,"),
                    QStringLiteral("       vxtables.GetPais(Id_Origen)AS Origen,"),
                    QStringLiteral("       FOficializacion,"),
                    QStringLiteral("       NombreProveedor,"),
                    QStringLiteral("       Aduana,"),
                    QStringLiteral("       @StkD:= 0 AS StkD,"),
                    QStringLiteral("       IF((@StkD > 0), 'Sí', 'No')AS Activo"),
                    QStringLiteral("FROM Despachos"),
                    QStringLiteral("WHERE ") + CondicionEmpresa({fgIdEnt, fgEEliminado, fgEAnulado})};
    if (!Contiene.isEmpty())
        sql << QStringLiteral("      AND (Despacho LIKE ") + PatronContieneExacto(Contiene) + QLatin1Char(')');
    // Activo is an alias worked out in the SELECT. MySQL does not accept such an alias in a WHERE,
    // hence the HAVING.
    if (SoloActivos)
        sql << QStringLiteral("HAVING (Activo = 'Sí')");
    sql << QStringLiteral("ORDER BY CompletarCodigo(Despacho)");
    std::vector<TFilaDespacho> filas;
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const Fila f(q.record());
        TFilaDespacho r;
        r.IdDespacho = qint32(f.i64("Id_Despacho"));
        r.Despacho = f.s("Despacho");
        r.Origen = f.s("Origen");
        r.FOficializacion = f.fecha("FOficializacion");
        r.NombreProveedor = f.s("NombreProveedor");
        r.Aduana = f.s("Aduana");
        r.StkD = f.d("StkD");
        r.Activo = f.s("Activo");
        filas.push_back(r);
    }
    return filas;
}

} // namespace trv
