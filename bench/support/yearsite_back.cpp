/*
 * Builds and opens a site with back-office history on top of the year site: commercial documents,
 * hotel bookings with charges, and table documents. For each group the program's own writers store
 * a small sample, rowid marks taken before and after find the new rows, and one SQL insert per
 * table multiplies them with dates and keys moved. The finished folder is kept under a stamp and
 * copied for each opening. The databases and the in-memory tables are global, so a site has to be
 * open before anything here runs, and one site is open at a time.
 */
#include "bench/support/yearsite_back.h"

#include "bench/support/benchstation.h"
#include "bench/support/yearsite.h"

#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/documenttotals.h"
#include "documents/commercial/documentwriters.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/charges.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/documentrecords.h"
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/takings/orderhistory.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <map>

namespace {

// The presence of this file marks a finished site. A new name makes folders kept under the old one
// count as missing, so change it whenever the generated data changes.
const QString kStamp = QStringLiteral("back-site-v6.complete");
// Also the step by which the copies' numbers move. kindOf has the limits 10 and 20 written out, so
// the split must be changed there too.
constexpr int kSampleDocuments = 24;        // 10 delivery notes, 10 invoices, 4 credit notes
// Also the step for the receipt numbers of the copies, as the next constant is for the invoice
// numbers.
constexpr int kSampleTableReceipts = 30;    // the restaurant's table receipts of the sample day
constexpr int kSampleTableInvoices = 4;     // and its table invoices
constexpr int kTableDocumentsPerDay = 3;    // copies of the restaurant's sample day per day

QString keptFolder(int months) { return QStringLiteral(ORDALIS_BINARY_DIR "/bench-sites/back-%1").arg(months); }

// The order matters: the tables are loaded from the databases opened just before, and the document
// maker later reads the customers from memory.
void openSite(const QString& home) {
    openSiteDatabases(home);
    loadStartTables();
    CaricaStanzeRAM();
}

// ---- the bulk copy ------------------------------------------------------------------------------

// A stored date or date-time moved forward by days (an SQL expression of src.column): the
// "dd/mm/yyyy..." of texts typed as dates and the "yyyy-mm-dd..." the database layer writes for
// dates and date-times, whatever follows the date kept; any other value as it is.
QString shifted(const QString& column, const QString& days) {
    // With days 2, '28/02/2024 10:15' is rebuilt as '2024-02-28', becomes '01/03/2024' and gets '
    // 10:15' back from position 11. A NULL or a number fails the typeof test and passes unchanged.
    // The brackets round @d are needed because || binds tighter than the arithmetic in the
    // expression.
    QString e = QStringLiteral(
        "CASE WHEN typeof(@c) <> 'text' THEN @c "
        "WHEN @c GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' "
        "THEN strftime('%d/%m/%Y', substr(@c, 7, 4) || '-' || substr(@c, 4, 2) || '-' || substr(@c, 1, 2), '+' || (@d) || ' days') || substr(@c, 11) "
        "WHEN @c GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
        "THEN date(substr(@c, 1, 10), '+' || (@d) || ' days') || substr(@c, 11) ELSE @c END");
    // Filled in by replace, not arg(), since the text holds strftime's own percent forms.
    return e.replace(QStringLiteral("@c"), QStringLiteral("src.\"") + column + QStringLiteral("\"")).replace(QStringLiteral("@d"), days);
}

// A document number "n/yy" (or "0000n/yy") moved by offset (an SQL expression), its padding kept.
QString renumbered(const QString& column, const QString& offset) {
    // With offset 24, '7/24' becomes '31/24' and '00007/24' becomes '00031/24': a leading zero
    // selects the printf branch, whose width is the count of digits before the slash. A NULL, a
    // text without a slash or one that starts with a slash is kept as it is.
    QString e = QStringLiteral(
        "CASE WHEN instr(@c, '/') > 1 THEN "
        "(CASE WHEN substr(@c, 1, 1) = '0' THEN printf('%0' || (instr(@c, '/') - 1) || 'd', CAST(substr(@c, 1, instr(@c, '/') - 1) AS INTEGER) + (@o)) "
        "ELSE CAST(CAST(substr(@c, 1, instr(@c, '/') - 1) AS INTEGER) + (@o) AS TEXT) END) || substr(@c, instr(@c, '/')) ELSE @c END");
    return e.replace(QStringLiteral("@c"), QStringLiteral("src.\"") + column + QStringLiteral("\"")).replace(QStringLiteral("@o"), offset);
}

// A key moved past the sample's keys: copy k adds k times the span of the sample's keys.
QString moved(const QString& column, qint64 span) { return QStringLiteral("(src.\"%1\" + n.k * %2)").arg(column).arg(span); }

// An empty table gives 0, so a later copy of the rows above the mark takes everything the sample
// wrote.
qint64 maxRowid(platform::Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM \"%1\"").arg(table)).toLongLong();
}


