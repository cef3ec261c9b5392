/*
 * Closes a restaurant order without a fiscal document and books what follows from it: history
 * rows, stock, the takings entry and the deletion of the open order. withBillFigures first turns
 * the shown texts into figures; closeOrder then does its reading, and commits its writes in one
 * unit of work. History goes to a yearly file, or to PendingHistoryRows when that file cannot be
 * opened, and flushHistoryRows moves it over later. Both functions use the same yearly handle, so
 * closeOrder has to close it before it calls the flush.
 */
#include "restaurant/bill/billclose.h"
#include "restaurant/base/takeawayroom.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billhistory.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/bill/takingsfile.h"
#include "warehouse/stockdeduction.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QString kWindow = QStringLiteral("FrmNewConto");
const QString kProcedure = QStringLiteral("ChiudiComanda_Click");

// A line's own code wins. A blank code is looked up by the dish's name, and a line that finds no
// code that way either is passed over in this loop.
void defaultUnload(platform::UnitOfWork& uow, const QString& bar, const std::vector<BillStockLine>& lines) {
    for (const BillStockLine& line : lines) {
        if (line.service || !line.quantity) continue;
        QString code = line.dishCode.trimmed();
        if (code.isEmpty()) {
            // The by-weight mark "(P)" is taken off first, because the query compares whole names
            // and would not match a name that still carries it.
            const QString name = storedDishName(historyDescription(line.dish));
            QSqlQuery q = uow.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE nomeitaliano = ? OR NomeAbb = ? "
                                                   "ORDER BY rowid LIMIT 1"),
                                    {name, name});
            if (q.next()) code = q.value(0).toString();
        }
        if (code.isEmpty()) continue;
        // The table is named through the alias, as in bar.Magazzino, so the deduction belongs to
        // the caller's unit and is kept only when that unit commits.
        deductStock(uow, bar + QStringLiteral(".Magazzino"), code, *line.quantity);
    }
    // The dishes without a stock item of their own leave stock as on a receipt: the shop's goods
    // of their name and the dishes poured into the restaurant-menu warehouse, with their bills of
    // materials. dbristorante is this unit's main file.
    documentServices().unloadStock(uow, QStringLiteral("main"), lines, QStringLiteral("Preconto"));
}

BillCloseServices defaults() { return BillCloseServices{&defaultUnload}; }

// Built on first use and returned by reference, so replacing a member through billCloseServices()
// changes what the next closeOrder calls.
BillCloseServices& instance() {
    static BillCloseServices s = defaults();
    return s;
}

// The variable is there for its initializer, which registers the reset while the program's statics
// are set up.
const bool registered = registerStateReset(&resetBillCloseServices);

// One handle serves each year in turn: it is opened on the file of the year wanted and closed
// again before the next use.
platform::Database& yearlyHandle() {
    static platform::Database db(QStringLiteral("dbStoricoNF"));
    return db;
}

}  // namespace

BillCloseServices& billCloseServices() { return instance(); }
void resetBillCloseServices() { instance() = defaults(); }

QString closeOrderQuestion(const QString& room) {
    const bool takeAway = isTakeAwayRoom(room);
    return takeAway ? QStringLiteral("Sicuro di chiudere la Comanda per il cliente selezionato?")
                    : QStringLiteral("Sicuro di chiudere la Comanda e rendere il tavolo libero?");
}

// 00:00:42 gives 00.01.00, while 14:05:09 gives 14.05.09. The hour and minute are tested without
// the seconds, so the whole first minute is written as the same time.
QString closeTimeText(const QTime& now) {
    if (now.hour() == 0 && now.minute() == 0) return QStringLiteral("00.01.00");
    return now.toString(QStringLiteral("HH.mm.ss"));
}

// Year 2024 gives "\Storico2024.mdb" after the backup folder. Shorter years are padded with zeros
// to four digits.
QString yearlyHistoryFile(int year) {
    return station().PathBackup + QStringLiteral("\\Storico") + QString::number(year).rightJustified(4, '0') +
           QStringLiteral(".mdb");
}

namespace {

// Used for both the INSERT and the SELECT list in flushHistoryRows, which keeps the two in the
// same order. A column added here must exist in PendingHistoryRows and in StoricoComande alike.
const QString kHistoryColumns =
    QStringLiteral("numordine, descrizionepiatto, CostoValore, Quantita, Genere, CodicePiatto, Data, Ora");

// Opens the yearly file of the year, made when missing; false when it cannot be (logged).
bool openYearly(platform::Database& yearly, int year) {
    // The file must be there before it is opened, so a failed creation ends the attempt and the
    // caller keeps its rows waiting.
    if (!CreaStoricoNF(year)) return false;
    try {
        yearly.open(yearlyHistoryFile(year));
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("CreaStoricoNF"));
        return false;
    }
}

