#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "restaurant/dishes/dishrecords.h"
#include "core/forms/formregistry.h"
#include "core/lists/listcolumns.h"
#include "core/base/inifiles.h"
#include "core/settings/stationroot.h"
#include "restaurant/dishes/menucomposer.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <gtest/gtest.h>

namespace {

struct MenuSite : UiFixture {
    explicit MenuSite(int categories = 2) : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
        const QStringList names = {"ANTIPASTI", "primi piatti", "Secondi", "Contorni", "Dolci", "Frutta", "Vini"};
        for (int i = 0; i < categories; ++i) dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES (?, ?)", {names[i], i + 1});
        dish("1", "Bruschetta", "Antipasti", 3.333);
        dish("2", "Carbonara", "Primi piatti", 9);
        dish("3", "Amatriciana", "PRIMI PIATTI", 8.5);
    }
    void dish(const QString& code, const QString& name, const QString& category, double price) {
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb, TipoPiatto, CostoMenu) VALUES (?, ?, ?, ?, ?)",
                     {code, name, name, category, price});
    }
};

QStringList captions(FrmCreaMenu& w) {
    QStringList out;
    for (int i = 0; i < 6; ++i)
        if (w.cmdGenere[i]->isVisibleTo(&w)) out << w.cmdGenere[i]->text();
    return out;
}

QStringList column(const ListModel& m, int k) {
    QStringList out;
    for (const ListItem& it : m.items()) out << it.cell(k);
    return out;
}

// Picks the dish of the list row and confirms quantity and price.
void addDish(FrmCreaMenu& w, int row, const QString& qty, const QString& price = QString()) {
    w.ListaProdotti->model().select(row);
    w.ListaProdotti_Click();
    ASSERT_TRUE(w.FrQtaPrezzo->isVisibleTo(&w));
    w.TxtQta->setText(qty);
    if (!price.isEmpty()) w.TxtPrezzo->setText(price);
    w.CmdOkQtaPrezzo_Click();
}

void startNew(FrmCreaMenu& w, const QString& name) {
    ModalScript script;
    script.expect("frmInfo");  // Clickare sui prodotti per inserirli
    w.CmdInserimento_Click();
    w.TxtNomeMenù->setText(name);
    w.CmdConfermaNome_Click();
}

}  // namespace

// Category pages: six categories fill one page, a seventh opens a second; turns past either end stay.
TEST(MenuComposer, CategoryPages) {
    struct Case {
        int categories;
        QStringList page1, page2;  // page 2 as shown after a forward turn (and a second one)
    };
    const Case cases[] = {
        {6, {"Antipasti", "Primi Piatti", "Secondi", "Contorni", "Dolci", "Frutta"}, {"Antipasti", "Primi Piatti", "Secondi", "Contorni", "Dolci", "Frutta"}},
        {7, {"Antipasti", "Primi Piatti", "Secondi", "Contorni", "Dolci", "Frutta"}, {"Vini"}},
    };
    for (const Case& c : cases) {
        MenuSite site(c.categories);
        auto& w = form<FrmCreaMenu>();
        EXPECT_EQ(captions(w), c.page1) << c.categories;
        // The loading lists the second category's dishes, by name; the stored case does not matter.
        EXPECT_EQ(column(w.ListaProdotti->model(), 0), QStringList({"Amatriciana", "Carbonara"}));
        EXPECT_FALSE(w.ListaProdotti->isEnabled());
        w.CmdAvanti_Click();
        w.CmdAvanti_Click();
        EXPECT_EQ(captions(w), c.page2) << c.categories;
        w.CmdIndietro_Click();
        w.CmdIndietro_Click();
        EXPECT_EQ(captions(w), c.page1) << c.categories;
        w.Unload();
    }
}

