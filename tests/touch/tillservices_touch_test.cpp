// The till's services by touch on the demo station: a return from the till's "Reso" key that puts
// three pieces back and prints the return receipt, a dispenser loading from the main window's key,
// and a conversion in the currency window of the daily room charge.
#include "cashdesk/returns/returnwindow.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/featuretocome.h"
#include "core/dialogs/keyboard.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "fiscal/epson.h"
#include "hotel/currencywindow.h"
#include "hotel/daily/frmaddebitogiornaliero.h"
#include "layoutcheck.h"
#include "mainwindow/frmprincipale.h"
#include "masterdata/dispenserwindow.h"
#include "modalscript.h"
#include "tillfinger.h"
#include "touchstation.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the stock afresh from the database on every call, so a call before and one after an
// operation can be compared. Where several rows carry the same barcode, the one with the lowest
// rowid is the only one counted.
double stockOf(const QString& barcode) {
    return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ? ORDER BY rowid LIMIT 1", {barcode}).toDouble();
}

}  // namespace

TEST(TouchTillServices, AReturnFromTheTillPrintsTheReturnReceipt) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    // Emptied here because the last check of the test wants the list empty: what was recorded
    // earlier must not count against this return.
    clearFeaturesTouched();
    const QString barcode = stockedBarcode();
    ASSERT_FALSE(barcode.isEmpty());
    // Stock, float and movement count are read before the first touch; the checks compare against
    // them, so they don't depend on the demo station's own figures.
    const double before = stockOf(barcode);
    const double floatBefore = DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma ORDER BY rowid LIMIT 1").toDouble();
    const int linesBefore = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt();
    // The test reads back the calls the printer received, which only the simulator records; with
    // any other control behind epsonControl() it stops here.
    auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(printer, nullptr);
    printer->calls.clear();
    QStringList faults;
    ModalScript script;
    // A finger fills the quantity and the amount on the on-screen keyboard each touched field
    // brings, the scanner reads the barcode, and the confirmation closes the window.
    QStringList typedInto;
    // Builds the handler for one on-screen keyboard. The keys are captured by value because the
    // parameter is gone once typing returns, while the handler runs later; the rest refers to
    // locals of the test. A failed ASSERT inside leaves only the handler, not the test.
    const auto typing = [&](const QString& keys) {
        return [&, keys](Form& f) {
            auto& kb = static_cast<frmTastiera&>(f);
            typedInto << kb.NomeDestinazione();
            // Emptied first, so that what the field already held does not end up in front of the
            // new digits.
            ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // Cancella tutto
            for (const QChar k : keys) ASSERT_TRUE(tapCaption(screen, &kb, QString(k)));
            ASSERT_TRUE(screen.tap(kb.ssInvio));
        };
    };
    // The window may be destroyed on closing; the guarded pointer then turns null, and the check
    // after the return accepts either a deleted or a hidden window.
    QPointer<FrmReso> reso;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        reso = &w;
        faults = layoutFaults(&w, screen.screenRect());
        screen.saveScreenshot("return");
        EXPECT_TRUE(screen.tap(w.TxtQtaReso));
        EXPECT_TRUE(screen.tap(w.TxtImportoReso));
        // The two texts can be read at once: each tap above returns after its keyboard has been
        // filled and closed by its own handler further down.
        EXPECT_EQ(w.TxtQtaReso->text(), "3");
        EXPECT_EQ(w.TxtImportoReso->text(), "1,50");
        // The window's activation after the keyboard asks for the article again: read it last.
        QTest::keyClicks(w.TxtResoCodBarre, barcode);
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
        EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));
    });
    // Two entries with the same name serve the two keyboards in turn: the quantity gets "3", then
    // the amount gets "1,50", in the order the fields are touched.
    script.expect("frmTastiera").then(typing("3"));
    script.expect("frmTastiera").then(typing("1,50"));
    script.expect("frmInfo");                      // Carico Quantità avvenuto correttamente.
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita correttamente
    // This touch runs the whole return: the scripted windows are answered inside the call, so the
    // script has to be complete before it, and the checks below see the finished result.
    ASSERT_TRUE(screen.tap(drawnKey(*till, till->CmdReso, 8)));
    QStringList shown;
    for (const ShownDialog& d : script.shown()) shown << d.name + ": " + d.texts.value("LblTitolo");
    EXPECT_EQ(script.pending(), 0) << shown.join(" / ").toStdString();
    // Shows that each keyboard wrote to the field that was touched, and in that order.
    EXPECT_EQ(typedInto, QStringList({"TxtQtaReso", "TxtImportoReso"})) << shown.join(" / ").toStdString();
    EXPECT_TRUE(reso.isNull() || !reso->isVisible()) << shown.join(" / ").toStdString();
    EXPECT_FALSE(isFormLoaded("FrmReso"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(stockOf(barcode), before + 3);
    // An absolute count, not a difference: it relies on the station starting with no return
    // movement for this barcode.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE Causale = 'Reso' AND CodBarre = ?", {barcode}).toInt(), 1);
    // The till printed the receipt of its return line.
    EXPECT_EQ(printer->methods().count(epsondisp::OpenFiscalReceipt), 1);
    EXPECT_TRUE(till->Scontrino->model().count() >= 1);
    EXPECT_TRUE(till->Scontrino->model().item(1).cell(1).startsWith("Reso "));
    // The return receipt pays the money back: booked below zero, once, the float lowered by it.
    EXPECT_DOUBLE_EQ(DbContabilitaCassa.scalar("SELECT Totale FROM Scontrini ORDER BY rowid DESC LIMIT 1").toDouble(), -1.5);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), linesBefore + 1);
    // The amount typed is for the whole return, not for each piece: three pieces with 1,50 lower a
    // float of 100 to 98.5, not to 95.5.
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma ORDER BY rowid LIMIT 1").toDouble(), floatBefore - 1.5);
    EXPECT_EQ(featuresTouched(), QStringList()) << featuresTouched().join(", ").toStdString();
}

