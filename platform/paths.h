#pragma once
// Windows-style paths mapped to local folders. Every path in the code goes through localPath().
//
//  - "\" becomes "/";
//  - a drive letter ("C:\x") maps to the folder of that drive in the drive table;
//  - "\\host\share\x" maps to the folder of that share in the share table;
//  - each existing component is found regardless of case, the missing tail is kept as written.
//
// The tables come from the station's Platform.ini ([Drives] C=/some/folder, [Shares]
// host\share=/mnt/x). By default drives are <station>/Drives/<letter> and shares
// <station>/Shares/<host>/<share>, so nothing writes outside the station's tree.
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// The station folder: holds SetUp.ini, StFisc.ini, Liste.ini and Platform.ini. Reloads the tables.
void setStationHome(const QString& folder);
QString stationHome();

// Maps a path written in the system's Windows form (or already local) to a local path.
QString localPath(const QString& path);

// The system's Windows form of a local path: under a drive's folder "X:\rest", under a share's
// folder "\\host\share\rest" (the deepest folder wins); any other path as given.
QString windowsPath(const QString& local);

// Joins a folder and a tail written with either separator ("root" + "\DataBase\x.mdb").
QString joinPath(const QString& folder, const QString& tail);

// The station's drives, by letter: those of its table and the Drives/<letter> folders present,
// each with the local folder it maps to.
QList<QPair<QChar, QString>> stationDrives();

bool fileExists(const QString& path);     // regular file, after mapping
bool folderExists(const QString& path);   // folder, after mapping
void makeFolders(const QString& path);    // mkdir -p after mapping; throws AppError 76 on failure

}  // namespace platform
