#include "cashdesk/sale/saleclosing.h"

#include "cashdesk/sale/parkedreceipts.h"

#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/errorlog.h"
#include "core/data/programcounters.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/settings/stationsettings.h"
#include "fiscal/epson.h"
#include "hotel/charges.h"
#include "masterdata/customers.h"
#include "masterdata/newcustomer.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/stockledger.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/textfile.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/bill/takingsfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <memory>

using platform::UnitOfWork;

namespace {

const QString kObject = QStringLiteral("PrincipaleCassa");

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
bool numeric(const QString& s) { return !blank(s) && isRegionalNumber(s.trimmed()); }
double number(const QString& s) { return numeric(s) ? FormattaNumero(s.trimmed(), false) : 0.0; }
QString timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// Item rows: from the first up to the first row whose trimmed description is empty.
template <typename F>
void forItemRows(const ReceiptRows& rows, F&& f) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (blank(rows[i][receipt::Descrizione])) break;
        f(i, rows[i]);
    }
}
// The product number the customer's discounts look the line up by: none for a returned line.
qint32 productNumber(const SaleLine& l) { return l.productCode.startsWith(QLatin1String("-R-")) ? 0 : l.article.value_or(0); }

// The same over the sale's lines: up to the first separator.
template <typename F>
void forItemLines(const std::vector<SaleLine>& lines, F&& f) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == SaleLine::Kind::Separator) break;
        f(i, lines[i]);
    }
}

bool isDiscountRow(const RigaScontrino& r, const QString& parolaSconto) {
    return !parolaSconto.isEmpty() && r[receipt::Descrizione].trimmed().compare(parolaSconto.trimmed(), Qt::CaseInsensitive) == 0;
}

// The quantity of a row in the stock unit. A weighed row holds its weight in the unit its price is
// per (the weight frame's 0,5 of a "KG" item at 18,00 the kilogram is half a kilogram, 9,00), so
// the stock moves by the figure the receipt shows, in every unit.
double stockQuantity(double shown, const QString&) { return shown; }

class ContatoriNumbering : public ReceiptNumbering {
public:
    qint32 lastIssued() override {
        if (epsonModel()) return epsonLast();
        try {
            QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT scontrini FROM contatori"));
            return q.next() ? q.value(0).toInt() : 0;
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("principalecassa"), QStringLiteral("RecuperaIndiceScontriniEmessi"));
            return 0;
        }
    }
    void store(qint32 number) override {
        UnitOfWork uow(DbContabilitaCassa);
        if (uow.exec(QStringLiteral("UPDATE contatori SET scontrini = ? WHERE rowid = (SELECT MIN(rowid) FROM contatori)"),
                     {number}) == 0)
            uow.exec(QStringLiteral("INSERT INTO contatori (scontrini) VALUES (?)"), {number});
        uow.commit();
    }
    qint32 take() override {
        if (epsonModel()) {
            // The printer numbers its own receipts: the next is the one it prints now. It is kept
            // in contatori with the sale it prints (booked), never before: a station stopped
            // before the print leaves the counter where the paper is.
            const qint32 last = epsonLast();
            return last < 0 ? -1 : last + 1;
        }
        return static_cast<qint32>(advanceOneRowCounter(DbContabilitaCassa, QStringLiteral("contatori"), QStringLiteral("scontrini")));
    }
    void booked(UnitOfWork& uow, qint32 number) override {
        if (!epsonModel() || number <= 0) return;
        if (uow.exec(QStringLiteral("UPDATE contatori SET scontrini = ? WHERE rowid = (SELECT MIN(rowid) FROM contatori)"), {number}) == 0)
            uow.exec(QStringLiteral("INSERT INTO contatori (scontrini) VALUES (?)"), {number});
    }

private:
    static bool epsonModel() { return fiscalDevice().Modello.trimmed().toUpper() == QLatin1String("EPSON-T90"); }
    // The printer's status request (argument 1) and its receipt counter.
    static qint32 epsonLast() {
        EpsonFiscalControl* c = epsonControl();
        if (!c) return -1;
        QVariantList status{1};
        if (c->invoke(epsondisp::StatusRequest, EpsonFiscalControl::Kind::Method, status).toInt() != 0) return -1;
        QVariantList none;
        const qint32 n = c->invoke(epsondisp::ReceiptCounter, EpsonFiscalControl::Kind::PropertyGet, none).toInt();
        return n < 1 ? 0 : n - 1;
    }
};

ContatoriNumbering& defaultNumbering() {
    static ContatoriNumbering n;
    return n;
}
ReceiptNumbering* g_numbering = nullptr;

SaleServices defaultSaleServices() {
    SaleServices s;
    s.catchAllCustomer = [] { return walkInCustomerCode(); };
    s.customerByName = [](const QString& name) { return CercaNomeCliente(name); };
    s.chargeRoom = [](UnitOfWork& uow, const QString& hotelAlias, const std::vector<ChargeLine>& lines, qint32 room,
                      qint32 booking, qint32 customer, bool paid, qint32 receiptNumber) {
        QStringList notices;
        if (hotelAlias.isEmpty()) return notices;
        HotelCharge c;
        c.room = room;
        c.booking = booking;
        c.customer = customer;
        c.paid = paid;
        c.description = c.kind = parolaChiave(QStringLiteral("Consumi"));
        for (const ChargeLine& l : lines)
            c.lines.push_back({l.description, QString(), QString(), l.quantity, l.unitPrice, (l.unitPrice * l.quantity).rounded(2)});
        const HotelChargeResult r = writeHotelCharge(uow, hotelAlias, QStringLiteral("sc"), c);
        if (!r.stayFound) notices << QStringLiteral("Stanza non trovata!");
        // Paid at the till: the stay's card owes the lines no more.
        if (r.stayFound && paid && r.summaryKey > 0) {
            std::vector<qint32> charged;
            QSqlQuery q = uow.query(QStringLiteral("SELECT IdMovimentoHotel FROM %1.MovimentiClienteHotel WHERE IdStoricoMov = ?").arg(hotelAlias),
                                    {r.summaryKey});
            while (q.next()) charged.push_back(q.value(0).toInt());
            payChargesOnCards(uow, hotelAlias, QStringLiteral("sc"), charged, receiptNumber, false);
        }
        // Unknown articles matter only on a charge someone will be billed for.
        if (room != 0 || booking != 0 || customer != 0)
            for (const QString& d : r.notFound) notices << d + QLatin1Char(' ') + Traduci(QStringLiteral("non trovato"));
        return notices;
    };
    s.beforeCommit = [](UnitOfWork&) {};
    return s;
}

}  // namespace

