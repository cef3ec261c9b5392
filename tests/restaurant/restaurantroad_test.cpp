// The restaurant's road on the demo site, as a waiter walks it: a free table opened on the plan,
// two dishes added from the order window's pages, the order confirmed; then the table opened again.
#include "demostation.h"
#include "modalscript.h"
#include "ordersheet.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "restaurant/startup/restaurantcleanup.h"
#include "realclicks.h"
#include "tableorder.h"
#include "uifixture.h"
#include "core/base/datetext.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationsettings.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/orders/orderconfirmation.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/startup/restaurantwiring.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"
#include "restaurant/tableplan/tableplanroles.h"
#include "restaurant/tableplan/tablevector.h"
#include "fiscal/epson.h"
#include "hotel/dishstock.h"
#include "orderterminal/queueserver.h"
#include "mainwindow/stationpolling.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/splitwindow.h"
#include "restaurant/bill/invoicewindow.h"
#include "documents/invoices/frmfatture.h"
#include "restaurant/dishes/dishwindow.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurant/dishes/variantwindow.h"
#include "restaurant/guests/takeaway.h"
#include "restaurant/guests/weightpad.h"
#include "core/base/settingrules.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/bill/takingsimport.h"
#include "restaurant/orders/ordercounter.h"
#include "platform/textfile.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/takings.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "mainwindow/frmprincipale.h"
#include "cashdesk/history/storicoscontrino.h"
#include "core/forms/receipthistory.h"
#include "masterdata/departments.h"
#include "reports/restauranttakings/restauranttakings.h"
#include "childprocess.h"
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A tap on the category page, then on the dish.
void addDish(OrderForm& w, const QString& category, const QString& dish) {
    QPushButton* page = keyWithCaption(w.cmdGenere, category);
    ASSERT_NE(page, nullptr) << category.toStdString();
    page->click();
    QPushButton* b = keyWithCaption(w.txtPiattoNew, dish);
    ASSERT_NE(b, nullptr) << dish.toStdString();
    b->click();
}

QStringList dishCodes(qint32 order) {
    QStringList codes;
    QSqlQuery q = dbZorid.query("SELECT CodPiatto, numpiattiordinati FROM TabellaOrdiniCucina WHERE NumOrdine = ? "
                                "ORDER BY OrdinePiatto",
                                {order});
    while (q.next()) codes << q.value(0).toString() + " x" + q.value(1).toString();
    return codes;
}

// The print queue's rows, each "port: ticket lines" (the ticket file read back, "Fine" and blank
// lines left out).
QStringList queuedTickets() {
    QStringList out;
    QSqlQuery q = DbTarvo.query("SELECT NumPorta, NomeFile FROM CodaComandi ORDER BY rowid");
    while (q.next()) {
        QFile f(platform::localPath(q.value(1).toString()));
        QStringList lines;
        if (f.open(QIODevice::ReadOnly))
            for (const QString& l : QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
                if (l != "Fine") lines << l;
        out << q.value(0).toString() + ": " + lines.join(" | ");
    }
    return out;
}

QString dishCode(const QString& shortName) {
    return dbZorid.scalar("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ?", {shortName}).toString();
}

// On the English demo site: the first table of the room shown, opened with a waiter, two covers
// and Tagliatelle, then whatever `more` adds, confirmed; its order number.
qint32 tagliatelleAtTheFirstTable(const std::function<void(OrderForm&)>& more) {
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        addDish(w, "Primi", "Tagliatelle");  // the site's own category name, in either language
        more(w);
        w.SSConfermaMod->click();
    });
    script.expect("frmInfo").optional();
    tablePlanForm().Command1.find(table)->click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
    return dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(table)}).toInt();
}

}  // namespace

TEST(RestaurantRoad, OpenTableAddDishesConfirmAndReopen) {
    DemoStation site;
    ASSERT_TRUE(site.created) << site.error.toStdString();
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ASSERT_EQ(site.first->objectName(), "frmnewstanza");
    TablePlanForm& plan = tablePlanForm();
    ASSERT_EQ(&plan, site.first);

    // The first table of the room shown, free.
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ASSERT_GT(table, 0) << room.toStdString();
    QPushButton* tableButton = plan.Command1.find(table);
    ASSERT_NE(tableButton, nullptr);
    const StationSettings& colours = stationSettings();
    EXPECT_EQ(backColor(tableButton), static_cast<WinColor>(colours.ColoreLibero));
    ASSERT_GT(VettoreTavoli.size(), 1u);  // the vector filled at load carries the colours read after it
    EXPECT_EQ(VettoreTavoli.front().ColoreStato, colours.ColoreLibero);

    const QString tagliatelle = dishCode("Tagliatelle"), margherita = dishCode("Margherita");
    QStringList entered;  // the rows' line identities as the dish keys made them
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_EQ(site.lock(table).toUpper(), "OPEN");
        EXPECT_EQ(w.text("txtTavolo"), QString::number(table));
        EXPECT_EQ(w.text("txtsala"), room);
        EXPECT_EQ(w.text("txtComanda"), "0");
        EXPECT_EQ(w.LstPortate().count(), 0);
        // The waiter and the covers, then a first course and a pizza.
        ASSERT_GT(w.cbCamerieri->count(), 0);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        addDish(w, "Primi", "Tagliatelle");
        addDish(w, "Pizze", "Margherita");
        addDish(w, "Pizze", "Margherita");
        ASSERT_EQ(w.LstPortate().count(), 2);
        for (int i = 1; i <= 2; ++i) entered << w.LstPortate().item(i).SubItems(col::IdPiatto);
        w.SSConfermaMod->click();
    });
    script.expect("frmInfo");  // "INSERIMENTO EFFETTUATO CON SUCCESSO"
    tableButton->click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].texts["lblMsg"], "INSERIMENTO EFFETTUATO CON SUCCESSO");

    // The order is stored with its two rows, the table is occupied and its lock given back.
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?",
                                        {QString::number(table)}).toInt();
    ASSERT_GT(order, 0);
    EXPECT_EQ(dishCodes(order), QStringList({tagliatelle + " x1", margherita + " x2"}));
    EXPECT_EQ(dbZorid.scalar("SELECT NumCoperti FROM TabellaTavoloCamerieri WHERE NumOrdine = ?", {order}).toInt(), 2);
    EXPECT_EQ(site.lock(table), "Close");
    const QString t = QString::number(table);
    // One ticket per production centre, on the centre's port, with the table, covers and its dishes.
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.size(), 2) << tickets.join("\n").toStdString();
    const struct {
        const char *port, *centre, *line, *other;
    } due[] = {{"1: ", "|HCucina ", "|H 1 Tagliatelle", "Margherita"}, {"2: ", "|HPizzeria ", "|H 2 Margherita", "Tagliatelle"}};
    for (int i = 0; i < 2; ++i) {
        const QString& ticket = tickets[i];
        EXPECT_TRUE(ticket.startsWith(due[i].port) && ticket.contains(due[i].centre) && ticket.contains(due[i].line) &&
                    ticket.contains("Tavolo: " + t + " ") && ticket.contains("Coperti:  2") && !ticket.contains(due[i].other))
            << ticket.toStdString();
    }
    EXPECT_TRUE(plan.isVisible());
    EXPECT_TRUE(tableButton->isEnabled());
    EXPECT_EQ(backColor(tableButton), static_cast<WinColor>(colours.ColoreOccupato));

    // Opened again: the stored order is in the window; leaving it changes nothing.
    ModalScript again;
    again.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_EQ(w.text("txtComanda"), QString::number(order));
        EXPECT_EQ(w.text("txtCoperti"), "2");
        ListModel& rows = w.LstPortate();
        ASSERT_EQ(rows.count(), 2);
        EXPECT_EQ(rows.item(1).SubItems(col::CodPiatto), tagliatelle);
        EXPECT_EQ(rows.item(2).SubItems(col::CodPiatto), margherita);
        EXPECT_EQ(rows.item(2).SubItems(col::Qta), "2");
        EXPECT_EQ(rows.item(1).SubItems(col::Stato), "Nor");
        // A line keeps the identity it was entered with: the dish code and its four variant slots,
        // by which the bill finds the line's stored row.
        EXPECT_EQ(entered, QStringList({rows.item(1).SubItems(col::IdPiatto), rows.item(2).SubItems(col::IdPiatto)}))
            << entered.join(' ').toStdString();
        EXPECT_EQ(entered.value(0), tagliatelle + "0000") << entered.join(' ').toStdString();
        w.SSAnnulla->click();
    });
    again.expect("frmInfo");  // "Nessuna Modifica effettuata"
    tableButton->click();
    EXPECT_EQ(again.pending(), 0);
    EXPECT_EQ(dishCodes(order), QStringList({tagliatelle + " x1", margherita + " x2"}));
    EXPECT_EQ(queuedTickets().size(), 2);
    EXPECT_EQ(site.lock(table), "Close");
    EXPECT_EQ(backColor(tableButton), static_cast<WinColor>(colours.ColoreOccupato));
    // The dishes are not among the in-memory products on this site, so the kitchen routing finds
    // their centres in the dish table and says so in the log; nothing else is logged.
    const QStringList logged = site.errors().split("\r\n", Qt::SkipEmptyParts);
    EXPECT_TRUE(logged.filter("Cod piatto non trovato in ram").size() == logged.size()) << site.errors().toStdString();
}

// A table opened by customer code: the plan prepares the real order window for the customer.
// A stored dish removed from the order goes to its kitchen as a removal, under the table and the
// covers of the window it was removed in; the other centre gets nothing.
TEST(RestaurantRoad, ARemovedStoredDishReachesItsKitchenAsARemoval) {
    DemoStation site;
    ASSERT_TRUE(site.created) << site.error.toStdString();
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    QPushButton* tableButton = tablePlanForm().Command1.find(table);
    ASSERT_NE(tableButton, nullptr);
    {
        ModalScript script;
        script.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.cbCamerieri->setCurrentIndex(0);
            w.txtCoperti->setText("3");
            addDish(w, "Primi", "Tagliatelle");
            addDish(w, "Pizze", "Margherita");
            w.SSConfermaMod->click();
        });
        script.expect("frmInfo");
        tableButton->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
    }
    const int before = queuedTickets().size();
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_EQ(w.LstPortate().count(), 2);
        w.LstPortate().select(1);
        w.cmdEliminaPortata_Click();
        ASSERT_EQ(w.LstPortate().count(), 1);
        w.SSConfermaMod->click();
    });
    script.expect("frmMotivoEli").click("CmdOk");
    script.expect("FrmNewMsgBox").optional().click("CmdOk");
    script.expect("frmInfo").optional();
    tableButton->click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
    const QStringList tickets = queuedTickets().mid(before);
    ASSERT_EQ(tickets.size(), 1) << tickets.join("\n").toStdString();
    const QString& ticket = tickets[0];
    EXPECT_TRUE(ticket.startsWith("1: ") && ticket.contains("|HCucina ") && ticket.contains("Tagliatelle") &&
                ticket.contains("ELIMINARE") && ticket.contains("Tavolo: " + QString::number(table) + " ") &&
                ticket.contains("Coperti:  3") && !ticket.contains("Margherita"))
        << ticket.toStdString();
}

TEST(RestaurantRoad, TableOpenedForACustomer) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    // The customer-code window is still to come (its placeholder says so and returns): a bare
    // window stands in for it, where the user picks customer 42.
    registerFormFactory("frmInserimentoCodiceCliente", [] { return new Form(); });
    ModalScript script;
    script.expect("frmInserimentoCodiceCliente").then([](Form& f) {
        f.Tag = "42";
        f.Hide();
    });
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_EQ(w.text("TxtCodCliente"), "00042");
        EXPECT_EQ(w.lblsala->text(), "CLIENTE");
        EXPECT_EQ(w.text("txtsala"), room);
        EXPECT_FALSE(w.txtsala->isVisibleTo(&w));
        EXPECT_EQ(w.text("txtData"), site.clock.now().date().toString("dd/MM/yyyy"));
        EXPECT_EQ(w.text("txtTavolo"), QString::number(table));
        EXPECT_FALSE(w.text("cbCamerieri").isEmpty());
        w.SSAnnulla->click();
    });
    script.expect("frmInfo");
    tablePlanForm().AttivaPresaComandaESC(static_cast<qint16>(table));
    EXPECT_EQ(script.pending(), 0);
    // The demo's table labels carry no "Cop" for the covers: that one step is logged, nothing else.
    const QStringList logged = site.errors().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(logged.size(), 1) << site.errors().toStdString();
    EXPECT_TRUE(logged[0].contains("Err.N.:5 *-frmnewstanza-AttivaPresaComandaESC")) << logged[0].toStdString();
}

