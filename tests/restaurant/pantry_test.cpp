/*
 * Checks the pantry's bookings, chart figures, reports and windows against a database filled with
 * known rows. The headless tests build a Pantry, whose constructor inserts stock, and call
 * MemorizzaUscita, pantryChartFigures or a report function directly. The window tests build a
 * PantryUi, insert their own rows and drive Dispensa or GraphDispensa, with a ModalScript prepared
 * before a modal dialog opens. Results are read back through SQL, the error log, the texts
 * recorded by a RecordingSurface, or the widgets. The fixture must come first in a test, because
 * the SQL runs against the dbZorid it sets up.
 */
#include "restaurant/pantry/pantrybooking.h"
#include "restaurant/pantry/pantrychart.h"
#include "restaurant/pantry/pantryreports.h"
#include "restaurant/pantry/pantrywindow.h"

#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/settings/siteregion.h"
#include "core/settings/zoridini.h"
#include "core/data/databaseset.h"
#include "printing/bandedreport.h"
#include "printing/printsurface.h"
#include "restaurant/base/pantryservices.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QComboBox>
#include <algorithm>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A pantry with Farina (2 kg at 1,50), and the warehouse items Farina (per-warehouse row of
// store "1", CodMag 49), Uova (Quantità only) and Latte (no stock row at all).
struct Pantry : RestaurantSite {
    // The clock is fixed on 10 May while the pantry rows are dated 1 May, so a test can see that a
    // booking has moved the row's date.
    Pantry() {
        clock().set(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
        // Quantità and Giacenze differ for Farina (10 against 2) so that code working from the
        // wrong column gives a visibly wrong stock. The tests count down from Giacenze.
        dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Genere, Quantità, Giacenze, UnitaMisura, Costo, Data) VALUES "
                     "('F1', 'Farina', 'Secco', 10, 2, 'kg', 1.5, '2024-05-01 00:00:00'), "
                     "('S1', 'Sale d''Ischia', 'Secco', 5, 5, 'kg', 0.4, '2024-05-01 00:00:00')");
        // Farina costs 1.2 here and 1.5 in the pantry. A price in a document or a movement
        // therefore tells which of the two costs it was worked out from.
        dbZorid.exec("INSERT INTO Magazzino (CodProdotto, Descrizione, TipoMagazzino, Costo, Quantità, UnitaMisura) VALUES "
                     "('F1', 'Farina', '1 cucina', 1.2, 100, 'kg'), ('U1', 'Uova', '2', 0.25, 60, 'pz'), "
                     "('S1', 'Sale d''Ischia', '1', 0.3, 40, 'kg')");
        // The row with CodMag 1 is a decoy: its 999 has to stay untouched when Farina leaves or
        // returns to its warehouse. Uova gets no row here, so its stock is Quantità in Magazzino.
        dbZorid.exec("INSERT INTO MagazzinoOperativoQta (codProd, CodMag, QtaInGiacenza) VALUES ('F1', 49, 20), ('F1', 1, 999)");
    }
    double pantry(const QString& d) { return dbZorid.scalar("SELECT Giacenze FROM Dispensa WHERE Descrizione = ?", {d}).toDouble(); }
    // Tells a deleted row from one left at zero, which matters because an exit of the whole stock
    // is expected to remove the row.
    bool inPantry(const QString& d) { return dbZorid.scalar("SELECT COUNT(*) FROM Dispensa WHERE Descrizione = ?", {d}).toInt() > 0; }
    double store(const QString& code, int mag) {
        return dbZorid.scalar("SELECT QtaInGiacenza FROM MagazzinoOperativoQta WHERE codProd = ? AND CodMag = ?", {code, mag}).toDouble();
    }
    double plain(const QString& code) { return dbZorid.scalar("SELECT Quantità FROM Magazzino WHERE CodProdotto = ?", {code}).toDouble(); }
    // The table name is joined into the SQL because a name cannot be a bound parameter, unlike the
    // values in the helpers above.
    int count(const QString& table) { return dbZorid.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Gives the row with the largest ID, which need not be the one inserted last, or an empty
    // record when the table has no rows. The table must have an ID column.
    QSqlRecord last(const QString& table) {
        QSqlQuery q = dbZorid.query("SELECT * FROM " + table + " ORDER BY ID DESC");
        return q.next() ? q.record() : QSqlRecord();
    }
};

}  // namespace

// Booking exits: what the pantry, its documents, the warehouse stock and its movements show.
TEST(PantryBooking, ExitsByCase) {
    // One exit and the state expected after it. The price and the fields after it are compared
    // only when movements is not zero, so the rows without a movement leave them blank or zero.
    struct Case {
        const char* what;
        const char* product;
        const char* qty;
        int documents;           // DocumentiDiDispensa rows written
        bool pantryRowKept;
        double pantryLeft;
        double farinaStore49;    // F1's per-warehouse row
        int movements;
        double movedOut;         // QtaUscita of the movement
        const char* price;       // Prezzo of the movement
        double before, after;    // giacIniziali, GiacFinali
    } cases[] = {
        {"part of the pantry", "Farina", "1,5", 1, true, 0.5, 20, 0, 0, "", 0, 0},
        {"exactly the pantry", "Farina", "2", 1, false, 0, 20, 0, 0, "", 0, 0},
        {"shortfall: only S from the warehouse", "Farina", "5", 1, false, 0, 17, 1, 3, "3.6", 20, 17},
        {"not in the pantry: all from the warehouse", "Uova", "6", 0, true, 2, 20, 1, 6, "1.5", 60, 54},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that every row starts from the same stock and an empty
        // movement table. The expected movement ID of 1 depends on this.
        Pantry p;
        MemorizzaUscita(c.product, c.qty, "Avariato");
        EXPECT_EQ(p.count("DocumentiDiDispensa"), c.documents) << c.what;
        EXPECT_EQ(p.inPantry("Farina"), c.pantryRowKept) << c.what;
        // The quantity is compared only when the row is expected to survive; for a deleted row
        // there is nothing to read.
        if (c.pantryRowKept) EXPECT_DOUBLE_EQ(p.pantry("Farina"), c.pantryLeft) << c.what;
        EXPECT_DOUBLE_EQ(p.store("F1", 49), c.farinaStore49) << c.what;
        EXPECT_DOUBLE_EQ(p.store("F1", 1), 999) << c.what;    // "1" is character 49, not store 1
        EXPECT_DOUBLE_EQ(p.plain("F1"), 100) << c.what;      // a per-warehouse row leaves Quantità alone
        EXPECT_EQ(p.count("MagazzinoMovimenti"), c.movements) << c.what;
        if (c.movements) {
            const QSqlRecord m = p.last("MagazzinoMovimenti");
            EXPECT_EQ(m.value("ID").toInt(), 1) << c.what;
            EXPECT_EQ(m.value("IdTipoMov").toInt(), 5) << c.what;
            EXPECT_EQ(m.value("TipoMov").toString(), "U") << c.what;
            EXPECT_DOUBLE_EQ(m.value("QtaEntrata").toDouble(), 0) << c.what;
            EXPECT_DOUBLE_EQ(m.value("QtaUscita").toDouble(), c.movedOut) << c.what;
            EXPECT_EQ(platform::currencyValue(m.value("Prezzo")).toText(), c.price) << c.what;
            EXPECT_DOUBLE_EQ(m.value("giacIniziali").toDouble(), c.before) << c.what;
            EXPECT_DOUBLE_EQ(m.value("GiacFinali").toDouble(), c.after) << c.what;
        }
    }
}

