// The split window of a table's bill: the bill's rows loaded, the number of parts, equal parts,
// rows moved unit by unit, each part settled with its own document, and the order closed.
#include "tablebill.h"
#include "documenttill.h"
#include "modalscript.h"
#include "uifixture.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/bill/splitmodel.h"
#include "restaurant/bill/splitwindow.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/tableplan/tablevector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

ListItem billRow(const QString& text, const QString& qty, const QString& amount, const QString& price, const QString& id,
                 const QString& code = {}) {
    ListItem r;
    r.Text = text;
    setBillRowFigures(r, qty, amount, price);
    r.setSubItems(billcol::IdPiatto, id);
    r.setSubItems(billcol::CodPiatto, code);
    return r;
}

ListModel billList(std::vector<ListItem> rows) {
    ListModel l;
    addBillColumns(l);
    l.setItems(std::move(rows));
    return l;
}

// Order 40 on table 5 of "Sala1", 3 covers: three pizzas at 8,00, two wines at 6,00, a fish sold
// by weight and the service row; the bill window of the 1024x768 layout shows it.
struct SplitSite : UiFixture {
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    SplitSite() : UiFixture(options()) {
        PathProgramma();
        parolechiavetradotte();
        resetRestaurantSettings();
        restaurantSettings().selezioneMultiTavolo = "Vero";
        interfaceSettings().TastieraVirtualeAttiva = false;
        stationSettings().ColoreLibero = 100;
        QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
        station().PathBackup = "c:\\Vexano\\BckP";
        station().layout1024 = true;
        documentSession().NumRipartizioni = 0;
        dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita, IDP) VALUES ('Contanti', 1)");
        VettoreTavoli = {{"5", "Sala1", "Cinque", 0, 0}, {}};
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (40, '5', 'Sala1', 3)");
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, IdentificativoPiatto, numpiattiordinati, alchilo) VALUES "
                     "(40, '000001', 'p', 3, 0), (40, '000002', 'v', 2, 0), (40, '000003', 'w', 1, 1)");
        BillForm& b = billFormOf(true);
        b.txtsala->setText("Sala1");
        b.txtTavolo->setText("5");
        b.lblTavolo->setText("Cinque");
        b.txtComanda->setText("40");
        b.txtCoperti->setText("3");
        b.txtCartella->setText("Mario");
        b.lstConto().setItems({billRow("Pizza", "3", "24,00", "8,00", "p", "000001"), billRow("Vino", "2", "12,00", "6,00", "v", "000002"),
                               billRow("Orata (P)", "0,5", "20,00", "40,00", "w", "000003")});
        b.txtImportoSconto->setText("");
        b.txtExtra->setText("");
        // The service row added by the bill's totals.
        restaurantSettings().percentualeServizio = 10;
        b.ServizioAttivo = "Vero";
        b.TotaleConto();
        billSession().DocumentoEmesso = false;
    }
    ~SplitSite() { VettoreTavoli.clear(); }

    static FrmRipartisciRicFat& split(Form& f) { return static_cast<FrmRipartisciRicFat&>(f); }
    static QStringList rows(const ListModel& l, std::initializer_list<int> columns) {
        QStringList out;
        for (const ListItem& r : l.items()) {
            QStringList cells{r.Text};
            for (int c : columns) cells << r.SubItems(c);
            out << cells.join('|');
        }
        return out;
    }
    // The number of parts typed on the keypad and confirmed, equal parts declined.
    static void confirmParts(ModalScript& script, FrmRipartisciRicFat& w, std::initializer_list<int> keys) {
        for (int k : keys) w.CmdNumero_Click(k);
        w.CmdConfNumTavoli_Click();
        (void)script;
    }
    // Two parts confirmed, the first pizza moved into part 1.
    static void onePizzaInTwoParts(FrmRipartisciRicFat& w) {
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        w.lstRicevutaAll().select(1);
        w.LstRicevutaAll_Click();
    }
    static int lines(const QString& id) {
        return dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40 AND IdentificativoPiatto = ?", {id}).toInt();
    }
    static double ordered(const QString& id) {
        return dbZorid.scalar("SELECT numpiattiordinati FROM TabellaOrdiniCucina WHERE NumOrdine = 40 AND IdentificativoPiatto = ?", {id})
            .toDouble();
    }
};


}  // namespace

// ---------------------------------------------------------------------------------------------
// The split without a window.

TEST(SplitModel, LoadingLeavesOutServiceRowsAndReadsWeightRows) {
    const struct {
        const char* text;
        const char* qty;
        bool loaded, weight;
        double quantity;
    } cases[] = {
        {"Servizio 10%", "1", false, false, 0},   {"Disservizio", "1", false, false, 0},
        {"Orata (P)", "0,35", true, true, 0.35},  {"Orata (p)", "2", true, false, 2},
        {"Pizza", "3", true, false, 3},
    };
    for (const auto& c : cases) {
        SplitModel m;
        m.load(billList({billRow(c.text, c.qty, "1", "1", "x")}));
        ASSERT_EQ(m.bill.size(), c.loaded ? 1u : 0u) << c.text;
        if (!c.loaded) continue;
        EXPECT_EQ(m.bill[0].isWeight(), c.weight) << c.text;
        EXPECT_DOUBLE_EQ(m.bill[0].quantity, c.quantity) << c.text;
    }
}

