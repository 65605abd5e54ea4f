#pragma once
// A query read whole into memory with a current row: the module's stand-in
// for a dataset bound to a table. Rows are read once on open (and again on
// refresh); moving the cursor never touches the server.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

namespace trv {

class DataCursor {
public:
    DataCursor() = default;
    explicit DataCursor(QString sql) : m_sql(std::move(sql)) {}

    void setSql(const QString& sql) { m_sql = sql; }
    const QString& sql() const { return m_sql; }

    // Reads every row; the cursor goes to the first one. Throws DbError on a
    // database error.
    void open(const QSqlDatabase& db);
    void close();
    // Reads the rows again and returns to the same row number.
    void refresh();

    bool active() const { return m_active; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_row; } // 0-based, -1 when empty

    // Moves to the first row whose field equals the value; stays put when none.
    bool locate(const QString& field, const QVariant& value);
    bool first();
    bool next();
    bool eof() const { return m_row < 0 || m_row >= m_rows.size(); }

    QVariant value(const QString& field) const;
    const QSqlRecord* current() const;

private:
    QString m_sql;
    QSqlDatabase m_db;
    QVector<QSqlRecord> m_rows;
    int m_row = -1;
    bool m_active = false;
};

} // namespace trv
