// The address-book panel of the main window and the Address Book menu: entries between the list,
// the memo and the label, the right-click items, export and import, and the chosen entries printed
// one per paste target.
#include <gtest/gtest.h>

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/addressbook/importwindows.h"
#include "labeldesigner/commands/editcommands.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/main/barcodebars.h"
#include "labeldesigner/main/printdevices.h"
#include "platform/fileprinters.h"
#include "mainframefixture.h"
#include "fakeshellplugin.h"
#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/dde/ddesystem.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "layoutcheck.h"
#include "platform/labelengine/twips.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>

using namespace labeldesigner;
using labelengine::AddrObjAttr;
using labelengine::TextObjAttr;

namespace {

// An engine that keeps the texts of the paste targets at each print.
struct PrintingEngine : labelengine::RecordingLabelEngine {
    QStringList watched;
    QList<QStringList> labels;
    int PrintLabelEx(const QString& device, int reserved, int copies, int showDialog, int roll) override {
        QStringList texts;
        for (const QString& name : watched) {
            labelengine::ObjectAttributes attr;
            GetAttributesEx(FindObject(name), attr);
            texts << labelengine::attributeText(attr);
        }
        labels << texts;
        return RecordingLabelEngine::PrintLabelEx(device, reserved, copies, showDialog, roll);
    }
};

struct PanelFixture : MainFrmFixture {
    PrintingEngine pe;
    std::unique_ptr<TMainFrm> frm;
    TAddressBookPanel* panel = nullptr;
    QStringList files;                              // answers of the file dialogs, in turn
    std::function<int(QDialog&)> otherDialogs;      // the dialogs that are no file dialogs
    QList<QMessageBox::StandardButton> answers;     // answers of the questions, in turn (else `answer`)
    labelengine::RecordingPrintDevice device;
    PanelFixture() {
        labelengine::setEngine(&pe);
        labelengine::setPrintDevice(&device);
        supportDriver("MARLOX LABELWRITER", 1, 0);
        printers = {{"Desk", "Marlox LabelWriter"}};
        answer = QMessageBox::Yes;
        mainFrmDialogs().message = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
            messages << text;
            return answers.isEmpty() ? answer : answers.takeFirst();
        };
        mainFrmDialogs().exec = [this](QDialog& d) {
            if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
                if (files.isEmpty() || files.first().isEmpty()) {
                    if (!files.isEmpty()) files.removeFirst();
                    return int(QDialog::Rejected);
                }
                fd->selectFile(files.takeFirst());
                return int(QDialog::Accepted);
            }
            return otherDialogs ? otherDialogs(d) : int(QDialog::Rejected);
        };
        frm = start();
        panel = addressBookPanel(*frm);
    }
    ~PanelFixture() {
        frm.reset();
        labelengine::setPrintDevice(nullptr);
        labelengine::setEngine(&e);
    }
    QString path(const QString& name) { return dir.filePath(name); }
    void openBook(const QString& name) { ASSERT_TRUE(panel->OpenAddressBook(path(name), true, false)); }
    // The window shown at 1024x740 with the book open beside the label.
    void showWithBook(const QString& name) {
        openBook(name);
        frm->resize(1024, 740);
        showAtScreenOrigin(frm.get());
    }
    void add(const QString& text) { panel->SaveEntryText(text, -1); }
    // A label with the address object "TO", whose prints are kept, and the book "book.dal" of
    // these entries.
    void bookBesideAnAddress(const QStringList& entries) {
        address("TO");
        frm->RefreshLabelView();
        openBook("book.dal");
        for (const QString& e : entries) add(e);
        pe.watched = {"TO"};
    }
    QStringList rows() const {
        QStringList r;
        for (int i = 0; i < panel->AddrLsb->count(); ++i) r << panel->AddrLsb->item(i)->text();
        return r;
    }
    void typeIntoMemo(const QString& text) {
        panel->AddrMemo->setFocus();
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i) QTest::keyClick(panel->AddrMemo, Qt::Key_Return);
            QTest::keyClicks(panel->AddrMemo, lines[i]);
        }
    }
    labelengine::Handle address(const QString& name, const QString& text = {}) {
        AddrObjAttr a;
        a.format.text = text;
        return pe.AddObject(labelengine::KindAddress, name, 100, 100, 2000, 800, 0, a);
    }
    labelengine::Handle text(const QString& name, bool variable, const QString& t = {}) {
        TextObjAttr a;
        a.format.text = t;
        a.variable = variable ? labelengine::kTrue : labelengine::kFalse;
        return pe.AddObject(labelengine::KindText, name, 100, 1000, 2000, 400, 0, a);
    }
    QString objectText(const QString& name) {
        labelengine::ObjectAttributes attr;
        pe.GetAttributesEx(pe.FindObject(name), attr);
        return labelengine::attributeText(attr);
    }
};

TEST(AddressBookPanel, MemoStatesSaveNewCancelAndEsc) {
    PanelFixture f;
    f.openBook("friends.dal");
    EXPECT_FALSE(f.panel->isHidden());
    EXPECT_TRUE(f.panel->ViewAddressBookAction->isChecked());
    EXPECT_EQ(f.panel->AddrBookTypePanel->text(), "Address Book:");
    EXPECT_TRUE(f.panel->AddrBookTitlePanel->text().contains("Friends"));
    EXPECT_EQ(f.panel->AddrLsbCountLbl->text(), "0 entries");
    EXPECT_TRUE(f.panel->NewEntryPending);
    // browsing: read-only and grey, Save and Cancel off
    EXPECT_TRUE(f.panel->AddrMemo->isReadOnly());
    EXPECT_EQ(f.panel->AddrMemo->palette().color(QPalette::Base), QColor(200, 200, 200));
    EXPECT_FALSE(f.panel->SaveAddrBtn->isEnabled());
    EXPECT_FALSE(f.panel->CancelAddrBtn->isEnabled());
    // New: editable, Save after a change
    f.panel->NewAddrBtn->click();
    EXPECT_FALSE(f.panel->AddrMemo->isReadOnly());
    EXPECT_TRUE(f.panel->CancelAddrBtn->isEnabled());
    EXPECT_FALSE(f.panel->SaveAddrBtn->isEnabled());
    f.typeIntoMemo("Ann Lee\n5 Elm Rd");
    EXPECT_TRUE(f.panel->SaveAddrBtn->isEnabled());
    f.panel->SaveAddrBtn->click();
    EXPECT_EQ(f.rows(), QStringList{"Lee, Ann"});
    EXPECT_EQ(f.panel->AddrLsbCountLbl->text(), "1 entry");
    EXPECT_TRUE(f.panel->AddrMemo->isReadOnly());
    EXPECT_FALSE(f.panel->SaveAddrBtn->isEnabled());
    EXPECT_EQ(f.panel->CurrentEntryIndex, 0);
    // a key in the read-only memo starts editing; Esc puts the entry back
    f.panel->AddrMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.panel->AddrMemo, "X");
    EXPECT_FALSE(f.panel->AddrMemo->isReadOnly());
    EXPECT_TRUE(f.panel->AddrMemo->toPlainText().endsWith("X"));
    QTest::keyClick(f.panel->AddrMemo, Qt::Key_Escape);
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Ann Lee\n5 Elm Rd");
    EXPECT_TRUE(f.panel->AddrMemo->isReadOnly());
    EXPECT_EQ(f.panel->AddressBook->ReadText(f.panel->entryAt(0)), "Ann Lee\r\n5 Elm Rd");
    // New, Cancel, then an edit and Save change the previous entry: no new one
    f.panel->NewAddrBtn->click();
    f.panel->CancelAddrBtn->click();
    EXPECT_FALSE(f.panel->NewEntryPending);
    EXPECT_EQ(f.panel->CurrentEntryIndex, 0);
    f.panel->BeginEntryEdit();
    f.panel->AddrMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.panel->AddrMemo, " Apt 2");
    f.panel->SaveAddrBtn->click();
    EXPECT_EQ(f.panel->AddressBook->Count, 1);
    EXPECT_EQ(f.panel->AddressBook->ReadText(f.panel->entryAt(0)), "Ann Lee\r\n5 Elm Rd Apt 2");
    // Ctrl held on New copies the shown entry into a new one
    f.panel->ctrlOnNewPress = true;
    f.panel->NewAddrBtnClick();
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Ann Lee\n5 Elm Rd Apt 2");
    f.panel->SaveAddrBtn->click();
    EXPECT_EQ(f.panel->AddressBook->Count, 2);
}

