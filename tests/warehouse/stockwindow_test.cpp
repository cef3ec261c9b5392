// The stock window: its search conditions, the item filter of the inventory runs, the list load
// and its totals, the quick search, the print records and the recall menu.
#include "modalscript.h"
#include "restaurantsite.h"
#include "sourcetexts.h"
#include "uifixture.h"

#include "core/base/featuretocome.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/messages.h"
#include "core/base/keywords.h"
#include "core/base/translationpieces.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/settings/interfacesettings.h"
#include "core/base/wincolor.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "core/forms/controlarray.h"
#include "core/forms/loadingpanel.h"
#include "printing/frmanteprimastampa.h"
#include "warehouse/stock/magazzino.h"
#include "warehouse/stock/stocklist.h"
#include "warehouse/warehouseneighbours.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QAbstractItemView>
#include "masterdata/products.h"
#include "printing/previewloader.h"
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct StockSite : UiFixture {
    StockSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        DbBar.exec("DELETE FROM Magazzino");
        DbBar.exec("DELETE FROM Prodotti");
        WarehouseNeighbours& n = warehouseNeighbours();
        n.departments = [] { return std::vector<StockDepartment>{{1, "Bevande", 22}, {2, "Cucina", 10}}; };
        n.departmentCode = [](const QString& d) -> qint16 { return d == "Bevande" ? 1 : d == "Cucina" ? 2 : 0; };
        n.stockItemCode = [](const QString& b) { return b == "800" ? QStringLiteral("3") : QString(); };
        n.filterBarcode = [](const QString& s) { return s == "2100" ? QStringLiteral("800") : s; };
    }
    // BarCode, CodMateriale, Descrizione, Quantità, Minimo, UnitaMisura, IdMagazzino, CodReparto, Costo, Prezzo1
    static void item(const QString& bc, int code, const QString& d, const QVariant& q, const QVariant& min, const QString& um,
                     int wh, const QVariant& dep, const QVariant& cost, const QVariant& price, const QString& prodFor = {}) {
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Minimo, UnitaMisura, IdMagazzino, "
                   "CodProdottoFornitore, Fornitore, Genere) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ' Acme ', 'VINI')",
                   {bc, QString::number(code), d, q, min, um, wh, prodFor});
        if (dep.isValid())
            DbBar.exec("INSERT INTO Prodotti (BarCodeField, CodReparto, Costo, Prezzo1, PrezzoAttivo) VALUES (?, ?, ?, ?, 1)",
                       {bc, dep, cost, price});
    }
    void stock() {
        item("100", 1, "L'ACQUA", 5, 2, "Pz", 0, 1, 1.0, 2.0);
        item("200", 2, "l'aceto", 2, 2, "Pz", 0, 2, 1.0, 2.0);
        item("300", 3, "BIRRA", 1.5, 2, "Pz", 0, 1, 1.0, 2.0, "P7");
        item("400", 4, "ZERO", 3, 0, "Pz", 0, 0, 1.0, 2.0);    // department 0: never listed
        item("500", 5, "ALTRO", 3, 0, "Pz", 2, 1, 1.0, 2.0);   // another warehouse
        item("600", 6, "SENZA", 3, 0, "Pz", 0, QVariant(), 0, 0);  // no article
    }
    static QStringList search(const StockFilter& f, StockLookups l = defaultStockLookups()) {
        const BoundConditions w = stockConditions(f, l);
        QSqlQuery q = DbBar.query(stockStatement(w), w.values());
        QStringList out;
        while (q.next()) out << q.value("BarCode").toString();
        return out;
    }
};

StockFilter with(std::function<void(StockFilter&)> set) {
    StockFilter f;
    set(f);
    return f;
}

QStringList column(const ListModel& m, int k) {
    QStringList out;
    for (const ListItem& it : m.items()) out << (k == 0 ? it.Text : it.SubItems(k));
    return out;
}

}  // namespace

