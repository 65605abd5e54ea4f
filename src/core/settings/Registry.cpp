/*
 * Keeps a registry in the Windows manner, keys holding subkeys and typed values, in one JSON file
 * per user. Reads load the whole tree, from memory while the file's stamp is unchanged, and walk
 * it from the root to the open key. Changes go through Change, which takes the lock file, loads
 * the tree, lets a lambda alter it and saves only when the lambda reports a change. A Registry
 * remembers its open key as a path and not as a pointer, so it sees what other objects and
 * programs have written since. Names are compared without regard to letter case.
 */
#include "core/settings/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QtGlobal>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace trv {

RegistryError::RegistryError(const QString& text) : AppError(text) {}

namespace {

// Written at the top of the file and required by Parse, so that some other JSON file is not taken
// for a store.
const QString kFormat = QStringLiteral("trv-registro-usuario");
// How long Change waits for another holder of the lock before it raises RegistryError.
constexpr int kLockWaitMs = 10000;

// One typed value: the two text types use text, Integer uses number and Binary uses bytes. ToJson
// writes only the field that the type calls for.
struct RegValue {
    QString name;
    RegDataType type = RegDataType::String;
    QString text;
    qint32 number = 0;
    QByteArray bytes;
};

// A key owns its values and subkeys by value, so copying a key copies the whole branch under it.
// Pointers into these vectors are good only until the vector they point into grows or shrinks.
struct RegKey {
    QString name;
    std::vector<RegValue> values;
    std::vector<RegKey> keys;
};

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

RegKey* Child(RegKey& k, const QString& name)
{
    for (RegKey& c : k.keys)
        if (SameName(c.name, name))
            return &c;
    return nullptr;
}

// An empty path gives the root itself; a missing step gives nullptr.
RegKey* Find(RegKey& root, const QStringList& path)
{
    RegKey* k = &root;
    for (const QString& n : path) {
        k = Child(*k, n);
        if (!k)
            return nullptr;
    }
    return k;
}

// Sets created to true when it adds a key but never resets it, so a caller can pass in its own
// running "changed" flag.
RegKey* FindOrCreate(RegKey& root, const QStringList& path, bool& created)
{
    RegKey* k = &root;
    for (const QString& n : path) {
        RegKey* c = Child(*k, n);
        if (!c) {
            // The push can move the other children of k, but not k itself, so the walk may go on;
            // the pointer to the new child is taken only after the push.
            k->keys.push_back(RegKey{n, {}, {}});
            c = &k->keys.back();
            created = true;
        }
        k = c;
    }
    return k;
}

RegValue* Value(RegKey& k, const QString& name)
{
    for (RegValue& v : k.values)
        if (SameName(v.name, name))
            return &v;
    return nullptr;
}

// ---- file form -------------------------------------------------------------

QString TypeName(RegDataType t)
{
    switch (t) {
    case RegDataType::String: return QStringLiteral("REG_SZ");
    case RegDataType::ExpandString: return QStringLiteral("REG_EXPAND_SZ");
    case RegDataType::Integer: return QStringLiteral("REG_DWORD");
    case RegDataType::Binary: return QStringLiteral("REG_BINARY");
    case RegDataType::Unknown: break;
    }
    return QString();
}

std::optional<RegDataType> TypeOf(const QString& name)
{
    // Goes through the types with a stored name and leaves Unknown out, so an empty or unfamiliar
    // name gives nullopt.
    for (RegDataType t : {RegDataType::String, RegDataType::ExpandString, RegDataType::Integer, RegDataType::Binary})
        if (TypeName(t) == name)
            return t;
    return std::nullopt;
}

QJsonObject ToJson(const RegKey& k)
{
    QJsonArray values;
    for (const RegValue& v : k.values) {
        QJsonObject o{{QStringLiteral("name"), v.name}, {QStringLiteral("type"), TypeName(v.type)}};
        switch (v.type) {
        case RegDataType::Integer: o[QStringLiteral("data")] = v.number; break;
        // JSON has no type for raw bytes, hence Base64 text.
        case RegDataType::Binary: o[QStringLiteral("data")] = QString::fromLatin1(v.bytes.toBase64()); break;
        default: o[QStringLiteral("data")] = v.text; break;
        }
        values.append(o);
    }
    QJsonArray keys;
    for (const RegKey& c : k.keys)
        keys.append(ToJson(c));
    return QJsonObject{
        {QStringLiteral("name"), k.name}, {QStringLiteral("values"), values}, {QStringLiteral("keys"), keys}};
}

// Fills k as it goes, so after a false answer k is only partly filled and must be dropped. One bad
// entry at any depth rejects the whole file, since the recursion passes the failure up to Parse.
bool FromJson(const QJsonObject& o, RegKey& k)
{
    if (!o.value(QStringLiteral("name")).isString() || !o.value(QStringLiteral("values")).isArray() ||
        !o.value(QStringLiteral("keys")).isArray())
        return false;
    k.name = o.value(QStringLiteral("name")).toString();
    for (const QJsonValue& jv : o.value(QStringLiteral("values")).toArray()) {
        const QJsonObject vo = jv.toObject();
        const auto type = TypeOf(vo.value(QStringLiteral("type")).toString());
        const QJsonValue data = vo.value(QStringLiteral("data"));
        if (!type || !vo.value(QStringLiteral("name")).isString())
            return false;
        RegValue v;
        v.name = vo.value(QStringLiteral("name")).toString();
        v.type = *type;
        if (v.type == RegDataType::Integer) {
            // A whole number of 32 bits, as the writers store it; anything
            // else (1e300, 2.5) is a damaged entry.
            if (!data.isDouble())
                return false;
            const double d = data.toDouble();
            // The range is tested before the cast because converting a double that does not fit in
            // an int is undefined: 2147483647 passes, 2147483648 is refused.
            if (!(d >= double(INT32_MIN) && d <= double(INT32_MAX)) || d != std::trunc(d))
                return false;
            v.number = qint32(d);
        } else if (v.type == RegDataType::Binary) {
            if (!data.isString())
                return false;
            v.bytes = QByteArray::fromBase64(data.toString().toLatin1());
        } else {
            if (!data.isString())
                return false;
            v.text = data.toString();
        }
        k.values.push_back(std::move(v));
    }
    for (const QJsonValue& jc : o.value(QStringLiteral("keys")).toArray()) {
        RegKey c;
        if (!jc.isObject() || !FromJson(jc.toObject(), c))
            return false;
        k.keys.push_back(std::move(c));
    }
    return true;
}

// The file's identity and version as the file system tells them: a write
// (always a new file moved into place) changes them.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0; // ns
    qint64 changed = 0;  // ns

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path)
{
    FileStamp s;
    struct stat st {};
    // When stat fails the stamp keeps exists at false, and Load neither uses nor fills the
    // remembered store with such a stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    // Seconds and nanoseconds are joined into one count: 5 s and 20 ns give 5000000020.
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// The store as last read from the file, with the file's stamp then: a read
// of the same file unchanged since is not parsed again (a save reads
// several settings one after the other).
struct ReadStore {
    QString path;
    FileStamp stamp;
    RegKey root;
};

std::optional<ReadStore>& LastRead()
{
    static std::optional<ReadStore> r;
    return r;
}

// nullopt covers broken JSON, a different format name and a damaged tree. A missing "root" is
// refused too, because it turns into an empty object without the members FromJson requires.
std::optional<RegKey> Parse(QFile& f)
{
    RegKey root;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != kFormat)
        return std::nullopt;
    if (!FromJson(o.value(QStringLiteral("root")).toObject(), root))
        return std::nullopt;
    return root;
}

