/*
 * Checks the planner grid, from bookings to what is drawn. Bookings enter a PlannerMatrix either
 * one by one through insert, after a clear, or from the database through load, and in both cases
 * PlannerFilters sets the period and what is hidden. The matrix gives each line its cells by day,
 * numbered from 1; pageOf turns them into bars and captions, computeTotals into counts. Calendar,
 * colour and day header functions are tested directly, without a matrix.
 */
#include "core/base/keywords.h"
#include "hotel/planner/plannermatrix.h"
#include "hotel/planner/plannerview.h"
#include "hotel/rooms.h"
#include "hotelsite.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace planner;

namespace {

// Two rooms are enough for most tests. Room 5 is labelled "A1", so a mix-up of number and label
// shows at once. The rooms are loaded into memory after both inserts.
struct PlannerSite : HotelSite {
    PlannerSite() {
        room(12, "12", 1);
        room(5, "A1", 2);
        CaricaStanzeRAM();
    }
    // Sets only the dates and leaves the other filters at their defaults. Today stays the
    // fixture's 15 January 2026 whatever month is asked for.
    static PlannerFilters period(const QDate& day) {
        const Period p = monthPeriod(day);
        PlannerFilters f;
        f.from = p.from;
        f.to = p.to;
        f.today = today();
        return f;
    }
    // Fills the columns the plain booking helper leaves out: deposit 100, amount 450, customer 0
    // and a NULL infant count. An empty QVariant as option or children stores NULL, which load
    // must cope with.
    static void full(qint32 code, qint32 room, const QDate& from, const QDate& to, bool checkedIn, const QVariant& option,
                     int persons = 2, const QVariant& children = 1) {
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                            "FlagCheckIn, ConfermaPrenotazione, NumPersone, NumBambini, NumInfanti, ACCONTO, Importo, DataOpzione) "
                            "VALUES (?, ?, 0, ?, ?, ?, -1, ?, ?, NULL, 100, 450, ?)",
                            {code, room, from, to, checkedIn, persons, children, option});
    }
};

PlannerBooking booking(qint32 code, qint32 room, const QDate& start, const QDate& end) {
    PlannerBooking b;
    b.code = code;
    b.room = room;
    b.start = start;
    b.end = end;
    // An explicit "no option" date is set, because the filters, colours and totals treat a booking
    // with an option date differently.
    b.option = noOptionDate();
    b.persons = 1;
    return b;
}

// Lists the day columns of a line that hold a booking; a line without any gives an empty list.
QList<int> columnsOf(const PlannerMatrix& m, int row) {
    QList<int> out;
    for (int c = 1; c <= kDays; ++c)
        if (m.cell(row, c)) out << c;
    return out;
}

// Both ends are included: range(28, 33) is six columns.
QList<int> range(int first, int last) {
    QList<int> out;
    for (int c = first; c <= last; ++c) out << c;
    return out;
}

}  // namespace

TEST(PlannerMatrix, BookingTakesTheColumnsOfItsNights) {
    PlannerSite site;
    // A night's column is its distance in days from d0 plus 1, and the departure day is not a
    // night. With d0 on 1 February, a stay from 28 January to 3 February keeps the nights of the
    // 1st and 2nd, columns 1 and 2. Longer stays are cut to the 40 columns. An end equal to the
    // start is not an empty stay: it fills the whole line.
    struct Case {
        QDate d0, start, end;
        QList<int> columns;
        bool stored;
    } cases[] = {
        {QDate(2024, 2, 1), QDate(2024, 1, 28), QDate(2024, 2, 3), {1, 2}, true},
        {QDate(2024, 1, 1), QDate(2024, 1, 28), QDate(2024, 2, 3), range(28, 33), true},
        {QDate(2023, 2, 1), QDate(2023, 3, 3), QDate(2023, 3, 5), {31, 32}, true},
        {QDate(2024, 2, 1), QDate(2023, 12, 20), QDate(2024, 3, 20), range(1, 40), true},
        {QDate(2024, 2, 1), QDate(2024, 1, 25), QDate(2024, 2, 1), {}, true},           // leaves on D0: line, no cell
        {QDate(2024, 2, 1), QDate(2024, 2, 10), QDate(2024, 2, 10), range(1, 40), true},  // end not after start
        {QDate(2024, 2, 1), QDate(2024, 3, 12), QDate(2024, 3, 14), {}, false},         // after the period
        {QDate(2024, 2, 1), QDate(2024, 1, 2), QDate(2024, 1, 20), {}, false},          // before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        PlannerFilters f = PlannerSite::period(c.d0);
        PlannerMatrix m;
        m.clear();
        EXPECT_EQ(m.insert(booking(7, 12, c.start, c.end), f, {}), c.stored);
        // The line count is checked apart from the columns, since a stored booking may have no
        // cell: the one leaving on d0 still takes a line.
        EXPECT_EQ(m.usedRows(), c.stored ? 1 : 0);
        EXPECT_EQ(columnsOf(m, 1), c.columns);
    }
}

