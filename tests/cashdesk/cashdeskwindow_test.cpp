/*
 * Drives the till window over a test site with its databases open and checks its geometry, start
 * state, totals, key locks, customer fields and event handling. A test stores ini values, settings
 * and database rows first and calls till() afterwards, because the window reads them as it loads.
 * Station, settings and cash desk state are reached through global accessors, so a test can set
 * them before the window exists and read them after it has gone. Places are compared in twips,
 * with 15 to the pixel, save in the checks that use Qt's own geometry, which are in pixels. List
 * rows and columns count from 1.
 */
#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/customers.h"
#include "core/settings/stationsettings.h"
#include "core/base/wincolor.h"
#include "core/base/regionalforms.h"
#include "platform/taskbar.h"
#include "uifixture.h"
#include "walkinstation.h"
#include "pseudoterminal.h"
#include "cashdesk/base/serialport.h"
#include <QSerialPort>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A keys-per-page number with the width and height the settings hold for it. The width is the step
// from one key to the next, not the drawn key: 1450 gives keys 1410 wide with 40 between them.
struct Cell {
    int numero;
    double width, height;
};
// The page sizes TillSite can set up. A size added here needs the width and height that go with
// it, since the three values are stored together.
constexpr Cell kCells[] = {{18, 1450, 1420}, {28, 1240, 1060}, {60, 870, 710}};

// A site ready for a till of one screen layout and one page size. The base opens the databases,
// then the body fills the station and settings; the window itself is left unloaded so that a test
// can still change what loading reads.
struct TillSite : UiFixture {
    explicit TillSite(bool layout1024 = true, int numero = 18) : UiFixture(options()) {
        station().layout1024 = layout1024;
        parolechiavetradotte();
        CashDeskSettings& cs = cashDeskSettings();
        // A number that is not in kCells matches nothing, so the settings then keep the values
        // they already had and no error is raised.
        for (const Cell& c : kCells)
            if (c.numero == numero) {
                // The cast narrows to 16 bits without loss, as the largest number in the table is
                // 60.
                cs.NumeroProdotti = static_cast<qint16>(c.numero);
                cs.LarghezzaTastoProdotto = c.width;
                cs.AltezzaTastoProdotto = c.height;
            }
    }
    // Static because the constructor calls it to build the base class, at a time when the object's
    // own part does not exist yet.
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    // Reaching the window through here loads it, and several tests call it just for that. Anything
    // the load depends on must be in place before the first call.
    PrincipaleCassa& till() { return form<PrincipaleCassa>(); }
};

// A till whose neighbours' keys are recorded.
class RecordingTill : public PrincipaleCassa {
public:
    // Both overrides count and do not call the base, so closing or minimising this window neither
    // runs the real functions key nor touches a taskbar.
    int functions = 0, taskbarShown = 0;
    void Functions_Click() override { ++functions; }
    void UnhideTaskbar() override { ++taskbarShown; }
};

// One expected position. The rectangle reads left, top, width, height in twips, and the text names
// the control in a failure message, where an array element's index would otherwise be lost.
struct Place {
    const char* what;
    QWidget* widget;
    TwipsRect rect;
};

// Uses EXPECT rather than ASSERT, so one misplaced control does not hide the others further down
// the table.
void expectPlaces(const std::vector<Place>& places) {
    for (const Place& p : places) EXPECT_EQ(twipsGeometry(p.widget), p.rect) << p.what;
}

}  // namespace

// The small layout with a page of 18 keys. The window is loaded but not shown, which is enough for
// its geometry, fonts and hidden flags to be read.
TEST(CashDeskLayout, Screen800x600) {
    TillSite site(false);
    PrincipaleCassa& w = site.till();
    // The window's inside fits the screen: 11980 x 9200 is its outer size.
    EXPECT_EQ(twipsGeometry(&w).width, 11980);
    // At 15 twips to the pixel, 9000 is exactly the 600 pixels of the screen's height.
    EXPECT_EQ(twipsGeometry(&w).height, 9000);
    // The big total takes the operator keys' designed width (735), "Tavoli" the width they are given.
    EXPECT_EQ(twipsGeometry(w.LblTotaleGrande).left, 3160);
    // The second line stands directly under the first. The height is read from the window rather
    // than written as a number, so the check holds whatever height the label gets.
    EXPECT_EQ(twipsGeometry(w.LblRepPag1).top, 4650 + twipsGeometry(w.LblRepPag).height);
    // Rows of like keys step by their size plus a gap. The operator keys are 800 x 330 with 40
    // between them, three to a row: lefts 60, 900 and 1740, second row at 40 + 330 + 40 = 410.
    // That is why TastoConto(4) stands at 900, 410, and CmdPrezzo starts at 1740 + 800 + 40 =
    // 2580.
    expectPlaces({
        {"CmdOrdalis", w.CmdOrdalis, {3420, 40, 700, 700}},
        {"TastoConto(0)", w.TastoConto[0], {60, 40, 800, 330}},
        {"TastoConto(2)", w.TastoConto[2], {1740, 40, 800, 330}},
        {"TastoConto(4)", w.TastoConto[4], {900, 410, 800, 330}},
        {"CmdPrezzo clear of Op.3", w.CmdPrezzo, {2580, 40, 700, 700}},
        {"CmdSelPagRep(0)", w.CmdSelPagRep[0], {100, 4450, 270, 500}},
        {"CmdSelPagRep(1)", w.CmdSelPagRep[1], {1380, 4450, 270, 500}},
        {"Command8(5)", w.Command8[5], {3050, 4590, 1215, 410}},
        {"Command8(6)", w.Command8[6], {10430, 4590, 1215, 410}},
        {"CmdSelRep(0)", w.CmdSelRep[0], {80, 1190, 1360, 752}},  // under the customer tabs' folded bar
        {"CmdSelRep(3)", w.CmdSelRep[3], {1490, 2000, 1360, 752}},
        {"frScontrino1", w.frScontrino1, {30, 5010, 6350, 3200}},
        {"Scontrino", w.Scontrino, {120, 280, 6200, 2400}},
        {"CE", w.CE, {6460, 4990, 1880, 580}},
        {"Meno", w.Meno, {6460, 6270, 940, 580}},
        {"CmdReso", w.CmdReso, {7460, 6270, 890, 580}},
        {"CmdFormePagamento", w.CmdFormePagamento, {6460, 6910, 1890, 580}},
        {"CmdTot_Cassa", w.CmdTot_Cassa, {6460, 7550, 1880, 580}},
        {"Numerica(0)", w.Numerica[0], {8400, 5000, 830, 770}},
        {"Numerica(4)", w.Numerica[4], {9270, 5810, 830, 770}},
        {"Numerica(9)", w.Numerica[9], {8400, 7430, 830, 770}},
        {"Numerica(10)", w.Numerica[10], {9270, 7430, 830, 770}},
        {"Numerica(11)", w.Numerica[11], {9270, 7430, 830, 770}},
        {"Invio", w.Invio, {11010, 5810, 830, 770}},
        {"cmdSegnoPer", w.cmdSegnoPer, {10140, 7430, 830, 770}},
        {"CmdEsci800", w.CmdEsci800, {11040, 7370, 830, 820}},
        {"CmdCerca", w.CmdCerca, {8880, 40, 900, 700}},
        {"cmdBarCodeManual", w.cmdBarCodeManual, {9820, 40, 900, 700}},
        {"cmdApriCassetto", w.cmdApriCassetto, {10760, 40, 900, 700}},
        {"cmdMinimizza", w.cmdMinimizza, {11700, 40, 700, 700}},
        {"lblTotalePagare", w.lblTotalePagare, {5000, 2700, 1200, 350}},
        {"LblResto", w.LblResto, {1500, 2700, 1200, 350}},
        {"FrameCercaProdotti", w.FrameCercaProdotti, {3240, 360, 11415, 9375}},
    });
    // For the controls from here on just the edges named are pinned; their other sides may change
    // without failing the test.
    EXPECT_EQ(twipsGeometry(w.LblTotQta).top, 2700);
    EXPECT_EQ(twipsGeometry(w.LblTotQta).height, 350);
    EXPECT_EQ(twipsGeometry(w.lblIndicazioni[2]).left, 3200);
    EXPECT_EQ(twipsGeometry(w.LblRepPag).top, 4650);
    EXPECT_EQ(twipsGeometry(w.CmbQuadro).top, 4650);
    for (QPushButton* key : {w.CmdOrdalis, w.CE, w.CmdCerca, w.Command8[5], w.Invio}) EXPECT_FALSE(key->font().bold()) << key->objectName().toStdString();
    EXPECT_EQ(w.CmdOrdalis->font().pointSize(), 8);
    EXPECT_EQ(w.CE->font().pointSize(), 9);
    EXPECT_EQ(w.Numerica[0]->font().pointSize(), 16);
    EXPECT_EQ(w.Invio->font().pointSize(), 12);
    EXPECT_EQ(w.cmdSegnoPer->font().pointSize(), 10);
    EXPECT_EQ(w.CmdCerca->font().pointSize(), 8);
    EXPECT_EQ(w.cmdBarCodeManual->text(), "Codice");
    EXPECT_EQ(w.lblIndicazioni[2]->text(), "Totale:");
    EXPECT_EQ(w.LblTotaleGrande->font().pointSize(), 25);
    // The casts give the list one element type, as the controls are of different classes.
    // isHidden() reads the control's own flag, so it can tell a hidden control from one that is
    // merely inside a window not yet shown.
    for (QWidget* hidden : {static_cast<QWidget*>(w.PictureVideo), static_cast<QWidget*>(w.ShapeNUM),
                            static_cast<QWidget*>(w.Functions), static_cast<QWidget*>(w.cmdMinimizza),
                            static_cast<QWidget*>(w.LblTot), static_cast<QWidget*>(w.lblIndicazioni[0])})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(w.CmdEsci800->isHidden());
    // "," lies over "00"
    EXPECT_GT(w.Numerica[11]->parentWidget()->children().indexOf(w.Numerica[11]),
              w.Numerica[10]->parentWidget()->children().indexOf(w.Numerica[10]));
    // The products-and-page line reaches into the receipt frame and reads over it.
    ASSERT_EQ(w.LblRepPag1->parentWidget(), w.frScontrino1->parentWidget());
    // The label's bottom edge passes the frame's top edge, so the two overlap and their stacking
    // order decides which one is read.
    EXPECT_GT(twipsGeometry(w.LblRepPag1).top + twipsGeometry(w.LblRepPag1).height, twipsGeometry(w.frScontrino1).top);
    // Among siblings a later place in children() is drawn on top. The parent check before this
    // matters, because indexOf gives -1 for a widget that is not a direct child and the comparison
    // would then mean nothing.
    EXPECT_GT(w.children().indexOf(w.LblRepPag1), w.children().indexOf(w.frScontrino1));
}

