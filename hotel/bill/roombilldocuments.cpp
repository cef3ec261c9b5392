#include "hotel/bill/roombilldocuments.h"

#include "core/base/paymentkeywords.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "fiscal/fiscalsettings.h"
#include "hotel/bill/roombilllists.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/bill/takingsfile.h"
#include "warehouse/documentnumbers.h"

#include <QSqlQuery>
#include <map>

using platform::Currency;
using platform::UnitOfWork;

namespace roombill {

namespace {

const QString kWindow = QStringLiteral("frmNewContoHotel");

QVariant money(Currency c) { return QVariant::fromValue(c); }
QString timeText(const QDateTime& now) { return now.time().toString(QStringLiteral("HH:mm:ss")); }
QVariant day(const QDateTime& now) { return QDateTime(now.date(), QTime(0, 0)); }

// One listed line as the documents write it.
struct Line {
    const RecordProdottoRam* product;
    QString description;
    double quantity = 0;
    Currency amount;
    qint32 charge = 0;
    double rate = 0;  // the charge's VAT rate; the product's for a line of no charge
};

std::vector<Line> linesOf(const std::vector<SaleLine>& bill) {
    std::vector<Line> out;
    for (const SaleLine& b : bill) {
        Line l;
        l.description = b.description;
        l.product = &ProdottiRam()[productOfShownName(l.description)];
        l.quantity = b.quantity ? b.quantity->toDouble() : 0;
        l.amount = b.amount.value_or(Currency());
        l.charge = b.chargeKey;
        l.rate = l.product->AliquotaIva;
        out.push_back(l);
    }
    return out;
}

// True when every charge the lines name is still there and unpaid; each such line takes the
// article and the VAT rate its charge was made with (its description may be another product's
// too, or no product's: the document's row then named no article, and an editor saving it again
// made a stock item of the description).
bool chargesStillOpen(UnitOfWork& uow, const QString& hotel, std::vector<Line>& lines) {
    for (Line& l : lines) {
        if (l.charge <= 0) continue;
        QSqlQuery q = uow.query(
            QStringLiteral("SELECT Pagato, AliquotaIVA, CodArticolo FROM %1.MovimentiClienteHotel WHERE IdMovimentoHotel = ?").arg(hotel),
            {l.charge});
        if (!q.next() || q.value(0).toInt() != 0) return false;
        if (const qint64 article = q.value(2).toLongLong(); article > 0) {
            QString code = QString::number(article);
            if (const int index = cercacampoprodotti(code, 1); index > 0) {
                l.product = &ProdottiRam()[static_cast<size_t>(index)];
                l.rate = l.product->AliquotaIva;
            }
        }
        if (!q.value(1).isNull()) l.rate = q.value(1).toDouble();
    }
    return true;
}

// The bill's discount as lines of its document, one a VAT rate, each the rate's share of it (the
// last takes what the rounding leaves), so that the lines add up to the total and an editor that
// saves the document again from its lines keeps the discount. None when nothing is discounted.
std::vector<Line> discountLines(const std::vector<Line>& lines, Currency total) {
    std::map<double, Currency> byRate;
    Currency gross;
    for (const Line& l : lines) {
        byRate[l.rate] += l.amount;
        gross += l.amount;
    }
    std::vector<Line> out;
    if (gross == Currency() || gross == total) return out;
    const QString keyword = QStringLiteral("Sconto");
    const RecordProdottoRam* article = &ProdottiRam()[static_cast<size_t>(serviceArticleIndex(keyword))];
    Currency left = total - gross;
    size_t n = 0;
    for (const auto& [rate, amount] : byRate) {
        const Currency share = ++n == byRate.size() ? left : (amount * (total.toDouble() / gross.toDouble())).rounded(2) - amount;
        left -= share;
        Line d;
        d.product = article;
        d.description = article->Cod != 0 ? shownProductName(*article) : keyword;
        d.quantity = 1;
        d.amount = share;
        d.rate = rate;
        out.push_back(d);
    }
    return out;
}

// What a document's row keeps of a line: its article's name as stored (a service article's keyword
// in every language), the line's own text for a line of no article.
QString storedName(const Line& l) { return l.product->Cod != 0 ? l.product->Descrizione : l.description; }

std::vector<DocumentLine> documentLines(const std::vector<Line>& lines) {
    std::vector<DocumentLine> out;
    for (const Line& l : lines) out.push_back({l.description, l.quantity, l.amount, l.rate});
    return out;
}

TillBooks& tillBooks() {
    static TillBooks books;
    return books;
}

std::vector<qint32> chargeKeys(const std::vector<Line>& lines) {
    std::vector<qint32> keys;
    for (const Line& l : lines)
        if (l.charge > 0) keys.push_back(l.charge);
    return keys;
}

// The document's booking number; a bill that holds none cannot be settled.
qint64 bookingOf(const RoomDocument& d) {
    if (!d.bookingCode) throw AppError{13, QStringLiteral("Type mismatch")};
    return *d.bookingCode;
}

void insertStockOut(UnitOfWork& uow, const QString& pc, const Line& l, const QString& kind, const QString& state, const QString& number,
                    qint32 customer, const QVariant& stock, const QString& serial, const QDateTime& now) {
    const RecordProdottoRam& p = *l.product;
    uow.exec(QStringLiteral("INSERT INTO %1.MovimentiScarico (NumOrdineFornitore, NumOrdineCliente, Matricola, DataCarico, OraCarico, "
                            "Causale, CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, "
                            "CodFornitore, CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine, IdMagazzino, NumDocumento, "
                            "DataDocumento, TipoDocumento) VALUES (0, 0, ?, ?, ?, ?, ?, 1, ?, 'Pz', ?, ?, ?, '', ?, ?, ?, '', '', ?, 0, 0, ?, ?, ?)")
                 .arg(pc),
             {serial, day(now), timeText(now), kind, p.BarCode, l.quantity, stock, QVariant::fromValue(p.Costo), money(l.amount), p.CodFornitore, customer,
              day(now), state, number, day(now), kind});
}

// The document's discount among its sale rows as the till books its own: a row of no article at
// minus the discount, so that the document's rows add up to its total for every reader of the
// sales (the takings counted a discounted room invoice at its undiscounted lines).
void insertDiscountExit(UnitOfWork& uow, const RoomDocument& d, const QString& kind, const QString& state, const QString& number,
                        const QString& serial, const QDateTime& now) {
    if (d.discount == Currency()) return;
    // Its barcode an empty text, not no value, as the till's own discount rows: the readers tell
    // a discount by it.
    static const RecordProdottoRam none = [] {
        RecordProdottoRam r;
        r.BarCode = QStringLiteral("");
        return r;
    }();
    Line off;
    off.product = &none;
    off.description = QStringLiteral("Sconto");
    off.amount = -d.discount;
    insertStockOut(uow, QStringLiteral("pc"), off, kind, state, number, d.customer, 0, serial, now);
}

SettleResult refused() {
    SettleResult r;
    r.outcome = SettleOutcome::Refused;
    return r;
}

// The settled rows a document keeps among the stay's charges for what it took off the charges it
// settled: marked by the keyword in Matricola, so that they are told apart from the charges
// whatever article they name.
const QString kDepositMark = QStringLiteral("Acconto");
const QString kDiscountMark = QStringLiteral("Sconto");

// A settled row of the stay: the deposit or the discount a document took off, under its kind and number.
void writeSettledRow(UnitOfWork& uow, qint64 booking, qint32 customer, const QString& mark, Currency amount, const QString& kind,
                     const QString& number, const QDateTime& now) {
    if (amount == Currency()) return;
    const int index = serviceArticleIndex(mark);
    const RecordProdottoRam& p = ProdottiRam()[static_cast<size_t>(index)];
    const QVariant card = uow.scalar(QStringLiteral("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"), {booking});
    const qint32 key = static_cast<qint32>(platform::nextCounterKey(uow, QStringLiteral("MovimentiClienteHotel"), QStringLiteral("IdMovimentoHotel")));
    uow.exec(QStringLiteral("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, Pagato, NumDoc, TipoDoc, IdMovimentoSkCliente, "
                            "CodScheda, CodPrenotazione, CodCliente, CodArticolo, CodReparto, ImportoUnitario, AliquotaIVA, Valore, Qta, "
                            "Matricola, IdStoricoMov) VALUES (?, ?, ?, 1, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, ?, 1, ?, 0)"),
             {key, now.date(), now, number, kind, card.isValid() ? card.toInt() : 0, booking, customer, p.Cod, p.CodReparto, money(amount),
              money(amount), mark});
}

platform::Database& yearlyHistory() {
    static platform::Database db(QStringLiteral("dbStoricoHotel"));
    return db;
}

// What the document took off the charges it settled, kept among the stay's settled rows: the
// bill's discount, and the deposit left, up to the document's total (read inside the unit, so
// that two documents never deduct the same deposit).
void keepDeductions(UnitOfWork& uow, const RoomDocument& d, const QString& kind, SettleResult& r, const QDateTime& now) {
    const qint64 booking = bookingOf(d);
    r.deposit = d.deductDeposit ? depositDeducted(stayDepositLeft(uow, QStringLiteral("main"), booking), d.total) : Currency();
    writeSettledRow(uow, booking, d.customer, kDiscountMark, -d.discount, kind, r.number, now);
    writeSettledRow(uow, booking, d.customer, kDepositMark, -r.deposit, kind, r.number, now);
    // The stay's card: the discount off its charges and what the guest paid now (the deposit is on
    // it since the booking), so that it reads what the stay still owes.
    const QVariant card = uow.scalar(QStringLiteral("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"), {booking});
    if (card.isValid() && card.toInt() > 0) {
        CardMovement m;
        m.card = card.toInt();
        m.customer = d.customer;
        m.document = r.number;
        m.day = now.date();
        const RecordProdottoRam& off = ProdottiRam()[static_cast<size_t>(serviceArticleIndex(kDiscountMark))];
        m.article = off.Cod;
        m.department = off.CodReparto;
        m.value = -d.discount;
        addCardMovement(uow, QStringLiteral("sc"), m);
        m.article = m.department = 0;
        m.value = -(d.total - r.deposit);
        addCardMovement(uow, QStringLiteral("sc"), m);
    }
}

}  // namespace

Currency lineNet(Currency amount, double rate) { return amount / (1 + rate / 100); }

std::map<double, Currency> vatByRate(const std::vector<DocumentLine>& lines, Currency total) {
    std::map<double, Currency> byRate;
    Currency gross;
    for (const DocumentLine& l : lines) {
        byRate[l.rate] += l.amount;
        gross += l.amount;
    }
    const bool discounted = gross != Currency() && gross != total;
    std::map<double, Currency> vat;
    for (const auto& [rate, amount] : byRate) {
        // The rate's share of a discounted total, in the money type (no ratio through a double).
        const Currency due = discounted ? amount * total.raw() / gross.raw() : amount;
        vat[rate] = (due - lineNet(due, rate)).rounded(2);
    }
    return vat;
}

VatSplit splitVat(const std::vector<DocumentLine>& lines, Currency total) {
    VatSplit s;
    for (const auto& [rate, vat] : vatByRate(lines, total)) s.vat += vat;
    s.taxable = total - s.vat;
    return s;
}

void setTillBooks(TillBooks books) { tillBooks() = std::move(books); }

void setBooking(RoomDocument& d, const QString& shown) {
    d.booking = shown;
    bool ok = false;
    const qint64 code = shown.trimmed().toLongLong(&ok);
    d.bookingCode = ok ? std::optional<qint64>(code) : std::nullopt;
}

void setCustomer(RoomDocument& d, qint32 code) {
    d.customer = code;
    const int index = CercaCodClienteRam(code);
    d.customerRecord = index > 0 ? ClientiRam()[static_cast<size_t>(index)] : RecordClienteRam{};
}

void setPayment(RoomDocument& d, const QString& shown) {
    d.paymentKeyword = paymentKeywordOfChosen(shown);
    const qint16 chosen = paymentFormOfStored(d.paymentKeyword);
    d.paymentForm = chosen > 0 ? chosen : cashDeskFiscalView().paymentForm();
}

Currency depositLeft(const QString& booking) {
    try {
        UnitOfWork uow(dbPrenotazioni);
        return stayDepositLeft(uow, QStringLiteral("main"), hotelCode(booking));
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("TotaleConto"));
        return Currency();
    }
}

