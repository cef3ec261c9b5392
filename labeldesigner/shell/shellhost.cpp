/*
 * Keeps one main window showing either its own label editor or the view of one plug-in. The
 * active_ pointer is the shared state: null means the label editor, and most entry points read it
 * first. Triggering a plug-in record's action leads to Execute, which starts that plug-in or, if
 * the action is checked, stops it; SwitchView, the icon clicks and HideLabelEditor all switch
 * through that trigger and then read active_ to learn whether it worked. LoadShellAddIns thins the
 * manager's list to usable plug-ins, and ReadyToLoadAddIn then builds the icon strip from what is
 * left and picks the start view. FormDestroy stops the active plug-in and releases the shell
 * object and the records.
 */
#include "labeldesigner/shell/shellhost.h"

#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "labeldesigner/shell/controls/toolbarcontrol.h"
#include "labeldesigner/shell/shellobjects.h"
#include "labeldesigner/shell/shellpanels.h"
#include "platform/labelengine/labelengine.h"
#include "platform/labelengine/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace labeldesigner {

using platform::com::HRESULT;

namespace {

// The host's plug-in pictures: picture 0 is the label editor's, n + 1 a plug-in's.
QPixmap viewPicture(int index, bool large) {
    // The large picture is only wider (64 by 32), not taller. Colours repeat after four pictures,
    // so index 5 takes colours[1]; the index must not be negative, since the remainder would then
    // fall before the array.
    QPixmap pm(large ? 64 : 32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(0x2f, 0x6f, 0xb5), QColor(0xc0, 0x60, 0x20), QColor(0x3a, 0x8a, 0x3a),
                              QColor(0x80, 0x40, 0x90)};
    const QColor c = colours[index % 4];
    const QRect r = index == 0 ? QRect(pm.width() / 2 - 11, 3, 22, 26) : QRect(4, 9, pm.width() - 8, 14);
    p.setBrush(c.lighter(160));
    p.setPen(QPen(c, 2));
    p.drawRoundedRect(r, 3, 3);
    p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
    return pm;
}

// Only observes: eventFilter returns false on every path, so the window and the viewport still get
// their events. Its callbacks run before the watched object handles the event.
class HostFilter : public QObject {
public:
    HostFilter(ShellHost& host, std::function<void()> resized, std::function<void()> focused)
        : host_(host), resized_(std::move(resized)), focused_(std::move(focused)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // One filter object is installed on both the window and the viewport, so the watched
        // object has to be compared as well as the event type; a resize of the window itself is
        // ignored here.
        if (e->type() == QEvent::Resize && watched == host_.frm().PadScrollBox->viewport()) resized_();
        else if (e->type() == QEvent::WindowActivate && watched == &host_.frm()) focused_();
        return false;
    }

private:
    ShellHost& host_;
    std::function<void()> resized_, focused_;
};

// A widget in a QToolBar is shown or hidden through the action that wraps it; calling hide() on
// the widget itself does not take effect there. If the widget is not in the toolbar, nothing
// happens.
void showInMainToolbar(TMainFrm& frm, QWidget* w, bool visible) {
    for (QAction* a : frm.MainTB->actions())
        if (frm.MainTB->widgetForAction(a) == w) a->setVisible(visible);
}

// The base width in pixels. The two view switches adjust it by the size hints of the toolbar
// panels that are showing.
constexpr int kMinimumWidth = 560;

}  // namespace

// Null both when the window has no host and when its link is of another class than ShellHost.
ShellHost* shellHostOf(TMainFrm& frm) { return dynamic_cast<ShellHost*>(frm.shellHost.get()); }

void installShellHost(TMainFrm& frm) { frm.shellHost = std::make_unique<ShellHost>(frm); }

// Reports a failure in the log and in a box, then returns normally. A caller that must stop on
// failure tests the HRESULT itself, as ZoomPluginToFit does. The cast to an unsigned 32-bit value
// gives the usual eight hex digits, for example 0x80004005.
void ShellHost::check(HRESULT h, const QString& call) {
    if (platform::com::succeeded(h)) return;
    const QString text = QStringLiteral("The shell add-in failed (%1, error 0x%2).")
                             .arg(call)
                             .arg(static_cast<quint32>(h), 8, 16, QLatin1Char('0'));
    LogMessage(0, text);
    mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok);
}

