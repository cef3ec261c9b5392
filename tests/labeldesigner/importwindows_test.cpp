// The import windows driven by touch: the wizard's fields and template, Previous and Next, the
// import with its count, Stop, and the list load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/addressbook/importwindows.h"
#include "layoutcheck.h"
#include "touchscreen.h"

using namespace labeldesigner;

namespace {
// The plain desktop area each window's layout is checked against, beside the touch screen's own
// size; the saved pictures use it too.
const QRect kScreen1024(0, 0, 1024, 768);
// The order of the members matters: csv is built from dir, and book is destroyed before dir
// removes the folder holding its file. The message hook is shared by the whole program, so only
// one fixture may live at a time.
struct ImportFixture {
    QTemporaryDir dir;
    QString csv = dir.filePath("in.csv");
    TAddressBook book;
    QStringList messages;
    ImportFixture(const QByteArray& content) {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        // Messages are collected instead of shown. The hook holds this fixture's address, so the
        // destructor has to clear it.
        importMessageBox() = [this](const QString& m) { messages << m; };
        book.SplitNames = true;
        book.Open(dir.filePath("book.dal"), true, false);
    }
    ~ImportFixture() { importMessageBox() = nullptr; }
};
}  // namespace

TEST(ImportWindowsTest, WizardBuildsTheTemplateByTouch) {
    TouchScreen screen;
    // The second record has an empty middle field, so it still counts three fields. The final line
    // break adds no third record: the import below counts 2.
    ImportFixture fx("Anna Li,5 Elm Rd,Springfield\r\nBo,,Town\r\n");
    TImportFrm wizard;
    wizard.ImportFileName = fx.csv;
    showAtScreenOrigin(&wizard);
    EXPECT_EQ(layoutFaults(&wizard, QRect(QPoint(0, 0), screen.size())).join("; ").toStdString(), "");
    EXPECT_EQ(layoutFaults(&wizard, kScreen1024).join("; ").toStdString(), "");
    saveWindowPicture(&wizard, "TImportFrm", kScreen1024.size());
    ASSERT_EQ(wizard.lbFields->count(), 3);
    EXPECT_FALSE(wizard.PrevBtn->isEnabled());

    ASSERT_TRUE(screen.tap("buGoImport"));  // nothing mapped yet
    EXPECT_EQ(fx.messages.size(), 1);
    EXPECT_TRUE(wizard.isVisible());

    ASSERT_TRUE(screen.tap("Button1"));  // Auto
    EXPECT_EQ(wizard.reExample->toPlainText(), "Anna Li\n5 Elm Rd\nSpringfield ");
    saveWindowPicture(&wizard, "TImportFrm", screen.size());
    // Backspace at the end of a placeholder takes all of it, the others stay
    QTextCursor c = wizard.reExample->textCursor();
    // 7 characters, the line break and 8 more put the caret at 16, right behind "5 Elm Rd".
    c.setPosition(QString("Anna Li\n5 Elm Rd").size());
    // textCursor() returns a copy, so a moved caret counts only once it is set back.
    wizard.reExample->setTextCursor(c);
    QTest::keyClick(wizard.reExample, Qt::Key_Backspace);
    EXPECT_EQ(wizard.reExample->toPlainText(), "Anna Li\n\nSpringfield ");
    // typed right behind a placeholder: literal text, the placeholder stays whole
    ASSERT_TRUE(screen.tap("Button1"));
    c = wizard.reExample->textCursor();
    c.setPosition(QString("Anna Li").size());
    wizard.reExample->setTextCursor(c);
    QTest::keyClicks(wizard.reExample, "X");
    EXPECT_EQ(wizard.reExample->toPlainText(), "Anna LiX\n5 Elm Rd\nSpringfield ");
    QTest::keyClick(wizard.reExample, Qt::Key_Backspace);  // takes the X alone
    EXPECT_EQ(wizard.reExample->toPlainText(), "Anna Li\n5 Elm Rd\nSpringfield ");
    ASSERT_TRUE(screen.tap("NextBtn"));
    // Item 1 is the second field, as the shown name counts from 1. Next moved to the record
    // "Bo,,Town", where that field is empty.
    EXPECT_EQ(wizard.lbFields->item(1)->text(), "<Blank Field 2>");
    EXPECT_TRUE(wizard.PrevBtn->isEnabled());
    ASSERT_TRUE(screen.tap("PrevBtn"));
    EXPECT_EQ(wizard.lbFields->item(0)->text(), "Anna Li");
    ASSERT_TRUE(screen.tap("Button1"));
    ASSERT_TRUE(screen.tap("buGoImport"));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Three fields have four pieces of literal text around them: before the first, two between,
    // and one after the last. The editor's "\n" becomes "\r\n" here.
    EXPECT_EQ(wizard.importTemplate().pieces, (QStringList{"", "\r\n", "\r\n", " "}));

    TAddrImportProgressFrm progress(wizard, fx.book);
    progress.exec();
    EXPECT_EQ(progress.count(), 2);
    EXPECT_EQ(progress.ProgressLbl->text(), "2");
    // Filled in literally, the template would give "Bo\r\n\r\nTown "; the entry is found without
    // the blank middle line and the trailing space.
    TAddressBookEntry* bo = fx.book.Find("Bo\r\nTown");
    ASSERT_NE(bo, nullptr);

    QListWidget list;
    TAddressBookEntry* current = nullptr;
    TLoadDataProgressFrm load(&fx.book, list, current);
    QStringList faults;
    // exec() blocks until the load is over, so the layout check is queued first and runs inside
    // the dialog's own event loop.
    QTimer::singleShot(0, &load, [&] {
        faults = layoutFaults(&load, QRect(QPoint(0, 0), screen.size())) + layoutFaults(&load, kScreen1024);
        saveWindowPicture(&load, "TLoadDataProgressFrm", kScreen1024.size());
    });
    load.exec();
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(load.TotalCountLbl->text(), "2");
    ASSERT_TRUE(load.findChild<QLabel*>("ofStrLbl"));
    EXPECT_EQ(load.findChild<QLabel*>("ofStrLbl")->text(), "of");
    EXPECT_EQ(current, nullptr);
}