// The document carries the value of the exit and not the unit cost: 1.5 kg at 1.5 gives 2.25. The
// pantry row takes the booking's date as well, 10 May in place of 1 May.
TEST(PantryBooking, DocumentRowAndQuantityForms) {
    Pantry p;
    MemorizzaUscita("Farina", "1,5", "Vendita");
    const QSqlRecord d = p.last("DocumentiDiDispensa");
    EXPECT_EQ(d.value("CodProdotto").toString(), "F1");
    EXPECT_EQ(d.value("Descrizione").toString(), "Farina");
    EXPECT_DOUBLE_EQ(d.value("Quantita").toDouble(), 1.5);
    EXPECT_EQ(d.value("UnitaM").toString(), "kg");
    EXPECT_EQ(platform::currencyValue(d.value("Costo")).toText(), "2.25");
    EXPECT_EQ(d.value("Causale").toString(), "Vendita");
    EXPECT_EQ(d.value("Movimento").toString(), "U");
    EXPECT_EQ(platform::dateTimeValue(d.value("Data")).date(), QDate(2024, 5, 10));
    EXPECT_EQ(platform::dateTimeValue(dbZorid.scalar("SELECT Data FROM Dispensa WHERE CodProdotto = 'F1'")).date(), QDate(2024, 5, 10));

    // The first exit left 0.5. The 0.126 typed here is booked as 0.13, which leaves 0.37; without
    // the rounding the stock would be 0.374.
    MemorizzaUscita("Farina", "0,126", "Vendita");  // rounded to two decimals
    EXPECT_DOUBLE_EQ(p.pantry("Farina"), 0.37);
    MemorizzaUscita("Farina", "tanta", "Vendita");  // no number: nothing written, logged
    MemorizzaUscita("", "1", "Vendita");            // no product: nothing booked
    // Two documents come from the two valid exits above. The text that is no number and the empty
    // product add none.
    EXPECT_EQ(p.count("DocumentiDiDispensa"), 2);
    EXPECT_TRUE(p.errorLog().contains("MemorizzaUscita"));
    MemorizzaUscita("Sale d'Ischia", "1", "Vendita");  // an apostrophe is a plain character
    EXPECT_DOUBLE_EQ(p.pantry("Sale d'Ischia"), 4);
}

TEST(PantryBooking, MovementIdIsLargestPlusOne) {
    Pantry p;
    // The larger ID is inserted first, so the three obvious rules give different results: the
    // number of rows plus one is 3, the last inserted plus one is 4, and the largest plus one is
    // 8.
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, CodProdotto) VALUES (7, 'X'), (3, 'Y')");
    MemorizzaUscita("Uova", "1", "Vendita");
    EXPECT_EQ(p.last("MagazzinoMovimenti").value("ID").toInt(), 8);
}

// A return from the shown window puts the quantity back into the warehouse; hidden, never.
TEST(PantryBooking, ReturnToTheWarehouseOnlyFromTheWindow) {
    for (const bool fromWindow : {true, false}) {
        Pantry p;
        // The mixed case shows that the causal is recognised whatever its letters' case. The
        // pantry loses 1 either way; the flag decides only whether the warehouse goes from 20 to
        // 21.
        MemorizzaUscita("Farina", "1", "rEsTiTuZiOnE m.", fromWindow);
        EXPECT_DOUBLE_EQ(p.pantry("Farina"), 1);
        EXPECT_DOUBLE_EQ(p.store("F1", 49), fromWindow ? 21 : 20);
    }
    Pantry p;
    // Uova is not in the pantry, so the 4 are first taken from the warehouse and then returned: 60
    // - 4 + 4 = 60. Both steps work on Quantità, because this item has no per-warehouse row.
    MemorizzaUscita("Uova", "4", "Restituzione M.", true);  // out of the warehouse and back
    EXPECT_DOUBLE_EQ(p.plain("U1"), 60);
}

// A failure part-way leaves nothing behind: the booking is one unit.
TEST(PantryBooking, FailureWritesNothing) {
    Pantry p;
    // The quantity below has to exceed the pantry's 2, since only a shortfall needs a movement.
    // With the table gone the booking fails at that point, and the pantry row, the document and
    // the warehouse stock must all be as before.
    dbZorid.exec("DROP TABLE MagazzinoMovimenti");
    MemorizzaUscita("Farina", "5", "Vendita");
    EXPECT_DOUBLE_EQ(p.pantry("Farina"), 2);
    EXPECT_EQ(p.count("DocumentiDiDispensa"), 0);
    EXPECT_DOUBLE_EQ(p.store("F1", 49), 20);
    EXPECT_TRUE(p.errorLog().contains("MemorizzaUscita"));
}

