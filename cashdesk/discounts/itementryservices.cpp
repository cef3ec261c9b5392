/*
 * Keeps the one set of functions through which item entry reaches the discounts, the item card and
 * the beep. The set is filled with the default functions on first use; a caller may replace its
 * members, and the registered state reset puts the defaults back.
 */
#include "cashdesk/discounts/itementryservices.h"

#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/discounts/discountcheck.h"

#include "core/base/stationstate.h"
#include "masterdata/itemcard.h"

#include <QApplication>

namespace {

ItemEntryServices placeholders() {
    ItemEntryServices s;
    s.CheckScontoCliente = [](const QString& kind, const QString& barcode, int line) {
        if (CashDesk* till = cashDesk()) ::CheckScontoCliente(till->receiptList(), kind, barcode, line);
    };
    s.InsModProdotti = [](const QString& barcode, const QString& module) { InsModProdotti(barcode, module); };
    // Frequency and length are ignored here; the platform's own beep sounds.
    s.Beep = [](int, int) { QApplication::beep(); };
    return s;
}

ItemEntryServices& instance() {
    static ItemEntryServices s = placeholders();
    return s;
}

const bool registered = registerStateReset(&resetItemEntryServices);

}  // namespace

ItemEntryServices& itemEntryServices() { return instance(); }

void resetItemEntryServices() { instance() = placeholders(); }
