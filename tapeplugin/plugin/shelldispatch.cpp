/*
 * Turns late-bound calls, each a number with a list of variants, into typed calls on the plug-in's
 * interfaces. An Invoke first checks that the host's type library is registered, then wraps the
 * variants in Args, picks the method by its number, checks the argument count and converts the
 * values. After the call, changed arguments go back into their places in the list and the retval
 * into the result, and the method's own HRESULT is returned even if it is a failure. Names are
 * resolved through the shellapi tables, so the case numbers here have to agree with those tables.
 */
#include "tapeplugin/plugin/shelldispatch.h"

#include "platform/com/registration.h"

namespace tape {

using namespace platform::com;
using labeldesigner::shellapi::IMarloxShell;
using labeldesigner::shellapi::IMarloxShellExtensible;
using labeldesigner::shellapi::IMarloxTapeShellExt;

namespace {

// Returned before the name, number or arguments are looked at, so a missing registration hides
// whatever else is wrong with the call.
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = hr(0x8002801D);
const QUuid kMarloxLibId{"{09DAFAE0-8EB0-11D2-8E5D-00A02415E90F}"};

// The arguments of one call, read in order; an out argument is written back in its place.
class Args {
public:
    // Both belong to the caller: out() changes the caller's variants in place, and an Args must
    // not outlive the call it was made for. result is null when the caller wants no return value.
    Args(std::vector<Variant>& a, Variant* result) : a_(a), result_(result) {}
    // The match is exact, so no argument is optional. The accessors l, u, s and out index without
    // a check of their own, which is why the count has to be tested before they run.
    bool count(std::size_t n) const { return a_.size() == n; }
    std::int32_t l(std::size_t i) const { return a_[i].toInt(); }
    // The variant yields a signed number, so a mask with its top bit set arrives negative; the
    // cast restores the bits, for example -1 becomes 0xFFFFFFFF.
    std::uint32_t u(std::size_t i) const { return static_cast<std::uint32_t>(a_[i].toInt()); }
    QString s(std::size_t i) const { return a_[i].toString(); }
    // The host's shell object lent as an object argument; null when there is no such argument.
    ComPtr<IMarloxShell> shell(std::size_t i) const {
        // This accessor tests the index itself, so it may run before the count is checked. It
        // comes back null for a missing argument, for one that is no object and for an object
        // without the shell interface. The returned pointer holds its own reference until the case
        // ends.
        ComPtr<IMarloxShell> shell;
        if (IUnknown* o = i < a_.size() ? a_[i].toObject() : nullptr) o->QueryInterface(IMarloxShell::iid, shell.out());
        return shell;
    }
    template <class T>
    void out(std::size_t i, const T& v) { a_[i] = Variant(v); }
    // The result as the caller passed it in.
    QString retText() const { return result_ ? result_->toString() : QString(); }
    std::int32_t retLong() const { return result_ ? result_->toInt() : 0; }
    template <class T>
    void ret(const T& v) {
        // Without a result the value is dropped and the call carries on; asking for no return
        // value is not an error.
        if (result_) *result_ = Variant(v);
    }
    // The call's HRESULT, once the retval it wrote has gone to the result.
    template <class T>
    HRESULT done(HRESULT h, const T& retval) {
        // retval comes by reference for a reason. In done(p.call(&r), r) the compiler may evaluate
        // the two arguments in either order, but this body runs after both, so it reads what the
        // call wrote. Taken by value, r could be copied before the call and the result would be a
        // stale 0.
        ret(retval);
        return h;
    }

private:
    std::vector<Variant>& a_;
    Variant* result_;
};

// A call with n arguments besides its retval.
#define ARGS(n) \
    if (!a.count(n)) return DISP_E_BADPARAMCOUNT

// A method without arguments.
#define NONE(call) \
    ARGS(0);       \
    return p.call()

// A method whose one argument is a long.
#define LONG1(call) \
    ARGS(1);        \
    return p.call(a.l(0))

// A method whose only argument is its long retval.
#define RETLONG(call) \
    ARGS(0);          \
    return a.done(p.call(&r), r)

// A method whose only argument is its text retval.
#define RETTEXT(call) \
    ARGS(0);          \
    return a.done(p.call(&text), text)

}  // namespace

// Tests only that the key exists, not that the library file does. The version is compared as part
// of the path, so a library registered only as 2.1 does not satisfy a query for 2.0.
bool typeLibraryRegistered(const QUuid& libid, const QString& version) {
    return classRegistry().keyExists(platform::RegistryRoot::ClassesRoot,
                                     QStringLiteral("TypeLib\\") + guidText(libid) + u'\\' + version);
}

bool marloxTypeLibraryRegistered() { return typeLibraryRegistered(kMarloxLibId, QStringLiteral("2.0")); }

// args runs in the order of the declaration, unlike the argument array of a COM DISPPARAMS, which
// starts with the last one. For OnStart the shell is args[0], cx is args[1] and cy is args[2].
HRESULT invokeShellExtensible(IMarloxShellExtensible& p, DISPID id, std::vector<Variant>& args, Variant* result) {
    Args a(args, result);
    std::int32_t r = 0;
    QString text;
    // The short macros use the names a, p, r and text of this function, so these must keep their
    // names. NONE, LONG1, RETLONG and RETTEXT each end in a return and their cases need no break;
    // ARGS returns only on a wrong count, so a statement has to follow it.
    switch (id) {
    case 202: {
        ComPtr<IMarloxShell> shell = a.shell(0);
        // Comes before the count check, so an empty argument list is reported as a type mismatch
        // and not as a bad count.
        if (!shell) return DISP_E_TYPEMISMATCH;
        ARGS(3);
        std::int32_t cx = a.l(1), cy = a.l(2);
        const HRESULT h = p.OnStart(shell.get(), &cx, &cy);
        a.out(1, cx);
        a.out(2, cy);
        return h;
    }
    case 203: {
        ComPtr<IMarloxShell> shell = a.shell(0);
        if (!shell) return DISP_E_TYPEMISMATCH;
        ARGS(1);
        return p.OnStop(shell.get());
    }
    case 201: {
        ARGS(2);
        std::int32_t cx = a.l(0), cy = a.l(1);
        const HRESULT h = p.SetSize(&cx, &cy);
        a.out(0, cx);
        a.out(1, cy);
        return h;
    }
    case 204: NONE(OnNew);
    case 205: {
        ARGS(3);
        // the plug-in does not name the label: the caller's argument stays as it came
        const QString nameIn = a.s(1);
        QString name = nameIn;
        const HRESULT h = p.OnOpen(a.s(0), &name, a.l(2), &r);
        // The comparison also protects the variant's type: an unconditional write would turn an
        // argument that was passed empty or as a number into text.
        if (name != nameIn) a.out(1, name);
        a.ret(r);
        return h;
    }
    case 206: RETTEXT(GetDefaultDirectory);
    case 207: RETTEXT(GetDefaultFileName);
    case 208:
    case 209: {
        // the plug-in writes neither: what the caller passed stays as it came
        ARGS(1);
        // The filter is a retval that is also read, so it travels in the result and the list holds
        // one entry for the two parameters. With no result it starts empty and what the method
        // writes is dropped.
        const QString extIn = a.s(0), filterIn = a.retText();
        QString ext = extIn, filter = filterIn;
        const HRESULT h = id == 208 ? p.GetOpenFilter(&ext, &filter) : p.GetSaveFilter(&ext, &filter);
        if (ext != extIn) a.out(0, ext);
        if (filter != filterIn) a.ret(filter);
        return h;
    }
    case 210: ARGS(2); return a.done(p.OnSave(a.s(0), a.l(1), &r), r);
    case 211: RETLONG(IsLabelModified);
    case 212: ARGS(7); return p.OnFontChange(a.s(0), a.l(1), a.l(2), a.l(3), a.l(4), a.u(5), a.l(6));
    case 213: ARGS(1); return p.SetViewBackground(a.u(0));
    case 214: LONG1(OnZoom);
    case 215: NONE(SetFocus);
    case 217: RETLONG(GetFocusHandle);
    case 216: NONE(BeforePreviewDlg);
    case 218: LONG1(AfterPreviewDlg);
    case 219: ARGS(1); return p.OnPreviewDlgSelChange(a.s(0));
    case 220: {
        ARGS(2);
        const std::int32_t paintedIn = a.retLong();
        std::int32_t painted = paintedIn;
        const HRESULT h = p.OnPreviewDlgPaint(a.s(0), a.l(1), &painted);
        // If the caller passed 1 and the method leaves it, nothing is written; if the method sets
        // 0, that 0 goes back.
        if (painted != paintedIn) a.ret(painted);
        return h;
    }
    case 221: RETTEXT(GetFriendlyComponentName);
    case 222: {
        ARGS(5);
        // selected goes in and comes back in its own place, while r is output only and becomes the
        // result.
        std::int32_t selected = a.l(2);
        const HRESULT h = p.OnEnumPrinter(a.s(0), a.s(1), &selected, a.l(3), a.l(4), &r);
        a.out(2, selected);
        a.ret(r);
        return h;
    }
    case 223: NONE(OnEditMenuClick);
    case 224: NONE(OnEditCut);
    case 225: LONG1(OnEditPaste);
    case 226: NONE(OnEditCopy);
    case 227: NONE(OnEditDelete);
    case 228: NONE(OnEditSelectAll);
    case 229: ARGS(1); return a.done(p.OnPrint(a.l(0), &r), r);
    case 230: ARGS(3); return a.done(p.OnTessaro(a.s(0), a.l(1), a.l(2), &r), r);
    case 231: LONG1(SetMeasurementUnit);
    case 232: ARGS(2); return p.SetPrefOptLong(a.l(0), a.l(1));
    case 233: ARGS(2); return p.SetPrefOptBSTR(a.l(0), a.s(1));
    case 234: LONG1(OnSetTextHorzAlignment);
    case 235: LONG1(OnSetTextVertAlignment);
    case 236: RETLONG(OnSidebarAddrBookClick);
    case 237: RETLONG(OnSidebarDesignClick);
    case 238: RETLONG(OnSidebarHelpClick);
    case 239: RETLONG(OnSidebarUserGuideClick);
    case 240: RETLONG(OnSidebarMarloxWebsiteClick);
    case 241: RETLONG(OnSidebarBuyLabelsClick);
    case 242: ARGS(1); return p.OnAddrBookEntrySelect(a.s(0));
    case 243: NONE(OnTextToolClick);
    case 244: NONE(OnAddrToolClick);
    case 245: NONE(OnGraphicToolClick);
    case 246: NONE(OnRectToolClick);
    case 247: NONE(OnHLineToolClick);
    case 248: NONE(OnVLineToolClick);
    case 249: NONE(OnBarcodeToolClick);
    case 250: NONE(OnCounterToolClick);
    case 251: NONE(OnDateTimeToolClick);
    case 252: NONE(OnCircularTextToolClick);
    case 253: LONG1(ShowPreferencesTab);
    case 254: NONE(OnEditUndo);
    case 255: NONE(OnEditRedo);
    case 256: RETLONG(CanUndo);
    case 257: RETLONG(CanRedo);
    case 258: LONG1(ClosePreferencesTab);
    case 259: ARGS(1); return a.done(p.OnSelectPrinter(a.s(0), &r), r);
    case 260: RETLONG(EnableTessaro);
    case 261: RETLONG(EnablePasteButton);
    case 262: ARGS(1); return p.OnInsertDefaultAddress(a.s(0));
    case 263: {
        ARGS(1);
        const HRESULT h = p.GetSelectedText(&text, &r);
        // The two outputs part ways: the text replaces the argument and its length becomes the
        // result. The argument's incoming value is never read.
        a.out(0, text);
        a.ret(r);
        return h;
    }
    case 264: {
        ARGS(2);
        std::int32_t cx = 0, cy = 0;
        const HRESULT h = p.GetLabelSize(&cx, &cy);
        a.out(0, cx);
        a.out(1, cy);
        return h;
    }
    case 265: RETLONG(HasFocus);
    case 266: NONE(OnF1Help);
    case 267: NONE(StartPrintJob);
    case 268: NONE(EndPrintJob);
    case 269: {
        ARGS(1);
        bool value = false;
        const HRESULT h = p.OnOpenURL(a.s(0), &value);
        // The C++ type picks the variant's type, so this result is a boolean where r would give a
        // long.
        a.ret(value);
        return h;
    }
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// These numbers start again at 201 and mean other methods than in invokeShellExtensible, so a call
// must reach the function that belongs to its interface.
HRESULT invokeTapeShellExt(IMarloxTapeShellExt& p, DISPID id, std::vector<Variant>& args, Variant* result) {
    Args a(args, result);
    std::int32_t r = 0;
    bool yes = false;
    switch (id) {
    case 201: RETLONG(GetVerticalLabel);
    case 202: LONG1(SetVerticalLabel);
    case 203: RETLONG(GetTextAlignment);
    case 204: LONG1(SetTextAlignment);
    case 205: RETLONG(GetBorderMode);
    case 206: LONG1(SetBorderMode);
    case 207: ARGS(6); return a.done(p.AddText(a.s(0), a.s(1), a.l(2), a.l(3), a.u(4), a.l(5), &r), r);
    case 208: ARGS(4); return a.done(p.AddBarcode(a.s(0), a.l(1), a.l(2), a.l(3), &r), r);
    case 209: ARGS(1); return a.done(p.AddPicture(a.s(0), &r), r);
    case 210: RETLONG(PasteText);
    case 211: RETLONG(PastePicture);
    case 212:
    // Both methods take one long and return one, so they share a case; the conditional makes only
    // the call that the number asks for.
    case 213: ARGS(1); return a.done(id == 212 ? p.AddTapStop(a.l(0), &r) : p.DeleteTapStop(a.l(0), &r), r);
    case 214:
    case 215: ARGS(1); return a.done(id == 214 ? p.IsTapeWidthSupported(a.l(0), &yes) : p.SetTapeWidth(a.l(0), &yes), yes);
    case 216: RETLONG(GetLabelLength);
    case 217: LONG1(SetLabelLength);
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT ShellExtensibleDispatch::GetIDsOfNames(const QString& name, DISPID* id) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    return findDispId(labeldesigner::shellapi::kShellExtensibleNames, labeldesigner::shellapi::kShellExtensibleMethods, name, id);
}

// The kind of invocation is ignored, so a property get and a method call with the same number do
// the same. Passing *this as the interface lets the virtual call reach the override in the derived
// class.
HRESULT ShellExtensibleDispatch::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    return invokeShellExtensible(*this, id, args, result);
}

HRESULT TapeShellExtDispatch::GetIDsOfNames(const QString& name, DISPID* id) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    return findDispId(labeldesigner::shellapi::kTapeShellExtNames, labeldesigner::shellapi::kTapeShellExtMethods, name, id);
}

HRESULT TapeShellExtDispatch::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    return invokeTapeShellExt(*this, id, args, result);
}

// ---- the event interfaces of the plug-in's handlers

#define EVENT_NAMES(Class, table)                                     \
    HRESULT Class::GetIDsOfNames(const QString& name, DISPID* id) {   \
        if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED; \
        return findDispId(table, std::size(table), name, id);          \
    }
// std::size takes the length from the table's type, so each table must be a real array; a bare
// pointer would not compile.
EVENT_NAMES(NotifyEventDispatch, labeldesigner::shellapi::kNotifyEventNames)
EVENT_NAMES(TBGroupCtrlEventDispatch, labeldesigner::shellapi::kTBGroupCtrlEventNames)
EVENT_NAMES(TBCmbEventDispatch, labeldesigner::shellapi::kTBCmbEventNames)
EVENT_NAMES(TabStopEventDispatch, labeldesigner::shellapi::kTabStopEventNames)
#undef EVENT_NAMES

HRESULT NotifyEventDispatch::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    Args a(args, result);
    // An unknown number is refused before the arguments are counted, so it gives the same error
    // whatever the list holds.
    if (id != 201) return DISP_E_MEMBERNOTFOUND;
    ARGS(2);
    return OnEvent(a.l(0), a.l(1));
}

