// Address correction over our stand-in of the correction library, the Internet-postage wrapper over
// a fake service object, the postage program's search, and the window's Check Address command.
#include <gtest/gtest.h>

#include "labeldesigner/addressbook/addresscorrection.h"
#include "labeldesigner/commands/addressservices.h"
#include "mainframefixture.h"
#include "platform/com/activation.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <dlfcn.h>

using namespace labeldesigner;
using platform::com::Variant;

namespace {

// The stand-in library's counts, read through a handle of the test's own.
struct FixerLibrary {
    // dlopen gives one shared instance of a library per process, so this handle sees the calls the
    // fixer makes through its own. It also keeps the library mapped after the fixer is gone, so
    // the counts can still be read then.
    void* handle = dlopen(ADDRFX32_MODULE, RTLD_NOW);
    QString counts() const {
        // A library without this export gives an empty text here instead of a call through a null
        // pointer.
        auto f = reinterpret_cast<const char* (*)()>(dlsym(handle, "ACTESTCOUNTS"));
        return f ? QString::fromLatin1(f()) : QString();
    }
    ~FixerLibrary() { dlclose(handle); }
};

QString moduleFolder() { return QFileInfo(QStringLiteral(ADDRFX32_MODULE)).absolutePath(); }

// A postage service that keeps its calls.
struct FakePostage : platform::com::ComObject<platform::com::IDispatch> {
    // Only a reference is kept, so the list must outlive the object and whatever wrapper holds it.
    QStringList& calls;
    explicit FakePostage(QStringList& c) : calls(c) {}
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override {
        return platform::com::queryInterface<platform::com::IDispatch>(this, iid, out);
    }
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override {
        // These ids head each recorded call, so "2" in an expected list means PurchasePostage.
        static const platform::com::DispatchName names[] = {{"PrintPostage", 1}, {"PurchasePostage", 2}, {"ViewPostalRates", 3}};
        return platform::com::findDispId(names, std::size(names), name, id);
    }
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind, std::vector<Variant>& args,
                                  Variant*) override {
        // The record is the id followed by the arguments: an array of texts is put in brackets,
        // anything else in single quotes. One text "E" to PrintPostage gives 1 'E', three texts
        // give 1 [A, B, C].
        QString call = QString::number(id);
        for (const Variant& a : args)
            call += a.type() == Variant::Type::Strings ? " [" + a.toStrings().join(", ") + "]" : " '" + a.toString() + "'";
        calls << call;
        return platform::com::S_OK;
    }
};

}  // namespace

TEST(AddressFixer, TheSettingsFileSaysWhereTheLibraryIs) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString home;  // empty: no value
        bool loaded;
    };
    const std::vector<Case> cases = {
        {"no Home Directory value", {}, false},
        {"a home that does not exist", dir.filePath("nowhere"), false},
        {"a home without the library", dir.path(), false},
        {"the library's folder", moduleFolder(), true},
    };
    // The working directory is compared after each construction, so a fixer that changes it while
    // loading has to put it back, whether the load succeeds or fails.
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ini = dir.filePath("AddrFixr.ini");
        // All cases share one file name, so the old file goes first; otherwise the home of the
        // previous case would still be read.
        QFile::remove(ini);
        // An unrelated value makes the file and its section exist, so the first case tests a
        // missing value and not a missing file.
        platform::ini::write(ini, "Settings", "Other", "x");
        if (!c.home.isEmpty()) platform::ini::write(ini, "Settings", "Home Directory", c.home);
        TAddressFixer fixer(ini);
        EXPECT_EQ(fixer.Loaded, c.loaded);
        EXPECT_EQ(QDir::currentPath(), before);
        if (!c.loaded) {
            // With no library behind it the fixer must answer false to both calls instead of
            // calling into functions it never found.
            EXPECT_FALSE(fixer.Initialize());
            // A writable array, since the check takes a buffer and its size; sizeof counts the
            // closing NUL too, so 4 is passed.
            char text[] = "A\nB";
            EXPECT_FALSE(fixer.CheckAddress(text, sizeof text));
        }
    }
}

