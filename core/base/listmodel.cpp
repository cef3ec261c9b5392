/*
 * Keeps a list's columns and rows and tells its listeners when they change. The rows are in one of
 * two states: with make_ empty they sit in items_; with make_ set, items_ is empty, onDemandCount_
 * gives the length and blocks_ holds the blocks made so far. Reading one row makes its block
 * through madeItem, while eachRow and eachKeyedRow pass over the rows and leave the list on
 * demand. Work that needs the whole vector calls makeAll first, which moves the list to the plain
 * state until a maker is set again.
 */
#include "core/base/listmodel.h"

#include "platform/apperror.h"
#include "platform/database.h"

#include <algorithm>
#include <numeric>

void ListItem::setSubItems(int k, const QString& text) {
    if (k < 1) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
    if (subItems_.size() < k) {  // the cells between stay empty
        // Room grows by doubling plus four, so filling a row cell by cell seldom reallocates: k =
        // 1 on an empty row asks for 5 places, then k = 6 asks for max(6, 10) + 4 = 14 if the
        // capacity was exactly 5.
        if (subItems_.capacity() < k) subItems_.reserve(std::max<qsizetype>(k, 2 * subItems_.capacity()) + 4);
        subItems_.resize(k);
    }
    subItems_[k - 1] = text;
}

void ListItem::setCell(int column, const QString& text) {
    if (column == 0) Text = text;
    else setSubItems(column, text);
}

WinColor ListItem::cellColor(int column) const {
    auto it = cellForeColor.find(column);
    return it == cellForeColor.end() ? ForeColor : it->second;
}

// The listeners run before the caller receives the reference, so fields set through it afterwards
// are not announced. The reference points into columns_ and lasts only until a later addColumn or
// clearColumns.
ListColumn& ListModel::addColumn(const QString& text, int widthTwips, int alignment) {
    ListColumn c;
    c.Text = text;
    c.Width = widthTwips;
    c.Alignment = alignment;
    columns_.push_back(c);
    changed();
    return columns_.back();
}

ListColumn& ListModel::column(int k) {
    if (k < 1 || k > columnCount()) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
    return columns_[k - 1];
}
const ListColumn& ListModel::column(int k) const {
    if (k < 1 || k > columnCount()) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
    return columns_[k - 1];
}

// The rows keep their cells and cell colours; only the headers go.
void ListModel::clearColumns() {
    columns_.clear();
    changed();
}

// Inserts before the item now at index. With 3 items, index 2 puts the new one second, while 0 and
// 4 both append. The listeners hear of the row while it holds just its text and key, before the
// caller can fill the other cells.
ListItem& ListModel::add(const QString& text, int index, const QString& key) {
    makeAll();
    if (index < 0 || index > count() + 1) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
    if (!key.isEmpty())
        for (const ListItem& it : items_)
            if (it.Key == key) throw AppError(ctlerr::KeyNotUnique, "Key is not unique in collection");
    ListItem item;
    item.Text = text;
    item.Key = key;
    const auto pos = index == 0 ? items_.end() : items_.begin() + (index - 1);
    // Worked out before the insert, since count() grows with it. Afterwards count() is the new
    // row's own place, which is what notify sends for an append.
    const bool appended = index == 0 || index == count() + 1;
    auto it = items_.insert(pos, std::move(item));
    notify(appended ? count() : 0);
    return *it;
}

void ListModel::checkIndex(int i) const {
    if (i < 1 || i > count()) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
}

// On demand, the reference points into a block in blocks_ and stays good while other blocks are
// made, but not past makeAll, which moves the rows out and drops the blocks.
ListItem& ListModel::item(int i) {
    checkIndex(i);
    return make_ ? madeItem(i) : items_[i - 1];
}
const ListItem& ListModel::item(int i) const {
    checkIndex(i);
    return make_ ? madeItem(i) : items_[i - 1];
}

// Makes the whole block around row i on first use. In a list of 600 rows, row 600 is in block 2,
// which starts at 513 and has min(256, 88) = 88 rows; the row is at offset 599 % 256 = 87. The
// caller must have checked i.
ListItem& ListModel::madeItem(int i) const {
    const int block = (i - 1) / kOnDemandBlock;
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        const int first = block * kOnDemandBlock + 1;
        const int n = std::min(kOnDemandBlock, onDemandCount_ - first + 1);
        std::vector<ListItem> rows = make_(first, n);
        // The maker may return fewer rows than asked; padding to n keeps the offset below within
        // the vector.
        rows.resize(size_t(n));
        it = blocks_.emplace(block, std::move(rows)).first;
    }
    return it->second[size_t((i - 1) % kOnDemandBlock)];
}

