#pragma once
// The optional outside components of the label designer, each a no-op when it is missing: the
// diagnostic log library, the software-update library (run in a process of its own through the
// library runner), and the paste-and-print object that turns free text into address records.
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>

#include "platform/com/com.h"

namespace labeldesigner {

// The log library ("vivivizid" on the library path, or a path); each entry point optional.
void bindLogLibrary(const QString& library = QStringLiteral("vivivizid"));
void unbindLogLibrary();
bool LogCreate(const QString& logFile, const QString& programName);
bool LogMessage(int level, const QString& text);  // level 1 progress, 0 errors and notices
bool LogRelease();

// The update check: the runner started with the library's entry point and one argument text,
// passed as an argument list (the address from the registry never becomes a command).
struct UpdateCommand {
    QString program;
    QStringList arguments;
};
UpdateCommand updateCheckCommand(const QString& runner, bool interactive, bool periodic, const QString& programPath,
                                 const QString& version, const QString& updateUrl);
// Starts the check without waiting; false when the runner is missing or does not start.
bool StartUpdateCheck(bool interactive, bool periodic, const QString& programPath, const QString& version,
                      const QString& updateUrl);
using UpdateCheck = std::function<bool(bool, bool, const QString&, const QString&, const QString&)>;
// Empty unless the update library in the program's folder exports CheckForUpdate.
UpdateCheck& CheckForUpdateProc();
void probeUpdateLibrary(const QString& programFolder);

// The paste-and-print object.
struct ITessaro : platform::com::IDispatch {
    static const QUuid iid;
    virtual platform::com::HRESULT ReadClipboard(int* status) = 0;
    virtual platform::com::HRESULT ReadText(const QString& text, int* status) = 0;
    virtual platform::com::HRESULT RecordCount(int* count) = 0;
    virtual platform::com::HRESULT Record(int index, QString* text) = 0;
    virtual platform::com::HRESULT ReadFile(const QString& path, int* status) = 0;
};
struct CoTessaro {
    static const QUuid clsid;
    // The object's interface (one reference, the caller's); throws AppError when it cannot be made.
    static ITessaro* Create();
};

}  // namespace labeldesigner
