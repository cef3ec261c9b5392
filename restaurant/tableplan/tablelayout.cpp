/*
 * Moves table layouts between the plan window, the TabellaTavoli columns and computed
 * arrangements. Current and default layout are two column sets of the same row: ConfermaPosDim
 * fills either from the buttons, and AggiornaDispoDefault copies default over current.
 * applyUniformSize writes both sets, taking its places from uniformLayout, which only computes, as
 * distributedPlaces does. All measures are twips.
 */
#include "restaurant/tableplan/tablelayout.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "core/forms/twips.h"
#include "platform/unitofwork.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>

namespace {

const QString kFunzioni = QStringLiteral("Funzioni");

constexpr double kPlanArea = 71488000;
// The band the rows are laid in: left edge 120, right limit 10800, from top 2640 down to 9240.
constexpr double kRowLeft = 120, kRowRight = 10800, kBandTop = 2640, kBandHeight = 6600;

}  // namespace

bool dropInBounds(float left, float top) { return left >= 200 && left <= 9640 && top >= 2600 && top <= 8200; }

// Each row is written on its own, so when a missing button ends the loop the tables before it keep
// their new values. The window draws tables higher by topShift, so the shift is added back: drawn
// at 2000 with a shift of 800, Top is stored as 2800.
void ConfermaPosDim(qint16 modo) {
    try {
        TablePlanForm& plan = tablePlanForm();
        const int shift = plan.topShift();
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ? ORDER BY rowid"),
                                    {plan.Label1->text()});
        std::vector<int> tables;
        while (q.next()) tables.push_back(q.value(0).toInt());
        // The numbers are collected and the reading ended before the first UPDATE changes the same
        // table.
        q.finish();
        if (modo != 0 && modo != 1) return;
        const QString sql = modo == 0 ? QStringLiteral("UPDATE TabellaTavoli SET Top = ?, Left = ?, altezza = ?, Lunghezza = ? "
                                                       "WHERE Sala = ? AND NumTavolo = ?")
                                      : QStringLiteral("UPDATE TabellaTavoli SET TopDefault = ?, LeftDefault = ?, "
                                                       "AltezzaDefault = ?, LunghezzaDefault = ? WHERE Sala = ? AND NumTavolo = ?");
        for (const int n : tables) {
            const TwipsRect r = twipsGeometry(plan.Command1.at(n));
            dbZorid.exec(sql, {r.top + shift, r.left, r.height, r.width, plan.Label1->text(), n});
        }
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("ConfermaPosDim"));
    }
}

// Changes the database only; the buttons on the window are not moved here.
void AggiornaDispoDefault() {
    try {
        dbZorid.exec(QStringLiteral("UPDATE TabellaTavoli SET Top = TopDefault, Left = LeftDefault, altezza = AltezzaDefault, "
                                    "Lunghezza = LunghezzaDefault WHERE Sala = ?"),
                     {tablePlanForm().Label1->text()});
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("AggiornaDispoDefault"));
    }
}

// The free area sets the gap. For 4 tables of 1000 x 1000, free is 67488000 and the gap sqrt(free)
// / 4, about 2054. Tables start at about 2174 and 5228; a third would pass 10800, so a row holds
// two.
std::optional<UniformLayout> uniformLayout(int n, double length, double height) {
    if (n <= 0 || length <= 0 || height <= 0) return std::nullopt;
    const double free = kPlanArea - n * length * height;
    if (free < 0) return std::nullopt;
    UniformLayout out;
    out.gap = std::sqrt(free) / n;
    const double g = out.gap;
    double x = g + kRowLeft;
    int r = 1;
    // A dry run that only counts rows, since the vertical gap needs the count first. The wrap
    // happens after a table is placed, so in the example the full second row opens a third: r = 3,
    // vgap = 6600 / 4 - 1000 = 650, firstTop = 3790.
    for (int k = 0; k < n; ++k) {
        x += g + length;
        if (x + length + g > kRowRight) {
            x = g + kRowLeft;
            ++r;
        }
    }
    out.rows = r;
    out.vgap = kBandHeight / (r + 1) - height;
    out.firstTop = kBandTop + (kBandHeight - r * height - (r - 1) * out.vgap) / 2;
    x = g + kRowLeft;
    double t = out.firstTop;
    // Must wrap by the same test as the counting loop, or the places would not match the rows. In
    // the example the second row lies at 3790 + 650 + 1000 = 5440.
    for (int k = 0; k < n; ++k) {
        out.places.push_back({x, t});
        x += g + length;
        if (x + length + g > kRowRight) {
            x = g + kRowLeft;
            t += out.vgap + height;
        }
    }
    return out;
}

// Rows are updated by rowid, in order of table number, so row k gets place k even when two rows
// share a number. Returning before the commit leaves the tables as they were. The fit is checked
// without inRows too, so a size too big for the plan area is refused in both cases.
std::optional<int> applyUniformSize(const QString& room, double length, double height, bool inRows) {
    platform::UnitOfWork uow(dbZorid);
    std::vector<qint64> rows;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT rowid FROM TabellaTavoli WHERE Sala = ? ORDER BY NumTavolo"), {room});
        while (q.next()) rows.push_back(q.value(0).toLongLong());
    }
    if (rows.empty()) return 0;
    const auto layout = uniformLayout(static_cast<int>(rows.size()), length, height);
    if (!layout) return std::nullopt;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (inRows) {
            const auto& p = layout->places[k];
            uow.exec(QStringLiteral("UPDATE TabellaTavoli SET altezza = ?, AltezzaDefault = ?, Lunghezza = ?, LunghezzaDefault = ?, "
                                    "Top = ?, TopDefault = ?, Left = ?, LeftDefault = ? WHERE rowid = ?"),
                     {height, height, length, length, p.top, p.top, p.left, p.left, rows[k]});
        } else {
            uow.exec(QStringLiteral("UPDATE TabellaTavoli SET altezza = ?, AltezzaDefault = ?, Lunghezza = ?, LunghezzaDefault = ? "
                                    "WHERE rowid = ?"),
                     {height, height, length, length, rows[k]});
        }
    }
    uow.commit();
    return static_cast<int>(rows.size());
}

// With equal tables of 1100 x 1000 a row runs from x = 240 to 9040, nine tables, as the wrap comes
// once x is beyond 8640. Rows start at 2760 and the fifth at 6760; the next, at 7760, is past
// 7560, so at most 45 places come back. The first table is placed without a check.
std::vector<std::pair<int, int>> distributedPlaces(const std::vector<TableSize>& sizes) {
    std::vector<std::pair<int, int>> out;
    int x = 240, y = 2760;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (k > 0) {
            if (x > 8640) {
                x = 240;
                y += sizes[k].height;
            } else {
                x += sizes[k].width;
            }
            if (y > 7560) break;
        }
        out.emplace_back(x, y);
    }
    return out;
}
