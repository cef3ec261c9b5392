/*
 * Turns what an order terminal reported into rows of the order and table databases, and finds or
 * adds the variants and rooms such an order needs. The functions keep no state of their own: the
 * header copy reads the terminal rows from centreTickets(), and the writes go through dbZorid and
 * DbTarvo. That copy takes one reading of the clock and the first terminal row, then runs four
 * separate steps, so a failed step leaves the rows of the others in place. The variant, dish and
 * room functions catch their own errors and log them under the main window's name.
 */
#include "mainwindow/terminalorders.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/zoridini.h"
#include "mainwindow/centretickets.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QSqlQuery>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");
const QString kExtraRoom = QStringLiteral("Zona Extra");
constexpr qint32 kTerminalVariantLimit = 700;

// Joins digits instead of adding: code 12 gives 3212 and the limit 700 gives 32700. A joined text
// too large for an int comes out as 0, as toInt does when it fails.
qint32 plainVariantCode(qint32 code) { return (QStringLiteral("32") + QString::number(code)).toInt(); }

// The variant with exactly that description (caseInsensitive false) or with it in any letter case.
std::optional<qint32> variantCalled(const QString& description, bool caseInsensitive) {
    const QString sql = caseInsensitive
                            ? QStringLiteral("SELECT CodVariante FROM TabellaVarianti WHERE UPPER(Descrizione) = UPPER(?) ORDER BY rowid")
                            : QStringLiteral("SELECT CodVariante FROM TabellaVarianti WHERE Descrizione = ? ORDER BY rowid");
    // When several variants share the description, the lowest rowid wins, so repeated calls agree
    // on the code. No row at all is a normal answer and comes back as nullopt, not as an error.
    QSqlQuery q = dbZorid.query(sql, {description});
    if (!q.next()) return std::nullopt;
    bool ok = false;
    // The code is read as text and must be a whole number: a null or lettered one raises error 13
    // instead of passing as variant 0.
    const qint32 code = q.value(0).toString().trimmed().toInt(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch: ") + q.value(0).toString());
    return code;
}

}  // namespace

qint32 CodificaVarianteManuale(qint16 fallback, const QString& description) {
    // Serves both ways of finding the archive full: the limit seen before the insert and
    // insertVariant answering Full.
    const auto full = [&] {
        NewMsgBox(QStringLiteral("E' Stato raggiunto il limite massimo di Varianti!!!"), 64, station().programTitle);
        return static_cast<qint32>(fallback);
    };
    try {
        // The exact search comes before the limit check, so a variant already stored is still
        // found when the archive is full.
        if (const auto code = variantCalled(description, false)) return plainVariantCode(*code);
        // The terminals' variants stop at the code 700, clear of the course codes from 797.
        if (dbZorid.scalar(QStringLiteral("SELECT MAX(CAST(CodVariante AS INTEGER)) FROM TabellaVarianti")).toInt() == kTerminalVariantLimit)
            return full();
        qint32 added = 0;
        switch (insertVariant(description, platform::Currency(), &added)) {
        case VariantInsert::Inserted: return plainVariantCode(added);
        case VariantInsert::Duplicate:
            // The exact search missed the name that insertVariant calls a duplicate, so it is
            // looked for again without regard to letter case. If that misses too, the fallback is
            // returned with no message.
            if (const auto code = variantCalled(description, true)) return plainVariantCode(*code);
            return fallback;
        case VariantInsert::Full: return full();
        }
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("CodificaVarianteManuale"));
    }
    return fallback;
}

