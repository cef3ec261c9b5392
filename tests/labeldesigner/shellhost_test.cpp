// The shell plug-in host, with a recording plug-in module loaded through the real manager: the
// registry list, the activation order, the view switch and what a plug-in adds to the window.
#include <cmath>
#include <gtest/gtest.h>

#include <map>

#include "mainframefixture.h"
#include "labeldesigner/automation/marloxtape.h"
#include "labeldesigner/automation/tapeviewwindow.h"
#include <QScopeGuard>

#include "labeldesigner/common/automationstate.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/commands/traycommands.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "labeldesigner/shell/controls/tbspinctrl.h"
#include "labeldesigner/shell/shellobjects.h"
#include "labeldesigner/shell/shellpanels.h"
#include "labeldesigner/shellapi/shellcontrols.h"
#include "layoutcheck.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLibrary>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace labeldesigner;
using namespace labeldesigner::shellapi;
using platform::com::ComPtr;
using platform::com::S_FALSE;
using platform::com::S_OK;

namespace {

const char* kA = "{6A1F0E11-1111-4C11-9111-0000000000A1}";
const char* kB = "{6A1F0E11-2222-4C22-9222-0000000000B2}";
const char* kUnregistered = "{6A1F0E11-3333-4C33-9333-0000000000C3}";
const QString kTape = QStringLiteral("{B2113B6F-760D-49CF-A3DC-F75B108CCA34}");

struct FakeModule {
    QLibrary lib{QStringLiteral(FAKE_SHELL_PLUGIN)};
    using Configure = void (*)(const char*, const char*, const char*);
    using Calls = QStringList* (*)();
    using Reset = void (*)();
    FakeModule() {
        lib.load();
        reinterpret_cast<Reset>(lib.resolve("FakeShellReset"))();
    }
    void configure(const QString& clsid, const char* name, const char* behaviour = "") {
        reinterpret_cast<Configure>(lib.resolve("FakeShellConfigure"))(clsid.toLatin1().constData(), name, behaviour);
    }
    QStringList& calls() { return *reinterpret_cast<Calls>(lib.resolve("FakeShellCalls"))(); }
    // the calls of one plug-in after its printer pass
    QStringList after(const QString& prefix, const QString& first) {
        QStringList out;
        bool on = false;
        for (const QString& c : calls()) {
            if (!c.startsWith(prefix)) continue;
            if (c == prefix + first) on = true;
            if (on) out << c.mid(prefix.size());
        }
        return out;
    }
};

struct ShellHostFixture : MainFrmFixture {
    FakeModule fake;
    ShellHostFixture() {
        withShellHost = true;
        platform::setStationHome(dir.path());  // the class registry is the designer's store
        printers = {{"Tape One", "TAPE DRIVER"}};
        supportDriver("TAPE DRIVER", 0, 0);
    }
    ~ShellHostFixture() { platform::setStationHome({}); }
    // The one plug-in "Plug A" (class kA) with the fake's behaviour words.
    void plugA(const char* behaviour = "") {
        fake.configure(kA, "A", behaviour);
        addIn("a", kA, "Plug A");
    }
    void labelPrinter() {
        printers.push_back({"Label One", "LABEL DRIVER"});
        supportDriver("LABEL DRIVER", 1, 0);
    }
    // a registry entry under Shell Add-Ins; the class is registered unless told otherwise
    void addIn(const QString& subkey, const QString& guid, const QString& name, const QString& filter = {},
               bool bitmapIndex = true, bool registerClass = true) {
        const QString key = kShellAddInsKey + u'\\' + subkey;
        store.createKey(RegistryRoot::LocalMachine, key);
        store.setValue(RegistryRoot::LocalMachine, key, "GUID", RegistryValue::text(guid));
        if (bitmapIndex) store.setValue(RegistryRoot::LocalMachine, key, "Bitmap Index", RegistryValue::dword(0));
        store.setValue(RegistryRoot::LocalMachine, key, "AddIn Name", RegistryValue::text(name));
        store.setValue(RegistryRoot::LocalMachine, key, "Open File Filter", RegistryValue::text(filter));
        if (registerClass) {
            platform::com::ClassRegistration r;
            r.clsid = QUuid(guid);
            r.description = name;
            r.inprocServer = QStringLiteral(FAKE_SHELL_PLUGIN);
            ASSERT_EQ(platform::com::registerClass(r), S_OK);
        }
    }
    static bool rollPanelShown(TMainFrm& frm) {
        for (QAction* a : frm.MainTB->actions())
            if (frm.MainTB->widgetForAction(a) == frm.DualRollPanel) return a->isVisible();
        return false;
    }
    static QStringList names(TShellAddInMgr& m) {
        QStringList n;
        for (auto& a : m.list()) n << a->name;
        return n;
    }
    static QStringList menuTexts(QWidget* w) {
        QStringList t;
        for (QAction* a : w->actions()) {
            t << a->text();
            if (a->menu()) t << menuTexts(a->menu());
        }
        return t;
    }
    static QStringList toolTexts(QToolBar* tb) {
        QStringList t;
        for (QAction* a : tb->actions())
            if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a))) t << b->text();
        return t;
    }
};

// A sink of menu and button events.
class Sink : public platform::com::ComObject<IMarloxNotifyEvent> {
public:
    QStringList events;
    platform::com::HRESULT answer = S_OK;
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override {
        return platform::com::queryInterface<IMarloxNotifyEvent>(this, iid, out);
    }
    platform::com::HRESULT GetIDsOfNames(const QString&, platform::com::DISPID*) override { return platform::com::E_NOTIMPL; }
    platform::com::HRESULT Invoke(platform::com::DISPID, platform::com::InvokeKind, std::vector<platform::com::Variant>&,
                                  platform::com::Variant*) override {
        return platform::com::E_NOTIMPL;
    }
    platform::com::HRESULT OnEvent(std::int32_t e, std::int32_t sender) override {
        events << QStringLiteral("%1 %2").arg(e).arg(sender);
        return answer;
    }
};

}  // namespace

TEST(ShellHost, ActivationCallsThePlugInInTheContractsOrder) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("Tape", kA, "Plug A");
    f.setting("Default Font", RegistryValue::text("Arial, 10, Bold, CS:0"));
    f.printers.push_back({"Office Laser", "OFFICE DRIVER"});  // not a driver of the maker's line
    auto frm = f.start();  // no label printer: the one plug-in is shown at start
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host);
    ASSERT_EQ(host->activeAddIn(), host->manager().item(0));
    const QStringList order = f.fake.after("A:", "OnZoom 100");
    QStringList names;
    for (const QString& c : order) names << c.section(' ', 0, c.startsWith("Set") && c.contains("PrefOpt") ? 1 : 0);
    EXPECT_EQ(names, QStringList({"OnZoom", "SetViewBackground", "SetMeasurementUnit", "SetPrefOptBSTR 0",
                                  "SetPrefOptLong 1", "SetPrefOptLong 2", "SetPrefOptLong 3", "SetPrefOptLong 4",
                                  "SetPrefOptBSTR 5", "SetPrefOptLong 6", "SetPrefOptLong 7", "SetPrefOptLong 8",
                                  "SetPrefOptLong 9", "OnStart", "GetDefaultFileName", "SetSize", "SetFocus"}))
        << f.fake.calls().join('\n').toStdString();
    EXPECT_TRUE(order.contains("SetPrefOptLong 7 1")) << "bold default font";
    // the pane takes what the plug-in answered (400 wide at least)
    EXPECT_GE(host->pane()->width(), 400);
    EXPECT_TRUE(frm->findChild<QLabel*>("FakePluginView"));
    // the printer pass came first, over the printers of the maker's line only, with their
    // driver's category: the office printer is never offered
    EXPECT_EQ(f.fake.calls().filter("OnEnumPrinter"), QStringList({"A:OnEnumPrinter TAPE DRIVER Tape One 0"}))
        << f.fake.calls().join('\n').toStdString();
    EXPECT_EQ(f.fake.calls().first(), "A:OnEnumPrinter TAPE DRIVER Tape One 0");
    EXPECT_EQ(*host->activeAddIn()->printers, QStringList({"Tape One"}));
    // one view only: no icon strip; the last used plug-in is kept in the settings
    EXPECT_FALSE(frm->findChild<QWidget*>("LeftAreaPanel")->isVisible());
    frm.reset();
    EXPECT_EQ(f.fake.calls().mid(f.fake.calls().size() - 2), QStringList({"A:OnStop", "A:released"}));
    EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, kSettings, "Last Used Shell Add-In")->toText(), QString(kA).toUpper());
}

// The roll panel follows the printers of the view shown: a twin-roll label printer shows it in the
// label editor; a plug-in's view with single-roll printers only hides it.
TEST(ShellHost, TheRollPanelFollowsThePrintersOfTheView) {
    ShellHostFixture f;
    f.printers.push_back({"Twin", "TWIN DRIVER"});
    f.supportDriver("TWIN DRIVER", 1, 1);
    f.fake.configure(kA, "A", "tapeonly");
    f.addIn("Tape", kA, "Plug A");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    const auto rollPanelShown = [&] { return ShellHostFixture::rollPanelShown(*frm); };
    ASSERT_FALSE(host->activeAddIn());
    EXPECT_TRUE(rollPanelShown());
    EXPECT_TRUE(frm->RollSelectCmb->isEnabled());
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->activeAddIn());
    EXPECT_EQ(*host->activeAddIn()->printers, QStringList{"Tape One"});
    EXPECT_FALSE(rollPanelShown());
    EXPECT_TRUE(frm->SwitchToLabelEditor());
    EXPECT_TRUE(rollPanelShown());
    EXPECT_TRUE(frm->RollSelectCmb->isEnabled());
}