// Leaves the on-demand state without a notice, as the rows and their count stay the same to a
// reader. Blocks already made are moved, not made again, so edits and the selection in them
// survive.
void ListModel::makeAll() const {
    if (!make_) return;
    std::vector<ListItem> all;
    all.reserve(size_t(onDemandCount_));
    for (int first = 1; first <= onDemandCount_; first += kOnDemandBlock) {
        madeItem(first);
        for (ListItem& row : blocks_[(first - 1) / kOnDemandBlock]) all.push_back(std::move(row));
    }
    auto& self = const_cast<ListModel&>(*this);
    self.items_ = std::move(all);
    // Dropped only after the loop, which needs the maker and the count. From here count() and
    // item() look at items_.
    self.make_ = nullptr;
    self.read_ = nullptr;
    self.readCells_ = nullptr;
    self.readKeyed_ = nullptr;
    self.onDemandCount_ = 0;
    blocks_.clear();
}

void ListModel::setRowsOnDemand(int count, RowMaker make, RowReader read) {
    items_.clear();
    blocks_.clear();
    // A count of 0 or less gives a plain empty list, and the reader is then dropped along with the
    // maker.
    make_ = count > 0 ? std::move(make) : nullptr;
    read_ = make_ ? std::move(read) : nullptr;
    readCells_ = nullptr;
    readKeyed_ = nullptr;
    onDemandCount_ = make_ ? count : 0;
    changed();
}

// Only looks, so a pass over the list can prefer rows already made without filling blocks_.
const ListItem* ListModel::madeRow(int i) const {
    const auto it = blocks_.find((i - 1) / kOnDemandBlock);
    return it == blocks_.end() ? nullptr : &it->second[size_t((i - 1) % kOnDemandBlock)];
}

void ListModel::eachRead(const RowReader& reader, const std::function<void(const ListItem&)>& f) const {
    // The reader passed in may be read_ itself, which makeAll and clear() reset. The copy keeps
    // the running function alive if f brings that about.
    const RowReader read = reader;
    eachInPlace([&](const KeyedRowSink& row) { read([&](int place, const ListItem& item) { row(place, nullptr, &item); }); },
                [&](const KeyedRow*, const ListItem* item) { f(*item); });
}

// Gives f every place from 1 to count once. With 5 rows and a reading that gives 2 and 4, f gets 1
// from upTo(2), 2 as read, 3 from upTo(4), 4 as read, and 5 from the closing upTo(6).
void ListModel::eachInPlace(const std::function<void(const KeyedRowSink&)>& read, const std::function<void(const KeyedRow*, const ListItem*)>& f) const {
    const int count = onDemandCount_;
    const ListItem empty;
    int next = 1;
    const auto upTo = [&](int place) {  // the places the reading skipped: made, or empty
        for (; next < place; ++next) {
            const ListItem* made = madeRow(next);
            f(nullptr, made ? made : &empty);
        }
    };
    read([&](int place, const KeyedRow* keyed, const ListItem* item) {
        // Places must rise: one that repeats or comes late was already given to f, perhaps as
        // empty, and is dropped, as is one beyond the end.
        if (place < next || place > count) return;
        upTo(place);
        // A row made already wins over the one just read, since it may carry edits or the
        // selection. Otherwise f gets the keyed row or the list row, never both.
        if (const ListItem* made = madeRow(place)) f(nullptr, made);
        else f(keyed, keyed ? nullptr : item);
        ++next;
    });
    upTo(count + 1);
}

void ListModel::eachRow(const std::function<void(const ListItem&)>& f, const std::vector<int>& cells) const {
    // Without such a reader f gets full rows, so a caller must not count on the cells it did not
    // ask for being empty.
    if (!make_ || !readCells_) {
        eachRow(f);
        return;
    }
    const CellsReader read = readCells_;
    eachRead([&](const std::function<void(int, const ListItem&)>& row) { read(cells, row); }, f);
}

