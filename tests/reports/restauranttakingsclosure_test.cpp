// The fiscal day closed from the restaurant takings window of the demo site, whose receipts print
// on the simulated Epson printer: the window's keys and the double click on its fiscal printer's
// frame lead to the closure dialog; a closure the printer took is recorded once, the receipt
// numbers start again at 1 and the takings read the receipts of both fiscal days; a closure
// refused or failed records nothing.
#include "tablebill.h"
#include "demostation.h"
#include "modalscript.h"

#include "core/base/inifiles.h"
#include "core/base/listmodel.h"
#include "core/base/messages.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationsettings.h"
#include "fiscal/closuredialog.h"
#include "fiscal/epson.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/orders/ordersave.h"
#include "tests/restaurant/ordersheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct ClosureStation : DemoStation {
    ClosureStation() { clock.set(QDateTime(QDate(2026, 12, 29), QTime(12, 30))); }
    QString memory(const char* key) const { return LeggiIni(home + "/SimulatoreEpson.ini", "Memoria", key, "0"); }
    QString setUp(const char* key) const { return LeggiIni(home + "/SetUp.ini", "RegCassa", key, "<none>"); }
    // A table's bill of one line closed with a fiscal receipt; its number as the till booked it.
    int receipt(const QString& dish, const QString& amount) {
        ListModel bill;
        ListItem& row = bill.add(dish);
        setBillRowFigures(row, "1", amount, amount);
        row.setSubItems(4, "");
        row.setSubItems(5, "");
        QString notes;
        const ReceiptTill::Outcome out = StampaScontrinoZorid(bill, platform::Currency(), "2", notes, "5", "", {"Sala 1", "Mario", ""});
        EXPECT_TRUE(out.printed && !out.interrupted) << dish.toStdString();
        return out.number;
    }
};

RiepilogoSpese& takingsOfToday() {
    auto& w = form<RiepilogoSpese>();
    w.MaskDalRicerca->setDate(QDate(2026, 12, 29));
    w.MaskAlRicerca->setDate(QDate(2026, 12, 29));
    return w;
}

// Send, then leave the dialog where it stays open (a closure refused or not taken).
void sendThenLeave(Form& f) {
    auto& d = static_cast<MessChiusuraCassa&>(f);
    d.cmdInviaComando_Click();
    if (formregistry::find("MessChiusuraCassa")) d.CmdUscita_Click();
}

void doubleClick(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// "Chiusura Reg. Cassa", confirmed: the printer's Z report, once; the receipts numbered from 1
// again, on the printer and in the till's counter; the closure's day and time for the takings
// summary; the takings of the day reading the receipts before and after it, two of the same number.
TEST(RestaurantTakingsClosure, TheKeyClosesTheFiscalDayOnThePrinter) {
    ClosureStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr);
    const int before = site.receipt("Acqua", "2,50");
    EXPECT_EQ(site.memory("Scontrini").toInt(), before);

    RiepilogoSpese& w = takingsOfToday();
    ASSERT_EQ(w.Command1.at(3)->text(), "Chiusura Reg. Cassa");
    {
        ModalScript script;
        script.expect("MessChiusuraCassa").then([](Form& f) { static_cast<MessChiusuraCassa&>(f).cmdInviaComando_Click(); });
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di eseguire la chiusura fiscale della Cassa? "
        w.Command1.at(3)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(printer->methods().count(epsondisp::DailyReport1), 1);
    EXPECT_EQ(site.memory("Chiusura"), "1");
    EXPECT_EQ(site.memory("Scontrini"), "0");
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM Contatori").toInt(), 0);
    EXPECT_EQ(site.setUp("DataUltimaChiusura"), "29/12/2026");
    EXPECT_TRUE(site.setUp("OraUltimaChiusura").startsWith("12:30:"));

    site.clock.set(QDateTime(QDate(2026, 12, 29), QTime(13, 0)));
    EXPECT_EQ(site.receipt("Caffè", "1,20"), 1);
    QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino, Chiusura FROM Scontrini ORDER BY rowid");
    QStringList booked;
    while (q.next()) booked << q.value(0).toString() + "/" + q.value(1).toString();
    EXPECT_EQ(booked, QStringList({QString::number(before) + "/0", "1/1"}));

    w.CmdCerca_Click();
    EXPECT_EQ(w.fiscal.receipts, 2);
    EXPECT_EQ(w.LblTotScontrini->text(), "3,70");
    w.Unload();
}

// "Stampa Corrispettivi" and the double click on the fiscal printer's frame print the takings and
// then offer the closure where the station drives a register, not otherwise; the double click
// warns first of tables still open. Refused, or not taken by the printer, the closure records nothing.
TEST(RestaurantTakingsClosure, PrintAndFrameOfferTheClosureOnlyWithARegister) {
    ClosureStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr);
    site.receipt("Acqua", "2,50");
    const QString printed = site.home + "/Stampe/Corrispettivi_29_12_2026.txt";  // the day's takings
    const auto untouched = [&](const char* what) {
        EXPECT_EQ(site.memory("Chiusura"), "0") << what;
        EXPECT_EQ(site.memory("Scontrini"), "1") << what;
        EXPECT_EQ(site.setUp("DataUltimaChiusura"), "<none>") << what;
        EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM Contatori").toInt(), 1) << what;
    };
    RiepilogoSpese& w = takingsOfToday();
    ASSERT_EQ(w.Command1.at(2)->text(), "Stampa Corrispettivi");
    {
        ModalScript script;  // refused
        script.expect("MessChiusuraCassa").then(sendThenLeave);
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // No
        w.Command1.at(2)->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    untouched("refused");
    {
        QFile sheet(printed);
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(sheet.readAll());
        // The fiscal printer's receipt as the window shows it, in its frame and in the total.
        EXPECT_TRUE(text.contains(QRegularExpression("\\|L Totale +2,50 +2\\s"))) << text.toStdString();
        EXPECT_TRUE(text.contains("|L Totale Incasso: 2,50")) << text.toStdString();
    }
    QFile::remove(printed);

    {
        OrderSheet table;  // a table left open, its order saved as the order window saves it
        table.add({{1, "1"}, {2, "Pane"}, {4, "2"}, {18, "1"}});
        ASSERT_TRUE(SalvataggioComanda0(1, table));
    }
    printer->status[epsondisp::DailyReport1] = 1;
    {
        ModalScript script;  // tables open, then the printer refuses the Z report
        script.expect("frmCodice").click("CmdOk");  // function password 2 not set: an empty code passes
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no backup of the data
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Attenzione! Hai fatto i Corrispettivi ma risultano Tavoli aperti..."
        script.expect("MessChiusuraCassa").then(sendThenLeave);
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expectPlain(vb::OK);  // the printer's error, as its driver tells it
        doubleClick(w.FrScontrini);
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    untouched("failed");
    EXPECT_TRUE(QFile::exists(printed));

    fiscalDevice().RegCassaPresente = false;
    {
        ModalScript script;  // no register: the print alone, and the warning of the double click
        w.Command1.at(2)->click();
        script.expect("frmCodice").click("CmdOk");
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no backup of the data
        script.expect("FrmNewMsgBox").click("CmdOk");
        doubleClick(w.FrScontrini);
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    untouched("no register");
    w.Unload();
}

}  // namespace
