/*
 * Drives an address import from field mapping to finished list through three dialogs. The wizard
 * shows sample records and lets the user build a template in a text editor, where each placeholder
 * is a run of text carrying hidden format properties; accepting turns that document into an
 * ImportTemplate. The import progress dialog then reads file name, separator and template from the
 * wizard, which must therefore outlive it. Both progress dialogs work on the GUI thread, start
 * from a zero timer once shown, and process events between entries, so other handlers can run in
 * the middle of their loops.
 */
#include "labeldesigner/addressbook/importwindows.h"

#include "labeldesigner/common/help.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QFileInfo>
#include <climits>

#include "labeldesigner/addressbook/addressbook.h"

namespace labeldesigner {

namespace {
constexpr int kKeyHeight = 48;
// Char format properties of a placeholder in the template editor.
constexpr int kFieldProp = QTextFormat::UserProperty + 1;
// Differs for each inserted placeholder. Qt joins neighbouring text of equal format into one
// fragment, so without it two adjacent placeholders of the same field would be read as a single
// damaged one.
constexpr int kIdProp = QTextFormat::UserProperty + 2;
// The text as inserted, kept to detect a placeholder that has since been edited.
constexpr int kTextProp = QTextFormat::UserProperty + 3;

QPushButton* key(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(kKeyHeight);
    b->setMinimumWidth(120);
    return b;
}

// The field is -1 for literal text; start and length are document positions and go stale with any
// edit.
struct Piece {
    int start, length, field, id;
    QString expected, text;
};

// The placeholders and literal runs of the template editor, in document order.
std::vector<Piece> pieces(QTextDocument* doc) {
    std::vector<Piece> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A new paragraph is no fragment of its own, so the break is added by hand. It takes one
        // position in the document, just before the block, but two characters, CR LF, in the entry
        // text.
        if (b != doc->begin()) out.push_back({b.position() - 1, 1, -1, 0, {}, QStringLiteral("\r\n")});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat fmt = f.charFormat();
            out.push_back({f.position(), f.length(), fmt.hasProperty(kFieldProp) ? fmt.intProperty(kFieldProp) : -1,
                           fmt.intProperty(kIdProp), fmt.stringProperty(kTextProp), f.text()});
        }
    }
    return out;
}
}  // namespace

// Returned by reference so that a handler can be assigned to it. While none is set, messages are
// dropped silently.
std::function<void(const QString&)>& importMessageBox() {
    static std::function<void(const QString&)> box;
    return box;
}

static void showImportMessage(const QString& text) {
    if (importMessageBox()) importMessageBox()(text);
}

