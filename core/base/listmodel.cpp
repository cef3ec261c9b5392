#include "core/base/listmodel.h"

#include "platform/apperror.h"

#include <algorithm>

void ListItem::setSubItems(int k, const QString& text) {
    if (k < 1) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
    if (subItems_.size() < k) {  // the cells between stay empty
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

void ListModel::clearColumns() {
    columns_.clear();
    changed();
}

ListItem& ListModel::add(const QString& text, int index, const QString& key) {
    if (index < 0 || index > count() + 1) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
    if (!key.isEmpty())
        for (const ListItem& it : items_)
            if (it.Key == key) throw AppError(ctlerr::KeyNotUnique, "Key is not unique in collection");
    ListItem item;
    item.Text = text;
    item.Key = key;
    const auto pos = index == 0 ? items_.end() : items_.begin() + (index - 1);
    const bool appended = index == 0 || index == count() + 1;
    auto it = items_.insert(pos, std::move(item));
    notify(appended ? count() : 0);
    return *it;
}

void ListModel::checkIndex(int i) const {
    if (i < 1 || i > count()) throw AppError(ctlerr::IndexOutOfBounds, "Index out of bounds");
}

ListItem& ListModel::item(int i) {
    checkIndex(i);
    return items_[i - 1];
}
const ListItem& ListModel::item(int i) const {
    checkIndex(i);
    return items_[i - 1];
}

ListItem& ListModel::item(const QString& key) {
    for (ListItem& it : items_)
        if (it.Key == key) return it;
    throw AppError(ctlerr::ElementNotFound, "Element not found");
}

void ListModel::remove(int i) {
    checkIndex(i);
    items_.erase(items_.begin() + (i - 1));
    changed();
}

void ListModel::clear() {
    items_.clear();
    changed();
}

void ListModel::setItems(std::vector<ListItem> items) {
    items_ = std::move(items);
    changed();
}

int ListModel::selectedIndex() const {
    for (int i = 0; i < count(); ++i)
        if (items_[i].Selected) return i + 1;
    return 0;
}

void ListModel::select(int i) {
    if (i != 0) checkIndex(i);
    for (int k = 0; k < count(); ++k) items_[k].Selected = (k + 1 == i);
    changed();
}

void ListModel::sort() {
    const int col = SortKey;
    const bool desc = SortDescending;
    std::stable_sort(items_.begin(), items_.end(), [col, desc](const ListItem& a, const ListItem& b) {
        const int c = a.cell(col).compare(b.cell(col), Qt::CaseInsensitive);
        return desc ? c > 0 : c < 0;
    });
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
    const auto listeners = listeners_;
    for (auto& [id, f] : listeners) f(appendedRow);
}

int ListModel::subscribe(std::function<void()> f) {
    return subscribeRows([f = std::move(f)](int) { f(); });
}

int ListModel::subscribeRows(std::function<void(int)> f) {
    const int id = nextListener_++;
    listeners_[id] = std::move(f);
    return id;
}

void ListModel::unsubscribe(int id) { listeners_.erase(id); }
