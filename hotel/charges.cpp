/*
 * Posts hotel charges, settles them and takes them back. A posting in StoricoMovimentiHotel sums
 * up its lines, each line is a row of MovimentiClienteHotel, and a line may have a twin in the
 * card's MovimentiCliente. The line holds both links, IdStoricoMov to its posting and
 * IdMovimentoSkCliente to its twin; settling, paying on cards and removal follow them. Functions
 * given a unit of work leave the commit to the caller, while those without one open their own and
 * log failures. The currency functions at the end turn deposits into the house currency by exact
 * ratios.
 */
#include "hotel/charges.h"

#include "platform/currency.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "hotel/occupants.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "core/settings/siteregion.h"

#include <cmath>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using platform::UnitOfWork;

namespace {

const QString kGlobal = QStringLiteral("Global hotel");

// Qualifies a table with the alias its database has in the unit of work, so the same SQL works
// whichever file is the unit's first.
QString tbl(const QString& alias, const char* table) { return alias + QLatin1Char('.') + QLatin1String(table); }



// What a charge needs to know of the stay it falls on. The defaults describe no stay at all: no
// card, no booking and a count of one night.
struct Stay {
    bool found = false;
    qint32 card = 0, booking = 0;
    qint64 nights = 1;
};

// A booking number wins over a room. A room alone finds only a stay that is checked in, the first
// in roomStayOrder for today; a booking takes its row with the lowest ID, checked in or not.
Stay findStay(UnitOfWork& uow, const QString& h, qint32 booking, qint32 room) {
    Stay s;
    QString where;
    QVariant key;
    if (booking != 0) {
        where = QStringLiteral("CodPrenotazione = ?");
        key = booking;
    } else if (room != 0) {
        where = QStringLiteral("IdStato = ? AND FlagCheckIn <> 0");
        key = room;
    } else {
        // Naming neither is not a failure: the charge goes ahead with booking 0, and the caller
        // supplies the card.
        s.found = true;
        return s;
    }
    QSqlQuery q = uow.query(QStringLiteral("SELECT IdScheda, CodPrenotazione, DataInizioPeriodo, DataFinePeriodo FROM %1 WHERE %2 %3 LIMIT 1")
                                .arg(tbl(h, "SituazioneServizi"), where,
                                     booking != 0 ? QStringLiteral("ORDER BY ID") : roomStayOrder(platform::now().date())),
                            {key});
    if (!q.next()) return s;
    s.found = true;
    s.card = q.value(0).toInt();
    s.booking = q.value(1).toInt();
    // Counts calendar days and ignores the hours: from 01/01 to 03/01 is 2 nights, and a stay that
    // ends on its first day gives 0, which the unit price must allow for.
    s.nights = platform::dateTimeValue(q.value(2)).date().daysTo(platform::dateTimeValue(q.value(3)).date());
    return s;
}

}  // namespace

QString agencyInvoiceKind() { return QStringLiteral("Fattura agenzia"); }

QStringList agencyInvoiceKinds() { return {agencyInvoiceKind(), Traduci(agencyInvoiceKind())}; }

// The match is exact, case included.
bool isAgencyInvoiceKind(const QString& text) { return agencyInvoiceKinds().contains(text); }

QString storedPeriodText(const QDate& first, const QDate& last) {
    return QStringLiteral("Dal ") + regionalShortDate(first) + QStringLiteral(" Al ") + regionalShortDate(last);
}

QString shownPeriodText(const QString& stored) {
    // The last "Dal d Al d" of the text: a guest named "Dal Monte" keeps the name.
    static const QRegularExpression period(QStringLiteral("(^|\\s)Dal (\\S+) Al (\\S+)$"));
    const QRegularExpressionMatch m = period.match(stored);
    if (!m.hasMatch()) return stored;
    // The match takes in the blank before the first word, so captured(1) puts it back: in "Rossi
    // Dal 01/01/2027 Al 03/01/2027" the name and its blank stay, the two words are translated and
    // the days are copied as they stand.
    return stored.left(m.capturedStart(0)) + m.captured(1) + Traduci(QStringLiteral("Dal")) + QLatin1Char(' ') + m.captured(2) +
           QLatin1Char(' ') + Traduci(QStringLiteral("Al")) + QLatin1Char(' ') + m.captured(3);
}

