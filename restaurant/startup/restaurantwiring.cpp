/*
 * Joins the table plan, the order window and the order confirmation by filling their service
 * objects with functions, so that they reach one another through those objects. The initialiser of
 * a static constant calls installRestaurantWiring; the functions it stores look up forms and state
 * when they are called, not when they are installed. Three adapters, PlanOrderWindow,
 * ConfirmWindow and PlanButtons, present the real forms under the interfaces the other side
 * expects. Table entries passed through these services count from 1, while VettoreTavoli is
 * indexed from 0.
 */
#include "restaurant/startup/restaurantwiring.h"

#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationsettings.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/orders/entryticket.h"
#include "restaurant/orders/orderconfirmation.h"
#include "restaurant/orders/ordermove.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/roompanel.h"
#include "restaurant/orders/tablelock.h"
#include "restaurant/tableplan/tablenames.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"
#include "restaurant/tableplan/tableplanroles.h"
#include "restaurant/tableplan/tablevector.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

OrderForm& orderFormOf(bool layout1024) {
    if (layout1024) return form<frmPortateComanda>();
    return form<FrmPortateComanda800x600>();
}

// The order window as the plan prepares it. Each use reaches the window loaded (a fresh one after
// it was unloaded), so its load, which clears the rows and the waiters, comes before what the
// plan fills in.
class PlanOrderWindow : public OrderWindow {
public:
    explicit PlanOrderWindow(bool layout1024) : layout1024_(layout1024) {}

    Form& window() override { return loaded(); }
    void setText(const QString& control, const QString& text) override { loaded().setText(control, text); }
    QString text(const QString& control) const override { return loaded().text(control); }
    void setVisible(const QString& control, bool visible) override {
        // A control missing from this layout is passed over without an error.
        if (QWidget* w = loaded().control(control)) w->setVisible(visible);
    }
    int waiterCount() const override { return loaded().cbCamerieri->count(); }
    void selectFirstWaiter() override { loaded().cbCamerieri->setCurrentIndex(0); }
    void setWaitersEnabled(bool enabled) override { loaded().cbCamerieri->setEnabled(enabled); }
    void clearRows() override {
        // Fetched once, so both lists and the change signal belong to the same loaded window.
        OrderForm& f = loaded();
        f.LstPortate().clear();
        f.LstPortateEliminate().clear();
        f.LstPortate().changed();
    }
    void resetSelectedRow() override { loaded().RigaCorrente = 0; }
    void setOrderMode(const QString& mode) override { orderTaking().ModoComanda = mode; }
    void VisualizzaComandaMod(qint32 order) override {
        OrderForm& f = loaded();
        ::VisualizzaComandaMod(order, f, f.name());
        f.lockDishesAfterPreBill();
    }
    void CalcolaTotaliOrdineZorid() override { loaded().CalcolaTotaliOrdineZorid(); }

private:
    // Asks for the form on every use and keeps no pointer, since a form unloaded in between would
    // leave one dangling.
    OrderForm& loaded() const { return orderFormOf(layout1024_); }
    bool layout1024_;
};

// Both adapters are made at the first call and live as long as the program. Making them stores a
// flag and loads no form, so the layout not in use costs nothing.
PlanOrderWindow& planOrderWindow(bool layout1024) {
    static PlanOrderWindow large(true), small(false);
    return layout1024 ? large : small;
}

// The order window as the order confirmation drives it.
class ConfirmWindow : public OrderConfirmWindow {
public:
    // The cast gives null when the role is not a real OrderForm. The texts and lists still work
    // through the role, while the methods that need the form's own controls then do nothing.
    explicit ConfirmWindow(OrderWindowRole& w) : w_(w), form_(dynamic_cast<OrderForm*>(&w)) {}

    QString text(const QString& control) const override { return w_.text(control); }
    void setText(const QString& control, const QString& value) override { w_.setText(control, value); }
    ListModel& LstPortate() override { return w_.LstPortate(); }
    ListModel& LstPortateEliminate() override { return w_.LstPortateEliminate(); }
    QString windowName() const override {
        if (form_) return form_->name();
        // Without a form the name is taken from the station's layout.
        return station().layout1024 ? QStringLiteral("frmPortateComanda") : QStringLiteral("FrmPortateComanda800x600");
    }
    void setVariantsEnabled(bool on) override {
        if (form_) form_->CmdVarianti->setEnabled(on);
    }
    void setBusyVisible(bool on) override {
        if (form_) form_->CaricamentoInCorso->setVisible(on);
    }
    void showKeyboard() override {
        // The on-screen keyboard is brought up in the small layout alone; a large form, or a role
        // without a form, returns here.
        if (!form_ || form_->layout1024()) return;
        if (QWidget* keyboard = form_->control(QStringLiteral("FrameTastiera"))) {
            keyboard->show();
            setControlTag(keyboard, QString());
        }
    }
    void focusCovers() override {
        if (form_) form_->txtCoperti->setFocus();
    }

private:
    OrderWindowRole& w_;
    OrderForm* form_;
};

bool confirmOrder(const QString& word, OrderWindowRole& window, qint32 order) {
    // The adapter lives for this one call, so the confirmation must not keep a reference to it; of
    // its result just the saved flag goes back to the order window.
    ConfirmWindow confirm(window);
    return EffettuaScritturaDB(word, confirm, order).saved;
}