TEST(SplitModel, PartsNumberSharesAndCovers) {
    const struct {
        const char* typed;
        int parts;  // 0: refused
    } numbers[] = {{"0", 0}, {"1", 1}, {"30", 30}, {"31", 0}, {"", 0}, {"abc", 0}, {"12", 12}};
    for (const auto& c : numbers) EXPECT_EQ(SplitModel::partsFromText(c.typed).value_or(0), c.parts) << c.typed;

    // Equal shares: cut to the cent, the last part takes what the cut leaves.
    const struct {
        Currency total;
        int parts;
        std::vector<Currency> shares;
    } equal[] = {{Currency(100), 3, {Currency::fromText("33.33"), Currency::fromText("33.33"), Currency::fromText("33.34")}},
                 {Currency(10), 4, std::vector<Currency>(4, Currency::fromText("2.5"))},
                 {Currency::fromText("0.05"), 2, {Currency::fromText("0.02"), Currency::fromText("0.03")}}};
    for (const auto& c : equal) EXPECT_EQ(SplitModel::equalShares(c.total, c.parts), c.shares) << c.total.toText().toStdString();

    EXPECT_EQ(amountRegionalText(SplitModel::share(Currency(10), 3)), "3,33");
    EXPECT_EQ(amountRegionalText(SplitModel::share(Currency(12), 2)), "6");
    // The parts' covers add up to the table's, whatever the parts.
    const struct {
        int covers, parts;
        std::vector<int> shares;
    } covers[] = {{7, 2, {4, 3}}, {5, 2, {3, 2}}, {1, 2, {1, 0}}, {6, 3, {2, 2, 2}}, {3, 2, {2, 1}}, {9, 4, {3, 2, 2, 2}}};
    for (const auto& c : covers) {
        std::vector<int> shares;
        for (int part = 0; part < c.parts; ++part) shares.push_back(SplitModel::coversShare(c.covers, c.parts, part));
        EXPECT_EQ(shares, c.shares) << c.covers << "/" << c.parts;
    }
}

// Rows move unit by unit, weight rows whole; the bill row's "Totale" follows its quantity; a
// service row never moves back and leaves the part's totals.
TEST(SplitModel, MovesBetweenTheBillAndAPart) {
    SplitModel m;
    m.load(billList({billRow("Pizza", "3", "24,00", "8,00", "p"), billRow("Orata (P)", "0,5", "20,00", "40,00", "w")}));
    m.confirm(2);
    for (int click = 1; click <= 3; ++click) {
        ASSERT_TRUE(m.moveToPart(0, 0));
        EXPECT_EQ(m.totals(0).amount, Currency(8 * click)) << click;
        EXPECT_DOUBLE_EQ(m.totals(0).courses, click);
        if (click < 3) {
            EXPECT_DOUBLE_EQ(m.bill[0].quantity, 3 - click);
            EXPECT_EQ(m.bill[0].amount, Currency(8 * (3 - click)));
        }
    }
    ASSERT_EQ(m.bill.size(), 1u);  // the pizza row is gone
    EXPECT_EQ(m.parts[0].size(), 1u);
    // The weight row whole, as a row of its own: one course, weight x price.
    ASSERT_TRUE(m.moveToPart(0, 0));
    EXPECT_TRUE(m.bill.empty());
    EXPECT_DOUBLE_EQ(m.totals(0).courses, 4);
    EXPECT_EQ(m.totals(0).amount, Currency(44));
    // One pizza back: a new bill row of one unit at the unit price.
    ASSERT_TRUE(m.moveToBill(0, 0));
    ASSERT_EQ(m.bill.size(), 1u);
    EXPECT_DOUBLE_EQ(m.bill[0].quantity, 1);
    EXPECT_EQ(m.bill[0].amount, Currency(8));
    EXPECT_DOUBLE_EQ(m.parts[0][0].quantity, 2);
    // Closing with one of two parts issued, its share of the discount (2 of 4) given with it.
    m.issued[1] = true;
    EXPECT_EQ(m.remainingAmount(Currency(4), Currency()), Currency(8 + 16 + 20 - 2));
    m.issued[1] = false;
    // A service row in a part: never moved, dropped by the totals.
    m.parts[1] = {SplitRow{"servizio", 1, Currency(3), Currency(3), "", "", ""}};
    EXPECT_FALSE(m.moveToBill(1, 0));
    EXPECT_EQ(m.totals(1).amount, Currency());
    EXPECT_TRUE(m.parts[1].empty());

    // A weight row back while the bill holds one of the same dish line: its weight joins that row.
    SplitModel w;
    w.load(billList({billRow("Orata (P)", "0,5", "20,00", "40,00", "w"), billRow("Orata (P)", "0,3", "12,00", "40,00", "w")}));
    w.confirm(1);
    ASSERT_TRUE(w.moveToPart(0, 0));
    ASSERT_TRUE(w.moveToBill(0, 0));
    ASSERT_EQ(w.bill.size(), 1u);
    EXPECT_DOUBLE_EQ(w.bill[0].quantity, 0.8);
    EXPECT_EQ(w.bill[0].quantityText(), "0,8");
    EXPECT_TRUE(w.parts[0].empty());
}

// ---------------------------------------------------------------------------------------------
// The window, opened by the bill's "Ripartizione".

