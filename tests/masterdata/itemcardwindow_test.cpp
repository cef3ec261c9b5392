#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/dialogs/keyboard.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/skinelements.h"
#include "core/settings/interfacesettings.h"
#include "documents/archive/gestionedocumenti.h"
#include "masterdata/departments.h"
#include "platform/paths.h"
#include "masterdata/itemcard.h"
#include "masterdata/itemcardrules.h"
#include "masterdata/itemcardwindow.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "warehouse/stock/magazzino.h"
#include "restaurant/kitchen/productioncentres.h"
#include "mastersite.h"
#include "modalscript.h"
#include "overpanel.h"
#include "sourcetexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "core/base/wincolor.h"
#include <gtest/gtest.h>

namespace {

// A master site with two departments (Bar 22 %, Cucina 10 %), a production centre on COM:7 and
// two products in memory.
struct CardSite : MasterSite {
    CardSite() {
        DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (3, 'Bar', 22), (7, 'Cucina', 10)");
        CaricaRepartRAM();
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, VirtualCom, COM, NameHd) VALUES ('Cucina', 'COM:7', 'COM:3', 'Epson')");
        addProduct(10, "800123", "Vino rosso", 3, "5");
        addProduct(11, "800456", "Acqua", 3, "6");
        CaricaMagazzinoRAM();
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QDir().mkpath(path("Images/Servizio"));
        img.save(path("Images/Servizio/ImgNoDisponibile.jpg"), "JPG");
        img.save(path("Images/Servizio/ImgNoDisponibile_eng.jpg"), "JPG");
    }
    static void addProduct(int cod, const QString& bar, const QString& text, int dep, const QString& material) {
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1, PrezzoAttivo, DataOrdine) "
                   "VALUES (?, ?, ?, ?, 2, 1, '2025-03-01 00:00:00')",
                   {cod, bar, text, dep});
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, \"Quantità\", IdMagazzino) VALUES (?, ?, ?, 4, 0)",
                   {bar, material, text});
    }
    static ItemCardValues values(const QString& bar, bool layout1024 = true) {
        ItemCardValues v;
        v.layout1024 = layout1024;
        v.CodiceBarre = bar;
        v.Descrizione = "Birra";
        v.Reparto = "Bar";
        v.Qta = "3";
        v.Costo = "1";
        v.Prezzo1 = "2";
        v.Prezzo2 = "2";
        v.Min = "0";
        v.Um = "PZ";
        v.CentroStampa = "Cucina";
        v.Magazzino = "Magazzino centrale";
        return v;
    }
    static QString cell(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q = DbBar.query(sql, params);
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    AggiungiMateriale& card(bool layout1024 = true) {
        station().layout1024 = layout1024;
        return dynamic_cast<AggiungiMateriale&>(itemCardServices().card(layout1024).window());
    }
    // Opens the card on a barcode; inside runs while it is shown (activated).
    void open(const QString& bar, const QString& module, bool layout1024, const std::function<void(AggiungiMateriale&)>& inside) {
        station().layout1024 = layout1024;
        ModalScript script;
        script.expect(layout1024 ? "AggiungiMateriale" : "AggiungiMateriale800x600").then([&](Form& f) {
            // The opener traps and logs what the card throws: a check that throws fails here.
            try {
                inside(dynamic_cast<AggiungiMateriale&>(f));
            } catch (...) {
                ADD_FAILURE() << "the card's checks stopped: " << currentError().description.toStdString();
            }
            f.Hide();
        });
        InsModProdotti(bar, module);
    }
};

QLineEdit* line(Form& f, const char* n) { return f.controlAs<QLineEdit>(n); }
QString textOf(Form& f, const char* n) {
    if (auto* c = f.controlAs<QComboBox>(n)) return c->currentText();
    return controlText(f.control(n));
}

}  // namespace

TEST(ItemCardSave, NewItemsAmountsAndCodes) {
    struct Case {
        const char* name;
        bool layout1024;
        QString bar, cost, price1;
        bool costWithVat, priceWithVat;
        double storedCost, storedPrice1;
    };
    const Case cases[] = {
        // The cost is stored without VAT, as the goods receipt and the supplier orders read it.
        {"net cost stored as typed", true, "A1", "10", "2", false, true, 10, 2},
        {"cost typed with VAT has the department's 22 % taken out", true, "A2", "12,20", "2", true, true, 10, 2},
        {"1024 price truncated to cents", true, "A3", "1", "3,456", false, true, 1, 3.45},
        {"800 price truncated to cents", false, "A4", "1", "3,456", false, true, 1, 3.45},
        {"800 net price raised", false, "A5", "1", "10", false, false, 1, 12.2},
        {"a cost single precision cannot hold", true, "A6", "12345,67", "2", false, true, 12345.67, 2},
    };
    for (const Case& c : cases) {
        CardSite site;
        ItemCardValues v = CardSite::values(c.bar, c.layout1024);
        v.Costo = c.cost;
        v.Prezzo1 = c.price1;
        v.CostoConIva = c.costWithVat;
        v.Prezzo1ConIva = c.priceWithVat;
        const ItemCardSaved s = saveItemCard(v);
        ASSERT_TRUE(s.saved) << c.name << site.logLines().join("\n").toStdString();
        EXPECT_DOUBLE_EQ(CardSite::cell("SELECT Costo FROM Prodotti WHERE BarCodeField = ?", {c.bar}).toDouble(), c.storedCost) << c.name;
        EXPECT_DOUBLE_EQ(CardSite::cell("SELECT Costo FROM Magazzino WHERE BarCode = ?", {c.bar}).toDouble(), c.storedCost) << c.name;
        EXPECT_DOUBLE_EQ(CardSite::cell("SELECT Prezzo1 FROM Prodotti WHERE BarCodeField = ?", {c.bar}).toDouble(), c.storedPrice1)
            << c.name;
        EXPECT_EQ(CardSite::cell("SELECT Cod FROM Prodotti WHERE BarCodeField = ?", {c.bar}), "12") << c.name;
        EXPECT_EQ(CardSite::cell("SELECT CodMateriale FROM Magazzino WHERE BarCode = ?", {c.bar}), "7") << c.name;
        EXPECT_EQ(CardSite::cell("SELECT CodPv FROM Magazzino WHERE BarCode = ?", {c.bar}), "7") << c.name;
        const RecordProdottoRam& r = ProdottiRam()[s.index];
        EXPECT_EQ(r.BarCode, c.bar);
        EXPECT_EQ(r.Costo, platform::Currency::fromDouble(c.storedCost)) << c.name;
        EXPECT_EQ(r.Cod, 12);
    }
}

// An English station's card lists the units in English but stores them as every station reads
// them: a unit is a keyword, never a display word.
TEST(ItemCardSave, UnitsStoredAsKeywordsInEnglish) {
    CardSite site;
    station().Lingua = "English";
    addTranslation("Pz", "Pcs");
    // The 800x600 card is preset with the unit the last save remembered ("PCS" after a blank one).
    const struct {
        bool layout1024;
        QString typed, stored;
    } cases[] = {{true, "Pcs", "Pz"}, {true, "", "PZ"}, {true, "Kg", "Kg"}, {true, "Bottiglie", "Bottiglie"},
                 {false, "PCS", "PZ"}, {false, "Bot", "Bot"}};
    int n = 0;
    for (const auto& [layout1024, typed, stored] : cases) {
        const QString bar = "U" + QString::number(++n);
        ItemCardValues v = CardSite::values(bar, layout1024);
        v.Um = typed;
        ASSERT_TRUE(checkItemCard(v).ok) << typed.toStdString();
        ASSERT_TRUE(saveItemCard(v).saved) << typed.toStdString();
        EXPECT_EQ(CardSite::cell("SELECT UnitaMisura FROM Magazzino WHERE BarCode = ?", {bar}), stored) << typed.toStdString();
    }
    station().Lingua = "Italiano";
}

TEST(ItemCardSave, GeneratedBarcodeGameItemsAndCentre) {
    CardSite site;
    DbBar.exec("UPDATE Prodotti SET Cod = 41 WHERE Cod = 11");
    ItemCardValues v = CardSite::values("");
    v.CentroStampa = "Nessuno";  // unknown centre
    ItemCardSaved s = saveItemCard(v);
    ASSERT_TRUE(s.saved);
    EXPECT_EQ(s.barcode, "00000042");
    EXPECT_EQ(v.CodiceBarre, "00000042");
    EXPECT_EQ(CardSite::cell("SELECT BarCode FROM Magazzino WHERE CodMateriale = '7'"), "00000042");
    EXPECT_EQ(CardSite::cell("SELECT CodPv FROM Magazzino WHERE BarCode = '00000042'"), "0");
    EXPECT_EQ(ProdottiRam()[ProdottiRam().ubound() - 1].BarCode, "00000042");  // last before the spare

    struct Game {
        QString genre, bar, stored;
        bool game;
    };
    for (const Game& g : {Game{"Gioco Lotto", "123456789", "1234", true}, Game{"Gioco Lotto", "ABC123", "ABC123", false},
                          Game{"Giochi", "987654321", "987654321", false}}) {
        ItemCardValues gv = CardSite::values(g.bar, false);
        gv.Genere = g.genre;
        const ItemCardSaved gs = saveItemCard(gv);
        EXPECT_EQ(gs.barcode, g.stored);
        EXPECT_EQ(gs.gameItem, g.game);
        EXPECT_EQ(CardSite::cell("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = ?", {g.stored}), "1");
    }
    // The 1024x768 card cleans quotes and blanks from the barcode; 800x600 only the blanks.
    ItemCardValues q = CardSite::values("  12'3\"4  ");
    EXPECT_EQ(saveItemCard(q).barcode, "1234");
    ItemCardValues r = CardSite::values("  56'7  ", false);
    EXPECT_EQ(saveItemCard(r).barcode, "56'7");
}

