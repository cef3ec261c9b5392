#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/base/keyworddishes.h"


#include "core/base/featuretocome.h"
#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "platform/apperror.h"
#include "platform/paths.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/ordersave.h"
#include "restaurant/base/restaurantstate.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// A light station keeps no databases open between operations: a read opens them around itself.
template <class F>
auto withDatabases(F read) -> decltype(read()) {
    // Only the call that opened the databases closes them. Inside an operation that already holds
    // them open, the read leaves them open for its caller.
    const bool openHere = station().isLight && !dbZorid.isOpen();
    if (openHere && !ApriDbTablet()) throw AppError(3044, "The restaurant database could not be opened");
    try {
        // The result is complete before the close, so a read must return plain values, never a
        // live query.
        auto result = read();
        if (openHere) ChiudiDbTablet();
        return result;
    } catch (...) {
        // Closes before rethrowing, so a failed read does not leave a light station with its
        // databases open.
        if (openHere) ChiudiDbTablet();
        throw;
    }
}

// A light station's categories: the in-memory list, an icon only where its file is there.
std::vector<DishCategory> menuCategoryPage() {
    std::vector<DishCategory> out;
    // Taken by value because the icon is rewritten below: a stored path becomes a local one, or
    // empty when blank or not an existing file.
    for (DishCategory c : orderWindowServices().menuCategories()) {
        if (c.Genere == QLatin1String("Take Away")) continue;
        const QString icon = c.icon.trimmed();
        c.icon = icon.isEmpty() || !QFileInfo(platform::localPath(icon)).isFile() ? QString() : platform::localPath(icon);
        out.push_back(c);
    }
    return out;
}

// A light station's dishes of a category: the stock items of the warehouse, in table order.
std::vector<DishEntry> menuStockPage(const QString& category, qint16 warehouse) {
    std::vector<DishEntry> out;
    const QString wanted = category.toUpper();
    // The category comparison ignores case but not surrounding blanks; the warehouse must match
    // exactly.
    for (const MenuStockItem& item : orderWindowServices().menuStock())
        if (item.warehouse == warehouse && item.category.toUpper() == wanted) out.push_back({item.description, item.picture});
    return out;
}

std::vector<DishCategory> readCategories(bool takeAway) {
    if (station().isLight) return menuCategoryPage();
    return withDatabases([&] {
        std::vector<DishCategory> out;
        const bool light = station().isLight;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere, NomeFileIcona FROM TipoPiatto ORDER BY Ordinale"));
        while (q.next()) {
            const QString genere = q.value(0).toString();
            if ((!takeAway || light) && genere.compare(QLatin1String("Take Away"), Qt::CaseInsensitive) == 0) continue;
            DishCategory c{genere, {}};
            // The stored name's base name only: the picture stays inside the icon folder. A name
            // of blanks is no icon; any other is looked up as stored, blanks and all.
            const QString stored = q.value(1).toString();
            // A stored "C:\Pics\pizza.png" becomes "pizza.png". Backslashes are turned first
            // because QFileInfo splits on them only on Windows; a name ending in a separator gives
            // an empty name and so no icon.
            const QString icon = stored.trimmed().isEmpty() ? QString() : QFileInfo(QString(stored).replace('\\', '/')).fileName();
            if (!icon.isEmpty()) {
                const QString file = platform::localPath(station().programFolder + QStringLiteral("\\Icone\\") + icon);
                if (QFileInfo(file).isFile()) c.icon = file;
            }
            out.push_back(c);
        }
        return out;
    });
}

// The warehouse narrows the list on a light station only; the database query selects by category
// alone. Rows without a short name are skipped, since the name is what a dish is later looked up
// by.
std::vector<DishEntry> readDishes(const QString& category, qint16 warehouse) {
    if (station().isLight) return menuStockPage(category, warehouse);
    return withDatabases([&] {
        std::vector<DishEntry> out;
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT NomeAbb, NomeEstero FROM TabellaPiatti WHERE UPPER(TipoPiatto) = UPPER(?) ORDER BY NomeAbb"),
            {category});
        while (q.next())
            if (!q.value(0).isNull()) out.push_back({q.value(0).toString(), q.value(1).toString()});
        return out;
    });
}

// Unlike the two page reads, this one has no in-memory branch, so on a light station it opens the
// databases for the lookup. Rounding a half to the even cent turns 4.125 into 4.12 and 4.135 into
// 4.14.
std::optional<DishData> readDish(const QString& name) {
    return withDatabases([&]() -> std::optional<DishData> {
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT CodPiatto, CostoMenu, alchilo, TipoPiatto FROM TabellaPiatti WHERE NomeAbb = ?"), {storedDishName(name)});
        if (!q.next()) return std::nullopt;
        // The price to the cent, a half to the even cent.
        return DishData{q.value(0).toString(), centsHalfEven(platform::Currency::fromVariant(q.value(1))), q.value(2).toBool(),
                        q.value(3).toString()};
    });
}