bool ShellHost::ZoomPluginToFit(TMainFrm& frm, shellapi::IMarloxShellExtensible& plugin) {
    std::int32_t cx = 0, cy = 0;
    const HRESULT sized = plugin.GetLabelSize(&cx, &cy);
    check(sized, QStringLiteral("GetLabelSize"));
    if (platform::com::failed(sized)) return false;
    // The plug-in gives its size in twips, 1440 to the inch: 2880 twips at 96 pixels per inch
    // become 2880 * 96 / 1440 = 192 pixels. The lower bound of 1 keeps an empty label from passing
    // a zero size to the fit.
    const int px = std::max(1, labelengine::mulDiv(cx, frm.ScreenPpi, 1440));
    const int py = std::max(1, labelengine::mulDiv(cy, frm.ScreenPpi, 1440));
    frm.SetZoomPercent(frm.FitZoomPercent(px, py));  // the same fit as the label editor's
    // The window's zoom is set first, so the plug-in hears the value the window settled on. If
    // OnZoom fails, the window keeps the new zoom.
    const HRESULT zoomed = plugin.OnZoom(frm.Zoom);
    check(zoomed, QStringLiteral("OnZoom"));
    return platform::com::succeeded(zoomed);
}

ShellHost::ShellHost(TMainFrm& frm) : frm_(frm) {
    toolbarControlFactory() = defaultToolbarControls();
    ToolbarControlServices& services = toolbarControlServices();
    services.hostError = [](HRESULT h, const QString& call) { check(h, call); };
    // Captures this, which is why the destructor empties the services. With no active plug-in the
    // answer is S_OK, so the caller sees no error.
    services.focusActivePlugin = [this]() -> HRESULT {
        return active_ && active_->plugin ? active_->plugin->SetFocus() : platform::com::S_OK;
    };
    services.forgetIdentifier = [](std::int32_t id) { removeShellObject(id); };
    manager_ = std::make_unique<TShellAddInMgr>(*frm.options().registry);
    // Connects the records' actions to Execute. It has to happen before anything triggers an
    // action, since all view switching depends on it.
    for (auto& a : manager_->list()) a->onExecute = [this](TShellAddIn& r) { Execute(r); };
    paneFilter_ = new TMarloxShellExtPanel(frm.DrawingPad, frm.menuBar());
    filters_ = new HostFilter(*this, [this] { padScrollBoxResized(); },
                              [this] {
                                  // the keyboard goes back to the plug-in only from its own view
                                  if (active_ && active_->plugin && frm_.PadScrollBoxIsActiveControl()) active_->plugin->SetFocus();
                              });
    // The window owns the filter object and deletes it. It is also the context of the clipboard
    // connection below, so that connection ends when the filter is deleted.
    filters_->setParent(&frm);
    // The viewport is watched rather than the scroll box because its size, without frame and
    // scroll bars, is the room offered to a plug-in.
    frm.PadScrollBox->viewport()->installEventFilter(filters_);
    frm.installEventFilter(filters_);
    // what the plug-in can paste changes with the clipboard: the Paste button follows
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, filters_, [this] {
        if (active_) frm_.UpdatePasteButton();
    });
    // the icon strip heads the sidebar; until the window has one, a panel of its own at the left
    if (auto* top = frm.findChild<QWidget*>(QStringLiteral("SidebarTopPanelHolder"))) {
        icons_ = new TShellExtIconPanel(top);
        if (top->layout()) top->layout()->addWidget(icons_);
    } else {
        auto* dock = new QDockWidget(&frm);
        dock->setObjectName(QStringLiteral("LeftAreaPanel"));
        // An empty widget as the title bar is the Qt way to show a dock without one.
        dock->setTitleBarWidget(new QWidget(dock));
        dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        auto* holder = new QWidget(dock);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(2, 2, 2, 2);
        icons_ = new TShellExtIconPanel(holder);
        icons_->setMinimumWidth(96);
        l->addWidget(icons_);
        l->addStretch(1);
        dock->setWidget(holder);
        frm.addDockWidget(Qt::LeftDockWidgetArea, dock);
        dock->hide();  // shown with two views or more
    }
}

// The services go first because their functions capture this host. FormDestroy may have run
// already; it leaves shell_ null, so the host's single reference is not released twice.
ShellHost::~ShellHost() {
    toolbarControlServices() = ToolbarControlServices{};
    if (shell_) shell_->Release();
    shell_ = nullptr;
    manager_.reset();
}

// Calls OnStop directly instead of triggering the action, so closing asks no save question here
// and does not bring the label editor back. active_ is cleared before the list, as it points at
// one of the records being destroyed.
void ShellHost::FormDestroy() {
    if (active_ && active_->plugin && shell_) active_->plugin->OnStop(shell_);
    active_ = nullptr;
    if (shell_) shell_->Release();
    shell_ = nullptr;
    manager_->list().clear();  // every plug-in released
}

// Takes a record out of the strip and the manager. The caller must not use the pointer afterwards.
// active_ is cleared without OnStop, so a running plug-in has to be dealt with before this call.
void ShellHost::removeAddIn(TShellAddIn* addIn) {
    if (!addIn) return;
    if (active_ == addIn) active_ = nullptr;
    if (addIn->iconIndex >= 0 && icons_) {
        // The index is copied before the icons close up: when icon 2 is removed, the plug-in that
        // had icon 3 now has icon 2, and every higher index drops by one in the same way.
        const int gone = addIn->iconIndex;
        icons_->RemoveIcon(gone);
        for (auto& a : manager_->list())
            if (a->iconIndex > gone) --a->iconIndex;
    }
    manager_->remove(addIn);
}