TEST(ItemCardSave, ExistingItemKeepsItsCodes) {
    CardSite site;
    DbBar.exec("UPDATE Magazzino SET Eliminato = 1 WHERE BarCode = '800123'");
    ItemCardValues v = CardSite::values("800123");
    v.Descrizione = "  Vino bianco ";
    v.Qta = "9";
    v.AliquotaIva = "22";
    v.AliquotaIvaOld = "22";
    ASSERT_TRUE(saveItemCard(v).saved);
    ASSERT_TRUE(saveItemCard(v).saved);
    EXPECT_EQ(CardSite::cell("SELECT Cod || '|' || Descrizione || '|' || PrezzoAttivo || '|' || DataOrdine FROM Prodotti "
                             "WHERE BarCodeField = '800123'"),
              "10|Vino bianco|1|2025-03-01 00:00:00");
    EXPECT_EQ(CardSite::cell("SELECT CodMateriale || '|' || \"Quantità\" || '|' || Eliminato FROM Magazzino WHERE BarCode = '800123'"),
              "5|9.0|0");
    EXPECT_EQ(CardSite::cell("SELECT COUNT(*) FROM Prodotti"), "2");
    const int i = ProdottiRam().findBarcode("800123");
    EXPECT_EQ(ProdottiRam()[i].Descrizione, "Vino bianco");
    EXPECT_EQ(ProdottiRam()[i].CodMateriale, "5");

    // Its own rate typed on the card: stored, and a cost typed with VAT has that rate taken out.
    v.AliquotaIva = "4";
    v.CostoConIva = true;
    v.Costo = "10,40";
    ASSERT_TRUE(saveItemCard(v).saved);
    EXPECT_EQ(CardSite::cell("SELECT PrezzoAttivo || '|' || Costo FROM Prodotti WHERE BarCodeField = '800123'"), "4|10.0");

    // Opened again with that rate and saved with the VAT field as it was (or on the 800x600 card,
    // which has no rate of its own): the item keeps its 4 %, on the row and in memory, and a cost
    // typed with VAT still has 4 % taken out.
    for (bool layout1024 : {true, false}) {
        ItemCardValues again = CardSite::values("800123", layout1024);
        again.AliquotaIva = "4";
        again.AliquotaIvaOld = "4";
        again.CostoConIva = true;
        again.Costo = "10,40";
        ASSERT_TRUE(saveItemCard(again).saved);
        EXPECT_EQ(CardSite::cell("SELECT PrezzoAttivo || '|' || Costo FROM Prodotti WHERE BarCodeField = '800123'"), "4|10.0")
            << layout1024;
        EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("800123")].AliquotaIva, 4) << layout1024;
    }

    // A product whose stock row is missing gets one with a new material code.
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = '800456'");
    ItemCardValues w = CardSite::values("800456");
    ASSERT_TRUE(saveItemCard(w).saved);
    EXPECT_EQ(CardSite::cell("SELECT CodMateriale FROM Magazzino WHERE BarCode = '800456'"), "6");
    EXPECT_EQ(CardSite::cell("SELECT Cod FROM Prodotti WHERE BarCodeField = '800456'"), "11");
}

// The columns the card names, on a new item of the 1024x768 card and on an existing one saved from
// the 800x600 card with sizes and colours off (its size and colour stay as stored, its warehouse too).
TEST(ItemCardSave, EachNamedColumnAndTheMemoryRecord) {
    CardSite site;
    ItemCardValues v = CardSite::values("N1");
    v.Descrizione = "  Birra chiara ";
    v.Um = " Bot ";
    v.Min = "2,5";
    v.Genere = "BIRRE";
    v.Fornitore = "Multi fornitore";
    v.CodProdottoFornitore = "F-9";
    v.Taglia = "L";
    v.Colore = "Rosso";
    v.Materiale = "Vetro";
    v.NomeFile = "birra.jpg";
    v.Magazzino = "Nessuno";  // no such warehouse
    v.InVendita = false;
    site.clock().set(QDateTime(QDate(2025, 6, 2), QTime(9, 15)));  // the program's day
    ASSERT_TRUE(saveItemCard(v).saved);
    const QString today = "2025-06-02";
    EXPECT_EQ(CardSite::cell("SELECT Descrizione || '|' || CodReparto || '|' || Icona || '|' || StampaBarCode || '|' || numordine || '|' || "
                             "substr(DataOrdine, 1, 10) FROM Prodotti WHERE BarCodeField = 'N1'"),
              "Birra chiara|3|birra.jpg|1|0|" + today);
    EXPECT_EQ(CardSite::cell("SELECT Descrizione || '|' || UnitaMisura || '|' || Minimo || '|' || Genere || '|' || Fornitore || '|' || "
                             "CodProdottoFornitore || '|' || Taglia || '|' || COLORE || '|' || TipoMateriale || '|' || IdMagazzino || '|' || "
                             "Eliminato FROM Magazzino WHERE BarCode = 'N1'"),
              "Birra chiara|Bot|2.5|BIRRE|Multi fornitore|F-9|L|Rosso|Vetro|-1|0");
    const RecordProdottoRam& r = ProdottiRam()[ProdottiRam().findBarcode("N1")];
    EXPECT_FALSE(r.InVendita);
    EXPECT_EQ(r.Icona, "birra.jpg");
    EXPECT_EQ(r.NomeReparto, "Bar");
    EXPECT_EQ(r.Taglia, "L");
    EXPECT_EQ(r.CentroProduzione, "Cucina");
    EXPECT_EQ(r.IdMagazzino, -1);
    EXPECT_EQ(itemCardMemory().UnitaMemo, " Bot ");
    EXPECT_EQ(itemCardMemory().FornitoreMemo, "Multi fornitore");

    DbBar.exec("UPDATE Magazzino SET Taglia = 'XL', COLORE = 'Blu', IdMagazzino = 2 WHERE BarCode = '800123'");
    ItemCardValues e = CardSite::values("800123", false);
    e.TaglieColori = false;
    e.Taglia = "S";
    e.Colore = "Nero";
    e.Materiale = "Latta";
    e.InVendita = true;
    ASSERT_TRUE(saveItemCard(e).saved);
    EXPECT_EQ(CardSite::cell("SELECT Taglia || '|' || COLORE || '|' || TipoMateriale || '|' || IdMagazzino FROM Magazzino WHERE BarCode = '800123'"),
              "XL|Blu|Latta|2");
    EXPECT_EQ(CardSite::cell("SELECT StampaBarCode || '|' || substr(DataOrdine, 1, 10) FROM Prodotti WHERE BarCodeField = '800123'"),
              "0|2025-03-01") << "a stored order date is kept";
}

TEST(ItemCardSave, LinkedBarcodeAndMissingMemoryRecordMakeNoWrongEdits) {
    CardSite site;
    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('555', '10')");
    CaricaMagazzinoRAM();
    ASSERT_GT(cercacampoprodotti(QStringLiteral("555"), 0), 0);  // the linked barcode finds Vino rosso
    for (bool layout1024 : {true, false}) {
        ItemCardValues v = CardSite::values("555", layout1024);
        v.Descrizione = "Altro";
        ASSERT_TRUE(saveItemCard(v).saved);
    }
    EXPECT_EQ(CardSite::cell("SELECT Descrizione FROM Prodotti WHERE BarCodeField = '800123'"), "Vino rosso");
    EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("800123")].Descrizione, "Vino rosso");
    EXPECT_EQ(CardSite::cell("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = '555'"), "1");

    // A row in the database that memory lacks: a new record, element 0 untouched.
    CardSite::addProduct(30, "900", "Solo su disco", 3, "20");
    const int before = ProdottiRam().ubound();
    ItemCardValues d = CardSite::values("900");
    ASSERT_TRUE(saveItemCard(d).saved);
    EXPECT_EQ(ProdottiRam().ubound(), before + 1);
    EXPECT_TRUE(ProdottiRam()[0].BarCode.isEmpty());
    EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("900")].Cod, 30);
}