// lineToo picks the text that covers the takings line as well, so a close with both delays shows
// one message instead of two.
void tellHistoryWaiting(bool lineToo) {
    NewMsgBox(Traduci(lineToo ? QString::fromUtf8("Operazione conclusa, ma la riga degli incassi e lo storico della comanda non "
                                                  "sono stati scritti: il supporto di registrazione non è raggiungibile. Verranno "
                                                  "scritti alla prossima chiusura o all'avvio.")
                              : QString::fromUtf8("Operazione conclusa, ma lo storico della comanda non è stato scritto: il "
                                                  "supporto di backup non è raggiungibile o è pieno. Verrà scritto alla prossima "
                                                  "chiusura o all'avvio.")),
              48);
}

}  // namespace

// Works year by year, and a year that fails does not stop the others: its rows stay in
// PendingHistoryRows for the next call, and the result becomes false. With no rows waiting it
// returns true without opening a yearly file.
bool flushHistoryRows() {
    bool all = true;
    try {
        // The years are collected before anything is moved, so the query on PendingHistoryRows is
        // finished when the deletes on that table begin.
        QList<int> years;
        for (QSqlQuery q = dbZorid.query(QStringLiteral("SELECT DISTINCT Anno FROM PendingHistoryRows ORDER BY Anno")); q.next();)
            years << q.value(0).toInt();
        for (int year : years) {
            platform::Database& yearly = yearlyHandle();
            if (!openYearly(yearly, year)) {
                all = false;
                continue;
            }
            try {
                // Moved in one unit: each row reaches the yearly file once.
                platform::UnitOfWork uow(dbZorid, {{&yearly, "sto"}});
                uow.exec(QStringLiteral("INSERT INTO sto.StoricoComande (") + kHistoryColumns + QStringLiteral(") SELECT ") +
                             kHistoryColumns + QStringLiteral(" FROM PendingHistoryRows WHERE Anno = ? ORDER BY ID"),
                         {year});
                // Copy and delete share the commit below. If the delete were committed apart from
                // the copy, a failure between them would lose rows or store them twice.
                uow.exec(QStringLiteral("DELETE FROM PendingHistoryRows WHERE Anno = ?"), {year});
                uow.commit();
            } catch (...) {
                TracciaErrore(currentError(), kWindow, QStringLiteral("flushHistoryRows"));
                all = false;
            }
            // Reached after a failure too, since the inner catch does not leave the loop; the
            // handle is then free for the next year.
            yearly.close();
        }
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("flushHistoryRows"));
        return false;
    }
    return all;
}

bool CreaStoricoNF(int year) {
    const QString file = yearlyHistoryFile(year);
    try {
        // Checked before the backup folder and before creation, so a file that already holds
        // history is left as it is.
        if (QFileInfo::exists(platform::databaseFilePath(file))) return true;
        if (!QFileInfo(platform::localPath(station().PathBackup)).isDir()) return false;  // no backup unit: no history
        platform::createDatabaseFile(file, schemaText(QStringLiteral("storico")));
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("CreaStoricoNF"));
        // After a failure the answer depends on whether the file is there now, not on the error,
        // so a file that appeared in the meantime still counts.
        return QFileInfo::exists(platform::databaseFilePath(file));
    }
}

