/*
 * Turns rows of SituazioneServizi into a grid of lines and day columns that can be asked who holds
 * a line on a given night. load reads the period's bookings, groups them by room and hands them
 * one by one to insert, which picks the line, applies the filters and marks the nights. Cells hold
 * indexes into one list of bookings, so bookings are appended and only clear removes them. A
 * failed row or reading is logged, and loading goes on with what was read. The palette kept here
 * is shared state, while bookingColour works on the palette it is given.
 */
#include "hotel/planner/plannermatrix.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "hotel/occupants.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace planner {

namespace {

PlannerPalette palette;
const bool paletteReset = registerStateReset([] { palette = PlannerPalette{}; });

// readBooking takes the columns by position, so their order here and its indexes must change
// together; each caller appends its condition after WHERE.
const QString kColumns = QStringLiteral(
    "SELECT CodPrenotazione, DataInizioPeriodo, DataFinePeriodo, IdStato, IdCliente, NumPersone, NumBambini, NumInfanti, "
    "Importo, ACCONTO, FlagCheckIn, ConfermaPrenotazione, DataOpzione FROM SituazioneServizi WHERE ");

QDate dateOf(const QVariant& v) { return platform::dateTimeValue(v).date(); }

// A booking row. Without its code or dates it cannot be placed: that throws, so the row is logged
// and skipped; a Null count, amount or flag reads as 0.
PlannerBooking readBooking(const QSqlQuery& q) {
    // A Null code would otherwise read as 0, which insert takes for the line of an empty room.
    for (int i : {0, 1, 2})
        if (q.value(i).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
    PlannerBooking b;
    b.code = q.value(0).toInt();
    b.start = dateOf(q.value(1));
    b.end = dateOf(q.value(2));
    b.room = q.value(3).toInt();
    b.customer = q.value(4).toInt();
    b.persons = static_cast<qint16>(q.value(5).toInt());
    b.children = static_cast<qint16>(q.value(6).toInt());
    b.infants = static_cast<qint16>(q.value(7).toInt());
    b.amount = platform::currencyValue(q.value(8));
    b.deposit = platform::currencyValue(q.value(9));
    b.checkedIn = q.value(10).toInt() != 0;
    b.confirmed = q.value(11).toInt() != 0;
    b.option = q.value(12).isNull() ? noOptionDate() : dateOf(q.value(12));
    // A value that is not Null may still yield no date, hence this second test after the
    // conversion.
    if (!b.start.isValid() || !b.end.isValid()) throw AppError(13, QStringLiteral("Type mismatch"));
    return b;
}

}  // namespace

QDate noOptionDate() { return QDate(2001, 1, 1); }

PlannerPalette& plannerPalette() { return palette; }

// The order of the tests decides: check-in comes first, and an arrival today wins over an option,
// so an optioned booking starting today gets the check-in colour. A guest still in house after the
// end date keeps the check-out colour.
qint32 bookingColour(bool checkedIn, const QDate& start, const QDate& end, const QDate& option, const QDate& today,
                     const PlannerPalette& p) {
    if (checkedIn) return today >= end ? p.checkOut() : p.inCasa();
    if (today == start) return p.daFareCheckIn();
    if (option.isValid() && option != noOptionDate()) return p.opzionati();
    return p.inArrivo();
}

// The end day is not a night, so it gets no column. With d0 on 1 May, 10 to 13 May gives columns
// 10 to 12, and 28 April to 3 May is cut to columns 1 to 2. A stay that lies outside the window
// comes back with first above last, which is empty.
ColumnRun bookingColumns(const QDate& d0, const QDate& start, const QDate& end) {
    if (!(end > start)) return {1, kDays};
    ColumnRun run{static_cast<int>(std::max<qint64>(d0.daysTo(start) + 1, 1)),
                  static_cast<int>(std::min<qint64>(d0.daysTo(end), kDays))};
    return run;
}

// The filters add up: the first one that fails hides the booking. The period test keeps a booking
// that ends on the very first day, although it has no night there.
bool passesFilters(PlannerBooking& b, const PlannerFilters& f, const std::function<QString(qint32)>& occupantNames) {
    if (f.opzionati && (!b.hasOption() || b.checkedIn)) return false;
    if (f.assegnati && b.room == 0) return false;
    if (f.inCasa && !b.checkedIn) return false;
    if (f.arrivo && b.checkedIn) return false;
    if (f.checkIn && (b.start != f.today || b.checkedIn)) return false;
    if (f.checkOut && (b.end > f.today || !b.checkedIn)) return false;
    if (f.onlyReservation && b.checkedIn) return false;
    if (!f.surname.trimmed().isEmpty()) {
        const QString names = occupantNames ? occupantNames(b.code) : QString();
        if (!names.contains(f.surname, Qt::CaseSensitive)) return false;
        b.name = names;
    }
    if (!f.roomText.trimmed().isEmpty() && f.roomText != CercaNumeroStanza(b.room)) return false;
    if (b.start > f.to || b.end < f.from) return false;
    return true;
}

// Lines and columns count from 1, so each array has one slot more and index 0 stays unused.
PlannerMatrix::PlannerMatrix() : cells_(kRows + 1) {}

// d0_ is left as it was; load sets it right afterwards, while insert fills it only when it is not
// valid.
void PlannerMatrix::clear() {
    rows_.fill(PlannerRow{});
    for (auto& line : cells_) line.fill(PlannerCell{});
    bookings_.clear();
    lastSurnameTested_ = -1;
}

// Used lines have no gaps, because insert takes the first free one and lines are freed only all
// together; the first unused line therefore ends the count.
int PlannerMatrix::usedRows() const {
    for (int r = 1; r <= kRows; ++r)
        if (!rows_[r].used) return r - 1;
    return kRows;
}

// The pointer leads into bookings_, so it holds only until the next insert or clear.
const PlannerBooking* PlannerMatrix::cell(int r, int c) const {
    if (r < 1 || r > kRows || c < 1 || c > kDays) return nullptr;
    const int i = cells_[r][c].booking;
    return i < 0 ? nullptr : &bookings_[static_cast<size_t>(i)];
}

// A room's line is found by its room id, so two rooms with one label keep two lines; each booking
// without a room takes a line of its own.
int PlannerMatrix::rowFor(qint32 room) const {
    for (int r = 1; r <= kRows; ++r) {
        if (!rows_[r].used) return r;
        if (room >= 1 && rows_[r].room == room) return r;
    }
    return 0;
}

// Takes the booking by value because the surname filter may rename it and the matrix then keeps
// it. True also covers a line stored without any night, such as an empty room or a stay ending on
// the first day.
bool PlannerMatrix::insert(PlannerBooking b, const PlannerFilters& filters,
                           const std::function<QString(qint32)>& occupantNames) {
    if (!d0_.isValid() && filters.from.isValid()) d0_ = QDate(filters.from.year(), filters.from.month(), 1);
    if (!filters.surname.trimmed().isEmpty()) lastSurnameTested_ = b.code;
    const int r = rowFor(b.room);
    if (r == 0) {
        TracciaErrore(AppError(9, QStringLiteral("Subscript out of range")), kPlannerWindow, QStringLiteral("Insert_MAT_VIDEO"));
        return false;
    }
    if (b.name.isEmpty() && b.customer != 0) b.name = CercaCodCliente(b.customer);
    if (!passesFilters(b, filters, occupantNames)) return false;
    // The line is claimed only after the filters have passed, so a hidden booking leaves no blank
    // line behind.
    PlannerRow& row = rows_[r];
    row.used = true;
    row.lastCode = b.code;
    row.room = b.room;
    row.label = b.room > 0 ? CercaNumeroStanza(b.room) : parolaChiave(QStringLiteral("Prenotazione"));
    if (b.code == 0) return true;
    const ColumnRun run = bookingColumns(d0_, b.start, b.end);
    if (run.empty()) return true;
    bookings_.push_back(std::move(b));
    const int index = static_cast<int>(bookings_.size()) - 1;
    // Read from the stored copy, since b has been moved from.
    const qint32 code = bookings_.back().code;
    for (int c = run.first; c <= run.last; ++c) {
        PlannerCell& cell = cells_[r][c];
        // The later booking takes the night and the cell remembers the conflict. In May, stays of
        // 10 to 13 and 12 to 15 in one room meet in column 12, which shows the second with clash
        // set; rows with the same code do not clash.
        if (cell.booking >= 0 && bookings_[static_cast<size_t>(cell.booking)].code != code) cell.clash = true;
        cell.booking = index;
    }
    return true;
}

QHash<qint32, QString> storedOccupantNames(const std::vector<qint32>& bookings) {
    QHash<qint32, QString> names;
    const QHash<qint32, std::vector<ListItem>> lines = occupantsOfBookings(sqlCodeList(bookings));
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        QString& n = names[it.key()];
        for (const ListItem& line : it.value()) n += line.SubItems(occupant::Name);
    }
    return names;
}

