// The window "Portate Magazzino": the dish list by category and the pour into stock.
#include "modalscript.h"
#include "restaurantsite.h"
#include "touchstation.h"
#include "uifixture.h"
#include "windowicons.h"

#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/interfacesettings.h"
#include "core/dialogs/manuals.h"
#include "core/lists/listsearch.h"
#include "restaurant/dishes/dishpour.h"
#include "restaurant/dishes/dishrecords.h"
#include "masterdata/products.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// No stock items yet, the pizzas' department, and no dishes.
void emptyStockAndDishes() {
    parolechiavetradotte();
    DbBar.exec("DELETE FROM Prodotti");
    DbBar.exec("DELETE FROM Magazzino");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (3, 'Pizze', 10)");
    dbZorid.exec("DELETE FROM TabellaPiatti");
}
}  // namespace

TEST(DishPour, ListByCategoryAndPourOnce) {
    UiFixture ui(RestaurantSite::options());
    emptyStockAndDishes();
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Pizze', 2), ('Dolci', 1)");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano, CostoMenu, CostoReale, TipoPiatto, alchilo) VALUES "
                 "('000010', 'Margherita', 6.5, 2, 'Pizze', 0), ('000011', 'Tiramisu', 4, NULL, 'Dolci', 1), "
                 "(NULL, 'Senza codice', 1, 1, 'Pizze', 0), ('000012', ?, 0, 0, 'Pizze', 0)",
                 {parolaChiave("Segue")});
    int reloads = 0;
    dishArchiveServices().CaricaMagazzinoRAM = [&] { ++reloads; };
    FrmProdottiInMagazzino& w = form<FrmProdottiInMagazzino>();
    w.Load();
    EXPECT_EQ(w.CmbGenere->itemText(0), "Dolci");
    EXPECT_EQ(w.CmbGenere->currentText(), Traduci("Tutti"));
    ListModel& m = w.ListProdotti->model();
    ASSERT_EQ(m.count(), 2) << "no code and course calls left out";
    EXPECT_EQ(m.item(1).Text, "000010");
    EXPECT_EQ(m.item(1).SubItems(2), "6,50");
    EXPECT_EQ(m.item(2).SubItems(3), "") << "no cost";
    EXPECT_EQ(m.item(2).SubItems(5), "1") << "by the kilo";
    EXPECT_EQ(w.LblTotPiatti->text(), "Totale piatti: 2");
    w.CaricaProdotti("Pizze");
    EXPECT_EQ(m.count(), 1);

    // Cancelled: nothing; confirmed twice: the dish once, barcode 100 and 8 digits, warehouse 100.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        m.item(1).Checked = true;
        w.cmdConferma_Click();
    }
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 0);
    for (int pass = 0; pass < 2; ++pass) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Salvataggio Effettuato!");
    }
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT BarCode FROM Magazzino").toString(), "10000000001");
    EXPECT_EQ(DbBar.scalar("SELECT IdMagazzino FROM Magazzino").toInt(), 100);
}

// The pour reloads the station's product table: the poured dish is then a product of its own, by
// the kilo in the unit keyword, and a second pour of it finds it there.
TEST(DishPour, ThePouredDishIsInTheProductTableAfterThePour) {
    UiFixture ui(RestaurantSite::options());
    emptyStockAndDishes();
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano, CostoMenu, CostoReale, TipoPiatto, alchilo) VALUES "
                 "('000020', 'Lasagne', 9, 3, 'Pizze', 1)");
    CaricaMagazzinoRAM();
    const int before = ProdottiRam().ubound();
    FrmProdottiInMagazzino& w = form<FrmProdottiInMagazzino>();
    w.Load();
    ListModel& m = w.ListProdotti->model();
    ASSERT_EQ(m.count(), 1);
    m.item(1).Checked = true;
    for (int pass = 0; pass < 2; ++pass) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma_Click();
    }
    ASSERT_EQ(ProdottiRam().ubound(), before + 1);
    const int i = cercacampoprodotti(QStringLiteral("10000000001"), 0);
    ASSERT_GT(i, 0);
    EXPECT_EQ(ProdottiRam()[i].Descrizione, "Lasagne");
    EXPECT_EQ(ProdottiRam()[i].UnitaMisura, "KG");
    EXPECT_EQ(ProdottiRam()[i].Prezzo1, platform::Currency(9));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 1);
    w.CmdUscita_Click();
}

