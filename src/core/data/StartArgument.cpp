/*
 * Turns the scrambled start argument into a connection record, and moves the command line into
 * private copies. DecriptParamsConnection unscrambles the text, splits it into nine fields and
 * converts the numeric ones, refusing with an exception whatever does not fit. PlainStartArgument
 * joins a record in that same field order, so the two must change together. ResguardoArgumentos
 * stands apart from the parsing: it has to copy the arguments before it wipes them.
 */
#include "core/data/StartArgument.h"

#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/Scrambler.h"

#include <cstring>
#include <optional>
#include <string.h>

namespace trv {

TRMySQLConnection RMySQLConnection;

void VaciarRMySQLConnection(TRMySQLConnection& r) { r = TRMySQLConnection{}; }

namespace {

// The start argument refused, with what was wrong in it.
[[noreturn]] void ArgumentoIncorrecto(const QString& motivo)
{
    throw ErrorAlUsuario(QStringLiteral("Parametro incorrecto: %1.").arg(motivo));
}

// NUL is left out on purpose: SplitDelimitedText takes it as the end of the text, not as a blank
// to skip.
bool IsBlankOrControl(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// Decimal integer as the host's conversion reads it: optional sign, digits,
// nothing else. nullopt when it does not convert or leaves the range.
std::optional<qint64> ToInteger(const QString& s, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 v = s.toLongLong(&ok, 10);
    if (!ok || v < min || v > max)
        return std::nullopt;
    // toLongLong accepts blanks around the number, which a quoted field can hold; this loop
    // refuses them, so " 12" does not convert although 12 would.
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+')))
            return std::nullopt;
    return v;
}

} // namespace

QStringList SplitDelimitedText(const QString& text, QChar delimiter)
{
    const QChar quote = QLatin1Char('"');
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    // Reading past the end gives NUL, so the look-ahead at p + 1 needs no bounds check of its own.
    auto at = [&](qsizetype i) { return i < n ? text.at(i) : QChar(0); };
    while (p < n && IsBlankOrControl(at(p)))
        ++p;
    while (p < n && at(p) != QChar(0)) {
        QString item;
        if (at(p) == quote) {
            ++p;
            while (p < n) {
                if (at(p) == quote) {
                    // A doubled quote is one literal quote and a single one closes the item:
                    // "a""b" gives a"b. Without a closing quote the item runs to the end of the
                    // text.
                    if (at(p + 1) == quote) {
                        item.append(quote);
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item.append(at(p++));
            }
        } else {
            const qsizetype start = p;
            // May stop at once when p is on a delimiter; the empty item is then stored, so a;;b
            // gives three items. A blank also stops it, and with no delimiter after the blank the
            // next word becomes another item: a b;c gives a, b and c.
            while (p < n && at(p).unicode() > 32 && at(p) != delimiter)
                ++p;
            item = text.mid(start, p - start);
        }
        items << item;
        while (p < n && IsBlankOrControl(at(p)))
            ++p;
        if (p < n && at(p) == delimiter) {
            // A delimiter as the very last character announces one more, empty item, which the
            // outer loop would never reach: a;b; gives three items.
            if (p + 1 >= n)
                items << QString();
            do {
                ++p;
            } while (p < n && IsBlankOrControl(at(p)));
        }
    }
    return items;
}

QString JoinDelimitedText(const QStringList& items, QChar delimiter)
{
    QStringList out;
    for (const QString& item : items) {
        bool needsQuotes = item.contains(delimiter) || item.contains(QLatin1Char('"'));
        // Blanks and control characters need quotes because SplitDelimitedText would end an
        // unquoted item there. An empty item stays unquoted and shows as two delimiters in a row.
        for (QChar c : item)
            needsQuotes = needsQuotes || c.unicode() <= 32;
        if (needsQuotes) {
            QString q = item;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << item;
        }
    }
    return out.join(delimiter);
}

void DecriptParamsConnection(const QString& encryptParams, TRMySQLConnection& out)
{
    // Cleared before any check, so a refusal never leaves data of an earlier call in the record.
    VaciarRMySQLConnection(out);
    if (encryptParams.isEmpty())
        ArgumentoIncorrecto(QStringLiteral("el parámetro está vacío"));

    const QStringList f = SplitDelimitedText(VxDesencriptaStr(encryptParams));
    // Exactly nine: a tenth field means a field was split (a blank inside an
    // unquoted field) and every later one moved to another place.
    if (f.size() != 9)
        ArgumentoIncorrecto(QStringLiteral("se esperaban 9 datos y se recibieron %1").arg(f.size()));

    // Same order as the indexes of f; bad indexes this table to name the field in the message.
    static const char* const names[9] = {"Host",      "Port",  "DB",       "User",           "Psw",
                                         "IdEntidad", "IdSuc", "IdPtoVta", "IdInterfaceUser"};
    // 16-bit fields take 0 to 65535; anything else is refused, never wrapped.
    auto word = [&](int i, quint16& target) {
        const auto v = ToInteger(f[i], 0, 0xFFFF);
        if (!v)
            return false;
        target = quint16(*v);
        return true;
    };
    out.Host = f[0];
    out.DB = f[2];
    out.User = f[3];
    out.Psw = f[4];
    // Holds the index of the first number that failed, or -1. Once it is set, the later
    // conversions are skipped and that field is the one reported.
    int bad = -1;
    if (!word(1, out.Port))
        bad = 1;
    else if (auto id = ToInteger(f[5], INT64_MIN, INT64_MAX))
        out.IdEntidad = *id;
    else
        bad = 5;
    if (bad < 0 && !word(6, out.IdSuc))
        bad = 6;
    if (bad < 0 && !word(7, out.IdPtoVta))
        bad = 7;
    if (bad < 0 && !word(8, out.IdInterfaceUser))
        bad = 8;
    if (bad >= 0) {
        VaciarRMySQLConnection(out);
        // The value itself is not shown: a shifted field may hold the password.
        ArgumentoIncorrecto(QStringLiteral("el dato %1 no es un número entero válido").arg(QLatin1String(names[bad])));
    }
}

QString PlainStartArgument(const TRMySQLConnection& c)
{
    // Joining quotes where needed, so a password such as a;b travels as "a;b" and still counts as
    // one field of the nine.
    return JoinDelimitedText({c.Host, QString::number(c.Port), c.DB, c.User, c.Psw, QString::number(c.IdEntidad),
                              QString::number(c.IdSuc), QString::number(c.IdPtoVta),
                              QString::number(c.IdInterfaceUser)});
}

ResguardoArgumentos::ResguardoArgumentos(int argc, char** argv)
{
    m_argc = argv ? argc : 0;
    m_copias.reserve(std::size_t(m_argc));
    for (int i = 0; i < m_argc; ++i) {
        // A null entry is copied as an empty text, so every index below the count has a valid
        // pointer.
        const char* original = argv[i] ? argv[i] : "";
        const std::size_t largo = std::strlen(original);
        m_copias.emplace_back(original, original + largo + 1);
    }
    // Pointers are taken once all copies exist. The closing null keeps the argv convention, and is
    // there even when argv was null and the count is 0.
    for (auto& copia : m_copias)
        m_punteros.push_back(copia.data());
    m_punteros.push_back(nullptr);
    // Only after every copy is made: the originals are one block, and the
    // system reads the command line straight from it.
    for (int i = 1; i < m_argc; ++i)
        if (argv[i])
            ::explicit_bzero(argv[i], std::strlen(argv[i]));
}

ResguardoArgumentos::~ResguardoArgumentos()
{
    // Goes through the copies and not through m_punteros, because the application object may drop
    // entries from the pointer array it was given.
    for (auto& copia : m_copias)
        ::explicit_bzero(copia.data(), copia.size());
}

} // namespace trv
