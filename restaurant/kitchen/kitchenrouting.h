#pragma once
// The preparers of the kitchen tickets of an order: every printable row of a new order, and the
// rows of a saved order that need the kitchen again (added, changed in quantity or weight,
// released for printing). Both fill a KitchenBatch in list order and count only the lines placed.
//
// Dish-list sub-items read: 1 portions, 2 description, 5..8 variant texts, 12 grams, 14 and 20
// print choice ("NO STAMPA", "MANDA IN STAMPA"), 16 row state, 17 IdentificativoPiatto,
// 18 dish code.
#include "restaurant/kitchen/kitchenbatch.h"

#include <QStringList>

// Places every row of the window's order list not held back ("NO STAMPA" in sub-item 14 or 20,
// exact) with the window's header and state stato. The centre of a dish comes from the in-memory
// product table, else from TabellaPiatti; a course call takes the centre of the line before it.
// Returns the names of the dishes whose centre was found nowhere (their lines go to no ticket).
QStringList PreparaStampaAutomaticaNew(const QString& stato, OrderConfirmWindow& window, KitchenBatch& batch);

// Compares the list with the stored lines of order numOrdine (before they are rewritten) and
// places the rows that need a ticket, with the header of the stored order and the centre of
// TabellaPiatti. Writes "StampaOk" into the window's EsitoStampa when a row was placed, "Nok"
// otherwise; the count is set only when a row was placed. Returns the names of the placed dishes
// whose centre was found nowhere (their lines go to no ticket), as the new order's preparer does.
QStringList PreparaStampaAutomaticaModificato(const QString& numOrdine, ListModel& lista, OrderConfirmWindow& window,
                                              KitchenBatch& batch);
