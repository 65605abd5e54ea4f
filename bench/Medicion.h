#pragma once
// What the benchmarks measure alike: the median of several runs and a plain
// SELECT read to its last row, the floor an export is held against.
#include "core/data/DataModule.h"

#include <QElapsedTimer>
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

} // namespace trv
