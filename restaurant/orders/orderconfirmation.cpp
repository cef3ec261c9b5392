/*
 * Stores the order shown in the order window together with the queue rows of its kitchen tickets.
 * EffettuaScritturaDB refuses unusable orders, takes the kitchen hand-over and looks for an order
 * already open on the table. With none it takes a number and has the whole order saved; otherwise
 * applyChanges merges the window's rows into the stored lines. Table colours and row marks change
 * only after the commit, and the helpers that speak to the waiter give the semaphore back first.
 * Numbering, the first save and the pre-bill go through replaceable services.
 */
#include "restaurant/orders/orderconfirmation.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/base/inifiles.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/stationsettings.h"
#include "platform/unitofwork.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/kitchen/kitchenrouting.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/ordersave.h"
#include "restaurant/prebill/prebill.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/tablelock.h"

#include <QSqlQuery>
#include <cmath>
#include <set>

namespace {

const QString kProc = QStringLiteral("EffettuaScritturaDB");
// Marks a row held back from the kitchen: in column 20 it sets the table's joined flag, in column
// 14 it stores the line with DaStampare 0.
const QString kHeld = QStringLiteral("NO STAMPA");
const QString kOrderMoved =
    QStringLiteral("La comanda del tavolo è stata modificata da un'altra postazione. Riaprire il tavolo e ripetere le modifiche.");
constexpr qint32 kHeldBackColour = 0xFFC0FF;

OrderConfirmServices defaults() {
    OrderConfirmServices s;
    s.findOpenOrder = [](const QString& room, const QString& table, const QString& customer) {
        return TrovaComanda(room, table, customer);
    };
    s.nextOrderNumber = [] { return ScriviProgressivoComande(); };
    s.saveNewOrder = [](qint32 numOrdine, OrderConfirmWindow& window, const OrderSaveAlso& also) {
        return SalvataggioComanda0(numOrdine, window, also);
    };
    // Until they are replaced, this service answers null pointers and the next does nothing, so
    // showJoinedFlag leaves the colours alone.
    s.tableEntry = [](const QString&) { return OrderConfirmServices::TableEntry{}; };
    s.refreshOrderVector = [](qint32) {};
    s.fillPreBill = [](const QString& windowName) { PreparaVettorePerStampaInvioAutoPreconto(windowName); };
    s.printPreBill = [](const QString& table, qint32 covers, const QString& room, const QString& customer) {
        // A local copy, so that the caller's table name stays as it is whatever the print routine
        // does with its argument.
        QString t = table;
        StampaPreconto(1000, t, covers, room, customer, 0, 0);
    };
    return s;
}

OrderConfirmServices& services() {
    // Built on the first call, so it can be used during static initialisation whatever the order
    // of the source files.
    static OrderConfirmServices s = defaults();
    return s;
}

std::function<void(ConfirmStage)>& stageHook() {
    static std::function<void(ConfirmStage)> hook;
    return hook;
}

void reached(ConfirmStage s) {
    if (stageHook()) stageHook()(s);
}

const bool registered = registerStateReset(&resetOrderConfirmServices);

// The order-terminal flag, held around the unit that queues the tickets (the unit's own rows do
// not take it) and given back once the unit is over.
class TerminalFlag {
public:
    // The destructor gives the flag back when the unit throws as well. Copying is barred because a
    // copy would give it back twice.
    TerminalFlag() { BloccaDb(); }
    ~TerminalFlag() { SbloccaDb(); }
    TerminalFlag(const TerminalFlag&) = delete;
    TerminalFlag& operator=(const TerminalFlag&) = delete;
};

QString stage(int n) { return QStringLiteral("Funz. trace:") + QString::number(n); }

std::optional<double> numeric(const QString& s) { return readNumberWith(s.trimmed(), regionalMarks()); }

void refuse(OrderConfirmWindow& form, bool focusCovers) {
    releaseSemaphoreHold();
    NewMsgBox(QStringLiteral("Comanda non completa - inserire i dati e riprovare"), 0);
    form.showKeyboard();
    if (focusCovers) form.focusCovers();
}

void markUnchanged(ListModel& rows) {
    // applyChanges writes only rows marked "New", "Mod" or not at all, so a row marked "Nor" is
    // left out of the next confirmation until its mark changes.
    for (int i = 1; i <= rows.count(); ++i) rows.item(i).setSubItems(16, QStringLiteral("Nor"));
    rows.changed();
}

// The Unito flag of the table, written in the unit that stores the order; the rows it changed.
int writeJoinedFlag(platform::UnitOfWork& uow, const QString& table, bool heldBack) {
    // A table name that is no number converts to 0 and so matches only a table numbered 0. The
    // count returned tells showJoinedFlag whether a table was found.
    return uow.exec(QStringLiteral("UPDATE TabellaTavoli SET Unito = ? WHERE NumTavolo = ?"),
                    {heldBack ? 1 : 0, table.trimmed().toLongLong()});
}

// Once the flag is stored: a table no longer held back loses its held-back colour.
void showJoinedFlag(int changed, const QString& table, bool heldBack) {
    if (changed == 0 || heldBack) return;
    const auto entry = services().tableEntry(table);
    // Only a table showing exactly the held-back colour is reset; a colour set for another reason
    // stays. When ColoreLibero is 0, the fixed 0xC0FFC0 is used instead.
    if (entry.colour && *entry.colour == kHeldBackColour) {
        if (entry.state) *entry.state = 0;
        *entry.colour = stationSettings().ColoreLibero ? stationSettings().ColoreLibero : 0xC0FFC0;
    }
}

// One held-back row is enough to flag the whole table.
bool anyHeldBack(const ListModel& rows) {
    for (int i = 1; i <= rows.count(); ++i)
        if (rows.item(i).SubItems(20) == kHeld) return true;
    return false;
}

// Every notice and question comes after the writes: the semaphore is given back first.
void tellWaiter(const QString& text) {
    // The box waits for an answer, and a hold kept that long would make other stations wait too.
    // After a successful save the hold has already been released, so this call then comes a second
    // time.
    releaseSemaphoreHold();
    NewMsgBox(text, 0);
}

void flash(const QString& text) {
    releaseSemaphoreHold();
    showFlashNotice(text);
}

// The dish of the first row to be written whose typed quantity the lines cannot hold: portions
// are whole numbers and never 0 (a dish sold by weight keeps its weight, a course call counts 1).
// A null text when every row is fine.
QString rowWithBadQuantity(const ListModel& rows) {
    for (int i = 1; i <= rows.count(); ++i) {
        const ListItem& row = rows.item(i);
        const QString state = row.SubItems(16).trimmed().toUpper();
        // Rows that applyChanges would skip are not checked: an old quantity on an unchanged row
        // does not block the save.
        if (state != QLatin1String("NEW") && state != QLatin1String("MOD") && !state.isEmpty()) continue;
        if (row.SubItems(11) == QLatin1String("1") || kitchenServices().isCourseCall(row.SubItems(2), 1)) continue;
        const std::optional<double> quantity = heldQuantityOf(row);
        if (!quantity) continue;  // saved as 1
        // 2 passes, while 0 and 1.5 are refused. The caller tests the answer with isNull(), not
        // isEmpty().
        if (*quantity == 0 || *quantity != std::nearbyint(*quantity)) return row.SubItems(2) + QStringLiteral("");
    }
    return {};
}

// Uguale of a written line: false when the row's price cell is empty or "0" (a price that was no
// number has just been set to "0").
int sameMark(const ListItem& row) {
    // Compares the text, not its value: "0" gives 0, but "0,00" and "12,50" both give 1.
    const QString shown = row.SubItems(4).trimmed();
    return shown.isEmpty() || shown == QLatin1String("0") ? 0 : 1;
}

qint32 variantCodeOf(const QString& text) {
    // Keeps the part before the first hyphen: "12-x" gives 12, and a part that is no whole number
    // gives 0.
    const QString cv = kitchenServices().variantCodeValue(text);
    return cv.section(QLatin1Char('-'), 0, 0).trimmed().toInt();
}

// The dish code of a row: its code column, else the dish of its short name. A row of no dish is
// logged and has none: it is not written.
std::optional<QString> dishCodeOf(platform::UnitOfWork& uow, const ListItem& row) {
    if (!row.SubItems(18).trimmed().isEmpty()) return row.SubItems(18).trimmed();
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ?"), {storedDishName(row.SubItems(2))});
    if (q.next()) return q.value(0).toString();
    setPendingError(0, QString());
    TracciaErrore(QStringLiteral("Funz."),
                  kProc + QStringLiteral(" - Portata: - ") + row.SubItems(2) + QStringLiteral(" - CodPiatto non trovato - STRANO"));
    // With no code the row is skipped by applyChanges, and the unit goes on with the other rows.
    return std::nullopt;
}

// Thrown inside the unit when a line this window loaded is no longer stored: another station
// changed the order underneath (closed, moved or removed the line); nothing is written.
struct OrderMovedUnderneath {};

// A stored line's quantity moved by delta: deleted when nothing is left of it.
void moveQuantity(platform::UnitOfWork& uow, qint64 rowid, double delta) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT numpiattiordinati FROM TabellaOrdiniCucina WHERE rowid = ?"), {rowid});
    // A line already gone has nothing left to take off, so this is no error, unlike a missing line
    // of a row still in the window.
    if (!q.next()) return;
    const double left = q.value(0).toDouble() + delta;
    // The read is closed before the same table is written.
    q.finish();
    // Stored 5 and delta -2 leave 3; stored 2 and delta -2 leave 0, and the line is deleted.
    if (left <= 0) {
        uow.exec(QStringLiteral("DELETE FROM TabellaOrdiniCucina WHERE rowid = ?"), {rowid});
        return;
    }
    // The served count moves by the same delta but stops at 0: served 1 and delta -2 give 0. A
    // Null counts as 0.
    uow.exec(QStringLiteral("UPDATE TabellaOrdiniCucina SET numpiattiordinati = ?, numpiattiserviti = CASE WHEN "
                            "COALESCE(numpiattiserviti, 0) + ? > 0 THEN COALESCE(numpiattiserviti, 0) + ? ELSE 0 END WHERE rowid = ?"),
             {left, delta, delta, rowid});
}

