/*
 * Keeps a registry as two text files in one folder, one hive for the machine and one for the user,
 * each parsed into a tree of keys. Reads go through a Snapshot that loads what it needs without a
 * lock; changes go through a Transaction that locks, loads, edits the tree and writes the changed
 * hives on commit. keyPlaces turns a root and path into one or two real locations, and the public
 * methods walk these in order. Nothing is cached between calls, so changes by other processes are
 * seen at the next one.
 */
#include "platform/registrystore.h"

#include "platform/apperror.h"
#include "platform/filelock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr int kRegistryCorrupt = 1015;  // Windows: ERROR_REGISTRY_CORRUPT
constexpr int kMaxDepth = 512;          // levels below a hive's root, as on Windows
const char kHeader[] = "Windows Registry Editor Version 5.00";
// Where the classes view lies inside both hives; keyPlaces puts it before the caller's path.
const QString kClasses = QStringLiteral("Software\\Classes");

// Key and value names match without regard to case, but the spelling stored first is the one kept
// and listed.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A node of the tree. Children and values keep their order of insertion, which is also the order
// in the file. Children are held by pointer, so a Key* stays good while siblings are added.
struct Key {
    QString name;
    std::vector<std::unique_ptr<Key>> children;
    std::vector<std::pair<QString, RegistryValue>> values;

    Key* child(const QString& n) const {
        for (const auto& c : children)
            if (sameName(c->name, n)) return c.get();
        return nullptr;
    }
    Key& ensureChild(const QString& n) {
        if (Key* c = child(n)) return *c;
        children.push_back(std::make_unique<Key>());
        children.back()->name = n;
        return *children.back();
    }
    // The pointer is good only until the values of this key are added to or erased. An empty name
    // finds the default value.
    const RegistryValue* value(const QString& n) const {
        for (const auto& [name, v] : values)
            if (sameName(name, n)) return &v;
        return nullptr;
    }
};

// Empty parts are dropped, so "A\\B\" and "A\B" name the same key, and an empty path gives no
// parts.
QStringList splitPath(const QString& path) { return path.split('\\', Qt::SkipEmptyParts); }

// Key names are written into their header line unescaped, so a line break in one would split the
// header and the hive could not be read back.
bool validKeyName(const QString& n) {
    for (QChar c : n)
        if (c.unicode() < 0x20) return false;
    return !n.isEmpty();
}

// One hive file: its root key named as Windows names it.
struct Hive {
    QString rootName;
    QString file;
    Key root;

    // An empty path gives the root itself, so the result is null only when a named part is
    // missing.
    Key* find(const QString& path) {
        Key* k = &root;
        for (const QString& part : splitPath(path))
            if (!(k = k->child(part))) return nullptr;
        return k;
    }
    Key& ensure(const QString& path) {
        Key* k = &root;
        for (const QString& part : splitPath(path)) k = &k->ensureChild(part);
        return *k;
    }
};

// --- text form ---------------------------------------------------------------------------------

QString quote(const QString& s) {
    QString out = "\"";
    for (QChar c : s) {
        // Control characters become two hex digits, a line feed \x0a, so a value always stays on
        // one line, as the parser expects.
        if (c == '\\' || c == '"') out += '\\', out += c;
        else if (c.unicode() < 0x20) out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else out += c;
    }
    return out + '"';
}

QString hexBytes(const QByteArray& data) {
    QStringList parts;
    for (char b : data) parts << QStringLiteral("%1").arg(static_cast<uchar>(b), 2, 16, QChar('0'));
    return parts.join(',');
}

// Text data that round-trips through a quoted string: one terminating null and no other.
bool plainText(const RegistryValue& v) {
    // "ab" with its null is 6 bytes and (2 + 1) * 2 = 6, so it passes. With a null between the
    // letters it has 8 bytes, but toText stops after "a" and gives 4, so it goes out as hex and
    // loses nothing.
    if (v.type != RegType::Sz || v.data.size() < 2 || v.data.size() % 2) return false;
    const QString t = v.toText();
    return (t.size() + 1) * 2 == v.data.size();
}

