#include "trade/supplierorders/orderlists.h"

#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "masterdata/customers.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include "core/base/translation.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace supplierorders {

void fillSavedOrders(ListModel& m, bool oldestFirst) {
    const auto date = [](const QDateTime& d) { return d.isValid() ? regionalShortDate(d.date()) : QString(); };
    std::vector<SavedOrder> orders = savedOrders();
    if (oldestFirst) std::reverse(orders.begin(), orders.end());
    for (const SavedOrder& o : orders) {
        ListItem& it = m.add(QString::number(o.number));
        it.setSubItems(1, CercaCodCliente(o.customerCode));
        it.setSubItems(2, o.name);
        it.setSubItems(3, date(o.orderDate));
        it.setSubItems(4, date(o.deliveryDate));
        it.setSubItems(5, date(o.sendDate));
        it.setSubItems(6, o.state);
        it.setSubItems(7, o.note);
        it.setSubItems(8, QString::number(o.customerCode));
    }
}

bool widenSearchedColumn(ListModel& m, int entry) {
    const int header = entry + 1;
    if (header < 1 || header > m.columnCount() || m.column(header).Width > 100) return false;
    m.column(header).Width = 1500;
    return true;
}

void fillFunctionsPanel(QGroupBox* frame, ListView* list, std::initializer_list<std::pair<const char*, const char*>> entries) {
    ListModel& m = list->model();
    m.clear();
    for (const auto& [shown, key] : entries) m.add(Traduci(QString::fromUtf8(shown))).setSubItems(1, QString::fromLatin1(key));
    list->refresh();
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(frame, WinColor(ui.Sfondo2));
    setForeColor(frame, WinColor(ui.ListTitleColor2));
    setBackColor(list, WinColor(ui.ListBackColor1));
    setForeColor(list, WinColor(ui.ListForeColor1));
}

QuickSearchBar makeQuickSearchBar(QWidget* owner, int index) {
    QuickSearchBar b;
    b.frame = namedControl<QGroupBox>(owner, QStringLiteral("FrRicercaVeloce"));
    b.fields = namedControl<QComboBox>(b.frame, QStringLiteral("CmbCampiRicerca"));
    setTwipsGeometry(b.fields, 120, 190, 1850, 330);
    b.text = namedControl<QLineEdit>(b.frame, QStringLiteral("TextCerca"));
    b.search = namedControl<QPushButton>(b.frame, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"));
    b.selectAll = namedControl<QPushButton>(b.frame, QStringLiteral("CmdSelTutti"), QStringLiteral("Seleziona Tutti"));
    b.print = namedControl<QPushButton>(b.frame, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"));
    for (QWidget* w : std::initializer_list<QWidget*>{b.frame, b.fields, b.text, b.search, b.selectAll, b.print})
        w->setProperty("Index", index);
    pictureQuickSearchKeys(b.search, b.selectAll, b.print);
    return b;
}

}  // namespace supplierorders