// A category stored in capitals, accented ones too, shows in proper case and still finds its
// dishes, whichever case they name it in; their menu prices show with two decimals, rounded and
// grouped as the regional settings write numbers.
TEST(MenuComposer, ACategoryInCapitalsFindsItsDishes) {
    MenuSite site(0);
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES (?, 1)", {QString::fromUtf8("CAFFÈ")});
    site.dish("9", "Espresso", QString::fromUtf8("Caffè"), 0);
    site.dish("8", "Corretto", QString::fromUtf8("caffÈ"), 2);
    site.dish("7", "Riserva", QString::fromUtf8("CAFFÈ"), 1234.567);
    site.dish("6", "Speciale", QString::fromUtf8("Caffè"), 0);
    dbZorid.exec("UPDATE TabellaPiatti SET CostoMenu = NULL WHERE CodPiatto = '6'");
    auto& w = form<FrmCreaMenu>();
    EXPECT_EQ(captions(w), QStringList{QString::fromUtf8("Caffè")});
    w.cmdGenere_Click(0);
    EXPECT_EQ(column(w.ListaProdotti->model(), 0), QStringList({"Corretto", "Espresso", "Riserva", "Speciale"}));
    EXPECT_EQ(column(w.ListaProdotti->model(), 1), QStringList({"2,00", "0,00", "1.234,57", ""}));
    EXPECT_TRUE(site.errorLog().contains("cmdGenere_Click"));  // a price that cannot be shown
    w.Unload();
}

// A category's picture comes from its folder and file; one that cannot be loaded is logged and the
// button shows without it.
TEST(MenuComposer, CategoryPicturesAndOnesThatCannotBeLoaded) {
    MenuSite site(0);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site.path("Antipasti.png")));
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale, PathIcon, NomeFileIcona) VALUES ('Antipasti', 1, ?, 'Antipasti.png'), "
                 "('Primi', 2, ?, 'manca.png'), ('Secondi', 3, '', 'x.png')",
                 {site.path(""), site.path("")});
    auto& w = form<FrmCreaMenu>();
    EXPECT_EQ(captions(w), (QStringList{"Antipasti", "Primi", "Secondi"}));
    EXPECT_FALSE(w.cmdGenere[0]->icon().isNull());
    EXPECT_TRUE(w.cmdGenere[1]->icon().isNull());
    EXPECT_TRUE(w.cmdGenere[2]->icon().isNull());
    EXPECT_TRUE(site.errorLog().contains("CaricaGeneri"));
    EXPECT_TRUE(site.errorLog().contains("manca.png"));
    w.Unload();
}

// Composing: the first dish of a category brings blank, heading and blank rows; a page turn between
// pick and confirm keeps the dish under its own category; line totals are cut, the total adds them.
TEST(MenuComposer, ComposingRowsAndTotals) {
    MenuSite site(7);
    auto& w = form<FrmCreaMenu>();
    startNew(w, "Pranzo");
    ASSERT_TRUE(w.ListaProdotti->isEnabled());
    addDish(w, 2, "2");  // Carbonara, 2 x 9,00
    EXPECT_EQ(w.ListaPortateMenù->model().count(), 4);
    addDish(w, 1, "1", "8,50");
    EXPECT_EQ(w.ListaPortateMenù->model().count(), 5);

    w.cmdGenere_Click(0);  // Antipasti
    w.ListaProdotti->model().select(1);
    w.ListaProdotti_Click();
    EXPECT_EQ(w.TxtPrezzo->text(), "3,33");
    w.CmdAvanti_Click();  // the buttons now show page 2 ("Vini" under button 0)
    w.TxtQta->setText("3");
    w.TxtPrezzo->setText("3,333");
    w.CmdOkQtaPrezzo_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Prodotto già inserito: yes
        addDish(w, 1, "3", "3,333");
    }
    EXPECT_EQ(column(w.ListaPortateMenù->model(), 0),
              QStringList({"", "PRIMI PIATTI", "", "Carbonara", "Amatriciana", "", "ANTIPASTI", "", "Bruschetta", "Bruschetta"}));
    EXPECT_EQ(column(w.ListaPortateMenù->model(), 3), QStringList({"", "", "", "18,00", "8,50", "", "", "", "9,99", "9,99"}));
    EXPECT_EQ(column(w.ListaPortateMenù->model(), 4), QStringList({"0", "0", "0", "2", "3", "0", "0", "0", "1", "1"}));
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 46,48");

    const int before = w.ListaPortateMenù->model().count();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Prodotto già inserito: yes
        script.expect("frmInfo");                      // Errore Digitazione
        addDish(w, 1, "tre");
    }
    EXPECT_EQ(w.ListaPortateMenù->model().count(), before);
    EXPECT_TRUE(w.FrQtaPrezzo->isVisibleTo(&w));
    w.Unload();
}

