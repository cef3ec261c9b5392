#pragma once
// The shell plug-in host of one main window: the plug-in manager, the active plug-in, the host
// shell object handed to the plug-ins, the plug-in pane and the icon strip. It loads the
// registered plug-ins at the window's deferred start stage (a plug-in that cannot be created or
// supports no installed printer is taken out of the list), and switches the window between its
// label editor and a plug-in's view (`Execute`, `SwitchView`), calling the plug-in in the order of
// the contract. `installShellHost` gives a window its host; the start sets it as
// MainFrmOptions::createShellAddInMgr.
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shelladdinmgr.h"

#include <QColor>

namespace labeldesigner {

class TMarloxShell;
class TShellExtIconPanel;
class TMarloxShellExtPanel;

// The font state the plug-in last showed on the font toolbar (SetFontAttributes); what the
// host passes back in OnFontChange.
struct ShellFontState {
    QString name;
    std::int32_t size = 0, style = 0, type = 0;
    std::uint32_t colour = 0;
    std::int32_t charset = 1;
};

class ShellHost : public ShellHostLink {
public:
    explicit ShellHost(TMainFrm& frm);
    ~ShellHost() override;

    // ShellHostLink
    void LoadShellAddIns() override;
    void ReadyToLoadAddIn() override;
    bool PluginActive() const override { return active_ != nullptr; }
    bool StartViewFailed() const override { return startViewFailed_; }
    bool SelectPluginPrinter(int index) override;
    QStringList PluginPrinters() const override { return active_ && active_->printers ? *active_->printers : QStringList(); }
    bool PluginPasteEnabled() override;
    QString ActiveAddInGuid() const override { return active_ ? active_->GUID : QString(); }
    void FormDestroy() override;
    void SwitchToLabelEditorView() override { SwitchView(nullptr); }
    void DesignerToolClick(int tool, bool vertical) override;

    TMainFrm& frm() { return frm_; }
    TShellAddInMgr& manager() { return *manager_; }
    TShellAddIn* activeAddIn() const { return active_; }
    TMarloxShell* shell() const { return shell_; }
    TShellExtIconPanel* iconStrip() const { return icons_; }
    QWidget* pane() const { return frm_.DrawingPad; }  // the plug-in pane (GetViewportHandle), which holds the label pad
    ShellFontState font;

    // The printers of the maker's line the plug-in supports (its OnEnumPrinter pass, once), each
    // with the one it answers as selected marked; then the roll panel follows them.
    void GetShellAddInPrinters(TShellAddIn& addIn);
    // Its printers, each with its mark (the Change Printer menu's and the roll panel's list).
    static std::vector<TMainFrm::PrinterEntry> printerEntries(const TShellAddIn& addIn);
    // The record's switch: to the plug-in when it is not active, else back to the label editor.
    void Execute(TShellAddIn& addIn);
    // Shows that view (nullptr: the label editor): stops the active plug-in first.
    void SwitchView(TShellAddIn* addIn);
    bool SwitchToTapeView();
    bool HideLabelEditor(TShellAddIn& addIn);
    void ShowLabelEditor();
    // The label editor's icon first (when asked), then one per plug-in.
    void BuildIconStrip(bool withLabelEditorIcon);
    // The preferences as the plug-in hears them at activation.
    void SendPreferencesToPlugin(TShellAddIn& addIn);
    // Everything the active plug-in added to menus, toolbars and the status bar goes.
    void RemovePluginItems();
    // A failing HRESULT the host checks: raised as an error and shown by the error box.
    static void check(platform::com::HRESULT h, const QString& call);
    // Zoom To Fit over a plug-in's label: the largest zoom at which its size fits the scroll box,
    // then told to the plug-in. False when the plug-in failed (the error box was shown).
    static bool ZoomPluginToFit(TMainFrm& frm, shellapi::IMarloxShellExtensible& plugin);
    bool labelEditorShown() const { return labelEditorShownOnce_; }
    // Set while a command that has asked its own save question (and heard No) switches the
    // view: the view left is not asked about again.
    bool saveQuestionAnswered = false;

private:
    void setPrintPicture(int index);  // the Print command's picture, and its icon
    void removeAddIn(TShellAddIn* addIn);
    void sizePane(int cx, int cy);
    void padScrollBoxResized();

    TMainFrm& frm_;
    std::unique_ptr<TShellAddInMgr> manager_;
    TShellAddIn* active_ = nullptr;
    TMarloxShell* shell_ = nullptr;  // one reference of the host's
    TShellExtIconPanel* icons_ = nullptr;
    TMarloxShellExtPanel* paneFilter_ = nullptr;
    QString labelEditorFile_;
    bool labelEditorShownOnce_ = false;
    bool starting_ = false;  // the start view is being shown: failures are logged only
    bool startViewFailed_ = false;
    QObject* filters_ = nullptr;
};

// The window's host (nullptr when the window has none).
ShellHost* shellHostOf(TMainFrm& frm);
// Gives the window its shell plug-in host (as MainFrmOptions::createShellAddInMgr).
void installShellHost(TMainFrm& frm);

}  // namespace labeldesigner