// The order window counts the in-memory tables from 1 (0: none); the plan from 0 (-1: none). The
// first table of the plan must be reachable, and an unknown one must touch nothing.
TEST(RestaurantWiring, TableEntriesOfTheOrderWindowAndTheConfirmation) {
    UiFixture site;
    installRestaurantWiring();
    VettoreTavoli = {{"7", "Sala", "T7", 0, 100}, {"9", "Sala", "T9", 0, 100}, {}};
    OrderWindowServices& order = orderWindowServices();
    struct Case {
        qint16 table;
        int entry;
    } cases[] = {{7, 1}, {9, 2}, {8, 0}};
    for (const Case& c : cases) EXPECT_EQ(order.CercapuntDati(c.table), c.entry) << c.table;
    order.setTable(order.CercapuntDati(7), 1, 200);
    EXPECT_EQ(order.tableColour(1), 200);
    EXPECT_EQ(VettoreTavoli[0].StatoConto, 1);
    order.setTableColour(order.CercapuntDati(9), 300);
    order.setTable(order.CercapuntDati(8), 1, 400);  // none: nothing changes
    order.setTableColour(0, 400);
    EXPECT_EQ(VettoreTavoli[1].ColoreStato, 300);
    EXPECT_EQ(VettoreTavoli[2].ColoreStato, 0);
    EXPECT_EQ(order.tableColour(0), 0);

    const auto entry = orderConfirmServices().tableEntry("7");
    ASSERT_NE(entry.colour, nullptr);
    EXPECT_EQ(entry.colour, &VettoreTavoli[0].ColoreStato);
    EXPECT_EQ(entry.state, &VettoreTavoli[0].StatoConto);
    for (const char* unknown : {"8", "", "abc"}) EXPECT_EQ(orderConfirmServices().tableEntry(unknown).colour, nullptr) << unknown;
    VettoreTavoli.assign(1, {});
}

namespace {

// Opens a table on the plan and takes its order: the dishes by category, then the confirmation.
void takeOrder(int table, const std::vector<std::pair<QString, QString>>& dishes) { takeTableOrder(table, dishes); }

// The first table of the room the plan shows.
int firstTableOfTheRoom() {
    return dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
}

// A company customer with every datum an invoice asks for.
void fillInvoiceCustomer(frmemissionefattura& w) {
    w.CmbCliente->setEditText("NERI SPA");
    w.txtIndirizzo->setText("Via Roma 5");
    w.txtCitta->setText("40121 Bologna (BO)");
    w.txtPIVA->setText("01234567890");
}

// The table's order window asks for the bill; a button of the bill window is pressed.
void openBill(ModalScript& script, const QString& billButton) {
    script.expect("frmPortateComanda").click("ssConto");
    script.expect("FrmNewConto").click(billButton);
}

qint64 rows(platform::Database& db, const QString& table, const QString& where = QString()) {
    return db.scalar("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where)).toLongLong();
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// pdftotext (its layout kept) or pdfinfo of a PDF file.
QString pdf(const QString& tool, const QString& file) {
    QProcess p;
    p.start(tool, tool == "pdftotext" ? QStringList{"-layout", file, "-"} : QStringList{file});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A first course ordered on the table, then the table settled from its bill with a fiscal receipt.
void orderAndSettleWithAReceipt(int table) {
    takeOrder(table, {{"Primi", "Tagliatelle"}});
    ModalScript script;
    openBill(script, "cmdRicevuta");
    script.expect("frmemissionericevuta").click("cmdConfermaStampa");
    script.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

// "Cerca", a few letters typed in the search box, a tap on the one dish found.
void searchDish(OrderForm& w, const QString& letters) {
    w.CmdCerca->click();
    QTest::keyClicks(w.TxtRicerca, letters);
    ListModel& found = w.LstCercaProdView->model();
    ASSERT_EQ(found.count(), 1) << (found.count() ? found.item(1).SubItems(1).toStdString() : std::string());
    found.select(1);
    w.LstCercaProd_Click();
}

// The order row of the dish given a variant in the variants window (its "Varianti" step:
// chooseVariant), as the window's variants key does: the row chosen, the picker opened, the
// chosen variants into the row.
void giveVariant(OrderForm& w, const QString& code) {
    ListModel& rows = w.LstPortate();
    for (int i = 1; i <= rows.count(); ++i)
        if (rows.item(i).SubItems(col::CodPiatto) == code) rows.select(i);
    ASSERT_GT(rows.selectedIndex(), 0);
    ASSERT_TRUE(ApriVariantiPortata(w.name()));
    ListItem& row = rows.item(rows.selectedIndex());
    for (int k = 0; k < 4; ++k) row.setSubItems(col::Variante + k, VariantiScelte[static_cast<size_t>(k)]);
}

// In the variants window: "+", the variant of that name, "Chiudi".
void chooseVariant(Form& f, const QString& name) {
    auto& v = static_cast<Varianti&>(f);
    v.cmdPiu->click();
    ListModel& list = v.Listvarianti->model();
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).SubItems(1) == name) list.select(i);
    ASSERT_GT(list.selectedIndex(), 0);
    v.Listvarianti_Click();
    v.SSChiudi->click();
}

}  // namespace

// The whole road on the demo site: two tables ordered, their kitchen tickets printed to PDF by the
// order-terminal program, a pre-bill, a fiscal receipt on the simulated printer and an invoice;
// each document recorded once.
TEST(RestaurantRoad, FromTheOrderToTheReceiptAndTheInvoice) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr) << "the demo site prints its fiscal receipts on the simulator";
    const QString room = restaurantState().StanzaCorrente;
    const int first = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, first}).toInt();
    ASSERT_GT(second, first);
    const qint64 receipts = dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toLongLong();
    const qint64 invoices = dbContabilita.scalar("SELECT Fatture FROM Progressivi").toLongLong();
    const QString comande = site.home + "/Comande";
    // The dish's own stock item (material code: the dish code); the shop's items stay as they are.
    const QString tagliatelle = dishCode("Tagliatelle");
    const QString shopStock = "SELECT GROUP_CONCAT(CodMateriale || '=' || Quantità) FROM Magazzino WHERE IdMagazzino <> 100";
    const QString shop = DbBar.scalar(shopStock).toString();
    DbBar.exec(QString::fromUtf8("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, Quantità) VALUES ('', 0, ?, 'Tagliatelle', 10)"),
               {tagliatelle});

    // Two production centres: a ticket each, printed to PDF in the site's Comande folder.
    takeOrder(first, {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}});
    takeOrder(second, {{"Primi", "Tagliatelle"}, {"Secondi", "Tagliata"}});
    EXPECT_EQ(queuedTickets().size(), 3);
    QueueServer server(QueueServer::readConfig(site.home));
    EXPECT_EQ(server.serveOnce(), 3);
    EXPECT_EQ(rows(DbTarvo, "CodaComandi"), 0);
    EXPECT_EQ(filesIn(comande).filter(".pdf").size(), 3) << filesIn(comande).join(",").toStdString();
    // Tickets on an 80 mm roll.
    for (const QString& ticket : filesIn(comande).filter(".pdf")) {
        const QString info = pdf("pdfinfo", comande + "/" + ticket);
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+22[67](\.\d+)? x)"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    }

    // The bill of the first table, its pre-bill printed.
    {
        ModalScript script;
        openBill(script, "CmdPreconto");
        script.expect("FrmNewMsgBox").click("CmdOk");
        tablePlanForm().Command1.find(first)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    // Then closed with a fiscal receipt.
    const int opened = printer->methods().count(epsondisp::OpenFiscalReceipt);
    {
        ModalScript script;
        openBill(script, "cmdRicevuta");
        script.expect("frmemissionericevuta").click("cmdConfermaStampa");
        script.expect("frmInfo");  // "Concluso stampa ricevuta"
        tablePlanForm().Command1.find(first)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(printer->methods().count(epsondisp::OpenFiscalReceipt), opened + 1);
    // The second table closed with an invoice.
    {
        ModalScript script;
        openBill(script, "cmdFattura");
        script.expect("frmemissionefattura").click("CmdConfermaFatt");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Dati del Cliente incompleti o mancanti! Stampare comunque?"
        // The invoice is handed to the invoice-from-receipts window, told first, left with "Esci".
        script.expect("frmInfo");
        script.expect("frmFatture").click("CmdClose");
        tablePlanForm().Command1.find(second)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        QStringList notices;
        for (const ShownDialog& d : script.shown())
            if (d.name == "frmInfo") notices << d.texts.value("lblMsg");
        EXPECT_EQ(notices, QStringList{"Fattura emessa: la fattura passa ora a Emissione Fattura da Scontrino"});
    }
    // The order-terminal program prints the pre-bill and the invoice too.
    const int printed = server.serveOnce();
    EXPECT_EQ(rows(DbTarvo, "CodaComandi"), 0);
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(filesIn(comande).filter(".pdf").size(), 5) << filesIn(comande).join(",").toStdString();
    EXPECT_EQ(filesIn(comande).filter("Fattura").size(), 1) << filesIn(comande).join(",").toStdString();
    ASSERT_EQ(filesIn(comande).filter(QRegularExpression("^Preconto\\d+\\.pdf$")).size(), 1) << filesIn(comande).join(",").toStdString();

    // Each PDF beside the print file it comes from, where the README says.
    EXPECT_TRUE(QFile::exists(site.home + "/Stampe/Fattura1.txt"));
    EXPECT_EQ(filesIn(site.home + "/Stampe").filter(QRegularExpression("^Stampa\\d+\\.txt$")).size(), 3);
    EXPECT_TRUE(QFile::exists(site.home + "/Drives/C/Vexano/BckP/" + filesIn(comande).filter("Preconto").first().replace(".pdf", ".txt")));
    // The pre-bill: the total under the lines' amounts, nothing after the closing phrases.
    const QStringList preBill = pdf("pdftotext", comande + "/" + filesIn(comande).filter("Preconto").first()).split('\n');
    const auto amountEnd = [&](const QString& start) {
        for (const QString& l : preBill)
            if (l.trimmed().contains(QRegularExpression("^" + start))) return QString(l).remove(QRegularExpression("\\s+$")).size();
        return qsizetype(-1);
    };
    EXPECT_GT(amountEnd("1\\s+Tagliatelle"), 0) << preBill.join('\n').toStdString();
    EXPECT_EQ(amountEnd("Totale:"), amountEnd("1\\s+Tagliatelle")) << preBill.join('\n').toStdString();
    EXPECT_FALSE(preBill.contains(QRegularExpression(R"(^\s*\.\s*$)"))) << preBill.join('\n').toStdString();
    // The invoice: the seller's data, a dish name on one line of the form, every amount in one form.
    const QString invoice = pdf("pdftotext", comande + "/" + filesIn(comande).filter("Fattura").first());
    EXPECT_TRUE(invoice.contains("Trattoria da Ornella")) << invoice.toStdString();
    EXPECT_TRUE(invoice.contains("03187650378")) << invoice.toStdString();
    EXPECT_TRUE(invoice.contains(QRegularExpression(R"(1\s+Tagliata di manzo all\s+\d+,\d\d)"))) << invoice.toStdString();
    EXPECT_FALSE(invoice.contains("rucola")) << invoice.toStdString();
    EXPECT_TRUE(invoice.contains(QRegularExpression(R"(\d,\d\d)"))) << invoice.toStdString();
    EXPECT_FALSE(invoice.contains(QRegularExpression(R"(\d\.\d\d\b)"))) << invoice.toStdString();

    // Each document recorded once: the receipt and the invoice with their lines, the history of
    // both orders, the counters one step on.
    EXPECT_EQ(rows(dbContabilita, "Scontrini"), 1);
    EXPECT_EQ(rows(dbContabilita, "RicevuteStFiscale"), 1);
    EXPECT_EQ(rows(dbContabilita, "Fatture"), 1);
    EXPECT_EQ(rows(dbContabilita, "StoricoComande"), 4);
    EXPECT_EQ(dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toLongLong(), receipts + 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT Fatture FROM Progressivi").toLongLong(), invoices + 1);
    EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), 0);
    EXPECT_EQ(rows(dbZorid, "TabellaOrdiniCucina"), 0);
    EXPECT_EQ(rows(DbContabilitaCassa, "Scontrini"), 1);
    // The receipt's sale lines and stock rows name the dishes' own products, not shop articles.
    {
        QStringList barcodes, articles;
        QSqlQuery q = DbPuntoCassa.query("SELECT CodBarre FROM MovimentiScarico ORDER BY rowid");
        while (q.next()) barcodes << q.value(0).toString();
        QSqlQuery a = DbContabilitaCassa.query("SELECT CodArticolo FROM Movimenti WHERE Qta > 0 ORDER BY rowid");
        while (a.next()) articles << DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = ?", {a.value(0)}).toString();
        const QStringList dishes{dishBarcode(tagliatelle), dishBarcode(dishCode("Margherita")), dishBarcode(dishCode("Tagliata"))};
        EXPECT_FALSE(barcodes.isEmpty());
        EXPECT_FALSE(articles.isEmpty());
        for (const QString& b : barcodes + articles) EXPECT_TRUE(dishes.contains(b)) << b.toStdString() << " of " << barcodes.join(",").toStdString();
    }
    EXPECT_DOUBLE_EQ(DbBar.scalar(QString::fromUtf8("SELECT Quantità FROM Magazzino WHERE CodMateriale = ?"), {tagliatelle}).toDouble(), 8);
    DbBar.exec("DELETE FROM Magazzino WHERE CodMateriale = ?", {tagliatelle});
    EXPECT_EQ(DbBar.scalar(shopStock).toString(), shop);
    // The other dishes leave their items in the restaurant-menu warehouse, once each.
    EXPECT_EQ(DbBar.scalar(QString::fromUtf8("SELECT GROUP_CONCAT(Descrizione || '=' || CAST(Quantità AS INTEGER)) FROM "
                                             "(SELECT * FROM Magazzino WHERE IdMagazzino = 100 AND Quantità <> 0 ORDER BY Descrizione)"))
                  .toString(),
              "Margherita=-1,Tagliata=-1");
    EXPECT_TRUE(site.errors().isEmpty() || site.errors().split("\r\n", Qt::SkipEmptyParts).filter("Cod piatto non trovato in ram").size() ==
                                                site.errors().split("\r\n", Qt::SkipEmptyParts).size())
        << site.errors().toStdString();
}