TEST(TouchTillServices, ADispenserLoadingFromTheMainWindow) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString barcode = stockedBarcode();
    ASSERT_FALSE(barcode.isEmpty());
    const double before = stockOf(barcode);
    QStringList faults;
    ModalScript script;
    script.expect("Distributori").then([&](Form& f) {
        auto& w = static_cast<Distributori&>(f);
        faults = layoutFaults(&w, screen.screenRect());
        screen.saveScreenshot("dispensers");
        EXPECT_TRUE(screen.tap(w.TxtResoCodBarre));
        QTest::keyClicks(w.TxtResoCodBarre, barcode);
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
        EXPECT_TRUE(screen.tap(w.TxtQta));
        // With the old content selected, the typed digit replaces it; otherwise it would be added
        // to what the field shows.
        w.TxtQta->selectAll();
        QTest::keyClicks(w.TxtQta, "2");
        EXPECT_TRUE(screen.tap(w.TxtNumDistributore));
        w.TxtNumDistributore->selectAll();
        QTest::keyClicks(w.TxtNumDistributore, "3");
        EXPECT_TRUE(screen.tap(w.cmdConferma));
        // Confirming leaves the window open, so it needs its own exit key before the click that
        // opened it can return.
        EXPECT_TRUE(screen.tap(w.CmdEsci));
    });
    // The key has no place on the drawn menu: the main window's own button runs it.
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdDistributori");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // Loading a dispenser takes the pieces out of the stock, the reverse of a return: 10 pieces
    // become 8.
    EXPECT_DOUBLE_EQ(stockOf(barcode), before - 2);
    // Neither query has a condition, so both rely on this loading being the only row of the table.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumDistributore FROM Distributori").toInt(), 3);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT Qta FROM Distributori").toDouble(), 2);
    EXPECT_FALSE(isFormLoaded("Distributori"));
}

TEST(TouchTillServices, CurrenciesFromTheDailyCharge) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    // The rates already there are removed, so that only the three rows below can decide the
    // result.
    dbPrenotazioni.exec("DELETE FROM TabValute");
    dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 110), ('Dollar', 'Ksch', 100), "
                        "('Euro', 'Dollar', 1.1)");
    QStringList faults;
    QString converted;
    ModalScript script;
    script.expect("FrmAddebitoGiornaliero").then([&](Form& f) {
        auto& w = static_cast<FrmAddebitoGiornaliero&>(f);
        // The currency window opens and closes within this tap, handled by the second entry of the
        // script; only then is the exit of the charge window touched.
        EXPECT_TRUE(screen.tap(w.CmdValuta));
        EXPECT_TRUE(screen.tap(skinKey(w, 1)));  // Esci
    });
    script.expect("FrmValuta").then([&](Form& f) {
        auto& w = static_cast<FrmValuta&>(f);
        faults = layoutFaults(&w, screen.screenRect());
        screen.saveScreenshot("currencies");
        EXPECT_TRUE(screen.tap(w.CkValutaA[1]));
        EXPECT_TRUE(screen.tap(w.CkValutaB[2]));
        EXPECT_TRUE(screen.tap(w.TxtEuro));
        QTest::keyClicks(w.TxtEuro, "10");
        // Read before the exit is touched and kept in a local for the check after both windows are
        // gone. No key confirms the entry: the conversion follows the typing.
        converted = w.TxtKEuro->text();
        EXPECT_TRUE(screen.tap(drawnKey(w, w.CmdEsci, 1)));
    });
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdAddebitoGiornaliero");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // 10 Euro at 110 Ksch make 1100, written with a dot for thousands and a comma for decimals.
    // The other two rates would give 1000 or 11, so the figure also proves which pair was chosen.
    EXPECT_EQ(converted, "1.100,00");
    EXPECT_FALSE(isFormLoaded("FrmValuta"));
}
