#pragma once
// Deleting a restaurant invoice or receipt with the order-history rows billed on it.
#include <QString>

// invoice other than 0: Fatture by NumFattura and the history rows of the invoice; 0: Ricevute and
// RicevuteStFiscale by CodRicevuta and the history rows of the receipt. All or nothing; a failure
// reaches the caller. Shows "Operazione terminata." when done.
void EliminaRicevutaFattura(const QString& number, qint16 invoice);
