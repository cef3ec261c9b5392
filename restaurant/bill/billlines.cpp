/*
 * Builds the bill list along one of two paths: from the stored order, where Caricamento fills the
 * course vector, loadGatheredLines puts other orders in front and ValorizzaListView draws it, or
 * from the order window's rows through CaricaListaConto. The course vector ends with a blank
 * entry, which the loops over it leave out. TotaleConto then sums the rows and keeps the service
 * line, while the summary by type moves the full rows to a second list until restoreFullList
 * brings them back. Weight and price edits change the row on show and its record in
 * TabellaOrdiniCucina. Many pieces run inside step, so one failure is logged and the rest of the
 * bill still appears.
 */
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/base/keyworddishes.h"
#include "restaurant/kitchen/kitchentexts.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "fiscal/amounts.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/dishes/variantcodes.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

// The bill window at work, under whose name its steps are logged: the 800x600 one while it is
// loaded, the 1024x768 one otherwise.
QString billWindowName() {
    return loadedBillForm(false) ? QStringLiteral("frmNewConto800x600") : QStringLiteral("FrmNewConto");
}


bool isNumber(const QString& text) { return isRegionalNumber(text); }

// Whatever f changed before it threw stays changed, and the caller carries on with its next
// statement. Values that later code needs must therefore have a usable default before the step
// begins.
void step(const QString& procedure, const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        TracciaErrore(currentError(), billWindowName(), procedure);
    }
}

// The position of each header is the column number in billcol, so the sequence here, those
// constants and kBillColumns have to change together.
const QStringList& billHeaders() {
    static const QStringList h = {"Descrizione", QString::fromUtf8("Q.tà"), "Prezzo", QString::fromUtf8("Prezzo Menù"),
                                  "IdentificativoP", "Cod Piatto", "Peso", "Var 1", "Variante 2", "Variante 3",
                                  "Variante 4", "Note", "Genere"};
    return h;
}

// The order row of a bill line, changed by `change` and stored; false when there is none.
bool updateOrderRow(qint32 order, const QString& id, const QString& assignments, const QVariantList& values) {
    QVariantList params = values;
    // The two key values go last because the placeholders of `assignments` come before those of
    // the WHERE clause. Order number and dish identifier select the row together, so a gathered
    // line needs the number that lineOrder gives.
    params << order << id;
    // `assignments` becomes part of the SQL text itself, so callers pass fixed column lists and
    // hand over the values through the placeholders.
    return dbZorid.exec(QStringLiteral("UPDATE TabellaOrdiniCucina SET ") + assignments +
                            QStringLiteral(" WHERE NumOrdine = ? AND IdentificativoPiatto = ?"),
                        params) > 0;
}

}  // namespace

void addBillColumns(ListModel& list) {
    list.clearColumns();
    for (const QString& h : billHeaders()) list.addColumn(h);
}

void addCategoryColumns(ListModel& list) {
    list.clearColumns();
    list.addColumn(QStringLiteral("Genere"));
    list.addColumn(QStringLiteral("Totale"));
    list.addColumn(QStringLiteral("Cod.Reparto"));
}

void copyBillRow(const ListItem& from, ListItem& to) {
    for (int c = 0; c < kBillColumns; ++c) to.setCell(c, from.cell(c));
    // The Tag has to travel with the cells: lineOrder reads the gathered order from it, also after
    // the row has been to the detail list and back.
    to.Tag = from.Tag;
    to.Value = from.Value;
}

BillLookups& billLookups() {
    // Until an owner installs its function, the default answers with an empty name and not with
    // nullopt, so CaricaListaConto leaves the department row unnamed without logging an error.
    static BillLookups l{[](int) { return QString(); }};
    return l;
}

double weightQuantity(const QVariant& peso) {
    const QString text = peso.isNull() ? QString() : peso.toString().trimmed();
    if (text.isEmpty() || text == QLatin1String("0")) return 0;
    const double value = readStoredNumber(text).value_or(leadingNumber(text));
    // The whole part decides: 350 is taken as grams and gives 0.35, while 9.9 has a whole part of
    // 9 and stays 9.9 kilograms.
    return std::trunc(value) > 9 ? value / 1000 : value;
}

