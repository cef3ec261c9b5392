/*
 * Fills the three charge lists of a room bill (open, settled, agency) and derives the bill's
 * figures from them. loadChargeLists reads MovimentiClienteHotel, or matches till lines against
 * it, and puts in each open row the key of the charge it stands for. computeTotals then adds up
 * the rows, billLines turns the open ones into the sale lines that a RoomDocument carries, and
 * billPrintList makes a copy for paper. The charges are read here and not changed; what the guest
 * typed as discount goes to an ini file through recordDiscount. Database errors while loading are
 * logged and not passed on to the caller.
 */
#include "hotel/bill/roombilllists.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "hotel/occupants.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "core/settings/siteregion.h"

#include <QSet>
#include <QSqlQuery>

namespace roombill {

namespace {

const QString kObject = QStringLiteral("conto hotel");
const QString kProcedure = QStringLiteral("CaricaListeConto");

QString timeText(const QVariant& v) {
    const QDateTime t = platform::dateTimeValue(v);
    return t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

// chargeRow reads these fields by position (0 is Data, 9 is IdStoricoMov, 10 is IdMovimentoHotel),
// so a field added or moved here shifts the indexes there.
const char* kChargeFields = "Data, Ora, CodArticolo, Qta, ImportoUnitario, Valore, Pagato, TipoDoc, NumDoc, IdStoricoMov, IdMovimentoHotel";

// The cell of a day, a time, a quantity or a key: empty for a Null, which logs one line.
QString loggedCell(const QVariant& v, const std::function<QString(const QVariant&)>& text) {
    return storedText(v, text, kObject, kProcedure).value_or(QString());
}

// One row of a selection of kChargeFields; columns up to lastColumn.
ListItem chargeRow(const QSqlQuery& q, int lastColumn, bool amountFlag, bool ownKey) {
    ListItem row;
    row.Text = loggedCell(q.value(0), hotelDateText);
    row.setSubItems(Ora, loggedCell(q.value(1), timeText));
    row.setSubItems(Descrizione, shownProductName(ProdottiRam()[cercacampoprodotti(QString::number(q.value(2).toLongLong()), 1)]));
    // A charge stored without a quantity logs one line and holds none.
    std::optional<Quantity> quantity;
    // Only the presence of a value counts here, the text itself being thrown away: a stored 0
    // stays a quantity of 0, while a Null leaves the quantity unset.
    if (storedText(q.value(3), [](const QVariant&) { return QString(); }, kObject, kProcedure))
        quantity = Quantity::fromDouble(q.value(3).toDouble());
    // A Null price or amount counts as zero and, unlike a Null quantity, logs nothing here.
    const auto money = [](const QVariant& v) { return v.isNull() ? platform::Currency() : centsFromStored(v); };
    // Rows loaded with ownKey false carry key 0 although the query did read the real one. Among
    // the lists filled from a selection, the open list is the one whose rows can be traced back to
    // their charge by key.
    const qint32 key = ownKey ? static_cast<qint32>(q.value(10).toLongLong()) : 0;
    setRoomChargeFigures(row, quantity, money(q.value(4)), money(q.value(5)), amountFlag, key);
    row.setSubItems(Pagato, yesNoFieldWord(q.value(6).toInt() != 0));
    row.setSubItems(Note, QString());
    row.setSubItems(TipoDoc, shownKind(q.value(7).toString()));  // the kind in the station's words
    row.setSubItems(NumDoc, shownPeriodText(q.value(8).toString()));  // a night's period in the station's words
    row.setSubItems(IdStorico, loggedCell(q.value(9), [](const QVariant& v) { return QString::number(v.toLongLong()); }));
    if (lastColumn >= IdMovimento) row.setSubItems(IdMovimento, QString::number(key));
    return row;
}

// Fills a list from a selection; a failure is logged and keeps the rows read so far.
void fill(ListModel& list, const QString& where, const QVariantList& params, int lastColumn, bool amountFlag, bool ownKey) {
    std::vector<ListItem> rows;
    try {
        // The condition becomes part of the SQL text while its values are bound, so params must
        // follow the order of the question marks in it. Ordering by key keeps the rows in the same
        // order at each load.
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT %1 FROM MovimentiClienteHotel WHERE %2 ORDER BY IdMovimentoHotel")
                                               .arg(QLatin1String(kChargeFields), where),
                                           params);
        while (q.next()) rows.push_back(chargeRow(q, lastColumn, amountFlag, ownKey));
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
    }
    // This runs after a failure too, so a query that fails at once leaves the list empty instead
    // of showing the rows of an earlier load.
    list.setItems(std::move(rows));
}

// Builds the open list from till lines, pairing each with an unpaid, non-agency charge of the same
// booking, customer and article. With charges 41 and 57 of one article and three till lines of it,
// the first line takes 41, the second skips 41 and takes 57, and the third is still listed but
// with charge and posting 0.
void fillFromTill(ListModel& open, qint64 booking, qint32 customer, const ListModel& till) {
    std::vector<ListItem> rows;
    QSet<qint64> taken;
    try {
        for (const ListItem& line : till.items()) {
            const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(line.cell(5), 0)];
            // Each line settles one unpaid charge of its article, never one an earlier line took.
            qint64 posting = 0, charge = 0;
            QSqlQuery q = dbPrenotazioni.query(
                QStringLiteral("SELECT IdStoricoMov, IdMovimentoHotel FROM MovimentiClienteHotel WHERE CodPrenotazione = ? "
                               "AND CodCliente = ? AND CodArticolo = ? AND Pagato = 0 AND (TipoDoc IS NULL OR TipoDoc NOT IN (?, ?)) "
                               "ORDER BY IdMovimentoHotel"),
                {booking, customer, p.Cod, agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]});
            while (q.next()) {
                // Nothing is written between two lines, so the query returns the same charges
                // again for a repeated article; without this set both lines would point at the
                // first one.
                if (taken.contains(q.value(1).toLongLong())) continue;
                posting = q.value(0).toLongLong();
                charge = q.value(1).toLongLong();
                taken.insert(charge);
                break;
            }
            ListItem row;
            row.Text = line.cell(12);
            row.setSubItems(Ora, platform::now().time().toString(QStringLiteral("HH:mm:ss")));
            row.setSubItems(Descrizione, shownProductName(p));
            const SaleLine sold = saleLineOf(line);
            // A figure missing from the till line becomes zero here, the quantity included,
            // whereas chargeRow leaves a missing quantity unset.
            setRoomChargeFigures(row, sold.quantity.value_or(Quantity()), sold.unitPrice.value_or(platform::Currency()),
                             sold.amount.value_or(platform::Currency()), true, static_cast<qint32>(charge));
            row.setSubItems(Pagato, yesNoFieldWord(false));
            row.setSubItems(Note, QString());
            row.setSubItems(TipoDoc, QString());
            row.setSubItems(NumDoc, QString());
            row.setSubItems(IdStorico, QString::number(posting));
            row.setSubItems(IdMovimento, QString::number(charge));
            rows.push_back(row);
        }
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
    }
    open.setItems(std::move(rows));
}

