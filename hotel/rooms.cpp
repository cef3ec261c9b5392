/*
 * Loads the hotel's rooms from the booking database into one vector shared by the program and
 * answers label and id look-ups from it. Status, check-out and availability questions query the
 * database when they are asked, so they do not depend on when the vector was loaded. Static
 * initializers hook the functions into the customer and bill window services and register the
 * startup load; until CaricaStanzeRAM has run, look-ups find nothing. ControlloPrenotato and
 * roomTakenInUnit share two helpers for their SQL and parameters, so both apply one rule for an
 * occupied night.
 */
#include "hotel/rooms.h"


#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "hotel/occupants.h"
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billwindow.h"

#include <QSqlQuery>

namespace {

// Two blank records are the table without rooms: the size is the number of rooms plus 2, so three
// rooms give five elements.
std::vector<RecordStanzaRam> rooms(2);

void resetRooms() { rooms.assign(2, RecordStanzaRam{}); }

bool installRoomLabel() {
    customerServices().CercaNumeroStanza = [](qint32 id) { return CercaNumeroStanza(id); };
    return registerStateReset([] {
        resetRooms();
        customerServices().CercaNumeroStanza = [](qint32 id) { return CercaNumeroStanza(id); };
    });
}
const bool installed = installRoomLabel();

// The bill window lists the rooms booked for the day and those with a guest in.
const bool billRooms = setDefaultBillWindowServices([](BillWindowServices& s) {
    s.ControlloPrenotato = [](const QString& room, const QDate& first, const QDate& last) {
        return ControlloPrenotato(room, first, last);
    };
    s.roomsInHouse = [] { return roomsInHouse(); };
});

// Surrounding spaces are accepted, other stray characters are not: " 12 " gives 12, while "12a"
// and "" return false and leave value at 0.
bool strictInt(const QString& text, qint64& value) {
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

std::vector<RecordStanzaRam>& StanzeRam() { return rooms; }

void CaricaStanzeRAM() {
    resetRooms();
    try {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral(
            "SELECT CAST(s.NumAppartamento AS INTEGER), s.NomeServizio FROM Servizi s "
            "INNER JOIN Stanze st ON CAST(s.NumAppartamento AS INTEGER) = st.IdStanza ORDER BY s.Ordinale, s.ID"));
        while (q.next()) {
            // Each row fills the trailing blank record and then appends a new one: the first room
            // lands in element 1 and element 2 becomes the blank. The reference r must not be used
            // after emplace_back, which may move the elements.
            RecordStanzaRam& r = rooms.back();
            r.IdStanza = q.value(0).toInt();
            r.Label = q.value(1).toString();
            rooms.emplace_back();
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Caricastanzeram"), QStringLiteral("CaricaStanzeRAM"));
    }
}

QString CercaNumeroStanza(qint32 idStanza) {
    if (idStanza == 0) return QString();
    for (size_t i = 1; i < rooms.size(); ++i)
        if (rooms[i].IdStanza == idStanza) return rooms[i].Label;
    return QString();
}

// An empty text matches the trailing blank record and so gives 0, like an unknown label, unless a
// room itself has an empty label.
qint32 CercaIdStanza(const QString& label) {
    const QString wanted = label.toUpper();
    for (size_t i = 1; i < rooms.size(); ++i)
        if (rooms[i].Label.toUpper() == wanted) return rooms[i].IdStanza;
    return 0;
}

void CaricaStanze(ComboField& combo, int mode, const QDate& from, const QDate& to, bool keepText) {
    const QString kept = keepText ? combo.text : QString();
    combo.clear();
    combo.add(QString());
    try {
        switch (mode) {
        case 0:
            for (size_t i = 1; i < rooms.size(); ++i) combo.add(rooms[i].Label);
            break;
        case 1:
        case 2:
            for (size_t i = 1; i < rooms.size(); ++i) {
                // The trailing blank record has id 0, which ControlloPrenotato reports as not
                // taken, so mode 1 adds it as a last empty entry and mode 2 does not. A room whose
                // query fails counts as taken and is listed by mode 2.
                const bool taken = ControlloPrenotato(QString::number(rooms[i].IdStanza), from, to);
                if (taken == (mode == 2)) combo.add(rooms[i].Label);
            }
            break;
        case 3:
            for (const qint32 room : roomsInHouse()) combo.add(CercaNumeroStanza(room));
            break;
        default:
            break;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni dbramstanze"), QStringLiteral("CaricaStanze"));
    }
    if (keepText && !kept.isEmpty() && !combo.list.mid(1).contains(kept)) combo.add(kept);
    combo.text = kept;
}

std::vector<qint32> roomsInHouse() {
    std::vector<qint32> in;
    QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IdStato FROM SituazioneServizi WHERE FlagCheckIn <> 0 ORDER BY IdStato"));
    while (q.next()) in.push_back(q.value(0).toInt());
    return in;
}

QString LeggiStatusPrenotazione(qint32 idStanza) {
    QString result = parolaChiave(QStringLiteral("Libera"));
    try {
        // The row with the lowest ID decides, whatever the dates of the room's other rows. Its
        // check-in flag is tested first, so a guest already in shows as occupied, without a date.
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT DataInizioPeriodo, FlagCheckIn FROM SituazioneServizi WHERE IdStato = ? ORDER BY ID LIMIT 1"),
            {idStanza});
        if (!q.next()) return result;
        if (q.value(1).toInt() != 0) return parolaChiave(QStringLiteral("Occupata"));
        result = parolaChiave(QStringLiteral("Prenotata")) + QLatin1Char(' ') + hotelDateText(q.value(0));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("dbramstanze"), QStringLiteral("LeggiStatusPrenotazione"));
        return parolaChiave(QStringLiteral("Libera"));
    }
    return result;
}

bool ControllaDataCheckOut(const QString& booking) {
    qint64 code = 0;
    if (!strictInt(booking, code)) return false;
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT DataFinePeriodo FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"), {code});
        if (!q.next()) return false;
        const QDateTime end = platform::dateTimeValue(q.value(0));
        // The stored end must be exactly midnight: an end of 10 May 00:00 answers true throughout
        // 10 May, one of 10 May 10:00 answers false.
        return end.isValid() && end.time() == QTime(0, 0) && end.date() == platform::now().date();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("dbramstanze"), QStringLiteral("ControllaCheckOut"));
        return false;
    }
}

