#pragma once
// The demo site made once per build of the test program and copied into each test's folder.
// Making it (every database from its schema, the demo restaurant written row by row, the waiters'
// passwords hashed) is most of a demo station's start; a copy is a few milliseconds.
#include <QString>

// Puts a demo site, as createSite(home, {demo}) makes it on a fresh station under the test clock,
// in the folder home (which must not exist yet): a copy of the build's kept one, made first when
// missing, with the kept folder's name in its files turned into home. False, with home removed
// again, when it cannot: the caller then creates the site itself.
bool copyDemoSite(const QString& home);