// Reads the store. nullopt when the file exists but is not a store.
std::optional<RegKey> Load()
{
    const QString path = UserRegistryFile();
    // Taken before the file is opened, so that a change made during the read shows up as a
    // difference from the second stamp below.
    const FileStamp before = StampOf(path);
    std::optional<ReadStore>& last = LastRead();
    // Returns a copy of the tree, so what a caller does to its own tree does not reach the
    // remembered one.
    if (last && before.exists && last->path == path && last->stamp == before)
        return last->root;
    last.reset();
    RegKey root;
    QFile f(path);
    // A missing file is an empty store, not a damaged one; nullopt is kept for a file whose
    // contents cannot be understood.
    if (!f.exists())
        return root;
    if (!f.open(QIODevice::ReadOnly))
        throw RegistryError(
            QStringLiteral("No se pudo leer el registro del usuario %1: %2").arg(f.fileName(), f.errorString()));
    std::optional<RegKey> read = Parse(f);
    f.close();
    // Kept only when the file did not change while it was read.
    if (read && before.exists && StampOf(path) == before)
        last = ReadStore{path, before, *read};
    return read;
}

// For a reader, a damaged store looks empty and the file is left where it is; only Change moves it
// aside.
RegKey LoadForReading()
{
    auto root = Load();
    return root ? std::move(*root) : RegKey{};
}

