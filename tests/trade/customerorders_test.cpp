#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/clsprint.h"
#include "printing/previewloader.h"
#include "printing/printarray.h"
#include "printing/printsurface.h"
#include "queryrows.h"
#include "restaurant/dishes/restaurantstock.h"
#include "trade/customerorders/deskdata.h"
#include "trade/customerorders/ordiniinviocliente.h"
#include "trade/customerorders/vansale.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include "core/forms/skinelements.h"
#include <gtest/gtest.h>

using namespace customerorders;
using platform::Currency;

namespace {

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

struct DeskSite : UiFixture {
    DeskSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        customer(1, "Rossi Mario", "Via Po 1", "Torino", "0123");
        customer(2, "Bianchi Srl", "Via Roma 2", "Pisa", "");
        supplier(7, "Alfa");
        supplier(10, "Beta");
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, Quantità) VALUES ('A1', 'Acqua', 10), ('B2', 'Birra', 4)");
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione) VALUES ('A1', 'Acqua'), ('B2', 'Birra')");
        CaricaClientiRAM();
        CaricaFornitoriRAM();
        CaricaMagazzinoRAM();
    }
    static void customer(qint32 code, const char* name, const char* address, const char* town, const char* vat) {
        DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Citta, Telefono, P_IVA, Sospeso) VALUES (?, ?, ?, ?, '050', ?, 0)",
                          {code, name, address, town, vat});
    }
    static void supplier(qint32 code, const char* name) {
        DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione) VALUES (?, ?)", {code, name});
    }
    static void order(qint32 number, qint32 customer, const QDateTime& ordered = day(2025, 3, 3), const char* note = "") {
        DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente, DataOrdine, DataConsegna, Note) VALUES (?, ?, ?, ?, ?)",
                          {number, customer, ordered, day(2025, 3, 20), note});
    }
    struct Row {
        qint32 order = 1;
        QVariant supplier = 7;
        qint32 supplierOrder = 0;
        const char* state = "In Ordine";
        const char* barcode = "A1";
        double qta = 12, colli = 2;
        const char* unit = "Pz";
        double price = 10, cost = 6;
        QVariant agent;
        QVariant customer = 1;
    };
    static qint64 row(const Row& r, bool history = false) {
        return DbPuntoCassa.insert(QStringLiteral("INSERT INTO %1 (numordine, CodFornitore, NumOrdineFornitore, Stato, BarCode, Qta, NumColli, um, "
                                                  "Prezzo, Costo, IdAgente, CodCliente, DataMovimento, OraMovimento) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '09:05:00')")
                                       .arg(history ? "StoricoOrdiniInviati" : "OrdiniInviati"),
                                   {r.order, r.supplier, r.supplierOrder, parolaChiave(r.state), r.barcode, r.qta, r.colli, r.unit, r.price,
                                    r.cost, r.agent, r.customer, day(2025, 3, 10)});
    }
    static int count(const char* table) { return DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

QStringList column(const ListModel& list, int k) {
    QStringList cells;
    for (const ListItem& i : list.items()) cells << i.cell(k);
    return cells;
}

void selectRow(ListView* list, int row) {
    list->model().select(row);
    list->refresh();
}

}  // namespace