namespace {

// A station that closes the bill of the table args[1] on the demo site args[0], with a fiscal
// receipt or (args[3] "plain") without a document, and is killed at stage args[2]: "till:<n>" a
// stage of the till's close, "table:<n>" one of the table's close.
ORDALIS_TEST_CHILD(closeTableAndDie) {
    platform::ManualClock clock;
    platform::ScopedClock scoped{clock};
    const QString home = args.value(0);
    const QStringList stage = args.value(2).split(':');
    const int at = stage.value(1).toInt();
    if (stage.value(0) == "till")
        closeStageHook = [at](CloseStage s) {
            if (static_cast<int>(s) == at) std::raise(SIGKILL);
        };
    else
        tableCloseStageHook = [at](TableCloseStage s) {
            if (static_cast<int>(s) == at) std::raise(SIGKILL);
        };
    setPrinterNames([] { return QStringList(); });
    resetStationState();
    installRestaurantWiring();
    QString error;
    if (!startStation(home, &error)) return 2;
    ModalScript script;
    if (args.value(3) == "plain") {
        openBill(script, "ChiudiComanda");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di chiudere la Comanda e rendere il tavolo libero?"
    } else {
        openBill(script, "cmdRicevuta");
        script.expect("frmemissionericevuta").click("cmdConfermaStampa");
        script.expect("frmInfo");
    }
    tablePlanForm().Command1.find(args.value(1).toInt())->click();
    return 0;  // not killed
}

// An order of two dishes taken on the first table of the room shown; the station then stops and a
// child station closes that table (kind "fiscal" or "plain") and is killed at stage; the station
// is started again. *table: the table.
void orderThenCloseInAKilledStation(DemoStation& site, const char* stage, const char* kind, int* table) {
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    *table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    takeOrder(*table, {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}});
    ASSERT_GT(dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri").toInt(), 0);
    UiFixture::stopStation(site.home);

    std::unique_ptr<QProcess> child(startTestChild("closeTableAndDie", {site.home, QString::number(*table), stage, kind}));
    ASSERT_TRUE(child->waitForFinished(120000));
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit) << child->readAllStandardError().toStdString();
    resetStationState();
    installRestaurantWiring();
    ASSERT_NE(startStation(site.home, &site.error), nullptr) << site.error.toStdString();
}

}  // namespace

// A station killed at any step of closing a table with a fiscal receipt leaves the close done or
// not done; the next close of that table records it once and never prints a second receipt.
TEST(RestaurantRoad, AStationKilledDuringTheFiscalCloseLeavesItWholeOrAbsent) {
    struct Case {
        const char* stage;
        bool printed;  // the receipt came out before the station stopped
        bool booked;   // the till's books hold the sale
        bool closed;
    };
    const Case cases[] = {
        {"table:0", false, false, false},  // marked, not printed
        {"till:1", false, false, false},   // the till about to send the receipt
        {"till:2", true, false, false},    // printed, the till's sale not booked
        {"table:1", true, true, false},    // printed and booked by the till
        {"table:2", true, true, false},    // inside the close's unit
        {"table:3", true, true, true},     // committed
    };
    // The till's own books (Dati\DbContabilita): the receipt and its two dish lines, once.
    const auto tillBooks = [](qint64 n) {
        EXPECT_EQ(rows(DbContabilitaCassa, "Scontrini"), n);
        EXPECT_EQ(rows(DbContabilitaCassa, "Movimenti", "Qta > 0"), 2 * n);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        DemoStation site;
        const qint64 counter = dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toLongLong();
        int table = 0;
        orderThenCloseInAKilledStation(site, c.stage, "fiscal", &table);
        if (HasFatalFailure()) return;
        const auto recorded = [&](qint64 n) {
            EXPECT_EQ(rows(dbContabilita, "RicevuteStFiscale"), n);
            EXPECT_EQ(rows(dbContabilita, "Scontrini"), n);
            EXPECT_EQ(rows(dbContabilita, "VociFatture"), n);
            EXPECT_EQ(rows(dbContabilita, "StoricoComande") > 0, n > 0);
            EXPECT_EQ(dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toLongLong(), counter + n);
            EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), 1 - n);
            EXPECT_EQ(rows(dbZorid, "TabellaOrdiniCucina") > 0, n == 0);
        };
        recorded(c.closed ? 1 : 0);
        tillBooks(c.booked ? 1 : 0);
        if (c.closed) continue;
        EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri", "ScontrinoInCorso <> 0"), 1);

        // Closed again: the operator says whether the receipt came out; it is printed only if not.
        auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
        ASSERT_NE(printer, nullptr);
        const int opened = printer->methods().count(epsondisp::OpenFiscalReceipt);
        ModalScript script;
        // The stopped station left its table open: the warning, and "Annulla" opens it all the same.
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        openBill(script, "cmdRicevuta");
        script.expect("frmemissionericevuta").click("cmdConfermaStampa");
        script.expect("FrmNewMsgBox").click(c.printed ? "CmdOk" : "cmdAnnulla");
        script.expect("frmInfo");
        tablePlanForm().Command1.find(table)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"],
                  "Attenzione!!! Altra postazione ha aperto lo stesso tavolo. Aspettare e/o verificare") << seen(script);
        EXPECT_TRUE(script.shown()[4].texts["LblTitolo"].contains("uscito dalla stampante")) << seen(script);
        EXPECT_EQ(printer->methods().count(epsondisp::OpenFiscalReceipt), opened + (c.printed ? 0 : 1));
        recorded(1);
        // "Sì" books the sale the till kept for the table, once; a sale already booked is not again.
        tillBooks(1);
    }
}

// A table settled with a fiscal receipt, then invoiced from that receipt: the invoice lists the
// receipt's dishes once, by their own names, with the restaurant's department and VAT, and its
// total is the receipt's. The table is the first of the room and its receipt the till's first of
// the day, so the till's sale carries the table's number as its own.
TEST(RestaurantRoad, AnInvoiceFromATablesFiscalReceiptListsItsDishesOnce) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site("ZORID", language);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        ASSERT_TRUE(fiscalDevice().fiscalPrinter());
        const int table = firstTableOfTheRoom();
        takeOrder(table, {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}});
        {
            ModalScript script;
            script.expect("frmPortateComanda").click("ssConto");
            script.expect("FrmNewConto").then([](Form& f) {
                auto& w = static_cast<FrmNewConto&>(f);
                w.txtImportoSconto->setText(amountRegionalText(platform::Currency::fromText("1.00")));
                w.cmdRicevuta->click();
            });
            script.expect("frmemissionericevuta").click("cmdConfermaStampa");
            script.expect("frmInfo");
            tablePlanForm().Command1.find(table)->click();
            ASSERT_EQ(script.pending(), 0) << seen(script);
        }
        const QString number = dbContabilita.scalar("SELECT CodRicevuta FROM RicevuteStFiscale").toString();
        ASSERT_FALSE(number.isEmpty());
        // The till's sale took the table's number: the lookup by number finds it as well.
        ASSERT_EQ(DbContabilitaCassa.scalar("SELECT MIN(NroScontrino) FROM Movimenti").toInt(), table);
        const platform::Currency receipt = centsFromStored(dbContabilita.scalar("SELECT Totale FROM RicevuteStFiscale"));
        const auto price = [](const char* dish) {
            return centsFromStored(dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE NomeAbb = ?", {QString(dish)}));
        };
        ASSERT_EQ(receipt, price("Tagliatelle") + price("Margherita") - platform::Currency::fromText("1.00"));
        const QDate today = platform::now().date();
        const DocumentTakings before = documentTakings(today, today, false);

        QStringList listed;
        QString total;
        ModalScript script;
        script.expect("frmFatture").then([&](Form& f) {
            auto& w = static_cast<frmFatture&>(f);
            ASSERT_EQ(w.LstRicevute->model().count(), 1);
            EXPECT_EQ(w.LstRicevute->model().item(1).Text, number);
            w.LstRicevute->model().select(1);
            w.LstRicevute_Click();
            for (const invoices::Row& r : w.rows()) listed << r.descrizione + "|" + r.quantita + "|" + r.prezzo + "|" + r.reparto + "|" + r.iva;
            total = w.TotTotaleFattura->text();
            w.txtIntesta->setEditText("NERI SPA");
            w.txtIndirizzo->setText("Via Roma 5");
            w.txtCitta->setText("40121 Bologna (BO)");
            w.txtPIVA->setText("01234567890");
            w.OpStampa.at(1)->setChecked(true);  // through the pre-bill printer
            w.CmdStampaFattura->click();
            w.CmdClose->click();
        });
        form<frmPrincipale>().clickButton("CmdFattureScontrino");
        EXPECT_EQ(script.pending(), 0) << seen(script);

        const QString rate = QString::number(restaurantVatRate());
        EXPECT_EQ(listed, (QStringList{"Tagliatelle|1|" + amountText(price("Tagliatelle"), false) + "|1|" + rate,
                                       "Margherita|1|" + amountText(price("Margherita"), false) + "|1|" + rate,
                                       parolaChiave("Sconto") + "|1|" + amountText(-platform::Currency::fromText("1.00"), false) + "|1|" + rate}))
            << listed.join("\n").toStdString();
        EXPECT_EQ(total, amountRegionalText(receipt));
        // The invoice recorded holds the receipt's total; the takings count the sale once.
        EXPECT_EQ(centsFromStored(dbContabilita.scalar("SELECT Totale FROM Fatture")), receipt);
        const DocumentTakings after = documentTakings(today, today, false);
        EXPECT_EQ(after.amount[10], receipt);
        EXPECT_EQ(after.amount[5] + after.amount[10], before.amount[5] + before.amount[10]);
        // The receipt history shows the sale once on either side: the table's receipt by its
        // dishes, the till's receipt of the table's number by its own lines.
        for (const auto& [kind, shown] : {std::pair{HistoryKind::RestaurantFiscalReceipts, number}, {HistoryKind::CashDesk, QString::number(table)}}) {
            receiptHistory().open({kind, shown, today, vbModeless});
            auto& h = form<StoricoScontrino>();
            const ListModel& documents = h.LstScontrini->model();
            int at = 0;
            for (int i = 1; i <= documents.count(); ++i)
                if (documents.item(i).Text.trimmed() == shown) at = i;
            ASSERT_GT(at, 0) << historyKindText(kind).toStdString();
            h.LstScontrini->model().select(at);
            h.LstScontrini_Click();
            EXPECT_EQ(h.LstArticoli->model().count(), 3) << historyKindText(kind).toStdString();
            EXPECT_TRUE(h.LabelTotArticoli->text().endsWith(amountDisplay(receipt))) << h.LabelTotArticoli->text().toStdString();
            h.Unload();
        }
    }
}

// The same for a table closed without a document: its takings line, history and stock, and the
// order's deletion are kept once; the takings line stands only for a close that committed, and a
// station stopped between the commit and the line writes it at the next start.
TEST(RestaurantRoad, AStationKilledDuringAPlainCloseLeavesItWholeOrAbsent) {
    for (const auto& [stage, closed] :
         {std::pair<const char*, bool>{"table:2", false}, {"table:3", true}, {"table:4", true}}) {
        SCOPED_TRACE(stage);
        DemoStation site;
        int table = 0;
        orderThenCloseInAKilledStation(site, stage, "plain", &table);
        if (HasFatalFailure()) return;
        const auto takings = [] {
            return platform::fileExists(takingsFilePath()) ? platform::readLines(takingsFilePath()).size() : 0;
        };
        EXPECT_EQ(takings(), closed ? 1 : 0);
        EXPECT_EQ(rows(dbZorid, "PendingTakingsLines"), 0);
        EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), closed ? 0 : 1);
        if (closed) continue;

        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // the stopped station left its table open
        openBill(script, "ChiudiComanda");
        script.expect("FrmNewMsgBox").click("CmdOk");
        tablePlanForm().Command1.find(table)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(takings(), 1);
        EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), 0);
    }
}

