/*
 * Reads and writes the rows of DocumentiPassivi and turns them into the texts of the document
 * lists. One signed party code decides whose document it is, and the names and list cells are
 * derived from it. The counters for scanned pages and for archived files are also taken here, as
 * is the archived file's name. Storing, keying and the scan counter each run in a unit of work
 * that has to be committed.
 */
#include "documents/archive/documentregister.h"

#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/lists/listcolumns.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

using platform::Currency;

namespace {

// fromRow reads these columns by position, so a change of order here must be made there too.
const QString kColumns = QStringLiteral(
    "IdDocPassivo, CodFornitore, TipoDoc, DataDoc, NumeroDoc, TotaleDoc, PathImgDoc, ScadenzaPagamento, NoteDoc");

QDate dateOf(const QVariant& v) {
    if (v.isNull()) return {};
    // The first ten characters are the date part: "2001-02-03T00:00:00" gives 2001-02-03. Text in
    // another form gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

ArchivedDocument fromRow(const QSqlQuery& q) {
    ArchivedDocument d;
    d.id = q.value(0).toInt();
    d.partyCode = q.value(1).toInt();
    // A null kind becomes -1, which documentCells later shows as kind 2.
    d.kind = q.value(2).isNull() ? -1 : q.value(2).toInt();
    d.date = dateOf(q.value(3));
    d.number = q.value(4).toString();
    d.total = centsFromStored(q.value(5));
    d.totalNull = q.value(5).isNull();
    d.path = q.value(6).toString();
    d.dueDate = dateOf(q.value(7));
    d.notes = q.value(8).toString();
    return d;
}

QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

}  // namespace

PartyKind partyKindOf(qint32 code) {
    // Code 12 is supplier 12, -12 is customer 12 and 0 is the business itself.
    return code > 0 ? PartyKind::Supplier : (code < 0 ? PartyKind::Customer : PartyKind::Business);
}

std::vector<ArchivedDocument> archivedDocuments() {
    std::vector<ArchivedDocument> out;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT ") + kColumns +
                                       QStringLiteral(" FROM DocumentiPassivi ORDER BY DataDoc DESC, ID"));
    while (q.next()) out.push_back(fromRow(q));
    return out;
}

std::optional<ArchivedDocument> archivedDocument(qint32 id) {
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM DocumentiPassivi WHERE IdDocPassivo = ?"),
                                       {id});
    if (!q.next()) return std::nullopt;
    return fromRow(q);
}

int keyUnkeyedDocuments() {
    platform::UnitOfWork uow(DbStoricoCassa);
    const int n = uow.scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiPassivi WHERE IdDocPassivo IS NULL")).toInt();
    if (n == 0) return 0;
    // ID is the row's own number, the same value that storeArchivedDocument gives to a new row.
    uow.exec(QStringLiteral("UPDATE DocumentiPassivi SET IdDocPassivo = ID WHERE IdDocPassivo IS NULL"));
    uow.commit();
    return n;
}

