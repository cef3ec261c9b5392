#pragma once
// What the planner shows, worked out from the matrix: the period of a month and its moves, the
// day header, one page of room lines with their bars, and the totals. Geometry is in twips of
// the planner's grid; the window scales it to its screen.
#include "hotel/planner/plannermatrix.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace planner {

namespace grid {
constexpr int LeftGriglia = 2040, TopGriglia = 1200, LarghezzaColonna = 430, AltezzaRiga = 230;
constexpr int RightGriglia = LeftGriglia + kDays * LarghezzaColonna;      // 19240
constexpr int TopPrimaRiga = TopGriglia + 1200;                            // 2400
constexpr int BottomGriglia = TopPrimaRiga + kRowsPerPage * AltezzaRiga;   // 8840
constexpr int HeaderPitch = 240;
}  // namespace grid

// Days of a month, February by the calendar's own rule (2100 has 28), as the grid's dates run.
int monthLength(int year, int month);

struct Period {
    QDate from, to;
    bool operator==(const Period&) const = default;
};
// The period of the whole grid for the month of day: its first day to the date of column 40.
Period monthPeriod(const QDate& day);
// The month buttons: the first of the month before (after) the month of current, to the 9th of
// the month after that.
Period previousMonthPeriod(const QDate& current);
Period nextMonthPeriod(const QDate& current);
// The date of day header k (1..40) when the grid shows the month of current; invalid when the
// day is none (29 February 2100).
QDate dayHeaderDate(int k, const QDate& current);
// "mmmm yyyy" in the system's month names.
QString monthCaption(const QDate& day);

// The day header of the month that from falls in.
struct DayColumn {
    int number = 0;
    QString weekday;
    bool sunday = false;    // painted yellow (65535), else light red (12632319)
    bool monday = false;    // its line is solid, else dotted
};
std::array<DayColumn, kDays + 1> dayHeader(const QDate& from);
constexpr qint32 kSundayColour = 65535, kWeekdayColour = 12632319;

// One page of the grid.
struct PlannerBar {
    int element = 0;        // (page row - 1) * 40 + column: the bar's cell element
    int row = 0, column = 0, length = 0;
    qint32 code = 0;
    QString name, toolTip;
    qint32 colour = 0;
    bool clash = false;     // a booking of the line overlaps another
    int left = 0, top = 0, width = 0, height = 0;
};
struct PlannerLine {
    QString leftCaption, rightCaption;
    int top = 0;
    qint32 room = 0;
};
struct PlannerPage {
    std::vector<PlannerLine> lines;   // page rows 1.. in order
    std::vector<PlannerBar> bars;
};
// fileNumber gives the practice number of a booking for its tool-tip.
PlannerPage pageOf(const PlannerMatrix& m, int page, const QDate& today, const PlannerPalette& palette,
                   const std::function<QString(qint32)>& fileNumber);
// The page that the next-page button moves to (page itself when there is none).
int nextPage(const PlannerMatrix& m, int page);

// The totals of the 40 days (rows 1..roomCount) and of the whole window.
struct PlannerTotals {
    std::array<int, kDays + 2> confermate{}, opzionate{}, disponibili{};
    int rooms = 0, occupied = 0, booked = 0, optioned = 0, free = 0;
    int guestsIn = 0, adultsIn = 0, childrenIn = 0, infantsIn = 0;
    int guestsArriving = 0, adultsArriving = 0, childrenArriving = 0, infantsArriving = 0;
    // The texts of the 13 status-bar panels.
    QStringList panels() const;
};
PlannerTotals computeTotals(const PlannerMatrix& m, int roomCount);

}  // namespace planner
