/*
 * Checks two jobs against real database tables: turning a restaurant's dish list into bar products
 * and stock items, and reading back past orders for a date range. Each test first builds a site,
 * then seeds rows through the global databases or the program's own writers, runs the call and
 * reads the outcome from tables or returned rows. Expected codes, dates and orderings follow from
 * the seeded rows and the site's clock, so changing a seed shifts several expectations below it.
 * The last tests cover the compaction that merges history rows by description and sorts them by
 * amount.
 */
#include "core/data/databaseset.h"
#include "core/base/keywords.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "restaurant/dishes/restaurantstock.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "orderhistorydocument.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurantsite.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using Site = RestaurantSite;

// The parameters run in the order the tests vary them, not in the order of the row's fields, so
// the initializer rearranges them. Prices and costs are text with a decimal comma, as in "12,50".
DishListRow dish(const QString& code, const QString& name, const QString& category, const QString& price = "12,50",
                 const QString& cost = "5", const QString& byKilo = "0", bool ticked = true) {
    return {ticked, code, name, price, cost, category, byKilo};
}

// Lays the rows out as a checkbox list: the code is the item's own text, and name, menu price,
// real cost, category and by-kilo flag follow as sub-items 1 to 5. The order of the cells in the
// loop is therefore part of the layout the tested code reads.
ListModel dishList(const std::vector<DishListRow>& rows) {
    ListModel list;
    list.Checkboxes = true;
    for (const DishListRow& r : rows) {
        ListItem& it = list.add(r.code);
        it.Checked = r.ticked;
        int k = 1;
        for (const QString& cell : {r.name, r.menuPrice, r.realCost, r.category, r.byKilo}) it.setSubItems(k++, cell);
    }
    return list;
}

// Returns the first row, or an empty record when nothing matches. Reading a value from an empty
// record gives 0 or empty text, so a missing row fails comparisons with other values but would
// pass one that expects 0 or "".
QSqlRecord row(platform::Database& db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q = db.query(sql, params);
    return q.next() ? q.record() : QSqlRecord();
}

}  // namespace

// The seeds fix the numbering. The existing product 7 makes the first new product 8. In stock the
// highest numeric material code is 41 and 'abc' does not count, so Diavola gets 42 and Orata 43.
TEST(RestaurantStock, DishesBecomeProductsAndStockItems) {
    Site site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (1, 'Prenotazione', 22), (3, 'Pizze', 10), "
               "(5, 'Reparto 5', 22), (6, 'REPARTO 6', 22)");
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (7, 'x', ' margherita ')");
    DbBar.exec("INSERT INTO Magazzino (CodMateriale) VALUES ('41'), ('abc')");
    CreaMagazzinoRistorante(dishList({
        dish("000010", "Margherita", "Pizze"),                  // name already a product: skipped
        dish("000011", " Diavola ", "pizze", "1.012,50", "x"),  // department by name, case ignored
        dish("000012P", "Orata", "Pesce", "40", "15", "0"),     // sold by the kilo; Pesce takes Reparto 5
        dish("000013", "Branzino", "Pesce"),                    // finds the renamed department
        dish("000014", "Tiramisù", "Dolci", "6", "2", "0", false),
        dish("000015", "Bis", "Dolci", "abc"),                  // unreadable price: 0; Dolci takes REPARTO 6
        dish("000016", "Bis", "Dolci"),                         // same name in one run: added as well
    }));
    // One seeded product plus Diavola, Orata, Branzino and the two Bis; Margherita is already
    // there and Tiramisù is not ticked.
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 6);
    const QSqlRecord p = row(DbBar, "SELECT * FROM Prodotti WHERE Descrizione = 'Diavola'");
    EXPECT_EQ(p.value("Cod").toInt(), 8);
    // The bar code is 10000000000 plus the product code, so 8 gives 10000000008 and Orata's 9
    // gives 10000000009.
    EXPECT_EQ(p.value("BarCodeField").toString(), "10000000008");
    EXPECT_EQ(p.value("CodReparto").toInt(), 3);
    // In "1.012,50" the dot groups thousands and the comma starts the decimals. The cost "x" is no
    // number and is stored as 0.
    EXPECT_DOUBLE_EQ(p.value("Prezzo1").toDouble(), 1012.5);
    EXPECT_DOUBLE_EQ(p.value("Costo").toDouble(), 0);
    EXPECT_EQ(p.value("PrezzoAttivo").toInt(), 1);
    EXPECT_EQ(p.value("numordine").toString(), "0");
    EXPECT_EQ(platform::dateTimeValue(p.value("DataOrdine")).date(), site.clock().now().date());

    const QSqlRecord m = row(DbBar, "SELECT * FROM Magazzino WHERE Descrizione = 'Orata'");
    EXPECT_EQ(m.value("BarCode").toString(), "10000000009");
    EXPECT_EQ(m.value("IdMagazzino").toInt(), 100);
    EXPECT_EQ(m.value("CodMateriale").toString(), "43");
    // Orata and Diavola both pass "0" as the by-kilo flag; the P ending Orata's code is what makes
    // it KG, and that letter is left out of the supplier code stored below.
    EXPECT_EQ(m.value("UnitaMisura").toString(), "KG");
    EXPECT_EQ(m.value("CodProdottoFornitore").toString(), "000012");
    EXPECT_EQ(m.value("Genere").toString(), "Pesce");
    EXPECT_EQ(m.value("Fornitore").toString(), "-");
    EXPECT_EQ(row(DbBar, "SELECT UnitaMisura FROM Magazzino WHERE Descrizione = 'Diavola'").value(0).toString(), "PZ");

    const QSqlRecord orata = row(DbBar, "SELECT CodReparto FROM Prodotti WHERE Descrizione = 'Orata'");
    const QSqlRecord branzino = row(DbBar, "SELECT CodReparto FROM Prodotti WHERE Descrizione = 'Branzino'");
    EXPECT_EQ(orata.value(0).toInt(), 5);
    EXPECT_EQ(branzino.value(0).toInt(), 5);
    // Taking over a spare department rewrites its rate as well as its name: Reparto 5 was seeded
    // with 22 and now holds 10.
    EXPECT_EQ(row(DbBar, "SELECT Descrizione || '/' || Iva FROM Reparti WHERE Cod = 5").value(0).toString(), "Pesce/10.0");
    EXPECT_EQ(row(DbBar, "SELECT Descrizione FROM Reparti WHERE Cod = 6").value(0).toString(), "Dolci");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE Descrizione = 'Bis' AND CodReparto = 6").toInt(), 2);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE Descrizione = ?", {QString::fromUtf8("Tiramisù")}).toInt(), 0);

    // Pouring the same list again adds nothing.
    CreaMagazzinoRistorante({dish("000011", "Diavola", "Pizze"), dish("000013", "Branzino", "Pesce")});
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 6);
}

