// The program set-up: fiscal device, counters, passwords, operators, Apply and the window.
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include <QApplication>
#include <QCheckBox>
#include "core/dialogs/passworddialog.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/base/programexit.h"
#include "core/startup/modulepasswords.h"
#include "core/startup/operatorlogin.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/fiscalsettings.h"
#include "childprocess.h"
#include "modalscript.h"
#include "platform/passwordhash.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "setup/settings/documentcounters.h"
#include "warehouse/documentnumbers.h"
#include "cashdesk/base/cashdeskstate.h"
#include "setup/settings/fiscaldevicesetup.h"
#include "setup/settings/levelpasswords.h"
#include "setup/settings/operatorlist.h"
#include "setup/settings/setupapply.h"
#include "setup/window/setuppuntocassa.h"
#include "core/settings/orderclosing.h"
#include "uifixture.h"
#include "listlook.h"
#include "core/base/wincolor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QProcess>
#include <memory>
#include <vector>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using settings::File;

QString stFisc(const char* key) {
    return LeggiIni(settings::filePath(File::StationStFisc), "RegCassa", key, "?");
}

SiteFixture::Options withData() {
    SiteFixture::Options o;
    o.withDatabases = true;
    o.openDatabases = true;
    return o;
}

TEST(FiscalDeviceSetup, ModelsShowAndStoreByTheirEntries) {
    struct Case { const char* stored; const char* shown; };
    for (const Case& c : {Case{" ditron ", "Ditron"}, Case{"epson-t90", "Epson"}, Case{"ORBEOOCX", "ORBEOOCX"},
                          Case{"", " "}, Case{"HAL9000", ""}})
        EXPECT_EQ(fiscalModelShown(c.stored), c.shown) << c.stored;
    const QStringList list = fiscalModelList();
    ASSERT_EQ(list.size(), 18);
    EXPECT_EQ(list.last(), " ");
    const char* codes[] = {"CUSTOM", "DAISY", "M270", "DITRON", "EDIT", "EPSON-T90", "ORBEO", "ORBEOOCX", "ITAL_RETAIL",
                           "MICRELEC", "OLIVETTI", "WINCOR-NIXDORF", "RCH", "PICCOLINO", "ME204"};
    for (int i = 0; i < 15; ++i) {
        const FiscalModelChoice c = fiscalModelCode(list[i]);
        EXPECT_FALSE(c.keep) << list[i].toStdString();
        EXPECT_EQ(c.code, codes[i]);
    }
    EXPECT_TRUE(fiscalModelCode("ProtocolloXonXoff").keep);
    EXPECT_TRUE(fiscalModelCode("Altro").keep);
    EXPECT_FALSE(fiscalModelCode(" ").keep);
    EXPECT_EQ(fiscalModelCode("orbeo").code, "ORBEO");
}

TEST(FiscalDeviceSetup, SaveNormalisesPortPresenceAndLine) {
    SiteFixture site;
    fiscalDevice().Modello = "HAL9000";
    fiscalSettings().Seriale_USB = "seriale";
    fiscalSettings().PortaCOM = "COM?";
    FiscalFrame f = loadFiscalFrame();
    EXPECT_EQ(f.model, "");
    EXPECT_EQ(f.port, "");
    EXPECT_TRUE(f.serial);
    saveFiscalFrame(f);
    EXPECT_EQ(stFisc("Modello"), "");
    EXPECT_EQ(stFisc("Presente"), "Falso");
    EXPECT_EQ(stFisc("PortaCOM"), "1");
    EXPECT_EQ(stFisc("ParitaDatiCOM"), "n");
    EXPECT_EQ(stFisc("Seriale_USB"), "Seriale");

    fiscalDevice().Modello = "RCH";
    f.model = "Altro";
    f.port = "3";
    saveFiscalFrame(f);
    EXPECT_EQ(stFisc("Modello"), "RCH");
    EXPECT_EQ(stFisc("Presente"), "Vero");
    EXPECT_EQ(stFisc("PortaCOM"), "3");
    EXPECT_TRUE(fiscalDevice().RegCassaPresente);
}

// The line boxes show the station's values when they are numbers and their defaults otherwise;
// the flow control shows "None" for a missing or empty value.
TEST(FiscalDeviceSetup, LineBoxesShowStoredNumbersOrTheirDefaults) {
    SiteFixture site;
    struct Case {
        const char *port, *speed, *bits, *stop, *flow;
        const char *shownPort, *shownSpeed, *shownBits, *shownStop, *shownFlow;
    } cases[] = {{"3", "19200", "7", "2", "Hardware", "3", "19200", "7", "2", "Hardware"},
                 {"COM?", "", "x", "?", "?", "", "9600", "8", "1", "None"},
                 {" 5 ", "veloce", "", "1,5", "", "5", "9600", "8", "1,5", "None"}};
    for (const Case& c : cases) {
        FiscalSettings& s = fiscalSettings();
        s.PortaCOM = c.port;
        s.VelocitaCOM = c.speed;
        s.BitDatiCOM = c.bits;
        s.BitStopDatiCOM = c.stop;
        s.FlussoDatiCOM = c.flow;
        const FiscalFrame f = loadFiscalFrame();
        EXPECT_EQ(QStringList({f.port, f.speed, f.dataBits, f.stopBits, f.flow}),
                  QStringList({c.shownPort, c.shownSpeed, c.shownBits, c.shownStop, c.shownFlow}))
            << c.port;
    }
}

TEST(FiscalDeviceSetup, PickerStoresTheWindowsFormAtOnce) {
    SiteFixture site;
    const QString local = QDir(site.programFolder()).filePath("Drives/C/Scambio");
    QDir().mkpath(local);
    EXPECT_EQ(storeInterchangeFolder(local), "C:\\Scambio");
    EXPECT_EQ(stFisc("Percorso"), "C:\\Scambio");
    EXPECT_EQ(storeInterfaceProgram(local + "/prog.exe"), "C:\\Scambio\\prog.exe");
    EXPECT_EQ(stFisc("Interfaccia"), "C:\\Scambio\\prog.exe");
    EXPECT_EQ(platform::localPath(fiscalSettings().Interfaccia), QDir(local).filePath("prog.exe"));
}

