/*
 * Keeps saved connections and their users in a SQLite file through Qt SQL. Each object holds its
 * own named Qt connection, which abrir() registers and the destructor removes. Rows pass through
 * private structs that mirror the tables, and are scrambled or unscrambled on the way to and from
 * the public struct. abrir() has to succeed first: until then reads come back empty or 0, deletes
 * and user inserts do nothing, and Guardar throws. Once the file is open, a failing statement
 * reaches the caller as an AppError.
 */
#include "core/data/ConexionesLocales.h"

#include "core/data/ColumnMap.h"
#include "core/seam/AppError.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/Scrambler.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The rows as the file keeps them: prefix, server and port scrambled.
struct TRConexionFila {
    qint64 IdConexion = 0;
    QString Conexion;
    QString PrefijoDB;
    QString DB;
    QString Server;
    QString Port;
};

// One row per saved user, tied to its connection by IdConexion alone; the table declares no
// foreign key.
struct TRConexionUsuarioFila {
    qint64 IdConexionUsr = 0;
    qint64 IdConexion = 0;
    QString Usuario;
};

// Built once, on the first call, and shared by reading and inserting. FechaUltConexion has no
// field in the struct, so it is named apart from the mapped columns and Conexiones() takes it
// straight from the record.
const ColumnMap<TRConexionFila>& ColumnasConexion()
{
    static const ColumnMap<TRConexionFila> m(QStringLiteral("Conexiones"),
                                             {
                                                 Col("Id_Conexion", &TRConexionFila::IdConexion).clave(),
                                                 Col("Conexion", &TRConexionFila::Conexion).maximo(80),
                                                 Col("PrefijoDB", &TRConexionFila::PrefijoDB),
                                                 Col("DB", &TRConexionFila::DB).maximo(50),
                                                 Col("Server", &TRConexionFila::Server),
                                                 Col("Port", &TRConexionFila::Port),
                                             },
                                             {QStringLiteral("FechaUltConexion")});
    return m;
}

const ColumnMap<TRConexionUsuarioFila>& ColumnasConexionUsuario()
{
    static const ColumnMap<TRConexionUsuarioFila> m(
        QStringLiteral("ConexionesUsuarios"),
        {
            Col("Id_ConexionUsr", &TRConexionUsuarioFila::IdConexionUsr).clave(),
            Col("Id_Conexion", &TRConexionUsuarioFila::IdConexion),
            Col("Usuario", &TRConexionUsuarioFila::Usuario).maximo(50),
        },
        {QStringLiteral("FechaUltConexion")});
    return m;
}

// Run on every successful open. IF NOT EXISTS leaves an existing table as it is, so a column added
// here would not reach files already made.
const char* const kTablas[] = {
    "CREATE TABLE IF NOT EXISTS Conexiones(Id_Conexion INTEGER PRIMARY KEY AUTOINCREMENT, Conexion VARCHAR(80), "
    "PrefijoDB VARCHAR(50), DB VARCHAR(50), Server VARCHAR(50), Port VARCHAR(20), FechaUltConexion DATETIME)",
    "CREATE TABLE IF NOT EXISTS ConexionesUsuarios(Id_ConexionUsr INTEGER PRIMARY KEY AUTOINCREMENT, "
    "Id_Conexion INTEGER, Usuario VARCHAR(50), FechaUltConexion DATETIME)",
};

// The scrambled prefix of this product's databases.
QString PrefijoProductoCifrado()
{
    // The prefix is worked out on every call, so a change in VXSecurity counts from the next
    // query. Without a usable LaserID there, a local object filled with kLaserIdModulo supplies
    // it.
    if (VXSecurity && !VXSecurity->LaserID.isEmpty())
        return VxEncriptaStr(VXSecurity->ArmaPrefijoDB());
    TVXSecurity s;
    s.LaserID = kLaserIdModulo;
    return VxEncriptaStr(s.ArmaPrefijoDB());
}

} // namespace

// The two parts are joined as they are, so ProgramFolder() has to end with a separator.
QString RutaArchivoConexiones() { return ProgramFolder() + kArchivoConexiones; }