// The large layout, again with 18 product keys. It shares its control names with the small layout
// but hardly a number, so a change to one screen's places has to be made in that screen's table.
TEST(CashDeskLayout, Screen1024x768) {
    TillSite site(true);
    PrincipaleCassa& w = site.till();
    EXPECT_EQ(twipsGeometry(&w).width, 15360);  // 15480 x 11700 outside
    // 15360 x 11520 twips are 1024 x 768 pixels at 15 twips to the pixel: the inside of the window
    // fills the screen exactly.
    EXPECT_EQ(twipsGeometry(&w).height, 11520);
    EXPECT_EQ(twipsGeometry(w.LblRepPag1).top, 5600 + twipsGeometry(w.LblRepPag).height);
    // Just three sides of the warehouse list are checked; its height is left free.
    const TwipsRect magazzino = twipsGeometry(w.CbMagazzino);
    EXPECT_EQ(magazzino.top, 5736);
    EXPECT_EQ(magazzino.left, 405);
    EXPECT_EQ(magazzino.width, 2140);
    // The number keys are 1025 x 845 with 115 between them, so columns step by 1140 and rows by
    // 960: Numerica(5), in the third column of the second row, stands at 11845 + 2 x 1140 = 14125
    // and 6215 + 960 = 7175. The shapes share edges: ShapeReparti ends at 30 + 2910 = 2940, where
    // ShapePROD begins, and at 1120 + 4380 = 5500, where ShapeSEL begins.
    expectPlaces({
        {"Invio", w.Invio, {12987, 10055, 1025, 845}},
        {"cmdSegnoPer", w.cmdSegnoPer, {14125, 9095, 1025, 845}},
        {"Numerica(9)", w.Numerica[9], {11845, 9095, 1025, 845}},
        {"Numerica(11)", w.Numerica[11], {12985, 9095, 1025, 845}},
        {"Numerica(10) in its designed place, behind the sign key", w.Numerica[10], {14040, 9120, 1215, 975}},
        {"Numerica(0)", w.Numerica[0], {11845, 6215, 1025, 845}},
        {"Numerica(5)", w.Numerica[5], {14125, 7175, 1025, 845}},
        {"CmdSelPagRep(0)", w.CmdSelPagRep[0], {70, 5570, 275, 500}},
        {"TastoConto(0)", w.TastoConto[0], {60, 40, 670, 450}},
        {"CmdPrezzo", w.CmdPrezzo, {2400, 40, 700, 880}},
        {"Command8(5)", w.Command8[5], {3050, 5570, 1215, 500}},
        {"CE", w.CE, {8960, 6220, 2640, 840}},
        {"Meno", w.Meno, {8960, 8140, 1280, 840}},
        {"CmdCerca", w.CmdCerca, {10440, 40, 1100, 1020}},
        {"cmdBarCodeManual", w.cmdBarCodeManual, {11580, 40, 1100, 1020}},
        {"cmdApriCassetto", w.cmdApriCassetto, {12720, 40, 1100, 1020}},
        {"ShapeReparti", w.ShapeReparti, {30, 1120, 2910, 4380}},
        {"ShapeSEL", w.ShapeSEL, {30, 5500, 2910, 600}},
        {"ShapePROD", w.ShapePROD, {2940, 1120, 8810, 4380}},
        {"ShapeSCORRI", w.ShapeSCORRI, {2940, 5500, 8810, 600}},
        {"ShapeTO", w.ShapeTO, {8840, 6100, 2890, 4890}},
        {"Scontrino", w.Scontrino, {120, 280, 8500, 3135}},
        {"CmdSelRep(0)", w.CmdSelRep[0], {80, 1200, 1360, 1016}},
        {"CmdSelRep(1)", w.CmdSelRep[1], {1490, 1200, 1360, 1016}},
        {"CmdSelRep(2)", w.CmdSelRep[2], {80, 2274, 1360, 1016}},
        {"TastoConto(3)", w.TastoConto[3], {60, 530, 670, 450}},
        {"TastoConto(5)", w.TastoConto[5], {1480, 530, 670, 450}},
        {"CmdSelPagRep(1)", w.CmdSelPagRep[1], {2560, 5570, 275, 500}},
        {"Command8(6)", w.Command8[6], {10430, 5570, 1215, 500}},
        {"CmdReso", w.CmdReso, {10360, 8140, 1230, 840}},
        {"CmdTot_Cassa", w.CmdTot_Cassa, {8960, 10060, 2640, 840}},
        {"CmdOrdalis", w.CmdOrdalis, {9300, 40, 1100, 1020}},
        {"cmdMinimizza", w.cmdMinimizza, {13860, 40, 1100, 1020}},
        {"ShapeNUM", w.ShapeNUM, {11730, 6100, 3550, 4890}},
        {"frScontrino1", w.frScontrino1, {30, 6200, 8720, 4800}},
    });
    // 16777215 is 0xFFFFFF, with all three colour bytes full: white, whichever order the bytes are
    // read in.
    EXPECT_EQ(w.ShapeNUM->BorderColor, 16777215u);
    EXPECT_TRUE(w.cmdCanc->isHidden());
    // The captions over the regions, 50 twips below the 935 that would put them under the operator keys.
    EXPECT_EQ(twipsGeometry(w.LblReparti).left, 120);
    EXPECT_EQ(twipsGeometry(w.LblReparti).top, 985);
    EXPECT_EQ(twipsGeometry(w.LblProdotti).left, 3120);
    EXPECT_EQ(twipsGeometry(w.LblProdotti).top, 985);
    EXPECT_EQ(w.cmdBarCodeManual->text(), "Cod.Barre");
    EXPECT_FALSE(w.CmdTot_Cassa->font().bold());
}

