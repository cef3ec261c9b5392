/*
 * Places the controls of the goods receipt windows, fills their source lists and edits the load
 * rows they hold. The state stays with the caller: the row vector, the next key and the list come
 * in as arguments and are changed in place. A row gets its key in appendLoadRows or
 * placeEnteredRow, showLoadRows writes that key into the item's Tag, and editedRow and
 * placeEnteredRow find the row by it again. Taking or changing rows draws nothing, so showLoadRows
 * has to follow. Reads run inside loadList or askingStep and saves inside runSave, which decide
 * what a failure shows.
 */
#include "trade/goodsreceipt/receiptparts.h"

#include "trade/goodsreceipt/loadstore.h"
#include "trade/supplierorders/orderlists.h"
#include "trade/supplierorders/pixelplacing.h"

#include "core/base/regionalforms.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/base/errorlog.h"
#include "core/forms/placeholder.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/itemcard.h"
#include "warehouse/serialregister.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using supplierorders::kPx;

namespace goodsreceipt {

QPushButton* pixelKey(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& caption) {
    // placeAt takes the pixel figures as they are, while the combo and date helpers below multiply
    // by kPx because setTwipsGeometry wants twips.
    QPushButton* b = supplierorders::placeAt<QPushButton>(parent, name, x, y, w, h, caption);
    makeTouchKey(b);
    return b;
}

QComboBox* pixelCombo(QWidget* parent, const char* name, int x, int y, int w, int h, bool editable) {
    QComboBox* c = namedCombo(parent, QString::fromLatin1(name), editable);
    setTwipsGeometry(c, x * kPx, y * kPx, w * kPx, h * kPx);
    return c;
}

QDateEdit* pixelDate(QWidget* parent, const char* name, int x, int y, int w, int h) {
    QDateEdit* d = namedDatePicker(parent, QString::fromLatin1(name));
    setTwipsGeometry(d, x * kPx, y * kPx, w * kPx, h * kPx);
    return d;
}

void focusIfShown(QWidget* w) {
    // Qt remembers a setFocus on a hidden widget and applies it once the widget appears, so
    // without the test the focus could jump later.
    if (w->isVisible() && w->isEnabled()) w->setFocus();
}

void listOrderSuppliers(Form& window, const QString& procedure, ListView* list, bool all, const QString& supplierText, bool asking) {
    ListModel& m = list->model();
    const auto fill = [&] {
        // The clearing belongs to the step: when the step is run again, the suppliers must not be
        // added below those of the run before.
        m.clear();
        for (const OrderSupplier& s : orderSuppliers(all, supplierText)) {
            ListItem& it = m.add(QString::number(s.code));
            it.setSubItems(1, s.name);
            it.setSubItems(2, QString::number(s.firstOrder));
        }
    };
    if (asking) askingStep(window.name(), procedure, fill);
    else window.loadList(procedure, m, fill);
    list->refresh();
}

void listOffers(Form& window, ListView* list) {
    ListModel& m = list->model();
    window.loadList(QStringLiteral("CaricaOfferte"), m, [&] {
        for (const SavedOffer& o : savedOffers()) {
            ListItem& it = m.add(o.id);
            // A missing date gives an empty cell.
            it.setSubItems(1, o.date.isValid() ? regionalShortDate(o.date.date()) : QString());
            it.setSubItems(2, o.customer);
            it.setSubItems(3, o.customerCode);
            it.setSubItems(4, amountRegionalText(o.taxable));
            // Nothing is written to sub-item 5: code that reads these items finds the VAT in 6 and
            // the total in 7.
            it.setSubItems(6, amountRegionalText(o.vat));
            it.setSubItems(7, amountRegionalText(o.total));
            it.setSubItems(8, o.note);
        }
    });
    list->refresh();
}

void listDeliveryNotes(Form& window, ListView* list, bool asking) {
    ListModel& m = list->model();
    const auto fill = [&] {
        m.clear();
        // The year is taken from the platform clock at each reading, so from 1 January the notes
        // of the new year are asked for.
        for (const DeliveryNote& n : deliveryNotes(platform::now().date().year())) {
            ListItem& it = m.add(n.number);
            // This cell and the customer in sub-item 2 are read back by takeDeliveryNote to find
            // the note's lines, so a change of date format or column here must be made there too.
            it.setSubItems(1, n.date.isValid() ? n.date.toString(QStringLiteral("dd/MM/yy")) : QString());
            it.setSubItems(2, n.customer);
            it.setSubItems(3, n.causal);
            it.setSubItems(4, n.note);
            it.setSubItems(5, n.invoice);
        }
    };
    if (asking) askingStep(window.name(), QStringLiteral("CaricaBolle"), fill);
    else window.loadList(QStringLiteral("CaricaBolle"), m, fill);
    m.Font = stationListFont();
    list->refresh();
}

void listCustomerOrders(Form& window, ListView* list, bool asking) {
    ListModel& m = list->model();
    const auto fill = [&] {
        m.clear();
        // takeCustomerOrder relies on this layout: the order number as the item's text and the
        // customer code in sub-item 8.
        supplierorders::fillSavedOrders(m, true);
    };
    if (asking) askingStep(window.name(), QStringLiteral("CaricaOrdini"), fill);
    else window.loadList(QStringLiteral("CaricaOrdini"), m, fill);
    list->refresh();
}

void addProductItem(ListModel& list, const RecordProdottoRam& p, const QString& price, const QString& code) {
    // The price is the item's own text, the first column, so sub-item k stands in column k + 1:
    // the description, sub-item 1, is in column 2.
    ListItem& it = list.add(price);
    it.setSubItems(1, p.Descrizione);
    it.setSubItems(2, regionalNumberText(p.Quantita));
    it.setSubItems(3, p.UnitaMisura);
    it.setSubItems(4, code);
    it.setSubItems(5, p.BarCode);
    it.setSubItems(6, p.Fornitore);
    it.setSubItems(7, QString::number(p.CodFornitore));
    it.setSubItems(8, amountRegionalText(p.Costo));
    it.setSubItems(9, p.Genere);
}

// A refusal comes back as the save returned it, with its message already shown; a failure comes
// back as a default-built SaveOutcome. The caller need not show either again.
SaveOutcome runSave(const QString& window, const QString& procedure, const std::function<SaveOutcome()>& save) {
    try {
        SaveOutcome r = save();
        if (!r.saved) NewMsgBox(r.message, 0, QString());
        return r;
    } catch (...) {
        // Whatever save throws ends here, since Qt does not support an exception leaving an event
        // handler.
        TracciaErrore(currentError(), window, procedure);
        NewMsgBox(QStringLiteral("Operazione annullata"), 0, QStringLiteral("Carico Magazzino"));
        return {};
    }
}

void fillSupplierCombo(QComboBox* combo) {
    QStringList names{QStringLiteral(" ")};
    const auto& t = VettoreFornitori();
    // Entry 0 of the table is passed over and the blank stands in its place, so supplier t[i] is
    // at position i of the names. A table of one entry or none gives just the blank.
    for (size_t i = 1; i < t.size(); ++i) names << t[i].Descrizione;
    setComboEntries(combo, names);
}

void fillCustomerCombo(QComboBox* combo) {
    // The customers without the table's current record and its empty trailing slot; the walk-in's
    // in the station's word.
    const QStringList names = QStringList{QStringLiteral(" ")} + customerNamesAsShown();
    setComboEntries(combo, names);  // in one go: a site's 50,000 customers one by one took half a second
}

void fillCombo(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
}

namespace {
// Reading and storing both take the section from here, so they meet: ListOrdineCarico gives
// "CaricoListOrdineCarico". Renaming the control loses the widths stored under its old name.
QString loadListSection(const ListView* v, bool smallLayout) {
    const QString section = QStringLiteral("Carico") + v->objectName();
    return smallLayout ? smallLayoutSection(section) : section;
}
}  // namespace

void readLoadListWidths(std::initializer_list<std::pair<ListView*, int>> lists, bool smallLayout) {
    for (auto [v, n] : lists) {
        QString section = loadListSection(v, smallLayout);
        // A copy, not a reference: the call changes the list's own model, and the state before the
        // reading would change with it.
        const ListModel reference = v->model();
        readWidthsKeepingShownColumns(v->model(), static_cast<qint16>(n), section, reference);
        v->refresh();
    }
}

void storeLoadListWidths(std::initializer_list<std::pair<ListView*, int>> lists, bool smallLayout) {
    for (auto [v, n] : lists) {
        QString section = loadListSection(v, smallLayout);
        ScriviLarghezzaCampiLista(v->model(), static_cast<qint16>(n), section);
    }
}

void showLoadRows(ListView* list, const std::vector<LoadRow>& rows, QStringList (*cellsOf)(const LoadRow&)) {
    ListModel& m = list->model();
    // The selection is kept by position, not by key. With row 5 of 5 selected and one row gone,
    // nothing is selected again; with row 3 selected, position 3 is selected whatever row now
    // stands there.
    const int selected = m.selectedIndex();
    m.clear();
    for (const LoadRow& r : rows) {
        // cellsOf must give at least one cell, as the first is read without a test.
        const QStringList c = cellsOf(r);
        ListItem& it = m.add(c[0]);
        it.Tag = QString::number(r.id);
        for (int k = 1; k < c.size(); ++k) it.setSubItems(k, c[k]);
    }
    if (selected > 0 && selected <= m.count()) m.select(selected);
    list->refresh();
}

void appendLoadRows(std::vector<LoadRow>& rows, std::vector<LoadRow> added, qint64& nextId) {
    for (LoadRow& r : added) {
        // Any key the added row came with is overwritten. Keys must start above 0, because 0 means
        // "no row being changed".
        r.id = nextId++;
        rows.push_back(r);
    }
}

bool takeCustomerOrder(std::vector<LoadRow>& rows, const ListItem& order, const RowContext& context, qint64& nextId) {
    if (!rows.empty()) {
        const QString a = NewMsgBox(QStringLiteral("Esiste già una lista per il Carico. Vuoi sovrascrivere?"), 2, QStringLiteral("Messaggio"),
                                    Traduci(QStringLiteral("Sovrascrivi")), Traduci(QStringLiteral("Aggiungi")),
                                    Traduci(QStringLiteral("Annulla")));
        // "3" leaves all as it was and "5" empties the load first; any other answer goes on to add
        // the order's rows below the present ones.
        if (a == QLatin1String("3")) return false;
        if (a == QLatin1String("5")) rows.clear();
    }
    // toInt gives 0 for a text that is not a whole number, so the read then asks for order or
    // customer 0.
    appendLoadRows(rows, customerOrderRows(order.Text.toInt(), order.SubItems(8).toInt(), context), nextId);
    return true;
}

bool takeDeliveryNote(std::vector<LoadRow>& rows, const ListItem& note, const RowContext& context, qint64& nextId) {
    if (!rows.empty() && NewMsgBox(QStringLiteral("Esiste già una lista di Carico. Vuoi sovrascrivere?"), 1, QString()) == QLatin1String("2"))
        return false;
    // nextId is not set back, so a key remembered from before the clearing cannot match one of the
    // new rows.
    rows.clear();
    appendLoadRows(rows, deliveryNoteRows(note.Text, note.SubItems(1), note.SubItems(2), context), nextId);
    return true;
}

}  // namespace goodsreceipt

