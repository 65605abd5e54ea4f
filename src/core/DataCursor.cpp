/*
 * Runs the query once, keeps its records and moves over them by index. The position is -1 with no
 * rows and equals the row count once next() passes the last one; eof() covers both, and current()
 * and value() rely on it to answer null.
 */
#include "core/DataCursor.h"

#include "core/DbError.h"

#include <QSqlQuery>

namespace trv {

void DataCursor::open(const QSqlDatabase& db)
{
    m_db = db;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(m_sql))
        throw DbError(q.lastError(), m_sql);
    // Reached only after the query succeeded, so a failed open keeps the earlier rows.
    m_rows.clear();
    while (q.next())
        m_rows.push_back(q.record());
    m_row = m_rows.isEmpty() ? -1 : 0;
    m_active = true;
}

void DataCursor::close()
{
    m_rows.clear();
    m_row = -1;
    m_active = false;
}

void DataCursor::refresh()
{
    const int keep = m_row;
    open(m_db);
    // Clamped in case rows have gone: position 9 with 4 rows left becomes 3.
    if (!m_rows.isEmpty())
        m_row = qBound(0, keep, int(m_rows.size()) - 1);
}

bool DataCursor::locate(const QString& field, const QVariant& value)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariant v = m_rows[i].value(field);
        // Compared as text; a null field never matches.
        if (!v.isNull() && v.toString() == value.toString()) {
            m_row = i;
            return true;
        }
    }
    return false;
}

bool DataCursor::first()
{
    m_row = m_rows.isEmpty() ? -1 : 0;
    return m_row == 0;
}

bool DataCursor::next()
{
    if (m_row < 0)
        return false;
    ++m_row;
    return m_row < m_rows.size();
}

QVariant DataCursor::value(const QString& field) const
{
    const QSqlRecord* r = current();
    return r ? r->value(field) : QVariant();
}

const QSqlRecord* DataCursor::current() const
{
    return eof() ? nullptr : &m_rows[m_row];
}

} // namespace trv
