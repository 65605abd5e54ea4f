/*
 * Reads users and their assignments, writes profile grants and log rows, and builds SQL conditions
 * from the active user's restrictions. Most of it works around the shared record UsuarioActivo:
 * SetUsuarioActivoById loads it, the filter functions reload it before use, and AddLogUsuario
 * takes the user id from it. Deleted rows are mostly kept and marked with Estado 22, so queries
 * have to leave them out themselves. The re-confirmation asks through callbacks that must be
 * installed beforehand, and works on records of its own.
 */
#include "core/data/Usuarios.h"

#include "core/data/Consulta.h"
#include "core/settings/LogFalla.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/UsuariosColumnas.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Sistemas.h"
#include "core/text/SqlTexto.h"

#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {
// The data module writes the user's closing log row through this hook.
const bool kLogAlDesconectar = (SetAlDesconectar([] { AddLogUsuario(ALogUsrLogOUT, QString(), 0, 0); }), true);
} // namespace

namespace {

// The columns a user record is filled from. The stored password is left on
// the server: the log-in check compares it there.
QString ColumnasUsuarioSql() { return ColumnasUsuario().listaLectura(QStringLiteral("\n       ")); }

// The ids of the first column of every row, joined by ",".
QString IdsDe(const QString& sql)
{
    // No rows give an empty text, which the callers take as "none".
    QStringList ids;
    QSqlQuery q = Conexion().query(sql);
    while (q.next())
        ids << q.value(0).toString();
    return ids.join(QLatin1Char(','));
}

// A database error is logged and turned into false, so it does not reach the caller as an
// exception. EstadoAE counts only when the rows are marked and not deleted.
bool BorrarOMarcar(const QString& tabla, int IdUsr, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdUsr <= 0)
        return true;
    const QString sql = BorradoFisico ? QStringLiteral("DELETE FROM %1\nWHERE (Id_Usuario = %2);").arg(tabla, N(IdUsr))
                                      : QStringLiteral("UPDATE %1\n  SET Estado:= %2\nWHERE (Id_Usuario = %3);")
                                            .arg(tabla, N(EstadoAE), N(IdUsr));
    const TDtMod& db = Conexion();
    try {
        db.exec(sql);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Usuario %1 sin marcar en %2").arg(IdUsr).arg(tabla), e);
        return false;
    }
    return true;
}

// A row of the product family's lists applies to this module.
bool FilaDelSistema(const QString& esSistema) { return Es(esSistema) || esSistema == QStringLiteral("All"); }

// A local static is built on first use, so the callbacks can be installed at any moment, even
// during the start-up of other static objects.
TConfirmacionUsuario& Confirmacion()
{
    static TConfirmacionUsuario c;
    return c;
}

} // namespace

// ---- Reading users -------------------------------------------------------

bool GetRUsuarios(int IdUsuario, TRUsuario& RUsuario)
{
    if (IdUsuario == 0)
        return false;
    // From here on false comes with an emptied record; the return above leaves the caller's data
    // as it was.
    VaciarRUsuarios(RUsuario);
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT %1\nFROM Usuarios\nWHERE (Id_Usuario = %2)\n"
                                                  "ORDER BY Id_Usuario DESC LIMIT 1;")
                                       .arg(ColumnasUsuarioSql(), N(IdUsuario)));
    if (!q.next())
        return false;
    ColumnasUsuario().leer(q.record(), RUsuario);
    return true;
}

bool GetRUsuariosXUsuPsw(const QString& Usr, const QString& Psw, TRUsuario& RUsuario)
{
    if (Usr.isEmpty())
        return false;
    VaciarRUsuarios(RUsuario);
    // IFNULL lets a NULL stored password compare as an empty text, since a comparison with NULL is
    // never true. Only the column list is put in by arg().
    QSqlQuery q = Conexion().queryBound(QStringLiteral("SELECT %1\nFROM Usuarios\nWHERE (Usuario = ?)\n"
                                                       "  AND (IFNULL(PassW, '') = ?)\n"
                                                       "  AND NOT(Estado = 22)\nLIMIT 1;")
                                            .arg(ColumnasUsuarioSql()),
                                        {Usr.toLower(), Psw});
    if (!q.next())
        return false;
    ColumnasUsuario().leer(q.record(), RUsuario);
    return true;
}