// The customer page's room box and pay key take a finger (the room box was 50 x 21 pixels), and
// its controls still lie side by side inside the page.
TEST(CashDeskLayout, TheRoomBoxAndThePayKeyTakeAFinger) {
    TillSite site(true);
    PrincipaleCassa& w = site.till();
    // Both tabs are chosen before the window is shown, so that the customer page is the current
    // one and its controls count as visible when they are gathered below.
    w.SSTabMultimediale->setCurrentIndex(1);
    w.SSTabCliente->setCurrentIndex(0);
    w.show();
    QWidget* page = w.CbRoomLabel->parentWidget();
    // These sizes are Qt's own and so in pixels, unlike the twips used in the tables above.
    EXPECT_GE(w.CbRoomLabel->height(), 30);
    EXPECT_GE(w.CbRoomLabel->width(), 90);
    EXPECT_GE(w.CmdPagamento->height(), 40);
    std::vector<QWidget*> shown;
    // Direct children only: the inner parts of a control, such as a combo box's edit field, lie
    // within their owner and would be reported as overlapping it.
    for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(page)) shown.push_back(c);
    // Starting the inner loop at i + 1 compares each pair once and never a control with itself.
    // Being siblings, the controls have geometries in the same coordinates, which the intersection
    // needs.
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(page->rect().contains(shown[i]->geometry())) << shown[i]->objectName().toStdString();
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " " << shown[j]->objectName().toStdString();
    }
    // Measures the whole tab control, not just the page inside it, against the number key region
    // beside it.
    EXPECT_FALSE(w.SSTabMultimediale->geometry().intersects(w.ShapeNUM->geometry()));
}

// Under the receipt each figure reads after its own caption: the nearest caption to its left on
// its row names it (the pieces once stood, uncaptioned, right after the change).
TEST(CashDeskLayout, EachTotalReadsAfterItsCaption) {
    // Works from positions alone: for each figure it looks for the label that ends closest to the
    // figure's left edge on the same row, as a reader's eye would, and then compares that label's
    // text.
    TillSite site(true);
    PrincipaleCassa& w = site.till();
    const std::pair<QLabel*, const char*> figures[] = {
        {w.LblTot, "Totale Merce:"},     {w.lblValoreSconto, "Sconto:"}, {w.lblTotalePagare, "TOTALE DA PAGARE:"},
        {w.LblTotCli, "Totale Cliente:"}, {w.LblResto, "Resto:"},         {w.LblTotQta, "Totale Pezzi:"}};
    // Kept apart so that a figure standing right after another figure can be told from one
    // standing after a wrong caption; the two failures read differently.
    QList<QLabel*> figureLabels;
    for (const auto& f : figures) figureLabels << f.first;
    for (const auto& [figure, caption] : figures) {
        const TwipsRect at = twipsGeometry(figure);
        QLabel* nearest = nullptr;
        // Starts below any real right edge, so the first label that qualifies is taken.
        int nearestRight = -1;
        for (QLabel* l : w.frScontrino1->findChildren<QLabel*>()) {
            if (l == figure || l->isHidden()) continue;
            const TwipsRect r = twipsGeometry(l);
            // Two labels share a row when their vertical spans overlap, even by part of their
            // height. The comparisons are strict, so labels that merely touch, one ending where
            // the other begins, are on different rows.
            const bool sameRow = r.top < at.top + at.height && at.top < r.top + r.height;
            const int right = r.left + r.width;
            // A caption may run up to 20 twips, little more than a pixel, into the figure and
            // still count as standing on its left. With a figure at 1500, a label ending at 1520
            // qualifies and one ending at 1521 does not.
            if (sameRow && right <= at.left + 20 && right > nearestRight) {
                nearest = l;
                nearestRight = right;
            }
        }
        // Must stop here when nothing was found, as the next checks read the label's name and text
        // through the pointer.
        ASSERT_NE(nearest, nullptr) << figure->objectName().toStdString() << " has no caption on its left";
        EXPECT_FALSE(figureLabels.contains(nearest)) << figure->objectName().toStdString() << " follows the figure "
                                                    << nearest->objectName().toStdString();
        EXPECT_EQ(nearest->text().toStdString(), caption) << figure->objectName().toStdString();
    }
}

// Checks the grid calculation by itself, with no window or settings, over both layouts and several
// page sizes.
TEST(CashDeskLayout, ProductKeyGrid) {
    // The first four fields go into the grid function; the rest are what it must give: keys in a
    // row, the drawn size, the top of the first row and the step between rows.
    struct Case {
        bool l1024;
        int n;
        double w, h;
        int perRow, keyW, keyH, firstTop, rowStep;
    };
    // A key is drawn 40 narrower than its step, and the row step is the drawn height plus 40. The
    // small screen takes 200 off the height: a 1420 setting gives 1400 at 1024x768 and 1200 at
    // 800x600, with row steps of 1440 and 1240.
    const Case cases[] = {
        {true, 18, 1450, 1420, 6, 1410, 1400, 1200, 1440},
        {false, 18, 1450, 1420, 6, 1410, 1200, 900, 1240},
        {true, 28, 1240, 1060, 7, 1200, 1040, 1200, 1080},
        {true, 60, 870, 710, 10, 830, 690, 1200, 730},
        {false, 60, 870, 710, 10, 830, 490, 900, 530},
        {true, 5, 1450, 1420, 5, 1410, 1400, 1200, 1440},  // (N + 1) x W within the row: one row
    };
    for (const Case& c : cases) {
        const std::vector<TwipsRect> keys = productKeyGrid(c.l1024, c.n, c.w, c.h);
        // The count must be right before the loop below indexes the result up to n.
        ASSERT_EQ(static_cast<int>(keys.size()), c.n);
        for (int k = 0; k < c.n; ++k) {
            // Keys run left to right, then down. With 28 keys, seven to a row, key 27 is in column
            // 6 of row 3, counting from 0: left 3040 + 6 x 1240 = 10480, top 1200 + 3 x 1080 =
            // 4440.
            const int column = k % c.perRow, row = k / c.perRow;
            EXPECT_EQ(keys[k], (TwipsRect{3040 + column * static_cast<int>(c.w), c.firstTop + row * c.rowStep, c.keyW, c.keyH}))
                << c.n << " keys, key " << k;
        }
    }
    // Key 50 opens the last row of the 60-key page: its top is 1200 + 5 x 730 = 4850, and with a
    // height of 690 it ends at 5540.
    const std::vector<TwipsRect> sixty = productKeyGrid(true, 60, 870, 710);
    EXPECT_EQ(sixty[50].top, 4850);
    EXPECT_EQ(sixty[50].top + sixty[50].height, 5540);
}

