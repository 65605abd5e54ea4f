#pragma once
// The start argument: what the host hands the module on its command line.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace trv {

// Connection record filled from the start argument.
struct TRMySQLConnection {
    QString Host;
    quint16 Port = 0;
    QString DB;
    QString User;
    QString Psw;
    qint64 IdEntidad = 0;
    quint16 IdSuc = 0;
    quint16 IdPtoVta = 0;        // carried, not used by this module
    quint16 IdInterfaceUser = 0;
};

// The one process-wide record, filled at start and cleared at the end.
extern TRMySQLConnection RMySQLConnection;

void VaciarRMySQLConnection(TRMySQLConnection& r);

// Splits a text by the delimited-text rules of a string list with the given
// delimiter and the double quote as quote character (not strict): blanks and
// control characters around an item are skipped, one inside an unquoted item
// ends it, a quoted item keeps blanks and delimiters ("" stands for ").
QStringList SplitDelimitedText(const QString& text, QChar delimiter = QLatin1Char(';'));
// The inverse, quoting every item that needs it.
QString JoinDelimitedText(const QStringList& items, QChar delimiter = QLatin1Char(';'));

// Unscrambles the argument and fills the record. False for an empty
// argument, fewer than nine fields or a number that does not convert; then
// `why` (when given) tells which.
bool DecriptParamsConnection(const QString& encryptParams, TRMySQLConnection& out,
                             QString* why = nullptr);

// Builds the plain nine-field text the host scrambles (host tool, tests).
QString PlainStartArgument(const TRMySQLConnection& c);

} // namespace trv
