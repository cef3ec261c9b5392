/*
 * Reads bookings and their occupants from the reservations database, fills occupant lists and
 * answers where a stay stands. Both occupant loaders build their rows through one column list and
 * one row function, so a single list and a batch show the same cells. The two customer lookups
 * likewise share one choice of booking. Database failures are logged and turned into a fallback
 * result, except in occupantsOfBookings, which lets them reach its caller.
 */
#include "hotel/occupants.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/saleline.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "hotel/hotelroles.h"
#include "hotel/rooms.h"
#include "platform/clock.h"

#include <QSqlQuery>

QString occupantPaymentText(const QString& stored) { return paymentFormText(stored); }

namespace {

const QString kObject = QStringLiteral("Funz_Hotel");

// A stored amount as the list shows it (cut to the cent).
QString storedAmountText(const QVariant& v) { return amountText(platform::Currency::fromVariant(v), true); }

// The order is a contract: occupantRow reads positions 0 to 9 and both loaders read position 10 as
// the booking. A new column belongs after IdPrenotazione, and each query completes the open WHERE
// itself.
const QString kOccupantColumns = QStringLiteral(
    "SELECT IdAlloggiato, Descrizione, TipoServizio, TipoPagamenti, PrezzoNotte, VALUTA, ACCONTO, CheckIn, CheckOut, IdCliente, "
    "IdPrenotazione FROM Alloggiati WHERE ");

// An occupant line of a row read with kOccupantColumns.
ListItem occupantRow(const QSqlQuery& q) {
    ListItem row;
    row.Text = QString::number(q.value(0).toLongLong());
    row.setSubItems(occupant::Name, q.value(1).toString());
    row.setSubItems(occupant::Board, q.value(2).toString());
    row.setSubItems(occupant::Payment, occupantPaymentText(q.value(3).toString()));
    row.setSubItems(occupant::NightPrice, storedAmountText(q.value(4)));
    // The price per night as the row's figure, as the cell shows it: cut to the cent.
    setLineFigures(row, std::nullopt, cutToCents(platform::Currency::fromVariant(q.value(4))), std::nullopt);
    row.setSubItems(occupant::Currency, q.value(5).toString());
    row.setSubItems(occupant::Deposit, storedAmountText(q.value(6)));
    row.setSubItems(occupant::CheckIn, hotelDateText(q.value(7)));
    row.setSubItems(occupant::CheckOut, hotelDateText(q.value(8)));
    row.setSubItems(occupant::Customer, QString::number(q.value(9).toLongLong()));
    return row;
}

}  // namespace

// Null or unreadable values give an empty text. The time appears only when it is not midnight: a
// value at 14:30 ends in " 14:30:00", one at 00:00 shows the date alone.
QString hotelDateText(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    if (!d.isValid()) return QString();
    QString t = regionalShortDate(d.date());
    if (d.time() != QTime(0, 0)) t += QLatin1Char(' ') + d.time().toString(QStringLiteral("HH:mm:ss"));
    return t;
}

// nullopt means the value was null and has been logged, which the caller can tell apart from an
// empty text. The converter never sees a null.
std::optional<QString> storedText(const QVariant& value, const std::function<QString(const QVariant&)>& text, const QString& object,
                                  const QString& procedure) {
    if (value.isNull()) {
        TracciaErrore(AppError{94, QStringLiteral("Invalid use of Null")}, object, procedure);
        return std::nullopt;
    }
    return text(value);
}

// Adds only the columns still missing, so repeated calls on the same list do not widen it.
void setOccupantColumns(ListModel& list) {
    while (list.columnCount() < occupant::Columns) list.addColumn(QString());
    const QString captions[] = {parolaChiave(QStringLiteral("Nome")),
                                parolaChiave(QStringLiteral("Trattamento")),
                                parolaChiave(QStringLiteral("Modalità Pagamento")),
                                parolaChiave(QStringLiteral("Prezzo a notte")),
                                parolaChiave(QStringLiteral("Valuta")),
                                parolaChiave(QStringLiteral("Acconto")),
                                QStringLiteral("Check In"),
                                QStringLiteral("Check Out"),
                                QStringLiteral("Cod")};
    // captions[0] goes to column 2, since column 1 holds the row's own Text and gets no caption
    // here. The array must keep at least Columns - 1 entries, or this loop reads past its end.
    for (int c = 1; c < occupant::Columns; ++c) list.column(c + 1).Text = captions[c - 1];
}

