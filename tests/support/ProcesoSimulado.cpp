#include "support/ProcesoSimulado.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

namespace trv::test {

int IniciarSimulado(QProcess& proceso, const QString& guion, const QString& carpeta, int plazoMs, const char* nombre)
{
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso.start(QStringLiteral("python3"), {SourcePath(QStringLiteral("tests/support/") + guion),
                                              QStringLiteral("--carpeta"), carpeta, QStringLiteral("--vigilar-entrada")});
    QDeadlineTimer plazo(plazoMs);
    QByteArray salida;
    int puerto = 0;
    while (!plazo.hasExpired() && proceso.state() != QProcess::NotRunning) {
        proceso.waitForReadyRead(200);
        salida += proceso.readAllStandardOutput();
        const int fin = salida.indexOf('\n');
        if (fin >= 0) {
            const QByteArray linea = salida.left(fin).trimmed();
            if (linea.startsWith("PUERTO "))
                puerto = linea.mid(7).toInt();
            break;
        }
    }
    if (puerto <= 0)
        ADD_FAILURE() << nombre << " did not start: " << salida.constData();
    return puerto;
}

void TerminarSimulado(QProcess& proceso)
{
    if (proceso.state() == QProcess::NotRunning)
        return;
    proceso.terminate();
    if (!proceso.waitForFinished(5000)) {
        proceso.kill();
        proceso.waitForFinished(5000);
    }
}

} // namespace trv::test
