/*
 * Carries the host's calls to the tape pane: each COM method checks that the pane still exists,
 * then passes the work to the pane, its label view or its printer list. OnStart sets the rest up.
 * It hands over the shell, creates the pane's window and the event sinks, and then builds the
 * menus and toolbars that report to those sinks by event number. Host ids and control pointers
 * kept in the pane link it to what was built here. OnStop saves the state and gives the controls
 * back, and the final release detaches the sinks before it deletes the pane.
 */
#include "tapeplugin/plugin/parioobj.h"

#include "platform/com/activation.h"
#include "platform/textfile.h"
#include "platform/windowhandles.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/label/labelfile.h"
#include "tapeplugin/stream/streams.h"
#include "tapeplugin/pane/pane.h"
#include "tapeplugin/plugin/eventhandler.h"

#include <QApplication>

namespace tape {

using namespace platform::com;
using namespace labeldesigner::shellapi;

namespace {

// The label view and the log take 8-bit text, so host strings are encoded as Windows-1252 before
// they go there. GetSelectedText decodes with the same code page on the way out.
QByteArray ansi(const QString& text) { return platform::encode1252(text); }

// The boundary of each host call: nothing escapes it.
// E_UNEXPECTED: the host took the pane down with its viewport.
constexpr HRESULT kNoPane = hr(0x8000FFFF);

// Runs one host call's work and turns its outcome into an HRESULT. The body has to return an
// HRESULT on each path, and it may dereference the pane without a test of its own because the test
// has been made here.
template <class F>
HRESULT guarded(const QPointer<CParioKoviPane>& pane, F&& body) {
    // A QPointer turns null by itself when its object is destroyed, so this test also notices a
    // pane that Qt deleted along with its parent.
    if (!pane) return kNoPane;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // Running out of memory keeps a code of its own, so the host can tell it from the general
        // failure below.
        return E_OUTOFMEMORY;
    } catch (...) {
        // COM reports failure through the return value, and a C++ exception must not cross into
        // the host. Anything else thrown therefore ends up as E_FAIL, with its details dropped.
        return E_FAIL;
    }
}

// The removal works on bytes, so the text is encoded first. Text from the address book and from
// OnTessaro comes through here, while AddText passes its string on with line feeds intact.
QByteArray withoutLineFeeds(const QString& text) {
    QByteArray out;
    RemoveLineFeeds(out, ansi(text));
    return out;
}

// The order counts: a button's index also picks its slot in savedTips_ and its string, 181 +
// index. The barcode button, for example, is index 1 and gets string 182, and OnStop puts its old
// tip back from slot 1.
constexpr std::int32_t kTooltipButtons[] = {idDesignerTBGraphicBtn, idDesignerTBBarcodeBtn, idDesignerTBDateTimeBtn};
// These tools do nothing on a tape. Their click methods further down just return S_OK, so showing
// one of these buttons again also means giving its method a body.
constexpr std::int32_t kHiddenButtons[] = {idDesignerTBTextBtn, idDesignerTBAddrBtn, idDesignerTBRectBtn, idDesignerTBHLineBtn,
                                           idDesignerTBVLineBtn, idDesignerTBCounterBtn, idDesignerTBCircularTextBtn};

// Fetches a host toolbar button and asks it for interface I. The result has to be tested before
// use, since the bar may be null, the button may be absent or it may not offer I.
template <class I>
ComPtr<I> toolbarButton(IMarloxToolbar* bar, std::int32_t id) {
    ComPtr<IMarloxToolBtn> b;
    if (bar) bar->GetButton(id, reinterpret_cast<IMarloxToolBtn**>(b.out()));
    return b.template as<I>();
}

}  // namespace

// The pane starts as an object without a window; OnStart creates the window once the host's
// viewport is known. The connection point is given the controlling unknown, which is the outer
// object when this one is aggregated. The module lock taken here is given back in the destructor,
// so the module counts as in use for the object's whole life.
CParioKoviObj::CParioKoviObj(IUnknown* outer)
    : AggregatableObject(outer), pane_(new CParioKoviPane),
      events_(controllingUnknown(), DIID__IParioKoviObjEvents) {
    moduleLocks().add();
}

CParioKoviObj::~CParioKoviObj() { moduleLocks().remove(); }

CParioKoviPane* CParioKoviObj::pane() const { return pane_.data(); }

// The flag remembers whether the load succeeded, so that FinalRelease frees the language module
// only if this object loaded it. The load's own result goes back to the creator.
HRESULT CParioKoviObj::FinalConstruct() {
    const HRESULT h = LoadLanguageDll();
    languageLoaded_ = succeeded(h);
    return h;
}

// Tears down in dependency order: first the sinks that point at the pane, then the pane, and last
// the language module that supplies its strings.
void CParioKoviObj::FinalRelease() {
    for (CParioKoviEventHandler*& h : handlers_) {
        if (h) {
            // The host may still hold references to a sink, which then outlives this object.
            // Clearing its pointer first keeps a late event from reaching a deleted pane.
            h->setPane(nullptr);
            // The reference given up is the one CreateEventHandlers received, so it is released
            // through the same interface.
            static_cast<IParioKoviEventHandler*>(h)->Release();
        }
        h = nullptr;
    }
    // If the pane has already gone with its parent window, data() is null and the delete does
    // nothing.
    delete pane_.data();
    if (languageLoaded_) FreeLanguageDll();
}

// The casts matter because the result is a void pointer: each one moves the address to that
// interface's own part of the object, and without it the caller would use the wrong vtable. Null
// means the interface is not offered.
void* CParioKoviObj::findInterface(const QUuid& iid) {
    if (iid == IParioKoviObj::iid) return static_cast<IParioKoviObj*>(this);
    if (iid == IConnectionPointContainer::iid) return static_cast<IConnectionPointContainer*>(this);
    // No IDispatch entry of the object's own: a late-bound host asks for one of the two shell
    // interfaces and calls it through that interface's dispatch part.
    if (iid == IMarloxShellExtensible::iid) return static_cast<IMarloxShellExtensible*>(this);
    if (iid == IMarloxTapeShellExt::iid) return static_cast<IMarloxTapeShellExt*>(this);
    return nullptr;
}