HRESULT TBGroupCtrlEventDispatch::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    Args a(args, result);
    if (id != 201) return DISP_E_MEMBERNOTFOUND;
    ARGS(3);
    return OnItemEvent(a.l(0), a.l(1), a.l(2));
}

HRESULT TBCmbEventDispatch::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    Args a(args, result);
    switch (id) {
    case 201:
    case 202: {
        // the key goes in and comes back in its place
        if (!a.count(id == 201 ? 4 : 3)) return DISP_E_BADPARAMCOUNT;
        std::int32_t key = a.l(2);
        const HRESULT h = id == 201 ? OnKeyDownEvent(a.l(0), a.l(1), &key, a.l(3)) : OnKeyPressEvent(a.l(0), a.l(1), &key);
        a.out(2, key);
        return h;
    }
    case 203: ARGS(7); return OnCmbDrawItemEvent(a.l(0), a.l(1), a.l(2), a.l(3), a.l(4), a.l(5), a.l(6));
    case 204: ARGS(4); return OnItemSelectEvent(a.l(0), a.l(1), a.l(2), a.l(3));
    case 205: {
        ARGS(3);
        // The caller's height is the starting value, so a handler that leaves it alone returns it
        // unchanged. It is written back even when the handler fails.
        std::int32_t height = a.l(2);
        const HRESULT h = OnCmbMeasureItemEvent(a.l(0), a.l(1), &height);
        a.out(2, height);
        return h;
    }
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT TabStopEventDispatch::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!marloxTypeLibraryRegistered()) return TYPE_E_LIBNOTREGISTERED;
    Args a(args, result);
    if (id != 201) return DISP_E_MEMBERNOTFOUND;
    ARGS(4);
    // All four arguments are input only: the list is left as it came and the result is not
    // written.
    return OnTabStopEvent(a.l(0), a.l(1), a.l(2), a.l(3));
}

}  // namespace tape

#undef ARGS
#undef NONE
#undef LONG1
#undef RETLONG
#undef RETTEXT
