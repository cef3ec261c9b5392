/*
 * Keeps goods movements in step across the purchase documents, the movement rows, the stock and
 * the purchase history. Read functions turn stored orders, delivery notes and past documents into
 * LoadRow lists, and the save functions take such lists back. Each operation that touches stock
 * opens one unit of work over three databases with a StockLedger on it, and a return before commit
 * leaves nothing written. In-memory supplier names, counters and the archiving of customer orders
 * follow the commit, so a refused document changes none of them. Movement rows keep kinds as
 * language-neutral keywords, and the readers turn them into the station's word for display.
 */
#include "trade/goodsreceipt/loadstore.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "masterdata/customers.h"
#include "masterdata/loadreversal.h"
#include "masterdata/products.h"
#include "masterdata/stockledger.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/orderarchive.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "warehouse/warehouses.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using platform::Currency;

namespace goodsreceipt {

namespace {

// Takes the first column of the result, in the order the SQL gives. A null would come out as an
// empty string, so the callers either coalesce it or filter it out in the query.
QStringList column(platform::Database& db, const QString& sql) {
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Dates are bound as midnight of their day, so that a lower bound takes in the whole day: a
// movement at 08:30 on 5 March is at or after day(5 March) and before day(6 March).
QDateTime day(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The station's order-closing mode ([UsoProgramma] InterfacciaUtente, 0..4; 2 by default).
int orderClosingMode() {
    // The setting is read as a decimal and then rounded, so "1" and "1.0" both give 1. Text that
    // is no number, or a value outside 0 to 4 such as 7, falls back to 2. saveLoad acts on mode 1
    // when it closes customer orders.
    bool ok = false;
    const double v = LeggiIni(setUpIni(), QStringLiteral("UsoProgramma"), QStringLiteral("InterfacciaUtente"), QStringLiteral("2"))
                         .trimmed()
                         .toDouble(&ok);
    return ok && v >= 0 && v <= 4 ? static_cast<int>(std::lround(v)) : 2;
}

}  // namespace

QStringList loadReasons() {
    return column(DbStoricoCassa, QStringLiteral("SELECT COALESCE(Descrizione, '') FROM TabCausaliCarico ORDER BY Descrizione, rowid"));
}

QStringList movementKinds() {
    return column(DbPuntoCassa, QStringLiteral("SELECT COALESCE(Descrizione, '') FROM Tipo_Operazione ORDER BY Descrizione, rowid"));
}

QStringList vatRates() {
    return column(DbStoricoCassa, QStringLiteral("SELECT AliquotaIVA FROM TabellaCodiciIva WHERE AliquotaIVA IS NOT NULL "
                                                 "ORDER BY RepartoMisuratore, rowid"));
}

// The existence check and the insert run in one unit. False means that the reason was already
// there and nothing was written. A new reason is stored with IncrementaMagazzino 1 and
// RichiestaFattura 0.
bool addLoadReason(const QString& text) {
    platform::UnitOfWork uow(DbStoricoCassa);
    if (uow.scalar(QStringLiteral("SELECT 1 FROM TabCausaliCarico WHERE Descrizione = ?"), {text}).isValid()) return false;
    uow.exec(QStringLiteral("INSERT INTO TabCausaliCarico (Descrizione, IncrementaMagazzino, RichiestaFattura) VALUES (?, 1, 0)"), {text});
    uow.commit();
    return true;
}

// Lists suppliers that have at least one row in OrdiniInviati, each with the order number of its
// earliest row there. With all set the name is ignored; otherwise the name must match, apart from
// blanks at its ends.
std::vector<OrderSupplier> orderSuppliers(bool all, const QString& only) {
    std::vector<OrderSupplier> out;
    // A blank name without all asks for nobody, so the query is spared. Without this test a
    // supplier stored with a blank name would match it.
    if (!all && only.trimmed().isEmpty()) return out;
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT f.codice, f.Descrizione, (SELECT o.NumOrdineFornitore FROM OrdiniInviati o WHERE o.CodFornitore = "
                       "f.codice ORDER BY o.rowid LIMIT 1) FROM Fornitori f WHERE EXISTS (SELECT 1 FROM OrdiniInviati o WHERE "
                       "o.CodFornitore = f.codice) ORDER BY f.Descrizione, f.rowid"));
    while (q.next()) {
        OrderSupplier s{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
        if (all || s.name.trimmed() == only.trimmed()) out.push_back(s);
    }
    return out;
}

// The year is a half-open range: for 2024 it runs from 1 January 2024 up to, but not including, 1
// January 2025. A note registered at 18:00 on 31 December is therefore still in, which an upper
// bound of 31 December at midnight would lose.
std::vector<DeliveryNote> deliveryNotes(int year) {
    std::vector<DeliveryNote> out;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Num_Bolla, Data_Reg, Ragione_Sociale, Causale, Note_Bolla, NumFattura "
                                                    "FROM ListaBolle WHERE Data_Reg >= ? AND Data_Reg < ? ORDER BY Data_Reg DESC, rowid"),
                                     {day(QDate(year, 1, 1)), day(QDate(year + 1, 1, 1))});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                       q.value(5).toString()});
    return out;
}

// Newest offer first, with offers of the same moment in the order they were stored. The three
// amounts pass through centsFromStored, while a null customer name or note reads as empty text.
std::vector<SavedOffer> savedOffers() {
    std::vector<SavedOffer> out;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdOfferta, DataOfferta, COALESCE(NomeCliente, ''), CodCliente, "
                                                      "TotaleImponibile, TotaleIva, TotaleOfferta, COALESCE(Note, '') FROM ListaOfferte "
                                                      "ORDER BY DataOfferta DESC, rowid"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toDateTime(), q.value(2).toString(), q.value(3).toString(),
                       centsFromStored(q.value(4)), centsFromStored(q.value(5)), centsFromStored(q.value(6)), q.value(7).toString()});
    return out;
}

// The start date is included, since it is bound as midnight. Date, time and ID all sort downwards,
// so two documents saved in the same second still come in a fixed order, the later one first.
std::vector<LoadDocument> loadDocuments(const QDate& from) {
    std::vector<LoadDocument> out;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT DataDocumento, Ora, NumDocumento, TipoDocumento, Descrizione, CodFornitore, "
                                                      "ID FROM ListaCarichiRequisizioni WHERE DataDocumento >= ? "
                                                      "ORDER BY DataDocumento DESC, Ora DESC, ID DESC"),
                                       {day(from)});
    while (q.next()) {
        // The kind in the station's words (stored as its keyword, or an older row's word).
        LoadDocument d{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), shownKind(q.value(3).toString()),
                       shownKind(q.value(4).toString()),
                       q.value(5).toInt(), QString(), q.value(6).toLongLong()};
        // A header without a numeric supplier code shows "0" for its supplier.
        bool numeric = false;
        // toInt gives 0 both for a stored 0 and for text that is no number, so the stored text
        // itself is tested. A code of "12" is looked up by name, while a null or "abc" goes to the
        // "0" branch.
        if (!q.value(5).isNull()) q.value(5).toString().trimmed().toDouble(&numeric);
        d.supplierName = numeric ? CercaCodFornitore(d.supplierCode) : QStringLiteral("0");
        out.push_back(d);
    }
    return out;
}

// These flags steer saveLoad. The number is stored as typed, serials on a delivery note get the
// approval text, the no-document counter stays put, goods enter each item's own warehouse, and the
// purchase price becomes the cost in place of the average. costReplaced also decides how the
// purchase document is matched and whether production orders numbered 0 are cleared.
void use800x600Rules(LoadHeader& h) {
    h.supplierInNumber = false;
    h.approvalSerials = true;
    h.countNoDocument = false;
    h.itemsOwnWarehouse = true;
    h.costReplaced = true;
}

// Folds the movement rows into one key per document: number, kind, day and supplier. Nulls are
// coalesced in the grouping too, so a row with a null supplier and one with 0 fall into the same
// document, and date() joins rows loaded at different times of one day.
std::vector<DocumentKey> movementDocuments() {
    std::vector<DocumentKey> out;
    // SQLite stores a type with each value, so typeof tells a real numeric supplier code from text
    // or null. MAX over that test gives 1 as soon as one row of the group holds a number, and this
    // becomes the key's last field.
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT COALESCE(NumDocumento, ''), COALESCE(TipoDocumento, ''), date(DataCarico), COALESCE(CodFornitore, 0), "
                       "MAX(typeof(CodFornitore) IN ('integer', 'real')) "
                       "FROM MovimentiCarico GROUP BY COALESCE(NumDocumento, ''), COALESCE(TipoDocumento, ''), date(DataCarico), "
                       "COALESCE(CodFornitore, 0) ORDER BY date(DataCarico) DESC, MAX(ID) DESC"));
    while (q.next())
        out.push_back({q.value(0).toString(), shownKind(q.value(1).toString()), QDate::fromString(q.value(2).toString(), Qt::ISODate), q.value(3).toInt(),
                       q.value(4).toInt() == 1});
    return out;
}