TEST(CashDeskLayout, ProductKeysOfTheWindow) {
    TillSite site(true, 28);
    PrincipaleCassa& w = site.till();
    // Ties the window to the calculation tested above. The arguments must be the ones kCells holds
    // for 28, since the window takes its own from the settings.
    const std::vector<TwipsRect> keys = productKeyGrid(true, 28, 1240, 1060);
    for (int k = 0; k < 28; ++k) {
        EXPECT_EQ(twipsGeometry(w.CmdProdotto[k]), keys[k]) << k;
        EXPECT_FALSE(w.CmdProdotto[k]->isHidden()) << k;
    }
    EXPECT_TRUE(w.CmdProdotto[28]->isHidden());  // beyond the page: left alone
    // The arrays have the same bounds whatever the page size; a page of 28 uses the first keys and
    // leaves the remainder hidden.
    EXPECT_EQ(w.CmdProdotto.ubound(), 60);
    EXPECT_EQ(w.ImgQuadro.ubound(), 60);
    EXPECT_EQ(w.ImgSfondo().ubound(), 130);
    EXPECT_EQ(w.CmbQuadro->currentText(), "28");
}

// The keys-per-page list: the choice is stored for the station and the page is laid out again
// at once with that many keys; a number the settings do not know reads as 28 next time.
TEST(CashDeskLayout, KeysPerPageChosenAtTheTill) {
    // Declared outside the block because the positions have to outlive the first site, which must
    // be gone before the second till is built.
    std::vector<TwipsRect> chosen;
    {
        TillSite site(true, 28);
        PrincipaleCassa& w = site.till();
        // findText gives -1 when "60" is not listed, which would clear the choice. The handler is
        // then called directly, so the test does not depend on which signal the list sends.
        w.CmbQuadro->setCurrentIndex(w.CmbQuadro->findText("60"));
        w.CmbQuadro_Click();
        EXPECT_EQ(LeggiIni(site.path("SetUp.ini"), "SchermoProdotti", "NumeroProdotti", "<none>"), "60");
        EXPECT_EQ(cashDeskSettings().NumeroProdotti, 60);
        for (int k = 0; k < 60; ++k) {
            // Taken after the choice, so these are the positions of the new layout and not those
            // the window was loaded with.
            chosen.push_back(twipsGeometry(w.CmdProdotto[k]));
            EXPECT_FALSE(w.CmdProdotto[k]->isHidden()) << k;
        }
        EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
        // 30 is not a page size the settings accept. The file is changed first because the next
        // call is what reads it again, and the fallback is 28 rather than the 60 in use until
        // then.
        site.setIni("SetUp.ini", "SchermoProdotti", "NumeroProdotti", "30");
        LEGGIIMPOSTAZCASSA();
        EXPECT_EQ(cashDeskSettings().NumeroProdotti, 28);
    }
    // the keys where a till loaded with 60 keys places them (an empty key's height is the product
    // pages' own)
    TillSite sixty(true, 60);
    PrincipaleCassa& loaded = sixty.till();
    // The first key, one in the middle and the last: in rows of ten, key 27 is the eighth of the
    // third row and key 59 ends the sixth.
    for (int k : {0, 27, 59}) {
        const TwipsRect r = twipsGeometry(loaded.CmdProdotto[k]), c = chosen[size_t(k)];
        // Compares left, top and width as a tuple, because comparing the whole rectangles would
        // bring in the height as well.
        EXPECT_EQ(std::make_tuple(r.left, r.top, r.width), std::make_tuple(c.left, c.top, c.width)) << k;
    }
}

TEST(CashDeskLoad, WaitTimeAfterASale) {
    struct Case {
        const char* stored;  // nullptr: no key
        int wait;
        const char* inFile;
    };
    // A value that is no number, or an empty one, gives 10 and is written back as 10; a missing
    // key also gives 10 but is not added to the file. Halves go to the even whole number, so 2,5
    // gives 2 and 3,5 gives 4. 99999 is held to 32767, the largest 16-bit value, while the file
    // keeps what was typed.
    const Case cases[] = {
        {"abc", 10, "10"}, {"2,5", 2, "2,5"}, {"3,5", 4, "3,5"}, {"0", 0, "0"},
        {"", 10, "10"},   {nullptr, 10, "<none>"}, {"99999", 32767, "99999"},
    };
    // A new site for each case, as the wait is read while the window loads.
    for (const Case& c : cases) {
        TillSite site;
        if (c.stored) site.setIni("SetUp.ini", "TempiAttesaCassa", "Chiusura", c.stored);
        site.till();
        EXPECT_EQ(cashDeskState().AttesaChiusura, c.wait) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(LeggiIni(site.path("SetUp.ini"), "TempiAttesaCassa", "Chiusura", "<none>"), c.inFile);
    }
}

TEST(CashDeskLoad, ReceiptColumnsUnder400TwipsAreWidened) {
    TillSite site;
    // One width for each of the first five columns, chosen around the limit. 300, 399 and 0 are
    // under 400 and give way to the column's own width (800, 4200 and 1500), not to 400.
    const char* stored[] = {"300", "399", "400", "100", "0"};
    // The ini keys Campo1 to Campo5 and the list's columns both count from 1, hence i + 1. They
    // are written before till() loads the window.
    for (int i = 0; i < 5; ++i) site.setIni("Liste.ini", "Scontrino", QString("Campo%1").arg(i + 1), stored[i]);
    ListModel& r = site.till().Scontrino->model();
    EXPECT_EQ(r.column(1).Width, 800);
    EXPECT_EQ(r.column(2).Width, 4200);
    EXPECT_EQ(r.column(3).Width, 400);  // exactly 400 stays
    EXPECT_EQ(r.column(4).Width, 100);  // the product code column is not widened
    EXPECT_EQ(r.column(5).Width, 1500);
    EXPECT_EQ(r.columnCount(), receipt::kColumns);
    EXPECT_EQ(r.column(16).Text, "BarCode");
}

TEST(CashDeskLoad, StartStateAndSettings) {
    struct Case {
        bool percent, conSubTot, taglieColori;
    };
    // The three options are switched together, as they do not affect the same checks: the discount
    // wording, the total key and the size panel each depend on one of them.
    for (const Case& c : {Case{false, false, false}, Case{true, true, true}}) {
        TillSite site;
        CashDeskSettings& cs = cashDeskSettings();
        cs.SCONTO_PERCENTUALE = c.percent;
        cs.ConSubTot = c.conSubTot;
        cs.TaglieColori = c.taglieColori;
        CashDeskState& st = cashDeskState();
        // The state is given values unlike the starting ones, so the checks can tell what loading
        // resets (receipt, department page, payment type) from what it leaves alone.
        st.ScontrinoCorrente = "Op3";
        st.PaginaReparti = 4;
        st.TipoPagamento = 4;
        st.VenditaConclusa = true;
        st.ContatoreTick = 7;
        PrincipaleCassa& w = site.till();
        EXPECT_EQ(st.ScontrinoCorrente, "Main");
        EXPECT_EQ(st.PaginaReparti, 1);
        EXPECT_EQ(st.TipoPagamento, 1);
        EXPECT_TRUE(st.VenditaConclusa);  // the sale's values outlive the window
        EXPECT_EQ(st.ContatoreTick, 7);
        EXPECT_TRUE(w.UltimoTasto.isEmpty());
        EXPECT_FALSE(w.Invio->isEnabled());
        EXPECT_EQ(controlTag(w.CmdPrezzo), "P1");
        EXPECT_TRUE(w.TimerCheck.isActive());
        EXPECT_EQ(w.TimerCheck.interval(), 500);
        EXPECT_EQ(w.LblTotaleGrande->text(), "Diviv Uvida");
        // With ConSubTot set, the total key starts disabled.
        EXPECT_EQ(w.CmdTot_Cassa->isEnabled(), !c.conSubTot);
        EXPECT_EQ(w.Meno->text(), c.percent ? "Sconto%" : "Sconto");
        // The key's caption and the stored word differ by a blank: "Sconto%" on the key, "Sconto
        // %" in the state. The stored word is the one the total tests below pass on to recognise a
        // discount row, so the two must not be swapped.
        EXPECT_EQ(st.ParolaSconto, c.percent ? "Sconto %" : "Sconto");
        // The size and colour fields make the panel 500 taller, 3235 to 3735, and its confirm key
        // moves down by the same 500, from 2700 to 3200.
        EXPECT_EQ(twipsGeometry(w.FrameCambioCB).height, c.taglieColori ? 3735 : 3235);
        EXPECT_EQ(twipsGeometry(w.CmdCBConferma).top, c.taglieColori ? 3200 : 2700);
        EXPECT_EQ(w.FrTaglieColori->isHidden(), !c.taglieColori);
    }
}

