// The till as a person meets it on the demo site at 1024x768: laid out on the screen, a barcode
// typed on the keyboard, a product key touched, the change worked out, the sale closed and the
// till back at its start state after the wait.
#include "demostation.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/discounts/cardprinting.h"
#include "masterdata/customers.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "tests/touch/knownlayoutfailures.h"
#include "core/base/translation.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Keys typed where the keyboard focus is, as a keyboard (or a reader acting as one) types them.
void type(const QString& keys) {
    for (const QChar c : keys) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        const int key = c == '\r' ? Qt::Key_Return : c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

QStringList descriptions(PrincipaleCassa& w) {
    QStringList out;
    for (const ListItem& row : w.Scontrino->model().items()) out << row.cell(receipt::Descrizione);
    return out;
}

PrincipaleCassa& shownTill(DemoStation& site) {
    auto& w = static_cast<PrincipaleCassa&>(*site.first);
    showAtScreenOrigin(&w);
    QApplication::setActiveWindow(&w);
    w.Activate();
    return w;
}

}  // namespace

TEST(TillByTouch, LaidOutOnTheScreen) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    ASSERT_EQ(site.first->objectName(), "PrincipaleCassa");
    PrincipaleCassa& w = shownTill(site);
    saveWindowPicture(&w, "till-1024", {1024, 768});
    EXPECT_EQ(w.TastoConto[5]->text().toStdString(), "Cassa") << "the till's own receipt key, in Italian";
    const QStringList faults = layoutFaults(&w, QRect(0, 0, 1024, 768));
    // While the till is on the list of windows known to fail, its faults are shown, not failed.
    if (const QString* known = knownLayoutFailure("PrincipaleCassa", "1024x768"))
        std::cout << "[ known ] PrincipaleCassa (" << known->toStdString() << "):\n  " << faults.join("\n  ").toStdString() << "\n";
    else EXPECT_EQ(faults.join("\n").toStdString(), "");
}

TEST(TillByTouch, KeyboardBarcodeProductKeyChangeAndTheWaitAfterTheSale) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    // The keyboard (or a reader) types into the barcode box, not into a key.
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBarCodeIntercettato);
    type("8001234000011\r");
    EXPECT_EQ(descriptions(w), QStringList({"Acqua minerale 50cl"}));
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBarCodeIntercettato);

    // A product key touched adds its product; the focus stays in the box.
    QPushButton* product = nullptr;
    for (int i : w.CmdProdotto.indices())
        if (w.CmdProdotto[i]->isVisible() && w.CmdProdotto[i]->text().simplified().startsWith("Cappuccino")) product = w.CmdProdotto[i];
    ASSERT_NE(product, nullptr);
    product->click();
    EXPECT_EQ(descriptions(w), QStringList({"Acqua minerale 50cl", "Cappuccino"}));
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBarCodeIntercettato);

    // "Calcolo Resto": 5 euro handed over, the change shown beside the totals.
    w.CmdPerResto->click();
    ASSERT_TRUE(w.FrResto->isVisible());
    type("5\r");
    EXPECT_FALSE(w.FrResto->isVisible());
    EXPECT_TRUE(w.LblResto->isVisible());
    EXPECT_EQ(w.LblResto->text(), "2,20");

    ModalScript script;
    w.CmdTot_Cassa->click();
    EXPECT_TRUE(descriptions(w).last().startsWith(Traduci("TOTALE euro"))) << descriptions(w).join('|').toStdString();
    // The closed sale stays on show through the wait, the amount handed over and the change with
    // it (the drawer is open), then the till is back at its start.
    CashDeskState& st = cashDeskState();
    ASSERT_TRUE(st.VenditaConclusa);
    EXPECT_TRUE(w.LblTotCli->isVisible() && w.LblResto->isVisible());
    EXPECT_EQ(w.LblResto->text(), "2,20");
    ASSERT_GT(st.AttesaChiusura, 0);
    while (st.VenditaConclusa && st.ContatoreTick < 120) w.TimerCheck_Timer();
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    EXPECT_FALSE(w.LblResto->isVisible());
    EXPECT_EQ(w.LblResto->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBarCodeIntercettato);
}

TEST(TillByTouch, EveryCaptionInEnglish) {
    DemoStation site("CASSA", "English");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    saveWindowPicture(&w, "till-1024-english", {1024, 768});
    // Department and product names come from the databases; the page captions are made of
    // translated words and data.
    const QStringList fromData = {"CmdSelRep", "CmdProdotto", "LblRepPag", "LblRepPag1"};
    EXPECT_EQ(untranslatedCaptions(&w, fromData).join("\n").toStdString(), "");
    EXPECT_EQ(w.TastoConto[5]->text().toStdString(), "CASH") << "the till's own receipt key";
}

