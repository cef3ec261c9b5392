// A restaurant day worked by touch on the demo station, in both layouts: a table split in two
// parts, each settled by its fiscal receipt, and a second table settled by the bill's receipt
// key ("Ricevuta" on the 1024x768 bill, "Scontrino" on the 800x600 one). Then what the day left
// is read back: every receipt carries its own number, the order history carries the numbers,
// the sold dishes left stock once, and the restaurant takings count what was printed.
#include "core/base/inifiles.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/stationsettings.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "reports/solddishes/dayreportwindow.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/splitwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QPoint firstRow(ListView* list) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(0, 1));
    return list->viewport()->mapToGlobal(r.center());
}

struct Day {
    TouchStation& station;
    TouchScreen& screen() { return station.screen; }
    bool big() const { return station.screen.isLayout1024(); }
    QString orderWindow() const { return big() ? "frmPortateComanda" : "FrmPortateComanda800x600"; }
    QString billWindow() const { return big() ? "FrmNewConto" : "frmNewConto800x600"; }

    // Tagliatelle (12,00) and Margherita (7,00) for two covers, confirmed.
    void order(int table) {
        ModalScript script;
        script.expect(orderWindow()).then([&](Form& w) {
            ASSERT_TRUE(screen().tap("txtCoperti"));
            screen().type("2");
            for (const QString& caption : {"Primi", "Tagliatelle", "Pizze", "Margherita"}) ASSERT_TRUE(tapCaption(screen(), &w, caption));
            ASSERT_TRUE(tapCaption(screen(), &w, "Conferma"));
        });
        script.expect("frmInfo");
        ASSERT_TRUE(screen().tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0);
    }

    // The bill split in two parts, one dish each, each part's receipt issued.
    void split(int table) {
        ModalScript script;
        script.expect(orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen(), &w, "Conto")); });
        script.expect(billWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen(), &w, "Ripartizione")); });
        script.expect("FrmRipartisciRicFat").then([&](Form& f) {
            auto& w = static_cast<FrmRipartisciRicFat&>(f);
            ASSERT_TRUE(screen().tap(w.CmdNumero.at(1)));
            ASSERT_TRUE(screen().tap(w.CmdConfNumTavoli));
            ASSERT_TRUE(screen().tapAt(firstRow(w.lstRicevutaAllView)));
            ASSERT_TRUE(screen().tap(w.cmdTastoConto.at(1)));
            ASSERT_TRUE(screen().tapAt(firstRow(w.lstRicevutaAllView)));
            ASSERT_TRUE(screen().tap(w.cmdTastoConto.at(0)));
            ASSERT_TRUE(screen().tap(drawnKey(w, w.CmdStampaRicevuta, 1)));
            ASSERT_TRUE(screen().tap(drawnKey(w, w.CmdStampaRicevuta, 1)));
        });
        script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapCaption(screen(), &box, "No")); });
        for (int part = 0; part < 2; ++part)
            script.expect("frmemissionericevuta").then([&](Form& w) {
                auto* forms = w.findChild<QComboBox*>("Combo1");
                ASSERT_NE(forms, nullptr);
                if (forms->currentText().isEmpty()) forms->setCurrentIndex(0);
                ASSERT_TRUE(tapCaption(screen(), &w, "Stampa"));
            });
        ASSERT_TRUE(screen().tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0);
    }

    // The whole bill settled by the bill's receipt key; the receipt window's taxable and VAT
    // as shown (1024x768).
    void settle(int table, QString* taxable, QString* vat) {
        ModalScript script;
        script.expect(orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen(), &w, "Conto")); });
        if (big()) {
            script.expect(billWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen(), &w, "Ricevuta")); });
            script.expect("frmemissionericevuta").then([&](Form& w) {
                *taxable = w.findChild<QLineEdit*>("TxtImponibile")->text();
                for (QLineEdit* e : w.findChildren<QLineEdit*>())
                    if (e->objectName().startsWith("TxtTax") && e->isVisible()) *vat += e->text();
                ASSERT_TRUE(tapCaption(screen(), &w, "Stampa"));
            });
            script.expect("frmInfo");
        } else {
            script.expect(billWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen(), &w, Traduci("Scontrino"))); });
            script.expect("FormePagamento").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen(), &w, Traduci("Contante"))); });
        }
        ASSERT_TRUE(screen().tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0);
    }
};

