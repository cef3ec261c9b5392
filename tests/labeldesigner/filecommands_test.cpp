// The File menu's label-file commands, the recent-files box and Print, driven through the menu's
// actions of a started main window.
#include <gtest/gtest.h>

#include "labeldesigner/commands/filecommands.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/main/printdevices.h"
#include "mainframefixture.h"
#include "platform/fileprinters.h"

#include <QLabel>
#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace labeldesigner;

namespace {

// A started window whose file dialogs answer the next queued path (none: Cancel).
struct FileFixture : MainFrmFixture {
    QStringList answers;
    QStringList folders;  // the folder each file dialog started in
    std::unique_ptr<TMainFrm> frm;
    labelengine::RecordingPrintDevice device;
    FileFixture() {
        supportDriver("MARLOX LABELWRITER", 1, 0);
        printers = {{"Desk", "Marlox LabelWriter"}};
        mainFrmDialogs().exec = [this](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            if (!fd) return int(QDialog::Rejected);
            folders << QDir(fd->directory()).absolutePath();
            if (answers.isEmpty() || answers.first().isEmpty()) {
                if (!answers.isEmpty()) answers.removeFirst();
                return int(QDialog::Rejected);
            }
            fd->selectFile(answers.takeFirst());
            return int(QDialog::Accepted);
        };
        labelengine::setPrintDevice(&device);
        frm = start();
    }
    ~FileFixture() { labelengine::setPrintDevice(nullptr); }
    void run(const char* action) {
        QAction* a = frm->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        a->trigger();
    }
    QString path(const QString& name) { return dir.filePath(name); }
    // a label file written by the engine
    QString labelFile(const QString& name) {
        const QString p = path(name);
        EXPECT_TRUE(e.WriteLabelFile(p));
        return p;
    }
};

TEST(LabelFileCommands, SaveAsSaveAndRevertOnTheEnginesFile) {
    FileFixture f;
    EXPECT_TRUE(f.frm->CurrentFile.isEmpty());
    // Save of an untitled label asks for a name; the default extension is added
    f.answers << f.path("shipping");
    f.run("SaveLabelAction");
    const QString saved = f.path("shipping.NVL");
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(f.frm->CurrentFile, saved);
    EXPECT_EQ(f.frm->LastSavedLabelFile, saved);
    EXPECT_TRUE(f.frm->SaveSucceeded);
    EXPECT_EQ(f.frm->settings.recentFiles.value(0), saved);
    EXPECT_EQ(f.store.value(platform::RegistryRoot::CurrentUser, kSettings, "Label File")->toText(), saved);
    // Save with a name writes without a dialog
    f.folders.clear();
    f.e.SetModified(labelengine::kTrue);
    f.run("SaveLabelAction");
    EXPECT_TRUE(f.folders.isEmpty());
    EXPECT_FALSE(f.e.IsModified());
    // Revert reads the file again without asking
    f.e.SetModified(labelengine::kTrue);
    f.messages.clear();
    f.e.calls.clear();
    f.run("RevertToSavedAction");
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_EQ(f.e.callsTo("ReadLabelFile").size(), 1);
    EXPECT_FALSE(f.e.IsModified());
    // Save As cancelled changes nothing
    f.answers << QString();
    f.run("SaveLabelAsAction");
    EXPECT_FALSE(f.frm->SaveSucceeded);
    EXPECT_EQ(f.frm->CurrentFile, saved);
}

// Save As starts in the label files folder of the preferences, also for a label opened from
// elsewhere, whose name it offers.
TEST(LabelFileCommands, SaveAsStartsInTheLabelFilesFolder) {
    FileFixture f;
    QDir().mkpath(f.path("labels"));
    QDir().mkpath(f.path("elsewhere"));
    f.frm->settings.labelDirectory = f.path("labels");
    const QString opened = f.labelFile("elsewhere/shipping.NVL");
    f.answers << opened;
    f.run("OpenLabelAction");
    ASSERT_EQ(f.frm->CurrentFile, opened);
    QString offered;
    f.folders.clear();
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        if (!fd) return int(QDialog::Rejected);
        f.folders << QDir(fd->directory()).absolutePath();
        if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) offered = name->text();
        return int(QDialog::Rejected);
    };
    f.run("SaveLabelAsAction");
    EXPECT_EQ(f.folders, QStringList{QDir(f.path("labels")).absolutePath()});
    EXPECT_EQ(offered, "shipping.NVL");
}

