#pragma once
// What the benchmarks measure alike: the median of several runs and the
// floor an export is held against.
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "taxexports/ExportArchivo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <algorithm>
#include <cstdio>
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

// The floor of an export: one SELECT of the same rows (joined by key, no
// stored routine, no correlated subquery), read forward only as the exports
// read, each row written as a line of its columns' texts to a temporary file
// that is then appended to `archivo`, as the exports write theirs. Its time
// in milliseconds.
inline double Piso(const QString& sql, const QString& archivo, int& filas)
{
    QFile::remove(archivo);
    QElapsedTimer t;
    t.start();
    TextoExportTemporal texto;
    filas = 0;
    {
        CursorAdelante q(DtMod->MyConnection, sql);
        const int columnas = q.columnas();
        QString linea;
        while (q.next()) {
            linea.clear();
            for (int c = 0; c < columnas; ++c) {
                linea += q.texto(c);
                linea += QLatin1Char(';');
            }
            texto.Agregar(linea);
            ++filas;
        }
    }
    EscribirModoAgregar(archivo, texto);
    return double(t.nsecsElapsed()) / 1e6;
}

// The floor's statement, printed once before its figures.
inline void ImprimirPiso(const char* nombre, const QString& sql)
{
    std::printf("floor of %s:\n%s\n", nombre, qPrintable(sql));
    std::fflush(stdout);
}

} // namespace trv