QStringList column(platform::Database& db, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = db.query(sql, values);
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

TEST(TouchRestaurantDay, ReceiptsNumberedOnceHistoryStockAndTakingsAgree) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    fiscalDevice().RegCassaPresente = true;  // the 800x600 bill's "Scontrino"
    Day day{station};
    // The demo's dishes stand in the cash desk's stock (the restaurant-menu warehouse).
    const auto stock = [] {
        return column(DbBar, "SELECT Descrizione || ' ' || CAST(Quantità AS INTEGER) FROM Magazzino WHERE IdMagazzino = 100 AND "
                             "Descrizione IN ('Tagliatelle', 'Margherita') ORDER BY Descrizione");
    };
    ASSERT_EQ(stock(), QStringList({"Margherita 0", "Tagliatelle 0"}));
    const int movements = DbBar.scalar("SELECT COUNT(*) FROM MagazzinoMovimenti").toInt();

    const QString room = restaurantState().StanzaCorrente;
    const int first = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const int second = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ? AND NumTavolo > ?", {room, first}).toInt();
    ASSERT_GT(second, first);
    day.order(first);
    if (HasFatalFailure()) return;
    day.split(first);
    if (HasFatalFailure()) return;
    day.order(second);
    if (HasFatalFailure()) return;
    QString taxable, vat;
    day.settle(second, &taxable, &vat);
    if (HasFatalFailure()) return;
    EXPECT_EQ(loadedBillForm(day.big()), nullptr);
    EXPECT_TRUE(tablePlanForm().isVisible());
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 0);

    // Three receipts, three numbers, the counter on the next one.
    const QStringList numbers = column(dbContabilita, "SELECT CodRicevuta FROM RicevuteStFiscale ORDER BY rowid");
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 3) << numbers.join(" ").toStdString();
    const QString yy = QString::number(station.clock.now().date().year() % 100).rightJustified(2, '0');
    EXPECT_EQ(numbers, QStringList({"1/" + yy, "2/" + yy, "3/" + yy}));
    EXPECT_EQ(dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toInt(), 4);
    // Each dish sold is in the order history once, under its receipt's number (the 800x600 bill
    // names the dishes in full).
    const QString pasta = day.big() ? "Tagliatelle" : QString::fromUtf8("Tagliatelle al ragù");
    const QString pizza = day.big() ? "Margherita" : "Pizza Margherita";
    EXPECT_EQ(column(dbContabilita, "SELECT cod_fattura_ricevuta || ' ' || descrizionepiatto FROM StoricoComande ORDER BY rowid")
                  .join(", ")
                  .toStdString(),
              QStringList({numbers[0] + " " + pasta, numbers[1] + " " + pizza, numbers[2] + " " + pasta, numbers[2] + " " + pizza})
                  .join(", ")
                  .toStdString());
    // Stock: two of each dish, one movement per line sold.
    EXPECT_EQ(stock().join(", ").toStdString(), "Margherita -2, Tagliatelle -2");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM MagazzinoMovimenti").toInt(), movements + 4);
    // The Italian receipt of 19,00 shows its rows' total under "Totale", and no VAT line.
    if (day.big()) {
        EXPECT_EQ(taxable, "19,00");
        EXPECT_EQ(vat, "");
    }

    // The restaurant takings: the fiscal printer's frame shows the 38,00 printed, counted once.
    QString printed, covers, takings, served;
    ModalScript script;
    script.expect("RiepilogoSpese").then([&](Form& f) {
        auto& w = static_cast<RiepilogoSpese&>(f);
        w.CmdCerca->click();
        printed = w.LblTotScontrini->text();
        covers = w.LblTotCopSco->text();
        takings = w.LblTotaleIncasso->text();
        w.CmdStatistiche->click();
        w.CmdEsci->click();
    });
    script.expect("frmRapportoVenduto").then([&](Form& f) {
        served = static_cast<frmRapportoVenduto&>(f).LblTotCopertiServiti->text();
        f.Unload();
    });
    tablePlanForm().CmdCorrispettivi->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(printed, "38,00");
    EXPECT_EQ(covers, "4");
    EXPECT_EQ(takings, "Totale Incasso: 38,00 €");
    EXPECT_EQ(served, "4");
}