// The history range: the first of the month to today, on either interface; the first gives one day.
TEST(CustomerOrderDesk, OpensOnTheMonthSoFar) {
    struct Case {
        const char* language;
        QDate today;
    } cases[] = {{"Italiano", QDate(2025, 3, 15)}, {"English", QDate(2025, 3, 15)}, {"Italiano", QDate(2025, 3, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DeskSite site;
        station().Lingua = c.language;
        site.clock().set(QDateTime(c.today, QTime(9, 0)));
        OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
        EXPECT_EQ(w.MaskDal->date(), QDate(2025, 3, 1));
        EXPECT_EQ(w.MaskAl->date(), c.today);
        EXPECT_EQ(w.SSTab1->currentIndex(), 4);
        w.CmdEsci_Click();
        EXPECT_EQ(LeggiIni(site.programFolder() + "/Liste.ini", "ListaProdOrdCli", "Campo2", "?"), "7000");
    }
}

// A tap on a skin element runs its key's command whatever the key's state; an element that carries
// no key only plays the press.
TEST(CustomerOrderDesk, SkinElementsRunTheirKeys) {
    DeskSite site;
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    ASSERT_FALSE(w.CmdDocTentataVendita->isEnabled());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.EseguiPulsante(0);  // the van-sale document, its key disabled
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessun ordine Selezionato.    Stampa interrotta");
    }
    {
        ModalScript quiet;
        for (int element : {3, 5, 40}) w.EseguiPulsante(element);
        EXPECT_TRUE(quiet.shown().isEmpty());
    }
    EXPECT_NE(formregistry::find("OrdiniInvioCliente"), nullptr);
    w.EseguiPulsante(4);  // Esci
    EXPECT_EQ(formregistry::find("OrdiniInvioCliente"), nullptr);
    EXPECT_EQ(LeggiIni(site.programFolder() + "/Liste.ini", "ListaOrdDaPrendere", "Campo6", "?"), "3500");
}

TEST(CustomerOrderDesk, ListLoaders) {
    DeskSite site;
    site.order(5, 1);
    site.order(9, 2);
    site.order(7, 1);   // no rows
    site.order(8, 99);  // unknown customer
    site.row({.order = 5});
    site.row({.order = 9, .supplier = 10});
    site.row({.order = 8});
    ListModel active;
    defineActiveOrderColumns(active);
    loadActiveCustomerOrders(active);
    EXPECT_EQ(column(active, 5), (QStringList{"9", "5"}));
    EXPECT_EQ(column(active, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(active.item(2).SubItems(2), "Via Po 1");
    EXPECT_EQ(active.item(2).SubItems(9), "03/03/2025");

    // Supplier 7 has unsent rows of orders 5, 12, 12, 15 and a sent one of 9; supplier 55 is unknown.
    for (qint32 n : {12, 12, 15}) site.row({.order = n});
    site.row({.order = 9, .supplierOrder = 100});
    site.row({.order = 3, .supplier = 55});
    ListModel toSend;
    defineSupplierOrderColumns(toSend, false);
    loadSuppliersToSend(toSend);
    EXPECT_EQ(column(toSend, 0), (QStringList{"10", "7"}));  // text order
    EXPECT_EQ(toSend.item(2).SubItems(2), "5");
    EXPECT_EQ(toSend.item(2).SubItems(3), "-5-8-12-15-9-");

    DbPuntoCassa.exec("INSERT INTO OrdiniProduzione (NumOrdineProd, CodFornitore, DataOrdine) VALUES (100, 7, ?), (101, 55, NULL)",
                      {day(2025, 3, 4)});
    ListModel sent;
    defineSupplierOrderColumns(sent, true);
    loadSentSupplierOrders(sent);
    EXPECT_EQ(column(sent, 0), (QStringList{"100", "101"}));
    EXPECT_EQ(column(sent, 1), (QStringList{"Alfa", ""}));
    EXPECT_EQ(column(sent, 2), (QStringList{"04/03/2025", ""}));

    // History bounds are inclusive; the latest order first.
    for (const auto& [n, d] : std::vector<std::pair<int, QDateTime>>{
             {20, day(2025, 2, 28)}, {21, day(2025, 3, 1)}, {22, QDateTime(QDate(2025, 3, 15), QTime(18, 0))}, {23, day(2025, 3, 16)}})
        DbPuntoCassa.exec("INSERT INTO StoricoListaOrdini (numordine, CodCliente, DataOrdine) VALUES (?, 1, ?)", {n, d});
    ListModel saved;
    defineSavedOrderColumns(saved);
    loadCustomerHistory(saved, QDate(2025, 3, 1), QDate(2025, 3, 15));
    EXPECT_EQ(column(saved, 0), (QStringList{"22", "21"}));
    EXPECT_EQ(saved.item(1).SubItems(1), "Rossi Mario");
    loadCustomerHistory(saved, QDate(2025, 3, 16), QDate(2025, 3, 15));
    EXPECT_EQ(saved.count(), 0);

    // One supplier-history row per supplier order, each with its own customer orders.
    site.row({.order = 3, .supplierOrder = 200}, true);
    site.row({.order = 4, .supplier = 10, .supplierOrder = 201}, true);
    site.row({.order = 3, .supplierOrder = 200}, true);
    site.row({.order = 6, .supplierOrder = 200}, true);
    site.row({.order = 6, .supplierOrder = 0}, true);
    ListModel history;
    defineSupplierOrderColumns(history, false);
    loadSupplierHistory(history, QDate(2025, 3, 10), QDate(2025, 3, 10));
    EXPECT_EQ(column(history, 0), (QStringList{"200", "201"}));
    EXPECT_EQ(column(history, 1), (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(column(history, 3), (QStringList{"-3-6-", "-4-"}));
}

// The four uses of the rows loader, the state colours and the empty agent.
TEST(CustomerOrderDesk, RowsOfAnOrder) {
    DeskSite site;
    site.row({.order = 1, .state = "Evaso"});
    site.row({.order = 1, .supplier = 10, .state = "Da Magazzino", .barcode = "ZZ", .agent = 4});
    site.row({.order = 2, .supplier = QVariant(), .state = "In Carico Da Magazzino"});
    site.row({.order = 2, .supplierOrder = 30});
    site.row({.order = 2, .supplierOrder = 30}, true);
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, NumOrdineFornitore, Stato, BarCode) VALUES (3, 0, 'evaso', 'A1')");
    ListModel rows;
    defineOrderRowColumns(rows);
    struct Case {
        RowSelection s;
        QStringList orders;
    } cases[] = {
        {{1, false, 0, 0}, {"1", "1"}},   // an open customer order
        {{0, false, 7, -1}, {"1", "3"}},  // a supplier's unsent rows... with supplier 7 only
        {{0, false, 7, 30}, {"2"}},       // a sent supplier order of that supplier
        {{0, true, 0, 30}, {"2"}},        // a supplier order in the history
        {{0, false, 0, 0}, {"2"}},        // every sent row
    };
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET CodFornitore = 7 WHERE numordine = 3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders.join(",").toStdString());
        loadOrderRows(rows, c.s);
        EXPECT_EQ(column(rows, 0), c.orders);
        EXPECT_EQ(rows.selectedIndex(), 0);
    }
    loadOrderRows(rows, {1, false, 0, 0});
    const ListItem& evaso = rows.item(1);
    EXPECT_EQ(evaso.SubItems(2), "10/03/25");
    EXPECT_EQ(evaso.SubItems(3), "09:05");
    EXPECT_EQ(evaso.SubItems(5), "Acqua");
    EXPECT_EQ(evaso.SubItems(7), "12");
    EXPECT_EQ(evaso.SubItems(12), "Alfa");
    EXPECT_EQ(evaso.SubItems(13), "Rossi Mario");
    EXPECT_EQ(evaso.SubItems(19), "0");  // no agent
    EXPECT_EQ(evaso.cellColor(1), WinColor(0x00FF00));
    EXPECT_EQ(evaso.cellColor(18), WinColor(0x00FF00));
    EXPECT_NE(evaso.cellColor(19), WinColor(0x00FF00));  // "Id Agente" keeps the list's colour
    const ListItem& stock = rows.item(2);
    EXPECT_EQ(stock.SubItems(15), "MAGAZZINO");
    EXPECT_EQ(stock.cellColor(1), WinColor(0xFF0000));
    EXPECT_EQ(stock.SubItems(5), "");
    EXPECT_EQ(stock.SubItems(12), "Beta");
    EXPECT_EQ(stock.SubItems(19), "4");
    loadOrderRows(rows, {2, false, 0, 0});
    EXPECT_EQ(rows.item(1).SubItems(15), "MAGAZZINO");
    EXPECT_EQ(rows.item(1).cellColor(1), WinColor(0x0000FF));
    EXPECT_EQ(rows.item(1).SubItems(12), "");
    loadOrderRows(rows, {3, false, 0, 0});
    EXPECT_EQ(rows.item(1).cellColor(1), WinColor(0x0000FF));  // "evaso" is not "Evaso"
    // The saved-order form: the same rows, the day as the short date and the time as stored.
    loadOrderRows(rows, {2, true, 0, 0}, true);
    EXPECT_EQ(rows.item(1).SubItems(2), "10/03/2025");
    EXPECT_EQ(rows.item(1).SubItems(3), "09:05:00");
}

// A selection that cannot be read leaves the rows list empty, not showing the order loaded before.
TEST(CustomerOrderDesk, RowsOfAnOrderThatCannotBeReadLeaveTheListEmpty) {
    DeskSite site;
    site.row({.order = 1});
    site.row({.order = 2}, true);
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    w.CaricaListaMovimentiOrdine(1, false, 0, 0);
    ASSERT_EQ(w.ListOrdine->model().count(), 1);
    DbPuntoCassa.exec("ALTER TABLE StoricoOrdiniInviati RENAME TO StoricoAltrove");
    w.CaricaListaMovimentiOrdine(2, true, 0, 0);
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    EXPECT_EQ(w.NumOrdineCorrente.toInt(), 2);
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    EXPECT_TRUE(w.SSTab1->isEnabled());
    w.CaricaListaMovimentiOrdine(1, false, 0, 0);
    ASSERT_EQ(w.ListOrdine->model().count(), 1);
    w.CaricaOrdineSalvato(2);
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    DbPuntoCassa.exec("ALTER TABLE StoricoAltrove RENAME TO StoricoOrdiniInviati");
    w.CaricaOrdineSalvato(2);
    EXPECT_EQ(w.ListOrdine->model().count(), 1);
}

TEST(CustomerOrderDesk, Totals) {
    DeskSite site;
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    struct Line {
        const char *qta, *unit, *colli, *price, *cost;
    };
    struct Case {
        std::vector<Line> lines;
        int width;
        QString packages, pieces, kilograms, litres, cost, sale;
    } cases[] = {
        {{}, 4276, "0", "", "", "", "0", "0"},
        {{{"500", "gr", "1", "2,5", "0,002"}}, 6406, "1", "", "0,500", "", "1,00", "2,50"},
        {{{"2", "KG", "1", "1", "1"}, {"3", "lt", "2", "1", "1"}}, 6600, "3", "", "2,000", "3,000", "5,00", "2,00"},
        {{{"4", "PZ ", "2", "", "1,25"}, {"6", "CF", "1", "3", "x"}}, 4276, "3", "", "", "", "5,00", "3,00"},
        {{{"1500", "Pz", "1", "123456,78", "82,3045"}}, 4276, "1", "1.500", "", "", "123.456,75", "123.456,78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ListModel& rows = w.ListOrdine->model();
        rows.clear();
        for (const Line& l : c.lines) {
            ListItem& r = rows.add("1");
            r.setSubItems(7, l.qta);
            r.setSubItems(8, l.unit);
            r.setSubItems(9, l.colli);
            r.setSubItems(10, l.price);
            r.setSubItems(11, l.cost);
        }
        w.CalcolaTotali();
        EXPECT_EQ(twipsGeometry(w.FrTotali[0]).width, c.width);
        EXPECT_EQ(w.lblTotProdotti->text(), c.packages);
        const std::pair<QLabel*, QString> shown[] = {{w.lblTotQtaPz, c.pieces}, {w.LblTotQtaKg, c.kilograms}, {w.lblTotQtaLt, c.litres}};
        for (const auto& [label, text] : shown) {
            EXPECT_EQ(label->isVisibleTo(&w), !text.isEmpty());
            if (!text.isEmpty()) EXPECT_EQ(label->text(), text);
        }
        EXPECT_EQ(w.lblTotCosto->text(), c.cost);
        EXPECT_EQ(w.lblTotVendita->text(), c.sale);
        // Cells that hold no number show 0 afterwards.
        for (const ListItem& r : rows.items())
            for (int k : {7, 9, 10, 11}) EXPECT_TRUE(r.SubItems(k) != "" && r.SubItems(k) != "x");
    }
}

// The desk's cost total of an order saved by the order window: each row's cost is its unit cost
// times its quantity, beside the rows' amounts.
TEST(CustomerOrderDesk, CostTotalOfASavedOrder) {
    DeskSite site;
    supplierorders::OrderHeader h;
    h.customerCode = 1;
    std::vector<supplierorders::OrderRow> saved(2);
    const struct {
        const char* barcode;
        double quantity;
        const char *cost, *gross;
    } lines[] = {{"A1", 10, "2", "24.40"}, {"B2", 3, "1.25", "4.58"}};
    for (size_t i = 0; i < saved.size(); ++i) {
        saved[i].barcode = lines[i].barcode;
        saved[i].quantity = lines[i].quantity;
        saved[i].unit = "Pz";
        saved[i].netUnitCost = Currency::fromText(lines[i].cost);
        saved[i].grossTotal = Currency::fromText(lines[i].gross);
        saved[i].state = parolaChiave("In Ordine");
    }
    const supplierorders::SaveOutcome out = supplierorders::saveOrder(h, saved, {});
    ListModel rows;
    loadOrderRows(rows, {out.number, false, 0, 0});
    ASSERT_EQ(rows.count(), 2);
    const DeskTotals t = deskTotals(rows);
    EXPECT_EQ(t.cost, Currency::fromText("23.75"));  // 10 x 2 + 3 x 1,25
    EXPECT_EQ(t.sale, Currency::fromText("28.98"));
}

// The clicks: a customer order shows its rows and fills the van-sale list; a second panel's search
// works on its own list's rows only.
TEST(CustomerOrderDesk, ClicksAndQuickSearch) {
    DeskSite site;
    site.order(5, 1);
    site.order(6, 2);
    site.row({.order = 5});
    site.row({.order = 6, .barcode = "B2"});
    DbPuntoCassa.exec("INSERT INTO StoricoListaOrdini (numordine, CodCliente, DataOrdine) VALUES (40, 2, ?), (41, 1, ?)",
                      {day(2025, 3, 2), day(2025, 3, 1)});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    ASSERT_EQ(w.ListClienti->model().count(), 2);
    EXPECT_EQ(w.ListOrdineAgenti->model().count(), 0);
    EXPECT_FALSE(w.ListOrdineAgenti->isVisibleTo(&w));
    w.ListClienti_Click();  // nothing selected: nothing happens
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    selectRow(w.ListClienti, 2);
    w.ListClienti_Click();
    EXPECT_EQ(w.NumOrdineCorrente.toString(), "5");
    EXPECT_EQ(column(w.ListOrdine->model(), 0), QStringList{"5"});
    EXPECT_EQ(w.ListOrdineAgenti->model().count(), 1);
    EXPECT_TRUE(w.ListOrdineAgenti->isVisibleTo(&w));
    EXPECT_TRUE(w.CmdDocTentataVendita->isEnabled());
    EXPECT_EQ(w.lblTotVendita->text(), "10,00");
    selectRow(w.ListOrdiniSalvati, 2);
    w.ListOrdiniSalvati_Click();
    EXPECT_FALSE(w.ListOrdineAgenti->isVisibleTo(&w));
    EXPECT_EQ(w.NumOrdineCorrente.toInt(), 41);

    // Panel 0 narrows its list; panel 3 then searches its own rows.
    OrdiniInvioCliente::SearchPanel& customers = w.FrRicercaVeloce[0];
    EXPECT_EQ(customers.combo->currentText(), "Ragione Sociale");
    for (char c : QByteArray("ros")) CercaLista(customers.combo, customers.box, w.ListClienti->model(), c);
    EXPECT_EQ(column(w.ListClienti->model(), 1), QStringList{"Rossi Mario"});
    OrdiniInvioCliente::SearchPanel& saved = w.FrRicercaVeloce[3];
    for (char c : QByteArray("bia")) CercaLista(saved.combo, saved.box, w.ListOrdiniSalvati->model(), c);
    EXPECT_EQ(column(w.ListOrdiniSalvati->model(), 0), QStringList{"40"});
    CercaLista(saved.combo, saved.box, w.ListOrdiniSalvati->model(), 27);
    EXPECT_EQ(column(w.ListOrdiniSalvati->model(), 0), (QStringList{"40", "41"}));
    CercaLista(customers.combo, customers.box, w.ListClienti->model(), 27);
    EXPECT_EQ(w.ListClienti->model().count(), 2);
}

// The supplier clicks: the unsent rows of the supplier clicked from every customer order; a sent
// order of a supplier whose name no supplier has, whatever the rows' supplier; a history order.
// None of them touches the van-sale list or its keys, and each leaves no current order. A supplier
// order number that does not read is logged, and the click goes on with 0.
TEST(CustomerOrderDesk, SupplierClicks) {
    DeskSite site;
    site.row({.order = 1});
    site.row({.order = 2});
    site.row({.order = 2, .supplier = 10});
    site.row({.order = 3, .supplierOrder = 30});
    site.row({.order = 4, .supplierOrder = 31}, true);
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    const auto click = [&](ListView* list, const QString& first, const QString& second, void (OrdiniInvioCliente::*handler)()) {
        ListModel& m = list->model();
        m.clear();
        m.add(first).setSubItems(1, second);
        selectRow(list, 1);
        w.NumOrdineCorrente = 9;
        (w.*handler)();
        EXPECT_EQ(w.NumOrdineCorrente.toInt(), 0);
        EXPECT_FALSE(w.ListOrdineAgenti->isVisibleTo(&w));
        EXPECT_FALSE(w.CmdDocTentataVendita->isEnabled());
        return column(w.ListOrdine->model(), 0);
    };
    EXPECT_EQ(click(w.ListFornitori, "7", "Alfa", &OrdiniInvioCliente::ListFornitori_Click), (QStringList{"1", "2"}));
    EXPECT_EQ(click(w.LstOrdForInv, "30", "Nessuno", &OrdiniInvioCliente::LstOrdForInv_Click), QStringList{"3"});
    EXPECT_EQ(click(w.ListStoricoFornitori, "31", "", &OrdiniInvioCliente::ListStoricoFornitori_Click), QStringList{"4"});
    EXPECT_EQ(w.lblTotProdotti->text(), "2");
    EXPECT_FALSE(site.errorLog().contains("LstOrdForInv_Click"));
    EXPECT_EQ(click(w.LstOrdForInv, "x", "Alfa", &OrdiniInvioCliente::LstOrdForInv_Click), QStringList{"3"});
    EXPECT_TRUE(site.errorLog().contains("LstOrdForInv_Click"));
    EXPECT_EQ(click(w.ListStoricoFornitori, "x", "", &OrdiniInvioCliente::ListStoricoFornitori_Click), QStringList{"4"});
    EXPECT_TRUE(site.errorLog().contains("ListStoricoFornitori_Click"));
}

TEST(CustomerOrderDesk, ListPrintTitle) {
    DeskSite site;
    site.clock().set(QDateTime(QDate(2025, 3, 5), QTime(8, 0)));
    site.order(5, 1);
    site.row({.order = 5});
    QString title, subtitle;
    setPreviewPresenter([&](PreviewModel& p) {
        title = p.TxtTitolo1;
        subtitle = p.TxtTitolo2;
    });
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    w.CmdStampaLista_Click(0);
    EXPECT_EQ(title, "Stampa del 05/03/2025");
    EXPECT_EQ(subtitle, "Ordini Attivi Clienti");
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
}

TEST(CustomerOrderDesk, OpenOrderPrint) {
    DeskSite site;
    site.order(7, 1, day(2025, 3, 3));
    site.row({.order = 7, .qta = 2, .colli = 1, .unit = "KG"});
    site.row({.order = 7, .qta = 6, .colli = 3, .unit = "pz"});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    int previews = 0;
    setPreviewPresenter([&](PreviewModel&) { ++previews; });
    selectRow(w.ListClienti, 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdCaricaOrdine_Click();
    }
    EXPECT_EQ(previews, 0);
    // Rows of a supplier click in the list: the print shows the order's own rows.
    selectRow(w.ListFornitori, 1);
    w.ListFornitori_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdCaricaOrdine_Click();
    }
    EXPECT_EQ(previews, 1);
    const RigaStampa& head = VetStampa()[0];
    EXPECT_EQ(head.Testo[1], "Rossi Mario");
    EXPECT_EQ(head.Testo[4], "0123");
    EXPECT_EQ(head.Testo[5], "Ordine N°: 7" + QString(43, ' ') + "Ordine di: " + DataInLettere(QDate(2025, 3, 3)));
    EXPECT_TRUE(head.Testo[6].startsWith("Stampato: " + DataInLettere(QDate(2025, 3, 15)) + " Ora: 10:30:00"));
    const RigaStampa& foot = VetStampa()[3];
    const QStringList cells{foot.Testo[1], foot.Testo[2], foot.Testo[3], foot.Testo[4], foot.Testo[5], foot.Testo[6], foot.Testo[7]};
    EXPECT_EQ(cells, (QStringList{"Totale Euro: 20,00", "Totale Colli: 4", "Totale Kg: 2", "Colli: 1", "Totale Pz: 6", "Colli: 3", "*"}));
    EXPECT_EQ(w.ListOrdine->model().count(), 0);  // emptied after the preview
    EXPECT_EQ(w.lblTotProdotti->text(), "0");      // and its totals are the empty list's
    EXPECT_EQ(w.lblTotVendita->text(), "0");
    EXPECT_TRUE(w.lblTotQtaPz->isHidden());

    // The refusals: the order gone from ListaOrdini, then a customer without a record.
    struct Refusal {
        const char* change;
        const char* message;
    } refusals[] = {{"DELETE FROM Clienti", "Il cliente non Selezionato o non trovato in archivio"},
                    {"DELETE FROM ListaOrdini", "L'ordine cliente non è stato Selezionato o non trovato in archivio"}};
    for (const Refusal& r : refusals) {
        DbPuntoCassa.exec(r.change);
        selectRow(w.ListClienti, 1);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdCaricaOrdine_Click();
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], r.message);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(w.ListOrdine->model().count(), 0) << "a refused print leaves the rows list as it was";
    }
    EXPECT_EQ(padded55(QString(60, 'x')), QString(60, 'x'));
}

