#pragma once
// Quotations: the header ListaOfferte and the lines ListaProdottiOfferta (Dati\DbStoricoCassa),
// which the commercial documents, the order window and the goods receipt read. A quotation is saved
// as one unit: its header (a new one numbered by the database), its lines updated or added, and
// the stored lines no longer listed deleted. The line amounts of the quantity frame and the totals
// of the working list are worked in the money type.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <optional>

// ---- lists -----------------------------------------------------------------------------------

// ListaOfferta, the working list: 12 columns ("Id Offerta" ... "Matricola").
void defineOfferLineColumns(ListModel& list);
// ListOfferteSalvate: 10 columns.
void defineSavedOfferColumns(ListModel& list);
// ListProdotti: 11 columns.
void defineOfferProductColumns(ListModel& list);

// Every saved quotation, newest date first.
void loadSavedOffers(ListModel& list);
// The lines of a saved quotation, description and unit from the stock item ("***" and "Pz" when
// the barcode is gone), amounts as amount texts.
void loadOfferLines(qint32 idOfferta, ListModel& lines);
// The products of a warehouse whose department name is the caption (case ignored), in table order.
void loadOfferProducts(qint32 idMagazzino, const QString& caption, ListModel& list);

// ---- amounts ---------------------------------------------------------------------------------

struct LineAmounts {
    platform::Currency net, vat, gross;
};
// A whole line: the unit price (gross or net, by the price mode) times the quantity, to the cent;
// the other amount from the rate, to the cent; the VAT their difference, so net + VAT = gross.
LineAmounts lineAmounts(platform::Currency unitPrice, double quantity, double rate, bool grossPrices);
// The unit price of a line amount: the amount over the quantity (the amount itself with no quantity).
platform::Currency unitPrice(platform::Currency lineAmount, double quantity);
// A quantity typed or shown in a cell or box: its value, 0 when it is no number.
double offerQuantity(const QString& text);
// The rate of the frame's rate box: its number, else 22 (Italian) or 16.
double offerRate(const QString& text);
// An amount typed or shown in a cell or box: its value, 0 when it is no number.
platform::Currency offerAmount(const QString& text);

// The totals of the working list (columns 4 to 7 summed; quantities of "Pz", "Kg", "Lt" lines).
// Cells of columns 2 and 4 to 7 that are no number become "0" in the list.
struct OfferTotals {
    platform::Currency net, vat, total, discount;
    double pieces = 0, kilos = 0, litres = 0;
};
OfferTotals offerTotals(ListModel& lines);

// ---- saving ----------------------------------------------------------------------------------

struct OfferHeader {
    qint32 idOfferta = 0;  // 0: a new quotation
    QDate date;
    QString customerName;
    qint32 customerCode = 0;
    QString subject;
};
// The first customer whose company name is exactly the text; nothing when none.
std::optional<qint32> offerCustomer(const QString& companyName);
// Saves the header with the totals of the lines and the lines, as one unit; returns the
// quotation's number. A failure throws and stores nothing.
qint32 saveOffer(const OfferHeader& header, ListModel& lines);