TEST(StockWindow, SearchConditions) {
    StockSite site;
    site.stock();
    StockLookups producers = defaultStockLookups();
    producers.producerCode = [](const QString& n) -> std::optional<QString> {
        if (n.toUpper() == "ACME SPA") return QStringLiteral("P7");
        return std::nullopt;
    };
    struct Case {
        const char* what;
        StockFilter f;
        QStringList rows;
    } cases[] = {
        {"all of warehouse 0 with a department, by description", {}, {"300", "200", "100"}},
        {"prefix with an apostrophe, any case", with([](StockFilter& f) { f.Descrizione = " l'a "; }), {"200", "100"}},
        {"department present", with([](StockFilter& f) { f.Reparto = "Cucina"; }), {"200"}},
        {"unknown department lists nothing", with([](StockFilter& f) { f.Reparto = "Nessuno"; }), {}},
        {"quantity, no option: at least", with([](StockFilter& f) { f.Qta = "2"; }), {"200", "100"}},
        {"quantity greater", with([](StockFilter& f) { f.Qta = "2"; f.OptQta = 0; }), {"100"}},
        {"quantity equal", with([](StockFilter& f) { f.Qta = "1.5"; f.OptQta = 1; }), {"300"}},
        {"quantity less", with([](StockFilter& f) { f.Qta = "2"; f.OptQta = 2; }), {"300"}},
        {"below minimum is strict", with([](StockFilter& f) { f.SottoScorta = true; }), {"300"}},
        {"supplier trimmed, any case", with([](StockFilter& f) { f.Fornitore = "acme"; }), {"300", "200", "100"}},
        {"stock item by barcode", with([](StockFilter& f) { f.CodiceBarre = "800"; }), {"300"}},
        {"barcode without an item", with([](StockFilter& f) { f.CodiceBarre = "999"; }), {}},
        {"warehouse", with([](StockFilter& f) { f.IdMagazzino = 2; }), {"500"}},
        {"unknown warehouse", with([](StockFilter& f) { f.IdMagazzino = -1; }), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(StockSite::search(c.f), c.rows) << c.what;
    EXPECT_EQ(StockSite::search(with([](StockFilter& f) { f.Produttore = "Acme SpA"; }), producers), QStringList({"300"}));
    EXPECT_EQ(StockSite::search(with([](StockFilter& f) { f.Produttore = "Altro"; }), producers), QStringList({"300", "200", "100"}))
        << "an unknown producer adds no condition";
    // A quantity with a comma is no number: the statement is refused.
    EXPECT_THROW(stockConditions(with([](StockFilter& f) { f.Qta = "2,5"; }), defaultStockLookups()), AppError);
    // The outside text is bound, never part of the statement.
    const BoundConditions w = stockConditions(with([](StockFilter& f) { f.Descrizione = "x' OR 1=1 --"; }), defaultStockLookups());
    EXPECT_FALSE(stockStatement(w).contains("OR 1=1"));
}

TEST(StockWindow, FiltraRichiesteTable) {
    StockProductView p;
    p.IdMagazzino = 0;
    p.CodReparto = 1;
    p.NomeReparto = "Bevande";
    p.Descrizione = "ACQUA NATURALE";
    p.BarCode = "100";
    p.Fornitore = "Acme";
    p.Minimo = 3;
    struct Case {
        const char* what;
        StockFilter f;
        double total;
        bool passes;
    } cases[] = {
        {"empty filter passes", {}, 0, true},
        {"other warehouse", with([](StockFilter& f) { f.IdMagazzino = 2; }), 0, false},
        {"description anywhere, case as typed", with([](StockFilter& f) { f.Descrizione = "NATURALE"; }), 0, true},
        {"lower case does not match", with([](StockFilter& f) { f.Descrizione = "acqua"; }), 0, false},
        {"department by name", with([](StockFilter& f) { f.Reparto = "Bevande"; }), 0, true},
        {"other department", with([](StockFilter& f) { f.Reparto = "Cucina"; }), 0, false},
        {"supplier upper-cased", with([](StockFilter& f) { f.Fornitore = "ACME"; }), 0, true},
        {"at its minimum passes", with([](StockFilter& f) { f.SottoScorta = true; }), 3, true},
        {"above its minimum fails", with([](StockFilter& f) { f.SottoScorta = true; }), 3.5, false},
        {"greater than", with([](StockFilter& f) { f.Qta = "2"; f.OptQta = 0; }), 2, false},
        {"less than", with([](StockFilter& f) { f.Qta = "2"; f.OptQta = 2; }), 1, true},
        {"no option: no quantity condition", with([](StockFilter& f) { f.Qta = "2"; }), -5, true},
    };
    for (const Case& c : cases) EXPECT_EQ(filterStockProduct(c.f, p, c.total), c.passes) << c.what;
    p.CodReparto = 0;
    EXPECT_FALSE(filterStockProduct({}, p, 0)) << "department 0";
}

TEST(StockWindow, DepartmentNamesLeftOut) {
    for (const char* name : {"Reparto 3", "REPARTO12", "reparto 3", "Bevande 2"}) EXPECT_TRUE(isGenericDepartmentName(name)) << name;
    for (const char* name : {"Bevande", "Pizzeria", "Reparti vari"}) EXPECT_FALSE(isGenericDepartmentName(name)) << name;
}

TEST(StockWindow, StartLoadAndTotals) {
    StockSite site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Bevande'), (2, 'Reparto 3'), (3, 'Bevande 2'), (4, 'Cucina')");
    DbBar.exec("INSERT INTO GeneriMagazzino (Descrizione, Eliminato) VALUES ('VINI', 0), ('VECCHIO', 1)");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (901, NULL), (902, 'Zeta Srl')");
    DbBar.exec("DELETE FROM TipoMateriale");
    DbBar.exec("INSERT INTO TipoMateriale (NomeElemento, Pos) VALUES ('Vetro', '1'), (NULL, '2')");
    StockSite::item("1", 1, "FARINA", 500, 0, "gr", 0, 1, 2.0, 3.0);
    StockSite::item("2", 2, "ZUCCHERO", 1.5, 0, "KG", 0, 1, QVariant(), 4.0);
    StockSite::item("3", 3, "ZZ CARTONE", 2, 0, "Cf", 0, 1, 8.0, QVariant());
    Magazzino& w = Magazzino::instance();
    ListModel& m = w.ListMagazzino->model();
    EXPECT_EQ(w.searches(), 1);
    // The filter and the parameter change offer the same departments, generic names left out.
    for (QComboBox* c : {w.CmbReparto, w.CmbCambioReparto}) {
        QStringList entries;
        for (int i = 0; i < c->count(); ++i) entries << c->itemText(i);
        EXPECT_EQ(entries, QStringList({" ", "Bevande", "Cucina"})) << c->objectName().toStdString();
    }
    EXPECT_NE(w.Genere->findText("VINI"), -1);
    EXPECT_EQ(w.Genere->findText("VECCHIO"), -1);
    // The parameter change offers what the filters offer: a supplier without a name is skipped in
    // both, a material without one is an empty entry in both (after their own first entries).
    const auto entries = [](const QComboBox* c) {
        QStringList out;
        for (int i = 1; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(w.CmbFornitoreCambio->itemText(0), "");
    EXPECT_EQ(entries(w.CmbFornitoreCambio), entries(w.Fornitore));
    EXPECT_TRUE(entries(w.Fornitore).contains("Zeta Srl"));
    EXPECT_FALSE(entries(w.Fornitore).contains("")) << entries(w.Fornitore).join('|').toStdString();
    EXPECT_EQ(entries(w.CmbCambioGenere), entries(w.Genere));
    EXPECT_EQ(w.CmbTipoMateriale->itemText(0), " ");
    EXPECT_EQ(entries(w.CmbTipoMateriale), QStringList({"Vetro", ""}));
    EXPECT_EQ(entries(w.CmbMisura), entries(w.CmbTipoMateriale));
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(column(m, 1), QStringList({"1", "2", "3"}));
    const ListItem& carton = m.item(3);
    EXPECT_EQ(carton.SubItems(10), "0") << "no price";
    EXPECT_EQ(carton.SubItems(11), "-100") << "price 0 with a cost";
    EXPECT_EQ(m.item(2).SubItems(6), "0") << "no cost";
    EXPECT_EQ(m.item(2).SubItems(11), "0");
    EXPECT_EQ(m.item(1).SubItems(8), "22") << "the department's rate";
    EXPECT_EQ(w.lblTotProdotti->text(), "3");
    EXPECT_EQ(w.LblTotQtaKg->text(), "2,00") << "500 gr and 1.5 kg";
    EXPECT_EQ(w.lblTotQtaPz->text(), "2,00") << "Cf counts as pieces";
    EXPECT_FALSE(w.lblTotQtaLt->isVisibleTo(&w));
    EXPECT_EQ(w.totalsWidth(), 6406);
    EXPECT_EQ(w.lblTotCosto->text(), "1.016,00");  // 500 x 2 + 0 + 2 x 8
    // "Cambio Parametri" with nothing ticked: the message, then the frame on the window's warehouse.
    m.column(1).Width = 0;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CambioFornitore_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Spuntare i Prodotti per cambiare i parametri.");
    EXPECT_EQ(m.column(1).Width, 300);
    EXPECT_TRUE(w.FrCambioFornitore->isVisibleTo(&w));
    EXPECT_EQ(w.TxtIdMagCambio->text(), "0");

    // Each click on the quantity's header turns the order round, and the rows stand in the order
    // its mark shows (4 largest first, 3 smallest first).
    for (int click = 0; click < 2; ++click) {
        emit w.ListMagazzino->header()->sectionClicked(4);
        const QStringList shown = column(m, 4);
        EXPECT_EQ(m.column(5).Icon, m.SortDescending ? 4 : 3);
        EXPECT_EQ(shown, m.SortDescending ? QStringList({"500,00", "2,00", "1,50"}) : QStringList({"1,50", "2,00", "500,00"}))
            << "click " << click << ": " << shown.join(" ").toStdString();
    }
}

// A click on the description's header sorts the rows by their texts as the stock's own reading
// orders them: letter case and accents set aside, so "Èrbe" stands with the E's, not after "Orzo".
TEST(StockWindow, DescriptionHeaderSortsAccentedInitialsWithTheirLetter) {
    StockSite site;
    StockSite::item("1", 1, "Orzo", 1, 0, "Pz", 0, 1, 1.0, 1.0);
    StockSite::item("2", 2, "Èrbe", 1, 0, "Pz", 0, 1, 1.0, 1.0);
    StockSite::item("3", 3, "fagioli", 1, 0, "Pz", 0, 1, 1.0, 1.0);
    StockSite::item("4", 4, "Acqua", 1, 0, "Pz", 0, 1, 1.0, 1.0);
    Magazzino& w = Magazzino::instance();
    const ListModel& m = w.ListMagazzino->model();
    ASSERT_EQ(m.count(), 4);
    const QStringList ascending = {"Acqua", "Èrbe", "fagioli", "Orzo"};
    const QStringList descending = {"Orzo", "fagioli", "Èrbe", "Acqua"};
    for (int click = 0; click < 2; ++click) {
        emit w.ListMagazzino->header()->sectionClicked(2);
        EXPECT_EQ(column(m, 2), m.SortDescending ? descending : ascending) << "click " << click;
    }
}

// Every header of the stock list and every caption of its totals reads in English on an English
// station: the columns hidden at design ("Minimo scorta", "Cod.Produttore") show once widened.
TEST(StockWindow, ListHeadersAndTotalsHaveTheirEnglish) {
    StockSite site;
    Magazzino& w = Magazzino::instance();
    const ListModel& m = w.ListMagazzino->model();
    ASSERT_EQ(m.columnCount(), 21);
    QStringList texts;
    for (int c = 1; c <= m.columnCount(); ++c) texts << m.column(c).Text;
    for (QGroupBox* frame : w.FrTotali) {
        texts << frame->title();
        for (QLabel* l : frame->findChildren<QLabel*>())
            if (!l->text().isEmpty() && l->text() != "0") texts << l->text();
    }
    QStringList untranslated;
    for (const QString& t : texts)
        if (!demoTranslationKeys().contains(translationKey(t))) untranslated << t;
    EXPECT_EQ(untranslated.join(" | ").toStdString(), "") << "no English row in data/demo/ListaTraduzioni.csv";
}

// The busy notice stands over every stock search, once: also over a search that a command of the
// window runs under its own notice (the date of the stock at a date set to today).
TEST(StockWindow, TheBusyNoticeStandsOverTheSearch) {
    StockSite site;
    StockSite::item("1", 1, "OLIO", 2, 0, "Lt", 0, 1, 1.0, 1.0);
    Magazzino& w = Magazzino::instance();
    struct Case {
        const char* what;
        std::function<void()> run;
        int listed;  // rows listed when the notice goes
    };
    const Case cases[] = {{"the search key", [&] { w.CmdCercaMagazzino->click(); }, 1},
                          {"the date of the stock at a date",
                           [&] {
                               w.MaskDataInventario->setDate(site.clock().now().date());
                               w.MaskDataInventario_Click();
                           },
                           1},
                          // the combo names no warehouse: the search lists nothing
                          {"the warehouse choice", [&] { w.CbMagazzino_Click(); }, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList events;
        int listedWhileShown = -1;
        w.ListMagazzino->model().clear();
        setLoadingPanelHook([&](Form& f, bool on) {
            events << QString("%1 %2").arg(f.name(), on ? "shown" : "hidden");
            if (!on) listedWhileShown = w.ListMagazzino->model().count();
        });
        c.run();
        setLoadingPanelHook({});
        EXPECT_EQ(events, (QStringList{"Magazzino shown", "Magazzino hidden"}));
        EXPECT_EQ(listedWhileShown, c.listed) << "the list is filled under the notice";
        EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    }
}

TEST(StockWindow, LoadEdgeCases) {
    StockSite site;
    StockSite::item("1", 1, "OLIO", 2, 0, "Lt", 0, 1, 1.0, 1.0);
    Magazzino& w = Magazzino::instance();
    EXPECT_EQ(w.totalsWidth(), 8775) << "litres only";
    EXPECT_FALSE(w.LblTotQtaKg->isVisibleTo(&w));
    EXPECT_EQ(w.lblTotQtaPz->text(), "0");
    EXPECT_EQ(w.lblTotQtaLt->text(), "2") << "the litres as plain number text";
    EXPECT_EQ(w.ListMagazzino->model().selectedIndex(), 1) << "the first row selected";
    EXPECT_EQ(w.ListMagazzino->model().item(1).SubItems(20), "0");
    // A quantity that is no number keeps the previous list and totals.
    w.TxtQta->setText("2,5");
    w.CmdCercaMagazzino_Click();
    EXPECT_EQ(w.ListMagazzino->model().count(), 1);
    w.TxtQta->clear();
    DbBar.exec("DELETE FROM Magazzino");
    w.CmdCercaMagazzino_Click();
    EXPECT_EQ(w.ListMagazzino->model().count(), 0);
    EXPECT_EQ(w.totalsWidth(), 4276) << "no rows";
    EXPECT_EQ(w.lblTotProdotti->text(), "0");
}

// At opening the headers show the sortable columns (barcode, genre, supplier, department) and the
// description as the column the list is sorted by; the quantity and the VAT show no mark.
TEST(StockWindow, OpeningMarksTheSortableHeaders) {
    StockSite site;
    StockSite::item("1", 1, "OLIO", 2, 0, "Lt", 0, 1, 1.0, 1.0);
    // A stored width of 0: the first column comes back at 300 twips, any other stays hidden.
    site.setIni("Liste.ini", "ListMagazzino", "Campo1", "0");
    site.setIni("Liste.ini", "ListMagazzino", "Campo5", "0");
    Magazzino& w = Magazzino::instance();
    const ListModel& m = w.ListMagazzino->model();
    EXPECT_EQ(m.column(1).Width, 300);
    EXPECT_EQ(m.column(5).Width, 0);
    QStringList icons;
    for (int c = 1; c <= 21; ++c) icons << QString::number(m.column(c).Icon);
    EXPECT_EQ(icons.join(' ').toStdString(), "0 1 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0");

    // The start state: today's dates, the proposed inventory name, warehouse 0, the working panels
    // hidden, "Stampa" and "Richiami" not drawn and the count's "Salva" disabled.
    EXPECT_TRUE(w.caption().startsWith("Magazzino          - Inserimento / Modifica dei Prodotti e Controllo Giacenze")) << w.caption().toStdString();
    EXPECT_EQ(w.MaskDataInventario->date(), platform::now().date());
    EXPECT_EQ(w.DtpDataRegInventario->date(), platform::now().date());
    EXPECT_EQ(w.TxtNomeInventario->text(), "Inventario " + regionalShortDate(platform::now().date()));
    EXPECT_EQ(w.TxtIdMagazzino->text(), "0");
    for (QWidget* panel : std::initializer_list<QWidget*>{w.FrInventario, w.FrCambiaGiacenza, w.FrCambioFornitore, w.FrameCambioCB,
                                                          w.CaricamentoInCorso, w.FrTabelle})
        EXPECT_FALSE(panel->isVisibleTo(&w)) << panel->objectName().toStdString();
    for (QWidget* shown : std::initializer_list<QWidget*>{w.FrameRicerca, w.FrQta, w.ListMagazzino, w.FrTotali[0], w.FrTotali[1]})
        EXPECT_TRUE(shown->isVisibleTo(&w)) << shown->objectName().toStdString();
    EXPECT_FALSE(w.StampaMagazzino->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdTabelle->isVisibleTo(&w));
    for (QWidget* skin : w.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(skin) == 8) EXPECT_FALSE(skin->isVisibleTo(&w)) << "the caption drawn for Richiami";
    EXPECT_FALSE(w.CmdSalvaStockFisico->isEnabled());
    EXPECT_EQ(w.CbMagazzino->currentText(), w.CbMagInv->currentText());
    EXPECT_EQ(w.CbMagazzino->currentText(), w.CmbMagCambio->currentText());
}

// A search shows the loading notice while the list is read, and takes it away when it is done.
TEST(StockWindow, SearchShowsTheLoadingNoticeWhileTheListIsRead) {
    StockSite site;
    site.stock();
    Magazzino& w = Magazzino::instance();
    w.Show();
    QStringList seen;
    const auto departments = warehouseNeighbours().departments;
    warehouseNeighbours().departments = [&] {
        QStringList texts;
        for (QLabel* l : w.CaricamentoInCorso->findChildren<QLabel*>()) texts << l->text();
        seen << (w.CaricamentoInCorso->isVisible() ? "shown: " : "hidden: ") + texts.join(" | ");
        return departments();
    };
    w.CmdCercaMagazzino_Click();
    EXPECT_EQ(seen.join(" / ").toStdString(), "shown: Attendere! | Caricamento in corso...");
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    EXPECT_EQ(w.ListMagazzino->model().count(), 3);
}

TEST(StockWindow, QuickSearchAndCalcolaTotali) {
    StockSite site;
    StockSite::item("1", 1, "ARANCIA", 1, 0, "Pz", 0, 1, 1.10, 2.0);
    StockSite::item("2", 2, "BANANA", 2, 0, "Pz", 0, 1, 2.20, 3.0);
    StockSite::item("3", 3, "CILIEGIA", 3, 0, "Pz", 0, 1, 3.30, 4.0);
    std::vector<StockProductView> table(4);
    for (int i = 1; i <= 3; ++i) {
        table[size_t(i)].BarCode = QString::number(i);
        table[size_t(i)].Quantita = i;
        table[size_t(i)].Costo = platform::Currency::fromText("1.1") * i;
        table[size_t(i)].Prezzo1 = i + 1;
        table[size_t(i)].UnitaMisura = "Pz";
    }
    WarehouseNeighbours& n = warehouseNeighbours();
    n.productIndex = [](const QString& b) { return b.toInt(); };
    n.productAt = [table](int i) -> std::optional<StockProductView> {
        if (i < 1 || i > 3) return std::nullopt;
        return table[size_t(i)];
    };
    Magazzino& w = Magazzino::instance();
    w.CalcolaTotali();
    EXPECT_EQ(w.lblTotProdotti->text(), "3");
    EXPECT_EQ(w.lblTotQtaPz->text(), "6");
    EXPECT_EQ(w.lblTotCosto->text(), "15,40");
    EXPECT_EQ(w.lblTotVendita->text(), "20,00");
    // Quick search by description: the third character filters, Backspace restores.
    w.CmbCampiRicerca0->setCurrentIndex(2);
    const auto press = [&](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w.TextCerca0, &e);
    };
    press(Qt::Key_A, "a");
    press(Qt::Key_N, "n");
    EXPECT_EQ(w.ListMagazzino->model().count(), 3);
    press(Qt::Key_A, "a");
    EXPECT_EQ(column(w.ListMagazzino->model(), 1), QStringList({"2"}));
    EXPECT_EQ(w.lblTotProdotti->text(), "1");
    press(Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.ListMagazzino->model().count(), 3);
}

// The quick search's totals come from the product table as it stands now: a quantity booked in
// since the load counts, the cost is taken as stored (not cut to the cent as the list shows it),
// grams go to the kilograms, and a row whose item is gone counts as an item only.
TEST(StockWindow, QuickSearchTotalsReadTheProductTableAsItStandsNow) {
    StockSite site;
    StockSite::item("1", 1, "ARANCIA", 1, 0, "Pz", 0, 1, 1.10, 2.0);
    StockSite::item("2", 2, "BANANA", 2, 0, "Pz", 0, 1, 2.205, 3.0);
    StockSite::item("3", 3, "CILIEGIA", 3, 0, "Pz", 0, 1, 3.30, 4.0);
    StockSite::item("4", 4, "FARINA", 500, 0, "gr", 0, 1, 0.01, 0.02);
    CaricaMagazzinoRAM();
    Magazzino& w = Magazzino::instance();
    ASSERT_EQ(w.ListMagazzino->model().count(), 4);
    EXPECT_EQ(w.lblTotCosto->text(), "20,40") << "the load sums the costs cut to the cent";
    DbBar.exec("UPDATE Magazzino SET Quantità = 10 WHERE BarCode = '1'");  // goods booked in since the load
    CaricaMagazzinoRAM();
    w.CmbCampiRicerca0->setCurrentIndex(2);
    const auto type = [&](const QString& keys) {
        for (const QChar c : keys) {
            const int key = c == '\b' ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w.TextCerca0, &e);
        }
    };
    const auto labels = [&] {
        return QStringList{w.lblTotProdotti->text(), w.lblTotQtaPz->text(), w.LblTotQtaKg->text(),
                           w.lblTotQtaLt->text(), w.lblTotCosto->text(),    w.lblTotVendita->text()};
    };
    type("ana");
    ASSERT_EQ(column(w.ListMagazzino->model(), 1), QStringList({"2"}));
    EXPECT_EQ(labels(), QStringList({"1", "2", "0", "0", "4,41", "6,00"}));
    type("\b");
    ASSERT_EQ(w.ListMagazzino->model().count(), 4);
    EXPECT_EQ(labels(), QStringList({"4", "15", "0,5", "0", "30,31", "48,00"}));
    EXPECT_EQ(w.ListMagazzino->model().item(1).SubItems(4), "1,00") << "the row still shows the quantity loaded";
    // An item gone from the product table since the load still counts, with no quantity or value.
    DbBar.exec("DELETE FROM Prodotti WHERE BarCodeField = '3'");
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = '3'");
    CaricaMagazzinoRAM();
    type("ana\b");
    ASSERT_EQ(w.ListMagazzino->model().count(), 4);
    EXPECT_EQ(labels(), QStringList({"4", "12", "0,5", "0", "20,41", "36,00"}));
}

TEST(StockWindow, PrintRecords) {
    StockFilter f;
    EXPECT_EQ(stockSelectionLine(f, "Selezioni:"), "Selezioni: ");
    f.Reparto = " ";
    f.Taglia = "XL";
    f.Qta = "5";
    EXPECT_EQ(stockSelectionLine(f, "Selezioni:"), "Selezioni:  -   - Tg:XL - Qtà: 5");
    const auto same = [](const QString& s) { return s; };
    const ListPreviewRecords all = stockPrintRecords("T", "S", true, {"3", "6,00", "2,00", "1", "15,40", "20,00"}, same);
    EXPECT_EQ(all.notes, "*");
    ASSERT_EQ(all.columns.size(), 13u);
    EXPECT_EQ(all.columns[0].caption, "Cod.Barre");
    EXPECT_EQ(all.columns[0].width, 29);
    EXPECT_EQ(all.columns[0].alignment, 1);
    EXPECT_EQ(all.columns[7].caption, " Vendita");
    EXPECT_EQ(all.columns[9].width, 0);
    QStringList totals;
    for (const auto& t : all.totals) totals << t.text;
    EXPECT_EQ(totals, QStringList({"Totale Costo: 15,40", "Totale Articoli: 3", "Totale Pezzi: 6,00", "Totale Kg: 2,00", "",
                                   "Atteso Lt: 1", "Atteso Vendita: 20,00"}));
    const ListPreviewRecords few = stockPrintRecords("T", "S", false, {"3", "6", "0", "-1", "1", "2"}, same);
    EXPECT_EQ(few.columns.size(), 9u);
    totals.clear();
    for (const auto& t : few.totals) totals << t.text;
    EXPECT_EQ(totals, QStringList({"Totale Costo: 1", "Totale Articoli: 3", "Totale Pezzi: 6", "", "Atteso Vendita: 2"}));
}

TEST(StockWindow, PrintFromTheWindow) {
    StockSite site;
    int previews = 0;
    ListPreviewRecords seen;
    warehouseNeighbours().previewList = [&](const ListModel& l, int columns, const QString& name, const ListPreviewRecords& r) {
        ++previews;
        seen = r;
        EXPECT_EQ(columns, int(r.columns.size()));
        EXPECT_EQ(name, "ListaMagazzino");
        EXPECT_EQ(l.count(), 1);
    };
    Magazzino& w = Magazzino::instance();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaLista->click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Nessuna Voce Selezionata.    Stampa interrotta");
    }
    EXPECT_EQ(previews, 0);
    StockSite::item("1", 1, "OLIO", 2, 0, "Lt", 0, 1, 1.0, 1.0);
    w.CmdCercaMagazzino_Click();
    // The columns follow the station's own sizes-and-colours setting, whatever SetUp.ini holds
    // (a file without the key is a station without sizes).
    cashDeskSettings().TaglieColori = false;
    w.CmdStampaLista->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(seen.title.endsWith("     STAMPA MAGAZZINO"));
    EXPECT_EQ(seen.columns.size(), 9u);
    cashDeskSettings().TaglieColori = true;
    w.CmdStampaLista->click();
    EXPECT_EQ(seen.columns.size(), 13u);
}

// The print lists the stock as it stands in the window: after a quick search only the rows it
// found, with their totals, each row's cells under the print's own columns.
TEST(StockWindow, PrintAfterAQuickSearchListsWhatItFound) {
    StockSite site;
    int rows = -1;
    ListPreviewRecords seen;
    const auto realPreviewList = warehouseNeighbours().previewList;
    warehouseNeighbours().previewList = [&](const ListModel& l, int, const QString&, const ListPreviewRecords& r) {
        rows = l.count();
        seen = r;
    };
    StockSite::item("1", 1, "OLIO", 2, 0, "Lt", 0, 1, 1.0, 1.0);
    StockSite::item("2", 2, "OLIO DI SEMI", 3, 0, "Lt", 0, 1, 1.0, 1.0);
    StockSite::item("3", 3, "VINO", 4, 0, "Pz", 0, 1, 1.0, 1.0);
    Magazzino& w = Magazzino::instance();
    w.CmdCercaMagazzino_Click();
    ASSERT_EQ(w.ListMagazzino->model().count(), 3);
    QTest::keyClicks(w.TextCerca0, "Olio");
    QTest::keyClick(w.TextCerca0, Qt::Key_Return);
    ASSERT_EQ(w.ListMagazzino->model().count(), 2);
    w.CmdStampaLista->click();
    EXPECT_EQ(rows, 2);
    {
        // And on paper: the preview the print opens.
        warehouseNeighbours().previewList = realPreviewList;
        std::vector<PreviewModel> printed;
        setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
        w.CmdStampaLista->click();
        setPreviewPresenter({});
        ASSERT_EQ(printed.size(), 1u);
        const ListModel& paper = printed[0].ListaAnteprimaStampa;
        ASSERT_EQ(paper.count(), 2);
        // Each row under the print's own columns: barcode, description, genre, quantity, unit,
        // minimum, cost, sale price, supplier.
        QStringList first;
        for (int c = 0; c < 9; ++c) first << paper.item(1).cell(c);
        EXPECT_EQ(first, QStringList({"1", "OLIO", "VINI", "2,00", "Lt", "0,00", "1,00", "1,00", " Acme "}));
        EXPECT_EQ(paper.item(2).cell(1), "OLIO DI SEMI");
        // The page takes its columns from the preview: all nine, at the print's own widths (in
        // millimetres), so that they stand side by side inside the 191 mm of the portrait frame.
        PreviewModel page = printed[0];
        page.defineArray();
        const RigaStampa& columns = page.job.array[1];
        QStringList captions;
        QList<int> widths;
        for (int k = 1; k < RigaStampa::kSlots && columns.Testo[k] != "*"; ++k) {
            captions << columns.Testo[k].trimmed();  // the preview reads the titles through the translation
            widths << columns.Larghezza[k];
        }
        EXPECT_EQ(captions, QStringList({"Cod.Barre", "Descrizione", "Genere", QString::fromUtf8("Qtà"), "UM", "Min.", "Costo",
                                         "Vendita", "Fornitore"}));
        EXPECT_EQ(widths, QList<int>({29, 60, 18, 14, 8, 10, 16, 16, 20}));
        EXPECT_EQ(columns.Allineamento[4], 2) << "the quantity right-aligned";
    }
    QStringList totals;
    for (const auto& t : seen.totals) totals << t.text;
    EXPECT_TRUE(totals.contains("Totale Articoli: 2")) << totals.join('|').toStdString();
}

// A search that finds no kilograms or litres prints none: the paper's totals are those of the
// rows listed, not what an earlier list left in the hidden labels.
TEST(StockWindow, PrintAfterASearchCarriesNoKilogramsOrLitresOfTheListBefore) {
    StockSite site;
    ListPreviewRecords seen;
    warehouseNeighbours().previewList = [&](const ListModel&, int, const QString&, const ListPreviewRecords& r) { seen = r; };
    StockSite::item("1", 1, "FARINA", 2.5, 0, "Kg", 0, 1, 1.0, 1.0);
    StockSite::item("2", 2, "OLIO", 3, 0, "Lt", 0, 1, 1.0, 1.0);
    StockSite::item("3", 3, "VINO", 4, 0, "Pz", 0, 1, 1.0, 2.0);
    Magazzino& w = Magazzino::instance();
    w.CmdCercaMagazzino_Click();
    ASSERT_EQ(w.ListMagazzino->model().count(), 3);
    ASSERT_TRUE(w.LblTotQtaKg->isVisibleTo(&w));
    w.Descrizione->setCurrentText("VINO");
    w.CmdCercaMagazzino_Click();
    ASSERT_EQ(w.ListMagazzino->model().count(), 1);
    EXPECT_FALSE(w.LblTotQtaKg->isVisibleTo(&w));
    EXPECT_FALSE(w.lblTotQtaLt->isVisibleTo(&w));
    w.CmdStampaLista->click();
    QStringList totals;
    for (const auto& t : seen.totals) totals << t.text;
    EXPECT_EQ(totals.join(" | ").toStdString(), "Totale Costo: 4,00 | Totale Articoli: 1 | Totale Pezzi: 4,00 |  | Atteso Vendita: 8,00");
}

// The stock print's totals move with its kilogram and litre lines: a print without them leaves
// the later slots unfilled, and a later print that fills them still shows them.
TEST(StockWindow, APrintWithoutKilogramsKeepsTheLaterPrintsTotals) {
    StockSite site;
    StockSite::item("3", 3, "VINO", 4, 0, "Pz", 0, 1, 1.0, 2.0);
    Magazzino& w = Magazzino::instance();
    const auto printedTotals = [&] {
        QStringList shown;
        ModalScript script;
        script.expect("FrmAnteprimaStampa").then([&](Form& f) {
            auto& p = static_cast<FrmAnteprimaStampa&>(f);
            for (QCheckBox* b : p.CkStampaTotali)
                if (b->isVisibleTo(&p) && !b->text().trimmed().isEmpty()) shown << b->text();
            p.CmdUscita_Click();
        });
        w.CmdStampaLista->click();
        EXPECT_EQ(script.pending(), 0);
        return shown;
    };
    w.CmdCercaMagazzino_Click();
    EXPECT_EQ(printedTotals(), QStringList({"Totale Costo: 4,00", "Totale Articoli: 1", "Totale Pezzi: 4,00", "Atteso Vendita: 8,00"}));
    StockSite::item("1", 1, "FARINA", 2.5, 0, "Kg", 0, 1, 1.0, 1.0);
    StockSite::item("2", 2, "OLIO", 3, 0, "Lt", 0, 1, 1.0, 1.0);
    w.CmdCercaMagazzino_Click();
    EXPECT_EQ(printedTotals(), QStringList({"Totale Costo: 9,50", "Totale Articoli: 3", "Totale Pezzi: 4,00", "Totale Kg: 2,50",
                                            "Atteso Lt: 3", "Atteso Vendita: 13,50"}));
}

TEST(StockWindow, RecallMenuAndKeys) {
    StockSite site;
    QStringList opened;
    warehouseNeighbours().showWindow = [&](const QString& name) { opened << name; };
    Magazzino& w = Magazzino::instance();
    station().workingMode = "ZORID";
    fiscalDevice().Modello.clear();
    w.CmdTabelle_Click();
    EXPECT_TRUE(w.FrTabelle->isVisibleTo(&w));
    EXPECT_EQ(w.ListaTabelle->model().count(), 6);
    EXPECT_EQ(w.ListaTabelle->model().column(1).Text, "Funzioni");
    w.CmdTabelle_Click();
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    fiscalDevice().Modello = "EPSON";
    w.CmdTabelle_Click();
    ASSERT_EQ(w.ListaTabelle->model().count(), 7);
    EXPECT_EQ(w.ListaTabelle->model().item(2).Text, "Reparti Magazzino");
    w.CmdTabelle_Click();
    // On the English interface the departments entry alone keeps its Italian caption.
    site.useEnglish({{"Reparti Magazzino", "Stock Departments"}, {"Reso Merce", "Goods Return"}});
    w.CmdTabelle_Click();
    EXPECT_EQ(w.ListaTabelle->model().item(1).Text, "Goods Return");
    EXPECT_EQ(w.ListaTabelle->model().item(2).Text, "Reparti Magazzino");
    w.ListaTabelle->model().select(3);
    w.ListaTabelle_Click();
    EXPECT_EQ(opened, QStringList({"GestioneOrdini"}));
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    // Skin elements: 0 "Nuovo" opens a new item card, 11 "Inventario" the inventory frame.
    QStringList cards;
    warehouseNeighbours().itemCard = [&](const QString& bc, const QString& caller) { cards << bc + "|" + caller; };
    warehouseNeighbours().itemSaved = [] { return true; };  // the card saved the new item: search again
    clearFeaturesTouched();
    w.PremiPulsante(0);
    EXPECT_EQ(cards, QStringList({"|MagazzinoInserimento"}));
    EXPECT_EQ(w.searches(), 2);
    w.PremiPulsante(11);
    EXPECT_TRUE(w.FrInventario->isVisibleTo(&w));
    EXPECT_EQ(featuresTouched(), QStringList());
    w.PremiPulsante(12);  // no command
    // "Movimenti": the busy notice stands while the movement analysis opens, gone once it is shut.
    bool busyMeanwhile = false;
    warehouseNeighbours().showWindow = [&](const QString& name) {
        opened << name;
        busyMeanwhile = w.CaricamentoInCorso->isVisibleTo(&w);
    };
    w.PremiPulsante(10);
    EXPECT_EQ(opened.last(), "AnalisiDiCarico");
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
}

TEST(StockWindow, ProducerByItsCode) {
    StockSite site;
    site.stock();
    DbPuntoCassa.exec("INSERT INTO Produttori (NomeProduttore, CodProduttore) VALUES ('Acme SpA', 'P7')");
    EXPECT_EQ(StockSite::search(with([](StockFilter& f) { f.Produttore = "acme spa"; })), QStringList({"300"}));
    EXPECT_EQ(StockSite::search(with([](StockFilter& f) { f.Produttore = "Altro"; })), QStringList({"300", "200", "100"}))
        << "an unknown producer adds no condition";
}

TEST(StockWindow, StationColoursAtLoad) {
    StockSite site;
    site.stock();
    InterfaceSettings& s = interfaceSettings();
    s.Sfondo1 = 0x010101;
    s.Sfondo2 = 0x020202;
    s.ListTitleColor1 = 0x030303;
    s.ListTitleColor2 = 0x040404;
    s.ListBackColor1 = 0x050505;
    s.ListForeColor1 = 0x060606;
    Magazzino& w = Magazzino::instance();
    const WinColor none = syscolor::ButtonFace, text = syscolor::WindowText;
    const auto caption = [&](QWidget* frame, const char* t) {
        for (QLabel* l : frame->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(t)) return static_cast<QWidget*>(l);
        ADD_FAILURE() << t;
        return static_cast<QWidget*>(&w);
    };
    struct Case {
        QWidget* control;
        WinColor back, fore;
    };
    const Case cases[] = {
        {&w, 0x010101, text},
        {w.FrameRicerca, 0x020202, 0x040404},
        {w.FrQta, 0x020202, 0x040404},
        {w.OptQta[0], 0x020202, 0x040404},
        {w.OptQta[2], 0x020202, 0x040404},
        {w.CkSottoScorta, 0x020202, 0x040404},
        {caption(w.FrameRicerca, "Prodotto"), none, 0x040404},
        {caption(w.FrQta, "Qtà"), none, 0x040404},
        {w.FrTotali[0], 0x020202, 0x040404},
        {w.FrTotali[1], 0x020202, 0x040404},
        {w.LblCapKg, none, 0x040404},
        {w.lblTotVendita, none, 0x040404},
        {w.LbltitleLista, none, 0x030303},
        {w.ListMagazzino, 0x050505, 0x060606},
        {w.LstInvFisico, 0x050505, 0x060606},
        {w.Descrizione, none, text},  // the fields keep their own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backColor(c.control), c.back) << c.control->objectName().toStdString();
        EXPECT_EQ(foreColor(c.control), c.fore) << c.control->objectName().toStdString();
    }
    // Rows are drawn in the list's text colour.
    QAbstractItemModel* rows = static_cast<QAbstractItemView*>(w.ListMagazzino)->model();
    ASSERT_GT(rows->rowCount(), 0);
    EXPECT_FALSE(rows->data(rows->index(0, 1), Qt::ForegroundRole).isValid());
    EXPECT_EQ(w.ListMagazzino->palette().color(QPalette::Text), toQColor(0x060606));
    // The recall menu takes the frame and list colours when it opens.
    w.CmdTabelle_Click();
    EXPECT_EQ(backColor(w.FrTabelle), 0x020202u);
    EXPECT_EQ(foreColor(w.FrTabelle), 0x040404u);
    EXPECT_EQ(backColor(w.ListaTabelle), 0x050505u);
    EXPECT_EQ(foreColor(w.ListaTabelle), 0x060606u);
}

// Over three blocks of a list shown a screen at a time, the window's rows and totals are those of
// the whole statement read and made row by row: equal descriptions in the file's order, an item
// whose barcode two products carry (a row for each), items without a product, every unit class,
// missing costs and prices, a rate of its own.
TEST(StockWindow, RowsMadeAsShownMatchTheWholeReading) {
    StockSite site;
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 700) "
               "INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Minimo, UnitaMisura, IdMagazzino, Genere) "
               "SELECT 'B' || k, k, 'ART ' || (k % 90), CASE WHEN k % 11 = 0 THEN NULL ELSE (k % 17) * 1.25 - 3 END, k % 3, "
               "CASE k % 5 WHEN 0 THEN 'KG' WHEN 1 THEN 'gr' WHEN 2 THEN 'LT' WHEN 3 THEN 'Pz' ELSE 'Cf' END, 0, 'G' FROM n");
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 700) "
               "INSERT INTO Prodotti (BarCodeField, CodReparto, Costo, Prezzo1, PrezzoAttivo) "
               "SELECT 'B' || k, 1 + k % 2, CASE WHEN k % 13 = 0 THEN NULL ELSE (k % 23) * 0.37 END, "
               "CASE WHEN k % 19 = 0 THEN NULL ELSE (k % 29) * 0.91 END, CASE WHEN k % 7 = 0 THEN 4 ELSE 1 END FROM n WHERE k % 37 <> 0");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, CodReparto, Costo, Prezzo1, PrezzoAttivo) VALUES ('B5', 2, 9.99, 12.5, 1)");

    // The whole reading, row by row.
    const BoundConditions where = stockConditions(StockFilter{}, defaultStockLookups());
    QSqlQuery q = DbBar.query(stockStatement(where), where.values());
    const StockColumns columns(q.record());
    const std::vector<StockDepartment> departments = warehouseNeighbours().departments();
    StockTotals whole;
    std::vector<QStringList> expected;
    while (q.next()) {
        const ListItem it = stockRow(q, columns, departments, whole);
        QStringList cells;
        for (int c = 0; c <= 20; ++c) cells << it.cell(c);
        expected.push_back(cells);
    }
    ASSERT_GT(expected.size(), size_t(2 * ListModel::kOnDemandBlock));

    Magazzino& w = Magazzino::instance();
    ListModel& m = w.ListMagazzino->model();
    ASSERT_EQ(m.count(), int(expected.size()));
    EXPECT_LE(m.rowsMade(), 2 * ListModel::kOnDemandBlock) << "rows are made as they are shown";
    for (int i = int(expected.size()); i >= 1; --i) {  // the last block first
        QStringList cells;
        for (int c = 0; c <= 20; ++c) cells << m.item(i).cell(c);
        ASSERT_EQ(cells, expected[size_t(i - 1)]) << "row " << i;
    }
    const StockTotals t = readStockListing(where).totals;
    EXPECT_EQ(t.items, whole.items);
    EXPECT_EQ(t.pieces, whole.pieces);
    EXPECT_EQ(t.kilograms, whole.kilograms);
    EXPECT_EQ(t.litres, whole.litres);
    EXPECT_EQ(t.cost, whole.cost);
    EXPECT_EQ(t.sale, whole.sale);
    EXPECT_EQ(w.lblTotProdotti->text(), regionalNumberText(whole.items));
    EXPECT_EQ(w.lblTotCosto->text(), amountText(whole.cost, true));
    EXPECT_EQ(w.lblTotVendita->text(), amountText(whole.sale, true));
    EXPECT_EQ(w.LblTotQtaKg->text(), FormattaEuro(regionalNumberText(whole.kilograms), true));
    EXPECT_EQ(w.lblTotQtaLt->text(), regionalNumberText(whole.litres));
}