TEST(VanSale, RowsOfTheOrder) {
    DeskSite site;
    for (int k = 0; k < 3; ++k)
        site.row({.order = 4, .supplier = k == 1 ? QVariant("x") : QVariant(7), .state = k == 2 ? "In Carico Da Magazzino" : "In Ordine"});
    site.row({.order = 4, .barcode = "NONE", .colli = 0});
    ListModel rows;
    defineVanSaleColumns(rows);
    // A row without packages has no quantity per package: the error box's "Ignora" goes on.
    loadVanSaleRows(rows, "1", 4, [](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
        }
        return true;
    });
    ASSERT_EQ(rows.count(), 4);
    const ListItem& r = rows.item(1);
    EXPECT_EQ((QStringList{r.SubItems(1), r.SubItems(5), r.SubItems(6), r.SubItems(7), r.SubItems(11), r.SubItems(18), r.SubItems(19)}),
              (QStringList{"Acqua", "2", "6", "12", "1", "Rossi Mario", "Alfa"}));
    for (int k = 13; k <= 17; ++k) EXPECT_EQ(r.SubItems(k), "0");
    EXPECT_EQ(rows.item(2).SubItems(19), "");
    EXPECT_EQ(rows.item(3).SubItems(12), "MAGAZZINO");
    EXPECT_EQ(rows.item(4).SubItems(1), "");
    EXPECT_EQ(rows.item(4).SubItems(6), "");  // no packages: no quantity per package
}

