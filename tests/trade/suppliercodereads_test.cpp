// A supplier's order rows are read by the supplier's code through the code's index, whatever form
// the code was written in: as the order store writes it (a number) and as text, padded or not,
// which the code's column turns into the same number.
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "trade/customerorders/deskdata.h"
#include "trade/ordersending/sendingdata.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <gtest/gtest.h>

namespace {

struct CodeSite : UiFixture {
    CodeSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        for (const auto& [code, name] : {std::pair{5, "Alfa"}, std::pair{8, "Beta"}})
            DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione) VALUES (?, ?)", {code, QString(name)});
        CaricaFornitoriRAM();
    }
    // A customer order of one row for the supplier, saved by the order store; its number.
    static qint32 saved(qint32 supplier, const QString& barcode) {
        std::vector<supplierorders::OrderRow> rows(1);
        rows[0].barcode = barcode;
        rows[0].quantity = 2;
        rows[0].state = parolaChiave("In Ordine");
        supplierorders::OrderHeader h;
        h.customerCode = 1;
        h.supplierCode = supplier;
        return supplierorders::saveOrder(h, rows).number;
    }
    // The same order's row written again with the supplier's code in another form (an older writer's).
    static void rowInForm(qint32 order, const QVariant& supplier, const QString& barcode) {
        DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, CodFornitore, Stato, BarCode, Qta, NumColli, um, NumOrdineFornitore) "
                          "VALUES (?, ?, ?, ?, 1, 1, 'Pz', 0)",
                          {order, supplier, parolaChiave("In Ordine"), barcode});
    }
};

}  // namespace

TEST(SupplierCodeReads, EveryStoredFormIsReadThroughTheIndex) {
    CodeSite site;
    for (int i = 0; i < 20; ++i) site.saved(8, QString("B%1").arg(i));  // another supplier's rows
    const qint32 stored = site.saved(5, "N");
    struct Form {
        const char* name;
        QVariant code;
    };
    const Form forms[] = {{"text", QString("5")}, {"padded before", QString(" 5")}, {"padded after", QString("5 ")}};
    QStringList orders{QString::number(stored)};
    for (const Form& f : forms) {
        const qint32 n = site.saved(8, "X");  // a header of its own, its row moved to the older form
        DbPuntoCassa.exec("DELETE FROM OrdiniInviati WHERE numordine = ?", {n});
        site.rowInForm(n, f.code, f.name);
        orders << QString::number(n);
    }

    for (const QString& asked : {QString("5"), QString(" 5 ")}) {
        SCOPED_TRACE(asked.toStdString());
        StatementPlans plans;
        ListModel list;
        ordersending::defineCustomerOrderColumns(list);
        const quint64 before = platform::statementCount();
        ordersending::loadCustomerOrders(list, asked, platform::now().date());
        EXPECT_EQ(platform::statementCount() - before, 1u) << "the orders with their headers in one query";
        QStringList listed;
        for (const ListItem& i : list.items()) listed << i.Text;
        listed.sort();
        QStringList expected = orders;
        expected.sort();
        EXPECT_EQ(listed, expected) << "each form's order listed once";

        const ordersending::SupplierOrder o = ordersending::buildOrder(asked, orders);
        QStringList barcodes;
        for (const auto& l : o.original) barcodes << l.barcode;
        EXPECT_EQ(barcodes, (QStringList{"N", "text", "padded before", "padded after"}));

        ListModel rows;
        customerorders::loadOrderRows(rows, {.codFornitore = 5, .numOrdineFornitore = -1});
        EXPECT_EQ(rows.count(), 4);

        EXPECT_FALSE(plans.naming("OrdiniInviati").empty());
        EXPECT_EQ(plans.scanning("OrdiniInviati").join("\n").toStdString(), "");
        EXPECT_EQ(plans.scanning("ListaOrdini").join("\n").toStdString(), "");
    }
}

// The order desk's suppliers to send, each with the reference of all its rows, and the lines of an
// order with their products' descriptions: a fixed number of statements whatever the suppliers and
// lines, none reading the rows or the products whole.
TEST(SupplierCodeReads, SuppliersToSendAndOrderLinesInOneGo) {
    CodeSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione) VALUES (12, 'Gamma')");
    CaricaFornitoriRAM();
    // The first product of a barcode describes it, found as the column compares; N3 has none.
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (1, 'N1', 'Pane'), (2, 'N1', 'Pane bis'), (3, 'n2', 'Latte')");
    const qint32 a = site.saved(5, "N1"), b = site.saved(8, "N2"), c = site.saved(5, "N3"), d = site.saved(12, "N1");
    const qint32 sent = site.saved(8, "N1");
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET NumOrdineFornitore = 40 WHERE numordine = ?", {sent});
    const auto ref = [](std::initializer_list<qint32> orders) {
        QString t = "-";
        for (qint32 n : orders) t += QString::number(n) + "-";
        return t.toStdString();
    };

    StatementPlans plans;
    quint64 before = platform::statementCount();
    ListModel toSend;
    customerorders::defineSupplierOrderColumns(toSend, false);
    customerorders::loadSuppliersToSend(toSend);
    EXPECT_EQ(platform::statementCount() - before, 2u);
    ASSERT_EQ(toSend.count(), 3);
    const std::pair<const char*, std::string> expected[] = {{"12", ref({d})}, {"5", ref({a, c})}, {"8", ref({b, sent})}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(toSend.item(i).Text, expected[i - 1].first);
        EXPECT_EQ(toSend.item(i).SubItems(3).toStdString(), expected[i - 1].second);
    }
    EXPECT_EQ(toSend.item(3).SubItems(2), QString::number(b));  // the first unsent row's order

    const auto descriptions = [](const std::vector<ordersending::OrderLine>& lines) {
        QStringList out;
        for (const auto& l : lines) out << l.description;
        return out;
    };
    EXPECT_EQ(plans.scanning("OrdiniInviati").join("\n").toStdString(), "");

    StatementPlans described;
    EXPECT_EQ(descriptions(ordersending::buildOrder("5", {QString::number(a), QString::number(c)}).original), (QStringList{"Pane", ""}));
    EXPECT_EQ(described.naming("Prodotti").size(), 1u) << "the descriptions of the lines in one query";
    EXPECT_EQ(described.scanning("Prodotti").join("\n").toStdString(), "");
    EXPECT_EQ(descriptions(ordersending::buildOrder("8", {QString::number(b)}).original), QStringList{"Latte"});
    EXPECT_EQ(descriptions(ordersending::sentOrder(40).lines), QStringList{"Pane"});
}