// The picker opens with the folders of c:\ and the files of the current folder; a folder click
// stores the interchange folder and shows that folder in both lists; a file click stores the file
// clicked, in the folder the file list shows, and closes the picker.
TEST(FiscalDeviceSetup, PickerStartsAtTheDriveAndTheCurrentFolder) {
    UiFixture site(withData());
    const QString drive = QDir(site.programFolder()).filePath("Drives/C");
    QDir().mkpath(drive + "/Scambio/Cassa");
    QFile(drive + "/Scambio/driver.exe").open(QIODevice::WriteOnly);
    const QString current = QDir(site.root()).filePath("corrente");
    QDir().mkpath(current + "/Sotto");
    QFile(current + "/prog.exe").open(QIODevice::WriteOnly);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current));
    const auto backToBefore = qScopeGuard([&] { QDir::setCurrent(before); });
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    const auto texts = [](QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    };
    const auto click = [](QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        emit list->itemClicked(found[0]);
    };
    EXPECT_TRUE(texts(w->DirList).contains("Scambio"));
    EXPECT_FALSE(texts(w->DirList).contains("Sotto"));
    EXPECT_FALSE(texts(w->DirList).contains("..")) << "c:\\ is the top of its drive";
    EXPECT_EQ(texts(w->FileList), QStringList{"prog.exe"});

    // A file before any folder: the file shown, where it is. The picker opens at its place on
    // the printers' tab of the window filling a 1024x768 screen; on a narrower page it is no wider
    // than the page leaves it.
    w->Show(vbModeless);
    w->SSTab1->setCurrentIndex(2);
    w->resize(1024, 768);
    QApplication::processEvents();
    w->cmdCartella[1]->click();
    EXPECT_EQ(twipsGeometry(w->FrSelezione), (TwipsRect{1320, 240, 10695, 2775}));
    w->resize(800, 600);
    QApplication::processEvents();
    w->cmdCartella[1]->click();
    EXPECT_LE(w->FrSelezione->geometry().right(), w->FrSelezione->parentWidget()->width());
    EXPECT_EQ(twipsGeometry(w->FrSelezione).top, 240);
    click(w->FileList, "prog.exe");
    EXPECT_TRUE(w->FrSelezione->isHidden());
    EXPECT_EQ(platform::localPath(stFisc("Interfaccia")), QDir(current).filePath("prog.exe"));

    w->cmdCartella[1]->click();
    click(w->DirList, "Scambio");
    EXPECT_EQ(stFisc("Percorso"), "C:\\Scambio");
    EXPECT_EQ(w->txtCartellaInterscambio->text(), "C:\\Scambio");
    EXPECT_FALSE(w->FrSelezione->isHidden());
    EXPECT_EQ(texts(w->DirList), (QStringList{"..", "Cassa"}));
    EXPECT_EQ(texts(w->FileList), QStringList{"driver.exe"});
    click(w->FileList, "driver.exe");
    EXPECT_EQ(stFisc("Interfaccia"), "C:\\Scambio\\driver.exe");
    EXPECT_EQ(w->txtProgramma->text(), "C:\\Scambio\\driver.exe");
    EXPECT_TRUE(w->FrSelezione->isHidden());
    w->Unload();
}

TEST(DocumentCounters, ChecksAndStoresTheFourVisibleCounters) {
    SiteFixture site(withData());
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoNoteD = NULL");
    DocumentCounters c{"12", "12", "12", "", "12"};
    EXPECT_EQ(failingCounter(c), "");  // a null debit-note counter blocks nothing
    ASSERT_TRUE(storeDocumentCounters(c));
    const DocumentCounters back = loadDocumentCounters();
    EXPECT_EQ(back.invoices, "12");
    EXPECT_EQ(back.deliveryNotes, "12");
    EXPECT_EQ(back.creditNotes, "12");
    EXPECT_EQ(back.hotelReceipts, "12");
    EXPECT_EQ(back.debitNotes, "");

    struct Case { DocumentCounters c; const char* failing; };
    for (const Case& k : {Case{{"-1", "1", "1", "", "1"}, "TxtProgFatture"}, Case{{"1", "1", "1", "", "-1"}, ""},
                          Case{{"1", "ab", "1", "", "1"}, "TxtProgBolle"}, Case{{"1", "1", "1", "", ""}, "TxtProgRicevuta"}})
        EXPECT_EQ(failingCounter(k.c), k.failing);
    ASSERT_TRUE(storeDocumentCounters({"2,5", "3", "4", "", "-1"}));
    EXPECT_EQ(loadDocumentCounters().invoices, "2");  // half to even
    EXPECT_EQ(loadDocumentCounters().hotelReceipts, "-1");
    EXPECT_EQ(counterYearSuffix(), "/26");
}

TEST(LevelPasswords, ChangeNeedsTheAdministratorAndStoresAHash) {
    SiteFixture site;
    setAdministratorLoggedIn(false);
    EXPECT_EQ(changeLevelPassword(0, "", "uno", "uno"), PasswordChange::NotAllowed);
    setAdministratorLoggedIn(true);
    EXPECT_EQ(changeLevelPassword(0, " ", " ", "x"), PasswordChange::Empty);
    EXPECT_EQ(changeLevelPassword(0, "", "uno", "uno "), PasswordChange::Wrong);
    EXPECT_EQ(changeLevelPassword(0, "", " uno ", "uno"), PasswordChange::Changed);
    const QString stored = LeggiIni(settings::filePath(File::RootStFisc), "TrasmissioneDati", "LevelU", "");
    EXPECT_TRUE(platform::isPasswordHash(stored));
    EXPECT_FALSE(stored.contains("uno", Qt::CaseInsensitive));
    EXPECT_EQ(changeLevelPassword(0, "", "due", "due"), PasswordChange::Wrong);
    EXPECT_EQ(changeLevelPassword(0, "uno", "due", "due"), PasswordChange::Changed);
    EXPECT_TRUE(functionPasswordMatches(1, "due"));
    EXPECT_EQ(switchModuleProtection(2, "Magazzino"), "1");
    EXPECT_EQ(switchModuleProtection(2, "Magazzino"), "0");
}