void Save(const RegKey& root)
{
    const QString path = UserRegistryFile();
    // Forgotten before the write, so the next Load parses the file again whether or not the write
    // succeeds.
    LastRead().reset();
    // The new content goes to a temporary file that commit moves into place. Readers take no lock
    // and rely on this: they find either the old store or the new one, not a half-written file.
    QSaveFile f(path);
    const QJsonObject o{
        {QStringLiteral("format"), kFormat}, {QStringLiteral("version"), 1}, {QStringLiteral("root"), ToJson(root)}};
    // Like the user's branch of the system registry, the store is the user's own.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(QJsonDocument(o).toJson(QJsonDocument::Indented)) < 0 || !f.commit())
        throw RegistryError(
            QStringLiteral("No se pudo escribir el registro del usuario %1: %2").arg(path, f.errorString()));
}

// Runs a change under the store's lock; writes the file when the change says so.
template <typename F>
auto Change(F&& change)
{
    const QString path = UserRegistryFile();
    // The folder has to exist first, because the lock file is created in it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw RegistryError(QStringLiteral("No se pudo crear la carpeta del registro del usuario %1")
                                .arg(QFileInfo(path).absolutePath()));
    // The lock has a file of its own, since each save puts a new file in the place of the store.
    // It is released when this function returns or throws, which is after Save.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        throw RegistryError(QStringLiteral("El registro del usuario está en uso por otro programa (%1).").arg(path));
    // Loaded under the lock, so the change starts from the latest saved state and does not
    // overwrite what another program has just written.
    std::optional<RegKey> loaded = Load();
    if (!loaded) {
        // Keep what cannot be read for whoever wants to look at it.
        const QString aside =
            path + QStringLiteral(".danado-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        // QFile::rename does not overwrite: if a file set aside within the same second already has
        // this name, the rename fails and the exception below is raised.
        if (!QFile::rename(path, aside))
            throw RegistryError(
                QStringLiteral("El registro del usuario %1 está dañado y no se pudo apartar.").arg(path));
        qWarning("registro del usuario dañado, apartado como %s", qPrintable(aside));
        loaded = RegKey{};
    }
    bool changed = false;
    // An exception thrown by the change skips Save, so a change abandoned halfway leaves the file
    // as it was.
    auto result = change(*loaded, changed);
    if (changed)
        Save(*loaded);
    return result;
}

// Compares whole path parts, and a path counts as inside itself: "A\B\C" and "A\B" are inside
// "A\B", "A\BC" is not.
bool IsInside(const QStringList& inner, const QStringList& outer)
{
    if (inner.size() < outer.size())
        return false;
    for (int i = 0; i < outer.size(); ++i)
        if (!SameName(inner[i], outer[i]))
            return false;
    return true;
}

