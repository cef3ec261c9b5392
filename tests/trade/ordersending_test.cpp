/*
 * Exercises the sending of supplier orders on two levels: first the functions that collect waiting
 * rows, build and total an order, take its number, register it and render its page, then the
 * StampaFornitori window driven through its own handlers. SendingSite gives each test its
 * databases, two suppliers and a mail transport that records messages instead of sending them.
 * Tests write customer-order rows straight into the tables, run the code, and check both what is
 * listed and what the tables hold afterwards. In the window tests the rows go in before the form
 * is created, and the expected dialogs are queued before the click that raises them. One test also
 * starts child processes that draw order numbers from the same database file.
 */
#include "childprocess.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/datetext.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/outside/mail.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "trade/ordersending/orderpage.h"
#include "trade/ordersending/sendingdata.h"
#include "trade/ordersending/stampafornitori.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "core/base/translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QPointer>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <gtest/gtest.h>

#include <map>

using namespace ordersending;
using platform::Currency;

namespace {

// The transport installed here captures this object, so the fixture has to be alive whenever the
// code under test mails something. Tests therefore declare it first, before any window.
struct SendingSite : UiFixture {
    std::vector<platform::MailMessage> sent;
    // While true, the transport throws before it records, so a failed transfer leaves `sent`
    // unchanged.
    bool failSending = false;
    SendingSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        setIni("Posta.ini", "Account1", "Server", "smtp.example.it");
        setIni("Posta.ini", "Account1", "Mittente", "negozio@example.it");
        // Stands in for the mail server: the account is ignored and only the message is kept.
        // AppError is how a refused connection reaches the sending code.
        mailTransport() = [this](const platform::MailAccount&, const platform::MailMessage& m) {
            if (failSending) throw AppError(3, "Connection refused");
            sent.push_back(m);
        };
        // Supplier 5 can be mailed; supplier 8 has an empty address, which the window test uses
        // for the refused mailing.
        supplier(5, "Alfa", "ordini@alfa.it");
        supplier(8, "Beta", "");
    }
    // Writes the supplier to one database and its mail address to another, then calls
    // CaricaFornitoriRAM, which has to come after both inserts to find the new supplier. The angle
    // brackets in the street are deliberate input for the page test, which expects them escaped.
    static void supplier(qint32 code, const QString& name, const QString& mail) {
        DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione, Indirizzo, Citta, P_IVA) VALUES (?, ?, 'Via <Po> 1', 'Torino', '0123')",
                          {code, name});
        DbStoricoCassa.exec("INSERT INTO IdentificativoFornitore (CodFornitore, Mail) VALUES (?, ?)", {code, mail});
        CaricaFornitoriRAM();
    }
    // Stores both dates at midnight, so comparisons turn on the day and not on a time of day.
    static void order(qint32 number, const QDate& delivery, const QDate& sentOn) {
        DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, DataConsegna, DataInvio, CodCliente, Stato) VALUES (?, ?, ?, 0, 'x')",
                          {number, QDateTime(delivery, QTime(0, 0)), QDateTime(sentOn, QTime(0, 0))});
    }
    // Returns the new row's ID, which tests use as OrderLine::rowId or to read the row's state
    // back. `state` is a key that parolaChiave turns into the stored word. Prezzo (10 by default)
    // and Costo (0.35) differ on purpose, so a result shows which of the two was used.
    // NumOrdineFornitore starts at 0, meaning the row belongs to no supplier order yet.
    static qint64 row(qint32 order, qint32 supplier, const char* state, const QString& barcode, const QVariant& packaging, const QVariant& colli,
                      double qta, const char* unit = "Pz", double amount = 10) {
        return DbPuntoCassa.insert("INSERT INTO OrdiniInviati (numordine, CodFornitore, Stato, BarCode, TipologiaImballo, NumColli, Qta, um, "
                                   "Prezzo, NumOrdineFornitore, Costo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0.35)",
                                   {order, supplier, parolaChiave(state), barcode, packaging, colli, qta, unit, amount});
    }
    // Takes the day from the platform clock, the one the fixture can control, and not from the
    // system date.
    static QDate today() { return platform::now().date(); }
};

// Builds a line in memory without touching a database. The amount is 2.50 whatever the total, and
// colli and perPackage keep their defaults, which the page test shows printed as 1 and 0.
OrderLine line(const QString& supplier, const QString& packaging, double total, const char* state = "In Ordine", const char* unit = "Pz") {
    OrderLine l;
    l.supplierName = supplier;
    l.packaging = packaging;
    l.total = total;
    l.state = parolaChiave(state);
    l.unit = unit;
    l.amount = Currency::fromText("2.5");
    return l;
}

}  // namespace

TEST(OrderSending, WaitingSuppliersAndTheirCustomerOrders) {
    SendingSite site;
    const QDate d = site.today();
    site.row(7, 5, "In Ordine", "A", "Cassa", 1, 1);
    site.row(7, 5, "Stornato", "B", "Cassa", 1, 1);
    site.row(9, 5, "In Ordine", "C", "Cassa", 1, 1);
    site.row(3, 8, "Inviato", "C", "Cassa", 1, 1);  // nothing waiting for Beta
    ListModel suppliers;
    defineWaitingSupplierColumns(suppliers);
    loadWaitingSuppliers(suppliers);
    ASSERT_EQ(suppliers.count(), 1);
    EXPECT_EQ(suppliers.item(1).Text, "5");
    EXPECT_EQ(suppliers.item(1).SubItems(1), "Alfa");
    // Order 7 has two rows for this supplier but is named once in the reference.
    EXPECT_EQ(suppliers.item(1).SubItems(3), "-7-9-");

    // Delivered on the 5th, the 5th and the 3rd of the next month: compared as dates.
    site.order(7, QDate(d.year(), d.month(), 1).addMonths(1).addDays(4), d.addDays(-1));
    site.order(9, QDate(d.year(), d.month(), 1).addMonths(1).addDays(2), d);
    site.row(12, 5, "In Ordine", "A", "Cassa", 1, 1);
    site.order(12, QDate(d.year() + 1, 1, 30), d.addDays(3));
    ListModel orders;
    defineCustomerOrderColumns(orders);
    loadCustomerOrders(orders, "5", d);
    ASSERT_EQ(orders.count(), 3);
    EXPECT_EQ((QStringList{orders.item(1).Text, orders.item(2).Text, orders.item(3).Text}), (QStringList{"9", "7", "12"}));
    // Ticks follow the send date against d: today's and a later one (order 12, three days ahead)
    // come ticked, yesterday's does not.
    EXPECT_TRUE(orders.item(1).Checked);   // sent today
    EXPECT_FALSE(orders.item(2).Checked);  // sent yesterday
    EXPECT_TRUE(orders.item(3).Checked);
}