// A fresh station: the program's start makes our stand-in beside it the address fixer, so
// "Check Address" finds it; a home the settings name already is kept.
TEST(AddressFixer, TheStandInBesideTheProgramIsInstalled) {
    QTemporaryDir dir;
    // The Windows folder does not exist yet, so a successful install has to create it along with
    // the file.
    const QString ini = dir.filePath("Windows/AddrFixr.ini");
    EXPECT_FALSE(installAddressFixer(dir.filePath("empty"), ini));  // no library there
    // A failed install leaves no settings file behind that would name a useless home.
    EXPECT_FALSE(QFile::exists(ini));
    ASSERT_TRUE(installAddressFixer(moduleFolder(), ini));
    {
        TAddressFixer fixer(ini);
        EXPECT_TRUE(fixer.Loaded);
    }
    // The new home exists but holds no library. The second install still answers true and leaves
    // it alone, so true does not promise that the fixer will load.
    platform::ini::write(ini, "Settings", "Home Directory", dir.path());
    EXPECT_TRUE(installAddressFixer(moduleFolder(), ini));
    EXPECT_EQ(platform::ini::read(ini, "Settings", "Home Directory", {}), dir.path());
}

TEST(AddressFixer, EachCheckInitialisesAgainAndTheBufferHasRoom) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("AddrFixr.ini");
    platform::ini::write(ini, "Settings", "Home Directory", moduleFolder());
    FixerLibrary lib;
    // Taken as a baseline, because other tests in the same process may have used the library
    // already; only differences are checked below.
    const QString start = lib.counts();
    {
        TAddressFixer fixer(ini);
        ASSERT_TRUE(fixer.Loaded);
        for (int i = 0; i < 2; ++i) {
            // Clearing the flag makes the next Initialize call go to the library again, which
            // gives two initialisations for one fixer.
            fixer.Initialized = false;
            ASSERT_TRUE(fixer.Initialize());
        }
        // This text has 31 characters, so a buffer of 62 is expected. The correction squeezes and
        // trims the blanks, writes the line end as CR LF and puts the last line in capitals.
        const QString text = "  12  Main St \n springfield il ";
        EXPECT_EQ(correctAddress(fixer, text), "12 Main St\r\nSPRINGFIELD IL");
        EXPECT_TRUE(lib.counts().endsWith(QStringLiteral("size %1").arg(2 * text.size())))  // twice the text
            << lib.counts().toStdString();
        // Twice an empty text would be no buffer at all, so one byte is the least that is passed.
        // Both this text and a single line count as not correctable and give no value.
        EXPECT_EQ(correctAddress(fixer, ""), std::nullopt);
        EXPECT_TRUE(lib.counts().endsWith("size 1")) << lib.counts().toStdString();  // room for the NUL
        EXPECT_EQ(correctAddress(fixer, "one line only"), std::nullopt);
    }
    // Cuts out the number between the name with its blank and the next comma: "init 3, fini 2"
    // gives 3 for init. A name that is not there gives 0.
    auto count = [](const QString& counts, const char* what) {
        return counts.section(QString::fromLatin1(what) + ' ', 1).section(',', 0, 0).toInt();
    };
    // One for each round of the loop; the three correctAddress calls add none. Both counts are
    // read after the scope has closed, so the fixer is already destroyed.
    EXPECT_EQ(count(lib.counts(), "init") - count(start, "init"), 2);
    EXPECT_EQ(count(lib.counts(), "fini") - count(start, "fini"), 1);  // only when the fixer goes
}