// Sinks are numbered from 1, so sink 4 is handlers_[3]. Sink 1 serves the menus and the length
// field, 2 the symbol button and the radio and check groups, 3 the combo boxes and 4 the tab
// stops. A sink that could not be created yields null, and that null is what the host is then
// given.
template <class I>
I* CParioKoviObj::sink(int n) const {
    return handlers_[n - 1] ? static_cast<I*>(handlers_[n - 1]) : nullptr;
}

// ---- IParioKoviObj, connection point, IDispatch -------------------------------------------

HRESULT CParioKoviObj::InitComponent(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return S_OK; }
// Nothing is released here: OnStop lets go of the controls, and FinalRelease disposes of the sinks
// and the pane.
HRESULT CParioKoviObj::ReleaseComponent() { return S_OK; }

// There is one connection point, and it is a member of this object. The list carries a counted
// reference to it, which the caller has to release.
HRESULT CParioKoviObj::EnumConnectionPoints(std::vector<IConnectionPoint*>* points) {
    if (!points) return E_POINTER;
    events_.AddRef();
    points->assign(1, &events_);
    return S_OK;
}

// The result is cleared before the lookup, so a caller asking for an unknown event interface finds
// null beside the error code. A point that is found carries a reference the caller must release.
HRESULT CParioKoviObj::FindConnectionPoint(const QUuid& iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (iid != DIID__IParioKoviObjEvents) return hr(0x80040200);  // CONNECT_E_NOCONNECTION
    events_.AddRef();
    *point = &events_;
    return S_OK;
}


// ---- life cycle ----------------------------------------------------------------------------

void CParioKoviObj::CreateEventHandlers() {
    // Slots that are already filled are kept, so calling this again only fills the gaps. A failed
    // creation is not reported; it leaves the slot null for sink() to pass on.
    for (CParioKoviEventHandler*& h : handlers_) {
        if (h) continue;
        IParioKoviEventHandler* created = nullptr;
        if (succeeded(createInstance(CLSID_ParioKoviEventHandler, IParioKoviEventHandler::iid, reinterpret_cast<void**>(&created))) &&
            created) {
            // The downcast holds only while this class id is served by CParioKoviEventHandler
            // itself. The reference from createInstance stays in the slot until FinalRelease.
            h = static_cast<CParioKoviEventHandler*>(created);
            h->setPane(pane_.data());
        }
    }
}

// cx and cy carry the wanted size in and the settled size out, and either may be null. If the pane
// already has its window, the window, sinks, size and stored settings are left alone and both
// values stay as passed, but the menus, the toolbars and the new label are made again.
HRESULT CParioKoviObj::OnStart(IMarloxShell* Shell, std::int32_t* cx, std::int32_t* cy) {
    if (!Shell) return E_POINTER;
    return guarded(pane_, [&] {
        std::int32_t viewport = 0;
        // A failure here is returned before the pane or the shell has been changed.
        if (const HRESULT h = Shell->GetViewportHandle(&viewport); failed(h)) return h;
        CParioKoviPane& pane = *pane_;
        pane.setShell(Shell);
        Shell->EnableFontFormat();
        if (!pane.hasWindow()) {
            QWidget* parent = platform::windowFromHandle(viewport);
            if (!pane.CreatePane(parent, QRect())) return E_FAIL;
            // The sinks have to exist before the menus and toolbars are built, because the
            // builders hand the host whatever each slot holds at that moment.
            CreateEventHandlers();
            const QSize settled = pane.SetPaneSize(cx ? *cx : 0, cy ? *cy : 0);
            if (cx) *cx = settled.width();
            if (cy) *cy = settled.height();
            // Preferences and settings are read before the menus and toolbars are built, since
            // those take their check marks, their selections and the debug entry from the pane's
            // current state.
            pane.LoadPreferences();
            pane.LoadSettings(settings::all);
        }
        BuildPluginMenus(Shell);
        BuildPluginToolbars(Shell);
        Shell->EnableTabStop();
        Shell->SetOnTabStopEventHandler(sink<IMarloxTabStopEvent>(4));
        // The blank label comes first, and the last saved file is loaded over it only if the
        // preference asks for it and a name is stored.
        pane.NewLabel();
        if (pane.preferences().openLastSaved) {
            if (const auto last = pane.GetLastSavedFileName()) pane.LoadLabelFile(*last);
        }
        // The pane is shown once its label is in place, and the status fields are then filled from
        // that label.
        pane.ShowPane(true);
        pane.UpdateSizeStatus();
        pane.UpdateTapeStatus();
        pane.UpdateZoomStatus();
        return S_OK;
    });
}

// Saving comes before ReleaseControls, while the pane still has its controls. A null shell skips
// only the tooltip restore. The sinks stay attached to the pane until FinalRelease.
HRESULT CParioKoviObj::OnStop(IMarloxShell* Shell) {
    return guarded(pane_, [&] {
        CParioKoviPane& pane = *pane_;
        pane.ShowPane(false);
        pane.SaveSettings();
        pane.SavePreferences();
        pane.CloseSymbolPicker();
        if (Shell) {
            // The designer toolbar belongs to the host and goes on without the plug-in, so the
            // tips replaced in BuildPluginToolbars are put back.
            ComPtr<IMarloxToolbar> designer;
            Shell->GetToolbar(idDesignerToolbar, reinterpret_cast<IMarloxToolbar**>(designer.out()));
            for (int i = 0; i < 3; ++i)
                if (auto button = toolbarButton<IMarloxToolbarObject>(designer.get(), kTooltipButtons[i]))
                    button->SetToolTipString(savedTips_[i]);
        }
        pane.ReleaseControls();
        return S_OK;
    });
}

// ---- menus and toolbars --------------------------------------------------------------------