// The same station in English: the dish keys of the order window list the category's dishes and
// take the order; the pre-bill reaches its printer (the demo names the pre-bill centre with the
// Italian keyword); the invoice carries the 10 % VAT of the dishes.
TEST(TouchRestaurantDay, EnglishStationOrdersPreBillsAndChargesVat) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ASSERT_FALSE(::station().italian());
    Day day{station};
    TouchScreen& screen = station.screen;
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    // A key shown with the Italian text or its translation.
    const auto tapWord = [&](Form& w, const QString& italian) {
        QString why;
        QWidget* key = shownWithCaption(screen, &w, italian, &why);
        if (!key) key = shownWithCaption(screen, &w, Traduci(italian), &why);
        if (!key) {
            ADD_FAILURE() << "no key " << italian.toStdString() << " / " << Traduci(italian).toStdString() << " (" << why.toStdString() << ")";
            return false;
        }
        return screen.tap(key);
    };
    {
        ModalScript script;
        script.expect(day.orderWindow()).then([&](Form& w) {
            ASSERT_TRUE(screen.tap("txtCoperti"));
            screen.type("2");
            for (const QString& caption : {"Primi", "Tagliatelle", "Pizze", "Margherita"}) ASSERT_TRUE(tapWord(w, caption));
            ASSERT_TRUE(tapWord(w, "Conferma"));
        });
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(column(dbZorid, "SELECT CodPiatto FROM TabellaOrdiniCucina ORDER BY rowid").size(), 2);

    const auto queued = [] {
        int n = 0;
        for (platform::Database* db : {&DbTarvo, &DbTarvoLocale})
            if (db->isOpen()) n += db->scalar("SELECT COUNT(*) FROM CodaComandi WHERE NomeFile LIKE '%Preconto%'").toInt();
        return n;
    };
    const int before = queued();
    {
        ModalScript script;
        script.expect(day.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Conto")); });
        if (day.big()) {
            script.expect(day.billWindow()).then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Preconto")); });
            script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapWord(box, "Si")); });
        } else {
            script.expect(day.billWindow()).then([&](Form& w) {
                ASSERT_TRUE(tapWord(w, "Preconto"));
                ASSERT_TRUE(tapWord(w, "Stampa"));
            });
        }
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(queued(), before + 1);

    if (!day.big()) {
        // The 800x600 bill settled with its fiscal receipt key: back on the plan, the table free,
        // the receipt recorded under its number.
        fiscalDevice().RegCassaPresente = true;
        ModalScript script;
        script.expect(day.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Conto")); });
        script.expect(day.billWindow()).then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Scontrino")); });
        script.expect("FormePagamento").then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Contante")); });
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(tablePlanForm().isVisible());
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 0);
        EXPECT_EQ(column(dbContabilita, "SELECT CodRicevuta FROM RicevuteStFiscale").size(), 1);
        EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande").toInt(), 2);
        return;
    }
    QString taxable, vat;
    ModalScript script;
    script.expect(day.orderWindow()).then([&](Form& w) {
        ASSERT_TRUE(tapWord(w, "Conto"));
        w.findChild<QPushButton*>("SSAnnulla")->click();
    });
    script.expect(day.billWindow()).then([&](Form& w) {
        ASSERT_TRUE(tapWord(w, "Fattura"));
        w.findChild<QPushButton*>("CmdEsciConto")->click();
    });
    script.expect("frmemissionefattura").then([&](Form& w) {
        taxable = w.findChild<QLineEdit*>("TxtImponibileFattura")->text();
        vat = w.findChild<QLineEdit*>("TxtIvaFattura")->text();
        w.findChild<QPushButton*>("CmdEsci")->click();
    });
    script.expect("frmInfo");
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(taxable, "17.27");
    EXPECT_EQ(vat, "1.73");
}