// Writes back the added and changed rows, deletes the removed ones and stores the covers. A row
// the window loaded changes its stored line by the row's own change, so that two stations adding
// to one table at once both count; a new row of a dish that another station stored meanwhile
// (same dish, variants, price and print choice) adds to that line instead of doubling it.
// Returns the lines the rows stand for now, set on the rows once the unit has committed.
std::vector<std::pair<int, LoadedLine>> applyChanges(platform::UnitOfWork& uow, OrderConfirmWindow& form, qint32 numOrdine) {
    // Removals are applied before the added rows: the deletion without a loaded line goes by dish
    // identifier and could otherwise take a line just written for the same dish.
    std::vector<std::pair<int, LoadedLine>> lines;
    ListModel& removed = form.LstPortateEliminate();
    for (int i = 1; i <= removed.count(); ++i) {
        const ListItem& row = removed.item(i);
        if (const auto loaded = loadedLine(row)) {
            // Takes off only what this window had loaded: if 3 were loaded and another station
            // raised the line to 5, 2 remain.
            moveQuantity(uow, loaded->rowid, -loaded->quantity);
            continue;
        }
        QString sql = QStringLiteral("DELETE FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND IdentificativoPiatto = ? "
                                     "AND DaStampare = ?");
        QVariantList params{numOrdine, row.SubItems(17), row.SubItems(14).toUpper() == kHeld ? 0 : 1};
        // Column 15 narrows the deletion to one position only when its whole text is an integer;
        // otherwise every line of the order with this identifier and print flag goes.
        bool ordinal = false;
        const int position = row.SubItems(15).trimmed().toInt(&ordinal);
        if (ordinal) {
            sql += QStringLiteral(" AND OrdinePiatto = ?");
            params << position;
        }
        uow.exec(sql, params);
    }
    ListModel& rows = form.LstPortate();
    // The stored lines that rows of this window already stand for. A new row must not merge into
    // one of them: that row writes its own quantity and the two would be mixed.
    std::set<qint64> loadedRows;
    for (int p = 1; p <= rows.count(); ++p)
        if (const auto loaded = loadedLine(rows.item(p))) loadedRows.insert(loaded->rowid);
    for (int p = 1; p <= rows.count(); ++p) {
        ListItem& row = rows.item(p);
        const QString state = row.SubItems(16).trimmed().toUpper();
        // Other rows are not written at all, so what another station did to their lines stays.
        if (state != QLatin1String("NEW") && state != QLatin1String("MOD") && !state.isEmpty()) continue;
        const QString name = row.SubItems(2);
        const std::optional<QString> found = dishCodeOf(uow, row);
        if (!found) continue;
        const QString code = *found;
        double quantity = 1;
        // A course call counts 1 whatever its quantity cell holds, and so does an unreadable
        // quantity.
        if (!kitchenServices().isCourseCall(name, 1)) quantity = heldQuantityOf(row).value_or(1);
        qint32 variants[4];
        for (int k = 1; k <= 4; ++k) variants[k - 1] = variantCodeOf(row.SubItems(4 + k));
        const platform::Currency price = settledUnitPrice(row);
        // The code followed by the four variant codes: dish 105 with variants 3, 0, 0 and 0 gives
        // "1053000". New rows are matched with stored lines by this text.
        const QString id = code + QString::number(variants[0]) + QString::number(variants[1]) +
                           QString::number(variants[2]) + QString::number(variants[3]);
        const bool byWeight = row.SubItems(11) == QLatin1String("1");
        const int toPrint = row.SubItems(14) == kHeld ? 0 : 1;
        // The order follows the placeholders of both the insert and the update below. Positions 2
        // and 3, ordered and served, are replaced by the merged quantity on an update, so a value
        // added before them shifts those indices.
        const QVariantList values{p,
                                  numOrdine,
                                  quantity,
                                  quantity,
                                  code,
                                  variants[0],
                                  variants[1],
                                  variants[2],
                                  variants[3],
                                  0,
                                  id,
                                  QVariant::fromValue(price),
                                  row.Tag == QLatin1String("Manual") ? 1 : 0,  // as a new order stores it
                                  byWeight ? 1 : 0,
                                  byWeight ? storedGramsOf(row) : QStringLiteral(""),  // an empty text, never Null
                                  sameMark(row),
                                  toPrint,
                                  row.SubItems(5) == QLatin1String("*") ? QStringLiteral("PRIORITA")
                                  : row.SubItems(15).isEmpty()          ? QStringLiteral("")
                                                                        : row.SubItems(15)};
        const auto loaded = loadedLine(row);
        qint64 rowId = 0;
        double stored = quantity;
        if (loaded) {
            // The order number is checked too: a line moved to another order counts as gone, and
            // the throw drops the whole unit.
            QSqlQuery q = uow.query(QStringLiteral("SELECT numpiattiordinati FROM TabellaOrdiniCucina WHERE rowid = ? AND NumOrdine = ?"),
                                    {loaded->rowid, numOrdine});
            if (!q.next()) throw OrderMovedUnderneath{};
            rowId = loaded->rowid;
            // Applies the row's own change to the present quantity: loaded 2, now 3 in the window
            // and 4 in the table gives 4 + (3 - 2) = 5.
            stored = q.value(0).toDouble() + (quantity - loaded->quantity);
        } else if (state == QLatin1String("MOD")) {
            // A changed row without a loaded line is sought by its identifier in column 17, lowest
            // rowid first. When none matches, rowId stays 0 and the row is inserted as new.
            QString sql = QStringLiteral("SELECT rowid FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND IdentificativoPiatto = ?");
            QVariantList params{numOrdine, row.SubItems(17)};
            // A row released for printing must match a line still held back, not one of the same
            // dish already sent.
            if (row.SubItems(20).toUpper() == QLatin1String("MANDA IN STAMPA")) sql += QStringLiteral(" AND DaStampare = 0");
            QSqlQuery q = uow.query(sql + QStringLiteral(" ORDER BY rowid"), params);
            if (q.next()) rowId = q.value(0).toLongLong();
        } else if (!byWeight && orderTaking().ModoAggiungi != 1) {
            // Reached by new rows only when they are not sold by weight and ModoAggiungi is not 1;
            // the others are inserted as lines of their own.
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, numpiattiordinati FROM TabellaOrdiniCucina WHERE NumOrdine = ? "
                                                   "AND IdentificativoPiatto = ? AND DaStampare = ? AND COALESCE(alchilo, 0) = 0 "
                                                   "AND PriceDinamico = ? ORDER BY rowid"),
                                    {numOrdine, id, toPrint, QVariant::fromValue(price)});
            while (q.next()) {
                // Passes over lines this window already accounts for, including those written
                // earlier in this loop, so two new rows of one dish stay two lines.
                if (loadedRows.count(q.value(0).toLongLong())) continue;
                rowId = q.value(0).toLongLong();
                stored = q.value(1).toDouble() + quantity;
                break;
            }
        }
        // Nothing is left after both stations' changes, so the line goes. The empty LoadedLine
        // makes the caller clear the row's key.
        if (rowId && stored <= 0) {
            uow.exec(QStringLiteral("DELETE FROM TabellaOrdiniCucina WHERE rowid = ?"), {rowId});
            lines.emplace_back(p, LoadedLine{});
            continue;
        }
        if (rowId) {
            QVariantList params = values;
            // Ordered and served are both set to the merged total, not to the quantity shown in
            // the window.
            params[2] = stored;
            params[3] = stored;
            params << rowId;
            uow.exec(QStringLiteral("UPDATE TabellaOrdiniCucina SET OrdinePiatto = ?, NumOrdine = ?, numpiattiordinati = ?, "
                                    "numpiattiserviti = ?, CodPiatto = ?, CodVariante = ?, CodVariante2 = ?, CodVariante3 = ?, "
                                    "CodVariante4 = ?, CodVariante5 = ?, IdentificativoPiatto = ?, PriceDinamico = ?, "
                                    "PriceManual = ?, alchilo = ?, Peso = ?, Uguale = ?, DaStampare = ?, TempoAttesa = ? "
                                    "WHERE rowid = ?"),
                     params);
        } else {
            rowId = uow.insert(QStringLiteral("INSERT INTO TabellaOrdiniCucina (OrdinePiatto, NumOrdine, numpiattiordinati, "
                                              "numpiattiserviti, CodPiatto, CodVariante, CodVariante2, CodVariante3, CodVariante4, "
                                              "CodVariante5, IdentificativoPiatto, PriceDinamico, PriceManual, alchilo, Peso, Uguale, "
                                              "DaStampare, TempoAttesa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               values);
        }
        loadedRows.insert(rowId);
        // Keeps the window's quantity, not the stored total: with 5 stored and 3 shown, 3 is
        // remembered, so a later change to 4 adds 1.
        lines.emplace_back(p, LoadedLine{rowId, quantity});
    }
    // Written even when no row changed, so altering only the covers is saved too.
    uow.exec(QStringLiteral("UPDATE TabellaTavoloCamerieri SET NumCoperti = ? WHERE NumOrdine = ?"),
             {static_cast<qint64>(leadingNumber(form.text(QStringLiteral("txtCoperti")))), numOrdine});
    return lines;
}