TEST(AddressBookPanel, SameNameRowsAndSortedPlace) {
    PanelFixture f;
    f.openBook("people.dal");
    f.add("John Smith\r\n1 Main St");
    f.add("Ann Lee\r\n5 Elm Rd");
    f.add("John Smith\r\n9 Oak Ave");
    EXPECT_EQ(f.rows(), QStringList({"Lee, Ann", "Smith, John", "Smith, John"}));
    const auto height = [&f](int row) {
        QStyleOptionViewItem o;
        o.initFrom(f.panel->AddrLsb);
        return f.panel->AddrLsb->itemDelegate()->sizeHint(o, f.panel->AddrLsb->model()->index(row, 0)).height();
    };
    EXPECT_EQ(height(1), height(0) * 2);  // two-line rows for the shared name
    // the name line stands a quarter of a line's row below the row's top, in a one-line row as
    // in a two-line one: the first row of ink under it is the same
    const auto firstInk = [&f, &height](int row) {
        QStyleOptionViewItem o;
        o.initFrom(f.panel->AddrLsb);
        o.state &= ~QStyle::State_Selected;
        o.rect = QRect(0, 0, 300, height(row));
        QImage image(o.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        f.panel->AddrLsb->itemDelegate()->paint(&p, o, f.panel->AddrLsb->model()->index(row, 0));
        p.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) return y;
        return -1;
    };
    const int twoLineInk = firstInk(1);
    EXPECT_GE(height(0), kMinimumListRow);
    EXPECT_TRUE(f.panel->entryAt(1)->SharesKey && f.panel->entryAt(2)->SharesKey);
    // deleting one of the pair makes the other a one-line row again
    f.panel->selectRow(2);
    f.panel->AddrLsbClick(false);
    f.panel->DeleteSelectedEntries();
    EXPECT_EQ(f.rows(), QStringList({"Lee, Ann", "Smith, John"}));
    // the book shown again: its index past the list, the first entry
    EXPECT_EQ(f.panel->CurrentEntryIndex, 0);
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Ann Lee\n5 Elm Rd");
    EXPECT_FALSE(f.panel->entryAt(1)->SharesKey);
    EXPECT_EQ(height(1), height(0));
    EXPECT_GE(twoLineInk, 0);
    EXPECT_EQ(firstInk(1), twoLineInk);
    // an entry whose name line changes moves to its sorted place
    f.panel->selectRow(0);
    f.panel->AddrLsbClick(false);
    f.panel->SaveEntryText("Zoe Adams\r\n5 Elm Rd", 0);
    EXPECT_EQ(f.rows(), QStringList({"Adams, Zoe", "Smith, John"}));
    EXPECT_EQ(f.panel->AddressBook->Count, 2);
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Zoe Adams\n5 Elm Rd");
}

// The book the panel opens splits names by the settings' word lists: a company keeps its line
// whole whatever case its words are written in, a salutation and an honorary stay with the name.
TEST(AddressBookPanel, TheSettingsWordListsSplitTheNames) {
    PanelFixture f;
    f.openBook("people.dal");
    f.add("ACME Inc.\r\n1 Main St");
    f.add("The Smith Group\r\n2 Elm Rd");
    f.add("Dr. John Smith Jr.\r\n3 Oak Ave");
    EXPECT_EQ(f.rows(), QStringList({"ACME Inc.", "Smith Jr., Dr. John", "The Smith Group"}));
}

// Deleting the first entry shows the one now first: the memo never keeps a deleted entry's text
// under the index of another, which a save would then overwrite.
TEST(AddressBookPanel, DeletingTheFirstEntryShowsTheNextOne) {
    PanelFixture f;
    f.openBook("people.dal");
    f.add("Ann Lee\r\n5 Elm Rd");
    f.add("Bo Ek\r\nMain St");
    f.panel->selectRow(0);
    f.panel->AddrLsbClick(false);
    ASSERT_EQ(f.rows(), QStringList({"Ek, Bo", "Lee, Ann"}));
    f.panel->DeleteSelectedEntries();
    EXPECT_EQ(f.rows(), QStringList({"Lee, Ann"}));
    EXPECT_EQ(f.panel->CurrentEntryIndex, 0);
    EXPECT_TRUE(f.panel->AddrLsb->item(0)->isSelected());
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Ann Lee\n5 Elm Rd");
}

TEST(AddressBookPanel, ChoosingEntriesFillsThePasteTargets) {
    PanelFixture f;
    f.address("TO");
    f.address("FROM");
    f.frm->RefreshLabelView();
    f.openBook("book.dal");
    f.add("Ann Able\r\n1 St");
    f.add("Bo Baker\r\n2 St");
    f.add("Cy Cole\r\n3 St");
    // one selected entry always goes to the first target
    for (int row : {1, 2}) {
        f.panel->selectRow(row);
        f.panel->AddrLsbClick(true);
        EXPECT_EQ(f.objectText("TO"), f.panel->AddressBook->ReadText(f.panel->entryAt(row)));
    }
    EXPECT_EQ(f.objectText("FROM"), "");
    // several selected: Print fills the targets in turn, a third entry starts the next label
    f.pe.watched = {"TO", "FROM"};
    f.panel->AddrLsb->selectAll();
    f.answer = QMessageBox::Yes;
    f.messages.clear();
    f.frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_TRUE(f.messages.contains("Print the 3 selected record(s) from the Address Book?"));
    ASSERT_EQ(f.pe.labels.size(), 2);
    EXPECT_EQ(f.pe.labels[0], QStringList({"Ann Able\r\n1 St", "Bo Baker\r\n2 St"}));
    EXPECT_EQ(f.pe.labels[1], QStringList({"Cy Cole\r\n3 St", ""}));
    EXPECT_EQ(f.pe.callsTo("StartPrintJob").size(), 1);
    EXPECT_EQ(f.pe.callsTo("EndPrintJob").size(), 1);
    EXPECT_FALSE(f.frm->PrintInProgress);
    // answered No: nothing printed
    f.pe.labels.clear();
    f.answer = QMessageBox::No;
    f.frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_TRUE(f.pe.labels.isEmpty());
}

// The label's barcode linked to the address the list fills, printed by the file label printer:
// each label of a list print carries its own entry, and a series whose entries leave a barcode
// blank asks once, naming them.
struct FilePrintedList : MainFrmFixture {
    QTemporaryDir out;
    labeldesigner::SystemLabelPrinter device;
    std::unique_ptr<TMainFrm> frm;
    TAddressBookPanel* panel = nullptr;
    QList<QMessageBox::StandardButton> answers;  // the questions' answers in turn, then `answer`
    FilePrintedList(int symbology) {
        platform::setFilePrinterFolder(out.path());
        platform::installFilePrinterDrivers(store);
        for (const platform::FilePrinter& p : platform::filePrinters())
            if (p.name == QStringLiteral("Marlox File Label Printer")) printers.push_back({p.name, p.driver});
        labeldesigner::installBarcodeBars();
        labelengine::setPrintDevice(&device);
        answer = QMessageBox::Yes;
        mainFrmDialogs().message = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
            messages << text;
            return answers.isEmpty() ? answer : answers.takeFirst();
        };
        frm = start();
        panel = addressBookPanel(*frm);
        // a label 6 inches long: room for the bars of 55 characters
        e.NewLabel(QStringLiteral("Video Spine (30325)"));
        AddrObjAttr a;
        a.format.firstLineFont = QStringLiteral("Arial, 4, CS:0");
        a.format.backgroundColour = 0x10FFFFFF;  // no ground
        const labelengine::Handle to = e.AddObject(labelengine::KindAddress, "TO", 200, 900, 8200, 150, 0, a);
        labelengine::BarcodeObjAttr b;
        b.symbology = symbology;
        b.font = QStringLiteral("Arial, 8, CS:0");
        b.link = to;
        e.AddObject(labelengine::KindBarcode, "CODE", 200, 100, 8200, 750, 0, b);
        frm->RefreshLabelView();
        EXPECT_TRUE(panel->OpenAddressBook(dir.filePath("list.dal"), true, false));
    }
    ~FilePrintedList() {
        frm.reset();
        labelengine::setPrintDevice(nullptr);
        labelengine::setBarEncoder(nullptr);
        platform::setFilePrinterFolder({});
    }
    // The entries in the list, all selected and printed; the pictures printed.
    QStringList print(const QStringList& entries) {
        for (const QString& entry : entries) panel->SaveEntryText(entry, -1);
        panel->AddrLsb->selectAll();
        messages.clear();
        frm->findChild<QAction*>("Print1")->trigger();
        QStringList pages;
        for (const QString& f : QDir(out.path()).entryList({QStringLiteral("label-*.png")}, QDir::Files, QDir::Name))
            pages << QDir(out.path()).filePath(f);
        return pages;
    }
};