// Works in a fixed order: resolve supplier, number and warehouse, check every row, book the rows
// one by one, write the header and the purchase document, commit, and then update what lives
// outside the unit. On a refusal saved stays unset and message holds the reason. The rows must
// already carry their prices and rates, as nothing is recalculated here but the totals.
SaveOutcome saveLoad(const LoadHeader& h, const std::vector<LoadRow>& rows) {
    SaveOutcome out;
    QString supplierText = h.supplierText;
    // The lookup works on a copy, so the header's own text is what later goes into the stock row.
    // An index of 0 or less means no known supplier, and the load is then booked with code 0 and
    // an empty name.
    const int s = CercaNomeFornitoreRam(supplierText);
    const auto& suppliers = VettoreFornitori();
    const qint32 supplierCode = s > 0 ? suppliers[static_cast<size_t>(s)].Codice : 0;
    const QString supplierName = s > 0 ? suppliers[static_cast<size_t>(s)].Descrizione : QString();
    // With supplierInNumber the stored number is built from the typed one and the supplier's name.
    // From here on out.number is the document's number in the rows and the header, and h.number
    // serves to find a document filed under the number as typed.
    out.number = h.supplierInNumber ? storedDocumentNumber(h.number, supplierName) : h.number;
    QString serialInvoice = out.number;
    // On a delivery note with approval serials, the serial does not carry the document number. A
    // reason containing VISIONE in upper or lower case with number 12 gives "Sino al:12", and
    // other reasons give an empty text.
    if (h.approvalSerials && h.kind == KindDeliveryNote)
        serialInvoice = h.reason.toUpper().contains(QStringLiteral("VISIONE")) ? QStringLiteral("Sino al:") + h.number : QString();
    const QString kind = kindKeyword(h.kind);
    // An empty name means warehouse 0, the main one. An unknown name is not refused here: the
    // check of the rows below looks for a stock row in the warehouse found and stops the load if
    // there is none.
    const qint16 named = h.warehouseName.isEmpty() ? qint16(0) : CercaNomeMagazzino(h.warehouseName);
    const QDateTime docDate = day(h.date);
    // The clock is read once, so the movements, the order rows and the header carry the same time.
    // The date beside it is the document's, not today's.
    const QDateTime now = platform::now();
    const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
    const QString loaded = QStringLiteral("Carico");  // the state keyword of the movement, the order row and the serial

    // Tables without a prefix belong to DbPuntoCassa, those with bar. and sto. to the other two
    // databases. One commit covers the three, so stock, movements and history cannot end up with
    // different halves of a load.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("sto")}});
    StockLedger ledger(uow, QStringLiteral("bar"));
    // The warehouse a row's goods enter: the one named, or the item's own.
    const auto warehouseOf = [&](const LoadRow& r) {
        // An item unknown to the ledger has no warehouse of its own and falls back to the named
        // one. The check below then refuses it, because it also asks for a found barcode.
        const int i = ledger.find(r.barcode);
        return h.itemsOwnWarehouse && i > 0 ? static_cast<qint16>(ledger.record(i).IdMagazzino) : named;
    };

    // Every row first: a missing product or stock item writes nothing.
    for (const LoadRow& r : rows) {
        const qint16 warehouse = warehouseOf(r);
        // A stock row without a warehouse is the main one's, as the in-memory table reads it.
        const bool item = ledger.find(r.barcode) > 0 &&
                          uow.scalar(QStringLiteral("SELECT 1 FROM bar.Magazzino WHERE BarCode = ? AND COALESCE(IdMagazzino, 0) = ?"),
                                     {r.barcode, warehouse})
                              .isValid();
        if (!item) {
            out.message = h.costReplaced ? QStringLiteral("Errore non trovato") : QStringLiteral("Errore. non trovato");
            return out;
        }
    }

    // VAT is taken as the difference of the two totals rather than summed by itself, so net plus
    // VAT always gives the gross: 122.00 less 100.00 leaves 22.00.
    const LoadTotals totals = loadTotals(rows);
    const Currency taxable = totals.net, total = totals.gross, vat = total - taxable;
    // Keyed by the product's index, so several rows of one product leave a single entry. It is
    // filled inside the unit and applied to the in-memory table once the commit has gone through.
    std::map<int, std::pair<QString, qint32>> suppliedBy;  // products whose supplier the load sets
    for (const LoadRow& r : rows) {
        const qint16 warehouse = warehouseOf(r);
        const int i = ledger.find(r.barcode);
        // A copy, not a reference: the history, the cost comparison and the movement need the
        // unit, cost and prices as they stood before this row is booked.
        const RecordProdottoRam before = ledger.record(i);
        const double q = r.quantity;
        // The average has to be worked out while the ledger still shows the stock without this
        // row. After the booking below, the quantity would already be counted in.
        const Currency average = ledger.CalcolaPrezzoMedio(r.barcode, r.netPrice, q);
        // The history keeps the state before the load beside the purchase: with 10 pieces in stock
        // and 5 coming in, GiacenzaAttuale is 10 and QtaAcquisto 5. PrezzoRiferimento is likewise
        // the cost before the load.
        uow.exec(QStringLiteral("INSERT INTO sto.StoricoAcquisti (DataAcquisto, NumDocumento, CodiceFornitore, CodiceCliente, BarCode, um, "
                                "QtaAcquisto, PrezzoAcquisto, PrezzoRiferimento, GiacenzaAttuale) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {docDate, out.number, supplierCode, r.customerCode, loadedProductBarcode(r.barcode, warehouse), before.UnitaMisura, q,
                  QVariant::fromValue(r.netPrice),
                  QVariant::fromValue(before.Costo), before.Quantita});
        // Links product and supplier the first time they meet. A pair already on file is left as
        // it is, so its price remains that of the first purchase recorded.
        if (!uow.scalar(QStringLiteral("SELECT 1 FROM sto.ProdottiFornitori WHERE BarCode = ? AND CodFornitore = ?"),
                        {before.BarCode, supplierCode})
                 .isValid())
            uow.exec(QStringLiteral("INSERT INTO sto.ProdottiFornitori (CodFornitore, BarCode, PrezzoAcquisto, um, Giacenza, CodProdFor) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {supplierCode, before.BarCode, QVariant::fromValue(r.netPrice), before.UnitaMisura, before.Quantita,
                      before.CodProdottoFornitore});
        // Without costReplaced the item's cost becomes the average. With it, a cost of 2.00 and a
        // price of 2.50 give a cost of 2.50, while a price of 2.00 books the quantity alone. The
        // quantity goes in exactly once on each of the three paths.
        if (!h.costReplaced) ledger.RegistraQtaCosto(r.barcode, q, average);
        // The purchase price replaces a cost it differs from; an equal one writes no cost.
        else if (r.netPrice != before.Costo) ledger.RegistraQtaCosto(r.barcode, q, r.netPrice);
        else ledger.RegistraQta(r.barcode, q);
        // The load's supplier becomes the item's; a load that names none keeps the item's own.
        if (!h.supplierText.trimmed().isEmpty()) {
            uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Fornitore = ? WHERE BarCode = ? AND COALESCE(IdMagazzino, 0) = ?"),
                     {h.supplierText, r.barcode, warehouse});
            suppliedBy[i] = {h.supplierText, CercaNomeFornitore(h.supplierText)};
        }
        // The values follow the column list of the insert below, where NumOrdineFornitore is a
        // literal 0 and has no value here. The VAT rate goes into TipoImballaggio, and
        // documentRows reads it back from there. Packages that are no regional number count as 1.
        QVariantList values{docDate,
                            time,
                            out.number,
                            docDate,
                            kind,
                            r.barcode,
                            supplierCode,
                            r.customerCode,
                            r.customerOrder,
                            r.orderRowId,
                            storedKind(r.causal),  // a causal naming a kind keeps its keyword
                            isRegionalNumber(r.packages.trimmed()) ? readRegionalNumber(r.packages.trimmed()) : 1.0,
                            q,
                            r.stock,
                            before.UnitaMisura,
                            // Every kind of document books its cost and price: the stock's average
                            // cost takes this row's, and the movement analysis values the row by it.
                            QVariant::fromValue(r.netPrice),
                            QVariant::fromValue(before.Prezzo1.rounded(2)),
                            r.vatRate,
                            r.expiry && r.expiry->isValid() ? QVariant(day(*r.expiry)) : QVariant(),
                            r.serial,
                            r.note,
                            loaded,
                            warehouse};
        uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (DataCarico, OraCarico, NumDocumento, DataDocumento, TipoDocumento, CodBarre, "
                                "CodFornitore, CodCliente, NumOrdineFornitore, NumOrdineCliente, IdOrdine, Causale, NumColli, Quantità, "
                                "Giacenza, um, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, DataScadenza, NumLotto, Note, Stato, "
                                "IdMagazzino) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
        // Rows typed in by hand carry no order row and skip this. The step must come after the
        // movement is inserted, because the sum below has to include it.
        if (r.orderRowId > 0) {
            // A supplier order's row received to the end is done ("Evaso"); received in part it
            // stays in "Carico" and its rest comes again on the next load.
            const QString done = QStringLiteral("Evaso");
            // Adds up what was received for the order row, this load included. With 10 ordered and
            // 6 received earlier, a load of 4 reaches 10 and gives "Evaso", while a load of 3
            // stops at 9 and leaves "Carico". A row with no supplier order number does not reach
            // "Evaso" here, whatever its quantity.
            const QVariant full = uow.scalar(
                QStringLiteral("SELECT 1 FROM OrdiniInviati o WHERE o.ID = ? AND COALESCE(o.NumOrdineFornitore, 0) > 0 AND "
                               "(SELECT COALESCE(SUM(m.Quantità), 0) FROM MovimentiCarico m WHERE m.IdOrdine = o.ID) >= o.Qta"),
                {r.orderRowId});
            uow.exec(QStringLiteral("UPDATE OrdiniInviati SET Stato = ?, DataMovimento = ?, OraMovimento = ? WHERE ID = ?"),
                     {full.isValid() ? done : loaded, docDate, time, r.orderRowId});
        }
        // A row without a serial number has no serial to record.
        const QString serial = r.serial.trimmed();
        if (!serial.isEmpty()) {
            // A serial already on file keeps its model, load date and invoice text. The update
            // that follows sets customer and state for a known serial as well as for a new one.
            if (!uow.scalar(QStringLiteral("SELECT 1 FROM TabMatricole WHERE Matricola = ?"), {serial}).isValid())
                uow.exec(QStringLiteral("INSERT INTO TabMatricole (Matricola, NomeModello, CodModello, DataCarico, Num_Fattura, NoteC, "
                                        "Stato) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {r.serial, before.Descrizione, before.BarCode, docDate, serialInvoice, r.note, loaded});
            uow.exec(QStringLiteral("UPDATE TabMatricole SET Cliente = ?, Stato = ? WHERE Matricola = ?"),
                     {r.customerName, loaded, serial});
        }
    }
    // The header holds the reason in its stored form and the kind as keyword. Its new ID is handed
    // back to the caller, but it counts only once the commit below succeeds.
    out.headerId = uow.insert(QStringLiteral("INSERT INTO sto.ListaCarichiRequisizioni (DataDocumento, Ora, Descrizione, NumDocumento, "
                                             "TipoDocumento, Note, CodFornitore, CodCliente, CodAgente) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                              {docDate, time, storedKind(h.reason), out.number, kind, h.note, supplierCode});
    // The order matches the placeholders of the insert and of the full update; the small layout's
    // update picks by position and leaves out index 8, the due date. TipoDoc receives the numeric
    // kind here, whereas the movements and the header store the keyword.
    const QVariantList document{docDate,
                                out.number,
                                supplierCode,
                                h.kind,
                                QVariant::fromValue(taxable),
                                QVariant::fromValue(vat),
                                QVariant::fromValue(total),
                                h.imagePath,
                                h.dueDate.isValid() ? QVariant(day(h.dueDate)) : QVariant(),
                                h.note};
    // The document the archive filed when its page was scanned at this load carries the number as
    // typed: the load completes that row rather than filing the document a second time.
    const QVariant existing =
        h.costReplaced
            // The small layout's document is the one of that number, kind and date; it asks for no due date.
            ? uow.scalar(QStringLiteral("SELECT ID FROM sto.DocumentiPassivi WHERE NumeroDoc = ? AND TipoDoc = ? AND date(DataDoc) = date(?) "
                                        "ORDER BY ID LIMIT 1"),
                         {out.number, h.kind, docDate})
            : uow.scalar(QStringLiteral("SELECT ID FROM sto.DocumentiPassivi WHERE CodFornitore = ? AND NumeroDoc IN (?, ?) AND "
                                        "TipoDoc = ? AND date(DataDoc) = date(?) ORDER BY NumeroDoc = ? DESC, ID LIMIT 1"),
                         {supplierCode, out.number, h.number, h.kind, docDate, out.number});
    // In this layout ScadenzaPagamento is left as stored. In the other, a document may be found
    // under the stored number or the one typed; if both exist, the stored form sorts first and is
    // the one completed.
    if (existing.isValid() && h.costReplaced)
        uow.exec(QStringLiteral("UPDATE sto.DocumentiPassivi SET DataDoc = ?, NumeroDoc = ?, CodFornitore = ?, TipoDoc = ?, ImponibileDoc = ?, "
                                "IvaDoc = ?, TotaleDoc = ?, PathImgDoc = COALESCE(NULLIF(?, ''), PathImgDoc), NoteDoc = ? WHERE ID = ?"),
                 {document[0], document[1], document[2], document[3], document[4], document[5], document[6], document[7], document[9], existing});
    else if (existing.isValid())
        // A load without a picture of its own keeps the one the document was filed with.
        uow.exec(QStringLiteral("UPDATE sto.DocumentiPassivi SET DataDoc = ?, NumeroDoc = ?, CodFornitore = ?, TipoDoc = ?, ImponibileDoc = ?, "
                                "IvaDoc = ?, TotaleDoc = ?, PathImgDoc = COALESCE(NULLIF(?, ''), PathImgDoc), ScadenzaPagamento = ?, "
                                "NoteDoc = ? WHERE ID = ?"),
                 document + QVariantList{existing});
    else {
        // The row's key is the document's number in the archive, which shows and reopens it by it.
        const qint64 row = uow.insert(QStringLiteral("INSERT INTO sto.DocumentiPassivi (DataDoc, NumeroDoc, CodFornitore, TipoDoc, ImponibileDoc, "
                                                     "IvaDoc, TotaleDoc, PathImgDoc, ScadenzaPagamento, NoteDoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      document);
        // The ID is known only after the insert, so the key is written by a second statement in
        // the same unit.
        uow.exec(QStringLiteral("UPDATE sto.DocumentiPassivi SET IdDocPassivo = ? WHERE ID = ?"), {row, row});
    }
    // The movements carry supplier-order number 0: so do the production orders the load clears.
    if (h.costReplaced) uow.exec(QStringLiteral("DELETE FROM OrdiniProduzione WHERE NumOrdineProd = 0"));
    // The point of no return. A return above leaves the three databases as they were, while the
    // steps below run for a load that is already saved, which is why the counter and the order
    // archiving wait until here.
    ledger.commit();

    // The in-memory products name the load's supplier.
    ProductTable& t = ProdottiRam();
    for (const auto& [i, sup] : suppliedBy) {
        // Product indexes start at 1, and 0 stands for not found. The upper bound keeps an index
        // taken from the ledger from reaching past the end of the in-memory table.
        if (i < 1 || i > t.ubound()) continue;
        // The record is copied, changed and handed back through update, so the table itself takes
        // in the change.
        RecordProdottoRam p = t[i];
        p.Fornitore = sup.first;
        p.CodFornitore = sup.second;
        t.update(i, p);
    }
    // Advanced after the commit, so a load that was refused does not use up a number. Layouts that
    // clear countNoDocument leave the counter alone.
    if (h.kind == KindNoDocument && h.countNoDocument) advanceNoDocumentCounter();
    if (orderClosingMode() == 1) {
        // A set, so that an order named by several rows is looked at once: rows of orders 7, 7 and
        // 9 give 7 and 9. Order 0 means no customer order and stays out.
        std::set<qint32> orders;
        for (const LoadRow& r : rows)
            if (r.customerOrder > 0) orders.insert(r.customerOrder);
        // An order is archived when no row of it still has supplier-order number 0. A single such
        // row keeps the order open.
        for (qint32 n : orders)
            if (!DbPuntoCassa.scalar(QStringLiteral("SELECT 1 FROM OrdiniInviati WHERE numordine = ? AND NumOrdineFornitore = 0"), {n})
                     .isValid())
                StoricizzaOrdineCliente(n);
        // The last row's order is closed by the load whatever its rows; a last row of no customer
        // order archives nothing (order 0 would take every row outside an order with it).
        if (!rows.empty() && rows.back().customerOrder > 0) StoricizzaOrdineCliente(rows.back().customerOrder);
    }
    out.saved = true;
    return out;
}

}  // namespace goodsreceipt

namespace goodsreceipt {

namespace {

// An unknown barcode gives a shared empty record, so callers can read the fields without a test
// and get blanks and defaults. The result is a reference into the in-memory table and is meant to
// be read at once, not kept.
const RecordProdottoRam& productOf(const QString& barcode) {
    static const RecordProdottoRam none;
    const int i = cercacampoprodotti(barcode, 0);
    return i > 0 ? ProdottiRam()[i] : none;
}

}  // namespace

// A null, zero, negative or unreadable count becomes 1, so a row never has fewer packages than
// that by accident; 2.5 stays 2.5.
double storedPackages(const QVariant& packages) {
    const double n = packages.isNull() ? 0 : packages.toDouble();
    return n > 0 ? n : 1;
}

namespace {

// A row of the product in memory: quantity and packages (a stored number) as listed, its own rate,
// unit, stock and cost.
LoadRow productRow(const RecordProdottoRam& p, const QVariant& packages, double quantity) {
    // Price, quantity and rate must be set before computeAmounts, which works the row's amounts
    // out from them. The cost is the product's current one, so callers with a price of their own
    // have to set it and compute again.
    LoadRow r;
    r.supplierName = p.Fornitore;
    r.barcode = p.BarCode;
    r.description = p.Descrizione;
    r.packages = regionalNumberText(storedPackages(packages));
    r.quantity = quantity;
    r.vatRate = regionalNumberText(p.AliquotaIva);
    r.unit = p.UnitaMisura;
    r.stock = p.Quantita;
    r.netPrice = p.Costo;
    computeAmounts(r);
    return r;
}

// Causal, document number and date come from the caller's context and not from the stored order.
// Rows from different orders thus end up under the same document.
void fromContext(LoadRow& r, const RowContext& c) {
    r.causal = c.causal;
    r.docNumber = c.docNumber;
    r.docDate = c.docDate;
}

}  // namespace

// Finds the VAT rate from a net and a gross amount, as a whole percentage. With a cost of 2.00,
// quantity 10 and gross 24.40, the net is 20.00 and the rate 4.40 * 100 / 20.00 = 22.
int orderRowRate(Currency gross, Currency cost, double quantity) {
    const Currency net = cost * quantity;
    // Equal amounts mean no VAT. A net of zero or less also gives 0, which keeps the division
    // below from dividing by zero.
    if (gross == net || net <= Currency(0)) return 0;
    // nearbyint follows the current rounding mode, by default to the nearest whole number with
    // ties to the even one: 21.98 gives 22, and 4.5 gives 4.
    return static_cast<int>(std::nearbyint((gross - net).toDouble() * 100 / net.toDouble()));
}

// Lists what a supplier still has to deliver, one row per open order row, ready for saveLoad,
// which uses orderRowId to mark the order row as received. asOrdered keeps the order's own
// packages and packaging instead of one package.
std::vector<LoadRow> supplierOrderRows(qint32 supplierCode, const RowContext& c, bool asOrdered) {
    std::vector<LoadRow> out;
    // The state is compared with each form of "Evaso", since older rows may hold the station's
    // word. A null Stato is left out too, because NOT IN gives null for it. The inner sum counts
    // what earlier loads received for the row.
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT o.NumOrdineFornitore, o.numordine, o.BarCode, o.Qta, o.um, o.Costo, o.Prezzo, o.CodFornitore, "
                       "(SELECT l.CodCliente FROM ListaOrdini l WHERE l.numordine = o.numordine), o.Note, o.Stato, o.ID, o.TipologiaImballo, "
                       "(SELECT COALESCE(SUM(m.Quantità), 0) FROM MovimentiCarico m WHERE m.IdOrdine = o.ID), o.NumColli "
                       "FROM OrdiniInviati o "
                       "WHERE o.CodFornitore = ? AND o.Stato NOT IN (?, ?) ORDER BY o.NumOrdineFornitore, o.rowid"),
        QVariantList{supplierCode} + keywordVariants(QStringLiteral("Evaso")));
    while (q.next()) {
        // A row received in part comes again for the rest; one received in full is done.
        const double rest = q.value(3).toDouble() - q.value(13).toDouble();
        if (rest <= 0) continue;
        LoadRow r;
        const RecordProdottoRam& p = productOf(q.value(2).toString());
        // In these rows the two name fields carry order numbers: the supplier order's in
        // supplierName and the customer order's in customerName.
        r.supplierName = q.value(0).toString();
        r.customerName = q.value(1).toString();
        r.barcode = q.value(2).toString();
        r.description = p.Descrizione;
        // A supplier's order row comes in as one package of the quantity ordered: the packages
        // are counted again on the goods received.
        r.packages = QStringLiteral("1");
        r.quantity = rest;
        r.unit = q.value(4).toString();
        r.stock = p.Quantita;
        r.netPrice = Currency::fromVariant(q.value(5));  // the agreed cost as the order holds it, decimals and all
        r.netTotal = r.netPrice * r.quantity;
        // A customer order's row keeps the customer's amount in Prezzo: it comes in at its cost and
        // the product's rate.
        // The rate is the whole row's (its stored gross beside its cost times the quantity
        // ordered); the rest of a row received in part comes in at its own share, its net at that
        // rate (the whole row's gross beside the rest's net read as a rate of 175 %).
        const QString packaging = q.value(12).toString();
        const double ordered = q.value(3).toDouble();
        // Gross and rate are worked out on the full quantity ordered, because the stored amount in
        // Prezzo covers the whole row. The rest's share is derived from the rate afterwards.
        const Currency orderedGross = supplierorders::purchaseGross(packaging, centsFromStored(q.value(6)), r.netPrice, ordered, p.AliquotaIva);
        const int rate = orderRowRate(orderedGross, r.netPrice, ordered);
        // A customer order's row and the rest of a row received in part have their gross worked
        // from the net at the row's rate, as a row typed in: the list and the movement analysis show
        // it cut to the cent.
        const bool customerRow = supplierorders::customerOrderRow(packaging);
        r.vatRate = customerRow ? regionalNumberText(p.AliquotaIva) : QString::number(rate);
        // Say 10 were ordered at 2.00 with a gross of 24.40, and 4 have come in: the rate is 22,
        // the rest's net is 6 * 2.00 = 12.00 and its gross 12.00 * 1.22 = 14.64. When nothing has
        // been received yet, the order's own gross is taken as it is, so rounding the rate to a
        // whole number cannot shift it.
        r.grossTotal = customerRow || rest < ordered ? r.netTotal * ((customerRow ? p.AliquotaIva : rate) / 100.0 + 1) : orderedGross;
        r.supplierCode = q.value(7).toInt();
        r.customerCode = q.value(8).toInt();
        r.serial = c.lot;
        r.note = q.value(9).toString();
        r.state = q.value(10).toString();
        r.orderRowId = q.value(11).toLongLong();
        if (asOrdered) {
            // The packages the order counted and the order row's packaging; the cost stays the one
            // agreed on the order, what the supplier charges.
            r.packages = regionalNumberText(storedPackages(q.value(14)));
            r.packing = packaging;
        }
        fromContext(r, c);
        out.push_back(r);
    }
    return out;
}

// Turns a customer's order into load rows at the product's current cost and rate. The quantity is
// the full one ordered: neither the state nor earlier receipts are looked at, unlike in
// supplierOrderRows.
std::vector<LoadRow> customerOrderRows(qint32 order, qint32 customerCode, const RowContext& c) {
    std::vector<LoadRow> out;
    // A customer not in memory leaves the name empty and the code 0; the rows are listed all the
    // same.
    const int ci = CercaCodClienteRam(customerCode);
    const QString customer = ci > 0 ? ClientiRam()[static_cast<size_t>(ci)].Ragione_Sociale : QString();
    const qint32 code = ci > 0 ? ClientiRam()[static_cast<size_t>(ci)].CodiceCliente : 0;
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT BarCode, NumColli, Qta, Matricola, Stato, ID FROM OrdiniInviati WHERE numordine = ? ORDER BY rowid"), {order});
    while (q.next()) {
        const int i = cercacampoprodotti(q.value(0).toString(), 0);
        const qint64 id = q.value(5).toLongLong();
        // A row whose barcode is unknown is dropped here, since cost, rate and unit all come from
        // the product.
        if (i < 1) continue;
        const RecordProdottoRam& p = ProdottiRam()[i];
        LoadRow r = productRow(p, q.value(1), q.value(2).toDouble());
        r.customerName = customer;
        r.supplierCode = p.CodFornitore;
        r.customerCode = code;
        r.serial = q.value(3).toString();
        r.note = c.note;
        r.state = q.value(4).toString();
        r.orderRowId = id;
        fromContext(r, c);
        r.docKind = stationKindWord(QStringLiteral("Ordine"));  // as the load list shows a kind
        // This number is what lets saveLoad book the row against the customer's order and, in
        // closing mode 1, archive that order.
        r.customerOrder = order;
        out.push_back(r);
    }
    return out;
}

// Reads the rows of a delivery note by its number alone; the date text just fills in docDate.
// Description, packages, serial and note are the note's own, while cost, rate and stock are the
// product's at present.
std::vector<LoadRow> deliveryNoteRows(const QString& number, const QString& dateText, const QString& customerName, const RowContext& c) {
    std::vector<LoadRow> out;
    QString name = customerName;
    const int ci = CercaNomeClienteRam(name);
    // Qt reads a two-digit year as 19xx, so "05/03/24" becomes 1924 and the hundred years added
    // make it 2024. Text that does not fit the pattern stays an invalid date, and the row is then
    // left without one.
    const QDate date = QDate::fromString(dateText, QStringLiteral("dd/MM/yy")).addYears(100);
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT CodBarre, DesProdotto, NumColli, Quantità, Matricola, NoteProdotto FROM MovimentiBolle WHERE IdBolla = ? "
                       "ORDER BY rowid"),
        {number});
    while (q.next()) {
        const RecordProdottoRam& p = productOf(q.value(0).toString());
        LoadRow r = productRow(p, q.value(2), q.value(3).toDouble());
        r.customerName = ci > 0 ? ClientiRam()[static_cast<size_t>(ci)].Ragione_Sociale : QString();
        r.description = q.value(1).toString();
        // Replaces the count set by productRow, which turns null and zero into 1. Here a null
        // shows as empty and a zero remains zero. The amounts need no new calculation, as
        // quantity, price and rate are unchanged.
        r.packages = q.value(2).isNull() ? QString() : regionalNumberText(q.value(2).toDouble());  // the line's own
        r.supplierCode = CercaNomeFornitore(p.Fornitore);
        r.customerCode = ci > 0 ? ClientiRam()[static_cast<size_t>(ci)].CodiceCliente : 0;
        r.serial = q.value(4).toString();
        r.note = q.value(5).toString();
        // The causal fills the state as well; MovimentiBolle is not asked for a state of its own.
        r.state = c.causal;
        r.causal = c.causal;
        r.docNumber = number;
        r.docDate = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
        r.docKind = rowKindKeyword(c.kind);
        r.quantityShown = regionalNumberText(r.quantity);
        r.stockShown = regionalNumberText(r.stock);
        r.costShown = amountRegionalText(r.netPrice);
        out.push_back(r);
    }
    return out;
}

}  // namespace goodsreceipt

namespace goodsreceipt {

// Rebuilds a saved document from its movement rows. Quantity, price, rate, serial, note and expiry
// are those stored; names, unit and stock are the product's as they are now, so r.stock is today's
// stock and not the one at the time of the load.
std::vector<LoadRow> documentRows(const DocumentKey& k) {
    std::vector<LoadRow> out;
    // For an inventory alignment the test on the kind is switched off by binding 1, and number,
    // day and supplier alone pick the rows.
    const bool alignment = isKind(k.kind, QStringLiteral("Allineamento Inventario"));
    // The kind as stored (its keyword) or as an older row holds it (the station's word).
    const QStringList kinds = kindSearchTexts(k.kind);
    // kindSearchTexts must give at least one text. If it gives just one, first and last bind the
    // same value and the IN still works. A key with supplier code 0 also finds rows whose supplier
    // is null.
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT CodBarre, CodCliente, NumColli, Quantità, TipoImballaggio, PrezzoAcquisto, CodFornitore, DataScadenza, "
                       "NumLotto, Note, Stato, IdOrdine, Causale, NumDocumento, DataDocumento, TipoDocumento, ID, PrezzoVendita FROM MovimentiCarico "
                       "WHERE NumDocumento = ? AND date(DataCarico) = date(?) AND (? = 1 OR TipoDocumento IN (?, ?)) "
                       "AND COALESCE(CodFornitore, 0) = ? ORDER BY ID"),
        {k.number, day(k.date), alignment ? 1 : 0, kinds.first(), kinds.last(), k.supplierCode});
    while (q.next()) {
        const QString barcode = q.value(0).toString();
        const int i = cercacampoprodotti(barcode, 0);
        // A product no longer in memory still gets its row: the stored barcode is kept, and the
        // description, unit and stock come from an empty record.
        const RecordProdottoRam p = i > 0 ? ProdottiRam()[i] : RecordProdottoRam{};
        const int ci = CercaCodClienteRam(q.value(1).toInt());
        LoadRow r;
        r.supplierName = p.Fornitore;
        r.customerName = ci > 0 ? ClientiRam()[static_cast<size_t>(ci)].Ragione_Sociale : QString();
        r.customerCode = ci > 0 ? ClientiRam()[static_cast<size_t>(ci)].CodiceCliente : 0;
        r.barcode = i > 0 ? p.BarCode : barcode;
        r.description = p.Descrizione;
        r.packages = q.value(2).isNull() ? QString() : regionalNumberText(q.value(2).toDouble());
        r.quantity = q.value(3).toDouble();
        r.quantityShown = regionalNumberText(r.quantity);  // the stored quantity as its text
        // TipoImballaggio holds the VAT rate, as saveLoad writes it. Text that cannot be read as a
        // rate counts as "0", and this must be settled before computeAmounts uses it.
        r.vatRate = rateValue(q.value(4).toString()) ? q.value(4).toString().trimmed() : QStringLiteral("0");
        r.unit = p.UnitaMisura;
        r.stock = p.Quantita;
        r.stockShown = stockThreeDecimals(r.stock);
        r.netPrice = Currency::fromVariant(q.value(5));
        computeAmounts(r);
        r.supplierCode = q.value(6).toInt();
        if (!q.value(7).isNull()) r.expiry = q.value(7).toDate();
        r.serial = q.value(8).toString();
        r.note = q.value(9).toString();
        r.state = q.value(10).toString();
        r.orderRowId = q.value(11).toLongLong();
        r.causal = shownKind(q.value(12).toString());
        r.docNumber = q.value(13).toString();
        if (!q.value(14).isNull()) r.docDate = q.value(14).toDate();
        r.docKind = shownKind(q.value(15).toString());
        r.newMod = QStringLiteral("Mod");
        // The row's key in MovimentiCarico. deleteLoadDocument relies on it to reverse and delete
        // exactly this movement.
        r.movementId = q.value(16).toLongLong();
        r.saleShown = q.value(17).isNull() ? QString() : amountRegionalText(Currency::fromVariant(q.value(17)));
        out.push_back(r);
    }
    return out;
}