void CParioKoviObj::BuildPluginMenus(IMarloxShell* shell) {
    // Each entry made here gets an event number, which its sink routes to an operation, and has
    // the id the host assigned stored in the pane's control map under a key. Captions and event
    // numbers run in parallel series, so a new entry in the middle of a series shifts both.
    CParioKoviPane& pane = *pane_;
    CParioKoviLabel& view = pane.view();
    ComPtr<IMarloxShellMenu> main;
    shell->GetMainMenu(reinterpret_cast<IMarloxShellMenu**>(main.out()));
    if (!main) return;
    // The menu items share this one sink and are told apart by event number alone.
    IMarloxNotifyEvent* onSelect = sink<IMarloxNotifyEvent>(1);

    // Adds a top-level menu, placed by reference to the host's Help menu. The result is null if
    // the host supplies no menu, so callers pass it on to helpers that accept null or test it
    // themselves.
    auto topMenu = [&](int caption, int key) {
        ComPtr<IMarloxShellMenu> menu;
        std::int32_t id = 0;
        main->InsertSubMenu(0, idHelpMenu, &id, reinterpret_cast<IMarloxShellMenu**>(menu.out()));
        if (menu) {
            menu->SetCaption(LoadResString(caption));
            pane.controlMap()[key] = id;
        }
        return menu;
    };
    // Adds one entry. Event 0 marks an entry that just opens a submenu, so no handler is attached,
    // and caption 0 takes the fixed text used by the debug entry. A null parent gives null back,
    // so when one submenu cannot be made its children are skipped without further tests.
    auto item = [&](IMarloxShellMenu* parent, int caption, int key, int event, bool checked) {
        ComPtr<IMarloxShellMenu> m;
        if (!parent) return m;
        std::int32_t id = 0;
        parent->AddSubMenu(0, &id, reinterpret_cast<IMarloxShellMenu**>(m.out()));
        if (!m) return m;
        m->SetCaption(caption > 0 ? LoadResString(caption) : QStringLiteral("Dump Data"));
        if (event) m->SetOnSelect(event, onSelect);
        m->SetChecked(checked ? 1 : 0);
        pane.controlMap()[key] = id;
        return m;
    };
    // The first argument is what makes a separator: 1 here, 0 for ordinary entries. Its id is not
    // kept, as nothing refers to a separator again.
    auto separator = [&](IMarloxShellMenu* parent) {
        if (!parent) return;
        ComPtr<IMarloxShellMenu> m;
        std::int32_t id = 0;
        parent->AddSubMenu(1, &id, reinterpret_cast<IMarloxShellMenu**>(m.out()));
    };

    // Insert
    ComPtr<IMarloxShellMenu> insert = topMenu(127, keys::insertMenu);
    // Captions 128 to 131 go with events 900 to 903: i = 2 gives string 130 and event 902.
    for (int i = 0; i < 4; ++i) item(insert.get(), 128 + i, keys::insertItems, 900 + i, false);

    // Label
    ComPtr<IMarloxShellMenu> label = topMenu(132, keys::labelMenu);
    // The rest hangs below the Label menu, so there is nothing more to build without it. The
    // Insert menu stays.
    if (!label) return;
    const bool vertical = view.isVertical();
    auto orientation = item(label.get(), 133, keys::orientationMenu, 0, false);
    item(orientation.get(), 134, keys::horizontal, 1000, !vertical);
    item(orientation.get(), 135, keys::vertical, 1001, vertical);

    // Unit 1 takes the tape captions from string 106 on, other units from 101 on. Tape code 4 is
    // listed only if a printer supports it, yet its event number stays reserved: code 3 in unit 1
    // gives string 109 and event 1005, code 4 would give 1006, and the length entries start at
    // 1007 either way.
    const int unit = pane.measurementUnit();
    auto tape = item(label.get(), 136, keys::tapeMenu, 0, false);
    const int codes = pane.printers().IsTapeSupported(4) ? 5 : 4;
    for (int code = 0; code < codes; ++code)
        item(tape.get(), (unit == 1 ? 106 : 101) + code, keys::tapeFirst + code, 1002 + code, view.tapeCode() == code);

    auto length = item(label.get(), 142, keys::lengthMenu, 0, false);
    item(length.get(), 143, keys::automatic, 1007, view.lengthMode() == 0);
    item(length.get(), 144, keys::fixed, 1008, view.lengthMode() == 1);

    auto align = item(label.get(), 145, keys::alignMenu, 0, false);
    // The loop index is the label's own alignment number, 0 top, 1 middle, 2 bottom, so middle
    // gets string 147 and event 1010.
    for (int a = 0; a < 3; ++a) item(align.get(), 146 + a, keys::alignFirst + a, 1009 + a, view.verticalAlignment() == a);

    separator(label.get());
    item(label.get(), 149, keys::borders, 1012, false);
    item(label.get(), 150, keys::tabs, 1013, false);
    separator(label.get());

    auto cassette = item(label.get(), 151, keys::cassetteMenu, 0, false);
    // Colours 0 to 12 form one choice, and the separators merely split it for the eye into 0 to 8,
    // 9 and 10, 11, and 12. Caption 152 + n and event 1014 + n hold throughout, which is why
    // colour 11 is written out as 163 and 1025.
    const int colour = pane.cassetteColour();
    for (int i = 0; i <= 8; ++i) item(cassette.get(), 152 + i, keys::cassetteFirst + i, 1014 + i, colour == i);
    separator(cassette.get());
    for (int i = 9; i <= 10; ++i) item(cassette.get(), 152 + i, keys::cassetteFirst + i, 1014 + i, colour == i);
    separator(cassette.get());
    item(cassette.get(), 163, keys::cassetteFirst + 11, 1025, colour == 11);
    separator(cassette.get());
    item(cassette.get(), 164, keys::cassetteFirst + 12, 1026, colour == 12);

    if (pane.preferences().debug) {
        separator(label.get());
        item(label.get(), 0, keys::insertItems, 999, false);
    }
}

