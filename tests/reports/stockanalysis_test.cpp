// The stock movement analysis on a small site: the search conditions, the one classifier and the
// totals it gives (loader and recount alike), the incoming and outgoing loaders, the filter combos,
// the covers per day, the reconciliation, the value per centre, the print jobs and the window's
// tabs, search and covers panel.
#include "orderhistorydocument.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/lists/listcolumns.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "core/forms/documentroles.h"
#include "core/lists/listsearch.h"
#include "masterdata/suppliers.h"
#include "reports/stockanalysis/analisidicarico.h"
#include "reports/stockanalysis/analisidicarico800x600.h"
#include "reports/stockanalysis/movementanalysis.h"
#include "cashdesk/history/storicoscontrino.h"
#include "documents/viewer/visualizzatoredocumenti.h"
#include "warehouse/inventory.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "departmenttable.h"
#include "uifixture.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/takingssale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

const QDate kDay(2024, 3, 12);

struct AnalysisSite : UiFixture {
    AnalysisSite() : UiFixture(options()) {
        clock().set(QDateTime(kDay, QTime(18, 0)));
        parolechiavetradotte();
        setDepartments({{1, "Bar"}, {2, "Cucina"}});
        ProdottiRam().clear();
        product("B1", "Acqua", 1, "Bar", "Bevande");
        product("B2", "Pasta", 2, "Cucina", "Secco");
        resetCustomerTable();
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, TipoMagazzino) VALUES "
                          "(0, 'Magazzino centrale', ''), (1, 'Bar', 'Bar'), (2, 'Cucina', 'f&b'), (3, 'Sala', 'Ristorante'), "
                          "(100, 'Menù Ristorante', 'F&B'), (5, 'Nota di credito', '')");
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    static void product(const QString& barcode, const QString& description, qint16 department, const QString& name,
                        const QString& genre) {
        RecordProdottoRam p;
        p.BarCode = barcode;
        p.Descrizione = description;
        p.CodReparto = department;
        p.NomeReparto = name;
        p.Genere = genre;
        p.Quantita = 4;
        ProdottiRam().append(p);
    }
    struct In {
        QDate day = kDay;
        QString barcode = "B1", kind = "DDT";
        double quantity = 1;
        QVariant price = 1.0;
        QString unit = "PZ";
        int warehouse = 0;
        QString state, vat;
        QVariant stock = 3.0;
        QString number = "1";
        QVariant supplier, sale, packages;
        QString time = "10:00";
    };
    static void in(const In& m) {
        DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, OraCarico, TipoDocumento, NumDocumento, Quantità, um, "
                          "PrezzoAcquisto, IdMagazzino, Stato, TipoImballaggio, Giacenza, CodFornitore, PrezzoVendita, NumColli) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {m.barcode, m.day.startOfDay().toString("yyyy-MM-dd HH:mm:ss"), m.time, m.kind, m.number, m.quantity,
                           m.unit, m.price, m.warehouse, m.state, m.vat, m.stock, m.supplier, m.sale, m.packages});
    }
    static void out(const QString& barcode, const QString& causal, double quantity, const QString& unit, double sale) {
        DbPuntoCassa.exec("INSERT INTO MovimentiScarico (DataCarico, OraCarico, CodBarre, Causale, Quantità, um, PrezzoVendita, "
                          "PrezzoAcquisto, NumColli) VALUES (?, '11:00', ?, ?, ?, ?, ?, 1, 1)",
                          {kDay.startOfDay().toString("yyyy-MM-dd HH:mm:ss"), barcode, causal, quantity, unit, sale});
    }
    static QStringList column(const std::vector<ListItem>& rows, int c) {
        QStringList outList;
        for (const ListItem& it : rows) outList << it.cell(c);
        return outList;
    }
};

MovementWords words() { return {"Requisizione", "Nota di credito", "Nota di debito", "Magazzino centrale"}; }

}  // namespace

TEST(StockAnalysis, OneClassifierForEveryKindOfIncomingMovement) {
    struct Case {
        const char* kind;
        bool fromCentral;
        const char* state;
        MovementGroup group;
        int sign;
        bool counted;
    };
    const Case cases[] = {
        {"Requisizione", true, "-->Bar", MovementGroup::Requisitions, 1, true},
        {"requisizione", true, "-->Magazzino centrale", MovementGroup::Requisitions, 1, true},  // from 0 whatever the state
        {"Requisizione", false, "-->MAGAZZINO CENTRALE", MovementGroup::Returns, 1, true},
        {"Requisizione", false, "-->Cucina", MovementGroup::Transfers, 1, true},
        {"Nota di credito", false, "-->Nota di credito", MovementGroup::Purchases, -1, false},
        {"NOTA DI DEBITO", false, "", MovementGroup::Purchases, 1, false},
        {"", false, "", MovementGroup::Purchases, 1, true},
        {"DDT", true, "", MovementGroup::Purchases, 1, true},
    };
    for (const Case& c : cases) {
        const MovementClass m = classifyMovement(c.kind, c.fromCentral, c.state, words());
        EXPECT_EQ(m.group, c.group) << c.kind << " " << c.state;
        EXPECT_EQ(m.sign, c.sign) << c.kind;
        EXPECT_EQ(m.counted, c.counted) << c.kind;
    }
    AnalysisSite site;  // the unit words
    IncomingTotals t;
    t.add(classifyMovement("DDT", false, "", words()), "gr", 500, Currency(5), Currency(6));
    t.add(classifyMovement("Nota di credito", false, "", words()), "Pz", 3, Currency(10), Currency(10));
    t.add(classifyMovement("DDT", false, "", words()), "CF", 2, Currency(4), Currency(4));
    EXPECT_DOUBLE_EQ(t.purchases.kilograms, 0.5);
    EXPECT_DOUBLE_EQ(t.purchases.pieces, -1);  // 2 of an unknown unit less 3 credited
    EXPECT_EQ(t.purchases.value, Currency(-1));
    EXPECT_EQ(t.purchases.rows, 2);
}

TEST(StockAnalysis, SearchConditionsAreBoundOnePerField) {
    AnalysisSite site;
    MovementSearch s;
    EXPECT_TRUE(movementConditions(s).isEmpty());
    s.warehouseId = "1";
    s.warehouseName = "Zeta'; --%";
    s.barcode = "B1";
    s.documentNumber = "12";
    s.documentKind = "DDT";
    s.causal = "l'olio%";
    s.supplierCode = 4;
    s.customerCode = 0;
    const BoundConditions all = movementConditions(s);
    EXPECT_EQ(all.conditions().size(), 7);
    EXPECT_FALSE(all.sql().contains("olio"));
    EXPECT_FALSE(all.sql().contains("Zeta"));

    // "12" matches 12, 123 and 12/B; quotes and "%" are values, not SQL.
    for (const char* n : {"12", "123", "12/B", "212"}) AnalysisSite::in({.number = n});
    AnalysisSite::in({.warehouse = 3, .state = "-->Bar'; --%", .number = "12"});
    MovementSearch byNumber;
    byNumber.documentNumber = "12";
    const IncomingLoad l = loadIncoming(DayRange{kDay, kDay}, movementConditions(byNumber), {}, words(), "T");
    EXPECT_EQ(l.rows.size(), 4u);
    MovementSearch byWarehouse;
    byWarehouse.warehouseId = "1";
    byWarehouse.warehouseName = "Bar'; --%";
    const IncomingLoad w = loadIncoming(DayRange{kDay, kDay}, movementConditions(byWarehouse), {}, words(), "T");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].SubItems(22), "Sala");
    MovementSearch quoted;
    quoted.causal = "l'olio%";
    EXPECT_TRUE(loadIncoming(DayRange{kDay, kDay}, movementConditions(quoted), {}, words(), "T").rows.empty());
}

// The loader lists each movement (a missing stock figure included), totals it by the classifier,
// and the recount from the list gives the same totals.
TEST(StockAnalysis, IncomingLoadAndRecountAgree) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 10, .price = 1.0, .vat = "22", .stock = QVariant()});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 2, .state = "-->Bar"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .warehouse = 1, .state = "-->Magazzino centrale"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 500, .price = 0.01, .unit = "GR", .warehouse = 1, .state = "-->Cucina"});
    AnalysisSite::in({.kind = "Nota di credito", .quantity = 1, .price = 2.0});
    AnalysisSite::in({.day = kDay.addDays(1), .quantity = 99});
    const IncomingLoad l = loadIncoming(DayRange{kDay, kDay}, {}, {}, words(), "T");
    ASSERT_EQ(l.rows.size(), 5u);
    const IncomingTotals& t = l.totals;
    EXPECT_EQ(t.purchases.rows, 1);
    EXPECT_EQ(t.purchases.value, Currency(8));  // 10 less the credited 2
    EXPECT_EQ(t.gross, Currency::fromText("10.2"));
    EXPECT_EQ(t.requisitions.rows, 1);
    EXPECT_EQ(t.returns.rows, 1);
    EXPECT_DOUBLE_EQ(t.transfers.kilograms, 0.5);
    EXPECT_EQ(t.transfers.value, Currency(5));
    EXPECT_EQ(t.averagePurchase, Currency::fromText("0.8889"));  // 8 over the 9 pieces
    ListModel list;
    list.setItems(l.rows);
    const IncomingTotals r = incomingTotalsOfRows(list, words());
    for (auto g : {&IncomingTotals::purchases, &IncomingTotals::requisitions, &IncomingTotals::returns, &IncomingTotals::transfers}) {
        EXPECT_EQ((r.*g).rows, (t.*g).rows);
        EXPECT_EQ((r.*g).value, (t.*g).value);
        EXPECT_DOUBLE_EQ((r.*g).pieces, (t.*g).pieces);
        EXPECT_DOUBLE_EQ((r.*g).kilograms, (t.*g).kilograms);
    }
    EXPECT_EQ(r.gross, t.gross);
    EXPECT_EQ(r.averagePurchase, t.averagePurchase);
    // The product filters work on the product table.
    EXPECT_TRUE(loadIncoming(DayRange{kDay, kDay}, {}, {"pasta", "", ""}, words(), "T").rows.empty());
    EXPECT_EQ(loadIncoming(DayRange{kDay, kDay}, {}, {"cq", "bevande", "BAR"}, words(), "T").rows.size(), 5u);
}

TEST(StockAnalysis, OutgoingDescribesUnknownProductsAndAveragesTheSales) {
    AnalysisSite site;
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B2", "Vendita", 1.5, "KG", 6);
    AnalysisSite::out("ZZ", "Battuta Diretta", 1, "CF", 0);
    AnalysisSite::out("", "Vendita", 1, "CF", 0);
    AnalysisSite::out("ZZ", "Vendita", 1, "CF", 0);
    writeOrderHistory({1, "R1", {{"Pane e coperto", "2", "3,00", ""}}, "", "", true});
    MovementListLoad l = loadOutgoing(DayRange{kDay, kDay}, {}, {}, {}, "T");
    ASSERT_EQ(l.rows.size(), 6u);
    QStringList described = AnalysisSite::column(l.rows, 3);
    described.sort();
    EXPECT_EQ(described, QStringList({"*** Prod. Eliminato", "Acqua", "Pane e coperto", "Pasta", "Sconto", "Tastiera Cassa"}));
    EXPECT_EQ(l.totals.articles, 6);
    EXPECT_EQ(l.totals.sale, Currency(19));
    // Movements of 2 "PZ" and 1.5 "KG" for 16.00 (the dish line adds its 2 pieces and 3.00).
    l = loadOutgoing(DayRange{kDay, kDay}, {}, {"a", "", ""}, {}, "T");
    EXPECT_EQ(AnalysisSite::column(l.rows, 3), QStringList({"Acqua", "Pasta", "Pane e coperto"}));
    MovementTotals only;
    only.pieces = 2;
    only.kilograms = 1.5;
    only.sale = Currency(16);
    only.setAverages();
    EXPECT_EQ(only.averageSale, Currency(16) / 3.5);
    // The archive lines follow a separator and count in the sales.
    l = loadOutgoing(DayRange{kDay, kDay}, {}, {"zzz", "", ""}, {{"7", "Tiramisù", "12/03/24", "x", "4,5"}}, "T");
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].SubItems(3), "-------------");
    EXPECT_EQ(l.rows[1].SubItems(7), "0");
    EXPECT_EQ(l.totals.sale, Currency::fromText("4.5"));
    EXPECT_EQ(l.totals.articles, 1);
}