// A step of the van-sale loader that fails asks, and logs nothing: "Riprova" runs the step again,
// "Ignora" goes on with the next (the row listed without its stock description), "Termina" ends the
// loader with the rows read so far.
TEST(VanSale, AFailingStepIsRetriedIgnoredOrEndsTheLoader) {
    DeskSite site;
    site.order(5, 1);
    site.row({.order = 5});
    site.row({.order = 5, .barcode = "B2"});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    selectRow(w.ListClienti, 1);
    DbBar.exec("ALTER TABLE Magazzino RENAME TO MagazzinoAltrove");
    QStringList asked;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // the first row's stock again: it fails again
        script.expect("FrmNewMsgBox").click("CmdOk");       // Ignora
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina, at the second row
        w.CaricaListaAgenti();
        EXPECT_EQ(script.pending(), 0);
        for (const ShownDialog& d : script.shown()) asked << d.texts.value("LblTitolo");
    }
    DbBar.exec("ALTER TABLE MagazzinoAltrove RENAME TO Magazzino");
    ASSERT_EQ(asked.size(), 3);
    for (const QString& a : asked) EXPECT_TRUE(a.startsWith("Problemi nello svolgere correttamente la funzione! ")) << a.toStdString();
    ASSERT_EQ(w.ListOrdineAgenti->model().count(), 1);
    EXPECT_EQ(w.ListOrdineAgenti->model().item(1).SubItems(2), "A1");
    EXPECT_EQ(w.ListOrdineAgenti->model().item(1).SubItems(1), "");
    EXPECT_FALSE(site.errorLog().contains("CaricaListaAgenti"));
    EXPECT_FALSE(site.siteErrorLog().contains("CaricaListaAgenti"));
}

// A row without packages cannot give the quantity of one package: the error box is shown (and
// nothing logged); "Ignora" lists the row with "Qtà" empty and goes on, "Termina" ends the loader
// with that row, the rows after it left out.
TEST(VanSale, ARowWithoutPackagesAsks) {
    DeskSite site;
    site.order(5, 1);
    site.row({.order = 5});
    site.row({.order = 5, .barcode = "B2", .colli = 0});
    site.row({.order = 5});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    selectRow(w.ListClienti, 1);
    for (const char* key : {"CmdOk", "cmdAnnulla"}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(key);
        w.CaricaListaAgenti();
        EXPECT_EQ(script.pending(), 0) << key;
        ASSERT_EQ(script.shown().size(), 1u) << key;
        EXPECT_TRUE(script.shown()[0].texts.value("LblTitolo").startsWith("Problemi nello svolgere correttamente la funzione! "));
        const ListModel& m = w.ListOrdineAgenti->model();
        ASSERT_EQ(m.count(), QString(key) == "CmdOk" ? 3 : 2) << key;
        EXPECT_EQ(m.item(2).SubItems(2), "B2");
        EXPECT_EQ(m.item(2).SubItems(5), "0");
        EXPECT_EQ(m.item(2).SubItems(6), "");
        EXPECT_EQ(m.item(1).SubItems(6), "6");
    }
    EXPECT_FALSE(site.errorLog().contains("CaricaListaAgenti"));
}