void Caricamento(qint32 order, bool aggregated, std::vector<RigaVettorePortate>& v) {
    const QString procedure = QStringLiteral("Caricamento");
    // The vector starts with one blank entry. Each new line fills the last entry and appends
    // another blank, so three lines leave four entries. If reading fails midway, the lines already
    // filled remain.
    v.assign(1, RigaVettorePortate{});
    try {
        // The values are read below by position, so a column added in the middle shifts the
        // indexes. The join drops order lines whose dish is not in TabellaPiatti. The descending
        // sort is what ValorizzaListView reverses when it draws the rows.
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT o.CodPiatto, o.IdentificativoPiatto, o.CodVariante, o.CodVariante2, o.CodVariante3, "
                           "o.CodVariante4, o.numpiattiserviti, o.alchilo, o.Peso, o.PriceDinamico, o.PriceManual, "
                           "p.nomeitaliano, p.CostoMenu, p.TipoPiatto FROM TabellaOrdiniCucina o, TabellaPiatti p "
                           "WHERE o.NumOrdine = ? AND p.CodPiatto = o.CodPiatto ORDER BY o.OrdinePiatto DESC"),
            {order});
        while (q.next()) {
            const QString name = shownDishName(q.value(11).toString());
            if (CheckMsgSegue(name, 1)) continue;
            const VariantCodes codes{q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()};
            const bool weighed = q.value(7).toBool();
            // A line saved by an older build holds a single-precision price (2,2999999...): to the cent.
            const platform::Currency price = centsFromStored(q.value(9));
            const double qty = weighed ? weightQuantity(q.value(8)) : q.value(6).toDouble();
            RigaVettorePortate& w = v.back();
            if (!aggregated) {
                // Just the description is built inside the step: if a name or price lookup fails,
                // the line still gets its quantity, amount and identifiers.
                step(procedure, [&] {
                    if (weighed) {
                        // This ending is how ValorizzaListView and lineKind recognise a weighed
                        // line later, so its spelling must stay the same in these places.
                        w.Descrizione = name + QStringLiteral(" (P)");
                    } else if (CostoRealePiatto(name, codes) != centsFromStored(q.value(12))) {
                        // A dish whose real cost differs from its menu cost shows its variants,
                        // shortened to fit: "Pizza Margherita" with "Mozzarella" in the first
                        // place becomes "Pizza Margheri +Mozzarel". Variants in later places
                        // follow after a space.
                        QString d = name.left(14);
                        for (int s = 0; s < 4; ++s) {
                            const QString t = TrovaNomeVariante(codes[s]);
                            if (CheckMsgSegue(t, 0)) continue;
                            d += (s == 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + t.left(8);
                        }
                        w.Descrizione = d;
                    } else {
                        w.Descrizione = name;
                    }
                });
                // A weighed line shows and charges the weight as weighed.
                w.Quantita = qty;
                w.Importo = weighed ? weighedAmount(price, qty) : centsHalfEven(price * w.Quantita);
                w.PrezzoUnitario = price;
                w.IdentificativoPiatto = q.value(1).toString();
                w.CodPiatto = q.value(0).toString();
                w.Peso = weighed && !q.value(8).isNull() ? q.value(8).toString() : QString();
                w.Genere = q.value(13).toString();
                // Appending may move the entries in memory, which would leave w dangling, so this
                // has to be the last use of the vector in the turn.
                v.emplace_back();
                continue;
            }
            QString key;
            step(procedure, [&] { key = RicavaGenere(q.value(0).toString(), true); });
            // Weighed lines get a key of their own, so kilograms are not added to the pieces of
            // the same type.
            if (weighed) key += QStringLiteral(" (P)");
            // The line's stored price is the one the guest was shown and every other reader charges;
            // only a line saved without one takes the dish's price of today.
            platform::Currency p = price;
            if (q.value(9).isNull() || q.value(9).toString().trimmed().isEmpty()) step(procedure, [&] { p = CostoRealePiatto(name, codes); });
            // The search stops before the trailing blank entry, whose empty description would
            // otherwise match an empty key, the value left when RicavaGenere fails.
            auto found = std::find_if(v.begin(), v.end() - 1, [&](const RigaVettorePortate& e) {
                return e.Descrizione.compare(key, Qt::CaseInsensitive) == 0;
            });
            const platform::Currency amount = weighed ? weighedAmount(p, qty) : (p * qty).rounded(2);
            if (found != v.end() - 1) {
                found->Quantita += qty;
                found->Importo = (found->Importo + amount).rounded(2);
                // The entry holds the price of the line added last. For pieces ValorizzaListView
                // replaces it with the average: 2 at 5.00 and then 1 at 8.00 make 18.00 over 3,
                // shown as 6.00.
                found->PrezzoUnitario = p;
            } else {
                w.Genere = key;
                w.Descrizione = key;
                w.Quantita = qty;
                w.Importo = amount;
                w.PrezzoUnitario = p;
                // A group keeps the identifier of the first line that opened it, and
                // setCourseOrdinals finds the course of the whole group through that line.
                w.IdentificativoPiatto = q.value(1).toString();
                v.emplace_back();
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), billWindowName(), procedure);
    }
}

