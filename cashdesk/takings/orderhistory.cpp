/*
 * Records a settled restaurant document in the order history, one row per line of the bill,
 * followed by the discount and, for a whole bill, the extra charge. Each of the two routines has a
 * form that works inside the caller's transaction and throws when a needed window is absent, and a
 * form that opens and commits its own and logs the failure. A single row that cannot be stored is
 * logged and skipped in both, so the rest of the document is still recorded. Only the whole-bill
 * routine touches the stock.
 */
#include "cashdesk/takings/orderhistory.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "warehouse/stockdeduction.h"
#include "core/base/listmodel.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/base/translation.h"
#include "core/settings/zoridini.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <cmath>

using platform::Currency;
using platform::UnitOfWork;

namespace {

// The module and procedure names for the log, passed along so that the shared helpers report under
// the routine that called them.
struct Labels {
    QString object, procedure;
};

// A row's figures, from the line it holds; a row whose line holds no such figure (a quantity
// typed as no number) is logged, as its history row goes without it.
std::optional<double> heldQuantity(const ListItem& row, const Labels& l) {
    // The error is built for the log and not thrown: the caller goes on with an empty quantity.
    const std::optional<double> v = heldQuantityOf(row);
    if (!v) TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), l.object, l.procedure);
    return v;
}
std::optional<Currency> heldAmount(const ListItem& row, const Labels& l) {
    const std::optional<Currency> v = saleLineOf(row).amount;
    if (!v) TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), l.object, l.procedure);
    return v;
}

std::optional<double> roundedQuantity(const ListItem& row, const Labels& l) {
    // Rounds to hundredths, halves away from zero: 0.333 becomes 0.33 and 0.125 becomes 0.13. An
    // absent quantity stays absent.
    std::optional<double> v = heldQuantity(row, l);
    if (v) v = std::round(*v * 100) / 100;
    return v;
}

QVariant orderNumber(const QString& text, const Labels& l) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok) return n;
    TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), l.object, l.procedure);
    // A typed Null, so that the rows are still stored without an order number when the window's
    // text is empty or no number.
    return QVariant(QMetaType(QMetaType::LongLong));
}

// A positive amount, or nothing.
std::optional<Currency> positiveAmount(std::optional<Currency> v) {
    // Zero and negative values count as nothing. The discount, negated when stored, is therefore
    // below zero in each row written.
    if (v && *v > Currency()) return v;
    return std::nullopt;
}

// A discount row is stored under the keyword, whatever the station's language: its readers show
// it in their own word (shownHistoryDescription).
QString discountWord() { return historyDiscountKeyword(); }

// Catches the failure here so that it does not reach the caller and undo the whole document. The
// row is given the calendar date, not the business day: a bill closed at 01:00 carries the new
// date.
bool storeRow(UnitOfWork& uow, const OrderHistoryLine& line, const Labels& l) {
    try {
        storeOrderHistoryLine(uow, line, platform::now().date());
        return true;
    } catch (...) {
        TracciaErrore(currentError(), l.object, l.procedure);
        return false;
    }
}

}  // namespace

namespace {

const Labels kWhole{QStringLiteral("ModFunz."), QStringLiteral("StoricoComanda Fat")};
const Labels kPart{QStringLiteral("Mod. funzioni"), QStringLiteral("StoricoComandaRip")};

}  // namespace