// Copies the rows of table with rowid in (after, upTo] copies times (k = 1..copies); overrides give
// a column an expression of k and the source row (alias src); the other text and date columns are
// moved by daysOfCopy days; integer primary keys are left to the table.
void copyRows(platform::Database& db, const QString& table, qint64 after, qint64 upTo, int copies, const QString& daysOfCopy,
              const QHash<QString, QString>& overrides) {
    // Needed for zero copies too: the recursive list of k starts with 1 before its limit is
    // tested, so it would still yield one copy.
    if (copies <= 0 || upTo <= after) return;
    QStringList names, values;
    QSqlQuery q = db.query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    while (q.next()) {
        const QString name = q.value(0).toString(), type = q.value(1).toString().toUpper();
        // Comes before the overrides are looked up, so an override for such a key has no effect.
        // The table then numbers the rows in insert order, which is why the insert sorts by k and
        // source rowid: if the sample holds keys 11 to 34 without gaps at the end of the table,
        // copy 1 starts at 35, just where moved() sends the references to it.
        if (q.value(2).toInt() > 0 && type.contains(QLatin1String("INT"))) continue;
        names << QStringLiteral("\"%1\"").arg(name);
        // An override wins over the date shift. Columns of other declared types, VARCHAR among
        // them, are copied unchanged, so a date kept in one needs an override to move.
        if (overrides.contains(name)) values << overrides.value(name);
        else if (type.isEmpty() || type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("DATE"))) values << shifted(name, daysOfCopy);
        else values << QStringLiteral("src.\"%1\"").arg(name);
    }
    // Ends the read of the column list before the same connection writes.
    q.finish();
    // put together by hand: the expressions hold printf and strftime forms that arg() would read
    db.exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ") + QString::number(copies) +
            QStringLiteral(") INSERT INTO \"") + table + QStringLiteral("\" (") + names.join(u',') + QStringLiteral(") SELECT ") +
            values.join(u',') + QStringLiteral(" FROM n CROSS JOIN \"") + table + QStringLiteral("\" AS src WHERE src.rowid > ") +
            QString::number(after) + QStringLiteral(" AND src.rowid <= ") + QString::number(upTo) +
            QStringLiteral(" ORDER BY n.k, src.rowid"));
}

// The rowid marks of every table of the files, to copy what the sample wrote and to find tables the
// sample wrote that the copy does not know.
using Marks = std::map<std::pair<platform::Database*, QString>, qint64>;
// A mark is the highest rowid, so comparing two sets of marks shows inserted rows but not changes
// to older ones. Both sets must be taken over the same files.
Marks marksOf(std::initializer_list<platform::Database*> files) {
    Marks m;
    for (platform::Database* db : files) {
        QStringList tables;
        QSqlQuery q = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (q.next()) tables << q.value(0).toString();
        // The names are collected and the query ended first; the rowid queries then run on the
        // same connection.
        q.finish();
        for (const QString& t : tables) m[{db, t}] = maxRowid(*db, t);
    }
    return m;
}

// The span of the keys the sample gave a table's column (its rows after the mark before it).
qint64 keySpan(const Marks& before, platform::Database& db, const QString& table, const QString& column) {
    // New keys 500 to 523 give 24; no new rows give 1. There is no upper bound on the rowid, so
    // call this after the sample and before copyAll, or the copies would widen the span.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"%2\") - MIN(\"%2\") + 1, 1) FROM \"%1\" WHERE rowid > ?").arg(table, column),
                     {before.at({&db, table})})
        .toLongLong();
}

// One table to multiply. The database is borrowed, and the overrides map column names to SQL
// expressions over n.k and src; the names must be spelled as the schema has them, because the
// lookup is case-sensitive.
struct Copy {
    platform::Database* db;
    QString table;
    QHash<QString, QString> overrides;
};

// Copies the tables the sample wrote (between before and after), in one unit per file; a table the
// sample wrote that is not listed is named on stderr (its rows stay the sample's only).
void copyAll(const Marks& before, const Marks& after, const std::vector<Copy>& copies, int count, const QString& days) {
    // The key is file and table together, since a table name may occur in more than one file.
    std::set<std::pair<platform::Database*, QString>> listed;
    for (const Copy& c : copies) listed.insert({c.db, c.table});
    // at() throws for a table that has no mark in before, so the sample may add rows but not
    // create tables.
    for (const auto& [key, mark] : after)
        if (mark > before.at(key) && !listed.count(key))
            std::fprintf(stderr, "back-office site: %s written by the sample, not copied\n", qPrintable(key.second));
    std::set<platform::Database*> files;
    for (const Copy& c : copies) files.insert(c.db);
    // One transaction per file spares a commit per table. The upper mark in after keeps rows that
    // were just copied from being taken as sources.
    for (platform::Database* db : files) {
        db->exec(QStringLiteral("BEGIN"));
        for (const Copy& c : copies)
            if (c.db == db) copyRows(*db, c.table, before.at({db, c.table}), after.at({db, c.table}), count, days, c.overrides);
        db->exec(QStringLiteral("COMMIT"));
    }
}

