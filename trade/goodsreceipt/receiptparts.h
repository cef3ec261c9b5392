#pragma once
// What the goods-receipt windows of both layouts do alike: their controls placed in pixels, the
// source lists filled, the supplier and customer boxes, the load rows shown and added, and the rows
// taken from a customer order or a delivery note after the question about the rows already there.
#include "trade/goodsreceipt/loadlist.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class Form;
class ListModel;
class ListView;
struct ListItem;
struct RecordProdottoRam;
class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;

namespace goodsreceipt {

// A touch key, a combo box or a date picker at a pixel rectangle of its parent.
QPushButton* pixelKey(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& caption);
QComboBox* pixelCombo(QWidget* parent, const char* name, int x, int y, int w, int h, bool editable);
QDateEdit* pixelDate(QWidget* parent, const char* name, int x, int y, int w, int h);
// The focus to a control that is shown and enabled; nothing otherwise.
void focusIfShown(QWidget* w);

// The lists, each filled under the window's error handling (procedure named as the system names it).
// A failure is logged; with `asking` the error box then offers to read the list again, to go on
// or to leave, the rows already listed staying; without, the list is left empty.
void listOrderSuppliers(Form& window, const QString& procedure, ListView* list, bool all, const QString& supplierText,
                        bool asking = false);
void listOffers(Form& window, ListView* list);
void listDeliveryNotes(Form& window, ListView* list, bool asking = false);  // asking: as listOrderSuppliers
// The saved customer orders, oldest first; asking: as listOrderSuppliers.
void listCustomerOrders(Form& window, ListView* list, bool asking = false);
// An item of the product list (price, description, stock, unit, code, barcode, supplier, supplier
// code, cost, category): the price and the code in the window's own forms.
void addProductItem(ListModel& list, const RecordProdottoRam& product, const QString& price, const QString& code);
void fillSupplierCombo(QComboBox* combo);  // a blank, then every supplier
void fillCustomerCombo(QComboBox* combo);  // a blank, then every customer
void fillCombo(QComboBox* combo, const QStringList& items);  // emptied, then the items

// The column widths of the lists (list, columns kept), in Liste.ini under "Carico" and each
// list's name, followed by "800x600" for the 800x600 window (smallLayout), whose lists are
// designed apart; read ones are shown.
void readLoadListWidths(std::initializer_list<std::pair<ListView*, int>> lists, bool smallLayout = false);
void storeLoadListWidths(std::initializer_list<std::pair<ListView*, int>> lists, bool smallLayout = false);

// The rows as a load list shows them, each item tagged with its row's key; the selection kept.
void showLoadRows(ListView* list, const std::vector<LoadRow>& rows, QStringList (*cellsOf)(const LoadRow&));
// Rows added at the end, each with a key of its own.
void appendLoadRows(std::vector<LoadRow>& rows, std::vector<LoadRow> added, qint64& nextId);

// The rows of the customer order of a list item ("Ord.", "CodCliente" in column 9): with rows in the
// load, "Sovrascrivi" replaces them, "Aggiungi" adds (an order row already listed is not taken
// again), "Annulla" keeps them; false when nothing was taken.
bool takeCustomerOrder(std::vector<LoadRow>& rows, const ListItem& order, const RowContext& context, qint64& nextId);
// The lines of the delivery note of a list item in place of the rows, after "Conferma" when there
// are rows; false when they were kept.
bool takeDeliveryNote(std::vector<LoadRow>& rows, const ListItem& note, const RowContext& context, qint64& nextId);

struct SaveOutcome;
// A save of the goods receipt under the window's error handling: a refusal shown as its message, a
// failure logged under the window and procedure and told as "Operazione annullata" (titled
// "Carico Magazzino"), which saves nothing.
SaveOutcome runSave(const QString& window, const QString& procedure, const std::function<SaveOutcome()>& save);

}  // namespace goodsreceipt

class QLineEdit;

namespace goodsreceipt {

// The row the entry frame confirmed: it replaces the row of key editedRowId when that is still in
// the load (whatever rows were removed meanwhile), else it is added with a key of its own.
void placeEnteredRow(std::vector<LoadRow>& rows, qint64 editedRowId, LoadRow row, qint64& nextId);
// The row being changed, by its key; nullptr for a new row.
const LoadRow* editedRow(const std::vector<LoadRow>& rows, qint64 editedRowId);

// The customer register, then the customer box refilled with the typed name kept.
void browseCustomers(Form& window, QComboBox* customers);
// The supplier register, then the supplier box refilled with the typed name kept.
void browseSuppliers(QComboBox* suppliers);
// The serial register to pick a serial number for the item; left without a pick, the box is emptied.
void pickSerialInto(Form& window, QLineEdit* serial, const QString& itemName);
// The window of a function of the recall panel ("ListaOrdini", "ListaProdotti", "ListaOfferte",
// "ListaMatricole"); true when it was the item card, after which the item list is to be reloaded.
bool openRecallFunction(const QString& key);

}  // namespace goodsreceipt
