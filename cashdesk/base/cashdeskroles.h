#pragma once
// How other windows reach the till, and what the till needs of areas that install their own
// services when they land (placeholders until then; tests install doubles).
#include "core/base/listmodel.h"

#include <QString>
#include <QStringList>
#include <functional>

// What pressing the total key gave: the sale was closed, its receipt printed, its number.
struct SaleResult {
    bool closed = false;
    bool printed = false;
    qint32 number = 0;
};

// The till as other windows use it (the restaurant receipt path fills its receipt list and
// closes the sale; the booking window clears its customer side first).
class CashDesk {
public:
    virtual ~CashDesk() = default;
    virtual ListModel& receiptList() = 0;  // Scontrino
    virtual SaleResult closeSale() = 0;    // presses the total key
    virtual void clearCustomer() = 0;      // PulisciVarCliente
    virtual void clearReceipt() = 0;       // an empty receipt and its totals: the start state
};
// The loaded till window; nullptr when it is not loaded.
CashDesk* cashDesk();
void setCashDesk(CashDesk* till);

// Services of other areas that the till window calls.
struct CashDeskServices {
    // Names of the in-memory customer table, in table order, as the lists show them.
    std::function<QStringList()> customerNames;
    // Names of every warehouse (UbicazioneMagazzini), and the name of one ("" when none).
    std::function<QStringList()> warehouseNames;
    std::function<QString(qint32 id)> warehouseName;
    // Sets the ten headers of the occupant list and lists the guests of a room (isRoom) or of a
    // booking; returns the booking code, 0 for id 0.
    std::function<qint32(qint32 id, ListModel& list, bool isRoom)> roomOccupants;
    // The desktop's task bar: hidden while the till is active, shown again when it is left.
    std::function<void()> hideTaskbar, showTaskbar;
    // The return dialog FrmReso, shown modally with its fields preset (customer "0", the document
    // kind and number); it may append a return line (description with "Reso") to the receipt.
    std::function<void(const QString& tipoDocumento, qint32 numeroDocumento, ListModel& receipt)> returnGoods;
    // The customer account window CassaCliente, shown modally on the customer of the company name
    // (empty: nobody chosen).
    std::function<void(const QString& ragioneSociale)> customerAccount;
    // The station's beep at a pitch for a time (the system bell where the pitch cannot be set).
    std::function<void(int hertz, int ms)> beep;
};
CashDeskServices& cashDeskServices();
// Installers of slots filled by windows of the till's own subfolders (applied again after every reset).
bool setDefaultCashDeskServices(std::function<void(CashDeskServices&)> install);
void resetCashDeskServices();  // the defaults (tests)