TImportFrm::TImportFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TImportFrm"));
    setWindowTitle(QStringLiteral("Import Wizard"));
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Field Mapping and Format"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Available Fields"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Import Fields"), group), 0, 2);
    lbFields = new QListWidget(group);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    grid->addWidget(lbFields, 1, 0, 3, 1);
    Button2 = key(QStringLiteral("-->"), QStringLiteral("Button2"), group);
    Button1 = key(QStringLiteral("&Auto"), QStringLiteral("Button1"), group);
    grid->addWidget(Button2, 1, 1);
    grid->addWidget(Button1, 2, 1);
    reExample = new QTextEdit(group);
    reExample->setObjectName(QStringLiteral("reExample"));
    reExample->setLineWrapMode(QTextEdit::NoWrap);
    reExample->setAcceptRichText(false);
    grid->addWidget(reExample, 1, 2, 3, 1);
    auto* nav = new QHBoxLayout;
    PrevBtn = key(QStringLiteral("&Previous"), QStringLiteral("PrevBtn"), group);
    NextBtn = key(QStringLiteral("&Next"), QStringLiteral("NextBtn"), group);
    nav->addWidget(PrevBtn);
    nav->addWidget(NextBtn);
    nav->addStretch();
    grid->addLayout(nav, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);
    outer->addWidget(group);
    LastNameFirstChk = new QCheckBox(QStringLiteral("Last Name First on Import"), this);
    LastNameFirstChk->setObjectName(QStringLiteral("LastNameFirstChk"));
    LastNameFirstChk->setMinimumHeight(kKeyHeight);
    outer->addWidget(LastNameFirstChk);
    auto* buttons = new QHBoxLayout;
    buGoImport = key(QStringLiteral("&Import"), QStringLiteral("buGoImport"), this);
    buCancel = key(QStringLiteral("&Cancel"), QStringLiteral("buCancel"), this);
    HelpBtn = key(QStringLiteral("&Help"), QStringLiteral("HelpBtn"), this);
    buttons->addStretch();
    buttons->addWidget(buGoImport);
    buttons->addWidget(buCancel);
    buttons->addWidget(HelpBtn);
    outer->addLayout(buttons);
    resize(780, 540);

    connect(Button2, &QPushButton::clicked, this, [this] { insertField(lbFields->currentRow()); });
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this] { insertField(lbFields->currentRow()); });
    connect(Button1, &QPushButton::clicked, this, [this] { autoTemplate(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] {
        if (browser_) showRecord(browser_->showNext(separator));
    });
    connect(PrevBtn, &QPushButton::clicked, this, [this] {
        if (browser_ && browser_->canPrevious()) showRecord(browser_->showPrevious(separator));
    });
    connect(buGoImport, &QPushButton::clicked, this, [this] { accept(); });
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { showContextHelp(301); });
    connect(reExample, &QTextEdit::textChanged, this, [this] { keepPlaceholdersWhole(); });
    // Selections are cleared at once, so an edit applies at a single caret and cannot replace a
    // range that spans several placeholders.
    connect(reExample, &QTextEdit::selectionChanged, this, [this] {
        if (!tracking_) return;
        QTextCursor c = reExample->textCursor();
        if (c.hasSelection()) {
            c.clearSelection();
            reExample->setTextCursor(c);
        }
    });
    // Keeps the caret out of placeholders; both edges are allowed. For one at positions 4 to 10,
    // stepping right from 4 to 5 jumps to 10, and stepping left from 10 to 9 jumps to 4.
    connect(reExample, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!tracking_) return;
        QTextCursor c = reExample->textCursor();
        const int pos = c.position();
        for (const Piece& p : pieces(reExample->document()))
            if (p.field >= 0 && pos > p.start && pos < p.start + p.length) {
                c.setPosition(pos > lastCaret_ ? p.start + p.length : p.start);
                // Setting the cursor emits this same signal again; the flag keeps the handler from
                // re-entering.
                tracking_ = false;
                reExample->setTextCursor(c);
                tracking_ = true;
                break;
            }
        lastCaret_ = reExample->textCursor().position();
        // Next to a placeholder the editor would otherwise take over its format. The typed
        // character would then join the placeholder, its text would no longer match, and the whole
        // of it would be removed.
        reExample->setCurrentCharFormat(QTextCharFormat());  // typing is literal text
    });
}

TImportFrm::~TImportFrm() = default;

// File name and separator must be set before the first show, which opens the file and displays the
// first record. Later shows keep the record and template as they are. After a failed open there is
// no browser, so the next show tries again.
void TImportFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (browser_) return;
    file_.setFileName(ImportFileName);
    if (!file_.open(QIODevice::ReadOnly)) {
        lbFields->clear();
        PrevBtn->setEnabled(false);
        NextBtn->setEnabled(false);
        return;
    }
    browser_ = std::make_unique<ImportBrowser>(file_);
    showRecord(browser_->showNext(separator));
}

// Moving to another record also discards the template built so far. Needs an open browser, since
// the button states come from it.
void TImportFrm::showRecord(const QStringList& fields) {
    fields_ = fields;
    lbFields->clear();
    for (int i = 0; i < fields.size(); ++i) lbFields->addItem(listedField(fields, i));
    // Clearing the editor emits text and cursor signals, which must not be handled as user edits.
    tracking_ = false;
    reExample->clear();
    tracking_ = true;
    lastCaret_ = 0;
    PrevBtn->setEnabled(browser_->canPrevious());
    NextBtn->setEnabled(browser_->canNext());
}

