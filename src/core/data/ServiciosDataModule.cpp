/*
 * Decides which window actions the active user sees, runs SQL scripts, takes and releases table
 * locks, and answers small queries through the shared data module. SQL pieces that cannot be bound
 * as values, such as table names, id lists and lock lists, are matched against strict patterns
 * before they are joined into a statement. LockTables and UnLockTables share the module's
 * BloqueoTomado flag, which records whether this session holds locks. Some functions return false
 * or do nothing when the data module does not exist, while others call Conexion() directly and
 * need it to be there.
 */
#include "core/data/ServiciosDataModule.h"

#include "core/data/Consulta.h"
#include "core/settings/LogFalla.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/settings/Sistemas.h"
#include "core/settings/Scrambler.h"
#include "core/seam/Seam.h"
#include "core/data/UsuarioActivo.h"
#include "core/messages/AppMessage.h"
#include "core/seam/DbError.h"

#include <QObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace trv {

namespace {

bool FilaDelSistema(const QVariant& esSistema)
{
    const QString s = esSistema.toString();
    // "All" is compared exactly, including its case; other texts are left to Es().
    return Es(s) || s == QStringLiteral("All");
}

// The first row of an open cursor for which the test holds.
const QSqlRecord* Buscar(const DataCursor& c, const std::function<bool(const QSqlRecord&)>& test)
{
    // The scan moves the cursor, hence the cast. The record returned is the one the cursor stops
    // on, so use it before searching the same cursor again.
    DataCursor& cur = const_cast<DataCursor&>(c);
    for (bool ok = cur.first(); ok && !cur.eof(); ok = cur.next()) {
        const QSqlRecord* r = cur.current();
        if (r && test(*r))
            return r;
    }
    return nullptr;
}

QList<QObject*> AccionesDe(QObject* frm)
{
    QList<QObject*> acciones;
    // The search covers all descendants, not just direct children. The class is tested by name, so
    // the QAction header is not needed here.
    for (QObject* o : frm->findChildren<QObject*>())
        if (o->inherits("QAction"))
            acciones << o;
    return acciones;
}

void AbrirSiCerrada(DataCursor& c, const TDtMod& dm)
{
    // An open cursor keeps the rows it has; this does not reload them.
    if (!c.active())
        c.open(dm.MyConnection);
}

// Shows each action that has a system row in the lists; the superuser gets it
// enabled, anyone else only through a grant of theirs (enabled when active).
void AplicarListas(const QList<QObject*>& acciones, const DataCursor& listas, const DataCursor& grants,
                   const QString& idColumna)
{
    const bool su = EsSuperuser();
    const int idUsr = UsuarioActivo.IdUsuario;
    for (QObject* a : acciones) {
        const QString nombre = a->objectName();
        const QSqlRecord* lista = Buscar(listas, [&](const QSqlRecord& r) {
            return r.value(QStringLiteral("ActionListName")).toString() == nombre;
        });
        // Skipping leaves the action as it was. Nothing in this function hides an action, so the
        // caller must hide them all first.
        if (!lista || !FilaDelSistema(lista->value(QStringLiteral("EsSistema"))))
            continue;
        bool activo = true;
        if (!su) {
            // Ids are compared as text and the column name comes from the caller, so the same code
            // serves both the normal and the special lists.
            const QString id = lista->value(idColumna).toString();
            const QSqlRecord* grant = Buscar(grants, [&](const QSqlRecord& r) {
                return r.value(idColumna).toString() == id && r.value(QStringLiteral("Id_Usuario")).toInt() == idUsr;
            });
            // No grant row means the action stays hidden. A grant whose Activo is false shows it
            // greyed out instead.
            if (!grant)
                continue;
            activo = grant->value(QStringLiteral("Activo")).toBool();
        }
        a->setProperty("visible", true);
        a->setProperty("enabled", activo);
    }
}

} // namespace

// ---- Action lists ----------------------------------------------------------

