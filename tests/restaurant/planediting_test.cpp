// Editing the table plan: dragging and storing places, the default layout and one size for all
// tables, furniture, adding and deleting tables, rooms, moving an order, entry tickets, the
// dispatcher's table skins, the webcam tab and the taskbar.
#include "childprocess.h"
#include "modalscript.h"
#include "planrows.h"
#include "sourcetexts.h"
#include "uifixture.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/translationpieces.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/settings/companydata.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/taskbar.h"
#include "platform/textfile.h"
#include "platform/videocapture.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/entryticket.h"
#include "restaurant/orders/ordermove.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/startup/restaurantwiring.h"
#include "restaurant/tableplan/diningrooms.h"
#include "restaurant/tableplan/furniture.h"
#include "restaurant/tableplan/furniturepalette.h"
#include "restaurant/tableplan/tablelayout.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"
#include "restaurant/tableplan/tableplanroles.h"
#include "restaurant/tableplan/tableset.h"
#include "restaurant/tableplan/tablevector.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <tuple>

namespace {

// A master station with its databases open and a room "Sala 1" shown.
struct EditSite : UiFixture {
    // The base fixture is built from planrows::openSite(), so the databases already take rows in
    // this body. The room row is written before StanzaCorrente names it, and the wiring is
    // installed last, over a finished station. A test that needs another station type or layout
    // changes it after this constructor and before its first call of plan().
    EditSite() : UiFixture(planrows::openSite()) {
        PathProgramma();
        parolechiavetradotte();
        station().TipoPostazione = "Amministratore";
        // The colour of a free table. The order move test expects this same value on a table's
        // button once nothing occupies it.
        stationSettings().ColoreLibero = 0xC0FFC0;
        room(1, "Sala 1");
        restaurantState().StanzaCorrente = "Sala 1";
        installRestaurantWiring();
    }
    void room(int code, const QString& name) { planrows::room(code, name); }
    // Places and sizes are in twips. The size is fixed at 1200 x 900, which several tests read
    // back as "1200.0/900.0" to show that a table was left alone.
    void table(int n, const QString& room, const QString& label, int left = 1000, int top = 3000) {
        planrows::table(n, room, label, left, top, 1200, 900);
    }
    // Writes the header of an order, which is what makes a table count as occupied. It has no
    // dishes until line() adds them, and deleting a room treats the two cases differently.
    void order(int number, const QString& code, const QString& room) {
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (?, ?, ?)", {number, code, room});
    }
    // The fixed values can be recognised in joined rows: dish P1 with quantity 2 reads back as
    // "P12.0SERVITO112.5", that is P1, 2.0, SERVITO, the print flag 1 and the price 12.5.
    void line(int order, const QString& dish, double qty = 1) {
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati, numpiattiserviti, StatoPiatto, "
                     "DaStampare, PriceDinamico) VALUES (?, ?, ?, 1, 'SERVITO', 1, 12.5)",
                     {order, dish, qty});
    }
    // Ties a dish to a production centre with its own port, so that moving an order with that dish
    // yields a notice for that centre. The bridge is a QVariant so that a test can also store
    // NULL.
    void centre(const QString& name, const QString& port, const QVariant& bridge, const QString& dish) {
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte) VALUES (?, ?, ?, ?)", {name, name, port, bridge});
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, CentroProduzione) VALUES (?, ?)", {dish, name});
    }
    static TablePlanForm& plan() { return tablePlanForm(); }
    static QStringList column(const QString& sql, const QVariantList& p = {}) { return planrows::column(sql, p); }
    // The file gets an .ico name but PNG content. The format has to be passed, because
    // QImage::save would otherwise choose it from the suffix. A failed ASSERT here leaves this
    // helper but not the test that called it.
    void picture(int n) {
        QDir().mkpath(path("Images/ElmArredo"));
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(path("Images/ElmArredo/" + QString::number(n) + ".ico"), "PNG"));
    }
};

using planrows::answer;
using planrows::no;
using planrows::ok;
using planrows::yes;

}  // namespace

// ---- Moving and resizing tables ----------------------------------------------------------------

TEST(PlanLayout, DropsInsideTheBoundsMoveTheControl) {
    // The limits belong to the allowed range: left runs from 200 to 9640 and top from 2600 to
    // 8200. Each refused case breaks one limit while the other value stays valid. Halves are exact
    // in a float, so 199.5 really tests the step just below 200.
    const struct {
        float left, top;
        bool accepted;
    } cases[] = {{200, 2600, true}, {9640, 8200, true}, {199.5f, 3000, false}, {1000, 8200.5f, false},
                 {9640.5f, 3000, false}, {1000, 2599, false}};
    for (const auto& c : cases) EXPECT_EQ(dropInBounds(c.left, c.top), c.accepted) << c.left << " " << c.top;

    EditSite site;
    site.table(1, "Sala 1", "1", 1000, 3000);
    TablePlanForm& p = EditSite::plan();
    QPushButton* b = p.Command1.at(1);
    // The drop handler checks the mode itself: called directly before "Sposta Tavoli", it must
    // leave the table at 1000.
    p.Form_DragDrop(b, 5000, 4000);  // no drop while drops are off
    EXPECT_EQ(twipsGeometry(b).left, 1000);
    p.cmdSpostaTavoli_Click();
    // The offset is the point inside the table where it was grabbed, and it is taken off the drop
    // point: 5000 - 600 gives left 4400, and 4000 - 300 gives top 3700.
    p.OffsetPresaX = 600;
    p.OffsetPresaY = 300;
    p.Form_DragDrop(b, 5000, 4000);
    EXPECT_EQ(twipsGeometry(b).left, 4400);
    EXPECT_EQ(twipsGeometry(b).top, 3700);
    p.Form_DragDrop(b, 799.5f, 4000);  // left 199.5: refused, no message
    EXPECT_EQ(twipsGeometry(b).left, 4400);
}

// The layout commands keep their design places (twips of the options panel), "Salva Posizioni"
// across both columns, and the panel's "Chiudi" below it where no other key lies.
TEST(PlanLayout, OptionKeysStandAtTheirDesignPlaces) {
    EditSite site;
    TablePlanForm& p = EditSite::plan();
    // Each place is relative to the key's own parent, so the row for the resize panel's "Chiudi"
    // is measured inside that panel and the panel itself inside the window.
    const struct {
        QWidget* key;
        const char* caption;
        TwipsRect place;
    } keys[] = {{p.SSNuovasala, "Nuova Sala", {120, 240, 1455, 825}},
                {p.cmdEliminaSala, "Elimina Sala", {1680, 240, 1455, 825}},
                {p.cmdAggiungiTavolo, "Nuovo Tavolo", {120, 1200, 1455, 825}},
                {p.cmdEliminaTavoli, "E&limina Tavolo", {1680, 1200, 1455, 825}},
                {p.cmdRidimensionaTav, "Modella Tavolo", {120, 2160, 1455, 825}},
                {p.CmdGrandezzaTavoli, "Forma tavoli a stessa dimensione", {1680, 2160, 1455, 825}},
                {p.cmdSalvaDefault, "Salva Pianta Originale", {120, 3120, 1455, 825}},
                {p.cmdPiantaDefault, "Pianta Originale", {1680, 3120, 1455, 825}},
                {p.cmdNewElemento, "Inserisci Elementi di Arredo", {120, 4080, 1455, 825}},
                {p.CmdEliminaElArredo, "Elimina Elementi di Arredo", {1680, 4080, 1455, 825}},
                {p.cmdSpostaTavoli, "Sposta Tavoli", {120, 5040, 3015, 825}},
                {p.cmdConfermaPosizioni, "Salva Posizioni", {120, 6000, 3015, 825}},
                {p.frRidimensiona, "Larghezza / Altezza", {6120, 1080, 3015, 1860}},
                {p.cmdConfermaDimensione, "Chiudi", {480, 1320, 1695, 375}}};
    for (const auto& k : keys) {
        const TwipsRect r = twipsGeometry(k.key);
        EXPECT_EQ(std::tuple(r.left, r.top, r.width, r.height),
                  std::tuple(k.place.left, k.place.top, k.place.width, k.place.height))
            << k.key->objectName().toStdString();
        // The table may list buttons and group boxes and no other kind of widget: whatever is not
        // a button is read through g, which would be null for a third kind.
        const auto* b = qobject_cast<QPushButton*>(k.key);
        const auto* g = qobject_cast<QGroupBox*>(k.key);
        EXPECT_EQ((b ? b->text() : g->title()).toStdString(), k.caption);
    }
    EXPECT_EQ(p.CmdIndietro->text(), "Chiudi");
    // The rectangle is in the coordinates of the options panel, which lets it be compared with
    // contentsRect() and with the geometry of its sibling keys.
    const QRect close = p.CmdIndietro->geometry();
    EXPECT_TRUE(p.frOpzioni->contentsRect().contains(close));
    // isVisibleTo tells whether a key would show if the panel did, so hidden keys are skipped
    // although the panel itself was not opened here.
    for (QPushButton* other : p.frOpzioni->findChildren<QPushButton*>())
        if (other != p.CmdIndietro && other->isVisibleTo(p.frOpzioni))
            EXPECT_FALSE(other->geometry().intersects(close)) << other->objectName().toStdString();
    // There is nothing to save on a fresh plan. The key comes alive later, for example once a new
    // size has been confirmed.
    EXPECT_FALSE(p.cmdConfermaPosizioni->isEnabled());
}

// Command1_MouseDown answers whether a drag starts. Its arguments are the table number and the
// mouse button, 1 for left and 2 for right. Each refusal below changes one condition against the
// call that is accepted.
TEST(PlanLayout, OnlyAFreeTableIsDraggedByTheLeftButtonInTheMoveMode) {
    EditSite site;
    site.table(1, "Sala 1", "1");
    site.table(2, "Sala 1", "2");
    site.order(50, "2", "Sala 1");
    TablePlanForm& p = EditSite::plan();
    EXPECT_FALSE(p.Command1_MouseDown(1, 1));  // not in the move mode
    p.cmdSpostaTavoli_Click();
    EXPECT_TRUE(p.Command1_MouseDown(1, 1));
    EXPECT_FALSE(p.Command1_MouseDown(2, 1));  // an open order keeps the table where it is
    EXPECT_FALSE(p.Command1_MouseDown(1, 2));  // right button
    // The flag is set directly, with the move mode still on. The resize mode wins: the table that
    // could be dragged a moment ago now stays put, so its press can serve to choose it for sizing.
    tablePlan().RidimensionaTavoloAttivo = true;
    EXPECT_FALSE(p.Command1_MouseDown(1, 1));
}

