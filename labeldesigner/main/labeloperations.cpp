// The main window's operations on label files, recent files, the window, the printer, print
// jobs with the roll memory, and label objects by name: what automation, DDE and label add-ins
// call. None of them shows a file dialog; those commands come with the File menu.
#include "labeldesigner/common/automationstate.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/editor/richedit.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/main/printdevices.h"
#include "platform/labelengine/labelengine.h"
#include "platform/registrystore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include <cstring>

namespace labeldesigner {

using labelengine::engine;

namespace {

QString plainOf(const labelengine::TextFormatRec& f) { return f.richText ? RtfToPlainText(f.text) : f.text; }

// The trimmed name is what CheckLabelRoll stores and GetRollForLabel compares with ==, so both
// must get it from here; a stray blank on one side would look like a changed label size.
QString labelTypeName() {
    labelengine::LabelInfo info;
    engine().GetLabelInfo(info);
    return info.labelName.trimmed();
}

}  // namespace

// Guard for the operations that touch the label: false means the label is out of reach, either
// because no label printer was found or because a plug-in kept its view. Without a shell host
// there is no other view to leave. Calling it can change what the user sees.
bool TMainFrm::SwitchToLabelEditor() {
    if (!LabelEditorAvailable) return false;
    if (!shellHost) return true;
    shellHost->SwitchToLabelEditorView();  // stops the active plug-in
    // Cancel to the plug-in's save question keeps its view, and the document its commands save
    return !shellHost->PluginActive();
}

bool TMainFrm::OpenLabelFile(QString path) {
    if (!SwitchToLabelEditor()) return false;
    // A name that is no existing file gets the label extension in place of its own: "box" and
    // "box.txt" both become "box.NVL". An existing file keeps its name whatever its extension, and
    // a name with a wildcard is rewritten even if such a file exists.
    const bool wild = path.contains(u'*') || path.contains(u'?');
    QFileInfo fi(path);
    if ((wild || !fi.isFile()) && fi.suffix().toUpper() != u"NVL")
        path = (fi.suffix().isEmpty() ? path : path.left(path.size() - fi.suffix().size() - 1)) + QStringLiteral(".NVL");
    if (!engine().ReadLabelFile(path)) return false;
    // From here the label in the engine has been replaced, so the remaining steps must all run.
    // The roll is chosen after the read because GetRollForLabel asks the engine for the new
    // label's name.
    CurrentFile = path;
    if (fileCommands.applyCarriedAddress) fileCommands.applyCarriedAddress(*this);  // the address carried from label to label
    AddRecentFile(path, false);
    SetRollSelection(GetRollForLabel());
    if (engine().IsModified()) CurrentFile.clear();  // read but changed: saved under a new name
    RefreshLabelView();
    ApplyZip9OnlyToAddresses();
    repaintPad();
    return true;
}

bool TMainFrm::OpenLabelURL(const QString& url) {
    if (!SwitchToLabelEditor() || !engine().ReadURLLabelFile(url)) return false;
    // A label from a URL has no file of its own: with CurrentFile empty it shows as untitled and
    // SaveCurrentLabel refuses it until SaveCurrentLabelAs gives it a path. The recent-files box
    // is left without a selection for the same reason.
    CurrentFile.clear();
    if (fileCommands.applyCarriedAddress) fileCommands.applyCarriedAddress(*this);
    MRULabelFilesLsb->setCurrentIndex(-1);
    SetRollSelection(GetRollForLabel());
    RefreshLabelView();
    ApplyZip9OnlyToAddresses();
    repaintPad();
    return true;
}

// An untitled label gives false instead of a question, so a caller without a user in front of the
// screen is not held up.
bool TMainFrm::SaveCurrentLabel() {
    if (!SwitchToLabelEditor() || CurrentFile.isEmpty()) return false;
    const bool ok = engine().WriteLabelFile(CurrentFile) != 0;
    if (ok) repaintPad();
    return ok;
}

bool TMainFrm::SaveCurrentLabelAs(const QString& path) {
    // The names change after a successful write, so a failed save leaves the window tied to the
    // file it had. RefreshLabelView then puts the new name in the title; it also drops the
    // selection and resets the copies.
    if (!SwitchToLabelEditor() || !engine().WriteLabelFile(path)) return false;
    CurrentFile = path;
    LastSavedLabelFile = path;
    AddRecentFile(path, true);
    RefreshLabelView();
    repaintPad();
    return true;
}

bool TMainFrm::PasteAndPrint(int source, const QString& argument) {
    if (!fileCommands.tessaro) {
        tellFeatureToCome(QStringLiteral("Paste and Print"));
        return false;
    }
    return fileCommands.tessaro(*this, source, argument);
}

// Tries the path first and falls back to the Open dialog when the path is blank or cannot be
// opened. The result is then the dialog's.
bool TMainFrm::OpenLabelOrAsk(const QString& path) {
    if (!SwitchToLabelEditor()) return false;
    if (!path.trimmed().isEmpty() && OpenLabelFile(path)) return true;
    if (fileCommands.openWithDialog) return fileCommands.openWithDialog(*this, true);
    tellFeatureToCome(QStringLiteral("Open"));
    return false;
}

QString TMainFrm::GetMRULabelFilesText() const { return settings.recentFiles.join(u'|'); }

QString TMainFrm::GetMRULabelFileNameAt(int index) const {
    // The index is checked against the stored list and not against the box, which holds two
    // command items after the files. With 3 recent files the box has 5 items, and indexes 3 and 4
    // give an empty text. What comes back is the caption, not the path.
    if (index < 0 || index >= settings.recentFiles.size()) return {};
    return MRULabelFilesLsb->itemText(index);
}

int TMainFrm::GetMRUCount() { return SwitchToLabelEditor() ? int(settings.recentFiles.size()) : 0; }

bool TMainFrm::OpenRecentLabel(int index) {
    if (!SwitchToLabelEditor()) return false;
    // An index outside the list becomes an empty path, which OpenLabelOrAsk answers with the Open
    // dialog.
    const bool inRange = index >= 0 && index < settings.recentFiles.size();
    return OpenLabelOrAsk(inRange ? settings.recentFiles[index] : QString());
}

bool TMainFrm::OpenRecentLabelByName(const QString& path) {
    if (!SwitchToLabelEditor()) return false;
    // The search runs from the bottom of the box and stops at the first match, comparing captions
    // with exact case. No match leaves -1, which OpenRecentLabel treats as out of range.
    int found = -1;
    for (int i = MRULabelFilesLsb->count() - 2; i >= 0 && found < 0; --i)
        if (MRULabelFilesLsb->itemText(i) == path) found = i;
    return OpenRecentLabel(found);
}

namespace {
// A text into a caller's buffer of `size` characters, one of them kept for the terminator.
int copyCut(const QString& text, QString* buffer, int size) {
    // With size 5, "Address" is stored as "Addr" and 4 is returned: the count leaves the
    // terminator out. Without a buffer or with no room the result is 0 and nothing is written.
    if (!buffer || size <= 0) return 0;
    *buffer = text.left(size - 1);
    return int(buffer->size());
}
}  // namespace

int TMainFrm::GetMRULabelFilesBuf(QString* buffer, int size) const { return copyCut(GetMRULabelFilesText(), buffer, size); }

int TMainFrm::GetMRULabelFileNameBuf(int index, QString* buffer, int size) {
    if (!SwitchToLabelEditor()) return 0;
    return copyCut(GetMRULabelFileNameAt(index), buffer, size);
}

// The path is handed over whole, with no size to respect. An untitled label gives 0, the same
// value as a refused switch or a null buffer.
int TMainFrm::GetLabelFileNameBuf(QString* buffer) {
    if (!SwitchToLabelEditor() || !buffer) return 0;
    *buffer = CurrentFile;
    return int(buffer->size());
}

void TMainFrm::ShowLabelEditor() {
    if (!SwitchToLabelEditor()) return;
    show();
    raise();
    activateWindow();
}

void TMainFrm::HideForAutomation() {
    if (SilentMode()) hide();
}

void TMainFrm::QuitProgram() {
    // the menu's Exit, once the caller's call has returned: while automation drives the program
    // it only hides the window
    QMetaObject::invokeMethod(
        this, [this] { findChild<QAction*>(QStringLiteral("Exit1"))->trigger(); }, Qt::QueuedConnection);
}

// Going to the tray is queued, so it happens after the caller's call has returned; coming back is
// done at once. A state that already holds does nothing.
void TMainFrm::SetSysTrayState(bool state) {
    if (state && !trayIconShown) QMetaObject::invokeMethod(this, [this] { WMMinimizeToTray(); }, Qt::QueuedConnection);
    else if (!state && trayIconShown) RestoreFromTray();
}

bool TMainFrm::SelectLabelPrinter(const QString& name, bool colonFree) {
    const auto key = [colonFree](const QString& n) {
        QString k = n.trimmed().toUpper();
        if (colonFree) StripTrailingColon(k);
        return k;
    };
    // Both sides are compared through the same key, trimmed and in upper case, so " label one"
    // finds "Label One". With colonFree a trailing colon is no difference either. A name that is
    // empty after this matches nothing.
    const QString wanted = key(name);
    if (wanted.isEmpty()) return false;
    // A plug-in's view offers its own printers, in the order of its Change Printer menu.
    const QStringList candidates = shellHost && shellHost->PluginActive() ? shellHost->PluginPrinters() : LabelPrinters;
    // The index found in the candidates is used again as the index into the Change Printer menu,
    // so both must keep the same order. The printer must also be among those installed; a
    // candidate that is not lets the search go on.
    for (int i = 0; i < candidates.size(); ++i) {
        if (key(candidates[i]) != wanted) continue;
        for (const TMarloxPrinterInfo& p : InstalledPrinters) {
            if (key(p.displayName) != wanted) continue;
            const QList<QAction*> items = MChangePrinter->actions();
            for (QAction* a : items) a->setChecked(false);
            if (i < items.size()) {
                items[i]->setChecked(true);
                PrinterMenuItemClick(items[i]);
            }
            return true;
        }
    }
    return false;
}

void TMainFrm::ApplyZip9OnlyToAddresses() {
    // Setting the attributes may mark the label as changed. The flag is put back afterwards, so
    // applying a user setting to a label just opened does not lead to a question about saving it.
    const int was = engine().IsModified();
    for (const labelengine::LabelObjectInfo& o : engine().EnumVariableObjects()) {
        labelengine::ObjectAttributes attr;
        if (o.type != labelengine::KindAddress || !engine().GetAttributesEx(o.handle, attr)) continue;
        if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) {
            a->fiveDigitBarcodes = settings.allowFiveDigitBarcodes ? labelengine::kTrue : labelengine::kFalse;
            engine().SetAttributesEx(o.handle, attr);
        }
    }
    engine().SetModified(was);
}

