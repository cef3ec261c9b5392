#pragma once
// The main window and its shell plug-in host as MarloxTape drives them (TapeViewWindow): the
// switch to the tape plug-in's view, the file name and caption, the alignment buttons, the tray,
// the tape plug-in's printers, the horizontal ruler's tab stops and the plug-in told of them.
#include "labeldesigner/automation/marloxtape.h"

namespace labeldesigner {

class TMainFrm;

class MainFrmTapeView final : public TapeViewWindow {
public:
    explicit MainFrmTapeView(TMainFrm& frm) : frm_(frm) {}
    bool SwitchToTapeView() override;
    shellapi::IMarloxShellExtensible* TapePlugin() override;
    QString CurrentLabelFile() const override;
    void SetCurrentLabelFile(const QString& path) override;
    void UpdateCaption() override;
    int PressedAlignment() const override;
    void ClickAlignment(int alignment) override;
    bool InTray() const override;
    void SetSysTrayState(bool tray) override;
    void HideForAutomation() override;
    void ShowTapeView() override;
    void QuitProgram() override;
    QStringList TapePrinters() const override;
    bool SelectLabelPrinter(const QString& name) override;
    int RulerAddTabStop(int position, int style) override;
    bool RulerTabStop(int index, int& position, int& style) const override;
    bool RulerDeleteTabStop(int index) override;
    void TabStopAdded(int index, int position, int style) override;
    void TabStopDeleted(int index, int position, int style) override;
    void FocusTapeView() override;
    bool PasteAndPrintClipboard() override;
    bool PasteAndPrintFile(const QString& path) override;

private:
    TMainFrm& frm_;
};

}  // namespace labeldesigner
