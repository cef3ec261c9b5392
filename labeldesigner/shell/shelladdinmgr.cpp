/*
 * Reads the registered shell plug-ins into records and creates a plug-in's object when it is first
 * asked for. The manager's constructor fills the list from the registry; lookups by GUID or by
 * file then return plain pointers into it, which stay valid until the record is removed or the
 * manager goes. A record's action does not switch anything itself but passes the request to
 * onExecute.
 */
#include "labeldesigner/shell/shelladdinmgr.h"

#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/main/usersettings.h"
#include "platform/com/activation.h"
#include "platform/registrystore.h"

#include <QAction>
#include <QFileInfo>

namespace labeldesigner {
namespace {

// Shared by all records. It stays false after a failed attempt, so the next LoadAddIn tries again.
bool comInitialised = false;

QString readText(const platform::RegistryStore& store, const QString& key, const QString& name) {
    return regvalue::readText(store, true, key, name).value_or(QString());
}

}  // namespace

bool& shellComInitFails() {
    static bool fails = false;
    return fails;
}

TShellAddIn::TShellAddIn() : action(std::make_unique<QAction>()) {
    action->setCheckable(true);
    QObject::connect(action.get(), &QAction::triggered, action.get(), [this](bool checked) {
        // Qt has already toggled the action when triggered arrives, so the mark is turned back
        // here. setChecked does not emit triggered, so this does not call itself.
        action->setChecked(!checked);  // the switch toggles it once it is done
        if (onExecute) onExecute(*this);
    });
}

// Releases the plug-in while the other members of the record still exist.
TShellAddIn::~TShellAddIn() { plugin.reset(); }

// May be called repeatedly: an existing object gives true at once, and a failed creation leaves
// plugin empty so that a later call can try again.
bool TShellAddIn::LoadAddIn() {
    LogMessage(1, QStringLiteral("ShellAddIn.LoadAddIn()"));
    bool result = static_cast<bool>(plugin);
    if (!result) {
        LogMessage(1, QStringLiteral("initialize COM"));
        if (!comInitialised) {
            if (shellComInitFails()) LogMessage(1, QStringLiteral("Error: CoInitialize() call failed!"));
            else comInitialised = true;
        }
        LogMessage(1, QStringLiteral("COM initialized"));
        if (comInitialised) {
            LogMessage(1, QStringLiteral("create addin, addin name = ") + name + QStringLiteral(", shellclassid = ") + GUID);
            // Text that is no valid class id parses to a null QUuid and is turned into an error
            // without trying to create anything.
            const QUuid clsid(GUID);
            platform::com::ComPtr<shellapi::IMarloxShellExtensible> p;
            const platform::com::HRESULT h =
                clsid.isNull() ? platform::com::CO_E_CLASSSTRING
                               : platform::com::createInstance(clsid, shellapi::IID_IMarloxShellExtensible, p.out());
            if (platform::com::succeeded(h) && p) {
                plugin = p;
                result = true;
            } else {
                LogMessage(0, QStringLiteral("Error: cannot create Pexa Shell plugin."));
            }
        }
    }
    LogMessage(1, QStringLiteral("Done with ShellAddIn.LoadAddIn()"));
    return result;
}

bool TShellAddIn::opensExtension(const QString& extension) const {
    // An empty extension is ruled out first, since the bare "*." would be found in any filter with
    // a pattern such as "*.txt".
    return !extension.isEmpty() && openFilter.contains(QStringLiteral("*.") + extension, Qt::CaseInsensitive);
}

TShellAddInMgr::TShellAddInMgr(const platform::RegistryStore& store) {
    using platform::RegistryRoot;
    if (!store.keyExists(RegistryRoot::LocalMachine, kShellAddInsKey)) return;
    for (const QString& sub : store.subkeys(RegistryRoot::LocalMachine, kShellAddInsKey)) {
        const QString key = kShellAddInsKey + u'\\' + sub;
        auto rec = std::make_unique<TShellAddIn>();
        rec->GUID = readText(store, key, QStringLiteral("GUID"));
        const auto index = regvalue::readInt(store, true, key, QStringLiteral("Bitmap Index"));
        if (!index) continue;  // an unreadable subkey: its record goes
        rec->bitmapIndex = *index;
        rec->name = readText(store, key, QStringLiteral("AddIn Name"));
        rec->openFilter = readText(store, key, QStringLiteral("Open File Filter"));
        rec->saveFilter = readText(store, key, QStringLiteral("Save File Filter"));
        rec->defaultExtension = readText(store, key, QStringLiteral("Default Extension"));
        rec->action->setText(rec->name);
        // The pointer stays good after the move below, because only ownership of the record
        // changes hands. If several records carry this GUID, the last one counts.
        if (rec->GUID == kTapeShellAddInGuid) tape_ = rec.get();
        list_.push_back(std::move(rec));
    }
}

TShellAddInMgr::~TShellAddInMgr() { list_.clear(); }

TShellAddIn* TShellAddInMgr::item(int index) const {
    return index >= 0 && index < count() ? list_[index].get() : nullptr;
}

void TShellAddInMgr::remove(TShellAddIn* addIn) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
        if (it->get() == addIn) {
            // Cleared before the erase, which frees the record and would leave tape_ dangling.
            if (tape_ == addIn) tape_ = nullptr;
            list_.erase(it);
            return;
        }
}

TShellAddIn* TShellAddInMgr::findByGuid(const QString& guid) const {
    for (const auto& a : list_)
        if (a->GUID == guid) return a.get();
    return nullptr;
}

TShellAddIn* TShellAddInMgr::forFile(const QString& path) const {
    // Only the part after the last dot counts: "a.tar.gz" gives "gz". A name without a dot gives
    // an empty suffix and so no plug-in.
    const QString ext = QFileInfo(path).suffix();
    for (const auto& a : list_)
        if (a->opensExtension(ext)) return a.get();
    return nullptr;
}

}  // namespace labeldesigner