TEST(TillByTouch, SearchKeyTypedSearchAndClose) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    w.CmdCerca->click();
    ASSERT_TRUE(w.FrameCercaProdotti->isVisible());
    EXPECT_EQ(layoutFaults(w.FrameCercaProdotti, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
    // Every key of the frame says what it does, by its caption or its picture.
    QStringList blank;
    for (QAbstractButton* b : w.FrameCercaProdotti->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w.FrameCercaProdotti) && b->text().trimmed().isEmpty() && b->icon().isNull()) blank << b->objectName();
    EXPECT_EQ(blank.join(", ").toStdString(), "");
    // The search box has the focus: typing narrows the list from the third character.
    const int all = w.LstCercaProd->model().count();
    ASSERT_GT(all, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.TxtCercaIndex);
    type("Ca");
    EXPECT_EQ(w.LstCercaProd->model().count(), all);
    type("p");
    EXPECT_LT(w.LstCercaProd->model().count(), all);
    EXPECT_EQ(w.TxtCercaIndex->text(), "Cap");
    w.CmdFrmCercaProd->click();
    EXPECT_FALSE(w.FrameCercaProdotti->isVisible());
    EXPECT_TRUE(w.CmdCerca->isEnabled());
}

// "Lista Moduli Help Video" opens the help list of the cash desk's topics beside the till.
TEST(TillByTouch, HelpKeyOpensTheHelpList) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    w.CmdHelpList->click();
    Form* help = formregistry::find("FrmHelpVideo");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(w.isVisible());
    help->Unload();
}

// The search frame in both layouts on the English station: its title over the quick search and
// the list, everything inside the frame and nothing covering anything else.
TEST(TillByTouch, TheSearchFrameInBothLayoutsInEnglish) {
    for (const char* screen : {"1024x768", "800x600"}) {
        SCOPED_TRACE(screen);
        DemoOptions o;
        o.mode = "CASSA";
        o.language = "English";
        o.screen = screen;
        DemoStation site(o);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        PrincipaleCassa& w = shownTill(site);
        w.CmdCerca->click();
        ASSERT_TRUE(w.FrameCercaProdotti->isVisible());
        EXPECT_TRUE(w.LblRicercaProdotti->isVisible());
        EXPECT_EQ(w.LblRicercaProdotti->text(), "Product Search for Sale");
        EXPECT_EQ(w.LblRicercaProdotti->width(), w.FrameCercaProdotti->width());
        const QSize size = QString(screen) == "800x600" ? QSize(800, 600) : QSize(1024, 768);
        EXPECT_EQ(layoutFaults(w.FrameCercaProdotti, QRect(QPoint(0, 0), size)).join("\n").toStdString(), "");
        w.CmdFrmCercaProd->click();
    }
}

// The 800x600 till's eat-in / take-away key on the English station: each touch turns it to the
// other; the take-away caption is the station's word, the eat-in one stays "Interno".
TEST(TillByTouch, EatInAndTakeAwayKeyInEnglish) {
    DemoOptions o;
    o.mode = "CASSA";
    o.language = "English";
    o.screen = "800x600";
    DemoStation site(o);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
        w.cmdBarCodeManual->click();
        captions << w.cmdBarCodeManual->text();
    }
    EXPECT_EQ(captions, QStringList({"Interno", "Take-away", "Interno"}));
}

// The 800x600 till's weight frame opened by a weighed article's code read by the scanner: it covers
// neither the keypad nor the correction key, which empties the weight typed.
TEST(TillByTouch, TheSmallTillsWeightFrameLeavesTheKeypadInReach) {
    DemoOptions o;
    o.mode = "CASSA";
    o.screen = "800x600";
    DemoStation site(o);
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    QTest::keyClicks(w.TxtBarCodeIntercettato, "8002345000075");
    QTest::keyClick(w.TxtBarCodeIntercettato, Qt::Key_Return);
    ASSERT_TRUE(w.FramePeso->isVisible());
    const QRect frame(w.FramePeso->mapTo(&w, QPoint(0, 0)), w.FramePeso->size());
    QStringList covered;
    QList<QWidget*> keys{w.CE, w.Invio};
    for (int i : w.Numerica.indices()) keys << w.Numerica[i];
    for (QWidget* key : keys)
        if (key->isVisible() && frame.intersects(QRect(key->mapTo(&w, QPoint(0, 0)), key->size()))) covered << key->objectName();
    EXPECT_EQ(covered.join(", ").toStdString(), "");
}

