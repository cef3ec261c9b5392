/*
 * Lists the saved orders with short dates, in either direction, and builds the six controls of one
 * quick-search bar. The rows come from listSavedOrders, to which only the date format is handed.
 * The bar is made in a fixed sequence: the frame comes first because the other five controls are
 * its children, and the key pictures and keyboard mode are set once they exist.
 */
#include "trade/supplierorders/orderlists.h"

#include "core/dialogs/touchfields.h"
#include "trade/supplierorders/orderwindowparts.h"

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
    listSavedOrders(m, [](const QDateTime& d) { return d.isValid() ? regionalShortDate(d.date()) : QString(); });
    // The rows are taken as they come for newest first; otherwise the whole model is turned round,
    // including rows it held before the call.
    if (!oldestFirst) return;
    std::vector<ListItem> rows = m.items();
    std::reverse(rows.begin(), rows.end());
    m.setItems(std::move(rows));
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
    // The control names are the same in each bar, so the Index property is what tells the bars
    // apart.
    for (QWidget* w : std::initializer_list<QWidget*>{b.frame, b.fields, b.text, b.search, b.selectAll, b.print})
        w->setProperty("Index", index);
    pictureQuickSearchKeys(b.search, b.selectAll, b.print);
    setFieldKeyboardMode(b.text, 3);  // a touch station has no keyboard
    return b;
}

}  // namespace supplierorders
