#include "core/settings/zoridini.h"
#include "core/settings/orderclosing.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include <QDir>
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/modulepasswords.h"
#include "core/startup/operatorlogin.h"
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/takings/operators.h"
#include "core/base/passwords.h"
#include "core/startup/translationfile.h"
#include "fiscal/serialline.h"
#include "hotel/hotelroles.h"
#include "mainwindow/frmprincipale.h"
#include "core/startup/mainroutine.h"
#include "mainwindow/mainwindowstate.h"
#include <QFileInfo>
#include "mainwindow/menulayout.h"
#include "printing/bandedreport.h"
#include "core/base/translation.h"
#include "masterdata/itemcard.h"
#include "core/data/databaseset.h"
#include "restaurant/dishes/dishrecords.h"
#include "restaurant/dishes/variantarchive.h"
#include "mastersite.h"
#include "modalscript.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QTimer>
#include <QPushButton>
#include <QProgressBar>
#include <QTabWidget>
#include "core/base/saleline.h"
#include "restaurant/prebill/billvectors.h"
#include <gtest/gtest.h>

namespace {

// A master station with the main window's neighbours recorded.
struct MainSite : MasterSite {
    MainSite() {
        station().TipoPostazione = "Amministratore";
        station().bookingPart = false;
        MainWindowServices& s = mainWindowServices();
        s.showWindow = [this](const QString& name, int modal) {
            events << QString("%1 %2").arg(name, modal == vbModal ? "modal" : "modeless");
        };
        s.hideWindow = [this](const QString& name) { events << name + " hidden"; };
        s.checkModule = [this](const QString& module) {
            events << "check " + module;
            return allow;
        };
        s.openDocument = [this](const QString& file) { events << "open " + file; };
        setEndProgramHook([this](int) { ++ended; });
    }
    ~MainSite() { setEndProgramHook({}); }
    frmPrincipale& window() { return form<frmPrincipale>(); }
    QStringList logWith(const QString& label) const { return logLines().filter(label); }

    QStringList events;
    bool allow = true;
    int ended = 0;
};

}  // namespace

TEST(MainWindowLoad, StartStateFromSettings) {
    struct Case {
        QString closing;  // InterfacciaUtente; "-" missing
        qint16 mode;
        QString moreInfo;
        bool moreInfoOn;
        QString waiter;
        bool waiterOn;
    };
    const Case cases[] = {
        {"-", 2, "-", true, "-", false},  {"3", 3, "Vero", true, "vero", true},
        {"7", 1, "VERO", false, "VeRo", true}, {"-1", 1, "vero", false, "Falso", false},
        {"abc", 1, "Falso", false, "", false},
    };
    for (const Case& c : cases) {
        MainSite site;
        ModalitaChiusuraOrdini() = 1;
        if (c.closing != "-") site.setIni("SetUp.ini", "UsoProgramma", "InterfacciaUtente", c.closing);
        if (c.moreInfo != "-") site.setIni("SetUp.ini", "FatturaHotel", "StampaMoreInfo", c.moreInfo);
        if (c.waiter != "-") site.setIni("SetUp.ini", "PresaComanda", "UsoCodiceCam", c.waiter);
        site.window();
        const MainWindowState& ms = mainState();
        EXPECT_EQ(ModalitaChiusuraOrdini(), c.mode) << c.closing.toStdString();
        EXPECT_EQ(stationSettings().StampaMoreInfo, c.moreInfoOn) << c.moreInfo.toStdString();
        EXPECT_EQ(ms.UsoCodiceCameriere, c.waiterOn) << c.waiter.toStdString();
        EXPECT_TRUE(ms.UscitaProgramma);
        EXPECT_EQ(itemCardMemory().UnitaMemo, "PZ");
        EXPECT_EQ(itemCardMemory().RepartoMemo, " ");
        if (c.waiterOn) EXPECT_EQ(MasterSite::rows("SELECT Cognome FROM Collaboratori WHERE CodColl = '999'").size(), 1);
    }
}

TEST(MainWindowLoad, MasterMarkerOnlyOnAdministratorStations) {
    struct Case {
        QString type;
        bool marker;
    };
    for (const Case& c : {Case{"AMMINISTRATORE", true}, Case{"amministratore", true}, Case{"Sala", false},
                          Case{"AMMINISTRATORE_REMOTO", false}}) {
        MainSite site;
        station().TipoPostazione = c.type;
        site.window();
        EXPECT_EQ(QFile::exists(site.path("Master.Ok")), c.marker) << c.type.toStdString();
    }
    MainSite site;
    site.writeFile("Master.Ok", "kept");
    site.window();
    EXPECT_EQ(site.readFile("Master.Ok"), "kept");
    EXPECT_EQ(MasterSite::rows("SELECT dbaccessibile FROM DatiPcRete"), QStringList({"1"}));
    EXPECT_EQ(LstModuliPw(5).count(), kModuleCount);
}

TEST(MainWindowLoad, FailuresAreLoggedAndLoadingGoesOn) {
    MainSite site;
    station().bookingPart = true;  // no booking database: the currency list fails
    dbZorid.exec("DELETE FROM DatiPcRete");
    site.writeFile("logo.png", "not a picture");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeLogoStampa) VALUES (?)", {site.programFolder() + "\\logo.png"});
    LstModuliPw(3).clear();
    frmPrincipale& w = site.window();
    EXPECT_EQ(site.logWith("-frmPrincipale-Logo Picture non valido-]").size(), 1);
    EXPECT_EQ(site.logWith("-frmPrincipale-Form_Load errtrace:9-]").size(), 1);
    EXPECT_EQ(site.logWith("-frmPrincipale-Form_Load errtrace:11-]").size(), 1);
    EXPECT_EQ(w.ListValute.count(), 0);
    EXPECT_EQ(LstModuliPw(3).count(), kModuleCount);  // still filled after the step 11 failure
    EXPECT_TRUE(mainState().UscitaProgramma);
    EXPECT_FALSE(w.Logo->hasPicture());
}

