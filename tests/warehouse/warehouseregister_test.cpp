#include "listlook.h"
#include "modalscript.h"
#include "showcount.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "core/base/wincolor.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "trade/supplierorders/gestioneordini.h"
#include "warehouse/warehouseneighbours.h"
#include "warehouse/warehouseregister.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct RegisterSite : UiFixture {
    RegisterSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    }
    void warehouses() {
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'CENTRALE'), "
                          "(100, 'MENU'), (3, 'MAGAZZINO B'), (4, 'L''ORTO'), (5, 'PIENO'), (6, 'VUOTO')");
        DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità) VALUES ('05A', 5, 2), ('06A', 6, 0)");
    }
};

QStringList states() {
    QStringList out;
    QSqlQuery q = DbPuntoCassa.query("SELECT Stato FROM MovimentiCarico ORDER BY ID");
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

TEST(WarehouseRegister, RenameCarriedIntoTransfersInOneUnit) {
    RegisterSite site;
    site.warehouses();
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (Stato) VALUES ('-->MAGAZZINO B'), ('-->Magazzino B'), ('-->MAGAZZINO BIS'), "
                      "('-->L''ORTO')");
    struct Case {
        qint32 id;
        QString name, old;
        WarehouseSaveResult result;
        QStringList states;
    } cases[] = {
        {0, "X", "CENTRALE", WarehouseSaveResult::InvalidCode, {"-->MAGAZZINO B", "-->Magazzino B", "-->MAGAZZINO BIS", "-->L'ORTO"}},
        {3, "DEPOSITO", "MAGAZZINO B", WarehouseSaveResult::Updated, {"-->DEPOSITO", "-->DEPOSITO", "-->MAGAZZINO BIS", "-->L'ORTO"}},
        {4, "L'Orto", "L'ORTO", WarehouseSaveResult::Updated, {"-->DEPOSITO", "-->DEPOSITO", "-->MAGAZZINO BIS", "-->L'Orto"}},
        {9, "NUOVO", "L'Orto", WarehouseSaveResult::Added, {"-->DEPOSITO", "-->DEPOSITO", "-->MAGAZZINO BIS", "-->L'Orto"}},
    };
    for (const Case& c : cases) {
        WarehouseRecord r;
        r.IdMagazzino = c.id;
        r.NomeMagazzino = c.name;
        EXPECT_EQ(saveWarehouse(r, c.old), c.result) << qPrintable(c.name);
        EXPECT_EQ(states(), c.states) << qPrintable(c.name);
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = 9").toString(), "NUOVO");
    EXPECT_EQ(nextWarehouseId(), 101);

    // A failing movement rewrite leaves the warehouse row as it was.
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE UPDATE ON MovimentiCarico BEGIN SELECT RAISE(ABORT, 'no'); END");
    WarehouseRecord r;
    r.IdMagazzino = 3;
    r.NomeMagazzino = "ALTRO";
    EXPECT_THROW(saveWarehouse(r, "DEPOSITO"), AppError);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = 3").toString(), "DEPOSITO");
}

TEST(WarehouseRegister, DeletionKeepsCentralMenuAndStockedWarehouses) {
    RegisterSite site;
    site.warehouses();
    const WarehouseDeletion d = deleteWarehouses({"0", "100", " 5", "6 ", "4", "x"});
    EXPECT_EQ(d.deleted, 2);
    EXPECT_EQ(d.refused, QStringList({"0", "100", "5", "x"}));
    QStringList left;
    QSqlQuery q = DbPuntoCassa.query("SELECT IdMagazzino FROM UbicazioneMagazzini ORDER BY IdMagazzino");
    while (q.next()) left << q.value(0).toString();
    EXPECT_EQ(left, QStringList({"0", "3", "5", "100"}));
}

TEST(WarehouseRegister, WindowListsSavesDeletesAndShowsProducts) {
    RegisterSite site;
    companyData().Indirizzo = "Via Roma 1";
    warehouseNeighbours().products = [] {
        StockProductView a;
        a.IdMagazzino = 3;
        a.BarCode = "03A";
        a.Descrizione = "Farina";
        a.Quantita = 2.5;
        a.UnitaMisura = "KG";
        a.Costo = platform::Currency::fromText("1.2");
        a.Prezzo1 = 3;
        a.Genere = "SECCHI";
        StockProductView b = a;
        b.IdMagazzino = 0;
        return std::vector<StockProductView>{a, b};
    };
    QStringList shown;
    warehouseNeighbours().showWindow = [&](const QString& n) { shown << n; };
    // An empty table gets the central warehouse with the company's address.
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    ListModel& list = w.ListaMagazzini->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(1), parolaChiave("Magazzino centrale"));
    EXPECT_EQ(list.item(1).SubItems(2), "Via Roma 1");
    EXPECT_TRUE(w.LblTotale->text().endsWith(": 1"));

    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Codice non valido
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("CmdOk");  // dati inseriti correttamente
    w.cmdInsert_Click();
    w.cmdReset_Click();
    EXPECT_EQ(w.TxtCodiceMag->text(), "1");
    w.TxtCodiceMag->setText("3");
    w.TxtDescrizione->setText("CANTINA");
    w.cmdInsert_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Codice non valido");
    EXPECT_EQ(w.TxtCodiceMag->text(), "0");
    ASSERT_EQ(list.count(), 2);

    // The picked warehouse's stock items, each value under its own header.
    list.select(2);
    w.InserisciRigaSelezionata();
    EXPECT_EQ(w.TxtOldNomeMagazzino->text(), "CANTINA");
    const ListModel& products = w.ListProdotti->model();
    ASSERT_EQ(products.count(), 1);
    const ListItem& p = products.item(1);
    EXPECT_EQ(QStringList({p.Text, p.SubItems(1), p.SubItems(2), p.SubItems(3), p.SubItems(4), p.SubItems(5), p.SubItems(6)}),
              QStringList({"03A", "Farina", "2,5", "KG", "1,2", "3", "SECCHI"}));
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(products.column(k).Text.isEmpty());

    // Ticking both: the central warehouse stays.
    ModalScript del;
    del.expect("FrmNewMsgBox").click("CmdOk");
    del.expect("FrmNewMsgBox").click("CmdOk");
    del.expect("FrmNewMsgBox").click("CmdOk");  // the ones kept
    del.expect("FrmNewMsgBox").click("CmdOk");  // done
    for (ListItem& it : const_cast<std::vector<ListItem>&>(list.items())) it.Checked = true;
    w.cmdDelete_Click();
    EXPECT_TRUE(del.shown().value(2).texts["LblTitolo"].endsWith(": 0"));
    EXPECT_EQ(del.shown().value(3).texts["LblTitolo"], "Operazione Effettuata. Eliminati 1 Magazzino");
    EXPECT_EQ(list.count(), 1);

    // Tables menu: shown, a row opens its window, then hidden; twice "Richiami" hides it.
    w.CmdTabelle_Click();
    ASSERT_TRUE(w.FrTabelle->isVisibleTo(&w));
    ASSERT_EQ(w.ListaTabelle->model().count(), 5);
    w.ListaTabelle->model().select(2);
    w.ListaTabelle_Click();
    EXPECT_EQ(shown, QStringList({"FrmMatricole"}));
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    w.CmdTabelle_Click();
    w.CmdTabelle_Click();
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    w.CmdClose_Click();
}

