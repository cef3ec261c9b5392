#pragma once
// Bill requests of the stations that may not print a bill themselves: rows of Messaggi that the
// master lists. One pending request per order and operation (a unique index): a repeated request
// is ignored, also when two stations ask at the same moment.
#include <QString>

// Adds the request (Comunicato false) unless the same operation is pending for the order.
void RegistraRichiestaConto(const QString& operation, const QString& room, qint32 table, qint32 order,
                            const QString& message, const QString& centre);
