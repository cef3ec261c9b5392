#pragma once
// The customer register frmClienti as the rest of the program sees it: its role (browse, pick),
// the hand-back state of a pick, and the neighbours that areas above install at load.
class ListModel;

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Hand-back state of a pick, shared with the serial-number window.
struct CustomerPickState {
    bool SceltaInCorso = false;  // a caller waits for a customer
    QString TestoScelto;         // the last company name handed back
    bool SceltaEseguita = false; // handed back, and not clicked since
};
CustomerPickState& customerPick();

class CustomerRegister {
public:
    virtual ~CustomerRegister() = default;
    // Shows the register beside the caller (modeless) or waits for it; search is the caller's
    // customer text, which the register drops as it opens.
    virtual void browse(bool modal, const QString& search = QString()) = 0;
    // Shows the register modally for a choice: the company name clicked or saved; nothing when
    // the register was left without one.
    virtual std::optional<QString> pick(const QString& search = QString()) = 0;
    // Shows the register modally on a new customer whose company name is the one the caller's
    // look-up did not find, for the user to complete and save.
    virtual void create(const QString& name) = 0;
};
CustomerRegister& customerRegister();

// What the register takes from the areas above it; each fills its slots when the library loads.
struct CustomerRegisterNeighbours {
    // hotel: the customer code of every occupant of every booked unit, in booking-table order.
    std::function<std::vector<qint32>()> bookedGuestCodes;
    std::function<QStringList()> documentTypes;                  // identity-document type names
    std::function<qint32(const QString& name)> documentTypeId;   // 0 when none
    // cashdesk: the discount editor on the customer shown, and the card printing.
    std::function<void(const QString& nome, const QString& cognome, const QString& ragioneSociale, const QString& codice)>
        gestioneSconti;
    std::function<void(const QString& chiamante)> stampaTessere;
    std::function<void(ListModel& list)> loadOffers;                  // every offer, ticks cleared
    std::function<void(qint32 idOfferta, qint32 codiceCliente)> assignOffer;  // one unit
    std::function<QStringList(qint32 codice)> cardLines;              // the eight lines of the card panel
};
CustomerRegisterNeighbours& customerRegisterNeighbours();
bool setDefaultCustomerRegisterNeighbours(std::function<void(CustomerRegisterNeighbours&)> install);
void resetCustomerRegisterNeighbours();
