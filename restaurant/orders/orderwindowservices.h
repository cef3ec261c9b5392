#pragma once
// What the order window needs of other areas: the dish catalogue, order saving with the kitchen
// routing, the table plan, the bill window, the main window's cancellation of a table's orders
// and the weight pad. Defaults stand in until the owners install theirs; tests replace single
// entries; resetStationState() puts the defaults back.
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class OrderWindowRole;

struct DishCategory {
    QString Genere;
    QString icon;  // icon file (local path) or empty
};
struct DishEntry {
    QString name;     // NomeAbb
    QString picture;  // picture path as stored, may be empty
};
struct DishData {
    QString code;      // CodPiatto
    platform::Currency price;  // CostoMenu, to the cent
    bool byWeight = false;
    QString category;  // TipoPiatto
};

// A stock item of the in-memory product table as the product search lists it.
struct MenuStockItem {
    qint32 warehouse = 0;  // IdMagazzino; the menu's dishes are warehouse 100
    QString dishCode;      // CodPiatto
    QString description;
    QString category;      // Genere
    platform::Currency price;  // sale price, to the cent
    QString unit;          // UnitaMisura of the stock item
    QString picture;       // the item's picture path, may be empty
};

struct OrderWindowServices {
    // Dish catalogue (TipoPiatto and TabellaPiatti of dbristorante by default). Categories by
    // Ordinale, "Take Away" left out unless takeAway; the dishes of a category by NomeAbb; a dish
    // by short name (case ignored), the first one found. A light station keeps no databases open:
    // its categories are the in-memory category list and its dishes the in-memory stock items of
    // the warehouse asked for, in table order.
    std::function<std::vector<DishCategory>(bool takeAway)> categories;
    std::function<std::vector<DishEntry>(const QString& category, qint16 warehouse)> dishes;
    std::function<std::optional<DishData>(const QString& name)> dishByName;

    // Order saving and kitchen routing (EffettuaScritturaDB): saves the window's order under the
    // operation word ("" confirmation, "CONTO" the bill) and number (0: a new order, which gets
    // the next number in txtComanda and NumeroComandaCorrente). True when the order was stored.
    std::function<bool(const QString& word, OrderWindowRole& window, qint32 order)> EffettuaScritturaDB;
    // Rebuilds the program-wide order in progress from the window.
    std::function<void(OrderWindowRole& window)> SetComandaInCorso;

    // Table plan of the station's layout.
    std::function<QString()> colourOpened;  // TxtColoreTavoloAperto
    std::function<void(const QString& colour)> setColourOpened;
    std::function<int(qint16 table)> CercapuntDati;  // entry of the in-memory tables, 0 none
    std::function<qint32(int entry)> tableColour;
    std::function<void(int entry, qint16 state, qint32 colour)> setTable;
    std::function<void(int entry, qint32 colour)> setTableColour;
    std::function<QString()> SalaCorrente;
    std::function<void(const QString& room)> RiposizionaSuSala;
    // A light station's way back to the plan: the plan shown, the table's button given back its
    // colour and enabled, the room's panels refreshed, AperturaTavoloInCorso cleared.
    std::function<void()> showPlanAfterOrder;
    // The plan made visible after a bill that finished the table.
    std::function<void()> showPlan;

    // The bill window of the layout, filled from the order window, shown modally, with the
    // discount and extra remembered for the order (none: none remembered); it sets ContoConcluso
    // when it finishes the table.
    std::function<void(OrderWindowRole& window, std::optional<platform::Currency> discount, std::optional<platform::Currency> extra,
                       bool layout1024)>
        showBill;
    // frmPrincipale.AnnullaOrdiniTavolo: the table's open order cancelled; answer 6 notifies the centres.
    std::function<void(const QString& table, qint16 answer)> AnnullaOrdiniTavolo;
    // The weight pad: the grams confirmed, with two decimals in the regional format; nothing when
    // left without a weight.
    std::function<std::optional<QString>(const QString& prompt)> FrmPeso;
    // The main window's polling timer back to tick 0.
    std::function<void()> resetPollingTicks;
    std::function<void(int hertz, int ms)> Beep;
    // Waiter codes in use at the order windows (the main window's UsoCodiceCameriere).
    std::function<bool()> UsoCodiceCameriere;
    // The main window's cash drawer (ApriCassetto).
    std::function<void()> ApriCassetto;
    // The in-memory product table, elements 1 to the last in table order (the product table's
    // owner installs it; empty until then).
    std::function<std::vector<MenuStockItem>()> menuStock;
    // The in-memory category list (no "Take Away"), in Ordinale order, each with its icon path as
    // stored (the category list's owner installs it; empty until then).
    std::function<std::vector<DishCategory>()> menuCategories;
};

// A light station's dish by the caption of its key: the first in-memory stock item, of any
// warehouse, whose description matches (both trimmed, case ignored); sold by weight when its unit
// is the kilogram.
std::optional<DishData> menuStockDish(const QString& name);

OrderWindowServices& orderWindowServices();
void resetOrderWindowServices();
// An owner's installation of its services, applied now and kept by every reset (the bill window
// installs showBill).
bool setDefaultOrderWindowServices(std::function<void(OrderWindowServices&)> install);