TEST(SplitWindow, OpensOnTheBillRowsAndTakesANumberOfPartsUpTo30) {
    SplitSite site;
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        EXPECT_TRUE(w.caption().startsWith("Ripartizione"));
        EXPECT_EQ(SplitSite::rows(w.lstRicevutaAll(), {2, 3, 5, 6}),
                  QStringList({"Pizza|3|8,00|24,00|p", "Vino|2|6,00|12,00|v", "Orata (P)|0,5|40,00|20,00|w"}));
        EXPECT_EQ(w.txtTotaleAll->text(), "61,60");  // the bill's amount to pay, service in it
        EXPECT_TRUE(w.FrNumConti->isVisible());
        EXPECT_FALSE(w.lstRicevutaAllView->isEnabled());
        EXPECT_FALSE(w.CmdStampaRicevuta->isEnabled());
        // The receipt key's skin, which takes the touches, is drawn disabled with it, and is
        // usable again as soon as the key is enabled, with no new drawing of the window's own.
        const auto skinUsable = [&w] {
            return w.ImgSfondo().at(0)->isEnabled() && w.ImgPulsante().at(0)->isEnabled() && w.LblPulsante().at(0)->isEnabled();
        };
        EXPECT_FALSE(skinUsable());
        w.CmdStampaRicevuta->setEnabled(true);
        EXPECT_TRUE(skinUsable());
        w.CmdStampaRicevuta->setEnabled(false);
        for (int k : {2, 0}) w.CmdNumero_Click(k);  // "3", "1"
        EXPECT_EQ(w.TxtNumRipartizioni->text(), "31");
        w.CmdConfNumTavoli_Click();
        EXPECT_EQ(w.TxtNumRipartizioni->text(), "");
        w.CmdNumero_Click(9);
        w.CmdConfNumTavoli_Click();
        w.CmdNumero_Click(2);
        w.CmdNumero_Click(9);  // "30"
        w.CmdConfNumTavoli_Click();
        EXPECT_FALSE(w.FrNumConti->isVisible());
        EXPECT_EQ(w.TxtPartiUguali->text(), "Falso");
        EXPECT_TRUE(w.cmdTastoConto.at(29)->isVisible());
        EXPECT_EQ(w.cmdTastoConto.at(29)->text(), "30");
        EXPECT_FALSE(w.cmdTastoConto.at(30)->isVisible());
        EXPECT_TRUE(w.lstRicevutaAllView->isEnabled());
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Errore digitazione": 31
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Errore digitazione": 0
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Vuoi ripartire in parti uguali?" No
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), QString::fromUtf8("Il Conto non è terminato! Sei sicuro di voler uscire?"));
    }).click("CmdOk");
    billFormOf(true).CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(documentSession().NumRipartizioni, 30);
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_NE(loadedBillForm(true), nullptr);  // the bill stays open
}

// The part keys in their frame: 855 twips square in one row up to ten parts, 430 square above ten,
// twenty-one to the first row and the rest on a second row from the left again.
TEST(SplitWindow, ThePartKeysAreLaidOutByTheirNumber) {
    const struct {
        const char* typed;
        int size;
    } cases[] = {{"10", 855}, {"11", 430}, {"30", 430}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SplitSite site;
        ModalScript script;
        script.expect("FrmRipartisciRicFat").then([&](Form& f) {
            auto& w = SplitSite::split(f);
            w.TxtNumRipartizioni->setText(c.typed);
            w.CmdConfNumTavoli_Click();
            const int n = QString(c.typed).toInt();
            for (int i = 0; i < n; ++i) {
                QPushButton* key = w.cmdTastoConto.at(i);
                ASSERT_EQ(key->parentWidget(), w.FrSceltaConto);
                const TwipsRect expected = i <= 20 ? TwipsRect{150 + i * c.size, 240, c.size, c.size}
                                                   : TwipsRect{150 + (i - 21) * c.size, 670, c.size, c.size};
                EXPECT_EQ(twipsGeometry(key), expected) << i;
                EXPECT_TRUE(key->isVisibleTo(w.FrSceltaConto)) << i;
                // Every key lies whole inside its frame.
                EXPECT_TRUE(w.FrSceltaConto->rect().contains(key->geometry())) << i;
            }
        }).click("CmdUscita");
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Vuoi ripartire in parti uguali?" No
        script.expect("FrmNewMsgBox").click("CmdOk");       // leave the split unfinished
        billFormOf(true).CmdRipartizione_Click();
        EXPECT_EQ(script.pending(), 0);
    }
}

// What the window shows as it opens, before any setting of the station changes it: the lists'
// columns with their widths, the number frame in the station's colours, the exit key, the status
// bar and the help picture, which does nothing.
TEST(SplitWindow, OpensWithItsListsFramesAndKeysAsDesigned) {
    SplitSite site;
    interfaceSettings().Sfondo2 = 0x00FF00;          // green
    interfaceSettings().ListTitleColor2 = 0x0000FF;  // red
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        const auto columns = [](const ListModel& l) {
            QStringList out;
            for (int c = 1; c <= l.columnCount(); ++c)
                out << QString("%1 %2 %3").arg(l.column(c).Text).arg(l.column(c).Width).arg(l.column(c).Alignment);
            return out;
        };
        EXPECT_EQ(columns(w.lstRicevutaAll()), QStringList({"cod 0 0", "Portata 3500 0", "Qta 800 2", "Prezzo 1250 1", "QtaInizio 0 2",
                                                            "Totale 1250 1", "IdentificativoPiatto 0 0"}));
        EXPECT_EQ(columns(w.ListConto()), QStringList({"Portata 3000 0", "Qta 800 2", "Prezzo Un. 1500 1", "IdentificativoPiatto 0 0"}));
        EXPECT_EQ(w.FrNumConti->palette().color(w.FrNumConti->backgroundRole()), QColor(0, 255, 0));
        EXPECT_EQ(w.FrNumConti->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(w.FrNumConti->autoFillBackground());
        EXPECT_EQ(w.CmdUscita->text(), "&Esci");
        auto* status = w.findChild<QStatusBar*>("StatusBar1");
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->isVisible());
        auto* help = w.findChild<QLabel*>("ImgHelp");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        QTest::mouseClick(help, Qt::LeftButton);  // nothing opens: the exit's question is the next dialog
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), QString::fromUtf8("Il Conto non è terminato! Sei sicuro di voler uscire?"));
    }).click("CmdOk");
    billFormOf(true).CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
}