// The opening search's listing read ahead on another connection is the file's listing at the
// search: the same keys, barcodes and totals while nothing was written; after a write by this
// station or by another connection (also between a close and a new opening of the file), or for
// other conditions, the search reads the file itself.
TEST(StockWindow, ListingReadAheadIsTheFilesListingAtTheSearch) {
    StockSite site;
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 120) "
               "INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, UnitaMisura, IdMagazzino) "
               "SELECT 'B' || k, k, 'ART ' || (k % 30), (k % 7) * 1.5, CASE k % 4 WHEN 0 THEN 'KG' WHEN 1 THEN 'gr' "
               "WHEN 2 THEN 'LT' ELSE 'Pz' END, 0 FROM n");
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 120) "
               "INSERT INTO Prodotti (BarCodeField, CodReparto, Costo, Prezzo1) SELECT 'B' || k, 1, (k % 9) * 0.33, (k % 11) * 0.7 "
               "FROM n WHERE k % 10 <> 0");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, CodReparto, Costo, Prezzo1) VALUES ('b7', 1, 1.1, 2.2)");
    const BoundConditions where = stockConditions(StockFilter{}, defaultStockLookups());
    const auto same = [](const StockListing& a, const StockListing& b) {
        return a.keys == b.keys && a.barcodes == b.barcodes && a.totals.items == b.totals.items && a.totals.pieces == b.totals.pieces &&
               a.totals.kilograms == b.totals.kilograms && a.totals.litres == b.totals.litres && a.totals.cost == b.totals.cost &&
               a.totals.sale == b.totals.sale;
    };
    const StockListing fresh = readStockListing(where);
    ASSERT_EQ(fresh.totals.items, 120 - 12 + 1);
    // the ahead read done before the search, so that a later write is one it cannot have seen
    const auto readAhead = [] {
        readStockListingAhead();
        QThread::msleep(150);
    };

    readAhead();
    EXPECT_TRUE(same(readStockListing(where), fresh));

    readAhead();
    DbBar.exec("UPDATE Magazzino SET Quantità = Quantità + 2 WHERE BarCode = 'B1'");
    const StockListing afterOwnWrite = readStockListing(where);
    EXPECT_FALSE(same(afterOwnWrite, fresh));
    EXPECT_TRUE(same(afterOwnWrite, readStockListing(where)));

    readAhead();
    {
        // a unit of work on another file that attaches the stock file: a commit by another connection
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
        uow.exec("DELETE FROM bar.Magazzino WHERE BarCode = 'B2'");
        uow.commit();
    }
    const StockListing afterOtherWrite = readStockListing(where);
    EXPECT_EQ(afterOtherWrite.totals.items, fresh.totals.items - 1);
    EXPECT_TRUE(same(afterOtherWrite, readStockListing(where)));

    // a file closed and opened again reads its counts anew: a write between is not missed
    const QString file = DbBar.path();
    DbBar.close();
    DbBar.open(file);
    readAhead();
    DbBar.close();
    {
        platform::Database other("other");
        other.open(file);
        other.exec("DELETE FROM Magazzino WHERE BarCode = 'B3'");
    }
    DbBar.open(file);
    const StockListing afterReopening = readStockListing(where);
    EXPECT_EQ(afterReopening.totals.items, fresh.totals.items - 2);

    readAhead();
    StockFilter some;
    some.Descrizione = "ART 1";
    const BoundConditions narrower = stockConditions(some, defaultStockLookups());
    const StockListing narrow = readStockListing(narrower);
    EXPECT_LT(narrow.totals.items, afterOtherWrite.totals.items);
    EXPECT_TRUE(same(narrow, readStockListing(narrower)));
}

