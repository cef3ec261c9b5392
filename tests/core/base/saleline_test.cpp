#include "core/base/saleline.h"

#include "platform/apperror.h"

#include <QJsonDocument>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

// A quantity holds the figure it was made from, to the last bit: a weight typed on the keypad, a
// weight the till worked out from an amount, a return, a count; and a kept record gives it back.
TEST(SaleLineQuantity, HoldsItsFigureExactlyAndKeepsIt) {
    for (const double v : {0.5, 0.125, 1.5, 3.0, -2.0, 5.0 / 18.0, 1e-7, 123456.789, 1e15, 0.1 + 0.2}) {
        const Quantity q = Quantity::fromDouble(v);
        EXPECT_EQ(q.toDouble(), v) << v;
        EXPECT_EQ(Quantity::fromKeptText(q.keptText()), q) << q.keptText().toStdString();
    }
    EXPECT_EQ(Quantity::fromDouble(0.5).keptText(), "5e-1");
    EXPECT_EQ(Quantity::fromDouble(20), Quantity::fromDouble(20.0));
    EXPECT_EQ(Quantity::fromDouble(0).toDouble(), 0.0);
    EXPECT_THROW(Quantity::fromDouble(std::numeric_limits<double>::infinity()), AppError);
    EXPECT_THROW(Quantity::fromKeptText("1,5"), AppError);
}

// A line kept in a record comes back as it was: its figures, its codes and what it carried.
TEST(SaleLineQuantity, ALineComesBackFromItsKeptForm) {
    SaleLine l;
    l.kind = SaleLine::Kind::RoomCharge;
    l.description = "Formaggio";
    l.productCode = "-R-8";
    l.article = 8;
    l.barcode = "BC8";
    l.productDescription = "Formaggio";
    l.department = 2;
    l.quantity = Quantity::fromDouble(0.275);
    l.unitPrice = platform::Currency::fromText("18.0001");
    l.unitPriceBlank = false;
    l.amount = platform::Currency::fromText("-4.95");
    l.discountPercent = 12.5;
    l.offer = 3;
    l.carried = true;
    l.chargeKey = 41;
    const QJsonObject kept = QJsonDocument::fromJson(QJsonDocument(saleLineToJson(l)).toJson()).object();
    EXPECT_EQ(saleLineFromJson(kept), l);
    EXPECT_EQ(saleLineFromJson(saleLineToJson(SaleLine())), SaleLine());
}
