/*
 * Loads a stored order into the order window's list and answers questions about the rows there.
 * VisualizzaComandaMod clears the list and builds one row for each stored line, giving it text
 * cells, numeric figures, print marks and a link to its database row. CeckIdPortataLista,
 * settledUnitPrice, storedGramsOf and orderTotals then work from such rows, taking missing figures
 * into account. Separately, one OrderTakingState is shared by everyone who calls orderTaking and
 * is put back to its defaults by a station reset.
 */
#include "restaurant/orders/orderrows.h"
#include "restaurant/base/keyworddishes.h"
#include "restaurant/kitchen/kitchentexts.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/dishes/variantcodes.h"
#include "core/settings/siteregion.h"
#include "platform/database.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// Built on first call, so it doesn't depend on the order in which static objects are initialised.
// A reset assigns over the same object, so references handed out by orderTaking stay valid.
OrderTakingState& state() {
    static OrderTakingState s;
    return s;
}

// ModoAggiungi keeps its value between openings of the window, so only a station reset clears it.
const bool registered = registerStateReset(&resetOrderTaking);

const QString kModule = QStringLiteral("Mod.Gest.Com");

bool followOnText(const QString& text) {
    // The empty test must stay: parolaChiave can return an empty word, and an empty cell would
    // then pass as a follow-on text.
    return !text.isEmpty() && (text == parolaChiave(QStringLiteral("SegueAntipasti")) ||
                               text == parolaChiave(QStringLiteral("SeguePrimi")));
}

}  // namespace

OrderTakingState& orderTaking() { return state(); }
void resetOrderTaking() { state() = OrderTakingState{}; }

// Finds the row that a dish being added could join, or 0 for none; follow-on messages and
// modoAggiungi 1 also give 0. The first match is returned when its print mark agrees with
// stampaAttiva, otherwise the last later match. With matches at rows 2, 5 and 7 and printing on,
// the result is 2 if row 2 prints and 7 if it is marked not to print; were row 2 the only match,
// the second case would give 0.
int CeckIdPortataLista(const ListModel& list, const QString& name, bool stampaAttiva, qint16 modoAggiungi) {
    int first = 0, last = 0;
    runStep(kModule, QStringLiteral("CeckIdPortataLista"), [&] {
        if (CheckMsgSegue(name, 1)) return;
        const QString wanted = name.toUpper();
        for (int i = 1; i <= list.count(); ++i) {
            const ListItem& row = list.item(i);
            if (row.SubItems(col::Descrizione).toUpper() != wanted) continue;
            const QString variant = row.SubItems(col::Variante);
            // A row with a variant is a different dish and is passed over. The exception is a row
            // whose first variant cell holds just a follow-on keyword and whose second is empty:
            // it still counts as the plain dish.
            if (!variant.isEmpty() && !(followOnText(variant) && row.SubItems(col::Variante + 1).isEmpty())) continue;
            if (first == 0) first = i;
            else last = i;
        }
    });
    // This test must precede the lookup below, as rows start at 1 and there is no row 0 to read.
    if (first == 0 || modoAggiungi == 1) return 0;
    const bool noPrint = list.item(first).SubItems(col::Stampato) == kNoPrint;
    if (stampaAttiva == noPrint) return last;
    return first;
}

// Returns the row's unit price and, when it has none, settles the row at zero: both the cell and
// the stored figures are written. Quantity and amount are passed back as they were read, so a
// missing quantity stays missing and doesn't turn into 0.
platform::Currency settledUnitPrice(ListItem& row) {
    const SaleLine line = saleLineOf(row);
    if (line.unitPrice) return *line.unitPrice;
    row.setSubItems(col::PrezzoUnitario, QStringLiteral("0"));
    setLineFigures(row, line.quantity ? std::optional(line.quantity->toDouble()) : std::nullopt, platform::Currency(), line.amount);
    return platform::Currency();
}

QString storedGramsOf(const ListItem& row) {
    const std::optional<double> grams = lineGramsOf(row);
    return grams ? storedNumberText(*grams) : QStringLiteral("");
}