TEST(OperatorList, CodesFromOnePasswordsHashedAndKeptOnEdit) {
    SiteFixture site(withData());
    DbBar.exec("DELETE FROM Turni");
    const qint64 first = saveOperator({0, "Rossi Mario con un nome lungo", 2, "segreta"});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(saveOperator({0, "Bianchi", 0, ""}), 2);
    const QString hash = DbBar.scalar("SELECT PasswordHash FROM Turni WHERE codice = 1").toString();
    EXPECT_TRUE(platform::verifyPassword(hash, "segreta"));
    EXPECT_EQ(saveOperator({1, "Rossi", 3, ""}), 1);
    EXPECT_EQ(DbBar.scalar("SELECT PasswordHash FROM Turni WHERE codice = 1").toString(), hash);
    ListModel list;
    for (const char* c : {"Codice", "Nome", "Password"}) list.addColumn(c);
    loadOperatorList(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(2), "Nessuna");  // level 0 first
    EXPECT_EQ(list.item(2).SubItems(1), "Rossi");
    EXPECT_EQ(list.item(2).SubItems(2), "Password 3");
    EXPECT_EQ(operatorLevel("Password 5"), 5);
    EXPECT_EQ(operatorLevel("password 5"), 0);
    EXPECT_TRUE(deleteOperator(2));
}

ORDALIS_TEST_CHILD(saveOperators) {
    DbBar.open(args.value(0));
    for (int i = 0; i < args.value(1).toInt(); ++i)
        if (saveOperator({0, args.value(2) + QString::number(i), 1, ""}) == 0) return 1;
    return 0;
}

TEST(OperatorList, StationsSavingAtOnceGetDistinctCodes) {
    SiteFixture site(withData());
    DbBar.exec("DELETE FROM Turni");
    const QString file = DbBar.path();
    constexpr int kEach = 15;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const char* who : {"A", "B", "C"}) procs.emplace_back(startTestChild("saveOperators", {file, QString::number(kEach), who}));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(DISTINCT codice) FROM Turni").toInt(), 3 * kEach);
    EXPECT_EQ(DbBar.scalar("SELECT MAX(codice) FROM Turni").toInt(), 3 * kEach);
}

TEST(SetupApply, EachKeyGoesToItsHomeOnARoomStation) {
    SiteFixture::Options o;
    o.master = false;
    SiteFixture site(o);
    ASSERT_NE(settings::filePath(File::StationSetUp), settings::filePath(File::RootSetUp));
    ApplyValues v;
    v.speed = "19200";
    v.clearingWait = "5";
    v.receiptLimit = "300";
    v.master = false;
    v.dataFolder = "\\\\server\\dati";
    applySetup(v);
    // Apply writes its rows in their homes; no key of the catalogue lands in the other copy.
    const QStringList written = {"RitardoStampa", "Chiusura", "InterfacciaUtente", "SCONTO_PERCENTUALE", "DetraiMagaz",
                                 "ImgSfondoModuli", "BeepPiattoFrequenza", "BeepReparto", "BeepErrore", "COLORE_PRODOTTI",
                                 "TaglieColori", "NumeroProdotti", "MessaggioSottoScorta", "ScaricoVendite", "UsoColli",
                                 "PathDB", "SchermoGrafica", "Grafica"};
    for (const SetupKey& k : setupKeys()) {
        const QString here = LeggiIni(settings::filePath(k.file), k.section, k.key, "?");
        if (written.contains(k.name)) EXPECT_NE(here, "?") << k.name;
        const File other = k.file == File::StationSetUp ? File::RootSetUp
                         : k.file == File::RootSetUp    ? File::StationSetUp
                         : k.file == File::StationStFisc ? File::RootStFisc
                                                         : File::StationStFisc;
        EXPECT_EQ(LeggiIni(settings::filePath(other), k.section, k.key, "?"), "?") << k.name;
    }
    EXPECT_EQ(readSetupKey("VelocitaStServizio", ""), "19200");
    EXPECT_EQ(loadServiceLine().speed, "19200");
    EXPECT_EQ(readSetupKey("PathDB", ""), "\\\\server\\dati");
    EXPECT_EQ(cashDeskSettings().LimiteScontrino, "300");
}

TEST(SetupApply, MasterWritesNoPathAndSlaveKeepsAFolderItLacks) {
    SiteFixture site;
    site.setIni("SetUp.ini", "UsoProgramma", "PathDB", "\\\\server\\dati");
    ApplyValues v;
    v.printDelay = "abc";
    v.clearingWait = "";
    v.master = true;
    applySetup(v);
    const QString setUp = settings::filePath(File::StationSetUp);
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "PathDB", "?"), "\\\\server\\dati");
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "TipoPostazione", "?"), "MASTER");
    EXPECT_EQ(v.printDelay, "0");
    EXPECT_EQ(v.clearingWait, "10");
    EXPECT_EQ(LeggiIni(setUp, "TempiAttesaCassa", "Chiusura", "?"), "10");
    EXPECT_EQ(liveDataFolder(), station().programFolder + "\\Dati");
    v.master = false;
    v.dataFolder = "";
    v.ordering = -1;
    applySetup(v);
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "PathDB", "?"), "\\\\server\\dati");
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "TipoPostazione", "?"), "SLAVE");
    EXPECT_EQ(LeggiIni(setUp, "Config", "QualePrezzo", "?"), "3");
    EXPECT_EQ(LeggiIni(setUp, "InterfacciaUtente", "OrdinaPerNome", "?"), "Falso");
}

