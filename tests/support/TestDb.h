#pragma once

#include "support/Rutas.h"
// The real database for tests: the project's MariaDB server (started by the
// test command), a fresh company schema per test process, and the start
// argument that connects the module to it.
#include "core/data/StartArgument.h"

#include <QString>
#include <QStringList>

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


// Creates a fresh company schema for this process ("kdm00_t<pid>_<tag>")
// with the tables and routines of db/company, the demo rows when asked, then
// the given seed files (paths relative to the source tree). Dropped when the
// test process ends. Returns the schema name.
QString FreshCompany(const QString& tag, bool demo, const QStringList& seedFiles = {});

// Drops the schemas FreshCompany made (the test main calls it at the end).
void DropCreatedSchemas();

// The connection record of the application account on a schema.
TRMySQLConnection ConnectionTo(const QString& schema, qint64 idEntidad = 1, quint16 idSuc = 1,
                               quint16 idUser = 1);

// Runs SQL as the server's administrator on a schema (setup and checks that
// the application account may not do). Fails the test on error.
void AdminSql(const QString& schema, const QString& sql);

// Connects the data module to a schema through ConnectByParam; fails the
// test when it does not connect.
void ConnectModule(const QString& schema, qint64 idEntidad = 1, quint16 idSuc = 1);

} // namespace trv::test
