/*
 * Stores an order window's header and dish rows in the open-order tables under a given order
 * number. The window's fields and rows are read and converted first, so input that cannot be read
 * fails before the write unit opens. Five numbered stages then run in one unit of work over the
 * restaurant database and the attached "tarvo" file, and the commit is its last step. PassoErrore
 * follows the running stage, so the catch block can log how far the save came. The served
 * quantities travel in a vector parallel to the dish lines, matched by index.
 */
#include "restaurant/orders/ordersave.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/dishes/variantcodes.h"
#include "restaurant/orders/orderrows.h"

#include <QSqlQuery>
#include <cmath>
#include <vector>

namespace {

// The hook sits in a function-local static, created on first use. An empty std::function tests
// false, so a run without a hook passes through the stages undisturbed.
std::function<void(int)>& stageHook() {
    static std::function<void(int)> hook;
    return hook;
}

// One dish row converted to the values the insert binds, so that the dish-line stage no longer
// reads the list. weight stays a text ("0" for a row not sold by weight) and variants holds the
// codes of the first four variant columns.
struct DishLine {
    QString codPiatto;
    qint32 quantity = 0;
    platform::Currency price;
    bool byWeight = false;
    QString weight;
    bool toPrint = true;
    QString waiting;
    bool manualPrice = false;
    std::array<qint32, 4> variants{};
};

// A cell that was never filled is stored as an empty text, not as Null.
QString cell(const ListItem& it, int k) { return it.SubItems(k).isNull() ? QStringLiteral("") : it.SubItems(k); }

// The customer code in five digits; a text that is no number is kept as typed.
QString fiveDigits(const QString& code) {
    // "42" becomes "00042"; "123456" keeps its six digits, since rightJustified pads but does not
    // cut; "-3" and "A12" come back trimmed and otherwise as typed.
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    return ok && n >= 0 ? QString::number(n).rightJustified(5, '0') : code.trimmed();
}

// Finds a dish by the stored form of its short name. A name without a dish gives "0", so the row
// is still stored, under that code.
QString dishCodeByName(const QString& shortName) {
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ?"), {storedDishName(shortName)});
    return q.next() ? q.value(0).toString() : QStringLiteral("0");
}

// Reads the dish list from the lines its rows hold: a row holding no quantity is stored as one
// portion and no price as 0, and the list then shows and holds those.
std::vector<DishLine> readLines(ListModel& list, bool autoServe, std::vector<qint32>& served) {
    std::vector<DishLine> lines;
    const int rows = list.count();
    for (int i = 1; i <= rows; ++i) {
        ListItem& it = list.item(i);
        DishLine l;
        // The price is settled before the quantity: a row without a price then already holds 0
        // when saleLineOf reads it back below.
        l.price = settledUnitPrice(it);
        std::optional<double> quantity = heldQuantityOf(it);
        // An empty optional means the row holds no quantity, which is different from holding 0: a
        // held 0 is stored as 0. The correction goes into both the cell and the held figures, so
        // what the window shows and what is stored agree.
        if (!quantity) {
            quantity = 1;
            it.setSubItems(col::Qta, QStringLiteral("1"));
            const SaleLine line = saleLineOf(it);
            setLineFigures(it, 1, line.unitPrice, line.amount);
        }
        // The stored quantity is a whole number. With the default rounding mode halves go to the
        // even neighbour, so 2.5 gives 2 and 3.5 gives 4; a weighed row keeps its exact grams
        // apart, in weight.
        const double qty = std::nearbyint(*quantity);
        // The range is checked before the cast because converting an out-of-range double to an
        // integer is undefined in C++. The throw ends the save before the unit of work opens.
        if (qty < INT32_MIN || qty > INT32_MAX) throw AppError(6, QStringLiteral("Overflow"));
        l.quantity = static_cast<qint32>(qty);
        l.byWeight = it.SubItems(col::Peso) == QLatin1String("1");
        l.weight = l.byWeight ? storedGramsOf(it) : QStringLiteral("0");
        // The star in the first variant column outranks the waiting text of the row.
        l.waiting = it.SubItems(col::Variante) == QLatin1String("*") ? QStringLiteral("PRIORITA") : cell(it, col::Ordine);
        l.manualPrice = it.Tag == QLatin1String("Manual");
        l.toPrint = it.SubItems(col::Note) != kNoPrint;
        // A row without a dish code of its own is looked up by its short name; a row that has one
        // costs no query.
        l.codPiatto = it.SubItems(col::CodPiatto).trimmed().isEmpty() ? dishCodeByName(it.SubItems(col::Descrizione)) : it.SubItems(col::CodPiatto);
        // Covers sub-items 5 to 8. The fifth variant column is not read here, and the insert
        // writes a fixed 0 for it.
        for (int v = 0; v < 4; ++v)
            l.variants[v] = splitVariantCodeValue(TrovaCodiceVariante(it.SubItems(col::Variante + v), false)).code;
        // One entry is pushed per line so that served[i] belongs to lines[i]. With automatic
        // serving the whole quantity counts as served at once.
        served.push_back(autoServe ? l.quantity : 0);
        lines.push_back(l);
    }
    list.changed();
    return lines;
}

// The Null carries the text type, so the parameter is bound as a missing text rather than as an
// empty one.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

}  // namespace