// The boxes of stock deduction, sale-as-unload, multiple bills and multiple prices are never
// shown: Apply writes their settings back as the station holds them, so a stored "VERO" that
// deducts stock is not turned off by a box ticked only for exactly "Vero".
TEST(SetupApply, HiddenSwitchesAreWrittenBackAsHeld) {
    SiteFixture site;
    cashDeskSettings().DetraiMagaz = "VERO";
    cashDeskSettings().ContiMultipli = "Vero";
    cashDeskSettings().ScaricoVendite = true;
    ApplyValues v;
    v.master = true;
    applySetup(v);
    const QString setUp = settings::filePath(File::StationSetUp);
    EXPECT_EQ(LeggiIni(setUp, "Config", "DetraiMagaz", "?"), "VERO");
    EXPECT_EQ(cashDeskSettings().DetraiMagaz, "VERO");
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "ContiMultipli", "?"), "Vero");
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "ScaricoVendite", "?"), "Vero");
}

TEST(SetUpWindow, OpensOnImagesResetAsksRestartOnExit) {
    UiFixture site(withData());
    fiscalDevice().Modello = "DITRON";
    cashDeskSettings().QualePrezzo = "3";
    Form* f = formByName("SetUpPuntoCassa");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSTab1->currentIndex(), 4);
    EXPECT_FALSE(w->SSTab1->isTabEnabled(7));
    EXPECT_FALSE(w->findChild<QPushButton*>("SSTab1Key7")->isEnabled());
    EXPECT_EQ(w->CmbTipoStFiscale->currentText(), "Ditron");
    EXPECT_TRUE(w->CmdApplica->isEnabled());
    EXPECT_EQ(w->ListView1->model().count(), 3);
    EXPECT_EQ(w->ListView2->model().count(), 4);
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "SchermoProdotti", "Grafica", "?"), "1024x768");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no: nothing changes
        w->CmdResFiscale_Click();
        EXPECT_FALSE(w->restartNeeded());
        EXPECT_EQ(fiscalDevice().Modello, "DITRON");
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->CmdResFiscale_Click();
        EXPECT_TRUE(w->restartNeeded());
        EXPECT_EQ(stFisc("Modello"), "");
    }
    bool ended = false;
    setEndProgramHook([&](int) { ended = true; });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // the restart question: no
        w->CmdEsci_Click();
    }
    setEndProgramHook({});
    EXPECT_FALSE(ended);
    EXPECT_EQ(stFisc("Presente"), "Falso");
    EXPECT_FALSE(isFormLoaded("SetUpPuntoCassa"));
    EXPECT_EQ(readSetupKey("QualePrezzo"), "1");  // a stored "3" is held as ordering by name
    EXPECT_TRUE(readSetupSwitch("OrdinaPerNome"));
}

// The station role as the window holds it: exactly "MASTER" is the master; any other text, also
// "Master", is a slave with the live data folder (empty until an Apply), and Apply stores "SLAVE".
TEST(SetUpWindow, RoleHeldAsLoadedAndStoredByApply) {
    UiFixture site(withData());
    const QString setUp = settings::filePath(File::StationSetUp);
    for (const char* role : {"Master", "MASTER"}) {
        station().TipoPostazioneCassa = role;
        auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
        ASSERT_NE(w, nullptr);
        const bool master = QString(role) == "MASTER";
        EXPECT_EQ(w->OptMaster->isChecked(), master) << role;
        EXPECT_EQ(w->OptSlave->isChecked(), !master) << role;
        EXPECT_EQ(w->txtSelected->text(), "") << role;
        EXPECT_FALSE(w->OptMaster->isVisibleTo(w) || w->OptSlave->isVisibleTo(w) || w->txtSelected->isVisibleTo(w));
        w->CmdApplica_Click();
        EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "TipoPostazione", "?"), master ? "MASTER" : "SLAVE") << role;
        EXPECT_EQ(station().TipoPostazioneCassa, master ? "MASTER" : "SLAVE") << role;
        w->Unload();
    }
}

// The order-closing mode is the live one: the window opens on it, a click changes it at once
// (closing the window without Apply keeps it for the next opening) and Apply stores it.
TEST(SetUpWindow, OrderClosingFollowsTheLiveMode) {
    UiFixture site(withData());
    const QString setUp = settings::filePath(File::StationSetUp);
    ScriviIni(setUp, "UsoProgramma", "InterfacciaUtente", "3");
    ModalitaChiusuraOrdini() = 1;
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->OpChiudiOrdine[1]->isChecked());
    EXPECT_FALSE(w->OpChiudiOrdine[3]->isChecked());
    w->OpChiudiOrdine[0]->click();
    EXPECT_EQ(ModalitaChiusuraOrdini(), 0);
    w->Unload();
    w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->OpChiudiOrdine[0]->isChecked());
    w->CmdApplica_Click();
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "InterfacciaUtente", "?"), "0");
    w->Unload();
}