ReceiptRows receiptRows(const ListModel& list) {
    ReceiptRows rows;
    rows.reserve(static_cast<size_t>(list.count()));
    for (int i = 1; i <= list.count(); ++i) rows.push_back(RigaScontrino::from(list.item(i)));
    return rows;
}

namespace {
const QString kClosedMark = QStringLiteral("ScontrinoChiuso");
}

void markReceiptClosed(ListModel& list) {
    if (list.count() > 0) list.item(list.count()).Tag = kClosedMark;
}

bool receiptClosed(const ListModel& list) {
    for (int i = list.count(); i >= 1; --i)
        if (list.item(i).Tag == kClosedMark) return true;
    return false;
}

QString saleDateText(const QDate& date) { return tillDateText(date); }

std::optional<SlotOperator> operatorOfSlot(const QString& slot) {
    if (slot == QLatin1String("Main")) return SlotOperator{QStringLiteral("999"), Traduci(QStringLiteral("Amministratore"))};
    const QString s = slot.toUpper();
    if (s.size() == 3 && s.startsWith(QLatin1String("OP")) && s[2] >= QLatin1Char('1') && s[2] <= QLatin1Char('5')) {
        const int n = s[2].digitValue();
        return SlotOperator{QString::number(993 + n), Traduci(QStringLiteral("Operatore")) + QStringLiteral(" ") + QString::number(n)};
    }
    return std::nullopt;
}

int slotOwner(const QString& slot) {
    if (slot == QLatin1String("Main")) return 6;
    return slot.size() >= 3 ? std::max(0, slot[2].digitValue()) : 0;
}

qint32 stockCustomerKey(const QString& room, const QString& customer, qint32 catchAll) {
    const bool hasRoom = room.trimmed() != QLatin1String("0") && !blank(room);
    const bool hasCustomer = customer.trimmed() != QLatin1String("0") && !blank(customer);
    if (hasCustomer) return customer.trimmed().toInt();
    if (hasRoom) return -room.trimmed().toInt();
    return catchAll;
}

// --- Fiscal print ---

void markNonFiscalRows(ReceiptRows& rows, const std::function<std::optional<DepartmentFlags>(const QString&)>& department,
                       const std::function<QString(const QString&)>& regCassa) {
    for (RigaScontrino& r : rows) {
        if (blank(r[receipt::Descrizione])) break;
        try {
            const auto d = department(r[receipt::CodReparto].trimmed());
            if (!d || d->iva != 0 || !d->noFiscale) continue;
            const QString v = regCassa(r[receipt::Reparto]);
            r[receipt::Reparto] = v == QLatin1String(kNfpPrint) ? QString::fromLatin1(kNfpPrint) : QString::fromLatin1(kNfpNoPrint);
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("FunzioniSCONTRINO"), QStringLiteral("ControllaStampaScontrinoNonFiscale"));
        }
    }
}

FiscalPrintPlan planFiscalReceipt(const ReceiptRows& rows, const FiscalPrintInput& in) {
    FiscalPrintPlan plan;
    const auto dept = [&](const RigaScontrino& r) { return in.deviceDepartment ? in.deviceDepartment(r[receipt::CodReparto].trimmed()) : QString(); };
    const auto command = [](const char* word) { return FiscalCommand{QString::fromLatin1(word), {}, {}, {}, {}, {}}; };
    const auto open = [&](const RigaScontrino& r) {
        FiscalCommand c = command("Apri_Fiscale");
        c.line.department = dept(r);
        return c;
    };
    const auto sale = [&](const RigaScontrino& r, const QString& description, platform::Currency unit,
                          std::optional<Quantity> quantity) {
        FiscalCommand c = command("Stampa_Fiscale");
        c.line = {description, quantity, unit, dept(r)};
        return c;
    };
    const auto withAmount = [&](const char* word, platform::Currency amount) {
        FiscalCommand c = command(word);
        c.amount = amount;
        return c;
    };
    // A unit price as the device takes it: cut to the cent (0 for none).
    const auto price = [](const std::optional<platform::Currency>& v) { return v ? cutToCents(*v) : platform::Currency(); };

    bool documentOpen = false;
    forItemRows(rows, [&](size_t, const RigaScontrino& r) {
        if (r[receipt::Reparto].trimmed() != QLatin1String(kNfpPrint)) return;
        if (!documentOpen) plan.commands.append(open(r));
        documentOpen = true;
        plan.commands.append(sale(r, r[receipt::Descrizione], price(r.line.unitPrice), r.line.quantity));
    });
    if (documentOpen) plan.commands.append(command("Chiudi_Fiscale"));

    bool receiptOpen = false;
    platform::Currency fiscalTotal;
    forItemRows(rows, [&](size_t, const RigaScontrino& r) {
        if (r[receipt::Reparto].contains(QLatin1String("NFP_"))) return;
        const Quantity quantity = r.line.quantity.value_or(Quantity());
        const double q = quantity.toDouble();
        QString description = r[receipt::Descrizione];
        platform::Currency unit;
        if (blank(r[receipt::Sconto])) {
            unit = price(r.line.unitPrice);
        } else {
            description = r[receipt::Sconto] + QStringLiteral(" ") + r[receipt::Descrizione];
            if (q == 0) plan.failed = true;
            else unit = (r.line.amount.value_or(platform::Currency()) / q).rounded(2);
        }
        fiscalTotal += (unit * q).rounded(2);
        if (!receiptOpen) plan.commands.append(open(r));
        receiptOpen = true;
        plan.commands.append(sale(r, description, unit, quantity));
    });

    for (const RigaScontrino& r : rows) {
        if (r[receipt::Descrizione].trimmed().toUpper() != in.descrizioneSconto.trimmed().toUpper() || blank(in.descrizioneSconto))
            continue;
        plan.discount = r.line.amount.value_or(platform::Currency());
        fiscalTotal -= plan.discount;
        if (r.line.amount) plan.commands.append(withAmount("Sconto_Fiscale", *r.line.amount));
        else plan.commands.append(command("Sconto_Fiscale"));
        break;
    }
    // The device is handed the amount tendered only when it pays the whole receipt: meal tickets
    // that pay part of it leave a change on the cash rest that the device does not know of.
    if (in.change && in.change->rounded(2) > 0 && in.tendered && cutToCents(*in.tendered) >= fiscalTotal.rounded(2))
        plan.commands.append(withAmount("Resto_Fiscale", cutToCents(in.tendered.value_or(platform::Currency()))));
    if (receiptOpen) {
        FiscalCommand total = withAmount("Totale_Fiscale", fiscalTotal.rounded(2));
        // the change as its label shows it (rounded to the cent)
        if (in.change) total.change = in.change->rounded(2);
        plan.commands.append(total);
    }
    if (documentOpen && !receiptOpen) plan.commands.append(command("Apri_Cassetto"));
    return plan;
}

