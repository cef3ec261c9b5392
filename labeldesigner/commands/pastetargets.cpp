/*
 * Puts address text into the objects of the label and prints the records read from the clipboard,
 * a file or a string. The pasting side keeps its state in the window: the target names, the index
 * last used and a flag for a stale list, which CollectPasteTargets rebuilds. The three
 * TessaroPrintFrom functions share loadAndPrint, which gets an ITessaro from tessaroFactory, lets
 * it read the source and passes it to TessaroPrintRecords. There the questions and checks come
 * first, and then the print dialog gets the records.
 */
#include "labeldesigner/commands/pastetargets.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/common/automationstate.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/printprogress.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "platform/apperror.h"
#include "platform/labelengine/labelengine.h"
#include "platform/textfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QScopeGuard>
#include <QSpinBox>

namespace labeldesigner {

using labelengine::engine;
using namespace platform::com;

namespace {

void errorBox(const QString& text) { mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok); }


// The list must not be empty, as its size is the divisor. An index of -1 gives 0 for the first
// paste; with three targets, 2 is followed by (2 + 1) % 3 = 0. A single selected entry always goes
// to the first target.
int nextTargetIndex(const TMainFrm& frm, int selectedEntries) {
    if (selectedEntries == 1) return 0;
    return (frm.PasteTargetIndex + 1) % int(frm.PasteTargets.size());
}

}  // namespace

// Address objects, when there are any, are the only targets; text, barcode and curved text objects
// count just on a label without one. Cancelling the choice leaves the list empty, so the result is
// false.
bool CollectPasteTargets(TMainFrm& frm) {
    frm.PasteTargets.clear();
    const auto objects = engine().EnumVariableObjects();
    for (const auto& o : objects)
        if (o.type == labelengine::KindAddress) frm.PasteTargets << o.name;
    if (frm.PasteTargets.isEmpty()) {
        QStringList names;
        for (const auto& o : objects)
            if (o.type == labelengine::KindText || o.type == labelengine::KindBarcode ||
                o.type == labelengine::KindCurvedText)
                names << o.name;
        // In silent mode no one can be asked, so all the names are taken.
        if (names.size() > 1 && !SilentMode()) {
            TSelectVarObjectFrm pick(&frm);
            pick.captionText = QStringLiteral("Select the variable object(s) to paste to:");
            pick.multiSelect = true;
            pick.names = names;
            if (mainFrmDialogs().exec(pick) == QDialog::Accepted) frm.PasteTargets = pick.names;
        } else {
            frm.PasteTargets = names;
        }
    }
    frm.PasteTargetIndex = -1;
    return !frm.PasteTargets.isEmpty();
}

bool PasteIntoNextTarget(TMainFrm& frm, const QString& text, int selectedEntries) {
    // Several entries are meant for successive targets, so the one object noted in EditorObject is
    // passed over.
    if (selectedEntries > 1) frm.EditorObject = labelengine::kNoObject;
    if (frm.EditorObject != labelengine::kNoObject) {
        labelengine::LabelObjectInfo info;
        info.handle = frm.EditorObject;
        // Cleared before it is used, so the noted object serves one paste only, even when GetInfo
        // fails.
        frm.EditorObject = labelengine::kNoObject;
        if (!engine().GetInfo(info)) return false;
        const bool ok = frm.SetObjectField(info.name, text);
        // the address last placed, for the address object of the next label
        if (ok && (info.type == labelengine::KindText || info.type == labelengine::KindAddress))
            TGABObj(frm).RememberObject(info.handle);
        return ok;
    }
    // The flag drops only when targets were found; after an empty result the next paste collects
    // again.
    if (frm.AddressTargetsStale && CollectPasteTargets(frm)) frm.AddressTargetsStale = false;
    bool placed = false;
    QString placedIn;
    while (!frm.PasteTargets.isEmpty()) {
        const int index = nextTargetIndex(frm, selectedEntries);
        const QString name = frm.PasteTargets[index];
        if (frm.SetObjectField(name, text)) {
            frm.PasteTargetIndex = index;
            placed = true;
            placedIn = name;
            break;
        }
        // the object is gone: the next one, or the targets collected anew
        frm.PasteTargets.removeAt(index);
        // Pasting several entries into A, B and C with C used last, index 0 is tried. If A is
        // gone, the list is B, C, the index becomes min(2, 1) = 1, and (1 + 1) % 2 = 0 tries B
        // next.
        frm.PasteTargetIndex = std::min(frm.PasteTargetIndex, int(frm.PasteTargets.size()) - 1);
        if (frm.PasteTargets.isEmpty() && !CollectPasteTargets(frm)) break;
    }
    if (placed) TGABObj(frm).RememberObject(engine().FindObject(placedIn));
    else TGABObj(frm).RememberText(text);
    return placed;
}