// Undoes a saved document: it checks the stock, reverses each movement, and deletes the movements,
// the header and, for some kinds, the purchase document. The rows should be those from
// documentRows, since movementId names what is reversed.
DeleteOutcome deleteLoadDocument(const DocumentKey& k, const std::vector<LoadRow>& rows) {
    DeleteOutcome out;
    // The goods taken back out, each product's rows together: two rows of one product cannot take
    // its stock below zero.
    std::map<QString, double> perProduct;
    // Requisitions and credit notes skip the check, as saving them does not simply add the listed
    // quantities to the stock of the barcode.
    if (!isKind(k.kind, QStringLiteral("Requisizione")) && !isKind(k.kind, QStringLiteral("Nota di credito")))
        for (const LoadRow& r : rows) {
            const int i = cercacampoprodotti(r.barcode, 0);
            const double stock = i > 0 ? ProdottiRam()[i].Quantita : 0;
            // The running sum is raised and compared in one step. With 5 in stock and two rows of
            // 3, the first passes at 3 and the second stops at 6. Upper case joins rows whose
            // barcodes differ just in case. An unknown product counts as stock 0.
            if (stock < (perProduct[r.barcode.toUpper()] += r.quantity)) {
                out.message = Traduci(QStringLiteral("Impossibile eliminare il movimento")) + QLatin1Char(' ') +
                              (i > 0 ? ProdottiRam()[i].Descrizione : QString());
                return out;
            }
        }
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("sto")}});
    StockLedger ledger(uow, QStringLiteral("bar"));
    for (const LoadRow& r : rows) {
        // The reversal is given the movement's ID, so it has to run while the row is still in the
        // table. An empty text means success; otherwise the text is the message for the user.
        const QString why = reverseLoadMovement(uow, ledger, QStringLiteral("MovimentiCarico"), QStringLiteral("sto.StoricoAcquisti"), k.number,
                                                k.kind, static_cast<qint32>(r.movementId));
        if (!why.isEmpty()) {
            out.message = why;
            return out;  // the unit rolls back: nothing deleted
        }
        uow.exec(QStringLiteral("DELETE FROM MovimentiCarico WHERE ID = ?"), {r.movementId});
    }
    const QStringList kinds = kindSearchTexts(k.kind);
    uow.exec(QStringLiteral("DELETE FROM sto.ListaCarichiRequisizioni WHERE NumDocumento = ? AND TipoDocumento IN (?, ?) AND "
                            "date(DataDocumento) = date(?) AND COALESCE(CodFornitore, 0) = ?"),
             {k.number, kinds.first(), kinds.last(), day(k.date), k.supplierCode});
    // Purchase documents are filed under the numeric kind, so the key's text is compared with the
    // keyword of each of these three. Other kinds match none and leave DocumentiPassivi untouched.
    for (int kind : {KindDeliveryNote, KindInvoice, KindNoDocument})
        if (isKind(k.kind, kindKeyword(kind)))
            uow.exec(QStringLiteral("DELETE FROM sto.DocumentiPassivi WHERE NumeroDoc = ? AND TipoDoc = ? AND date(DataDoc) = date(?) "
                                    "AND CodFornitore = ?"),
                     {k.number, kind, day(k.date), k.supplierCode});
    ledger.commit();
    out.deleted = true;
    return out;
}

}  // namespace goodsreceipt

