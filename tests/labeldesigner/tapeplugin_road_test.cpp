// The tape plug-in MarloxSolvex loaded by the designer's own shell host, as the program loads it:
// registered through its module beside the program, found under Shell Add-Ins, started in the
// window, its menus and toolbar in the window, and a tape label made, saved and printed through
// MarloxTape into the folder printer.
#include <gtest/gtest.h>

#include <QToolButton>

#include "mainframefixture.h"

#include "labeldesigner/commands/addressbookpanel.h"
#include "labeldesigner/commands/traycommands.h"
#include "labeldesigner/common/preferences.h"
#include "labeldesigner/commands/preferencescommand.h"
#include "labeldesigner/dialogs/rulers.h"

#include "labeldesigner/app/programstart.h"
#include "labeldesigner/automation/marloxtape.h"
#include "labeldesigner/automation/tapeviewwindow.h"
#include "labeldesigner/shell/shellpanels.h"
#include "eventcount.h"
#include "layoutcheck.h"
#include "platform/com/activation.h"
#include "platform/paths.h"

#include <QApplication>
#include <QStandardPaths>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMenuBar>
#include <QToolBar>
#include <QPushButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QInputDialog>
#include <set>
#include <QElapsedTimer>
#include <QUrl>

using namespace labeldesigner;
using namespace platform::com;

namespace {

// The plug-in reads the print folder once a process: one folder serves every test here.
QTemporaryDir& sharedPrintFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The tapes of a print folder in the order printed: tape-1.png, tape-2.png, ...
QStringList tapesInOrder(const QDir& folder) {
    QStringList t = folder.entryList({QStringLiteral("tape-*.png")}, QDir::Files);
    std::sort(t.begin(), t.end(), [](const QString& a, const QString& b) {
        return a.section(u'-', 1).section(u'.', 0, 0).toInt() < b.section(u'-', 1).section(u'.', 0, 0).toInt();
    });
    return t;
}

struct TapeRoad : MainFrmFixture {
    QTemporaryDir& printFolder = sharedPrintFolder();
    QString program = QFileInfo(QStringLiteral(TAPE_PLUGIN_MODULE)).absolutePath();
    TapeRoad() {
        withShellHost = true;
        platform::setStationHome(dir.path());  // the class registry is the designer's store
        // the folder printer stands in for the tape printer, in the designer and in the plug-in
        QFile list(QDir(printFolder.path()).filePath("printers.txt"));
        list.open(QIODevice::WriteOnly);
        list.write("Tape One\tTAPE DRIVER\n");
        list.close();
        qputenv("MARLOXLBL_PRINT_FOLDER", printFolder.path().toUtf8());
        printers = {{"Tape One", "TAPE DRIVER"}};
        supportDriver("TAPE DRIVER", 2, 0);  // a tape printer of the maker
        // the help pages built beside the program
        store.createKey(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro");
        store.setValue(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "Help File",
                       RegistryValue::text(QDir(helpFolder).filePath("index.html")));
    }
    QString helpFolder = QDir(QCoreApplication::applicationDirPath() + "/../Help").absolutePath();
    // The plug-in registered beside the program and the window started: without a label printer
    // the tape view is shown at start.
    std::unique_ptr<TMainFrm> startInTheTapeView() {
        EXPECT_EQ(registerShellPlugins(program, store), S_OK);
        auto frm = start();
        ShellHost* host = shellHostOf(*frm);
        EXPECT_TRUE(host && host->activeAddIn());
        return frm;
    }
    ~TapeRoad() {
        qunsetenv("MARLOXLBL_PRINT_FOLDER");
        platform::setStationHome({});
    }
};

TEST(TapePlugInRoad, TheProgramsHostLoadsThePlugInAndATapeLabelIsMadeSavedAndPrinted) {
    TapeRoad f;
    ASSERT_EQ(shellPluginModules(f.program), QStringList{QDir(f.program).filePath("MarloxSolvex.so")});
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);  // again: one entry
    EXPECT_EQ(f.store.subkeys(RegistryRoot::LocalMachine, kShellAddInsKey), QStringList{"ParioKoviObj"});

    auto frm = f.start();  // no label printer: the tape view is shown at start
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host);
    TShellAddIn* tape = host->manager().tapeAddIn();
    ASSERT_TRUE(tape) << "the tape plug-in is not in the host's list";
    EXPECT_EQ(tape->name, "Tape Editor");
    ASSERT_TRUE(tape->printers);
    EXPECT_EQ(*tape->printers, QStringList{"Tape One"});