// Grouping marks are dropped before the test, a point on an Italian station and a comma elsewhere,
// so "1.250,50" is tested as "1250,50" in Italian. A blank cell is not numeric.
bool numericCell(const QString& text) {
    QString t = text.trimmed();
    if (station().italian()) t.remove(QLatin1Char('.'));
    else t.remove(QLatin1Char(','));
    return !t.isEmpty() && isRegionalNumber(t);
}

// Writes the figures twice: as a sale line holding the exact values, which hotelChargeLines reads
// back, and as text in columns 3 to 5 for display. The two must change together. No quantity
// leaves its cell blank, and a charge key of 0 marks the line as not carried.
void setRoomChargeFigures(ListItem& row, std::optional<Quantity> quantity, platform::Currency unitPrice, platform::Currency amount,
                      bool amountFlag, qint32 chargeKey) {
    SaleLine l;
    l.kind = SaleLine::Kind::RoomCharge;
    l.quantity = quantity;
    l.unitPrice = unitPrice;
    l.unitPriceBlank = false;
    l.amount = amount;
    l.chargeKey = chargeKey;
    l.carried = chargeKey != 0;
    setSaleLineOf(row, l);
    row.setSubItems(3, quantity ? regionalNumberText(quantity->toDouble()) : QString());
    row.setSubItems(4, amountText(unitPrice, true));
    row.setSubItems(5, amountText(amount, amountFlag));
}

// Turns the rows of a list into charge lines. Figures come from the sale line held by the row, not
// from its texts; the kind decides which column holds the description: 2 for a receipt, 0
// otherwise, with the dish code in 5 for the restaurant.
std::vector<HotelChargeLine> hotelChargeLines(const ListModel& list, const QString& kind) {
    std::vector<HotelChargeLine> lines;
    const bool receipt = isKind(kind, QStringLiteral("Ricevuta"));
    const bool restaurant = isKind(kind, QStringLiteral("Ristorante"));
    for (const ListItem& row : list.items()) {
        HotelChargeLine l;
        // The rows hold their lines.
        l.quantity = lineQuantityOf(row);
        l.unit = saleLineOf(row).unitPrice.value_or(platform::Currency());
        l.amount = lineAmountOf(row);
        if (receipt) {
            l.description = row.cell(2);
        } else if (restaurant) {
            l.dishCode = row.cell(5);
            // The row's own text is set first, so a dish that is not in the table, or a lookup
            // that fails, still leaves a usable description.
            l.description = l.shortName = row.cell(0);
            try {
                QSqlQuery q = dbZorid.query(
                    QStringLiteral("SELECT nomeitaliano, NomeAbb FROM TabellaPiatti WHERE CodPiatto = ? LIMIT 1"), {l.dishCode});
                if (q.next()) {
                    l.description = q.value(0).toString();
                    l.shortName = q.value(1).toString();
                }
            } catch (...) {
                // Only the dish's names are lost: the line is still added with its quantity and
                // amounts.
                TracciaErrore(currentError(), kGlobal, QStringLiteral("RegistroMovimentiHotel"));
            }
        } else {
            l.description = row.cell(0);
        }
        lines.push_back(l);
    }
    return lines;
}

namespace {
// The sum of the stay's settled rows marked "Acconto": what its documents deducted of its deposit,
// negative (each such row takes it off); its one parameter the booking.
QString depositRowsSql(const QString& h) {
    return QStringLiteral("SELECT COALESCE(SUM(Valore), 0) FROM %1 WHERE CodPrenotazione = ? AND Matricola = 'Acconto' AND Pagato <> 0")
        .arg(tbl(h, "MovimentiClienteHotel"));
}
}  // namespace

// The booking is bound twice: the first value belongs to the inner sum, which stands earlier in
// the text, the second to the outer WHERE.
platform::Currency stayDepositLeft(UnitOfWork& uow, const QString& h, qint64 booking) {
    // The deposit and what was deducted of it, read together inside the caller's unit.
    QSqlQuery q = uow.query(QStringLiteral("SELECT ACCONTO, ValutaAcconto, (%2) FROM %1 WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1")
                                .arg(tbl(h, "SituazioneServizi"), depositRowsSql(h)),
                            {booking, booking});
    if (!q.next()) return platform::Currency();
    const platform::Currency held = centsFromStored(q.value(0));
    // With no deposit held there is nothing to convert, and no rate is read.
    if (held <= platform::Currency()) return platform::Currency();
    // The deductions are stored negative, so they are added: 100.00 held and -30.00 deducted leave
    // 70.00. The deposit is converted first because the sum is taken in the house currency.
    const platform::Currency left = inHouseCurrency(held, q.value(1).toString().trimmed()) + centsFromStored(q.value(2));
    // Deductions larger than the deposit give zero, not a negative remainder.
    return left > platform::Currency() ? left : platform::Currency();
}