// The order window's recipe unload reaches the real booking.
TEST(PantryBooking, InstalledForOrderTaking) {
    Pantry p;
    // Goes through the pantryServices() entry instead of calling the function directly, so it
    // fails if that entry is not connected to the booking: 2 - 0.5 leaves 1.5.
    pantryServices().MemorizzaUscita("Farina", "0,5", "Vendita");
    EXPECT_DOUBLE_EQ(p.pantry("Farina"), 1.5);
}

TEST(PantryChart, PercentagesHalfEven) {
    struct Case {
        // Exact halves go to the even neighbour: 12.5 gives 12 and 37.5 gives 38, 2.5 gives 2 and
        // 3.5 gives 4. Rounding halves up would give 13 and 3 for the first and third. A whole of
        // zero gives 0 and no division error.
        int part, whole, percent;
    } cases[] = {{1, 8, 12}, {3, 8, 38}, {5, 200, 2}, {7, 200, 4}, {1, 3, 33}, {0, 0, 0}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(halfEvenPercent(platform::Currency(c.part), platform::Currency(c.whole)), c.percent) << c.part << "/" << c.whole;
}

TEST(PantryChart, FiguresAndStableCausalOrder) {
    Pantry p;
    dbZorid.exec("DELETE FROM Dispensa");
    // The row without a cost counts as zero and does not spoil the sum: 2 x 5 + 3 x nothing = 10.
    dbZorid.exec("INSERT INTO Dispensa (Descrizione, Giacenze, Costo) VALUES ('A', 2, 5), ('B', 3, NULL)");  // residual 10
    // The rows are chosen to separate the sums. Scaduto is an entry, so it counts in entries and
    // not in dispersions, while Perso counts in dispersions although it is not one of the seven
    // listed causals.
    dbZorid.exec("INSERT INTO DocumentiDiDispensa (Movimento, Causale, Costo) VALUES "
                 "('E', 'Carico', 20), ('U', 'Vendita', 15), ('U', 'Restituzione M.', 2.5), ('U', 'Sfridi', 1.25), "
                 "('U', 'Avariato', 1.25), ('E', 'Scaduto', 4), ('U', 'Perso', 2), ('U', 'Omaggio', NULL)");
    const PantryChartFigures f = pantryChartFigures();
    EXPECT_EQ(f.residual, platform::Currency(10));
    EXPECT_EQ(f.entries, platform::Currency(24));
    EXPECT_EQ(f.sales, platform::Currency(15));
    EXPECT_EQ(f.returns, platform::Currency::fromText("2.5"));
    EXPECT_EQ(f.dispersions, platform::Currency::fromText("4.5"));  // Sfridi, Avariato, Perso, Omaggio (null: 0)
    // Opening is what must have been there for the rest to add up: the residual 10 plus the exits
    // 15 + 2.5 + 4.5, less the entries 24, gives 8. Opening plus entries is the availability, 32,
    // the base of the four percentages below.
    EXPECT_EQ(f.opening, platform::Currency(8));
    EXPECT_EQ(f.availability, platform::Currency(32));
    EXPECT_EQ(f.soldPercent, 47);      // 46,875
    EXPECT_EQ(f.dispersedPercent, 14);  // 14,0625
    EXPECT_EQ(f.returnedPercent, 8);   // 7,8125
    EXPECT_EQ(f.residualPercent, 31);  // 31,25
    // The shares are taken of the listed causals alone, here 4 + 1.25 + 1.25 = 6.5, so Scaduto is
    // 4 / 6.5 = 61.5, shown as 62. Sorting by sum must be stable: causals with equal sums, the
    // zeros included, keep the order they started in.
    QStringList order;
    for (const PantryCausalShare& c : f.causals) order << c.name + " " + QString::number(c.percent);
    // Scaduto 4 (an entry counts too), then Avariato and Sfridi equal in their starting order.
    EXPECT_EQ(order, QStringList({"Scaduto 62", "Avariato 19", "Sfridi 19", "Omaggio 0", "Rifiutato 0", "Preparato in Eccesso 0",
                                  "Incidente 0"}));
}

TEST(PantryChart, NothingMovedKeepsZeroPercentages) {
    Pantry p;
    dbZorid.exec("DELETE FROM Dispensa");
    // An entry with no stock left and no exit gives an availability of 0, although 20 came in. The
    // percentages would then divide by zero, so each one has to stay at 0.
    dbZorid.exec("INSERT INTO DocumentiDiDispensa (Movimento, Causale, Costo) VALUES ('E', 'Carico', 20)");
    const PantryChartFigures f = pantryChartFigures();
    EXPECT_EQ(f.availability, platform::Currency(0));
    EXPECT_EQ(f.soldPercent + f.dispersedPercent + f.returnedPercent + f.residualPercent, 0);
    for (const PantryCausalShare& c : f.causals) EXPECT_EQ(c.percent, 0);
}

// A pantry table that cannot be read is logged: what was read before still shows, and the seven
// loss causals keep their names (and the sums read of them).
TEST(PantryChart, AnUnreadableTableKeepsWhatWasRead) {
    // One table is dropped in each case. The fixture's stock is worth 2 x 1.5 + 5 x 0.4 = 5, which
    // is all of the availability when the documents cannot be read, hence 100 percent. Without
    // Dispensa the entries stay 0 despite the Carico of 20, yet the 4 of Scaduto is kept.
    struct Case {
        const char* dropped;
        int residual, entries, scaduto, residualPercent;
    } cases[] = {{"DocumentiDiDispensa", 5, 0, 0, 100}, {"Dispensa", 0, 0, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        Pantry p;
        dbZorid.exec("INSERT INTO DocumentiDiDispensa (Movimento, Causale, Costo) VALUES ('E', 'Carico', 20), ('U', 'Scaduto', 4)");
        dbZorid.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.dropped)));
        const PantryChartFigures f = pantryChartFigures();
        EXPECT_EQ(f.residual, platform::Currency(c.residual));
        EXPECT_EQ(f.entries, platform::Currency(c.entries));
        EXPECT_EQ(f.residualPercent, c.residualPercent);
        // With no sums read the list keeps its starting order, Avariato first and Sfridi last.
        // With the 4 read, Scaduto moves to the front, and Sfridi is still last because the others
        // are all zero.
        EXPECT_EQ(f.causals[0].name, QString(c.scaduto ? "Scaduto" : "Avariato"));
        EXPECT_EQ(f.causals[0].sum, platform::Currency(c.scaduto));
        EXPECT_EQ(f.causals[6].name, "Sfridi");
        EXPECT_TRUE(p.siteErrorLog().contains("CaricaDati"));
    }
}