TEST(InternetPostage, AddressesGoOutAsOneTextOrAnArray) {
    QTemporaryDir dir;
    platform::RegistryStore store(dir.filePath("Registry"));
    PostageServiceSettings settings;
    QStringList calls;
    int made = 0;
    bool failNext = true;
    auto factory = [&](const QString& progId) -> platform::com::IDispatch* {
        EXPECT_EQ(progId, settings.progId);
        // Failed attempts are counted as well, since the count goes up before the factory decides
        // what to return.
        ++made;
        // The comma expression clears the flag and then returns null, so exactly the first request
        // fails.
        if (failNext) return failNext = false, nullptr;
        return new FakePostage(calls);
    };
    {
        TPCPostage absent(store, settings, factory);  // no service key: nothing is made
        EXPECT_FALSE(absent.Installed);
        EXPECT_FALSE(absent.PrintPostage({"A"}));
        EXPECT_EQ(made, 0);
    }
    // The key is made before the next wrapper is built, and this time Installed is true.
    store.createKey(platform::RegistryRoot::LocalMachine, settings.registryKey);
    TPCPostage postage(store, settings, factory);
    ASSERT_TRUE(postage.Installed);
    EXPECT_FALSE(postage.ViewPostalRates());  // the object could not be made: tried again next time
    EXPECT_TRUE(postage.PrintPostage({"A\r\nB", "C", "D"}));
    EXPECT_TRUE(postage.PrintPostage({"E"}));
    EXPECT_TRUE(postage.PurchasePostage());
    EXPECT_TRUE(postage.ViewPostalRates());
    // One failed attempt and one that worked: the object made for the first PrintPostage also
    // serves the three calls after it.
    EXPECT_EQ(made, 2);
    // Several addresses travel as one array argument, a single one as a plain text. The failed
    // ViewPostalRates left no record, as there was no object to receive it.
    EXPECT_EQ(calls, (QStringList{"1 [A\r\nB, C, D]", "1 'E'", "2", "3"}));
}

TEST(InternetPostage, TheProgramIsFoundThroughAppPathsOrTheInstaller) {
    QTemporaryDir dir;
    platform::RegistryStore store(dir.filePath("Registry"));
    struct Product {
        QString code;
        // No value stands for a product whose name the installer cannot tell; the search has to
        // pass over it.
        std::optional<QString> name;
        int state;
        QString folder;
    };
    std::vector<Product> products;
    QStringList asked;
    WindowsInstaller installer;
    // The search asks for index 0, 1, 2 and so on; no value marks the end of the list.
    installer.enumProducts = [&](int i) -> std::optional<QString> {
        if (i >= int(products.size())) return std::nullopt;
        return products[size_t(i)].code;
    };
    installer.productInfo = [&](const QString& code, const QString& property) -> std::optional<QString> {
        EXPECT_EQ(property, "InstalledProductName");
        asked << code;
        for (const Product& p : products)
            if (p.code == code) return p.name;
        return std::nullopt;
    };
    // The search passes the product code as the component code too. The folder goes out through
    // the pointer and the state is returned; a code that is not listed gives -1.
    installer.componentPath = [&](const QString& product, const QString& component, QString* path) {
        EXPECT_EQ(product, component);
        for (const Product& p : products)
            if (p.code == product) return *path = p.folder, p.state;
        return -1;
    };
    EXPECT_EQ(FindPostageProgram(store, installer), "");
    // The first product has no readable name and the second a foreign one, so the third is taken
    // and the program's file name is added to its folder.
    products = {{"{1}", std::nullopt, 3, "/x/"},
                {"{2}", "Other Program", 3, "/other/"},
                {"{3}", "Postavo Internet Postage", 3, "/opt/postavo/"}};
    EXPECT_EQ(FindPostageProgram(store, installer), "/opt/postavo/Postavo.exe");
    EXPECT_EQ(FindPostageProgram(store, WindowsInstaller{}), "");  // no installer functions

    // not installed locally: empty, and the search ends there
    products = {{"{4}", "Postavo (advertised)", 1, "/adv/"}, {"{5}", "Postavo", 3, "/later/"}};
    asked.clear();
    EXPECT_EQ(FindPostageProgram(store, installer), "");
    // {5} would have matched with an accepted state, but it is never asked about: the first
    // product with a fitting name decides.
    EXPECT_EQ(asked, QStringList{"{4}"});

    const QString appPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Postavo.exe";
    store.createKey(RegistryRoot::LocalMachine, appPaths);
    // The empty name addresses the key's default value, which is where App Paths keeps the full
    // path of a program.
    store.setValue(RegistryRoot::LocalMachine, appPaths, QString(), RegistryValue::text("/usr/local/bin/Postavo.exe"));
    asked.clear();
    EXPECT_EQ(FindPostageProgram(store, installer), "/usr/local/bin/Postavo.exe");  // App Paths wins
    EXPECT_TRUE(asked.isEmpty());
}