TEST(ItemCardSave, FailureRollsBackRowsAndMemory) {
    CardSite site;
    DbBar.exec("CREATE TRIGGER refuse BEFORE INSERT ON Magazzino BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const int before = ProdottiRam().ubound();
    ItemCardValues v = CardSite::values("777");
    EXPECT_FALSE(saveItemCard(v).saved);
    EXPECT_EQ(CardSite::cell("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = '777'"), "0");
    EXPECT_EQ(ProdottiRam().ubound(), before);
    EXPECT_EQ(ProdottiRam().findBarcode("777"), 0);
    EXPECT_FALSE(site.logLines().filter("SalvaDatiMateriale").isEmpty());

    // An unknown department is refused before anything is written.
    DbBar.exec("DROP TRIGGER refuse");
    v.Reparto = "Pasticceria";
    EXPECT_FALSE(saveItemCard(v).saved);
    EXPECT_EQ(CardSite::cell("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = '777'"), "0");
}

TEST(ItemCardSave, TwoWritersGetDistinctCodes) {
    CardSite site;
    // The other station added an item meanwhile; memory does not know it.
    CardSite::addProduct(12, "OTHER", "Altra postazione", 3, "7");
    ItemCardValues v = CardSite::values("NEW");
    ASSERT_TRUE(saveItemCard(v).saved);
    EXPECT_EQ(CardSite::cell("SELECT Cod FROM Prodotti WHERE BarCodeField = 'NEW'"), "13");
    EXPECT_EQ(CardSite::cell("SELECT CodMateriale FROM Magazzino WHERE BarCode = 'NEW'"), "8");
}

TEST(ItemCardChecks, BothLayouts) {
    struct Case {
        bool layout1024;
        const char* field;
        QString value;
        bool ok;
        QString focus;
    };
    const Case cases[] = {
        {true, "Descrizione", "   ", false, "TxtDescrizione"},
        {false, "Descrizione", "   ", false, "TxtDescrizione"},
        {true, "Descrizione", "Vino \"doc\"", false, "TxtDescrizione"},
        {false, "Descrizione", "Vino \"doc\"", true, ""},
        {true, "Qta", "", false, "TxtQta"},
        {false, "Qta", "", true, ""},
        {true, "Costo", "x", false, "TxtCosto"},
        {false, "Costo", "x", true, ""},
        {true, "Prezzo2", "", false, "TxtPrezzo2"},
        {false, "Prezzo1", "", false, "TxtPrezzo1"},
        {true, "Reparto", " ", false, "CmbReparto"},
        {false, "Reparto", "Pasticceria", false, "CmbReparto"},
        {true, "Min", "abc", true, ""},
        {true, "Um", " ", true, ""},
        {false, "Um", "", true, ""},
    };
    CardSite site;
    for (const Case& c : cases) {
        ItemCardValues v = CardSite::values("1", c.layout1024);
        const QString f = c.field;
        QString* target = f == "Descrizione" ? &v.Descrizione : f == "Qta" ? &v.Qta : f == "Costo" ? &v.Costo
                        : f == "Prezzo1" ? &v.Prezzo1 : f == "Prezzo2" ? &v.Prezzo2 : f == "Reparto" ? &v.Reparto
                        : f == "Min" ? &v.Min : &v.Um;
        *target = c.value;
        const ItemCardCheck r = checkItemCard(v);
        EXPECT_EQ(r.ok, c.ok) << c.field << " " << c.layout1024;
        EXPECT_EQ(r.focus, c.focus) << c.field << " " << c.layout1024;
        EXPECT_EQ(r.quoteRefused, c.layout1024 && c.value.contains('"'));
        if (f == "Min") EXPECT_EQ(v.Min, "0");
        if (f == "Um") EXPECT_EQ(v.Um, c.layout1024 ? "PZ" : "Pz");
        if (!c.layout1024 && c.ok && (f == "Qta" || f == "Costo")) EXPECT_EQ(*target, "0");
    }
    // The 800x600 card looks at the department before the prices.
    ItemCardValues v = CardSite::values("1", false);
    v.Reparto = "";
    v.Prezzo1 = "";
    EXPECT_EQ(checkItemCard(v).focus, "CmbReparto");
    v.layout1024 = true;
    EXPECT_EQ(checkItemCard(v).focus, "TxtPrezzo1");
}

TEST(ItemCardRules, VatToggles) {
    struct Case {
        QString amount, rate;
        bool toVat, cost1024;
        QString result;
    };
    const Case cases[] = {
        {"10,00", "0,22", true, false, "12,20"},   {"12,20", "0,22", false, false, "10,00"},
        {"1.234,50", "0,22", true, true, "1.506,09"}, {"0,19", "0,22", false, false, "0,16"},
        {"0,16", "0,22", true, false, "0,20"},     {"", "0,22", true, false, "0"},
        {"10", "0", true, false, "10"},            {"abc", "0", true, false, "0"},
        // A half cent goes to the even cent, as the save stores it, not where the binary product falls.
        {"0,15", "0,1", true, false, "0,16"},      {"0,70", "0,05", true, false, "0,74"},
        {"0,25", "0,22", true, false, "0,30"},
    };
    CardSite site;
    for (const Case& c : cases) EXPECT_EQ(toggleVatAmount(c.amount, c.rate, c.toVat, c.cost1024), c.result) << c.amount.toStdString();
    // The 800x600 card converts on an English station too, in its number form.
    station().Lingua = "English";
    EXPECT_EQ(toggleVatAmount("1,234.50", "0.22", true, false), "1,506.09");
    EXPECT_EQ(toggleVatAmount("0.70", "0.05", true, false), "0.74");
    EXPECT_EQ(toggleVatAmount("12.20", "0.22", false, false), "10.00");
    station().Lingua = "Italiano";
}

TEST(ItemCardRules, KeyFilterAndBarcodeEnter) {
    QString field;
    for (QChar k : {QChar(','), QChar('1'), QChar('2'), QChar('.'), QChar('5'), QChar(','), QChar('.'), QChar('a'),
                    QChar('-'), QChar(13), QChar(3), QChar(22)})
        if (const auto accepted = filterNumericKey(field, k)) field += *accepted;
    EXPECT_EQ(field, "12,5");
    EXPECT_EQ(filterNumericKey("12", QChar(8)), QChar(8));

    const std::pair<QString, QString> codes[] = {{"0123456789012", "123456789012"},
                                                 {"1123456789012", "1123456789012"},
                                                 {"012345678901", "012345678901"},
                                                 {"01234567890123", "01234567890123"}};
    for (const auto& [typed, kept] : codes) EXPECT_EQ(barcodeOnEnter(typed), kept);
}

// The 800x600 card's numeric fields take the filtered characters; keys that type none still move
// the cursor and delete.
TEST(ItemCardWindow, NumericFieldKeysOn800) {
    CardSite site;
    site.open("", "MagazzinoInserimento", false, [&](AggiungiMateriale& f) {
        QLineEdit* cost = line(f, "TxtCosto");
        cost->setFocus();
        const auto press = [&](int key, const QString& text = QString()) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(cost, &e);
        };
        for (const char* c : {",", "1", "2", ".", "5", "a", "-"}) press(QChar::fromLatin1(*c).unicode(), QString::fromLatin1(c));
        EXPECT_EQ(cost->text(), "12,5");
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        EXPECT_EQ(cost->cursorPosition(), 2);
        press(Qt::Key_Delete, QStringLiteral("\x7f"));
        EXPECT_EQ(cost->text(), "125");
        press(Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(cost->text(), "15");
    });
}

TEST(ItemCardRules, Stepping) {
    const QStringList stock = {"700", "800123", "800456", "800123"};
    const QStringList table = {"", "A", "B", "C", ""};  // work record, three items, spare
    const auto find = [&](const QString& b) {
        for (int i = 1; i < table.size() - 1; ++i)
            if (table[i] == b) return i;
        return b == "800123" || b == "700" || b == "800456" ? 1 : 0;
    };
    struct Case {
        QString bar, tag;
        bool forward;
        std::optional<QString> next;
    };
    const Case cases[] = {
        {"800123", "MagazzinoModifica", true, "800456"}, {"800123", "MagazzinoModifica", false, "700"},
        {"700", "MagazzinoModifica", false, std::nullopt}, {"800456", "MagazzinoModifica", true, "800123"},
        {"A", "MagazzinoModifica", true, std::nullopt},  // filtered out of the list
        {"A", "Carico", true, "B"}, {"A", "Carico", false, std::nullopt}, {"C", "Carico", true, std::nullopt},
        {"C", "MagazzinoInserimento", false, "B"}, {"", "Carico", true, std::nullopt}, {"Z", "Carico", true, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto next = neighbourBarcode(c.bar, c.tag, c.forward, [&] { return stock; }, find,
                                           [&](int i) { return table[i]; }, static_cast<int>(table.size()) - 1);
        EXPECT_EQ(next, c.next) << c.bar.toStdString() << " " << c.tag.toStdString() << " " << c.forward;
    }
}

TEST(ItemCardWindow, OpeningCasesByLayout) {
    struct Case {
        bool layout1024;
        QString bar;
        bool qtyEnabled, costEnabled, barEnabled;
        QString focus;
    };
    const Case cases[] = {
        {true, "", true, true, true, "TxtCodiceBarre"},
        {true, "999", true, true, false, "TxtDescrizione"},
        {true, "800123", false, false, false, "TxtDescrizione"},
        {false, "", true, true, true, "TxtCodiceBarre"},
        {false, "999", false, true, false, "TxtDescrizione"},
        {false, "800123", false, true, false, "TxtDescrizione"},
    };
    for (const Case& c : cases) {
        CardSite site;
        site.open(c.bar, "MagazzinoInserimento", c.layout1024, [&](AggiungiMateriale& f) {
            EXPECT_EQ(f.control("TxtQta")->isEnabled(), c.qtyEnabled) << c.bar.toStdString() << c.layout1024;
            EXPECT_EQ(f.control("TxtCosto")->isEnabled(), c.costEnabled) << c.bar.toStdString() << c.layout1024;
            EXPECT_EQ(f.control("TxtCodiceBarre")->isEnabled(), c.barEnabled) << c.bar.toStdString() << c.layout1024;
            EXPECT_FALSE(MaterialeModificato);
            EXPECT_FALSE(f.control("cmdConferma")->isEnabled());
            EXPECT_EQ(textOf(f, "TxtCodiceBarre"), c.bar);
            if (c.bar != "800123") EXPECT_EQ(textOf(f, "txtUm"), "Pz");
        });
    }
}

// The 800x600 card on an item of the real product table: a barcode typed in another letter case
// finds the item and stays as typed; the amounts, the quantity in full and the department as
// they read, the VAT as a fraction; the picture path of a missing file leaves the file name empty
// and the picture lists off.
TEST(ItemCardWindow, ReducedCardShowsTheItemAsTyped) {
    CardSite site;
    CardSite::addProduct(12, "ABC12", "Birra chiara", 3, "7");
    DbBar.exec("UPDATE Prodotti SET Prezzo1 = 24.4, Costo = 12.2, Icona = ? WHERE Cod = 12", {QString("C:\\Foto\\manca.jpg")});
    DbBar.exec("UPDATE Magazzino SET \"Quantità\" = 12.34567 WHERE BarCode = 'ABC12'");
    CaricaMagazzinoRAM();
    site.open("abc12", "Carico", false, [&](AggiungiMateriale& f) {
        const std::pair<const char*, const char*> shown[] = {{"TxtCodiceBarre", "abc12"}, {"TxtDescrizione", "Birra chiara"},
                                                             {"CmbReparto", "Bar"},        {"TxtQta", "12,34567"},
                                                             {"TxtIva", "0,22"},           {"TxtNomeFile", ""}};
        for (const auto& [name, text] : shown) EXPECT_EQ(textOf(f, name), text) << name;
        EXPECT_FALSE(f.control("Dir1")->isEnabled());
        EXPECT_FALSE(f.control("File1")->isEnabled());
        EXPECT_EQ(f.Tag, "Carico");
    });
}

// What sets the two cards apart at opening: an English station's 1024x768 card hides the six VAT
// toggles, the 800x600 card shows them; sizes and colours switched off hide their lists and table
// keys on the 800x600 card only; the 1024x768 card's VAT list holds the table's rates in order
// and a new item shows no rate, an item its own; an empty VAT table leaves the list empty.
TEST(ItemCardWindow, WhatSetsTheTwoCardsApartAtOpening) {
    const char* toggles[] = {"CkImponibileCostoIVA", "CkImponibileCostoNoIVA", "CkImponibilePrezzoIVA",
                             "CkImponibilePrezzoNoIVA", "CkImponibilePrezzo1IVA", "CkImponibilePrezzo1NoIVA"};
    const char* sizes[] = {"CbTaglie", "cbColore", "CmdTabTaglie", "CmdTabColori", "CmdTabMisure"};
    for (const bool english : {false, true})
        for (const bool sizesInUse : {true, false})
            for (const bool layout1024 : {true, false}) {
                SCOPED_TRACE(std::string(english ? "English " : "Italiano ") + (sizesInUse ? "sizes " : "no sizes ") +
                             (layout1024 ? "1024x768" : "800x600"));
                CardSite site;
                station().Lingua = english ? "English" : "Italiano";
                cashDeskSettings().TaglieColori = sizesInUse;
                site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
                    for (const char* t : toggles) EXPECT_EQ(f.control(t)->isVisibleTo(&f), !(english && layout1024)) << t;
                    for (const char* c : sizes) EXPECT_EQ(f.control(c)->isVisibleTo(&f), sizesInUse || layout1024) << c;
                    EXPECT_TRUE(f.control("cbMateriale")->isVisibleTo(&f));
                });
                station().Lingua = "Italiano";
                cashDeskSettings().TaglieColori = false;
            }
    {
        CardSite site;
        DbStoricoCassa.exec("DELETE FROM TabellaCodiciIva");
        DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA) VALUES (22), (4), (10)");
        site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
            auto* rates = f.controlAs<QComboBox>("TxtAliquotaIva");
            ASSERT_EQ(rates->count(), 3);
            EXPECT_EQ(QStringList({rates->itemText(0), rates->itemText(1), rates->itemText(2)}), QStringList({"4", "10", "22"}));
            EXPECT_EQ(rates->currentText(), "") << "a new item: no rate shown";
        });
        DbStoricoCassa.exec("DELETE FROM TabellaCodiciIva");
        site.card(true).Unload();
        site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
            EXPECT_EQ(f.controlAs<QComboBox>("TxtAliquotaIva")->count(), 0);
        });
    }
}