Currency depositDeducted(Currency left, Currency total) {
    if (left <= Currency() || total <= Currency()) return Currency();
    return left < total ? left : total;
}

SettleResult saveRoomReceipt(const RoomDocument& d, const QDateTime& now) {
    // The receipt's rows, its stock exits and the charges it settles keep the kind keyword in every
    // language; the room bill lists show the station's word.
    const QString kind = QStringLiteral("Ricevuta");
    std::vector<Line> lines = linesOf(d.lines);
    const RecordClienteRam& c = d.customerRecord;
    SettleResult r;
    try {
        const QString date = regionalShortDate(now.date());
        const TillBooks& books = tillBooks();
        UnitOfWork uow(dbPrenotazioni, {{&DbContabilitaCassa, QStringLiteral("cc")}, {&DbPuntoCassa, QStringLiteral("pc")},
                                        {&DbStoricoCassa, QStringLiteral("sc")}});
        if (!chargesStillOpen(uow, QStringLiteral("main"), lines)) return refused();
        const VatSplit vat = splitVat(documentLines(lines), d.total);
        r.number = nextReceiptNumber(uow, ReceiptCounter::HotelAndDocuments);
        // Booked among the till's receipts under its own number, never one of the fiscal printer's:
        // the printer does not print it, and the till's numbers stay the ones on its paper.
        const qint32 till = receiptCashNumber(r.number);
        uow.exec(QStringLiteral("INSERT INTO ListaRicevute (Ragione_Sociale, CodCliente, CodPrenotazione, Num_Ricevuta, Data_Reg, OraRicevuta, "
                                "TipoRic, ModPagamento, Note_Ricevuta, NumOrdineCliente, varie, NumOfferta, IndRic, CapRic, CittaRic, CFRic, "
                                "PIRic, TotaleRicevuta, TotaleIva, TotaleImponibile, Sconto) "
                                "VALUES (?, ?, ?, ?, ?, ?, '', ?, '', 0, '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {c.Ragione_Sociale, c.Codice, bookingOf(d), r.number, day(now), timeText(now), d.paymentKeyword, c.Indirizzo, c.Cap,
                  c.Citta, c.Cod_Fisc, c.P_IVA, money(d.total), money(vat.vat), money(vat.taxable), money(d.discount)});
        // The till books its own receipts in Scontrini and Movimenti: a hotel receipt is always a row of its own.
        if (books.receipt)
            books.receipt(uow, QStringLiteral("cc"), now.date(), timeText(now), till, d.total, r.number);
        else
            uow.exec(QStringLiteral("INSERT INTO cc.Scontrini (Totale, Data, Ora, NroScontrino, NumRicevuta) VALUES (?, ?, ?, ?, ?)"),
                     {money(d.total), date, timeText(now), till, r.number});
        // The lines carry the form the bill is paid by (they carried whatever form the till had
        // last chosen, and the takings by payment form counted the stay there).
        const qint16 paymentForm = d.paymentForm;
        const auto tillLine = [&](qint32 article, double quantity, qint16 department, Currency value) {
            if (books.line)
                books.line(uow, QStringLiteral("cc"), now.date(), till, article, quantity, department, value, paymentForm, r.number);
            else
                uow.exec(QStringLiteral("INSERT INTO cc.Movimenti (CodArticolo, CodReparto, Valore, NroScontrino, Data, Qta, TipoMovimento, Turno, "
                                        "CodAffiliato, NumRicevuta) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
                         {article, department, money(value), till, date, quantity, paymentForm, r.number});
        };
        for (const Line& l : lines) {
            insertStockOut(uow, QStringLiteral("pc"), l, kind, QStringLiteral("Uscita con Ricevuta"), r.number, d.customer,
                           l.product->Quantita, QString(), now);
            uow.exec(QStringLiteral("INSERT INTO MovimentiRicevuta (IdRicevuta, CodBarre, DesProdotto, Quantità, Totale, Sconto, TipoDocumento, "
                                    "Matricola, NoteProdotto) VALUES (?, ?, ?, ?, ?, 0, ?, '', '')"),
                     {r.number, l.product->BarCode, storedName(l), l.quantity, money(l.amount), kind});
            tillLine(l.product->Cod, l.quantity, l.product->CodReparto, l.amount);
        }
        // The discount as the till books its own: a negative line of no article, so that the
        // receipt's lines add up to its total (the takings by line counted it undiscounted).
        if (d.discount != Currency()) {
            tillLine(0, 0, 0, -d.discount);
            // And a sale row of no article: the receipt history lists it.
            insertDiscountExit(uow, d, kind, QStringLiteral("Uscita con Ricevuta"), r.number, QString(), now);
        }
        settleHotelCharges(uow, QStringLiteral("main"), chargeKeys(lines), {}, kind, r.number);
        keepDeductions(uow, d, kind, r, now);
        uow.commit();
        r.outcome = SettleOutcome::Saved;
        r.total = d.total;
        r.lines = documentLines(lines);
        r.discountLines = documentLines(discountLines(lines, d.total));
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("salva ricevuta"));
        r.outcome = SettleOutcome::Failed;
    }
    return r;
}