// The sent orders, newest first, each with the customer orders its rows came from.
TEST(OrderSending, SentOrdersWithTheirCustomerOrders) {
    SendingSite site;
    // Each sent as the sending registers it: the production order and its rows' sent state.
    std::map<qint32, SupplierOrder> rowsOf;
    // Pairs of customer order and supplier order. Supplier order 1 collects rows of 7, 9 and 7
    // again, 2 collects the row of 12, and the row of 4 is filed under 0, which is never
    // registered and so must not show up in the list.
    for (const auto& [order, supplierOrder] : {std::pair{7, 1}, {9, 1}, {12, 2}, {7, 1}, {4, 0}}) {
        OrderLine l;
        l.rowId = site.row(order, supplierOrder == 2 ? 8 : 5, "In Ordine", "A", "Cassa", 1, 1);
        rowsOf[supplierOrder].original.push_back(l);
    }
    // For a number without rows, operator[] creates an empty SupplierOrder, so number 3 is
    // registered with nothing in it. The closing mode 2 at the end keeps the customer orders from
    // being archived, so their rows stay available to the list.
    const auto sent = [&](qint32 number, const char* supplier, const QDate& on) {
        registerSentOrder(rowsOf[number], Registration{number, supplier, on, 2});
    };
    sent(1, "5", QDate(2025, 3, 1));
    sent(2, "8", QDate(2025, 3, 4));
    sent(3, "5", QDate(2025, 3, 2));  // no row left
    ListModel list;
    defineSentOrderColumns(list);
    loadSentOrders(list);
    QStringList shown;
    for (const ListItem& i : list.items()) shown << i.Text + " " + i.SubItems(1) + " " + i.SubItems(6);
    // The send date decides the order, not the number: 4, 2 and 1 March give 2, 3, 1. Customer
    // order 7 appears once although two of its rows were sent, and an order without rows shows a
    // bare dash.
    EXPECT_EQ(shown, (QStringList{"2 Beta -12-", "3 Alfa -", "1 Alfa -7-9-"}));
}

// A customer order's rows of an article with a supplier and of one without, as the order save
// writes them, wait under the supplier's name and under the supplier table's closing entry (code 0,
// no name); sent, the one without lists no supplier name.
TEST(OrderSending, RowsWithoutASupplierWaitUnderTheClosingEntrysEmptyName) {
    SendingSite site;
    std::vector<supplierorders::OrderRow> rows(2);
    rows[0].barcode = "A";
    rows[0].orderSupplierCode = 5;
    rows[1].barcode = "B";  // an article of no supplier
    for (auto& r : rows) {
        r.quantity = 2;
        r.state = parolaChiave("In Ordine");
    }
    supplierorders::OrderHeader h;
    h.customerCode = 1;
    // The number is assigned by the save, so the expected reference is built from what it returns.
    const qint32 order = supplierorders::saveOrder(h, rows).number;
    ListModel suppliers;
    defineWaitingSupplierColumns(suppliers);
    loadWaitingSuppliers(suppliers);
    QStringList shown;
    for (const ListItem& i : suppliers.items()) shown << i.Text + " " + i.SubItems(1) + " " + i.SubItems(3);
    const QString reference = QString("-%1-").arg(order);
    // The two blanks after 0 are the separators on either side of the empty name. Comparing as
    // std::string lets gtest print readable text when the check fails.
    EXPECT_EQ(shown.join('|').toStdString(), ("5 Alfa " + reference + "|0  " + reference).toStdString());

    // Code "0" selects the rows that have no supplier, just as "5" selects those of Alfa.
    registerSentOrder(buildOrder("0", {QString::number(order)}), Registration{1, "0", site.today(), 2});
    ListModel sent;
    defineSentOrderColumns(sent);
    loadSentOrders(sent);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.item(1).SubItems(1), "");
}