namespace goodsreceipt {

// Reports the first row with a zero quantity or a zero cost, naming the product and both values.
// An empty text means that no row has either.
QString transferLineFault(const std::vector<LoadRow>& rows) {
    for (const LoadRow& r : rows)
        if (r.quantity == 0 || r.netPrice == Currency(0))
            return r.description + QStringLiteral("Wrong qta: ") + regionalNumberText(r.quantity) + QStringLiteral("  Wrong cost: ") +
                   amountRegionalText(r.netPrice) + QStringLiteral("  Please contact assistance");
    return QString();
}

// A blank causal is replaced by an arrow and the destination: "Bar" gives "-->Bar". A typed one is
// returned exactly as it was entered.
QString transferCausal(const QString& typed, const QString& destination) {
    return typed.trimmed().isEmpty() ? QStringLiteral("-->") + destination : typed;
}

// Returns false without writing if the description is already there. The new kind gets the sign
// '-' and a code one above the highest numeric code.
bool addMovementKind(const QString& causal) {
    platform::UnitOfWork uow(DbPuntoCassa);
    if (uow.scalar(QStringLiteral("SELECT 1 FROM Tipo_Operazione WHERE Descrizione = ?"), {causal}).isValid()) return false;
    qint64 next = 1;
    {
        // Codes may be text, so the highest is found here by number: "9", "10" and "X" give 11,
        // where a text comparison would put "9" on top. With no numeric code the first is 1. The
        // block ends the query before the insert runs in the same unit.
        QSqlQuery q = uow.query(QStringLiteral("SELECT Codice FROM Tipo_Operazione"));
        while (q.next()) {
            bool ok = false;
            const qint64 v = q.value(0).toString().trimmed().toLongLong(&ok);
            if (ok && v >= next) next = v + 1;
        }
    }
    uow.exec(QStringLiteral("INSERT INTO Tipo_Operazione (Codice, Descrizione, Segno) VALUES (?, ?, '-')"), {QString::number(next), causal});
    uow.commit();
    return true;
}

// Moves goods between two warehouses. Every row is checked before the first one is booked, and one
// movement per row is written on the departure side, with the destination kept in its state. The
// counter moves on after the commit.
SaveOutcome saveTransfer(const TransferHeader& h, const std::vector<LoadRow>& rows) {
    SaveOutcome out;
    out.number = h.number;
    const qint16 d = CercaNomeMagazzino(h.departure), a = CercaNomeMagazzino(h.destination);
    // An index of -1 means the name was not found. A transfer to the same warehouse is refused
    // with the same message.
    if (d == -1 || a == -1 || d == a) {
        out.message = QStringLiteral("Magazzino non trovato!");
        return out;
    }
    // changeMovement later removes the arrow from this text and looks up the rest to find the
    // destination again, so the format of the state matters beyond display.
    const QString state = QStringLiteral("-->") + storedWarehouseName(h.destination);
    const QString kind = QStringLiteral("Requisizione");  // the keyword, in every language
    const QDateTime date = day(h.date);
    const QString time = platform::now().time().toString(QStringLiteral("HH:mm:ss"));
    const QString description = CercaIdMagazzino(d) + h.causal;
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("sto")}});
    StockLedger ledger(uow, QStringLiteral("bar"));
    // The base product of each line: its own barcode in warehouse 0, without the two-digit prefix elsewhere.
    std::vector<int> bases;
    for (const LoadRow& r : rows) {
        const int base = ledger.find(loadedProductBarcode(r.barcode, d));
        const bool item = ledger.find(r.barcode) > 0 &&
                          uow.scalar(QStringLiteral("SELECT 1 FROM bar.Magazzino WHERE BarCode = ?"), {r.barcode}).isValid();
        // A copy of the destination known in memory must have its stock item; a missing copy is made.
        const QString to = a == 0 ? ledger.record(std::max(base, 0)).BarCode : warehouseBarcode(a, ledger.record(std::max(base, 0)).BarCode);
        const bool target = base > 0 && (ledger.find(to) == 0 ||
                                         uow.scalar(QStringLiteral("SELECT 1 FROM bar.Magazzino WHERE BarCode = ?"), {to}).isValid());
        if (base < 1 || !item || !target) {
            out.message = QStringLiteral("Errore. non trovato");
            return out;
        }
        // One entry per row in the same order: the booking loop below pairs bases[k] with rows[k].
        bases.push_back(base);
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        const LoadRow& r = rows[k];
        // Copied before the goods are moved, so the movement records the unit, selling price and
        // rate of the departure item as they were. The rate comes from the product and not from
        // the row.
        const RecordProdottoRam departure = ledger.record(ledger.find(r.barcode));
        ledger.RequisisciProdotto(d, a, bases[k], r.quantity, r.netPrice);
        // A customer code not known in memory is stored as 0.
        const int ci = CercaCodClienteRam(r.customerCode);
        uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (DataCarico, OraCarico, NumDocumento, DataDocumento, TipoDocumento, CodBarre, "
                                "CodFornitore, CodCliente, NumOrdineFornitore, NumOrdineCliente, IdOrdine, Causale, NumColli, Quantità, "
                                "Giacenza, um, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, DataScadenza, NumLotto, Note, Stato, "
                                "IdMagazzino) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {date, time, h.number, date, kind, r.barcode, ci > 0 ? r.customerCode : 0, r.customerOrder, r.orderRowId, h.causal,
                  isRegionalNumber(r.packages.trimmed()) ? readRegionalNumber(r.packages.trimmed()) : 1.0, r.quantity, r.stock,
                  departure.UnitaMisura, QVariant::fromValue(r.netPrice), QVariant::fromValue(departure.Prezzo1.rounded(2)),
                  regionalNumberText(departure.AliquotaIva), r.expiry && r.expiry->isValid() ? QVariant(day(*r.expiry)) : QVariant(),
                  r.serial, h.note, state, d});
    }
    // Saving again under the same number and day reuses the header instead of adding a second one.
    // If there are several, the one with the lowest ID is taken.
    const QVariant existing = uow.scalar(QStringLiteral("SELECT ID FROM sto.ListaCarichiRequisizioni WHERE NumDocumento = ? AND "
                                                        "date(DataDocumento) = date(?) ORDER BY ID LIMIT 1"),
                                         {h.number, date});
    // The list fits both statements; the update just adds the ID at the end for its WHERE.
    const QVariantList header{date, time, description, h.number, kind, h.note};
    if (existing.isValid()) {
        uow.exec(QStringLiteral("UPDATE sto.ListaCarichiRequisizioni SET DataDocumento = ?, Ora = ?, Descrizione = ?, NumDocumento = ?, "
                                "TipoDocumento = ?, Note = ?, CodFornitore = 0, CodCliente = 0, CodAgente = 0 WHERE ID = ?"),
                 header + QVariantList{existing});
        out.headerId = existing.toLongLong();
    } else {
        out.headerId = uow.insert(QStringLiteral("INSERT INTO sto.ListaCarichiRequisizioni (DataDocumento, Ora, Descrizione, NumDocumento, "
                                                 "TipoDocumento, Note, CodFornitore, CodCliente, CodAgente) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                                  header);
    }
    ledger.commit();
    // The counter is raised from its stored value, not from the number on the document, and only
    // after the commit, so a refused transfer leaves it where it was.
    const QString stored = LeggiIni(setUpIni(), QStringLiteral("MovimentiMag"), QStringLiteral("Contatore"), QStringLiteral("1"));
    ScriviIni(setUpIni(), QStringLiteral("MovimentiMag"), QStringLiteral("Contatore"), nextCounterText(stored));
    out.saved = true;
    return out;
}

}  // namespace goodsreceipt