void headers(ListModel& list, int count, const QString& quantity) {
    // The position in this array is the column number that Qta, Descrizione and the other column
    // names are compared with below, so both must keep the same order.
    static const char* names[] = {"Data", "Ora", "Descrizione", "Qtà", "Prezzo unitario", "Totale", "Pagato", "Note",
                                  "Tipo Doc.", "N° Doc.", "Id Storico", "IdMovimrnto"};
    list.clearColumns();
    for (int i = 0; i < count; ++i) {
        const QString text = i == Qta ? quantity : QString::fromUtf8(names[i]);
        list.addColumn(text, i == Descrizione ? 2600 : 1200, i == Qta || i == Prezzo || i == Totale ? 1 : 0);
    }
}

}  // namespace

void setChargeColumns(ListModel& open, ListModel& settled, ListModel& agency) {
    headers(open, 12, QStringLiteral("Qtà"));
    // One column fewer than the other two lists: the settled list stops at IdStorico, matching the
    // last column loadChargeLists passes when it fills it.
    headers(settled, 11, QStringLiteral("Qtà"));
    headers(agency, 12, QStringLiteral("N° Notti"));
}

void loadChargeLists(ListModel& open, ListModel& settled, ListModel& agency, const QString& booking, qint32 customer,
                     const QString& option, const ListModel& tillLines) {
    qint64 code = 0;
    bool allCustomers = false;
    try {
        code = hotelCode(booking);
        // With no customer given, the bill covers the whole booking only if the booking has rows
        // in SituazioneServizi; otherwise the lists are still narrowed to customer code 0.
        allCustomers = customer == 0 &&
                       dbPrenotazioni.scalar(QStringLiteral("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = ?"), {code}).toInt() > 0;
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
    }
    const QString scope = allCustomers ? QStringLiteral("CodPrenotazione = ?") : QStringLiteral("CodPrenotazione = ? AND CodCliente = ?");
    const QVariantList params = allCustomers ? QVariantList{code} : QVariantList{code, customer};
    const QVariantList agency_{agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]};

    // Cleared first because an option other than "Ext" or "Pag" fills nothing: the open list then
    // stays empty.
    open.clear();
    // The test for a Null TipoDoc is needed because in SQL a Null compared through NOT IN is
    // neither true nor false, and charges without a document kind would drop out of the open list.
    if (option == QLatin1String("Ext")) fillFromTill(open, code, customer, tillLines);
    else if (option == QLatin1String("Pag"))
        fill(open, scope + QStringLiteral(" AND (TipoDoc IS NULL OR TipoDoc NOT IN (?, ?)) AND Pagato = 0"), params + agency_, IdMovimento,
             true, true);
    // The agency kinds are not excluded here, so a paid agency charge appears both in this list
    // and in the agency one, which takes paid and unpaid charges alike.
    fill(settled, scope + QStringLiteral(" AND Pagato <> 0"), params, IdStorico, true, false);
    fill(agency, scope + QStringLiteral(" AND TipoDoc IN (?, ?)"), params + agency_, IdMovimento, false, false);
}