// Two bills closed without a document on one day under one order number (the order counter set
// back to 0 from the till's set-up once no table was open): each leaves its own takings line, and
// the takings read both.
TEST(RestaurantRoad, TwoPlainClosesUnderOneOrderNumberOnOneDayBothReachTheTakings) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int first = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, first}).toInt();
    const auto orderAndClose = [&](int table, const QString& category, const QString& dish) {
        takeOrder(table, {{category, dish}});
        const qint64 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?",
                                            {QString::number(table)}).toLongLong();
        ModalScript script;
        openBill(script, "ChiudiComanda");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di chiudere la Comanda e rendere il tavolo libero?"
        tablePlanForm().Command1.find(table)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        return order;
    };
    const qint64 lunch = orderAndClose(first, "Primi", "Tagliatelle");
    AzzeraProgressivoOrdini();
    const qint64 dinner = orderAndClose(second, "Pizze", "Margherita");
    ASSERT_EQ(dinner, lunch);
    EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), 0);

    const platform::Currency tagliatelle = amountFromText(dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE NomeAbb = 'Tagliatelle'").toString());
    const platform::Currency margherita = amountFromText(dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE NomeAbb = 'Margherita'").toString());
    const QStringList saldi = platform::readLines(takingsFilePath());
    ASSERT_EQ(saldi.size(), 2) << saldi.join("\n").toStdString();
    EXPECT_EQ(amountFromText(parseTakingsLine(saldi[0]).values.amount), tagliatelle);
    EXPECT_EQ(amountFromText(parseTakingsLine(saldi[1]).values.amount), margherita);
    const QString today = platform::now().date().toString("dd/MM/yyyy");
    ASSERT_TRUE(ImportaDaSaldi(today, today));
    EXPECT_EQ(rows(dbZorid, "AppoCont"), 2);
}

// Five prices no binary fraction holds, stored the way an older site stored them (single
// precision), on the program's own wiring: ordered, the table reopened and one more dish added,
// then closed with a fiscal receipt or without a document. The printer, the receipt records, the
// takings summary's receipts and the takings line get every price to the cent.
TEST(RestaurantRoad, FivePricesReachTheReceiptAndTheTakingsToTheCent) {
    const std::pair<const char*, const char*> prices[] = {
        {"Tagliatelle", "2.30"}, {"Margherita", "4.10"}, {"Acqua", "0.70"}, {"Tagliata", "12.90"}, {"Lambrusco", "1234.50"}};
    const platform::Currency total = platform::Currency::fromText("1254.50");
    for (const bool fiscal : {true, false}) {
        SCOPED_TRACE(fiscal);
        DemoStation site;
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        for (const auto& [dish, price] : prices)
            dbZorid.exec("UPDATE TabellaPiatti SET CostoMenu = ? WHERE NomeAbb = ?",
                         {double(float(platform::Currency::fromText(price).toDouble())), dish});
        const auto restart = [&] {
            UiFixture::stopStation(site.home);
            resetStationState();
            installRestaurantWiring();
            ASSERT_NE(startStation(site.home, &site.error), nullptr) << site.error.toStdString();
        };
        restart();
        if (HasFatalFailure()) return;
        const QString room = restaurantState().StanzaCorrente;
        const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
        takeOrder(table, {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}, {"Bevande", "Acqua"}, {"Secondi", "Tagliata"}});
        restart();
        if (HasFatalFailure()) return;
        takeOrder(table, {{"Bevande", "Lambrusco"}});  // reopened: the stored lines go back through the window

        auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
        ASSERT_NE(printer, nullptr);
        printer->calls.clear();
        {
            ModalScript script;
            if (fiscal) {
                openBill(script, "cmdRicevuta");
                script.expect("frmemissionericevuta").click("cmdConfermaStampa");
                script.expect("FrmNewMsgBox").click("CmdOk");  // "Importo scontrino maggiore di € 150 - Proseguire comunque?"
                script.expect("frmInfo");
            } else {
                openBill(script, "ChiudiComanda");
                script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di chiudere la Comanda e rendere il tavolo libero?"
            }
            tablePlanForm().Command1.find(table)->click();
            EXPECT_EQ(script.pending(), 0) << seen(script);
        }
        EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), 0);
        if (!fiscal) {
            // A close without a document: its takings line.
            const QStringList saldi = platform::readLines(takingsFilePath());
            ASSERT_EQ(saldi.size(), 1);
            EXPECT_EQ(amountFromText(parseTakingsLine(saldi[0]).values.amount), total);
            continue;
        }
        QStringList sold;
        for (const EpsonSimulator::Call& c : printer->calls)
            if (c.dispId == epsondisp::SellItem) sold << c.args.value(3).value<platform::Currency>().toText(2);
        sold.sort();
        EXPECT_EQ(sold, (QStringList{"0.70", "12.90", "1234.50", "2.30", "4.10"}));
        EXPECT_EQ(centsFromStored(dbContabilita.scalar("SELECT Totale FROM Scontrini")), total);
        EXPECT_EQ(centsFromStored(DbContabilitaCassa.scalar("SELECT SUM(Valore) FROM Movimenti")), total);
        ListModel receipts;
        loadLISTA(platform::now().date(), platform::now().date(), receipts, nullptr);
        ASSERT_EQ(receipts.count(), 1);
        EXPECT_EQ(amountFromText(receipts.item(1).Text), total);
    }
}

// A dish found through "Cerca" goes the road of a tapped one: saved under its code, queued for its
// production centre and printed on the kitchen's ticket by the order-terminal program. So does the
// site's automatic dish, which the window adds by its name alone, one per cover, and a dish found
// for an order already saved.
TEST(RestaurantRoad, ADishFoundBySearchOrAddedByItselfReachesItsKitchenTicket) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString branzino = dishCode("Branzino");
    const int table = firstTableOfTheRoom();
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        searchDish(w, "bran");
        ASSERT_EQ(w.LstPortate().count(), 1);
        w.SSConfermaMod->click();
    });
    script.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(dbZorid.scalar("SELECT CodPiatto FROM TabellaOrdiniCucina").toString(), branzino);
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.size(), 1) << tickets.join("\n").toStdString();
    EXPECT_TRUE(tickets[0].contains("Branzino")) << tickets[0].toStdString();
    EXPECT_FALSE(site.errors().contains("non trovato")) << site.errors().toStdString();
    QueueServer server(QueueServer::readConfig(site.home));
    EXPECT_EQ(server.serveOnce(), 1);
    const QStringList printed = filesIn(site.home + "/Comande").filter(".pdf");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(pdf("pdftotext", site.home + "/Comande/" + printed[0]).contains("Branzino"));

    // The same order opened again: a pizza found by "Cerca" goes to the pizzeria's ticket.
    const int before = queuedTickets().size();
    ModalScript again;
    again.expect("frmPortateComanda").then([&](Form& f) {
        searchDish(static_cast<OrderForm&>(f), "margh");
        static_cast<OrderForm&>(f).SSConfermaMod->click();
    });
    again.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    EXPECT_EQ(again.pending(), 0) << seen(again);
    const QStringList changed = queuedTickets().mid(before);
    ASSERT_EQ(changed.size(), 1) << changed.join("\n").toStdString();
    EXPECT_TRUE(changed[0].contains("|HPizzeria ") && changed[0].contains("Margherita") && !changed[0].contains("Branzino"))
        << changed[0].toStdString();

    // The site's automatic dish, one per cover, on a new table's order after that change: on the
    // bar's ticket for both covers, and the waiter is told of no dish without a centre.
    stationSettings().PortataAutomatica = "Vero";
    stationSettings().NomePortataAutomatica = "Acqua";
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?",
                                      {restaurantState().StanzaCorrente, table}).toInt();
    const int queued = queuedTickets().size();
    takeTableOrder(second, {{"Primi", "Tagliatelle"}});
    const QStringList added = queuedTickets().mid(queued);
    ASSERT_EQ(added.size(), 2) << added.join("\n").toStdString();
    const QString tickets2 = added.join("\n");
    EXPECT_EQ(added.filter("|HCucina ").filter("Tagliatelle").size(), 1) << tickets2.toStdString();
    EXPECT_EQ(added.filter("|HBar ").filter("|H 2 Acqua").size(), 1) << tickets2.toStdString();
    EXPECT_FALSE(site.errors().contains("non trovato")) << site.errors().toStdString();
    EXPECT_EQ(dbZorid.scalar("SELECT numpiattiordinati FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {dishCode("Acqua")}).toInt(), 2);
}

// A dish ordered with a variant leaves stock by its code, whichever way its table closes: with a
// fiscal receipt, or with "Chiudi Comanda" after its pre-bill (no document): the same dishes, the
// same stock.
TEST(RestaurantRoad, DishesWithAVariantLeaveStockOnAReceiptAndOnAPlainClose) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5)");
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const QString margherita = dishCode("Margherita");
    const auto menuStock = [] {
        return DbBar.scalar(QString::fromUtf8("SELECT GROUP_CONCAT(Descrizione || '=' || CAST(Quantità AS INTEGER)) FROM "
                                              "(SELECT * FROM Magazzino WHERE IdMagazzino = 100 AND Quantità <> 0 ORDER BY Descrizione)"))
            .toString();
    };
    const QString before = menuStock();
    for (const char* close : {"cmdRicevuta", "ChiudiComanda"}) {
        SCOPED_TRACE(close);
        ModalScript order;
        order.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.cbCamerieri->setCurrentIndex(0);
            w.txtCoperti->setText("2");
            addDish(w, "Pizze", "Margherita");
            addDish(w, "Bevande", "Acqua");
            giveVariant(w, margherita);
            w.SSConfermaMod->click();
        });
        order.expect("Varianti").then([](Form& f) { chooseVariant(f, "Formaggio"); });
        order.expect("frmInfo");
        tablePlanForm().Command1.find(table)->click();
        ASSERT_EQ(order.pending(), 0) << seen(order);
        ModalScript bill;
        if (QString(close) == "ChiudiComanda") {
            openBill(bill, "CmdPreconto");
            bill.expect("FrmNewMsgBox").click("CmdOk");
            openBill(bill, "ChiudiComanda");
            bill.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di chiudere la Comanda e rendere il tavolo libero?"
        } else {
            openBill(bill, "cmdRicevuta");
            bill.expect("frmemissionericevuta").click("cmdConfermaStampa");
            bill.expect("frmInfo");
        }
        tablePlanForm().Command1.find(table)->click();
        if (QString(close) == "ChiudiComanda") tablePlanForm().Command1.find(table)->click();
        EXPECT_EQ(bill.pending(), 0) << seen(bill);
        EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri"), 0);
    }
    EXPECT_TRUE(before.isEmpty()) << before.toStdString();
    EXPECT_EQ(menuStock(), "Acqua=-2,Margherita=-2");
}

// A free table comes back from its order occupied; once its pre-bill is printed it shows the
// pre-bill colour, and a dish added to its order afterwards leaves that colour as it is.
TEST(RestaurantRoad, APreBilledTableKeepsItsColourWhenItsOrderGrows) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const StationSettings& colours = stationSettings();
    ASSERT_NE(colours.ColorePreconto, colours.ColoreOccupato);
    QPushButton* button = tablePlanForm().Command1.find(table);
    ASSERT_NE(button, nullptr);
    takeOrder(table, {{"Primi", "Tagliatelle"}});
    EXPECT_EQ(backColor(button), static_cast<WinColor>(colours.ColoreOccupato));
    {
        ModalScript script;
        openBill(script, "CmdPreconto");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Vuoi procedere con la stampa del preconto?"
        button->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(backColor(button), static_cast<WinColor>(colours.ColorePreconto));
    takeOrder(table, {{"Pizze", "Margherita"}});
    EXPECT_EQ(backColor(button), static_cast<WinColor>(colours.ColorePreconto));
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(table)}).toInt();
    EXPECT_EQ(dishCodes(order), QStringList({dishCode("Tagliatelle") + " x1", dishCode("Margherita") + " x1"}));
}

// A split left unfinished, answered Yes, leaves the bill open on the table's order, in the modal
// loops the program runs: the bill is still there to be settled, and its "Esci" goes back to the
// order. The split window is gone by then; what it concluded is not read from it afterwards.
TEST(RestaurantRoad, ASplitLeftUnfinishedKeepsTheBillOpen) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    takeOrder(table, {{"Primi", "Tagliatelle"}});
    // The waits pump the events, as the program's own clock does: a window unloaded before a
    // wait is deleted during it. A split window's memory freed there is taken again at once and
    // filled, so that whatever is read from the window after it has gone reads as garbage.
    std::vector<void*> taken;
    site.clock.onWait = [&taken](int) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        for (int i = 0; i < 64; ++i) {
            void* p = std::malloc(sizeof(FrmRipartisciRicFat));
            std::memset(p, 0xFF, sizeof(FrmRipartisciRicFat));
            taken.push_back(p);
        }
    };
    {
        RealClicks user({{"frmPortateComanda", "ssConto"},
                         {"FrmNewConto", "CmdRipartizione"},
                         {"FrmRipartisciRicFat", "CmdUscita"},
                         {"FrmNewMsgBox", "CmdOk"},  // "Il Conto non è terminato! Sei sicuro di voler uscire?" Yes
                         {"FrmNewConto", "CmdEsciConto"},
                         {"frmPortateComanda", "SSAnnulla"}});
        tablePlanForm().Command1.find(table)->click();
        EXPECT_EQ(user.left(), 0) << "the bill or the order window closed with the split";
    }
    site.clock.onWait = nullptr;
    for (void* p : taken) std::free(p);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(table)}).toInt(), 1);
}