// With two dish lines behind a summary and a discount of 5.00, the result has three lines, the
// last one the discount with amount 5.00 and quantity 1. Outside the summary view no discount line
// is added.
std::vector<SaleLine> billHistoryLines(const ListModel& lines, const ListModel& detail, bool aggregated,
                                      std::optional<platform::Currency> discount) {
    std::vector<SaleLine> out;
    for (const ListItem& line : (aggregated ? detail : lines).items()) {
        SaleLine l;
        l.description = historyDescription(line.Text);
        // What the line charged, in either view: the summary view's single lines are the bill's own.
        l.amount = lineAmountOf(line);
        // The history keeps two decimals of the quantity: 0.347 is stored as 0.35.
        l.quantity = Quantity::fromDouble(roundToCents(lineQuantityOf(line)));
        out.push_back(std::move(l));
    }
    // A discount of zero or below adds no line, and neither does a missing one.
    if (aggregated && discount && *discount > platform::Currency()) {
        SaleLine l;
        l.kind = SaleLine::Kind::Discount;
        l.description = parolaChiave(QStringLiteral("Sconto"));
        l.amount = *discount;
        l.quantity = Quantity::fromDouble(1);
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<HistoryRow> historyRows(const std::vector<SaleLine>& lines) {
    std::vector<HistoryRow> rows;
    for (const SaleLine& l : lines) {
        HistoryRow r;
        r.descrizione = l.description;
        // A line without an amount or quantity still gets its row, with zero in place of the
        // missing figure.
        r.costo = l.amount.value_or(platform::Currency());
        r.quantita = l.quantity ? l.quantity->toDouble() : 0;
        if (l.kind == SaleLine::Kind::Discount) {
            r.genere.clear();  // the discount row names no genre
            r.codice = QStringLiteral("0");
        } else {
            // historyDish returns the genre first and the code second, the order in which the pair
            // is unpacked here. It queries the dish table for each line, which is why closeOrder
            // calls this function before its unit opens.
            std::tie(r.genere, r.codice) = historyDish(r.descrizione);
        }
        rows.push_back(r);
    }
    return rows;
}

// Takes the bill by value and returns the completed copy, so the caller must go on with the
// result; closeOrder refuses a bill whose orderNumber was not filled.
BillCloseData withBillFigures(BillCloseData d, platform::Currency total) {
    // Order text that is no number leaves orderNumber as it came, 0 by default, and closeOrder
    // then stores nothing.
    if (isRegionalNumber(d.order)) d.orderNumber = static_cast<qint64>(readRegionalNumber(d.order));
    if (d.withDishes) d.historyLines = billHistoryLines(d.lines, d.detail, d.aggregated, d.discountFigure);
    d.stockLines.clear();
    if (d.withDishes) {
        const ListModel& dishes = d.aggregated ? d.detail : d.lines;
        d.stockLines = billStockLines(dishes, QStringLiteral("Preconto"));
        // Pairs stock line i with list item i, so billStockLines has to return one entry per item
        // in the same order. The service mark set here is what keeps the service charge out of the
        // default stock loop.
        for (size_t i = 0; i < d.stockLines.size(); ++i) d.stockLines[i].service = isServiceLine(dishes.items()[i]);
    }
    d.takingsAmount = takingsFigureText(withoutEuroMark(d.totalShown), total);
    d.takingsDiscount = takingsFigureText(d.discount, d.discountFigure);
    d.takingsTable = takingsTableName(d.table, d.room);
    // The bill's own table always comes first. A table whose name is not a number is entered as
    // "0", so the list has one entry for it all the same.
    d.tablesOnPlan.assign(1, isRegionalNumber(d.table) ? QString::number(static_cast<qint64>(readRegionalNumber(d.table))) : QStringLiteral("0"));
    for (const auto& g : d.gathered) d.tablesOnPlan.push_back(wholeNumberOrZero(g.second));
    return d;
}

// Runs in four steps: checks and reads, one unit with the writes, the transfer of waiting lines to
// their files, and the release of the tables. Only a failure before or during the unit gives
// NotStored; what goes wrong in the transfer leads to a message, and the result is still Closed.
BillCloseOutcome closeOrder(const BillCloseData& d, const QDateTime& now, const QString& window) {
    // Everything that only reads comes first: no unit stays open longer than its writes.
    std::vector<HistoryRow> history;
    qint64 order = 0;
    QString table = d.table;
    try {
        // Zero and negative numbers are refused here, before any file is opened or row deleted.
        if ((order = d.orderNumber) <= 0) throw AppError(13, QStringLiteral("The bill has no order number"));
        if (d.withDishes) history = historyRows(d.historyLines);
    } catch (...) {
        TracciaErrore(currentError(), window, kProcedure);
        return BillCloseOutcome::NotStored;
    }
    // With neither takings file writable nothing is closed: the table stays as it is.
    if (!takingsLineWritable()) {
        TracciaErrore(AppError(61, QStringLiteral("The takings line cannot be written: ") + takingsFilePath()), kWindow, kProcedure);
        return BillCloseOutcome::NotStored;
    }
    platform::Database& yearly = yearlyHandle();
    bool stored = false;
    // A light station keeps no database open between operations, the stock file among them: the
    // close opens it for its own unit and closes it again.
    const bool stockOpenedHere = d.withDishes && station().isLight && !DbBar.isOpen() && ApriMagazzinoTablet();
    BloccaDb();
    // History the yearly file cannot take now (the backup unit full or gone) is kept with the
    // close and moved into the file later.
    const bool withHistory = d.withDishes && openYearly(yearly, now.date().year());
    const bool historyWaits = d.withDishes && !withHistory && !history.empty();
    try {
        const bool withStock = d.withDishes && DbBar.isOpen();
        if (d.withDishes && !withStock) TracciaErrore(AppError(3420, QStringLiteral("The stock file is not open: no stock unloaded")), window, kProcedure);
        // The aliases sto and bar exist only in the forms that attach them, so the statements
        // below that name them depend on the same two flags. The alias tarvo is attached in all
        // four forms.
        platform::UnitOfWork uow = withHistory && withStock
                                       ? platform::UnitOfWork(dbZorid, {{&DbTarvo, "tarvo"}, {&yearly, "sto"}, {&DbBar, "bar"}})
                                   : withHistory ? platform::UnitOfWork(dbZorid, {{&DbTarvo, "tarvo"}, {&yearly, "sto"}})
                                   : withStock   ? platform::UnitOfWork(dbZorid, {{&DbTarvo, "tarvo"}, {&DbBar, "bar"}})
                                                 : platform::UnitOfWork(dbZorid, {{&DbTarvo, "tarvo"}});
        // Waiting rows carry the year of the close, by which flushHistoryRows picks the file. A
        // close on 31 December 2024 that is flushed in January still goes into Storico2024.mdb.
        if (withHistory || historyWaits)
            for (const HistoryRow& r : history)
                storeYearlyHistoryLine(uow, withHistory ? QStringLiteral("sto.StoricoComande") : QStringLiteral("PendingHistoryRows"),
                                       {order, r.descrizione, r.costo, r.quantita, r.genere, r.codice, d.startTime}, now.date(),
                                       historyWaits ? std::optional(now.date().year()) : std::nullopt);
        if (withStock) billCloseServices().unloadStock(uow, QStringLiteral("bar"), d.stockLines);
        deleteOpenOrderRows(uow, order, table, QStringLiteral("tarvo"));
        for (const auto& [other, otherTable] : d.gathered) deleteOpenOrderRows(uow, other, otherTable, QStringLiteral("tarvo"));
        // The takings line goes with the unit and reaches Saldi.ini once the unit has committed:
        // never a line for a close that is not kept, never two for one close.
        keepTakingsEntry(uow, takingsEntryOfNamedTable(d.takingsAmount, d.room, d.takingsTable, d.covers, d.waiter,
                                                       regionalShortDate(now.date()), closeTimeText(now.time()), d.order, 0, QString(),
                                                       d.takingsDiscount));
        reachTableCloseStage(TableCloseStage::Writing);
        uow.commit();
        // Set only after the commit has returned, so an exception from a write or from the commit
        // itself leaves it false.
        stored = true;
    } catch (...) {
        // The exception stops here so that the handles are still closed and SbloccaDb is still
        // reached.
        TracciaErrore(currentError(), window, kProcedure);
    }
    // The unit has ended with the try block, so its attached files can be closed. This must come
    // before flushHistoryRows, which opens the same handle.
    if (yearly.isOpen()) yearly.close();
    if (stockOpenedHere) DbBar.close();
    bool lineWaits = false;
    bool historyStillWaits = false;
    if (stored) {
        reachTableCloseStage(TableCloseStage::Committed);
        // The close is already committed at this point. A takings line that cannot reach its file
        // now is reported as waiting and does not undo the close.
        if (flushTakingsLines()) reachTableCloseStage(TableCloseStage::TakingsWritten);
        else lineWaits = true;
        // History kept by this close or an earlier one goes into the yearly file once it can.
        historyStillWaits = !flushHistoryRows() && historyWaits;
    }
    // Comes before the messages, so the lock taken by BloccaDb is not held while a message box is
    // open.
    SbloccaDb();
    if (historyStillWaits) tellHistoryWaiting(lineWaits);
    else if (lineWaits) tellTakingsLineWaiting();
    if (!stored) return BillCloseOutcome::NotStored;
    // The tables are released only once the deletion of their orders is committed; a failed close
    // has returned before this.
    releaseTablesOnPlan(d.tablesOnPlan);
    return BillCloseOutcome::Closed;
}