SettleResult saveRoomInvoice(const RoomDocument& d, const QDateTime& now) {
    // The header, its rows, its stock exits and the charges it settles keep the kind keyword in
    // every language; the room bill lists show the station's word.
    const QString kind = QStringLiteral("Fattura");
    std::vector<Line> lines = linesOf(d.lines);
    const RecordClienteRam& c = d.customerRecord;
    const QString serial = d.booking.trimmed();
    SettleResult r;
    try {
        UnitOfWork uow(dbPrenotazioni, {{&DbPuntoCassa, QStringLiteral("pc")}, {&DbStoricoCassa, QStringLiteral("sc")}});
        if (!chargesStillOpen(uow, QStringLiteral("main"), lines)) return refused();
        std::vector<Line> rows = lines;
        const std::vector<Line> discount = discountLines(lines, d.total);
        rows.insert(rows.end(), discount.begin(), discount.end());
        // Each row holds its net to the cent, and the invoice's taxable is their plain sum, its VAT
        // the rest of the total: the figures the document editor gives the rows it shows.
        std::vector<Currency> nets;
        VatSplit vat;
        for (const Line& l : rows) {
            nets.push_back(centsHalfEven(lineNet(l.amount, l.rate)));
            vat.taxable += nets.back();
        }
        vat.vat = d.total - vat.taxable;
        r.number = nextInvoiceNumber(uow, QStringLiteral("sc"), QStringLiteral("pc"));
        uow.exec(QStringLiteral("INSERT INTO pc.ListaFatture (Num_Fattura, CodCliente, Ragione_Sociale, IndFat, CittaFat, CapFat, CFFat, PIFat, "
                                "DestFat, DestIndFat, DestCapFat, DestCittaFat, Data_Reg, OraFattura, TipoFat, ModPagamento, Note_Fattura, "
                                "NumOrdineCliente, varie, NumBolla, NumOfferta, TotaleFattura, TotaleImponibile, TotaleIva, TrasportoCura, "
                                "DataTrasporto, OraTrasporto, AspettoBeni, NumeroColli, Porto, SpeseIncasso, SpeseTrasporto, Causale) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', '', '', ?, ?, ?, '', ?, ?, '', 1, '', 0, 0, '')"),
                 {r.number, d.customer, c.Ragione_Sociale, c.Indirizzo, c.Citta, c.Cap, c.Cod_Fisc, c.P_IVA, c.Descrizione2, c.Indirizzo2,
                  c.Cap2, c.Città2, day(now), timeText(now), kind, d.paymentKeyword, bookingOf(d), money(d.total), money(vat.taxable),
                  money(vat.vat), day(now), timeText(now)});
        for (size_t i = 0; i < rows.size(); ++i) {
            const Line& l = rows[i];
            const double q = l.quantity == 0 ? 1 : l.quantity;
            const Currency gross = l.amount / q;
            const Currency net = gross / (1 + l.rate / 100);
            // Each row has its own key, so that the document editor finds it stored when the
            // invoice is saved again (and neither writes it twice nor takes it out of stock).
            const qint32 row = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("pc.MovimentiFattura"), QStringLiteral("IdMovFattura")));
            uow.exec(QStringLiteral("INSERT INTO pc.MovimentiFattura (IdMovFattura, IdFattura, CodBarre, DesProdotto, Quantità, Totale, Sconto, "
                                    "ImponibileUnitario, AliquotaIVA, LordoUnitario, TotaleNetto, TipoDocumento, Matricola, NoteProdotto) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, '')"),
                     {row, r.number, l.product->BarCode, storedName(l), q, money(l.amount),
                      money(net), l.rate, money(gross), money(nets[i]), kind, serial});
            if (i >= lines.size()) continue;  // the discount leaves no stock
            Line counted = l;
            counted.quantity = q;
            insertStockOut(uow, QStringLiteral("pc"), counted, kind, QStringLiteral("Uscita con Fattura"), r.number, d.customer,
                           l.product->Quantita, serial, now);
        }
        // Its rows above carry the discount by rate; its sale rows take it as one row of no article
        // (which the document editor, matching sale rows to rows by article, leaves as it is).
        insertDiscountExit(uow, d, kind, QStringLiteral("Uscita con Fattura"), r.number, serial, now);
        settleHotelCharges(uow, QStringLiteral("main"), chargeKeys(lines), {}, kind, r.number);
        keepDeductions(uow, d, kind, r, now);
        uow.commit();
        r.outcome = SettleOutcome::Saved;
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("salva fattura"));
        r.outcome = SettleOutcome::Failed;
    }
    return r;
}

