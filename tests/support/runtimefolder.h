#pragma once
// A runtime folder of a test's own (XDG_RUNTIME_DIR, owner only), where the automation servers
// and the label designer put their sockets, so that a program running elsewhere on the machine
// serves none of the test's classes; the old value comes back when the object goes.
// Its name is kept short, as /run/user/<uid> is: a socket's path has room for 107 bytes, and the
// servers' sockets lie two folders below the runtime folder under a class's 38-character name.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

struct OwnRuntimeFolder {
    QTemporaryDir folder{QDir::tempPath() + "/rt-XXXXXX"};
    QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    OwnRuntimeFolder() {
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    }
    ~OwnRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", old); }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;
};
