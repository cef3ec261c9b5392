#pragma once
// The register of archived documents DocumentiPassivi (DbStoricoCassa): one row per document
// picture of a supplier, a customer or the business itself, read and written without a window.
// The archive window and the tests go through these functions.
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The party of a document, told by the sign of its code.
enum class PartyKind { Supplier = 0, Customer = 1, Business = 2 };
PartyKind partyKindOf(qint32 code);

struct ArchivedDocument {
    qint32 id = 0;  // IdDocPassivo; 0 while not stored
    qint32 partyCode = 0;
    int kind = 1;   // 0 delivery note, 1 invoice, 2 other
    QDate date, dueDate;
    QString number, path, notes;
    platform::Currency total;
    bool totalNull = false;  // TotaleDoc stored Null (an older row): no total to show
};

// Every document, newest date first (one date: as stored).
std::vector<ArchivedDocument> archivedDocuments();
std::optional<ArchivedDocument> archivedDocument(qint32 id);
// Gives a row stored without its key (a goods load's document, as loads filed them before they
// gave one) the row's own, as every writer now does; the number of rows keyed.
int keyUnkeyedDocuments();
// Adds the document (id 0, or an id whose row is gone) or rewrites its row, in one unit; the key.
qint32 storeArchivedDocument(const ArchivedDocument& d);

// The kind's word in the kind list (the keywords "Fattura" and "DDT", translated "Altro") and in
// the document lists (translated "Utente" for other); the kind of a word of the kind list.
QString documentKindWord(int kind);
QString documentKindListWord(int kind);
int documentKindOfWord(const QString& word);

// The party's name: the supplier's or the customer's from the in-memory tables, empty for the
// business itself and for a code the tables do not hold.
QString partyName(qint32 code);
// The cells of a document's row in the three lists (10 columns).
QStringList documentCells(const ArchivedDocument& d);

// The number of the next scanned page, from Progressivi.ProgressivoImgDoc (a null counts as 0)
// in one unit; 1, with nothing written, when the table has no row.
qint64 takeScanNumber();
// The station's next archive number: Liste.ini [Progressivi] DocOttico plus one, written at once.
qint64 takeArchiveNumber();

// The archived copy's file name: the party's name, "_", the number and ".jpg" ("_n.jpg" for the
// business itself); the name made fit to be one path component ("..", separators and drive marks
// become "_").
QString archiveFileName(const QString& partyName, qint64 number);
