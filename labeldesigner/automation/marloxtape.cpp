/*
 * Carries late-bound calls over to the tape plug-in and to the window that shows it. A call passes
 * the name table and guarded, and is then sorted by id into members that need no view switch,
 * members with their own answer for a failed switch, and the rest. Plug-in errors travel as
 * exceptions from check up to guarded, while a plain refusal comes back as a value such as false.
 * The plug-in and its tape interface are fetched anew for each call, so the object keeps no state
 * of its own between calls.
 */
#include "labeldesigner/automation/marloxtape.h"

#include "labeldesigner/automation/automationhelpers.h"
#include "labeldesigner/common/automationstate.h"
#include "platform/labelengine/fontdescription.h"

namespace labeldesigner {

using namespace platform::com;
using namespace automation;
using shellapi::IMarloxShellExtensible;
using shellapi::IMarloxTapeShellExt;

TapeViewWindow*& tapeViewWindow() {
    static TapeViewWindow* w = nullptr;
    return w;
}

namespace {

// Properties and methods share this table. A property has one id for reading and writing, and call
// tells the two apart by the invoke kind.
const DispatchName kTapeNames[] = {
    {"FileName", 201}, {"LabelOrientation", 202}, {"TextAlignment", 203}, {"LabelLength", 204}, {"BorderMode", 205},
    {"SysTray", 206}, {"Open", 207}, {"Save", 208}, {"SaveAs", 209}, {"Print", 210}, {"Hide", 211}, {"Show", 212},
    {"Quit", 213}, {"GetPrinters", 214}, {"SelectPrinter", 215}, {"AddText", 216}, {"AddBarcode", 217},
    {"AddPicture", 218}, {"PasteText", 219}, {"PastePicture", 220}, {"AddTabStop", 221}, {"DeleteTabStop", 222},
    {"New", 223}, {"IsTapeWidthSupported", 224}, {"SetTapeWidth", 225}, {"TessaroFromClipboard", 301},
    {"TessaroFromFile", 302}, {"OpenURL", 303}, {"StartPrintJob", 304}, {"EndPrintJob", 305},
};

// A failed call on the plug-in ends the member with its error.
void check(HRESULT h) {
    // The cast to unsigned makes the code print as eight hex digits and not as a negative number:
    // E_FAIL appears as 80004005. guarded passes the text on, but the client's HRESULT is
    // DISP_E_EXCEPTION.
    if (failed(h)) throw AppError{int(h), QStringLiteral("The tape plug-in failed (%1).").arg(quint32(h), 8, 16, QLatin1Char('0'))};
}

// The plug-in's tape interface, asked for at each call (`call` has refused a missing plug-in).
ComPtr<IMarloxTapeShellExt> tapeInterface(IMarloxShellExtensible* plugin) {
    // The pointer owns the reference that QueryInterface adds. Used as a temporary in the calls
    // below, it lives until the end of the whole statement, so the interface outlasts the call
    // made on it.
    ComPtr<IMarloxTapeShellExt> tape;
    check(plugin->QueryInterface(IMarloxTapeShellExt::iid, tape.out()));
    return tape;
}

}  // namespace

TMarloxTape::TMarloxTape() { enterAutomationObject(); }
TMarloxTape::~TMarloxTape() { leaveAutomationObject(); }

HRESULT TMarloxTape::QueryInterface(const QUuid& iid, void** out) { return answer(this, iid, {IID_IMarloxTape, IID_IMarloxTape2}, out); }

HRESULT TMarloxTape::GetIDsOfNames(const QString& name, DISPID* id) { return findDispId(kTapeNames, std::size(kTapeNames), name, id); }

HRESULT TMarloxTape::Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result) {
    if (!hasMember(kTapeNames, id)) return DISP_E_MEMBERNOTFOUND;
    const HRESULT h = guarded(result, [&] { return call(id, kind, args); });
    return h;
}