    MainFrmTapeView view(*frm);
    tapeViewWindow() = &view;
    ComPtr<IDispatch> marloxTape = ComPtr<IDispatch>::adopt(new TMarloxTape);
    auto call = [&](const char* name, std::vector<Variant> args = {}) {
        Variant r;
        EXPECT_EQ(invokeByName(marloxTape.get(), QString::fromLatin1(name), InvokeKind::Method, args, &r), S_OK) << name;
        return r;
    };
    ASSERT_TRUE(call("New").toBool());
    EXPECT_EQ(host->activeAddIn(), tape);
    // the plug-in's menus stand before Help; its secondary toolbar is in the window
    QStringList top;
    for (QAction* a : frm->menuBar()->actions()) top << a->text();
    const int help = int(top.indexOf("&Help"));
    ASSERT_GE(help, 2);
    EXPECT_EQ(top.mid(help - 2, 2), (QStringList{"&Insert", "&Label"}));

    EXPECT_TRUE(call("AddText", {"Shelf 4", "Arial, 14, Bold", false, false}).toBool());
    EXPECT_TRUE(call("SetTapeWidth", {2}).toBool());
    const QString file = f.dir.filePath("shelf.kvl");
    ASSERT_TRUE(call("SaveAs", {file}).toBool());
    EXPECT_EQ(frm->CurrentFile, file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(8).startsWith("Q7.VOXA"));
    ASSERT_TRUE(call("Print", {1}).toBool());
    EXPECT_TRUE(QFileInfo::exists(QDir(f.printFolder.path()).filePath("tape-1.png")));
    EXPECT_TRUE(call("Open", {file}).toBool());