// The bill left with its "Esci": back to the order window that opened it, no other window between.
TEST(TouchRestaurantDay, BillEsciGoesBackToTheOrderWindow) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    fiscalDevice().RegCassaPresente = true;
    Day day{station};
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    day.order(table);
    if (HasFatalFailure()) return;
    ModalScript script;
    script.expect(day.orderWindow()).then([&](Form& w) {
        ASSERT_TRUE(tapCaption(station.screen, &w, "Conto"));
        EXPECT_TRUE(w.isVisible());
        ASSERT_TRUE(tapCaption(station.screen, &w, "Annulla"));
    });
    script.expect(day.billWindow()).then([&](Form& w) { ASSERT_TRUE(tapCaption(station.screen, &w, "Esci")); });
    script.expect("frmInfo");
    ASSERT_TRUE(station.screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(tablePlanForm().isVisible());
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 1);
}

// The 800x600 bill's "Scontrino" key asks how the bill is paid: the payment window stands in the
// middle of the screen, no larger than its keys, every key a finger's, in Italian and English.
TEST(TouchRestaurantDay, TheBillsPaymentWindowIsItsKeysInTheMiddleOfTheScreen) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        TouchStation station("ZORID", {}, english ? "English" : "Italiano");
        SKIP_UNLESS_TOUCH_SCREEN(station);
        if (station.screen.isLayout1024()) GTEST_SKIP() << "the 1024x768 bill's receipt key opens the receipt window";
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        fiscalDevice().RegCassaPresente = true;  // the 800x600 bill's "Scontrino"
        Day day{station};
        TouchScreen& screen = station.screen;
        // A key shown with the Italian text or its translation.
        const auto tapWord = [&](Form& w, const QString& italian) {
            QString why;
            QWidget* key = shownWithCaption(screen, &w, italian, &why);
            if (!key) key = shownWithCaption(screen, &w, Traduci(italian), &why);
            return key && screen.tap(key);
        };
        const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
        {
            ModalScript script;
            script.expect(day.orderWindow()).then([&](Form& w) {
                ASSERT_TRUE(screen.tap("txtCoperti"));
                screen.type("2");
                for (const QString& caption : {"Primi", "Tagliatelle", "Conferma"}) ASSERT_TRUE(tapWord(w, caption)) << caption.toStdString();
            });
            script.expect("frmInfo");
            ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
            ASSERT_EQ(script.pending(), 0) << seen(script);
        }
        ModalScript script;
        script.expect(day.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Conto")); });
        script.expect(day.billWindow()).then([&](Form& w) { ASSERT_TRUE(tapWord(w, "Scontrino")); });
        script.expect("FormePagamento").then([&](Form& w) {
            const QRect screen = station.screen.screenRect();
            EXPECT_EQ(layoutFaults(&w, screen).join("\n").toStdString(), "");
            // The keys bear the payment forms' names as the site keeps them.
            if (english) EXPECT_EQ(untranslatedCaptions(&w, {"LblPulsante", "CmdConfermaPagamento"}).join("|").toStdString(), "");
            const QRect window = w.frameGeometry();
            EXPECT_LE((window.center() - screen.center()).manhattanLength(), 2) << window.x() << "," << window.y();
            // What the window shows fills it: the title and the keys, with margins only.
            QRect shown;
            for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (c->isVisible() && c->objectName() != "ImgSfondo") shown |= c->geometry();
            EXPECT_LE(window.width() - shown.width(), 32) << shown.width() << " of " << window.width();
            EXPECT_LE(window.height() - shown.height(), 32) << shown.height() << " of " << window.height();
            station.screen.saveScreenshot(english ? "payment-forms-en" : "payment-forms-it");
            ASSERT_TRUE(tapWord(w, "Contante"));
        });
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
}
