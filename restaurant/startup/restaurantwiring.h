#pragma once
// The restaurant's road from the table plan to the kitchen, connected: the plan opens the real
// order window of its layout, takes the table lock and finds the open order through the
// open-order routines; the order window reaches the plan's in-memory tables and window, and
// confirms through the order confirmation, which saves new and changed orders and hands the
// tickets to the kitchen routing; the open-order routines reach the plan's table buttons and
// table routines.
//
// Installed when the library loads. resetStationState() puts every service back to its stand-in
// (so each window's own tests run alone); a test of the whole road calls this again after it.
#include <QString>

class OrderForm;

void installRestaurantWiring();

// The order window's index of a table in the in-memory tables: the plan's index plus one, 0 when
// the table has none (the plan answers -1 there, and 0 is its first table).
int orderWindowTableEntry(qint16 table);