// A dish of a category already in the list goes under that category's heading, after its last
// dish, not under the heading of the category added last.
TEST(MenuComposer, ADishJoinsItsOwnCategory) {
    MenuSite site(2);
    auto& w = form<FrmCreaMenu>();
    startNew(w, "Cena");
    addDish(w, 2, "1");  // Carbonara, under PRIMI PIATTI
    w.cmdGenere_Click(0);
    addDish(w, 1, "1");  // Bruschetta, under ANTIPASTI
    w.cmdGenere_Click(1);
    addDish(w, 1, "2");  // Amatriciana, back among the first courses
    EXPECT_EQ(column(w.ListaPortateMenù->model(), 0),
              QStringList({"", "PRIMI PIATTI", "", "Carbonara", "Amatriciana", "", "ANTIPASTI", "", "Bruschetta"}));
    EXPECT_EQ(w.ListaPortateMenù->model().selectedIndex(), 5);
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 29,33");
    w.Unload();
}

TEST(MenuComposer, LineTotals) {
    MenuSite site(0);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"3", "3,333", "9,99"}, {"0", "12,50", "0"}, {"2", "12,50", "25,00"}, {"0,5", "7,25", "3,62"}};
    for (const auto& [q, p, t] : cases) {
        const auto total = menuLineTotal(q, p);
        ASSERT_TRUE(total) << q;
        EXPECT_EQ(amountText(*total, true), t) << q << " x " << p;
    }
    EXPECT_FALSE(menuLineTotal("", "1"));
    EXPECT_FALSE(menuLineTotal("1", "abc"));
}

// Save and load: rows come back in written order, headings included; a second save rewrites the rows
// of the same code; a failing save writes nothing; deleting "-1" deletes nothing.
TEST(MenuComposer, SaveLoadDelete) {
    MenuSite site(0);
    const std::vector<ComposedRow> rows = {{"", "", "", "", "0"},          {"SECONDI", "", "", "", "0"}, {"", "", "", "", "0"},
                                           {"Zuppa", "2", "4,50", "", "9"}, {"Arrosto", "1", "12", "", "7"},  {"Brodo", "x", "1", "", "8"}};
    const qint64 code = saveComposedMenu("-1", "Men'ù d'estate", "Menù", rows);
    EXPECT_EQ(dbZorid.scalar("SELECT Nome FROM Menu WHERE Cod_Menu = ?", {code}).toString(), "Men'ù d'estate");
    const std::vector<ComposedRow> expected = {{"", "", "0", "0", "0"},          {"SECONDI", "", "0", "0", "0"},
                                               {"", "", "0", "0", "0"},          {"Zuppa", "2", "4,50", "9,00", "9"},
                                               {"Arrosto", "1", "12,00", "12,00", "7"}, {"Brodo", "", "1,00", "0", "8"}};
    EXPECT_EQ(loadComposedMenu(code), expected);
    EXPECT_EQ(dbZorid.scalar("SELECT TipoPiatto FROM PortateMenu WHERE nomeitaliano = 'Brodo'").toString(), "0");

    // A save that fails on its last row leaves the stored menu as it was.
    dbZorid.exec("CREATE TRIGGER boom BEFORE INSERT ON PortateMenu WHEN NEW.nomeitaliano = 'Boom' BEGIN SELECT RAISE(ABORT, 'boom'); END");
    EXPECT_ANY_THROW(saveComposedMenu(QString::number(code), "Altro", "Menù", {{"Pane", "1", "1", "", "1"}, {"Boom", "1", "1", "", "2"}}));
    EXPECT_ANY_THROW(saveComposedMenu("-1", "Nuovo", "Pre", {{"Boom", "1", "1", "", "2"}}));
    EXPECT_EQ(loadComposedMenu(code), expected);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Menu").toInt(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT Nome FROM Menu").toString(), "Men'ù d'estate");

    EXPECT_EQ(saveComposedMenu(QString::number(code), "Estate", "Menù", {rows[4], rows[3]}), code);
    const auto again = loadComposedMenu(code);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].descrizione, "Arrosto");

    for (const char* c : {"-1", "", "abc"}) deleteComposedMenu(c);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PortateMenu").toInt(), 2);
    deleteComposedMenu(QString::number(code));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Menu").toInt() + dbZorid.scalar("SELECT COUNT(*) FROM PortateMenu").toInt(), 0);
}