// A name in a folder that is not there is refused by the save dialog itself, which stays open for
// another name; nothing is written and no failed save follows.
TEST(LabelFileCommands, TheSaveDialogRefusesAFolderThatIsNotThere) {
    FileFixture f;
    QDir().mkpath(f.path("labels"));
    f.frm->settings.labelDirectory = f.path("labels");
    bool stayedOpen = false;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        if (!qobject_cast<QFileDialog*>(&d) || !name) return int(QDialog::Rejected);
        name->setText("missing/ring");
        d.accept();
        stayedOpen = d.result() != QDialog::Accepted;
        name->setText("ring");
        d.accept();
        return d.result();
    };
    f.run("SaveLabelAsAction");
    EXPECT_TRUE(stayedOpen);
    const QString missing = QDir::toNativeSeparators(QDir(f.path("labels")).absoluteFilePath("missing"));
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("%1\nThe folder does not exist. Check the folder name and try again.")
                                          .arg(missing)});
    EXPECT_FALSE(QFileInfo::exists(f.path("labels/missing")));
    EXPECT_EQ(f.frm->CurrentFile, QDir(f.path("labels")).absoluteFilePath("ring.NVL"));
}

TEST(LabelFileCommands, RevertOnlyForALabelWithAFile) {
    FileFixture f;
    QAction* revert = f.frm->findChild<QAction*>("RevertToSavedAction");
    FileMenuClick(*f.frm);
    EXPECT_FALSE(revert->isEnabled());
    f.e.SetModified(labelengine::kTrue);
    f.e.calls.clear();
    RevertToSavedActionExecute(*f.frm);  // by key while disabled: nothing, no save question
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_TRUE(f.e.callsTo("ReadLabelFile").isEmpty());
    f.frm->CurrentFile = f.labelFile("a.NVL");
    FileMenuClick(*f.frm);
    EXPECT_TRUE(revert->isEnabled());
    // its file gone and no recent file to fall back on: the box's first item, "More...", opens
    // the open dialog
    ASSERT_TRUE(f.frm->settings.recentFiles.isEmpty());
    QFile::remove(f.frm->CurrentFile);
    f.folders.clear();
    f.run("RevertToSavedAction");
    EXPECT_TRUE(f.messages.contains(QStringLiteral("Cannot find label file \"%1\"").arg(f.path("a.NVL"))));
    EXPECT_EQ(f.folders.size(), 1);
}

TEST(LabelFileCommands, AFailedSaveCancelsTheClose) {
    FileFixture f;
    f.frm->CurrentFile = f.path("missing/folder/a.NVL");
    f.e.SetModified(labelengine::kTrue);
    f.answer = QMessageBox::Yes;
    QMessageBox::StandardButton answer;
    EXPECT_TRUE(f.frm->QuerySaveLabel(answer));  // cancelled
    EXPECT_TRUE(f.messages.contains("Unable to save file."));
}

