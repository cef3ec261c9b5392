#pragma once
// What the till's item entry calls: the customer discounts (by default the discount engine on
// the till's receipt), the item card and the PC speaker; tests install doubles.
#include <QString>
#include <functional>

struct ItemEntryServices {
    // Applies to the 1-based receipt line the discount that a customer has on the product of the
    // barcode; kind "Sconto Tutti" takes the discounts recorded for every customer, any other
    // kind those of the active customer. May rewrite the line's amount, discount and offer.
    std::function<void(const QString& kind, const QString& barcode, int line)> CheckScontoCliente;
    // Opens the item card for the barcode (a new item when it is not registered), modally, for
    // the calling module.
    std::function<void(const QString& barcode, const QString& callingModule)> InsModProdotti;
    // The speaker's beep: frequency in hertz, length in milliseconds.
    std::function<void(int hertz, int ms)> Beep;
};
ItemEntryServices& itemEntryServices();
void resetItemEntryServices();  // the placeholders (tests)
