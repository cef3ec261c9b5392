/*
 * Takes commands from other programs through a late-bound COM object and carries them out on the
 * main window. Each conversation object turns Connect, Request and Execute into calls on one topic
 * object shared by the window's clients, and what the clients read back lives in fields of the
 * window itself. An accepted macro is only stored at first; a zero timer starts it from the event
 * loop, so a client learns the outcome by asking for Status and LastError later. The macro is cut
 * at its outer commas, and the place of each command's word in kDdeCommands picks the case to run.
 * The first command that returns false ends the macro.
 */
#include "labeldesigner/dde/ddesystem.h"

#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "platform/com/localserver.h"
#include "platform/labelengine/labelengine.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSpinBox>
#include <QTimer>
#include <memory>

namespace labeldesigner {

using labelengine::engine;
using labelengine::Handle;
using labelengine::kNoObject;
using namespace platform::com;

const QUuid CLSID_MarloxDdeSystem{"{6A1E33C2-4F0B-4D8E-9B57-3C2D7E8A1F40}"};
const QString kDdeCommands = QStringLiteral(
    "EXIT|RESTORE|MINIMIZE|MAXIMIZE|MINITOOL|HIDE|SHOW|OPEN|PRINT|COPIES|PASTETEXT|SETOBJECTTEXT|SETIMAGEFILE|"
    "PASTEPICTURE|SELECTTEMPLATE|SELECTPRINTER|POSTNET");

namespace {

// The values are the places of the words in kDdeCommands, counted from 0, so both lists must keep
// the same order: COPIES is the tenth word and Copies is 9.
enum Command { Exit, Restore, Minimize, Maximize, MiniTool, Hide, Show, Open, Print, Copies, PasteText, SetObjectText,
               SetImageFile, PastePicture, SelectTemplate, SelectPrinter, PostNet };

const QString kCommandError = QStringLiteral("Command error");

// The text after the comma that ends the first field (commas between single quotes do not).
std::optional<QString> afterFirstField(const QString& arguments) {
    // A doubled quote flips the flag twice and leaves it as it was. For 'Smith, J',Hello the first
    // comma is skipped and the result is Hello.
    bool quoted = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u'\'') quoted = !quoted;
        else if (arguments[i] == u',' && !quoted) return arguments.mid(i + 1).trimmed();
    }
    // No separating comma at all, which the callers report as a command error; a comma with
    // nothing behind it gives an empty text instead.
    return std::nullopt;
}

// A template is named by its plain name inside the label folder.
bool plainName(const QString& name) {
    // Refusing separators, colons and ".." keeps the path that SelectTemplate builds directly
    // under the label folder. Blanks at either end are refused, not trimmed.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral("..")) &&
           !name.contains(u':') && name.trimmed() == name;
}

}  // namespace

// Looks for the word anywhere in the list, so part of a command is enough: MINI gives 2, since
// MINIMIZE stands before MINITOOL. The first hit counts, which is why PRINT must stay ahead of
// SELECTPRINTER.
int FindListWord(const QString& word, const QString& list) {
    // indexOf finds an empty text at position 0, which would make an empty word mean EXIT.
    if (word.isEmpty()) return -1;
    const qsizetype at = list.indexOf(word, 0, Qt::CaseInsensitive);
    return at < 0 ? -1 : int(list.left(at).count(u'|'));
}

void TDdeSystemTopic::ConversationOpened() {
    ++open_;
    frm_.DdeConversationOpen = true;
    frm_.UpdateDdeFields();
}

void TDdeSystemTopic::ConversationClosed() {
    // A close without a matching open must not take the count below zero, or the next client would
    // go unnoticed.
    open_ = std::max(0, open_ - 1);
    frm_.DdeConversationOpen = open_ > 0;
}

QString TDdeSystemTopic::Request(const QString& item) const {
    if (item.compare(QLatin1String("Status"), Qt::CaseInsensitive) == 0) return frm_.DdeStatus;
    if (item.compare(QLatin1String("LastError"), Qt::CaseInsensitive) == 0) return frm_.DdeLastError;
    if (item.compare(QLatin1String("Fields"), Qt::CaseInsensitive) == 0) return frm_.DdeFields;
    if (item.compare(QLatin1String("VariableFields"), Qt::CaseInsensitive) == 0) return frm_.DdeVariableFields;
    // An unknown item reads the same as one whose value is empty.
    return {};
}

