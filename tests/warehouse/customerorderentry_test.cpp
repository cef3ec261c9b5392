// The entry rules of the 800x600 customer order window without the window (packaging lines and
// the one pack size, the quantity frame's place, the sold and below-minimum lists, the totals
// with the packaging per supplier), and the customer-order save of the store: the stored name,
// the reverting of sent rows, the service account's stock load and the notes order.
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "restaurantsite.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/takingssale.h"
#include "warehouse/supplierorders/orderentry.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <gtest/gtest.h>
#include <map>

using platform::Currency;
using namespace supplierorders;

namespace {

struct EntrySite : RestaurantSite {
    EntrySite() {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2024, 11, 3), QTime(10, 30)));
        DbPuntoCassa.exec("DELETE FROM DatiProgramma");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (0, 0)");
    }
    static int count(const QString& table, const QString& where = "1") {
        return DbPuntoCassa.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
};

TEST(CustomerOrderEntry, PackagingLinesAndTheOnePackSize) {
    EntrySite site;
    DbPuntoCassa.exec("INSERT INTO TipologieImballo (CodFornitore, Fornitore, TipoImballo, QtaBase, um) VALUES "
                      "(1, 'Acme', 'Cartone', 6, 'Pz'), (2, 'Beta', 'Cassa', 12, 'Pz'), (1, 'Acme', 'Sfuso', NULL, 'Kg')");
    struct Case {
        const char* category;
        const char* supplier;
        qint32 code;
        std::vector<std::pair<QString, double>> lines;
    } cases[] = {
        {"latticini", "Acme", 1, {{"Conf.1", 1}, {"Conf.2", 2}, {"Conf.3", 3}, {"Cartone", 6}, {"Sfuso", 1}}},
        {"VARI", "Acme", 1, {{"Cartone", 6}, {"Sfuso", 1}}},
        {"VARI", "", 0, {{"Cartone", 6}, {"Cassa", 12}, {"Sfuso", 1}}},  // no supplier: every type
        {"VARI", "Gamma", 9, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<QString, double>> got;
        for (const PackagingLine& l : packagingLines(c.category, "Kg", c.supplier, c.code)) got.emplace_back(l.type, l.packSize);
        EXPECT_EQ(got, c.lines) << c.category << " " << c.supplier;
    }
    EXPECT_EQ(packagingDescription(packagingLines("LATTICINI", "Kg", "", 0)[1]), "2 Kg");
}

TEST(CustomerOrderEntry, QuantityFramePlace) {
    struct Case {
        int lines;
        bool layout1024;
        TwipsBox box;
    } cases[] = {
        {0, true, {6500, 1400, 6735, 5535}},   {0, false, {4500, 1000, 6735, 5535}}, {1, false, {3600, 1000, 6735, 5535}},
        {5, true, {2000, 1400, 13135, 5535}},  {7, true, {1100, 1400, 14735, 5535}}, {13, true, {1100, 1400, 14735, 7135}},
    };
    for (const Case& c : cases) EXPECT_EQ(quantityFrameBox(c.lines, c.layout1024), c.box) << c.lines << c.layout1024;
    EXPECT_EQ(packagingLinePlace(0), (TwipsPoint{3480, 1700}));
    EXPECT_EQ(packagingLinePlace(5), (TwipsPoint{11480, 1700}));
    EXPECT_EQ(packagingLinePlace(6), (TwipsPoint{3480, 3300}));
}

TEST(CustomerOrderEntry, SoldAndBelowMinimum) {
    EntrySite site;
    struct Sale {
        QDateTime at;
        const char *barcode, *qty, *amount;
    } sales[] = {{{QDate(2024, 10, 28), QTime(9, 0)}, "A", "2", "3"},     {{QDate(2024, 11, 1), QTime(12, 0)}, "LINK", "3", "27"},
                 {{QDate(2024, 11, 3), QTime(23, 0)}, "A", "1,5", "3"},   {{QDate(2024, 10, 27), QTime(23, 59)}, "B", "10", "10"},
                 {{QDate(2024, 11, 2), QTime(8, 0)}, "C", "1", "4"},      {{QDate(2024, 11, 2), QTime(8, 0)}, "Z", "4", "4"}};
    int number = 0;
    for (const Sale& s : sales) bookBarcodeSale(s.at, ++number, s.barcode, s.qty, s.amount);
    const auto productOf = [](const QString& code) { return code == "LINK" ? QString("A") : code == "Z" ? QString() : code; };
    const auto items = soldItems(QDate(2024, 10, 28), QDate(2024, 11, 3), productOf);
    ASSERT_EQ(items.size(), 3u);  // B lies before the period
    EXPECT_EQ(items[0].barcode, "A");
    EXPECT_DOUBLE_EQ(items[0].quantity, 6.5);  // both end days counted, the linked code merged
    EXPECT_EQ(items[0].firstPrice, Currency::fromText("1.5"));
    EXPECT_DOUBLE_EQ(items[0].average, 0.93);  // 6.5 over seven days
    EXPECT_EQ(items[1].barcode, "Z");           // an unknown code stands under its own
    EXPECT_EQ(periodDays(QDate(2024, 11, 3), QDate(2024, 11, 3)), 1);
    EXPECT_DOUBLE_EQ(dailyAverage(0.125, 1), 0.12);  // a half to the even digit
    EXPECT_DOUBLE_EQ(dailyAverage(7, 1), 7);

    struct Case {
        double stock, minimum, margin;
        bool listed;
    } cases[] = {{4, 5, 0, true}, {5, 5, 0, false}, {5, 5, 0.5, true}, {6, 5, 0.5, false}, {-1, 0, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(belowMinimum(c.stock, c.minimum, c.margin), c.listed) << c.stock << "/" << c.minimum;
}

// A year of sales: one read of the period, and each sold code turned into its product once, not
// once per sale line (the look-up of a code that is no product's asks the linked barcodes table).
TEST(CustomerOrderEntry, AYearOfSalesLooksEachCodeUpOnce) {
    EntrySite site;
    // A sale every fifth day of five lines of each code, booked by the till's own writer.
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (1, 'A', 'A'), (2, 'LINK', 'LINK'), (3, 'Z', 'Z')");
    DbBar.exec("INSERT INTO Magazzino (BarCode, UnitaMisura) VALUES ('A', 'Pz'), ('LINK', 'Pz'), ('Z', 'Pz')");
    for (int day = 0; day < 365; day += 5) {
        const char* price = day == 0 ? "2.5" : "1";
        ReceiptRows rows;
        for (int i = 0; i < 5; ++i)
            for (const auto& [code, barcode] : {std::pair{"1", "A"}, {"2", "LINK"}, {"3", "Z"}}) rows.push_back(tillRow("1", barcode, price, code, price));
        bookTillSale(QDate(2024, 1, 1).addDays(day), day + 1, QTime(9, 0), 1, day == 0 ? "37.5" : "15", std::move(rows), "");
    }
    std::map<QString, int> asked;
    const auto productOf = [&](const QString& code) {
        ++asked[code];
        return code == "LINK" ? QString("A") : code == "Z" ? QString() : code;
    };
    const auto items = soldItems(QDate(2024, 1, 1), QDate(2024, 12, 30), productOf);
    EXPECT_EQ(asked, (std::map<QString, int>{{"A", 1}, {"LINK", 1}, {"Z", 1}}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].barcode, "A");
    EXPECT_DOUBLE_EQ(items[0].quantity, 730);  // its own code and the linked one
    EXPECT_EQ(items[0].firstPrice, Currency::fromText("2.5"));
    EXPECT_EQ(items[1].barcode, "Z");
    EXPECT_DOUBLE_EQ(items[1].quantity, 365);
    EXPECT_DOUBLE_EQ(items[1].average, 1);
}

TEST(CustomerOrderEntry, TotalsAndPackagingPerSupplier) {
    EntrySite site;
    const QString inOrder = parolaChiave("In Ordine");
    std::vector<TotalsRow> rows{{2, 1500, "gr", "Cartone", inOrder, "Acme", Currency::fromText("3")},
                                {1, 3, "Pz", "Cartone", inOrder, "Acme", Currency::fromText("1.5")},
                                {4, 2, "Lt", "Cassa", inOrder, "Beta", Currency::fromText("2")},
                                {9, 9, "Kg", "Cassa", parolaChiave("Stornato"), "Beta", Currency::fromText("50")},
                                {9, 9, "Kg", "Cassa", parolaChiave("Inviato Storno"), "Gamma", Currency::fromText("50")},
                                {1, 2, "", "Sacco", inOrder, "Acme", Currency()}};
    const CustomerOrderTotals t = customerOrderTotals(rows);
    EXPECT_DOUBLE_EQ(t.kilograms, 1.5);
    EXPECT_DOUBLE_EQ(t.pieces, 5);
    EXPECT_DOUBLE_EQ(t.litres, 2);
    EXPECT_DOUBLE_EQ(t.packs, 8);
    EXPECT_EQ(t.amount, Currency::fromText("6.5"));
    ASSERT_EQ(t.perSupplier.size(), 2u);  // the cancelled rows count nowhere
    EXPECT_EQ(t.perSupplier[0].types, (std::vector<std::pair<QString, double>>{{"Cartone", 1503}, {"Sacco", 2}}));
    EXPECT_EQ(t.overflowRows, 0);

    std::vector<TotalsRow> many;
    for (int i = 1; i <= 21; ++i) many.push_back({1, 1, "Pz", QString("T%1").arg(i), inOrder, "Acme", Currency()});
    const CustomerOrderTotals full = customerOrderTotals(many);
    EXPECT_EQ(full.perSupplier[0].types.size(), 20u);
    EXPECT_EQ(full.overflowRows, 1);  // the 21st type of one supplier
    EXPECT_DOUBLE_EQ(full.pieces, 21);
}

OrderRow customerRow(const char* barcode, double packs, double quantity, qint32 supplier, const QString& state, qint32 sentIn = 0) {
    OrderRow r;
    r.barcode = barcode;
    r.packs = packs;
    r.quantity = quantity;
    r.packagingType = "Generico";
    r.grossTotal = Currency::fromText("4");
    r.netUnitCost = Currency::fromText("1.25");
    r.unit = "Pz";
    r.state = state;
    r.orderSupplierCode = supplier;
    r.supplierOrderNumber = sentIn;
    return r;
}

SaveOptions customerOrderOptions(const QString& customer) {
    SaveOptions o;
    o.redate = true;
    o.revisionsByChanges = true;
    o.revertChangedSuppliers = true;
    o.nameOf = [customer](qint32 n) {
        const QDate d = platform::now().date();
        return QString("%1_%2_Del_%3_%4_%5.txt").arg(customer).arg(n).arg(d.day()).arg(d.month()).arg(d.year());
    };
    return o;
}

TEST(CustomerOrderSave, NumberedNamedAndRewritten) {
    EntrySite site;
    OrderHeader h;
    h.customerCode = 9;
    h.agent = 4;
    SaveOptions o = customerOrderOptions("Bar Centrale");
    o.packs = 3;
    std::vector<OrderRow> rows{customerRow("A", 2, 2.5, 1, parolaChiave("In Ordine"))};
    const SaveOutcome first = saveOrder(h, rows, o);
    EXPECT_EQ(first.number, 1);  // empty tables
    EXPECT_EQ(first.name, "Bar Centrale_1_Del_3_11_2024.txt");
    EXPECT_EQ(site.count("OrdiniInviati", "Qta = 2.5 AND NumColli = 2 AND TipologiaImballo = 'Generico' AND IdAgente = 4"), 1);
    EXPECT_EQ(site.count("ListaOrdini", "NumColli = 3 AND NumModifiche = 1"), 1);

    // A header left without rows still holds its number: the next order takes a fresh one.
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, Stato) VALUES (56, ?)", {parolaChiave("In Ordine")});
    std::vector<OrderRow> next{customerRow("B", 1, 1, 1, parolaChiave("In Ordine"))};
    EXPECT_EQ(saveOrder(h, next, o).number, 57);

    // Rewritten a day later: the stored name, the day of the save, NumModifiche 2 for a changed row.
    site.clock().set(QDateTime(QDate(2024, 11, 4), QTime(9, 0)));
    next[0].changed = true;
    h.number = 57;
    const SaveOutcome again = saveOrder(h, next, o);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.name, "Bar Centrale_57_Del_3_11_2024.txt");
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 57 AND NumModifiche = 2 AND DataOrdine = '2024-11-04 00:00:00'"), 1);

    // The notes order: header and rows in the notes state.
    o.state = "Appunti";
    std::vector<OrderRow> notes{customerRow("C", 1, 1, 1, parolaChiave("In Ordine"))};
    h.number = 0;
    const qint32 n = saveOrder(h, notes, o).number;
    EXPECT_EQ(site.count("ListaOrdini", QString("NumOrdine = %1 AND Stato = 'Appunti'").arg(n)), 1);
    EXPECT_EQ(site.count("OrdiniInviati", QString("NumOrdine = %1 AND Stato = 'Appunti'").arg(n)), 1);
}

TEST(CustomerOrderSave, ChangedSupplierRevertsItsSentRows) {
    EntrySite site;
    const QString sent = parolaChiave("Inviato"), sentStock = parolaChiave("Inviato da Magazzino"), sentCancel = parolaChiave("Inviato Storno");
    struct Case {
        QString before, after;
    } table[] = {{sent, parolaChiave("In Ordine")},
                 {sentStock, parolaChiave("Da Magazzino")},
                 {sentCancel, parolaChiave("Stornato")},
                 {parolaChiave("Da Magazzino"), parolaChiave("Da Magazzino")}};
    for (const Case& c : table) EXPECT_EQ(stateBeforeSending(c.before), c.after) << c.before.toStdString();

    // Purchase order 70 holds rows of this order and of another one.
    DbPuntoCassa.exec("INSERT INTO OrdiniProduzione (NumOrdineProd, Stato) VALUES (70, ?), (71, ?)", {sent, sent});
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, NumOrdineFornitore, Stato, CodFornitore) VALUES (5, 70, ?, 1)", {sentStock});
    OrderHeader h;
    h.customerCode = 9;
    std::vector<OrderRow> rows{customerRow("A", 1, 1, 1, sent, 70), customerRow("B", 1, 1, 1, parolaChiave("In Ordine")),
                               customerRow("C", 1, 1, 2, sent, 71), customerRow("D", 1, 1, 1, sentCancel, 70)};
    rows[1].changed = true;  // a row added to supplier 1 while the order was reopened
    saveOrder(h, rows, customerOrderOptions("Rossi"));
    EXPECT_EQ(rows[0].state, parolaChiave("In Ordine"));
    EXPECT_EQ(rows[3].state, parolaChiave("Stornato"));  // the purchase order's second row too
    EXPECT_EQ(rows[2].state, sent);  // supplier 2 changed nothing
    EXPECT_EQ(site.count("OrdiniInviati", QString("numordine = 5 AND Stato = '%1'").arg(parolaChiave("Da Magazzino"))), 1);
    EXPECT_EQ(site.count("OrdiniProduzione", QString("NumOrdineProd = 70 AND Stato = '%1'").arg(parolaChiave("Stornato"))), 1);
    EXPECT_EQ(site.count("OrdiniProduzione", QString("NumOrdineProd = 71 AND Stato = '%1'").arg(sent)), 1);
}