TMarloxTape::TextFormat TMarloxTape::textFormatOf(const QString& fontFormat, bool outline, bool shadow) {
    // Arial and 12 are handed to the parser as its defaults.
    const labelengine::FontDescription f = labelengine::parseFontDescription(fontFormat, QStringLiteral("Arial"), 12);
    TextFormat t;
    t.face = f.name;
    t.size = f.points == 0 ? -1 : f.points;
    // Outline and shadow come from the caller's flags, the other four bits from the description: a
    // bold description with shadow set gives ctFSBold and ctFSShadow together. The mask is left at
    // its default.
    t.style = (f.bold ? shellapi::ctFSBold : 0) | (f.italic ? shellapi::ctFSItalic : 0) |
              (f.underline ? shellapi::ctFSUnderline : 0) | (f.strikeOut ? shellapi::ctFSStrikeout : 0) |
              (outline ? shellapi::ctFSOutline : 0) | (shadow ? shellapi::ctFSShadow : 0);
    t.charSet = f.charSet;
    return t;
}

Variant TMarloxTape::call(DISPID id, InvokeKind kind, const std::vector<Variant>& a) {
    TapeViewWindow* w = tapeViewWindow();
    const bool put = kind == InvokeKind::PropertyPut;
    // members that need no switch
    switch (id) {
    case 203:
        if (put) {
            const int v = arg(a, 0).toInt();
            // A value outside 0 to 3 is dropped without an error, and a write returns an empty
            // value either way.
            if (w && v >= 0 && v <= 3) w->ClickAlignment(v);
            return {};
        }
        return Variant(std::int32_t(w ? w->PressedAlignment() : -1));
    case 206:
        if (put) {
            if (w) w->SetSysTrayState(arg(a, 0).toBool());
            return {};
        }
        return Variant(w && w->InTray());
    case 211:
        if (w) w->HideForAutomation();
        return {};
    case 212:
        if (w) w->ShowTapeView();
        return {};
    case 213:
        if (w) w->QuitProgram();
        return {};
    case 217: {
        // refused before the switch: each taken as unsigned
        const auto format = quint32(arg(a, 1).toInt()), size = quint32(arg(a, 2).toInt()), text = quint32(arg(a, 3).toInt());
        // One unsigned comparison covers both ends of each range: a format of -1 becomes
        // 4294967295 and fails the test against 19. Refusing here leaves the current view alone;
        // accepted values break out and meet the second case 217 below.
        if (format >= 19 || size >= 3 || text >= 2) return Variant(false);
        break;
    }
    default: break;
    }

    const bool on = w && w->SwitchToTapeView();
    IMarloxShellExtensible* plugin = on ? w->TapePlugin() : nullptr;
    // A failed switch gives a plain answer, but a view without a plug-in is an error. After this
    // line a true on means that both w and plugin can be used.
    if (on && !plugin) throw AppError{int(E_NOINTERFACE), QStringLiteral("No tape plug-in is loaded.")};
    switch (id) {
    case 304:
    case 305:
        if (on) check(id == 304 ? plugin->StartPrintJob() : plugin->EndPrintJob());
        return {};
    case 201: return Variant(on ? w->CurrentLabelFile() : QString());
    case 202: {
        if (put) {
            const int v = arg(a, 0).toInt();
            // Only 0 and 1 reach the plug-in; other values are ignored without an error.
            if (on && (v == 0 || v == 1)) check(tapeInterface(plugin)->SetVerticalLabel(v));
            return {};
        }
        // Starts at 0 because that is the answer when the switch has failed and the plug-in is not
        // asked. The length and border reads below work the same way.
        std::int32_t v = 0;
        if (on) check(tapeInterface(plugin)->GetVerticalLabel(&v));
        return Variant(v);
    }
    case 204: {
        if (put) {
            if (on) check(tapeInterface(plugin)->SetLabelLength(arg(a, 0).toInt()));
            return {};
        }
        std::int32_t v = 0;
        if (on) check(tapeInterface(plugin)->GetLabelLength(&v));
        return Variant(v);
    }
    case 205: {
        if (put) {
            const int v = arg(a, 0).toInt();
            if (on && v >= 0 && v <= 5) check(tapeInterface(plugin)->SetBorderMode(v));
            return {};
        }
        std::int32_t v = 0;
        if (on) check(tapeInterface(plugin)->GetBorderMode(&v));
        return Variant(v);
    }
    case 214: return Variant(on ? w->TapePrinters().join(u'|') : QString());
    case 221: {
        const int style = arg(a, 1).toInt();
        // The cast lets styles 0 to 3 through and turns a negative one into a large number, which
        // is refused with -1.
        if (!on || quint32(style) >= 4) return Variant(std::int32_t(-1));
        const int position = arg(a, 0).toInt();
        const int index = w->RulerAddTabStop(position, style);
        // The plug-in is told only after the ruler has taken the stop, and with the index the
        // ruler gave it.
        if (index >= 0) w->TabStopAdded(index, position, style);
        return Variant(std::int32_t(index));
    }
    default: break;
    }
    if (!on) return Variant(false);
    switch (id) {
    case 207: {
        const QString file = arg(a, 0).toString();
        QString name;
        std::int32_t result = 0;
        // Failure has two forms here: an error code throws, and a zero result answers false. In
        // both cases the current file name stays as it was.
        check(plugin->OnOpen(file, &name, 1, &result));
        if (result) {
            w->SetCurrentLabelFile(file);
            w->UpdateCaption();
        }
        return Variant(result != 0);
    }
    case 208: {
        const QString file = w->CurrentLabelFile();
        // A label without a file name, or with one of spaces only, is not saved; the client has to
        // use SaveAs.
        if (file.trimmed().isEmpty()) return Variant(false);
        std::int32_t result = 0;
        check(plugin->OnSave(file, 0, &result));
        return Variant(result != 0);
    }
    case 209: {
        const QString file = arg(a, 0).toString();
        std::int32_t result = 0;
        check(plugin->OnSave(file, 0, &result));
        // The new name is taken over only after the plug-in has saved, so a failed SaveAs leaves
        // the label under its old name.
        if (result) {
            w->SetCurrentLabelFile(file);
            w->UpdateCaption();
        }
        return Variant(result != 0);
    }
    case 210: {
        std::int32_t result = 0;
        check(plugin->OnPrint(arg(a, 0).toInt(), &result));
        return Variant(result != 0);
    }
    case 215: return Variant(w->SelectLabelPrinter(arg(a, 0).toString()));
    case 216: {
        const TextFormat f = textFormatOf(arg(a, 1).toString(), arg(a, 2).toBool(), arg(a, 3).toBool());
        std::int32_t result = 0;
        check(tapeInterface(plugin)->AddText(arg(a, 0).toString(), f.face, f.size, f.style, f.mask, f.charSet, &result));
        return Variant(result != 0);
    }
    case 217: {
        std::int32_t result = 0;
        check(tapeInterface(plugin)->AddBarcode(arg(a, 0).toString(), arg(a, 1).toInt(), arg(a, 2).toInt(), arg(a, 3).toInt(), &result));
        return Variant(result != 0);
    }
    case 218: {
        std::int32_t result = 0;
        check(tapeInterface(plugin)->AddPicture(arg(a, 0).toString(), &result));
        return Variant(result != 0);
    }
    case 219:
    case 220: {
        std::int32_t result = 0;
        auto tape = tapeInterface(plugin);
        check(id == 219 ? tape->PasteText(&result) : tape->PastePicture(&result));
        return Variant(result != 0);
    }
    case 222: {
        const int index = arg(a, 0).toInt();
        int position = 0, style = 0;
        // Position and style are read before the deletion, since the plug-in is told them
        // afterwards, when the ruler no longer has the stop.
        if (!w->RulerTabStop(index, position, style)) return Variant(false);
        if (w->RulerDeleteTabStop(index)) w->TabStopDeleted(index, position, style);
        return Variant(true);
    }
    case 223:
        // Has to come first: if the plug-in fails, check throws, and the file name and caption
        // still belong to the label that stays open.
        check(plugin->OnNew());
        w->SetCurrentLabelFile(QString());
        w->UpdateCaption();
        w->FocusTapeView();
        return Variant(true);
    case 224:
    case 225: {
        bool value = false;
        auto tape = tapeInterface(plugin);
        check(id == 224 ? tape->IsTapeWidthSupported(arg(a, 0).toInt(), &value) : tape->SetTapeWidth(arg(a, 0).toInt(), &value));
        return Variant(value);  // the plug-in's value as it stands
    }
    case 301: return Variant(w->PasteAndPrintClipboard());
    case 302: return Variant(w->PasteAndPrintFile(arg(a, 0).toString()));
    case 303: {
        bool value = false;
        check(plugin->OnOpenURL(arg(a, 0).toString(), &value));
        return Variant(value);
    }
    default: return {};
    }
}

}  // namespace labeldesigner
