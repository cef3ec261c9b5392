#include "service/menus/functionsmenu.h"
#include "service/menus/helpvideo.h"

#include "core/base/stationstate.h"
#include "core/data/backuproutines.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"
#include <QTreeWidgetItemIterator>
#include "service/support/supportservices.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QKeyEvent>
#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(FunctionsMenu, StockWindowTopByScreenHeight) {
    struct Case {
        int height;
        std::optional<int> top;
    } cases[] = {{600, 0}, {768, 0}, {769, 100}, {800, 100}, {801, 200}, {960, 200}, {961, std::nullopt}, {1024, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(stockWindowTop(c.height), c.top) << c.height;
}

// The tree takes the tallest key-free column, as wide as it wants or as the room; none free: the right edge.
TEST(FunctionsMenu, PlacedInTheTallestColumnNoKeyCovers) {
    const QRect screen(0, 0, 1000, 700);
    struct Case {
        const char* what;
        std::vector<QRect> keys;
        QRect place;
    } cases[] = {
        {"no keys", {}, QRect(0, 0, 240, 700)},
        {"keys on the left", {QRect(0, 0, 500, 700)}, QRect(503, 0, 240, 700)},
        {"a gap narrower than wanted", {QRect(0, 0, 400, 700), QRect(600, 0, 400, 700)}, QRect(403, 0, 194, 700)},
        {"below a row of keys, not beside a short one",
         {QRect(0, 0, 1000, 100), QRect(0, 100, 100, 50)},
         QRect(103, 103, 240, 597)},
        {"no room", {QRect(0, 0, 1000, 700)}, QRect(760, 0, 240, 700)},
    };
    for (const Case& c : cases) EXPECT_EQ(placeBesideKeys(screen, c.keys, 240, 160), c.place) << c.what;
}

// 31 nodes: top-level ones with "- ", six groups each with its children, in the order of creation.
TEST(FunctionsMenu, TreeOfThirtyOneNodes) {
    RestaurantSite site;
    auto& w = form<FrmMenuFunzioni>();
    QTreeWidget* tree = w.TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 9);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "- SCHEDA CLIENTI");
    EXPECT_EQ(tree->topLevelItem(8)->text(0), "- Chiudi Programma");
    QTreeWidgetItem* warehouse = tree->topLevelItem(2);
    EXPECT_EQ(warehouse->text(0), "- Prodotti / Magazzino");
    EXPECT_TRUE(warehouse->isExpanded());
    ASSERT_EQ(warehouse->childCount(), 5);
    EXPECT_EQ(warehouse->child(4)->text(0), "Gestione Reparti");
    EXPECT_EQ(warehouse->child(4)->data(0, Qt::UserRole).toInt(), 8);
    int children = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) children += tree->topLevelItem(i)->childCount();
    EXPECT_EQ(children + 9, 31);
    w.Unload();
}

// A narrow window of its own with its caption "Menù", its client 2535 x 8280 twips where the screen
// beside the keys is tall enough; the tree at 45, 45 and 2460 twips wide, the key under it.
TEST(FunctionsMenu, ACaptionedWindowOfItsOwnSize) {
    RestaurantSite site;
    auto& w = form<FrmMenuFunzioni>();
    w.Show(vbModeless);
    EXPECT_FALSE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Menù"));
    EXPECT_EQ(pixelsToTwips(w.width()), pixelsToTwips(twipsToPixels(2535)));
    if (w.screen()->availableGeometry().height() >= twipsToPixels(8280) + 30)
        EXPECT_EQ(w.height(), twipsToPixels(8280));
    EXPECT_EQ(w.TreeView1->pos(), QPoint(twipsToPixels(45), twipsToPixels(45)));
    EXPECT_EQ(w.TreeView1->width(), twipsToPixels(2460));
    EXPECT_GE(w.CmdUscita->y(), w.TreeView1->geometry().bottom());
    w.Unload();
}

// A group node opens nothing; the end asks first and Cancel keeps the program; OK ends it.
TEST(FunctionsMenu, GroupsOpenNothingAndTheEndAsks) {
    RestaurantSite site;
    int ended = 0;
    backupRoutines().closeProgram = [&] { ++ended; };
    auto& w = form<FrmMenuFunzioni>();
    w.ChiamaFunzioneMenu(3);
    w.ChiamaFunzioneMenu(40);
    w.TreeView1->clearSelection();
    w.TreeView1_DblClick();  // nothing selected: nothing
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ChiamaFunzioneMenu(31);
        EXPECT_EQ(ended, 0);
        w.ChiamaFunzioneMenu(31);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(site.siteErrorLog().contains("FrmMen"));  // the stock window logs its own loading
    w.Unload();
}