TEST(ImportWindowsTest, StopAfterFifty) {
    TouchScreen screen;
    QByteArray content;
    // arg() replaces both %1, so i = 7 gives "Person 7,7 Main St" and no two records are alike.
    // These lines end in "\n" alone.
    for (int i = 0; i < 200; ++i) content += QStringLiteral("Person %1,%1 Main St\n").arg(i).toLatin1();
    ImportFixture fx(content);
    TImportFrm wizard;
    wizard.ImportFileName = fx.csv;
    showAtScreenOrigin(&wizard);
    // With nothing mapped, buGoImport would only give a message and leave the wizard open.
    wizard.autoTemplate();
    ASSERT_TRUE(screen.tap("buGoImport"));

    TAddrImportProgressFrm progress(wizard, fx.book);
    QStringList faults;
    // a finger on Stop once 50 are in
    auto* watch = new QTimer(&progress);
    // A timer of 0 ms fires whenever the event loop gets a turn, so the handler sees the count
    // while the import runs.
    QObject::connect(watch, &QTimer::timeout, &progress, [&] {
        if (faults.isEmpty() && progress.isVisible()) {
            // The added "checked" makes the list non-empty even without faults, so the check runs
            // once, and the comparison after exec() fails if it never ran.
            faults = layoutFaults(&progress, QRect(QPoint(0, 0), screen.size())) + layoutFaults(&progress, kScreen1024)
                     << "checked";
            saveWindowPicture(&progress, "TAddrImportProgressFrm", kScreen1024.size());
        }
        if (progress.ProgressLbl->text() == "50") screen.tap("StopBtn");
    });
    watch->start(0);
    progress.exec();
    EXPECT_EQ(faults, QStringList{"checked"});
    EXPECT_EQ(progress.count(), 50);
    // The 50 entries added before Stop stay in the book.
    EXPECT_EQ(fx.book.Count, 50);
}

