// The till's road walked as a person without a scanner walks it: the quantity and price panel of a
// line opened in front of the product keys, a return whose barcode is typed on the on-screen
// keyboard, and the panels and windows of that road in English.
#include "cashdesk/returns/returnwindow.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/inifiles.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "sourcetexts.h"
#include "tillfinger.h"
#include "touchstation.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The on-screen keyboard typed on by finger, then confirmed.
std::function<void(Form&)> typing(TouchScreen& screen, const QString& keys) {
    return [&screen, keys](Form& f) {
        auto& kb = static_cast<frmTastiera&>(f);
        ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // clear all
        for (const QChar k : keys) ASSERT_TRUE(tapCaption(screen, &kb, QString(k)));
        ASSERT_TRUE(screen.tap(kb.ssInvio));
    };
}

// The first article on the receipt by its key, then its quantity and price panel opened by a
// finger on the line: a tap selects it, a tap on the selected line opens it (a finger's two taps
// rarely land as one double click).
void openTheLinesPanel(TouchScreen& screen, PrincipaleCassa& till) {
    QPushButton* product = firstProductKey(till);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(screen.tap(product));
    ASSERT_EQ(till.Scontrino->model().count(), 1);
    ASSERT_EQ(screen.untouchable(till.Scontrino).toStdString(), "");
    const QRect line = till.Scontrino->visualRect(till.Scontrino->QTreeView::model()->index(0, 0));
    for (int tap = 0; tap < 2 && !till.FramePeso->isVisible(); ++tap)
        screen.tapAt(till.Scontrino->viewport()->mapToGlobal(line.center()));
    ASSERT_TRUE(till.FramePeso->isVisible()) << "two taps on the line open its panel";
}

}  // namespace

// The product keys are made at run time, after the panels: a panel that opens has to come in front
// of them, or its fields and keys lie under the keys of the page.
TEST(TouchTillRoad, ALinesQuantityAndPricePanelOpensInFrontOfTheProductKeys) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    ASSERT_NO_FATAL_FAILURE(openTheLinesPanel(screen, *till));
    for (QWidget* w : std::initializer_list<QWidget*>{till->TextPesoMan, till->TextPrezzoMan, till->CmdConfermaPeso, till->CmdAnnullaPeso})
        EXPECT_EQ(screen.untouchable(w).toStdString(), "") << w->objectName().toStdString();
    screen.saveScreenshot("till-line-quantity-price");
    ASSERT_TRUE(screen.tap(till->CmdConfermaPeso));
    EXPECT_FALSE(till->FramePeso->isVisible());
}

// A return by touch from the till's return key, its windows scripted by the road: it goes through
// once, every window scripted came, and the return window closed.
static void returnByTouch(const std::function<void(TouchScreen&, ModalScript&, const QString& barcode)>& road) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    const QString barcode = stockedBarcode();
    ASSERT_FALSE(barcode.isEmpty());
    ModalScript script;
    road(station.screen, script, barcode);
    ASSERT_TRUE(station.screen.tap(drawnKey(*till, till->CmdReso, 8)));
    QStringList shown;
    for (const ShownDialog& d : script.shown()) shown << d.name + ": " + d.texts.value("LblTitolo") + d.texts.value("lblMsg");
    EXPECT_EQ(script.pending(), 0) << shown.join(" / ").toStdString();
    EXPECT_FALSE(isFormLoaded("FrmReso")) << shown.join(" / ").toStdString();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE Causale = 'Reso' AND CodBarre = ?", {barcode}).toInt(), 1);
}

// Without a scanner the barcode is typed on the keyboard the touched box brings: the window reads
// it when the keyboard gives it back; its confirmation key, touched before an article is read,
// does nothing.
TEST(TouchTillRoad, AReturnWhoseBarcodeIsTypedOnTheKeyboard) {
    returnByTouch([](TouchScreen& screen, ModalScript& script, const QString& barcode) {
        script.expect("FrmReso").then([&screen, barcode](Form& f) {
            auto& w = static_cast<FrmReso&>(f);
            EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));  // nothing read yet: nothing happens
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(screen.tap(w.TxtResoCodBarre));
            EXPECT_EQ(w.TxtResoCodBarre->text().toStdString(), barcode.toStdString());
            EXPECT_TRUE(w.cmdConferma->isEnabled()) << "the typed barcode is read";
            EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));
        });
        script.expect("frmTastiera").then(typing(screen, barcode));
        script.expect("frmInfo");                      // the quantity back in stock
        script.expect("FrmNewMsgBox").click("CmdOk");  // the till's return receipt printed
    });
}

