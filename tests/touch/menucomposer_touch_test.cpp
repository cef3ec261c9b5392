// The menu composer worked by touch on the demo station: the main window's "Gestione Menù" key opens
// it; a finger names a new menu, picks a category and a dish, confirms quantity and price, saves it,
// loads it back and leaves.
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "layoutcheck.h"
#include "mainwindow/frmprincipale.h"
#include "modalscript.h"
#include "restaurant/dishes/menucomposer.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Touches the centre of a top-level row, as a finger would. False means the row has no rectangle
// and nothing was touched; true says only that the touch was sent, so callers check its effect
// themselves.
bool tapRow(TouchScreen& screen, ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, 0));
    if (!r.isValid()) return false;
    // visualRect counts from the viewport, not from the list's outer frame, so the viewport's
    // corner on the screen is the one to add.
    screen.tapAt(TouchScreen::screenGeometry(list->viewport()).topLeft() + r.center());
    return true;
}

}  // namespace

TEST(TouchMenuComposer, MenuComposedSavedAndLoadedByTouch) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // Both tables are refilled because the steps below go by position: the first category key must
    // be Antipasti, and row 0 of its dishes Bruschetta.
    dbZorid.exec("DELETE FROM TipoPiatto");
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Antipasti', 1), ('Primi', 2)");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb, TipoPiatto, CostoMenu) VALUES "
                 "('11', 'Bruschetta', 'Bru', 'Antipasti', 3.333), ('12', 'Carbonara', 'Car', 'Primi', 9)");
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);

    // Filled while the composer is open and compared after it has closed; declared ahead of the
    // script because its step captures them by reference.
    QStringList faults, composedNames, loaded;
    QString total;
    ModalScript script;
    // A failed ASSERT in this step leaves only the lambda: the test goes on to the checks after
    // clickButton.
    script.expect("FrmCreaMenu").then([&](Form& f) {
        auto& w = static_cast<FrmCreaMenu&>(f);
        faults = layoutFaults(&w, station.screen.screenRect());
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdInserimento, 1)));
        ASSERT_TRUE(w.FrInputName->isVisible());
        station.screen.type("Pranzo di lavoro");
        // The layout is measured again whenever another box is showing, since the first pass could
        // not see it.
        faults << layoutFaults(&w, station.screen.screenRect());
        ASSERT_TRUE(station.screen.tap("CmdConfermaNome"));  // Clickare sui prodotti per inserirli
        ASSERT_TRUE(station.screen.tap(w.cmdGenere[0]));
        ASSERT_TRUE(tapRow(station.screen, w.ListaProdotti, 0));
        ASSERT_TRUE(w.FrQtaPrezzo->isVisible());
        faults << layoutFaults(&w, station.screen.screenRect());
        // Typed without touching a field first: the quantity must already have the focus when the
        // box appears.
        station.screen.type("3");
        ASSERT_TRUE(station.screen.tap("TxtPrezzo"));
        station.screen.type("3,333");
        station.screen.saveScreenshot("menu-composer");
        ASSERT_TRUE(station.screen.tap("CmdOkQtaPrezzo"));
        for (const ListItem& it : w.ListaPortateMenù->model().items()) composedNames << it.Text + "=" + it.SubItems(3);
        total = w.LblTotale->text();
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdSalva, 3)));  // Operazione eseguita
        ASSERT_TRUE(tapRow(station.screen, w.ListaMenu, 0));
        for (const ListItem& it : w.ListaPortateMenù->model().items()) loaded << it.Text;
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdUscita, 5)));
    });
    // The notices that come up while the composer's own step is still running, one for each
    // message noted above.
    script.expect("frmInfo");
    script.expect("frmInfo");
    // The script must be complete before this click, which sets the whole exchange going.
    main->clickButton("CmdGestioneMenù");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // A blank row and the category in capitals come before the dish, with no amount. 3 x 3,333 is
    // 9,999, and the row must read 9,99, not 10,00.
    EXPECT_EQ(composedNames, QStringList({"=", "ANTIPASTI=", "=", "Bruschetta=9,99"}));
    EXPECT_TRUE(total.endsWith(": 9,99")) << total.toStdString();
    EXPECT_EQ(loaded, QStringList({"", "ANTIPASTI", "", "Bruschetta"}));
    EXPECT_FALSE(isFormLoaded("FrmCreaMenu"));
}