// Until order saving with the kitchen routing is installed: a new order is stored under the next
// number; changes to an open order cannot be applied yet and are refused (logged).
bool saveWithoutRouting(const QString&, OrderWindowRole& window, qint32 order) {
    if (order != 0) throw AppError(429, "Saving changes to an open order is not available");
    const qint32 number = ScriviProgressivoComande();
    // Without a usable number nothing is stored, and the current order number in the restaurant
    // state stays as it was.
    if (number <= 0) return false;
    restaurantState().ProgressivoComanda = number;
    return SalvataggioComanda0(number, window);
}

// A function-local static, so it exists whenever an owner registers, even during static
// initialisation of another source file.
std::vector<std::function<void(OrderWindowServices&)>>& installers() {
    static std::vector<std::function<void(OrderWindowServices&)>> all;
    return all;
}

OrderWindowServices defaults() {
    OrderWindowServices s;
    s.categories = readCategories;
    s.dishes = readDishes;
    s.dishByName = readDish;
    s.EffettuaScritturaDB = saveWithoutRouting;
    // The order in progress: an empty operation, nothing reads what it would change.
    s.SetComandaInCorso = [](OrderWindowRole&) {};
    s.colourOpened = [] { return QString(); };
    s.setColourOpened = [](const QString&) {};
    // Entry 0 means the table was not found, which fits the table setters below that do nothing.
    s.CercapuntDati = [](qint16) { return 0; };
    s.tableColour = [](int) { return 0; };
    s.setTable = [](int, qint16, qint32) {};
    s.setTableColour = [](int, qint32) {};
    s.SalaCorrente = [] { return restaurantState().StanzaCorrente; };
    s.RiposizionaSuSala = [](const QString&) {};
    s.showPlanAfterOrder = [] {};
    s.showPlan = [] {};
    s.showBill = [](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool) {};
    // The four entries built as placeholders here are the ones handed to slotsToCome further down;
    // keep both places in step when one is added or removed.
    s.AnnullaOrdiniTavolo = toComeFailing<void(const QString&, qint16)>(QStringLiteral("AnnullaOrdiniTavolo"));
    s.FrmPeso = toCome<std::optional<QString>(const QString&)>(QStringLiteral("FrmPeso"));
    s.resetPollingTicks = toCome<void()>(QStringLiteral("TimerTarvo240"));
    s.Beep = [](int, int) { QApplication::beep(); };
    s.UsoCodiceCameriere = [] { return false; };
    s.ApriCassetto = toCome<void()>(QStringLiteral("ApriCassetto"));
    s.menuStock = [] { return std::vector<MenuStockItem>{}; };
    s.menuCategories = [] { return std::vector<DishCategory>{}; };
    // Runs last and in registration order, so an installer overrides the defaults and a later one
    // wins over an earlier one for the same entry.
    for (const auto& install : installers()) install(s);
    return s;
}

OrderWindowServices& instance() {
    static OrderWindowServices s = defaults();
    return s;
}

// Registration happens as a side effect of initialising this constant. The lister looks at the
// table when called, so it sees the entries as they are then.
const bool registered = registerStateReset(&resetOrderWindowServices) && registerPlaceholderLister([] {
    const OrderWindowServices& s = instance();
    return slotsToCome(s.AnnullaOrdiniTavolo, s.FrmPeso, s.resetPollingTicks, s.ApriCassetto);
});

}  // namespace

OrderWindowServices& orderWindowServices() { return instance(); }

// Duplicate descriptions resolve to the first item in table order, whatever its warehouse.
std::optional<DishData> menuStockDish(const QString& name) {
    const QString wanted = name.trimmed().toUpper();
    if (wanted.isEmpty()) return std::nullopt;
    const QString kilogram = parolaChiave(QStringLiteral("KG"));
    for (const MenuStockItem& item : orderWindowServices().menuStock())
        if (item.description.trimmed().toUpper() == wanted)
            return DishData{item.dishCode, centsHalfEven(item.price), !kilogram.isEmpty() && item.unit == kilogram, item.category};
    return std::nullopt;
}
// Assigns into the existing object, so references obtained from orderWindowServices() stay valid.
void resetOrderWindowServices() { instance() = defaults(); }

bool setDefaultOrderWindowServices(std::function<void(OrderWindowServices&)> install) {
    // Applied before it is stored: the first call to instance() may build the table and run the
    // stored installers, and the reverse order would then run this one twice.
    install(instance());
    installers().push_back(std::move(install));
    return true;
}