// "Riversa prodotti" touched again during the wait after the pour: the touch waits for the wait to
// end and meets the saved notice in front, so the pour is neither asked nor made a second time.
TEST(DishPour, ASecondTouchDuringTheWaitAfterThePourAsksNothing) {
    UiFixture ui(RestaurantSite::options());
    emptyStockAndDishes();
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano, CostoMenu, CostoReale, TipoPiatto, alchilo) VALUES "
                 "('000010', 'Margherita', 6.5, 2, 'Pizze', 0)");
    int reloads = 0;
    dishArchiveServices().CaricaMagazzinoRAM = [&] { ++reloads; };
    interfaceSettings().Grafica = "Falso";  // plain keys: the window has no skin of its own
    TouchScreen screen;
    FrmProdottiInMagazzino& w = form<FrmProdottiInMagazzino>();
    w.Load();
    w.show();
    w.raise();
    ASSERT_EQ(w.ListProdotti->model().count(), 1);
    w.ListProdotti->model().item(1).Checked = true;
    QWidget* drawn = drawnKey(w, w.cmdConferma, 2);
    ASSERT_EQ(screen.untouchable(drawn), "");
    const QPoint key = TouchScreen::screenGeometry(drawn).center();

    bool touched = false;
    ui.clock().onWait = [&](int ms) {
        if (ms != 5000 || touched) return;
        touched = true;
        screen.tapWhileBusy(key);
        QCoreApplication::processEvents();  // what the wait runs meanwhile
    };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di voler riversare ...?"
    script.expect("FrmNewMsgBox").then([](Form&) { QCoreApplication::processEvents(); }).click("CmdOk");  // the notice's own loop
    ASSERT_NE(screen.tapAt(key), nullptr);
    QCoreApplication::processEvents();
    ui.clock().onWait = nullptr;
    ASSERT_TRUE(touched);
    QStringList asked;
    for (const ShownDialog& d : script.shown()) asked << d.texts["LblTitolo"];
    EXPECT_EQ(asked.join(" | ").toStdString(), "Sicuro di voler riversare i prodotti selezionati in magazzino? | Salvataggio Effettuato!");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(screen.waitingTouches(), 0);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 1);
    w.Unload();
}

// The busy notice stands over the pour and its five-second wait, and goes before "Salvataggio
// Effettuato!".
TEST(DishPour, TheBusyNoticeStandsOverTheWait) {
    UiFixture ui(RestaurantSite::options());
    emptyStockAndDishes();
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano, CostoMenu, CostoReale, TipoPiatto, alchilo) VALUES "
                 "('000010', 'Margherita', 6.5, 2, 'Pizze', 0)");
    dishArchiveServices().CaricaMagazzinoRAM = [] {};
    FrmProdottiInMagazzino& w = form<FrmProdottiInMagazzino>();
    w.Show();
    w.ListProdotti->model().item(1).Checked = true;
    bool shownDuringWait = false;
    ui.clock().onWait = [&](int ms) {
        if (ms == 5000) shownDuringWait = w.CaricamentoInCorso->isVisible();
    };
    bool shownAtTheEnd = true;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").then([&](Form&) { shownAtTheEnd = w.CaricamentoInCorso->isVisible(); }).click("CmdOk");
    w.cmdConferma_Click();
    ui.clock().onWait = nullptr;
    EXPECT_TRUE(shownDuringWait);
    EXPECT_FALSE(shownAtTheEnd);
    w.Unload();
}

// Entering the search box selects its whole text, so that a new search is typed over the old one.
TEST(DishPour, TheSearchBoxTakesItsWholeTextOnEntry) {
    UiFixture ui(RestaurantSite::options());
    emptyStockAndDishes();
    FrmProdottiInMagazzino& w = form<FrmProdottiInMagazzino>();
    w.Load();
    w.ListProdotti->model().search.TestoCerca = "Marg";  // as the search holds what was typed
    w.TextCerca0->setText("Marg");
    w.TextCerca0->deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w.TextCerca0, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TextCerca0->selectedText(), "Marg");
    w.Unload();
}

// The help picture opens the window's manual; the search bar is its titled frame, laid out
// without a failed step in the error log.
TEST(DishPour, HelpPictureAndTheQuickSearchFrame) {
    UiFixture ui(RestaurantSite::options());
    emptyStockAndDishes();
    writeIconFiles(ui, "PRODOTTI_MAGAZZINO.pdf");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    FrmProdottiInMagazzino& w = form<FrmProdottiInMagazzino>();
    w.Load();
    auto* help = w.findChild<QWidget*>("ImgHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisibleTo(&w));
    releaseOn(help);
    setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("PRODOTTI_MAGAZZINO.pdf")) << opened[0].toStdString();
    auto* bar = w.findChild<QGroupBox*>("FrRicercaVeloce");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title(), quickSearchCaption());
    for (QWidget* c : std::initializer_list<QWidget*>{w.CmbCampiRicerca0, w.TextCerca0, w.CmdCercaLista, w.CmdSelTutti, w.CmdStampaLista})
        EXPECT_EQ(c->parentWidget(), bar) << c->objectName().toStdString();
    EXPECT_EQ(w.CmbCampiRicerca0->currentText(), "Nome");
    EXPECT_EQ(ui.logLines().filter("CaricaComboListe").join("\n").toStdString(), "");
    w.Unload();
}
