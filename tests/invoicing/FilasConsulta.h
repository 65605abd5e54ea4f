#pragma once
// The rows of a statement as one text, to compare what a table holds with
// the rows a test writes out by hand.
#include "core/data/DataModule.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace trv::test {

// The rows of a statement, columns joined by "|" and rows by "; ".
inline QString Filas(const QString& sql)
{
    QSqlQuery q = Conexion().query(sql);
    QStringList filas;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList c;
        for (int i = 0; i < r.count(); ++i)
            c << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
        filas << c.join(QLatin1Char('|'));
    }
    return filas.join(QStringLiteral("; "));
}

} // namespace trv::test
