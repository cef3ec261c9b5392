/*
 * Rebuilds saved documents from DbPuntoCassa with separate queries for the header, the stock exits
 * and the rows. The exits are loaded before the row loop, so that each row can claim one as it is
 * read. An invoice's header must also come before its rows, because the receipt code found there
 * decides the origin of rows that have no exit. Nothing is written to the database, and a closed
 * database raises an AppError before the first query. A missing header leaves found false, yet the
 * rows are still read.
 */
#include "documents/commercial/storeddocuments.h"

#include "core/base/paymentkeywords.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "hotel/roombill.h"
#include "masterdata/products.h"
#include "platform/apperror.h"

#include <QSqlQuery>
#include <QTime>

using platform::Currency;

namespace commercial {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A null or unreadable date becomes an empty string, so callers never show an invalid date.
QString shortDateText(const QVariant& v) {
    const QDate d = storedDate(v);
    return d.isValid() ? regionalShortDate(d) : QString();
}

// A stored time, or a date-time's time part; empty when it reads as neither.
QString timeText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
    const QString t = v.toString().trimmed();
    // The text is only tested against the formats and returned as it was stored: "9:05" stays
    // "9:05" and gains no leading zero or seconds.
    for (const char* f : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"})
        if (QTime::fromString(t, QString::fromLatin1(f)).isValid()) return t;
    if (QDateTime::fromString(t, Qt::ISODate).isValid()) return QDateTime::fromString(t, Qt::ISODate).time().toString(QStringLiteral("hh:mm:ss"));
    return {};
}

// Reads the text as a decimal number and cuts the fraction: "22.9" gives 22. Empty text, a word or
// a comma decimal such as "22,5" gives nothing, which lets the caller tell a rate from other text.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return int(v);
}

// The stock exits of a document, each given to one row only: rows of the same product take them
// in the order they were written.
class Exits {
public:
    // Found by the kind's keyword, or by the station's word older builds stored.
    Exits(const QString& number, DocumentKind kind) {
        const QStringList forms = storedKeywordForms(exitKeyword(kind));
        // ORDER BY ID is what gives take() its order of writing; without it two rows of one
        // product could swap their exits.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT ID, CodBarre, TipoImballaggio FROM MovimentiScarico "
                                                        "WHERE NumDocumento = ? AND TipoDocumento IN (?, ?) ORDER BY ID"),
                                         {number, forms.first(), forms.last()});
        while (q.next()) all_.push_back({q.value(0).toInt(), q.value(1).toString(), text(q.value(2)), false});
    }
    struct Exit {
        qint32 id = 0;
        QString barcode, packing;
        bool taken = false;
    };
    // Hands out the first free exit with exactly this barcode and marks it taken. With exits 10
    // and 11 of one barcode, the first row gets 10, the second 11 and a third a null pointer. The
    // pointer stays valid while the Exits object lives, since all_ does not change after the
    // constructor.
    const Exit* take(const QString& barcode) {
        for (Exit& e : all_)
            if (!e.taken && e.barcode == barcode) {
                e.taken = true;
                return &e;
            }
        return nullptr;
    }

private:
    std::vector<Exit> all_;
};

}  // namespace

QDate storedDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime) return v.toDate();
    const QString t = v.toString().trimmed();
    // The two forms the files hold, read by hand: parsing a format string per record is most of
    // a year's list load. Anything else goes the general way.
    const auto digits = [&t](int from, int count, int* out) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return false;
            n = n * 10 + (c - u'0');
        }
        *out = n;
        return true;
    };
    int day = 0, month = 0, year = 0;
    // Only the first ten characters count, so "05/03/2024 10:00" gives 5 March 2024. Digits that
    // form no real day, such as "31/02/2024", return an invalid date from here without trying the
    // general way.
    if (t.size() >= 10 && t[2] == u'/' && t[5] == u'/' && digits(0, 2, &day) && digits(3, 2, &month) && digits(6, 4, &year))
        return QDate(year, month, day);
    if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-' && digits(0, 4, &year) && digits(5, 2, &month) && digits(8, 2, &day) &&
        (t.size() == 10 || t[10] == u' ' || t[10] == u'T'))
        return QDate(year, month, day);
    QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