    showAtScreenOrigin(frm.get());
    EXPECT_EQ(layoutFaults(frm.get(), QRect(0, 0, 1024, 768)).join("; ").toStdString(), "");
    saveWindowPicture(frm.get(), "MarloxLbl-tape-view", QSize(1024, 768));
    // the Symbols key shows its black sign on a see-through ground, enabled or not
    QToolButton* symbols = nullptr;
    for (QToolButton* b : frm->findChildren<QToolButton*>())
        if (b->isVisible() && b->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->icon().isNull() &&
            b->parentWidget() && b->parentWidget()->objectName() == "DesignerTB")
            symbols = b;
    ASSERT_TRUE(symbols);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QImage face = symbols->icon().pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
        int ink = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (qAlpha(face.pixel(x, y)) > 200 && qGray(face.pixel(x, y)) < 160) ++ink;
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0) << int(mode);
        EXPECT_GE(ink, 20) << int(mode);
    }
    // the tape editor keeps the focus the host gives its drawing area when the editor takes it
    QWidget* editor = nullptr;
    for (QWidget* w : frm->findChildren<QWidget*>())
        if (QByteArray(w->metaObject()->className()) == "tape::CMRichEditWnd") editor = w;
    ASSERT_TRUE(editor);
    frm->activateWindow();
    editor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor);
    {
        // and the focus rests there: it does not bounce between the editor and the drawing area
        // (each bounce a notice to the host and one back, the processor kept busy)
        EventCount count(QEvent::FocusIn);
        editor->installEventFilter(&count);
        frm->PadScrollBox->setFocus();  // the user clicks beside the tape, then on it
        QApplication::processEvents();
        editor->setFocus();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300) QApplication::processEvents();
        editor->removeEventFilter(&count);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_LE(count.count, 2);
        EXPECT_TRUE(tape->hasFocus);
    }

    // a box of the toolbar clicked keeps the focus: the editor's late notice of the focus it
    // had does not take it back
    QLineEdit* copies = frm->Copies->findChild<QLineEdit*>();
    ASSERT_TRUE(copies);
    QTest::mouseClick(copies, Qt::LeftButton);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frm->Copies);
    editor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor);

    // the Delete key, and Edit > Delete, take the selected text away: what is left copies nothing
    const auto copiedAll = [&] {
        QApplication::clipboard()->setText(QStringLiteral("nothing copied"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        frm->Copy1->trigger();
        return QApplication::clipboard()->text();
    };
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "Edit > Delete" : "Delete key");
        EXPECT_TRUE(call("AddText", {"Aisle 12", "Arial, 40", false, false}).toBool());
        editor->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(copiedAll().contains(QStringLiteral("Aisle 12")));
        if (byMenu) frm->Delete1->trigger();
        else QTest::keyClick(editor, Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(copiedAll(), QStringLiteral("nothing copied"));
    }

    // the Edit menu opened over the tape shows what the tape can do (the hidden label editor's
    // label has nothing selected), and its keys keep working once it is closed
    EXPECT_TRUE(call("AddText", {"Bin 7", "Arial, 40", false, false}).toBool());
    editor->setFocus();
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    const auto openEditMenu = [&] {
        emit frm->EditMenu->aboutToShow();
        const QList<bool> on = {frm->Cut1->isEnabled(), frm->Copy1->isEnabled(), frm->Undo1->isEnabled(),
                                frm->Redo1->isEnabled(), frm->Tessaro1->isEnabled()};
        emit frm->EditMenu->aboutToHide();
        return on;
    };
    EXPECT_EQ(openEditMenu(), (QList<bool>{true, true, true, false, true})) << "cut, copy, undo, redo, paste & print";
    QApplication::clipboard()->setText(QStringLiteral("nothing copied"));
    frm->Copy1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("Bin 7"));
    QTest::keyClick(editor, Qt::Key_End);
    EXPECT_EQ(openEditMenu().mid(0, 2), (QList<bool>{false, false})) << "nothing selected: no cut or copy";
    EXPECT_TRUE(frm->Copy1->isEnabled()) << "closed, the menu's keys reach the tape again";
    // the menu shown over the tape leaves the keyboard with it: its Undo and Redo reach the tape
    QTest::keyClick(editor, Qt::Key_X);
    QApplication::processEvents();
    const QString typed = copiedAll();
    ASSERT_TRUE(typed.contains(QStringLiteral("Bin 7x")));
    for (QAction* command : {frm->Undo1, frm->Redo1}) {
        frm->EditMenu->popup(frm->mapToGlobal(QPoint(40, 40)));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        frm->EditMenu->hide();
        command->trigger();
        QApplication::processEvents();
        if (command == frm->Undo1) EXPECT_NE(copiedAll(), typed) << "Undo through the open menu";
        else EXPECT_EQ(copiedAll(), typed) << "Redo through the open menu";
    }
    editor->setFocus();
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_End);
    // Paste goes to the tape only while the tape has the keyboard; in the font box it pastes there
    // (never into the hidden label)
    QApplication::clipboard()->setText(QStringLiteral("Courier"));
    frm->FontNameCmb->setFocus();
    QApplication::processEvents();
    frm->FontNameCmb->lineEdit()->clear();
    frm->Paste1->trigger();
    EXPECT_EQ(frm->FontNameCmb->lineEdit()->text(), QStringLiteral("Courier"));
    editor->setFocus();
    QApplication::processEvents();
    const QString kept = copiedAll();
    EXPECT_TRUE(kept.contains(QStringLiteral("Bin 7"))) << "the tape kept its text: " << kept.toStdString();
    // the Paste button follows what the tape can paste
    QApplication::clipboard()->setText(QStringLiteral("Bin 8"));
    QApplication::processEvents();
    EXPECT_TRUE(frm->PasteBtn->isEnabled());
    QApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(frm->PasteBtn->isEnabled());

    // the plug-in's dialogs hand their Help key to the designer's help page of their topic
    const auto menuItem = [&frm](const QString& menu, const QString& item) -> QAction* {
        for (QAction* m : frm->menuBar()->actions())
            if (m->text() == menu && m->menu())
                for (QAction* a : m->menu()->actions())
                    if (a->text() == item) return a;
        return nullptr;
    };
    const struct {
        const char* menu;
        const char* item;
        int topic;
    } dialogs[] = {{"&Insert", "&Barcode...", 2004}, {"&Insert", "&Picture...", 2005}, {"&Label", "Ta&bs...", 2006},
                   {"&Insert", "&Symbol...", 2002}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.item);
        QAction* item = menuItem(d.menu, d.item);
        ASSERT_TRUE(item);
        f.opened.clear();
        bool pressed = false;
        QTimer::singleShot(0, [&pressed] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            if (auto* help = dialog->findChild<QPushButton*>("9")) help->click();
            pressed = true;
            if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->reject();
        });
        item->trigger();
        if (!pressed) {  // the symbol picker stays open beside the label
            QApplication::processEvents();
            QDialog* picker = nullptr;
            for (QDialog* w : frm->findChildren<QDialog*>())
                if (w->findChild<QPushButton*>("1002")) picker = w;
            ASSERT_TRUE(picker);
            picker->findChild<QPushButton*>("9")->click();
            picker->close();
        }
        EXPECT_EQ(f.opened, QStringList{QUrl::fromLocalFile(QDir(f.helpFolder).filePath(QString("context-%1.html").arg(d.topic))).toString()});
    }
    marloxTape.reset();
    tapeViewWindow() = nullptr;
    frm.reset();
    ASSERT_EQ(unregisterShellPlugins(f.program, f.store), S_OK);
    EXPECT_TRUE(f.store.subkeys(RegistryRoot::LocalMachine, kShellAddInsKey).isEmpty());
}

