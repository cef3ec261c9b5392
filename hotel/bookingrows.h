#pragma once
// The documents issued against a booking (StoricoMovimenti): its room charges and its deposit.
#include <QString>

// Adds a row (amount x quantity); a description holding the deposit keyword, in any case,
// rewrites the booking's one deposit row instead, with the amount's sign reversed. The reference
// is cut to 50 characters.
void RegistraMovimentiPrenotazione(qint32 booking, qint32 customer, const QString& description, double amount,
                                   double quantity, const QString& kind, const QString& reference,
                                   const QString& roomType, const QString& link, qint16 persons);