// In a plug-in's view the printer the plug-in answered as selected while the host enumerated
// decides the roll selector and is the one checked under Change Printer; the label editor's own
// printer is not among the plug-in's.
TEST(ShellHost, ThePrinterThePlugInSelectsDecidesTheRollSelectorOfItsView) {
    struct Case {
        const char* selects;
        bool selectorEnabled;
    };
    for (const Case c : {Case{"select:Twin Tape", true}, Case{"select:Tape One", false}}) {
        ShellHostFixture f;  // "Tape One": a single-roll printer outside the label line
        f.printers.insert(f.printers.begin(), {"Twin Tape", "TWIN TAPE DRIVER"});
        f.supportDriver("TWIN TAPE DRIVER", 0, 1);
        f.labelPrinter();  // "Label One", single roll: the label editor's current printer
        f.fake.configure(kA, "A", (std::string("tapeonly,") + c.selects).c_str());
        f.addIn("Tape", kA, "Plug A");
        auto frm = f.start();
        ShellHost* host = shellHostOf(*frm);
        const auto rollPanelShown = [&] { return ShellHostFixture::rollPanelShown(*frm); };
        ASSERT_FALSE(host->activeAddIn());
        ASSERT_EQ(frm->currentPrinter(), "Label One");
        EXPECT_FALSE(rollPanelShown()) << "the label editor starts with its own printers";
        host->SwitchView(host->manager().item(0));
        ASSERT_TRUE(host->activeAddIn());
        ASSERT_EQ(*host->activeAddIn()->printers, QStringList({"Twin Tape", "Tape One"}));
        EXPECT_TRUE(rollPanelShown()) << c.selects;
        EXPECT_EQ(frm->RollSelectCmb->isEnabled(), c.selectorEnabled) << c.selects;
        QStringList checked;
        for (QAction* a : frm->MChangePrinter->actions())
            if (a->isChecked()) checked << a->text();
        EXPECT_EQ(checked, QStringList{QString::fromLatin1(c.selects).section(':', 1)}) << c.selects;
        // back in the label editor its own single-roll printer rules again
        EXPECT_TRUE(frm->SwitchToLabelEditor());
        EXPECT_FALSE(rollPanelShown()) << c.selects;
    }
}

TEST(ShellHost, PlugInsThatCannotStartLeaveTheList) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "A");
    f.fake.configure(kB, "B", "noprinter");
    f.addIn("1", kB, "Plug B");                                          // supports no printer
    f.addIn("2", kUnregistered, "Plug C", {}, true, /*registerClass=*/false);  // cannot be created
    f.addIn("3", kA, "Plug A");
    f.addIn("4", kA, "No Index", {}, /*bitmapIndex=*/false);             // unreadable: skipped
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    EXPECT_EQ(ShellHostFixture::names(host->manager()), QStringList({"Plug A"}));
    EXPECT_FALSE(host->activeAddIn());  // label printers: the label editor is shown
    // two views: the strip shows the label editor's icon and A's
    ASSERT_EQ(host->iconStrip()->count(), 2);
    EXPECT_EQ(host->manager().item(0)->iconIndex, 1);
    EXPECT_TRUE(host->iconStrip()->Item(0)->selected());
    EXPECT_TRUE(frm->findChild<QWidget*>("LeftAreaPanel")->isVisibleTo(frm.get()));
}

// The start stage's log: the plug-ins are loaded (and the printers enumerated for them) before the
// label printers are counted, and each stage has its profiler line.
TEST(ShellHost, TheStartStageIsLoggedInItsOrder) {
    const auto stages = [](const QByteArray& log) {
        static const QRegularExpression profiler(QStringLiteral("^(Profiler: [^ ]+) \\d+$"));
        const QStringList keep{"In ReadyToLoadAddIn", "Profiler: sec", "Loading shell addins", "Loading addin",
                               "enumerating", "Getting Nivaro", "Nivaro installed", "No Nivaro", "loading last used",
                               "Loading the last used", "loading first", "switching to addin", "trigger software",
                               "Done with ReadyToLoadAddIn"};
        QStringList out;
        for (QString line : QString::fromUtf8(log).split(u'\n')) {
            line = line.section(u' ', 1);  // the level
            for (const QString& k : keep)
                if (line.startsWith(k) || line.contains(QStringLiteral(" Nivaro installed"))) {
                    const auto m = profiler.match(line);
                    out << (m.hasMatch() ? m.captured(1) : line);
                    break;
                }
        }
        return out;
    };
    const QStringList head{"In ReadyToLoadAddIn() function", "Profiler: sec1", "Loading shell addins, count = 1",
                           "Loading addin = Plug A", "enumerating printers for addin",
                           "Getting Nivaro printer name and driver name", "Profiler: sec2", "enumerating Nivaro printers"};
    const QStringList tail{"Profiler: sec7", "trigger software update check event", "Profiler: sec8",
                           "Done with ReadyToLoadAddIn()", "Profiler: sec9"};
    for (const bool labels : {true, false}) {
        SCOPED_TRACE(labels ? "with a label printer" : "tape only");
        ShellHostFixture f;
        if (labels) f.labelPrinter();
        f.plugA();
        std::unique_ptr<TMainFrm> frm;
        const QByteArray log = f.startLogged(frm);
        const QStringList middle =
            labels ? QStringList{"1 Nivaro installed, enable label editor", "Profiler: sec3", "Profiler: sec4",
                                 "loading last used file and switch to the proper addin", "Profiler: sec5",
                                 "Loading the last used addin", "Profiler: sec6", "Profiler: sec6.1", "Profiler: sec6.2",
                                 "Profiler: sec6.3", "Profiler: sec6.4"}
                   : QStringList{"No Nivaro installed, disable label editor", "Profiler: sec3", "Profiler: sec4",
                                 "loading last used file and switch to the proper addin", "Profiler: sec5",
                                 "Loading the last used addin", "loading first available addin Plug A",
                                 "Profiler: sec6", "Profiler: sec6.1"};
        EXPECT_EQ(stages(log).join("\n").toStdString(), (head + middle + tail).join("\n").toStdString());
    }
}

TEST(ShellHost, ChangePrinterInAPlugInsViewAsksThePlugIn) {
    for (const bool refused : {false, true}) {
        ShellHostFixture f;
        f.printers.push_back({"Tape Two", "TAPE DRIVER"});
        f.fake.configure(kA, "A", refused ? "refuseprinter" : "");
        f.addIn("Tape", kA, "Plug A");
        auto frm = f.start();  // no label printer: the plug-in is shown
        ASSERT_TRUE(shellHostOf(*frm)->activeAddIn());
        const QList<QAction*> items = frm->MChangePrinter->actions();
        ASSERT_EQ(items.size(), 2);
        items[1]->trigger();
        EXPECT_TRUE(f.fake.calls().contains("A:OnSelectPrinter Tape Two")) << f.fake.calls().join('\n').toStdString();
        // the menu follows only a printer the plug-in took
        EXPECT_EQ(items[1]->isChecked(), !refused);
        EXPECT_EQ(items[0]->isChecked(), refused);
    }
}

// The printer taken in a plug-in's view is the one checked when the view is shown again.
TEST(ShellHost, APlugInsViewShownAgainChecksThePrinterItTook) {
    ShellHostFixture f;
    f.printers.push_back({"Tape Two", "TAPE DRIVER"});
    f.labelPrinter();
    f.fake.configure(kA, "A", "tapeonly");
    f.addIn("Tape", kA, "Plug A");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    const auto checked = [&] {
        QStringList c;
        for (QAction* a : frm->MChangePrinter->actions())
            if (a->isChecked()) c << a->text();
        return c;
    };
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->activeAddIn());
    EXPECT_EQ(checked(), QStringList{"Tape One"});
    frm->MChangePrinter->actions().at(1)->trigger();
    EXPECT_EQ(checked(), QStringList{"Tape Two"});
    ASSERT_TRUE(frm->SwitchToLabelEditor());
    EXPECT_EQ(checked(), QStringList{"Label One"});
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->activeAddIn());
    EXPECT_EQ(checked(), QStringList{"Tape Two"});
}

// Automation's printer choice in a plug-in's view: the candidates are the plug-in's printers, any
// letter case and blanks around the name.
TEST(ShellHost, SelectLabelPrinterInAPlugInsViewOffersThePlugInsPrinters) {
    ShellHostFixture f;
    f.printers.push_back({"Tape Two", "TAPE DRIVER"});
    f.plugA();
    auto frm = f.start();
    ASSERT_TRUE(shellHostOf(*frm)->activeAddIn());
    ASSERT_TRUE(frm->SelectLabelPrinter("  tape TWO "));
    EXPECT_TRUE(f.fake.calls().contains("A:OnSelectPrinter Tape Two")) << f.fake.calls().join('\n').toStdString();
    const QList<QAction*> items = frm->MChangePrinter->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
}

// MarloxTape's printer choice is the window's: the Change Printer menu and the status follow it.
TEST(ShellHost, MarloxTapesSelectPrinterIsTheWindowsChoice) {
    ShellHostFixture f;
    f.printers.push_back({"Tape Two", "TAPE DRIVER"});
    f.fake.configure(kTape, "T");
    f.addIn("Tape", kTape, "Tape Editor");
    auto frm = f.start();
    MainFrmTapeView view(*frm);
    tapeViewWindow() = &view;
    const auto unset = qScopeGuard([] { tapeViewWindow() = nullptr; });
    ComPtr<platform::com::IDispatch> tape = ComPtr<platform::com::IDispatch>::adopt(new TMarloxTape);
    std::vector<platform::com::Variant> args{platform::com::Variant(QStringLiteral("tape two"))};
    platform::com::Variant r;
    ASSERT_EQ(platform::com::invokeByName(tape.get(), QStringLiteral("SelectPrinter"), platform::com::InvokeKind::Method, args, &r), S_OK);
    EXPECT_TRUE(r.toBool());
    EXPECT_TRUE(f.fake.calls().contains("T:OnSelectPrinter Tape Two")) << f.fake.calls().join('\n').toStdString();
    const QList<QAction*> items = frm->MChangePrinter->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(frm->StatusPanels[2]->text().trimmed(), "Tape Two");
}

TEST(ShellHost, OnlyTheExactTapeClassIdTextMarksTheTapePlugIn) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kTape, "T");
    f.addIn("first", kTape, "Tape 1");
    f.addIn("second", kTape, "Tape 2");
    f.addIn("lower", kTape.toLower(), "Tape lower");
    auto frm = f.start();
    TShellAddInMgr& m = shellHostOf(*frm)->manager();
    ASSERT_EQ(m.count(), 3);  // the lower-case text loads too
    ASSERT_TRUE(m.tapeAddIn());
    EXPECT_EQ(m.tapeAddIn()->name, "Tape 2");  // the later one read
    EXPECT_TRUE(m.item(2)->plugin);
    EXPECT_TRUE(shellHostOf(*frm)->SwitchToTapeView());
    EXPECT_EQ(shellHostOf(*frm)->activeAddIn()->name, "Tape 2");
}

