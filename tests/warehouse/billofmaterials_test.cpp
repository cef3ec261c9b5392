#include "listlook.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "warehouse/billofmaterials.h"
#include "warehouse/warehouseneighbours.h"
#include "core/lists/registerframe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

StockProductView product(qint32 warehouse, const QString& barcode, const QString& description, double cost = 2) {
    StockProductView p;
    p.IdMagazzino = warehouse;
    p.BarCode = barcode;
    p.CodMateriale = "M" + barcode;
    p.Descrizione = description;
    p.Costo = platform::Currency::fromDouble(cost);
    p.CodReparto = 1;
    p.Genere = "SECCHI";
    p.Fornitore = "Rossi";
    return p;
}

struct BomSite : UiFixture {
    std::vector<StockProductView> products{product(0, "P1", "Pizza"), product(0, "C1", "Farina", 1.5),
                                           product(3, "03C2", "Mozzarella", 4), product(0, "C3", "Olio")};
    BomSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'CENTRALE'), (3, 'FRIGO')");
        warehouseNeighbours().products = [this] { return products; };
        warehouseNeighbours().productByBarcode = [this](const QString& b) -> std::optional<StockProductView> {
            for (const StockProductView& p : products)
                if (p.BarCode.compare(b, Qt::CaseInsensitive) == 0) return p;
            return std::nullopt;
        };
    }
};

BomLine line(const QString& barcode, const QString& description, double qty) {
    BomLine l;
    l.BarCode = barcode;
    l.Descrizione = description;
    l.Quantita = qty;
    return l;
}

int count(const char* sql) { return DbStoricoCassa.scalar(sql).toInt(); }

}  // namespace

