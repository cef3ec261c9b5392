#pragma once
// A bill window as the chip-card reading acts on it (the table bill in both layouts, the room
// bill), and the services through which the bill windows start a read. The card routines live
// with the till; they install themselves here when the library loads.
#include <QString>
#include <functional>

class CardBillWindow {
public:
    virtual ~CardBillWindow() = default;
    virtual QString billWindowName() const = 0;
    // lblConto: its caption shows the card customer, its tag holds the customer's code.
    virtual void setContoCaption(const QString& caption) = 0;
    virtual QString contoTag() const = 0;
    virtual void setContoTag(const QString& code) = 0;
    // The window's caption (title bar).
    virtual void setBillCaption(const QString& caption) = 0;
    // Reloads the bill's lists and total.
    virtual void CaricaListe() = 0;
    // The window wrote the card customer into [ClienteCard]: it clears the keys when it closes.
    virtual void cardKeysWritten() = 0;
};

struct ChipCardServices {
    // The station's card reader; empty when the station has none.
    std::function<QString()> LettoreChipCard;
    // Reads the card in the reader for the use ("CONTO" at a bill) and the bill window; errors
    // are raised to the caller.
    std::function<void(const QString& operazione, CardBillWindow& bill)> LeggiChipCard;
    // Credits the points of an amount (text) to the card customer and clears [ClienteCard].
    std::function<void(const QString& codice, const QString& importo)> CalcolaPunti;
};
// Not reset by resetStationState: the card routines install theirs once (tests replace entries
// and put them back).
ChipCardServices& chipCardServices();

// The "Chip Card" button of a bill window: without a reader says so; otherwise reads the card
// for the bill. A failure is logged with the window's name and "cmdLeggiCard_Click".
void leggiCardDalConto(CardBillWindow& bill);

// What the invoice window does when it issues an invoice: when [ClienteCard] names a card
// customer who earns points (ContaPunti "Vero"), credits the points of the invoice total.
void accreditaPuntiFattura(const QString& totale);

// [ClienteCard] of the station's StFisc.ini back to no card customer (Codice "?", ContaPunti
// "Falso").
void clearCardCustomerKeys();