void RefreshPropsUsuarioActivo()
{
    // The id is kept first because clearing the record sets it to 0. If the user's row is gone the
    // record stays empty, and later refreshes then find id 0 and load nothing.
    const int id = UsuarioActivo.IdUsuario;
    VaciarRUsuarios(UsuarioActivo);
    if (id != 0)
        GetRUsuarios(id, UsuarioActivo);
}

bool SetUsuarioActivoById(quint16 IdUsr)
{
    // True here does not mean that a user was loaded: UsuarioActivo keeps whatever it held.
    if (EsSuperuser() || IdUsr == 0)
        return true;
    return GetRUsuarios(IdUsr, UsuarioActivo);
}

bool EsUsuarioVendedor() { return UsuarioActivo.IdPerfil == kPerfilVendedor; }

QString GetNombrePerfil(quint8 IdPerfil)
{
    if (IdPerfil == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT Descripcion AS Result\nFROM vxtables.perfiles\n"
                                         "WHERE (Id_Perfil = %1)\nLIMIT 1")
                              .arg(IdPerfil));
}

// ---- Companies and branches of a user -------------------------------------

int GetCantUsuarioEntidadesAsignadas(int IdUsr)
{
    if (IdUsr == 0)
        return 0;
    // The filter text completes the condition opened by AND, so it has to be a condition without
    // an AND of its own; an empty text would break the statement. The queries below use it the
    // same way.
    return Valor<int>(QStringLiteral("SELECT COUNT(*) AS Result\nFROM UsuariosEntidades\n"
                                     "WHERE (Id_Usuario = %1)\n  AND%2")
                          .arg(N(IdUsr), GetFiltrosGralesSQLStr({fgEEliminado, fgEAnulado}, QString())));
}

void GetIdsInSucursalesAsignadasFromUsuario(int IdUsr, QString& WIdsIn)
{
    WIdsIn.clear();
    if (IdUsr == 0)
        return;
    WIdsIn = IdsDe(QStringLiteral("SELECT Id_Sucursal\nFROM UsuariosSucursales\n"
                                  "WHERE (Id_Usuario = %1)\n  AND%2")
                       .arg(N(IdUsr), GetFiltrosGralesSQLStr({fgEEliminado, fgEAnulado}, QString())));
}

bool GetIdsINEntidadesUsuario(int IdUsr, QString& IdsIN)
{
    IdsIN.clear();
    // Only deleted assignments are left out here, not annulled ones, so this list can hold
    // companies that GetCantUsuarioEntidadesAsignadas does not count.
    const QString noEliminado = GetFiltrosGralesSQLStr({fgEEliminado}, QString());
    // Without a user the same company can come from several users' rows, hence the GROUP BY; with
    // a user the rows are listed as they are.
    IdsIN = IdUsr == 0
                ? IdsDe(QStringLiteral("SELECT Id_Entidad\nFROM UsuariosEntidades\nWHERE%1\nGROUP BY Id_Entidad")
                            .arg(noEliminado))
                : IdsDe(QStringLiteral("SELECT Id_Entidad\nFROM UsuariosEntidades\nWHERE (Id_Usuario = %1)\n  AND%2")
                            .arg(N(IdUsr), noEliminado));
    return !IdsIN.isEmpty();
}

// ---- Grants of a profile --------------------------------------------------

bool DeleteRegUsuariosPermisos(int IdUsr, bool BorradoFisico, quint8 EstadoAE)
{
    return BorrarOMarcar(QStringLiteral("UsuariosPermisos"), IdUsr, BorradoFisico, EstadoAE);
}