namespace {
struct CheckFixture : MainFrmFixture {
    std::unique_ptr<TMainFrm> frm;
    AddressServices* services = nullptr;
    QStringList postageCalls;
    // Must run before address(), which needs the frame. An empty home writes no settings file, so
    // the fixer finds no library.
    void startWith(const QString& home) {
        supportDriver("MARLOX LABELWRITER", 1, 0);
        printers = {{"Desk", "Marlox LabelWriter"}};
        const QString ini = dir.filePath("AddrFixr.ini");
        if (!home.isEmpty()) platform::ini::write(ini, "Settings", "Home Directory", home);
        frm = start();
        AddressServiceOptions o;
        o.fixerSettingsFile = ini;
        o.postageFactory = [this](const QString&) { return new FakePostage(postageCalls); };
        // The key has to be there before the services are installed, so that postage counts as
        // installed.
        store.createKey(RegistryRoot::LocalMachine, o.postage.registryKey);
        services = &installAddressServices(*frm, store, o);
    }
    labelengine::Handle address(const QString& name, const QString& text) {
        auto attr = labelengine::defaultAttributes(labelengine::KindAddress);
        std::get<labelengine::AddrObjAttr>(attr).format.text = text;
        // Adds the object straight to the engine, not through a command of the window, and returns
        // its handle so that tests can tell objects of one name apart.
        const labelengine::Handle h = e.AddObject(labelengine::KindAddress, name, 200, 200, 3000, 900, 0, attr);
        frm->RefreshLabelView();  // as for a label opened with it: Check Address is there
        return h;
    }
};
}  // namespace

TEST(CheckAddress, CorrectsTheLabelsAddressesAndTellsWhatItCannot) {
    CheckFixture f;
    f.startWith(moduleFolder());
    f.address("To", "  12  Main St \n springfield il ");
    f.address("Short", "nowhere");
    // Clears whatever adding the objects left in the flag, so the check below sees the effect of
    // the command alone.
    f.e.SetModified(labelengine::kFalse);
    f.frm->findChild<QAction*>("CheckAddress1")->trigger();
    EXPECT_EQ(f.frm->GetObjectText("To"), "12 Main St\r\nSPRINGFIELD IL");
    EXPECT_EQ(f.frm->GetObjectText("Short"), "nowhere");
    EXPECT_FALSE(f.e.IsModified());  // filling an address keeps a saved label saved
    // One message for "Short", whose single line cannot be corrected; its text stays as it was,
    // and the object that worked is not reported.
    EXPECT_EQ(f.messages, QStringList{"The address could not be corrected."});
    EXPECT_TRUE(featuresToldToCome().isEmpty());

    // the memo of the address book while it is edited
    QString memo = "  1 Elm Rd\n  portland  ";
    // With an editable memo the command reads and writes the memo through these three hooks. They
    // refer to the local text, so it must live as long as the command can run.
    f.services->memoEditable = [] { return true; };
    f.services->memoText = [&] { return memo; };
    f.services->setMemoText = [&](const QString& t) { memo = t; };
    f.messages.clear();
    f.frm->findChild<QAction*>("CheckAddress1")->trigger();
    EXPECT_EQ(memo, "1 Elm Rd\r\nPORTLAND");
}

// Each address object is corrected from its own text, also where a label read from elsewhere
// gives two objects one name.
TEST(CheckAddress, EachAddressIsReadFromItsOwnObject) {
    CheckFixture f;
    f.startWith(moduleFolder());
    const labelengine::Handle first = f.address("To", "nowhere");
    // The names differ only in case. A lookup by name could give the first object's text for both,
    // so the results are read by handle.
    const labelengine::Handle second = f.address("to", "  12  Main St \n springfield il ");
    f.frm->findChild<QAction*>("CheckAddress1")->trigger();
    EXPECT_EQ(ObjectPlainText(first), "nowhere");
    EXPECT_EQ(ObjectPlainText(second), "12 Main St\r\nSPRINGFIELD IL");
    EXPECT_EQ(f.messages, QStringList{"The address could not be corrected."});
}