// A blank currency, or the house's own in any case, returns the amount untouched without reading a
// rate. Otherwise the result is CalcolaValuta's, which is zero when no rate can be had.
platform::Currency inHouseCurrency(platform::Currency amount, const QString& currency) {
    const QString house = houseCurrency(), from = currency.trimmed();
    return from.isEmpty() || from.compare(house, Qt::CaseInsensitive) == 0 ? amount : CalcolaValuta(amount, from, house);
}

// Turns the sign round for callers that want what was deducted as a positive figure: stored rows
// of -30.00 give 30.00.
platform::Currency stayDepositDeducted(UnitOfWork& uow, const QString& h, qint64 booking) {
    return -centsFromStored(uow.scalar(depositRowsSql(h), {booking}));
}

// Works the balance out again from the card's whole set of movements instead of adding to the old
// figure, so running it twice does no harm. It must come after the movements are written, in the
// same unit. Card 0 is nobody's and is skipped.
void refreshCardBalance(UnitOfWork& uow, const QString& sc, qint32 card) {
    if (card <= 0) return;
    const platform::Currency sum = centsFromStored(
        uow.scalar(QStringLiteral("SELECT COALESCE(SUM(Valore), 0) FROM %1 WHERE CodScheda = ?").arg(tbl(sc, "MovimentiCliente")), {card}));
    uow.exec(QStringLiteral("UPDATE %1 SET Saldo = ? WHERE codice = ?").arg(tbl(sc, "SchedaCliente")), {QVariant::fromValue(sum), card});
}

// Pays charges by posting one opposite movement on each card that owes some of them: charges of
// 40.00 and 60.00 on one card give a single movement of -100.00. With onlyUnpaid, call it before
// settleHotelCharges, which sets Pagato to 1 and would leave nothing here to find.
void payChargesOnCards(UnitOfWork& uow, const QString& h, const QString& sc, const std::vector<qint32>& chargeKeys,
                       qint32 receiptNumber, bool onlyUnpaid) {
    // An empty list would make an empty IN () and a payment of nothing.
    if (chargeKeys.empty()) return;
    QStringList marks;
    QVariantList keys;
    for (qint32 key : chargeKeys) {
        marks << QStringLiteral("?");
        keys << key;
    }
    struct Paid {
        qint32 card, customer;
        platform::Currency amount;
    };
    // The sums are collected before any payment is written, because addCardMovement inserts into
    // the very table this query reads.
    std::vector<Paid> paid;
    {
        // The card that owes a charge is its twin movement's.
        QSqlQuery q = uow.query(QStringLiteral("SELECT m.CodScheda, MIN(m.CodCliente), SUM(m.Valore) FROM %1 c JOIN %2 m "
                                               "ON m.IdMovimento = c.IdMovimentoSkCliente WHERE c.IdMovimentoHotel IN (%3) "
                                               "AND m.CodScheda > 0%4 GROUP BY m.CodScheda")
                                    .arg(tbl(h, "MovimentiClienteHotel"), tbl(sc, "MovimentiCliente"), marks.join(QLatin1Char(',')),
                                         onlyUnpaid ? QStringLiteral(" AND c.Pagato = 0") : QString()),
                                keys);
        while (q.next()) paid.push_back({q.value(0).toInt(), q.value(1).toInt(), centsFromStored(q.value(2))});
    }
    const QDate today = platform::now().date();
    for (const Paid& p : paid) {
        CardMovement m;
        m.card = p.card;
        m.customer = p.customer;
        m.value = -p.amount;
        m.receiptNumber = receiptNumber;
        m.document = QString::number(receiptNumber);
        m.day = today;
        addCardMovement(uow, sc, m);
    }
}

// A value of zero adds no row. The balance is refreshed after the insert, so callers need not do
// it themselves.
void addCardMovement(UnitOfWork& uow, const QString& sc, const CardMovement& m) {
    if (m.value == platform::Currency()) return;
    const QString moves = tbl(sc, "MovimentiCliente");
    uow.exec(QStringLiteral("INSERT INTO %1 (IdMovimento, CodScheda, CodCliente, CodArticolo, CodReparto, Valore, NroScontrino, Data, "
                            "Qta, Matricola) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)")
                 .arg(moves),
             {platform::nextKey(uow, moves, QStringLiteral("IdMovimento")), m.card, m.customer, m.article, m.department,
              QVariant::fromValue(m.value), m.receiptNumber, m.day, m.document.left(50)});
    refreshCardBalance(uow, sc, m.card);
}

