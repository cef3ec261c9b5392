// The rows a new document is made from: the values each source gives, its origin, and what the
// save then does to stock with rows of goods already sold or charged.
#include "documents/commercial/documenttotals.h"
#include "documents/commercial/imports.h"
#include "core/base/numberformat.h"
#include "masterdata/products.h"

#include <gtest/gtest.h>
#include <map>

using namespace commercial;
using platform::Currency;

namespace {

Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text).replace(',', '.')); }

// Products found by barcode or by code as text.
struct Products {
    std::map<QString, RecordProdottoRam> byKey;
    Products() {
        add("B22", 1, 22, "12,5");
        add("B10", 2, 10, "11");
    }
    void add(const char* barcode, int code, double vat, const char* price) {
        RecordProdottoRam p;
        p.BarCode = barcode;
        p.Cod = code;
        p.Descrizione = QString("Articolo ") + barcode;
        p.UnitaMisura = "Pz";
        p.AliquotaIva = vat;
        p.Prezzo1 = money(price);
        p.Quantita = 40;
        p.CodProdottoFornitore = QString("F-") + barcode;
        byKey[barcode] = p;
        byKey[QString::number(code)] = p;
    }
    ProductLookup lookup() const {
        return [this](const QString& key) -> const RecordProdottoRam* {
            const auto it = byKey.find(key);
            return it == byKey.end() ? nullptr : &it->second;
        };
    }
};

// net unit / gross unit / net amount / gross amount, as money texts.
QString values(const DocumentRow& r) {
    return QStringList({r.netUnit.toText(), r.grossUnit.toText(), r.netAmount.toText(), r.grossAmount.toText()}).join('/');
}

}  // namespace

