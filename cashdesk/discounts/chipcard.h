#pragma once
// Chip cards read at the bill windows: staff cards clock their holder in or out, customer cards
// put the fidelity customer on the bill. Card memory from address 28: the kind byte (0xCC or
// 0x0C staff, 0xA1 customer), then the staff number or the two bytes of the customer code.
#include <QString>
#include <cstdint>

class CardBillWindow;

// The station's reader: StFisc.ini [ClienteCard] Lettore, "*" for the first reader attached;
// empty when the station has none.
QString LettoreChipCard();

// True for the result 0; otherwise false, after the message of the code when it has one.
bool ControllaErroreCard(int32_t esito);
// The message of a card result code; empty for codes that show nothing.
QString cardErrorMessage(int32_t esito);

// "C0" and the number for 0 to 9, "C" and the number above.
QString staffCode(int numero);
// The kind byte and the two code bytes in upper-case hexadecimal, two digits each: A10005.
QString customerCode(uint8_t kind, uint8_t high, uint8_t low);

// Waits while the card stays in the reader: each second it is still in, a beep and the notice M.
void waitCardOut(const QString& messaggio);

// Reads the card in the reader and hands it on (staff card: the time cards; customer card with
// operazione "CONTO": the bill). No usable card: offers the list of card holders. Errors are
// raised to the caller.
void LeggiChipCard(const QString& operazione, CardBillWindow& bill);

// Installs the card routines into the bill windows' services (done when the library loads).
void installChipCardServices();