TEST(OrderSending, OrderMergesEqualRowsAndKeepsTheUnmergedOnes) {
    SendingSite site;
    // The sale price differs from the rows' cost of 0.35, so the price cell checked below can only
    // have come from one of them.
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, Prezzo1) VALUES ('A', 'Acqua', 1.5)");
    site.row(1, 5, "In Ordine", "A", "Cassa", 2, 24);
    site.row(2, 5, "In Ordine", "A", "Cassa", 2, 24);  // merges: Colli 4, Totale 48
    site.row(2, 5, "In Ordine", "A", "Cassa", 3, 24);  // 8 a package: a row of its own
    site.row(2, 5, "Stornato", "A", "Cassa", 2, 24);   // another state
    site.row(2, 5, "In Ordine", "A", QVariant(), 0, 5); // no packaging, NumColli 0
    site.row(2, 5, "In Ordine", "A", QVariant(), QVariant(), 5);
    site.row(2, 5, "In Ordine", "Z", "Cassa", 1, 1);   // no product
    const SupplierOrder o = buildOrder("5", {"1", "2"});
    // Seven rows with a single merge leave six lines. The row with NumColli 0 and the one with a
    // null NumColli stay apart although their quantity and missing packaging agree.
    ASSERT_EQ(o.lines.size(), 6u);
    // `original` keeps an entry for every database row, including both rows behind the merged
    // line. Registration works from these entries, so a merged line still gets all its rows marked
    // as sent.
    EXPECT_EQ(o.original.size(), 7u);
    EXPECT_FALSE(o.alreadySent);
    // The cells are read by column position. Packages and total are summed and the content per
    // package stays consistent with them: 2 + 2 = 4 packages, 24 + 24 = 48 in total, 48 / 4 = 12
    // in each.
    const QStringList merged = lineCells(o.lines[0]);
    ASSERT_EQ(merged.size(), 17);
    EXPECT_EQ(merged[0], "Acqua");
    EXPECT_EQ(merged[1], "4");
    EXPECT_EQ(merged[2], "12");
    EXPECT_EQ(merged[3], "48");
    // Priced at the rows' cost, not at the sale price 1,50; the amount is the two rows' own, each
    // its 24 at that cost (a customer order's row keeps the customer's 10,00 in Prezzo; the
    // product has no rate in memory).
    EXPECT_EQ(merged[5], "0,35");
    EXPECT_EQ(merged[11], "16,80");
    EXPECT_EQ(merged[12], "5");
    EXPECT_EQ(merged[9], "Alfa");
    EXPECT_EQ(lineCells(o.lines[1])[2], "8");
    // The row with NumColli 0 is shown as one package holding the whole quantity, so its content
    // is 5 / 1 = 5 and no division by zero arises.
    const QStringList noColli = lineCells(o.lines[3]);
    EXPECT_EQ(noColli[1], "1");
    EXPECT_EQ(noColli[2], "5");
    EXPECT_EQ(noColli[7], "");
    // Article Z is not in Prodotti, so its description is blank, yet the line is kept.
    EXPECT_EQ(lineCells(o.lines[5])[0], "");
    EXPECT_EQ(lineCells(o.lines[5])[5], "0,35");  // a row without product still has its cost

    // Rows taken into lines already shown merge with them as with their own.
    const SupplierOrder added = buildOrder("5", {"2"}, buildOrder("5", {"1"}).lines);
    ASSERT_EQ(added.lines.size(), o.lines.size());
    for (size_t i = 0; i < o.lines.size(); ++i) EXPECT_EQ(lineCells(added.lines[i]), lineCells(o.lines[i])) << i;
    // Only lines are carried over from the earlier build. `original` holds the six rows of order 2
    // and not the row of order 1 that came in with the inner call's lines, so a caller that adds
    // orders step by step has to keep the earlier originals itself.
    EXPECT_EQ(added.original.size(), 6u);
}

// A row the supplier order window wrote keeps its VAT rate where the packaging type goes: the
// list, its print and the mailed page show no packaging for it, and its packaging totals none.
TEST(OrderSending, AVatRateIsNoPackagingType) {
    SendingSite site;
    site.row(3, 5, "In Ordine", "A", "22", 1, 6);
    site.row(3, 5, "In Ordine", "A", "Cassa", 1, 6);
    const SupplierOrder o = buildOrder("5", {"3"});
    // The stored value still separates the rows: article, quantity and state are the same, yet
    // "22" and "Cassa" make two lines. Only the displayed packaging is blanked.
    ASSERT_EQ(o.lines.size(), 2u);
    EXPECT_EQ(lineCells(o.lines[0])[7], "");
    EXPECT_EQ(lineCells(o.lines[1])[7], "Cassa");
}

TEST(OrderSending, TotalsByUnitAndPackaging) {
    SendingSite site;
    std::vector<OrderLine> lines{line("Alfa", "Cassa", 6), line("Alfa", "Cassa", 4, "In Ordine", "kg"),
                                 line("Alfa", "Sacco", 3, "Stornato"), line("Beta", "Cassa", 2, "Inviato Storno", "LT"),
                                 line("Alfa", "Cassa", 1, "In Ordine", "Gr")};
    // The cancelled lines (Stornato and Inviato Storno) stay out of the packages, units and
    // amount. That leaves three lines: 3 packages at the default of one each, 6 + 1 = 7 pieces, 4
    // kg, and 3 x 2.50 = 7.50. The only litres belong to a cancelled line, hence 0.
    const OrderTotals t = orderTotals(lines);
    EXPECT_EQ(t.packages, 3);
    EXPECT_EQ(t.pieces, 7);  // "Gr" counts as pieces
    EXPECT_EQ(t.kilograms, 4);
    EXPECT_EQ(t.litres, 0);
    EXPECT_EQ(t.amount, Currency::fromText("7.5"));
    ASSERT_EQ(t.bySupplier.size(), 2u);
    ASSERT_EQ(t.bySupplier[0].pairs.size(), 2u);
    // Packaging totals add up across units: 6 pieces, 4 kg and 1 Gr make 11 for Cassa.
    EXPECT_EQ(t.bySupplier[0].pairs[0], (std::pair<QString, double>{"Cassa", 11}));
    EXPECT_EQ(t.bySupplier[0].pairs[1], (std::pair<QString, double>{"Sacco", 3}));  // a cancelled row counts here
    // A unit whose total is zero gets an empty caption, as the litres do here.
    EXPECT_EQ(totalCaptions(t), (QStringList{"7,50", "Totale Colli: 3", "Totale Pezzi: 7", "Totale Kg: 4", ""}));

    std::vector<OrderLine> many;
    // P0 to P20 are 21 packagings, one more than a supplier's totals hold, so P20 is counted as an
    // overflow and gets no pair. P3 comes again once the totals are full and still adds to its
    // existing pair, 1 + 2 = 3, without counting as another overflow.
    for (int k = 0; k < 21; ++k) many.push_back(line("Alfa", QString("P%1").arg(k), 1));
    many.push_back(line("Alfa", "P3", 2));
    const OrderTotals m = orderTotals(many);
    EXPECT_EQ(m.overflows, 1);
    EXPECT_EQ(m.bySupplier[0].pairs.size(), 20u);
    EXPECT_EQ(m.bySupplier[0].pairs[3].second, 3);
}

