// The table plan of the 800x600 layout: plain table buttons and keys, the activation by station,
// opening a table on the small order window, new tables of the small size, drop bounds, the
// uniform size, the room limit, moving and joining orders, and the entry ticket.
#include "modalscript.h"
#include "planrows.h"
#include "uifixture.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/orders/ordermove.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/startup/restaurantwiring.h"
#include "restaurant/tableplan/diningrooms.h"
#include "restaurant/tableplan/planlayout.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"
#include "restaurant/tableplan/tableplanroles.h"
#include "restaurant/tableplan/tableset.h"
#include "restaurant/tableplan/tablevector.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A station of the 800x600 layout with its databases open and a room "Sala 1".
struct SmallPlanSite : UiFixture {
    explicit SmallPlanSite(const QString& type = "Amministratore") : UiFixture(planrows::openSite()) {
        PathProgramma();
        parolechiavetradotte();
        station().layout1024 = false;
        station().TipoPostazione = type;
        stationSettings().ColoreLibero = 0xC0FFC0;
        stationSettings().IncassoSala = true;
        room(1, "Sala 1");
        restaurantState().StanzaCorrente = "Sala 1";
    }
    void room(int code, const QString& name) { planrows::room(code, name); }
    void table(int n, const QString& room, const QString& label, int left = 1000, int top = 3000) {
        planrows::table(n, room, label, left, top, 900, 800);
    }
    void order(int number, const QString& code, const QString& room, const QString& waiter = "Rossi M.") {
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, codcollaboratore) VALUES (?, ?, ?, ?)",
                     {number, code, room, waiter});
    }
    void line(int order, const QString& dish) {
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati, StatoPiatto) "
                     "VALUES (?, ?, 1, 'SERVITO')",
                     {order, dish});
    }
    QString lock(int table) const { return LeggiIni(root() + "\\Liste.ini", "CodTavolo", QString::number(table), "?"); }
    static TablePlanForm& plan() { return tablePlanForm(); }
    static QStringList column(const QString& sql, const QVariantList& p = {}) { return planrows::column(sql, p); }
};

using planrows::answer;
using planrows::no;
using planrows::ok;
using planrows::yes;

bool skinShown(TablePlanForm& p, int element) {
    QWidget* l = p.LblPulsante().find(element);
    return l && l->isVisibleTo(&p);
}

}  // namespace

// ---- The window ------------------------------------------------------------------------------------

TEST(SmallPlan, OnePlainButtonPerTableAndPlainKeys) {
    SmallPlanSite site;
    for (int n = 1; n <= 3; ++n) site.table(n, "Sala 1", "T" + QString::number(n), 1000 * n, 3000);
    site.table(9, "Altra", "T9");
    TablePlanForm& p = SmallPlanSite::plan();
    ASSERT_EQ(p.objectName(), "frmNewStanza800x600");
    EXPECT_TRUE(p.caption().startsWith("Gestione Tavoli")) << p.caption().toStdString();
    EXPECT_EQ(p.Command1.count(), 5);  // the template and one per table of any room
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        QPushButton* b = p.Command1.at(n);
        EXPECT_TRUE(b->isVisibleTo(&p));
        EXPECT_EQ(b->text(), "T" + QString::number(n));
        EXPECT_FALSE(skinShown(p, n + 29));
        EXPECT_EQ(twipsGeometry(b), (TwipsRect{1000 * n, 2200, 900, 800}));  // drawn 800 higher than stored
    }
    EXPECT_FALSE(p.Command1.at(9)->isVisibleTo(&p));
    const std::pair<QPushButton*, int> keys[] = {{p.CmdPreventivi, 1}, {p.SSModeli, 4},          {p.SSUscita, 5},
                                                 {p.cmdSpostaOrdine, 6}, {p.CmdPuntoCassa, 14}, {p.cmdServizio, 15}};
    for (const auto& [key, number] : keys) {
        EXPECT_TRUE(key->isVisibleTo(&p)) << key->objectName().toStdString();
        EXPECT_FALSE(skinShown(p, number - 1)) << key->objectName().toStdString();
    }
    EXPECT_EQ(QStringList({p.CmdRipristino->text(), p.SSUscita->text(), p.CmdPrenota->text()}),
              QStringList({"Ristampe", QString::fromUtf8("Menù"), "Prenota"}));
    EXPECT_EQ(planLayout(false).topShift, 800);
    EXPECT_EQ(planLayout(true).topShift, 0);
}