TEST(LabelFileCommands, OpenDialog) {
    FileFixture f;
    const QString a = f.labelFile("a.NVL");
    QDir().mkpath(f.path("other"));
    // starts in the label files folder of the preferences until a label was opened, then in that
    // label's folder
    f.frm->settings.labelDirectory = f.path("other");
    f.answers << QString();
    f.run("OpenLabelAction");
    EXPECT_EQ(f.folders.value(0), QDir(f.path("other")).absolutePath());
    EXPECT_TRUE(f.frm->CurrentFile.isEmpty());
    int opened = 0;
    f.frm->OnLabelFileOpened = [&opened] { ++opened; };
    f.answers << a;
    f.run("OpenLabelAction");
    EXPECT_EQ(f.frm->CurrentFile, a);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.frm->settings.recentFiles.value(0), a);
    EXPECT_EQ(f.frm->LastOpenFolder, QFileInfo(a).absolutePath());
    // an unreadable file: the box, the label and its name stay
    QFile bad(f.path("other/bad.NVL"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a label");
    bad.close();
    f.answers << bad.fileName();
    f.run("OpenLabelAction");
    EXPECT_EQ(f.folders.value(2), QFileInfo(a).absolutePath());
    EXPECT_TRUE(f.messages.contains(
        QStringLiteral("The label file \"%1\" cannot be opened: it is not a label file of this program.").arg(bad.fileName())));
    EXPECT_EQ(f.frm->CurrentFile, a);
    EXPECT_EQ(opened, 1);
}

// The open dialog borrows the engine's label for its preview; cancelled, the label comes back
// with its undo steps, so the last change can still be taken back.
TEST(LabelFileCommands, ACancelledOpenKeepsTheLabelsUndo) {
    FileFixture f;
    const QString other = f.labelFile("other.NVL");
    f.e.AddObject(labelengine::KindText, "TEXT", 200, 200, 2640, 840, 0, labelengine::defaultAttributes(labelengine::KindText));
    ASSERT_TRUE(f.e.CanUndo());
    f.answer = QMessageBox::No;  // not saved first
    mainFrmDialogs().exec = [&other](QDialog& d) {
        if (auto* open = qobject_cast<QFileDialog*>(&d)) open->selectFile(other);  // the preview reads it
        return int(QDialog::Rejected);
    };
    f.run("OpenLabelAction");
    EXPECT_NE(f.e.FindObject("TEXT"), labelengine::kNoObject);
    EXPECT_TRUE(f.e.CanUndo());
    f.frm->EditUndo();
    EXPECT_EQ(f.e.FindObject("TEXT"), labelengine::kNoObject);
}

// A label file that does not open says what is wrong with it: missing, empty, cut short, not a
// label, or barcodes linked in a circle.
TEST(LabelFileCommands, AFileThatDoesNotOpenSaysWhy) {
    FileFixture f;
    labelengine::BarcodeObjAttr b;
    b.data = QStringLiteral("X");
    const labelengine::Handle h = f.e.AddObject(labelengine::KindBarcode, "B", 0, 0, 2000, 400, 0, b);
    const QByteArray whole = f.e.WriteStreamLabelFile();
    QByteArray selfLinked = whole;
    selfLinked.replace("\"link\":0", QByteArray("\"link\":") + QByteArray::number(h));
    struct Case { const char* name; QByteArray bytes; const char* why; };
    const Case cases[] = {
        {"empty.NVL", "", "the file is empty"},
        {"cut.NVL", whole.left(whole.size() / 2), "the file is cut short or damaged"},
        {"garbage.NVL", "\x89PNG garbage", "it is not a label file of this program"},
        {"self.NVL", selfLinked, "its barcodes are linked to each other in a circle"},
    };
    f.e.SetModified(labelengine::kFalse);
    for (const Case& c : cases) {
        QFile file(f.path(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        f.messages.clear();
        f.answers << file.fileName();
        f.run("OpenLabelAction");
        EXPECT_EQ(f.messages, QStringList{QStringLiteral("The label file \"%1\" cannot be opened: %2.").arg(file.fileName(), c.why)})
            << c.name;
    }
}

// A picture kept by its file alone, once the file has gone, and an unusable print folder are said
// by name; a picture chosen from a file is kept in the label and prints after the file has moved.
TEST(LabelFileCommands, MovedPicturesAndAnUnusablePrintFolderAreSaid) {
    FileFixture f;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = f.path("logo.png");
    ASSERT_TRUE(red.save(picture));
    labelengine::GraphicObjAttr g;
    g.source = 0;
    g.fileName = picture;
    f.e.AddObject(labelengine::KindGraphic, "LOGO", 0, 0, 1000, 500, 0, g);
    const QString kept = f.labelFile("kept.NVL");
    // a label of an older make: the picture by its name only
    g.picture.clear();
    QByteArray byName = f.e.WriteStreamLabelFile();
    const QJsonDocument json = QJsonDocument::fromJson(byName);
    QJsonObject root = json.object();
    QJsonArray objects = root["objects"].toArray();
    QJsonObject o = objects[0].toObject();
    QJsonObject attr = o["attr"].toObject();
    EXPECT_FALSE(attr["picture"].toString().isEmpty());  // the engine keeps the picture itself
    attr["picture"] = QString();
    o["attr"] = attr;
    objects[0] = o;
    root["objects"] = objects;
    QFile old(f.path("byname.NVL"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QJsonDocument(root).toJson());
    old.close();
    ASSERT_TRUE(QFile::rename(picture, f.path("moved.png")));

    f.messages.clear();
    f.answers << kept;
    f.run("OpenLabelAction");
    EXPECT_TRUE(f.messages.filter("picture").isEmpty()) << f.messages.join("\n").toStdString();
    f.answers << old.fileName();
    f.run("OpenLabelAction");
    const QString missing = QStringLiteral("The picture file \"%1\" cannot be found: ").arg(QDir::toNativeSeparators(picture));
    EXPECT_EQ(f.messages.filter(missing).size(), 1) << f.messages.join("\n").toStdString();
    f.messages.clear();
    f.answer = QMessageBox::No;
    f.run("Print1");
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(missing) && f.messages[0].endsWith("Print anyway?")) << f.messages[0].toStdString();
    EXPECT_TRUE(f.e.callsTo("PrintLabelEx").isEmpty());

    // the file label printer's folder is a file: the box names the folder
    QFile blocker(f.path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::setFilePrinterFolder(blocker.fileName());
    labeldesigner::SystemLabelPrinter printer;
    labelengine::setPrintDevice(&printer);
    EXPECT_EQ(f.e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, 0, 0), 0);
    EXPECT_EQ(printFailureText(QStringLiteral("Marlox File Label Printer")),
              QStringLiteral("Printing Cancelled: the print folder \"%1\" cannot be written.").arg(QDir::toNativeSeparators(blocker.fileName())));
    platform::setFilePrinterFolder(f.path("Printed"));
    EXPECT_EQ(printFailureText(QStringLiteral("Marlox File Label Printer")), "Printing Cancelled");
    labelengine::setPrintDevice(&f.device);
    platform::setFilePrinterFolder({});
}

// A font the label names that is not installed: the box at open says which font stands in.
TEST(LabelFileCommands, AReplacedFontIsSaid) {
    FileFixture f;
    labelengine::TextObjAttr t;
    t.format.text = QStringLiteral("Shelf 4");
    t.format.firstLineFont = QStringLiteral("Zapfino Missing Sans, 14");
    f.e.AddObject(labelengine::KindText, "T", 0, 0, 2000, 400, 0, t);
    t.format.firstLineFont = QStringLiteral("Arial, 12");
    f.e.AddObject(labelengine::KindText, "U", 0, 500, 2000, 400, 0, t);
    const QString file = f.labelFile("font.NVL");
    f.messages.clear();
    f.answers << file;
    f.run("OpenLabelAction");
    const QString standIn = QFontInfo(QFont(QStringLiteral("Zapfino Missing Sans"))).family();
    EXPECT_EQ(f.messages.filter(QRegularExpression(QStringLiteral("^Fonts not installed: .*\"Zapfino Missing Sans\" \\(in its place \"%1\"\\)")
                                                       .arg(QRegularExpression::escape(standIn)))).size(), 1)
        << f.messages.join("\n").toStdString();
    // the program's own default font, missing on this machine or not, is never said
    EXPECT_TRUE(f.messages.filter(QStringLiteral("\"Arial\"")).isEmpty()) << f.messages.join("\n").toStdString();
}

// While the recent files' list is down, an item too wide for the box shows whole in a hint just
// below the list; a narrower one hides the hint, and closing the list ends it.
TEST(LabelFileCommands, AWideRecentFileShowsWholeBelowTheList) {
    FileFixture f;
    const QString wide = f.labelFile("Shipping labels for the warehouse in the north of the county, second floor.NVL");
    const QString narrow = f.labelFile("a.NVL");
    f.frm->settings.recentFiles = {wide, narrow};
    ASSERT_TRUE(shownAndActive(f.frm.get()));
    f.frm->MRULabelFilesLsb->setFixedWidth(200);
    f.frm->FillRecentFilesCombo();
    const auto hint = [&f]() -> QLabel* {
        for (QLabel* l : f.frm->findChildren<QLabel*>("RecentFileHint"))
            if (l->isVisible()) return l;
        return nullptr;
    };
    f.frm->MRULabelFilesLsb->showPopup();
    QAbstractItemView* list = f.frm->MRULabelFilesLsb->view();
    list->setCurrentIndex(list->model()->index(0, 0));
    QLabel* shown = hint();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "Shipping labels for the warehouse in the north of the county, second floor");
    EXPECT_GE(shown->geometry().top(), list->window()->geometry().bottom());
    EXPECT_TRUE(f.frm->MRULabelFilesLsb->itemData(0, Qt::ToolTipRole).isNull());  // the hint, no tooltip
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_FALSE(hint());
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_TRUE(hint());
    f.frm->MRULabelFilesLsb->hidePopup();
    EXPECT_FALSE(hint());
}

TEST(LabelFileCommands, RecentFilesBox) {
    FileFixture f;
    const QString a = f.labelFile("a.NVL"), b = f.labelFile("b.NVL"), c = f.labelFile("c.NVL");
    f.frm->settings.recentFiles = {a, b, c};
    f.frm->FillRecentFilesCombo();
    f.frm->CurrentFile = b;
    // "More..." cancelled: the box goes back on the current label
    f.answers << QString();
    MRULabelFilesLsbSelect(*f.frm, 3);
    EXPECT_EQ(f.frm->MRULabelFilesLsb->currentIndex(), 1);
    // a deleted file is dropped after one try and its neighbour above is opened
    QFile::remove(c);
    MRULabelFilesLsbSelect(*f.frm, 2);
    EXPECT_TRUE(f.messages.contains(QStringLiteral("Cannot find label file \"%1\"").arg(c)));
    EXPECT_EQ(f.frm->settings.recentFiles, QStringList({a, b}));
    EXPECT_EQ(f.frm->CurrentFile, b);
    EXPECT_EQ(f.frm->MRULabelFilesLsb->currentIndex(), 1);
    // the first entry gone: the next one, now first, is opened
    QFile::remove(a);
    MRULabelFilesLsbSelect(*f.frm, 0);
    EXPECT_EQ(f.frm->settings.recentFiles, QStringList({b}));
    EXPECT_EQ(f.frm->CurrentFile, b);
    // a choice while one runs does nothing
    f.frm->RecentSelectRunning = true;
    f.e.calls.clear();
    MRULabelFilesLsbSelect(*f.frm, 0);
    EXPECT_TRUE(f.e.callsTo("ReadLabelFile").isEmpty());
}

TEST(LabelFileCommands, Print) {
    struct Case {
        int copies;
        bool running, failBegin;
        int jobs;
        const char* message;
    } cases[] = {
        {2, false, false, 1, nullptr},
        {0, false, false, 0, "Please set the copies counter to a value from 1 and 999."},
        {1, true, false, 0, nullptr},  // a print already runs
        {1, false, true, 0, "Printing Cancelled"},
    };
    for (const Case& c : cases) {
        FileFixture f;
        f.frm->CurrentFile = f.labelFile("a.NVL");
        // typed into the box, as the user does: the arrows stop at 1, the keys do not
        QLineEdit* typed = f.frm->Copies->findChild<QLineEdit*>();
        typed->selectAll();
        QTest::keyClicks(typed, QString::number(c.copies));
        f.frm->PrintInProgress = c.running;
        f.device.failBegin = c.failBegin;
        f.run("Print1");
        EXPECT_EQ(int(f.device.jobs.size()), c.jobs) << c.copies;
        EXPECT_EQ(f.messages.join("|").toStdString(), c.message ? c.message : "") << c.copies;
        EXPECT_EQ(f.frm->PrintInProgress, c.running);
        if (c.jobs) {
            EXPECT_EQ(f.e.callsTo("PrintLabelEx").value(0).contains(", 2,"), true) << f.e.calls.join(" ").toStdString();
            EXPECT_EQ(f.frm->settings.recentFiles.value(0), f.frm->CurrentFile);
        }
    }
}

// The copies box of the toolbar: its arrows run from 1 to 999, and its hint says what it is.
TEST(LabelFileCommands, CopiesBoxRunsFromOneTo999) {
    FileFixture f;
    QSpinBox* box = f.frm->Copies;
    EXPECT_EQ(box->toolTip(), "Number of Copies");
    box->setValue(1);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->value(), 1);
    box->setValue(999);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->value(), 999);
}