// A quantity typed on an Italian station comes back the same on an English one, and the reverse;
// rows of older saves, in the writing station's form, read as before.
TEST(MenuComposer, QuantitiesReadAlikeInEveryLanguage) {
    MenuSite site(0);
    station().Lingua = "Italiano";
    const qint64 italian = saveComposedMenu("-1", "Cena", "Menù", {{"Zuppa", "1,5", "4,00", "", "9"}});
    EXPECT_EQ(dbZorid.scalar("SELECT TipoPiatto FROM PortateMenu WHERE Cod_Menu = ?", {italian}).toString(), "1.5");
    station().Lingua = "English";
    const qint64 english = saveComposedMenu("-1", "Dinner", "Menù", {{"Soup", "2.5", "4.00", "", "9"}});
    dbZorid.exec("INSERT INTO PortateMenu (Cod_Menu, CodPiatto, nomeitaliano, Prezzo, TipoPiatto) VALUES (?, '9', 'Old', 4, '1,5')", {english});
    const struct {
        const char* lingua;
        qint64 code;
        std::vector<ComposedRow> rows;
    } cases[] = {
        {"English", italian, {{"Zuppa", "1.5", "4.00", "6.00", "9"}}},
        {"Italiano", english, {{"Soup", "2,5", "4,00", "10,00", "9"}, {"Old", "1,5", "4,00", "6,00", "9"}}},
    };
    for (const auto& c : cases) {
        station().Lingua = c.lingua;
        EXPECT_EQ(loadComposedMenu(c.code), c.rows) << c.lingua;
    }
}

// The window's save and load: notice only after the commit, the list emptied, the menu back on a click.
TEST(MenuComposer, WindowSavesAndLoads) {
    MenuSite site(2);
    auto& w = form<FrmCreaMenu>();
    startNew(w, "Cena");
    addDish(w, 2, "2");
    {
        ModalScript script;
        script.expect("frmInfo");  // Operazione eseguita
        w.CmdSalva_Click();
    }
    EXPECT_EQ(w.ListaPortateMenù->model().count(), 0);
    EXPECT_FALSE(w.CmdSalva->isEnabled());
    // The heading still names the menu that "Elimina" acts on.
    EXPECT_EQ(w.LblNomeMenù->text(), QString::fromUtf8("Menù: Cena"));
    ASSERT_EQ(w.ListaMenu->model().count(), 1);
    EXPECT_EQ(w.ListaMenu->model().item(1).Text, "Cena");
    w.ListaMenu->model().select(1);
    w.ListaMenu_Click();
    EXPECT_EQ(column(w.ListaPortateMenù->model(), 0), QStringList({"", "PRIMI PIATTI", "", "Carbonara"}));
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 18,00");
    EXPECT_TRUE(w.CmdSalva->isEnabled());

    // A failing save keeps the composed list and tells so.
    dbZorid.exec("CREATE TRIGGER boom BEFORE INSERT ON PortateMenu BEGIN SELECT RAISE(ABORT, 'boom'); END");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione non eseguita
        w.CmdSalva_Click();
    }
    EXPECT_EQ(w.ListaPortateMenù->model().count(), 4);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PortateMenu").toInt(), 4);
    w.Unload();
}

void PrintTo(const ComposedRow& r, std::ostream* os) {
    *os << (QStringList{r.descrizione, r.qta, r.prezzo, r.totale, r.codice}.join("|")).toStdString();
}

// The key bar: "Salva" and "Stampa" drawn unusable until a menu is named, the print totals "Qtà" and
// "Totale" over four columns, and leaving stores the lists' widths.
TEST(MenuComposer, KeyBarPrintAndStoredWidths) {
    MenuSite site(2);
    struct Printed {
        int columns = 0, total1 = 0, total2 = 0, total3 = 0;
        QString title;
    };
    std::vector<Printed> printed;
    dishArchiveServices().printList = [&](const ListModel&, const QString& title, const QString&, int n, int a, int b, int c) {
        printed.push_back({n, a, b, c, title});
    };
    auto& w = form<FrmCreaMenu>();
    w.ImgSfondo_Click(3);  // "Stampa" drawn disabled: nothing
    EXPECT_TRUE(printed.empty());
    startNew(w, "Cena");
    addDish(w, 2, "2");
    w.LblPulsante_Click(3);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].title, "Preventivo");
    EXPECT_EQ((std::array{printed[0].columns, printed[0].total1, printed[0].total2, printed[0].total3}), (std::array{4, 2, 4, 0}));

    w.ListaPortateMenù->model().column(1).Width = 2345;
    w.ImgPulsante_Click(4);  // "Esci"
    EXPECT_FALSE(isFormLoaded("FrmCreaMenu"));
    EXPECT_EQ(LeggiIni(listeIniPath(), "ListaPortateMenu", "Campo1", "?"), "2345");
}
