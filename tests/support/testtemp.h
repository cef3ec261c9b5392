#pragma once
// Where the test processes write their sites and other temporary files. Every test builds a site
// folder and deletes it again; on a disk those writes, renames and deletes cost more than many a
// test's own work, so a test program puts its temporary files in memory where the machine has a
// RAM-backed /dev/shm with room to spare, and leaves the usual temporary folder where it has not
// (a small /dev/shm, as containers often have, or none), where /tmp is in memory already, or
// where TMPDIR is set (a child process inherits its parent's choice).
//
//   int main(...) { useMemoryTemporaryFolder(); QApplication app(...); ... }
//
// The folder is the user's own /dev/shm/ot-<uid>, its name kept short: the automation servers'
// and the label designer's sockets lie a few folders below the temporary folder, and a socket's
// path has room for 107 bytes. What a test killed at its timeout left there goes a day later.
#include <QString>

// Sets TMPDIR to the memory folder when it chooses one: before anything reads QDir::tempPath().
// Returns the folder, empty when the usual one stays.
QString useMemoryTemporaryFolder();

// The choice itself, for a given memory folder and the room it needs: the user's folder under
// root, or empty when root is not in memory, has less than room bytes free, or the folder is not
// this user's own or others could write into it (they may pass through it, never list it).
QString memoryTemporaryFolderUnder(const QString& memoryRoot, qint64 room);
