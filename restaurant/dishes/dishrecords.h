#pragma once
// The dish archive's routines over TabellaPiatti and TabellaMessaggiPiatto, apart from the
// windows: codes, duplicate checks, saving, the list and its name/category filter, deletion,
// kitchen messages and the rows of the archive print. The windows (dishwindow.h) call them.
#include "core/base/listmodel.h"
#include "restaurant/dishes/dishcodes.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

// One dish as the entry boxes hold it (texts as typed).
struct DishForm {
    QString code;       // modification only
    QString name, shortName, category, centre, picture;
    QString costText, priceText;
    bool byWeight = false;
};

// Which duplicate stops an insertion: none, the name (in another category), the short name.
enum class DishDuplicate { None, Name, ShortName };
DishDuplicate findDishDuplicate(const QString& name, const QString& shortName, const QString& category);

// A money box read with the comma as decimal mark ("12,5" -> 12.5); nothing when no number or
// more than an amount can hold.
std::optional<platform::Currency> dishAmount(const QString& text);

// Inserts (adding) or updates the dish in one immediate transaction; returns the code written.
// Throws AppError 3021 when the dish to modify no longer exists, AppError 13 for a price or cost
// that is no number. reducedLayout: names kept with their blanks, NomeEstero left as stored.
QString saveDish(const DishForm& entry, bool adding, bool reducedLayout = false);

// The search by name and category: the dishes whose name begins with name (case ignored) and,
// with a category, whose category begins with it. Typed "%", "_" and apostrophes count as
// themselves. Empty when both texts are blank (every dish).
struct DishFilter {
    QString namePrefix, categoryPrefix;
    bool active() const { return !namePrefix.trimmed().isEmpty() || !categoryPrefix.trimmed().isEmpty(); }
};

// Fills the list with the dishes (those without a category left out), ordered by name (by short
// name in the reduced layout); returns the rows added. Database failures are logged.
int loadDishList(ListModel& list, const DishFilter& filter, bool reducedLayout, const QString& formName);
// The columns of the list (both layouts).
void setDishListColumns(ListModel& list, bool reducedLayout);

// Deletes the dish and, in the full layout, its stock item and sale article under both barcode
// forms ("100" + code, "100" + code in eight digits), in one unit of work over both files.
// Reduced layout: with the order terminals in use, also the terminal-menu rows of its CodTarvo;
// returns true when such rows were looked for (the dish had a CodTarvo).
bool deleteDish(const QString& code, bool reducedLayout);

// The kitchen message of a dish; nothing when it has none.
struct KitchenMessage {
    QString text, centre;
};
std::optional<KitchenMessage> readKitchenMessage(const QString& dishCode);
// Writes the message: an update when the dish has one, an insertion otherwise.
void writeKitchenMessage(const QString& dishCode, const KitchenMessage& m);
void deleteKitchenMessage(const QString& dishCode);

// A printed data report: titles, column headings, detail lines and closing line; the foot of
// every page ("%p" the page, "%P" the pages) and, when ruled, thin lines between the columns and
// around every line.
struct DataReport {
    QString name, caption, title;
    QStringList headings;
    std::vector<QStringList> lines;
    QString footer;
    QString pageFooter;
    bool ruled = false;
    std::vector<double> widths;  // mm of each column across the 190 of the page; empty: equal columns
    QStringList columns;         // the names the detail fields bind to; empty: one unnamed column a heading
    bool titleOnEveryPage = false;  // the title heads every page instead of the first only
};
// The dish archive print: dishes with a category, by category then name, "Totale Portate:",
// ruled, "Pag. n/N" at the foot of each page.
DataReport dishArchiveReport();
// The data report as the banded report engine draws it.
struct ReportDefinition;
ReportDefinition dataReportDefinition(const DataReport& data);

// Services of other areas the dish windows use; placeholders until their owners install theirs.
struct DishArchiveServices {
    std::function<void(const DataReport&)> showReport;  // the print preview (modal)
    // StampaLista: list, title, subtitle, columns printed, the columns totalled (0: none).
    std::function<void(const ListModel&, const QString&, const QString&, int columns, int total1, int total2, int total3)>
        printList;
    std::function<void()> ProdottiZoridInStock;  // cash-desk products and stock items of the dishes
    std::function<void()> showDepartments;       // the cash-desk departments window (modeless)
    std::function<void()> CaricaMagazzinoRAM;    // reload of the in-memory product and variant tables
    // The in-memory variants (code, description, price) in description order.
    std::function<std::vector<std::tuple<qint32, QString, platform::Currency>>()> variantsInMemory;
};
DishArchiveServices& dishArchiveServices();
void resetDishArchiveServices();