QString valueLine(const QString& name, const RegistryValue& v) {
    // The default value has an empty name and is written as @.
    QString line = name.isEmpty() ? QStringLiteral("@") : quote(name);
    line += '=';
    // The readable forms are used only when they give back the same type and bytes. A Dword of
    // another length than 4 goes to the last form, which states the type in hex and lists the raw
    // bytes.
    if (plainText(v)) line += quote(v.toText());
    else if (v.type == RegType::Dword && v.data.size() == 4)
        line += QStringLiteral("dword:%1").arg(v.toDword(), 8, 16, QChar('0'));
    else if (v.type == RegType::Binary) line += "hex:" + hexBytes(v.data);
    else line += QStringLiteral("hex(%1):").arg(v.type, 0, 16) + hexBytes(v.data);
    return line;
}

// Every key gets its header, which is how an empty key is kept; parents come before children.
void writeKey(const Key& k, const QString& path, QString& out) {
    out += "[" + path + "]\r\n";
    for (const auto& [name, v] : k.values) out += valueLine(name, v) + "\r\n";
    out += "\r\n";
    // The recursion goes as deep as the tree; the depth limit checked in createKey and in the
    // parser bounds it.
    for (const auto& c : k.children) writeKey(*c, path + '\\' + c->name, out);
}

QString hiveText(const Hive& h) {
    QString out = QString::fromLatin1(kHeader) + "\r\n\r\n";
    // The root's own header is needed only to carry values, since the root exists without one.
    if (!h.root.values.empty()) {
        out += "[" + h.rootName + "]\r\n";
        for (const auto& [name, v] : h.root.values) out += valueLine(name, v) + "\r\n";
        out += "\r\n";
    }
    for (const auto& c : h.root.children) writeKey(*c, h.rootName + '\\' + c->name, out);
    return out;
}

// Reads the form hiveText writes, straight into the given hive. Any line it cannot read throws, so
// a damaged file is refused whole instead of being loaded in part.
class Parser {
public:
    Parser(Hive& h) : hive_(h) {}

    void parse(const QString& text) {
        QStringList lines = text.split('\n');
        for (QString& l : lines)
            if (l.endsWith('\r')) l.chop(1);
        if (lines.isEmpty() || lines[0] != QLatin1String(kHeader)) fail(1);
        Key* current = nullptr;
        for (int i = 1; i < lines.size(); ++i) {
            line_ = i + 1;
            const QString& l = lines[i];
            if (l.isEmpty()) continue;
            if (l.startsWith('[')) {
                // The last bracket closes the header, as a key name may hold one itself:
                // [HKEY_CURRENT_USER\a]b] names the key "a]b".
                const qsizetype close = l.lastIndexOf(']');
                if (close < 1) fail();
                QStringList parts = l.mid(1, close - 1).split('\\');
                // The first part must be this hive's root, so a file put in place of the other
                // hive's is refused.
                if (!sameName(parts.takeFirst(), hive_.rootName)) fail();
                const QString path = parts.join('\\');
                if (splitPath(path).size() > kMaxDepth) fail();  // keeps every walk of the tree shallow
                // Missing parents are made on the way, and a header that comes twice leads to the
                // same key.
                current = &hive_.ensure(path);
                continue;
            }
            if (!current) fail();
            text_ = l;
            pos_ = 0;
            QString name;
            // After @ the name stays empty, which marks the default value.
            if (peek() == '@') ++pos_;
            else name = quoted();
            if (peek() != '=') fail();
            ++pos_;
            current->values.emplace_back(name, data());
        }
    }

private:
    // Never returns, so callers go on as if the check had passed. Without an argument it reports
    // the line being parsed.
    [[noreturn]] void fail(int line = 0) const {
        throw AppError(kRegistryCorrupt,
                       QStringLiteral("Registry hive is damaged: %1 line %2").arg(hive_.file).arg(line ? line : line_));
    }
    // A null character at the end of the line matches none of the expected ones, so a line cut
    // short ends in fail() without bounds checks at each caller.
    QChar peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }

    // Starts on the opening quote and leaves pos_ just behind the closing one.
    QString quoted() {
        if (peek() != '"') fail();
        ++pos_;
        QString out;
        for (;;) {
            if (pos_ >= text_.size()) fail();
            const QChar c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            const QChar e = peek();
            ++pos_;
            if (e == '\\' || e == '"') out += e;
            else if (e == 'x') {
                bool ok = false;
                const ushort u = text_.mid(pos_, 2).toUShort(&ok, 16);
                if (!ok) fail();
                out += QChar(u);
                pos_ += 2;
            } else fail();
        }
    }

    // "01,0a" gives two bytes and empty text gives none. A value above ff or an empty item, as
    // after a trailing comma, counts as damage.
    QByteArray hexList(const QString& s) {
        QByteArray out;
        if (s.isEmpty()) return out;
        for (const QString& p : s.split(',')) {
            bool ok = false;
            const uint b = p.trimmed().toUInt(&ok, 16);
            if (!ok || b > 0xFF) fail();
            out += static_cast<char>(b);
        }
        return out;
    }

    RegistryValue data() {
        if (peek() == '"') {
            const QString s = quoted();
            // Nothing may follow the closing quote.
            if (pos_ != text_.size()) fail();
            return RegistryValue::text(s);
        }
        const QString rest = text_.mid(pos_);
        bool ok = false;
        if (rest.startsWith("dword:")) {
            const uint n = rest.mid(6).toUInt(&ok, 16);
            // Six characters of "dword:" and exactly eight digits make 14.
            if (!ok || rest.size() != 14) fail();
            return RegistryValue::dword(n);
        }
        if (rest.startsWith("hex:")) return RegistryValue::binary(hexList(rest.mid(4)));
        if (rest.startsWith("hex(")) {
            const qsizetype close = rest.indexOf("):");
            if (close < 0) fail();
            // The type is kept as a number, also one this code has no name for, so such values
            // survive a load and save.
            const uint type = rest.mid(4, close - 4).toUInt(&ok, 16);
            if (!ok) fail();
            return RegistryValue{type, hexList(rest.mid(close + 2))};
        }
        fail();
    }

    Hive& hive_;
    QString text_;
    qsizetype pos_ = 0;
    int line_ = 0;
};

