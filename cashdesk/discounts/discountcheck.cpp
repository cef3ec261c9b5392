/*
 * Works out the customer offers on receipt lines: reduced prices, and pieces given free for a
 * number bought. CheckScontoCliente finds the holder, product and department of one line, applies
 * the department rule and then the product rule, and writes the new amount and discount text. When
 * the rules found give a gift offer instead, it marks the line with the offer and calls
 * CheckScontooffertaregalo, which recounts the offers of the whole receipt. That second function
 * takes its state from the lines themselves: their offer, quantity and price, and the description
 * kept in the tag.
 */
#include "cashdesk/discounts/discountcheck.h"

#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <optional>
#include <vector>

using namespace receipt;

namespace {

const QString kObject = QStringLiteral("funzioni");

// Null and 0 mean different things here: NumAcquisti 0 makes a plain discount, while Null leads to
// the gift case. That is why these values are optional instead of being read as 0.
struct Offer {
    qint32 id = 0;
    std::optional<double> sconto;  // empty when Null
    bool percentuale = false;
    std::optional<qint32> numAcquisti, numGratis;
};

std::optional<double> number(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}
std::optional<qint32> whole(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::optional<Offer> readOffer(qint32 id) {
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdOffertaSconti, Sconto, ScontoPercentuale, NumAcquisti, NumGratis "
                                                    "FROM ScontiOfferte WHERE IdOffertaSconti = ?"),
                                     {id});
    if (!q.next()) return std::nullopt;
    Offer o;
    o.id = q.value(0).toInt();
    o.sconto = number(q.value(1));
    o.percentuale = q.value(2).toBool();
    o.numAcquisti = whole(q.value(3));
    o.numGratis = whole(q.value(4));
    return o;
}

// The offer of the holder's first row matching the key in the detail table.
std::optional<Offer> holderOffer(const QString& sql, qint32 holder, const QString& key) {
    // The values are bound in the order holder, key, and the query must select the offer's id as
    // its first column. Only the first row is followed: if its offer no longer exists, the later
    // rows are not tried.
    QSqlQuery q = DbPuntoCassa.query(sql, {holder, key});
    if (!q.next()) return std::nullopt;
    return readOffer(q.value(0).toInt());
}

bool step(const QString& procedure, const std::function<void()>& body) { return runStep(kObject, procedure, body); }

// A line's quantity, 0 when it holds none.
double quantityOf(const SaleLine& l) { return l.quantity ? l.quantity->toDouble() : 0; }

// A line's description without the suffix a gift run added (" (n Offerta)"); the full text is
// kept in the line's tag when the suffix is written.
const QRegularExpression kSuffix(QStringLiteral(" \\(\\d+ Offerta\\)$"));
// The tag comes first because the marked description was cut to 12 characters; taking off the
// suffix alone would not bring back the rest.
QString baseDescription(const ListItem& row) {
    if (!row.Tag.isEmpty()) return row.Tag;
    QString d = row.cell(Descrizione);
    return d.remove(kSuffix);
}

}  // namespace

bool receiptHasOffers(const ListModel& scontrino) {
    for (const ListItem& row : scontrino.items())
        if (tillLine(row).offer != 0) return true;
    return false;
}

