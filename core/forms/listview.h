#pragma once
// The report-style list view: a widget over a ListModel. The model may be the view's own or one
// shared with other code; the view follows its changes, shows the model's font, gives the model
// its object name, and writes a column width the user drags back into the model.
#include "core/base/listmodel.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QTreeView>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The column-header image list of the main window: 1 text column, 2 number column, 3 sorted
// ascending, 4 sorted descending, 5 date column. A list shows it when its ColumnHeaderIcons is set.
constexpr int kHeaderIcons = 5;
QIcon ListaIconeIntestazione(int k);

class ListModelAdapter : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModelAdapter(ListModel* model, QObject* parent = nullptr);
    ~ListModelAdapter() override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void refresh();

    // A list on demand filled as it is scrolled: the view is given its first rows, and more each
    // time it scrolls to the last it was given (as many again), or when a row further on is
    // selected. A view lays out every row it is given (a year's million lines held a record each
    // of tens of megabytes): it lays out only those a person scrolled to. Other lists are given whole.
    static constexpr int kFirstShownRows = 10000;
    void setFilledAsScrolled(bool on);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void showUpTo(int row);  // from 1: the view given the rows up to row at least
    // Whether the last reset gave another list from its first rows (asked once).
    bool takeRestarted() { return std::exchange(restarted_, false); }

private:
    // Whether the list is given in part: set at each reset (a list on demand made whole since,
    // with no notice, keeps its rows given as they were).
    void setLimited() { limited_ = filledAsScrolled_ && model_->rowsOnDemand() && model_->count() > kFirstShownRows; }
    int shown() const { return limited_ ? std::min(shown_, model_->count()) : model_->count(); }
    ListModel* model_;
    int subscription_;
    bool filledAsScrolled_ = false, limited_ = false, restarted_ = false;
    int shown_ = kFirstShownRows;  // the rows given, when limited
    int countShown_ = -1;  // the count the rows given were of
};

class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);  // with a model of its own
    ListView(ListModel* shared, QWidget* parent);
    ~ListView() override;

    ListModel& model() { return *model_; }
    const ListModel& model() const { return *model_; }
    void refresh();  // after items were edited in place
    // See ListModelAdapter::setFilledAsScrolled.
    void setFilledAsScrolled(bool on);

    // See openSelectedRowOnTap below.
    void setTapOpensSelectedRow(bool on);

    // A list that chooses whole rows brings a row into view (a touched row, a row a search found)
    // by moving up or down, never sideways: its first columns stay in view where the user left them.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void ItemClick(int index);  // 1-based

protected:
    // A hidden view (a tab not shown, a window still loading) lays out its rows when it is shown:
    // laying out walks every row, and a year's lists on the tabs nobody opens cost a window's
    // opening that much each time their columns were sized.
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void init();
    void syncColumns();
    void showColumnWidths();  // the model's widths as columnWidthsShown gives them
    void syncSelectionFromModel();

    std::unique_ptr<ListModel> own_;
    ListModel* model_;
    ListModelAdapter* adapter_;
    bool syncing_ = false;
    bool sizing_ = false;  // the view itself is setting section sizes
    bool geometriesPending_ = false;  // asked for while hidden
};

// A list or tree whose rows open on a double click: on a touch station (the on-screen keyboard on)
// a finger's two taps rarely land as one, so there a tap on the row already selected opens it
// (the view's doubleClicked), and a double click counts as two taps, so the row opens once. Not
// set by default: a list whose double click changes the row in place keeps the mouse's rule.
void openSelectedRowOnTap(QAbstractItemView* view, bool on = true);

// The widths a list shows its columns in. Each column narrower than its heading (as the header's
// font draws it) is shown wide enough to hold it, in every language: the stored widths were made
// for another font or for shorter headings. What the widening adds beyond the list's room (or
// beyond the stored widths' total, where those already ran past it) is taken from the widest text
// (left-aligned) column, then the next, never below its own heading, so the last column stays in
// view. The stored widths stay the model's: only a border the user drags changes them. A column
// under 5 px wide is out of sight by design and stays so.
struct ShownColumn {
    int stored = 0;   // px
    int heading = 0;  // px the heading needs
    bool text = false;
};
std::vector<int> columnWidthsShown(const std::vector<ShownColumn>& columns, int room);

// Each of the given shown columns (counted from 1) narrower than its widest cell, as the list's
// font draws it, widened to hold it whole: a date or a number cut short reads as another one.
// The list keeps them that wide when it makes room for its headings (ListColumn.WholeCells), on a
// window shrunk to its screen too. Columns hidden (no width) stay hidden.
void widenColumnsToCells(ListView* list, std::initializer_list<int> columns);