// A save, a deletion (over its wait) and a print show the busy notice, hidden when the message
// comes; the lists take the station's list colours and font, the frame its background.
TEST(WarehouseRegister, BusyNoticeOverSaveDeletionAndPrintAndTheStationsListLook) {
    RegisterSite site;
    site.warehouses();
    setDistinctStationLook();
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    w.Show();
    EXPECT_EQ(listsOutOfLook({{w.ListaMagazzini, 0x00500000, 0x00510000}, {w.ListProdotti, 0x00600000, 0x00610000}}, "Courier"),
              QStringList());
    EXPECT_EQ(backColor(w.findChild<QGroupBox*>("FrDati")), 0x00202020u);
    // The warehouse list under its title, in the list's title colours.
    auto* title = w.findChild<QLabel*>("LblTitoloLista");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Lista Magazzini");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(backColor(title), 0x00500000u);
    EXPECT_EQ(foreColor(title), 0x00303030u);
    auto* panel = w.findChild<QGroupBox*>("CaricamentoInCorso");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());

    // The save: up while the row is written, down before "dati inseriti correttamente".
    bool upAtTheMessage = true;
    ModalScript save;
    save.expect("FrmNewMsgBox").then([&](Form&) { upAtTheMessage = panel->isVisible(); }).click("CmdOk");
    w.TxtCodiceMag->setText("3");
    w.TxtDescrizione->setText("CANTINA");
    ShowCount shows(panel);
    w.cmdInsert_Click();
    EXPECT_EQ(shows.count, 1);
    EXPECT_FALSE(upAtTheMessage);

    // The deletion: up over the 1500 ms wait, down at the count.
    bool upOverTheWait = false;
    site.clock().onWait = [&](int ms) {
        if (ms == 1500) upOverTheWait = panel->isVisible();
    };
    ModalScript del;
    del.expect("FrmNewMsgBox").click("CmdOk");
    del.expect("FrmNewMsgBox").click("CmdOk");
    del.expect("FrmNewMsgBox").then([&](Form&) { upAtTheMessage = panel->isVisible(); }).click("CmdOk");
    w.cmdDelete_Click();
    site.clock().onWait = nullptr;
    EXPECT_TRUE(upOverTheWait);
    EXPECT_FALSE(upAtTheMessage);

    // The print: up while the list is handed to the printer.
    bool upWhilePrinting = false;
    warehouseNeighbours().printList = [&](const ListModel&, const QString&, const QString&, int, int, int, int) {
        upWhilePrinting = panel->isVisible();
    };
    w.CmdStampaLista_Click(0);
    EXPECT_TRUE(upWhilePrinting);
    EXPECT_FALSE(panel->isVisible());
    w.CmdClose_Click();
}

