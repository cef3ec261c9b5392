#pragma once
// What the table plan needs of the order side: the table-open lock between stations, the open
// order of a table, and the order window of the station's layout. Defaults stand in until the
// order routines and the order window install theirs; tests replace them.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class Form;

// A table as a move names it: its room, the label shown to the user and its CodTavolo.
struct PlanTable {
    QString room, label, code;
};

// The order window as the plan prepares it (both layouts offer these members by name).
class OrderWindow {
public:
    virtual ~OrderWindow() = default;
    virtual Form& window() = 0;  // loaded; shown by the plan
    // Text boxes and captions: txtComanda, txtTavolo, lblTavolo, txtsala, lblsala, TxtCodCliente,
    // txtData, txtOraInizio, txtTurno, txtCoperti, cbCamerieri (the combo's text).
    virtual void setText(const QString& control, const QString& text) = 0;
    virtual QString text(const QString& control) const = 0;
    virtual void setVisible(const QString& control, bool visible) = 0;
    virtual int waiterCount() const = 0;      // cbCamerieri.ListCount
    virtual void selectFirstWaiter() = 0;     // cbCamerieri.ListIndex = 0
    virtual void setWaitersEnabled(bool enabled) = 0;
    virtual void clearRows() = 0;             // LstPortate and LstPortateEliminate
    virtual void resetSelectedRow() = 0;      // the window's selected row back to 0
    virtual void setOrderMode(const QString& mode) = 0;  // ModoComanda: "Modifica" or "nuova"
    virtual void VisualizzaComandaMod(qint32 order) = 0;
    virtual void CalcolaTotaliOrdineZorid() = 0;
};

// The stand-in order window: keeps what the plan writes and shows the placeholder registered
// under the window's name. Its loading of an order sets the covers and counts the order's rows.
class OrderWindowStandIn : public OrderWindow {
public:
    explicit OrderWindowStandIn(QString name);
    Form& window() override;
    void setText(const QString& control, const QString& text) override;
    QString text(const QString& control) const override;
    void setVisible(const QString& control, bool visible) override;
    int waiterCount() const override { return static_cast<int>(waiters.size()); }
    void selectFirstWaiter() override;
    void setWaitersEnabled(bool enabled) override { waitersEnabled = enabled; }
    void clearRows() override { rows.clear(); deletedRows.clear(); }
    void resetSelectedRow() override { selectedRow = 0; }
    void setOrderMode(const QString& mode) override { texts["ModoComanda"] = mode; }
    void VisualizzaComandaMod(qint32 order) override;
    void CalcolaTotaliOrdineZorid() override { ++totalsComputed; }

    QString name;
    std::map<QString, QString> texts;
    std::map<QString, bool> visible;
    QStringList waiters;
    bool waitersEnabled = true;
    QStringList rows, deletedRows;  // dish codes of the loaded order
    int selectedRow = 0;
    int totalsComputed = 0;
};

struct TablePlanServices {
    // The table-open lock (table code, apri) -> may go on. Default: the one table-open lock
    // (AccessoAperturaTavolo, restaurant/base/tableopenlock.h).
    std::function<bool(const QString& code, bool apri)> AccessoAperturaTavolo;
    // The open order of a table code (customer "0" or blank: any customer); 0 when none.
    std::function<qint32(const QString& room, const QString& code, const QString& customer)> TrovaComanda;
    // The order window of a layout (true: 1024x768).
    std::function<OrderWindow&(bool layout1024)> orderWindow;
    // Draws the furniture of a room (room drawing, when it does not keep the furniture).
    std::function<void(const QString& room)> CaricaElmArredo;
    // Moving an order to a table without one, joining it to the target's order; the entry ticket.
    // Installed by the order routines; empty: the command does nothing.
    std::function<bool(const PlanTable& from, const PlanTable& to, qint32 order)> moveOrder;
    std::function<bool(const PlanTable& from, const PlanTable& to, qint32 fromOrder, qint32 toOrder)> joinOrders;
    std::function<QString(const QString& planWindow)> issueEntryTicket;
    // The order terminals told that a table is taken (room, code, sender) and that one is closed.
    std::function<void(const QString& room, const QString& code, const QString& sender)> NotificaTavoloOccupato;
    std::function<void(const QString& code)> ChiudiTavoloPalmari;
    // The main window's cash drawer.
    std::function<void()> ApriCassetto;
};
TablePlanServices& tablePlanServices();
void resetTablePlanServices();
// Owners above install their services at library load (kept across resets).
bool setDefaultTablePlanServices(std::function<void(TablePlanServices&)> install);

// The defaults, for the callers that wrap them.
qint32 openOrderOfTable(const QString& room, const QString& code, const QString& customer);
OrderWindowStandIn& orderWindowStandIn(bool layout1024);
