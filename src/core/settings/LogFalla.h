#pragma once
// The reason of a failure a routine answers for itself, kept in the log.
#include <QString>

#include <exception>

namespace trv {

// Logs why a piece of work failed, before the routine that caught it gives
// its documented answer instead (false, nothing found): "<donde>: <text>";
// for a DbError the server's error number and the opening words of the
// statement. A log that cannot be written does not replace that answer.
void LogFalla(const QString& donde, const std::exception& e);
// The line LogFalla writes, without its stamp.
QString LineaFalla(const QString& donde, const std::exception& e);

} // namespace trv