bool DeleteRegUsuariosAlists(int IdUsr, bool BorradoFisico, quint8 EstadoAE)
{
    return BorrarOMarcar(QStringLiteral("UsuariosALists"), IdUsr, BorradoFisico, EstadoAE);
}

void SetPerfilUsuario(quint8 IdPerfil, int IdUsr)
{
    if (IdUsr == 0)
        return;
    // The old grants are marked before the new ones are inserted; in the other order the new rows
    // would be marked as well. It also comes before the user is looked up, so the permissions of
    // an id without a row are marked too.
    DeleteRegUsuariosPermisos(IdUsr, false, 22);
    TRUsuario u;
    if (!GetRUsuarios(IdUsr, u))
        return;
    const QString id = N(IdUsr);

    std::vector<TRUsuarioPermiso> permisos;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_Permiso, EsSistema, Id_Perfil\n"
                                                  "FROM vxtables.Permisos\nWHERE (Estado = 20)"));
    while (q.next()) {
        const Fila f(q.record());
        // A lower profile number receives more: for IdPerfil 50, rows of profiles 50 and 60 are
        // granted and one of profile 10 is not.
        if (FilaDelSistema(f.s("EsSistema")) && f.u("Id_Perfil") >= IdPerfil)
            permisos.push_back({0, qint32(IdUsr), u.Usuario, qint32(f.i64("Id_Permiso")), QString()});
    }
    // One statement inserts all the rows, so it is built only when there is at least one.
    if (!permisos.empty()) {
        Conexion().exec(ColumnasUsuarioPermiso().insert(permisos));
        // Has to follow the insert, because it sets the value on the row of permission 25 just
        // added, if that permission was granted. There is no condition on Estado, so the user's
        // older, marked rows of that permission change too.
        Conexion().exec(QStringLiteral("UPDATE UsuariosPermisos\nSET Valor:= %1\n"
                                       "WHERE (Id_Permiso = 25)AND(Id_Usuario = %2);")
                            .arg(StrMySqlStr(QStringLiteral("0-2047")), id));
    }

    // The action lists follow the same steps as the permissions: mark the old rows, select by
    // product and profile, insert in one statement.
    DeleteRegUsuariosAlists(IdUsr, false, 22);
    std::vector<TRUsuarioAList> listas;
    q = Conexion().query(QStringLiteral("SELECT Id_AList, ActionListName, EsSistema, Id_Perfil\n"
                                        "FROM vxtables.ActionsLists\nWHERE (Estado = 20)"));
    while (q.next()) {
        const Fila f(q.record());
        if (FilaDelSistema(f.s("EsSistema")) && f.u("Id_Perfil") >= IdPerfil)
            listas.push_back({0, qint32(IdUsr), u.Usuario, qint32(f.i64("Id_AList")), f.s("ActionListName")});
    }
    if (!listas.empty())
        Conexion().exec(ColumnasUsuarioAList().insert(listas));
}

// ---- User log ----------------------------------------------------------------

void AddLogUsuario(const TAccionLogUsuario& Accion, const QString& Tabla, qint64 IdKeyTabla, quint8 EstadoTabla)
{
    if (LeerINIBool(SeccionIniSistema(), QStringLiteral("NoUsersLog")))
        return;
    if (Accion.isEmpty())
        return;
    // With no user loaded the row is still written, with user id 0. This function also runs as the
    // disconnect hook, so Conexion() must still be usable at that point.
    TRUsuarioLog l;
    l.IdUsuario = UsuarioActivo.IdUsuario;
    l.Accion = Accion.left(80);
    l.Tabla = Tabla;
    l.IdKeyTabla = IdKeyTabla;
    l.EstadoTabla = EstadoTabla;
    // Inside a transaction it goes with the transaction's next statement.
    Conexion().execDiferido(ColumnasUsuarioLog().insert(l));
}

// ---- General filters of the active user -----------------------------------