TEST(PlanLayout, SavingFromTheSmallLayoutStoresTheLargeLayoutsPlaces) {
    EditSite site;
    // The layout is chosen before plan() is first called, because it decides which window is
    // built; the object name asserted below confirms it.
    station().layout1024 = false;
    site.table(1, "Sala 1", "1", 1000, 3000);
    site.table(2, "Sala 1", "2", 2500, 4000);
    TablePlanForm& p = EditSite::plan();
    ASSERT_EQ(p.objectName(), "frmNewStanza800x600");
    // The stored top 3000 appears as 2200 on the small plan. Saving has to add the same 800 again,
    // or tables would creep upwards with each save.
    EXPECT_EQ(twipsGeometry(p.Command1.at(1)).top, 2200);  // drawn 800 higher
    p.cmdSpostaTavoli_Click();
    // With no grab offset the drop point is the table's new corner itself.
    p.OffsetPresaX = p.OffsetPresaY = 0;
    p.Form_DragDrop(p.Command1.at(2), 3000, 5000);
    p.cmdConfermaPosizioni_Click();
    // Table 2 was dropped at top 5000 on the small plan and is stored as 5800. Table 1 was not
    // touched, so its 2200 on screen goes back to the 3000 it came from. The columns hold reals,
    // hence the ".0".
    EXPECT_EQ(EditSite::column("SELECT Top || '/' || Left FROM TabellaTavoli ORDER BY NumTavolo"),
              (QStringList{"3000.0/1000.0", "5800.0/3000.0"}));
    // The flag goes to the shared StFisc.ini of the root rather than to the station's own. Moving
    // an order sets the same entry.
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootStFisc), "Ordine", "Spostato", "?"), "Vero");
    EXPECT_TRUE(p.cmdConfermaPosizioni->isEnabled());  // "Chiudi" of the resize panel ran last
    EXPECT_TRUE(p.CmdGrandezzaTavoli->isEnabled() && p.cmdNewElemento->isEnabled());
    // Saving also ends the drop mode, so a later drop no longer moves a table.
    EXPECT_FALSE(tablePlan().RilascioTavoliAttivo);
}

// The first half resizes a table with room above it, the second checks where the panel goes for a
// table close to the top and right edges.
TEST(PlanLayout, ResizingChoosesATableAndTheBarsSizeIt) {
    EditSite site;
    site.table(3, "Sala 1", "3", 2000, 4000);
    site.table(4, "Sala 1", "4", 14000, 1500);
    TablePlanForm& p = EditSite::plan();
    p.Activate();
    ModalScript script;
    // ModalScript takes the expected dialogs in order before the call that opens them; pending()
    // drops to 0 once they have been shown. The press on "Modella Tavolo" opens an information box
    // that has to be scripted.
    script.expect("frmInfo");
    p.cmdRidimensionaTav_Click();
    EXPECT_FALSE(p.cmdNewElemento->isEnabled());
    // In the resize mode a click on a table chooses it for sizing instead of opening it.
    p.Command1_Click(3);
    EXPECT_EQ(tablePlan().TavoloDaModellare, 3);
    EXPECT_EQ(p.frRidimensiona->title(), "Tavolo: 3");
    // The panel is 1860 high, so from 2000 it ends at 3860, just above the table at 4000, and
    // leaves the table in view while the bars change it.
    EXPECT_EQ(twipsGeometry(p.frRidimensiona).top, 2000);
    // The bar values are twips and act on the button at once, before the size is confirmed.
    p.vsLarghezza->setValue(1500);
    p.vsAltezza->setValue(700);
    EXPECT_EQ(twipsGeometry(p.Command1.at(3)).width, 1500);
    EXPECT_EQ(twipsGeometry(p.Command1.at(3)).height, 700);
    p.cmdConfermaDimensione_Click();
    EXPECT_FALSE(tablePlan().RidimensionaTavoloAttivo);
    EXPECT_FALSE(p.cmdNewElemento->isEnabled());  // only "Salva Posizioni" brings these back
    EXPECT_TRUE(p.cmdSpostaTavoli->isEnabled());
    // Over a table near the top or the right edge the panel stays whole inside the window.
    script.expect("frmInfo");
    p.cmdRidimensionaTav_Click();
    p.Command1_Click(4);
    EXPECT_EQ(p.frRidimensiona->title(), "Tavolo: 4");
    EXPECT_TRUE(p.rect().contains(p.frRidimensiona->geometry()));
    // Table 4 stands at 1500. The distance used for table 3 would put the panel at 1500 - 2000 =
    // -500, outside the window, so it ends at 0.
    EXPECT_EQ(twipsGeometry(p.frRidimensiona).top, 0);
}

// "Chiudi" of the options after "Sposta Tavoli" gives the edit keys back but not the one-size and
// furniture keys; with the resize panel open it confirms the size and leaves the keys to that.
TEST(PlanLayout, ClosingTheOptionsAfterAMoveOrDuringAResize) {
    EditSite site;
    site.table(3, "Sala 1", "3", 2000, 4000);
    TablePlanForm& p = EditSite::plan();
    // The window is shown and activated first, as in real use, because the rest follows the panels
    // as they open and close.
    p.Show();
    p.Activate();
    p.SSModeli_Click();
    p.cmdSpostaTavoli_Click();
    p.CmdIndietro_Click();
    EXPECT_FALSE(p.frOpzioni->isVisibleTo(&p));
    EXPECT_TRUE(p.cmdSpostaTavoli->isEnabled() && p.cmdRidimensionaTav->isEnabled());
    // Leaving through "Chiudi" does not save, and the save key goes back to disabled; the
    // positions are stored by "Salva Posizioni".
    EXPECT_FALSE(p.cmdConfermaPosizioni->isEnabled());
    EXPECT_FALSE(p.CmdGrandezzaTavoli->isEnabled());
    EXPECT_FALSE(p.cmdNewElemento->isEnabled());
    // Both flags have to fall together: one lets a drag begin, the other lets the drop be
    // accepted.
    EXPECT_FALSE(tablePlan().SpostaTavoliAttivo || tablePlan().RilascioTavoliAttivo);
    EXPECT_EQ(p.SSModeli->text(), "Opzioni");

    // The options key is a toggle. The panel was closed above, so this press opens it again for
    // the second half.
    p.SSModeli_Click();
    ModalScript script;
    script.expect("frmInfo");
    p.cmdRidimensionaTav_Click();
    p.Command1_Click(3);
    ASSERT_TRUE(p.frRidimensiona->isVisibleTo(&p));
    p.vsLarghezza->setValue(1500);
    // The same key as before, but with the resize panel open it first acts as that panel's own
    // "Chiudi": the width of 1500 is kept and the resize mode ends.
    p.CmdIndietro_Click();
    EXPECT_FALSE(p.frRidimensiona->isVisibleTo(&p));
    EXPECT_FALSE(tablePlan().RidimensionaTavoloAttivo);
    EXPECT_EQ(twipsGeometry(p.Command1.at(3)).width, 1500);
    EXPECT_TRUE(p.cmdConfermaPosizioni->isEnabled());  // the size confirmed, the positions still to save
    EXPECT_FALSE(p.frOpzioni->isVisibleTo(&p));
}

// ---- Default layout and one size ---------------------------------------------------------------