// A dish taken with printing off marks the table joined and held back; once the dish is sent to
// print and the order confirmed again, the mark goes and the table is occupied.
TEST(RestaurantRoad, ADishHeldBackFromPrintingMarksTheTableUntilItIsSent) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    QPushButton* button = tablePlanForm().Command1.find(table);
    ASSERT_NE(button, nullptr);
    const auto joined = [&] { return dbZorid.scalar("SELECT Unito FROM TabellaTavoli WHERE NumTavolo = ?", {table}).toInt(); };
    // The table's entry in the plan's in-memory tables.
    const auto entry = [&]() -> const RecordVettoreTavoli& { return VettoreTavoli.at(static_cast<size_t>(CercapuntDati(static_cast<qint16>(table)))); };
    {
        ModalScript script;
        script.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.cbCamerieri->setCurrentIndex(0);
            w.txtCoperti->setText("2");
            w.cmdAbilitaDisabilitaST->setChecked(true);
            addDish(w, "Primi", "Tagliatelle");
            ASSERT_EQ(w.LstPortate().item(1).SubItems(col::Stampato), "NO STAMPA");
            w.SSConfermaMod->click();
        });
        script.expect("frmInfo").optional();
        script.expect("frmInfo").optional();
        button->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(joined(), 1);
    EXPECT_EQ(entry().ColoreStato, 0xFFC0FF);
    {
        ModalScript script;
        script.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            ASSERT_EQ(w.LstPortate().count(), 1);
            w.LstPortate().select(1);
            w.LstPortate_DblClick();
            ASSERT_EQ(w.LstPortate().item(1).SubItems(col::Stampato), "MANDA IN STAMPA");
            w.SSConfermaMod->click();
        });
        script.expect("frmInfo").optional();
        script.expect("frmInfo").optional();
        button->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(joined(), 0);
    EXPECT_EQ(entry().StatoConto, 1);
    EXPECT_EQ(entry().ColoreStato, stationSettings().ColoreOccupato);
}

// Take-away orders from the plan's "Asporto": each order takes one number of the counter, the
// number its kitchen ticket and its list entry carry; a table's fiscal receipt takes none.
TEST(RestaurantRoad, EachTakeAwayOrderTakesOneNumber) {
  for (const auto& [language, screen] : {std::pair{"Italiano", "1024x768"}, std::pair{"English", "800x600"}}) {
    SCOPED_TRACE(language);
    DemoOptions options;
    options.language = language;
    options.screen = screen;
    DemoStation site(options);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString orderWindow = QString(screen) == "800x600" ? "FrmPortateComanda800x600" : "frmPortateComanda";
    if (QString(screen) == "1024x768") {
        // A table settled with a fiscal receipt: the till prints it under the table's order number
        // and takes no number of its own.
        const int table = firstTableOfTheRoom();
        orderAndSettleWithAReceipt(table);
        EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Scontrini").toInt(), 1);
    }
    const qint64 counter = dbContabilita.scalar("SELECT Comande FROM Progressivi").toLongLong();
    EXPECT_EQ(counter, QString(screen) == "1024x768" ? 1 : 0);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ModalScript script;
        script.expect("frmTakeAway").then([](Form& f) {
            auto& t = static_cast<frmTakeAway&>(f);
            t.cmdNuovo->click();
            t.CmbClienti->setEditText("Bianchi");
            t.CmdConfermaCliente->click();
        }).click("cmdAnnulla");
        script.expect(orderWindow).then([](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            searchDish(w, "margh");
            w.SSConfermaMod->click();
        });
        script.expect("frmInfo").optional();
        tablePlanForm().cmdTakeAway->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(dbContabilita.scalar("SELECT Comande FROM Progressivi").toLongLong(), counter + n);
        EXPECT_EQ(dbZorid.scalar("SELECT MAX(NumOrdine) FROM TabellaOrdiniCucina").toLongLong(), counter + n);
    }
    // The pizza found by "Cerca" reaches the pizzeria on both screens, once per order.
    EXPECT_EQ(queuedTickets().filter("|HPizzeria ").filter("Margherita").size(), 2) << queuedTickets().join("\n").toStdString();
    QStringList listed;
    QSqlQuery q = dbZorid.query("SELECT Quantita FROM AiutoConto ORDER BY rowid");
    while (q.next()) listed << q.value(0).toString();
    EXPECT_EQ(listed, QStringList({QString::number(counter + 1), QString::number(counter + 2)}));
  }
}

// A take-away order taken on an English station is stored under the room's keyword, the same on
// every station (an Italian one looked for "Asporto" and missed "Take-away"); opened again from the
// take-away desk it shows the station's word, loads its dishes, and its kitchen ticket is still a
// take-away's (the customer, no table).
TEST(RestaurantRoad, ATakeAwayOrderIsStoredUnderTheRoomsKeyword) {
    DemoOptions options;
    options.language = "English";
    DemoStation site(options);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ASSERT_EQ(takeAwayRoom(), "Take-away");
    const auto takeAway = [&](const std::function<void(frmTakeAway&)>& atTheDesk, const std::function<void(OrderForm&)>& inTheOrder) {
        ModalScript script;
        script.expect("frmTakeAway").then([&](Form& f) { atTheDesk(static_cast<frmTakeAway&>(f)); }).click("cmdAnnulla");
        script.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            inTheOrder(w);
            searchDish(w, "margh");
            w.SSConfermaMod->click();
        });
        script.expect("frmInfo").optional();
        tablePlanForm().cmdTakeAway->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    };
    takeAway(
        [](frmTakeAway& t) {
            t.cmdNuovo->click();
            t.CmbClienti->setEditText("Bianchi");
            t.CmdConfermaCliente->click();
        },
        [](OrderForm& w) { EXPECT_EQ(w.txtsala->text(), "Take-away"); });
    const qint64 order = dbZorid.scalar("SELECT MAX(NumOrdine) FROM TabellaOrdiniCucina").toLongLong();
    ASSERT_GT(order, 0);
    EXPECT_EQ(dbZorid.scalar("SELECT Sala FROM TabellaTavoloCamerieri WHERE NumOrdine = ?", {order}).toString(), "Asporto");
    EXPECT_EQ(dbZorid.scalar("SELECT Sala FROM avvisocomanda WHERE NumOrdine = ?", {order}).toString(), "Asporto");
    EXPECT_EQ(DbTarvo.scalar("SELECT Sala FROM TavoliAttivi WHERE NumeroOrdine = ?", {order}).toString(), "Asporto");
    const QString table = QString::number(order + 1000);
    EXPECT_EQ(dbZorid.scalar("SELECT group_concat(Sala) FROM TabellaPrenotazioni WHERE CodTavolo = ?", {table}).toString(), "Asporto");

    const int before = queuedTickets().size();
    takeAway([](frmTakeAway& t) { t.LstClienti_Click(0); },
             [&](OrderForm& w) {
                 EXPECT_EQ(w.txtsala->text(), "Take-away");
                 EXPECT_EQ(w.txtComanda->text(), QString::number(order));
                 EXPECT_EQ(w.LstPortate().count(), 1);
             });
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE CodTavolo = ?", {table}).toInt(), 1);
    const QStringList tickets = queuedTickets().mid(before);
    ASSERT_FALSE(tickets.isEmpty());
    for (const QString& ticket : tickets) {
        EXPECT_FALSE(ticket.contains("|C|H" + Traduci("Tavolo:"))) << ticket.toStdString();
        EXPECT_TRUE(ticket.contains("|H|D" + QString::number(order))) << ticket.toStdString();
    }
}

// A change to an open order with a variant, on the program's own wiring: the variant is stored
// with the line, printed on the change's ticket under the order number, and priced at the bill.
TEST(RestaurantRoad, ChangedOrderKeepsItsVariantsToTheBill) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ScriviIni(settings::filePath(settings::File::RootStFisc), "StampaCentro", "StampaProgressivo", "Vero");
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5)");
    TablePlanForm& plan = tablePlanForm();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    QPushButton* tableButton = plan.Command1.find(table);
    ASSERT_NE(tableButton, nullptr);

    ModalScript first;
    first.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_GT(w.cbCamerieri->count(), 0);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        addDish(w, "Pizze", "Margherita");
        w.SSConfermaMod->click();
    });
    first.expect("frmInfo");
    tableButton->click();
    EXPECT_EQ(first.pending(), 0);
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?",
                                        {QString::number(table)}).toInt();
    ASSERT_GT(order, 0);
    const QString number = "Prog.: " + QString::number(order);
    const QStringList newTickets = queuedTickets();
    ASSERT_EQ(newTickets.size(), 1) << newTickets.join("\n").toStdString();
    EXPECT_TRUE(newTickets[0].contains(number)) << newTickets[0].toStdString();

    // Opened again: a first course with extra cheese, picked in the variants window.
    const QString tagliatelle = dishCode("Tagliatelle");
    ModalScript again;
    again.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        addDish(w, "Primi", "Tagliatelle");
        giveVariant(w, tagliatelle);
        EXPECT_EQ(w.LstPortate().item(w.LstPortate().selectedIndex()).SubItems(col::Variante), "+ Formaggio");
        w.SSConfermaMod->click();
    });
    again.expect("Varianti").then([](Form& f) { chooseVariant(f, "Formaggio"); });
    again.expect("frmInfo");  // "MODIFICHE EFFETTUATE CON SUCCESSO!"
    tableButton->click();
    EXPECT_EQ(again.pending(), 0);

    EXPECT_EQ(dbZorid.scalar("SELECT CodVariante FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND CodPiatto = ?",
                             {order, tagliatelle}).toInt(),
              3012);
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.size(), 2) << tickets.join("\n").toStdString();
    EXPECT_TRUE(tickets[1].contains("Tagliatelle") && tickets[1].contains("Var.: + Formaggio") && tickets[1].contains(number))
        << tickets[1].toStdString();

    // The line's price holds the addition, and at the bill the line carries its variant.
    const double menu = dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE CodPiatto = ?", {tagliatelle}).toDouble();
    EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT PriceDinamico FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND CodPiatto = ?",
                                    {order, tagliatelle}).toDouble(),
                     menu + 1.5);
    std::vector<RigaVettorePortate> lines;
    Caricamento(order, false, lines);
    QStringList described;
    for (const RigaVettorePortate& l : lines) described << l.Descrizione;
    EXPECT_EQ(described.filter("Formagg").size(), 1) << described.join(" | ").toStdString();
}

// Fiscal receipts issued across restarts of the station carry running numbers: the printer's
// receipt counter is kept (on the demo's simulated printer, in the station folder).
// An English station and an Italian one on one site: the course call "Next" an English waiter
// orders is stored under the one "Segue" dish both stations' starts share, and read back in
// each station's word.
TEST(RestaurantRoad, ACourseCallOrderedInEnglishIsTheItalianStationsSegue) {
    DemoOptions options;
    options.language = "English";
    DemoStation site(options);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const auto language = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        parolechiavetradotte(english ? TranslateFunction(Traduci) : TranslateFunction());
    };
    language(false);  // an Italian station starts on the site
    ControlliRistorante();
    language(true);
    const QStringList set{"Sconto", "Segue", "SegueAntipasti", "SeguePrimi"};
    const auto specialDishes = [] {
        return dbZorid.scalar("SELECT group_concat(NomeAbb, '|') FROM (SELECT NomeAbb FROM TabellaPiatti WHERE NomeAbb IN "
                              "('Sconto', 'Segue', 'SegueAntipasti', 'SeguePrimi', 'Discount', 'Next', 'Next: Starters', "
                              "'Next: First Courses', 'Segue antipasti', 'Segue primi', 'Segue Antipasti', 'Segue Primi') "
                              "ORDER BY NomeAbb)").toString();
    };
    EXPECT_EQ(specialDishes(), set.join('|'));

    const qint32 order = tagliatelleAtTheFirstTable([](OrderForm& w) {
        w.cmdSegue->click();
        ASSERT_EQ(w.LstPortate().count(), 2);
        EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Descrizione), "Next");
    });
    ASSERT_GT(order, 0);
    EXPECT_EQ(dishCodes(order), QStringList({dishCode("Tagliatelle") + " x1", dishCode("Segue") + " x1"}));
    EXPECT_FALSE(site.errors().contains("non trovato")) << site.errors().toStdString();
    EXPECT_EQ(specialDishes(), set.join('|'));

    for (const bool english : {true, false}) {
        language(english);
        OrderSheet sheet;
        VisualizzaComandaMod(order, sheet, "frmPortateComanda");
        ASSERT_EQ(sheet.rows.count(), 2);
        EXPECT_EQ(sheet.rows.item(2).SubItems(col::Descrizione), english ? "Next" : "Segue");
        EXPECT_EQ(sheet.rows.item(2).SubItems(col::Qta), "");  // a course call, not a dish counted
    }
    language(true);
}