// Tells only the machine's hive from the user's; keyPlaces has replaced ClassesRoot before a root
// gets here.
QString hiveFile(const QString& folder, RegistryRoot root) {
    return folder + (root == RegistryRoot::LocalMachine ? "/HKLM.reg" : "/HKCU.reg");
}

QString rootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                              : QStringLiteral("HKEY_CURRENT_USER");
}

// Loads a hive; a missing file is an empty hive.
Hive load(const QString& folder, RegistryRoot root) {
    Hive h;
    h.rootName = rootName(root);
    h.file = hiveFile(folder, root);
    QFile f(h.file);
    if (!f.exists()) return h;
    // A file that is there but cannot be opened must not pass for an empty hive: the next save
    // would replace its content.
    if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::PermissionDenied, "Permission denied: " + h.file);
    Parser(h).parse(QString::fromUtf8(f.readAll()));
    return h;
}

// QSaveFile writes beside the target and puts the new file in place on commit, so a reader without
// the lock sees the old hive or the new one, never half of one.
void save(const Hive& h) {
    QSaveFile f(h.file);
    const QByteArray bytes = hiveText(h).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw AppError(ErrNo::PermissionDenied, "Cannot write " + h.file + ": " + f.errorString());
}

// A real key behind a path: the hive and the path inside it.
struct KeyPlace {
    RegistryRoot hive;
    QString path;
};

// Where a path lives: one place for a hive root, two for the classes view (the user's first).
std::vector<KeyPlace> keyPlaces(RegistryRoot root, const QString& path) {
    if (root != RegistryRoot::ClassesRoot) return {{root, path}};
    // ".txt" in the classes view becomes Software\Classes\.txt in both hives. The order matters:
    // look-ups take the first hit, and createKey uses the last place.
    const QString p = splitPath(path).isEmpty() ? kClasses : kClasses + '\\' + path;
    return {{RegistryRoot::CurrentUser, p}, {RegistryRoot::LocalMachine, p}};
}

