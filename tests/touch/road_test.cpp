// The two roads of the demo site worked by touch, on the program's own start and with the real
// order-terminal program printing beside the station: the waiter's road from the table plan to
// the receipt and the invoice, and the till's sale with the change given. Each step touches what
// the screen shows; screenshots of each window go to <build>/screenshots/<screen>/road-*.png.
#include "modalscript.h"
#include "orderterminal.h"
#include "programprocesses.h"
#include "touchstation.h"
#include "waiterroad.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "fiscal/epson.h"
#include "platform/processrecord.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

namespace {

// The waiter's road, its screenshots named road-*.
struct Road : WaiterRoad {
    explicit Road(TouchStation& s) : WaiterRoad{s} {}
};

}  // namespace

// The waiter's road: a table opened on the plan, dishes of two production centres ordered and
// their tickets printed; the table's pre-bill, then its fiscal receipt; a second table invoiced.
TEST(TouchRoad, WaiterOrdersPrintsPreBillsAndClosesWithReceiptAndInvoice) {
    TouchStation station("ZORID", useRealOrderTerminal);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    OrderTerminal terminal(station.home);
    ASSERT_EQ(terminal.pids.size(), 1) << "order-terminal programs serving the station";
    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr);
    Road road(station);
    const QString comande = station.home + "/Comande";
    TablePlanForm& plan = tablePlanForm();
    ASSERT_TRUE(plan.isVisible());
    EXPECT_FALSE(road.shot("plan").isEmpty());
    const QString room = restaurantState().StanzaCorrente;
    const int first = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, first}).toInt();
    ASSERT_GT(second, first);

    // Kitchen and pizzeria: a ticket each, printed as a PDF by the order-terminal program.
    road.takeOrder(first, {"Primi/Tagliatelle", "Pizze/Margherita"}, "order");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(plan.isVisible());
    EXPECT_TRUE(waitFor([&] { return filesIn(comande, R"(^Stampa\d+\.pdf$)").size() == 2; }))
        << filesIn(comande, ".").join(",").toStdString();
    // Each named after its print file in Stampe.
    for (const QString& pdf : filesIn(comande, R"(^Stampa\d+\.pdf$)"))
        EXPECT_TRUE(QFileInfo::exists(station.home + "/Stampe/" + QString(pdf).replace(".pdf", ".txt"))) << pdf.toStdString();

    // Opened again: the pre-bill.
    {
        ModalScript script;
        if (road.layout1024()) {
            road.openBill(script, "Preconto", "bill");
            script.expect("FrmNewMsgBox").then([&](Form& box) {  // "Vuoi procedere con la stampa del preconto?"
                EXPECT_EQ(station.screen.windows().value(0)->objectName(), "FrmNewMsgBox");
                EXPECT_FALSE(road.shot("prebill-question").isEmpty());
                ASSERT_TRUE(tapCaption(station.screen, &box, "Si"));
            });
        } else {
            // The 800x600 bill keeps its pre-bill options in a frame of its own.
            script.expect(road.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(road.screen(), &w, "Conto")); });
            script.expect(road.billWindow()).then([&](Form& w) {
                EXPECT_FALSE(road.shot("bill").isEmpty());
                ASSERT_TRUE(tapCaption(road.screen(), &w, "Preconto"));
                EXPECT_FALSE(road.shot("prebill-options").isEmpty());
                ASSERT_TRUE(tapCaption(road.screen(), &w, "Stampa"));
            });
        }
        ASSERT_TRUE(station.screen.tap(plan.Command1.find(first)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_TRUE(waitFor([&] { return filesIn(comande, R"(^Preconto\d+\.pdf$)").size() == 1; }))
        << filesIn(comande, ".").join(",").toStdString();
    for (const QString& pdf : filesIn(comande, R"(^Preconto\d+\.pdf$)"))
        EXPECT_TRUE(QFileInfo::exists(station.home + "/Drives/C/Vexano/BckP/" + QString(pdf).replace(".pdf", ".txt")))
            << pdf.toStdString();

    // Then closed with a fiscal receipt on the simulated printer.
    const int opened = printer->methods().count(epsondisp::OpenFiscalReceipt);
    {
        ModalScript script;
        road.openBill(script, "Ricevuta");
        script.expect("frmemissionericevuta").then([&](Form& w) {
            EXPECT_FALSE(road.shot("receipt").isEmpty());
            ASSERT_TRUE(tapCaption(station.screen, &w, "Stampa"));
        });
        if (road.layout1024()) script.expect("frmInfo");  // "Concluso stampa ricevuta"; the small bill shows none
        ASSERT_TRUE(station.screen.tap(plan.Command1.find(first)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(printer->methods().count(epsondisp::OpenFiscalReceipt), opened + 1);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(first)}).toInt(), 0);

    // The second table ordered and closed with an invoice.
    road.takeOrder(second, {"Primi/Tagliatelle", "Secondi/Tagliata"}, "");
    if (HasFatalFailure()) return;
    {
        ModalScript script;
        road.openBill(script, "Fattura");
        script.expect("frmemissionefattura").then([&](Form& w) {
            EXPECT_FALSE(road.shot("invoice").isEmpty());
            ASSERT_TRUE(tapCaption(station.screen, &w, "Stampa"));
        });
        // "Dati del Cliente incompleti o mancanti! Stampare comunque?"
        script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapCaption(station.screen, &box, "Si")); });
        // The invoice is handed to the invoice-from-receipts window, told first, left with "Esci".
        script.expect("frmInfo");
        script.expect("frmFatture").click("CmdClose");
        ASSERT_TRUE(station.screen.tap(plan.Command1.find(second)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_TRUE(waitFor([&] { return filesIn(comande, R"(^Fattura\d+\.pdf$)").size() == 1; }))
        << filesIn(comande, ".").join(",").toStdString();
    for (const QString& pdf : filesIn(comande, R"(^Fattura\d+\.pdf$)")) {
        const QString text = QString(pdf).replace(".pdf", ".txt");
        EXPECT_TRUE(QFileInfo::exists(station.home + "/Stampe/" + text)) << text.toStdString();
    }
    // Its copy kept by number, table and time.
    const QString kept = station.home + "/Fatture-Ricevute";
    EXPECT_EQ(filesIn(kept, QString(R"(^Fat00001_Tav%1_\d\d_\d\d_\d{4}_\d\d_\d\d\.txt$)").arg(second)).size(), 1)
        << filesIn(kept, ".").join(",").toStdString();
    // The second table's ticket too (both dishes from the kitchen); every job of the queue printed.
    EXPECT_TRUE(waitFor([&] { return filesIn(comande, R"(^Stampa\d+\.pdf$)").size() == 3; }))
        << filesIn(comande, ".").join(",").toStdString();
    EXPECT_TRUE(waitFor([&] { return DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt() == 0; }));
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Fatture").toInt(), 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale").toInt(), 1);
    EXPECT_TRUE(plan.isVisible());
    EXPECT_EQ(orderTerminalsOf(station.home).size(), 1);
}

