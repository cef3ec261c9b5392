#pragma once
// The places that hold files on this station, as a drive list offers them: what a drive box of
// the system shows on Windows ("c:", "a:", a network drive) is here the station's folder, its
// drives, the person's home folder, each mounted removable medium and the root of the system.
#include <QString>
#include <vector>

namespace platform {

struct Place {
    enum class Kind { Station, Drive, Home, Removable, System };
    Kind kind;
    QString name;    // a drive's letter with its colon ("C:"), a medium's label; empty otherwise
    QString folder;  // the local folder
};

// The places whose folders are there now, in the order a list shows them: the station's folder,
// its drives by letter, the home folder, the removable media, the system's root. A folder is
// offered once (the first place that names it).
std::vector<Place> places();

// The place whose folder holds the local path (the deepest one); -1 when none does.
int placeHolding(const std::vector<Place>& places, const QString& localPath);

// True when the local folder is the top of a place (or the system's root), above which a folder
// list does not go.
bool isPlaceTop(const std::vector<Place>& places, const QString& localFolder);

}  // namespace platform
