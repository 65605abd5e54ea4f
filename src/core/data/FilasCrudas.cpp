#include "core/data/FilasCrudas.h"

#include <QSqlResult>
#include <QVariant>

#include <mysql.h>

#include <charconv>

namespace trv {

namespace {

FilasCrudas::Clase ClaseDe(const MYSQL_FIELD& f)
{
    using C = FilasCrudas::Clase;
    const bool sinSigno = (f.flags & UNSIGNED_FLAG) != 0;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR: return C::Entero;
    // An unsigned BIGINT above the signed range is the driver's to read.
    case MYSQL_TYPE_LONGLONG: return sinSigno ? C::Otra : C::Entero;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return C::Real;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_JSON: return C::Texto;
    default: return C::Otra;
    }
}

MYSQL_RES* ResultadoDe(const QSqlQuery& q)
{
    const QSqlResult* r = q.result();
    if (!r)
        return nullptr;
    const QVariant h = r->handle();
    if (h.isValid() && (qstrcmp(h.typeName(), "MYSQL_RES*") == 0 || qstrcmp(h.typeName(), "st_mysql_res*") == 0))
        return *static_cast<MYSQL_RES* const*>(h.constData());
    return nullptr;
}

} // namespace

FilasCrudas::FilasCrudas(QSqlQuery& q) : m_q(q)
{
    // The driver's default precision hands reals over as the server's text;
    // another one converts them, and the bytes would then read otherwise.
    if (q.numericalPrecisionPolicy() != QSql::HighPrecision || !q.isSelect())
        return;
    MYSQL_RES* res = ResultadoDe(q);
    if (!res)
        return;
    const unsigned int n = mysql_num_fields(res);
    MYSQL_FIELD* campos = mysql_fetch_fields(res);
    if (!campos)
        return;
    m_resultado = res;
    m_clases.reserve(n);
    m_nombres.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        m_clases.push_back(ClaseDe(campos[i]));
        m_nombres.push_back(QString::fromUtf8(campos[i].name, qsizetype(campos[i].name_length)));
    }
}

bool FilasCrudas::siguiente()
{
    m_fila = nullptr;
    m_largos = nullptr;
    if (!m_q.next())
        return false;
    if (m_resultado) {
        // The row the driver has just fetched from the stored result. A
        // prepared statement's result holds only the columns' descriptions:
        // no row there, and the driver reads it.
        auto* res = static_cast<MYSQL_RES*>(m_resultado);
        if (res->current_row) {
            m_fila = res->current_row;
            m_largos = mysql_fetch_lengths(res);
            if (!m_largos)
                m_fila = nullptr;
        }
    }
    return true;
}

FilasCrudas::Clase FilasCrudas::clase(int i) const
{
    return i >= 0 && size_t(i) < m_clases.size() ? m_clases[size_t(i)] : Clase::Otra;
}

qint64 EnteroDeBytes(const char* p, qsizetype n)
{
    const char* const fin = p + n;
    qint64 v = 0;
    const auto r = std::from_chars(p, fin, v);
    if (r.ec == std::errc() && r.ptr == fin)
        return v;
    // What is not plain digits goes the driver's way.
    return QString::fromUtf8(p, n).toLongLong();
}

double RealDeBytes(const char* p, qsizetype n)
{
    const char* const fin = p + n;
    double v = 0;
    const auto r = std::from_chars(p, fin, v);
    if (r.ec == std::errc() && r.ptr == fin)
        return v;
    return QString::fromUtf8(p, n).toDouble();
}

} // namespace trv