// Inserts at the caret and leaves the caret behind the separator, so repeated calls append in
// order. A row of -1, meaning no current row, is ignored.
void TImportFrm::insertField(int row) {
    if (row < 0 || row >= lbFields->count()) return;
    const QString listed = lbFields->item(row)->text();
    QTextCharFormat field;
    field.setFontWeight(QFont::Bold);
    field.setProperty(kFieldProp, row);
    field.setProperty(kIdProp, nextPlaceholderId_++);
    field.setProperty(kTextProp, listed);
    tracking_ = false;
    QTextCursor c = reExample->textCursor();
    c.insertText(listed, field);
    // Follows the same rule as ImportTemplate::automatic: "Main Street" is followed by a line
    // break, "Oslo" by a blank. The plain format makes this literal text that the user can edit
    // freely.
    c.insertText(listed.contains(' ') ? QStringLiteral("\n") : QStringLiteral(" "), QTextCharFormat());
    reExample->setTextCursor(c);
    // The cursor handler is switched off here, so the caret position it compares against has to be
    // updated by hand.
    lastCaret_ = c.position();
    tracking_ = true;
}

void TImportFrm::autoTemplate() {
    tracking_ = false;
    reExample->clear();
    tracking_ = true;
    for (int i = 0; i < lbFields->count(); ++i) insertField(i);
    reExample->setFocus();
}

// A placeholder that lost part of its text loses the rest of it as well.
void TImportFrm::keepPlaceholdersWhole() {
    // Also ends the nested call that the removal below triggers through textChanged.
    if (!tracking_) return;
    for (const Piece& p : pieces(reExample->document())) {
        if (p.field < 0 || p.text == p.expected) continue;
        tracking_ = false;
        QTextCursor c(reExample->document());
        c.setPosition(p.start);
        c.setPosition(p.start + p.length, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        tracking_ = true;
        // The removal shifted every later position, so the list of pieces is outdated and the scan
        // starts over. Each pass removes one damaged placeholder, and the recursion ends when none
        // is left. Literal text around it stays.
        return keepPlaceholdersWhole();
    }
}

// Literal text is gathered until a placeholder closes it, which yields one piece more than fields.
// A document of First, blank, Last, line break becomes the pieces "", " " and CR LF around two
// fields. Adjacent placeholders get an empty piece between them.
void TImportFrm::accept() {
    ImportTemplate t;
    QString literal;
    for (const Piece& p : pieces(reExample->document())) {
        if (p.field < 0) {
            literal += p.text;
            continue;
        }
        t.pieces << literal;
        literal.clear();
        t.fields.push_back(p.field);
    }
    // Without a placeholder each record would give the same text, so the wizard stays open and the
    // old template is kept.
    if (t.fields.empty()) {
        showImportMessage(QStringLiteral(
            "Select import fields by moving fields from the \"Available Fields\" to \"Import Fields.\""));
        return;
    }
    t.pieces << literal.left(9999);
    template_ = t;
    // The import opens the file again by name, with a handle of its own.
    file_.close();
    QDialog::accept();
}

TAddrImportProgressFrm::TAddrImportProgressFrm(TImportFrm& wizard, TAddressBook& book, QWidget* parent)
    : QDialog(parent), wizard_(wizard), book_(book) {
    setObjectName(QStringLiteral("TAddrImportProgressFrm"));
    setWindowTitle(QStringLiteral("Import Progress"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Entries Imported:"), this), 0, 0);
    ProgressLbl = new QLabel(QStringLiteral("0"), this);
    ProgressLbl->setObjectName(QStringLiteral("ProgressLbl"));
    layout->addWidget(ProgressLbl, 0, 1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    layout->addWidget(ProgressBar, 1, 0, 1, 2);
    StopBtn = key(QStringLiteral("&Stop"), QStringLiteral("StopBtn"), this);
    layout->addWidget(StopBtn, 2, 1, Qt::AlignRight);
    // Only sets a flag. The import sees it at its next progress call, so the record in hand is
    // still finished and entries already added stay in the book.
    connect(StopBtn, &QPushButton::clicked, this, [this] { stop_ = true; });
    resize(460, 200);
}

void TAddrImportProgressFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps the import from running a second time.
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, [this] { run(); });  // visible first
    }
}

void TAddrImportProgressFrm::closeEvent(QCloseEvent* event) {
    // Closing the window does not end the loop by itself, so it asks for the same stop as the
    // button.
    stop_ = true;
    QDialog::closeEvent(event);
}

void TAddrImportProgressFrm::run() {
    // The bar counts bytes in an int, so sizes beyond INT_MAX are capped here, and the values set
    // during the run are capped to match.
    ProgressBar->setMaximum(static_cast<int>(std::min<qint64>(QFileInfo(wizard_.ImportFileName).size(), INT_MAX)));
    count_ = runAddressImport(
        wizard_.ImportFileName, wizard_.importTemplate(), book_, wizard_.separator,
        [this](int n, qint64 bytes) {
            ProgressLbl->setText(QString::number(n));
            ProgressBar->setValue(static_cast<int>(std::min<qint64>(bytes, ProgressBar->maximum())));
            QApplication::processEvents();  // Stop can be pressed
            return !stop_;
        },
        showImportMessage);
    // Accepted is the result after a stop or a read failure too; count() tells how many entries
    // were reported as added.
    done(QDialog::Accepted);
}

// The caller's pointer is held by reference and written during the fill, so it must live as long
// as the dialog, as must the list.
TLoadDataProgressFrm::TLoadDataProgressFrm(TAddressBook* book, QListWidget& list, TAddressBookEntry*& current,
                                           QWidget* parent)
    : QDialog(parent), book_(book), list_(list), current_(current) {
    setObjectName(QStringLiteral("TLoadDataProgressFrm"));
    setWindowTitle(QStringLiteral("Progress"));
    auto* layout = new QGridLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Loading Data:"), this));
    CountLbl = new QLabel(QStringLiteral("0"), this);
    CountLbl->setObjectName(QStringLiteral("CountLbl"));
    row->addWidget(CountLbl);
    auto* ofStrLbl = new QLabel(QStringLiteral("of"), this);
    ofStrLbl->setObjectName(QStringLiteral("ofStrLbl"));
    row->addWidget(ofStrLbl);
    TotalCountLbl = new QLabel(QStringLiteral("0"), this);
    TotalCountLbl->setObjectName(QStringLiteral("TotalCountLbl"));
    row->addWidget(TotalCountLbl);
    row->addStretch();
    layout->addLayout(row, 0, 0);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    layout->addWidget(ProgressBar, 1, 0);
    resize(460, 140);
}

void TLoadDataProgressFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, [this] { run(); });
    }
}

