/*
 * Runs the SMTP sink as a child process and talks to it through files in a temporary folder:
 * modo() writes the mode, sesiones() polls the session files. Without a usable folder no process
 * starts and the port stays 0. Failures to start or to write the mode become test failures, not
 * exceptions.
 */
#include "support/SmtpSumidero.h"
#include "support/ProcesoSimulado.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThread>

namespace trv::test {

SmtpSumidero::SmtpSumidero()
{
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the SMTP sink";
        return;
    }
    QDir().mkpath(carpeta() + QStringLiteral("estado"));
    // Making the certificates takes a moment on a busy machine.
    m_puerto = IniciarSimulado(m_proceso, QStringLiteral("smtp_sumidero.py"), m_dir.path(), 120000, "the SMTP sink");
}

SmtpSumidero::~SmtpSumidero() { TerminarSimulado(m_proceso); }

void SmtpSumidero::modo(const QJsonObject& modo)
{
    // The file takes its name only at commit(), so a reader never sees it half written.
    QSaveFile f(carpeta() + QStringLiteral("estado/modo.json"));
    const QByteArray texto = QJsonDocument(modo).toJson();
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        ADD_FAILURE() << "cannot write the SMTP sink's mode";
}

QJsonArray SmtpSumidero::sesiones() const
{
    // A client may return before the sink has written the end of the session.
    QDeadlineTimer plazo(10000);
    for (;;) {
        QJsonArray todas;
        bool abiertas = false;
        const QDir dir(carpeta() + QStringLiteral("estado/sesiones"));
        for (const QString& nombre : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject s = QJsonDocument::fromJson(f.readAll()).object();
            // A half-written file parses to an empty object, lacks "cerrada" and so counts as
            // open.
            abiertas = abiertas || !s.value(QStringLiteral("cerrada")).toBool();
            todas.append(s);
        }
        // With no files yet this returns an empty array at once; past the deadline, open sessions
        // are returned as they stand.
        if (!abiertas || plazo.hasExpired())
            return todas;
        QThread::msleep(50);
    }
}

} // namespace trv::test