// Two twin-roll printers: each keeps the roll its labels were printed on. Changing printer in
// the menu shows that printer's roll, so that a label is never printed on the roll chosen for
// another printer; one that has printed nothing asks for a roll first.
TEST(LabelFileCommands, PrintOnTheRollOfTheChosenPrinter) {
    MainFrmFixture f;
    labelengine::RecordingPrintDevice device;
    labelengine::setPrintDevice(&device);
    f.supportDriver("MARLOX TWIN", 1, 1);
    f.printers = {{"Twin A", "Marlox Twin"}, {"Twin B", "Marlox Twin"}};
    auto frm = f.start();
    QStringList names;
    f.e.GetLabelNames(names);
    ASSERT_FALSE(names.isEmpty());
    f.e.NewLabel(names[0]);
    const auto print = [&] {
        f.e.calls.clear();
        QAction* a = frm->findChild<QAction*>(QStringLiteral("Print1"));
        if (a) a->trigger();
        return f.e.callsTo("PrintLabelEx");
    };
    ASSERT_EQ(frm->currentPrinter(), "Twin A");
    frm->RollSelectCmb->setCurrentIndex(1);  // the right roll
    const QStringList onA = print();
    ASSERT_EQ(onA.size(), 1);
    EXPECT_TRUE(onA[0].endsWith(", 1)")) << onA[0].toStdString();

    frm->PrinterMenuItemClick(frm->MChangePrinter->actions()[1]);
    ASSERT_EQ(frm->currentPrinter(), "Twin B");
    EXPECT_EQ(frm->RollSelectCmb->currentIndex(), 3) << "nothing printed on it yet: \"Select Roll...\"";
    EXPECT_TRUE(print().isEmpty());
    EXPECT_EQ(f.messages.value(0), "Please make a label roll selection first.");

    frm->PrinterMenuItemClick(frm->MChangePrinter->actions()[0]);
    EXPECT_EQ(frm->RollSelectCmb->currentIndex(), 1) << "back on the first printer's right roll";
    labelengine::setPrintDevice(nullptr);
}