TEST(ShellHost, SwitchingStopsTheActivePlugInFirstAndBringsTheLabelEditorBack) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "A");
    f.fake.configure(kB, "B", "modified");
    f.addIn("a", kA, "Plug A", "Plug A (*.PLA)|*.pla");
    f.addIn("b", kB, "Plug B");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    TShellAddIn* a = host->manager().item(0);
    TShellAddIn* b = host->manager().item(1);
    EXPECT_EQ(host->manager().forFile("/x/label.PLA"), a);
    EXPECT_EQ(host->manager().forFile("/x/label.nvl"), nullptr);
    EXPECT_TRUE(frm->LabelEditorMenu->menuAction()->isVisible());
    EXPECT_EQ(frm->PrintPicture, 2);
    host->iconStrip()->Item(a->iconIndex)->mouseDown(Qt::LeftButton);  // the user clicks A's icon
    ASSERT_EQ(host->activeAddIn(), a);
    EXPECT_TRUE(a->action->isChecked());
    EXPECT_FALSE(frm->Pad->isVisibleTo(frm.get()));
    // the plug-in's view has no Label Editor menu, and Print shows the plug-in's picture
    EXPECT_FALSE(frm->LabelEditorMenu->menuAction()->isVisible());
    EXPECT_EQ(frm->PrintPicture, 16 + a->bitmapIndex);
    f.fake.calls().clear();
    host->SwitchView(b);
    EXPECT_EQ(host->activeAddIn(), b);
    EXPECT_FALSE(a->action->isChecked());
    const QStringList calls = f.fake.calls();
    EXPECT_LT(calls.indexOf("A:OnStop"), calls.indexOf("B:OnZoom 100"));
    // B's label is modified: Cancel keeps it, and it gets the focus back
    f.answer = QMessageBox::Cancel;
    f.fake.calls().clear();
    host->iconStrip()->Item(0)->mouseDown(Qt::LeftButton);  // the label editor's icon
    EXPECT_EQ(host->activeAddIn(), b);
    EXPECT_TRUE(f.fake.calls().contains("B:SetFocus"));
    EXPECT_FALSE(f.fake.calls().contains("B:OnStop"));
    f.answer = QMessageBox::No;
    frm->LeftAlignToolBtn->setCheckable(true);  // the plug-in's text alignment, shown on the bar
    frm->LeftAlignToolBtn->setChecked(true);
    EXPECT_TRUE(frm->SwitchToLabelEditor());  // as automation and DDE switch
    EXPECT_FALSE(host->activeAddIn());
    EXPECT_FALSE(frm->LeftAlignToolBtn->isChecked());  // the label editor's bar shows nothing pressed
    EXPECT_TRUE(frm->Pad->isVisibleTo(frm.get()));
    EXPECT_TRUE(frm->LabelEditorMenu->menuAction()->isVisible());
    EXPECT_EQ(frm->PrintPicture, 2);
    // a record whose class cannot be created changes nothing
    host->manager().list().push_back(std::make_unique<TShellAddIn>());
    TShellAddIn* broken = host->manager().list().back().get();
    broken->GUID = "{not a class id}";
    host->Execute(*broken);
    EXPECT_FALSE(broken->action->isChecked());
    EXPECT_FALSE(host->activeAddIn());
    EXPECT_TRUE(frm->Pad->isVisibleTo(frm.get()));
    // a right click, or a click on the selected icon, does nothing
    f.fake.calls().clear();
    host->iconStrip()->Item(a->iconIndex)->mouseDown(Qt::RightButton);
    host->iconStrip()->Item(0)->mouseDown(Qt::LeftButton);
    EXPECT_TRUE(f.fake.calls().isEmpty());
}

// A label operation asked for while a plug-in's modified label is shown, when the user answers Cancel
// to its save question: the view stays, and so does the document the view's commands work on. Had
// the operation gone on, Save in that view would write the plug-in's label over the label file.
TEST(ShellHost, ALabelOperationRefusedByTheSaveQuestionLeavesThePlugInsDocument) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kB, "B", "modified");
    f.addIn("b", kB, "Plug B");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    TShellAddIn* b = host->manager().item(0);
    host->SwitchView(b);
    ASSERT_EQ(host->activeAddIn(), b);
    const QString tape = f.dir.filePath("shelf.KVL");
    frm->CurrentFile = tape;  // the plug-in's label, saved before
    const QString label = f.dir.filePath("price.NVL");
    f.e.NewLabel("");
    ASSERT_TRUE(f.e.WriteLabelFile(label));
    f.e.calls.clear();
    f.answer = QMessageBox::Cancel;
    EXPECT_FALSE(frm->OpenLabelFile(label));
    EXPECT_FALSE(frm->SaveCurrentLabelAs(f.dir.filePath("other.NVL")));
    EXPECT_FALSE(frm->PrintCurrentLabel(1, false));
    EXPECT_EQ(host->activeAddIn(), b);
    EXPECT_EQ(frm->CurrentFile, tape);
    EXPECT_TRUE(f.e.callsTo("ReadLabelFile").isEmpty());
    EXPECT_TRUE(f.e.callsTo("WriteLabelFile").isEmpty());
    f.fake.calls().clear();
    frm->findChild<QAction*>("SaveLabelAction")->trigger();
    EXPECT_TRUE(f.fake.calls().contains("B:OnSave shelf.KVL 0")) << f.fake.calls().join("\n").toStdString();
    // answered No, the label editor comes and the operation goes on
    f.answer = QMessageBox::No;
    EXPECT_TRUE(frm->OpenLabelFile(label));
    EXPECT_FALSE(host->activeAddIn());
    EXPECT_EQ(frm->CurrentFile, label);
}

// A plug-in that fails to start is removed. With a label printer the label editor is shown; without
// one the plug-in was the way to work, and the program ends (logged, no message).
// Back in front, the plug-in takes the keyboard only when it was in its view; a box of the main
// window that held it keeps it.
TEST(ShellHost, ActivationGivesThePlugInTheFocusOnlyFromItsView) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    host->iconStrip()->Item(host->manager().item(0)->iconIndex)->mouseDown(Qt::LeftButton);
    ASSERT_TRUE(host->PluginActive());
    frm->show();
    frm->activateWindow();
    for (const bool inPad : {false, true}) {
        SCOPED_TRACE(inPad ? "pad" : "recent files box");
        QWidget* holder = nullptr;  // a box of the main window, outside the pad
        for (QWidget* w : frm->findChildren<QWidget*>())
            if (!holder && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w != frm->PadScrollBox &&
                !frm->PadScrollBox->isAncestorOf(w))
                holder = w;
        ASSERT_NE(holder, nullptr);
        if (inPad) holder = frm->PadScrollBox;
        holder->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(frm->PadScrollBoxIsActiveControl(), inPad);
        f.fake.calls().clear();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(frm.get(), &activate);
        EXPECT_EQ(f.fake.calls().contains("A:SetFocus"), inPad) << f.fake.calls().join("|").toStdString();
    }
}

TEST(ShellHost, AFailingStartViewIsRemovedAndWithoutLabelPrinterEndsTheProgram) {
    for (const bool labelPrinter : {true, false}) {
        SCOPED_TRACE(labelPrinter);
        ShellHostFixture f;
        if (labelPrinter) f.labelPrinter();
        f.fake.configure(kA, "A", "failstart");
        f.fake.configure(kB, "B");
        f.addIn("a", kA, "Plug A");
        f.addIn("b", kB, "Plug B");
        f.setting("Last Used Shell Add-In", RegistryValue::text(kA));
        ReadyEvent().reset();
        auto frm = f.start();
        ShellHost* host = shellHostOf(*frm);
        EXPECT_EQ(ShellHostFixture::names(host->manager()), QStringList({"Plug B"}));
        EXPECT_FALSE(host->activeAddIn());
        EXPECT_TRUE(f.messages.isEmpty()) << "failures at start are logged only";
        EXPECT_EQ(f.terminations, labelPrinter ? 0 : 1);
        EXPECT_TRUE(ReadyEvent().isSet());
    }
}

TEST(ShellHost, TheApplicationTitleIsWhatTheTaskBarShows) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ASSERT_TRUE(shell);
    QString title;
    ASSERT_EQ(shell->GetAppTitle(&title), S_OK);
    EXPECT_EQ(title, "Marlox");
    EXPECT_EQ(frm->windowIconText(), "Marlox");
    const QString program = QCoreApplication::applicationName();
    ASSERT_EQ(shell->SetAppTitle("Tape Studio"), S_OK);
    shell->GetAppTitle(&title);
    EXPECT_EQ(title, "Tape Studio");
    EXPECT_EQ(frm->windowIconText(), "Tape Studio");
    EXPECT_EQ(QCoreApplication::applicationName(), program);  // the program's own name is kept
}

// Every entry of the host's Help menu is reached by its identifier, "Search for Help" (53) among
// them, each with the caption of the main window's item.
TEST(ShellHost, EveryHelpEntryIsReachedByItsIdentifier) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ASSERT_TRUE(shell);
    ComPtr<IMarloxShellMenu> root, help;
    ASSERT_EQ(shell->GetMainMenu(put(root)), S_OK);
    root->GetSubMenu(5, put(help));
    ASSERT_TRUE(help);
    for (std::int32_t id : {52, 53, 54, 55, 56, 57, 59}) {
        ComPtr<IMarloxShellMenu> entry;
        help->GetSubMenu(id, put(entry));
        ASSERT_TRUE(entry) << id;
        QString caption;
        entry->GetCaption(&caption);
        EXPECT_FALSE(caption.isEmpty()) << id;
        if (id == 53) EXPECT_EQ(caption, "Help &Index");
    }
}

// Every entry of the host's menu tree stands for its item of the window's menu: 65 entries under the
// root, each with its caption, the Address Book's entries with the items of the Address Book menu.
TEST(ShellHost, EveryHostMenuEntryHasItsMenuItem) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    ComPtr<IMarloxShellMenu> root;
    ASSERT_EQ(shellHostOf(*frm)->shell()->GetMainMenu(put(root)), S_OK);
    std::map<std::int32_t, QString> captions;
    std::map<std::int32_t, ComPtr<IMarloxShellMenu>> entries;
    std::function<void(IMarloxShellMenu*)> walk = [&](IMarloxShellMenu* m) {
        std::vector<std::int32_t> ids;
        std::int32_t id = -1;
        for (m->GetFirstSubMenuID(&id); id != -1; m->GetNextSubMenuID(&id)) ids.push_back(id);
        for (std::int32_t child : ids) {
            ComPtr<IMarloxShellMenu> c;
            m->GetSubMenu(child, put(c));
            ASSERT_TRUE(c) << child;
            c->GetCaption(&captions[child]);
            entries[child] = c;
            walk(c.get());
        }
    };
    walk(root.get());
    EXPECT_EQ(captions.size(), 65u);
    for (const auto& [id, caption] : captions) EXPECT_FALSE(caption.isEmpty()) << id;
    const std::pair<std::int32_t, const char*> addressBook[] = {{39, "&Save to Address Book"},
                                                                {41, "Insert &Default Return Address"},
                                                                {46, "&New..."},
                                                                {47, "&Open..."},
                                                                {50, "View &Address Book"}};
    for (const auto& [id, caption] : addressBook) EXPECT_EQ(captions[id], QString::fromLatin1(caption)) << id;
    // a plug-in greying an entry greys the item of the Address Book menu
    QAction* save = nullptr;
    for (QAction* a : frm->AddressMenu->actions())
        if (a->text() == "&Save to Address Book") save = a;
    ASSERT_TRUE(save);
    save->setEnabled(true);
    entries[39]->SetEnabled(0);
    EXPECT_FALSE(save->isEnabled());
}

