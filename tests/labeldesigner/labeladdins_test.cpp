// Label add-ins: the registry list, loading and starting a module (a fake add-in built beside the
// tests), its callback's commands on a started main window, the File-menu entries and the
// Add-In Manager dialog.
#include <gtest/gtest.h>

#include "labeldesigner/commands/addincommands.h"
#include "labeldesigner/shell/addins/addindialog.h"
#include "labeldesigner/shell/addins/addinmanager.h"
#include "layoutcheck.h"
#include "designerprocess.h"
#include "mainframefixture.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <dlfcn.h>
#include <QMenu>
#include <QPushButton>

using namespace labeldesigner;

namespace {

// The fake add-in's own functions, reached through a handle of the test's own (the module stays
// loaded while the manager loads and unloads it, so its log lives on).
struct FakeAddIn {
    void* handle = dlopen(FAKE_LABEL_ADDIN, RTLD_NOW);
    using LogFn = const char* (*)();
    using ResetFn = void (*)(intptr_t);
    using CallFn = int32_t (*)(int32_t, intptr_t, intptr_t, intptr_t);
    LogFn logFn = nullptr;
    ResetFn resetFn = nullptr;
    CallFn callFn = nullptr;
    FakeAddIn() {
        EXPECT_TRUE(handle) << dlerror();
        logFn = reinterpret_cast<LogFn>(dlsym(handle, "FakeAddInLog"));
        resetFn = reinterpret_cast<ResetFn>(dlsym(handle, "FakeAddInReset"));
        callFn = reinterpret_cast<CallFn>(dlsym(handle, "FakeAddInCall"));
        resetFn(4242);
    }
    ~FakeAddIn() { dlclose(handle); }
    QString log() const { return QString::fromLatin1(logFn()); }
    int call(int command, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) { return callFn(command, a1, a2, a3); }
};

struct AddInFixture : MainFrmFixture {
    FakeAddIn fake;
    void withLabelPrinter() {
        supportDriver("MARLOX LABELWRITER", 1, 0);
        printers = {{"Desk", "Marlox LabelWriter"}};
    }
    void registerAddIn(const QString& name, const QString& data) {
        store.createKey(RegistryRoot::LocalMachine, addInsKey());
        store.setValue(RegistryRoot::LocalMachine, addInsKey(), name, RegistryValue::text(data));
    }
};

}  // namespace