TEST(SmallPlan, ActivationByStation) {
    const struct {
        const char* name;
        const char* type;
        bool light;
        const char* takeAway;  // the station's key before the activation; "?" none
        bool refresh, till, moveOrder, takings, takeAwayOn;
        const char* keyAfter;
    } cases[] = {
        {"master", "Amministratore", false, "?", false, true, true, true, true, "Vero"},
        {"room station", "sala", false, "Vero", false, true, false, false, true, "Vero"},
        {"light station", "Amministratore", true, "VERO", true, false, true, true, true, "VERO"},
        {"take-away off", "Amministratore", false, "falso", false, true, true, true, false, "falso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallPlanSite site(c.type);
        station().isLight = c.light;
        const QString stFisc = site.programFolder() + "\\StFisc.ini";
        if (QString(c.takeAway) != "?") ScriviIni(stFisc, "Postazione", "Asporto", c.takeAway);
        site.table(1, "Sala 1", "1");
        TablePlanForm& p = SmallPlanSite::plan();
        p.Activate();
        EXPECT_EQ(p.CmdSetRefresh->isVisibleTo(&p), c.refresh);
        EXPECT_EQ(p.CmdPuntoCassa->isVisibleTo(&p), c.till);
        for (QWidget* w : {p.cmdSpostaOrdine, p.CmdRipristino, p.cmdCassetto, p.CmdRichiesteConto, p.SSModeli})
            EXPECT_EQ(w->isEnabled(), c.moveOrder) << w->objectName().toStdString();
        EXPECT_EQ(p.frIncasso->isVisibleTo(&p), c.takings);
        EXPECT_EQ(p.cmdTakeAway->isEnabled(), c.takeAwayOn);
        EXPECT_EQ(LeggiIni(stFisc, "Postazione", "Asporto", "?"), c.keyAfter);
        EXPECT_FALSE(tablePlan().SpostaTavoliAttivo);
        station().isLight = false;
    }
}

// The small plan's switches: table members bar "Sposta Ordine" from the load, a room station also
// loses "Piatti in servizio" and its panel, member codes only "Falso" hides "Ingresso Clienti".
// The bill-request notice opens the requests; the skin of "Menù" and the close box both go back
// to the main menu.
TEST(SmallPlan, SwitchesTheNoticeAndTheWaysBackToTheMenu) {
    SmallPlanSite site("sala");
    restaurantSettings().gestioneTavoloSoci = "Vero";
    restaurantSettings().soloCodice = "Falso";
    site.table(1, "Sala 1", "1");
    TablePlanForm& p = SmallPlanSite::plan();
    EXPECT_FALSE(p.cmdSpostaOrdine->isEnabled());
    p.Show();
    EXPECT_FALSE(p.cmdStampaForm->isEnabled());
    EXPECT_FALSE(p.frPulsanteServizio->isVisibleTo(&p));
    EXPECT_FALSE(p.cmdIngressoClienti->isVisibleTo(&p));
    {
        p.frNuovaRichiestaConto->show();
        ModalScript script;
        script.expect("frmRichiesteConto").click("CmdChiudi");
        p.lblAvvisoConto->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(p.frNuovaRichiestaConto->isVisibleTo(&p));
    }
    registerPlaceholderForm("frmPrincipale");
    Form* main = formByName("frmPrincipale");
    ASSERT_NE(main, nullptr);
    p.ImgSfondo_Click(4);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(main->isVisible());
    main->Hide();
    p.Show();
    p.close();  // the system close box
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(main->isVisible());
    restaurantSettings().gestioneTavoloSoci = "Falso";
    restaurantSettings().soloCodice = "";
}

// On the small plan a light station's skins run their own commands: "Minimizza" steps aside at
// once, and an element that belongs to no key does nothing, with no notice in either case.
TEST(SmallPlan, LightStationSkinsRunTheirCommands) {
    SmallPlanSite site;
    site.table(1, "Sala 1", "1");
    TablePlanForm& p = SmallPlanSite::plan();
    p.Show();
    station().isLight = true;
    {
        ModalScript script;  // strict: any dialog fails
        for (int element : {1, 9, 17, 29}) p.ImgSfondo_Click(element);
        EXPECT_TRUE(p.isVisible());
        EXPECT_FALSE(p.isMinimized());
        p.ImgSfondo_Click(14);  // "Minimizza"
    }
    EXPECT_TRUE(p.isMinimized() || !p.isVisible());
    station().isLight = false;
}

// "Menù" goes back to the main menu: the plan, the till and, on the master, the hotel shell that the
// plan's "Booking" opened beside it are put away.
TEST(SmallPlan, MenuPutsTheHotelShellAwayOnTheMaster) {
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "master" : "other station");
        SmallPlanSite site;
        station().isMaster = master;
        registerFormFactory("mdiPrincipale", [] { return new Form(); });  // a bare stand-in for the shell
        site.table(1, "Sala 1", "1");
        TablePlanForm& p = SmallPlanSite::plan();
        p.Show();
        Form* shell = formByName("mdiPrincipale");
        ASSERT_NE(shell, nullptr);
        shell->Show();
        p.SSUscita_Click();
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(shell->isVisible(), !master);
        shell->Unload();
    }
}