// Returns the unit price after the offers, which is the base price when there is no holder, no
// rule or only a gift offer. Riga counts from 1, like the list's items.
platform::Currency CheckScontoCliente(ListModel& l, const QString& NomeCliente, const QString& CodiceBarre, int Riga) {
    const QString procedure = QStringLiteral("CheckScontoCliente");
    // 1. The holder.
    std::optional<qint32> holder;
    // Only the name for everyone is compared. For any other name the holder is the active
    // customer's code, provided that it is found in the customer table.
    if (NomeCliente == kScontoTutti) {
        holder = kHolderEveryone;
    } else {
        step(procedure, [&] {
            const qint32 code = cashDeskState().CodiceClienteAttivo;
            if (CercaCodClienteRam(code) > 0) holder = code;
        });
    }
    // 2. Product; 3. department: the one of the department key pressed last, whatever the
    // product's own.
    int prodotto = 0;
    step(procedure, [&] { prodotto = cercacampoprodotti(CodiceBarre, 0); });
    std::optional<QString> reparto;
    step(procedure, [&] {
        const qint16 code = static_cast<qint16>(cashDeskState().RepartoSelezionato);
        const int at = CercaCodRepartoRam(code);
        const auto& t = RepartiRam();
        // The record at the index found is compared with the code once more, so an index that
        // belongs to another department gives no department rule.
        if (at >= 0 && at < static_cast<int>(t.size()) && t[static_cast<size_t>(at)].Cod == code)
            reparto = t[static_cast<size_t>(at)].Descrizione;
    });
    // 4, 5. Quantity and base price.
    double quantita = 0;
    platform::Currency base;
    step(procedure, [&] { quantita = quantityOf(tillLine(l.item(Riga))); });
    step(procedure, [&] {
        // A price on the line wins over the product's list price, even when it is 0, since the
        // test is whether there is one. With neither, the base stays 0.
        if (const std::optional<platform::Currency> price = tillLine(l.item(Riga)).unitPrice) base = *price;
        else if (prodotto > 0) base = ProdottiRam()[prodotto].Prezzo1;
    });
    platform::Currency nuovo = base;
    if (!holder) return nuovo;

    bool applicato = false, omaggio = false, regolaQuantita = false;
    qint32 soglia = 0, idOfferta = 0;
    // Sorts an offer into one of three cases: plain discount (NumAcquisti 0), discount from a
    // quantity on (above 0), or gift (the rest, including a Null in either value). Prices are
    // worked out from base, so a product discount replaces the department's and is not added to
    // it: at 10.00, 10% and then 20% give 8.00, not 7.20.
    const auto apply = [&](const Offer& o, bool percentFromFlag) {
        idOfferta = o.id;
        const double sconto = o.sconto.value_or(0);
        const qint32 acquisti = o.numAcquisti.value_or(-1);
        if (sconto > 0 && acquisti == 0) {
            if (!percentFromFlag) nuovo = centsHalfEven(base * (1 - sconto / 100));
            else nuovo = o.percentuale ? base * (1 - sconto / 100) : centsFromStored(sconto);
            applicato = true;
        } else if (sconto > 0 && acquisti > 0) {
            // With 10% from 3 pieces at 5.00, 2 pieces stay at 5.00 and 3 pieces cost 4.50 each.
            // Below the threshold the line still counts as handled, so its amount and discount
            // text are written again at the price reached so far.
            if (quantita >= acquisti) {
                nuovo = base * (1 - sconto / 100);
                regolaQuantita = true;
                soglia = acquisti;
            }
            applicato = true;
        } else {
            omaggio = true;
        }
    };
    // 6. Department rule: Sconto is always a percentage.
    if (reparto) {
        step(procedure, [&] {
            if (const auto o = holderOffer(QStringLiteral("SELECT IdOffertaSconti FROM ScontiReparto WHERE CodiceCliente = ? "
                                                          "AND NomeReparto = ? ORDER BY IdRepSconti"),
                                           *holder, *reparto))
                apply(*o, false);
        });
    }
    // 7. Product rule.
    if (prodotto > 0) {
        // Runs after the department rule, so its price and offer id prevail where both apply. The
        // key is the barcode of the product found, not the code passed in.
        step(procedure, [&] {
            if (const auto o = holderOffer(QStringLiteral("SELECT IdOffertaSconti FROM ScontiProdotto WHERE CodiceCliente = ? "
                                                          "AND CodiceBarreProdotto = ? ORDER BY ID"),
                                           *holder, ProdottiRam()[prodotto].BarCode))
                apply(*o, true);
        });
    }
    // 8-10.
    if (applicato) {
        double percentuale = 0;
        step(procedure, [&] {
            if (base == platform::Currency()) throw AppError(11, QStringLiteral("Division by zero"));
            // The percentage is worked back from the two prices, so a fixed price gets one too:
            // 6.00 in place of 8.00 gives 100 - 75 = 25.
            percentuale = 100 - halfEvenCents(nuovo.toDouble() * 100 / base.toDouble());
        });
        step(procedure, [&] { setTillAmount(l.item(Riga), cutAmount(centsHalfEven(nuovo * quantita), false)); });
        step(procedure, [&] {
            QString testo = regionalNumberText(percentuale) + QLatin1Char('%');
            // A quantity rule adds its threshold to the text: 10% from 3 pieces shows 10%x3.
            if (regolaQuantita) testo += QLatin1Char('x') + QString::number(soglia);
            setTillDiscount(l.item(Riga), shownNumber(percentuale), testo);
        });
        l.changed();
    } else if (omaggio) {
        // The mark has to be on the line before the recount, which finds the lines of an offer by
        // it.
        step(procedure, [&] { setTillOffer(l.item(Riga), idOfferta); });
        CheckScontooffertaregalo(l);
    }
    return nuovo;
}

