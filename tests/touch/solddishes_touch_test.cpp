// The sold dishes window worked by touch on the demo station: the main window's sold-dishes key
// opens it, a finger picks the period's category, searches, tries the print and leaves.
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "layoutcheck.h"
#include "mainwindow/frmprincipale.h"
#include "modalscript.h"
#include "reports/solddishes/solddishwindow.h"
#include "touchstation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <gtest/gtest.h>

// Both answers are queued in a ModalScript before the menu key is clicked. The first drives the
// window and copies its layout faults, row count and total into locals. Those are checked after
// the click has returned, when the window must already be gone from the form registry.
TEST(TouchSoldDishes, SearchedByTouchFromTheMainKey) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    dbZorid.exec("DELETE FROM TipoPiatto");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);

    QStringList faults;
    // A count is never -1, so a handler that did not run cannot pass for the empty result of 0
    // expected below.
    int rows = -1;
    QString quantity;
    ModalScript script;
    script.expect("AnalisiIncassiZorid").then([&](Form& f) {
        auto& w = static_cast<AnalisiIncassiZorid&>(f);
        faults = layoutFaults(&w, station.screen.screenRect());
        // Two days for which no sale is expected, so the search must end with no rows and a zero
        // total.
        w.MaskDal->setDate(QDate(2001, 1, 1));
        w.MaskAl->setDate(QDate(2001, 1, 2));
        ASSERT_TRUE(station.screen.tap("cbGeneri"));
        w.cbGeneri->setCurrentIndex(1);
        ASSERT_TRUE(station.screen.tap("cmdRicerca"));
        rows = w.ListPiattiVenduti->model().count();
        quantity = w.LblTotQuantità->text();
        station.screen.saveScreenshot("sold-dishes");
        // With nothing listed the print key raises a message box, which the step queued after this
        // one answers.
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.StampaPiatti, 2)));  // Nessun piatto trovato
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdUscita, 1)));
    });
    script.expect("FrmNewMsgBox").click("CmdOk");
    main->clickButton("CmdPortateVendute");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(quantity, "Totale Quantità: 0");
    EXPECT_FALSE(isFormLoaded("AnalisiIncassiZorid"));
}