TEST(PantryReports, StockReportCountsAndValue) {
    Pantry p;
    // The cost is large enough to take the total past a thousand, where a grouping separator would
    // appear if the format had one.
    dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Giacenze, Costo) VALUES ('B', 'Burro', 1, 1230.5)");
    RecordingSurface s;
    EXPECT_EQ(printReport(rptGiacDispensa(), s), 1);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains("Dispensa - Giacenze"));
    EXPECT_TRUE(t.contains("Sale d'Ischia"));
    EXPECT_TRUE(t.contains("3"));
    EXPECT_TRUE(t.contains("1235,50"));  // 2 x 1,5 + 5 x 0,4 + 1230,5: no grouping
    EXPECT_TRUE(t.contains("Pag. 1/1"));
}

// The title names the warehouse; the footer's value is in the site's currency, whatever the
// station's language.
TEST(PantryReports, WarehouseStockListTitleAndCurrency) {
    struct Case {
        const char* name;  // [Magazzino] Nome, or none
        const char* siteLanguage;
        const char* stationLanguage;
        const char* title;
        const char* valueCaption;
    } cases[] = {
        {nullptr, "Italiano", "Italiano", "MAGAZZINO ? - Giacenze", "Valore Giacenze \u20ac :"},
        {"cucina", "Italiano", "English", "MAGAZZINO CUCINA - Giacenze", "Valore Giacenze \u20ac :"},
        {"cucina", "English", "Italiano", "MAGAZZINO CUCINA - Giacenze", "Valore Giacenze Ksc :"},
    };
    Pantry p;  // one site: the cases only set names
    for (const Case& c : cases) {
        if (c.name) p.setIni("StFisc.ini", "Magazzino", "Nome", c.name);
        p.setIni("StFisc.ini", "Sito", "Lingua", c.siteLanguage);
        p.setIni("StFisc.ini", "Sito", "Valuta", QString(c.siteLanguage) == "Italiano" ? "Euro" : "Ksch");
        station().Lingua = c.stationLanguage;
        // Comes after the settings are written and before the report is built, so that each case
        // prints with its own language and currency and not those of the case before.
        rereadSiteRegion();
        RecordingSurface s;
        printReport(ReportMagazzino("12,50"), s);
        const QStringList t = s.texts();
        EXPECT_TRUE(t.contains(c.title)) << c.title;
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.valueCaption))) << c.siteLanguage << " " << t.join('|').toStdString();
        EXPECT_TRUE(t.contains("12,50"));
        EXPECT_TRUE(t.contains("Sale d'Ischia"));
        EXPECT_TRUE(t.contains("060"));  // the stock quantity as a three-digit whole number
    }
}

TEST(PantryReports, MovementListDaysAndItem) {
    Pantry p;
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (ID, Descrizione, Tipo) VALUES (5, 'Dispensa Produzione', 'U'), (1, 'Carico', 'E')");
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita, Prezzo) VALUES "
                 "(1, 5, 'F1', '2024-05-01 00:00:00', 0, 2, 2.4), (2, 1, 'U1', '2024-05-03 18:30:00', 12, 0, 3), "
                 "(3, 5, 'F1', '2024-05-04 00:00:00', 0, 1, 1.2)");
    // Counts the rows of the report's source without printing it, so the choice of days and item
    // is tested apart from the layout.
    const auto rows = [](const DayRange& days, const QString& item) { return rptMovMagazzino(days, item).source().rows.size(); };
    EXPECT_EQ(rows({QDate(2024, 5, 1), QDate(2024, 5, 3)}, ""), 2u);   // the to-date included, whatever its time
    EXPECT_EQ(rows({QDate(2024, 5, 1), QDate(2024, 5, 4)}, "F1"), 2u);
    EXPECT_EQ(rows({QDate(2024, 5, 4), QDate(2024, 5, 1)}, ""), 0u);   // from after to
    RecordingSurface s;
    printReport(rptMovMagazzino({QDate(2024, 5, 1), QDate(2024, 5, 4)}, ""), s);
    // The prices are added as they stand, 2.4 + 3 + 1.2 = 6.6, without multiplying by the
    // quantities, since a movement's price is already the value of the whole movement.
    EXPECT_TRUE(s.texts().contains("6,6000"));   // the movements' value: their prices
    EXPECT_TRUE(s.texts().contains("12,0000"));
    // Each movement's quantities and value in the same form as their sums.
    EXPECT_TRUE(s.texts().contains("2,4000"));
    EXPECT_TRUE(s.texts().contains("2,0000"));
    // A string list's contains compares whole entries, so the "2,4000" found above does not count
    // as "2,4". This fails only if some text is printed in the short form.
    EXPECT_FALSE(s.texts().contains("2,4"));
    // The stock columns' heading: "Giacenze" over "Iniziali" and "Finali".
    for (const char* heading : {"Giacenze", "Iniziali", "Finali"}) EXPECT_TRUE(s.texts().contains(heading)) << heading;
}