// Both cards take the station's colours at load: the card's background, the browsing frame's
// text and background, the field captions', the VAT toggles' and the in-sale switch's.
TEST(ItemCardWindow, BothCardsTakeTheStationsColours) {
    for (const bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024 ? "1024x768" : "800x600");
        CardSite site;
        InterfaceSettings& ui = interfaceSettings();
        ui.Sfondo1 = RGB(10, 20, 30);
        ui.Sfondo2 = RGB(40, 50, 60);
        ui.ListTitleColor1 = RGB(70, 80, 90);
        ui.ListTitleColor2 = RGB(100, 110, 120);
        site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            EXPECT_EQ(backColor(&f), WinColor(ui.Sfondo2));
            QWidget* browsing = f.control("FrScorrimento");
            EXPECT_EQ(foreColor(browsing), WinColor(ui.ListTitleColor1));
            EXPECT_EQ(backColor(browsing), WinColor(ui.Sfondo1));
            for (const char* n : {"LblImmagine", "LblCosto"}) EXPECT_EQ(foreColor(f.control(n)), WinColor(ui.ListTitleColor2)) << n;
            for (int i = 0; i <= 16; ++i)
                if (QWidget* caption = f.control("LblIns", i)) EXPECT_EQ(foreColor(caption), WinColor(ui.ListTitleColor2)) << i;
            for (const char* n : {"CkImponibileCostoIVA", "CkImponibileCostoNoIVA", "CkImponibilePrezzoIVA", "CkImponibilePrezzoNoIVA",
                                  "CkImponibilePrezzo1IVA", "CkImponibilePrezzo1NoIVA", "CkProdottoMovimento"}) {
                EXPECT_EQ(foreColor(f.control(n)), WinColor(ui.ListTitleColor2)) << n;
                EXPECT_EQ(backColor(f.control(n)), WinColor(ui.Sfondo2)) << n;
            }
        });
        ui = InterfaceSettings{};
    }
}

TEST(ItemCardWindow, ConfirmWaitsAndSavesInBothLayouts) {
    for (bool layout1024 : {true, false}) {
        CardSite site;
        const qint64 waited = site.clock().waitedMs();
        site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            setControlText(f.control("TxtDescrizione"), "Gazzosa");
            f.controlAs<QComboBox>("CmbReparto")->setCurrentText("Cucina");
            setControlText(f.control("TxtQta"), "1");
            setControlText(f.control("TxtPrezzo1"), "2");
            EXPECT_TRUE(MaterialeModificato);
            f.cmdConferma_Click();
            EXPECT_FALSE(MaterialeModificato);
            EXPECT_EQ(textOf(f, "TxtCodiceBarre"), "00000012");
            EXPECT_FALSE(f.control("FrameConferma")->isVisible());
        });
        EXPECT_EQ(site.clock().waitedMs() - waited >= (layout1024 ? 3000 : 500), true);
        EXPECT_LT(site.clock().waitedMs() - waited, layout1024 ? 3500 : 1000);
        // Saved on either card: the stock window that opened it lists the new item when it closes.
        EXPECT_TRUE(ProdottoSalvato) << (layout1024 ? "1024x768" : "800x600");
        EXPECT_EQ(CardSite::cell("SELECT Descrizione || '|' || CodReparto FROM Prodotti WHERE BarCodeField = '00000012'"),
                  "Gazzosa|7");
        const int i = ProdottiRam().findBarcode("00000012");
        ASSERT_GT(i, 0);
        // The 800x600 card sorts a new item into place by description; 1024x768 leaves it last.
        EXPECT_EQ(i, layout1024 ? ProdottiRam().ubound() - 1 : 2);
        EXPECT_EQ(itemCardMemory().RepartoMemo, "Cucina");
    }
}

// The centre chosen on the card gives the item's record its printer and ports, from the centre's
// row; a reload of the table gives the same; a centre whose row is gone gives "Non in uso".
TEST(ItemCardWindow, TheChosenCentreGivesTheRecordItsPrinter) {
    CardSite site;
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, VirtualCom, COM, NameHd) VALUES ('Pizzeria', 'COM:4', '', NULL)");
    const auto printer = [](const QString& bar) {
        const RecordProdottoRam& r = ProdottiRam()[ProdottiRam().findBarcode(bar)];
        return QStringLiteral("%1|%2|%3|%4|%5").arg(r.CentroProduzione, r.NomeStampante).arg(r.CodPv).arg(r.PortaVirtuale).arg(r.NumeroPorta);
    };
    const auto saveWith = [&](const QString& centre) {
        site.open("800123", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
            f.controlAs<QComboBox>("cbCentroStampa")->setCurrentText(centre);
            ASSERT_EQ(textOf(f, "cbCentroStampa"), centre);
            f.cmdConferma_Click();
        });
    };
    saveWith("Cucina");
    EXPECT_EQ(printer("800123"), "Cucina|Epson|7|7|3");
    CaricacentriStampanti();  // as the start-up loads them, before the products
    CaricaMagazzinoRAM();
    EXPECT_EQ(printer("800123"), "Cucina|Epson|7|7|3") << "the reload reads what the card wrote";

    saveWith("Pizzeria");  // no printer, no port
    EXPECT_EQ(printer("800123"), "Pizzeria||4|4|0");
    dbZorid.exec("DELETE FROM AreeProduzione WHERE CentroP = 'Pizzeria'");
    saveWith("Pizzeria");
    EXPECT_EQ(printer("800123"), "Pizzeria|Non in uso|0|0|0");
    EXPECT_EQ(CardSite::cell("SELECT CodPv FROM Magazzino WHERE BarCode = '800123'"), "0");
}

TEST(ItemCardWindow, RefusedConfirmAndExitQuestion) {
    CardSite site;
    site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        setControlText(f.control("TxtDescrizione"), "Vino \"doc\"");
        ModalScript inner;
        inner.expect("FrmNewMsgBox").click("CmdOk");  // "Carattere non ammesso"
        inner.expect("FrmNewMsgBox").click("CmdOk");  // "Prego inserire tutti i dati"
        f.cmdConferma_Click();
        EXPECT_EQ(inner.shown().value(0).texts.values().join("|").contains("Carattere non ammesso"), true);
        EXPECT_EQ(CardSite::cell("SELECT COUNT(*) FROM Prodotti"), "2");
        EXPECT_TRUE(MaterialeModificato);

        ModalScript exit;
        exit.expect("FrmNewMsgBox").click("cmdAnnulla");  // cancel: the card stays
        f.cmdAnnulla_Click();
        EXPECT_TRUE(f.isLoaded() && !f.isUnloaded());
        EXPECT_EQ(textOf(f, "TxtDescrizione"), "Vino \"doc\"");
        EXPECT_TRUE(MaterialeModificato);
    });
}

TEST(ItemCardWindow, ExitWithoutChangesAsksNothing) {
    CardSite site;
    site.open("800123", "Carico", true, [&](AggiungiMateriale& f) {
        f.cmdAnnulla_Click();
        EXPECT_TRUE(f.isUnloaded() || !f.isVisible());
    });
}

TEST(ItemCardWindow, LeavingListsAddsValuesOnce) {
    CardSite site;
    CaricaFornitoriRAM();
    site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        auto* colour = f.controlAs<QComboBox>("cbColore");
        for (int i = 0; i < 2; ++i) {
            colour->setCurrentText("  rosso ");
            f.listLostFocus(colour);
        }
        auto* supplier = f.controlAs<QComboBox>("CboFornitore");
        supplier->setCurrentText(Traduci("Multi fornitore"));
        f.listLostFocus(supplier);
        supplier->setCurrentText("Rossi srl");
        f.listLostFocus(supplier);
        supplier->setCurrentText("   ");
        f.listLostFocus(supplier);
        EXPECT_EQ(colour->currentText(), "  rosso ");
    });
    EXPECT_EQ(CardSite::cell("SELECT COUNT(*) || '|' || MAX(NomeElemento) FROM Colori"), "1|ROSSO");
    QSqlQuery q = DbPuntoCassa.query("SELECT Descrizione FROM Fornitori ORDER BY Descrizione");
    QStringList suppliers;
    while (q.next()) suppliers << q.value(0).toString();
    EXPECT_EQ(suppliers, QStringList{"ROSSI SRL"});
}

TEST(ItemCardWindow, ClearModesAndPicture) {
    for (bool layout1024 : {true, false}) {
        CardSite site;
        ItemCardMemory& m = itemCardMemory();
        m = ItemCardMemory{"Bar", "", "Vini", " ", " ", " ", " "};
        AggiungiMateriale& f = site.card(layout1024);
        setControlText(f.control("TxtDescrizione"), "Resta");
        setControlText(f.control("TxtNomeFile"), "C:\\foto.jpg");
        f.controlAs<SkinImage>("Image1")->loadPicture(site.programFolder() + "\\Images\\Servizio\\ImgNoDisponibile.jpg");
        f.PulisciCampiProdotto(0);
        EXPECT_EQ(textOf(f, "TxtDescrizione"), "Resta");

        f.PulisciCampiProdotto(1);
        EXPECT_EQ(textOf(f, "TxtDescrizione"), "");
        EXPECT_EQ(textOf(f, "TxtCosto"), layout1024 ? "0" : "");
        EXPECT_EQ(textOf(f, "CmbReparto"), "Bar");
        EXPECT_EQ(textOf(f, "txtUm"), layout1024 ? "Pz" : "");
        EXPECT_EQ(textOf(f, "TxtNomeFile"), "");  // no stale picture for the next item
        EXPECT_TRUE(f.controlAs<QCheckBox>("CkProdottoMovimento")->isChecked());
        EXPECT_EQ(f.controlAs<SkinImage>("Image1")->hasPicture(), !layout1024);  // 800x600: the placeholder

        setControlText(f.control("TxtDescrizione"), "Altro");
        f.PulisciCampiProdotto(2);
        EXPECT_EQ(textOf(f, "CmbReparto"), " ");
        EXPECT_EQ(textOf(f, "txtUm"), " ");
        f.Unload();
    }
}

