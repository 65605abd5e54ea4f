/*
 * Pairs a Qt SQL error with its statement and reads its textual native code as a number.
 */
#include "core/seam/DbError.h"

namespace trv {

DbError::DbError(const QSqlError& error, const QString& statement)
    : std::runtime_error(error.text().toStdString()), m_error(error), m_statement(statement)
{}

int DbError::nativeCode() const
{
    bool ok = false;
    const int code = m_error.nativeErrorCode().toInt(&ok);
    // Empty or non-numeric text gives 0.
    return ok ? code : 0;
}

} // namespace trv
