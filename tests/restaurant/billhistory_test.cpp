/*
 * Checks how a bill's lines become rows of the sales history (StoricoComande) and how the same
 * sale lowers the stock (Magazzino). HistorySite sets up two dishes, three stock items and a
 * four-line bill, and turns both tables and the session's history vector into strings to compare.
 * The free functions are tested first with a list passed in, then the bill window's own methods
 * that work on its list. The vector lives in the shared billSession(), so the order of calls
 * matters: a summary bill is recorded from what an earlier fill left there. The closing test
 * covers the window's help and keyboard icons instead.
 */
#include "tablebill.h"
#include "modalscript.h"
#include "uifixture.h"
#include "windowicons.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "restaurant/bill/billhistory.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Two dishes (one with an apostrophe) whose stock items hold 10 each, and a stock item coded "0".
struct HistorySite : UiFixture {
    HistorySite() : UiFixture({.openDatabases = true}) {
        // The clock is fixed because the expected history rows carry the date 10/03/2024.
        clock().set(QDateTime(QDate(2024, 3, 10), QTime(21, 0)));
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                     "('000001', 'Carbonara', 'Carbonara', 9, 'Primi'), ('000002', 'Vino', 'Vino dell''oste', 6, 'Bevande')");
        // The first two codes equal the dishes' CodPiatto, so a sale can be followed into the
        // stock: two Carbonara take 000001 from 10 to 8. The "0" item would reveal an unload for a
        // line that matches no dish.
        DbBar.exec("INSERT INTO Magazzino (CodMateriale, Quantità) VALUES ('000001', 10), ('000002', 10), ('0', 10)");
        addBillColumns(lines);
        line("Carbonara", "2", "18");
        // Three decimals make rounding visible: the history keeps 0.36, while the stock loses
        // either 0.356 or 0.36 depending on the source of the rows. The " (P)" must also be
        // dropped for the name to match the dish.
        line("Vino dell'oste (P)", "0,356", "2,14");
        line("Pasta + Formaggio", "1", "7,5");  // a priced variant after the dish: no dish of that name
        line(serviceLineText(10), "1", "2,4");
    }
    void line(const QString& text, const QString& qty, const QString& amount) {
        ListItem& r = lines.add(text);
        setBillRowFigures(r, qty, amount, QString());
    }
    static QStringList history() {
        QStringList rows;
        QSqlQuery q = dbContabilita.query("SELECT numordine, descrizionepiatto, CostoValore, Quantita, cod_fattura_ricevuta, "
                                          "flag_fattura, Data FROM StoricoComande ORDER BY rowid");
        while (q.next()) {
            QStringList f;
            // NULL gets its own word so that it cannot pass for an empty text. The date is column
            // 6 and is added separately, in a fixed format.
            for (int i = 0; i < 6; ++i) f << (q.value(i).isNull() ? "null" : q.value(i).toString());
            f << platform::dateTimeValue(q.value(6)).date().toString("dd/MM/yyyy");
            rows << f.join("|");
        }
        return rows;
    }
    static QStringList stock() {
        QStringList s;
        for (QSqlQuery q = DbBar.query("SELECT CodMateriale, Quantità FROM Magazzino ORDER BY rowid"); q.next();)
            s << q.value(0).toString() + "=" + q.value(1).toString();
        return s;
    }
    static QStringList vector() {
        QStringList out;
        // Cost and quantity are optional, and an unset one prints as nothing. The empty closing
        // entry therefore reads "||".
        for (const RigaVettoreStorico& e : billSession().VettoreStoricoComanda)
            out << e.Descrizione + "|" + (e.Costo ? amountRegionalText(*e.Costo) : QString()) + "|" +
                       (e.Quantita ? regionalNumberText(*e.Quantita) : QString());
        return out;
    }
    ListModel lines;
};


}  // namespace

TEST(BillHistory, VectorHoldsTheLinesAtTheirAmountsThenAnEmptyEntry) {
    HistorySite site;
    const QString service = serviceLineText(10);
    fillHistoryVector("FrmNewConto", "ValorizVetXStoricoComanda", site.lines, billSession().VettoreStoricoComanda);
    EXPECT_EQ(HistorySite::vector(), (QStringList{"Carbonara|18|2", "Vino dell'oste|2,14|0,36", "Pasta + Formaggio|7,5|1",
                                                  service + "|2,4|1", "||"}));
    // Filling again starts over; an empty bill leaves the one empty entry.
    fillHistoryVector("FrmNewConto", "ValorizVetXStoricoComanda", ListModel(), billSession().VettoreStoricoComanda);
    EXPECT_EQ(HistorySite::vector(), QStringList{"||"});
}

