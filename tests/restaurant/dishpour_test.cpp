// The window "Portate Magazzino": the dish list by category and the pour into stock.
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "restaurant/dishes/dishpour.h"
#include "restaurant/dishes/dishrecords.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

TEST(DishPour, ListByCategoryAndPourOnce) {
    UiFixture ui(RestaurantSite::options());
    parolechiavetradotte();
    DbBar.exec("DELETE FROM Prodotti");
    DbBar.exec("DELETE FROM Magazzino");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (3, 'Pizze', 10)");
    dbZorid.exec("DELETE FROM TabellaPiatti");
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