OrderTotals orderTotals(const ListModel& rows, const QString& windowName) {
    OrderTotals t;
    for (int i = 1; i <= rows.count(); ++i) {
        const ListItem& row = rows.item(i);
        // The first row with a blank description ends the count, so rows below it add nothing.
        if (row.SubItems(col::Descrizione).trimmed().isEmpty()) break;
        // A row whose quantity is being typed anew (none yet) counts nothing.
        const SaleLine line = saleLineOf(row);
        if (!line.quantity) continue;
        runStep(windowName, QStringLiteral("CalcolaTotali"), [&] { t.portions += line.quantity->toDouble(); });
        // A separate step from the portions, and a missing amount adds zero while the row's
        // quantity still counts.
        runStep(windowName, QStringLiteral("CalcolaTotali"), [&] { t.amount += line.amount.value_or(platform::Currency()); });
    }
    t.portionsLabel = Traduci(QStringLiteral("Totale Portate:")) + ' ' + regionalNumberText(t.portions);
    t.amountLabel = Traduci(QStringLiteral("Totale Conto:")) + ' ' + amountDisplay(t.amount) + ' ' + siteCurrencySign();
    return t;
}

void VisualizzaComandaMod(qint32 order, OrderWindowRole& window, const QString& windowName) {
    const QString upper = windowName.toUpper();
    // For another window name the function returns before anything is cleared or read.
    if (upper != QLatin1String("FRMPORTATECOMANDA") && upper != QLatin1String("FRMPORTATECOMANDA800X600")) return;
    const QString procedure = QStringLiteral("Dal Form: ") + windowName + QStringLiteral("VisualizzaComandaMod PosizErrore: ");
    int mark = 0;
    // The number in the log is the value of mark when step is called. A mark set inside f
    // therefore shows only from the next step on.
    const auto step = [&](const std::function<void()>& f) { runStep(QStringLiteral("ModuloGestComanda"), procedure + QString::number(mark), f); };
    window.resetCurrentRow();
    ListModel& rows = window.LstPortate();
    step([&] {
        const QVariant covers = dbZorid.scalar(QStringLiteral("SELECT NumCoperti FROM TabellaTavoloCamerieri WHERE CodTavolo = ?"),
                                               {window.text(QStringLiteral("txtTavolo"))});
        if (covers.isValid()) window.setText(QStringLiteral("txtCoperti"), covers.isNull() ? QString() : covers.toString());
    });
    // A reopened order keeps the day and time it was first taken (and the shift they fall in).
    step([&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT OraInizio, Data FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"),
                                    {order});
        if (!q.next()) return;
        const QDateTime start = platform::dateTimeValue(q.value(0));
        if (start.isValid()) {
            window.setText(QStringLiteral("txtOraInizio"), start.time().toString(QStringLiteral("HH:mm")));
            // The shift is worked out from the field just filled, so txtOraInizio has to be set
            // first.
            window.setText(QStringLiteral("txtTurno"), CalcolaTurno(window.text(QStringLiteral("txtOraInizio"))));
        }
        const QDateTime day = platform::dateTimeValue(q.value(1));
        if (day.isValid()) window.setText(QStringLiteral("txtData"), day.date().toString(QStringLiteral("dd/MM/yyyy")));
    });
    mark = 1;
    rows.clear();
    window.LstPortateEliminate().clear();
    // Sub-item `column` is shown by header column + 1.
    const auto widen = [&](int column) {
        if (column + 1 <= rows.columnCount()) rows.column(column + 1).Width = 1100;
    };
    // The order's dishes, read together: a code the dish table holds twice is named by its first row.
    QHash<QString, std::pair<QString, QString>> dishes;
    step([&] {
        QSqlQuery d = dbZorid.query(QStringLiteral("SELECT CodPiatto, NomeAbb, TipoPiatto FROM TabellaPiatti WHERE CodPiatto IN "
                                                   "(SELECT CodPiatto FROM TabellaOrdiniCucina WHERE NumOrdine = ?) ORDER BY rowid"),
                                    {order});
        while (d.next()) {
            const QString code = d.value(0).toString();
            if (!dishes.contains(code)) dishes.insert(code, {shownDishName(d.value(1).toString()), d.value(2).toString()});
        }
    });
    // A variant's name, looked up once for all the lines that carry it.
    QHash<qint32, QString> variantNames;
    const auto variantName = [&](qint32 code) {
        auto at = variantNames.constFind(code);
        if (at == variantNames.constEnd()) at = variantNames.insert(code, TrovaNomeVariante(code));
        return *at;
    };
    step([&] {
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT CodPiatto, OrdinePiatto, numpiattiordinati, numpiattiserviti, alchilo, Peso, CodVariante, "
                           "CodVariante2, CodVariante3, CodVariante4, PriceDinamico, PriceManual, DaStampare, rowid "
                           "FROM TabellaOrdiniCucina WHERE NumOrdine = ? ORDER BY OrdinePiatto"),
            {order});
        while (q.next()) {
            const QString code = q.value(0).toString();
            // A line whose code isn't in the dish table is still loaded, under this name and with
            // no category.
            QString shortName = QStringLiteral("***"), category;
            if (const auto dish = dishes.constFind(code); dish != dishes.constEnd()) std::tie(shortName, category) = *dish;
            mark = 2;
            std::array<qint32, 4> variants{};
            for (int k = 0; k < 4; ++k) {
                variants[k] = q.value(6 + k).toInt();
                if (variants[k] > 0) widen(col::Variante + k);
            }
            mark = 4;
            ListItem& row = rows.add();
            step([&] {
                // A follow-on message has no quantity. The empty cell is tested again below, so
                // that the row's figures get no quantity instead of 0.
                row.setSubItems(col::Qta, CheckMsgSegue(shortName, 0) ? QString() : q.value(2).toString());
                row.setSubItems(col::Descrizione, shortName);
                row.setSubItems(col::PrezzoUnitario, amountDisplay(centsFromStored(q.value(10))));
                row.Tag = q.value(11).toBool() ? QStringLiteral("Manual") : QString();
                row.setSubItems(col::Prodotti, q.value(3).toString());
            });
            double quantity = 0;
            bool weighed = false;
            step([&] {
                if (q.value(4).toBool()) {
                    weighed = true;
                    row.setSubItems(col::Peso, QStringLiteral("1"));
                    widen(col::Grammi);
                    // Peso is stored in grams, while the quantity is worked out in kilos: 350
                    // gives 0.35, which replaces the ordered number in the Qta cell. If the text
                    // can't be read, that number stays in the cell and the quantity used for the
                    // amount is 0.
                    if (const auto grams = readStoredNumber(q.value(5).toString())) {
                        row.setSubItems(col::Grammi, regionalNumberText(*grams));
                        setLineGrams(row, *grams);
                        quantity = *grams / 1000;
                        row.setSubItems(col::Qta, regionalNumberText(quantity));
                    }
                    mark = 3;
                } else {
                    mark = 12;
                    if (!row.SubItems(col::Qta).isEmpty()) quantity = readStoredNumber(q.value(2).toString()).value_or(0);
                }
            });
            step([&] {
                // The price is rounded to two decimals before the multiplication and the amount
                // once more after it: 3 portions at 4.50 make 13.50.
                const platform::Currency price = centsFromStored(q.value(10)).rounded(2);
                const platform::Currency amount = (weighed ? weighedAmount(price, quantity) : price * quantity).rounded(2);
                row.setSubItems(col::Totale, amountDisplay(amount));
                setLineFigures(row, row.SubItems(col::Qta).isEmpty() ? std::nullopt : std::optional(quantity), price, amount);
            });
            step([&] {
                for (int k = 0; k < 4; ++k)
                    if (variants[k] != 0) row.setSubItems(col::Variante + k, variantName(variants[k]));
            });
            const bool prints = q.value(12).toBool();
            // Both cells carry the print mark, since LstPortate_DblClick decides by Note and
            // CeckIdPortataLista by Stampato.
            row.setSubItems(col::Note, prints ? kPrints : kNoPrint);
            row.setSubItems(col::Stampato, prints ? kPrints : kNoPrint);
            // Windows colours keep blue in the high byte, so 0xFF0000 is the same blue that the
            // double click sets with RGB(0, 0, 255).
            row.cellForeColor[1] = row.cellForeColor[2] = prints ? WinColor(0) : WinColor(0xFF0000);
            // Padded to three digits, 7 becoming "007", so up to 999 the text sorts as the number
            // does.
            row.setSubItems(col::Ordine, QStringLiteral("%1").arg(q.value(1).toInt(), 3, 10, QLatin1Char('0')));
            row.setSubItems(col::Stato, kRowNor);
            QString identity = code;
            // The four variant codes are appended with their zeros: dish "P12" with the single
            // variant 3 becomes "P123000", and without variants "P120000".
            for (qint32 v : variants) identity += QString::number(v);
            row.setSubItems(col::IdPiatto, identity);
            row.setSubItems(col::CodPiatto, code);
            row.setSubItems(col::Genere, category);
            // Ties the list row to its database row by rowid, together with the ordered number as
            // stored. For a weighed line this is numpiattiordinati, not the kilos shown in the Qta
            // cell.
            setLoadedLine(row, LoadedLine{q.value(13).toLongLong(), q.value(2).toDouble()});
        }
    });
    // Called once after the loop and outside the steps, so the list is refreshed for all the rows
    // together.
    rows.changed();
}

void AggiornaVettoreComanda(qint32) {}
