/*
 * Keeps the order terminals in step with the tables by queueing command rows for them and by
 * opening or removing their table rows. The terminals are reached here through CodaComandiTR, one
 * row for each active terminal. The units that write run between BloccaDb and SbloccaDb, with the
 * catch placed before the release, so a failed unit still lowers the flag. Cancelling an order
 * first reads what it needs into memory, then writes both databases in one unit, and sends the
 * kitchen ticket last, once the commit has succeeded.
 */
#include "mainwindow/ordertables.h"
#include "core/base/messages.h"
#include "restaurant/base/keyworddishes.h"

#include "cashdesk/takings/terminalexchange.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/orders/orderwindow.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <cmath>
#include <vector>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");
const QString kNoCustomer = QStringLiteral("00000");

std::function<void()>& stageHook() {
    static std::function<void()> h;
    return h;
}
// The constant exists for its initialiser, which registers a reset that empties the hook, so a
// hook once set does not outlive a state reset.
const bool hookReset = registerStateReset([] { stageHook() = nullptr; });

// The active terminals' codes, in the order the table returns them.
QVariantList activeTerminals(platform::UnitOfWork& uow, const QString& prefix) {
    QVariantList codes;
    QSqlQuery q = uow.query(QStringLiteral("SELECT codicetarvo240 FROM ") + prefix + QStringLiteral("Tarvo240Attive ORDER BY rowid"));
    while (q.next()) codes << q.value(0);
    return codes;
}

// A terminal whose command cannot be saved is logged and passed over: the others still get theirs.
void queueCloseCommands(platform::UnitOfWork& uow, const QString& prefix, const QString& tavolo) {
    // prefix is empty in a unit opened on the terminals' database itself and "tarvo." where that
    // database is attached under this alias; the dot is part of it. The codes are all read before
    // the first insert.
    for (const QVariant& t : activeTerminals(uow, prefix))
        runStep(kMain, QStringLiteral("ChiuditavPalmari"), [&] {
            uow.exec(QStringLiteral("INSERT INTO ") + prefix +
                         QStringLiteral("CodaComandiTR (ConfermaConto, NumTavolo, codicetarvo240, NomeFile) VALUES (1, ?, ?, ' ')"),
                     {tavolo, t});
        });
}

// The covers in the order window of the station's layout: the number its covers box begins with.
qint32 orderWindowCovers() {
    OrderForm& w = station().layout1024 ? static_cast<OrderForm&>(form<frmPortateComanda>())
                                        : static_cast<OrderForm&>(form<FrmPortateComanda800x600>());
    if (!w.isLoaded()) w.Load();
    const QString text = w.txtCoperti->text().trimmed();
    // Only leading digits count: "4 + 1" gives 4, while an empty box, or text starting with a
    // letter or a sign, gives 0.
    qsizetype n = 0;
    while (n < text.size() && text[n].isDigit()) ++n;
    return n == 0 ? 0 : text.left(n).toInt();
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// One dish row of the order being cancelled.
struct CancelledDish {
    QVariant code;  // null: the row has no dish code
    QString name;   // NomeItaliano, "***" when the dish is missing
    double quantity = 0;
    QString weight, waiting;
    qint32 variants[4] = {0, 0, 0, 0};
};

}  // namespace

void setTableCancelStageHook(std::function<void()> hook) { stageHook() = std::move(hook); }