// The short form, for callers that need the result only on success; if the other form throws,
// nothing is returned.
HotelChargeResult writeHotelCharge(UnitOfWork& uow, const QString& h, const QString& sc, const HotelCharge& c) {
    HotelChargeResult result;
    writeHotelCharge(uow, h, sc, c, result);
    return result;
}

// Fills the caller's result as it goes, so that a caller who catches an exception can still tell
// how far it got: stayRead stays false when the lookup of the stay itself threw.
void writeHotelCharge(UnitOfWork& uow, const QString& h, const QString& sc, const HotelCharge& c, HotelChargeResult& result) {
    result = HotelChargeResult{};
    Stay stay = findStay(uow, h, c.booking, c.room);
    result.stayRead = true;
    // No stay named: the lines belong to the caller's card (card 0 is nobody's, and a card's
    // recall would never find them there).
    if (c.booking == 0 && c.room == 0) stay.card = c.card;
    // Leaves before the first write, so a stay that is not found changes no table.
    if (!stay.found) {
        result.stayFound = false;
        return;
    }
    result.booking = stay.booking;
    // The charge's kind is kept as its keyword, the same in every language; the lists show the
    // station's word.
    const QString kind = storedKind(c.kind);
    // So is a description that names a kind (the till's and the account's "Consumi"): an English
    // station stored "Extras".
    const QString description = storedKind(c.description);

    // A sum of amounts is an amount: added exactly, rounded to the cent.
    platform::Currency sum;
    for (const HotelChargeLine& l : c.lines) sum += l.amount;
    const platform::Currency total = sum.rounded(2);

    // The summary's quantity and unit: the nights for room charges and invoices, else 1. Room
    // nights count the nights posted (one of a daily charge, a part of a stay split by month),
    // the other kinds the stay's. No nights: no unit amount.
    const bool byNights = kind == QLatin1String("Pernottamento") ||
                          (description != QLatin1String("Acconto") &&
                           (isAgencyInvoiceKind(c.kind) || kind == QLatin1String("Fattura")));
    qint64 quantity = 1;
    QVariant unit = QVariant::fromValue(total);
    if (byNights) {
        qint64 nights = stay.nights;
        // The nights come from the lines, not from the stay: three lines of quantity 1 give 3.
        // Quantities are summed as decimals and rounded to the nearest whole number only once.
        if (description == QLatin1String("Pernottamento")) {
            double posted = 0;
            for (const HotelChargeLine& l : c.lines) posted += l.quantity;
            nights = std::llround(posted);
        }
        quantity = nights;
        if (nights != 0) {
            // The unit amount is worked back from the total: 300.00 over 3 nights gives 100.00.
            unit = QVariant::fromValue(centsOfRatio(total, 1, nights, true));
        } else {
            // A stay ending on the day it starts: the unit is left unset, the rest is written.
            unit = QVariant(QMetaType(QMetaType::Double));
            TracciaErrore(AppError{11, QStringLiteral("Division by zero")}, kGlobal, QStringLiteral("RegistroMovimentiHotel"));
        }
    }

    const QDateTime now = platform::now();
    // The summary, the bill's rows and the card's movements are dated on the day charged: a room
    // night posted late (a station that was off at the set time) is its own night's, not the
    // posting's, on the bill and on the receipt that prints it. The time is the posting's.
    const QDate day = c.day.isValid() ? c.day : now.date();
    const QString docNumber = c.docNumber.left(50);
    // The posting is keyed and written before its lines because each of them stores this key in
    // IdStoricoMov.
    const qint32 summary = static_cast<qint32>(platform::nextCounterKey(uow, tbl(h, "StoricoMovimentiHotel"), QStringLiteral("IdTabRiassunto")));
    uow.exec(QStringLiteral("INSERT INTO %1 (IdTabRiassunto, IdPrenotazione, IdScheda, Descrizione, Data, Ora, Quantità, "
                            "ImpotoUnitario, Totale, NumDocumento, TipoDocumento, Note, Pagato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(tbl(h, "StoricoMovimentiHotel")),
             {summary, result.booking, stay.card, description, day, now, quantity, unit, QVariant::fromValue(total), docNumber, kind,
              c.note, c.paid});

    const bool restaurant = kind == QLatin1String("Ristorante");
    for (const HotelChargeLine& l : c.lines) {
        // Tries the description first, then for the restaurant the short name, and last the dish
        // code. An index of 0 means not found.
        int index = cercacampoprodotti(l.description.trimmed(), 3);
        if (index == 0 && restaurant) {
            index = cercacampoprodotti(l.shortName.trimmed(), 3);
            if (index == 0) index = cercacampoprodotti(l.dishCode, 4);
        }
        if (index == 0) result.notFound << l.description;
        // A line without a product is still charged, with the code, department and VAT rate of
        // entry 0, so the in-memory table must have that entry. Its description goes to notFound
        // for the caller to report.
        const RecordProdottoRam& p = ProdottiRam()[index];
        // Stays 0 when the charge writes no card lines; removeHotelCharge reads that 0 as no twin
        // to delete.
        qint32 cardMove = 0;
        if (c.cardLines) {
            cardMove = static_cast<qint32>(platform::nextKey(uow, tbl(sc, "MovimentiCliente"), QStringLiteral("IdMovimento")));
            uow.exec(QStringLiteral("INSERT INTO %1 (IdMovimento, CodScheda, CodCliente, CodArticolo, CodReparto, Valore, NroScontrino, "
                                    "Data, Qta, Matricola) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, '')")
                         .arg(tbl(sc, "MovimentiCliente")),
                     {cardMove, stay.card, c.customer, p.Cod, p.CodReparto, QVariant::fromValue(l.amount), day, l.quantity});
        }
        // Written after the card's movement, whose key it stores. That link later finds the card
        // that owes the charge.
        const qint32 charge = static_cast<qint32>(platform::nextCounterKey(uow, tbl(h, "MovimentiClienteHotel"), QStringLiteral("IdMovimentoHotel")));
        uow.exec(QStringLiteral("INSERT INTO %1 (IdMovimentoHotel, Data, Ora, Pagato, NumDoc, TipoDoc, IdMovimentoSkCliente, CodScheda, "
                                "CodPrenotazione, CodCliente, CodArticolo, CodReparto, ImportoUnitario, AliquotaIVA, Valore, Qta, "
                                "Matricola, IdStoricoMov) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)")
                     .arg(tbl(h, "MovimentiClienteHotel")),
                 {charge, day, now, c.paid, docNumber, kind, cardMove, stay.card, result.booking, c.customer, p.Cod,
                  p.CodReparto, QVariant::fromValue(l.unit), p.AliquotaIva, QVariant::fromValue(l.amount), l.quantity, summary});
    }
    result.summaryKey = summary;
    // Once, after the last line, so the balance takes in the whole charge. With no card it does
    // nothing.
    refreshCardBalance(uow, sc, stay.card);
}

// Posts the rows of a list in a unit of its own and returns the key of the posting, or 0 when
// nothing was posted. The booking is read on the way in and written back on success, so a caller
// who named only the room learns which booking was charged.
qint32 RegistroMovimentiHotel(const ListModel& list, qint32 room, const QString& description, const QString& kind,
                              const QString& docNumber, const QString& note, bool paid, qint32& booking, qint32 customer,
                              qint32 card) {
    HotelCharge c;
    c.card = card;
    c.room = room;
    c.description = description;
    c.kind = kind;
    c.docNumber = docNumber;
    c.note = note;
    c.paid = paid;
    c.booking = booking;
    c.customer = customer;
    c.lines = hotelChargeLines(list, kind);
    HotelChargeResult r;
    try {
        // Both databases share one unit, so that the stay's rows and the card's are committed
        // together.
        UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
        writeHotelCharge(uow, QStringLiteral("main"), QStringLiteral("sc"), c, r);
        if (r.stayFound) uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("RegistroMovimentiHotel"));
        // A booking that cannot be read is as one not found: the user is told nothing was charged.
        if (!r.stayRead) NewMsgBox(QStringLiteral("Stanza non trovata!"), 0);
        return 0;
    }
    if (!r.stayFound) {
        NewMsgBox(QStringLiteral("Stanza non trovata!"), 0);
        return 0;
    }
    booking = r.booking;
    // Shown once the unit has ended. The lines named here have been charged all the same; the
    // message tells the user that no product matched them.
    for (const QString& d : r.notFound) NewMsgBox(d + QLatin1Char(' ') + Traduci(QStringLiteral("non trovato")), 0);
    return r.summaryKey;
}