void ProcActionsList(QObject* Frm)
{
    if (!Frm || !ExisteDataModule())
        return;
    TDtMod& dm = Conexion();
    AbrirSiCerrada(dm.MyQActionsLists, dm);
    AbrirSiCerrada(dm.MyQAListsUsuarios, dm);
    AbrirSiCerrada(dm.MyQActionsListsEspeciales, dm);
    AbrirSiCerrada(dm.MyQAListsEspecialesUsuarios, dm);
    const QList<QObject*> acciones = AccionesDe(Frm);
    // Everything starts hidden, so that only listed and granted actions come back. The enabled
    // state is not reset here.
    for (QObject* a : acciones)
        a->setProperty("visible", false);
    AplicarListas(acciones, dm.MyQActionsLists, dm.MyQAListsUsuarios, QStringLiteral("Id_AList"));
    // The special lists are reloaded on each call, while the normal ones are only opened once by
    // this function.
    dm.MyQActionsListsEspeciales.refresh();
    dm.MyQAListsEspecialesUsuarios.refresh();
    // This pass runs second and its result wins. An action enabled by the first list but held
    // through an inactive special grant ends visible and disabled.
    AplicarListas(acciones, dm.MyQActionsListsEspeciales, dm.MyQAListsEspecialesUsuarios,
                  QStringLiteral("Id_AListEsp"));
}

bool EsActionsListActiva(const QObject* Action)
{
    // A null action counts as not active.
    return Action && Action->property("enabled").toBool() && Action->property("visible").toBool();
}

void DesactivarObjEnDesarrolo(QObject* Obj)
{
    if (!Obj)
        return;
    const bool su = EsSuperuser();
    Obj->setProperty("enabled", su);
    Obj->setProperty("visible", su);
}

// ---- Scripts and locks -----------------------------------------------------

SqlTextoRechazado::SqlTextoRechazado(const QString& texto) : AppError(texto) {}

ScriptSQLError::ScriptSQLError(const DbError& error, int sentencia, int sentencias)
    : DbError(error), m_sentencia(sentencia), m_sentencias(sentencias)
{
    // The server text goes in last, so a "%1" inside it is not taken for a placeholder. The base
    // object keeps the original error, and what() returns this longer text, for example "Error en
    // la sentencia 2 de 5 del script: ...".
    m_texto = QStringLiteral("Error en la sentencia %1 de %2 del script: %3")
                  .arg(sentencia)
                  .arg(sentencias)
                  .arg(error.text())
                  .toStdString();
}

bool EsIdentificadorSQL(const QString& s)
{
    // One leading character plus up to 63 more makes the limit of 64. "ventas" and "base.ventas"
    // match; "a.b.c", "2ventas" and a name in backquotes do not.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}(\\.[A-Za-z_][A-Za-z0-9_]{0,63})?$"));
    return re.match(s).hasMatch();
}

bool EsListaIdsSQL(const QString& s)
{
    // At least one id is required, so an empty text fails, as do "1,,2" and "-1", while "1, 2 ,3"
    // passes. Twenty digits are enough for the largest unsigned 64-bit number.
    static const QRegularExpression re(QStringLiteral("^ *[0-9]{1,20}( *, *[0-9]{1,20})* *$"));
    return re.match(s).hasMatch();
}

bool EsListaLockTables(const QString& s)
{
    static const QString ident = QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,63}(?:\\.[A-Za-z_][A-Za-z0-9_]{0,63})?");
    // The identifier is set into the item, and the item then into both places of the full pattern,
    // so the first table and the later ones obey the same rule. "Ventas AS v READ, Stock WRITE"
    // passes; "Ventas" alone fails because the lock kind is required.
    static const QString item = QStringLiteral("%1(?:\\s+(?:AS\\s+)?[A-Za-z_][A-Za-z0-9_]{0,63})?"
                                               "\\s+(?:READ(?:\\s+LOCAL)?|(?:LOW_PRIORITY\\s+)?WRITE)")
                                    .arg(ident);
    static const QRegularExpression re(QStringLiteral("^\\s*%1(?:\\s*,\\s*%1)*\\s*;?\\s*$").arg(item),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(s).hasMatch();
}

