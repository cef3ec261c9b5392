// The shop till's day on a station that works as a till (CASSA), by touch on the run's screen, in
// Italian and in English: a sale with change, a weighed article sold by its code typed on the
// keypad and its weight typed in the weight frame, a discount, a sale paid part in meal tickets
// and the rest in cash, a sale at three VAT rates less a discount on its subtotal, a return, the fiscal daily closure and a sale after it; then the receipt
// history read back (the weighed receipt's items, the day's discount) and the books checked
// against every reader.
#include "businessday.h"
#include "invariants.h"

#include "cashdesk/base/cashdeskstate.h"
#include "core/forms/form.h"
#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "mainwindow/frmprincipale.h"
#include "masterdata/paymentforms.h"
#include "modalscript.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr const char* kWeighed = "8002345000075";  // Mortadella Bologna IGP, 18,00 the KG, in stock 4,5

// Types a figure on the till's keypad, one touch a character.
void typeOnKeypad(TouchScreen& screen, PrincipaleCassa& till, const QString& figure) {
    for (QChar c : figure) {
        QPushButton* key = keypadKey(till, QString(c));
        if (!key && (c == ',' || c == '.')) key = keypadKey(till, QString(c == ',' ? '.' : ','));
        ASSERT_NE(key, nullptr) << "keypad key " << QString(c).toStdString();
        ASSERT_TRUE(screen.tap(key));
    }
}

// The weighed article: its code read by the scanner, the weight typed over the frame's box and
// confirmed; the line then waits on the till for the sale's close.
void enterWeighedArticle(BusinessDay& day, const QString& weight) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = day.station.screen;
    QTest::keyClicks(till->TxtBarCodeIntercettato, kWeighed);
    QTest::keyClick(till->TxtBarCodeIntercettato, Qt::Key_Return);
    ASSERT_FALSE(till->FramePeso->isHidden()) << "the weight frame for the code read";
    ASSERT_TRUE(screen.tap(till->FramePeso));  // the till the scanner typed into takes the touch
    day.ledger.same("documents", "weight frame names the price by its unit", till->FramePeso->title(),
                    "Mortadella Bologna IGP   " + QString(day.ledger.language() == "English" ? "18.00 " : "18,00 ") +
                        Traduci("al %1").arg("KG"));
    typeOnKeypad(screen, *till, weight);
    day.station.screen.saveScreenshot(day.shotName("weight frame"));
    ASSERT_TRUE(screen.tap(till->CmdConfermaPeso));
    ASSERT_TRUE(till->FramePeso->isHidden());
}

// The takings summary ("Analisi Vendite" of the main window) searched on the day, reached by the
// till's way to the main window, then the till again: the receipts' taxable amount and VAT, and the
// takings by payment form (by the form's name).
struct TakingsFigures {
    platform::Currency taxable, vat;
    QMap<QString, platform::Currency> payments;
};
TakingsFigures takingsSummaryFigures(BusinessDay& day) {
    TakingsFigures out;
    PrincipaleCassa* till = tillWindow();
    EXPECT_NE(till, nullptr);
    if (!till) return out;
    TouchScreen& screen = day.station.screen;
    EXPECT_TRUE(screen.tap("CmdOrdalis"));
    auto* main = dynamic_cast<frmPrincipale*>(formregistry::find("frmPrincipale"));
    EXPECT_NE(main, nullptr);
    if (!main) return out;
    main->clickButton("CmdVenditaCassa");
    Form* w = formregistry::find(screen.isLayout1024() ? "RiepilogoIncassi" : "RiepilogoIncassi800x600");
    EXPECT_NE(w, nullptr);
    if (w) {
        w->controlAs<QPushButton>("CmdCerca")->click();
        out.taxable = moneyIn(w->controlAs<QLabel>("LblTotImpScontrini")->text());
        out.vat = moneyIn(w->controlAs<QLabel>("LblIvaScontrini")->text());
        for (const ListItem& row : w->controlAs<ListView>("ListaformePagamento")->model().items())
            out.payments[row.Text.trimmed()] += moneyIn(row.SubItems(1));
        screen.saveScreenshot(day.shotName("takings summary"));
        w->controlAs<QPushButton>("Uscita")->click();
    }
    main->Hide();
    till->Show();
    return out;
}

