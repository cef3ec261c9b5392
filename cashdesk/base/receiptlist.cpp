/*
 * Keeps the typed line of each till row in step with its drawn cells, and derives the receipt's
 * totals and the sale's lines from the rows. A setter changes one figure in the line and writes
 * the matching text into its cell. Totals are added from the typed lines, while the cells only
 * tell what kind of row it is and where the goods end. For the books, rows are copied into
 * RigaScontrino records, and saleLines completes their typed lines with kind and codes.
 */
#include "cashdesk/base/receiptlist.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "masterdata/products.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The row's line, to change one figure of it.
template <class F>
void changeLine(ListItem& row, F&& change) {
    // The line is read, changed and stored whole, so the figures a setter does not touch are kept.
    SaleLine l = tillLine(row);
    change(l);
    setTillLine(row, l);
}

// A code of a cell as a number (codes are written as plain digits).
std::optional<qint32> codeNumber(const QString& text) {
    // Empty, non-numeric or out-of-range text gives no value, which keeps it distinct from a code
    // 0.
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}

}  // namespace

SaleLine tillLine(const ListItem& row) { return saleLineOf(row); }

void setTillLine(ListItem& row, const SaleLine& line) { setSaleLineOf(row, line); }

void setTillQuantity(ListItem& row, std::optional<Quantity> quantity, const QString& shown) {
    changeLine(row, [&](SaleLine& l) { l.quantity = quantity; });
    // Quantity is column 0, which is the row's own text and not a sub-item.
    row.Text = shown;
}

void setTillQuantity(ListItem& row, const TillQuantity& quantity) {
    setTillQuantity(row, quantity.value ? std::optional<Quantity>(Quantity::fromDouble(*quantity.value)) : std::nullopt, quantity.text);
}

// (through an invariant text, never a shown one)
double shownNumber(double value) { return QString::number(value, 'g', 15).toDouble(); }

TillQuantity shownQuantity(double quantity) { return {shownNumber(quantity), regionalNumberText(quantity)}; }

ShownAmount roundedAmount(platform::Currency value) { return {value.rounded(2), amountText(value)}; }

ShownAmount cutAmount(platform::Currency value, bool flag) { return {cutToCents(value), amountText(value, flag)}; }

void setTillUnitPrice(ListItem& row, const ShownAmount& price) { setTillUnitPrice(row, price.value, price.text); }

void setTillAmount(ListItem& row, const ShownAmount& amount) { setTillAmount(row, amount.value, amount.text); }

void setTillUnitPrice(ListItem& row, std::optional<platform::Currency> price, const QString& shown) {
    changeLine(row, [&](SaleLine& l) {
        l.unitPrice = price;
        // Blankness is taken from the text and not from the price, so a line can hold a price and
        // still record that its cell is empty.
        l.unitPriceBlank = shown.trimmed().isEmpty();
    });
    row.setCell(receipt::PrezzoUn, shown);
}

void setTillAmount(ListItem& row, std::optional<platform::Currency> amount, const QString& shown) {
    changeLine(row, [&](SaleLine& l) { l.amount = amount; });
    row.setCell(receipt::Importo, shown);
}

void setTillDiscount(ListItem& row, double percent, const QString& mark) {
    changeLine(row, [&](SaleLine& l) { l.discountPercent = percent; });
    row.setCell(receipt::Sconto, mark);
}

void setTillOffer(ListItem& row, std::optional<qint32> offer) {
    // In the line, 0 stands for no offer; the cell is emptied instead of showing that 0.
    changeLine(row, [&](SaleLine& l) { l.offer = offer.value_or(0); });
    row.setCell(receipt::IdOfferta, offer ? QString::number(*offer) : QString());
}

void addReceiptColumns(ListModel& list) {
    // The order must follow receipt::Column, because cells are addressed by that index. A new
    // column needs its entry here, its enumerator and a higher kColumns together.
    static const std::array<std::pair<const char*, int>, receipt::kColumns> columns = {{
        {"Qta", 800}, {"Descrizione", 4200}, {"Prezzo Un.", 1500}, {"CodProdotto", 0}, {"Importo", 1500},
        {"CodReparto", 0}, {"Elaborato", 0}, {"CodElemMag", 0}, {"Reparto", 1400}, {"Giac", 800},
        {"Tg", 0}, {"Col.", 0}, {"Mat.", 0}, {"Sconto", 900}, {"IdOfferta", 0}, {"BarCode", 0},
    }};
    // Clearing first lets the function run again on the same list without doubling the columns.
    list.clearColumns();
    for (const auto& [text, width] : columns) list.addColumn(QString::fromUtf8(text), width);
}

SaleLine figuresOfShownRow(const RigaScontrino& r) {
    return figuresOfShownLine(r[receipt::Qta], r[receipt::PrezzoUn], r[receipt::Importo], r[receipt::Sconto], r[receipt::IdOfferta]);
}

RigaScontrino RigaScontrino::from(const ListItem& item) {
    RigaScontrino r;
    for (int c = 0; c < receipt::kColumns; ++c) r.cells[static_cast<size_t>(c)] = item.cell(c);
    // The typed line travels beside the texts, so the copy needs no parsing of the cells.
    r.line = tillLine(item);
    return r;
}

void RigaScontrino::appendTo(ListModel& list) const {
    ListItem& item = list.add(cells[0]);
    for (int c = 1; c < receipt::kColumns; ++c) item.setSubItems(c, cells[static_cast<size_t>(c)]);
    setTillLine(item, line);
}

