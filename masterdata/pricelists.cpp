/*
 * Keeps the prices of the active saved lists in memory and answers price and linked-barcode
 * questions. CaricaListini, registered as a start-up step, fills the state from the database, and
 * CheckPrezzoListino then searches it without a query. Linked barcodes are read from the database
 * at each call and resolved through a look-up installed from outside.
 */
#include "masterdata/pricelists.h"
#include "core/startup/mainroutine.h"
#include "core/base/stationstate.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"

namespace {
// Built at first use, so the registrations at the end of the file can run before or after other
// start-up code.
PriceListState& instance() {
    static PriceListState s;
    return s;
}
ProductCodeLookup& productLookup() {
    static ProductCodeLookup f;
    return f;
}
}  // namespace

PriceListState& priceLists() { return instance(); }
// Overwrites the one object in place, so references from priceLists() stay valid; the installed
// look-up is kept.
void resetPriceLists() { instance() = PriceListState{}; }
void setProductCodeLookup(ProductCodeLookup lookup) { productLookup() = std::move(lookup); }

void CaricaListini() {
    PriceListState& s = instance();
    try {
        // If this query throws, the earlier flag and prices stay as they were.
        s.ListinoAttivo =
            cnPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM ListiniSalvati WHERE Attivo = ?"), {true}).toLongLong() > 0;
        s.ListinoRam.clear();
        if (!s.ListinoAttivo) return;
        QSqlQuery lists = cnPuntoCassa.query(QStringLiteral("SELECT IdListino FROM ListiniSalvati WHERE Attivo = ?"), {true});
        std::vector<qint64> ids;
        while (lists.next()) ids.push_back(lists.value(0).toLongLong());
        for (qint64 id : ids) {
            QSqlQuery prices = cnPuntoCassa.query(
                QStringLiteral("SELECT CodBarre, PrezzoListino FROM ListinoProdotti WHERE IdListino = ?"), {id});
            while (prices.next()) {
                // A price that is no number leaves the product at its own price.
                try {
                    s.ListinoRam.push_back({prices.value(0).toString(), centsFromStored(prices.value(1))});
                } catch (const AppError&) {
                    TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("CaricaListini ") + prices.value(0).toString());
                }
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("CaricaListini "));
    }
}

platform::Currency CheckPrezzoListino(const QString& barcode, platform::Currency price) {
    // The first match wins: with 1.20 loaded before 1.50 for one barcode, the answer is 1.20.
    for (const RecordListinoRam& r : instance().ListinoRam)
        if (r.CodBarre == barcode) return r.PrezzoListino;
    return price;
}

QString linkedProductCode(const QString& barcode) {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT CodiceProdotto FROM LinkBarCode WHERE CodiceBarre = ?"), {barcode});
    return v.isValid() ? v.toString() : QString();
}

int CercaLinkBarCode(const QString& barcode) {
    const QString code = linkedProductCode(barcode);
    if (code.isEmpty() || !productLookup()) return 0;
    return productLookup()(code);
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetPriceLists);
}  // namespace

namespace {
[[maybe_unused]] const bool CaricaListiniRegistered = registerStartupStep(&StartupHooks::CaricaListini, &CaricaListini);
}  // namespace