// Walks the text once with a small state machine, and only a ";" met in the Normal state ends a
// statement. "SELECT 'a;b'; # fin" gives one statement, "SELECT 'a;b'", because the remaining
// piece is only a comment.
QStringList DividirScriptSQL(const QString& script)
{
    enum Estado { Normal, Comilla, ComentarioLinea, ComentarioBloque };
    QStringList sentencias;
    QString actual;
    // Set by any quote or other non-blank character outside comments; a piece that never sets it
    // is dropped.
    bool conCodigo = false;
    Estado estado = Normal;
    QChar comilla;
    const qsizetype n = script.size();
    auto cerrar = [&] {
        if (conCodigo)
            sentencias << actual.trimmed();
        actual.clear();
        conCodigo = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        // At the last character this is a null QChar, so the two-character tests simply fail
        // there.
        const QChar sig = i + 1 < n ? script[i + 1] : QChar();
        switch (estado) {
        case Normal:
            if (c == QLatin1Char(';')) {
                cerrar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
                estado = Comilla;
                comilla = c;
                conCodigo = true;
            } else if (c == QLatin1Char('#') ||
                       (c == QLatin1Char('-') && sig == QLatin1Char('-') && (i + 2 >= n || script[i + 2].isSpace()))) {
                // Two dashes open a comment only when a blank or the end of the text follows, so
                // "5--3" stays code. The comment text is kept in the statement.
                estado = ComentarioLinea;
            } else if (c == QLatin1Char('/') && sig == QLatin1Char('*')) {
                estado = ComentarioBloque;
                actual += c;
                actual += sig;
                ++i;
                continue;
            } else if (!c.isSpace()) {
                conCodigo = true;
            }
            actual += c;
            break;
        case Comilla:
            actual += c;
            // A backslash carries the next character along, so the quote in 'it\'s' does not end
            // the text. Within backquotes a backslash is an ordinary character.
            if (c == QLatin1Char('\\') && comilla != QLatin1Char('`') && i + 1 < n) {
                actual += sig;
                ++i;
            } else if (c == comilla) {
                // A doubled quote needs no case of its own: the first closes the text and the
                // second opens it again at once.
                estado = Normal;
            }
            break;
        case ComentarioLinea:
            actual += c;
            // The line end is kept in the statement, so the code on the next line does not become
            // part of the comment.
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                estado = Normal;
            break;
        case ComentarioBloque:
            actual += c;
            if (c == QLatin1Char('*') && sig == QLatin1Char('/')) {
                actual += sig;
                ++i;
                estado = Normal;
            }
            break;
        }
    }
    // Takes the last statement when no ";" follows it, including one whose quote was never closed.
    cerrar();
    return sentencias;
}

void ExecuteScriptSQL(const QString& s, bool Debugea, bool MuestraDlg)
{
    QString texto = s;
    if (MuestraDlg) {
        TextRequest pedido;
        pedido.caption = QStringLiteral("Ejecute Script SQL");
        pedido.value = s;
        pedido.multiline = true;
        const std::optional<QString> editado = UserSeam().askText(pedido);
        // No value means the user cancelled the dialog, which differs from accepting an empty
        // text.
        if (!editado)
            return;
        texto = *editado;
    }
    if (texto.isEmpty())
        return;
    const TDtMod& db = Conexion();
    // The split is made on the edited text, so the positions reported in errors count its
    // statements and not those of s.
    const QStringList sentencias = DividirScriptSQL(texto);
    for (int i = 0; i < sentencias.size(); ++i) {
        // The box has a single button and its answer is not read, so it lets the user follow the
        // script but not skip a statement.
        if (Debugea) {
            MessageRequest m;
            m.kind = MsgKind::Plain;
            m.caption = QStringLiteral("SQL");
            m.text = sentencias[i];
            m.buttons = {{mrOk, QStringLiteral("OK")}};
            m.defaultResult = m.escapeResult = mrOk;
            UserSeam().message(m);
        }
        try {
            db.exec(sentencias[i]);
        } catch (const DbError& e) {
            // The index starts at 0 and the reported position at 1. Throwing here leaves the loop,
            // so later statements do not run.
            throw ScriptSQLError(e, i + 1, int(sentencias.size()));
        }
    }
}