TEST(DocumentImports, ValuesOfEachSource) {
    const Products products;
    const ProductLookup find = products.lookup();
    struct Case {
        const char* source;
        DocumentRow row;
        const char* expected;  // net unit / gross unit / net / gross
        RowOrigin::Source origin;
    };
    HotelChargeLine card;
    card.chargeKey = 50;
    card.productCode = 2;
    card.quantity = 2;
    card.vatRate = 10;
    card.unitPrice = Currency(55);
    card.value = Currency(110);
    HotelChargeLine agency;
    agency.chargeKey = 51;
    agency.booking = 7;
    agency.productCode = 2;
    agency.quantity = 3;
    agency.discount = 10;
    agency.vatRate = 10;
    agency.unitPrice = Currency(11);
    HotelChargeLine agencyValued = agency;
    agencyValued.value = Currency(30);
    OrderLine supplier;
    supplier.barcode = "B10";
    supplier.quantity = 4;
    supplier.price = money("8,8");  // the row's amount, 4 x 2,20
    const Case cases[] = {
        {"delivery note 3 x 12,5", rowsFromDeliveryNote({{"B22", "", "", "", "", 3, 0, 0}}, find)[0], "10.24/12.5/30.74/37.5",
         RowOrigin::Source::DeliveryNote},
        {"receipt 122 / 2 at 22", rowsFromReceipt({{"B22", "", 2, Currency(122), 0}}, find)[0], "50/61/100/122", RowOrigin::Source::Receipt},
        {"cash receipt 24,4 / 2 at 22", rowsFromCashReceipt({{1, 2, money("24,4")}}, find).rows[0], "10/12.2/20/24.4", RowOrigin::Source::CashReceipt},
        {"card q 2 VAT 10 unit 55", rowsFromCard({card}, find, "P-9")[0], "50/55/100/110", RowOrigin::Source::HotelCharge},
        {"agency q 3 discount 10", *rowFromAgencyCharge(agency, find, "", ""), "10/11/27/29.7", RowOrigin::Source::HotelCharge},
        {"agency with a stored value", *rowFromAgencyCharge(agencyValued, find, "", ""), "10/11/27/30", RowOrigin::Source::HotelCharge},
        {"supplier order 8,8 for 4", rowsFromSupplierOrders({supplier}, find)[0], "2/2.2/8/8.8", RowOrigin::Source::SupplierOrder},
        // 33 for 3 less 5 %: the unit before the discount, 11,58, gives the 33 back.
        {"offer total 33 for 3", rowsFromOffer({{"B10", 3, 5, Currency(33)}}, find)[0], "10.5273/11.58/30/33", RowOrigin::Source::Offer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(values(c.row), c.expected);
        EXPECT_EQ(c.row.origin.source, c.origin);
        EXPECT_FALSE(c.row.barcode.isEmpty());
        EXPECT_TRUE(c.row.vatRate.has_value());
    }
}

TEST(DocumentImports, WhatEachSourceKeepsAndLeavesOut) {
    const Products products;
    const ProductLookup find = products.lookup();

    // The note's keys and serials stay with its rows; a line of no product keeps its description.
    const auto note = rowsFromDeliveryNote({{"B22", "", "SN1", "Bar Roma", "n", 1, 8, 9}, {"OLD", "Articolo tolto", "", "", "", 2, 10, 0}}, find);
    ASSERT_EQ(note.size(), 2u);
    EXPECT_EQ(QStringList({QString::number(note[0].storedId), QString::number(note[0].stockExitId), note[0].serial, note[0].customer}),
              QStringList({"8", "9", "SN1", "Bar Roma"}));
    EXPECT_EQ(note[1].description, "Articolo tolto");
    EXPECT_EQ(note[1].grossAmount, Currency());

    // A cash receipt's line of no product is left out and reported.
    const CashReceiptRows cash = rowsFromCashReceipt({{1, 1, Currency(5)}, {99, 1, Currency(3)}, {2, 0, Currency(4)}}, find);
    EXPECT_TRUE(cash.directKeying);
    ASSERT_EQ(cash.rows.size(), 2u);
    EXPECT_EQ(values(cash.rows[1]), "0/0/0/4") << "quantity 0: units 0, the total kept";

    // Customer orders: reversed rows left out, the order in every row, the row's saved amount or the
    // product's price.
    OrderLine priced{"B10", "Cf", "", "", "In Ordine", "Rossi", 2, money("11"), std::nullopt};
    OrderLine listPrice{"B22", "Pz", "", "", "Evaso", "", 1, std::nullopt, std::nullopt};
    OrderLine reversed{"B22", "Pz", "", "", "Stornato", "", 9, std::nullopt, std::nullopt};
    const auto order = rowsFromCustomerOrder(12, {priced, reversed, listPrice}, find, "Stornato");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].origin.order, 12);
    EXPECT_EQ(order[0].grossAmount, Currency(11));
    EXPECT_EQ(order[0].grossUnit, money("5,5"));
    EXPECT_EQ(order[0].unit, "Cf");
    EXPECT_EQ(order[0].customer, "Rossi");
    EXPECT_EQ(order[1].grossAmount, money("12,5"));

    // Cards: the practice number only for charges whose serial is a number; no rate: the product's.
    HotelChargeLine numbered;
    numbered.productCode = 2;
    numbered.quantity = 1;
    numbered.value = money("11");
    numbered.serial = "314";
    HotelChargeLine lettered = numbered;
    lettered.serial = "ab";
    const auto cardRows = rowsFromCard({numbered, lettered}, find, "P-9");
    EXPECT_EQ(cardRows[0].producerCode, "P-9");
    EXPECT_EQ(cardRows[1].producerCode, "");
    EXPECT_EQ(cardRows[0].vatRate, 10);
    EXPECT_EQ(cardRows[0].netAmount, Currency(10));

    // An agency charge of no product adds nothing; the room's label follows the description.
    HotelChargeLine unknown;
    unknown.productCode = 77;
    EXPECT_FALSE(rowFromAgencyCharge(unknown, find, "", "").has_value());
    numbered.booking = 7;
    numbered.chargeKey = 50;
    const auto room = rowFromAgencyCharge(numbered, find, "P-9", "Stanza: 12");
    EXPECT_EQ(room->description, "Articolo B10 Stanza: 12");
    EXPECT_EQ(room->origin.chargeKey, 50);
    EXPECT_EQ(room->origin.bookingCode, 7);

    // Offers: rows of no product left out, no serial ("S.M.").
    const auto offer = rowsFromOffer({{"b10", 1, 0, Currency(1)}, {"B22", 1, 0, Currency(2)}}, find);
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].serial, "S.M.");

    // What leaves stock when saved.
    EXPECT_TRUE(leavesStock(note[0]));
    EXPECT_TRUE(leavesStock(order[0]));
    EXPECT_FALSE(leavesStock(cash.rows[0]));
    EXPECT_FALSE(leavesStock(cardRows[0]));
}

