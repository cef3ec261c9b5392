#pragma once
// The hotel consumption of the account in a till's customer frame: the charges still to pay and
// those paid, one row each in the eight columns "Data", "Ora", "Qtà", "Descrizione", "Totale",
// "IdMov", "IdMovScheda", "Cliente", ordered by date and time. Both till windows fill their
// lists through it.
#include <QtGlobal>

class ListModel;

// Empties both lists and loads them for the customer (0 none), the room (0 none) and the room's
// booking. A customer alone also lists its paid agency invoices; a room lists the rows of its
// booking (only the customer's with a customer). Nothing is loaded without customer and room, nor
// for a room without a booking.
// Throws AppError when the hotel database cannot be read (the lists are left as far as filled).
void loadConsumption(ListModel& toPay, ListModel& paid, qint32 customer, qint32 room, qint32 booking);
