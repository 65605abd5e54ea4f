/*
 * Composes a delete-or-mark statement as text and, separately, runs a finished statement with a
 * database failure turned into false.
 */
#include "vouchers/ComprobantesSentencias.h"

#include <QStringList>

namespace trv {

QString SentenciaBorrarOMarcar(const QString& tabla, const QString& clave, qint64 id, bool BorradoFisico,
                               quint8 EstadoAE, const QString& fin)
{
    const QString where =
        QStringLiteral("WHERE (") + clave + QStringLiteral(" = ") + QString::number(id) + QLatin1Char(')') + fin;
    // With table T, clave Id, id 7 and EstadoAE 22, marking gives UPDATE T, SET Estado:= 22, WHERE
    // (Id = 7), one part per line.
    const QStringList lineas = BorradoFisico
                                   ? QStringList{QStringLiteral("DELETE FROM ") + tabla, where}
                                   : QStringList{QStringLiteral("UPDATE ") + tabla,
                                                 QStringLiteral("  SET Estado:= ") + QString::number(EstadoAE), where};
    return lineas.join(QLatin1Char('\n'));
}

bool EjecutarSentencia(const QString& sql)
{
    // Exceptions other than DbError still reach the caller.
    try {
        Conexion().exec(sql);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Sentencia no ejecutada"), e);
        return false;
    }
    return true;
}

} // namespace trv