// "Salva Pianta Originale" keeps the plan on screen as the default one (only the default columns);
// "Pianta Originale" brings it back on screen and as the current plan; "No" changes nothing.
TEST(PlanLayout, TheDefaultPlanStoredAndRestored) {
    EditSite site;
    site.table(1, "Sala 1", "1", 1000, 3000);
    TablePlanForm& p = EditSite::plan();
    QPushButton* b = p.Command1.at(1);
    // One row becomes one string: the current place and size, a blank, then the default ones. The
    // blank lets section(' ', 0, 0) cut out the current half.
    const auto row = [] {
        return EditSite::column("SELECT Left || '/' || Top || '/' || Lunghezza || '/' || altezza || ' ' || LeftDefault || '/' || "
                                "TopDefault || '/' || LunghezzaDefault || '/' || AltezzaDefault FROM TabellaTavoli");
    };
    // This changes the button on screen and not the row, so the checks can tell what is taken from
    // the screen and what from the database.
    setTwipsGeometry(b, 2000, 4000, 1500, 1100);
    {
        // The inner block ends this script before the next one starts, so each script answers just
        // the dialogs of its own call.
        ModalScript script;
        no(script);
        p.cmdSalvaDefault_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    const QStringList before = row();
    ModalScript save;
    yes(save);
    save.expect("frmInfo");
    p.cmdSalvaDefault_Click();
    EXPECT_EQ(save.pending(), 0);
    EXPECT_EQ(save.shown()[0].texts["LblTitolo"], "Sicuro di rendere l'attuale disposizione dei tavoli come disposizione originaria?");
    // The current half still has its earlier values, although the table on screen stands
    // elsewhere. The default half has taken the screen's 2000/4000 and 1500 x 1100.
    EXPECT_EQ(row(), QStringList{before[0].section(' ', 0, 0) + " 2000.0/4000.0/1500.0/1100.0"});
    // The table is moved and shrunk once more, so that the restore below has a visible difference
    // to undo.
    setTwipsGeometry(b, 500, 6000, 900, 900);
    ModalScript back;
    yes(back);
    p.cmdPiantaDefault_Click();
    EXPECT_EQ(back.pending(), 0);
    EXPECT_EQ(back.shown()[0].texts["LblTitolo"], "Sicuro di ritornare alla disposizione originaria dei tavoli?");
    EXPECT_EQ(twipsGeometry(b), (TwipsRect{2000, 4000, 1500, 1100}));
    // Restoring writes as well as draws: the default values are copied into the current columns,
    // so the next load of the room shows the restored plan.
    EXPECT_EQ(row(), QStringList{"2000.0/4000.0/1500.0/1100.0 2000.0/4000.0/1500.0/1100.0"});
}

// Tables of 1100 x 1000 are spread with equal gaps. For ten tables the gap is 777.74: the first
// left is 777.74 + 120 = 897.74, the next 897.74 + 1100 + 777.74 = 2775.48, and after five tables
// a new row starts 1000 + 650 = 1650 lower, at 5440.
TEST(PlanLayout, UniformSizeInRows) {
    const struct {
        int n;
        double gap;
        int rows;
        std::vector<std::pair<double, double>> places;  // of the first tables
    } cases[] = {
        {10, 777.74, 3, {{897.74, 3790}, {2775.48, 3790}, {4653.22, 3790}, {6530.96, 3790}, {8408.70, 3790}, {897.74, 5440}}},
        {4, 2047.68, 3, {{2167.68, 3790}, {5315.36, 3790}, {2167.68, 5440}, {5315.36, 5440}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const auto layout = uniformLayout(c.n, 1100, 1000);
        ASSERT_TRUE(layout.has_value());
        // The expected numbers are written with two decimals, so half of the last decimal is the
        // tolerance.
        EXPECT_NEAR(layout->gap, c.gap, 0.005);
        EXPECT_EQ(layout->rows, c.rows);
        EXPECT_NEAR(layout->vgap, 650, 1e-9);
        for (size_t k = 0; k < c.places.size(); ++k) {
            EXPECT_NEAR(layout->places[k].left, c.places[k].first, 0.005) << k;
            EXPECT_NEAR(layout->places[k].top, c.places[k].second, 0.005) << k;
        }
    }
    // When the tables do not fit, the result is an empty optional, so a caller has to test it
    // before reading any place.
    EXPECT_FALSE(uniformLayout(70, 1100, 1000).has_value());  // more table than plan

    EditSite site;
    for (int n = 1; n <= 4; ++n) site.table(n, "Sala 1", QString::number(n));
    // A table in another room, which must keep its size: the change is limited to the room that is
    // named.
    site.table(9, "Altra", "9");
    // The return value is the number of tables changed, here the four of "Sala 1".
    ASSERT_EQ(applyUniformSize("Sala 1", 1100, 1000, true), 4);
    // The exact twips are kept: the stored values are the computed ones.
    const double left = dbZorid.scalar("SELECT Left FROM TabellaTavoli WHERE NumTavolo = 2").toDouble();
    EXPECT_NEAR(left, 5315.36, 0.005);
    // A whole number here would mean that the place had been rounded to full twips on its way to
    // the database.
    EXPECT_NE(left, std::round(left));
    EXPECT_EQ(dbZorid.scalar("SELECT LeftDefault FROM TabellaTavoli WHERE NumTavolo = 2").toDouble(), left);
    EXPECT_EQ(dbZorid.scalar("SELECT Lunghezza FROM TabellaTavoli WHERE NumTavolo = 9").toInt(), 1200);  // other room
    // A room without tables is no failure: nothing is changed and the count is 0.
    EXPECT_EQ(applyUniformSize("Vuota", 1100, 1000, true), 0);
}

TEST(PlanLayout, UniformSizeThroughTheWindowKeepingThePlaces) {
    EditSite site;
    site.table(1, "Sala 1", "1", 500, 3000);
    // The default place is made to differ from the current 500/3000, so the result shows which of
    // the two is "kept".
    dbZorid.exec("UPDATE TabellaTavoli SET LeftDefault = 700, TopDefault = 3100");
    TablePlanForm& p = EditSite::plan();
    ModalScript script;
    yes(script);                                                                   // change every size
    yes(script);                                                                   // keep the places
    // Text that is no number does not stop the dialogue; the size falls back to 1100, as the final
    // question below shows.
    script.expect("frmInserisciStringa").type("TxtInputString", "abc").click("cmdConferma");  // length: 1100
    script.expect("frmInserisciStringa").type("TxtInputString", "900").click("cmdConferma");
    yes(script);
    p.CmdGrandezzaTavoli_Click();
    EXPECT_EQ(script.pending(), 0);
    // The fifth dialog, at index 4, is the last question before the change, and it repeats the
    // sizes that will really be used rather than the typed text.
    EXPECT_EQ(script.shown()[4].texts["LblTitolo"],
              "Attenzione, Cambiare le dimensioni di tutti i tavoli ad uno stesso formato. Lung. x Larghezza:1100 x 900");
    // The place comes from the default columns, 700/3100, and not from the current ones, while the
    // size is the new 1100 x 900.
    EXPECT_EQ(EditSite::column("SELECT Left || '/' || Top || '/' || Lunghezza || '/' || altezza FROM TabellaTavoli"),
              QStringList{"700.0/3100.0/1100.0/900.0"});
}

// A typed size of zero or less is refused for what it is, before any question and any change.
TEST(PlanLayout, UniformSizeOfZeroIsRefusedAsNoSize) {
    // Zero and a negative number are both numbers, so they do not fall back to a standard size as
    // "abc" does.
    for (const char* typed : {"0", "-5"}) {
        SCOPED_TRACE(typed);
        EditSite site;
        site.table(1, "Sala 1", "1", 500, 3000);
        TablePlanForm& p = EditSite::plan();
        ModalScript script;
        // The answers differ from the previous test in the second one: here the places are not
        // kept, so the new layout would be calculated from the size.
        yes(script);
        no(script);
        script.expect("frmInserisciStringa").type("TxtInputString", "1100").click("cmdConferma");
        script.expect("frmInserisciStringa").type("TxtInputString", typed).click("cmdConferma");
        // The fifth box is now a plain message instead of the final question, so no path leads
        // from a bad size to the change.
        ok(script);
        p.CmdGrandezzaTavoli_Click();
        EXPECT_EQ(script.pending(), 0);
        // The count is asserted first because the next line reads the fifth entry.
        ASSERT_EQ(script.shown().size(), 5u);
        EXPECT_EQ(script.shown()[4].texts["LblTitolo"], "La lunghezza e l'altezza del tavolo devono essere maggiori di zero");
        // The table still has the size it was created with.
        EXPECT_EQ(EditSite::column("SELECT Lunghezza || '/' || altezza FROM TabellaTavoli"), QStringList{"1200.0/900.0"});
    }
}

// Tables are laid side by side from left 240 and top 2760, each one starting where the last ended.
// A row goes on until a left beyond 8640 has been used: 8640 is followed by 9840, and then the row
// wraps to 240 and 2760 + 1455 = 4215.
TEST(PlanLayout, DistributedFromTheTopLeftUntilTheLastRow) {
    const std::vector<TableSize> sizes(40, TableSize{1200, 1455});
    const auto places = distributedPlaces(sizes);
    // Nine tables fit in a row and four rows fit in the room, with tops 2760, 4215, 5670 and 7125.
    // Of 40 tables the last four get no place, so the result can be shorter than the input and
    // must not be indexed by table.
    ASSERT_EQ(places.size(), 36u);
    EXPECT_EQ(places[7], std::make_pair(8640, 2760));
    EXPECT_EQ(places[8], std::make_pair(9840, 2760));  // 8640 does not pass 8640
    EXPECT_EQ(places[9], std::make_pair(240, 4215));
    EXPECT_EQ(places[35], std::make_pair(9840, 7125));
}

// ---- Furniture ---------------------------------------------------------------------------------

TEST(PlanFurniture, PalettePressesAddPiecesStaggeredAndNumbered) {
    EditSite site;
    // Only picture 5 exists in this site, which makes button 3 the missing one further down.
    site.picture(5);
    TablePlanForm& p = EditSite::plan();
    frmElementiArredo& palette = form<frmElementiArredo>();
    // The number of the palette button is the number of the picture file, 5 for 5.ico. The first
    // piece of a room is numbered 1.
    palette.Toolbar1_ButtonClick(5);
    EXPECT_EQ(EditSite::column("SELECT NumElemento || '/' || Left || '/' || Top FROM ElementiArredo"),
              QStringList{"1/8280.0/6720.0"});
    // The stored path uses backslashes and keeps the folder. Loading later takes just the file
    // name from it.
    EXPECT_TRUE(EditSite::column("SELECT PerIcona FROM ElementiArredo").value(0).endsWith("\\Images\\ElmArredo\\5.ico"));
    ASSERT_TRUE(p.pctElementi.exists(1));
    EXPECT_TRUE(p.pctElementi.at(1)->isVisibleTo(&p));
    EXPECT_EQ(twipsGeometry(p.pctElementi.at(1)).left, 8280);
    // After three more presses only the newest row still has its staggered place, 8880. Its
    // picture stands at 8280 like the others, so a further press would store 8280 for it too.
    palette.Toolbar1_ButtonClick(5);
    palette.Toolbar1_ButtonClick(5);
    palette.Toolbar1_ButtonClick(5);
    // Each press stores every image's place: the earlier pieces stand at 8280 on screen.
    EXPECT_EQ(EditSite::column("SELECT NumElemento || '/' || Left FROM ElementiArredo ORDER BY NumElemento"),
              (QStringList{"1/8280.0", "2/8280.0", "3/8280.0", "4/8880.0"}));
    EXPECT_EQ(twipsGeometry(p.pctElementi.at(4)).left, 8280);
    // A gap in the numbers: the next is still the largest plus one.
    dbZorid.exec("DELETE FROM ElementiArredo WHERE NumElemento = 2");
    // The row was deleted behind the window's back, so the room is loaded again before the next
    // press. The numbers left are 1, 3 and 4, and the new piece becomes 5 rather than filling the
    // gap at 2.
    QString room = "Sala 1";
    CaricaElmArredo(room, 0, p);
    palette.Toolbar1_ButtonClick(5);
    EXPECT_EQ(EditSite::column("SELECT MAX(NumElemento) FROM ElementiArredo"), QStringList{"5"});
    // A picture that is not there adds nothing.
    ModalScript script;
    script.expect("frmInfo");
    palette.Toolbar1_ButtonClick(3);
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Icona non trovata");
    // The four rows are 1, 3, 4 and 5: the refused press wrote nothing.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM ElementiArredo").toInt(), 4);
    palette.Unload();
}

TEST(PlanFurniture, LoadingStopsAbove104AndDefaultsNeedBothValues) {
    EditSite site;
    TablePlanForm& p = EditSite::plan();
    // The rows are stored in the order 1, 105, 3, and that order matters: the number above 104
    // ends the loading, so piece 3 is lost to the plan although its own number is valid.
    for (const auto& [n, left, leftDefault, topDefault] :
         std::vector<std::tuple<int, int, int, int>>{{1, 1000, 0, 500}, {105, 2000, 0, 0}, {3, 3000, 4000, 5000}})
        dbZorid.exec("INSERT INTO ElementiArredo (Sala, NumElemento, Left, Top, LeftDefault, TopDefault, PerIcona) "
                     "VALUES ('Sala 1', ?, ?, 4000, ?, ?, 'C:\\Other\\Images\\ElmArredo\\7.ico')",
                     {n, left, leftDefault, topDefault});
    // The second argument selects the places: 1 for the default ones, 0 for the current ones.
    CaricaElmArredo("Sala 1", 1, p);
    // Piece 1 has a TopDefault of 500 but a LeftDefault of 0. One zero is enough to drop the pair,
    // so it stands at the design place 8280.
    EXPECT_EQ(twipsGeometry(p.pctElementi.at(1)).left, 8280);  // LeftDefault 0: the design place
    // The control for 105 does exist after loading but stays hidden, whereas for piece 3 no
    // control is made at all.
    EXPECT_FALSE(p.pctElementi.at(105)->isVisibleTo(&p));
    EXPECT_FALSE(p.pctElementi.exists(3));  // after the row above 104
    CaricaElmArredo("Sala 1", 0, p);
    EXPECT_EQ(twipsGeometry(p.pctElementi.at(1)).left, 1000);
    // Just the file name of the stored path counts. The folder is replaced by this station's
    // program folder, so rows written with another folder, or with a bare name, still find their
    // picture.
    EXPECT_EQ(furniturePicturePath("C:\\Other\\Images\\ElmArredo\\7.ico"), station().programFolder + "\\Images\\ElmArredo\\7.ico");
    EXPECT_EQ(furniturePicturePath("7.ico"), station().programFolder + "\\Images\\ElmArredo\\7.ico");
}

TEST(PlanFurniture, DeletingOneOrAllPieces) {
    EditSite site;
    site.picture(1);
    TablePlanForm* p = &EditSite::plan();
    form<frmElementiArredo>().Toolbar1_ButtonClick(1);
    form<frmElementiArredo>().Toolbar1_ButtonClick(1);
    // The other room has a piece with the same number 1. It must outlive the deletion, which shows
    // that the room is part of the condition.
    dbZorid.exec("INSERT INTO ElementiArredo (Sala, NumElemento, Left, Top) VALUES ('Altra', 1, 100, 100)");
    {
        ModalScript script;
        // Without a selection the key explains itself and asks no question.
        script.expect("frmInfo");  // nothing selected
        p->cmdEliminaElementoArredo_Click();
        EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Premere sull'elemento da eliminare e riprovare");
    }
    EXPECT_FALSE(p->pctElementi_MouseDown(2, 2));  // selects, the right button drags nothing
    EXPECT_EQ(tablePlan().ElementoArredoSelezionato, 2);
    {
        ModalScript script;
        yes(script);
        p->cmdEliminaElementoArredo_Click();
    }
    EXPECT_EQ(EditSite::column("SELECT NumElemento FROM ElementiArredo WHERE Sala = 'Sala 1'"), QStringList{"1"});
    // The selection is cleared together with the piece, so a second press on the delete key cannot
    // point at a number that is gone.
    EXPECT_EQ(tablePlan().ElementoArredoSelezionato, 0);
    ModalScript script;
    yes(script);
    script.expect("frmInfo");
    // After deleting everything the plan is opened again as a dialog of its own. The handler has
    // to hide it, or the call below would not return.
    script.expect("frmnewstanza").then([](Form& f) {
        // The plan comes back as a fresh window, without the room's pieces.
        EXPECT_EQ(static_cast<TablePlanForm&>(f).pctElementi.count(), 1);
        f.Hide();
    });
    p->CmdEliminaElArredo_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(EditSite::column("SELECT Sala FROM ElementiArredo"), QStringList{"Altra"});
}

// On the small plan: each press borders its picture, and only the last one pressed loses its border
// again (to No, to the deletion, to a press on the room); a deleted number is not given again.
TEST(PlanFurniture, SmallPlanSelectionNoAnswerAndTheNextNumber) {
    EditSite site;
    station().layout1024 = false;
    site.picture(1);
    TablePlanForm& p = EditSite::plan();
    ASSERT_EQ(p.objectName(), "frmNewStanza800x600");
    for (int k = 0; k < 3; ++k) form<frmElementiArredo>().Toolbar1_ButtonClick(1);
    ASSERT_EQ(EditSite::column("SELECT NumElemento FROM ElementiArredo ORDER BY NumElemento"), QStringList({"1", "2", "3"}));
    // The border is the one visible sign of a selection, so it is read from the label's frame
    // style.
    const auto bordered = [&p](int k) { return p.pctElementi.at(k)->frameStyle() != QFrame::NoFrame; };
    EXPECT_FALSE(p.pctElementi_MouseDown(1, 1));  // the left button outside move mode selects, drags nothing
    // Pressing 3 after 1 moves the selection but leaves the border of 1 standing. From here on two
    // pieces look selected while just number 3 is.
    EXPECT_FALSE(p.pctElementi_MouseDown(3, 1));
    EXPECT_TRUE(bordered(1));
    EXPECT_TRUE(bordered(3));
    {
        ModalScript script;
        // Answering "No" also ends the selection: the border of 3 goes, that of 1 stays because it
        // was not the last piece pressed.
        no(script);
        script.expect("frmInfo");
        p.cmdEliminaElementoArredo_Click();
        EXPECT_EQ(script.shown().value(1).texts["lblMsg"], "Operazione Annullata");
    }
    EXPECT_EQ(tablePlan().ElementoArredoSelezionato, 0);
    EXPECT_FALSE(bordered(3));
    EXPECT_TRUE(bordered(1));
    p.pctElementi_MouseDown(2, 1);
    {
        ModalScript script;
        yes(script);
        p.cmdEliminaElementoArredo_Click();
    }
    EXPECT_FALSE(p.pctElementi.exists(2));
    // The press on the room takes the border from the last piece pressed. That was 2, which is
    // deleted by now, so nothing changes for 1, and the missing control must do no harm.
    p.Form_MouseDown();
    EXPECT_TRUE(bordered(1));
    form<frmElementiArredo>().Toolbar1_ButtonClick(1);
    // The new number is the largest plus one, 3 + 1 = 4. The 2 freed in the middle is not used
    // again.
    EXPECT_EQ(EditSite::column("SELECT NumElemento FROM ElementiArredo ORDER BY NumElemento"), QStringList({"1", "3", "4"}));
    station().layout1024 = true;
}

// A finger on a piece selects it and leaves it selected: the press is the piece's, not also the
// room's (which would take the selection away again); a press on the room itself clears it.
TEST(PlanFurniture, APressOnAPieceSelectsItAndThePressOnTheRoomClearsIt) {
    // Both layouts are tried, because each has its own window.
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "large plan" : "small plan");
        EditSite site;
        station().layout1024 = large;
        site.picture(1);
        TablePlanForm& p = EditSite::plan();
        p.Show();
        form<frmElementiArredo>().Toolbar1_ButtonClick(1);
        ASSERT_TRUE(p.pctElementi.exists(1));
        QWidget* piece = p.pctElementi.at(1);
        piece->show();
        // The piece is brought to the front so that no other control lies over it when it is
        // grabbed.
        piece->raise();
        // Real mouse events are sent instead of calling the handler. Qt passes a press that a
        // widget does not accept on to its parent, and that would run the room's handler as well
        // and clear the selection at once.
        QTest::mousePress(piece, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseRelease(piece, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(tablePlan().ElementoArredoSelezionato, 1);
        EXPECT_NE(p.pctElementi.at(1)->frameStyle(), QFrame::NoFrame);
        // The border is drawn round the picture, not only set.
        const QImage bordered = piece->grab().toImage();
        const QPoint edge(0, bordered.height() / 2);
        // A point three pixels from the lower right corner of the window, away from the piece,
        // counts as the room itself.
        QTest::mousePress(&p, Qt::LeftButton, Qt::NoModifier, QPoint(p.width() - 3, p.height() - 3));
        EXPECT_EQ(tablePlan().ElementoArredoSelezionato, 0);
        EXPECT_EQ(p.pctElementi.at(1)->frameStyle(), QFrame::NoFrame);
        EXPECT_NE(bordered.pixel(edge), piece->grab().toImage().pixel(edge)) << "the border shows";

        // In move mode the same press starts a drag, and the release on a free place of the room
        // drops the piece there.
        tablePlan().SpostaTavoliAttivo = true;
        tablePlan().RilascioTavoliAttivo = true;
        const QPoint free(p.width() / 2, p.height() / 2);
        // childAt gives null where no child widget lies, so the release lands on the room and not
        // on another control.
        ASSERT_EQ(p.childAt(free), nullptr) << "a free place of the room";
        const QPoint before = piece->pos();
        QTest::mousePress(piece, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // The release goes to the piece, with the target point converted to its coordinates: in Qt
        // the widget that took the press keeps receiving the mouse until the button is released.
        QTest::mouseRelease(piece, Qt::LeftButton, Qt::NoModifier, piece->mapFrom(&p, free));
        EXPECT_EQ(tablePlan().ElementoArredoSelezionato, 1);
        EXPECT_NE(piece->pos(), before);
        // The piece was grabbed two pixels from its left edge, so its new x is two less than the
        // drop point, give or take one pixel.
        EXPECT_LE(std::abs(piece->x() - (free.x() - 2)), 1);
        tablePlan().SpostaTavoliAttivo = false;
        tablePlan().RilascioTavoliAttivo = false;
        p.Hide();
        station().layout1024 = true;
    }
}

// ---- Adding and deleting tables ----------------------------------------------------------------

TEST(PlanTables, CaptionsAndRowsOfNewTables) {
    // A numeric name is cut to three characters, "1234" to "123", and one with letters to two,
    // "Bar" to "Ba". With the covers shown the name stays whole and a second line "Cop 2" follows.
    const struct {
        const char* identifier;
        bool covers;
        const char* caption;
    } cases[] = {{"5", false, "5"}, {"12", false, "12"}, {"1234", false, "123"}, {"Bar", false, "Ba"},
                 {"1234", true, "1234\r\nCop 2"}};
    for (const auto& c : cases) EXPECT_EQ(newTableCaption(c.identifier, c.covers), c.caption) << c.identifier;
    // The cursor hands out places row by row. On the large plan it starts at 300/3000 and steps
    // 1300 to the right, so the eighth place is 300 + 7 x 1300 = 9400. The next rows begin at 320,
    // each 1200 lower: 4200, then 5400.
    NewTableCursor large;
    QList<QPair<double, double>> places;
    for (int k = 0; k < 17; ++k) {
        large.advance(true);
        places << qMakePair(large.left, large.top);
    }
    EXPECT_EQ(places[0], qMakePair(300.0, 3000.0));
    EXPECT_EQ(places[7], qMakePair(9400.0, 3000.0));
    EXPECT_EQ(places[8], qMakePair(320.0, 4200.0));
    EXPECT_EQ(places[16], qMakePair(320.0, 5400.0));
    NewTableCursor small;
    // The small plan has its own start and row positions. The first place is at left 50; eight
    // steps later, the ninth place already stands in a new row, at 270/3950.
    small.advance(false);
    EXPECT_EQ(small.left, 50);
    for (int k = 0; k < 8; ++k) small.advance(false);
    EXPECT_EQ(qMakePair(small.left, small.top), qMakePair(270.0, 3950.0));
}

TEST(PlanTables, AListAddsNumbersOverEveryRoomAndSkipsTakenNames) {
    EditSite site;
    // Table 7 is in another room, yet the new tables start at 8: numbers are shared by the rooms,
    // while names are compared within one room.
    site.table(7, "Altra", "7");
    // The label has a second line with the covers, so a name counts as taken when the first line
    // matches. Its top of 5400 also decides where the new tables go: at 6400, below it.
    site.table(2, "Sala 1", "2\r\nCop 4", 1000, 5400);
    TablePlanForm& p = EditSite::plan();
    ModalScript script;
    yes(script);  // many at once
    script.expect("frmInserimentoDati").type("txtDato", "1").click("CmdOk");  // no comma: asked again
    ok(script);
    // Four things meet in this list: "1" is new, " 2" is taken once its blank is trimmed, "1234"
    // becomes "123", and the empty entries after the last commas are passed over.
    script.expect("frmInserimentoDati").type("txtDato", "1, 2,1234,,").click("CmdOk");
    script.expect("frmInfo");
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(script.pending(), 0);
    // The skipped name uses up neither a number nor a place: "123" follows "1" directly, as number
    // 9 and one step of 1300 to the right.
    EXPECT_EQ(EditSite::column("SELECT NumTavolo || '|' || Label || '|' || Left || '|' || Top || '|' || TopDefault "
                               "FROM TabellaTavoli WHERE Sala = 'Sala 1' AND NumTavolo > 7 ORDER BY NumTavolo"),
              (QStringList{"8|1|300.0|6400.0|6400.0", "9|123|1600.0|6400.0|6400.0"}));
    EXPECT_EQ(p.Command1.at(9)->text(), "123");
    EXPECT_TRUE(p.Command1.at(9)->isVisibleTo(&p));
    // A list whose first name is taken starts on the cursor's first row, not below the room.
    ModalScript again;
    yes(again);
    again.expect("frmInserimentoDati").type("txtDato", "1,30").click("CmdOk");
    again.expect("frmInfo");
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(again.pending(), 0);
    EXPECT_EQ(EditSite::column("SELECT Label || '|' || Left || '|' || Top FROM TabellaTavoli WHERE NumTavolo = 10"),
              QStringList{"30|300.0|3000.0"});
}

// The tables added with the options open stand below the panel: its keys, "Sposta Tavoli" among
// them, stay in reach over them.
TEST(PlanTables, NewTablesStandBelowTheOpenOptions) {
    EditSite site;
    TablePlanForm& p = EditSite::plan();
    p.Show();
    // The panel has to be open before the tables are added, as the order in which they are stacked
    // is what is tested.
    p.SSModeli_Click();
    ModalScript script;
    yes(script);
    script.expect("frmInserimentoDati").type("txtDato", "13,14").click("CmdOk");
    script.expect("frmInfo");
    p.cmdAggiungiTavolo_Click();
    ASSERT_EQ(script.pending(), 0);
    // Qt keeps sibling widgets in the parent's child list in stacking order, so a smaller index
    // means lying further below.
    const QObjectList stack = p.children();  // bottom to top
    for (const int n : {1, 2}) {
        ASSERT_TRUE(p.Command1.exists(n));
        EXPECT_LT(stack.indexOf(p.Command1.at(n)), stack.indexOf(p.frOpzioni)) << n;
    }
    // The same seen from the mouse: at the centre of "Sposta Tavoli" the topmost child is the key
    // itself and not a new table.
    EXPECT_EQ(p.childAt(p.cmdSpostaTavoli->mapTo(&p, p.cmdSpostaTavoli->rect().center())), p.cmdSpostaTavoli);
}

TEST(PlanTables, ASingleTableAndItsRefusals) {
    EditSite site;
    site.table(1, "Sala 1", "5");
    TablePlanForm& p = EditSite::plan();
    ModalScript script;
    // The question has three answers. CmdRiprova stands for one single table, and cmdAnnulla, used
    // further down, leaves without adding.
    answer(script, "CmdRiprova");  // "No": one table
    script.expect("frmInserimentoDati").type("txtDato", "5").click("CmdOk");
    // A taken name leads back to the input box rather than ending the command, so a second name
    // can follow.
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // "Identificativo del Tavolo già presente"
    script.expect("frmInserimentoDati").type("txtDato", "6").click("CmdOk");
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(script.pending(), 0);
    // The accepted table gets the next number, the first place of the cursor and two covers.
    EXPECT_EQ(EditSite::column("SELECT Label || '|' || Left || '|' || NumCoperti FROM TabellaTavoli WHERE NumTavolo = 2"),
              QStringList{"6|300.0|2"});
    ModalScript cancel;
    answer(cancel, "cmdAnnulla");  // cancel: nothing
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoli").toInt(), 2);
    // Past the last table number no button and no row is made.
    site.table(32767, "Altra", "Z");
    ModalScript full;
    answer(full, "CmdRiprova");
    full.expect("frmInserimentoDati").type("txtDato", "7").click("CmdOk");
    p.cmdAggiungiTavolo_Click();
    EXPECT_EQ(full.pending(), 0);
    // The three rows are "5", "6" and the table "Z" just inserted; the name "7" was asked for but
    // not stored.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoli").toInt(), 3);
    EXPECT_FALSE(p.Command1.exists(32768));
}

// A table name is taken whatever its letter case, for one table and in a list alike.
TEST(PlanTables, ATakenNameInOtherLettersIsTaken) {
    EditSite site;
    site.table(1, "Sala 1", "12B");
    TablePlanForm& p = EditSite::plan();
    {
        ModalScript script;
        answer(script, "CmdRiprova");  // "No": one table
        script.expect("frmInserimentoDati").type("txtDato", "12b").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // "Identificativo del Tavolo già presente"
        // After the refusal a blank name ends the command without a table and without another box.
        script.expect("frmInserimentoDati").type("txtDato", " ").click("CmdOk");
        p.cmdAggiungiTavolo_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;
        yes(script);
        script.expect("frmInserimentoDati").type("txtDato", "12b,7").click("CmdOk");
        script.expect("frmInfo");
        p.cmdAggiungiTavolo_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    // In the list the taken "12b" is skipped and the rest is carried out: "7" is the one new row.
    EXPECT_EQ(EditSite::column("SELECT Label FROM TabellaTavoli WHERE Sala = 'Sala 1' ORDER BY NumTavolo"), (QStringList{"12B", "7"}));
}

// A new table's key takes the station's table font as its StFisc.ini reads at that moment ("Vero"
// exactly for bold and italic), or 6.5 bold Verdana when the station has no StFisc.ini.
TEST(PlanTables, ANewTablesKeyFont) {
    EditSite site;
    TablePlanForm& p = EditSite::plan();
    const QString stFisc = settings::filePath(settings::File::StationStFisc);
    ScriviIni(stFisc, "FontTavoli", "Font", "Arial");
    ScriviIni(stFisc, "FontTavoli", "Grandezza", "9");
    // Written in lower case on purpose: bold counts only as "Vero", so this font comes out not
    // bold, while the italic entry below takes effect.
    ScriviIni(stFisc, "FontTavoli", "Grassetto", "vero");
    ScriviIni(stFisc, "FontTavoli", "Corsivo", "Vero");
    // Adds one table through the dialogs and returns the font of its button. New numbers are the
    // largest plus one, so MAX(NumTavolo) is the table just added.
    const auto addOne = [&](const char* name) {
        ModalScript script;
        answer(script, "CmdRiprova");  // "No": one table
        script.expect("frmInserimentoDati").type("txtDato", name).click("CmdOk");
        p.cmdAggiungiTavolo_Click();
        EXPECT_EQ(script.pending(), 0);
        return p.Command1.at(dbZorid.scalar("SELECT MAX(NumTavolo) FROM TabellaTavoli").toInt())->font();
    };
    const QFont set = addOne("1");
    EXPECT_EQ(QStringList({set.family(), QString::number(set.pointSizeF()), QString::number(set.bold()), QString::number(set.italic())}),
              QStringList({"Arial", "9", "0", "1"}));
    // The file is removed between two additions in the same window. The second font can change
    // only because the settings are read again for each new table.
    ASSERT_TRUE(QFile::remove(platform::localPath(stFisc)));
    const QFont plain = addOne("2");
    EXPECT_EQ(QStringList({plain.family(), QString::number(plain.pointSizeF()), QString::number(plain.bold())}),
              QStringList({"Verdana", "6.5", "1"}));
}

// Runs in a process of its own. The arguments are the root folder of the parent's site, the number
// of tables to add and the room to put them in.
ORDALIS_TEST_CHILD(addTables) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    // The database folder has to be switched to the parent's site before apridb() opens the files;
    // otherwise the child would count in a database of its own.
    station().databaseRoot = args.value(0);
    apridb();
    NewTableCursor at;
    for (int i = 0; i < args.value(1).toInt(); ++i) insertTable(args.value(2), "T", at);
    return 0;
}

TEST(PlanTables, TwoStationsAddingTablesNeverShareANumber) {
    EditSite site;
    // The parent closes its own databases while the children write and opens them again to count
    // the result.
    closeDatabaseSet();
    constexpr int kEach = 20;
    std::vector<std::unique_ptr<QProcess>> procs;
    // Both processes are started before the first one is waited for, so their insertions can
    // overlap.
    for (const char* room : {"A", "B"}) procs.emplace_back(startTestChild("addTables", {site.root(), QString::number(kEach), room}));
    for (auto& proc : procs) {
        ASSERT_TRUE(proc->waitForFinished(60000));
        EXPECT_EQ(proc->exitCode(), 0) << proc->readAllStandardError().toStdString();
    }
    site.openDatabases();
    // Forty different numbers with a largest of 40 mean that 1 to 40 were each given once: no
    // insertion was lost and no number given twice.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(DISTINCT NumTavolo) FROM TabellaTavoli").toInt(), 2 * kEach);
    EXPECT_EQ(dbZorid.scalar("SELECT MAX(NumTavolo) FROM TabellaTavoli").toInt(), 2 * kEach);
}

TEST(PlanTables, DeletingAllTablesKeepsThoseInUse) {
    EditSite site;
    // Tables 2, 3 and 4 are each held by something different: a booking, an order notice and an
    // open order. Table 1 is free, and the booking of table 5 has no name, which does not hold it.
    for (int n = 1; n <= 5; ++n) site.table(n, "Sala 1", QString::number(n));
    site.table(6, "Altra", "6");
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Nominativo) VALUES ('2', 'Sala 1', 'Rossi')");
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Nominativo) VALUES ('5', 'Sala 1', NULL)");
    dbZorid.exec("INSERT INTO AvvisoComanda (NumOrdine, CodTavolo, Sala) VALUES (9, '3', 'Sala 1')");
    site.order(10, "4", "Sala 1");  // an open order without notice: its lines would be left orphaned
    TablePlanForm& p = EditSite::plan();
    ModalScript script;
    // The handler picks the first entry, "TUTTI", and confirms as a user would. An ASSERT inside
    // it ends the handler alone, not the test.
    script.expect("frmInserimentoDati").then([](Form& f) {
        auto* list = qobject_cast<QComboBox*>(ModalScript::find(f, "cbCentro"));
        ASSERT_EQ(list->itemText(0), "TUTTI");
        list->setCurrentIndex(0);
        qobject_cast<QPushButton*>(ModalScript::find(f, "CmdOk"))->click();
    });
    for (int k = 0; k < 3; ++k) ok(script);
    script.expect("frmnewstanza").then([](Form& f) { f.Hide(); });
    script.expect("frmInfo");
    p.cmdEliminaTavoli_Click();
    EXPECT_EQ(script.pending(), 0);
    // Index 0 is the box that asks for the table, so the first message after it is already a
    // refusal.
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Impossibile eliminare il  tavolo perchè occupato");
    // Tables 1 and 5 are gone, the three in use remain, and so does the table of the other room.
    EXPECT_EQ(EditSite::column("SELECT NumTavolo FROM TabellaTavoli ORDER BY NumTavolo"), (QStringList{"2", "3", "4", "6"}));
    EXPECT_EQ(EditSite::column("SELECT CodTavolo FROM TabellaPrenotazioni"), QStringList{"2"});  // the empty name went along
    // The header of the open order is still there, because its table was kept.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 1);
    // The site's manual clock starts at 12:00:00 on this date, so a reading of at least 12:00:04
    // shows that the pause was taken on that clock.
    EXPECT_GE(platform::clock().now(), QDateTime(QDate(2026, 1, 15), QTime(12, 0, 4)));  // the 4 s pause
}

// The boxes that refuse a table in use speak the station's language.
TEST(PlanTables, RefusalsHaveTheirEnglish) {
    // The key of a translation is made from the Italian text itself. Whoever changes the wording
    // of a refusal has to change the list of translations with it.
    for (TableRefusal r : {TableRefusal::Booked, TableRefusal::OrderNotice, TableRefusal::OpenOrder})
        EXPECT_TRUE(demoTranslationKeys().contains(translationKey(tableRefusalText(r)))) << tableRefusalText(r).toStdString();
}

TEST(PlanTables, OneTableIsAskedWithTheCloseKeyShown) {
    EditSite site;
    for (int n = 1; n <= 3; ++n) site.table(n, "Sala 1", QString::number(n));
    TablePlanForm& p = EditSite::plan();
    // The key is hidden beforehand, so that finding it visible later is the work of the command.
    p.CmdIndietro->hide();
    ModalScript script;
    script.expect("frmInserimentoDati").then([](Form& f) {
        qobject_cast<QComboBox*>(ModalScript::find(f, "cbCentro"))->setCurrentText("2");
        qobject_cast<QPushButton*>(ModalScript::find(f, "CmdOk"))->click();
    });
    // Visibility is recorded while the question is on screen, since the command goes on to open
    // the plan again afterwards.
    bool closeShown = false;
    script.expect("FrmNewMsgBox").then([&](Form&) { closeShown = p.CmdIndietro->isVisibleTo(p.frOpzioni); }).click("CmdOk");
    script.expect("frmnewstanza").then([](Form& f) { f.Hide(); });
    script.expect("frmInfo");
    p.cmdEliminaTavoli_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Sicuri di eliminare il tavolo?");
    EXPECT_TRUE(closeShown);
    EXPECT_EQ(EditSite::column("SELECT NumTavolo FROM TabellaTavoli ORDER BY NumTavolo"), (QStringList{"1", "3"}));
}

// ---- Rooms -------------------------------------------------------------------------------------

// A room station opening a table whose pre-bill is printed: the order window takes no dishes.
TEST(PlanRooms, ARoomStationOpensAPreBilledTableWithoutTheDishPages) {
    // The unprinted case is the control: the same table and order must then open with the dish
    // pages enabled.
    for (const bool printed : {true, false}) {
        SCOPED_TRACE(printed);
        EditSite site;
        station().TipoPostazione = "Sala";
        site.table(1, "Sala 1", "1");
        site.order(5, "1", "Sala 1");
        dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, OccPren, Ordine, PrecontoStampato) VALUES ('1', 'Sala 1', 1, 1, ?)",
                     {printed ? 1 : 0});
        // The table states are loaded from the rows just written, before the plan is built.
        CaricaVettoreTavoli();
        TablePlanForm& p = EditSite::plan();
        p.Show();
        ModalScript script;
        // The flag starts as true, so the unprinted case alone would pass even without the window.
        // The check of pending() shows that the order window did open.
        bool dishes = true;
        script.expect("frmPortateComanda").then([&](Form& f) {
            dishes = static_cast<OrderForm&>(f).frPortate->isEnabled();
            // The window is unloaded by the handler, so that the click on the table can return.
            f.Unload();
        });
        p.Command1_Click(1);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(dishes, !printed);
    }
}

