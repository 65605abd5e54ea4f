#pragma once
// An INI file read and written by the rules of the Windows profile functions
// the host system's files are made for: "[Section]" lines, "Key=Value" lines,
// names compared without regard to letter case, blanks around names and
// values ignored, a value in matching quotes read without them, the first
// section and key of a name winning, Windows-1252 text with CR LF line ends.
// Every call reads the file anew; nothing is cached.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace trv {

class IniFile {
public:
    explicit IniFile(QString fileName) : m_fileName(std::move(fileName)) {}
    const QString& fileName() const { return m_fileName; }

    bool Exists() const;
    bool SectionExists(const QString& section) const;
    // The value of a key; nullopt when the file, the section or the key is missing.
    std::optional<QString> ReadValue(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // Every key of a section with its value, from one reading of the file
    // (keys as written, first of a name winning); empty when the file or the
    // section is missing.
    QList<std::pair<QString, QString>> ReadSection(const QString& section) const;
    // Sets a key: its line is replaced where it stands, a new key goes after
    // the last entry of its section, a new section at the end of the file.
    // Throws AppError when the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value) const;
    // Sets several keys of one section, by the rules of WriteString, in one
    // replacement of the file: a reader sees all of them or none.
    void WriteStrings(const QString& section, const QList<std::pair<QString, QString>>& entries) const;

    // Creates (or empties) the file with these lines, each ended by CR LF.
    // Throws AppError when the file cannot be written.
    static void WriteLines(const QString& fileName, const QStringList& lines);

private:
    QStringList Lines() const;
    QString m_fileName;
};

} // namespace trv