// --- Numbers ---

qint64 advanceOneRowCounter(platform::Database& db, const QString& table, const QString& column) {
    UnitOfWork uow(db);
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong() == 0)
        uow.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (0)").arg(table, column));
    const qint64 n = uow.scalar(QStringLiteral("SELECT COALESCE(%2, 0) + 1 FROM %1 ORDER BY rowid LIMIT 1").arg(table, column)).toLongLong();
    uow.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(table, column), {n});
    uow.commit();
    return n;
}

ReceiptNumbering& receiptNumbering() { return g_numbering ? *g_numbering : defaultNumbering(); }
void setReceiptNumbering(ReceiptNumbering* numbering) { g_numbering = numbering; }

SaleServices& saleServices() {
    static SaleServices s = defaultSaleServices();
    return s;
}
void resetSaleServices() { saleServices() = defaultSaleServices(); }

// --- Booking ---

QString activeShift(const QDate& day, const QTime& time) {
    try {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT codice, OraInizio, OraFine FROM Turni WHERE codgiorno = ? ORDER BY rowid"),
                                  {day.dayOfWeek()});
        while (q.next()) {
            const QTime from = readTimeOfDay(q.value(1).toString()), to = readTimeOfDay(q.value(2).toString());
            if (from.isValid() && to.isValid() && from < time && time < to) return q.value(0).toString();
        }
        return QStringLiteral("NOT-FOUND");
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("RilevaTurno"));
        return QString();
    }
}

double fidelityPoints(platform::Currency amount, double per, double every) {
    if (every == 0) throw AppError(11, QStringLiteral("Division by zero"));
    return std::nearbyint((amount * per / every).toDouble());  // the default rounding mode: halves to even
}

namespace {

// One Movimenti row per item up to the first row without a product code, then the discount row,
// then for a sale paid in several forms the pairs that move each other form's share off the main
// form (so the takings split each receipt by form in proportion to its rows).
}  // namespace

void SaleRecord::setRows(ReceiptRows receipt) {
    rows = std::move(receipt);
    lines = saleLines(rows, parolaSconto, carriedRows);
}

platform::Currency cashPart(const SaleRecord& s, platform::Currency total) {
    if (s.payments.size() > 1) {
        // What the other forms took, the rest (and the change) in cash.
        platform::Currency others;
        for (const SplitPayment& p : s.payments)
            if (p.form != kPaymentCash) others += centsHalfEven(p.amount);
        return total - others;
    }
    return s.paymentForm == kPaymentCash ? total : platform::Currency();
}

namespace {

void writeReceiptHeader(UnitOfWork& uow, const SaleRecord& s) {
    writeTillReceipt(uow, QString(), {s.date, timeText(s.time), s.number, centsHalfEven(s.total)});
}

void bookSaleLines(UnitOfWork& uow, const SaleRecord& s) {
    TillSaleLine line;
    line.day = s.date;
    line.receipt = s.number;
    line.shift = s.operatorCode.toInt();
    line.paymentForm = s.paymentForm;
    const auto bookLine = [&](qint32 article, double qty, qint16 dept, platform::Currency value, qint16 form) {
        line.article = article;
        line.quantity = qty;
        line.department = dept;
        line.value = value;
        line.paymentForm = form;
        writeTillSaleLine(uow, QString(), line);
    };
    const auto missing = [](const char* what) {
        TracciaErrore(AppError(13, QStringLiteral("SalvaContabilita non trovato ") + QLatin1String(what)), QStringLiteral("Funzioni"),
                      QStringLiteral("SalvaContabilita"));
    };
    // Each line books its amount (quantity x unit price, as the receipt shows it), so that the
    // takings by department, operator and payment form add up to the receipts.
    platform::Currency booked;
    for (const SaleLine& l : s.lines) {
        if (blank(l.productCode)) break;
        const double qty = l.quantity ? l.quantity->toDouble() : l.unitPrice ? 1 : 0;
        if (!l.article) missing("cod articolo");
        if (!l.amount) missing("valore");
        if (!l.unitPrice) missing("costo unitario");
        if (!l.department) missing("reparto");
        const platform::Currency value = centsHalfEven(l.amount.value_or(platform::Currency()));
        bookLine(l.article.value_or(0), qty, l.department.value_or(1), value, s.paymentForm);
        booked += value;
    }
    for (const SaleLine& l : s.lines) {
        if (s.parolaSconto.isEmpty() || !l.description.toUpper().contains(s.parolaSconto.toUpper())) continue;
        const platform::Currency d = centsHalfEven((l.unitPriceBlank ? l.amount : l.unitPrice).value_or(platform::Currency()));
        bookLine(0, 0, 0, -d, s.paymentForm);
        booked -= d;
        break;
    }
    const platform::Currency total = centsHalfEven(s.total);
    if (s.payments.size() > 1 && total != 0) {
        // each other form's share of the rows' sum, so that total x share / sum is its amount
        for (size_t i = 0; i < s.payments.size(); ++i) {
            const SplitPayment& p = s.payments[i];
            if (p.form == s.paymentForm) continue;
            const platform::Currency share = centsHalfEven(p.amount * booked.toDouble() / total.toDouble());
            bookLine(0, 0, 0, -share, s.paymentForm);
            bookLine(0, 0, 0, share, p.form);
        }
    }
    if (s.parts.header) writeReceiptHeader(uow, s);
    // The cash float grows by the money the sale put in the drawer; a site without its program
    // data row keeps the sale and logs the missing row.
    try {
        moveCashFloatTotal(uow, cashPart(s, total), QStringLiteral("pc"));
    } catch (const AppError& e) {
        if (e.number != 3021) throw;
        TracciaErrore(e, QStringLiteral("Funzioni"), QStringLiteral("SalvaContabilita"));
    }
}

}  // namespace

QString receiptKindWord() { return QStringLiteral("Scontrino"); }

