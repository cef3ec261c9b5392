#pragma once
// The address-book panel under the label editor and the Address Book menu. The panel shows one
// address book (.dal) or data list (.ddl): the sorted entries on the left (two-line rows for
// entries sharing a name), the current entry in a memo on the right with Save, New and Cancel.
// Choosing an entry puts it into the label's next paste target. The menu moves addresses between
// label and book (Save to Address Book, Insert Default Return Address, Fixed Address) and
// exchanges a book with delimited text files (Import, Export).
//
// States of the memo: browsing (read-only, grey), editing (after a key or a double click),
// new entry pending (after New). Save is enabled exactly when the memo changed since the entry
// was shown or saved; Esc while editing is Cancel.
#include "labeldesigner/common/customcontrols.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolButton;
class QAction;

namespace labeldesigner {

class TAddressBook;
struct TAddressBookEntry;
class TMainFrm;

// The memo: Esc while editable runs Cancel, a key while read-only starts editing.
class TAddressMemo : public QPlainTextEdit {
public:
    explicit TAddressMemo(QWidget* parent = nullptr);
    std::function<void()> onEscape, onBeginEdit, onFocusIn;
    // The most characters the memo takes, a line break counting two (as the book stores it): what
    // is typed or pasted past it is left out.
    int maxLength = 300;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

class TAddressBookPanel : public QWidget {
public:
    explicit TAddressBookPanel(TMainFrm& frm);
    ~TAddressBookPanel() override;

    // controls
    QWidget* AddrBookTopPanel;
    QLabel* AddrBookTypePanel;
    QLabel* AddrBookTitlePanel;
    QToolButton* AddrBookTitleBtn;
    TMARLOXPopupMenu* AddrBookTitlePM;  // reports its close
    QListWidget* AddrLsb;
    QLabel* AddrLsbCountLbl;
    QPushButton* RotateNameBtn;
    QLabel* AddrMemoLbl;
    TAddressMemo* AddrMemo;
    QPushButton *SaveAddrBtn, *NewAddrBtn, *CancelAddrBtn, *EditAddrBtn;

    // state
    std::unique_ptr<TAddressBook> AddressBook;
    int CurrentEntryIndex = -1;
    int PreviousEntryIndex = -1;
    bool NewEntryPending = false;
    bool ctrlOnNewPress = false;
    bool memoEditable() const { return !AddrMemo->isReadOnly(); }
    bool saveEnabled() const;

    // the panel
    void AddrBookOpenActionExecute();   // shows or hides the panel (opens a book first)
    void AddrBookSelectActionExecute();  // "Open Address Book..."
    void AddrBookNewActionExecute();     // "Save New Address Book As..."
    bool OpenAddressBook(const QString& path, bool create, bool replace);
    void ShowAddressBook();
    void ShowEntries();
    void SetAddressBookTitle(const QString& title);
    void AddrBookTitlePMPopup();
    void AddrBookTitleBtnClick();  // also the title panel's click
    void OpenBookFromTitleMenu(const QString& caption);
    void updateCountLabel();
    // list and memo
    void AddrLsbClick(bool fromList);
    void BeginEntryEdit();
    void EndEntryEdit();
    void MarkEntryChanged();
    void ClearEntryChanged();
    void SaveEntryText(const QString& text, int index);
    void OfferToSaveEntry();
    void SaveAddrBtnClick();
    void NewAddrBtnClick();
    void NewAndDuplicateEntryClick();
    void CancelAddrBtnClick();
    void RotateNameBtnClick();
    void DeleteSelectedEntries();
    void ClearEntrySelection();
    int selectedCount() const;
    QStringList selectedTexts() const;  // full texts of the selected entries, in list order
    TAddressBookEntry* entryAt(int row) const;
    int rowOf(TAddressBookEntry* entry) const;
    void selectRow(int row);

    // the Address Book menu
    void UpdateAddressMenu();
    void AddrBookAddAddrFromLabelActionExecute(QAction* source);
    void InsertDefaultRetAddrActionExecute(QAction* source);
    void FixedAddress1Click();
    void AddrBookExportActionExecute();
    void AddrBookImportActionExecute();
    // Adds a text as a new entry unless an entry holds exactly it; true when added.
    bool addTextOnce(const QString& text);

    QAction *ViewAddressBookAction = nullptr, *AddrBookSelectAction = nullptr, *AddrBookNewAction = nullptr,
            *AddToBookAction = nullptr, *InsertReturnAddressAction = nullptr, *ImportAction = nullptr,
            *ExportAction = nullptr;
    int importLastNameFirst = -1;  // the wizard's remembered choice: -1 none, 0 checked, 1 unchecked


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillItem(QListWidgetItem* item, TAddressBookEntry* entry, const QString& listText);
    void setMemoText(const QString& text);
    void offerToSaveKeepingRow();
    // `resizable` false: the dialog keeps the size it opens with; `newName`: an open dialog takes
    // the name of a file not there yet too.
    QString fileDialog(bool save, const QString& title, const QString& defaultExtension, const QStringList& filters,
                       bool resizable = true, bool newName = false);
    TMainFrm& frm_;
    bool changed_ = false;
    bool settingText_ = false;
    QString moreItemText_;
};

struct AddressServices;
// The address services (Check Address, Internet postage) reach the memo and the chosen entries.
void connectAddressServices(TAddressBookPanel& panel, AddressServices& services);

// Gives the window its address-book panel and Address Book menu.
TAddressBookPanel* installAddressBookCommands(TMainFrm& frm);
TAddressBookPanel* addressBookPanel(TMainFrm& frm);  // the installed panel, or none

}  // namespace labeldesigner
