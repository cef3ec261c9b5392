#include "hotel/currencywindow.h"

#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CurrencySite : UiFixture {
    CurrencySite() : UiFixture(RestaurantSite::options(true)) {
        dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 110), ('Dollar', 'Ksch', 100), "
                            "('Euro', 'Dollar', 1.1)");
    }
    static QString rate(const char* from, const char* to) {
        return dbPrenotazioni.scalar("SELECT Valore FROM TabValute WHERE VALUTA = ? AND Valuta1 = ?", {from, to}).toString();
    }
    FrmValuta& open() {
        FrmValuta& w = form<FrmValuta>();
        w.Show();
        return w;
    }
};

}  // namespace

TEST(CurrencyWindow, ConvertsBothWaysByTheSavedRates) {
    CurrencySite site;
    FrmValuta& w = site.open();
    EXPECT_EQ(w.TxtEuroKsch->text(), "110");
    EXPECT_EQ(w.TxtEuroDollar->text(), "1,1");
    // No [Valuta] section: dollars to dollars.
    EXPECT_TRUE(w.CkValutaA[0]->isChecked());
    EXPECT_EQ(w.FrameB->title(), "Dollar");
    QTest::keyClicks(w.TxtEuro, "10");
    EXPECT_EQ(w.TxtKEuro->text(), "10,00");
    struct Case {
        int from, to;
        const char* amount;
        const char* converted;
    };
    const Case cases[] = {{1, 2, "10", "1.100,00"}, {2, 1, "220", "2,00"}, {0, 1, "11", "10,00"},
                          {1, 0, "10", "11,00"},   {0, 2, "2,5", "250,00"}, {2, 2, "7", "7,00"}};
    for (const Case& c : cases) {
        w.CkValutaA[c.from]->click();
        w.CkValutaB[c.to]->click();
        w.TxtEuro->setText(c.amount);
        EXPECT_EQ(w.TxtKEuro->text(), c.converted) << c.from << ">" << c.to << " " << c.amount;
    }
    // The choices are kept for the next opening.
    const QString liste = station().programFolder + "\\Liste.ini";
    EXPECT_EQ(LeggiIni(liste, "Valuta", "ValutaA", "?"), "2");
    EXPECT_EQ(LeggiIni(liste, "Valuta", "ValutaB", "?"), "2");
    EXPECT_EQ(w.FrameA->title(), "Kenya Schellin");
    // A letter or a lone decimal mark empties both boxes.
    for (const char* typed : {"x", ","}) {
        w.TxtEuro->setText(typed);
        EXPECT_EQ(w.TxtEuro->text(), "") << typed;
        EXPECT_EQ(w.TxtKEuro->text(), "") << typed;
    }
    // A rate typed but not saved does not convert.
    w.CkValutaA[1]->click();
    w.TxtEuroKsch->setText("200");
    w.TxtEuro->setText("1");
    EXPECT_EQ(w.TxtKEuro->text(), "110,00");
    w.CmdEsci_Click();
    // An unknown choice selects nothing; that side converts from shillings.
    site.setIni("Liste.ini", "Valuta", "ValutaA", "7");
    FrmValuta& again = site.open();
    EXPECT_FALSE(again.CkValutaA[0]->isChecked() || again.CkValutaA[1]->isChecked() || again.CkValutaA[2]->isChecked());
    EXPECT_EQ(again.FrameA->title(), "Frame2");
    again.TxtEuro->setText("220");
    EXPECT_EQ(again.TxtKEuro->text(), "220,00");  // to Ksch (ValutaB 2)
    EXPECT_EQ(site.errorLog().toStdString(), "");
}

TEST(CurrencyWindow, SavesTheRatesOrNothing) {
    CurrencySite site;
    FrmValuta& w = site.open();
    w.TxtEuroKsch->setText("120,5");
    w.TxtEuroDollar->setText("1,x");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdOk_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Errore di immissione");
    }
    EXPECT_EQ(CurrencySite::rate("Euro", "Ksch"), "110");
    // A missing row is skipped; the others are saved and the notice shown.
    dbPrenotazioni.exec("DELETE FROM TabValute WHERE VALUTA = 'Dollar'");
    w.TxtEuroDollar->setText("1,25");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdOk_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(CurrencySite::rate("Euro", "Ksch"), "120.5");
    EXPECT_EQ(CurrencySite::rate("Euro", "Dollar"), "1.25");
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM TabValute").toInt(), 2);
}

// A row the database refuses ends the save there: it is logged and no notice is shown; the rate
// written before it stays written and the rates after it are not written.
TEST(CurrencyWindow, ARefusedRowEndsTheSaveThere) {
    CurrencySite site;
    dbPrenotazioni.exec("CREATE TRIGGER NoDollar BEFORE UPDATE ON TabValute WHEN OLD.VALUTA = 'Dollar' "
                        "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    FrmValuta& w = site.open();
    w.TxtEuroKsch->setText("120");
    w.TxtDollarKsch->setText("105");
    w.TxtEuroDollar->setText("1,3");
    {
        ModalScript script;
        w.CmdOk_Click();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    EXPECT_EQ(CurrencySite::rate("Euro", "Ksch"), "120");
    EXPECT_EQ(CurrencySite::rate("Dollar", "Ksch"), "100");
    EXPECT_EQ(CurrencySite::rate("Euro", "Dollar"), "1.1");
    EXPECT_TRUE(site.errorLog().contains("cmdOK_Click")) << site.errorLog().toStdString();
    w.CmdEsci_Click();
}