QString scanned(const QString& picture) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), picture});
    zbar.waitForFinished(20000);
    QString read = QString::fromUtf8(zbar.readAllStandardOutput());
    if (read.endsWith(u'\n')) read.chop(1);
    return read;
}

// Every symbology of Barcode Settings linked to the address a list print of three entries of 55
// characters fills: each label carries its own entry in bars a scanner reads, or, where the
// symbology cannot carry the data, the series names its entries once before printing and No
// prints nothing.
TEST(AddressBookPanel, AListPrintPutsEachEntryOnItsOwnLabelInEverySymbology) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbar-tools is needed";
    const QString digits = QStringLiteral("1234567890").repeated(6).left(55);
    const QString address = QStringLiteral("Anna Bianchi\r\nVia Roma 124\r\n00184 Roma RM\r\nItalia 00391");
    const QString code39 = QStringLiteral("MARLOX LABEL 55 CHARACTERS OF CODE 39 DATA-0123456789AB");
    using namespace labelengine;
    struct Case {
        int symbology;
        QString data;  // 55 characters, but where the symbology asks for another count
        bool scans;    // false: the symbology cannot carry it
    };
    const QList<Case> cases = {
        {Code39, code39, false}, {Code39Mod43, code39, false},  // at most 43 characters
        {Code128Auto, address, true},
        {Code128A, address.toUpper(), true},
        {Code128B, QStringLiteral("Anna Bianchi, Via Roma 124, 00184 Roma RM, Italia 00391"), true},
        {Code128C, digits.left(54), true},  // the even count it needs
        {Interleaved2of5, digits.left(54), true},
        {Codabar, u'A' + digits.left(53) + u'B', true},
        {UpcA, digits, false}, {UpcE, digits, false}, {Ean8, digits, false}, {Ean13, digits, false},
        {Postnet, digits, false}, {Code39LibraryLR, digits, false}, {Code39LibraryRL, digits, false},
        {CodabarLibraryLR, digits, false}, {CodabarLibraryRL, digits, false}, {Itf14, digits, false},
        {UccEan128, digits, false}, {Planet, digits, false},
    };
    ASSERT_EQ(cases.size(), kSymbologyCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(symbologyNames()[c.symbology].toStdString());
        // three entries: the data with its last digit (Codabar: before its stop character) changed
        QStringList entries;
        const int at = c.symbology == Codabar ? int(c.data.size()) - 2 : int(c.data.size()) - 1;
        for (const QChar digit : {u'1', u'2', u'3'}) entries << QString(c.data).replace(at, 1, digit);
        FilePrintedList f(c.symbology);
        if (!c.scans) f.answers = {QMessageBox::Yes, QMessageBox::No};
        const QStringList pages = f.print(entries);
        if (!c.scans) {
            EXPECT_TRUE(pages.isEmpty());
            ASSERT_EQ(f.messages.size(), 2);
            const QString& asked = f.messages[1];
            EXPECT_TRUE(asked.startsWith(QStringLiteral("On the labels of \"")) &&
                        asked.endsWith(QStringLiteral("\" a barcode has no data it can print and stays blank. Print anyway?")))
                << asked.toStdString();
            for (const QString& entry : entries) EXPECT_TRUE(asked.contains(u'"' + entry + u'"')) << entry.toStdString();
            continue;
        }
        EXPECT_EQ(f.messages, QStringList{QStringLiteral("Print the 3 selected record(s) from the Address Book?")});
        ASSERT_EQ(pages.size(), 3);
        // in the list's order: the entries sort alike, so each label is compared with them all
        QStringList read;
        for (const QString& page : pages) read << scanned(page);
        read.sort();
        EXPECT_EQ(read.join(" | ").toStdString(), entries.join(" | ").toStdString());
    }
}

TEST(AddressBookPanel, AListPrintAsksOnceForTheEntriesThatLeaveABarcodeBlank) {
    FilePrintedList f(labelengine::Ean13);
    // two wrong check digits: the question names their entries, once; No prints nothing
    f.answers = {QMessageBox::Yes, QMessageBox::No};
    EXPECT_TRUE(f.print({QStringLiteral("8001234567890"), QStringLiteral("8001234567897"), QStringLiteral("8005555555550")}).isEmpty());
    ASSERT_EQ(f.messages.size(), 2);
    EXPECT_EQ(f.messages[1], QStringLiteral("On the labels of \"8001234567890\", \"8005555555550\" a barcode has no data it "
                                            "can print and stays blank. Print anyway?"));
    // the label keeps its own address
    labelengine::ObjectAttributes attr;
    f.e.GetAttributesEx(f.e.FindObject(QStringLiteral("TO")), attr);
    EXPECT_EQ(labelengine::attributeText(attr), QString());
    // nothing printed: the printer remembers no label as printed, so the next print asks nothing
    // about a changed label size
    const auto remembered = [](const TMainFrm& w) {
        QStringList names;
        for (const auto& r : w.settings.lastPrinted) names << r.printerName + ": " + r.paperName1;
        return names.join(", ").toStdString();
    };
    EXPECT_EQ(remembered(*f.frm), "");
    // Yes prints the three labels
    f.answer = QMessageBox::Yes;
    f.panel->AddrLsb->selectAll();
    f.messages.clear();
    f.frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_EQ(f.messages.size(), 2);
    EXPECT_EQ(QDir(f.out.path()).entryList({QStringLiteral("label-*.png")}, QDir::Files).size(), 3);
    EXPECT_EQ(remembered(*f.frm), "Marlox File Label Printer: Video Spine (30325)");
}