void AggiornaTabelleCollegate() {
    const std::vector<RecordPortataPalmare>& rows = centreTickets().PortatePalmare;
    if (rows.empty()) return;
    // A reference into the shared rows, used by all four steps, so nothing called from them may
    // change PortatePalmare.
    const RecordPortataPalmare& r = rows.front();
    const QString proc = QStringLiteral("AggiornaTabelleCollegate");
    const auto step = [&](const std::function<void()>& f) { runStep(kMain, proc, f); };
    const qint64 order = static_cast<qint64>(leadingNumber(r.NumOrdine));
    const QDateTime now = platform::now();
    // The start time drops the seconds: 20:15:42 is stored as 20:15:00, while clock keeps 20:15:42
    // for the booking. Both come from the same now, so the rows agree even when the call runs
    // across midnight.
    const QTime start(now.time().hour(), now.time().minute());
    const QDate today = now.date();
    const QTime clock = QTime(now.time().hour(), now.time().minute(), now.time().second());
    const QString shift = mealShiftOf(clock.toString(QStringLiteral("hh:mm:ss")));

    step([&] {
        // With member tables on, the table number alone does not identify the open row, so the
        // customer code joins the match.
        const bool members = restaurantSettings().gestioneTavoloSoci.toUpper() == QLatin1String("VERO");
        // The lock surrounds the whole unit and is released on both paths; without the release in
        // the catch, a failed write would leave it held. The unit is destroyed on leaving the try
        // block, before either release, and the rethrow passes the error on to runStep.
        BloccaDb();
        try {
            platform::UnitOfWork uow(DbTarvo);
            QString sql = QStringLiteral("SELECT rowid FROM TavoliAttivi WHERE NumeroTavolo = ?");
            QVariantList args{r.NumTavolo};
            if (members) {
                sql += QStringLiteral(" AND CodCliente = ?");
                args << r.CodCliente;
            }
            QSqlQuery q = uow.query(sql + QStringLiteral(" ORDER BY rowid"), args);
            const QVariant found = q.next() ? q.value(0) : QVariant();
            // Ends the read before the write, so no open cursor on TavoliAttivi stands in the way
            // of the update and the commit.
            q.finish();
            // A row already there gets the new order number and keeps its room, covers and
            // customer.
            if (found.isValid())
                uow.exec(QStringLiteral("UPDATE TavoliAttivi SET NumeroOrdine = ? WHERE rowid = ?"), {order, found});
            else
                uow.exec(QStringLiteral("INSERT INTO TavoliAttivi (NumeroOrdine, Sala, NumeroTavolo, NumeroCoperti, codicetarvo240, Conto, "
                                        "Fatt_Ric, Inviato, Errore, CodCliente) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?)"),
                         {order, r.Sala, r.NumTavolo, r.number, r.note, r.CodCliente});
            uow.commit();
        } catch (...) {
            SbloccaDb();
            throw;
        }
        SbloccaDb();
    });
    step([&] {
        // From here on the steps append without looking for an earlier row, unlike the one above:
        // a further call adds further rows.
        dbZorid.exec(QStringLiteral("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, CodCliente, Sala, codcollaboratore, OraInizio, "
                                    "Data, NumCoperti, CodiceCartella) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {order, r.NumTavolo, r.CodCliente, r.Sala, r.Cameriere, start, today, r.number, r.note});
    });
    step([&] {
        dbZorid.exec(QStringLiteral("INSERT INTO TabellaPrenotazioni (CodTavolo, CodCliente, Sala, Nominativo, Data, DataPrenotazione, Orario, "
                                    "oraprenotazione, turnop, turnoc, TurnoCena, Coperti, occpren, Ordine) "
                                    "VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
                     {r.NumTavolo, r.CodCliente, r.Sala, today, today, clock, clock, shift, shift, shift, r.number});
    });
    step([&] {
        dbZorid.exec(QStringLiteral("INSERT INTO avvisocomanda (NumOrdine, Sala, CodTavolo, OraInizio, Cameriere) VALUES (?, ?, ?, ?, ?)"),
                     {order, r.Sala, r.NumTavolo.trimmed(), start, r.Cameriere});
    });
}

bool ControllaPortateMultiple(qint32 numOrdine, const QString& codPiatto) {
    try {
        // Counts of 0 and 1 give false, 2 gives true.
        return dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND CodPiatto = ?"),
                              {numOrdine, codPiatto})
                   .toInt() > 1;
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("ControllaPortateMultiple"));
        return true;
    }
}

void CreaSalaPerTavoloNonAssociato() {
    try {
        platform::UnitOfWork uow(dbZorid);
        // Leaving here ends the unit without a commit; nothing was written, and the plan is not
        // drawn again.
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaSale WHERE Sala = ?"), {kExtraRoom}).toInt() > 0) return;
        // COALESCE covers the table without rooms: it gives code 1, while a highest code of 7
        // gives 8.
        const qint64 code = uow.scalar(QStringLiteral("SELECT COALESCE(MAX(CodSala), 0) + 1 FROM TabellaSale")).toLongLong();
        uow.exec(QStringLiteral("INSERT INTO TabellaSale (CodSala, Sala, Peso, altezza) VALUES (?, ?, 12090, 9090)"), {code, kExtraRoom});
        uow.commit();
        // Comes after the commit so that the redraw finds the new room stored.
        if (loadedTablePlanForm()) CaricaSale(QString());
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("CreaSalaPerTavoloNonAssociato"));
    }
}