StoredInvoice readStoredInvoice(const QString& number) {
    if (!DbPuntoCassa.isOpen()) throw AppError(3024, QStringLiteral("Database non disponibile"));
    StoredInvoice inv;
    {
        // The results are read by position, so a column added or moved here shifts the numbers
        // below: 18 to 27 are the five pairs of due date and amount, 28 to 36 the party, 37 and 38
        // the till receipt.
        QSqlQuery h = DbPuntoCassa.query(
            QStringLiteral("SELECT Ragione_Sociale, NumOrdineCliente, ModPagamento, Note_Fattura, TipoFat, Data_Reg, OraFattura, NumOfferta, "
                           "NumBolla, TrasportoCura, DataTrasporto, OraTrasporto, AspettoBeni, NumeroColli, Porto, SpeseIncasso, "
                           "SpeseTrasporto, Causale, DataScadenza1, ImportoScadenza1, DataScadenza2, ImportoScadenza2, DataScadenza3, "
                           "ImportoScadenza3, DataScadenza4, ImportoScadenza4, DataScadenza5, ImportoScadenza5, IndFat, CapFat, CittaFat, CFFat, PIFat, "
                           "DestFat, DestIndFat, DestCapFat, DestCittaFat, DataScontrino, ChiusuraScontrino FROM ListaFatture WHERE Num_Fattura = ?"),
            {number});
        if (h.next()) {
            inv.found = true;
            inv.customer = text(h.value(0));
            inv.orderReference = text(h.value(1));
            // A blank payment form is given as one space, not as an empty string.
            inv.paymentForm = text(h.value(2)).trimmed().isEmpty() ? QStringLiteral(" ") : paymentFormText(text(h.value(2)));
            inv.notes = text(h.value(3));
            // The combo's entry of the stored kind (the keyword, or an older row's station word).
            const std::optional<DocumentKind> kind = storedInvoiceKind(text(h.value(4)));
            inv.kindEntry = kind ? invoiceKindEntry(*kind) : text(h.value(4));
            inv.date = shortDateText(h.value(5));
            inv.time = timeText(h.value(6));
            inv.receiptCode = text(h.value(7));
            inv.receiptDay = text(h.value(37)).trimmed();
            // A null closure stays unset, so it cannot be mistaken for a stored 0.
            if (!h.value(38).isNull()) inv.receiptClosure = h.value(38).toInt();
            inv.fromDeliveryNote = text(h.value(8)).trimmed();
            inv.carrier = text(h.value(9));
            inv.transportDate = shortDateText(h.value(10));
            inv.transportTime = timeText(h.value(11));
            inv.appearance = text(h.value(12));
            inv.packages = text(h.value(13));
            inv.port = text(h.value(14));
            // Null means no charge was stored and gives an empty text; a stored zero still goes
            // through amountText.
            inv.collectionCharges = h.value(15).isNull() ? QString() : amountText(Currency::fromVariant(h.value(15)), true);
            inv.transportCharges = h.value(16).isNull() ? QString() : amountText(Currency::fromVariant(h.value(16)), true);
            inv.saleCausal = shownKind(text(h.value(17)));  // the keyword "Vendita" in the station's word
            // Each pair sits two columns after the one before: k = 2 reads the date from 22 and
            // the amount from 23. A pair without a date is skipped even if it has an amount.
            for (int k = 0; k < 5; ++k) {
                const QVariant date = h.value(18 + 2 * k);
                if (date.isNull()) continue;
                const Currency amount = Currency::fromVariant(h.value(19 + 2 * k));
                inv.dueDates.push_back({date.toString(), amountText(amount, false), amount});
            }
            for (int k = 0; k < 9; ++k) inv.party[size_t(k)] = text(h.value(28 + k));
        }
    }

    Exits exits(number, DocumentKind::Invoice);
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT CodBarre, DesProdotto, Quantità, Sconto, AliquotaIVA, Totale, LordoUnitario, TotaleNetto, "
                                                    "ImponibileUnitario, Matricola, NoteProdotto, IdMovFattura FROM MovimentiFattura "
                                                    "WHERE IdFattura = ? ORDER BY IdMovFattura"),
                                     {number});
    while (q.next()) {
        DocumentRow r;
        const QString storedBarcode = text(q.value(0));
        const RecordProdottoRam* product = productsByBarcode()(storedBarcode);
        // The product's own barcode replaces the stored one, and the exits are then matched
        // against it; the stored barcode serves only when the product is gone.
        r.barcode = product ? product->BarCode : storedBarcode;
        r.description = text(q.value(1));
        r.unit = product ? product->UnitaMisura : QString();
        r.quantity = q.value(2).toDouble();
        r.discount = q.value(3).isNull() ? 0 : q.value(3).toDouble();
        const QString productRate = product ? QString::number(product->AliquotaIva) : QString();
        // The VAT rate has three sources, in this order: the row's own AliquotaIVA, the packing
        // text of its stock exit when that is a number, then the product's present rate. A row
        // with no rate, an exit holding "10" and a product at 22 gives 10.
        QString vatCode = productRate;
        if (const auto* e = exits.take(r.barcode)) {
            r.stockExitId = e->id;
            vatCode = wholeNumber(e->packing) ? e->packing : productRate;
        }
        r.vatRate = q.value(4).isNull() ? wholeNumber(vatCode) : std::optional<int>(int(q.value(4).toDouble()));
        r.grossAmount = Currency::fromVariant(q.value(5));
        // An unknown rate counts as 0 in the division below, so net equals gross. At 22, a gross
        // of 122.00 without a stored net gives 122.00 / 1.22 = 100.00.
        const int rate = r.vatRate.value_or(0);
        // Stored unit and net values first; derived from the total where the row lacks them.
        if (!q.value(6).isNull()) r.grossUnit = Currency::fromVariant(q.value(6));
        else if (r.quantity != 0) r.grossUnit = r.grossAmount / r.quantity;
        // The net amount as the row shows it, to the cent (older room invoices kept it unrounded).
        r.netAmount = centsHalfEven(!q.value(7).isNull() ? Currency::fromVariant(q.value(7)) : r.grossAmount / (rate / 100.0 + 1));
        // A missing net unit price is worked out from the net amount just rounded, so that amount
        // must be set first. With quantity 0 the unit price is left at its default.
        if (!q.value(8).isNull()) r.netUnit = Currency::fromVariant(q.value(8));
        else if (r.quantity != 0) r.netUnit = r.netAmount / r.quantity;
        r.notes = text(q.value(10));
        r.storedId = q.value(11).toInt();
        // The goods of an invoice made from a till receipt left with the receipt: saved again, its
        // rows still take nothing out of stock.
        if (r.stockExitId == 0 && !inv.receiptCode.trimmed().isEmpty()) r.origin = RowOrigin::from(RowOrigin::Source::CashReceipt);
        const QString booking = text(q.value(9)).trimmed();
        // A hotel charge's row shows its booking's practice; any other row its product's code (a
        // row of no booking, "0", lost the code it was printed with).
        bool numeric = false;
        // Text that is no number, such as "S.M.", gives 0 with numeric false, so the row counts as
        // one without a booking. When a row has both a booking and a receipt code on its invoice,
        // the booking's origin is set last and wins.
        const qint64 bookingCode = booking.toLongLong(&numeric);
        if (PrenotazioniPresenti && numeric && bookingCode != 0) r.producerCode = CercaCodPrenotazioneCliente(booking);
        else if (product) r.producerCode = product->CodProdottoFornitore;
        // A booking's charge left no stock when it was invoiced: saved again, it keeps its booking
        // and still takes nothing out.
        if (numeric && bookingCode != 0 && r.stockExitId == 0) r.origin = RowOrigin::hotelCharge(qint32(bookingCode), 0);
        inv.rows.push_back(std::move(r));
    }
    return inv;
}