TEST(MainWindowLoad, CurrenciesWithTheBookingPart) {
    MainSite site;
    site.createDatabases(true);
    site.openDatabases();
    station().bookingPart = true;
    for (const char* v : {"EUR", "USD", "CHF"})
        dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valore, Valuta1) VALUES (?, 1.5, 'EUR')", {QString(v)});
    frmPrincipale& w = site.window();
    ASSERT_EQ(w.ListValute.count(), 3);
    EXPECT_EQ(w.ListValute.item(3).Text, "CHF");
    EXPECT_EQ(w.ListValute.item(3).SubItems(1), "1.5");
    EXPECT_EQ(w.ListValute.item(3).SubItems(2), "EUR");
}

TEST(MainWindowMenu, ExtendedMenuSkinsButtonsAndFrames) {
    MainSite site;
    station().workingMode = "MAGAZZINO";
    site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Esteso");
    frmPrincipale& w = site.window();
    EXPECT_EQ(interfaceSettings().TipoMenu, "Esteso");
    EXPECT_EQ(mainState().IndiceShape, 8);
    EXPECT_EQ(w.LblShape.at(0)->text(), "Impostazioni Programma");
    // Rows 7 to 8, columns 1 to 2: one pitch plus a button plus 200 each way.
    EXPECT_EQ(twipsGeometry(w.ShapeToDraw.at(0)).width, 3020 + 2500 + 200);
    EXPECT_EQ(twipsGeometry(w.ShapeToDraw.at(0)).height, 1100 + 700 + 200);  // the pitch of rows 1 and 2
    EXPECT_EQ(twipsGeometry(w.ShapeToDraw.at(0)).top, 7800 - 100);
    EXPECT_EQ(w.LblPulsante().at(0)->text(), "Magazzino");
    EXPECT_TRUE(w.ImgSfondo().at(0)->isVisibleTo(&w));
    EXPECT_EQ(twipsGeometry(w.LblCmdMenu.at(0)).width, 10);
    EXPECT_EQ(twipsGeometry(w.ImgSfondo().at(41)).width, 15360);  // the window takes the 1024x768 screen
}

// Groups past the frames there are: the tenth and eleventh show their captions alone, each failed
// frame step logged; from the twelfth on neither, and the element count still goes up.
TEST(MainWindowMenu, GroupsBeyondTheFramesKeepTheirCaptions) {
    MainSite site;
    station().workingMode = "MAGAZZINO";
    site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Esteso");
    frmPrincipale& w = site.window();
    mainState().IndiceShape = 0;
    qint16 r1 = 1, r2 = 1, c1 = 1, c2 = 1;
    QString caption = "Uno";
    w.DisegnaShape(r1, r2, c1, c2, caption);
    EXPECT_EQ(twipsGeometry(w.ShapeToDraw.at(0)).width, w.layout.LarghezzaTasto + 200);
    EXPECT_EQ(twipsGeometry(w.ShapeToDraw.at(0)).height, w.layout.AltezzaTasto + 200);
    EXPECT_EQ(twipsGeometry(w.ShapeToDraw.at(0)).left, w.layout.ColonnaMenu[1] - 100);
    EXPECT_EQ(twipsGeometry(w.LblShape.at(0)).top, w.layout.RigaMenu[1] - 340);
    EXPECT_EQ(twipsGeometry(w.LblShape.at(0)).width, w.layout.LarghezzaTasto);
    mainState().IndiceShape = 9;
    const int before = site.logWith("DisegnaShape ").size();
    caption = "Decimo";
    w.DisegnaShape(r1, r2, c1, c2, caption);
    EXPECT_TRUE(w.LblShape.at(9)->isVisibleTo(&w));
    EXPECT_EQ(w.LblShape.at(9)->text(), "Decimo");
    EXPECT_EQ(site.logWith("DisegnaShape ").size(), before + 6);
    mainState().IndiceShape = 11;
    w.DisegnaShape(r1, r2, c1, c2, caption);
    EXPECT_EQ(mainState().IndiceShape, 12);
}

// A long caption starts higher on its key; "long" is counted on the caption the key shows. On an
// English station "Copie di Sicurezza" and "Distinta delle Parti" read "Backup Copies" and
// "Parts List", short lines that stood 4 px above their neighbours; an English caption grown long
// starts higher as an Italian one does. The start loads the main window before it reads the
// translation list: the captions are placed again when the list comes.
TEST(MainWindowMenu, ALongCaptionIsCountedInTheStationsLanguage) {
    const struct {
        const char* language;
        const char* key;
        const char* neighbour;
        int higher;  // twips above the neighbour's caption, within its key
    } cases[] = {
        {"Italiano", "CmdBackUp", "CmdCorrispettivi", 60},
        {"Italiano", "CmdDistintaBase", "CmdMagazzino", 60},
        {"English", "CmdBackUp", "CmdCorrispettivi", 0},
        {"English", "CmdDistintaBase", "CmdMagazzino", 0},
        {"English", "CmdVarianti", "CmdPortate", 60},  // "Gestione Varianti" has 17 letters
    };
    for (const bool listReadAfterTheWindow : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.language) + " " + c.key + (listReadAfterTheWindow ? ", as the start" : ""));
            MainSite site;
            station().workingMode = "ZORID";
            station().Lingua = QString::fromLatin1(c.language);
            ListaTraduzioni().clear();
            const QByteArray rows = "Italiano;English\r\nCopie di Sicurezza;Backup Copies\r\n"
                                    "Distinta delle Parti;Parts List\r\nGestione Varianti;Dish Variants and Extras\r\n";
            if (listReadAfterTheWindow) {
                site.writeFile("DataBase/ListaTraduzioni.csv", rows);
            } else {
                addTranslation("Copie di Sicurezza", "Backup Copies");
                addTranslation("Distinta delle Parti", "Parts List");
                addTranslation("Gestione Varianti", "Dish Variants and Extras");
            }
            site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Esteso");
            frmPrincipale& w = site.window();
            if (listReadAfterTheWindow) CaricaFileTraduzioni();
            const auto captionDrop = [&](const char* key) {
                int k = -1;
                for (const MenuEntry& e : menuEntries("ZORID"))
                    if (!e.frame && e.name == QLatin1String(key)) k = e.position - 1;
                return twipsGeometry(w.LblPulsante().at(k)).top - twipsGeometry(w.ImgSfondo().at(k)).top;
            };
            EXPECT_EQ(captionDrop(c.neighbour) - captionDrop(c.key), c.higher);
        }
    ListaTraduzioni().clear();
}