// The plan window's table buttons, for the open-order routines.
class PlanButtons : public TableButtonsRole {
public:
    // The plan is looked up anew in each of these methods. Without a loaded plan there is no
    // button, the colour is the standard button face and enabling does nothing.
    bool hasButton(int table) const override {
        TablePlanForm* plan = loadedTablePlanForm();
        return plan && plan->Command1.exists(table);
    }
    WinColor backColor(int table) const override {
        TablePlanForm* plan = loadedTablePlanForm();
        QPushButton* b = plan ? plan->Command1.find(table) : nullptr;
        return b ? ::backColor(b) : syscolor::ButtonFace;
    }
    void enable(int table) override {
        TablePlanForm* plan = loadedTablePlanForm();
        if (QPushButton* b = plan ? plan->Command1.find(table) : nullptr) b->setEnabled(true);
    }
};

// Entry 1 is element 0. Entry 0, which stands for a table that was not found, gives null. The
// pointer leads into VettoreTavoli itself, so what a caller writes changes the plan's own record.
RecordVettoreTavoli* tableRecord(int entry) {
    if (entry < 1 || entry >= static_cast<int>(VettoreTavoli.size())) return nullptr;
    return &VettoreTavoli[static_cast<size_t>(entry - 1)];
}

// Back on the plan from the order window of a light station, after its pause of 1000 ms.
void showPlanAfterOrder() { tablePlanForm().returnFromOrder(1000); }

// The comma expression runs the wiring during static initialisation and then yields true; the
// constant exists for that call alone.
const bool installed = (installRestaurantWiring(), true);

}  // namespace

// Turns the index into an entry counted from 1: index 4 becomes 5, and a result of -1 becomes 0,
// which tableRecord answers with null.
int orderWindowTableEntry(qint16 table) { return CercapuntDati(table) + 1; }

// Plain assignments throughout, so a second call sets the same functions again and does no harm.
void installRestaurantWiring() {
    TablePlanServices& plan = tablePlanServices();
    plan.AccessoAperturaTavolo = [](const QString& table, bool open) { return AccessoAperturaTavolo(table, open); };
    plan.TrovaComanda = [](const QString& room, const QString& table, const QString& customer) {
        return TrovaComanda(room, table, customer);
    };
    // The waiter the plan recognised by his code is the one the order window's rights are for.
    plan.orderWindow = [](bool layout1024) -> OrderWindow& {
        // Set each time the plan asks for the window, before it is handed over. When codes are not
        // in use the name is emptied, so the rights of an earlier waiter do not carry over.
        orderTaking().OperatoreComanda = tablePlan().UsoCodiceCam ? tablePlan().CameriereRiconosciuto : QString();
        return planOrderWindow(layout1024);
    };
    plan.moveOrder = &moveOpenOrder;
    plan.joinOrders = &joinOpenOrders;
    plan.issueEntryTicket = &issueEntryTicket;

    OrderWindowServices& order = orderWindowServices();
    order.EffettuaScritturaDB = &confirmOrder;
    // Without a loaded plan the colour reads as empty, and setting it below is ignored.
    order.colourOpened = [] {
        TablePlanForm* p = loadedTablePlanForm();
        return p ? p->TxtColoreTavoloAperto->text() : QString();
    };
    order.setColourOpened = [](const QString& colour) {
        if (TablePlanForm* p = loadedTablePlanForm()) p->TxtColoreTavoloAperto->setText(colour);
    };
    order.CercapuntDati = &orderWindowTableEntry;
    // An entry without a record has colour 0, and the two setters after this leave such an entry
    // alone.
    order.tableColour = [](int entry) {
        const RecordVettoreTavoli* r = tableRecord(entry);
        return r ? r->ColoreStato : 0;
    };
    order.setTable = [](int entry, qint16 state, qint32 colour) {
        if (RecordVettoreTavoli* r = tableRecord(entry)) {
            r->StatoConto = state;
            r->ColoreStato = colour;
        }
    };
    order.setTableColour = [](int entry, qint32 colour) {
        if (RecordVettoreTavoli* r = tableRecord(entry)) r->ColoreStato = colour;
    };
    order.SalaCorrente = [] { return restaurantState().StanzaCorrente; };
    order.RiposizionaSuSala = [](const QString& room) { RiposizionaSuSala(room); };
    order.showPlanAfterOrder = &showPlanAfterOrder;
    order.showPlan = [] { tablePlanForm().Show(); };

    OrderNeighbours& neighbours = orderNeighbours();
    // Null tells the caller that no plan is loaded, and has to be tested for. The adapter holds no
    // state, so one static object serves every call.
    neighbours.tableButtons = []() -> TableButtonsRole* {
        static PlanButtons buttons;
        return loadedTablePlanForm() ? &buttons : nullptr;
    };
    neighbours.ChiudiTavolo = [](const QString& table) { ChiudiTavolo(table); };
    neighbours.TrovaNomeTavolo = [](const QString& table, const QString& room) {
        return TrovaNomeTavolo(table, room, -1, QString(), QString());
    };
    neighbours.ConversioneTavoli = [](const QString& table, const QString& room) { return ConversioneTavoli(table, room); };

    OrderConfirmServices& confirm = orderConfirmServices();
    confirm.tableEntry = [](const QString& table) {
        bool ok = false;
        const int n = table.trimmed().toInt(&ok);
        // The range is checked before the number is narrowed to qint16: 65541 would otherwise turn
        // into table 5. Text that is not a number, or a table without a record, ends in an empty
        // TableEntry.
        RecordVettoreTavoli* r = ok && n >= -32768 && n <= 32767 ? tableRecord(orderWindowTableEntry(static_cast<qint16>(n)))
                                                                  : nullptr;
        // The entry holds the addresses of the record's state and colour, so writing through them
        // updates VettoreTavoli directly.
        return r ? OrderConfirmServices::TableEntry{&r->StatoConto, &r->ColoreStato} : OrderConfirmServices::TableEntry{};
    };
    confirm.refreshOrderVector = [](qint32 order) { AggiornaVettoreComanda(order); };
}