TEST(ShellHost, MenuObjectsKeepTheHostsEntriesAndAnswerSFalse) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ASSERT_TRUE(shell);
    ComPtr<IMarloxShellMenu> root, file, print, edit, sep;
    ASSERT_EQ(shell->GetMainMenu(put(root)), S_OK);
    ComPtr<IMarloxShellMenu> again;
    shell->GetMainMenu(put(again));
    EXPECT_EQ(again.get(), root.get());  // built once
    root->GetSubMenu(idFileMenu, put(file));
    ASSERT_TRUE(file);
    file->GetSubMenu(idFilePrintMenu, put(print));
    QString caption;
    print->GetCaption(&caption);
    EXPECT_EQ(caption, "&Print...");
    // host entries are not deleted; an identifier of another submenu is no place to insert
    EXPECT_EQ(file->DeleteSubMenu(idFilePrintMenu), S_FALSE);
    EXPECT_TRUE(frm->findChild<QAction*>("Print1"));
    std::int32_t id = 0;
    ComPtr<IMarloxShellMenu> none;
    EXPECT_EQ(file->InsertSubMenu(0, idEditCutMenu, &id, put(none)), S_FALSE);
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(none);
    // new entries: identifiers from 10001 upwards, one counter for every kind
    std::int32_t first = 0, second = 0;
    ComPtr<IMarloxShellMenu> added;
    ASSERT_EQ(file->InsertSubMenu(0, idFilePrintMenu, &first, put(added)), S_OK);
    ASSERT_EQ(file->AddSubMenu(1, &second, put(sep)), S_OK);
    EXPECT_GE(first, kFirstPluginId);
    EXPECT_EQ(second, first + 1);
    std::int32_t separator = 0;
    sep->IsSeparator(&separator);
    EXPECT_EQ(separator, 1);
    QString dash;
    sep->GetCaption(&dash);
    EXPECT_EQ(dash, "-");
    EXPECT_TRUE(sep.get() && frm->FileMenu->actions().size() > 0);
    for (QAction* a : frm->FileMenu->actions())
        if (a->isSeparator() && shellTag(a) == kPluginTag) EXPECT_TRUE(a->text().isEmpty());  // drawn as a line, not a section
    const QList<QAction*> items = frm->FileMenu->actions();
    QAction* inserted = items[items.indexOf(frm->findChild<QAction*>("Print1")) - 1];  // in front of Print
    EXPECT_EQ(shellTag(inserted), kPluginTag);
    ComPtr<platform::com::IUnknown> byId;
    shell->GetShellCtrl(first, put(byId));
    EXPECT_EQ(byId.get(), static_cast<platform::com::IUnknown*>(added.get()));
    // a sink on a host entry is kept but never called; a plug-in entry calls it
    auto* sink = new Sink;
    print->SetOnSelect(7, sink);
    std::int32_t kept = 0;
    ComPtr<IMarloxNotifyEvent> got;
    print->GetOnSelect(&kept, put(got));
    EXPECT_EQ(kept, 7);
    EXPECT_EQ(got.get(), sink);
    frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_TRUE(sink->events.isEmpty());
    added->SetOnSelect(9, sink);
    inserted->trigger();
    EXPECT_EQ(sink->events, QStringList({QStringLiteral("9 %1").arg(first)}));
    // a failing sink is shown by the error box
    sink->answer = platform::com::E_FAIL;
    f.messages.clear();
    inserted->trigger();
    EXPECT_EQ(f.messages, QStringList({"The shell add-in failed (OnEvent, error 0x80004005)."}));
    sink->Release();
    // a deleted entry leaves the menu; a second delete answers S_FALSE
    EXPECT_EQ(file->DeleteSubMenu(first), S_OK);
    EXPECT_EQ(file->DeleteSubMenu(first), S_FALSE);
    // an entry without its menu item (deleted, still held) still makes a sub-entry: it has no item
    std::int32_t under = 0;
    ComPtr<IMarloxShellMenu> orphan;
    EXPECT_EQ(added->AddSubMenu(0, &under, put(orphan)), S_OK);
    EXPECT_EQ(under, second + 1);
    ASSERT_TRUE(orphan);
    QString none2 = "x";
    orphan->GetCaption(&none2);
    EXPECT_TRUE(none2.isEmpty());
    ComPtr<platform::com::IUnknown> orphanById;
    shell->GetShellCtrl(under, put(orphanById));
    EXPECT_EQ(orphanById.get(), static_cast<platform::com::IUnknown*>(orphan.get()));
    ComPtr<IMarloxToolbar> noToolbar;
    EXPECT_EQ(shell->GetToolbar(70, put(noToolbar)), S_FALSE);
    EXPECT_FALSE(noToolbar);
}

TEST(ShellHost, EverythingThePlugInAddedGoesWhenItStops) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "A", "items");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    const int toolbarsBefore = frm->findChildren<QToolBar*>().size();
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->activeAddIn());
    EXPECT_TRUE(ShellHostFixture::menuTexts(frm->menuBar()).contains("&Tape"));
    EXPECT_TRUE(ShellHostFixture::menuTexts(frm->EditMenu).contains("Tape &Width"));
    EXPECT_TRUE(ShellHostFixture::toolTexts(frm->MainTB).contains("Vertical"));
    EXPECT_EQ(frm->findChildren<QToolBar*>().size(), toolbarsBefore + 1);
    EXPECT_EQ(frm->StatusPanels[0]->text(), "Tape 12 mm");
    // the host's Print button hidden by the plug-in comes back too
    ComPtr<IMarloxToolbar> main;
    host->shell()->GetToolbar(idMainToolbar, put(main));
    ComPtr<IMarloxToolBtn> printBtn;
    main->GetButton(idMainTBPrintBtn, put(printBtn));
    ASSERT_TRUE(printBtn);
    // New, Open and Save are there too, each the File menu's command
    for (const auto& [id, command] : {std::pair{idMainTBNewBtn, "NewLabelAction"}, std::pair{idMainTBOpenBtn, "OpenLabelAction"},
                                      std::pair{idMainTBSaveBtn, "SaveLabelAction"}}) {
        ComPtr<IMarloxToolBtn> b;
        EXPECT_EQ(main->GetButton(id, put(b)), S_OK) << id;
        ASSERT_TRUE(b) << id;
        auto* action = frm->findChild<QAction*>(command);
        ASSERT_TRUE(action) << command;
        int runs = 0;
        const auto c = QObject::connect(action, &QAction::triggered, [&runs] { ++runs; });
        for (QToolButton* t : frm->MainTB->findChildren<QToolButton*>())
            if (t->property("shellTag").toInt() == id) t->click();
        QObject::disconnect(c);
        EXPECT_EQ(runs, 1) << command;
    }
    printBtn.as<IMarloxToolbarObject>()->SetVisible(0);
    host->SwitchView(nullptr);
    EXPECT_FALSE(host->activeAddIn());
    EXPECT_FALSE(ShellHostFixture::menuTexts(frm->menuBar()).contains("&Tape"));
    EXPECT_FALSE(ShellHostFixture::menuTexts(frm->EditMenu).contains("Tape &Width"));
    EXPECT_FALSE(ShellHostFixture::toolTexts(frm->MainTB).contains("Vertical"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm->findChildren<QToolBar*>().size(), toolbarsBefore);
    EXPECT_TRUE(frm->StatusPanels[0]->text().isEmpty() || !frm->StatusPanels[0]->text().contains("Tape"));
    std::int32_t visible = 0;
    printBtn.as<IMarloxToolbarObject>()->GetVisible(&visible);
    EXPECT_EQ(visible, 1);
    // the menu tree holds none of the entries added before
    ComPtr<IMarloxShellMenu> root, edit;
    host->shell()->GetMainMenu(put(root));
    root->GetSubMenu(idEditMenu, put(edit));
    std::int32_t id = 0;
    for (edit->GetFirstSubMenuID(&id); id != -1; edit->GetNextSubMenuID(&id)) EXPECT_LT(id, kFirstPluginId);
    std::int32_t start = -1, end = -1;
    ComPtr<IMarloxRuler> ruler;
    host->shell()->GetHRuler(put(ruler));
    ruler->GetRubberBand(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST(ShellHost, ToolbarControlsSharePanelsOnlyWithATheme) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    const std::int32_t firstId = nextShellId() + 1;
    std::vector<TMarloxShellToolbarPanel*> panels;
    // the factory and the theme go back as they were, however the test ends
    const auto restore = qScopeGuard([themed = isAppThemed()] {
        toolbarControlFactory() = defaultToolbarControls();
        setAppThemed(themed);
    });
    // A stand-in for a control: like the real ones it takes itself out of the identifier table
    // when its last reference goes.
    struct StandIn : Sink {
        std::int32_t id = 0;
        ~StandIn() override { removeShellObject(id); }
    };
    toolbarControlFactory() = [&](ToolbarControlKind, TMarloxShellToolbarPanel& panel, std::int32_t id) {
        auto* label = new QLabel(QStringLiteral("ctl"), &panel);
        setShellTag(label, kPluginTag);
        panel.resize(panel.width() + 40, 22);
        if (panels.empty() || panels.back() != &panel) panels.push_back(&panel);
        auto* object = new StandIn;
        object->id = id;
        return ToolbarControlMade{object, nullptr, label};
    };
    const auto run = [&](bool themed, const char* steps) {
        setAppThemed(themed);
        panels.clear();
        ComPtr<IMarloxToolbar> tb;
        std::int32_t id = 0;
        host->shell()->AddPrimaryToolbar(&id, put(tb));
        for (const char* s = steps; *s; ++s) {
            if (*s == 'c') {
                IMarloxTBCmb* cmb = nullptr;  // the test's controls hand out no face
                EXPECT_EQ(tb->AddComboBox(&id, &cmb), S_OK);
            } else {
                ComPtr<IMarloxToolBtn> b;
                EXPECT_EQ(tb->AddButton(0, &id, put(b)), S_OK);
            }
        }
        return static_cast<int>(panels.size());
    };
    EXPECT_EQ(run(true, "cc"), 1);
    EXPECT_EQ(run(true, "cbc"), 2);
    EXPECT_EQ(run(false, "cc"), 2);
    // a button before any panel: the panel goes after it, inside the integer range
    setAppThemed(true);
    panels.clear();
    ComPtr<IMarloxToolbar> tb;
    std::int32_t id = 0;
    host->shell()->AddPrimaryToolbar(&id, put(tb));
    ComPtr<IMarloxToolBtn> b;
    tb->AddButton(0, &id, put(b));
    IMarloxTBCmb* cmb = nullptr;
    tb->AddComboBox(&id, &cmb);
    auto* t = static_cast<TMarloxToolbar*>(tb.get());
    QToolBar* bar = t->toolbar;
    ASSERT_EQ(panels.size(), 1u);
    const QList<QAction*> acts = bar->actions();
    int buttonAt = -1, panelAt = -1;
    for (int i = 0; i < acts.size(); ++i) {
        if (qobject_cast<QToolButton*>(bar->widgetForAction(acts[i]))) buttonAt = i;
        if (bar->widgetForAction(acts[i]) == panels[0]) panelAt = i;
    }
    EXPECT_LT(buttonAt, panelAt);
    EXPECT_GE(t->nextLeft(), 0);
    // the toolbar's button size reaches the buttons already on it and those added later
    tb->SetButtonWidth(60);
    tb->SetButtonHeight(30);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(acts[buttonAt]));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->minimumSize(), QSize(60, 30));
    ComPtr<IMarloxToolBtn> later;
    tb->AddButton(0, &id, put(later));
    auto* laterButton = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().back()));
    ASSERT_TRUE(laterButton);
    EXPECT_EQ(laterButton->minimumSize(), QSize(60, 30));
    std::int32_t size = 0;
    tb->GetButtonWidth(&size);
    EXPECT_EQ(size, 60);
    // the real controls
    toolbarControlFactory() = defaultToolbarControls();
    ComPtr<IMarloxToolbar> real;
    host->shell()->AddPrimaryToolbar(&id, put(real));
    IMarloxTBLabel* label = nullptr;
    ASSERT_EQ(real->AddLabel(&id, &label), S_OK);
    ASSERT_TRUE(label);
    ComPtr<platform::com::IUnknown> byId;
    host->shell()->GetShellCtrl(id, put(byId));
    EXPECT_TRUE(byId);
    label->Release();
    // without the controls' code a control is refused
    toolbarControlFactory() = nullptr;
    std::int32_t none = 0;
    EXPECT_EQ(tb->AddComboBox(&none, &cmb), S_FALSE);
    EXPECT_EQ(none, -1);
    // the window gone, none of the toolbars, buttons and controls stays in the identifier table
    tb.reset();
    b.reset();
    later.reset();
    real.reset();
    byId.reset();
    frm.reset();
    const std::int32_t last = nextShellId();
    for (std::int32_t i = firstId; i < last; ++i) EXPECT_EQ(findShellObject(i), nullptr) << i;
}

