/*
 * Runs the address book panel: a sorted list of entries, a memo with the current entry's text, and
 * the menu commands that open, fill, import and export a book. Choosing a row goes through
 * AddrLsbClick, which loads the memo and hands the text to the active plug-in or the label's next
 * paste target. List rows hold bare pointers to the open book's entries, so rows and entries must
 * be removed together. The Save button's enabled state marks an unsaved edit, and
 * CurrentEntryIndex and NewEntryPending decide whether a save replaces a row or adds one.
 * installAddressBookCommands creates the panel, rebuilds the menu and sets the window's hooks.
 */
#include "labeldesigner/commands/addressbookpanel.h"

#include "labeldesigner/common/customcontrols.h"

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/commands/addressservices.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/addressbook/importwindows.h"
#include "labeldesigner/commands/pastetargets.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/apperror.h"
#include "platform/labelengine/labelengine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <memory>

namespace labeldesigner {

using labelengine::engine;
using labelengine::Handle;
using labelengine::kNoObject;

namespace {

// The most characters setMemoText shows. The cut comes after line ends have become a single \n, so
// a line break counts as one here.
constexpr int kMemoLimit = 300;
// A book with more entries than this is loaded through the progress window; one with exactly 1000
// is still filled in directly.
constexpr int kProgressAbove = 1000;
const QColor kReadOnlyColour(200, 200, 200);

// Answers a reference to the stored pointer, so that installAddressBookCommands can set it and the
// panel's destructor can clear it.
TAddressBookPanel*& installedPanel() {
    static TAddressBookPanel* p = nullptr;
    return p;
}

// Callers compare the answer with Yes, so closing the box in another way counts as a refusal.
QMessageBox::StandardButton ask(const QString& text) {
    return mainFrmDialogs().message(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
}
void errorBox(const QString& text) { mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok); }
void infoBox(const QString& text) { mainFrmDialogs().message(QMessageBox::Information, text, QMessageBox::Ok); }

QString limitText() {
    return QStringLiteral("Error: List limit of %1 entries has been reached.").arg(TAddressBook::kMaxEntries);
}

// The list separator of the locale, as the export writes and the import reads it.
QChar listSeparator() { return QLocale().decimalPoint() == QStringLiteral(",") ? u';' : u','; }

// Lines of the memo as the book keeps them.
QString bookText(QString text) {
    // Going down to \n first keeps an existing \r\n from turning into \r\r\n: "A\r\nB\nC" ends as
    // "A\r\nB\r\nC". The outer blanks and empty lines go as well, which lets addTextOnce recognise
    // an address that differs only there.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text.trimmed();
}
// The memo works with a single \n between lines, so the book's \r\n is turned back before display.
QString memoText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Reads back the pointer that fillItem stored in the row; no item gives null.
TAddressBookEntry* entryOf(const QListWidgetItem* item) {
    return item ? static_cast<TAddressBookEntry*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// Writes attributes without making an unmodified label modified.
void SetAddressAttributes(Handle h, const labelengine::ObjectAttributes& attr) {
    // A label that was already modified keeps its flag, since clearing it would hide changes that
    // are not yet saved.
    if (engine().IsModified()) {
        engine().SetAttributesEx(h, attr);
        return;
    }
    engine().SetAttributesEx(h, attr);
    engine().SetModified(labelengine::kFalse);
}

// The dialog choosing one object among several; none on Cancel.
Handle chooseObject(TMainFrm& frm, const QString& title, const QString& group,
                    const std::vector<labelengine::LabelObjectInfo>& candidates, int helpContext = 123) {
    // No candidate answers kNoObject and a single one is taken without asking, so the dialog
    // appears from two candidates up.
    if (candidates.empty()) return kNoObject;
    if (candidates.size() == 1) return candidates.front().handle;
    TPasteDlg dlg(&frm);
    dlg.helpContext = helpContext;
    dlg.setWindowTitle(title);
    if (auto* box = dlg.findChild<QGroupBox*>()) box->setTitle(group);
    QStringList names;
    for (const auto& o : candidates) names << o.name;
    dlg.setCandidates(names);
    if (mainFrmDialogs().exec(dlg) != QDialog::Accepted) return kNoObject;
    // The dialog answers a position in the list of names, which was filled in the order of
    // candidates, so the same position finds the handle.
    const int i = dlg.chosen();
    return i >= 0 && i < int(candidates.size()) ? candidates[size_t(i)].handle : kNoObject;
}

// Keeps the order of the incoming list, which is then the order the user sees in the chooser.
std::vector<labelengine::LabelObjectInfo> ofKind(const std::vector<labelengine::LabelObjectInfo>& all,
                                                 std::initializer_list<int> kinds) {
    std::vector<labelengine::LabelObjectInfo> out;
    for (const auto& o : all)
        if (std::find(kinds.begin(), kinds.end(), o.type) != kinds.end()) out.push_back(o);
    return out;
}

// The right-click items carry an object's handle in their data. A null action, as the Address Book
// menu passes, or one without data answers kNoObject, meaning that no particular object was
// pointed at.
Handle taggedObject(QAction* source) {
    if (!source || !source->data().isValid()) return kNoObject;
    return source->data().toInt();
}

// Rows of the list: one line, or two for an entry sharing its name (its second line below).
class EntryDelegate : public QStyledItemDelegate {
public:
    // The panel is also the delegate's parent, so the delegate is deleted along with it.
    explicit EntryDelegate(TAddressBookPanel& panel) : QStyledItemDelegate(&panel), panel_(panel) {}
    // The list's own row for a line of its font, half as high again; twice that for two lines.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TAddressBookEntry* e = entry(index);
        const int rows = e && e->SharesKey ? 2 : 1;
        // Multiplying before the division rounds only once: a line row of 21 gives 31 for one line
        // and 63 for two.
        return {option.rect.width(), rows * lineRow(option, index) * 3 / 2};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const int h = lineRow(option, index);
        const bool selected = option.state & QStyle::State_Selected;
        QFont f = option.font;
        p->save();
        if (selected) {
            p->fillRect(r, option.palette.highlight());
            p->setPen(option.palette.highlightedText().color());
            f.setBold(true);
        } else {
            p->fillRect(r, index.row() % 2 ? QColor(220, 220, 220) : QColor(245, 245, 245));
            p->setPen(option.palette.text().color());
        }
        p->setFont(f);
        // Measured after the bold switch, so that the baseline fits the font that is really drawn.
        const QFontMetrics fm(f);
        TAddressBookEntry* e = entry(index);
        const bool second = e && e->SharesKey && panel_.AddressBook;
        // The name a quarter of a line's row in from the row's corner, the second line below it
        // and further in.
        p->drawText(r.left() + h / 4, r.top() + h / 4 + fm.ascent(), index.data().toString());
        // With h at 20, a font height of 16 and an ascent of 13, the name's baseline lies 18 below
        // the row's top and the second line's 39 below it, indented by 25 instead of 5. Both fit
        // the 60 that sizeHint gives such a row.
        if (second)
            p->drawText(r.left() + (h / 4) * 5, r.top() + fm.height() + (h / 4) * 2 + fm.ascent(),
                        panel_.AddressBook->SecondLine(e));
        p->restore();
    }

private:
    int lineRow(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        // The base class's hint is called by its full name, because the sizeHint above calls this
        // method and would otherwise recurse without end.
        return std::max(option.fontMetrics.height(), QStyledItemDelegate::sizeHint(option, index).height());
    }
    static TAddressBookEntry* entry(const QModelIndex& index) {
        return static_cast<TAddressBookEntry*>(index.data(Qt::UserRole).value<void*>());
    }
    TAddressBookPanel& panel_;
};

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(30);
    b->setAutoDefault(false);
    return b;
}

// An address chosen: to the plug-in's view, or into the label's next target.
void handOver(TMainFrm& frm, const QString& text, int selected) {
    // The plug-in gets the text alone; the number of selected rows matters only to the label's
    // paste.
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm)) p->OnAddrBookEntrySelect(text);
    else PasteIntoNextTarget(frm, text, selected);
}

// The file dialogs take the keyboard away from a plug-in's view, so the open, new, import and
// export commands call this through a scope guard on leaving.
void focusPlugIn(TMainFrm& frm) {
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm)) p->SetFocus();
}