TEST(CashDeskLoad, WarehouseOfTheTill) {
    struct Case {
        const char* stored;  // nullptr: no key
        const char* id;
        const char* shown;
    };
    // Without a stored key the id is 0. An id that matches no warehouse stays in the field as it
    // was written, while the list shows Centrale, so the field and the list can differ.
    for (const Case& c : {Case{nullptr, "0", "Centrale"}, Case{"1", "1", "Bar"}, Case{"x", "x", "Centrale"}}) {
        TillSite site;
        // Inserted before till(), because the list is filled from this table while the window
        // loads.
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (1, 'Bar')");
        if (c.stored) site.setIni("SetUp.ini", "IdMagazzino", "DivivUvida", c.stored);
        PrincipaleCassa& w = site.till();
        EXPECT_EQ(w.TxtIdMagazzino->text(), c.id);
        EXPECT_EQ(w.CbMagazzino->currentText(), c.shown);
        EXPECT_EQ(w.CbMagazzino->count(), 2);
    }
}

TEST(CashDeskWindow, ClosingRunsTheFunctionsKey) {
    TillSite site;
    // Made by hand rather than through form(), which would give the plain window. The test
    // therefore owns it and deletes it itself.
    auto* w = new RecordingTill;
    w->Load();
    EXPECT_EQ(cashDesk(), w);
    // A maximised state is undone at once, whereas minimising, next, brings the taskbar back
    // through UnhideTaskbar.
    w->setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    w->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(w->taskbarShown, 1);
    // Closing runs the functions key once and unloads the window, but the object stays alive,
    // which lets the following checks read its counters and its timer.
    w->close();
    EXPECT_EQ(w->functions, 1);
    EXPECT_TRUE(w->isUnloaded());
    // The global pointer is cleared by the unloading, not by the delete at the end.
    EXPECT_EQ(cashDesk(), nullptr);
    EXPECT_FALSE(w->TimerCheck.isActive());
    delete w;
}

// Each activation paints the receipt list as the set-up left it (the first list's colours and the
// receipt font, bold unless it reads Falso) and hides the taskbar where the station asks so.
TEST(CashDeskWindow, ActivationPaintsTheReceiptListAndHidesTheTaskbar) {
    TillSite site;
    platform::FakeTaskbar bar;
    platform::setTaskbar(&bar);
    PrincipaleCassa& w = site.till();
    // The text for "not bold" is matched exactly, capitals included: Falso turns bold off, while
    // falso counts as bold.
    struct Case {
        bool hideTaskbar;
        const char *bold, *size;
        bool boldShown;
    } cases[] = {{false, "Falso", "14", false}, {true, "Vero", "9,5", true}, {true, "falso", "x", true}};
    for (const Case& c : cases) {
        // Shown again in each round; otherwise a hiding in the second round would still be in
        // force in the next and prove nothing.
        bar.visible = true;
        stationSettings().NascondiTaskbar = c.hideTaskbar;
        interfaceSettings().ListBackColor1 = 0x00FFEECC;
        interfaceSettings().ListForeColor1 = 0x00112233;
        cashDeskSettings().FontScontrino = {"Tahoma", c.size, c.bold, "Falso"};
        w.Activate();
        EXPECT_EQ(bar.visible, !c.hideTaskbar) << c.bold;
        EXPECT_EQ(backColor(w.Scontrino), static_cast<WinColor>(0x00FFEECC));
        EXPECT_EQ(foreColor(w.Scontrino), static_cast<WinColor>(0x00112233));
        const ListFont& f = w.Scontrino->model().Font;
        EXPECT_EQ(f.Name, "Tahoma");
        // The cast cuts the fraction, so a stored size of 9,5 is painted as 9.
        EXPECT_EQ(f.Size, static_cast<int>(leadingNumber(c.size)));
        EXPECT_EQ(f.Bold, c.boldShown) << c.bold;
    }
    // Detached before the local taskbar goes out of scope, as the platform keeps a pointer to it.
    platform::setTaskbar(nullptr);
}

TEST(CashDeskWindow, RegisteredUnderItsName) {
    TillSite site;
    // Asks by name without having called till(), so the name alone must be enough to get the
    // window.
    Form* f = formByName("PrincipaleCassa");
    ASSERT_NE(qobject_cast<PrincipaleCassa*>(f), nullptr);
    EXPECT_EQ(cashDesk(), static_cast<CashDesk*>(qobject_cast<PrincipaleCassa*>(f)));
}

// The drivers are given the figures the till's labels show, each set where its label is drawn,
// and the meal tickets once they are confirmed; never a label's text.
TEST(CashDeskWindow, FiscalDriversAreGivenTheTillsFigures) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    // Before any sale the figures are absent, which is not the same as zero.
    EXPECT_EQ(cashDeskFiscalView().totalToPay(), std::nullopt);
    EXPECT_EQ(cashDeskFiscalView().tendered(), std::nullopt);
    // The field takes the station's decimal comma, while Currency::fromText is given a point; both
    // stand for the same amount.
    w.TxtImportoCliente->setText("20,5");
    // Confirming sets the label and the stored figure together. The next step changes the label
    // alone to show that the drivers read the figure.
    w.CmdConfermaResto_Click();
    EXPECT_EQ(w.LblTotCli->text(), "20,50");
    EXPECT_EQ(cashDeskFiscalView().tendered(), platform::Currency::fromText("20.5"));
    w.LblTotCli->setText("99,00");  // a caption changed by hand gives the drivers nothing new
    EXPECT_EQ(cashDeskFiscalView().tendered(), platform::Currency::fromText("20.5"));
    cashDeskState().TipoPagamento = 4;
    // Writes into the till's field just as typing would, so the amount is visible there but
    // mealTickets() stays empty until it is confirmed.
    cashDeskFiscalView().setMealTickets("5,00");
    EXPECT_EQ(w.TxtTotaleTicket->text(), "5,00");
    EXPECT_EQ(cashDeskFiscalView().mealTickets(), std::nullopt) << "typed, not yet confirmed";
    EXPECT_EQ(cashDeskFiscalView().paymentForm(), 4);
    // Unloading drops the figures, so a driver asking afterwards gets no amount from a till that
    // has gone.
    w.Unload();
    EXPECT_EQ(cashDeskFiscalView().tendered(), std::nullopt);
}

TEST(CashDeskWindow, CloseSaleReportsNothingClosedUntilTheTotalKeyCloses) {
    TillSite site;
    // A receipt number already in the state must not be taken as proof that a sale was closed.
    cashDeskState().NumeroScontrino = 12;
    const SaleResult r = site.till().closeSale();
    EXPECT_FALSE(r.closed);
    EXPECT_FALSE(r.printed);
}