ArchivoConexiones::ArchivoConexiones(QString ruta) : m_ruta(std::move(ruta))
{
    // Qt connection names are shared by the whole process, and adding a name twice replaces the
    // first connection. The counter gives "trv-conexiones-0", then "trv-conexiones-1"; being
    // atomic, it keeps names distinct across threads too.
    static QAtomicInt serie;
    m_nombreConexion = QStringLiteral("trv-conexiones-%1").arg(serie.fetchAndAddRelaxed(1));
}

ArchivoConexiones::~ArchivoConexiones()
{
    // The name is missing when abrir() never got as far as registering it. The handle used for
    // close() is a temporary that is gone before removeDatabase(), which warns if a connection is
    // still in use.
    if (QSqlDatabase::contains(m_nombreConexion)) {
        QSqlDatabase::database(m_nombreConexion, false).close();
        QSqlDatabase::removeDatabase(m_nombreConexion);
    }
}

bool ArchivoConexiones::abrir()
{
    if (m_abierto)
        return true;
    m_razon.clear();
    const QFileInfo info(m_ruta);
    const bool existia = info.exists();
    if (!existia) {
        // Made here, so a folder without write access is told at once
        // instead of waited for.
        QFile f(m_ruta);
        // WriteOnly would empty an existing file, so this runs only when none was found. SQLite
        // takes the zero-length file as a new database.
        if (!f.open(QIODevice::WriteOnly)) {
            m_razon =
                QStringLiteral("No se pudo crear el archivo de conexiones \"%1\": %2").arg(m_ruta, f.errorString());
            return false;
        }
        f.close();
    }
    // An earlier failed abrir() leaves the connection registered, so a retry picks it up again.
    QSqlDatabase db = QSqlDatabase::contains(m_nombreConexion)
                          ? QSqlDatabase::database(m_nombreConexion, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nombreConexion);
    if (!db.isValid()) {
        m_razon = QStringLiteral("No se pudo abrir el archivo de conexiones \"%1\": %2")
                      .arg(m_ruta, QStringLiteral("falta el controlador SQLite"));
        return false;
    }
    db.setDatabaseName(m_ruta);
    // Has to be set before open() to take effect. A statement that meets another connection's lock
    // retries for up to 3000 ms before failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        m_razon =
            QStringLiteral("No se pudo abrir el archivo de conexiones \"%1\": %2").arg(m_ruta, db.lastError().text());
        return false;
    }
    for (const char* sql : kTablas) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(sql))) {
            m_razon = QStringLiteral("No se pudo preparar el archivo de conexiones \"%1\": %2")
                          .arg(m_ruta, q.lastError().text());
            // m_abierto is still false here, so the next abrir() goes through all the steps again.
            db.close();
            return false;
        }
    }
    m_abierto = true;
    return true;
}

namespace {

// Binds the values to the ? marks in order and returns the query placed before its first row, so
// callers need next() to reach data.
QSqlQuery Ejecutar(const QString& conexion, const QString& ruta, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(QSqlDatabase::database(conexion, false));
    const auto falla = [&] {
        return AppError(QStringLiteral("Archivo de conexiones \"%1\": %2").arg(ruta, q.lastError().text()));
    };
    if (!q.prepare(sql))
        throw falla();
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw falla();
    return q;
}

} // namespace

QList<TRConexionLocal> ArchivoConexiones::Conexiones() const
{
    QList<TRConexionLocal> l;
    if (!m_abierto)
        return l;
    QSqlQuery q = Ejecutar(m_nombreConexion, m_ruta,
                           QStringLiteral("SELECT *\nFROM Conexiones\nWHERE (PrefijoDB = ?)\nORDER BY Conexion"),
                           {PrefijoProductoCifrado()});
    while (q.next()) {
        TRConexionFila f;
        ColumnasConexion().leer(q.record(), f);
        TRConexionLocal c;
        c.IdConexion = f.IdConexion;
        c.Conexion = f.Conexion;
        c.DB = f.DB;
        // An empty or NULL column gives an empty text without going through the unscrambler.
        c.Server = f.Server.isEmpty() ? QString() : VxDesencriptaStr(f.Server);
        c.Port = f.Port.isEmpty() ? QString() : VxDesencriptaStr(f.Port);
        c.FechaUltConexion = q.record().value(QStringLiteral("FechaUltConexion")).toDateTime();
        l << c;
    }
    return l;
}

