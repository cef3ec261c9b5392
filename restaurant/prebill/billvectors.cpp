/*
 * Loads the one shared bill array from on-screen lists and lets printing code read it back. Each
 * fill clears the array first and writes rows from 1 upwards, so the first marker or empty row
 * ends the bill. Bill lists hold line amounts, from which a unit price is worked out, while the
 * other lists hold unit prices. Windows are reached by upper-cased name through routines installed
 * beforehand with setWindowBillList.
 */
#include "restaurant/prebill/billvectors.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"

#include <cmath>
#include <map>

namespace {

const QString kEmptyRow = QStringLiteral("***");
constexpr int kClearedRows = 101;

// A function-local map exists from its first use, so it can be filled whatever the order in which
// static objects start.
std::map<QString, std::function<const ListModel*()>>& windowLists() {
    static std::map<QString, std::function<const ListModel*()>> lists;
    return lists;
}

// The order list of the window named (upper-cased), as the window's area installed it.
const ListModel* windowList(const QString& upperName) {
    // find() leaves the map unchanged for an unknown name, where [] would add an empty entry.
    const auto it = windowLists().find(upperName);
    return it != windowLists().end() && it->second ? it->second() : nullptr;
}

// A reset leaves the four vectors empty, not at 101 marker rows: lineCount() then gives 0 and
// set() grows them from nothing.
const bool registered = registerStateReset([] {
    billPrintArray() = BillPrintArray{};  // the windows' lists are the program's wiring and stay
});

// The printed name of a dish abbreviation; the abbreviation itself when no dish has it.
QString dishName(const QString& abbreviation) {
    const QVariant name = dbZorid.scalar(
        QStringLiteral("SELECT nomeitaliano FROM TabellaPiatti WHERE NomeAbb = ?"), {storedDishName(abbreviation)});
    return name.isValid() ? shownDishName(name.toString()) : abbreviation;
}

}  // namespace

// Also shrinks the array again after a longer bill, so no old row stays behind the new ones.
void BillPrintArray::clear() {
    VetContoDescrizione.assign(kClearedRows, kEmptyRow);
    VetContoQuantita.assign(kClearedRows, 0);
    VetContoPrezzo.assign(kClearedRows, platform::Currency());
    VetContoImporto.assign(kClearedRows, std::nullopt);
}

// Rows skipped while growing become "***". After a clear, set(150, ...) makes 151 rows, but
// lineCount() still stops at the first unfilled row before 150. The row must not be negative.
void BillPrintArray::set(int row, const QString& description, double quantity, platform::Currency price) {
    if (row >= static_cast<int>(VetContoDescrizione.size())) {
        VetContoDescrizione.resize(row + 1, kEmptyRow);
        VetContoQuantita.resize(row + 1, 0);
        VetContoPrezzo.resize(row + 1, platform::Currency());
    }
    if (row >= static_cast<int>(VetContoImporto.size())) VetContoImporto.resize(row + 1);
    VetContoDescrizione[row] = description;
    VetContoQuantita[row] = quantity;
    VetContoPrezzo[row] = price;
    // Drops the amount of an earlier fill, which is why setLineAmount() must follow set().
    VetContoImporto[row].reset();
}

void BillPrintArray::setLineAmount(int row, platform::Currency amount) {
    if (row >= static_cast<int>(VetContoImporto.size())) VetContoImporto.resize(row + 1);
    VetContoImporto[row] = amount;
}

// 10.00 charged for 3 pieces gives a unit price of 3.33, and 3.33 times 3 is 9.99; the stored
// amount keeps 10.00. Without a stored amount the row must exist in the price and quantity
// vectors.
platform::Currency BillPrintArray::lineAmount(int row) const {
    if (row < static_cast<int>(VetContoImporto.size()) && VetContoImporto[row]) return *VetContoImporto[row];
    return VetContoPrezzo[row] * VetContoQuantita[row];
}

// A gap ends the bill: with rows 1, 2 and 4 filled the result is 2.
int BillPrintArray::lineCount() const {
    int n = 0;
    while (n + 1 < static_cast<int>(VetContoDescrizione.size())) {
        const QString& d = VetContoDescrizione[n + 1];
        if (d == kEmptyRow || d.isEmpty()) break;
        ++n;
    }
    return n;
}

BillPrintArray& billPrintArray() {
    static BillPrintArray array = [] {
        BillPrintArray a;
        a.clear();
        return a;
    }();
    return array;
}

void setWindowBillList(const QString& windowName, std::function<const ListModel*()> list) {
    windowLists()[windowName.toUpper()] = std::move(list);
}