TEST(OrderSending, RegistrationStatesCounterAndArchiving) {
    SendingSite site;
    // Leaves the counter without a row to live in, so the first number has to come from nothing.
    DbPuntoCassa.exec("DELETE FROM DatiProgramma");
    site.order(4, site.today(), site.today());
    const qint64 a = site.row(4, 5, "In Ordine", "A", "Cassa", 1, 1);
    const qint64 b = site.row(4, 5, "Stornato", "B", "Cassa", 1, 1);
    site.row(4, 8, "In Ordine", "C", "Cassa", 1, 1);  // the same customer order, another supplier
    // A row to be taken from stock, with article, quantity and packaging left null. Its line is
    // added to `original` by hand below, with just the row ID and customer order set.
    const qint64 c = DbPuntoCassa.insert("INSERT INTO OrdiniInviati (numordine, CodFornitore, Stato, NumOrdineFornitore) VALUES (4, 5, ?, 0)",
                                         {parolaChiave("Da Magazzino")});
    SupplierOrder alfa = buildOrder("5", {"4"});
    OrderLine fromStock;
    fromStock.rowId = c;
    fromStock.customerOrder = 4;
    alfa.original.push_back(fromStock);
    EXPECT_EQ(takeSupplierOrderNumber(), 1);  // a null counter, no program row
    // This only looks at the counter. The take further down still gets 2, so looking does not use
    // a number up.
    EXPECT_EQ(nextSupplierOrderNumber(), 2);
    // The last member is the closing mode. With 0, registering also archives a customer order once
    // none of its rows is waiting any more, and registerSentOrder returns the numbers of the
    // orders it archived.
    Registration r{1, "5", site.today(), 0};
    EXPECT_TRUE(registerSentOrder(alfa, r).empty());  // Beta's row still waits
    const auto state = [](qint64 id) { return DbPuntoCassa.scalar("SELECT Stato FROM OrdiniInviati WHERE ID = ?", {id}).toString(); };
    // The sent state depends on the state before: an ordered row becomes Inviato, a cancelled one
    // Inviato Storno so that it remains recognisable as cancelled, and one from stock In Carico Da
    // Magazzino.
    EXPECT_EQ(state(a), parolaChiave("Inviato"));
    EXPECT_EQ(state(b), parolaChiave("Inviato Storno"));
    EXPECT_EQ(state(c), parolaChiave("In Carico Da Magazzino"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione WHERE NumOrdineProd = 1").toInt(), 1);

    // The second supplier's registration archives the customer order, production orders with it.
    const SupplierOrder beta = buildOrder("8", {"4"});
    Registration second{takeSupplierOrderNumber(), "8", site.today(), 0};
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(registerSentOrder(beta, second), std::vector<qint32>{4});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniInviati").toInt(), 0);
    // Alfa's two rows, the stock row and Beta's row all move to the history together. The
    // production orders of both suppliers are deleted along with them.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM StoricoOrdiniInviati").toInt(), 4);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(), 0);
}

TEST(OrderSending, OtherClosingModeArchivesNothing) {
    SendingSite site;
    site.order(4, site.today(), site.today());
    site.row(4, 5, "In Ordine", "A", "Cassa", 1, 1);
    EXPECT_EQ(orderClosingMode(), 2);
    // No row of order 4 waits after this, the very situation that leads to archiving under mode 0.
    // Under mode 2 the result is empty and the customer order stays in ListaOrdini.
    EXPECT_TRUE(registerSentOrder(buildOrder("5", {"4"}), {3, "5", site.today(), orderClosingMode()}).empty());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaOrdini").toInt(), 1);
}

// Runs in a process of its own. It takes the database path and how many numbers to draw, and
// prints one number per line to standard output. Errors go to standard error with exit code 1, so
// the parent never reads an error text as a number.
ORDALIS_TEST_CHILD(takeOrderNumbers) {
    try {
        DbPuntoCassa.open(args.value(0));
        for (int i = 0; i < args.value(1).toInt(); ++i) printf("%d\n", takeSupplierOrderNumber());
    } catch (const AppError& e) {
        fprintf(stderr, "child: %d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}

TEST(OrderSending, TwoStationsNeverTakeTheSameNumber) {
    SendingSite site;
    const QString file = DbPuntoCassa.path();
    // Both children are started before either is waited for, so that their draws can overlap.
    // Waiting for the first before starting the second would test nothing about concurrent access.
    std::unique_ptr<QProcess> a(startTestChild("takeOrderNumbers", {file, "20"}));
    std::unique_ptr<QProcess> b(startTestChild("takeOrderNumbers", {file, "20"}));
    ASSERT_TRUE(a->waitForFinished(60000) && b->waitForFinished(60000));
    ASSERT_EQ(a->exitCode(), 0);
    ASSERT_EQ(b->exitCode(), 0);
    QStringList numbers = QString::fromLatin1(a->readAllStandardOutput() + b->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A number handed out twice would disappear here and leave fewer than the expected 20 + 20 =
    // 40.
    numbers.removeDuplicates();
    EXPECT_EQ(numbers.size(), 40);
}

TEST(OrderSending, PageBytesAreExactAndEscaped) {
    SendingSite site;
    OrderPage p;
    // Fills in the name, street, town and VAT number of the heading; the other members are set by
    // hand below. All dates are fixed, so the weekday names and the printing time in the expected
    // text do not depend on the day of the run.
    readSupplierAddress(p, "5");
    p.number = 12;
    p.orderDate = QDate(2026, 3, 2);
    p.deliveryDate = QDate(2026, 3, 4);
    p.reference = "-7-";
    p.printedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 0));
    // The description holds an ampersand, angle brackets and a euro sign, which covers both HTML
    // escaping and the file's encoding. The fractional colli show that a row prints 2,5 while the
    // package totals print a whole number, 2.
    OrderLine l = line("Alfa", "Cassa", 2.5, "In Ordine", "kg");
    l.description = "Pane & <Olio> €";
    l.colli = 2.5;
    l.perPackage = 1;
    // A cancelled line still gets its table row, but adds nothing to the totals: the amount is
    // only the first line's 2,50 and no pieces total is printed.
    OrderLine cancelled = line("Alfa", "Cassa", 4, "Stornato");
    cancelled.description = "Sale";
    p.lines = {l, cancelled};
    const QString html = supplierOrderPage(p);
    // The whole text has to match, so the blanks, the tag order and the places where \r\n appears
    // count as much as the values. The supplier's name, for instance, has no line break after it
    // while the other heading lines do.
    const QString expected = QString::fromUtf8(
        "<HTML><HEAD></HEAD><BODY><br><br>"
        "<font color=\"#0000bb\"><b>Alfa</font></b><br>"
        "<font color=\"#0000bb\"><b>Via &lt;Po&gt; 1\r\n</font></b><br>"
        "<font color=\"#0000bb\"><b>Torino\r\n</font></b><br>"
        "<font color=\"#0000bb\"><b>0123\r\n</font></b><br>"
        "<b><br><br>Ordine Fornitore N°: 12    Ordine: Lunedì 2 Marzo 2026    Rif.: -7-</b></font><br><br>"
        "<b>Consegna: Mercoledì 4 Marzo 2026    Stampato: Lunedì 2 Marzo 2026  Ora: 09:05:00</b></font><br><br>"
        "<Table border=\"1\" width=\"80%\"><tr><td width=\"50%\"><font size=2><b>Descrizione</b></td>"
        "<td><font size=2><b>N.Colli</b></td><td><font size=2><b>Cont.</b></td><td><font size=2><b>Totale</b></td>"
        "<td><font size=2><b>U.M.</b></td><td><font size=2><b>Tipo Imb.</b></td><td width=\"20%\"><font size=2><b>Note</b></td></tr>"
        "<tr><td width=\"50%\" align=left><font size=2>Pane &amp; &lt;Olio&gt; €</td><td align=left><font size=2>2,5</td>"
        "<td align=left><font size=2>1</td><td align=left><font size=2>2,5</td><td><font size=2>kg</td>"
        "<td width=\"20%\"><font size=2>Cassa</td></tr>\r\n"
        "<tr><td width=\"50%\" align=left><font size=2>Sale</td><td align=left><font size=2>1</td>"
        "<td align=left><font size=2>0</td><td align=left><font size=2>4</td><td><font size=2>Pz</td>"
        "<td width=\"20%\"><font size=2>Cassa</td></tr>\r\n"
        "</table><br><br><b><font color=\"#bb0000\" size=3>Totale Euro: 2,50</b><br>"
        "<b>Totale Colli: 2</b>\r\n"
        "<br><b>Totale Kg: 2,5</b>\r\n<br><b>Colli Kg: 2</b></font>"
        "</BODY></HTML>");
    EXPECT_EQ(html, expected);
    QDir().mkpath(site.programFolder() + "/Excel");
    writeSupplierOrderPage(html);
    QFile f(site.programFolder() + "/Excel/StampaFornitori.xls");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without the text flag, so its bytes are compared as written, line ends
    // included. In Windows-1252 the euro sign and the degree sign take one byte each, unlike in
    // UTF-8.
    EXPECT_EQ(f.readAll(), platform::encode1252(expected));
}

TEST(OrderSending, Recipients) {
    // Blanks around an address are accepted. Free text, two addresses in one field and a doubled @
    // are refused, as is a line break, which in a mail would begin a further header. On failure
    // the message names the address concerned.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {{" ordini@alfa.it ", true}, {"", false}, {"note libere", false}, {"a@b.it\r\nBcc: x@y.it", false},
                 {"a@b.it, c@d.it", false}, {"a@@b.it", false}};
    for (const auto& k : cases) EXPECT_EQ(orderRecipient(k.address).has_value(), k.valid) << k.address;
}

TEST(OrderSendingWindow, MailRegistersOnlyWhatWentOut) {
    SendingSite site;
    site.order(7, site.today(), site.today());
    site.row(7, 5, "In Ordine", "A", "Cassa", 1, 3);
    site.row(7, 8, "In Ordine", "B", "Cassa", 1, 3);
    // The waiting suppliers are read when the form is created, so the rows above must already
    // exist. Alfa is row 1 and Beta row 2; list rows count from 1.
    StampaFornitori& w = form<StampaFornitori>();
    ASSERT_EQ(w.ListFornitori->model().count(), 2);
    // Goes through the steps a user takes: touch the supplier, which opens the delivery-date
    // frame, then confirm, which builds the order into ListOrdine.
    const auto pick = [&](int row) {
        w.ListFornitori->model().select(row);
        w.ListFornitori_Click();
        EXPECT_TRUE(w.FrDataConsegnaFornitore->isVisibleTo(&w));
        w.CmdConfermaQta_Click();
        EXPECT_TRUE(w.NuovoOrdine);
        EXPECT_EQ(w.ListOrdine->model().count(), 1);
    };
    const QString file = site.programFolder() + "/Excel/StampaFornitori.xls";
    const auto registered = [] { return DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(); };
    {
        // An empty list: nothing written.
        ModalScript script;
        // The handler runs its dialogs before it returns, so the answers must be queued before the
        // click. The script's own block ends it before the next step queues a new one.
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdMailOrdine_Click();
        EXPECT_FALSE(QFile::exists(file));
    }
    // Beta has no address: the notice, nothing numbered, written or registered.
    pick(2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // sure?
        script.expect("FrmNewMsgBox").click("CmdOk");  // Indirizzo Mail Mancante o errato!
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ordine Non Archiviato!
        w.CmdMailOrdine_Click();
        // shown() counts from 0, so 2 is the third dialog, the final notice.
        EXPECT_EQ(script.shown().value(2).texts["LblTitolo"], "Ordine Non Archiviato!");
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(registered(), 0);
    // The address is checked before a number is taken, so a refused mailing leaves no gap in the
    // numbering.
    EXPECT_EQ(nextSupplierOrderNumber(), 1);

    // Alfa: the transfer fails, then it goes.
    w.CmdPulisciLista_Click();
    pick(1);
    QDir().mkpath(site.programFolder() + "/Excel");
    site.failSending = true;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ordine Non Archiviato!
        w.CmdMailOrdine_Click();
    }
    EXPECT_EQ(registered(), 0);
    // The built order survives the failed transfer, so the same click can be repeated without
    // picking the supplier again.
    site.failSending = false;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ordine Archiviato Correttamente!
        w.CmdMailOrdine_Click();
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Ordine Archiviato Correttamente!");
    }
    ASSERT_EQ(site.sent.size(), 1u);
    EXPECT_EQ(site.sent[0].to, "ordini@alfa.it");
    EXPECT_EQ(site.sent[0].subject, "Ordine");
    // The number on the page is the one registered.
    const int number = DbPuntoCassa.scalar("SELECT NumOrdineProd FROM OrdiniProduzione").toInt();
    EXPECT_EQ(number, 2);  // the failed transfer used number 1
    // The blanks after the number are part of the match; without them 2 would also be found in 20.
    EXPECT_TRUE(platform::readText(file).contains(QString("N°: %1    ").arg(number)));
    // Only Beta is still waiting, Alfa's order has moved to the sent list, and the order being
    // built is emptied.
    EXPECT_EQ(w.ListFornitori->model().count(), 1);
    EXPECT_EQ(w.ListOrdiniInviati->model().count(), 1);
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
}

// The small list commands: the two date pickers name their day, Enter in the order date goes on
// to "Conferma" without confirming, "Seleziona Tutti" marks every customer order, "&Pulisci"
// empties the order, gives back "&Esci" and the supplier list and leaves the kind of order alone.
TEST(OrderSendingWindow, DatePickersSelectAllAndClear) {
    SendingSite site;
    site.order(7, site.today(), site.today());
    site.order(9, site.today(), site.today());
    site.row(7, 5, "In Ordine", "A", "Cassa", 1, 3);
    site.row(9, 5, "In Ordine", "B", "Cassa", 1, 3);
    StampaFornitori& w = form<StampaFornitori>();
    w.Show();
    EXPECT_FALSE(w.OrdineSostitutivo);
    ASSERT_GE(w.ListFornitori->model().count(), 1);
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    ASSERT_TRUE(w.FrDataConsegnaFornitore->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdEsci->isEnabled());
    const QDate day(2025, 5, 20);
    w.DataInvio->setDate(day);
    // The label is expected to follow as soon as the date is set, without any further call from
    // the test.
    EXPECT_EQ(w.LblGgInvio->text(), DataInLettere(day));
    w.DataConsegna->setDate(day.addDays(3));
    EXPECT_EQ(w.LblGiorniConsegna->text(), DataInLettere(day.addDays(3)));
    w.DataInvio->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers the key before it returns, so the focus can be checked on the next line,
    // and it does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(w.DataInvio, &enter);
    // Asks the window for its own focus child, which does not require the window to be the active
    // one.
    EXPECT_EQ(w.focusWidget(), w.CmdConfermaQta);
    EXPECT_TRUE(w.FrDataConsegnaFornitore->isVisibleTo(&w)) << "Enter does not confirm";
    ListModel& orders = w.ListClientiDataConsegna->model();
    ASSERT_GE(orders.count(), 1);
    w.CmdSelTutti_Click();
    for (int i = 1; i <= orders.count(); ++i) EXPECT_TRUE(orders.item(i).Checked) << i;
    w.CmdConfermaQta_Click();
    ASSERT_GT(w.ListOrdine->model().count(), 0);
    // Set by hand so that the reset done by clearing becomes visible; a new order leaves it false.
    w.OrdineSostitutivo = true;
    w.CmdPulisciLista_Click();
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    EXPECT_TRUE(w.CmdEsci->isEnabled());
    EXPECT_TRUE(w.ListFornitori->isEnabled());
    EXPECT_FALSE(w.OrdineSostitutivo);
    EXPECT_TRUE(w.NuovoOrdine) << "the kind of order is not touched";
    w.Unload();
}

// A supplier touched opens its frame under its name, with today's send date and a delivery two days
// on, and locks the window's keys; a skin element runs its key's operation while the frame is open;
// the help picture asks for the window's manual; a sent order touched shows its rows (one of no
// product with no description) for printing, not for mailing.
TEST(OrderSendingWindow, SupplierFrameSkinKeysHelpAndASentOrder) {
    SendingSite site;
    site.order(7, site.today(), site.today());
    site.row(7, 5, "In Ordine", "A", "Cassa", 2, 12);
    StampaFornitori& w = form<StampaFornitori>();
    w.Show();
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    EXPECT_EQ(w.FrDataConsegnaFornitore->title(), "Ordine fornitore: Alfa");
    EXPECT_EQ(w.TxtFornitore->text(), "Alfa");
    EXPECT_EQ(w.DataInvio->date(), site.today());
    // The delivery date proposed is two days after the send date, which the clock sets to today.
    EXPECT_EQ(w.DataConsegna->date(), site.today().addDays(2));
    EXPECT_EQ(w.LblGiorniConsegna->text(), DataInLettere(site.today().addDays(2)));
    for (QWidget* key : std::initializer_list<QWidget*>{w.CmdOrdineSelezionato, w.CmdMailOrdine, w.CmdPulisciLista, w.CmdEsci, w.ListFornitori})
        EXPECT_FALSE(key->isEnabled()) << key->objectName().toStdString();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // Position 0 stands for the mail operation and runs it although CmdMailOrdine is disabled
        // at this moment. With no order built it stops at the notice.
        w.EseguiPulsante(0);  // "Mail Ordine" with no order built yet
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Nessun ordine Selezionato");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ImgHelp->click();
        // The second expectation was added to the same script after the first had been used, so
        // this dialog is at position 1.
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Non trovato file help");
        EXPECT_EQ(script.pending(), 0);
    }
    w.CmdConfermaQta_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        // Forwarding registers the order without mailing it: one dialog asks, the next reports the
        // outcome.
        w.CmdInoltro_Click();
    }
    const qint32 number = DbPuntoCassa.scalar("SELECT NumOrdineProd FROM OrdiniProduzione").toInt();
    const qint64 unknown = site.row(7, 5, "Inviato", "ZZ", QVariant(), 1, 1);
    // row() always writes 0 as the supplier order number, so the extra row is attached to the sent
    // order afterwards, and the list has to be loaded again before it is touched.
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET NumOrdineFornitore = ? WHERE ID = ?", {number, unknown});
    w.CaricaOrdiniProduzione();
    w.ListOrdiniInviati->model().select(1);
    w.ListOrdiniInviati_Click();
    EXPECT_TRUE(w.CmdOrdineSelezionato->isEnabled());
    EXPECT_FALSE(w.CmdMailOrdine->isEnabled());
    EXPECT_FALSE(w.NuovoOrdine);
    // A reopened order counts as a replacement for the one already sent and not as a new one;
    // mailing is off for it while printing stays possible.
    EXPECT_TRUE(w.OrdineSostitutivo);
    EXPECT_EQ(w.TxtFornitore->text(), "Alfa");
    const ListModel& rows = w.ListOrdine->model();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.item(1).SubItems(1), "2");
    // Content per package: 12 / 2 = 6.
    EXPECT_EQ(rows.item(1).SubItems(2), "6");
    EXPECT_EQ(rows.item(1).SubItems(3), "12");
    EXPECT_EQ(rows.item(1).SubItems(16), QString::number(number));
    EXPECT_EQ(rows.item(2).Text, "");
    EXPECT_EQ(rows.item(2).SubItems(6), "ZZ");
    // Both rows count: 2 + 1 packages here and 12 + 1 = 13 pieces below. Kilograms are zero, so
    // that label is empty.
    EXPECT_EQ(w.LblTotaleColli->text(), "Totale Colli: 3");
    EXPECT_EQ(w.LblTotalePz->text(), "Totale Pezzi: 13");
    EXPECT_EQ(w.LblTotaleKg->text(), "");
    // Article A has 12 at a cost of 0.35, which is 4,20. The added row was written directly by the
    // test and shows the 10 that row() puts into Prezzo.
    EXPECT_EQ(w.LblTotOrdine->text(), "14,20");  // the rows' "Totale Euro": 4,20 and 10,00
    // One supplier, its packagings in the order first met.
    const ListModel& packagings = w.ListTotaliFor->model();
    ASSERT_EQ(packagings.count(), 1);
    EXPECT_EQ(packagings.item(1).Text, "Alfa");
    // The cells alternate between packaging and quantity: 12 in Cassa, then 1 under a blank name
    // for the row without packaging.
    EXPECT_EQ(QStringList({packagings.item(1).SubItems(1), packagings.item(1).SubItems(2), packagings.item(1).SubItems(3),
                           packagings.item(1).SubItems(4)}),
              QStringList({"Cassa", "12", "", "1"}));
    w.CmdEsci_Click();
}

