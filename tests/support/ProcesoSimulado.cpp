#include "support/ProcesoSimulado.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>

namespace trv::test {

namespace {

// The interpreter the project's packages install. A "python3" found first on
// the PATH can be a version manager's shim that starts a dozen shell scripts
// before the interpreter, on every test.
QString Interprete()
{
    static const QString sistema = QStringLiteral("/usr/bin/python3");
    return QFileInfo(sistema).isExecutable() ? sistema : QStringLiteral("python3");
}

} // namespace

int IniciarSimulado(QProcess& proceso, const QString& guion, const QString& carpeta, int plazoMs, const char* nombre)
{
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso.start(Interprete(), {SourcePath(QStringLiteral("tests/support/") + guion), QStringLiteral("--carpeta"),
                                 carpeta, QStringLiteral("--vigilar-entrada")});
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