TEST(CashDeskWindow, ReturnToTheStartState) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    // From here down to the call, the list, labels, flags, tag and drawer counter are moved away
    // from their starting values, so a reset that skips one of them is noticed.
    RigaScontrino riga;
    riga[receipt::Descrizione] = "Acqua";
    riga.appendTo(w.Scontrino->model());
    for (QLabel* l : {w.LblTot, w.lblValoreSconto, w.lblTotalePagare, w.LblTotCli, w.LblResto, w.LblTotQta})
        l->setText("1,00");
    w.LblTotaleGrande->setText("Tot. 1,00");
    w.SubTotaleAttivo = w.TotaleMostrato = true;
    w.NuovaRiga = false;
    w.UltimoTasto = "CassaKey";
    setControlTag(w.FrameTastiera, "1");
    cashDeskState().ContatoreFileCassetto = 5;
    w.RipristinaPartenza();
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    for (QLabel* l : {w.LblTot, w.lblValoreSconto, w.lblTotalePagare, w.LblTotCli, w.LblResto, w.LblTotQta})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(w.LblTotaleGrande->text(), "Diviv Uvida");
    EXPECT_TRUE(w.NuovaRiga);
    EXPECT_FALSE(w.SubTotaleAttivo);
    EXPECT_FALSE(w.TotaleMostrato);
    EXPECT_TRUE(controlTag(w.FrameTastiera).isEmpty());
    EXPECT_EQ(cashDeskState().ContatoreFileCassetto, 0);
    // The last key pressed is the exception: it survives the reset, although a freshly loaded
    // window has it empty.
    EXPECT_EQ(w.UltimoTasto, "CassaKey");
}

namespace {

// Builds a receipt row from the texts a user would see.
RigaScontrino row(const char* qta, const char* descrizione, const char* prezzo, const char* importo) {
    RigaScontrino r;
    r[receipt::Qta] = qta;
    r[receipt::Descrizione] = descrizione;
    r[receipt::PrezzoUn] = prezzo;
    r[receipt::Importo] = importo;
    // Has to come after the four texts, because the row's figures are worked out from them.
    r.line = figuresOfShownRow(r);
    return r;
}

// Replaces the list's content, so one test can go through several receipts with the same window.
void fill(ListModel& list, std::initializer_list<RigaScontrino> rows) {
    list.clear();
    for (const RigaScontrino& r : rows) r.appendTo(list);
}

}  // namespace

TEST(CashDeskTotal, OneTotalOverTheLineAmounts) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    // Read after till(), because loading the window is what sets the discount word.
    const QString sconto = cashDeskState().ParolaSconto;
    fill(w.Scontrino->model(), {row("1", "Acqua", "1,50", "1,50"), row("3", "Birra", "2,50", "7,50"),
                                row("", "Vino", "4,00", "0,00"),  // voided by the cancel key
                                row("", "", "", ""), row("", sconto.toUtf8().constData(), "0,50", "0,50")});
    // 1,50 + 7,50 + 0,00 for the voided line, less the 0,50 discount, gives 8,50. The discount is
    // also kept separately in the state.
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("8.5"));
    EXPECT_EQ(cashDeskState().ScontoScontrino, platform::Currency::fromText("0.5"));
    w.CalcoloIndAVideo();
    EXPECT_EQ(w.lblTotalePagare->text(), "8,50");
    EXPECT_EQ(w.LblTotaleGrande->text(), "Tot. 8,50");
    EXPECT_EQ(w.lblValoreSconto->text(), "0,50");
    // 1 + 3 pieces; the voided row has no quantity and adds none.
    EXPECT_EQ(w.LblTotQta->text(), "4");

    fill(w.Scontrino->model(), {row("1", "Resto", "0,125", "0,125")});
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("0.12"));  // half to the even cent
    fill(w.Scontrino->model(), {row("1", "Acqua", "1,50", "1,50"), row("3", "Birra", "2,50", "7,50"),
                                row("", "", "", ""), row("", sconto.toUtf8().constData(), "0,50", "0,50")});
    // Adds a separator and a total row after the four present, which is why rows 5 and 6 are
    // looked at below.
    w.ChiudiVetListaScontrino();
    ListModel& r = w.Scontrino->model();
    ASSERT_EQ(r.count(), 6);
    EXPECT_EQ(rowKind(r.item(5), sconto), RowKind::Separator);
    EXPECT_EQ(rowKind(r.item(6), sconto), RowKind::Total);
    EXPECT_EQ(r.item(6).SubItems(receipt::Importo), "8,50");
    EXPECT_FALSE(cashDeskState().EsitoScontrino[0]);
}

TEST(CashDeskTotal, Figures) {
    // There is no TillSite here to load the keywords, so the test does it itself. receiptFigures
    // works on a bare list and needs no window.
    parolechiavetradotte();
    const QString sconto = "Sconto";
    struct Case {
        const char* what;
        std::vector<RigaScontrino> rows;
        double due;
    };
    // What ends or changes the sum: a pending multiply row adds nothing, rows after the blank one
    // are not sale lines, and a blank amount stops the count, so Pane's 2,00 is left out. Of two
    // discounts the first alone counts, 10 - 1 = 9, and its word is matched whatever its capitals.
    // A negative line is subtracted: 1,50 - 1,00 = 0,50.
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"pending multiply", {row("1", "Acqua", "1,50", "1,50"), row("", receipt::kPromptRow.toUtf8().constData(), "", "3 X")}, 1.5},
        {"rows after the blank row", {row("1", "Acqua", "1,50", "1,50"), row("", "", "", ""), row("", "SubTot", "", "1,50")}, 1.5},
        {"discount still empty", {row("1", "Acqua", "2,00", "2,00"), row("", "", "", ""), row("", "Sconto", "", "")}, 2},
        {"first discount only",
         {row("1", "Acqua", "10,00", "10,00"), row("", "", "", ""), row("", "SCONTO", "1,00", "1,00"), row("", "Sconto", "2,00", "2,00")}, 9},
        {"negative line", {row("1", "Acqua", "1,50", "1,50"), row("1", "Reso Acqua", "-1,00", "-1,00")}, 0.5},
        {"a blank amount ends the lines", {row("1", "Acqua", "1,50", "1,50"), row("", "Nota", "", " "), row("1", "Pane", "2,00", "2,00")}, 1.5},
        // the discount row is taken off wherever it stands, as the fiscal receipt takes it off
        {"discount without a blank row", {row("1", "Acqua", "10,00", "10,00"), row("", "Sconto", "0,50", "0,50")}, 10},
    };
    for (const Case& c : cases) {
        ListModel list;
        for (const RigaScontrino& r : c.rows) r.appendTo(list);
        EXPECT_EQ(receiptFigures(list, sconto).due(), platform::Currency::fromDouble(c.due)) << c.what;
    }
}

