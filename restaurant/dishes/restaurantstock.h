#pragma once
// Dishes poured into the cash desk: for each dish a product (Prodotti) and its stock item
// (Magazzino) in the restaurant-menu warehouse 100, the dish's category becoming a department.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <vector>

// An item of the stock window's dish list: tick, code (CodPiatto), name, menu price and real cost
// as displayed, category, "1" when sold by the kilo.
struct DishListRow {
    bool ticked = false;
    QString code, name, menuPrice, realCost, category, byKilo;
};

// Pours the ticked dishes in list order. A dish whose name (trimmed, case ignored) already belongs
// to a product as the products stood before the call adds nothing.
void CreaMagazzinoRistorante(const std::vector<DishListRow>& dishes);
// The same from the stock window's dish list: tick, Text the code, sub-items 1..5.
void CreaMagazzinoRistorante(const ListModel& dishList);

// Adds the product and the stock item of one dish, all or nothing (a failure is logged).
void CreaProdottoMagazzino(const QString& code, const QString& name, platform::Currency menuPrice, platform::Currency realCost,
                           const QString& category, const QString& byKilo);
