// A scanned barcode is looked up with the spaces around it trimmed, on both sides, through the index
// of the trimmed code: the customer account compares the trimmed texts exactly, the dispensers as
// the columns compare (case and accents aside). Neither reads the products or the stock whole.
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"

#include "cashdesk/customeraccount/accountlines.h"
#include "core/data/databaseset.h"
#include "masterdata/dispenserwindow.h"

#include <gtest/gtest.h>

namespace {

struct BarcodeSite : UiFixture {
    BarcodeSite() : UiFixture(RestaurantSite::options()) {
        for (int i = 0; i < 30; ++i) {
            DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (?, ?, 'ALTRO')", {100 + i, QString("7%1").arg(i)});
            DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, Quantità) VALUES (?, 'ALTRO', 0)", {QString("7%1").arg(i)});
        }
        // Stored padded, in capitals; the first row of each code is the one taken.
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (1, ' AB1 ', 'PRIMO'), (2, 'AB1', 'SECONDO')");
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, Fornitore, Quantità) VALUES ('AB1  ', 'PRIMO', 'Forn', 10), "
                   "('AB1', 'SECONDO', 'Altro', 10)");
    }
    static double stock(const QString& description) {
        return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE Descrizione = ?", {description}).toDouble();
    }
};

}  // namespace

TEST(BarcodeLookups, TrimmedCodesOnTheirIndex) {
    BarcodeSite site;
    StatementPlans plans;
    struct Case {
        const char* scanned;
        const char* product;  // the account's, nothing when not found
        const char* supplier;
    } cases[] = {{"AB1", "PRIMO", "Forn"}, {"  AB1 ", "PRIMO", "Forn"}, {"ab1", nullptr, nullptr}, {"AB2", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scanned);
        const std::optional<BarcodeProduct> p = findBarcodeProduct(c.scanned);
        ASSERT_EQ(p.has_value(), c.product != nullptr);
        if (!p) continue;
        EXPECT_EQ(p->cod, 1);
        EXPECT_EQ(p->descrizione, c.product);
        EXPECT_EQ(p->fornitore, c.supplier);
    }

    // The dispensers find a code in other capitals too, and lower the first stock row of it.
    EXPECT_TRUE(recordDispenserLoading({.barcode = " ab1", .quantity = 2, .dispenser = 1, .date = QDate(2026, 12, 20)}));
    EXPECT_FALSE(recordDispenserLoading({.barcode = "AB2", .quantity = 2, .dispenser = 1, .date = QDate(2026, 12, 20)}));

    EXPECT_EQ(plans.scanning("Prodotti").join("\n").toStdString(), "");
    EXPECT_EQ(plans.scanning("Magazzino").join("\n").toStdString(), "");
    EXPECT_DOUBLE_EQ(BarcodeSite::stock("PRIMO"), 8);
    EXPECT_DOUBLE_EQ(BarcodeSite::stock("SECONDO"), 10);
    EXPECT_EQ(site.errorLog().toStdString(), "");
}