namespace {

// One MovimentiScarico row per sold row (rows after a separator only when they are the discount).
// The rows' kind and causal are the keyword "Scontrino", the same in every language.
void bookStockMovements(UnitOfWork& uow, const StockLedger& ledger, const SaleRecord& s, qint32 customer) {
    const QString scontrino = QStringLiteral("Scontrino");
    bool afterSeparator = false;
    for (const SaleLine& l : s.lines) {
        if (l.kind == SaleLine::Kind::Separator) {
            afterSeparator = true;
            continue;
        }
        const bool discountLine = l.kind == SaleLine::Kind::Discount;
        if (afterSeparator && !discountLine) continue;
        QString barcode = QStringLiteral("00000000"), unit = QStringLiteral("Pz"), causale = QStringLiteral("Battuta Diretta");
        double qty = l.quantity ? l.quantity->toDouble() : 0, stock = 0;
        platform::Currency cost;
        qint32 supplier = 0;
        bool found = false;
        // The product whose code is the row's code as written; a number in its plain form is
        // looked up by value, any other code also on the code's index (a code whose text is the
        // one written equals it as a value too).
        const QString typed = l.productCode.trimmed();
        bool isCode = false;
        const qint64 code = typed.toLongLong(&isCode);
        const bool plain = isCode && QString::number(code) == typed;
        // (each a kept statement: read for every row of every sale)
        const QVariant product = plain ? uow.scalar(QStringLiteral("SELECT BarCodeField FROM bar.Prodotti WHERE Cod = ?"), {code})
                                       : uow.scalar(QStringLiteral("SELECT BarCodeField FROM bar.Prodotti WHERE Cod = ? AND CAST(Cod AS TEXT) = ?"), {typed, typed});
        if (product.isValid()) {
            found = true;
            barcode = product.toString();
        }
        if (discountLine) {
            // The receipt's discount: no article, an empty barcode and the amount taken off, so
            // that every reader of the movements subtracts it (and labels it as the discount).
            found = false;
            barcode = QStringLiteral("");  // stored as an empty text, not as no value
            causale = scontrino;
            qty = 0;
        }
        if (found) {
            causale = scontrino;
            const RecordProdottoRam rec = ledger.record(ledger.find(barcode));
            const QVariant stockUnit = uow.scalar(QStringLiteral("SELECT UnitaMisura FROM bar.Magazzino WHERE BarCode = ?"), {barcode});
            if (!stockUnit.isValid()) {
                unit = QStringLiteral("Pz");
                qty = 1;
            } else {
                unit = stockUnit.toString();
                qty = l.quantity ? stockQuantity(l.quantity->toDouble(), unit) : 0;
            }
            supplier = rec.CodFornitore;
            cost = rec.Costo;
            stock = rec.Quantita;
        }
        const platform::Currency amount = l.amount.value_or(platform::Currency());
        const platform::Currency selling = barcode.isEmpty() ? -amount : amount;
        uow.exec(QStringLiteral(
                     "INSERT INTO pc.MovimentiScarico (IdMagazzino, NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, "
                     "Causale, CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, "
                     "CodFornitore, CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine, NumDocumento, DataDocumento, "
                     "TipoDocumento) VALUES (?, 0, 0, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, '', ?, ?, ?, '-', ?, ?, 0, ?, ?, ?)"),
                 {s.warehouse, s.date, timeText(s.time), causale, barcode, qty, unit, stock, QVariant::fromValue(cost), QVariant::fromValue(selling), supplier, customer,
                  s.date, s.notes, s.paymentName, s.docNumber, s.date, scontrino});
    }
}

// Lowers the stock of every item row by its quantity (in the item's unit) at the new cost.
void unloadStock(StockLedger& ledger, const std::vector<SaleLine>& lines) {
    forItemLines(lines, [&](size_t, const SaleLine& l) {
        // A stay's charge the receipt pays left stock when it was charged.
        if (l.carried) return;
        const QString barcode = l.barcode;
        const int index = blank(barcode) ? 0 : ledger.find(barcode);
        if (index == 0) return;
        const RecordProdottoRam rec = ledger.record(index);
        const double qty = stockQuantity(l.quantity ? l.quantity->toDouble() : 0, rec.UnitaMisura);
        platform::Currency cost = ledger.CalcolaPrezzoMedio(barcode, rec.Costo, -qty);
        if (cost.rounded(2) == platform::Currency()) cost = platform::Currency();
        ledger.RegistraQtaCosto(barcode, -qty, cost);
    });
}

// The card of a sale: its dossiers open, none in use, as every new card; its notes a text, empty
// when none are given.
qint32 addCard(UnitOfWork& uow, qint32 customer, const QDate& day, const QString& notes, platform::Currency saldo,
               platform::Currency sconto) {
    const qint32 card = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("sc.SchedaCliente"), QStringLiteral("codice")));
    uow.exec(QStringLiteral("INSERT INTO sc.SchedaCliente (codice, CodCliente, DataScheda, NoteScheda, DataAvvioLavori, DataConsegna, "
                            "ACCONTO, Acconto2, Saldo, Sconto, ChiusaPraticaDir, ChiusaPraticaFin, ChiusaPraticaAsl) "
                            "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 0)"),
             {card, customer, day, notes.isNull() ? QStringLiteral("") : notes, day, day, QVariant::fromValue(saldo),
              QVariant::fromValue(sconto)});
    return card;
}

