#pragma once
// What the order windows of both layouts do alike: the product rows drawn in red, the ticks of a
// list watched, the saved orders and offers listed, the look-up panel coloured and its windows
// opened, and the column widths read and stored.
#include "core/base/listmodel.h"

class ListView;

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <initializer_list>
#include <utility>
#include <vector>

class Form;
class QLineEdit;
class QWidget;
class ListView;

namespace supplierorders {

// A quantity as typed into the order windows' boxes, either mark made the site's decimal mark
// (a point on an Italian station reads as its comma, a comma on an English one as its point).
QString withSiteDecimalMark(const QString& typed);

// The archive wipe of both order windows: where the site allows it, asks twice and empties the
// order and movement archives (a failure is logged under the window's name). True when the two
// questions were answered yes, so the window goes back to a new order.
bool askedArchiveWipe(const QString& window);

// A description holding "CARTA", "AFF", "A.M." or "TERMOSALDATA", whatever the case: its row is red.
bool redMarked(const QString& description);
void paintRowRed(ListItem& item, int lastColumn);

// Watches a list's ticks: onChange runs when a tick was given or taken away (not when rows were
// loaded), and the ticks it leaves are remembered.
// The ticks of a list's rows: onChange runs when one changes, whether a finger put it on the row's
// box in the view or the program wrote the row.
class TickWatch {
public:
    void watch(ListView* view, std::function<bool()> live, std::function<void()> onChange);
    void reset(const ListModel& list);  // the ticks as they stand now

private:
    std::vector<bool> ticks_;
    bool scanning_ = false;
};

// The saved headers that are not fulfilled, newest first; dates in the given form.
void listSavedOrders(ListModel& list, const std::function<QString(const QDateTime&)>& date);
// The saved offers, newest first.
void listSavedOffers(ListModel& list, const std::function<QString(const QDateTime&)>& date);

// Shows the look-up panel with its entries (caption, key) in the station's colours, or hides it
// when it is shown.
void toggleLookupPanel(QWidget* frame, ListView* list, std::initializer_list<std::pair<const char*, const char*>> entries);
// The same panel refilled and coloured, its showing left to the caller.
void fillLookupPanel(QWidget* frame, ListView* list, std::initializer_list<std::pair<const char*, const char*>> entries);
// Opens the window of a look-up key ("StampaOrdiniFornitori", "ListaFornitori", "ListaAgenti",
// "ListaOfferte", "ListaClienti"); false for any other key.
bool openLookupWindow(const QString& key);

// The number typed into the archive frame, once the question is confirmed: nothing (the box
// emptied) when it is no number, nothing when the answer is no. The frame is hidden after the question.
std::optional<qint32> archiveNumber(QLineEdit* typed, QWidget* frame, const QString& question);

// A header click sorts the list by that column, by the column's kind (1 text, 2 date, 3 number;
// the other columns do not sort), turning the order round at each click; after runs once sorted.
struct ColumnKinds {
    int count;
    std::initializer_list<std::pair<int, int>> kinds;
};
// A failure is logged under procedure.
void sortOnHeaderClick(Form& window, ListView* list, const ColumnKinds& kinds, std::function<void()> after = {},
                       const QString& procedure = QStringLiteral("List_ColumnClick"));
// The sort marks of a list's headers, its sorted column marked.
void markSortColumns(ListModel& list, const ColumnKinds& kinds, int sorted);

// The order list in the station's first list colours, the window's other lists in the second.
void colourOrderLists(ListView* order, std::initializer_list<ListView*> others);

// The column widths of the lists, in Liste.ini under each list's own name; the 800x600 window
// (smallLayout) keeps its own under the names followed by "800x600".
void readListWidths(std::initializer_list<std::pair<ListModel*, int>> lists, bool smallLayout = false);
void storeListWidths(std::initializer_list<std::pair<ListModel*, int>> lists, bool smallLayout = false);

// A box of the order frame left by Tab or a touch elsewhere hands the focus on to the next control
// (call it with the box's focus-out event); the keyboard dialog or another window taking the focus
// leaves it where it goes.
void moveOnWhenLeft(const QEvent* focusOut, QWidget* next);

}  // namespace supplierorders
