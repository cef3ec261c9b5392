/*
 * Builds the main menu window, lays it out for the station's screen and working mode, and carries
 * each key press to the window or routine behind it. The constructor creates the widgets and a map
 * from key name to handler; Form_Load then runs the start-up steps and has DisegnaMenu place the
 * keys or touch areas. Touches on pictures and hot spots become a function number and pass through
 * chiamafunzione, while push buttons reach clickButton by name. Leaving goes through Form_Unload,
 * which ends the program only when UscitaProgramma is set. Many steps run in an error trap of
 * their own, so that one failure does not stop the next.
 */
#include "mainwindow/frmprincipale.h"
#include "restaurant/prebill/billvectors.h"
#include "core/base/messages.h"
#include "core/forms/paintnow.h"

#include "mainwindow/backup.h"

#include "cashdesk/sale/cashfloat.h"
#include "core/data/backuproutines.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/programexit.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/showform.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/screenfit.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/orderclosing.h"
#include "core/settings/zoridini.h"
#include "core/startup/mainroutine.h"
#include "core/startup/modulepasswords.h"
#include "core/startup/splash.h"
#include "fiscal/closuredialog.h"
#include "fiscal/serialline.h"
#include "hotel/hotelroles.h"
#include "mainwindow/adminwaiter.h"
#include "mainwindow/mainwindowstate.h"
#include "masterdata/itemcard.h"
#include "restaurant/dishes/dishwindow.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/dishes/variantwindow.h"
#include "restaurant/reports/menuprints.h"
#include "restaurant/tableplan/tablevector.h"
#include "platform/paths.h"
#include "restaurant/tableplan/tablefonts.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

namespace {

// Serves as the form's registered name, its object name and the source written in the log. Other
// code finds the window by this spelling, the customer account's quitProgram for one, so it cannot
// be changed here alone.
constexpr const char* kName = "frmPrincipale";
// The 800x600 menu's first row of keys, below the owner's name.
constexpr int kFirstKeyRow800 = 640;

// The name is the key of both buttons_ and handlers_, so it has to match the names in
// kModuleButtons and in buildButtons letter for letter, accents included; otherwise a press finds
// no handler and does nothing.
struct ButtonDef {
    const char* name;
    // An ampersand marks the keyboard shortcut, as Qt buttons read it: "&CHIUDI" answers to Alt+C.
    const char* caption;
};

// The menu command buttons with their captions as designed.
constexpr ButtonDef kButtons[] = {
    {"CmdSetCassa", "Impostazioni "},
    {"CmdAggiornamenti", "Servizi"},
    {"CmdInformazioni", "Informazioni"},
    {"CmdHelp", "Aiuto"},
    {"CmdEsciProgramma", "&CHIUDI"},
    {"CmdLavoraZorid", "TAVOLI"},
    {"CmdPortate", "Portate Menù"},
    {"CmdVarianti", "Gestione Varianti"},
    {"CmdCaricoOrdini", "Carico"},
    {"CmdMagazzino", "Magazzino"},
    {"CmdDistintaBase", "Distinta delle Parti"},
    {"CommandGeneri", "Tabella Generi "},
    {"CmdVenditaZorid", "Storico Ricevute-Fatture"},
    {"CmdPortateVendute", "Vendite Cassa"},
    {"CmdCorrispettivi", "Corrispettivi"},
    {"CmdBackUp", "Copie di Sicurezza"},
    {"CmdPrimaNota", "Prima Nota"},
    {"CmdGestioneMenù", "Gestione Menù"},
    {"CmdClienti", "Clienti"},
    {"CmdFornitori", "Fornitori"},
    {"CmdCollaboratori", "Personale"},
    {"CmdAgenti", "Agenti"},
    {"CmdLavoraCassa", "VENDITA BANCO"},
    {"CmdCassaCliente", "SCHEDA CLIENTE"},
    {"CmdProdotti", "Listino Prezzi"},
    {"CmdGestioneReparti", "Gestione Reparti"},
    {"CmdVenditaCassa", "Analisi Vendite"},
    {"CmdStoricoScontrini", "Scontrini Emessi"},
    {"CmdFattureScontrino", "Fattura Scontrino"},
    {"CmdBolle", "Fatture e DDT"},
    {"CmdAnalisiCarico", "Movimenti "},
    {"CmdChiusuraFiscale", "Chiusura Fiscale"},
    {"CmdGestioneOrdini", "Ordini Cliente"},
    {"CmdStampaOrdini", "Ordini a Fornitori"},
    {"CmdCaricaOrdCliente", "Analisi Ordini"},
    {"CmdOfferta", "Offerte"},
    {"CmdElencoMatricole", "Elenco Matricole"},
    {"CmdAcquisisciDoc", "Acquisizione Documenti"},
    {"CmdNuovaPrenotazione", "Nuova prenotazione"},
    {"CmdCheckIn", "Check In"},
    {"CmdAddebitoGiornaliero", "Addebito giornaliero"},
    {"CmdPrenotazioni", "Prenotazioni"},
    {"CmdDistributori", "Gestione Distributori"},
    {"CmdCambiaMenù", "Riduci Menù"},
    {"CmdMinimize", "M"},
};

// A module button: the access check (empty: none), the window of each layout and how it shows.
struct ModuleDef {
    // Name of the key in kButtons whose press opens the window.
    const char* button;
    const char* module;
    const char* window;
    const char* window800;  // nullptr: the same window in both layouts
    // Also decides whether openModule has the new window cover the screen: modeless windows do,
    // modal ones do not.
    int modal;
};

// A row gives way to a handler that buildButtons inserts later under the same name, because insert
// replaces the earlier entry. That is so for CmdPortate, CmdVarianti, CmdPortateVendute,
// CmdMagazzino and CmdSetCassa: what these keys do is decided there.
constexpr ModuleDef kModuleButtons[] = {
    {"CmdGestioneOrdini", "GestioneOrdini", "GestioneOrdini", "GestioneOrdini800x600", vbModeless},
    {"CmdBolle", "frmbollamag", "FrmBollaMag", nullptr, vbModeless},
    {"CmdClienti", "frmClienti", "frmClienti", nullptr, vbModeless},
    {"CmdCorrispettivi", "Corrispettivi", "RiepilogoSpese", nullptr, vbModal},
    {"CmdFornitori", "frmFornitori", "frmFornitori", nullptr, vbModeless},
    {"CmdCaricaOrdCliente", "OrdiniInvioCliente", "OrdiniInvioCliente", nullptr, vbModeless},
    {"CmdAnalisiCarico", "AnalisiDiCarico", "AnalisiDiCarico", "AnalisiDiCarico800x600", vbModeless},
    {"CmdCollaboratori", "frmCollaboratori", "frmCollaboratori", nullptr, vbModeless},
    {"CmdDistintaBase", "DistintaBase", "DistintaBase", nullptr, vbModeless},
    {"CmdAddebitoGiornaliero", "", "FrmAddebitoGiornaliero", nullptr, vbModal},
    {"CommandGeneri", "frmGeneri", "frmGeneri", nullptr, vbModeless},
    {"CmdAgenti", "GestioneAgenti", "GestioneAgenti", nullptr, vbModeless},
    {"CmdGestioneMenù", "", "FrmCreaMenu", nullptr, vbModal},
    {"CmdGestioneReparti", "RepartiCassa", "RepartiCassa", nullptr, vbModeless},
    {"CmdCaricoOrdini", "OrdiniCarico", "OrdiniCarico", "OrdiniCarico800x600", vbModeless},
    {"CmdChiusuraFiscale", "", "MessChiusuraCassa", nullptr, vbModal},
    {"CmdElencoMatricole", "FrmMatricole", "FrmMatricole", nullptr, vbModeless},
    {"CmdAcquisisciDoc", "GestioneDocumenti", "GestioneDocumenti", nullptr, vbModal},
    {"CmdPrenotazioni", "", "FrmPrenotazioni", nullptr, vbModeless},
    {"CmdDistributori", "", "Distributori", nullptr, vbModal},
    {"CmdMagazzino", "Magazzino", "Magazzino", nullptr, vbModeless},
    {"CmdProdotti", "Prodotti", "Prodotti", nullptr, vbModeless},
    {"CmdPortate", "FrmArchivioPortate", "FrmArchivioPortate", "FrmArchivioPortate800x600", vbModal},
    {"CmdVarianti", "", "Varianti", nullptr, vbModal},
    {"CmdPortateVendute", "AnalisiIncassiZorid", "AnalisiIncassiZorid", nullptr, vbModal},
    {"CmdPrimaNota", "frmPrimaNota", "frmPrimaNota", nullptr, vbModeless},
    {"CmdVenditaCassa", "RiepilogoIncassi", "RiepilogoIncassi", "RiepilogoIncassi800x600", vbModeless},
    {"CmdVenditaZorid", "AnalisiVendite", "AnalisiVendite", nullptr, vbModeless},
    {"CmdStoricoScontrini", "", "StoricoScontrino", nullptr, vbModeless},
    {"CmdStampaOrdini", "StampaFornitori", "StampaFornitori", nullptr, vbModeless},
    {"CmdOfferta", "FrmOfferte", "FrmOfferte", nullptr, vbModeless},
    {"CmdCassaCliente", "CassaCliente", "CassaCliente", nullptr, vbModeless},
    {"CmdSetCassa", "SetUpPuntoCassa", "SetUpPuntoCassa", nullptr, vbModal},
};

// Names and captions are kept as UTF-8 bytes; read as Latin-1, "CmdGestioneMenù" would become
// another key and miss its handler.
QString u(const char* s) { return QString::fromUtf8(s); }

QString tablePlan() { return tablePlanFormName(); }

// Both helpers fetch the service at the moment of the call, so a service replaced later also takes
// effect for handlers that were built before.
void showWindow(const QString& name, int modal) { mainWindowServices().showWindow(name, modal); }
void hideWindow(const QString& name) { mainWindowServices().hideWindow(name); }

}  // namespace

