#include "support/Puestos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <vector>

namespace trv::test {

int DelEntorno(const char* nombre, int defecto)
{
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRV_PUESTO_ESQUEMA"), schema);
    env.insert(QStringLiteral("TRV_PUESTO_PREFIJO"), prefijo);
    for (auto it = entorno.begin(); it != entorno.end(); ++it)
        env.insert(it.key(), it.value());
    proceso->setProcessEnvironment(env);
    proceso->setProcessChannelMode(QProcess::MergedChannels);
    proceso->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    return proceso;
}

void CorrerPuestos(const QString& filtro, const QString& schema, const QString& prefijo, int puestos, int esperaMs)
{
    std::vector<std::unique_ptr<QProcess>> procesos;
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
        ASSERT_TRUE(proceso->waitForFinished(esperaMs));
        EXPECT_EQ(proceso->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proceso->exitCode(), 0) << proceso->readAll().toStdString();
    }
}

} // namespace trv::test
