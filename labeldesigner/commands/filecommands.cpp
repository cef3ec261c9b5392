#include "labeldesigner/commands/filecommands.h"

#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "platform/labelengine/labelengine.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSpinBox>

namespace labeldesigner {

using labelengine::engine;

namespace {

const QString kDefaultExtension = QStringLiteral("NVL");

void errorBox(const QString& text) { mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok); }

QString cannotFind(const QString& path) { return QStringLiteral("Cannot find label file \"%1\"").arg(path); }

// Shows the label just read and takes its file name.
void labelRead(TMainFrm& frm, const QString& path) {
    TGABObj(frm).Apply();  // the carried-over address
    frm.CurrentFile = path;
    frm.SetRollSelection(frm.GetRollForLabel());
    frm.RefreshLabelView();
    frm.ApplyZip9OnlyToAddresses();
    frm.UpdateCaptionAndStatus();
    frm.repaintPad();
}

void keepRecentBoxOnCurrent(TMainFrm& frm) {
    frm.MRULabelFilesLsb->setCurrentIndex(
        frm.CurrentFile.isEmpty() ? -1 : int(frm.settings.recentFiles.indexOf(frm.CurrentFile)));
}

// Save and Save As: the engine writes the file; a new name goes to the front of the recent files.
void writeLabel(TMainFrm& frm, const QString& path, bool newName) {
    if (!engine().WriteLabelFile(path)) {
        errorBox(QStringLiteral("Unable to save file."));
        return;
    }
    frm.CurrentFile = path;
    frm.LastSavedLabelFile = path;
    if (newName) {
        frm.AddRecentFile(path, true);
        frm.RefreshLabelView();
    }
    frm.SaveLastLabelFileSetting();
    frm.UpdateCaptionAndStatus();
    frm.repaintPad();
    frm.SaveSucceeded = true;
    if (frm.OnLabelFileSaved) frm.OnLabelFileSaved();
}

}  // namespace

QString labelOpenFilter() { return labelFileTypes(); }

int CountFilterEntries(const QString& filter) {
    const int n = int(filter.count(u'|'));
    return n == 0 ? 0 : n / 2 + 1;
}

bool OpenLabelWithDialog(TMainFrm& frm, bool /*labelFilesOnly: no shell plug-in adds its types yet*/) {
    QMessageBox::StandardButton answer;
    if (frm.QuerySaveLabel(answer)) return false;
    const QString folder = frm.LastOpenFolder.isEmpty() ? frm.paths().documents : frm.LastOpenFolder;
    QString path;
    {
        // the open dialog with a preview of the label files pointed at; the label shown comes back
        TOpenPreviewDialog dlg(&frm);
        dlg.setNameFilters(dialogNameFilters(labelOpenFilter()));
        dlg.setDirectory(folder);
        dlg.setDefaultSuffix(kDefaultExtension);
        dlg.selectFile(QStringLiteral("*.") + kDefaultExtension);
        const bool froze = frm.FreezePad();
        LabelFilePreview preview(dlg, frm.Zoom);
        if (dlg.Execute(mainFrmDialogs().exec) && !dlg.selectedFiles().isEmpty()) path = dlg.selectedFiles().first();
        preview.end();
        if (froze) frm.UnfreezePad();
    }
    bool opened = false;
    if (!path.isEmpty()) {
        if (engine().ReadLabelFile(path)) {
            frm.AddRecentFile(path, false);
            labelRead(frm, path);
            if (engine().IsModified()) {  // changed while read: saved under a new name
                frm.CurrentFile.clear();
                frm.UpdateCaptionAndStatus();
            }
            frm.LastOpenFolder = QFileInfo(path).absolutePath();
            if (frm.OnLabelFileOpened) frm.OnLabelFileOpened();
            opened = true;
        } else {
            errorBox(cannotFind(path));
        }
    }
    frm.RefreshLabelView();
    frm.repaintPad();
    return opened;
}

void OpenLabelActionExecute(TMainFrm& frm) {
    frm.handler().CommitTextEditor();
    OpenLabelWithDialog(frm, false);
    frm.UpdateCaptionAndStatus();
}

void SaveLabelActionExecute(TMainFrm& frm) {
    frm.handler().CommitTextEditor();
    frm.SaveSucceeded = false;
    if (frm.CurrentFile.trimmed().isEmpty()) {
        SaveLabelAsActionExecute(frm);
        return;
    }
    writeLabel(frm, frm.CurrentFile, false);
}