// Takes the first line as the macro and ignores further ones. The busy test comes first so that a
// waiting macro is not overwritten.
bool TDdeSystemTopic::ExecuteMacroRequest(const QStringList& lines) {
    if (frm_.DdeStatus == u"Busy") return false;
    if (lines.isEmpty()) {
        frm_.DdeStatus = QStringLiteral("Ready");
        return true;
    }
    // The status stays Busy until ExecuteMacro ends; LastError is reset here, so it then speaks of
    // this macro alone.
    frm_.DdeStatus = QStringLiteral("Busy");
    frm_.DdeLastError = QStringLiteral("No error");
    PendingMacro = lines.first();
    // runs once the request has returned
    QTimer::singleShot(0, &frm_, [this] { ExecuteMacro(); });
    return true;
}

void TDdeSystemTopic::ExecuteMacro() {
    // Nothing runs without the label editor, but the status must still return to Ready, or every
    // later request would be refused.
    if (!frm_.SwitchToLabelEditor()) {
        PendingMacro.clear();
        frm_.DdeStatus = QStringLiteral("Ready");
        return;
    }
    // The commands may change the label; the flag is kept here and put back after the loop, also
    // when a command failed.
    const int modified = engine().IsModified();
    bool ok = true;
    do {
        PendingMacro = PendingMacro.trimmed();
        // Only a comma outside parentheses ends a command. In COPIES(2),PRINT that is the one at
        // position 9, leaving PRINT for the next round. Parentheses within a text argument are
        // counted too, so they must pair up.
        int depth = 0;
        qsizetype end = PendingMacro.size();
        for (qsizetype i = 0; i < PendingMacro.size(); ++i) {
            const QChar c = PendingMacro[i];
            if (c == u'(') ++depth;
            else if (c == u')') --depth;
            else if (c == u',' && depth == 0) {
                end = i;
                break;
            }
        }
        // The text ran out with the parentheses unbalanced. Commands before this one have already
        // been carried out.
        if (depth != 0) {
            frm_.DdeLastError = kCommandError;
            ok = false;
            break;
        }
        const QString command = PendingMacro.left(end).trimmed();
        // Without a comma end is the text's length, so mid starts past the end and gives an empty
        // rest, which stops the loop.
        PendingMacro = PendingMacro.mid(end + 1);
        ok = runCommand(command);
    } while (ok && !PendingMacro.trimmed().isEmpty());
    PendingMacro.clear();
    engine().SetModified(modified);
    frm_.DdeStatus = QStringLiteral("Ready");
}

// The presence of "(" picks the handler, and each word has its effect in only one of the two
// forms: PRINT() and a bare COPIES are accepted and do nothing.
bool TDdeSystemTopic::runCommand(const QString& command) {
    if (command.contains(u'(')) {
        const auto [name, arguments] = SplitParenthesized(command, true);
        return runWithArguments(FindListWord(name.toUpper(), kDdeCommands), arguments);
    }
    return runWithoutArguments(command.toUpper());
}