// A node opens the window its main-menu key opens in the station's layout: on an 800x600 station the
// goods receipt, the customer orders, the takings and the stock movements of that layout (the 1024x768
// ones, shrunk to the small screen, had keys too small for a finger).
TEST(FunctionsMenu, NodesOpenTheWindowsOfTheStationsLayout) {
    RestaurantSite site;
    struct Case {
        qint16 node;
        const char* window1024;
        const char* window800;
    } cases[] = {{5, "OrdiniCarico", "OrdiniCarico800x600"},
                 {10, "GestioneOrdini", "GestioneOrdini800x600"},
                 {18, "RiepilogoIncassi", "RiepilogoIncassi800x600"},
                 {19, "AnalisiDiCarico", "AnalisiDiCarico800x600"},
                 {15, "frmPrimaNota", "frmPrimaNota"}};
    for (const bool layout1024 : {true, false}) {
        station().layout1024 = layout1024;
        auto& w = form<FrmMenuFunzioni>();
        for (const Case& c : cases) {
            const QString wanted = QString::fromLatin1(layout1024 ? c.window1024 : c.window800);
            const QString other = QString::fromLatin1(layout1024 ? c.window800 : c.window1024);
            SCOPED_TRACE(wanted.toStdString());
            {
                ModalScript script;  // the customer orders may tell first that a list is empty
                script.expect("FrmNewMsgBox").click("CmdOk").optional();
                w.ChiamaFunzioneMenu(c.node);
            }
            Form* shown = formregistry::find(wanted);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            if (other != wanted) EXPECT_FALSE(isFormLoaded(other));
            shown->Unload();
        }
        w.Unload();
    }
}

TEST(FunctionsMenu, ShownAtStartOnWarehouseStationsOnly) {
    RestaurantSite site;
    struct Case {
        const char* mode;
        const char* visible;  // nullptr: key missing
        bool shown;
    } cases[] = {{"MAGAZZINO", nullptr, true}, {"magazzino", "vero", true}, {"MAGAZZINO", "Falso", false}, {"CASSA", "Vero", false}};
    for (const Case& c : cases) {
        station().workingMode = c.mode;
        site.setIni("SetUp.ini", "MoveMenu", "Visibile", c.visible ? c.visible : "Vero");
        EXPECT_EQ(functionsMenuAtStart(), c.shown) << c.mode;
    }
}

TEST(HelpVideo, TopicsByMode) {
    RestaurantSite site;
    struct Case {
        const char* mode;
        size_t rows;
    } cases[] = {{"ZORID", 9}, {"cassa", 12}, {"MAGAZZINO", 23}, {"ZORID_CASSA", 0}, {"BOOKING", 0}};
    for (const Case& c : cases) EXPECT_EQ(helpTopics(c.mode).size(), c.rows) << c.mode;
    EXPECT_EQ(helpTopics("CASSA")[4].title, "  - Magazzino");
    EXPECT_EQ(helpTopics("CASSA")[4].manual, "GESTIONE_MAGAZZINO");
    EXPECT_EQ(helpTopics("MAGAZZINO")[2].video, "- Link");

    station().workingMode = "CASSA";
    auto& w = form<FrmHelpVideo>();
    EXPECT_EQ(w.ListHelpVideo->model().count(), 12);
    // "Funzione" and "Descrizione" shown at their widths, the two links hidden.
    QStringList columns;
    for (int k = 1; k <= 4; ++k)
        columns << w.ListHelpVideo->model().column(k).Text + " " + QString::number(w.ListHelpVideo->model().column(k).Width);
    EXPECT_EQ(columns.join('|'), "Funzione 4701|Link Video 0|Link Doc 0|Descrizione 6000");
    w.Unload();
}

// Video mode opens only web addresses; document mode opens the row's manual; the choice is kept.
TEST(HelpVideo, VideoAndDocumentModes) {
    RestaurantSite site;
    station().workingMode = "CASSA";
    QStringList pages, documents;
    webOpener() = [&](const QString& u) { pages << u; };
    setDocumentOpener([&](const QString& f) { documents << f; });
    auto& w = form<FrmHelpVideo>();
    EXPECT_TRUE(w.OptVideo.at(0)->isChecked());
    ListModel& rows = w.ListHelpVideo->model();
    rows.select(1);
    w.ListHelpVideo_Click();  // the introduction's page
    EXPECT_EQ(pages.size(), 1);
    EXPECT_TRUE(w.FrVideoHelpBrowser->isVisibleTo(&w));
    w.CmdChiudiFrVideo_Click();
    rows.select(2);
    w.ListHelpVideo_Click();  // "Link" is no web address: logged, nothing opened, the video frame shown
    EXPECT_EQ(pages.size(), 1);
    EXPECT_TRUE(w.FrVideoHelpBrowser->isVisibleTo(&w));
    EXPECT_FALSE(w.FrHelpVideoList->isVisibleTo(&w));
    EXPECT_TRUE(site.errorLog().contains("ListHelpVideo_Click"));
    w.CmdChiudiFrVideo_Click();
    EXPECT_EQ(rows.selectedIndex(), 2);  // the selection as it was
    rows.select(0);
    const QString before = w.LblVideo->text();
    w.ListHelpVideo_Click();  // no row: the failed steps logged, the frame still switches, showing what it held
    EXPECT_TRUE(w.FrVideoHelpBrowser->isVisibleTo(&w));
    EXPECT_EQ(w.LblVideo->text(), before);
    EXPECT_EQ(pages.size(), 1);
    w.CmdChiudiFrVideo_Click();

    w.OptVideo.at(1)->setChecked(true);
    w.OptVideo_Click(1);
    EXPECT_TRUE(QString::fromLatin1(site.readFile("SetUp.ini")).contains("Video=Falso"));
    rows.select(0);
    w.ListHelpVideo_Click();  // no row: nothing starts
    EXPECT_TRUE(documents.isEmpty());
    rows.select(5);
    w.ListHelpVideo_Click();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_TRUE(documents[0].endsWith("Manuale/GESTIONE_MAGAZZINO.Pdf"));
    rows.select(2);
    w.ListHelpVideo_Click();  // no manual: the viewer is handed ".Pdf", the window says nothing itself
    ASSERT_EQ(documents.size(), 2);
    EXPECT_TRUE(documents[1].endsWith("Manuale/.Pdf"));
    w.Unload();
    auto& again = form<FrmHelpVideo>();
    EXPECT_TRUE(again.OptVideo.at(1)->isChecked());
    again.Unload();
}