// The key is a unit in room mode and a booking number otherwise. The list is emptied before the
// key is tested, so key 0 leaves it blank. After a failure the booking found so far is still
// returned.
qint32 CaricaOccupantiStanza(qint32 key, ListModel& list, bool roomMode) {
    qint32 booking = 0;
    try {
        setOccupantColumns(list);
        list.clear();
        if (key == 0) return 0;
        booking = key;
        if (roomMode) {
            // The key is not a booking here; without a checked-in stay the value remains 0 and the
            // occupant query runs for booking 0.
            booking = 0;
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT CodPrenotazione FROM SituazioneServizi WHERE IdStato = ? AND "
                                                              "FlagCheckIn <> 0 ") +
                                                   roomStayOrder(platform::now().date()) + QStringLiteral(" LIMIT 1"),
                                               {key});
            if (q.next()) booking = q.value(0).toInt();
        }
        QSqlQuery q = dbPrenotazioni.query(kOccupantColumns + QStringLiteral("IdPrenotazione = ? ORDER BY ID"), {booking});
        // Rows are collected first and handed over together, so a failure halfway leaves the list
        // empty instead of partly filled.
        std::vector<ListItem> rows;
        while (q.next()) {
            rows.push_back(occupantRow(q));
            booking = q.value(10).toInt();
        }
        list.setItems(std::move(rows));
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("CaricaOccupantiStanza"));
    }
    return booking;
}

// Each comparison yields 1 or 0, and DESC puts the matches first. On 10 June, with stays of 5-10
// June and 10-15 June in one unit, the second wins the first key, because the departure day does
// not count there. If only the stay ending that day exists, the second key still ranks it above
// stays not covering today; ID settles ties.
QString roomStayOrder(const QDate& today) {
    const QString day = QLatin1Char('\'') + today.toString(Qt::ISODate) + QLatin1Char('\'');
    return QStringLiteral("ORDER BY (date(DataInizioPeriodo) <= %1 AND %1 < date(DataFinePeriodo)) DESC, "
                          "(date(DataInizioPeriodo) <= %1 AND %1 <= date(DataFinePeriodo)) DESC, ID")
        .arg(day);
}

// Codes 3 and 7 give "3,7", ready for an IN list. No codes give an empty text, which
// occupantsOfBookings checks for.
QString sqlCodeList(const std::vector<qint32>& codes) {
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(codes.size()));
    for (qint32 c : codes) parts << QString::number(c);
    return parts.join(QLatin1Char(','));
}

// The code list becomes part of the SQL text, so it must hold plain numbers as sqlCodeList writes
// them. A booking without occupants has no entry in the result.
QHash<qint32, std::vector<ListItem>> occupantsOfBookings(const QString& codeList) {
    QHash<qint32, std::vector<ListItem>> out;
    // An empty list would otherwise produce "IN ()"; no codes simply means no rows.
    if (codeList.isEmpty()) return out;
    QSqlQuery q = dbPrenotazioni.query(kOccupantColumns + QStringLiteral("IdPrenotazione IN (") + codeList + QStringLiteral(") ORDER BY ID"));
    while (q.next()) out[q.value(10).toInt()].push_back(occupantRow(q));
    return out;
}