bool GetIdsINPtsVtsDenegadosUsuarioActivo(QString& WhereNotIdsIN)
{
    WhereNotIdsIN.clear();
    const QString ids = IdsDe(QStringLiteral("SELECT Id_PtoVta\nFROM UsuariosPuntosDeVentasDenegados\n"
                                             "WHERE (Id_Usuario = %1)\n  AND%2")
                                  .arg(N(UsuarioActivo.IdUsuario), GetFiltrosGralesSQLStr({fgEEliminado}, QString())));
    // An empty list must not become "()", which is not valid after IN; callers add the condition
    // only on true.
    if (ids.isEmpty())
        return false;
    WhereNotIdsIN = QLatin1Char('(') + ids + QLatin1Char(')');
    return true;
}

namespace {

// Reloads the active user and drops the conditions the user is not
// restricted by.
TFiltrosGrals FiltrosDelUsuario(TFiltrosGrals f)
{
    // Reloading first makes a restriction changed in the database count from the next filter
    // built, at the cost of a query each time. With no user loaded the three flags are false and
    // all three conditions are dropped.
    RefreshPropsUsuarioActivo();
    if (!UsuarioActivo.FiltraSisXEntActiva)
        f -= fgIdEnt;
    if (!UsuarioActivo.FiltraSisXSucActiva)
        f -= fgIdSuc;
    // The seller condition also needs the seller's company record; with IdEmpVendedor 0 there is
    // no seller to filter by.
    if (!UsuarioActivo.FiltraSisXVendedor || UsuarioActivo.IdEmpVendedor == 0)
        f -= fgIdVendedor;
    return f;
}

} // namespace

QString GetFiltrosUsuarioActivoSQLStr(TFiltrosGrals FiltrosGrals, const QString& Alias)
{
    const QString a = AliasConPunto(Alias);
    const TFiltrosGrals f = FiltrosDelUsuario(FiltrosGrals);
    QString s = GetFiltrosGralesSQLStr(f, a);
    QString denegados;
    // The denied points are queried only when fgNotIdPtoVta was asked for, and after the reload
    // above, as they depend on UsuarioActivo. With alias c and points 3 and 8 denied, this adds "
    // AND NOT(c.Id_PtoVta IN (3,8))".
    if (f.contains(fgNotIdPtoVta) && GetIdsINPtsVtsDenegadosUsuarioActivo(denegados))
        s += QStringLiteral(" AND NOT(") + a + QStringLiteral("Id_PtoVta IN ") + denegados + QLatin1Char(')');
    return s;
}

void SetFiltrosUsuarioActivoSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, QStringList& SQL)
{
    const QString a = AliasConPunto(Alias);
    const TFiltrosGrals f = FiltrosDelUsuario(FiltrosGrals);
    SetFiltrosGralesSQL(f, a, SQL);
    QString denegados;
    // The cheap checks come first, so the query for denied points is skipped when its result could
    // not be used.
    if (!f.contains(fgNotIdPtoVta) || SQL.isEmpty() || !GetIdsINPtsVtsDenegadosUsuarioActivo(denegados))
        return;
    // The statement is split into clauses because a condition simply added at the end would land
    // after an ORDER BY or LIMIT.
    const TClausulasSQL c = SepararClausulasSQL(SQL);
    const QString condicion =
        QStringLiteral("NOT(") + a + QStringLiteral("Id_PtoVta IN") + denegados + QLatin1Char(')');
    // Opens a WHERE when the statement has none, even after the general filters, and otherwise
    // extends the existing one. The carriage returns keep the new text apart from the clause that
    // follows.
    const QString denegacion = c.Where.isEmpty() ? QStringLiteral("\rWHERE ") + condicion + QLatin1Char('\r')
                                                 : QStringLiteral(" AND ") + condicion + QLatin1Char('\r');
    SQL = SQLLineas(JuntarClausulasSQL(c, denegacion));
}

void SetFiltrosUsuarioActivoSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, DataCursor& Query)
{
    // The filtered text replaces the cursor's own SQL. A second call on the same cursor would add
    // the denied points again, so give it the unfiltered statement first.
    QStringList lines = SQLLineas(Query.sql());
    SetFiltrosUsuarioActivoSQL(FiltrosGrals, Alias, lines);
    Query.setSql(lines.join(QLatin1Char('\n')));
}

// ---- Re-confirmation and supervised actions -------------------------------

void SetConfirmacionUsuario(TConfirmacionUsuario confirmacion) { Confirmacion() = std::move(confirmacion); }

bool ChkLoginUsuarioPerfil(quint8 IdPerfil)
{
    if (EsSuperuser())
        return true;
    for (int intento = 1; intento <= 3; ++intento) {
        TRUsuario tipeado;
        // A cancelled form uses up an attempt without any message, and so does a missing callback,
        // which makes the function end in false after three empty rounds.
        if (!Confirmacion().Pedir || !Confirmacion().Pedir(tipeado))
            continue;
        // The user found goes into a local record: a supervisor's confirmation does not replace
        // UsuarioActivo.
        TRUsuario encontrado;
        const bool existe = GetRUsuariosXUsuPsw(tipeado.Usuario, tipeado.PassW, encontrado);
        // The typed password has served its purpose once the check is done, so it is overwritten
        // with blanks before the text is released, whatever the check gave.
        tipeado.PassW.fill(QLatin1Char(' '));
        tipeado.PassW.clear();
        // The profile must be equal, not higher or lower: when 10 is asked for, a valid log-in
        // with profile 50 is refused and gets the message about the profile.
        if (existe && encontrado.IdPerfil == IdPerfil)
            return true;
        if (!Confirmacion().Avisar)
            continue;
        if (existe)
            Confirmacion().Avisar(
                MsgKind::Error, QStringLiteral("Se necesita la confirmacion de un usuario con perfil ") +
                                    GetNombrePerfil(IdPerfil) + QStringLiteral(" para realizar lo operacion deseada."));
        else
            Confirmacion().Avisar(MsgKind::Information, QStringLiteral("Usuario inexistente o contraseña incorrecta."));
    }
    return false;
}

bool EsActionSupervisada(const QObject* Action)
{
    if (EsSuperuser() || !Action)
        return false;
    // Counts the rows of all users for this action name. The count is read as text and compared
    // with "0", so any other text, even an empty one, means supervised.
    const QString n =
        Valor<QString>(QStringLiteral("SELECT COUNT(*) AS Result\nFROM UsuariosAListsSupervisadas\n"
                                      "WHERE (ActionListName = %1)\n  AND%2")
                           .arg(StrMySqlStr(Action->objectName()), GetFiltrosGralesSQLStr({fgEEliminado}, QString())));
    return n != QStringLiteral("0");
}

bool UsuarioTieneActionSupervisada(int IdUsr, const QObject* Action)
{
    if (IdUsr == 0 || !Action)
        return false;
    // Same table as EsActionSupervisada, narrowed to one user. There is no exemption for the
    // superuser here; only id 0 and a null action return early.
    return Valor<int>(QStringLiteral("SELECT COUNT(*) AS Result\nFROM UsuariosAListsSupervisadas\n"
                                     "WHERE (Id_Usuario = %1)\n  AND (ActionListName = %2)\n  AND%3")
                          .arg(N(IdUsr), StrMySqlStr(Action->objectName()),
                               GetFiltrosGralesSQLStr({fgEEliminado}, QString()))) > 0;
}

int GetIdUsuarioByCodSupervision(const QString& Cod)
{
    if (Cod.isEmpty())
        return 0;
    QSqlQuery q = Conexion().queryBound(QStringLiteral("SELECT Id_Usuario AS Result\nFROM Usuarios\n"
                                                       "WHERE (CodigoSupervisor = ?)\n  AND NOT(Estado = 22)\nLIMIT 1"),
                                        {Cod});
    // 0 stands for nobody, in line with the other functions here that treat id 0 as no user.
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace trv