void ShellHost::GetShellAddInPrinters(TShellAddIn& addIn) {
    if (!addIn.plugin) return;
    LogMessage(1, addIn.name + QStringLiteral("'s GetShellAddInPrinters()"));
    // An unset list means the plug-in has not been asked yet; a set but empty one means it
    // supports no printer. Later calls therefore skip the enumeration and only refresh the roll
    // panel.
    if (!addIn.printers) {
        addIn.printers = QStringList();
        addIn.printerMarks.clear();
        // the printers of the maker's line found at the start, with their driver's category and
        // attributes
        frm_.EnumMarloxPrinters();
        for (const TMarloxPrinterInfo& p : frm_.PrinterInfos) {
            // A printer without driver data is still offered to the plug-in, with zero for
            // category and attributes.
            const std::int32_t category = p.driver ? static_cast<std::int32_t>(p.driver->category) : 0;
            const std::int32_t attributes = p.driver ? static_cast<std::int32_t>(p.driver->attributes) : 0;
            // Both start at zero for each printer, so a plug-in that writes nothing back counts as
            // not supporting it.
            std::int32_t selected = 0, result = 0;
            LogMessage(1, QStringLiteral("printer name = %1, driver name = %2, Selected = %3, Category = %4, Attributes = %5")
                              .arg(p.printerName, p.driverName)
                              .arg(selected)
                              .arg(category)
                              .arg(attributes));
            addIn.plugin->OnEnumPrinter(p.driverName, p.printerName, &selected, category, attributes, &result);
            if (result == 0)
                LogMessage(1, QStringLiteral("printer ") + p.printerName + QStringLiteral(" is not a supported printer by addin ") + addIn.name);
            else if (!addIn.printers->contains(p.displayName)) {
                LogMessage(1, QStringLiteral("printer ") + p.printerName + QStringLiteral(" is supported by addin ") + addIn.name);
                // The name and its mark are appended together, because printerEntries pairs the
                // two lists by position. A second printer with the same display name is skipped,
                // and the first one's mark stays.
                addIn.printers->append(p.displayName);
                addIn.printerMarks.append(selected != 0);
            }
        }
    }
    frm_.UpdateRollPanel(printerEntries(addIn));
    LogMessage(1, QStringLiteral("Done with GetShellAddInPrinters()"));
}

std::vector<TMainFrm::PrinterEntry> ShellHost::printerEntries(const TShellAddIn& addIn) {
    std::vector<TMainFrm::PrinterEntry> entries;
    // value(i) gives false when there is no mark at that position, so a short mark list does not
    // go out of range.
    if (addIn.printers)
        for (qsizetype i = 0; i < addIn.printers->size(); ++i)
            entries.push_back({addIn.printers->at(i), addIn.printerMarks.value(i)});
    return entries;
}

// The index counts in the active plug-in's own printer list, the order printerEntries hands out.
// It returns false for an index out of range, for a name no longer among the installed printers
// and for a printer the plug-in refuses; the marks then stay as they were.
bool ShellHost::SelectPluginPrinter(int index) {
    if (!active_ || !active_->plugin || !active_->printers || index < 0 || index >= active_->printers->size())
        return false;
    const QString& shown = active_->printers->at(index);
    for (const TMarloxPrinterInfo& p : frm_.InstalledPrinters) {
        // The list holds display names only, while OnSelectPrinter wants the printer name, so the
        // entry is looked up again by its display name.
        if (p.displayName != shown) continue;
        std::int32_t result = 0;
        active_->plugin->OnSelectPrinter(p.printerName, &result);
        if (result == 0) return false;
        // the plug-in took it: it alone is marked in the plug-in's list
        active_->printerMarks = QList<bool>(active_->printers->size(), false);
        // The mark list was just rebuilt to the length of the printer list, which the index was
        // checked against on entry.
        active_->printerMarks[index] = true;
        return true;
    }
    return false;
}

bool ShellHost::PluginPasteEnabled() {
    // Starts at zero, so Paste is off when no plug-in is active or when it gives no answer.
    std::int32_t enabled = 0;
    if (active_ && active_->plugin) active_->plugin->EnablePasteButton(&enabled);
    return enabled != 0;
}