// ---- Opening a table -------------------------------------------------------------------------------

namespace {

struct OpenSmallSite : SmallPlanSite {
    OpenSmallSite() {
        table(1, "Sala 1", "T1");
        table(2, "Sala 1", "T2");
        stationSettings().CheckPostazioneRete = true;
        CaricaVettoreTavoli();
        plan().Show();
    }
    ~OpenSmallSite() { station().isLight = false; }
    static OrderWindowStandIn& orders() { return orderWindowStandIn(false); }
};

}  // namespace

TEST(SmallPlanOpening, TheSmallOrderWindowAndTheShorterWait) {
    OpenSmallSite site;
    const QDateTime before = site.clock().now();
    ModalScript script;
    script.expect("FrmPortateComanda800x600").then([&site](Form& f) {
        EXPECT_EQ(site.lock(1).toUpper(), "OPEN");
        EXPECT_FALSE(SmallPlanSite::plan().isVisible());
        f.Hide();
    });
    SmallPlanSite::plan().Command1_Click(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(OpenSmallSite::orders().text("txtTavolo"), "1");
    EXPECT_EQ(OpenSmallSite::orders().text("lblTavolo"), "T1");
    EXPECT_EQ(site.lock(1), "Close");
    const qint64 waited = before.msecsTo(site.clock().now());
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 3000);
    EXPECT_TRUE(SmallPlanSite::plan().isVisible());
    EXPECT_TRUE(SmallPlanSite::plan().Command1.at(1)->isEnabled());
    EXPECT_FALSE(tablePlan().PresaComandaInCorso);
}

