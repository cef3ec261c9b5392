/*
 * Turns document kinds into tabs, words and list entries, and converts a document's rows to list
 * cells and back. A row becomes cells in documentRowItem and is read again by
 * documentRowFromCells; both rely on the column positions fixed in kColumns. The document itself
 * keeps the removed rows it may still need beside the current ones.
 */
#include "documents/commercial/commercialdocument.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/rowunit.h"
#include "core/base/translation.h"
#include "documents/commercial/imports.h"
#include "masterdata/products.h"

#include <cmath>

using platform::Currency;

namespace commercial {

// Credit and debit notes share the invoice tab, so the tab alone does not give the kind back;
// CommercialDocument::kind() also needs invoice.kind.
DocumentTab tabOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::DeliveryNote: return DocumentTab::DeliveryNote;
    case DocumentKind::Receipt: return DocumentTab::Receipt;
    default: return DocumentTab::Invoice;
    }
}

// Coarser than kindKeyword: credit and debit notes both come out as "Fattura" here.
QString kindWord(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::DeliveryNote: return QStringLiteral("DDT");
    case DocumentKind::Receipt: return QStringLiteral("Ricevuta");
    default: return QStringLiteral("Fattura");
    }
}

QString kindKeyword(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::CreditNote: return QStringLiteral("Nota di credito");
    case DocumentKind::DebitNote: return QStringLiteral("Nota di Debito");
    case DocumentKind::DeliveryNote: return QStringLiteral("DDT");
    case DocumentKind::Receipt: return QStringLiteral("Ricevuta");
    default: return QStringLiteral("Fattura");
    }
}

// A price that cutting to cents leaves unchanged, such as 2.50, takes the amount form; one with
// finer decimals, such as 1.2345, takes the other form.
QString unitPriceText(platform::Currency v) { return cutToCents(v) == v ? amountText(v, true) : amountRegionalText(v); }

QString exitKeyword(DocumentKind kind) {
    return kind == DocumentKind::DeliveryNote || kind == DocumentKind::Receipt ? kindKeyword(kind) : QStringLiteral("Fattura");
}

// The order is a contract: invoiceKindEntry picks by position and invoiceKindOf compares by
// position, so a new or moved entry must change all three.
QStringList invoiceKindEntries() {
    return {stationKindWord(kindKeyword(DocumentKind::Invoice)), stationKindWord(kindKeyword(DocumentKind::CreditNote)),
            stationKindWord(kindKeyword(DocumentKind::DebitNote))};
}

QString invoiceKindEntry(DocumentKind kind) {
    return invoiceKindEntries().value(kind == DocumentKind::CreditNote ? 1 : kind == DocumentKind::DebitNote ? 2 : 0);
}

// Matches the exact station wording, so the entry must come from invoiceKindEntries under the same
// wording; other text gives no kind.
std::optional<DocumentKind> invoiceKindOf(const QString& entry) {
    const QStringList e = invoiceKindEntries();
    if (entry == e[0]) return DocumentKind::Invoice;
    if (entry == e[1]) return DocumentKind::CreditNote;
    if (entry == e[2]) return DocumentKind::DebitNote;
    return std::nullopt;
}

// Blank stored text counts as an invoice, while text that matches none of the three keywords gives
// no value, so callers can tell the two apart.
std::optional<DocumentKind> storedInvoiceKind(const QString& stored) {
    if (stored.trimmed().isEmpty()) return DocumentKind::Invoice;
    for (DocumentKind k : {DocumentKind::Invoice, DocumentKind::CreditNote, DocumentKind::DebitNote})
        if (isKind(stored, kindKeyword(k))) return k;
    return std::nullopt;
}

// The tab decides first; invoice.kind counts only on the invoice tab, whatever it holds while
// another tab is active.
DocumentKind CommercialDocument::kind() const {
    switch (tab) {
    case DocumentTab::DeliveryNote: return DocumentKind::DeliveryNote;
    case DocumentTab::Receipt: return DocumentKind::Receipt;
    default: return invoice.kind;
    }
}

// An index out of range is ignored. A row that is stored or has a stock exit is copied to
// removedRows before the erase, because its records outlive the list row; a row with neither just
// disappears.
void CommercialDocument::removeRow(int index) {
    if (index < 0 || index >= int(rows.size())) return;
    if (rows[index].stored() || rows[index].stockExitId > 0) removedRows.push_back(rows[index]);
    rows.erase(rows.begin() + index);
}