// A key typed in the part's total rewrites the unit price of the part's first row: the total's
// text followed by the key when the total reads as a number, "0" otherwise; a part without rows
// stays as it is.
TEST(SplitWindow, AKeyTypedInThePartTotalRewritesTheFirstRowsPrice) {
    SplitSite site;
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        w.txtTotaleConto->setText("12");
        QTest::keyClick(w.txtTotaleConto, Qt::Key_5, Qt::NoModifier);  // part 1 has no row yet
        EXPECT_TRUE(w.ListConto().items().empty());
        w.lstRicevutaAll().select(1);
        w.LstRicevutaAll_Click();
        w.lstRicevutaAll().select(1);
        w.LstRicevutaAll_Click();
        ASSERT_EQ(SplitSite::rows(w.ListConto(), {1, 2}), QStringList{"Pizza|2|8,00"});
        w.txtTotaleConto->setText("12");
        QTest::keyClick(w.txtTotaleConto, Qt::Key_5, Qt::NoModifier);
        EXPECT_EQ(SplitSite::rows(w.ListConto(), {1, 2}), QStringList{"Pizza|2|125"});
        EXPECT_EQ(w.txtTotaleConto->text(), "125");  // the box takes the key as usual; no new totals
        w.AggiornaTotaliConto(w.IndiceConto);
        EXPECT_EQ(w.txtTotaleConto->text(), "250,00");
        w.txtTotaleConto->setText("ab");
        QTest::keyClick(w.txtTotaleConto, Qt::Key_C, Qt::NoModifier);
        EXPECT_EQ(SplitSite::rows(w.ListConto(), {1, 2}), QStringList{"Pizza|2|0"});
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    script.expect("FrmNewMsgBox").click("CmdOk");       // leave unfinished: Yes
    billFormOf(true).CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
}

TEST(SplitWindow, RowsClickedIntoAPartAndBackWithTheirTotals) {
    SplitSite site;
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        for (const char* shown : {"8,00|1", "16,00|2", "24,00|3"}) {
            w.lstRicevutaAll().select(1);
            w.LstRicevutaAll_Click();
            EXPECT_EQ(w.txtTotaleConto->text() + "|" + w.txtPortateConto->text(), shown);
        }
        EXPECT_FALSE(w.CmdPartiUguali->isEnabled());
        EXPECT_EQ(SplitSite::rows(w.ListConto(), {1, 2}), QStringList{"Pizza|3|8,00"});
        EXPECT_EQ(SplitSite::rows(w.lstRicevutaAll(), {2, 5}), QStringList({"Vino|2|12,00", "Orata (P)|0,5|20,00"}));
        EXPECT_EQ(w.txtTotaleAll->text(), "32,00");
        // The second part: the fish whole, one wine.
        w.cmdTastoConto_Click(1);
        EXPECT_EQ(w.txtTotaleConto->text(), "0");
        w.lstRicevutaAll().select(2);
        w.LstRicevutaAll_Click();
        w.lstRicevutaAll().select(1);
        w.LstRicevutaAll_Click();
        EXPECT_EQ(w.txtTotaleConto->text() + "|" + w.txtPortateConto->text(), "26,00|2");
        EXPECT_EQ(SplitSite::rows(w.lstRicevutaAll(), {2, 5}), QStringList{"Vino|1|6,00"});
        // One wine back.
        w.ListConto().select(2);
        w.ListConto_Click();
        EXPECT_EQ(SplitSite::rows(w.lstRicevutaAll(), {2, 5}), QStringList({"Vino|1|6,00", "Vino|1|6,00"}));
        EXPECT_EQ(w.txtTotaleConto->text(), "20,00");
        EXPECT_EQ(w.txtTotaleAll->text(), "12,00");
        // A part holding only a service charge: the charge is dropped and both its totals read "0".
        w.split().parts[1] = {SplitRow{"Servizio 10%", 1, Currency(3), Currency(3), "", "", ""}};
        w.cmdTastoConto_Click(1);
        EXPECT_EQ(w.txtTotaleConto->text() + "|" + w.txtPortateConto->text(), "0|0");
        EXPECT_TRUE(w.split().parts[1].empty());
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    script.expect("FrmNewMsgBox").click("CmdOk");       // leave unfinished: Yes
    billFormOf(true).CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
}

// Equal parts of the bill's amount to pay; the price frame of a part's single row.
TEST(SplitWindow, EqualPartsTakeTheCentsLeftOnTheLastPart) {
    SplitSite site;
    BillForm& b = billFormOf(true);
    b.lstConto().setItems({billRow("Menu", "1", "100,00", "100,00", "m")});
    b.ServizioAttivo = "Falso";
    b.TotaleConto();
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(2);  // 3 parts
        w.CmdConfNumTavoli_Click();
        EXPECT_EQ(w.TxtPartiUguali->text(), "Vero");
        EXPECT_FALSE(w.lstRicevutaAllView->isEnabled());
        QStringList shares;
        for (int p = 0; p < 3; ++p) {
            w.cmdTastoConto_Click(p);
            shares << SplitSite::rows(w.ListConto(), {1, 2});
        }
        EXPECT_EQ(shares, QStringList({"Pasta|1|33,33", "Pasta|1|33,33", "Pasta|1|33,34"}));
        // In equal parts a click opens the price frame on the part's row; "Registra" writes it back.
        w.ListConto_Click();
        ASSERT_TRUE(w.frVariaPrezzo->isVisible());
        EXPECT_EQ(w.txtDato->text(), "33,34");
        EXPECT_EQ(w.TxtQtaVariaPrezzo->text(), "1");
        w.txtDato->setText("20,00");
        w.TxtQtaVariaPrezzo->setText("2");
        w.cmdAcquisisci_Click();
        EXPECT_FALSE(w.frVariaPrezzo->isVisible());
        EXPECT_EQ(w.txtTotaleConto->text(), "40,00");
        EXPECT_EQ(SplitSite::rows(w.ListConto(), {1, 2}), QStringList{"Pasta|2|20,00"});
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("CmdOk");  // equal parts: Yes
    script.expect("frmInserisciStringa").type("TxtInputString", "Pasta").click("cmdConferma");
    script.expect("FrmNewMsgBox").click("CmdOk");  // leave unfinished: Yes
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
}

