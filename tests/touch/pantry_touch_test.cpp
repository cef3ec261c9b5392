// The pantry window worked by touch on the demo station: shown as the program shows its windows
// (no menu key opens it), a finger picks a product, a causal and a quantity and books the exit,
// opens the chart and leaves.
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "restaurant/pantry/pantrywindow.h"
#include "touchstation.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

TEST(TouchPantry, ExitBookedByTouch) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // The figures checked further down start here: 2 kg at 1,5 each, a stock worth 3,00.
    dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Giacenze, UnitaMisura, Costo, Data) VALUES "
                 "('F1', 'Farina', 2, 'kg', 1.5, '2024-05-01 00:00:00')");
    // Of these three causals only Avariato adds an entry to the combo box, as the count of 4 below
    // shows.
    dbZorid.exec("INSERT INTO MagazzinoDescMovimenti (Descrizione, Tipo) VALUES ('Avariato', 'U'), ('Dispensa Produzione', 'U'), ('Carico', 'E')");
    auto* w = dynamic_cast<Dispensa*>(formByName("Dispensa"));
    ASSERT_NE(w, nullptr);
    // Modeless, so Show returns and the test itself can go on touching the window.
    w->Show(vbModeless);
    ASSERT_TRUE(w->isVisible());
    const QStringList faults = layoutFaults(w, station.screen.screenRect());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_EQ(w->cboTipoUscite->count(), 4);  // Avariato and the three fixed causals
    EXPECT_FALSE(w->panUscite->isVisible());

    ListView* stock = w->LstGiacenze;
    // Qt's own model is asked for by its qualified name, because ListView's model() gives the
    // program's list model. Qt counts from 0, so this is the first row, second column.
    const QRect row = stock->visualRect(stock->QTreeView::model()->index(0, 1));
    ASSERT_TRUE(row.isValid());
    // The row's rectangle is relative to the viewport, so the viewport's place on the screen is
    // added to reach the point to touch.
    station.screen.tapAt(TouchScreen::screenGeometry(stock->viewport()).topLeft() + row.center());
    ASSERT_TRUE(w->panUscite->isVisible());
    EXPECT_EQ(w->lblProdotto->text(), "Farina");
    ASSERT_TRUE(station.screen.tap("cboTipoUscite"));
    // The touch reaches the combo box, but the causal itself is set from code, not picked by
    // finger.
    w->cboTipoUscite->setCurrentIndex(0);
    ASSERT_TRUE(station.screen.tap("txtQuantitaUscita"));
    station.screen.type("1,5");
    station.screen.saveScreenshot("pantry-exit");
    ASSERT_TRUE(station.screen.tap("cmdConfernaUscita"));
    EXPECT_FALSE(w->panUscite->isVisible());
    // 2 in stock less the 1,5 typed with a decimal comma leaves 0,5.
    EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT Giacenze FROM Dispensa").toDouble(), 0.5);
    EXPECT_EQ(w->LstMovimenti->model().count(), 1);
    EXPECT_EQ(w->LstMovimenti->model().item(1).cell(4), "1,5kg");

    QStringList chartFaults;
    QString heading;
    ModalScript script;
    // Registered before the key is touched, since the chart is handled and closed while that touch
    // is still under way. The key that opens the chart and the one that closes it share the name
    // SSCommand1, each in its own window.
    script.expect("GraphDispensa").then([&](Form& f) {
        auto& g = static_cast<GraphDispensa&>(f);
        chartFaults = layoutFaults(&g, station.screen.screenRect());
        heading = g.Label10->text();
        station.screen.saveScreenshot("pantry-chart");
        EXPECT_TRUE(station.screen.tap("SSCommand1"));
    });
    ASSERT_TRUE(station.screen.tap("SSCommand1"));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(chartFaults.isEmpty()) << chartFaults.join("\n").toStdString();
    // The exit of 1,5 kg at 1,5 is worth 2,25, which is 75% of the initial 3,00.
    EXPECT_EQ(heading, "Le Dispersioni di Produzione pari al 75% sono così distribuite:");  // 2,25 of 3,00
    ASSERT_TRUE(station.screen.tap("CmdUscita"));
    EXPECT_FALSE(isFormLoaded("Dispensa"));
}