TEST(PlanRooms, NamesOfNewRooms) {
    EditSite site;
    // The placeholder is refused only in its exact spelling, "sala" but not "Sala", whereas a name
    // in use is refused in other letters too. 49 characters are accepted, 50 are too many.
    const struct {
        QString name;
        RoomNameRefusal refusal;
    } cases[] = {{"sala", RoomNameRefusal::Placeholder}, {"Sala", RoomNameRefusal::None},
                 {QString(49, 'x'), RoomNameRefusal::None}, {QString(50, 'x'), RoomNameRefusal::TooLong},
                 {"SALA 1", RoomNameRefusal::Taken}};
    for (const auto& c : cases) EXPECT_EQ(roomNameRefusal(c.name), c.refusal) << c.name.toStdString();
    // createRoom returns the key of the new room. "Sala 1" has key 1, so this one gets 2.
    EXPECT_EQ(createRoom("L'angolo", 15360, 11520), 2);
    dbZorid.exec("DELETE FROM TabellaSale WHERE CodSala = 2");
    EXPECT_EQ(createRoom("Terrazza", 15360, 11520), 2);  // the largest key plus one, reused
    EXPECT_EQ(createRoom("L'angolo", 15360, 11520), 3);
    // The apostrophe is stored as a blank. The check for names in use therefore has to compare the
    // stored form, or the same name could be entered twice.
    EXPECT_EQ(EditSite::column("SELECT Sala FROM TabellaSale WHERE CodSala = 3"), QStringList{"L angolo"});
    EXPECT_EQ(roomNameRefusal("L'angolo"), RoomNameRefusal::Taken);  // the same room once stored
}

