// The document archive and the document viewer by touch on the demo station: the main menu's
// "Acquisizione Documenti" with the folder tab and a picture picked in the file list, then
// "Esci"; a stored document found by the quick search and opened, in Italian and in English; the
// viewer of a delivery note laid out and left; the print-range prompt answered.
#include "core/base/featuretocome.h"
#include "core/base/numberformat.h"
#include "core/forms/controlarray.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "fingerkeys.h"
#include "documents/archive/documentregister.h"
#include "documents/archive/gestionedocumenti.h"
#include "documents/printrange/frmselezionaperstampa.h"
#include "documents/viewer/visualizzatoredocumenti.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "touchstation.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

// The handler given to the script is queued before the menu key is touched, because the archive
// opens inside that tap and the checks must run while it is up. What the archive hands back is
// read after it has closed.
TEST(TouchDocumentArchive, FromTheMenuAPicturePickedAndLeft) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    // Emptied first, so that the empty list expected at the end speaks for this visit alone.
    clearFeaturesTouched();
    // A failed ASSERT inside the handler returns from the handler, not from the test. The flag is
    // set before the handler's checks, so it tells that the window came up, not that they passed.
    bool seen = false;
    {
        ModalScript script;
        script.expect("GestioneDocumenti").then([&](Form& f) {
            auto& w = static_cast<GestioneDocumenti&>(f);
            seen = true;
            // The folder is in Windows form, so the joined path goes through localPath before Qt
            // writes to it. The pixels are never set: the width of 40 is what later identifies the
            // picture.
            QImage(40, 30, QImage::Format_RGB32).save(platform::localPath(w.currentFolder() + "\\page.png"));
            // The same folder set again, now that the picture is in it: the file list has to show
            // page.png for the touch below.
            w.setFolder(w.currentFolder());
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            screen.saveScreenshot("document-archive");
            QTabBar* tabs = w.SSTab1->tabBar();
            // tabRect is in the tab bar's own coordinates and tapAt takes a point of the screen.
            // Tabs count from 0, so 3 is the fourth.
            screen.tapAt(tabs->mapToGlobal(tabs->tabRect(3).center()));
            ASSERT_EQ(w.SSTab1->currentIndex(), 3);
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            screen.saveScreenshot("document-archive-folders");
            const QList<QListWidgetItem*> found = w.File1->findItems("page.png", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            // Item rectangles are relative to the list's viewport, so the point is mapped from
            // there and not from the list itself.
            screen.tapAt(w.File1->viewport()->mapToGlobal(w.File1->visualItemRect(found[0]).center()));
            EXPECT_EQ(w.image().width(), 40);
            ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdEsci, 6)));
        });
        ASSERT_TRUE(screen.tap(menuKey(*main, "CmdAcquisisciDoc")));
        EXPECT_EQ(script.pending(), 0) << script.shown().size();
    }
    EXPECT_TRUE(seen);
    // No key but "Esci" was touched after the picture was picked, and the visit still counts as an
    // acquisition, with the path in Windows form.
    EXPECT_TRUE(archiveResult().acquired);
    EXPECT_TRUE(archiveResult().path.endsWith("\\page.png"));
    EXPECT_EQ(formregistry::find("GestioneDocumenti"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

// The parameter is the language name handed to the station, so each language runs on a station of
// its own.
class TouchDocumentArchiveSearch : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchDocumentArchiveSearch, AStoredDocumentFoundByTheQuickSearchAndOpened) {
    TouchStation station("MAGAZZINO", {}, QString::fromLatin1(GetParam()));
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    // Two of the business's own documents, stored as the archive stores them; the second with its page.
    const QString page = station.home + "/page.png";
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(page));
    for (const char* number : {"FT 118", "FT 205"}) {
        ArchivedDocument d;
        d.partyCode = 0;
        d.date = QDate(2026, 3, 2);
        d.number = QString::fromLatin1(number);
        d.total = platform::Currency(120);
        // One document has a page and the other none, so the picture 60 wide seen after opening
        // can come from FT 205 alone.
        if (d.number == "FT 205") d.path = platform::windowsPath(page);
        storeArchivedDocument(d);
    }
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    bool seen = false;
    {
        ModalScript script;
        script.expect("GestioneDocumenti").then([&](Form& f) {
            auto& w = static_cast<GestioneDocumenti&>(f);
            seen = true;
            ListView* list = w.LstUtenti;
            // Exactly the two documents stored above, 120 each, hence the 240 expected in the
            // total.
            ASSERT_EQ(list->model().count(), 2);
            // The text is compared from the colon on, as the words before it may change with the
            // language.
            EXPECT_TRUE(w.LblTotale.at(2)->text().endsWith(": " + amountText(platform::Currency(240), false)));
            QTabBar* tabs = w.SSTab1->tabBar();
            screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
            ASSERT_EQ(w.SSTab1->currentIndex(), 2);
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            // The number typed in the quick search of the list on the screen's keyboard (a touch
            // station has no other), searched by its key.
            typeByFinger(screen, w.TextCerca.at(9), "205", 3);
            ASSERT_TRUE(screen.tap(w.CmdCercaLista.at(9)));
            ASSERT_EQ(list->model().count(), 1);
            // The list's own model counts rows from 1, Qt's from 0: item(1).SubItems(2) here and
            // index(0, 2) below are the same cell.
            EXPECT_EQ(list->model().item(1).SubItems(2), "FT 205");
            // The total under the list is that of the row found.
            EXPECT_TRUE(w.LblTotale.at(2)->text().endsWith(": " + amountText(platform::Currency(120), false)))
                << w.LblTotale.at(2)->text().toStdString();
            // ListView has a model() of its own that hides Qt's, so the base class is named to get
            // the one that makes indexes.
            const QRect row = list->visualRect(list->QTreeView::model()->index(0, 2));
            screen.tapAt(list->viewport()->mapToGlobal(row.center()));
            EXPECT_EQ(w.TxtNumDocumento->text(), "FT 205");
            // The document was stored with party code 0 and comes back with this option checked.
            EXPECT_TRUE(w.OptCliFor.at(2)->isChecked());
            EXPECT_EQ(w.image().width(), 60);  // its page shown
            // The document's own boxes take a finger too: its number and notes on the keyboard,
            // its total on the keypad.
            typeByFinger(screen, w.TxtNumDocumento, "FT206", 3);
            typeByFinger(screen, w.TxtNote, "RESO", 3);
            // The decimal sign follows the station's language, and the box must show the total
            // just as it was typed.
            const QString total = QString::fromLatin1(GetParam()) == "English" ? "12.5" : "12,5";
            typeByFinger(screen, w.TxtTotale, total, 8);
            // Compared in capitals, so the case in which the screen's keyboard writes does not
            // matter.
            EXPECT_EQ(w.TxtNumDocumento->text().toUpper(), "FT206");
            EXPECT_EQ(w.TxtNote->text().toUpper(), "RESO");
            EXPECT_EQ(w.TxtTotale->text(), total);
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            // The language in the name keeps the two runs' pictures apart.
            screen.saveScreenshot(QStringLiteral("document-archive-found-") + QString::fromLatin1(GetParam()).toLower());
            ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdEsci, 6)));
        });
        ASSERT_TRUE(screen.tap(menuKey(*main, "CmdAcquisisciDoc")));
        EXPECT_EQ(script.pending(), 0) << script.shown().size();
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(formregistry::find("GestioneDocumenti"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, TouchDocumentArchiveSearch, ::testing::Values("Italiano", "English"));

TEST(TouchDocumentArchive, TheViewerAndThePrintRangeLaidOutAndAnswered) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // On any other layout the test ends here and counts as passed, not as skipped.
    if (!station.screen.isLayout1024()) return;
    TouchScreen& screen = station.screen;
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([&](Form& f) {
            auto& w = static_cast<VisualizzatoreDocumenti&>(f);
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            screen.saveScreenshot("document-viewer");
            ASSERT_TRUE(screen.tap(drawnKey(w, w.Uscita, 2)));
        });
        // The call comes back once the viewer is left, so the script must be ready before it and
        // can be checked right after.
        documentViewer().open({"DDT", "1", "", ""});
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;
        script.expect("frmSelezionaPerStampa").then([&](Form& f) {
            auto& d = static_cast<frmSelezionaPerStampa&>(f);
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&d, screen.screenRect()).join("\n").toStdString(), "");
            ASSERT_TRUE(screen.tap(d.txtIntervallo));
            // The "x" is typed to be refused: the box is expected to hold "2-4" afterwards.
            screen.type("2-4x");
            ASSERT_TRUE(screen.tap(d.Command1));
        });
        form<frmSelezionaPerStampa>().Show(vbModal);
    }
    // The same prompt, closed but still loaded: its Tag and boxes keep the answer until Unload,
    // which therefore comes last.
    auto& d = form<frmSelezionaPerStampa>();
    EXPECT_EQ(d.Tag, "OK");
    // The handler never touches this option; working in the range box is enough to select it.
    EXPECT_TRUE(d.OptStampa.at(1)->isChecked());
    EXPECT_EQ(d.txtIntervallo->text(), "2-4");
    d.Unload();
}