// The main window's progress bar follows the reading of the translation list, to its last row.
TEST(MainWindowMenu, ProgressBarFollowsTheTranslationList) {
    MainSite site;
    station().Lingua = "English";
    frmPrincipale& w = site.window();
    site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\nConto;Bill\r\nTavolo;Table\r\nSala;Room\r\n");
    w.ProgressBar1->setRange(0, 100);
    w.ProgressBar1->setValue(0);
    CaricaFileTraduzioni();
    EXPECT_EQ(ListaTraduzioni().count(), 4);
    EXPECT_EQ(w.ProgressBar1->maximum(), 5);
    EXPECT_EQ(w.ProgressBar1->value(), 5);
    ListaTraduzioni().clear();
}

TEST(MainWindowMenu, ReducedOn800x600AndGraphicHotSpots) {
    {
        MainSite site;
        station().layout1024 = false;
        station().workingMode = "ZORID_CASSA";
        site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Esteso");
        frmPrincipale& w = site.window();
        EXPECT_EQ(interfaceSettings().TipoMenu, "Ridotto");
        EXPECT_EQ(mainState().IndiceShape, 0);
        // The name stays in the strip above the first row of keys (at 600), in every mode.
        EXPECT_EQ(twipsGeometry(w.LblNomeZorid).top, 60);
        EXPECT_LE(twipsGeometry(w.LblNomeZorid).top + twipsGeometry(w.LblNomeZorid).height, 600);
        EXPECT_EQ(twipsGeometry(w.LblNomeZorid).width, 7000);
        EXPECT_EQ(twipsGeometry(w.ImgSfondo().at(41)).width, 12000);  // the window takes the 800x600 screen
    }
    MainSite site;
    station().workingMode = "BOOKING";
    // The installation's picture of the graphic menu, under which its touch areas lie.
    QDir().mkpath(site.path("Images/Servizio"));
    ASSERT_TRUE(QImage(32, 24, QImage::Format_RGB32).save(site.path("Images/Servizio/Brivanto_Main_eng.jpg"), "JPG"));
    frmPrincipale& w = site.window();  // default menu type: the graphic one
    EXPECT_EQ(interfaceSettings().TipoMenu, "Grafico");
    EXPECT_TRUE(w.LblCmdMenu.at(43)->isVisibleTo(&w));
    EXPECT_FALSE(w.LblCmdMenu.at(32)->isVisibleTo(&w));
    EXPECT_EQ(twipsGeometry(w.LblCmdMenu.at(12)).left, 11380);
    EXPECT_EQ(w.LblCmdMenu.at(12)->frameShape(), QFrame::NoFrame);
    w.LblCmdMenu.at(12)->click();
    EXPECT_EQ(site.events, QStringList({"FrmPrenotazioni modeless"}));
}

// Without the installation's picture the graphic menu would be touch areas on a blank window: the
// menu of keys stands in, each key drawn with its face and caption.
// A hot spot outside the table, or one without its label, places nothing: each of its steps is
// logged under the main window's label, and the menu's hot spots stay where they were.
TEST(MainWindowMenu, AHotSpotOutsideTheTableIsLoggedStepByStep) {
    MainSite site;
    station().workingMode = "CASSA";
    frmPrincipale& w = site.window();
    const TwipsRect before = twipsGeometry(w.LblCmdMenu.at(12));
    for (qint16 index : {qint16(61), qint16(50), qint16(-1)}) w.IncapsulaPulsante(index);
    EXPECT_EQ(site.logWith("-frmprincipale-IncapsulaPulsante-]").size(), 18u);
    EXPECT_EQ(twipsGeometry(w.LblCmdMenu.at(12)).left, before.left);
    w.SetPulsantiMenu();
    EXPECT_EQ(site.logWith("-frmprincipale-IncapsulaPulsante-]").size(), 18u);  // the table's own hot spots all exist
}

TEST(MainWindowMenu, GraphicMenuWithoutItsPictureShowsTheKeys) {
    MainSite site;
    station().workingMode = "ZORID";
    frmPrincipale& w = site.window();
    EXPECT_EQ(interfaceSettings().TipoMenu, "Esteso");
    for (int i : w.LblCmdMenu.indices()) EXPECT_FALSE(w.LblCmdMenu.at(i)->isVisibleTo(&w)) << i;
    int shown = 0;
    for (int k = 0; k < 40; ++k)
        if (w.LblPulsante().at(k)->isVisibleTo(&w) && !w.LblPulsante().at(k)->text().isEmpty()) ++shown;
    EXPECT_GT(shown, 10);
}

// The booking mode's menu of keys (when its graphic menu has no picture, or on the small screen)
// is the warehouse's, key for key: no key of its own at the free places. The counter-sale key
// leads to the hotel on a master station with the booking part (the booking shell), to the till
// without it.
TEST(MainWindowMenu, TheBookingModesKeysLeadToTheHotel) {
    for (const char* kind : {"Grafico", "Ridotto"}) {
        SCOPED_TRACE(kind);
        for (const bool bookingPart : {true, false}) {
            MainSite site;
            station().workingMode = "BOOKING";
            station().isMaster = true;
            station().bookingPart = bookingPart;
            site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), kind);
            frmPrincipale& w = site.window();
            EXPECT_NE(interfaceSettings().TipoMenu, "Grafico");
            for (int position : {17, 18, 22, 23}) {
                EXPECT_EQ(menuButtonAt("BOOKING", position), "") << position;
                EXPECT_FALSE(w.ImgSfondo().at(position - 1)->isVisibleTo(&w)) << position;
            }
            EXPECT_EQ(w.LblPulsante().at(39 - 1)->text(), "VENDITA BANCO");
            site.events.clear();
            w.ImgSfondo().at(39 - 1)->click();
            if (bookingPart) EXPECT_EQ(site.events, QStringList({"mdiPrincipale modeless"}));
            else EXPECT_EQ(site.events.value(0), "PrincipaleCassa modeless");
        }
    }
    const auto layout = [](const char* mode) {
        QStringList entries;
        for (const MenuEntry& e : menuEntries(mode))
            entries << QString("%1 %2 %3 %4%5%6%7").arg(e.name).arg(e.position).arg(e.colour).arg(e.r1).arg(e.r2).arg(e.c1).arg(e.c2);
        return entries;
    };
    EXPECT_EQ(layout("BOOKING"), layout("MAGAZZINO"));
}