// An empty order is refused by forwarding and printing; "Annulla" of the delivery-date frame loads
// nothing; a printed order keeps its rows' states and takes no number, and the window is idle again.
TEST(OrderSendingWindow, RefusalsCancelAndPrintLeaveTheRowsAsTheyAre) {
    SendingSite site;
    site.order(7, site.today(), site.today());
    site.row(7, 5, "In Ordine", "A", "Cassa", 1, 3);
    StampaFornitori& w = form<StampaFornitori>();
    const QString title = "Stampa Ordine Fornitori";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        // Both clicks share one script, so their notices are recorded in this order. The titles
        // differ: forwarding and printing refuse an empty order with different texts.
        w.CmdInoltro_Click();
        w.CmdOrdineSelezionato_Click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Nessun Ordine nella Lista!");
        EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Nessun ordine Selezionato");
    }
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    ASSERT_FALSE(w.CmdEsci->isEnabled());
    w.cmdAnnulla_Click();
    EXPECT_FALSE(w.FrDataConsegnaFornitore->isVisibleTo(&w));
    for (QWidget* c : std::initializer_list<QWidget*>{w.CmdOrdineSelezionato, w.CmdPulisciLista, w.CmdMailOrdine, w.CmdEsci, w.ListFornitori})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(w.ListOrdine->model().count(), 0);

    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    w.CmdConfermaQta_Click();
    EXPECT_TRUE(w.NuovoOrdine);
    EXPECT_FALSE(w.FrConfermaDataConsegna->isVisibleTo(&w)) << "never left on screen";
    ASSERT_EQ(w.ListOrdine->model().count(), 1);
    int previews = 0;
    // Replaces the preview window by a counter. The lambda refers to a local variable, so the
    // presenter is reset below before that variable goes out of scope.
    setPreviewPresenter([&](PreviewModel&) { ++previews; });
    {
        ModalScript cancel;
        // Answering the question with cmdAnnulla ends the forwarding after this one dialog. The
        // order stays in the list, so the print that follows still has something to print.
        cancel.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdInoltro_Click();
        EXPECT_EQ(cancel.shown().value(0).texts.value("LblTitolo"), "Sicuro di voler considerare l'ordine fornitore inoltrato?");
    }
    {
        ModalScript print;
        print.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdOrdineSelezionato_Click();
        EXPECT_EQ(print.shown().value(0).texts.value("LblTitolo"), "Sicuro di voler fare la stampa del fornitore?");
    }
    setPreviewPresenter({});
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    // The table holds a single row, so the queries need no condition.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM OrdiniInviati").toString(), parolaChiave("In Ordine"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumOrdineFornitore FROM OrdiniInviati").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(), 0);
    EXPECT_GE(w.ListFornitori->model().count(), 1) << "the supplier still waits";
    w.Unload();
}