// Each part settled with its receipt on a fiscal station: the receipt window gets the part's
// rows, the shares of discount and covers and the split marker; the fiscal receipt carries each
// dish's code; the part's dishes leave the order; the last part frees the table.
TEST(SplitWindow, EachPartItsFiscalReceiptThenTheTableIsFreed) {
    SplitSite site;
    fiscalDevice().NameHD = "FISCALE";
    TillInUse till;
    till.till.deviceOn = true;
    till.till.dishProducts = true;
    BillForm& b = billFormOf(true);
    b.txtImportoSconto->setText("10");
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        for (int i = 0; i < 2; ++i) {
            w.lstRicevutaAll().select(1);  // two pizzas
            w.LstRicevutaAll_Click();
        }
        w.CmdStampaRicevuta_Click();  // left with "Esci": nothing happens
        EXPECT_EQ(w.ListConto().count(), 1);
        w.CmdStampaRicevuta_Click();
        EXPECT_EQ(SplitSite::lines("p"), 1);
        EXPECT_DOUBLE_EQ(SplitSite::ordered("p"), 1);
        EXPECT_EQ(SplitSite::rows(w.lstConto(), {billcol::Qta, billcol::Prezzo, billcol::PrezzoMenu, billcol::CodPiatto}),
                  QStringList{"Pizza|2|16|8|000001"});
        EXPECT_EQ(SplitSite::rows(till.till.list, {3, 4}).value(0), "2|PR-000001|16,00");
        EXPECT_FALSE(w.cmdTastoConto.at(0)->isVisible());
        EXPECT_EQ(w.IndiceConto, 1);
        // The rest into the second part, which closes the table.
        while (w.lstRicevutaAll().count() > 0) {
            w.lstRicevutaAll().select(1);
            w.LstRicevutaAll_Click();
        }
        w.CmdStampaRicevuta_Click();
    });
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    script.expect("frmemissionericevuta").click("CmdEsci");
    script.expect("frmemissionericevuta").then([](Form& f) {
        auto& r = static_cast<frmemissionericevuta&>(f);
        EXPECT_EQ(SplitSite::rows(r.lstRicevuta(), {1, 2, 3}), QStringList{"Pizza|2|8,00|16,00"});
        EXPECT_EQ(r.txtImportoSconto->text(), "5,00");
        EXPECT_EQ(r.discount(), Currency(5));
        EXPECT_EQ(r.txtCoperti->text(), "2");  // 3 covers in 2 parts
        EXPECT_EQ(r.TxtRipartizione->text(), "Ripartizione");
        EXPECT_FALSE(r.CheckChiusura->isChecked());
        EXPECT_FALSE(r.Frame1->isEnabled());
        EXPECT_EQ(r.txtTotaleConIVA->text(), "11,00");
        r.Combo1->setCurrentIndex(r.Combo1->findText("Contanti"));
    }).click("cmdConfermaStampa");
    script.expect("frmemissionericevuta").then([](Form& f) {
        auto& r = static_cast<frmemissionericevuta&>(f);
        EXPECT_EQ(SplitSite::rows(r.lstRicevuta(), {1, 3}), QStringList({"Pizza|1|8,00", "Vino|2|12,00", "Orata (P)|0,5|20,00"}));
        r.Combo1->setCurrentIndex(r.Combo1->findText("Contanti"));
    }).click("cmdConfermaStampa");
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(loadedBillForm(true), nullptr);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale").toInt(), 2);
}

// The pre-bill of a part prints the part's rows (a print that failed is not told as done); the invoice window gets the part's rows with the
// shares of discount and extra and cannot close the table; left with "Esci" the part stays.
TEST(SplitWindow, APartsPreBillAndInvoiceWindow) {
    SplitSite site;
    BillForm& b = billFormOf(true);
    b.txtImportoSconto->setText("10");
    b.txtExtra->setText("3");
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        w.lstRicevutaAll().select(2);  // a wine
        w.LstRicevutaAll_Click();
        w.CmdPreconto_Click();
        const BillPrintArray& printed = billPrintArray();
        ASSERT_EQ(printed.lineCount(), 1);
        EXPECT_EQ(printed.VetContoDescrizione[1], "Vino");
        EXPECT_EQ(printed.VetContoPrezzo[1], Currency(6));
        w.CmdStampaFattura_Click();
        EXPECT_EQ(w.ListConto().count(), 1);
        EXPECT_TRUE(w.isVisible());
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    // No printer on the test site: the pre-bill says it was not printed, and nothing says it was.
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Preconto non stampato. Verificare la stampante e riprovare.");
    }).click("CmdOk");
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& i = static_cast<frmemissionefattura&>(f);
        EXPECT_EQ(SplitSite::rows(i.lstRicevuta(), {1, 2, 3}), QStringList{"Vino|1|6,00|6,00"});
        EXPECT_EQ(i.txtImportoSconto->text(), "5,00");
        EXPECT_EQ(i.Text3->text(), "1,50");
        EXPECT_EQ(i.extra(), Currency::fromText("1.5"));
        EXPECT_FALSE(i.CheckChiudiTavolo->isEnabled());
        EXPECT_FALSE(i.CheckChiudiTavolo->isChecked());
        EXPECT_EQ(i.TxtRipartizione->text(), "Ripartizione");
    }).click("CmdEsci");
    script.expect("FrmNewMsgBox").click("CmdOk");  // leave unfinished: Yes
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(SplitSite::lines("v"), 1);
}

