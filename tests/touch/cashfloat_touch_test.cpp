// The cash float by touch: the cash book's "Fondo Cassa", a withdrawal typed and confirmed, "Esci".
#include "core/base/featuretocome.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "documents/cashbook/frmprimanota.h"
#include "layoutcheck.h"
#include "masterdata/cashfloatwindow.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Drives a withdrawal through nested modal windows and checks it against two databases. The
// answers are queued in a ModalScript before the tap that opens the float window, and the balance,
// the movement and the closed window are checked once that tap has returned.
TEST(TouchCashFloat, FromTheCashBookAWithdrawal) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    // Emptied first, so that the list compared at the end holds only what this run touched.
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdPrimaNota")));
    auto* book = qobject_cast<frmPrimaNota*>(formregistry::find("frmPrimaNota"));
    ASSERT_NE(book, nullptr);
    // Read before the withdrawal, because the check at the end is on the difference and not on a
    // fixed balance.
    const QString before = DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toString();
    QStringList faults;
    ModalScript script;
    script.expect("FondoCassa").then([&](Form& f) {
        auto& w = static_cast<FondoCassa&>(f);
        faults = layoutFaults(&w, screen.screenRect());
        screen.saveScreenshot("cash-float");
        EXPECT_TRUE(screen.tap(w.TxtPrelievo));
        QTest::keyClicks(w.TxtPrelievo, "12,50");
        EXPECT_TRUE(screen.tap(w.CmbCausale));
        // The reason is set directly in the combo's edit field; the tap before it only proves that
        // the field can be reached.
        w.CmbCausale->setEditText("Spese varie");
        EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));
        EXPECT_TRUE(screen.tap(drawnKey(w, w.CmdEsci, 4)));
    });
    // Both boxes are answered in this order, the question before the notice.
    script.expect("FrmNewMsgBox").click("CmdOk");  // Sicuro di voler prelevare ...?
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita
    ASSERT_TRUE(screen.tap(drawnKey(*book, book->CmdFondoCassa, 6)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // The "12,50" typed with a decimal comma must lower the total by 12.5.
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toDouble(), before.toDouble() - 12.5);
    // A withdrawal is recorded as a negative movement, here exactly one of -12.5.
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti WHERE Valore = -12.5").toInt(), 1);
    EXPECT_FALSE(isFormLoaded("FondoCassa"));
    EXPECT_EQ(featuresTouched(), QStringList());
}