// The discounted lines, the card of the sale with one movement per row and the fidelity update.
void bookCustomerDiscounts(UnitOfWork& uow, const StockLedger& ledger, const SaleRecord& s) {
    // A line's product by its code; one the table does not hold is a blank product (slot 0 is the
    // table's working slot, which holds whatever the last sort left there).
    const auto productOf = [&](const SaleLine& l) {
        const int index = ProdottiRam().findCod(productNumber(l));
        if (index != 0) return ledger.record(index);
        RecordProdottoRam blank;
        blank.BarCode = QStringLiteral("");  // an empty text, as the table keeps it
        return blank;
    };
    platform::Currency lineDiscount;
    forItemLines(s.lines, [&](size_t, const SaleLine& l) {
        const double scontato = l.discountPercent;
        if (scontato <= 0) return;
        const RecordProdottoRam p = productOf(l);
        const double qty = l.quantity ? l.quantity->toDouble() : 0;
        const platform::Currency amount = l.amount.value_or(platform::Currency());
        uow.exec(QStringLiteral("INSERT INTO pc.ScontiProdottiVenduti (Data, Ora, BarCode, Quantità, NumDocumento, Costo, Vendita, "
                                "Scontato, ScontoDaReparto, IdOfferta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                 {s.date, timeText(s.time), p.BarCode, qty, s.docNumber, QVariant::fromValue(p.Costo), QVariant::fromValue(amount), scontato,
                  l.offer});
        lineDiscount += (p.Prezzo1 * qty).rounded(2) - amount;
    });
    if (s.activeCustomer == 99999) return;
    const qint32 card = addCard(uow, s.activeCustomer, s.date, QString(), s.totalToPay, s.receiptDiscount + lineDiscount);
    forItemLines(s.lines, [&](size_t, const SaleLine& l) {
        const RecordProdottoRam p = productOf(l);
        const qint32 id = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("sc.MovimentiCliente"), QStringLiteral("IdMovimento")));
        uow.exec(QStringLiteral("INSERT INTO sc.MovimentiCliente (IdMovimento, CodScheda, CodCliente, CodArticolo, CodReparto, Valore, "
                                "NroScontrino, Data, Qta, Matricola) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                 {id, card, s.activeCustomer, p.Cod, p.CodReparto, QVariant::fromValue(l.unitPrice.value_or(platform::Currency())), s.number,
                  s.date, l.quantity ? l.quantity->toDouble() : 0.0});
    });
    QString tipo;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT TipoCarta FROM pc.ScontoClienti WHERE CodiceCliente = ?"), {s.activeCustomer});
        if (!q.next()) return;
        tipo = q.value(0).toString();
    }
    double points = 0;
    {
        // TotalexPunti: the points awarded for every PuntixTotale spent (as the discount editor saves them).
        QSqlQuery q = uow.query(QStringLiteral("SELECT TotalexPunti, PuntixTotale FROM pc.ScontiCarte WHERE TipoCarta = ?"), {tipo});
        if (q.next()) {
            try {
                points = fidelityPoints(s.totalToPay, q.value(0).toDouble(), q.value(1).toDouble());
            } catch (...) {
                TracciaErrore(currentError(), QStringLiteral("principalecassa"), QStringLiteral("RegistraScontiCliente"));
            }
        }
    }
    uow.exec(QStringLiteral("UPDATE pc.ScontoClienti SET ImportoSpeso = COALESCE(ImportoSpeso, 0) + ?, "
                            "PuntiAccumulati = COALESCE(PuntiAccumulati, 0) + ?, ScontoAccumulato = COALESCE(ScontoAccumulato, 0) + ?, "
                            "DataUltimoAcquisto = ? WHERE CodiceCliente = ?"),
             {QVariant::fromValue(s.totalToPay), points, QVariant::fromValue(lineDiscount + s.receiptDiscount), s.date, s.activeCustomer});
}

}  // namespace

std::function<void(CloseStage)> closeStageHook;

namespace {

// The hotel database joins the unit when the site has one; it is attached as the unit opens,
// since a file cannot be attached inside a running transaction.
const QString kHotelAlias = QStringLiteral("ho");

using SaleFiles = std::initializer_list<UnitOfWork::Attach>;

// f over the sale's first file and the files its unit attaches.
template <class F>
auto withSaleFiles(bool withHotel, const F& f) {
    const UnitOfWork::Attach pc{&DbPuntoCassa, QStringLiteral("pc")}, bar{&DbBar, QStringLiteral("bar")},
        sc{&DbStoricoCassa, QStringLiteral("sc")};
    if (withHotel) return f(DbContabilitaCassa, SaleFiles{pc, bar, sc, {&dbPrenotazioni, kHotelAlias}});
    return f(DbContabilitaCassa, SaleFiles{pc, bar, sc});
}

std::unique_ptr<UnitOfWork> openSaleUnit(bool withHotel) {
    return withSaleFiles(withHotel, [](platform::Database& first, SaleFiles others) { return std::make_unique<UnitOfWork>(first, others); });
}

// Whether a sale's unit takes the hotel file: a sale keeps a job card where the site has bookings.
bool saleWithHotel(bool card, bool settlesCharges) { return (card || settlesCharges) && PrenotazioniPresenti && dbPrenotazioni.isOpen(); }

}  // namespace

void attachSaleFilesAhead() {
    withSaleFiles(saleWithHotel(true, false), [](platform::Database& first, SaleFiles others) { UnitOfWork::attachAhead(first, others); });
}

