#pragma once
// A database error raised by the data-access layer. It carries the server's
// error number so the application hook can replace it by a fixed text.
#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace trv {

class DbError : public std::runtime_error {
public:
    DbError(const QSqlError& error, const QString& statement);
    const QSqlError& sqlError() const { return m_error; }
    // Server or client error number (1062 duplicate key, 2006 gone away...).
    int nativeCode() const;
    const QString& statement() const { return m_statement; }
    QString text() const { return m_error.text(); }

private:
    QSqlError m_error;
    QString m_statement;
};

} // namespace trv
