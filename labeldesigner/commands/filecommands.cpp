#include "labeldesigner/commands/filecommands.h"

#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/labeldocument.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/commands/addressbookpanel.h"
#include "labeldesigner/commands/openfilter.h"
#include "labeldesigner/commands/pastetargets.h"
#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/dialogs/printprogress.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/main/printdevices.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "platform/labelengine/labelengine.h"

#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>

namespace labeldesigner {

using labelengine::engine;

namespace {

const QString kDefaultExtension = QStringLiteral("NVL");

void errorBox(const QString& text) { mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok); }

// Why a label file did not open: missing, unreadable, or what is wrong with its contents.
QString cannotFind(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QStringLiteral("Cannot find label file \"%1\"").arg(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read label file \"%1\": %2.").arg(path, file.errorString());
    const QString problem = labelengine::documentProblem(file.readAll());
    return QStringLiteral("The label file \"%1\" cannot be opened: %2.")
        .arg(path, problem.isEmpty() ? QStringLiteral("the label engine refused it") : problem);
}

// Shows the label just read and takes its file name.
// The fonts a label's objects name that this machine does not have, each with the font that
// stands in for it (the first time in the session a label names it). The program's own default
// fonts (the one new objects take, and the one of the preferences) are not said: the program
// chose them, and they stand in on every machine without them.
QStringList fontStandIns(const QString& ownDefault) {
    QStringList names;
    for (const labelengine::LabelObjectInfo& info : engine().EnumLabelObjects()) {
        labelengine::ObjectAttributes attr;
        if (!engine().GetAttributesEx(info.handle, attr)) continue;
        std::visit(
            [&names](const auto& a) {
                if constexpr (requires { a.format; }) names << a.format.firstLineFont << a.format.otherLinesFont;
                if constexpr (requires { a.font; }) names << a.font;
            },
            attr);
    }
    QStringList said;
    static QStringList toldOnce;  // each replaced font is said once a session
    for (const QString& description : names) {
        const QString family = labelengine::parseFontDescription(description).name;
        if (family.isEmpty() || QFontDatabase::hasFamily(family) || toldOnce.contains(family)) continue;
        if (family.compare(labelengine::parseFontDescription(ownDefault).name, Qt::CaseInsensitive) == 0 ||
            family.compare(labelengine::FontDescription().name, Qt::CaseInsensitive) == 0)
            continue;
        toldOnce << family;
        const QString line = QStringLiteral("\"%1\" (in its place \"%2\")").arg(family, QFontInfo(QFont(family)).family());
        if (!said.contains(line)) said << line;
    }
    return said;
}

// Pictures a label names but no longer finds print as empty frames, and fonts it names that are
// not installed are replaced: both said when it opens.
void warnOfMissingPictures(const QString& ownDefaultFont) {
    QStringList said;
    const QStringList missing = engine().MissingPictures();
    if (!missing.isEmpty())
        said << QStringLiteral("The picture file \"%1\" cannot be found: the label shows an empty frame in its place.")
                    .arg(QDir::toNativeSeparators(missing.join(QStringLiteral("\", \""))));
    const QStringList fonts = fontStandIns(ownDefaultFont);
    if (!fonts.isEmpty()) said << QStringLiteral("Fonts not installed: %1.").arg(fonts.join(QStringLiteral(", ")));
    if (!said.isEmpty()) mainFrmDialogs().message(QMessageBox::Warning, said.join(u'\n'), QMessageBox::Ok);
}

void labelRead(TMainFrm& frm, const QString& path) {
    TGABObj(frm).Apply();  // the carried-over address
    frm.CurrentFile = path;
    frm.SetRollSelection(frm.GetRollForLabel());
    frm.RefreshLabelView();
    frm.ApplyZip9OnlyToAddresses();
    frm.UpdateCaptionAndStatus();
    frm.repaintPad();
    warnOfMissingPictures(frm.settings.defaultFont);
}

// The label files folder of the preferences, where the file dialogs start.
QString labelFolder(TMainFrm& frm) {
    return frm.settings.labelDirectory.trimmed().isEmpty() ? frm.paths().documents : frm.settings.labelDirectory;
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

// The save dialog on a plug-in's own file types, those of its registration ("desc|pattern|...");
// empty when nothing was chosen.
QString choosePlugInFile(TMainFrm& frm, const QString& folder, QString& extension) {
    ShellHost* host = shellHostOf(frm);
    const TShellAddIn* addIn = host ? host->activeAddIn() : nullptr;
    const QString filter = addIn ? addIn->saveFilter : QString();
    extension = addIn ? addIn->defaultExtension : QString();
    TInfoSaveDialog dlg(&frm, folder, frm.CurrentFile);
    if (!filter.isEmpty()) dlg.setNameFilters(dialogNameFilters(filter));
    dlg.setDefaultSuffix(extension);
    if (!dlg.Execute(mainFrmDialogs().exec) || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

// Switches the view; `declined`: the command's own save question was answered No.
void switchAnswered(ShellHost& host, TShellAddIn* view, bool declined) {
    host.saveQuestionAnswered = declined;
    const auto done = qScopeGuard([&host] { host.saveQuestionAnswered = false; });
    host.SwitchView(view);
}

}  // namespace

QString labelOpenFilter() { return labelFileTypes(); }

int CountFilterEntries(const QString& filter) {
    const int n = int(filter.count(u'|'));
    return n == 0 ? 0 : n / 2 + 1;
}

bool OpenLabelWithDialog(TMainFrm& frm, bool labelFilesOnly) {
    QMessageBox::StandardButton answer;
    if (frm.QuerySaveLabel(answer)) return false;
    // No to the question: the view left when the file switches it is not asked about again
    const bool declined = answer == QMessageBox::No;
    const QString folder = frm.LastOpenFolder.isEmpty() ? labelFolder(frm) : frm.LastOpenFolder;
    // the label file types and the shell plug-ins' ones, each plug-in with its filter indexes
    ShellHost* host = shellHostOf(frm);
    std::vector<TShellAddIn*> plugins;
    if (host)
        for (auto& a : host->manager().list()) plugins.push_back(a.get());
    TShellAddIn* active = host ? host->activeAddIn() : nullptr;
    const OpenDialogTypes types = BuildOpenDialogTypes(plugins, active, labelFilesOnly, frm.LabelEditorAvailable);
    QString path;
    {
        // the open dialog with a preview of the file pointed at: a plug-in's while one of its
        // types is chosen, else the label files' (the label shown comes back)
        TOpenPreviewDialog dlg(&frm);
        const QStringList filters = dialogNameFilters(types.filter);
        dlg.setNameFilters(filters);
        dlg.setDirectory(folder);
        dlg.setDefaultSuffix(types.defaultExtension);
        dlg.selectFile(QStringLiteral("*.") + types.defaultExtension);
        const bool froze = frm.FreezePad();
        OpenDialogPreview preview(dlg, frm.Zoom, types.dialogAddIn);
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&](const QString& filter) {
            const int index = int(filters.indexOf(filter)) + 1;
            if (TShellAddIn* a = PlugInForFilterIndex(plugins, index, preview.addIn())) preview.toPlugIn(a);
            else if (preview.addIn() && !PlugInForFilterIndex(plugins, index)) preview.toLabelFiles();
        });
        if (dlg.Execute(mainFrmDialogs().exec) && !dlg.selectedFiles().isEmpty()) path = dlg.selectedFiles().first();
        if (!preview.end(!path.isEmpty())) path.clear();
        if (froze) frm.UnfreezePad();
    }
    // a plug-in's view gets the keyboard back once the dialog is done without a file
    if (path.isEmpty() && host && host->activeAddIn()) {
        if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) plugin->SetFocus();
        return false;
    }
    // a plug-in's file opens in its view
    if (!path.isEmpty() && host) {
        if (TShellAddIn* owner = host->manager().forFile(path); owner && owner->LoadAddIn()) {
            if (host->activeAddIn() != owner) switchAnswered(*host, owner, declined);
            // the view that stays (the save question was cancelled) got the keyboard back
            if (host->activeAddIn() != owner) return false;
            QString name;
            std::int32_t result = 0;
            owner->plugin->OnOpen(path, &name, 0, &result);
            if (result != 0) frm.LastOpenFolder = QFileInfo(path).absolutePath();
            owner->plugin->SetFocus();
            return result != 0;
        }
        // a label file: the label editor, or nothing when the plug-in's view stays (the label
        // would be read behind it and its name taken for the plug-in's Save)
        if (host->activeAddIn()) switchAnswered(*host, nullptr, declined);
        if (host->activeAddIn()) return false;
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
    if (!activePlugIn(frm)) frm.handler().CommitTextEditor();
    if (OpenLabelWithDialog(frm, false))
        if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) plugin->GetDefaultFileName(&frm.CurrentFile);
    frm.UpdateCaptionAndStatus();
}