// Returns 0 before arrival, 1 once the arrival date is reached and 2 when checked in. Booking 0
// stands for the one being typed in the booking entry window, which can only give 0 or 1.
qint16 FlagInCasa(qint32 booking) {
    const QDate today = platform::now().date();
    if (booking == 0) {
        try {
            BookingEntryWindow& w = bookingEntryWindow();
            // Loads the window hidden if needed, so its fields can be read without showing it.
            if (!w.loaded()) w.load();
            return w.dtPeriodoDa.isValid() && w.dtPeriodoDa <= today ? 1 : 0;
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Funz."), QStringLiteral("FlagInCasa"));
            return 1;
        }
    }
    // An exception further down returns the state reached so far, which is 0 when the query itself
    // fails.
    qint16 state = 0;
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT DataInizioPeriodo, FlagCheckIn FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
            {booking});
        if (!q.next()) return 0;
        // A value its test cannot read is logged and the test's state is taken: no arrival date
        // reads as arrived, no check-in flag as in house.
        const auto unreadable = [](const QVariant& v, bool valid) {
            if (valid && !v.isNull()) return false;
            TracciaErrore(AppError{94, QStringLiteral("Invalid use of Null")}, QStringLiteral("Funz."), QStringLiteral("FlagInCasa"));
            return true;
        };
        const QDateTime start = platform::dateTimeValue(q.value(0));
        // The null test runs first, so an unreadable date is logged and never compared.
        if (unreadable(q.value(0), start.isValid()) || today >= start.date()) state = 1;
        // Tested last so that it overrides the date: a guest checked in today for a stay starting
        // tomorrow gives 2, not 0.
        if (unreadable(q.value(1), true) || q.value(1).toInt() != 0) state = 2;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz."), QStringLiteral("FlagInCasa"));
    }
    return state;
}

// True only when the booking is in the history table and has no row left in the current one. A
// booking with one room archived and another still open therefore counts as not checked out, and
// so does a failed query.
bool stayCheckedOut(qint32 booking) {
    if (booking == 0) return false;
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT 1 FROM StoricoSituazioneServizi WHERE CodPrenotazione = ? AND NOT EXISTS "
                           "(SELECT 1 FROM SituazioneServizi WHERE CodPrenotazione = ?) LIMIT 1"),
            {booking, booking});
        return q.next();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz."), QStringLiteral("stayCheckedOut"));
    }
    return false;
}

namespace {

// The customer's booking and its unit: the stay in force (checked in, today within its dates)
// first, then one checked in, then the first booked. Charges of a returning guest went to the
// first booking ever made, one not yet begun or never closed.
bool customersBooking(qint32 customer, qint32& booking, qint32& unit) {
    const QDate today = platform::now().date();
    // If ID 4 is a future booking and ID 7 is checked in with dates covering today, ID 7 is
    // chosen. The departure day still counts as in force.
    QSqlQuery q = dbPrenotazioni.query(
        QStringLiteral("SELECT CodPrenotazione, IdStato FROM SituazioneServizi WHERE IdCliente = ? ORDER BY "
                       "(FlagCheckIn <> 0 AND date(DataInizioPeriodo) <= date(?) AND date(?) <= date(DataFinePeriodo)) DESC, "
                       "(FlagCheckIn <> 0) DESC, ID LIMIT 1"),
        {customer, today, today});
    // The output parameters stay untouched when the customer has no booking. Exceptions pass to
    // the two callers, which log them.
    if (!q.next()) return false;
    booking = q.value(0).toInt();
    unit = q.value(1).toInt();
    return true;
}

}  // namespace

// 0 covers both a customer without a booking and a failed lookup; only the log tells them apart.
qint32 CercaPrenotazioneDaCliente(qint32 customer) {
    try {
        qint32 booking = 0, unit = 0;
        if (customersBooking(customer, booking, unit)) return booking;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz."), QStringLiteral("FlagInCasa"));
    }
    return 0;
}

// Uses the unit of the same booking CercaPrenotazioneDaCliente would return, so label and booking
// agree. Without a booking, or after a failure, the label is empty.
QString LabelStanzaCliente(qint32 customer) {
    try {
        qint32 booking = 0, unit = 0;
        if (customersBooking(customer, booking, unit)) return CercaNumeroStanza(unit);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz."), QStringLiteral("LabelStanzaCliente"));
    }
    return QString();
}
