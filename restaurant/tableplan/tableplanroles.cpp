#include "restaurant/tableplan/tableplanroles.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "restaurant/base/tableopenlock.h"
#include "restaurant/tableplan/furniture.h"
#include "restaurant/tableplan/tableplanform.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"

#include <QSqlQuery>
#include <memory>

namespace {

// A function-local static, so an installer registered during another unit's static initialisation
// still finds it constructed.
ServiceInstallers<TablePlanServices>& installers() {
    static ServiceInstallers<TablePlanServices> i;
    return i;
}

TablePlanServices defaults() {
    TablePlanServices s;
    s.AccessoAperturaTavolo = &AccessoAperturaTavolo;
    s.TrovaComanda = &openOrderOfTable;
    s.orderWindow = [](bool layout1024) -> OrderWindow& { return orderWindowStandIn(layout1024); };
    s.CaricaElmArredo = [](const QString& room) { CaricaElmArredo(room, 0, tablePlanForm()); };
    s.NotificaTavoloOccupato = toCome<void(const QString&, const QString&, const QString&)>(QStringLiteral("NotificaTavoloOccupato"));
    s.ChiudiTavoloPalmari = toCome<void(const QString&)>(QStringLiteral("ChiudiTavoloPalmari"));
    s.ApriCassetto = toCome<void()>(QStringLiteral("ApriCassetto"));
    // Must stay last: installers overwrite the slots set above, and would be overwritten
    // themselves if applied earlier.
    installers().apply(s);
    return s;
}

// Slot 0 is the 1024x768 window, slot 1 the 800x600 one; each is created on first request.
std::unique_ptr<OrderWindowStandIn> standIn[2];

void resetAll() {
    resetTablePlanServices();
    standIn[0].reset();
    standIn[1].reset();
}
const bool registered = registerStateReset(&resetAll);
const bool listed = registerPlaceholderLister([] {
    const TablePlanServices& s = tablePlanServices();
    return slotsToCome(s.NotificaTavoloOccupato, s.ChiudiTavoloPalmari, s.ApriCassetto);
});

}  // namespace

TablePlanServices& tablePlanServices() {
    static TablePlanServices s = defaults();
    return s;
}

// Assigns into the same object: references to the table stay valid, but functions replaced
// directly in it are lost.
void resetTablePlanServices() { tablePlanServices() = defaults(); }

bool setDefaultTablePlanServices(std::function<void(TablePlanServices&)> install) {
    return installers().add(tablePlanServices(), std::move(install));
}

// The room is ignored. With several matches the lowest rowid wins. A result of 0 covers no row, a
// non-numeric order number and a logged database error alike, so callers cannot tell them apart.
qint32 openOrderOfTable(const QString&, const QString& code, const QString& customer) {
    try {
        QSqlQuery q;
        // A given customer is matched as five digits, zero-padded: "42" is looked up as "00042".
        if (customer.trimmed().isEmpty() || customer == QLatin1String("0"))
            q = dbZorid.query(QStringLiteral("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ? ORDER BY rowid"),
                              {code});
        else
            q = dbZorid.query(QStringLiteral("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ? AND "
                                             "CodCliente = ? ORDER BY rowid"),
                              {code, QStringLiteral("%1").arg(customer.trimmed().toInt(), 5, 10, QLatin1Char('0'))});
        if (!q.next()) return 0;
        bool ok = false;
        const qint32 n = q.value(0).toInt(&ok);
        return ok ? n : 0;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funzioni"), QStringLiteral("TrovaComanda"));
        return 0;
    }
}

OrderWindowStandIn& orderWindowStandIn(bool layout1024) {
    auto& slot = standIn[layout1024 ? 0 : 1];
    if (!slot)
        slot = std::make_unique<OrderWindowStandIn>(layout1024 ? QStringLiteral("frmPortateComanda")
                                                               : QStringLiteral("FrmPortateComanda800x600"));
    return *slot;
}

OrderWindowStandIn::OrderWindowStandIn(QString n) : name(std::move(n)) { registerPlaceholderForm(name); }

// Looks the form up by name on each call and throws when none is found, so it never returns a null
// reference.
Form& OrderWindowStandIn::window() {
    Form* f = formByName(name);
    if (!f) throw AppError(ctlerr::ObjectRequired, QStringLiteral("Object required: ") + name);
    return *f;
}

void OrderWindowStandIn::setText(const QString& control, const QString& text) { texts[control] = text; }

QString OrderWindowStandIn::text(const QString& control) const {
    const auto it = texts.find(control);
    return it == texts.end() ? QString() : it->second;
}

void OrderWindowStandIn::setVisible(const QString& control, bool v) { visible[control] = v; }

void OrderWindowStandIn::selectFirstWaiter() {
    if (!waiters.isEmpty()) texts[QStringLiteral("cbCamerieri")] = waiters.front();
}

// Set txtTavolo first: the covers are found by that table code, not by the order number.
void OrderWindowStandIn::VisualizzaComandaMod(qint32 order) {
    QSqlQuery cover = dbZorid.query(QStringLiteral("SELECT NumCoperti FROM TabellaTavoloCamerieri WHERE CodTavolo = ?"),
                                    {text(QStringLiteral("txtTavolo"))});
    // Without a matching row the previous txtCoperti text remains.
    if (cover.next()) texts[QStringLiteral("txtCoperti")] = cover.value(0).toString();
    rows.clear();
    deletedRows.clear();
    QSqlQuery lines = dbZorid.query(
        QStringLiteral("SELECT CodPiatto FROM TabellaOrdiniCucina WHERE NumOrdine = ? ORDER BY OrdinePiatto"), {order});
    while (lines.next()) rows << lines.value(0).toString();
}