// The order-closing choice that cannot be made is drawn grey; the others in the frames' text colour.
TEST(SetUpWindow, DisabledOrderClosingChoiceReadsGrey) {
    UiFixture site(withData());
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    const QColor frames = toQColor(interfaceSettings().ListTitleColor2);
    ASSERT_FALSE(w->OpChiudiOrdine[2]->isEnabled());
    EXPECT_EQ(w->OpChiudiOrdine[0]->palette().color(QPalette::Active, QPalette::WindowText), frames);
    const QColor shown = w->OpChiudiOrdine[2]->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_EQ(shown, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_NE(shown, frames);
    w->Unload();
}

// The example screen in the live palette and list font, its titles and sample rows; called again
// after a palette change it repaints.
TEST(SetUpWindow, ExampleScreenInTheLivePalette) {
    UiFixture site(withData());
    setDistinctStationLook();
    InterfaceSettings& ui = interfaceSettings();
    ui.FontLista.Grandezza = 13;
    ui.FontLista.Grassetto = true;
    ui.FontLista.Corsivo = true;
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    const auto look = [](const QWidget* c) { return std::pair{backColor(c), foreColor(c)}; };
    const std::pair<WinColor, WinColor> main{WinColor(ui.Sfondo1), WinColor(ui.ListTitleColor1)},
        secondary{WinColor(ui.Sfondo2), WinColor(ui.ListTitleColor2)};
    EXPECT_EQ(look(w->FrProgramma), main);
    EXPECT_EQ(look(w->FrProgramma2), secondary);
    EXPECT_EQ(look(w->ListView1), (std::pair{WinColor(ui.ListBackColor1), WinColor(ui.ListForeColor1)}));
    EXPECT_EQ(look(w->ListView2), (std::pair{WinColor(ui.ListBackColor2), WinColor(ui.ListForeColor2)}));
    const char* titles[] = {"Lista Secondaria", "Lista Principale", "Descrizione", "Data", "Data"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->LblTitolo[i]->text(), titles[i]) << i;
        EXPECT_EQ(look(w->LblTitolo[i]), i < 2 ? main : secondary) << i;
    }
    for (ListView* v : {w->ListView1, w->ListView2}) {
        EXPECT_EQ(v->font().family(), "Courier");
        EXPECT_EQ(v->font().pointSize(), 13);
        EXPECT_TRUE(v->font().bold() && v->font().italic());
    }
    const auto rows = [](ListView* v) {
        QStringList out;
        for (int r = 1; r <= v->model().count(); ++r) {
            const ListItem& it = v->model().item(r);
            out << it.Text + "|" + it.SubItems(1) + (v->model().columnCount() > 2 ? "|" + it.SubItems(2) : QString());
        }
        return out;
    };
    EXPECT_EQ(rows(w->ListView1), (QStringList{"3|Prova|12/1", "4|Descr.|14/1", "5|Color|15/1"}));
    const QString invoice = parolaChiave("Fattura");
    EXPECT_EQ(rows(w->ListView2), (QStringList{"32|Prova", "33|Descr.", "34|" + invoice, "35|" + invoice}));
    ui.ListBackColor1 = 0x000000FF;
    w->setEsempioProgramma();
    EXPECT_EQ(backColor(w->ListView1), WinColor(0x000000FF));
    w->Unload();
}

// The labels of the tabs stand on the frames' background in the frames' title colour, also the
// note under the frames of "Immagini" that no frame holds; the palette captions take the title
// colour only.
TEST(SetUpWindow, LabelsTakeTheFramesColours) {
    UiFixture site(withData());
    setDistinctStationLook();
    const InterfaceSettings& ui = interfaceSettings();
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    QList<QLabel*> framed = {w->findChild<QLabel*>("LblImmagini"), w->LblMargine};
    for (int i = 0; i < 24; ++i) framed << w->LblFont[i];
    for (QLabel* l : framed) {
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(backColor(l), WinColor(ui.Sfondo2)) << l->objectName().toStdString();
        EXPECT_EQ(foreColor(l), WinColor(ui.ListTitleColor2)) << l->objectName().toStdString();
    }
    for (int i = 0; i < 12; ++i) {
        QLabel* caption = w->findChild<QLabel*>(QString("LblPic%1").arg(i));
        ASSERT_NE(caption, nullptr) << i;
        EXPECT_EQ(foreColor(caption), WinColor(ui.ListTitleColor2)) << i;
    }
    w->Unload();
}

// An error of the load is logged under "Funzioni" with the phase the load has reached: 1 up to
// the interface size, 5 from the multiple prices to the station role; a step before the profile
// carries the phase the last load left, 7. A missing element of a range is skipped.
TEST(SetUpWindow, LoadErrorsCarryTheLoadsPhase) {
    UiFixture site(withData());
    struct Probe : SetUpPuntoCassa {
        using SetUpPuntoCassa::Form_Load;
    };
    {
        Probe first;
        first.Form_Load();
    }
    Probe w;
    delete w.LblFont[0];        // the font labels, before the profile
    delete w.OptGrafica[0];     // the interface size
    delete w.OptGrafica[1];
    delete w.optColori[0];      // the product colouring, after the multiple prices
    w.Form_Load();
    const QString log = site.errorLog();
    EXPECT_TRUE(log.contains("-Funzioni-Form_Load 7-]")) << log.toStdString();
    EXPECT_TRUE(log.contains("-Funzioni-Form_Load 1-]")) << log.toStdString();
    EXPECT_TRUE(log.contains("-Funzioni-Form_Load 5-]")) << log.toStdString();
    EXPECT_FALSE(log.contains("Form_Load 0")) << log.toStdString();
}

// The receipt clearing wait is read at opening: a number becomes the till's wait and the box shows
// that wait; anything else is stored back as 10.
TEST(SetUpWindow, OpeningTakesTheClearingWaitFromTheFile) {
    const struct {
        const char *stored, *shown, *kept;
        qint32 live;
    } cases[] = {{"7", "7", "7", 7}, {"7,6", "8", "7,6", 8}, {"presto", "10", "10", 10}};
    for (const auto& k : cases) {
        UiFixture site(withData());
        cashDeskState().AttesaChiusura = 3;
        ScriviIni(settings::filePath(File::StationSetUp), "TempiAttesaCassa", "Chiusura", k.stored);
        auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->TxtTempoCancellazione->text(), k.shown) << k.stored;
        EXPECT_EQ(cashDeskState().AttesaChiusura, k.live) << k.stored;
        EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "TempiAttesaCassa", "Chiusura", "?"), k.kept) << k.stored;
        w->Unload();
    }
}

TEST(SetUpWindow, ApplyResetsTheReceiptCounterButNoOrderCounterWithAnOpenOrder) {
    UiFixture site(withData());
    if (DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Contatori").toInt() == 0)
        DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (41)");
    DbContabilitaCassa.exec("UPDATE Contatori SET scontrini = 41");
    dbContabilita.exec("UPDATE Progressivi SET Comande = 7");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (1, 'A')");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtProgScontrini->text(), "41");
    w->ckAzzeraProgressivo->setChecked(true);
    w->CkProgOrdini->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // receipts: yes
        script.expect("FrmNewMsgBox").click("CmdOk");  // orders: yes
        w->CmdApplica_Click();
    }
    EXPECT_EQ(w->txtProgScontrini->text(), "0");
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM Contatori").toInt(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT Comande FROM Progressivi").toInt(), 7);
    EXPECT_FALSE(w->CmdApplica->isEnabled());
    w->Unload();
}