void TMainFrm::SaveLastLabelFileSetting() {
    // An untitled label leaves the stored file name as it was.
    if (CurrentFile.isEmpty()) return;
    const QString key = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Settings");
    options_.registry->createKey(platform::RegistryRoot::CurrentUser, key);
    options_.registry->setValue(platform::RegistryRoot::CurrentUser, key, QStringLiteral("Label File"),
                                platform::RegistryValue::text(CurrentFile));
}

// The name must match exactly, case included. The pointer leads into PrinterInfos, so it must not
// be kept across a change of that list.
const TMarloxPrinterInfo* TMainFrm::FindMarloxPrinter(const QString& displayName) const {
    for (const TMarloxPrinterInfo& p : PrinterInfos)
        if (p.displayName == displayName) return &p;
    return nullptr;
}

// Bit 0 of the driver's attributes decides, and a printer that is unknown or has no supported
// driver counts as false. UpdateRollPanel uses this to show the roll choice.
bool TMainFrm::PrinterIsHalvex(const QString& displayName) const {
    const TMarloxPrinterInfo* p = FindMarloxPrinter(displayName);
    return p && p->driver && (p->driver->attributes & 1u);
}

// ---- print jobs and rolls

bool TMainFrm::rollSelectorInUse() const {
    // Both conditions count: the box is enabled for the chosen printer, and its toolbar action is
    // visible. The action's own flag is read, not the widget's, so the answer also holds while the
    // window is hidden.
    if (!RollSelectCmb->isEnabled()) return false;
    for (QAction* a : MainTB->actions())
        if (MainTB->widgetForAction(a) == DualRollPanel) return a->isVisible();
    return false;
}

