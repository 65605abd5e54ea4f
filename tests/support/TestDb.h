#pragma once

#include "support/Rutas.h"
// The real database for tests: the project's MariaDB server (started by the
// test command), a fresh company schema per test process, and the start
// argument that connects the module to it.
#include "core/data/StartArgument.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace trv::test {

struct DbServer {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 33306;
    QString user;
    QString password;
    QString socket;
};

// Coordinates of the test server, from the environment the test command sets
// (with the defaults of db/env.sh).
const DbServer& Server();


// Creates a fresh company schema for this process with the tables and
// routines of db/company, the demo rows when asked, then the given seed files
// (paths relative to the source tree), and returns its name. Every call makes
// a schema of its own, "kdm00_t<pid>_<n>_<tag>" (n counts this process's
// schemas; a name the server already has is passed over, so a schema an
// earlier run left behind is never dropped or reused), never more than
// kLargoMaximoEsquemaDePrueba characters (the tag is cut to fit). The
// schemas are dropped when the test process ends.
QString FreshCompany(const QString& tag, bool demo, const QStringList& seedFiles = {});

// The longest test schema name: the server's named locks (BloqueoNombrado)
// put a class of up to 17 characters, the schema, "_" and the company into
// its 64, and the unique part of the name comes first.
inline constexpr int kLargoMaximoEsquemaDePrueba = 40;

// Drops the schemas FreshCompany made (the test main calls it at the end).
// One the server will not drop is written to the error output and left; it
// does not fail the run.
void DropCreatedSchemas();

// The connection record of the application account on a schema.
TRMySQLConnection ConnectionTo(const QString& schema, qint64 idEntidad = 1, quint16 idSuc = 1, quint16 idUser = 1);

// Runs SQL as the server's administrator on a schema (setup and checks that
// the application account may not do). Fails the test on error. Its session
// waits at most a minute for a lock. SQL that creates or drops a trigger
// first waits until no other session on the schema runs a statement, has a
// transaction open or holds a table (it fails the test after 30 seconds,
// naming them): trigger DDL beside other work of the same test can leave the
// server's trigger files half-written, and the schema can then never be
// dropped.
void AdminSql(const QString& schema, const QString& sql);

// Connects the data module to a schema through ConnectByParam; fails the
// test when it does not connect.
void ConnectModule(const QString& schema, qint64 idEntidad = 1, quint16 idSuc = 1);

// The tables of the schema that some session holds locked or waits to lock
// (SHOW OPEN TABLES ... WHERE In_use > 0), asked on a session of its own;
// names in lower case, sorted.
QStringList TablasBloqueadas(const QString& schema);
// Passes when no session holds a table of the schema locked. Every test that
// takes table locks checks it at its end.
::testing::AssertionResult SinTablasBloqueadas(const QString& schema);

// A second session of the application account on a schema, as another
// workstation holds one.
class OtraSesion {
public:
    explicit OtraSesion(const QString& schema);
    ~OtraSesion();
    OtraSesion(const OtraSesion&) = delete;
    OtraSesion& operator=(const OtraSesion&) = delete;

    // Whether this session is granted "LOCK TABLES <lock>" within `segundos`;
    // a granted lock is let go of at once.
    bool PuedeBloquear(const QString& lock, int segundos = 1);
    // Runs a statement; fails the test on error.
    void Exec(const QString& sql);
    // First column of the first row (invalid when none); fails the test on
    // error.
    QVariant Valor(const QString& sql);

private:
    QString m_nombre;
};

} // namespace trv::test