// The press fills the small order window itself: an open order comes with its number, rows and
// covers and, with waiter codes, opens only for its own waiter, whose name the window then holds
// fixed; a free table opens as a new order with the first waiter and the covers left to type.
TEST(SmallPlanOpening, ThePressFillsTheSmallOrderWindow) {
    OpenSmallSite site;
    installRestaurantWiring();
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C12', 'Rossi', 'Mario'), ('C56', 'Verdi', 'Luca')");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoMenu, TipoPiatto) VALUES ('000010', 'Carbonara', 8.5, 'Primi')");
    site.order(50, "1", "Sala 1", "Rossi M.");
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET NumCoperti = 3 WHERE NumOrdine = 50");
    site.line(50, "000010");
    stationSettings().ChiediCoperti = true;
    tablePlan().UsoCodiceCam = true;
    const auto typed = [](ModalScript& script, const QString& digits) {
        auto& step = script.expect("frmTastiera");
        for (QChar d : digits) step.click(QString("ssNumeri(%1)").arg(d));
        step.click("ssInvio");
    };
    {
        ModalScript script;  // another waiter's code
        typed(script, "56");
        script.expect("frmInfo");
        SmallPlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(script.shown().value(1).texts["lblMsg"], "CODICE DIGITATO NON VALIDO");
        EXPECT_EQ(site.lock(1), "Close");
    }
    {
        ModalScript script;
        typed(script, "12");
        script.expect("FrmPortateComanda800x600").then([](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            EXPECT_EQ(w.txtComanda->text(), "50");
            EXPECT_EQ(w.txtTavolo->text(), "1");
            EXPECT_EQ(w.lblTavolo->text(), "T1");
            EXPECT_EQ(w.txtsala->text(), "Sala 1");
            EXPECT_EQ(w.txtData->text(), platform::clock().now().date().toString("dd/MM/yyyy"));
            EXPECT_EQ(w.txtCoperti->text(), "3");
            EXPECT_EQ(w.cbCamerieri->currentText(), "Rossi M.");
            EXPECT_FALSE(w.cbCamerieri->isEnabled());
            ASSERT_EQ(w.LstPortate().count(), 1);
            EXPECT_EQ(w.LstPortate().item(1).SubItems(col::CodPiatto), "000010");
            EXPECT_EQ(tablePlan().ModoComanda, "Modifica");
            f.Hide();
        });
        SmallPlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    tablePlan().UsoCodiceCam = false;
    ModalScript script;
    script.expect("FrmPortateComanda800x600").then([](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_EQ(w.txtComanda->text(), "0");
        EXPECT_EQ(w.txtTavolo->text(), "2");
        EXPECT_EQ(w.txtCoperti->text(), "");
        ASSERT_GT(w.cbCamerieri->count(), 0);
        EXPECT_EQ(w.cbCamerieri->currentIndex(), 0);
        EXPECT_EQ(w.LstPortate().count(), 0);
        EXPECT_EQ(tablePlan().ModoComanda, "nuova");
        f.Hide();
    });
    SmallPlanSite::plan().Command1_Click(2);
    EXPECT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(site.lock(2), "Close");
}

// Every way a press ends without an order window gives the lock back, and a light station's
// databases are closed again; the waiter of the order being taken stays the one found before.
TEST(SmallPlanOpening, RefusalsReleaseTheLockAndTheDatabases) {
    const struct {
        const char* name;
        bool light, unopenable, waiterCodes;
    } cases[] = {{"refused code", false, false, true},
                 {"refused code, light", true, false, true},
                 {"databases fail to open, light", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSmallSite site;
        dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C12', 'Rossi', 'Mario')");
        station().isLight = c.light;
        tablePlan().UsoCodiceCam = c.waiterCodes;
        const QString accounts = site.rootPath("DataBase/dbcontabilita.sqlite");
        if (c.unopenable) {
            ChiudiDbTablet();
            ASSERT_TRUE(QFile::rename(accounts, accounts + ".away"));
        }
        tablePlan().CameriereRiconosciuto = "Rossi M.";  // the waiter of the table opened before
        ModalScript script;
        if (c.waiterCodes) {
            script.expect("frmTastiera").click("ssNumeri(9)").click("ssInvio");
            script.expect("frmInfo");
        }
        SmallPlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(tablePlan().CameriereRiconosciuto, "Rossi M.");  // a refused code changes no waiter
        EXPECT_EQ(site.lock(1), "Close");
        EXPECT_TRUE(SmallPlanSite::plan().Command1.at(1)->isEnabled());
        EXPECT_FALSE(tablePlan().PresaComandaInCorso);
        EXPECT_FALSE(SmallPlanSite::plan().CaricamentoInCorso->isVisibleTo(&SmallPlanSite::plan()));
        if (c.light) EXPECT_FALSE(DbTarvo.isOpen());
        if (c.unopenable) ASSERT_TRUE(QFile::rename(accounts + ".away", accounts));
        station().isLight = false;
        closeDatabaseSet();
        site.openDatabases();
    }
}

// A light station's order window works on the databases the press opened; its way back to the
// plan gives the lock back, waits, refreshes the room and closes them.
TEST(SmallPlanOpening, LightStationBackFromTheOrderWindow) {
    OpenSmallSite site;
    installRestaurantWiring();
    station().isLight = true;
    SmallPlanSite::plan().Command1_Click(1);
    OrderForm& w = form<FrmPortateComanda800x600>();
    ASSERT_TRUE(w.isVisible());  // modeless: the press is over
    EXPECT_FALSE(tablePlan().PresaComandaInCorso);
    EXPECT_FALSE(SmallPlanSite::plan().isVisible());
    EXPECT_EQ(site.lock(1), "Open");
    EXPECT_TRUE(dbZorid.isOpen() && DbTarvo.isOpen());
    const QDateTime before = site.clock().now();
    w.TornaAllaSala();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(site.lock(1), "Close");
    EXPECT_TRUE(SmallPlanSite::plan().isVisible());
    EXPECT_TRUE(SmallPlanSite::plan().Command1.at(1)->isEnabled());
    EXPECT_GE(before.msecsTo(site.clock().now()), 1000);
    EXPECT_FALSE(dbZorid.isOpen() || DbTarvo.isOpen());
    EXPECT_FALSE(SmallPlanSite::plan().CaricamentoInCorso->isVisibleTo(&SmallPlanSite::plan()));
    station().isLight = false;
    site.openDatabases();
}

namespace {

// A light station on the real wiring with one dish, whose confirmation stores order 41 with the
// covers given.
void lightStationStoringOrder41(int covers) {
    installRestaurantWiring();
    station().isLight = true;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoMenu, TipoPiatto) VALUES ('000010', 'Carbonara', 8.5, 'Primi')");
    // A light station finds the dish among the stock items start-up keeps in memory.
    orderWindowServices().menuStock = [] {
        return std::vector<MenuStockItem>{{100, "000010", "Carbonara", "Primi", platform::Currency::fromText("8.50"), "PZ", ""}};
    };
    orderWindowServices().EffettuaScritturaDB = [covers](const QString&, OrderWindowRole& w, qint32) {
        w.setText("txtComanda", "41");
        restaurantState().ProgressivoComanda = 41;
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (41, ?, ?, ?)",
                     {w.text("txtTavolo"), w.text("txtsala"), covers});
        return true;
    };
}

}  // namespace