// The amount typed after the barcode: back from the keyboard of the amount the article has to be
// read again; the barcode box touched again and its keyboard confirmed as it stands reads it
// again, and the return goes through with the amount typed.
TEST(TouchTillRoad, AReturnsAmountTypedAfterItsBarcodeThenTheBarcodeConfirmedAgain) {
    returnByTouch([](TouchScreen& screen, ModalScript& script, const QString& barcode) {
        script.expect("FrmReso").then([&screen](Form& f) {
            auto& w = static_cast<FrmReso&>(f);
            EXPECT_TRUE(screen.tap(w.TxtResoCodBarre));
            EXPECT_TRUE(w.cmdConferma->isEnabled()) << "the typed barcode is read";
            EXPECT_TRUE(screen.tap(w.TxtImportoReso));
            EXPECT_EQ(w.TxtImportoReso->text().toStdString(), "1,50");
            EXPECT_FALSE(w.cmdConferma->isEnabled()) << "back from the amount's keyboard the article is read again";
            EXPECT_TRUE(screen.tap(w.TxtResoCodBarre));
            EXPECT_TRUE(w.cmdConferma->isEnabled()) << "the barcode confirmed again on the keyboard is read";
            EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));
        });
        script.expect("frmTastiera").then(typing(screen, barcode));
        script.expect("frmTastiera").then(typing(screen, QStringLiteral("1,50")));
        script.expect("frmTastiera").then([&screen](Form& f) { ASSERT_TRUE(screen.tap(static_cast<frmTastiera&>(f).ssInvio)); });
        script.expect("frmInfo");
        script.expect("FrmNewMsgBox").click("CmdOk");
    });
}

// The refund typed on the keyboard of its box: the keyboard stands clear of the box, the box opens
// on "0" and a "1" typed over it is 1. Back from each keyboard the article is read again on the
// barcode box's own keyboard before the confirmation, which then goes through.
TEST(TouchTillRoad, AReturnsRefundTypedOnAKeyboardClearOfItsBox) {
    returnByTouch([](TouchScreen& screen, ModalScript& script, const QString& barcode) {
        // The script runs after this road returns: the window found is kept beside it.
        auto window = std::make_shared<QPointer<FrmReso>>();
        script.expect("FrmReso").then([&screen, window](Form& f) {
            auto& w = static_cast<FrmReso&>(f);
            *window = &w;
            EXPECT_TRUE(screen.tap(w.TxtResoCodBarre));
            EXPECT_EQ(w.TxtImportoReso->text().toStdString(), "0") << "the refund opens on 0";
            EXPECT_TRUE(screen.tap(w.TxtImportoReso));
            EXPECT_EQ(w.TxtImportoReso->text().toStdString(), "1");
            EXPECT_FALSE(w.cmdConferma->isEnabled()) << "back from the refund's keyboard the article is read again";
            EXPECT_TRUE(screen.tap(w.TxtResoCodBarre));
            EXPECT_TRUE(w.cmdConferma->isEnabled());
            EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));
        });
        const auto confirmAsItStands = [&screen](Form& f) { ASSERT_TRUE(screen.tap(static_cast<frmTastiera&>(f).ssInvio)); };
        script.expect("frmTastiera").then(typing(screen, barcode));
        // A keyboard that types into the refund lies clear of its box.
        const auto clearOfTheBox = [&screen, window](const QString& keys) {
            return [&screen, window, keys](Form& f) {
                ASSERT_TRUE(*window);
                QLineEdit* refund = (*window)->TxtImportoReso;
                const QRect box(refund->mapToGlobal(QPoint(0, 0)), refund->size());
                EXPECT_FALSE(f.frameGeometry().intersects(box)) << "keyboard " << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
                                                                 << f.frameGeometry().width() << "x" << f.frameGeometry().height()
                                                                 << " over the box at " << box.x() << "," << box.y();
                screen.saveScreenshot("till-return-refund-keyboard");
                auto& kb = static_cast<frmTastiera&>(f);
                ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // clear all
                for (const QChar k : keys) ASSERT_TRUE(tapCaption(screen, &kb, QString(k)));
                ASSERT_TRUE(screen.tap(kb.ssInvio));
            };
        };
        script.expect("frmTastiera").then(clearOfTheBox("1"));
        script.expect("frmTastiera").then(confirmAsItStands);
        script.expect("frmInfo");
        script.expect("FrmNewMsgBox").click("CmdOk");
    });
}

