#pragma once
// The label designer's surroundings for a test that has it started for automation: an owner-only
// runtime folder for its socket, its own home and a print folder (printers.txt lists its printers).
// Restored when the object goes.
#include "runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct DesignerEnvironment {
    OwnRuntimeFolder runtime;
    QTemporaryDir designer;
    QString prints = designer.filePath("prints");

    DesignerEnvironment() {
        qputenv("MARLOXLBL_HOME", QFile::encodeName(designer.path()));
        QDir().mkpath(prints);
        qputenv("MARLOXLBL_PRINT_FOLDER", QFile::encodeName(prints));
    }
    ~DesignerEnvironment() {
        qunsetenv("MARLOXLBL_HOME");
        qunsetenv("MARLOXLBL_PRINT_FOLDER");
    }
};