// The bands of the three warehouse reports keep their designed heights (twips): report header, page
// header, detail, page footer and report footer.
TEST(PantryReports, WarehouseReportBandHeights) {
    Pantry p;
    // Has to come before the cases are set up: the voucher for "1" is dereferenced there, and it
    // has a value only when movement 1 exists.
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (ID, Descrizione, Tipo) VALUES (1, 'Carico', 'E')");
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita) VALUES "
                 "(1, 1, 'U1', '2024-05-03 00:00:00', 12, 0)");
    // Band heights are held in millimetres; an inch is 25.4 mm or 1440 twips. A detail band of 300
    // twips is about 5.29 mm, and rounding removes the small error of the way back.
    const auto twips = [](double mm) { return qRound(mm * 1440.0 / 25.4); };
    struct Case {
        const char* name;
        ReportDefinition r;
        int bands[5];
    } cases[] = {{"stock list", ReportMagazzino("1,00"), {1140, 570, 300, 195, 585}},
                 {"movement list", rptMovMagazzino({QDate(2024, 5, 1), QDate(2024, 5, 4)}, ""), {1215, 705, 510, 360, 840}},
                 {"voucher", *rptBuonoMat("1"), {1215, 735, 510, 360, 363}}};
    for (const Case& c : cases) {
        // The order of these pointers must match the order of the numbers in bands, as the two are
        // compared by index.
        const ReportBand* bands[] = {&c.r.reportHeader, &c.r.pageHeader, &c.r.detail, &c.r.pageFooter, &c.r.reportFooter};
        for (int b = 0; b < 5; ++b) EXPECT_EQ(twips(bands[b]->height), c.bands[b]) << c.name << " band " << b;
    }
}

// The three warehouse reports print their title in dark red on a light grey ground.
TEST(PantryReports, WarehouseReportTitlesDarkRedOnLightGrey) {
    Pantry p;
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (ID, Descrizione, Tipo) VALUES (1, 'Carico', 'E')");
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita) VALUES "
                 "(1, 1, 'U1', '2024-05-03 00:00:00', 12, 0)");
    struct Case {
        ReportDefinition r;
        const char* title;
    } cases[] = {{ReportMagazzino("1,00"), "MAGAZZINO ? - Giacenze"},
                 {rptMovMagazzino({QDate(2024, 5, 1), QDate(2024, 5, 4)}, ""), "Magazzino - Movimenti"},
                 {*rptBuonoMat("1"), "Buono Movimento Materiali"}};
    for (const Case& c : cases) {
        RecordingSurface s;
        printReport(c.r, s);
        const SurfaceOp* title = s.findText(c.title);
        // Stops the test here when the title is missing, because the checks that follow read its
        // colour and position.
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->color, 0x0000C0u) << c.title;  // 0x00BBGGRR: (192, 0, 0)
        // Looks for a light grey rectangle that covers the title's starting point. The point is
        // moved in by 0.1 so that it lies within the ground and not merely on its edge.
        const auto ground = std::find_if(s.ops.begin(), s.ops.end(), [&](const SurfaceOp& op) {
            return op.kind == SurfaceOp::FillRect && op.color == 0xE0E0E0u &&
                   QRectF(op.at, op.size).contains(title->at + QPointF(0.1, 0.1));
        });
        EXPECT_NE(ground, s.ops.end()) << c.title;
        // The long Italian date is built from the machine's own date, not from the fixture's
        // clock. Its colour is compared only on a report where that text is found.
        const SurfaceOp* date = s.findText(QLocale(QLocale::Italian).toString(QDate::currentDate(), QLocale::LongFormat));
        if (date) EXPECT_EQ(date->color, 0u);  // the rest in black
    }
}

TEST(PantryReports, VoucherBySelector) {
    Pantry p;
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (ID, Descrizione, Tipo) VALUES (5, 'Dispensa Produzione', 'U'), (1, 'Carico', 'E')");
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita, note) VALUES "
                 "(1, 1, 'U1', '2024-05-03 00:00:00', 12, 0, 'fornitore')");
    struct Case {
        const char* selector;
        bool shown;
    } cases[] = {{"E", true}, {"U", false}, {"e", false}, {"1", true}, {"1abc", true}, {"9", false}, {"x", false}};
    for (const Case& c : cases) EXPECT_EQ(rptBuonoMat(c.selector).has_value(), c.shown) << c.selector;
    const ReportRows one = rptBuonoMat("1")->source();
    EXPECT_DOUBLE_EQ(one.rows[0][one.column("Qta")].toDouble(), 0);  // the quantity out, also for an entry
    EXPECT_EQ(one.rows[0][one.column("Causale")].toString(), "Carico");
    // Selected by type, the same movement shows the quantity that came in, 12, whereas selected by
    // its number it showed 0.
    const ReportRows entries = rptBuonoMat("E")->source();
    EXPECT_DOUBLE_EQ(entries.rows[0][entries.column("Qta")].toDouble(), 12);
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita) VALUES "
                 "(2, 1, 'S1', '2024-05-04 00:00:00', 5, 0)");
    RecordingSurface s;
    printReport(*rptBuonoMat("2"), s);
    EXPECT_TRUE(s.texts().contains("0,30"));  // the item's cost with two decimals
}

namespace {

// Opens the databases but adds no stock, so the pantry starts empty and each window test inserts
// just the rows it needs. One test relies on that emptiness for its message.
struct PantryUi : UiFixture {
    PantryUi() : UiFixture(Options{.withDatabases = true, .openDatabases = true}) {}
};

// Reads the text of the shared message box. The form must hold a label named LblTitolo, as the
// result of the search is used without a test.
QString messageOf(Form& f) { return f.findChild<QLabel*>("LblTitolo")->text(); }

}  // namespace