// A demo site made in English has its course-call messages in English: the keys show them, the
// message dishes the first start makes carry them, the kitchen ticket prints them and the bill
// leaves them out.
TEST(RestaurantRoad, ADemoSiteMadeInEnglishHasItsCourseCallsInEnglish) {
    DemoOptions options;
    options.language = "English";
    options.makeSite = [](const QString& home, QString* error) {
        QDir().mkpath(home);
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "Lingua", "English");
        SiteOptions site;
        site.demo = true;
        return createSite(home, site, error);
    };
    DemoStation site(options);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QStringList messages = restaurantState().MessaggiSegue;
    ASSERT_GE(messages.size(), 4);
    EXPECT_EQ(messages.mid(0, 4), QStringList({"Wait Kitchen", "Go Kitchen", "Wait Oven", "Go Oven"}));
    EXPECT_EQ(LeggiIni(site.home + "/StFisc.ini", "CodificaSegue", "DescrizioneSegue1COM", ""), "Non in uso");
    EXPECT_FALSE(dishCode("Wait Kitchen").isEmpty());
    EXPECT_TRUE(dishCode("Aspetta Cucina").isEmpty());

    const qint32 order = tagliatelleAtTheFirstTable([](OrderForm& w) {
        w.CmdFrameMsg->click();
        ListModel& shown = w.ListMessaggiView->model();
        ASSERT_GE(shown.count(), 1);
        EXPECT_EQ(shown.item(1).SubItems(1), "Wait Kitchen");
        w.ListMessaggi_Click(1);
    });
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.filter("Tagliatelle").size(), 1) << tickets.join("\n").toStdString();
    EXPECT_TRUE(tickets.filter("Tagliatelle")[0].contains("Wait Kitchen")) << tickets.join("\n").toStdString();
    EXPECT_EQ(dishCodes(order), QStringList({dishCode("Tagliatelle") + " x1", dishCode("Wait Kitchen") + " x1"}));
    std::vector<RigaVettorePortate> billed;
    Caricamento(order, false, billed);
    QStringList names;
    for (const RigaVettorePortate& r : billed) names << r.Descrizione;
    EXPECT_TRUE(names.filter("Wait Kitchen").isEmpty()) << names.join("|").toStdString();
    EXPECT_EQ(names.filter("Tagliatelle").size(), 1) << names.join("|").toStdString();
}

TEST(RestaurantRoad, ReceiptNumbersRunOnAcrossRestarts) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    for (int sale = 0; sale < 3; ++sale) {
        SCOPED_TRACE(sale);
        orderAndSettleWithAReceipt(table);
        UiFixture::stopStation(site.home);
        resetStationState();
        installRestaurantWiring();
        ASSERT_NE(startStation(site.home, &site.error), nullptr) << site.error.toStdString();
    }
    QStringList numbers;
    QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino FROM Scontrini ORDER BY rowid");
    while (q.next()) numbers << q.value(0).toString();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
}

// A dish added in the dish archive reaches the order window's category page, and from there its
// production centre's ticket, found among the products the archive's exit reloaded.
TEST(RestaurantRoad, ADishAddedInTheArchiveIsOrderedAndReachesItsKitchen) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    auto& archive = form<FrmArchivioPortate>();
    {
        ModalScript script;
        script.expect("frmInfo");
        archive.CmdAggiungi_Click();
    }
    archive.txtPortata->setText("Risotto ai funghi");
    archive.Txtabbre0->setText("Risotto fun");
    archive.DbComboGen->setCurrentText("Primi");
    archive.cbCentroP->setCurrentText("Cucina");
    archive.Txtmenu->setText("11,5");
    archive.txtreale->setText("3");
    archive.cmdConferma_Click();
    const QString code = dishCode("Risotto fun");
    ASSERT_FALSE(code.isEmpty());
    archive.CmdUscita_Click();

    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    takeTableOrder(table, {{"Primi", "Risotto Fun"}});  // the keys show the short name in title case
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?",
                                        {QString::number(table)}).toInt();
    EXPECT_EQ(dishCodes(order), QStringList{code + " x1"});
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.size(), 1) << tickets.join("\n").toStdString();
    EXPECT_TRUE(tickets[0].startsWith("1: ") && tickets[0].contains("|HCucina ") && tickets[0].contains("|H 1 Risotto Fun"))
        << tickets[0].toStdString();
    // The archive's exit put the dish among the in-memory products: the routing logs nothing.
    EXPECT_EQ(site.errors(), "");
}

// A dish sold by weight, weighed on the pad when the waiter taps it: the order window's row, the
// stored line, the fiscal receipt, the takings and the stock agree on one figure (350 g of a dish
// at 18,50 per kilogram: 0,35 kg and 6,48), and its kitchen ticket carries it.
TEST(RestaurantRoad, AWeighedDishKeepsItsWeightFromTheOrderToTheReceiptAndTheStock) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE NomeAbb = 'Branzino'");
    const QString branzino = dishCode("Branzino");
    const int table = firstTableOfTheRoom();
    const auto stock = [] {
        return DbBar.scalar(QString::fromUtf8("SELECT Quantità FROM Magazzino WHERE IdMagazzino = 100 AND Descrizione = 'Branzino'")).toDouble();
    };
    const double before = stock();
    QString shownTotal;
    ModalScript order;
    order.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        addDish(w, "Secondi", "Branzino");
        ASSERT_EQ(w.LstPortate().count(), 1);
        shownTotal = w.LstPortate().item(1).SubItems(col::Totale);
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "0,35");
        w.SSConfermaMod->click();
    });
    order.expect("FrmPeso").then([](Form& f) {
        auto& pad = static_cast<FrmPeso&>(f);
        for (int key : {2, 4, 9}) pad.CmdNumero[key]->click();  // 3, 5, 0
        pad.SSCommand1->click();
    });
    order.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(order.pending(), 0) << seen(order);
    EXPECT_EQ(shownTotal, "6,48");
    EXPECT_TRUE(dbZorid.scalar("SELECT alchilo FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {branzino}).toBool());
    EXPECT_DOUBLE_EQ(weightQuantity(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {branzino})), 0.35);
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.size(), 1);
    EXPECT_TRUE(tickets[0].contains("Branzino")) << tickets[0].toStdString();

    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr);
    printer->calls.clear();
    ModalScript bill;
    openBill(bill, "cmdRicevuta");
    bill.expect("frmemissionericevuta").click("cmdConfermaStampa");
    bill.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(bill.pending(), 0) << seen(bill);
    QStringList sold;
    for (const EpsonSimulator::Call& c : printer->calls)
        if (c.dispId == epsondisp::SellItem)
            sold << QString::number(c.args.value(1).toFloat(), 'f', 3) + " x " + c.args.value(3).value<platform::Currency>().toText(2);
    EXPECT_EQ(sold, QStringList{"0.350 x 18.50"});  // the kilograms at the price per kilogram
    EXPECT_EQ(centsFromStored(dbContabilita.scalar("SELECT Totale FROM Scontrini")), platform::Currency::fromText("6.48"));
    EXPECT_EQ(centsFromStored(DbContabilitaCassa.scalar("SELECT SUM(Valore) FROM Movimenti")), platform::Currency::fromText("6.48"));
    EXPECT_NEAR(stock(), before - 0.35, 1e-9);
}

// A weight stored by a station of one language is the weight a station of the other reads: the
// bill's lines and the order window opened again on the other station show the same kilograms.
TEST(RestaurantRoad, AWeightStoredInOneLanguageReadsTheSameInTheOther) {
    const struct {
        const char *writer, *reader, *page;
        std::vector<int> keys;  // pad keys: index k types k + 1, 9 types 0
        double kg;
        const char *shownQty, *amount;
    } cases[] = {
        {"Italiano", "English", "Secondi", {2, 4, 9}, 0.35, "0.35", "6.48"},        // 350,00 g
        {"English", "Italiano", "Secondi", {0, 4, 9, 9}, 1.5, "1,5", "27,75"},     // 1,500.00 g
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        DemoStation site("ZORID", c.writer);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE NomeAbb = 'Branzino'");
        const QString branzino = dishCode("Branzino");
        const int table = firstTableOfTheRoom();
        ModalScript order;
        order.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.cbCamerieri->setCurrentIndex(0);
            w.txtCoperti->setText("2");
            addDish(w, c.page, "Branzino");
            w.SSConfermaMod->click();
        });
        order.expect("FrmPeso").then([&](Form& f) {
            auto& pad = static_cast<FrmPeso&>(f);
            for (int key : c.keys) pad.CmdNumero[key]->click();
            pad.SSCommand1->click();
        });
        order.expect("frmInfo");
        tablePlanForm().Command1.find(table)->click();
        ASSERT_EQ(order.pending(), 0) << seen(order);

        station().Lingua = c.reader;
        const qint32 number = dbZorid.scalar("SELECT NumOrdine FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {branzino}).toInt();
        std::vector<RigaVettorePortate> lines;
        Caricamento(number, false, lines);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[0].Quantita, c.kg);
        EXPECT_EQ(amountDisplay(lines[0].Importo), c.amount);
        QString shownQty, shownTotal;
        ModalScript again;
        again.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            ASSERT_EQ(w.LstPortate().count(), 1);
            shownQty = w.LstPortate().item(1).SubItems(col::Qta);
            shownTotal = w.LstPortate().item(1).SubItems(col::Totale);
            w.SSAnnulla->click();
        });
        again.expect("frmInfo");
        tablePlanForm().Command1.find(table)->click();
        EXPECT_EQ(shownQty, c.shownQty);
        EXPECT_EQ(shownTotal, c.amount);
    }
}

// A light station pages the menu from the tables start-up keeps in memory: the same categories
// and dishes as the archive holds, and a tapped dish found with its archive code and price.
TEST(RestaurantRoad, ALightStationFindsTheMenuInMemoryAsTheArchiveHoldsIt) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    OrderWindowServices& s = orderWindowServices();
    const auto names = [&](bool light) {
        station().isLight = light;
        QStringList out;
        for (const DishCategory& c : s.categories(false)) {
            QStringList dishes;
            for (const DishEntry& d : s.dishes(c.Genere, 100)) dishes << d.name.toUpper();
            dishes.sort();
            out << c.Genere + ": " + dishes.join(", ");
        }
        return out;
    };
    const QStringList archive = names(false);
    ASSERT_FALSE(archive.isEmpty());
    EXPECT_EQ(names(true), archive);
    const std::optional<DishData> inMemory = menuStockDish("Branzino");
    station().isLight = false;
    const std::optional<DishData> stored = s.dishByName("Branzino");
    ASSERT_TRUE(inMemory && stored);
    EXPECT_EQ(inMemory->code, stored->code);
    EXPECT_EQ(inMemory->price, stored->price);
    EXPECT_FALSE(inMemory->byWeight);
}

// A half portion set on a dish already stored is a change of the order: confirmed, the stored line
// and the bill carry the half price the window showed (the line was left as it was).
TEST(RestaurantRoad, AHalfPortionOnAStoredDishReachesTheBill) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    const QString branzino = dishCode("Branzino");
    takeOrder(table, {{"Secondi", "Branzino"}});
    ModalScript again;
    again.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_EQ(w.LstPortate().count(), 1);
        w.LstPortate().select(1);
        w.LstPortate_Click(1);
        w.CmdMezzaPorzione->click();
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::PrezzoUnitario), "12,95");
        w.SSConfermaMod->click();
    });
    again.expect("FrmNewMsgBox").click("CmdOk");  // "Impostare il prezzo della MezzaPorzione ...?"
    again.expect("frmInfo");                      // "MODIFICHE EFFETTUATE CON SUCCESSO!"
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(again.pending(), 0) << seen(again);
    EXPECT_EQ(centsFromStored(dbZorid.scalar("SELECT PriceDinamico FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {branzino})),
              platform::Currency::fromText("12.95"));
    EXPECT_EQ(queuedTickets().size(), 1);  // a price is no news for the kitchen
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri").toInt();
    std::vector<RigaVettorePortate> lines;
    Caricamento(order, false, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Importo, platform::Currency::fromText("12.95"));  // the last entry is the blank spare
}

// The aggregated bill charges each line at the price stored with it, the one the order window
// showed, after the menu's prices have changed: a dish of the first confirmation never touched
// since and a dish added to the stored order alike. A line stored without a price takes today's.
TEST(RestaurantRoad, TheAggregatedBillChargesTheStoredPriceAfterTheMenuChanged) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    takeOrder(table, {{"Secondi", "Branzino"}});
    QString branzinoShown, diavolaShown;
    ModalScript again;
    again.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        addDish(w, "Pizze", "Diavola");
        ASSERT_EQ(w.LstPortate().count(), 2);
        branzinoShown = w.LstPortate().item(1).SubItems(col::Totale);
        diavolaShown = w.LstPortate().item(2).SubItems(col::Totale);
        w.SSConfermaMod->click();
    });
    again.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(again.pending(), 0) << seen(again);
    dbZorid.exec("UPDATE TabellaPiatti SET CostoMenu = CostoMenu + 1 WHERE NomeAbb IN ('Diavola', 'Branzino')");
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri").toInt();
    const auto groupAmount = [&](const char* dish) {
        std::vector<RigaVettorePortate> groups;
        Caricamento(order, true, groups);
        const QString kind = dbZorid.scalar("SELECT TipoPiatto FROM TabellaPiatti WHERE NomeAbb = ?", {dish}).toString();
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const RigaVettorePortate& g) {
            return g.Descrizione.compare(kind, Qt::CaseInsensitive) == 0;
        });
        return group == groups.end() ? QString("none") : amountDisplay(group->Importo);
    };
    EXPECT_EQ(groupAmount("Branzino"), branzinoShown);
    EXPECT_EQ(groupAmount("Diavola"), diavolaShown);
    dbZorid.exec("UPDATE TabellaOrdiniCucina SET PriceDinamico = NULL WHERE CodPiatto = ?", {dishCode("Branzino")});
    const platform::Currency today = centsFromStored(dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE NomeAbb = 'Branzino'"));
    EXPECT_EQ(groupAmount("Branzino"), amountDisplay(today));
}