void SaveLabelActionExecute(TMainFrm& frm) {
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) {
        if (frm.CurrentFile.trimmed().isEmpty()) {
            SaveLabelAsActionExecute(frm);
            return;
        }
        std::int32_t result = 0;
        plugin->OnSave(frm.CurrentFile, 0, &result);
        frm.SaveSucceeded = result != 0;
        return;
    }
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
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) {
        QString extension;
        QString path = choosePlugInFile(frm, labelFolder(frm), extension);
        if (!path.isEmpty()) {
            if (QFileInfo(path).suffix().isEmpty() && !extension.isEmpty()) path += u'.' + extension;
            std::int32_t result = 0;
            plugin->OnSave(path, 1, &result);
            if (result != 0) {
                frm.CurrentFile = path;
                frm.SaveSucceeded = true;
                frm.UpdateCaptionAndStatus();
            } else {
                errorBox(QStringLiteral("Unable to save file."));
            }
        }
        plugin->SetFocus();
        return;
    }
    frm.handler().CommitTextEditor();
    // the label files folder of the preferences, offering the open label's name
    TInfoSaveDialog dlg(&frm, labelFolder(frm), frm.CurrentFile);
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
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) {
        QString name;
        std::int32_t result = 0;
        plugin->OnOpen(frm.CurrentFile, &name, 1, &result);  // no prompt
        return;
    }
    frm.handler().CloseTextEditor(true);
    TGABObj(frm).clear();  // the file's own address is kept
    if (engine().ReadLabelFile(frm.CurrentFile)) {
        labelRead(frm, frm.CurrentFile);
        return;
    }
    errorBox(cannotFind(frm.CurrentFile));
    engine().SetModified(labelengine::kFalse);
    // the recent-files box's first item: the newest recent file, or "More..." without one
    frm.MRULabelFilesLsb->setCurrentIndex(0);
    MRULabelFilesLsbSelect(frm, 0);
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