void ShellHost::LoadShellAddIns() {
    LogMessage(1, QStringLiteral("Loading shell addins, count = %1").arg(manager_->count()));
    // Runs from the end because removeAddIn shortens the list: of three records, taking out item 2
    // leaves items 0 and 1 where they were, so none is skipped.
    for (int i = manager_->count() - 1; i >= 0; --i) {
        TShellAddIn* a = manager_->item(i);
        LogMessage(1, QStringLiteral("Loading addin = ") + a->name);
        if (!a->LoadAddIn()) {
            LogMessage(1, QStringLiteral("Addin failed to load, removing it from the addin manager"));
            removeAddIn(a);
            continue;
        }
        LogMessage(1, QStringLiteral("enumerating printers for addin"));
        GetShellAddInPrinters(*a);
        // The list can also be unset here, when the record has no plug-in object and the printer
        // pass returned at once.
        if (!a->printers || a->printers->isEmpty()) {
            LogMessage(1, QStringLiteral("no printer supported by addin is intalled, removing addin from the addin manager"));
            removeAddIn(a);
        }
    }
}

// Runs the start in a fixed order: icon strip, choice of the start plug-in, its activation, and
// the label editor's start label if no plug-in ended up active. It relies on the list being
// thinned already, since the count of plug-ins decides both the strip and the fallback.
void ShellHost::ReadyToLoadAddIn() {
    // the label editor's printers decide the roll panel again until a plug-in's view is shown
    frm_.UpdateRollPanel(frm_.labelPrinterEntries());
    const bool editor = frm_.LabelEditorAvailable;
    const int plugins = manager_->count();
    // A single view needs no strip: the label editor with 0 plug-ins, or 1 plug-in without the
    // label editor. The label editor with 1 plug-in gives two icons.
    if (!(editor && plugins == 0) && !(!editor && plugins == 1)) BuildIconStrip(editor);
    // the start view: the plug-in of a file named on the command line, else the one used last,
    // else, without label printers, the first one
    LogMessage(1, QStringLiteral("loading last used file and switch to the proper addin"));
    TShellAddIn* start = nullptr;
    bool fromCommandLine = frm_.OpenFromCommandLine && !frm_.CurrentFile.isEmpty();
    // A copy is needed because activating a plug-in overwrites CurrentFile with the plug-in's
    // default name, and OnOpen further down still needs the path from the command line.
    const QString file = frm_.CurrentFile;
    if (fromCommandLine) {
        start = manager_->forFile(file);
        // a document neither a plug-in nor the label editor takes is set aside: the start goes on
        // with the start label, in the view it would have shown without the document
        const QString pattern = QStringLiteral("*.") + QFileInfo(file).suffix().toUpper();
        // Both sides are in upper case, so the suffixes abc and ABC are treated alike. The label
        // editor's file types count only while the label editor is available.
        if (!start && !(editor && labelFileTypes().toUpper().contains(pattern))) {
            fromCommandLine = false;
            frm_.CurrentFile = frm_.settings.startFile;
            // A start file that no longer exists is dropped, so the start goes on without a file
            // name.
            if (!frm_.CurrentFile.isEmpty() && !QFileInfo(frm_.CurrentFile).isFile()) frm_.CurrentFile.clear();
        }
    }
    if (start) LogMessage(1, QStringLiteral("switching to addin ") + start->name);
    frm_.profiler("sec5");
    // Used only in the log text: 1 for a plug-in chosen by file or by last use, 2 for the first
    // available one.
    int errorKind = 1;
    if (!start && !fromCommandLine) {
        LogMessage(1, QStringLiteral("Loading the last used addin"));
        if (!frm_.settings.lastUsedShellAddIn.isEmpty()) start = manager_->findByGuid(frm_.settings.lastUsedShellAddIn);
        if (start) LogMessage(1, QStringLiteral("loading last used addin ") + start->name);
        if (!start && !editor && plugins > 0) {
            start = manager_->item(0);
            errorKind = 2;
            LogMessage(1, QStringLiteral("loading first available addin ") + start->name);
        }
    }
    if (start) {
        // While this is set, Execute logs a failed start without showing its box.
        starting_ = true;
        try {
            SwitchView(start);
            // Execute catches its own exceptions, so a failed start comes back here as a normal
            // return. Comparing active_ is what reveals it, and the throw leads to the same
            // clean-up as a failure in OnOpen.
            if (active_ != start) throw std::runtime_error("not activated");
            // The file is opened only by the plug-in that claims it; a plug-in chosen by last use
            // comes here with fromCommandLine false.
            if (start == manager_->forFile(file) && fromCommandLine) {
                std::int32_t result = 0;
                QString name;
                start->plugin->OnOpen(file, &name, 1, &result);
                if (result != 0) start->plugin->GetDefaultFileName(&frm_.CurrentFile);  // the plug-in names it
                frm_.UpdateCaptionAndStatus();
            }
        } catch (...) {
            LogMessage(0, QStringLiteral("Error: %1: Failed to load Pexa Shell Plugin: ").arg(errorKind) + start->GUID);
            // True when the failure came after activation, for instance from OnOpen. The label
            // editor has to be back before removeAddIn takes the record away. When Execute itself
            // failed, it has already done this.
            if (active_ == start) {
                active_ = nullptr;
                start->action->setChecked(false);
                ShowLabelEditor();
            }
            removeAddIn(start);
            startViewFailed_ = true;
        }
        starting_ = false;
    }
    frm_.profiler("sec6");
    if (!active_) {
        // Marks the first showing as done, so a later ShowLabelEditor does not read the start
        // label from its file a second time.
        labelEditorShownOnce_ = true;
        TGABObj(frm_).Apply();  // the start label
    }
    // Counted again rather than taken from plugins, because a plug-in that failed to start has
    // been removed by now. The dock is not found when the strip sits in the sidebar.
    const int views = manager_->count() + (editor ? 1 : 0);
    if (auto* dock = frm_.findChild<QDockWidget*>(QStringLiteral("LeftAreaPanel"))) dock->setVisible(views >= 2);
    frm_.profiler("sec6.1");
    if (icons_ && !active_ && editor) icons_->select(0);
}