TEST(SetUpWindow, PasswordTabNoticeAndAdministratorLogIn) {
    UiFixture site(withData());
    CaricaModiliPw();  // the main window's module lists, built at start-up
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    {
        ModalScript script;
        script.expect("frmInfo");
        w->SSTab1->setCurrentIndex(1);
    }
    EXPECT_FALSE(w->FrOperatori->isEnabled());
    {
        ModalScript script;
        script.expect("frmCodice").type("TxtCodice", "").click("CmdOk");
        script.expect("frmInfo");
        w->CmdCambiaPw_Click(6);
    }
    EXPECT_TRUE(administratorLoggedIn());
    EXPECT_TRUE(w->FrOperatori->isEnabled());
    EXPECT_EQ(w->LstModuliPw->model().count(), kModuleCount);
    w->CmdEsci_Click();
    EXPECT_FALSE(administratorLoggedIn());
}

// The password tab once the administrator is in: a double-click on a module of the chosen level
// switches its guard there (the notice, the "Attivo" column, the program's own check), and a level's
// password changes through its three boxes.
TEST(SetUpWindow, ModuleGuardSwitchedAndLevelPasswordChangedFromThePasswordTab) {
    UiFixture site(withData());
    CaricaModiliPw();
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    {
        ModalScript script;
        script.expect("frmCodice").type("TxtCodice", "").click("CmdOk");
        script.expect("frmInfo");
        w->CmdCambiaPw_Click(6);
    }
    ASSERT_TRUE(administratorLoggedIn());
    w->SSTab2->setCurrentIndex(1);  // "Pw 2"
    EXPECT_EQ(w->findChild<QGroupBox*>("FrModuli")->title(), "Lista dei Moduli per Pw 2");
    const int magazzino = 16;  // the module's row
    ListModel& list = w->LstModuliPw->model();
    ASSERT_EQ(list.item(magazzino).Text, "Magazzino");
    EXPECT_EQ(list.item(magazzino).SubItems(3), "No");
    const auto doubleClick = [&](const char* said) {
        ModalScript script;
        script.expect("frmInfo");
        w->LstModuliPw->setCurrentIndex(w->LstModuliPw->QAbstractItemView::model()->index(magazzino - 1, 0));
        w->LstModuliPw_DblClick();
        EXPECT_EQ(script.shown().value(0).texts.value("lblMsg"), said);
    };
    doubleClick("Password attivata");
    EXPECT_EQ(list.item(magazzino).SubItems(2), "1");
    EXPECT_EQ(list.item(magazzino).SubItems(3), "Si");
    EXPECT_EQ(modulePasswordTag("MAGAZZINO"), "Pw2");
    {
        ModalScript script;  // the program's own check now asks, and is left
        script.expect("frmCodice").click("CmdEsci");
        EXPECT_FALSE(CheckPwModulo("Magazzino"));
    }
    doubleClick("Password disattivata");
    EXPECT_EQ(list.item(magazzino).SubItems(3), "No");
    EXPECT_EQ(modulePasswordTag("Magazzino"), "");

    // Level 2's password: element 4; a confirmation with a blank more is wrong, then it is set.
    const int e = 4;
    const auto change = [&](const char* old, const char* nuova, const char* conferma, const char* said) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->TxtVecchiaPw[e]->setText(old);
        w->TxtNuovaPw[e]->setText(nuova);
        w->TxtConfermaPw[e]->setText(conferma);
        w->CmdCambiaPw_Click(e);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), said);
    };
    change("", "", "", "PASSWORD NON \u00e8 STATA CAMBIATA. RIPROVARE");
    change("", "due", "due ", "PASSWORD ERRATA RIPROVARE");
    change("", " due ", "due", "La Password \u00e8 Stata Cambiata.");
    EXPECT_TRUE(w->TxtNuovaPw[e]->text().isEmpty());
    EXPECT_TRUE(functionPasswordMatches(2, "due"));
    change("", "tre", "tre", "PASSWORD ERRATA RIPROVARE");  // the old one is needed now
    w->CmdEsci_Click();
}