// The window's search by barcode through the till's own look-up: the material code is read as the
// column keeps it, so a code as long as a barcode, or one with leading zeros, finds its item, and
// a barcode that belongs to nothing lists nothing (not the item whose code reads as 0).
TEST(StockWindow, SearchByScannedBarcodeFindsTheItemByItsStoredCode) {
    StockSite site;
    WarehouseNeighbours& n = warehouseNeighbours();
    const WarehouseNeighbours installed = [] {
        resetWarehouseNeighbours();
        return warehouseNeighbours();
    }();
    n.stockItemCode = installed.stockItemCode;
    const auto item = [](int cod, const QString& barcode, const QString& material, const QString& description) {
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, IdMagazzino) VALUES (?, ?, ?, 1, 0)",
                   {barcode, material, description});
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, CodReparto, PrezzoAttivo) VALUES (?, ?, 1, 1)", {cod, barcode});
    };
    item(1, "8001234567895", "8001234567895", "PARMIGIANO");
    item(2, "0042", "0042", "GRANA");
    item(3, "77", "0", "ZERO");
    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('4006381333931', '1')");
    Magazzino& w = Magazzino::instance();
    const struct {
        const char* scanned;
        QStringList rows;
    } cases[] = {
        {"8001234567895", {"PARMIGIANO"}},
        {"4006381333931", {"PARMIGIANO"}},  // a second barcode of the article
        {"0042", {"GRANA"}},
        {"9999999999999", {}},
    };
    for (const auto& c : cases) {
        w.TxtCodiceBarre->setText(c.scanned);
        w.CmdCercaMagazzino_Click();
        EXPECT_EQ(column(w.ListMagazzino->model(), 2), c.rows) << c.scanned;
    }
    w.Unload();
}

