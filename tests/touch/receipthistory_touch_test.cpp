// The receipt history worked by touch on the demo till: the receipts key opens it over the till on
// the day's receipts, a finger on a receipt lists its items, "Esci" goes back to the till.
#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/featuretocome.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"
#include "listheadings.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchReceiptHistory, OpenedFromTheTillAReceiptShowsItsItems) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ASSERT_GT(ProdottiRam().ubound(), 2);
    const QDate today = station.clock.now().date();
    const RecordProdottoRam product = ProdottiRam()[1];
    for (int number : {1, 2}) {
        DbContabilitaCassa.exec("INSERT INTO Scontrini (Data, Ora, NroScontrino, Totale) VALUES (?, ?, ?, 3)",
                                {saleDateText(today), number == 1 ? "09:30:00" : "12:10:00", number});
        DbPuntoCassa.exec("INSERT INTO MovimentiScarico (DataDocumento, NumDocumento, CodBarre, Quantità, PrezzoVendita, CodCliente) "
                          "VALUES (?, ?, ?, ?, 3, 0)",
                          {today, "x*-" + QString::number(number), product.BarCode, number});
    }
    QStringList itemsSeen;
    clearFeaturesTouched();
    ModalScript script;
    script.expect("StoricoScontrino").then([&](Form& f) {
        auto& w = static_cast<StoricoScontrino&>(f);
        EXPECT_EQ(w.LstScontrini->model().count(), 2);
        // a finger on the first receipt
        const QRect row = w.LstScontrini->visualRect(w.LstScontrini->QTreeView::model()->index(0, 0));
        station.screen.tapAt(w.LstScontrini->viewport()->mapToGlobal(row.center()));
        itemsSeen << w.LblArticoliScontrino->text() << w.LstArticoli->model().item(1).SubItems(2);
        station.screen.saveScreenshot("receipt-history");
        QWidget* leave = station.screen.find("LblPulsante(5)");
        ASSERT_NE(leave, nullptr);
        EXPECT_TRUE(station.screen.tap(leave));
    });
    // The key, or its skin where the till draws it so; the 800x600 till hides it.
    // Looked for in the till: the main menu behind it has keys of the same names.
    Form* till = formByName("PrincipaleCassa");
    ASSERT_NE(till, nullptr);
    QWidget* key = till->findChild<QWidget*>("cmdMinimizza");
    if (!key || !key->isVisible()) key = till->findChild<QWidget*>("LblPulsante(29)");
    if (!key || !key->isVisible()) {
        auto* hidden = till->controlAs<QPushButton>("cmdMinimizza");
        ASSERT_NE(hidden, nullptr);
        hidden->click();
    } else {
        ASSERT_TRUE(station.screen.tap(key));
    }
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(itemsSeen.size(), 2);
    EXPECT_TRUE(itemsSeen[0].contains(QString::fromUtf8("N° 1 "))) << itemsSeen[0].toStdString();
    EXPECT_EQ(itemsSeen[1], "1");
    EXPECT_EQ(formregistry::find("StoricoScontrino"), nullptr);  // unloaded by "Esci"
    EXPECT_EQ(featuresTouched(), QStringList()) << featuresTouched().join(", ").toStdString();
}

// Opened over the till, the day's receipts show their whole amounts and headings.
TEST(TouchReceiptHistory, TheReceiptsAmountsAreShownWhole) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QDate today = station.clock.now().date();
    {
        // Written as the till books its receipts (the day's text, the total to the cent).
        platform::UnitOfWork uow(DbContabilitaCassa);
        qint32 number = 0;
        for (const char* total : {"50", "25", "1234.5"}) {
            ++number;
            writeTillReceipt(uow, QString(), {today, QString("1%1:00:00").arg(number), number, platform::Currency::fromText(total), QString()});
        }
        uow.commit();
    }
    // Opened twice: "Esci" keeps the list's widths, the next opening reads them back.
    for (int opening = 1; opening <= 2; ++opening) {
        QStringList cut;
        ModalScript script;
        script.expect("StoricoScontrino").then([&](Form& f) {
            auto& w = static_cast<StoricoScontrino&>(f);
            EXPECT_EQ(w.LstScontrini->model().count(), 3);
            cut << cutCells(w.LstScontrini) << cutHeadings(w.LstScontrini) << cutCells(w.ListaTurni) << cutHeadings(w.ListaTurni);
            station.screen.saveScreenshot(QString("receipt-history-amounts-%1").arg(opening));
            w.CmdEsci_Click();
        });
        Form* till = formByName("PrincipaleCassa");
        ASSERT_NE(till, nullptr);
        auto* key = till->controlAs<QPushButton>("cmdMinimizza");
        ASSERT_NE(key, nullptr);
        key->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(cut.isEmpty()) << "opening " << opening << ":\n" << cut.join("\n").toStdString();
    }
}