BookingResult bookSale(const SaleRecord& s) {
    SaleServices& services = saleServices();
    BookingResult result;
    result.customerCode = s.customerCode;
    // A name typed at the till that no customer has becomes a customer, with its identity row and,
    // where the site has bookings, its guest row: the hotel file then joins the unit.
    const QString name = s.customerName.trimmed();
    const bool newCustomer = !name.isEmpty() && result.customerCode == 0;
    const bool withHotel = saleWithHotel(s.parts.card || newCustomer, !s.settledCharges.empty());
    // Read before the sale's unit holds the customer file.
    const qint32 catchAll = services.catchAllCustomer ? services.catchAllCustomer() : 0;
    const std::unique_ptr<UnitOfWork> unit = openSaleUnit(withHotel);
    UnitOfWork& uow = *unit;
    StockLedger ledger(uow, QStringLiteral("bar"));

    if (newCustomer) {
        DatiNuovoCliente d;
        d.nome = name;
        result.customerCode = customerCodeInUnit(
            uow, d, CustomerFiles{QStringLiteral("pc."), QStringLiteral("sc."), kHotelAlias + u'.'}, withHotel);
    }
    const qint32 stockCustomer =
        stockCustomerKey(s.room, QString::number(result.customerCode), catchAll);

    if (!s.onCredit) {
        if (s.parts.lines) bookSaleLines(uow, s);
        else if (s.parts.header) writeReceiptHeader(uow, s);
        if (s.parts.movements) bookStockMovements(uow, ledger, s, stockCustomer);
    }
    if (s.parts.card) {
        // The job card of the sale and the charges of its lines. A sale without customer keeps a
        // card of customer 0; with no room or booking either, its lines are charged to booking 0
        // and card 0, which no customer's card or stay reads.
        result.card = addCard(uow, result.customerCode, s.date, s.cardNotes, s.totalToPay, s.receiptDiscount);
        std::vector<ChargeLine> charges;
        for (size_t i = 0; i < s.lines.size(); ++i) {
            const SaleLine& l = s.lines[i];
            const double qty = l.quantity ? l.quantity->toDouble() : 0;
            if (qty == 0) break;
            // A charge of the stay taken into the receipt is on the stay already: the receipt pays it.
            if (l.carried) continue;
            // A line no product has by its barcode (sold by department) keeps its own text.
            const QString description = l.productDescription.value_or(l.description.trimmed());
            charges.push_back({description, qty, l.unitPrice.value_or(platform::Currency())});
        }
        if (services.chargeRoom && !charges.empty())
            result.notices = services.chargeRoom(uow, withHotel ? kHotelAlias : QString(), charges, s.room.trimmed().toInt(), s.booking,
                                                 result.customerCode, !s.onCredit, s.number);
    }
    // The charges the receipt carries are paid by it, in the same unit: never paid twice; what it
    // paid reaches the stays' cards.
    if (withHotel && !s.settledCharges.empty()) {
        payChargesOnCards(uow, kHotelAlias, QStringLiteral("sc"), s.settledCharges, s.number, true);
        settleHotelCharges(uow, kHotelAlias, s.settledCharges, {}, receiptKindWord(), QString::number(s.number));
    }
    if (s.parts.discounts && s.activeCustomer > 0) bookCustomerDiscounts(uow, ledger, s);
    if (s.parts.stock && s.unloadStock) unloadStock(ledger, s.lines);
    if (s.pendingId > 0) uow.exec(QStringLiteral("DELETE FROM pc.PendingSales WHERE ID = ?"), {s.pendingId});
    // The number the receipt took is the last issued from now on, with the sale that printed it.
    receiptNumbering().booked(uow, s.number);
    // The receipt leaves its slot with its booking: never sold again from the operator's key.
    if (s.parkedOwner > 0) dropParkedReceipt(uow, QStringLiteral("sc."), s.parkedOwner);
    reachCloseStage(CloseStage::Booking);
    if (services.beforeCommit) services.beforeCommit(uow);
    ledger.commit();
    reachCloseStage(CloseStage::Committed);

    return result;
}

void settleSaleCharges(const std::vector<qint32>& chargeKeys, qint32 receiptNumber) {
    if (chargeKeys.empty() || !PrenotazioniPresenti || !dbPrenotazioni.isOpen()) return;
    UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
    payChargesOnCards(uow, QStringLiteral("main"), QStringLiteral("sc"), chargeKeys, receiptNumber, true);
    settleHotelCharges(uow, QStringLiteral("main"), chargeKeys, {}, receiptKindWord(), QString::number(receiptNumber));
    uow.commit();
}

// --- Pending receipts ---

namespace {

// An amount of a kept record: invariant text (a record of an earlier build holds a number).
platform::Currency storedAmount(const QJsonValue& v) {
    return v.isString() ? platform::Currency::fromText(v.toString()) : platform::Currency::fromDouble(v.toDouble());
}

QJsonObject saleToJson(const SaleRecord& s) {
    QJsonArray rows;
    for (const RigaScontrino& r : s.rows) {
        QJsonArray cells;
        for (const QString& c : r.cells) cells.append(c);
        rows.append(cells);
    }
    QJsonArray payments;
    // Amounts as their invariant text: exact, never through a binary fraction.
    for (const SplitPayment& p : s.payments) payments.append(QJsonArray{p.form, p.amount.toText()});
    QJsonArray lines;
    for (const SaleLine& l : s.lines) lines.append(saleLineToJson(l));
    return QJsonObject{{"rows", rows},
                       {"lines", lines},
                       {"number", s.number},
                       {"date", s.date.toString(Qt::ISODate)},
                       {"time", s.time.toString(QStringLiteral("HH:mm:ss"))},
                       {"operatorCode", s.operatorCode},
                       {"paymentForm", s.paymentForm},
                       {"paymentName", s.paymentName},
                       {"payments", payments},
                       {"total", s.total.toText()},
                       {"parolaSconto", s.parolaSconto},
                       {"onCredit", s.onCredit},
                       {"customerName", s.customerName},
                       {"customerCode", s.customerCode},
                       {"room", s.room},
                       {"booking", s.booking},
                       {"activeCustomer", s.activeCustomer},
                       {"docNumber", s.docNumber},
                       {"notes", s.notes},
                       {"cardNotes", s.cardNotes},
                       {"warehouse", s.warehouse},
                       {"totalToPay", s.totalToPay.toText()},
                       {"receiptDiscount", s.receiptDiscount.toText()},
                       {"unloadStock", s.unloadStock},
                       {"parkedOwner", s.parkedOwner},
                       {"parts", QJsonArray{s.parts.lines, s.parts.movements, s.parts.card, s.parts.discounts, s.parts.stock}},
                       {"settledCharges", [&] {
                            QJsonArray keys;
                            for (qint32 k : s.settledCharges) keys.append(k);
                            return keys;
                        }()},
                       {"carriedRows", [&] {
                            QJsonArray rows;
                            for (size_t i : s.carriedRows) rows.append(static_cast<qint64>(i));
                            return rows;
                        }()}};
}

SaleRecord saleFromJson(const QJsonObject& o) {
    SaleRecord s;
    for (const QJsonValue& row : o["rows"].toArray()) {
        RigaScontrino r;
        const QJsonArray cells = row.toArray();
        for (size_t i = 0; i < r.cells.size() && i < static_cast<size_t>(cells.size()); ++i) r.cells[i] = cells[static_cast<int>(i)].toString();
        s.rows.push_back(r);
    }
    s.number = o["number"].toInt();
    s.date = QDate::fromString(o["date"].toString(), Qt::ISODate);
    s.time = QTime::fromString(o["time"].toString(), QStringLiteral("HH:mm:ss"));
    s.operatorCode = o["operatorCode"].toString();
    s.paymentForm = static_cast<qint16>(o["paymentForm"].toInt(1));
    s.paymentName = o["paymentName"].toString();
    for (const QJsonValue& p : o["payments"].toArray())
        s.payments.push_back({static_cast<qint16>(p.toArray()[0].toInt()), storedAmount(p.toArray()[1])});
    s.total = storedAmount(o["total"]);
    s.parolaSconto = o["parolaSconto"].toString();
    s.onCredit = o["onCredit"].toBool();
    s.customerName = o["customerName"].toString();
    s.customerCode = o["customerCode"].toInt();
    s.room = o["room"].toString();
    s.booking = o["booking"].toInt();
    s.activeCustomer = o["activeCustomer"].toInt();
    s.docNumber = o["docNumber"].toString();
    s.notes = o["notes"].toString();
    s.cardNotes = o["cardNotes"].toString();
    s.warehouse = o["warehouse"].toInt();
    s.totalToPay = storedAmount(o["totalToPay"]);
    s.receiptDiscount = storedAmount(o["receiptDiscount"]);
    s.unloadStock = o["unloadStock"].toBool(true);
    s.parkedOwner = o["parkedOwner"].toInt();
    const QJsonArray parts = o["parts"].toArray();
    s.parts = {parts[0].toBool(true), parts[1].toBool(true), parts[2].toBool(true), parts[3].toBool(true), parts[4].toBool(true)};
    for (const QJsonValue& k : o["settledCharges"].toArray()) s.settledCharges.push_back(k.toInt());
    for (const QJsonValue& i : o["carriedRows"].toArray()) s.carriedRows.push_back(static_cast<size_t>(i.toInteger()));
    // The lines as they were kept, each with its row; a record of an earlier build kept the rows
    // alone, in the form the station wrote them.
    if (o.contains("lines")) {
        for (const QJsonValue& l : o["lines"].toArray()) s.lines.push_back(saleLineFromJson(l.toObject()));
        for (size_t i = 0; i < s.rows.size() && i < s.lines.size(); ++i) s.rows[i].line = s.lines[i];
    } else {
        for (RigaScontrino& r : s.rows) r.line = figuresOfShownRow(r);
        s.lines = saleLines(s.rows, s.parolaSconto, s.carriedRows);
    }
    return s;
}

}  // namespace

