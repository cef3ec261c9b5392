/*
 * Adapts the main window and its shell host to the TapeViewWindow interface, so that the caller
 * works through plain numbers, strings and bools. Calls are forwarded to the window, its
 * horizontal ruler or the tape add-in; the one thing stored is the reference to the window, which
 * must outlive the adapter. Where a host, add-in, button or ruler is found to be absent, the
 * method answers false, null, -1 or an empty list, or does nothing.
 */
#include "labeldesigner/automation/tapeviewwindow.h"

#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"

#include <QScrollArea>
#include <QToolButton>

namespace labeldesigner {

namespace {
TShellAddIn* tapeAddIn(TMainFrm& frm) {
    ShellHost* host = shellHostOf(frm);
    return host ? host->manager().tapeAddIn() : nullptr;
}
}  // namespace

bool MainFrmTapeView::SwitchToTapeView() {
    ShellHost* host = shellHostOf(frm_);
    return host && host->SwitchToTapeView();
}

shellapi::IMarloxShellExtensible* MainFrmTapeView::TapePlugin() {
    TShellAddIn* a = tapeAddIn(frm_);
    return a ? a->plugin.get() : nullptr;
}

QString MainFrmTapeView::CurrentLabelFile() const { return frm_.CurrentFile; }
void MainFrmTapeView::SetCurrentLabelFile(const QString& path) { frm_.CurrentFile = path; }
void MainFrmTapeView::UpdateCaption() { frm_.UpdateCaptionAndStatus(); }

// The answer is the checked button's place in this array: 0 left, 1 right, 2 center, 3 center
// block, or -1 for none. ClickAlignment uses the same order, so the two arrays must change
// together.
int MainFrmTapeView::PressedAlignment() const {
    const QToolButton* buttons[] = {frm_.LeftAlignToolBtn, frm_.RightAlignToolBtn, frm_.CenterAlignToolBtn, frm_.CenterBlockToolBtn};
    for (int i = 0; i < 4; ++i)
        if (buttons[i] && buttons[i]->isChecked()) return i;
    return -1;
}

void MainFrmTapeView::ClickAlignment(int alignment) {
    QToolButton* buttons[] = {frm_.LeftAlignToolBtn, frm_.RightAlignToolBtn, frm_.CenterAlignToolBtn, frm_.CenterBlockToolBtn};
    // A number outside 0 to 3 is ignored, so the -1 of PressedAlignment can be passed back here.
    if (alignment >= 0 && alignment < 4 && buttons[alignment]) buttons[alignment]->click();
}

bool MainFrmTapeView::InTray() const { return frm_.trayIconShown; }
void MainFrmTapeView::SetSysTrayState(bool tray) { frm_.SetSysTrayState(tray); }
void MainFrmTapeView::HideForAutomation() { frm_.HideForAutomation(); }

void MainFrmTapeView::ShowTapeView() {
    // The window is brought to the front only after the switch has worked; otherwise it stays as
    // it was.
    if (!SwitchToTapeView()) return;
    frm_.show();
    frm_.raise();
    frm_.activateWindow();
}

void MainFrmTapeView::QuitProgram() { frm_.QuitProgram(); }

QStringList MainFrmTapeView::TapePrinters() const {
    TShellAddIn* a = tapeAddIn(frm_);
    return a && a->printers ? *a->printers : QStringList();
}

// the window's own choice: in the tape view it searches the plug-in's printers, and the Change
// Printer menu and the status follow
bool MainFrmTapeView::SelectLabelPrinter(const QString& name) { return frm_.SelectLabelPrinter(name); }

int MainFrmTapeView::RulerAddTabStop(int position, int style) {
    return frm_.HRuler ? frm_.HRuler->AddTabStop(position, TTabStopStyle(style)) : -1;
}

bool MainFrmTapeView::RulerTabStop(int index, int& position, int& style) const {
    const TTabStop* stop = frm_.HRuler ? frm_.HRuler->FindTabStop(index) : nullptr;
    if (!stop) return false;
    position = stop->position;
    style = int(stop->style);
    return true;
}

bool MainFrmTapeView::RulerDeleteTabStop(int index) { return frm_.HRuler && frm_.HRuler->DeleteTabStop(index); }

// Calls the handler hung on the ruler and does not itself add a stop; RulerAddTabStop does that.
void MainFrmTapeView::TabStopAdded(int index, int position, int style) {
    if (frm_.HRuler && frm_.HRuler->OnTabStopAdd) frm_.HRuler->OnTabStopAdd(index, position, TTabStopStyle(style));
}

void MainFrmTapeView::TabStopDeleted(int index, int position, int style) {
    if (frm_.HRuler && frm_.HRuler->OnTabStopDelete) frm_.HRuler->OnTabStopDelete(index, position, TTabStopStyle(style));
}

void MainFrmTapeView::FocusTapeView() {
    // The scroll box takes the focus first, so that the plug-in's SetFocus has the last word.
    if (frm_.PadScrollBox) frm_.PadScrollBox->setFocus();
    if (auto* p = TapePlugin()) p->SetFocus();
}

// The first argument picks the source: 1 for the clipboard, with no path, and 0 for the file.
bool MainFrmTapeView::PasteAndPrintClipboard() { return frm_.PasteAndPrint(1, QString()); }

bool MainFrmTapeView::PasteAndPrintFile(const QString& path) { return frm_.PasteAndPrint(0, path); }

}  // namespace labeldesigner
