#pragma once
// Several workstations at once: copies of the running test program, each
// running one test of its own (a workstation) against one schema.
//
// The workstation's test reads its schema with EsquemaDelPuesto() (empty when
// the suite runs the test directly: it then skips) and the prefix that marks
// its rows with PrefijoDelPuesto().
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace trv::test {

// A whole number above zero from the environment, or `defecto`.
int DelEntorno(const char* nombre, int defecto);

// The schema a workstation works on; empty outside a workstation process.
QString EsquemaDelPuesto();
// The prefix of the rows a workstation writes.
QString PrefijoDelPuesto();

// Starts `puestos` workstations, each running only the test `filtro`
// ("Suite.Test") on `schema` with the prefix `prefijo` (its "%1" is the
// workstation's number, from 1), and waits up to `esperaMs` for each one.
// Every workstation must end normally with exit code 0 (its output is shown
// otherwise). Call it under ASSERT_NO_FATAL_FAILURE.
void CorrerPuestos(const QString& filtro, const QString& schema, const QString& prefijo, int puestos, int esperaMs);

// Starts one workstation running the test `filtro` on `schema` with the
// prefix `prefijo` and the extra environment `entorno`, and hands it over
// without waiting: the caller waits for it or kills it.
std::unique_ptr<QProcess> IniciarPuesto(const QString& filtro, const QString& schema, const QString& prefijo,
                                        const QMap<QString, QString>& entorno = {});

// A workstation killed in the middle of its work. Its sessions are those on
// `schema` other than the test's own (`propias`, connection ids), read as
// the server's root; `condicion` narrows them (" AND STATE = 'User sleep'").
QStringList SesionesAjenas(const QString& schema, const QList<qint64>& propias, const QString& condicion = {});
// Waits up to two minutes until the server holds a session of the
// workstation at its pause (asleep), or the workstation ends; whether it was
// held there.
bool EsperarPuestoRetenido(QProcess& puesto, const QString& schema, const QList<qint64>& propias);
// Kills the workstation and then its sessions, as the server ends those of a
// workstation that dies, and waits up to a minute for them to go.
void MatarPuesto(QProcess& puesto, const QString& schema, const QList<qint64>& propias);
// Kills only the workstation's process, as a workstation that loses power:
// the statement it had sent finishes on the server, which then ends the
// session when it finds the connection closed. Waits up to a minute for its
// sessions to go; whether they went.
bool MatarSoloProceso(QProcess& puesto, const QString& schema, const QList<qint64>& propias);

} // namespace trv::test