void PlannerMatrix::load(const PlannerFilters& filters, const OccupantNamesOf& occupantNames) {
    clear();
    d0_ = filters.from.isValid() ? QDate(filters.from.year(), filters.from.month(), 1) : QDate();
    // The period is compared on the stored text ("yyyy-MM-dd..."), so whole days count as date()
    // counts them; the end's index finds the bookings still running at the period's start (the
    // order by +ID keeps the planner from reading the whole table in ID order instead).
    const bool period = filters.from.isValid() && filters.to.isValid();
    const QString dayForm = QStringLiteral("yyyy-MM-dd");
    const QString inPeriod = QStringLiteral(" AND DataFinePeriodo >= ? AND DataInizioPeriodo < ? ORDER BY +ID");
    // The end is the day after, tested with "less than": for a period to 9 June, a text
    // "2024-06-09 14:00" sorts after "2024-06-09" but before "2024-06-10".
    const QVariantList periodValues{filters.from.toString(dayForm), filters.to.addDays(1).toString(dayForm)};
    // The period's bookings of every room in one reading, shared out by room in the order read. A
    // row that cannot be placed is logged and still counts as the room's booking.
    QHash<qint32, std::vector<std::optional<PlannerBooking>>> byRoom;
    std::vector<qint32> codes;
    bool periodRead = false;
    try {
        if (period) {
            QSqlQuery q = dbPrenotazioni.query(kColumns + QStringLiteral("IdStato <> 0") + inPeriod, periodValues);
            while (q.next()) {
                std::vector<std::optional<PlannerBooking>>& line = byRoom[q.value(3).toInt()];
                try {
                    line.emplace_back(readBooking(q));
                    codes.push_back(line.back()->code);
                } catch (...) {
                    TracciaErrore(currentError(), kPlannerWindow, QStringLiteral("Insert_MAT_VIDEO"));
                    line.emplace_back();
                }
            }
        }
        // Set only once the whole reading has succeeded. After a failure the rooms are left out,
        // as a booked room could otherwise appear as an empty one.
        periodRead = true;
    } catch (...) {
        TracciaErrore(currentError(), kPlannerWindow, QStringLiteral("CaricaMatriceVideo"));
    }
    // The bookings without a room: of the period when there is one (the filters keep no other).
    std::vector<PlannerBooking> roomless;
    try {
        QSqlQuery q = period ? dbPrenotazioni.query(kColumns + QStringLiteral("IdStato = 0") + inPeriod, periodValues)
                             : dbPrenotazioni.query(kColumns + QStringLiteral("IdStato = 0 ORDER BY ID"));
        while (q.next()) {
            try {
                roomless.push_back(readBooking(q));
                codes.push_back(roomless.back().code);
            } catch (...) {
                TracciaErrore(currentError(), kPlannerWindow, QStringLiteral("Insert_MAT_VIDEO"));
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), kPlannerWindow, QStringLiteral("CaricaMatriceVideo"));
    }
    // Under the surname filter, the occupants of every booking read, in one reading.
    QHash<qint32, QString> names;
    if (!filters.surname.trimmed().isEmpty() && occupantNames && !codes.empty()) {
        try {
            names = occupantNames(codes);
        } catch (...) {
            TracciaErrore(currentError(), kPlannerWindow, QStringLiteral("CaricaMatriceVideo"));
        }
    }
    // A code without names gives an empty text, so under the surname filter such a booking is
    // hidden; the same happens to all of them if the names could not be read.
    const std::function<QString(qint32)> namesOf = [&names](qint32 code) { return names.value(code); };
    const std::vector<RecordStanzaRam>& rooms = StanzeRam();
    // The first and the last entry of the list are passed over: of 12 entries, 1 to 10 are used.
    // Adding to i instead of subtracting from the size keeps an empty list from wrapping around.
    for (size_t i = 1; periodRead && i + 1 < rooms.size(); ++i) {
        const qint32 room = rooms[i].IdStanza;
        const auto found = byRoom.constFind(room);
        if (found != byRoom.cend()) {
            // A room with bookings gets no empty line even if the filters hide them all.
            for (const std::optional<PlannerBooking>& b : *found)
                if (b) insert(*b, filters, namesOf);
        } else if (filters.allRooms) {
            // The blank booking carries the period's dates to pass the period test, but the other
            // filters still act: in-house or surname hides it.
            PlannerBooking empty;
            empty.start = filters.from;
            empty.end = filters.to;
            empty.room = room;
            empty.option = noOptionDate();
            insert(empty, filters, namesOf);
        }
    }
    // Inserted last, so these lines stand below the rooms.
    for (PlannerBooking& b : roomless) insert(std::move(b), filters, namesOf);
}

}  // namespace planner