// Bevande does not match Bibite and is not a spare "Reparto n", so it is left alone and the
// product gets department 1, although no such row exists here. With empty tables, product and
// material codes both start at 1.
TEST(RestaurantStock, NoDepartmentForTheCategoryFallsBackOnOne) {
    Site site;
    // The language decides the rate given to a department that is taken over: 10 in the Italian
    // case of the previous test, 16 here.
    station().Lingua = "English";
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (2, 'Bevande', 22)");
    CreaProdottoMagazzino("000001", "Acqua", platform::Currency::fromText("1.5"), platform::Currency::fromText("0.3"), "Bibite", "0");
    const QSqlRecord p = row(DbBar, "SELECT * FROM Prodotti");
    EXPECT_EQ(p.value("Cod").toInt(), 1);
    EXPECT_EQ(p.value("BarCodeField").toString(), "10000000001");
    EXPECT_EQ(p.value("CodReparto").toInt(), 1);
    EXPECT_FLOAT_EQ(row(DbBar, "SELECT Costo FROM Magazzino").value(0).toFloat(), 0.3f);
    EXPECT_EQ(row(DbBar, "SELECT CodMateriale FROM Magazzino").value(0).toString(), "1");

    // With a spare department present, the next unknown category renames it instead of falling
    // back on 1, and its rate goes from 22 to 16.
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (4, 'Reparto 4', 22)");
    CreaProdottoMagazzino("000002", "Spritz", 5, 1, "Aperitivi", "0");
    EXPECT_EQ(row(DbBar, "SELECT Iva FROM Reparti WHERE Cod = 4").value(0).toInt(), 16);  // not Italian
}