// The mode is compared without regard to case. Any mode but these three, "ZORID_CASSA" for one,
// gives an empty name, which CmdHelp_Click answers with its general message.
QString manualFile(const QString& workingMode, bool italian) {
    const QString mode = workingMode.toUpper();
    if (mode == "ZORID") return italian ? "MENU_PRINCIPALE_ORDALIS.pdf" : "MANUAL_ORDALIS.pdf";
    if (mode == "CASSA") return italian ? "MENU_PRINCIPALE_PUNTO_CASSA.pdf" : "MANUAL_CASH_POINT.pdf";
    if (mode == "MAGAZZINO") return italian ? "MENU_PRINCIPALE_QUORVIN.pdf" : "MANUAL_QUORVIN.pdf";
    return QString();
}

// Builds widgets and handlers only; settings and databases are read in Form_Load. The push buttons
// and touch areas are created hidden and wait for the menu to be drawn.
frmPrincipale::frmPrincipale()
    : LblCmdMenu(this, QString::fromUtf8("LblCmdMenù")), ShapeToDraw(this, "ShapeToDraw"), LblShape(this, "LblShape") {
    setObjectName(kName);
    setWindowTitle("Ordalis");
    // Only a first size: SetVarMenu gives the window the whole screen once the layout is known.
    setClientTwips(this, 14480, 10400);
    createSkinArrays();

    LblNomeZorid = new QLabel(this);
    LblNomeZorid->setObjectName("LblNomeZorid");
    LblTitolo = new QLabel(this);
    LblTitolo->setObjectName("LblTitolo");
    Logo = new SkinImage(this);
    Logo->setObjectName("Logo");
    Logo->hide();
    // The notice shown while a window chosen from the menu loads: what is going on, in words.
    CaricamentoInCorso = makeLoadingPanel(this, 4200, 3480);
    // The bar is looked up by object name inside the finished panel and used at once, so the panel
    // has to contain a QProgressBar of exactly this name.
    ProgressBar1 = CaricamentoInCorso->findChild<QProgressBar*>("ProgressBar1");
    ProgressBar1->setTextVisible(false);

    // The window's bill list: the registration at the end of the file hands this model out through
    // setWindowBillList, so it must exist as soon as the form does.
    LstPortate.Name = QStringLiteral("LstPortate");
    for (const char* c : {"Cod.", "Qt", "Descrizione", "Totale", "Prez.Un."}) LstPortate.addColumn(QString::fromLatin1(c));
    // Form_Load fills the three columns from TabValute: the first as the item's text, the others
    // as sub-items 1 and 2.
    ListValute.addColumn("Valuta");
    ListValute.addColumn("Cambio");
    ListValute.addColumn("Valuta1");

    // The hook is set before the loop below places the labels, and it captures the index by value
    // so that each label's click reports its own number.
    LblCmdMenu.onCreate = [this](SkinLabel* l, int i) {
        connect(l, &SkinLabel::clicked, this, [this, i] { LblCmdMenu_Click(i); });
    };
    // Transparent labels that act as touch areas over the graphic menu's picture;
    // IncapsulaPulsante later gives them place and visibility.
    for (int i = 0; i < kHotSpotLabels; ++i) {
        auto* l = LblCmdMenu.place(i, new SkinLabel(this));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->hide();
    }
    for (int i = 0; i <= 8; ++i) {
        auto* f = ShapeToDraw.place(i, new QFrame(this));
        // A frame surrounds a whole group of keys, so it has to let mouse events through to what
        // lies under it.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->hide();
    }
    // DisegnaShape takes a frame and a label of the same index for each group. With frames 0 to 8
    // and labels 0 to 10, nine groups can have both.
    for (int i = 0; i <= 10; ++i) {
        auto* l = LblShape.place(i, new QLabel("Label Shape", this));
        l->setFont(QFont("Comic Sans MS"));
        l->setStyleSheet("color: rgb(0, 0, 255); background: transparent;");
        l->hide();
    }
    // Created after the frames, the push buttons stand above them in Qt's stacking order.
    buildButtons();
}

// Null when the name is not one of kButtons.
QPushButton* frmPrincipale::button(const QString& name) const { return buttons_.value(name); }