TEST(OrderSendingWindow, ForwardingFailureAndAReopenedOrder) {
    SendingSite site;
    site.order(7, site.today(), site.today());
    site.row(7, 5, "In Ordine", "A", "Cassa", 1, 3);
    site.row(8, 5, "In Ordine", "B", "Cassa", 1, 3);
    site.order(8, site.today(), site.today());
    StampaFornitori& w = form<StampaFornitori>();
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    // Orders sent today come ticked, so the box is cleared on the model before confirming. Only
    // the ticked orders are built in, which leaves the one row of order 7.
    w.ListClientiDataConsegna->model().item(2).Checked = false;  // order 8 stays out
    w.CmdConfermaQta_Click();
    ASSERT_EQ(w.order.original.size(), 1u);
    // Makes the database reject the insertion of the production order and so fails the
    // registration halfway, on a table the code has to write to.
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON OrdiniProduzione BEGIN SELECT RAISE(ABORT, 'locked'); END");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdInoltro_Click();
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Ordine Non Archiviato!");
    }
    // The rows must not carry a supplier order number when the production order could not be
    // written: registration takes effect as a whole or not at all.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniInviati WHERE NumOrdineFornitore > 0").toInt(), 0);
    DbPuntoCassa.exec("DROP TRIGGER refuse");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdInoltro_Click();
    }
    const int number = DbPuntoCassa.scalar("SELECT NumOrdineProd FROM OrdiniProduzione").toInt();
    // Reopened and forwarded again: its own rows only, its own number, no second production order.
    w.ListOrdiniInviati->model().select(1);
    w.ListOrdiniInviati_Click();
    EXPECT_FALSE(w.NuovoOrdine);
    ASSERT_EQ(w.order.original.size(), 1u);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdInoltro_Click();
    }
    // Forwarding a reopened order keeps its number and its one production order. Order 8 is also
    // waiting at this supplier but must not be drawn in, so its number stays 0.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumOrdineFornitore FROM OrdiniInviati WHERE numordine = 8").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumOrdineFornitore FROM OrdiniInviati WHERE numordine = 7").toInt(), number);

    // "Elimina" takes the production order away; its rows stay sent. The busy notice stays up
    // through the notice and while the lists are read again.
    w.ListOrdiniInviati->model().select(1);
    bool busyAtNotice = false;
    // The clock calls this for each wait with its length in milliseconds, which gives a look at
    // the window while the delete is still running. It refers to local variables and is therefore
    // removed right after the delete.
    site.clock().onWait = [&](int ms) {
        if (ms == 850) busyAtNotice = !w.CaricamentoInCorso->isHidden();  // the notice's own time
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Sei Sicuro di eliminare: Alfa?
        script.expect("frmInfo");
        w.CmdEliOrdInviato_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Sei Sicuro di eliminare: Alfa?");
    }
    site.clock().onWait = nullptr;
    EXPECT_TRUE(busyAtNotice);
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(), 0);
    EXPECT_EQ(w.ListOrdiniInviati->model().count(), 0);
    // Deleting removes only the production order: the row keeps the supplier order number it was
    // sent under.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumOrdineFornitore FROM OrdiniInviati WHERE numordine = 7").toInt(), number);
    w.CmdEsci_Click();
}