void loadGatheredLines(const std::vector<OrdineConto>& gathered, std::vector<RigaVettorePortate>& v) {
    // Adds the closing blank entry when the vector comes in empty, because the readers leave out
    // the last entry whatever it holds.
    if (v.empty()) v.emplace_back();
    std::vector<RigaVettorePortate> all;
    // The orders are walked backwards because the list is drawn from the end of the vector: with
    // 12 and 15 gathered, the vector holds 15, 12, own lines, and the list shows own lines, 12,
    // 15. Caricamento resets its vector, so the bill's own order must be loaded before this call.
    for (auto g = gathered.rbegin(); g != gathered.rend(); ++g) {
        std::vector<RigaVettorePortate> lines;
        Caricamento(g->numero, false, lines);
        // The blank entry that closes each loaded order is left behind; copied along, it would
        // show as an empty row in the middle of the bill.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            lines[i].NumOrdine = g->numero;
            all.push_back(std::move(lines[i]));
        }
    }
    v.insert(v.begin(), std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
}

qint32 lineOrder(const ListItem& row, qint32 own) {
    bool ok = false;
    const qint32 order = row.Tag.toInt(&ok);
    // An empty Tag, one that is not a number and a 0 all mean the bill's own order.
    return ok && order != 0 ? order : own;
}

void setCourseOrdinals(std::vector<RigaVettorePortate>& v) {
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        // Each entry has its own step, so a failed query costs that entry its ordinal and the
        // others are still looked up.
        step(QStringLiteral("ValorizzaListView"), [&] {
            QSqlQuery q = dbZorid.query(
                QStringLiteral("SELECT t.Ordinale FROM TabellaOrdiniCucina o, TabellaPiatti p, TipoPiatto t "
                               "WHERE o.IdentificativoPiatto = ? AND p.CodPiatto = o.CodPiatto AND t.Genere = p.TipoPiatto "
                               "ORDER BY o.rowid, t.rowid"),
                {v[i].IdentificativoPiatto});
            // If a type is listed more than once in TipoPiatto, the first row by rowid counts.
            if (q.next() && !q.value(0).isNull()) v[i].Ordinale = static_cast<qint16>(q.value(0).toInt());
        });
    }
}