void PreparaVettorePerStampa(ListModel& lista, qint16 rigaSingola, const QString& testo, platform::Currency importo) {
    const QString oggetto = QStringLiteral("Funz.Stampa"), procedura = QStringLiteral("PreparaVettorePerStampa");
    BillPrintArray& a = billPrintArray();
    a.clear();
    // The single line is taken as given: the list is neither read nor rewritten, and testo is not
    // looked up as a dish.
    if (rigaSingola != 0) {
        a.set(1, testo, 1, importo);
        return;
    }
    // The list's name decides what its figure means: a line amount for LSTCONTO, a unit price for
    // any other name.
    const bool billList = lista.Name.toUpper() == QLatin1String("LSTCONTO");
    for (int i = 1; i <= lista.count(); ++i) {
        ListItem& item = lista.item(i);
        QString description = item.Text;
        runStep(oggetto, procedura, [&] { description = dishName(item.Text); });
        // The figures of the line the row holds: a row holding no quantity counts one and no
        // amount (the bill list's) or unit price (the other lists') counts 0, as the list then shows.
        SaleLine line = saleLineOf(item);
        // A reference, so the 0 put in below lands in the line that setSaleLineOf() writes back to
        // the row.
        std::optional<platform::Currency>& figure = billList ? line.amount : line.unitPrice;
        runStep(oggetto, procedura, [&] {
            if (!line.quantity) {
                line.quantity = Quantity::fromDouble(1);
                item.setSubItems(1, QStringLiteral("1"));
            }
            if (!figure) {
                figure = platform::Currency();
                if (!billList) line.unitPriceBlank = false;
                item.setSubItems(2, QStringLiteral("0"));
            }
            setSaleLineOf(item, line);
        });
        const double quantity = line.quantity->toDouble();
        platform::Currency price;
        std::optional<platform::Currency> charged;
        runStep(oggetto, procedura, [&] {
            const platform::Currency amount = *figure;
            if (!billList) {
                price = amount;
                return;
            }
            // The bill list holds line amounts: the unit price is the amount over the quantity, to
            // the cent, a half to the even cent.
            const platform::Currency divisor = platform::Currency::fromDouble(quantity);
            if (divisor == platform::Currency()) throw AppError(11, QStringLiteral("Division by zero"));
            // The divisor's raw value carries the scale, and multiplying by Scale cancels it:
            // 10.00 over 2.5 gives 4.00, and 0.25 over 2 gives 0.12.
            price = centsOfRatio(amount, platform::Currency::Scale, divisor.raw(), true);
            charged = amount;
        });
        a.set(i, description, quantity, price);
        if (charged) a.setLineAmount(i, *charged);
    }
}

// Unlike PreparaVettorePerStampa it leaves the list as it is and looks up no dish names. The array
// is cleared before the window is checked, so an unknown window leaves an empty bill.
void PreparaVettorePerStampaInvioAutoPreconto(const QString& windowName) {
    const QString oggetto = QStringLiteral("Funz.Stampa"),
                  procedura = QStringLiteral("PreparaVettorePerStampaInvioAutoPreconto");
    BillPrintArray& a = billPrintArray();
    a.clear();
    runStep(oggetto, procedura, [&] {
        const QString name = windowName.toUpper();
        const bool till = name == QLatin1String("PRINCIPALECASSA");
        if (!till && name != QLatin1String("FRMPORTATECOMANDA") && name != QLatin1String("FRMPORTATECOMANDA800X600") &&
            name != QLatin1String("FRMPRINCIPALE"))
            throw AppError(91, QStringLiteral("No order list in window ") + windowName);
        const ListModel* list = windowList(name);
        if (!list) throw AppError(91, QStringLiteral("Window not available: ") + windowName);
        for (int i = 1; i <= list->count(); ++i) {
            const ListItem& item = list->item(i);
            // Each row's figures are those of the line it holds (0 where it holds none).
            const SaleLine line = saleLineOf(item);
            const double quantity = line.quantity ? line.quantity->toDouble() : 0;
            const platform::Currency price = line.unitPrice.value_or(platform::Currency());
            if (till) {
                // The till keeps its description in sub-item 1, the order windows in sub-item 2.
                // There a blank description is stored, and lineCount() stops at it.
                if (item.SubItems(1).trimmed().isEmpty()) break;
                a.set(i, item.SubItems(1), quantity, price);
            } else {
                a.set(i, item.SubItems(2), quantity, price);
            }
        }
    });
}

// No line amounts are stored, so lineAmount() works out price times quantity for these rows.
void PreparaVettorePerStampaHotel(const ListModel& lista) {
    BillPrintArray& a = billPrintArray();
    a.clear();
    for (int i = 1; i <= lista.count(); ++i) {
        const ListItem& item = lista.item(i);
        a.set(i, item.SubItems(2), lineQuantityOf(item), saleLineOf(item).unitPrice.value_or(platform::Currency()));
    }
}
