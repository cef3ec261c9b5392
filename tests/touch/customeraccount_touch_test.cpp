// The customer account by touch on the demo station: the main menu's key opens it, a finger
// taps the barcode box and a product is read, a deposit is typed on the on-screen keyboard and
// the balance follows, "Esci" closes it on the master.
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/dialogs/keyboard.h"
#include "core/settings/interfacesettings.h"
#include "layoutcheck.h"
#include "listheadings.h"
#include "modalscript.h"
#include "mainwindow/frmprincipale.h"
#include "customeraccountroad.h"
#include "touchstation.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(TouchCustomerAccount, ALineReadAndADepositTyped) {
    TouchStation station("BOOKING");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QString barcode = accountBarcode();
    ASSERT_FALSE(barcode.isEmpty());
    CassaCliente* w = openCustomerAccount(station.screen);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(layoutFaults(w, station.screen.screenRect()), QStringList());

    // With the on-screen keyboard on, a finger on the barcode box brings it up; the reader types.
    {
        ModalScript keyboard;
        keyboard.expect("frmTastiera").then([&](Form& f) { EXPECT_TRUE(station.screen.tap(static_cast<frmTastiera&>(f).cmdConferma)); });
        ASSERT_TRUE(station.screen.tap(w->TxtCodiceBarre));
        EXPECT_EQ(keyboard.pending(), 0);
    }
    w->activateWindow();
    w->TxtCodiceBarre->setFocus();
    station.screen.type(barcode);
    station.screen.press(Qt::Key_Return);
    ASSERT_EQ(w->Lines->model().count(), 1);
    const QString total = w->Lines->model().item(1).cell(accountline::Totale);
    EXPECT_EQ(w->lblTotaleConto->text(), total);

    // The station's on-screen keyboard takes the deposit.
    ModalScript script;
    script.expect("frmTastiera").then([&](Form& f) {
        auto& kb = static_cast<frmTastiera&>(f);
        EXPECT_TRUE(station.screen.tap(kb.key("ssNumeri(1)")));
        EXPECT_TRUE(station.screen.tap(kb.cmdConferma));
    });
    ASSERT_TRUE(station.screen.tap(w->TxtAcconto2));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w->TxtAcconto2->text(), "1");
    EXPECT_EQ(w->TxtSaldo->text(), amountText(amountFromText(total) - platform::Currency::fromText("1"), false));
    station.screen.saveScreenshot("customeraccount");

    ASSERT_TRUE(station.screen.tap(drawnKey(*w, w->CmdEsci, 7)));
    EXPECT_FALSE(isFormLoaded("CassaCliente"));
}

// The card search and the card list's keys by touch on a till without the booking part: the
// "Ricerca" page laid out, a search run with its count, "Elimina" with no card ticked says so,
// each tab of the lists laid out.
TEST(TouchCustomerAccount, CardSearchAndTheListsPanels) {
    TouchStation station("BOOKING");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    ::station().bookingPart = false;
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdCassaCliente")));
    auto* w = dynamic_cast<CassaCliente*>(formregistry::find("CassaCliente"));
    ASSERT_NE(w, nullptr);
    w->raise();

    QTabBar* search = w->SSTab1->tabBar();
    // Every tab a finger can reach says what it holds.
    for (int i = 0; i < search->count(); ++i)
        if (search->isTabVisible(i)) EXPECT_FALSE(search->tabText(i).trimmed().isEmpty()) << "tab " << i;
    station.screen.tapAt(search->mapToGlobal(search->tabRect(1).center()));
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(layoutFaults(w, station.screen.screenRect()), QStringList());
    ASSERT_TRUE(station.screen.tap(w->CmdCerca));
    EXPECT_TRUE(w->lblIndicazioni[7]->text().startsWith("Totale Schede: "));
    EXPECT_EQ(w->lblIndicazioni[7]->text(), "Totale Schede: " + QString::number(w->ListaSkRicerca->model().count()));

    // The columns offered to search the consumption: all but the last, the customer.
    for (int panel : {2, 3}) {
        QStringList offered;
        for (int i = 0; i < w->CmbCampiRicerca[panel]->count(); ++i) offered << w->CmbCampiRicerca[panel]->itemText(i);
        EXPECT_EQ(offered.join(", ").toStdString(), "Data, Ora, Qtà, Descrizione, Totale, IdMov, IdMovScheda") << panel;
    }

    QTabBar* lists = w->SSTab3->tabBar();
    for (int tab : {2, 1, 0}) {
        station.screen.tapAt(lists->mapToGlobal(lists->tabRect(tab).center()));
        ASSERT_EQ(w->SSTab3->currentIndex(), tab);
        EXPECT_EQ(layoutFaults(w, station.screen.screenRect()), QStringList()) << tab;
    }
    for (int i = 1; i <= w->SchedeCliente->model().count(); ++i) w->SchedeCliente->model().item(i).Checked = false;
    ModalScript script;
    script.expect("frmInfo");
    ASSERT_TRUE(station.screen.tap(w->CmdEliminaScheda));
    EXPECT_EQ(script.pending(), 0);
}

