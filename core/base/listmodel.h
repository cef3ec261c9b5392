#pragma once
// The rows of a report-style list view, kept apart from any widget so that routines and tests
// read and write them directly. Items and column headers count from 1, as the list view's own
// collections do; column 0 of an item is its Text, column k its SubItems(k).
#include "core/base/wincolor.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace ctlerr {
constexpr int IndexOutOfBounds = 35600;
constexpr int KeyNotUnique = 35602;
constexpr int ElementNotFound = 35601;
}  // namespace ctlerr

struct ListColumn {
    QString Text;
    QString Key;
    int Width = 1440;    // twips; 0 hides the column
    int Alignment = 0;   // 0 left, 1 right, 2 centre
    bool Hidden = false;
    int Icon = 0;        // image of the header image list (column sort marks 3 and 4); 0 none
    int WholeCells = 0;  // px its widest cell needs, when it is to show its cells whole: the list gives it no less
    bool visible() const { return !Hidden && Width > 0; }
};

struct ListItem {
    QString Text;
    QString Key;
    QString Tag;
    WinColor ForeColor = syscolor::WindowText;
    bool Bold = false;
    bool Checked = false;
    bool Selected = false;
    std::map<int, WinColor> cellForeColor;  // by column (0 = Text), over ForeColor
    QVariant Value;  // what the row stands for, typed (a sale's line): copied with the row, never shown

    QString SubItems(int k) const { return k >= 1 && k <= subItems_.size() ? subItems_[k - 1] : QString(); }
    void setSubItems(int k, const QString& text);
    QString cell(int column) const { return column == 0 ? Text : SubItems(column); }
    void setCell(int column, const QString& text);
    WinColor cellColor(int column) const;

private:
    QStringList subItems_;
};

// The font a view shows the list in; an empty name leaves the view's own font.
struct ListFont {
    QString Name;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
};

// The rows a quick search saved from its own list, and the search typed over them.
struct ListSearchState {
    std::vector<ListItem> savedRows;
    bool hasSaved = false;   // savedRows holds a copy taken from this list
    QString TestoCerca;      // the search text
    bool ListaSalvata = false;  // a copy was saved and the full list has not been put back yet
};

class ListModel {
public:
    QString Name;  // the list control's name (the view's object name)
    ListFont Font;
    ListSearchState search;

    // Column headers, 1-based.
    ListColumn& addColumn(const QString& text, int widthTwips = 1440, int alignment = 0);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    ListColumn& column(int k);
    const ListColumn& column(int k) const;
    void clearColumns();

    // List items, 1-based. index 0 appends; a duplicate non-empty key is an error (35602).
    ListItem& add(const QString& text = QString(), int index = 0, const QString& key = QString());
    int count() const { return make_ ? onDemandCount_ : static_cast<int>(items_.size()); }
    ListItem& item(int i);  // 35600 when out of range
    const ListItem& item(int i) const;
    ListItem& item(const QString& key);  // 35601 when no item has the key
    void remove(int i);
    void clear();
    // Replaces every item at once (one change notice); keys are taken as they are.
    void setItems(std::vector<ListItem> items);
    const std::vector<ListItem>& items() const {
        makeAll();
        return items_;
    }
    // Rows made when first asked for (a view shows a year's list a screen at a time): the list
    // has count rows, made in blocks of kOnDemandBlock by make(first, n) (first from 1; missing
    // rows are left empty), each block once. What needs every row (items(), add, remove, sort, a
    // key look-up) makes the rest first; clear() and setItems() forget the maker. One change notice.
    static constexpr int kOnDemandBlock = 256;
    using RowMaker = std::function<std::vector<ListItem>(int first, int n)>;
    // A reading of every row in one pass (one query), in the list's order: each row given to row
    // with its place (from 1, rising; a place it skips is an empty row).
    using RowReader = std::function<void(const std::function<void(int place, const ListItem& item)>& row)>;
    void setRowsOnDemand(int count, RowMaker make, RowReader read = {});
    bool rowsOnDemand() const { return bool(make_); }
    int rowsMade() const;  // the rows made so far
    // Every row, first to last, to f (a print, a sum). Of a list on demand the rows made so far are
    // given as they stand and the others made for f alone and let go, through the list's reader
    // when it has one, else a block at a time: the list stays on demand.
    void eachRow(const std::function<void(const ListItem&)>& f) const;
    // The same for a reading that needs only some cells (0 the text, then the sub-items): a list on
    // demand whose reader can make only those cells makes them alone; the others may be empty.
    using CellsReader = std::function<void(const std::vector<int>& cells, const std::function<void(int place, const ListItem& item)>& row)>;
    void eachRow(const std::function<void(const ListItem&)>& f, const std::vector<int>& cells) const;
    // A reader of some cells for the rows on demand, set after setRowsOnDemand (which forgets it).
    void setCellsReader(CellsReader read);
    // A row of such a reading given by what each cell is made of: key(c) the bytes of the stored
    // values cell c is made of (within one reading, two rows that give a cell the same key give it
    // the same text), valid until the next row; text(c) the cell's text.
    class KeyedRow {
    public:
        virtual std::string_view key(int cell) const = 0;
        virtual QString text(int cell) const = 0;