// A reopened order shows the day, time and shift it was first taken at, also hours and a day
// later; the bill it asks for carries that start.
TEST(RestaurantRoad, AReopenedOrderKeepsItsFirstStartTime) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    site.clock.set(QDateTime(QDate(2026, 1, 15), QTime(12, 10, 0)));
    takeOrder(table, {{"Secondi", "Branzino"}});
    site.clock.set(QDateTime(QDate(2026, 1, 16), QTime(21, 40, 0)));
    QStringList shown;
    ModalScript again;
    again.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        shown << w.text("txtData") << w.text("txtOraInizio") << w.text("txtTurno");
        w.SSAnnulla->click();
    });
    again.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(again.pending(), 0) << seen(again);
    EXPECT_EQ(shown, (QStringList{"15/01/2026", "12:10", CalcolaTurno("12:10")}));
}

// An invoice issued with a free description reaches the invoice-from-receipts window as it was
// recorded: one row of that description and the amount typed, not the dishes of the bill.
TEST(RestaurantRoad, AFreeDescriptionInvoiceReachesTheInvoiceFromReceiptsAsRecorded) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ASSERT_TRUE(fiscalDevice().fiscalPrinter());
    const int table = firstTableOfTheRoom();
    takeOrder(table, {{"Primi", "Tagliatelle"}, {"Secondi", "Branzino"}});
    QStringList handed;
    ModalScript script;
    openBill(script, "cmdFattura");
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        w.cmdDescrizione->click();
        w.txtDesManuale->setText("Pranzo di lavoro");
        w.Text7->setText("40,00");
        w.CmdConfermaFatt->click();
    });
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Dati del Cliente incompleti o mancanti! Stampare comunque?"
    script.expect("frmInfo");
    script.expect("frmFatture").then([&](Form& f) {
        const ListModel& rows = static_cast<frmFatture&>(f).LstProdotti->model();
        for (int i = 1; i <= rows.count(); ++i)
            handed << rows.item(i).SubItems(1) + "|" + rows.item(i).SubItems(2) + "|" + rows.item(i).SubItems(3) + "|" +
                          rows.item(i).SubItems(6);
    }).click("CmdClose");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(handed, QStringList{"Pranzo di lavoro|1|40,00|36,36"});
}

// A table's invoice reaches the invoice-from-receipts window with the dishes of the bill on both
// screens: the small bill lists a dish under its full name, the large one under its short name.
TEST(RestaurantRoad, ATablesInvoiceReachesTheInvoiceFromReceiptsWithItsDishesOnBothScreens) {
    for (const char* screen : {"1024x768", "800x600"}) {
        SCOPED_TRACE(screen);
        DemoOptions options;
        options.screen = screen;
        DemoStation site(options);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        ASSERT_TRUE(fiscalDevice().fiscalPrinter());
        const bool small = QString(screen) == "800x600";
        const int table = firstTableOfTheRoom();
        takeTableOrder(table, {{"Primi", "Tagliatelle"}, {"Secondi", "Branzino"}},
                       small ? "FrmPortateComanda800x600" : "frmPortateComanda");
        QStringList handed;
        QString total;
        ModalScript script;
        script.expect(small ? "FrmPortateComanda800x600" : "frmPortateComanda").click("ssConto");
        script.expect(small ? "frmNewConto800x600" : "FrmNewConto").click("cmdFattura");
        script.expect("frmemissionefattura").then([](Form& f) {
            auto& w = static_cast<frmemissionefattura&>(f);
            fillInvoiceCustomer(w);
            w.CmdConfermaFatt->click();
        });
        script.expect("FrmNewMsgBox").optional().click("CmdOk");
        script.expect("frmInfo");
        script.expect("frmFatture").then([&](Form& f) {
            auto& w = static_cast<frmFatture&>(f);
            const ListModel& rows = w.LstProdotti->model();
            for (int i = 1; i <= rows.count(); ++i) handed << rows.item(i).SubItems(2) + "|" + rows.item(i).SubItems(3);
            total = w.LblTotaleFattura->text();
        }).click("CmdClose");
        script.expect("frmInfo").optional();
        tablePlanForm().Command1.find(table)->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
        const QString tagliatelle = amountDisplay(centsFromStored(dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE NomeAbb = 'Tagliatelle'")));
        const QString branzino = amountDisplay(centsFromStored(dbZorid.scalar("SELECT CostoMenu FROM TabellaPiatti WHERE NomeAbb = 'Branzino'")));
        EXPECT_EQ(handed, (QStringList{"1|" + tagliatelle, "1|" + branzino}));
        EXPECT_FALSE(total.endsWith(": 0")) << total.toStdString();
    }
}

// On an English station the order's confirmation speaks English: the new order's notice and the
// changed order's.
TEST(RestaurantRoad, TheConfirmationNoticesOfAnEnglishStation) {
    DemoStation site("ZORID", "English");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    QStringList notices;
    for (const char* dish : {"Margherita", "Diavola"}) {
        ModalScript script;
        script.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.cbCamerieri->setCurrentIndex(0);
            w.txtCoperti->setText("2");
            addDish(w, "Pizze", dish);
            w.SSConfermaMod->click();
        });
        script.expect("frmInfo");
        tablePlanForm().Command1.find(table)->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
        notices << script.shown().last().texts["lblMsg"];
    }
    EXPECT_EQ(notices, (QStringList{"Entered", "Changes saved successfully!"}));
}

// The order window's own notices on an English station: the next-course switch, the printing
// switch and the fixed-price switch.
TEST(RestaurantRoad, TheOrderWindowsNoticesOfAnEnglishStation) {
    DemoStation site("ZORID", "English");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        w.ckSeguePrimi->click();
        w.ckSeguePrimi->click();
        w.cmdAbilitaDisabilitaST->click();
        w.CmdManuale->click();
        w.SSAnnulla->click();
    });
    for (int k = 0; k < 5; ++k) script.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(script.pending(), 0) << seen(script);
    QStringList notices;
    for (const auto& shown : script.shown())
        if (shown.name == "frmInfo") notices << shown.texts["lblMsg"];
    EXPECT_EQ(notices, (QStringList{"Next-course mark on for the following dishes.", "Next-course mark off for the following dishes.",
                                    "The following dishes will not be printed", "Dishes taken at their set price.", "No change made"}));
}

// The small screen's road through both ends: a table of the 800x600 plan ordered on its order
// window (a first course, the kitchen's course-call message, a pizza), each centre's ticket queued
// and printed by the order-terminal program with its dishes and the message on the kitchen's; then
// a hand-held terminal of that room asks for the table's bill and the master's plan shows the notice.
TEST(RestaurantRoad, TheSmallOrderWindowReachesTheKitchenAndATerminalsBillRequestThePlan) {
    DemoOptions options;
    options.language = "English";
    options.screen = "800x600";
    DemoStation site(options);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ASSERT_EQ(site.first->objectName(), "frmNewStanza800x600");
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const QStringList messages = restaurantState().MessaggiSegue;
    ASSERT_GT(messages.size(), 1);
    // The waiter, the covers, a first course and the course-call message of the key given.
    const auto firstCourseAndMessage = [](OrderForm& w, const QString& covers, int message) {
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText(covers);
        addDish(w, "Primi", "Tagliatelle");  // the site's own category name, in either layout
        w.CmdFrameMsg->click();
        ASSERT_TRUE(w.FrMessaggi->isVisible());
        w.CmdMessaggio[message]->click();
        EXPECT_FALSE(w.FrMessaggi->isVisible());
    };
    ModalScript script;
    script.expect("FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        firstCourseAndMessage(w, "2", 0);
        addDish(w, "Pizze", "Margherita");
        ASSERT_EQ(w.LstPortate().count(), 3);
        w.SSConfermaMod->click();
    });
    script.expect("frmInfo").optional();
    tablePlanForm().Command1.find(table)->click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
    const QStringList tickets = queuedTickets();
    ASSERT_EQ(tickets.filter("Tagliatelle").size(), 1) << tickets.join("\n").toStdString();
    EXPECT_TRUE(tickets.filter("Tagliatelle")[0].contains(messages[0])) << tickets.join("\n").toStdString();
    EXPECT_EQ(tickets.filter("Margherita").size(), 1) << tickets.join("\n").toStdString();
    EXPECT_TRUE(tickets.filter("Margherita")[0].contains("|HPizzeria ")) << tickets.join("\n").toStdString();
    EXPECT_FALSE(site.errors().contains("non trovato")) << site.errors().toStdString();

    ScriviIni(site.home + "/MorvikST.ini", "Terminali", "Terminale1", "60001");
    ScriviIni(site.home + "/MorvikST.ini", "Terminali", "Sala1", room);
    QueueServer server(QueueServer::readConfig(site.home));
    EXPECT_EQ(server.serveOnce(), tickets.size());
    QString printed;
    for (const QString& pdfFile : filesIn(site.home + "/Comande").filter(".pdf")) printed += pdf("pdftotext", site.home + "/Comande/" + pdfFile);
    for (const char* dish : {"Tagliatelle", "Margherita"}) EXPECT_TRUE(printed.contains(dish)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(messages[0])) << printed.toStdString();

    QDir().mkpath(site.home + "/Morvik/Terminali/60001");
    QFile request(site.home + "/Morvik/Terminali/60001/Richieste.txt");
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    request.write(QString("CONTO;%1;%2\r\n").arg(room).arg(table).toLatin1());
    request.close();
    server.serveOnce();
    TablePlanForm& plan = tablePlanForm();
    EXPECT_FALSE(plan.frNuovaRichiestaConto->isVisibleTo(&plan));
    ModalScript quiet;  // an order on the table: no warning
    for (int tick = 0; tick < 40 && !plan.frNuovaRichiestaConto->isVisibleTo(&plan); ++tick) CheckCmdServer();
    EXPECT_EQ(quiet.shown().size(), 0) << seen(quiet);
    EXPECT_TRUE(plan.frNuovaRichiestaConto->isVisibleTo(&plan));
    EXPECT_EQ(DbTarvo.scalar("SELECT Inviato FROM TavoliAttivi WHERE NumeroTavolo = ?", {QString::number(table)}).toInt(), 1);

    // The station's second course, asked for at the bill of a table that lacks it: one per cover,
    // stored under its code and on its centre's ticket.
    ScriviIni(site.home + "/StFisc.ini", "MenuFisso", "RichiestaSecondaPortata", "Panna cotta");
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, table}).toInt();
    const int queued = queuedTickets().size();
    ModalScript bill;
    bill.expect("FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        firstCourseAndMessage(w, "3", 2);
        w.ssConto->click();
        EXPECT_EQ(w.LstPortate().count(), 3);
        w.SSAnnulla->click();  // the order is stored: nothing left to change
    });
    bill.expect("FrmNewMsgBox").click("CmdOk");  // "Vuoi introdurre Panna cotta?" in English: yes
    // The bill lists the dishes: the course call is no charge and no other dish.
    QStringList billed;
    bill.expect("frmNewConto800x600").then([&](Form& f) {
        for (const ListItem& r : static_cast<FrmNewConto&>(f).lstConto().items()) billed << r.cell(0);
    }).click("CmdEsciConto");
    bill.expect("frmInfo").optional();
    tablePlanForm().Command1.find(second)->click();
    EXPECT_EQ(bill.pending(), 0) << seen(bill);
    EXPECT_EQ(bill.shown().value(1).texts.value("LblTitolo"), "Do you want to enter Panna cotta?") << seen(bill);
    const qint32 order = dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(second)}).toInt();
    EXPECT_EQ(billed, QStringList({"Tagliatelle al ragù", "Panna cotta ai frutti di bosco"})) << seen(bill);
    EXPECT_EQ(dishCodes(order), QStringList({dishCode("Tagliatelle") + " x1", dishCode(messages[2]) + " x1", dishCode("Panna cotta") + " x3"}));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti WHERE CodPiatto = ?", {dishCode(messages[2])}).toInt(), 1);
    const QStringList added = queuedTickets().mid(queued);
    EXPECT_EQ(added.filter("Panna cotta").size(), 1) << added.join("\n").toStdString();
    EXPECT_FALSE(site.errors().contains("non trovato")) << site.errors().toStdString();

    // A pizza taken with the printing off is stored and reaches no printer; its row switched back to
    // printing on the reopened order reaches the pizzeria then, once.
    const int third = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, second}).toInt();
    const auto pizzeriaTickets = [] { return queuedTickets().filter("|HPizzeria ").filter("Capricciosa").size(); };
    ModalScript held;
    held.expect("FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("1");
        w.cmdAbilitaDisabilitaST->click();
        addDish(w, "Pizze", "Capricciosa");
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Stampato), "NO STAMPA");
        w.SSConfermaMod->click();
    });
    held.expect("frmInfo").optional();  // the printing switched off
    held.expect("frmInfo").optional();
    tablePlanForm().Command1.find(third)->click();
    EXPECT_EQ(held.pending(), 0) << seen(held);
    EXPECT_EQ(pizzeriaTickets(), 0) << queuedTickets().join("\n").toStdString();
    EXPECT_EQ(dishCodes(dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(third)}).toInt()),
              QStringList{dishCode("Capricciosa") + " x1"});
    ModalScript sent;
    sent.expect("FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_EQ(w.LstPortate().count(), 1);
        w.LstPortate().select(1);
        w.LstPortate_DblClick();
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Stampato), "MANDA IN STAMPA");
        w.SSConfermaMod->click();
    });
    sent.expect("frmInfo").optional();
    sent.expect("frmInfo").optional();
    tablePlanForm().Command1.find(third)->click();
    EXPECT_EQ(sent.pending(), 0) << seen(sent);
    EXPECT_EQ(pizzeriaTickets(), 1) << queuedTickets().join("\n").toStdString();
}