void setOrderSaveStageHook(std::function<void(int)> hook) { stageHook() = std::move(hook); }

bool SalvataggioComanda0(qint32 numOrdine, OrderWindowRole& w, const OrderSaveAlso& also) {
    // Stage 1 is set before the window is read, so a field that cannot be converted is logged as
    // "err.1" too.
    PassoErrore = 1;
    try {
        const RestaurantSettings& z = restaurantSettings();
        const bool members = z.gestioneTavoloSoci.toUpper() == QLatin1String("VERO");
        const bool autoServe = z.invioAutomaticoPortate.toUpper() == QLatin1String("VERO");
        const QString table = w.text(QStringLiteral("txtTavolo"));
        // The room as rows store it (the take-away room's keyword); a booking row of the table
        // stored earlier in the station's word is still the table's.
        const QString windowRoom = w.text(QStringLiteral("txtsala"));
        const QString room = storedRoom(windowRoom);
        const qint32 covers = static_cast<qint32>(leadingNumber(w.text(QStringLiteral("txtCoperti"))));
        const QTime start = readTimeOfDay(w.text(QStringLiteral("txtOraInizio")));
        const QDate date = readRegionalDate(w.text(QStringLiteral("txtData")));
        const QVariant waiter = textOrNull(w.text(QStringLiteral("cbCamerieri")));
        const QString customer = fiveDigits(w.text(QStringLiteral("TxtCodCliente")));
        // Without the members' management the code is Null, and the COALESCE in the updates below
        // then leaves a stored customer code as it is.
        const QVariant customerValue = members ? QVariant(customer) : QVariant(QMetaType::fromType<QString>());
        std::vector<qint32> served;
        // The rows are read before the unit opens: this may correct the window and look up dish
        // codes through dbZorid directly, outside the unit.
        const std::vector<DishLine> lines = readLines(w.LstPortate(), autoServe, served);
        if (also.beforeUnit) also.beforeUnit();

        platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
        // The stage number is stored before the hook runs, so a throw from the hook is logged
        // under its own stage.
        auto stage = [&](int n) {
            PassoErrore = n;
            if (stageHook()) stageHook()(n);
        };

        stage(1);
        QString terminal = QStringLiteral(" ");
        {
            QString sql = QStringLiteral("SELECT ID, NumeroOrdine, codicetarvo240 FROM tarvo.TavoliAttivi WHERE NumeroTavolo = ?");
            QVariantList args{table};
            if (members) {
                sql += QStringLiteral(" AND CodCliente = ?");
                args << customer;
            }
            QSqlQuery q = uow.query(sql + QStringLiteral(" ORDER BY ID"), args);
            // Three cases follow. A row with an order number lends its terminal code and stays
            // unchanged; a row without one takes the new number; with no row at all, one is
            // inserted with the first terminal code of the room. The query is finished before the
            // writes so that no open cursor is left on the table.
            if (q.next()) {
                const qint64 id = q.value(0).toLongLong();
                if (q.value(1).toLongLong() > 0) {
                    terminal = q.value(2).toString();
                    q.finish();
                } else {
                    q.finish();
                    uow.exec(QStringLiteral("UPDATE tarvo.TavoliAttivi SET NumeroOrdine = ? WHERE ID = ?"), {numOrdine, id});
                }
            } else {
                q.finish();
                QSqlQuery t = uow.query(QStringLiteral("SELECT codicetarvo240 FROM tarvo.Tarvo240Attive WHERE sala = ? ORDER BY rowid"),
                                        {room});
                if (t.next() && !t.value(0).isNull()) terminal = t.value(0).toString();
                t.finish();
                uow.exec(QStringLiteral("INSERT INTO tarvo.TavoliAttivi (NumeroOrdine, Sala, NumeroTavolo, NumeroCoperti, Fatt_Ric, "
                                        "CodCliente, codicetarvo240) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                         {numOrdine, room, table, covers, customerValue, terminal});
            }
        }

        stage(2);
        // Update first and insert when no row was touched: saving the same number again rewrites
        // its header instead of adding a second one.
        if (uow.exec(QStringLiteral("UPDATE TabellaTavoloCamerieri SET CodTavolo = ?, CodiceCartella = ?, Sala = ?, codcollaboratore = ?, "
                                    "OraInizio = ?, Data = ?, NumCoperti = ?, CodCliente = COALESCE(?, CodCliente) WHERE NumOrdine = ?"),
                     {table, terminal, room, waiter, start, date, covers, customerValue, numOrdine}) == 0)
            uow.exec(QStringLiteral("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, CodiceCartella, Sala, codcollaboratore, "
                                    "OraInizio, Data, NumCoperti, CodCliente) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {numOrdine, table, terminal, room, waiter, start, date, covers, customerValue});

        stage(3);
        {
            // Both spellings of the room are searched. When they are the same text the IN list
            // just holds it twice.
            QString sql = QStringLiteral("SELECT rowid FROM TabellaPrenotazioni WHERE CodTavolo = ? AND Sala IN (?, ?) AND occpren <> 0");
            QVariantList args{table, room, windowRoom};
            if (members) {
                sql += QStringLiteral(" AND CodCliente = ?");
                args << customer;
            }
            QSqlQuery q = uow.query(sql + QStringLiteral(" ORDER BY rowid"), args);
            // The row id is copied out before finish(); an invalid QVariant stands for "no
            // booking".
            const QVariant booking = q.next() ? q.value(0) : QVariant();
            q.finish();
            if (booking.isValid()) {
                const QString seating = mealShiftKeyword(w.text(QStringLiteral("txtTurno")));
                uow.exec(QStringLiteral("UPDATE TabellaPrenotazioni SET turnoc = ?, turnop = ?, TurnoCena = ?, occpren = 1, Ordine = 1, "
                                        "Coperti = ?, CodCliente = COALESCE(?, CodCliente) WHERE rowid = ?"),
                         {seating, seating, seating, covers, customerValue, booking});
            } else {
                // An empty seating is put into the window as "0" first, so that the keyword is
                // taken from the value the window then shows.
                if (w.text(QStringLiteral("txtTurno")).isEmpty()) w.setText(QStringLiteral("txtTurno"), QStringLiteral("0"));
                const QString seating = mealShiftKeyword(w.text(QStringLiteral("txtTurno")));
                uow.exec(QStringLiteral("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Orario, Data, oraprenotazione, DataPrenotazione, "
                                        "turnoc, turnop, TurnoCena, Coperti, occpren, PrecontoStampato, Ordine, CodCliente) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 1, ?)"),
                         {table, room, start, date, start, date, seating, seating, seating, covers, customerValue});
            }
        }

        stage(4);
        if (uow.exec(QStringLiteral("UPDATE avvisocomanda SET Sala = ?, CodTavolo = ?, OraInizio = ?, Cameriere = ? WHERE NumOrdine = ?"),
                     {room, table, start, waiter, numOrdine}) == 0)
            uow.exec(QStringLiteral("INSERT INTO avvisocomanda (NumOrdine, Sala, CodTavolo, OraInizio, Cameriere) VALUES (?, ?, ?, ?, ?)"),
                     {numOrdine, room, table, start, waiter});

        stage(5);
        for (size_t i = 0; i < lines.size(); ++i) {
            const DishLine& l = lines[i];
            // The count covers the whole kitchen table and sees the lines this loop has already
            // inserted. With two lines of the dish stored, the next one gets 3, and a second row
            // of it in the same order gets 4.
            const qint64 uguale =
                uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE CodPiatto = ?"), {l.codPiatto}).toLongLong() + 1;
            // The code is followed by the four variant codes without padding: dish "000123" with
            // variants 5, 0, 0, 0 gives "0001235000". The order matters, because the window builds
            // its own IdPiatto as the code plus "0000".
            QString identity = l.codPiatto;
            for (qint32 v : l.variants) identity += QString::number(v);
            uow.exec(QStringLiteral("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, OrdinePiatto, Uguale, numpiattiordinati, "
                                    "numpiattiserviti, StatoPiatto, alchilo, Peso, DaStampare, TempoAttesa, CodVariante, CodVariante2, "
                                    "CodVariante3, CodVariante4, CodVariante5, IdentificativoPiatto, PriceDinamico, PriceManual) "
                                    "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                     {numOrdine, l.codPiatto, static_cast<qint32>(i + 1), uguale, l.quantity, served[i], l.byWeight, l.weight,
                      l.toPrint, l.waiting, l.variants[0], l.variants[1], l.variants[2], l.variants[3], identity,
                      QVariant::fromValue(l.price), l.manualPrice});
        }
        if (also.inUnit) {
            // Stage 6 is set by hand and not through stage(), so the hook is not called for the
            // caller's own rows.
            PassoErrore = 6;
            also.inUnit(uow);
        }
        uow.commit();
        // The window gets the number after the commit, so a failed save leaves txtComanda as it
        // was.
        w.setText(QStringLiteral("txtComanda"), QString::number(numOrdine));
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz."), QStringLiteral("SalvataggioComanda0 err.") + QString::number(PassoErrore));
        return false;
    }
}
