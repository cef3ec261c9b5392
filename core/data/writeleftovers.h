#pragma once
// What a writer killed in the middle of a write leaves behind: the temporary copy of an INI file
// ("SetUp.ini.Ab12Cd", replaced atomically by the finished one) and SQLite's super-journal of a
// transaction over several files ("dbristorante.sqlite-mj1A2B3C9D4"). Nothing else removes them.
#include <QString>

// Removes the stale ones below folder (subfolders included, links not followed): an INI copy
// only while no process holds its file's change lock; a super-journal only when none of its
// transaction's journals remain, no process holds a lock on its database files and it has not
// been touched for a while. Returns how many were removed; failures are logged and skipped.
int clearStaleWriteLeftovers(const QString& folder);