// Adding the label editor first gives it index 0, which the select(0) and Item(0) calls elsewhere
// depend on whenever LabelEditorAvailable is true.
void ShellHost::BuildIconStrip(bool withLabelEditorIcon) {
    if (!icons_) return;
    if (withLabelEditorIcon) {
        const int i = icons_->AddIcon(viewPicture(0, false), viewPicture(0, true), QStringLiteral("Label Editor"),
                                      QStringLiteral("Label Editor"));
        // The label editor has no action of its own: its icon triggers the active plug-in's
        // checked action, which stops that plug-in and so uncovers the editor. With the editor
        // already showing, the click does nothing.
        icons_->Item(i)->onClick = [this](TShellExtIconRec&) {
            if (active_) active_->action->trigger();
        };
    }
    for (auto& a : manager_->list()) {
        QString caption;
        if (a->plugin) a->plugin->GetFriendlyComponentName(&caption);
        a->iconIndex = icons_->AddIcon(viewPicture(a->bitmapIndex + 1, false), viewPicture(a->bitmapIndex + 1, true),
                                       caption, caption);
        // The click handler keeps the record's address, not the loop variable, which refers to a
        // slot in the list. removeAddIn takes the icon away together with the record.
        TShellAddIn* rec = a.get();
        icons_->Item(a->iconIndex)->onClick = [rec](TShellExtIconRec&) { rec->action->trigger(); };
    }
}