// Each filter hides what it should; the loaded line keeps the room's label and every field typed.
TEST(PlannerMatrix, FiltersHideBookings) {
    PlannerSite site;
    const QDate t = HotelSite::today();  // 15 January 2026
    struct B {
        qint32 code, room;
        QDate start, end;
        bool checkedIn;
        QDate option;
    };
    const std::vector<B> all{
        {1, 12, t, t.addDays(2), false, noOptionDate()},         // arriving today
        {2, 12, t.addDays(-3), t, true, noOptionDate()},         // in house, leaving today
        {3, 5, t.addDays(3), t.addDays(5), false, t.addDays(1)}, // optioned
        {4, 0, t.addDays(4), t.addDays(6), false, noOptionDate()},  // no room yet
    };
    // Each case switches on one filter over the same four bookings. "In Arrivo" and "solo
    // prenotati" keep those not checked in, whatever their arrival day, while "Check In" also
    // wants arrival today. "Assegnati" drops the booking with room 0. Room text must match
    // exactly, so a leading blank finds nothing, and the surname match is case sensitive.
    struct Case {
        const char* name;
        std::function<void(PlannerFilters&)> set;
        QList<qint32> kept;
    } cases[] = {
        {"none", [](PlannerFilters&) {}, {1, 2, 3, 4}},
        {"Opzionati", [](PlannerFilters& f) { f.opzionati = true; }, {3}},
        {"Assegnati", [](PlannerFilters& f) { f.assegnati = true; }, {1, 2, 3}},
        {"In Casa", [](PlannerFilters& f) { f.inCasa = true; }, {2}},
        {"In Arrivo", [](PlannerFilters& f) { f.arrivo = true; }, {1, 3, 4}},
        {"Check In", [](PlannerFilters& f) { f.checkIn = true; }, {1}},
        {"Check Out", [](PlannerFilters& f) { f.checkOut = true; }, {2}},
        {"solo prenotati", [](PlannerFilters& f) { f.onlyReservation = true; }, {1, 3, 4}},
        {"Stanza A1", [](PlannerFilters& f) { f.roomText = "A1"; }, {3}},
        {"Stanza blank A1", [](PlannerFilters& f) { f.roomText = " A1"; }, {}},
        {"Cognome Alfa", [](PlannerFilters& f) { f.surname = "Alfa"; }, {1}},
        {"Cognome alfa", [](PlannerFilters& f) { f.surname = "alfa"; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlannerFilters f = PlannerSite::period(t);
        c.set(f);
        PlannerMatrix m;
        m.clear();
        QList<qint32> kept;
        for (const B& b : all) {
            PlannerBooking pb = booking(b.code, b.room, b.start, b.end);
            pb.checkedIn = b.checkedIn;
            pb.option = b.option;
            // The name lookup is called with the booking code, so only booking 1 can match "Alfa".
            m.insert(pb, f, [](qint32 code) { return code == 1 ? QString("Alfa UnoBeta Due") : QString("Gamma"); });
        }
        for (const PlannerBooking& b : m.bookings()) kept << b.code;
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(PlannerMatrix, LoadReadsEachRoomAndKeepsTypedFields) {
    PlannerSite site;
    HotelSite::room(30, "A1", 3);  // a second room with the same label
    // The rooms are read again so that room 30, inserted after the fixture loaded its own two, is
    // known to the load.
    CaricaStanzeRAM();
    const QDate t = HotelSite::today();
    PlannerSite::full(1523, 12, t.addDays(1), t.addDays(4), false, QVariant(), 2, QVariant());
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET ACCONTO = -10.5 WHERE CodPrenotazione = 1523");
    PlannerSite::full(1524, 5, t.addDays(1), t.addDays(2), true, QVariant());
    PlannerSite::full(1525, 30, t.addDays(1), t.addDays(2), false, QVariant());
    PlannerSite::full(1526, 0, t.addDays(2), t.addDays(3), false, QVariant());
    PlannerSite::full(1527, 12, t.addDays(60), t.addDays(62), false, QVariant());  // outside the period
    PlannerSite::full(1528, 0, t.addDays(-40), t.addDays(-38), false, QVariant());  // no room, before the period
    PlannerSite::full(1529, 0, t.addDays(40), t.addDays(42), false, QVariant());  // no room, after the period
    PlannerFilters f = PlannerSite::period(t);
    // With allRooms set, rooms without a booking would get a line too; here each of the three
    // rooms has one in the period.
    f.allRooms = true;
    PlannerMatrix m;
    m.load(f, {});
    // One line each for rooms 12, 5 and 30, then one for booking 1526, which has no room. The
    // three bookings outside the period add none.
    ASSERT_EQ(m.usedRows(), 4);
    EXPECT_EQ(m.row(1).label, "12");
    EXPECT_EQ(m.row(2).label, "A1");
    EXPECT_EQ(m.row(3).label, "A1");
    // Rooms 5 and 30 share the label "A1" but keep separate lines, so a line must be identified by
    // its room number.
    EXPECT_EQ(m.row(3).room, 30);
    EXPECT_EQ(m.row(4).label, parolaChiave("Prenotazione"));
    // The period starts on 1 January, so the arrival on the 16th is column 16; leaving on the 19th
    // makes 18 the last night.
    const PlannerBooking* b = m.cell(1, 16);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->code, 1523);
    EXPECT_EQ(b->children, 0);  // Null reads as 0
    EXPECT_EQ(b->deposit, platform::Currency::fromDouble(-10.5));
    EXPECT_EQ(b->amount, platform::Currency::fromDouble(450));
    // A NULL option date is read as the explicit "no option" value, the same one the booking
    // helper sets.
    EXPECT_EQ(b->option, noOptionDate());
    EXPECT_EQ(b->room, 12);
    EXPECT_EQ(columnsOf(m, 1), range(16, 18));
}

// A booking stored with an empty count, amount or customer still holds its room's nights on the
// grid: left out, the room would show free while it is booked.
TEST(PlannerMatrix, ABookingWithEmptyFiguresStillHoldsItsNights) {
    PlannerSite site;
    const QDate t = HotelSite::today();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, FlagCheckIn) "
                        "VALUES (1600, 12, NULL, ?, ?, 0)",
                        {QDateTime(t.addDays(1), QTime(0, 0)), QDateTime(t.addDays(3), QTime(0, 0))});
    PlannerMatrix m;
    m.load(PlannerSite::period(t), {});
    ASSERT_EQ(m.usedRows(), 1);
    // From 1 to 15 January is 14 days; one more because columns start at 1 and one more because
    // the stay begins tomorrow give 16. The two nights are columns 16 and 17.
    const int first = static_cast<int>(QDate(t.year(), t.month(), 1).daysTo(t)) + 2;
    EXPECT_EQ(columnsOf(m, 1), range(first, first + 1));
    // An empty amount reads as zero and an empty count as 0, instead of the booking being dropped.
    EXPECT_EQ(m.cell(1, first)->amount, platform::Currency());
    EXPECT_EQ(m.cell(1, first)->persons, 0);
}

TEST(PlannerMatrix, EmptyRoomsAndTheLine201) {
    PlannerSite site;
    PlannerFilters f = PlannerSite::period(HotelSite::today());
    f.allRooms = true;
    PlannerMatrix m;
    m.load(f, {});
    ASSERT_EQ(m.usedRows(), 2);  // both rooms, no cell
    // A last code of 0 marks a line that no booking has used.
    EXPECT_EQ(m.row(1).lastCode, 0);
    EXPECT_TRUE(columnsOf(m, 1).isEmpty());
    // A room whose bookings the filters all hide takes no line, not even an empty one; the room
    // without bookings keeps its empty line (it passes "In Arrivo" as not checked in).
    PlannerSite::full(70, 12, HotelSite::today(), HotelSite::today().addDays(2), true, QVariant());
    f.arrivo = true;
    // A second load on the same matrix replaces the earlier lines: two before, one now.
    m.load(f, {});
    ASSERT_EQ(m.usedRows(), 1);
    EXPECT_EQ(m.row(1).room, 5);
    EXPECT_EQ(m.row(1).lastCode, 0);
    f.arrivo = false;
    m.clear();
    // Bookings with room 0 do not share a line, so kRows + 1 of them ask for one line more than
    // the matrix has. The extra one is logged and dropped, and the last line still belongs to
    // booking kRows.
    for (int i = 1; i <= kRows + 1; ++i) m.insert(booking(i, 0, f.from, f.from.addDays(1)), f, {});
    EXPECT_EQ(m.usedRows(), kRows);
    EXPECT_EQ(m.row(kRows).lastCode, kRows);
    EXPECT_TRUE(site.siteErrorLog().contains("Insert_MAT_VIDEO")) << site.siteErrorLog().toStdString();
}

// Two bookings of one room on the same night: the later one shows, the clash is marked on both bars.
TEST(PlannerMatrix, OverlapIsMarked) {
    PlannerSite site;
    PlannerFilters f = PlannerSite::period(HotelSite::today());
    PlannerMatrix m;
    m.clear();
    // This stay covers columns 3 to 6 and the next one 5 to 8, so they meet on columns 5 and 6.
    m.insert(booking(1, 12, f.from.addDays(2), f.from.addDays(6)), f, {});
    m.insert(booking(2, 12, f.from.addDays(4), f.from.addDays(8)), f, {});
    EXPECT_EQ(m.usedRows(), 1);
    EXPECT_EQ(m.cell(1, 4)->code, 1);
    EXPECT_EQ(m.cell(1, 5)->code, 2);
    EXPECT_FALSE(m.cellAt(1, 4).clash);
    EXPECT_TRUE(m.cellAt(1, 5).clash);
    const PlannerPage page = pageOf(m, 1, HotelSite::today(), PlannerPalette{}, {});
    ASSERT_EQ(page.bars.size(), 2u);
    // The first bar keeps only columns 3 and 4, as the later booking has taken over the rest.
    EXPECT_EQ(page.bars[0].length, 2);
    // The mark follows the cells: the clashing column 5 is drawn in the second bar, so that bar
    // carries it and the first does not.
    EXPECT_FALSE(page.bars[0].clash);
    EXPECT_TRUE(page.bars[1].clash);
}

TEST(PlannerCalendar, PeriodsAndMoves) {
    // The day passed only selects the month. A period starting on 1 March ends on 9 April, 31 + 9
    // = 40 days; after a leap February it ends on 11 March, 29 + 11. Moving back from January or
    // on from December also changes the year.
    struct Case {
        const char* what;
        Period got, want;
    } cases[] = {
        {"15 March", monthPeriod({2024, 3, 15}), {{2024, 3, 1}, {2024, 4, 9}}},
        {"10 June", monthPeriod({2024, 6, 10}), {{2024, 6, 1}, {2024, 7, 10}}},
        {"February leap", monthPeriod({2024, 2, 7}), {{2024, 2, 1}, {2024, 3, 11}}},
        {"February", monthPeriod({2023, 2, 7}), {{2023, 2, 1}, {2023, 3, 12}}},
        {"December", monthPeriod({2024, 12, 20}), {{2024, 12, 1}, {2025, 1, 9}}},
        {"back from January", previousMonthPeriod({2025, 1, 20}), {{2024, 12, 1}, {2025, 1, 9}}},
        {"on from December", nextMonthPeriod({2024, 12, 1}), {{2025, 1, 1}, {2025, 2, 9}}},
        {"on from the 15th", nextMonthPeriod({2024, 5, 15}), {{2024, 6, 1}, {2024, 7, 9}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // Columns past the end of the month run into the next: column 35 less the 31 days of January
    // is 4 February.
    EXPECT_EQ(dayHeaderDate(35, {2025, 1, 1}), QDate(2025, 2, 4));
    EXPECT_EQ(dayHeaderDate(33, {2024, 12, 1}), QDate(2025, 1, 2));
    EXPECT_EQ(dayHeaderDate(29, {2100, 2, 1}), QDate(2100, 3, 1));  // 2100 is no leap year
}

TEST(PlannerDisplay, BarsAndLabels) {
    PlannerSite site;
    PlannerFilters f = PlannerSite::period({2026, 1, 10});  // 1 January .. 9 February
    PlannerMatrix m;
    m.clear();
    // The bookings are inserted out of date order on purpose: the bars must come out by line and
    // then by column, not in the order of insertion.
    m.insert(booking(1, 12, {2026, 2, 9}, {2026, 2, 10}), f, {});   // one night in column 40
    m.insert(booking(2, 5, {2026, 2, 7}, {2026, 2, 9}), f, {});     // two nights from column 38
    PlannerBooking in = booking(3, 5, {2026, 1, 3}, {2026, 1, 5});
    in.checkedIn = true;
    in.name = "Alfa";
    PlannerBooking dashed = booking(4, 12, {2026, 1, 20}, {2026, 1, 21});
    dashed.name = "Rossi-Bianchi";
    dashed.deposit = platform::Currency::fromDouble(-5);
    m.insert(dashed, f, {});
    m.insert(in, f, {});
    PlannerPage page = pageOf(m, 1, HotelSite::today(), PlannerPalette{}, [](qint32) { return QString("P9"); });
    ASSERT_EQ(page.lines.size(), 2u);
    EXPECT_EQ(page.lines[0].leftCaption, "12 - " + parolaChiave("Prenotazione"));
    EXPECT_EQ(page.lines[1].leftCaption, "A1 - Alfa");
    EXPECT_EQ(page.lines[1].rightCaption, "A1");
    ASSERT_EQ(page.bars.size(), 4u);
    // A name with a dash and a negative deposit keep every other field in place.
    const PlannerBooking* d = m.cell(1, 20);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "Rossi-Bianchi");
    EXPECT_EQ(d->deposit, platform::Currency::fromDouble(-5));
    EXPECT_EQ(d->end, QDate(2026, 1, 21));
    EXPECT_EQ(page.bars[0].name, "Rossi-Bianchi");
    // Drops the bar of booking 4, so from here index 0 is the night in column 40 and indexes 1 and
    // 2 are the bars of the second line.
    page.bars.erase(page.bars.begin());
    EXPECT_EQ(page.bars[0].element, 40);
    // Column 40 has 39 columns of 430 before it, plus an offset of 206 inside its own cell.
    EXPECT_EQ(page.bars[0].left, grid::LeftGriglia + 39 * 430 + 206);
    // A bar is half a column shorter than its nights: 430 - 215 = 215 for one night, 860 - 215 =
    // 645 for two.
    EXPECT_EQ(page.bars[0].width, 215);
    EXPECT_EQ(page.bars[0].top, 2400);
    EXPECT_EQ(page.bars[0].height, 210);
    EXPECT_EQ(page.bars[1].element, 40 + 3);  // row 2, column 3: the checked-in stay first
    EXPECT_EQ(page.bars[2].element, 40 + 38);
    EXPECT_EQ(page.bars[2].width, 645);
    EXPECT_TRUE(page.bars[2].toolTip.endsWith("P9 - "));
    EXPECT_TRUE(pageOf(m, 2, HotelSite::today(), PlannerPalette{}, {}).bars.empty());
    // Page 0 gives an empty page, just as page 2 has no bars when all lines fit on the first.
    EXPECT_TRUE(pageOf(m, 0, HotelSite::today(), PlannerPalette{}, {}).lines.empty());
}

TEST(PlannerDisplay, ColourRule) {
    const PlannerPalette p;
    const QDate t(2026, 1, 15), none = noOptionDate();
    // The order of the tests matters. For a checked-in stay an end today or earlier decides first,
    // otherwise it is in house. For the others arrival today comes before an option, so the fourth
    // case is a check-in to do although it has an option date; an option expiring today still
    // counts as one.
    struct Case {
        bool in;
        QDate start, end, option;
        qint32 colour;
    } cases[] = {
        {true, t.addDays(-3), t, none, p.checkOut()},
        {true, t.addDays(-3), t.addDays(-1), none, p.checkOut()},
        {true, t, t.addDays(1), none, p.inCasa()},
        {false, t, t.addDays(2), t.addDays(1), p.daFareCheckIn()},
        {false, t.addDays(1), t.addDays(2), t, p.opzionati()},
        {false, t.addDays(1), t.addDays(2), none, p.inArrivo()},
    };
    for (const Case& c : cases) EXPECT_EQ(bookingColour(c.in, c.start, c.end, c.option, t, p), c.colour);
}

TEST(PlannerDisplay, DayHeader) {
    PlannerSite site;
    // March 2021 starts on a Monday, August 2021 on a Sunday.
    const auto monday = dayHeader({2021, 3, 1});
    EXPECT_EQ(monday[31].number, 31);
    // March has 31 days, so column 32 starts again at 1; for February 2023 that happens at column
    // 29.
    EXPECT_EQ(monday[32].number, 1);
    for (int c = 1; c <= kDays; ++c) EXPECT_EQ(monday[c].monday, c % 7 == 1) << c;
    const auto sunday = dayHeader({2021, 8, 1});
    for (int c = 1; c <= kDays; ++c) EXPECT_EQ(sunday[c].sunday, c % 7 == 1) << c;
    EXPECT_EQ(dayHeader({2023, 2, 1})[29].number, 1);
    // Translated weekday names still mark the Sundays and the Mondays.
    const QHash<QString, QString> english{{"Lun", "Mon"}, {"Mar", "Tue"}, {"Mer", "Wed"}, {"Gio", "Thu"},
                                          {"Ven", "Fri"}, {"Sab", "Sat"}, {"Dom", "Sun"}};
    // The day marks must not depend on comparing the shown text with the Italian names, because a
    // translation changes that text.
    parolechiavetradotte([&english](const QString& t) { return english.value(t, t); });
    const auto translated = dayHeader({2021, 3, 1});
    EXPECT_EQ(translated[1].weekday, "Mon");
    for (int c = 1; c <= kDays; ++c) {
        EXPECT_EQ(translated[c].monday, c % 7 == 1) << c;
        // With the 1st on a Monday, Sundays fall on columns 7, 14 and so on.
        EXPECT_EQ(translated[c].sunday, c % 7 == 0) << c;
    }
    // The translator refers to the local name table, so it is replaced before the test ends and
    // cannot affect later ones.
    parolechiavetradotte();
}

TEST(PlannerTotals, CountsBookingsOnceAndNightsEachDay) {
    PlannerSite site;
    PlannerFilters f = PlannerSite::period(HotelSite::today());
    PlannerMatrix m;
    m.clear();
    // Arriving on the 5th and leaving on the 8th gives nights in columns 5, 6 and 7.
    PlannerBooking b = booking(1, 12, f.from.addDays(4), f.from.addDays(7));
    b.persons = 2;
    b.children = 1;
    m.insert(b, f, {});
    PlannerTotals t = computeTotals(m, 2);
    EXPECT_EQ(t.booked, 1);
    EXPECT_EQ(t.guestsArriving, 3);
    EXPECT_EQ(t.adultsArriving, 2);
    EXPECT_EQ(t.childrenArriving, 1);
    // The booking is not checked in, so both rooms still count as free in the overall figure,
    // while the daily availability below already drops to 1.
    EXPECT_EQ(t.free, 2);
    EXPECT_EQ(t.rooms, 2);
    for (int d : {5, 6, 7}) {
        EXPECT_EQ(t.confermate[d], 1);
        EXPECT_EQ(t.disponibili[d], 1);
    }
    EXPECT_EQ(t.opzionate[5], 0);
    // The matrix is emptied before each variant, otherwise the same booking would be there twice.
    m.clear();
    b.option = f.from;
    m.insert(b, f, {});
    t = computeTotals(m, 2);
    EXPECT_EQ(t.optioned, 1);
    EXPECT_EQ(t.opzionate[5], 1);
    // An option is counted by day only in the arrival column: 1 in column 5, 0 in column 6.
    EXPECT_EQ(t.opzionate[6], 0);
    m.clear();
    b.checkedIn = true;
    m.insert(b, f, {});
    t = computeTotals(m, 2);
    // The stay ended on 8 January, a week before the fixture's today, and is still occupied: the
    // check-in flag decides, not the dates. The option date set earlier is still there and does
    // not prevent it.
    EXPECT_EQ(t.occupied, 1);
    EXPECT_EQ(t.free, 1);
    EXPECT_EQ(t.guestsIn, 3);
    const QStringList panels = t.panels();
    ASSERT_EQ(panels.size(), 13);
    EXPECT_EQ(panels[0], parolaChiave("N° Stanze") + ": 2");
    EXPECT_TRUE(panels[5].startsWith("PAX "));
}

TEST(PlannerDisplay, NextPageAfterTwentySevenLines) {
    PlannerSite site;
    PlannerFilters f = PlannerSite::period(HotelSite::today());
    // The two sizes sit on either side of the limit: with 26 lines the planner stays on page 1,
    // and the 27th is enough to allow page 2. Each booking has room 0, so each takes a line of its
    // own.
    for (int rows : {26, 27}) {
        PlannerMatrix m;
        m.clear();
        for (int i = 1; i <= rows; ++i) m.insert(booking(i, 0, f.from, f.from.addDays(1)), f, {});
        EXPECT_EQ(nextPage(m, 1), rows == 27 ? 2 : 1) << rows;
    }
}
