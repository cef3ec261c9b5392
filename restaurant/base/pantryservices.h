#pragma once
// What the restaurant needs of the kitchen pantry window (Dispensa): booking a product out of the
// pantry. A placeholder stands in until the pantry installs its own; tests replace it;
// resetStationState() puts the installed one back.
#include <QString>
#include <functional>

struct PantryServices {
    // MemorizzaUscita: the product of that description leaves the pantry in the quantity (a
    // number text in the station's form) with the causal ("Vendita").
    std::function<void(const QString& product, const QString& quantity, const QString& causal)> MemorizzaUscita;
};

PantryServices& pantryServices();
void resetPantryServices();
// The pantry's owner installs its services at library load (kept across resets).
bool setDefaultPantryServices(std::function<void(PantryServices&)> install);