// AddButton with IsSeparator adds a separator 4 pixels wide at the end of the toolbar.
TEST(ShellHost, ASeparatorButtonIsFourPixelsWide) {
    ShellHostFixture f;
    f.plugA();
    auto frm = f.start();
    ASSERT_TRUE(shownAndActive(frm.get()));
    ComPtr<IMarloxToolbar> tb;
    std::int32_t id = 0;
    shellHostOf(*frm)->shell()->AddPrimaryToolbar(&id, put(tb));
    ComPtr<IMarloxToolBtn> before, separator;
    ASSERT_EQ(tb->AddButton(0, &id, put(before)), S_OK);
    ASSERT_EQ(tb->AddButton(1, &id, put(separator)), S_OK);
    EXPECT_GT(id, 0);
    QToolBar* bar = static_cast<TMarloxToolbar*>(tb.get())->toolbar;
    QCoreApplication::processEvents();
    QWidget* last = bar->widgetForAction(bar->actions().back());
    ASSERT_TRUE(last);
    EXPECT_EQ(bar->orientation() == Qt::Horizontal ? last->width() : last->height(), 4);
}

// A toolbar answers whether it is shown on the window, also while the window itself is not on
// the screen (before it first shows, or gone to the tray).
TEST(ShellHost, AToolbarsVisibilityIsItsOwnWhileTheWindowIsHidden) {
    ShellHostFixture f;
    f.plugA();
    auto frm = f.start();
    ASSERT_FALSE(frm->isVisible());
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ComPtr<IMarloxToolbar> font, added;
    std::int32_t id = 0;
    shell->GetToolbar(idFontToolbar, put(font));
    shell->AddPrimaryToolbar(&id, put(added));
    ASSERT_TRUE(font && added);
    for (IMarloxToolbar* tb : {font.get(), added.get()}) {
        std::int32_t visible = -1;
        tb->GetVisible(&visible);
        EXPECT_EQ(visible, 1);
        tb->SetVisible(0);
        tb->GetVisible(&visible);
        EXPECT_EQ(visible, 0);
        tb->SetVisible(1);
        tb->GetVisible(&visible);
        EXPECT_EQ(visible, 1);
    }
}

TEST(ShellHost, ShellObjectAnswers) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ComPtr<IMarloxStatusBar> s1, s2;
    shell->GetStatusbar(put(s1));
    shell->GetStatusbar(put(s2));
    EXPECT_NE(s1.get(), s2.get());
    EXPECT_EQ(s1->SetColumnText(5, "x"), S_OK);
    QString text = "unchanged";
    s1->GetColumnText(-1, &text);
    EXPECT_TRUE(text.isEmpty());
    s1->SetColumnText(1, "Tape");
    s2->GetColumnText(1, &text);
    EXPECT_EQ(text, "Tape");
    // the panel one and a half times as wide as its text and a blank, the others as they were
    const int otherWidth = frm->StatusPanels[2]->width();
    s1->SetColumnText(1, "Tape 12 mm");
    const int advance = frm->StatusPanels[1]->fontMetrics().horizontalAdvance("Tape 12 mm ");
    EXPECT_EQ(frm->StatusPanels[1]->width(), int(std::nearbyint(1.5 * advance)));
    EXPECT_EQ(frm->StatusPanels[2]->width(), otherWidth);
    // preferences: an option without a number leaves Value; one without a text answers empty
    std::int32_t value = 42;
    shell->GetPrefOptLong(ctFontName, &value);
    EXPECT_EQ(value, 42);
    QString pref = "x";
    shell->GetPrefOptBSTR(ctMinimizeToSysTray, &pref);
    EXPECT_TRUE(pref.isEmpty());
    // SetFontAttributes with no mask empties both boxes and greys the style buttons
    shell->SetFontAttributes("Arial", 12, 1, 0, 0, 0);
    EXPECT_TRUE(frm->FontNameCmb->currentText().isEmpty());
    EXPECT_TRUE(frm->FontSizeCmb->currentText().isEmpty());
    EXPECT_TRUE(frm->BoldToolBtn->property("indeterminate").toBool());
    // the indeterminate button is drawn grey: its darkest ink is lighter than when it is known
    const auto darkestInk = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    const int grey = darkestInk(frm->BoldToolBtn);
    shell->SetFontAttributes("Arial", 12, 0, 0, 0, 0xFFFFFFFFu);
    EXPECT_FALSE(frm->BoldToolBtn->property("indeterminate").toBool());
    EXPECT_GT(grey, darkestInk(frm->BoldToolBtn) + 40);
    shell->SetFontAttributes("Arial", 12, 1, 0, 0, 0x80000001u);
    EXPECT_EQ(frm->FontSizeCmb->currentText(), "12");
    EXPECT_TRUE(frm->BoldToolBtn->isChecked());
    // a face the box does not list is shown, and emptied again by a mask without the name
    shell->SetFontAttributes("No Such Face", 12, 0, 0, 0, 0xA0000000u);
    EXPECT_EQ(frm->FontNameCmb->currentText(), "No Such Face");
    shell->SetFontAttributes("No Such Face", 12, 0, 0, 0, 0x80000000u);
    EXPECT_TRUE(frm->FontNameCmb->currentText().isEmpty());
    // DisableFontFormat greys and empties both boxes, a face and a size the lists do not hold too
    shell->SetFontAttributes("No Such Face", 13, 0, 0, 0, 0xA0000000u);
    ASSERT_EQ(frm->FontSizeCmb->currentText(), "13");
    shell->DisableFontFormat();
    EXPECT_FALSE(frm->FontNameCmb->isEnabled());
    EXPECT_FALSE(frm->FontSizeCmb->isEnabled());
    EXPECT_EQ(frm->FontNameCmb->currentText(), "");
    EXPECT_EQ(frm->FontSizeCmb->currentText(), "");
    shell->EnableFontFormat();
    EXPECT_TRUE(frm->FontSizeCmb->isEnabled());
    // tab stops
    std::int32_t t1 = 0, t2 = 0, pos = 0, style = 0;
    shell->ClearAllTabStops();
    shell->AddTabStop(1440, 1, &t1);
    shell->AddTabStop(720, 9, &t2);
    shell->GetNextTabStopPosition(0, &style, &pos);
    EXPECT_EQ(pos, 720);
    EXPECT_EQ(style, ctTSLeftAlign);
    shell->GetNextTabStopPosition(720, &style, &pos);
    EXPECT_EQ(pos, 1440);
    EXPECT_EQ(style, ctTSRightAlign);
    shell->GetNextTabStopPosition(1440, &style, &pos);
    EXPECT_EQ(pos, -1);
    shell->ModifyTabStop(99999, 100, 0);  // unknown: nothing
    shell->GetNextTabStopPosition(0, &style, &pos);
    EXPECT_EQ(pos, 720);
    QString folder = "x";
    shell->GetFolder(7, &folder);
    EXPECT_TRUE(folder.isEmpty());
    // the sidebar's check mark does not run the command
    ComPtr<IMarloxSidebar> side;
    shell->GetSidebar(put(side));
    side->SetChecked(idSidebarAddrBookBtn, 1);
    std::int32_t checked = 0;
    side->GetChecked(idSidebarAddrBookBtn, &checked);
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(featuresToldToCome().isEmpty());
    // ... and the sidebar's key shows the mark, and loses it again
    auto* key = frm->findChild<QToolButton*>(QStringLiteral("Sidebar_AddrBookOpenAction"));
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->isChecked());
    side->SetChecked(idSidebarAddrBookBtn, 0);
    EXPECT_FALSE(key->isChecked());
}

