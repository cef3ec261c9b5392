#pragma once
// The fidelity customer on a bill: name, free meal and points on the bill, and the hand-over to
// the invoice window through StFisc.ini [ClienteCard] Codice and ContaPunti.
#include <QString>

class CardBillWindow;

// Puts the card holder of the code on the bill; waits for the card to be taken out and reloads
// the bill. A failure is logged and ends it.
void GestisciCliente(const QString& codice, CardBillWindow& bill);

// Credits the points of the amount (text, "€." marks removed) to the customer and clears the
// [ClienteCard] keys in every case.
void CalcolaPunti(const QString& codice, const QString& importo);
