/*
 * Reorders the rows of a list by one column, exchanging pairs of rows through SortableRows so that
 * the same routines serve plain texts and list models. A header click enters at OrdinaLista_Icona,
 * which turns the order and the icon round, then leaves text columns to the list's own sort and
 * hands the others to sortRowsByColumn. OrdinaListaNumerica leads to the descending numeric sort
 * instead. Sort keys are read once, before any row moves, so the bookkeeping must follow each
 * exchange of rows.
 */
#include "core/lists/listsort.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "platform/apperror.h"

#include <algorithm>
#include <numeric>

qint16 TipoColonnaLista[51] = {};

namespace {

constexpr int kIndexOutOfBounds = 35600;

// firstColumn is the lowest column the caller accepts: with 2, column 1 is refused.
void checkColumns(int column, int columnCount, int firstColumn) {
    if (column < firstColumn || column > columnCount || columnCount > kMaxSortColumns)
        throw AppError(kIndexOutOfBounds, "Index out of bounds");
}

}  // namespace

QString TextRows::cell(int row, int column) const {
    const QStringList& r = rows_.at(row - 1);
    // Rows may be shorter than the column count; a cell they lack reads as empty.
    return column >= 1 && column <= r.size() ? r[column - 1] : QString();
}

void TextRows::swapRows(int a, int b, int columnCount) {
    QStringList& ra = rows_.at(a - 1);
    QStringList& rb = rows_.at(b - 1);
    // Short rows are padded before the exchange. With rows of 2 and 4 cells and columnCount 3, the
    // shorter grows to 3, cells 1 to 3 change places and the fourth stays.
    const int n = std::min<int>(columnCount, std::max(ra.size(), rb.size()));
    while (ra.size() < n) ra << QString();
    while (rb.size() < n) rb << QString();
    for (int c = 0; c < n; ++c) std::swap(ra[c], rb[c]);
}

QStringList TextRows::column(int c) const {
    QStringList out;
    for (int r = 1; r <= rowCount(); ++r) out << cell(r, c);
    return out;
}

double sortValue(const QString& cell, int kind) {
    if (kind == sortkind::Number) {
        if (!isRegionalNumber(cell)) return 0;
        try {
            return readRegionalNumber(cell);
        } catch (const AppError&) {
            return 0;
        }
    }
    try {
        // Day numbers turn the comparison of dates into one of plain numbers, exact in a double.
        return static_cast<double>(readRegionalDate(cell).toJulianDay());
    } catch (const AppError&) {
        return static_cast<double>(QDate(2000, 1, 1).toJulianDay());
    }
}

void sortRowsByColumn(SortableRows& rows, int column, int columnCount, int kind, bool ascending) {
    checkColumns(column, columnCount, 1);
    const int n = rows.rowCount();
    if (kind == sortkind::Text) {
        // A stable sort of the texts, then the rows moved into that order by swaps.
        std::vector<QString> keys;
        for (int r = 1; r <= n; ++r) keys.push_back(rows.cell(r, column));
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = keys[a].compare(keys[b], Qt::CaseInsensitive);
            // Descending reverses the test and not the finished order, so equal texts keep their
            // order both ways.
            return ascending ? c < 0 : c > 0;
        });
        std::vector<int> at(n), where(n);  // at[p]: original row now at p; where[o]: position of o
        std::iota(at.begin(), at.end(), 0);
        std::iota(where.begin(), where.end(), 0);
        for (int p = 0; p < n; ++p) {
            // Finds where the row meant for p stands now. For C, A, B the order is 1, 2, 0: p 0
            // swaps with 1, giving A, C, B; p 1 swaps with 2, giving A, B, C; p 2 is already
            // right.
            const int q = where[order[p]];
            if (q == p) continue;
            rows.swapRows(p + 1, q + 1, columnCount);
            std::swap(at[p], at[q]);
            where[at[p]] = p;
            where[at[q]] = q;
        }
        return;
    }
    if (kind != sortkind::Date && kind != sortkind::Number) return;
    std::vector<double> v;
    for (int r = 1; r <= n; ++r) v.push_back(sortValue(rows.cell(r, column), kind));
    for (int a = 1; a < n; ++a) {
        double best = v[a - 1];
        // 0 means that no later row is better, as rows are counted from 1 and i starts at 2.
        int chosen = 0;
        for (int i = a + 1; i <= n; ++i) {
            // The strict test picks the first of equal values. Equal rows can still change order,
            // because the displaced row jumps over them: 2a, 2b, 1 becomes 1, 2b, 2a.
            if (ascending ? v[i - 1] < best : v[i - 1] > best) {
                chosen = i;
                best = v[i - 1];
            }
        }
        if (chosen) {
            rows.swapRows(a, chosen, columnCount);
            std::swap(v[a - 1], v[chosen - 1]);
        }
    }
}

