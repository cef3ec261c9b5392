#include "core/data/databaseset.h"
#include "cashdesk/takings/orderhistory.h"
#include "cashdesk/base/tillneighbours.h"
#include "uifixture.h"

#include <gtest/gtest.h>

namespace {

ListItem& addRow(ListModel& list, const QString& text, const QString& qty, const QString& c2, const QString& c3,
                 const QString& code) {
    ListItem& item = list.add(text);
    item.setSubItems(1, qty);
    item.setSubItems(2, c2);
    item.setSubItems(3, c3);
    item.setSubItems(5, code);
    return item;
}

struct FakeBill : BillWindowAccess {
    ListModel conto, dettaglio;
    QString comanda = "70001", extra;
    bool aggregato = false;
    int cleared = 0;
    const ListModel& lstConto() const override { return conto; }
    const ListModel& LstContoDettaglio() const override { return dettaglio; }
    QString txtComanda() const override { return comanda; }
    QString txtExtra() const override { return extra; }
    bool aggregated() const override { return aggregato; }
    void clearHistoryVector() override { ++cleared; }
};

struct FakeDocument : DocumentWindowAccess {
    ListModel ricevuta;
    QString comanda = "70001", sconto;
    const ListModel& lstRicevuta() const override { return ricevuta; }
    QString TxtNumComanda() const override { return comanda; }
    QString txtImportoSconto() const override { return sconto; }
};

struct HistorySite : UiFixture {
    FakeBill bill;
    FakeDocument document;
    HistorySite() : UiFixture({.openDatabases = true}) {
        resetTillNeighbours();
        tillNeighbours().billWindow = [this](bool layout1024) -> BillWindowAccess* { return layout1024 ? &bill : nullptr; };
        tillNeighbours().documentWindow = [this](int kind) -> DocumentWindowAccess* { return kind == 2 ? &document : nullptr; };
        clock().set(QDateTime(QDate(2024, 3, 10), QTime(21, 0)));
        DbBar.exec("INSERT INTO Magazzino (CodMateriale, Quantità) VALUES ('P1', 10), ('P1', 5), ('V1', 4)");
    }
    ~HistorySite() { resetTillNeighbours(); }

    static QStringList history() {
        QStringList rows;
        QSqlQuery q = dbContabilita.query("SELECT numordine, descrizionepiatto, CostoValore, Quantita, cod_fattura_ricevuta, "
                                          "flag_fattura, Data FROM StoricoComande");
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 7; ++i) f << (q.value(i).isNull() ? "null" : q.value(i).toString());
            rows << f.join("|");
        }
        return rows;
    }
    static QStringList stock() {
        QStringList s;
        QSqlQuery q = DbBar.query("SELECT CodMateriale, Quantità FROM Magazzino");
        while (q.next()) s << q.value(0).toString() + "=" + q.value(1).toString();
        return s;
    }
};

}  // namespace

TEST(OrderHistory, WholeBillRowsDiscountExtraAndStock) {
    HistorySite site;
    addRow(site.bill.conto, "Pasta (P)", "2", "18,00", "", "P1");
    addRow(site.bill.conto, "Vino", "1,5", "9,00", "", "V1");
    site.document.sconto = "3,50";
    site.bill.extra = "2";
    StoricoComanda(2, "12/24");
    EXPECT_EQ(HistorySite::history(),
              QStringList({"70001|Pasta|18|2|12/24|1|2024-03-10 00:00:00", "70001|Vino|9|1.5|12/24|1|2024-03-10 00:00:00",
                           "70001|Sconto|-3.5|1|12/24|1|2024-03-10 00:00:00",
                           "70001|Extra|2|1|12/24|1|2024-03-10 00:00:00"}));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=8", "P1=5", "V1=2.5"}));  // the first item of a code
    EXPECT_EQ(site.bill.cleared, 1);
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(OrderHistory, AggregatedBillWritesTheSingleDishes) {
    HistorySite site;
    addRow(site.bill.conto, "Pasta x2", "2", "18,00", "", "P1");
    addRow(site.bill.dettaglio, "Pasta (P)", "1", "9", "", "P1");
    addRow(site.bill.dettaglio, "Pasta", "1", "9", "", "P1");
    site.bill.aggregato = true;
    site.document.sconto = "0";
    site.bill.extra = "-1";
    StoricoComanda(1, "5");
    EXPECT_EQ(HistorySite::history().size(), 2);
    EXPECT_TRUE(HistorySite::history()[0].startsWith("70001|Pasta (P)|9|1|5|0|"));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=8", "P1=5", "V1=4"}));
}

// Stock goes only with its history row: a row that cannot be written deducts nothing.
TEST(OrderHistory, StockStaysWhenTheHistoryIsNotWritten) {
    HistorySite site;
    addRow(site.bill.conto, "Pasta", "2", "18,00", "", "P1");
    addRow(site.bill.conto, "Vino", "uno", "9,00", "", "V1");
    dbContabilita.exec("DROP TABLE StoricoComande");
    StoricoComanda(2, "12/24");
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=10", "P1=5", "V1=4"}));
    EXPECT_EQ(site.bill.cleared, 1);
    EXPECT_FALSE(site.logLines().filter("*-ModFunz.-StoricoComanda Fat-]").isEmpty());

    // A quantity that is no number: the row without it, and no deduction for that dish.
    dbContabilita.exec("CREATE TABLE StoricoComande (numordine INTEGER, descrizionepiatto TEXT, CostoValore REAL, "
                       "Quantita REAL, cod_fattura_ricevuta TEXT, flag_fattura INTEGER, Data TEXT)");
    StoricoComanda(2, "12/24");
    EXPECT_EQ(HistorySite::history().size(), 2);
    EXPECT_TRUE(HistorySite::history()[1].startsWith("70001|Vino|9|null|"));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=8", "P1=5", "V1=4"}));
}

TEST(OrderHistory, SplitDocumentRowsAndDiscount) {
    HistorySite site;
    site.clock().set(QDateTime(QDate(2018, 5, 2), QTime(13, 0)));
    addRow(site.document.ricevuta, "Menu fisso (P)", "3", "x", "30,00", "M1");
    site.document.sconto = "3,50";
    StoricoComandaRip(2, "12/18");
    EXPECT_EQ(HistorySite::history(),
              QStringList({"70001|Menu fisso (P)|30|3|12/18|1|2018-05-02 00:00:00",
                           "0|Sconto|-3.5|1|12/18|1|2018-05-02 00:00:00"}));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=10", "P1=5", "V1=4"}));
}
