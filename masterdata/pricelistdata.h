#pragma once
// The data side of the product and price-list window: the product list with its filters, the
// filter entries, the price changes and the saved price lists (ListiniSalvati with its rows in
// ListinoProdotti of Dati\DbPuntoCassa). The window (pricelistwindow.h) calls these.
#include "core/base/listmodel.h"
#include "masterdata/products.h"

#include <QString>
#include <QStringList>
#include <optional>

// The filters of the product list; a blank description or an empty text applies no filter.
struct ProductFilters {
    QString descrizione, reparto, genere, fornitore;
};

// The product is of the warehouse, has a department and contains every filter text (case ignored).
bool passesProductFilters(const RecordProdottoRam& r, qint32 idMagazzino, const ProductFilters& f);

// The product list's columns 1..12 ("Codice" ... "Qtà").
void defineProductColumns(ListModel& list);
// Refills the list from ProdottiRam (at most 32,767 rows); returns the number of rows.
int fillProductList(ListModel& list, qint32 idMagazzino, const ProductFilters& f);

// Entries of the filter combos, each after an empty first entry.
QStringList departmentFilterEntries();  // not "Reparto..." names nor seven letters and a number
QStringList genreFilterEntries();
QStringList supplierFilterEntries();

// Price changes over a product price: 0 percentage, 2 fixed amount. Rounded to the cent, halves
// to the even cent.
platform::Currency percentagePrice(double percentuale, platform::Currency prezzo);
platform::Currency fixedAmountPrice(platform::Currency quota, platform::Currency prezzo);
// The fixed amount as typed: a "." read as the decimal mark where the station's mark is ",".
QString fixedAmountText(const QString& typed);

// The price-list view's columns: Codice, Descrizione, Prezzo, IdListino.
void defineListinoColumns(ListModel& list);
void addListinoRow(ListModel& list, const QString& codice, const QString& descrizione, const QString& prezzo,
                   const QString& idListino);
// The saved-lists view's columns: Data, Nome Listino, Attivo, Note, IdListino (hidden).
void defineSavedListColumns(ListModel& list);

// Reads ListiniSalvati newest first into the view; false when the table cannot be read.
bool loadSavedLists(ListModel& view);
// Fills the price-list view with a saved list (id -1: the products' own prices).
void openSavedList(ListModel& listino, qint64 idListino);

// Rows of the view whose price is not a number (1-based positions).
std::vector<int> rowsWithInvalidPrice(const ListModel& listino);

struct SavedListHeader {
    qint64 id = 0;
    QString nome, note;
    bool attivo = false;
};
// The header of a saved list, nothing when no row has the id.
std::optional<SavedListHeader> savedListHeader(qint64 idListino);

// Saves the view as one act. idListino 0, or a list no longer stored: a new header (its id from
// the database, never reused); otherwise the header is rewritten inactive with today's date.
// Every row updates its stored row (same IdListino cell and code) or is inserted. Returns the id.
// Throws AppError 13 naming the rows whose price is not a number; nothing is then stored.
qint64 storePriceList(const ListModel& listino, qint64 idListino, const QString& nome, const QString& note,
                      bool attivo);
// Switches the active flag of a stored list; returns the new flag, nothing when no row has the id.
std::optional<bool> toggleSavedList(qint64 idListino);
// Deletes a saved list's header; its price rows stay, reached by no reader (the id is never given again).
void deleteSavedList(qint64 idListino);
// Deletes the stored rows of one barcode in a list.
void deleteSavedListRow(qint64 idListino, const QString& codBarre);