// A list of three entries printed over the tape: each tape carries its own entry alone, as the
// entry printed by itself does, and the tape keeps its own text afterwards.
// In the tape view the preferences' last page is the tape plug-in's own page, made inside the host's
// page; what is ticked there holds after OK.
// The self test in the tape view: Self Test asks for the repeat count, finds the plug-in's
// Horizontal (1000) and Vertical (1001) items among the host's menu objects and runs them through
// their own handlers.
TEST(TapePlugInRoad, TheSelfTestRunsTheTapesOwnMenuItems) {
    TapeRoad f;
    auto frm = f.startInTheTapeView();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->activeAddIn());
    const auto target = selfTestTarget()(*frm);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->classId, kTapePluginClassId);
    std::set<int> events;
    for (const SelfTestMenuItem& m : target->menuItems) events.insert(m.eventId);
    EXPECT_EQ(events, (std::set<int>{1000, 1001}));
    ComPtr<shellapi::IMarloxTapeShellExt> tape;
    ASSERT_EQ(host->activeAddIn()->plugin->QueryInterface(shellapi::IMarloxTapeShellExt::iid, tape.out()), S_OK);
    const auto vertical = [&tape] {
        std::int32_t v = -1;
        tape->GetVerticalLabel(&v);
        return v;
    };
    // the label the self test opens again and again
    const QString file = f.dir.filePath("self.kvl");
    std::int32_t saved = 0;
    host->activeAddIn()->plugin->OnSave(file, 1, &saved);
    ASSERT_NE(saved, 0);
    frm->CurrentFile = file;
    for (const SelfTestMenuItem& m : target->menuItems)
        if (m.eventId == 1001) m.onEvent(1001, m.senderId);
    EXPECT_EQ(vertical(), 1);  // the Vertical item's own handler turned the tape
    // two rounds from the menu: each ends on Horizontal
    QStringList asked;
    mainFrmDialogs().exec = [&asked](QDialog& d) {
        auto* box = dynamic_cast<QInputDialog*>(&d);
        if (!box) return int(QDialog::Rejected);
        asked << box->windowTitle() + "/" + box->labelText();
        box->setTextValue("2");
        return int(QDialog::Accepted);
    };
    frm->SelfTestMM->trigger();
    EXPECT_EQ(asked, QStringList{"Repeat Test/Repeat"});
    EXPECT_EQ(vertical(), 0);
}

TEST(TapePlugInRoad, ThePreferencesPageIsThePlugInsOwnAndKeepsWhatIsTicked) {
    TapeRoad f;
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);
    auto frm = f.start();  // no label printer: the tape view is shown at start
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->activeAddIn());
    int runs = 0;
    bool before = false;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* prefs = dynamic_cast<TPreferencesDlg*>(&d);
        if (!prefs) return int(QDialog::Rejected);
        ++runs;
        prefs->show();
        EXPECT_EQ(prefs->Pages->indexOf(prefs->LabelEditorTS), -1);
        prefs->Pages->setCurrentWidget(prefs->AddInTS);
        auto* printOnPaste = prefs->AddInTS->findChild<QCheckBox*>(QStringLiteral("219"));
        EXPECT_TRUE(printOnPaste) << "the plug-in's page is not in the host's page";
        if (!printOnPaste) return int(QDialog::Rejected);
        EXPECT_TRUE(printOnPaste->isVisible());
        if (runs == 1) {
            before = printOnPaste->isChecked();
            printOnPaste->setChecked(!before);
        } else {
            EXPECT_EQ(printOnPaste->isChecked(), !before);
        }
        EXPECT_TRUE(prefs->OKBtnClick());
        return prefs->result();
    };
    EditPreferencesActionExecute(*frm);
    EditPreferencesActionExecute(*frm);
    EXPECT_EQ(runs, 2);
}