TEST(StockAnalysis, FilterCombosAndPeriodStart) {
    AnalysisSite site;
    QStringList customers = customerEntries();
    EXPECT_EQ(customers, QStringList({"", "Appunti"}));
    // A customer named "Appunti" in any case is the notes entry; a name only like it is listed.
    for (const char* name : {"Rossi", "appunti", "Appunti ", "APPUNTI", "Àppunti", "aPpUnTi", "Appunto"}) {
        RecordClienteRam c;
        c.Ragione_Sociale = QString::fromUtf8(name);
        appendCustomer(c);
    }
    EXPECT_EQ(customerEntries(), QStringList({"", "Appunti", "Rossi", "Appunti ", QString::fromUtf8("Àppunti"), "Appunto"}));
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Omaggio')");
    DbStoricoCassa.exec("INSERT INTO TabCausaliBolle (Descrizione) VALUES ('Omaggio')");
    EXPECT_EQ(causalEntries(), QStringList({" ", parolaChiave("Fattura"), "Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT",
                                            "Vendita", "Omaggio", "Omaggio"}));
    EXPECT_EQ(departmentEntries(), QStringList({"Bar", "Cucina", " "}));
    EXPECT_EQ(firstOfMonth(QDate(2024, 5, 17)), QDate(2024, 5, 1));
    station().Lingua = "English";
    EXPECT_EQ(firstOfMonth(QDate(2024, 5, 17)), QDate(2024, 5, 1));
}

TEST(StockAnalysis, CoversAreOneRowADayAndTheReconciliationUsesTheMonthOfThatYear) {
    AnalysisSite site;
    std::vector<CoverDay> march = coversOfMonth(kDay);
    ASSERT_EQ(march.size(), 31u);
    EXPECT_EQ(march[0].covers, "0");
    march[0].covers = "5";
    march[1].covers = "5";
    ASSERT_TRUE(saveCovers(march, "T"));
    ASSERT_TRUE(saveCovers(march, "T"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM totRiepilogo").toInt(), 31);
    EXPECT_EQ(coversTotal(coversOfMonth(kDay)), 10);
    dbZorid.exec("INSERT INTO totRiepilogo (DataP, TotCoperti, Giorno) VALUES ('2023-03-10 00:00:00', 7, '-')");

    DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, DataInventario, Descrizione) VALUES (1, '2024-03-01 00:00:00', 'Inv')");
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo) VALUES "
                        "(1, 0, 'B1', 10, 2), (1, 3, 'B1', 5, 2), (1, 0, 'ZZ', 5, 2)");
    AnalysisSite::in({.quantity = 10, .price = 1.0, .vat = "22"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 2, .state = "-->Bar"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .warehouse = 1, .state = "-->Magazzino centrale"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 4, .warehouse = 1, .state = "-->Cucina"});
    AnalysisSite::in({.kind = "Nota di credito", .quantity = 1});
    AnalysisSite::in({.barcode = "ZZ", .quantity = 50});
    const Reconciliation r = reconcile("Inv", QDate(2024, 3, 1), kDay, words(), "T");
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.covers, 10);
    ASSERT_EQ(r.departments.size(), 2u);
    const ReconciliationLine& bar = r.departments[0];
    EXPECT_EQ(bar.opening, Currency(20));
    EXPECT_EQ(bar.purchases, Currency(10));
    EXPECT_EQ(bar.gross, Currency::fromText("12.2"));
    EXPECT_EQ(bar.consumption, Currency(1));
    EXPECT_EQ(bar.credits, Currency(1));
    EXPECT_EQ(bar.closing, Currency(28));
    EXPECT_EQ(r.total.purchases, Currency(10));  // the unknown barcode counts nowhere
    EXPECT_EQ(reconciliationRow(r.total, true).SubItems(6), "0,10");
    EXPECT_FALSE(reconcile("Nessuno", kDay, kDay, words(), "T").found);
}

TEST(StockAnalysis, ReconciliationTotalPerCoverRoundsTheQuotientOfTheUnroundedSum) {
    AnalysisSite site;
    std::vector<CoverDay> march = coversOfMonth(kDay);
    march[0].covers = "2";
    ASSERT_TRUE(saveCovers(march, "T"));
    DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, DataInventario, Descrizione) VALUES (1, '2024-03-01 00:00:00', 'Inv')");
    // 0.3 kg at 33.38 sent to the bar: 10.014 consumed by two covers, 5.007 each.
    AnalysisSite::in({.kind = "Requisizione", .quantity = 0.3, .price = 33.38, .state = "-->Bar"});
    const Reconciliation r = reconcile("Inv", QDate(2024, 3, 1), kDay, words(), "T");
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.covers, 2);
    EXPECT_EQ(reconciliationRow(r.departments[0], false).SubItems(6), "5,00");  // cut
    EXPECT_EQ(reconciliationRow(r.total, true).SubItems(5), "10,01");
    EXPECT_EQ(reconciliationRow(r.total, true).SubItems(6), "5,01");  // 5.007 rounded, not 10.01 / 2 rounded again
}

TEST(StockAnalysis, ValuePerCentreAddsTransfersFromTheCentralWarehouse) {
    AnalysisSite site;
    AnalysisSite::in({.kind = "Requisizione", .quantity = 2, .price = 3.5, .state = "-->Bar"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .price = 1.0, .warehouse = 2, .state = "-->Bar"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .price = 10.0, .warehouse = 3, .state = "-->Magazzino centrale"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 4, .price = 1.0, .state = "-->Sala"});
    const CentreMatrix m = centreMatrix(DayRange{kDay, kDay}, words(), "T");
    EXPECT_EQ(m.headers, QStringList({"Descrizione", "Bar", "Cucina", "Totale"}));
    EXPECT_EQ(AnalysisSite::column(m.rows, 0),
              QStringList({"Bar", "", "Totali", "          - F&B -", "Cucina", "Sala", "", "Totali F&B", "Totali"}));
    EXPECT_EQ(m.rows[0].SubItems(1), "6,00");  // +7.00 from warehouse 0, -1.00 from the kitchen
    EXPECT_EQ(m.rows[4].SubItems(1), "0");
    EXPECT_EQ(m.rows[5].SubItems(1), "-6,00");  // 4.00 received, 10.00 sent back
    EXPECT_EQ(m.rows[2].SubItems(3), "6,00");
    EXPECT_EQ(m.rows[7].SubItems(3), "-6,00");
    EXPECT_EQ(m.rows[8].SubItems(3), "0");
}

// A warehouse row adds up across: its total is the sum of the cells it shows, each cut to the cent,
// and not the cut of the unshown fractions.
TEST(StockAnalysis, ValuePerCentreRowTotalIsTheSumOfItsShownCells) {
    AnalysisSite site;
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .price = 0.006, .state = "-->Bar"});
    AnalysisSite::in({.barcode = "B2", .kind = "Requisizione", .quantity = 1, .price = 0.006, .state = "-->Bar"});
    const CentreMatrix m = centreMatrix(DayRange{kDay, kDay}, words(), "T");
    ASSERT_EQ(m.rows[0].Text, "Bar");
    EXPECT_EQ(m.rows[0].SubItems(1), "0");
    EXPECT_EQ(m.rows[0].SubItems(2), "0");
    EXPECT_EQ(m.rows[0].SubItems(3), "0");
}

// The search of the centres' tab lists the rows one by one, each brought into view as it comes,
// and ends on the closing totals row.
TEST(StockAnalysisWindow, ValuePerCentreGrowsInViewAndEndsOnTheClosingRow) {
    AnalysisSite site;
    AnalysisSite::in({.kind = "Requisizione", .quantity = 2, .price = 3.5, .state = "-->Bar"});
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.archiveDishes = [](const QDate&, const QDate&) { return std::vector<ArchiveDish>{}; };
    w.Show();
    w.DataDalRecRep->setDate(kDay);
    w.DataAlRecRep->setDate(kDay);
    const ListModel& m = w.LstRecRep->model();
    const auto columns = [&] {
        QStringList shown;
        for (int c = 1; c <= m.columnCount(); ++c) shown << m.column(c).Text + "/" + QString::number(m.column(c).Width);
        return shown;
    };
    ASSERT_EQ(m.columnCount(), 21);
    EXPECT_EQ(columns().mid(0, 5), QStringList({"/0", "/950", "/700", "/0", "/2500"}));
    EXPECT_EQ(columns().at(16), "Data /0");
    QList<int> selectedAsShown;
    QObject::connect(w.LstRecRep->selectionModel(), &QItemSelectionModel::currentRowChanged, w.LstRecRep,
                     [&](const QModelIndex& now) { selectedAsShown << m.count() * 100 + now.row() + 1; });
    w.CmdCercaRicRep_Click();
    const QStringList rows = AnalysisSite::column(m.items(), 0);
    ASSERT_EQ(rows.size(), 9) << rows.join('|').toStdString();
    EXPECT_EQ(rows.last(), "Totali");
    EXPECT_EQ(m.item(1).SubItems(1), "7,00");
    // Two departments: four columns captioned and sized, the list's other columns as they were.
    ASSERT_EQ(m.columnCount(), 21);
    EXPECT_EQ(columns().mid(0, 6), QStringList({"Descrizione/3000", "Bar/1450", "Cucina/1450", "Totale/1500", "/2500", "/1500"}));
    EXPECT_EQ(columns().at(16), "Data /0");
    EXPECT_EQ(m.selectedIndex(), m.count());
    // Each warehouse row was the last row of the list when it was selected.
    ASSERT_FALSE(selectedAsShown.isEmpty());
    EXPECT_EQ(selectedAsShown.first(), 101) << "the first row selected while it was the only one";
    EXPECT_EQ(selectedAsShown.last() % 100, m.count());
}