// A product's code read by the scanner.
void enterCode(BusinessDay& day, const QString& code) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    QTest::keyClicks(till->TxtBarCodeIntercettato, code);
    QTest::keyClick(till->TxtBarCodeIntercettato, Qt::Key_Return);
}

// A sale at three VAT rates with a discount on its subtotal: a beer (22 %), a cheese (4 %), the
// weighed mortadella and an amount typed on the page's department (10 %), 24,20, less 2,00. The
// discount is taken off each rate in proportion to its lines, the cents left over to the largest
// remainders (0,33 off 4,00 at 22 %, 0,74 off 8,90 at 4 %, 0,93 off 11,30 at 10 %): the takings
// summary's taxable amount grows by 3,28 + 8,56 + 5,73 + 4,55 - 0,27 - 0,71 - 0,85 = 20,29 and its
// VAT by 1,91 (the whole discount off 10 % gave 20,30 and 1,90).
void discountOverThreeRates(BusinessDay& day) {
    const TakingsFigures before = takingsSummaryFigures(day);
    if (testing::Test::HasFatalFailure()) return;
    enterCode(day, "8001234000035");  // Birra in bottiglia 33cl, 4,00
    enterCode(day, "8002345000037");  // Parmigiano Reggiano 24 mesi 300 g, 8,90
    if (testing::Test::HasFatalFailure()) return;
    enterWeighedArticle(day, day.typed("0,35"));  // 6,30
    if (testing::Test::HasFatalFailure()) return;
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    const QString department = DbBar.scalar("SELECT Iva FROM Reparti WHERE Cod = ?", {cashDeskState().RepartoSelezionato}).toString();
    ASSERT_EQ(department.toDouble(), 10.0) << "the page's department, where the typed amount goes";
    typeOnKeypad(day.station.screen, *till, day.typed("5,00"));
    ASSERT_TRUE(day.station.screen.tap(till->Invio));
    day.tillSale({}, "discount over three VAT rates", day.typed("2,00"), {}, 0);
    if (testing::Test::HasFatalFailure()) return;
    day.ledger.same("documents", "sale at three rates less its discount", "total " + money(day.issued.last().total), "total 22.20");
    const TakingsFigures after = takingsSummaryFigures(day);
    day.ledger.same("readers", "takings summary taxable: a discount spread over its rates", "taxable grew by", after.taxable - before.taxable,
                    "the rates' shares", platform::Currency::fromText("20.29"));
    day.ledger.same("readers", "takings summary VAT: a discount spread over its rates", "VAT grew by", after.vat - before.vat,
                    "the rates' shares", platform::Currency::fromText("1.91"));
}

