#pragma once
// The variant archive (TabellaVarianti) as the variant window keeps it: codes, insertion,
// modification, deletion, the paged list, the picker's chosen entries and their prices, and the
// work rows of the variants print.
#include "platform/currency.h"
#include "restaurant/dishes/dishrecords.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// Codes 797-899 belong to the course calls and to rows the start-up deletes; 32767 is the last.
constexpr qint32 kLastVariantCode = 32767;
// The code after the largest one, skipping 797-899; nothing when the archive is full.
std::optional<qint32> followingVariantCode(qint32 largest);

enum class VariantInsert { Inserted, Duplicate, Full };
// Inserts a variant unless one has the same description (case ignored); code and row in one
// immediate transaction. code receives the new code.
VariantInsert insertVariant(const QString& description, platform::Currency price, qint32* code = nullptr);
// Changes the variant with that code; false when none has it.
bool updateVariant(qint32 code, const QString& description, platform::Currency price);
void deleteVariant(qint32 code);

// The price addition of a picker entry: "+" and "-" prefixes removed, then the unchanged text;
// 0 when no variant bears it. Database failures are logged and count as 0.
platform::Currency variantEntryPrice(const QString& entry, const QString& formName);

// The page buffer of the variant list: entries in description order, 16 to a page.
struct VariantBufferEntry {
    QString code, description;
    platform::Currency price;
};
class VariantPages {
public:
    static constexpr int kPageSize = 16;
    std::vector<VariantBufferEntry> entries;
    int page = 0;
    void load();  // from the in-memory variants table; back to page 0
    void first() { page = 0; }
    void back() { if (page >= 1) --page; }
    void forward() { if ((page + 1) * kPageSize < static_cast<int>(entries.size())) ++page; }
    void last();
    // The rows of the current page: code, description, price (two decimals on a fresh load, the
    // plain number after paging).
    std::vector<QStringList> rows(bool fixedDecimals) const;
};

// Program-wide picker state shared with the order windows.
extern QString FormChiamanteVarianti;
extern std::array<QString, 5> VariantiScelte;
extern bool VariantiConfermate;

// The picker's chosen entries of one order row (the slots always equal the list).
class VariantChoice {
public:
    QStringList chosen;
    QString prefix;  // "", "+" or "-"
    QStringList initial;

    void start(const QStringList& rowVariants);  // the row's variant columns, in order
    bool addFromArchive(const QString& description);
    bool addTyped(const QString& text);
    bool addCourseKey(const QString& keyword);
    void togglePrefix(const QString& key);
    void remove(int index);  // 0-based
    // The price difference of the confirmed entries against the initial ones.
    platform::Currency difference(const QString& formName) const;
    void toSlots() const;  // VariantiScelte from the chosen list

private:
    QString entry(const QString& text) const;
};

// The order row the picker edits: quantity, dish, total, unit price, variants 1-5 (the selected
// row of the order window's list: sub-items 1, 2, 3, 4 and 5-9).
struct OrderRowView {
    QString quantity, dish, total, unitPrice;
    QStringList variants;
};
// An order row after a price difference: its unit price (unit + d) and that times its quantity,
// taken from its line and kept in it, the total and unit price cells (3, 4) drawn from them.
struct ListItem;
void repriceRow(ListItem& row, platform::Currency difference);

// Fills rptVarianti from the archive in description order: 38 lines of four pairs, and further
// blocks of 38 lines for the variants after the 152nd. Returns the variants written.
int fillVariantReportTable();
// The report "Elenco Varianti" over the rows of rptVarianti.
DataReport variantReport();
// The main window's "StampaVarianti": fills the table, waits, shows the report.
void StampaVarianti();
