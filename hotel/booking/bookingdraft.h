#pragma once
// A booking as the entry form holds it, typed: what the confirmation stores and what the account
// summary is worked out from. Amounts are money from the text typed to the value stored.
#include "hotel/charges.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class BookingEntryWindow;

namespace bookingentry {

// One line of the occupants list.
struct Occupant {
    qint32 id = 0;                 // Alloggiati.IdAlloggiato; 0 for a line not stored yet
    QString name;                  // surname, a blank, the initial and a full stop
    QString board, payment;
    std::optional<platform::Currency> nightPrice;  // nullopt when the column is no number
    QString currency;
    platform::Currency deposit;
    QString checkIn, checkOut;     // as the list shows them
    qint32 customer = 0;
    std::optional<platform::Currency> oldPrice;
    // A line without a customer yet (customer 0): the save finds or creates it by these names.
    QString surname, firstName;
    bool guest = false;  // the booking's guest, put in by the confirmation: without names, the booking's customer
};

struct BookingDraft {
    QString mode;                  // "NUOVO", "MODGEN" or empty
    qint32 code = 0;               // CodPrenotazione; 0 not stored yet
    qint32 customer = 0, card = 0;
    QString agency, agencyReference, agencyBookingNumber;
    QString surname, firstName, billingName, telephone, notes;
    QDate from, to, bookedOn;
    std::optional<QDate> optionDate;  // nullopt: no option
    QString roomType, board, paymentMode, roomLabel;
    qint32 room = 0;               // Servizi.NumAppartamento; 0 none
    int rooms = 1, persons = 1, children = 0, infants = 0;
    std::optional<platform::Currency> nightPrice, oldNightPrice, deposit;  // nullopt: no number typed
    QString nightPriceText;        // the price as typed (TextImporto); empty for a draft made otherwise
    QString priceCurrency, depositCurrency;
    int nightsAsOpened = 0;
    bool confirmed = false;
    bool defaultsGiven = false;    // the checks reached their defaults: counts of no number take theirs
    std::vector<Occupant> occupants;

    int nights() const { return from.isValid() && to.isValid() ? static_cast<int>(from.daysTo(to)) : 0; }
};

// The draft of what the form holds. A count that is no number reads as its field's start value
// (one room, one person, no children or infants); an option date that is no date as none.
BookingDraft draftOf(const BookingEntryWindow& w);

// Puts back on the window what the confirmation completed in the draft: the guest and the unit
// found, the fields given their defaults, the occupant lines added and the code stored.
void putDraftBack(BookingEntryWindow& w, const BookingDraft& d);

// The occupants list's name of a person: surname, a blank, the first name's initial (upper-cased
// unless asTyped) and a full stop.
QString occupantName(const QString& surname, const QString& firstName, bool asTyped = false);

// A booking record of the booking import: its dates, agency and persons.
struct ImportedPerson {
    QString surname, firstName, board, payment, checkIn, checkOut;
    platform::Currency nightPrice;
    qint32 customer = 0;
};
struct ImportedBooking {
    QDate from, to;
    QString agency, agencyBookingNumber;
    int persons = 1, children = 0, infants = 0;
    std::vector<ImportedPerson> people;
};

// A new booking made of the record alone: every field it does not name starts as a new booking's
// (one room, booked today, no option, confirmed), never what an earlier booking left behind.
BookingDraft importedDraft(const ImportedBooking& record, const QDate& today);

using ::houseCurrency;
// The currencies of the booking form, in the order of its lists.
const QStringList& bookingCurrencies();

// Words stored in the booking tables: one Italian word whatever the writer's language, shown
// translated. The readers compare the stored word and its translation, so rows written in the
// language before are still found.
namespace words {
inline const QString kIndividuale = QStringLiteral("Individuale");
inline const QString kGruppo = QStringLiteral("Gruppo");
inline const QString kAcconto = QStringLiteral("Acconto");
inline const QString kPrenotazione = QStringLiteral("Prenotazione");
}  // namespace words
QString displayWord(const QString& stored);
bool isStoredWord(const QString& value, const QString& word);

// The account summary of a booking.
struct BookingSummary {
    int nights = 0;
    bool perPerson = false;
    platform::Currency total;                     // in the price's currency
    std::optional<platform::Currency> houseTotal; // set when the total is above zero
    std::optional<platform::Currency> balance;    // set when the deposit is a number
};
using CurrencyConverter = std::function<platform::Currency(platform::Currency, const QString& from, const QString& to)>;
BookingSummary summarise(const BookingDraft& d, bool perPerson, const QString& house, const CurrencyConverter& convert);

}  // namespace bookingentry