TEST(MainWindowDispatch, FunctionsByMenuKind) {
    MainSite site;
    station().workingMode = "MAGAZZINO";
    site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Ridotto");
    frmPrincipale& w = site.window();
    w.ImgSfondo().at(0)->click();  // position 1: the stock button
    EXPECT_EQ(site.events, QStringList({"check Magazzino", "Magazzino modeless"}));
    site.events.clear();
    w.LblCmdMenu_Click(0);  // hot spots do nothing outside the graphic menu
    qint16 background = 41;
    w.chiamafunzione(background);
    qint16 none = 44;
    w.chiamafunzione(none);
    EXPECT_TRUE(site.events.isEmpty());
    EXPECT_FALSE(mainState().FunzioneInCorso);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
}

TEST(MainWindowDispatch, SecondClickDuringAStartAndHandlerErrors) {
    MainSite site;
    frmPrincipale& w = site.window();
    int nested = 0;
    mainWindowServices().showWindow = [&](const QString& name, int) {
        site.events << name;
        qint16 again = 13;
        ++nested;
        if (nested == 1) w.chiamafunzione(again);  // arrives while the first is starting
        throw AppError(5, "broken window");
    };
    qint16 n = 5;
    w.chiamafunzione(n);
    EXPECT_EQ(site.events, QStringList({"check frmClienti", "frmClienti"}));
    EXPECT_EQ(site.logWith("-frmPrincipale-chiamafunzione-]").size(), 1);
    EXPECT_FALSE(mainState().FunzioneInCorso);
    w.chiamafunzione(n);  // the next click works
    EXPECT_EQ(site.events.size(), 4);
}

TEST(MainWindowDispatch, LightStationOpensOnlyThreeFunctions) {
    MainSite site;
    station().isLight = true;
    frmPrincipale& w = site.window();
    for (qint16 n : {37, 38, 39}) w.chiamafunzione(n);
    EXPECT_EQ(site.events, QStringList({"check FrmOfferte", "FrmOfferte modeless", "check FrmMatricole",
                                        "FrmMatricole modeless", "check GestioneDocumenti", "GestioneDocumenti modal"}));
    site.events.clear();
    ModalScript script;
    script.expect("frmInfo");
    qint16 n = 13;
    w.chiamafunzione(n);
    EXPECT_TRUE(site.events.isEmpty());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Modulo non utilizzabile...");
    EXPECT_FALSE(mainState().FunzioneInCorso);
}

TEST(MainWindowModules, FunctionToModuleToWindow) {
    struct Case {
        qint16 function;
        bool layout1024;
        QStringList events;
    };
    const Case cases[] = {
        {2, true, {"check GestioneOrdini", "GestioneOrdini modeless"}},
        {2, false, {"check GestioneOrdini", "GestioneOrdini800x600 modeless"}},
        {4, true, {"check frmbollamag", "FrmBollaMag modeless"}},
        {9, true, {"check Corrispettivi", "RiepilogoSpese modal"}},
        {14, false, {"check AnalisiDiCarico", "AnalisiDiCarico800x600 modeless"}},
        {17, true, {"FrmAddebitoGiornaliero modal"}},
        {25, true, {"FrmCreaMenu modal"}},
        {27, true, {"StoricoScontrino modeless"}},
        {28, false, {"check OrdiniCarico", "OrdiniCarico800x600 modeless"}},
        {8, false, {"check RiepilogoIncassi", "RiepilogoIncassi800x600 modeless"}},
        {8, true, {"check RiepilogoIncassi", "RiepilogoIncassi modeless"}},
        {13, true, {"check Magazzino", "Magazzino modeless"}},
        {11, true, {"check Prodotti", "Prodotti modeless"}},
        {3, true, {"check frmPrimaNota", "frmPrimaNota modeless"}},
        {24, true, {"check AnalisiVendite", "AnalisiVendite modeless"}},
        {7, true, {"check StampaFornitori", "StampaFornitori modeless"}},
        {37, true, {"check FrmOfferte", "FrmOfferte modeless"}},
        {19, true, {"check CassaCliente", "CassaCliente modeless"}},
        {23, true, {"check AnalisiIncassiZorid", "AnalisiIncassiZorid modal"}},
        {31, true, {"check SetUpPuntoCassa", "SetUpPuntoCassa modal"}},
        {32, true, {"check OnlineService", "OnlineService modal"}},
        {33, true, {"MessChiusuraCassa modal"}},
        {43, true, {"FrmPrenotazioni modeless"}},
        {42, true, {"frmnewstanza modeless", "PrincipaleCassa hidden"}},
        {42, false, {"frmNewStanza800x600 modeless", "PrincipaleCassa hidden"}},
    };
    for (const Case& c : cases) {
        MainSite site;
        station().layout1024 = c.layout1024;
        frmPrincipale& w = site.window();
        site.events.clear();
        qint16 n = c.function;
        w.chiamafunzione(n);
        EXPECT_EQ(site.events, c.events) << c.function;
    }
}