std::vector<SaleLine> billLines(const ListModel& open) {
    std::vector<SaleLine> lines;
    lines.reserve(static_cast<size_t>(open.count()));
    for (const ListItem& row : open.items()) {
        SaleLine l = saleLineOf(row);
        l.kind = SaleLine::Kind::RoomCharge;
        l.description = row.cell(Descrizione);
        lines.push_back(std::move(l));
    }
    return lines;
}

platform::Currency columnTotal(const ListModel& list) {
    platform::Currency sum;
    for (const ListItem& row : list.items()) sum += lineAmountOf(row);
    return sum;
}

platform::Currency typedDiscount(const QString& typed) { return numericCell(typed) ? amountFromText(typed) : platform::Currency(); }

// The deposit shown and the deposit deducted are two figures: the label shows the whole deposit in
// the house currency, while the deduction starts from depositLeft, what earlier documents have not
// used. With open charges of 300, a discount of 20 and 100 left, the bill is 280 and asks 180;
// with 350 left it deducts 280 and asks 0. The settled total is shown but does not enter the
// amount asked.
Totals computeTotals(const ListModel& open, const ListModel& settled, platform::Currency discount, std::optional<platform::Currency> deposit,
                     const QString& depositCurrency, platform::Currency depositLeft) {
    Totals t;
    const platform::Currency d = discount;
    t.open = columnTotal(open);
    t.settled = columnTotal(settled);
    t.bill = t.open - d;
    t.TxtTotale = amountText(t.open, false);
    t.txtTotaleVideo = amountText(t.bill, true);
    // The bill is kept in the house currency; the deposit is converted into it.
    const QString house = houseCurrency();
    t.LblTotalEuro = QStringLiteral("Total Euro: ") + amountText(CalcolaValuta(t.bill, house, QStringLiteral("Euro")), true);
    t.LblTotalDollar = QStringLiteral("Total Dollar: ") + amountText(CalcolaValuta(t.bill, house, QStringLiteral("Dollar")), true);
    t.LblTotSaldato = parolaChiave(QStringLiteral("Totale")) + u' ' + Traduci(QStringLiteral("saldato")) + QStringLiteral(": ") +
                      amountText(t.settled, true);
    const platform::Currency held = deposit.value_or(platform::Currency());
    const QString depositWord = Traduci(QStringLiteral("Totale Acconto:"));
    // A booking row with no currency (a further room of a booking) holds the house's.
    const QString from = storedOrHouseCurrency(depositCurrency);
    // Case is ignored, so a currency stored in other capitals is not converted.
    // LblTotValutaDiversa, with the deposit as it was paid, is filled only when the currencies
    // differ.
    if (from.compare(house, Qt::CaseInsensitive) == 0) {
        t.deposit = held;
    } else {
        t.otherCurrency = true;
        t.deposit = CalcolaValuta(held, from, house);
        t.LblTotValutaDiversa = depositWord + u' ' + amountText(held, false) + u' ' + from;
    }
    t.LblTotAcconto = depositWord + u' ' + amountText(t.deposit, true) + u' ' + siteCurrencySign();
    // The guest pays once: the deposit taken is deducted from what the bill asks.
    t.deducted = depositDeducted(depositLeft, t.bill);
    t.asked = t.bill - t.deducted;
    t.LblDaPagare = Traduci(QStringLiteral("Da pagare:")) + u' ' + amountText(t.asked, true) + u' ' + siteCurrencySign();
    return t;
}