TEST(StockAnalysis, PrintJobsCarryTitlesAndTotalsLines) {
    AnalysisSite site;
    struct Case {
        const char *kg, *lt;
        QStringList lines;
    };
    const Case cases[] = {
        {"", "", {"Totale Articoli: 3", "Totale Pezzi: 4", "Totale Costo: 9,00", "Media Acquisto: 2,25"}},
        {"0", "2,00", {"Totale Articoli: 3", "Totale Pezzi: 4", "Atteso Lt: 2,00", "Totale Costo: 9,00", "Media Acquisto: 2,25"}},
        {"1,50", "2,00",
         {"Totale Articoli: 3", "Totale Pezzi: 4", "Totale Kg: 1,50", "Atteso Lt: 2,00", "Totale Costo: 9,00", "Media Acquisto: 2,25"}},
    };
    for (const Case& c : cases) {
        const PrintJob job = incomingPrintJob(kDay, "     STAMPA Movimenti Magazzino", "Rossi", "", "Bevande", {"3", "4", c.kg, c.lt, "9,00", "2,25"});
        EXPECT_EQ(job.array[0].Testo[5], "Stampa del 12/03/2024     STAMPA Movimenti Magazzino");
        EXPECT_EQ(job.array[0].Testo[6], "Selezioni:  - Rossi - Bevande");
        QStringList lines;
        int k = 1;
        for (; job.array[3].Testo[k] != "*"; ++k) lines << job.array[3].Testo[k];
        EXPECT_EQ(lines, c.lines);
    }
    ListModel outgoing;
    outgoing.setItems(loadOutgoing(DayRange{kDay, kDay}, {}, {}, {}, "T").rows);
    const PrintJob sales = outgoingPrintJob(kDay, "     STAMPA Vendite", QDate(2024, 3, 1), kDay, "", "", "", outgoing, "");
    EXPECT_EQ(sales.array[0].Testo[5], "Stampa del 12/03/2024     STAMPA Vendite");
    EXPECT_EQ(sales.array[0].Testo[6], "Selezioni: 01/03/2024 - 12/03/2024");

    // An English station reads the titles and the totals' words in English; the figures stay.
    site.useEnglish({{"Stampa del", "Print of"}, {"STAMPA ENTRATE MAGAZZINO", "STOCK IN PRINT"}, {"Totale Articoli", "Total Items"},
                     {"Totale Pezzi", "Total Pieces"}, {"Atteso Lt", "Expected Lt"}, {"Totale Costo", "Total Cost"},
                     {"Media Acquisto", "Avg. Purchase"}, {"Totale Vendite", "Total Sales"},
                     {"STAMPA PRODOTTI CARICATI E VENDUTI dal:", "PRINT OF PRODUCTS LOADED AND SOLD from:"}, {"Al", "To"},
                     {"Totale Giacenza", "Total Stock"}});
    const PrintJob english = incomingPrintJob(kDay, "     STAMPA ENTRATE MAGAZZINO", "", "", "", {"3", "4", "", "2.00", "9.00", "2.25"});
    EXPECT_EQ(english.array[0].Testo[5].toStdString(), "Print of " + regionalShortDate(kDay).toStdString() + "     STOCK IN PRINT");
    EXPECT_EQ(english.array[3].Testo[1], "Total Items: 3");
    EXPECT_EQ(english.array[3].Testo[3], "Expected Lt: 2.00");
    EXPECT_EQ(english.array[3].Testo[5], "Avg. Purchase: 2.25");
    EXPECT_EQ(outgoingPrintJob(kDay, "     STAMPA Vendite", kDay, kDay, "", "", "", outgoing, "").array[3].Testo[2].left(13), "Total Sales: ");
    const PrintJob products = productsPrintJob(kDay, kDay, "", "", "", {});
    EXPECT_TRUE(products.array[0].Testo[5].startsWith("PRINT OF PRODUCTS LOADED AND SOLD from: ")) << products.array[0].Testo[5].toStdString();
    EXPECT_TRUE(products.array[0].Testo[5].contains(" To ")) << products.array[0].Testo[5].toStdString();
    EXPECT_EQ(products.array[3].Testo[5].left(13), "Total Stock: ");
    EXPECT_EQ(sales.array[3].Testo[1], "Totale Pezzi: 0");
    EXPECT_EQ(sales.array[3].Testo[3], "*");
}

// The per-product sums read the lists as they stand: a supplier's credit note takes its goods off
// the purchases, as the totals panel does; an outgoing sale of 1.234,50 loses its thousands mark in
// its list and counts whole; a quantity cell that is no number reads "0" and counts nothing.
TEST(StockAnalysisWindow, ProductSumsReadTheListsAsTheyStand) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 2, .price = 3.5});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .warehouse = 1, .state = "-->Cucina"});
    AnalysisSite::in({.kind = "Nota di credito", .quantity = 1, .price = 2.0});
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B1", "Vendita", 1, "PZ", 1234.5);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.archiveDishes = [](const QDate&, const QDate&) { return std::vector<ArchiveDish>{}; };
    w.Show();
    ASSERT_EQ(w.ListCarico->model().count(), 3);
    ASSERT_EQ(w.ListaScarico->model().count(), 2);
    EXPECT_EQ(w.lblTotCosto.at(0)->text(), "5,00");  // the purchases: 7,00 less the 2,00 sent back
    int big = 0;
    for (int i = 1; i <= w.ListaScarico->model().count(); ++i)
        if (w.ListaScarico->model().item(i).SubItems(12) == "1.234,50") big = i;
    ASSERT_GT(big, 0);
    w.CmdCercaProdotti_Click();
    {
        const std::vector<ListItem> sums = w.ListaProdotti->model().items();
        ASSERT_FALSE(sums.empty());
        EXPECT_EQ(sums[0].SubItems(1), "2");  // 2 bought, 1 moved in, 1 sent back
        EXPECT_EQ(sums[0].SubItems(2), "6,00");
        EXPECT_EQ(sums[0].SubItems(3), "3");
        EXPECT_EQ(sums[0].SubItems(4), "1.244,50");
        EXPECT_EQ(w.ListaScarico->model().item(big).SubItems(12), "1234,50");
    }
    int bought = 0;
    for (int i = 1; i <= w.ListCarico->model().count(); ++i)
        if (w.ListCarico->model().item(i).SubItems(2) == "DDT") bought = i;
    ASSERT_GT(bought, 0);
    w.ListCarico->model().item(bought).setSubItems(5, "x");
    w.CmdCercaProdotti_Click();
    EXPECT_EQ(w.ListCarico->model().item(bought).SubItems(5), "0");
    EXPECT_EQ(w.ListaProdotti->model().items()[0].SubItems(1), "0");  // 1 moved in, 1 sent back
    w.Unload();
}

// The products print through the window with no filter: "Selezioni:" and one blank, both dates
// as they stand in the pickers, eight columns, five totals lines. The reconciliation print: the
// list printer's own first title of the day of printing, "Riconciliazione di magazzino", all
// eight columns, no column summed; an empty reconciliation says so and prints nothing.
TEST(StockAnalysisWindow, ProductsAndReconciliationPrints) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 2, .price = 3.5});
    AnalysisSite::out("B1", "Vendita", 1, "PZ", 10);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.archiveDishes = [](const QDate&, const QDate&) { return std::vector<ArchiveDish>{}; };
    w.Show();
    w.CmdCercaProdotti_Click();
    ASSERT_GT(w.ListaProdotti->model().count(), 0);
    w.MaskAl->setDate(kDay.addDays(3));  // changed after the search
    std::vector<PreviewModel> shown;
    setPreviewPresenter([&](PreviewModel& p) { shown.push_back(p); });
    w.Fornitore->setCurrentText("");
    w.TxtCodiceBarre->clear();
    w.Genere->setCurrentText("");
    w.CmdStampaProdotti_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].job.array[0].Testo[5], "STAMPA PRODOTTI CARICATI E VENDUTI dal: " + regionalShortDate(kDay) + " Al " +
                                                  regionalShortDate(kDay.addDays(3)));
    EXPECT_EQ(shown[0].job.array[0].Testo[6], "Selezioni: ");
    EXPECT_EQ(shown[0].job.array[0].Testo[7], "*");
    EXPECT_EQ(shown[0].TxtNumeroCampi, "8");
    QStringList totals;
    for (int k = 1; k <= 4; ++k) totals << shown[0].job.array[3].Testo[k];
    EXPECT_EQ(totals, QStringList({"Totale Qtà Car.: 2", "Totale Costo Car.: 7,00", "Totale Qtà Ven.: 1", "Totale Vendita: 10,00"}));
    EXPECT_TRUE(shown[0].job.array[3].Testo[5].startsWith("Totale Giacenza: "));
    EXPECT_EQ(shown[0].job.array[3].Testo[6], "*");
    // A barcode typed in the search section is named among the selections.
    w.TxtCodiceBarre->setText("B1");
    w.CmdStampaProdotti_Click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].job.array[0].Testo[6], "Selezioni:  - B1");
    w.TxtCodiceBarre->clear();
    shown.pop_back();

    shown.clear();
    w.LstReconciliation->model().clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaReparti_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Lista vuota...");
    }
    EXPECT_TRUE(shown.empty());
    ListItem& row = w.LstReconciliation->model().add("Bar");
    for (int c = 1; c < 8; ++c) row.setSubItems(c, "1");
    w.CmdStampaReparti_Click();
    setPreviewPresenter(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].job.array[0].Testo[5], "Stampa del " + regionalShortDate(kDay));
    EXPECT_EQ(shown[0].job.array[0].Testo[6], "Riconciliazione di magazzino");
    EXPECT_EQ(shown[0].TxtNumeroCampi, "8");
    EXPECT_EQ(shown[0].job.array[3].Testo[1], "*") << "no column summed";
    w.Unload();
}

// The window: the first search at load, tab visibility, a search by warehouse, the totals panel,
// the covers panel and the sales without fiscal document as a visible option.
// The average sale of the outgoing movements is shown as an amount, cut to the cent: 2,03 over two
// pieces is 1,015, shown "1,01".
TEST(StockAnalysisWindow, OutgoingAverageSaleCutToTheCent) {
    AnalysisSite site;
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 2.03);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(w.lblTotVendita.at(0)->text(), "2,03");
    EXPECT_EQ(w.LblMediaVendita.at(1)->text(), "1,01");
}

// The loading notice's bar follows the outgoing movements: its end is their count and it stands
// at the last one listed.
TEST(StockAnalysisWindow, LoadingBarFollowsTheOutgoingMovements) {
    AnalysisSite site;
    for (const char* b : {"B1", "B2", "B3"}) AnalysisSite::out(b, "Vendita", 1, "PZ", 1);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    ASSERT_EQ(w.ListaScarico->model().count(), 3);
    EXPECT_EQ(w.ProgressBar1->minimum(), 0);
    EXPECT_EQ(w.ProgressBar1->maximum(), 3);
    EXPECT_EQ(w.ProgressBar1->value(), 3);
}

namespace {
// The entries of a combo, in order.
QStringList entries(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
}  // namespace

// A filter box whose table cannot be read keeps the entries read before the failure (the causal
// box its blank and its six fixed words), and the log names the loader that failed.
// The window's filter boxes as its loading fills them: genres by trimmed name without the deleted
// ones, materials by position, inventories newest first into both pickers; a row without a name is
// an empty entry and the rows after it are still offered.
TEST(StockAnalysisWindow, FilterBoxesOfGenresMaterialsAndInventories) {
    AnalysisSite site;
    DbBar.exec("DELETE FROM GeneriMagazzino");
    DbBar.exec("INSERT INTO GeneriMagazzino (Descrizione, eliminato) VALUES ('Vini', 0), (' Acque', 0), ('Vecchio', 1), (NULL, 0), ('Zeta', 0)");
    DbBar.exec("DELETE FROM TipoMateriale");
    DbBar.exec("INSERT INTO TipoMateriale (NomeElemento, Pos) VALUES ('Vetro', 2), ('Carta', 1), (NULL, 3), ('Latta', 4)");
    DbStoricoCassa.exec("DELETE FROM ListaInventari");
    DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, DataInventario, Descrizione) VALUES "
                        "(1, '2024-01-31 00:00:00', 'Gennaio'), (2, '2024-02-29 00:00:00', NULL), (3, '2023-12-31 00:00:00', 'Dicembre')");
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    EXPECT_EQ(entries(w.Genere), QStringList({"", "", " Acque", "Vini", "Zeta"}));
    EXPECT_EQ(entries(w.CmbMisura), QStringList({"", "Carta", "Vetro", "", "Latta"}));
    EXPECT_EQ(entries(w.CmbInventari), QStringList({"", "Gennaio", "Dicembre"}));
    EXPECT_EQ(entries(w.CmbInventariRep), entries(w.CmbInventari));
    EXPECT_EQ(w.Genere->currentText(), "");
    w.CmdUscita_Click();
}

