/*
 * Keeps the set of replaceable functions through which the warehouse windows reach the other
 * areas, with defaults for the members no owner has installed. Two copies exist: the installed set
 * and the current set that callers use. An install changes both, while a change made through
 * warehouseNeighbours() touches the current set alone and lasts until a reset copies the installed
 * one back.
 */
#include "warehouse/warehouseneighbours.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"

namespace {

WarehouseNeighbours defaults() {
    WarehouseNeighbours n;
    n.products = [] { return std::vector<StockProductView>{}; };
    // Asks warehouseProducts() at call time, so a replaced products member is followed here too;
    // department 0 or below is left out.
    n.departmentProductNames = [](qint32 idMagazzino) {
        QStringList names;
        for (const StockProductView& p : warehouseProducts())
            if (p.IdMagazzino == idMagazzino && p.CodReparto > 0) names << p.Descrizione;
        return names;
    };
    n.productByBarcode = [](const QString&) { return std::optional<StockProductView>{}; };
    n.customerNames = [] { return QStringList{}; };
    n.shownCustomerName = [](const QString& name) { return name; };
    n.storedCustomerName = [](const QString& name) { return name; };
    n.printList = [](const ListModel&, const QString&, const QString&, int, int, int, int) {};
    n.printA4 = [](const A4ListPrint&) {};
    n.showWindow = [](const QString& name) {
        if (Form* f = formByName(name)) f->Show(vbModal);
    };
    n.itemCard = [](const QString&, const QString&) {};
    n.itemSaved = [] { return false; };
    // The first row in stored order wins when several descriptions match after trimming; case
    // counts. No match and a failed query both give 0, the latter logged.
    n.departmentCode = [](const QString& description) -> qint16 {
        try {
            QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, Descrizione FROM Reparti ORDER BY rowid"));
            while (q.next())
                if (q.value(1).toString().trimmed() == description.trimmed()) return static_cast<qint16>(q.value(0).toInt());
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("PrincipaleCassa"), QStringLiteral("IntercettaCodReparto"));
        }
        return 0;
    };
    n.filterBarcode = [](const QString& s) { return s; };
    n.productAt = [](int) { return std::optional<StockProductView>{}; };
    n.productIndex = [](const QString&) { return 0; };
    n.inventoryTotal = [](int) { return std::optional<StockInventoryTotal>{}; };
    n.departments = [] { return std::vector<StockDepartment>{}; };
    n.stockItemCode = [](const QString&) { return QString(); };
    n.stockLabels = [] { featureToCome(QStringLiteral("FrmStampaTessere")); };
    n.previewList = [](const ListModel&, int, const QString&, const ListPreviewRecords&) {};
    n.reloadProducts = [] {};
    n.computeStockAtDate = [](const QDate&, bool) {};
    n.clearInventoryTotals = [] {};
    n.setInventoryTotal = [](int, const StockInventoryTotal&) {};
    n.setItemFilter = [](std::function<bool(int)>) {};
    n.copyStockItem = [](platform::UnitOfWork&, int, qint32, platform::Currency, qint32) {};
    return n;
}

// Built on first use, so an install that runs during the static initialisation of another file
// finds it ready.
WarehouseNeighbours& installed() {
    static WarehouseNeighbours n = defaults();
    return n;
}

WarehouseNeighbours& current() {
    static WarehouseNeighbours n = installed();
    return n;
}

const bool registered = registerStateReset([] { current() = installed(); });

}  // namespace

WarehouseNeighbours& warehouseNeighbours() { return current(); }

bool installWarehouseNeighbours(const std::function<void(WarehouseNeighbours&)>& install) {
    install(installed());
    // The first call of current() copies the set just changed above, so install can meet members
    // it has already set; it must give the same result when run twice.
    install(current());
    return true;
}

void resetWarehouseNeighbours() { current() = installed(); }

std::vector<StockProductView> warehouseProducts() {
    // Calling an empty std::function would throw, so an emptied member counts as no products.
    return warehouseNeighbours().products ? warehouseNeighbours().products() : std::vector<StockProductView>{};
}
