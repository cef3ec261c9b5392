/*
 * Numbers a restaurant invoice or receipt and writes its row, its payment lines and the caller's
 * extra rows in one unit of work. RegistraDocumento settles the order number and customer first,
 * then opens the unit, picks a terminal's number or the station's next one, inserts, runs the
 * caller's hooks and commits. Cash moves in the drawer's own unit only after that commit. Invoices
 * and receipts count apart in Progressivi, and numbers stored documents already carry are skipped.
 * An error caught on the way is logged, and the result comes back blank.
 */
#include "restaurant/bill/documentrecords.h"

#include "core/base/paymentkeywords.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/programcounters.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/orders/orderrows.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <cmath>

namespace {

const QString kObject = QStringLiteral("frmPrincipale");
const QString kProcedure = QStringLiteral("StampaRicFat");
// Serves both as the highest number issued and as the limit on tries in takeNumber, so a full
// search looks at each number of the range once before giving up.
constexpr qint64 kLastCounter = 32766;

// The year is padded to two digits: 2024 gives "24" and 2005 gives "05".
QString yy(const QDate& d) { return QString::number(d.year() % 100).rightJustified(2, u'0'); }

// The whole text must match, in any letter case: "omaggio" counts as unpaid, "omaggio 2" does not.
// An unpaid document is still recorded, with Saldata false, and an unpaid invoice moves no cash.
bool unpaid(const QString& exception) {
    const QString e = exception.toUpper();
    return e == QLatin1String("OMAGGIO") || e == QLatin1String("GRUPPI") || e == QLatin1String("PASTI PER PERSONALE");
}

// Keeps the amount typed as Currency inside the variant instead of turning it into text or a
// double here.
QVariant stored(platform::Currency c) { return QVariant::fromValue(c); }

struct Taken {
    qint64 counter = 0;
    QString number;
    bool restarted = false;
};

// Whether a stored document of the kind carries the number (a receipt: a recorded or a fiscal one).
// An invoice's number is one in either of its forms: a terminal's "5/26" is the station's "00005/26".
bool numberInUse(platform::UnitOfWork& uow, bool invoice, const QString& number) {
    if (invoice) {
        const QString counter = number.section(u'/', 0, 0), year = number.section(u'/', 1);
        const QString plain = QString::number(counter.toLongLong()) + u'/' + year;
        const QString padded = QString::number(counter.toLongLong()).rightJustified(5, u'0') + u'/' + year;
        return uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE NumFattura IN (?, ?)"), {plain, padded}).toInt() > 0;
    }
    // Recorded and fiscal receipts draw on one counter, so both tables are counted and added up.
    // The text is compared as it stands, since receipt numbers are written without padding.
    return uow.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Ricevute WHERE CodRicevuta = ?) + "
                                     "(SELECT COUNT(*) FROM RicevuteStFiscale WHERE CodRicevuta = ?)"),
                      {number, number})
               .toInt() > 0;
}

// The first number from the counter on that no stored document of its kind carries (a receipt:
// neither a recorded nor a fiscal one); the counter is left one past it, 32766 followed by 1.
Taken takeNumber(platform::UnitOfWork& uow, bool invoice, const QDate& today) {
    // The column name goes into the SQL as text because an identifier cannot be bound; it is one
    // of these two literals, never input.
    const QString column = invoice ? QStringLiteral("Fatture") : QStringLiteral("Ricevute");
    QVariant stored;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT %1 FROM Progressivi").arg(column));
        if (!q.next()) throw AppError(3021, QStringLiteral("No current record: the restaurant counter row is missing"));
        stored = q.value(0);
    }
    if (stored.isNull()) throw AppError(94, QStringLiteral("Invalid use of Null: the counter ") + column + QStringLiteral(" is empty"));
    const auto format = [&](qint64 n) {
        return (invoice ? QString::number(n).rightJustified(5, u'0') : QString::number(n)) + u'/' + yy(today);
    };
    Taken t;
    qint64 n = stored.toLongLong();
    // Zero, a negative value or text that is no number starts the search at 1.
    if (n < 1) n = 1;
    // With the invoice counter at 12 in 2024 and "00012/24" already stored, the loop settles on
    // "00013/24" and the counter is left at 14. From 32766, if that is taken, it goes on at 1.
    for (qint64 tries = 0;; ++tries) {
        if (tries >= kLastCounter) throw AppError(3022, QStringLiteral("Every document number of the year is taken"));
        if (n > kLastCounter) {
            n = 1;
            t.restarted = true;
        }
        if (!numberInUse(uow, invoice, format(n))) break;
        ++n;
    }
    t.counter = n;
    t.number = format(n);
    // An invoice that takes 32766 itself also reports the restart, because the counter is put back
    // to 1 just below.
    if (invoice && n >= kLastCounter) t.restarted = true;
    const qint64 next = n >= kLastCounter ? 1 : n + 1;
    // The update has no condition and relies on Progressivi holding a single row. It runs in the
    // caller's unit, so the counter moves together with the row that carries the number.
    uow.exec(QStringLiteral("UPDATE Progressivi SET %1 = ?").arg(column), {next});
    return t;
}

