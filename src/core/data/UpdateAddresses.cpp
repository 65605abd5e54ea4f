/*
 * Reads the download addresses from the database in one query, leaving the texts empty when there
 * is nothing to read.
 */
#include "core/data/UpdateAddresses.h"

#include "core/data/DataModule.h"

#include <QSqlQuery>

namespace trv {

bool GetURLExeVersion(QString& url1, QString& url2, QString& url3)
{
    url1.clear();
    url2.clear();
    url3.clear();
    // Checked before Conexion() is used, so the function can be called with no data module; the
    // texts are already empty by then.
    if (!ExisteDataModule())
        return false;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT URLExeVersion, URLExeVersion2, URLExeVersion3\n"
                                                  "FROM DBInfo\n"
                                                  "WHERE (Estado <> 22)\n"
                                                  "ORDER BY Id_DBInfo DESC\n"
                                                  "LIMIT 1"));
    if (q.next()) {
        url1 = q.value(0).toString();
        url2 = q.value(1).toString();
        url3 = q.value(2).toString();
    }
    return !url1.isEmpty() || !url2.isEmpty() || !url3.isEmpty();
}

} // namespace trv