namespace {

ListItem vanRow(const QString& id, const QString& customer, const char* unit = "PZ", const char* total = "6", const char* colli = "1",
                const char* state = "In Ordine", const char* price = "2") {
    ListItem r;
    r.Text = id;
    r.setSubItems(1, "Art " + id);
    r.setSubItems(4, price);
    r.setSubItems(5, colli);
    r.setSubItems(6, "6");
    r.setSubItems(7, total);
    r.setSubItems(8, unit);
    r.setSubItems(12, parolaChiave(state));
    r.setSubItems(18, customer);
    r.setSubItems(19, "");
    return r;
}

}  // namespace

TEST(VanSale, FooterCells) {
    struct Case {
        std::vector<ListItem> rows;
        QStringList cells;
    };
    DeskSite site;
    const Case cases[] = {
        {{vanRow("1", "a", "CF")}, {"Totale Euro: 2,00", "Totale Colli: 1"}},
        {{vanRow("1", "a", "pz", "6", "2")}, {"Totale Euro: 2,00", "Totale Colli: 2", "Totale Pz: 6", "Colli: 2"}},
        {{vanRow("1", "a", "KG", "1,5"), vanRow("2", "a", "PZ"), vanRow("3", "a", "PZ", "9", "1", "Stornato", "5")},
         {"Totale Euro: 4,00", "Totale Colli: 2", "Totale Kg: 1,5", "Colli: 1", "Totale Pz: 6", "Colli: 1"}},
        {{vanRow("1", "a", "KG"), vanRow("2", "a", "PZ"), vanRow("3", "a", "LT", "2", "1", "In Ordine", "x"),
          vanRow("4", "a", "LT", "3", "1", "Non Disponibile")},
         {"Totale Euro: 4,00", "Totale Colli: 3", "Totale Kg: 6", "Colli: 1", "Totale Pz: 6", "Colli: 1", "Totale Lt: 2", "Colli: 1"}},
    };
    for (const Case& c : cases) {
        ListModel rows;
        rows.setItems(c.rows);
        EXPECT_EQ(vanSaleFooter(vanSaleTotals(rows)), c.cells);
    }
    ListModel bad;
    bad.setItems({vanRow("1", "a", "PZ", "")});
    EXPECT_THROW(vanSaleTotals(bad), AppError);
}

// The dishes' stock items keep their unit as its keyword on a station of either language, and the
// order desk's and the van sale's totals count it; a row an older build stored in the station's
// word ("PCS") counts the same.
TEST(VanSale, DishUnitsCountOnStationsOfEitherLanguage) {
    DeskSite site;
    CreaProdottoMagazzino("000001", "Lasagne", Currency(9), Currency(3), "Primi", "0");
    CreaProdottoMagazzino("000002", "Orata", Currency(20), Currency(8), "Secondi", "1");
    site.useEnglish({{"Pz", "Pcs"}});
    parolechiavetradotte(Traduci);
    CreaProdottoMagazzino("000003", "Tiramisu", Currency(6), Currency(2), "Dolci", "0");
    CreaProdottoMagazzino("000004", "Branzino", Currency(22), Currency(9), "Secondi", "1");
    const QStringList units = queryRows(DbBar, "SELECT UnitaMisura FROM Magazzino WHERE CodProdottoFornitore LIKE '00000%' "
                                               "ORDER BY CodProdottoFornitore");
    ASSERT_EQ(units, (QStringList{"PZ", "KG", "PZ", "KG"}));
    std::vector<ListItem> items;
    for (const QString& unit : units + QStringList{"PCS"}) items.push_back(vanRow("1", "a", qPrintable(unit), "2", "1"));
    ListModel rows;
    rows.setItems(items);
    const VanSaleTotals van = vanSaleTotals(rows);
    EXPECT_DOUBLE_EQ(van.pieces, 6);
    EXPECT_DOUBLE_EQ(van.kilograms, 4);
    const DeskTotals desk = deskTotals(rows);
    EXPECT_DOUBLE_EQ(desk.pieces, 6);
    EXPECT_DOUBLE_EQ(desk.kilograms, 4);
}

TEST(VanSale, DocumentGroupsByCustomerAndTurnsPages) {
    DeskSite site;
    auto surface = std::make_unique<RecordingSurface>();
    RecordingSurface* rec = surface.get();
    setPrinter(std::move(surface));
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città) VALUES ('Gino', 'Via Roma 1', 'Pisa')");
    site.order(4, 1, day(2025, 3, 3), "Consegna al retro");
    ListModel rows;
    std::vector<ListItem> items{vanRow("B1", "bianchi"), vanRow("R1", "Rossi"), vanRow("B2", "bianchi")};
    for (int k = 1; k <= 25; ++k) items.push_back(vanRow(QStringLiteral("S%1").arg(k, 2, 10, QChar('0')), "Rossi"));
    rows.setItems(items);
    sortVanSaleRows(rows);
    EXPECT_EQ(column(rows, 0).mid(0, 3), (QStringList{"R1", "S01", "S02"}));  // capitals first
    EXPECT_EQ(rows.item(rows.count()).Text, "B1");  // the exchange turned the two rows of "bianchi"
    EXPECT_EQ(printVanSaleDocument(rows, 1, 4), std::nullopt);
    // Page 1: heading "Rossi", R1 and S01-S24; the 27th body row (S25) opens page 2.
    const auto indexOf = [&](const QString& text) {
        for (size_t i = 0; i < rec->ops.size(); ++i)
            if (rec->ops[i].kind == SurfaceOp::Text && rec->ops[i].text == text) return static_cast<int>(i);
        return -1;
    };
    const auto firstNewPage = [&] {
        for (size_t i = 0; i < rec->ops.size(); ++i)
            if (rec->ops[i].kind == SurfaceOp::NewPage) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GT(indexOf("S25"), 0) << site.siteErrorLog().toStdString();
    EXPECT_LT(indexOf("S24"), firstNewPage());
    EXPECT_GT(indexOf("S25"), firstNewPage());
    EXPECT_GT(indexOf("bianchi"), indexOf("S25"));
    EXPECT_GT(indexOf("Consegna al retro"), indexOf("B2"));
    EXPECT_NE(rec->findText("Totale Pz: 168"), nullptr);
    EXPECT_NE(indexOf("Ordine Cliente in evasione N°: 4     DOCUMENTO DI TRASPORTO PER TENTATA VENDITA"), -1);

    // An order without a delivery date prints it empty.
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente) VALUES (5, 1)");
    EXPECT_EQ(printVanSaleDocument(rows, 1, 5), std::nullopt);
    EXPECT_EQ(std::count_if(rec->ops.begin(), rec->ops.end(), [](const SurfaceOp& op) { return op.kind == SurfaceOp::EndDoc; }), 2);
    // Refusals print nothing.
    rec->ops.clear();
    EXPECT_EQ(printVanSaleDocument(rows, 99, 4), "Il cliente non Selezionato o non trovato in archivio");
    EXPECT_EQ(printVanSaleDocument(rows, 1, 77), "L'ordine cliente non è stato Selezionato o non trovato in archivio");
    EXPECT_TRUE(rec->ops.empty());

    // An English station prints the document's and the open order's own words in English.
    site.useEnglish({{"Ordine Cliente in evasione N°:", "Customer order being filled No.:"},
                     {"DOCUMENTO DI TRASPORTO PER TENTATA VENDITA", "VAN SALE TRANSPORT DOCUMENT"}, {"Stampato:", "Printed:"},
                     {"Ora:", "Time:"}, {"Consegna:", "Delivery:"}, {"Targa:", "Plate:"}, {"Firma", "Signature"},
                     {"Sosp.Prec.", "Prev. Pending"}, {"Ordine N°:", "Order No.:"}, {"Ordine di:", "Ordered on:"}});
    EXPECT_EQ(printVanSaleDocument(rows, 1, 4), std::nullopt);
    EXPECT_TRUE(VetStampa()[0].Testo[5].startsWith("Customer order being filled No.: 4     VAN SALE TRANSPORT DOCUMENT"))
        << VetStampa()[0].Testo[5].toStdString();
    EXPECT_TRUE(VetStampa()[0].Testo[6].startsWith("Printed: ")) << VetStampa()[0].Testo[6].toStdString();
    EXPECT_TRUE(VetStampa()[0].Testo[6].contains(" Time: "));
    EXPECT_TRUE(VetStampa()[0].Testo[6].contains("Delivery: "));
    EXPECT_EQ(VetStampa()[1].Testo[10], "Prev. Pending");
    const auto printed = [&](const QString& start) {
        return std::any_of(rec->ops.begin(), rec->ops.end(),
                           [&](const SurfaceOp& op) { return op.kind == SurfaceOp::Text && op.text.startsWith(start); });
    };
    EXPECT_TRUE(printed("Plate:"));
    EXPECT_TRUE(printed("                      Signature _"));
    ASSERT_EQ(openOrderPrintArray(4, {}), std::nullopt);
    EXPECT_TRUE(VetStampa()[0].Testo[5].startsWith("Order No.: 4 ")) << VetStampa()[0].Testo[5].toStdString();
    EXPECT_TRUE(VetStampa()[0].Testo[5].contains("Ordered on: "));
    EXPECT_TRUE(VetStampa()[0].Testo[6].startsWith("Printed: "));
}