// Data more than the box holds at the narrowest module a scanner reads: the user is told before
// printing, for a single label as for a series (naming its entries once), and No prints nothing.
TEST(AddressBookPanel, DataTooLongForTheBarcodesBoxIsSaidBeforePrinting) {
    const QString fits = QStringLiteral("Anna Bianchi, Via Roma 124, 00184 Roma RM, Italia 00391");
    // 80 characters: as many as Code 128 carries, more than 6 inches of bars 2 dots a module hold
    const QString tooLong = QStringLiteral("Giuseppe Verdi, Via della Conciliazione 112, Scala B, 00193 Roma RM, Italia 0039");
    {
        FilePrintedList f(labelengine::Code128B);
        f.answers = {QMessageBox::Yes, QMessageBox::No};
        EXPECT_TRUE(f.print({fits, tooLong, fits + u'2'}).isEmpty());
        ASSERT_EQ(f.messages.size(), 2);
        EXPECT_EQ(f.messages[1].toStdString(), QStringLiteral("On the labels of \"%1\" a barcode has more data than its box can hold "
                                                "and stays blank. Print anyway?").arg(tooLong).toStdString()) << f.messages[1].toStdString();
    }
    FilePrintedList f(labelengine::Code128B);
    ASSERT_TRUE(f.frm->SetObjectField(QStringLiteral("TO"), tooLong));
    f.answers = {QMessageBox::No};
    EXPECT_TRUE(f.print({}).isEmpty());
    EXPECT_EQ(f.messages.join("|").toStdString(), "The barcode \"CODE\" has more data than its box can hold and stays blank. Print anyway?");
    ASSERT_TRUE(f.frm->SetObjectField(QStringLiteral("TO"), fits));
    f.messages.clear();
    f.frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    const QStringList pages = QDir(f.out.path()).entryList({QStringLiteral("label-*.png")}, QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        EXPECT_EQ(scanned(QDir(f.out.path()).filePath(pages[0])), fits);
}

// One label whose barcode has no data, refused at the question: nothing printed, and the printer
// remembers no label as printed.
TEST(AddressBookPanel, ALabelRefusedForItsBlankBarcodeIsNotRememberedAsPrinted) {
    FilePrintedList f(labelengine::Ean13);
    f.answers = {QMessageBox::No};
    EXPECT_TRUE(f.print({}).isEmpty());
    EXPECT_EQ(f.messages, QStringList{"The barcode \"CODE\" has no data it can print and stays blank. Print anyway?"});
    EXPECT_TRUE(f.frm->settings.lastPrinted.empty());
}

// Typing in the list finds an entry and takes it, as a click does: the address, the label and
// what Print prints are the found entry's.
TEST(AddressBookPanel, TypeAheadTakesTheFoundEntry) {
    PanelFixture f;
    f.address("TO");
    f.frm->RefreshLabelView();
    f.openBook("book.dal");
    f.add("Anna Bianchi\r\n1 Via Roma");
    f.add("Carlo Verdi\r\n2 Via Po");
    f.panel->selectRow(0);
    f.panel->AddrLsbClick(true);
    ASSERT_EQ(f.objectText("TO"), "Anna Bianchi\r\n1 Via Roma");
    f.panel->AddrLsb->setFocus();
    QTest::keyClicks(f.panel->AddrLsb, "ver");
    ASSERT_EQ(f.panel->AddrLsb->currentItem()->text(), f.rows()[1]);
    EXPECT_EQ(f.panel->CurrentEntryIndex, 1);
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Carlo Verdi\n2 Via Po");
    EXPECT_EQ(f.objectText("TO"), "Carlo Verdi\r\n2 Via Po");
    f.pe.watched = {"TO"};
    f.answer = QMessageBox::Yes;
    f.frm->findChild<QAction*>("Print1")->trigger();
    ASSERT_FALSE(f.pe.labels.isEmpty());
    EXPECT_EQ(f.pe.labels.back(), QStringList{"Carlo Verdi\r\n2 Via Po"});
}

// The highlighted entry is what Print prints after the keys move the highlight; deleting the
// printed entry leaves the label as it is; opening a label leaves the list and the memo as they are.
TEST(AddressBookPanel, TheHighlightedEntryIsWhatPrints) {
    PanelFixture f;
    f.bookBesideAnAddress({"Anna Bianchi\r\n1 Via Roma", "Bruno Neri\r\n2 Via Po", "Carlo Verdi\r\n3 Via Mille"});
    f.answer = QMessageBox::Yes;
    const auto printed = [&f] {
        f.frm->findChild<QAction*>("Print1")->trigger();
        return f.pe.labels.isEmpty() ? QString() : f.pe.labels.back().join("|");
    };
    const auto highlighted = [&f] {
        const QList<QListWidgetItem*> items = f.panel->AddrLsb->selectedItems();
        return items.size() == 1 ? f.panel->AddressBook->ReadText(f.panel->entryAt(f.panel->AddrLsb->row(items.front()))) : QString();
    };
    f.panel->selectRow(0);
    f.panel->AddrLsbClick(true);
    f.panel->AddrLsb->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_Up}) {
        QTest::keyClick(f.panel->AddrLsb, key);
        EXPECT_EQ(printed(), highlighted()) << key;
    }
    EXPECT_EQ(highlighted(), "Bruno Neri\r\n2 Via Po");
    f.answers = {QMessageBox::Yes};
    f.panel->DeleteSelectedEntries();
    // the entry before it is shown, and the label keeps what it holds
    EXPECT_EQ(highlighted(), "Anna Bianchi\r\n1 Via Roma");
    EXPECT_EQ(printed(), "Bruno Neri\r\n2 Via Po");

    // a label saved with Carlo's address, opened again while the list highlights Anna: the list
    // and the memo stay on Anna, and Print prints the label as it shows
    f.panel->selectRow(1);
    f.panel->AddrLsbClick(true);
    ASSERT_EQ(printed(), "Carlo Verdi\r\n3 Via Mille");
    ASSERT_TRUE(f.frm->SaveCurrentLabelAs(f.path("carlo.nvl")));
    f.panel->selectRow(0);
    f.panel->AddrLsbClick(false);
    const QString anna = QStringLiteral("Anna Bianchi\r\n1 Via Roma");
    const auto staysOnAnna = [&](const char* how) {
        EXPECT_EQ(highlighted(), anna) << how;
        EXPECT_EQ(f.panel->CurrentEntryIndex, 0) << how;
        EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Anna Bianchi\n1 Via Roma") << how;
    };
    ASSERT_TRUE(f.frm->OpenLabelFile(f.path("carlo.nvl")));
    staysOnAnna("opened");
    EXPECT_EQ(printed(), "Carlo Verdi\r\n3 Via Mille");
    // the same label read from an address
    ASSERT_TRUE(f.frm->OpenLabelURL(QUrl::fromLocalFile(f.path("carlo.nvl")).toString()));
    staysOnAnna("read from an address");
    // and chosen as a template by a DDE client
    ASSERT_TRUE(QFile::copy(f.path("carlo.nvl"), f.path("carlo.NVL")));
    f.frm->settings.labelDirectory = QFileInfo(f.path("carlo.NVL")).absolutePath();
    TDdeSystemTopic& dde = ddeSystemTopic(*f.frm);
    ASSERT_TRUE(dde.ExecuteMacroRequest({"SELECTTEMPLATE(carlo)"}));
    for (int i = 0; i < 5 && dde.Request("Status") == "Busy"; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(dde.Request("LastError"), "No error");
    staysOnAnna("a template");
    // an address that is no entry of the book leaves the list as it is too
    AddrObjAttr mario;
    mario.format.text = QStringLiteral("Mario Rossi\r\nVia Garibaldi 4");
    f.pe.SetAttributesEx(f.pe.FindObject("TO"), mario);
    ASSERT_TRUE(f.frm->SaveCurrentLabelAs(f.path("mario.nvl")));
    ASSERT_TRUE(f.frm->OpenLabelFile(f.path("mario.nvl")));
    staysOnAnna("no entry of the book");
}

// The memo takes at most 300 characters, a line break counting two as the book stores it; what
// it shows is what is saved.
TEST(AddressBookPanel, TheMemoTakesAtMost300Characters) {
    PanelFixture f;
    f.openBook("book.dal");
    f.panel->NewAddrBtn->click();
    ASSERT_FALSE(f.panel->AddrMemo->isReadOnly());
    f.typeIntoMemo(QString(150, u'a') + u'\n' + QString(160, u'b'));
    const QString shown = f.panel->AddrMemo->toPlainText();
    EXPECT_EQ(shown, QString(150, u'a') + u'\n' + QString(148, u'b'));
    QApplication::clipboard()->setText(QStringLiteral("more text"));
    f.panel->AddrMemo->paste();
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), shown) << "a paste past the limit";
    f.panel->SaveAddrBtn->click();
    ASSERT_EQ(f.panel->AddressBook->Count, 1);
    EXPECT_EQ(f.panel->AddressBook->ReadText(f.panel->entryAt(0)), QString(150, u'a') + "\r\n" + QString(148, u'b'));
}

