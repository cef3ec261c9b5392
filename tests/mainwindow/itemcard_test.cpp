#include "core/base/stationstate.h"
#include "platform/paths.h"
#include <QDir>
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/itemcard.h"
#include "mainwindow/mainwindowstate.h"
#include "mastersite.h"
#include "modalscript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// A product table of two items and a stock list, the card shown and closed by the script.
struct CardSite : MasterSite {
    CardSite() {
        ItemCardProduct a;
        a.BarCode = "800123";
        a.Descrizione = "Vino rosso";
        a.Genere = "Vini";
        a.Quantita = 12.34567;
        a.Minimo = 2;
        a.UnitaMisura = "BT";
        a.Costo = platform::Currency::fromText("12.2");
        a.Prezzo1 = platform::Currency::fromText("24.4");
        a.Prezzo2 = platform::Currency::fromText("18.3");
        a.NomeReparto = "no reparto";
        a.Fornitore = "-";
        a.AliquotaIva = 22;
        a.CentroProduzione = "Bar";
        a.InVendita = false;
        a.IdMagazzino = 7;
        ItemCardProduct b;
        b.BarCode = "800456";
        b.Descrizione = "Acqua";
        products = {ItemCardProduct{}, a, b};
        ItemCardServices& s = itemCardServices();
        s.findBarcode = [this](const QString& key) {
            for (int i = 1; i < static_cast<int>(products.size()); ++i)
                if (products[i].BarCode.compare(key, Qt::CaseInsensitive) == 0) return i;
            return 0;
        };
        s.productUbound = [this] { return static_cast<int>(products.size()) - 1; };
        s.product = [this](int i) { return products.at(static_cast<size_t>(i)); };
        s.stockList = [this]() -> const ListModel& { return stock; };
        stock.addColumn("Codice");
        stock.addColumn("Barcode");
        stock.addColumn("Descrizione");
        for (const auto& [code, text] : {std::pair{"700", "Birra"}, std::pair{"800123", "Vino rosso"}, std::pair{"800456", "Acqua"}}) {
            ListItem& r = stock.add("x");
            r.setSubItems(1, code);
            r.setSubItems(2, text);
        }
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QDir().mkpath(path("Images/Servizio"));
        img.save(path("Images/Servizio/ImgNoDisponibile.jpg"), "JPG");
        img.save(path("Images/Servizio/ImgNoDisponibile_eng.jpg"), "JPG");
        img.save(path("foto.jpg"), "JPG");
    }
    // Opens the card and returns what it showed.
    ShownDialog open(const QString& code, const QString& module, bool layout1024 = true) {
        station().layout1024 = layout1024;
        ModalScript script;
        script.expect(layout1024 ? "AggiungiMateriale" : "AggiungiMateriale800x600").then([](Form& f) { f.Hide(); });
        InsModProdotti(code, module);
        return script.shown().value(0);
    }
    Form& card(bool layout1024 = true) { return itemCardServices().card(layout1024).window(); }
    std::vector<ItemCardProduct> products;
    ListModel stock;
};

}  // namespace