// "Esci" touched while the deleted sent order's notice still waits: the window closes, the delete's
// last steps (the notice, the lists read again) run without falling over, and it goes afterwards.
TEST(OrderSendingWindow, ExitDuringTheDeletesPauseClosesTheWindowSafely) {
    SendingSite site;
    site.order(7, site.today(), site.today());
    site.row(7, 5, "In Ordine", "A", "Cassa", 1, 3);
    // A QPointer becomes null when the window is destroyed, so the end of the test can tell
    // whether it has really gone. A plain reference could not.
    QPointer<StampaFornitori> w = &form<StampaFornitori>();
    w->ListFornitori->model().select(1);
    w->ListFornitori_Click();
    w->CmdConfermaQta_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->CmdInoltro_Click();
    }
    ASSERT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(), 1);
    w->ListOrdiniInviati->model().select(1);
    w->ListOrdiniInviati_Click();
    bool closed = false;
    // Acts during the 4000 ms wait and, through `closed`, only once. It closes the window and asks
    // for pending deferred deletes while CmdEliOrdInviato_Click is still running, so that handler
    // has to reach its end with its window already closed.
    site.clock().onWait = [&](int ms) {
        if (ms != 4000 || closed) return;
        closed = true;
        w->CmdEsci_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Sei Sicuro di eliminare
        script.expect("frmInfo");                      // Operazione Effettuata
        w->CmdEliOrdInviato_Click();
        // Both dialogs were used, so the delete went on to its notice after the window had been
        // closed.
        EXPECT_EQ(script.pending(), 0);
    }
    site.clock().onWait = nullptr;
    // Without this, a delete that never made that wait would pass the test without having tried
    // the exit at all.
    ASSERT_TRUE(closed);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniProduzione").toInt(), 0);
    // The delete handler has returned by now, so the window may be destroyed; the null pointer
    // shows that it was and that closing did not leave it behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
