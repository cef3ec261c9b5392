/*
 * Loads an optional companion library and reads translated texts and pictures from it.
 * startResources fills one process-wide record, which the readers consult at each call, so until a
 * load succeeds they answer as if there were no companion. A reader asks the exported function
 * twice, first for the size with no buffer and then for the content.
 */
#include "officeaddin/hosts/addinresources.h"

#include <QFileInfo>
#include <QLibrary>

#include <vector>

namespace officeaddin {
namespace {

using StringFn = int (*)(int, char16_t*, int);
using BitmapFn = int (*)(int, unsigned char*, int);

struct Satellite {
    QLibrary* library = nullptr;  // kept for the process
    StringFn text = nullptr;
    BitmapFn bitmap = nullptr;
};
Satellite& satellite() {
    static Satellite s;
    return s;
}

}  // namespace

QString satelliteLibraryPath(const QString& libraryPath) {
    QString path = libraryPath;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= 0) path.insert(dot, QStringLiteral("Lang"));
    return path;
}

void startResources(const QString& libraryPath) {
    Satellite& s = satellite();
    // The first library stays for good, because the function pointers in use come from it.
    if (s.library || libraryPath.isEmpty()) return;
    const QString path = satelliteLibraryPath(libraryPath);
    if (!QFileInfo(path).isFile()) return;
    auto* lib = new QLibrary(path);
    if (!lib->load()) {
        delete lib;
        return;
    }
    s.library = lib;
    // A missing export resolves to null, yet the library still counts as loaded: its texts are
    // then empty, not null.
    s.text = reinterpret_cast<StringFn>(lib->resolve("AddInLangString"));
    s.bitmap = reinterpret_cast<BitmapFn>(lib->resolve("AddInLangBitmap"));
}

QString satelliteLibrary() { return satellite().library ? satellite().library->fileName() : QString(); }

QString satelliteString(int id) {
    const Satellite& s = satellite();
    if (!s.library) return {};
    if (!s.text) return QStringLiteral("");
    const int n = s.text(id, nullptr, 0);
    if (n <= 0) return QStringLiteral("");
    std::vector<char16_t> buffer(static_cast<std::size_t>(n));
    const int got = s.text(id, buffer.data(), n);
    // The function may report more than it wrote, so the count is held between 0 and n: with n 5
    // and got 8, 5 units are taken.
    return QString(reinterpret_cast<const QChar*>(buffer.data()), std::min(n, std::max(0, got)));
}

QImage satelliteBitmap(int id) {
    const Satellite& s = satellite();
    if (!s.library || !s.bitmap) return {};
    const int n = s.bitmap(id, nullptr, 0);
    if (n <= 0) return {};
    QByteArray bytes(n, Qt::Uninitialized);
    const int got = s.bitmap(id, reinterpret_cast<unsigned char*>(bytes.data()), n);
    if (got <= 0) return {};
    return QImage::fromData(bytes.left(std::min(n, got)));
}

}  // namespace officeaddin