TEST(PlanRooms, ANewRoomThroughTheWindow) {
    EditSite site;
    TablePlanForm& p = EditSite::plan();
    ModalScript script;
    // The first name is the placeholder, which is refused with a box, and the input is asked for
    // again.
    script.expect("frmInserimentoDati").type("txtDato", "sala").click("CmdOk");
    answer(script, "CmdRiprova");  // "Dare un nome alla Sala"
    script.expect("frmInserimentoDati").type("txtDato", "Veranda d'estate").click("CmdOk");
    script.expect("frmInfo");
    // The new room is shown in a plan window opened as a dialog. Its title already has the stored
    // spelling, with a blank for the apostrophe.
    script.expect("frmnewstanza").then([](Form& f) {
        EXPECT_EQ(static_cast<TablePlanForm&>(f).Label1->text(), "Veranda d estate");
        f.Hide();
    });
    p.SSNuovasala_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(EditSite::column("SELECT CodSala || Sala FROM TabellaSale ORDER BY CodSala"), (QStringList{"1Sala 1", "2Veranda d estate"}));
    // The new room is also recorded as the last one used, under its stored name.
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Veranda d estate");
}

TEST(PlanRooms, RenameCarriesEverythingAndIsRefusedWithOpenOrders) {
    EditSite site;
    site.room(2, "Altra");
    site.table(1, "Sala 1", "1");
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Nominativo) VALUES ('1', 'Sala 1', 'Rossi')");
    dbZorid.exec("INSERT INTO ElementiArredo (Sala, NumElemento) VALUES ('Sala 1', 1)");
    dbZorid.exec("INSERT INTO AvvisoComanda (NumOrdine, CodTavolo, Sala) VALUES (3, '1', 'Sala 1')");
    LeggiUltimaStanza();
    ScriviIni(setRunPath(), "Stanza", "UltimaStanza", "Sala 1");
    // A name held by another room is refused before anything is written, so the successful rename
    // below still finds the rows under "Sala 1".
    EXPECT_EQ(renameRoom("Sala 1", "Altra"), RoomRefusal::NameTaken);
    EXPECT_EQ(renameRoom("Sala 1", "Giardino"), RoomRefusal::None);
    // Each of these tables had one row for "Sala 1". A count of 1 under the new name shows that
    // the row was carried along, in the furniture and notice tables too.
    for (const char* t : {"TabellaSale", "TabellaTavoli", "TabellaPrenotazioni", "ElementiArredo", "AvvisoComanda"})
        EXPECT_EQ(dbZorid.scalar(QString("SELECT COUNT(*) FROM %1 WHERE Sala = 'Giardino'").arg(t)).toInt(), 1) << t;
    // The name is also held outside the database: in the current room, in the list of rooms and in
    // the ini entry for the last room. One left behind would point to a room that no longer
    // exists.
    EXPECT_EQ(restaurantState().StanzaCorrente, "Giardino");
    EXPECT_EQ(restaurantState().ElencoStanze[1], "Giardino");
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Giardino");
    site.order(5, "1", "Giardino");
    // A single open order is enough for a refusal, although the name "Sala 1" is free again by
    // now.
    EXPECT_EQ(renameRoom("Giardino", "Sala 1"), RoomRefusal::OpenOrders);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoli WHERE Sala = 'Giardino'").toInt(), 1);
}