TEST(CashDeskLocks, GroupsOfKeys) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    struct Case {
        const char* what;
        // Modes passed to BloccaControlli and then to SBloccaControlli, in the order written.
        std::vector<int> lock, unlock;
        // drawer, subtotal, Enter, multiply, discount, keypad, CE, total, department key, functions
        std::array<bool, 10> enabled;
    };
    // Unlocking does not simply undo locking. Locking and unlocking 4 leaves the subtotal and
    // Enter keys off; 9 does the same and keeps multiply off too; unlocking 2 after locking 4 and
    // 2 frees none of the keys that 4 holds. The drawer key goes off in the subtotal case alone,
    // and the functions key stays on throughout.
    const Case cases[] = {
        {"total key", {4, 1}, {1, 2, 4}, {true, true, false, true, true, true, true, true, true, true}},
        {"subtotal", {3}, {}, {false, false, false, false, true, true, true, true, true, true}},
        {"unlock 2 alone", {4, 2}, {2}, {true, false, false, false, false, false, false, false, false, true}},
        {"search", {4}, {4}, {true, false, false, true, true, true, true, true, true, true}},
        {"other mode", {9}, {9}, {true, false, false, false, true, true, true, true, true, true}},
    };
    // The order must match the enabled table in the cases, since the two are compared by index.
    const std::array<QWidget*, 10> keys = {w.cmdApriCassetto, w.cmdSubTotale, w.Invio, w.cmdSegnoPer, w.Meno,
                                           w.Numerica[0], w.CE, w.CmdTot_Cassa, w.CmdSelRep[0], w.Functions};
    for (const Case& c : cases) {
        // One window serves all the cases, so what the previous one locked has to be released
        // first.
        for (QWidget* k : keys) k->setEnabled(true);
        // A control inside a disabled parent reports itself disabled whatever its own setting, so
        // the keypad's frame is enabled as well as the keys.
        w.FrameTastiera->setEnabled(true);
        for (int m : c.lock) w.BloccaControlli(m);
        for (int m : c.unlock) w.SBloccaControlli(m);
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i]->isEnabled(), c.enabled[i]) << c.what << ": " << keys[i]->objectName().toStdString();
    }
}

TEST(CashDeskCustomer, DiscountCustomerForEveryone) {
    struct Case {
        const char* what;
        std::vector<qint32> product, department;
        qint32 expected;
    };
    // 99999 is the customer code that stands for everyone. A discount row with that code in either
    // table makes it the active customer, while discounts of single customers, 5 or 7 here, leave
    // the code at 0.
    const Case cases[] = {
        {"none", {}, {}, 0},
        {"product discount for everyone", {99999}, {}, 99999},
        {"department discount for everyone", {}, {99999}, 99999},
        {"a customer's own discounts", {5}, {7}, 0},
    };
    for (const Case& c : cases) {
        TillSite site;
        for (qint32 code : c.product) DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente) VALUES (?)", {code});
        for (qint32 code : c.department) DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente) VALUES (?)", {code});
        PrincipaleCassa& w = site.till();
        EXPECT_EQ(cashDeskState().CodiceClienteAttivo, c.expected) << c.what;
        // Shown first, so that the check below proves the reset hides it.
        w.FrClienteCard->setVisible(true);
        // The reset goes back to the code for everyone where there is one, not always to 0, and
        // returns the code it has set.
        EXPECT_EQ(w.ResetCodiceClienteAttivo(), c.expected) << c.what;
        EXPECT_TRUE(w.FrClienteCard->isHidden());
    }
}

TEST(CashDeskCustomer, FieldsCleared) {
    TillSite site;
    // Stands in for the customer list. It holds a name made of blanks and one with blanks after
    // it, to show that the first is dropped and the second trimmed.
    cashDeskServices().customerNames = [] { return QStringList{"Rossi Mario", "  ", "Bianchi SRL  "}; };
    PrincipaleCassa& w = site.till();
    for (QLineEdit* t : {w.TxtCodCliente, w.TxtCodiceScheda, w.TxtCodPrenotazione, w.TxtNumStanza}) t->setText("12");
    w.TxtNumDocumento->setText("R-5");
    w.TxtNoteScheda->setText("allergie");
    w.CmbClienti->setEditText("Rossi Mario");
    w.CbRoomLabel->setEditText("101");
    for (ListView* l : {w.LstOccupanti, w.LstConsumiDaPagare, w.LstConsumiPagati}) l->model().add("x");
    w.CkConsumoAcredito->setChecked(true);
    w.PulisciVarCliente();
    // The number fields are cleared to "0" and not to an empty text, unlike the document number
    // and the notes checked next.
    for (QLineEdit* t : {w.TxtCodCliente, w.TxtCodiceScheda, w.TxtCodPrenotazione, w.TxtNumStanza})
        EXPECT_EQ(t->text(), "0") << t->objectName().toStdString();
    EXPECT_TRUE(w.TxtNumDocumento->text().isEmpty());
    EXPECT_TRUE(w.TxtNoteScheda->text().isEmpty());
    EXPECT_TRUE(w.CmbClienti->currentText().isEmpty());
    EXPECT_TRUE(w.CbRoomLabel->currentText().isEmpty());
    for (ListView* l : {w.LstOccupanti, w.LstConsumiDaPagare, w.LstConsumiPagati}) EXPECT_EQ(l->model().count(), 0);
    EXPECT_FALSE(w.CkConsumoAcredito->isChecked());
    // the customers' names are listed when the list is first reached for
    EXPECT_EQ(w.CmbClienti->count(), 1);
    // Sent straight to the list, so no shown window or real focus is needed. sendEvent returns
    // when the event has been handled, so the names are there on the next line.
    QFocusEvent reached(QEvent::FocusIn);
    QApplication::sendEvent(w.CmbClienti, &reached);
    // Filling the list must not choose a name: the text stays empty although entries now exist.
    EXPECT_TRUE(w.CmbClienti->currentText().isEmpty());
    // a blank first for no customer, then the names trimmed, an empty one left out
    ASSERT_EQ(w.CmbClienti->count(), 3);
    EXPECT_EQ(w.CmbClienti->itemText(0), " ");
    EXPECT_EQ(w.CmbClienti->itemText(1), "Rossi Mario");
    EXPECT_EQ(w.CmbClienti->itemText(2), "Bianchi SRL");
    // Clearing removes the guests but keeps the list's ten columns.
    EXPECT_EQ(w.LstOccupanti->model().columnCount(), 10);
}

// The till's customer list read from the customers the site holds: a blank first, each name
// trimmed, a customer with no name left out.
TEST(CashDeskCustomer, TheCustomerListShowsTheSitesCustomersTrimmed) {
    TillSite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (1, '  Rossi Mario  '), (2, ''), (3, '   '), (4, 'Bianchi SRL')");
    // Reads the customers into memory, so it has to follow the insertion. Of the four rows two are
    // without a name, which leaves two names and the blank.
    CaricaClientiRAM();
    PrincipaleCassa& w = site.till();
    w.PulisciVarCliente();
    QFocusEvent reached(QEvent::FocusIn);
    QApplication::sendEvent(w.CmbClienti, &reached);
    QStringList listed;
    for (int i = 0; i < w.CmbClienti->count(); ++i) listed << w.CmbClienti->itemText(i);
    QStringList expected{" ", "Rossi Mario", "Bianchi SRL"};
    // The count is compared as well as the names, since the loop below would not notice an extra
    // entry. The order of the names is left open; just the blank has a fixed place.
    EXPECT_EQ(listed.size(), expected.size()) << listed.join("|").toStdString();
    for (const QString& name : expected) EXPECT_TRUE(listed.contains(name)) << listed.join("|").toStdString();
    EXPECT_EQ(listed.value(0), " ");
    EXPECT_TRUE(w.CmbClienti->currentText().isEmpty());
}

// On an English station the till lists the walk-in customer in the station's word; the word
// chosen finds its card and stays shown as the word.
TEST(CashDeskCustomer, WalkInCustomerListedAndFoundInTheStationsWord) {
    TillSite site;
    // 11 is the code the walk-in customer's card gets, and the one expected in the customer field
    // once its name is chosen. The customers are loaded after it so that the card is among them.
    englishStationWithWalkIn(11);
    CaricaClientiRAM();
    PrincipaleCassa& w = site.till();
    QFocusEvent reached(QEvent::FocusIn);
    QApplication::sendEvent(w.CmbClienti, &reached);
    // findText gives -1 for an absent entry: the station's word must be listed and the stored
    // keyword must not.
    EXPECT_GE(w.CmbClienti->findText("Walk-in customer"), 0);
    EXPECT_LT(w.CmbClienti->findText(walkInCustomerKeyword()), 0);
    w.CmbClienti->setCurrentText("Walk-in customer");
    w.CmbClienti_Click();
    EXPECT_EQ(w.TxtCodCliente->text(), "11");
    EXPECT_EQ(w.CmbClienti->currentText(), "Walk-in customer");
}

