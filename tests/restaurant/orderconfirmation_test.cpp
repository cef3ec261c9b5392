#include "restaurant/orders/orderconfirmation.h"

#include "childprocess.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "kitchenorder.h"
#include "printing/printrouter.h"
#include "core/settings/stationsettings.h"
#include "modalscript.h"
#include "platform/inifile.h"
#include "platform/unitofwork.h"
#include "restaurant/kitchen/kitchenticket.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/ordersave.h"

#include <QProcess>
#include <QSqlQuery>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ConfirmSite : KitchenSite {
    struct PreBill {
        QString table, room, customer;
        qint32 covers;
    };
    std::vector<PreBill> preBills;
    std::vector<qint32> saved;
    bool saveAnswer = true;
    qint32 openOrder = 0;
    qint16 tableState = 2;
    qint32 tableColour = 0xFFC0FF;

    ConfirmSite() {
        parolechiavetradotte();
        auto& o = orderConfirmServices();
        o.nextOrderNumber = [] { return 31; };
        // A save that stores nothing of its own: the confirm's rows (the tickets) in a unit of it.
        o.saveNewOrder = [this](qint32 n, OrderConfirmWindow&, const OrderSaveAlso& also) {
            saved.push_back(n);
            if (!saveAnswer) return false;
            try {
                also.beforeUnit();
                platform::UnitOfWork uow(dbZorid, {{&DbTarvo, "tarvo"}});
                also.inUnit(uow);
                uow.commit();
                return true;
            } catch (...) {
                return false;
            }
        };
        o.findOpenOrder = [this](const QString&, const QString&, const QString&) { return openOrder; };
        o.fillPreBill = [](const QString&) {};
        o.printPreBill = [this](const QString& t, qint32 c, const QString& r, const QString& cu) {
            preBills.push_back({t, r, cu, c});
        };
        o.tableEntry = [this](const QString&) { return OrderConfirmServices::TableEntry{&tableState, &tableColour}; };
        dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Unito) VALUES (12, 0)");
    }
    QVariant value(const QString& sql) {
        QSqlQuery q = dbZorid.query(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    void newOrderRows() {
        window.add({{1, "2"}, {2, "Carbonara"}, {4, "8,50"}, {18, "1"}, {16, "New"}});
        window.add({{1, "1"}, {2, "Birra"}, {4, "3"}, {18, "2"}, {16, "New"}});
    }
};

// A new order on a take-away table is saved under the number taken for it before the window opened.
TEST(OrderConfirmation, TakeAwayOrderIsSavedUnderItsReservedNumber) {
    ConfirmSite s;
    s.window.texts["txtTavolo"] = "1042";
    orderTaking().NumeroAsportoRiservato = 42;
    s.newOrderRows();
    ModalScript script;
    script.expect("frmInfo");
    const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 0);
    EXPECT_EQ(r.numOrdine, 42);
    EXPECT_EQ(s.saved, std::vector<qint32>{42});
    EXPECT_EQ(orderTaking().NumeroAsportoRiservato, 0);
}

TEST(OrderConfirmation, RefusalsGoThroughTheModalHost) {
    struct Case {
        QString operazione;
        bool onlyCourseCall;
        bool refused;
        int focus;
    } cases[] = {{"", true, true, 0}, {"CONTO", true, false, 0}, {"", false, true, 1}, {"conto", false, true, 1}};
    for (const Case& c : cases) {
        ConfirmSite s;
        if (c.onlyCourseCall) s.window.add({{1, "1"}, {2, "Segue"}, {16, "New"}});
        ModalScript script;
        if (c.refused) script.expect("FrmNewMsgBox").click("CmdRiprova");
        const OrderConfirmResult r = EffettuaScritturaDB(c.operazione, s.window, 0);
        SCOPED_TRACE(c.operazione.toStdString());
        EXPECT_EQ(r.saved, !c.refused);
        if (c.refused) {
            EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Comanda non completa - inserire i dati e riprovare");
            EXPECT_EQ(s.window.keyboardShown, 1);
            EXPECT_EQ(s.window.coversFocused, c.focus);
            EXPECT_TRUE(s.saved.empty());
        }
    }
}