std::vector<SaleLine> saleLines(const std::vector<RigaScontrino>& rows, const QString& parolaSconto, const std::vector<size_t>& carried) {
    std::vector<SaleLine> lines;
    lines.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const RigaScontrino& r = rows[i];
        // Starting from the typed line keeps quantity, price, amount, discount and offer as they
        // are; the code below sets only kind, texts, codes and the carried mark.
        SaleLine l = r.line;
        l.kind = SaleLine::Kind::Sale;
        l.description = r[receipt::Descrizione];
        l.productCode = r[receipt::CodProdotto];
        // A returned item's code "-R-1234" gives article 1234, while productCode keeps the prefix,
        // which the kind test below relies on.
        l.article = codeNumber(l.productCode.startsWith(QLatin1String("-R-")) ? l.productCode.mid(3) : l.productCode);
        l.barcode = r[receipt::BarCode];
        l.productDescription.reset();
        // An index of 0 from findBarcode counts as not found, and the description then stays
        // unset.
        if (!l.barcode.trimmed().isEmpty())
            if (const int at = ProdottiRam().findBarcode(l.barcode)) l.productDescription = ProdottiRam()[at].Descrizione;
        // Reset first, so a cell without a number leaves no department over from the typed line.
        l.department.reset();
        if (const std::optional<qint32> d = codeNumber(r[receipt::CodReparto])) l.department = static_cast<qint16>(*d);
        // carried holds positions in rows, so the indices must be taken from this same vector, in
        // the same order.
        l.carried = std::find(carried.begin(), carried.end(), i) != carried.end();
        const QString d = l.description.trimmed();
        // The first match wins, so the order matters: a carried charge whose code starts with
        // "-R-" becomes a RoomCharge and not a Return. A row that matches nothing stays a Sale.
        if (d.isEmpty())
            l.kind = SaleLine::Kind::Separator;
        else if (!parolaSconto.isEmpty() && d.compare(parolaSconto.trimmed(), Qt::CaseInsensitive) == 0)
            l.kind = SaleLine::Kind::Discount;
        else if (l.description == receipt::kSubTotalRow)
            l.kind = SaleLine::Kind::SubTotal;
        else if (l.description.toUpper() == Traduci("TOTALE euro").toUpper())
            l.kind = SaleLine::Kind::Total;
        else if (l.carried)
            l.kind = SaleLine::Kind::RoomCharge;
        else if (l.productCode.startsWith(QLatin1String("-R-")))
            l.kind = SaleLine::Kind::Return;
        lines.push_back(std::move(l));
    }
    return lines;
}

QString receipt::promptRowText() { return Traduci(kPromptRow); }

bool receipt::isPromptRow(const QString& descrizione) { return descrizione == kPromptRow || descrizione == promptRowText(); }

RowKind rowKind(const ListItem& row, const QString& parolaSconto) {
    const QString descrizione = row.SubItems(receipt::Descrizione);
    // Without the test for an empty word, a blank row would match it and be taken for a discount.
    if (!parolaSconto.isEmpty() && descrizione.toUpper() == parolaSconto.toUpper()) return RowKind::Discount;
    if (descrizione == receipt::kSubTotalRow) return RowKind::SubTotal;
    if (receipt::isPromptRow(descrizione)) return RowKind::Prompt;
    // The test for an empty description keeps blank rows out of this case even if the translation
    // were empty.
    if (!descrizione.isEmpty() && descrizione.toUpper() == Traduci("TOTALE euro").toUpper()) return RowKind::Total;
    // Both cells must be empty here: a row with an amount but no description is a Sale, whereas
    // saleLines goes by the description alone.
    if (descrizione.isEmpty() && row.SubItems(receipt::Importo).isEmpty()) return RowKind::Separator;
    return RowKind::Sale;
}

ReceiptFigures receiptFigures(const ListModel& list, const QString& parolaSconto) {
    ReceiptFigures f;
    // Goods end at the first row lacking an amount or a description. With rows of 2 pieces for
    // 6.00 and 1 piece for 1.50, then a blank row and a discount of 0.50, goods are 7.50, quantity
    // is 3 and due() gives 7.00.
    for (const ListItem& row : list.items()) {
        const QString importo = row.SubItems(receipt::Importo);
        if (importo.trimmed().isEmpty() || row.SubItems(receipt::Descrizione).isEmpty()) break;
        const SaleLine l = tillLine(row);
        f.goods += l.amount.value_or(platform::Currency());
        if (l.quantity) f.quantity += l.quantity->toDouble();
    }
    // A second pass over the whole list is needed because the first may stop before it reaches the
    // discount row.
    for (const ListItem& row : list.items()) {
        if (rowKind(row, parolaSconto) != RowKind::Discount) continue;
        if (const std::optional<platform::Currency> amount = tillLine(row).amount) {
            f.discount = *amount;
            f.hasDiscount = true;
        }
        // The search ends at the first discount row even if that row has no amount; hasDiscount
        // then stays false.
        break;
    }
    return f;
}

void appendClosingRows(ListModel& list, const QString& totalText) {
    // The blank row is what ends the goods in receiptFigures; without it the total row would be
    // added to them.
    ListItem& blank = list.add(QString());
    for (int k = 1; k <= 5; ++k) blank.setSubItems(k, QString());
    ListItem& total = list.add(QString());
    total.setSubItems(receipt::Descrizione, Traduci("TOTALE euro"));
    total.setSubItems(receipt::Importo, totalText);
}

QString amountText(platform::Currency value) { return roundedAmountText(value); }

QString discountLabelText(platform::Currency discount) { return FormattaEuro(regionalNumberText(discount.toDouble()), true); }
