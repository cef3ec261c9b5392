#pragma once
// The hotel's bookable units in memory, their look-ups and the room availability test.
//
// Layout: element 0 is blank and never used, elements 1..N are the rooms by Servizi.Ordinale,
// element N+1 is one more blank record. The look-ups scan 1..N+1 and copy nothing.
#include "hotel/hotelroles.h"

#include <QDate>
#include <QString>
#include <vector>

namespace platform {
class UnitOfWork;
}

struct RecordStanzaRam {
    qint32 IdStanza = 0;  // Servizi.NumAppartamento, the IdStato of the bookings
    QString Label;        // Servizi.NomeServizio
};

std::vector<RecordStanzaRam>& StanzeRam();

// Rebuilds the table from the units that have an amenities row (Servizi joined with Stanze).
void CaricaStanzeRAM();
// The room's label; "" for 0 or an unknown id.
QString CercaNumeroStanza(qint32 idStanza);
// The id of the first room whose label equals the text regardless of case (not trimmed); 0 when none.
qint32 CercaIdStanza(const QString& label);

// Refills a room combo after an empty entry: 0 every room, 1 the rooms free over the period,
// 2 the rooms booked over it, 3 one entry per checked-in booking row by room. keepText keeps the
// combo's text (appended when it is no entry).
void CaricaStanze(ComboField& combo, int mode, const QDate& from, const QDate& to, bool keepText);

// The room of every checked-in booking row, by room id (a room twice when two rows of it are in).
// Failures throw.
std::vector<qint32> roomsInHouse();

// The translated "Libera", "Occupata" or "Prenotata <start date>" of the room's first booking row.
QString LeggiStatusPrenotazione(qint32 idStanza);

// True when the booking (code as text) ends today.
bool ControllaDataCheckOut(const QString& booking);

// True when the room (id as text) has a booking row, single or of a group, that takes a night of
// the period from first to last (the nights first..last-1; a one-day period means that day's
// night). "" and "0" are never taken; a failing query counts as taken.
bool ControlloPrenotato(const QString& idStanza, const QDate& first, const QDate& last);
// The same test inside the caller's unit (the booking database attached as alias), leaving out
// the rows of the booking except; room 0 is never taken. Failures throw.
bool roomTakenInUnit(platform::UnitOfWork& uow, const QString& alias, qint32 room, const QDate& first, const QDate& last,
                     qint32 except);
