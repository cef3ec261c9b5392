/*
 * Carries the behaviour that order windows have in common: filling the order, offer and look-up
 * lists, noticing changed ticks, sorting on a header click, keeping column widths and asking
 * before deletions. Each window passes in its own lists, date format and callbacks. Two things are
 * remembered between calls: the tick snapshot inside each TickWatch, and the global
 * TipoColonnaLista table, which is rewritten before each sort or column marking because the lists
 * share it.
 */
#include "trade/supplierorders/orderwindowparts.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"

#include "core/base/numberformat.h"
#include "core/base/typedamounts.h"
#include "core/data/databaseset.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "core/forms/placeholder.h"
#include "core/lists/columnmarks.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsort.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "warehouse/supplierorders/orderwipe.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>

namespace supplierorders {

// True means that neither question was answered with "2" and that the wipe step was run; false
// means that nothing was touched. The step runs under the calling window's name.
bool askedArchiveWipe(const QString& window) {
    if (!archiveWipeAllowed()) return false;
    const QString title = QStringLiteral("Eliminazione dell 'ordine");
    if (NewMsgBox(QStringLiteral("Vuoi eliminare l'archivio?: "), 257, title) == QLatin1String("2")) return false;
    if (NewMsgBox(QStringLiteral("Sicuro di voler eliminare gli archivi?: "), 257, title) == QLatin1String("2")) return false;
    runStep(window, QStringLiteral("CmdOrdiniMag_Click"), [] { wipeOrderArchives(); });
    return true;
}

// Changes the other decimal mark into the site's: where the comma is used, "1.5" becomes "1,5".
// Each occurrence is replaced, so the text must come without thousands separators.
QString withSiteDecimalMark(const QString& typed) {
    const QChar mark = typedDecimalMark();
    return QString(typed).replace(mark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), mark);
}

// The markers are sought anywhere in the upper-cased description, not as whole words, so "Carta
// forno" and "cartaceo" both match CARTA.
bool redMarked(const QString& description) {
    static const QStringList markers = {QStringLiteral("CARTA"), QStringLiteral("AFF"), QStringLiteral("A.M."), QStringLiteral("TERMOSALDATA")};
    const QString upper = description.toUpper();
    return std::any_of(markers.begin(), markers.end(), [&](const QString& w) { return upper.contains(w); });
}

// lastColumn is included: 3 paints the four cells 0 to 3.
void paintRowRed(ListItem& item, int lastColumn) {
    for (int c = 0; c <= lastColumn; ++c) item.cellForeColor[c] = WinColor(255);
}

// Calls onChange when a tick differs from the snapshot while the number of rows is the same: off,
// off becoming off, on is reported, but a third row being added only renews the snapshot. The
// handlers keep this object's address, so it must live as long as the view can signal.
void TickWatch::watch(ListView* view, std::function<bool()> live, std::function<void()> onChange) {
    ListModel& list = view->model();
    const auto check = [this, &list, live = std::move(live), onChange = std::move(onChange)] {
        // onChange may itself alter the list and so lead back here; scanning_ stops that second
        // round. While live() is false the snapshot is not renewed either.
        if (scanning_ || !live()) return;
        scanning_ = true;
        std::vector<bool> ticks;
        for (const ListItem& it : list.items()) ticks.push_back(it.Checked);
        if (ticks.size() == ticks_.size() && ticks != ticks_) {
            ticks_ = ticks;
            onChange();
            // The ticks are read again because onChange may have set or cleared some; those must
            // not count as a new change next time.
            ticks.clear();
            for (const ListItem& it : list.items()) ticks.push_back(it.Checked);
        }
        ticks_ = ticks;
        scanning_ = false;
    };
    // Both signals lead to the same check. If one tick arrives by both, the second call finds the
    // snapshot already equal and does nothing.
    list.subscribe(check);
    // A tick put on by a finger is written into the row by the view, which tells no list listener.
    QObject::connect(view->QTreeView::model(), &QAbstractItemModel::dataChanged, view,
                     [check](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         if (roles.contains(Qt::CheckStateRole)) check();
                     });
}

// Makes the present ticks the new starting point without calling onChange. It matters after a
// refill with the same number of rows, which the size test in the check cannot tell from ticking.
void TickWatch::reset(const ListModel& list) {
    ticks_.clear();
    for (const ListItem& it : list.items()) ticks_.push_back(it.Checked);
}

