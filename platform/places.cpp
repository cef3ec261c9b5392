/*
 * Builds a fresh list of folders on each call and answers questions about paths against such a
 * list; nothing is kept between calls. Folders are compared as absolute, cleaned strings, and the
 * look-ups clean their own argument the same way, so plain string comparison is enough. Symbolic
 * links are not resolved, so two routes to one folder count as two.
 */
#include "platform/places.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {
namespace {

QString clean(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

bool holds(const QString& folder, const QString& path) {
    // The slash keeps /mnt/a from holding /mnt/ab. The root already ends in one, and a second
    // would match no path.
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

// Where a desktop or a person mounts the media plugged in: /media/<label> or /media/<user>/<label>,
// /run/media/<user>/<label>, /mnt/<label>. A mount deeper down is some program's own.
bool removableMount(const QString& root) {
    const struct {
        const char* base;
        int minParts, maxParts;
    } bases[] = {{"/media/", 1, 2}, {"/run/media/", 2, 2}, {"/mnt/", 1, 1}};
    for (const auto& b : bases) {
        const QString base = QLatin1String(b.base);
        if (!root.startsWith(base)) continue;
        // /run/media/user/disk leaves two parts and passes; /mnt/a/b leaves two where one is
        // allowed and fails.
        const qsizetype parts = root.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
        return parts >= b.minParts && parts <= b.maxParts;
    }
    return false;
}

}  // namespace

std::vector<Place> places() {
    std::vector<Place> out;
    const auto add = [&](Place::Kind kind, const QString& name, const QString& folder) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
        const QString f = clean(folder);
        for (const Place& p : out)
            if (p.folder == f) return;
        out.push_back({kind, name, f});
    };
    add(Place::Kind::Station, QString(), stationHome());
    for (const auto& [letter, folder] : stationDrives()) add(Place::Kind::Drive, QString(letter) + QLatin1Char(':'), folder);
    add(Place::Kind::Home, QString(), QDir::homePath());
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || !removableMount(v.rootPath())) continue;
        // A volume without a label shows its root path as display name; then the last folder
        // serves, so /media/usb is listed as usb.
        const QString label = v.displayName() == v.rootPath() ? QFileInfo(v.rootPath()).fileName() : v.displayName();
        add(Place::Kind::Removable, label, v.rootPath());
    }
    add(Place::Kind::System, QString(), QDir::rootPath());
    return out;
}

int placeHolding(const std::vector<Place>& places, const QString& localPath) {
    const QString path = clean(localPath);
    int best = -1;
    // Every folder that holds the path is a prefix of it, so the longest is the deepest.
    for (int i = 0; i < int(places.size()); ++i)
        if (holds(places[size_t(i)].folder, path) && (best < 0 || places[size_t(i)].folder.size() > places[size_t(best)].folder.size()))
            best = i;
    return best;
}

bool isPlaceTop(const std::vector<Place>& places, const QString& localFolder) {
    const QString f = clean(localFolder);
    for (const Place& p : places)
        if (p.folder == f) return true;
    return f == QDir::rootPath();
}

}  // namespace platform