// Runs two separate units: the commands are committed first, and the table is opened in the
// second. A failure in the first, or while the covers are read, ends the call, so the table is
// then not opened although commands may already be queued.
void NotificaTavoloOccupato(const QString& sala, const QString& tavolo, const QString& dispositivo) {
    const auto failed = [] { TracciaErrore(currentError(), kMain, QStringLiteral("Notifica tavoli") + currentError().description); };
    // The first failure ends the announcement; the commands queued before it stay queued.
    bool stopped = false;
    BloccaDb();
    try {
        platform::UnitOfWork uow(DbTarvo);
        for (const QVariant& t : activeTerminals(uow, QString())) {
            try {
                uow.exec(QStringLiteral("INSERT INTO CodaComandiTR (ChiestoConto, ConfermaConto, CaricaMenu, Azzera, EliminaTavolo, "
                                        "NumTavolo, codicetarvo240, NomeFile) VALUES (0, 0, 0, 0, 0, ?, ?, '=TaOcc;PC')"),
                         {tavolo, t});
            } catch (...) {
                failed();
                stopped = true;
                break;
            }
        }
        // Also reached after the break above, which is what keeps the commands queued before the
        // failure.
        uow.commit();
    } catch (...) {
        failed();
        stopped = true;
    }
    SbloccaDb();
    if (stopped) return;
    qint32 covers = 0;
    try {
        // Read with the flag down, because this may have to load a whole window and the flag
        // should not be held for that time.
        covers = orderWindowCovers();
    } catch (...) {
        failed();
        return;
    }
    BloccaDb();
    try {
        // Looked up under the flag: two stations announcing one table open it once.
        platform::UnitOfWork uow(DbTarvo);
        // Both sides are trimmed, so a stored " 12" and a passed "12 " are the same table.
        const bool open = uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TavoliAttivi WHERE TRIM(NumeroTavolo) = ?"),
                                     {tavolo.trimmed()}).toInt() > 0;
        if (!open) {
            uow.exec(QStringLiteral("INSERT INTO TavoliAttivi (NumeroOrdine, Inviato, Errore, Sala, NumeroTavolo, NumeroCoperti, "
                                    "codicetarvo240, Conto, Fatt_Ric, CodCliente) VALUES (0, 0, 0, ?, ?, ?, ?, 0, 0, ?)"),
                     {sala, tavolo.trimmed(), covers, dispositivo, kNoCustomer});
            uow.exec(QStringLiteral("INSERT INTO OrdineDallaTarvo (Sala, Tavolo, Tarvo, Cliente) VALUES (?, ?, ?, ?)"),
                     {sala, tavolo, dispositivo, kNoCustomer});
        }
        uow.commit();
    } catch (...) {
        failed();
    }
    SbloccaDb();
}

// A single terminal's failed insert is already logged inside queueCloseCommands; the catch here is
// for the unit itself, the reading of the terminal list and the commit.
void ChiudiTavoloPalmari(const QString& tavolo) {
    BloccaDb();
    try {
        platform::UnitOfWork uow(DbTarvo);
        queueCloseCommands(uow, QString(), tavolo);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("ChiuditavPalmari"));
    }
    SbloccaDb();
}

