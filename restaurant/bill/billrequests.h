#pragma once
// Bill requests of the stations that may not print a bill themselves: rows of Messaggi that the
// master lists. One pending request per order and operation (a unique index): a repeated request
// is ignored, also when two stations ask at the same moment.
#include <QString>

// Adds the request (Comunicato false) unless the same operation is pending for the order.
void RegistraRichiestaConto(const QString& operation, const QString& room, qint32 table, qint32 order,
                            const QString& message, const QString& centre);

// Whether the bill shown answers a bill request: opened from the master's list of requests, or by
// the order window of a room station, whose bills go by request. Its printed document or pre-bill
// then withdraws the order's request of that kind.
bool billAnswersRequest();