TEST(ItemCardWindow, BarcodeEnterAsksForAnExistingCode) {
    CardSite site;
    site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        auto* bar = line(f, "TxtCodiceBarre");
        bar->setText("0800123000000");  // 13 characters: the zero goes, no such item
        f.TxtCodiceBarre_Enter();
        EXPECT_EQ(bar->text(), "800123000000");

        bar->setText("800123");
        ModalScript no;
        no.expect("FrmNewMsgBox").click("cmdAnnulla");
        f.TxtCodiceBarre_Enter();
        EXPECT_EQ(bar->text(), "");

        bar->setText("800123");
        ModalScript yes;
        yes.expect("FrmNewMsgBox").click("CmdOk");
        f.TxtCodiceBarre_Enter();
        EXPECT_EQ(bar->text(), "800123");
    });
}

TEST(ItemCardWindow, DepartmentSetsTheOneRateForTogglesAndSave) {
    CardSite site;
    site.open("", "MagazzinoInserimento", false, [&](AggiungiMateriale& f) {
        auto* dep = f.controlAs<QComboBox>("CmbReparto");
        dep->setCurrentText("Cucina");
        f.CmbReparto_Click();
        EXPECT_EQ(textOf(f, "TxtAliquotaIva"), "Aliquota Iva: 10%");
        EXPECT_EQ(textOf(f, "TxtIva"), "0,1");
        setControlText(f.control("TxtPrezzo1"), "11");
        f.controlAs<QCheckBox>("CkImponibilePrezzoNoIVA")->click();  // to net at the department's rate
        EXPECT_EQ(textOf(f, "TxtPrezzo1"), "10,00");
    });
}

// The editor keys beside the lists: in the 1024x768 card each opens the table editor on its table
// (the sixteen texts handed over, the titles and shown captions with their English) and then
// reloads its list; in the 800x600 card the same keys only reload.
TEST(ItemCardLists, EditorKeysOpenTheirTableAndReloadTheList) {
    CardSite site;
    QList<QStringList> opened;
    itemCardNeighbours().InsModTab = [&](const QStringList& a) {
        opened << a;
        // what the user adds in the editor
        if (a.value(2) == "Colori") DbBar.exec("INSERT INTO Colori (NomeElemento) VALUES ('VERDE')");
        if (a.value(2) == "GeneriMagazzino") DbBar.exec("INSERT INTO GeneriMagazzino (Cod, Descrizione) VALUES (1, ' BIBITE ')");
        if (a.value(2) == "TipoMateriale") DbBar.exec("INSERT INTO TipoMateriale (NomeElemento) VALUES ('LEGNO')");
        if (a.value(2) == "Taglie") DbBar.exec("INSERT INTO Taglie (NomeElemento) VALUES ('XL')");
    };
    const QString inv = "Invisibile", str = "Stringa";
    const QList<QStringList> expected = {
        {"Tabella Colori", "DbBar", "Colori", "IDTC", "NomeElemento", "Pos", "", "NomeElemento", inv, str, str, inv, "Id Colore",
         "Nome Elemento", "Posizione", ""},
        {"Tabella Generi di Magazzino", "DbBar", "GeneriMagazzino", "Cod", "Descrizione", "Note", "", "Descrizione", inv, str, str,
         inv, "Codice", "Descrizione", "Note", ""},
        {"Tabella Tipo Materiale", "DbBar", "TipoMateriale", "IDTC", "NomeElemento", "Pos", "", "NomeElemento", inv, str, str, inv,
         "Id Tipo Materiale", "Descrizione", "Pos", ""},
        {"Tabella Taglie", "DbBar", "Taglie", "IDTC", "NomeElemento", "Pos", "", "NomeElemento", inv, str, str, inv, "Id Taglia",
         "Descrizione", "Pos", ""}};
    const std::pair<const char*, const char*> keys[] = {
        {"CmdTabColori", "cbColore"}, {"CmdTabGenere", "CboGenere"}, {"CmdTabMisure", "cbMateriale"}, {"CmdTabTaglie", "CbTaglie"}};
    const char* added[] = {"VERDE", "BIBITE", "LEGNO", "XL"};
    for (bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024 ? "1024x768" : "800x600");
        cashDeskSettings().TaglieColori = true;
        AggiungiMateriale& f = site.card(layout1024);
        opened.clear();
        for (size_t k = 0; k < std::size(keys); ++k) {
            f.CmdTab_Click(keys[k].first);
            EXPECT_NE(f.controlAs<QComboBox>(keys[k].second)->findText(added[k]), -1) << keys[k].first << ": the list reloaded";
        }
        if (layout1024) {
            EXPECT_EQ(opened, expected);
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
        f.Unload();
    }
    QStringList untranslated;
    for (const QStringList& a : expected)
        for (int shown : {0, 12, 13, 14})
            if (!demoTranslationKeys().contains(translationKey(a[shown]))) untranslated << a[shown];
    EXPECT_EQ(untranslated.join(" | ").toStdString(), "") << "no English row in data/demo/ListaTraduzioni.csv";
}

// The picture controls' placeholder (a file that is no picture, the picture box cleared, the
// 800x600 card cleared for the next item) speaks the station's language on both cards, as the
// card's opening does: ImgNoDisponibile_eng.jpg on an English station, ImgNoDisponibile.jpg on an
// Italian one.
TEST(ItemCardWindow, PictureControlsPlaceholderInTheStationsLanguage) {
    CardSite site;
    QImage english(4, 4, QImage::Format_RGB32);
    english.fill(Qt::blue);
    english.save(site.path("Images/Servizio/ImgNoDisponibile_eng.jpg"), "JPG");
    QImage italian(4, 4, QImage::Format_RGB32);
    italian.fill(Qt::red);
    italian.save(site.path("Images/Servizio/ImgNoDisponibile.jpg"), "JPG");
    const auto isEnglish = [](const QImage& shown) { return qBlue(shown.pixel(1, 1)) > 200 && qRed(shown.pixel(1, 1)) < 100; };
    for (const char* language : {"English", "Italiano"}) {
        station().Lingua = language;
        const bool expectEnglish = QString(language) == "English";
        for (bool layout1024 : {true, false}) {
            const std::string where = std::string(language) + (layout1024 ? " 1024x768" : " 800x600");
            AggiungiMateriale& f = site.card(layout1024);
            f.controlAs<QCheckBox>("ckIcona")->setChecked(false);
            f.ckIcona_Click();
            f.File1_Click("note.txt");
            const QImage shown = f.controlAs<SkinImage>("Image1")->picture().toImage();
            ASSERT_FALSE(shown.isNull()) << where;
            EXPECT_EQ(isEnglish(shown), expectEnglish) << where;
            if (!layout1024) {
                f.PulisciCampiProdotto(2);
                const QImage cleared = f.controlAs<SkinImage>("Image1")->picture().toImage();
                ASSERT_FALSE(cleared.isNull()) << where;
                EXPECT_EQ(isEnglish(cleared), expectEnglish) << where << ": cleared";
            }
            f.Unload();
        }
    }
    station().Lingua = "Italiano";
}

// The not-available picture is the one under the database root (the master's folder on a room
// station), not the station's own program folder; the 800x600 card's picture box is "Check3".
TEST(ItemCardWindow, PlaceholderComesFromTheDatabaseRoot) {
    CardSite site;
    QTemporaryDir master;
    ASSERT_TRUE(master.isValid());
    QDir().mkpath(master.path() + "/Images/Servizio");
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(master.path() + "/Images/Servizio/ImgNoDisponibile.jpg", "JPG"));
    const QString ownRoot = station().databaseRoot;
    station().databaseRoot = master.path();
    for (bool layout1024 : {true, false}) {
        AggiungiMateriale& f = site.card(layout1024);
        if (!layout1024) EXPECT_EQ(f.controlAs<QCheckBox>("ckIcona")->text(), "Check3");
        f.File1_Click("note.txt");  // no picture: the placeholder
        const QImage shown = f.controlAs<SkinImage>("Image1")->picture().toImage();
        ASSERT_FALSE(shown.isNull()) << (layout1024 ? "1024x768" : "800x600");
        EXPECT_GT(qGreen(shown.pixel(1, 1)), 200) << (layout1024 ? "1024x768" : "800x600") << ": the master's picture";
        EXPECT_LT(qRed(shown.pixel(1, 1)), 100) << (layout1024 ? "1024x768" : "800x600") << ": not the station's own";
        f.Unload();
    }
    station().databaseRoot = ownRoot;
}

// The 800x600 card's cost caption stays in the station's language when touched, back and forth.
TEST(ItemCardWindow, CostCaptionTogglesInTheStationsLanguage) {
    CardSite site;
    station().Lingua = "English";
    addTranslation("COSTO NO IVA", "COST EXCL. VAT");
    addTranslation("COSTO REALE", "REAL COST");
    site.open("", "MagazzinoInserimento", false, [&](AggiungiMateriale& f) {
        QLabel* caption = f.controlAs<QLabel>("LblCosto");
        EXPECT_EQ(caption->text(), "COST EXCL. VAT");
        for (const char* expected : {"REAL COST", "COST EXCL. VAT", "REAL COST"}) {
            f.LblCosto_Click();
            EXPECT_EQ(caption->text(), expected);
        }
    });
    station().Lingua = "Italiano";
}

