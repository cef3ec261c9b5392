#pragma once
// Column sorting of report-style lists: the column-click sort (text, date, number; each click
// reverses the order) and the descending numeric sort of the dishes-sold report. Rows move by
// swapping their cells, so a row keeps its texts together.
#include <QString>
#include <QStringList>
#include <vector>

class ListModel;

// Sort kinds of list columns by position (1 text, 2 date, 3 number, 0 not sortable); index 0 is
// not used. Column-click handlers clear entries 1 to 50, set their own columns and sort.
extern qint16 TipoColonnaLista[51];
namespace sortkind {
constexpr int None = 0, Text = 1, Date = 2, Number = 3;
}
constexpr int kMaxSortColumns = 51;

// The rows of a list as the sort sees them; rows and columns count from 1.
class SortableRows {
public:
    virtual ~SortableRows() = default;
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
    // Exchanges the cells 1 .. columnCount of two rows.
    virtual void swapRows(int a, int b, int columnCount) = 0;
};

// Rows of text, for routines that sort outside a list view.
class TextRows : public SortableRows {
public:
    explicit TextRows(std::vector<QStringList> rows) : rows_(std::move(rows)) {}
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QString cell(int row, int column) const override;
    void swapRows(int a, int b, int columnCount) override;
    const std::vector<QStringList>& rows() const { return rows_; }
    QStringList column(int c) const;

private:
    std::vector<QStringList> rows_;
};

// The value a cell sorts by: a number in the station's notation (0 when it is none), or a date in
// its short form as a day number (1 January 2000 when it is none).
double sortValue(const QString& cell, int kind);

// Sorts by the column: kind 1 as text ignoring case (equal texts keep their order), kinds 2 and 3
// by value with the selection sort (the first smallest, or largest, row of the rest is swapped
// into place); any other kind moves nothing. Throws AppError 35600 for a column beyond the
// columns or more than 51 columns.
void sortRowsByColumn(SortableRows& rows, int column, int columnCount, int kind, bool ascending);

// Descending by the numbers of the column (FormattaNumero), swapping a row as soon as a later
// row holds a larger number. Column 1 or a column beyond the columns throws AppError 35600.
void sortRowsDescendingNumeric(SortableRows& rows, int column, int columnCount);

// The rows of a list model; a swap moves whole items (texts, key, tag, colours) together.
class ListModelRows : public SortableRows {
public:
    explicit ListModelRows(ListModel& list) : list_(list) {}
    int rowCount() const override;
    QString cell(int row, int column) const override;
    void swapRows(int a, int b, int columnCount) override;

private:
    ListModel& list_;
};

// The column-click sort: reverses the list's sort order and marks the clicked column's header
// (icon 3 ascending, 4 descending), then sorts by the column: as text by the list's own sort when
// TipoColonnaLista says 1, otherwise by kind (2 date, 3 number; any other kind moves nothing).
// ascending is the list's order before the click (descending gives true). Errors are logged
// ("Mod.funzioni", " Call.<window>-->OrdinaLista_Icona") and end the sort.
void OrdinaLista_Icona(const QString& windowName, ListModel& list, int column, int columnCount, int kind,
                       bool ascending);

// Sorts the list in descending order of the numbers of a column (2 or later); errors as above.
void OrdinaListaNumerica(const QString& windowName, ListModel& list, int column, int columnCount);