// The order number when the draft has none: the bill window's txtComanda, as a 16-bit number.
QString orderNumber(const DocumentDraft& d) {
    if (!d.numComanda.trimmed().isEmpty()) return d.numComanda.trimmed();
    QString order;
    runStep(kObject, kProcedure, [&] {
        // With no bill window loaded the order number stays empty, and the document is recorded
        // without one.
        if (BillForm* bill = loadedBillForm(station().layout1024))
            order = QString::number(static_cast<qint32>(leadingNumber(bill->txtComanda->text())));
    });
    return order;
}

}  // namespace

QString takeRestaurantReceiptNumber(platform::UnitOfWork& uow, const QDate& today) { return takeNumber(uow, false, today).number; }

QString firstNumberMarker() { return QStringLiteral("99999/") + yy(platform::now().date()); }

// Seconds are ignored: 00:00:45 also becomes "00:01". An invalid time gives an empty text.
QString documentTime(const QTime& time) {
    if (time.hour() == 0 && time.minute() == 0) return QStringLiteral("00:01");
    return time.toString(QStringLiteral("hh:mm"));
}

QString terminalDocumentNumber(const QString& table, const QDate& today) {
    QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT Fatt_Ric FROM TavoliAttivi WHERE NumeroTavolo = ?"), {table});
    // A missing row, a NULL and a zero all end as 0, hence as no number. A Fatt_Ric of 5 in 2026
    // gives "5/26", unpadded for invoices too, which is why numberInUse looks for both forms.
    const qint64 f = q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0;
    if (f <= 0) return QString();
    return QString::number(f) + u'/' + yy(today);
}

QString stationReceiptsTable() {
    return fiscalDevice().fiscalPrinter() ? QStringLiteral("RicevuteStFiscale") : QStringLiteral("Ricevute");
}

// COALESCE makes a NULL DaScontrino count as 0, so such an invoice is kept among those with a sale
// of their own.
QString invoiceTookItsOwnSale() { return QStringLiteral("NOT COALESCE(DaScontrino, 0)"); }