// The removed rows as "ELI" lines, each in the slot after the last placed one.
void prepareRemoved(OrderConfirmWindow& form, KitchenBatch& batch) {
    const ListModel& removed = form.LstPortateEliminate();
    int n = 0;
    for (int i = 1; i <= removed.count(); ++i) {
        const ListItem& row = removed.item(i);
        qint32 codes[4] = {};
        for (int k = 0; k < 4; ++k) codes[k] = kitchenServices().variantCode(row.SubItems(5 + k));
        // n moves on only when the row was placed. If the second of three rows is refused, the
        // first and third fill slots 1 and 2, with no gap.
        const int slot = n + 1;
        if (!ValorizzaVetPerStampa(batch, row.SubItems(18), form.text(QStringLiteral("txtTavolo")),
                                   form.text(QStringLiteral("txtsala")), codes[0], codes[1], codes[2], codes[3],
                                   QStringLiteral("0"), slot, QStringLiteral("ELI"), form.text(QStringLiteral("cbCamerieri"))))
            continue;
        RigaPerStampa& s = batch.slot(slot);
        s.Piatto = row.SubItems(2);
        // A whole number of portions; any other quantity, or none, counts one.
        const double q = heldQuantityOf(row).value_or(1);
        // The slot holds a 16-bit whole number: 3 stays 3, while 2.5 and 40000 both become 1.
        s.Quantita = q == std::trunc(q) && q >= -32768 && q <= 32767 ? static_cast<qint16>(q) : 1;
        n = slot;
    }
    batch.NumRighePerStampa = n;
}

}  // namespace

