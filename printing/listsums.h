#pragma once
// The sums that a list print writes in its footer: up to three columns of the list, each added
// as money from the cells' text as the list shows them (a double drifts off the cent over many
// rows: a thousand 0,01 summed to 9,99). A quantity column is read the same way, exact to its
// fourth decimal, and printed in the same form.
//
//   ListColumnSums sums({7, 12, -1});            // the cells summed (0 the item's text), -1 none
//   list.eachKeyedRow([&](auto* k, auto* item) { sums.add(k, item); }, sums.cells());
//   sums.write(titles, job.array[3]);            // "Qt: 4,00", "Importo: 25,00", "*"
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

struct RigaStampa;

class ListColumnSums {
public:
    explicit ListColumnSums(const std::array<int, 3>& cells);
    // The cells read, in the sums' order: a list on demand makes only those.
    const std::vector<int>& cells() const { return read_; }
    // A row as eachKeyedRow gives it (by its keys, or made), or a made row.
    void add(const ListModel::KeyedRow* keyed, const ListItem* item);
    void add(const ListItem& item) { add(nullptr, &item); }
    // Every row of the list.
    void addAll(const ListModel& list);
    platform::Currency total(int k) const { return totals_[size_t(k)]; }
    // Each sum's title, ": " and its amount in the slot of its place (1 to 3) of totals, the end
    // mark after as many slots as there are sums.
    void write(const std::array<QString, 3>& titles, RigaStampa& totals) const;
    // The same with the figures given (blank: the sums not added up yet).
    static void writeSlots(const std::array<int, 3>& cells, const std::array<QString, 3>& titles,
                           const std::array<QString, 3>& figures, RigaStampa& totals);

private:
    std::array<int, 3> cells_;
    std::vector<int> read_;
    std::array<platform::Currency, 3> totals_{};
    // A long list repeats its amounts: each text (or each key of the stored values a cell is made
    // of) read as a number once, the same values added in the same order; a few thousand kept a
    // column.
    std::array<QHash<QString, std::optional<platform::Currency>>, 3> byText_;
    std::array<QHash<QByteArray, std::optional<platform::Currency>>, 3> byKey_;
    void addText(size_t k, const QString& cell);
};