// Also forgets the removed rows and which document was loaded, so removals not yet acted on are
// lost here.
void CommercialDocument::clearRows() {
    rows.clear();
    removedRows.clear();
    loadedNumber.clear();
    loadedTab.reset();
}

namespace {

struct ColumnSpec {
    const char* header;
    int width;
    int alignment;  // 0 left, 1 right, 2 centre
};
// The position of an entry is its cell index in documentRowItem and documentRowFromCells;
// reordering the columns means changing both. Width 0 columns still carry keys and the barcode
// needed to rebuild the row.
constexpr ColumnSpec kColumns[kDocumentRowColumns] = {
    {"Cod. Produttore", 1400, 0}, {"Prodotto", 1800, 0},   {"UM", 500, 2},          {"Q.tà", 1400, 1},
    {"Un. netto", 1400, 1},       {"Un. lordo", 1400, 1},  {"Sconto", 800, 1},      {"Tot. netto", 1400, 1},
    {"Iva", 950, 2},              {"Tot lordo", 1050, 1},  {"Cliente", 450, 0},     {"Giacenza", 950, 1},
    {"Note", 950, 0},             {"Id Movimento", 0, 0},  {"Id Mov. Scarico", 1440, 0},
    {"Num OrdineCliente", 0, 0},  {"Num.OrdineFornitore", 0, 0}, {"Barcode", 0, 0},
};

QString numberText(double v) { return regionalNumberText(v); }

// A figure as it was typed while the text still reads as it, else in the station's number form.
QString typedOrNumberText(const QString& typed, double v) {
    // With a comma as decimal sign, "1,50" typed for 1.5 stays "1,50"; once the value becomes 2
    // the text no longer reads as it and is dropped.
    const QString t = typed.trimmed();
    return !t.isEmpty() && isRegionalNumber(t) && readRegionalNumber(t) == v ? typed : numberText(v);
}

QString keyText(qint32 v) { return QString::number(v); }

// A cell that must hold a number: repaired to "0" when it does not.
QString repaired(QStringList& cells, int column) {
    // Writes into the caller's cells, so the list text can follow the value used. The column must
    // exist.
    if (!isRegionalNumber(cells[column])) cells[column] = QStringLiteral("0");
    return cells[column];
}
double number(const QString& text) { return isRegionalNumber(text) ? readRegionalNumber(text) : 0.0; }
qint32 whole(const QString& text) {
    if (!isRegionalNumber(text)) return 0;
    const double v = readRegionalNumber(text);
    return std::abs(v) < 2147483647.0 ? qint32(std::nearbyint(v)) : 0;
}

// The units a row shows beside its amounts, each one that multiplies to its amount: the unit held,
// or the row's exact one (its gross amount over the quantity less the discount where the gross unit
// held misses it, and that without VAT at the row's rate).
std::pair<QString, QString> shownUnits(const DocumentRow& r) {
    // For example, 3 pieces at 10.00 gross without discount: a held unit of 3.33 makes 9.99, so
    // the exact 10/3 is used instead.
    const bool grossHeld = rowUnitMultiplies(r.grossUnit, r.grossAmount, r.quantity, r.discount);
    const RowUnit gross = grossHeld ? RowUnit::of(r.grossUnit) : RowUnit::ofAmount(r.grossAmount, r.quantity, r.discount);
    // Without a VAT rate the net unit cannot be derived from the gross one, so it comes from the
    // net amount.
    const RowUnit net = r.vatRate ? gross.withoutVat(*r.vatRate) : RowUnit::ofAmount(r.netAmount, r.quantity, r.discount);
    return {shownUnit(r.netUnit, net, r.netAmount, r.quantity, r.discount).value_or(unitPriceText(r.netUnit)),
            shownUnit(r.grossUnit, gross, r.grossAmount, r.quantity, r.discount).value_or(unitPriceText(r.grossUnit))};
}

}  // namespace

void addDocumentRowColumns(ListModel& list) {
    list.clearColumns();
    for (const ColumnSpec& c : kColumns) list.addColumn(QString::fromUtf8(c.header), c.width, c.alignment);
}

// Only a service article's keyword is replaced, and only while the product under the row's barcode
// still has that same description; a renamed or missing product leaves the row's own text.
QString shownRowName(const DocumentRow& r) {
    if (!serviceArticleKeywords().contains(r.description)) return r.description;
    const RecordProdottoRam* p = productsByBarcode()(r.barcode);
    return p && p->Descrizione == r.description ? shownProductName(*p) : r.description;
}