TEST(PlanRooms, ADoubleClickOnTheRoomsNameRenamesIt) {
    EditSite site;
    site.table(1, "Sala 1", "1");
    TablePlanForm& p = EditSite::plan();
    ASSERT_EQ(p.Label1->text(), "Sala 1");
    ModalScript script;
    script.expect("frmInserimentoDati").type("txtDato", "Giardino").click("CmdOk");
    // The event is sent to the label itself, so the connection from the double click to the rename
    // is tested along with the rename.
    QTest::mouseDClick(p.Label1, Qt::LeftButton);
    ASSERT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[0].texts["lblDatoPerCosa"], "Cambia il nome della Sala   Attuale:Sala 1");
    EXPECT_EQ(p.Label1->text(), "Giardino");
    EXPECT_EQ(EditSite::column("SELECT Sala FROM TabellaTavoli"), QStringList{"Giardino"});
}

TEST(PlanRooms, DeleteTakesTheRoomsOpenHeadersUnlessAnOrderHasDishesAndKeepsTheFurniture) {
    EditSite site;
    site.room(2, "Altra");
    site.table(1, "Sala 1", "1");
    site.table(2, "Altra", "2");
    dbZorid.exec("INSERT INTO ElementiArredo (Sala, NumElemento) VALUES ('Sala 1', 1)");
    // Order 5 is a header without dishes and does not hold the room. Order 6 has a dish and a
    // notice and will hold "Altra".
    site.order(5, "1", "Sala 1");  // a table opened, nothing ordered yet
    site.order(6, "2", "Altra");
    site.line(6, "P1");
    dbZorid.exec("INSERT INTO AvvisoComanda (NumOrdine, CodTavolo, Sala) VALUES (6, '2', 'Altra')");
    TablePlanForm& p = EditSite::plan();
    ASSERT_EQ(p.Label1->text(), "Sala 1");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // delete the room with all its data?
        script.expect("frmInfo");
        p.cmdEliminaSala_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(EditSite::column("SELECT Sala FROM TabellaSale"), QStringList{"Altra"});
    EXPECT_EQ(EditSite::column("SELECT Sala FROM TabellaTavoli"), QStringList{"Altra"});
    // The empty header of "Sala 1" went with its room. Left behind, it would be an open order for
    // a table that does not exist.
    EXPECT_EQ(EditSite::column("SELECT NumOrdine FROM TabellaTavoloCamerieri"), QStringList{"6"});
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM ElementiArredo").toInt(), 1);
    // After the deletion the plan shows the remaining room, and the next press acts on that one.
    ASSERT_EQ(p.Label1->text(), "Altra");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // orders in progress: cannot be deleted
        p.cmdEliminaSala_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[1].texts.values().join("|").contains("IMPOSSIBILE ELIMINARE"));
    }
    // The refusal came after the question had been confirmed, and still nothing was deleted.
    EXPECT_EQ(EditSite::column("SELECT Sala FROM TabellaSale"), QStringList{"Altra"});
    // A header whose dishes no order notice names still holds them: its room stays.
    dbZorid.exec("DELETE FROM AvvisoComanda");
    // With the notices gone the refusal has to come from the header and its dish line. deleteRoom
    // is called directly, so the result is the reason itself and not a box.
    EXPECT_EQ(deleteRoom("Altra"), RoomRefusal::OpenOrders);
}

// The options key opens the panel and warns on its caption, closes it again through "Chiudi";
// either way the table-resizing mode ends.
TEST(PlanRooms, TheOptionsKeyOpensAndClosesThePanel) {
    EditSite site;
    TablePlanForm& p = EditSite::plan();
    p.Show();
    p.Activate();
    ASSERT_FALSE(p.frOpzioni->isVisibleTo(&p));
    // The first round opens the panel and the second closes it, as the same key does both. The
    // resize flag is set before each press, because each press has to clear it.
    for (const auto& [shown, caption] : {std::pair{true, "ATTENZIONE! Opzioni ATTIVE"}, std::pair{false, "Opzioni"}}) {
        tablePlan().RidimensionaTavoloAttivo = true;
        p.SSModeli_Click();
        EXPECT_EQ(p.frOpzioni->isVisibleTo(&p), shown);
        EXPECT_EQ(p.SSModeli->text().replace('\n', ' '), caption);  // the skin sets the words in lines
        EXPECT_FALSE(tablePlan().RidimensionaTavoloAttivo);
    }
}