// A bill settled from a light station's order window gives the plan back as the window's own way
// out does: the window kept hidden, the lock released, the databases closed. The bill's own
// "Ricevuta", a request on a light station, leaves the order window to its "Conto" routine, which
// is still running under the bill: the window is there, loaded, when the routine goes on.
TEST(SmallPlanOpening, LightStationBackFromASettledBill) {
    for (const bool request : {false, true}) {
        SCOPED_TRACE(request ? "receipt request" : "settled");
        OpenSmallSite site;
        lightStationStoringOrder41(2);
        if (request) orderWindowServices().showBill = &showTableBill;
        else orderWindowServices().showBill = [](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool) { orderTaking().ContoConcluso = true; };
        SmallPlanSite::plan().Command1_Click(1);
        OrderForm& w = form<FrmPortateComanda800x600>();
        ASSERT_TRUE(w.isVisible());
        const QPointer<OrderForm> alive(&w);
        w.txtCoperti->setText("2");
        w.txtPiattoNew[0]->setText("Carbonara");
        w.txtPiattoNew_Click(0);
        w.ListaIngrandita = true;
        ModalScript script;
        if (request) {
            script.expect("frmNewConto800x600").click("cmdRicevuta");
            script.expect("frmInfo");
        }
        w.ssConto_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(alive);
        EXPECT_EQ(script.pending(), 0) << seen(script);
        if (request) EXPECT_EQ(script.shown().value(1).texts.value("lblMsg"), "RICHIESTA STAMPA RICEVUTA INOLTRATA!!!");
        EXPECT_TRUE(isFormLoaded("FrmPortateComanda800x600"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.ListaIngrandita);  // hidden, not unloaded
        EXPECT_TRUE(w.ssConto->isEnabled());  // for the next table
        EXPECT_FALSE(isFormLoaded("frmNewConto800x600"));
        EXPECT_EQ(site.lock(1), "Close");
        EXPECT_TRUE(SmallPlanSite::plan().isVisible());
        EXPECT_TRUE(SmallPlanSite::plan().Command1.at(1)->isEnabled());
        EXPECT_FALSE(dbZorid.isOpen() || DbTarvo.isOpen());
        station().isLight = false;
        site.openDatabases();
        if (request)
            EXPECT_TRUE(dbZorid.query("SELECT 1 FROM Messaggi WHERE Comanda = 41 AND Operazione = 'Ricevuta'").next());
    }
}

// A light station's order window gives the plan back with the room's panels read from the
// databases, whichever way it leaves: confirmed, cancelled or sent to the bill. The panels are read
// before the databases close, so the covers of the stored order show and nothing is logged.
TEST(SmallPlanOpening, LightStationRoomPanelsAfterEveryWayOut) {
    for (const char* way : {"Conferma", "Annulla", "Conto"}) {
        SCOPED_TRACE(way);
        OpenSmallSite site;
        lightStationStoringOrder41(3);
        orderWindowServices().showBill = [](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool) { orderTaking().ContoConcluso = true; };
        if (QString(way) == "Annulla") site.order(41, "1", "Sala 1");
        SmallPlanSite::plan().Command1_Click(1);
        OrderForm& w = form<FrmPortateComanda800x600>();
        ASSERT_TRUE(w.isVisible());
        w.txtCoperti->setText("3");
        w.txtPiattoNew[0]->setText("Carbonara");
        w.txtPiattoNew_Click(0);
        ModalScript script;
        script.expect("frmInfo").optional();
        if (QString(way) == "Conferma") w.SSConfermamod_Click();
        else if (QString(way) == "Annulla") w.SSAnnulla_Click();
        else w.ssConto_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(SmallPlanSite::plan().isVisible());
        EXPECT_EQ(SmallPlanSite::plan().LblTotCop->text(), QString(way) == "Annulla" ? "0" : "3");
        EXPECT_FALSE(site.errorLog().contains("IncassoSala")) << site.errorLog().toStdString();
        EXPECT_FALSE(dbZorid.isOpen() || cnZorid.isOpen() || DbTarvo.isOpen());
        station().isLight = false;
        site.openDatabases();
    }
}

// The order window of the small layout hands the opened table's colour to the small plan, the one
// the station shows, on both ways out that store the order.
TEST(SmallPlanOpening, TheOrderWindowMarksTheTableOnTheSmallPlan) {
    for (const char* way : {"Conferma", "Conto"}) {
        SCOPED_TRACE(way);
        OpenSmallSite site;
        installRestaurantWiring();
        stationSettings().ColoreOccupato = 0x0000FF;
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoMenu, TipoPiatto) VALUES ('000010', 'Carbonara', 8.5, 'Primi')");
        // A light station finds the dish among the stock items start-up keeps in memory.
        orderWindowServices().menuStock = [] {
            return std::vector<MenuStockItem>{{100, "000010", "Carbonara", "Primi", platform::Currency::fromText("8.50"), "PZ", ""}};
        };
        orderWindowServices().EffettuaScritturaDB = [](const QString&, OrderWindowRole& w, qint32) {
            w.setText("txtComanda", "41");
            restaurantState().ProgressivoComanda = 41;
            return true;
        };
        orderWindowServices().showBill = [](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool) {};
        TablePlanForm& plan = SmallPlanSite::plan();
        plan.TxtColoreTavoloAperto->setText(QString::number(stationSettings().ColoreLibero));
        OrderForm& w = form<FrmPortateComanda800x600>();
        w.txtTavolo->setText("1");
        w.txtsala->setText("Sala 1");
        w.txtCoperti->setText("2");
        w.txtPiattoNew[0]->setText("Carbonara");
        w.txtPiattoNew_Click(0);
        ModalScript script;
        if (QString(way) == "Conferma") w.SSConfermamod_Click();
        else w.ssConto_Click();
        EXPECT_EQ(plan.TxtColoreTavoloAperto->text(), QString::number(0x0000FF));
        EXPECT_FALSE(isFormLoaded("frmnewstanza"));
        if (isFormLoaded("FrmPortateComanda800x600")) w.Unload();
    }
}