// What the 800x600 card's cost caption says is what is stored: a new item's cost under the red
// "COSTO NO IVA" is stored as typed; the caption touched to "COSTO REALE" takes the VAT out; the
// cost pair's ticks move the caption with them.
TEST(ItemCardWindow, CostCaptionSaysHowTheCostIsStored) {
    struct Case {
        const char* name;
        int captionClicks;
        const char* caption;
        double stored;
    } cases[] = {{"as opened", 0, "COSTO NO IVA", 5.2}, {"caption touched", 1, "COSTO REALE", 4.73}};
    for (const Case& c : cases) {
        CardSite site;
        site.open("", "MagazzinoInserimento", false, [&](AggiungiMateriale& f) {
            setControlText(f.control("TxtDescrizione"), "Gazzosa");
            f.controlAs<QComboBox>("CmbReparto")->setCurrentText("Cucina");
            f.CmbReparto_Click();
            for (int i = 0; i < c.captionClicks; ++i) f.LblCosto_Click();
            EXPECT_EQ(f.controlAs<QLabel>("LblCosto")->text(), c.caption) << c.name;
            EXPECT_EQ(f.controlAs<QCheckBox>("CkImponibileCostoNoIVA")->isChecked(), c.captionClicks == 0) << c.name;
            setControlText(f.control("TxtCosto"), "5,20");
            setControlText(f.control("TxtPrezzo1"), "2");
            f.cmdConferma_Click();
        });
        EXPECT_DOUBLE_EQ(CardSite::cell("SELECT Costo FROM Magazzino WHERE Descrizione = 'Gazzosa'").toDouble(), c.stored) << c.name;
        EXPECT_DOUBLE_EQ(CardSite::cell("SELECT Costo FROM Prodotti WHERE Descrizione = 'Gazzosa'").toDouble(), c.stored) << c.name;
    }
    CardSite site;
    site.open("", "MagazzinoInserimento", false, [&](AggiungiMateriale& f) {
        QLabel* caption = f.controlAs<QLabel>("LblCosto");
        f.controlAs<QCheckBox>("CkImponibileCostoIVA")->click();
        EXPECT_EQ(caption->text(), "COSTO REALE");
        f.controlAs<QCheckBox>("CkImponibileCostoNoIVA")->click();
        EXPECT_EQ(caption->text(), "COSTO NO IVA");
    });
}

// A small picture of one colour written at the path, its folder made first.
void writePicture(const QString& path, Qt::GlobalColor colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "JPG");
}

TEST(ItemCardWindow, QuantityDoubleClickAndPictureFromTheFileList) {
    CardSite site;
    writePicture(site.path("ImmaginiProdotti/vino.jpg"), Qt::blue);
    QFile bad(site.path("ImmaginiProdotti/note.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    site.open("800123", "Carico", true, [&](AggiungiMateriale& f) {
        {
            ModalScript script;
            script.expect("frmCodice").click("CmdEsci");
            script.expect("frmInfo");
            f.TxtQta_DblClick();
            EXPECT_EQ(script.shown().value(1).texts["lblMsg"], "Impossibile cambiare la giacenza");
        }
        EXPECT_FALSE(MaterialeModificato);
        f.File1_Click("vino.jpg");
        EXPECT_TRUE(textOf(f, "TxtNomeFile").endsWith("vino.jpg"));
        EXPECT_TRUE(MaterialeModificato);
        const QString kept = textOf(f, "TxtNomeFile");
        f.File1_Click("note.txt");  // no picture: the placeholder shows, the reference stays
        EXPECT_EQ(textOf(f, "TxtNomeFile"), kept);
        EXPECT_TRUE(f.controlAs<SkinImage>("Image1")->hasPicture());
        // A picture from the scanner is a change too: leaving the card must ask before it is lost.
        std::optional<QString> scanned;
        itemCardNeighbours().GestioneDocumenti = [&] { return scanned; };
        MaterialeModificato = false;
        f.CmdScanner_Click();  // the document window closed without a picture
        EXPECT_EQ(textOf(f, "TxtNomeFile"), kept);
        EXPECT_FALSE(MaterialeModificato);
        scanned = site.path("ImmaginiProdotti/vino.jpg");
        f.CmdScanner_Click();
        EXPECT_EQ(textOf(f, "TxtNomeFile"), *scanned);
        EXPECT_TRUE(MaterialeModificato);
    });
}

TEST(ItemCardWindow, ScannerFailureOffersRetryAndAbort) {
    CardSite site;
    QDir().mkpath(site.path("ImmaginiProdotti"));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString picture = site.path("ImmaginiProdotti/scan.jpg");
    img.save(picture, "JPG");
    site.open("800123", "Carico", true, [&](AggiungiMateriale& f) {
        int calls = 0;
        itemCardNeighbours().GestioneDocumenti = [&]() -> std::optional<QString> {
            if (++calls == 1) throw AppError(5, "Device unavailable");
            return picture;
        };
        const QString before = textOf(f, "TxtNomeFile");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("cmdAnnulla");  // abort: the card is left as it was
            f.CmdScanner_Click();
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
            EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Problemi nello svolgere correttamente la funzione! Device unavailable");
        }
        EXPECT_EQ(textOf(f, "TxtNomeFile"), before);
        calls = 0;
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdRiprova");  // retry: the document window opens again
            f.CmdScanner_Click();
            EXPECT_EQ(script.shown().size(), 1);
        }
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(textOf(f, "TxtNomeFile"), picture);
        EXPECT_TRUE(MaterialeModificato);
    });
}

// A unit chosen on a new item's card stays when a message closes over the card (each return to the
// front used to set it back to "Pz" while the description was empty) and is the unit the item is saved with.
TEST(ItemCardWindow, ChosenUnitOutlivesAMessageOverTheCard) {
    for (bool layout1024 : {true, false}) {
        CardSite site;
        site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            EXPECT_EQ(textOf(f, "txtUm"), "Pz");
            f.controlAs<QComboBox>("txtUm")->setCurrentText("Kg");
            ModalScript refused;
            refused.expect("FrmNewMsgBox").click("CmdOk");  // "Prego inserire tutti i dati": no description yet
            f.cmdConferma_Click();
            EXPECT_EQ(refused.pending(), 0);
            EXPECT_EQ(textOf(f, "txtUm"), "Kg") << (layout1024 ? "1024x768" : "800x600");
            setControlText(f.control("TxtDescrizione"), "Formaggio");
            f.controlAs<QComboBox>("CmbReparto")->setCurrentText("Cucina");
            setControlText(f.control("TxtQta"), "1");
            setControlText(f.control("TxtPrezzo1"), "2");
            f.cmdConferma_Click();
        });
        EXPECT_EQ(CardSite::cell("SELECT UnitaMisura FROM Magazzino WHERE Descrizione = 'Formaggio'"), "Kg")
            << (layout1024 ? "1024x768" : "800x600");
    }
}

// While a confirmed item is saved, the card's confirmation frame stands in front with a ground of
// its own: nothing of the picture box or the fields under it shows through, in either layout.
TEST(ItemCardWindow, TheConfirmationFrameIsDrawnOverWhatLiesUnderIt) {
    for (bool layout1024 : {true, false}) {
        CardSite site;
        QStringList seen;
        site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            f.resize(layout1024 ? QSize(1024, 768) : QSize(800, 600));
            setControlText(f.control("TxtDescrizione"), "Gazzosa");
            f.controlAs<QComboBox>("CmbReparto")->setCurrentText("Cucina");
            setControlText(f.control("TxtQta"), "1");
            setControlText(f.control("TxtPrezzo1"), "2");
            QWidget* frame = f.control("FrameConferma");
            site.clock().onWait = [&](int) {
                if (!frame->isVisible() || !seen.isEmpty()) return;
                seen << QString("in front: %1").arg(panelInFront(frame)) << panelSeeThrough(frame);
            };
            f.cmdConferma_Click();
            site.clock().onWait = nullptr;
        });
        const char* screen = layout1024 ? "1024x768" : "800x600";
        EXPECT_EQ(seen.value(0, "not shown").toStdString(), "in front: 1") << screen;
        EXPECT_EQ(seen.value(1).toStdString(), "") << screen;
    }
}

// The card's own keys walk the item table from the item the card shows. At record 1 the card
// stays; a cancelled question over unconfirmed changes leaves the card where it is, with its edits
// and counted unchanged, so that the next press steps without asking; an item shown keeps its
// quantity and cost locked.
TEST(ItemCardWindow, SteppingKeysWalkTheItemTableFromTheItemShown) {
    CardSite site;
    const ProductTable& t = ProdottiRam();
    ASSERT_GE(t.ubound(), 3);  // two items and the spare record
    const QString first = t[1].BarCode, second = t[2].BarCode, last = t[t.ubound() - 1].BarCode;
    site.open(first, "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        auto* back = f.controlAs<QPushButton>("CmdProdottoIndietro");
        auto* next = f.controlAs<QPushButton>("CmdProdottoAvanti");
        back->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), first) << "record 1: no step back";
        EXPECT_TRUE(f.control("cmdConferma")->isEnabled());
        EXPECT_FALSE(MaterialeModificato);
        next->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), second);
        EXPECT_EQ(textOf(f, "TxtDescrizione"), t[2].Descrizione);
        EXPECT_EQ(f.Tag, "MagazzinoInserimento") << "the tag survives the step";
        EXPECT_FALSE(f.control("TxtQta")->isEnabled());
        EXPECT_FALSE(f.control("TxtCosto")->isEnabled());
        EXPECT_FALSE(MaterialeModificato);

        setControlText(f.control("TxtDescrizione"), "Cambiata");
        ASSERT_TRUE(MaterialeModificato);
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Variazioni non Confermate: cancel
            back->click();
            EXPECT_EQ(script.shown().size(), 1);
        }
        EXPECT_EQ(textOf(f, "TxtDescrizione"), "Cambiata");
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), second);
        EXPECT_FALSE(MaterialeModificato);
        EXPECT_TRUE(back->isEnabled());
        back->click();  // counted unchanged: no question this time
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), first);

        setControlText(f.control("TxtCodiceBarre"), "NONESISTE");
        MaterialeModificato = false;
        next->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), "NONESISTE") << "an item not in the table does not move";
        setControlText(f.control("TxtCodiceBarre"), last);
        MaterialeModificato = false;
        next->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), last) << "the last item: no step forward";
    });
}