    protected:
        ~KeyedRow() = default;
    };
    // A reading of some cells that gives each row in its place as a keyed row, or, for a row it
    // has only as a list row (read by its key), as that row.
    using KeyedRowSink = std::function<void(int place, const KeyedRow* keyed, const ListItem* item)>;
    using KeyedCellsReader = std::function<void(const std::vector<int>& cells, const KeyedRowSink& row)>;
    void setKeyedCellsReader(KeyedCellsReader read);
    // Every row, first to last, to f: a row this list made already, or one the reading skips, as
    // a list row (keyed null); the others as the keyed reader gives them (a year's print writes
    // its cells without making its rows). False, and nothing given, when the list has no such reader.
    bool eachKeyedRow(const std::function<void(const KeyedRow* keyed, const ListItem* item)>& f, const std::vector<int>& cells) const;
    // This list's rows, each copy(source's row): made at once from a list of made rows; of a list on
    // demand, on demand too, through its maker and readers (the rows it made so far copied now), and
    // copy is kept with them, so it must hold nothing by reference. keepsAskedCells: copy keeps
    // every cell a reading of some cells asks this list for (it leaves out only cells none asks),
    // so that such a reading (a year's print) takes the source's rows as they come, uncopied.
    void setRowsFrom(const ListModel& source, const std::function<ListItem(const ListItem&)>& copy, bool keepsAskedCells = false);
    int selectedIndex() const;  // first selected item, 0 when none
    void select(int i, bool notice = true);  // 0 clears the selection; notice: tell the views

    bool Checkboxes = false;
    QString ColumnHeaderIcons;  // image list of the column headers; empty: none
    bool Sorted = false;
    int SortKey = 0;      // column of the sort
    bool SortDescending = false;

    // Sorts by SortKey as text, letter case and accents set aside (the tables' text order); stable.
    void sort();

    // Views listen here; routines that edit items in place call changed() when done.
    void changed();
    int subscribe(std::function<void()> f);
    // A listener told of an appended item apart (row, 1-based, the item added at the end) from
    // any other change (row 0): a view adds the row instead of building itself again, so that a
    // list filled item by item costs its length, not its square.
    int subscribeRows(std::function<void(int appendedRow)> f);
    void unsubscribe(int id);

private:
    void checkIndex(int i) const;

    std::vector<ListColumn> columns_;
    std::vector<ListItem> items_;
    // Rows on demand: their maker, count and the blocks made (by block number).
    RowMaker make_;
    int onDemandCount_ = 0;
    mutable std::map<int, std::vector<ListItem>> blocks_;
    ListItem& madeItem(int i) const;
    const ListItem* madeRow(int i) const;  // the row made at i, nullptr when not made yet
    void makeAll() const;
    void notify(int appendedRow);

    std::map<int, std::function<void(int)>> listeners_;
    int nextListener_ = 1;
    RowReader read_;  // of the rows on demand, when given
    CellsReader readCells_;  // of some of their cells, when given
    KeyedCellsReader readKeyed_;  // of some of their cells by their keys, when given
    void eachRead(const RowReader& read, const std::function<void(const ListItem&)>& f) const;
    // Every place once, in order: those read gives, as it gives them (a row made already as made),
    // and those it skips as made, or empty.
    void eachInPlace(const std::function<void(const KeyedRowSink&)>& read, const std::function<void(const KeyedRow*, const ListItem*)>& f) const;
};