// ---- Tables ----------------------------------------------------------------------------------------

TEST(SmallPlanTables, OneTableAListAndTheirCaptions) {
    const struct {
        const char* identifier;
        const char* caption;
    } cuts[] = {{"12B", "12B"}, {"5A", "5A"}, {"9Bis", "9B"}, {"Terrazza", "Te"}};
    for (const auto& c : cuts) EXPECT_EQ(newTableCaption(c.identifier, false), c.caption) << c.identifier;

    SmallPlanSite site;
    site.room(2, "Altra");
    site.table(40, "Altra", "40");
    TablePlanForm& p = SmallPlanSite::plan();
    ModalScript one;
    answer(one, "CmdRiprova");  // "No": one table
    one.expect("frmInserimentoDati").type("txtDato", "5").click("CmdOk");
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(one.pending(), 0);
    EXPECT_EQ(SmallPlanSite::column("SELECT Label || '|' || Left || '|' || Top || '|' || Lunghezza || 'x' || altezza || '|' || "
                                    "LeftDefault || '|' || TopDefault || '|' || LunghezzaDefault || 'x' || AltezzaDefault || '|' "
                                    "|| NumCoperti FROM TabellaTavoli WHERE NumTavolo = 41"),
              QStringList{"5|50.0|3000.0|900.0x800.0|50.0|3000.0|900.0x800.0|2"});

    ModalScript list;
    yes(list);  // many at once
    list.expect("frmInserimentoDati").type("txtDato", "1,2,3").click("CmdOk");
    list.expect("frmInfo");
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(list.pending(), 0);
    // One row below the lowest table of the room (3000 + 1000).
    EXPECT_EQ(SmallPlanSite::column("SELECT NumTavolo || '|' || Label || '|' || Left || '|' || Top FROM TabellaTavoli "
                                    "WHERE NumTavolo > 41 ORDER BY NumTavolo"),
              (QStringList{"42|1|50.0|4000.0", "43|2|1100.0|4000.0", "44|3|2150.0|4000.0"}));
}

TEST(SmallPlanTables, DropBounds) {
    const struct {
        float left, top;
        bool moved;
    } cases[] = {{199, 3000, false}, {200, 3000, true},  {9640, 3000, true},  {9641, 3000, false},
                 {1000, 2599, false}, {1000, 2600, true}, {1000, 8200, true}, {1000, 8201, false}};
    SmallPlanSite site;
    site.table(1, "Sala 1", "1", 4000, 5000);
    TablePlanForm& p = SmallPlanSite::plan();
    QPushButton* b = p.Command1.at(1);
    p.cmdSpostaTavoli_Click();
    p.OffsetPresaX = p.OffsetPresaY = 0;
    for (const auto& c : cases) {
        setTwipsGeometry(b, 4000, 4200, 900, 800);
        p.Form_DragDrop(b, c.left, c.top);
        const TwipsRect r = twipsGeometry(b);
        EXPECT_EQ(r.left == static_cast<int>(c.left) && r.top == static_cast<int>(c.top), c.moved) << c.left << " " << c.top;
        if (!c.moved) EXPECT_EQ(r, (TwipsRect{4000, 4200, 900, 800}));
    }
    p.cmdConfermaPosizioni_Click();  // the last drop stored as the large layout's place
    EXPECT_EQ(SmallPlanSite::column("SELECT Left || '/' || Top FROM TabellaTavoli"), QStringList{"4000.0/5000.0"});
}