// The operator frame through its keys: the name is required, a save lists the operator under its
// level, a second save after choosing the row rewrites it, and the delete question names it.
TEST(SetUpWindow, OperatorFrameSavesListsAndDeletes) {
    UiFixture site(withData());
    CaricaModiliPw();
    DbBar.exec("DELETE FROM Turni");
    dbZorid.exec("DELETE FROM Collaboratori");
    dbZorid.exec("INSERT INTO Collaboratori (nome, cognome) VALUES ('Mario', 'Rossi'), ('x', 'Admin')");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    QStringList names;
    for (int i = 0; i < w->cmbCollaboratore->count(); ++i) names << w->cmbCollaboratore->itemText(i);
    EXPECT_EQ(names, (QStringList{"Rossi Mario", " "}));
    EXPECT_EQ(w->cmbCollaboratore->currentText(), "") << "no name until one is chosen or typed";
    {
        ModalScript script;  // "Stampa" of the empty list: the list printer says so, nothing prints
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->FrOperatori->setEnabled(true);  // as the administrator's log-in leaves it
        w->CmdStampaLista->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Lista vuota...");
    }
    {
        ModalScript script;  // "Salva" at once asks for the name
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->Conferma_Click();
    }
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Turni").toInt(), 0);
    const QList<QLabel*> labels = w->FrOperatori->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Operatori abilitati"; }))
        << "the list's caption";
    const auto notices = [](const ModalScript& script) {
        QStringList out;
        for (const auto& shown : script.shown()) out << shown.texts.value(shown.name == "frmInfo" ? "lblMsg" : "LblTitolo");
        return out;
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->cmbCollaboratore->setEditText("   ");
        w->Conferma_Click();
        EXPECT_EQ(notices(script), QStringList{"Manca il nome del Responsabile!"});
    }
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Turni").toInt(), 0);
    {
        ModalScript script;
        script.expect("frmInfo");
        w->cmbCollaboratore->setEditText("Rossi Mario");
        w->CmbPw->setCurrentText("Password 2");
        w->Conferma_Click();
        EXPECT_EQ(notices(script), QStringList{"Variazione effettuata"});
    }
    ListModel& list = w->ListaTurni->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(1), "Rossi Mario");
    EXPECT_EQ(list.item(1).SubItems(2), "Password 2");
    w->ListaTurni->setCurrentIndex(w->ListaTurni->QAbstractItemView::model()->index(0, 0));
    w->ListaTurni_Click();
    {
        ModalScript script;
        script.expect("frmInfo");
        w->cmbCollaboratore->setEditText("Rossi M.");
        w->Conferma_Click();
    }
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) || '|' || MAX(Nome) || '|' || MAX(CodGiorno) FROM Turni").toString(), "1|Rossi M.|2");
    w->ListaTurni->setCurrentIndex(w->ListaTurni->QAbstractItemView::model()->index(0, 0));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // yes
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->EliFascia_Click();
        EXPECT_EQ(notices(script).join("|").toStdString(), "Sei sicuro di voler eliminare il turno diRossi M.|Operazione Conclusa");
    }
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Turni").toInt(), 0);
    EXPECT_EQ(list.count(), 0);
    // After the delete two saves add two operators: the deleted row's code is not held, so the
    // first new row, which takes that code again, is not rewritten by the second save.
    EXPECT_EQ(w->TxtCodice->text(), "0");
    for (const char* name : {"Verdi", "Bianchi"}) {
        ModalScript script;
        script.expect("frmInfo");
        w->cmbCollaboratore->setEditText(name);
        w->Conferma_Click();
    }
    EXPECT_EQ(DbBar.scalar("SELECT group_concat(Nome) FROM (SELECT Nome FROM Turni ORDER BY Codice)").toString(), "Verdi,Bianchi");
    w->Unload();
}

// A save or a delete the database refuses is logged and not told as done: no "Variazione
// effettuata", no "Operazione Conclusa"; the list still shows what the table holds.
TEST(SetUpWindow, RefusedOperatorChangesAreNotToldAsDone) {
    UiFixture site(withData());
    CaricaModiliPw();
    DbBar.exec("DELETE FROM Turni");
    DbBar.exec("INSERT INTO Turni (Codice, Nome, CodGiorno) VALUES (1, 'Rossi', 1)");
    DbBar.exec("CREATE TRIGGER NoInsert BEFORE INSERT ON Turni BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    DbBar.exec("CREATE TRIGGER NoDelete BEFORE DELETE ON Turni BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    {
        ModalScript script;  // nothing shown
        w->cmbCollaboratore->setEditText("Verdi");
        w->Conferma_Click();
    }
    EXPECT_TRUE(site.errorLog().contains("SalvaDati"));
    w->ListaTurni->setCurrentIndex(w->ListaTurni->QAbstractItemView::model()->index(0, 0));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // yes, and nothing after it
        w->EliFascia_Click();
    }
    EXPECT_TRUE(site.errorLog().contains("EliFascia_Click"));
    EXPECT_EQ(DbBar.scalar("SELECT group_concat(Nome) FROM Turni").toString(), "Rossi");
    ASSERT_EQ(w->ListaTurni->model().count(), 1);
    EXPECT_EQ(w->ListaTurni->model().item(1).SubItems(1), "Rossi");
    w->Unload();
}

// An operator saved in the frame with a password logs in with it at the operator login, which
// reads the row the frame wrote; a later save of the same row with the box empty keeps it.
TEST(SetUpWindow, AnOperatorSavedWithAPasswordLogsInWithIt) {
    UiFixture site(withData());
    CaricaModiliPw();
    DbBar.exec("DELETE FROM Turni");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    const auto save = [&](const char* password) {
        ModalScript script;
        script.expect("frmInfo");
        w->cmbCollaboratore->setEditText("Rossi Mario");
        w->TxtPw->setText(password);
        w->Conferma_Click();
    };
    save("Segreta1");
    const QString code = DbBar.scalar("SELECT codice FROM Turni").toString();
    EXPECT_TRUE(checkOperatorPassword(code, "Segreta1").found);
    EXPECT_FALSE(checkOperatorPassword(code, "segreta").found);
    EXPECT_TRUE(w->TxtPw->text().isEmpty()) << "the typed password does not stay in the box";
    w->ListaTurni->setCurrentIndex(w->ListaTurni->QAbstractItemView::model()->index(0, 0));
    w->ListaTurni_Click();
    save("");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Turni").toInt(), 1);
    EXPECT_TRUE(checkOperatorPassword(code, "Segreta1").found);
    w->Unload();
}

TEST(SetUpWindow, TwoOperatorsSavedOneAfterTheOtherAreTwoRows) {
    UiFixture site(withData());
    CaricaModiliPw();
    DbBar.exec("DELETE FROM Turni");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    // Each save shows its notice, waits three seconds with the screen painting, then lists the rows.
    QList<int> waits, listedDuringWait;
    site.clock().onWait = [&](int ms) {
        if (ms < 3000) return;  // the notice's own showing
        waits << ms;
        listedDuringWait << w->ListaTurni->model().count();
    };
    for (const char* name : {"Rossi Marco", "Verdi Anna"}) {
        ModalScript script;
        script.expect("frmInfo");
        w->cmbCollaboratore->setEditText(name);
        w->Conferma_Click();
    }
    site.clock().onWait = nullptr;
    EXPECT_EQ(DbBar.scalar("SELECT group_concat(Nome, '|') FROM (SELECT Nome FROM Turni ORDER BY Codice)").toString().toStdString(),
              "Rossi Marco|Verdi Anna");
    EXPECT_EQ(w->ListaTurni->model().count(), 2);
    EXPECT_EQ(waits, (QList<int>{3000, 3000}));
    EXPECT_EQ(listedDuringWait, (QList<int>{0, 1}));  // the list is read again after the wait
    w->Unload();
}

}  // namespace

