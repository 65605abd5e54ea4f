/*
 * Runs SELECT statements and hands over their rows in two ways. CursorAdelante talks to the MySQL
 * client library directly and holds one row at a time, so its raw bytes last only until the next
 * step; DataCursor copies the whole result into m_rows through QSqlQuery, and can then move,
 * search, sort and change that copy. Both first send the statements deferred on the data module's
 * connection, and both pass the code of a failed statement to MarcarConexionPerdida before the
 * DbError goes on. Sorting keeps three members in step: m_rows as shown, m_serverOrder as
 * received, and m_positions linking the two.
 */
#include "core/data/DataCursor.h"

#include "core/data/DataModule.h"
#include "core/data/EsperasServidor.h"
#include "core/data/FilasCrudas.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"

#include "core/seam/AppError.h"
#include "core/seam/DbError.h"


#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <errmsg.h>
#include <mysql.h>

#include <algorithm>

namespace trv {

namespace {

// The client library's handle of a connection of the Qt driver; nullptr
// when the driver is not the MySQL one.
MYSQL* ManejadorMySql(const QSqlDriver* driver)
{
    if (!driver)
        return nullptr;
    // The variant holds the pointer under a type name that is either the alias or the struct's
    // own; the name must match before constData() may be read as a MYSQL*.
    const QVariant h = driver->handle();
    if (h.isValid() && (qstrcmp(h.typeName(), "MYSQL*") == 0 || qstrcmp(h.typeName(), "st_mysql*") == 0))
        return *static_cast<MYSQL* const*>(h.constData());
    return nullptr;
}

// The client library's last error on the connection, as a DbError.
[[noreturn]] void ErrorMySql(MYSQL* mysql, const QString& sql, const QString& contexto)
{
    unsigned int codigo = mysql ? mysql_errno(mysql) : 0;
    QString texto = mysql ? QString::fromUtf8(mysql_error(mysql)) : QString();
    // The call failed but the library reports no error, so the failure is reported as a lost
    // connection rather than as code 0.
    if (codigo == 0) {
        codigo = CR_SERVER_LOST;
        texto = QStringLiteral("Lost connection to server during query");
    }
    // Codes 2000 to 2999 belong to the client library and mean trouble with the connection: 2013
    // becomes ConnectionError, while the server's 1064 for a syntax error becomes StatementError.
    const QSqlError::ErrorType tipo =
        codigo >= 2000 && codigo < 3000 ? QSqlError::ConnectionError : QSqlError::StatementError;
    throw DbError(QSqlError(contexto, texto, tipo, QString::number(codigo)), sql);
}

} // namespace

void VerificaResultado(const QSqlQuery& q, const QString& sql)
{
    // A statement that gave rows, or a statement of the kind that gives none
    // and told how many rows it changed, finished. A statement without a
    // result whose count of changed rows is "none" (-1) lost its result:
    // the client library's own error says why.
    if (q.isSelect() || q.numRowsAffected() >= 0)
        return;
    unsigned int codigo = 0;
    QString texto;
    // Without a MySQL handle the code stays 0 and the error below reads as a lost connection.
    if (MYSQL* mysql = ManejadorMySql(q.driver())) {
        codigo = mysql_errno(mysql);
        texto = QString::fromUtf8(mysql_error(mysql));
    }
    if (codigo == 0) {
        codigo = CR_SERVER_LOST;
        texto = QStringLiteral("Lost connection to server during query");
    }
    throw DbError(QSqlError(QStringLiteral("QMYSQL: Unable to store result"), texto, QSqlError::ConnectionError,
                            QString::number(codigo)),
                  sql);
}

// ---- CursorAdelante ----

namespace {

// A cursor runs its statement on its own: on the data module's connection,
// the statements waiting for the next round trip go first.
void EnviarDiferidasDe(const QSqlDatabase& db)
{
    // Other connections have no part in the data module's queue, so a cursor opened on one of them
    // leaves the waiting statements alone.
    if (DtMod && db.connectionName() == TDtMod::kConnectionName)
        DtMod->enviarDiferidas();
}

// The server's "YYYY-MM-DD" read digit by digit; anything else through the
// general parser (which also refuses what is not a date).
QDate FechaIso(QByteArrayView b)
{
    const auto d = [&b](int k) { return b[k] >= '0' && b[k] <= '9' ? b[k] - '0' : -1000; };
    if (b.size() == 10 && b[4] == '-' && b[7] == '-') {
        const int anio = d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3);
        const int mes = d(5) * 10 + d(6);
        const int dia = d(8) * 10 + d(9);
        // A zero date such as "0000-00-00" fails this test and goes on to the general parser,
        // which returns an invalid QDate. "2024-05-07" gives 2*1000 + 0*100 + 2*10 + 4 = 2024,
        // month 5 and day 7.
        if (anio > 0 && mes > 0 && dia > 0)
            return QDate(anio, mes, dia);
    }
    return QDate::fromString(QString::fromLatin1(b), Qt::ISODate);
}

bool EsColumnaFecha(const MYSQL_FIELD& f) { return f.type == MYSQL_TYPE_DATE || f.type == MYSQL_TYPE_NEWDATE; }

} // namespace


