/*
 * Shows the rows of Messaggi as a list and leads from a touched row to the bill of its order.
 * Form_Load fills the list last, and filling it also marks the rows read as Comunicato. Each list
 * item carries the row's rowid in Key and the table's number in Tag, because the visible columns
 * hold translated or renamed text. The click handler works from the order number and the Tag, the
 * clearing command from the Keys. Steps that may fail run in separate guards, so that the later
 * ones still get their turn.
 */
#include "mainwindow/billrequestwindow.h"
#include "restaurant/base/takeawayroom.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/screenfit.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "mainwindow/stationpolling.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tablenames.h"
#include "restaurant/tableplan/tableplanroles.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

// Initialising this constant registers the factory, so the window can be made from its name alone.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmRichiesteConto"), [] { return &form<frmRichiesteConto>(); });
    return true;
}();

// The order must match the filling in CaricaRichiesteConto: the first header belongs to the item's
// text, the other five to subitems 1 to 5.
const char* const kHeaders[] = {"Comanda", "Sala", "Tav.   ", "Tipo di richiesta", "Cameriere", "Cop."};

}  // namespace

frmRichiesteConto::frmRichiesteConto() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Richieste Conto"));
    setClientTwips(this, 11400, 7320);
    // Shown modally over the table plan: the plan's keys it blocks are out of sight.
    coverScreenWhenShownModal(name());
    LswRichiesteConto = namedControl<ListView>(this, "LswRichiesteConto");
    setTwipsGeometry(LswRichiesteConto, 120, 120, 11160, 6000);
    CmdAzzeraRichiesteConto = namedControl<TouchKey>(this, "CmdAzzeraRichiesteConto", "Azzera Richieste");
    CmdChiudi = namedControl<TouchKey>(this, "CmdChiudi", "Chiudi");
    // The keys where their drawn faces (1400 by 600) lie: one at each end below the list.
    setTwipsGeometry(CmdAzzeraRichiesteConto, 120, 6480, 1400, 600);
    // The right key ends at 9880 + 1400 = 11280, the same edge as the list (120 + 11160).
    setTwipsGeometry(CmdChiudi, 9880, 6480, 1400, 600);
    makeHelpKey(this, 5400, 6480, 600);
    ListModel& m = LswRichiesteConto->model();
    // The widths add up to 11100, just inside the list's 11160. They are the starting values;
    // Form_Load then reads the widths that CmdChiudi_Click stores.
    const int widths[] = {1300, 2600, 1800, 2600, 1900, 900};
    for (int i = 0; i < 6; ++i) m.addColumn(QString::fromUtf8(kHeaders[i]), widths[i]);
    connect(LswRichiesteConto, &ListView::ItemClick, this, [this](int index) { LswRichiesteConto_Click(index); });
    connect(CmdAzzeraRichiesteConto, &QPushButton::clicked, this, [this] { CmdAzzeraRichiesteConto_Click(); });
    connect(CmdChiudi, &QPushButton::clicked, this, [this] { CmdChiudi_Click(); });
    centerWindow(this);
}

void frmRichiesteConto::Form_Load() {
    guard(QStringLiteral("Form_Load"), [&] { LeggiFileSaldi(2, *this); });
    guard(QStringLiteral("Form_Load"), [&] {
        QString section;
        LeggiLarghezzaCampiLista(LswRichiesteConto->model(), 6, section, LswRichiesteConto->model());
    });
    guard(QStringLiteral("Form_Load"), [&] {
        // The key numbers 1 and 2 are the ones ClickPulsante tests as index + 1; changing them on
        // one side alone would run the wrong command.
        DisegnaTasto(CmdChiudi, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdAzzeraRichiesteConto, 2, QStringLiteral("Blu"), 1, this, 0);
    });
    guard(QStringLiteral("Form_Load"), [&] { CaricaSfondoForm(*this); });
    CaricaRichiesteConto();
}

// A touch on a key's drawn face: the press effect, then the key's command (element k is key k + 1).
void frmRichiesteConto::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    if (index + 1 == 1) CmdChiudi_Click();
    else if (index + 1 == 2) CmdAzzeraRichiesteConto_Click();
}