void ValorizzaListView(ListModel& lstConto, std::vector<RigaVettorePortate>& v, bool byCourse) {
    if (v.empty()) v.emplace_back();
    // The last entry is the blank one; the guard above makes sure there is one, since 0 - 1 would
    // wrap round in an unsigned size.
    const std::size_t used = v.size() - 1;
    if (byCourse) {
        // The ordinals must be known before the exchange. That exchange does not keep equal
        // courses in their old sequence: courses 2a, 2b, 1 become 1, 2b, 2a. A stable sort in its
        // place would change what the list shows.
        setCourseOrdinals(v);
        // Each position takes in turn every later entry of a strictly smaller course.
        for (std::size_t i = 0; i < used; ++i)
            for (std::size_t j = i + 1; j < used; ++j)
                if (v[j].Ordinale < v[i].Ordinale) std::swap(v[i], v[j]);
    }
    lstConto.clear();
    // Walks from the oldest entry to the newest. The test comes before the decrement, so the
    // unsigned index stops at 0, and a vector with no used entry draws nothing.
    for (std::size_t k = used; k-- > 0;) {
        RigaVettorePortate& e = v[k];
        step(QStringLiteral("ValorizzaListView"), [&] {
            // A weighed line keeps its price per kilogram: its amount is that price times the weight.
            const bool weighed = e.Descrizione.endsWith(QStringLiteral(" (P)"));
            // Testing the quantity first also keeps the division below away from zero. An amount
            // of 7.00 for 3 pieces gives a unit price of 2.33.
            if (e.Quantita <= 0) e.PrezzoUnitario = platform::Currency();
            else if (!weighed) e.PrezzoUnitario = (e.Importo / e.Quantita).rounded(2);
            ListItem& row = lstConto.add();
            row.Text = e.Descrizione;
            row.setSubItems(billcol::Qta, regionalNumberText(e.Quantita));
            row.setSubItems(billcol::Prezzo, roundedAmountText(e.Importo));
            row.setSubItems(billcol::PrezzoMenu, roundedAmountText(e.PrezzoUnitario));
            setLineFigures(row, e.Quantita, e.PrezzoUnitario.rounded(2), e.Importo.rounded(2));
            row.setSubItems(billcol::IdPiatto, e.IdentificativoPiatto);
            row.setSubItems(billcol::CodPiatto, e.CodPiatto);
            row.setSubItems(billcol::Peso, e.Peso);
            row.setSubItems(billcol::Genere, e.Genere);
            // Own lines get no Tag, and that absence makes lineOrder fall back to the bill's
            // order.
            if (e.NumOrdine != 0) row.Tag = QString::number(e.NumOrdine);
        });
    }
    lstConto.changed();
}

platform::Currency receiptCheckTotal(const ListModel& list) {
    platform::Currency total;
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        if (row.Text.isEmpty()) break;
        // With the default rounding mode halves go to the even number: 1.5 and 2.5 both count as 2
        // pieces. A line without a unit price adds nothing to the total.
        const double pieces = std::nearbyint(lineQuantityOf(row));
        total += saleLineOf(row).unitPrice.value_or(platform::Currency()) * static_cast<std::int64_t>(pieces);
    }
    return total;
}

QString shiftByBands(const QTime& start, const QString& current) {
    if (!start.isValid()) return current;
    // Seconds are dropped, so 09:00:59 still counts as 09:00 and keeps the current shift, while
    // 11:27:59 is still "Colazione".
    const int minutes = start.hour() * 60 + start.minute();
    if (minutes > 9 * 60 && minutes < 11 * 60 + 28) return QStringLiteral("Colazione");
    if (minutes >= 11 * 60 + 28 && minutes < 16 * 60) return QStringLiteral("Pranzo");
    // This band runs past midnight, hence the "or": 23:30 meets the first half and 04:59 the
    // second.
    if (minutes >= 16 * 60 || minutes < 5 * 60) return QStringLiteral("Cena");
    return current;
}

