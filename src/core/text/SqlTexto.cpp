/*
 * Turns values into finished SQL tokens and cuts the lines of a query into its clauses. The text
 * builders come in two families: one replaces awkward characters, the other escapes them so the
 * text survives unchanged. The clause getters differ only in the keywords they hand to one shared
 * line scanner.
 */
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"

#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace trv {

QString StrMySqlStr(const QString& s)
{
    static const QString kNull = QStringLiteral("NULL");
    // Looked at before trimming: a leading character 0 discards the whole text, while other
    // leading control codes are merely trimmed.
    if (s.isEmpty() || s.at(0).unicode() == 0)
        return kNull;
    QString t = SinEspaciosDer(SinEspaciosIzq(s));
    if (t.isEmpty())
        return kNull;
    // Trimming has already taken any character 0 at the ends, so only inner ones become blanks.
    // Example: " d'or " gives 'd´or' in quotes.
    for (QChar& c : t) {
        switch (c.unicode()) {
        case 0: c = QLatin1Char(' '); break;
        case u'\'':
            c = QChar(0x00B4); // acute accent
            break;
        case u'\\': c = QLatin1Char('/'); break;
        default: break;
        }
    }
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString StrMySqlStrEspecial(const QString& s, const QString& ValorVacio)
{
    const QString r = StrMySqlStr(s);
    // A text that really says NULL comes back with quotes, so it is not mistaken for the bare
    // word.
    return r == QLatin1String("NULL") ? ValorVacio : r;
}

QString StrMySqlStrExacto(const QString& s)
{
    QString t;
    t.reserve(s.size() + 2);
    t += QLatin1Char('\'');
    for (const QChar c : s) {
        switch (c.unicode()) {
        // Two characters are written, a backslash and the digit 0, not the character itself.
        case 0: t += QStringLiteral("\\0"); break;
        case u'\'': t += QStringLiteral("''"); break;
        case u'\\': t += QStringLiteral("\\\\"); break;
        default: t += c; break;
        }
    }
    t += QLatin1Char('\'');
    return t;
}

QString StrMySqlStrExactoONull(const QString& s)
{
    const QString t = SinEspaciosDer(SinEspaciosIzq(s));
    return t.isEmpty() ? QStringLiteral("NULL") : StrMySqlStrExacto(t);
}

QString IntMySqlStr(qint32 i) { return i == 0 ? QStringLiteral("NULL") : QString::number(i); }

QString Int64MySqlStr(qint64 i) { return i == 0 ? QStringLiteral("NULL") : QString::number(i); }

QString RealMySqlStr(quint8 CantidadDigitos, double Valor)
{
    // Checked first because NaN and infinities have no digits to truncate.
    if (!std::isfinite(Valor))
        throw ConvertError("Valor numérico inválido para SQL");
    QString s = TruncarNumerosFlotantesStr(Valor, CantidadDigitos);
    // The truncation text carries the workstation's separator; SQL wants a point.
    s.replace(DecimalSeparator(), QLatin1Char('.'));
    return s;
}

QString BoolMySqlStr(bool B) { return B ? QStringLiteral("True") : QStringLiteral("False"); }

QString LimpiarWhereINIds(const QString& WhereINIds)
{
    QString s = WhereINIds;
    // Each end is tested once: ",3,5," gives "3,5", but ",,3" keeps one comma.
    if (s.startsWith(QLatin1Char(',')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

namespace {

bool ContieneAlguna(const QString& upperLine, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (upperLine.contains(QLatin1String(w)))
            return true;
    return false;
}

// Start keyword (nullptr: the clause starts at the first line), stop
// keywords, skip marker.
QString Clausula(const QStringList& sql, const char* inicio, std::initializer_list<const char*> fin, const char* marca)
{
    QString result;
    bool started = inicio == nullptr;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QString up = sql[i].toUpper();
        if (!started && !up.contains(QLatin1String(inicio)))
            continue;
        // Tested before the stop words, so a marked line that names one neither ends the clause
        // nor starts it.
        if (up.contains(QLatin1String(marca)))
            continue;
        if (ContieneAlguna(up, fin))
            break;
        // Once set, later lines need no keyword; they are taken until a stop word appears.
        started = true;
        result += sql[i];
        // Compared with the whole query, not the clause: for "SELECT a", "FROM t", "WHERE x" the
        // FROM clause ends in a carriage return and the WHERE clause does not.
        if (i != sql.size() - 1)
            result += QLatin1Char('\r');
    }
    return result;
}

} // namespace

QString GetSELECTFromQuery(const QStringList& sql) { return Clausula(sql, nullptr, {"FROM"}, "-- SELECT"); }

QString GetFROMFromQuery(const QStringList& sql)
{
    return Clausula(sql, "FROM", {"WHERE", "GROUP", "ORDER", "LIMIT", "HAVING"}, "-- FROM");
}

QString GetWHEREFromQuery(const QStringList& sql)
{
    return Clausula(sql, "WHERE", {"GROUP", "ORDER", "LIMIT", "HAVING"}, "-- WHERE");
}

QString GetGROUPBYFromQuery(const QStringList& sql)
{
    return Clausula(sql, "GROUP", {"ORDER", "LIMIT", "HAVING"}, "-- GROUP");
}

QString GetORDERFromQuery(const QStringList& sql) { return Clausula(sql, "ORDER", {"LIMIT", "HAVING"}, "-- ORDER"); }

QString GetLIMITFromQuery(const QStringList& sql) { return Clausula(sql, "LIMIT", {"ORDER", "HAVING"}, "-- LIMIT"); }

QString GetHAVINGFromQuery(const QStringList& sql) { return Clausula(sql, "HAVING", {"ORDER", "LIMIT"}, "-- HAVING"); }

QString EncodeBase64(const QString& TextIn)
{
    const QByteArray b64 = TextIn.toUtf8().toBase64();
    QString out;
    // Two extra characters per 76 is one per 38, hence the divisor.
    out.reserve(b64.size() + b64.size() / 38 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        // The break goes before each piece but the first, so the output never ends in one: 100
        // characters give 76, CR LF, 24.
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += QLatin1String(b64.mid(i, 76));
    }
    return out;
}

} // namespace trv
