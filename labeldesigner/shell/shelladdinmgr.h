#pragma once
// The shell plug-in manager `TShellAddInMgr`: one `TShellAddIn` record per plug-in registered
// under HKLM "SOFTWARE\Marlox\Nivaro\Shell Add-Ins" (values "GUID", "Bitmap Index", "AddIn Name",
// "Open File Filter", "Save File Filter", "Default Extension"). A record creates its plug-in's
// in-process object on demand (`LoadAddIn`) and owns the action that switches the main window
// between the label editor and the plug-in's view (its Checked state: the plug-in is active).
#include "labeldesigner/shellapi/shellapi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

inline const QString kShellAddInsKey = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Shell Add-Ins");
// The class id text that marks the tape plug-in (compared exactly, letter case included).
inline const QString kTapeShellAddInGuid = QStringLiteral("{B2113B6F-760D-49CF-A3DC-F75B108CCA34}");

class TShellAddIn {
public:
    TShellAddIn();
    ~TShellAddIn();
    TShellAddIn(const TShellAddIn&) = delete;
    TShellAddIn& operator=(const TShellAddIn&) = delete;

    QString GUID;
    std::unique_ptr<QAction> action;  // checked: this plug-in is active; triggering runs onExecute
    platform::com::ComPtr<shellapi::IMarloxShellExtensible> plugin;
    int bitmapIndex = 0;
    QString name;
    int viewWidth = 1, viewHeight = 1;
    QString openFilter, saveFilter, defaultExtension;
    int firstFilterIndex = 0, filterIndexEnd = 0;
    std::optional<QStringList> printers;  // filled once by the first OnEnumPrinter pass
    QList<bool> printerMarks;             // beside each of them: the plug-in's selected one, then the one chosen
    int iconIndex = -1;
    bool hasFocus = false;
    std::function<void(TShellAddIn&)> onExecute;  // the host's switch (ShellHost::Execute)

    // True when the plug-in object exists (created now or before); logs each step.
    bool LoadAddIn();
    // Whether the plug-in's open filter lists "*.<extension>" (letter case ignored).
    bool opensExtension(const QString& extension) const;
};

class TShellAddInMgr {
public:
    // Reads the registry: a missing key gives an empty list; a subkey whose "Bitmap Index" is
    // missing or no number is skipped.
    explicit TShellAddInMgr(const platform::RegistryStore& store);
    ~TShellAddInMgr();

    std::vector<std::unique_ptr<TShellAddIn>>& list() { return list_; }
    int count() const { return static_cast<int>(list_.size()); }
    TShellAddIn* item(int index) const;
    TShellAddIn* tapeAddIn() const { return tape_; }
    // Takes that record out of the list (clearing the tape reference when it is that one) and
    // frees it.
    void remove(TShellAddIn* addIn);
    TShellAddIn* findByGuid(const QString& guid) const;  // exact text
    // The first plug-in whose open filter lists the file's extension, or none.
    TShellAddIn* forFile(const QString& path) const;

private:
    std::vector<std::unique_ptr<TShellAddIn>> list_;
    TShellAddIn* tape_ = nullptr;
};

// COM for the main thread is initialised once (LoadAddIn); tests may make it fail.
bool& shellComInitFails();

}  // namespace labeldesigner
