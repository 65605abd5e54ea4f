#include "support/SmtpSumidero.h"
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
    m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // It ends by itself when its input closes, should this process die first.
    m_proceso.start(QStringLiteral("python3"),
                    {SourcePath(QStringLiteral("tests/support/smtp_sumidero.py")), QStringLiteral("--carpeta"),
                     m_dir.path(), QStringLiteral("--vigilar-entrada")});
    // Making the certificates takes a moment on a busy machine.
    QDeadlineTimer plazo(120000);
    QByteArray salida;
    while (!plazo.hasExpired() && m_proceso.state() != QProcess::NotRunning) {
        m_proceso.waitForReadyRead(200);
        salida += m_proceso.readAllStandardOutput();
        const int fin = salida.indexOf('\n');
        if (fin >= 0) {
            const QByteArray linea = salida.left(fin).trimmed();
            if (linea.startsWith("PUERTO "))
                m_puerto = linea.mid(7).toInt();
            break;
        }
    }
    if (m_puerto <= 0)
        ADD_FAILURE() << "the SMTP sink did not start: " << salida.constData();
}

SmtpSumidero::~SmtpSumidero()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.terminate();
        if (!m_proceso.waitForFinished(5000)) {
            m_proceso.kill();
            m_proceso.waitForFinished(5000);
        }
    }
}

void SmtpSumidero::modo(const QJsonObject& modo)
{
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
            abiertas = abiertas || !s.value(QStringLiteral("cerrada")).toBool();
            todas.append(s);
        }
        if (!abiertas || plazo.hasExpired())
            return todas;
        QThread::msleep(50);
    }
}

} // namespace trv::test