TEST(OrderConfirmation, NewOrderSavesThenHandsOverOneBatchAndPreBills) {
    struct Case {
        QString always, port2;  // empty port2: no key ("2")
        int preBills;
    } cases[] = {{"Falso", "", 0}, {"vero", "", 1}, {"Vero", "COM:3", 2}, {"VERO", "RAD:0", 1}};
    for (const Case& c : cases) {
        ConfirmSite s;
        s.setIni("StFisc.ini", "DatiStampa", "StampaSemprePreconto", c.always);
        if (!c.port2.isEmpty()) s.setIni("StFisc.ini", "DatiStampa", "PortaPreconto2", c.port2);
        s.newOrderRows();
        ModalScript script;
        script.expect("frmInfo");
        const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 0);
        SCOPED_TRACE(c.port2.toStdString());
        EXPECT_TRUE(r.saved);
        EXPECT_TRUE(r.printed);
        EXPECT_EQ(r.numOrdine, 31);
        EXPECT_EQ(s.saved, std::vector<qint32>{31});
        EXPECT_EQ(s.window.texts["txtComanda"], "31");
        EXPECT_FALSE(s.window.variantsEnabled);
        ASSERT_EQ(s.writer.batches.size(), 1u);
        ASSERT_EQ(s.writer.batches[0].size(), 2u);
        EXPECT_EQ(s.writer.batches[0][0].Centro, "Cucina");
        EXPECT_EQ(s.writer.batches[0][1].Centro, "Bar");
        EXPECT_EQ(s.window.states(), QStringList({"Nor", "Nor"}));
        ASSERT_EQ(static_cast<int>(s.preBills.size()), c.preBills);
        if (c.preBills >= 1) EXPECT_EQ(s.preBills[0].table, "12");
        if (c.preBills == 2) {
            EXPECT_EQ(s.preBills[1].table, "BANCO");
            EXPECT_EQ(s.preBills[1].room, "Cassa");
            EXPECT_EQ(s.preBills[1].covers, 1);
        }
        EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "INSERIMENTO EFFETTUATO CON SUCCESSO");
    }
}

TEST(OrderConfirmation, FailedSaveGivesNoTicketNoPreBillAndKeepsRows) {
    ConfirmSite s;
    s.setIni("StFisc.ini", "DatiStampa", "StampaSemprePreconto", "Vero");
    s.saveAnswer = false;
    s.newOrderRows();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 0);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(s.writer.batches.empty());
    EXPECT_TRUE(s.preBills.empty());
    EXPECT_EQ(s.window.states(), QStringList({"New", "New"}));
    EXPECT_FALSE(KitchenHandOver::busy());
}

TEST(OrderConfirmation, TicketFailureReachesTheConfirmation) {
    ConfirmSite s;
    s.writer.answer = false;
    s.newOrderRows();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    const OrderConfirmResult r = EffettuaScritturaDB("CONTO", s.window, 0);
    EXPECT_TRUE(r.saved);
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(script.shown()[0].texts.value("LblTitolo").startsWith("STAMPA COMANDA NON RIUSCITA"));
}

TEST(OrderConfirmation, OrderSavedMeanwhileByAnotherStationIsChangedNotDoubled) {
    ConfirmSite s;
    s.header(40);
    s.openOrder = 40;
    s.newOrderRows();
    ModalScript script;
    const OrderConfirmResult r = EffettuaScritturaDB("CONTO", s.window, 0);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.numOrdine, 40);
    EXPECT_TRUE(s.saved.empty());
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 2);
}