// Works like readStoredInvoice, but the lines keep their stored values without a look-up in the
// product table.
StoredDeliveryNote readStoredDeliveryNote(const QString& number) {
    if (!DbPuntoCassa.isOpen()) throw AppError(3024, QStringLiteral("Database non disponibile"));
    StoredDeliveryNote note;
    {
        QSqlQuery h = DbPuntoCassa.query(QStringLiteral("SELECT CodCliente, CodFornitore, Data_Reg, OraBolla, Causale, Trasporto, Note_Bolla, NumFattura "
                                                        "FROM ListaBolle WHERE Num_Bolla = ?"),
                                         {number});
        if (h.next()) {
            note.found = true;
            // A null code reads as 0, which the note's fields take to mean no customer.
            note.customer = h.value(0).toInt();
            note.supplier = h.value(1).toInt();
            note.date = shortDateText(h.value(2));
            note.time = timeText(h.value(3));
            note.causal = text(h.value(4));
            note.transport = text(h.value(5));
            note.notes = text(h.value(6));
            note.invoice = text(h.value(7)).trimmed();
        }
    }
    Exits exits(number, DocumentKind::DeliveryNote);
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT CodBarre, DesProdotto, Quantità, Matricola, ClienteProdotto, NoteProdotto, IdMovimento, "
                                                    "Totale, Sconto FROM MovimentiBolle WHERE IdBolla = ? ORDER BY IdMovimento"),
                                     {number});
    while (q.next()) {
        DeliveryNoteLine l;
        l.barcode = text(q.value(0));
        l.description = text(q.value(1));
        l.quantity = q.value(2).toDouble();
        l.serial = text(q.value(3));
        l.customer = text(q.value(4));
        l.notes = text(q.value(5));
        l.storedId = q.value(6).toInt();
        l.total = Currency::fromVariant(q.value(7));
        l.discount = q.value(8).toDouble();
        // The exit is matched on the barcode as the line stores it. A line without an exit keeps
        // the default stockExitId.
        if (const auto* e = exits.take(l.barcode)) l.stockExitId = e->id;
        note.lines.push_back(std::move(l));
    }
    return note;
}

QString invoiceCoveringNote(const QString& noteNumber) {
    const QString held = DbPuntoCassa.scalar(QStringLiteral("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?"), {noteNumber}).toString().trimmed();
    if (held.isEmpty() || held == QLatin1String("0") || held == QLatin1String("-1")) return {};
    // The note can still name an invoice that has been deleted, so the number counts only if
    // ListaFatture holds it.
    if (DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?"), {held}).toInt() == 0) return {};
    return held;
}

}  // namespace commercial