// ---- commercial documents -----------------------------------------------------------------------

}  // namespace

// Needs an open site with its customers in memory. The minimum sizes also keep the modulo divisors
// in save above zero: the customer pick divides by the number of customers less two.
YearDocumentMaker::YearDocumentMaker() : catalogue(productSaleRows(kScannedProducts, 200)) {
    if (catalogue.size() < 10 || ClientiRam().size() < 30) throw AppError(3021, QStringLiteral("the year site has no products or customers"));
    causal = DbStoricoCassa.scalar(QStringLiteral("SELECT Descrizione FROM TabCausaliBolle ORDER BY IdCausaliBolla LIMIT 1")).toString();
    transport = DbStoricoCassa.scalar(QStringLiteral("SELECT TipoTrasporto FROM TabModi_Trasporto ORDER BY IdTrasporto LIMIT 1")).toString();
}

// i counts from 1 and the pattern repeats every 24: 1 to 10 are delivery notes, 11 to 20 invoices,
// 21 to 24 credit notes, and 25 is a delivery note again.
commercial::DocumentKind YearDocumentMaker::kindOf(int i) {
    using commercial::DocumentKind;
    const int k = 1 + (i - 1) % kSampleDocuments;
    return k <= 10 ? DocumentKind::DeliveryNote : k <= 20 ? DocumentKind::Invoice : DocumentKind::CreditNote;
}

// Everything about the document follows from i, so the same i on the same site gives the same
// customer, rows and quantities. The number and the time come from the caller, who must keep
// numbers unique.
void YearDocumentMaker::save(int i, const QString& number, const QDateTime& when) const {
    using commercial::DocumentKind;
    const std::vector<RecordClienteRam>& customers = ClientiRam();
    const int rates[] = {4, 10, 22, 22};
    const DocumentKind kind = kindOf(i);
    // Spreads the documents over the customers and leaves out the first and last entry. With 1,000
    // customers, document 1 takes entry 38 and document 27 takes entry 2 (999 % 998 + 1).
    const RecordClienteRam& c = customers[size_t(1 + (i * 37) % (customers.size() - 2))];
    commercial::CommercialDocument doc;
    doc.tab = commercial::tabOf(kind);
    const QString date = regionalShortDate(when.date());
    const QString time = when.time().toString(QStringLiteral("hh:mm:ss"));
    if (kind == DocumentKind::DeliveryNote) {
        commercial::DeliveryNoteHeader& h = doc.deliveryNote;
        h.toCustomer = true;
        h.number = number, h.date = date, h.time = time;
        h.customer = h.name = c.Ragione_Sociale;
        h.address = QStringLiteral("Via Roma %1").arg(i), h.postCode = QStringLiteral("40100"), h.city = QStringLiteral("Bologna");
        // i is padded to four digits, so document 7 gets 01234560007, eleven digits in all; this
        // holds up to i = 9999.
        h.vatNumber = QStringLiteral("0123456%1").arg(i, 4, 10, QChar(u'0'));
        h.causal = causal, h.transport = transport;
        h.takeFromStock = true;
    } else {
        commercial::InvoiceHeader& h = doc.invoice;
        h.kind = kind;
        h.number = number, h.date = date, h.time = time;
        h.customer = c.Ragione_Sociale;
        h.customerCode = QString::number(c.CodiceCliente);
        h.address = QStringLiteral("Via Roma %1").arg(i), h.postCode = QStringLiteral("40100"), h.city = QStringLiteral("Bologna");
        h.vatNumber = QStringLiteral("0123456%1").arg(i, 4, 10, QChar(u'0'));
        // paid by the documents' own forms, as the invoice window offers them (most by transfer)
        static const char* const kForms[] = {"Bonifico bancario", "Bonifico bancario", "Ricevuta bancaria", "Contanti"};
        h.paymentForm = QString::fromUtf8(kForms[i % 4]);
    }
    for (int l = 0; l < 4; ++l) {
        // Steps of 13 per document and 7 per row spread the articles: with 200 catalogue rows,
        // document 1 takes rows 13, 20, 27 and 34.
        const RigaScontrino& p = catalogue[size_t((i * 13 + l * 7) % int(catalogue.size()))];
        commercial::DocumentRow r;
        r.barcode = p[receipt::BarCode];
        r.description = p[receipt::Descrizione];
        r.unit = QStringLiteral("Pz");
        // Runs through 1 to 4: the rows of document 1 have quantities 2, 3, 4 and 1.
        r.quantity = 1 + (i + l) % 4;
        r.vatRate = rates[l];
        r.grossUnit = amountFromText(p[receipt::PrezzoUn]);
        // The net price is rounded to cents per unit and multiplied afterwards. A gross price of
        // 1.00 at 4 % gives 0.96, so four pieces come to 3.84 net, where dividing the gross 4.00
        // would give 3.85.
        r.netUnit = platform::Currency::fromText(QString::number(r.grossUnit.toDouble() / (1 + rates[l] / 100.0), 'f', 2));
        r.netAmount = r.netUnit * r.quantity;
        r.grossAmount = r.grossUnit * r.quantity;
        doc.rows.push_back(r);
    }
    commercial::SaveFacts facts;
    // The totals are computed from the rows, so this has to follow the loop that adds them.
    facts.totals = commercial::CalcolaTotali(doc);
    facts.now = when;
    facts.raiseCounter = true;
    facts.customer = c.CodiceCliente;
    commercial::DocumentSave save;
    save.kind = kind;
    save.number = number;
    save.customer = c.CodiceCliente;
    // The writer holds references to facts and kind of this call, so it may run only until save
    // returns.
    save.writer = [&](platform::UnitOfWork& uow, commercial::CommercialDocument& d) {
        if (kind == DocumentKind::DeliveryNote) commercial::writeDeliveryNote(uow, d, facts);
        else commercial::writeInvoice(uow, d, facts);
    };
    QString why;
    // A refused document ends the whole fill with its reason; a site with part of the sample would
    // give wrong spans and numbers.
    if (!commercial::saveCommercialDocument(doc, save, &why)) throw AppError(3021, QStringLiteral("document %1 not saved: %2").arg(number, why));
}