// Works on a copy, so the rows of the open list on screen keep their unpaid mark.
ListModel billPrintList(const ListModel& open, platform::Currency discount) {
    ListModel list;
    for (int c = 1; c <= open.columnCount(); ++c) {
        const ListColumn& from = open.column(c);
        list.addColumn(from.Text, from.Width, from.Alignment);
    }
    std::vector<ListItem> rows = open.items();
    // The receipt is saved before it prints: the lines on its paper are the ones it has paid.
    for (ListItem& row : rows) row.setSubItems(Pagato, yesNoFieldWord(true));
    // The bill's discount as a row of its own, so that the total printed is the document's.
    if (discount != platform::Currency()) {
        ListItem off;
        // Sub-items start at 1, the row's Text being the first column: for 12 columns they run
        // from 1 to 11, hence the strict comparison, while column() above counts from 1 to 12.
        for (int c = 1; c < open.columnCount(); ++c) off.setSubItems(c, QString());
        off.setSubItems(Descrizione, parolaChiave(QStringLiteral("Sconto")));
        // Negative, so that the printed column adds up: charges of 300 and a discount row of -20
        // give the bill's 280.
        off.setSubItems(Totale, amountText(-discount, true));
        rows.push_back(std::move(off));
    }
    list.setItems(std::move(rows));
    return list;
}

// Spaces around the booking number are dropped, so " 152 " and "152" both give the key Hotel152.
QString discountKey(const QString& booking) { return QStringLiteral("Hotel") + booking.trimmed(); }

void recordDiscount(const QString& booking, const QString& discount, const QString& extra) {
    const QString file = station().programFolder + QStringLiteral("\\FileSconti.txt");
    // Text that is not a number writes nothing, and an entry already stored under the key stays as
    // it was. The discount and the extra are checked separately, so one can be recorded without
    // the other.
    if (numericCell(discount)) ScriviIni(file, QStringLiteral("Sconto"), discountKey(booking), discount);
    if (numericCell(extra)) ScriviIni(file, QStringLiteral("Extra"), discountKey(booking), extra);
}

}  // namespace roombill