// The counters tab: the boxes show the stored counters, "Conferma" checks them, asks, and stores the
// four visible ones whole; letters say "Progressivo Inserito male!" and leave the focus on their box;
// "no" stores nothing. A receipt reset answered no leaves the counter; the order reset with no order
// open takes the order counter to 0.
TEST(SetUpWindow, CountersTabStoresWhatWasTypedAfterItsQuestion) {
    UiFixture site(withData());
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoFatture = 5, ProgressivoBolle = 6, ProgressivoNoteC = 7, ProgressivoNoteD = 8");
    DbContabilitaCassa.exec("DELETE FROM Contatori");
    DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (41)");
    dbContabilita.exec("UPDATE Progressivi SET Comande = 9");
    dbZorid.exec("DELETE FROM TabellaOrdiniCucina");
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    w->Show(vbModeless);
    w->SSTab1->setCurrentIndex(5);  // "Progressivi e Ordini"
    EXPECT_EQ(w->TxtProgFatture->text(), "5");
    EXPECT_EQ(w->TxtProgBolle->text(), "6");
    EXPECT_EQ(w->TxtNoteCredito->text(), "7");
    EXPECT_EQ(w->txtProgScontrini->text(), "41");
    const QString year = QString::number(platform::now().date().year() % 100).rightJustified(2, '0');
    for (int i = 4; i <= 7; ++i) EXPECT_EQ(w->lblProg[i]->text(), "/" + year);
    const auto counters = [] {
        return DbStoricoCassa.query("SELECT ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD FROM Progressivi");
    };
    const auto typed = [&](const char* invoices, const char* notes) {
        w->TxtProgFatture->setText(invoices);
        w->TxtProgBolle->setText(notes);
        w->TxtNoteCredito->setText("12");
        w->TxtProgRicevuta->setText("-1");
    };

    typed("12", "1x");
    EXPECT_EQ(answeringBoxes([&] { w->CmdConfermaProg->click(); }, {"ok"}), QStringList{"Progressivo Inserito male!"});
    EXPECT_EQ(w->focusWidget(), w->TxtProgBolle);
    typed("12", "12");
    EXPECT_EQ(answeringBoxes([&] { w->CmdConfermaProg->click(); }, {"no"}),
              QStringList{QString::fromUtf8("Sei sicuro di voler cambiare i Progressivi? (nessun controllo verrà effettuato)")});
    QSqlQuery q = counters();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    typed("12,5", "12");
    EXPECT_EQ(answeringBoxes([&] { w->CmdConfermaProg->click(); }, {"yes"}).size(), 1);
    q = counters();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 12);  // halves to even
    EXPECT_EQ(q.value(1).toInt(), 12);
    EXPECT_EQ(q.value(2).toInt(), 12);
    EXPECT_EQ(q.value(3).toInt(), 8);  // the debit-note counter is not stored here
    if (PrenotazioniPresenti) EXPECT_EQ(dbPrenotazioni.scalar("SELECT ProgRicevute FROM Progressivi").toInt(), -1);

    w->ckAzzeraProgressivo->setChecked(true);
    w->CkProgOrdini->setChecked(true);
    const QStringList asked = answeringBoxes([&] { w->CmdApplica_Click(); }, {"no", "yes"});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains("Scontrini"));
    EXPECT_EQ(w->txtProgScontrini->text(), "41");
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM Contatori").toInt(), 41);
    EXPECT_EQ(dbContabilita.scalar("SELECT Comande FROM Progressivi").toInt(), 0);
    w->Unload();
}

// The counters the tab stores are the ones the documents number from: after 12 typed the next
// invoice is 12 of this year and the next hotel receipt 12; a number issued meanwhile is not given
// again.
TEST(SetUpWindow, DocumentsNumberFromTheCountersTheTabStored) {
    UiFixture site(withData());
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    for (QLineEdit* box : {w->TxtProgFatture, w->TxtProgBolle, w->TxtNoteCredito, w->TxtProgRicevuta}) box->setText("12");
    EXPECT_EQ(answeringBoxes([&] { w->CmdConfermaProg->click(); }, {"yes"}).size(), 1);
    const QString yy = QString::number(platform::now().date().year() % 100).rightJustified(2, '0');
    EXPECT_EQ(CalcolaNumeroFattura(), "12/" + yy);
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura) VALUES (?)", {"12/" + yy});
    EXPECT_EQ(CalcolaNumeroFattura(), "13/" + yy) << "12 was issued meanwhile";
    if (PrenotazioniPresenti) EXPECT_EQ(CalcolaNumeroRicevuta(), "12-" + yy);
    w->Unload();
}

// The removable unit as the window's opening checks it: a mounted unit stays, one that is not
// mounted falls back to "c:" (the site's Drives/C) with its backup folders; Exit stores the unit
// the window holds as the backup drive.
TEST(SetUpWindow, RemovableUnitCheckedAtOpeningAndStoredAtExit) {
    struct Case { const char* unit; const char* held; };
    for (const Case& c : {Case{"e:", "e:"}, Case{"f:", "c:"}}) {
        SCOPED_TRACE(c.unit);
        UiFixture site(withData());
        QDir().mkpath(site.path("Drives/E"));
        site.setIni("StFisc.ini", "Postazione", "UnitaRemovibile", c.unit);
        auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(station().UnitaBackup, c.held);
        const QString drive = QString(c.held).left(1).toUpper();
        EXPECT_TRUE(QFileInfo(site.path("Drives/" + drive + "/Vexano/BckP")).isDir());
        w->CmdEsci_Click();
        EXPECT_EQ(readSetupKey("DrvBck"), c.held);
        EXPECT_FALSE(isFormLoaded("SetUpPuntoCassa"));
    }
}