// On a list with no maker the reader is discarded, as after setRowsOnDemand with a count of 0.
void ListModel::setCellsReader(CellsReader read) { readCells_ = make_ ? std::move(read) : nullptr; }

void ListModel::setKeyedCellsReader(KeyedCellsReader read) { readKeyed_ = make_ ? std::move(read) : nullptr; }

bool ListModel::eachKeyedRow(const std::function<void(const KeyedRow*, const ListItem*)>& f, const std::vector<int>& cells) const {
    // Tested before f is called at all, so on false the caller can fall back to eachRow without
    // handling a row twice.
    if (!make_ || !readKeyed_) return false;
    const KeyedCellsReader read = readKeyed_;
    eachInPlace([&](const KeyedRowSink& row) { read(cells, row); }, f);
    return true;
}

void ListModel::eachRow(const std::function<void(const ListItem&)>& f) const {
    if (!make_) {
        for (const ListItem& row : items_) f(row);
        return;
    }
    const int count = onDemandCount_;
    if (read_) {
        eachRead(read_, f);
        return;
    }
    const RowMaker make = make_;
    for (int first = 1; first <= count; first += kOnDemandBlock) {
        if (const auto it = blocks_.find((first - 1) / kOnDemandBlock); it != blocks_.end()) {
            for (const ListItem& row : it->second) f(row);
            continue;
        }
        const int n = std::min(kOnDemandBlock, count - first + 1);
        // These rows are not put in blocks_: one block at a time is held and then let go, so a
        // long pass does not fill the list.
        std::vector<ListItem> rows = make(first, n);
        rows.resize(size_t(n));
        for (const ListItem& row : rows) f(row);
    }
}

// Everything is built from source before this list's own fields change, so source may even be this
// list. Rows made already are copied as they are now; later edits to them in source do not reach
// this list.
void ListModel::setRowsFrom(const ListModel& source, const std::function<ListItem(const ListItem&)>& copy, bool keepsAskedCells) {
    if (!source.make_) {
        std::vector<ListItem> rows;
        rows.reserve(source.items_.size());
        for (const ListItem& row : source.items_) rows.push_back(copy(row));
        setItems(std::move(rows));
        return;
    }
    RowMaker make = [make = source.make_, copy](int first, int n) {
        std::vector<ListItem> rows = make(first, n);
        // Rows the source's maker leaves out are not seen by copy; madeItem and eachRow pad them
        // with plain empty items.
        for (ListItem& row : rows) row = copy(row);
        return rows;
    };
    RowReader read;
    if (source.read_)
        read = [read = source.read_, copy](const std::function<void(int, const ListItem&)>& row) {
            read([&](int place, const ListItem& item) { row(place, copy(item)); });
        };
    std::map<int, std::vector<ListItem>> made;
    for (const auto& [block, rows] : source.blocks_) {
        std::vector<ListItem>& copies = made[block];
        copies.reserve(rows.size());
        for (const ListItem& row : rows) copies.push_back(copy(row));
    }
    CellsReader readCells;
    if (source.readCells_ && keepsAskedCells)
        readCells = source.readCells_;
    else if (source.readCells_)
        readCells = [readCells = source.readCells_, copy](const std::vector<int>& cells, const std::function<void(int, const ListItem&)>& row) {
            readCells(cells, [&](int place, const ListItem& item) { row(place, copy(item)); });
        };
    const int count = source.onDemandCount_;
    items_.clear();
    make_ = std::move(make);
    read_ = std::move(read);
    readCells_ = std::move(readCells);
    // A keyed row is not a ListItem and cannot go through copy, so the keyed reader is passed on
    // only when copy leaves the asked cells alone. Otherwise eachKeyedRow returns false here.
    readKeyed_ = keepsAskedCells ? source.readKeyed_ : nullptr;
    onDemandCount_ = count;
    blocks_ = std::move(made);
    changed();
}

// With 600 rows and blocks 0 and 2 made, this gives 256 + 88 = 344.
int ListModel::rowsMade() const {
    if (!make_) return count();
    int n = 0;
    for (const auto& [block, rows] : blocks_) n += int(rows.size());
    return n;
}