void CaricaListaConto(OrderWindowRole& window, BillHeader& h, ListModel& lstConto, ListModel& LstGeneri) {
    const QString procedure = QStringLiteral("CaricaListaConto");
    // The fields are read in one step, so a failure at one of them leaves it and those after it as
    // the caller passed them.
    step(procedure, [&] {
        h.sala = window.text(QStringLiteral("txtsala"));
        h.tavolo = window.text(QStringLiteral("txtTavolo"));
        h.lblTavolo = window.text(QStringLiteral("lblTavolo"));
        h.comanda = window.text(QStringLiteral("txtComanda"));
        h.coperti = window.text(QStringLiteral("txtCoperti"));
        h.cartella = window.text(QStringLiteral("cbCamerieri"));
        h.turno = window.text(QStringLiteral("txtTurno"));
        h.data = window.text(QStringLiteral("txtData"));
        h.oraInizio = window.text(QStringLiteral("txtOraInizio"));
    });
    lstConto.clear();
    LstGeneri.clear();
    std::vector<platform::Currency> sums;  // the money of each category row, shown at the end
    const ListModel& rows = window.LstPortate();
    const QString setup = station().databaseRoot + QStringLiteral("\\SetUp.ini");
    const int n = rows.count();
    for (int i = 1; i <= n; ++i) {
        const ListItem& r = rows.item(i);
        if (CheckMsgSegue(r.SubItems(col::Descrizione), 1)) continue;
        ListItem& b = lstConto.add();
        step(procedure, [&] {
            b.Text = r.SubItems(col::Descrizione);
            // The index is the bill column and the value is the order window's column. Entry 0 is
            // a filler, since the text is set above; 5 to 8 are the four variants, which land in
            // bill columns 7 to 10. The table needs kBillColumns entries.
            const int from[] = {0, col::Qta, col::Totale, col::PrezzoUnitario, col::IdPiatto, col::CodPiatto, col::Grammi,
                                5, 6, 7, 8, col::Note, col::Genere};
            for (int c = 1; c < kBillColumns; ++c) b.setSubItems(c, r.SubItems(from[c]));
            // The dish row's figures, as the order window's row holds them.
            setSaleLineOf(b, saleLineOf(r));
        });
        step(procedure, [&] {
            // The first variant that passes CheckPrezzoVariante joins the description and ends the
            // search; the others appear just in their own columns.
            for (int k = 5; k <= 8; ++k) {
                const QString variant = r.SubItems(k);
                if (!variant.isEmpty() && CheckPrezzoVariante(variant)) {
                    b.Text += QStringLiteral(" + ") + variant;
                    break;
                }
            }
        });
        // "0" stands for no department. It remains when the type has no entry, when the entry is
        // not a number or when reading fails, and the line is then grouped by the name of its
        // type.
        QString code = QStringLiteral("0");
        step(procedure, [&] {
            const QString value = LeggiIni(setup, QStringLiteral("CategorieReparti"), r.SubItems(col::Genere), QString());
            if (isNumber(value)) code = value.trimmed();
        });
        step(procedure, [&] {
            const QString genere = r.SubItems(col::Genere);
            // Reads the figures copied into b above, so this step has to follow that one.
            const platform::Currency amount = lineAmountOf(b);
            for (int g = 1; g <= LstGeneri.count(); ++g) {
                ListItem& row = LstGeneri.item(g);
                // With a department code the type's name no longer matters: two types that both
                // map to 3 share one row and one sum.
                const bool match = code == QLatin1String("0") ? row.Text.compare(genere, Qt::CaseInsensitive) == 0
                                                              : row.SubItems(2) == code;
                if (match) {
                    sums[std::size_t(g - 1)] += amount;
                    row.setSubItems(2, code);
                    return;
                }
            }
            ListItem& row = LstGeneri.add(code == QLatin1String("0") ? genere : QString());
            // sums[g - 1] belongs to row g, because the list counts from 1, so a new row and its
            // sum must be added together.
            sums.push_back(amount);
            row.setSubItems(2, code);
            // A code without a department keeps its row, unnamed; the missing entry is logged.
            if (code != QLatin1String("0"))
                step(procedure, [&] {
                    const std::optional<QString> name = billLookups().departmentName(code.toInt());
                    if (!name) throw AppError(9, QStringLiteral("Subscript out of range: department ") + code);
                    row.Text = *name;
                });
        });
    }
    for (int g = 1; g <= LstGeneri.count(); ++g)
        if (std::size_t(g) <= sums.size())
            step(procedure, [&] { LstGeneri.item(g).setSubItems(1, amountText(sums[std::size_t(g - 1)], false)); });
    lstConto.changed();
    LstGeneri.changed();
}

QString serviceLineText(double percent) {
    return Traduci(QStringLiteral("Servizio")) + QStringLiteral(" ") + regionalNumberText(percent) + QStringLiteral(" %");
}

// The prefix is translated again at each call, so a line written under another translation of the
// word is no longer recognised as the service.
bool isServiceLine(const ListItem& row) {
    return row.SubItems(billcol::IdPiatto).isEmpty() && row.SubItems(billcol::CodPiatto).isEmpty() &&
           row.Text.startsWith(Traduci(QStringLiteral("Servizio")) + QStringLiteral(" "));
}

QString roundedAmountText(double value) { return roundedAmountText(platform::Currency::fromDouble(roundToCents(value))); }