// Every window a menu function opens, in either layout, is a real one: no name reaches the
// registry without its window built.
TEST(MainWindowModules, EveryWindowOfTheMenuIsBuilt) {
    // Closes the dialogs that a function shows by itself, keeping their names.
    struct ClosingDriver : ModalDriver {
        ClosingDriver() : previous(modalhost::driver()) { modalhost::setDriver(this); }
        ~ClosingDriver() override { modalhost::setDriver(previous); }
        void drive(Form& dialog) override {
            shown << dialog.name();
            if (dialog.isVisible()) dialog.Hide();
        }
        int plainMessage(const QString&, int buttons, const QString&) override { return cautiousAnswer(buttons); }
        void leftOpen(Form&) override {}
        ModalDriver* previous;
        QStringList shown;
    };
    const QStringList leftOut{"CmdBackUp", "CmdAggiornamenti", "CmdHelp", "CmdEsciProgramma"};
    const QStringList built = registeredFormNames();
    for (bool layout1024 : {true, false}) {
        MainSite site;
        station().layout1024 = layout1024;
        frmPrincipale& w = site.window();
        for (int n = 1; n <= 43; ++n) {
            const QString button = functionButton(n);
            if (button.isEmpty() || leftOut.contains(button)) continue;
            site.events.clear();
            ClosingDriver driver;
            qint16 f = static_cast<qint16>(n);
            w.chiamafunzione(f);
            QStringList opened = driver.shown;
            for (const QString& e : site.events)
                if (e.endsWith(" modal") || e.endsWith(" modeless")) opened << e.section(' ', 0, 0);
            for (const QString& window : opened) {
                EXPECT_TRUE(built.contains(window, Qt::CaseInsensitive)) << button.toStdString() << " opens " << window.toStdString();
                EXPECT_FALSE(isPlaceholderName(window)) << window.toStdString();
            }
        }
    }
}

// "Nuova prenotazione" opens the booking entry the hotel installs, cleared and modal.
TEST(MainWindowModules, NewBookingKeyOpensTheBookingEntry) {
    MainSite site;
    BookingEntryPlaceholder entry;
    setBookingEntryWindow(&entry);
    frmPrincipale& w = site.window();
    w.clickButton("CmdNuovaPrenotazione");
    EXPECT_EQ(entry.calls, (QStringList{"load", "PulisciCampiPrenotazione", "showModal"}));
    EXPECT_EQ(entry.CheckConfermaPren, 1);
    EXPECT_EQ(ModoPrenotazione(), "NUOVO");
    setBookingEntryWindow(nullptr);
}

// The variant print refills its work table from the archive, then shows the report.
TEST(MainWindowModules, VariantPrintFillsItsTableAndShowsTheReport) {
    MainSite site;
    for (int i = 1; i <= 2; ++i)
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES (?, ?, 0)", {i, QString("V%1").arg(3 - i)});
    std::vector<DataReport> shown;
    dishArchiveServices().showReport = [&](const DataReport& r) { shown.push_back(r); };
    site.window().clickButton("Command5");
    resetDishArchiveServices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Elenco Varianti");
    ASSERT_EQ(shown[0].lines.size(), 2u);
    EXPECT_EQ(shown[0].lines[0].mid(0, 2), (QStringList{"2", "V1"}));  // by description
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM rptVarianti").toInt(), 2);
}

// The printed variant list: four code-and-description pairs to a line, bound to the eight columns
// of its work table, under the title "Elenco Varianti" at the head of every page.
TEST(MainWindowModules, VariantPrintShowsFourPairsToALine) {
    MainSite site;
    for (int i = 1; i <= 39; ++i)
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES (?, ?, 0)",
                     {i, QString("V%1").arg(i, 2, 10, QChar('0'))});
    std::vector<ReportDefinition> shown;
    setReportPreview([&](const ReportDefinition& r, const QString&) { shown.push_back(r); });
    site.window().clickButton("Command5");
    setReportPreview({});
    ASSERT_EQ(shown.size(), 1u);
    const ReportDefinition& r = shown[0];
    QStringList fields, pageLabels;
    for (const ReportControl& c : r.detail.controls)
        if (c.kind == ReportControl::Field) fields << c.text;
    for (const ReportControl& c : r.pageHeader.controls)
        if (c.kind == ReportControl::Label && !c.text.isEmpty()) pageLabels << c.text;
    EXPECT_EQ(fields, (QStringList{"CodVariante1", "Descrizione1", "CodVariante2", "Descrizione2", "CodVariante3",
                                   "Descrizione3", "CodVariante4", "Descrizione4"}));
    EXPECT_EQ(pageLabels, QStringList{"Elenco Varianti"});
    const ReportRows rows = r.source();
    ASSERT_EQ(rows.rows.size(), 38u);
    QStringList first;
    for (const QString& f : fields) first << rows.rows[0].value(rows.column(f)).toString();
    EXPECT_EQ(first, (QStringList{"1", "V01", "39", "V39", "", "", "", ""}));
}

// The two menu prints refill their work table from the saved menus and show the report read
// from it afresh, the customer's card in blocks of 30 lines, the paged print in pages of 14.
TEST(MainWindowModules, MenuPrintsFillTheirTableAndShowTheReport) {
    MainSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, TipoPiatto) VALUES ('000010', 'Lasagne', 'Primi')");
    dbZorid.exec("INSERT INTO Menu (Cod_Menu, Nome, MatricolaTarvo) VALUES (4, 'Pranzo', 'Menù'), (5, 'Cena', 'Menù')");
    dbZorid.exec("INSERT INTO PortateMenu (Cod_Menu, CodPiatto, nomeitaliano, Prezzo, TipoPiatto) VALUES "
                 "(4, '000010', 'Lasagne', 9.5, '2'), (5, '000010', 'Lasagne', 8, '1')");
    QStringList shown;
    std::vector<size_t> rows;
    setReportPreview([&](const ReportDefinition& r, const QString& pdf) {
        shown << r.name + "|" + r.caption;
        rows.push_back(r.source().rows.size());
        EXPECT_GT(QFileInfo(platform::localPath(pdf)).size(), 0) << pdf.toStdString();
    });
    site.window().clickButton("Command3");
    site.window().clickButton("Command4");
    setReportPreview({});
    EXPECT_EQ(shown, (QStringList{"MenuCliente|DataReport1", QString::fromUtf8("Menutarvo|Portate in Menù")}));
    EXPECT_EQ(rows, (std::vector<size_t>{31, 30}));
}

