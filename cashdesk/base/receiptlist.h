#pragma once
// The receipt list of the till: 16 columns (column 0 is the row's text, 1..15 its sub-items),
// the kinds of row it holds, and the figures of a receipt. Every total of the till (the screen's
// labels and the total key) comes from receiptFigures, so they always agree.
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "platform/currency.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace receipt {
enum Column {
    Qta = 0, Descrizione, PrezzoUn, CodProdotto, Importo, CodReparto, Elaborato, CodElemMag, Reparto,
    Giac, Tg, Col, Mat, Sconto, IdOfferta, BarCode
};
constexpr int kColumns = 16;
// The description of the keypad's prompt row and of the subtotal row.
inline const QString kPromptRow = QStringLiteral("Qtà-->Prodotto/Importo-->Invio");
inline const QString kSubTotalRow = QStringLiteral("SubTot");
// The prompt row as the station's language shows it, and whether a description is the prompt row
// (in the station's words or the stored ones).
QString promptRowText();
bool isPromptRow(const QString& descrizione);
}  // namespace receipt

// An amount of a receipt line: rounded to the cent, two decimals, the station's decimal and
// grouping marks.
QString amountText(platform::Currency value);

// The receipt's discount as the till's discount label shows it.
QString discountLabelText(platform::Currency discount);

// The headers of the 16 columns, with their designed widths (twips).
void addReceiptColumns(ListModel& list);

// The typed line of a till row. Each row of the till's list holds the line it stands for, its
// figures set where they are made (the keypad's entry read once, a product's price, a charge, a
// weighed line, a row brought back from the parked rows) together with the cell each figure is
// drawn in; the cells are never read back for a figure. A row that holds no line (a blank row,
// the keypad's row before a figure is typed) has no figures.
SaleLine tillLine(const ListItem& row);
void setTillLine(ListItem& row, const SaleLine& line);
// Each sets one figure of the row's line and draws its cell with the text given (the list's form
// of that figure, made from the same value).
void setTillQuantity(ListItem& row, std::optional<Quantity> quantity, const QString& shown);
// A quantity as a till row takes it: its figure (none when there is no number) and its text.
struct TillQuantity {
    std::optional<double> value;
    QString text;
};
void setTillQuantity(ListItem& row, const TillQuantity& quantity);
// A quantity the till worked out as its row shows it (the station's number text, 15 significant
// digits) and the figure that text shows.
TillQuantity shownQuantity(double quantity);
// The figure a number's text of 15 significant digits shows (regionalNumberText's).
double shownNumber(double value);
// An amount as a row shows it and the figure that text shows: rounded to the cent (amountText),
// or cut to the cent (the two-decimal text of numberformat's amountText, flag as there).
struct ShownAmount {
    platform::Currency value;
    QString text;
};
ShownAmount roundedAmount(platform::Currency value);
ShownAmount cutAmount(platform::Currency value, bool flag);
void setTillUnitPrice(ListItem& row, const ShownAmount& price);
void setTillAmount(ListItem& row, const ShownAmount& amount);
void setTillUnitPrice(ListItem& row, std::optional<platform::Currency> price, const QString& shown);
void setTillAmount(ListItem& row, std::optional<platform::Currency> amount, const QString& shown);
// The line's discount mark: the percentage it gives (0 for a buy-N-get-M mark) and its text.
void setTillDiscount(ListItem& row, double percent, const QString& mark);
// The offer a line of a buy-N-get-M offer belongs to (IdOfferta); none: the cell is emptied.
void setTillOffer(ListItem& row, std::optional<qint32> offer);

struct RigaScontrino;
// The figures of a row handed to the till as text by a window that keeps its own lines as text
// (the restaurant bill's print) or kept so by an earlier build: read once,
// at the handover, in the form the station wrote them.
SaleLine figuresOfShownRow(const RigaScontrino& row);

// One receipt line as a record of its 16 cells, and the typed line they are drawn from.
struct RigaScontrino {
    std::array<QString, receipt::kColumns> cells;
    SaleLine line;  // the row's figures (tillLine of the list row)
    QString& operator[](receipt::Column c) { return cells[static_cast<size_t>(c)]; }
    const QString& operator[](receipt::Column c) const { return cells[static_cast<size_t>(c)]; }
    static RigaScontrino from(const ListItem& item);
    void appendTo(ListModel& list) const;
};

// The sale's lines of the receipt rows, as the books take them: each row's typed line, with its
// kind and codes, made when the total key copies the rows. carried: the rows (indices) that are
// charges the sale pays.
std::vector<SaleLine> saleLines(const std::vector<RigaScontrino>& rows, const QString& parolaSconto,
                                const std::vector<size_t>& carried = {});

enum class RowKind {
    Sale,       // a product, a free amount, a returned item (also voided: amount 0,00)
    Separator,  // blank row before a subtotal, discount or total row
    SubTotal,
    Discount,   // description equal to the discount word (case ignored)
    Prompt,     // the keypad's row of a value being typed
    Total,      // the closing row the total key writes
};
RowKind rowKind(const ListItem& row, const QString& parolaSconto);

struct ReceiptFigures {
    platform::Currency goods;     // the sale rows' amounts, up to the first blank row
    platform::Currency discount;  // the first discount row's amount
    bool hasDiscount = false;     // that amount was a number
    double quantity = 0;          // the sale rows' quantities
    platform::Currency due() const { return goods - discount; }
};
// The figures of the receipt as the screen shows them, from the rows' typed lines: each sale row
// counts its amount (a voided row 0), a row being typed as "n X price" its quantity times its price
// once both are typed, rows after the first blank row count nothing, the first discount row is
// taken off.
ReceiptFigures receiptFigures(const ListModel& list, const QString& parolaSconto);


// Appends the closing rows: a blank row and the total row (Traduci("TOTALE euro"), amount text
// in "Importo").
void appendClosingRows(ListModel& list, const QString& totalText);