namespace {

// A click on a row of a list as the mouse gives it (row counted from 1).
void clickRow(ListView* list, int row, bool twice = false) {
    QCoreApplication::processEvents();
    const QRect r = list->visualRect(list->QTreeView::model()->index(row - 1, 0));
    ASSERT_TRUE(list->isVisible() && r.isValid()) << list->objectName().toStdString();
    const QPoint at = r.center();
    std::vector<QEvent::Type> events{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    if (twice) events.insert(events.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
    for (const QEvent::Type type : events) {
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
}

}  // namespace

// A product found by the search key and clicked in the result list is sold, one of it each time:
// two searches of the same product are two lines of "1"; the frame closes and the keys come back.
TEST(TillByTouch, EachSearchPickSellsOneOfTheProduct) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    QString name, barcode;
    for (int pass = 0; pass < 2; ++pass) {
        w.CmdCerca->click();
        ASSERT_TRUE(w.FrameCercaProdotti->isVisible());
        type("Cap");
        ListModel& found = w.LstCercaProd->model();
        ASSERT_GT(found.count(), 0);
        name = found.item(1).Text;
        barcode = found.item(1).SubItems(3);
        clickRow(w.LstCercaProd, 1);
        EXPECT_FALSE(w.FrameCercaProdotti->isVisible()) << pass;
        EXPECT_TRUE(w.CmdCerca->isEnabled()) << pass;
        EXPECT_EQ(w.TxtCercaIndex->text(), "") << pass;
    }
    const ListModel& l = w.Scontrino->model();
    ASSERT_EQ(l.count(), 2);
    for (int i : {1, 2}) {
        EXPECT_EQ(l.item(i).cell(receipt::Qta), "1");
        EXPECT_EQ(l.item(i).cell(receipt::Descrizione), name.trimmed());
        EXPECT_EQ(l.item(i).cell(receipt::BarCode), barcode);
        EXPECT_EQ(l.item(i).cell(receipt::Importo), l.item(i).cell(receipt::PrezzoUn));
    }
}

// The keyboard and the reader type into the hidden box: "+" ends a keyboard entry for the keypad
// (the "+" left in the box never reaches a look-up), Enter or Esc ends a code. A line clicked in
// the receipt is the selected line, and the next code typed reaches the box whole; a double click
// opens the line's quantity and price.
TEST(TillByTouch, KeyboardEntriesCodesAndTheReceiptList) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = shownTill(site);
    type("3.5+");
    EXPECT_EQ(w.UltimoTasto, "ProdottoCodBar");
    ASSERT_EQ(w.Scontrino->model().count(), 1);
    EXPECT_EQ(w.Scontrino->model().item(1).cell(receipt::Importo), "3,50");
    EXPECT_EQ(w.TxtBarCodeIntercettato->text(), "+");
    type("8001234000011");
    QTest::keyClick(w.TxtBarCodeIntercettato, Qt::Key_Escape);
    EXPECT_EQ(descriptions(w).last(), "Acqua minerale 50cl");
    EXPECT_EQ(w.TxtBarCodeIntercettato->text(), "");
    clickRow(w.Scontrino, 1);
    EXPECT_EQ(controlTag(w.FrameTastiera), "1");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBarCodeIntercettato);
    type("8001234000011\r");
    double water = 0;
    for (const ListItem& row : w.Scontrino->model().items())
        if (row.cell(receipt::Descrizione) == "Acqua minerale 50cl") water += row.cell(receipt::Qta).toDouble();
    EXPECT_EQ(water, 2.0);
    clickRow(w.Scontrino, 1, true);
    EXPECT_TRUE(w.FramePeso->isVisible());
    w.CmdAnnullaPeso->click();
    // A customer's card read by the reader: the customer is the till's, no article is looked up,
    // and the big total shows the receipt's total again, not the card's digits.
    const QString total = (w.lblTotalePagare->text());
    const int lines = w.Scontrino->model().count();
    ASSERT_GT(ClientiRam().size(), 2u);
    const qint32 code = ClientiRam()[1].CodiceCliente;
    type(cardCode(code) + "\r");
    EXPECT_EQ(cashDeskState().CodiceClienteAttivo, code);
    EXPECT_EQ(w.Scontrino->model().count(), lines);
    EXPECT_NE(w.LblTotaleGrande->text(), cardCode(code));
    EXPECT_EQ(w.lblTotalePagare->text(), total);
}
