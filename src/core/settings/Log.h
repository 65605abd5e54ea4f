#pragma once
// The log beside the executable and the query dumps.
//
// Log: program folder + executable name lower-cased + ".Log"; one line per
// event, "yy-mm-dd HH:MM - text", UTF-8 with CR LF, always appended.
#include <QDateTime>
#include <QString>

namespace trv {

inline const QString kLogInicio = QStringLiteral("Inició Aplicación.");
inline const QString kLogFin = QStringLiteral("Finalizó Aplicación.");
inline const QString kLogExcepcion = QStringLiteral("Excepción : ");

// Full path of the log; empty before InicLog.
QString NombreLog();
// Forgets the log's name: the next line works it out again from the program
// folder (which a test points at a folder of its own).
void OlvidarNombreLog();

// Appends one line stamped with fechaHora, or now when it is null. A missing
// log is first created with its opening line. Throws AppError on a write
// failure.
void AgregaLOG(const QString& linea, const QDateTime& fechaHora = QDateTime());
// Creates (or empties) the log and writes the opening line stamped now.
void CrearLog();
// The stamped line as written ("yy-mm-dd HH:MM - text").
QString LineaLog(const QString& linea, const QDateTime& fechaHora);

// Start of the module: works out the log's name and writes the opening line
// (appended, or in a new log). Registers the closing line, written at every
// end of the process when the log exists.
void InicLog();

// When the "QUERYDEBUG" switch is on, saves the SQL text about to run to
// "<owner>_<component>_HHMMSS.Sql" in the current folder (Windows-1252,
// CR LF) and returns that file's name; otherwise does nothing and returns an
// empty text.
QString QueryDebug(const QString& owner, const QString& component, const QString& sql);

} // namespace trv