QString WrongType(const QString& name)
{
    return QStringLiteral("Tipo de dato no válido para el valor '%1' del registro.").arg(name);
}

} // namespace

QString UserRegistryFile()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an empty one; otherwise the store's place would
    // depend on the current folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/trv/registro.json");
}

// Leading, trailing and doubled backslashes add no parts: "\Software\\X\" gives "Software" and
// "X". An empty key gives an empty list, which stands for the root.
QStringList Registry::SplitPath(const QString& key) { return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

bool Registry::OpenKey(const QString& key, bool canCreate)
{
    const QStringList path = SplitPath(key);
    bool found;
    if (canCreate) {
        // A key already there is opened without locking the store.
        RegKey root = LoadForReading();
        // Change runs only when the first look finds nothing. It loads the store again under the
        // lock, so a key that another program created in between is simply found and nothing is
        // saved.
        found = Find(root, path) != nullptr ||
                Change([&](RegKey& root, bool& changed) { return FindOrCreate(root, path, changed) != nullptr; });
    } else {
        RegKey root = LoadForReading();
        found = Find(root, path) != nullptr;
    }
    // An empty m_current means that no key is open, so an open root is held as a list with one
    // empty text. When the key is not found, the key opened before stays open.
    if (found)
        m_current = path.isEmpty() ? QStringList{QString()} : path;
    return found;
}

void Registry::CloseKey() { m_current.clear(); }

// The path is taken from the root, whatever key is open.
bool Registry::KeyExists(const QString& key) const
{
    RegKey root = LoadForReading();
    return Find(root, SplitPath(key)) != nullptr;
}

namespace {

// The open key of a freshly read store; nullptr when none is open or it is gone.
RegKey* OpenOf(RegKey& root, const QStringList& current)
{
    if (current.isEmpty())
        return nullptr;
    QStringList path = current;
    // Removes the empty text that marks an open root, which leaves Find the empty path it takes
    // for the root.
    path.removeAll(QString());
    return Find(root, path);
}

} // namespace

QStringList Registry::GetKeyNames() const
{
    RegKey root = LoadForReading();
    QStringList names;
    if (const RegKey* k = OpenOf(root, m_current))
        for (const RegKey& c : k->keys)
            names << c.name;
    return names;
}

QStringList Registry::GetValueNames() const
{
    RegKey root = LoadForReading();
    QStringList names;
    if (const RegKey* k = OpenOf(root, m_current))
        for (const RegValue& v : k->values)
            names << v.name;
    return names;
}

// Also false when no key is open or the open key has since been deleted, as GetDataType answers
// Unknown in those cases.
bool Registry::ValueExists(const QString& name) const { return GetDataType(name) != RegDataType::Unknown; }

RegDataType Registry::GetDataType(const QString& name) const
{
    RegKey root = LoadForReading();
    RegKey* k = OpenOf(root, m_current);
    if (!k)
        return RegDataType::Unknown;
    const RegValue* v = Value(*k, name);
    return v ? v->type : RegDataType::Unknown;
}

QString Registry::ReadString(const QString& name) const
{
    RegKey root = LoadForReading();
    RegKey* k = OpenOf(root, m_current);
    const RegValue* v = k ? Value(*k, name) : nullptr;
    // No open key, a key that is gone and a missing value all read as empty text; only a value of
    // a type that is not text raises an error. The other readers follow the same pattern.
    if (!v)
        return QString();
    if (v->type != RegDataType::String && v->type != RegDataType::ExpandString)
        throw RegistryError(WrongType(name));
    return v->text;
}

int Registry::ReadInteger(const QString& name) const
{
    RegKey root = LoadForReading();
    RegKey* k = OpenOf(root, m_current);
    const RegValue* v = k ? Value(*k, name) : nullptr;
    // A stored 0 and a missing value look alike here; ValueExists tells them apart.
    if (!v)
        return 0;
    if (v->type != RegDataType::Integer)
        throw RegistryError(WrongType(name));
    return v->number;
}

bool Registry::ReadBool(const QString& name) const { return ReadInteger(name) != 0; }

QByteArray Registry::ReadBinaryData(const QString& name) const
{
    RegKey root = LoadForReading();
    RegKey* k = OpenOf(root, m_current);
    const RegValue* v = k ? Value(*k, name) : nullptr;
    if (!v)
        return QByteArray();
    if (v->type != RegDataType::Binary)
        throw RegistryError(WrongType(name));
    return v->bytes;
}

namespace {

bool SameData(const RegValue& a, const RegValue& b)
{
    return a.type == b.type && a.text == b.text && a.number == b.number && a.bytes == b.bytes;
}

// Whether writing the values into the key would leave it as it is: each one
// already there with the same data (or, with onlyMissing, there at all).
// `written` gets what the write would have counted.
bool LeavesAsItIs(RegKey& k, const std::vector<RegValue>& values, bool onlyMissing, int& written)
{
    // Counts as Put would: nine identical values give 9, but with onlyMissing nine values already
    // present give 0. After a false answer the count is incomplete and Put does not use it.
    written = 0;
    for (const RegValue& value : values) {
        RegValue* old = Value(k, value.name);
        if (!old || (!onlyMissing && !SameData(*old, value)))
            return false;
        if (!onlyMissing)
            ++written;
    }
    return true;
}

// Writes values into the open key; returns how many were written. The file
// is rewritten only when a value is new or its data changes: a program that
// writes its defaults at every step does not rewrite (nor lock) the store
// each time.
int Put(const QStringList& current, std::vector<RegValue> values, bool onlyMissing)
{
    if (current.isEmpty())
        throw RegistryError(QStringLiteral("No hay una clave del registro abierta para escribir '%1'.")
                                .arg(values.empty() ? QString() : values.front().name));
    {
        // A first look without the lock, which settles the common case where nothing would change.
        // A key that is gone is not reported here but falls through to Change, which raises the
        // error.
        RegKey root = LoadForReading();
        RegKey* k = OpenOf(root, current);
        int written = 0;
        if (k && LeavesAsItIs(*k, values, onlyMissing, written))
            return written;
    }
    return Change([&](RegKey& root, bool& changed) {
        // Looked up anew, because the store may have changed between the first look and the taking
        // of the lock.
        RegKey* k = OpenOf(root, current);
        if (!k)
            throw RegistryError(
                QStringLiteral("La clave del registro %1 ya no existe.").arg(current.join(QLatin1Char('\\'))));
        int written = 0;
        for (RegValue& value : values) {
            // A name given twice in one call finds the value just added: the first one stays with
            // onlyMissing, otherwise the last one wins.
            if (RegValue* old = Value(*k, value.name)) {
                if (onlyMissing)
                    continue;
                // Keeps the spelling already stored: writing "prnindex1" over "PrnIndex1" changes
                // the data and not the name.
                value.name = old->name;
                // The comparison must come before the move below, which replaces the old data.
                // Once true, changed stays true for the rest of the list.
                changed = changed || !SameData(*old, value);
                *old = std::move(value);
            } else {
                k->values.push_back(std::move(value));
                changed = true;
            }
            // Counts values written with the same data too, in step with LeavesAsItIs.
            ++written;
        }
        return written;
    });
}

void Put(const QStringList& current, RegValue value)
{
    std::vector<RegValue> one;
    one.push_back(std::move(value));
    Put(current, std::move(one), false);
}

} // namespace

void Registry::WriteString(const QString& name, const QString& value)
{
    // The fields the type does not use are left empty or 0, as FromJson leaves them. SameData
    // compares every field, so a filled spare one would make an unchanged value look changed.
    Put(m_current, RegValue{name, RegDataType::String, value, 0, {}});
}

void Registry::WriteExpandString(const QString& name, const QString& value)
{
    Put(m_current, RegValue{name, RegDataType::ExpandString, value, 0, {}});
}

void Registry::WriteInteger(const QString& name, int value)
{
    Put(m_current, RegValue{name, RegDataType::Integer, {}, value, {}});
}

void Registry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void Registry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    Put(m_current, RegValue{name, RegDataType::Binary, {}, 0, value});
}