// The user's tab stops on the horizontal ruler reach the plug-in's sink: added 0, moved 2 and
// deleted 1, each with the stop's identifier, its position in twips and its style.
TEST(ShellHost, TabStopsSetOnTheRulerReachThePlugInsSink) {
    struct Sink : platform::com::ComObject<IMarloxTabStopEvent> {
        QStringList got;
        HRESULT QueryInterface(const QUuid& iid, void** out) override {
            return platform::com::queryInterface<IMarloxTabStopEvent>(this, iid, out);
        }
        HRESULT GetIDsOfNames(const QString&, platform::com::DISPID*) override { return platform::com::E_NOTIMPL; }
        HRESULT Invoke(platform::com::DISPID, platform::com::InvokeKind, std::vector<platform::com::Variant>&,
                       platform::com::Variant*) override {
            return platform::com::E_NOTIMPL;
        }
        HRESULT OnTabStopEvent(std::int32_t type, std::int32_t id, std::int32_t position, std::int32_t style) override {
            got << QStringLiteral("%1 %2 %3 %4").arg(type).arg(id).arg(position).arg(style);
            return platform::com::E_FAIL;  // not looked at
        }
    };
    ShellHostFixture f;
    f.plugA();
    auto frm = f.start();
    showAtScreenOrigin(frm.get());
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ComPtr<Sink> sink = ComPtr<Sink>::adopt(new Sink);
    ASSERT_EQ(shell->SetOnTabStopEventHandler(sink.get()), S_OK);
    ComPtr<IMarloxTabStopEvent> back;
    shell->GetOnTabStopEventHandler(put(back));
    EXPECT_EQ(back.get(), sink.get());
    shell->ClearAllTabStops();
    shell->EnableTabStop();
    THRuler* ruler = frm->HRuler;
    ruler->NewTabStyle = TTabStopStyle::tsCenter;
    const int y = ruler->height() - 4;
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(100, y));
    ASSERT_EQ(sink->got.size(), 1);
    const QStringList added = sink->got[0].split(' ');
    EXPECT_EQ(added[0], "0");
    EXPECT_EQ(added[3], "2");  // centre
    std::int32_t style = -1, position = 0;
    shell->GetNextTabStopPosition(0, &style, &position);
    EXPECT_EQ(QString::number(position), added[2]);
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(100, y));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(200, y));
    ASSERT_EQ(sink->got.size(), 2);
    const QStringList moved = sink->got[1].split(' ');
    EXPECT_EQ(moved[0], "2");
    EXPECT_EQ(moved[1], added[1]);
    EXPECT_GT(moved[2].toInt(), added[2].toInt());
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(200, y));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(200, ruler->height() + 30));
    ASSERT_EQ(sink->got.size(), 3);
    EXPECT_EQ(sink->got[2], QStringLiteral("1 %1 %2 2").arg(moved[1], moved[2]));
    shell->GetNextTabStopPosition(0, &style, &position);
    EXPECT_EQ(position, -1);
    // with tab stops switched off the ruler takes none
    shell->DisableTabStop();
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(100, y));
    EXPECT_EQ(sink->got.size(), 3);
}

// The plug-in's text alignment shows on the font toolbar: one of the four buttons down, an
// unknown value leaves them as they were; its pane takes the size it asks for, where it stands.
TEST(ShellHost, AlignmentButtonsAndPaneSizeFollowThePlugIn) {
    ShellHostFixture f;
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    const auto down = [&] {
        QString s;
        for (QToolButton* b : {frm->LeftAlignToolBtn, frm->CenterAlignToolBtn, frm->RightAlignToolBtn,
                               frm->CenterBlockToolBtn})
            s += b->isChecked() ? '1' : '0';
        return s;
    };
    const struct {
        int value;
        const char* buttons;  // left, centre, right, centre block
    } cases[] = {{0, "1000"}, {1, "0010"}, {2, "0100"}, {3, "0001"}, {4, "0001"}, {-1, "0001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shell->SetTextHorzTextAlignment(c.value), S_OK);
        EXPECT_EQ(down(), c.buttons) << c.value;
    }
    QWidget* pane = shellHostOf(*frm)->pane();
    const QPoint at = pane->pos();
    shell->OnShellExtensibleResize(640, 320);
    EXPECT_EQ(pane->size(), QSize(640, 320));
    EXPECT_EQ(pane->pos(), at);
}

TEST(ShellHost, CaretScrollKeepsTheCaretInView) {
    const struct {
        int position, size, caret, extent;
        bool vertical;
        int expected;
    } cases[] = {
        {100, 400, 50, 0, false, 0},      // left of the view, within the first width
        {900, 400, 500, 0, false, 400},   // left of the view, further: a quarter before
        {0, 400, 401, 0, false, 101},     // right of the view: three quarters back
        {0, 400, 200, 0, false, 0},       // inside
        {0, 300, 290, 20, true, 65},      // just below the visible part: a quarter above the bottom
        {0, 300, 280, 20, true, 0},       // still visible with its height
        {0, 302, 400, 0, true, 173},      // 302 x 3 / 4 = 226.5 rounds away from zero
        {0, 2147483647, 5, 0, false, 0},  // no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(caretScrollPosition(c.position, c.size, c.caret, c.extent, c.vertical), c.expected)
            << c.position << " " << c.size << " " << c.caret;
}

TEST(ShellHost, ThePaneKeepsPlainKeysAndPassesMenuShortcuts) {
    ShellHostFixture f;
    auto frm = f.start();
    EXPECT_TRUE(TMarloxShellExtPanel::passesToMenu(Qt::Key_S, Qt::ControlModifier, frm->menuBar()));
    EXPECT_FALSE(TMarloxShellExtPanel::passesToMenu(Qt::Key_S, Qt::NoModifier, frm->menuBar()));
    EXPECT_FALSE(TMarloxShellExtPanel::passesToMenu(0, Qt::NoModifier, frm->menuBar()));
}

TEST(ShellHost, IconStripKeepsPlacesUntilTheCaptionModeChanges) {
    TShellExtIconPanel strip;
    strip.resize(100, 10);
    QPixmap pm(32, 32);
    for (const char* c : {"One", "Two", "Three"}) strip.AddIcon(pm, pm, c, c);
    const int third = strip.Item(2)->frame()->y();
    strip.RemoveIcon(1);
    EXPECT_EQ(strip.Item(1)->frame()->y(), third);  // a gap stays
    strip.SetShowCaptions(false);
    EXPECT_LT(strip.Item(1)->frame()->y(), third);
    EXPECT_EQ(strip.widest(), 32);
}

// The view icons above the sidebar show their captions as the sidebar's keys do: from the start,
// and after the setting changes.
TEST(ShellHost, TheViewIconsFollowTheSidebarCaptionSetting) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "Tape Editor of the Maker");  // a caption wider than the sidebar's keys
    f.addIn("a", kA, "Plug A");
    f.setting("Show Sidebar Icon Caption", RegistryValue::dword(0));
    auto frm = f.start();
    TShellExtIconPanel* icons = shellHostOf(*frm)->iconStrip();
    ASSERT_EQ(icons->count(), 2);
    const auto captionsShown = [icons] {
        return QList<bool>{icons->Item(0)->captionLabel()->isVisibleTo(icons), icons->Item(1)->captionLabel()->isVisibleTo(icons)};
    };
    EXPECT_FALSE(icons->showCaptions());
    EXPECT_EQ(captionsShown(), QList<bool>({false, false}));
    SetSidebarCaptions(*frm, true);
    EXPECT_TRUE(icons->showCaptions());
    EXPECT_EQ(captionsShown(), QList<bool>({true, true}));
    frm->resize(860, 640);  // its design size on a 1024x768 screen: the test screen is smaller
    showAtScreenOrigin(frm.get());
    for (int i = 0; i < icons->count(); ++i) {  // each caption whole inside its icon
        const QLabel* caption = icons->Item(i)->captionLabel();
        EXPECT_GE(caption->x(), 0) << caption->text().toStdString();
        EXPECT_LE(caption->geometry().right(), icons->Item(i)->frame()->width() - 1) << caption->text().toStdString();
    }
    EXPECT_EQ(layoutFaults(frm.get(), QRect(0, 0, 1024, 768)).join("; ").toStdString(), "");
    SetSidebarCaptions(*frm, false);
    EXPECT_EQ(captionsShown(), QList<bool>({false, false}));
    EXPECT_FALSE(frm->SidebarTopPanelHolder->isHidden());  // two views
}

// A document named on the command line opens in the plug-in whose open filter lists its
// extension, whatever the letter case, without a prompt, and the plug-in names the file; a file
// no plug-in lists opens in the label editor.
TEST(ShellHost, TheStartViewFollowsTheDocumentOnTheCommandLine) {
    const struct {
        const char* file;
        const char* active;  // none: the label editor
    } cases[] = {{"shelf.pla", "Plug A"}, {"badge.PLB", "Plug B"}, {"label.NVL", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ShellHostFixture f;
        f.labelPrinter();
        f.fake.configure(kA, "A");
        f.fake.configure(kB, "B");
        f.addIn("a", kA, "Plug A", "Plug A (*.PLA)|*.PLA");
        f.addIn("b", kB, "Plug B", "Plug B (*.plb)|*.plb");
        f.setting("Last Used Shell Add-In", RegistryValue::text(kA));  // the file comes first
        const QString path = f.dir.filePath(c.file);
        if (c.active) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            f.e.NewLabel("Shipping (30256)");
            f.e.WriteLabelFile(path);
        }
        auto frm = f.start({path});
        ShellHost* host = shellHostOf(*frm);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->activeAddIn() ? host->activeAddIn()->name : QString(), QString(c.active ? c.active : ""));
        EXPECT_EQ(frm->CurrentFile, path);
        EXPECT_EQ(frm->windowTitle(), "Marlox Label Software - " + QFileInfo(path).completeBaseName());
        const QStringList opens = f.fake.calls().filter(QRegularExpression(":OnOpen "));
        if (!c.active) {
            EXPECT_TRUE(opens.isEmpty()) << opens.join('\n').toStdString();
            continue;
        }
        const QString prefix = QString(c.active).right(1) + u':';
        EXPECT_EQ(opens, QStringList{prefix + "OnOpen " + c.file + " 1"});
        // the plug-in names the document it opened
        const QStringList after = f.fake.calls().mid(f.fake.calls().indexOf(opens.front()));
        EXPECT_TRUE(after.contains(prefix + "GetDefaultFileName")) << after.join('\n').toStdString();
    }
}

// A document on the command line that no view takes is set aside: the start goes on as without
// one, in the view used last, or without label printers in the first plug-in's.
TEST(ShellHost, ADocumentNoViewTakesStartsTheViewAsWithoutOne) {
    const struct {
        const char* file;
        bool labelPrinter;
        const char* lastUsed;  // none: no view used last
        const char* active;
    } cases[] = {{"notes.txt", true, kB, "Plug B"}, {"label.NVL", false, nullptr, "Plug A"},
                 {"label.NVL", false, kB, "Plug B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.labelPrinter ? " with a label printer" : " without a label printer"));
        ShellHostFixture f;
        if (c.labelPrinter) f.labelPrinter();
        f.fake.configure(kA, "A");
        f.fake.configure(kB, "B");
        f.addIn("a", kA, "Plug A", "Plug A (*.PLA)|*.PLA");
        f.addIn("b", kB, "Plug B", "Plug B (*.plb)|*.plb");
        if (c.lastUsed) f.setting("Last Used Shell Add-In", RegistryValue::text(c.lastUsed));
        const QString path = f.dir.filePath(c.file);
        f.e.NewLabel("Shipping (30256)");
        f.e.WriteLabelFile(path);
        auto frm = f.start({path});
        ShellHost* host = shellHostOf(*frm);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->activeAddIn() ? host->activeAddIn()->name : QString(), QString(c.active));
        EXPECT_NE(frm->CurrentFile, path);
        EXPECT_TRUE(f.fake.calls().filter(QRegularExpression(":OnOpen ")).isEmpty());
    }
}