TEST(LabelFileCommands, CountFilterEntries) {
    const std::pair<const char*, int> cases[] = {{"", 0}, {"Text (*.txt)|*.txt", 1}, {"A|*.a|B|*.b", 2}, {"A|*.a|B", 2}};
    for (const auto& [filter, n] : cases) EXPECT_EQ(CountFilterEntries(filter), n) << filter;
    EXPECT_EQ(CountFilterEntries(labelOpenFilter()), 3);
}

}  // namespace

namespace {

// The zooms are radio items of the Edit menu's "&Zoom" submenu, with "Custom Zoom" after them
// (shown in the debug mode).
TEST(ViewCommands, ZoomIsASubmenuOfTheEditMenu) {
    FileFixture f;
    QMenu* zoom = nullptr;
    for (QAction* a : f.frm->EditMenu->actions())
        if (a->menu() && a->text() == "&Zoom") zoom = a->menu();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom, f.frm->ZoomMenu);
    QStringList items;
    for (QAction* a : zoom->actions())
        if (!a->isSeparator()) items << a->text() + (a->isCheckable() ? "*" : "");
    EXPECT_EQ(items, QStringList({"50%*", "75%*", "100%*", "150%*", "200%*", "To Fit*", "Custom Zoom"}));
    for (QAction* a : f.frm->ViewMenu->actions()) EXPECT_NE(a->menu(), zoom);
}