// Marks charges as paid by a document. A charge key settles that row alone, a summary key settles
// the rows of its whole posting. Both lists may be empty.
void settleHotelCharges(UnitOfWork& uow, const QString& h, const std::vector<qint32>& chargeKeys,
                        const std::vector<qint32>& summaryKeys, const QString& settlingKind, const QString& docNumber,
                        bool namePostings) {
    // The settling document's kind keyword, whichever form the caller names it by.
    const QString kind = storedKind(settlingKind);
    // A set, so that a posting reached through several of its charges is updated once.
    QSet<qint32> postings;
    const QString charges = tbl(h, "MovimentiClienteHotel");
    for (qint32 key : chargeKeys) {
        // Read from the charge itself, as the caller passes only the charge's key.
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdStoricoMov FROM %1 WHERE IdMovimentoHotel = ?").arg(charges), {key});
        while (q.next()) postings.insert(q.value(0).toInt());
        uow.exec(QStringLiteral("UPDATE %1 SET Pagato = 1, TipoDoc = ?, NumDoc = ? WHERE IdMovimentoHotel = ?").arg(charges),
                 {kind, docNumber, key});
    }
    for (qint32 key : summaryKeys) {
        uow.exec(QStringLiteral("UPDATE %1 SET Pagato = 1, TipoDoc = ?, NumDoc = ? WHERE IdStoricoMov = ?").arg(charges),
                 {kind, docNumber, key});
        postings.insert(key);
    }
    // The posting of each charge settled names the document, even while other charges of it stay
    // open: by it a document issued at the room bill is known as such (settledAtRoomBill).
    for (qint32 posting : postings) {
        // A key of 0 or less names no posting. With namePostings false the charges are still
        // settled, but their postings stay as they were, and settledAtRoomBill will not find the
        // document through them.
        if (posting <= 0 || !namePostings) continue;
        uow.exec(QStringLiteral("UPDATE %1 SET Pagato = 1, TipoDocumento = ?, NumDocumento = ? WHERE IdTabRiassunto = ?")
                     .arg(tbl(h, "StoricoMovimentiHotel")),
                 {kind, docNumber, posting});
    }
}