qint64 keepPendingSale(const SaleRecord& sale, qint64 tableOrder) {
    UnitOfWork uow(DbPuntoCassa);
    // A receipt of the bill printed again stands for the one the operator said did not come out.
    if (tableOrder > 0) uow.exec(QStringLiteral("DELETE FROM PendingSales WHERE NumOrdine = ?"), {tableOrder});
    const qint64 id = uow.insert(QStringLiteral("INSERT INTO PendingSales (NroScontrino, Vendita, NumOrdine) VALUES (?, ?, ?)"),
                                 {sale.number, QString::fromUtf8(QJsonDocument(saleToJson(sale)).toJson(QJsonDocument::Compact)),
                                  tableOrder});
    uow.commit();
    return id;
}

void dropPendingSale(qint64 id) {
    try {
        UnitOfWork uow(DbPuntoCassa);
        uow.exec(QStringLiteral("DELETE FROM PendingSales WHERE ID = ?"), {id});
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("dropPendingSale"));
    }
}

std::vector<PendingSale> pendingSales() {
    std::vector<PendingSale> out;
    for (QSqlQuery q = DbPuntoCassa.query(
             QStringLiteral("SELECT ID, Vendita FROM PendingSales WHERE NumOrdine IS NULL OR NumOrdine = 0 ORDER BY ID"));
         q.next();)
        out.push_back({q.value(0).toLongLong(), saleFromJson(QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object())});
    return out;
}

std::optional<PendingSale> pendingTableSale(qint64 tableOrder) {
    if (tableOrder <= 0) return std::nullopt;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT ID, Vendita FROM PendingSales WHERE NumOrdine = ? ORDER BY ID DESC LIMIT 1"),
                                     {tableOrder});
    if (!q.next()) return std::nullopt;
    return PendingSale{q.value(0).toLongLong(), saleFromJson(QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object())};
}

// --- Journal ---

platform::Currency journalValue(platform::Currency price, const ReceiptRows& rows, const QString& parolaSconto,
                                platform::Currency shownTotal) {
    for (const RigaScontrino& r : rows) {
        if (!isDiscountRow(r, parolaSconto)) continue;
        if (shownTotal <= 0) return price;
        const platform::Currency d = (r.line.unitPriceBlank ? r.line.amount : r.line.unitPrice).value_or(platform::Currency());
        const __int128 n = static_cast<__int128>(price.raw()) * (shownTotal - d).raw(), den = shownTotal.raw();
        __int128 q = n / den;
        const __int128 rest = n % den;
        if (2 * (rest < 0 ? -rest : rest) >= den) q += n < 0 ? -1 : 1;
        return platform::Currency::fromRaw(static_cast<std::int64_t>(q));
    }
    return price;
}

QString journalFile(const QDate& date) {
    return station().PathBackup + QStringLiteral("\\DBStorico") + QString::number(date.year()) + QStringLiteral(".mdb");
}