// Rows are appended, so the caller clears the list first if it needs to. The date function also
// receives invalid dates and must give a text for them. Cell 8 keeps the plain customer code
// beside the looked-up text in cell 1.
void listSavedOrders(ListModel& m, const std::function<QString(const QDateTime&)>& date) {
    for (const SavedOrder& o : savedOrders()) {
        ListItem& it = m.add(QString::number(o.number));
        it.setSubItems(1, CercaCodCliente(o.customerCode));
        it.setSubItems(2, o.name);
        it.setSubItems(3, date(o.orderDate));
        it.setSubItems(4, date(o.deliveryDate));
        it.setSubItems(5, date(o.sendDate));
        it.setSubItems(6, shownKind(o.state));  // the state in the station's words
        it.setSubItems(7, o.note);
        it.setSubItems(8, QString::number(o.customerCode));
    }
}

void listSavedOffers(ListModel& m, const std::function<QString(const QDateTime&)>& date) {
    // rowid settles the order of offers that bear the same date.
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdOfferta, DataOfferta, NomeCliente, CodCliente, TotaleImponibile, "
                                                      "TotaleIva, TotaleOfferta, Note FROM ListaOfferte ORDER BY DataOfferta DESC, rowid"));
    while (q.next()) {
        ListItem& it = m.add(q.value(0).toString());
        const QDateTime d = q.value(1).toDateTime();
        // A stored date that cannot be read as one is shown as the text it was stored with, so the
        // date function gets valid dates only.
        it.setSubItems(1, d.isValid() ? date(d) : q.value(1).toString());
        it.setSubItems(2, q.value(2).toString());
        it.setSubItems(3, q.value(3).toString());
        it.setSubItems(4, amountRegionalText(centsFromStored(q.value(4))));
        // Cell 5 is left unset: the amounts stand in cells 4, 6 and 7, and code that reads these
        // rows has to use the same positions.
        it.setSubItems(6, amountRegionalText(centsFromStored(q.value(5))));
        it.setSubItems(7, amountRegionalText(centsFromStored(q.value(6))));
        it.setSubItems(8, q.value(7).toString());
    }
}

// The panel is filled anew at each opening, so its texts and colours follow the settings of that
// moment.
void toggleLookupPanel(QWidget* frame, ListView* list, std::initializer_list<std::pair<const char*, const char*>> entries) {
    if (frame->isVisible()) {
        frame->hide();
        return;
    }
    fillLookupPanel(frame, list, entries);
    frame->show();
    frame->raise();
}

void fillLookupPanel(QWidget* frame, ListView* list, std::initializer_list<std::pair<const char*, const char*>> entries) {
    ListModel& m = list->model();
    m.clear();
    // Only the shown text is translated. The key goes into cell 1 as it is, so it can be compared
    // with fixed strings in any language.
    for (const auto& [text, key] : entries) m.add(Traduci(QString::fromUtf8(text))).setSubItems(1, QString::fromLatin1(key));
    list->refresh();
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(frame, WinColor(ui.Sfondo2));
    setForeColor(frame, WinColor(ui.ListTitleColor2));
    setBackColor(list, WinColor(ui.ListBackColor1));
    setForeColor(list, WinColor(ui.ListForeColor1));
}

// False means that the key is not one of those known here, which leaves the caller free to deal
// with keys of its own.
bool openLookupWindow(const QString& key) {
    const std::pair<const char*, const char*> windows[] = {{"StampaOrdiniFornitori", "StampaFornitori"},
                                                           {"ListaFornitori", "frmFornitori"},
                                                           {"ListaAgenti", "GestioneAgenti"},
                                                           {"ListaOfferte", "FrmOfferte"}};
    for (const auto& [k, window] : windows)
        if (key == QLatin1String(k)) {
            showWindowOrFeatureToCome(QString::fromLatin1(window), QString::fromLatin1(window), vbModal);
            return true;
        }
    if (key == QLatin1String("ListaClienti")) {
        customerRegister().browse(true);
        return true;
    }
    return false;
}

// Text that is no whole number, such as "12a", or one beyond 32 bits empties the field and leaves
// the frame open for another try. After the question the frame closes whatever the answer, and the
// number is returned unless the answer was "2".
std::optional<qint32> archiveNumber(QLineEdit* typed, QWidget* frame, const QString& question) {
    bool ok = false;
    const qint32 n = typed->text().trimmed().toInt(&ok);
    if (!ok) {
        typed->clear();
        return std::nullopt;
    }
    const QString answer = NewMsgBox(question, 17);
    frame->hide();
    if (answer == QLatin1String("2")) return std::nullopt;
    return n;
}