TEST(OrderConfirmation, ChangedOrderWritesInOneUnitThenSendsEliAndChanges) {
    ConfirmSite s;
    s.setIni("StFisc.ini", "DatiStampa", "StampaSemprePreconto", "Vero");
    s.header(50);
    s.line(50, "10000", 2, "", true, 1);
    s.line(50, "20000", 1, "", true, 2);
    s.line(50, "40000", 1, "", false, 3);
    s.line(50, "30000", 1, "", true, 4);
    // Removed: the beer, the held-back tiramisu, and the bread whose dish has no centre.
    s.window.add({{1, "1"}, {2, "Birra"}, {15, "2"}, {17, "20000"}, {18, "2"}}, &s.window.removed);
    s.window.add({{1, "x"}, {2, "Tiramisu"}, {14, "NO STAMPA"}, {15, "3"}, {17, "40000"}, {18, "4"}}, &s.window.removed);
    s.window.add({{1, "1"}, {2, "Pane"}, {15, "4"}, {17, "30000"}, {18, "3"}}, &s.window.removed);
    s.window.add({{1, "3"}, {2, "Carbonara"}, {4, "8,50"}, {16, "Mod"}, {17, "10000"}, {18, "1"}, {5, "+12"}});
    s.window.add({{1, "1"}, {2, "Birra"}, {4, ""}, {16, "New"}, {5, "*"}});  // no code: found by name
    s.window.add({{1, "5"}, {2, "Segue"}, {16, "New"}});                     // course call: quantity 1
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CentroProduzione) VALUES ('5', 'Segue', '')");
    s.window.texts["txtCoperti"] = "6";
    ModalScript script;
    script.expect("frmInfo");
    const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 50);
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.printed);

    ASSERT_EQ(s.writer.batches.size(), 2u);
    ASSERT_EQ(s.writer.batches[0].size(), 2u);  // the bread's slot is reused
    EXPECT_EQ(s.writer.batches[0][0].Stato, "ELI");
    EXPECT_EQ(s.writer.batches[0][0].Piatto, "Birra");
    EXPECT_EQ(s.writer.batches[0][1].Piatto, "Tiramisu");
    EXPECT_EQ(s.writer.batches[0][1].Quantita, 1);
    ASSERT_EQ(s.writer.batches[1].size(), 3u);
    EXPECT_EQ(s.writer.batches[1][0].Stato, "Mod");
    EXPECT_EQ(s.writer.batches[1][0].QuantitaPrecedente, 2);
    EXPECT_EQ(s.preBills.size(), 1u);

    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 50").toInt(), 3);
    EXPECT_EQ(s.value("SELECT numpiattiordinati FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = '112000'").toInt(), 3);
    EXPECT_EQ(s.value("SELECT TempoAttesa FROM TabellaOrdiniCucina WHERE CodPiatto = '2'").toString(), "PRIORITA");
    EXPECT_EQ(s.value("SELECT Uguale FROM TabellaOrdiniCucina WHERE CodPiatto = '2'").toInt(), 0);
    // A line not sold by weight has an empty weight, and one with no wait an empty wait: empty
    // texts, never Null.
    EXPECT_EQ(s.value("SELECT typeof(Peso) || ' ' || Peso FROM TabellaOrdiniCucina WHERE CodPiatto = '2'").toString(), "text ");
    EXPECT_EQ(s.value("SELECT typeof(TempoAttesa) || ' ' || TempoAttesa FROM TabellaOrdiniCucina WHERE CodPiatto = '5'").toString(),
              "text ");
    EXPECT_EQ(s.value("SELECT numpiattiordinati FROM TabellaOrdiniCucina WHERE OrdinePiatto = 3").toInt(), 1);
    EXPECT_EQ(s.value("SELECT CodPiatto FROM TabellaOrdiniCucina WHERE OrdinePiatto = 3").toString(), "5");
    EXPECT_EQ(s.value("SELECT NumCoperti FROM TabellaTavoloCamerieri WHERE NumOrdine = 50").toInt(), 6);
    EXPECT_EQ(s.window.removed.count(), 0);
    EXPECT_EQ(s.window.states(), QStringList({"Nor", "Nor", "Nor"}));
    EXPECT_EQ(platform::ini::read(s.path("StFisc.ini"), "Ordine", "Comanda", ""), "50");
    // No row held back: the table's held-back colour goes back to free.
    EXPECT_EQ(s.tableState, 0);
    EXPECT_EQ(s.tableColour, 0xC0FFC0);
}

// A row added to a stored order whose dish is found neither by its code nor by its short name is
// logged and not written; the rows around it are, and every row reads as unchanged after.
TEST(OrderConfirmation, ChangedOrderLeavesARowOfNoDishUnwritten) {
    ConfirmSite s;
    s.header(50);
    s.line(50, "10000", 2, "", true, 1);
    s.window.add({{1, "2"}, {2, "Carbonara"}, {4, "8,50"}, {16, "Nor"}, {17, "10000"}, {18, "1"}});
    s.window.add({{1, "1"}, {2, "Fantasma"}, {4, "4"}, {16, "New"}});
    s.window.add({{1, "1"}, {2, "Birra"}, {4, "3"}, {16, "New"}});
    ModalScript script;
    script.expect("FrmNewMsgBox").optional().click("CmdOk");  // it reaches no kitchen either
    script.expect("frmInfo").optional();
    EXPECT_TRUE(EffettuaScritturaDB("", s.window, 50).saved);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 50").toInt(), 2);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE CodPiatto = '0' OR CodPiatto IS NULL").toInt(), 0);
    EXPECT_EQ(s.value("SELECT OrdinePiatto FROM TabellaOrdiniCucina WHERE CodPiatto = '2'").toInt(), 3);
    EXPECT_TRUE(s.errorLog().contains("EffettuaScritturaDB - Portata: - Fantasma - CodPiatto non trovato - STRANO")) << s.errorLog().toStdString();
    EXPECT_EQ(s.window.states(), QStringList({"Nor", "Nor", "Nor"}));
}