TEST(OrderHistory, ClosedOrdersWithTheirDocuments) {
    Site site;
    fiscalDevice().NameHD = "FISCALE";
    // The writer takes no date, so the clock is moved to noon of the wanted day before each line.
    // The first argument is the document kind: 2 for an invoice, 1 for a receipt.
    const auto line = [&](int order, const QString& dish, double qty, const QString& doc, const QDate& day, double amount,
                          bool invoice) {
        site.clock().set(QDateTime(day, QTime(12, 0)));
        writeOrderHistoryLine(invoice ? 2 : 1, doc, dish, qty, amount, QString::number(order));
    };
    const QDate d(2026, 3, 5);
    line(1, "Pizza", 2, "7/26", d, 1234.5, true);
    line(2, "Birra", 1, "R5", d, 5, false);
    line(2, "sconto 10%", 1, "R5", d, -1, false);
    line(3, "Caffè", 1, "R6", d, 1, false);       // document missing
    line(4, "Pasta", 1, "R7", d.addDays(1), 9, false);
    line(5, "Vino", 1, "R8", d.addDays(2), 9, false);  // outside the period
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, Sala, OrarioEmissione) VALUES ('7/26', 'Sala', '21:00')");
    // R5 stands in both receipt tables with different rooms, so the take-away query below shows
    // which copy is consulted.
    dbContabilita.exec("INSERT INTO RicevuteStFiscale (CodRicevuta, Sala, OraEmissione) VALUES ('R5', 'Asporto', '20:00'), "
                       "('R7', 'Sala', '04:30')");
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Sala, OraEmissione) VALUES ('R5', 'Sala', '20:00')");

    // The first argument picks the source: 0 closed orders, 1 yearly files, 2 deleted courses; 3
    // gives no rows. The two flags at the end ask for working days and for take-away alone. Of the
    // six lines written, five fall within these two days and four come back.
    HistoryRows rows = orderHistoryRows(0, d, d.addDays(1), false, false);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringList({"1", "Pizza", "2", "7/26", "05/03/2026", "1.234,50", "Fattura"}));
    EXPECT_EQ(rows[1][6], "Ricevuta");

    rows = orderHistoryRows(0, d, d.addDays(1), false, true);
    // The discount line shares receipt R5 with Birra but is not returned.
    ASSERT_EQ(rows.size(), 1);  // the receipt issued for take-away (fiscal copy)
    EXPECT_EQ(rows[0][1], "Birra");

    // Working days: the receipt of 04:30 belongs to the day before the period's second day.
    rows = orderHistoryRows(0, d.addDays(1), d.addDays(1), true, false);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(orderHistoryRows(3, d, d, false, false).size(), 0);
}

TEST(OrderHistory, YearlyFilesOfBothEnds) {
    Site site;
    const QString folder = station().PathBackup;
    platform::makeFolders(folder);
    // Builds one year's history file. Each line is given as order, dish, quantity, category, date,
    // amount and time; the writer wants the amount before the quantity and the date apart, hence
    // the reshuffled indexes.
    const auto yearly = [&](int year, const QList<QVariantList>& lines) {
        const QString path = folder + "\\Storico" + QString::number(year) + ".mdb";
        platform::createDatabaseFile(platform::databaseFilePath(path), schemaText("storico"));
        platform::Database db("yearly");
        db.open(path);
        // Through the yearly history's writer.
        platform::UnitOfWork uow(db);
        for (const QVariantList& l : lines)
            storeYearlyHistoryLine(uow, "StoricoComande",
                                   {l[0].toLongLong(), l[1].toString(), platform::Currency::fromDouble(l[5].toDouble()), l[2].toDouble(),
                                    l[3].toString(), " ", l[6].toString()},
                                   l[4].toDateTime().date());
        uow.commit();
    };
    const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); };
    // Dolce is stored before Pasta on the same day, yet Pasta must come out first, so the result
    // cannot rest on insertion order. Fuori lies before the period.
    yearly(2025, {{2, "Dolce", 1, "Dessert", at(2025, 12, 20), 4.5, "13:00"},
                  {1, "Pasta", 1.5, "Primi", at(2025, 12, 20), 9, "12:30"},
                  {3, "Fuori", 1, "X", at(2025, 12, 1), 1, "12:00"}});
    yearly(2026, {{9, "Caffè", 2, "Bar", at(2026, 1, 3), 2, "09:00"}});
    // The period crosses New Year, so both files are read and their rows joined, 2025 first.
    HistoryRows rows = orderHistoryRows(1, QDate(2025, 12, 15), QDate(2026, 1, 15), false, false);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"1", "Pasta", "1,5", "Primi", "20/12/2025", "9,00", "12:30"}));
    EXPECT_EQ(rows[1][1], "Dolce");
    EXPECT_EQ(rows[2][1], QString::fromUtf8("Caffè"));

    // A missing first year stops the loading.
    rows = orderHistoryRows(1, QDate(2024, 12, 15), QDate(2025, 12, 31), false, false);
    // The 2025 file exists and holds lines within the period, but they are not returned either: no
    // partial result is given, and the failure goes to the error log.
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(site.errorLog().contains("Modulo zorid"));
}

