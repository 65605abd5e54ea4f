#include "core/data/Consulta.h"

#include "core/data/DataModule.h"

#include <QSqlQuery>

namespace trv {

QString Lineas(const QStringList& lineas, QStringView separador)
{
    return lineas.join(separador);
}

QString N(qint64 v)
{
    return QString::number(v);
}

namespace detalle_consulta {

bool PrimerValor(const QString& sql, QVariant& v)
{
    QSqlQuery q = Conexion().query(sql);
    if (!q.next())
        return false;
    v = q.value(0);
    return true;
}

} // namespace detalle_consulta

} // namespace trv