// The window's client area is 10260 x 10830 twips on a 1024x768 station; on an 800x600 station,
// whose screen is lower than that, it is 11400 x 8400. Every control stays inside it.
TEST(HelpVideo, ClientAreaByLayout) {
    RestaurantSite site;
    struct Case {
        bool layout1024;
        int width, height;
    } cases[] = {{true, 10260, 10830}, {false, 11400, 8400}};
    for (const Case& c : cases) {
        station().layout1024 = c.layout1024;
        auto& w = form<FrmHelpVideo>();
        EXPECT_EQ(w.size(), QSize(twipsToPixels(c.width), twipsToPixels(c.height))) << c.layout1024;
        for (QWidget* control : {static_cast<QWidget*>(w.FrHelpVideoList), static_cast<QWidget*>(w.FrVideoHelpBrowser),
                                 static_cast<QWidget*>(w.StampaHelp), static_cast<QWidget*>(w.CmdUscita)})
            EXPECT_TRUE(w.rect().contains(control->geometry())) << c.layout1024 << " " << control->objectName().toStdString();
        EXPECT_TRUE(w.FrHelpVideoList->rect().contains(w.ListHelpVideo->geometry())) << c.layout1024;
        EXPECT_TRUE(w.FrVideoHelpBrowser->rect().contains(w.CmdChiudiFrVideo->geometry())) << c.layout1024;
        EXPECT_LE(w.FrHelpVideoList->geometry().bottom(), w.StampaHelp->y()) << c.layout1024;
        w.Unload();
    }
    EXPECT_LE(twipsToPixels(8400), 600);
}

// Enter on the tree runs the selected node as a double-click does; with no node selected it does
// nothing and logs nothing.
TEST(FunctionsMenu, EnterRunsTheSelectedNode) {
    RestaurantSite site;
    auto& w = form<FrmMenuFunzioni>();
    w.Show(vbModeless);
    const auto enter = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w.TreeView1, &press);
    };
    w.TreeView1->clearSelection();
    enter();
    EXPECT_FALSE(isFormLoaded("frmPrimaNota"));
    QTreeWidgetItem* cashBook = w.TreeView1->topLevelItem(4)->child(1);
    ASSERT_EQ(cashBook->data(0, Qt::UserRole).toInt(), 15);
    w.TreeView1->setCurrentItem(cashBook);
    enter();
    Form* shown = formregistry::find("frmPrimaNota");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    shown->Unload();
    EXPECT_FALSE(site.siteErrorLog().contains("TreeView1"));
    w.Unload();
}

// On an English station the longer captions go on to a second line of their node: every caption
// fits the room its row gives it, none is cut.
TEST(FunctionsMenu, LongCaptionsWrapInsideTheirRows) {
    UiFixture site(RestaurantSite::options());
    site.useEnglish({{"Ordini Clienti/Fornitori", "Customer/Supplier Orders"}, {"Fatture e DDT", "Invoices and Delivery Notes"}});
    auto& w = form<FrmMenuFunzioni>();
    w.Show(vbModeless);
    QTreeWidget* tree = w.TreeView1;
    const int room = tree->viewport()->width();
    int wrapped = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const int depth = item->parent() ? 2 : 1;
        const int width = room - depth * tree->indentation();
        if (tree->fontMetrics().horizontalAdvance(item->text(0)) <= width - 12) continue;  // one line
        ++wrapped;
        const QRect needed = tree->fontMetrics().boundingRect(QRect(0, 0, width - 12, 1000), Qt::TextWordWrap, item->text(0));
        EXPECT_TRUE(tree->wordWrap() && needed.height() <= item->sizeHint(0).height()) << item->text(0).toStdString();
    }
    EXPECT_GE(wrapped, 1) << "the long captions take two lines";
    EXPECT_EQ(tree->topLevelItem(3)->text(0), "- Customer/Supplier Orders");
    w.Unload();
}
