#pragma once
// Pieces shared by the units that write and undo vouchers and the rows that
// hang from them: the delete-or-mark statement of a dependent table, one
// statement run on the central connection, and a piece of work whose failure
// becomes false.
#include "core/data/DataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/LogFalla.h"

#include <QString>

namespace trv {

// The statement that deletes (BorradoFisico) the rows of the table whose
// column clave holds id, or sets their Estado to EstadoAE; fin goes right
// after the WHERE (";", say).
QString SentenciaBorrarOMarcar(const QString& tabla, const QString& clave, qint64 id, bool BorradoFisico,
                               quint8 EstadoAE, const QString& fin = QString());

// Runs one statement on the central connection; false on a database error,
// its reason logged.
bool EjecutarSentencia(const QString& sql);

// Runs the work: false when it says so or fails with a database or an
// application error, whose reason is logged first. A transaction it opened
// and did not confirm is undone on the way out.
template <typename Trabajo>
bool Intentar(Trabajo&& trabajo)
{
    try {
        return trabajo();
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Operación no realizada"), e);
        return false;
    } catch (const AppError& e) {
        LogFalla(QStringLiteral("Operación no realizada"), e);
        return false;
    }
}

} // namespace trv