// Fills handlers_ in two passes: the plain table rows first, then the handlers with work of their
// own, which replace a row of the same name. The order of the passes therefore matters. Command3,
// Command4 and Command5 get a handler but no button in this function; clickButton reaches them by
// name.
void frmPrincipale::buildButtons() {
    for (const ButtonDef& b : kButtons) {
        auto* btn = new QPushButton(u(b.caption), this);
        const QString name = u(b.name);
        btn->setObjectName(name);
        btn->hide();
        buttons_.insert(name, btn);
        // The handler is looked up at the click, not here, so the connection can be made before
        // handlers_ is filled. The guard is needed because an exception must not escape from a
        // slot into Qt's event loop.
        connect(btn, &QPushButton::clicked, this, [this, name] { guard(name + "_Click", [&] { clickButton(name); }); });
    }
    for (const ModuleDef& m : kModuleButtons) {
        // A copy, so that the handler keeps its own row; the pointers in it refer to string
        // literals and stay valid for the whole run.
        const ModuleDef def = m;
        handlers_.insert(u(m.button), [this, def] {
            // The layout is read at each press. With layout1024 false, CmdGestioneOrdini opens
            // "GestioneOrdini800x600", while CmdBolle, whose window800 is null, opens
            // "FrmBollaMag" at either size.
            const QString window = (!station().layout1024 && def.window800) ? u(def.window800) : u(def.window);
            openModule(u(def.module), window, def.modal);
        });
    }
    // Modules with a preparation or follow-up of their own.
    handlers_.insert("CmdPortate", [] { ApriArchivioPortate(false); });
    // The two prints of the saved menus: the customer's card and the paged print.
    handlers_.insert("Command3", [] { printSavedMenus(MenuPrint::Cliente); });
    handlers_.insert("Command4", [] { printSavedMenus(MenuPrint::Tarvo); });
    // The variant list report, its work table refilled first.
    handlers_.insert("Command5", [] { StampaVarianti(); });
    // The caller's name is stored before the variants are opened, so that it is already in place
    // when their window starts.
    handlers_.insert("CmdVarianti", [] {
        mainState().FormChiamanteVarianti = kName;
        ApriGestioneVarianti();
    });
    // The window is modal, so the loop after it runs once it has closed. Qt keeps override cursors
    // on a stack and each restore removes one, hence the loop: a single call could leave a busy
    // cursor on the menu.
    handlers_.insert("CmdPortateVendute", [] {
        if (!mainWindowServices().checkModule("AnalisiIncassiZorid")) return;
        showWindow("AnalisiIncassiZorid", vbModal);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    });
    handlers_.insert("CmdMagazzino", [this] {
        try {
            openModule("Magazzino", "Magazzino", vbModeless);
        } catch (...) {
            // an error while the stock window opens is passed over
        }
    });
    handlers_.insert("CmdSetCassa", [this] {
        try {
            openModule("SetUpPuntoCassa", "SetUpPuntoCassa", vbModal);
        } catch (...) {
            // The log entry carries "CmdSetStorico", not the key's name; search for that word when
            // tracing a failure of the set-up window.
            TracciaErrore(currentError(), kName, "CmdSetStorico");
        }
    });
    // The entry window may still be loaded from an earlier booking, so load is called only when
    // needed, while the mode, the tick, the first tab and the cleared fields are set at every
    // press. Both mode variables are written before the window is loaded.
    handlers_.insert("CmdNuovaPrenotazione", [] {
        mainState().ModalitaPrenotazione = "NUOVO";
        ModoPrenotazione() = "NUOVO";
        BookingEntryWindow& entry = bookingEntryWindow();
        if (!entry.loaded()) entry.load();
        entry.CheckConfermaPren = 1;
        entry.SSTab1 = 0;
        entry.PulisciCampiPrenotazione();
        entry.showModal();
    });
    // The tab with index 1, the second one, is selected before the window is shown, so it comes up
    // on the right page. A missing window raises an error for the caller's trap; a missing tab
    // control is passed over and the window opens on the page it has.
    handlers_.insert("CmdCheckIn", [] {
        Form* f = formByName("frmClienti");
        if (!f) throw AppError(ctlerr::ObjectRequired, "Object required: frmClienti");
        if (auto* t = f->controlAs<QTabWidget>("SSTabClienti")) t->setCurrentIndex(1);
        showWindow("frmClienti", vbModeless);
    });
    handlers_.insert("CmdFattureScontrino", [] {
        // "Falso" is also the default, so a "SALA" station without this setting is refused; any
        // other value lets it in. Stations of other types open the window whatever the setting
        // says.
        const QString access = LeggiIni(settings::filePath(settings::File::RootStFisc), "SlaveSala", "AccessoModuli", "Falso");
        if (station().TipoPostazione.toUpper() == "SALA" && access.toUpper() == "FALSO") {
            NewMsgBox("Modulo consultabile in Cassa", 0);
            return;
        }
        showWindow("frmFatture", vbModal);
    });
    handlers_.insert("CmdLavoraZorid", [this] { CmdLavoraZorid_Click(); });
    handlers_.insert("CmdLavoraCassa", [this] { CmdLavoraCassa_Click(); });
    handlers_.insert("CmdCambiaMenù", [] {});  // the system's own key does nothing
    handlers_.insert("CmdEsciProgramma", [this] { CmdEsciProgramma_Click(); });
    handlers_.insert("CmdMinimize", [this] { CmdMinimize_Click(); });
    handlers_.insert("CmdHelp", [this] { CmdHelp_Click(); });
    handlers_.insert("CmdInformazioni", [this] { CmdInformazioni_Click(); });
    handlers_.insert("CmdBackUp", [this] { CmdBackUp_Click(); });
    handlers_.insert("CmdAggiornamenti", [this] { CmdAggiornamenti_Click(); });
}

// A refused module check ends the call before anything is shown. The cover is requested ahead of
// showWindow because it takes effect when that window appears.
void frmPrincipale::openModule(const QString& module, const QString& window, int modal) {
    if (!module.isEmpty() && !mainWindowServices().checkModule(module)) return;
    // A window opened over the menu hides all of it, so that no key of the menu stays in reach.
    if (modal != vbModal) coverScreenWhenShown(window);
    showWindow(window, modal);
}

// Runs the handler itself instead of pressing the button, so it also works for a hidden key or a
// name without a button. An unknown name is ignored. Errors are not trapped here: the button's
// connection wraps the call in guard, chiamafunzione in its trap.
void frmPrincipale::clickButton(const QString& name) {
    const auto it = handlers_.find(name);
    if (it != handlers_.end()) (*it)();
}

// ---- Loading ---------------------------------------------------------------------------------

void frmPrincipale::loadStep(int& stopped, const std::function<void()>& f) {
    // After a fatal failure the remaining steps of Form_Load still call in here and must do
    // nothing, since endProgram may have returned to this point.
    if (stopped) return;
    try {
        f();
    } catch (...) {
        const AppError e = currentError();
        // Error 481, an invalid picture, is tested first, so a damaged logo file is logged and
        // does not end the program, whatever stage the load has reached.
        if (e.number == 481) {
            TracciaErrore(e, kName, "Logo Picture non valido");
        } else if (PassoErrore == 0) {
            // Stage 0 is the one stage at which a failure is fatal: the user is told, the later
            // steps are blocked and the program ends.
            TracciaErrore(e, kName, "Info DB Da aggiornare");
            NewMsgBox("Problemi nel riavvio. Rilanciare il programma", 0);
            stopped = 1;
            endProgram(0);
        } else {
            // At other stages the failure is only logged with the stage number and the load goes
            // on; a table plan that cannot be read leaves "errtrace:91".
            TracciaErrore(e, kName, "Form_Load errtrace:" + QString::number(PassoErrore));
        }
    }
}