TEST(TapePlugInRoad, AListPrintPutsEachEntryOnItsOwnTape) {
    TapeRoad f;
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->manager().tapeAddIn()) << f.messages.join("\n").toStdString();
    MainFrmTapeView view(*frm);
    tapeViewWindow() = &view;
    ComPtr<IDispatch> marloxTape = ComPtr<IDispatch>::adopt(new TMarloxTape);
    auto call = [&](const char* name, std::vector<Variant> args = {}) {
        Variant r;
        EXPECT_EQ(invokeByName(marloxTape.get(), QString::fromLatin1(name), InvokeKind::Method, args, &r), S_OK) << name;
        return r;
    };
    ASSERT_TRUE(call("New").toBool());
    ASSERT_TRUE(call("AddText", {"Shelf 4", "Arial, 14, Bold", false, false}).toBool());
    const QDir printed(f.printFolder.path());
    const auto tapes = [&] { return tapesInOrder(printed); };
    TAddressBookPanel* panel = addressBookPanel(*frm);
    ASSERT_TRUE(panel);
    if (panel->isHidden()) panel->ViewAddressBookAction->trigger();
    ASSERT_TRUE(panel->OpenAddressBook(f.dir.filePath("codes.dal"), true, false));
    const QStringList entries{"8001234567897", "8005555555557", "8009999999991"};
    for (const QString& entry : entries) panel->SaveEntryText(entry, -1);
    // the tape's own text printed, and each entry as the only text of a tape: the tapes they make
    ASSERT_TRUE(call("Print", {1}).toBool());
    const QImage own(printed.filePath(tapes().last()));
    QList<QImage> alone;
    for (const QString& entry : entries) {
        ASSERT_TRUE(call("New").toBool());
        ASSERT_TRUE(call("AddText", {entry, "Arial, 14, Bold", false, false}).toBool());
        QApplication::processEvents();
        ASSERT_TRUE(call("Print", {1}).toBool());
        alone << QImage(printed.filePath(tapes().last()));
    }
    ASSERT_TRUE(call("New").toBool());
    ASSERT_TRUE(call("AddText", {"Shelf 4", "Arial, 14, Bold", false, false}).toBool());
    const int before = int(tapes().size());
    panel->AddrLsb->selectAll();
    f.answer = QMessageBox::Yes;
    f.messages.clear();
    frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_EQ(f.messages, QStringList{"Print the 3 selected record(s) from the Address Book?"});
    const QStringList series = tapes().mid(before);
    ASSERT_EQ(series.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QImage tape(printed.filePath(series[i]));
        EXPECT_EQ(tape.size(), alone[i].size()) << i;
        EXPECT_TRUE(tape == alone[i]) << "tape " << i + 1 << " is not the entry's own";
    }
    // the end of the job ends the printer's batch only: the tape keeps the last entry, as a click
    // on that entry leaves it
    ASSERT_TRUE(call("Print", {1}).toBool());
    EXPECT_TRUE(QImage(printed.filePath(tapes().last())) == alone[2]) << "the tape after the series";
    marloxTape.reset();
    tapeViewWindow() = nullptr;
    frm.reset();
    ASSERT_EQ(unregisterShellPlugins(f.program, f.store), S_OK);
}

// Every symbology the tape offers prints bars a scanner reads, short data and long.
TEST(TapePlugInRoad, EveryTapeSymbologyPrintsBarsThatScan) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbar-tools is needed";
    TapeRoad f;
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);
    auto frm = f.start();
    MainFrmTapeView view(*frm);
    tapeViewWindow() = &view;
    ComPtr<IDispatch> marloxTape = ComPtr<IDispatch>::adopt(new TMarloxTape);
    auto call = [&](const char* name, std::vector<Variant> args = {}) {
        Variant r;
        EXPECT_EQ(invokeByName(marloxTape.get(), QString::fromLatin1(name), InvokeKind::Method, args, &r), S_OK) << name;
        return r;
    };
    showAtScreenOrigin(frm.get());
    const QDir printed(f.printFolder.path());
    const auto scanLast = [&] {  // the tape printed last
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), printed.filePath(tapesInOrder(printed).last())});
        zbar.waitForFinished(20000);
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    };
    const QString digits = QStringLiteral("1234567890").repeated(6);
    struct Case { int format; QString data; QString scanned; };
    const QList<Case> cases = {
        {1, "ABC-123", "CODE-39:ABC-123"},              {2, "HELLO", "CODE-39:HELLOB"},
        {3, "Lot 4711-ab", "CODE-128:Lot 4711-ab"},     {4, "CARTON 12", "CODE-128:CARTON 12"},
        {5, "abc 123", "CODE-128:abc 123"},             {6, "12345678", "CODE-128:12345678"},
        {7, "123456", "I2/5:123456"},                   {8, "03600029145", "EAN-13:0036000291452"},
        {9, "0123456", "EAN-13:0012345000065"},         {10, "9638507", "EAN-8:96385074"},
        {11, "800123456789", "EAN-13:8001234567897"},   {12, "A12345B", "Codabar:A12345B"},
        {17, "0109501101530003", "CODE-128:0109501101530003"},
        {13, "2123456789012", "CODE-39:21234567890121"},  {14, "2123456789012", "CODE-39:21234567890124"},
        {15, "2123456789012", "Codabar:A21234567890121B"}, {16, "2123456789012", "Codabar:A21234567890124B"},
        // long data, as long as the tape prints it (Code 128 C: 54 digits, 8 inches)
        {6, digits.left(54), "CODE-128:" + digits.left(54)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.format).arg(c.data).toStdString());
        ASSERT_TRUE(call("New").toBool());
        ASSERT_TRUE(call("SetTapeWidth", {2}).toBool());
        ASSERT_TRUE(call("AddBarcode", {c.data, c.format, 1, 0}).toBool());
        QApplication::processEvents();
        ASSERT_TRUE(call("Print", {1}).toBool());
        EXPECT_EQ(scanLast().toStdString(), c.scanned.toStdString());
    }
    // data a symbology refuses (55 characters of Code 128, an odd count of Interleaved 2 of 5) is
    // not added: no barcode that prints blank
    for (const auto& [format, data] : {std::pair{3, digits.left(55)}, std::pair{5, digits.left(55)}, std::pair{7, digits.left(5)}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(format).arg(data).toStdString());
        ASSERT_TRUE(call("New").toBool());
        EXPECT_FALSE(call("AddBarcode", {data, format, 1, 0}).toBool());
    }
    marloxTape.reset();
    tapeViewWindow() = nullptr;
    frm.reset();
    ASSERT_EQ(unregisterShellPlugins(f.program, f.store), S_OK);
}