OrderConfirmServices& orderConfirmServices() { return services(); }
void setOrderConfirmStageHook(std::function<void(ConfirmStage)> hook) { stageHook() = std::move(hook); }
// Clears the stage hook as well, so that a hook set earlier does not outlive the reset.
void resetOrderConfirmServices() {
    services() = defaults();
    stageHook() = {};
}

void printAutomaticPreBill(OrderConfirmWindow& form, bool secondCopy) {
    const QString ini = settings::filePath(settings::File::StationStFisc);
    // Without the setting nothing is printed, since the default is "Falso".
    if (LeggiIni(ini, QStringLiteral("DatiStampa"), QStringLiteral("StampaSemprePreconto"), QStringLiteral("Falso")).toUpper() !=
        QLatin1String("VERO"))
        return;
    // Filling comes first because the print routine is given no rows, only the table, covers, room
    // and customer.
    services().fillPreBill(form.windowName());
    services().printPreBill(form.text(QStringLiteral("txtTavolo")),
                            static_cast<qint32>(leadingNumber(form.text(QStringLiteral("txtCoperti")))),
                            form.text(QStringLiteral("txtsala")), form.text(QStringLiteral("TxtCodCliente")));
    if (!secondCopy) return;
    const QString port = LeggiIni(ini, QStringLiteral("DatiStampa"), QStringLiteral("PortaPreconto2"), QStringLiteral("2"));
    // The number is read after the first four characters: "COM:2" gives 2 and prints the copy. The
    // default "2" has nothing there and counts as 0, so without the key there is no copy.
    if (numeric(port.mid(4)).value_or(0) < 1) return;
    services().fillPreBill(form.windowName());
    services().printPreBill(QStringLiteral("BANCO"), 1, QStringLiteral("Cassa"), QStringLiteral("0"));
}

