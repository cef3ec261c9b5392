// The automatic update window by touch on the demo station: the booking shell's "Files" key opens
// it, "Prosegui" uncovers the lists, a finger picks a spreadsheet, "Elimina" asks first, "Esci"
// closes it.
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "hotel/shell/mdiprincipale.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "service/automaticupdate/frmaggiornamentoprezzi.h"
#include "service/dataimport/aggiornaarchivio.h"
#include "fingerkeys.h"
#include "platform/textfile.h"
#include "touchstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

// The sheet on disk only gives the list a name to show: its content is the three letters "xls",
// and what the window reads comes from the workbook opener set below. The windows are worked in
// order, each step needing the one before: the shell's key loads the update window, "Prosegui"
// comes before the folder is set, and the file list must hold its one row before that row can be
// touched.
TEST(TouchAutomaticUpdate, FilesKeyOpensTheWindowAndAFingerReadsASheet) {
    TouchStation touch("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    // The station keeps its program folder as a Windows path. QDir and QFile need the local form
    // made here, while the window's setFolder is handed the Windows form again further down.
    const QString folder = platform::localPath(station().programFolder) + "/Aggiornamenti";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile xls(folder + "/prenotazioni.xls");
    ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
    xls.write("xls");
    xls.close();
    using platform::SheetCell;
    // The opener ignores the path it is given and answers with two rows, a heading row and one
    // booking, with the agency in the first column, the guest in the sixth and blank cells
    // between. ListFileRecord must then count 1, not 2, so the heading row is not taken for a
    // record.
    platform::setWorkbookOpener([](const QString&) {
        std::vector<std::vector<SheetCell>> sheet = {{SheetCell::of("Agenzia"), {}, {}, {}, {}, SheetCell::of("Ospite")},
                                                     {SheetCell::of("Alpi Tour"), {}, {}, {}, {}, SheetCell::of("Rossi Mario")}};
        return std::make_unique<platform::MemoryWorkbook>(sheet);
    });
    auto* shell = dynamic_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_NE(shell, nullptr);
    shell->Show(vbModeless);
    shell->raise();
    ASSERT_TRUE(touch.screen.tap("tbFile"));
    auto* w = dynamic_cast<FrmAggiornamentoPrezzi*>(formByName("FrmAggiornamentoPrezzi"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    // The shell was raised a moment ago, so the update window is brought above it before a finger
    // looks for its keys.
    w->raise();
    ASSERT_TRUE(touch.screen.tap(w->CmdProsegui));
    EXPECT_TRUE(layoutFaults(w, touch.screen.screenRect()).isEmpty())
        << layoutFaults(w, touch.screen.screenRect()).join("\n").toStdString();
    w->setFolder(platform::windowsPath(folder));
    touch.screen.saveScreenshot("automaticupdate");
    ASSERT_EQ(w->FileExcel->count(), 1);
    // A list row is not a widget that could be tapped by name, so its place is worked out.
    // visualItemRect answers in the viewport's coordinates, so the centre is mapped from the
    // viewport; mapped from the list itself, it would be off by the frame.
    const QRect item = w->FileExcel->visualItemRect(w->FileExcel->item(0));
    {
        // The answer is scripted before the touch because the message box opens while the touch is
        // still being handled, and the code after it runs only once the box is closed.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita correttamente
        touch.screen.tapAt(w->FileExcel->viewport()->mapToGlobal(item.center()));
    }
    EXPECT_EQ(w->ListFileRecord->model().count(), 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Vuoi Eliminare un DDT o Fattura? no
        ASSERT_TRUE(touch.screen.tap(drawnKey(*w, w->CmdElimina, 3)));
    }
    ASSERT_TRUE(touch.screen.tap(drawnKey(*w, w->CmdUscita, 2)));
    // Leaving must unload the window, not just hide it: a hidden form would still be found in the
    // registry.
    EXPECT_FALSE(isFormLoaded("FrmAggiornamentoPrezzi"));
    // The opener is set for the whole program, not for this window, so it is taken away again
    // before other tests read workbooks.
    platform::setWorkbookOpener(nullptr);
}

// The data import window's three tabs, each laid out for the screen; a finger moves between them.
TEST(TouchDataImport, EveryTabFitsTheScreen) {
    TouchStation touch("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    w.raise();
    const char* const shots[] = {"dataimport-inventario", "dataimport-clienti", "dataimport-prodotti"};
    // The names in shots follow the tab order, so the index picks both the page and its picture.
    // Events are processed before measuring, so that the page just chosen has been laid out.
    for (int tab = 0; tab < 3; ++tab) {
        w.SSTab1->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QStringList faults = layoutFaults(&w, touch.screen.screenRect());
        EXPECT_TRUE(faults.isEmpty()) << shots[tab] << "\n" << faults.join("\n").toStdString();
        touch.screen.saveScreenshot(shots[tab]);
    }
    // The product picker, opened over the window on a requisition row, lies inside it, laid out.
    w.LstRequisition->model().add("Acqua naturale");
    // The row's click is emitted directly, with the row number counted from 1 as the list model
    // counts.
    emit w.LstRequisition->ItemClick(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.FrProdotti->isVisible());
    EXPECT_TRUE(w.rect().contains(w.FrProdotti->geometry()));
    const QStringList faults = layoutFaults(w.FrProdotti, touch.screen.screenRect());
    EXPECT_TRUE(faults.isEmpty()) << "dataimport-picker\n" << faults.join("\n").toStdString();
    touch.screen.saveScreenshot("dataimport-picker");
    ASSERT_TRUE(touch.screen.tap(drawnKey(w, w.CmdUscita, 6)));
    EXPECT_FALSE(isFormLoaded("AggiornaArchivio"));
}

// The data import window opened twice logs nothing; its file list shows only the workbooks its
// reader opens (the folder's other files left out), and every box of "Archivio Prodotti" opens
// the keypad or the keyboard under a finger.
TEST(TouchDataImport, TheFileListAndEveryBoxServeAFinger) {
    TouchStation touch("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    const QString folder = platform::localPath(station().programFolder) + "/Excel";
    ASSERT_TRUE(QDir().mkpath(folder));
    // All five files hold the same single letter, so only their names can tell them apart. Of
    // these, "listino.xls" and "CARICO.XLS" must be listed: the extension counts in either case,
    // the name is shown as written, and the .csv is left out with the rest.
    for (const char* name : {"listino.xls", "CARICO.XLS", "Liste.ini", "Master.Ok", "prodotti.csv"}) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString log = platform::localPath(errorLogFile());
    // The log may already hold lines or may not exist yet, which counts as empty. Its text is kept
    // so that at the end only what was added after it is compared with nothing.
    const QString before = platform::fileExists(errorLogFile()) ? platform::readText(log) : QString();
    // The first pass only opens and closes the window. The checks wait for the second, so they
    // meet a window opened again after it was unloaded.
    for (int opening = 0; opening < 2; ++opening) {
        auto& w = form<AggiornaArchivio>();
        w.Show(vbModeless);
        w.raise();
        QCoreApplication::processEvents();
        if (opening == 1) {
            QStringList files;
            for (int i = 0; i < w.FileExcel->count(); ++i) files << w.FileExcel->item(i)->text();
            EXPECT_EQ(files.join("|").toStdString(), "CARICO.XLS|listino.xls");
            w.SSTab1->setCurrentIndex(2);
            QCoreApplication::processEvents();
            QStringList without;
            // isVisibleTo leaves out boxes on a tab page that is not the current one, which is why
            // the products tab is chosen first; on another tab the loop would skip them and find
            // nothing to report. A keyboard mode of 0 means a touch on the box opens nothing.
            for (QLineEdit* box : w.FrTabProdotti->findChildren<QLineEdit*>()) {
                const QWidget* field = namedField(box);
                if (box->isVisibleTo(&w) && fieldKeyboardMode(box) == 0) without << field->objectName();
            }
            EXPECT_EQ(without.join(", ").toStdString(), "") << "boxes without a keypad";
            typeByFinger(touch.screen, w.TxtCampo.at(2), "3", 1);
            EXPECT_EQ(w.TxtCampo.at(2)->text().toStdString(), "3");
        }
        ASSERT_TRUE(touch.screen.tap(drawnKey(w, w.CmdUscita, 6)));
    }
    const QString after = platform::fileExists(errorLogFile()) ? platform::readText(log) : QString();
    EXPECT_EQ(after.mid(before.size()).toStdString(), "");
}

// Opened on a site that has no workbook folder yet, the window shows the program folder and logs
// nothing: a folder not made yet is no fault.
TEST(TouchDataImport, OpeningWithoutItsWorkbookFolderLogsNothing) {
    TouchStation touch("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    // The missing folder is the condition under test, so it is confirmed before the window opens;
    // with the folder there, an empty log would prove nothing about its absence.
    ASSERT_FALSE(QFileInfo::exists(platform::localPath(station().programFolder) + "/Excel"));
    const QString log = platform::localPath(errorLogFile());
    const QString before = platform::fileExists(errorLogFile()) ? platform::readText(log) : QString();
    for (int opening = 0; opening < 2; ++opening) {
        auto& w = form<AggiornaArchivio>();
        w.Show(vbModeless);
        w.raise();
        QCoreApplication::processEvents();
        EXPECT_GT(w.DirExcel->count(), 1) << "the program folder's folders";
        ASSERT_TRUE(touch.screen.tap(drawnKey(w, w.CmdUscita, 6)));
    }
    const QString after = platform::fileExists(errorLogFile()) ? platform::readText(log) : QString();
    EXPECT_EQ(after.mid(before.size()).toStdString(), "");
}