TEST(ItemCard, NewAndExistingItems) {
    CardSite site;
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (7, 'Cantina')");
    ShownDialog d = site.open("  800123  ", "MagazzinoModifica");  // untrimmed: not found
    EXPECT_EQ(d.texts["TxtNuovoModifica"], "Nuovo");
    EXPECT_EQ(d.texts["TxtCodiceBarre"], "800123");
    EXPECT_EQ(d.texts["cbCentroStampa"], "Non in uso");
    EXPECT_EQ(d.texts["TxtProdSucc"], "Vino rosso");  // entry 1 of the product table

    d = site.open("800123", "MagazzinoModifica");
    EXPECT_EQ(d.texts["TxtNuovoModifica"], "Modifica");
    EXPECT_EQ(d.texts["TxtDescrizione"], "Vino rosso");
    EXPECT_EQ(d.texts["CmbReparto"], " ");
    EXPECT_EQ(d.texts["CboFornitore"], " ");
    EXPECT_EQ(d.texts["TxtQta"], "12,346");
    EXPECT_EQ(d.texts["TxtAliquotaIva"], "22");
    EXPECT_EQ(d.texts["CbMagazzino"], "Cantina");
    EXPECT_EQ(d.texts["TxtIdMagazzino"], "7");
    EXPECT_EQ(d.texts["TxtProdPrec"], "Birra");
    EXPECT_EQ(d.texts["TxtProdSucc"], "Acqua");
    EXPECT_EQ(site.card().Tag, "MagazzinoModifica");
    EXPECT_FALSE(site.card().controlAs<QCheckBox>("CkProdottoMovimento")->isChecked());

    site.products[1].IdMagazzino = 9;  // no row: the central warehouse
    d = site.open("800123", "Carico");
    EXPECT_EQ(d.texts["CbMagazzino"], "Magazzino centrale");
    EXPECT_EQ(d.texts["TxtIdMagazzino"], "0");
}

TEST(ItemCard, VatRuleByConIvaBoxes) {
    struct Case {
        bool costTicked, priceTicked;
        double vat;
        QString cost, price1;
    };
    // The cost is stored without VAT (the fixture's 12,20): a ticked "Con IVA" shows it with its VAT.
    const Case cases[] = {
        {true, true, 22, "14,88", "24,40"},
        {false, false, 22, "12,20", "20,00"},
        {false, false, 0, "12,20", "24,40"},
    };
    for (const Case& c : cases) {
        CardSite site;
        site.products[1].AliquotaIva = c.vat;
        Form& card = site.card();
        card.controlAs<QCheckBox>("CkImponibileCostoIVA", 0)->setChecked(c.costTicked);
        card.controlAs<QCheckBox>("CkImponibilePrezzoIVA", 0)->setChecked(c.priceTicked);
        const ShownDialog d = site.open("800123", "Ordini");
        EXPECT_EQ(d.texts["TxtCosto"], c.cost) << c.vat;
        EXPECT_EQ(d.texts["TxtPrezzo1"], c.price1) << c.vat;
    }
}

TEST(ItemCard, RefusedListEntriesUpToFive) {
    CardSite site;
    ItemCardProduct& p = site.products[1];
    p.Fornitore = "F1";
    p.Genere = "G1";
    p.Taglia = "T1";
    p.Colore = "C1";
    p.TipoMateriale = "M1";
    site.open("800123", "Ordini");
    Form& card = site.card();
    for (const auto& [n, v] : {std::pair{"CboFornitore", "F1"}, std::pair{"CboGenere", "G1"}, std::pair{"CbTaglie", "T1"},
                               std::pair{"cbColore", "C1"}, std::pair{"cbMateriale", "M1"}})
        EXPECT_EQ(card.controlAs<QComboBox>(n)->currentText(), v);
    // Five refused texts were taken; a sixth in one call is added but not selected.
    int refusals = 5;
    auto* list = card.controlAs<QComboBox>("CboGenere");
    const QString before = list->currentText();
    setCardListText(list, "Nuovo genere", refusals, true);
    EXPECT_EQ(list->currentText(), before);
    EXPECT_GE(list->findText("Nuovo genere"), 0);
    refusals = 0;
    setCardListText(list, "Altro", refusals, true);
    EXPECT_EQ(list->currentText(), "Altro");
    EXPECT_EQ(refusals, 1);
    const int count = list->count();
    setCardListText(list, "", refusals, true);  // blank: one " " entry, text kept
    EXPECT_EQ(list->count(), count + 1);
    EXPECT_EQ(list->currentText(), "Altro");
    EXPECT_EQ(refusals, 1);
}