void CParioKoviObj::BuildPluginToolbars(IMarloxShell* shell) {
    // Works on two bars: the host's designer toolbar, which is adapted, and a secondary toolbar of
    // the plug-in's own. If the first is not available the second is still built.
    CParioKoviPane& pane = *pane_;
    CParioKoviLabel& view = pane.view();

    ComPtr<IMarloxToolbar> designer;
    shell->GetToolbar(idDesignerToolbar, reinterpret_cast<IMarloxToolbar**>(designer.out()));
    if (designer) {
        // The bar is hidden while its buttons change and shown again at the end, so the user does
        // not watch the changes one by one.
        designer->SetVisible(0);
        ComPtr<IMarloxToolBtn> symbol;
        std::int32_t id = 0;
        designer->AddButton(0, &id, reinterpret_cast<IMarloxToolBtn**>(symbol.out()));
        if (symbol) {
            symbol->SetBitmap(languageModuleHandle(), 218);
            symbol->SetOnClick(2010, sink<IMarloxNotifyEvent>(2));
            if (auto o = symbol.as<IMarloxToolbarObject>()) o->SetToolTipString(LoadResString(180));
        }
        for (int i = 0; i < 3; ++i) {
            auto button = toolbarButton<IMarloxToolbarObject>(designer.get(), kTooltipButtons[i]);
            if (!button) continue;
            QString tip;
            // The host's tip has to be read before it is replaced, because OnStop restores it from
            // this slot.
            button->GetToolTipString(&tip);
            savedTips_[i] = tip;
            button->SetToolTipString(LoadResString(181 + i));
        }
        for (std::int32_t b : kHiddenButtons)
            if (auto button = toolbarButton<IMarloxToolbarObject>(designer.get(), b)) button->SetVisible(0);
        designer->SetVisible(1);
    }

    ComPtr<IMarloxToolbar> bar;
    std::int32_t barId = 0;
    shell->AddSecondaryToolbar(&barId, reinterpret_cast<IMarloxToolbar**>(bar.out()));
    if (!bar) return;
    pane.controlMap()[keys::secondaryToolbar] = barId;
    // One variable receives the id of each control in turn. Only the length control's id is copied
    // to the control map below; the controls that are updated later are kept as pointers in the
    // pane.
    std::int32_t id = 0;

    ComPtr<IMarloxTBLabel> caption;
    bar->AddLabel(&id, reinterpret_cast<IMarloxTBLabel**>(caption.out()));
    if (auto o = caption.as<IMarloxToolbarObject>()) o->SetCaption(LoadResString(121));

    ComPtr<IMarloxTBRadioBtnGroup> modes;
    bar->AddRadioButtonGroup(&id, reinterpret_cast<IMarloxTBRadioBtnGroup**>(modes.out()));
    if (modes) {
        modes->SetColumns(0);
        std::int32_t item = 0;
        modes->AddItem(LoadResString(122), LoadResString(168), &item);
        modes->AddItem(LoadResString(123), LoadResString(169), &item);
        // The items were added in the order of the length modes, automatic as 0 and fixed as 1, so
        // the mode serves directly as the item to check.
        modes->SetCheckedItem(view.lengthMode());
        modes->SetOnItemClick(2001, sink<IMarloxTBGroupCtrlEvent>(2));
        pane.lengthModeGroup = modes;
    }

    ComPtr<IMarloxMeasurementCtrl> length;
    bar->AddMeasurementCtrl(&id, reinterpret_cast<IMarloxMeasurementCtrl**>(length.out()));
    if (length) {
        pane.controlMap()[keys::lengthControl] = id;
        length->SetWidth(84);
        length->SetHeight(21);
        length->SetCaptionPos(ctLeftCaption);
        length->SetMeasurementUnit(pane.measurementUnit());
        length->SetValue(pane.WholeLength());
        length->SetOnValidEntry(2004, sink<IMarloxNotifyEvent>(1));
        if (auto o = length.as<IMarloxToolbarObject>()) {
            o->SetToolTipString(LoadResString(124));
            // The length can be typed only in fixed mode; in automatic mode the field is disabled.
            o->SetEnabled(view.lengthMode() == 1 ? 1 : 0);
        }
        pane.lengthControl = length;
    }

    ComPtr<IMarloxToolBtn> gap;
    bar->AddButton(1, &id, reinterpret_cast<IMarloxToolBtn**>(gap.out()));

    ComPtr<IMarloxTBCmb> tape;
    bar->AddComboBox(&id, reinterpret_cast<IMarloxTBCmb**>(tape.out()));
    if (tape) {
        tape->SetCaptionPos(ctLeftCaption);
        tape->SetWidth(84);
        tape->SetDropDownCount(5);
        tape->SetStyle(ctDropDownList);
        // Same rule as in the tape menu, so both offer the same codes. Position and item data are
        // both the code, which lets SetSelected take tapeCode() directly: code 2 with unit 0 sits
        // in row 2 and shows string 103.
        const int codes = pane.printers().IsTapeSupported(4) ? 5 : 4;
        for (int code = 0; code < codes; ++code)
            tape->SetItemAt(code, LoadResString((pane.measurementUnit() == 1 ? 106 : 101) + code), code);
        tape->SetSelected(view.tapeCode());
        tape->SetOnItemSelect(2005, sink<IMarloxTBCmbEvent>(3));
        if (auto o = tape.as<IMarloxToolbarObject>()) {
            o->SetCaption(LoadResString(111));
            o->SetToolTipString(LoadResString(112));
        }
        pane.tapeCombo = tape;
    }

    ComPtr<IMarloxTBCmb> border;
    bar->AddComboBox(&id, reinterpret_cast<IMarloxTBCmb**>(border.out()));
    if (border) {
        border->SetCaptionPos(ctLeftCaption);
        border->SetWidth(84);
        border->SetDropDownCount(6);
        // An owner-drawn list leaves the painting of its rows to the plug-in, which is why this
        // combo also registers a draw event, 3000, and the tape combo does not. Rows 0 to 5 are
        // the border styles themselves, with strings 113 to 118.
        border->SetStyle(ctOwnerDrawFixed);
        for (int style = 0; style <= 5; ++style) border->SetItemAt(style, LoadResString(113 + style), style);
        border->SetSelected(view.border());
        border->SetOnItemSelect(2008, sink<IMarloxTBCmbEvent>(3));
        border->SetOnDrawItem(3000, sink<IMarloxTBCmbEvent>(3));
        if (auto o = border.as<IMarloxToolbarObject>()) {
            o->SetCaption(LoadResString(119));
            o->SetToolTipString(LoadResString(120));
        }
        pane.borderCombo = border;
    }

    ComPtr<IMarloxTBCheckboxGroup> vertical;
    bar->AddCheckboxGroup(&id, reinterpret_cast<IMarloxTBCheckboxGroup**>(vertical.out()));
    if (vertical) {
        std::int32_t item = 0;
        vertical->AddItem(LoadResString(125), LoadResString(170), &item);
        vertical->SetOnItemClick(2006, sink<IMarloxTBGroupCtrlEvent>(2));
        // The group has a single box, item 0, and checked means vertical.
        vertical->SetCheckedItem(0, view.isVertical() ? 1 : 0);
        vertical->SetCaptionPos(ctRightCaption);
        pane.orientationGroup = vertical;
    }
    shell->EnableTabStop();
}

