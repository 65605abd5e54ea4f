#include "TestDb.h"

#include "core/data/DataModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

// A new session of the application account on the schema, under a name of
// its own.
QSqlDatabase AbrirSesion(const QString& schema, const QString& nombre)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
    db.setHostName(Server().host);
    db.setPort(Server().port);
    db.setDatabaseName(schema);
    db.setUserName(Server().user);
    db.setPassword(Server().password);
    if (!db.open())
        ADD_FAILURE() << "second session: " << db.lastError().text().toStdString();
    return db;
}

QString NombreDeSesion()
{
    static int n = 0;
    return QStringLiteral("trv_test_sesion_%1").arg(++n);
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

QStringList TablasBloqueadas(const QString& schema)
{
    QStringList tablas;
    const QString nombre = NombreDeSesion();
    {
        QSqlDatabase db = AbrirSesion(schema, nombre);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SHOW OPEN TABLES FROM `%1` WHERE In_use > 0").arg(schema)))
            ADD_FAILURE() << "SHOW OPEN TABLES: " << q.lastError().text().toStdString();
        while (q.next())
            tablas << q.value(QStringLiteral("Table")).toString().toLower();
    }
    QSqlDatabase::removeDatabase(nombre);
    tablas.sort(Qt::CaseInsensitive);
    return tablas;
}

::testing::AssertionResult SinTablasBloqueadas(const QString& schema)
{
    const QStringList tablas = TablasBloqueadas(schema);
    if (tablas.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tables still locked: " << tablas.join(QStringLiteral(", ")).toStdString();
}

OtraSesion::OtraSesion(const QString& schema) : m_nombre(NombreDeSesion())
{
    AbrirSesion(schema, m_nombre);
}

OtraSesion::~OtraSesion()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_nombre, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nombre);
}

bool OtraSesion::PuedeBloquear(const QString& lock, int segundos)
{
    QSqlQuery q(QSqlDatabase::database(m_nombre, false));
    if (!q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(segundos)))
        ADD_FAILURE() << "lock_wait_timeout: " << q.lastError().text().toStdString();
    if (!q.exec(QStringLiteral("LOCK TABLES ") + lock))
        return false;
    if (!q.exec(QStringLiteral("UNLOCK TABLES")))
        ADD_FAILURE() << "UNLOCK TABLES: " << q.lastError().text().toStdString();
    return true;
}

void OtraSesion::Exec(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(m_nombre, false));
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant OtraSesion::Valor(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(m_nombre, false));
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return QVariant();
    }
    return q.next() ? q.value(0) : QVariant();
}

} // namespace trv::test