// The on-screen keyboard key shows its picture (it was a blank key, and every load and touch logged
// that it could not take one), and a touch turns the keyboard off and on.
TEST(TouchCustomerAccount, TheKeyboardKeyShowsWhetherTheKeyboardIsOn) {
    TouchStation station("BOOKING");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    CassaCliente* w = openCustomerAccount(station.screen);
    ASSERT_NE(w, nullptr);
    auto* key = w->findChild<QLabel*>("ImgKeyVirtual");
    ASSERT_NE(key, nullptr) << "the keyboard key is a picture";
    const QImage before = key->pixmap().toImage();
    EXPECT_FALSE(before.isNull());
    const bool on = interfaceSettings().TastieraVirtualeAttiva;
    ModalScript script;
    script.expect("frmInfo").optional();
    ASSERT_TRUE(station.screen.tap(key));
    EXPECT_NE(interfaceSettings().TastieraVirtualeAttiva, on);
    EXPECT_NE(key->pixmap().toImage(), before) << "the picture follows the keyboard's state";
    EXPECT_FALSE(station.errors().contains("ImgKeyVirtual")) << station.errors().toStdString();
    w->Unload();
}

// A product picked into the account by touch, its figures typed on the number pad of the change
// panel: the line and the total owe the discounted amount, the VAT box shows the VAT it holds.
TEST(TouchCustomerAccount, ALineDiscountTypedOnTheChangePanel) {
    TouchStation station("BOOKING");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    CassaCliente* w = openCustomerAccount(station.screen);
    ASSERT_NE(w, nullptr);
    TouchScreen& screen = station.screen;
    // The products' tab, then the first genre with products.
    for (QWidget* p = w->ListProdotti->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(p);
            if (i < 0) continue;
            screen.tapAt(tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(i).center()));
            break;
        }
    for (int g = 0; g <= 5 && w->ListProdotti->model().count() == 0; ++g)
        if (w->cmdGenere[g]->isVisible()) ASSERT_TRUE(screen.tap(w->cmdGenere[g]));
    ASSERT_GT(w->ListProdotti->model().count(), 0);
    const QRect row = w->ListProdotti->visualRect(w->ListProdotti->QTreeView::model()->index(0, 1));
    screen.tapAt(w->ListProdotti->viewport()->mapToGlobal(row.center()));
    ASSERT_TRUE(w->FrCliente[0]->isVisible()) << "the change panel";
    const platform::Currency price = amountFromText(w->TxtImporto->text());
    const int rate = static_cast<int>(FormattaNumero(w->ListProdotti->model().item(1).cell(10), false));

    // A finger on each box of the panel brings up the number pad aimed at it, and the figure is
    // typed there: the station has no other keys. The quantity and the amount are typed as they
    // stand, the discount 10.
    const auto typeOnPad = [&](QLineEdit* box, const QString& figure) {
        ModalScript pad;  // strict: nothing else shown
        pad.expect("frmTastiera").then([&](Form& f) {
            auto& kb = static_cast<frmTastiera&>(f);
            EXPECT_EQ(kb.NomeDestinazione(), box->objectName());
            EXPECT_FALSE(kb.frAlfabeto->isEnabled()) << "the number pad, no letters";
            EXPECT_TRUE(kb.frNumeri->isEnabled());
            ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // Cancella tutto
            for (const QChar k : figure) ASSERT_TRUE(tapCaption(screen, &kb, QString(k))) << QString(k).toStdString();
            ASSERT_TRUE(screen.tap(kb.ssInvio));
        });
        ASSERT_TRUE(screen.tap(box));
        EXPECT_EQ(pad.pending(), 0) << box->objectName().toStdString() << " brings up no number pad";
        EXPECT_EQ(box->text(), figure) << box->objectName().toStdString();
    };
    typeOnPad(w->TxtQuantita, w->TxtQuantita->text());
    typeOnPad(w->TxtImporto, w->TxtImporto->text());
    typeOnPad(w->TxtScontoProdotto, QStringLiteral("10"));
    ASSERT_TRUE(screen.tap(w->CmdConfermaCambio));
    ASSERT_EQ(w->Lines->model().count(), 1);
    const platform::Currency owed = centsHalfEven(price * 0.9);
    EXPECT_EQ(w->Lines->model().item(1).cell(accountline::Totale), amountText(owed, true)) << "price " << amountText(price, true).toStdString();
    EXPECT_EQ(w->lblTotaleConto->text(), amountText(owed, true));
    // The VAT the owed amount holds at the department's rate.
    const ListModel& vat = w->ListaIva->model();
    ASSERT_EQ(vat.count(), 1);
    EXPECT_EQ(amountFromText(vat.item(1).cell(1)), centsHalfEven(owed * rate / (100 + rate))) << "rate " << rate;
    // The rate and its VAT read whole, both columns in view.
    EXPECT_EQ(cutHeadings(w->ListaIva) + cutCells(w->ListaIva) + columnsOutOfView(w->ListaIva), QStringList());
    station.screen.saveScreenshot("customeraccount-line-discount");
}
