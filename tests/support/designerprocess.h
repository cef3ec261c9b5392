#pragma once
// The label designer's surroundings for a test that has it started for automation: an owner-only
// runtime folder for its socket, its own home and a print folder (printers.txt lists its printers).
// Restored when the object goes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

struct DesignerEnvironment {
    QTemporaryDir runtime, designer;
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QString prints = designer.filePath("prints");

    DesignerEnvironment() {
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("MARLOXLBL_HOME", QFile::encodeName(designer.path()));
        QDir().mkpath(prints);
        qputenv("MARLOXLBL_PRINT_FOLDER", QFile::encodeName(prints));
    }
    ~DesignerEnvironment() {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qunsetenv("MARLOXLBL_HOME");
        qunsetenv("MARLOXLBL_PRINT_FOLDER");
    }
};
