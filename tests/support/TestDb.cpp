#include "TestDb.h"

#include "core/data/DataModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace trv::test {

namespace {

QString Env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// The schemas this process made, in the order it made them.
QStringList& Created()
{
    static QStringList created;
    return created;
}

QStringList AdminArgs()
{
    return {QStringLiteral("--no-defaults"),
            QStringLiteral("--protocol=socket"),
            QStringLiteral("-S"),
            Server().socket,
            QStringLiteral("-uroot"),
            QStringLiteral("--default-character-set=utf8mb4"),
            QStringLiteral("-b")};
}

// What the administrator's client said, and whether it ended well.
struct SalidaAdmin {
    bool ok = false;
    QString salida;
    QString error;
};

// Runs the administrator's client with `args` and `input` and waits for it as
// long as it takes: a client killed in the middle of a statement can leave
// the server half-way through it (trigger DDL leaves a file behind that
// keeps the schema from ever being dropped). Whatever could make a statement
// wait is bounded by the server (lock_wait_timeout) instead.
SalidaAdmin CorrerAdmin(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.setProgram(QStringLiteral("mariadb"));
    p.setArguments(AdminArgs() + args);
    p.start();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    SalidaAdmin r;
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.salida = QString::fromUtf8(p.readAllStandardOutput());
    r.error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

// What the administrator's sessions of the tests may wait for a lock before
// the server refuses the statement.
constexpr int kEsperaBloqueoAdminSegundos = 60;

void RunAdmin(const QStringList& args, const QByteArray& input, const QString& what)
{
    const QByteArray espera =
        QByteArrayLiteral("SET SESSION lock_wait_timeout = ") + QByteArray::number(kEsperaBloqueoAdminSegundos) + ";\n";
    const SalidaAdmin r = CorrerAdmin(args, espera + input);
    ASSERT_TRUE(r.ok) << what.toStdString() << ": " << r.error.toStdString();
}

// A literal for the administrator's queries (schema names are checked by
// EsNombreDeEsquema before they get here).
QString Literal(const QString& nombre) { return QLatin1Char('\'') + nombre + QLatin1Char('\''); }

bool EsNombreDeEsquema(const QString& nombre)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return re.match(nombre).hasMatch();
}

bool ExisteEsquema(const QString& schema)
{
    const SalidaAdmin r = CorrerAdmin({QStringLiteral("-N"), QStringLiteral("-e"),
                                       QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE "
                                                      "SCHEMA_NAME = %1")
                                           .arg(Literal(schema.toLower()))},
                                      {});
    // When the server cannot say, making the schema will tell what is wrong.
    return r.ok && r.salida.trimmed() != QLatin1String("0");
}

// Whether the statements create, replace or drop a trigger.
bool HaceDdlDeDisparadores(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("\\b(CREATE|DROP)\\s+(OR\\s+REPLACE\\s+)?(DEFINER\\s*=\\s*\\S+\\s+)?TRIGGER\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// The other sessions on the schema that trigger DDL would have to wait for or
// run beside: a statement running, a transaction open, a table in use (a
// LOCK TABLES). Empty when there are none.
QString SesionesOcupadas(const QString& schema)
{
    const QString sql =
        QStringLiteral(
            "SELECT CONCAT('session ', p.ID, ' ', p.COMMAND, ' ', IFNULL(p.STATE, ''), ' ', "
            "IF(t.trx_id IS NULL, '', 'in a transaction '), LEFT(IFNULL(p.INFO, ''), 80)) "
            "FROM information_schema.PROCESSLIST p LEFT JOIN information_schema.INNODB_TRX t "
            "ON t.trx_mysql_thread_id = p.ID "
            "WHERE p.DB = %1 AND p.ID <> CONNECTION_ID() AND (p.COMMAND <> 'Sleep' OR t.trx_id IS NOT NULL);\n"
            "SHOW OPEN TABLES FROM `%2` WHERE In_use > 0;\n")
            .arg(Literal(schema), schema);
    const SalidaAdmin r = CorrerAdmin({QStringLiteral("-N")}, sql.toUtf8());
    if (!r.ok)
        return r.error;
    return r.salida.trimmed();
}

// Trigger DDL runs only while no other session of the test is at work on the
// schema: waits for that a bounded time, then fails the test naming what
// still holds it, rather than leave the DDL waiting on the server.
void EsperarSesionesQuietas(const QString& schema)
{
    if (!EsNombreDeEsquema(schema))
        FAIL() << "bad schema name: " << schema.toStdString();
    QString ocupadas;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 30000) {
        ocupadas = SesionesOcupadas(schema);
        if (ocupadas.isEmpty())
            return;
        QThread::msleep(100);
    }
    FAIL() << "trigger DDL on " << schema.toStdString() << " while other sessions are at work:\n"
           << ocupadas.toStdString();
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
        const SalidaAdmin r =
            CorrerAdmin({QStringLiteral("-e"), QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(schema)}, {});
        // A schema the server cannot drop any more is told, not failed: no
        // later run uses its name again.
        if (!r.ok)
            std::fprintf(stderr, "test schema %s was not dropped: %s\n", qPrintable(schema), qPrintable(r.error));
    }
    Created().clear();
}

namespace {

// The first free name for a new schema of this process with the tag.
QString NombreEsquemaNuevo(const QString& tag)
{
    static int n = 0;
    const QString comienzo = QStringLiteral("kdm00_t%1_").arg(QCoreApplication::applicationPid());
    for (;;) {
        const QString numero = QString::number(++n) + QLatin1Char('_');
        const QString schema =
            comienzo + numero + tag.left(kLargoMaximoEsquemaDePrueba - int(comienzo.size() + numero.size()));
        if (!ExisteEsquema(schema))
            return schema;
    }
}

} // namespace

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
    if (!EsNombreDeEsquema(tag)) {
        std::fprintf(stderr, "FreshCompany: bad tag '%s'\n", qPrintable(tag));
        std::_Exit(3);
    }
    const QString schema = NombreEsquemaNuevo(tag);
    QStringList args{SourcePath(QStringLiteral("db/create-company.sh")), QStringLiteral("--new"), schema};
    if (demo)
        args << QStringLiteral("--demo");
    for (const QString& f : seedFiles)
        args << SourcePath(f);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRV_DB_SOCKET"), Server().socket);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), args);
    // No time limit: the script is not cut short in the middle of its DDL.
    p.waitForFinished(-1);
    Created() << schema;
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
    if (HaceDdlDeDisparadores(sql)) {
        ASSERT_NO_FATAL_FAILURE(EsperarSesionesQuietas(schema));
    }
    RunAdmin({schema}, sql.toUtf8(), QStringLiteral("admin SQL"));
}

void ConnectModule(const QString& schema, qint64 idEntidad, quint16 idSuc)
{
    ASSERT_NO_THROW(ConnectByParam(ConnectionTo(schema, idEntidad, idSuc)));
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
    // A table another thread's statement has open at that instant (an
    // editor's heartbeat, say) is in use for a moment; one left locked stays
    // so. Asked again for a few seconds before it counts.
    QStringList tablas = TablasBloqueadas(schema);
    QElapsedTimer reloj;
    reloj.start();
    while (!tablas.isEmpty() && reloj.elapsed() < 3000) {
        QThread::msleep(50);
        tablas = TablasBloqueadas(schema);
    }
    if (tablas.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tables still locked: " << tablas.join(QStringLiteral(", ")).toStdString();
}

OtraSesion::OtraSesion(const QString& schema) : m_nombre(NombreDeSesion()) { AbrirSesion(schema, m_nombre); }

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
