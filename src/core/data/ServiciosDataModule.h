#pragma once
// Services of the central data module beyond simple look-ups: the action
// lists that decide which actions of a window the active user sees and may
// use, the script runner, table locks, table and optional-module tests,
// counts over id lists, price-type names and the mail account.
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/data/MailRecord.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

class QObject;

namespace trv {

// ---- Action lists ----------------------------------------------------------

// For every action (QAction) of a window or module, in object order: hidden
// unless the product's action list names it and the active user is granted
// it (the superuser is granted every listed action); enabled when the grant
// is active. The special lists can then show further actions.
void ProcActionsList(QObject* Frm);
// The action exists, is enabled and is visible.
bool EsActionsListActiva(const QObject* Action);
// A feature under development: enabled and visible only for the superuser.
void DesactivarObjEnDesarrolo(QObject* Obj);

// ---- Scripts and locks -----------------------------------------------------

// Text of SQL refused before any statement was built from it.
class SqlTextoRechazado : public AppError {
public:
    explicit SqlTextoRechazado(const QString& texto);
    QString texto() const { return text(); }
};

// A statement of a script failed: which one (from 1) of how many, and what
// the server said.
class ScriptSQLError : public DbError {
public:
    ScriptSQLError(const DbError& error, int sentencia, int sentencias);
    int sentencia() const { return m_sentencia; }
    int sentencias() const { return m_sentencias; }
    const char* what() const noexcept override { return m_texto.c_str(); }

private:
    int m_sentencia;
    int m_sentencias;
    std::string m_texto;
};

// A table name, optionally with its schema: letters, digits and "_", not
// starting with a digit, at most 64 characters each.
bool EsIdentificadorSQL(const QString& s);
// Ids separated by ",": digits only, blanks allowed around them.
bool EsListaIdsSQL(const QString& s);
// The table list of a LOCK TABLES: "table [[AS] alias] READ [LOCAL] |
// [LOW_PRIORITY] WRITE" separated by ",", optionally ended by ";".
bool EsListaLockTables(const QString& s);

// The statements of a script, split at ";" outside quotes and comments;
// pieces holding only blanks and comments are left out.
QStringList DividirScriptSQL(const QString& script);
// Runs the statements of s one after the other. With MuestraDlg the text is
// first offered for editing ("Ejecute Script SQL") and runs only when
// accepted and not empty; without it an empty text does nothing. With
// Debugea each statement is shown before it runs. A failing statement stops
// the script with ScriptSQLError; the statements before it stay applied.
void ExecuteScriptSQL(const QString& s, bool Debugea, bool MuestraDlg);
// "LOCK TABLES " + lock; the list is checked first (SqlTextoRechazado).
// Nothing for an empty list or without the data module. Code that takes
// locks holds them through BloqueoTablas (core/data/Bloqueos.h), which
// always lets go of them.
// It waits at most EsperaLockTablesSegundos for a table another session holds;
// then raises DbError 1205 with kTablaBloqueadaPorOtraEstacion. A caller
// that has just set that wait itself in the same session passes
// fijarEspera = false.
void LockTables(const QString& lock, bool fijarEspera = true);
// The wait of LockTables: 20 seconds (tests shorten it).
int EsperaLockTablesSegundos();
void SetEsperaLockTablesSegundos(int segundos);
void UnLockTables();
// The table answers a query; any error gives false. A name that is not an
// identifier is refused (SqlTextoRechazado).
bool ExisteTabla(const QString& TableName);

// ---- Program and company facts ------------------------------------------

// A special action list (3605, 307, 308) is held by some user.
bool UsaModuloContabilidad();
bool UsaVehiculos();
bool UsaListaPreciosEspeciales();
// Rows of Table, not deleted, whose IdField is one of the ids of WIds; 0 for
// an empty table name or list. Names and list are checked first.
int GetCountWhereINFromTable(const QString& Table, const QString& IdField, const QString& WIds);
// Nombre and EqEnTablaArticulos of a price type; empty for 0.
QString GetNombrePrecio(quint8 TipoPrecio);
QString GetNombrePrecioEqEnTablaArticulos(quint8 TipoPrecio);

// ---- Mail accounts of the active company ----------------------------------

// Clears the record and fills it from the account of the active company and
// branch, not deleted. False without the connection or when the account
// does not exist there (the record then stays empty).
bool InicRMail(int IdCMail, TRMail& RMail);
int GetIdCMailDefault();
qint16 GetCountCMail();
qint16 GetFirstCMail();

} // namespace trv