// A book shown again shows its first entry in the memo, whatever the label holds, and puts nothing
// on the label.
TEST(AddressBookPanel, ABookShownAgainShowsItsFirstEntry) {
    PanelFixture f;
    f.bookBesideAnAddress({"Anna Bianchi\r\n1 Via Roma", "Bruno Neri\r\n2 Via Po"});
    const auto onLabel = [&f] {
        labelengine::ObjectAttributes attr;
        f.pe.GetAttributesEx(f.pe.FindObject("TO"), attr);
        return labelengine::attributeText(attr);
    };
    for (const QString& label : {QStringLiteral("Bruno Neri\r\n2 Via Po"), QStringLiteral("Mario Rossi\r\nVia Garibaldi 4")}) {
        SCOPED_TRACE(label.toStdString());
        AddrObjAttr a;
        a.format.text = label;
        f.pe.SetAttributesEx(f.pe.FindObject("TO"), a);
        ASSERT_TRUE(f.panel->OpenAddressBook(f.path("book.dal"), false, false));
        EXPECT_EQ(f.panel->CurrentEntryIndex, 0);
        ASSERT_EQ(f.panel->AddrLsb->selectedItems().size(), 1);
        EXPECT_EQ(f.panel->AddrLsb->row(f.panel->AddrLsb->selectedItems().front()), 0);
        EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "Anna Bianchi\n1 Via Roma");
        EXPECT_EQ(onLabel(), label);
    }
}

// An address chosen from the book is the one the next label receives, also after a label whose
// fixed address, in rich text, was carried over from label to label.
TEST(AddressBookPanel, ABookAddressReplacesACarriedRichAddress) {
    PanelFixture f;
    TGABObj(*f.frm).clear();
    AddrObjAttr fixed;
    fixed.format.text = QStringLiteral("<p><b>Old Firm</b></p><p>9 Via Vecchia</p>");
    fixed.format.richText = labelengine::kTrue;
    fixed.fixed = labelengine::kTrue;
    f.pe.AddObject(labelengine::KindAddress, "FROM", 100, 100, 2000, 800, 0, fixed);
    ASSERT_TRUE(f.pe.WriteLabelFile(f.path("fixed.NVL")));
    labelengine::LabelInfo info;
    f.pe.GetLabelInfo(info);
    f.pe.NewLabel(info.labelName);
    f.address("TO");
    ASSERT_TRUE(f.pe.WriteLabelFile(f.path("empty.NVL")));
    const auto open = [&f](const char* name) {
        f.pe.SetModified(labelengine::kFalse);
        f.frm->AddRecentFile(f.path(name), true);
        f.frm->fileCommands.recentSelect(*f.frm, 0);
        ASSERT_EQ(f.frm->CurrentFile, f.path(name));
    };
    open("fixed.NVL");
    open("empty.NVL");
    EXPECT_TRUE(f.objectText("TO").contains("Old Firm"));  // carried over
    f.openBook("book.dal");
    f.add("Anna Bianchi\r\n1 Via Roma");
    f.panel->selectRow(0);
    f.panel->AddrLsbClick(true);
    ASSERT_EQ(f.objectText("TO"), "Anna Bianchi\r\n1 Via Roma");
    open("empty.NVL");
    EXPECT_EQ(ObjectPlainText(f.pe.FindObject("TO")).replace("\r\n", "\n"), "Anna Bianchi\n1 Via Roma");
}

TEST(AddressBookPanel, PasteTargetRules) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, bool>> objects;  // kind, variable
        bool pickAccepted;
        QStringList targets;
        int picks;
    } cases[] = {
        {"two addresses", {{labelengine::KindAddress, true}, {labelengine::KindAddress, true}}, false, {"O1", "O2"}, 0},
        {"an address before texts", {{labelengine::KindText, true}, {labelengine::KindAddress, true}}, false, {"O2"}, 0},
        {"one variable text", {{labelengine::KindText, true}, {labelengine::KindText, false}}, false, {"O1"}, 0},
        {"two texts, picked", {{labelengine::KindText, true}, {labelengine::KindText, true}}, true, {"O2"}, 1},
        {"two texts, cancelled", {{labelengine::KindText, true}, {labelengine::KindText, true}}, false, {}, 1},
        {"no variable object", {{labelengine::KindText, false}}, false, {}, 0},
    };
    for (const Case& c : cases) {
        PanelFixture f;
        int n = 0;
        for (const auto& [kind, variable] : c.objects) {
            const QString name = QStringLiteral("O%1").arg(++n);
            if (kind == labelengine::KindAddress) f.address(name);
            else f.text(name, variable);
        }
        int picks = 0;
        f.otherDialogs = [&](QDialog& d) {
            auto* pick = dynamic_cast<TSelectVarObjectFrm*>(&d);
            if (!pick) return int(QDialog::Rejected);
            ++picks;
            EXPECT_EQ(pick->captionText, "Select the variable object(s) to paste to:");
            if (!c.pickAccepted) return int(QDialog::Rejected);
            pick->names = {"O2"};
            return int(QDialog::Accepted);
        };
        EXPECT_EQ(CollectPasteTargets(*f.frm), !c.targets.isEmpty()) << c.label;
        EXPECT_EQ(f.frm->PasteTargets, c.targets) << c.label;
        EXPECT_EQ(picks, c.picks) << c.label;
    }
    // a target that is gone is dropped and the next one takes the text
    PanelFixture f;
    f.address("A");
    const auto b = f.address("B");
    f.frm->RefreshLabelView();
    CollectPasteTargets(*f.frm);
    f.frm->AddressTargetsStale = false;
    f.pe.DeleteLabelObject(f.pe.FindObject("A"));
    EXPECT_TRUE(PasteIntoNextTarget(*f.frm, "Ann Lee", 1));
    EXPECT_EQ(f.frm->PasteTargets, QStringList{"B"});
    EXPECT_EQ(f.objectText("B"), "Ann Lee");
    (void)b;
}

TEST(AddressBookPanel, SaveToAddressBookAddsAnAddressOnce) {
    PanelFixture f;
    f.address("ADDR", "Ann Lee\r\n5 Elm Rd");
    f.frm->RefreshLabelView();
    f.openBook("book.dal");
    f.panel->UpdateAddressMenu();
    ASSERT_TRUE(f.panel->AddToBookAction->isEnabled());
    f.panel->AddToBookAction->trigger();
    f.panel->AddToBookAction->trigger();
    EXPECT_EQ(f.panel->AddressBook->Count, 1);
    EXPECT_EQ(f.rows(), QStringList{"Lee, Ann"});
    // a label whose only object is a plain text: its text goes in
    PanelFixture g;
    g.text("NOTE", false, "Bo Ek\r\nMain St");
    g.frm->RefreshLabelView();
    g.openBook("book.dal");
    g.panel->UpdateAddressMenu();
    EXPECT_TRUE(g.panel->AddToBookAction->isEnabled());
    g.panel->AddToBookAction->trigger();
    EXPECT_EQ(g.rows(), QStringList{"Ek, Bo"});
}

// "Save to Address Book" on the label's right-click menu and on the in-place editor's is offered
// while the book is shown beside the label, not while it is open and hidden.
TEST(AddressBookPanel, SaveToAddressBookOnTheLabelFollowsTheShownBook) {
    PanelFixture f;
    const labelengine::Handle to = f.address("ADDR", "Ann Lee");
    f.frm->RefreshLabelView();
    f.openBook("book.dal");
    ASSERT_FALSE(f.panel->isHidden());
    const QPoint onAddress(labelTwipsToPad(600, f.frm->ScreenPpi, f.frm->Zoom),
                           labelTwipsToPad(500, f.frm->ScreenPpi, f.frm->Zoom));
    const auto offered = [&] {
        f.frm->PadMouseDown(Qt::RightButton, {}, onAddress);
        const bool menu = f.frm->AddtoAddressBook1->isEnabled();
        const int tag = f.frm->AddtoAddressBook1->data().toInt();
        EXPECT_EQ(tag, menu ? int(to) : 0);
        f.frm->EditorPopup(nullptr);
        EXPECT_EQ(f.frm->AddtoAddressBook1->isEnabled(), menu) << "the editor's menu";
        return menu;
    };
    f.frm->handler().setCurrentObject(to);
    EXPECT_TRUE(offered());
    f.panel->AddrBookOpenActionExecute();  // the book hidden, still open
    ASSERT_TRUE(f.panel->isHidden());
    ASSERT_TRUE(f.panel->AddressBook);
    EXPECT_FALSE(offered());
}