// Data of 55 characters in every symbology the tape offers: the tape prints bars a scanner reads,
// or refuses the barcode before anything is printed; never a blank or unreadable tape.
TEST(TapePlugInRoad, FiftyFiveCharactersInEveryTapeSymbologyScanOrAreRefused) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbar-tools is needed";
    TapeRoad f;
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);
    auto frm = f.start();
    MainFrmTapeView view(*frm);
    tapeViewWindow() = &view;
    ComPtr<IDispatch> marloxTape = ComPtr<IDispatch>::adopt(new TMarloxTape);
    auto call = [&](const char* name, std::vector<Variant> args = {}) {
        Variant r;
        EXPECT_EQ(invokeByName(marloxTape.get(), QString::fromLatin1(name), InvokeKind::Method, args, &r), S_OK) << name;
        return r;
    };
    showAtScreenOrigin(frm.get());
    const QDir printed(f.printFolder.path());
    const QString digits = QStringLiteral("1234567890").repeated(6).left(55);
    const QString code39 = QStringLiteral("MARLOX LABEL 55 CHARACTERS OF CODE 39 DATA-0123456789AB");
    const QString text = QStringLiteral("Anna Bianchi, Via Roma 124, 00184 Roma RM, Italia 00391");
    // refused: the tape's longest data is 20 to 40 characters, 60 digits only for Code 128 C
    struct Case { int format; QString data; QString scanned; };  // scanned empty: refused
    const QList<Case> cases = {
        {1, code39, ""}, {2, code39, ""},
        {3, text, ""}, {4, text.toUpper(), ""}, {5, text, ""},
        {6, digits.left(54), "CODE-128:" + digits.left(54)},
        {7, digits.left(54), ""},
        {8, digits, ""}, {9, digits, ""}, {10, digits, ""}, {11, digits, ""},
        {12, u'A' + digits.left(53) + u'B', ""},
        {13, digits, ""}, {14, digits, ""}, {15, digits, ""}, {16, digits, ""},
        {17, digits, ""},
    };
    ASSERT_EQ(cases.size(), 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1").arg(c.format).toStdString());
        ASSERT_TRUE(call("New").toBool());
        ASSERT_TRUE(call("SetTapeWidth", {2}).toBool());
        const int before = int(tapesInOrder(printed).size());
        const bool added = call("AddBarcode", {c.data, c.format, 1, 0}).toBool();
        QString read;
        if (added) {
            QApplication::processEvents();
            ASSERT_TRUE(call("Print", {1}).toBool());
            ASSERT_EQ(int(tapesInOrder(printed).size()), before + 1);
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), printed.filePath(tapesInOrder(printed).last())});
            zbar.waitForFinished(20000);
            read = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
            EXPECT_FALSE(read.isEmpty()) << "a tape printed that no scanner reads";
        } else {
            EXPECT_EQ(int(tapesInOrder(printed).size()), before);
        }
        EXPECT_EQ(read.toStdString(), c.scanned.toStdString());
    }
    marloxTape.reset();
    tapeViewWindow() = nullptr;
    frm.reset();
    ASSERT_EQ(unregisterShellPlugins(f.program, f.store), S_OK);
}

}  // namespace

// A tab stop set and then dragged on the window's ruler over the tape view reaches the plug-in,
// which takes it into the tape: the ruler keeps the user's stop as it was set and dragged.
TEST(TapePlugInRoad, ATabStopSetAndDraggedOnTheRulerGoesToTheTapeAndStaysAsSet) {
    TapeRoad f;
    auto frm = f.startInTheTapeView();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->activeAddIn());
    showAtScreenOrigin(frm.get());
    THRuler* ruler = frm->HRuler;
    ASSERT_TRUE(ruler->EnableTabStop);
    const int y = ruler->height() - 5;
    const int before = nextTabStopId();
    QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(ruler->width() / 4, y));
    ASSERT_EQ(ruler->tabStops().size(), 1u);
    const TTabStop set = ruler->tabStops()[0];
    EXPECT_EQ(set.id, before + 1);  // the user's own stop: the tape took it without sending its stops back
    QTest::mousePress(ruler, Qt::LeftButton, {}, set.hit.center());
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(ruler->width() / 2, y));
    ASSERT_EQ(ruler->tabStops().size(), 1u);
    const TTabStop moved = ruler->tabStops()[0];
    EXPECT_GT(moved.position, set.position);
    EXPECT_EQ(moved.id, set.id);  // the ruler's own stop moved, nothing sent back after it
}