// The callbacks hold a reference to the window, so the dialog must not outlive it.
void setUpPrintDialog(TMainFrm& frm, TPexaPrintDlg& dlg, bool show) {
    dlg.ShowProgress = show;
    dlg.execHost = mainFrmDialogs().exec;
    dlg.target.printer = frm.currentPrinter();
    dlg.target.setObjectText = [&frm](const QString& name, const QString& text) { return frm.SetObjectField(name, text); };
    dlg.target.repaintPad = [&frm] { frm.repaintPad(); };
}

// ---- paste and print

namespace {

// Our own paste-and-print object.
class TBuiltInTessaro : public ComObject<ITessaro> {
public:
    // These three interfaces share one pointer. For another one the caller's pointer is set to
    // null, so no old value is left in it.
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid != IUnknown::iid && iid != IDispatch::iid && iid != ITessaro::iid) return *out = nullptr, E_NOINTERFACE;
        *out = static_cast<ITessaro*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT ReadClipboard(int* status) override {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        return ReadText(mime && mime->hasText() ? mime->text() : QString(), status);
    }
    HRESULT ReadText(const QString& text, int* status) override {
        records_.clear();
        QStringList block;
        const auto flush = [&] {
            if (!block.isEmpty()) records_ << block.join(QStringLiteral("\r\n"));
            block.clear();
        };
        QString t = text;
        // Pairs are replaced first. The other way round each "\r\n" would become two line ends,
        // and the blank line between them would split an address into records of one line.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // One tab anywhere decides for the whole text, and blank lines then no longer group the
        // lines. A row with the cells "Ann", "" and "Main St 1" gives one record of two lines.
        if (t.contains(u'\t')) {
            // cells of a sheet (a row a line, its cells between tabs): a record a row, a line a cell
            for (const QString& row : t.split(u'\n')) {
                QStringList cells;
                for (const QString& cell : row.split(u'\t'))
                    if (!cell.trimmed().isEmpty()) cells << cell.trimmed();
                if (!cells.isEmpty()) records_ << cells.join(QStringLiteral("\r\n"));
            }
            if (status) *status = 0;
            return S_OK;
        }
        for (const QString& line : t.split(u'\n')) {
            if (line.trimmed().isEmpty()) flush();
            else block << line.trimmed();
        }
        // The last block may have no blank line after it, so it is added here.
        flush();
        if (status) *status = 0;
        return S_OK;
    }
    HRESULT RecordCount(int* count) override {
        if (count) *count = int(records_.size());
        return S_OK;
    }
    HRESULT Record(int index, QString* text) override {
        if (index < 0 || index >= records_.size()) return E_INVALIDARG;
        if (text) *text = records_[index];
        return S_OK;
    }
    HRESULT ReadFile(const QString& path, int* status) override {
        QFile f(path);
        // A file that cannot be opened is reported through status while the result is S_OK, so a
        // caller has to look at both.
        if (!f.open(QIODevice::ReadOnly)) {
            if (status) *status = 1;
            return S_OK;
        }
        const QString text = platform::decode1252(f.readAll());
        // Only csv takes the comma path below; other extensions follow ReadText's rules for tabs
        // and blank lines.
        if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0) return ReadText(text, status);
        records_.clear();
        for (QString line : text.split(u'\n')) {
            line = line.trimmed();
            if (line.isEmpty()) continue;
            QStringList fields;
            for (const QString& field : line.split(u',')) {
                QString v = field.trimmed();
                // A lone quotation mark both starts and ends with one, hence the length test. An
                // empty pair becomes empty text and is dropped by the next line.
                if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
                if (!v.isEmpty()) fields << v;
            }
            if (!fields.isEmpty()) records_ << fields.join(QStringLiteral("\r\n"));
        }
        if (status) *status = 0;
        return S_OK;
    }

private:
    QStringList records_;
};

template <class Load>
bool loadAndPrint(TMainFrm& frm, TessaroSource source, Load&& load) {
    ComPtr<ITessaro> server;
    // The default factory deals with AppError itself; this catch serves a factory assigned in its
    // place. Without a reader nothing is printed.
    try {
        server = ComPtr<ITessaro>::adopt(tessaroFactory()());
    } catch (const AppError&) {
        return false;
    }
    if (!server) return false;
    // Starts at -1, so a reader that leaves status untouched counts as failed.
    int status = -1;
    if (failed(load(*server.get(), status)) || status != 0) return false;
    return TessaroPrintRecords(frm, *server.get(), source);
}

}  // namespace

ITessaro* createBuiltInTessaro() {
    auto* t = new TBuiltInTessaro;
    return t;
}

// CoTessaro comes first, and the built-in reader takes over when creating it throws AppError. The
// function is returned by reference, so another one can be assigned.
std::function<ITessaro*()>& tessaroFactory() {
    static std::function<ITessaro*()> f = [] {
        try {
            return CoTessaro::Create();
        } catch (const AppError&) {
            return createBuiltInTessaro();
        }
    };
    return f;
}

bool TessaroPrintFromClipboard(TMainFrm& frm) {
    return loadAndPrint(frm, TessaroSource::Clipboard, [](ITessaro& s, int& st) { return s.ReadClipboard(&st); });
}