// A part settled by an invoice: the part's rows go into the order history under the invoice's
// number, as an invoice, and the table stays open, marked on the plan as invoiced.
TEST(SplitWindow, AnInvoicedPartFilesItsRowsAndLeavesTheTableMarkedInvoiced) {
    SplitSite site;
    BillForm& b = billFormOf(true);
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        SplitSite::onePizzaInTwoParts(w);
        w.CmdStampaFattura_Click();
        EXPECT_EQ(w.IndiceConto, 1);
        EXPECT_FALSE(orderTaking().ContoConcluso);
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& i = static_cast<frmemissionefattura&>(f);
        i.CmbCliente->setEditText("NERI SPA");
        i.txtIndirizzo->setText("Via Roma 5");
        i.txtCitta->setText("Bologna");
        i.txtPIVA->setText("01234567890");
        i.Combo1->setCurrentIndex(i.Combo1->findText("Contanti"));
    }).click("CmdConfermaFatt");
    script.expect("FrmNewMsgBox").click("CmdOk");  // leave unfinished: Yes
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
    const QString number = dbContabilita.scalar("SELECT NumFattura FROM Fatture").toString();
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(dbContabilita.scalar("SELECT GROUP_CONCAT(descrizionepiatto || ' ' || Quantita || ' ' || CostoValore || ' ' || "
                                   "cod_fattura_ricevuta || ' ' || flag_fattura, '; ') FROM StoricoComande")
                  .toString(),
              "Pizza 1.0 8.0 " + number + " 1");
    EXPECT_EQ(VettoreTavoli[0].StatoConto, 5);
    EXPECT_EQ(VettoreTavoli[0].ColoreStato, 0xFF00FF);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(), 1);
}

// Equal parts of the amount to pay settle the whole bill: each receipt carries its share with no
// further discount or extra, and the last one frees the table though the bill's rows were never
// moved.
TEST(SplitWindow, EqualPartsEachWithItsReceiptFreeTheTable) {
    SplitSite site;
    fiscalDevice().NameHD = "FISCALE";
    TillInUse till;
    till.till.deviceOn = true;
    BillForm& b = billFormOf(true);
    b.txtImportoSconto->setText("4");  // to pay: 56 + 5,60 service - 4
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        w.CmdStampaRicevuta_Click();
        EXPECT_EQ(w.IndiceConto, 1);
        w.CmdStampaRicevuta_Click();
    });
    script.expect("FrmNewMsgBox").click("CmdOk");  // equal parts: Yes
    script.expect("frmInserisciStringa").type("TxtInputString", "Pranzo").click("cmdConferma");
    for (int part = 0; part < 2; ++part)
        script.expect("frmemissionericevuta").then([](Form& f) {
            auto& r = static_cast<frmemissionericevuta&>(f);
            EXPECT_EQ(SplitSite::rows(r.lstRicevuta(), {1, 2, 3}), QStringList{"Pranzo|1|28,80|28,80"});
            EXPECT_EQ(r.txtImportoSconto->text(), "");
            EXPECT_EQ(r.txtTotaleConIVA->text(), "28,80");
            r.Combo1->setCurrentIndex(r.Combo1->findText("Contanti"));
        }).click("cmdConfermaStampa");
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale").toInt(), 2);
    // The shares carry one description; the order history holds the table's dishes, once, under
    // the first share's receipt (and the discount of each share under its own).
    EXPECT_EQ(dbContabilita.scalar("SELECT GROUP_CONCAT(descrizionepiatto || ' ' || Quantita || ' ' || CostoValore, '; ') "
                                   "FROM (SELECT * FROM StoricoComande WHERE CostoValore > 0 ORDER BY rowid)")
                  .toString()
                  .toStdString(),
              "Pizza 3.0 24.0; Vino 2.0 12.0; Orata (P) 0.5 20.0");
    EXPECT_EQ(dbContabilita.scalar("SELECT GROUP_CONCAT(DISTINCT cod_fattura_ricevuta) FROM StoricoComande WHERE CostoValore > 0").toString(),
              dbContabilita.scalar("SELECT CodRicevuta FROM RicevuteStFiscale ORDER BY rowid LIMIT 1").toString());
}

