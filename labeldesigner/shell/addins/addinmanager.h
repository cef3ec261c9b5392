#pragma once
// The label add-in manager `TAddInMgr`: the add-ins listed under HKLM
// "SOFTWARE\Marlox\Nivaro\Add-Ins" (value name: display name; data: "path, key, description"),
// at most one loaded at a time; it loads and unloads the module, calls its exports and hands the
// callback's commands to the handlers the main window set. A command never changes whether the
// label counts as modified.
//
//   TAddInMgr mgr(frm.winId(), registry);
//   mgr.handlers[MarloxAddInSetField] = [&](intptr_t name, intptr_t text, intptr_t) { ... };
//   mgr.ActivateByKey("PDB", false, true);
#include "labeldesigner/shell/addins/labeladdinabi.h"

#include <QLibrary>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

struct AddInRecord {
    QString name;         // display name (the value's name)
    QString path;         // the module's file
    QString key;          // upper case, at most 16 characters
    QString description;  // the File-menu entry's caption, at most 64; none when empty
    QAction* menuItem = nullptr;
};

constexpr int kAddInPathWidth = 270;
// One value's data split into path, key and description; nullopt for a path longer than a
// record holds (such an add-in is not listed).
std::optional<AddInRecord> parseAddInValue(const QString& name, const QString& data);
// The registered add-ins, sorted by display name (case ignored). Values that are empty or not
// text are left out.
std::vector<AddInRecord> readAddInList(const platform::RegistryStore& registry);
const QString& addInsKey();

class TAddInMgr {
public:
    using Handler = std::function<int(intptr_t, intptr_t, intptr_t)>;

    TAddInMgr(intptr_t mainWindow, const platform::RegistryStore& registry);
    ~TAddInMgr();
    TAddInMgr(const TAddInMgr&) = delete;
    TAddInMgr& operator=(const TAddInMgr&) = delete;

    std::vector<AddInRecord> addIns;
    int loadedIndex = -1, selectedIndex = -1;
    bool started = false;
    intptr_t mainWindow = 0, applicationWindow = 0;
    intptr_t addInWindow = 0;
    std::array<Handler, MarloxAddInCommandCount> handlers;
    // Plain message boxes (load failures, unknown commands).
    std::function<void(const QString&)> message;

    bool libraryLoaded() const { return loaded_; }
    bool HasAddIn(const QString& key) const;
    bool ActivateByName(const QString& name, bool setup, bool show);
    bool ActivateByKey(const QString& key, bool setup, bool show);
    // True only when an add-in was started now.
    bool Activate(bool setup, bool show);
    void Unload();
    void NotifyLabelChanged();
    void NotifyRefresh();

    // The callback handed to Startup; it serves the current manager.
    static int32_t Callback(int32_t command, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t arg4);

private:
    void tell(const QString& text) const;
    void forgetExports();
    QLibrary library_;
    bool loaded_ = false;  // this manager holds the module (QLibrary counts loads per file)
    MarloxAddInStartupFn startup_ = nullptr;
    MarloxAddInShutdownFn shutdown_ = nullptr;
    MarloxAddInSetupFn setup_ = nullptr;
    MarloxAddInNotifyFn labelChanged_ = nullptr, showDialog_ = nullptr, refreshLabel_ = nullptr;
};

// Writes a text into an add-in's buffer of `size` bytes: at most size - 1 bytes and a NUL;
// answers the bytes written without the NUL (0 without a buffer).
int copyToAddInBuffer(const QByteArray& text, char* buffer, intptr_t size);

}  // namespace labeldesigner