namespace {
// The server's "deadlock found" error, and how many times a lock request it
// ended that way is made.
constexpr int kErrorInterbloqueo = 1213;
// Counts the first try as well. The pauses between tries are 10, 20, 30 and 40 ms, at most 100 ms
// in all.
constexpr int kIntentosInterbloqueo = 5;
} // namespace

void LockTables(const QString& lock, bool fijarEspera)
{
    if (lock.isEmpty() || !ExisteDataModule())
        return;
    // The text is joined to the command unquoted, so it is checked before anything is sent or the
    // lock flag changes.
    if (!EsListaLockTables(lock))
        throw SqlTextoRechazado(QStringLiteral("Lista de tablas a bloquear no válida: \"%1\"").arg(lock));
    TDtMod& dm = Conexion();
    // A workstation frozen while it holds a lock must not keep every other
    // one waiting for the server's default (a day): wait a
    // bounded time and then say who is in the way.
    if (fijarEspera)
        dm.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(EsperaLockTablesSegundos()));
    // A new LOCK TABLES first lets go of what the session held.
    dm.BloqueoTomado = false;
    // The inner handler repeats deadlocks; the outer one rewords a wait that ran out. Other errors
    // pass through both unchanged.
    try {
        // When several sessions lock at once the server may end one request
        // as a deadlock; nothing is granted then, so the request is made
        // again a few times before the error goes on.
        for (int intento = 1;; ++intento) {
            try {
                dm.exec(QStringLiteral("LOCK TABLES ") + lock);
                break;
            } catch (const DbError& e) {
                // The fifth deadlock is passed on without another pause.
                if (e.nativeCode() != kErrorInterbloqueo || intento >= kIntentosInterbloqueo)
                    throw;
                // The pause grows with each try, giving the competing sessions time to finish.
                QThread::msleep(unsigned(10 * intento));
            }
        }
    } catch (const DbError& e) {
        if (e.nativeCode() != kErrorEsperaBloqueo)
            throw;
        // Only the message changes. The error type, native code and statement are carried over, so
        // callers can still recognise the timeout by its code.
        throw DbError(
            QSqlError(QString(), kTablaBloqueadaPorOtraEstacion, e.sqlError().type(), e.sqlError().nativeErrorCode()),
            e.statement());
    }
    // Reached only when the server granted the locks; after any error the flag stays false.
    dm.BloqueoTomado = true;
}

namespace {
// Shared by the whole program and sent to the server by each LockTables call that has fijarEspera
// set.
int g_esperaLockTables = 20;
}

int EsperaLockTablesSegundos() { return g_esperaLockTables; }

// Zero and negative values become 1. A new value takes effect at the next LockTables call that
// sets the wait, not in the one already waiting.
void SetEsperaLockTablesSegundos(int segundos) { g_esperaLockTables = qMax(1, segundos); }

void UnLockTables()
{
    if (!ExisteDataModule())
        return;
    TDtMod& dm = Conexion();
    dm.exec(QStringLiteral("UNLOCK TABLES"));
    // Cleared after the command, so if that raises an error the flag still says locks are held.
    dm.BloqueoTomado = false;
}