// On an English station the panels and windows of the till's road show no system text in Italian.
TEST(TouchTillRoad, ThePanelsAndWindowsOfTheRoadInEnglish) {
    TouchStation station("CASSA", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    ASSERT_NO_FATAL_FAILURE(openTheLinesPanel(screen, *till));
    EXPECT_EQ(italianSystemTexts(till->FramePeso).join('\n').toStdString(), "");
    ASSERT_TRUE(screen.tap(till->CmdConfermaPeso));
    EXPECT_EQ(italianSystemTexts(till, {"CmdProdotto", "CmdSelRep", "LblRepPag", "CbMagazzino", "Scontrino"}).join('\n').toStdString(),
              "");

    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        EXPECT_EQ(italianSystemTexts(&w, {"CmbProdotti"}).join('\n').toStdString(), "");
        EXPECT_FALSE(w.windowTitle().startsWith("Reso Merce")) << w.windowTitle().toStdString();
        EXPECT_TRUE(screen.tap(w.TxtQtaReso));
        EXPECT_TRUE(screen.tap(drawnKey(w, w.CmeEsci, 2)));
    });
    script.expect("frmTastiera").then([&](Form& f) {
        EXPECT_EQ(italianSystemTexts(&f, {"lblDigitazione"}).join('\n').toStdString(), "");
        ASSERT_TRUE(screen.tap(static_cast<frmTastiera&>(f).ssInvio));
    });
    ASSERT_TRUE(screen.tap(drawnKey(*till, till->CmdReso, 8)));
    EXPECT_EQ(script.pending(), 0);
}

// The product search lists the articles by name: the name column shows the demo's names whole in
// both layouts (every column was as wide as a price, "Acqua mine…").
TEST(TouchTillRoad, TheProductSearchShowsTheNamesWhole) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(station.screen.tap(drawnKey(*till, till->CmdCerca, 26)));
    ASSERT_TRUE(till->FrameCercaProdotti->isVisible());
    const ListModel& list = till->LstCercaProd->model();
    ASSERT_GT(list.count(), 0);
    const QFontMetrics metrics(till->LstCercaProd->font());
    const int shown = till->LstCercaProd->columnWidth(0);
    for (const ListItem& row : list.items())
        EXPECT_LE(metrics.horizontalAdvance(row.Text) + 12, shown) << row.Text.toStdString();
    station.screen.saveScreenshot("till-product-search");
    ASSERT_TRUE(station.screen.tap(till->CmdFrmCercaProd));
}

// The weight frame of a weighed article: the sale price proposed in the price box, the cost in its
// own box named by its caption; a weight with two decimal marks is no number and leaves the line
// as it was and the frame up.
TEST(TouchTillRoad, TheWeightFrameNamesTheCostAndRefusesAWeightThatIsNoNumber) {
    for (const bool english : {false, true}) {
        TouchStation station("CASSA", english ? englishStation : std::function<void(const QString&)>());
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
        ASSERT_NE(till, nullptr);
        TouchScreen& screen = station.screen;
        // The scanner reads the weighed article into the hidden scanner box of the active till.
        till->activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClicks(till->TxtBarCodeIntercettato, "8002345000075");
        QTest::keyClick(till->TxtBarCodeIntercettato, Qt::Key_Return);
        ASSERT_TRUE(till->FramePeso->isVisible());
        EXPECT_EQ(till->TextPrezzoMan->text(), "18");
        EXPECT_EQ(till->TxtCosto->text(), english ? "9.8" : "9,8");
        QLabel* caption = nullptr;
        for (auto* l : till->FramePeso->findChildren<QLabel*>())
            if (l->isVisible() && l->text().trimmed() == (english ? "Cost" : "Costo")) caption = l;
        ASSERT_NE(caption, nullptr) << "the cost box has no caption";
        const QRect box(till->TxtCosto->mapTo(till->FramePeso, QPoint(0, 0)), till->TxtCosto->size());
        const QRect named(caption->mapTo(till->FramePeso, QPoint(0, 0)), caption->size());
        EXPECT_TRUE(named.right() < box.left() && named.bottom() > box.top() && named.top() < box.bottom())
            << "the caption stands left of the cost box, on its row";
        EXPECT_EQ(screen.untouchable(till->TxtCosto).toStdString(), "");
        screen.saveScreenshot(english ? "till-weight-frame-en" : "till-weight-frame");
        ASSERT_TRUE(screen.tap(till->FramePeso));  // the till the scanner typed into takes the touch
        for (int k : {2, 11, 4, 9, 2, 11, 4, 9}) ASSERT_TRUE(screen.tap(till->Numerica[k]));
        EXPECT_EQ(till->TextPesoMan->text(), english ? "3.503.50" : "3,503,50");
        ASSERT_TRUE(screen.tap(till->CmdConfermaPeso));
        EXPECT_TRUE(till->FramePeso->isVisible());
        EXPECT_EQ(till->Scontrino->model().item(1).Text, "1");
        ASSERT_TRUE(screen.tap(till->CmdAnnullaPeso));
    }
}