// A click on an incoming row opens the document viewer as installed on the row's load document
// (its kind marked as a load, its number, its date and its supplier's code, "0" without one); a
// click on an outgoing row opens the receipt history from the row's day on the row's number; with
// no row selected a click opens nothing.
TEST(StockAnalysisWindow, ClicksOpenTheLoadDocumentAndTheReceipt) {
    AnalysisSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (8, 'Bianchi')");
    CaricaFornitoriRAM();
    AnalysisSite::in({.number = "D7", .supplier = 8});
    AnalysisSite::out("B1", "Vendita", 1, "PZ", 10);
    DbPuntoCassa.exec("UPDATE MovimentiScarico SET TipoDocumento = 'Scontrino', NumDocumento = '44'");
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.archiveDishes = [](const QDate&, const QDate&) { return std::vector<ArchiveDish>{}; };
    w.Show();
    ASSERT_EQ(w.ListCarico->model().count(), 1);
    {
        ModalScript script;  // nothing selected: nothing opens
        w.ListCarico_Click();
        w.ListaScarico_Click();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    QStringList viewed, history;
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([&](Form& f) {
            auto& v = static_cast<VisualizzatoreDocumenti&>(f);
            viewed << v.TxtTipoDocumento->text() << v.TxtNumDocumento->text() << v.TxtDataDoc->text() << v.TxtCodFornitore->text();
            v.Unload();
        });
        w.ListCarico->model().item(1).Selected = true;
        w.ListCarico_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(viewed, QStringList({"Carico=DDT", "D7", regionalShortDate(kDay), "8"}));
    ListItem* outgoing = nullptr;
    for (int i = 1; i <= w.ListaScarico->model().count(); ++i)
        if (w.ListaScarico->model().item(i).SubItems(27) == "44") outgoing = &w.ListaScarico->model().item(i);
    ASSERT_NE(outgoing, nullptr);
    {
        ModalScript script;
        script.expect("StoricoScontrino").then([&](Form& f) {
            auto& h = static_cast<StoricoScontrino&>(f);
            history << h.MaskDal->date().toString("yyyy-MM-dd") << h.TxtNumDoc->text();
            h.Unload();
        });
        outgoing->Selected = true;
        w.ListaScarico_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(history, QStringList({"2024-03-12", "44"}));
    w.CmdUscita_Click();
}

TEST(StockAnalysisWindow, AFilterBoxThatCannotBeReadKeepsItsFixedEntriesAndNamesItsLoader) {
    AnalysisSite site;
    DbStoricoCassa.exec("ALTER TABLE TabCausaliBolle RENAME TO TabCausaliAltrove");
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Omaggio')");
    DbBar.exec("ALTER TABLE TipoMateriale RENAME TO TipoMaterialeAltrove");
    DbBar.exec("ALTER TABLE GeneriMagazzino RENAME TO GeneriAltrove");
    const QString log = platform::localPath(errorLogFile());
    const qsizetype before = platform::fileExists(errorLogFile()) ? platform::readText(log).size() : 0;
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    EXPECT_EQ(entries(w.CmbCausale), QStringList({" ", parolaChiave("Fattura"), "Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT",
                                                  "Vendita", "Omaggio"}));
    EXPECT_EQ(entries(w.CmbMisura), QStringList({""}));
    EXPECT_EQ(w.Genere->count(), 0) << "a genre query that did not open adds nothing";
    EXPECT_EQ(entries(w.CmbCliente).mid(0, 2), QStringList({"", "Appunti"}));
    const QString added = platform::readText(log).mid(before);
    for (const char* loader : {"CaricaCboCausali", "carica materiale", "CaricaCboGeneri"}) EXPECT_TRUE(added.contains(loader)) << loader;
    EXPECT_FALSE(added.contains("Form_Load")) << added.toStdString();
    w.CmdUscita_Click();
}

// On an English station the fixed causals are offered in English, and each one chosen lists the
// movements stored under its Italian word, a kind ("Vendita") or not ("Storno").
TEST(StockAnalysisWindow, AFixedCausalInTheStationsWordsFindsItsRows) {
    AnalysisSite site;
    site.useEnglish({{"Vendita", "Sale"}, {"Storno", "Reversal"}});
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B1", "Storno", 1, "PZ", 5);
    AnalysisSite::out("B2", "Omaggio", 1, "PZ", 0);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    ASSERT_EQ(w.ListaScarico->model().count(), 3);
    for (const char* shown : {"Sale", "Reversal"}) {
        ASSERT_TRUE(entries(w.CmbCausale).contains(shown)) << shown;
        w.CmbCausale->setEditText(shown);
        w.CmdCercaMovimentiCarico_Click();
        EXPECT_EQ(w.ListaScarico->model().count(), 1) << shown;
    }
    w.CmdUscita_Click();
}

TEST(StockAnalysisWindow, SearchTabsTotalsAndCovers) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 2, .price = 3.5});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .warehouse = 1, .state = "-->Cucina"});
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.archiveDishes = [](const QDate&, const QDate&) { return std::vector<ArchiveDish>{{"7", "Tiramisù", "12/03/24", "1", "4"}}; };
    w.Show();
    EXPECT_EQ(w.searches(), 1);
    EXPECT_EQ(w.ListCarico->model().count(), 2);
    EXPECT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(w.lblTotCosto.at(0)->text(), "7,00");
    EXPECT_EQ(w.LblMediaAcquisto.at(0)->text(), "3,50");
    EXPECT_EQ(w.lblTotProdotti.at(3)->text(), "1");
    EXPECT_EQ(w.DataIniInv->date(), QDate(2024, 3, 1));
    EXPECT_FALSE(w.LblTot.at(10)->isVisibleTo(&w));

    struct Tab {
        int index;
        std::vector<ListView*> shown;
    };
    for (const Tab& t : {Tab{1, {w.ListaProdotti}}, Tab{2, {w.LstReconciliation}}, Tab{3, {w.LstRecRep}},
                         Tab{0, {w.ListCarico, w.ListaScarico}}}) {
        w.SSTab1->setCurrentIndex(t.index);
        for (ListView* v : {w.ListCarico, w.ListaScarico, w.ListaProdotti, w.LstReconciliation, w.LstRecRep})
            EXPECT_EQ(v->isVisibleTo(&w), std::find(t.shown.begin(), t.shown.end(), v) != t.shown.end()) << t.index;
    }

    // The sums per product of what the two lists hold, for the products of the chosen warehouse:
    // every row that names the product, as it stands: the 2 bought and the requisition of 1.
    w.CmdCercaProdotti_Click();
    {
        const std::vector<ListItem> sums = w.ListaProdotti->model().items();
        ASSERT_EQ(AnalysisSite::column(sums, 0), QStringList({"Acqua", "Pasta"}));
        EXPECT_EQ(sums[0].SubItems(1), "3");
        EXPECT_EQ(sums[0].SubItems(2), "8,00");
        EXPECT_EQ(sums[0].SubItems(3), "2");
        EXPECT_EQ(sums[0].SubItems(4), "10,00");
        EXPECT_EQ(sums[1].SubItems(2), "0");
    }

    // The quick-search print keys run the list prints; an empty list says so and prints nothing.
    QStringList previews;
    setPreviewPresenter([&](PreviewModel& p) { previews << p.TxtTitolo1 + "|" + p.job.array[3].Testo[3]; });
    w.CmdStampaLista_Click(3);
    w.CmdStampaLista_Click(2);
    w.ListaProdotti->model().clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaLista_Click(1);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessuna Voce Selezionata.    Stampa interrotta");
    }
    setPreviewPresenter(nullptr);
    EXPECT_EQ(previews, QStringList({"Stampa del 12/03/2024     STAMPA Movimenti Magazzino|Totale Costo: 7,00"}));

    w.CbMagazzino->setCurrentText("Bar");
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "1");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 1);
    EXPECT_EQ(w.lblTotCosto.at(0)->text(), "0");

    // A double-click on the search section takes in the dishes sold too, and searches.
    EXPECT_FALSE(w.CkVediNero->isChecked());
    QTest::mouseDClick(w.FrameRicerca, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(w.CkVediNero->isChecked());
    EXPECT_FALSE(w.CkVediNero->isVisibleTo(&w)) << "the switch is a hidden one";
    EXPECT_EQ(w.ListaScarico->model().count(), 2);  // the warehouse restricts the movements, not the archive

    w.CmdPersone_Click();
    ASSERT_EQ(w.LstConsumiPersona->model().count(), 31);
    EXPECT_EQ(w.FrPersone->title(), "Totale persone: 0");
    w.LstConsumiPersona->model().item(2).Selected = true;
    w.LstConsumiPersona_Click();
    EXPECT_EQ(w.TxtIdList->text(), "2");
    w.TxtNumPersone->setText("tre");
    w.CmdInsPersone_Click();
    EXPECT_TRUE(w.FrInputPersone->isVisibleTo(&w));
    // Coming back to the box (a tap, the keypad closing) selects its whole text again.
    w.TxtNumPersone->deselect();
    {
        QFocusEvent back(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w.TxtNumPersone, &back);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtNumPersone->selectedText(), "tre");
    w.TxtNumPersone->setText("12");
    w.CmdInsPersone_Click();
    EXPECT_FALSE(w.FrInputPersone->isVisibleTo(&w));
    w.CmdSalvaPersone_Click();
    EXPECT_EQ(coversTotal(coversOfMonth(kDay)), 12);
    w.CmdUscita_Click();
    EXPECT_EQ(formregistry::find("AnalisiDiCarico"), nullptr);
}

// The incoming list's quick search: a typed search filters and recounts, Backspace brings every row
// back and recounts; a text put in the box without typing is taken out again. The returns row of
// the third totals frame pairs "Media Acquisto" with its figure, which reads "Totali" as designed.
TEST(StockAnalysisWindow, QuickSearchRecountsAndTheReturnsAverage) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 2, .price = 3.5});
    AnalysisSite::in({.barcode = "B2", .quantity = 1});
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    ASSERT_EQ(w.ListCarico->model().count(), 2);
    EXPECT_EQ(w.lblTotProdotti.at(0)->text(), "2");
    QLineEdit* box = w.TextCerca.at(3);
    ASSERT_EQ(w.CmbCampiRicerca.at(3)->currentText(), "Prodotto");
    QTest::keyClicks(box, "Pas");
    EXPECT_EQ(box->text(), "Pas");
    ASSERT_EQ(w.ListCarico->model().count(), 1);
    EXPECT_EQ(w.lblTotProdotti.at(0)->text(), "1");
    EXPECT_EQ(w.lblTotCosto.at(0)->text(), "1,00");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(w.ListCarico->model().count(), 2);
    EXPECT_EQ(w.lblTotProdotti.at(0)->text(), "2");
    EXPECT_EQ(w.lblTotCosto.at(0)->text(), "8,00");
    box->setText("Acqua");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(w.ListCarico->model().count(), 2);

    ASSERT_TRUE(w.LblTot.exists(28));
    EXPECT_EQ(w.LblTot.at(28)->text(), "Media Acquisto");
    ASSERT_TRUE(w.LblMediaAcquisto.exists(1));
    EXPECT_EQ(w.LblMediaAcquisto.at(1)->text(), "Totali");
    for (QLabel* l : {w.LblTot.at(28), w.LblMediaAcquisto.at(1)}) {
        EXPECT_EQ(l->parentWidget(), w.FrTotali.at(2));
        EXPECT_TRUE(l->isVisibleTo(&w));
    }
    w.CmdUscita_Click();
}