SettleResult closeRoomBill(const RoomDocument& d, const QDateTime& now) {
    const QString procedure = QStringLiteral("cmdchiudipèrecontohotle_Click");
    std::vector<Line> lines = linesOf(d.lines);
    SettleResult r;
    const int year = now.date().year();
    const bool withHistory = CreaStoricoNF(year);
    // History the yearly file cannot take now (the backup unit full or gone) waits with the
    // restaurant's closes and is moved into the file later (flushHistoryRows).
    const bool historyWaits = !withHistory && dbZorid.isOpen() && !lines.empty();
    if (!withHistory && !historyWaits && !lines.empty())
        TracciaErrore(AppError(3420, QStringLiteral("Neither the yearly history nor the restaurant file can be written: no history kept")),
                      kWindow, procedure);
    platform::Database& yearly = yearlyHistory();
    try {
        const qint64 booking = bookingOf(d);
        if (withHistory) yearly.open(yearlyHistoryFile(year));
        // No stock moves here: whatever was charged to the room left stock when it was charged
        // (the till's sale, the table's bill), and room nights are no goods.
        std::optional<UnitOfWork> unit;
        // The stay's card file joins the unit: a charge closed here leaves the card with its twin.
        const UnitOfWork::Attach card{&DbStoricoCassa, QStringLiteral("sc")};
        if (withHistory) unit.emplace(dbPrenotazioni, std::initializer_list<UnitOfWork::Attach>{{&yearly, QStringLiteral("sto")}, card});
        else if (historyWaits) unit.emplace(dbPrenotazioni, std::initializer_list<UnitOfWork::Attach>{{&dbZorid, QStringLiteral("zor")}, card});
        else unit.emplace(dbPrenotazioni, std::initializer_list<UnitOfWork::Attach>{card});
        UnitOfWork& uow = *unit;
        if (!chargesStillOpen(uow, QStringLiteral("main"), lines)) {
            uow.rollback();
            unit.reset();
            if (yearly.isOpen()) yearly.close();
            return refused();
        }
        if (withHistory || historyWaits)
            for (const Line& l : lines)
                storeYearlyHistoryLine(uow, withHistory ? QStringLiteral("sto.StoricoComande") : QStringLiteral("zor.PendingHistoryRows"),
                                       {booking, l.description, l.amount, l.quantity, QStringLiteral("Hotel"),
                                        QString::number(l.product->Cod), timeText(now)},
                                       now.date(), historyWaits ? std::optional(year) : std::nullopt);
        for (const Line& l : lines)
            if (l.charge > 0) removeHotelCharge(uow, QStringLiteral("main"), l.charge, QStringLiteral("sc"));
        // The takings line last: written only when everything else is, and nothing is kept without it.
        // The amount as the bill's text shows it, its decimals beyond the cent cut; the file takes the
        // site's form of the figures, never a reading of their text.
        const platform::Currency shownTotal = platform::Currency::fromRaw(d.total.raw() / 100 * 100);
        QString table = d.roomLabel;
        const TakingsEntry e = takingsEntryOfFileAmounts(
            takingsFigureText(withoutEuroMark(amountText(d.total, true)), shownTotal), d.customerName, table, QStringLiteral("1"),
            QLatin1String(kRoomBillWaiter), regionalShortDate(now.date()), closeTimeText(now.time()), d.booking, 0, QString(),
            takingsFigureText(d.discountText, d.discountTyped ? std::optional(d.discount) : std::nullopt));
        if (!appendTakingsEntry(e)) {
            uow.rollback();
            r.outcome = SettleOutcome::Failed;
        } else {
            uow.commit();
            r.outcome = SettleOutcome::Saved;
            r.historyWaits = historyWaits;
        }
    } catch (...) {
        TracciaErrore(currentError(), kWindow, procedure);
        r.outcome = SettleOutcome::Failed;
    }
    if (yearly.isOpen()) yearly.close();
    // Rows an earlier close kept go to the yearly file now that it can be written.
    if (r.outcome == SettleOutcome::Saved && withHistory) flushHistoryRows();
    return r;
}

Currency openChargesTotal(const QString& booking) {
    Currency sum;
    try {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Valore FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND Pagato = 0 "
                                                          "AND (TipoDoc IS NULL OR TipoDoc NOT IN (?, ?))"),
                                           {hotelCode(booking), agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]});
        while (q.next()) sum += centsFromStored(q.value(0));
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("ChiudiCamera_Click"));
    }
    return sum;
}

}  // namespace roombill
