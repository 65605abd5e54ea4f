#pragma once
// Memory of the benchmark's own process, read from /proc/self.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace trv {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when unknown.
inline long MemoriaKB(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefijo = QByteArray(campo) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(prefijo))
            return l.mid(prefijo.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts measuring the peak memory again from what the process holds now.
inline void ReiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace trv