TEST(CheckAddress, WithoutTheLibraryItOnlyInforms) {
    CheckFixture f;
    f.startWith({});
    f.address("To", "12 Main St\nSpringfield");
    f.frm->findChild<QAction*>("CheckAddress1")->trigger();
    // The missing library is reported once, in place of the message about an address that could
    // not be corrected, and the text keeps even its bare line feed.
    EXPECT_EQ(f.messages, QStringList{"This requires the Address Fixer correction utility."});
    EXPECT_EQ(f.frm->GetObjectText("To"), "12 Main St\nSpringfield");
}

TEST(CheckAddress, ThePostageMenuPrintsTheChosenEntries) {
    CheckFixture f;
    f.startWith({});
    EXPECT_TRUE(f.frm->PCPostageMM->isVisible());  // the US version with the service installed
    EXPECT_FALSE(f.frm->PCPostageMM->menu()->actions().isEmpty());
    f.services->chosenEntries = [] { return QStringList{"A", "B", "C"}; };
    f.frm->findChild<QAction*>("PrintIPAction")->trigger();
    f.services->chosenEntries = [] { return QStringList{"A"}; };
    f.frm->findChild<QAction*>("PrintIPAction")->trigger();
    // An unset hook must be treated like an empty choice, because calling an empty std::function
    // would throw.
    f.services->chosenEntries = nullptr;
    f.frm->findChild<QAction*>("PrintIPAction")->trigger();  // nothing chosen: nothing sent
    f.frm->findChild<QAction*>("BuyIPAction")->trigger();
    f.frm->findChild<QAction*>("IPRatesAction")->trigger();
    // The three print commands leave only two records, as the one without a hook sent nothing.
    EXPECT_EQ(f.postageCalls, (QStringList{"1 [A, B, C]", "1 'A'", "2", "3"}));
    EXPECT_TRUE(featuresToldToCome().isEmpty());
}

TEST(InternetPostage, OurStandInServiceTakesTheCallsOnceRegistered) {
    QTemporaryDir dir;
    const QString before = platform::stationHome();
    // Moves the station's registry into the temporary folder, so registering the module leaves the
    // real station untouched. The old home is put back at the end for the tests that follow.
    platform::setStationHome(dir.path());
    // Tells the service where to write its log and must be set before the first call reaches it.
    qputenv("MARLOX_POSTAGE_FOLDER", dir.filePath("postage").toUtf8());
    {
        platform::RegistryStore store = platform::stationRegistry();
        EXPECT_FALSE(TPCPostage(store).Installed);
        ASSERT_EQ(platform::com::registerServerModule(POSTAGE_SERVICE_MODULE), platform::com::S_OK);
        // Built from a freshly opened registry after the registration; the wrapper tried before it
        // found no service.
        TPCPostage postage(platform::stationRegistry());
        ASSERT_TRUE(postage.Installed);
        EXPECT_TRUE(postage.PrintPostage({"Ada\r\n1 Main St", "Bob", "Cy"}));
        EXPECT_TRUE(postage.ViewPostalRates());
        QFile log(dir.filePath("postage/postage.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // In the log the line end inside an address becomes a comma and a blank, and a slash
        // separates the addresses.
        EXPECT_EQ(QString::fromUtf8(log.readAll()),
                  "Postage for 3 address(es): Ada, 1 Main St / Bob / Cy\nPostal rates requested\n");
    }
    // Runs after the scope above has closed, so no wrapper still holds an object whose code lives
    // in the module.
    platform::com::unregisterServerModule(POSTAGE_SERVICE_MODULE);
    EXPECT_FALSE(TPCPostage(platform::stationRegistry()).Installed);
    qunsetenv("MARLOX_POSTAGE_FOLDER");
    platform::setStationHome(before);
}