// The keypad's decimal key reads the decimal mark it types: "," on an Italian station, "." on an
// English one.
TEST(TouchTillRoad, TheDecimalKeyReadsTheMarkItTypes) {
    for (const bool english : {false, true}) {
        TouchStation station("CASSA", english ? englishStation : std::function<void(const QString&)>());
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
        ASSERT_NE(till, nullptr);
        TouchScreen& screen = station.screen;
        const QString mark = english ? "." : ",";
        EXPECT_EQ(till->Numerica[11]->text().trimmed(), mark);
        ASSERT_TRUE(screen.tap(till->Numerica[1]));
        ASSERT_TRUE(screen.tap(till->Numerica[11]));
        ASSERT_TRUE(screen.tap(till->Numerica[4]));
        EXPECT_EQ(till->Scontrino->model().item(till->Scontrino->model().count()).cell(receipt::Importo).trimmed(), "2" + mark + "5");
    }
}

// The receipt list shows each line's amount (and so the closing "TOTALE euro" figure) whole
// inside the list on both screens, without scrolling.
TEST(TouchTillRoad, TheReceiptListShowsTheAmountColumn) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    QPushButton* product = firstProductKey(*till);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(screen.tap(product));
    ASSERT_EQ(till->Scontrino->model().count(), 1);
    QAbstractItemModel* shown = till->Scontrino->QTreeView::model();
    int amount = -1;
    for (int c = 0; c < shown->columnCount(); ++c)
        if (shown->headerData(c, Qt::Horizontal).toString() == "Importo") amount = c;
    ASSERT_GE(amount, 0);
    const QRect cell = till->Scontrino->visualRect(shown->index(0, amount));
    EXPECT_TRUE(till->Scontrino->viewport()->rect().contains(cell))
        << "amount at " << cell.left() << ".." << cell.right() << ", list " << till->Scontrino->viewport()->width();
    screen.saveScreenshot("till-receipt-columns");
}

// The video tab of a till without a web-cam shows the not-available picture, the same file on an
// Italian and an English station.
TEST(TouchTillRoad, TheVideoTabShowsTheNotAvailablePicture) {
    for (const bool english : {false, true}) {
        TouchStation station("CASSA", english ? englishStation : std::function<void(const QString&)>());
        SKIP_UNLESS_TOUCH_SCREEN(station);
        if (station.screen.isLayout800()) GTEST_SKIP() << "the 800x600 till has no picture area";
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
        ASSERT_NE(till, nullptr);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // no web-cam
        QTabBar* bar = till->SSTabMultimediale->tabBar();
        station.screen.tapAt(bar->mapToGlobal(bar->tabRect(2).center()));
        EXPECT_EQ(script.pending(), 0);
        const QString expected = platform::localPath(station.home + "\\Images\\Servizio\\ImgNoDisponibile.jpg");
        ASSERT_TRUE(QFileInfo(expected).isFile()) << expected.toStdString();
        EXPECT_EQ(till->PictureVideo->pixmap().toImage(), QPixmap(expected).toImage()) << (english ? "English" : "Italian");
    }
}
