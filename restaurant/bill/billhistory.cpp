/*
 * Writes the order history of a bill settled by receipt and lowers the stock of its dishes. The
 * rows come straight from the bill's lines or, in the summary view, from a vector that
 * fillHistoryVector must have filled beforehand. StoricoComandaScontrino collects the rows and
 * their dish codes first, then stores and unloads them in one unit of work, and finally empties
 * the vector. The two small text and dish lookups also serve the closing of orders without a
 * document.
 */
#include "restaurant/bill/billhistory.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billlines.h"
#include "core/settings/zoridini.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "warehouse/stockdeduction.h"

#include <QSqlQuery>
#include <optional>

namespace {

// One row to store: the description, what the line charged (its quantity included, so that the
// receipt's rows add up to what it charged), its quantity to the cent and the quantity that leaves
// the stock, as the bill's line holds them.
struct ReceiptRow {
    // StoricoComandaScontrino fills this struct by position in the summary view, so the order of
    // the fields must not change.
    QString descrizione;
    std::optional<platform::Currency> costo;
    // In the plain view the two can differ: a dish of 0.347 is written to the history as 0.35,
    // while 0.347 leaves the stock.
    std::optional<double> quantita, unload;
    QString dish;  // the stock item: the dish's code, empty for a line of no dish
};

// A missing quantity stays missing and does not become zero.
std::optional<double> toCents(std::optional<double> q) { return q ? std::optional(roundToCents(*q)) : std::nullopt; }

std::optional<double> quantityOf(const ListItem& line) {
    const std::optional<Quantity> q = saleLineOf(line).quantity;
    return q ? std::optional(q->toDouble()) : std::nullopt;
}

}  // namespace

// "Tagliata (P)" becomes "Tagliata". The copy is needed because remove changes the string it is
// called on.
QString historyDescription(const QString& lineText) { return QString(lineText).remove(QStringLiteral("(P)")).trimmed(); }

std::pair<QString, QString> historyDish(const QString& name) {
    QSqlQuery q = dbZorid.query(
        QStringLiteral("SELECT TipoPiatto, CodPiatto FROM TabellaPiatti WHERE nomeitaliano = ? ORDER BY rowid LIMIT 1"), {storedDishName(name)});
    if (!q.next()) return {QStringLiteral(" "), QStringLiteral(" ")};
    const QString genere = q.value(0).toString();
    // An empty genre becomes a blank, but the code is returned as stored and may be empty.
    return {genere.isEmpty() ? QStringLiteral(" ") : genere, q.value(1).toString()};
}

void fillHistoryVector(const QString& window, const QString& procedure, const ListModel& lstConto,
                       std::vector<RigaVettoreStorico>& vettore) {
    // The last entry is always a blank spare that the next line fills. Three lines leave four
    // entries, and an empty list leaves one.
    vettore.assign(1, RigaVettoreStorico{});
    for (const ListItem& line : lstConto.items()) {
        RigaVettoreStorico& entry = vettore.back();
        entry.Descrizione = historyDescription(line.Text);
        entry.Costo = saleLineOf(line).amount;
        entry.Quantita = toCents(quantityOf(line));
        if (!entry.Quantita) TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), window, procedure);
        // Must stay the last step of the loop, since growing the vector can leave the reference
        // entry dangling.
        vettore.emplace_back();
    }
}

void StoricoComandaScontrino(const QString& window, const QString& comanda, const ListModel& lstConto, bool aggregated,
                             qint32 numeroScontrino, std::vector<RigaVettoreStorico>& vettore) {
    const QString procedure = QStringLiteral("StoricoComandaScontrino");
    // Receipt 57 is stored as SCNTNO/57.
    const QString code = QStringLiteral("SCNTNO/") + QString::number(numeroScontrino);
    // Everything read first: the unit stays open only for its writes.
    std::vector<ReceiptRow> rows;
    if (!aggregated) {
        for (const ListItem& line : lstConto.items()) {
            ReceiptRow r;
            r.descrizione = historyDescription(line.Text);
            r.costo = saleLineOf(line).amount;
            r.unload = quantityOf(line);
            r.quantita = toCents(r.unload);
            rows.push_back(r);
        }
    } else {
        // Leaves out the blank last entry. Written as i + 1 so that an empty vector ends the loop
        // at once, where size() - 1 would wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < vettore.size(); ++i) {
            const RigaVettoreStorico& e = vettore[i];
            // The vector holds quantities already rounded to the cent, so here the stock is
            // lowered by the rounded figure.
            rows.push_back({e.Descrizione, e.Costo, e.Quantita, e.Quantita, QString()});
        }
    }
    // Trimming turns the blank code of an unknown dish into an empty text, which the write loop
    // takes as no stock to unload.
    for (ReceiptRow& r : rows) runStep(window, procedure, [&] { r.dish = historyDish(r.descrizione).second.trimmed(); });
    // Starts as a null number and stays null when the order text is not numeric; that is logged,
    // and the rows are still written.
    QVariant numordine(QMetaType(QMetaType::LongLong));
    bool ok = false;
    if (const qint64 n = comanda.trimmed().toLongLong(&ok); ok) numordine = n;
    else TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), window, procedure);

    try {
        const bool withStock = DbBar.isOpen();
        platform::UnitOfWork uow = withStock ? platform::UnitOfWork(dbContabilita, {{&DbBar, QStringLiteral("bar")}})
                                             : platform::UnitOfWork(dbContabilita);
        // Read once, so all rows of a receipt carry the same date even when midnight passes during
        // the loop.
        const QDate today = platform::now().date();
        for (const ReceiptRow& r : rows) {
            // A row the history cannot take is logged; its goods have left all the same.
            runStep(window, procedure, [&] {
                storeOrderHistoryLine(uow, {numordine, r.descrizione, r.costo, r.quantita, code, false},
                                      today);
            });
            // The alias bar is attached only when the stock file is open, so without it the
            // deduction has to be skipped.
            if (!withStock || !r.unload || r.dish.isEmpty()) continue;
            runStep(window, procedure, [&] { deductStock(uow, QStringLiteral("bar.Magazzino"), r.dish, *r.unload); });
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), window, procedure);
    }
    // Reached after a failed unit as well, so the next receipt does not start with the rows of
    // this one.
    vettore.assign(1, RigaVettoreStorico{});
}