bool ExisteTabla(const QString& TableName)
{
    if (TableName.isEmpty())
        return false;
    // A bad name raises an error instead of giving false, so it cannot be mistaken for a missing
    // table.
    if (!EsIdentificadorSQL(TableName))
        throw SqlTextoRechazado(QStringLiteral("Nombre de tabla no válido: \"%1\"").arg(TableName));
    Conexion(); // no connection raises here, not as a missing table below
    try {
        // Both branches of the IF give 'OK' and COUNT(*) returns a row even for an empty table.
        // The answer therefore depends on whether the query runs, not on what the table holds.
        return Valor<QString>(QStringLiteral("SELECT IF((COUNT(*) = 0), 'OK', 'OK')AS Result\nFROM ") + TableName) ==
               QStringLiteral("OK");
    } catch (const DbError& e) {
        // A table that is not there is the answer; any other refusal is logged.
        if (e.nativeCode() != 1146)
            LogFalla(QStringLiteral("Tabla %1 no consultada").arg(TableName), e);
        return false;
    }
}

// ---- Program and company facts ------------------------------------------

namespace {

// Counts the rows that are not deleted for any user, not just the active one. A failed query is
// logged and read as "not used", so callers get no exception from it.
bool UsaListaEspecial(int idAListEsp)
{
    if (!ExisteDataModule())
        return false;
    try {
        return Valor<QString>(QStringLiteral("SELECT IF((COUNT(*) = 0), 'N', 'S')AS Result\n"
                                             "FROM UsuariosAlistsEspeciales\n"
                                             "WHERE (Id_AListEsp = %1)\n  AND%2")
                                  .arg(N(idAListEsp), GetFiltrosGralesSQLStr({fgEEliminado}, QString()))) ==
               QStringLiteral("S");
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("Lista especial %1 no consultada").arg(idAListEsp), e);
        return false;
    }
}

} // namespace

bool UsaModuloContabilidad() { return UsaListaEspecial(3605); }
bool UsaVehiculos() { return UsaListaEspecial(307); }
bool UsaListaPreciosEspeciales() { return UsaListaEspecial(308); }

int GetCountWhereINFromTable(const QString& Table, const QString& IdField, const QString& WIds)
{
    // These two empty cases return before the checks; an empty IdField is not among them and is
    // refused below.
    if (Table.isEmpty() || WIds.isEmpty())
        return 0;
    if (!EsIdentificadorSQL(Table))
        throw SqlTextoRechazado(QStringLiteral("Nombre de tabla no válido: \"%1\"").arg(Table));
    if (!EsIdentificadorSQL(IdField))
        throw SqlTextoRechazado(QStringLiteral("Nombre de columna no válido: \"%1\"").arg(IdField));
    if (!EsListaIdsSQL(WIds))
        throw SqlTextoRechazado(QStringLiteral("Lista de identificadores no válida: \"%1\"").arg(WIds));
    // Rows are counted, not ids: "3,3,5" counts a row with id 3 once, and an id with no row adds
    // nothing.
    return Valor<int>(QStringLiteral("SELECT COUNT(*) AS Result\nFROM %1\nWHERE%2\n  AND(%3 IN(%4))")
                          .arg(Table, GetFiltrosGralesSQLStr({fgEEliminado}, QString()), IdField, WIds));
}

QString GetNombrePrecio(quint8 TipoPrecio)
{
    // Type 0 is answered without a query, so it needs no connection.
    if (TipoPrecio == 0)
        return QString();
    return Valor<QString>(
        QStringLiteral("SELECT Nombre AS Result\nFROM TipoDePrecios\nWHERE (Tipo = %1)\nLIMIT 1").arg(TipoPrecio));
}

QString GetNombrePrecioEqEnTablaArticulos(quint8 TipoPrecio)
{
    if (TipoPrecio == 0)
        return QString();
    // Works like GetNombrePrecio, but reads another column of the same row.
    return Valor<QString>(QStringLiteral("SELECT EqEnTablaArticulos AS Result\nFROM TipoDePrecios\n"
                                         "WHERE (Tipo = %1)\nLIMIT 1")
                              .arg(TipoPrecio));
}

// ---- Mail accounts of the active company ----------------------------------