void sortRowsDescendingNumeric(SortableRows& rows, int column, int columnCount) {
    checkColumns(column, columnCount, 2);
    const int n = rows.rowCount();
    std::vector<double> v;
    for (int r = 1; r <= n; ++r) v.push_back(FormattaNumero(rows.cell(r, column), false));
    for (int a = 1; a < n; ++a)
        for (int i = a + 1; i <= n; ++i)
            if (v[a - 1] < v[i - 1]) {
                // For 1, 3, 5 the first pass gives 3, 1, 5 and then 5, 1, 3; the second gives 5,
                // 3, 1. The value is swapped along with its row, or later comparisons would use
                // the wrong one.
                rows.swapRows(a, i, columnCount);
                std::swap(v[a - 1], v[i - 1]);
            }
}

int ListModelRows::rowCount() const { return list_.count(); }

// The model counts rows from 1 but cells from 0.
QString ListModelRows::cell(int row, int column) const { return list_.item(row).cell(column - 1); }

void ListModelRows::swapRows(int a, int b, int columnCount) {
    Q_UNUSED(columnCount);
    // Exchanges the items without telling the list, so the callers call changed() when the sort
    // ends.
    std::swap(list_.item(a), list_.item(b));
}

namespace {
void logSortError(const QString& windowName) {
    TracciaErrore(currentError(), QStringLiteral("Mod.funzioni"),
                  QStringLiteral(" Call.") + windowName + QStringLiteral("-->OrdinaLista_Icona"));
}
}  // namespace

void OrdinaLista_Icona(const QString& windowName, ListModel& list, int column, int columnCount, int kind,
                       bool ascending) {
    try {
        if (list.SortDescending) {
            list.SortDescending = false;
            list.column(column).Icon = 3;
        } else {
            list.SortDescending = true;
            list.column(column).Icon = 4;
        }
        // Guards the table lookup below, whose indexes run from 0 to 50.
        if (column < 0 || column >= kMaxSortColumns) throw AppError(9, "Subscript out of range");
        if (TipoColonnaLista[column] == sortkind::Text) {
            list.SortKey = column - 1;
            list.sort();
            return;
        }
        ListModelRows rows(list);
        try {
            // A column not marked as text in the table must not be sorted as text here, so that
            // kind is turned into one that moves nothing.
            sortRowsByColumn(rows, column, columnCount, kind == sortkind::Text ? sortkind::None : kind, ascending);
        } catch (...) {
            // Rows swapped before the failure stay swapped, so the list is told of the change
            // before the error goes on to be logged.
            list.changed();
            throw;
        }
        list.changed();
    } catch (...) {
        logSortError(windowName);
    }
}

void OrdinaListaNumerica(const QString& windowName, ListModel& list, int column, int columnCount) {
    try {
        ListModelRows rows(list);
        try {
            sortRowsDescendingNumeric(rows, column, columnCount);
        } catch (...) {
            list.changed();
            throw;
        }
        list.changed();
    } catch (...) {
        logSortError(windowName);
    }
}