TEST(BillOfMaterials, SavedInOneUnitWithTheLinesItHolds) {
    BomSite site;
    DbStoricoCassa.exec("INSERT INTO DistintaPadre (IdDistintaPadre, CodBarrePadre) VALUES (7, 'X')");
    BomBill bill;
    bill.Nome = "Pizza";
    bill.Azione = 1;
    bill.lines = {line("C1", "Farina", 0.25), line("03C2", "Mozzarella", 2)};
    EXPECT_EQ(saveBill(bill, 3, "Pizza"), BomSaveResult::NoParent);  // not in that warehouse
    EXPECT_EQ(saveBill(bill, 0, "pizza"), BomSaveResult::Saved);
    EXPECT_EQ(bill.IdDistintaPadre, 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 0"), 0);
    QSqlQuery q = DbStoricoCassa.query("SELECT CodBarreFiglio, Quantità, IdMagazzino, IdAzioneMagFiglio FROM DistintaFiglio "
                                       "WHERE IdDistintaPadre = 8 ORDER BY DescrizioneFiglio");
    QStringList got;
    while (q.next()) got << QString("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    EXPECT_EQ(got, QStringList({"C1 0.25 0 0", "03C2 2 3 0"}));
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT CodBarrePadre || IdAzioneMagPadre || NomeProdotto FROM DistintaPadre WHERE IdDistintaPadre = 8")
                  .toString(),
              "P11Pizza");
    // Saved on the program's day, the bill and its lines alike.
    for (const char* sql : {"SELECT DataDistinta FROM DistintaPadre WHERE IdDistintaPadre = 8",
                            "SELECT MIN(DataDistintaFiglio) FROM DistintaFiglio WHERE IdDistintaPadre = 8",
                            "SELECT MAX(DataDistintaFiglio) FROM DistintaFiglio WHERE IdDistintaPadre = 8"})
        EXPECT_EQ(platform::dateTimeValue(DbStoricoCassa.scalar(sql)).date(), site.clock().now().date()) << sql;

    // Edit: one line removed, one changed, one added; a line naming no product writes nothing.
    bill.removedLines.push_back(bill.lines[0].IdDistintaFiglio);
    bill.lines.erase(bill.lines.begin());
    bill.lines[0].Quantita = 3;
    bill.lines.push_back(line("ZZ", "Sparito", 1));
    QString failed;
    EXPECT_EQ(saveBill(bill, 0, "Pizza", &failed), BomSaveResult::UnknownComponent);
    EXPECT_EQ(failed, "ZZ");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 8"), 2);
    bill.lines.back() = line("C3", "Olio", 1);
    EXPECT_EQ(saveBill(bill, 0, "Pizza"), BomSaveResult::Saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 8"), 2);
    EXPECT_EQ(count("SELECT Quantità FROM DistintaFiglio WHERE CodBarreFiglio = '03C2'"), 3);
    ASSERT_EQ(loadBills().size(), 2u);
    EXPECT_EQ(loadBills().front().IdDistintaPadre, 8);  // saved today: first

    removeBill(8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaPadre WHERE IdDistintaPadre = 8"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio"), 0);
}

TEST(BillOfMaterials, ProductSearchNarrowsTheList) {
    StockProductView p = product(0, "C1", "FARINA DI GRANO TENERO");
    p.CodReparto = 4;
    p.Taglia = "M";
    struct Case {
        BomSearch s;
        qint16 reparto;
        QString material;
        bool match;
    } cases[] = {
        {{}, 0, "", true},
        {{"farina tenero"}, 0, "", true},
        {{"farina duro"}, 0, "", false},
        {{"", "Pane"}, 4, "", true},
        {{"", "Pane"}, 5, "", false},
        {{"", "", "C1"}, 0, "MC1", true},
        {{"", "", "C1"}, 0, "MX", false},
        {{"", "", "", "SECCHI", " rossi "}, 0, "", true},
        {{"", "", "", "FRESCHI"}, 0, "", false},
        {{"", "", "", "", "", "L"}, 0, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(productMatches(p, c.s, c.reparto, c.material), c.match) << qPrintable(c.s.descrizione + "|" + c.s.reparto);
}

// A component line is stored as it is confirmed (under bill 0 until the bill is saved) and
// deleted as it is removed; the save gives the lines the bill's id and their warehouse, and the
// saved bill stays the one the next line is stored for.
TEST(BillOfMaterials, WindowStoresEachLineAtOnce) {
    BomSite site;
    QStringList printed;
    warehouseNeighbours().printList = [&](const ListModel& l, const QString& t, const QString& s, int n, int a, int b, int c) {
        printed << QString("%1|%2|%3 rows|%4 %5 %6 %7").arg(t, s).arg(l.count()).arg(n).arg(a).arg(b).arg(c);
    };
    DistintaBase& w = form<DistintaBase>();
    EXPECT_EQ(w.CbMagazzino->currentText(), "CENTRALE");
    EXPECT_EQ(w.ListaProdotti->model().count(), 3);  // warehouse 0 on sale
    EXPECT_EQ(w.CmbProdotti->count(), 3);
    // code, barcode, description and category; cost and sale price are not filled
    EXPECT_EQ(w.ListaProdotti->model().item(1).SubItems(2), "Pizza");
    EXPECT_EQ(w.ListaProdotti->model().item(1).SubItems(3), "SECCHI");
    EXPECT_EQ(w.ListaProdotti->model().item(1).SubItems(4), "");
    EXPECT_EQ(w.ListaProdotti->model().item(1).SubItems(5), "");

    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // print: nothing selected
    script.expect("frmInfo");                      // parent confirmed
    script.expect("FrmNewMsgBox").click("CmdOk");  // quantity not a number
    script.expect("FrmNewMsgBox").click("CmdOk");  // already in the bill
    script.expect("FrmNewMsgBox").click("CmdOk");  // remove the line? yes
    script.expect("frmInfo");                      // saved
    w.CmsStampa_Click();
    w.CmdInsDistinta_Click();
    w.CmbProdotti->setCurrentText("Pizza");
    w.CmdConfermaDistintaPadre_Click();
    ListModel& products = w.ListaProdotti->model();
    auto pick = [&](const QString& barcode) {
        for (int i = 1; i <= products.count(); ++i)
            if (products.item(i).SubItems(1) == barcode) products.select(i);
        w.ListaProdotti_Click();
    };
    pick("P1");  // the parent as its own component is taken
    ASSERT_FALSE(w.FrFiglio->isHidden());
    w.TxtQuantita->setText("2");
    w.CmdConfermaFrFiglio_Click();
    pick("C1");
    ASSERT_FALSE(w.FrFiglio->isHidden());
    w.TxtQuantita->setText("due");
    w.CmdConfermaFrFiglio_Click();
    w.TxtQuantita->setText("0,50");
    w.CmdConfermaFrFiglio_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 0 AND IdMagazzino IS NULL"), 2);
    EXPECT_EQ(count("SELECT Quantità FROM DistintaFiglio WHERE CodBarreFiglio = 'P1'"), 2);
    ASSERT_EQ(w.ListaDistintaFiglio->model().count(), 2);
    EXPECT_EQ(w.ListaDistintaFiglio->model().item(2).SubItems(5), "0,50");  // the quantity as typed
    EXPECT_EQ(w.ListaDistintaFiglio->model().item(2).SubItems(6), "0,75");
    pick("C1");
    w.ListaDistintaFiglio->model().select(1);  // the parent's line
    w.CmdRimuovi_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE CodBarreFiglio = 'P1'"), 0);
    w.CmdSalvaFiglio_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 1 AND CodBarreFiglio = 'C1' AND IdMagazzino = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio"), 1);
    EXPECT_EQ(script.shown().value(3).texts["LblTitolo"], "Prodotto già Inserito!");
    ASSERT_EQ(w.ListaDistintaPadre->model().count(), 1);
    EXPECT_EQ(w.ListaDistintaFiglio->model().count(), 0);
    {
        ModalScript next;  // a line after the save is the saved bill's
        pick("C3");
        w.CmdConfermaFrFiglio_Click();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 1"), 2);
    EXPECT_EQ(w.ListaDistintaFiglio->model().count(), 1);

    // Opening the bill and printing its lines under its name and product.
    w.ListaDistintaPadre->model().select(1);
    ModalScript open;
    open.expect("FrmNewMsgBox").click("CmdOk");  // a line is listed: go on
    open.expect("frmInfo");
    w.ListaDistintaPadre_DblClick();
    ASSERT_EQ(w.ListaDistintaFiglio->model().count(), 2);
    EXPECT_EQ(w.ListaDistintaFiglio->model().item(1).SubItems(7), "CENTRALE");
    w.CmsStampa_Click();
    EXPECT_EQ(printed, QStringList({"Pizza|Pizza|2 rows|7 6 7 0"}));

    // A new bill confirmed and never saved: its lines stand under 0, and removing its row of the
    // bill list deletes them, and no saved bill.
    {
        ModalScript fresh;
        fresh.expect("FrmNewMsgBox").click("CmdOk");  // a bill is open: go on
        fresh.expect("frmInfo");                      // parent confirmed
        fresh.expect("FrmNewMsgBox").click("CmdOk");  // remove the bill? yes
        w.CmdInsDistinta_Click();
        w.CmbProdotti->setCurrentText("Olio");
        w.CmdConfermaDistintaPadre_Click();
        pick("C1");
        w.CmdConfermaFrFiglio_Click();
        EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 0"), 1);
        ListModel& bills = w.ListaDistintaPadre->model();
        for (int i = 1; i <= bills.count(); ++i)
            if (bills.item(i).SubItems(4) == "0") bills.select(i);
        w.CmdRimuoviDistinta_Click();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaFiglio WHERE IdDistintaPadre = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DistintaPadre"), 1);
    w.CmdEsci_Click();
}

// Both quick searches' print keys print the bill's lines under the busy frame: shown while the
// print runs, hidden once it is done, a failing print included.
TEST(BillOfMaterials, QuickSearchPrintShowsTheBusyFrameWhilePrinting) {
    BomSite site;
    DistintaBase& w = form<DistintaBase>();
    w.ListaDistintaFiglio->model().add("1").setSubItems(2, "Farina");
    QStringList seen;
    bool fail = false;
    warehouseNeighbours().printList = [&](const ListModel&, const QString&, const QString&, int, int, int, int) {
        seen << (w.CaricamentoInCorso->isHidden() ? "frame hidden" : "frame shown");
        if (fail) throw AppError(482, "Printer error");
    };
    for (QPushButton* print : {w.search[0]->CmdStampaLista, w.search[1]->CmdStampaLista}) {
        for (bool failing : {false, true}) {
            seen.clear();
            fail = failing;
            print->click();
            EXPECT_EQ(seen, QStringList{"frame shown"}) << print->objectName().toStdString();
            EXPECT_TRUE(w.CaricamentoInCorso->isHidden()) << print->objectName().toStdString() << (failing ? " failing" : "");
        }
    }
    w.CmdEsci_Click();
}

// The new-bill and component frames say what each field is for, the options' caption beside them.
TEST(BillOfMaterials, TheEntryFramesCaptionTheirFields) {
    BomSite site;
    DistintaBase& w = form<DistintaBase>();
    w.Load();
    struct Case {
        QGroupBox* frame;
        QStringList captions;
    } cases[] = {{w.FrInsDistinta, {"Magazzino:", "Prodotto Padre:", "Nome Distinta:", "Azione che compio quando vendo"}},
                 {w.FrFiglio, {"Prodotto figlio:", QString::fromUtf8("Quantità:"), "Nome Distinta:", "Azione che compio quando vendo"}}};
    for (const Case& c : cases) {
        QStringList shown;
        QList<QLabel*> labels = c.frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        for (QLabel* l : labels) shown << l->text();
        EXPECT_EQ(shown, c.captions) << c.frame->objectName().toStdString();
    }
    w.Unload();
}

// The window in the station's look: each list in its own numbered list colours and the list
// font, the search and entry frames on the second background with the title colour.
TEST(BillOfMaterials, TheWindowTakesTheStationsColoursAndListFont) {
    BomSite site;
    setDistinctStationLook();
    DistintaBase& w = form<DistintaBase>();
    w.Load();
    EXPECT_EQ(backColor(&w), 0x00101010u);
    EXPECT_EQ(listsOutOfLook({{w.ListaDistintaPadre, 0x00500000, 0x00510000},
                 {w.ListaDistintaFiglio, 0x00600000, 0x00610000},
                 {w.ListaProdotti, 0x00700000, 0x00710000}}, "Courier"), QStringList());
    for (QGroupBox* f : {w.FrameRicerca, w.FrFiglio, w.FrInsDistinta}) {
        EXPECT_EQ(backColor(f), 0x00202020u) << f->objectName().toStdString();
        EXPECT_EQ(foreColor(f), 0x00404040u) << f->objectName().toStdString();
        for (QLabel* l : f->findChildren<QLabel*>()) EXPECT_EQ(foreColor(l), 0x00404040u) << l->text().toStdString();
    }
    EXPECT_EQ(foreColor(w.LblTitoloFiglio), 0x00303030u);
    w.Unload();
}

// Choosing the column to search: a hidden one is widened so the narrowed rows show what matched, a
// shown one keeps its width, and in both the search started before is dropped.
TEST(BillOfMaterials, ChoosingASearchColumnWidensAHiddenOneAndDropsTheSearch) {
    BomSite site;
    DistintaBase& w = form<DistintaBase>();
    struct Case {
        int panel, position, column, width;
    } cases[] = {{0, 4, 5, 1500}, {0, 1, 2, 3000}, {1, 0, 1, 1500}};
    for (const Case& c : cases) {
        QuickSearchPanel& panel = *w.search[c.panel];
        ListModel& list = c.panel == 0 ? w.ListaDistintaPadre->model() : w.ListaProdotti->model();
        list.search.TestoCerca = "ab";
        panel.TextCerca->setText("ab");
        panel.CmbCampiRicerca->setCurrentIndex(c.position);
        emit panel.CmbCampiRicerca->activated(c.position);
        EXPECT_EQ(list.column(c.column).Width, c.width) << c.panel << "/" << c.position;
        EXPECT_TRUE(panel.TextCerca->text().isEmpty());
        EXPECT_TRUE(list.search.TestoCerca.isEmpty());
    }
    w.CmdEsci_Click();
}

// "Pulisci" empties the search fields but for the supplier's product code and refills nothing; a
// warehouse name no warehouse has empties the product list; "Esci" stores the three lists' widths,
// which the next opening shows.
TEST(BillOfMaterials, ClearingTheSearchAnUnknownWarehouseAndTheStoredWidths) {
    BomSite site;
    DistintaBase& w = form<DistintaBase>();
    w.Descrizione->setText("far");
    w.TxtCodiceBarre->setText("C1");
    w.TxtCodProdFor->setText("X9");
    w.Genere->setEditText("SECCHI");
    w.CmdClearRicerca_Click();
    EXPECT_EQ(w.Descrizione->text(), "");
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");
    EXPECT_EQ(w.Genere->currentText(), " ");
    EXPECT_EQ(w.TxtCodProdFor->text(), "X9");
    EXPECT_EQ(w.ListaProdotti->model().count(), 3);

    w.CbMagazzino->setEditable(true);
    w.CbMagazzino->setEditText("CANTINA");
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "-1");
    EXPECT_EQ(w.ListaProdotti->model().count(), 0);

    w.ListaProdotti->model().column(2).Width = 2345;
    w.ListaDistintaPadre->model().column(3).Width = 3456;
    w.ListaDistintaFiglio->model().column(4).Width = 4567;
    w.CmdEsci_Click();
    const QByteArray liste = site.readFile("Liste.ini");
    for (const char* stored : {"[ListaProdottiDistBase]", "[ListaProdPadre]", "[ListaDisFiglio]", "=2345", "=3456", "=4567"})
        EXPECT_TRUE(liste.contains(stored)) << stored;
    DistintaBase& again = form<DistintaBase>();
    EXPECT_EQ(again.ListaDistintaFiglio->model().column(4).Width, 4567);
    again.CmdEsci_Click();
}

// The skinned buttons run their commands by element: 7 "Nuovo" opens the new-bill frame, 1 (the
// second "Nuovo ") does nothing, 6 on an empty bill list says there is no bill.
TEST(BillOfMaterials, SkinnedButtonsRunTheirCommands) {
    BomSite site;
    DistintaBase& w = form<DistintaBase>();
    ASSERT_TRUE(w.FrInsDistinta->isHidden());
    w.EseguiPulsante(1);
    EXPECT_TRUE(w.FrInsDistinta->isHidden());
    w.EseguiPulsante(7);
    EXPECT_FALSE(w.FrInsDistinta->isHidden());
    EXPECT_EQ(w.FrInsDistinta->title(), "Crea Nuova Distinta");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.EseguiPulsante(6);
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Nessuna Distinta Base inserita");
    w.CmdEsci_Click();
}