// A sale of the first page's products paid part in meal tickets, the rest in cash: the cash
// handed over typed on the keypad (when given), "Pagamento Carte", its ticket key, the tickets'
// amount typed on the keypad and confirmed; the change is what the cash leaves after the rest.
void mealTicketSale(BusinessDay& day, const QList<int>& products, const QString& tickets, const QString& cash = {}) {
    const TakingsFigures before = takingsSummaryFigures(day);
    const qsizetype first = day.issued.size();
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = day.station.screen;
    QList<QPushButton*> keys;
    for (int i : till->CmdProdotto.indices())
        if (till->CmdProdotto[i]->isVisible() && !till->CmdProdotto[i]->text().trimmed().isEmpty()) keys << till->CmdProdotto[i];
    for (int index : products) ASSERT_TRUE(screen.tap(keys.value(index)));
    IssuedDocument d{IssuedDocument::TillReceipt, "sale part in meal tickets"};
    for (const ListItem& row : till->Scontrino->model().items()) {
        const QString barcode = DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = ?", {row.SubItems(3).trimmed()}).toString();
        day.tillSold[barcode] += moneyIn(row.Text).toDouble();
        d.rows << IssuedDocument::Row{row.SubItems(1), row.Text, moneyIn(row.SubItems(2)), moneyIn(row.SubItems(4))};
    }
    d.total = moneyIn(till->lblTotalePagare->text());
    if (!cash.isEmpty()) typeOnKeypad(screen, *till, cash);
    {
        ModalScript script;
        script.expect("FormePagamento").then([&](Form& f) {
            QPushButton* key = static_cast<FormePagamento&>(f).CmdConfermaPagamento.find(4);  // Ticket
            ASSERT_NE(key, nullptr);
            d.payment = key->text();
            ASSERT_TRUE(screen.tap(drawnKey(f, key, 4)));
        });
        ASSERT_TRUE(screen.tap(till->CmdFormePagamento));
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_TRUE(till->FrTicket->isVisible()) << "the meal tickets' amount asked";
    typeOnKeypad(screen, *till, tickets);
    ASSERT_TRUE(screen.tap(till->CmdConfermaTicket));
    day.ledger.holds("documents", "till sale closed", !cashDeskState().TotaleNonEseguito, d.what + " not closed");
    d.cash = true;  // the rest is cash, printed so
    d.cashPaid = d.total - moneyIn(tickets);
    if (!cash.isEmpty()) {
        day.ledger.holds("documents", "change shown after the meal tickets", till->LblResto->isVisible(), "the change label is hidden");
        day.ledger.same("arithmetic", "till change = cash given - the rest after the meal tickets", "change \"" + till->LblResto->text() + "\"",
                        moneyIn(till->LblResto->text()), "given - (total - tickets)", moneyIn(cash) - *d.cashPaid);
    }
    day.issued << d;
    day.noteRows(first);
    screen.saveScreenshot(day.shotName(d.what));
    // The takings by payment form take each form's part of the receipt, as the books hold it.
    const TakingsFigures after = takingsSummaryFigures(day);
    day.ledger.same("readers", "takings summary under meal tickets, a sale part in cash", "meal tickets grew by",
                    after.payments.value(d.payment) - before.payments.value(d.payment), "tickets given", moneyIn(tickets));
    day.ledger.same("readers", "takings summary under cash, a sale part in meal tickets", "cash grew by",
                    after.payments.value(CercaNumFormaPagamento(1)) - before.payments.value(CercaNumFormaPagamento(1)), "the rest in cash", *d.cashPaid);
}

// The closing of the fiscal day from the main window, reached by the till's way out, then the till again.
void fiscalClosureFromTheTill(BusinessDay& day) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    day.fiscalReceiptsBeforeClosure = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toInt();
    day.fiscalOpenedAtClosure = day.fiscalReceiptsOpened();
    TouchScreen& screen = day.station.screen;
    ASSERT_TRUE(screen.tap(till->CmdEsci800->isVisible() ? static_cast<QWidget*>(till->CmdEsci800) : drawnKey(*till, till->Functions, 1)));
    auto* main = dynamic_cast<frmPrincipale*>(formregistry::find("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    ModalScript script;
    script.expect("MessChiusuraCassa").then([&](Form& f) {
        ASSERT_TRUE(screen.tap(drawnKey(f, f.controlAs<QPushButton>("cmdInviaComando"), 1)));
    });
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di eseguire la chiusura fiscale della Cassa?"
    main->clickButton("CmdChiusuraFiscale");
    EXPECT_EQ(script.pending(), 0);
    day.closedFiscalDay = true;
    main->Hide();
    till->Show();
}

QByteArray errorLogOf(const BusinessDay& day) {
    QFile f(day.station.home + "/DataBase/Errori.ini");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The receipt history read back from the till: the weighed receipt lists its weight, and the day's
// footer names the discounts the till showed; opening it logs no error.
void readTheHistory(BusinessDay& day, int weighedReceipt) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    const qsizetype logged = errorLogOf(day).size();
    platform::Currency discounts;
    for (const IssuedDocument& d : day.issued)
        if (d.kind == IssuedDocument::TillReceipt) discounts += d.discount;
    ModalScript script;
    script.expect("StoricoScontrino").then([&](Form& f) {
        auto& w = static_cast<StoricoScontrino&>(f);
        const ListModel& list = w.LstScontrini->model();
        int row = 0;
        for (int i = 1; i <= list.count() && row == 0; ++i)
            if (list.item(i).Text == QString::number(weighedReceipt)) row = i;
        ASSERT_GT(row, 0) << "the weighed receipt listed";
        const QRect r = w.LstScontrini->visualRect(w.LstScontrini->QTreeView::model()->index(row - 1, 0));
        day.station.screen.tapAt(w.LstScontrini->viewport()->mapToGlobal(r.center()));
        QStringList quantities;
        for (const ListItem& item : w.LstArticoli->model().items()) quantities << item.SubItems(2);
        day.ledger.holds("readers", "history lists the weight sold",
                         quantities.size() == 1 && moneyIn(quantities.value(0)) == platform::Currency::fromDouble(0.5),
                         "items' quantities \"" + quantities.join("\", \"") + "\", sold 0.5");
        const QString footer = w.LblTot->text();
        const QString shown = footer.mid(footer.lastIndexOf(':') + 1).trimmed();
        day.ledger.same("readers", "history footer's discount = discounts shown", "footer \"" + footer + "\"", moneyIn(shown),
                        "discounts shown", discounts);
        day.station.screen.saveScreenshot(day.shotName("history"));
        QWidget* leave = day.station.screen.find("LblPulsante(5)");
        ASSERT_NE(leave, nullptr);
        EXPECT_TRUE(day.station.screen.tap(leave));
    });
    QWidget* key = day.station.screen.find("cmdMinimizza");
    if (!key || !key->isVisible()) key = day.station.screen.find("LblPulsante(29)");
    if (!key || !key->isVisible()) till->cmdMinimizza->click();  // the 800x600 till hides the key
    else ASSERT_TRUE(day.station.screen.tap(key));
    EXPECT_EQ(script.pending(), 0);
    const QByteArray added = errorLogOf(day).mid(logged);
    day.ledger.holds("integrity", "history opens without an error line", added.isEmpty(),
                     "lines added to the error log: " + QString::fromLatin1(added));
}

class TillDay : public testing::TestWithParam<const char*> {};

TEST_P(TillDay, TheBooksBalance) {
    const QString language = QString::fromLatin1(GetParam());
    TouchStation station("CASSA", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ASSERT_NE(tillWindow(), nullptr);
    Ledger ledger(language, station.screen.sizeName(), false);
    BusinessDay day(station, ledger);

    day.tillSale({0, 1}, "cash sale with change", {}, "50", 0);
    day.tillSale({0, 1, 1}, "cash typed on the keypad before CASSA", {}, "20", 0, true);
    enterWeighedArticle(day, day.typed("0,5"));
    if (HasFatalFailure()) return;
    day.tillSale({}, "weighed article", {}, {}, 0);
    const int weighed = DbContabilitaCassa.scalar("SELECT MAX(NroScontrino) FROM Scontrini").toInt();
    ledger.same("documents", "weighed line charged at its weight", "total " + money(day.issued.last().total), "total 9.00");
    day.tillSale({2}, "sale with a discount", "0,50", {}, 0);
    mealTicketSale(day, {4, 5}, day.typed("2,00"));
    mealTicketSale(day, {4, 5}, day.typed("2,00"), "20");
    discountOverThreeRates(day);
    if (HasFatalFailure()) return;
    day.tillReturn(day.tillReturnArticle(), "1", "1,50");
    day.tillReturn(day.tillReturnArticle(), "1", "");
    readTheHistory(day, weighed);
    fiscalClosureFromTheTill(day);
    if (HasFatalFailure()) return;
    day.tillSale({1}, "sale after the daily closure", {}, {}, 0);

    checkTheBooks(day);
    std::cout << "The till's day (" << ledger.run().toStdString() << "):\n" << day.sheet().toStdString() << std::endl;
    ledger.close();
    if (const QString keep = qEnvironmentVariable("LEDGER_KEEP"); !keep.isEmpty())
        QProcess::execute("cp", {"-a", station.home, keep + "/till-" + ledger.run()});
}

INSTANTIATE_TEST_SUITE_P(Ledger, TillDay, testing::Values("Italiano", "English"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