TEST(CustomerOrderSave, ServiceAccountBooksOnlyTheChange) {
    EntrySite site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('A', 10, 'Pz')");
    OrderHeader h;
    h.customerCode = 9;
    SaveOptions o = customerOrderOptions("Rossi");
    o.serviceAccount = true;
    std::vector<OrderRow> rows{customerRow("A", 1, 3, 1, parolaChiave("In Ordine")), customerRow("NOSTOCK", 1, 2, 1, parolaChiave("In Ordine"))};
    SaveOutcome out = saveOrder(h, rows, o);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A'").toDouble(), 13);
    EXPECT_EQ(site.count("OrdiniInviati", "Prezzo = 0"), 2);  // the service account charges nothing
    EXPECT_EQ(site.count("MovimentiCarico", "CodBarre = 'A' AND Quantità = 3 AND Giacenza = 13 AND TipoDocumento = 'Ordine'"), 1);
    EXPECT_EQ(site.count("MovimentiCarico", "CodBarre = 'NOSTOCK'"), 1);  // no stock item: the movement all the same
    EXPECT_EQ(out.stockAdded, (std::vector<std::pair<QString, double>>{{"A", 3}, {"NOSTOCK", 2}}));

    h.number = out.number;
    rows[0].quantity = 5;
    out = saveOrder(h, rows, o);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A'").toDouble(), 15);
    EXPECT_EQ(site.count("MovimentiCarico"), 2);
    EXPECT_EQ(out.stockAdded, (std::vector<std::pair<QString, double>>{{"A", 2}}));

    // A failing stock write leaves order, stock and movements as they were.
    DbPuntoCassa.exec("CREATE TRIGGER fail BEFORE UPDATE ON MovimentiCarico BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    rows[0].quantity = 9;
    EXPECT_THROW(saveOrder(h, rows, o), AppError);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A'").toDouble(), 15);
    EXPECT_EQ(site.count("OrdiniInviati", "Qta = 5"), 1);
}

}  // namespace