// An imported row stores the units and amounts it shows, to the cent: the net unit is the gross
// unit at the rate cut to the cent, the net amount is taken out of the gross amount, and the
// document's taxable and VAT are the row's own figures. A delivery note's row comes back as it was
// typed: its net unit at four decimals (the one its total discount was counted from).
TEST(DocumentImports, StoredFiguresAreTheShownOnesAndTheTotalsStayToTheCent) {
    Products products;
    products.add("V22", 3, 22, "3,5");
    products.add("V10", 4, 10, "10");
    products.add("V04", 5, 4, "0,99");
    const ProductLookup find = products.lookup();
    struct Case {
        const char* barcode;
        int code, rate, quantity;
        const char *price, *netUnit, *gross, *net, *typedNetUnit;
        const char* cardNet;  // a card's charge: its net value cut to the cent
    } cases[] = {
        {"V22", 3, 22, 1, "3.5", "2.86", "3.5", "2.87", "2.8689", "2.86"},    {"V22", 3, 22, 3, "3.5", "2.86", "10.5", "8.61", "2.8689", "8.6"},
        {"V22", 3, 22, 7, "3.5", "2.86", "24.5", "20.08", "2.8689", "20.08"}, {"V10", 4, 10, 1, "10", "9.09", "10", "9.09", "9.0909", "9.09"},
        {"V10", 4, 10, 3, "10", "9.09", "30", "27.27", "9.0909", "27.27"},    {"V10", 4, 10, 7, "10", "9.09", "70", "63.64", "9.0909", "63.63"},
        {"V04", 5, 4, 1, "0.99", "0.95", "0.99", "0.95", "0.9519", "0.95"},   {"V04", 5, 4, 3, "0.99", "0.95", "2.97", "2.86", "0.9519", "2.85"},
        {"V04", 5, 4, 7, "0.99", "0.95", "6.93", "6.66", "0.9519", "6.66"},
    };
    for (const Case& c : cases) {
        const Currency price = Currency::fromText(c.price), gross = Currency::fromText(c.gross);
        OrderLine order{c.barcode, "Pz", "", "", "In Ordine", "", double(c.quantity), gross, std::nullopt};
        HotelChargeLine card;
        card.productCode = c.code;
        card.quantity = c.quantity;
        card.vatRate = c.rate;
        card.unitPrice = price;
        card.value = gross;
        const std::pair<const char*, DocumentRow> sources[] = {
            {"customer order", rowsFromCustomerOrder(1, {order}, find, "Stornato")[0]},
            {"till receipt", rowsFromCashReceipt({{c.code, double(c.quantity), gross}}, find).rows[0]},
            {"receipt", rowsFromReceipt({{c.barcode, "", double(c.quantity), gross, 0}}, find)[0]},
            {"hotel card", rowsFromCard({card}, find, "")[0]},
            {"delivery note", rowsFromDeliveryNote({{c.barcode, "", "", "", "", double(c.quantity), 0, 0, 0, gross}}, find)[0]},
        };
        for (const auto& [source, row] : sources) {
            SCOPED_TRACE(QString("%1: %2 x %3 at %4 %").arg(source).arg(c.quantity).arg(c.price).arg(c.rate).toStdString());
            const bool typed = QString(source) == "delivery note";
            const bool card = QString(source) == "hotel card";
            EXPECT_EQ(values(row), QStringList({typed ? c.typedNetUnit : c.netUnit, c.price, card ? c.cardNet : c.net, c.gross}).join('/'));
            // On screen: each amount cell reads back as the row's figure, and each unit shown, times
            // the quantity, is the amount beside it (the net unit held, cut to the cent, is not:
            // 2,86 beside 2,87).
            const ListItem shown = documentRowItem(row);
            EXPECT_EQ(amountFromText(shown.SubItems(7)), row.netAmount);
            EXPECT_EQ(centsHalfEven(amountFromText(shown.SubItems(4)) * double(c.quantity)), row.netAmount) << shown.SubItems(4).toStdString();
            EXPECT_EQ(centsHalfEven(amountFromText(shown.SubItems(5)) * double(c.quantity)), row.grossAmount) << shown.SubItems(5).toStdString();
            const DocumentTotals t = computeTotals({row}, {4, 10, 22}, "Sconto", "", "");
            EXPECT_EQ(t.total, gross);
            EXPECT_EQ(t.taxable, row.netAmount);
            EXPECT_EQ(t.vat, gross - row.netAmount);
        }
    }
}