QString pluginSelection(shellapi::IMarloxShellExtensible* p) {
    QString text;
    // The reported length decides: zero or less means no selection, whatever the text holds.
    std::int32_t length = 0;
    p->GetSelectedText(&text, &length);
    return length > 0 ? text : QString();
}

}  // namespace

// ---- the memo

TAddressMemo::TAddressMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // what came in past the limit is taken out again once the change is done
    auto cut = std::make_shared<std::pair<int, int>>(-1, -1);
    // This handler only notes the range to cut in the shared pair, and textChanged below removes
    // it. A change that adds nothing cannot push the memo over its limit and is passed by.
    connect(document(), &QTextDocument::contentsChange, this, [this, cut](int position, int, int added) {
        if (added <= 0) return;
        const QString text = document()->toPlainText();
        // Each line break counts twice, as the book stores it as \r\n: "AB\nCD" has 5 characters
        // here and counts as 6.
        int over = int(text.size() + text.count(u'\n')) - maxLength;
        if (over <= 0) return;
        // Keeps the index inside the plain text if the reported range reaches past its end.
        const int end = std::min(position + added, int(text.size()));
        // Walks back from the end of what came in, but not past its start, until the excess is
        // gone. With maxLength 10 and "ABCDEFGH" in the memo, pasting "xyzw" at the end gives 12
        // characters and an excess of 2, so from moves from 12 to 10 and "zw" is cut. Text that
        // stood there before is left alone.
        int from = end;
        while (from > position && over > 0) over -= text.at(--from) == u'\n' ? 2 : 1;
        *cut = {from, end};
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this, cut] {
        if (cut->first < 0) return;
        // The range is copied and the pair reset before the removal, because removing text emits
        // textChanged again and the nested call must find nothing to cut.
        const auto [from, end] = *cut;
        *cut = {-1, -1};
        QTextCursor c(document());
        c.setPosition(from);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

void TAddressMemo::keyPressEvent(QKeyEvent* e) {
    // While editing, Escape goes to the callback and no further; in a read-only memo it takes the
    // normal way.
    if (!isReadOnly() && e->key() == Qt::Key_Escape) {
        if (onEscape) onEscape();
        return;
    }
    // Printable characters and Return count as typing. Arrow keys carry no text, and Backspace and
    // Delete carry none that is printable, so they do not start an edit.
    const bool typing = !e->text().isEmpty() && (e->text().at(0).isPrint() || e->key() == Qt::Key_Return);
    // onBeginEdit makes the memo writable, so the same key press then reaches the base class and
    // its character is not lost. Ctrl and Alt combinations, such as Ctrl+C, leave the memo
    // read-only.
    if (isReadOnly() && typing && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (onBeginEdit) onBeginEdit();
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TAddressMemo::mouseDoubleClickEvent(QMouseEvent* e) {
    if (isReadOnly() && onBeginEdit) onBeginEdit();
    QPlainTextEdit::mouseDoubleClickEvent(e);
}

void TAddressMemo::focusInEvent(QFocusEvent* e) {
    // The callback comes before the base class's handling, so the label's text editor is already
    // committed when the memo takes up the focus.
    if (onFocusIn) onFocusIn();
    QPlainTextEdit::focusInEvent(e);
}

// ---- the panel

TAddressBookPanel::TAddressBookPanel(TMainFrm& frm) : QWidget(frm.AddrBookSplitter), frm_(frm) {
    setObjectName(QStringLiteral("AddrBookScrollBox"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(4);
    AddrBookTopPanel = new QWidget(this);
    AddrBookTopPanel->setObjectName(QStringLiteral("AddrBookTopPanel"));
    auto* top = new QHBoxLayout(AddrBookTopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    AddrBookTypePanel = new QLabel(QStringLiteral("Address Book:"), AddrBookTopPanel);
    AddrBookTypePanel->setObjectName(QStringLiteral("AddrBookTypePanel"));
    AddrBookTitlePanel = new QLabel(AddrBookTopPanel);
    AddrBookTitlePanel->setObjectName(QStringLiteral("AddrBookTitlePanel"));
    QFont bold = AddrBookTitlePanel->font();
    bold.setBold(true);
    AddrBookTitlePanel->setFont(bold);
    // With the width ignored by the layout, a long title cannot force the panel wider;
    // SetAddressBookTitle shortens the text to the room there is.
    AddrBookTitlePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    AddrBookTitleBtn = new QToolButton(AddrBookTopPanel);
    AddrBookTitleBtn->setObjectName(QStringLiteral("AddrBookTitleBtn"));
    AddrBookTitleBtn->setText(QStringLiteral("Books"));
    AddrBookTitleBtn->setToolTip(QStringLiteral("The books of the address book folder"));
    AddrBookTitleBtn->setMinimumSize(60, 26);
    AddrBookTitlePM = new TMARLOXPopupMenu(this);
    AddrBookTitlePM->setObjectName(QStringLiteral("AddrBookTitlePM"));
    top->addWidget(AddrBookTypePanel);
    top->addWidget(AddrBookTitlePanel, 1);
    top->addWidget(AddrBookTitleBtn);
    outer->addWidget(AddrBookTopPanel);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    auto* left = new QVBoxLayout;
    auto* list = new TMARLOXListbox(this);
    list->OnClick = [this](int) { AddrLsbClick(true); };  // a type-ahead match is taken as a click
    AddrLsb = list;
    AddrLsb->setObjectName(QStringLiteral("AddrLsb"));
    // Several rows can be chosen at once, for deleting, rotating names and pasting.
    AddrLsb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A new row moves to its sorted place by itself. A row number from before an insertion may
    // therefore no longer fit, and rowOf has to find the entry again.
    AddrLsb->setSortingEnabled(true);
    // Rows differ in height, as entries that share a name take two lines.
    AddrLsb->setUniformItemSizes(false);
    AddrLsb->setItemDelegate(new EntryDelegate(*this));
    left->addWidget(AddrLsb, 1);
    auto* under = new QHBoxLayout;
    AddrLsbCountLbl = new QLabel(QStringLiteral("0 entries"), this);
    AddrLsbCountLbl->setObjectName(QStringLiteral("AddrLsbCountLbl"));
    RotateNameBtn = button(this, "RotateNameBtn", QStringLiteral("&Rotate Name"));
    under->addWidget(AddrLsbCountLbl, 1);
    under->addWidget(RotateNameBtn);
    left->addLayout(under);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    AddrMemoLbl = new QLabel(QStringLiteral("Current Address"), this);
    AddrMemoLbl->setObjectName(QStringLiteral("AddrMemoLbl"));
    AddrMemo = new TAddressMemo(this);
    AddrMemo->setObjectName(QStringLiteral("AddrMemo"));
    AddrMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    AddrMemo->setTabChangesFocus(true);
    right->addWidget(AddrMemoLbl);
    right->addWidget(AddrMemo, 1);
    auto* buttons = new QHBoxLayout;
    SaveAddrBtn = button(this, "SaveAddrBtn", QStringLiteral("&Save"));
    NewAddrBtn = button(this, "NewAddrBtn", QStringLiteral("&New"));
    CancelAddrBtn = button(this, "CancelAddrBtn", QStringLiteral("&Cancel"));
    EditAddrBtn = button(this, "EditAddrBtn", QStringLiteral("&Edit"));
    // Hidden and left out of the layout; editing starts with a double click in the list, or with
    // typing or a double click in the memo.
    EditAddrBtn->hide();
    buttons->addStretch();
    for (QPushButton* b : {SaveAddrBtn, NewAddrBtn, CancelAddrBtn}) {
        b->setMinimumWidth(84);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    // This is also the height at which the panel opens, because AddrBookOpenActionExecute gives it
    // the minimum and the pad the rest.
    setMinimumHeight(190);

    connect(AddrBookTitleBtn, &QToolButton::clicked, this, [this] { AddrBookTitleBtnClick(); });
    // A label has no clicked signal, so eventFilter watches for the mouse release on it.
    AddrBookTitlePanel->installEventFilter(this);
    connect(AddrLsb, &QListWidget::itemClicked, this, [this] { AddrLsbClick(true); });
    connect(AddrLsb, &QListWidget::itemDoubleClicked, this, [this] { BeginEntryEdit(); });
    // Text that setMemoText puts in is not the user's edit and must not enable Save; text set on
    // the memo directly does count as one.
    connect(AddrMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_) MarkEntryChanged();
    });
    AddrMemo->onEscape = [this] { CancelAddrBtnClick(); };
    AddrMemo->onBeginEdit = [this] { BeginEntryEdit(); };
    AddrMemo->onFocusIn = [this] {
        frm_.PadActive = false;
        frm_.handler().CommitTextEditor();
    };
    connect(SaveAddrBtn, &QPushButton::clicked, this, [this] { SaveAddrBtnClick(); });
    // The key is read at the press, as Ctrl may be up again when the click arrives.
    // NewAddrBtnClick uses the flag and clears it.
    connect(NewAddrBtn, &QPushButton::pressed, this, [this] {
        ctrlOnNewPress = QApplication::keyboardModifiers() & Qt::ControlModifier;
    });
    connect(NewAddrBtn, &QPushButton::clicked, this, [this] { NewAddrBtnClick(); });
    connect(CancelAddrBtn, &QPushButton::clicked, this, [this] { CancelAddrBtnClick(); });
    connect(EditAddrBtn, &QPushButton::clicked, this, [this] { BeginEntryEdit(); });
    connect(RotateNameBtn, &QPushButton::clicked, this, [this] { RotateNameBtnClick(); });
    AddrLsb->installEventFilter(this);
    // Brings the memo into its read-only state with Save and Cancel disabled. The panel then stays
    // hidden until a book is opened.
    EndEntryEdit();
    hide();
}

TAddressBookPanel::~TAddressBookPanel() {
    // Cleared only while it still points here, so a panel installed later keeps its place.
    if (installedPanel() == this) installedPanel() = nullptr;
}

void TAddressBookPanel::AddrBookTitleBtnClick() {
    // The menu is built anew at each click, so it lists the files now in the folder. On the
    // offscreen platform it is built but not popped up.
    AddrBookTitlePMPopup();
    if (!QApplication::platformName().startsWith(QStringLiteral("offscreen")))
        AddrBookTitlePM->Popup(AddrBookTitlePanel->mapToGlobal(AddrBookTitlePanel->rect().bottomLeft() - QPoint(0, 5)));
}

bool TAddressBookPanel::eventFilter(QObject* watched, QEvent* event) {
    // As with a real button, the click counts only if the left button is released while still over
    // the label.
    if (watched == AddrBookTitlePanel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        AddrBookTitlePanel->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        AddrBookTitleBtnClick();
        return true;
    }
    if (watched == AddrLsb && event->type() == QEvent::KeyPress) {
        // the highlight moved by the keys chooses the entry as a click does
        static const int moves[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
        if (std::find(std::begin(moves), std::end(moves), static_cast<QKeyEvent*>(event)->key()) != std::end(moves)) {
            QListWidgetItem* before = AddrLsb->currentItem();
            // The list handles the key first, so that its current item has moved before the
            // comparison. Calling event() directly passes by the event filters and so does not
            // come back here; the cast is needed because the list's own event() is protected.
            // Answering true afterwards keeps the key from being handled twice.
            static_cast<QObject*>(AddrLsb)->event(event);
            // A key that moves nothing, such as Up in the first row, must not hand the same
            // address over again.
            if (AddrLsb->currentItem() != before) AddrLsbClick(true);
            return true;
        }
    }
    if (watched == AddrLsb && event->type() == QEvent::FocusIn) {
        frm_.PadActive = false;
        if (frm_.RTFEditor()->isOpen()) {
            // the next address chosen goes into the object being edited
            frm_.EditorObject = frm_.RTFEditor()->object;
            frm_.handler().CommitTextEditor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAddressBookPanel::offerToSaveKeepingRow() {
    // Save must be off before the question: a Yes leads through SaveEntryText to AddrLsbClick,
    // which would see it enabled and ask again.
    ClearEntryChanged();
    const int row = AddrLsb->currentRow();
    OfferToSaveEntry();
    ClearEntrySelection();
    // The row is checked again because the question may have ended in a deletion that shortened
    // the list.
    if (row >= 0 && row < AddrLsb->count()) selectRow(row);
}

// MarkEntryChanged and ClearEntryChanged set the button together with changed_, so the button
// serves as the mark of an unsaved edit.
bool TAddressBookPanel::saveEnabled() const { return SaveAddrBtn->isEnabled(); }

void TAddressBookPanel::setMemoText(const QString& text) {
    // The flag covers setPlainText, which emits textChanged at once, so that a loaded entry does
    // not look edited.
    settingText_ = true;
    AddrMemo->setPlainText(memoText(text).left(kMemoLimit));
    settingText_ = false;
}

// A row outside the list gives no item and therefore a null entry.
TAddressBookEntry* TAddressBookPanel::entryAt(int row) const { return entryOf(AddrLsb->item(row)); }

// A search by pointer, since sorting may have moved the row; -1 when the entry is not listed.
int TAddressBookPanel::rowOf(TAddressBookEntry* entry) const {
    for (int i = 0; i < AddrLsb->count(); ++i)
        if (entryAt(i) == entry) return i;
    return -1;
}

void TAddressBookPanel::selectRow(int row) {
    // The -1 of rowOf ends here, so callers can pass its answer on unchecked.
    if (row < 0 || row >= AddrLsb->count()) return;
    AddrLsb->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    AddrLsb->scrollToItem(AddrLsb->item(row));
}

int TAddressBookPanel::selectedCount() const { return int(AddrLsb->selectedItems().size()); }

QStringList TAddressBookPanel::selectedTexts() const {
    QStringList out;
    if (!AddressBook) return out;
    // Walking the rows gives the texts in list order, whatever the order in which they were
    // selected.
    for (int i = 0; i < AddrLsb->count(); ++i)
        if (AddrLsb->item(i)->isSelected()) out << AddressBook->ReadText(entryAt(i));
    return out;
}

void TAddressBookPanel::fillItem(QListWidgetItem* item, TAddressBookEntry* entry, const QString& listText) {
    // The text is what the list sorts by and draws as the first line. The pointer beside it is
    // what entryOf and the row delegate read.
    item->setText(listText);
    item->setData(Qt::UserRole, QVariant::fromValue<void*>(entry));
}

void TAddressBookPanel::AddrBookOpenActionExecute() {
    frm_.handler().CommitTextEditor();
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm_)) {
        // An active plug-in may answer the command with a view of its own; any value but zero
        // means that it did, and the panel is left alone.
        std::int32_t handled = 0;
        p->OnSidebarAddrBookClick(&handled);
        if (handled) {
            // A click has already flipped the tick of this checkable action, so it is set back to
            // what the panel really shows.
            ViewAddressBookAction->setChecked(!isHidden());
            return;
        }
    }
    if (AddressBook) {
        // The command toggles. isHidden() is used because a panel in a window not yet on screen is
        // not visible, although nobody has hidden it.
        const bool on = isHidden();
        ViewAddressBookAction->setChecked(on);
        frm_.AddtoAddressBook1->setEnabled(on);
        if (on) {
            show();
            const QList<int> sizes = frm_.AddrBookSplitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            // The space is split anew within the same total: of 700, with a minimum of 190, the
            // pad gets 510. A total below the minimum gives the pad 0 and not a negative size.
            frm_.AddrBookSplitter->setSizes({std::max(0, total - minimumHeight()), minimumHeight()});
        } else {
            hide();
            // When the book is put away, a pad that was not active becomes so only if DesignerMode
            // is set.
            if (!frm_.PadActive) frm_.PadActive = frm_.DesignerMode;
        }
    } else {
        // With no book there is nothing to show, so the user is asked for one. A successful
        // opening comes back to this method with AddressBook set and shows the panel.
        AddrBookSelectActionExecute();
    }
    // Both states are read from the panel at the end, so a cancelled file dialog leaves the action
    // unticked.
    frm_.NewAndDuplicateEntry->setEnabled(!isHidden());
    ViewAddressBookAction->setChecked(!isHidden());
}

// Answers the chosen path, or an empty string on Cancel, which the callers test for. save selects
// a save dialog; newName lets an open dialog accept a name that does not exist yet.
QString TAddressBookPanel::fileDialog(bool save, const QString& title, const QString& defaultExtension,
                                      const QStringList& filters, bool resizable, bool newName) {
    QFileDialog dlg(&frm_);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setWindowTitle(title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save || newName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilters(filters);
    dlg.setDefaultSuffix(defaultExtension);
    // The folder from the settings comes first, and the documents folder stands in when none is
    // set.
    const QString folder = frm_.settings.addressBookDirectory.isEmpty() ? frm_.paths().documents
                                                                        : frm_.settings.addressBookDirectory;
    dlg.setDirectory(folder);
    if (!resizable) {
        dlg.setSizeGripEnabled(false);
        dlg.setFixedSize(dlg.sizeHint());
    }
    if (mainFrmDialogs().exec(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

void TAddressBookPanel::AddrBookSelectActionExecute() {
    // The guard runs on every way out, including Cancel and a refused extension, so a plug-in's
    // view gets the keyboard back each time.
    const auto refocus = qScopeGuard([this] { focusPlugIn(frm_); });
    const QString path =
        fileDialog(false, QStringLiteral("Open Address Book..."), QStringLiteral("dal"),
                   {QStringLiteral("Marlox List File (*.dal *.ddl)"), QStringLiteral("Marlox Address Book (*.dal)"),
                    QStringLiteral("Marlox Data List (*.ddl)"), QStringLiteral("All Files (*)")},
                   false, true);  // a new name makes a new book
    if (path.isEmpty()) return;
    // Compared in lower case, so "Friends.DAL" is accepted as well.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext != u"dal" && ext != u"ddl") {
        errorBox(QStringLiteral("Address Book or Data List's file extension must be '.dal' or '.ddl'"));
        return;
    }
    // Looked up before the opening, which creates a missing file; afterwards a new book could not
    // be told from an old one. Only a new one brings the offer to import.
    const bool existed = QFileInfo::exists(path);
    if (OpenAddressBook(path, true, false) && !existed &&
        ask(QStringLiteral("Import data from an existing file?")) == QMessageBox::Yes)
        AddrBookImportActionExecute();
}

void TAddressBookPanel::AddrBookNewActionExecute() {
    const auto refocus = qScopeGuard([this] { focusPlugIn(frm_); });
    QString path = fileDialog(true, QStringLiteral("Save New Address Book As..."), QStringLiteral("dal"),
                              {QStringLiteral("Marlox Address Book (*.dal)"), QStringLiteral("Marlox Data List (*.ddl)"),
                               QStringLiteral("All Files (*)")},
                              false);
    if (path.isEmpty()) return;
    // A name without an extension becomes an address book: "Friends" turns into "Friends.dal". The
    // check below then reads the completed path.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".dal");
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext != u"dal" && ext != u"ddl") {
        errorBox(QStringLiteral("Address Book or Data List's file extension must be '.dal' or '.ddl'"));
        return;
    }
    // The last argument asks for an existing file of that name to be replaced, while
    // AddrBookSelectActionExecute passes false there.
    if (OpenAddressBook(path, true, true) && ask(QStringLiteral("Import data from an existing file?")) == QMessageBox::Yes)
        AddrBookImportActionExecute();
}

bool TAddressBookPanel::OpenAddressBook(const QString& path, bool create, bool replace) {
    // This has to come first: the unsaved edit belongs to the book that is still open, and its
    // rows are cleared further down.
    if (saveEnabled()) offerToSaveKeepingRow();
    CurrentEntryIndex = PreviousEntryIndex = -1;
    // Without create, a missing file ends the call here, before the rows are cleared and the
    // previous book is given up.
    if (!create && !QFileInfo::exists(path)) {
        EndEntryEdit();
        return false;
    }
    // The rows point to entries of the book open until now, so they go before Open loads another
    // file.
    AddrLsb->clear();
    // The same object serves the files opened later. The word lists are therefore read from the
    // settings at the first opening, or at the next one after a failure.
    if (!AddressBook) {
        AddressBook = std::make_unique<TAddressBook>();
        AddressBook->SetDelimiter(u'|');
        const UserSettings& s = frm_.settings;
        // The three settings are joined with the delimiter set above: "A|B", "C" and "D" become
        // "A|B|C|D".
        AddressBook->SetCompanyWords(QStringList{s.companyIdentifiers1, s.companyIdentifiers2, s.companyIdentifiers3}.join(u'|'));
        AddressBook->SetSalutations(s.prefixedSalutations);
        AddressBook->SetHonoraries(s.postfixedHonoraries);
    }
    if (!AddressBook->Open(path, create, replace)) {
        // After a failed opening no book is left, and the title, the count and the memo are
        // cleared to match.
        AddressBook.reset();
        AddrBookTitlePanel->clear();
        updateCountLabel();
        setMemoText({});
        EndEntryEdit();
        return false;
    }
    ShowAddressBook();
    // AddrBookOpenActionExecute toggles, so it may be called only while the panel is hidden; a
    // shown panel would be closed by it.
    if (isHidden()) AddrBookOpenActionExecute();
    EndEntryEdit();
    return true;
}

void TAddressBookPanel::ShowAddressBook() {
    if (!AddressBook) return;
    // the file's kind: ".dal" an address book, any other a data list
    const bool book = QFileInfo(AddressBook->FileName).suffix().compare(QLatin1String("dal"), Qt::CaseInsensitive) == 0;
    AddrBookTypePanel->setText(book ? QStringLiteral("Address Book:") : QStringLiteral("Data List:"));
    // Only an address book offers the rotation of names; a data list hides the button.
    RotateNameBtn->setVisible(book);
    QString title = QFileInfo(AddressBook->FileName).completeBaseName();
    // A file "friends.dal" is shown as "Friends"; the check guards the access to the first letter
    // of an empty title.
    if (!title.isEmpty()) title[0] = title[0].toUpper();
    SetAddressBookTitle(title);
    setMemoText({});
    ShowEntries();
    // In an empty book the next save has to add an entry, as there is no row to replace.
    if (AddrLsb->count() == 0) {
        NewEntryPending = true;
        return;
    }
    // After an import or a deletion the current row is kept if it still exists. A fresh opening
    // has set the index to -1 and gets row 0.
    selectRow(CurrentEntryIndex >= 0 && CurrentEntryIndex < AddrLsb->count() ? CurrentEntryIndex : 0);
    // False loads the memo without handing the address on, since opening a book must not paste
    // into the label.
    AddrLsbClick(false);
}

// Fills the list from the book. Items held from before must not be used afterwards, so callers
// note the entries and look up their rows again with rowOf.
void TAddressBookPanel::ShowEntries() {
    if (!AddressBook) return;
    if (AddressBook->Count <= kProgressAbove) {
        AddrLsb->setUpdatesEnabled(false);
        AddrLsb->clear();
        QString name;
        // First and Next answer the entry and put the row's text into name; a null entry ends the
        // walk.
        for (TAddressBookEntry* e = AddressBook->First(&name); e; e = AddressBook->Next(&name)) {
            auto* item = new QListWidgetItem;
            fillItem(item, e, name);
            AddrLsb->addItem(item);
        }
        AddrLsb->setUpdatesEnabled(true);
    } else {
        TAddressBookEntry* current = nullptr;
        TLoadDataProgressFrm load(AddressBook.get(), *AddrLsb, current, &frm_);
        load.exec();
        // The progress window has added the rows, and the list is put in order once it is done.
        AddrLsb->sortItems();
    }
    updateCountLabel();
}

void TAddressBookPanel::updateCountLabel() {
    const int n = AddressBook ? AddressBook->Count : 0;
    AddrLsbCountLbl->setText(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("entry") : QStringLiteral("entries")));
}

void TAddressBookPanel::SetAddressBookTitle(const QString& title) {
    const QString text = u' ' + title;
    // At least 40 pixels are reckoned with while the label is still very narrow: a width of 300
    // gives 290, a width of 30 gives 40. A longer title loses its middle, and the tooltip keeps it
    // whole.
    const int room = std::max(40, AddrBookTitlePanel->width() - 10);
    const QFontMetrics fm(AddrBookTitlePanel->font());
    AddrBookTitlePanel->setText(fm.horizontalAdvance(text) > room ? fm.elidedText(text, Qt::ElideMiddle, room) : text);
    AddrBookTitlePanel->setToolTip(title);
}

void TAddressBookPanel::AddrBookTitlePMPopup() {
    AddrBookTitlePM->clear();
    const QString folder = frm_.settings.addressBookDirectory.isEmpty() ? frm_.paths().documents
                                                                        : frm_.settings.addressBookDirectory;
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        const QString ext = f.suffix();
        if (ext != u"dal" && ext != u"ddl") continue;  // exactly these extensions
        QAction* a = AddrBookTitlePM->addAction(f.completeBaseName());
        // The item shows the name without its extension, so the extension travels in the data and
        // is joined on again at the click.
        a->setData(ext);
        connect(a, &QAction::triggered, this, [this, a] { OpenBookFromTitleMenu(a->text() + u'.' + a->data().toString()); });
    }
    // Worked out once and kept, so the item's width follows the title label as it was at the first
    // popup.
    if (moreItemText_.isEmpty()) {
        moreItemText_ = QStringLiteral("More...");
        const QFontMetrics fm(AddrBookTitlePM->font());
        // Blanks widen the item to about 80 percent of the title label, 240 pixels for a label of
        // 300. The limit of 200 characters ends the loop if the blanks do not add enough width.
        while (fm.horizontalAdvance(moreItemText_) < AddrBookTitlePanel->width() * 8 / 10 && moreItemText_.size() < 200)
            moreItemText_ += u' ';
    }
    QAction* more = AddrBookTitlePM->addAction(moreItemText_);
    more->setObjectName(QStringLiteral("AddrBookMoreItem"));
    connect(more, &QAction::triggered, this, [this] { AddrBookSelectActionExecute(); });
}

void TAddressBookPanel::OpenBookFromTitleMenu(const QString& fileName) {
    // The menu item gives a bare file name, so the folder must be chosen by the same rule as in
    // AddrBookTitlePMPopup.
    const QString folder = frm_.settings.addressBookDirectory.isEmpty() ? frm_.paths().documents
                                                                        : frm_.settings.addressBookDirectory;
    // the title reads as the menu's item did
    if (OpenAddressBook(QDir(folder).filePath(fileName), false, false))
        SetAddressBookTitle(QFileInfo(fileName).completeBaseName());
}

// Makes the chosen row the current entry and shows its text. True stands for a choice by the user,
// which also hands the address on; false only brings the memo up to date.
void TAddressBookPanel::AddrLsbClick(bool fromList) {
    frm_.PadActive = false;
    // A Ctrl+click can take away the last selection; then there is no current entry and the memo
    // keeps its text.
    if (AddrLsb->selectedItems().isEmpty()) {
        CurrentEntryIndex = -1;
        return;
    }
    // An unsaved edit is settled before the memo is overwritten. Both branches end in
    // EndEntryEdit, so the memo is read-only afterwards.
    if (saveEnabled()) offerToSaveKeepingRow();
    else {
        EndEntryEdit();
    }
    QListWidgetItem* focused = AddrLsb->currentItem();
    // The question above may have changed the selection, so it is read again here. The focused row
    // wins if it is selected; after a Ctrl+click that deselected it, the first of the selected
    // items is taken.
    CurrentEntryIndex = focused && focused->isSelected() ? AddrLsb->row(focused)
                        : AddrLsb->selectedItems().isEmpty() ? -1
                                                             : AddrLsb->row(AddrLsb->selectedItems().first());
    if (CurrentEntryIndex < 0 || !AddressBook) return;
    setMemoText(AddressBook->ReadText(entryAt(CurrentEntryIndex)));
    NewEntryPending = false;
    ClearEntryChanged();
    const QString text = AddrMemo->toPlainText();
    // A blank entry is not handed on. The text goes out in the book's form, trimmed and with \r\n
    // between the lines.
    if (fromList && !text.trimmed().isEmpty()) handOver(frm_, bookText(text), selectedCount());
}

void TAddressBookPanel::BeginEntryEdit() {
    AddrMemo->setReadOnly(false);
    // Takes back the grey background that EndEntryEdit has set.
    AddrMemo->setPalette(QApplication::palette(AddrMemo));
    AddrMemo->setFocus();
    CancelAddrBtn->setEnabled(true);
    if (frm_.CheckAddress1) frm_.CheckAddress1->setEnabled(true);
}

// Locks the memo but leaves its text. Save is turned off without saving anything, so a caller that
// wants to keep the edit must save the text itself.
void TAddressBookPanel::EndEntryEdit() {
    AddrMemo->setReadOnly(true);
    QPalette p = AddrMemo->palette();
    p.setColor(QPalette::Base, kReadOnlyColour);
    AddrMemo->setPalette(p);
    ClearEntryChanged();
    CancelAddrBtn->setEnabled(false);
    UpdateAddressMenu();
}

void TAddressBookPanel::MarkEntryChanged() {
    changed_ = true;
    SaveAddrBtn->setEnabled(true);
}

void TAddressBookPanel::ClearEntryChanged() {
    changed_ = false;
    SaveAddrBtn->setEnabled(false);
}

// Stores the memo's text in the row at index; an index outside the list, such as -1, adds a new
// entry. Afterwards the entry's row is selected and its text is read back from the book.
void TAddressBookPanel::SaveEntryText(const QString& lines, int index) {
    if (!AddressBook) return;
    const QString text = bookText(lines);
    TAddressBookEntry* entry = nullptr;
    bool sharedBefore = false;
    if (index < 0 || index >= AddrLsb->count()) {
        entry = AddressBook->Add(text);
        // No entry back means that the book is full; nothing has been added to the list yet, so a
        // message is enough.
        if (!entry) {
            errorBox(limitText());
            return;
        }
        auto* item = new QListWidgetItem;
        fillItem(item, entry, AddressBook->DisplayName(entry));
        AddrLsb->addItem(item);
    } else {
        QListWidgetItem* item = AddrLsb->item(index);
        TAddressBookEntry* old = entryOf(item);
        // Noted before the old entry may be deleted, because a partner that shared its name may
        // have to go back to one line.
        sharedBefore = old->SharesKey;
        // A changed display name is stored as a deletion followed by a new entry, which gives the
        // row a new place. With the same name only the text is updated, and the row keeps its
        // entry pointer.
        if (AddressBook->DisplayNameOf(text) != item->text()) {
            AddressBook->Delete(old);
            // The row goes together with its entry, as its pointer must not be used any more.
            // takeItem only takes the item out of the list, so deleting it is left to the caller.
            delete AddrLsb->takeItem(index);
            entry = AddressBook->Add(text);
            if (!entry) {
                errorBox(limitText());
                updateCountLabel();
                return;
            }
            auto* fresh = new QListWidgetItem;
            fillItem(fresh, entry, AddressBook->DisplayName(entry));
            AddrLsb->addItem(fresh);
            // Sorting may have put the new row anywhere, and -1 makes the search below go by
            // entry.
            index = -1;
        } else {
            entry = old;
            AddressBook->UpdateText(entry, text);
        }
    }
    // Sharing a name changes how the partner's row is drawn too, so the whole list is rebuilt when
    // the entry shares its name now or did before. Otherwise only the count can have changed.
    if (entry->SharesKey || sharedBefore) ShowEntries();
    else updateCountLabel();
    ClearEntrySelection();
    // An updated entry usually still stands at its old index; after a rebuild or an insertion it
    // has to be searched for.
    const int row = index >= 0 && entryAt(index) == entry ? index : rowOf(entry);
    selectRow(row);
    CurrentEntryIndex = row;
    // False, because saving alone does not paste; SaveAddrBtnClick hands the address on itself.
    AddrLsbClick(false);
    frm_.repaintPad();
}

void TAddressBookPanel::OfferToSaveEntry() {
    // A memo with text asks whether to save, and an emptied entry that is in the book asks whether
    // to delete it. A new entry left empty is dropped without a question.
    if (!AddrMemo->toPlainText().trimmed().isEmpty()) {
        if (ask(QStringLiteral("Save changes to the address entry?")) == QMessageBox::Yes)
            SaveEntryText(AddrMemo->toPlainText(), NewEntryPending ? -1 : CurrentEntryIndex);
    } else if (!NewEntryPending && CurrentEntryIndex >= 0 && CurrentEntryIndex < AddrLsb->count()) {
        if (ask(QStringLiteral("Delete the empty address entry?")) == QMessageBox::Yes) {
            AddressBook->Delete(entryAt(CurrentEntryIndex));
            delete AddrLsb->takeItem(CurrentEntryIndex);
            CurrentEntryIndex = -1;
            updateCountLabel();
        }
    }
    EndEntryEdit();
}

void TAddressBookPanel::SaveAddrBtnClick() {
    frm_.PadActive = false;
    const QString text = AddrMemo->toPlainText();
    // This turns Save off, so that the AddrLsbClick within SaveEntryText does not ask about the
    // edit being saved. The text was read into a variable before that.
    EndEntryEdit();
    if (!text.trimmed().isEmpty()) {
        SaveEntryText(text, NewEntryPending ? -1 : CurrentEntryIndex);
        NewEntryPending = false;
        ClearEntryChanged();
        AddrLsbClick(false);
        // A press of Save also counts as choosing the address, unlike the save question on a
        // change of rows.
        handOver(frm_, bookText(text), selectedCount());
    } else if (NewEntryPending) {
        // An empty new entry was never in the book, so clearing the memo and the pending mark is
        // enough.
        ClearEntryChanged();
        setMemoText({});
        NewEntryPending = false;
    } else if (CurrentEntryIndex >= 0 && CurrentEntryIndex < AddrLsb->count()) {
        if (ask(QStringLiteral("Delete the empty address entry?")) == QMessageBox::Yes) {
            AddressBook->Delete(entryAt(CurrentEntryIndex));
            delete AddrLsb->takeItem(CurrentEntryIndex);
            if (AddrLsb->count() == 0) {
                CurrentEntryIndex = -1;
                setMemoText({});
                NewEntryPending = true;
            } else {
                // Deleting the last of 5 rows leaves index 4 with a count of 4, so it steps back
                // to 3. Elsewhere the row that moved up takes the place.
                if (CurrentEntryIndex >= AddrLsb->count()) CurrentEntryIndex = AddrLsb->count() - 1;
                selectRow(CurrentEntryIndex);
                AddrLsbClick(false);
            }
            updateCountLabel();
        } else {
            // On a refusal the entry stays, and its stored text comes back into the emptied memo.
            setMemoText(AddressBook->ReadText(entryAt(CurrentEntryIndex)));
        }
        ClearEntryChanged();
    }
    AddrMemo->moveCursor(QTextCursor::Start);
    AddrMemo->setFocus();
}

void TAddressBookPanel::NewAddrBtnClick() {
    frm_.PadActive = false;
    // An unsaved edit is saved here without a question. Save is turned off first, for the same
    // reason as in offerToSaveKeepingRow.
    if (saveEnabled()) {
        ClearEntryChanged();
        SaveEntryText(AddrMemo->toPlainText(), NewEntryPending ? -1 : CurrentEntryIndex);
    }
    // Remembered for CancelAddrBtnClick, which goes back to this row when the new entry is given
    // up.
    if (CurrentEntryIndex >= 0) PreviousEntryIndex = CurrentEntryIndex;
    CurrentEntryIndex = -1;
    ClearEntrySelection();
    // Ctrl held at the press keeps the memo's text as the start of the new entry. The flag is
    // cleared at once, so that it holds for one press.
    const bool keep = ctrlOnNewPress;
    ctrlOnNewPress = false;
    if (!keep) setMemoText({});
    AddrMemo->setFocus();
    // Set only now, because the save above runs AddrLsbClick, which clears it.
    NewEntryPending = true;
    BeginEntryEdit();
    // a copied text is an entry not yet in the book
    if (keep && !AddrMemo->toPlainText().isEmpty()) MarkEntryChanged();
}

void TAddressBookPanel::NewAndDuplicateEntryClick() {
    // Taken first, since NewAddrBtnClick empties the memo.
    const QString text = AddrMemo->toPlainText();
    NewAddrBtnClick();
    AddrMemo->setPlainText(text);  // a change: Save is enabled
}

void TAddressBookPanel::CancelAddrBtnClick() {
    // Three cases in order: a current entry gets its stored text back; after New, where the
    // current index is -1, the previous row returns; with neither, the memo is emptied. If row 3
    // was current when New was pressed, Cancel selects row 3 again.
    if (AddressBook && CurrentEntryIndex >= 0 && CurrentEntryIndex < AddrLsb->count()) {
        setMemoText(AddressBook->ReadText(entryAt(CurrentEntryIndex)));
        selectRow(CurrentEntryIndex);
    } else if (AddressBook && PreviousEntryIndex >= 0 && PreviousEntryIndex < AddrLsb->count()) {
        CurrentEntryIndex = PreviousEntryIndex;
        // The new entry is given up, so the next save must replace this row and not add another.
        NewEntryPending = false;
        setMemoText(AddressBook->ReadText(entryAt(CurrentEntryIndex)));
        selectRow(CurrentEntryIndex);
    } else {
        setMemoText({});
    }
    AddrMemo->moveCursor(QTextCursor::Start);
    AddrMemo->setFocus();
    EndEntryEdit();
}

void TAddressBookPanel::RotateNameBtnClick() {
    frm_.PadActive = false;
    // Settles an unsaved edit first and brings CurrentEntryIndex in line with the selection,
    // without handing the address on.
    AddrLsbClick(false);
    if (CurrentEntryIndex < 0 || !AddressBook) return;
    AddrLsb->setUpdatesEnabled(false);
    TAddressBookEntry* current = entryAt(CurrentEntryIndex);
    // The entries are noted and not the items, because ShowEntries makes the items anew.
    std::vector<TAddressBookEntry*> chosen;
    for (QListWidgetItem* item : AddrLsb->selectedItems()) chosen.push_back(entryOf(item));
    for (TAddressBookEntry* e : chosen) AddressBook->RotateName(e);
    ShowEntries();
    // A rotated name may sort elsewhere, so the entry that was current is looked up again. It
    // alone is selected afterwards, even if several names were rotated.
    const int row = rowOf(current);
    selectRow(row);
    CurrentEntryIndex = row;
    AddrLsb->setUpdatesEnabled(true);
}

void TAddressBookPanel::DeleteSelectedEntries() {
    frm_.PadActive = false;
    const QList<QListWidgetItem*> chosen = AddrLsb->selectedItems();
    if (chosen.isEmpty() || !AddressBook) return;
    const QString question = chosen.size() == 1 ? QStringLiteral("Delete the selected address entry?")
                                                : QStringLiteral("Delete the selected address entries?");
    if (ask(question) != QMessageBox::Yes) return;
    // Otherwise the AddrLsbClick below would offer to save the text of an entry that is gone.
    ClearEntryChanged();
    bool partnerLeft = false;
    std::vector<int> rows;
    for (int i = 0; i < AddrLsb->count(); ++i)
        if (AddrLsb->item(i)->isSelected()) rows.push_back(i);
    for (int row : rows) {
        TAddressBookEntry* e = entryAt(row);
        // Read before each deletion, while the entry is still in the book. A size of 2 means that
        // one partner will be left alone: of three entries sharing a name, deleting two gives 3
        // and then 2, so the flag is set.
        partnerLeft |= AddressBook->SharedKeyList(e).size() == 2;
        AddressBook->Delete(e);
    }
    const int deleted = int(rows.size());
    if (partnerLeft) {
        ShowAddressBook();  // the remaining partner goes back to a one-line row
    } else {
        // Taken from the bottom up, so that the smaller row numbers stay right: with rows 2 and 5
        // chosen, 5 goes first and 2 still means the same row.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete AddrLsb->takeItem(*it);
        PreviousEntryIndex = -1;
        if (AddrLsb->count() == 0) {
            CurrentEntryIndex = -1;
            setMemoText({});
            NewEntryPending = true;
        } else {
            // Moves up by the number deleted and stays within the list: with 10 rows, index 5 and
            // 2 deleted, it becomes 3, where 7 would be the highest. An index of -1 ends at 0.
            CurrentEntryIndex = std::clamp(CurrentEntryIndex - deleted, 0, AddrLsb->count() - 1);
            selectRow(CurrentEntryIndex);
            AddrLsbClick(false);
        }
    }
    updateCountLabel();
}

void TAddressBookPanel::ClearEntrySelection() { AddrLsb->clearSelection(); }

// ---- the Address Book menu

void TAddressBookPanel::UpdateAddressMenu() {
    // EndEntryEdit calls this from the constructor, when installAddressBookCommands has not yet
    // made the actions.
    if (!ViewAddressBookAction) return;
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm_)) {
        // a plug-in's view counts as holding text
        InsertReturnAddressAction->setEnabled(!frm_.settings.defaultReturnAddress.isEmpty());
        frm_.CheckAddress1->setEnabled(memoEditable());
        // The plug-in's view must have some text selected, as that selection is what the command
        // stores.
        AddToBookAction->setEnabled(AddressBook && !pluginSelection(p).isEmpty());
        for (QAction* a : {ImportAction, ExportAction, frm_.PCPostageMM}) a->setEnabled(bool(AddressBook));
        return;
    }
    // From these lists, i counts the address objects, j the text objects, k the variable text
    // objects, and l the objects that can take a return address.
    const auto all = engine().EnumLabelObjects();
    const auto variable = engine().EnumVariableObjects();
    const int k = int(ofKind(variable, {labelengine::KindText}).size());
    const int l = int(ofKind(all, {labelengine::KindText, labelengine::KindAddress, labelengine::KindCurvedText}).size());
    const int i = int(ofKind(all, {labelengine::KindAddress}).size());
    const int j = int(ofKind(all, {labelengine::KindText}).size());
    InsertReturnAddressAction->setEnabled(!frm_.settings.defaultReturnAddress.isEmpty() && l > 0);
    // the menu's Check Address (the label's refresh sets the toolbar's)
    frm_.CheckAddress1->setEnabled(i > 0 || memoEditable());
    if (!AddressBook) {
        for (QAction* a : {AddToBookAction, ImportAction, ExportAction, frm_.PCPostageMM}) a->setEnabled(false);
        return;
    }
    // The last case is a label whose one text object is not variable; the command takes that text
    // as its last resort. A label with two such texts and no address leaves the item disabled.
    AddToBookAction->setEnabled(i > 0 || k > 0 || (i == 0 && k == 0 && j == 1));
    for (QAction* a : {ImportAction, ExportAction, frm_.PCPostageMM}) a->setEnabled(true);
}

bool TAddressBookPanel::addTextOnce(const QString& text) {
    if (!AddressBook || text.trimmed().isEmpty()) return false;
    const QString t = bookText(text);
    // The search uses the book's own form of the text, so other line ends or blanks around the
    // address do not make a duplicate.
    if (AddressBook->Find(t)) return false;
    SaveEntryText(t, -1);
    return true;
}

// Stores an address from the view in the book. With a plug-in active that is its selected text;
// otherwise it is the text of the object under the right click, or of one chosen here.
void TAddressBookPanel::AddrBookAddAddrFromLabelActionExecute(QAction* source) {
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm_)) {
        addTextOnce(pluginSelection(p));
        return;
    }
    Handle h = taggedObject(source);
    if (h == kNoObject) {
        // Variable address objects come first, then variable texts, and last the label's only text
        // even if it is not variable. With two or more in the group that applies, the user is
        // asked.
        const auto variable = engine().EnumVariableObjects();
        const auto addresses = ofKind(variable, {labelengine::KindAddress});
        const auto texts = ofKind(variable, {labelengine::KindText});
        const auto allTexts = ofKind(engine().EnumLabelObjects(), {labelengine::KindText});
        if (addresses.size() >= 2)
            h = chooseObject(frm_, QStringLiteral("Select Object Text to Add"), QStringLiteral("Copy From:"), addresses, 124);
        else if (addresses.size() == 1)
            h = addresses.front().handle;
        else if (texts.size() >= 2)
            h = chooseObject(frm_, QStringLiteral("Select Object Text to Add"), QStringLiteral("Copy From:"), texts, 124);
        else if (texts.size() == 1)
            h = texts.front().handle;
        else if (allTexts.size() == 1)
            h = allTexts.front().handle;
    }
    if (h == kNoObject) return;
    addTextOnce(ObjectPlainText(h));
}

void TAddressBookPanel::InsertDefaultRetAddrActionExecute(QAction* source) {
    // The setting keeps its lines separated by "|": "A|B" becomes A and B on two lines.
    const QString text = frm_.settings.defaultReturnAddress.split(u'|').join(QStringLiteral("\r\n")).trimmed();
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm_)) {
        p->OnInsertDefaultAddress(text);
        return;
    }
    Handle h = kNoObject;
    // An object open in the text editor is the target before any tagged one. Its handle is read
    // before the editor closes, and the editor closes before the object's text is replaced.
    if (frm_.RTFEditor()->isOpen()) {
        h = frm_.RTFEditor()->object;
        frm_.handler().CloseTextEditor(false);
    }
    if (h == kNoObject) h = taggedObject(source);
    if (h == kNoObject) {
        const auto all = engine().EnumLabelObjects();
        // Texts and curved texts come first; address objects are offered only on a label without
        // either.
        auto candidates = ofKind(all, {labelengine::KindText, labelengine::KindCurvedText});
        if (candidates.empty()) candidates = ofKind(all, {labelengine::KindAddress});
        h = chooseObject(frm_, QStringLiteral("Select Object to Insert Text"), QStringLiteral("Paste To:"), candidates);
    }
    labelengine::ObjectAttributes attr;
    if (h == kNoObject || !engine().GetAttributesEx(h, attr)) return;
    if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) {
        a->format.text = text;
        // The new text is plain, so the object must no longer be marked as holding rich text.
        a->format.richText = labelengine::kFalse;
        SetAddressAttributes(h, attr);
    } else {
        if (auto* t = std::get_if<labelengine::TextObjAttr>(&attr)) {
            t->format.text = text;
            t->format.richText = labelengine::kFalse;
        } else if (auto* c = std::get_if<labelengine::CircTextObjAttr>(&attr)) {
            c->text = text;
        } else {
            return;
        }
        // Here the engine's modified state is left as the call makes it, while the address branch
        // keeps an unmodified label unmodified.
        engine().SetAttributesEx(h, attr);
    }
    frm_.repaintPad();
}

void TAddressBookPanel::FixedAddress1Click() {
    QAction* item = frm_.FixedAddress1;
    const Handle h = taggedObject(item);
    labelengine::LabelObjectInfo info;
    info.handle = h;
    labelengine::ObjectAttributes attr;
    if (h == kNoObject || !engine().GetInfo(info) || !engine().GetAttributesEx(h, attr)) return;
    auto* a = std::get_if<labelengine::AddrObjAttr>(&attr);
    if (!a) return;
    // The click has already switched the tick, so this is the state the user wants now.
    const bool fixed = item->isChecked();
    a->fixed = fixed ? labelengine::kTrue : labelengine::kFalse;
    engine().SetAttributesEx(h, attr);
    // A fixed address takes no more pastes, so its name leaves the targets. A released one goes to
    // the end of the list, and the check keeps it from standing there twice.
    if (fixed) frm_.PasteTargets.removeAll(info.name);
    else if (!frm_.PasteTargets.contains(info.name)) frm_.PasteTargets << info.name;
    frm_.UpdatePasteButton();
}

void TAddressBookPanel::AddrBookExportActionExecute() {
    const auto refocus = qScopeGuard([this] { focusPlugIn(frm_); });
    if (!AddressBook) return;
    const QString path = fileDialog(true, QStringLiteral("Export Address Book..."), QStringLiteral("csv"),
                                    {QStringLiteral("Comma Separated (*.csv *.txt)")});
    if (path.isEmpty()) return;
    // Asked before writing, so that an edit the user accepts is in the exported file.
    if (saveEnabled()) OfferToSaveEntry();
    try {
        // An AppError is shown as a message, and the open book stays in use.
        AddressBook->ExportText(path, listSeparator());
    } catch (const AppError& e) {
        errorBox(e.description);
    }
}

void TAddressBookPanel::AddrBookImportActionExecute() {
    const auto refocus = qScopeGuard([this] { focusPlugIn(frm_); });
    if (!AddressBook) return;
    const QString path = fileDialog(false, QStringLiteral("Import Address Book..."), QStringLiteral("csv"),
                                    {QStringLiteral("Comma Separated (*.csv *.txt)"), QStringLiteral("All Files (*)")});
    if (path.isEmpty()) return;
    TImportFrm wizard(&frm_);
    wizard.ImportFileName = path;
    wizard.separator = listSeparator();
    // Unless the user chose before, names are split last name first except in the European and
    // second-region modes.
    const int remembered = frm_.settings.importAddressAsIs;
    const bool usual = !pexaGlobals().EuroMode && !pexaGlobals().RegionMode2;
    // A remembered 0 ticks the box and 1 clears it; any other value means no choice yet, and the
    // mode decides.
    wizard.LastNameFirstChk->setChecked(remembered == 0 || (remembered != 1 && usual));
    if (mainFrmDialogs().exec(wizard) == QDialog::Accepted) {
        // the box splits the imported names; the entries added afterwards split as the file's kind has it
        const bool kindSplits = AddressBook->SplitNames;
        // Set only while the import runs and put back right after it.
        AddressBook->SplitNames = wizard.LastNameFirstChk->isChecked();
        TAddrImportProgressFrm progress(wizard, *AddressBook, &frm_);
        progress.exec();
        AddressBook->SplitNames = kindSplits;
        // A count of zero brings no message.
        const int n = progress.count();
        if (n == 1) infoBox(QStringLiteral("Imported 1 record successfully."));
        else if (n > 1) infoBox(QStringLiteral("Imported %1 records successfully.").arg(n));
        // The import works on the book and not on the list, so the rows are filled in again from
        // it.
        ShowAddressBook();
    }
    // From here on the setting is 0 or 1, so the default by mode applies only until the wizard has
    // been shown once.
    frm_.settings.importAddressAsIs = wizard.LastNameFirstChk->isChecked() ? 0 : 1;
}

// ---- installing

void connectAddressServices(TAddressBookPanel& panel, AddressServices& services) {
    // The services keep this bare pointer, so they must not be called once the panel is gone.
    TAddressBookPanel* p = &panel;
    services.memoEditable = [p] { return p->memoEditable(); };
    services.memoText = [p] { return p->AddrMemo->toPlainText(); };
    // Writes to the memo directly and not through setMemoText, so the text counts as an edit and
    // enables Save.
    services.setMemoText = [p](const QString& text) {
        p->AddrMemo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    };
    services.chosenEntries = [p] { return p->selectedTexts(); };
}

// The window passed makes no difference, as one panel is kept for the whole process; null until it
// is installed.
TAddressBookPanel* addressBookPanel(TMainFrm&) { return installedPanel(); }

TAddressBookPanel* installAddressBookCommands(TMainFrm& frm) {
    auto* panel = new TAddressBookPanel(frm);
    installedPanel() = panel;
    frm.AddrBookSplitter->addWidget(panel);
    frm.AddrBookSplitter->setStretchFactor(1, 0);
    // the splitter leaves the pad at least the panel's minimum height
    frm.PadScrollBox->setMinimumHeight(panel->minimumHeight());
    // the window's least height is the label view's: a window made shorter closes the book
    frm.AddrBookSplitter->setMinimumHeight(frm.labelViewMinimumHeight());

    // the Address Book menu, built anew over the window's items
    QMenu* menu = frm.AddressMenu;
    // Kept before the menu is emptied, as the same action goes back in further down.
    QAction* check = frm.CheckAddress1;
    // removeAction only detaches the actions and does not delete them, so those the window still
    // uses live on.
    for (QAction* a : menu->actions()) menu->removeAction(a);
    const auto item = [&](const QString& caption, const char* name, std::function<void()> run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        // With the panel as context, the connection ends when the panel is destroyed.
        QObject::connect(a, &QAction::triggered, panel, std::move(run));
        return a;
    };
    panel->ViewAddressBookAction =
        item(QStringLiteral("View &Address Book"), "AddrBookOpenAction", [panel] { panel->AddrBookOpenActionExecute(); });
    panel->ViewAddressBookAction->setCheckable(true);
    panel->AddrBookSelectAction =
        item(QStringLiteral("&Open..."), "AddrBookSelectAction", [panel] { panel->AddrBookSelectActionExecute(); });
    panel->AddrBookNewAction =
        item(QStringLiteral("&New..."), "AddrBookNewAction", [panel] { panel->AddrBookNewActionExecute(); });
    menu->addSeparator();
    // The menu has no object under the mouse, so null is passed and the command chooses one
    // itself.
    panel->AddToBookAction = item(QStringLiteral("&Save to Address Book"), "AddrBookAddAddrFromLabelAction",
                                  [panel] { panel->AddrBookAddAddrFromLabelActionExecute(nullptr); });
    panel->AddToBookAction->setToolTip(QStringLiteral("Add address to Address Book"));
    menu->addAction(check);
    panel->InsertReturnAddressAction = item(QStringLiteral("Insert &Default Return Address"), "InsertDefaultRetAddrAction",
                                            [panel] { panel->InsertDefaultRetAddrActionExecute(nullptr); });
    menu->addSeparator();
    panel->ImportAction = item(QStringLiteral("&Import..."), "AddrBookImportAction", [panel] { panel->AddrBookImportActionExecute(); });
    panel->ExportAction = item(QStringLiteral("&Export..."), "AddrBookExportAction", [panel] { panel->AddrBookExportActionExecute(); });
    menu->addSeparator();
    menu->addAction(frm.PCPostageMM);  // the Internet Postage submenu
    // the hidden "New Entry Operation: Copy, New, then Paste" (Ctrl+Shift+N)
    QAction* duplicate = frm.NewAndDuplicateEntry;
    duplicate->setText(QStringLiteral("New Entry Operation: Copy, New, then Paste"));
    QObject::connect(duplicate, &QAction::triggered, panel, [panel] {
        if (!panel->isHidden()) panel->NewAndDuplicateEntryClick();
    });
    // Off until the panel is shown; AddrBookOpenActionExecute switches it along with the panel.
    duplicate->setEnabled(false);
    // The action is in no menu, and a shortcut works only for an action that belongs to a widget.
    frm.addAction(duplicate);
    // The label or a plug-in's selection may have changed since the last time, so the items are
    // set anew at each opening.
    QObject::connect(menu, &QMenu::aboutToShow, panel, [panel] { panel->UpdateAddressMenu(); });

    // the right-click items
    const auto wire = [&frm](QAction* a, std::function<void()> run) {
        QObject::connect(a, &QAction::triggered, &frm, std::move(run));
    };
    // The commit comes first, so that text still being typed on the label is part of what gets
    // stored.
    wire(frm.AddtoAddressBook1, [&frm, panel] {
        frm.handler().CommitTextEditor();
        panel->AddrBookAddAddrFromLabelActionExecute(frm.AddtoAddressBook1);
    });
    // No commit here, because the command looks for an editor that is still open and takes its
    // object as the target.
    wire(frm.InsertDefaultReturnAddress1, [&frm, panel] { panel->InsertDefaultRetAddrActionExecute(frm.InsertDefaultReturnAddress1); });
    wire(frm.FixedAddress1, [panel] { panel->FixedAddress1Click(); });

    // Through these hooks the window asks about the book and runs its commands without holding the
    // panel itself. They capture the panel's pointer and depend on it staying alive.
    frm.addressBookHooks.bookOpen = [panel] { return bool(panel->AddressBook); };
    frm.addressBookHooks.showing = [panel] { return !panel->isHidden(); };
    frm.addressBookHooks.viewCommand = [panel] { panel->AddrBookOpenActionExecute(); };
    frm.addressBookHooks.bookFile = [panel] { return panel->AddressBook ? panel->AddressBook->FileName : QString(); };
    frm.addressBookHooks.offerToSave = [panel] {
        if (panel->saveEnabled()) panel->OfferToSaveEntry();
    };
    frm.addressBookHooks.padPressed = [](Qt::MouseButton) {};

    // the book of the last session; a start for automation or with a command line leaves it closed
    const QString last = frm.settings.addressBook;
    const bool ownStart = !frm.AutomationStart && frm.options().parameters.isEmpty();
    // Opening a book also shows the panel. If it was closed in the last session, the command runs
    // once more to hide it again, and the book stays loaded.
    if (ownStart && !last.isEmpty() && QFileInfo::exists(last) && panel->OpenAddressBook(last, false, false) &&
        !frm.settings.showAddressBook)
        panel->AddrBookOpenActionExecute();
    panel->UpdateAddressMenu();
    return panel;
}

}  // namespace labeldesigner
