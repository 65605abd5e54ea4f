#pragma once
// The start argument: what the host hands the module on its command line.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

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
    quint16 IdPtoVta = 0; // carried, not used by this module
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

// Unscrambles the argument and fills the record. An empty argument, other
// than nine fields or a number that does not convert leaves the record empty
// and raises ErrorAlUsuario "Parametro incorrecto: <which>." (never showing
// a field's value: a shifted field may hold the password).
void DecriptParamsConnection(const QString& encryptParams, TRMySQLConnection& out);

// Builds the plain nine-field text the host scrambles (host tool, tests).
QString PlainStartArgument(const TRMySQLConnection& c);

// The command line as the system shows it to every local account
// (/proc/PID/cmdline, ps) would carry the start argument, and the key that
// unscrambles it is no secret. Made first thing in main(), before the
// application object and before anything is started: it copies every
// argument into memory of the process's own and overwrites the bytes of each
// argument after the program's name with zeros where they stand. The
// application object and the program read the copies, which it overwrites
// too when it goes; it must outlive the application object.
class ResguardoArgumentos {
public:
    ResguardoArgumentos(int argc, char** argv);
    ~ResguardoArgumentos();
    ResguardoArgumentos(const ResguardoArgumentos&) = delete;
    ResguardoArgumentos& operator=(const ResguardoArgumentos&) = delete;

    // The copies, as main() received them (argv()[argc()] is null). The
    // application object keeps a reference to the count.
    int& argc() { return m_argc; }
    char** argv() { return m_punteros.data(); }

private:
    int m_argc = 0;
    std::vector<std::vector<char>> m_copias;
    std::vector<char*> m_punteros;
};

} // namespace trv