// The product list keeps its widths apart from the supplier order window's list of the same name,
// whose price column is hidden (0 wide): after that window ran, this list opened with its barcode
// column hidden and the order window's widths on the rest.
TEST(WarehouseRegister, ProductListWidthsAreItsOwn) {
    RegisterSite site;
    {
        ModalScript script;  // the order window finds no customer of its own here and says so
        for (int i = 0; i < 2; ++i) script.expect("FrmNewMsgBox").click("CmdRiprova").optional();
        GestioneOrdini& orders = form<GestioneOrdini>();
        ASSERT_EQ(orders.ListProdotti->model().column(1).Width, 0);
        orders.CmdEsci_Click();
    }
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    EXPECT_EQ(w.ListProdotti->model().column(1).Width, 1100) << "the barcode shown";
    EXPECT_EQ(w.ListProdotti->model().column(2).Width, 3500);
    w.ListProdotti->model().column(2).Width = 2800;
    w.CmdClose_Click();
    FrmUbicazioneMagazzini& again = form<FrmUbicazioneMagazzini>();
    EXPECT_EQ(again.ListProdotti->model().column(2).Width, 2800) << "its own width kept";
}

// Each list has its quick search in a frame of its own, laid out as every list's panel: the
// caption over the column and the search, the print key beside the search key, no select-all key;
// the searches start on the name and on the description.
TEST(WarehouseRegister, EachListHasItsQuickSearchFrame) {
    RegisterSite site;
    site.warehouses();
    setScreenTwipsOverride(QSize(1024 * 15, 768 * 15));
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    w.Show();
    const char* defaults[] = {"Nome Magazzino", "Descrizione"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* frame = qobject_cast<QGroupBox*>(w.CmbCampiRicerca[size_t(i)]->parentWidget());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->objectName(), "FrRicercaVeloce");
        EXPECT_EQ(frame->title(), "Seleziona Colonna  Inserisci Ricerca");
        EXPECT_EQ(twipsGeometry(frame).width, 4640);
        EXPECT_EQ(twipsGeometry(frame).height, 550);
        for (QWidget* c : std::initializer_list<QWidget*>{w.TextCerca[size_t(i)], w.CmdCercaLista[size_t(i)],
                                                          w.CmdStampaLista[size_t(i)], w.CmdSelTutti[size_t(i)]})
            EXPECT_EQ(c->parentWidget(), frame) << qPrintable(c->objectName());
        EXPECT_EQ(twipsGeometry(w.TextCerca[size_t(i)]), (TwipsRect{2040, 190, 1650, 285}));
        EXPECT_EQ(twipsGeometry(w.CmdCercaLista[size_t(i)]), (TwipsRect{3750, 160, 375, 315}));
        EXPECT_EQ(twipsGeometry(w.CmdStampaLista[size_t(i)]), (TwipsRect{4200, 160, 375, 315}));
        EXPECT_TRUE(w.CmdSelTutti[size_t(i)]->isHidden());
        EXPECT_EQ(w.CmbCampiRicerca[size_t(i)]->currentText(), defaults[i]);
    }
    w.CmdClose_Click();

    // On a smaller screen the window shrinks with its panels: each list still lies under its own.
    setScreenTwipsOverride(QSize(800 * 15, 600 * 15));
    FrmUbicazioneMagazzini& small = form<FrmUbicazioneMagazzini>();
    small.Show();
    EXPECT_LE(small.width(), 800);
    EXPECT_GT(small.ListaMagazzini->geometry().top(), small.TextCerca[0]->parentWidget()->geometry().bottom());
    EXPECT_GT(small.ListProdotti->geometry().top(), small.TextCerca[1]->parentWidget()->geometry().bottom());
    EXPECT_LE(small.CmdStampaLista[0]->geometry().right(), small.TextCerca[0]->parentWidget()->width());
    small.CmdClose_Click();
}