namespace {

// Print in a shell plug-in's view: the chosen address-book entries through the plug-in, else
// the plug-in's own print.
void printInPlugInView(TMainFrm& frm, shellapi::IMarloxShellExtensible* plugin) {
    const int copies = frm.CopiesCount();
    if (copies < 1) {
        errorBox(QStringLiteral("Please set the copies counter to a value from 1 and 999."));
        return;
    }
    TAddressBookPanel* panel = addressBookPanel(frm);
    if (panel && !panel->isHidden() && panel->selectedCount() > 1) {
        const QStringList records = panel->selectedTexts();
        if (mainFrmDialogs().message(QMessageBox::Question,
                                     QStringLiteral("Print the %1 selected record(s) from the Address Book?").arg(records.size()),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        TPexaPrintDlg dlg(&frm);
        setUpPrintDialog(frm, dlg, frm.settings.showPrintDialog && !frm.trayIconShown);
        dlg.PrintAddresses(copies, 0, records, panel->AddrLsb, {}, plugin);
        return;
    }
    std::int32_t result = 0;
    plugin->OnPrint(copies, &result);
    if (result == 0) errorBox(QStringLiteral("Printing Cancelled"));
}

QString quotedList(const QStringList& names) { return names.join(QStringLiteral("\", \"")); }

// The barcodes of the label as it stands that print blank: without data they can print, and
// with more data than their box holds.
struct BlankBarcodes {
    QStringList withoutBars, tooLong;
    bool empty() const { return withoutBars.isEmpty() && tooLong.isEmpty(); }
};
BlankBarcodes blankBarcodes() { return {engine().BarcodesWithoutBars(), engine().BarcodesTooLong()}; }

// A barcode that cannot be encoded and a picture whose file is gone print as blank spaces: the
// user is told which before the labels go out. A list print asks once for its series: it names
// the entries whose labels get a blank barcode (each entry tried in the paste targets, which
// keep their own text afterwards).
bool confirmWhatPrintsBlank(TMainFrm* frm = nullptr, const QStringList& records = {}) {
    QStringList said;
    if (!frm) {
        const BlankBarcodes blank = blankBarcodes();
        const QStringList& names = blank.withoutBars;
        if (names.size() == 1) said << QStringLiteral("The barcode \"%1\" has no data it can print and stays blank.").arg(names.front());
        else if (!names.isEmpty())
            said << QStringLiteral("The barcodes \"%1\" have no data they can print and stay blank.").arg(quotedList(names));
        if (blank.tooLong.size() == 1)
            said << QStringLiteral("The barcode \"%1\" has more data than its box can hold and stays blank.").arg(blank.tooLong.front());
        else if (!blank.tooLong.isEmpty())
            said << QStringLiteral("The barcodes \"%1\" have more data than their boxes can hold and stay blank.").arg(quotedList(blank.tooLong));
    } else {
        std::vector<std::pair<labelengine::Handle, labelengine::ObjectAttributes>> kept;
        for (const QString& name : frm->PasteTargets) {
            const labelengine::Handle h = engine().FindObject(name);
            labelengine::ObjectAttributes attr;
            if (h != labelengine::kNoObject && engine().GetAttributesEx(h, attr)) kept.emplace_back(h, attr);
        }
        const bool modified = engine().IsModified() != 0;
        QStringList withoutBars, tooLong;
        for (const QString& record : records) {
            for (const QString& name : frm->PasteTargets) frm->SetObjectField(name, record);
            const BlankBarcodes blank = blankBarcodes();
            const QString entry = record.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0, QString::SectionSkipEmpty);
            if (!blank.withoutBars.isEmpty()) withoutBars << entry;
            else if (!blank.tooLong.isEmpty()) tooLong << entry;
        }
        for (const auto& [h, attr] : kept) engine().SetAttributesEx(h, attr);
        engine().SetModified(modified ? 1 : 0);
        frm->repaintPad();
        if (!withoutBars.isEmpty())
            said << QStringLiteral("On the labels of \"%1\" a barcode has no data it can print and stays blank.").arg(quotedList(withoutBars));
        if (!tooLong.isEmpty())
            said << QStringLiteral("On the labels of \"%1\" a barcode has more data than its box can hold and stays blank.").arg(quotedList(tooLong));
    }
    const QStringList pictures = engine().MissingPictures();
    if (!pictures.isEmpty())
        said << QStringLiteral("The picture file \"%1\" cannot be found: an empty frame prints in its place.")
                    .arg(QDir::toNativeSeparators(quotedList(pictures)));
    if (said.isEmpty()) return true;
    said << QStringLiteral("Print anyway?");
    return mainFrmDialogs().message(QMessageBox::Warning, said.join(u' '), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

void PrintLabelActionExecute(TMainFrm& frm) {
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) {
        printInPlugInView(frm, plugin);
        return;
    }
    frm.handler().CloseTextEditor(true);
    frm.handler().ClearSelection();
    frm.repaintPad();
    if (frm.PrintInProgress) return;
    const int copies = frm.CopiesCount();
    if (copies < 1) {
        errorBox(QStringLiteral("Please set the copies counter to a value from 1 and 999."));
        return;
    }
    frm.PrintInProgress = true;
    const auto done = qScopeGuard([&frm] { frm.PrintInProgress = false; });
    int roll = -1;
    // several entries chosen in the address book: one label per group of them
    TAddressBookPanel* panel = addressBookPanel(frm);
    if (panel && !panel->isHidden() && panel->selectedCount() >= 2 && !engine().EnumVariableObjects().empty()) {
        if (frm.AddressTargetsStale && CollectPasteTargets(frm)) frm.AddressTargetsStale = false;
        if (frm.PasteTargets.isEmpty()) return;
        const QStringList records = panel->selectedTexts();
        if (mainFrmDialogs().message(QMessageBox::Question,
                                     QStringLiteral("Print the %1 selected record(s) from the Address Book?").arg(records.size()),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        // what prints blank is asked first: a series refused there leaves no label remembered as printed
        if (!confirmWhatPrintsBlank(&frm, records) || !frm.ConfirmLabelForPrinter(false, roll)) return;
        TPexaPrintDlg dlg(&frm);
        setUpPrintDialog(frm, dlg, frm.settings.showPrintDialog && !frm.trayIconShown);
        dlg.PrintAddresses(copies, roll, records, panel->AddrLsb, frm.PasteTargets, nullptr);
        if (!frm.CurrentFile.trimmed().isEmpty()) frm.AddRecentFile(frm.CurrentFile, true);
        return;
    }
    if (!confirmWhatPrintsBlank()) return;
    if (!frm.ConfirmLabelForPrinter(false, roll)) return;
    const bool progress = frm.settings.showPrintDialog && !frm.trayIconShown;
    if (!engine().PrintLabelEx(frm.currentPrinter(), 0, copies, progress ? 1 : 0, roll))
        errorBox(printFailureText(frm.currentPrinter()));
    frm.repaintPad();
    if (!frm.CurrentFile.trimmed().isEmpty()) frm.AddRecentFile(frm.CurrentFile, true);
}

void installLabelFileCommands(TMainFrm& frm) {
    frm.fileCommands.open = OpenLabelActionExecute;
    frm.fileCommands.applyCarriedAddress = [](TMainFrm& f) { TGABObj(f).Apply(); };
    frm.fileCommands.save = SaveLabelActionExecute;
    frm.fileCommands.saveAs = SaveLabelAsActionExecute;
    frm.fileCommands.revert = RevertToSavedActionExecute;
    frm.fileCommands.print = PrintLabelActionExecute;
    frm.fileCommands.fileMenu = FileMenuClick;
    frm.fileCommands.recentSelect = MRULabelFilesLsbSelect;
    frm.fileCommands.openWithDialog = OpenLabelWithDialog;
    labelFileDialogMessage() = [](QWidget*, const QString& text) {
        mainFrmDialogs().message(QMessageBox::Warning, text, QMessageBox::Ok);
    };
    frm.fileCommands.viewFocus = [](TMainFrm& w) {
        if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(w)) plugin->SetFocus();
    };
    frm.fileCommands.viewModified = [](TMainFrm& w) {
        shellapi::IMarloxShellExtensible* plugin = activePlugIn(w);
        if (!plugin) return -1;
        std::int32_t modified = 0;
        plugin->IsLabelModified(&modified);
        return modified != 0 ? 1 : 0;
    };
}

}  // namespace labeldesigner