// Cells 15 and 16 share their meaning between origins: booking code and charge key for a hotel
// charge, order and "0" for a customer order, empty and order for a supplier order, both empty
// otherwise.
ListItem documentRowItem(const DocumentRow& r) {
    ListItem item;
    item.Text = r.producerCode;
    const auto& o = r.origin;
    const bool hotel = o.source == RowOrigin::Source::HotelCharge;
    const bool fromOrder = o.source == RowOrigin::Source::CustomerOrder || o.source == RowOrigin::Source::SupplierOrder;
    const auto [netUnit, grossUnit] = shownUnits(r);
    const QString cells[kDocumentRowColumns] = {
        r.producerCode,
        shownRowName(r),
        r.unit,
        typedOrNumberText(r.quantityTyped, r.quantity),
        netUnit,
        grossUnit,
        typedOrNumberText(r.discountTyped, r.discount),
        amountText(r.netAmount, true),
        r.vatRate ? QString::number(*r.vatRate) : QString(),
        amountText(r.grossAmount, true),
        r.customer,
        r.stock ? numberText(*r.stock) : QString(),
        r.notes,
        keyText(r.storedId),
        keyText(r.stockExitId),
        hotel ? keyText(o.bookingCode) : o.source == RowOrigin::Source::CustomerOrder ? keyText(o.order) : QString(),
        hotel ? keyText(o.chargeKey) : o.source == RowOrigin::Source::SupplierOrder ? keyText(o.order) : fromOrder ? QStringLiteral("0") : QString(),
        r.barcode,
    };
    // Starts at 1 because column 0 is the item's own Text, set above.
    for (int c = 1; c < kDocumentRowColumns; ++c) item.setSubItems(c, cells[c]);
    return item;
}

void showDocumentRows(ListModel& list, const std::vector<DocumentRow>& rows) {
    std::vector<ListItem> items;
    items.reserve(rows.size());
    for (const DocumentRow& r : rows) items.push_back(documentRowItem(r));
    list.setItems(std::move(items));
}

// Changes the caller's cells: short lists are padded to the full column count, and the discount
// and both amounts are repaired to "0". The caller must say whether the rows are hotel charges,
// since the cells alone cannot tell.
DocumentRow documentRowFromCells(QStringList& cells, bool hotelCharge) {
    while (cells.size() < kDocumentRowColumns) cells << QString();
    DocumentRow r;
    r.producerCode = cells[0];
    r.description = cells[1];
    r.unit = cells[2];
    // Unlike the discount, a quantity that is no number counts as 0 while its cell keeps the text.
    r.quantity = number(cells[3]);
    r.netUnit = amountFromText(cells[4]);
    r.grossUnit = amountFromText(cells[5]);
    r.discount = number(repaired(cells, 6));
    r.netAmount = amountFromText(repaired(cells, 7));
    // An empty or out-of-range cell leaves the rate unset, which differs from a rate of 0:
    // shownUnits then works from the net amount.
    if (isRegionalNumber(cells[8])) {
        const double v = readRegionalNumber(cells[8]);
        if (std::abs(v) <= 32767) r.vatRate = int(std::nearbyint(v));  // a half goes to the even number
    }
    r.grossAmount = amountFromText(repaired(cells, 9));
    r.customer = cells[10];
    // A blank cell leaves the stock unset rather than 0, matching how documentRowItem writes it.
    if (isRegionalNumber(cells[11])) r.stock = readRegionalNumber(cells[11]);
    r.notes = cells[12];
    r.storedId = whole(cells[13]);
    r.stockExitId = whole(cells[14]);
    // The order of the tests matters. With 12 and 7, a hotel row becomes booking 12, charge 7;
    // otherwise it is customer order 12 and the 7 is ignored. Two zeros leave the origin at its
    // default.
    const qint32 c15 = whole(cells[15]), c16 = whole(cells[16]);
    if (hotelCharge && c16 > 0) r.origin = RowOrigin::hotelCharge(c15, c16);
    else if (c15 > 0) r.origin = RowOrigin::customerOrder(c15);
    else if (c16 > 0) r.origin = RowOrigin::supplierOrder(c16);
    r.barcode = cells[17];
    return r;
}

}  // namespace commercial
