#pragma once
// The load list of the goods receipt: its 27 columns, the typed row both window layouts hold
// (LoadRow), the texts a row shows, the totals, the row checks of the entry frame and the numbers
// and settings the window proposes. Plain functions: the 1024x768 window OrdiniCarico and its
// 800x600 twin share them.
//
//   LoadRow r = rowFromEntry(entry, product, header);   // the entry frame confirmed
//   rows.push_back(r);                                  // r.id keeps it apart from every other row
//   list.setRow(position, cells(r));
//   const LoadTotals t = loadTotals(rows);
//
// Amounts are money from the frame to the row; quantities and VAT rates are numbers.
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct RecordProdottoRam;

namespace goodsreceipt {

// Columns of ListOrdineCarico, counted from 1 (column 1 is the row text).
enum Column {
    ColFornitore = 1,
    ColCliente,
    ColBarcode,
    ColDescrizione,
    ColColli,
    ColQta,
    ColIva,
    ColUM,
    ColGiacenza,
    ColPrezzoAcquisto,
    ColTotAcquisto,
    ColTotaleLordo,
    ColCodFornitore,
    ColCodCliente,
    ColDataScadenza,
    ColMatricola,
    ColNote,
    ColStato,
    ColIdOrdine,
    ColCausale,
    ColNumDoc,
    ColDataDoc,
    ColTipoDoc,
    ColNewMod,
    ColIdLoad,
    ColIdCustomerOrder,
    ColTax,
};
constexpr int kLoadColumns = 27;

struct ColumnDef {
    const char* header;
    int width;      // twips as designed; 0 hides the column
    int alignment;  // 0 left, 2 centre
};
const std::array<ColumnDef, kLoadColumns>& loadColumns();

// The document kinds of a load by the option index of OptBollaFattura.
enum DocumentKind { KindDeliveryNote = 0, KindInvoice = 1, KindNoDocument = 2 };
// The keyword stored in TipoDocumento ("DDT", "Fattura", "Carico senza Documento"), the same in
// every language.
QString kindKeyword(int kind);
// The kind a row shows in column 23: the station's word of "DDT" for a delivery note, of
// "Fattura" otherwise.
QString rowKindKeyword(int kind);

// One row of the load list, typed.
struct LoadRow {
    qint64 id = 0;                        // the window's own key for the row, never reused
    QString supplierName;                 // 1
    QString customerName;                 // 2
    QString barcode;                      // 3
    QString description;                  // 4
    QString packages = QStringLiteral("1");  // 5, as typed
    double quantity = 0;                  // 6
    QString vatRate = QStringLiteral("0");   // 7, plain number text
    QString unit;                         // 8
    double stock = 0;                     // 9
    platform::Currency netPrice;          // 10
    platform::Currency netTotal;          // 11
    platform::Currency grossTotal;        // 12
    qint32 supplierCode = 0;              // 13
    qint32 customerCode = 0;              // 14
    std::optional<QDate> expiry;          // 15
    QString serial;                       // 16
    QString note;                         // 17
    QString state;                        // 18
    qint64 orderRowId = 0;                // 19: the OrdiniInviati row it came from
    QString causal;                       // 20
    QString docNumber;                    // 21
    std::optional<QDate> docDate;         // 22
    QString docKind;                      // 23
    QString newMod;                       // 24
    qint64 movementId = 0;                // 25: the stored movement of a reopened load
    qint32 customerOrder = 0;             // 26
    QString packing;                      // "Tipo Imballo" of the 800x600 list: an order row's TipologiaImballo
    std::optional<QString> saleShown;     // a reopened movement's PrezzoVendita as text (empty when it has none)
    // How a row made from a delivery-note line or a reopened movement shows its quantity, stock and
    // cost (plain number text; a movement's stock with three decimals), and the cost as the 800x600
    // entry frame had it typed; empty for the other rows.
    // Shown while they still read as the row's figures.
    QString quantityShown, stockShown, costShown;
    // "Qtà" of the 800x600 list for a row its entry frame confirmed: the content of one package as
    // typed there ("0,3333" for 3 x 0,3333, stored as 1); empty for the other rows.
    QString contentShown;
};

// A stock quantity with exactly three decimals, in the station's marks and grouping ("1.234,500").
QString stockThreeDecimals(double stock);

// The 27 texts of the row, in column order.
QStringList cells(const LoadRow& row);

// The 26 texts of the row as the 800x600 load list shows them: "Qtà" the content of one package
// (as the entry frame confirmed it, else the quantity over the packages), "Totale" the quantity,
// "PrezzoVendita" the item's price (a reopened movement's own).
QStringList cells800(const LoadRow& row);

// A VAT rate text as a number; nothing when it is no number.
std::optional<double> rateValue(const QString& text);
// Net and gross totals of quantity x net price at the rate (exact; shown cut to the cent).
void computeAmounts(LoadRow& row);

// --- The entry frame -------------------------------------------------------------------------

// What the frame holds when "Conferma" is pressed.
struct EntryFrame {
    QString barcode;
    QString packages, quantity, netPrice, vatRate;
    QString serial, customerName, causal, note;
    QDate expiry;
};
// The header values a row takes.
struct HeaderValues {
    QString supplierText;   // CboFornitore
    QString docNumber;      // TxtNumDocumento
    QDate docDate;
    int kind = KindInvoice;
};

// What the window's boxes give to the rows taken from a list.
struct RowContext {
    QString lot, note, causal, docNumber;
    QDate docDate;
    int kind = KindInvoice;
};

// Why the frame's confirmation is refused; empty when it may be written.
struct EntryCheck {
    QString message, title;
    bool focusQuantity = false;
};
// The checks before the duplicate question: numbers, the product, the stock of a transfer.
EntryCheck checkEntry(const EntryFrame& entry, int productIndex, bool transfer);
// How many rows carry the barcode exactly (each asks "Prodotto già inserito!").
int duplicates(const std::vector<LoadRow>& rows, const QString& barcode);

// The row the confirmation writes. previous: the row being changed, whose column 1, columns
// 24-27 and, for a row taken from an order, state and order row are kept; nothing for a new row.
LoadRow rowFromEntry(const EntryFrame& entry, const RecordProdottoRam& product, const HeaderValues& header,
                     const LoadRow* previous);

// Net and gross unit cost from the one typed, at the frame's VAT (22 on an Italian station and
// 16 elsewhere when the rate is no number); nothing when the typed cost is no number.
std::optional<platform::Currency> grossFromNet(const QString& net, const QString& rate);
std::optional<platform::Currency> netFromGross(const QString& gross, const QString& rate);

// Packages typed with a decimal mark are refused ("Valore non valido").
bool packagesValid(const QString& packages);
// A typed content, quantity or packages as a number, its marks read as typed amounts' are
// (typedInStationForm): "1.5" and "1,5" are one and a half on every station, "1.000" is a
// thousand on an Italian station and "1,000" on an English one; 0 when it is no number.
double typedQuantity(const QString& typed);
// "Totale: " and the total; packagesTotalCaption: packages (as typed, in the station's form) x
// content (read by typedQuantity).
QString totalCaption(double total);
QString packagesTotalCaption(const QString& packages, const QString& content);

// --- Totals ------------------------------------------------------------------------------

struct LoadTotals {
    platform::Currency net, gross;
    double pieces = 0, kilograms = 0, litres = 0;
};
LoadTotals loadTotals(const std::vector<LoadRow>& rows);
struct TotalsCaptions {
    QString net, gross, pieces, kilograms, litres;
};
TotalsCaptions totalsCaptions(const LoadTotals& totals);

// --- Numbers and settings ----------------------------------------------------------------

// The station's SetUp.ini.
QString setUpIni();
// The document kind chosen last ([TipoCarico] Fattura_DDT_Altro, default "1"): its value as a
// number (a text that is no number counts 0), rounded.
int storedDocumentKind();
void storeDocumentKind(int kind);
// "LOAD_NO_DOC_" and [MovimentiMag] ProgDoc_NoDoc, "LOAD_NO_DOC_1" when that is no number.
QString proposedNoDocumentNumber();
// "MOV_" and [MovimentiMag] Contatore, "MOV_1" when that is no number.
QString proposedTransferNumber();
// The counter after a save: the stored value plus one, "2" when it was no number.
QString nextCounterText(const QString& stored);
void advanceNoDocumentCounter();
// The scan option [Scanner] LetturaAutoStockLoad: exactly "Vero" (the default) checks it.
bool scanOnConfirm();
void storeScanOnConfirm(bool on);
// The history's first day: 30 days before today.
QDate historyStart(const QDate& today);
// The number of a load confirmed without one: "Carico senza Documento", the date and the time.
QString noDocumentNumber(const QDateTime& now);
// The window caption after the header is confirmed; empty when no kind is chosen.
QString loadCaption(int kind, const QString& number, const QDate& date);
// The stored number of a load: the number, "-" and the supplier's name (apostrophes become
// blanks), cut to 50 characters.
QString storedDocumentNumber(const QString& number, const QString& supplierName);

}  // namespace goodsreceipt