BillTotals TotaleConto(ListModel& list, const BillTotalsInput& in) {
    BillTotals t;
    int service = 0;
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        // The service line stays out of the sum; otherwise each new call would charge service on
        // the service of the call before.
        if (isServiceLine(row)) {
            if (service == 0) service = i;
            continue;
        }
        t.amount += lineAmountOf(row);
    }
    if (in.serviceOn) {
        const platform::Currency a = t.amount * (in.servicePercent / 100);
        ListItem& row = service != 0 ? list.item(service) : list.add();
        row.Text = serviceLineText(in.servicePercent);
        row.setSubItems(billcol::Qta, QStringLiteral("1"));
        const QString amount = amountText(a, false);
        row.setSubItems(billcol::Prezzo, amount);
        row.setSubItems(billcol::PrezzoMenu, amount);
        // The row holds the service cut to the cent while the total goes on with the uncut value:
        // 10 % of 12.35 is 1.235, so the row has 1.23 and the total becomes 13.585.
        setLineFigures(row, 1, cutToCents(a), cutToCents(a));
        t.amount += a;
    } else if (service != 0) {
        list.remove(service);
    }
    list.changed();
    // This text is taken before discount and extra. With lines of 40.00, 10 % service, a discount
    // of 5.00 and an extra of 1.00 it says 44.00, and the amount to pay is 40.00.
    t.totale = roundedAmountText(t.amount);
    t.amount -= in.discount;
    t.amount += in.extra;
    t.totaleVideo = amountText(t.amount, true);
    t.toPay = cutToCents(t.amount);
    return t;
}

void ValorizzaListaAggregaComanda(ListModel& list, ListModel& detail, std::vector<GruppoAggregato>& groups, bool plainSums) {
    const auto amountSum = [plainSums](platform::Currency a) { return plainSums ? amountRegionalText(a) : roundedAmountText(a); };
    const auto quantitySum = [plainSums](double q) { return plainSums ? regionalNumberText(q) : roundedAmountText(q); };
    // Entry 0 is a placeholder and real groups start at 1. Restore the full list before calling
    // this again: on a list already summarised, detail would be overwritten with the group rows.
    groups.assign(1, GruppoAggregato{});
    detail.clear();
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        // The copy comes before the try block, so a line whose summing fails is still there when
        // the full list is restored.
        copyBillRow(row, detail.add());
        try {
            const QString genere = row.SubItems(billcol::Genere);
            // Skipping the placeholder lets lines without a type form a visible group; its empty
            // name would otherwise catch them.
            auto g = std::find_if(groups.begin() + 1, groups.end(), [&](const GruppoAggregato& e) {
                return e.genere.compare(genere, Qt::CaseInsensitive) == 0;
            });
            const platform::Currency amount = lineAmountOf(row);
            const double quantity = lineQuantityOf(row);
            if (g != groups.end()) {
                // Each sum is the figure its text shows.
                g->amount = plainSums ? amount + g->amount : (amount + g->amount).rounded(2);
                g->quantity = plainSums ? quantity + g->quantity : roundToCents(quantity + g->quantity);
                g->importo = amountSum(g->amount);
                g->quantita = quantitySum(g->quantity);
            } else {
                // With plainSums the first line's own texts are kept, and they give way to the
                // text of the sum as soon as a second line joins the group.
                groups.push_back({genere, row.SubItems(billcol::Prezzo), plainSums ? row.SubItems(billcol::Qta) : quantitySum(quantity),
                                  amount, plainSums ? quantity : roundToCents(quantity)});
            }
        } catch (...) {
            TracciaErrore(currentError(), billWindowName(), QStringLiteral("VetListaAggrega"));
        }
    }
    list.clear();
    for (size_t g = 1; g < groups.size(); ++g) {
        ListItem& row = list.add(groups[g].genere);
        row.setSubItems(billcol::Qta, groups[g].quantita);
        row.setSubItems(billcol::Prezzo, groups[g].importo);
        const double q = groups[g].quantity;
        // A group whose quantities come to zero has no average price: the division fails.
        const std::optional<platform::Currency> average =
            q != 0 ? std::optional((groups[g].amount / q).rounded(2)) : std::nullopt;
        if (!average) TracciaErrore(AppError(11, QStringLiteral("Division by zero")), billWindowName(), QStringLiteral("VetListaAggrega"));
        row.setSubItems(billcol::PrezzoMenu, average ? roundedAmountText(*average) : QString());
        // The group's amount is stored as summed and not worked out again from the average: 10.00
        // over 3 pieces shows 3.33 each but stays 10.00.
        setLineFigures(row, q, average, groups[g].amount);
    }
    detail.changed();
    list.changed();
}

