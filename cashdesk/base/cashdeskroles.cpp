/*
 * Keeps the current till window's pointer and the table of services the till calls. The table is
 * built on first use from defaults, with the registered installers applied over them. A reset
 * rebuilds it the same way, so installed slots come back while directly assigned ones are lost.
 */
#include "cashdesk/base/cashdeskroles.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/base/translation.h"
#include "hotel/occupants.h"
#include "masterdata/customers.h"
#include "warehouse/warehouses.h"

#include <QApplication>
#include <QSqlQuery>

namespace {

CashDesk*& till() {
    static CashDesk* t = nullptr;
    return t;
}

QStringList allWarehouses() {
    QStringList names;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT NomeMagazzino FROM UbicazioneMagazzini ORDER BY IdMagazzino"));
    while (q.next()) names << shownWarehouseName(q.value(0).toString());
    return names;
}

QString warehouseOf(qint32 id) {
    return CercaIdMagazzino(static_cast<qint16>(id));
}

ServiceInstallers<CashDeskServices>& installers() {
    static ServiceInstallers<CashDeskServices> i;
    return i;
}

CashDeskServices defaults() {
    CashDeskServices s;
    s.customerNames = &customerNamesAsShown;
    s.warehouseNames = &allWarehouses;
    s.warehouseName = &warehouseOf;
    s.roomOccupants = &CaricaOccupantiStanza;
    // An empty function, as calling an unset std::function would throw.
    s.hideTaskbar = [] {};
    s.showTaskbar = [] {};
    s.returnGoods = toCome<void(const QString&, qint32, ListModel&)>(QStringLiteral("FrmReso"));
    s.customerAccount = toCome<void(const QString&)>(QStringLiteral("CassaCliente"));
    s.beep = [](int, int) { QApplication::beep(); };
    // Last, so that installers can replace the defaults above.
    installers().apply(s);
    return s;
}

CashDeskServices& services() {
    // defaults() must not call services(): it runs while this static is still being initialised.
    static CashDeskServices s = defaults();
    return s;
}

const bool registered = registerStateReset(&resetCashDeskServices);
const bool listed = registerPlaceholderLister([] { return slotsToCome(services().returnGoods, services().customerAccount); });

}  // namespace

CashDesk* cashDesk() { return till(); }
// Stores the pointer alone; nothing here deletes the window.
void setCashDesk(CashDesk* t) { till() = t; }

CashDeskServices& cashDeskServices() { return services(); }
// Assigns into the same object, so references already taken from cashDeskServices() stay valid and
// see the rebuilt slots.
void resetCashDeskServices() { services() = defaults(); }
bool setDefaultCashDeskServices(std::function<void(CashDeskServices&)> install) { return installers().add(services(), std::move(install)); }
