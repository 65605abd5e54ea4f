/*
 * Reads and edits INI files as lists of text lines, so comments, blank lines and order survive a
 * change. Nothing is cached: each lookup loads the file again through Lines, finds the section
 * with SectionRange and compares keys taken by KeyOf. WriteStrings loads the lines, changes them
 * with SetEntry, and then Encode and Store replace the whole file.
 */
#include "core/settings/IniFile.h"

#include "core/seam/AppError.h"
#include "core/text/Cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace trv {
namespace {

// Blanks the profile functions trim around names and values.
QString TrimBlanks(const QString& s)
{
    int b = 0;
    int e = s.size();
    while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t')))
        ++b;
    while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t')))
        --e;
    return s.mid(b, e - b);
}

// Section name of a "[Section]" line, nullopt for other lines.
std::optional<QString> SectionOf(const QString& line)
{
    const QString t = TrimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = t.indexOf(QLatin1Char(']'));
    // A missing "]" is tolerated: "[Datos" and "[ Datos ] x" both give "Datos".
    return TrimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

// Key of a "Key=Value" line, nullopt for other lines.
std::optional<QString> KeyOf(const QString& line)
{
    const QString t = TrimBlanks(line);
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Only the first "=" separates, so "a=b=c" has the key "a" and ValueOf gives "b=c".
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return TrimBlanks(t.left(eq));
}

// Expects a line in which KeyOf found a key. One pair of equal quotes is removed after trimming,
// so blanks inside the quotes survive, while a lone quote stays part of the value.
QString ValueOf(const QString& line)
{
    const QString t = TrimBlanks(line);
    QString v = TrimBlanks(t.mid(t.indexOf(QLatin1Char('=')) + 1));
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index range [first, end) of the lines of the first section of that name;
// first == -1 when missing.
std::pair<int, int> SectionRange(const QStringList& lines, const QString& section)
{
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const auto s = SectionOf(lines[i]);
        if (!s)
            continue;
        // The next header, whatever its name, ends the section: in the lines "[A]", "x=1", "[B]",
        // section A is {1, 2} and B is the empty range {3, 3}.
        if (first >= 0)
            return {first, i};
        if (Same(*s, section))
            first = i + 1;
    }
    return {first, int(lines.size())};
}

QByteArray Encode(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += ToCp1252(l) + "\r\n";
    return out;
}

// Settings may hold connection data: only their owner reads them, and a file
// an earlier version left readable by others becomes the owner's when it is
// written again.
constexpr QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void Store(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile f(fileName);
    // The permissions are set before the bytes are written, so the contents are not written under
    // wider ones. The old file is replaced only by commit; an earlier failure leaves it as it was.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kSoloDueno) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorArchivo(fileName, f.errorString());
}

} // namespace

QStringList IniFile::Lines() const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = FromCp1252(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // "a=1" with its CR LF splits into "a=1" and an empty piece; dropping that piece keeps Encode
    // from adding a blank line on each rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    return lines;
}

bool IniFile::Exists() const { return QFile::exists(m_fileName); }

bool IniFile::SectionExists(const QString& section) const { return SectionRange(Lines(), section).first >= 0; }

std::optional<QString> IniFile::ReadValue(const QString& section, const QString& key) const
{
    const QStringList lines = Lines();
    const auto [first, end] = SectionRange(lines, section);
    if (first < 0)
        return std::nullopt;
    for (int i = first; i < end; ++i) {
        const auto k = KeyOf(lines[i]);
        if (k && Same(*k, key))
            return ValueOf(lines[i]);
    }
    return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Only a missing key gives the default; "Key=" gives an empty string.
    return ReadValue(section, key).value_or(defaultValue);
}

QList<std::pair<QString, QString>> IniFile::ReadSection(const QString& section) const
{
    const QStringList lines = Lines();
    const auto [first, end] = SectionRange(lines, section);
    QList<std::pair<QString, QString>> out;
    if (first < 0)
        return out;
    for (int i = first; i < end; ++i) {
        const auto k = KeyOf(lines[i]);
        if (!k)
            continue;
        // The first of repeated keys wins, ignoring case, as in ReadValue.
        bool seen = false;
        for (const auto& e : out)
            seen = seen || Same(e.first, *k);
        if (!seen)
            out.append({*k, ValueOf(lines[i])});
    }
    return out;
}

namespace {

// Sets one key in the lines of an INI file.
void SetEntry(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString entry = TrimBlanks(key) + QLatin1Char('=') + value;
    const auto [first, end] = SectionRange(lines, section);
    if (first < 0) {
        lines << QLatin1Char('[') + TrimBlanks(section) + QLatin1Char(']') << entry;
        return;
    }
    // Starts at the header, so an entry for an empty section goes right below it; otherwise the
    // new entry follows the last non-blank line, ahead of the blank lines before the next section.
    int lastEntry = first - 1;
    for (int i = first; i < end; ++i) {
        const auto k = KeyOf(lines[i]);
        if (k && Same(*k, key)) {
            // The file's own spelling of the key is kept, and only the first match changes, the
            // one ReadValue returns.
            lines[i] = *k + QLatin1Char('=') + value;
            return;
        }
        if (!TrimBlanks(lines[i]).isEmpty())
            lastEntry = i;
    }
    lines.insert(lastEntry + 1, entry);
}

} // namespace

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    WriteStrings(section, {{key, value}});
}

void IniFile::WriteStrings(const QString& section, const QList<std::pair<QString, QString>>& entries) const
{
    // All entries go into one list that is stored once, so a failed store writes none of them.
    QStringList lines = Lines();
    for (const auto& [key, value] : entries)
        SetEntry(lines, section, key, value);
    Store(m_fileName, Encode(lines));
}

void IniFile::WriteLines(const QString& fileName, const QStringList& lines) { Store(fileName, Encode(lines)); }

} // namespace trv
