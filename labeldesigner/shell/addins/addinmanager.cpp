#include "labeldesigner/shell/addins/addinmanager.h"

#include "platform/labelengine/labelengine.h"
#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QMessageBox>
#include <algorithm>
#include <cstring>

namespace labeldesigner {

namespace {

TAddInMgr*& currentManager() {
    static TAddInMgr* m = nullptr;
    return m;
}

}  // namespace

const QString& addInsKey() {
    static const QString k = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Add-Ins");
    return k;
}

std::optional<AddInRecord> parseAddInValue(const QString& name, const QString& data) {
    AddInRecord r;
    r.name = name;
    const qsizetype first = data.indexOf(u',');
    r.path = (first < 0 ? data : data.left(first)).trimmed();
    if (first >= 0) {
        const qsizetype second = data.indexOf(u',', first + 1);
        r.key = (second < 0 ? data.mid(first + 1) : data.mid(first + 1, second - first - 1)).trimmed().toUpper().left(16);
        if (second >= 0) r.description = data.mid(second + 1).trimmed().left(64);
    }
    if (r.path.size() > kAddInPathWidth) return std::nullopt;
    return r;
}

std::vector<AddInRecord> readAddInList(const platform::RegistryStore& registry) {
    std::vector<AddInRecord> list;
    const auto root = platform::RegistryRoot::LocalMachine;
    if (!registry.keyExists(root, addInsKey())) return list;
    for (const QString& name : registry.valueNames(root, addInsKey())) {
        const auto v = registry.value(root, addInsKey(), name);
        if (!v || (v->type != platform::RegType::Sz && v->type != platform::RegType::ExpandSz)) continue;
        const QString data = v->toText();
        if (data.isEmpty()) continue;
        if (auto r = parseAddInValue(name, data)) list.push_back(*r);
    }
    std::stable_sort(list.begin(), list.end(), [](const AddInRecord& a, const AddInRecord& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return list;
}

int copyToAddInBuffer(const QByteArray& text, char* buffer, intptr_t size) {
    if (!buffer || size <= 0) return 0;
    const int n = int(std::min<intptr_t>(text.size(), size - 1));
    std::memcpy(buffer, text.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}

TAddInMgr::TAddInMgr(intptr_t window, const platform::RegistryStore& registry)
    : addIns(readAddInList(registry)), mainWindow(window) {}

TAddInMgr::~TAddInMgr() {
    if (libraryLoaded()) Unload();
    if (currentManager() == this) currentManager() = nullptr;
}

void TAddInMgr::tell(const QString& text) const {
    if (message) message(text);
}

bool TAddInMgr::HasAddIn(const QString& key) const {
    const QString k = key.trimmed().toUpper();
    return std::any_of(addIns.begin(), addIns.end(), [&](const AddInRecord& r) { return r.key == k; });
}

bool TAddInMgr::ActivateByName(const QString& name, bool setup, bool show) {
    selectedIndex = -1;
    for (int i = 0; i < int(addIns.size()); ++i)
        if (addIns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) {
            selectedIndex = i;
            break;
        }
    return Activate(setup, show);
}

bool TAddInMgr::ActivateByKey(const QString& key, bool setup, bool show) {
    selectedIndex = -1;
    const QString k = key.trimmed().toUpper();
    for (int i = 0; i < int(addIns.size()); ++i)
        if (addIns[size_t(i)].key == k) {
            selectedIndex = i;
            break;
        }
    return Activate(setup, show);
}

bool TAddInMgr::Activate(bool setup, bool show) {
    bool loadedNow = false;
    if (selectedIndex != loadedIndex) {
        if (libraryLoaded()) Unload();
        currentManager() = this;
        if (selectedIndex < 0 || selectedIndex >= int(addIns.size())) return false;
        const AddInRecord& r = addIns[size_t(selectedIndex)];
        library_.setFileName(platform::localPath(r.path));
        if (!library_.load()) {
            tell(QStringLiteral("Unable to load Nivaro add-in %1.").arg(r.path));
            return false;
        }
        startup_ = reinterpret_cast<MarloxAddInStartupFn>(library_.resolve("Startup"));
        shutdown_ = reinterpret_cast<MarloxAddInShutdownFn>(library_.resolve("Shutdown"));
        const bool info = library_.resolve("GetAddInInfo") != nullptr;
        setup_ = reinterpret_cast<MarloxAddInSetupFn>(library_.resolve("Setup"));
        labelChanged_ = reinterpret_cast<MarloxAddInNotifyFn>(library_.resolve("LabelChanged"));
        library_.resolve("AddToList");
        showDialog_ = reinterpret_cast<MarloxAddInNotifyFn>(library_.resolve("ShowDialog"));
        refreshLabel_ = reinterpret_cast<MarloxAddInNotifyFn>(library_.resolve("RefreshLabel"));
        if (!startup_ || !shutdown_ || !info || !setup_) {
            tell(QStringLiteral("%1 is not a valid Nivaro add-in DLL.").arg(r.path.toUpper()));
            library_.unload();
            forgetExports();
            return false;
        }
        loaded_ = true;
        loadedIndex = selectedIndex;
        started = false;
        loadedNow = true;
    } else if (show && loaded_ && showDialog_) {
        showDialog_();
    }
    if (loadedIndex < 0) return false;
    const QByteArray key = addIns[size_t(loadedIndex)].key.toLocal8Bit();
    if (setup) {
        setup_(mainWindow, key.constData());
        return false;
    }
    if (!loadedNow) return false;
    const intptr_t window = startup_(applicationWindow, mainWindow, &TAddInMgr::Callback, key.constData(), show ? -1 : 0);
    if (window <= 0) {
        Unload();
        return false;
    }
    addInWindow = window;
    started = true;
    return true;
}

void TAddInMgr::Unload() {
    if (!libraryLoaded()) return;
    if (shutdown_) shutdown_();
    library_.unload();
    loaded_ = false;
    forgetExports();
    addInWindow = 0;
    loadedIndex = -1;
    started = false;
}

void TAddInMgr::forgetExports() {
    startup_ = nullptr;
    shutdown_ = nullptr;
    setup_ = nullptr;
    labelChanged_ = showDialog_ = refreshLabel_ = nullptr;
}

void TAddInMgr::NotifyLabelChanged() {
    if (libraryLoaded() && started && labelChanged_) labelChanged_();
}

void TAddInMgr::NotifyRefresh() {
    if (libraryLoaded() && started && refreshLabel_) refreshLabel_();
}

int32_t TAddInMgr::Callback(int32_t command, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) {
    labelengine::LabelEngine& e = labelengine::engine();
    const int modified = e.IsModified();
    int32_t result = 0;
    TAddInMgr* m = currentManager();
    if (!m) {
        QMessageBox::information(nullptr, QStringLiteral("Marlox"), QStringLiteral("AddInMgr not initialized"));
    } else if (command < 0 || command >= MarloxAddInCommandCount) {
        m->tell(QStringLiteral("Unknown command"));
    } else if (const Handler& h = m->handlers[size_t(command)]) {
        result = h(arg1, arg2, arg3);
    }
    e.SetModified(modified ? labelengine::kTrue : labelengine::kFalse);
    return result;
}

}  // namespace labeldesigner