TEST(ViewCommands, CustomZoom) {
    struct Case {
        const char* entered;  // nullptr: Cancel
        int zoom;
    } cases[] = {{"150", 150}, {"1000", 400}, {"5", 20}, {"0", 100}, {"abc", 100}, {"12.5", 100}, {nullptr, 100}};
    for (const Case& c : cases) {
        FileFixture f;
        f.frm->SetZoomPercent(100);
        QString title;
        mainFrmDialogs().exec = [&c, &title](QDialog& d) {
            auto* box = qobject_cast<QInputDialog*>(&d);
            if (!box || !c.entered) return int(QDialog::Rejected);
            title = box->windowTitle() + "/" + box->labelText();
            box->setTextValue(c.entered);
            return int(QDialog::Accepted);
        };
        f.frm->CustomZoomMM->trigger();
        EXPECT_EQ(f.frm->Zoom, c.zoom) << (c.entered ? c.entered : "cancel");
        if (c.entered) EXPECT_EQ(title, "Custom Zoom/Zoom");
    }
    // the Zoom submenu: the six zooms, then the item that asks for a zoom
    FileFixture f;
    QStringList captions;
    for (QAction* a : f.frm->ZoomMenu->actions())
        if (!a->isSeparator()) captions << a->text().remove(u'&');
    EXPECT_EQ(captions, (QStringList{"50%", "75%", "100%", "150%", "200%", "To Fit", "Custom Zoom"}));
}

}  // namespace
