#pragma once
// Services that the shared order routines need of windows and areas that own them (the table
// plan, the order window, the customers, the payment forms, the scanned-code lists, the staff
// look-up). Each owner installs its own function when it lands; until then a placeholder stands
// in, and tests replace single entries. resetStationState() puts the placeholders back.
#include "core/base/wincolor.h"
#include "platform/currency.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class ListModel;

// The order window of either layout, reached by control name. Texts of "txtComanda",
// "txtTavolo", "txtsala", "txtCoperti", "txtOraInizio", "txtData", "txtTurno", "TxtCodCliente",
// "cbCamerieri"; the dish rows LstPortate and the deleted rows LstPortateEliminate.
class OrderWindowRole {
public:
    virtual ~OrderWindowRole() = default;
    virtual QString text(const QString& control) const = 0;
    virtual void setText(const QString& control, const QString& value) = 0;
    virtual ListModel& LstPortate() = 0;
    virtual ListModel& LstPortateEliminate() = 0;
    // The row the window's taps go to (RigaCorrente) back to none; a loaded order starts there.
    virtual void resetCurrentRow() {}
};

// The table buttons of the plan window of the station's layout (control array Command1, the
// index being the table number).
class TableButtonsRole {
public:
    virtual ~TableButtonsRole() = default;
    virtual bool hasButton(int table) const = 0;
    virtual WinColor backColor(int table) const = 0;
    virtual void enable(int table) = 0;
};

// A customer as the invoice customer routine keeps it: in memory (whole texts) and in the register.
struct InvoiceCustomer {
    qint32 codice = 0;
    QString nome, indirizzo, citta, cap, partitaIva, codiceFiscale, telefono, fax;
    QString note;  // the customer's notes (the register's Indirizzo2)
};

struct OrderNeighbours {
    // Table plan.
    std::function<QString(const QString& table, const QString& room)> TrovaNomeTavolo;
    std::function<QString(const QString& table, const QString& room)> ConversioneTavoli;
    std::function<void(const QString& table)> ChiudiTavolo;
    std::function<TableButtonsRole*()> tableButtons;  // nullptr: no plan window
    // The order window of the station's layout; nullptr when none can be had.
    std::function<OrderWindowRole*()> orderWindow;
    // Staff: the code of the first member whose full name begins with the text (dots removed),
    // or the text itself.
    std::function<QString(const QString& name)> CercaCollaboratore;
    // Payment forms: the name of a payment form number; the shared totals by payment form.
    std::function<QString(qint16 number)> CercaNumFormaPagamento;
    std::function<std::array<platform::Currency, 21>&()> paymentTotals;
    // In-memory customers: the index of a name (0 none; element 0 then cleared), the record at an
    // index, adding one at the spare element (returns its index), the sort by name.
    std::function<int(const QString& name)> CercaNomeClienteRam;
    std::function<InvoiceCustomer(int index)> customerAt;
    std::function<int(const InvoiceCustomer& customer)> addCustomer;
    std::function<void()> OrdinaClientiRAM;
    // The customer register (Clienti of DbPuntoCassa): whether a code has a row; a new row, whose
    // code the register gives.
    std::function<bool(qint32 codice)> registeredCustomer;
    std::function<qint32(const InvoiceCustomer& row)> registerCustomer;
};

// The installed services (placeholders until their owners install theirs).
OrderNeighbours& orderNeighbours();
void resetOrderNeighbours();
// Owners in areas above install their services at library load (kept across resets).
bool setDefaultOrderNeighbours(std::function<void(OrderNeighbours&)> install);
// The payment-form namer the neighbours start with (and get back at every reset); the owner of
// the payment forms installs it at load. Empty: the three built-in forms only.
void setDefaultPaymentFormNames(std::function<QString(qint16 number)> namer);
