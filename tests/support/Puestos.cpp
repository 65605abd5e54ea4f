/*
 * Runs copies of the current test program as child processes and watches, or ends, the database
 * sessions they open. The parent passes the schema and row prefix through two environment
 * variables, and the child reads them back through the two getters here. Sessions are found on the
 * server by schema, leaving out the ids the caller names as its own. A connection of the caller's
 * that is missing from that list therefore counts as a workstation's and may be killed.
 */
#include "support/Puestos.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <memory>
#include <vector>

namespace trv::test {

int DelEntorno(const char* nombre, int defecto)
{
    // An unset variable, text that is no integer, zero and negatives all give the default.
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nombre, &ok);
    return ok && v > 0 ? v : defecto;
}

QString EsquemaDelPuesto() { return qEnvironmentVariable("TRV_PUESTO_ESQUEMA"); }

QString PrefijoDelPuesto() { return qEnvironmentVariable("TRV_PUESTO_PREFIJO"); }

std::unique_ptr<QProcess> IniciarPuesto(const QString& filtro, const QString& schema, const QString& prefijo,
                                        const QMap<QString, QString>& entorno)
{
    auto proceso = std::make_unique<QProcess>();
    // The child starts from the parent's environment, and the extra entries go in last, so one
    // with the same name wins over an inherited value or even the two set here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRV_PUESTO_ESQUEMA"), schema);
    env.insert(QStringLiteral("TRV_PUESTO_PREFIJO"), prefijo);
    for (auto it = entorno.begin(); it != entorno.end(); ++it)
        env.insert(it.key(), it.value());
    proceso->setProcessEnvironment(env);
    proceso->setProcessChannelMode(QProcess::MergedChannels);
    // This returns before the child has done any work. The caller must keep the pointer:
    // destroying a QProcess that still runs kills it.
    proceso->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    return proceso;
}

namespace {

// One statement as the server's root, through the mariadb client: the rows
// of its one column joined by commas. The session of a workstation held in a
// trigger runs as the trigger's definer there: only the administrator sees
// it in the process list, and may end it.
QString ComoRaiz(const QString& sql)
{
    QProcess p;
    // -N and -B leave bare values, one row per line, so the output needs no parsing beyond its
    // line ends. The client accepts --no-defaults only as its first option.
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                                        QStringLiteral("-S"), Server().socket, QStringLiteral("-uroot"),
                                        QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), sql});
    p.waitForFinished(60000);
    // Two rows "12" and "15" come back as "12,15"; a statement without rows gives an empty string.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).join(QLatin1Char(','));
}

} // namespace

QStringList SesionesAjenas(const QString& schema, const QList<qint64>& propias, const QString& condicion)
{
    QStringList excluir;
    for (const qint64 id : propias)
        excluir << QString::number(id);
    // The exclusion is left out when there are no own ids, since "NOT IN ()" is not valid SQL. The
    // condition is appended as it stands, so it must bring its own leading " AND ".
    const QString ids =
        ComoRaiz(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '%1'%2%3")
                     .arg(schema,
                          excluir.isEmpty() ? QString()
                                            : QStringLiteral(" AND ID NOT IN (%1)").arg(excluir.join(QLatin1Char(','))),
                          condicion));
    // Splitting an empty string would give one empty id instead of none.
    return ids.isEmpty() ? QStringList() : ids.split(QLatin1Char(','));
}

bool EsperarPuestoRetenido(QProcess& puesto, const QString& schema, const QList<qint64>& propias)
{
    QDeadlineTimer plazo(120000);
    while (!plazo.hasExpired()) {
        if (!SesionesAjenas(schema, propias, QStringLiteral(" AND STATE = 'User sleep'")).isEmpty())
            return true;
        // The 20 ms wait is also the pause between two looks at the server.
        if (puesto.waitForFinished(20))
            return false;
    }
    return false;
}

void MatarPuesto(QProcess& puesto, const QString& schema, const QList<qint64>& propias)
{
    // The process goes first, so that it can open no new session while the old ones are being
    // killed.
    puesto.kill();
    puesto.waitForFinished(30000);
    for (const QString& id : SesionesAjenas(schema, propias))
        ComoRaiz(QStringLiteral("KILL ") + id);
    // KILL only asks for the end of a session, which can stay listed for a while, hence the
    // polling.
    QDeadlineTimer plazo(60000);
    while (!SesionesAjenas(schema, propias).isEmpty() && !plazo.hasExpired())
        QThread::msleep(20);
}

bool MatarSoloProceso(QProcess& puesto, const QString& schema, const QList<qint64>& propias)
{
    puesto.kill();
    puesto.waitForFinished(30000);
    QDeadlineTimer plazo(60000);
    // No KILL is sent here: the server has to notice the lost connection by itself.
    while (!SesionesAjenas(schema, propias).isEmpty()) {
        if (plazo.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

void CorrerPuestos(const QString& filtro, const QString& schema, const QString& prefijo, int puestos, int esperaMs)
{
    std::vector<std::unique_ptr<QProcess>> procesos;
    // All the processes are started before the first wait, so that they overlap.
    for (int p = 1; p <= puestos; ++p) {
        auto proceso = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRV_PUESTO_ESQUEMA"), schema);
        env.insert(QStringLiteral("TRV_PUESTO_PREFIJO"), prefijo.arg(p));
        proceso->setProcessEnvironment(env);
        proceso->setProcessChannelMode(QProcess::MergedChannels);
        proceso->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        procesos.push_back(std::move(proceso));
    }
    for (auto& proceso : procesos) {
        // The time allowed starts anew for each process. On a timeout the assertion leaves the
        // function, and destroying the vector kills those still running.
        ASSERT_TRUE(proceso->waitForFinished(esperaMs));
        EXPECT_EQ(proceso->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proceso->exitCode(), 0) << proceso->readAll().toStdString();
    }
}

} // namespace trv::test