// The search section of the 1024x768 window: a barcode filters one search only, a document
// number is a prefix, the widen keys give one list the whole width (restoring the other first),
// the arrows move both dates without a search, and "Pulisci" blanks the filters and keeps the
// warehouse.
TEST(StockAnalysisWindow, SearchSectionWidenKeysArrowsAndClear) {
    AnalysisSite site;
    AnalysisSite::in({.number = "12"});
    AnalysisSite::in({.number = "123"});
    AnalysisSite::in({.barcode = "B2", .number = "12/B"});
    AnalysisSite::in({.number = "512"});
    AnalysisSite::in({.day = kDay.addDays(-40), .number = "12"});
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    const QString both = "Movimenti Magazzino" + QString(50, ' ') + "Vendite";
    EXPECT_EQ(w.TitoloListe->text(), both);
    // The two headings stand above the two lists, as drawn: the first word over the incoming
    // list, the last over the outgoing one.
    const auto headingsOverTheLists = [&] {
        QPalette ink = w.TitoloListe->palette();  // the site's colours may draw the heading in its background's
        ink.setColor(w.TitoloListe->foregroundRole(), Qt::red);
        w.TitoloListe->setPalette(ink);
        const QImage drawn = w.TitoloListe->grab().toImage();
        std::vector<int> inked;  // columns holding the heading's ink: a pixel apart from the empty right end's
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y) {
                const QColor c = drawn.pixelColor(x, y), empty = drawn.pixelColor(drawn.width() - 1, y);
                if (std::abs(c.red() - empty.red()) + std::abs(c.green() - empty.green()) + std::abs(c.blue() - empty.blue()) +
                        std::abs(c.alpha() - empty.alpha()) >
                    120) {
                    inked.push_back(x);
                    break;
                }
            }
        if (inked.empty()) return std::string("nothing drawn");
        int second = -1;  // the first inked column after a gap wider than 60 pixels
        for (size_t i = 1; i < inked.size(); ++i)
            if (inked[i] - inked[i - 1] > 60) second = inked[i];
        const int left = w.TitoloListe->mapTo(&w, QPoint(0, 0)).x();
        const int outLeft = w.ListaScarico->mapTo(&w, QPoint(0, 0)).x(), inRight = w.ListCarico->mapTo(&w, QPoint(w.ListCarico->width(), 0)).x();
        return left + inked.front() < inRight && second >= 0 && left + second >= outLeft && left + inked.back() < outLeft + w.ListaScarico->width()
                   ? std::string("over the lists")
                   : QString("second word at %1, outgoing list at %2").arg(second < 0 ? -1 : left + second).arg(outLeft).toStdString();
    };
    EXPECT_EQ(headingsOverTheLists(), "over the lists");
    QStringList kinds;
    for (int i = 0; i < w.CmbTipoDocumento->count(); ++i) kinds << w.CmbTipoDocumento->itemText(i);
    EXPECT_EQ(kinds, QStringList({"DDT", "Fattura", "Scontrino", "Carico senza Documento", "Requisizione", "-"}));
    EXPECT_EQ(w.CmbTipoDocumento->currentText(), " ");
    EXPECT_EQ(w.ListCarico->model().count(), 4) << "today's movements, of every warehouse";

    w.TxtNumDocumento->setText("12");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 3) << "12, 123 and 12/B";
    w.TxtCodiceBarre->setText("B2");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 1);
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 3) << "the barcode filtered one search only";

    const int searches = w.searches();
    w.ImgDataAvanti_Click();
    w.ImgDataAvanti_Click();
    EXPECT_EQ(w.MaskDal->date(), kDay.addDays(2));
    EXPECT_EQ(w.MaskAl->date(), kDay.addDays(2));
    EXPECT_EQ(w.searches(), searches);
    EXPECT_EQ(w.ListCarico->model().count(), 3);
    w.ImgDataIndietro_Click();
    EXPECT_EQ(w.MaskDal->date(), kDay.addDays(1));

    const auto state = [&] {
        return QString("%1 %2 %3 %4 | %5")
            .arg(w.ListCarico->isVisibleTo(&w) ? "in" : "-")
            .arg(w.ListCarico->width() > w.ListaScarico->width() ? "wide" : "")
            .arg(w.ListaScarico->isVisibleTo(&w) ? "out" : "-")
            .arg(w.ListaScarico->width() > w.ListCarico->width() ? "wide" : "")
            .arg(w.TitoloListe->text().simplified());
    };
    const QString normal = state();
    EXPECT_EQ(normal, "in  out  | Movimenti Magazzino Vendite");
    w.CmdAllargaEntrate_Click();
    EXPECT_EQ(state(), "in wide -  | Movimenti Magazzino");
    w.CmdAllargaUscite_Click();
    EXPECT_EQ(state(), "-  out wide | Vendite");
    w.CmdAllargaEntrate_Click();
    EXPECT_EQ(state(), "in wide -  | Movimenti Magazzino");
    w.CmdAllargaEntrate_Click();
    EXPECT_EQ(state(), normal);
    EXPECT_EQ(headingsOverTheLists(), "over the lists");

    w.CbMagazzino->setCurrentText("Bar");
    w.CbMagazzino_Click();
    w.Genere->setEditText("Secco");
    w.CmbCausale->setEditText("Reso");
    w.CmdClearRicerca_Click();
    for (QComboBox* c : {w.Genere, w.Fornitore, w.CmbMisura, w.CmbCliente, w.CmbCausale, w.CmbTipoDocumento, w.CmbReparti})
        EXPECT_EQ(c->currentText(), " ") << c->objectName().toStdString();
    EXPECT_EQ(w.TxtNumDocumento->text(), "");
    EXPECT_EQ(w.TxtIdMagazzino->text(), "1") << "the warehouse stays";
    EXPECT_EQ(w.CbMagazzino->currentText(), "Bar");
    w.CmdUscita_Click();
}

// --- The 800x600 layout's window ---

namespace {

struct Viewer : DocumentViewer {
    std::vector<DocumentViewRequest> asked;
    void open(const DocumentViewRequest& r) override { asked.push_back(r); }
};

struct Site800 : AnalysisSite {
    Site800() {
        DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (7, 'Rossi'), (8, 'Bianchi')");
        CaricaFornitoriRAM();
        RecordProdottoRam p = ProdottiRam()[1];
        p.Fornitore = "Rossi";
        p.CodFornitore = 7;
        ProdottiRam().replace(1, p);
    }
};

}  // namespace

// The incoming list: inclusive days, newest first, the units that count, the cost to the cent
// (halves to even), empty numbers as 0 with every row listed and totalled, the supplier's code kept.
TEST(StockAnalysis800, IncomingRowsAndTotals) {
    Site800 site;
    AnalysisSite::in({.day = kDay.addDays(-1), .quantity = 3, .price = 10.0, .unit = "pz", .supplier = 7, .packages = 1});
    AnalysisSite::in({.quantity = 1500, .price = 0.01, .unit = "gr", .time = "09:00"});
    AnalysisSite::in({.quantity = 0.5, .price = 10.0, .unit = "Kg", .packages = 2, .time = "11:00"});
    AnalysisSite::in({.barcode = "B2", .quantity = 1, .price = 1.125, .unit = "CF", .supplier = 99, .time = "12:00"});
    AnalysisSite::in({.barcode = "B2", .unit = "kg", .number = "empty", .time = "13:00"});
    DbPuntoCassa.exec("UPDATE MovimentiCarico SET Quantità = NULL, PrezzoAcquisto = NULL, Giacenza = NULL WHERE NumDocumento = 'empty'");
    AnalysisSite::in({.day = kDay.addDays(1), .quantity = 99});
    const MovementListLoad l = loadIncomingMovements(DayRange{kDay.addDays(-1), kDay}, {}, {}, false, "T");
    ASSERT_EQ(l.rows.size(), 5u);
    EXPECT_EQ(AnalysisSite::column(l.rows, 17), QStringList({"13:00", "12:00", "11:00", "09:00", "10:00"}));
    EXPECT_EQ(l.rows[0].Text, "12/03/24");
    EXPECT_EQ(l.rows[1].SubItems(5), "1,12");  // 1.125 to the even cent
    EXPECT_EQ(l.rows[1].SubItems(9), "");      // a supplier code no supplier has
    EXPECT_EQ(l.rows[4].SubItems(9), "Rossi");
    EXPECT_EQ(l.rows[4].Key, "7");
    EXPECT_EQ(l.rows[3].SubItems(9), "0");
    EXPECT_EQ(l.rows[4].SubItems(13), "B1");
    const MovementTotals& t = l.totals;
    EXPECT_EQ(t.articles, 5);
    EXPECT_DOUBLE_EQ(t.pieces, 3);
    EXPECT_DOUBLE_EQ(t.kilograms, 2);  // 1500 gr and 0,5 Kg; CF counts in no quantity
    EXPECT_DOUBLE_EQ(t.packages, 3);
    EXPECT_EQ(t.purchase, Currency::fromText("51.12"));
    EXPECT_EQ(t.averagePurchase, Currency::fromText("51.12") / 5.0);
    // Three pieces and two kilograms for 50 average 10.
    MovementTotals fifty;
    fifty.addQuantity("PZ", 3);
    fifty.addQuantity("KG", 2);
    fifty.addQuantity("CF", 7);
    fifty.purchase = Currency(50);
    fifty.setAverages();
    EXPECT_EQ(fifty.averagePurchase, Currency(10));
    // The product filters drop rows without a product once a name or category is given.
    EXPECT_EQ(loadIncomingMovements(DayRange{kDay, kDay}, {}, {"PAS", "", ""}, false, "T").rows.size(), 2u);
    EXPECT_TRUE(loadIncomingMovements(DayRange{kDay, kDay.addDays(-1)}, {}, {}, false, "T").rows.empty());
}

// A unit of measure is read in either form: its keyword or the station's word for it (an English
// station's items made with "PCS", "G" or "L" count as pieces, grams and litres, as "PZ", "GR" and
// "LT" do); a unit that is neither counts where each list's rule puts it.
TEST(StockAnalysis, UnitsReadInTheirKeywordOrTheStationsWord) {
    AnalysisSite site;
    site.useEnglish({{"Pz", "Pcs"}, {"GR", "G"}, {"LT", "L"}});
    parolechiavetradotte(Traduci);
    struct Case {
        const char* unit;
        double pieces, kilograms, litres;  // of a quantity of 1000
    } cases[] = {{"PZ", 1000, 0, 0}, {"Pcs", 1000, 0, 0}, {"GR", 0, 1, 0}, {"g", 0, 1, 0}, {"LT", 0, 0, 1000},
                 {"L", 0, 0, 1000},  {"KG", 0, 1000, 0}};
    for (const Case& c : cases) {
        GroupTotals g;
        g.addQuantity(c.unit, 1000);
        MovementTotals m;
        m.addQuantity(c.unit, 1000);
        for (const auto& [pieces, kilograms, litres] : {std::tuple{g.pieces, g.kilograms, g.litres}, std::tuple{m.pieces, m.kilograms, m.litres}}) {
            EXPECT_DOUBLE_EQ(pieces, c.pieces) << c.unit;
            EXPECT_DOUBLE_EQ(kilograms, c.kilograms) << c.unit;
            EXPECT_DOUBLE_EQ(litres, c.litres) << c.unit;
        }
    }
    MovementTotals other;
    other.addQuantity("CF", 7);  // the outgoing and incoming lists count it in no quantity
    EXPECT_DOUBLE_EQ(other.pieces + other.kilograms + other.litres, 0);
}

