/*
 * Carries a saved commercial document over to stock quantities, stored stock exits and document
 * rows, and the serial register. Quantities change through the StockLedger and SQL runs through
 * the caller's UnitOfWork; nothing here commits. Stock can be settled by difference, counting only
 * unsaved and removed rows, or in full, handing back the recorded exits and then taking out every
 * row that moves stock. Both ways share one rule for which rows count and which direction they go,
 * so a credit note runs opposite to a sale.
 */
#include "documents/commercial/stockeffects.h"
#include "core/base/keywords.h"

#include "core/base/regionalforms.h"
#include "documents/commercial/imports.h"
#include "masterdata/customers.h"
#include "masterdata/stockledger.h"

#include <QSqlQuery>

namespace commercial {

namespace {

QString table(const QString& alias, const char* name) {
    const QString n = QLatin1String(name);
    return alias.isEmpty() || alias == QLatin1String("main") ? n : alias + u'.' + n;
}

// Moves the row's quantity by sign at the item's own cost.
void move(StockLedger& ledger, const DocumentRow& row, int sign) {
    // An index of 0 or below means the barcode was not found; the movement is still passed on, at
    // zero cost.
    const int index = ledger.find(row.barcode);
    const platform::Currency cost = index > 0 ? ledger.record(index).Costo : platform::Currency();
    ledger.RegistraQtaCosto(row.barcode, sign * row.quantity, cost);
}

}  // namespace

// Rows already stored are skipped, so saving again does not count them twice, and a row added and
// removed between saves moves nothing. On a sale, a new row of 3 moves -3 and a removed stored row
// of 3 moves +3.
void AggiornaQtaMag(StockLedger& ledger, const CommercialDocument& doc) {
    // A credit note's goods come back: its rows move stock the other way.
    const int out = returnsGoods(doc) ? +1 : -1;
    for (const DocumentRow& row : doc.rows)
        if (!row.stored() && movesStock(doc, row)) move(ledger, row, out);
    for (const DocumentRow& row : doc.removedRows)
        if (row.stored() && movesStock(doc, row)) move(ledger, row, -out);
}

bool returnsGoods(const CommercialDocument& doc) { return doc.tab == DocumentTab::Invoice && doc.invoice.kind == DocumentKind::CreditNote; }

// Hotel charges move no stock in either direction, while goods sold at the till do come back on a
// credit note.
bool movesStock(const CommercialDocument& doc, const DocumentRow& row) {
    return leavesStock(row) || (returnsGoods(doc) && row.origin.source == RowOrigin::Source::CashReceipt);
}

void giveBackStockExits(platform::UnitOfWork& uow, StockLedger& ledger, const QString& pcAlias, const QString& number, DocumentKind kind) {
    const QString exits = table(pcAlias, "MovimentiScarico");
    // The keyword, or the station's word older builds stored.
    const QStringList forms = storedKeywordForms(exitKeyword(kind));
    const QString kinds = QStringLiteral("TipoDocumento IN (?, ?)");
    // With a single stored form, first and last are the same text, so both placeholders are still
    // filled.
    const QVariantList args{number, forms.first(), forms.last()};
    std::vector<DocumentRow> earlier;
    {
        // The quantities must be read before the DELETE below, which removes the rows they come
        // from.
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodBarre, Quantità FROM %1 WHERE NumDocumento = ? AND %2").arg(exits, kinds), args);
        while (q.next()) {
            DocumentRow r;
            r.barcode = q.value(0).toString();
            r.quantity = q.value(1).toDouble();
            earlier.push_back(r);
        }
    }
    for (const DocumentRow& r : earlier) move(ledger, r, +1);
    uow.exec(QStringLiteral("DELETE FROM %1 WHERE NumDocumento = ? AND %2").arg(exits, kinds), args);
}

// Counts stored rows too, so exits recorded by an earlier save must be given back first or their
// goods leave twice.
void takeOutOfStock(StockLedger& ledger, const CommercialDocument& doc) {
    const int out = returnsGoods(doc) ? +1 : -1;
    for (const DocumentRow& row : doc.rows)
        if (movesStock(doc, row)) move(ledger, row, out);
}

void EliminaRipristinaMovimentoFatDDT(platform::UnitOfWork& uow, const QString& pcAlias, const CommercialDocument& doc) {
    const bool invoiceTab = doc.tab == DocumentTab::Invoice;
    for (const DocumentRow& row : doc.removedRows) {
        if (row.storedId > 0) {
            if (!invoiceTab)
                uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovimento = ?").arg(table(pcAlias, "MovimentiBolle")), {row.storedId});
            else if (!doc.deliveryNote.toBeInvoiced)
                uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovFattura = ?").arg(table(pcAlias, "MovimentiFattura")), {row.storedId});
        }
        if (row.stockExitId > 0)
            uow.exec(QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(table(pcAlias, "MovimentiScarico")), {row.stockExitId});
    }
}

// Returns how many rows carry a serial the register lacks; a serial repeated on two rows counts
// twice.
int AggiornaTabMatricole(platform::UnitOfWork& uow, const QString& pcAlias, const CommercialDocument& doc) {
    const DeliveryNoteHeader& h = doc.deliveryNote;
    QVariant date;
    try {
        date = readRegionalDate(h.date);
    } catch (...) {
        // An unreadable date becomes a null date, so the register is still updated.
        date = QVariant(QMetaType(QMetaType::QDate));
    }
    int missing = 0;
    const QString registry = table(pcAlias, "TabMatricole");
    // The serial's state is the keyword of where it went, the same in every language.
    const QString state = h.toCustomer ? QStringLiteral("DDT Cliente") : QStringLiteral("DDT Fornitore");
    for (const DocumentRow& row : doc.rows) {
        const QString serial = row.serial.trimmed();
        if (serial.isEmpty() || serial == QLatin1String("S.M.")) continue;
        // The first row of the serial, as every reader of the register takes it.
        const QVariant first = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE Matricola = ?").arg(registry), {row.serial});
        // MIN yields null when no row matches.
        if (first.isNull()) {
            ++missing;
            continue;
        }
        // The walk-in customer is kept under its keyword, as the note's header keeps it.
        if (h.toCustomer)
            uow.exec(QStringLiteral("UPDATE %1 SET Cliente = ? WHERE rowid = ?").arg(registry), {storedCustomerName(h.customer), first});
        uow.exec(QStringLiteral("UPDATE %1 SET Data_Bolla = ?, Num_Bolla = ?, Stato = ? WHERE rowid = ?").arg(registry),
                 {date, h.number, state, first});
    }
    return missing;
}

}  // namespace commercial
