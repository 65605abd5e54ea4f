#pragma once
// A query read whole into memory with a current row: the module's stand-in
// for a dataset bound to a table. Rows are read once on open (and again on
// refresh); moving the cursor never touches the server.
#include "core/text/Fechas.h"

#include <QByteArrayView>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace trv {

// After a statement ran without an error: throws DbError when its result was
// lost on the way (the connection dropped while the rows came: the driver
// then hands over no result and no error of its own, which would read as a
// finished query without rows). The error is the client library's
// ("Lost connection to server during query", 2013).
void VerificaResultado(const QSqlQuery& q, const QString& sql);

// A query read forward only, one row at a time as the server sends it: what
// an export walks to write its file as it reads, holding one row whatever
// the number of rows. The screens' grids keep using DataCursor.
//
// While it is open its connection is busy with it: nothing else may run on
// that connection until it is destroyed (or has read its last row). Throws
// DbError when the statement fails, and also when the connection is lost
// while the rows come (next() never reads that as the last row).
// A column of a forward-only result, found by its name once per query and
// then read on every row without looking for it again.
class ColumnaAdelante {
public:
    ColumnaAdelante() = default;

private:
    friend class CursorAdelante;
    explicit ColumnaAdelante(int indice) : m_indice(indice) {}
    int m_indice = -1;
};

class CursorAdelante {
public:
    // Runs the statement; the cursor stands before the first row.
    CursorAdelante(const QSqlDatabase& db, const QString& sql);
    ~CursorAdelante();
    CursorAdelante(const CursorAdelante&) = delete;
    CursorAdelante& operator=(const CursorAdelante&) = delete;

    // Moves to the next row; false after the last one (the result is then
    // released and the connection free again).
    bool next();

    // The columns of the result; -1 for a name it does not hold.
    int indexOf(const QString& campo) const;
    int columnas() const;
    const QString& sql() const { return m_sql; }

    // Appends every column of the current row as the driver hands it over,
    // each followed by the separator: a whole row copied out without
    // knowing its columns (the measuring floor of the exports).
    void AgregarFilaTexto(QString& linea, QChar separador) const;

    // The column of the result by its name (any case). Raises AppError
    // naming it when the result has no such column, or has it twice (the
    // statement must give it an alias of its own).
    ColumnaAdelante columna(const char* nombre) const;

    // Values of the current row by column, read with the rules of every
    // row's reader (core/data/LecturaValores.h): NULL gives 0, an empty
    // text, false or no date.
    QVariant v(ColumnaAdelante c) const { return value(c.m_indice); }
    bool nulo(ColumnaAdelante c) const { return isNull(c.m_indice); }
    qint64 i64(ColumnaAdelante c) const;
    double d(ColumnaAdelante c) const;
    bool b(ColumnaAdelante c) const;
    QString s(ColumnaAdelante c) const;
    TDateTime fecha(ColumnaAdelante c) const;
    char letra(ColumnaAdelante c, char vacio) const;

    // The same column as the driver hands it over: the value as text,
    // without converting it (empty for NULL), and whole numbers and reals
    // read from the server's own digits.
    QString texto(ColumnaAdelante c) const { return texto(c.m_indice); }
    qint64 entero(ColumnaAdelante c) const { return entero(c.m_indice); }
    double real(ColumnaAdelante c) const { return real(c.m_indice); }
    // The column's bytes as the server sent them (UTF-8; empty for NULL),
    // valid until the next row: what a file copies without a text between.
    QByteArrayView bytes(ColumnaAdelante c) const;
    // The column as a date: v(c).toDate(), read straight from the server's
    // "YYYY-MM-DD" for a DATE column (an invalid date for NULL).
    QDate dia(ColumnaAdelante c) const;

private:
    // Values of the current row by column position, converted as the screens'
    // cursor gives them: whole numbers as integers, decimals and reals as
    // reals, dates and times as such, the rest as text; NULL as a null value.
    // Outside the data layer a column is read by its name (columna()).
    QVariant value(int i) const;
    bool isNull(int i) const;
    QString texto(int i) const;
    qint64 entero(int i) const;
    double real(int i) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QString m_sql;
};

class DataCursor {
public:
    DataCursor() = default;
    explicit DataCursor(QString sql) : m_sql(std::move(sql)) {}

    void setSql(const QString& sql) { m_sql = sql; }
    const QString& sql() const { return m_sql; }

    // Reads every row; the cursor goes to the first one. Throws DbError on a
    // database error, also when the connection is lost while the rows come:
    // a cursor is never left looking like a query without rows.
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

    // The columns of the result (names and types), also when it has no rows.
    const QSqlRecord& fields() const { return m_fields; }
    // Row by position (0-based, in the current order); the position must exist.
    const QSqlRecord& record(int row) const { return m_rows[row]; }
    // Makes a row current; false (and nothing moves) when it does not exist.
    bool setRecNo(int row);
    // Sets a field of a row read (row by position in the current order), in
    // memory only: the server is not touched and a refresh reads the row
    // again. False when the row or the field does not exist.
    bool setValue(int row, const QString& field, const QVariant& value);

    // Client-side order of the rows read: field names separated by ";", each
    // optionally followed by " ASC" or " DESC" ("Fecha DESC;Numero"). Empty
    // gives back the server's order. The current row stays current; the
    // query is not run again, and a later open or refresh keeps the order.
    // An unknown field name is ignored.
    void setIndexFieldNames(const QString& campos);
    const QString& indexFieldNames() const { return m_indexFieldNames; }

private:
    void applyOrder();

    QString m_sql;
    QSqlDatabase m_db;
    QSqlRecord m_fields;
    QVector<QSqlRecord> m_rows;
    QVector<QSqlRecord> m_serverOrder; // the rows as read, while an order applies
    QVector<int> m_positions;          // server position of each row, idem
    QString m_indexFieldNames;
    int m_row = -1;
    bool m_active = false;
};

} // namespace trv