TEST(SmallPlanTables, OversizedTablesWriteNothing) {
    SmallPlanSite site;
    site.table(1, "Sala 1", "1", 1000, 3000);
    site.table(2, "Sala 1", "2", 2000, 3000);
    TablePlanForm& p = SmallPlanSite::plan();
    ModalScript script;
    yes(script);  // change every size
    no(script);   // in rows
    script.expect("frmInserisciStringa").type("TxtInputString", "6000").click("cmdConferma");
    script.expect("frmInserisciStringa").type("TxtInputString", "6000").click("cmdConferma");
    yes(script);
    ok(script);  // too large for the plan
    p.CmdGrandezzaTavoli_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(SmallPlanSite::column("SELECT Left || '/' || Top || '/' || Lunghezza || '/' || altezza || '/' || LeftDefault "
                                    "FROM TabellaTavoli ORDER BY NumTavolo"),
              (QStringList{"1000.0/3000.0/900.0/800.0/1000.0", "2000.0/3000.0/900.0/800.0/2000.0"}));
}

// ---- Rooms -----------------------------------------------------------------------------------------

TEST(SmallPlanRooms, TheThirtyFirstRoomIsRefused) {
    SmallPlanSite site;
    for (int k = 2; k <= 29; ++k) site.room(k, "Sala " + QString::number(k));
    EXPECT_FALSE(roomsFull());
    EXPECT_EQ(createRoom("Trenta", 12000, 9000), 30);
    EXPECT_TRUE(roomsFull());
    EXPECT_EQ(createRoom("Trentuno", 12000, 9000), 0);
    TablePlanForm& p = SmallPlanSite::plan();
    ModalScript script;
    ok(script);
    p.SSNuovasala_Click();  // no name is asked for
    ASSERT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Raggiunto il numero massimo di 30 sale - Impossibile continuare");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaSale").toInt(), 30);
    LeggiUltimaStanza();
    EXPECT_EQ(restaurantState().ElencoStanze[30], "Trenta");
}

// Paging never wraps: with one room both keys end disabled after one press each; with three, only
// going back stores the room shown as the last room.
TEST(SmallPlanRooms, PagingThroughTheRooms) {
    SmallPlanSite site;
    site.table(1, "Sala 1", "1");
    LeggiUltimaStanza();
    TablePlanForm& p = SmallPlanSite::plan();
    ScriviIni(setRunPath(), "Stanza", "UltimaStanza", "Sala 1");
    p.CmdSalaAvanti_Click();
    p.CmdSalaIndietro_Click();
    EXPECT_FALSE(p.CmdSalaAvanti->isEnabled());
    EXPECT_FALSE(p.CmdSalaIndietro->isEnabled());
    EXPECT_EQ(p.Label1->text(), "Sala 1");

    site.room(2, "Terrazza");
    site.room(3, "Giardino");
    LeggiUltimaStanza();
    RestaurantState& rs = restaurantState();
    ASSERT_EQ(rs.IndiceStanzaCorrente, 1);
    p.CmdSalaAvanti_Click();
    EXPECT_EQ(p.Label1->text(), "Terrazza");
    EXPECT_EQ(rs.StanzaCorrente, "Terrazza");
    EXPECT_TRUE(p.CmdSalaIndietro->isEnabled());
    p.CmdSalaAvanti_Click();
    EXPECT_EQ(rs.StanzaCorrente, "Giardino");
    EXPECT_FALSE(p.CmdSalaAvanti->isEnabled());
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Sala 1");  // forward stores nothing
    p.CmdSalaAvanti_Click();  // past the last room: nothing changes
    EXPECT_EQ(rs.StanzaCorrente, "Giardino");
    p.CmdSalaIndietro_Click();
    EXPECT_EQ(rs.StanzaCorrente, "Terrazza");
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Terrazza");
    EXPECT_TRUE(p.CmdSalaAvanti->isEnabled());
    p.CmdSalaIndietro_Click();
    EXPECT_EQ(p.Label1->text(), "Sala 1");
    EXPECT_FALSE(p.CmdSalaIndietro->isEnabled());
    p.CmdSalaIndietro_Click();  // before the first room: nothing changes
    EXPECT_EQ(rs.StanzaCorrente, "Sala 1");
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Sala 1");
}

// ---- Moving and joining orders ---------------------------------------------------------------------

