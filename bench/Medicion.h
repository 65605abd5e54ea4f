#pragma once
// What the benchmarks measure alike: the median of several runs and the
// floor an export is held against.
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "taxexports/ExportArchivo.h"
#include "PisoCrudo.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace trv {

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A SELECT alone: run and read to the last row, every column; its time in
// milliseconds, or -1 when the server refused it.
inline double Consulta(const QString& sql, int& filas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DtMod->MyConnection);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return -1;
    }
    filas = 0;
    const int columnas = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columnas; ++c)
            (void)q.value(c);
        ++filas;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// The floor of an export (PisoCrudo.h): one SELECT of the same rows (joined
// by key, no stored routine, no correlated subquery) through the C client,
// unbuffered, their raw bytes written with stdio beside `archivo` and renamed
// into place. Its time in milliseconds; the module's connection parameters.
inline double Piso(const QString& sql, const QString& archivo, int& filas)
{
    QFile::remove(archivo);
    ParametrosPiso p;
    p.host = test::Server().host.toStdString();
    p.puerto = test::Server().port;
    p.usuario = test::Server().user.toStdString();
    p.clave = test::Server().password.toStdString();
    p.schema = DtMod->MyConnection.databaseName().toStdString();
    QElapsedTimer t;
    t.start();
    filas = int(PisoCrudo(p, sql.toStdString(), QFile::encodeName(archivo).toStdString()));
    return double(t.nsecsElapsed()) / 1e6;
}

// CPU seconds the database server has spent so far (all its threads), read
// from /proc through its pid file under $TRV_DB_DIR; -1 when that cannot be
// read (a server of another machine, say).
inline double CpuServidor()
{
    const QByteArray dir = qgetenv("TRV_DB_DIR");
    if (dir.isEmpty())
        return -1;
    std::ifstream pidf(dir.toStdString() + "/mariadbd.pid");
    long pid = 0;
    if (!(pidf >> pid) || pid <= 0)
        return -1;
    std::ifstream statf("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    if (!std::getline(statf, linea))
        return -1;
    // The fields after the command's closing parenthesis: utime and stime
    // are the 12th and 13th of them.
    const auto fin = linea.rfind(')');
    if (fin == std::string::npos)
        return -1;
    std::istringstream campos(linea.substr(fin + 2));
    std::string campo;
    unsigned long long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && campos >> campo; ++i) {
        if (i == 12)
            utime = std::stoull(campo);
        else if (i == 13)
            stime = std::stoull(campo);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

inline double CpuProceso()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The CPU time a step takes, this process's and the server's together. On a
// machine busy with other work wall times stretch with the load, CPU times
// far less: the ratio of CPU times is the figure to trust there. Wall time
// also counts waiting for the disk, which CPU time does not.
class CpuPaso {
public:
    CpuPaso() : m_proceso(CpuProceso()), m_servidor(CpuServidor()) {}
    // Seconds since the start; -1 when the server's could not be read.
    double Segundos() const
    {
        const double servidor = CpuServidor();
        if (m_servidor < 0 || servidor < 0)
            return -1;
        return CpuProceso() - m_proceso + servidor - m_servidor;
    }
    // The server's share alone.
    double SegundosServidor() const
    {
        const double servidor = CpuServidor();
        return m_servidor < 0 || servidor < 0 ? -1 : servidor - m_servidor;
    }

private:
    double m_proceso;
    double m_servidor;
};

// Waits (up to a minute) until the database server is quiet: a seed of
// many rows leaves it flushing and purging for a while, and its CPU then
// would count against whichever step runs next. Quiet: under 2 % of a core
// over half a second.
inline void EsperarServidorQuieto()
{
    double antes = CpuServidor();
    if (antes < 0)
        return;
    for (int i = 0; i < 120; ++i) {
        usleep(500000);
        const double ahora = CpuServidor();
        if (ahora - antes < 0.01)
            return;
        antes = ahora;
    }
}

// The line of the CPU figures: the medians of the floor's and the export's
// CPU seconds and their ratio; nothing when the server's was not readable.
inline void ImprimirCpu(const std::vector<double>& piso, const std::vector<double>& exportacion)
{
    if (piso.empty() || exportacion.empty() || *std::min_element(piso.begin(), piso.end()) < 0 ||
        *std::min_element(exportacion.begin(), exportacion.end()) < 0)
        return;
    const double p = Mediana(piso), e = Mediana(exportacion);
    std::printf("  CPU (module + server)    floor %.3f s, export %.3f s, export / floor %.2f\n", p, e, e / p);
}

// The floor's statement, printed once before its figures.
inline void ImprimirPiso(const char* nombre, const QString& sql)
{
    EsperarServidorQuieto();
    std::printf("floor of %s:\n%s\n", nombre, qPrintable(sql));
    std::fflush(stdout);
}

// A fresh company of the tag seeded with the SQL and the module connected to
// it; empty, with the schemas dropped and the reason on stderr, when the
// server gives no connection.
inline QString EsquemaSembrado(const QString& etiqueta, const QString& semilla)
{
    const QString schema = test::FreshCompany(etiqueta, true);
    test::AdminSql(schema, semilla);
    test::ConnectModule(schema);
    if (!DtMod) {
        std::fprintf(stderr, "no connection\n");
        test::DropCreatedSchemas();
        return QString();
    }
    return schema;
}

} // namespace trv