// A change under the store's lock: the hives are loaded fresh and saved when change says so.
class Transaction {
public:
    explicit Transaction(const QString& folder) : folder_(folder) {
        // The lock file lies in this folder, so the folder has to exist first, even for a change
        // that then finds nothing to do.
        if (!QDir().mkpath(folder)) throw AppError(ErrNo::PathNotFound, "Path not found: " + folder);
        lock_ = std::make_unique<FileLock>(folder + "/.registry.lock");
    }
    Hive& hive(RegistryRoot r) {
        auto& slot = r == RegistryRoot::LocalMachine ? machine_ : user_;
        // Loaded after the lock is taken, so the edit starts from the latest saved state. The hive
        // stays at one address, so Key pointers into it hold during the transaction.
        if (!slot) slot = std::make_unique<Hive>(load(folder_, r));
        return *slot;
    }
    void changed(RegistryRoot r) { (r == RegistryRoot::LocalMachine ? machineChanged_ : userChanged_) = true; }
    // Without this call nothing reaches the disk: an exception before it leaves the files as they
    // were, and with no hive marked changed it writes nothing.
    void commit() {
        if (machineChanged_) save(*machine_);
        if (userChanged_) save(*user_);
    }

private:
    QString folder_;
    std::unique_ptr<FileLock> lock_;
    std::unique_ptr<Hive> machine_, user_;
    bool machineChanged_ = false, userChanged_ = false;
};

// Read-only look-ups load each hive at most once.
class Snapshot {
public:
    explicit Snapshot(const QString& folder) : folder_(folder) {}
    // The key belongs to the snapshot and must not be used after it.
    const Key* find(const KeyPlace& p) {
        auto& slot = p.hive == RegistryRoot::LocalMachine ? machine_ : user_;
        if (!slot) slot = std::make_unique<Hive>(load(folder_, p.hive));
        return slot->find(p.path);
    }

private:
    QString folder_;
    std::unique_ptr<Hive> machine_, user_;
};

// Merges the two places of the classes view: a name in both is listed once, in the spelling of the
// user's hive, which comes first.
void appendMissing(QStringList& names, const QString& n) {
    for (const QString& m : names)
        if (sameName(m, n)) return;
    names << n;
}

}  // namespace

std::optional<RegistryRoot> registryRootFromHandle(quint32 handle) {
    switch (handle) {
    case 0x80000000u: return RegistryRoot::ClassesRoot;
    case 0x80000001u: return RegistryRoot::CurrentUser;
    case 0x80000002u: return RegistryRoot::LocalMachine;
    default: return std::nullopt;
    }
}

RegistryValue RegistryValue::text(const QString& s, quint32 type) {
    QByteArray data;
    data.reserve((s.size() + 1) * 2);
    // Low byte first, with two null bytes at the end: "A" becomes 41 00 00 00.
    for (QChar c : s) data += static_cast<char>(c.unicode() & 0xFF), data += static_cast<char>(c.unicode() >> 8);
    data += QByteArray(2, '\0');
    return {type, data};
}

RegistryValue RegistryValue::dword(quint32 n) {
    QByteArray data(4, '\0');
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return {RegType::Dword, data};
}

RegistryValue RegistryValue::binary(const QByteArray& bytes) { return {RegType::Binary, bytes}; }

QString RegistryValue::toText() const {
    QString out;
    // Stops at the first null or the end, so unterminated text reads too and an odd last byte is
    // left out.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t u = static_cast<uchar>(data[i]) | (static_cast<uchar>(data[i + 1]) << 8);
        if (u == 0) break;
        out += QChar(u);
    }
    return out;
}

quint32 RegistryValue::toDword() const {
    quint32 n = 0;
    // Data shorter than four bytes reads as if its high bytes were zero; further bytes are
    // ignored.
    for (int i = 0; i < 4 && i < data.size(); ++i) n |= static_cast<quint32>(static_cast<uchar>(data[i])) << (8 * i);
    return n;
}

RegistryStore::RegistryStore(const QString& folder) : folder_(folder) {}

bool RegistryStore::keyExists(RegistryRoot root, const QString& path) const {
    Snapshot s(folder_);
    for (const KeyPlace& p : keyPlaces(root, path))
        if (s.find(p)) return true;
    return false;
}

void RegistryStore::createKey(RegistryRoot root, const QString& path) {
    for (const QString& part : splitPath(path))
        if (!validKeyName(part)) throw AppError(ErrNo::InvalidProcedureCall, "Invalid registry key name: " + path);
    const std::vector<KeyPlace> ps = keyPlaces(root, path);
    // Checked on the full path, so the classes view allows 510 levels below its own two. A deeper
    // key would be saved, but the parser would then refuse the whole hive.
    if (splitPath(ps.back().path).size() > kMaxDepth)
        throw AppError(kRegistryCorrupt, QStringLiteral("Registry key nested deeper than %1 levels").arg(kMaxDepth));
    Transaction t(folder_);
    // In the classes view a key in either hive is enough, and nothing is written.
    for (const KeyPlace& p : ps)
        if (t.hive(p.hive).find(p.path)) return;
    const KeyPlace& target = ps.back();  // the machine's classes for the view
    t.hive(target.hive).ensure(target.path);
    t.changed(target.hive);
    t.commit();
}