// Opening the voucher shows it, or, when its selection holds no movement, says so in the shared
// message box under the program's title and shows nothing.
TEST(PantryReports, VoucherOpensOrSaysThereIsNothing) {
    PantryUi ui;
    dbZorid.exec("INSERT INTO Magazzino (CodProdotto, Descrizione, Costo, Quantità, UnitaMisura) VALUES ('U1', 'Uova', 0.25, 60, 'pz')");
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (ID, Descrizione, Tipo) VALUES (1, 'Carico', 'E')");
    dbZorid.exec("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita) VALUES "
                 "(1, 1, 'U1', '2024-05-03 00:00:00', 12, 0)");
    QStringList shown;
    setReportPreview([&](const ReportDefinition& r, const QString&) { shown << r.name; });
    struct Case {
        const char* selector;
        bool report;
    } cases[] = {{"E", true}, {"1", true}, {"U", false}, {"9", false}};
    for (const Case& c : cases) {
        shown.clear();
        ModalScript script;
        // The answer has to be prepared before the voucher is opened, because the box is modal and
        // is dealt with inside that call. Where a report is expected nothing is scripted, and the
        // script must then have seen no dialog.
        if (!c.report) script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_EQ(showGoodsVoucher(c.selector), c.report) << c.selector;
        EXPECT_EQ(shown, c.report ? QStringList{"rptBuonoMat"} : QStringList{}) << c.selector;
        if (c.report) {
            EXPECT_TRUE(script.shown().empty()) << c.selector;
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1u) << c.selector;
        const ShownDialog& box = script.shown()[0];
        EXPECT_EQ(box.texts.value("LblTitolo"), "Nessuna Movimentazione di Magazzino effettuata\r\n\r\nImpossibile continuare.") << c.selector;
        EXPECT_EQ(box.caption, station().programTitle) << c.selector;
        EXPECT_FALSE(box.visible.value("CmdRiprova")) << c.selector;  // the acknowledgement alone
        EXPECT_FALSE(box.visible.value("cmdAnnulla")) << c.selector;
    }
    // The preview refers to the local list by reference, so it is taken out before the list goes
    // out of scope.
    setReportPreview({});
}

// The window opens under the shared window title (which nothing fills) and shows the time and the
// day in its status bar, the day in the station's short form.
TEST(PantryWindow, SharedCaptionAndTheClockInTheStatusBar) {
    PantryUi ui;
    // The clock is set before the window loads, since the status bar is read straight afterwards.
    // A day and a month below 10 show that the short form keeps its leading zeros.
    ui.clock().set(QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    Dispensa& w = form<Dispensa>();
    w.Load();
    EXPECT_EQ(w.windowTitle(), "");
    QStringList panels;
    if (QWidget* bar = w.findChild<QWidget*>("StatusBar1"))
        for (QLabel* l : bar->findChildren<QLabel*>()) panels << l->text();
    EXPECT_EQ(panels, QStringList({"14:07", "05/03/2026"}));
    EXPECT_NE(w.findChild<QLabel*>("Picture1"), nullptr);
    w.Unload();
}

// On an English station the filter keys keep their fixed Italian captions and choose the documents
// by what they are.
TEST(PantryWindow, FilterKeysOnAnEnglishStationChooseTheirDocuments) {
    PantryUi ui;
    // Translations for the three captions are supplied on purpose: without them the captions would
    // stay Italian for lack of an alternative and the check would prove nothing.
    ui.useEnglish({{"Tutti", "All"}, {"Entrate", "Income"}, {"Uscite", "Expenses"}});
    dbZorid.exec("INSERT INTO DocumentiDiDispensa (Data, Descrizione, Causale, Quantita, UnitaM, Movimento) VALUES "
                 "('2024-05-10 00:00:00', 'Farina', 'Carico', 5, 'kg', 'E'), ('2024-05-10 00:00:00', 'Farina', 'Incidente', 1, 'kg', 'U')");
    Dispensa& w = form<Dispensa>();
    w.Show();
    ASSERT_EQ(w.Entrate->text(), "Entrate");
    EXPECT_EQ(w.Tutti->text(), "Tutti");
    // Reads the causal column of the list as it stands, to be called again after each key. One
    // document of each kind is enough to tell the three filters apart.
    const auto causals = [&] {
        QStringList c;
        for (const ListItem& it : w.LstMovimenti->model().items()) c << it.SubItems(2);
        return c;
    };
    w.Entrate->click();
    EXPECT_EQ(causals(), QStringList({"Carico"}));
    w.Uscite->click();
    EXPECT_EQ(causals(), QStringList({"Incidente"}));
    w.Tutti->click();
    EXPECT_EQ(causals(), QStringList({"Carico", "Incidente"}));
    w.Unload();
}

// The window's refusals: each shows its one message and books or opens nothing.
TEST(PantryWindow, MessagesOfTheButtons) {
    PantryUi ui;
    Dispensa& w = form<Dispensa>();
    w.Load();
    QStringList shown;
    ModalScript script;
    // Three boxes are prepared for three clicks, and each text is copied while its box is open.
    // The order of the messages also fixes the order of the checks: the causal is asked for before
    // the quantity.
    for (int i = 0; i < 3; ++i) script.expect("FrmNewMsgBox").then([&](Form& f) { shown << messageOf(f); }).click("CmdOk");
    w.cmdConfernaUscita_Click();  // both boxes empty: only the causal
    w.cboTipoUscite->setEditText("Avariato");
    w.cmdConfernaUscita_Click();
    w.SSCommand2_Click();         // empty pantry
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(shown, QStringList({"Selezionare Una causale di Uscita", "Selezionare Una Quantità di Uscita",
                                  "Dispensa di Produzione vuota!"}));
    dbZorid.exec("INSERT INTO Dispensa (Descrizione, Giacenze, Costo) VALUES ('Farina', 2, 1)");
    ModalScript chart;
    chart.expect("FrmNewMsgBox").then([&](Form& f) { shown << messageOf(f); }).click("CmdOk");
    w.SSCommand1_Click();         // stock but no movement: no chart
    EXPECT_EQ(chart.pending(), 0);
    EXPECT_TRUE(shown.last().startsWith("Non esistono movimenti!"));
}

// The stock report whose rows cannot be read logs it as its own and is still shown, empty.
TEST(PantryWindow, StockReportThatCannotReadItsRowsIsLoggedAndShown) {
    PantryUi ui;
    dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Giacenze, UnitaMisura, Costo) VALUES ('F1', 'Farina', 2, 'kg', 1)");
    Dispensa& w = form<Dispensa>();
    w.Load();
    // The window is loaded before the table is dropped, so its list still holds the row. That
    // takes the click past the message for an empty pantry and lets the failure happen while the
    // report reads its rows.
    ASSERT_GT(w.LstGiacenze->model().count(), 0);
    QStringList shown;
    setReportPreview([&](const ReportDefinition& r, const QString&) { shown << r.name; });
    dbZorid.exec("DROP TABLE Dispensa");
    w.SSCommand2_Click();
    setReportPreview({});
    EXPECT_EQ(shown, QStringList{"rptGiacDispensa"});
    const QString log = ui.errorLog();
    // The entry must name the report and not the button that opened it, which shows that the error
    // was dealt with in the report and did not reach the click.
    EXPECT_TRUE(log.contains("-rptGiacDispensa-Report_Initialize-")) << log.toStdString();
    EXPECT_FALSE(log.contains("SSCommand2_Click")) << log.toStdString();
}