void restoreFullList(ListModel& list, const ListModel& detail) {
    list.clear();
    // Detail is read and not emptied, so it still holds the full rows afterwards.
    for (int i = 1; i <= detail.count(); ++i) copyBillRow(detail.item(i), list.add());
    list.changed();
}

LineKind lineKind(const ListItem& row) {
    // Weight is tested first, so a "TAPAS VARIO (P)" line is edited as a weighed one. A star in
    // the quantity also marks a weighed line.
    if (row.Text.toUpper().contains(QStringLiteral("(P)")) || row.SubItems(billcol::Qta).contains('*')) return LineKind::Weighed;
    if (row.Text.toUpper().contains(QStringLiteral("TAPAS VARIO"))) return LineKind::Tapas;
    return LineKind::Ordinary;
}

bool applyLineWeight(ListItem& row, const QString& grams, qint32 order) {
    // Text that is not a number is refused before anything changes, in the row or in the database.
    if (!isNumber(grams)) return false;
    const double g = readRegionalNumber(grams);
    const double kg = g / 1000;
    row.setSubItems(billcol::Qta, regionalNumberText(kg));
    // The price per kilogram read as money, the amount as every window prices a weighed line.
    const platform::Currency perKilogram = saleLineOf(row).unitPrice.value_or(platform::Currency());
    // The unit price is per kilogram: 350 grams at 18.00 give 0.35 and an amount of 6.30.
    const platform::Currency amount = weighedAmount(perKilogram, kg);
    row.setSubItems(billcol::Prezzo, amountRegionalText(amount));
    setLineFigures(row, kg, perKilogram, amount);
    // The mark is added once, so weighing the same line again does not repeat it.
    if (!row.Text.toUpper().contains(QStringLiteral("(P)"))) row.Text += QStringLiteral(" (P)");
    row.setSubItems(billcol::Peso, regionalNumberText(roundToCents(g)));
    // The order row takes grams, which weightQuantity turns back into kilograms when the order is
    // loaded again: 350 becomes 0.35. The result is not checked, so the line on show changes even
    // when no order row matched.
    updateOrderRow(order, row.SubItems(billcol::IdPiatto), QStringLiteral("Peso = ?"),
                   {storedNumberText(roundToCents(g))});
    return true;
}

bool applyLinePrice(ListItem& row, const QString& typed, qint32 order, bool tapas) {
    if (!isNumber(typed)) return false;
    // Rounded once here, so the database and the line hold the same price.
    const platform::Currency price = amountFromText(typed).rounded(2);
    const QVariant stored = QVariant::fromValue(price);
    const QString id = row.SubItems(billcol::IdPiatto);
    if (tapas) {
        if (!id.isEmpty())
            updateOrderRow(order, id, QStringLiteral("PriceDinamico = ?, numpiattiordinati = 1, numpiattiserviti = 1"), {stored});
        // The typed price covers the whole line, so the quantity becomes 1 here as in the order
        // row, and unit price and amount are equal.
        row.setSubItems(billcol::Qta, QStringLiteral("1"));
        row.setSubItems(billcol::PrezzoMenu, amountDisplay(price));
        row.setSubItems(billcol::Prezzo, amountDisplay(price));
        setLineFigures(row, 1, price, price);
        return true;
    }
    // A line of no order row (the service line) stores nothing and keeps its amount.
    if (id.isEmpty() || !updateOrderRow(order, id, QStringLiteral("PriceDinamico = ?, PriceManual = 1"), {stored})) return false;
    // The row is touched after the order row has taken the price, so a false result leaves the
    // line as it was. From here 4.50 for 3 pieces gives 13.50.
    row.setSubItems(billcol::PrezzoMenu, amountDisplay(price));
    const double quantity = lineQuantityOf(row);
    const platform::Currency amount = (price * quantity).rounded(2);
    row.setSubItems(billcol::Prezzo, amountDisplay(amount));
    setLineFigures(row, quantity, price, amount);
    return true;
}