// The first activation waits 10 ms while events run; the later ones do not wait.
TEST(StockWindow, OnlyTheFirstActivationWaits) {
    StockSite site;
    Magazzino& w = Magazzino::instance();
    platform::ManualClock clock;
    platform::ScopedClock scope(clock);
    int tenMs = 0;
    clock.onWait = [&](int ms) { tenMs += ms == 10; };
    w.Activate();
    w.Activate();
    EXPECT_EQ(tenMs, 1);
    w.Unload();
}

// A quantity that is no number: the statement is refused, the list keeps its rows, and the barcode
// box is still emptied for the next scan.
TEST(StockWindow, AQuantityThatIsNoNumberKeepsTheListAndEmptiesTheBarcodeBox) {
    StockSite site;
    site.stock();
    Magazzino& w = Magazzino::instance();
    w.CmdCercaMagazzino_Click();
    const QStringList before = column(w.ListMagazzino->model(), 2);
    ASSERT_FALSE(before.isEmpty());
    w.TxtQta->setText("2,5");
    w.TxtCodiceBarre->setText("800");
    w.CmdCercaMagazzino_Click();
    EXPECT_EQ(column(w.ListMagazzino->model(), 2), before);
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");
    w.Unload();
}

// A size, colour or producer without a name cuts its list at that row and logs the loader; the
// lists keep what came before it. A department without a name is left out.
TEST(StockWindow, ANamelessSizeColourOrProducerCutsItsList) {
    StockSite site;
    DbBar.exec("DELETE FROM Taglie");
    DbBar.exec("DELETE FROM Colori");
    DbBar.exec("INSERT INTO Taglie (NomeElemento, Pos) VALUES ('S', '1'), (NULL, '2'), ('XL', '3')");
    DbBar.exec("INSERT INTO Colori (NomeElemento, Pos) VALUES ('Rosso', '1'), (NULL, '2'), ('Verde', '3')");
    DbPuntoCassa.exec("DELETE FROM Produttori");
    DbPuntoCassa.exec("INSERT INTO Produttori (NomeProduttore) VALUES ('Acme'), (NULL)");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, NULL), (2, 'Bevande')");
    Magazzino& w = Magazzino::instance();
    const auto entries = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(entries(w.CbTaglie), QStringList({"", "S"}));
    EXPECT_EQ(entries(w.Cmbcolore), QStringList({"", "Rosso"}));
    EXPECT_EQ(entries(w.CmbProduttori), QStringList({""})) << "a Null name sorts first and ends the list at once";
    EXPECT_EQ(entries(w.CmbReparto), QStringList({" ", "Bevande"})) << "a department without a name is no entry";
    const QString log = site.siteErrorLog();
    for (const char* label : {"CaricaTaglie", "CaricaColori", "NomeProduttore"}) EXPECT_TRUE(log.contains(label)) << label;
}