namespace {

int writeKinds(const ColumnKinds& k, int column) {
    // The table still holds the kinds of the list used last, so it is emptied before this list's
    // own are written.
    for (qint16& t : TipoColonnaLista) t = 0;
    for (const auto& [c, kind] : k.kinds) TipoColonnaLista[c] = static_cast<qint16>(kind);
    // Kind 0 stands for a column without a sort; columns outside the table get it too.
    return column >= 1 && column < kMaxSortColumns ? TipoColonnaLista[column] : 0;
}

}  // namespace

// kinds is captured by reference and read at each click, so it must outlive the window's
// connection; a temporary will not do. after is held by value.
void sortOnHeaderClick(Form& window, ListView* v, const ColumnKinds& kinds, std::function<void()> after, const QString& procedure) {
    v->header()->setSectionsClickable(true);
    QObject::connect(v->header(), &QHeaderView::sectionClicked, &window, [&window, v, &kinds, after = std::move(after), procedure](int section) {
        window.guard(procedure, [&] {
            // Header sections count from 0 and list columns from 1: a click on the first header
            // gives section 0, column 1.
            const int column = section + 1;
            const int kind = writeKinds(kinds, column);
            if (kind == 0) return;
            ListModel& m = v->model();
            SetColLista(m, static_cast<qint16>(column), static_cast<qint16>(kinds.count), static_cast<qint16>(kind));
            // SortDescending is read after SetColLista has run, so a direction set there counts
            // for this sort.
            OrdinaLista_Icona(window.name(), m, column, kinds.count, kind, m.SortDescending);
            // after runs before the refresh, so what it changes in the rows is drawn at once.
            if (after) after();
            v->refresh();
        });
    });
}

// Marks the column without moving rows, for a list that is already in that order.
void markSortColumns(ListModel& list, const ColumnKinds& kinds, int sorted) {
    const int kind = writeKinds(kinds, sorted);
    SetColLista(list, static_cast<qint16>(sorted), static_cast<qint16>(kinds.count), static_cast<qint16>(kind));
}

namespace {
// An empty section is the list's own name; the small layout's is its own, where a missing width
// is the design's (the list is its own reference).
QString widthSection(const ListModel& m, bool smallLayout) { return smallLayout ? smallLayoutSection(m.Name) : QString(); }
}  // namespace

void colourOrderLists(ListView* order, std::initializer_list<ListView*> others) {
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(order, WinColor(ui.ListBackColor1));
    setForeColor(order, WinColor(ui.ListForeColor1));
    for (ListView* v : others) {
        setBackColor(v, WinColor(ui.ListBackColor2));
        setForeColor(v, WinColor(ui.ListForeColor2));
    }
}

void readListWidths(std::initializer_list<std::pair<ListModel*, int>> lists, bool smallLayout) {
    const ListModel none;
    for (auto [m, n] : lists) {
        QString section = widthSection(*m, smallLayout);
        // The small layout takes a copy of the list before reading, so the design widths remain at
        // hand while the list's own are being replaced.
        const ListModel reference = smallLayout ? *m : none;
        readWidthsKeepingShownColumns(*m, static_cast<qint16>(n), section, reference);
    }
}

// The section is chosen as in readListWidths; the two must stay in step, or widths would be stored
// where they are not read back.
void storeListWidths(std::initializer_list<std::pair<ListModel*, int>> lists, bool smallLayout) {
    for (auto [m, n] : lists) {
        QString section = widthSection(*m, smallLayout);
        ScriviLarghezzaCampiLista(*m, static_cast<qint16>(n), section);
    }
}

// The event must be a focus-out event, since it is cast unchecked. Only leaving by Tab, Backtab or
// mouse moves on; a popup or a change of window leaves the focus alone.
void moveOnWhenLeft(const QEvent* focusOut, QWidget* next) {
    const Qt::FocusReason why = static_cast<const QFocusEvent*>(focusOut)->reason();
    if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason)
        QTimer::singleShot(0, next, [next] {
            // This runs from the event loop, after the current focus change has finished, and next
            // may have been hidden or disabled meanwhile. If next is destroyed first, the call is
            // dropped.
            if (next->isVisible() && next->isEnabled()) next->setFocus();
        });
}

}  // namespace supplierorders