qint32 storeArchivedDocument(const ArchivedDocument& d) {
    platform::UnitOfWork uow(DbStoricoCassa);
    // The order serves both statements below; the update only appends the key for its WHERE. The
    // two zeros go to ImponibileDoc and IvaDoc.
    const QVariantList values{dateValue(d.date), d.number, d.partyCode, d.kind, 0.0, 0.0, QVariant::fromValue(d.total), d.path,
                              dateValue(d.dueDate), d.notes};
    qint32 id = d.id;
    // An id whose row is gone counts as new, so the document is inserted and comes back with a
    // different key.
    const bool present = id > 0 && uow.scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiPassivi WHERE IdDocPassivo = ?"), {id}).toInt() > 0;
    if (present) {
        QVariantList p = values;
        p << id;
        uow.exec(QStringLiteral("UPDATE DocumentiPassivi SET DataDoc = ?, NumeroDoc = ?, CodFornitore = ?, TipoDoc = ?, ImponibileDoc = ?, "
                                "IvaDoc = ?, TotaleDoc = ?, PathImgDoc = ?, ScadenzaPagamento = ?, NoteDoc = ? WHERE IdDocPassivo = ?"),
                 p);
    } else {
        const qint64 row = uow.insert(QStringLiteral("INSERT INTO DocumentiPassivi (DataDoc, NumeroDoc, CodFornitore, TipoDoc, ImponibileDoc, "
                                                     "IvaDoc, TotaleDoc, PathImgDoc, ScadenzaPagamento, NoteDoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      values);
        id = qint32(row);
        // The key can be set only after the insert has told the row number. Both statements share
        // one unit, so no row is committed without its key.
        uow.exec(QStringLiteral("UPDATE DocumentiPassivi SET IdDocPassivo = ? WHERE ID = ?"), {id, row});
    }
    uow.commit();
    return id;
}

QString documentKindWord(int kind) {
    if (kind == 0) return parolaChiave(QStringLiteral("DDT"));
    if (kind == 1) return parolaChiave(QStringLiteral("Fattura"));
    return Traduci(QStringLiteral("Altro"));
}

QString documentKindListWord(int kind) { return kind == 2 ? Traduci(QStringLiteral("Utente")) : documentKindWord(kind); }

int documentKindOfWord(const QString& word) {
    // Compared with the words in use now, so the word must come from documentKindWord under the
    // same language and keywords. An unknown word counts as 2.
    if (word == parolaChiave(QStringLiteral("Fattura"))) return 1;
    if (word == parolaChiave(QStringLiteral("DDT"))) return 0;
    return 2;
}

QString partyName(qint32 code) {
    switch (partyKindOf(code)) {
    case PartyKind::Supplier: return CercaCodFornitoreRam(code) > 0 ? CercaCodFornitore(code) : QString();
    // Customers are stored with a negative code, while the tables are searched with the positive
    // one.
    case PartyKind::Customer: return CercaCodClienteRam(-code) > 0 ? shownCustomerName(CercaCodCliente(-code)) : QString();
    case PartyKind::Business: break;
    }
    return QString();
}

QStringList documentCells(const ArchivedDocument& d) {
    const int kind = d.kind >= 0 && d.kind <= 2 ? d.kind : 2;
    // The order is that of the columns built in the archive window, which reads the total from
    // cell 4, the path from cell 7 and the party code from cell 9.
    return {QString::number(d.id),
            d.date.isValid() ? regionalShortDate(d.date) : QString(),
            d.number,
            partyName(d.partyCode),
            d.totalNull ? QString() : amountText(d.total, false),
            documentKindListWord(kind),
            d.notes,
            d.path,
            d.dueDate.isValid() ? regionalShortDate(d.dueDate) : QString(),
            QString::number(d.partyCode)};
}

qint64 takeScanNumber() {
    platform::UnitOfWork uow(DbStoricoCassa);
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Progressivi")).toInt() == 0) return 1;
    // The row stored first carries the counter.
    const QVariant first = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM Progressivi"));
    const qint64 n = platform::advanceCounter(uow, QStringLiteral("Progressivi"), QStringLiteral("ProgressivoImgDoc"), 1,
                                              QStringLiteral("rowid"), first);
    uow.commit();
    return n;
}

qint64 takeArchiveNumber() {
    // With 41 stored, 42 is written and returned. A number is used up once taken, even if the save
    // that asked for it fails later.
    const qint64 n = qint64(leadingNumber(LeggiIni(listeIniPath(), QStringLiteral("Progressivi"), QStringLiteral("DocOttico"),
                                                   QStringLiteral("0")))) + 1;
    ScriviIni(listeIniPath(), QStringLiteral("Progressivi"), QStringLiteral("DocOttico"), QString::number(n));
    return n;
}

QString archiveFileName(const QString& partyName, qint64 number) {
    QString name = partyName;
    // The ".." is replaced before the general cleaning: "A..B" with number 42 gives "A_B_42.jpg".
    return safeFileComponent(name.replace(QStringLiteral(".."), QStringLiteral("_"))) + QLatin1Char('_') + QString::number(number) + QStringLiteral(".jpg");
}