void SaveLabelAsActionExecute(TMainFrm& frm) {
    frm.SaveSucceeded = false;
    frm.handler().CommitTextEditor();
    const QString folder = !frm.CurrentFile.isEmpty()        ? QFileInfo(frm.CurrentFile).absolutePath()
                           : !frm.LastOpenFolder.isEmpty() ? frm.LastOpenFolder
                                                           : frm.paths().documents;
    TInfoSaveDialog dlg(&frm, folder, frm.CurrentFile);
    if (!dlg.Execute(mainFrmDialogs().exec) || dlg.selectedFiles().isEmpty()) return;
    QString path = dlg.selectedFiles().first();
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + kDefaultExtension;
    writeLabel(frm, path, true);
}

void FileMenuClick(TMainFrm& frm) {
    if (QAction* revert = frm.findChild<QAction*>(QStringLiteral("RevertToSavedAction")))
        revert->setEnabled(!frm.CurrentFile.isEmpty());
}

void RevertToSavedActionExecute(TMainFrm& frm) {
    if (frm.CurrentFile.isEmpty()) return;  // only a label with a file reverts
    frm.handler().CloseTextEditor(true);
    TGABObj(frm).clear();  // the file's own address is kept
    if (engine().ReadLabelFile(frm.CurrentFile)) {
        labelRead(frm, frm.CurrentFile);
        return;
    }
    errorBox(cannotFind(frm.CurrentFile));
    engine().SetModified(labelengine::kFalse);
    if (!frm.settings.recentFiles.isEmpty()) {
        frm.MRULabelFilesLsb->setCurrentIndex(0);
        MRULabelFilesLsbSelect(frm, 0);
    }
    frm.RefreshLabelView();
    frm.ApplyZip9OnlyToAddresses();
    frm.repaintPad();
}

void MRULabelFilesLsbSelect(TMainFrm& frm, int index) {
    if (frm.RecentSelectRunning || index < 0) return;
    frm.RecentSelectRunning = true;
    const auto done = qScopeGuard([&frm] { frm.RecentSelectRunning = false; });
    while (true) {
        if (index >= frm.settings.recentFiles.size()) {
            frm.handler().CloseTextEditor(true);
            if (index == frm.settings.recentFiles.size()) OpenLabelWithDialog(frm, false);
            else frm.runCommand(QStringLiteral("New Label"));
            keepRecentBoxOnCurrent(frm);
            return;
        }
        QMessageBox::StandardButton answer;
        if (frm.QuerySaveLabel(answer)) {
            keepRecentBoxOnCurrent(frm);
            return;
        }
        const QString path = frm.settings.recentFiles[index];
        if (engine().ReadLabelFile(path)) {
            labelRead(frm, path);
            frm.MRULabelFilesLsb->setCurrentIndex(index);
            if (frm.OnLabelFileOpened) frm.OnLabelFileOpened();
            return;
        }
        errorBox(cannotFind(path));
        frm.settings.recentFiles.removeAt(index);
        frm.FillRecentFilesCombo();
        if (frm.settings.recentFiles.isEmpty()) {
            keepRecentBoxOnCurrent(frm);
            return;
        }
        index = index > 0 ? index - 1 : 0;  // the neighbouring recent file
        frm.MRULabelFilesLsb->setCurrentIndex(index);
    }
}

void PrintLabelActionExecute(TMainFrm& frm) {
    frm.handler().CloseTextEditor(true);
    frm.handler().ClearSelection();
    frm.repaintPad();
    if (frm.PrintInProgress) return;
    const int copies = frm.Copies->value();
    if (copies < 1) {
        errorBox(QStringLiteral("Please set the copies counter to a value from 1 and 999."));
        return;
    }
    frm.PrintInProgress = true;
    const auto done = qScopeGuard([&frm] { frm.PrintInProgress = false; });
    int roll = -1;
    if (!frm.ConfirmLabelForPrinter(false, roll)) return;
    const bool progress = frm.settings.showPrintDialog && !frm.trayIconShown;
    if (!engine().PrintLabelEx(frm.currentPrinter(), 0, copies, progress ? 1 : 0, roll))
        errorBox(QStringLiteral("Printing Cancelled"));
    frm.repaintPad();
    if (!frm.CurrentFile.trimmed().isEmpty()) frm.AddRecentFile(frm.CurrentFile, true);
}

void installLabelFileCommands(TMainFrm& frm) {
    frm.fileCommands.open = OpenLabelActionExecute;
    frm.fileCommands.save = SaveLabelActionExecute;
    frm.fileCommands.saveAs = SaveLabelAsActionExecute;
    frm.fileCommands.revert = RevertToSavedActionExecute;
    frm.fileCommands.print = PrintLabelActionExecute;
    frm.fileCommands.fileMenu = FileMenuClick;
    frm.fileCommands.recentSelect = MRULabelFilesLsbSelect;
    frm.fileCommands.openWithDialog = OpenLabelWithDialog;
}

}  // namespace labeldesigner