namespace goodsreceipt {

// Works out the next number without storing anything: the caller writes the counter once the note
// is saved. A last count of 4 gives "Nota di credito_5_" followed by up to 30 characters of the
// supplier's name.
QString nextCreditNoteNumber(qint32 supplierCode, QString* counter) {
    // The number and its counter's section are the keyword, the same in every language. An older
    // build kept the counter under the station's word: the higher of the two counts on, so that no
    // number is given twice when the language changes.
    const QString keyword = QStringLiteral("Nota di credito");
    bool ok = false;
    // With no entry the default "1" is read as the last number given, so the next is 2. The count
    // starts at 1 when the text cannot be read as a number and the older section offers none
    // either.
    double last = LeggiIni(setUpIni(), keyword, QStringLiteral("Contatore"), QStringLiteral("1")).trimmed().toDouble(&ok);
    if (const QString word = stationKindWord(keyword); word.compare(keyword, Qt::CaseInsensitive) != 0) {
        bool older = false;
        const double v = LeggiIni(setUpIni(), word, QStringLiteral("Contatore"), QString()).trimmed().toDouble(&older);
        // The older counter wins if it is higher or if the keyword's own is unreadable: 3 under
        // the keyword and 7 under the station's word give 8.
        if (older && (!ok || v > last)) {
            last = v;
            ok = true;
        }
    }
    const QString next = ok ? regionalNumberText(last + 1) : QStringLiteral("1");
    // The bare count is handed back for the settings file; a caller that needs just the number may
    // pass null.
    if (counter) *counter = next;
    return keyword + QLatin1Char('_') + next + QLatin1Char('_') + CercaCodFornitore(supplierCode).left(30);
}

// Uses the stock in memory, before a unit is opened. An unknown product or a quantity of zero or
// less also fails, while an empty list passes.
bool creditNoteFitsStock(const std::vector<CreditLine>& lines) {
    // Two lines of one product cannot take it below zero.
    std::map<QString, double> perProduct;
    for (const CreditLine& l : lines) {
        const int i = cercacampoprodotti(l.barcode, 0);
        // The sum includes the current line: with 5 in stock, lines of 3 and 3 pass at 3 and fail
        // at 6.
        const double total = perProduct[l.barcode] += l.quantity;
        if (i < 1 || l.quantity <= 0 || total > ProdottiRam()[i].Quantita) return false;
    }
    return true;
}

// Returns goods of an invoice to its supplier. The note is dated with the invoice's date, the
// stock goes down by each line's quantity, and the movement rows keep that quantity positive, with
// the kind telling the direction.
SaveOutcome saveCreditNote(const DocumentKey& invoice, const std::vector<CreditLine>& lines) {
    SaveOutcome out;
    if (!creditNoteFitsStock(lines)) {
        out.message = QStringLiteral("Quantitativo non disponibile in magazzino.");
        return out;
    }
    QString counter;
    out.number = nextCreditNoteNumber(invoice.supplierCode, &counter);
    // The movements' kind, state and causal, the header's description and the counter's section
    // are the keyword; the lists show the station's word.
    const QString keyword = QStringLiteral("Nota di credito");
    const QDateTime date = day(invoice.date);
    const QString time = platform::now().time().toString(QStringLiteral("HH:mm:ss"));
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("sto")}});
    StockLedger ledger(uow, QStringLiteral("bar"));
    for (const CreditLine& l : lines) {
        // The quantity is negative, as the goods leave: the average is worked out as if the line's
        // quantity were taken away at the line's cost.
        Currency average = ledger.CalcolaPrezzoMedio(l.barcode, l.cost, -l.quantity);
        // An average that shows as 0.00 is made exactly zero, so no fraction such as 0.004 remains
        // as the item's cost.
        if (average.rounded(2) == Currency()) average = Currency();
        // A product the ledger cannot book ends the whole note. The lines booked before it are
        // dropped with the unit, and the counter has not been written yet.
        if (!ledger.RegistraQtaCosto(l.barcode, -l.quantity, average)) {
            out.message = QStringLiteral("Errore. non trovato");
            return out;
        }
        // Read after the booking, so the movement's Giacenza is the stock left once the goods are
        // gone.
        const RecordProdottoRam p = ledger.record(ledger.find(l.barcode));
        uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (IdMagazzino, DataCarico, OraCarico, NumDocumento, DataDocumento, TipoDocumento, "
                                "Stato, Causale, CodBarre, CodFornitore, Quantità, Giacenza, um, PrezzoAcquisto, PrezzoVendita, CodCliente, "
                                "NumOrdineFornitore, NumOrdineCliente, IdOrdine, NumColli, TipoImballaggio, DataScadenza, Note, NumLotto) "
                                "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 1, ?, ?, '', '')"),
                 {date, time, out.number, date, keyword, QStringLiteral("-->") + keyword, keyword, l.barcode, invoice.supplierCode, l.quantity,
                  p.Quantita, p.UnitaMisura, QVariant::fromValue(l.cost), QVariant::fromValue(p.Prezzo1), l.vatRate, date});
    }
    const QVariant existing = uow.scalar(QStringLiteral("SELECT ID FROM sto.ListaCarichiRequisizioni WHERE NumDocumento = ? AND "
                                                        "date(DataDocumento) = date(?) ORDER BY ID LIMIT 1"),
                                         {out.number, date});
    // The supplier code comes last here because Note is a literal in both statements; the update
    // adds the ID after it.
    const QVariantList header{date, time, keyword, out.number, keyword, invoice.supplierCode};
    if (existing.isValid())
        uow.exec(QStringLiteral("UPDATE sto.ListaCarichiRequisizioni SET DataDocumento = ?, Ora = ?, Descrizione = ?, NumDocumento = ?, "
                                "TipoDocumento = ?, Note = '', CodFornitore = ?, CodCliente = 0, CodAgente = 0 WHERE ID = ?"),
                 header + QVariantList{existing});
    else
        out.headerId = uow.insert(QStringLiteral("INSERT INTO sto.ListaCarichiRequisizioni (DataDocumento, Ora, Descrizione, NumDocumento, "
                                                 "TipoDocumento, Note, CodFornitore, CodCliente, CodAgente) VALUES (?, ?, ?, ?, ?, '', ?, 0, 0)"),
                                  header);
    ledger.commit();
    // Written under the keyword, where nextCreditNoteNumber looks first, and after the commit, so
    // a note that failed gives its number to the next one.
    ScriviIni(setUpIni(), keyword, QStringLiteral("Contatore"), counter);
    out.saved = true;
    return out;
}

}  // namespace goodsreceipt