// ---- IMarloxShellExtensible ----------------------------------------------------------------

HRESULT CParioKoviObj::SetSize(std::int32_t* cx, std::int32_t* cy) {
    // The host proposes a size and gets back the one the pane settled on, which may differ. A null
    // pointer counts as 0 on the way in and is skipped on the way out.
    return guarded(pane_, [&] {
        const QSize s = pane_->SetPaneSize(cx ? *cx : 0, cy ? *cy : 0);
        if (cx) *cx = s.width();
        if (cy) *cy = s.height();
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnNew() {
    return guarded(pane_, [&] {
        pane_->NewLabel();
        return S_OK;
    });
}

// The HRESULT says whether the call ran, Result whether the file was loaded: a file that cannot be
// read gives S_OK with Result 0. If an exception ends the call, Result is left as it was. Saving
// and printing report in the same way.
HRESULT CParioKoviObj::OnOpen(const QString& FileName, QString*, std::int32_t, std::int32_t* Result) {
    return guarded(pane_, [&] {
        const bool loaded = pane_->LoadLabelFile(FileName);
        if (Result) *Result = loaded ? 1 : 0;
        return S_OK;
    });
}

// Needs no pane, so the host gets its answer even after the pane has gone.
HRESULT CParioKoviObj::GetDefaultDirectory(QString* Result) {
    if (Result) *Result = GetHostFolder();
    return S_OK;
}

HRESULT CParioKoviObj::GetDefaultFileName(QString* Result) {
    if (!pane_) return kNoPane;
    if (Result) *Result = pane_->view().fileName();
    return S_OK;
}

// Both filter strings are left as the host passed them.
HRESULT CParioKoviObj::GetOpenFilter(QString*, QString*) { return S_OK; }
HRESULT CParioKoviObj::GetSaveFilter(QString*, QString*) { return S_OK; }

HRESULT CParioKoviObj::OnSave(const QString& FileName, std::int32_t, std::int32_t* Result) {
    return guarded(pane_, [&] {
        const bool saved = pane_->SaveLabelFile(FileName);
        if (Result) *Result = saved ? 1 : 0;
        return S_OK;
    });
}

HRESULT CParioKoviObj::IsLabelModified(std::int32_t* Result) {
    if (!pane_) return kNoPane;
    if (Result) *Result = pane_->view().isModified() ? 1 : 0;
    return S_OK;
}

HRESULT CParioKoviObj::OnFontChange(const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::int32_t,
                                    std::int32_t FontColor, std::uint32_t cfMask, std::int32_t Charset) {
    return guarded(pane_, [&] {
        // The charset bit is added to whatever the host marked as changed, so the charset is
        // applied along with each font change. A mask of 0x20000000, face only, becomes
        // 0x28000000.
        pane_->view().ApplyFormatToSelection(FontName, FontSize, std::uint32_t(FontStyle), Charset, std::uint32_t(FontColor),
                                             cfMask | 0x08000000u);  // CFM_CHARSET
        return S_OK;
    });
}

HRESULT CParioKoviObj::SetViewBackground(std::uint32_t RGBColor) {
    return guarded(pane_, [&] {
        pane_->SetBackgroundColour(RGBColor);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnZoom(std::int32_t Zoom) {
    return guarded(pane_, [&] {
        pane_->SetZoom(Zoom);
        return S_OK;
    });
}

HRESULT CParioKoviObj::SetFocus() {
    if (!pane_) return kNoPane;
    // An open text editor takes the focus ahead of the view around it. Without an editor, the view
    // gets it only once the pane has a window; before that the call succeeds without effect.
    if (QWidget* editor = pane_->view().editor()) editor->setFocus();
    else if (pane_->hasWindow()) pane_->view().setFocus();
    return S_OK;
}

HRESULT CParioKoviObj::GetFocusHandle(std::int32_t* hWnd) {
    if (!pane_) return kNoPane;
    if (hWnd) *hWnd = platform::windowHandle(pane_->GetViewWindow());
    return S_OK;
}

HRESULT CParioKoviObj::BeforePreviewDlg() { return S_OK; }
HRESULT CParioKoviObj::AfterPreviewDlg(std::int32_t) { return S_OK; }
HRESULT CParioKoviObj::OnPreviewDlgSelChange(const QString&) { return S_OK; }
HRESULT CParioKoviObj::OnPreviewDlgPaint(const QString&, std::int32_t, std::int32_t*) { return S_OK; }

HRESULT CParioKoviObj::GetFriendlyComponentName(QString* Result) {
    if (Result) *Result = LoadResString(171);
    return S_OK;
}

// Result tells the host whether the printer list accepted this printer, Selected whether it became
// the current one. Selected can be 1 only along with Result, because the stored default is
// compared, ignoring case, just for accepted printers.
HRESULT CParioKoviObj::OnEnumPrinter(const QString& DriverName, const QString& PrinterName, std::int32_t* Selected,
                                     std::int32_t Category, std::int32_t Attributes, std::int32_t* Result) {
    return guarded(pane_, [&] {
        int selected = 0, result = 0;
        if (pane_->printers().AddPrinter(PrinterName, DriverName, Category, Attributes)) {
            result = 1;
            if (const auto stored = ReadDefaultPrinter(); stored && stored->compare(PrinterName, Qt::CaseInsensitive) == 0) {
                // The printer is added to the list before it is made current, so the name is
                // already known there.
                pane_->printers().SetCurrentPrinter(PrinterName);
                selected = 1;
            }
        }
        if (Selected) *Selected = selected;
        if (Result) *Result = result;
        GetLog().WriteLog("CParioKoviObj::OnEnumPrinter returns: Selected=%d, Result=%d for DriverName=%s, PrinterName=%s", selected,
                          result, ansi(DriverName).constData(), ansi(PrinterName).constData());
        return S_OK;
    });
}

// Brings the host's Edit entries in line with the label: Cut and Copy need a selection, Paste
// needs something that can be pasted. Without a shell or an Edit menu there is nothing to update,
// and that is not an error.
HRESULT CParioKoviObj::OnEditMenuClick() {
    return guarded(pane_, [&] {
        IMarloxShell* shell = pane_->shell();
        if (!shell) return S_OK;
        ComPtr<IMarloxShellMenu> main, edit;
        shell->GetMainMenu(reinterpret_cast<IMarloxShellMenu**>(main.out()));
        if (main) main->GetSubMenu(idEditMenu, reinterpret_cast<IMarloxShellMenu**>(edit.out()));
        if (!edit) return S_OK;
        const bool selection = pane_->view().selectedCount() > 0;
        const bool paste = pane_->view().CanPaste();
        const std::pair<std::int32_t, bool> items[] = {{idEditCutMenu, selection}, {idEditCopyMenu, selection}, {idEditPasteMenu, paste}};
        for (const auto& [id, on] : items) {
            ComPtr<IMarloxShellMenu> item;
            edit->GetSubMenu(id, reinterpret_cast<IMarloxShellMenu**>(item.out()));
            if (item) item->SetEnabled(on ? 1 : 0);
        }
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditCut() {
    return guarded(pane_, [&] {
        pane_->view().OnCommand(CParioKoviLabel::CmdCut);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditPaste(std::int32_t PrintCopies) {
    return guarded(pane_, [&] {
        pane_->PasteAndPrint(PrintCopies);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditCopy() {
    return guarded(pane_, [&] {
        pane_->view().OnCommand(CParioKoviLabel::CmdCopy);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditDelete() {
    return guarded(pane_, [&] {
        // The layout is redone only if something was actually deleted.
        if (pane_->view().DeleteSelection()) pane_->LayOut(false);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditSelectAll() {
    return guarded(pane_, [&] {
        pane_->view().SelectAll();
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnPrint(std::int32_t Copies, std::int32_t* Result) {
    return guarded(pane_, [&] {
        const bool printed = pane_->PrintLabel(Copies);
        if (Result) *Result = printed ? 1 : 0;
        return S_OK;
    });
}

// Replaces the current label with the given text and prints one copy. The extent and layout steps
// come before the print so that it works from the new text's layout. The two numbers the host
// sends along are not used.
HRESULT CParioKoviObj::OnTessaro(const QString& Value, std::int32_t, std::int32_t, std::int32_t* Result) {
    return guarded(pane_, [&] {
        pane_->NewLabelWithText(withoutLineFeeds(Value));
        pane_->view().OnContentExtent(0, 0);
        pane_->LayOut(true);
        const bool printed = pane_->PrintLabel(1);
        if (Result) *Result = printed ? 1 : 0;
        return S_OK;
    });
}

HRESULT CParioKoviObj::SetMeasurementUnit(std::int32_t Value) {
    return guarded(pane_, [&] {
        // The unit is stored first, because the refreshes after it show their values in that unit.
        pane_->setMeasurementUnit(Value);
        pane_->FillTapeCombo();
        pane_->UpdateLengthControl();
        pane_->UpdateTapeStatus();
        return S_OK;
    });
}

HRESULT CParioKoviObj::SetPrefOptLong(std::int32_t PrefOpt, std::int32_t Value) {
    if (!pane_) return kNoPane;
    // The shadow is the one option that matters to the pane; other options are accepted and
    // ignored.
    if (PrefOpt == ctShowLabelShadow) pane_->SetShadow(Value != 0);
    return S_OK;
}

HRESULT CParioKoviObj::SetPrefOptBSTR(std::int32_t, const QString&) { return S_OK; }

HRESULT CParioKoviObj::OnSetTextHorzAlignment(std::int32_t Value) {
    return guarded(pane_, [&] {
        // A value outside 0 to 3 changes no alignment, though the label is still laid out again. A
        // valid one is also reported back to the shell, so its own alignment display follows the
        // label.
        if (Value >= 0 && Value <= 3) {
            pane_->view().SetHorizontalAlignment(Value);
            if (pane_->shell()) pane_->shell()->SetTextHorzTextAlignment(Value);
        }
        pane_->view().MarkForLayout();
        pane_->LayOut(false);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnSetTextVertAlignment(std::int32_t) { return S_OK; }

// Handled 0 tells the host that the plug-in did nothing with the click. The other sidebar methods
// give the same answer through this one.
HRESULT CParioKoviObj::OnSidebarAddrBookClick(std::int32_t* Handled) {
    if (Handled) *Handled = 0;
    return S_OK;
}
HRESULT CParioKoviObj::OnSidebarDesignClick(std::int32_t* Handled) { return OnSidebarAddrBookClick(Handled); }
HRESULT CParioKoviObj::OnSidebarHelpClick(std::int32_t* Handled) { return OnSidebarAddrBookClick(Handled); }
HRESULT CParioKoviObj::OnSidebarUserGuideClick(std::int32_t* Handled) { return OnSidebarAddrBookClick(Handled); }
HRESULT CParioKoviObj::OnSidebarMarloxWebsiteClick(std::int32_t* Handled) { return OnSidebarAddrBookClick(Handled); }
HRESULT CParioKoviObj::OnSidebarBuyLabelsClick(std::int32_t* Handled) { return OnSidebarAddrBookClick(Handled); }

// The entry goes in at the caret in place of the selection, and the whole text is selected: the
// next entry replaces it. In a print job each entry is the whole tape, the first one too.
HRESULT CParioKoviObj::OnAddrBookEntrySelect(const QString& AddrStr) {
    return guarded(pane_, [&] {
        CParioKoviLabel& view = pane_->view();
        // The flag is set between StartPrintJob and EndPrintJob. Outside a job, only what is
        // selected gives way to the entry.
        if (printJob_) view.SelectAll();
        view.DeleteSelection();
        // The null face and the -1 size stand for values not given, as in AddText, and the charset
        // is that of the label's default format.
        view.InsertTextAt(withoutLineFeeds(AddrStr), nullptr, -1, -1, view.defaultFormat().CharSet);
        view.SelectAll();
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnTextToolClick() { return S_OK; }
HRESULT CParioKoviObj::OnAddrToolClick() { return S_OK; }
HRESULT CParioKoviObj::OnGraphicToolClick() {
    return guarded(pane_, [&] {
        pane_->InsertGraphic();
        return S_OK;
    });
}
HRESULT CParioKoviObj::OnRectToolClick() { return S_OK; }
HRESULT CParioKoviObj::OnHLineToolClick() { return S_OK; }
HRESULT CParioKoviObj::OnVLineToolClick() { return S_OK; }
HRESULT CParioKoviObj::OnBarcodeToolClick() {
    return guarded(pane_, [&] {
        pane_->InsertBarcode();
        return S_OK;
    });
}
HRESULT CParioKoviObj::OnCounterToolClick() { return S_OK; }
HRESULT CParioKoviObj::OnDateTimeToolClick() {
    return guarded(pane_, [&] {
        pane_->ShowDateDialog();
        return S_OK;
    });
}
HRESULT CParioKoviObj::OnCircularTextToolClick() { return S_OK; }

HRESULT CParioKoviObj::ShowPreferencesTab(std::int32_t ParentHWnd) {
    return guarded(pane_, [&] {
        pane_->ShowPreferences(platform::windowFromHandle(ParentHWnd));
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditUndo() {
    return guarded(pane_, [&] {
        pane_->view().OnCommand(CParioKoviLabel::CmdUndo);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnEditRedo() {
    return guarded(pane_, [&] {
        pane_->view().OnCommand(CParioKoviLabel::CmdRedo);
        return S_OK;
    });
}

HRESULT CParioKoviObj::CanUndo(std::int32_t* Result) {
    if (!pane_) return kNoPane;
    if (Result) *Result = pane_->view().CanUndo() ? 1 : 0;
    return S_OK;
}

HRESULT CParioKoviObj::CanRedo(std::int32_t* Result) {
    if (!pane_) return kNoPane;
    if (Result) *Result = pane_->view().CanRedo() ? 1 : 0;
    return S_OK;
}

HRESULT CParioKoviObj::ClosePreferencesTab(std::int32_t IsCancel) {
    return guarded(pane_, [&] {
        pane_->ClosePreferences(IsCancel != 0);
        return S_OK;
    });
}

HRESULT CParioKoviObj::OnSelectPrinter(const QString& PrinterName, std::int32_t* Result) {
    return guarded(pane_, [&] {
        pane_->SelectPrinter(PrinterName);
        if (Result) *Result = 1;
        return S_OK;
    });
}

HRESULT CParioKoviObj::EnableTessaro(std::int32_t* Result) {
    if (Result) *Result = 1;
    return S_OK;
}

HRESULT CParioKoviObj::EnablePasteButton(std::int32_t* Result) {
    if (!pane_) return kNoPane;
    if (Result) *Result = pane_->view().CanPaste() ? 1 : 0;
    return S_OK;
}

// Treated like an address book entry, so line feeds are removed and, during a print job, the whole
// text is replaced.
HRESULT CParioKoviObj::OnInsertDefaultAddress(const QString& AddrText) { return OnAddrBookEntrySelect(AddrText); }

HRESULT CParioKoviObj::GetSelectedText(QString* SelText, std::int32_t* SelLength) {
    return guarded(pane_, [&] {
        const QByteArray text = pane_->view().selectedText();
        if (SelText) *SelText = platform::decode1252(text);
        // Windows-1252 uses one byte per character, so the byte count is also the length of the
        // decoded string.
        if (SelLength) *SelLength = std::int32_t(text.size());
        return S_OK;
    });
}

HRESULT CParioKoviObj::GetLabelSize(std::int32_t* cx_in_twips, std::int32_t* cy_in_twips) {
    return guarded(pane_, [&] {
        // The page size is handed on without conversion, so the view must keep it in twips, 1440
        // to the inch.
        const QSize page = pane_->view().pageSize();
        if (cx_in_twips) *cx_in_twips = page.width();
        if (cy_in_twips) *cy_in_twips = page.height();
        return S_OK;
    });
}

HRESULT CParioKoviObj::HasFocus(std::int32_t* Result) {
    if (!pane_) return kNoPane;
    if (Result) *Result = pane_->view().HoldsFocus() ? 1 : 0;
    return S_OK;
}

HRESULT CParioKoviObj::OnF1Help() {
    if (!pane_) return kNoPane;
    if (pane_->shell()) pane_->shell()->OnContextHelp(2007);
    return S_OK;
}

// Opens a batch on the printer list and switches address entries to replacing the whole text.
// EndPrintJob has to follow, otherwise later entries would go on replacing everything on the
// label.
HRESULT CParioKoviObj::StartPrintJob() {
    if (!pane_) return kNoPane;
    pane_->printers().BeginBatch();
    printJob_ = true;
    return S_OK;
}

HRESULT CParioKoviObj::EndPrintJob() {
    if (!pane_) return kNoPane;
    pane_->printers().EndBatch();
    printJob_ = false;
    return S_OK;
}

HRESULT CParioKoviObj::OnOpenURL(const QString& URL, bool* Value) {
    return guarded(pane_, [&] {
        const bool loaded = pane_->OpenLabelFromUrl(URL);
        if (Value) *Value = loaded;
        return S_OK;
    });
}

// ---- IMarloxTapeShellExt -------------------------------------------------------------------

HRESULT CParioKoviObj::GetVerticalLabel(std::int32_t* Value) {
    if (!pane_) return kNoPane;
    if (Value) *Value = pane_->view().isVertical() ? 1 : 0;
    return S_OK;
}

HRESULT CParioKoviObj::SetVerticalLabel(std::int32_t Value) {
    return guarded(pane_, [&] {
        pane_->ApplyOrientation(Value != 0, false);
        pane_->LayOut(false);
        // The change came from the host and not from the check box, so the box is set here to
        // match.
        if (pane_->orientationGroup) pane_->orientationGroup->SetCheckedItem(0, Value);
        return S_OK;
    });
}

HRESULT CParioKoviObj::GetTextAlignment(std::int32_t* Value) {
    if (!pane_) return kNoPane;
    if (Value) *Value = pane_->view().verticalAlignment();
    return S_OK;
}

HRESULT CParioKoviObj::SetTextAlignment(std::int32_t Value) {
    // The label counts 0 top, 1 middle, 2 bottom, so the first two numbers trade places: the
    // host's 0 becomes 1 and its 1 becomes 0. Other values leave the alignment alone, but the
    // layout still runs.
    return guarded(pane_, [&] {
        // the host's numbers: 0 middle, 1 top, 2 bottom
        if (Value == 0) pane_->view().SetVerticalAlignment(1);
        else if (Value == 1) pane_->view().SetVerticalAlignment(0);
        else if (Value == 2) pane_->view().SetVerticalAlignment(2);
        pane_->view().MarkForLayout();
        pane_->LayOut(false);
        return S_OK;
    });
}

HRESULT CParioKoviObj::GetBorderMode(std::int32_t* Value) {
    if (!pane_) return kNoPane;
    if (Value) *Value = pane_->view().border();
    return S_OK;
}

HRESULT CParioKoviObj::SetBorderMode(std::int32_t Value) {
    return guarded(pane_, [&] {
        pane_->view().SetBorder(Value);
        // The combo's rows stand in style order, so the border number is also the row to select.
        if (pane_->borderCombo) pane_->borderCombo->SetSelected(Value);
        pane_->LayOut(false);
        return S_OK;
    });
}

HRESULT CParioKoviObj::AddText(const QString& TextString, const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle,
                               std::uint32_t cfMask, std::int32_t Charset, std::int32_t* Retval) {
    return guarded(pane_, [&] {
        constexpr std::uint32_t CFM_FACE = 0x20000000u, CFM_SIZE = 0x80000000u, CFM_CHARSET = 0x08000000u, CFM_STYLES = 0x60Fu;
        // Windows font structures hold 32 characters for a face name including the closing null,
        // so 31 bytes are kept.
        const QByteArray face = ansi(FontName).left(31);
        const bool hasFace = (cfMask & CFM_FACE) && !face.isEmpty();
        // The face is passed as a pointer to a local, valid only during this call. A single style
        // bit in the mask is enough for the whole FontStyle value to be taken.
        pane_->view().InsertTextAt(ansi(TextString), hasFace ? &face : nullptr, (cfMask & CFM_SIZE) ? FontSize : -1,
                                   (cfMask & CFM_STYLES) ? FontStyle : 0, (cfMask & CFM_CHARSET) ? Charset : 1);
        if (Retval) *Retval = 1;
        return S_OK;
    });
}

HRESULT CParioKoviObj::AddBarcode(const QString& Data, std::int32_t Format, std::int32_t Size, std::int32_t TextPos,
                                  std::int32_t* Retval) {
    return guarded(pane_, [&] {
        const bool inserted = pane_->view().InsertBarcodeRecord(ansi(Data), Format, Size, TextPos, nullptr);
        if (Retval) *Retval = inserted ? 1 : 0;
        return S_OK;
    });
}

HRESULT CParioKoviObj::AddPicture(const QString& FileName, std::int32_t* Retval) {
    return guarded(pane_, [&] {
        const bool inserted = pane_->view().InsertPicture(FileName);
        if (Retval) *Retval = inserted ? 1 : 0;
        return S_OK;
    });
}

HRESULT CParioKoviObj::PasteText(std::int32_t* Retval) {
    return guarded(pane_, [&] {
        // The flag limits the paste to text; PastePicture does the same for pictures. The layout
        // runs whether or not anything was pasted.
        const bool pasted = pane_->view().PasteClipboard(CParioKoviLabel::PasteText);
        if (Retval) *Retval = pasted ? 1 : 0;
        pane_->LayOut(false);
        return S_OK;
    });
}

HRESULT CParioKoviObj::PastePicture(std::int32_t* Retval) {
    return guarded(pane_, [&] {
        const bool pasted = pane_->view().PasteClipboard(CParioKoviLabel::PastePictures);
        if (Retval) *Retval = pasted ? 1 : 0;
        pane_->LayOut(false);
        return S_OK;
    });
}

HRESULT CParioKoviObj::AddTapStop(std::int32_t Position, std::int32_t* Value) {
    return guarded(pane_, [&] {
        // Works on a copy and hands the full list back, so the view's own stops change only
        // through SetTabStops. InsertSorted keeps them in order, so the host may add positions in
        // any sequence.
        CTabStopList stops;
        stops.CopyFrom(pane_->view().tabStops());
        stops.InsertSorted(TabStop{0, Position, 0});
        pane_->view().SetTabStops(stops);
        if (Value) *Value = 0;
        return S_OK;
    });
}

HRESULT CParioKoviObj::DeleteTapStop(std::int32_t, std::int32_t* Value) {
    if (Value) *Value = 0;
    return S_OK;
}

HRESULT CParioKoviObj::IsTapeWidthSupported(std::int32_t Width, bool* Value) {
    if (!pane_) return kNoPane;
    // Width is a tape code, not a measurement. The range test comes first, so the printers are
    // asked only about codes 0 to 4: 5 gives false without a query.
    if (Value) *Value = Width >= 0 && Width <= 4 && pane_->printers().IsTapeSupported(Width);
    return S_OK;
}

HRESULT CParioKoviObj::SetTapeWidth(std::int32_t Width, bool* Value) {
    return guarded(pane_, [&] {
        const bool supported = Width >= 0 && Width <= 4 && pane_->printers().IsTapeSupported(Width);
        if (Value) *Value = supported;
        // An unsupported code is reported through Value alone; the call still succeeds, and the
        // label and the combo keep their tape.
        if (!supported) return S_OK;
        pane_->ApplyTapeWidth(Width);
        pane_->LayOut(false);
        if (pane_->tapeCombo) pane_->tapeCombo->SetSelected(Width);
        return S_OK;
    });
}

HRESULT CParioKoviObj::GetLabelLength(std::int32_t* Result) {
    if (!pane_) return kNoPane;
    // 0 stands for automatic length, the same meaning it has in SetLabelLength, so a value read
    // here can be set again later.
    if (Result) *Result = pane_->view().lengthMode() == 1 ? pane_->view().fixedLength() : 0;
    return S_OK;
}

HRESULT CParioKoviObj::SetLabelLength(std::int32_t Value) {
    return guarded(pane_, [&] {
        // Zero selects automatic length, anything else fixed. 2880 switches to fixed mode and
        // stores 2880, while a negative value switches to fixed mode and keeps the length already
        // stored.
        const int mode = Value != 0 ? 1 : 0;
        pane_->ApplyLengthMode(mode);
        if (Value > 0) pane_->view().SetFixedLength(Value);
        // The length field and the mode buttons are refreshed after mode and length are both set,
        // so they show the final state.
        pane_->UpdateLengthControl();
        if (pane_->lengthModeGroup) pane_->lengthModeGroup->SetCheckedItem(mode);
        pane_->LayOut(false);
        return S_OK;
    });
}

}  // namespace tape
