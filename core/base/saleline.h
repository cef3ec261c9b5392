#pragma once
// One line of a sale as the books take it: the till's receipt, the restaurant bill and the room
// bill hand their lines to their booking as these values, made where the line is read (the
// keypad's entry, the product's row, the list the till keeps), so that a booking reads no display
// text, in no station form: money is the money type, a quantity holds a weight exactly, codes and
// marks are keywords.
#include "platform/currency.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

// A quantity of a line: pieces or a weight, held as a decimal (digits and a power of ten), so that
// a weighed 0,125 kg is 0,125 and never a binary fraction near it; a quantity the till worked out
// (an amount over a price) is the shortest decimal of that figure, and reads back as it exactly.
class Quantity {
public:
    constexpr Quantity() = default;
    // The shortest decimal that reads back as v; AppError 6 when v is not finite.
    static Quantity fromDouble(double v);
    // The value a stored row binds: the double nearest to the decimal held (v itself, for fromDouble(v)).
    double toDouble() const;
    // The kept record's form ("5e-1", "3e0") and back; AppError 13 when the text is no such form.
    QString keptText() const;
    static Quantity fromKeptText(const QString& text);
    // The exact decimal, no grouping, no trailing zeros, the mark given before a fraction
    // (0,65 -> "0,65"; 2 -> "2"; -1,5 -> "-1.5" with a point).
    QString decimalText(QChar mark) const;

    friend bool operator==(const Quantity&, const Quantity&) = default;

private:
    static Quantity of(std::int64_t digits, int exponent);  // trailing zeros moved into the exponent
    std::int64_t digits_ = 0;
    int exponent_ = 0;  // value = digits x 10^exponent
};

struct SaleLine {
    enum class Kind {
        Sale,        // a product, a department's free amount, a voided line (amount 0)
        Return,      // a returned item (its product code marked "-R-")
        Separator,   // the blank row before a subtotal, discount or total
        SubTotal,
        Discount,    // the receipt's discount (its description the discount word)
        Total,
        RoomCharge,  // a charge of the stay the sale carries: on the stay already, paid by the sale
    };
    Kind kind = Kind::Sale;
    QString description;          // as the line shows it (a product's, or the discount word)
    // Codes, as keywords.
    QString productCode;          // the product's code as the line holds it ("-R-12" for a return)
    std::optional<qint32> article;  // the product number of the code, "-R-" left out; none when it reads as none
    QString barcode;
    std::optional<QString> productDescription;  // the description of the barcode's product; none when no product has it
    std::optional<qint16> department;
    // Figures; none where the line holds no such figure (a discount row has no quantity).
    std::optional<Quantity> quantity;
    std::optional<platform::Currency> unitPrice;
    bool unitPriceBlank = true;   // no unit price at all (not even a text): a discount row's
    std::optional<platform::Currency> amount;
    // A weighed dish's weight in grams, as the scale or the keypad gave it; none for a line not
    // weighed, or weighed with no weight given.
    std::optional<Quantity> grams;
    // The line's discount: the percentage its discount mark gives (0: none, or a buy-N-get-M offer)
    // and the offer it came from.
    double discountPercent = 0;
    double offer = 0;
    // What the line was carrying.
    bool carried = false;         // a charge already on the stay: the sale pays it, nothing else
    qint32 chargeKey = 0;         // the stay's charge the line is (IdMovimentoHotel); 0 none

    bool isItem() const { return kind == Kind::Sale || kind == Kind::Return || kind == Kind::RoomCharge; }
    bool operator==(const SaleLine&) const = default;
};
Q_DECLARE_METATYPE(SaleLine)

struct ListItem;
// The line a list row stands for (ListItem::Value): a till's receipt row holds its line so; a
// default line (no figures) for a row that holds none.
SaleLine saleLineOf(const ListItem& row);
void setSaleLineOf(ListItem& row, const SaleLine& line);
// The figures of the line a row stands for, the rest of it kept: for a list whose figure cells are
// drawn from its rows' lines (the restaurant's order and bill lists). None leaves no such figure.
void setLineFigures(ListItem& row, std::optional<double> quantity, std::optional<platform::Currency> unitPrice,
                    std::optional<platform::Currency> amount);
// A row's amount and quantity; 0 where its line holds none.
platform::Currency lineAmountOf(const ListItem& row);
double lineQuantityOf(const ListItem& row);
// A row's quantity; none where its line holds none (a course call, a quantity typed as no number).
std::optional<double> heldQuantityOf(const ListItem& row);
// The weight in grams of the line a row stands for (none: none given), the rest of it kept.
void setLineGrams(ListItem& row, std::optional<double> grams);
std::optional<double> lineGramsOf(const ListItem& row);
// The figures of a line handed over as text by a window that keeps its lines as text (the
// restaurant bill's print) or kept so by an earlier build: read once, at
// the handover, in the form the station wrote them (quantity, unit price, amount, discount mark,
// offer).
SaleLine figuresOfShownLine(const QString& quantity, const QString& unitPrice, const QString& amount, const QString& discountMark,
                            const QString& offer);
// The percentage a line's discount mark gives: the discount engine writes "10%", or "20%x3" for a
// rule from three pieces; a plain number counts as it is. 0 for any other mark (a buy-N-get-M
// offer's "3x1") or none.
double discountPercentOfMark(const QString& mark);

// A line in the invariant form a kept record holds (amounts and quantities as exact decimal text),
// and back; a record's line is the line that was kept, whatever the station's language now.
QJsonObject saleLineToJson(const SaleLine& line);
SaleLine saleLineFromJson(const QJsonObject& o);