int Registry::WriteValues(const QList<RegistryEntry>& entries, bool onlyMissing)
{
    std::vector<RegValue> values;
    for (const RegistryEntry& e : entries) {
        // The whole list is checked before Put is called, so one entry without a usable type
        // leaves the store untouched.
        if (e.type == RegDataType::Unknown)
            throw RegistryError(WrongType(e.name));
        values.push_back(RegValue{e.name, e.type, e.text, e.number, e.bytes});
    }
    return Put(m_current, std::move(values), onlyMissing);
}

bool Registry::DeleteValue(const QString& name)
{
    if (m_current.isEmpty())
        return false;
    const QStringList current = m_current;
    return Change([&](RegKey& root, bool& changed) {
        RegKey* k = OpenOf(root, current);
        if (!k)
            return false;
        for (auto it = k->values.begin(); it != k->values.end(); ++it)
            if (SameName(it->name, name)) {
                // The iterator is no longer valid after the erase, so the loop is left at once.
                k->values.erase(it);
                changed = true;
                return true;
            }
        return false;
    });
}

bool Registry::DeleteKey(const QString& key)
{
    QStringList path = SplitPath(key);
    // The root has no parent to be removed from, so it cannot be deleted.
    if (path.isEmpty())
        return false;
    const QString last = path.takeLast();
    const bool removed = Change([&](RegKey& root, bool& changed) {
        RegKey* parent = Find(root, path);
        if (!parent)
            return false;
        for (auto it = parent->keys.begin(); it != parent->keys.end(); ++it)
            if (SameName(it->name, last)) {
                // The subkeys go as well, since the erased key owns them.
                parent->keys.erase(it);
                changed = true;
                return true;
            }
        return false;
    });
    if (removed) {
        path << last;
        QStringList current = m_current;
        current.removeAll(QString());
        // Closes the open key when it was the deleted one or lay below it: deleting "A\B" closes
        // "A\B\C" but leaves "A\BC" open.
        if (!current.isEmpty() && IsInside(current, path))
            m_current.clear();
    }
    return removed;
}