JournalSale registerJournalSale(const ReceiptRows& rows, platform::Currency total, platform::Currency discount,
                                const QString& parolaSconto, platform::Currency shownTotal, bool unloadStockToo) {
    const QString procedure = QStringLiteral("NOKRegister");
    JournalSale result;
    const qint32 n = static_cast<qint32>(advanceOneRowCounter(DbBar, QStringLiteral("DatiProgramma"), QStringLiteral("ContatoreTransazioni")));
    result.number = n;
    const QString totalText = takingsFigureText(amountDisplay(total), total.rounded(2));
    const QString discountText = discount == platform::Currency() ? QStringLiteral("0") : takingsFigureText(discountLabelText(discount), discount);
    const QDate today = platform::now().date();
    const QTime now = platform::now().time();
    // The takings line is made now and written once the history rows are kept.
    std::optional<TakingsEntry> entry;
    try {
        // The till's room is its name as every station writes it, whatever the interface language.
        QString room = QStringLiteral("Diviv Uvida"), table = QStringLiteral("1");
        entry = takingsEntryOfFileAmounts(totalText, room, table, QStringLiteral("1"), QStringLiteral("-"), saleDateText(today),
                                          timeText(now), QString::number(n), 0, QStringLiteral("-"), discountText);
    } catch (...) {
        TracciaErrore(currentError(), kObject, procedure);
    }

    // The history rows: the year's file, made from the schema the first time.
    const QString shift = activeShift(today, now);
    const qint32 turno = shift == QLatin1String("NOT-FOUND") ? 0 : shift.toInt();
    QList<QVariantList> lines;
    for (const RigaScontrino& r : rows) {
        if (blank(r[receipt::Descrizione])) continue;
        const QString code = r[receipt::CodProdotto].trimmed();
        // A sale by department has no article; a code or a quantity that is no number is left unset.
        const bool byDepartment = code.toUpper().contains(QLatin1String("-R-"));
        bool articleRead = false, deptRead = false;
        const int article = byDepartment ? 0 : code.toInt(&articleRead);
        const int dept = r[receipt::CodReparto].trimmed().toInt(&deptRead);
        const auto small = [](int v, bool valid) { return valid && v >= -32768 && v <= 32767 ? QVariant(v) : QVariant(); };
        // The quantity with two decimals and the station's marks (1.000,00 and 0,50 on an Italian station).
        const QVariant qty = r.line.quantity ? QVariant(amountText(platform::Currency::fromDouble(r.line.quantity->toDouble()))) : QVariant();
        lines.append({n, small(article, articleRead || byDepartment), small(dept, deptRead),
                      QVariant::fromValue(journalValue(r.line.unitPrice.value_or(platform::Currency()), rows, parolaSconto, shownTotal)),
                      qty, saleDateText(today), true, turno});
    }
    bool written = false;
    bool kept = false;  // the takings line went with the history rows
    try {
        const QString file = journalFile(today);
        platform::makeFolders(station().PathBackup);
        const QString local = platform::databaseFilePath(file);
        if (!QFileInfo(local).isFile()) platform::createDatabaseFile(file, schemaText(QStringLiteral("dbstorico")));
        platform::Database history(QStringLiteral("DbStoricoNF"));
        history.open(file);
        const bool withTakings = entry && dbZorid.isOpen();
        UnitOfWork uow = withTakings ? UnitOfWork(history, {{&dbZorid, QStringLiteral("zr")}}) : UnitOfWork(history);
        for (const QVariantList& l : lines)
            uow.exec(QStringLiteral("INSERT INTO Movimenti (NroScontrino, CodArticolo, CodReparto, Valore, Qta, Data, TipoMovimento, Turno) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     l);
        if (withTakings) keepTakingsEntry(uow, *entry, QStringLiteral("zr"));
        uow.commit();
        written = true;
        kept = withTakings;
    } catch (...) {
        const AppError e = currentError();
        if (e.number != 76) TracciaErrore(e, kObject, procedure);
    }
    if (!written) {
        // The unit is not there: the rows wait in the emergency file of the database folder.
        try {
            QStringList text;
            for (const QVariantList& l : lines) {
                QStringList f;
                for (const QVariant& v : l) f << (v.metaType() == QMetaType::fromType<platform::Currency>() ? v.value<platform::Currency>().toText() : v.toString());
                text << QStringLiteral("NF;") + f.join(QLatin1Char(';'));
            }
            for (const QString& t : text) platform::appendLine(station().databaseFolder() + QStringLiteral("\\ScontriniNonRegistrati.txt"), t);
        } catch (...) {
            TracciaErrore(currentError(), kObject, procedure);
        }
    }
    // The takings line, once the rows are kept: through the table of waiting lines where the site
    // has it, so that a line that cannot be written now is written at the next flush.
    if (entry && !kept && dbZorid.isOpen()) {
        try {
            UnitOfWork uow(dbZorid);
            keepTakingsEntry(uow, *entry);
            uow.commit();
            kept = true;
        } catch (...) {
            TracciaErrore(currentError(), kObject, procedure);
        }
    }
    if (kept) {
        BloccaDb();
        result.takingsWritten = flushTakingsLines();
        SbloccaDb();
    } else {
        result.takingsWritten = entry && writeTakingsEntry(*entry);
    }
    if (unloadStockToo) {
        try {
            UnitOfWork uow(DbBar);
            StockLedger ledger(uow);
            unloadStock(ledger, saleLines(rows, QString()));
            ledger.commit();
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("DecurtazioneMagazzinoCassa"));
        }
    }
    return result;
}

// --- After the print ---

QString writeEmergencyRecord(const SaleRecord& s, const QString& reason) {
    const QString file = station().databaseFolder() + QStringLiteral("\\ScontriniNonRegistrati.txt");
    QStringList lines;
    lines << QStringLiteral("SCONTRINO;%1;%2;%3;%4;%5;%6")
                 .arg(s.number)
                 .arg(saleDateText(s.date), timeText(s.time), amountText(s.total), QString::number(s.paymentForm), reason);
    for (const RigaScontrino& r : s.rows) {
        if (blank(r[receipt::Descrizione])) continue;
        lines << QStringLiteral("RIGA;%1;%2;%3;%4;%5;%6")
                     .arg(s.number)
                     .arg(r[receipt::Qta], r[receipt::Descrizione], r[receipt::PrezzoUn], r[receipt::CodProdotto], r[receipt::Importo]);
    }
    for (const QString& l : lines)
        platform::appendLine(file, QString(l).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return file;
}

void fillCounterTickets(const ReceiptRows& rows, const QString& table, const QString& room, const QString& covers,
                        KitchenBatch& batch) {
    constexpr int kSlots = 200;
    batch.PulisciVetGlobale();
    int i = 0;
    for (const RigaScontrino& r : rows) {
        if (i == kSlots) break;
        bool ok = false;
        r[receipt::CodProdotto].trimmed().toLongLong(&ok);
        if (!ok) break;
        ++i;
        RigaPerStampa& slot = batch.slot(i);
        const RecordProdottoRam& p = ProdottiRam()[ProdottiRam().findDescription(r[receipt::Descrizione].trimmed())];
        slot.Tavolo = blank(table) ? QStringLiteral("Banco") : table.trimmed();
        slot.Sala = blank(room) ? Traduci(QStringLiteral("Cassa")) : room.trimmed();
        slot.Coperti = numeric(covers) ? static_cast<qint16>(std::nearbyint(number(covers))) : 1;
        slot.Cameriere = Traduci(QStringLiteral("Cassa"));
        slot.Stato = QStringLiteral("NEW");
        slot.Piatto = p.Descrizione;
        slot.Quantita = static_cast<qint16>(std::nearbyint(r.line.quantity ? r.line.quantity->toDouble() : 0.0));
        slot.Centro = p.CentroProduzione;
        // A department flagged for variants follows the centre of the line before; the first line
        // has none before it and keeps its own.
        const auto& reparti = RepartiRam();
        const int d = CercaCodRepartoRam(p.CodReparto);
        if (i > 1 && d >= 0 && d < static_cast<int>(reparti.size()) && reparti[size_t(d)].Cod == p.CodReparto &&
            reparti[size_t(d)].PerVarianti)
            slot.Centro = batch.slot(i - 1).Centro;
    }
    batch.NumRighePerStampa = i;
}