namespace goodsreceipt {

namespace {

// The unit over the three cash-desk files, with its ledger on DbBar.
struct CashDeskUnit {
    // The order of the members matters: the ledger is built on the unit, so the unit must be
    // declared first, and it is destroyed last. Leaving a function without a commit drops what was
    // done through both.
    platform::UnitOfWork uow{DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("sto")}}};
    StockLedger ledger{uow, QStringLiteral("bar")};
};

// Books quantity at cost on the barcode, the average recomputed as the unit sees the stock.
void book(StockLedger& ledger, const QString& barcode, double quantity, Currency cost) {
    // The average is an argument and so is worked out before the booking changes the stock. A
    // negative quantity takes the goods out again at the given cost, which is how changeMovement
    // undoes the old values.
    ledger.RegistraQtaCosto(barcode, quantity, ledger.CalcolaPrezzoMedio(barcode, cost, quantity));
}

}  // namespace

// Corrects one movement's quantity and cost, and brings the stock along by undoing the old booking
// and making the new one. An empty text means success; other texts are messages, and nothing is
// then kept.
QString changeMovement(qint64 id, double quantity, Currency cost) {
    CashDeskUnit u;
    double oldQuantity = 0;
    Currency oldCost;
    int departure = 0;
    QString barcode, kind, state;
    {
        // The block closes the query before the same row is updated. The old values have to be
        // read first, as the update overwrites them and the undo needs them.
        QSqlQuery m = u.uow.query(QStringLiteral("SELECT Quantità, PrezzoAcquisto, IdMagazzino, CodBarre, TipoDocumento, Stato FROM "
                                                 "MovimentiCarico WHERE ID = ?"),
                                  {id});
        if (!m.next()) return QStringLiteral("Errore movimento non trovato");
        oldQuantity = m.value(0).toDouble();
        oldCost = Currency::fromVariant(m.value(1));
        departure = m.value(2).toInt();
        barcode = m.value(3).toString();
        kind = m.value(4).toString();
        state = m.value(5).toString();
    }
    if (u.ledger.find(barcode) == 0) return QStringLiteral("Prodotto non trovato");
    u.uow.exec(QStringLiteral("UPDATE MovimentiCarico SET Quantità = ?, PrezzoAcquisto = ? WHERE ID = ?"), {quantity, QVariant::fromValue(cost), id});
    const Currency newCost = cost;
    if (!isKind(kind, QStringLiteral("Requisizione"))) {
        // From 5 to 8 pieces, the stock loses 5 at the old cost and gains 8 at the new one, 3 more
        // in all. Booking just the difference would leave the average cost built on the old price.
        book(u.ledger, barcode, -oldQuantity, oldCost);
        book(u.ledger, barcode, quantity, newCost);
    } else {
        QString arrivalName = state;
        arrivalName.remove(QStringLiteral("-->"));
        const int arrival = CercaNomeMagazzino(arrivalName);
        // Items outside warehouse 0 have a two-character prefix on the base barcode: "01ABC" gives
        // "ABC". In warehouse 0 the barcode is already the base.
        const QString base = departure == 0 ? barcode : barcode.mid(2);
        if (u.ledger.find(base) == 0) return QStringLiteral("Prodotto non trovato");
        // A destination whose name is gone (-1) gives a copy no warehouse holds: its bookings find
        // no stock row and say so, the departure's are made.
        const QString destination = arrival == 0 ? (departure != 0 ? base : QString()) : warehouseBarcode(arrival, base);
        // For a transfer the signs are turned round at the departure: from 5 to 8 pieces, it gets
        // 5 back and gives 8, while the destination gives 5 back and gets 8. An empty destination,
        // with both ends in warehouse 0, books the departure side alone.
        book(u.ledger, barcode, oldQuantity, oldCost);
        book(u.ledger, barcode, -quantity, newCost);
        if (!destination.isEmpty()) {
            book(u.ledger, destination, -oldQuantity, oldCost);
            book(u.ledger, destination, quantity, newCost);
        }
    }
    u.ledger.commit();
    return QString();
}

