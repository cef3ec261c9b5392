// The restaurant's windows as a person meets them on the demo site, at 1024x768 and, for the
// windows that have one, in the 800x600 layout: every control on the screen, no two controls a
// finger presses overlapping, keys large enough, captions fitting. Screenshots go to the build's
// screenshots folder.
#include "demostation.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QPushButton* visibleWithText(const ControlArray<QPushButton>& keys, const QString& text) {
    for (int i : keys.indices())
        if (keys[i]->isVisible() && keys[i]->text().simplified() == text) return keys[i];
    return nullptr;
}

void expectLaidOut(QWidget* w, const QString& shot, QSize screen = {1024, 768}) {
    saveWindowPicture(w, shot, screen);
    EXPECT_EQ(layoutFaults(w, QRect(QPoint(0, 0), screen)).join("\n").toStdString(), "") << shot.toStdString();
}

// A waiter's walk on the demo site: a free table opened on the plan, a dish added, the bill, the
// receipt and the invoice windows opened and left; `look` sees each window as it is shown.
void walkTheRestaurantWindows(DemoStation& site, const std::function<void(Form&, const QString&)>& look) {
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    QPushButton* tableButton = plan.Command1.find(table);
    ASSERT_NE(tableButton, nullptr);

    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        look(w, "order-1024");
        // Dishes are added by touching the category and then the dish.
        QPushButton* page = visibleWithText(w.cmdGenere, "Primi");
        if (!page) page = visibleWithText(w.cmdGenere, Traduci("Primi"));
        ASSERT_NE(page, nullptr);
        page->click();
        QPushButton* dish = visibleWithText(w.txtPiattoNew, "Tagliatelle");
        ASSERT_NE(dish, nullptr);
        dish->click();
        EXPECT_EQ(w.LstPortate().count(), 1);
        w.txtCoperti->setText("2");
        look(w, "order-1024-dish");
        w.ssConto->click();
        // The bill left without a document: back in the order window, left without changes.
        w.SSAnnulla->click();
    });
    script.expect("FrmNewConto").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        look(b, "bill-1024");
        ASSERT_GT(b.lstConto().count(), 0);
        // The line identifier and the dish code stay for the code, out of the waiter's sight.
        EXPECT_TRUE(b.lstContoView->isColumnHidden(billcol::IdPiatto));
        EXPECT_TRUE(b.lstContoView->isColumnHidden(billcol::CodPiatto));
        EXPECT_FALSE(b.lstConto().item(1).SubItems(billcol::CodPiatto).isEmpty());
        b.cmdRicevuta->click();
        b.cmdFattura->click();
        b.CmdEsciConto->click();
    });
    script.expect("frmemissionericevuta").then([&](Form& f) {
        look(f, "receipt");
        static_cast<frmemissionericevuta&>(f).CmdEsci->click();
    });
    script.expect("frmemissionefattura").then([&](Form& f) {
        look(f, "invoice");
        static_cast<frmemissionefattura&>(f).CmdEsci->click();
    });
    script.expect("frmInfo");
    tableButton->click();
    EXPECT_EQ(script.pending(), 0);
}

}  // namespace

TEST(WindowLayout, OrderBillReceiptAndInvoiceOnTheDemoSite) {
    DemoStation site;
    walkTheRestaurantWindows(site, [](Form& w, const QString& shot) { expectLaidOut(&w, shot); });
}

TEST(WindowLayout, EveryCaptionInEnglish) {
    DemoStation site("ZORID", "English");
    // Dish, category and table names come from the databases.
    // The totals and the VAT labels are translated words followed by figures.
    const QStringList fromData = {"txtPiattoNew", "cmdGenere", "frPortate", "lblTavolo", "txtsala",
                                  "LblTotPortate", "LblTotConto", "LblTotPortata", "lblTax1", "LblIva"};
    walkTheRestaurantWindows(site, [&](Form& w, const QString& shot) {
        saveWindowPicture(&w, shot + "-english", {1024, 768});
        EXPECT_EQ(untranslatedCaptions(&w, fromData).join("\n").toStdString(), "") << shot.toStdString();
        // The document windows' panels too (meal ticket, free description), shown later by their keys;
        // the skin elements no key uses keep their placeholder caption, unseen.
        if (shot == "receipt" || shot == "invoice")
            EXPECT_EQ(untranslatedCaptions(&w, fromData + QStringList{"LblPulsante"}, true).join("\n").toStdString(), "")
                << shot.toStdString();
    });
}

TEST(WindowLayout, SmallScreenOrderAndBill) {
    DemoStation site;
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    station().layout1024 = false;
    auto& order = form<FrmPortateComanda800x600>();
    order.Load();
    showAtScreenOrigin(&order);
    expectLaidOut(&order, "order-800", {800, 600});
    order.Hide();
    auto& bill = form<frmNewConto800x600>();
    bill.Load();
    EXPECT_TRUE(bill.lstContoView->isColumnHidden(billcol::IdPiatto));
    EXPECT_TRUE(bill.lstContoView->isColumnHidden(billcol::CodPiatto));
    showAtScreenOrigin(&bill);
    bill.Activate();  // as shown: the fiscal receipt's key is drawn then
    expectLaidOut(&bill, "bill-800", {800, 600});
    // Every key of the bill is drawn as its skin, "Chiudi Comanda" too: none is left a plain
    // button beside the others (the pre-bill options' frame is closed).
    for (const QPushButton* key : bill.findChildren<QPushButton*>())
        EXPECT_FALSE(key->isVisible()) << key->objectName().toStdString() << " is a plain button";
    EXPECT_TRUE(bill.LblPulsante().at(11)->isVisible());
    EXPECT_EQ(bill.LblPulsante().at(11)->text().simplified(), "Chiudi Comanda");
    bill.Hide();
}