// Each block is a step of its own, so a failure costs that block and not those after it.
// PassoErrore names the stage in the log and holds until it is next assigned: a step that sets
// none, such as the production centres', is logged under the number set before it. When adding or
// moving a step, check which number it inherits, above all that it is not 0.
void frmPrincipale::Form_Load() {
    StationState& st = station();
    MainWindowState& ms = mainState();
    const QString setUp = settings::filePath(settings::File::StationSetUp);
    int stopped = 0;
    const auto step = [&](const std::function<void()>& f) { loadStep(stopped, f); };

    step([] { PassoErrore = 100; });
    step([] { paintNow(); });
    step([&] {
        PassoErrore = 2;
        // Without a loaded splash the lookup gives null, qobject_cast passes null on, and the
        // effect is left out.
        if (auto* splash = qobject_cast<frmSplash*>(formregistry::find(startwin::Splash))) splash->EffetoAstraneSplah();
        PassoErrore = 23;
    });
    step([&] {
        ms.IndiceShape = 0;
        // From here until the stage becomes 4, a failure ends the program. The stretch covers the
        // creation of pictures and labels 1 to 55, without which the menu could not be drawn.
        PassoErrore = 0;
    });
    step([&] {
        for (int i = 1; i <= 55; ++i) {
            ImgPulsante().load(i);
            LblPulsante().load(i);
            ImgSfondo().load(i);
        }
    });
    step([] { PassoErrore = 4; });
    step([&] { stationSettings().UsoColli = false; });
    step([&] {
        bool ok = false;
        // Read as a decimal number and rounded: "2.6" gives mode 3. Text that is no number, or a
        // value outside 0 to 4, leaves the current mode as it was.
        const double v = LeggiIni(setUp, "UsoProgramma", "InterfacciaUtente", "2").trimmed().toDouble(&ok);
        if (ok && v >= 0 && v <= 4) ModalitaChiusuraOrdini() = static_cast<qint16>(std::lround(v));
    });
    // The comparison is exact, so "VERO" counts as off, while a station without the setting gets
    // it switched on.
    step([&] { stationSettings().StampaMoreInfo = LeggiIni(setUp, "FatturaHotel", "StampaMoreInfo", "Vero") == "Vero"; });
    step([&] {
        PassoErrore = 5;
        // The small screen overrides the setting before the picture is checked, so an 800x600
        // station gets "Ridotto" and does not reach the test for the graphic menu.
        QString tipo = LeggiIni(setUp, "InterfacciaUtente", QString::fromUtf8("TipoMenù"), "Grafico");
        if (!st.layout1024) tipo = "Ridotto";
        // The graphic menu is a picture of the installation with touch areas on it; a site
        // without that picture gets the menu of keys, so every command can be seen and touched.
        if (tipo == QLatin1String("Grafico")) {
            const QString picture = menuBackground(st.workingMode, tipo, st.italian(), st.bookingPart,
                                                   cashDeskSettings().ImgDefault, st.programFolder);
            if (picture.isEmpty() || !platform::fileExists(picture)) tipo = "Esteso";
        }
        DisegnaMenu(tipo);
    });
    step([&] {
        PassoErrore = 6;
        QSqlQuery q = DbPuntoCassa.query("SELECT NomeLogoStampa FROM InformazioniUtente");
        // No row, a null or blank name, a missing file or one with the hidden attribute: in each
        // case the step ends and the logo stays hidden, as the constructor left it.
        if (!q.next() || q.value(0).isNull()) return;
        const QString file = q.value(0).toString();
        if (file.trimmed().isEmpty() || !platform::fileExists(file)) return;
        if (QFileInfo(platform::localPath(file)).isHidden()) return;
        Logo->loadPicture(file);
    });
    step([&] {
        PassoErrore = 7;
        ms.ContaTimerTarvo = 0;
        ms.ContaServer = 0;
    });
    step([&] {
        if (st.TipoPostazione.toUpper() == "SALA") ms.PulsanteSalaClient = 0;
        PassoErrore = 8;
    });
    step([&] {
        // On an administrator station an empty marker file is created by opening it for writing,
        // unless it is there already; Form_Unload removes it. If it cannot be created, the error
        // is logged and the load goes on.
        if (st.TipoPostazione.toUpper() != "AMMINISTRATORE") return;
        const QString marker = st.programFolder + "\\Master.Ok";
        if (platform::fileExists(marker)) return;
        QFile f(platform::localPath(marker));
        if (!f.open(QIODevice::WriteOnly)) throw AppError(75, "Path/File access error: " + marker);
    });
    step([&] {
        PassoErrore = 9;
        // Marks the row with the lowest ID as accessible. On an empty table MIN gives null, which
        // becomes 0; no row is updated, and the count of 0 is turned into an error that appears in
        // the log.
        const qint64 id = dbZorid.scalar("SELECT MIN(ID) FROM DatiPcRete").toLongLong();
        if (dbZorid.exec("UPDATE DatiPcRete SET dbaccessibile = 1 WHERE ID = ?", {id}) == 0)
            throw AppError(3021, "No current record.");
    });
    step([&] {
        PassoErrore = 91;
        if (st.restaurantPart) CaricaVettoreTavoli();
    });
    step([&] {
        // A service, when one is set, takes the place of the built-in reading.
        // resetMainWindowServices leaves it empty, so StatoCentriProduzione is then used, provided
        // the database is open.
        if (mainWindowServices().statoCentriProduzione) mainWindowServices().statoCentriProduzione();
        // A main window loaded again while the program ends, its databases closed, has no centres to read.
        else if (dbZorid.isOpen()) StatoCentriProduzione();
    });
    step([&] {
        ms.RichiesteContoPendenti = 0;
        PassoErrore = 92;
    });
    step([&] {
        if (st.restaurantPart) CaricaPersonalizzazioneTavoli();
    });
    step([&] {
        PassoErrore = 93;
        if (st.isMaster) CaricaListaMovimenti();
    });
    step([&] {
        PassoErrore = 94;
        ItemCardMemory& memo = itemCardMemory();
        memo.RepartoMemo = memo.GenereMemo = memo.FornitoreMemo = memo.TagliaMemo = memo.ColoreMemo = memo.MaterialeMemo = " ";
        memo.UnitaMemo = parolaChiave("Pz").toUpper();
    });
    // Switched off in a step of its own, so that a failure while the setting is read below leaves
    // the waiter code off.
    step([&] { ms.UsoCodiceCameriere = false; });
    step([&] {
        if (!st.restaurantPart) return;
        // The default "?" differs from "VERO", so a station without the setting works without
        // waiter codes; upper and lower case make no difference.
        if (LeggiIni(setUp, "PresaComanda", "UsoCodiceCam", "?").toUpper() != "VERO") return;
        ms.UsoCodiceCameriere = true;
        Crea_VerificaCamAdmin();
    });
    step([&] {
        PassoErrore = 11;
        if (!st.bookingPart) return;
        // Emptied first, so that a second load does not double the currencies. The changed call
        // comes after the loop, once for all the rows.
        ListValute.clear();
        QSqlQuery q = dbPrenotazioni.query("SELECT VALUTA, Valore, Valuta1 FROM TabValute");
        while (q.next()) {
            ListItem& item = ListValute.add(q.value(0).toString());
            item.setSubItems(1, q.value(1).toString());
            item.setSubItems(2, q.value(2).toString());
        }
        ListValute.changed();
    });
    step([] { CaricaModiliPw(); });
    // From now on, closing the window ends the whole program: Form_Unload chooses its way by this
    // flag.
    step([&] { ms.UscitaProgramma = true; });
}