// Closing the window asks about the modified label first and then about the entry being edited;
// the entry's question comes also when the label's question keeps the window open.
TEST(AddressBookPanel, ClosingAsksAboutTheLabelThenAboutTheEntry) {
    const QString label = QStringLiteral("The current label has been modified. Do you want to save it first?");
    const QString entry = QStringLiteral("Save changes to the address entry?");
    const struct {
        QMessageBox::StandardButton labelAnswer;
        bool closes;
    } cases[] = {{QMessageBox::No, true}, {QMessageBox::Cancel, false}};
    for (const auto& c : cases) {
        PanelFixture f;
        f.openBook("friends.dal");
        f.frm->show();
        f.panel->NewAddrBtn->click();
        f.typeIntoMemo("Ann Lee");
        ASSERT_TRUE(f.panel->SaveAddrBtn->isEnabled());
        f.pe.SetModified(labelengine::kTrue);
        f.messages.clear();
        f.answers = {c.labelAnswer, QMessageBox::No};
        EXPECT_EQ(f.frm->close(), c.closes);
        EXPECT_EQ(f.messages, QStringList({label, entry})) << c.closes;
        EXPECT_FALSE(f.panel->SaveAddrBtn->isEnabled());
    }
}

// Check Address serves the label's address objects or the memo being edited: once the memo is
// read-only again, a label without an address object leaves it off.
TEST(AddressBookPanel, CheckAddressFollowsTheMemoBackToReadOnly) {
    for (const bool withAddress : {false, true}) {
        SCOPED_TRACE(withAddress);
        PanelFixture f;
        f.text("NOTE", false, "Bo Ek");
        if (withAddress) f.address("ADDR", "Ann Lee\r\n5 Elm Rd");
        f.frm->RefreshLabelView();
        f.openBook("book.dal");
        f.panel->NewAddrBtn->click();
        EXPECT_TRUE(f.frm->CheckAddress1->isEnabled());
        f.panel->CancelAddrBtn->click();
        ASSERT_TRUE(f.panel->AddrMemo->isReadOnly());
        EXPECT_EQ(f.frm->CheckAddress1->isEnabled(), withAddress);
    }
}

TEST(AddressBookPanel, ReturnAddressAndFixedAddress) {
    PanelFixture f;
    f.frm->settings.defaultReturnAddress = "Marlox Ltd|1 Park Lane|Springfield";
    const auto addr = f.address("ADDR");
    f.frm->RefreshLabelView();
    f.pe.SetModified(labelengine::kFalse);
    f.frm->InsertDefaultReturnAddress1->setData(addr);
    f.frm->InsertDefaultReturnAddress1->trigger();
    EXPECT_EQ(f.objectText("ADDR"), "Marlox Ltd\r\n1 Park Lane\r\nSpringfield");
    EXPECT_FALSE(f.pe.IsModified());  // an address filled into a saved label keeps it saved
    // fixed: out of the paste targets; not fixed again: back in
    CollectPasteTargets(*f.frm);
    EXPECT_EQ(f.frm->PasteTargets, QStringList{"ADDR"});
    f.frm->FixedAddress1->setData(addr);
    f.frm->FixedAddress1->setChecked(false);
    f.frm->FixedAddress1->trigger();  // checks it
    EXPECT_TRUE(f.frm->PasteTargets.isEmpty());
    labelengine::ObjectAttributes attr;
    f.pe.GetAttributesEx(addr, attr);
    EXPECT_TRUE(std::get<AddrObjAttr>(attr).fixed);
    f.frm->FixedAddress1->trigger();
    EXPECT_EQ(f.frm->PasteTargets, QStringList{"ADDR"});
}

TEST(AddressBookPanel, ExportAndImportRoundTrip) {
    PanelFixture f;
    f.openBook("old.dal");
    f.add("Ann Lee\r\n5 Elm Rd\r\nSpringfield");
    f.add("Bo Ek\r\nMain St");
    const QString csv = f.path("out.csv");
    f.files << csv;
    f.panel->ExportAction->trigger();
    ASSERT_TRUE(QFileInfo::exists(csv));
    // a new book, then the file imported through the wizard
    ASSERT_TRUE(f.panel->OpenAddressBook(f.path("new.dal"), true, true));
    f.files << csv;
    // the wizard answered by touch: the box set, Auto, Import
    const auto wizardWith = [](bool lastNameFirst) {
        return [lastNameFirst](QDialog& d) {
            auto* wizard = dynamic_cast<TImportFrm*>(&d);
            if (!wizard) return int(QDialog::Rejected);
            wizard->show();
            wizard->LastNameFirstChk->setChecked(lastNameFirst);
            wizard->autoTemplate();
            wizard->buGoImport->click();
            return wizard->result();
        };
    };
    f.otherDialogs = wizardWith(false);  // the names as the file has them
    f.messages.clear();
    f.panel->ImportAction->trigger();
    EXPECT_TRUE(f.messages.contains("Imported 2 records successfully.")) << f.messages.join("|").toStdString();
    EXPECT_EQ(f.panel->AddressBook->Count, 2);
    EXPECT_EQ(f.rows(), QStringList({"Ek, Bo", "Lee, Ann"}));
    EXPECT_EQ(f.panel->AddressBook->ReadText(f.panel->entryAt(1)), "Lee, Ann\r\n5 Elm Rd\r\nSpringfield");
    EXPECT_EQ(f.frm->settings.importAddressAsIs, 1);  // the wizard's choice remembered
    // the panel names the book after its file: a ".dal" stays an address book, Rotate Name with it
    EXPECT_EQ(f.panel->AddrBookTypePanel->text(), "Address Book:");
    EXPECT_TRUE(f.panel->RotateNameBtn->isVisibleTo(f.panel));
    f.add("Cy Cole\r\n3 St");  // added afterwards: split as the address book splits names
    EXPECT_TRUE(f.rows().contains("Cole, Cy")) << f.rows().join("|").toStdString();
    ASSERT_TRUE(f.panel->OpenAddressBook(f.path("list.ddl"), true, true));
    EXPECT_EQ(f.panel->AddrBookTypePanel->text(), "Data List:");
    EXPECT_FALSE(f.panel->RotateNameBtn->isVisibleTo(f.panel));
    ASSERT_TRUE(f.panel->OpenAddressBook(f.path("new.dal"), false, false));
    // a wizard cancelled imports nothing
    f.files << csv;
    f.otherDialogs = nullptr;
    f.panel->ImportAction->trigger();
    EXPECT_EQ(f.panel->AddressBook->Count, 3);

    // names last name first, as the export writes them, are added as the file has them (the book
    // splits "Ek, Bo" as it splits "Bo Ek")
    ASSERT_TRUE(f.panel->OpenAddressBook(f.path("again.dal"), true, true));
    f.files << csv;
    f.otherDialogs = wizardWith(true);
    f.panel->ImportAction->trigger();
    QStringList texts;
    for (int i = 0; i < f.panel->AddrLsb->count(); ++i) texts << f.panel->AddressBook->ReadText(f.panel->entryAt(i));
    EXPECT_EQ(texts, QStringList({"Ek, Bo\r\nMain St", "Lee, Ann\r\n5 Elm Rd\r\nSpringfield"})) << texts.join("|").toStdString();
    EXPECT_EQ(f.rows(), QStringList({"Ek, Bo", "Lee, Ann"}));
}

// The import wizard's "Last Name First" starts as the user last left it; before any choice, it is
// checked except in the European and second-region modes.
TEST(AddressBookPanel, ImportWizardPresetsLastNameFirst) {
    PanelFixture f;
    f.openBook("book.dal");
    const QString csv = f.path("in.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Ann Lee\",\"5 Elm Rd\"\r\n");
    file.close();
    const PexaGlobals saved = pexaGlobals();
    const auto restore = qScopeGuard([saved] { pexaGlobals() = saved; });
    struct Case {
        int remembered;
        bool euro, region2, checked;
    };
    const Case cases[] = {{-1, false, false, true}, {-1, true, false, false}, {-1, false, true, false},
                          {0, true, false, true},   {1, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remembered << c.euro << c.region2);
        pexaGlobals().EuroMode = c.euro;
        pexaGlobals().RegionMode2 = c.region2;
        f.frm->settings.importAddressAsIs = c.remembered;
        std::optional<bool> preset;
        f.otherDialogs = [&preset](QDialog& d) {
            if (auto* wizard = dynamic_cast<TImportFrm*>(&d)) preset = wizard->LastNameFirstChk->isChecked();
            return int(QDialog::Rejected);
        };
        f.files << csv;
        f.panel->ImportAction->trigger();
        ASSERT_TRUE(preset.has_value());
        EXPECT_EQ(*preset, c.checked);
        EXPECT_EQ(f.frm->settings.importAddressAsIs, c.checked ? 0 : 1);  // remembered even when cancelled
    }
}