// A changed order keeps the hand-set price mark of each row, as a new order does: a row priced
// from the menu stays priced from the menu at the bill.
TEST(OrderConfirmation, ChangedOrderStoresTheHandSetPriceMarkOfEachRow) {
    ConfirmSite s;
    s.header(50);
    s.line(50, "10000", 2, "", true, 1);
    s.window.add({{1, "3"}, {2, "Carbonara"}, {4, "8,50"}, {16, "Mod"}, {17, "10000"}, {18, "1"}});
    s.window.add({{1, "1"}, {2, "Birra"}, {4, "3"}, {16, "New"}, {18, "2"}});
    s.window.add({{1, "1"}, {2, "Birra"}, {4, "1,50"}, {16, "New"}, {18, "2"}, {5, "*"}}).Tag = "Manual";
    s.window.add({{1, "1"}, {2, "Birra"}, {4, "0,00"}, {16, "New"}, {18, "2"}, {5, "+12"}});
    ModalScript script;
    script.expect("frmInfo");
    EXPECT_TRUE(EffettuaScritturaDB("", s.window, 50).saved);
    EXPECT_EQ(s.value("SELECT PriceManual FROM TabellaOrdiniCucina WHERE OrdinePiatto = 1").toInt(), 0);
    EXPECT_EQ(s.value("SELECT PriceManual FROM TabellaOrdiniCucina WHERE OrdinePiatto = 2").toInt(), 0);
    EXPECT_EQ(s.value("SELECT PriceManual FROM TabellaOrdiniCucina WHERE OrdinePiatto = 3").toInt(), 1);
    // Uguale follows the price cell: only an empty one or "0" clears it.
    EXPECT_EQ(s.value("SELECT Uguale FROM TabellaOrdiniCucina WHERE OrdinePiatto = 4").toInt(), 1);
}

// A dish added to a stored order whose centre is found nowhere reaches no kitchen: the waiter is
// told which, as on a new order, and the order keeps it.
TEST(OrderConfirmation, ChangedOrderTellsTheWaiterOfADishWithoutACentre) {
    ConfirmSite s;
    s.header(50);
    s.line(50, "20000", 1, "", true, 1);
    s.window.add({{1, "1"}, {2, "Birra"}, {16, "Nor"}, {17, "20000"}, {18, "2"}});
    s.window.add({{1, "1"}, {2, "Orata"}, {16, "New"}, {18, "99"}});
    s.window.texts["txtCoperti"] = "2";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("frmInfo").optional();
    const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 50);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Centro di produzione non trovato per: Orata");
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 50 AND CodPiatto = '99'").toInt(), 1);
}