// Opened by the stock window's modify command, the keys walk the stock window's list as it shows
// its rows.
TEST(ItemCardWindow, SteppingKeysWalkTheStockListWhenOpenedToModify) {
    CardSite site;
    const ListModel& list = itemCardServices().stockList();
    ASSERT_GE(list.count(), 2);
    const QString top = list.item(1).SubItems(1), below = list.item(2).SubItems(1), bottom = list.item(list.count()).SubItems(1);
    site.open(top, "MagazzinoModifica", true, [&](AggiungiMateriale& f) {
        f.controlAs<QPushButton>("CmdProdottoIndietro")->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), top) << "the first row: no step back";
        f.controlAs<QPushButton>("CmdProdottoAvanti")->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), below);
        setControlText(f.control("TxtCodiceBarre"), bottom);
        MaterialeModificato = false;
        f.controlAs<QPushButton>("CmdProdottoAvanti")->click();
        EXPECT_EQ(textOf(f, "TxtCodiceBarre"), bottom) << "the last row: no step forward";
    });
}

// A walk of more rows than the 16-bit positions reach still steps among the rows they reach.
TEST(ItemCardRules, SteppingInALongStockList) {
    QStringList rows;
    for (int i = 1; i <= 40000; ++i) rows << QString::number(i);
    const auto find = [](const QString&) { return 1; };
    const auto at = [](int) { return QString(); };
    const auto walk = [&](const QString& from, bool forward) {
        return neighbourBarcode(from, "MagazzinoModifica", forward, [&] { return rows; }, find, at, 3);
    };
    EXPECT_EQ(walk("2", true), std::optional<QString>("3"));
    EXPECT_EQ(walk("2", false), std::optional<QString>("1"));
    EXPECT_EQ(walk("32766", true), std::optional<QString>("32767"));
    EXPECT_EQ(walk("32767", true), std::nullopt) << "the next row lies beyond the positions";
    EXPECT_EQ(walk("32768", false), std::nullopt) << "the row itself lies beyond them";
}

// Entering the description or the quantity marks nothing; entering the cost, a price, the minimum,
// the supplier's code or the unit marks the card changed, without typing; before the first
// activation nothing marks it.
TEST(ItemCardWindow, EnteringAFieldMarksTheCardAsTheFieldSays) {
    for (bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024 ? "1024x768" : "800x600");
        CardSite site;
        site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            const auto enter = [&](const char* name) {
                MaterialeModificato = false;
                QWidget* w = f.control(name);
                if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
                QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(w, &in);
                return MaterialeModificato;
            };
            for (const char* n : {"TxtDescrizione", "TxtQta"}) EXPECT_FALSE(enter(n)) << n;
            for (const char* n : {"TxtCosto", "TxtPrezzo1", "TxtPrezzo2", "TxtMin", "TxtCodProdottoFornitore", "txtUm", "CbTaglie",
                                  "cbColore", "cbMateriale", "CboGenere", "CboFornitore", "CmbReparto", "cbCentroStampa"})
                EXPECT_TRUE(enter(n)) << n;
            EXPECT_TRUE(f.control("cmdConferma")->isEnabled());
        });
    }
}

// The lists' loaders on each card: the 1024x768 card's own units and the departments of the
// in-memory table (a name starting with the word "Reparto" left out); the 800x600 card's units
// from SetUp.ini (the seven defaults written when missing, the list ending at the first missing
// key) and the departments of the table (a number from the eighth character on left out too).
TEST(ItemCardLists, UnitsAndDepartmentsOfEachCard) {
    CardSite site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (8, 'reparto 5', 10), (9, 'Bibite 2', 10), (12, 'Pizzas', 10)");
    CaricaRepartRAM();
    const auto entries = [](Form& f, const char* n) {
        QStringList out;
        auto* c = f.controlAs<QComboBox>(n);
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    const QString ini = station().programFolder + "\\SetUp.ini";
    ScriviIni(ini, "UnitaMisura", "Unita9", "Casse");
    {
        AggiungiMateriale& f = site.card(true);
        EXPECT_EQ(entries(f, "txtUm"), QStringList({" ", "Pz", "Kg", "Gr", "Lt", "Cm"}));
        const QStringList deps = entries(f, "CmbReparto");
        EXPECT_TRUE(deps.contains("Bibite 2") && deps.contains("Pizzas") && deps.contains("Bar")) << deps.join('|').toStdString();
        EXPECT_FALSE(deps.contains("reparto 5"));
        EXPECT_EQ(deps.value(0), " ");
        EXPECT_EQ(deps.last(), "") << "the table's spare element";
        f.Unload();
    }
    {
        AggiungiMateriale& f = site.card(false);
        EXPECT_EQ(entries(f, "txtUm"), QStringList({" ", "Bot", "Pz", "Kg", "gr", "Lt", "Fogli", "Spicchi"}))
            << "the ninth key does not follow a missing eighth";
        EXPECT_EQ(LeggiIni(ini, "UnitaMisura", "Unita7", "?"), "Spicchi");
        EXPECT_EQ(entries(f, "CmbReparto"), QStringList({" ", "Bar", "Cucina", "Pizzas"}));
        ScriviIni(ini, "UnitaMisura", "Unita8", "Casse");
        f.CreaCaricaUnitaMisura();
        EXPECT_EQ(entries(f, "txtUm").mid(7), QStringList({"Spicchi", "Casse", "Casse"}));
        f.Unload();
    }
}

// The warehouse of the 1024x768 card: a name no warehouse has records -1.
TEST(ItemCardWindow, AnUnknownWarehouseNameRecordsMinusOne) {
    CardSite site;
    site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        f.controlAs<QComboBox>("CbMagazzino")->setCurrentText("Nessuno");
        f.CbMagazzino_Click();
        EXPECT_EQ(textOf(f, "TxtIdMagazzino"), "-1");
        EXPECT_TRUE(MaterialeModificato);
    });
}

// "Esegui", from its key or its skin: element 0 keeps the item's fields, element 1 clears them
// with the last-used presets; either leaves an empty, enabled barcode, Confirm usable and the card
// counted unchanged.
TEST(ItemCardWindow, EseguiStartsTheNextItemKeepingOrClearing) {
    for (bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024 ? "1024x768" : "800x600");
        CardSite site;
        itemCardMemory() = ItemCardMemory{"Cucina", "Kg", "", "Beta", "M", "Rosso", "Vetro"};
        site.open("800123", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            QList<QPushButton*> keys;
            for (QPushButton* b : f.findChildren<QPushButton*>())
                if (b->text() == "Esegui") keys << b;
            ASSERT_EQ(keys.size(), 2);
            const QString description = textOf(f, "TxtDescrizione");
            f.PremiPulsante(3);  // the skin of button 4: element 0
            EXPECT_EQ(textOf(f, "TxtDescrizione"), description);
            EXPECT_EQ(textOf(f, "TxtCodiceBarre"), "");
            EXPECT_TRUE(f.control("TxtCodiceBarre")->isEnabled());
            EXPECT_TRUE(f.control("cmdConferma")->isEnabled());
            EXPECT_FALSE(MaterialeModificato);
            EXPECT_EQ(f.focusWidget(), f.control(layout1024 ? "TxtCodiceBarre" : "TxtDescrizione"));

            setControlText(f.control("TxtCodiceBarre"), "NUOVO");
            setControlText(f.control("TxtCodProdottoFornitore"), "X1");
            keys[1]->click();  // element 1
            EXPECT_EQ(textOf(f, "TxtDescrizione"), "");
            EXPECT_EQ(textOf(f, "TxtCodProdottoFornitore"), "");
            EXPECT_EQ(textOf(f, "TxtPrezzo1"), layout1024 ? "0" : "");
            EXPECT_EQ(textOf(f, "CmbReparto"), "Cucina");
            EXPECT_EQ(textOf(f, "txtUm"), "Kg");
            EXPECT_EQ(textOf(f, "CboFornitore"), "Beta");
            EXPECT_EQ(textOf(f, "CbTaglie"), "M");
            EXPECT_EQ(textOf(f, "cbColore"), "Rosso");
            EXPECT_EQ(textOf(f, "cbMateriale"), "Vetro");
            EXPECT_EQ(textOf(f, "TxtCodiceBarre"), "");
            EXPECT_FALSE(MaterialeModificato);
        });
    }
}

// The keyboard key switches the program-wide flag: on the 1024x768 card with a short notice, on
// the 800x600 card with a new caption and a message; with the flag on, touching a field brings
// the full keyboard up for that field, with it off the touch only places the cursor.
TEST(ItemCardWindow, KeyboardSwitchAndTouch) {
    for (bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024 ? "1024x768" : "800x600");
        CardSite site;
        interfaceSettings().TastieraVirtualeAttiva = true;
        site.open("", "MagazzinoInserimento", layout1024, [&](AggiungiMateriale& f) {
            const auto touch = [&](const char* name) {
                QWidget* w = f.control(name);
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w, &press);
            };
            {
                ModalScript script;
                script.expect("frmTastiera").then([](Form& k) {
                    EXPECT_EQ(dynamic_cast<frmTastiera&>(k).ModoTastiera(), 8) << "the full keyboard, letters and digits";
                    k.Hide();
                });
                touch("TxtCosto");
                EXPECT_EQ(script.shown().size(), 1);
            }
            {
                ModalScript script;
                if (layout1024) script.expect("frmInfo");
                else script.expect("FrmNewMsgBox").click("CmdOk");
                f.PremiPulsante(2);  // the skin of button 3: the keyboard key
                EXPECT_FALSE(interfaceSettings().TastieraVirtualeAttiva);
                const QStringList texts = script.shown().value(0).texts.values();
                EXPECT_TRUE(texts.contains("La Tastiera è stata Disabilitata")) << texts.join('|').toStdString();
                // The 800x600 key says so on its face, the skin the user sees over the key.
                // (on as many lines as the key's room needs).
                if (!layout1024) EXPECT_EQ(f.LblPulsante().at(2)->text().replace('\n', ' ').toStdString(), "Tastiera Disabilitata");
            }
            {
                ModalScript script;  // nothing comes up
                touch("TxtDescrizione");
                EXPECT_TRUE(script.shown().isEmpty());
            }
        });
        interfaceSettings().TastieraVirtualeAttiva = false;
    }
}

