/*
 * Reads and writes the add-in's registry settings under one key per host application. The help
 * topic comes from the machine-wide root and is only read, while Excel's UI mode lives under the
 * current user and is written too. Both roots use the path that addinSettingsKey builds. A
 * registry error does not leave these functions: the readers fall back to defaults and the writer
 * returns false.
 */
#include "officeaddin/base/addinsettings.h"

#include "platform/apperror.h"
#include "platform/com/registration.h"

namespace officeaddin {

using platform::RegistryRoot;
using platform::RegistryValue;
namespace RegType = platform::RegType;

namespace {

// The longest help file path taken, in characters with the terminating zero.
constexpr int kHelpFileBuffer = 1024;

const QString kUiMode = QStringLiteral("UIMode");

}  // namespace

QString addinSettingsKey(const QString& application) {
    return QStringLiteral("Software\\Marlox\\Nivaro\\OfficeAddin\\") + application;
}

HelpSettings readHelpSettings(const QString& application) {
    HelpSettings out;
    const QString key = addinSettingsKey(application);
    try {
        const platform::RegistryStore store = platform::com::classRegistry();
        if (!store.keyExists(RegistryRoot::LocalMachine, key)) return out;
        // Sizes are bytes of 16-bit characters: 1024 characters with the zero make 2048 bytes, so
        // 2046 bytes of text still fit. The smallest value accepted is the zero alone, 2 bytes.
        if (auto v = store.value(RegistryRoot::LocalMachine, key, QStringLiteral("Help File"));
            v && (v->type == RegType::Sz || v->type == RegType::ExpandSz) && v->data.size() >= 2 &&
            v->data.size() <= 2 * kHelpFileBuffer && v->data.endsWith(QByteArray(2, '\0')) && v->data.size() % 2 == 0)
            out.file = v->toText();
        if (auto v = store.value(RegistryRoot::LocalMachine, key, QStringLiteral("Help Index"));
            v && v->type == RegType::Dword && v->data.size() == 4)
            out.index = static_cast<std::int32_t>(v->toDword());
    } catch (const AppError&) {
        // A failure while reading the index also drops a help file already read, so the caller
        // gets either what the store gave or the plain defaults.
        return {};
    }
    return out;
}

int readExcelUiMode() {
    const QString key = addinSettingsKey(QStringLiteral("Excel"));
    try {
        platform::RegistryStore store = platform::com::classRegistry();
        store.createKey(RegistryRoot::CurrentUser, key);
        // The number is returned as it stands, without a check that it is one of the two known
        // modes.
        if (auto v = store.value(RegistryRoot::CurrentUser, key, kUiMode); v && v->type == RegType::Dword)
            return static_cast<std::int32_t>(v->toDword());
        store.setValue(RegistryRoot::CurrentUser, key, kUiMode, RegistryValue::dword(kUiModeHidden));
    } catch (const AppError&) {
    }
    // Reached after the default was stored, and also when the store threw.
    return kUiModeHidden;
}

bool writeExcelUiMode(int mode) {
    const QString key = addinSettingsKey(QStringLiteral("Excel"));
    try {
        platform::RegistryStore store = platform::com::classRegistry();
        store.createKey(RegistryRoot::CurrentUser, key);
        return store.setValue(RegistryRoot::CurrentUser, key, kUiMode, RegistryValue::dword(static_cast<quint32>(mode)));
    } catch (const AppError&) {
        return false;
    }
}

}  // namespace officeaddin