TEST(OrderConfirmation, FailedChangeStoresNothingAndSendsNothing) {
    ConfirmSite s;
    s.header(50);
    s.line(50, "20000", 1, "", true, 2);
    s.window.add({{1, "1"}, {2, "Birra"}, {15, "2"}, {17, "20000"}, {18, "2"}}, &s.window.removed);
    s.window.add({{1, "2"}, {2, "Carbonara"}, {16, "New"}, {18, "1"}});
    s.window.texts["txtCoperti"] = "6";
    dbZorid.exec("CREATE TRIGGER fail BEFORE UPDATE ON TabellaTavoloCamerieri BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 50);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(s.writer.batches.empty());
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 50").toInt(), 1);
    EXPECT_EQ(s.window.removed.count(), 1);
    EXPECT_EQ(s.window.states(), QStringList({"New"}));
}

// A site whose tickets go through the station's own writer to the order-terminal queue.
struct QueueSite : KitchenSite {
    KitchenTicketPrinter printer;
    QueueSite() { kitchenServices().writer = &printer; }
    ~QueueSite() { setOrderConfirmStageHook({}); }
};

void killedOrderRows(OrderWindowDouble& w) {
    w.texts["txtOraInizio"] = "20:15";
    w.texts["txtData"] = "17/12/2026";
    w.add({{1, "2"}, {2, "Carbonara"}, {4, "8,50"}, {18, "1"}, {16, "New"}});
    w.add({{1, "1"}, {2, "Birra"}, {4, "3"}, {18, "2"}, {16, "New"}});
}

// Every row a new order writes: terminal row, header, booking row, notice and dish lines.
int openOrderRows() {
    int n = 0;
    for (const char* t : {"TabellaOrdiniCucina", "TabellaTavoloCamerieri", "avvisocomanda", "TabellaPrenotazioni"})
        n += dbZorid.scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt();
    return n + DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi").toInt();
}

int queuedTickets() { return DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(); }

// A station that confirms a new order of two dishes (two centres) on the site at args[0] with the
// station's own ticket writer, and is killed at save stage args[1] (1..5, inside the unit of work)
// or at confirm stage args[2] (1 tickets queued, 2 committed).
ORDALIS_TEST_CHILD(confirmOrderAndDie) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    station().PathStampe = args.value(0) + "\\Stampe";  // the tickets in the site's own folder
    apridb();
    parolechiavetradotte();
    KitchenTicketPrinter printer;
    OrderWindowDouble window;
    installKitchenDoubles(printer, window);
    const int saveStage = args.value(1).toInt();
    setOrderSaveStageHook([saveStage](int stage) {
        if (stage == saveStage) std::raise(SIGKILL);
    });
    const int confirmStage = args.value(2).toInt();
    setOrderConfirmStageHook([confirmStage](ConfirmStage stage) {
        if (static_cast<int>(stage) + 1 == confirmStage) std::raise(SIGKILL);
    });
    killedOrderRows(window);
    EffettuaScritturaDB("", window, 0);
    return 0;
}