bool InicRMail(int IdCMail, TRMail& RMail)
{
    // Returning here leaves RMail untouched, whereas an account that is not found returns it
    // cleared.
    if (!ExisteDataModule())
        return false;
    RMail = TRMail();
    // The id alone is not enough: the row must also pass the company, branch and not-deleted
    // filters, so an account of another branch is not found.
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT *\nFROM CuentasMail\nWHERE (Id_CuentaMail = %1)\n  AND%2\nLIMIT 1")
                             .arg(N(IdCMail), GetFiltrosGralesSQLStr({fgIdEnt, fgIdSuc, fgEEliminado}, QString())));
    if (!q.next())
        return false;
    // Cuts each text to the given number of characters; a longer column value is shortened without
    // notice.
    auto txt = [&](const char* col, int max) { return q.value(QLatin1String(col)).toString().left(max); };
    RMail.IdCuentaMail = q.value(QStringLiteral("Id_CuentaMail")).toInt();
    RMail.IdEntidad = q.value(QStringLiteral("Id_Entidad")).toLongLong();
    RMail.Idsucursal = q.value(QStringLiteral("Id_Sucursal")).toInt();
    RMail.TCuentaMail = quint8(q.value(QStringLiteral("TipoCuenta")).toUInt());
    RMail.Server = txt("SMTP", 100);
    RMail.Port = q.value(QStringLiteral("SMTPPort")).toInt();
    RMail.Usr = txt("Usr", 100);
    // Decrypted first and cut afterwards, so the limit of 40 applies to the plain password and not
    // to the stored text.
    RMail.PassW = VxDesencriptaStr(q.value(QStringLiteral("PassW")).toString()).left(40);
    RMail.ConAutenticacion = q.value(QStringLiteral("ConAutenticacion")).toBool();
    RMail.SystemOwnerSign = q.value(QStringLiteral("SystemOwnerSign")).toBool();
    RMail.Emisor = txt("CuentaMail", 100);
    RMail.NombreEmisor = txt("Organizacion", 100);
    RMail.URLLogoEmisor = txt("UrlLogo", 200);
    RMail.Asunto = txt("AsuntoDef", 200);
    RMail.MailCC = txt("CuentaCC", 100);
    RMail.MailCCO = txt("CuentaCCO", 100);
    // The message is read as bytes and decoded as UTF-8, while the footer below is taken directly
    // as text.
    const QString mensaje = QString::fromUtf8(q.value(QStringLiteral("MensajeDef")).toByteArray());
    const QString pie = q.value(QStringLiteral("PieMensajeDef")).toString();
    // An empty message or footer skips the split into lines and leaves the field as the reset
    // above made it.
    if (!mensaje.isEmpty())
        RMail.Mensaje = SQLLineas(mensaje);
    if (!pie.isEmpty())
        RMail.Footer = SQLLineas(pie);
    return true;
}

int GetIdCMailDefault()
{
    // Filters by company but not by branch, while InicRMail asks for both. The account returned
    // may belong to a branch other than the active one.
    return Valor<int>(QStringLiteral("SELECT Id_CuentaMail AS Result\nFROM CuentasMail\n"
                                     "WHERE (CuentaDefault)\n  AND%1\nLIMIT 1")
                          .arg(GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString())));
}

qint16 GetCountCMail()
{
    // Counts the accounts of the whole company, with the same filter as GetIdCMailDefault and
    // GetFirstCMail.
    return qint16(Valor<int>(QStringLiteral("SELECT COUNT(*) AS Result\nFROM CuentasMail\nWHERE%1")
                                 .arg(GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()))));
}

qint16 GetFirstCMail()
{
    // "First" means the lowest id. With no matching account, MIN still returns one row, holding
    // NULL.
    return qint16(Valor<int>(QStringLiteral("SELECT MIN(Id_CuentaMail) AS Result\nFROM CuentasMail\nWHERE%1")
                                 .arg(GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()))));
}

} // namespace trv
