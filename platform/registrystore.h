#pragma once
// The registry store: the machine and user hives kept as files under the station folder
// (Registry/HKLM.reg, Registry/HKCU.reg), with Windows' rules:
//
//  - key and value names ignore case and keep the spelling they were created with;
//  - subkeys and values enumerate in creation order;
//  - values are typed and kept as Windows keeps them (text REG_SZ, binary REG_BINARY and
//    32-bit REG_DWORD are distinct);
//  - HKEY_CLASSES_ROOT is a view: HKCU\Software\Classes merged over HKLM\Software\Classes.
//    Reads look in the user's classes first; new keys go to the machine's classes; values are
//    written to the user's key when it exists there, else to the machine's; deletions through the
//    view remove the key or value from both.
//
// Paths are backslash-separated below the root; an empty path is the root key itself, an empty
// value name the key's default value. Each change is made under an exclusive lock on
// Registry/.registry.lock and replaces the hive file atomically, so other processes (servers that
// register themselves) see whole hives. The files are the text form of .reg files, in UTF-8.
// Keys nest at most 512 levels below a hive's root. Failures throw AppError: 5 bad names, 70
// cannot write or stays locked, 1015 a damaged hive or a key nested deeper than that.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class RegistryRoot : quint32 {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
};

// Maps a root handle as the system passes it; nullopt for a handle the store does not keep.
std::optional<RegistryRoot> registryRootFromHandle(quint32 handle);

namespace RegType {
constexpr quint32 None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7, Qword = 11;
}

struct RegistryValue {
    quint32 type = RegType::None;
    QByteArray data;  // as Windows keeps it: text in UTF-16LE with its terminating null, numbers little-endian

    static RegistryValue text(const QString& s, quint32 type = RegType::Sz);
    static RegistryValue dword(quint32 n);
    static RegistryValue binary(const QByteArray& bytes);

    QString toText() const;   // data read as UTF-16LE text up to its first null
    quint32 toDword() const;  // the first four bytes, little-endian (missing bytes are zero)

    bool operator==(const RegistryValue&) const = default;
};

class RegistryStore {
public:
    explicit RegistryStore(const QString& folder);  // a local folder; created on the first write
    const QString& folder() const { return folder_; }

    bool keyExists(RegistryRoot root, const QString& path) const;
    // Creates the key with every missing parent; nothing when it exists.
    void createKey(RegistryRoot root, const QString& path);
    // Removes the key with its whole subtree; false when it did not exist. The root cannot be removed.
    bool deleteKey(RegistryRoot root, const QString& path);

    // Names of the immediate subkeys, in creation order; empty for a missing key.
    QStringList subkeys(RegistryRoot root, const QString& path) const;
    QStringList valueNames(RegistryRoot root, const QString& path) const;

    std::optional<RegistryValue> value(RegistryRoot root, const QString& path, const QString& name) const;
    // Sets a value of an existing key (replacing one of the same name in place); false when the
    // key does not exist.
    bool setValue(RegistryRoot root, const QString& path, const QString& name, const RegistryValue& v);
    bool deleteValue(RegistryRoot root, const QString& path, const QString& name);

private:
    QString folder_;
};

// The station's store: <station folder>/Registry.
RegistryStore stationRegistry();

}  // namespace platform