// An exit that books nothing leaves the exit panel as it was typed; a booked one empties it.
TEST(PantryWindow, AnExitNotBookedKeepsThePanel) {
    PantryUi ui;
    dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Giacenze, UnitaMisura, Costo) VALUES ('F1', 'Farina', 2, 'kg', 1)");
    Dispensa& w = form<Dispensa>();
    w.Load();
    // The panel is opened and filled by hand here, without a tap on a stock row, so the test
    // depends on the booking button alone.
    w.panUscite->show();
    w.lblProdotto->setText("Farina");
    w.txtQuantitaUscita->setText("due");
    w.cboTipoUscite->setEditText("Vendita");
    w.cmdConfernaUscita_Click();
    // The window is loaded but not shown, so isVisible would be false in any case. isVisibleTo
    // asks whether the panel would be seen if its window were.
    EXPECT_TRUE(w.panUscite->isVisibleTo(&w));
    EXPECT_EQ(w.lblProdotto->text(), "Farina");
    EXPECT_EQ(w.txtQuantitaUscita->text(), "due");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM DocumentiDiDispensa").toInt(), 0);
    w.txtQuantitaUscita->setText("1");
    w.cmdConfernaUscita_Click();
    EXPECT_FALSE(w.panUscite->isVisibleTo(&w));
    EXPECT_EQ(w.txtQuantitaUscita->text(), "");
    EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT Giacenze FROM Dispensa WHERE Descrizione = 'Farina'").toDouble(), 1);
}

// The pantry window and its chart in the restaurant's window colour: the window, the exit panel,
// the two list headings, the filter frame and the date; the chart's window and its frame.
TEST(PantryWindow, TheWindowsTakeTheRestaurantsWindowColour) {
    PantryUi ui;
    // Set before either window loads. The three colour bytes all differ, so a mix-up of red and
    // blue would be noticed.
    restaurantSettings().coloreSfondo = 0x00C08040;
    Dispensa& w = form<Dispensa>();
    w.Load();
    QStringList wrong;
    // Collects the names of the wrong parts, missing ones included, so that a single failure lists
    // them all instead of stopping at the first.
    const auto check = [&](QWidget* c, const QString& name) {
        if (!c || backColor(c) != 0x00C08040u) wrong << name;
    };
    check(&w, "Dispensa");
    check(w.panUscite, "panUscite");
    check(w.Frame1, "Frame1");
    check(w.Label4, "Label4");
    check(w.findChild<QLabel*>("Label3"), "Label3");
    // More than one label can bear this name, and the loop ends on the last direct child found. If
    // there is none the pointer stays null and the check reports it.
    QLabel* moves = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>("Label1", Qt::FindDirectChildrenOnly)) moves = l;
    check(moves, "Label1(0)");
    GraphDispensa& g = form<GraphDispensa>();
    g.Load();
    check(&g, "GraphDispensa");
    check(g.findChild<QGroupBox*>("Frame1"), "GraphDispensa.Frame1");
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
    g.Unload();
    w.Unload();
}