// The sizes worksheet: one row per size from the size table; a click asks quantity, price and
// barcode for each ticked row without a quantity. An answer that is no number leaves the cell
// empty, so that row is asked again; a row with its quantity is not.
TEST(ItemCardWindow, SizesWorksheetAsksTheTickedRowsWithoutAQuantity) {
    CardSite site;
    cashDeskSettings().TaglieColori = true;
    DbBar.exec("DELETE FROM Taglie");
    DbBar.exec("INSERT INTO Taglie (IDTC, NomeElemento, Pos) VALUES (5, 'S', '1'), (6, 'M', '2'), (7, 'L', '3')");
    site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        setControlText(f.control("TxtDescrizione"), "Maglia");
        ListModel& grid = f.controlAs<ListView>("ListaTaglieColori")->model();
        ASSERT_EQ(grid.count(), 3);
        EXPECT_EQ(grid.item(1).Text, "7");  // by name: L, M, S
        EXPECT_EQ(grid.item(1).SubItems(1), "L");
        {
            ModalScript none;
            f.ListaTaglieColori_Click();
            EXPECT_TRUE(none.shown().isEmpty()) << "no ticked row: nothing asked";
        }
        grid.item(2).Checked = true;  // M
        grid.item(3).Checked = true;  // S
        grid.item(3).setSubItems(4, "4");
        {
            ModalScript script;
            script.expect("frmInserisciStringa").type("TxtInputString", "tre").click("cmdConferma");
            script.expect("frmInserisciStringa").type("TxtInputString", "9,5").click("cmdConferma");
            script.expect("frmInserisciStringa").type("TxtInputString", "BC-M").click("cmdConferma");
            f.ListaTaglieColori_Click();
            ASSERT_EQ(script.shown().size(), 3) << "only M is asked";
            EXPECT_EQ(script.shown().value(0).caption, "Prodotto: Maglia");
            EXPECT_EQ(script.shown().value(0).texts["LblDescrizioneInput"].trimmed(), "Inserimento Quantità:");
            EXPECT_EQ(script.shown().value(2).texts["LblDescrizioneInput"].trimmed(), "Inserimento Codice a Barre:");
        }
        EXPECT_EQ(grid.item(2).SubItems(4), "");
        EXPECT_EQ(grid.item(2).SubItems(5), "9,5");
        EXPECT_EQ(grid.item(2).SubItems(6), "BC-M");
        {
            ModalScript again;
            again.expect("frmInserisciStringa").type("TxtInputString", "2").click("cmdConferma");
            again.expect("frmInserisciStringa").click("cmdConferma");
            again.expect("frmInserisciStringa").click("cmdConferma");
            f.ListaTaglieColori_Click();
            EXPECT_EQ(again.shown().size(), 3) << "M asked again, S not";
        }
        EXPECT_EQ(grid.item(2).SubItems(4), "2");
    });
    cashDeskSettings().TaglieColori = false;
}

// The serial-number key opens the serial-number register on the item's description: the register
// finds that description's serial numbers as it opens.
TEST(ItemCardWindow, SerialNumberKeyOpensTheRegisterOnTheDescription) {
    CardSite site;
    site.open("800123", "Carico", true, [&](AggiungiMateriale& f) {
        QString searched;
        ModalScript script;
        script.expect("FrmMatricole").then([&](Form& r) {
            searched = controlText(r.control("Descrizione"));
            r.Hide();
        });
        f.controlAs<QPushButton>("CmdProdotto")->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(searched, "Vino rosso");
    });
}

// On the 1024x768 card an item shown has its quantity and cost locked; the cost caption and a
// double click on a field caption open them behind the module's password (none set here).
TEST(ItemCardWindow, CostCaptionAndFieldCaptionsUnlockQuantityAndCost) {
    CardSite site;
    site.open("800123", "Carico", true, [&](AggiungiMateriale& f) {
        ASSERT_FALSE(f.control("TxtQta")->isEnabled());
        ASSERT_FALSE(f.control("TxtCosto")->isEnabled());
        f.LblCosto_Click();
        EXPECT_TRUE(f.control("TxtQta")->isEnabled());
        EXPECT_TRUE(f.control("TxtCosto")->isEnabled());
        EXPECT_EQ(f.focusWidget(), f.control("TxtCosto"));
        f.control("TxtQta")->setEnabled(false);
        f.control("TxtCosto")->setEnabled(false);
        QLabel* stock = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == "Giacenza") stock = l;
        ASSERT_NE(stock, nullptr);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(stock, &dbl);
        EXPECT_TRUE(f.control("TxtQta")->isEnabled());
        EXPECT_EQ(f.focusWidget(), f.control("TxtQta"));
    });
}

// The 800x600 card's picture lists: a file clicked stores its bare name and ticks the picture box;
// clearing the box empties the reference, turns the lists off and shows the placeholder; ticking it
// again turns the lists on without bringing the picture back. "Da File" ticks the box.
TEST(ItemCardWindow, ReducedCardPictureBoxAndFileList) {
    CardSite site;
    writePicture(site.path("ImmaginiProdotti/vino.jpg"), Qt::blue);
    writePicture(site.path("Images/Servizio/ImgNoDisponibile.jpg"), Qt::green);
    site.open("", "MagazzinoInserimento", false, [&](AggiungiMateriale& f) {
        auto* box = f.controlAs<QCheckBox>("ckIcona");
        auto shownGreen = [&] { return qGreen(f.controlAs<SkinImage>("Image1")->picture().toImage().pixel(1, 1)) > 200; };
        EXPECT_FALSE(box->isChecked());
        f.CmdFile_Click();  // "Da File"
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(f.control("Dir1")->isEnabled());
        EXPECT_TRUE(f.control("File1")->isEnabled());
        box->setChecked(false);
        MaterialeModificato = false;
        f.File1_Click("vino.jpg");
        EXPECT_EQ(textOf(f, "TxtNomeFile"), "vino.jpg") << "the bare name";
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(MaterialeModificato) << "ticking the box marks the change";
        EXPECT_FALSE(shownGreen());
        box->click();  // cleared by the user
        EXPECT_EQ(textOf(f, "TxtNomeFile"), "");
        EXPECT_FALSE(f.control("Dir1")->isEnabled());
        EXPECT_FALSE(f.control("File1")->isEnabled());
        EXPECT_TRUE(shownGreen()) << "the placeholder";
        box->click();
        EXPECT_TRUE(f.control("File1")->isEnabled());
        EXPECT_EQ(textOf(f, "TxtNomeFile"), "") << "the previous picture does not come back";
        // Saved without a picture, then with the bare name.
        setControlText(f.control("TxtDescrizione"), "Gazzosa");
        f.controlAs<QComboBox>("CmbReparto")->setCurrentText("Cucina");
        f.CmbReparto_Click();
        setControlText(f.control("TxtPrezzo1"), "2");
        f.File1_Click("vino.jpg");
        f.cmdConferma_Click();
    });
    EXPECT_EQ(CardSite::cell("SELECT Icona FROM Prodotti WHERE Descrizione = 'Gazzosa'"), "vino.jpg");
}

// "Da Scanner" through the document window itself: closed without a picture the card stays as it
// was; a picture picked there is shown and becomes the item's reference, its full path.
TEST(ItemCardWindow, ScannerTakesThePicturePickedInTheDocumentWindow) {
    CardSite site;
    resetItemCardNeighbours();
    site.open("", "MagazzinoInserimento", true, [&](AggiungiMateriale& f) {
        {
            ModalScript script;
            script.expect("GestioneDocumenti").then([](Form& w) { static_cast<GestioneDocumenti&>(w).CmdEsci_Click(); });
            f.CmdScanner_Click();
            EXPECT_EQ(script.pending(), 0);
        }
        EXPECT_EQ(textOf(f, "TxtNomeFile"), "");
        QString picked;
        {
            ModalScript script;
            script.expect("GestioneDocumenti").then([&](Form& form) {
                auto& w = static_cast<GestioneDocumenti&>(form);
                QImage page(40, 30, QImage::Format_RGB32);
                page.fill(Qt::red);
                page.save(platform::localPath(w.currentFolder() + "\\page.png"));
                w.setFolder(w.currentFolder());
                w.File1_Click("page.png");
                picked = w.currentFolder() + "\\page.png";
                w.CmdEsci_Click();
            });
            f.CmdScanner_Click();
            EXPECT_EQ(script.pending(), 0);
        }
        EXPECT_TRUE(f.controlAs<QCheckBox>("ckIcona")->isChecked());
        EXPECT_EQ(textOf(f, "TxtNomeFile"), picked);
        EXPECT_EQ(f.controlAs<SkinImage>("Image1")->picture().width(), 40);
    });
}

// Opening the card again, on either layout, leaves the error log as it was: its skin and its
// background are there each time it is shown.
TEST(ItemCardWindow, ReopeningLogsNothing) {
    for (const bool layout1024 : {true, false}) {
        CardSite site;
        const QString before = site.errorLog();
        for (int opening = 0; opening < 3; ++opening)
            site.open("800123", "FrmClienti", layout1024, [](AggiungiMateriale&) {});
        EXPECT_EQ(site.errorLog().mid(before.size()).toStdString(), "") << (layout1024 ? "1024x768" : "800x600");
    }
}

// The stock window's "Nuovo" and "Modifica" open the real item card: a new one, and the item of
// the selected row, also while the list shows a stored inventory (only the double click refuses
// there). After the card the barcode search box is empty; "Nuovo" closed unsaved searches nothing.
TEST(ItemCardFromStock, NewAndModifyOpenTheCardAlsoOnAStoredInventory) {
    CardSite site;
    station().layout1024 = true;
    DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, Descrizione, DataInventario) VALUES (4, 'Marzo', '2026-03-01 00:00:00')");
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, BarCode, Quantità, Costo, PrezzoVendita) VALUES (4, '800456', 2, 1, 2)");
    Magazzino& w = Magazzino::instance();
    QStringList opened;
    const auto card = [&](const std::function<void()>& press) {
        ModalScript script;
        script.expect("AggiungiMateriale").then([&](Form& f) {
            opened << textOf(f, "TxtCodiceBarre");
            f.Hide();
        });
        w.TxtCodiceBarre->setText("x");
        press();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(w.TxtCodiceBarre->text(), "");
    };
    const int before = w.searches();
    card([&] { w.CmdAggiungi_Click(); });
    EXPECT_EQ(w.searches(), before) << "closed without saving";
    w.CmbInventari->setCurrentText("Marzo");
    w.CmdCercaMagazzino_Click();
    ASSERT_TRUE(w.inventoryView());
    ASSERT_EQ(w.ListMagazzino->model().count(), 1);
    w.ListMagazzino->model().select(1);
    card([&] { w.CmdModifica_Click(); });
    EXPECT_EQ(opened, QStringList({"", "800456"}));
    EXPECT_TRUE(w.inventoryView()) << "searched again: the inventory is still shown";
    w.Unload();
}