bool TessaroPrintFromFile(TMainFrm& frm, const QString& path) {
    const QString p = path.trimmed();
    if (p.isEmpty()) return false;
    return loadAndPrint(frm, TessaroSource::File, [&p](ITessaro& s, int& st) { return s.ReadFile(p, &st); });
}

bool TessaroPrintFromString(TMainFrm& frm, const QString& text) {
    return loadAndPrint(frm, TessaroSource::String, [&text](ITessaro& s, int& st) { return s.ReadText(text, &st); });
}

// The server must have read its source already. True means that the records went to the print
// dialog.
bool TessaroPrintRecords(TMainFrm& frm, ITessaro& server, TessaroSource source) {
    const bool silent = SilentMode();
    // Stays 0 when RecordCount does not set it, which then reads as no records.
    int n = 0;
    server.RecordCount(&n);
    if (n <= 0) {
        if (!silent) errorBox(QStringLiteral("No records found in file or clipboard."));
        return false;
    }
    if (!silent) {
        const QString ask = source == TessaroSource::File ? QStringLiteral("The file contains %1 record(s). Print?")
                                                          : QStringLiteral("The clipboard contains %1 record(s). Print?");
        if (mainFrmDialogs().message(QMessageBox::Question, ask.arg(n), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return false;
    }
    shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm);
    // An object still being created or an open text editor is closed before the variable objects
    // are counted and printed.
    if (!plugin && (frm.handler().objectBeingCreated() != labelengine::kNoObject || frm.RTFEditor()->isOpen())) {
        frm.handler().CloseTextEditor(false);
        frm.repaintPad();
    }
    if (!plugin && engine().EnumVariableObjects().empty()) {
        if (!silent) errorBox(QStringLiteral("No address or variable objects on the label."));
        return false;
    }
    // Tested before the guard below exists, so a call refused here does not clear the flag of the
    // print that is running.
    if (frm.PrintInProgress) return false;
    const int copies = frm.CopiesCount();
    if (copies < 1) {
        if (!silent) errorBox(QStringLiteral("Please set the copies counter to a value from 1 and 999."));
        return false;
    }
    frm.PrintInProgress = true;
    // From here on each return clears the flag, also after a cancelled choice of targets or a
    // label not confirmed for the printer.
    const auto done = qScopeGuard([&frm] { frm.PrintInProgress = false; });
    // A plug-in gets the records with roll 0 and no targets; the target list, the printer check
    // and the recent files concern the label editor only.
    if (plugin) {
        TPexaPrintDlg dlg(&frm);
        setUpPrintDialog(frm, dlg, frm.settings.showPrintDialog && !silent);
        dlg.PrintRecords(copies, 0, &server, {}, plugin);
        return true;
    }
    // Collected anew for each print, which also sets the paste index back to -1 for later pastes.
    if (!CollectPasteTargets(frm)) return false;
    int roll = -1;
    if (!frm.ConfirmLabelForPrinter(silent, roll)) return false;
    TPexaPrintDlg dlg(&frm);
    setUpPrintDialog(frm, dlg, frm.settings.showPrintDialog && !silent);
    dlg.PrintRecords(copies, roll, &server, frm.PasteTargets, nullptr);
    if (!frm.CurrentFile.trimmed().isEmpty()) frm.AddRecentFile(frm.CurrentFile, true);
    return true;
}

void ClipboardTessaroActionExecute(TMainFrm& frm) { TessaroPrintFromClipboard(frm); }

void FileTessaroActionExecute(TMainFrm& frm) {
    QFileDialog dlg(&frm);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // the dialog matches without regard to case; every file, with or without an extension
    dlg.setNameFilters({QStringLiteral("Text Files (*.csv *.txt)"), QStringLiteral("All Files (*)")});
    dlg.setDirectory(frm.LastTessaroFolder);
    dlg.setSizeGripEnabled(false);
    dlg.setFixedSize(dlg.sizeHint());
    if (mainFrmDialogs().exec(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        const QString path = dlg.selectedFiles().first();
        // Noted before printing, so the folder is kept even when the print is declined.
        frm.LastTessaroFolder = QFileInfo(path).absolutePath();
        TessaroPrintFromFile(frm, path);
    }
    // The keyboard goes back to the plug-in's view the dialog took it from.
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) plugin->SetFocus();
}

void installPasteAndPrintCommands(TMainFrm& frm) {
    QObject::connect(frm.Tessaro1, &QAction::triggered, &frm, [&frm] { FileTessaroActionExecute(frm); });
    QObject::connect(frm.ClipboardTessaroAction, &QAction::triggered, &frm, [&frm] { ClipboardTessaroActionExecute(frm); });
    // A number other than the File and Clipboard values has the argument printed as text; for the
    // clipboard the argument is not used.
    frm.fileCommands.tessaro = [](TMainFrm& w, int source, const QString& argument) {
        switch (source) {
        case int(TessaroSource::File): return TessaroPrintFromFile(w, argument);
        case int(TessaroSource::Clipboard): return TessaroPrintFromClipboard(w);
        default: return TessaroPrintFromString(w, argument);
        }
    };
}

}  // namespace labeldesigner
