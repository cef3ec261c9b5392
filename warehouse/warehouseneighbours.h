#pragma once
// What the warehouse windows use of the areas above them: the in-memory product and customer
// tables (masterdata), the list and A4 prints (printing) and the windows of other registers. The
// owners install theirs at load (masterdata/warehousewiring.cpp); tests replace single members.
// The defaults: no products, no customers, prints that do nothing, windows opened by name.
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class ListModel;
namespace platform {
class UnitOfWork;
}

// A product of the in-memory product table with its stock item, as the warehouse windows show it.
struct StockProductView {
    qint32 IdMagazzino = 0;
    QString CodMateriale;
    QString BarCode;
    QString Descrizione;
    QString Genere;
    double Quantita = 0;
    platform::Currency Costo;    // average cost
    platform::Currency Prezzo1;  // sale price
    QString UnitaMisura;
    QString CodCliFor;   // supplier code text
    QString Fornitore;   // supplier name
    qint16 CodReparto = 0;
    QString Taglia, Colore, TipoMateriale;
    QString CodProdottoFornitore;  // the supplier's product code
    QString NomeReparto;
    double Minimo = 0;  // minimum stock
    qint32 Cod = 0;                 // article code
    double AliquotaIva = 0;         // VAT rate
    QString CentroProduzione;       // production centre
    double QuantitaConOrdini = 0;   // stock with the open orders (expected quantity)
};

// A department of the in-memory department table.
struct StockDepartment {
    qint16 Cod = 0;
    QString Descrizione;
    qint16 Iva = 0;
};

// The stock-at-date totals of a product (VettoreTotaliProdotti).
struct StockInventoryTotal {
    double Quantita = 0;
    platform::Currency Costo;
    platform::Currency PrezzoVendita;
    QString UnitaMisura;
    qint32 IdMagazzino = 0;
};

// The print records of a list print through the preview: header (titles), columns, totals.
struct ListPreviewRecords {
    QString title, selection, notes;
    struct Column {
        QString caption;
        int width = 0;
        int alignment = 0;  // 0 left, 1 centre, 2 right
    };
    std::vector<Column> columns;
    struct Total {
        QString text;
        int alignment = 0;
    };
    std::vector<Total> totals;  // an empty text leaves its entry empty
};

// A portrait A4 list: heading lines, columns (title, width in mm, alignment 0 left / 1 centred /
// other right) and the body rows, printed 23 to a page with the heading on every page.
struct A4ListPrint {
    QString title;
    QString selection;
    struct Column {
        QString title;
        int widthMm = 0;
        int alignment = 0;
    };
    std::vector<Column> columns;
    std::vector<QStringList> rows;
};

struct WarehouseNeighbours {
    // The in-memory product table in its order (elements 1..N).
    std::function<std::vector<StockProductView>()> products;
    // The descriptions of the in-memory products of a warehouse that have a department, in the
    // table's order (read in place, without a view of every product).
    std::function<QStringList(qint32 idMagazzino)> departmentProductNames;
    // The first product with that barcode (case ignored), then through the linked barcodes.
    std::function<std::optional<StockProductView>(const QString& barcode)> productByBarcode;
    // Company names of the in-memory customer table, in its order, as the lists show them (the
    // walk-in customer's in the station's word).
    std::function<QStringList()> customerNames;
    // A stored customer name as the lists show it, and a shown one as it is kept (the walk-in's
    // under its keyword); any other name as given.
    std::function<QString(const QString& stored)> shownCustomerName;
    std::function<QString(const QString& shown)> storedCustomerName;
    // The list print through the preview (StampaLista): list, headings, columns, three totals.
    std::function<void(const ListModel& list, const QString& title, const QString& subtitle, int columns,
                       int total1, int total2, int total3)> printList;
    // The A4 print of a list on the printer.
    std::function<void(const A4ListPrint& print)> printA4;
    // Shows another register modally by its window name ("GestioneOrdini", "frmClienti", ...).
    std::function<void(const QString& windowName)> showWindow;
    // The item card for a barcode (empty: a new item), with the calling module's name.
    std::function<void(const QString& barcode, const QString& caller)> itemCard;
    // True when the last item card closed with an item saved.
    std::function<bool()> itemSaved;
    // The department code of a department description (0 when none).
    std::function<qint16(const QString& description)> departmentCode;
    // A scanned code turned into the barcode the program looks products up by.
    std::function<QString(const QString& scanned)> filterBarcode;
    // The in-memory product at a position of its table (1..N), nothing beyond it.
    std::function<std::optional<StockProductView>(int index)> productAt;
    // The position of a barcode in the in-memory product table, 0 when none.
    std::function<int(const QString& barcode)> productIndex;
    // The totals of the last stock-at-date run at a product's position; nothing beyond them.
    std::function<std::optional<StockInventoryTotal>(int index)> inventoryTotal;
    // The in-memory department table.
    std::function<std::vector<StockDepartment>()> departments;
    // The stock item code of a barcode (the article's own or a linked one) as stored, empty when none.
    std::function<QString(const QString& barcode)> stockItemCode;
    // The label window over the stock window's rows (caller "Magazzino").
    std::function<void()> stockLabels;
    // Fills the print array with the records and opens the print preview over the list.
    std::function<void(const ListModel& list, int columns, const QString& listName, const ListPreviewRecords& records)>
        previewList;
    // Loads the in-memory product and stock table again from the files.
    std::function<void()> reloadProducts;
    // The stock-at-date totals of the date: forward from the last inventory, or backward from today.
    std::function<void(const QDate& date, bool forward)> computeStockAtDate;
    // The totals emptied; one product's totals set (stored inventory view).
    std::function<void()> clearInventoryTotals;
    std::function<void(int index, const StockInventoryTotal& total)> setInventoryTotal;
    // The item filter the inventory runs ask for every product.
    std::function<void(std::function<bool(int index)> filter)> setItemFilter;
    // Copies the product at index into warehouse target at cost, with no stock, inside the unit
    // (Dati\DbBar its main file).
    std::function<void(platform::UnitOfWork& uow, int index, qint32 target, platform::Currency cost, qint32 source)> copyStockItem;
};

WarehouseNeighbours& warehouseNeighbours();
// An owner's install at load: applied now and kept for every reset.
bool installWarehouseNeighbours(const std::function<void(WarehouseNeighbours&)>& install);
void resetWarehouseNeighbours();  // back to the installed members (tests; also a state reset)

// The products of the role (empty when none is installed).
std::vector<StockProductView> warehouseProducts();