bool settledAtRoomBill(UnitOfWork& uow, const QString& h, const QString& kind, const QString& docNumber) {
    // The keyword, or the station's word an older build settled with.
    const QVariantList forms = keywordVariants(storedKind(kind));
    // The posting must be paid and belong to a booking, so a document that settled only charges of
    // no stay does not count. The two placeholders need two word forms from keywordVariants, even
    // where both are the same.
    return uow.query(QStringLiteral("SELECT 1 FROM %1 WHERE NumDocumento = ? AND TipoDocumento IN (?, ?) AND IdPrenotazione <> 0 AND "
                                    "Pagato <> 0 LIMIT 1")
                         .arg(tbl(h, "StoricoMovimentiHotel")),
                     {docNumber, forms[0], forms[1]})
        .next();
}

// Settles the lines of a bill list in a unit of its own. Column 10 holds the posting's key and
// column 11 the charge's.
void RegistroMovPagamento(ListModel& list, qint32, const QString& kind, const QString& docNumber, const QString&) {
    std::vector<qint32> chargeKeys, summaryKeys;
    try {
        for (int i = 1; i <= list.count(); ++i) {
            // Rows count from 1. The reference is to the caller's list: a key cell that is not a
            // number is rewritten there as "0", so the conversion below gets a number and reads it
            // as no key.
            ListItem& row = list.item(i);
            for (int column : {10, 11})
                if (!numericCell(row.cell(column))) row.setCell(column, QStringLiteral("0"));
            // With 52 in column 10 and 310 in column 11, only charge 310 is settled; with 52 and
            // 0, all the charges of posting 52 are; with 0 in both, the row is passed over.
            const qint32 summary = static_cast<qint32>(FormattaNumero(row.cell(10), false));
            const qint32 charge = static_cast<qint32>(FormattaNumero(row.cell(11), false));
            // A line with its charge's key settles that charge alone: the bill's lists carry the
            // posting's key on every row, and a line paid must not pay the rest of its posting.
            if (charge >= 1) chargeKeys.push_back(charge);
            else if (summary > 0) summaryKeys.push_back(summary);
        }
        // Announced once after the loop, as the cells may have been rewritten.
        list.changed();
        UnitOfWork uow(dbPrenotazioni);
        settleHotelCharges(uow, QStringLiteral("main"), chargeKeys, summaryKeys, kind, docNumber);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("RegistroMovPagamento"));
    }
}