TEST(OrderHistory, DeletedCoursesByDateAndTime) {
    Site site;
    const QDateTime day(QDate(2026, 3, 5), QTime(0, 0));
    // The later time is inserted first, so the expected order proves sorting by time.
    for (const auto& [time, course] : {std::pair{"21:10", "Tagliata"}, std::pair{"19:05", "Zuppa"}})
        dbZorid.exec("INSERT INTO PortateEliminate (Data, DataAnnul, OraAnnul, portata, Qta, Tavolo, Coperti, Sala) "
                     "VALUES (?, ?, ?, ?, 1, '4', 2, 'Sala')",
                     {day, day, time, course});
    const HistoryRows rows = orderHistoryRows(2, day.date(), day.date(), true, false);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"05/03/2026", "19:05", "Zuppa", "1", "4", "2", "Sala"}));
    EXPECT_EQ(rows[1][2], "Tagliata");
}

// Rows merge on the description, ignoring case, and the first one keeps its other cells: 2 + 1,5
// gives 3,5 and 10 + 5 gives 15,00. The "**" row is dropped; its 99 would otherwise rank second.
// Sorting is by falling amount: 1200.5, 15, 6. Vino took part in no merge, so its amount text
// stays as written.
TEST(OrderHistory, CompactionMergesAndOrders) {
    Site site;
    HistoryRows rows = {{"1", "Pizza", "2", "a", "d", "10", "x"},
                        {"2", "PIZZA", "1,5", "b", "d", "5", "y"},
                        {"3", "Acqua", "3", "c", "d", "6", "z"},
                        {"4", "Vino", "1", "c", "d", "1.200,5", "z"},
                        {"5", "**", "1", "c", "d", "99", "z"}};
    CompattaVettore(rows);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"4", "Vino", "1", "c", "d", "1.200,5", "z"}));
    EXPECT_EQ(rows[1], QStringList({"1", "Pizza", "3,5", "a", "d", "15,00", "x"}));
    EXPECT_EQ(rows[2][1], "Acqua");

    // These amounts tell numeric from text sorting: as text, "5" would come before "20".
    HistoryRows order = {{"", "a", "1", "", "", "5"}, {"", "b", "1", "", "", "20"}, {"", "c", "1", "", "", "10"}};
    CompattaVettore(order);
    QStringList amounts;
    for (const auto& r : order) amounts << r[5];
    EXPECT_EQ(amounts, QStringList({"20", "10", "5"}));

    // A row whose quantity is no number takes in nothing and is taken in by none; the next row
    // of its description takes in the later ones.
    HistoryRows unreadable = {{"1", "Pizza", "x", "a", "d", "1", "x"},
                              {"2", "Pizza", "2", "a", "d", "10", "x"},
                              {"3", "PIZZA", "1", "a", "d", "5", "x"}};
    CompattaVettore(unreadable);
    ASSERT_EQ(unreadable.size(), 2);
    EXPECT_EQ(unreadable[0], QStringList({"2", "Pizza", "3", "a", "d", "15,00", "x"}));
    EXPECT_EQ(unreadable[1][0], "1");

    HistoryRows none, one = {{"1", "Pizza", "2", "a", "d", "10", "x"}};
    CompattaVettore(none);
    CompattaVettore(one);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(one.size(), 1);
}

TEST(OrderHistory, ListFilledAndCompactedInPlace) {
    Site site;
    site.clock().set(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    writeOrderHistoryLine(1, "R1", "Pizza", 1, 8, "1");
    writeOrderHistoryLine(1, "R1", "Acqua", 2, 20, "2");
    writeOrderHistoryLine(1, "R2", "pizza", 2, 16, "3");
    ListModel list;
    list.addColumn("Comanda");
    // This leftover item must vanish: loading replaces the list's contents, so three items remain
    // rather than four.
    list.add("old");
    CaricaStoricoComande(0, QDate(2026, 3, 5), QDate(2026, 3, 5), list, false, false);
    EXPECT_EQ(list.column(1).Text, "Genere");
    ASSERT_EQ(list.count(), 3);
    for (int i = 1; i <= 3; ++i) list.item(i).Tag = QString::number(i);
    // Merging has to come before sorting: Pizza reaches 8 + 16 = 24 and stays ahead of Acqua's 20,
    // whereas its separate rows would each rank below it.
    CompattaVettore(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(1), "Pizza");
    EXPECT_EQ(list.item(1).SubItems(2), "3");
    EXPECT_EQ(list.item(1).SubItems(5), "24,00");
    EXPECT_EQ(list.item(2).SubItems(1), "Acqua");
    // The items stay in place (their tags with them); only text and sub-items move.
    EXPECT_EQ(list.item(1).Tag, "1");
    EXPECT_EQ(list.item(2).Tag, "2");
}
