#pragma once
// The receipt list of the till: 16 columns (column 0 is the row's text, 1..15 its sub-items),
// the kinds of row it holds, and the figures of a receipt. Every total of the till (the screen's
// labels and the total key) comes from receiptFigures, so they always agree.
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "platform/currency.h"

#include <QString>
#include <array>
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

// The headers of the 16 columns, with their designed widths (twips).
void addReceiptColumns(ListModel& list);

// One receipt line as a record of its 16 cells.
struct RigaScontrino {
    std::array<QString, receipt::kColumns> cells;
    QString& operator[](receipt::Column c) { return cells[static_cast<size_t>(c)]; }
    const QString& operator[](receipt::Column c) const { return cells[static_cast<size_t>(c)]; }
    static RigaScontrino from(const ListItem& item);
    void appendTo(ListModel& list) const;
};

// The sale's lines of the receipt rows, as the books take them: the one reading of the list's
// figures, in the form the list writes them (amountText, the station's number form), made when
// the total key copies the rows. carried: the rows (indices) that are charges the sale pays.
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
// The figures of the receipt as the screen shows them: each sale row counts its "Importo" (a
// voided row 0), a row typed as "n X price" not yet confirmed counts nothing, rows after the
// first blank row count nothing, the first discount row is taken off.
ReceiptFigures receiptFigures(const ListModel& list, const QString& parolaSconto);


// Appends the closing rows: a blank row and the total row (Traduci("TOTALE euro"), amount text
// in "Importo").
void appendClosingRows(ListModel& list, const QString& totalText);