namespace goodsreceipt {

const LoadRow* editedRow(const std::vector<LoadRow>& rows, qint64 editedRowId) {
    if (editedRowId == 0) return nullptr;
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const LoadRow& r) { return r.id == editedRowId; });
    // The pointer leads into the vector and is valid just until rows are added, removed or
    // replaced; use it at once and do not keep it.
    return it != rows.end() ? &*it : nullptr;
}

void placeEnteredRow(std::vector<LoadRow>& rows, qint64 editedRowId, LoadRow row, qint64& nextId) {
    // With rows 5, 7 and 9 and editedRowId 7, the second is rewritten in place. If 7 has been
    // removed meanwhile, or editedRowId is 0, the search ends without a match and the row goes to
    // the end.
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const LoadRow& r) { return editedRowId != 0 && r.id == editedRowId; });
    if (it != rows.end()) {
        // The old key is carried over before the assignment, otherwise the row would lose the key
        // by which the list's Tag and the window know it.
        row.id = it->id;
        *it = row;
        return;
    }
    row.id = nextId++;
    rows.push_back(row);
}

void browseCustomers(Form& window, QComboBox* customers) {
    runStep(window.name(), QStringLiteral("CmdClienti_Click"),
            [&] { customerRegister().browse(true, customers->currentText()); });
    // The text is read before the refill, which replaces the entries it may belong to. In a box
    // that is not editable, setCurrentText takes effect just when the name is still among them.
    const QString typed = customers->currentText();
    fillCustomerCombo(customers);
    customers->setCurrentText(typed);
}

