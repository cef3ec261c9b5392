#pragma once
// `TAddressBook`: one open address book (.dal) or data list (.ddl) file. Every live record is an
// entry (its offset and search key) in a text-keyed hash table; records are read and written in
// the file one at a time. Loading repairs damage and drops free records by rewriting the file
// through "<name>.~da", renamed over the book.
//
//   TAddressBook book;
//   book.SetCompanyWords(...);                      // settings, upper case
//   if (!book.Open(path, true, false)) return;      // shows "Failed to open address book: ..."
//   TAddressBookEntry* e = book.Add("John Smith\r\n1 Main St");
//   book.DisplayName(e);                            // "Smith, John"
#include <QFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "labeldesigner/addressbook/addressrecord.h"
#include "labeldesigner/addressbook/namesplit.h"
#include "labeldesigner/common/container.h"

namespace labeldesigner {

struct TAddressBookEntry {
    int Offset = 0;
    QString Key;
    bool SharesKey = false;
};

class TAddressBook {
public:
    static constexpr int kMaxEntries = 10000;

    TAddressBook();
    virtual ~TAddressBook();
    TAddressBook(const TAddressBook&) = delete;
    TAddressBook& operator=(const TAddressBook&) = delete;

    void SetDelimiter(QChar d) { Delimiter = d; }
    void SetCompanyWords(const QString& text);
    void SetSalutations(const QString& text);
    void SetHonoraries(const QString& text);

    virtual bool Open(const QString& path, bool create, bool overwrite);
    TAddressBookEntry* Add(const QString& text);
    bool Delete(TAddressBookEntry* entry);
    bool UpdateText(TAddressBookEntry* entry, const QString& text);
    QString RotateName(TAddressBookEntry* entry);
    TAddressBookEntry* Find(const QString& text);
    // The entries sharing the entry's key, empty when the key is unique.
    std::vector<TAddressBookEntry*> SharedKeyList(TAddressBookEntry* entry);
    QString ReadText(TAddressBookEntry* entry);
    QString SecondLine(TAddressBookEntry* entry);
    QString DisplayName(TAddressBookEntry* entry);
    QString DisplayNameOf(const QString& text) const;
    TAddressBookEntry* First(QString* displayName = nullptr);
    TAddressBookEntry* Next(QString* displayName = nullptr);
    // One line per entry: the display name and the text's further lines, quoted, separated by the
    // list separator. Throws AppError on an I/O failure.
    void ExportText(const QString& path, QChar listSeparator = ',');

    int Count = 0;
    bool SplitNames = false;
    QChar Delimiter = '|';
    QString FileName;
    int EndPos = 0;
    bool isOpen() const { return file_.isOpen(); }
    // The split of a first line as the book does it (the name rules, or the whole line).
    std::pair<QString, QString> splitFirstLine(const QString& firstLine) const;

    // Shows the open failure; the designer installs its message box, tests a recorder.
    static std::function<void(const QString&)>& errorBox();

private:
    using Slot = std::vector<TAddressBookEntry*>;
    void load();
    bool rewrite(const std::vector<TAddressBookEntry*>& order);
    void close();
    void discardEntries();
    void index(TAddressBookEntry* e);
    void unindex(TAddressBookEntry* e);
    QByteArray readRecord(int offset);
    bool writeRecord(int offset, const QByteArray& rec);
    static QString keyOf(const AddressFields& f);
    TAddressBookEntry* enumerate(bool first, QString* displayName);

    NameWords words_;
    OrderedHashTable<QByteArray, Slot> Index;
    std::vector<int> FreeRecords;
    QFile file_;
    // enumeration inside a shared-key list
    const Slot* iterSlot_ = nullptr;
    size_t iterPos_ = 0;
};

}  // namespace labeldesigner