// The result says whether the macro goes on, not whether the command worked: a failed OPEN or
// SELECTTEMPLATE sets LastError and still returns true, so the following commands run.
bool TDdeSystemTopic::runWithArguments(int number, const QString& arguments) {
    // the object named by the first field
    const auto macroObject = [this, &arguments]() -> std::optional<std::pair<Handle, QString>> {
        const std::optional<QString> field = CsvField(1, arguments);
        if (!field) {
            frm_.DdeLastError = kCommandError;
            return std::nullopt;
        }
        QString name = *field;
        // CsvField leaves the quotes in place. A doubled quote stands for a single one, so
        // Owner''s name looks up Owner's name.
        name.replace(QStringLiteral("''"), QStringLiteral("'"));
        const Handle h = engine().FindObject(name);
        if (h == kNoObject) {
            frm_.DdeLastError = QStringLiteral("Object not found: %1").arg(name);
            return std::nullopt;
        }
        return std::make_pair(h, name);
    };
    switch (number) {
    case Open:
        if (!QFileInfo(arguments).isFile() || !frm_.OpenLabelFile(arguments))
            frm_.DdeLastError = QStringLiteral("Label file %1 could not be loaded.").arg(arguments);
        return true;
    case Copies: {
        const std::optional<int> n = CsvFieldInt(1, arguments);
        // The limits are those of the spin box. setValue would silently pull a number outside them
        // to the nearest limit, so it is tested first and reported.
        if (!n || *n < frm_.Copies->minimum() || *n > frm_.Copies->maximum()) {
            frm_.DdeLastError = QStringLiteral("Invalid value");
            return false;
        }
        frm_.Copies->setValue(*n);
        return true;
    }
    case PasteText:
    case SetObjectText: {
        const auto object = macroObject();
        if (!object) return false;
        QString text;
        if (number == PasteText) {
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            const auto t = mime && mime->hasText() ? pasteableText(mime->text()) : std::nullopt;
            if (!t) {
                frm_.DdeLastError = QStringLiteral("Paste failed");
                return false;
            }
            text = *t;
        } else {
            const auto rest = afterFirstField(arguments);
            if (!rest) {
                frm_.DdeLastError = kCommandError;
                return false;
            }
            text = *rest;
        }
        text.replace(u'|', QStringLiteral("\r\n"));
        frm_.SetObjectText(object->first, text);
        frm_.repaintPad();
        return true;
    }
    case SetImageFile:
    case PastePicture: {
        const auto object = macroObject();
        if (!object) return false;
        labelengine::LabelObjectInfo info;
        info.handle = object->first;
        labelengine::ObjectAttributes attr;
        // The type must be settled before std::get below, which throws when the attributes are
        // those of another kind of object.
        if (!engine().GetInfo(info) || info.type != labelengine::KindGraphic || !engine().GetAttributesEx(info.handle, attr)) {
            frm_.DdeLastError = QStringLiteral("Command not valid for object: %1").arg(object->second);
            return false;
        }
        // A reference into attr, so that the changes made through it are what SetAttributesEx
        // writes back.
        auto& g = std::get<labelengine::GraphicObjAttr>(attr);
        if (number == PastePicture) {
            // This only tests that the clipboard holds a picture; no image data is copied here.
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            if (!mime || !mime->hasImage()) {
                frm_.DdeLastError = kCommandError;
                return false;
            }
            g.source = 3;
            g.fileName.clear();
        } else {
            const auto rest = afterFirstField(arguments);
            if (!rest) {
                frm_.DdeLastError = kCommandError;
                return false;
            }
            g.source = 0;
            g.fileName = *rest;
        }
        engine().SetAttributesEx(info.handle, attr);
        frm_.repaintPad();
        return true;
    }
    case SelectTemplate: {
        const QString folder = frm_.settings.labelDirectory.isEmpty() ? frm_.paths().documents : frm_.settings.labelDirectory;
        const QString path = QDir(folder).filePath(arguments + QStringLiteral(".NVL"));
        // The name is tested before the disk is touched, since filePath would return an absolute
        // name unchanged. Parcel leads to Parcel.NVL in the folder.
        if (!plainName(arguments) || !QFileInfo(path).isFile() || !engine().ReadLabelFile(path)) {
            frm_.DdeLastError = QStringLiteral("Template file %1 could not be loaded.").arg(arguments);
            return true;
        }
        // a template opens untitled: a later Save must not write it over the file shown before
        frm_.CurrentFile.clear();
        TGABObj(frm_).Apply();
        const int entry = frm_.MRULabelFilesLsb->findText(arguments);
        // A template missing from the list gives -1, which clears the selection so that no other
        // entry seems to be the open one.
        frm_.MRULabelFilesLsb->setCurrentIndex(entry);
        if (entry >= 0) frm_.MRULabelFilesLsb->setFocus();
        frm_.SetRollSelection(frm_.GetRollForLabel());
        frm_.RefreshLabelView();
        frm_.ApplyZip9OnlyToAddresses();
        frm_.repaintPad();
        return true;
    }
    case SelectPrinter: {
        // This cleaned copy only serves the test for an empty name, where a lone colon counts as
        // empty too. The argument is passed on below as it was sent.
        QString name = arguments.trimmed().toUpper();
        StripTrailingColon(name);
        if (name.isEmpty()) {
            frm_.DdeLastError = kCommandError;
            return false;
        }
        frm_.SelectLabelPrinter(arguments, true);  // no such printer is no error
        return true;
    }
    case PostNet: {
        const std::optional<int> n = CsvFieldInt(1, arguments);
        // An unreadable number or one outside 0 to 2 changes nothing and sets no error. POSTNET(1)
        // gives TOP to every address object; they are numbered from 1.
        if (n && *n >= 0 && *n <= 2) {
            static const char* const positions[] = {"NONE", "TOP", "BOTTOM"};
            for (int a = frm_.CountAddressObjects(); a >= 1; --a)
                frm_.SetPostNetPosition(a, QString::fromLatin1(positions[*n]));
        }
        frm_.repaintPad();
        return true;
    }
    default: return true;  // an unknown word with arguments does nothing
    }
}

