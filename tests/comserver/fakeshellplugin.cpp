// A shell plug-in of MarloxLbl for the host's tests, loaded through its registered path. Each
// class id the test configures is one plug-in ("A", "B", ...); every call the host makes is
// recorded as "<name>:<call>". Behaviour words of FakeShellConfigure: "noprinter" (supports no
// printer), "failstart" (OnStart fails), "modified" (its label reads as modified), "items" (at
// OnStart it adds menu entries, a tool button, a toolbar of its own and a status text), "paints"
// (it paints the open dialog's preview red; otherwise it leaves the paint's result unwritten),
// "refuseprinter" (it refuses the printer offered by Change Printer), "select:<printer>" (it
// answers that printer as its selected one while the host enumerates), "failedit" (CanUndo and
// OnEditCut fail), "failbeforepreview" and "failafterpreview" (BeforePreviewDlg, AfterPreviewDlg(1)
// fail).
#include "labeldesigner/shellapi/shellcontrols.h"
#include "platform/devicecontexts.h"
#include "platform/windowhandles.h"

#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QStringList>
#include <QWidget>

using namespace platform::com;
using namespace labeldesigner::shellapi;

namespace {

// What the test sets for one class id: the prefix of its recorded calls and its behaviour words.
// Factories and plug-ins hold copies, so a later change or reset does not reach those already
// made.
struct Config {
    QString name;
    QStringList behaviour;
};
// Keyed by guidText of the parsed class id, so the spelling a test uses for the id need not match
// the one the host's lookup produces.
QMap<QString, Config>& configs() {
    static QMap<QString, Config> c;
    return c;
}
// One list for all plug-ins, so the order of calls between "A" and "B" can be checked too.
QStringList& calls() {
    static QStringList c;
    return c;
}
// Counts living plug-ins, from constructor to destructor; DllCanUnloadNow answers from it.
// Factories are not counted.
ModuleCount moduleCount;

class Plugin : public ComObject<IMarloxShellExtensible, IMarloxTapeShellExt> {
public:
    explicit Plugin(const Config& c) : config_(c) { moduleCount.add(); }
    // IUnknown and IDispatch are answered through the first interface. With two bases the cast
    // matters: each has its own address within the object, and COM expects the same IUnknown
    // pointer every time it is asked for.
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IUnknown::iid || iid == IDispatch::iid || iid == IMarloxShellExtensible::iid)
            *out = static_cast<IMarloxShellExtensible*>(this);
        else if (iid == IMarloxTapeShellExt::iid)
            *out = static_cast<IMarloxTapeShellExt*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Names resolve, but Invoke refuses to run them: the host has to call through the interface
    // itself.
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override {
        return findDispId(kShellExtensibleNames, kShellExtensibleMethods, name, id);
    }
    HRESULT Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) override { return E_NOTIMPL; }

    void rec(const QString& call) { calls() << config_.name + u':' + call; }
    // Compares whole words, case included; "select" would not find "select:<printer>".
    bool has(const char* word) const { return config_.behaviour.contains(QLatin1String(word)); }

    // Notes the offered size before changing it, and notes the call even if it is about to fail.
    // The width is raised to at least 400 and the height left alone: 300x200 is recorded as such
    // and goes back as 400x200, while 640 stays 640.
    HRESULT OnStart(IMarloxShell* shell, std::int32_t* cx, std::int32_t* cy) override {
        rec(QStringLiteral("OnStart %1x%2").arg(*cx).arg(*cy));
        if (has("failstart")) return E_FAIL;
        std::int32_t pane = 0;
        shell->GetViewportHandle(&pane);
        // Without a widget behind the handle there is no view, yet the start still succeeds.
        if (QWidget* parent = platform::windowFromHandle(pane)) {
            view_ = new QLabel(QStringLiteral("Plug-in view ") + config_.name, parent);
            view_->setObjectName(QStringLiteral("FakePluginView"));
            view_->setGeometry(0, 0, 300, 120);
            view_->show();
        }
        shell->EnableFontFormat();
        if (has("items")) addItems(shell);
        *cx = std::max<std::int32_t>(*cx, 400);
        return S_OK;
    }
    // Adds one of each kind of item the shell offers. The one id variable takes the id of each new
    // item in turn and is not looked at afterwards; the items are reached through their
    // interfaces.
    void addItems(IMarloxShell* shell) {
        ComPtr<IMarloxShellMenu> root;
        shell->GetMainMenu(put(root));
        ComPtr<IMarloxShellMenu> edit, entry, sep, top;
        std::int32_t id = 0;
        root->GetSubMenu(idEditMenu, put(edit));
        edit->AddSubMenu(0, &id, put(entry));
        entry->SetCaption(QStringLiteral("Tape &Width"));
        // This entry gets no caption, unlike the one before it.
        edit->AddSubMenu(1, &id, put(sep));
        root->AddSubMenu(0, &id, put(top));
        top->SetCaption(QStringLiteral("&Tape"));
        ComPtr<IMarloxToolbar> main;
        shell->GetToolbar(idMainToolbar, put(main));
        ComPtr<IMarloxToolBtn> button;
        main->AddButton(0, &id, put(button));
        // Captions belong to the general toolbar object interface, so the button is asked for that
        // one first.
        ComPtr<IMarloxToolbarObject> face = button.as<IMarloxToolbarObject>();
        face->SetCaption(QStringLiteral("Vertical"));
        ComPtr<IMarloxToolbar> own;
        shell->AddSecondaryToolbar(&id, put(own));
        ComPtr<IMarloxToolBtn> b2;
        own->AddButton(0, &id, put(b2));
        b2.as<IMarloxToolbarObject>()->SetCaption(QStringLiteral("Border"));
        // AddLabel hands out a raw pointer, so its reference is given back by hand below. The face
        // inside the block holds a reference of its own, which ends with the block.
        IMarloxTBLabel* label = nullptr;
        if (own->AddLabel(&id, &label) == S_OK && label) {
            ComPtr<IMarloxToolbarObject> face;
            label->QueryInterface(IMarloxToolbarObject::iid, face.out());
            if (face) face->SetCaption(QStringLiteral("Tape:"));
            label->Release();
        }
        ComPtr<IMarloxStatusBar> status;
        shell->GetStatusbar(put(status));
        status->SetColumnText(0, QStringLiteral("Tape 12 mm"));
    }
    HRESULT OnStop(IMarloxShell*) override {
        rec(QStringLiteral("OnStop"));
        delete view_;
        // Cleared so that the destructor's delete finds null and does nothing.
        view_ = nullptr;
        return S_OK;
    }
    // The size goes both ways: the log has what the host offered, the pointers return what the
    // plug-in wants. With "large", an offer of 500x300 is noted as "SetSize 500x300" and answered
    // with 4000x4000.
    HRESULT SetSize(std::int32_t* cx, std::int32_t* cy) override {
        rec(QStringLiteral("SetSize %1x%2").arg(*cx).arg(*cy));
        if (has("large")) *cx = *cy = 4000;  // a view larger than the box: it scrolls
        return S_OK;
    }
    HRESULT OnNew() override { rec("OnNew"); return S_OK; }
    // Only the file's last path part is recorded, which keeps a test's temporary folder out of the
    // expected text: "/tmp/x/a.ASK" with 1 becomes "OnOpen a.ASK 1". No file is read.
    HRESULT OnOpen(const QString& file, QString*, std::int32_t noPrompt, std::int32_t* result) override {
        rec(QStringLiteral("OnOpen %1 %2").arg(file.section(u'/', -1)).arg(noPrompt));
        opened_ = file;
        *result = 1;
        return S_OK;
    }
    HRESULT GetDefaultDirectory(QString* r) override { r->clear(); return S_OK; }
    HRESULT GetDefaultFileName(QString* r) override {
        rec("GetDefaultFileName");
        *r = opened_;  // the document opened last, none before
        return S_OK;
    }
    HRESULT GetOpenFilter(QString* ext, QString* filter) override {
        rec("GetOpenFilter");
        *ext = QStringLiteral("ASK");
        *filter = QStringLiteral("Asked (*.ASK)|*.ASK");
        return S_OK;
    }
    HRESULT GetSaveFilter(QString* ext, QString* filter) override {
        rec("GetSaveFilter");
        *ext = QStringLiteral("ASK");
        *filter = QStringLiteral("Asked (*.ASK)|*.ASK");
        return S_OK;
    }
    // Answers success without writing a file. The remembered name stays that of the last opened
    // document, so GetDefaultFileName does not follow a save under another name.
    HRESULT OnSave(const QString& file, std::int32_t option, std::int32_t* r) override {
        rec(QStringLiteral("OnSave %1 %2").arg(file.section(u'/', -1)).arg(option));
        *r = 1;
        return S_OK;
    }
    // Fixed by the configuration: a save does not clear it.
    HRESULT IsLabelModified(std::int32_t* r) override {
        rec("IsLabelModified");
        *r = has("modified") ? 1 : 0;
        return S_OK;
    }
    // Not recorded, as with the other methods here that lack a rec call; a test waiting for them
    // in the log would wait in vain.
    HRESULT OnFontChange(const QString&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t, std::int32_t) override { return S_OK; }
    HRESULT SetViewBackground(std::uint32_t) override { rec("SetViewBackground"); return S_OK; }
    HRESULT OnZoom(std::int32_t z) override { rec(QStringLiteral("OnZoom %1").arg(z)); return S_OK; }
    HRESULT SetFocus() override { rec("SetFocus"); return S_OK; }
    HRESULT GetFocusHandle(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT BeforePreviewDlg() override {
        rec("BeforePreviewDlg");
        return has("failbeforepreview") ? E_FAIL : S_OK;
    }
    // Only an accepted dialog can fail: with "failafterpreview", 1 gives E_FAIL and 0 still gives
    // S_OK.
    HRESULT AfterPreviewDlg(std::int32_t ok) override {
        rec(QStringLiteral("AfterPreviewDlg %1").arg(ok));
        return has("failafterpreview") && ok ? E_FAIL : S_OK;
    }
    HRESULT OnPreviewDlgSelChange(const QString& file) override {
        rec(QStringLiteral("OnPreviewDlgSelChange ") + file.section(u'/', -1));
        return S_OK;
    }
    // The return value is S_OK either way, so the host can tell only from the result whether the
    // plug-in painted. A context without a painter counts as not painted, even with "paints".
    HRESULT OnPreviewDlgPaint(const QString& file, std::int32_t dc, std::int32_t* r) override {
        rec(QStringLiteral("OnPreviewDlgPaint ") + file.section(u'/', -1));
        QPainter* p = platform::painterFromDeviceContext(dc);
        if (p && has("paints")) {
            // Takes the size from the paint device, so the whole target turns red whatever its
            // dimensions.
            p->fillRect(QRect(QPoint(0, 0), QSize(p->device()->width(), p->device()->height())), Qt::red);
            *r = 1;
        }
        return S_OK;
    }
    HRESULT GetFriendlyComponentName(QString* r) override { *r = QStringLiteral("Plug-in ") + config_.name; return S_OK; }
    // Support and selection are answered independently: a plug-in with both "noprinter" and
    // "select:X" refuses printer X and still names it as its selected one.
    HRESULT OnEnumPrinter(const QString& driver, const QString& printer, std::int32_t* selected, std::int32_t category,
                          std::int32_t, std::int32_t* r) override {
        rec(QStringLiteral("OnEnumPrinter %1 %2 %3").arg(driver, printer).arg(category));
        // "tapeonly": the printers outside the label line only
        *r = has("noprinter") || (has("tapeonly") && (category & 1)) ? 0 : 1;
        *selected = config_.behaviour.contains(QStringLiteral("select:") + printer) ? 1 : 0;
        return S_OK;
    }
    HRESULT OnEditMenuClick() override { rec(QStringLiteral("OnEditMenuClick")); return S_OK; }
    // Recorded before failing, so a test can tell a failed cut from one that was never asked for.
    HRESULT OnEditCut() override { rec(QStringLiteral("OnEditCut")); return has("failedit") ? E_FAIL : S_OK; }
    HRESULT OnEditPaste(std::int32_t) override { return S_OK; }
    HRESULT OnEditCopy() override { return S_OK; }
    HRESULT OnEditDelete() override { return S_OK; }
    HRESULT OnEditSelectAll() override { return S_OK; }
    HRESULT OnPrint(std::int32_t, std::int32_t* r) override { *r = 1; return S_OK; }
    HRESULT OnTessaro(const QString&, std::int32_t, std::int32_t, std::int32_t* r) override { *r = 1; return S_OK; }
    HRESULT SetMeasurementUnit(std::int32_t v) override { rec(QStringLiteral("SetMeasurementUnit %1").arg(v)); return S_OK; }
    HRESULT SetPrefOptLong(std::int32_t o, std::int32_t v) override { rec(QStringLiteral("SetPrefOptLong %1 %2").arg(o).arg(v)); return S_OK; }
    // Records the option only, not its text, whereas SetPrefOptLong records the value as well.
    HRESULT SetPrefOptBSTR(std::int32_t o, const QString&) override { rec(QStringLiteral("SetPrefOptBSTR %1").arg(o)); return S_OK; }
    HRESULT OnSetTextHorzAlignment(std::int32_t) override { return S_OK; }
    HRESULT OnSetTextVertAlignment(std::int32_t) override { return S_OK; }
    HRESULT OnSidebarAddrBookClick(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT OnSidebarDesignClick(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT OnSidebarHelpClick(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT OnSidebarUserGuideClick(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT OnSidebarMarloxWebsiteClick(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT OnSidebarBuyLabelsClick(std::int32_t* h) override { *h = 0; return S_OK; }
    HRESULT OnAddrBookEntrySelect(const QString&) override { return S_OK; }
    HRESULT OnTextToolClick() override { rec(QStringLiteral("OnTextToolClick")); return S_OK; }
    HRESULT OnAddrToolClick() override { rec(QStringLiteral("OnAddrToolClick")); return S_OK; }
    HRESULT OnGraphicToolClick() override { rec(QStringLiteral("OnGraphicToolClick")); return S_OK; }
    HRESULT OnRectToolClick() override { rec(QStringLiteral("OnRectToolClick")); return S_OK; }
    HRESULT OnHLineToolClick() override { rec(QStringLiteral("OnHLineToolClick")); return S_OK; }
    HRESULT OnVLineToolClick() override { rec(QStringLiteral("OnVLineToolClick")); return S_OK; }
    HRESULT OnBarcodeToolClick() override { rec(QStringLiteral("OnBarcodeToolClick")); return S_OK; }
    HRESULT OnCounterToolClick() override { rec(QStringLiteral("OnCounterToolClick")); return S_OK; }
    HRESULT OnDateTimeToolClick() override { rec(QStringLiteral("OnDateTimeToolClick")); return S_OK; }
    HRESULT OnCircularTextToolClick() override { rec(QStringLiteral("OnCircularTextToolClick")); return S_OK; }
    HRESULT ShowPreferencesTab(std::int32_t) override { return S_OK; }
    HRESULT OnEditUndo() override { return S_OK; }
    HRESULT OnEditRedo() override { return S_OK; }
    // The answer is written even when the call fails, so the host never reads an unset value.
    HRESULT CanUndo(std::int32_t* r) override {
        rec(QStringLiteral("CanUndo"));
        *r = 0;
        return has("failedit") ? E_FAIL : S_OK;
    }
    HRESULT CanRedo(std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT ClosePreferencesTab(std::int32_t) override { return S_OK; }
    // A refusal is no error: the call returns S_OK and the 0 in the result says no.
    HRESULT OnSelectPrinter(const QString& printer, std::int32_t* r) override {
        rec(QStringLiteral("OnSelectPrinter ") + printer);
        *r = has("refuseprinter") ? 0 : 1;
        return S_OK;
    }
    HRESULT EnableTessaro(std::int32_t* r) override { rec(QStringLiteral("EnableTessaro")); *r = 0; return S_OK; }
    HRESULT EnablePasteButton(std::int32_t* r) override { *r = 1; return S_OK; }
    HRESULT OnInsertDefaultAddress(const QString&) override { return S_OK; }
    HRESULT GetSelectedText(QString* t, std::int32_t* n) override { t->clear(); *n = 0; return S_OK; }
    // The same size whatever was opened or passed to SetSize.
    HRESULT GetLabelSize(std::int32_t* cx, std::int32_t* cy) override { *cx = 2880; *cy = 720; return S_OK; }
    HRESULT HasFocus(std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT OnF1Help() override { return S_OK; }
    HRESULT StartPrintJob() override { return S_OK; }
    HRESULT EndPrintJob() override { return S_OK; }
    HRESULT OnOpenURL(const QString&, bool* v) override { *v = false; return S_OK; }
    // IMarloxTapeShellExt
    HRESULT GetVerticalLabel(std::int32_t* v) override { *v = 0; return S_OK; }
    // The tape setters accept a value without keeping it: GetVerticalLabel still reads 0 after a 1
    // was set, and the alignment, border and label length behave alike.
    HRESULT SetVerticalLabel(std::int32_t) override { return S_OK; }
    HRESULT GetTextAlignment(std::int32_t* v) override { *v = 0; return S_OK; }
    HRESULT SetTextAlignment(std::int32_t) override { return S_OK; }
    HRESULT GetBorderMode(std::int32_t* v) override { *v = 0; return S_OK; }
    HRESULT SetBorderMode(std::int32_t) override { return S_OK; }
    // The adding, pasting and tab stop calls succeed as calls but report 0 as their result and
    // change nothing.
    HRESULT AddText(const QString&, const QString&, std::int32_t, std::int32_t, std::uint32_t, std::int32_t, std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT AddBarcode(const QString&, std::int32_t, std::int32_t, std::int32_t, std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT AddPicture(const QString&, std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT PasteText(std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT PastePicture(std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT AddTapStop(std::int32_t, std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT DeleteTapStop(std::int32_t, std::int32_t* r) override { *r = 0; return S_OK; }
    // Any width is reported as supported, and SetTapeWidth likewise accepts any.
    HRESULT IsTapeWidthSupported(std::int32_t, bool* v) override { *v = true; return S_OK; }
    HRESULT SetTapeWidth(std::int32_t, bool* v) override { *v = true; return S_OK; }
    HRESULT GetLabelLength(std::int32_t* r) override { *r = 0; return S_OK; }
    HRESULT SetLabelLength(std::int32_t) override { return S_OK; }

protected:
    // Protected, so a plug-in ends through Release and not by a plain delete from outside. The
    // "released" entry shows the test that the host let go of its last reference.
    ~Plugin() override {
        rec(QStringLiteral("released"));
        // Still set if the host released the plug-in without calling OnStop first.
        delete view_;
        moduleCount.remove();
    }

private:
    Config config_;
    QWidget* view_ = nullptr;
    // Full path of the document opened last, although the log shows only its file name.
    QString opened_;
};

// Makes plug-ins for one class id; each CreateInstance gives a new one with the same
// configuration.
class Factory : public ComObject<IClassFactory> {
public:
    explicit Factory(const Config& c) : config_(c) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        // Refused before a plug-in exists, so nothing is recorded or counted.
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* p = new Plugin(config_);
        const HRESULT h = p->QueryInterface(iid, out);
        // Drops the reference held since creation, leaving the caller's from QueryInterface. If
        // the interface was not supported, this was the last one: the plug-in is destroyed here
        // and "released" is recorded.
        p->Release();
        return h;
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    Config config_;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out) {
    // started by the program itself: FAKE_SHELL_PLUGINS="{clsid} name words;..." configures it
    if (configs().isEmpty())
        for (const QString& entry : qEnvironmentVariable("FAKE_SHELL_PLUGINS").split(u';', Qt::SkipEmptyParts)) {
            // Spaces separate the fields and commas the words: "{clsid} A items,modified" gives
            // plug-in A two words. A missing third field means no words, and an entry without a
            // name is skipped. A printer name containing a space cannot be given this way, since
            // the field ends there.
            const QStringList f = entry.split(u' ', Qt::SkipEmptyParts);
            if (f.size() >= 2)
                configs()[guidText(QUuid(f[0]))] = Config{f[1], f.value(2).split(u',', Qt::SkipEmptyParts)};
        }
    const auto it = configs().find(guidText(*clsid));
    if (it == configs().end()) return CLASS_E_CLASSNOTAVAILABLE;
    // Same pattern as in CreateInstance: the caller's reference is taken first, then the creating
    // one dropped.
    auto* f = new Factory(*it);
    const HRESULT h = f->QueryInterface(*iid, out);
    f->Release();
    return h;
}
// While a plug-in lives the answer is S_FALSE, as unloading would take away the code its methods
// run.
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return moduleCount.idle() ? S_OK : S_FALSE; }

// The test's hands on the plug-ins.
__attribute__((visibility("default"))) void FakeShellConfigure(const char* clsid, const char* name, const char* behaviour) {
    // Configuring a class id again replaces its whole entry, words included. Once any entry
    // exists, FAKE_SHELL_PLUGINS is no longer read.
    configs()[guidText(QUuid(QString::fromLatin1(clsid)))] =
        Config{QString::fromLatin1(name), QString::fromLatin1(behaviour).split(u',', Qt::SkipEmptyParts)};
}
// Hands out the live list, not a copy: later calls appear in it, and it stays the library's
// property.
__attribute__((visibility("default"))) QStringList* FakeShellCalls() { return &calls(); }
// Empties both in place, so a pointer from FakeShellCalls stays valid. Plug-ins still alive keep
// recording, and their "released" then lands in the fresh log.
__attribute__((visibility("default"))) void FakeShellReset() {
    configs().clear();
    calls().clear();
}
}