void TLoadDataProgressFrm::closeEvent(QCloseEvent* event) {
    // The fill processes events, so a close request can arrive in mid-loop, when the list is only
    // partly filled.
    if (filling_) event->ignore();  // refused while filling
    else QDialog::closeEvent(event);
}

void TLoadDataProgressFrm::run() {
    if (!book_) {
        done(QDialog::Rejected);
        return;
    }
    filling_ = true;
    // Repainting is held back until the list is complete, as a repaint for each added item would
    // slow down a long list.
    list_.setUpdatesEnabled(false);
    list_.clear();
    ProgressBar->setMaximum(book_->Count);
    TotalCountLbl->setText(QString::number(book_->Count));
    int n = 0;
    QString name;
    // Next is given no entry, so the walk's position is not held in this loop. Handlers run by
    // processEvents must not step through or change the same book.
    for (TAddressBookEntry* e = book_->First(&name); e; e = book_->Next(&name)) {
        // While events are processed, the caller's pointer names the entry just being listed; it
        // is null again after the fill.
        current_ = e;
        auto* item = new QListWidgetItem(name);
        // The item carries the bare entry pointer without owning it, so it is valid only as long
        // as the entry exists.
        item->setData(Qt::UserRole, QVariant::fromValue<void*>(e));
        list_.addItem(item);
        ProgressBar->setValue(++n);
        CountLbl->setText(QString::number(n));
        QApplication::processEvents();
    }
    list_.setUpdatesEnabled(true);
    current_ = nullptr;
    filling_ = false;
    done(QDialog::Accepted);
}

}  // namespace labeldesigner