// Execute calls this before OnStart, so the plug-in knows the unit, font and options before it
// builds its view.
void ShellHost::SendPreferencesToPlugin(TShellAddIn& a) {
    using namespace shellapi;
    if (!a.plugin) return;
    const UserSettings& s = frm_.settings;
    QFont font;
    const int charset = TextToFont(font, s.defaultFont);
    a.plugin->SetMeasurementUnit(s.metricUnits ? ctMetric : ctEnglish);
    a.plugin->SetPrefOptBSTR(ctDefaultLogoFile, s.defaultLogoFile);
    a.plugin->SetPrefOptLong(ctSupressSavePrompt, s.suppressSavePrompt ? 1 : 0);
    a.plugin->SetPrefOptLong(ctPasteAndPrint, s.autoPrint ? 1 : 0);
    a.plugin->SetPrefOptLong(ctMinimizeToSysTray, s.startAsTray ? 1 : 0);
    a.plugin->SetPrefOptLong(ctDisplayRulers, s.displayRulers ? 1 : 0);
    a.plugin->SetPrefOptBSTR(ctFontName, font.family());
    a.plugin->SetPrefOptLong(ctFontSize, font.pointSize());
    // The styles are added as bits: bold 1, italic 2, underline 4, strikeout 8. Bold and
    // underlined gives 5.
    a.plugin->SetPrefOptLong(ctFontStyles, (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                                               (font.strikeOut() ? 8 : 0));
    a.plugin->SetPrefOptLong(ctFontCharset, charset);
    a.plugin->SetPrefOptLong(ctShowLabelShadow, s.showShadows ? 1 : 0);
}

// False when there is no such plug-in, when the user cancelled leaving the present view, or when
// the start failed; true at once if it is already showing.
bool ShellHost::SwitchToTapeView() {
    TShellAddIn* tape = manager_->tapeAddIn();
    if (!tape) return false;
    SwitchView(tape);
    return active_ == tape;
}

// Switches in two steps, stop and then start, so between two plug-ins the label editor is shown
// for a moment. Either step can be refused, which shows only in active_.
void ShellHost::SwitchView(TShellAddIn* addIn) {
    if (addIn == active_) return;
    if (active_) {
        TShellAddIn* was = active_;
        was->action->trigger();  // stops it
        if (active_ == was) return;  // the save question was cancelled
    }
    if (addIn) {
        addIn->action->trigger();
        // The icon is selected only after a successful start; a failed one leaves the label editor
        // showing.
        if (icons_ && active_ == addIn) icons_->select(addIn->iconIndex);
    } else if (icons_ && frm_.LabelEditorAvailable) {
        icons_->select(0);
    }
}

namespace {

// The save question for a plug-in's label: true when the user cancelled (or the save failed).
bool querySavePlugin(TMainFrm& frm, TShellAddIn& a, bool answered) {
    // Returning false means the switch may go on. It does so without asking when the question was
    // already answered, when the program was started by automation, when prompts are turned off,
    // or when there is nothing to ask.
    if (answered || frm.AutomationStart || frm.settings.suppressSavePrompt || !a.plugin) return false;
    std::int32_t modified = 0;
    a.plugin->IsLabelModified(&modified);
    if (modified == 0) return false;
    const auto answer = mainFrmDialogs().message(
        QMessageBox::Question, QStringLiteral("The current label has been modified. Do you want to save it first?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) {
        a.plugin->SetFocus();
        return true;
    }
    if (answer == QMessageBox::Yes) {
        if (frm.CurrentFile.trimmed().isEmpty()) {
            if (frm.fileCommands.saveAs) {
                // Save As reports its result only through this flag, so it is cleared first;
                // otherwise a true left from an earlier save would pass for success when the user
                // cancels.
                frm.SaveSucceeded = false;
                frm.fileCommands.saveAs(frm);
                return !frm.SaveSucceeded;
            }
            // The label has no name and there is no Save As command to give it one, so it cannot
            // be saved and the switch is held back.
            return true;
        }
        std::int32_t saved = 0;
        a.plugin->OnSave(frm.CurrentFile, 0, &saved);
        return saved == 0;
    }
    return false;
}

// The View menu's title shows while the menu has an item to show: in a plug-in's view View
// Designer is hidden, and an empty menu opened from the bar stays open out of sight and takes
// the next click.
void showViewMenuTitle(TMainFrm& frm) {
    bool any = false;
    for (QAction* a : frm.ViewMenu->actions()) any = any || (a->isVisible() && !a->isSeparator());
    frm.ViewMenu->menuAction()->setVisible(any);
}

}  // namespace

// Prepares the window for a plug-in while active_ still names the view being left: null for the
// label editor, otherwise another plug-in. It returns false when the user cancels, and the caller
// must then not activate the new plug-in.
bool ShellHost::HideLabelEditor(TShellAddIn& addIn) {
    if (!active_) {
        if (frm_.RTFEditor()->isOpen()) frm_.RTFEditor()->FormClose();
        QMessageBox::StandardButton answer = QMessageBox::No;
        if (!saveQuestionAnswered && frm_.QuerySaveLabel(answer)) return false;
        frm_.Pad->hide();
        // The answer starts as No, so a question that was already answered elsewhere counts as No
        // here. The label is then reverted to its file, if it has one.
        if (answer == QMessageBox::No && !frm_.CurrentFile.isEmpty() && frm_.fileCommands.revert)
            frm_.fileCommands.revert(frm_);
    } else {
        frm_.Pad->hide();
    }
    frm_.LabelEditorMenu->menuAction()->setVisible(false);
    frm_.DesignerTB->setVisible(false);
    frm_.DesignerModeMenu->setChecked(false);
    frm_.DesignerModeMenu->setVisible(false);
    if (active_) {
        TShellAddIn* was = active_;
        was->action->trigger();
        if (active_ == was) return false;  // it stays
        // Stopping the other plug-in went through ShowLabelEditor, which showed the pad and the
        // designer items again, so they are hidden a second time.
        frm_.Pad->hide();
        frm_.DesignerTB->setVisible(false);
        frm_.DesignerModeMenu->setVisible(false);
    } else {
        // CurrentFile is about to carry the plug-in's document name. The label editor's file is
        // kept here, and ShowLabelEditor puts it back.
        labelEditorFile_ = frm_.CurrentFile;
    }
    showViewMenuTitle(frm_);
    GetShellAddInPrinters(addIn);
    if (!addIn.printers || addIn.printers->isEmpty())
        mainFrmDialogs().message(QMessageBox::Critical,
                                 QStringLiteral("This program requires a Marlox printer. Please re-install your printer driver."),
                                 QMessageBox::Ok);
    frm_.BuildPrinterMenu(printerEntries(addIn));
    showInMainToolbar(frm_, frm_.MRUListBoxPanel, false);
    // The hidden recent files panel gives up its width and a visible roll panel adds its own: with
    // hints of 120 and 80 the minimum is 560 - 120 + 80 = 520.
    frm_.setMinimumWidth(kMinimumWidth - frm_.MRUListBoxPanel->sizeHint().width() +
                         (frm_.DualRollPanel->isVisible() ? frm_.DualRollPanel->sizeHint().width() : 0));
    // Print shows whose view prints: the plug-in's picture
    setPrintPicture(16 + addIn.bitmapIndex);
    return true;
}

// Values from 16 up stand for plug-in pictures: bitmapIndex 2 is passed as 18, and 18 - 16 + 1 = 3
// picks that plug-in's picture. Lower values clear the icon.
void ShellHost::setPrintPicture(int index) {
    frm_.PrintPicture = index;
    if (QAction* print = frm_.findChild<QAction*>(QStringLiteral("Print1")))
        print->setIcon(index >= 16 ? QIcon(viewPicture(index - 16 + 1, false)) : QIcon());
}

void ShellHost::RemovePluginItems() {
    if (shell_) shell_->RemovePluginItems();
    removePluginMenuItems(frm_.menuBar());
    for (QLabel* p : frm_.StatusPanels) p->clear();
}

// Undoes HideLabelEditor. The callers clear active_ and uncheck the action first, so the window
// already counts as being in the label editor while its menus, printers and file name are
// restored.
void ShellHost::ShowLabelEditor() {
    frm_.LabelEditorMenu->menuAction()->setVisible(true);
    if (frm_.ZoomToFitAction->isChecked()) frm_.ZoomToFit();
    frm_.DesignerModeMenu->setVisible(true);
    showViewMenuTitle(frm_);
    frm_.DisableFormatControls();
    showInMainToolbar(frm_, frm_.MRUListBoxPanel, true);
    frm_.setMinimumWidth(kMinimumWidth + (frm_.DualRollPanel->isVisible() ? frm_.DualRollPanel->sizeHint().width() : 0));
    frm_.DesignerTB->setVisible(frm_.DesignerMode);
    frm_.DesignerModeMenu->setChecked(frm_.DesignerMode);
    frm_.HRuler->EnableTabStop = false;
    frm_.TabStopSymbol1->setVisible(false);
    frm_.CurrentFile = labelEditorFile_;
    RemovePluginItems();
    frm_.BuildPrinterMenu(frm_.labelPrinterEntries());
    frm_.UpdateRollPanel(frm_.labelPrinterEntries());
    // Reached the first time the label editor appears after a start in a plug-in's view, when its
    // start label has not been loaded yet. ReadLabelFile returns zero on failure, in which case
    // the most recent file is merely preselected.
    if (!labelEditorShownOnce_) {
        labelEditorShownOnce_ = true;
        if (!labelEditorFile_.trimmed().isEmpty() && labelengine::engine().ReadLabelFile(labelEditorFile_) != 0) {
            TGABObj(frm_).Apply();
            frm_.AddRecentFile(labelEditorFile_, true);
            // the roll this label type was printed on, as after opening it
            frm_.SetRollSelection(frm_.GetRollForLabel());
            if (labelengine::engine().IsModified()) frm_.CurrentFile.clear();
        } else if (!frm_.settings.recentFiles.isEmpty()) {
            frm_.MRULabelFilesLsb->setCurrentIndex(0);  // the last label is a pick away
        }
    }
    frm_.RefreshLabelView();
    frm_.HRuler->SetRubberBand(0, 0);
    frm_.VRuler->SetRubberBand(0, 0);
    frm_.Pad->show();
    setPrintPicture(2);
    frm_.UpdatePasteButton();
    frm_.UpdateCaptionAndStatus();
}

// The sizes come from the plug-in, so zero or negative values are raised to one pixel.
void ShellHost::sizePane(int cx, int cy) { pane()->resize(std::max(1, cx), std::max(1, cy)); }

void ShellHost::padScrollBoxResized() {
    if (!active_ || !active_->plugin) return;
    const QSize s = frm_.PadScrollBox->viewport()->size();
    std::int32_t cx = s.width(), cy = s.height();
    // The size goes both ways: the plug-in is offered the viewport's size and may change it.
    // Offered 800 by 600 and answering 400 by 600, it gets a pane of 400 by 600.
    active_->plugin->SetSize(&cx, &cy);
    active_->viewWidth = cx;
    active_->viewHeight = cy;
    sizePane(cx, cy);
}

// The action's check mark decides the direction: checked stops this plug-in, unchecked starts it.
// The mark and active_ are changed together on each path, failures included, because the next
// trigger depends on their agreeing.
void ShellHost::Execute(TShellAddIn& a) {
    if (!a.LoadAddIn()) return;
    // Created at the first switch and shared by all plug-ins after that; FormDestroy or the
    // destructor gives the host's reference back.
    if (!shell_) shell_ = new TMarloxShell(*this);
    QAction* action = a.action.get();
    try {
        if (action->isChecked()) {
            // The user cancelled or the save failed, so the plug-in stays active and checked. The
            // label editor's icon is deselected, since a click on it may have led here.
            if (querySavePlugin(frm_, a, saveQuestionAnswered)) {
                if (icons_ && frm_.LabelEditorAvailable) icons_->Item(0)->SetSelected(false);
                frm_.UpdateCaptionAndStatus();
                return;
            }
            a.plugin->OnStop(shell_);
            if (icons_ && a.iconIndex >= 0) icons_->Item(a.iconIndex)->SetSelected(false);
            active_ = nullptr;
            action->setChecked(false);
            ShowLabelEditor();
            if (icons_ && frm_.LabelEditorAvailable) icons_->select(0);
        } else {
            // Must come before active_ is set, because HideLabelEditor reads active_ to find out
            // which view it is leaving.
            if (!HideLabelEditor(a)) {
                if (icons_ && a.iconIndex >= 0) icons_->Item(a.iconIndex)->SetSelected(false);
                frm_.UpdateCaptionAndStatus();
                return;
            }
            if (icons_ && frm_.LabelEditorAvailable) icons_->Item(0)->SetSelected(false);
            // Set before the calls into the plug-in, so that the handler below can tell a failure
            // during activation, which needs the label editor back, from one before it.
            active_ = &a;
            action->setChecked(true);
            const QSize box = frm_.PadScrollBox->viewport()->size();
            a.viewWidth = box.width();
            a.viewHeight = box.height();
            a.plugin->OnZoom(frm_.Zoom);
            const QColor pad = frm_.PadScrollBox->palette().color(QPalette::Dark);
            // Packs the colour with red in the lowest byte: red 255, green 128, blue 0 gives 255 +
            // 128 * 256 = 33023, or 0x80FF.
            a.plugin->SetViewBackground(static_cast<std::uint32_t>(pad.red() | pad.green() << 8 | pad.blue() << 16));
            SendPreferencesToPlugin(a);
            // Zoom, background and preferences have been sent by now. The view size may be changed
            // by the plug-in, and the result is what SetSize and the pane get next.
            const HRESULT started = a.plugin->OnStart(shell_, &a.viewWidth, &a.viewHeight);
            if (platform::com::failed(started)) throw std::runtime_error("OnStart failed");
            QString name;
            a.plugin->GetDefaultFileName(&name);
            frm_.CurrentFile = name;
            a.plugin->SetSize(&a.viewWidth, &a.viewHeight);
            sizePane(a.viewWidth, a.viewHeight);
            if (frm_.ZoomToFitAction->isChecked()) ZoomPluginToFit(frm_, *a.plugin.get());
            if (icons_ && a.iconIndex >= 0) icons_->select(a.iconIndex);
            frm_.PadScrollBox->setFocus();
            a.plugin->SetFocus();
            frm_.UpdatePasteButton();
            // Stored only once the start has come through, so a plug-in that fails here is not
            // remembered as the last one used.
            frm_.settings.lastUsedShellAddIn = a.GUID;
        }
    } catch (...) {
        // the activation stopped: the label editor comes back
        LogMessage(0, QStringLiteral("Error: the shell add-in could not be started: ") + a.GUID);
        if (active_ == &a) {
            active_ = nullptr;
            action->setChecked(false);
            ShowLabelEditor();
        }
        // The icon is deselected even if activation had not begun, as a click may have selected
        // it.
        if (icons_ && a.iconIndex >= 0 && icons_->Item(a.iconIndex)) icons_->Item(a.iconIndex)->SetSelected(false);
        if (!starting_)
            mainFrmDialogs().message(QMessageBox::Critical, QStringLiteral("The shell add-in could not be started."),
                                     QMessageBox::Ok);
    }
    frm_.UpdateCaptionAndStatus();
}

// Passes a designer tool on to the active plug-in. The vertical flag matters only for lines; kinds
// without a case are ignored, as is any call while the label editor is showing.
void ShellHost::DesignerToolClick(int tool, bool vertical) {
    if (!active_ || !active_->plugin) return;
    shellapi::IMarloxShellExtensible& p = *active_->plugin.get();
    switch (tool) {
    case labelengine::KindText: p.OnTextToolClick(); break;
    case labelengine::KindAddress: p.OnAddrToolClick(); break;
    case labelengine::KindGraphic: p.OnGraphicToolClick(); break;
    case labelengine::KindRectangle: p.OnRectToolClick(); break;
    case labelengine::KindLine: vertical ? p.OnVLineToolClick() : p.OnHLineToolClick(); break;
    case labelengine::KindBarcode: p.OnBarcodeToolClick(); break;
    case labelengine::KindCounter: p.OnCounterToolClick(); break;
    case labelengine::KindDateTime: p.OnDateTimeToolClick(); break;
    case labelengine::KindCurvedText: p.OnCircularTextToolClick(); break;
    default: break;
    }
}

}  // namespace labeldesigner
