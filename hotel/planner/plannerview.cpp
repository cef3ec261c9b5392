/*
 * Computes what the planner shows from a loaded matrix and a date, without drawing anything. The
 * date functions give the periods and the day header, always counted from the first of a month.
 * pageOf cuts one page out of the matrix and joins neighbouring nights of a booking into bars with
 * position, colour and tool-tip. computeTotals makes its own pass over the matrix, independent of
 * the page, and panels turns its result into captions.
 */
#include "hotel/planner/plannerview.h"

#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "hotel/hotellookups.h"
#include "hotel/rooms.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace planner {

int monthLength(int year, int month) {
    switch (month) {
    case 2:
        // The result is returned as the length of February, so it has to be a number of days, not
        // a yes or no.
        return AnnoBisestile(year);
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

namespace {

QDate firstOfNextMonth(const QDate& first) { return first.month() == 12 ? QDate(first.year() + 1, 1, 1) : QDate(first.year(), first.month() + 1, 1); }

// The end is the 9th whatever the month's length: from 1 May that makes 40 days, from 1 April 39.
Period periodToNinth(const QDate& first) {
    const QDate next = firstOfNextMonth(first);
    return {first, QDate(next.year(), next.month(), 9)};
}

}  // namespace

// The end day makes up 40 days with both ends counted: May gives 31 + 9, to 9 June, and April 30 +
// 10, to 10 May.
Period monthPeriod(const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    const QDate next = firstOfNextMonth(first);
    return {first, QDate(next.year(), next.month(), kDays - monthLength(day.year(), day.month()))};
}

Period previousMonthPeriod(const QDate& current) {
    // Built on day 1, so that going back from 31 March cannot produce a day February does not
    // have; January goes to December of the year before.
    const QDate first = current.month() == 1 ? QDate(current.year() - 1, 12, 1) : QDate(current.year(), current.month() - 1, 1);
    return periodToNinth(first);
}

Period nextMonthPeriod(const QDate& current) {
    return periodToNinth(firstOfNextMonth(QDate(current.year(), current.month(), 1)));
}

// Column 35 in May is past the 31 days, so it stands for 4 June.
QDate dayHeaderDate(int k, const QDate& current) {
    const int n = monthLength(current.year(), current.month());
    if (k <= n) return QDate(current.year(), current.month(), k);
    const QDate next = firstOfNextMonth(QDate(current.year(), current.month(), 1));
    return QDate(next.year(), next.month(), k - n);
}

QString monthCaption(const QDate& day) { return regionalLocale().toString(day, QStringLiteral("MMMM yyyy")); }

std::array<DayColumn, kDays + 1> dayHeader(const QDate& from) {
    std::array<DayColumn, kDays + 1> out;
    // Called before the weekday names are read in the loop below; keep that order.
    VetGiorniFestivi(from);
    const int length = monthLength(from.year(), from.month());
    const QString sunday = parolaChiave(QStringLiteral("Dom")), monday = parolaChiave(QStringLiteral("Lun"));
    for (int c = 1; c <= kDays; ++c) {
        DayColumn& d = out[c];
        d.number = c <= length ? c : c - length;
        d.weekday = VetGiorniSettimana()[c];
        // Sundays and Mondays are recognised by their text, so the weekday names and these
        // keywords must come in the same language.
        d.sunday = d.weekday == sunday;
        d.monday = d.weekday == monday;
    }
    return out;
}

PlannerPage pageOf(const PlannerMatrix& m, int page, const QDate& today, const PlannerPalette& palette,
                   const std::function<QString(qint32)>& fileNumber) {
    using namespace grid;
    PlannerPage out;
    const int first = (page - 1) * kRowsPerPage + 1, beyond = first + kRowsPerPage;
    const int used = m.usedRows();
    const QString word = parolaChiave(QStringLiteral("Prenotazione"));
    const QString tipWord = parolaChiave(QStringLiteral("Codice Prenotazione N°"));
    int p = 0;
    for (int r = std::max(first, 1); r <= used && r < beyond; ++r) {
        ++p;
        const PlannerRow& row = m.row(r);
        const QString label = row.label.left(16);
        PlannerLine line{label, label, TopPrimaRiga + 10 + (p - 1) * AltezzaRiga, row.room};
        bool booked = false, inHouse = false;
        // The first checked-in booking of the line gives the left caption its guest name; a line
        // with only arrivals gets the booking word instead, and one without bookings keeps the
        // plain label.
        for (int c = 1; c <= kDays && !inHouse; ++c) {
            const PlannerBooking* b = m.cell(r, c);
            if (!b) continue;
            booked = true;
            if (b->checkedIn) {
                line.leftCaption = CercaNumeroStanza(b->room) + QStringLiteral(" - ") + b->name;
                inHouse = true;
            }
        }
        if (booked && !inHouse) line.leftCaption = label + QStringLiteral(" - ") + word;
        out.lines.push_back(line);

        for (int c = 1; c <= kDays;) {
            const PlannerBooking* b = m.cell(r, c);
            if (!b) {
                ++c;
                continue;
            }
            PlannerBar bar;
            bar.row = p;
            bar.column = c;
            bar.element = (p - 1) * kDays + c;
            bar.code = b->code;
            bar.length = 1;
            bar.clash = m.cellAt(r, c).clash;
            for (int j = c + 1; j <= kDays; ++j) {
                const PlannerBooking* next = m.cell(r, j);
                if (!next) continue;
                // Another booking ends the bar. If B took nights 3 and 4 of A's nights 1 to 5, the
                // line shows A, B and A again as three bars.
                if (next->code != b->code) break;
                ++bar.length;
                bar.clash = bar.clash || m.cellAt(r, j).clash;
            }
            bar.name = b->name;
            bar.colour = bookingColour(b->checkedIn, b->start, b->end, b->option, today, palette);
            // Bars start 48% into their first column, so a full-width bar at the right edge would
            // run past the grid. From column 38 with three nights, 2.5 columns end it at 39.98 of
            // 40.
            const double columns = c + bar.length >= kDays ? bar.length - 0.5 : bar.length;
            bar.width = static_cast<int>(std::lround(columns * LarghezzaColonna));
            bar.left = LeftGriglia + (c - 1) * LarghezzaColonna + LarghezzaColonna * 48 / 100;
            bar.top = TopPrimaRiga + (p - 1) * AltezzaRiga;
            bar.height = AltezzaRiga - 20;
            bar.toolTip = tipWord + QLatin1Char(' ') + (fileNumber ? fileNumber(b->code) : QString()) + QStringLiteral(" - ") + b->name;
            out.bars.push_back(bar);
            c += bar.length;
        }
    }
    return out;
}

// With all 200 lines used the first free line counts as 201, so page 7 (196) moves on to page 8
// while page 8 (224) stays.
int nextPage(const PlannerMatrix& m, int page) {
    const int firstFree = m.usedRows() + 1;  // 201 when every line is used
    return firstFree >= page * kRowsPerPage ? page + 1 : page;
}

// Walks the first roomCount lines of the matrix, whatever they hold. Three nights of an arriving
// booking with 2 adults and 1 child add 1 to booked and 3 to the arriving guests, but count on
// each of the 3 days in confermate and disponibili.
PlannerTotals computeTotals(const PlannerMatrix& m, int roomCount) {
    PlannerTotals t;
    const int rooms = std::min(std::max(roomCount, 0), kRows);
    for (int d = 1; d <= kDays; ++d) t.disponibili[d] = roomCount;
    t.free = roomCount;
    std::optional<qint32> remembered;
    for (int r = 1; r <= rooms; ++r) {
        ++t.rooms;
        for (int d = 1; d <= kDays; ++d) {
            const PlannerBooking* b = m.cell(r, d);
            if (!b) continue;
            // The code last met is carried across nights and lines, so a booking running on is
            // counted once. It starts empty, so the first booking found always counts.
            if (remembered != b->code) {
                remembered = b->code;
                const int guests = b->persons + b->children + b->infants;
                if (!b->checkedIn) {
                    ++t.booked;
                    t.guestsArriving += guests;
                    t.adultsArriving += b->persons;
                    t.childrenArriving += b->children;
                    t.infantsArriving += b->infants;
                    if (b->hasOption()) {
                        // Falls on the first night met only, unlike confermate, which counts every
                        // night.
                        ++t.opzionate[d];
                        ++t.optioned;
                    }
                } else {
                    ++t.occupied;
                    // Only guests already in house reduce the free rooms; arrivals lower the
                    // per-day figures alone.
                    --t.free;
                    t.guestsIn += guests;
                    t.adultsIn += b->persons;
                    t.childrenIn += b->children;
                    t.infantsIn += b->infants;
                }
            }
            ++t.confermate[d];
            --t.disponibili[d];
        }
    }
    return t;
}

// The order matters: the captions for adults, children and infants appear twice, first for guests
// in house and then for arrivals, and only their place tells them apart.
QStringList PlannerTotals::panels() const {
    const auto panel = [](const QString& caption, int n) { return caption + QStringLiteral(": ") + QLocale().toString(n); };
    const auto kw = [](const char* k) { return parolaChiave(QString::fromUtf8(k)); };
    return {panel(kw("N° Stanze"), rooms),
            panel(kw("Occupate"), occupied),
            panel(kw("Prenotate"), booked),
            panel(kw("Opzionate"), optioned),
            panel(kw("Libere"), free),
            panel(QStringLiteral("PAX ") + kw("In Casa"), guestsIn),
            panel(kw("N° Adulti"), adultsIn),
            panel(kw("N° Bambini"), childrenIn),
            panel(kw("N° Infanti"), infantsIn),
            panel(QStringLiteral("PAX ") + Traduci(QStringLiteral("In arrivo")), guestsArriving),
            panel(kw("N° Adulti"), adultsArriving),
            panel(kw("N° Bambini"), childrenArriving),
            panel(kw("N° Infanti"), infantsArriving)};
}

}  // namespace planner
