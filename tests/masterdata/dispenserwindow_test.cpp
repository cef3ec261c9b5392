#include "masterdata/dispenserwindow.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct DispenserSite : UiFixture {
    DispenserSite() : UiFixture(RestaurantSite::options()) {
        clock().set(QDateTime(QDate(2026, 12, 16), QTime(10, 45, 3)));
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (1, '8001', 'ACQUA')");
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità) VALUES ('8001', '1', 'ACQUA', 10), "
                   "('8001', '2', 'ACQUA BIS', 10)");
    }
    static double stock() { return DbBar.scalar("SELECT Quantità FROM Magazzino ORDER BY rowid LIMIT 1").toDouble(); }
    static double second() { return DbBar.scalar("SELECT Quantità FROM Magazzino ORDER BY rowid LIMIT 1 OFFSET 1").toDouble(); }
    static QStringList rows() {
        QStringList out;
        QSqlQuery q = DbPuntoCassa.query("SELECT NumDistributore, BarCode, Qta, DataCarico FROM Distributori ORDER BY ID");
        while (q.next()) out << QStringList{q.value(0).toString(), "[" + q.value(1).toString() + "]", q.value(2).toString(), q.value(3).toString()}.join('|');
        return out;
    }
    Distributori& open() {
        Distributori& w = form<Distributori>();
        w.Show();
        return w;
    }
    static void read(Distributori& w, const QString& code) {
        w.TxtResoCodBarre->clear();
        QTest::keyClicks(w.TxtResoCodBarre, code);
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
    }
};

}  // namespace

TEST(DispenserWindow, LoadingsLowerTheFirstStockRowAndKeepTheDispenser) {
    DispenserSite site;
    Distributori& w = site.open();
    EXPECT_EQ(w.TxtNumDistributore->text(), "1");
    // Blanks around the code still find the article; the row keeps them.
    DispenserSite::read(w, " 8001 ");
    EXPECT_EQ(w.LabelDescrizione->text(), "Descrizione: ACQUA");
    EXPECT_EQ(w.LabelQtaMag->text(), "10");
    EXPECT_EQ(w.TxtQta->text(), "1");
    EXPECT_EQ(w.txtData->text(), "16/12/2026");
    EXPECT_TRUE(w.cmdConferma->isEnabled());
    struct Case {
        const char* typed;
        double stock;
        const char* qta;
    };
    // The number that starts the text, with a point as decimal mark.
    const Case cases[] = {{"2,5", 8, "2"}, {"", 8, "0"}, {"1.5", 6.5, "1.5"}, {"abc", 6.5, "0"}};
    w.TxtNumDistributore->setText("4");
    for (const Case& c : cases) {
        DispenserSite::read(w, " 8001 ");
        w.TxtQta->setText(c.typed);
        w.cmdConferma_Click();
        EXPECT_DOUBLE_EQ(DispenserSite::stock(), c.stock) << c.typed;
        EXPECT_EQ(DispenserSite::rows().value(DispenserSite::rows().size() - 1).toStdString(),
                  QString("4|[ 8001 ]|%1|2026-12-16 00:00:00").arg(c.qta).toStdString()) << c.typed;
    }
    EXPECT_DOUBLE_EQ(DispenserSite::second(), 10);  // only the first row of the barcode
    // The reset: the article gone, the dispenser, quantity and date kept.
    EXPECT_FALSE(w.cmdConferma->isEnabled());
    EXPECT_EQ(w.LabelDescrizione->text(), "Descrizione: ");
    EXPECT_EQ(w.TxtResoCodBarre->text(), "");
    EXPECT_EQ(w.TxtNumDistributore->text(), "4");
    EXPECT_EQ(w.txtData->text(), "16/12/2026");
    EXPECT_EQ(site.errorLog().toStdString(), "");
}

TEST(DispenserWindow, RefusalsWriteNothing) {
    DispenserSite site;
    Distributori& w = site.open();
    // A date that is no date is refused before the stock moves; the article stays read.
    DispenserSite::read(w, "8001");
    w.txtData->setText("31/02/2026");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Data non valida.");
    }
    EXPECT_DOUBLE_EQ(DispenserSite::stock(), 10);
    EXPECT_TRUE(DispenserSite::rows().isEmpty());
    EXPECT_TRUE(w.cmdConferma->isEnabled());
    // An unknown code: told at reading (the box emptied) and at a confirmation without reading.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        DispenserSite::read(w, "999");
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Prodotto non trovato!");
        EXPECT_EQ(w.TxtResoCodBarre->text(), "");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.TxtResoCodBarre->setText("999");
        w.txtData->setText("16/12/2026");
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(DispenserSite::rows().isEmpty());
    // A failing write leaves the stock as it was: both changes are one unit.
    DbPuntoCassa.exec("DROP TABLE Distributori");
    DispenserSite::read(w, "8001");
    w.cmdConferma_Click();
    EXPECT_DOUBLE_EQ(DispenserSite::stock(), 10);
    EXPECT_TRUE(site.errorLog().contains("cmdConferma"));
}

// A confirmation without a reading looks the code up first: an unknown code is told as such, whatever
// the date box holds (empty until a reading fills it), and the window is reset.
TEST(DispenserWindow, AConfirmationWithoutAReadingTellsAnUnknownCodeFirst) {
    DispenserSite site;
    Distributori& w = site.open();
    ASSERT_TRUE(w.txtData->text().isEmpty());
    w.TxtResoCodBarre->setText("999");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdConferma_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Prodotto non trovato!");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(w.cmdConferma->isEnabled());
    EXPECT_EQ(w.TxtResoCodBarre->text(), "");
    EXPECT_TRUE(DispenserSite::rows().isEmpty());
}

// On an English station the window speaks English, its messages too.
TEST(DispenserWindow, AnEnglishStationReadsItsWords) {
    DispenserSite site;
    station().Lingua = "English";
    for (const auto& [it, en] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Gestione Distributori", "Distributors"}, {"Numero Distributore:", "Dispenser Number:"},
             {"Quantità in magazzino:", "Quantity in stock:"}, {"Descrizione", "Description"},
             {"Prodotto non trovato!", "Item not found!"}})
        addTranslation(QString::fromUtf8(it), QString::fromUtf8(en));
    Distributori& w = site.open();
    EXPECT_EQ(w.caption().left(12), "Distributors");
    EXPECT_EQ(w.Label5->text(), "Dispenser Number:");
    EXPECT_EQ(w.Label2->text(), "Quantity in stock:");
    DispenserSite::read(w, "8001");
    EXPECT_EQ(w.LabelDescrizione->text(), "Description: ACQUA");
    w.cmdAnnulla_Click();
    EXPECT_EQ(w.LabelDescrizione->text(), "Description: ");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    DispenserSite::read(w, "999");
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Item not found!");
}