// The till's road: two products touched, the cash given typed on the till's keys, the change
// shown, the sale closed.
TEST(TouchRoad, TillSellsTwoItemsAndGivesChange) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(till->isVisible());
    TouchScreen& screen = station.screen;
    EXPECT_FALSE(screen.saveScreenshot("road-till").isEmpty());
    const qint64 sales = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toLongLong();

    // Two products of the first page.
    QStringList products;
    for (int i : till->CmdProdotto.indices()) {
        QPushButton* key = till->CmdProdotto[i];
        if (key->isVisible() && !key->text().trimmed().isEmpty() && products.size() < 2) {
            ASSERT_TRUE(screen.tap(key)) << key->text().toStdString();
            products << key->text().simplified();
        }
    }
    ASSERT_EQ(products.size(), 2);
    ListModel& lines = till->Scontrino->model();
    ASSERT_EQ(lines.count(), 2) << products.join("|").toStdString();
    EXPECT_NE(till->lblTotalePagare->text(), "");
    const QString total = till->lblTotalePagare->text();

    // "Calcolo Resto": 20 euro typed on the till's keys, confirmed.
    ASSERT_TRUE(screen.tap(till->CmdPerResto));
    ASSERT_TRUE(till->FrResto->isVisible());
    for (const char* digit : {"2", "0"}) ASSERT_TRUE(tapCaption(screen, till, digit));
    EXPECT_EQ(till->TxtImportoCliente->text(), "20");
    EXPECT_FALSE(screen.saveScreenshot("road-till-cash-given").isEmpty());
    ASSERT_TRUE(screen.tap(till->CmdConfermaResto));
    EXPECT_FALSE(till->FrResto->isVisible());
    ASSERT_TRUE(till->LblResto->isVisible());
    EXPECT_EQ(screen.untouchable(till->LblResto), "");
    // The change is the cash given less the total.
    const auto cents = [](QString t) { return qRound(t.remove('.').replace(',', '.').toDouble() * 100); };
    EXPECT_EQ(cents(till->LblResto->text()), 2000 - cents(total)) << till->LblResto->text().toStdString() << " of " << total.toStdString();

    EXPECT_FALSE(screen.saveScreenshot("road-till-change").isEmpty());

    // "CASSA": the fiscal receipt printed, the sale recorded; it stays on show with its total until
    // the till clears it.
    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr);
    printer->calls.clear();
    ModalScript none;
    ASSERT_TRUE(screen.tap(till->CmdTot_Cassa));
    EXPECT_FALSE(screen.saveScreenshot("road-till-sale-closed").isEmpty());
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toLongLong(), sales + 1);
    ASSERT_GE(lines.count(), 4);
    EXPECT_EQ(lines.item(lines.count()).SubItems(1), "TOTALE euro");
    EXPECT_EQ(lines.item(lines.count()).SubItems(4), total);
    EXPECT_EQ(printer->methods().count(epsondisp::OpenFiscalReceipt), 1);
}