// PassoErrore holds the step reached, and the handlers log it as "Funz. trace:" with that number.
// The saved flag is set right after the commit, so an exception in a later step still returns the
// order as saved; one before it returns false.
OrderConfirmResult EffettuaScritturaDB(const QString& operazione, OrderConfirmWindow& form, qint32 numOrdine) {
    OrderConfirmResult result;
    try {
        // Must be 0 here, because the test below takes a positive value as a failure of the first
        // step.
        NumeroErrore = 0;
        PassoErrore = 0;
        const bool bill = operazione.toUpper() == QLatin1String("CONTO");
        ListModel& rows = form.LstPortate();
        bool onlyCourseCall = false;
        runStep(stage(0), kProc, [&] {
            onlyCourseCall = rows.count() == 1 && kitchenServices().isCourseCall(rows.item(1).SubItems(2), 0);
        });
        // A lone course call is no order to store, but the bill button may still go on with it.
        if (onlyCourseCall && !bill) {
            refuse(form, false);
            return result;
        }
        if (NumeroErrore > 0 || rows.count() == 0) {
            refuse(form, true);
            return result;
        }
        // Checked before the hand-over is taken and before a number is used, so a refusal leaves
        // nothing to undo.
        if (const QString dish = rowWithBadQuantity(rows); !dish.isNull()) {
            tellWaiter(Traduci(QString::fromUtf8("Quantità non valida per %1: indicare un numero intero di porzioni, diverso da zero")).arg(dish));
            return result;
        }
        const bool heldBack = anyHeldBack(rows);
        const QString table = form.text(QStringLiteral("txtTavolo"));

        PassoErrore = 2;
        form.setVariantsEnabled(false);
        // A local object, so it lasts until the function returns and covers the look-up, the
        // writes and the queueing.
        KitchenHandOver handOver;
        if (!handOver.acquired()) {
            tellWaiter(QStringLiteral("Stampa comande occupata - riprovare"));
            return result;
        }
        // Another station may have saved an order on this table since the window loaded it.
        if (numOrdine == 0)
            numOrdine = services().findOpenOrder(form.text(QStringLiteral("txtsala")), table,
                                                 form.text(QStringLiteral("TxtCodCliente")));
        // Shows the order found, or 0 until a number is taken. When another station's order turns
        // up, the new rows take the saved-order path and are merged into it.
        form.setText(QStringLiteral("txtComanda"), QString::number(numOrdine));

        PassoErrore = 4;
        if (numOrdine == 0) {
            // A take-away number taken before the window opened is the order's number.
            qint32& reserved = orderTaking().NumeroAsportoRiservato;
            // The reserved number counts only for its own table: with 12 reserved, table "1012"
            // uses 12, while any other table takes the next number from the counter.
            const bool fromCounter = !(reserved > 0 && table == QString::number(reserved + 1000));
            const qint32 number = fromCounter ? services().nextOrderNumber() : reserved;
            // Cleared either way, so that one reservation cannot number two orders.
            reserved = 0;
            if (number == 0) {
                tellWaiter(QStringLiteral("Comanda non registrata - riprovare"));
                return result;
            }
            restaurantState().ProgressivoComanda = number;
            form.setText(QStringLiteral("txtComanda"), QString::number(number));
            form.setBusyVisible(true);
            // The tickets read the rows as the save corrected them; their files are written before
            // the save's unit, their queue rows inside it.
            QStringList unknown;
            KitchenTicketsInUnit tickets;
            bool saved = false;
            int joined = 0;  // table rows whose joined flag the unit wrote
            {
                // Lives in its own block, so the flag is given back before the outcome is handled
                // and a message can appear.
                TerminalFlag flag;
                OrderSaveAlso also;
                also.beforeUnit = [&] {
                    KitchenBatch batch;
                    unknown = PreparaStampaAutomaticaNew(QStringLiteral("NEW"), form, batch);
                    tickets.prepare(batch);
                };
                // Runs inside the save's unit, so the queue rows and the joined flag are kept or
                // dropped together with the order.
                also.inUnit = [&](platform::UnitOfWork& uow) {
                    result.printed = tickets.send(uow);
                    joined = writeJoinedFlag(uow, table, heldBack);
                    reached(ConfirmStage::TicketsQueued);
                };
                saved = services().saveNewOrder(number, form, also);
            }
            if (!saved) {
                // Nothing of the order is kept: neither its ticket files nor its number.
                tickets.discard();
                // A reserved number did not come from this call to the counter and is not returned
                // to it.
                if (fromCounter) giveBackOrderNumber(number);
                form.setBusyVisible(false);
                // The unit may have queued the tickets, and so set this to true, before it failed.
                result.printed = false;
                tellWaiter(QStringLiteral("Comanda non registrata - riprovare"));
                return result;
            }
            reached(ConfirmStage::Committed);
            releaseSemaphoreHold();
            result.saved = true;
            result.numOrdine = number;
            // printHeld() stands first so that it runs even when queueing had failed; with the
            // operands swapped, the && would skip it.
            result.printed = tickets.printHeld() && result.printed;
            PassoErrore = 41;
            runStep(stage(1), kProc, [&] { showJoinedFlag(joined, table, heldBack); });
            PassoErrore = 44;
            runStep(stage(44), kProc, [&] { printAutomaticPreBill(form, true); });
            form.setBusyVisible(false);
            PassoErrore = 5;
            markUnchanged(rows);
            // The order is stored even when a dish has no production centre; the waiter is told
            // which ones.
            if (!unknown.isEmpty())
                tellWaiter(Traduci(QStringLiteral("Centro di produzione non trovato per: %1")).arg(unknown.join(QStringLiteral(", "))));
            if (!result.printed) tellWaiter(QStringLiteral("STAMPA COMANDA NON RIUSCITA - Verificare la stampante."));
            else if (operazione.isEmpty()) flash(QStringLiteral("INSERIMENTO EFFETTUATO CON SUCCESSO"));
            return result;
        }

        // A saved order: the tickets read the stored lines, so they are prepared before the writes.
        PassoErrore = 6;
        // Removed and changed rows go into separate batches because the removed ones are sent
        // whatever EsitoStampa says.
        KitchenBatch removedBatch, changedBatch;
        prepareRemoved(form, removedBatch);
        PassoErrore = 8;
        restaurantState().ProgressivoComanda = numOrdine;
        const QStringList unknown = PreparaStampaAutomaticaModificato(QString::number(numOrdine), rows, form, changedBatch);
        PassoErrore = 9;
        // Decides both the tickets of the changed rows and the automatic pre-bill further down.
        const bool changesToPrint = form.text(QStringLiteral("EsitoStampa")) == QLatin1String("StampaOk");
        KitchenTicketsInUnit tickets;
        tickets.prepare(removedBatch);
        if (changesToPrint) tickets.prepare(changedBatch);
        bool printed = true;
        int joined = 0;
        std::vector<std::pair<int, LoadedLine>> stored;
        try {
            // Declared before the unit and therefore destroyed after it: the flag is still held
            // while the unit commits or is dropped.
            TerminalFlag flag;
            // The second database is attached under the name "tarvo", so a single commit covers
            // order lines and ticket queue.
            platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
            stored = applyChanges(uow, form, numOrdine);
            joined = writeJoinedFlag(uow, table, heldBack);
            // Tells the two kinds of failure apart in the log: 9 stands for writing the lines, 11
            // for queueing or committing.
            PassoErrore = 11;
            printed = tickets.send(uow);
            reached(ConfirmStage::TicketsQueued);
            uow.commit();
        } catch (const OrderMovedUnderneath&) {
            // The rows keep their marks and the removed list stays filled, since the code that
            // changes them comes after the commit.
            tellWaiter(kOrderMoved);
            return result;
        } catch (...) {
            TracciaErrore(currentError(), stage(PassoErrore), kProc);
            tellWaiter(QStringLiteral("Modifiche non registrate - riprovare"));
            return result;
        }
        reached(ConfirmStage::Committed);
        releaseSemaphoreHold();
        runStep(stage(1), kProc, [&] { showJoinedFlag(joined, table, heldBack); });
        // The positions are still valid because no row was added or removed since applyChanges.
        // The new quantities become the base for the next change.
        for (const auto& [p, line] : stored) {
            if (line.rowid > 0) setLoadedLine(rows.item(p), line);
            else rows.item(p).Key.clear();
        }
        result.saved = true;
        result.numOrdine = numOrdine;
        result.printed = tickets.printHeld() && printed;
        // Emptied only after the commit; kept, these rows would be taken off the stored lines
        // again at the next confirmation.
        form.LstPortateEliminate().clear();
        // Rebuilt before the automatic pre-bill is prepared, and again after it.
        services().refreshOrderVector(numOrdine);
        // Changes to a saved order print no second copy, unlike a new order.
        if (changesToPrint) runStep(stage(11), kProc, [&] { printAutomaticPreBill(form, false); });
        PassoErrore = 12;
        services().refreshOrderVector(numOrdine);
        markUnchanged(rows);
        form.setBusyVisible(false);
        // A step of its own, because the order is already stored: a failed write of the ini file
        // must not stop the messages below.
        runStep(stage(12), kProc, [&] {
            ScriviIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("Ordine"), QStringLiteral("Comanda"),
                      QString::number(numOrdine));
        });
        PassoErrore = 13;
        if (!unknown.isEmpty())
            tellWaiter(Traduci(QStringLiteral("Centro di produzione non trovato per: %1")).arg(unknown.join(QStringLiteral(", "))));
        if (!result.printed) tellWaiter(QStringLiteral("STAMPA COMANDA NON RIUSCITA - Verificare la stampante."));
        else if (operazione.isEmpty()) flash(QStringLiteral("MODIFICHE EFFETTUATE CON SUCCESSO!"));
    } catch (...) {
        // Logged without a message to the waiter; the caller learns the outcome from the result.
        TracciaErrore(currentError(), stage(PassoErrore), kProc);
    }
    return result;
}