TEST(MainWindowModules, RefusedPasswordOpensNothing) {
    MainSite site;
    frmPrincipale& w = site.window();
    site.allow = false;
    site.events.clear();
    for (qint16 n : {20, 13, 31, 23}) w.chiamafunzione(n);
    EXPECT_EQ(site.events, QStringList({"check GestioneAgenti", "check Magazzino", "check SetUpPuntoCassa",
                                        "check AnalisiIncassiZorid"}));
    // The real check: a password on the module and the dialog cancelled.
    resetMainWindowServices();
    ListItem& row = LstModuliPw(2).add("GestioneAgenti");
    row.setSubItems(2, "x");
    ModalScript script;
    script.expect("frmCodice").click("CmdEsci");
    qint16 agents = 20;
    w.chiamafunzione(agents);
    EXPECT_FALSE(isFormLoaded("GestioneAgenti"));
}

// "Informazioni" reloads Zorid.ini before the module check, so the company window starts from
// the file as it is now; a refused password opens nothing, the file is read all the same.
TEST(MainWindowModules, InformationReloadsTheRestaurantSettingsFirst) {
    MainSite site;
    frmPrincipale& w = site.window();
    QString scratch;
    SalvaFileZorid(scratch);
    const QString file = site.rootPath("DataBase/Zorid.ini");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    lines[8] = "3\r";  // the mark-up coefficient
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n'));
    f.close();
    site.events.clear();
    qint16 information = 34;
    w.chiamafunzione(information);
    EXPECT_EQ(site.events, QStringList({"check datiges", "datiges modeless"}));
    EXPECT_FLOAT_EQ(restaurantSettings().coefficienteRicarico, 3);

    // The real check: a password on the module and the dialog cancelled.
    restaurantSettings().coefficienteRicarico = 2;
    resetMainWindowServices();
    ListItem& row = LstModuliPw(2).add("datiges");
    row.setSubItems(2, "x");
    ModalScript script;
    script.expect("frmCodice").click("CmdEsci");
    w.CmdInformazioni_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("datiges"));
    EXPECT_FLOAT_EQ(restaurantSettings().coefficienteRicarico, 3);
}

// "Check In" opens the customer card, without a password, on its second tab.
TEST(MainWindowModules, CheckInOpensTheCustomerCardOnItsSecondTab) {
    MainSite site;
    frmPrincipale& w = site.window();
    site.events.clear();
    qint16 checkIn = 6;
    w.chiamafunzione(checkIn);
    EXPECT_EQ(site.events, QStringList({"frmClienti modeless"}));
    auto* tabs = formByName("frmClienti")->findChild<QTabWidget*>("SSTabClienti");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->currentIndex(), 1);
    formByName("frmClienti")->Unload();
}

// Every module guarded: the variants window still opens at once, finding the main window as its
// opener; on an 800x600 station the dishes entry asks the password of the dishes module and opens
// the 800x600 dishes window.
TEST(MainWindowModules, VariantsUnguardedAndDishesByLayout) {
    MainSite site;
    station().layout1024 = false;
    frmPrincipale& w = site.window();
    resetMainWindowServices();
    for (int k = 0; k <= 5; ++k)
        for (int i = 1; i <= LstModuliPw(k).count(); ++i) LstModuliPw(k).item(i).setSubItems(2, "x");
    FormChiamanteVarianti = "frmPortateComanda";
    QString opener;
    {
        ModalScript script;
        script.expect("Varianti").then([&](Form&) { opener = FormChiamanteVarianti; }).closeBox();
        qint16 variants = 22;
        w.chiamafunzione(variants);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(opener, "frmPrincipale");
    {
        ModalScript script;
        script.expect("frmCodice").click("CmdEsci");
        qint16 dishes = 21;
        w.chiamafunzione(dishes);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(isFormLoaded("FrmArchivioPortate800x600"));
    for (int k = 0; k <= 5; ++k)
        for (int i = 1; i <= LstModuliPw(k).count(); ++i)
            if (LstModuliPw(k).item(i).Text == "FrmArchivioPortate") LstModuliPw(k).item(i).setSubItems(2, "0");
    ModalScript script;
    script.expect("FrmArchivioPortate800x600").closeBox();
    qint16 dishes = 21;
    w.chiamafunzione(dishes);
    EXPECT_EQ(script.pending(), 0);
}

// After the restaurant takings analysis closes the pointer is the arrow again, whatever the
// analysis left; the stock entry chosen while the stock window is open brings that one forward.
TEST(MainWindowModules, TakingsAnalysisLeavesTheArrowAndStockComesForward) {
    MainSite site;
    frmPrincipale& w = site.window();
    resetMainWindowServices();
    {
        ModalScript script;
        script.expect("AnalisiIncassiZorid").then([](Form&) { QApplication::setOverrideCursor(Qt::WaitCursor); }).closeBox();
        qint16 takings = 23;
        w.chiamafunzione(takings);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    qint16 stock = 13;
    w.chiamafunzione(stock);
    Form* first = formByName("Magazzino");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    w.chiamafunzione(stock);
    EXPECT_EQ(formByName("Magazzino"), first);
    int windows = 0;
    for (QWidget* t : QApplication::topLevelWidgets()) windows += t->objectName() == "Magazzino" && t->isVisible();
    EXPECT_EQ(windows, 1);
    first->Unload();
}

TEST(MainWindowModules, TillSwitchAndInvoicesOnRoomStations) {
    struct Case {
        bool master;
        bool booking;
        QString mode;
        QStringList events;
        bool mainVisible;
    };
    const Case cases[] = {
        {true, true, "CASSA", {"mdiPrincipale modeless"}, true},
        {false, true, "CASSA", {"PrincipaleCassa modeless"}, false},
        {true, false, "zorid", {"PrincipaleCassa modeless", "frmnewstanza hidden"}, false},
    };
    for (const Case& c : cases) {
        MainSite site;
        frmPrincipale& w = site.window();
        station().isMaster = c.master;
        station().bookingPart = c.booking;
        station().workingMode = c.mode;
        w.Show();
        site.events.clear();
        w.CmdLavoraCassa_Click();
        EXPECT_EQ(site.events, c.events);
        EXPECT_EQ(w.isVisible(), c.mainVisible);
    }
    MainSite site;
    frmPrincipale& w = site.window();
    site.events.clear();
    station().TipoPostazione = "sala";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        qint16 n = 30;
        w.chiamafunzione(n);
        EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("Modulo consultabile in Cassa"));
    }
    EXPECT_TRUE(site.events.isEmpty());
    site.setIni("StFisc.ini", "SlaveSala", "AccessoModuli", "Vero");
    qint16 n = 30;
    w.chiamafunzione(n);
    EXPECT_EQ(site.events, QStringList({"frmFatture modal"}));
}

TEST(MainWindowHelp, ManualByModeAndLanguage) {
    struct Case {
        QString mode;
        bool italian;
        QString file;  // empty: the hint
    };
    const Case cases[] = {
        {"ZORID", true, "MENU_PRINCIPALE_ORDALIS.pdf"},
        {"cassa", false, "MANUAL_CASH_POINT.pdf"},
        {"MAGAZZINO", true, "MENU_PRINCIPALE_QUORVIN.pdf"},
        {"BOOKING", true, ""},
        {"ZORID_CASSA", false, ""},
    };
    for (const Case& c : cases) {
        MainSite site;
        for (const QString& f : {"MENU_PRINCIPALE_ORDALIS.pdf", "MANUAL_CASH_POINT.pdf", "MENU_PRINCIPALE_QUORVIN.pdf",
                                 "MANUAL_ORDALIS.pdf"})
            site.writeFile("Manuale/" + f, "%PDF");
        station().workingMode = c.mode;
        if (!c.italian) station().Lingua = "English";
        frmPrincipale& w = site.window();
        site.events.clear();
        ModalScript script;
        if (c.file.isEmpty()) script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdHelp_Click();
        if (c.file.isEmpty()) EXPECT_TRUE(site.events.isEmpty());
        else EXPECT_EQ(site.events, QStringList({"open " + platform::localPath(site.programFolder() + "\\Manuale\\" + c.file)}));
    }
    MainSite site;  // the manual missing: the hint, nothing started
    station().workingMode = "MAGAZZINO";
    frmPrincipale& w = site.window();
    site.events.clear();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.CmdHelp_Click();
    EXPECT_TRUE(site.events.isEmpty());
    EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("Premendo il Tasto 'F1'"));
}