namespace {

// The rows of the room that take a night of the period, single then of a group; except leaves out
// a single booking's own rows (0 none). The end is also compared on its stored text
// ("yyyy-MM-dd..." from the day after first on, which every end date() counts after first has),
// so the room's bookings are read from those still running then, through the index on room and
// end, not all the room's history.
QStringList takenQueries(const QString& alias, qint32 except) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // In SQL a comparison with NULL is not true, so without the IS NULL test the rows that have no
    // booking code would drop out along with the excluded booking.
    const QString own = except != 0 ? QStringLiteral(" AND (CodPrenotazione IS NULL OR CodPrenotazione <> ?)") : QString();
    return {QStringLiteral("SELECT DataInizioPeriodo FROM %1SituazioneServizi WHERE IdStato = ? AND DataFinePeriodo >= ? "
                           "AND date(DataInizioPeriodo) < date(?) AND date(?) < date(DataFinePeriodo) "
                           "AND date(DataInizioPeriodo) < date(DataFinePeriodo) %2 LIMIT 1").arg(p, own),
            QStringLiteral("SELECT DataInizio FROM %1PrenotazioneGruppi WHERE IdStato = ? AND DataFine >= ? "
                           "AND date(DataInizio) < date(?) AND date(?) < date(DataFine) "
                           "AND date(DataInizio) < date(DataFine) LIMIT 1").arg(p)};
}

// Nights are half-open: a booking S..E holds the nights S..E-1, the period the nights
// first..last-1 (at least the night of first).
QVariantList takenParams(qint64 room, const QDate& first, const QDate& last) {
    // The values follow the placeholders of takenQueries: room, earliest end, period end, first
    // night. Take a booking 10..12. For a period 11..13 its end reaches 12, 10 is before 13 and 11
    // is before 12, so the room is taken; for a period 12..14 its end 12 fails against 13. With
    // first and last both 11 the period end becomes 12.
    const QDate periodEnd = last > first ? last : first.addDays(1);
    return {room, first.addDays(1).toString(QStringLiteral("yyyy-MM-dd")), periodEnd, first};
}

}  // namespace

bool ControlloPrenotato(const QString& idStanza, const QDate& first, const QDate& last) {
    if (idStanza.isEmpty() || idStanza == QLatin1String("0")) return false;
    qint64 room = 0;
    if (!strictInt(idStanza, room)) {
        setPendingError(13, QStringLiteral("Type mismatch"));
        TracciaErrore(QStringLiteral("Glob hot"), QStringLiteral("ControlloPrenotato"));
        return true;
    }
    const QVariantList params = takenParams(room, first, last);
    for (const QString& sql : takenQueries(QString(), 0)) {
        try {
            QSqlQuery q = dbPrenotazioni.query(sql, params);
            if (q.next()) return true;
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Glob hot"), QStringLiteral("ControlloPrenotato"));
            return true;
        }
    }
    return false;
}

bool roomTakenInUnit(platform::UnitOfWork& uow, const QString& alias, qint32 room, const QDate& first, const QDate& last,
                     qint32 except) {
    if (room == 0) return false;
    const QVariantList params = takenParams(room, first, last);
    const QStringList sql = takenQueries(alias, except);
    // The excluded booking is a fifth value that exists only in the first query, and only when
    // except is not 0. The group query keeps its four, so appending it there would put values and
    // placeholders out of step.
    return uow.scalar(sql[0], except != 0 ? params + QVariantList{except} : params).isValid() || uow.scalar(sql[1], params).isValid();
}

#include "core/startup/mainroutine.h"

namespace {
// The table is loaded only on a station with the booking part and with PrenotazioniPresenti set;
// elsewhere the two blank records remain and the look-ups answer "" or 0.
const bool startupRegistered = registerStartupStep(&StartupHooks::CaricaStanzeRAM, [] {
    if (station().bookingPart && PrenotazioniPresenti) CaricaStanzeRAM();
});
}