void frmPrincipale::Form_Activate() {
    // Set again at each return to the menu, in case another window has cleared it. The name is
    // then measured afresh, because its text or the visible keys may have changed since the menu
    // was drawn.
    mainState().UscitaProgramma = true;
    guard("Form_Activate", [&] { keepNameClearOfKeys(); });
}

// ---- Menu ------------------------------------------------------------------------------------

void frmPrincipale::SetVarMenu() {
    const StationState& st = station();
    // DisegnaMenu stores the type before it calls here; a call from elsewhere lays the menu out
    // for the type stored last.
    const QString tipo = interfaceSettings().TipoMenu;
    const auto step = [&](const std::function<void()>& f) { guard(QString::fromUtf8("SetVarMenù "), f); };
    // Chooses between the two window sizes used below. At 15 twips a pixel, 15360 x 11520 is 1024
    // x 768 and 12000 x 9000 is 800 x 600.
    const bool big = st.layout1024;
    // The menu takes the whole screen, as every full-screen window does: the keys of the 1024x768
    // menu's fifth column and last row lie beyond 14480 x 10400, and at 800x600 a 7500 x 7000
    // window left the window behind showing beside and below it.
    step([&] { setClientTwips(this, big ? 15360 : 12000, big ? 11520 : 9000); });
    // At 800x600 the first row of keys starts at 600: the name stands in the strip above it.
    step([&] {
        QFont f = LblNomeZorid->font();
        f.setPointSize(18);
        LblNomeZorid->setFont(f);
        setTwipsGeometry(LblNomeZorid, 120, big ? 720 : 60, big ? 14775 : 7000, big ? 550 : 520);
    });
    step([&] {
        setTwipsTop(CaricamentoInCorso, big ? 3480 : 650);
        setTwipsLeft(CaricamentoInCorso, big ? 4200 : 1200);
    });
    step([&] {
        // Measured after the window has been resized above, so the background covers the new size
        // and not the one from the constructor.
        const TwipsRect r = twipsGeometry(this);
        setTwipsGeometry(ImgSfondo().at(kSkinBackground), 0, 0, r.width, r.height);
    });
    step([&] { LblTitolo->hide(); });
    // Moved down on the 1024x768 menu only: at 800x600 the keys stand right below the name.
    step([&] {
        // This shift and the booking one after it add up: in mode "ZORID_CASSA" with the booking
        // part, the name goes from 720 to about 1420 twips.
        if (big && st.workingMode.toUpper() == "ZORID_CASSA") setTwipsTop(LblNomeZorid, twipsGeometry(LblNomeZorid).top + 400);
    });
    step([&] {
        if (big && st.bookingPart) setTwipsTop(LblNomeZorid, twipsGeometry(LblNomeZorid).top + 300);
    });
    // Kept as the name's intended place. keepNameClearOfKeys starts from it at every call, so the
    // name can come down again when a key disappears and does not creep upwards from call to call.
    step([&] { nameTop_ = twipsGeometry(LblNomeZorid).top; });
    // Fills the layout and the key positions; the two steps after it read and change them, so they
    // have to follow.
    step([&] { applyMenuLayout(layout, mainWindow().PosizioniTasti, tipo); });
    // The reduced layout has no places of its own for positions 37 and 39, which the working modes
    // "MAGAZZINO" and "BOOKING" fill (the counter sale and the customer account): they take the two
    // free places of the fourth column in the lower rows, so those keys are shown on every screen.
    step([&] {
        if (tipo == QLatin1String("Esteso") || tipo == QLatin1String("Grafico")) return;
        MenuPositions& pos = mainWindow().PosizioniTasti;
        const int rowStep = layout.RigaMenu[2] - layout.RigaMenu[1];
        // The fourth column is worked out from the first two: with columns at 200 and 3200 the
        // step is 3000, and the fourth stands at 200 + 3 * 3000 = 9200. The second key's row is
        // found the same way, one row step below the third.
        const int left = layout.ColonnaMenu[1] + 3 * (layout.ColonnaMenu[2] - layout.ColonnaMenu[1]);
        for (const auto& [p, top] : {std::pair{37, layout.RigaMenu[3]}, std::pair{39, layout.RigaMenu[3] + rowStep}}) {
            PosizioneTasto& t = pos[static_cast<size_t>(p)];
            t.Top = top;
            t.Left = left;
            t.Width = layout.LarghezzaTasto;
            t.Height = layout.AltezzaTasto;
        }
    });
    // The 800x600 menu fills the screen: its keys are laid over all of it, not in the 470 px the
    // reduced layout was drawn for, and leave the right-hand column to the tree of functions of a
    // warehouse station, which stands beside them.
    step([&] {
        // Runs last, because it rearranges positions that the steps above have filled, 37 and 39
        // among them.
        if (big) return;
        // Only the keys of the present working mode are collected, without the frames, so that the
        // space is shared out among keys that are really drawn.
        std::vector<int> drawn;
        for (const MenuEntry& e : menuEntries(st.workingMode))
            if (!e.frame) drawn.push_back(e.position);
        const TwipsRect r = twipsGeometry(this);
        const int tree = functionsMenuAtStart() ? kFunctionsTreeWidth + 180 : 0;  // its frame and the gap it keeps
        spreadMenuOverScreen(mainWindow().PosizioniTasti, drawn, kFirstKeyRow800, r.width, r.height, tree);
    });
}

namespace {
// The hot spots' failures are logged under the window's name as the menu code has always written it.
const QString kHotSpotLog = QStringLiteral("frmprincipale");
}  // namespace

// The first five places of a ZoneMenu row are visibility (0 hides), top, left, height and width,
// the measures in twips. Each is applied in a step of its own, so a failure with one leaves the
// others to be set.
void frmPrincipale::IncapsulaPulsante(qint16& iIndex) {
    const auto step = [&](const std::function<void()>& f) { runStep(kHotSpotLog, QStringLiteral("IncapsulaPulsante"), f); };
    const auto row = [&]() -> const std::array<qint32, 6>& {
        // An index outside the table becomes an error that the step traps, instead of a read
        // beyond the array.
        if (iIndex < 0 || iIndex >= kHotSpotRows) throw AppError(9, "Subscript out of range");
        return ZoneMenu[static_cast<size_t>(iIndex)];
    };
    step([&] { LblCmdMenu.at(iIndex)->setVisible(row()[0] != 0); });
    step([&] { setTwipsTop(LblCmdMenu.at(iIndex), row()[1]); });
    step([&] { setTwipsLeft(LblCmdMenu.at(iIndex), row()[2]); });
    step([&] { setTwipsHeight(LblCmdMenu.at(iIndex), row()[3]); });
    step([&] { setTwipsWidth(LblCmdMenu.at(iIndex), row()[4]); });
    step([&] { LblCmdMenu.at(iIndex)->setFrameShape(QFrame::NoFrame); });
}