// The order and its kitchen tickets' queue rows are one act: a station killed anywhere in the
// confirm leaves both or neither, and a confirm after a kill stores them once.
TEST(OrderConfirmation, AStationKilledDuringTheConfirmLeavesTheOrderWholeOrAbsent) {
    int whole = 0;
    {
        QueueSite reference;
        killedOrderRows(reference.window);
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(EffettuaScritturaDB("", reference.window, 0).saved);
        whole = openOrderRows();
        ASSERT_EQ(whole, 6);
        ASSERT_EQ(queuedTickets(), 2);
    }
    struct Case {
        const char* what;
        int saveStage, confirmStage;
        bool stored;
    };
    const Case cases[] = {
        {"terminal row", 1, 0, false},
        {"header", 2, 0, false},
        {"booking row", 3, 0, false},
        {"notice", 4, 0, false},
        {"dish lines", 5, 0, false},
        {"tickets queued, not committed", 0, 1, false},
        {"committed", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueueSite site;
        closeDatabaseSet();
        std::unique_ptr<QProcess> child(startTestChild(
            "confirmOrderAndDie", {site.root(), QString::number(c.saveStage), QString::number(c.confirmStage)}));
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
        site.openDatabases();
        EXPECT_EQ(openOrderRows(), c.stored ? whole : 0);
        EXPECT_EQ(queuedTickets(), c.stored ? 2 : 0);
        if (c.stored) continue;
        // Nothing stored: the waiter confirms again (the killed station's flag is taken over) and
        // the order is stored once with one batch of tickets.
        killedOrderRows(site.window);
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(EffettuaScritturaDB("", site.window, 0).saved);
        EXPECT_EQ(openOrderRows(), whole);
        EXPECT_EQ(queuedTickets(), 2);
        EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    }
}

// Every row of every table of a file, each cell as SQL quotes it: equal dumps are equal stored rows.
QStringList fileRows(platform::Database& db) {
    QStringList rows;
    QStringList tables;
    for (QSqlQuery q = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); q.next();)
        tables << q.value(0).toString();
    for (const QString& t : tables) {
        QStringList cells;
        for (QSqlQuery q = db.query(QString("PRAGMA table_info(\"%1\")").arg(t)); q.next();)
            cells << QString("quote(\"%1\")").arg(q.value(1).toString());
        for (QSqlQuery q = db.query(QString("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(cells.join(" || '|' || "), t)); q.next();)
            rows << t + ": " + q.value(0).toString();
    }
    return rows;
}

// The table's joined flag is part of the new order's unit: a confirm that fails inside the unit
// leaves the restaurant's file as it was, row for row, and a station killed right after the
// commit has stored the flag with the order.
TEST(OrderConfirmation, TheTablesJoinedFlagStandsOrFallsWithTheOrder) {
    {
        QueueSite s;
        dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Unito) VALUES (12, 1)");
        const QStringList before = fileRows(dbZorid);
        setOrderConfirmStageHook([](ConfirmStage stage) {
            if (stage == ConfirmStage::TicketsQueued) throw AppError(3260, "Could not update; currently locked");
        });
        killedOrderRows(s.window);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_FALSE(EffettuaScritturaDB("", s.window, 0).saved);
        EXPECT_EQ(fileRows(dbZorid), before);
        EXPECT_EQ(openOrderRows(), 0);
    }
    QueueSite site;
    dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Unito) VALUES (12, 1)");
    closeDatabaseSet();
    std::unique_ptr<QProcess> child(startTestChild("confirmOrderAndDie", {site.root(), "0", "2"}));
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    site.openDatabases();
    EXPECT_EQ(openOrderRows(), 6);
    EXPECT_EQ(dbZorid.scalar("SELECT Unito FROM TabellaTavoli WHERE NumTavolo = 12").toInt(), 0);
}

TEST(OrderConfirmation, AnOrderWhoseTicketsCannotBeQueuedIsNotStored) {
    struct Case {
        qint32 order;  // 0: a new order; else changes to this stored one
        const char* told;
    } cases[] = {{0, "Comanda non registrata - riprovare"}, {50, "Modifiche non registrate - riprovare"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        QueueSite s;
        if (c.order) {
            s.header(c.order);
            s.line(c.order, "10000", 2);
        }
        killedOrderRows(s.window);
        const int before = openOrderRows();
        DbTarvo.exec("CREATE TRIGGER full BEFORE INSERT ON CodaComandi BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        const OrderConfirmResult r = EffettuaScritturaDB("", s.window, c.order);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), c.told);
        EXPECT_EQ(openOrderRows(), before);
        EXPECT_EQ(queuedTickets(), 0);
        EXPECT_EQ(s.window.states(), QStringList({"New", "New"}));
        EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
        EXPECT_FALSE(KitchenHandOver::busy());
    }
}

// A ticket whose file cannot be written is no reason to lose the order: it is stored, the other
// tickets are queued with it, and the waiter is told to check the printer.
TEST(OrderConfirmation, TicketsThatCannotBeWrittenLeaveTheOrderStoredAndTellTheWaiter) {
    QueueSite s;
    killedOrderRows(s.window);
    station().PathStampe = s.path("no such folder") + "\\Stampe";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 0);
    EXPECT_TRUE(r.saved);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(openOrderRows(), 6);
    EXPECT_EQ(queuedTickets(), 0);
    EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "STAMPA COMANDA NON RIUSCITA - Verificare la stampante.");
    EXPECT_EQ(s.window.states(), QStringList({"Nor", "Nor"}));
}

// This PC's own ticket printer cannot take a ticket back: it prints only once the order is stored.
TEST(OrderConfirmation, DirectPrinterTicketsPrintOnlyAfterTheCommit) {
    struct Lpt : LocalTicketPrinter {
        int prints = 0;
        void print(const printfile::PrintFile&) override { ++prints; }
    };
    for (const bool commitFails : {false, true}) {
        SCOPED_TRACE(commitFails);
        QueueSite s;
        Lpt lpt;
        printRouterServices().parallel = &lpt;
        fiscalDevice().NameHD = "PARA";
        int printsAtCommit = -1;
        setOrderConfirmStageHook([&](ConfirmStage stage) {
            if (stage == ConfirmStage::TicketsQueued && commitFails) throw AppError(3260, "Could not update; currently locked");
            if (stage == ConfirmStage::Committed) printsAtCommit = lpt.prints;
        });
        killedOrderRows(s.window);
        ModalScript script;
        if (commitFails) script.expect("FrmNewMsgBox").click("CmdRiprova");
        else script.expect("frmInfo");
        const OrderConfirmResult r = EffettuaScritturaDB("", s.window, 0);
        EXPECT_EQ(r.saved, !commitFails);
        EXPECT_EQ(r.printed, !commitFails);
        EXPECT_EQ(openOrderRows(), commitFails ? 0 : 6);
        EXPECT_EQ(printsAtCommit, commitFails ? -1 : 0);
        EXPECT_EQ(lpt.prints, commitFails ? 0 : 2);  // one ticket per centre
        EXPECT_EQ(queuedTickets(), 0);
    }
}

}  // namespace
