#pragma once
// Staff time cards (Cartellino of EntrateUscite on the removable unit): the first swipe of a
// day opens a stay, the next closes every stay of the day still open, the next opens another.
#include <QString>

// Registers the swipe of the staff number's card, then waits for the card to be taken out
// showing the holder's name. Errors are raised to the caller.
void RegistraCartellino(int numero);