// Starts from nothing on each run and covers all offers on the receipt, so it can be repeated
// after lines are added or removed.
void CheckScontooffertaregalo(ListModel& l) {
    const QString procedure = QStringLiteral("CheckScontooffertaregalo");
    struct Row {
        double id = 0;
        double acquistati = 0;
        qint32 n = 0, m = 0;
        double gratis = 0;
    };
    // 1, 2. Gather the offers in the order they first appear.
    std::vector<Row> tabella;
    for (int i = 1; i <= l.count(); ++i) {
        step(procedure, [&] {
            const SaleLine line = tillLine(l.item(i));
            const double id = line.offer;
            // Leaves only this line's step; the loop goes on with the next line.
            if (id == 0) return;
            const double q = quantityOf(line);
            for (Row& r : tabella)
                if (r.id == id) {
                    r.acquistati += q;
                    return;
                }
            const auto o = readOffer(static_cast<qint32>(id));
            // The lines of an offer that is no longer in the database get no entry and so keep
            // their amount and description.
            if (!o) return;
            tabella.push_back({id, q, o->numAcquisti.value_or(0), o->numGratis.value_or(0), 0});
        });
    }
    // 3. Count each offer from its own pieces.
    for (Row& r : tabella) {
        step(procedure, [&] {
            // A count of 0 or Null cannot be divided by; gratis is still 0 at this point.
            if (r.n <= 0) throw AppError(11, QStringLiteral("Division by zero"));
            // Only full groups earn free pieces: with 3 to buy and 1 free, 7 pieces give floor(7 /
            // 3) = 2.
            if (r.n <= r.acquistati) r.gratis = static_cast<double>(r.m) * std::floor(r.acquistati / r.n);
        });
    }
    // 4. The free pieces go to the first lines of the offer; once they are all placed the later
    // lines are left as they are, but for one an earlier run gave free pieces to: it is charged
    // again and gets its own description back (a removed line took back the pieces it earned).
    const auto chargeAgain = [](ListItem& row, const SaleLine& line) {
        // A filled tag is the sign that an earlier run marked this line. Without it there is
        // nothing to undo, and clearing it afterwards keeps a later run from charging the line
        // again.
        if (row.Tag.isEmpty() || !line.quantity) return;
        row.setCell(Descrizione, row.Tag);
        row.Tag.clear();
        setTillAmount(row, cutAmount(centsHalfEven(line.unitPrice.value_or(platform::Currency()) * line.quantity->toDouble()), false));
    };
    for (const Row& r : tabella) {
        double f = r.gratis;
        bool placed = false;
        for (int i = 1; i <= l.count(); ++i) {
            step(procedure, [&] {
                ListItem& row = l.item(i);
                const SaleLine line = tillLine(row);
                if (line.offer != r.id) return;
                if (placed) return chargeAgain(row, line);
                const double q = quantityOf(line);
                const platform::Currency p = line.unitPrice.value_or(platform::Currency());
                setTillDiscount(row, 0, QString::number(r.n) + QLatin1Char('x') + QString::number(r.m));
                if (!line.quantity) return;  // a voided line stays as it is
                // Nothing left with placed still false means that the offer earned no free piece,
                // for example after its quantity fell below the threshold.
                if (f <= 0) return chargeAgain(row, line);
                const QString descrizione = baseDescription(row);
                const QString marked = descrizione.left(12) + QStringLiteral(" (") + regionalNumberText(f) +
                                       QStringLiteral(" Offerta)");
                // The tag gets the description without a suffix, so repeated runs replace the mark
                // and do not pile up several.
                row.Tag = descrizione;
                row.setCell(Descrizione, marked);
                if (q >= f) {
                    // Only the pieces beyond the free ones are charged: 5 pieces at 2.00 with 2
                    // free come to 6.00.
                    setTillAmount(row, cutAmount(centsHalfEven(p * (q - f)), false));
                    f = 0;
                    placed = true;
                } else {
                    setTillAmount(row, platform::Currency(), FormattaEuro(QStringLiteral("0"), false));
                    // The whole line was free and the rest goes to the next lines: with 3 free
                    // pieces, a line of 1 leaves 2.
                    f -= q;
                }
            });
        }
    }
    // The list is told once, after all offers have been placed, and not for each line.
    l.changed();
}
