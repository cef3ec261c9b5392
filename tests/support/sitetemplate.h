#pragma once
// The demo site made once per build of the test program and copied into each test's folder.
// Making it (every database from its schema, the demo restaurant written row by row, the waiters'
// passwords hashed) is most of a demo station's start; a copy is a few milliseconds.
#include <QByteArray>
#include <QString>
#include <map>

// Puts a demo site, as createSite(home, {demo}) makes it on a fresh station under the test clock,
// in the folder home (which must not exist yet): a copy of the build's kept one, made first when
// missing, with the kept folder's name in its files turned into home. False, with home removed
// again, when it cannot: the caller then creates the site itself.
bool copyDemoSite(const QString& home);

// Files a fixture makes the same way each time (the site's empty databases), kept once per build
// of the test program under a kind naming how they were made, and copied with the fixture's
// folder name turned into the copy's.
struct KeptFiles {
    // Every file under folder with its bytes.
    static std::map<QString, QByteArray> filesOf(const QString& folder);
    // Copies the kept files of kind into folder; false (folder as it was) when there are none yet
    // or one of them is there already.
    static bool copyInto(const QString& kind, const QString& folder);
    // Keeps the files that are in folder now and were not before (filesOf before the making),
    // when no file of before changed and kind has none kept yet.
    static void keep(const QString& kind, const QString& folder, const std::map<QString, QByteArray>& before);
};