// The view used last is gone and there is no label printer: the first plug-in's view starts, not
// a label editor that cannot print.
TEST(ShellHost, WithoutLabelPrintersAVanishedLastViewStartsTheFirstOne) {
    ShellHostFixture f;
    f.plugA();
    f.setting("Last Used Shell Add-In", RegistryValue::text(kUnregistered));
    std::unique_ptr<TMainFrm> frm;
    const QByteArray lines = f.startLogged(frm);
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->activeAddIn());
    EXPECT_EQ(host->activeAddIn()->name, "Plug A");
    EXPECT_TRUE(lines.contains("1 loading first available addin Plug A\n"));
}

// The label editor, shown at the start, takes no tab stops: a click on its ruler sets none and
// the tab-stop symbol is not offered.
TEST(ShellHost, TheLabelEditorShownAtTheStartTakesNoTabStops) {
    ShellHostFixture f;
    f.labelPrinter();
    f.plugA();
    auto frm = f.start();
    ASSERT_TRUE(shownAndActive(frm.get()));
    ASSERT_FALSE(shellHostOf(*frm)->PluginActive());
    QTest::mouseClick(frm->HRuler, Qt::LeftButton, {}, QPoint(frm->HRuler->width() / 3, frm->HRuler->height() / 2));
    EXPECT_EQ(frm->HRuler->NextTabStop(-1).first, -1);
    EXPECT_FALSE(frm->TabStopSymbol1->isVisible());
}

TEST(ShellHost, OneViewShowsNoViewIcons) {
    ShellHostFixture f;
    f.labelPrinter();
    auto frm = f.start();
    ASSERT_TRUE(shellHostOf(*frm));
    EXPECT_TRUE(frm->SidebarTopPanelHolder->isHidden());
}

TEST(CarriedAddress, EmptyAddressesReceiveItAndFixedOnesDefineIt) {
    ShellHostFixture f;
    auto frm = f.start();
    using namespace labelengine;
    TGABObj carried(*frm);
    carried.clear();
    const auto firstType = [&] {
        QStringList names;
        f.e.GetLabelNames(names);
        return names.first();
    };
    const auto address = [&](const QString& text, bool fixed) {
        ObjectAttributes attr = defaultAttributes(KindAddress);
        auto& a = std::get<AddrObjAttr>(attr);
        a.format.text = text;
        a.fixed = fixed ? kTrue : kFalse;
        return f.e.AddObject(KindAddress, "ADDRESS", 100, 100, 2000, 800, 0, attr);
    };
    const auto textOf = [&](Handle h) {
        ObjectAttributes attr = defaultAttributes(KindAddress);
        f.e.GetAttributesEx(h, attr);
        return std::get<AddrObjAttr>(attr).format.text;
    };
    // a label without address objects changes nothing
    f.e.NewLabel(firstType());
    carried.Apply();
    EXPECT_TRUE(carried.plain().isEmpty());
    // a fixed address with text defines it while nothing is carried
    f.e.NewLabel(firstType());
    address("  Ann Smith\n1 High Street  ", true);
    carried.Apply();
    EXPECT_EQ(carried.plain(), "Ann Smith\n1 High Street");
    // a later label's empty address receives it, and the label stays unmodified; only the first
    f.e.NewLabel(firstType());
    const Handle first = address("", false);
    const Handle second = address("", false);
    f.e.SetModified(0);
    carried.Apply();
    EXPECT_EQ(textOf(first), "Ann Smith\n1 High Street");
    EXPECT_TRUE(textOf(second).isEmpty());
    EXPECT_EQ(f.e.IsModified(), 0);
    // a fixed address does not replace what is carried
    f.e.NewLabel(firstType());
    address("Bob", true);
    carried.Apply();
    EXPECT_EQ(carried.plain(), "Ann Smith\n1 High Street");
    // Revert to Saved forgets it, so the file's own empty address stays empty
    f.e.NewLabel(firstType());
    address("", false);
    const QString file = f.dir.filePath("empty.NVL");
    ASSERT_TRUE(f.e.WriteLabelFile(file));
    frm->CurrentFile = file;
    labeldesigner::RevertToSavedActionExecute(*frm);
    EXPECT_TRUE(carried.plain().isEmpty());
    const auto objects = f.e.EnumLabelObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_TRUE(textOf(objects[0].handle).isEmpty());
}

TEST(ShellHost, MainWindowWithAPlugInsItemsFitsTheScreen) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "A", "items");
    f.addIn("a", kA, "Plug A");
    const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
    f.store.createKey(RegistryRoot::CurrentUser, window);
    f.store.setValue(RegistryRoot::CurrentUser, window, "Width", RegistryValue::dword(1024));
    f.store.setValue(RegistryRoot::CurrentUser, window, "Height", RegistryValue::dword(740));
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->activeAddIn());
    showAtScreenOrigin(frm.get());
    QApplication::processEvents();
    EXPECT_EQ(layoutFaults(frm.get(), QRect(0, 0, 1024, 768)).join("; ").toStdString(), "");
    saveWindowPicture(frm.get(), "marloxlbl-shell-plugin", QSize(1024, 768));
    // the scroll box's new size reaches the plug-in
    f.fake.calls().clear();
    frm->resize(900, 700);
    QApplication::processEvents();
    const QSize box = frm->PadScrollBox->viewport()->size();
    EXPECT_TRUE(f.fake.calls().contains(QStringLiteral("A:SetSize %1x%2").arg(box.width()).arg(box.height())))
        << f.fake.calls().join('|').toStdString();
    // a plain key that reaches the pane stays there
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_TRUE(QApplication::sendEvent(host->pane(), &key));
    EXPECT_TRUE(key.isAccepted());
}

// In a plug-in's view the designer tools go to the plug-in; the label editor's hidden label gets
// no object (a save would have written them). Zoom To Fit over the plug-in is the host's zoom.
TEST(ShellHost, DesignerToolsInAPlugInsViewGoToThePlugIn) {
    ShellHostFixture f;
    f.labelPrinter();
    f.plugA();
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->PluginActive());
    const std::size_t objects = f.e.EnumLabelObjects().size();
    f.fake.calls().clear();
    for (QToolButton* tool : {frm->BarCodeTool, frm->GraphicTool, frm->DateTimeTool, frm->VLineTool}) tool->click();
    EXPECT_EQ(f.fake.calls(), QStringList({"A:OnBarcodeToolClick", "A:OnGraphicToolClick", "A:OnDateTimeToolClick",
                                           "A:OnVLineToolClick"}));
    EXPECT_EQ(f.e.EnumLabelObjects().size(), objects);
    EXPECT_FALSE(f.e.IsModified());
    // back in the label editor the tool adds its object
    host->SwitchView(nullptr);
    frm->BarCodeTool->click();
    EXPECT_EQ(f.e.EnumLabelObjects().size(), objects + 1);

    // Zoom To Fit on while the plug-in is shown again: the host's zoom becomes the one at which
    // the plug-in's label (the fake's 2880 x 720 twips) fits, and that is what the plug-in is told;
    // the fit is the label editor's: the scroll box less the vertical ruler's width across and the
    // horizontal ruler's height down, rounded to the nearest percent
    const auto fitOfPlugInLabel = [&frm] {
        const QSize box = frm->PadScrollBox->size() - QSize(frm->VRuler->width(), frm->HRuler->height());
        const double px = std::round(2880.0 * frm->ScreenPpi / 1440), py = std::round(720.0 * frm->ScreenPpi / 1440);
        return std::clamp(int(std::min(std::round(box.width() * 100 / px), std::round(box.height() * 100 / py))), 20, 400);
    };
    frm->ZoomToFitAction->trigger();
    f.fake.calls().clear();
    host->SwitchView(host->manager().item(0));
    ASSERT_TRUE(host->PluginActive());
    const QStringList zooms = f.fake.calls().filter(QRegularExpression("^A:OnZoom "));
    ASSERT_EQ(zooms.size(), 2) << f.fake.calls().join('\n').toStdString();
    EXPECT_EQ(zooms.last(), QStringLiteral("A:OnZoom %1").arg(fitOfPlugInLabel()));
    EXPECT_EQ(frm->Zoom, fitOfPlugInLabel());
    // a box in which the label fits below 400 %: a 508 x 315 pixel scroll box less the 23-pixel
    // rulers (485 x 292) holds the 192 x 48-pixel label at 96 pixels per inch at 253 % (48500 / 192
    // = 252.6, rounded; down, 608 %), where the box's viewport less 8 pixels gave a smaller figure
    EXPECT_EQ(frm->VRuler->width(), 23);
    EXPECT_EQ(frm->HRuler->height(), 23);
    frm->PadScrollBox->resize(508, 315);
    f.fake.calls().clear();
    frm->ZoomToFitAction->trigger();
    const int fit = fitOfPlugInLabel();
    ASSERT_LT(fit, 400);
    EXPECT_EQ(f.fake.calls().filter(QRegularExpression("^A:OnZoom ")).last(), QStringLiteral("A:OnZoom %1").arg(fit));
    EXPECT_EQ(frm->Zoom, fit);
    if (frm->ScreenPpi == 96) EXPECT_EQ(fit, 253);
}

// The Edit menu opened over a plug-in's view asks the plug-in; Undo and Redo follow it only while
// it holds the keyboard. A failing answer of the menu's calls is shown and ends the refresh; a
// failing Cut is not.
TEST(ShellHost, TheEditMenuAsksThePlugInAndShowsItsFailures) {
    ShellHostFixture f;
    f.plugA("failedit");
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host->activeAddIn());
    frm->Undo1->setEnabled(true);
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        host->activeAddIn()->hasFocus = focused;
        f.fake.calls().clear();
        f.messages.clear();
        emit frm->EditMenu->aboutToShow();
        emit frm->EditMenu->aboutToHide();
        if (focused) {
            EXPECT_EQ(f.fake.calls(), QStringList({"A:OnEditMenuClick", "A:CanUndo"}));
            EXPECT_EQ(f.messages.size(), 1);
        } else {
            EXPECT_EQ(f.fake.calls(), QStringList({"A:OnEditMenuClick", "A:EnableTessaro"}));
            EXPECT_TRUE(f.messages.isEmpty());
        }
    }
    f.messages.clear();
    frm->Cut1->trigger();
    EXPECT_TRUE(f.fake.calls().contains("A:OnEditCut"));
    EXPECT_TRUE(f.messages.isEmpty());
}