// A receipt line's amount from the money value, exact to the cent, with the station's marks.
TEST(CashDeskReceipt, LineAmountsAreExact) {
    // Formatting an amount needs the station's marks but no till, so the plain site is enough.
    SiteFixture site;
    // Values that binary fractions cannot hold exactly, one that needs the thousands mark, and
    // half a cent below zero, which shows as -0,01 and not as zero.
    const std::pair<const char*, const char*> cases[] = {{"2.3", "2,30"},  {"4.1", "4,10"},         {"0.7", "0,70"},
                                                         {"12.9", "12,90"}, {"1234.5", "1.234,50"}, {"-0.005", "-0,01"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(amountText(platform::Currency::fromText(value)), shown) << value;
    // The single-precision 2.3 is a little under 2.3, about 2.29999995, so cutting it straight at
    // the cent would show 2,29.
    EXPECT_EQ(amountText(platform::Currency::fromDouble(double(float(2.3)))), "2,30") << "a single-precision price";
    // The multiplication is done on the money value, so three times 4.1 is exactly 12.30.
    EXPECT_EQ(amountText(platform::Currency::fromText("4.1") * 3), "12,30");
}

// A double click on the key-grid page label shows the grid chooser, a second one hides it.
TEST(CashDeskKeys, PageLabelDoubleClickTogglesTheGridChooser) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    // The starting state is read rather than assumed; what matters is that the first double click
    // changes it and the second restores it.
    const bool hidden = w.CmbQuadro->isHidden();
    const auto doubleClick = [&] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.LblRepPag, &e);
    };
    doubleClick();
    EXPECT_EQ(w.CmbQuadro->isHidden(), !hidden);
    doubleClick();
    EXPECT_EQ(w.CmbQuadro->isHidden(), hidden);
}

// A click on a consumption to pay adds that one charge to the receipt, which keeps its lines.
TEST(CashDeskConsumption, ClickAddsTheChargeToTheReceipt) {
    TillSite site;
    PrincipaleCassa& till = site.till();
    ListModel& receipt = till.Scontrino->model();
    receipt.add("1").setCell(receipt::Descrizione, "Pane");
    ListModel& toPay = till.LstConsumiDaPagare->model();
    for (const char* name : {"Caffe", "Giornale"}) {
        ListItem& c = toPay.add("15/01/2026");
        c.setCell(2, "2");
        c.setCell(3, name);
        c.setCell(4, "5,00");
        // The texts alone are not enough for the click: the sale figures have to be attached to
        // the row, as the real list does.
        setSaleLineOf(c, figuresOfShownLine("2", "", "5,00", "", ""));  // as the charge list holds it
    }
    till.LstConsumiDaPagare_Click();  // nothing selected
    EXPECT_EQ(receipt.count(), 1);
    // Row 2 is Giornale. Choosing the second of two charges shows that the selected one is added
    // and not simply the first.
    toPay.select(2);
    till.LstConsumiDaPagare_Click();
    ASSERT_EQ(receipt.count(), 2);
    EXPECT_EQ(receipt.item(1).cell(receipt::Descrizione), "Pane");
    EXPECT_EQ(receipt.item(2).cell(receipt::Descrizione), "Giornale");
    EXPECT_EQ(receipt.item(2).cell(receipt::Importo), "5,00");
    EXPECT_EQ(receipt.item(2).cell(receipt::PrezzoUn), "2,50");
    // The charge stays in the list to pay after being added to the receipt.
    EXPECT_EQ(toPay.count(), 2);
    // The unit price is the amount over the quantity with its decimals beyond the cent cut, as
    // every amount text is: 0,27 for 2 is 0,13 each; 1,00 for 3 is 0,33.
    struct Case {
        const char* quantity;
        const char* amount;
        const char* unit;
    };
    for (const Case& c : {Case{"2", "0,27", "0,13"}, Case{"3", "1,00", "0,33"}, Case{"3", "2,00", "0,66"}}) {
        ListItem& charge = toPay.add("15/01/2026");
        charge.setCell(2, c.quantity);
        charge.setCell(3, "Caffe");
        charge.setCell(4, c.amount);
        // Gives each charge a different value in column 5: 103 for the first one added here, then
        // 104 and 105.
        charge.setCell(5, QString::number(100 + toPay.count()));
        setSaleLineOf(charge, figuresOfShownLine(c.quantity, "", c.amount, "", ""));  // as the charge list holds it
        toPay.select(toPay.count());
        till.LstConsumiDaPagare_Click();
        // A new line goes to the end of the receipt, so the last row is the one this click added.
        EXPECT_EQ(receipt.item(receipt.count()).cell(receipt::PrezzoUn), c.unit) << c.amount << " for " << c.quantity;
        EXPECT_EQ(receipt.item(receipt.count()).cell(receipt::Importo), c.amount);
    }
}

// The four floating panels follow the finger (or a mouse button, any of them) that holds them,
// and stay where they were left.
TEST(CashDeskWindow, FloatingPanelsAreDragged) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    // Sends one mouse event to a panel at a point counted from the panel's own corner. The global
    // point is worked out from where the panel stands at that moment.
    const auto mouse = [](QWidget* panel, QEvent::Type type, QPointF at, Qt::MouseButton button) {
        // On a release the button is named as the cause but no button is left held, as Qt reports
        // it for a real one.
        QMouseEvent e(type, at, panel->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &e);
    };
    for (QGroupBox* panel : {w.FrameCercaProdotti, w.FramePeso, w.frBarCode, w.FrResto}) {
        panel->setVisible(true);
        const QPoint start = panel->pos();
        mouse(panel, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
        // The pointer goes from 10, 10 to 40, 25 inside the panel, so the panel must move by 30
        // across and 15 down.
        mouse(panel, QEvent::MouseMove, {40, 25}, Qt::RightButton);
        mouse(panel, QEvent::MouseButtonRelease, {40, 25}, Qt::RightButton);
        EXPECT_EQ(panel->pos(), start + QPoint(30, 15)) << panel->objectName().toStdString();
        // After the release a move with no button held must leave the panel where it is.
        mouse(panel, QEvent::MouseMove, {80, 80}, Qt::NoButton);
        EXPECT_EQ(panel->pos(), start + QPoint(30, 15)) << panel->objectName().toStdString();
    }
}

// Whatever reaches the till's serial line outside a device's own exchange is read and dropped.
TEST(CashDeskWindow, SerialLineInputIsDiscarded) {
    TillSite site;
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    // Maps COM5 to the pseudo terminal's slave end, so it has to be written before openport(5)
    // looks the port up.
    site.setIni("Platform.ini", "Ports", "COM5", pty.slave);
    site.till();
    openport(5);
    QSerialPort& port = MSComm1();
    ASSERT_TRUE(port.isOpen());
    // Four bytes: 0x06, O, K and a carriage return. The text's closing zero is not sent.
    ASSERT_EQ(::write(pty.master, "\x06OK\r", 4), 4);
    // Waits up to two seconds for the bytes to arrive; without this the empty buffer checked below
    // could just mean that nothing had come yet.
    ASSERT_TRUE(port.waitForReadyRead(2000));
    // Lets any notification still queued be handled before the buffer is looked at. The test
    // itself reads nothing, so an empty buffer means the input was taken elsewhere.
    QCoreApplication::processEvents();
    EXPECT_EQ(port.bytesAvailable(), 0);
    port.close();
}
