#pragma once
// The current user's settings store: a tree of keys holding typed values, kept
// in one file of the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). It plays the part of the user's branch of the system registry
// the host system keeps its workstation settings in.
//
// Key paths are written with "\" between names ("Software\Tarvelon\X\"),
// always from the root of the user's store; empty names (a leading or trailing
// "\") are ignored. Key and value names compare without regard to letter case
// and keep the case they were created with.
//
// Every operation reads the file anew and every change is written at once,
// whole, under a lock (other processes of the same user may use the store at
// the same time). A file that cannot be read as a store is kept aside, never
// overwritten, and the store starts empty.
#include "core/seam/AppError.h"

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

namespace trv {

// The store cannot be read or written, or a value is not of the type asked.
class RegistryError : public AppError {
public:
    explicit RegistryError(const QString& text);
};

enum class RegDataType { Unknown, String, ExpandString, Integer, Binary };

// One value to write: text for String and ExpandString, a number for Integer,
// bytes for Binary.
struct RegistryEntry {
    QString name;
    RegDataType type = RegDataType::String;
    QString text;
    int number = 0;
    QByteArray bytes;
};

// The store's file: $XDG_CONFIG_HOME/trv/registro.json.
QString UserRegistryFile();

// An access object with one open key at a time.
class Registry {
public:
    Registry() = default;

    // Opens a key; with canCreate the key and the keys above it are created
    // when missing. False when the key does not exist (and was not created).
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    bool HasOpenKey() const { return !m_current.isEmpty(); }
    // Path of the open key, names joined by "\"; empty when none is open.
    QString CurrentPath() const { return m_current.join(QLatin1Char('\\')); }

    bool KeyExists(const QString& key) const;
    // Names of the keys and values right under the open key.
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    // Values of the open key. Readers give empty, 0 or false when no key is
    // open or the value is missing; a value of another kind raises.
    bool ValueExists(const QString& name) const;
    RegDataType GetDataType(const QString& name) const;
    QString ReadString(const QString& name) const; // text or expandable text
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const; // an integer, not 0
    QByteArray ReadBinaryData(const QString& name) const;

    // Writers raise when no key is open or the key was removed meanwhile.
    void WriteString(const QString& name, const QString& value);
    void WriteExpandString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteBinaryData(const QString& name, const QByteArray& value);
    bool DeleteValue(const QString& name);
    // Writes several values of the open key at once; with onlyMissing, only
    // those the key does not hold yet. Returns how many were written.
    int WriteValues(const QList<RegistryEntry>& entries, bool onlyMissing);

    // Removes a key with everything under it. False when it does not exist.
    bool DeleteKey(const QString& key);
    // Copies a key with everything under it to a new path that must not
    // exist yet, then (with deleteOld) removes the old key. False, changing
    // nothing, when the old key is missing, the new one exists or the new
    // path lies inside the old key.
    bool MoveKey(const QString& oldKey, const QString& newKey, bool deleteOld);

    // Splits a key path into its names.
    static QStringList SplitPath(const QString& key);

private:
    QStringList m_current;
};

} // namespace trv