// State of one running statement. res owns the memory that campos, fila and largos point into, and
// fila and largos change with each fetch, so nothing read through them may be kept without a copy.
struct CursorAdelante::Impl {
    MYSQL* mysql = nullptr;
    MYSQL_RES* res = nullptr;
    MYSQL_FIELD* campos = nullptr;
    unsigned int columnas = 0;
    MYSQL_ROW fila = nullptr;
    unsigned long* largos = nullptr;
    QStringList nombres;
    QString conexion;

    // May be called repeatedly, since res is cleared once freed. campos is not reset, although it
    // belonged to res; the readers test fila first, and a null fila keeps them away from it.
    void Liberar()
    {
        if (res) {
            // Reads and drops what the server still had to send.
            mysql_free_result(res);
            res = nullptr;
        }
        fila = nullptr;
        largos = nullptr;
    }
};

CursorAdelante::CursorAdelante(const QSqlDatabase& db, const QString& sql)
    : m_impl(std::make_unique<Impl>()), m_sql(sql)
{
    // Many rows, whose first one the server may take long to find.
    const EsperaLecturaLarga larga;
    // Must come before the query: once the unbuffered result is open, the connection takes no
    // other statement until its rows are read or freed.
    EnviarDiferidasDe(db);
    m_impl->conexion = db.connectionName();
    m_impl->mysql = ManejadorMySql(db.driver());
    if (!m_impl->mysql || !db.isOpen())
        throw DbError(QSqlError(QStringLiteral("QMYSQL: Unable to execute query"),
                                QStringLiteral("MySQL server has gone away"), QSqlError::ConnectionError,
                                QString::number(CR_SERVER_GONE_ERROR)),
                      sql);
    const QByteArray texto = sql.toUtf8();
    try {
        if (mysql_real_query(m_impl->mysql, texto.constData(), texto.size()) != 0)
            ErrorMySql(m_impl->mysql, sql, QStringLiteral("QMYSQL: Unable to execute query"));
        // Leaves the rows on their way from the server instead of storing them all, which keeps
        // memory at one row however long the result is.
        m_impl->res = mysql_use_result(m_impl->mysql);
        if (!m_impl->res) {
            // A statement without rows is not what a cursor is for; without a
            // result and with an error the result was lost.
            if (mysql_errno(m_impl->mysql) != 0 || mysql_field_count(m_impl->mysql) != 0)
                ErrorMySql(m_impl->mysql, sql, QStringLiteral("QMYSQL: Unable to store result"));
            // A statement that gives no rows ends here without error: res stays null, columnas()
            // is 0 and next() returns false at once.
            return;
        }
    } catch (const DbError& e) {
        // The destructor does not run for a constructor that throws, but nothing leaks: both
        // errors are raised while res is still null.
        MarcarConexionPerdida(m_impl->conexion, e.nativeCode());
        throw;
    }
    m_impl->columnas = mysql_num_fields(m_impl->res);
    m_impl->campos = mysql_fetch_fields(m_impl->res);
    m_impl->nombres.reserve(int(m_impl->columnas));
    for (unsigned int i = 0; i < m_impl->columnas; ++i)
        m_impl->nombres << QString::fromUtf8(m_impl->campos[i].name, int(m_impl->campos[i].name_length));
}

