#pragma once
// The booking planner's matrix: one row per planner line (a room, or a booking without a room),
// 40 day columns from the first of a month, each cell the booking that holds the room that night.
// The grid, the totals and the booking list all read it; every refresh rebuilds it whole.
//
//   PlannerMatrix m;
//   m.load(filters);                         // bookings of filters.from..filters.to
//   if (const PlannerBooking* b = m.cell(r, c)) ...
#include "platform/currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace planner {

constexpr int kDays = 40;          // day columns
constexpr int kRows = 200;         // planner lines
constexpr int kRowsPerPage = 28;   // lines of one page of the grid
const QString kPlannerWindow = QStringLiteral("FrmPrenotazioni");

// The date a booking without option carries (the date written "01/01/01").
QDate noOptionDate();

// One booking row of SituazioneServizi as the planner reads it.
struct PlannerBooking {
    qint32 code = 0;        // CodPrenotazione
    QString name;           // the customer's name, or the occupants' names under the surname filter
    bool checkedIn = false;
    bool confirmed = false;
    qint16 persons = 0, children = 0, infants = 0;
    platform::Currency deposit, amount;
    QDate start, end;
    QDate option;           // noOptionDate(): no option
    qint32 room = 0;        // IdStato; 0 no room yet
    qint32 customer = 0;

    bool hasOption() const { return option.isValid() && option != noOptionDate(); }
    qint32 nightsMinusOne() const { return static_cast<qint32>(start.daysTo(end)) - 1; }
};

// The window's filters and period (the search section of the planner).
struct PlannerFilters {
    QDate from, to;                // DTPDataDal, DTDataAl
    bool opzionati = false, assegnati = false, inCasa = false, arrivo = false, checkIn = false, checkOut = false,
         onlyReservation = false, allRooms = false;
    QString surname;               // CmbCognome
    QString roomText;              // TxtNumStanza, as typed
    QDate today;
};

struct PlannerRow {
    bool used = false;
    qint32 lastCode = 0;    // the booking stored last in the line; 0 for an empty room's line
    QString label;          // the room's label, or ParolaPrenotazione
    qint32 room = 0;        // the room of the line; 0 for a booking without a room
};

struct PlannerCell {
    int booking = -1;       // index into bookings(); -1 free night
    bool clash = false;     // another booking claimed the same night (it was stored earlier)
};

// Columns 1..40 that a booking takes in a window starting at d0; empty when none.
struct ColumnRun {
    int first = 0, last = -1;
    bool empty() const { return first > last; }
};
ColumnRun bookingColumns(const QDate& d0, const QDate& start, const QDate& end);

// True when the filters let the booking through. occupantNames gives the booking's occupants
// run together (asked only while the surname filter acts) and becomes its name then.
bool passesFilters(PlannerBooking& b, const PlannerFilters& f, const std::function<QString(qint32)>& occupantNames);

// The occupants' names of many bookings run together, by booking code (the name column of each
// booking's occupant lines in their order); a booking without occupants may be left out.
using OccupantNamesOf = std::function<QHash<qint32, QString>(const std::vector<qint32>& bookings)>;
// The stored occupants of the bookings, in one reading.
QHash<qint32, QString> storedOccupantNames(const std::vector<qint32>& bookings);

class PlannerMatrix {
public:
    PlannerMatrix();

    // Empties the matrix and loads every room of the in-memory room list, then the bookings
    // without a room, for the filters' period. Under the surname filter the occupants of every
    // booking read are asked for at once. Failures are logged and the load goes on.
    void load(const PlannerFilters& filters, const OccupantNamesOf& occupantNames = storedOccupantNames);
    // Stores one booking when the filters let it through (code 0: an empty room's line).
    // False when it was hidden or did not fit (a 201st line, logged).
    bool insert(PlannerBooking b, const PlannerFilters& filters, const std::function<QString(qint32)>& occupantNames);
    void clear();

    int usedRows() const;                              // lines 1..n are used
    const PlannerRow& row(int r) const { return rows_[r]; }                 // 1..200
    const PlannerCell& cellAt(int r, int c) const { return cells_[r][c]; }  // c 1..40
    const PlannerBooking* cell(int r, int c) const;    // nullptr: free night
    const std::vector<PlannerBooking>& bookings() const { return bookings_; }
    QDate firstDay() const { return d0_; }
    // The code of the last booking the surname filter tested since the matrix was emptied (0: an
    // empty room's line); -1 when the filter did not act.
    qint32 lastSurnameTested() const { return lastSurnameTested_; }

private:
    int rowFor(qint32 room) const;

    QDate d0_;
    std::array<PlannerRow, kRows + 1> rows_;
    std::vector<std::array<PlannerCell, kDays + 1>> cells_;
    std::vector<PlannerBooking> bookings_;
    qint32 lastSurnameTested_ = -1;
};

// The five state colours of the legend, in its order: in house, optioned, check-out, arriving,
// arriving today (Windows colour values).
struct PlannerPalette {
    std::array<qint32, 5> colour{32768, 16777152, 8421504, 8388608, 255};
    qint32 inCasa() const { return colour[0]; }
    qint32 opzionati() const { return colour[1]; }
    qint32 checkOut() const { return colour[2]; }
    qint32 inArrivo() const { return colour[3]; }
    qint32 daFareCheckIn() const { return colour[4]; }
};
// The planner's palette (ColoreInCasa .. ColoreDaFareCheckIn).
PlannerPalette& plannerPalette();

// The colour of a booking's bar and list line: checked in and ending today or before:
// check-out; checked in: in house; arriving today: to check in; with an option: optioned;
// otherwise arriving.
qint32 bookingColour(bool checkedIn, const QDate& start, const QDate& end, const QDate& option, const QDate& today,
                     const PlannerPalette& palette);

}  // namespace planner