// The chart opened from the pantry window: every amount of both legends with two decimals (a
// causal without movements too), and each legend row behind its colour square, the rows of the
// general legend joined to their values by a line; the window's caption is the shared window
// title.
TEST(PantryWindow, ChartLegendsShowCentsAndColourSquares) {
    PantryUi ui;
    dbZorid.exec("INSERT INTO Dispensa (Descrizione, Giacenze, Costo) VALUES ('Farina', 10, 1.5)");
    dbZorid.exec("INSERT INTO DocumentiDiDispensa (Movimento, Causale, Costo) VALUES "
                 "('E', 'Carico', 40), ('U', 'Vendita', 12.5), ('U', 'Scaduto', 2.5), ('U', 'Avariato', 1)");
    Dispensa& w = form<Dispensa>();
    w.Load();
    QStringList legend, general, dispersion;
    int lines = 0;
    QString caption = "?";
    QFont headingFont;
    bool headingFits = false;
    bool dateBold = false;
    ModalScript script;
    script.expect("GraphDispensa")
        .then([&](Form& f) {
            auto& g = static_cast<GraphDispensa&>(f);
            for (QLabel* l : {g.Ven, g.Per, g.Rest, g.Res}) legend << l->text();
            QList<QLabel*> causals = g.findChildren<QLabel*>("LblCausale");
            // Children are found in the order they were added to their parent, which need not be
            // the order on screen. Sorting by height gives the legend as a reader sees it from top
            // to bottom.
            std::sort(causals.begin(), causals.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
            for (QLabel* l : causals) legend << l->text();
            const auto coloursOf = [](QWidget* parent, const char* name) {
                QList<QWidget*> squares = parent->findChildren<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
                std::sort(squares.begin(), squares.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
                QStringList out;
                for (QWidget* s : squares)
                    if (s->isVisibleTo(parent) && s->autoFillBackground()) out << s->palette().color(QPalette::Window).name();
                return out;
            };
            QWidget* frame = g.findChild<QGroupBox*>("Frame1");
            general = coloursOf(frame, "Shape1");
            dispersion = coloursOf(&g, "Shape2");
            lines = int(frame->findChildren<QFrame*>("Line1", Qt::FindDirectChildrenOnly).size());
            caption = g.windowTitle();
            // The heading is on one line if its text is no wider than its label, and clear of the
            // chart if the label ends above the chart's top edge.
            headingFont = g.Label10->font();
            headingFits = g.Label10->fontMetrics().horizontalAdvance(g.Label10->text()) <= g.Label10->width() &&
                          g.Label10->geometry().bottom() < g.findChild<QWidget*>("MSChart2")->geometry().top();
            dateBold = g.Label8->font().bold();
        })
        .click("SSCommand1");
    w.SSCommand1_Click();
    EXPECT_EQ(script.pending(), 0);
    // The availability is 15 left + 12.5 sold + 3.5 lost = 31, so the sales are 40.3, the losses
    // 11.3 and the residual 48.4 percent. The causals are shares of the 3.5 lost: 2.5 gives 71 and
    // 1 gives 29. Rounded one by one, the general shares add up to 99.
    EXPECT_EQ(legend, QStringList({"40% (€12,50)", "11% (€3,50)", "0% (€0,00)", "48% (€15,00)", "Scaduto 71% (€2,50)",
                                   "Avariato 29% (€1,00)", "Omaggio 0% (€0,00)", "Rifiutato 0% (€0,00)",
                                   "Preparato in Eccesso 0% (€0,00)", "Incidente 0% (€0,00)", "Sfridi 0% (€0,00)"}));
    EXPECT_EQ(general, QStringList({"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff"}));
    EXPECT_EQ(dispersion, QStringList({"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff", "#404040"}));
    EXPECT_EQ(lines, 6);
    EXPECT_EQ(caption, "");  // the shared window title, which nothing fills
    EXPECT_TRUE(headingFont.bold());
    EXPECT_EQ(headingFont.pointSize(), 18);
    EXPECT_TRUE(headingFits);  // on one line, above the dispersion chart
    EXPECT_TRUE(dateBold);
    w.Unload();
}

// The stock list as the window shows it, the causal list, and the exit panel from a tap on a stock
// row to the booking: an empty list opens nothing; after the booking the panel is gone, its boxes
// empty, the movements all shown and the filter keys keep their colours.
TEST(PantryWindow, StockRowsCausalsAndTheExitPanel) {
    PantryUi ui;
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (ID, Descrizione, Tipo) VALUES (1, 'Scarto', 'U'), "
                 "(2, 'Dispensa Produzione', 'U'), (3, 'Carico', 'E'), (4, 'Omaggio', 'U')");
    // Clicks the middle of the first row, or a point near the corner when the list is empty. It
    // needs the window shown and laid out, which is why this test calls Show and not just Load.
    const auto tapFirstRow = [](Dispensa& w) {
        QAbstractItemView* view = w.LstGiacenze;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->model()->rowCount() ? view->visualRect(view->model()->index(0, 0)).center() : QPoint(10, 10));
    };
    {
        Dispensa& w = form<Dispensa>();
        w.Show();
        QStringList causals;
        for (int i = 0; i < w.cboTipoUscite->count(); ++i) causals << w.cboTipoUscite->itemText(i);
        // The causals of type U come first, without Dispensa Produzione, and the three fixed ones
        // follow. Carico is left out because it is an entry.
        EXPECT_EQ(causals, QStringList({"Scarto", "Omaggio", "Incidente", "Prep.Eccessiva", "Restituzione M."}));
        tapFirstRow(w);
        EXPECT_FALSE(w.panUscite->isVisibleTo(&w));
        // The window is unloaded before the rows are inserted, and showing it again is what brings
        // them into its lists.
        w.Unload();
    }
    dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Giacenze, UnitaMisura, Costo, Data) VALUES "
                 "('F1', 'Farina', 2, 'kg', 1.5, '2024-05-01 00:00:00')");
    dbZorid.exec("INSERT INTO DocumentiDiDispensa (Data, Descrizione, Causale, Quantita, UnitaM, Movimento) VALUES "
                 "('2024-05-01 00:00:00', 'Farina', 'Carico', 2, 'kg', 'E')");
    Dispensa& w = form<Dispensa>();
    w.Show();
    ASSERT_EQ(w.LstGiacenze->model().count(), 1);
    // The list counts its items from 1, so this is its only row. The last column is the value of
    // the stock, 2 x 1.5 = 3,00, and not the unit cost.
    const ListItem& row = w.LstGiacenze->model().item(1);
    EXPECT_EQ((QStringList{row.Text, row.SubItems(1), row.SubItems(2), row.SubItems(3)}),
              (QStringList{"01/05/24", "Farina", "2kg", "3,00"}));
    const ListItem& move = w.LstMovimenti->model().item(1);
    EXPECT_EQ((QStringList{move.SubItems(2), move.SubItems(3), move.SubItems(4)}), (QStringList{"Carico", "2kg", "-"}));
    // The filter is moved off its full view on purpose. If the booking did not go back to all
    // documents, the list would afterwards hold one entry instead of two.
    w.Entrate->click();
    tapFirstRow(w);
    EXPECT_TRUE(w.panUscite->isVisibleTo(&w));
    EXPECT_EQ(w.lblProdotto->text(), "Farina");
    w.cboTipoUscite->setCurrentIndex(w.cboTipoUscite->findText("Incidente"));
    w.txtQuantitaUscita->setText("1");
    w.txtNoteUscita->setText("caduta");
    w.cmdConfernaUscita->click();
    EXPECT_FALSE(w.panUscite->isVisibleTo(&w));
    EXPECT_EQ(w.cboTipoUscite->currentText(), "");
    EXPECT_EQ(w.txtQuantitaUscita->text(), "");
    EXPECT_EQ(w.txtNoteUscita->text(), "");
    EXPECT_EQ(w.LstMovimenti->model().count(), 2);  // all documents, the exit too
    EXPECT_TRUE(w.Entrate->styleSheet().contains("255, 0, 0"));
    EXPECT_TRUE(w.Tutti->styleSheet().contains("0, 0, 255"));
    // The stock list is read again after the booking without reopening the window: 2 - 1 leaves
    // 1kg.
    EXPECT_EQ(w.LstGiacenze->model().item(1).SubItems(2), "1kg");
    w.Unload();
}