void StoricoComanda(UnitOfWork& uow, int kind, const QString& numero) {
    const Labels& l = kWhole;
    TillNeighbours& n = tillNeighbours();
    BillWindowAccess* bill = n.billWindow(station().layout1024);
    // The bill window supplies the rows and is required; the document window supplies only the
    // discount, and without it that row is left out.
    if (!bill) throw AppError(91, QStringLiteral("Object variable not set"));
    DocumentWindowAccess* document = n.documentWindow(kind == 1 ? 1 : 2);
    const QVariant numordine = orderNumber(bill->txtComanda(), l);
    const bool detail = bill->aggregated();
    // An aggregated bill is recorded from its detail list, so the history and the stock see the
    // single dishes and not the grouped lines.
    const ListModel& rows = detail ? bill->LstContoDettaglio() : bill->lstConto();
    const int count = rows.count();
    for (int i = 1; i <= count; ++i) {
        const ListItem& row = rows.item(i);
        OrderHistoryLine line{numordine, row.Text, std::nullopt, std::nullopt, numero, kind == 2};
        if (detail) {
            line.amount = heldAmount(row, l);
            line.quantity = heldQuantity(row, l);
        } else {
            // The mark is taken out wherever it stands: "Pizza (P)" is stored as "Pizza".
            line.description = line.description.remove(QLatin1String("(P)")).trimmed();
            line.amount = lineAmountOf(row);
            line.quantity = roundedQuantity(row, l);
        }
        // The dish was sold whether or not its history row could be kept: it leaves stock anyway.
        storeRow(uow, line, l);
        // Reads the quantity again, unrounded and without a second log entry: 0.333 is stored as
        // 0.33 in the plain case but leaves stock as 0.333. A row without a quantity deducts
        // nothing.
        const std::optional<double> deducted = heldQuantityOf(row);
        if (!deducted) continue;
        // The dish's stock item: the first one of its code.
        runStep(l.object, l.procedure, [&] { deductStock(uow, QStringLiteral("bar.Magazzino"), row.SubItems(5), *deducted); });
    }
    if (document)
        if (const auto discount = positiveAmount(document->discount()))
            storeRow(uow, {numordine, discountWord(), -*discount, 1.0, numero, kind == 2}, l);
    if (const auto extra = positiveAmount(bill->extra()))
        storeRow(uow, {numordine, Traduci(QStringLiteral("Extra")), *extra, 1.0, numero, kind == 2}, l);
    // Runs before the transaction is committed, and a failure here is only logged, so it does not
    // cost the stored rows.
    runStep(l.object, l.procedure, [&] { bill->clearHistoryVector(); });
}

void StoricoComanda(int kind, const QString& numero) {
    try {
        // The alias must be "bar", because the deduction addresses the stock table as
        // bar.Magazzino.
        UnitOfWork uow(dbContabilita, {{&DbBar, QStringLiteral("bar")}});
        StoricoComanda(uow, kind, numero);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kWhole.object, kWhole.procedure);
        // The failure may have come before the normal clearing, so the vector is cleared here too;
        // the window is tested because its absence may be the failure.
        if (BillWindowAccess* bill = tillNeighbours().billWindow(station().layout1024))
            runStep(kWhole.object, kWhole.procedure, [&] { bill->clearHistoryVector(); });
    }
}

// Takes the order number from the document window and makes no stock deduction.
void StoricoComandaRip(UnitOfWork& uow, int kind, const QString& numero, const ListModel& rows) {
    const Labels& l = kPart;
    DocumentWindowAccess* document = tillNeighbours().documentWindow(kind == 1 ? 1 : 2);
    if (!document) throw AppError(91, QStringLiteral("Object variable not set"));
    const QVariant numordine = orderNumber(document->TxtNumComanda(), l);
    const int count = rows.count();
    for (int i = 1; i <= count; ++i) {
        const ListItem& row = rows.item(i);
        storeRow(uow, {numordine, row.Text, heldAmount(row, l), roundedQuantity(row, l), numero, kind == 2}, l);
    }
    // The discount goes under the document's own number ("n/yy" already carries its year), so
    // that the readers of the document find it with its rows.
    if (const auto discount = positiveAmount(document->discount()))
        storeRow(uow, {0, discountWord(), -*discount, 1.0, numero, kind == 2}, l);
}

void StoricoComandaRip(int kind, const QString& numero) {
    try {
        DocumentWindowAccess* document = tillNeighbours().documentWindow(kind == 1 ? 1 : 2);
        if (!document) throw AppError(91, QStringLiteral("Object variable not set"));
        // DbBar is not attached, as a split part writes to the accounting database only.
        UnitOfWork uow(dbContabilita);
        StoricoComandaRip(uow, kind, numero, document->lstRicevuta());
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kPart.object, kPart.procedure);
    }
}