namespace {

struct SmallMoveSite : SmallPlanSite {
    SmallMoveSite() {
        installRestaurantWiring();
        room(2, "Terrazza");
        table(1, "Sala 1", "1");
        table(12, "Terrazza", "12");
        order(100, "1", "Sala 1");
        line(100, "P1");
        line(100, "P2");
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte) VALUES ('Cucina', 'Cucina', 'VIR:3', 0)");
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, CentroProduzione) VALUES ('P1', 'Cucina'), ('P2', 'Cucina')");
    }
    void confirm() {
        TablePlanForm& p = plan();
        p.cmdSpostaOrdine_Click();
        p.CmbSalaA->setEditText("Sala 1");
        p.CmbSalaA_Click();
        p.CmbTavA->setEditText("1");
        p.CmbSalaB->setEditText("Terrazza");
        p.CmbSalaB_Click();
        p.CmbTavB->setEditText("12");
        p.Command2_Click();
        EXPECT_FALSE(p.FrSpostaOrdine->isVisibleTo(&p));
    }
};

}  // namespace

TEST(SmallPlanMove, MoveQueuesOneNineLineTicketPerCentre) {
    const struct {
        const char* port;
        qint16 number;
    } ports[] = {{"VIR:3", 13}, {"RAD:2", 22}, {"COM:4", 4}, {"VIR:12", 22}};  // the whole port number counts
    for (const auto& c : ports) EXPECT_EQ(moveNoticePort(c.port), c.number) << c.port;
    SmallMoveSite site;
    dbContabilita.exec("UPDATE Progressivi SET Stampe = 7");
    site.confirm();
    EXPECT_EQ(SmallPlanSite::column("SELECT CodTavolo || Sala FROM TabellaTavoloCamerieri"), QStringList{"12Terrazza"});
    EXPECT_EQ(DbTarvo.scalar("SELECT NumTavolo || ' ' || NumPorta FROM CodaComandi").toString(), "12 13");
    EXPECT_EQ(site.readFile("Stampe/Stampa8.txt"),
              QByteArray("|C|BCucina-Spostamento Tavolo\r\n \r\n|C|DIl Cliente della Sala: Sala 1\r\n|C|DAl Tavolo: 1\r\n"
                         "|C|D ------ Si \xE8 spostato nella ---------- \r\n|C|BSala: Terrazza\r\n|C|BTavolo: 12\r\n|N  \r\nFine\r\n"));
}

// A ticket that cannot be written is logged under the ticket routine's own name; the move stands.
TEST(SmallPlanMove, ATicketThatCannotBeWrittenIsLoggedUnderItsRoutine) {
    SmallMoveSite site;
    QDir(site.path("Stampe")).removeRecursively();
    site.writeFile("Stampe", "not a folder");
    site.confirm();
    EXPECT_EQ(SmallPlanSite::column("SELECT CodTavolo || Sala FROM TabellaTavoloCamerieri"), QStringList{"12Terrazza"});
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);
    const QString log = site.errorLog() + site.siteErrorLog();
    EXPECT_TRUE(log.contains("ComunicaSpostamentoMorvik")) << log.toStdString();
}

TEST(SmallPlanMove, AFailedCopyKeepsTheSourceOrder) {
    SmallMoveSite site;
    site.order(200, "12", "Terrazza");
    dbZorid.exec("CREATE TRIGGER fail AFTER INSERT ON TabellaOrdiniCucina WHEN NEW.NumOrdine = 200 AND NEW.CodPiatto = 'P2' "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ModalScript script;
    yes(script);  // join
    site.confirm();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(SmallPlanSite::column("SELECT NumOrdine || ':' || COUNT(*) FROM TabellaOrdiniCucina GROUP BY NumOrdine"),
              QStringList{"100:2"});
    EXPECT_EQ(SmallPlanSite::column("SELECT NumOrdine FROM TabellaTavoloCamerieri ORDER BY NumOrdine"), (QStringList{"100", "200"}));
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);  // no ticket for a move that did not happen
}

// ---- The entry ticket ------------------------------------------------------------------------------

TEST(SmallPlanCommands, EntryTicketFromThePlan) {
    SmallPlanSite site;
    installRestaurantWiring();
    companyData().Città = "Roma ";
    companyData().Indirizzo = "Via Appia, 12";
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte) VALUES ('Preconto', 'PRECONTO', 'VIR:2', 0)");
    TablePlanForm& p = SmallPlanSite::plan();
    p.cmdIngressoClienti_Click();
    EXPECT_TRUE(p.cmdIngressoClienti->isEnabled());
    EXPECT_EQ(SmallPlanSite::column("SELECT CodCli FROM TabellaClienti"), QStringList{"00001"});
    const QStringList lines = platform::readLines(station().PathStampe + "\\CodCliente00001.txt");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], "Roma Via Appia 12");
    EXPECT_EQ(lines[7], "|H|L|C 1");
    EXPECT_EQ(companyData().Indirizzo, "Via Appia, 12");
    EXPECT_EQ(DbTarvo.scalar("SELECT NumPorta FROM CodaComandi").toInt(), 12);
}