// The search section's boxes as the window's load fills them: a supplier without a name left out
// and one of blanks kept, a causal of both tables offered twice, the product names ending with the
// table's spare entry; on an English station the invoice and "Appunti" in English while the fixed
// causal words stay as written, and the invoice chosen in English finds the sales stored under its
// keyword.
TEST(StockAnalysis800, FilterBoxesAsTheLoadFillsThem) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        Site800 site;
        if (english) {
            site.useEnglish({{"Appunti", "Notes"}, {"Scontrino", "Receipt"}, {"Fattura", "Invoice"}});
            parolechiavetradotte(Traduci);  // the keywords as a station started in English has them
        }
        AnalysisSite::out("B1", "Fattura", 2, "PZ", 10);
        AnalysisSite::out("B1", "Vendita", 1, "PZ", 5);
        DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (9, NULL), (10, '   ')");
        DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Reso'), ('Omaggio')");
        DbStoricoCassa.exec("INSERT INTO TabCausaliBolle (Descrizione) VALUES ('Omaggio')");
        AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
        w.Show();
        EXPECT_EQ(entries(w.Fornitore), QStringList({"", "   ", "Bianchi", "Rossi"}));
        const QString invoice = english ? "Invoice" : "Fattura";
        EXPECT_EQ(entries(w.CmbCausale), QStringList({" ", invoice, "Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT",
                                                      "Vendita", "Omaggio", "Reso", "Omaggio"}));
        EXPECT_EQ(entries(w.CmbCliente).mid(0, 2), QStringList({"", english ? "Notes" : "Appunti"}));
        w.CmbCausale->setCurrentIndex(1);
        w.CmdCercaMovimentiCarico_Click();
        EXPECT_EQ(w.ListaScarico->model().count(), 1);
        const QStringList products = entries(w.Descrizione);
        ASSERT_EQ(products.size(), ProdottiRam().ubound() + 1);
        EXPECT_EQ(products.first(), " ");
        EXPECT_EQ(products.last(), ProdottiRam()[ProdottiRam().ubound()].Descrizione);
        EXPECT_TRUE(products.contains("Acqua"));
        for (const QComboBox* c : {w.CbTaglie, w.Cmbcolore, w.CmbMisura}) EXPECT_LE(c->count(), 1) << c->objectName().toStdString();
        w.CmdUscita_Click();
    }
}

// A source that cannot be read is logged under its own loader; what the loader had offered before
// the failure stays, and the window's load goes on with the other boxes.
TEST(StockAnalysis800, FilterLoaderThatFailsKeepsWhatItOffered) {
    Site800 site;
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Reso')");
    DbStoricoCassa.exec("DROP TABLE TabCausaliBolle");
    DbPuntoCassa.exec("ALTER TABLE Fornitori RENAME TO FornitoriAltrove");
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    EXPECT_EQ(entries(w.CmbCausale), QStringList({" ", parolaChiave("Fattura"), "Scontrino", "Vendita Cliente", "Storno",
                                                  "Fatt. da DDT", "Vendita", "Reso"}));
    EXPECT_EQ(entries(w.Fornitore), QStringList({""}));
    EXPECT_EQ(entries(w.Descrizione).value(0), " ");
    const QString log = site.siteErrorLog();
    EXPECT_TRUE(log.contains("CaricaCboCausali")) << log.toStdString();
    EXPECT_TRUE(log.contains("CaricaFornitori")) << log.toStdString();
    EXPECT_FALSE(log.contains("Form_Load")) << log.toStdString();
    w.CmdUscita_Click();
    DbPuntoCassa.exec("ALTER TABLE FornitoriAltrove RENAME TO Fornitori");
}

// The search section: one bound condition per set box, the barcode cleaned and the box emptied, an
// unknown supplier as code 0; the summary per product; the clicks; the quick search; the prints.
TEST(StockAnalysis800, WindowSearchSummaryClicksQuickSearchAndPrints) {
    Site800 site;
    DbBar.exec("INSERT INTO GeneriMagazzino (Descrizione, eliminato) VALUES (' Secco', 0), ('Vecchio', 1), ('Bevande', 0)");
    resetCustomerTable();
    AnalysisSite::in({.quantity = 2, .price = 3.5, .supplier = 7});
    AnalysisSite::in({.barcode = "1234", .kind = "Carico senza Documento", .quantity = 1, .supplier = 8});
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("ZZ", "Battuta Diretta", 1, "PZ", 0);
    DbPuntoCassa.exec("UPDATE MovimentiScarico SET PrezzoVendita = NULL, TipoDocumento = 'Scontrino', NumDocumento = '44' "
                      "WHERE CodBarre = 'ZZ'");
    DbPuntoCassa.exec("UPDATE MovimentiScarico SET OraCarico = '11:05:42' WHERE CodBarre = 'B1'");  // the till's form
    Viewer viewer;
    setDocumentViewer(&viewer);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    EXPECT_EQ(w.searches(), 1);
    EXPECT_EQ(w.MaskDal->date(), kDay);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_FALSE(w.SSTab1->isTabVisible(0));
    QStringList genres;
    for (int i = 0; i < w.Genere->count(); ++i) genres << w.Genere->itemText(i);
    EXPECT_EQ(genres, QStringList({"", "Bevande", " Secco"}));
    EXPECT_EQ(w.CmbCliente->itemText(1), "Appunti");
    ASSERT_EQ(w.ListCarico->model().count(), 2);
    ASSERT_EQ(w.ListaScarico->model().count(), 2);
    EXPECT_EQ(w.lblTotCosto.at(0)->text(), "8,00");
    EXPECT_EQ(w.lblTotVendita.at(0)->text(), "10,00");  // the row without a sale adds 0
    EXPECT_FALSE(w.lblTotQtaKg.at(0)->isVisibleTo(&w));
    const std::vector<ListItem> out = w.ListaScarico->model().items();
    EXPECT_EQ(out[1].SubItems(3), "Tastiera Cassa");
    EXPECT_EQ(AnalysisSite::column(out, 2), QStringList({"11:05", "11:00"}));  // the time to the minute
    EXPECT_EQ(out[1].SubItems(12), "0");

    // Summary: every product of the table, its loads and sales by barcode; a supplier keeps only
    // its own products (the name's case counts here, not in the condition).
    const std::vector<ListItem> sums = w.ListaProdotti->model().items();
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(AnalysisSite::column(sums, 1), QStringList({"Acqua", "Pasta"}));
    EXPECT_EQ(sums[0].SubItems(2), "2");
    EXPECT_EQ(sums[0].SubItems(3), "7");
    EXPECT_EQ(sums[0].SubItems(5), "10");
    EXPECT_EQ(sums[0].SubItems(7), "7");
    EXPECT_EQ(AnalysisSite::column({sums[1]}, 2), QStringList({"0"}));
    w.Fornitore->setEditText("ROSSI");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 1);  // code 7 found whatever the case
    EXPECT_TRUE(w.ListaProdotti->model().items().empty());
    w.Fornitore->setEditText("Nessuno");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 0);
    w.CmdClearRicerca_Click();
    EXPECT_EQ(w.Fornitore->currentText(), " ");
    w.TxtCodiceBarre->setText(QString::fromUtf8("§1234+\r"));
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");
    ASSERT_EQ(w.ListCarico->model().count(), 1);
    w.CmdClearRicerca_Click();
    w.CmbCausale->setEditText("l'olio%");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 0);
    w.CmdClearRicerca_Click();
    w.CmdCercaMovimentiCarico_Click();

    // Clicks hand the viewer the row's document: a load with its stored supplier code.
    w.ListCarico->model().item(2).Selected = true;
    w.ListCarico_Click();
    w.ListaScarico->model().item(2).Selected = true;
    w.ListaScarico_Click();
    ASSERT_EQ(viewer.asked.size(), 2u);
    EXPECT_EQ(viewer.asked[0].kind, "Carico=Carico senza Documento");
    EXPECT_EQ(viewer.asked[0].date, "12/03/24");
    EXPECT_EQ(viewer.asked[0].supplierCode, "8");
    EXPECT_EQ(viewer.asked[1].kind, "Scontrino");
    EXPECT_EQ(viewer.asked[1].number, "44");
    setDocumentViewer(nullptr);

    // Quick search on the incoming list, key by key.
    w.CmbCampiRicerca.at(3)->setCurrentIndex(1);  // "Prodotto"
    w.TextCerca_KeyPress(3, 'a');
    EXPECT_EQ(TestoRicercaVeloce, "a");
    EXPECT_EQ(w.ListCarico->model().count(), 1);
    w.TextCerca_KeyPress(3, 13);  // Enter after text: no row holds "a\r", text and box emptied
    EXPECT_EQ(TestoRicercaVeloce, "");
    w.TextCerca_KeyPress(3, ' ');
    EXPECT_EQ(TestoRicercaVeloce, " ");
    w.TextCerca_KeyPress(3, 8);
    EXPECT_EQ(TestoRicercaVeloce, "");
    for (auto [width, after] : {std::pair{100, 1500}, {101, 101}}) {
        w.ListaScarico->model().column(5).Width = width;
        w.CmbCampiRicerca.at(0)->setCurrentIndex(4);
        w.CmbCampiRicerca_Click(0);
        EXPECT_EQ(w.ListaScarico->model().column(5).Width, after);
    }

    // Prints: titles, the incoming totals lines, the outgoing sums and the products' column sums.
    // Each preview keeps its settings; the outgoing print's fewer totals leave the incoming
    // print's totals all shown.
    w.CmdCercaMovimentiCarico_Click();
    std::vector<PrintJob> jobs;
    std::vector<int> shownTotals;
    setPreviewPresenter([&](PreviewModel& p) {
        jobs.push_back(p.job);
        shownTotals.push_back(int(std::count_if(p.totali.begin(), p.totali.end(), [](const auto& t) { return t.visible; })));
        p.Salvaimpostazionistampa();  // as printing it or looking at its pages does
    });
    w.CmdStampaEntrate_Click();
    w.CmdStampaUscite_Click();
    w.CmdStampaProdotti_Click();
    w.CmdStampaEntrate_Click();
    setPreviewPresenter(nullptr);
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(shownTotals, std::vector<int>({4, 2, 5, 4}));
    EXPECT_EQ(jobs[0].array[0].Testo[5], "Stampa del 12/03/2024     STAMPA ENTRATE MAGAZZINO");
    EXPECT_EQ(jobs[0].array[3].Testo[3], "Totale Costo: 8,00");
    EXPECT_EQ(jobs[0].array[3].Testo[5], "*");
    EXPECT_EQ(jobs[1].array[0].Testo[5], "Stampa del 12/03/2024     STAMPA USCITE MAGAZZINO");
    EXPECT_EQ(jobs[1].array[3].Testo[1], "Totale Pezzi: 3,00");
    EXPECT_EQ(jobs[1].array[3].Testo[2], "Totale Vendite: 10,00");
    EXPECT_EQ(jobs[2].array[0].Testo[5], "STAMPA PRODOTTI CARICATI E VENDUTI dal: 12/03/2024 Al 12/03/2024");
    EXPECT_EQ(jobs[2].array[3].Testo[1], "Totale Qtà Car.: 2");
    EXPECT_EQ(jobs[2].array[3].Testo[2], "Totale Costo Car.: 7,00");
    EXPECT_EQ(jobs[2].array[3].Testo[4], "Totale Vendita: 10,00");
    EXPECT_EQ(jobs[2].array[3].Testo[5], "Totale Giacenza: 8");  // both listed products hold 4
    // The load totals centred, the sale and stock totals to the right.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(jobs[2].array[3].Allineamento[k], k <= 2 ? 1 : 2) << k;
    w.ListaProdotti->model().setItems({});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaProdotti_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessuna Voce Selezionata.    Stampa interrotta");
    }
    w.CmdUscita_Click();
    EXPECT_EQ(formregistry::find("AnalisiDiCarico800x600"), nullptr);
}