bool TMainFrm::CheckLabelRoll(TLastPrintedRec& r, const QString& name, int& roll, bool force) {
    // The caller gets -1 where there is no roll choice; otherwise 0, 1 or 2 for the left roll, the
    // right roll or automatic switching.
    roll = -1;
    if (rollSelectorInUse()) {
        int item = RollSelectCmb->currentIndex();
        if (item < 0 || item > 2) {
            // With force nobody is asked: a missing choice becomes the left roll. Without it the
            // print stops here and the focus goes to the box.
            if (!force) {
                mainFrmDialogs().message(QMessageBox::Information, QStringLiteral("Please make a label roll selection first."),
                                         QMessageBox::Ok);
                RollSelectCmb->setFocus();
                return false;
            }
            item = 0;
            RollSelectCmb->setCurrentIndex(0);
        }
        roll = item;
        if (item == 0) {
            // A name stays on the other roll only if it differs. After an automatic print of "A"
            // both names are "A"; printing "A" on the left then clears the second, so
            // GetRollForLabel answers 0 and no longer 2.
            r.paperName1 = name;
            if (r.paperName2 == r.paperName1) r.paperName2.clear();
        } else if (item == 1) {
            r.paperName2 = name;
            if (r.paperName1 == r.paperName2) r.paperName1.clear();
        } else {
            r.paperName1 = r.paperName2 = name;
        }
        return true;
    }
    // Without a roll choice only paperName1 counts. An empty name means nothing was printed on
    // this printer yet, so there is no change to ask about. The name is stored after a pass, so a
    // "No" asks again next time.
    bool pass = force || settings.suppressLabelSizePrompt || SilentMode() || DdeConversationOpen || r.paperName1.trimmed().isEmpty() || r.paperName1 == name;
    if (!pass)
        pass = mainFrmDialogs().message(QMessageBox::Question,
                                        QStringLiteral("The label size has changed since the last time you printed. Is "
                                                       "the correct label size in your printer?"),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (pass) r.paperName1 = name;
    return pass;
}

bool TMainFrm::ConfirmLabelForPrinter(bool force, int& roll) {
    const QString name = labelTypeName();
    // A known printer's record is changed in place through the reference. A new printer's record
    // joins the list after the check has passed, so a refused print leaves no trace.
    for (TLastPrintedRec& r : settings.lastPrinted)
        if (r.printerName == currentPrinter_) return CheckLabelRoll(r, name, roll, force);
    TLastPrintedRec r{currentPrinter_, {}, {}};
    if (!CheckLabelRoll(r, name, roll, force)) return false;
    settings.lastPrinted.push_back(r);
    return true;
}

int TMainFrm::GetRollForLabel() {
    // The numbers are indexes into the roll box: 4 is its empty item, 3 the "Select Roll..."
    // prompt, 2 automatic switching. The test for both rolls must come first, since a label on
    // both would otherwise be reported as the left one.
    if (!rollSelectorInUse()) return 4;
    const QString name = labelTypeName();
    for (const TLastPrintedRec& r : settings.lastPrinted) {
        if (r.printerName != currentPrinter_) continue;
        if (name == r.paperName1 && name == r.paperName2) return 2;
        if (name == r.paperName1) return 0;
        if (name == r.paperName2) return 1;
        return 3;
    }
    return 3;
}

void TMainFrm::SetRollSelection(int index) {
    if (rollSelectorInUse()) RollSelectCmb->setCurrentIndex(index);
}

void TMainFrm::ShowRollOfPrinter(const QString& displayName) {
    const TMarloxPrinterInfo* p = FindMarloxPrinter(displayName);
    if (!p || !p->driver) return;
    // The box is enabled or disabled before the roll is set, because GetRollForLabel and
    // SetRollSelection both ask rollSelectorInUse, which reads that state.
    RollSelectCmb->setEnabled((p->driver->attributes & 1u) != 0);
    SetRollSelection(GetRollForLabel());
}

// The label is confirmed once for the whole job, with force, so no question appears. While
// PrintJobActive is set, PrintCurrentLabel skips the check and takes the roll straight from the
// box.
void TMainFrm::BeginPrintJob() {
    int roll = -1;
    if (!ConfirmLabelForPrinter(true, roll)) return;
    engine().StartPrintJob();
    PrintJobActive = true;
}

void TMainFrm::FinishPrintJob() {
    PrintJobActive = false;
    engine().EndPrintJob();
}

bool TMainFrm::PrintCurrentLabel(int copies, bool showDialog) {
    if (!SwitchToLabelEditor() || copies <= 0) return false;
    int roll = -1;
    if (PrintJobActive) {
        roll = RollSelectCmb->currentIndex();
        if (roll < 0 || roll > 2) roll = -1;  // a prompt item: no roll choice
    } else if (!ConfirmLabelForPrinter(true, roll)) {
        return false;
    }
    repaintPad();
    const int printed = engine().PrintLabelEx(currentPrinter_, 0, copies, showDialog ? -1 : 0, roll);
    if (!printed)
        mainFrmDialogs().message(QMessageBox::Critical, printFailureText(currentPrinter_), QMessageBox::Ok);
    if (!CurrentFile.isEmpty()) AddRecentFile(CurrentFile, true);
    repaintPad();
    return printed != 0;
}

// ---- label objects

bool TMainFrm::SetObjectText(labelengine::Handle h, const QString& text) {
    labelengine::LabelObjectInfo info;
    info.handle = h;
    if (!engine().GetInfo(info)) return false;
    labelengine::ObjectAttributes attr;
    if (!engine().GetAttributesEx(h, attr)) return false;
    if (auto* t = std::get_if<labelengine::TextObjAttr>(&attr)) {
        t->format.text = text;
        t->format.richText = labelengine::kFalse;
        engine().SetAttributesEx(h, attr);
        engine().SetModified(labelengine::kTrue);
        return true;
    }
    if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) {
        a->format.text = text;
        a->format.richText = labelengine::kFalse;
        const int was = engine().IsModified();
        engine().SetAttributesEx(h, attr);
        engine().SetModified(was);
        return true;
    }
    if (auto* b = std::get_if<labelengine::BarcodeObjAttr>(&attr)) {
        // Up to 255 characters go in whole; 256 or more are cut to 254.
        b->data = text.size() > 255 ? text.left(254) : text;
        return engine().SetAttributesEx(h, attr) != 0;
    }
    if (auto* c = std::get_if<labelengine::CircTextObjAttr>(&attr)) {
        c->text = text;
        return engine().SetAttributesEx(h, attr) != 0;
    }
    return false;
}