// The first match wins, which matters because setItems does not check for duplicate keys. An empty
// key finds the first item without one.
ListItem& ListModel::item(const QString& key) {
    makeAll();
    for (ListItem& it : items_)
        if (it.Key == key) return it;
    throw AppError(ctlerr::ElementNotFound, "Element not found");
}

void ListModel::remove(int i) {
    // Checked first, so a bad index throws before any rows are made.
    checkIndex(i);
    makeAll();
    items_.erase(items_.begin() + (i - 1));
    changed();
}

void ListModel::clear() {
    items_.clear();
    blocks_.clear();
    make_ = nullptr;
    read_ = nullptr;
    readCells_ = nullptr;
    readKeyed_ = nullptr;
    onDemandCount_ = 0;
    changed();
}

void ListModel::setItems(std::vector<ListItem> items) {
    blocks_.clear();
    // The maker has to go, or count() and item() would go on answering from it and hide the new
    // items.
    make_ = nullptr;
    read_ = nullptr;
    readCells_ = nullptr;
    readKeyed_ = nullptr;
    onDemandCount_ = 0;
    items_ = std::move(items);
    changed();
}

int ListModel::selectedIndex() const {
    if (make_) {  // a row not made yet was never selected
        // The map runs by rising block number, so the first hit is the lowest row: offset 5 in
        // block 2 is row 2 * 256 + 5 + 1 = 518.
        for (const auto& [block, rows] : blocks_)
            for (size_t k = 0; k < rows.size(); ++k)
                if (rows[k].Selected) return block * kOnDemandBlock + int(k) + 1;
        return 0;
    }
    for (int i = 0; i < count(); ++i)
        if (items_[i].Selected) return i + 1;
    return 0;
}

// Leaves at most one row selected. A bad index throws before the old selection is touched.
void ListModel::select(int i, bool notice) {
    if (i != 0) checkIndex(i);
    if (make_) {
        // Clearing the made blocks is enough and avoids making the rest; madeItem then makes the
        // block of row i if needed.
        for (auto& [block, rows] : blocks_)
            for (ListItem& row : rows) row.Selected = false;
        if (i != 0) madeItem(i).Selected = true;
        if (notice) changed();
        return;
    }
    for (int k = 0; k < count(); ++k) items_[k].Selected = (k + 1 == i);
    if (notice) changed();
}

void ListModel::sort() {
    const int col = SortKey;
    const bool desc = SortDescending;
    makeAll();
    // The texts' order as the tables read them: letter case and accents set aside ("Èrbe" with the
    // E's), each text folded once.
    std::vector<QString> keys;
    keys.reserve(items_.size());
    for (const ListItem& it : items_) keys.push_back(platform::foldForCompare(it.cell(col)));
    // Sorts positions rather than items, so that each key stays matched to its row by index.
    std::vector<size_t> order(items_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&keys, desc](size_t a, size_t b) {
        const int c = QStringView(keys[a]).compare(QStringView(keys[b]), Qt::CaseSensitive);
        // Descending swaps the test instead of reversing the result, so equal rows keep their
        // order: keys b, a, b give 0, 2, 1.
        return desc ? c > 0 : c < 0;
    });
    std::vector<ListItem> sorted;
    sorted.reserve(items_.size());
    // Each position occurs once in order, so no item is moved from twice. The selection travels
    // with its row.
    for (size_t i : order) sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    changed();
}

void ListModel::changed() { notify(0); }

void ListModel::notify(int appendedRow) {
    if (listeners_.size() == 1) {
        // the usual case, the one view: no copy of the listeners for each item
        const auto f = listeners_.begin()->second;
        f(appendedRow);
        return;
    }
    // Listeners may subscribe or unsubscribe during the round without upsetting the loop; one
    // removed midway is still called this time.
    const auto listeners = listeners_;
    for (auto& [id, f] : listeners) f(appendedRow);
}

int ListModel::subscribe(std::function<void()> f) {
    // The row number is dropped, so this listener cannot tell an append from any other change.
    return subscribeRows([f = std::move(f)](int) { f(); });
}

int ListModel::subscribeRows(std::function<void(int)> f) {
    // Ids only go up and are not given out again, so an old id cannot remove a newer listener.
    const int id = nextListener_++;
    listeners_[id] = std::move(f);
    return id;
}

void ListModel::unsubscribe(int id) { listeners_.erase(id); }