// Adds one product to a document already saved, with the same history, supplier link and average
// cost as a load. It writes no header and leaves the purchase document's totals alone. The
// movement is stored as "Fattura" with one package and no customer.
QString addMovement(const DocumentKey& d, const QString& barcode, qint16 warehouse, double quantity, Currency cost) {
    CashDeskUnit u;
    const int i = u.ledger.find(barcode);
    if (i == 0) return QStringLiteral("Prodotto non trovato");
    const RecordProdottoRam before = u.ledger.record(i);
    const QDateTime date = day(d.date);
    // A supplier code unknown in memory is booked as 0 in the history, the supplier link and the
    // movement.
    const int s = CercaCodFornitoreRam(d.supplierCode);
    const qint32 supplier = s > 0 ? VettoreFornitori()[static_cast<size_t>(s)].Codice : 0;
    const QString number = d.number.left(50);
    u.uow.exec(QStringLiteral("INSERT INTO sto.StoricoAcquisti (DataAcquisto, NumDocumento, CodiceFornitore, CodiceCliente, BarCode, um, "
                              "QtaAcquisto, PrezzoAcquisto, PrezzoRiferimento, GiacenzaAttuale) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
               {date, number, supplier, loadedProductBarcode(barcode, warehouse), before.UnitaMisura, quantity, QVariant::fromValue(cost),
                QVariant::fromValue(before.Costo),
                before.Quantita});
    if (!u.uow.scalar(QStringLiteral("SELECT 1 FROM sto.ProdottiFornitori WHERE BarCode = ? AND CodFornitore = ?"), {before.BarCode, supplier})
             .isValid())
        u.uow.exec(QStringLiteral("INSERT INTO sto.ProdottiFornitori (CodFornitore, PrezzoAcquisto, BarCode, um, Giacenza, CodProdFor) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {supplier, QVariant::fromValue(cost), before.BarCode, before.UnitaMisura, before.Quantita, before.CodProdottoFornitore});
    Currency average = u.ledger.CalcolaPrezzoMedio(barcode, cost, quantity);
    // As in saveCreditNote, an average that rounds to 0.00 becomes an exact zero.
    if (average.rounded(2) == Currency()) average = Currency();
    if (!u.ledger.RegistraQtaCosto(barcode, quantity, average)) return QStringLiteral("Errore. non trovato");
    // Two states of the item are used: with 10 in stock and 5 added, the history row above holds
    // the 10 from before and the movement below the 15 from after. Unit, selling price and rate
    // come from the earlier one.
    const RecordProdottoRam after = u.ledger.record(i);
    const QString loaded = QStringLiteral("Carico");  // the state keyword of the movement, the order row and the serial
    u.uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (DataCarico, OraCarico, NumDocumento, DataDocumento, TipoDocumento, CodBarre, "
                              "CodFornitore, CodCliente, NumOrdineFornitore, NumOrdineCliente, IdOrdine, Causale, NumColli, Quantità, "
                              "Giacenza, um, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, NumLotto, Note, Stato, IdMagazzino) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, 1, ?, ?, ?, ?, ?, ?, '', '', ?, ?)"),
               {date, platform::now().time().toString(QStringLiteral("HH:mm:ss")), d.number, date, QStringLiteral("Fattura"),
                barcode, supplier, QStringLiteral("Carico"), quantity, after.Quantita, before.UnitaMisura, QVariant::fromValue(cost),
                QVariant::fromValue(before.Prezzo1), regionalNumberText(before.AliquotaIva), loaded, warehouse});
    u.ledger.commit();
    return QString();
}

// Reverses and deletes a single movement of a document. The header and the purchase document stay,
// even when this was the last row; deleteLoadDocument is the one that removes them.
QString deleteMovement(const DocumentKey& d, qint64 id) {
    CashDeskUnit u;
    const QString why = reverseLoadMovement(u.uow, u.ledger, QStringLiteral("MovimentiCarico"), QStringLiteral("sto.StoricoAcquisti"), d.number,
                                            d.kind, static_cast<qint32>(id));
    // A refusal comes back as the reversal's own message, and the unit ends without a commit, so
    // the movement and the stock stay as they were.
    if (!why.isEmpty()) return why;
    u.uow.exec(QStringLiteral("DELETE FROM MovimentiCarico WHERE ID = ?"), {id});
    u.ledger.commit();
    return QString();
}

}  // namespace goodsreceipt