// An invoice that closes the table files the order's history under the invoice's own number, as
// an invoice, and books its payment row; an invoice that leaves the table open keeps the order and
// marks the table on the plan as invoiced.
TEST(RestaurantRoad, AnInvoiceFilesTheOrderUnderItsNumberOrLeavesTheTableMarkedOpen) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int first = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, first}).toInt();
    takeOrder(first, {{"Primi", "Tagliatelle"}, {"Secondi", "Tagliata"}});
    takeOrder(second, {{"Primi", "Tagliatelle"}});
    QString number, form;
    {
        ModalScript script;
        openBill(script, "cmdFattura");
        script.expect("frmemissionefattura").then([&](Form& f) {
            auto& w = static_cast<frmemissionefattura&>(f);
            fillInvoiceCustomer(w);
            ASSERT_TRUE(w.CheckChiudiTavolo->isChecked());
            number = w.TxtNumFattura->text();
            form = w.Combo1->currentText();
            w.CmdConfermaFatt->click();
        });
        script.expect("frmInfo");
        script.expect("frmFatture").click("CmdClose");
        tablePlanForm().Command1.find(first)->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
    }
    ASSERT_FALSE(number.isEmpty());
    ASSERT_FALSE(form.isEmpty());
    // The history names the invoice as the invoice's own row does.
    number = dbContabilita.scalar("SELECT NumFattura FROM Fatture").toString();
    EXPECT_EQ(rows(dbContabilita, "StoricoComande"), 2);
    EXPECT_EQ(rows(dbContabilita, "StoricoComande", "cod_fattura_ricevuta = '" + number + "' AND flag_fattura <> 0"), 2)
        << number.toStdString();
    QSqlQuery payment = dbContabilita.query(QString::fromUtf8("SELECT CodMerce, Quantità, Imponibile FROM VociFatture WHERE NumeroFatture = ?"),
                                            {parolaChiave("Fattura")});
    QStringList payments;
    while (payment.next())
        payments << payment.value(0).toString() + "|" + payment.value(1).toString() + "|" + payment.value(2).toString();
    EXPECT_TRUE(payments.contains(form.left(7) + "|1|0")) << payments.join(", ").toStdString();
    EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri", "CodTavolo = '" + QString::number(first) + "'"), 0);

    // The second table's invoice, "Chiudi Tavolo" unticked: recorded, the order stays open; the
    // waiter leaves the bill and the order window as they are.
    {
        ModalScript script;
        script.expect("frmPortateComanda").then([](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.ssConto->click();
            if (w.isVisible()) w.SSAnnulla->click();
        });
        script.expect("FrmNewConto").then([](Form& f) {
            auto& b = static_cast<BillForm&>(f);
            b.cmdFattura->click();
            if (b.isVisible()) b.CmdEsciConto->click();
        });
        script.expect("frmemissionefattura").then([&](Form& f) {
            auto& w = static_cast<frmemissionefattura&>(f);
            fillInvoiceCustomer(w);
            w.CheckChiudiTavolo->setChecked(false);
            w.CmdConfermaFatt->click();
        });
        script.expect("FrmNewMsgBox").optional().click("CmdOk");
        script.expect("frmInfo").optional();
        tablePlanForm().Command1.find(second)->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(rows(dbContabilita, "Fatture"), 2);
    EXPECT_EQ(rows(dbZorid, "TabellaTavoloCamerieri", "CodTavolo = '" + QString::number(second) + "'"), 1);
    const int entry = CercapuntDati(static_cast<qint16>(second));
    ASSERT_GE(entry, 0);
    EXPECT_EQ(VettoreTavoli[entry].StatoConto, 5);
    EXPECT_EQ(VettoreTavoli[entry].ColoreStato, 0xFF00FF);
}

// An invoice with a discount and an extra reaches the invoice-from-receipts window as it was
// recorded: the dishes, the discount taken off and the extra added as rows of their own, so that
// the invoice printed there shows the total the books carry.
TEST(RestaurantRoad, AnInvoiceHandedOnCarriesItsDiscountAndExtra) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ASSERT_TRUE(fiscalDevice().fiscalPrinter());
    const int table = firstTableOfTheRoom();
    takeOrder(table, {{"Primi", "Tagliatelle"}, {"Secondi", "Tagliata"}});
    QStringList handed;
    QString total;
    ModalScript script;
    script.expect("frmPortateComanda").click("ssConto");
    script.expect("FrmNewConto").then([](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        b.txtImportoSconto->setText("5,50");
        b.txtExtra->setText("2");
        b.cmdFattura->click();
    });
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        fillInvoiceCustomer(w);
        w.CmdConfermaFatt->click();
    });
    script.expect("frmInfo");
    script.expect("frmFatture").then([&](Form& f) {
        auto& w = static_cast<frmFatture&>(f);
        const ListModel& rows = w.LstProdotti->model();
        for (int i = 1; i <= rows.count(); ++i)
            handed << rows.item(i).SubItems(1) + "|" + rows.item(i).SubItems(2) + "|" + rows.item(i).SubItems(3);
        total = w.TotTotaleFattura->text();
    }).click("CmdClose");
    script.expect("frmInfo").optional();
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(script.pending(), 0) << seen(script);
    ASSERT_EQ(handed.size(), 4) << handed.join(", ").toStdString();
    EXPECT_EQ(handed[2], parolaChiave("Sconto") + "|1|-5,50");
    EXPECT_EQ(handed[3], "Extra|1|2,00");
    const platform::Currency recorded = centsFromStored(dbContabilita.scalar("SELECT Totale FROM Fatture"));
    EXPECT_EQ(total, amountRegionalText(recorded));
    EXPECT_EQ(recorded, centsFromStored(dbContabilita.scalar("SELECT SUM(CostoValore) FROM StoricoComande")));
}

// A bill settled with a discount on an English station: its history keeps the discount row under
// its keyword, as an Italian station's does, so that every reader of any station takes it for the
// discount: the takings list and the category groups leave it out, the receipt history shows it
// in the station's own word, and the document still adds up.
TEST(RestaurantRoad, TheHistorysDiscountRowIsStoredByItsKeywordInEitherLanguage) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site("ZORID", language);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        const int table = firstTableOfTheRoom();
        takeOrder(table, {{"Primi", "Tagliatelle"}});
        ModalScript script;
        script.expect("frmPortateComanda").click("ssConto");
        script.expect("FrmNewConto").then([](Form& f) {
            auto& b = static_cast<BillForm&>(f);
            b.txtImportoSconto->setText("2");
            b.cmdRicevuta->click();
        });
        script.expect("frmemissionericevuta").click("cmdConfermaStampa");
        script.expect("frmInfo");
        tablePlanForm().Command1.find(table)->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
        QSqlQuery q = dbContabilita.query("SELECT descrizionepiatto, cod_fattura_ricevuta FROM StoricoComande WHERE CostoValore < 0");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "Sconto");
        const QString receipt = q.value(1).toString();
        const QDate today = platform::now().date();
        const HistoryRows listed = orderHistoryRows(0, today, today, false, false);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed[0].value(1), "Tagliatelle");
        const std::vector<CategoryGroup> groups = groupByCategory(listed, true);
        ASSERT_EQ(groups.size(), 1u);
        receiptHistory().open({restaurantReceiptKind(), receipt, today, vbModeless});
        StoricoScontrino& h = form<StoricoScontrino>();
        QStringList items;
        for (const ListItem& it : h.LstArticoli->model().items()) items << it.SubItems(1);
        EXPECT_EQ(items, QStringList({"Tagliatelle", parolaChiave("Sconto")}));
        EXPECT_EQ(parolaChiave("Sconto"), QString(language) == QLatin1String("English") ? "Discount" : "Sconto");
        const QString total = h.LabelTotArticoli->text();
        h.Unload();
        const platform::Currency recorded = centsFromStored(dbContabilita.scalar("SELECT SUM(CostoValore) FROM StoricoComande"));
        EXPECT_TRUE(total.endsWith(amountDisplay(recorded))) << total.toStdString();
    }
}

// "Annulla Ordini Tavolo" on a stored order, through the plan, the order window and the main
// window's cancellation: the order is gone, its dishes recorded as cancelled, the table free on
// the plan; the kitchen hears of it only when the question is answered yes.
TEST(RestaurantRoad, CancellingATablesOrdersFreesItAndTellsTheKitchenOnlyOnYes) {
    for (const auto& [button, notified] : {std::pair{"CmdOk", true}, std::pair{"CmdRiprova", false}}) {
        SCOPED_TRACE(button);
        DemoStation site;
        ASSERT_TRUE(site.created) << site.error.toStdString();
        const qint32 order = tagliatelleAtTheFirstTable([](OrderForm&) {});
        ASSERT_GT(order, 0);
        const QString room = restaurantState().StanzaCorrente;
        const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
        const qsizetype ticketsBefore = queuedTickets().size();
        dbZorid.exec("UPDATE TabellaTavoli SET Unito = 1 WHERE NumTavolo = ?", {table});  // joined to others
        ModalScript script;
        script.expect("frmPortateComanda").then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            EXPECT_EQ(w.text("txtComanda"), QString::number(order));
            w.cmdAnnullaOrdiniTavolo->click();
        });
        script.expect("frmPassword").optional();
        script.expect("FrmNewMsgBox").click(button);  // "ATTENZIONE - EFFETTUARE LA NOTIFICA ..."
        QPushButton* tableButton = tablePlanForm().Command1.find(table);
        tableButton->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(table)}).toInt(), 0);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = ?", {order}).toInt(), 0);
        EXPECT_TRUE(dbZorid.scalar("SELECT GROUP_CONCAT(portata) FROM PortateEliminate WHERE Comanda = ?", {order})
                        .toString()
                        .startsWith("Tagliatelle"));
        EXPECT_EQ(backColor(tableButton), static_cast<WinColor>(stationSettings().ColoreLibero));
        EXPECT_EQ(dbZorid.scalar("SELECT Unito FROM TabellaTavoli WHERE NumTavolo = ?", {table}).toInt(), 0);
        const QStringList tickets = queuedTickets();
        ASSERT_EQ(tickets.size(), ticketsBefore + (notified ? 1 : 0)) << tickets.join("\n").toStdString();
        if (notified) EXPECT_TRUE(tickets.last().contains("Tagliatelle")) << tickets.last().toStdString();
    }
}

// On a room station the pre-bill printed through the bill keeps dishes out of the order window:
// its dish pages are off when it opens and stay off after the price panel is closed.
TEST(RestaurantRoad, APrintedPreBillKeepsDishesOutOnARoomStation) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    const int table = firstTableOfTheRoom();
    QPushButton* button = tablePlanForm().Command1.find(table);
    ASSERT_NE(button, nullptr);
    takeOrder(table, {{"Primi", "Tagliatelle"}});
    {
        ModalScript script;
        openBill(script, "CmdPreconto");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Vuoi procedere con la stampa del preconto?"
        button->click();
        ASSERT_EQ(script.pending(), 0) << seen(script);
    }
    station().TipoPostazione = "Sala";
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_FALSE(w.frPortate->isEnabled());
        w.bloccasbloccaelementiform(0);  // the price panel opened ...
        w.bloccasbloccaelementiform(1);  // ... and closed
        EXPECT_FALSE(w.frPortate->isEnabled());
        EXPECT_TRUE(w.ssConto->isEnabled());
        w.SSAnnulla->click();
    });
    script.expect("frmInfo").optional();
    button->click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
}
