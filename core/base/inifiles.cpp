/*
 * Passes INI reads and writes to the platform layer, and turns registry values into QVariants and
 * back. The registry routines first map the numeric root handle to a store root, and a handle with
 * no mapping ends the call with the default, false, an empty list or no write. Reads bring the
 * stored bytes to their ANSI form before the requested kind interprets them. Store exceptions stop
 * here: reads fall back quietly, while failed writes go to the error log.
 */
#include "core/base/inifiles.h"

#include "core/base/errorlog.h"
#include "platform/inifile.h"
#include "platform/registrystore.h"
#include "platform/textfile.h"

using platform::RegistryValue;

QString LeggiIni(const QString& file, const QString& section, const QString& key, const QString& def) {
    return platform::ini::read(file, section, key, def);
}

void ScriviIni(const QString& file, const QString& section, const QString& key, QString& value) {
    // A line break left in the value would end the entry early and leave the rest as a separate
    // line of the file.
    for (QChar& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    try {
        platform::ini::write(file, section, key, value);
    } catch (...) {
        // The callers go on regardless; the failure is at least logged.
        TracciaErrore(currentError(), "ScriviIni", "[" + section + "]" + key);
    }
}

void ScriviIni(const QString& file, const QString& section, const QString& key, const QString& value) {
    // The cleaning of line breaks works on this copy, so the caller's text stays as it was.
    QString v = value;
    ScriviIni(file, section, key, v);
}

namespace {

constexpr qsizetype kTextBuffer = 1024;   // bytes, terminator included
constexpr qsizetype kBinaryBuffer = 4096;

// The value's bytes as the ANSI query returns them: text types converted to the code page.
QByteArray ansiBytes(const RegistryValue& v) {
    if (v.type != platform::RegType::Sz && v.type != platform::RegType::ExpandSz &&
        v.type != platform::RegType::MultiSz)
        return v.data;
    // Registry text is UTF-16 with the low byte first: bytes 41 00 give "A". An odd last byte is
    // dropped.
    QString units;
    for (qsizetype i = 0; i + 1 < v.data.size(); i += 2)
        units += QChar(static_cast<char16_t>(static_cast<uchar>(v.data[i]) | (static_cast<uchar>(v.data[i + 1]) << 8)));
    return platform::encode1252(units);
}

bool keyExists(quint32 root, const QString& subkey) {
    const auto r = platform::registryRootFromHandle(root);
    if (!r) return false;
    try {
        return platform::stationRegistry().keyExists(*r, subkey);
    } catch (...) {
        return false;
    }
}

// The bytes of a value converted to a byte array: strings give their UTF-16LE units.
QByteArray toBytes(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray: return value.toByteArray();
    case QMetaType::QString: {
        QByteArray out;
        for (QChar c : value.toString()) out += static_cast<char>(c.unicode() & 0xFF), out += static_cast<char>(c.unicode() >> 8);
        return out;
    }
    case QMetaType::QVariantList: {
        QByteArray out;
        // Only the low eight bits of each element are kept, so 256 is written as 0.
        for (const QVariant& b : value.toList()) out += static_cast<char>(b.toInt());
        return out;
    }
    default: return value.toByteArray();
    }
}

}  // namespace

bool EsisteChiaveRegistro(quint32 root, const QString& subkey) { return keyExists(root, subkey); }

QVariant LeggiValoreRegistro(quint32 root, const QString& subkey, const QString& valueName, qint16 kind,
                             const QVariant& defaultValue) {
    // This test comes before the kind check, so an unknown kind throws only when the key exists.
    // It also rules out an unknown root, which the dereference below relies on.
    if (!keyExists(root, subkey)) return defaultValue;
    if (kind != REG_SZ && kind != REG_BINARY && kind != REG_DWORD)
        throw AppError(ErrNo::UnsupportedValueType, "Unsupported value type");
    std::optional<RegistryValue> v;
    try {
        v = platform::stationRegistry().value(*platform::registryRootFromHandle(root), subkey, valueName);
    } catch (...) {
        return defaultValue;
    }
    if (!v) return defaultValue;
    const QByteArray bytes = ansiBytes(*v);
    switch (kind) {
    case REG_SZ: {
        if (bytes.size() > kTextBuffer) return defaultValue;
        // Text ends at the first NUL; anything stored after it, such as the later strings of a
        // MultiSz, is not returned.
        const qsizetype nul = bytes.indexOf('\0');
        return platform::decode1252(nul < 0 ? bytes : bytes.left(nul));
    }
    case REG_BINARY:
        if (bytes.size() > kBinaryBuffer) return defaultValue;
        return bytes;
    default: {
        // The stored type is not compared with the requested kind; only the length counts. Bytes
        // are joined lowest first: 01 02 gives 513, no bytes give 0, and FF FF FF FF gives -1.
        if (bytes.size() > 4) return defaultValue;
        quint32 n = 0;
        for (int i = 0; i < bytes.size(); ++i) n |= static_cast<quint32>(static_cast<uchar>(bytes[i])) << (8 * i);
        return static_cast<qint32>(n);
    }
    }
}

void ScriviValoreRegistro(quint32 root, const QString& subkey, const QString& valueName, qint16 kind,
                          const QVariant& value) {
    const auto r = platform::registryRootFromHandle(root);
    if (!r) return;
    RegistryValue v;
    switch (kind) {
    case REG_SZ: v = RegistryValue::text(value.toString()); break;
    case REG_BINARY: v = RegistryValue::binary(toBytes(value)); break;
    case REG_DWORD: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // The range is the signed one: -1 is stored as FFFFFFFF, but 4294967295 is dropped without
        // a log entry, as is text that is not a number.
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return;
        v = RegistryValue::dword(static_cast<quint32>(static_cast<qint32>(n)));
        break;
    }
    default: return;
    }
    try {
        platform::RegistryStore store = platform::stationRegistry();
        if (store.keyExists(*r, subkey)) store.setValue(*r, subkey, valueName, v);
    } catch (...) {
        // No key is created and nothing is reported to the caller; a failed write is logged.
        TracciaErrore(currentError(), "ScriviValoreRegistro", subkey);
    }
}

QStringList ElencaSottochiavi(quint32 root, const QString& subkey) {
    const auto r = platform::registryRootFromHandle(root);
    if (!r) return {};
    try {
        return platform::stationRegistry().subkeys(*r, subkey);
    } catch (...) {
        // A failed read looks the same to the caller as a key without subkeys.
        return {};
    }
}