namespace {

// A van sale ready to register: order 4 of customer 1 in the desk, its rows in the van-sale list
// and the confirmation's figures in the order line.
struct VanSaleDesk : DeskSite {
    OrdiniInvioCliente* w = nullptr;
    VanSaleDesk() {
        order(4, 1);
        row({.order = 4, .barcode = "A1", .qta = 12});
        row({.order = 4, .barcode = "B2", .qta = 3, .colli = 1});
        w = &form<OrdiniInvioCliente>();
        selectRow(w->ListClienti, 1);
        w->ListClienti_Click();
    }
    ListItem& line() { return w->ListClienti->model().item(1); }
    // The printer records what is drawn, under the site's letterhead.
    RecordingSurface* recordPrints() {
        auto surface = std::make_unique<RecordingSurface>();
        RecordingSurface* rec = surface.get();
        setPrinter(std::move(surface));
        DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
        DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città) VALUES ('Gino', 'Via Roma 1', 'Pisa')");
        return rec;
    }
    void confirm(const QString& doc, const QString& previous, const QString& current) {
        selectRow(w->ListOrdineAgenti, 1);
        w->ListOrdineAgenti_Click();
        w->TxtNumDoc->setText(doc);
        w->TxtSospesoPrec->setText(previous);
        w->TxtSospesoAttuale->setText(current);
        w->TxtTotQta->setText("12,5");
        w->TxtResoQta->setText("x");
        w->CmdConfOrdine_Click();
    }
    // Runs the registration answering its question with confirm; more boxes as given.
    QStringList registerIt(std::initializer_list<const char*> more = {}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        for (const char* b : more) script.expect("FrmNewMsgBox").click(b);
        w->cmdRegistraTentataVendita_Click();
        QStringList texts;
        for (const auto& s : script.shown()) texts << s.texts.value("LblTitolo");
        return texts;
    }
    static double stock(const char* barcode) {
        return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble();
    }
    static int written() { return count("EstrattoConto") + count("TipoDiSpesaFissa") + count("StoricoListaOrdini"); }
};

}  // namespace

TEST(VanSale, ConfirmationFillsTheLines) {
    VanSaleDesk desk;
    desk.confirm("DDT1", "abc", "12,5");
    const ListItem& r = desk.w->ListOrdineAgenti->model().item(1);
    EXPECT_EQ(r.SubItems(13), "12,5");
    EXPECT_EQ(r.SubItems(14), "0");
    EXPECT_EQ(desk.w->TxtResoQta->text(), "0");
    EXPECT_EQ(desk.line().SubItems(6), "DDT1");
    EXPECT_EQ(desk.line().SubItems(7), "0");
    EXPECT_EQ(desk.line().SubItems(8), "12,5");
    EXPECT_FALSE(desk.w->FrSalvaOrdine->isVisibleTo(desk.w));
    // The frame's looks: navy text on lavender, the row's description in dark blue Verdana 12.
    EXPECT_EQ(backColor(desk.w->FrSalvaOrdine), RGB(192, 192, 255));
    EXPECT_EQ(foreColor(desk.w->FrSalvaOrdine), RGB(0, 0, 128));
    EXPECT_EQ(foreColor(desk.w->LblFrame), RGB(0, 0, 128));
    EXPECT_EQ(desk.w->LblFrame->font().family(), "Verdana");
    // 12 points as designed, scaled with the window as its 12-point order title is.
    EXPECT_EQ(desk.w->LblFrame->font().pointSizeF(), desk.w->LblListaOrd->font().pointSizeF());
    EXPECT_EQ(backColor(desk.w->TxtNumDoc), RGB(192, 255, 255));
    EXPECT_EQ(backColor(desk.w->TxtTotQta), RGB(255, 255, 192));
}

// A row's click opens the frame on it with the row's document number, every box typeable (nothing
// else gives the document number and balances the registration needs); Cancel keeps both lists and
// the typed texts for the next opening.
TEST(VanSale, RowClickOpensTheFrameOnTheRow) {
    VanSaleDesk desk;
    OrdiniInvioCliente& w = *desk.w;
    w.Show();
    w.ListOrdineAgenti->model().item(1).setSubItems(3, "D7");
    selectRow(w.ListOrdineAgenti, 1);
    w.ListOrdineAgenti_Click();
    EXPECT_TRUE(w.FrSalvaOrdine->isVisibleTo(&w));
    EXPECT_EQ(w.LblFrame->text(), w.ListOrdineAgenti->model().item(1).SubItems(1));
    EXPECT_EQ(w.TxtNumDoc->text(), "D7");
    EXPECT_EQ(w.focusWidget(), w.TxtTotQta);
    for (QLineEdit* b : {w.TxtNumDoc, w.TxtSospesoAttuale, w.TxtTotQta}) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    w.TxtTotQta->setText("4");
    w.CmdannullaOrdine_Click();
    EXPECT_FALSE(w.FrSalvaOrdine->isVisibleTo(&w));
    EXPECT_EQ(w.ListOrdineAgenti->model().item(1).SubItems(13), "0");
    w.ListOrdineAgenti_Click();
    EXPECT_EQ(w.TxtTotQta->text(), "4");
}

// Enter walks the confirmation's boxes on to "Conferma" (the key still reaches the box); the frame
// follows a held pointer and stays put once it is let go.
TEST(VanSale, ConfirmationFrameEnterChainAndDrag) {
    VanSaleDesk desk;
    OrdiniInvioCliente& w = *desk.w;
    w.Show();
    selectRow(w.ListOrdineAgenti, 1);
    w.ListOrdineAgenti_Click();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::pair<QWidget*, QWidget*> chain[] = {{w.TxtNumDoc, w.TxtSospesoPrec},      {w.TxtSospesoPrec, w.TxtIncassoTot},
                                                   {w.TxtIncassoTot, w.TxtSospesoAttuale}, {w.TxtSospesoAttuale, w.CmdConfOrdine},
                                                   {w.TxtTotQta, w.TxtResoQta},          {w.TxtResoQta, w.CmdConfOrdine}};
    for (const auto& [from, to] : chain) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
    EXPECT_TRUE(w.FrSalvaOrdine->isVisible()) << "Enter presses nothing";

    QWidget* f = w.FrSalvaOrdine;
    const auto send = [f](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(f->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(f, &e);
    };
    const QPoint start = f->pos();
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {50, 35}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f->pos(), start + QPoint(30, 15));
    send(QEvent::MouseButtonRelease, {50, 35}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f->pos(), start + QPoint(30, 15));
}