void frmPrincipale::SetPulsantiMenu() {
    // The zones have to be built before the loop, since IncapsulaPulsante reads them from
    // ZoneMenu. If building fails, the labels are placed from the zones already there.
    runStep(kHotSpotLog, QString::fromUtf8("SetPulsantiMenù"), [&] { ZoneMenu = buildZoneMenu(station().workingMode); });
    for (int i : hotSpotPlacementOrder()) {
        // IncapsulaPulsante takes its index by reference, hence this variable of the right type.
        qint16 index = static_cast<qint16>(i);
        IncapsulaPulsante(index);
    }
}

// Draws a titled frame around rows r1 to r2 and columns c1 to c2, both ends included. The frame
// stands 100 twips outside the keys on each side. With a row pitch of 1000 and keys 800 high, rows
// 1 to 3 give a height of 2 * 1000 + 800 + 200 = 3000. The title sits across the frame's upper
// edge.
void frmPrincipale::DisegnaShape(qint16& r1, qint16& r2, qint16& c1, qint16& c2, QString& caption) {
    MainWindowState& ms = mainState();
    const int i = ms.IndiceShape;
    const auto step = [&](const std::function<void()>& f) { guard("DisegnaShape ", f); };
    const int rows = r2 - r1 + 1, cols = c2 - c1 + 1;
    // The layout arrays are used from index 1: rows 1 to 8 and columns 1 to 5. A number outside
    // that range places the frame at 0 instead of reading past the array.
    const int top = (r1 >= 1 && r1 <= 8) ? layout.RigaMenu[static_cast<size_t>(r1)] : 0;
    const int left = (c1 >= 1 && c1 <= 5) ? layout.ColonnaMenu[static_cast<size_t>(c1)] : 0;
    const int rowPitch = layout.RigaMenu[2] - layout.RigaMenu[1];
    const int colPitch = layout.ColonnaMenu[2] - layout.ColonnaMenu[1];
    step([&] { ShapeToDraw.at(i)->show(); });
    step([&] { ShapeToDraw.at(i)->setStyleSheet("QFrame { border: 1px solid rgb(255, 255, 255); background: transparent; }"); });
    step([&] { setTwipsTop(ShapeToDraw.at(i), top - 100); });
    step([&] { setTwipsLeft(ShapeToDraw.at(i), left - 100); });
    step([&] { setTwipsWidth(ShapeToDraw.at(i), (cols - 1) * colPitch + layout.LarghezzaTasto + 200); });
    step([&] { setTwipsHeight(ShapeToDraw.at(i), (rows - 1) * rowPitch + layout.AltezzaTasto + 200); });
    step([&] { LblShape.at(i)->show(); LblShape.at(i)->raise(); });
    step([&] { LblShape.at(i)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); });
    step([&] {
        QFont f = LblShape.at(i)->font();
        f.setPointSize(10);
        f.setBold(true);
        LblShape.at(i)->setFont(f);
    });
    step([&] { LblShape.at(i)->setText(caption); });
    step([&] { setTwipsTop(LblShape.at(i), top - 340); });
    step([&] { setTwipsLeft(LblShape.at(i), left); });
    step([&] { setTwipsWidth(LblShape.at(i), (cols - 1) * colPitch + layout.LarghezzaTasto); });
    step([&] { setTwipsHeight(LblShape.at(i), 400); });
    // Moves on even when a step above has failed, so the next group gets a frame of its own.
    // Form_Load sets the count to 0 before it draws the menu.
    ms.IndiceShape = static_cast<qint16>(i + 1);
}

// The order counts: the type is stored first because SetVarMenu reads it, SetVarMenu settles the
// positions, and only then can hot spots, background, frames and keys be placed. The graphic menu
// ends halfway, as its picture already shows the keys and only the touch areas have to lie on top.
void frmPrincipale::DisegnaMenu(QString& TipoMenu) {
    const StationState& st = station();
    const auto step = [&](const std::function<void()>& f) { guard("DisegnaMenu", f); };
    QString picture;
    step([&] { interfaceSettings().TipoMenu = TipoMenu; });
    step([&] { SetVarMenu(); });
    step([&] { SetPulsantiMenu(); });
    step([&] {
        picture = menuBackground(st.workingMode, TipoMenu, st.italian(), st.bookingPart, cashDeskSettings().ImgDefault,
                                 st.programFolder);
    });
    step([&] { ImgSfondo().at(kSkinBackground)->setStretch(true); });
    step([&] {
        // A site without the installation's menu pictures gets the drawn background.
        // Drawn at its first paint: the main window often stays hidden behind the first window.
        if (!picture.isEmpty() && !platform::fileExists(picture)) {
            // The size is copied into the drawing function, which runs later. SetVarMenu has
            // already fitted the background to the window, so this is the final size.
            const QSize size = ImgSfondo().at(kSkinBackground)->size();
            ImgSfondo().at(kSkinBackground)->setPictureDrawnLater([size] { return drawWindowBackground(size); });
        }
        else if (!picture.isEmpty()) ImgSfondo().at(kSkinBackground)->loadPicture(picture);
    });
    step([&] {
        ImgSfondo().at(kSkinBackground)->show();
        // The background is as large as the window; unless it went below its siblings, it would
        // cover the keys and take their touches.
        ImgSfondo().at(kSkinBackground)->lower();
    });
    if (TipoMenu == QLatin1String("Grafico")) {
        // Raised in placement order, so where two areas overlap the one placed later lies on top
        // and gets the touch.
        for (int i : hotSpotPlacementOrder())
            if (LblCmdMenu.exists(i)) LblCmdMenu.at(i)->raise();
        return;
    }
    // The touch areas of the graphic menu have no picture under them here: out of the way.
    for (int i = 0; i <= 30; ++i) step([&] { setTwipsGeometry(LblCmdMenu.at(i), 0, 0, 10, 10); });
    for (int i = 0; i < kHotSpotLabels; ++i)
        if (LblCmdMenu.exists(i)) LblCmdMenu.at(i)->hide();
    const bool extended = TipoMenu == QLatin1String("Esteso");
    for (const MenuEntry& e : menuEntries(st.workingMode)) {
        if (e.frame) {
            // The frames belong to the extended layout; in the reduced one their rows and columns
            // are skipped and only the keys are drawn.
            if (!extended) continue;
            // Copies, because DisegnaShape takes its arguments by reference while the menu entries
            // are constant here.
            qint16 r1 = static_cast<qint16>(e.r1), r2 = static_cast<qint16>(e.r2), c1 = static_cast<qint16>(e.c1),
                   c2 = static_cast<qint16>(e.c2);
            QString caption = e.name;
            DisegnaShape(r1, r2, c1, c2, caption);
        } else {
            // The entry's name has to be one of kButtons; for any other name the map yields a null
            // button.
            step([&] { DisegnaTasto(buttons_.value(e.name), e.position, e.colour, 0, nullptr, 0); });
        }
    }
    // Comes after the keys, since it compares the name with their final places. The graphic menu
    // has returned before this point.
    step([&] { keepNameClearOfKeys(); });
}