// Reading and marking share one unit of work, so a failure before the commit leaves no row marked.
// The error is logged, and the items added up to then stay in the list and are shown.
void frmRichiesteConto::CaricaRichiesteConto() {
    ListModel& list = LswRichiesteConto->model();
    list.clear();
    try {
        platform::UnitOfWork uow(dbZorid);
        QSqlQuery q = uow.query(QStringLiteral("SELECT Comanda, Sala, Tavolo, Operazione, messaggio, CProduzione, rowid FROM Messaggi ORDER BY Comanda"));
        QVariantList listed;
        while (q.next()) {
            // The rowid goes into Key as text; CmdAzzeraRichiesteConto_Click turns it back into a
            // number to delete exactly this row.
            ListItem& it = list.add(q.value(0).toString(), list.count() + 1, q.value(6).toString());
            it.Tag = q.value(2).toString();  // the table's number, which column 2 shows by its name
            it.setSubItems(1, shownRoom(q.value(1).toString()));
            it.setSubItems(2, TrovaNomeTavolo(q.value(2).toString(), q.value(1).toString(), -1, QString(), QString()));
            it.setSubItems(3, Traduci(q.value(3).toString()));  // stored as its keyword, shown in the station's words
            it.setSubItems(4, q.value(4).toString());
            it.setSubItems(5, q.value(5).toString());
            listed << q.value(6);
        }
        // Marked by rowid once the reading loop has ended, so the update touches just the rows put
        // in the list and does not change the table while the query is stepping through it.
        for (const QVariant& id : listed) uow.exec(QStringLiteral("UPDATE Messaggi SET Comunicato = 1 WHERE rowid = ?"), {id});
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaRichiesteConto"));
    }
    list.changed();
}

void frmRichiesteConto::LswRichiesteConto_Click(int index) {
    const QString procedure = QStringLiteral("LswRichiesteConto_Click");
    const ListModel& list = LswRichiesteConto->model();
    // List positions count from 1, so 0 and anything past the last item are ignored.
    if (index < 1 || index > list.count()) return;
    // A copy, not a reference: Unload() below closes the window that owns the list, and the item's
    // text, Tag and subitems are still needed after it.
    const ListItem item = list.item(index);
    const bool layout1024 = station().layout1024;
    documentSession().OrigineConto = QStringLiteral("RichiestaConto");
    // Either layout may have a bill window loaded; both are closed before the new bill is opened.
    for (bool l : {true, false})
        if (BillForm* b = loadedBillForm(l)) b->Unload();
    Unload();
    qint32 order = 0;
    guard(procedure, [&] {
        bool numeric = false;
        order = item.Text.trimmed().toInt(&numeric);
        // A request without an order number: the open order of its table. The table is found by
        // its number; a label other than the number names no table of the open orders.
        if (!numeric) order = tablePlanServices().TrovaComanda(item.SubItems(1), item.Tag.isEmpty() ? item.SubItems(2) : item.Tag, QString());
    });
    OrderForm* window = nullptr;
    guard(procedure, [&] {
        window = layout1024 ? static_cast<OrderForm*>(&form<frmPortateComanda>()) : static_cast<OrderForm*>(&form<FrmPortateComanda800x600>());
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo, Sala, NumCoperti FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"),
                                    {order});
        window->txtComanda->setText(QString::number(order));
        // Without an open row for the order, table, room and covers are not written, but the order
        // is still handed to VisualizzaComandaMod.
        if (q.next()) {
            window->txtTavolo->setText(q.value(0).toString());
            window->txtsala->setText(shownRoom(q.value(1).toString()));
            window->txtCoperti->setText(q.value(2).toString());
        }
        VisualizzaComandaMod(order, *window, window->name());
    });
    guard(procedure, [&] {
        // window is null only when the order window could not be made. If a later part of the step
        // above failed, the bill is still opened on it.
        if (window) showTableBill(*window, std::nullopt, std::nullopt, layout1024);
    });
    // In a guard of its own, so the pending requests are refreshed even when the bill could not be
    // shown.
    guard(procedure, [&] { refreshPendingRequests(); });
}

void frmRichiesteConto::CmdAzzeraRichiesteConto_Click() {
    ListModel& list = LswRichiesteConto->model();
    if (list.count() == 0) {
        frmInfo& info = form<frmInfo>();
        info.lblMsg->setText(QStringLiteral("Lista vuota"));
        info.Show(vbModal);
        return;
    }
    // Any answer other than "6" leaves both the table and the list untouched.
    if (NewMsgBox(QStringLiteral("Sicuro di voler azzerare la lista delle richieste di conto?"), 4) != QLatin1String("6")) return;
    // Only the requests shown go: one that arrived since the list was filled stays for the next look.
    guard(QStringLiteral("CmdAzzeraRichiesteConto_Click"), [&] {
        platform::UnitOfWork uow(dbZorid);
        for (int i = 1; i <= list.count(); ++i)
            uow.exec(QStringLiteral("DELETE FROM Messaggi WHERE rowid = ?"), {list.item(i).Key.toLongLong()});
        uow.commit();
        // The list is emptied only after the commit: if a deletion fails, the requests stay on
        // screen and can be cleared again.
        list.clear();
        list.changed();
        refreshPendingRequests();
    });
}

void frmRichiesteConto::CmdChiudi_Click() {
    guard(QStringLiteral("CmdChiudi_Click"), [&] {
        QString section;
        ScriviLarghezzaCampiLista(LswRichiesteConto->model(), 6, section);
    });
    // Outside the guard, so the window closes even when the column widths could not be stored.
    Unload();
}