// A till sale booked by the till's own writer (its time to the second) is listed and printed by
// the outgoing movements to the minute, and summed by the print.
TEST(StockAnalysis800, TillSaleIsListedAndPrintedToTheMinute) {
    AnalysisSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (1, 'B1', 'Acqua', 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('B1', 10, 'PZ')");
    bookTillSale(kDay, 1, QTime(11, 5, 42), 1, "3.00", {tillRow("2", "Acqua", "1,50", "1", "3,00", "1", "B1")}, "12/03/2024*11:05:42*-1");
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(w.ListaScarico->model().item(1).SubItems(2), "11:05");
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    w.CmdStampaUscite_Click();
    setPreviewPresenter(nullptr);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].ListaAnteprimaStampa.count(), 1);
    EXPECT_EQ(printed[0].ListaAnteprimaStampa.item(1).SubItems(2), "11:05");
    EXPECT_EQ(printed[0].job.array[3].Testo[1], "Totale Pezzi: 2,00");
    EXPECT_EQ(printed[0].job.array[3].Testo[2], "Totale Vendite: 3,00");
    w.CmdUscita_Click();
}

// The outgoing print sums the list's own quantity and sale cells: 2 and 3,5, 10,00 and 1.234,50.
TEST(StockAnalysis800, OutgoingPrintSumsTheListedRows) {
    AnalysisSite site;
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B2", "Vendita", 3.5, "PZ", 1234.5);
    ListModel outgoing;
    outgoing.setItems(loadOutgoingMovements(DayRange{kDay, kDay}, {}, {}, "T").rows);
    const PrintJob job = outgoingPrintJob(kDay, "     STAMPA USCITE MAGAZZINO", kDay, kDay, "Rossi", "", "", outgoing, "");
    EXPECT_EQ(job.array[0].Testo[6], "Selezioni: 12/03/2024 - 12/03/2024 - Rossi");
    EXPECT_EQ(job.array[3].Testo[1], "Totale Pezzi: 5,50");
    EXPECT_EQ(job.array[3].Testo[2], "Totale Vendite: 1.244,50");
    EXPECT_EQ(job.array[3].Testo[3], "*");
}

// Kilograms sold in the period stand in the outgoing totals frame and print as a third totals line
// with that frame's figure; the print carries the list's first 27 columns, not "Num. Doc." and
// "Data Doc.".
TEST(StockAnalysis800, OutgoingPrintTakesTheKilogramsTheFrameShows) {
    AnalysisSite site;
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B2", "Vendita", 1.5, "KG", 6);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    ASSERT_EQ(w.ListaScarico->model().count(), 2);
    ASSERT_TRUE(w.lblTotQtaKg.at(1)->isVisibleTo(&w));
    const QString kilograms = w.lblTotQtaKg.at(1)->text();
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    w.CmdStampaUscite_Click();
    setPreviewPresenter(nullptr);
    ASSERT_EQ(printed.size(), 1u);
    const PrintJob& job = printed[0].job;
    EXPECT_EQ(job.array[3].Testo[1], "Totale Pezzi: 3,50");
    EXPECT_EQ(job.array[3].Testo[2], "Totale Vendite: 16,00");
    EXPECT_EQ(job.array[3].Testo[3], "Totale Kg: " + kilograms);
    EXPECT_EQ(job.array[3].Testo[4], "*");
    EXPECT_EQ(job.array[0].Testo[6], "Selezioni: 12/03/2024 - 12/03/2024");
    EXPECT_EQ(printed[0].TxtNumeroCampi, "27");
    EXPECT_EQ(printed[0].TxtNomePerSalvataggio, "File_" + outgoingPrintSettings());  // its own, apart from the incoming print's
    w.CmdUscita_Click();
}

// A quantity or sale cell that holds no number asks, cell by cell: "Ignora" leaves that cell out of
// the sums, "Riprova" asks again, "Termina" ends the print with no preview. Both screens' windows.
template <class Window>
void outgoingPrintAsksAboutACellThatHoldsNoNumber() {
    AnalysisSite site;
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B2", "Vendita", 3.5, "PZ", 1234.5);
    Window& w = form<Window>();
    w.Show();
    if constexpr (std::is_same_v<Window, AnalisiDiCarico>) w.CmdCercaMovimentiCarico_Click();
    ListModel& rows = w.ListaScarico->model();
    ASSERT_EQ(rows.count(), 2);
    int blanked = 0;
    for (int i = 1; i <= rows.count(); ++i)
        if (rows.item(i).SubItems(7) == "2") {
            rows.item(i).setSubItems(7, "");
            ++blanked;
        }
    ASSERT_EQ(blanked, 1);
    std::vector<PrintJob> jobs;
    setPreviewPresenter([&](PreviewModel& p) { jobs.push_back(p.job); });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        w.CmdStampaUscite_Click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "))
            << script.shown()[0].texts["LblTitolo"].toStdString();
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
    }
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].array[3].Testo[1], "Totale Pezzi: 3,50");
    EXPECT_EQ(jobs[0].array[3].Testo[2], "Totale Vendite: 1.244,50");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.CmdStampaUscite_Click();
    }
    EXPECT_EQ(jobs.size(), 1u);
    setPreviewPresenter(nullptr);
    EXPECT_TRUE(site.siteErrorLog().contains("CmdStampaUscite_Click"));
    w.CmdUscita_Click();
}

// A sale cell that holds no number, answered "Ignora", adds nothing to "Totale Vendite": the print
// sums what the list shows.
TEST(StockAnalysis800, OutgoingPrintLeavesOutASaleCellIgnored) {
    AnalysisSite site;
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("B2", "Vendita", 3.5, "PZ", 1234.5);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    ListModel& rows = w.ListaScarico->model();
    ASSERT_EQ(rows.count(), 2);
    for (int i = 1; i <= rows.count(); ++i)
        if (rows.item(i).SubItems(7) == "3,5") rows.item(i).setSubItems(12, "");
    std::vector<PrintJob> jobs;
    setPreviewPresenter([&](PreviewModel& p) { jobs.push_back(p.job); });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        w.CmdStampaUscite_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    setPreviewPresenter(nullptr);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].array[3].Testo[1], "Totale Pezzi: 5,50");
    EXPECT_EQ(jobs[0].array[3].Testo[2], "Totale Vendite: 10,00");
    w.CmdUscita_Click();
}

TEST(StockAnalysis800, OutgoingPrintAsksAboutACellThatHoldsNoNumber) { outgoingPrintAsksAboutACellThatHoldsNoNumber<AnalisiDiCarico800x600>(); }
TEST(StockAnalysisWindow, OutgoingPrintAsksAboutACellThatHoldsNoNumber) { outgoingPrintAsksAboutACellThatHoldsNoNumber<AnalisiDiCarico>(); }

// The inventory pickers of the reconciliation and of the value per centre: a pick sets its own
// tab's start date only; a description typed that no inventory has keeps the date, says so, and
// leaves the pickers' lists as they were.
TEST(StockAnalysisWindow, InventoryPickersSetTheirTabsStartDate) {
    AnalysisSite site;
    ASSERT_EQ(registerInventory(QDateTime(QDate(2024, 1, 31), QTime(0, 0)), "Gennaio", "0", {}), InventoryResult::Stored);
    ASSERT_EQ(registerInventory(QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "Febbraio", "0", {}), InventoryResult::Stored);
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    const QDate end = w.DataFinInv->date(), centreTo = w.DataAlRecRep->date();
    ASSERT_EQ(w.CmbInventari->count(), 2);
    // Each pick shows one notice; picked from the list, or typed and confirmed with Enter.
    auto notice = [](QComboBox* c, const QString& text, bool typed) {
        ModalScript script;
        script.expect("frmInfo");
        if (typed) {
            c->setFocus();
            c->lineEdit()->selectAll();
            QTest::keyClicks(c, text);
            QTest::keyClick(c, Qt::Key_Return);
        } else {
            c->setCurrentIndex(c->findText(text));
            emit c->activated(c->currentIndex());
        }
        EXPECT_EQ(script.shown().size(), 1u) << text.toStdString();
        return script.shown().value(0).texts["lblMsg"];
    };
    struct Case {
        QComboBox* combo;
        const char* text;
        bool typed;
        const char* shown;
        QDate reconciliationFrom, centreFrom;
    };
    const QDate jan(2024, 1, 31), feb(2024, 2, 29), centreFrom = w.DataDalRecRep->date();
    for (const Case& c : {Case{w.CmbInventari, "Gennaio", false, "Gennaio", jan, centreFrom},
                          Case{w.CmbInventariRep, "Febbraio", false, "Febbraio", jan, feb},
                          Case{w.CmbInventari, "Nessuno", true, "Inventario non trovato", jan, feb},
                          Case{w.CmbInventariRep, "Nessuno", true, "Inventario non trovato", jan, feb},
                          // a stored description typed in other letters is that inventory
                          Case{w.CmbInventari, "febbraio", true, "Febbraio", feb, feb}}) {
        EXPECT_EQ(notice(c.combo, c.text, c.typed), c.shown) << c.text;
        EXPECT_EQ(c.combo->count(), 2) << "a typed description is no inventory of the list";
        EXPECT_EQ(w.DataIniInv->date(), c.reconciliationFrom) << c.text;
        EXPECT_EQ(w.DataDalRecRep->date(), c.centreFrom) << c.text;
        EXPECT_EQ(w.DataFinInv->date(), end);
        EXPECT_EQ(w.DataAlRecRep->date(), centreTo);
    }
}

// A stored sale to the half cent goes to the even cent on the outgoing list, as the row's cost
// does: 1,125 is 1,12 and 0,375 is 0,38; the sale total adds the rounded rows.
TEST(StockAnalysis800, OutgoingSalesToTheHalfCentGoToTheEvenCent) {
    AnalysisSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (1, 'B1', 'Acqua', 1)");
    AnalysisSite::out("B1", "Vendita", 1, "PZ", 1.125);
    AnalysisSite::out("B1", "Vendita", 1, "PZ", 0.375);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    QStringList sales = AnalysisSite::column(w.ListaScarico->model().items(), 12);
    sales.sort();
    EXPECT_EQ(sales, QStringList({"0,38", "1,12"}));
    EXPECT_EQ(w.lblTotVendita.at(0)->text(), "1,50");
    w.CmdUscita_Click();
}

// The captions of the search section and of the totals frames are written in the second title
// colour; the two reconciliation lists take the station's list font; the per-product list opens
// with its designed widths (the supplier and barcode columns hidden, the product in view).
TEST(StockAnalysisWindow, CaptionColoursListFontsAndProductWidths) {
    AnalysisSite site;
    interfaceSettings().ListTitleColor2 = 0x00AA00;
    interfaceSettings().FontLista.Font = "Tahoma";
    interfaceSettings().FontLista.Grandezza = 13;
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    const WinColor title(0x00AA00);
    int captions = 0;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        const QString name = l->objectName();
        const int index = l->property("index").isValid() ? l->property("index").toInt() : -1;
        if ((name == "Label1" && index >= 0 && index <= 10) || (name == "LblColore" && index == 4) ||
            (name == "LblMateriale" && index == 6)) {
            EXPECT_EQ(foreColor(l), title) << name.toStdString() << " " << index;
            ++captions;
        }
    }
    EXPECT_EQ(captions, 12);  // Label1 0 to 4 and 6 to 10, LblColore(4), LblMateriale(6)
    for (int i = 0; i <= 27; ++i)
        if (w.LblTot.exists(i)) EXPECT_EQ(foreColor(w.LblTot.at(i)), title) << "LblTot " << i;
    for (QLabel* l : {w.lblTotProdotti.at(0), w.lblTotProdotti.at(1), w.lblTotQtaPz.at(0), w.lblTotQtaPz.at(3), w.lblTotQtaKg.at(2),
                      w.lblTotQtaLt.at(1), w.lblTotVendita.at(0), w.lblTotCosto.at(0), w.LblMediaVendita.at(1), w.LblTotColli.at(1),
                      w.LblMediaAcquisto.at(0)})
        EXPECT_EQ(foreColor(l), title) << l->objectName().toStdString();
    for (ListView* v : {w.LstReconciliation, w.LstRecRep}) {
        EXPECT_EQ(v->model().Font.Name, "Tahoma") << v->objectName().toStdString();
        EXPECT_EQ(v->model().Font.Size, 13) << v->objectName().toStdString();
    }
    QList<int> widths;
    for (int c = 1; c <= 8; ++c) widths << w.ListaProdotti->model().column(c).Width;
    EXPECT_EQ(widths, QList<int>({4000, 4000, 1000, 1400, 1000, 1400, 0, 0}));
    w.CmdUscita_Click();
}