// step only serves the error log and does not count upwards: 5 and 12 each mark two places, so a
// logged 5 can mean the label lookup or the OrdiniAnnullati insert, and 12 the opening of the unit
// or the deletion of the order rows.
bool AnnullaOrdiniTavolo(const QString& tavolo, qint16 risposta) {
    int step = 2;
    const auto log = [&] { TracciaErrore(currentError(), kMain, QStringLiteral("AnnullaOrdiniTavolo Errtrace:") + QString::number(step)); };
    try {
        QSqlQuery head = dbZorid.query(QStringLiteral("SELECT NumOrdine, Sala, NumCoperti, codcollaboratore, CodCliente "
                                                      "FROM TabellaTavoloCamerieri WHERE CodTavolo = ? ORDER BY rowid"),
                                       {tavolo});
        if (!head.next()) {
            ChiudiTavoloPalmari(tavolo);
            NewMsgBox(QStringLiteral("Tavolo non riconosciuto"), 0);
            return false;
        }
        step = 4;
        const qint64 order = head.value(0).toLongLong();
        const QString room = text(head.value(1));
        const QVariant covers = head.value(2);
        const QString waiter = text(head.value(3));
        // A missing or blank customer becomes the same "00000" that NotificaTavoloOccupato stores
        // when it opens a table.
        const QString customer = head.value(4).isNull() || text(head.value(4)).trimmed().isEmpty() ? kNoCustomer : text(head.value(4));
        head.finish();  // no read left open on the file the unit writes
        const bool members = restaurantSettings().gestioneTavoloSoci.toUpper() == QLatin1String("VERO");
        step = 5;
        const QVariant label = dbZorid.scalar(QStringLiteral("SELECT Label FROM TabellaTavoli WHERE CodTavolo = ? ORDER BY rowid"), {tavolo});

        step = 6;
        std::vector<CancelledDish> dishes;
        {
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT o.CodPiatto, o.numpiattiordinati, o.Peso, o.TempoAttesa, o.CodVariante, "
                                                       "o.CodVariante2, o.CodVariante3, o.CodVariante4, p.NomeItaliano "
                                                       "FROM TabellaOrdiniCucina o LEFT JOIN TabellaPiatti p ON p.CodPiatto = o.CodPiatto "
                                                       "WHERE o.NumOrdine = ? ORDER BY o.rowid"),
                                        {order});
            while (q.next()) {
                CancelledDish d;
                d.code = q.value(0);
                d.name = q.value(8).isNull() ? QStringLiteral("***") : shownDishName(q.value(8).toString());
                d.quantity = q.value(1).toDouble();
                if (const auto grams = q.value(2).isNull() ? std::nullopt : readStoredNumber(q.value(2).toString()); grams && *grams != 0)
                    d.weight = regionalNumberText(*grams);
                d.waiting = text(q.value(3));
                for (int i = 0; i < 4; ++i) d.variants[i] = q.value(4 + i).toInt();
                dishes.push_back(d);
            }
        }

        // The cancellation ticket: the dishes that reach a production centre, packed from slot 1.
        step = 11;
        KitchenBatch batch;
        // ControlloComandoPalmare passes 7, which leaves the batch empty, so a cancellation asked
        // for by a command file sends no ticket to the kitchen.
        if (risposta == vb::Yes) {
            qint32 slot = 0;
            for (const CancelledDish& d : dishes) {
                if (d.code.isNull()) continue;
                // slot moves on only when ValorizzaVetPerStampa returned non-zero, so a rejected
                // dish leaves its place to the next one. With three dishes of which the second is
                // rejected, the first takes slot 1, the second tries slot 2, the third resets and
                // fills slot 2, and the batch ends with 2 lines.
                const qint32 next = slot + 1;
                RigaPerStampa& line = batch.slot(next);
                line = RigaPerStampa{};
                if (ValorizzaVetPerStampa(batch, d.code.toString(), tavolo, room, d.variants[0], d.variants[1], d.variants[2],
                                          d.variants[3], d.weight, next, QStringLiteral("ELI"), waiter) == 0)
                    continue;
                RigaPerStampa& filled = batch.slot(next);
                filled.Piatto = d.name;
                filled.Quantita = static_cast<qint16>(std::nearbyint(d.quantity));  // a half to the even portion
                slot = next;
            }
            batch.NumRighePerStampa = slot;
        }

        // The clock is read once, so date, time and shift agree in all the rows even when the
        // cancellation runs across midnight.
        const QDateTime now = platform::now();
        const QDateTime today(now.date(), QTime(0, 0));
        const QString time = now.time().toString(QStringLiteral("HH:mm"));
        bool done = false;
        step = 12;
        BloccaDb();
        try {
            // The terminals' database is attached as "tarvo", which lets the rows of both
            // databases commit or roll back together.
            platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
            step = 1;
            queueCloseCommands(uow, QStringLiteral("tarvo."), tavolo);
            step = 5;
            // When the label lookup gave no valid value the OrdiniAnnullati row is skipped, but
            // the dishes still go to PortateEliminate.
            if (label.isValid())
                uow.exec(QStringLiteral("INSERT INTO OrdiniAnnullati (DataAnnul, OraAnnul, Tavolo, Coperti, Comanda) VALUES (?, ?, ?, ?, ?)"),
                         {now.date().toString(QStringLiteral("dd/MM/yyyy")), time, text(label), text(covers), QString::number(order)});
            step = 7;
            const QString reason = Traduci(QStringLiteral("Tavolo Annullato"));
            const QString shift = mealShiftOf(time);
            // A row without a dish code is recorded too, with a null portata instead of "***".
            for (const CancelledDish& d : dishes)
                uow.exec(QStringLiteral("INSERT INTO PortateEliminate (DataAnnul, OraAnnul, Tavolo, Sala, Comanda, Qta, Motivo, Turno, "
                                        "Data, OraInizio, portata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {today, time, tavolo, room, order, d.quantity, reason, shift, today, time,
                          d.code.isNull() ? QVariant() : QVariant(d.name)});
            step = 12;
            deleteOpenOrderRows(uow, order, tavolo, QStringLiteral("tarvo"));
            confirmBillOnTerminals(uow, QStringLiteral("tarvo"), tavolo, room, members ? customer : kNoCustomer);
            step = 14;
            // With member handling on, only the rows of this order's customer are removed and
            // other customers' rows for the table remain; otherwise the table's rows all go.
            if (members)
                uow.exec(QStringLiteral("DELETE FROM tarvo.TavoliAttivi WHERE NumeroTavolo = ? AND CodCliente = ?"),
                         {tavolo, customerCode(customer)});
            else
                uow.exec(QStringLiteral("DELETE FROM tarvo.TavoliAttivi WHERE NumeroTavolo = ?"), {tavolo});
            if (stageHook()) stageHook()();
            uow.commit();
            done = true;
        } catch (...) {
            log();
        }
        SbloccaDb();
        // Sent after the commit and with the flag released: a cancellation that was rolled back
        // sends no ticket.
        if (done && batch.NumRighePerStampa > 0) {
            step = 113;
            sendKitchenBatch(batch);
        }
        return done;
    } catch (...) {
        log();
        return false;
    }
}