void ArchivoConexiones::Guardar(TRConexionLocal& c)
{
    // Unlike the other methods this one throws when not open, so a save is not lost unnoticed.
    // m_razon is empty if abrir() was never tried.
    if (!m_abierto)
        throw AppError(m_razon.isEmpty() ? QStringLiteral("El archivo de conexiones no está abierto.") : m_razon);
    TRConexionFila f;
    f.IdConexion = c.IdConexion;
    // SQLite does not enforce VARCHAR lengths, so the cut is made here; the caller's c keeps its
    // full text.
    f.Conexion = c.Conexion.left(80);
    f.PrefijoDB = PrefijoProductoCifrado();
    f.DB = c.DB.left(50);
    f.Server = VxEncriptaStr(c.Server);
    f.Port = VxEncriptaStr(c.Port);
    if (f.IdConexion == 0) {
        QSqlQuery q = Ejecutar(m_nombreConexion, m_ruta, ColumnasConexion().insert(f));
        c.IdConexion = q.lastInsertId().toLongLong();
        return;
    }
    // The date is not among the columns set, so the stored FechaUltConexion survives and the one
    // in c is ignored.
    Ejecutar(m_nombreConexion, m_ruta,
             QStringLiteral("UPDATE Conexiones SET Conexion = ?, PrefijoDB = ?, DB = ?, Server = ?, Port = ? "
                            "WHERE (Id_Conexion = ?)"),
             {f.Conexion, f.PrefijoDB, f.DB, f.Server, f.Port, f.IdConexion});
}

void ArchivoConexiones::Eliminar(qint64 idConexion)
{
    if (!m_abierto)
        return;
    // Users go first: if the second delete fails, the connection remains without users, rather
    // than users without a connection.
    Ejecutar(m_nombreConexion, m_ruta, QStringLiteral("DELETE FROM ConexionesUsuarios WHERE (Id_Conexion = ?)"),
             {idConexion});
    Ejecutar(m_nombreConexion, m_ruta, QStringLiteral("DELETE FROM Conexiones WHERE (Id_Conexion = ?)"), {idConexion});
}

// Scrambles server and port just as Guardar does, empty texts included, so the comparison matches.
// With several matches the first by name wins. AUTOINCREMENT ids start at 1, which leaves 0 free
// to mean none.
qint64 ArchivoConexiones::Buscar(const QString& db, const QString& server, const QString& port) const
{
    if (!m_abierto)
        return 0;
    QSqlQuery q = Ejecutar(m_nombreConexion, m_ruta,
                           QStringLiteral("SELECT Id_Conexion\nFROM Conexiones\nWHERE (PrefijoDB = ?)AND(DB = ?)AND"
                                          "(Server = ?)AND(Port = ?)\nORDER BY Conexion"),
                           {PrefijoProductoCifrado(), db, VxEncriptaStr(server), VxEncriptaStr(port)});
    return q.next() ? q.record().value(QStringLiteral("Id_Conexion")).toLongLong() : 0;
}

QStringList ArchivoConexiones::Usuarios(qint64 idConexion) const
{
    QStringList l;
    if (!m_abierto)
        return l;
    // Ids grow with each insert, so ordering by them gives the order of saving.
    QSqlQuery q =
        Ejecutar(m_nombreConexion, m_ruta,
                 QStringLiteral("SELECT *\nFROM ConexionesUsuarios\nWHERE (Id_Conexion = ?)\nORDER BY Id_ConexionUsr"),
                 {idConexion});
    while (q.next()) {
        TRConexionUsuarioFila f;
        ColumnasConexionUsuario().leer(q.record(), f);
        l << f.Usuario;
    }
    return l;
}

void ArchivoConexiones::AgregarUsuario(qint64 idConexion, const QString& usuario)
{
    if (!m_abierto)
        return;
    TRConexionUsuarioFila f;
    f.IdConexion = idConexion;
    f.Usuario = usuario.left(50);
    Ejecutar(m_nombreConexion, m_ruta, ColumnasConexionUsuario().insert(f));
}

// Removes every row with this pair, repeated ones included; the name has to match exactly, upper
// and lower case too.
void ArchivoConexiones::EliminarUsuario(qint64 idConexion, const QString& usuario)
{
    if (!m_abierto)
        return;
    Ejecutar(m_nombreConexion, m_ruta,
             QStringLiteral("DELETE FROM ConexionesUsuarios WHERE (Id_Conexion = ?)AND(Usuario = ?)"),
             {idConexion, usuario});
}

} // namespace trv