// The name's place leaves it under a key where the 800x600 menu's first row lies higher than the
// name's foot, and where the back office's bar keys reach under a long name: it then stands
// above those keys.
void frmPrincipale::keepNameClearOfKeys() {
    // Starts from the place SetVarMenu chose, not from where an earlier call may have moved the
    // name.
    int top = nameTop_;
    const int height = twipsGeometry(LblNomeZorid).height;
    // The width is that of the written text. The label itself spans most of the window, and with
    // its full width a key standing well to the right of a short name would count as a collision.
    const QRect text(LblNomeZorid->x(), twipsToPixels(top), LblNomeZorid->fontMetrics().horizontalAdvance(LblNomeZorid->text()),
                     LblNomeZorid->height());
    for (QWidget* key : findChildren<QWidget*>()) {
        // findChildren goes down the whole tree, so widgets inside other panels are left out here.
        // isVisibleTo asks whether the key would show if the menu did; plain isVisible would be
        // false for all keys while the menu itself is still hidden.
        if (key->parentWidget() != this || !key->isVisibleTo(this)) continue;
        if (!qobject_cast<QAbstractButton*>(key) && key->objectName() != QLatin1String("ImgPulsante")) continue;
        // The highest key that cuts into the text decides. A name 550 twips high at 720 that meets
        // a key at 1050 moves up to about 500.
        if (key->geometry().intersects(text)) top = std::min(top, pixelsToTwips(key->y()) - height);
    }
    // Stops at the window's upper edge: a key at 450 under a name 520 high would give -70, and the
    // name then stands at 0.
    setTwipsTop(LblNomeZorid, std::max(top, 0));
}

// ---- Dispatch --------------------------------------------------------------------------------

void frmPrincipale::chiamafunzione(qint16& n) {
    MainWindowState& ms = mainState();
    // 41 is what ClickPulsante passes for the background, so a touch beside the keys does nothing.
    // The flag drops a second touch that arrives while a function is still running, which can
    // happen because a modal window keeps handling events.
    if (n == 41 || ms.FunzioneInCorso) return;
    ms.FunzioneInCorso = true;
    // Reports the error and lets chiamafunzione carry on to where the flag is cleared; if a
    // function's exception escaped, the flag would stay set and the menu would ignore every later
    // touch.
    const auto trap = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            setPendingError(e.number, e.description);
            SegnalaErrore(kName, "chiamafunzione", e.description, QString::number(e.number));
        }
    };
    // 40 is the exit. When the user declines, the call returns and the code runs on, so the number
    // is excluded again further down to keep the question from being asked twice.
    if (n == 40) trap([&] { CmdEsciProgramma_Click(); });
    trap([&] { FinestraCaricamento(*this, true); });
    // Gone once the window comes up: a dialog smaller than the menu does not stand on it.
    hideLoadingPanelWhenAWindowShows(*this);
    trap([] { paintNow(); });
    // A light station runs only functions 37, 38 and 39; for the others it shows the notice in
    // place of the window.
    if (station().isLight && n != 37 && n != 38 && n != 39) {
        trap([] { form<frmInfo>().lblMsg->setText("Modulo non utilizzabile..."); });
        trap([] { form<frmInfo>().Show(vbModal); });
    } else {
        const QString name = functionButton(n);
        // A number without a button gives an empty name and nothing is run.
        if (!name.isEmpty() && n != 40) trap([&] { clickButton(name); });
    }
    ms.FunzioneInCorso = false;
    // Takes the loading panel away also when the function failed or opened no window that would
    // have hidden it.
    trap([&] { FinestraCaricamento(*this, false); });
}

void frmPrincipale::ClickPulsante(int index) {
    // The pictures count from 0 and the menu's buttons from 1, so picture 4 asks for button 5. A
    // place without a function gives 0 and the touch ends here.
    qint16 n = index == kSkinBackground ? 41
                                        : static_cast<qint16>(buttonFunction(menuButtonAt(station().workingMode, index + 1)));
    if (n == 0) return;
    chiamafunzione(n);
}

void frmPrincipale::LblCmdMenu_Click(int index) {
    // The touch areas mean something only over the graphic menu's picture; in the other layouts a
    // click that still arrives is dropped.
    if (interfaceSettings().TipoMenu != QLatin1String("Grafico")) return;
    qint16 n = static_cast<qint16>(graphicMenuFunction(station().workingMode, index));
    if (n != 0) chiamafunzione(n);
}

// ---- Switches --------------------------------------------------------------------------------

void frmPrincipale::CmdLavoraZorid_Click() {
    const auto step = [&](const std::function<void()>& f) { guard("cmd zorid ", f); };
    // The table plan is shown before the menu is hidden, so the screen is not left without a
    // window between the two. Each step is trapped, so the menu is hidden even if the till cannot
    // be.
    step([] { showWindow(tablePlan(), vbModeless); });
    step([this] { Hide(); });
    step([] { hideWindow(startwin::Cassa); });
}

void frmPrincipale::CmdLavoraCassa_Click() {
    const auto step = [&](const std::function<void()>& f) { guard("CmdLavoraCassa_Click", f); };
    // A master with the booking part gets the bookings window instead of the till, and the menu
    // stays open behind it because the return comes before Hide.
    if (station().isMaster && station().bookingPart) {
        step([] { showWindow(startwin::Prenotazioni, vbModeless); });
        return;
    }
    step([] { showWindow(startwin::Cassa, vbModeless); });
    step([] {
        // Only these two modes have the table plan hidden here; in the others it is not touched.
        const QString mode = station().workingMode.toUpper();
        if (mode == "ZORID" || mode == "ZORID_CASSA") hideWindow(tablePlan());
    });
    step([this] { Hide(); });
}

// ---- Help, information, backup, updates ------------------------------------------------------

void frmPrincipale::CmdHelp_Click() {
    try {
        const StationState& st = station();
        QString path;
        const QString file = manualFile(st.workingMode, st.italian());
        if (!file.isEmpty()) path = st.programFolder + "\\Manuale\\" + file;
        // An unknown working mode or a manual that is not installed ends in the message below.
        if (!path.isEmpty() && platform::fileExists(path)) {
            mainWindowServices().openDocument(platform::localPath(path));
            return;
        }
        NewMsgBox("Premendo il Tasto 'F1', si richiama la versione completa del 'MANUALE UTENTE'.  Cliccando "
                  "sull'icona con ?, presente in ogni modulo, compare la descrizione specifica del modulo stesso.",
                  0);
    } catch (...) {
        TracciaErrore(currentError(), kName, "CmdHelp_Click");
    }
}

void frmPrincipale::CmdInformazioni_Click() {
    // Two separate steps: the information window opens even if reading the file has failed. Both
    // are logged as "SSInfo_Click".
    runStep(kName, "SSInfo_Click", [] { LeggiFileZorid(); });
    runStep(kName, "SSInfo_Click", [this] { openModule("datiges", "datiges", vbModeless); });
}