TEST(LabelAddIns, RegistryValuesSplitIntoPathKeyAndDescription) {
    struct Case {
        QString data;
        QString path, key, description;
    };
    const std::vector<Case> cases = {
        {" /opt/pdb.so , pdb", "/opt/pdb.so", "PDB", ""},
        {"a.so, key, Print a list, with commas ", "a.so", "KEY", "Print a list, with commas"},
        {"only.so", "only.so", "", ""},
        {"b.so, abcdefghijklmnopqrst, d", "b.so", "ABCDEFGHIJKLMNOP", "d"},
        {"c.so, k, " + QString(70, 'x'), "c.so", "K", QString(64, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        const auto r = parseAddInValue("Name", c.data);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->path, c.path);
        EXPECT_EQ(r->key, c.key);
        EXPECT_EQ(r->description, c.description);
    }
    EXPECT_FALSE(parseAddInValue("Long", QString(271, 'p') + ", k"));  // does not fit the record

    AddInFixture f;
    f.registerAddIn("zeta", "z.so, Z, Zeta");
    f.registerAddIn("Alpha", "a.so, A");
    f.registerAddIn("Empty", "");
    f.store.setValue(RegistryRoot::LocalMachine, addInsKey(), "Number", RegistryValue::dword(7));
    QStringList names;
    for (const AddInRecord& r : readAddInList(f.store)) names << r.name;
    EXPECT_EQ(names, (QStringList{"Alpha", "zeta"}));
}

TEST(LabelAddIns, ActivationStartsOnceThenShowsTheDialog) {
    AddInFixture f;
    f.registerAddIn("Print Database", QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb, Print &Database...");
    {
        TAddInMgr m(0, f.store);
        EXPECT_TRUE(m.HasAddIn(" pdb "));
        EXPECT_TRUE(m.ActivateByKey("pdb", false, true));
        EXPECT_TRUE(m.started);
        EXPECT_EQ(m.addInWindow, 4242);
        EXPECT_FALSE(m.ActivateByKey("PDB", false, true));  // already loaded: its dialog again
        EXPECT_EQ(f.fake.log(), "Startup PDB -1;ShowDialog;");
        m.NotifyLabelChanged();
        m.NotifyRefresh();
    }
    EXPECT_EQ(f.fake.log(), "Startup PDB -1;ShowDialog;LabelChanged;RefreshLabel;Shutdown;");

    f.fake.resetFn(4242);
    {
        TAddInMgr m(0, f.store);  // setup of an add-in not loaded loads it, without starting it
        EXPECT_FALSE(m.ActivateByName("print database", true, true));
        EXPECT_TRUE(m.libraryLoaded());
        EXPECT_FALSE(m.started);
        m.NotifyLabelChanged();  // not started: not told
    }
    EXPECT_EQ(f.fake.log(), "Setup PDB;Shutdown;");

    f.fake.resetFn(0);  // a start that fails unloads the add-in without a message
    TAddInMgr m(0, f.store);
    EXPECT_FALSE(m.ActivateByKey("PDB", false, false));
    EXPECT_EQ(f.fake.log(), "Startup PDB 0;Shutdown;");
    EXPECT_FALSE(m.libraryLoaded());
    EXPECT_EQ(m.loadedIndex, -1);
}

TEST(LabelAddIns, ModulesThatCannotServeAreRefused) {
    AddInFixture f;
    f.registerAddIn("Missing", "/no/such/addin.so, MISS");
    f.registerAddIn("No Setup", QStringLiteral(FAKE_LABEL_ADDIN_NOSETUP) + ", NOSET");
    TAddInMgr m(0, f.store);
    QStringList told;
    m.message = [&](const QString& t) { told << t; };
    EXPECT_FALSE(m.ActivateByKey("MISS", false, true));
    EXPECT_FALSE(m.ActivateByKey("NOSET", false, true));
    EXPECT_FALSE(m.libraryLoaded());
    EXPECT_FALSE(m.ActivateByKey("NONE", false, true));
    EXPECT_EQ(told, (QStringList{"Unable to load Nivaro add-in /no/such/addin.so.",
                                 QStringLiteral(FAKE_LABEL_ADDIN_NOSETUP).toUpper() + " is not a valid Nivaro add-in DLL."}));
}

TEST(LabelAddIns, CallbackCommandsDriveTheWindowAndKeepTheModifiedFlag) {
    AddInFixture f;
    f.withLabelPrinter();
    f.registerAddIn("Print Database", QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb, Print &Database...");
    auto frm = f.start();
    TAddInMgr& m = installLabelAddIns(*frm, f.store);
    EXPECT_TRUE(frm->FileMenu->findChild<QAction*>("Manager1")->isVisible());  // beside "Print Database"
    QStringList told;
    m.message = [&](const QString& t) { told << t; };
    ASSERT_TRUE(m.ActivateByKey("PDB", false, true));

    auto attr = labelengine::defaultAttributes(labelengine::KindText);
    std::get<labelengine::TextObjAttr>(attr).variable = labelengine::kTrue;
    f.e.AddObject(labelengine::KindText, "Name", 200, 200, 2000, 600, 0, attr);
    f.e.SetModified(labelengine::kFalse);
    EXPECT_EQ(f.fake.call(MarloxAddInSetField, intptr_t("name"), intptr_t("Ada Lovelace")), 1);
    EXPECT_FALSE(f.e.IsModified());  // the add-in's fill leaves the label unmodified
    EXPECT_EQ(frm->GetObjectText("Name"), "Ada Lovelace");

    // Buffer forms: the answer is the bytes needed with the NUL, and a buffer too small is left
    // alone, so an add-in that sizes its buffer by the answer gets the whole text.
    char small[5] = "xxxx";
    EXPECT_EQ(f.fake.call(MarloxAddInObjectText, intptr_t("Name"), intptr_t(small), sizeof small), 13);
    EXPECT_STREQ(small, "xxxx");
    char whole[13];
    EXPECT_EQ(f.fake.call(MarloxAddInObjectText, intptr_t("NAME"), intptr_t(whole), sizeof whole), 13);
    EXPECT_STREQ(whole, "Ada Lovelace");
    EXPECT_EQ(f.fake.call(MarloxAddInObjectText, intptr_t("Nobody"), intptr_t(whole), sizeof whole), 0);
    f.e.AddObject(labelengine::KindText, "Note", 200, 900, 2000, 600, 0, labelengine::defaultAttributes(labelengine::KindText));
    const labelengine::Handle note = f.e.FindObject("Note");
    labelengine::ObjectAttributes rich;
    ASSERT_TRUE(f.e.GetAttributesEx(note, rich));
    std::get<labelengine::TextObjAttr>(rich).format.text = "<b>Bold</b>";
    std::get<labelengine::TextObjAttr>(rich).format.richText = labelengine::kTrue;
    f.e.SetAttributesEx(note, rich);
    EXPECT_EQ(frm->GetObjectText("Note"), "Bold");  // automation's GetText converts ...
    char stored[32];
    EXPECT_EQ(f.fake.call(MarloxAddInObjectText, intptr_t("Note"), intptr_t(stored), sizeof stored), 12);
    EXPECT_STREQ(stored, "<b>Bold</b>");  // ... the add-in gets the text as stored
    char names[16];
    EXPECT_EQ(f.fake.call(MarloxAddInObjectNames, 0, intptr_t(names), sizeof names), 10);  // "Name" + 1 + "Note" + 1
    EXPECT_STREQ(names, "Name|Note");
    EXPECT_EQ(f.fake.call(MarloxAddInObjectNames, 0, 0, 0), 10);

    frm->CurrentFile = f.dir.filePath("shipping.NVL");
    char name[8];
    std::memset(name, '#', sizeof name);
    const int length = f.fake.call(MarloxAddInFileName, intptr_t(name), sizeof name);
    EXPECT_EQ(length, frm->CurrentFile.toLocal8Bit().size());
    EXPECT_EQ(QByteArray(name), frm->CurrentFile.toLocal8Bit().left(7));  // size - 1 and the NUL
    EXPECT_EQ(f.fake.call(MarloxAddInFileName, 0, 0), length);           // no buffer: only the length
    char unsized[256];
    std::memset(unsized, '#', sizeof unsized);
    EXPECT_EQ(f.fake.call(MarloxAddInFileName, intptr_t(unsized)), length);  // the buffer alone: the whole name
    EXPECT_EQ(QByteArray(unsized, int(qstrnlen(unsized, sizeof unsized))), frm->CurrentFile.toLocal8Bit());

    EXPECT_EQ(f.fake.call(19), 0);
    EXPECT_EQ(f.fake.call(-1), 0);
    EXPECT_EQ(told, (QStringList{"Unknown command", "Unknown command"}));
    EXPECT_EQ(f.fake.call(MarloxAddInAddressCount), 0);
}

// Without a label printer there is no label editor, and no Add-In Manager in the File menu.
TEST(LabelAddIns, WithoutALabelPrinterTheManagerIsHidden) {
    AddInFixture f;
    f.registerAddIn("Print Database", QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb, Print &Database...");
    auto frm = f.start();
    ASSERT_TRUE(frm->LabelPrinters.isEmpty());
    installLabelAddIns(*frm, f.store);
    EXPECT_FALSE(frm->FileMenu->findChild<QAction*>("Manager1")->isVisible());
}

TEST(LabelAddIns, WithLabelPrintersTheManagerShowsOnlyBesidePrintDatabase) {
    AddInFixture f;
    f.withLabelPrinter();
    f.registerAddIn("Mailing", QStringLiteral(FAKE_LABEL_ADDIN) + ", mail, &Mailing...");
    auto frm = f.start();
    installLabelAddIns(*frm, f.store);
    EXPECT_FALSE(frm->FileMenu->findChild<QAction*>("Manager1")->isVisible());
    EXPECT_TRUE(frm->FileMenu->findChild<QAction*>("AddIn_MAIL")->isVisible());
}

TEST(LabelAddIns, CommandsOfTheLabelEditorAnswerNothingWithoutALabelPrinter) {
    AddInFixture f;
    f.registerAddIn("Print Database", QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb");
    auto frm = f.start();
    TAddInMgr& m = installLabelAddIns(*frm, f.store);
    ASSERT_TRUE(m.ActivateByKey("PDB", false, true));
    f.e.AddObject(labelengine::KindText, "Name", 200, 200, 2000, 600, 0, labelengine::defaultAttributes(labelengine::KindText));
    EXPECT_EQ(f.fake.call(MarloxAddInSetField, intptr_t("Name"), intptr_t("x")), 0);
    EXPECT_EQ(f.fake.call(MarloxAddInAddressCount), 0);
}

TEST(LabelAddIns, FileMenuEntriesAndTheManagerDialog) {
    AddInFixture f;
    f.registerAddIn("Print Database", QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb, Print &Database...");
    f.registerAddIn("Quiet", QStringLiteral(FAKE_LABEL_ADDIN) + ", quiet");
    f.registerAddIn("Mailing", QStringLiteral(FAKE_LABEL_ADDIN) + ", mail, &Mailing...");
    auto frm = f.start();
    TAddInMgr& m = installLabelAddIns(*frm, f.store);
    // the entries follow the manager's item, in the list's order; none for an empty caption
    const QList<QAction*> items = frm->FileMenu->actions();
    const qsizetype at = items.indexOf(frm->FileMenu->findChild<QAction*>("Manager1"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(items[at + 1]->text(), "&Mailing...");
    EXPECT_EQ(items[at + 2]->text(), "Print &Database...");
    EXPECT_FALSE(items[at + 3]->text().contains("Quiet"));
    items[at + 2]->trigger();
    EXPECT_EQ(f.fake.log(), "Startup PDB -1;");
    // while a shell plug-in's view is shown the entries wait
    struct PluginShown : labeldesigner::ShellHostLink {
        void ReadyToLoadAddIn() override {}
        bool PluginActive() const override { return true; }
        QString ActiveAddInGuid() const override { return "{1}"; }
        void SwitchToLabelEditorView() override {}
        void DesignerToolClick(int, bool) override {}
        void FormDestroy() override {}
    };
    frm->shellHost = std::make_unique<PluginShown>();
    emit frm->FileMenu->aboutToShow();
    EXPECT_FALSE(items[at + 1]->isEnabled());
    frm->shellHost.reset();
    emit frm->FileMenu->aboutToShow();
    EXPECT_TRUE(items[at + 1]->isEnabled());

    int shown = 0;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<TAddInDlg*>(&d);
        EXPECT_TRUE(dlg);
        if (!dlg) return int(QDialog::Rejected);
        ++shown;
        dlg->resize(dlg->sizeHint());
        showAtScreenOrigin(dlg);
        EXPECT_EQ(layoutFaults(dlg, QRect(0, 0, 1024, 768)), QStringList());
        QStringList listed;
        for (int i = 0; i < dlg->ComboBox1->count(); ++i) listed << dlg->ComboBox1->itemText(i);
        EXPECT_EQ(listed, (QStringList{"Mailing", "Quiet"}));  // "Print Database" is not offered
        EXPECT_EQ(dlg->ComboBox1->currentIndex(), 0);
        dlg->ComboBox1->setCurrentIndex(1);
        dlg->SetupBtn->click();
        return int(QDialog::Rejected);
    };
    frm->FileMenu->findChild<QAction*>("Manager1")->trigger();
    EXPECT_EQ(shown, 1);
    // (showing the dialog activates the program, which the running add-in hears as RefreshLabel)
    EXPECT_EQ(f.fake.log().remove("RefreshLabel;"), "Startup PDB -1;Shutdown;Setup QUIET;");
    EXPECT_EQ(m.loadedIndex, 2);  // "Quiet", loaded for its setup
    EXPECT_TRUE(featuresToldToCome().isEmpty());
}

TEST(LabelAddIns, TheAddInsWindowGoesWithTheMinimisedWindowAndIntoTheTray) {
    AddInFixture f;
    f.registerAddIn("Print Database", QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb");
    QWidget addInWindow;  // the window the add-in shows beside the main window
    addInWindow.show();
    f.fake.resetFn(intptr_t(addInWindow.winId()));
    auto frm = f.start();
    frm->show();
    TAddInMgr& m = installLabelAddIns(*frm, f.store);
    ASSERT_TRUE(m.ActivateByKey("PDB", false, true));
    frm->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(addInWindow.isVisible());
    frm->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(addInWindow.isVisible());
    addInWindow.hide();  // closed by the user: restoring the main window leaves it closed
    frm->setWindowState(Qt::WindowMinimized);
    frm->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(addInWindow.isVisible());

    // behind the tray icon and back the same way
    addInWindow.show();
    frm->WMMinimizeToTray();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_FALSE(addInWindow.isVisible());
    frm->RestoreFromTray();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(addInWindow.isVisible());
    addInWindow.hide();
    frm->WMMinimizeToTray();
    frm->RestoreFromTray();
    EXPECT_FALSE(addInWindow.isVisible());

    // the program coming to the front tells the running add-in to draw its label again
    const QString before = f.fake.log();
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(f.fake.log().mid(before.size()), "RefreshLabel;");
}

TEST(LabelAddIns, TheCommandLineNamesAnAddInByItsKey) {
    AddInFixture f;
    f.registerAddIn("Print Database", "pdb.so, pdb");
    EXPECT_EQ(addInKeyOnCommandLine(f.store, {"label.NVL", "/pdb"}), "PDB");
    EXPECT_EQ(addInKeyOnCommandLine(f.store, {"-Embedding", "-PDB"}), "PDB");
    EXPECT_EQ(addInKeyOnCommandLine(f.store, {"pdb", "-other"}), "");
    // the options are read from the first to the last: each known one selects its add-in
    f.registerAddIn("Address Sheet", "adr.so, ADR");
    EXPECT_EQ(addInKeyOnCommandLine(f.store, {"/pdb", "-other", "/adr"}), "ADR");
    EXPECT_EQ(addInKeyOnCommandLine(f.store, {"/adr", "/pdb", "-other"}), "PDB");
}

namespace {

// Copies of the installed program on one home with a label printer and the fake add-in "PDB",
// which logs its calls to a file.
struct DesignerCopies {
    DesignerEnvironment env;
    QString log = env.designer.filePath("addin.log");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString program = QStringLiteral(ORDALIS_BINARY_DIR "/MarloxLbl");
    DesignerCopies() {
        {
            QFile list(env.prints + "/printers.txt");  // a label printer of the maker, or the program ends
            EXPECT_TRUE(list.open(QIODevice::WriteOnly));
            list.write("Label Printer\tMarlox Label\n");
        }
        platform::RegistryStore store(env.designer.filePath("Registry"));
        store.createKey(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Printers\\Marlox Label");
        store.setValue(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Printers\\Marlox Label", "Category",
                       RegistryValue::dword(1));
        store.createKey(RegistryRoot::LocalMachine, addInsKey());
        store.setValue(RegistryRoot::LocalMachine, addInsKey(), "Print Database",
                       RegistryValue::text(QStringLiteral(FAKE_LABEL_ADDIN) + ", pdb"));
        environment.insert("FAKE_ADDIN_LOG", log);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    QString logged() const {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool waitFor(const QString& text) const {
        QElapsedTimer t;
        t.start();
        while (!logged().contains(text) && t.elapsed() < 15000) QThread::msleep(100);
        return logged().contains(text);
    }
    void start(QProcess& copy, const QStringList& arguments) const {
        copy.setProcessEnvironment(environment);
        copy.start(program, arguments);
        EXPECT_TRUE(copy.waitForStarted(5000));
    }
};

}  // namespace

TEST(LabelAddIns, TheProgramStartsTheAddInOfItsCommandLineAndACopyHandsItsKeyOver) {
    DesignerCopies copies;
    QProcess first;
    copies.start(first, {"-PDB"});
    EXPECT_TRUE(copies.waitFor("Startup PDB -1;")) << copies.logged().toStdString();
    QProcess second;  // a second start hands the key to the running copy and ends
    copies.start(second, {"/pdb"});
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(copies.waitFor("ShowDialog;")) << copies.logged().toStdString();
    first.kill();
    first.waitForFinished(5000);
    EXPECT_EQ(copies.logged().count("Startup"), 1);
}

// A copy started while the first one still shows its splash (its main window not made yet) hands
// over to it and ends; the first runs the add-in it was handed once its window exists.
TEST(LabelAddIns, ACopyStartedWhileTheFirstStartsUpHandsOverToIt) {
    DesignerCopies copies;
    QProcess first;
    copies.start(first, {});  // started by the user: the splash, then the main window
    // the first copy has passed its own look for a running copy once it has written its region
    QElapsedTimer t;
    t.start();
    while (!platform::RegistryStore(copies.env.designer.filePath("Registry"))
                .value(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "USMode") &&
           t.elapsed() < 10000)
        QThread::msleep(10);
    QThread::msleep(100);  // well inside the splash's first 400 ms
    QProcess second;
    copies.start(second, {"/pdb"});
    EXPECT_TRUE(second.waitForFinished(10000)) << "the second copy ran beside the first";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(copies.waitFor("Startup PDB")) << copies.logged().toStdString();
    second.kill();
    second.waitForFinished(5000);
    first.kill();
    first.waitForFinished(5000);
    EXPECT_EQ(copies.logged().count("Startup"), 1);
}