// A discount of 10,00 over three parts: each part takes its share to the cent and the last part
// issued what the shares left (3,34), so the three receipts are the bill (56,00 - 10,00), not a cent
// more (the three discounts made 9,99 and the receipts 46,01).
TEST(SplitWindow, TheLastPartTakesTheCentsTheSharesLeave) {
    SplitSite site;
    fiscalDevice().NameHD = "FISCALE";
    TillInUse till;
    till.till.deviceOn = true;
    till.till.dishProducts = true;
    BillForm& b = billFormOf(true);
    b.txtImportoSconto->setText("10");
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(2);  // 3 parts
        w.CmdConfNumTavoli_Click();
        for (int part = 0; part < 2; ++part) {
            w.cmdTastoConto_Click(part);
            w.lstRicevutaAll().select(1);  // a pizza each
            w.LstRicevutaAll_Click();
        }
        w.cmdTastoConto_Click(2);
        while (w.lstRicevutaAll().count() > 0) {
            w.lstRicevutaAll().select(1);
            w.LstRicevutaAll_Click();
        }
        for (int part = 0; part < 3; ++part) {
            w.cmdTastoConto_Click(part == 0 ? 1 : part == 1 ? 0 : 2);  // the middle part first
            w.CmdStampaRicevuta_Click();
        }
    });
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    QStringList shares;
    for (int receipt = 0; receipt < 3; ++receipt)
        script.expect("frmemissionericevuta").then([&](Form& f) {
            auto& r = static_cast<frmemissionericevuta&>(f);
            shares << r.txtImportoSconto->text();
            r.Combo1->setCurrentIndex(r.Combo1->findText("Contanti"));
        }).click("cmdConfermaStampa");
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(shares.join(' ').toStdString(), "3,33 3,33 3,34");
    EXPECT_EQ(centsFromStored(dbContabilita.scalar("SELECT SUM(Totale) FROM RicevuteStFiscale")), Currency::fromText("46"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(), 0);
}

// A part whose fiscal receipt did not come out stays to be issued again; once every part is
// issued, dishes left on the bill keep the table's order open.
TEST(SplitWindow, AReceiptNotPrintedKeepsThePartAndRowsLeftKeepTheOrder) {
    SplitSite site;
    fiscalDevice().NameHD = "FISCALE";
    TillInUse till;
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        for (int part = 0; part < 2; ++part) {
            w.cmdTastoConto_Click(part);
            w.lstRicevutaAll().select(1);  // a pizza each
            w.LstRicevutaAll_Click();
        }
        w.cmdTastoConto_Click(0);
        w.CmdStampaRicevuta_Click();  // the device is off
        EXPECT_EQ(w.ListConto().count(), 1);
        EXPECT_TRUE(w.cmdTastoConto.at(0)->isVisible());
        EXPECT_DOUBLE_EQ(SplitSite::ordered("p"), 3);
        till.till.deviceOn = true;
        w.CmdStampaRicevuta_Click();
        w.CmdStampaRicevuta_Click();
    });
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    for (int receipt = 0; receipt < 3; ++receipt) {
        script.expect("frmemissionericevuta").then([](Form& f) {
            auto& r = static_cast<frmemissionericevuta&>(f);
            r.Combo1->setCurrentIndex(r.Combo1->findText("Contanti"));
        }).click("cmdConfermaStampa");
        if (receipt == 0) script.expect("FrmNewMsgBox").then([](Form& f) {
            EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Scontrino fiscale non emesso: il conto resta aperto.");
        }).click("CmdOk");
    }
    billFormOf(true).CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    // The wine and the fish were never issued: the order and its table stay, with one pizza.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(), 1);
    EXPECT_DOUBLE_EQ(SplitSite::ordered("p"), 1);
    EXPECT_EQ(SplitSite::lines("v") + SplitSite::lines("w"), 2);
}

// What an issued part takes out of the open order.
TEST(SplitWindow, AnIssuedPartLeavesTheOpenOrder) {
    const struct {
        const char* name;
        SplitRow row;
        int linesLeft;
        double orderedLeft;
    } cases[] = {
        {"2 of 3", {"Pizza", 2, Currency(8), {}, {}, "p", {}}, 1, 1},
        {"all 3", {"Pizza", 3, Currency(8), {}, {}, "p", {}}, 0, 0},
        {"a weight row", {"Orata (P)", 0.35, Currency(40), {}, {}, "w", {}}, 0, 0},
        {"no such line", {"Pizza", 1, Currency(8), {}, {}, "zz", {}}, 1, 3},
    };
    for (const auto& c : cases) {
        SplitSite site;
        auto& w = form<FrmRipartisciRicFat>();
        w.Load();
        w.split().confirm(3);
        w.split().parts[1] = {c.row};
        w.IndiceConto = 1;
        w.EliminaContoStampato();
        const QString id = c.row.lineId == "zz" ? "p" : c.row.lineId;
        EXPECT_EQ(SplitSite::lines(id), c.linesLeft) << c.name;
        if (c.linesLeft > 0) EXPECT_DOUBLE_EQ(SplitSite::ordered(id), c.orderedLeft) << c.name;
        // Parts 1 and 3 remain; the first of them becomes the current one.
        EXPECT_EQ(w.IndiceConto, 0) << c.name;
        EXPECT_FALSE(w.concluded()) << c.name;
        w.Unload();
    }
}

// "Chiudi Comanda": the takings line holds what no document settled yet, with the discount not
// yet given to a part; at 00:00:30 it is written at 00.01.00.
// A close that cannot be stored says so, keeps the window and the order, and is logged under the
// split window's own name.
TEST(SplitWindow, AClosingThatFailsIsLoggedUnderTheSplitWindow) {
    SplitSite site;
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        w.CmdNumero_Click(1);  // 2 parts
        w.CmdConfNumTavoli_Click();
        dbZorid.exec("CREATE TRIGGER refuse BEFORE DELETE ON TabellaOrdiniCucina BEGIN SELECT RAISE(ABORT, 'locked'); END");
        w.ChiudiComanda_Click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.ChiudiComanda->isEnabled());
        dbZorid.exec("DROP TRIGGER refuse");
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    script.expect("FrmNewMsgBox").click("CmdOk");       // close: Yes
    script.expect("FrmNewMsgBox").click("CmdOk");       // "Operazione non conclusa..."
    script.expect("FrmNewMsgBox").click("CmdOk");       // leave unfinished: Yes
    billFormOf(true).CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 3);
    EXPECT_TRUE(site.errorLog().contains("-FrmRipartisciRicFat-ChiudiComanda_Click-")) << site.errorLog().toStdString();
    EXPECT_FALSE(site.errorLog().contains("-FrmNewConto-ChiudiComanda_Click-")) << site.errorLog().toStdString();
}