// Started in a plug-in's view, the label editor reads the start label the first time it is shown:
// the roll box then shows the roll that label was printed on, as after opening it.
TEST(ShellHost, TheStartLabelReadOnTheFirstSwitchShowsItsRoll) {
    ShellHostFixture f;
    f.supportDriver("MARLOX TWIN", 1, 1);
    f.printers.push_back({"Twin A", "Marlox Twin"});
    f.plugA();
    f.setting("Last Used Shell Add-In", RegistryValue::text(kA));
    QStringList types;
    f.e.GetLabelNames(types);
    ASSERT_GE(types.size(), 2);
    const QString path = f.dir.filePath("start.nvl");
    f.e.NewLabel(types[1]);
    ASSERT_TRUE(f.e.WriteLabelFile(path));
    f.e.NewLabel(types[0]);
    f.setting("Label File", RegistryValue::text(path));
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->activeAddIn());
    // on the twin-roll printer the start label's type went on the right roll, the other on the left
    frm->settings.lastPrinted = {{"Twin A", types[0], types[1]}};
    f.answer = QMessageBox::No;
    ASSERT_TRUE(frm->SwitchToLabelEditor());
    EXPECT_EQ(frm->CurrentFile, path);
    EXPECT_EQ(frm->currentPrinter(), "Twin A");
    EXPECT_EQ(frm->RollSelectCmb->currentIndex(), 1) << "the right roll, where this label type was printed";
}

// Without a start label it can read, the label editor shown for the first time selects the newest
// recent file in its box, ready to be picked; nothing is opened.
TEST(ShellHost, WithoutAStartLabelTheFirstSwitchSelectsTheNewestRecentFile) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "start label missing" : "no start label");
        ShellHostFixture f;
        f.labelPrinter();
        f.plugA();
        f.setting("Last Used Shell Add-In", RegistryValue::text(kA));
        if (missing) f.setting("Label File", RegistryValue::text(f.dir.filePath("gone.nvl")));
        auto frm = f.start();
        ShellHost* host = shellHostOf(*frm);
        ASSERT_TRUE(host && host->activeAddIn());
        frm->settings.recentFiles = {f.dir.filePath("newest.nvl"), f.dir.filePath("older.nvl")};
        frm->FillRecentFilesCombo();
        f.e.calls.clear();
        ASSERT_TRUE(frm->SwitchToLabelEditor());
        EXPECT_EQ(frm->MRULabelFilesLsb->currentIndex(), 0);
        EXPECT_EQ(frm->MRULabelFilesLsb->currentText(), "newest");
        EXPECT_TRUE(f.e.callsTo("ReadLabelFile").filter("newest").isEmpty());
    }
}

// A second copy started while the first sits in the notification area on a plug-in's view brings
// the window back with the label editor; one started while the window is on screen changes no view.
TEST(ShellHost, ASecondCopyBringsTheTrayedWindowBackWithTheLabelEditor) {
    ShellHostFixture f;
    f.labelPrinter();
    f.fake.configure(kA, "A");
    f.addIn("a", kA, "Plug A");
    auto frm = f.start();
    frm->show();
    ShellHost* host = shellHostOf(*frm);
    TShellAddIn* a = host->manager().item(0);
    host->SwitchView(a);
    ASSERT_EQ(host->activeAddIn(), a);
    SecondCopyStarted(*frm);  // on screen: only to the front
    EXPECT_EQ(host->activeAddIn(), a);
    frm->WMMinimizeToTray();
    ASSERT_TRUE(frm->trayIconShown);
    ASSERT_FALSE(frm->isVisible());
    SecondCopyStarted(*frm);
    EXPECT_FALSE(frm->trayIconShown);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(host->activeAddIn());
}

namespace {

// The label behind a plug-in's view changes (a label opened, an undo): its view is left as it is
// until the label editor is shown again, the copies the plug-in prints among it.
TEST(ShellHost, TheLabelViewIsNotRefreshedBehindAPlugInsView) {
    ShellHostFixture f;
    f.plugA();
    auto frm = f.start();
    ASSERT_TRUE(shellHostOf(*frm)->activeAddIn());
    frm->Copies->setValue(7);
    const QString caption = frm->windowTitle();
    frm->RefreshLabelView();
    EXPECT_EQ(frm->Copies->value(), 7);
    EXPECT_EQ(frm->windowTitle(), caption);
    // the pane keeps the size the plug-in gave it, not the label's
    ShellHost* host = shellHostOf(*frm);
    host->pane()->resize(517, 311);  // as the plug-in sizes it
    frm->SetShowShadows(!frm->settings.showShadows);
    frm->SetZoomPercent(frm->Zoom == 100 ? 150 : 100);
    EXPECT_EQ(host->pane()->size(), QSize(517, 311));
}

}  // namespace

namespace {

// The rulers' ranges a plug-in set are gone once the label editor is back; the sidebar's commands
// follow the plug-in by their identifiers, others leave the answer alone.
TEST(ShellHost, RulerRangesResetAndSidebarCommandsByIdentifier) {
    ShellHostFixture f;
    f.labelPrinter();
    f.plugA();
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    TShellAddIn* a = host->manager().item(0);
    host->iconStrip()->Item(a->iconIndex)->mouseDown(Qt::LeftButton);  // the user clicks its icon
    ASSERT_EQ(host->activeAddIn(), a);
    TMarloxShell* shell = host->shell();
    ComPtr<IMarloxRuler> h, v;
    shell->GetHRuler(put(h));
    shell->GetVRuler(put(v));
    h->SetRubberBand(100, 900);
    v->SetRubberBand(50, 400);
    int32_t start = -1, end = -1;
    h->GetRubberBand(&start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(100, 900));
    ComPtr<IMarloxSidebar> side;
    shell->GetSidebar(put(side));
    side->SetEnabled(idSidebarHelpBtn, 0);
    QAction* help = frm->findChild<QAction*>(QStringLiteral("HelpContentAction"));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isEnabled());
    int32_t value = 7;
    side->GetEnabled(idSidebarHelpBtn, &value);
    EXPECT_EQ(value, 0);
    value = 7;
    side->GetEnabled(idSidebarBuyLabelsBtn + 1, &value);
    EXPECT_EQ(value, 7);
    side->SetVisible(idSidebarBuyLabelsBtn, 0);
    side->GetVisible(idSidebarBuyLabelsBtn, &value);
    EXPECT_EQ(value, 0);
    side->SetEnabled(idSidebarHelpBtn, 1);
    side->SetVisible(idSidebarBuyLabelsBtn, 1);
    f.answer = QMessageBox::No;
    ASSERT_TRUE(frm->SwitchToLabelEditor());
    for (IMarloxRuler* r : {h.get(), v.get()}) {
        start = end = -1;
        r->GetRubberBand(&start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 0));
    }
}

}  // namespace

// The caret is kept in the part of the scroll box the user sees: with the plug-in's pane larger
// than the box, a caret just right of the visible part but short of the box's outer edge (under
// the vertical scroll bar) scrolls the box.
TEST(ShellHost, TheCaretUnderTheScrollBarScrollsTheBox) {
    ShellHostFixture f;
    f.plugA("large");
    auto frm = f.start();
    showAtScreenOrigin(frm.get());
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ASSERT_TRUE(shell);
    QCoreApplication::processEvents();
    QScrollArea* box = frm->PadScrollBox;
    QCoreApplication::processEvents();
    box->horizontalScrollBar()->setValue(0);
    box->verticalScrollBar()->setValue(0);
    const int visible = box->viewport()->width(), high = box->viewport()->height();
    ASSERT_LT(visible, box->width());
    ASSERT_LT(high, box->height());
    shell->OnCaretPositionChange(visible + 2, 0, 10);
    EXPECT_EQ(box->horizontalScrollBar()->value(), visible + 2 - std::lround(visible * 3 / 4.0));
    shell->OnCaretPositionChange(0, high - 5, 10);  // its foot below the visible part
    EXPECT_EQ(box->verticalScrollBar()->value(), high - 5 - std::lround(high * 3 / 4.0));
}

// A plug-in's view that takes the focus tells the host; the focus stays in the view (taking it
// to the scroll box would have the view take it back and tell the host again, without end).
TEST(ShellHost, TheFocusThePlugInsViewTookStaysThere) {
    ShellHostFixture f;
    f.plugA();
    auto frm = f.start();
    showAtScreenOrigin(frm.get());
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host->activeAddIn());
    auto* view = new QLineEdit(host->pane());  // the plug-in's view inside the pane
    view->show();
    view->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    host->activeAddIn()->hasFocus = false;
    host->shell()->OnAddInGetFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->activeAddIn()->hasFocus);
    EXPECT_TRUE(view->hasFocus());
    // from outside the box the focus goes to the scroll box
    frm->FontNameCmb->setFocus();
    QCoreApplication::processEvents();
    host->shell()->OnAddInGetFocus();
    EXPECT_TRUE(frm->PadScrollBox->hasFocus());
}

// Enter in a spin control the plug-in put on a toolbar hands the keyboard back to the plug-in's
// view, with no sink set; its sink hears it first when there is one.
TEST(ShellHost, EnterInAPlugInsSpinControlGoesBackToItsView) {
    ShellHostFixture f;
    f.plugA();
    auto frm = f.start();
    showAtScreenOrigin(frm.get());
    TMarloxShell* shell = shellHostOf(*frm)->shell();
    ASSERT_TRUE(shell);
    std::int32_t id = 0;
    ComPtr<IMarloxToolbar> toolbar;
    ASSERT_EQ(shell->AddPrimaryToolbar(&id, put(toolbar)), S_OK);
    ComPtr<IMarloxTBSpinCtrl> spin;
    ASSERT_EQ(toolbar->AddSpinControl(&id, put(spin)), S_OK);
    auto* edit = static_cast<TMarloxTBSpinCtrl*>(spin.get())->spin();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    f.fake.calls().clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f.fake.calls(), QStringList{"A:SetFocus"});
    ComPtr<Sink> sink = ComPtr<Sink>::adopt(new Sink);
    spin->SetOnEnterKeyPressed(7, sink.get());
    f.fake.calls().clear();
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(sink->events, QStringList{QStringLiteral("7 %1").arg(id)});
    EXPECT_EQ(f.fake.calls(), QStringList{"A:SetFocus"});
}