TEST(BillHistory, ReceiptRowsFromTheBillLines) {
    HistorySite site;
    // Three blank entries stand in for leftovers; the size of 1 checked at the end shows that the
    // call resets the vector.
    billSession().VettoreStoricoComanda.resize(3);
    // With false the rows come from the list, not from the blank vector. The wine is stored as
    // 0.36 but unloads the full 0.356, leaving 10 - 0.356 = 9.644.
    StoricoComandaScontrino("FrmNewConto", "40", site.lines, false, 57, billSession().VettoreStoricoComanda);
    const QString service = serviceLineText(10);
    EXPECT_EQ(HistorySite::history(),
              (QStringList{"40|Carbonara|18|2|SCNTNO/57|0|10/03/2024", "40|Vino dell'oste|2.14|0.36|SCNTNO/57|0|10/03/2024",
                           "40|Pasta + Formaggio|7.5|1|SCNTNO/57|0|10/03/2024", "40|" + service + "|2.4|1|SCNTNO/57|0|10/03/2024"}));
    // Each dish loses its quantity as shown; the variant line and the service line unload nothing,
    // not even the item coded "0".
    EXPECT_EQ(HistorySite::stock(), (QStringList{"000001=8", "000002=9.644", "0=10"}));
    EXPECT_EQ(billSession().VettoreStoricoComanda.size(), 1u);
}

TEST(BillHistory, SummaryViewWritesTheVectorFilledBefore) {
    HistorySite site;
    auto& v = billSession().VettoreStoricoComanda;
    // This fill has to come before the receipt, since it is the only source of the detail lines
    // once the list shows a summary.
    fillHistoryVector("FrmNewConto", "VisualizzaVettoreXStoricoComanda", site.lines, v);
    ListModel summary;  // what lstConto shows once aggregated: not read
    addBillColumns(summary);
    summary.add("Primi").setSubItems(billcol::Qta, "3");
    // With true the rows come from the vector: four are written although the summary has one line.
    // The wine's quantity was already rounded there, so the stock ends at 10 - 0.36 = 9.64.
    StoricoComandaScontrino("FrmNewConto", "40", summary, true, 8, v);
    const QStringList rows = HistorySite::history();
    // Stops the test here if rows are missing, because the next checks index into the list.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], "40|Carbonara|18|2|SCNTNO/8|0|10/03/2024");
    EXPECT_EQ(rows[1], "40|Vino dell'oste|2.14|0.36|SCNTNO/8|0|10/03/2024");
    EXPECT_EQ(HistorySite::stock(), (QStringList{"000001=8", "000002=9.64", "0=10"}));  // the rounded quantity
    EXPECT_EQ(v.size(), 1u);
    // An empty vector writes nothing.
    StoricoComandaScontrino("FrmNewConto", "40", summary, true, 9, v);
    EXPECT_EQ(HistorySite::history().size(), 4);
}

// The receipt's goods have left all the same: a row the history cannot take is logged and its
// dish still loses the quantity sold.
TEST(BillHistory, ARowThatCannotBeStoredStillUnloadsItsStock) {
    HistorySite site;
    dbContabilita.exec("DROP TABLE StoricoComande");
    // Counted after the table is dropped, so that only lines logged by the receipt call make up
    // the difference of 4.
    const int logged = site.logLines().size();
    billSession().VettoreStoricoComanda.resize(2);
    StoricoComandaScontrino("FrmNewConto", "40", site.lines, false, 57, billSession().VettoreStoricoComanda);
    EXPECT_EQ(HistorySite::stock(), (QStringList{"000001=8", "000002=9.644", "0=10"}));
    EXPECT_EQ(site.logLines().size(), logged + 4);  // one line per row
    EXPECT_TRUE(site.logLines().last().contains("StoricoComandaScontrino"));
    EXPECT_EQ(billSession().VettoreStoricoComanda.size(), 1u);
}

TEST(BillHistory, BillWindowOperationsUseItsListAndTheReceiptNumber) {
    HistorySite site;
    billWindowServices().NumeroScontrino = [] { return 57; };
    BillForm& bill = form<FrmNewConto>();
    // Starting from an empty list makes the expected size of 5 exact: four copied lines plus the
    // empty entry.
    bill.lstConto().clear();
    for (const ListItem& l : site.lines.items()) copyBillRow(l, bill.lstConto().add(QString()));
    // A number other than the 40 used above shows that the history takes the order from this box.
    bill.txtComanda->setText("41");
    bill.VisualizzaVettoreXStoricoComanda();
    EXPECT_EQ(billSession().VettoreStoricoComanda.size(), 5u);
    bill.ValorizzaVettoreXStoricoComanda();
    EXPECT_EQ(billSession().VettoreStoricoComanda.size(), 5u);
    // Set explicitly because the flag is shared session state that affects how the bill is
    // recorded.
    billSession().ContoAggregato = false;
    bill.StoricoComandaScontrino();
    const QStringList rows = HistorySite::history();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith("41|Carbonara|18|2|SCNTNO/57|0|"));
    EXPECT_EQ(billSession().VettoreStoricoComanda.size(), 1u);
}

TEST(BillWindow, HelpAndKeyboardIcons) {
    HistorySite site;
    writeIconFiles(site, "GESTIONE_CONTI.pdf");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    // Starts switched off, so the click below has to turn it on.
    interfaceSettings().TastieraVirtualeAttiva = false;
    BillForm& bill = form<FrmNewConto>();
    EXPECT_FALSE(bill.ImgKeyVirtual->pixmap().isNull());  // the load shows the icon of the setting

    releaseOn(bill.ImgHelp);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("GESTIONE_CONTI.pdf"));

    ModalScript script;
    // The dialog is announced before the click because it opens while the click is being handled.
    script.expect("frmInfo");
    releaseOn(bill.ImgKeyVirtual);
    EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva);
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Tastiera virtuale attivata");
    // The opener holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    setDocumentOpener(nullptr);
}