// Takes one unpaid charge off a stay along with its twin on the card, then reduces or deletes its
// posting. Returns false, with nothing changed, when the charge does not exist or is already paid.
bool removeHotelCharge(UnitOfWork& uow, const QString& h, qint32 idMovimentoHotel, const QString& sc) {
    const QString charges = tbl(h, "MovimentiClienteHotel"), postings = tbl(h, "StoricoMovimentiHotel");
    qint32 posting = 0, cardMove = 0, card = 0;
    platform::Currency value;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdStoricoMov, Valore, Pagato, IdMovimentoSkCliente, CodScheda FROM %1 WHERE IdMovimentoHotel = ?")
                                    .arg(charges),
                                {idMovimentoHotel});
        if (!q.next() || q.value(2).toInt() != 0) return false;
        // The links and the value are read now because the row that holds them is deleted next.
        posting = q.value(0).toInt();
        value = centsFromStored(q.value(1));
        cardMove = q.value(3).toInt();
        card = q.value(4).toInt();
    }
    uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovimentoHotel = ?").arg(charges), {idMovimentoHotel});
    // An empty sc tells it to leave the card's side alone; a key of 0 means the charge had no
    // twin.
    if (!sc.isEmpty() && cardMove > 0) {
        // The card no longer owes what the stay no longer owes.
        uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovimento = ?").arg(tbl(sc, "MovimentiCliente")), {cardMove});
        refreshCardBalance(uow, sc, card);
    }
    platform::Currency total;
    qint64 quantity = 0;
    bool found = false;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT Totale, Quantità FROM %1 WHERE IdTabRiassunto = ?").arg(postings), {posting});
        if (q.next()) {
            found = true;
            total = centsFromStored(q.value(0));
            quantity = q.value(1).toLongLong();
        }
    }
    // When the charge makes up all that is left of the posting, the posting goes too, so that no
    // empty one remains.
    if (found && total <= value) {
        uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdTabRiassunto = ?").arg(postings), {posting});
    } else if (found) {
        // The quantity is kept and the unit amount worked out afresh: taking 50.00 from a posting
        // of 120.00 with quantity 2 leaves 70.00 at 35.00 each.
        total -= value;
        // A posting of no quantity has no unit amount to work out: it keeps the one it held.
        if (quantity != 0)
            uow.exec(QStringLiteral("UPDATE %1 SET Totale = ?, ImpotoUnitario = ? WHERE IdTabRiassunto = ?").arg(postings),
                     {QVariant::fromValue(total), QVariant::fromValue(centsOfRatio(total, 1, quantity, true)), posting});
        else
            uow.exec(QStringLiteral("UPDATE %1 SET Totale = ? WHERE IdTabRiassunto = ?").arg(postings), {QVariant::fromValue(total), posting});
    }
    return true;
}

// Runs the removal on both databases in one unit. False covers a charge that is missing or paid as
// well as a failure, and only the failure is logged.
bool EliminaMovimentoHotel(qint32 idMovimentoHotel) {
    try {
        UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
        if (!removeHotelCharge(uow, QStringLiteral("main"), idMovimentoHotel, QStringLiteral("sc"))) return false;
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("EliminaMovimentoHotel"));
        return false;
    }
}

QString houseCurrency() { return siteCurrency(); }

// Text of blanks alone counts as no currency; any other word comes back trimmed but otherwise as
// stored.
QString storedOrHouseCurrency(const QString& stored) {
    const QString word = stored.trimmed();
    return word.isEmpty() ? houseCurrency() : word;
}

// Looks for the product by the keyword, then by the station's own word for it, or by the
// translation when the station has none. Returns 0 when neither is found, the same 0 that
// writeHotelCharge takes as not found.
int serviceArticleIndex(const QString& keyword) {
    QString key = keyword;
    const int index = cercacampoprodotti(key, 3);
    if (index != 0) return index;
    QString word = parolaChiave(keyword);
    if (word.isEmpty()) word = Traduci(keyword);
    // A word equal to the keyword has just been searched for without success, so the second search
    // is skipped.
    return word == keyword ? 0 : cercacampoprodotti(word, 3);
}

int nightArticleIndex() { return serviceArticleIndex(QStringLiteral("Pernottamento")); }