bool Registry::MoveKey(const QString& oldKey, const QString& newKey, bool deleteOld)
{
    const QStringList from = SplitPath(oldKey);
    const QStringList to = SplitPath(newKey);
    // A key cannot go into its own branch, and a new name that differs from the old only in letter
    // case is refused too, since IsInside treats the two paths as equal.
    if (from.isEmpty() || to.isEmpty() || IsInside(to, from))
        return false;
    return Change([&](RegKey& root, bool& changed) {
        const RegKey* source = Find(root, from);
        // An existing destination is refused; two branches are not merged.
        if (!source || Find(root, to))
            return false;
        // Copied before FindOrCreate, which may grow the vector that source points into and leave
        // that pointer invalid.
        RegKey copy = *source;
        copy.name = to.last();
        RegKey* parent = FindOrCreate(root, to.mid(0, to.size() - 1), changed);
        parent->keys.push_back(std::move(copy));
        if (deleteOld) {
            // Searched again from the root for the same reason. It cannot be null, because the
            // source was found under it and nothing has been removed since.
            RegKey* oldParent = Find(root, from.mid(0, from.size() - 1));
            for (auto it = oldParent->keys.begin(); it != oldParent->keys.end(); ++it)
                if (SameName(it->name, from.last())) {
                    oldParent->keys.erase(it);
                    break;
                }
        }
        changed = true;
        return true;
    });
}

} // namespace trv
