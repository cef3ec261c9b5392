#pragma once
// The address import windows, laid out for a touch screen: the import wizard `TImportFrm`, the
// import progress `TAddrImportProgressFrm` and the list load progress `TLoadDataProgressFrm`.
// Their work is addressimport.h's; messages go through `messageBox` (the designer installs its
// own; tests record them).
#include <QDialog>
#include <QFile>
#include <functional>
#include <memory>

#include "labeldesigner/addressbook/addressimport.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace labeldesigner {

class TAddressBook;
struct TAddressBookEntry;

std::function<void(const QString&)>& importMessageBox();

class TImportFrm : public QDialog {
public:
    explicit TImportFrm(QWidget* parent = nullptr);
    ~TImportFrm() override;
    QString ImportFileName;
    QChar separator = ',';

    QListWidget* lbFields;
    QPushButton* Button2;  // "-->"
    QPushButton* Button1;  // "&Auto"
    QTextEdit* reExample;
    QPushButton* PrevBtn;
    QPushButton* NextBtn;
    QCheckBox* LastNameFirstChk;
    QPushButton* buGoImport;
    QPushButton* buCancel;
    QPushButton* HelpBtn;

    // The template after OK.
    const ImportTemplate& importTemplate() const { return template_; }
    void insertField(int row);  // "-->" and a double click
    void autoTemplate();        // "&Auto"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRecord(const QStringList& fields);
    void accept() override;
    void keepPlaceholdersWhole();

    QFile file_;
    std::unique_ptr<ImportBrowser> browser_;
    QStringList fields_;
    ImportTemplate template_;
    int nextPlaceholderId_ = 1;
    bool tracking_ = true;
    int lastCaret_ = 0;
};

class TAddrImportProgressFrm : public QDialog {
public:
    TAddrImportProgressFrm(TImportFrm& wizard, TAddressBook& book, QWidget* parent = nullptr);
    QLabel* ProgressLbl;
    QProgressBar* ProgressBar;
    QPushButton* StopBtn;
    int count() const { return count_; }
    // Runs the import (started on its own once the window shows).
    void run();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TImportFrm& wizard_;
    TAddressBook& book_;
    int count_ = 0;
    bool stop_ = false;
    bool started_ = false;
};

class TLoadDataProgressFrm : public QDialog {
public:
    TLoadDataProgressFrm(TAddressBook* book, QListWidget& list, TAddressBookEntry*& current, QWidget* parent = nullptr);
    QLabel* CountLbl;
    QLabel* TotalCountLbl;
    QProgressBar* ProgressBar;
    void run();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TAddressBook* book_;
    QListWidget& list_;
    TAddressBookEntry*& current_;
    bool filling_ = false;
    bool started_ = false;
};

}  // namespace labeldesigner