RecordedDocument RegistraDocumento(const DocumentDraft& d, const DocumentFigures& figures, const QDateTime& when,
                                   const std::function<QString(const QString&)>& archivePathFor,
                                   const std::function<void(platform::UnitOfWork&, const RecordedDocument&)>& alsoWrite) {
    RecordedDocument r;
    const bool invoice = d.isInvoice();
    const QDate today = when.date();
    const QString order = orderNumber(d);
    // The invoice's customer in memory: name and code.
    QString customerName;
    qint32 customerCode = 0;
    if (invoice) {
        runStep(kObject, kProcedure, [&] {
            OrderNeighbours& n = orderNeighbours();
            if (!n.CercaNomeClienteRam || !n.customerAt) return;
            const int index = n.CercaNomeClienteRam(d.cliente.nome.trimmed());
            // Positions count from 1, so 0 or less means not found. The invoice is then recorded
            // with an empty customer name and code 0.
            if (index <= 0) return;
            const InvoiceCustomer c = n.customerAt(index);
            customerName = c.nome;
            customerCode = c.codice;
        });
    }
    try {
        platform::Currency total = figures.total;
        QString terminalNumber;
        if (d.soloRegistrazione) {
            terminalNumber = terminalDocumentNumber(d.tavolo, today);
            // On the record-only path the draft's own total replaces the one in the figures.
            total = d.totale;
        }
        // Rounded once, before any use, so that the document row, a single payment line and the
        // cash float work from the same amount.
        total = total.rounded(2);
        // When the draft brings rows of the table close, the unit must be the one that close works
        // in, so that document and close commit together.
        platform::UnitOfWork uow = d.alsoRecord ? openTableCloseUnit() : platform::UnitOfWork(dbContabilita);
        // A terminal counts its documents apart from the station: its number stands when no stored
        // document carries it, else the document takes the station's next one and the operator is
        // told, so that no number is given twice.
        if (!terminalNumber.isEmpty() && numberInUse(uow, invoice, terminalNumber)) {
            r.terminalNumberInUse = terminalNumber;
            terminalNumber.clear();
        }
        if (!terminalNumber.isEmpty()) {
            r.number = terminalNumber;
            r.counter = terminalNumber.section(u'/', 0, 0);
        } else {
            const Taken t = takeNumber(uow, invoice, today);
            r.number = t.number;
            r.counter = QString::number(t.counter);
            r.counterRestarted = t.restarted;
            if (archivePathFor) r.archivePath = archivePathFor(r.counter);
        }
        // The shift comes from the real time and the stored time from documentTime: at midnight
        // the shift is worked from "00:00" while the row shows "00:01".
        const QString shift = mealShiftOf(when.time().toString(QStringLiteral("hh:mm")));
        const QString time = documentTime(when.time());
        const QString exception = d.eccezione.toUpper();
        const bool paid = !unpaid(d.eccezione);
        const platform::Currency discount = d.sconto.value_or(platform::Currency());
        if (invoice) {
            QString term = d.termine.trimmed().isEmpty() ? QStringLiteral("0") : d.termine.toUpper();
            // Several columns hold something other than their name says: Note takes the customer's
            // name, Servizio the customer's code, Nome the archive path and TotaleR the discount.
            // Keep the values in step with the column list.
            uow.exec(QStringLiteral("INSERT INTO Fatture (Comanda, Sala, Tavolo, Coperti, Cameriere, Turno, Eccezioni, Totale, "
                                    "NumFattura, DataFattura, Note, Servizio, ModPagamento, Nome, OrarioEmissione, Termine, "
                                    "TotaleR, Saldata, DaScontrino) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {order, storedRoom(d.sala), d.tavolo, d.coperti, d.cameriere, shift, exception, stored(total), r.number, today,
                      customerName, customerCode, paymentKeywordOfChosen(figures.paymentName), r.archivePath, time, term, stored(discount), paid,
                      figures.ofReceipt});
        } else {
            const platform::Currency service = figures.service.rounded(2);
            // A receipt only recorded here joins the station's receipts: on a station whose receipts
            // the fiscal printer prints, every reader of that station looks for them in RicevuteStFiscale.
            const QString table = d.soloRegistrazione ? stationReceiptsTable() : QStringLiteral("Ricevute");
            // Here Servizio is the service amount, unlike in Fatture, and TotaleR is again the
            // discount. CorrPagato repeats the total even for an unpaid receipt; Saldata tells the
            // two apart.
            uow.exec(QStringLiteral("INSERT INTO ") + table +
                         QStringLiteral(" (Comanda, Sala, Tavolo, Coperti, Cameriere, Turno, Eccezioni, Totale, "
                                        "CodRicevuta, CorrPagato, corrnonpagato, Modalita, Data, Servizio, OraEmissione, Note, "
                                        "TotaleR, Saldata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {order, storedRoom(d.sala), d.tavolo, d.coperti, d.cameriere, shift, exception, stored(total), r.number, stored(total),
                      QStringLiteral("0"), paymentKeywordOfChosen(figures.paymentName), today, stored(service), time,
                      d.note.isEmpty() ? QStringLiteral(" ") : d.note, stored(discount), paid});
        }
        const QString lineSql = QStringLiteral("INSERT INTO VociFatture (NumeroFatture, CodMerce, Quantità, Imponibile) VALUES (?, ?, 1, ?)");
        // A split payment writes one line per part with that part's amount; otherwise one line
        // carries the total, or the ticket amount when a ticket form comes with a readable one.
        if (d.multiPagamento) {
            for (const PaymentLine& p : d.pagamenti) uow.exec(lineSql, {r.number, paymentKeywordOfChosen(p.forma).left(7), stored(p.importo)});
        } else {
            platform::Currency amount = total;
            if (figures.paymentName.toUpper().contains(QLatin1String("TICKET")) && isRegionalNumber(d.importoTicket))
                amount = amountFromText(d.importoTicket);
            uow.exec(lineSql, {r.number, paymentKeywordOfChosen(figures.paymentName).left(7), stored(amount)});
        }
        // Both hooks run before the commit and after the number is known, so an error thrown by
        // either keeps the document from being committed.
        if (d.alsoRecord) d.alsoRecord(uow, r.number);
        if (alsoWrite) alsoWrite(uow, r);
        uow.commit();
        r.saved = true;
        r.order = order;
        // The cash an invoice took goes into the drawer: the cash float takes it once. An invoice
        // left unpaid, or of a sale whose receipt the till booked (and counted), takes nothing.
        platform::Currency cash;
        if (invoice && paid && !figures.ofReceipt) {
            if (d.multiPagamento) {
                for (const PaymentLine& p : d.pagamenti)
                    if (paymentFormOfStored(p.forma) == kPaymentCash) cash += p.importo.rounded(2);
            } else if (paymentFormOfStored(figures.paymentName) == kPaymentCash) {
                cash = total;
            }
        }
        if (cash != platform::Currency())
            runStep(kObject, kProcedure, [&] {
                platform::UnitOfWork drawer(DbPuntoCassa);
                moveCashFloatTotal(drawer, cash);
                drawer.commit();
            });
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
        // The number and path may already be filled in when an error strikes; clearing them keeps
        // callers from using a number that was not recorded.
        r = RecordedDocument{};
    }
    return r;
}