bool TDdeSystemTopic::runWithoutArguments(const QString& word) {
    const int number = FindListWord(word, kDdeCommands);
    // While the tray icon is shown, HIDE, SHOW and MINITOOL do nothing, and MINIMIZE and MAXIMIZE
    // bring the window back first.
    const bool inTray = frm_.trayIconShown;
    switch (number) {
    case -1: frm_.DdeLastError = QStringLiteral("Unknown command: %1").arg(word); return false;
    // The close is left to the event loop, so commands after EXIT in the same macro still get
    // their turn and ExecuteMacro can finish with the window.
    case Exit: QTimer::singleShot(0, &frm_, [this] { frm_.close(); }); return true;
    case Restore:
        if (inTray) frm_.RestoreFromTray();
        else if (frm_.isMaximized()) frm_.showNormal();
        else {
            frm_.showNormal();
            frm_.show();
        }
        return true;
    case Minimize:
        if (inTray) frm_.RestoreFromTray();
        frm_.showMinimized();
        return true;
    case Maximize:
        if (inTray) frm_.RestoreFromTray();
        frm_.showMaximized();
        return true;
    case MiniTool:
        if (!inTray) QTimer::singleShot(0, &frm_, [this] { frm_.WMMinimizeToTray(); });
        return true;
    case Hide:
        if (!inTray) frm_.hide();
        return true;
    case Show:
        if (!inTray) frm_.show();
        return true;
    case Print:
        if (frm_.fileCommands.print) frm_.fileCommands.print(frm_);
        return true;
    default: return true;
    }
}

// ---- the transport

namespace {

// The numbers are the case labels in Invoke; change both together.
const DispatchName kDdeNames[] = {{"Connect", 1}, {"Request", 2}, {"Execute", 3}};

// One client's conversation. Until Connect has succeeded, Request answers an empty text and
// Execute false.
class TDdeConversation : public ComObject<IDispatch> {
public:
    explicit TDdeConversation(TMainFrm& frm) : frm_(frm) {}
    ~TDdeConversation() override {
        // Only a conversation that was counted as open may be counted as closed, or another
        // client's would vanish from the count.
        if (connected_) ddeSystemTopic(frm_).ConversationClosed();
    }
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override {
        return findDispId(kDdeNames, std::size(kDdeNames), name, id);
    }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) override {
        // A missing argument reads as an empty text, so a call with too few arguments does not
        // fail here.
        const auto text = [&args](std::size_t i) { return i < args.size() ? args[i].toString() : QString(); };
        Variant v;
        switch (id) {
        case 1: {
            const bool service = frm_.DdeServiceNames.contains(text(0), Qt::CaseInsensitive);
            const bool topic = text(1).compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
            // A connected object is not counted twice. A further Connect answers true whatever
            // names it brings, because the answer is the state and not the match.
            if (service && topic && !connected_) {
                connected_ = true;
                ddeSystemTopic(frm_).ConversationOpened();
            }
            v = Variant(connected_);
            break;
        }
        case 2: v = connected_ ? Variant(ddeSystemTopic(frm_).Request(text(0))) : Variant(QString()); break;
        case 3: {
            QStringList lines;
            // Blank lines and carriage returns are dropped. A macro of nothing but blank lines
            // becomes an empty list, which is accepted when no macro is running and does nothing.
            for (const QString& l : text(0).split(u'\n'))
                if (!l.trimmed().isEmpty()) lines << QString(l).remove(u'\r');
            v = Variant(connected_ && ddeSystemTopic(frm_).ExecuteMacroRequest(lines));
            break;
        }
        default: return DISP_E_MEMBERNOTFOUND;
        }
        if (result) *result = v;
        return S_OK;
    }

private:
    TMainFrm& frm_;
    bool connected_ = false;
};

class TDdeFactory : public ComObject<IClassFactory> {
public:
    explicit TDdeFactory(TMainFrm& frm) : frm_(frm) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* o = new TDdeConversation(frm_);
        const HRESULT h = o->QueryInterface(iid, out);
        // Gives up the creator's reference. The client's own, taken by QueryInterface, keeps the
        // object alive; if that call failed, the object ends here.
        o->Release();
        return h;
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    TMainFrm& frm_;
};

}  // namespace

// Keeps one topic at a time. A call with another window replaces it, and its pending macro and
// conversation count go with it, so fetch the topic on each use instead of holding the reference.
TDdeSystemTopic& ddeSystemTopic(TMainFrm& frm) {
    static TMainFrm* owner = nullptr;
    static std::unique_ptr<TDdeSystemTopic> topic;
    if (!topic || owner != &frm) {
        topic = std::make_unique<TDdeSystemTopic>(frm);
        owner = &frm;
    }
    return *topic;
}

// The factory and its conversations hold a reference to the window, which must therefore outlive
// them.
bool serveDdeSystem(LocalClassServer& server, TMainFrm& frm) {
    auto factory = ComPtr<IClassFactory>::adopt(new TDdeFactory(frm));
    return server.registerClassObject(CLSID_MarloxDdeSystem, factory.get());
}

}  // namespace labeldesigner