// A cursor dropped halfway through its rows frees the connection for the next statement here.
CursorAdelante::~CursorAdelante() { m_impl->Liberar(); }

bool CursorAdelante::next()
{
    // After the last row, or after an error, res is null and further calls simply return false.
    if (!m_impl->res)
        return false;
    const EsperaLecturaLarga larga;
    m_impl->fila = mysql_fetch_row(m_impl->res);
    if (!m_impl->fila) {
        // The end of the rows, or the rows cut short: only the connection's
        // error tells them apart.
        const bool fallo = mysql_errno(m_impl->mysql) != 0;
        if (fallo) {
            // Code and text are copied before Liberar because they belong to the connection, which
            // Liberar uses again to drop the remaining rows.
            const unsigned int codigo = mysql_errno(m_impl->mysql);
            const QString texto = QString::fromUtf8(mysql_error(m_impl->mysql));
            m_impl->Liberar();
            MarcarConexionPerdida(m_impl->conexion, int(codigo));
            throw DbError(
                QSqlError(QStringLiteral("QMYSQL: Unable to fetch data"), texto,
                          codigo >= 2000 && codigo < 3000 ? QSqlError::ConnectionError : QSqlError::StatementError,
                          QString::number(codigo)),
                m_sql);
        }
        m_impl->Liberar();
        return false;
    }
    // The lengths hold for the current row only and must be fetched again for each one. Values are
    // read by length, not up to a zero byte, so binary content comes through whole.
    m_impl->largos = mysql_fetch_lengths(m_impl->res);
    return true;
}

