#pragma once
// Closing a table's order without a fiscal document, as one act: the takings line in Saldi.ini,
// the order history in the yearly file of the backup folder, the stock of each dish and the
// deletion of the open order are all written, or none of them.
//
//   BillCloseData d = ...;            // what the bill window shows
//   if (closeOrder(d) == BillCloseOutcome::Closed) ...   // the table is free
//
// The history rows, the stock and the deletion go in one unit of work over dbristorante, the
// yearly file, DbBar and Morvik240; the takings line is written while that unit is still open,
// and the unit commits only once the line is stored. The history writer never touches stock:
// the stock unload is the one rule, each dish of the bill unloaded once.
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "restaurant/bill/stocklines.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class UnitOfWork;
}

struct BillCloseData {
    QString room, table, covers, waiter, order, totalShown, discount, startTime;
    ListModel lines;   // lstConto as shown
    ListModel detail;  // LstContoDettaglio, the dish lines behind the summary
    bool aggregated = false;
    // False: only the takings line and the deletion of the order (a split order whose dishes
    // are no longer on one bill).
    bool withDishes = true;
    // The orders of other tables gathered on the bill (order, table): deleted with it, their
    // tables freed on the plan.
    std::vector<std::pair<qint64, QString>> gathered;
    // The discount the bill took off, to the cent (discount shows it); none when the box holds no
    // amount.
    std::optional<platform::Currency> discountFigure;

    // What the close books, as withBillFigures reads it once from the above: closeOrder reads no
    // shown text.
    qint64 orderNumber = 0;               // the order's number; 0 when the bill shows none
    std::vector<SaleLine> historyLines;   // the lines the order history keeps (billHistoryLines)
    QString takingsAmount, takingsDiscount;  // the takings line's amount and discount, in the file's form
    QString takingsTable;                 // the table as the takings line names it (takingsTableName)
    std::vector<QString> tablesOnPlan;    // the numbers on the plan of the table, then of the gathered tables
    std::vector<BillStockLine> stockLines;  // the dish lines the close unloads from stock (its single lines in the summary view)
};

// The bill with its figures read from what the window shows (the one reading of the bill's boxes
// and list on the way to the books): total is the figure totalShown shows, which the takings line
// writes in the file's form when the station shows another.
BillCloseData withBillFigures(BillCloseData d, platform::Currency total);

enum class BillCloseOutcome {
    Closed,     // everything written, the table freed
    NotStored,  // nothing written: the takings line or the unit failed (logged)
};

// Services the close calls that other areas own; defaults stand in, tests replace them.
struct BillCloseServices {
    // Unloads the dish lines of a closed bill from stock inside the close's unit, where DbBar is
    // attached under barAlias. Default: each line's dish (its code, else the dish named by the
    // line) lowers its stock item (Magazzino.CodMateriale = CodPiatto) by the line's quantity;
    // the service line, lines of no dish and lines without a numeric quantity unload nothing; the
    // dishes of no such item unload as a receipt's lines do (documentServices().unloadStock).
    std::function<void(platform::UnitOfWork& uow, const QString& barAlias, const std::vector<BillStockLine>& dishLines)> unloadStock;
};
BillCloseServices& billCloseServices();
void resetBillCloseServices();

// The question before an order is closed without a document: about the selected customer in the
// take-away room, about freeing the table in any other.
QString closeOrderQuestion(const QString& room);

// The time of the takings line: hh.mm.ss, and 00.01.00 during the first minute after midnight.
QString closeTimeText(const QTime& now);

// The yearly history file of the backup folder ("\Storico" + four-digit year + ".mdb").
QString yearlyHistoryFile(int year);
// Makes sure the yearly history file exists, created from the history schema; an existing file
// is never replaced. False when there is none afterwards (logged).
bool CreaStoricoNF(int year);
// Moves the history rows that closes kept while their yearly file could not be written
// (PendingHistoryRows) into StoricoComande of their year's file, each year in one unit; called
// after a close and at the start. False when rows still wait (logged).
bool flushHistoryRows();

// One row of the order history of a closed bill.
struct HistoryRow {
    QString descrizione;
    platform::Currency costo;
    double quantita = 0;
    QString genere = QStringLiteral(" ");
    QString codice = QStringLiteral(" ");
};
// The lines the history of a bill keeps: its lines as shown, or in the summary view its single
// lines, followed by a discount line when there is a discount; each at the amount it charged.
std::vector<SaleLine> billHistoryLines(const ListModel& lines, const ListModel& detail, bool aggregated,
                                      std::optional<platform::Currency> discount);
// The history rows of those lines.
std::vector<HistoryRow> historyRows(const std::vector<SaleLine>& lines);

// Closes the order (see above). A failure is logged under the closing window's name; the caller
// shows it.
BillCloseOutcome closeOrder(const BillCloseData& d, const QDateTime& now, const QString& window = QStringLiteral("FrmNewConto"));