// Confirmed with no order line selected: the figures cannot be copied, and that is logged and
// asked about ("Riprova" again, "Ignora" goes on to the van-sale row), not dropped in silence.
TEST(VanSale, ConfirmationWithoutAnOrderLineSaysSo) {
    VanSaleDesk desk;
    OrdiniInvioCliente& w = *desk.w;
    selectRow(w.ListOrdineAgenti, 1);
    w.ListOrdineAgenti_Click();
    w.TxtTotQta->setText("7");
    w.ListClienti->model().select(0);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // still none
    script.expect("FrmNewMsgBox").click("CmdOk");       // Ignora
    w.CmdConfOrdine_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2u);
    for (int k : {0, 1}) {
        EXPECT_TRUE(script.shown()[k].texts.value("LblTitolo").startsWith("Problemi nello svolgere correttamente la funzione! "));
        EXPECT_EQ(script.shown()[k].caption, "MESSAGGIO DI ERRORE");
    }
    EXPECT_EQ(w.ListOrdineAgenti->model().item(1).SubItems(13), "7") << "the van-sale row still takes its quantity";
    EXPECT_TRUE(desk.siteErrorLog().contains("CmdConfOrdine_Click") || desk.errorLog().contains("CmdConfOrdine_Click"));
}

// The document with its rows loaded but no order line selected: a failing step, logged and asked
// about; "Ignora" goes on to a customer that is not found, and the button waits, as after every
// other refusal, for the next order to be chosen.
TEST(VanSale, DocumentWithoutASelectedCustomerSaysSo) {
    VanSaleDesk desk;
    ASSERT_GT(desk.w->ListOrdineAgenti->model().count(), 0);
    desk.w->ListClienti->model().select(0);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // still none
    script.expect("FrmNewMsgBox").click("CmdOk");       // Ignora
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    desk.w->CmdDocTentataVendita_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 3u);
    for (int k : {0, 1})
        EXPECT_TRUE(script.shown()[k].texts.value("LblTitolo").startsWith("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_EQ(script.shown()[2].texts.value("LblTitolo"), "Il cliente non Selezionato o non trovato in archivio");
    EXPECT_TRUE(desk.siteErrorLog().contains("CmdDocTentataVendita_Click") || desk.errorLog().contains("CmdDocTentataVendita_Click"));
    EXPECT_FALSE(desk.w->CmdDocTentataVendita->isEnabled());
}

// A counted row whose total is no number: "Riprova" reads it again, "Ignora" goes on and the
// document is printed without that figure; "Termina" ends it with nothing printed.
TEST(VanSale, DocumentGoesOnPastAFigureThatDoesNotRead) {
    VanSaleDesk desk;
    RecordingSurface* rec = desk.recordPrints();
    ASSERT_EQ(desk.w->ListOrdineAgenti->model().count(), 2);
    desk.w->ListOrdineAgenti->model().item(2).setSubItems(7, "");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        desk.w->CmdDocTentataVendita_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(rec->findText("Rossi Mario"), nullptr);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        desk.w->CmdDocTentataVendita_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[1].texts.value("LblTitolo").startsWith("Problemi nello svolgere correttamente la funzione! "));
    }
    EXPECT_NE(rec->findText("Totale Pz: 12"), nullptr) << rec->texts().join("|").toStdString();
    EXPECT_NE(rec->findText("Totale Colli: 3"), nullptr);
}

// The document disables its key and leaves its skin as it was: a tap on the skin, which runs the
// document whatever the key's state, prints it again.
TEST(VanSale, TheSkinPrintsTheDocumentAgain) {
    VanSaleDesk desk;
    RecordingSurface* rec = desk.recordPrints();
    ASSERT_EQ(desk.w->ListOrdineAgenti->model().count(), 2);
    desk.w->CmdDocTentataVendita_Click();
    EXPECT_FALSE(desk.w->CmdDocTentataVendita->isEnabled());
    const qsizetype once = rec->texts().count("Totale Colli: 3");
    ASSERT_EQ(once, 1) << rec->texts().join("|").toStdString();
    SkinImage* face = desk.w->ImgSfondo().at(0);
    EXPECT_TRUE(face->isEnabled());
    face->window()->show();
    QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(rec->texts().count("Totale Colli: 3"), 2) << desk.siteErrorLog().toStdString();
}

TEST(VanSale, RegistrationRefusalsWriteNothing) {
    VanSaleDesk desk;
    const QString incomplete = "Documento impossibile da registrare. completare i dati!";
    desk.confirm("", "0", "0");
    EXPECT_EQ(desk.registerIt({"CmdOk"}).value(1), incomplete);
    desk.confirm("12345678901", "0", "0");  // longer than the statement's key
    EXPECT_EQ(desk.registerIt({"CmdOk"}).value(1), incomplete);
    desk.confirm("DDT1", "0", "0");
    desk.w->ListOrdineAgenti->model().item(2).setSubItems(7, "");
    EXPECT_EQ(desk.registerIt({"CmdOk"}).value(1), incomplete);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        desk.w->cmdRegistraTentataVendita_Click();
    }
    EXPECT_EQ(desk.written(), 0);
    EXPECT_EQ(desk.stock("A1"), 10);
}

TEST(VanSale, RegistrationInOneUnit) {
    VanSaleDesk desk;
    desk.confirm("DDT-2025-1", "abc", "12,5");
    // A failure inside the unit (the customer's row refuses the balance): nothing written.
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE UPDATE OF Sospeso ON Clienti BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList failed = desk.registerIt({"cmdAnnulla"});  // Termina
    EXPECT_TRUE(failed.value(1).startsWith("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_EQ(desk.written(), 0);
    EXPECT_EQ(desk.stock("A1"), 10);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaOrdini").toInt(), 1);
    DbPuntoCassa.exec("DROP TRIGGER refuse");

    EXPECT_EQ(desk.registerIt(), QStringList{"Sei sicuro di voler Registrare la lista corrente ?"});
    EXPECT_EQ(desk.line().SubItems(7), "0");
    QSqlQuery q = DbPuntoCassa.query("SELECT IDEstratto, NumFattura, Importo, Descrizione, TipoOperazione, CodCollCliFor, flag, DataMovimento FROM EstrattoConto");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "DDT-20");
    EXPECT_EQ(q.value(1).toString(), "DDT-2025-1");
    EXPECT_EQ(Currency::fromVariant(q.value(2)), Currency::fromText("12.5"));
    EXPECT_EQ(q.value(3).toString(), "Mov.Agente");
    EXPECT_EQ(q.value(4).toString(), "Rossi Mario");
    EXPECT_EQ(q.value(5).toString(), "1");
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(platform::dateTimeValue(q.value(7)), day(2025, 3, 15));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Descrizione FROM TipoDiSpesaFissa").toString(), "Rossi Mario");
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT Sospeso FROM Clienti WHERE Codice = 1")), Currency::fromText("12.5"));
    EXPECT_EQ(desk.stock("A1"), 22);
    EXPECT_EQ(desk.stock("B2"), 7);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaOrdini").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE NumOrdineCliente = 4").toInt(), 2);

    // A second click on the same line is refused: stock is not added twice.
    EXPECT_EQ(desk.registerIt({"CmdOk"}).value(1), "L'ordine cliente non è stato Selezionato o non trovato in archivio");
    EXPECT_EQ(desk.stock("A1"), 22);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM EstrattoConto").toInt(), 1);
}