bool TMainFrm::SetObjectField(const QString& name, const QString& text) {
    if (!SwitchToLabelEditor()) return false;
    const labelengine::Handle h = engine().FindObject(name);
    if (h != labelengine::kNoObject) SetObjectText(h, text);
    repaintPad();
    // The result tells whether the object exists, not whether it took the text.
    return h != labelengine::kNoObject;
}

namespace {
// Counts from 1 in the engine's order of variable objects. With fewer than n addresses the answer
// is kNoObject.
labelengine::Handle nthAddress(int n) {
    int seen = 0;
    for (const labelengine::LabelObjectInfo& o : engine().EnumVariableObjects())
        if (o.type == labelengine::KindAddress && ++seen == n) return o.handle;
    return labelengine::kNoObject;
}
}  // namespace

bool TMainFrm::SetAddressText(int n, const QString& text) {
    if (!SwitchToLabelEditor()) return false;
    const labelengine::Handle h = n >= 1 ? nthAddress(n) : labelengine::kNoObject;
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    if (h != labelengine::kNoObject) SetObjectText(h, t);
    repaintPad();
    return h != labelengine::kNoObject;
}

bool TMainFrm::SetPostNetPosition(int n, const QString& position) {
    if (!SwitchToLabelEditor()) return false;
    const labelengine::Handle h = n >= 1 ? nthAddress(n) : labelengine::kNoObject;
    if (h == labelengine::kNoObject) return false;
    // The word is looked for inside the list, so a part of a word ("bot") names it too.
    const int at = position.isEmpty() ? -1 : ListItemIndex(position, QStringLiteral("NONE|TOP|BOTTOM"));
    labelengine::ObjectAttributes attr;
    // An unknown or empty position leaves the barcode where it is, and the method still returns
    // true: its result says that the nth address exists.
    if (at >= 0 && engine().GetAttributesEx(h, attr)) {
        if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) {
            a->barcodePosition = at;
            engine().SetAttributesEx(h, attr);
        }
    }
    repaintPad();
    return true;
}

