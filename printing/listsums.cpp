/*
 * Adds up to three list columns as currency and writes the results into a print row. Each row
 * passes through add, which remembers what a text or a stored key was read as, so repeated amounts
 * are parsed once. write formats the sums and leaves their placing to writeSlots.
 */
#include "printing/listsums.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "printing/printarray.h"

namespace {
constexpr qsizetype kKept = 4096;
std::optional<platform::Currency> amountOf(const QString& cell) {
    // A cell that is no number gives no value, which is distinct from an amount of zero.
    return isRegionalNumber(cell) ? std::optional<platform::Currency>(amountFromText(cell)) : std::nullopt;
}
}  // namespace

ListColumnSums::ListColumnSums(const std::array<int, 3>& cells) : cells_(cells) {
    for (int c : cells_)
        if (c >= 0) read_.push_back(c);
}

void ListColumnSums::addText(size_t k, const QString& cell) {
    QHash<QString, std::optional<platform::Currency>>& read = byText_[k];
    auto it = read.constFind(cell);
    if (it == read.constEnd()) {
        const std::optional<platform::Currency> value = amountOf(cell);
        // Once the store is full, new texts are still added to the sum but no longer remembered,
        // which bounds the memory.
        if (read.size() >= kKept) {
            if (value) totals_[k] += *value;
            return;
        }
        it = read.insert(cell, value);
    }
    if (*it) totals_[k] += **it;
}

void ListColumnSums::add(const ListModel::KeyedRow* keyed, const ListItem* item) {
    for (size_t k = 0; k < 3; ++k) {
        const int c = cells_[k];
        if (c < 0) continue;
        if (!keyed) {
            addText(k, item->cell(c));
            continue;
        }
        const std::string_view key = keyed->key(c);
        QHash<QByteArray, std::optional<platform::Currency>>& read = byKey_[k];
        // The lookup borrows the key's bytes without copying them; the insert below makes its own
        // copy, since a kept key must not depend on the row's memory.
        const auto it = read.constFind(QByteArray::fromRawData(key.data(), qsizetype(key.size())));
        if (it != read.constEnd()) {
            if (*it) totals_[k] += **it;
            continue;
        }
        const std::optional<platform::Currency> value = amountOf(keyed->text(c));
        if (value) totals_[k] += *value;
        if (read.size() < kKept) read.insert(QByteArray(key.data(), qsizetype(key.size())), value);
    }
}

void ListColumnSums::addAll(const ListModel& list) {
    const bool keyed = list.eachKeyedRow([&](const ListModel::KeyedRow* k, const ListItem* item) { add(k, item); }, read_);
    // A list that cannot give keyed rows answers false and is read through its made rows.
    if (!keyed) list.eachRow([&](const ListItem& row) { add(row); }, read_);
}

void ListColumnSums::write(const std::array<QString, 3>& titles, RigaStampa& totals) const {
    std::array<QString, 3> figures;
    for (size_t k = 0; k < 3; ++k) figures[k] = amountText(totals_[k], true);
    writeSlots(cells_, titles, figures, totals);
}

void ListColumnSums::writeSlots(const std::array<int, 3>& cells, const std::array<QString, 3>& titles,
                                const std::array<QString, 3>& figures, RigaStampa& totals) {
    int count = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (cells[k] < 0) continue;
        totals.Testo[int(k) + 1] = titles[k] + QStringLiteral(": ") + figures[k];
        ++count;
    }
    // With cells {7, 12, -1} the count is 2, so the mark goes into slot 3.
    totals.Testo[count + 1] = QStringLiteral("*");
}
