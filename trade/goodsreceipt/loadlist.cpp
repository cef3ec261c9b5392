/*
 * Turns what the operator confirms in the entry frame into typed rows, and those rows into list
 * texts, totals and captions. checkEntry judges the typed texts; rowFromEntry reads them again,
 * joins them with the product and the header and has computeAmounts fill the amounts. cells and
 * cells800 render the finished row for the two layouts, and loadTotals sums the rows. No changing
 * state is held here: products and customers come from the tables in memory, and counters and
 * choices live in SetUp.ini between calls.
 */
#include "trade/goodsreceipt/loadlist.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/typedamounts.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "core/settings/siteregion.h"

#include <QDateTime>
#include <cmath>

using platform::Currency;

namespace goodsreceipt {

// The order must follow the Column enum and the texts of cells(). An entry left out still
// compiles, since the array fills up with a null header at the end.
const std::array<ColumnDef, kLoadColumns>& loadColumns() {
    static const std::array<ColumnDef, kLoadColumns> columns = {{
        {"Fornitore", 1764, 0},       {"Cliente", 0, 0},          {"Barcode", 0, 0},
        {"Descrizione", 4939, 0},     {"Colli", 1147, 2},         {"Qtà", 1147, 2},
        {"Iva", 1764, 2},             {"UM", 794, 2},             {"Giacenza", 882, 0},
        {"Prezzo Acquisto", 2469, 0}, {"Tot. acquisto", 2469, 0}, {"Totale lordo", 2117, 0},
        {"Cod.Fornitore", 0, 0},      {"Cod.Cliente", 0, 0},      {"Data Scadenza", 0, 0},
        {"Matricola", 2117, 0},       {"Note", 1764, 0},          {"Stato", 1764, 0},
        {"Id Ordine", 0, 0},          {"Causale", 3175, 0},       {"Num.Doc.", 2117, 0},
        {"Data Doc.", 2117, 0},       {"Tipo Doc.", 1852, 0},     {"New-Mod", 2540, 0},
        {"Id Load", 0, 0},            {"Id Customer Order", 0, 0}, {"Tax", 0, 0},
    }};
    return columns;
}

QString kindKeyword(int kind) {
    switch (kind) {
    case KindDeliveryNote: return QStringLiteral("DDT");
    case KindInvoice: return QStringLiteral("Fattura");
    case KindNoDocument: return QStringLiteral("Carico senza Documento");
    default: return QString();
    }
}

QString rowKindKeyword(int kind) {
    return stationKindWord(kind == KindDeliveryNote ? QStringLiteral("DDT") : QStringLiteral("Fattura"));
}

QString stockThreeDecimals(double stock) { return regionalFixedText(stock, 3); }

// Builds the texts by position, so a value added or moved here shifts the columns after it. Codes
// of zero show "0", while a zero movement or customer order shows blank; the last column, Tax, is
// left blank.
QStringList cells(const LoadRow& r) {
    QStringList c;
    c.reserve(kLoadColumns);
    // The optional can hold an invalid date, because rowFromEntry assigns the frame's date even
    // when it is unset; both cases show blank.
    const auto date = [](const std::optional<QDate>& d) { return d && d->isValid() ? regionalShortDate(*d) : QString(); };
    // Keeps the prepared text only while it still stands for the value, so an edited figure drops
    // its old text. The second comparison is for rounded stock: 1.23456 shown with three decimals
    // does not read back as equal, yet matches its own three-decimal form.
    const auto figure = [](const QString& shown, double value, const QString& otherwise) {
        return !shown.isEmpty() && isRegionalNumber(shown) && (readRegionalNumber(shown) == value || shown == stockThreeDecimals(value))
                   ? shown
                   : otherwise;
    };
    // The prepared cost text gives way to the formatted net price as soon as the price no longer
    // equals it.
    const QString cost = !r.costShown.isEmpty() && amountFromText(r.costShown) == r.netPrice ? r.costShown : amountText(r.netPrice, true);
    c << r.supplierName << shownCustomerName(r.customerName) << r.barcode << r.description << r.packages
      << figure(r.quantityShown, r.quantity, FormattaNumeroDouble(r.quantity)) << r.vatRate << r.unit
      << figure(r.stockShown, r.stock, FormattaNumeroDouble(r.stock)) << cost << amountText(r.netTotal, true)
      << amountText(r.grossTotal, true) << QString::number(r.supplierCode) << QString::number(r.customerCode)
      << date(r.expiry) << r.serial << r.note << shownKind(r.state) << QString::number(r.orderRowId) << r.causal << r.docNumber
      << date(r.docDate) << r.docKind << r.newMod << (r.movementId ? QString::number(r.movementId) : QString())
      << (r.customerOrder ? QString::number(r.customerOrder) : QString()) << QString();
    return c;
}

QStringList cells800(const LoadRow& r) {
    const auto date = [](const std::optional<QDate>& d) { return d && d->isValid() ? regionalShortDate(*d) : QString(); };
    // Packages that are no number count as 1, and zero packages leave the quantity undivided
    // below: 12 over 4 shows 3, 12 over 0 shows 12.
    const double packages = isRegionalNumber(r.packages.trimmed()) ? readRegionalNumber(r.packages.trimmed()) : 1.0;
    const int i = cercacampoprodotti(r.barcode, 0);
    // A reopened movement's own price wins even when its text is empty. Otherwise the product's
    // current price is used, and "0" when the lookup gives no index above 0.
    const QString price = r.saleShown ? *r.saleShown : i > 0 ? amountRegionalText(ProdottiRam()[i].Prezzo1) : QStringLiteral("0");
    const QString cost = !r.costShown.isEmpty() && amountFromText(r.costShown) == r.netPrice ? r.costShown : amountRegionalText(r.netPrice);
    QStringList c;
    c << r.supplierName << shownCustomerName(r.customerName) << r.barcode << r.description << r.packages
      << (!r.contentShown.isEmpty() ? r.contentShown : regionalNumberText(packages != 0 ? r.quantity / packages : r.quantity))
      << regionalNumberText(r.quantity) << r.unit
      << regionalNumberText(r.stock) << cost << price << r.packing << QString::number(r.supplierCode)
      << QString::number(r.customerCode) << date(r.expiry) << r.serial << r.note << shownKind(r.state) << QString::number(r.orderRowId) << r.causal
      << r.docNumber << date(r.docDate) << r.docKind << r.newMod << (r.movementId ? QString::number(r.movementId) : QString())
      << (r.customerOrder ? QString::number(r.customerOrder) : QString());
    return c;
}

// Nothing is kept distinct from a rate of 0 so that callers choose their own fallback:
// computeAmounts takes 0, frameRate the station's usual rate.
std::optional<double> rateValue(const QString& text) {
    if (!isRegionalNumber(text.trimmed())) return std::nullopt;
    return readRegionalNumber(text.trimmed());
}

// Needs netPrice, quantity and vatRate already set, and must run again after a change to one of
// them. 3 at 10.00 with rate "22" gives net 30.00 and gross 36.60; a rate that is no number leaves
// gross equal to net.
void computeAmounts(LoadRow& row) {
    const double rate = rateValue(row.vatRate).value_or(0);
    row.netTotal = row.netPrice * row.quantity;
    row.grossTotal = row.netTotal * (rate / 100 + 1);
}

// The first failing check decides the message, and only the number check sends the focus back to
// the quantity. The index test must stay ahead of the stock test, which uses the index on the
// product table. With 5 in stock a transfer of 5 passes and one of 6 is refused; an ordinary load
// skips that test.
EntryCheck checkEntry(const EntryFrame& e, int productIndex, bool transfer) {
    const QString title = QStringLiteral("Carico Merci");
    if (!isRegionalNumber(e.quantity.trimmed()) || !isRegionalNumber(e.netPrice.trimmed()))
        return {QStringLiteral("Valore non valido"), QString(), true};
    if (productIndex < 1) return {QStringLiteral("Errore creazione Movimento. Contattare Assistenza"), title};
    if (transfer && typedQuantity(e.quantity) > ProdottiRam()[productIndex].Quantita)
        return {QStringLiteral("Quantitativo non disponibile in magazzino."), title};
    return {};
}

// A row being changed counts itself if it is still among the rows passed in.
int duplicates(const std::vector<LoadRow>& rows, const QString& barcode) {
    int n = 0;
    for (const LoadRow& r : rows) n += r.barcode == barcode ? 1 : 0;
    return n;
}

LoadRow rowFromEntry(const EntryFrame& e, const RecordProdottoRam& p, const HeaderValues& h, const LoadRow* previous) {
    LoadRow r;
    if (previous) {
        // Copying the whole row carries over what the frame does not hold, such as the id, the
        // packing, the movement and the prepared texts, which cells() then checks against the new
        // figures.
        r = *previous;
    } else {
        r.supplierName = p.Fornitore;
        r.state = parolaChiave(QStringLiteral("In carico"));
    }
    // A row taken from an order keeps its state and order row: the save marks that row loaded.
    if (previous && previous->orderRowId == 0) r.state = parolaChiave(QStringLiteral("In carico"));
    QString customer = e.customerName;
    // Index 0 means no customer: a blank name is not looked up, and a name that is not found
    // leaves the row with an empty name and code 0 instead of the typed text.
    const int c = customer.trimmed().isEmpty() ? 0 : CercaNomeClienteRam(customer);
    r.customerName = c > 0 ? ClientiRam()[static_cast<size_t>(c)].Ragione_Sociale : QString();
    r.customerCode = c > 0 ? ClientiRam()[static_cast<size_t>(c)].CodiceCliente : 0;
    r.barcode = p.BarCode;
    r.description = p.Descrizione;
    r.packages = isRegionalNumber(e.packages.trimmed()) ? e.packages : QStringLiteral("1");
    r.quantity = typedQuantity(e.quantity);
    // Rewrites the rate in the station's number form. An unreadable rate is stored as "0", not as
    // the fallback frameRate uses for the unit costs.
    r.vatRate = rateValue(e.vatRate) ? regionalNumberText(*rateValue(e.vatRate)) : QStringLiteral("0");
    r.unit = p.UnitaMisura;
    // The stock is the product's figure at confirmation; this row does not follow later changes.
    r.stock = p.Quantita;
    r.netPrice = amountFromText(e.netPrice);
    // Must follow the quantity, rate and net price set above, or the totals would come from the
    // previous row's values.
    computeAmounts(r);
    // The code follows the supplier chosen in the header, while a new row's supplier name was
    // taken from the product.
    r.supplierCode = CercaNomeFornitore(h.supplierText);
    r.expiry = e.expiry;
    r.serial = e.serial;
    r.note = e.note;
    if (!previous) r.orderRowId = 0;
    r.causal = e.causal;
    r.docNumber = h.docNumber;
    r.docDate = h.docDate;
    r.docKind = rowKindKeyword(h.kind);
    return r;
}

namespace {
// The fallback applies only to text that is no number; a typed "0" stays 0, and gross then equals
// net.
double frameRate(const QString& rate) {
    return rateValue(rate).value_or(siteItalian() ? 22.0 : 16.0);
}
}  // namespace

// The last argument tells unitCosts that the typed cost is the net one; netFromGross passes false
// for the opposite direction.
std::optional<Currency> grossFromNet(const QString& net, const QString& rate) {
    if (!isRegionalNumber(net.trimmed())) return std::nullopt;
    return supplierorders::unitCosts(amountFromText(net), frameRate(rate), true).gross;
}

std::optional<Currency> netFromGross(const QString& gross, const QString& rate) {
    if (!isRegionalNumber(gross.trimmed())) return std::nullopt;
    return supplierorders::unitCosts(amountFromText(gross), frameRate(rate), false).net;
}

// Looks only for decimal marks, so empty text or letters pass here; rowFromEntry later turns such
// packages into "1".
bool packagesValid(const QString& packages) {
    return !packages.contains(QLatin1Char(',')) && !packages.contains(QLatin1Char('.'));
}

namespace {
double numberOrZero(const QString& text) { return isRegionalNumber(text.trimmed()) ? readRegionalNumber(text.trimmed()) : 0.0; }
}  // namespace

// The conversion has to come first, because numberOrZero understands only the station's own marks.
double typedQuantity(const QString& typed) { return numberOrZero(typedInStationForm(typed)); }

QString totalCaption(double total) { return parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ") + regionalNumberText(total); }

// Packages are read directly in the station's form, the content through typedQuantity: "3" and
// "1,5" total 4.5. A part that is no number makes the total 0.
QString packagesTotalCaption(const QString& packages, const QString& content) {
    return totalCaption(numberOrZero(packages) * typedQuantity(content));
}

LoadTotals loadTotals(const std::vector<LoadRow>& rows) {
    LoadTotals t;
    // Each row's amounts as the list shows them (cut to the cent): the totals under the list, its
    // print and the stored document are the sums of the columns "Tot. acquisto" and "Totale lordo".
    for (const LoadRow& r : rows) {
        // Cutting before adding matters: three rows of 1.004 show 1.00 each and total 3.00, where
        // adding first would show 3.01.
        t.gross += cutToCents(r.grossTotal);
        t.net += cutToCents(r.netTotal);
        const QString unit = unitKeywordOf(r.unit);
        // The row's quantity is summed, not its packages, and a unit keyword other than KG or LT
        // counts as pieces.
        if (unit == QLatin1String("KG")) t.kilograms += r.quantity;
        else if (unit == QLatin1String("LT")) t.litres += r.quantity;
        else t.pieces += r.quantity;
    }
    return t;
}

// The net text is the bare amount; the other four carry their translated label.
TotalsCaptions totalsCaptions(const LoadTotals& t) {
    const auto word = [](const char* w) { return Traduci(QString::fromUtf8(w)) + QStringLiteral(": "); };
    return {amountText(t.net, false), word("Totale lordo") + amountText(t.gross, false), word("Totale Pezzi") + regionalNumberText(t.pieces),
            word("Totale Kg") + regionalNumberText(t.kilograms), word("Totale Lt") + regionalNumberText(t.litres)};
}

QString setUpIni() { return station().programFolder + QStringLiteral("\\SetUp.ini"); }

namespace {
bool plainNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
// Only reads the setting: the same number is proposed again until the stored counter changes.
QString counterNumber(const char* prefix, const char* key) {
    const QString v = LeggiIni(setUpIni(), QStringLiteral("MovimentiMag"), QString::fromLatin1(key), QStringLiteral("1"));
    return QString::fromLatin1(prefix) + (plainNumber(v) ? v : QStringLiteral("1"));
}
}  // namespace

// The result is not limited to the three document kinds; for another value kindKeyword and
// loadCaption give empty text.
int storedDocumentKind() {
    const QString v = LeggiIni(setUpIni(), QStringLiteral("TipoCarico"), QStringLiteral("Fattura_DDT_Altro"), QStringLiteral("1"));
    return static_cast<int>(std::lround(leadingNumber(v)));
}

void storeDocumentKind(int kind) {
    ScriviIni(setUpIni(), QStringLiteral("TipoCarico"), QStringLiteral("Fattura_DDT_Altro"), QString::number(kind));
}

QString proposedNoDocumentNumber() { return counterNumber("LOAD_NO_DOC_", "ProgDoc_NoDoc"); }
QString proposedTransferNumber() { return counterNumber("MOV_", "Contatore"); }

// An unreadable counter was proposed as 1, so the next one is 2; a stored "7" becomes "8".
QString nextCounterText(const QString& stored) {
    if (!plainNumber(stored)) return QStringLiteral("2");
    return regionalNumberText(stored.trimmed().toDouble() + 1);
}

// Reads the counter afresh, so it steps on from the value in the file and not from the number the
// window displayed.
void advanceNoDocumentCounter() {
    const QString v = LeggiIni(setUpIni(), QStringLiteral("MovimentiMag"), QStringLiteral("ProgDoc_NoDoc"), QStringLiteral("1"));
    ScriviIni(setUpIni(), QStringLiteral("MovimentiMag"), QStringLiteral("ProgDoc_NoDoc"), nextCounterText(v));
}

bool scanOnConfirm() {
    return LeggiIni(setUpIni(), QStringLiteral("Scanner"), QStringLiteral("LetturaAutoStockLoad"), QStringLiteral("Vero")) ==
           QLatin1String("Vero");
}

// The words stay untranslated because scanOnConfirm compares the stored text with "Vero" exactly.
void storeScanOnConfirm(bool on) {
    ScriviIni(setUpIni(), QStringLiteral("Scanner"), QStringLiteral("LetturaAutoStockLoad"),
              on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
}

QDate historyStart(const QDate& today) { return today.addDays(-30); }

// The time runs to the second, which keeps loads confirmed at different moments of one day apart.
QString noDocumentNumber(const QDateTime& now) {
    return parolaChiave(QStringLiteral("Carico senza Documento")) + QLatin1Char(' ') + regionalShortDate(now.date()) + QLatin1Char(' ') +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

// Without a document the date is left out; a number made by noDocumentNumber already contains it.
QString loadCaption(int kind, const QString& number, const QDate& date) {
    const QString head = Traduci(QStringLiteral("Carico Ordini")) + QString(20, QLatin1Char(' '));
    const QString del = QStringLiteral("  ") + Traduci(QStringLiteral("Del")) + QLatin1Char(' ') + regionalShortDate(date);
    switch (kind) {
    case KindDeliveryNote: return head + Traduci(QStringLiteral("DDT N°:")) + QLatin1Char(' ') + number + del;
    case KindInvoice: return head + Traduci(QStringLiteral("Fattura N°")) + QStringLiteral(": ") + number + del;
    case KindNoDocument: return head + number;
    default: return QString();
    }
}

// The cut comes after joining, so a long number shortens the supplier's part first: "12" and
// "L'Orto" give "12-L Orto", while a number of 50 characters leaves no room for the name.
QString storedDocumentNumber(const QString& number, const QString& supplierName) {
    QString name = supplierName;
    name.replace(QLatin1Char('\''), QLatin1Char(' '));
    return (number + QLatin1Char('-') + name).left(50);
}

}  // namespace goodsreceipt