// The van-sale rows go to the document sorted by customer with the exchange sort the document is
// printed with: the rows of one customer that an earlier customer's row overtook come out turned.
TEST(VanSale, DocumentSortsTheRowsByExchange) {
    DeskSite site;
    auto surface = std::make_unique<RecordingSurface>();
    RecordingSurface* rec = surface.get();
    setPrinter(std::move(surface));
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città) VALUES ('Gino', 'Via Roma 1', 'Pisa')");
    site.order(4, 1);
    const qint64 r1 = site.row({.order = 4, .barcode = "A1"});
    const qint64 r2 = site.row({.order = 4, .barcode = "B2"});
    const qint64 b1 = site.row({.order = 4, .barcode = "A1", .customer = 2});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    selectRow(w.ListClienti, 1);
    w.ListClienti_Click();
    ASSERT_EQ(w.ListOrdineAgenti->model().count(), 3);
    w.CmdDocTentataVendita_Click();
    EXPECT_EQ(column(w.ListOrdineAgenti->model(), 0), (QStringList{QString::number(b1), QString::number(r2), QString::number(r1)}));
    const auto printedAt = [&](qint64 id) {
        for (size_t i = 0; i < rec->ops.size(); ++i)
            if (rec->ops[i].kind == SurfaceOp::Text && rec->ops[i].text == QString::number(id)) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GT(printedAt(b1), 0) << rec->texts().join("|").toStdString();
    EXPECT_LT(printedAt(b1), printedAt(r2));
    EXPECT_LT(printedAt(r2), printedAt(r1));
}

// A customer order line whose number does not read: the van-sale list of the order shown before is
// put away with its keys at once, "Riprova" asks again, "Ignora" recounts the rows shown.
TEST(CustomerOrderDesk, AnOrderNumberThatDoesNotReadPutsTheVanSaleAway) {
    VanSaleDesk desk;
    OrdiniInvioCliente& w = *desk.w;
    ASSERT_TRUE(w.ListOrdineAgenti->isVisibleTo(&w));
    ASSERT_TRUE(w.CmdDocTentataVendita->isEnabled());
    desk.line().setSubItems(5, "");
    w.lblTotVendita->setText("x");
    QStringList asked;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        w.ListClienti_Click();
        EXPECT_EQ(script.pending(), 0);
        for (const ShownDialog& d : script.shown()) asked << d.texts.value("LblTitolo");
    }
    ASSERT_EQ(asked.size(), 2);
    for (const QString& a : asked) EXPECT_TRUE(a.startsWith("Problemi nello svolgere correttamente la funzione! ")) << a.toStdString();
    EXPECT_FALSE(w.ListOrdineAgenti->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdDocTentataVendita->isEnabled());
    EXPECT_FALSE(w.cmdRegistraTentataVendita->isEnabled());
    EXPECT_EQ(w.ListOrdine->model().count(), 2);  // not reloaded
    EXPECT_EQ(w.lblTotVendita->text(), "20,00");
}

// The loading notice: its words and the progress bar under them across the notice, which nothing
// moves (the window may be shrunk to the screen: places are compared with the notice's own).
TEST(CustomerOrderDesk, LoadingNoticeHoldsItsProgressBar) {
    DeskSite site;
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    const auto* bar = w.CaricamentoInCorso->findChild<QProgressBar*>("ProgressBar1");
    const auto* words = w.CaricamentoInCorso->findChild<QLabel*>("Label16");
    const auto* wait = w.CaricamentoInCorso->findChild<QLabel*>("Label17");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(words, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(bar->value(), bar->minimum());
    const double notice = twipsGeometry(w.CaricamentoInCorso).width;
    EXPECT_NEAR(twipsGeometry(bar).width / notice, 5175.0 / 5415, 0.01);
    EXPECT_NEAR(twipsGeometry(words).width / notice, 2895.0 / 5415, 0.01);
    EXPECT_GT(twipsGeometry(bar).top, twipsGeometry(wait).top + twipsGeometry(wait).height);
}

// The title of the rows list is drawn in Verdana 12 (scaled with the window when it is shrunk to
// the screen).
TEST(CustomerOrderDesk, RowsTitleInItsDesignFont) {
    DeskSite site;
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    EXPECT_EQ(w.LblListaOrd->font().family(), "Verdana");
    EXPECT_NEAR(w.LblListaOrd->font().pointSizeF(), 12 * shrinkFactorOf(&w), 0.5);
}

// The quick search as typed into a panel's box: two characters narrow nothing, the third narrows
// the chosen column whatever the case, Backspace gives every row back; a search without a match
// says so, gives every row back and leaves the box empty; the search button with a blank box
// narrows nothing.
TEST(CustomerOrderDesk, QuickSearchTypedInThePanelsBox) {
    DeskSite site;
    site.order(5, 1);
    site.order(6, 2);
    site.row({.order = 5});
    site.row({.order = 6});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    OrdiniInvioCliente::SearchPanel& p = w.FrRicercaVeloce[0];
    const ListModel& list = w.ListClienti->model();
    ASSERT_EQ(list.count(), 2);
    QTest::keyClicks(p.box, "RO");
    EXPECT_EQ(list.count(), 2);
    QTest::keyClicks(p.box, "s");
    EXPECT_EQ(column(list, 1), QStringList{"Rossi Mario"});
    QTest::keyClick(p.box, Qt::Key_Backspace);
    EXPECT_EQ(p.box->text(), "");
    EXPECT_EQ(list.count(), 2);
    {
        ModalScript script;
        script.expect("frmInfo");
        QTest::keyClicks(p.box, "zzz");
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Corrispondenza Non Trovata...");
    }
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(p.box->text(), "");
    p.search->click();
    EXPECT_EQ(list.count(), 2);
}

// An open order that cannot be read whole (no customer code, no date) hides none of the others:
// the orders after it are listed all the same.
TEST(CustomerOrderDesk, ABrokenOpenOrderHidesNoneOfTheOthers) {
    DeskSite site;
    site.order(5, 1);
    site.order(9, 2);
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente, DataOrdine) VALUES (7, NULL, NULL), (8, 1, NULL)");
    for (qint32 n : {5, 7, 8, 9}) site.row({.order = n});
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    EXPECT_EQ(column(w.ListClienti->model(), 5), (QStringList{"9", "8", "5"}));
    EXPECT_EQ(w.ListClienti->model().item(2).SubItems(9), "");
}

// The caption and value labels of the desk's two totals frames where the window draws them.
TEST(CustomerOrderDesk, TotalsLabelsWhereTheWindowDrawsThem) {
    DeskSite site;
    OrdiniInvioCliente& w = form<OrdiniInvioCliente>();
    const double f = shrinkFactorOf(&w);  // the window shrunk to the screen: each figure with it, to a pixel or two
    const struct {
        QWidget* control;
        TwipsRect at;
    } cases[] = {
        {w.Label15, {120, 360, 1935, 495}},         {w.LblCapPz, {2280, 360, 1935, 495}},
        {w.LblCapKg, {4440, 360, 1935, 495}},       {w.LblCapLt, {6480, 360, 1935, 495}},
        {w.lblTotProdotti, {120, 720, 1935, 495}},  {w.lblTotQtaPz, {2280, 720, 1935, 495}},
        {w.LblTotQtaKg, {4440, 720, 1935, 495}},    {w.lblTotQtaLt, {6600, 720, 1935, 495}},
        {w.Label13, {0, 360, 1935, 495}},           {w.lblTotCosto, {0, 720, 1935, 495}},
        {w.Label14, {2400, 360, 2295, 375}},        {w.lblTotVendita, {2400, 720, 2175, 495}},
    };
    for (const auto& c : cases) {
        const TwipsRect r = twipsGeometry(c.control);
        const int got[] = {r.left, r.top, r.width, r.height}, want[] = {c.at.left, c.at.top, c.at.width, c.at.height};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], want[k] * f, 40) << c.control->objectName().toStdString() << " figure " << k;
    }
}