TEST(AddressBookPanel, OpeningBooks) {
    PanelFixture f;
    // a wrong extension
    f.files << f.path("list.txt");
    f.panel->AddrBookSelectAction->trigger();
    EXPECT_TRUE(f.messages.contains("Address Book or Data List's file extension must be '.dal' or '.ddl'"));
    EXPECT_FALSE(f.panel->AddressBook);
    // a new data list: no Rotate Name; asked to import, No
    f.answer = QMessageBox::No;
    f.files << f.path("items.ddl");
    f.panel->AddrBookSelectAction->trigger();
    ASSERT_TRUE(f.panel->AddressBook);
    EXPECT_TRUE(f.messages.contains("Import data from an existing file?"));
    EXPECT_EQ(f.panel->AddrBookTypePanel->text(), "Data List:");
    EXPECT_FALSE(f.panel->RotateNameBtn->isVisibleTo(f.panel));
    // the title menu lists the books of the folder
    f.frm->settings.addressBookDirectory = f.dir.path();
    QFile(f.path("Zeta.dal")).open(QIODevice::WriteOnly);
    // (filled by a click on the title too), sorted by name whatever the letter case
    QTest::mouseClick(f.panel->AddrBookTitlePanel, Qt::LeftButton);
    QStringList items;
    for (QAction* a : f.panel->AddrBookTitlePM->actions()) items << a->text().trimmed();
    EXPECT_EQ(items, QStringList({"items", "Zeta", "More..."}));
    EXPECT_EQ(f.panel->AddrBookTitlePanel->text().trimmed(), "Items");  // opened by its dialog
    f.panel->AddrBookTitlePM->actions().at(1)->trigger();
    EXPECT_EQ(QFileInfo(f.panel->AddressBook->FileName).fileName(), "Zeta.dal");
    EXPECT_EQ(f.panel->AddrBookTypePanel->text(), "Address Book:");
    // a book chosen in the title menu is titled as its item reads
    f.panel->AddrBookTitlePMPopup();
    f.panel->AddrBookTitlePM->actions().first()->trigger();
    EXPECT_EQ(QFileInfo(f.panel->AddressBook->FileName).fileName(), "items.ddl");
    EXPECT_EQ(f.panel->AddrBookTitlePanel->text().trimmed(), "items");
    EXPECT_EQ(f.panel->AddrBookTypePanel->text(), "Data List:");
    // the view toggles the panel
    const bool shown = !f.panel->isHidden();
    f.panel->ViewAddressBookAction->trigger();
    EXPECT_NE(!f.panel->isHidden(), shown);
}

// The Open and New dialogs of the address books keep their size: they cannot be resized.
TEST(AddressBookPanel, TheBookDialogsAreNotResizable) {
    PanelFixture f;
    QStringList fixed;
    QList<QFileDialog::FileMode> modes;
    mainFrmDialogs().exec = [&fixed, &modes](QDialog& d) {
        if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
            fixed << fd->windowTitle() + (fd->minimumSize() == fd->maximumSize() && !fd->isSizeGripEnabled() ? " fixed" : " resizable");
            modes << fd->fileMode();
        }
        return int(QDialog::Rejected);
    };
    f.panel->AddrBookSelectAction->trigger();
    f.panel->AddrBookNewAction->trigger();
    EXPECT_EQ(fixed, QStringList({"Open Address Book... fixed", "Save New Address Book As... fixed"}));
    // Open takes the name of a book not there yet too (it is made, and an import offered)
    EXPECT_EQ(modes, (QList<QFileDialog::FileMode>{QFileDialog::AnyFile, QFileDialog::AnyFile}));
}

// The splitter above the panel keeps the panel at least its minimum height, and leaves the pad
// below the ruler at least that much too.
TEST(AddressBookPanel, TheSplitterKeepsBothThePanelAndThePadAtTheMinimum) {
    PanelFixture f;
    f.showWithBook("friends.dal");
    ASSERT_TRUE(f.panel->isVisible());
    QSplitter* splitter = f.frm->AddrBookSplitter;
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({0, total});  // the panel as tall as it can be
    QCoreApplication::processEvents();
    EXPECT_GE(f.frm->PadScrollBox->height(), f.panel->minimumHeight());
    splitter->setSizes({total, 0});  // as low as it can be
    QCoreApplication::processEvents();
    EXPECT_GE(f.panel->height(), f.panel->minimumHeight());
}

// The window may be made shorter than the label view and the address book together: while the
// book still fits beside the ruler and the pad it stays, once its strip would come into their
// room the book closes, as by its View command.
TEST(AddressBookPanel, AWindowTooShortForThePadClosesTheBook) {
    PanelFixture f;
    f.showWithBook("friends.dal");
    ASSERT_TRUE(f.panel->isVisible());
    ASSERT_TRUE(f.panel->ViewAddressBookAction->isChecked());
    const int view = f.frm->labelViewMinimumHeight();
    const int strip = f.panel->height();
    const int above = f.frm->height() - f.frm->AddrBookSplitter->height();
    const int fits = above + view + f.frm->AddrBookSplitter->handleWidth() + strip;
    EXPECT_LT(f.frm->minimumSizeHint().height(), fits);  // the least height leaves the book out
    f.frm->resize(1024, fits);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.panel->isVisible());
    f.frm->resize(1024, fits - 20);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_FALSE(f.panel->ViewAddressBookAction->isChecked());
    EXPECT_GE(f.frm->PadScrollBox->height(), f.panel->minimumHeight());
}

TEST(AddressBookPanel, LaidOutWithTheMainWindowAt1024x768) {
    PanelFixture f;
    const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
    f.store.createKey(RegistryRoot::CurrentUser, window);
    f.store.setValue(RegistryRoot::CurrentUser, window, "Width", RegistryValue::dword(1024));
    f.store.setValue(RegistryRoot::CurrentUser, window, "Height", RegistryValue::dword(740));
    f.frm = f.start();
    f.frm->resize(1024, 740);  // the test screen is smaller, and the start fits the window to it
    f.panel = addressBookPanel(*f.frm);
    f.openBook("friends.dal");
    f.add("Ann Lee\r\n5 Elm Rd");
    f.add("John Smith\r\n1 Main St");
    f.add("John Smith\r\n9 Oak Ave");
    showAtScreenOrigin(f.frm.get());
    ASSERT_TRUE(f.panel->isVisible());
    EXPECT_EQ(layoutFaults(f.frm.get(), QRect(0, 0, 1024, 768)).join("; ").toStdString(), "");
    saveWindowPicture(f.frm.get(), "MarloxLbl-addressbook", QSize(1024, 768));
}