// The filters' look-up lists as the window's opening fills them: no department but the blank
// one from an empty table, a deleted genre and a supplier without a name left out, a material
// without a name kept as an empty entry in both its lists, and the product list made of the main
// warehouse's items that have a department.
TEST(StockWindow, LookupListsOfTheFilters) {
    StockSite site;
    site.stock();
    DbBar.exec("UPDATE Prodotti SET Descrizione = (SELECT m.Descrizione FROM Magazzino m WHERE m.BarCode = Prodotti.BarCodeField)");
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("DELETE FROM GeneriMagazzino");
    DbBar.exec("INSERT INTO GeneriMagazzino (Cod, Descrizione, eliminato) VALUES (1, 'Vini', 0), (2, 'Vecchi', 1)");
    DbPuntoCassa.exec("DELETE FROM Fornitori");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (1, NULL), (2, 'Zeta')");
    DbBar.exec("DELETE FROM TipoMateriale");
    DbBar.exec("INSERT INTO TipoMateriale (NomeElemento, Pos) VALUES ('Vetro', '1'), (NULL, '2')");
    CaricaMagazzinoRAM();
    Magazzino& w = Magazzino::instance();
    const auto entries = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(entries(w.CmbReparto), QStringList({" "}));
    EXPECT_EQ(entries(w.CmbCambioReparto), QStringList({" "}));
    EXPECT_EQ(entries(w.Genere), QStringList({"", "Vini"}));
    EXPECT_EQ(entries(w.CmbCambioGenere), QStringList({"", "Vini"}));
    EXPECT_EQ(entries(w.Fornitore), QStringList({"", "Zeta"}));
    EXPECT_EQ(entries(w.CmbFornitoreCambio), QStringList({"", "Zeta"}));
    EXPECT_EQ(entries(w.CmbTipoMateriale), QStringList({" ", "Vetro", ""}));
    EXPECT_EQ(entries(w.CmbMisura), QStringList({"", "Vetro", ""}));
    const QStringList products = entries(w.Descrizione);
    EXPECT_EQ(products.size(), 4);
    EXPECT_EQ(products.value(0), "");
    for (const char* listed : {"L'ACQUA", "l'aceto", "BIRRA"}) EXPECT_TRUE(products.contains(listed)) << listed;
    EXPECT_FALSE(products.contains("ZERO")) << "department 0";
    EXPECT_FALSE(products.contains("ALTRO")) << "warehouse 2";
    w.Unload();
}