namespace {
// A rate as the ratio of whole numbers its shortest decimal gives (1.3496 is 13496 / 10000), so
// that amount times rate is worked exactly and rounded to the cent once.
struct RateRatio {
    // One to one by default, the factor conversionFactor returns between a currency and itself.
    std::int64_t num = 1, den = 1;
};

// Without a precision, to_chars writes the shortest text that reads back as the same double, so
// 1.3496 gives the digits that were entered and not the binary value's long tail.
RateRatio exactRatio(double rate) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, rate);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    const std::string_view digits = text.substr(0, e);
    // The text may carry an exponent: 0.00005 can come out as 5e-05, which starts at -5 and ends
    // as 5 / 100000.
    int exponent = e == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(e + 1)));
    std::int64_t mantissa = 0;
    bool fraction = false;
    for (const char c : digits) {
        if (c == '.') {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            // Each digit after the point moves the exponent down by one: 1.3496 gathers 13496 and
            // ends at -4, which makes the denominator 10000.
            if (fraction) --exponent;
        }
    }
    // The sign is applied last, because the loop above passes over the minus.
    if (!digits.empty() && digits.front() == '-') mantissa = -mantissa;
    RateRatio r{mantissa, 1};
    // At most one of these two loops runs: a positive exponent scales the numerator, a negative
    // one the denominator. A ratio too large for 64 bits throws instead of wrapping round.
    for (; exponent > 0; --exponent)
        if (__builtin_mul_overflow(r.num, 10, &r.num)) throw AppError{6, QStringLiteral("Overflow")};
    for (; exponent < 0; ++exponent)
        if (__builtin_mul_overflow(r.den, 10, &r.den)) throw AppError{6, QStringLiteral("Overflow")};
    return r;
}

// The factor from one currency to another by TabValute, as a ratio; nullopt for an unknown name
// (logged when the table has no rate).
std::optional<RateRatio> conversionFactor(const QString& from, const QString& to) {
    // Names are compared in upper case, so the case they were stored in does not matter.
    const QString a = from.toUpper(), b = to.toUpper();
    static const QStringList names{QStringLiteral("EURO"), QStringLiteral("DOLLAR"), QStringLiteral("KSCH")};
    const int i = static_cast<int>(names.indexOf(a)), j = static_cast<int>(names.indexOf(b));
    try {
        // A name outside the list ends quietly here, before any query; a missing rate throws below
        // and is logged.
        if (i < 0 || j < 0) return std::nullopt;
        if (i == j) return RateRatio{};
        const bool reverse = i > j;  // the table holds (EURO, DOLLAR), (EURO, KSCH), (DOLLAR, KSCH)
        // The pair is put in the list's order, since the table is expected to hold it in that
        // direction only.
        const QString first = names[std::min(i, j)], second = names[std::max(i, j)];
        const QVariant v = dbPrenotazioni.scalar(
            QStringLiteral("SELECT Valore FROM TabValute WHERE UPPER(VALUTA) = ? AND UPPER(Valuta1) = ? ORDER BY rowid LIMIT 1"),
            {first, second});
        if (!v.isValid() || v.isNull()) throw AppError{94, QStringLiteral("Invalid use of Null")};
        const RateRatio rate = exactRatio(v.toDouble());
        // Checked only for the reverse direction, where the rate becomes the denominator.
        if (reverse && rate.num == 0) throw AppError{11, QStringLiteral("Division by zero")};
        // For DOLLAR to EURO the row read is EURO, DOLLAR: a rate of 1.25 is 125 / 100 and is
        // returned as 100 / 125, so 10.00 becomes 8.00.
        return reverse ? RateRatio{rate.den, rate.num} : rate;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("global hotel"), QStringLiteral("CalcolaValuta"));
        return std::nullopt;
    }
}
}  // namespace

// Converts an amount by the table's rate. An unknown currency, a missing rate or an overflow gives
// zero, so a caller cannot tell these from a true zero by the result alone.
platform::Currency CalcolaValuta(platform::Currency amount, const QString& from, const QString& to) {
    const std::optional<RateRatio> factor = conversionFactor(from, to);
    if (!factor) return platform::Currency();
    try {
        // Worked in 128 bits, where the product of two 64-bit numbers always fits, so the range
        // can be tested before the real conversion is made.
        const __int128 units = static_cast<__int128>(amount.raw()) * factor->num / factor->den;
        // The limit is half the 64-bit range, which leaves room for the rounding that follows.
        if (units > std::numeric_limits<std::int64_t>::max() / 2 || units < std::numeric_limits<std::int64_t>::min() / 2)
            throw AppError{6, QStringLiteral("Overflow")};
        return centsOfRatio(amount, factor->num, factor->den, true);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("global hotel"), QStringLiteral("CalcolaValuta"));
        return platform::Currency();
    }
}