// After a deletion the plan lands where one forward and one backward step take it from the room
// recorded as last: the room before it when it is the last listed, nothing at all without rooms.
TEST(PlanRooms, WhereTheDeletionEnds) {
    EditSite site;
    site.room(2, "Terrazza");
    site.room(3, "Giardino");
    TablePlanForm& p = EditSite::plan();
    ASSERT_EQ(p.Label1->text(), "Sala 1");
    // The recorded last room is made to differ from the one shown, since the deletion works on the
    // room shown but the steps afterwards start from the recorded one.
    ScriviIni(setRunPath(), "Stanza", "UltimaStanza", "Giardino");
    // Deletes the room whose name the plan's title shows, with the question confirmed and the
    // closing message scripted.
    const auto remove = [&] {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        p.cmdEliminaSala_Click();
        EXPECT_EQ(script.pending(), 0);
    };
    remove();
    // "Sala 1" is gone and "Giardino" is recorded. It is the last in the list, so the forward step
    // leads nowhere and the backward step reaches "Terrazza".
    EXPECT_EQ(p.Label1->text(), "Terrazza");
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Terrazza");
    // "Terrazza" is now the first of two rooms, so the way back is closed and the way forward
    // open.
    EXPECT_FALSE(p.CmdSalaIndietro->isEnabled());
    EXPECT_TRUE(p.CmdSalaAvanti->isEnabled());
    EXPECT_TRUE(p.frOpzioni->isVisibleTo(&p));
    for (const char* room : {"Terrazza", "Giardino"}) {
        // The title is set by hand, which is enough to choose the room for the next deletion.
        p.Label1->setText(room);
        remove();
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaSale").toInt(), 0);
    // With no room left the title is an asterisk and both arrows are disabled.
    EXPECT_EQ(p.Label1->text(), "*");
    EXPECT_FALSE(p.CmdSalaIndietro->isEnabled());
    EXPECT_FALSE(p.CmdSalaAvanti->isEnabled());
}

// ---- Moving an order ---------------------------------------------------------------------------

namespace {

// A site with order 100 on table 1, spread over the places a move has to follow: the header, two
// dish lines, the booking, the notice and the terminals' row in the other database.
struct MoveSite : EditSite {
    MoveSite() {
        room(2, "Terrazza");
        table(1, "Sala 1", "1");
        table(2, "Sala 1", "2");
        table(12, "Terrazza", "12");
        order(100, "1", "Sala 1");
        line(100, "P1", 2);
        line(100, "P2");
        // Table 1 has two bookings. The one with Ordine 1 belongs to the guests now seated and
        // travels with the order; the other, with Ordine 0, stays with the table.
        dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, occpren, Ordine) VALUES ('1', 'Sala 1', 1, 1)");
        dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, occpren, Ordine, Nominativo) "
                     "VALUES ('1', 'Sala 1', 1, 0, 'Later')");
        dbZorid.exec("INSERT INTO AvvisoComanda (NumOrdine, CodTavolo, Sala) VALUES (100, '1', 'Sala 1')");
        DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala) VALUES ('1', 100, 'Sala 1')");
    }
    // Picks the tables in the frame as the user does and confirms.
    void confirm(const QString& fromRoom, const QString& fromLabel, const QString& toRoom, const QString& toLabel) {
        TablePlanForm& p = plan();
        p.cmdSpostaOrdine_Click();
        EXPECT_TRUE(p.FrSpostaOrdine->isVisibleTo(&p));
        // Setting the text by code does not run the click handler, so it is called by hand after
        // each room, before a table of that room is entered.
        p.CmbSalaA->setEditText(fromRoom);
        p.CmbSalaA_Click();
        p.CmbTavA->setEditText(fromLabel);
        p.CmbSalaB->setEditText(toRoom);
        p.CmbSalaB_Click();
        p.CmbTavB->setEditText(toLabel);
        p.Command2_Click();
        // The frame closes after a refusal as well as after a move, which lets the refusal test
        // use this helper too.
        EXPECT_FALSE(p.FrSpostaOrdine->isVisibleTo(&p));
    }
    // Returns the queued commands in the order they were stored, one string each: command, table,
    // port, bridge and the file name without its folder.
    QStringList queue() {
        QStringList rows;
        QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NumTavolo, NumPorta, NumPonte, NomeFile FROM CodaComandi ORDER BY rowid");
        while (q.next())
            rows << QString("%1 %2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                   q.value(3).toString(), q.value(4).toString().section('\\', -1));
        return rows;
    }
};

}  // namespace

// Right after the move the plan shows the source table free and the target table taken, without
// waiting for its next reload.
TEST(OrderMove, ThePlanShowsBothTablesAsTheyNowAre) {
    MoveSite site;
    stationSettings().ColoreOccupato = 0xC0C0FF;
    stationSettings().ColorePrenotato = 0xC0FFFF;
    TablePlanForm& p = EditSite::plan();
    // The colours were set after the site was built, so the plan is refreshed once to draw the
    // starting state with them.
    p.CmdSetRefresh_Click();
    ASSERT_TRUE(p.Command1.exists(1) && p.Command1.exists(2));
    EXPECT_EQ(backColor(p.Command1.find(1)), WinColor(0xC0C0FF));
    EXPECT_EQ(backColor(p.Command1.find(2)), WinColor(0xC0FFC0));
    site.confirm("Sala 1", "1", "Sala 1", "2");
    EXPECT_EQ(EditSite::column("SELECT CodTavolo FROM TabellaTavoloCamerieri"), QStringList{"2"});
    // Table 1 does not turn to the free colour: its second booking stayed behind, so it now counts
    // as booked.
    EXPECT_EQ(backColor(p.Command1.find(1)), WinColor(0xC0FFFF));  // free, with its booking for later
    EXPECT_EQ(backColor(p.Command1.find(2)), WinColor(0xC0C0FF));
}

TEST(OrderMove, ToAnotherRoomMovesTheOrderItsBookingNoticeAndTerminalRow) {
    MoveSite site;
    // Of the two centres this one has a port, "VIR:3", which becomes the number 13 in the queue.
    site.centre("Cucina", "VIR:3", 0, "P1");
    site.centre("Bar", " ", 0, "P2");  // no port: no notice
    // The print counter is set to a known value. The notice takes the next number, so the file is
    // Stampa215.txt.
    dbContabilita.exec("UPDATE Progressivi SET Stampe = 214");
    site.confirm("Sala 1", "1", "Terrazza", "12");
    EXPECT_EQ(EditSite::column("SELECT CodTavolo || Sala || NumOrdine FROM TabellaTavoloCamerieri"), QStringList{"12Terrazza100"});
    // The first row is the booking in progress, now in the new room, and the second is the later
    // one, still at the old table.
    EXPECT_EQ(EditSite::column("SELECT CodTavolo || Sala FROM TabellaPrenotazioni ORDER BY rowid"),
              (QStringList{"12Terrazza", "1Sala 1"}));
    EXPECT_EQ(EditSite::column("SELECT CodTavolo || Sala FROM AvvisoComanda"), QStringList{"12Terrazza"});
    EXPECT_EQ(DbTarvo.scalar("SELECT NumeroTavolo || Sala FROM TavoliAttivi").toString(), "12Terrazza");
    // The dish lines hang on the order number, which does not change, so they follow the header
    // without being rewritten.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 100").toInt(), 2);
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootStFisc), "Ordine", "Spostato", "?"), "Vero");
    // Read as: a printer command for table 12 on port 13, bridge 0. The centre without a port has
    // no row.
    EXPECT_EQ(site.queue(), QStringList{"PRINTER 12 13 0 Stampa215.txt"});
    // The file is compared as raw bytes, so the line ends count and the accented letter must be
    // the single byte E8, as in the Western Windows code page, and not the two bytes of UTF-8.
    const QByteArray notice = site.readFile("Stampe/Stampa215.txt");
    EXPECT_EQ(notice.count("\r\n"), 9);
    EXPECT_TRUE(notice.startsWith("|C|BCucina-Spostamento Tavolo\r\n \r\n|C|DIl Cliente della Sala: Sala 1\r\n"));
    EXPECT_TRUE(notice.contains("|C|D ------ Si \xE8 spostato nella ---------- \r\n"));
    EXPECT_TRUE(notice.endsWith("|C|BSala: Terrazza\r\n|C|BTavolo: 12\r\n|N  \r\nFine\r\n"));
}

TEST(OrderMove, NoticePortsAndGroups) {
    // The prefix decides what is added to the digit: 10 for VIR, 20 for RAD, nothing for COM and
    // LPT. Letter case does not matter, and a port without a known prefix gives 0.
    const struct {
        const char* port;
        qint16 number;
    } ports[] = {{"VIR:3", 13}, {"rad:2", 22}, {"COM:4", 4}, {"LPT:7", 7}, {"NESSUNA", 0}};
    for (const auto& c : ports) EXPECT_EQ(moveNoticePort(c.port), c.number) << c.port;
    MoveSite site;
    site.centre("Cucina", "RAD:2", 3, "P1");
    site.centre("Pizzeria", "COM:4", QVariant(), "P2");
    site.line(100, "P1");  // a second dish of the same centre: one notice
    // Three dish lines lie in two centres, and the groups are formed by centre, so each kitchen
    // gets one notice however many of its dishes are on the order.
    const auto groups = moveNoticeGroups(100);
    ASSERT_EQ(groups.size(), 2u);
    ComunicaSpostamentoMORVIK(groups, "1", "Sala 1", "Bar", "Terrazza");
    // The target table "Bar" is no number, so the table field is 0. The bridge stored as NULL
    // becomes 0 as well, and each notice has a file number of its own.
    EXPECT_EQ(site.queue(), (QStringList{"PRINTER 0 22 3 Stampa2.txt", "PRINTER 0 4 0 Stampa3.txt"}));
}

TEST(OrderMove, JoinCopiesTheLinesAndDeletesTheSourceInOneAct) {
    MoveSite site;
    site.order(200, "12", "Terrazza");
    // The target order already has a dish, so the result can show that the copied lines are added
    // to it and do not replace it.
    site.line(200, "P9");
    ModalScript script;
    yes(script);  // join
    site.confirm("Sala 1", "1", "Terrazza", "12");
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Il tavolo da occupare ha una comanda in  corso. Unire le comande?");
    // The lines are copied with quantity, state, print flag and price. The first entry is the
    // target's own dish, P9 with quantity 1.0, and the two copied ones follow in their old order.
    EXPECT_EQ(EditSite::column("SELECT CodPiatto || numpiattiordinati || StatoPiatto || DaStampare || PriceDinamico "
                               "FROM TabellaOrdiniCucina WHERE NumOrdine = 200 ORDER BY rowid"),
              (QStringList{"P91.0SERVITO112.5", "P12.0SERVITO112.5", "P21.0SERVITO112.5"}));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 100").toInt(), 0);
    // One header is left, that of the target; order 100 has neither lines nor a header any more.
    EXPECT_EQ(EditSite::column("SELECT NumOrdine FROM TabellaTavoloCamerieri"), QStringList{"200"});
}