// Builds a draft and stores nothing; the caller hands it to the booking store. Room r is labelled
// 100 + r, so the rooms must have been added under those numbers.
bookingentry::BookingDraft yearSiteBooking(int room, int guest, const QDate& from, const QDate& bookedOn) {
    bookingentry::BookingDraft d;
    d.mode = QStringLiteral("NUOVO");
    d.surname = QStringLiteral("Ospite%1").arg(guest, 4, 10, QChar(u'0'));
    d.firstName = QStringLiteral("Anna");
    d.roomLabel = QString::number(100 + room);
    d.roomType = QStringLiteral("Doppia");
    d.from = from;
    d.to = from.addDays(2);
    d.bookedOn = bookedOn;
    // The price follows the room, from 70 to 110: room 3 costs 100 and room 5 costs 70.
    d.nightPrice = platform::Currency(70 + room % 5 * 10);
    d.deposit = platform::Currency();
    d.priceCurrency = d.depositCurrency = QStringLiteral("Euro");
    d.board = QStringLiteral("BB");
    d.paymentMode = QStringLiteral("Contanti");
    d.confirmed = true;
    // Comes last, when the fields set above are in place for it to work on.
    bookingentry::completeDraft(d);
    return d;
}

namespace {

// The sample: 10 delivery notes, 10 invoices and 4 credit notes of the first day, numbered 1 to 24,
// each of four rows at 4, 10 and 22 % to a customer of the year site.
void saveSampleDocuments(const QDate& day) {
    // The three kinds share one run of numbers: invoices have 11 to 20 and credit notes 21 to 24.
    // Moving every number by 24 per copy therefore keeps them apart, and copy 1 holds invoices 35
    // to 44.
    const YearDocumentMaker maker;
    // Two digits with a leading zero, so 2005 gives 05. Copies keep this suffix, as renumbered
    // changes only the part before the slash.
    const QString year = QString::number(day.year() % 100).rightJustified(2, u'0');
    // The documents are ten minutes apart, from 9:10 for the first to 13:00 for the last.
    for (int i = 1; i <= kSampleDocuments; ++i)
        maker.save(i, QStringLiteral("%1/%2").arg(i).arg(year), QDateTime(day, QTime(9, 0).addSecs(i * 600)));
}

// The steps depend on their order: marks, sample, marks, spans, copies, counters. The sample
// itself is block 0, which is why one copy fewer than the number of blocks is made.
void addDocuments(const BackOfficeSize& size, const QDate& firstDay) {
    const auto files = {&DbPuntoCassa, &DbStoricoCassa, &DbBar, &dbPrenotazioni};
    const Marks before = marksOf(files);
    saveSampleDocuments(firstDay);
    const Marks after = marksOf(files);
    const qint64 invoiceRows = keySpan(before, DbPuntoCassa, "MovimentiFattura", "IdMovFattura");
    const qint64 noteRows = keySpan(before, DbPuntoCassa, "MovimentiBolle", "IdMovimento");
    // the customer postings of the invoices and notes (documents/commercial/hotelpostings.cpp)
    const qint64 summary = keySpan(before, dbPrenotazioni, "StoricoMovimentiHotel", "IdTabRiassunto");
    const qint64 posting = keySpan(before, dbPrenotazioni, "MovimentiClienteHotel", "IdMovimentoHotel");
    const qint64 cardMove = keySpan(before, DbStoricoCassa, "MovimentiCliente", "IdMovimento");
    const QString offset = QStringLiteral("n.k * %1").arg(kSampleDocuments);
    // Spreads the blocks evenly by integer division, multiplying first so that the result is not
    // always 0. With 30 days and 60 blocks, copies 2 and 3 fall on day 1 and copy 59 on day 29, so
    // no copy passes the last day.
    const QString days = QStringLiteral("(n.k * %1 / %2)").arg(size.days()).arg(size.documentBlocks());
    // Head and row tables get the same number offset, and IdStoricoMov and IdMovimentoSkCliente
    // move by the spans of the keys they point to. Changing one side alone would tie copied rows
    // to the wrong document.
    copyAll(before, after,
            {{&DbPuntoCassa, "ListaBolle", {{"Num_Bolla", renumbered("Num_Bolla", offset)}}},
             {&DbPuntoCassa, "MovimentiBolle", {{"IdBolla", renumbered("IdBolla", offset)}, {"IdMovimento", moved("IdMovimento", noteRows)}}},
             {&DbPuntoCassa, "ListaFatture", {{"Num_Fattura", renumbered("Num_Fattura", offset)}}},
             {&DbPuntoCassa, "MovimentiFattura", {{"IdFattura", renumbered("IdFattura", offset)}, {"IdMovFattura", moved("IdMovFattura", invoiceRows)}}},
             {&DbPuntoCassa, "MovimentiScarico", {{"NumDocumento", renumbered("NumDocumento", offset)}}},
             {&dbPrenotazioni, "StoricoMovimentiHotel", {{"IdTabRiassunto", moved("IdTabRiassunto", summary)}, {"NumDocumento", renumbered("NumDocumento", offset)}}},
             {&dbPrenotazioni, "MovimentiClienteHotel",
              {{"IdMovimentoHotel", moved("IdMovimentoHotel", posting)},
               {"IdMovimentoSkCliente", moved("IdMovimentoSkCliente", cardMove)},
               {"IdStoricoMov", moved("IdStoricoMov", summary)}}},
             {&DbStoricoCassa, "MovimentiCliente", {{"IdMovimento", moved("IdMovimento", cardMove)}}}},
            size.documentBlocks() - 1, days);
    // The counters stand after the last number given.
    const int last = size.documentBlocks() * kSampleDocuments;
    // With 60 blocks, last is 1,440, the number of the last credit note, while the last invoice is
    // 1,436 and the last delivery note 1,426. The counters are set from last for all three, past
    // the copied numbers, which the bulk insert does not count.
    DbStoricoCassa.exec(QStringLiteral("UPDATE Progressivi SET ProgressivoFatture = ?, ProgressivoBolle = ?, ProgressivoNoteC = ?"), {last + 1, last + 1, last});
}

// ---- rooms, bookings and their charges -----------------------------------------------------------

void addRooms() {
    // Rooms are numbered from 101, the labels that yearSiteBooking uses.
    for (int r = 1; r <= BackOfficeSize::kRooms; ++r) {
        const int id = 100 + r;
        dbPrenotazioni.exec(QStringLiteral("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES (?, ?, ?)"),
                            {QString::number(id), QString::number(id), r});
        dbPrenotazioni.exec(QStringLiteral("INSERT INTO Stanze (IdStanza) VALUES (?)"), {id});
    }
    // The bookings name this room type, so it is added when the site has none; its code is one
    // past the highest, or 1 in an empty table.
    if (dbPrenotazioni.scalar(QStringLiteral("SELECT COUNT(*) FROM TabServizi WHERE NomeServizio = 'Doppia'")).toInt() == 0)
        dbPrenotazioni.exec(QStringLiteral("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES ((SELECT COALESCE(MAX(CodServizio), 0) + 1 FROM TabServizi), 'Doppia')"));
    // openSite loaded the rooms before these existed, so they are read again.
    CaricaStanzeRAM();
}

// The sample: in the first five days each room has two stays of two nights (days 0-2 and 3-5),
// each stored by the booking store with its guest, then charged one article at its first night.
void storeSampleBookings(const QDate& firstDay, platform::ManualClock& clock) {
    // Throws at the first booking or charge that fails, since the copies need a complete sample.
    // The clock jumps back and forth between booking and charge, and is left at the last charge.
    const ReceiptRows catalogue = productSaleRows(kScannedProducts, 50);
    int guest = 0;
    for (int r = 1; r <= BackOfficeSize::kRooms; ++r)
        for (int stay = 0; stay < 2; ++stay) {
            ++guest;
            const QDate from = firstDay.addDays(stay * 3);
            // Bookings are entered on the first day, one minute apart: guest 1 at 10:01, guest 2
            // at 10:02.
            clock.set(QDateTime(firstDay, QTime(10, 0).addSecs(guest * 60)));
            bookingentry::BookingDraft d = yearSiteBooking(r, guest, from, firstDay);
            if (bookingentry::storeBooking(d) != bookingentry::StoreOutcome::Stored)
                throw AppError(3021, QStringLiteral("booking %1 not stored").arg(guest));
            // The charge below is given no time of its own, so the clock is put on the evening of
            // arrival before it is written.
            clock.set(QDateTime(from, QTime(21, 0)));
            const RigaScontrino& p = catalogue[size_t(guest % int(catalogue.size()))];
            HotelCharge charge;
            // Code and customer are read from the draft after it was stored, which ties the charge
            // to that booking.
            charge.booking = d.code;
            charge.customer = d.customer;
            charge.description = charge.kind = parolaChiave(QStringLiteral("Consumi"));
            HotelChargeLine line;
            line.description = p[receipt::Descrizione];
            line.quantity = 1;
            line.unit = line.amount = amountFromText(p[receipt::PrezzoUn]);
            charge.lines.push_back(line);
            // The unit covers both files: main is the booking file and sc the attached one, and
            // the names given to writeHotelCharge must match. The commit comes after the stay was
            // found, so a failed charge is not committed.
            platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
            if (!writeHotelCharge(uow, QStringLiteral("main"), QStringLiteral("sc"), charge).stayFound)
                throw AppError(3021, QStringLiteral("booking %1 not found for its charge").arg(d.code));
            uow.commit();
        }
}

// Takes its own marks, so the hotel postings already made by the documents are not multiplied a
// second time.
void addBookings(const BackOfficeSize& size, const QDate& firstDay, platform::ManualClock& clock) {
    // Before the marks, or the rooms would count as written by the sample and be reported as not
    // copied.
    addRooms();
    const auto files = {&dbPrenotazioni, &DbStoricoCassa, &DbPuntoCassa};
    const Marks before = marksOf(files);
    storeSampleBookings(firstDay, clock);
    const Marks after = marksOf(files);
    const qint64 booking = keySpan(before, dbPrenotazioni, "SituazioneServizi", "CodPrenotazione");
    const qint64 guest = keySpan(before, dbPrenotazioni, "Alloggiati", "IdAlloggiato");
    const qint64 card = keySpan(before, DbStoricoCassa, "SchedaCliente", "codice");
    const qint64 cardMove = keySpan(before, DbStoricoCassa, "MovimentiCliente", "IdMovimento");
    const qint64 summary = keySpan(before, dbPrenotazioni, "StoricoMovimentiHotel", "IdTabRiassunto");
    const qint64 charge = keySpan(before, dbPrenotazioni, "MovimentiClienteHotel", "IdMovimentoHotel");
    // Copies keep their room numbers, so the block must be long enough to clear a room: the second
    // stay leaves on day 5, and a shorter block would put two guests in one room.
    const QString days = QStringLiteral("(n.k * %1)").arg(BackOfficeSize::kBookingBlockDays);
    // Booking, guest, card and posting keys move in step with every column that refers to them.
    // The division drops a remainder: if a block were 7 days, 30 days would give 4 blocks, so 3
    // copies, and the last two days would see no arrivals. No copies are made when one block fills
    // the period.
    copyAll(before, after,
            {{&dbPrenotazioni, "SituazioneServizi", {{"CodPrenotazione", moved("CodPrenotazione", booking)}, {"IdScheda", moved("IdScheda", card)}}},
             {&dbPrenotazioni, "Alloggiati", {{"IdAlloggiato", moved("IdAlloggiato", guest)}, {"IdPrenotazione", moved("IdPrenotazione", booking)}}},
             {&dbPrenotazioni, "StoricoMovimentiHotel",
              {{"IdTabRiassunto", moved("IdTabRiassunto", summary)}, {"IdPrenotazione", moved("IdPrenotazione", booking)}, {"IdScheda", moved("IdScheda", card)}}},
             {&dbPrenotazioni, "MovimentiClienteHotel",
              {{"IdMovimentoHotel", moved("IdMovimentoHotel", charge)},
               {"IdMovimentoSkCliente", moved("IdMovimentoSkCliente", cardMove)},
               {"CodScheda", moved("CodScheda", card)},
               {"CodPrenotazione", moved("CodPrenotazione", booking)},
               {"IdStoricoMov", moved("IdStoricoMov", summary)}}},
             {&DbStoricoCassa, "SchedaCliente", {{"codice", moved("codice", card)}}},
             {&DbStoricoCassa, "MovimentiCliente", {{"IdMovimento", moved("IdMovimento", cardMove)}, {"CodScheda", moved("CodScheda", card)}}}},
            size.days() / BackOfficeSize::kBookingBlockDays - 1, days);
}

// ---- the restaurant's table documents ----------------------------------------------------------

// The dish history of a table's document as the bill's close writes it (StoricoComanda, the bill
// window's lines stood in by the document's rows), on the sample day.
void writeDishHistory(const DocumentDraft& d, int kind, const QString& number) {
    // Stands in for the bill window, so the history can be written without opening a form. It has
    // no extra, is not aggregated, and ignores the request to clear.
    struct Bill : BillWindowAccess {
        ListModel conto, dettaglio;
        QString comanda;
        const ListModel& lstConto() const override { return conto; }
        const ListModel& LstContoDettaglio() const override { return dettaglio; }
        QString txtComanda() const override { return comanda; }
        std::optional<platform::Currency> extra() const override { return std::nullopt; }
        bool aggregated() const override { return false; }
        void clearHistoryVector() override {}
    } bill;
    bill.comanda = QStringLiteral("31");
    for (const DocumentRow& row : d.righe) {
        ListItem& b = bill.conto.add(row.descrizione);
        setSaleLineOf(b, row.figures);
    }
    // The hook hands out the local bill, so the former one is put back right after the call; left
    // in place, it would point to an object that is gone.
    TillNeighbours& n = tillNeighbours();
    const auto before = n.billWindow;
    n.billWindow = [&](bool) -> BillWindowAccess* { return &bill; };
    StoricoComanda(kind, number);
    n.billWindow = before;
}

// The sample day: 30 table receipts and 4 table invoices recorded as the bill's document print
// records them, paid by cash, debit and credit card in turn, at lunch and dinner.
void recordSampleTableDocuments(const QDate& day) {
    const QString waiter = dbZorid.scalar(QStringLiteral("SELECT Cognome FROM Collaboratori ORDER BY CodColl LIMIT 1")).toString();
    const QString room = dbZorid.scalar(QStringLiteral("SELECT Sala FROM TabellaSale ORDER BY CodSala LIMIT 1")).toString();
    for (int i = 1; i <= kSampleTableReceipts + kSampleTableInvoices; ++i) {
        const bool invoice = i > kSampleTableReceipts;
        DocumentDraft d;
        d.kind = invoice ? DocumentKind::Invoice : DocumentKind::Receipt;
        d.kindWord = parolaChiave(invoice ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta"));
        // Gives 2, 3, 1 and so on, so the three payment types are used about equally.
        d.tipoPagamento = qint16(1 + i % 3);
        d.tavolo = QString::number(1 + i % 12);
        d.coperti = 2 + i % 4;
        d.sala = room;
        d.cameriere = waiter;
        d.righe = {documentRow(QStringLiteral("Coperto"), d.coperti, platform::Currency(2), platform::Currency(2 * d.coperti)),
                   documentRow(QStringLiteral("Tagliatelle"), d.coperti, platform::Currency(12), platform::Currency(12 * d.coperti))};
        // Must agree with the two rows above, 2 and 12 per cover: five covers make 10 + 60 = 70.
        d.totale = platform::Currency(14 * d.coperti);
        d.sconto = d.extra = platform::Currency();
        if (invoice) {
            // The net is rounded and the tax taken as the rest, so the two add up to the total: 70
            // gives 63.64 and 6.36.
            d.imponibile = platform::Currency::fromText(QString::number(14 * d.coperti / 1.1, 'f', 2));
            d.iva = d.totale - d.imponibile;
            d.cliente.nome = QStringLiteral("Cliente %1").arg(i, 5, 10, QChar(u'0'));
            d.cliente.partitaIva = QStringLiteral("01234567890");
        }
        DocumentFigures f;
        f.total = d.totale;
        f.service = platform::Currency();
        f.paymentName = CercaNumFormaPagamento(d.tipoPagamento);
        // Odd documents fall at lunch and even ones at dinner, with i as minutes: the first is at
        // 13:01 and the last at 21:04.
        const QDateTime when(day, i % 2 ? QTime(13, 0).addSecs(i * 60) : QTime(20, 30).addSecs(i * 60));
        const RecordedDocument r = RegistraDocumento(d, f, when, [](const QString&) { return QString(); });
        if (!r.saved) throw AppError(3021, QStringLiteral("table document %1 not recorded").arg(i));
        writeDishHistory(d, invoice ? 2 : 1, r.number);
    }
}

void addTableDocuments(const BackOfficeSize& size, const QDate& firstDay) {
    const Marks before = marksOf({&dbContabilita});
    recordSampleTableDocuments(firstDay);
    const Marks after = marksOf({&dbContabilita});
    // Copy k is the (k % per day)-th of day k / per day; invoices ("0000n/yy") and receipts ("n/yy")
    // move by their own sample's count.
    const QString number = QStringLiteral("(CASE WHEN substr(src.\"@\", 1, 1) = '0' THEN n.k * %1 ELSE n.k * %2 END)")
                               .arg(kSampleTableInvoices)
                               .arg(kSampleTableReceipts);
    // The step is chosen row by row because StoricoComande keeps both kinds of number in one
    // column. In copy 2, '00003/24' moves by 8 to '00011/24' and '5/24' by 60 to '65/24'. The
    // pattern is copied first, since replace changes the string in place.
    const auto renumber = [&](const QString& column) { return renumbered(column, QString(number).replace(u'@', column)); };
    const QString days = QStringLiteral("(n.k / %1)").arg(kTableDocumentsPerDay);
    // For 30 days this makes 89 copies, the last on day 29; with the sample that is 90 sets, or
    // 2,700 receipts and 360 invoices.
    copyAll(before, after,
            {{&dbContabilita, "Ricevute", {{"CodRicevuta", renumber("CodRicevuta")}}},
             {&dbContabilita, "Fatture", {{"NumFattura", renumber("NumFattura")}}},
             {&dbContabilita, "VociFatture", {{"NumeroFatture", renumber("NumeroFatture")}}},
             {&dbContabilita, "StoricoComande", {{"cod_fattura_ricevuta", renumber("cod_fattura_ricevuta")}}}},
            size.days() * kTableDocumentsPerDay - 1, days);
    // The part before the slash is compared as an integer; as text, '9/24' would rank above
    // '100/24'. Reading the tables also gives the right next number wherever the sample's numbers
    // began.
    dbContabilita.exec(QStringLiteral("UPDATE Progressivi SET Fatture = (SELECT MAX(CAST(substr(NumFattura, 1, instr(NumFattura, '/') - 1) AS INTEGER)) + 1 FROM Fatture), "
                                      "Ricevute = (SELECT MAX(CAST(substr(CodRicevuta, 1, instr(CodRicevuta, '/') - 1) AS INTEGER)) + 1 FROM Ricevute)"));
}

void generate(const BackOfficeSize& size, const QString& home) {
    openSite(home);
    // Reads the real date, so it must come before the manual clock is set. For 30 days the first
    // day is 29 days ago and the last is today.
    const QDate firstDay = platform::now().date().addDays(-(size.days() - 1));
    platform::ManualClock clock(QDateTime(firstDay, QTime(9, 0)));
    // The program now points at a local object, so both the normal path and the catch below have
    // to take it back before this function ends.
    platform::setClock(&clock);
    try {
        addDocuments(size, firstDay);
        addBookings(size, firstDay, clock);
        addTableDocuments(size, firstDay);
    } catch (...) {
        platform::setClock(nullptr);
        throw;
    }
    platform::setClock(nullptr);
    // After the bulk inserts, SQLite's planner gets statistics that match the new table sizes;
    // without them it could choose plans unlike those of a site in use.
    for (platform::Database* db : {&DbPuntoCassa, &DbStoricoCassa, &dbPrenotazioni, &dbContabilita}) db->exec(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "back-office site of %d months: %lld invoices and notes, %lld delivery notes, %lld bookings, %lld table receipts\n",
                 size.months, DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture").toLongLong(),
                 DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaBolle").toLongLong(),
                 dbPrenotazioni.scalar("SELECT COUNT(*) FROM SituazioneServizi").toLongLong(),
                 dbContabilita.scalar("SELECT COUNT(*) FROM Ricevute").toLongLong());
    // The files are closed before the finished folder is used as the source of copies.
    closeDatabaseSet();
    resetStationState();
}

}  // namespace

// A stamped site is returned at once, without looking at the year site. Otherwise the year site is
// fetched, and made if need be, then copied and extended, so the first call for a size can take
// long. Empty means failure, with the reason in error.
QString backOfficeSiteFolder(int months, QString* error) {
    const QString kept = keptFolder(months);
    if (QFile::exists(kept + "/" + kStamp)) return kept + "/site";
    const QString year = yearSiteFolder(months, error);
    if (year.isEmpty()) return QString();
    return keptSite(kept, kStamp, [&](const QString& site) {
        copyFolder(year, site);
        BackOfficeSize size;
        size.months = months;
        generate(size, site);
    }, error);
}

// Works on a copy, so what a benchmark writes does not reach the kept site or the next run. The
// copy lives in tmp, which must outlast the open databases.
bool openBackOfficeSite(const QTemporaryDir& tmp, int months, benchmark::State& state) {
    QString error;
    const QString kept = backOfficeSiteFolder(months, &error);
    if (kept.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    const QString home = tmp.path() + "/site";
    copyFolder(kept, home);
    openSite(home);
    return true;
}

// The first benchmark argument is the number of months. The initialiser already uses tmp, so tmp
// must be declared before open in the class. A benchmark has to check open before it goes on.
BackOfficeBenchSite::BackOfficeBenchSite(benchmark::State& state) : open(openBackOfficeSite(tmp, int(state.range(0)), state)) {}

// Forms go first and their pending events run while the databases are still open; then the
// databases close. The members are destroyed after this body, so the temporary folder is removed
// when its files are no longer in use.
BackOfficeBenchSite::~BackOfficeBenchSite() {
    unloadAllForms();
    QApplication::processEvents();
    closeYearSite();
}