namespace {

// MarloxTape as a client drives it, over the window's tape view.
struct MarloxTapeClient {
    MainFrmTapeView view;
    ComPtr<IDispatch> object;
    explicit MarloxTapeClient(TMainFrm& frm) : view(frm) {
        tapeViewWindow() = &view;
        object = ComPtr<IDispatch>::adopt(new TMarloxTape);
    }
    ~MarloxTapeClient() {
        object.reset();
        tapeViewWindow() = nullptr;
    }
    Variant call(const char* name, std::vector<Variant> args = {}) {
        Variant r;
        EXPECT_EQ(invokeByName(object.get(), QString::fromLatin1(name), InvokeKind::Method, args, &r), S_OK) << name;
        return r;
    }
    void put(const char* name, Variant value) {
        std::vector<Variant> args{std::move(value)};
        EXPECT_EQ(invokeByName(object.get(), QString::fromLatin1(name), InvokeKind::PropertyPut, args), S_OK) << name;
    }
};

}  // namespace

// MarloxTape's tab stops on the window's ruler: a stop added with its style and deleted by the index
// AddTabStop answered, and the same index, gone, refused.
TEST(TapePlugInRoad, MarloxTapesTabStopsReachTheRulerAndTheTape) {
    TapeRoad f;
    auto frm = f.startInTheTapeView();
    MarloxTapeClient client(*frm);
    auto call = [&](const char* name, std::vector<Variant> args = {}) { return client.call(name, std::move(args)); };
    const int index = call("AddTabStop", {2880, 1}).toInt();
    ASSERT_GE(index, 0);
    ASSERT_EQ(frm->HRuler->tabStops().size(), 1u);
    EXPECT_EQ(frm->HRuler->tabStops()[0].style, TTabStopStyle::tsRight);
    EXPECT_EQ(frm->HRuler->tabStops()[0].id, index);
    EXPECT_TRUE(call("DeleteTabStop", {index}).toBool());
    EXPECT_TRUE(frm->HRuler->tabStops().empty());
    EXPECT_FALSE(call("DeleteTabStop", {index}).toBool());
}

// A stop dragged on the ruler so far that the text no longer fits the fixed-length tape is not
// taken: the ruler gets the tape's stop back where it was and the focus goes back to the tape's editor.
TEST(TapePlugInRoad, ARulerStopThatPushesTheTextOffTheTapeGivesBackTheOldStops) {
    TapeRoad f;
    auto frm = f.startInTheTapeView();
    MarloxTapeClient client(*frm);
    auto call = [&](const char* name, std::vector<Variant> args = {}) { return client.call(name, std::move(args)); };
    showAtScreenOrigin(frm.get());
    ASSERT_TRUE(call("New").toBool());
    client.put("LabelLength", 2880);
    ASSERT_TRUE(call("AddText", {"A\tB", "Arial, 40", false, false}).toBool());
    const int kept = call("AddTabStop", {720, 0}).toInt();
    ASSERT_GE(kept, 0);
    ASSERT_EQ(frm->HRuler->tabStops().size(), 1u);
    EXPECT_EQ(frm->HRuler->tabStops()[0].id, kept);  // it fits: taken as it stands
    // the user is in the copies box and drags the stop far beyond the tape's end
    QWidget* editor = nullptr;
    for (QWidget* w : frm->findChildren<QWidget*>())
        if (QByteArray(w->metaObject()->className()) == "tape::CMRichEditWnd") editor = w;
    ASSERT_TRUE(editor);
    frm->activateWindow();
    QLineEdit* copies = frm->Copies->findChild<QLineEdit*>();
    ASSERT_TRUE(copies);
    QTest::mouseClick(copies, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frm->Copies);
    THRuler* ruler = frm->HRuler;
    QTest::mousePress(ruler, Qt::LeftButton, {}, ruler->tabStops()[0].hit.center());
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(ruler->width() - 20, ruler->height() - 5));
    QApplication::processEvents();
    ASSERT_EQ(ruler->tabStops().size(), 1u);
    EXPECT_EQ(ruler->tabStops()[0].position, 720) << "the dragged stop was taken";
    EXPECT_EQ(ruler->tabStops()[0].style, TTabStopStyle::tsLeft);
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

