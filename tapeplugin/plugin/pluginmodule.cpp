/*
 * Keeps one counted load of the language library and sends the plug-in's string, bitmap and cursor
 * lookups to it while the count is above zero. The first load searches for the file and installs
 * the three lookup functions; later loads only raise the count. The last free removes those
 * functions before it unloads the library they depend on. The count is a plain int without a lock,
 * so loads and frees must not overlap.
 */
#include "tapeplugin/plugin/pluginmodule.h"

#include "platform/com/registration.h"
#include "platform/windowhandles.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>

#include <memory>

namespace tape {

using namespace platform::com;

ModuleCount& moduleLocks() {
    static ModuleCount count;
    return count;
}

QString& languageLibraryName() {
    static QString name = QStringLiteral("KoviLANG.so");
    return name;
}

namespace {

using StringEntry = int (*)(int id, char16_t* buffer, int size);

struct LanguageLibrary {
    std::unique_ptr<QLibrary> library;
    int loads = 0;
};

LanguageLibrary& language() {
    static LanguageLibrary l;
    return l;
}

std::unique_ptr<QLibrary> openLanguageLibrary(const QString& name) {
    QStringList candidates;
    const QString self = QFileInfo(modulePathOf(reinterpret_cast<const void*>(&LoadLanguageDll))).absolutePath();
    candidates << QDir(self).filePath(name) << QDir(GetHostFolder()).filePath(name) << name;
    for (const QString& path : candidates) {
        // The bare name has no slash, so it skips this test and is left to the system's own
        // library search.
        if (path.contains(u'/') && !QFileInfo::exists(path)) continue;
        auto lib = std::make_unique<QLibrary>(path);
        if (lib->load() && lib->resolve("KoviLangString")) return lib;
    }
    return nullptr;
}

QString stringOf(StringEntry entry, int id) {
    char16_t buffer[512];
    const int n = entry(id, buffer, int(std::size(buffer)));
    if (n < 0) return {};
    // The entry returns the text's full length. For 600 units the 512-unit buffer is too small, so
    // a second call fills a string of exactly 600; a negative length gives an empty string.
    if (n <= int(std::size(buffer))) return QString(reinterpret_cast<const QChar*>(buffer), n);
    QString text(n, Qt::Uninitialized);
    entry(id, reinterpret_cast<char16_t*>(text.data()), n);
    return text;
}

}  // namespace

HRESULT LoadLanguageDll(QWidget* owner) {
    LanguageLibrary& l = language();
    if (l.loads > 0) {
        ++l.loads;
        return S_OK;
    }
    l.library = openLanguageLibrary(languageLibraryName());
    if (!l.library) {
        ShowErrorBox(owner, QStringLiteral("Kovi Plug-in Error: Could not load \"%1\"").arg(languageLibraryName()));
        return E_FAIL;
    }
    auto entry = reinterpret_cast<StringEntry>(l.library->resolve("KoviLangString"));
    currentResourceStrings() = [entry](int id) { return stringOf(entry, id); };
    // its bitmaps are its compiled-in resources ":/<library name>/bitmaps/<id>.png"
    currentResourceBitmaps() = [base = QFileInfo(languageLibraryName()).completeBaseName()](int id) {
        return QImage(QStringLiteral(":/%1/bitmaps/%2.png").arg(base).arg(id));
    };
    currentResourceCursors() = [base = QFileInfo(languageLibraryName()).completeBaseName()](int id) {
        return QImage(QStringLiteral(":/%1/cursors/%2.png").arg(base).arg(id));
    };
    l.loads = 1;
    return S_OK;
}

void FreeLanguageDll() {
    LanguageLibrary& l = language();
    // After two loads, the first free only lowers the count to 1 and the second unloads. A free
    // without a load is ignored, so the count cannot go negative.
    if (l.loads == 0 || --l.loads > 0) return;
    // the plug-in's own table serves again before the library goes
    currentResourceStrings() = nullptr;
    currentResourceBitmaps() = nullptr;
    currentResourceCursors() = nullptr;
    l.library->unload();
    l.library.reset();
}

bool languageLibraryLoaded() { return language().loads > 0; }

std::int32_t languageModuleHandle() {
    LanguageLibrary& l = language();
    return l.loads > 0 ? platform::moduleHandle(reinterpret_cast<const void*>(l.library->resolve("KoviLangString"))) : 0;
}

}  // namespace tape
