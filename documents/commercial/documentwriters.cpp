#include "documents/commercial/documentwriters.h"

#include "cashdesk/sale/tillrecords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/imports.h"
#include "documents/commercial/stockeffects.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/apperror.h"

#include <QSqlQuery>
#include <QTime>
#include <array>
#include <set>
#include <tuple>

using platform::Currency;

namespace commercial {

namespace {

const QString kForm = QStringLiteral("FrmBollaMag");

QString tbl(const QString& alias, const char* name) {
    const QString n = QString::fromUtf8(name);
    return alias == saveunit::puntoCassa ? n : alias + u'.' + n;
}

QVariant money(Currency c) { return QVariant::fromValue(c); }

// A header's values with every text a box left empty stored as an empty text, as the boxes hold
// it, never as Null.
QVariantList withEmptyTexts(QVariantList values) {
    for (QVariant& v : values)
        if (v.metaType().id() == QMetaType::QString && v.toString().isNull()) v = QVariant(QStringLiteral(""));
    return values;
}

// A date box's text as a date; a null date when it reads as none.
QVariant dateOf(const QString& text) {
    try {
        const QDate d = readRegionalDate(text.trimmed());
        if (d.isValid()) return d;
    } catch (...) {
    }
    return QVariant(QMetaType(QMetaType::QDate));
}

// A time box's text when it reads as a time, else nothing.
std::optional<QTime> timeOf(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"})
        if (const QTime time = QTime::fromString(t, QString::fromLatin1(f)); time.isValid()) return time;
    if (const QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm:ss")); dt.isValid()) return dt.time();
    return std::nullopt;
}

QString timeText(const QString& typed, const QDateTime& now) {
    return timeOf(typed).value_or(now.time()).toString(QStringLiteral("hh:mm:ss"));
}

// A delivery note's time: a date typed alone reads as its midnight, as a date-time value does.
QString noteTimeText(const QString& typed, const QDateTime& now) {
    if (!timeOf(typed) && !dateOf(typed).isNull()) return QStringLiteral("00:00:00");
    return timeText(typed, now);
}

// The in-memory product of a barcode; element 0 when none (as the look-up gives).
const RecordProdottoRam& productOf(const QString& barcode) {
    static const RecordProdottoRam none;
    const ProductTable& table = ProdottiRam();
    const int i = cercacampoprodotti(barcode, 0);
    if (i >= 0 && i <= table.ubound()) return table[i];
    return none;
}

void claimNumber(platform::UnitOfWork& uow, const CommercialDocument& doc, DocumentKind kind, const QString& number) {
    QString sql;
    switch (kind) {
    case DocumentKind::DeliveryNote: sql = QStringLiteral("SELECT COUNT(*) FROM ListaBolle WHERE Num_Bolla = ?"); break;
    case DocumentKind::Receipt:
        sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Num_Ricevuta = ?").arg(tbl(saveunit::prenotazioni, "ListaRicevute"));
        break;
    default: sql = QStringLiteral("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?"); break;
    }
    if (uow.scalar(sql, {number}).toInt() > 0 && !doc.mayWriteOver(number, tabOf(kind))) throw AppError(ErrNo::DatabaseError, numberTakenMessage(kind));
}

// Inserts or rewrites the stock-exit row of a document row; returns its key (0 when the stored
// key names no row, logged under label).
qint32 writeStockExit(platform::UnitOfWork& uow, qint32 id, const QStringList& columns, const QVariantList& values, const QString& label) {
    if (id > 0) {
        QStringList set;
        for (const QString& c : columns) set << c + QStringLiteral(" = ?");
        if (uow.exec(QStringLiteral("UPDATE MovimentiScarico SET %1 WHERE Id = ?").arg(set.join(QStringLiteral(", "))), QVariantList(values) << id) > 0)
            return id;
        SegnalaErrore(kForm, label, QStringLiteral("Movimento di scarico non trovato: %1").arg(id), 0);
        return 0;
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    return qint32(uow.insert(QStringLiteral("INSERT INTO MovimentiScarico (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                             values));
}

const QStringList kExitColumns{QStringLiteral("NumDocumento"), QStringLiteral("DataDocumento"), QStringLiteral("TipoDocumento"), QStringLiteral("Stato"),
                               QStringLiteral("Causale"), QStringLiteral("DataCarico"), QStringLiteral("OraCarico"), QStringLiteral("CodBarre"),
                               QStringLiteral("Quantità"), QStringLiteral("um"), QStringLiteral("NumColli"), QStringLiteral("CodFornitore"),
                               QStringLiteral("CodCliente"), QStringLiteral("NumLotto"), QStringLiteral("Note"), QStringLiteral("DataScadenza"),
                               QStringLiteral("Giacenza"), QStringLiteral("PrezzoAcquisto"), QStringLiteral("PrezzoVendita"),
                               QStringLiteral("TipoImballaggio"), QStringLiteral("NumOrdineFornitore"), QStringLiteral("NumOrdineCliente"),
                               QStringLiteral("IdOrdine"), QStringLiteral("IdMagazzino")};

struct ExitValues {
    QString number, kind, state, causal, note, lot, packing;
    QVariant date;
    qint32 supplier = 0, customer = 0;
    Currency cost;
    Currency price;
    QVariant stock = 0;
};

// A stock exit's values; a text the row or the document leaves empty is stored as an empty text.
QVariantList exitValues(const DocumentRow& r, const ExitValues& e, const QDateTime& now) {
    return withEmptyTexts({e.number, e.date, e.kind, e.state, e.causal, e.date, now.time().toString(QStringLiteral("hh:mm:ss")), r.barcode, r.quantity, r.unit, 1,
            e.supplier, e.customer, e.lot, e.note, now.date(), e.stock, money(e.cost), money(e.price),
            e.packing, 0, 0, 0, 0});
}

// The registered customer's card brought up to date from the document's party, in the unit and,
// once it commits, in memory. Fields the document does not carry stay as they are.
void updateCustomerCard(platform::UnitOfWork& uow, qint32 code, QString address, QString city, QString postCode, QString taxCode,
                        QString vatNumber, QString payment, const InvoiceHeader* destinationOf) {
    QStringList sets{QStringLiteral("Indirizzo"), QStringLiteral("Citta"), QStringLiteral("Cap"), QStringLiteral("Cod_Fisc"), QStringLiteral("P_IVA"),
                     QStringLiteral("TipoPagamento")};
    payment = paymentKeywordOfChosen(payment);  // stored as the document stores its own form
    QVariantList values{address, city, postCode, taxCode, vatNumber, payment};
    if (destinationOf) {
        sets << QStringLiteral("Descrizione2") << QStringLiteral("Indirizzo2") << QStringLiteral("Cap2") << QStringLiteral("Città2");
        values << destinationOf->destination << destinationOf->destinationAddress << destinationOf->destinationPostCode << destinationOf->destinationCity;
    }
    if (uow.exec(QStringLiteral("UPDATE Clienti SET %1 = ? WHERE Codice = ?").arg(sets.join(QStringLiteral(" = ?, "))), QVariantList(values) << code) == 0) return;
    std::optional<std::array<QString, 4>> destination;
    if (destinationOf)
        destination = std::array<QString, 4>{destinationOf->destination, destinationOf->destinationAddress, destinationOf->destinationPostCode,
                                             destinationOf->destinationCity};
    uow.afterCommit([=] {
        const int i = CercaCodClienteRam(code);
        if (i <= 0) return;
        RecordClienteRam& c = ClientiRam()[i];
        c.Indirizzo = address;
        c.Citta = city;
        c.Cap = postCode;
        c.Cod_Fisc = taxCode;
        c.P_IVA = vatNumber;
        c.TipoPagamento = payment;
        if (destination) std::tie(c.Descrizione2, c.Indirizzo2, c.Cap2, c.Città2) = std::tie((*destination)[0], (*destination)[1], (*destination)[2], (*destination)[3]);
    });
}

}  // namespace

QString numberTakenMessage(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::DeliveryNote: return QStringLiteral("Progressivo del DDT già assegnato!");
    case DocumentKind::Receipt: return QStringLiteral("Progressivo Ricevuta già assegnato!");
    default: return QStringLiteral("Progressivo Fattura già assegnato!");
    }
}

// ---- Delivery note ----

void writeDeliveryNote(platform::UnitOfWork& uow, CommercialDocument& doc, const SaveFacts& f) {
    const DeliveryNoteHeader& h = doc.deliveryNote;
    claimNumber(uow, doc, DocumentKind::DeliveryNote, h.number);
    if (f.raiseCounter) uow.exec(QStringLiteral("UPDATE %1 SET ProgressivoBolle = COALESCE(ProgressivoBolle, 1) + 1").arg(tbl(saveunit::storicoCassa, "Progressivi")));

    const QVariant date = dateOf(h.date);
    QString invoiceState = h.invoiceFollows ? QStringLiteral("-1") : QStringLiteral("0");
    bool exists = false;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?"), {h.number});
        if (q.next()) {
            exists = true;
            // A note an invoice already covers keeps that invoice's number.
            const QString held = q.value(0).toString().trimmed();
            if (!held.isEmpty() && held != QLatin1String("0") && held != QLatin1String("-1")) invoiceState = held;
        }
    }
    // The walk-in customer is kept under its keyword whatever word the station showed it in.
    // The kind is the one the delivery-note tab shows, whatever the invoice tab showed last.
    const QVariantList values = withEmptyTexts({date, storedCustomerName(h.name), 0, h.causal, h.transport, QStringLiteral(" "), h.notes,
                                                h.toCustomer ? f.customer : 0, h.toCustomer ? 0 : f.supplier, QString(), h.address, h.postCode,
                                                h.city, h.taxCode, h.vatNumber, kindKeyword(DocumentKind::DeliveryNote), h.destination,
                                                h.destinationAddress, h.destinationPostCode, h.destinationCity, money(f.totals.total),
                                                money(f.totals.vat), money(f.totals.taxable), noteTimeText(h.time, f.now), invoiceState});
    const QString columns = QStringLiteral(
        "Data_Reg, Ragione_Sociale, NumOrdineCliente, Causale, Trasporto, ModPagamento, Note_Bolla, CodCliente, CodFornitore, NumOfferta, "
        "IndBolla, CapBolla, CittaBolla, CFBolla, PIBolla, TipoBolla, DestBolla, DestIndBolla, DestCapBolla, DestCittaBolla, TotaleBolla, "
        "TotaleIva, TotaleImponibile, OraBolla, NumFattura");
    if (exists) {
        // A date box that reads as no date leaves the note's stored date as it was.
        QStringList set = columns.split(QStringLiteral(", "));
        QVariantList setValues = values;
        if (date.isNull()) {
            set.removeFirst();
            setValues.removeFirst();
        }
        uow.exec(QStringLiteral("UPDATE ListaBolle SET %1 = ? WHERE Num_Bolla = ?").arg(set.join(QStringLiteral(" = ?, "))), setValues << h.number);
    } else {
        uow.exec(QStringLiteral("INSERT INTO ListaBolle (Num_Bolla, %1) VALUES (?%2)").arg(columns, QStringLiteral(", ?").repeated(values.size())),
                 QVariantList{h.number} + values);
    }

    for (DocumentRow& r : doc.rows) {
        const RecordProdottoRam& product = productOf(r.barcode);
        // The row keeps its amount and discount: the note reopens at the prices it was saved with.
        const QVariantList rowValues{h.number, r.barcode, r.description, r.quantity, r.serial, storedCustomerName(r.customer), r.notes, 1, money(r.grossAmount),
                                     r.discount, kindKeyword(DocumentKind::DeliveryNote)};
        bool written = false;
        if (r.storedId > 0)
            written = uow.exec(QStringLiteral("UPDATE MovimentiBolle SET IdBolla = ?, CodBarre = ?, DesProdotto = ?, Quantità = ?, Matricola = ?, "
                                              "ClienteProdotto = ?, NoteProdotto = ?, NumColli = ?, Totale = ?, Sconto = ?, TipoDocumento = ? "
                                              "WHERE IdMovimento = ?"),
                               QVariantList(rowValues) << r.storedId) > 0;
        if (!written) {
            r.storedId = qint32(platform::nextKey(uow, QStringLiteral("MovimentiBolle"), QStringLiteral("IdMovimento")));
            uow.exec(QStringLiteral("INSERT INTO MovimentiBolle (IdBolla, CodBarre, DesProdotto, Quantità, Matricola, ClienteProdotto, NoteProdotto, "
                                    "NumColli, Totale, Sconto, TipoDocumento, IdMovimento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList(rowValues) << r.storedId);
        }
        if (!leavesStock(r)) continue;
        ExitValues e;
        e.number = h.number;
        e.kind = exitKeyword(DocumentKind::DeliveryNote);
        e.state = QStringLiteral("Uscita con DDT");
        e.causal = h.causal;
        e.note = h.notes;
        e.lot = r.serial;
        e.date = date;
        e.supplier = product.CodFornitore;
        e.customer = h.toCustomer ? f.customer : CercaNomeCliente(r.customer);
        // The goods leave at the note's amount and the item's cost, as an invoice's do: the takings'
        // notes to invoice add the exits' amounts, the stock's value at a date counts the goods gone
        // at their cost; the invoice made from the note takes the exit over at its own amount.
        e.cost = product.Costo;
        e.price = r.grossAmount;
        const qint32 exit = writeStockExit(uow, r.stockExitId, kExitColumns, exitValues(r, e, f.now), QStringLiteral("SalvaMovimentiBolla"));
        if (exit > 0) r.stockExitId = exit;
    }
}

// ---- Invoice ----

void writeInvoice(platform::UnitOfWork& uow, CommercialDocument& doc, const SaveFacts& f) {
    const InvoiceHeader& h = doc.invoice;
    claimNumber(uow, doc, h.kind, h.number);
    // Asked again inside the unit: another station may have invoiced the note or the receipt since.
    const QString covered =
        alreadyInvoicedRefusal([&uow](const QString& sql, const QVariantList& values) { return uow.scalar(sql, values); }, doc, h.kind, h.number);
    if (!covered.isEmpty()) throw AppError(ErrNo::DatabaseError, covered);
    if (f.updateCustomer && f.customer != 0)
        updateCustomerCard(uow, f.customer, h.address, h.city, h.postCode, h.taxCode, h.vatNumber, h.paymentForm, &h);
    const QVariant date = dateOf(h.date);
    // The header and its cash-book rows keep the kind keyword, the same in every language.
    const QString kindText = kindKeyword(h.kind);
    // The sale causal proposed as the station's word of "Vendita" keeps that keyword; any other
    // text as typed.
    const QString saleCausal = storedKind(h.saleCausal);
    const bool fromNote = doc.deliveryNote.toBeInvoiced;
    const QString noteNumber = doc.deliveryNote.number;

    const auto charge = [](const QString& text) { return isRegionalNumber(text) ? amountFromText(text) : Currency(); };
    bool packagesOk = false;
    const int packages = h.packages.trimmed().toInt(&packagesOk);
    const std::optional<QTime> transportTime = timeOf(h.transportTime);
    const QString customer = storedCustomerName(h.customer);  // the walk-in's keyword, whatever the station showed
    // The till receipt the invoice is made from: its number, day and fiscal day.
    const bool ofReceipt = !h.receiptCode.trimmed().isEmpty() && !h.receiptDay.trimmed().isEmpty();
    QVariantList values{customer, f.customer, date, kindText, paymentKeywordOfChosen(h.paymentForm), h.notes, doc.receipt.booking.toInt(), QString(),
                        fromNote ? noteNumber : QString(), h.receiptCode, h.address, h.postCode, h.city, h.taxCode, h.vatNumber, h.destination,
                        h.destinationAddress, h.destinationPostCode, h.destinationCity, money(f.totals.total), money(f.totals.vat),
                        money(f.totals.taxable), timeText(h.time, f.now), h.carrier, dateOf(h.transportDate),
                        h.transportTime, h.appearance, packagesOk ? packages : 1,
                        h.port, money(charge(h.collectionCharges)), money(charge(h.transportCharges)), saleCausal,
                        ofReceipt ? QVariant(h.receiptDay.trimmed()) : QVariant(QMetaType(QMetaType::QString)),
                        ofReceipt && h.receiptClosure ? QVariant(*h.receiptClosure) : QVariant(QMetaType(QMetaType::Int))};
    QStringList columns = QStringLiteral("Ragione_Sociale, CodCliente, Data_Reg, TipoFat, ModPagamento, Note_Fattura, NumOrdineCliente, varie, "
                                         "NumBolla, NumOfferta, IndFat, CapFat, CittaFat, CFFat, PIFat, DestFat, DestIndFat, DestCapFat, "
                                         "DestCittaFat, TotaleFattura, TotaleIva, TotaleImponibile, OraFattura, TrasportoCura, DataTrasporto, "
                                         "OraTrasporto, AspettoBeni, NumeroColli, Porto, SpeseIncasso, SpeseTrasporto, Causale, DataScontrino, "
                                         "ChiusuraScontrino")
                              .split(QStringLiteral(", "));
    // Due dates beyond those listed are emptied: a date taken off the list leaves nothing behind.
    for (int k = 1; k <= 5; ++k) {
        const bool listed = k <= int(h.dueDates.size());
        columns << QStringLiteral("DataScadenza%1").arg(k) << QStringLiteral("ImportoScadenza%1").arg(k);
        values << (listed ? QVariant(h.dueDates[k - 1].date) : QVariant(QMetaType(QMetaType::QString)))
               << (listed ? money(h.dueDates[k - 1].amount) : QVariant(QMetaType(QMetaType::Double)));
    }
    // A transport date or time that does not read as one is not written: a saved invoice keeps its own.
    const bool transportTimeReads = transportTime || !dateOf(h.transportTime).isNull();
    for (const auto& [column, reads] : {std::pair{QStringLiteral("DataTrasporto"), !dateOf(h.transportDate).isNull()},
                                        std::pair{QStringLiteral("OraTrasporto"), transportTimeReads}}) {
        if (reads) continue;
        const qsizetype at = columns.indexOf(column);
        columns.removeAt(at);
        values.removeAt(at);
    }
    const bool exists = uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?"), {h.number}).toInt() > 0;
    if (exists)
        uow.exec(QStringLiteral("UPDATE ListaFatture SET %1 = ? WHERE Num_Fattura = ?").arg(columns.join(QStringLiteral(" = ?, "))), QVariantList(values) << h.number);
    else
        uow.exec(QStringLiteral("INSERT INTO ListaFatture (Num_Fattura, %1) VALUES (?%2)").arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(values.size())),
                 QVariantList{h.number} + values);

    if (f.raiseCounter) {
        const char* counter = h.kind == DocumentKind::CreditNote ? "ProgressivoNoteC" : h.kind == DocumentKind::DebitNote ? "ProgressivoNoteD" : "ProgressivoFatture";
        // A counter never set starts its series: invoices at 1 (the next number), notes at 0 (none issued).
        const int start = h.kind == DocumentKind::Invoice ? 1 : 0;
        uow.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, %3) + 1").arg(tbl(saveunit::storicoCassa, "Progressivi"), QLatin1String(counter)).arg(start));
    }

    // Cash book: one row per due date, found again by number, document date and due date; a row
    // already paid keeps its paid mark; unpaid rows of dates no longer listed go. A credit note's
    // due date is a refund: money going out.
    std::set<qint64> kept;
    const bool refund = h.kind == DocumentKind::CreditNote;
    for (const DueDate& d : h.dueDates) {
        const QVariant due = dateOf(d.date);
        const QVariantList row{customer, date, h.number, kindText, h.notes, money(refund ? Currency() : d.amount),
                               money(refund ? d.amount : Currency()), saleCausal, money(Currency()), money(Currency()), due, QString()};
        qint64 id = 0;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT IdPrimaNota FROM PrimaNota WHERE DocRiferimento = ? AND DataMovimento = ? AND DataScadenza = ?"),
                                    {h.number, date, due});
            if (q.next()) id = q.value(0).toLongLong();
        }
        if (id > 0) {
            uow.exec(QStringLiteral("UPDATE PrimaNota SET Ragione_Sociale = ?, DataMovimento = ?, DocRiferimento = ?, TipoOperazione = ?, Note = ?, "
                                    "Entrate = ?, Uscite = ?, Causale = ?, IvaEntrate = ?, IvaUscite = ?, DataScadenza = ?, ImgDocumento = ? "
                                    "WHERE IdPrimaNota = ?"),
                     QVariantList(row) << id);
        } else {
            id = uow.insert(QStringLiteral("INSERT INTO PrimaNota (Ragione_Sociale, DataMovimento, DocRiferimento, TipoOperazione, Note, Entrate, Uscite, "
                                           "Causale, IvaEntrate, IvaUscite, DataScadenza, ImgDocumento, Pagato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                            row);
        }
        kept.insert(id);
    }
    {
        std::vector<qint64> stale;
        {
            // An older row of the invoice may hold the station's word of its kind.
            QSqlQuery q = uow.query(QStringLiteral("SELECT IdPrimaNota FROM PrimaNota WHERE DocRiferimento = ? AND TipoOperazione IN (?, ?) AND "
                                                   "(Pagato IS NULL OR Pagato = 0)"),
                                    {h.number, kindText, storedKeywordForms(kindText).value(1, kindText)});
            while (q.next())
                if (!kept.count(q.value(0).toLongLong())) stale.push_back(q.value(0).toLongLong());
        }
        for (qint64 id : stale) uow.exec(QStringLiteral("DELETE FROM PrimaNota WHERE IdPrimaNota = ?"), {id});
    }

    const auto& rates = AliquoteRam();
    const QString firstRate = rates.empty() ? QStringLiteral("0") : QString::number(rates[0].AliquotaIVA);
    for (DocumentRow& r : doc.rows) {
        const RecordProdottoRam& product = productOf(r.barcode);
        qint32 booking = r.origin.source == RowOrigin::Source::HotelCharge ? r.origin.bookingCode : 0;
        if (r.origin.source == RowOrigin::Source::HotelCharge && r.origin.chargeKey > 0 && PrenotazioniPresenti) {
            const QString charges = tbl(saveunit::prenotazioni, "MovimentiClienteHotel");
            QSqlQuery q = uow.query(QStringLiteral("SELECT CodPrenotazione FROM %1 WHERE IdMovimentoHotel = ?").arg(charges), {r.origin.chargeKey});
            if (q.next()) {
                booking = q.value(0).toInt();
                q.finish();
                uow.exec(QStringLiteral("UPDATE %1 SET Pagato = 1 WHERE IdMovimentoHotel = ?").arg(charges), {r.origin.chargeKey});
            }
        }
        const QString description = product.Descrizione.isEmpty() ? r.description : product.Descrizione;
        const QVariantList rowValues = withEmptyTexts({h.number, r.barcode, description, r.quantity, money(r.netUnit), r.vatRate.value_or(0),
                                                       money(r.grossUnit), money(r.netAmount), money(r.grossAmount), r.discount,
                                                       kindKeyword(h.kind), QString::number(booking), r.notes});
        if (r.storedId == 0 || fromNote) {
            r.storedId = qint32(platform::nextKey(uow, QStringLiteral("MovimentiFattura"), QStringLiteral("IdMovFattura")));
            uow.exec(QStringLiteral("INSERT INTO MovimentiFattura (IdFattura, CodBarre, DesProdotto, Quantità, ImponibileUnitario, AliquotaIVA, "
                                    "LordoUnitario, TotaleNetto, Totale, Sconto, TipoDocumento, Matricola, NoteProdotto, IdMovFattura) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList(rowValues) << r.storedId);
        } else if (uow.exec(QStringLiteral("UPDATE MovimentiFattura SET IdFattura = ?, CodBarre = ?, DesProdotto = ?, Quantità = ?, ImponibileUnitario = ?, "
                                           "AliquotaIVA = ?, LordoUnitario = ?, TotaleNetto = ?, Totale = ?, Sconto = ?, TipoDocumento = ?, "
                                           "Matricola = ?, NoteProdotto = ? WHERE IdMovFattura = ?"),
                            QVariantList(rowValues) << r.storedId) == 0) {
            SegnalaErrore(kForm, QStringLiteral("SalvaMovimentiFattura2"), QStringLiteral("Riga non trovata: %1").arg(r.storedId), 0);
        }
        if (!movesStock(doc, r)) continue;
        ExitValues e;
        e.number = h.number;
        e.kind = exitKeyword(h.kind);
        // The state says what the line is, as the other writers keep their exits' state: a credit
        // note's goods come back.
        e.state = h.kind == DocumentKind::CreditNote ? QStringLiteral("Rientro con Nota di credito") : QStringLiteral("Uscita con Fattura");
        // A credit note's line is a return, told by its own keyword; invoices and debit notes sell.
        e.causal = fromNote                              ? QStringLiteral("Fatt. da DDT n°") + noteNumber
                   : h.kind == DocumentKind::CreditNote ? kindKeyword(DocumentKind::CreditNote)
                                                        : QStringLiteral("Fattura");
        e.note = r.notes;
        e.date = date;
        e.supplier = product.CodFornitore;
        e.customer = f.customer;
        e.cost = product.Costo;
        e.price = r.grossAmount;
        e.packing = r.vatRate ? QString::number(*r.vatRate) : firstRate;
        e.stock = QVariant(QMetaType(QMetaType::Double));
        // A credit note's goods come back: its movement is an exit of minus the quantity, at minus
        // the amount, so every reader of the exits nets it against the sale it returns.
        DocumentRow moved = r;
        if (h.kind == DocumentKind::CreditNote) {
            moved.quantity = -r.quantity;
            e.price = -e.price;
        }
        const qint32 exit = writeStockExit(uow, r.stockExitId, kExitColumns, exitValues(moved, e, f.now), QStringLiteral("SalvaMovimentiFattura3"));
        if (exit > 0) r.stockExitId = exit;
    }
    if (fromNote) uow.exec(QStringLiteral("UPDATE ListaBolle SET NumFattura = ? WHERE Num_Bolla = ?"), {h.number, noteNumber});
}

// ---- Receipt ----

void writeReceipt(platform::UnitOfWork& uow, CommercialDocument& doc, const SaveFacts& f) {
    const ReceiptHeader& h = doc.receipt;
    const QString hp = saveunit::prenotazioni, cc = saveunit::contabilita;
    claimNumber(uow, doc, DocumentKind::Receipt, h.number);
    if (f.updateCustomer && f.customer != 0)
        updateCustomerCard(uow, f.customer, h.address, h.city, h.postCode, h.taxCode, h.vatNumber, h.paymentForm, nullptr);
    const qint32 cashNumber = receiptCashNumber(h.number);
    const bool exists = uow.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Num_Ricevuta = ?").arg(tbl(hp, "ListaRicevute")), {h.number}).toInt() > 0;
    if (!exists) uow.exec(QStringLiteral("UPDATE %1 SET ProgRicevute = ProgRicevute + 1").arg(tbl(hp, "Progressivi")));

    const QString time = timeText(h.time, f.now);
    const QVariantList values = withEmptyTexts({storedCustomerName(h.customer), CercaNomeCliente(h.customer), h.booking.toInt(), dateOf(h.date),
                                                QString(), paymentKeywordOfChosen(h.paymentForm), h.notes, 0, QString(), QString(), h.address,
                                                h.postCode, h.city, h.taxCode, h.vatNumber, money(f.totals.total), money(f.totals.vat),
                                                money(f.totals.taxable), time});
    const QStringList columns = QStringLiteral("Ragione_Sociale, CodCliente, CodPrenotazione, Data_Reg, TipoRic, ModPagamento, Note_Ricevuta, "
                                               "NumOrdineCliente, varie, NumOfferta, IndRic, CapRic, CittaRic, CFRic, PIRic, TotaleRicevuta, "
                                               "TotaleIva, TotaleImponibile, OraRicevuta")
                                    .split(QStringLiteral(", "));
    if (exists)
        uow.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Num_Ricevuta = ?").arg(tbl(hp, "ListaRicevute"), columns.join(QStringLiteral(" = ?, "))),
                 QVariantList(values) << h.number);
    else
        uow.exec(QStringLiteral("INSERT INTO %1 (Num_Ricevuta, %2) VALUES (?%3)")
                     .arg(tbl(hp, "ListaRicevute"), columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(values.size())),
                 QVariantList{h.number} + values);

    // The receipt's own cash-desk record and lines, told from the till's by NumRicevuta.
    uow.exec(QStringLiteral("DELETE FROM %1 WHERE NumRicevuta = ?").arg(tbl(cc, "Scontrini")), {h.number});
    uow.exec(QStringLiteral("DELETE FROM %1 WHERE NumRicevuta = ?").arg(tbl(cc, "Movimenti")), {h.number});
    const QDate day = tillDateOf(h.date);
    writeTillReceipt(uow, cc, {day, time, cashNumber, f.totals.total, h.number});
    uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdRicevuta = ?").arg(tbl(hp, "MovimentiRicevuta")), {h.number});

    const QString ricevuta = kindKeyword(DocumentKind::Receipt);  // the keyword, in every language
    const QVariant date = dateOf(h.date);
    for (DocumentRow& r : doc.rows) {
        const RecordProdottoRam& product = productOf(r.barcode);
        ExitValues e;
        e.number = h.number;
        e.kind = ricevuta;
        e.state = QStringLiteral("Uscita con Ricevuta");
        e.causal = ricevuta;
        e.note = r.notes;
        e.lot = r.serial;
        e.date = date;
        e.supplier = product.CodFornitore;
        e.customer = CercaNomeCliente(h.customer);
        e.cost = product.Costo;
        e.price = r.grossAmount;
        e.stock = QVariant(QMetaType(QMetaType::Double));
        r.stockExitId = leavesStock(r) ? writeStockExit(uow, 0, kExitColumns, exitValues(r, e, f.now), QStringLiteral("SalvaMovimentiRicevuta")) : 0;
        r.storedId = qint32(uow.insert(QStringLiteral("INSERT INTO %1 (IdRicevuta, CodBarre, DesProdotto, Quantità, Totale, Sconto, TipoDocumento, "
                                                      "Matricola, NoteProdotto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                           .arg(tbl(hp, "MovimentiRicevuta")),
                                       {h.number, r.barcode, r.description, r.quantity, money(r.grossAmount), r.discount, ricevuta, r.serial, r.notes}));
        TillSaleLine line;
        line.day = day;
        line.receipt = cashNumber;
        line.article = product.Cod;
        line.quantity = r.quantity;
        line.department = product.CodReparto;
        line.value = r.grossAmount;
        line.paymentForm = static_cast<qint16>(f.paymentCode);
        line.saleLine = false;
        line.document = h.number;
        writeTillSaleLine(uow, cc, line);
    }
}

}  // namespace commercial