// With a label printer beside the tape printer the user goes to the tape view and back: the label
// editor's menus are whole again, the View menu with its View Designer (F4) among them.
TEST(TapePlugInRoad, BackFromTheTapeViewTheLabelEditorsMenusAreWhole) {
    TapeRoad f;
    QFile list(QDir(f.printFolder.path()).filePath("printers.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Tape One\tTAPE DRIVER\nLabel One\tLABEL DRIVER\n");
    list.close();
    f.printers = {{"Tape One", "TAPE DRIVER"}, {"Label One", "LABEL DRIVER"}};
    f.supportDriver("LABEL DRIVER", 1, 0);
    ASSERT_EQ(registerShellPlugins(f.program, f.store), S_OK);
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->manager().tapeAddIn());
    ASSERT_FALSE(host->activeAddIn());
    const auto shown = [](QMenu* menu) {
        QStringList items;
        for (QAction* a : menu->actions())
            if (a->isVisible()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items.join(" | ");
    };
    const QString view = shown(frm->ViewMenu);
    EXPECT_EQ(view, "View D&esigner | -");
    // by the icons of the strip, as the user goes
    TShellAddIn* tape = host->manager().tapeAddIn();
    const QStringList labelTips{frm->GraphicTool->toolTip(), frm->BarCodeTool->toolTip(), frm->DateTimeTool->toolTip()};
    host->iconStrip()->Item(tape->iconIndex)->mouseDown(Qt::LeftButton);
    ASSERT_EQ(host->activeAddIn(), tape);
    // the tape's own tips on the designer's picture, barcode and date keys while its view is shown
    const QStringList tapeTips{frm->GraphicTool->toolTip(), frm->BarCodeTool->toolTip(), frm->DateTimeTool->toolTip()};
    EXPECT_EQ(tapeTips, (QStringList{"Insert a picture", "Insert a barcode", "Insert the date or time"}));
    // the View menu has nothing to show there: no empty title in the bar (an empty menu opened
    // there stays open out of sight and takes the next click)
    EXPECT_EQ(shown(frm->ViewMenu), "-");
    EXPECT_FALSE(frm->ViewMenu->menuAction()->isVisible());
    f.answer = QMessageBox::No;
    host->iconStrip()->Item(0)->mouseDown(Qt::LeftButton);
    ASSERT_FALSE(host->activeAddIn());
    EXPECT_EQ(shown(frm->ViewMenu), view);
    EXPECT_TRUE(frm->ViewMenu->menuAction()->isVisible());
    // and the label editor's tips come back with its view
    EXPECT_EQ((QStringList{frm->GraphicTool->toolTip(), frm->BarCodeTool->toolTip(), frm->DateTimeTool->toolTip()}),
              labelTips);
    // opened from the menu bar, as the user opens it
    showAtScreenOrigin(frm.get());
    QTest::mouseClick(frm->menuBar(), Qt::LeftButton, {},
                      frm->menuBar()->actionGeometry(frm->ViewMenu->menuAction()).center());
    QApplication::processEvents();
    EXPECT_TRUE(frm->ViewMenu->isVisible()) << "the View menu does not open";
    frm->ViewMenu->hide();
    // the changed label saved under a name on the way to the tape view: back, the same menus
    const QString saved = f.dir.filePath("shipping.NVL");
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        if (!fd) return int(QDialog::Rejected);
        fd->selectFile(saved);
        return int(QDialog::Accepted);
    };
    f.e.SetModified(labelengine::kTrue);
    f.answer = QMessageBox::Yes;
    host->iconStrip()->Item(tape->iconIndex)->mouseDown(Qt::LeftButton);
    ASSERT_EQ(host->activeAddIn(), tape);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(frm->ViewMenu->menuAction()->isVisible());
    host->iconStrip()->Item(0)->mouseDown(Qt::LeftButton);
    ASSERT_FALSE(host->activeAddIn());
    EXPECT_EQ(frm->CurrentFile, saved);
    EXPECT_EQ(shown(frm->ViewMenu), view);
    EXPECT_TRUE(frm->ViewMenu->menuAction()->isVisible());
    EXPECT_TRUE(frm->DesignerModeMenu->isEnabled());
    EXPECT_TRUE(frm->LabelEditorMenu->menuAction()->isVisible());
    frm.reset();
    ASSERT_EQ(unregisterShellPlugins(f.program, f.store), S_OK);
}

// Started in the tape view, the font boxes show the new tape's font at once: the face of the
// default font and the size the tape's height gives, as File > New shows them again.
TEST(TapePlugInRoad, StartedInTheTapeViewTheFontBoxesShowTheTapesFont) {
    TapeRoad f;
    auto frm = f.startInTheTapeView();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_TRUE(host && host->activeAddIn());
    const QString face = frm->FontNameCmb->currentText(), size = frm->FontSizeCmb->currentText();
    EXPECT_EQ(face, "Arial");  // the "Default Font" of a first start
    bool number = false;
    EXPECT_GT(size.toInt(&number), 0) << size.toStdString();
    EXPECT_TRUE(number) << size.toStdString();
    EXPECT_TRUE(frm->FontNameCmb->isEnabled() && frm->FontSizeCmb->isEnabled());
    ASSERT_EQ(host->activeAddIn()->plugin->OnNew(), S_OK);
    EXPECT_EQ(frm->FontNameCmb->currentText(), face);
    EXPECT_EQ(frm->FontSizeCmb->currentText(), size);
}
