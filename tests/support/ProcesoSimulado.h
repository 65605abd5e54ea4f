#pragma once
// The Python stand-ins of this folder (agency, registry, SMTP sink) run as
// child processes on loopback: started with their folder, they print
// "PUERTO <n>" once listening, and end by themselves when their input
// closes, should the test process die first.
#include <QProcess>
#include <QString>

namespace trv::test {

// Starts the stand-in script (a file of tests/support) over its folder and
// waits up to plazoMs for its port; 0 (and a test failure naming `nombre`)
// when it did not start.
int IniciarSimulado(QProcess& proceso, const QString& guion, const QString& carpeta, int plazoMs, const char* nombre);

// Ends the stand-in: terminated, then killed if it lingers.
void TerminarSimulado(QProcess& proceso);

} // namespace trv::test