// Returns the first match, ignoring letter case, and -1 when there is none. For a query giving Id
// twice it returns the first position, where columna raises an error.
int CursorAdelante::indexOf(const QString& campo) const
{
    for (int i = 0; i < m_impl->nombres.size(); ++i)
        if (m_impl->nombres[i].compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Resolves a name once, so that a loop over many rows reads by position. The search goes on after
// a match, because a repeated name would leave it unclear which column is meant.
ColumnaAdelante CursorAdelante::columna(const char* nombre) const
{
    const QString n = QString::fromLatin1(nombre);
    int hallada = -1;
    for (int i = 0; i < m_impl->nombres.size(); ++i) {
        if (m_impl->nombres[i].compare(n, Qt::CaseInsensitive) != 0)
            continue;
        if (hallada >= 0)
            throw AppError(QStringLiteral("La columna %1 figura dos veces en la consulta").arg(n));
        hallada = i;
    }
    if (hallada < 0)
        throw AppError(QStringLiteral("Falta la columna %1 en la consulta").arg(n));
    return ColumnaAdelante(hallada);
}

qint64 CursorAdelante::i64(ColumnaAdelante c) const { return VariantAEntero(v(c)); }

double CursorAdelante::d(ColumnaAdelante c) const { return VariantAReal(v(c)); }

bool CursorAdelante::b(ColumnaAdelante c) const { return VariantABool(v(c)); }

QString CursorAdelante::s(ColumnaAdelante c) const { return VariantATexto(v(c)); }

TDateTime CursorAdelante::fecha(ColumnaAdelante c) const
{
    // A DATE column gives VariantAFecha a QDate read by FechaIso: the same
    // without the variant.
    const int i = c.m_indice;
    // The row and the index are tested before campos is touched. A NULL date gives 0, and columns
    // of other types take the route through the variant.
    if (m_impl->fila && i >= 0 && unsigned(i) < m_impl->columnas && EsColumnaFecha(m_impl->campos[i]))
        return m_impl->fila[i] ? ToTDateTime(FechaIso(bytes(c))) : 0;
    return VariantAFecha(v(c));
}

QDate CursorAdelante::dia(ColumnaAdelante c) const
{
    const int i = c.m_indice;
    if (m_impl->fila && i >= 0 && unsigned(i) < m_impl->columnas && EsColumnaFecha(m_impl->campos[i]))
        return m_impl->fila[i] ? FechaIso(bytes(c)) : QDate();
    return v(c).toDate();
}

// Returns a view into the client library's row, with no copy: it is valid until the next call of
// next() or the end of the cursor. NULL gives a view without data.
QByteArrayView CursorAdelante::bytes(ColumnaAdelante c) const
{
    const int i = c.m_indice;
    if (isNull(i))
        return QByteArrayView();
    return QByteArrayView(m_impl->fila[i], qsizetype(m_impl->largos[i]));
}

char CursorAdelante::letra(ColumnaAdelante c, char vacio) const { return VariantALetra(v(c), vacio); }

int CursorAdelante::columnas() const { return int(m_impl->columnas); }

// Appends to linea without clearing it and writes the separator after the last column too: values
// a, NULL and c with ';' add "a;;c;".
void CursorAdelante::AgregarFilaTexto(QString& linea, QChar separador) const
{
    const int n = columnas();
    for (int c = 0; c < n; ++c) {
        linea += texto(c);
        linea += separador;
    }
}

// Also true when there is no current row or the index is out of range. bytes, texto, entero and
// real rely on this single test before reading fila and largos.
bool CursorAdelante::isNull(int i) const
{
    return !m_impl->fila || i < 0 || unsigned(i) >= m_impl->columnas || !m_impl->fila[i];
}

QString CursorAdelante::texto(int i) const
{
    if (isNull(i))
        return QString();
    return QString::fromUtf8(m_impl->fila[i], qsizetype(m_impl->largos[i]));
}


// Converts the server's digits straight from the row buffer, without building a variant for each
// value.
qint64 CursorAdelante::entero(int i) const
{
    return isNull(i) ? 0 : EnteroDeBytes(m_impl->fila[i], qsizetype(m_impl->largos[i]));
}

double CursorAdelante::real(int i) const
{
    return isNull(i) ? 0 : RealDeBytes(m_impl->fila[i], qsizetype(m_impl->largos[i]));
}

// Picks the variant's type from the column's description and not from the content, so a column
// keeps one type through all its rows, NULLs included.
QVariant CursorAdelante::value(int i) const
{
    if (!m_impl->fila || i < 0 || unsigned(i) >= m_impl->columnas)
        return QVariant();
    const MYSQL_FIELD& f = m_impl->campos[i];
    // An unsigned BIGINT can reach 18446744073709551615, which a signed 64-bit number cannot hold,
    // so the flag selects the unsigned type.
    const bool sinSigno = (f.flags & UNSIGNED_FLAG) != 0;
    QMetaType tipo;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR: tipo = QMetaType(sinSigno ? QMetaType::UInt : QMetaType::Int); break;
    case MYSQL_TYPE_LONGLONG: tipo = QMetaType(sinSigno ? QMetaType::ULongLong : QMetaType::LongLong); break;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: tipo = QMetaType(QMetaType::Double); break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: tipo = QMetaType(QMetaType::QDate); break;
    case MYSQL_TYPE_TIME: tipo = QMetaType(QMetaType::QTime); break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: tipo = QMetaType(QMetaType::QDateTime); break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    // With charsetnr 63 the bytes are kept as they are; decoding them as UTF-8 could alter them.
    // The other columns of these types become text.
    case MYSQL_TYPE_BIT: tipo = QMetaType(f.charsetnr == 63 ? QMetaType::QByteArray : QMetaType::QString); break;
    default: tipo = QMetaType(QMetaType::QString); break;
    }
    // NULL still carries the column's type: isNull() is true and the type can be told.
    if (!m_impl->fila[i])
        return QVariant(tipo);
    // Wraps the row buffer without copying, so this array must not outlive the current row.
    const QByteArray bytes = QByteArray::fromRawData(m_impl->fila[i], qsizetype(m_impl->largos[i]));
    switch (tipo.id()) {
    case QMetaType::Int: return QVariant(bytes.toInt());
    case QMetaType::UInt: return QVariant(bytes.toUInt());
    case QMetaType::LongLong: return QVariant(bytes.toLongLong());
    case QMetaType::ULongLong: return QVariant(bytes.toULongLong());
    case QMetaType::Double: return QVariant(bytes.toDouble());
    case QMetaType::QDate: return QVariant(FechaIso(bytes));
    case QMetaType::QTime: return QVariant(QTime::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    case QMetaType::QDateTime: return QVariant(QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    // The explicit length forces a real copy; returning bytes itself would leave the variant
    // pointing into a buffer that the next fetch replaces.
    case QMetaType::QByteArray: return QVariant(QByteArray(bytes.constData(), bytes.size()));
    default: return QVariant(QString::fromUtf8(bytes));
    }
}

// ---- DataCursor ----

void DataCursor::open(const QSqlDatabase& db)
{
    // Kept so that refresh() can run the same statement on the same connection.
    m_db = db;
    EnviarDiferidasDe(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    VerificarFallaInyectada(m_sql);
    try {
        if (!q.exec(m_sql))
            throw DbError(q.lastError(), m_sql);
        VerificaResultado(q, m_sql);
    } catch (const DbError& e) {
        MarcarConexionPerdida(db.connectionName(), e.nativeCode());
        throw;
    }
    // The old rows are dropped only after the statement has succeeded; a failed open leaves them,
    // their order and the current position in place.
    m_rows.clear();
    m_serverOrder.clear();
    m_positions.clear();
    m_fields = q.record();
    // The driver may answer -1 when it does not know the size, so the number only serves to
    // reserve memory.
    if (q.size() > 0)
        m_rows.reserve(q.size());
    // Every row shares the column descriptions of m_fields and carries its
    // own values (what QSqlQuery::record() gives, without describing the
    // columns again for each row).
    const int columnas = m_fields.count();
    while (q.next()) {
        QSqlRecord fila = m_fields;
        for (int i = 0; i < columnas; ++i)
            fila.setValue(i, q.value(i));
        m_rows.push_back(std::move(fila));
    }
    m_row = m_rows.isEmpty() ? -1 : 0;
    m_active = true;
    if (!m_indexFieldNames.isEmpty()) {
        applyOrder();
        // applyOrder follows the record that came first from the server, which may now stand
        // anywhere; a newly opened cursor has to start at the first row shown.
        m_row = m_rows.isEmpty() ? -1 : 0;
    }
}

// Statement, connection and order fields are kept, so a later open sorts the new rows in the same
// way.
void DataCursor::close()
{
    m_rows.clear();
    m_serverOrder.clear();
    m_positions.clear();
    m_row = -1;
    m_active = false;
}

void DataCursor::refresh()
{
    // Read before open, which resets m_row. The position is kept, not the record: from row 7 with
    // 5 rows left the cursor goes to 4, and from -1 it goes to 0.
    const int keep = m_row;
    open(m_db);
    if (!m_rows.isEmpty())
        m_row = qBound(0, keep, int(m_rows.size()) - 1);
}

// Searches from the first row in the order shown and compares as text, so the number 5 matches "5"
// but letter case counts. NULL fields do not match, and a failed search leaves the current row
// where it was.
bool DataCursor::locate(const QString& field, const QVariant& value)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariant v = m_rows[i].value(field);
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
    // Leaving the last row sets m_row to the row count: with 3 rows it goes from 2 to 3 and
    // returns false. applyOrder treats such a position as having no current row.
    ++m_row;
    return m_row < m_rows.size();
}

QVariant DataCursor::value(const QString& field) const
{
    const QSqlRecord* r = current();
    return r ? r->value(field) : QVariant();
}

// The pointer leads into m_rows and must not be kept across open, close or a change of order,
// which replace the rows.
const QSqlRecord* DataCursor::current() const { return eof() ? nullptr : &m_rows[m_row]; }

bool DataCursor::setRecNo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    m_row = row;
    return true;
}

namespace {

struct SortKey {
    int column = -1;
    bool descending = false;
};

bool IsNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

// NULL first, then by value: numbers by magnitude, dates and times in time,
// texts without regard to letter case.
int CompareValues(const QVariant& a, const QVariant& b)
{
    // NULL against a value gives 0 - 1 = -1, a value against NULL gives 1, and two NULLs give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (IsNumeric(a) && IsNumeric(b)) {
        // Going through double lets signed, unsigned and real types be compared with one another.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const int ta = a.typeId(), tb = b.typeId();
    const auto isTime = [](int t) {
        return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
    };
    if (isTime(ta) && isTime(tb) && ta == tb) {
        if (ta == QMetaType::QDate)
            return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
        if (ta == QMetaType::QTime)
            return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime() ? 1 : 0);
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    }
    // Texts end here, and so do values of mixed types: as text "10" comes before "9".
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

} // namespace

// Takes effect at once on the rows loaded and is kept for later opens; an empty text brings back
// the server's order.
void DataCursor::setIndexFieldNames(const QString& campos)
{
    m_indexFieldNames = campos.trimmed();
    applyOrder();
}

// While sorted, m_rows[i] is a copy of m_serverOrder[m_positions[i]]; while unsorted, the last two
// are empty and m_rows itself is in server order. An empty m_positions is therefore the sign of
// "not sorted" throughout the class.
void DataCursor::applyOrder()
{
    // The current record is remembered by its server position, the one number that stays the same
    // whatever the order shown. It has to be worked out before the rows move.
    const int currentServerPos =
        m_row < 0 || m_row >= m_rows.size() ? -1 : (m_positions.isEmpty() ? m_row : m_positions[m_row]);
    // Each sort starts from the server's order, not from the previous sort, so ties do not depend
    // on the orders used before.
    const QVector<QSqlRecord> base = m_positions.isEmpty() ? m_rows : m_serverOrder;

    QVector<SortKey> keys;
    // "Fecha DESC;Numero" gives two keys, Fecha descending and then Numero ascending. A name that
    // is not in the result is skipped, and a second word other than DESC means ascending.
    for (const QString& part : m_indexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        SortKey k;
        k.column = m_fields.indexOf(words.value(0));
        if (words.size() > 1)
            k.descending = words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        if (k.column >= 0)
            keys.push_back(k);
    }
    // No usable key: the server's rows return to m_rows, and the remembered server position is
    // again directly the row number.
    if (keys.isEmpty()) {
        m_rows = base;
        m_serverOrder.clear();
        m_positions.clear();
        m_row = currentServerPos;
        return;
    }

    // A stable sort: rows with equal keys keep the server's order.
    QVector<int> order(base.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (const SortKey& k : keys) {
            const int c = CompareValues(base[x].value(k.column), base[y].value(k.column));
            // Descending reverses the whole comparison, so NULLs then come last. Equal values fall
            // through to the next key, and false for full equality is what stable_sort requires.
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    m_serverOrder = base;
    m_rows.clear();
    m_rows.reserve(order.size());
    m_row = -1;
    // With server rows C, A, B sorted ascending, order is 1, 2, 0; if C was current (server
    // position 0), m_row becomes 2. Without a current record no position matches and m_row stays
    // -1.
    for (int i = 0; i < order.size(); ++i) {
        m_rows.push_back(base[order[i]]);
        if (order[i] == currentServerPos)
            m_row = i;
    }
    m_positions = order;
}

// Changes only the copy in memory, with row counted in the order shown. The rows are not sorted
// again, so a changed key field stays where it is until the order is next applied.
bool DataCursor::setValue(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const int i = m_rows[row].indexOf(field);
    if (i < 0)
        return false;
    // A computed column comes read-only from the driver; the copy in memory
    // takes the value all the same.
    const auto poner = [&](QSqlRecord& r) {
        QSqlField f = r.field(i);
        f.setReadOnly(false);
        f.setValue(value);
        r.replace(i, f);
    };
    poner(m_rows[row]);
    // The server-order copy must take the value as well, since the next applyOrder rebuilds m_rows
    // from it and would bring the old value back.
    if (!m_positions.isEmpty())
        poner(m_serverOrder[m_positions[row]]);
    return true;
}

} // namespace trv
