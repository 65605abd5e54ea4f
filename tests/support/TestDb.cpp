#include "TestDb.h"

#include "core/data/DataModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <cstdio>
#include <cstdlib>

namespace trv::test {

namespace {

QString Env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

QSet<QString>& Created()
{
    static QSet<QString> created;
    return created;
}

void RunAdmin(const QStringList& args, const QByteArray& input, const QString& what)
{
    QProcess p;
    p.setProgram(QStringLiteral("mariadb"));
    p.setArguments(QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                               QStringLiteral("-S"), Server().socket, QStringLiteral("-uroot"),
                               QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-b")}
                   + args);
    p.start();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    ASSERT_EQ(p.exitCode(), 0) << what.toStdString() << ": " << p.readAllStandardError().toStdString();
}

} // namespace

void DropCreatedSchemas()
{
    for (const QString& schema : Created()) {
        QProcess p;
        p.start(QStringLiteral("mariadb"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"), QStringLiteral("-S"),
                 Server().socket, QStringLiteral("-uroot"), QStringLiteral("-e"),
                 QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(schema)});
        p.waitForFinished(30000);
    }
    Created().clear();
}

const DbServer& Server()
{
    static const DbServer s = [] {
        DbServer d;
        d.host = QStringLiteral("127.0.0.1");
        d.port = quint16(Env("TRV_DB_PORT", QStringLiteral("33306")).toUInt());
        d.user = Env("TRV_DB_USER", QStringLiteral("trv"));
        d.password = Env("TRV_DB_PASSWORD", QStringLiteral("trv-demo"));
        QString dir = Env("TRV_DB_DIR", SourcePath(QStringLiteral("build/db")));
        QString sock = dir + QStringLiteral("/mariadbd.sock");
        d.socket = Env("TRV_DB_SOCKET", sock);
        return d;
    }();
    return s;
}

QString FreshCompany(const QString& tag, bool demo, const QStringList& seedFiles)
{
    const QString schema = QStringLiteral("kdm00_t%1_%2").arg(QCoreApplication::applicationPid()).arg(tag);
    QStringList args{SourcePath(QStringLiteral("db/create-company.sh")), schema};
    if (demo)
        args << QStringLiteral("--demo");
    for (const QString& f : seedFiles)
        args << SourcePath(f);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRV_DB_SOCKET"), Server().socket);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), args);
    p.waitForFinished(180000);
    Created().insert(schema);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // A suite whose database could not be made must fail, not be skipped.
        std::fprintf(stderr, "create-company.sh %s failed:\n%s\n", qPrintable(schema),
                     p.readAllStandardError().constData());
        DropCreatedSchemas();
        std::_Exit(3);
    }
    return schema;
}

TRMySQLConnection ConnectionTo(const QString& schema, qint64 idEntidad, quint16 idSuc, quint16 idUser)
{
    TRMySQLConnection c;
    c.Host = Server().host;
    c.Port = Server().port;
    c.DB = schema;
    c.User = Server().user;
    c.Psw = Server().password;
    c.IdEntidad = idEntidad;
    c.IdSuc = idSuc;
    c.IdPtoVta = 1;
    c.IdInterfaceUser = idUser;
    return c;
}

void AdminSql(const QString& schema, const QString& sql)
{
    RunAdmin({schema}, sql.toUtf8(), QStringLiteral("admin SQL"));
}

void ConnectModule(const QString& schema, qint64 idEntidad, quint16 idSuc)
{
    ASSERT_TRUE(ConnectByParam(ConnectionTo(schema, idEntidad, idSuc)));
    SetIdSucursalActiva(idSuc);
}

} // namespace trv::test