TEST(EditCommands, TheMemoAndTheListBeforeTheLabel) {
    PanelFixture f;
    const auto h = f.text("T1", true, "label text");
    f.frm->RefreshLabelView();
    f.openBook("book.dal");
    f.add("Ann Lee\r\n5 Elm Rd");
    f.add("Bo Ek\r\nMain St");
    showAtScreenOrigin(f.frm.get());
    QApplication::setActiveWindow(f.frm.get());
    f.frm->SetDesignerMode(true);
    f.frm->handler().SelectAll();
    ASSERT_EQ(f.frm->handler().SelectedCount(), 1);
    // Ctrl+X with the memo focused cuts there, the selected object stays
    f.panel->BeginEntryEdit();
    f.panel->AddrMemo->selectAll();
    f.frm->PadActive = false;
    ASSERT_EQ(editTarget(*f.frm), EditTarget::Memo);
    f.frm->Cut1->trigger();
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "Bo Ek\nMain St");
    EXPECT_EQ(f.pe.EnumLabelObjects().size(), 1u);
    // Del with nothing selected takes the next character, a line break whole
    f.panel->AddrMemo->setPlainText("ab\ncd");
    QTextCursor c = f.panel->AddrMemo->textCursor();
    c.setPosition(2);
    f.panel->AddrMemo->setTextCursor(c);
    f.frm->Delete1->trigger();
    EXPECT_EQ(f.panel->AddrMemo->toPlainText(), "abcd");
    // the list focused: Delete removes the chosen entries (after asking)
    f.panel->CancelAddrBtnClick();
    f.panel->AddrLsb->setFocus();
    f.frm->PadActive = false;
    ASSERT_EQ(editTarget(*f.frm), EditTarget::List);
    f.panel->AddrLsb->selectAll();
    f.answer = QMessageBox::No;
    f.frm->Delete1->trigger();
    EXPECT_TRUE(f.messages.contains("Delete the selected address entries?"));
    EXPECT_EQ(f.panel->AddressBook->Count, 2);  // No: nothing
    f.answer = QMessageBox::Yes;
    f.frm->Delete1->trigger();
    EXPECT_EQ(f.panel->AddressBook->Count, 0);
    EXPECT_EQ(f.panel->AddrLsbCountLbl->text(), "0 entries");
    // the pad used again: the label's selection is the target
    f.frm->PadActive = true;
    EXPECT_EQ(editTarget(*f.frm), EditTarget::Label);
    f.frm->Delete1->trigger();
    EXPECT_TRUE(f.pe.EnumLabelObjects().empty());
    (void)h;
}

// The opened Edit menu with the memo or the list focused: the label's undo and redo are not theirs;
// the list pastes by the label's rule.
TEST(EditCommands, TheEditMenuForTheMemoAndTheList) {
    PanelFixture f;
    f.text("T1", true, "label text");
    f.frm->RefreshLabelView();
    f.openBook("book.dal");
    f.add("Ann Lee\r\n5 Elm Rd");
    showAtScreenOrigin(f.frm.get());
    QApplication::setActiveWindow(f.frm.get());
    // the label can redo a step
    f.frm->SetDesignerMode(true);
    f.frm->handler().SelectAll();
    f.frm->PadActive = true;
    f.frm->Delete1->trigger();
    ASSERT_TRUE(f.pe.EnumLabelObjects().empty());
    // Undo with the memo focused while it is being edited is the memo's: the label stays
    f.panel->BeginEntryEdit();
    f.panel->AddrMemo->setFocus();
    f.frm->PadActive = false;
    ASSERT_FALSE(f.panel->AddrMemo->isReadOnly());
    f.frm->Undo1->trigger();
    EXPECT_TRUE(f.pe.EnumLabelObjects().empty());
    // a read-only memo has nothing to undo: Undo goes to the label
    f.panel->CancelAddrBtnClick();
    f.panel->AddrMemo->setFocus();
    f.frm->PadActive = false;
    ASSERT_TRUE(f.panel->AddrMemo->isReadOnly());
    f.frm->Undo1->trigger();
    ASSERT_EQ(f.pe.EnumLabelObjects().size(), 1u);
    ASSERT_NE(f.pe.CanRedo(), 0);
    f.frm->SetDesignerMode(false);
    QApplication::clipboard()->setText("Bo Ek");
    f.panel->BeginEntryEdit();
    f.panel->AddrMemo->setFocus();
    f.frm->PadActive = false;
    ASSERT_EQ(editTarget(*f.frm), EditTarget::Memo);
    emit f.frm->EditMenu->aboutToShow();
    EXPECT_TRUE(f.frm->Undo1->isEnabled());
    EXPECT_FALSE(f.frm->Redo1->isEnabled());
    EXPECT_TRUE(f.frm->Paste1->isEnabled());
    emit f.frm->EditMenu->aboutToHide();
    f.panel->CancelAddrBtnClick();
    f.panel->AddrLsb->setFocus();
    f.frm->PadActive = false;
    ASSERT_EQ(editTarget(*f.frm), EditTarget::List);
    emit f.frm->EditMenu->aboutToShow();
    EXPECT_FALSE(f.frm->Undo1->isEnabled());
    EXPECT_FALSE(f.frm->Redo1->isEnabled());
    EXPECT_TRUE(f.frm->Paste1->isEnabled());  // text on the clipboard and a data-taking object
    EXPECT_FALSE(f.frm->Copy1->isEnabled());
    emit f.frm->EditMenu->aboutToHide();
}

TEST(EditCommands, SelectAllGoesToTheShownPlugInViewBeforeTheList) {
    PanelFixture f;
    f.openBook("book.dal");
    f.add("Ann Lee\r\n5 Elm Rd");
    f.add("Bo Ek\r\nMain St");
    showAtScreenOrigin(f.frm.get());
    QApplication::setActiveWindow(f.frm.get());
    f.panel->AddrLsb->setFocus();
    f.frm->PadActive = false;
    ASSERT_EQ(editTarget(*f.frm), EditTarget::List);
    FakeShellPlugin plugin;
    const auto lookup = activePlugInLookup();
    activePlugInLookup() = [&plugin](TMainFrm&) { return &plugin; };
    const auto restore = qScopeGuard([&] { activePlugInLookup() = lookup; });
    f.panel->AddrLsb->clearSelection();
    f.frm->SelectAll1->trigger();
    EXPECT_EQ(plugin.calls, QStringList{"OnEditSelectAll"});
    EXPECT_TRUE(f.panel->AddrLsb->selectedItems().isEmpty());
    // without the plug-in the list takes it
    activePlugInLookup() = lookup;
    f.frm->SelectAll1->trigger();
    EXPECT_EQ(f.panel->AddrLsb->selectedItems().size(), 2);
}

TEST(AddressBookPanel, ALargeBookLoadsBehindAProgressWindow) {
    PanelFixture f;
    f.openBook("large.dal");
    for (int i = 0; i < 1001; ++i) f.panel->AddressBook->Add(QStringLiteral("Person %1 Name%1\r\n%1 Main St").arg(i));
    f.panel->ShowEntries();
    EXPECT_EQ(f.panel->AddrLsb->count(), 1001);
    EXPECT_EQ(f.panel->AddrLsbCountLbl->text(), "1001 entries");
    EXPECT_EQ(f.panel->AddrLsb->item(0)->text(), "Name0, Person 0");  // sorted
}

}  // namespace

// The book of the last session opens again at a plain start, but not when the window was started
// for automation or with a command line.
TEST(AddressBookPanel, LastBookReopensOnlyOnAPlainStart) {
    struct Case {
        bool automation;
        QStringList parameters;
        bool opened;
    };
    for (const Case& c : {Case{false, {}, true}, Case{true, {}, false}, Case{false, {"/p"}, false}}) {
        for (const bool show : {true, false}) {
            SCOPED_TRACE(show ? "shown" : "not shown");
            MainFrmFixture f;
            const QString book = f.dir.filePath("Friends.dal");
            QFile(book).open(QIODevice::WriteOnly);
            f.setting("Address Book", RegistryValue::text(book));
            f.setting("Show Address Book", RegistryValue::dword(show ? 1 : 0));
            f.automation = c.automation;
            {
                auto frm = f.start(c.parameters);
                TAddressBookPanel* panel = addressBookPanel(*frm);
                EXPECT_EQ(bool(panel->AddressBook), c.opened) << c.automation << c.parameters.join(' ').toStdString();
                if (c.opened) {
                    // "Show Address Book" off: the book stays open, its panel hidden and New Entry off
                    EXPECT_EQ(panel->isVisibleTo(frm.get()), show);
                    EXPECT_EQ(frm->NewAndDuplicateEntry->isEnabled(), show);
                }
            }
            // at the end the values are written back, except after a start for automation or with parameters
            EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, kSettings, "Address Book"), RegistryValue::text(book));
            EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, kSettings, "Show Address Book"),
                      RegistryValue::dword(show ? 1 : 0));
        }
    }
}