bool RegistryStore::deleteKey(RegistryRoot root, const QString& path) {
    QStringList parts = splitPath(path);
    // Also ensures that the last part removed below comes from the caller's path and is never the
    // Classes key itself.
    if (parts.isEmpty()) throw AppError(ErrNo::InvalidProcedureCall, "A root key cannot be deleted");
    const QString leaf = parts.takeLast();
    Transaction t(folder_);
    bool found = false;
    for (const KeyPlace& p : keyPlaces(root, path)) {
        QStringList pp = splitPath(p.path);
        pp.removeLast();
        Key* parent = t.hive(p.hive).find(pp.join('\\'));
        if (!parent) continue;
        auto& ch = parent->children;
        for (auto it = ch.begin(); it != ch.end(); ++it)
            if (sameName((*it)->name, leaf)) {
                // Takes the whole subtree along and invalidates the iterator, hence the break. The
                // loop over places goes on, so the classes view loses the key in both hives.
                ch.erase(it);
                t.changed(p.hive);
                found = true;
                break;
            }
    }
    t.commit();
    return found;
}

// A missing key gives an empty list, just as one without subkeys does.
QStringList RegistryStore::subkeys(RegistryRoot root, const QString& path) const {
    Snapshot s(folder_);
    QStringList names;
    for (const KeyPlace& p : keyPlaces(root, path))
        if (const Key* k = s.find(p))
            for (const auto& c : k->children) appendMissing(names, c->name);
    return names;
}

QStringList RegistryStore::valueNames(RegistryRoot root, const QString& path) const {
    Snapshot s(folder_);
    QStringList names;
    for (const KeyPlace& p : keyPlaces(root, path))
        if (const Key* k = s.find(p))
            for (const auto& v : k->values) appendMissing(names, v.first);
    return names;
}

// Decided value by value: a user's key that lacks this name does not hide the machine's. The
// result is a copy, as the snapshot ends with the call.
std::optional<RegistryValue> RegistryStore::value(RegistryRoot root, const QString& path, const QString& name) const {
    Snapshot s(folder_);
    for (const KeyPlace& p : keyPlaces(root, path))
        if (const Key* k = s.find(p))
            if (const RegistryValue* v = k->value(name)) return *v;
    return std::nullopt;
}

// Writes only to the first place where the key exists and never makes a key; false means there was
// none. A replaced value keeps its name's old spelling and its position.
bool RegistryStore::setValue(RegistryRoot root, const QString& path, const QString& name, const RegistryValue& v) {
    Transaction t(folder_);
    for (const KeyPlace& p : keyPlaces(root, path)) {
        Key* k = t.hive(p.hive).find(p.path);
        if (!k) continue;
        bool replaced = false;
        for (auto& [n, old] : k->values)
            if (sameName(n, name)) {
                old = v;
                replaced = true;
                break;
            }
        if (!replaced) k->values.emplace_back(name, v);
        t.changed(p.hive);
        t.commit();
        return true;
    }
    return false;
}

// Unlike setValue it goes through both places; otherwise the machine's value would show through
// once the user's was gone.
bool RegistryStore::deleteValue(RegistryRoot root, const QString& path, const QString& name) {
    Transaction t(folder_);
    bool found = false;
    for (const KeyPlace& p : keyPlaces(root, path)) {
        Key* k = t.hive(p.hive).find(p.path);
        if (!k) continue;
        auto& vs = k->values;
        for (auto it = vs.begin(); it != vs.end(); ++it)
            if (sameName(it->first, name)) {
                vs.erase(it);
                t.changed(p.hive);
                found = true;
                break;
            }
    }
    t.commit();
    return found;
}

RegistryStore stationRegistry() {
    // Without a station folder the registry lies under the folder current at the time of this
    // call. Nothing is created here; the first change makes the folder.
    const QString home = stationHome().isEmpty() ? QDir::currentPath() : stationHome();
    return RegistryStore(localPath(joinPath(home, "Registry")));
}

}  // namespace platform