int TMainFrm::CountAddressObjects() {
    int n = 0;
    for (const labelengine::LabelObjectInfo& o : engine().EnumVariableObjects()) n += o.type == labelengine::KindAddress;
    return n;
}

QString TMainFrm::GetObjectNames(bool variableOnly) {
    QStringList names;
    for (const labelengine::LabelObjectInfo& o : variableOnly ? engine().EnumVariableObjects() : engine().EnumLabelObjects())
        names << o.name;
    return names.join(u'|');
}

QString ObjectPlainText(labelengine::Handle h) {
    labelengine::ObjectAttributes attr;
    if (!engine().GetAttributesEx(h, attr)) return {};
    if (auto* t = std::get_if<labelengine::TextObjAttr>(&attr)) return plainOf(t->format);
    if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) return plainOf(a->format);
    if (auto* b = std::get_if<labelengine::BarcodeObjAttr>(&attr)) return b->data;
    if (auto* c = std::get_if<labelengine::CircTextObjAttr>(&attr)) return c->text;
    return {};
}

QString TMainFrm::GetObjectText(const QString& name) {
    for (const labelengine::LabelObjectInfo& o : engine().EnumLabelObjects()) {
        if (o.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        labelengine::ObjectAttributes attr;
        // Curved text is left out here although ObjectPlainText could read it. Names are compared
        // without regard to case, and the first match ends the search.
        if (!engine().GetAttributesEx(o.handle, attr) || std::holds_alternative<labelengine::CircTextObjAttr>(attr))
            return {};
        return ObjectPlainText(o.handle);
    }
    return {};
}

namespace {
int copyWhole(const QByteArray& text, char* buffer, intptr_t size) {
    // Returns the room needed, terminator included, whether or not anything was copied, so a call
    // without a buffer serves to ask for the size. "A|B" needs 4 bytes; a buffer of 3 stays
    // untouched.
    const int needed = int(text.size()) + 1;
    if (buffer && size >= needed) std::memcpy(buffer, text.constData(), size_t(needed));  // with the NUL
    return needed;
}
}  // namespace

int TMainFrm::GetObjectNamesBuf(bool variableOnly, char* buffer, intptr_t size) {
    const QByteArray names = GetObjectNames(variableOnly).toLocal8Bit();
    // An empty list and a single object without a name both join to an empty text. The first gives
    // 0, the second 1 for the terminator.
    if (names.isEmpty() && (variableOnly ? engine().EnumVariableObjects() : engine().EnumLabelObjects()).empty()) return 0;
    return copyWhole(names, buffer, size);
}

int TMainFrm::GetObjectTextBuf(const QString& name, char* buffer, intptr_t size) {
    for (const labelengine::LabelObjectInfo& o : engine().EnumLabelObjects()) {
        if (o.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        labelengine::ObjectAttributes attr;
        if (!engine().GetAttributesEx(o.handle, attr)) return 0;
        // The stored text goes out as it is, so rich text comes with its markup, unlike
        // GetObjectText. An object with empty text gives 1, a missing one 0.
        if (auto* t = std::get_if<labelengine::TextObjAttr>(&attr)) return copyWhole(t->format.text.toLocal8Bit(), buffer, size);
        if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) return copyWhole(a->format.text.toLocal8Bit(), buffer, size);
        if (auto* b = std::get_if<labelengine::BarcodeObjAttr>(&attr)) return copyWhole(b->data.toLocal8Bit(), buffer, size);
        return 0;
    }
    return 0;
}

bool TMainFrm::SetImageFile(const QString& name, const QString& file) {
    if (!SwitchToLabelEditor()) return false;
    const labelengine::Handle h = engine().FindObject(name);
    labelengine::ObjectAttributes attr;
    if (h == labelengine::kNoObject || !engine().GetAttributesEx(h, attr)) return false;
    auto* g = std::get_if<labelengine::GraphicObjAttr>(&attr);
    // Anything but a graphic object is refused unchanged. A blank file name is valid: it switches
    // the source and empties the name, so the old file is no longer referred to.
    if (!g) return false;
    const bool blank = file.trimmed().isEmpty();
    g->source = blank ? 3 : 0;
    g->fileName = blank ? QString() : file;
    const bool ok = engine().SetAttributesEx(h, attr) != 0;
    repaintPad();
    return ok;
}

}  // namespace labeldesigner