TEST(ItemCard, NewItemDropsThePreviousPicture) {
    CardSite site;
    QDir().mkpath(site.path("Drives/C"));
    QFile::copy(site.path("foto.jpg"), site.path("Drives/C/foto.jpg"));
    site.products[1].Icona = "C:\\foto.jpg";
    ShownDialog d = site.open("800123", "Ordini");
    EXPECT_EQ(d.texts["TxtNomeFile"], "C:\\foto.jpg");
    EXPECT_EQ(d.texts["Drive1"], "C");
    d = site.open("", "MagazzinoInserimento");
    EXPECT_EQ(d.texts["TxtNomeFile"], "");
    EXPECT_TRUE(site.card().controlAs<SkinImage>("Image1")->hasPicture());  // the placeholder
    EXPECT_TRUE(site.logLines().filter("InsModProdotti").isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(ItemCard, ReducedLayout) {
    CardSite site;
    site.products[1].NomeReparto = "NO REPARTO";
    site.products[1].Icona = site.programFolder() + "\\manca.jpg";
    const ShownDialog d = site.open("800123", "Carico", false);
    EXPECT_EQ(d.texts["TxtCodiceBarre"], "800123");
    EXPECT_EQ(d.texts["CmbReparto"], "NO REPARTO");
    EXPECT_EQ(d.texts["CboFornitore"], "-");
    EXPECT_EQ(d.texts["TxtQta"], "12,34567");
    EXPECT_EQ(d.texts["TxtNomeFile"], "");
    Form& card = site.card(false);
    EXPECT_FALSE(card.control("Dir1")->isEnabled());
    EXPECT_EQ(card.Tag, "Carico");
    EXPECT_FALSE(isFormLoaded("AggiungiMateriale"));
    const ShownDialog n = site.open("999", "Carico", false);
    EXPECT_EQ(n.texts["TxtCodiceBarre"], "999");
    EXPECT_EQ(n.texts["cbCentroStampa"], "");
}

TEST(ItemCard, CallWhileShownRefreshesWithoutASecondShow) {
    CardSite site;
    ModalScript script;
    script.expect("AggiungiMateriale").then([&](Form& f) {
        InsModProdotti("800456", "FrmClienti");
        f.Hide();
    });
    InsModProdotti("800123", "MagazzinoModifica");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(site.card().Tag, "FrmClienti");
    EXPECT_EQ(controlText(site.card().control("TxtDescrizione")), "Acqua");
}

// On the 1024x768 card a double click on a field caption unlocks quantity and cost (no module
// password set here); the two "Esegui" keys carry the labels that tell them apart.
TEST(ItemCard, CaptionDoubleClickUnlocksQuantityAndCost) {
    CardSite site;
    site.open("800123", "MagazzinoModifica");
    Form& card = site.card();
    QWidget* quantity = card.control("TxtQta");
    quantity->setEnabled(false);
    card.control("TxtCosto")->setEnabled(false);
    QLabel* caption = nullptr;
    for (QLabel* l : card.findChildren<QLabel*>())
        if (l->objectName() == "LblIns" && l->text() == "Giacenza") caption = l;
    ASSERT_NE(caption, nullptr);
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caption, &e);
    EXPECT_TRUE(quantity->isEnabled());
    EXPECT_TRUE(card.control("TxtCosto")->isEnabled());
    for (const auto& [layout1024, keep, clear] :
         {std::tuple{true, "Aggiungi Prodotto e NON Pulisci i Campi", "Aggiungi Prodotto e Pulisci i Campi"},
          std::tuple{false, "Aggiungi e NON Pulisci  i Campi", "Aggiungi e Pulisci i Campi"}}) {
        site.open("800123", "MagazzinoModifica", layout1024);
        EXPECT_EQ(site.card(layout1024).controlAs<QLabel>("LblAggiungiNonPulisci")->text(), keep);
        EXPECT_EQ(site.card(layout1024).controlAs<QLabel>("LblAggiungiPulisci")->text(), clear);
    }
}