// A picked warehouse is brought into view and the list takes the focus from the box that had it.
TEST(WarehouseRegister, APickedRowComesIntoViewAndTakesTheFocus) {
    RegisterSite site;
    for (int id = 1; id <= 60; ++id)
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (?, ?)",
                          {id, QString("DEPOSITO %1").arg(id)});
    setScreenTwipsOverride(QSize(1024 * 15, 768 * 15));
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    w.Show();
    ListModel& list = w.ListaMagazzini->model();
    ASSERT_EQ(list.count(), 60);
    w.TxtDescrizione->setFocus();
    ASSERT_EQ(w.focusWidget(), w.TxtDescrizione);
    list.select(60);
    emit w.ListaMagazzini->ItemClick(60);
    EXPECT_EQ(w.TxtDescrizione->text(), "DEPOSITO 60");
    EXPECT_EQ(w.focusWidget(), w.ListaMagazzini);
    const QModelIndex row = w.ListaMagazzini->QTreeView::model()->index(59, 0);
    EXPECT_TRUE(w.ListaMagazzini->viewport()->rect().intersects(w.ListaMagazzini->visualRect(row)));
    w.CmdClose_Click();
}

// The tables menu opens each register through the program's own windows, modally: the menu stays
// up while the register is open and goes when it returns.
TEST(WarehouseRegister, TablesMenuOpensEachRegisterModally) {
    RegisterSite site;
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    const struct {
        int row;
        const char* window;
    } cases[] = {{2, "FrmMatricole"}, {3, "frmClienti"}, {4, "GestioneAgenti"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        w.CmdTabelle_Click();
        ASSERT_TRUE(w.FrTabelle->isVisibleTo(&w));
        bool menuWhileOpen = false;
        ModalScript script;
        script.expect(c.window).then([&](Form&) { menuWhileOpen = w.FrTabelle->isVisibleTo(&w); }).closeBox();
        w.ListaTabelle->model().select(c.row);
        w.ListaTabelle_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(menuWhileOpen);
        EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    }
    w.CmdClose_Click();
}

// Either list goes to paper through the program's list print: the empty product list of a warehouse
// holding no items says so, the warehouse list prints its rows.
TEST(WarehouseRegister, ListsPrintThroughTheListPrint) {
    RegisterSite site;
    site.warehouses();
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaLista_Click(1);
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Lista vuota...");
    }
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    w.CmdStampaLista_Click(0);
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 1u);
    const ListModel& paper = printed[0].ListaAnteprimaStampa;
    ASSERT_EQ(paper.count(), 6);
    EXPECT_EQ(paper.item(1).cell(0), "0");
    EXPECT_EQ(paper.item(1).cell(1), "CENTRALE");
    EXPECT_EQ(paper.item(6).cell(1), "MENU");
    w.CmdClose_Click();
}

// Picking a search column: one narrowed out of sight comes back 1500 twips wide and shown, a wide
// one keeps its width, one the list lacks changes nothing; the typed search starts again, its
// shared text as well as the box.
TEST(WarehouseRegister, PickedSearchColumnIsShownAndTheSearchStartsAgain) {
    RegisterSite site;
    site.warehouses();
    FrmUbicazioneMagazzini& w = form<FrmUbicazioneMagazzini>();
    w.Show();
    ListModel& list = w.ListaMagazzini->model();
    ASSERT_GE(list.columnCount(), 3);
    list.column(2).Width = 2000;
    list.column(3).Width = 0;
    list.column(3).Hidden = true;
    struct Case { int position, column, width; };
    for (const Case& c : {Case{2, 3, 1500}, Case{1, 2, 2000}, Case{40, 2, 2000}}) {
        SCOPED_TRACE(c.position);
        TestoRicercaVeloce = "MAG";
        w.TextCerca[0]->setText("MAG");
        w.CmbCampiRicerca_Click(0, c.position);
        EXPECT_EQ(list.column(c.column).Width, c.width);
        EXPECT_TRUE(list.column(c.column).visible());
        EXPECT_EQ(TestoRicercaVeloce, "");
        EXPECT_EQ(w.TextCerca[0]->text(), "");
    }
    w.CmdClose_Click();
}
