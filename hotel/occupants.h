#pragma once
// The guests of a room or a booking in the ten-column occupants list (LstOccupanti of every
// window that shows guests), and the look-ups of a stay.
//
// Columns (0 is the row's text): 0 IdAlloggiato, 1 name, 2 board, 3 payment type, 4 price per night,
// 5 currency, 6 deposit, 7 check-in, 8 check-out, 9 the guest's customer key.
#include "core/base/listmodel.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace occupant {
constexpr int Key = 0, Name = 1, Board = 2, Payment = 3, NightPrice = 4, Currency = 5, Deposit = 6, CheckIn = 7,
              CheckOut = 8, Customer = 9;
constexpr int Columns = 10;
}  // namespace occupant

// A stored date as the lists show it: the short date, with its time of day when it has one;
// empty for a null.
QString hotelDateText(const QVariant& value);

// A stored value through its text form; a Null cannot be turned into text: nothing, and one line
// logged under the labels (the caller leaves its field or cell as it was).
std::optional<QString> storedText(const QVariant& value, const std::function<QString(const QVariant&)>& text, const QString& object,
                                  const QString& procedure);

// Gives the list at least ten columns with the captions of columns 1..9 (column 0 keeps its own).
void setOccupantColumns(ListModel& list);

// Sets the captions, empties the list and, for a key other than 0, lists the guests of the
// booking (roomMode false) or of the room's checked-in booking (roomMode true). Returns the code
// of the booking listed (0 when none).
qint32 CaricaOccupantiStanza(qint32 key, ListModel& list, bool roomMode);

// The ORDER BY that puts first, of a room's checked-in SituazioneServizi rows, the stay whose night
// today is, then one leaving today, then the oldest: a stay paid and left but not yet closed is not
// the room's next guest's. Every look-up of a room's stay orders by it, so the guests shown and
// the stay charged are one.
QString roomStayOrder(const QDate& today);

// Booking codes as an SQL list of integers ("12,40,41"), for an IN of a reading by codes.
QString sqlCodeList(const std::vector<qint32>& codes);

// The occupant lines of many bookings in one reading, by booking code, each booking's lines as
// CaricaOccupantiStanza lists them. codeList: the codes as SQL integers joined by commas (see
// sqlCodeList); empty reads nothing. Throws on a failed reading.
QHash<qint32, std::vector<ListItem>> occupantsOfBookings(const QString& codeList);

// 0 booked (or no such booking), 1 arrived (not checked in), 2 in house. Code 0: the booking
// being entered in the booking entry, by its period start.
qint16 FlagInCasa(qint32 booking);
// True when the booking's stay has been checked out: it stands among the closed stays and no row
// of it is in force. False for 0 and on an error (logged).
bool stayCheckedOut(qint32 booking);

// The code of the customer's stay in force (else one checked in, else the first booked); 0 when none.
qint32 CercaPrenotazioneDaCliente(qint32 customer);
// The label of the room of that booking; empty when none.
QString LabelStanzaCliente(qint32 customer);

// An occupant's payment form as the lists show it (paymentFormText): a payment keyword in the
// station's words (looked up in nothing, as every row of every booking reads it), any other as stored.
QString occupantPaymentText(const QString& stored);