TEST(OrderMove, AFailedJoinLeavesBothOrders) {
    MoveSite site;
    site.order(200, "12", "Terrazza");
    // The second copied line fails to be stored.
    dbZorid.exec("CREATE TRIGGER fail AFTER INSERT ON TabellaOrdiniCucina WHEN NEW.NumOrdine = 200 AND NEW.CodPiatto = 'P2' "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(joinOpenOrders({"Sala 1", "1", "1"}, {"Terrazza", "12", "12"}, 100, 200));
    // Both dishes are still on the source and none is on the target: copying and deleting count as
    // one step, so no dish is lost or doubled.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 100").toInt(), 2);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 200").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 2);
    // The failure is reported in the log as well as by the return value.
    EXPECT_TRUE(site.errorLog().contains("MergeComanda"));
}

TEST(OrderMove, RefusalsChangeNothing) {
    MoveSite site;
    // The source is judged by its open order, so an unknown or empty source table gives the
    // message about the order. An empty target table gives the same message as an unknown room.
    const struct {
        const char *fromRoom, *fromLabel, *toRoom, *toLabel, *message;
    } cases[] = {{"Sala 1", "2", "Terrazza", "12", "Nessun Ordine in corso - Impossibile continuare"},
                 {"Sala 1", "", "Terrazza", "12", "Nessun Ordine in corso - Impossibile continuare"},
                 {"Sala 1", "1", "Terrazza", "", "Nome Sala digitato inesistente - Riprovare"},
                 {"Sala 1", "1", "Nowhere", "12", "Nome Sala digitato inesistente - Riprovare"},
                 {"Sala 1", "1", "Sala 1", "1", "Il tavolo da occupare è quello da spostare - Impossibile continuare"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ModalScript script;
        ok(script);
        site.confirm(c.fromRoom, c.fromLabel, c.toRoom, c.toLabel);
        ASSERT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], c.message);
        // The header is still on table 1 and both dish lines are there, after each of the
        // refusals.
        EXPECT_EQ(EditSite::column("SELECT CodTavolo || Sala FROM TabellaTavoloCamerieri"), QStringList{"1Sala 1"});
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt(), 2);
    }
    // The source list holds the tables with an open order, then one empty entry.
    TablePlanForm& p = EditSite::plan();
    p.cmdSpostaOrdine_Click();
    // Table 2 has no order and is missing from the source list: the two entries are table 1 and
    // the empty one.
    EXPECT_EQ(p.CmbTavA->count(), 2);
    EXPECT_EQ(p.CmbTavA->itemText(0), "1");
    EXPECT_EQ(p.CmbTavB->count(), 3);
    p.cmdAnnulla_Click();
    EXPECT_FALSE(p.FrSpostaOrdine->isVisibleTo(&p));
}

// ---- Entry tickets -----------------------------------------------------------------------------

TEST(EntryTickets, NumberedTicketPrintedAndQueued) {
    EditSite site;
    companyData().RagioneSociale = "Da Mario";
    // The blank at the end of the town and the commas in the address are part of the test: on the
    // ticket the blank is what separates the town from the street.
    companyData().Città = "Roma ";
    companyData().Indirizzo = "Via Appia, 12, interno 3, scala B, piano secondo";
    // The ticket is printed through the pre-bill centre. Its port "RAD:2" becomes 22, and the
    // bridge 4 is passed on as it is.
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte) VALUES ('Preconto', 'PRECONTO', 'RAD:2', 4)");
    dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome) VALUES ('ABC', 'x')");  // no number: counts as 0
    auto* clock = dynamic_cast<platform::ManualClock*>(&platform::clock());
    ASSERT_NE(clock, nullptr);
    // The clock adds up its waits, so the pause for the ticket is measured as a difference. Its
    // 3.4 seconds pass on the manual clock.
    const qint64 waited = clock->waitedMs();
    EXPECT_EQ(issueEntryTicket(), "00001");
    EXPECT_EQ(clock->waitedMs() - waited, 3400);
    // The customer's number is stored with a placeholder name, which is what makes the next ticket
    // count on from it.
    EXPECT_EQ(EditSite::column("SELECT CodCli || Nome || Nuovo FROM TabellaClienti WHERE CodCli <> 'ABC'"), QStringList{"00001NO USO0"});
    const QStringList lines = platform::readLines(station().PathStampe + "\\CodCliente00001.txt");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "|C|B  Da Mario");
    // The line is the town followed by the address without its commas, cut to 40 characters.
    EXPECT_EQ(lines[1], QString("Roma Via Appia 12 interno 3 scala B piano secondo").left(40));
    EXPECT_EQ(lines[3], "Ingresso - 15/01/2026  -  12:00");
    // The stored number has five digits with leading zeros, but this line prints the bare number.
    EXPECT_EQ(lines[7], "|H|L|C 1");
    EXPECT_EQ(companyData().Indirizzo, "Via Appia, 12, interno 3, scala B, piano secondo");  // the shared record stays
    EXPECT_EQ(DbTarvo.scalar("SELECT codicetarvo240 || ' ' || NumPorta || ' ' || NumPonte FROM CodaComandi").toString(),
              "Ric_FatB 22 4");
    // The row is renumbered by hand to show that the next number is the largest plus one, 11 + 1,
    // and not a count of the tickets issued.
    dbZorid.exec("UPDATE TabellaClienti SET CodCli = '00011' WHERE CodCli = '00001'");
    EXPECT_EQ(issueEntryTicket(), "00012");
    EXPECT_EQ(platform::readLines(station().PathStampe + "\\CodCliente00012.txt").value(7), "|H|L|C 12");
}

TEST(EntryTickets, TheSmallPlansTicketAndLogLines) {
    EditSite site;
    station().layout1024 = false;
    companyData().RagioneSociale = "Da Mario";
    TablePlanForm& p = EditSite::plan();
    ASSERT_EQ(p.objectName(), "frmNewStanza800x600");
    // The ticket is issued through the button's own click, so the connection is tested too, and
    // the button has to be usable again afterwards.
    p.cmdIngressoClienti->click();  // no pre-bill centre: no port, the row still queued
    EXPECT_TRUE(p.cmdIngressoClienti->isEnabled());
    // The small plan prints the heading without the two blanks that the large plan's ticket has
    // before the name.
    EXPECT_EQ(platform::readLines(station().PathStampe + "\\CodCliente00001.txt").value(0), "|C|BDa Mario");
    EXPECT_TRUE(site.errorLog().contains("-frmNewStanza800x600-cmdIngressoClienti_Click-")) << site.errorLog().toStdString();
    // The queue row is written even without a centre, with the table left NULL rather than 0.
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi WHERE NumTavolo IS NULL").toInt(), 1);  // no other field set
}

// ---- The dispatcher, the webcam tab, the taskbar -----------------------------------------------

TEST(PlanCommandBar, TableSkinsOpenTheirTables) {
    EditSite site;
    // The tables are the first, the sixth and the twelfth, to match the skin elements pressed
    // below.
    for (int n : {1, 6, 12}) site.table(n, "Sala 1", QString::number(n));
    QStringList opened;
    // The service that opens a table is replaced by one that notes the code and answers false. It
    // refers to a local list, so it must not be called after this test has ended.
    tablePlanServices().AccessoAperturaTavolo = [&](const QString& code, bool open) {
        if (open) opened << code;
        return false;
    };
    TablePlanForm& p = EditSite::plan();
    // The table is the element number less 29: element 30 opens table 1, 35 opens 6 and 41 opens
    // 12.
    for (int element : {30, 35, 41}) p.ImgSfondo_Click(element);
    EXPECT_EQ(opened, (QStringList{"1", "6", "12"}));
}

TEST(PlanCommandBar, WebcamTabStartsAndStopsTheCapture) {
    EditSite site;
    platform::FakeVideoCapture camera;
    camera.devicePresent = false;
    // The fake camera is installed before the plan is built, so no real device is looked for.
    platform::setVideoCapture(&camera);
    TablePlanForm& p = EditSite::plan();
    // Entering the tab twice shows that the search for a camera is repeated and the warning given
    // each time, not just the first.
    for (int entry = 0; entry < 2; ++entry) {
        ModalScript script;
        ok(script);  // "Non è stata trovata nessuna Web-Cam", once per entry
        p.SSTabMultimediale->setCurrentIndex(1);
        EXPECT_EQ(script.pending(), 0);
        p.SSTabMultimediale->setCurrentIndex(0);
    }
    // The site has no not-available picture: its loading is logged and the box keeps what it showed.
    EXPECT_TRUE(p.PictureVideo->text().isEmpty()) << p.PictureVideo->text().toStdString();
    EXPECT_TRUE(site.errorLog().contains("ImgNoDisponibile.jpg")) << site.errorLog().toStdString();
    EXPECT_TRUE(site.errorLog().contains("cmdVideo_Click()")) << site.errorLog().toStdString();
    // A camera plugged in later is found on the next entry, without building the window again.
    camera.devicePresent = true;
    p.SSTabMultimediale->setCurrentIndex(1);
    EXPECT_TRUE(camera.running());
    // The picture box is the host of the live image, and the rate of 30 ms is set by the plan.
    EXPECT_EQ(camera.host, p.PictureVideo);
    EXPECT_EQ(camera.rateMs, 30);
    p.SSTabMultimediale->setCurrentIndex(0);
    EXPECT_FALSE(camera.running());
    p.CmdChiudiVideoZorid();  // twice is harmless
    // Leaving the tab has already stopped the capture, so the further call is not passed on to the
    // device.
    EXPECT_EQ(camera.stops, 1);
    // The camera is a local object, so the pointer to it is withdrawn before it goes out of scope.
    platform::setVideoCapture(nullptr);
}

// "Booking" gives the taskbar back and opens the booking module on the master station only.
TEST(PlanCommandBar, BookingOnlyOnTheMasterStation) {
    for (const bool master : {false, true}) {
        SCOPED_TRACE(master);
        EditSite site;
        station().isMaster = master;
        platform::FakeTaskbar bar;
        platform::setTaskbar(&bar);
        TablePlanForm& p = EditSite::plan();
        // The taskbar is hidden first, so that its state afterwards tells whether the command gave
        // it back.
        p.HideTaskbar();
        p.CmdBooking_Click();
        // On a station that is not the master the key does nothing: the taskbar stays hidden and
        // no booking window appears.
        EXPECT_EQ(bar.visible, master);
        // The window is looked up by its name in the registry, and a null result is a valid
        // answer, the expected one when nothing was opened.
        Form* booking = formregistry::find(QStringLiteral("mdiPrincipale"));
        EXPECT_EQ(booking != nullptr && booking->isVisible(), master);
        if (booking) booking->Hide();
        platform::setTaskbar(nullptr);
    }
}

TEST(PlanCommandBar, TaskbarHiddenAndShownByItsHandle) {
    EditSite site;
    platform::FakeTaskbar bar;
    platform::setTaskbar(&bar);
    TablePlanForm& p = EditSite::plan();
    p.UnhideTaskbar();  // before any hide: nothing
    // The number of calls is checked, not just the visible state, because a needless call to show
    // a visible taskbar would leave no other trace.
    EXPECT_EQ(bar.calls, 0);
    p.HideTaskbar();
    EXPECT_FALSE(bar.visible);
    // The service key gives the taskbar back on its own, without a separate call of
    // UnhideTaskbar().
    p.cmdServizio_Click();
    EXPECT_TRUE(bar.visible);
    platform::setTaskbar(nullptr);
}