void browseSuppliers(QComboBox* suppliers) {
    showWindowOrFeatureToCome(QStringLiteral("frmFornitori"), QStringLiteral("frmFornitori"), vbModal);
    const QString typed = suppliers->currentText();
    fillSupplierCombo(suppliers);
    suppliers->setCurrentText(typed);
}

void pickSerialInto(Form& window, QLineEdit* serial, const QString& itemName) {
    // Stays empty unless pickSerial returns a number, so a step that ends early empties the box
    // too.
    std::optional<QString> picked;
    runStep(window.name(), QStringLiteral("CmdMatricola_Click"), [&] { picked = pickSerial(serial->text(), itemName); });
    serial->setText(picked.value_or(QString()));
}

bool openRecallFunction(const QString& key) {
    if (key == QLatin1String("ListaOrdini")) {
        showWindowOrFeatureToCome(QStringLiteral("GestioneOrdini"), QStringLiteral("GestioneOrdini"), vbModal);
    } else if (key == QLatin1String("ListaProdotti")) {
        InsModProdotti(QString(), QStringLiteral("Carico"));
        return true;
    } else if (key == QLatin1String("ListaOfferte")) {
        showWindowOrFeatureToCome(QStringLiteral("FrmOfferte"), QStringLiteral("FrmOfferte"), vbModal);
    } else if (key == QLatin1String("ListaMatricole")) {
        showWindowOrFeatureToCome(QStringLiteral("FrmMatricole"), QStringLiteral("FrmMatricole"), vbModal);
    }
    // The other windows, and a key not known here, end with false: the caller's item list stays as
    // it is.
    return false;
}

}  // namespace goodsreceipt
