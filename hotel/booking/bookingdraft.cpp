/*
 * Moves a booking between the entry window and a typed BookingDraft, and works out its account
 * summary. draftOf reads the window's texts into money, dates, counts and codes; the save then
 * completes that draft, and putDraftBack writes the result to the same window. importedDraft makes
 * the same kind of draft from an import record, so both sources reach the store in one form. An
 * optional amount left unset means that no number was typed, which the later checks tell apart
 * from zero.
 */
#include "hotel/booking/bookingdraft.h"

#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"

#include <cmath>
#include <limits>

namespace bookingentry {

namespace {

// Text that is no number gives nullopt rather than zero, so VerificaDati can still tell a missing
// price or deposit from one typed as 0.
std::optional<platform::Currency> amountOf(const QString& text) {
    if (!isRegionalNumber(text)) return std::nullopt;
    return amountFromText(text);
}

// A count box: a text that is no number reads as the box's start value; a number counts from its
// start ("2," and "2,5" are 2), to the nearest whole number, a half to the even one.
int countOf(const QString& text, int fallback) {
    if (!isRegionalNumber(text)) return fallback;
    const double n = std::nearbyint(leadingNumber(text));
    // The range is tested on the double before the cast, because casting a value that int cannot
    // hold is undefined; such a count takes the fallback.
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? static_cast<int>(n) : fallback;
}

// The rooms of a new booking: the first, and as many more as the quantity's leading number goes
// beyond it, that difference rounded (a half to the even count: "2.5" asks for two more).
int roomsOf(const QString& text) {
    // "2.5" leaves 1.5 beyond the first room, which rounds to 2 more and gives 3 rooms. Zero, a
    // negative number or text that is no number gives 1.
    if (!isRegionalNumber(text)) return 1;
    const double beyond = leadingNumber(text) - 1;
    if (!(beyond > 0)) return 1;
    const double more = std::nearbyint(beyond);
    // The strict comparison leaves space for the 1 added to it, so the sum cannot overflow.
    return more < std::numeric_limits<int>::max() ? 1 + static_cast<int>(more) : 1;
}

// toInt gives 0 for empty or non-numeric text, and 0 is what the draft uses for "none" or "not
// stored yet".
qint32 codeOf(const QString& text) { return text.trimmed().toInt(); }

// An unreadable date is treated like an empty one: an exception from the reader is swallowed and
// the result is nullopt, so a bad option date never stops the draft from being made.
std::optional<QDate> dateOf(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        const QDate d = readRegionalDate(text.trimmed());
        if (d.isValid()) return d;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

// The mode comes from the station's shared ModoPrenotazione, not from the window, so it must still
// hold the form's mode when this is called. Nothing is checked here; missing names and amounts
// pass through for completeDraft and VerificaDati to deal with.
BookingDraft draftOf(const BookingEntryWindow& w) {
    BookingDraft d;
    d.mode = ModoPrenotazione();
    d.code = codeOf(w.TxtCodPrenotazione);
    d.customer = codeOf(w.TxtCodCliente);
    d.card = codeOf(w.TxtCodiceScheda);
    d.agency = w.CmbAgenzia.text;
    d.agencyReference = w.TxtRifAgenzia;
    d.agencyBookingNumber = w.TxtCodPrenotazioneAgenzia;
    d.surname = w.cbCognome.text;
    d.firstName = w.cbNome.text;
    d.billingName = w.cbRagioneSociale.text;
    d.telephone = w.TextTelefono;
    d.notes = w.TextDescrizione;
    d.from = w.dtPeriodoDa;
    d.to = w.dtPeriodoA;
    d.bookedOn = w.dtDataPrenotazione;
    d.optionDate = dateOf(w.dtDataOpzione);
    d.roomType = w.cbServizio.text;
    d.board = w.CbTrattamento.text;
    d.paymentMode = paymentKeywordOfChosen(w.CmbModPagamento.text);  // stored as its keyword, shown in the station's words
    d.roomLabel = w.CbRoomLabel.text;
    d.room = codeOf(w.cbNumApp.text);
    d.rooms = roomsOf(w.TxtQtaCamere);
    d.persons = countOf(w.txtNumPers, 1);
    d.children = countOf(w.TxtNumBambini, 0);
    d.infants = countOf(w.TxtNumInfanti, 0);
    d.nightPrice = amountOf(w.TextImporto);
    d.nightPriceText = w.TextImporto;
    d.oldNightPrice = amountOf(w.TextImportoOLD);
    d.deposit = amountOf(w.TextAcconto);
    d.priceCurrency = w.CbValutaImporto.text;
    d.depositCurrency = w.CbValutaAcconto.text;
    // Kept beside the dates because writeChange compares it with nights() to decide whether the
    // room charges must be rewritten.
    d.nightsAsOpened = countOf(w.TxtGgSoggiorno, 0);
    d.confirmed = w.CheckConfermaPren != 0;
    const ListModel& list = w.LstOccupanti;
    // List rows count from 1 while d.occupants counts from 0, so row i becomes occupants[i - 1].
    // putDraftBack relies on this matching order.
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        Occupant o;
        o.id = codeOf(row.Text);
        o.name = row.cell(occupant::Name);
        o.board = row.cell(occupant::Board);
        o.payment = paymentKeywordOfChosen(row.cell(occupant::Payment));
        o.nightPrice = amountOf(row.cell(occupant::NightPrice));
        o.currency = row.cell(occupant::Currency);
        // A deposit that is no number becomes zero, whereas the night price above stays nullopt so
        // that per-person pricing can refuse it.
        o.deposit = amountOf(row.cell(occupant::Deposit)).value_or(platform::Currency());
        o.checkIn = row.cell(occupant::CheckIn);
        o.checkOut = row.cell(occupant::CheckOut);
        o.customer = codeOf(row.cell(occupant::Customer));
        // The old price is read from the cell at index Columns, apart from the cells named above.
        // One that is no number gives nullopt, which differs from every price, so writeChange
        // takes that occupant's price as changed.
        o.oldPrice = amountOf(row.cell(occupant::Columns));
        d.occupants.push_back(o);
    }
    return d;
}

// "Rossi" and "mario" give "Rossi M.", or "Rossi m." when asTyped. An empty first name still
// leaves the blank and the full stop: "Rossi .".
QString occupantName(const QString& surname, const QString& firstName, bool asTyped) {
    const QString initial = firstName.left(1);
    return surname + QLatin1Char(' ') + (asTyped ? initial : initial.toUpper()) + QLatin1Char('.');
}

// Expects the window the draft was read from, because texts and rows already there are compared
// with the draft or kept. Names, codes, telephone and notes are overwritten outright; counts and
// amounts only where the typed text was no number.
void putDraftBack(BookingEntryWindow& w, const BookingDraft& d) {
    w.TxtCodPrenotazione = QString::number(d.code);
    w.TxtCodCliente = QString::number(d.customer);
    w.cbCognome.text = d.surname;
    w.cbNome.text = d.firstName;
    w.cbRagioneSociale.text = d.billingName;
    w.TxtRifAgenzia = d.agencyReference;
    w.cbNumApp.text = QString::number(d.room);
    // A count typed as a number stays as typed; one of no number shows its default once the checks
    // gave the defaults (a check that stopped before changes none).
    const auto count = [&d](QString& text, int value) {
        if (d.defaultsGiven && !isRegionalNumber(text)) text = QString::number(value);
    };
    count(w.txtNumPers, d.persons);
    count(w.TxtNumBambini, d.children);
    count(w.TxtNumInfanti, d.infants);
    // An amount typed as a number stays as typed; one that was none shows its default.
    const auto amount = [](QString& text, const std::optional<platform::Currency>& value) {
        if (value && !isRegionalNumber(text)) text = amountDisplay(*value);
    };
    amount(w.TextAcconto, d.deposit);
    amount(w.TextImporto, d.nightPrice);
    w.TextTelefono = d.telephone;
    w.TextDescrizione = d.notes;
    ListModel& list = w.LstOccupanti;
    // Starts at the list's present count, so only occupants added after draftOf are appended. An
    // empty list gets the guest that completeDraft put in; a list of two rows with two occupants
    // gets nothing.
    for (size_t i = static_cast<size_t>(list.count()); i < d.occupants.size(); ++i) {
        const Occupant& o = d.occupants[i];
        ListItem& row = list.add(QString::number(o.id));
        row.setSubItems(occupant::Name, o.name);
        row.setSubItems(occupant::Board, o.board);
        // The draft holds the payment keyword, so it is turned into its display text here; draftOf
        // makes the opposite change when it reads the cell.
        row.setSubItems(occupant::Payment, occupantPaymentText(o.payment));
        row.setSubItems(occupant::NightPrice, o.nightPrice ? amountDisplay(*o.nightPrice) : QString());
        row.setSubItems(occupant::Currency, o.currency);
        row.setSubItems(occupant::Deposit, amountDisplay(o.deposit));
        row.setSubItems(occupant::CheckIn, o.checkIn);
        row.setSubItems(occupant::CheckOut, o.checkOut);
        row.setSubItems(occupant::Customer, QString::number(o.customer));
    }
    list.changed();
}

// The customer, room and room label stay empty, so completeDraft looks the customer up by name and
// no unit is assigned. nightPriceText stays empty too, which makes VerificaDati judge the price by
// its amount instead of by typed text.
BookingDraft importedDraft(const ImportedBooking& record, const QDate& today) {
    BookingDraft d;
    d.mode = QStringLiteral("NUOVO");
    d.from = record.from;
    d.to = record.to;
    d.bookedOn = today;
    d.confirmed = true;
    d.agency = record.agency;
    d.agencyBookingNumber = record.agencyBookingNumber;
    d.persons = record.persons;
    d.children = record.children;
    d.infants = record.infants;
    d.deposit = platform::Currency();
    d.priceCurrency = d.depositCurrency = houseCurrency();
    // The first person lends the booking its names and its night price. With no people the names
    // stay empty, and VerificaDati then fills them from the agency or refuses the booking.
    if (!record.people.empty()) {
        const ImportedPerson& first = record.people.front();
        d.surname = first.surname;
        d.firstName = first.firstName;
        d.billingName = (first.surname + QLatin1Char(' ') + first.firstName).trimmed();
        d.nightPrice = first.nightPrice;
    }
    for (const ImportedPerson& p : record.people) {
        Occupant o;
        o.name = occupantName(p.surname, p.firstName, true);  // an imported name as the file has it
        o.surname = p.surname;
        o.firstName = p.firstName;
        o.board = p.board;
        o.payment = p.payment;
        o.nightPrice = p.nightPrice;
        o.currency = houseCurrency();
        o.checkIn = p.checkIn;
        o.checkOut = p.checkOut;
        o.customer = p.customer;
        d.occupants.push_back(o);
    }
    return d;
}


const QStringList& bookingCurrencies() {
    static const QStringList all{QStringLiteral("Ksch"), QStringLiteral("Euro"), QStringLiteral("Dollar")};
    return all;
}

QString displayWord(const QString& stored) { return Traduci(stored); }

// Either form matches whatever its capitals: for the word "Acconto", both "acconto" and the
// current language's translation of it are accepted.
bool isStoredWord(const QString& value, const QString& word) {
    return value.compare(word, Qt::CaseInsensitive) == 0 || value.compare(Traduci(word), Qt::CaseInsensitive) == 0;
}

// Three nights at 80 total 240. Per person, occupants at 40 and 35 total 225 for the same nights,
// and one without a price adds nothing. The per-person sums are added as they stand and converted
// from the booking's price currency, not from each occupant's own.
BookingSummary summarise(const BookingDraft& d, bool perPerson, const QString& house, const CurrencyConverter& convert) {
    BookingSummary s;
    s.perPerson = perPerson;
    s.nights = d.nights();
    if (!perPerson) {
        if (d.nightPrice) s.total = *d.nightPrice * s.nights;
    } else {
        for (const Occupant& o : d.occupants)
            if (o.nightPrice) s.total += *o.nightPrice * s.nights;
    }
    platform::Currency converted;
    if (s.total > platform::Currency()) {
        converted = convert(s.total, d.priceCurrency, house);
        s.houseTotal = converted;
    }
    // converted is still zero when there was no total to convert, so a deposit of 50 on a booking
    // without a price gives a balance of -50. With a house total of 240 it gives 190.
    if (d.deposit) s.balance = converted - convert(*d.deposit, d.depositCurrency, house);
    return s;
}

}  // namespace bookingentry