TEST(SplitWindow, ClosingTheOrderRecordsWhatIsNotYetIssued) {
    SplitSite site;
    auto* clock = dynamic_cast<platform::ManualClock*>(&platform::clock());
    ASSERT_NE(clock, nullptr);
    clock->set(QDateTime(QDate(2026, 12, 17), QTime(0, 0, 30)));
    BillForm& b = billFormOf(true);
    b.txtImportoSconto->setText("4");
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = SplitSite::split(f);
        SplitSite::onePizzaInTwoParts(w);
        w.ChiudiComanda_Click();   // No: nothing changes
        EXPECT_TRUE(w.isVisible());
        // Part 1 issued already (its share of the discount, 2, given with it).
        w.split().issued[0] = true;
        w.split().parts[0].clear();
        w.ChiudiComanda_Click();
    });
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // close: No
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Sicuro di chiudere la Comanda e rendere il tavolo libero?");
    }).click("CmdOk");
    b.CmdRipartizione_Click();
    EXPECT_EQ(script.pending(), 0);
    // Left: two pizzas, two wines, the fish (16 + 12 + 20), less the discount not yet given (2).
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini"),
              QByteArray("- 17/12/2026;Euro 46,00; Coperti 3; Sala Sala1; Tavolo 5; Cameriere:Mario; Ore:00.01.00; Comanda:40; CartaC:0; "
                         "TipoCartaC:; Tot.Sconto:2,00\r\n"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(orderTaking().EsitoComanda, "Elimina");
}

// A discount typed on the bill reaches the split's documents and its close as the same money on
// every station: Italian at 1024x768 and English at 800x600, and the "." the on-screen keyboard
// also offers typed on an Italian station (read there as 250 once, and the close then stored it).
TEST(SplitWindow, ATypedDiscountIsTheSameFigureOnEveryStation) {
    const struct {
        const char* name;
        const char* language;
        bool layout1024;
        const char* typed;
        bool keys;  // typed key by key (the bill's "." types the station's mark), else set as the keyboard leaves it
    } cases[] = {
        {"Italian 1024x768", "Italiano", true, "2,50", true},
        {"English 800x600", "English", false, "2.50", true},
        {"Italian, the other mark", "Italiano", true, "2.50", false},
    };
    QByteArray first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplitSite site;
        auto* clock = dynamic_cast<platform::ManualClock*>(&platform::clock());
        ASSERT_NE(clock, nullptr);
        clock->set(QDateTime(QDate(2026, 12, 17), QTime(22, 0)));
        settleSiteRegion(station().databaseRoot, "Italiano");  // the takings file in the site's form
        station().Lingua = c.language;
        station().layout1024 = c.layout1024;
        BillForm& large = billFormOf(true);
        BillForm& b = billFormOf(c.layout1024);
        if (!c.layout1024) {
            // The same bill on the small layout, which charges no service.
            for (QLineEdit* box : {b.txtsala, b.txtTavolo, b.txtComanda, b.txtCoperti, b.txtCartella})
                box->setText(large.findChild<QLineEdit*>(box->objectName())->text());
            b.lblTavolo->setText(large.lblTavolo->text());
            b.lstConto().setItems({billRow("Pizza", "3", "24,00", "8,00", "p", "000001"), billRow("Vino", "2", "12,00", "6,00", "v", "000002"),
                                   billRow("Orata (P)", "0,5", "20,00", "40,00", "w", "000003")});
            large.Unload();
        }
        b.ServizioAttivo = "Falso";
        b.TotaleConto();
        if (c.keys) QTest::keyClicks(b.txtImportoSconto, c.typed);
        else b.txtImportoSconto->setText(c.typed);
        EXPECT_EQ(b.discount(), Currency::fromText("2.5"));
        ModalScript script;
        script.expect("FrmRipartisciRicFat").then([&](Form& f) {
            auto& w = SplitSite::split(f);
            SplitSite::onePizzaInTwoParts(w);
            w.CmdStampaRicevuta_Click();
            // Part 1 issued (its share of the discount given with it).
            w.split().issued[0] = true;
            w.split().parts[0].clear();
            w.ChiudiComanda_Click();
        });
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // equal parts: No
        script.expect("frmemissionericevuta").then([](Form& f) {
            auto& r = static_cast<frmemissionericevuta&>(f);
            EXPECT_EQ(r.discount(), Currency::fromText("1.25"));
            EXPECT_EQ(r.txtTotaleConIVA->text(), amountDisplay(Currency::fromText("6.75")));
        }).click("CmdEsci");
        script.expect("FrmNewMsgBox").click("CmdOk");  // close: Yes
        b.CmdRipartizione_Click();
        EXPECT_EQ(script.pending(), 0);
        // Left: two pizzas, two wines, the fish (16 + 12 + 20), less the discount not yet given (1,25).
        const QByteArray takings = site.readFile("Drives/C/Vexano/BckP/Saldi.ini");
        EXPECT_TRUE(takings.contains(";Euro 46,75;")) << takings.constData();
        EXPECT_TRUE(takings.endsWith("; Tot.Sconto:1,25\r\n")) << takings.constData();
        if (first.isEmpty()) first = takings;
        else EXPECT_EQ(takings, first);
    }
}
