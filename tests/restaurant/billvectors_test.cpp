#include "restaurant/prebill/billvectors.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "restaurant/orders/orderwindow.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

struct BillSite {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    BillSite() {
        dbZorid.exec("INSERT INTO TabellaPiatti (NomeAbb, nomeitaliano) VALUES (?, ?)",
                     {"Pen. all'arr.", "Penne all'arrabbiata"});
    }
    ~BillSite() { resetStationState(); }
};

void addRows(ListModel& m, const std::vector<QStringList>& rows) {
    for (const QStringList& r : rows) {
        ListItem& item = m.add(r.value(0));
        for (int k = 1; k < r.size(); ++k) item.setSubItems(k, r[k]);
    }
}

ListModel list(const QString& name, const std::vector<QStringList>& rows) {
    ListModel m;
    m.Name = name;
    addRows(m, rows);
    return m;
}

// Each row's line as the list's writer keeps it, from the figures its cells show: the quantity,
// unit price and amount columns given (-1: none; 0 is the row's text).
void withLines(ListModel& m, int quantity, int unitPrice, int amount) {
    const auto cell = [](const ListItem& r, int c) { return c < 0 ? QString() : r.cell(c); };
    for (int i = 1; i <= m.count(); ++i) {
        ListItem& r = m.item(i);
        setSaleLineOf(r, figuresOfShownLine(cell(r, quantity), cell(r, unitPrice), cell(r, amount), QString(), QString()));
    }
}

platform::Currency cur(const char* text) { return platform::Currency::fromText(QString::fromLatin1(text)); }

struct Row {
    QString description;
    double quantity;
    platform::Currency price;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    const BillPrintArray& a = billPrintArray();
    for (int i = 1; i <= a.lineCount(); ++i)
        out.push_back({a.VetContoDescrizione[i], a.VetContoQuantita[i], a.VetContoPrezzo[i]});
    return out;
}

}  // namespace

TEST(BillVectors, FromBillLists) {
    BillSite s;
    // lstConto holds line totals: the unit price is the total by the quantity, halves to even.
    ListModel conto = list("lstConto", {{"Pen. all'arr.", "2", "7,00"}, {"Vino", "2", "1,25"}, {"Pane", "x", "?"}});
    withLines(conto, 1, -1, 2);
    PreparaVettorePerStampa(conto, 0, "", 0);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Penne all'arrabbiata", 2, cur("3.5")}, {"Vino", 2, cur("0.62")}, {"Pane", 1, 0}}));
    // A row holding no quantity or amount shows and holds the 1 and 0 it counts.
    EXPECT_EQ(conto.item(3).SubItems(1), "1");
    EXPECT_EQ(conto.item(3).SubItems(2), "0");
    EXPECT_EQ(lineQuantityOf(conto.item(3)), 1);
    EXPECT_EQ(saleLineOf(conto.item(3)).amount, platform::Currency());

    // Any other list holds unit prices.
    ListModel split = list("ListConto", {{"Vino", "2", "7,00"}});
    withLines(split, 1, 2, -1);
    PreparaVettorePerStampa(split, 0, "", 0);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Vino", 2, 7}}));

    // Single line; the rest of the array is cleared.
    PreparaVettorePerStampa(split, 1, "Acconto", 50);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Acconto", 1, 50}}));
    EXPECT_EQ(billPrintArray().VetContoDescrizione[2], "***");

    // A zero quantity in lstConto keeps price 0 and is logged.
    ListModel zero = list("LSTCONTO", {{"Vino", "0", "7,00"}});
    withLines(zero, 1, -1, 2);
    PreparaVettorePerStampa(zero, 0, "", 0);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Vino", 0, 0}}));
    EXPECT_TRUE(s.site.siteErrorLog().contains("PreparaVettorePerStampa"));
}

// No limit: a list of 120 items fills 120 rows.
TEST(BillVectors, LongListsAreKeptWhole) {
    BillSite s;
    std::vector<QStringList> items;
    for (int i = 1; i <= 120; ++i) items.push_back({"Dish " + QString::number(i), "1", "1,00"});
    ListModel room = list("lstConto", {});
    for (const QStringList& r : items) {
        ListItem& item = room.add();
        item.setSubItems(2, r[0]);
        item.setSubItems(3, "1");
        item.setSubItems(4, "2,50");
        setLineFigures(item, 1.0, cur("2.5"), cur("2.5"));
    }
    PreparaVettorePerStampaHotel(room);
    EXPECT_EQ(billPrintArray().lineCount(), 120);
    EXPECT_EQ(billPrintArray().VetContoDescrizione[120], "Dish 120");
    EXPECT_EQ(billPrintArray().VetContoPrezzo[120], cur("2.5"));
}

TEST(BillVectors, FromOrderWindowsAndTill) {
    BillSite s;
    // The windows' own rows (each window is loaded for the look-up).
    ListModel& order = form<frmPortateComanda>().LstPortate();
    addRows(order, {{"12", "3", "Birra", "15,00", "5,00"}});
    ListModel& till = formByName("PrincipaleCassa")->findChild<ListView*>("Scontrino")->model();
    till.clear();
    addRows(till, {{"1", "Acqua", "1,00"}, {"2", "Caffe", "1,20"}, {"1", " ", "9"}, {"1", "Pane", "2"}});
    withLines(order, 1, 4, 3);
    withLines(till, 0, 2, -1);
    PreparaVettorePerStampaInvioAutoPreconto("frmPortateCOMANDA");
    EXPECT_EQ(rows(), (std::vector<Row>{{"Birra", 3, 5}}));
    PreparaVettorePerStampaInvioAutoPreconto("PrincipaleCassa");
    EXPECT_EQ(rows(), (std::vector<Row>{{"Acqua", 1, 1}, {"Caffe", 2, cur("1.2")}}));
    // An unknown window: nothing read, the array cleared, the error logged.
    PreparaVettorePerStampaInvioAutoPreconto("frmAltro");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(s.site.siteErrorLog().contains("PreparaVettorePerStampaInvioAutoPreconto"));
}