void frmPrincipale::CmdBackUp_Click() {
    QString answer;
    runStep(kName, "CmdBackUp_Click", [&] {
        answer = NewMsgBox(QString::fromUtf8("Scegliere la Periferica! (La cartella di destinazione finale è "
                                             "VexanoBCK) - Proseguire? "),
                           vb::YesNo + vb::Question);
    });
    // If the question itself failed, the answer is still empty and converts to 0, which is not
    // Yes, so no backup starts.
    if (answer.toInt() != vb::Yes) return;
    bool whole = false;
    // Two results are needed: ran is false when the routine threw or is not available, whole is
    // false when it finished but reported an incomplete copy. Either one brings the message.
    const bool ran = runStep(kName, "CmdBackUp_Click", [&] {
        const auto& backup = mainWindowServices().copiaDiBackUp;
        if (!backup) throw AppError(438, "Backup not available");
        // A copy: a unit found missing sends this backup to the local disk, not the next ones.
        QString unit = station().UnitaBackup;
        whole = backup(false, unit);
    });
    // The copies that failed are in the log; the user must not take the backup for done.
    if (!ran || !whole) NewMsgBox(QStringLiteral("Salvataggio non eseguito."), 0);
}

void frmPrincipale::CmdAggiornamenti_Click() {
    runStep(kName, "CmdAggiornamenti_Click", [this] { openModule("OnlineService", "OnlineService", vbModal); });
}

// ---- Ending ----------------------------------------------------------------------------------

void frmPrincipale::CmdEsciProgramma_Click() {
    QString answer;
    runStep(kName, "SSUscita_Click", [&] { answer = NewMsgBox("Vuoi uscire dal programma?", 33, "Chiusura programma"); });
    // A question that could not be shown leaves the answer empty, and the program goes on running.
    if (answer != "1") return;
    mainState().UscitaProgramma = true;
    // Only there to satisfy the signature: Form_Unload does not name its parameter, so the end
    // cannot be called off through it.
    int cancel = 0;
    Form_Unload(cancel);
}

// The flag is added to the present state, so a maximised or full-screen window comes back as it
// was.
void frmPrincipale::CmdMinimize_Click() { setWindowState(windowState() | Qt::WindowMinimized); }

// The close box asks nothing: a notice is shown and the exit flag set, so that the unload which
// follows ends the program.
void frmPrincipale::Form_QueryUnload(int&, int unloadMode) {
    // Unloaded in code only when every window goes at the end (the program is ending already):
    // then nothing more is done.
    frameworkUnload_ = unloadMode != vbFormControlMenu;
    if (frameworkUnload_) return;
    runStep(kName, "Form_QueryUnload", [] { form<frmInfo>().lblMsg->setText("Chiusura veloce Programma in corso..."); });
    runStep(kName, "Form_QueryUnload", [] { form<frmInfo>().Show(vbModal); });
    mainState().UscitaProgramma = true;
}

// Has two outcomes. With UscitaProgramma set, it closes databases and serial line, removes the
// marker files and ends the program; with the flag clear, it does the same clean-up but stops two
// timers first and shows the splash at the end. It is also called directly by the exit key, the
// backup routines and the customer account.
void frmPrincipale::Form_Unload(int&) {
    if (frameworkUnload_) {
        // Holds for one unload only; cleared here so that a later direct call does the full work.
        frameworkUnload_ = false;
        return;
    }
    MainWindowState& ms = mainState();
    const StationState& st = station();
    const auto step = [&](const std::function<void()>& f) { runStep(kName, "Form_Unload", f); };
    if (!ms.UscitaProgramma) {
        // Stopped ahead of ChiudiDB, so that no tick arrives once the databases are closed.
        step([] { TimerTarvo240().stop(); });
        step([] {
            Form* till = formregistry::find(startwin::Cassa);
            // The till may not be loaded, or may lack the timer; either case gives null and is
            // passed over.
            if (auto* t = till ? till->findChild<QTimer*>("TimerCheck") : nullptr) t->stop();
        });
    }
    if (!st.isLight) step([] { ChiudiDB(); });
    step([] {
        if (mainWindowServices().closeFiscalSerialLine) mainWindowServices().closeFiscalSerialLine();
    });
    step([&] {
        // The counterpart of the marker made in Form_Load. The station type is not asked again:
        // the file goes if it exists.
        const QString marker = st.programFolder + "\\Master.Ok";
        if (platform::fileExists(marker)) QFile::remove(platform::localPath(marker));
    });
    step([&] {
        if (st.TipoPostazione.toUpper() != "AMMINISTRATORE_REMOTO") return;
        // "?" stands for a setting that is not there; the marker is then not looked for.
        const QString dove = LeggiIni(settings::filePath(settings::File::StationStFisc), "PercorsoDB", "Dove", "?");
        const QString marker = dove + "\\RemoteAdmin.Ok";
        if (dove != "?" && platform::fileExists(marker)) QFile::remove(platform::localPath(marker));
    });
    if (ms.UscitaProgramma) {
        endProgram(0);
        // endProgram may return, and without this the splash below would open during the exit.
        return;
    }
    step([] { form<frmSplash>().Show(vbModal); });
    // Set only after the modal splash has closed, so that the next unload takes the way that ends
    // the program.
    ms.UscitaProgramma = true;
}

// ---- State and services ----------------------------------------------------------------------

MainWindowState& mainState() {
    static MainWindowState s;
    return s;
}

MainWindowServices& mainWindowServices() {
    // Created at first use. The registration below already needs it during static initialisation,
    // when the order among source files is not fixed.
    static MainWindowServices s;
    return s;
}

void resetMainWindowServices() {
    MainWindowServices& s = mainWindowServices();
    // Wiped before it is filled, so a service that is not assigned below, such as
    // statoCentriProduzione, ends up empty even if it had been replaced.
    s = MainWindowServices{};
    s.showWindow = &showFormByName;
    s.hideWindow = [](const QString& name) { requiredForm(name).Hide(); };
    s.checkModule = [](const QString& module) { return CheckPwModulo(module); };
    s.copiaDiBackUp = &CopiaDiBackUp;
    s.closeFiscalSerialLine = [] {
        FiscalSerialLine& line = mainWindowSerialLine();
        // Closing is asked for only on an open line, so Form_Unload may call this on a station
        // that has not used it.
        if (line.isOpen()) line.close();
    };
    s.openDocument = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
}

namespace {
void resetMainWindow() {
    // Assigned in place, so references obtained earlier from mainState() stay valid and see the
    // fresh values.
    mainState() = MainWindowState{};
    resetMainWindowServices();
}
// Runs during static initialisation and only stores functions; the window is built later, when its
// factory is called. The services are filled here as well as at each state reset, so they are
// usable from the start.
const bool registered = [] {
    registerStateReset(&resetMainWindow);
    resetMainWindowServices();
    registerFormFactory(kName, [] { return new frmPrincipale; });
    registerFormFactory("MessChiusuraCassa", [] { return new MessChiusuraCassa; });
    // The window is looked up each time the list is asked for, so no pointer to a closed form is
    // kept.
    setWindowBillList(QString::fromLatin1(kName), []() -> const ListModel* { return &form<frmPrincipale>().LstPortate; });
    // Gives other code the handler of any menu key by name. No guard is added on this way, so an
    // error in the handler reaches the caller.
    mainWindow().runMenuCommand = [](const QString& button) { form<frmPrincipale>().clickButton(button); };
    setDefaultBackupRoutines([](BackupRoutines& s) {
        // The same way out as the exit key after a yes, without the question.
        s.closeProgram = [] {
            mainState().UscitaProgramma = true;
            int cancel = 0;
            form<frmPrincipale>().Form_Unload(cancel);
        };
    });
    return true;
}();
}  // namespace