TEST(MainWindowBackup, AskedAndAUnitFoundMissingIsNotKept) {
    MainSite site;
    frmPrincipale& w = site.window();
    station().UnitaBackup = "e:";
    QStringList units;
    mainWindowServices().copiaDiBackUp = [&](bool soloFiscale, QString& unit) {
        units << unit + (soloFiscale ? " fiscal" : " all");
        unit = "c:";  // the unit could not be reached
        return true;
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdBackUp_Click();
    }
    EXPECT_TRUE(units.isEmpty());
    for (int i = 0; i < 2; ++i) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdBackUp_Click();
    }
    EXPECT_EQ(units, QStringList({"e: all", "e: all"}));
    EXPECT_EQ(station().UnitaBackup, "e:");
}

// The backup key through the program's own backup: a whole copy says nothing more; a copy whose
// archive folder the unit refuses is told as not done (the failed copies are in the log).
TEST(MainWindowBackup, AFailedCopyIsToldAsNotDone) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "whole");
        MainSite site;
        frmPrincipale& w = site.window();
        QDir().mkpath(site.path("Drives/g"));
        station().UnitaBackup = "g:";
        if (refused) {
            QDir().mkpath(platform::localPath("g:\\VexanoBck"));
            QFile blocker(platform::localPath("g:\\VexanoBck\\Dati"));  // a file where the folder goes
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        if (refused) script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdBackUp_Click();
        ASSERT_EQ(script.shown().size(), refused ? 2 : 1);
        if (refused) {
            EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Salvataggio non eseguito.");
            EXPECT_FALSE(site.logWith("CopiaDiBackup").isEmpty());
        } else {
            EXPECT_TRUE(QFileInfo(platform::localPath(platform::databaseFilePath("g:\\VexanoBck\\Dati\\DbBar.mdb"))).isFile());
        }
    }
}

TEST(MainWindowEnd, ExitQuestionBothWays) {
    MainSite site;
    station().TipoPostazione = "AMMINISTRATORE";
    frmPrincipale& w = site.window();
    ASSERT_TRUE(QFile::exists(site.path("Master.Ok")));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        qint16 n = 40;
        w.chiamafunzione(n);
        EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("Vuoi uscire dal programma?"));
    }
    EXPECT_EQ(site.ended, 0);
    EXPECT_TRUE(dbZorid.isOpen());
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdEsciProgramma_Click();
    EXPECT_EQ(site.ended, 1);
    EXPECT_FALSE(QFile::exists(site.path("Master.Ok")));
    EXPECT_FALSE(dbZorid.isOpen());
}

TEST(MainWindowEnd, LightStationKeepsDatabasesAndRemoteMarker) {
    struct Case {
        QString type;
        bool light;
        bool markerKept;
        bool dbOpen;
    };
    for (const Case& c : {Case{"AMMINISTRATORE_REMOTO", true, false, true}, Case{"amministratore_remoto", false, false, false},
                          Case{"SALA", false, true, false}}) {
        MainSite site;
        frmPrincipale& w = site.window();
        station().TipoPostazione = c.type;
        station().isLight = c.light;
        site.writeFile("remote/RemoteAdmin.Ok", "");
        site.setIni("StFisc.ini", "PercorsoDB", "Dove", site.programFolder() + "\\remote");
        int cancel = 0;
        w.Form_Unload(cancel);
        EXPECT_EQ(site.ended, 1);
        EXPECT_EQ(QFile::exists(site.path("remote/RemoteAdmin.Ok")), c.markerKept) << c.type.toStdString();
        EXPECT_EQ(dbZorid.isOpen(), c.dbOpen) << c.type.toStdString();
    }
}

// The end closes the serial line of the fiscal drivers when it is open, and leaves a closed one alone.
TEST(MainWindowEnd, TheFiscalSerialLineIsClosedWhenOpen) {
    struct CountingLine : FiscalSerialLine {
        bool open_ = false;
        int closes = 0;
        bool isOpen() const override { return open_; }
        void open(qint16, const QString&, QSerialPort::FlowControl) override { open_ = true; }
        void close() override {
            ++closes;
            open_ = false;
        }
        void write(const QByteArray&) override {}
    };
    for (const bool wasOpen : {true, false}) {
        MainSite site;
        frmPrincipale& w = site.window();
        CountingLine line;
        if (wasOpen) line.open(1, "9600,n,8,1", QSerialPort::NoFlowControl);
        setMainWindowSerialLine(&line);
        int cancel = 0;
        w.Form_Unload(cancel);
        setMainWindowSerialLine(nullptr);
        EXPECT_EQ(site.ended, 1);
        EXPECT_FALSE(line.isOpen());
        EXPECT_EQ(line.closes, wasOpen ? 1 : 0);
    }
}