// The template editor keeps every placeholder atomic: no range can be selected, the caret never
// rests inside one, Insert never turns on overwriting, and Delete at a placeholder's start takes
// the whole placeholder while the others keep their text.
TEST(ImportWindowsTest, TemplateEditorKeepsPlaceholdersAtomic) {
    ImportFixture fx("Anna Li,5 Elm Rd,Springfield\r\n");
    TImportFrm wizard;
    wizard.ImportFileName = fx.csv;
    showAtScreenOrigin(&wizard);
    wizard.autoTemplate();
    QTextEdit* ed = wizard.reExample;
    ASSERT_EQ(ed->toPlainText(), "Anna Li\n5 Elm Rd\nSpringfield ");

    QTextCursor c = ed->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    ed->setTextCursor(c);
    // Characters 0 to 5 were asked for, and the editor drops the selection.
    EXPECT_FALSE(ed->textCursor().hasSelection());

    c = ed->textCursor();
    c.setPosition(8);  // start of "5 Elm Rd"
    ed->setTextCursor(c);
    QTest::keyClick(ed, Qt::Key_Right);  // into the placeholder: out at its end
    // The second placeholder spans 8 to 16; a plain editor would have stopped at 9.
    EXPECT_EQ(ed->textCursor().position(), 16);
    QTest::keyClick(ed, Qt::Key_Left);  // and back: to its start
    EXPECT_EQ(ed->textCursor().position(), 8);

    QTest::keyClick(ed, Qt::Key_Insert);
    QTest::keyClicks(ed, "Z");
    EXPECT_EQ(ed->toPlainText(), "Anna Li\nZ5 Elm Rd\nSpringfield ");
    EXPECT_FALSE(ed->overwriteMode());

    // Typing Z moved the caret from 8 to 9, which is now where the placeholder starts.
    QTest::keyClick(ed, Qt::Key_Delete);  // at the start of "5 Elm Rd"
    EXPECT_EQ(ed->toPlainText(), "Anna Li\nZ\nSpringfield ");
    wizard.buGoImport->click();
    // Fields count from 0, so deleting the middle placeholder leaves 0 and 2.
    EXPECT_EQ(wizard.importTemplate().fields, (std::vector<int>{0, 2}));
    // With field 1 gone, the line breaks on both sides of Z join it in a single piece, leaving
    // three pieces for two fields.
    EXPECT_EQ(wizard.importTemplate().pieces, (QStringList{"", "\r\nZ\r\n", " "}));
}

// While the list fills, "of" and the total stand 6 pixels behind the label before each.
TEST(ImportWindowsTest, LoadWindowKeepsItsCountersSixPixelsApart) {
    ImportFixture fx("");
    for (int i = 0; i < 3; ++i) fx.book.Add(QStringLiteral("Person %1").arg(i));
    QListWidget list;
    TAddressBookEntry* current = nullptr;
    TLoadDataProgressFrm load(&fx.book, list, current);
    QList<int> gaps;
    QObject::connect(load.ProgressBar, &QProgressBar::valueChanged, &load, [&] {
        // Pending layout work has to run first, or the positions read below could be those of the
        // previous count.
        QApplication::processEvents();
        const auto* of = load.findChild<QLabel*>("ofStrLbl");
        // The end of the text is taken from sizeHint(), since the label itself may be wider than
        // what it shows.
        const int countEnd = load.CountLbl->x() + load.CountLbl->sizeHint().width();
        gaps << of->x() - countEnd << load.TotalCountLbl->x() - (of->x() + of->sizeHint().width());
    });
    load.exec();
    EXPECT_EQ(list.count(), 3);
    // Without a recorded gap the loop below would pass having checked nothing.
    ASSERT_FALSE(gaps.isEmpty());
    for (int g : gaps) EXPECT_EQ(g, 6);
}