// The four lists take the station's list font, the combined list of the hidden tab too; a width
// stored for a column replaces its designed one, also a column narrowed out of sight and left so
// with "Esci", which the next opening shows narrowed as it was left.
TEST(StockAnalysis800, ListsTakeTheListFontAndTheStoredWidths) {
    Site800 site;
    interfaceSettings().FontLista.Font = "Tahoma";
    interfaceSettings().FontLista.Grandezza = 13;
    ScriviIni(listeIniPath(), smallLayoutSection("ListCarico"), "Campo2", "0");
    ScriviIni(listeIniPath(), smallLayoutSection("ListCarico"), "Campo1", "1200");
    for (int opening = 0; opening < 2; ++opening) {
        AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
        w.Show();
        for (ListView* v : {w.ListCarico, w.ListaScarico, w.ListaProdotti, w.ListaUnica}) {
            EXPECT_EQ(v->model().Font.Name, "Tahoma") << v->objectName().toStdString();
            EXPECT_EQ(v->model().Font.Size, 13) << v->objectName().toStdString();
        }
        EXPECT_EQ(w.ListCarico->model().column(1).Width, 1200) << opening;
        EXPECT_EQ(w.ListCarico->model().column(2).Width, 0) << opening;  // "Prodotto", designed 1900
        EXPECT_EQ(w.ListCarico->model().column(3).Width, 1200) << opening;  // no stored width: as designed
        w.CmdUscita_Click();
    }
}

// A load without quantity or cost is listed with 0 in both cells and adds nothing to its product's
// sums; a load keyed "b1" is listed under its product's barcode and counts for it, while a sale
// stored under "b1" keeps its own barcode and adds nothing to the product "B1".
TEST(StockAnalysis800, SummarySumsTheProductsOwnRows) {
    Site800 site;
    AnalysisSite::in({.quantity = 2, .price = 3.5, .supplier = 7});
    AnalysisSite::in({.quantity = 5, .price = 1.0, .number = "empty"});
    DbPuntoCassa.exec("UPDATE MovimentiCarico SET Quantità = NULL, PrezzoAcquisto = NULL WHERE NumDocumento = 'empty'");
    AnalysisSite::in({.barcode = "b1", .quantity = 9, .price = 1.0, .number = "case"});
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalysisSite::out("b1", "Vendita", 4, "PZ", 20);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    for (const ListItem& row : w.ListCarico->model().items()) {
        EXPECT_EQ(row.SubItems(13), "B1");
        EXPECT_TRUE(isRegionalNumber(row.SubItems(3))) << qPrintable(row.SubItems(3));
        EXPECT_TRUE(isRegionalNumber(row.SubItems(5))) << qPrintable(row.SubItems(5));
    }
    const std::vector<ListItem> sums = w.ListaProdotti->model().items();
    ASSERT_FALSE(sums.empty());
    EXPECT_EQ(sums[0].SubItems(8), "B1");
    EXPECT_EQ(QStringList({sums[0].SubItems(2), sums[0].SubItems(3), sums[0].SubItems(4), sums[0].SubItems(5)}),
              QStringList({"11", "16", "2", "10"}));
    w.CmdUscita_Click();
}

// The summary reads the lists as they stand, as the large window's does: a requisition into the
// warehouse counts with the purchases, a supplier's credit note takes its goods and value off; a
// listed product's cell that holds no number reads "0" in its list and adds nothing.
TEST(StockAnalysis800, SummaryCountsRequisitionsAndZeroesCellsThatAreNoNumber) {
    Site800 site;
    AnalysisSite::in({.quantity = 2, .price = 3.5});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 1, .price = 1.0, .warehouse = 1, .state = "-->Cucina"});
    AnalysisSite::in({.kind = "Nota di credito", .quantity = 1, .price = 2.0});
    AnalysisSite::out("B1", "Vendita", 2, "PZ", 10);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    ASSERT_EQ(w.ListCarico->model().count(), 3);
    std::vector<ListItem> sums = w.ListaProdotti->model().items();
    ASSERT_FALSE(sums.empty());
    EXPECT_EQ(sums[0].SubItems(8), "B1");
    EXPECT_EQ(QStringList({sums[0].SubItems(2), sums[0].SubItems(3)}), QStringList({"2", "6"}));  // 2 + 1 - 1; 7 + 1 - 2

    ListModel& in = w.ListCarico->model();
    int bought = 0;
    for (int i = 1; i <= in.count(); ++i)
        if (in.item(i).SubItems(14) == "DDT") bought = i;
    ASSERT_GT(bought, 0);
    in.item(bought).setSubItems(3, "x");
    w.ListaScarico->model().item(1).setSubItems(7, "y");
    w.CaricaListaProdotti();
    EXPECT_EQ(in.item(bought).SubItems(3), "0");
    EXPECT_EQ(w.ListaScarico->model().item(1).SubItems(7), "0");
    sums = w.ListaProdotti->model().items();
    EXPECT_EQ(QStringList({sums[0].SubItems(2), sums[0].SubItems(4)}), QStringList({"0", "0"}));
    w.CmdUscita_Click();
}

// The incoming totals in the station's number form: counts and pieces grouped with no decimals,
// the purchases' kilograms with two decimals, the other groups' with three; the recount after a
// quick search shows them alike. The loading bar runs to the rows read even when a product filter
// lists none of them.
TEST(StockAnalysisWindow, IncomingTotalsInTheStationsNumberForm) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 1234, .price = 1.0});
    AnalysisSite::in({.quantity = 1.5, .unit = "KG"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 500, .unit = "GR", .warehouse = 0, .state = "-->Bar"});
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    ASSERT_EQ(w.ListCarico->model().count(), 3);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(w.lblTotProdotti.at(0)->text(), "2") << pass;
        EXPECT_EQ(w.lblTotQtaPz.at(0)->text(), "1.234") << pass;
        EXPECT_EQ(w.lblTotQtaKg.at(0)->text(), "1,50") << pass;
        EXPECT_EQ(w.lblTotQtaKg.at(2)->text(), "0,500") << pass;
        w.CalcolaTotali();
    }
    w.ProgressBar1->setMaximum(7);
    w.Descrizione->setEditText("NESSUNO");
    EXPECT_EQ(w.Descrizione->currentText(), "NESSUNO");
    w.CmdCercaMovimentiCarico_Click();
    EXPECT_EQ(w.ListCarico->model().count(), 0);
    EXPECT_EQ(w.ProgressBar1->maximum(), 3);
    w.CmdUscita_Click();
}

// The reconciliation tab's "Cerca": one row per department and the totals row; an inventory that
// is not there says so and leaves the rows shown before.
TEST(StockAnalysisWindow, ReconciliationSearchFillsItsListOrSaysTheInventoryIsMissing) {
    AnalysisSite site;
    ASSERT_EQ(registerInventory(QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "Inv", "0", {}), InventoryResult::Stored);
    AnalysisSite::in({.quantity = 10, .price = 1.0, .vat = "22"});
    AnalysisSite::in({.kind = "Requisizione", .quantity = 2, .state = "-->Bar"});
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    w.CmbInventari->setEditText("Inv");
    w.DataIniInv->setDate(QDate(2024, 3, 1));
    w.DataFinInv->setDate(kDay);
    w.CmdCercaRiconciliazione_Click();
    const ListModel& m = w.LstReconciliation->model();
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(AnalysisSite::column(m.items(), 0), QStringList({"Bar", "Cucina", "Totali"}));
    EXPECT_EQ(m.item(1).SubItems(2), "12,20");  // gross purchases
    EXPECT_EQ(m.item(1).SubItems(3), "10,00");
    EXPECT_EQ(m.item(1).SubItems(4), "8,00");  // closing: 0 + 10 - 2
    EXPECT_EQ(m.item(1).SubItems(5), "2,00");
    EXPECT_EQ(m.item(1).SubItems(6), "2,00");  // no covers: one
    EXPECT_EQ(m.item(2).SubItems(3), "0");
    EXPECT_EQ(m.item(3).SubItems(4), "8,00");
    w.CmbInventari->setEditText("Nessuno");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdCercaRiconciliazione_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Inventario non trovato");
    }
    EXPECT_EQ(m.count(), 3);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    w.CmdUscita_Click();
}

// The cells of an incoming row as the window lists it: quantity and unit cost as plain numbers,
// the value as an amount cut to the cent as the goods receipt shows the row (1,5 x 2,25 is 3,375,
// 3,37), the product's current data, a supplier code that is no number "0" and
// one of no supplier an empty cell, the warehouse by its name.
TEST(StockAnalysisWindow, IncomingRowCells) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 1.5, .price = 2.25, .unit = "KG", .warehouse = 2, .supplier = 999});
    AnalysisSite::in({.barcode = "ZZ", .time = "09:00"});
    AnalisiDiCarico& w = form<AnalisiDiCarico>();
    w.Show();
    const ListModel& m = w.ListCarico->model();
    ASSERT_EQ(m.count(), 2);
    const ListItem& a = m.item(1);
    const struct {
        int column;
        const char* text;
    } cells[] = {{0, "12/03/2024"}, {1, "10:00"}, {2, "DDT"}, {3, "1"}, {4, "Acqua"}, {5, "1,5"}, {6, "KG"}, {7, "2,25"},
                 {8, "3,37"}, {10, "Bar"}, {11, "Bevande"}, {13, ""}, {14, "0"}, {18, "3"}, {19, "4"}, {22, "Cucina"}};
    for (const auto& c : cells) EXPECT_EQ(a.cell(c.column), c.text) << c.column;
    const ListItem& b = m.item(2);  // a barcode the product table does not hold
    for (int c : {4, 10, 11, 12}) EXPECT_EQ(b.cell(c), "") << c;
    EXPECT_EQ(b.cell(13), "0");
    EXPECT_EQ(b.cell(19), "0");
    w.CmdUscita_Click();
}

// The totals frames show their counts and quantities in the number form of the station: digits
// grouped, no decimals for rows and pieces, two for kilograms and litres.
TEST(StockAnalysis800, TotalsFramesGroupTheirDigitsAndKeepTheirDecimals) {
    AnalysisSite site;
    AnalysisSite::in({.quantity = 1500, .unit = "PZ"});
    AnalysisSite::in({.quantity = 1.5, .unit = "KG", .time = "11:00"});
    AnalysisSite::out("B1", "Vendita", 2500, "PZ", 10);
    AnalysisSite::out("B2", "Vendita", 1.5, "KG", 6);
    AnalysisSite::out("B2", "Vendita", 1234, "LT", 1);
    AnalisiDiCarico800x600& w = form<AnalisiDiCarico800x600>();
    w.Show();
    const std::pair<QLabel*, const char*> shown[] = {
        {w.lblTotProdotti.at(0), "2"},     {w.lblTotQtaPz.at(0), "1.500"}, {w.lblTotQtaKg.at(0), "1,50"},
        {w.lblTotProdotti.at(1), "3"},     {w.lblTotQtaPz.at(1), "2.500"}, {w.lblTotQtaKg.at(1), "1,50"},
        {w.lblTotQtaLt.at(1), "1.234,00"},
    };
    for (const auto& [label, text] : shown) EXPECT_EQ(label->text().toStdString(), text) << label->objectName().toStdString();
    w.CmdUscita_Click();
}
