/*
 * Reaches optional components at run time, so the program works without them. The log functions
 * call through pointers that bindLogLibrary fills, and report false while theirs is null. The
 * update check is only probed for in this process; StartUpdateCheck runs it in a detached one.
 * CoTessaro::Create differs from these in that a missing component raises an error.
 */
#include "labeldesigner/common/outsidelibraries.h"

#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>

#include "platform/apperror.h"
#include "platform/com/activation.h"

namespace labeldesigner {

namespace {

using CreateLogFn = unsigned char (*)(const char*, const char*);
using LogMsgFn = unsigned char (*)(int, const char*);
using ReleaseLogFn = void (*)();

// The pointers are valid only while library stays loaded, so unbindLogLibrary clears them before
// it unloads.
struct LogLibrary {
    QLibrary library;
    CreateLogFn create = nullptr;
    LogMsgFn message = nullptr;
    ReleaseLogFn release = nullptr;
};

LogLibrary& logLibrary() {
    static LogLibrary l;
    return l;
}

// Shared by the probe and the command, so the file that was probed is the one that gets run.
const QString kUpdateLibrary = QStringLiteral("REDEROZOVAZURU.DLL");

}  // namespace

void bindLogLibrary(const QString& library) {
    // Drops the pointers of an earlier library first; if loading then fails, they stay null and
    // logging is off.
    unbindLogLibrary();
    LogLibrary& l = logLibrary();
    l.library.setFileName(library);
    if (!l.library.load()) return;
    l.create = reinterpret_cast<CreateLogFn>(l.library.resolve("CreateLog"));
    l.message = reinterpret_cast<LogMsgFn>(l.library.resolve("LogMsgAsString"));
    l.release = reinterpret_cast<ReleaseLogFn>(l.library.resolve("ReleaseLog"));
}

void unbindLogLibrary() {
    LogLibrary& l = logLibrary();
    l.create = nullptr;
    l.message = nullptr;
    l.release = nullptr;
    if (l.library.isLoaded()) l.library.unload();
}

bool LogCreate(const QString& logFile, const QString& programName) {
    const LogLibrary& l = logLibrary();
    if (!l.create) return false;
    // The converted texts are temporaries that last until this call returns, so the pointers are
    // good for the call only.
    return l.create(logFile.toLocal8Bit().constData(), programName.toLocal8Bit().constData()) != 0;
}

bool LogMessage(int level, const QString& text) {
    const LogLibrary& l = logLibrary();
    if (!l.message) return false;
    return l.message(level, text.toLocal8Bit().constData()) != 0;
}

// True means that the entry point was there and was called; it has no result of its own to pass
// on.
bool LogRelease() {
    const LogLibrary& l = logLibrary();
    if (!l.release) return false;
    l.release();
    return true;
}

// For /opt/x/x.exe, version 8, address U, interactive and not periodic, the text is "1,x.exe,8,U,
// 0", with a space before the last field. The library's path comes from the program's folder.
UpdateCommand updateCheckCommand(const QString& runner, bool interactive, bool periodic, const QString& programPath,
                                 const QString& version, const QString& updateUrl) {
    const QFileInfo program(programPath);
    const QString library = QDir(program.absolutePath()).filePath(kUpdateLibrary);
    const QString text = QStringLiteral("%1,%2,%3,%4, %5")
                             .arg(interactive ? 1 : 0)
                             .arg(program.fileName(), version, updateUrl)
                             .arg(periodic ? 1 : 0);
    return {runner, {library + QStringLiteral(",CheckForUpdate"), text}};
}

bool StartUpdateCheck(bool interactive, bool periodic, const QString& programPath, const QString& version,
                      const QString& updateUrl) {
    // the library runner: beside the program, else on the path
    QString runner = QDir(QFileInfo(programPath).absolutePath()).filePath(QStringLiteral("rundll32"));
    if (!QFileInfo(runner).isExecutable()) runner = QStandardPaths::findExecutable(QStringLiteral("rundll32"));
    if (runner.isEmpty()) return false;
    const UpdateCommand c = updateCheckCommand(runner, interactive, periodic, programPath, version, updateUrl);
    return QProcess::startDetached(c.program, c.arguments);
}

// Test it before calling: an empty std::function throws when called.
UpdateCheck& CheckForUpdateProc() {
    static UpdateCheck proc;
    return proc;
}

// Loads the library just long enough to look for the entry point. Probing a folder without it also
// clears what an earlier probe had set.
void probeUpdateLibrary(const QString& programFolder) {
    QLibrary library(QDir(programFolder).filePath(kUpdateLibrary));
    const bool found = library.load() && library.resolve("CheckForUpdate");
    if (library.isLoaded()) library.unload();
    CheckForUpdateProc() = found ? UpdateCheck(StartUpdateCheck) : UpdateCheck();
}

const QUuid ITessaro::iid = QUuid(QStringLiteral("{54407C75-EBF2-46F3-BEEB-A9BF213369B7}"));
const QUuid CoTessaro::clsid = QUuid(QStringLiteral("{2B53A7BE-928F-4CBF-B741-5611974B50F9}"));

ITessaro* CoTessaro::Create() {
    void* out = nullptr;
    const platform::com::HRESULT h = platform::com::createInstance(clsid, ITessaro::iid, &out);
    // A success code with no object counts as a failure too, so callers never get null.
    if (platform::com::failed(h) || !out)
        throw AppError(h, QStringLiteral("The paste-and-print component is not registered (%1).")
                              .arg(platform::com::guidText(clsid)));
    return static_cast<ITessaro*>(out);
}

}  // namespace labeldesigner