// Windows that end the program for a restart go through the end routine: the station's marker goes.
TEST(MainWindowEnd, ARequestedExitRunsTheEndRoutine) {
    MainSite site;
    station().TipoPostazione = "AMMINISTRATORE";
    site.window();
    ASSERT_TRUE(QFile::exists(site.path("Master.Ok")));
    mainState().UscitaProgramma = false;
    requestExit();
    EXPECT_EQ(site.ended, 1);
    EXPECT_FALSE(QFile::exists(site.path("Master.Ok")));
    EXPECT_FALSE(dbZorid.isOpen());
}

// Annulla at the start-up login ends the program through the main window's end: the marker goes.
TEST(MainWindowEnd, AnnullaAtTheLoginRunsTheEndRoutine) {
    MainSite site;
    station().TipoPostazione = "AMMINISTRATORE";
    site.window();
    ASSERT_TRUE(QFile::exists(site.path("Master.Ok")));
    mainState().UscitaProgramma = false;
    ModalScript script;
    script.expect("frmInserisciStringa").click("CmdEsci");
    script.expect("frmInserisciStringa").click("CmdEsci");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    EXPECT_FALSE(LoginOperatore());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.ended, 1);
    EXPECT_FALSE(QFile::exists(site.path("Master.Ok")));
    EXPECT_FALSE(dbZorid.isOpen());
}

// Giving up the new operator's login at a shift change ends the program through the main window's
// end: the station's marker goes, and the operator who handed over is still the one logged in.
TEST(MainWindowEnd, GivingUpAtTheShiftChangeRunsTheEndRoutine) {
    MainSite site;
    station().TipoPostazione = "AMMINISTRATORE";
    site.window();
    ASSERT_TRUE(QFile::exists(site.path("Master.Ok")));
    mainState().UscitaProgramma = false;
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (7, 'Anna', 0, ?)", {storePassword("segreta")});
    tillNeighbours().setOperator("7", "Anna");
    ModalScript script;
    const auto typeIn = [&](const QString& text) {
        script.expect("frmInserisciStringa").type("TxtInputString", text).click("cmdConferma");
    };
    typeIn("segreta");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no printout
    typeIn("7");
    typeIn("nessuna");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // not asked again
    EXPECT_TRUE(CambioTurnoPersonale());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().size(), 5);  // no login window after it
    EXPECT_EQ(site.ended, 1);
    EXPECT_FALSE(QFile::exists(site.path("Master.Ok")));
    EXPECT_EQ(tillNeighbours().operatorCode(), "7");
    resetTillNeighbours();
}

TEST(MainWindowEnd, CloseBoxShowsTheNoticeAndEnds) {
    MainSite site;
    frmPrincipale& w = site.window();
    mainState().UscitaProgramma = false;
    ModalScript script;
    script.expect("frmInfo");
    w.Show();
    w.close();
    EXPECT_EQ(site.ended, 1);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Chiusura veloce Programma in corso...");
}

// The end routine of a start that never completed: the polling stops, the start-up window comes
// back modally and runs the start again (no polling tick while it runs) and the call returns; the
// next call ends the program.
TEST(MainWindowEnd, AnUnfinishedStartShowsTheSplashAgain) {
    MainSite site;
    frmPrincipale& w = site.window();
    mainState().UscitaProgramma = false;
    TimerTarvo240().start(1000);
    int starts = 0;
    bool pollingDuringStart = true;
    startupHooks().Caricamsgsegue = [&] {
        ++starts;
        pollingDuringStart = TimerTarvo240().isActive();
    };
    ModalScript script;
    script.expect("frmSplash");  // it runs the start and closes itself
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(pollingDuringStart);
    EXPECT_EQ(site.ended, 0);
    EXPECT_TRUE(mainState().UscitaProgramma);
    w.Form_Unload(cancel);
    EXPECT_EQ(site.ended, 1);
    resetStartupHooks();
}

// The group captions of the extended menu are the station's words, like the keys they frame.
TEST(MainWindowMenu, TheGroupCaptionsReadInTheStationsLanguage) {
    MainSite site;
    station().workingMode = "MAGAZZINO";
    station().Lingua = "English";
    ListaTraduzioni().clear();
    addTranslation("Impostazioni Programma", "Program Settings");
    site.setIni("SetUp.ini", "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Esteso");
    frmPrincipale& w = site.window();
    EXPECT_EQ(w.LblShape.at(0)->text(), "Program Settings");
    ListaTraduzioni().clear();
}

// The main window keeps an order list of its own, not shown; the pre-bill printed from it takes
// its rows like the order windows' ones.
TEST(MainWindowLoad, PreBillFromTheMainWindowsOrderList) {
    MainSite site;
    site.createDatabases(true);
    site.openDatabases();
    frmPrincipale& w = site.window();
    ListItem& row = w.LstPortate.add("12");
    row.setSubItems(1, "3");
    row.setSubItems(2, "Birra");
    row.setSubItems(3, "15,00");
    row.setSubItems(4, "5,00");
    setLineFigures(row, 3.0, platform::Currency::fromText("5"), platform::Currency::fromText("15"));
    PreparaVettorePerStampaInvioAutoPreconto("FRMPRINCIPALE");
    const BillPrintArray& a = billPrintArray();
    ASSERT_EQ(a.lineCount(), 1);
    EXPECT_EQ(a.VetContoDescrizione[1], "Birra");
    EXPECT_EQ(a.VetContoQuantita[1], 3);
    EXPECT_EQ(a.VetContoPrezzo[1], platform::Currency::fromText("5"));
    EXPECT_FALSE(site.logLines().join("\n").contains("PreparaVettorePerStampaInvioAutoPreconto"));
}
