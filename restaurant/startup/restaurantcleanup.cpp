/*
 * Brings the restaurant's files, counters and tables into shape at start-up and finishes work that
 * a stopped station left behind. ControlliRistorante, registered as a start-up hook at the end,
 * runs a fixed series of steps, each through runStep and with its own unit of work where several
 * statements belong together. It leaves the next order number and the command queue flag in the
 * shared RestaurantState. resumeInterruptedRestaurantWork is a separate entry that writes waiting
 * takings and history and then prints pending documents.
 */
#include "restaurant/startup/restaurantcleanup.h"
#include "core/startup/mainroutine.h"

#include "core/data/databaseset.h"
#include "restaurant/base/keyworddishes.h"
#include "restaurant/dishes/dishcodes.h"
#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "restaurant/reports/members.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/documentprint.h"
#include "core/data/stationlocks.h"
#include "core/base/regionalforms.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

#include <QDir>

namespace {

// A static inside a function exists from its first use, so a caller may install the reset even
// while other static objects are still being set up.
std::function<void()>& splitArrayReset() {
    static std::function<void()> f;
    return f;
}

// Variant codes made on the fly: numeric value 800 to 899.
bool temporaryVariant(const QString& code) {
    const double v = leadingNumber(code);
    return v >= 800 && v <= 899;
}

}  // namespace

// A later call replaces the earlier function; an empty one switches the reset off, since the
// start-up step tests it before calling.
void setSplitArrayReset(std::function<void()> f) { splitArrayReset() = std::move(f); }

void ControlliRistorante() {
    const QString oggetto = QStringLiteral("checkbase"), procedura = QStringLiteral("ControlliRistorante");
    // The result of runStep is dropped here: the steps do not ask whether an earlier one
    // succeeded, so a new step must not take that for granted.
    const auto step = [&](const std::function<void()>& f) { runStep(oggetto, procedura, f); };
    StationState& st = station();
    RestaurantState& rs = restaurantState();
    const QString program = st.programFolder;

    step([&] {
        if (!platform::fileExists(program + QStringLiteral("\\DataBase\\Zorid.ini"))) {
            DefaultFileZorid();
            QString palmari;
            SalvaFileZorid(palmari);
        }
    });
    step([] { ControlloProgressivoOrdini(); });
    // Carries the decision out of the unit of work, so the print files are deleted after the
    // counter's unit has ended.
    bool emptyPrints = false;
    step([&] {
        platform::UnitOfWork uow(dbContabilita);
        QSqlQuery q = uow.query(QStringLiteral("SELECT Comande, Stampe FROM Progressivi"));
        if (!q.next()) {
            q.finish();
            // An empty table gets its first row, with Comande at 0; ProgressivoComanda is not set
            // on this path.
            uow.exec(QStringLiteral("INSERT INTO Progressivi (Comande, Fatture, Ricevute, Stampe) VALUES (0, 1, 1, 1)"));
        } else {
            // Both values are copied before finish(), after which the query can no longer deliver
            // them.
            const QVariant comande = q.value(0), stampe = q.value(1);
            q.finish();
            if (!comande.isNull()) {
                // Worked out in 64 bits and compared before it is narrowed to qint32. A stored 41
                // makes 42 the current order number; the table itself is not changed here.
                const qint64 next = comande.toLongLong() + 1;
                // Past the last order number the current one stays as read (the overflow is logged).
                if (next > kLastOrderNumber) TracciaErrore(AppError(6, QStringLiteral("Overflow")), oggetto, procedura);
                else rs.ProgressivoComanda = static_cast<qint32>(next);
            }
            // Just an administrator station starts the print counter again: 29999 is left alone,
            // 30000 goes back to 1 and has the print folder emptied. A Null counter counts as
            // nothing to do.
            if (st.administrator() && !stampe.isNull() && stampe.toLongLong() >= 30000) {
                uow.exec(QStringLiteral("UPDATE Progressivi SET Stampe = 1"));
                emptyPrints = true;
            }
        }
        uow.commit();
    });
    if (emptyPrints) {
        step([&] {
            QDir dir(platform::localPath(st.PathStampe));
            // Hidden and system files are listed too, subfolders are not. The first file that
            // cannot be deleted ends the step, and the files after it stay.
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (!dir.remove(name)) throw AppError(ErrNo::PermissionDenied, "Cannot delete " + dir.filePath(name));
        });
    }
    step([&] {
        const QString nonInUso = parolaChiave(QStringLiteral("Non in uso"));
        platform::UnitOfWork uow(dbZorid);
        storeKeywordDishesAsKeywords(uow);
        // Asked for once; afterwards the code moves on just when a dish was inserted. If the
        // second of three words already exists, the first and third get neighbouring codes and
        // none is skipped.
        QString code = nextDishCode(uow);
        for (const QString& w : keywordDishes()) {
            // The short name decides whether the dish exists, so a second start adds nothing.
            if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaPiatti WHERE NomeAbb = ?"), {w}).toLongLong() > 0)
                continue;
            // The word serves as both short name and Italian name, and the dish is given the
            // production centre for "Non in uso".
            uow.exec(QStringLiteral("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CentroProduzione) "
                                    "VALUES (?, ?, ?, ?)"),
                     {code, w, w, nonInUso});
            code = followingDishCode(code);
        }
        uow.commit();
    });
    rs.UsaCodaComandiTR = true;
    step([&] {
        if (!platform::folderExists(program + QStringLiteral("\\SbloccoTavoli")))
            platform::makeFolders(program + QStringLiteral("\\SbloccoTavoli"));
    });
    step([&] {
        // Variants of the day that no open order line still uses.
        platform::UnitOfWork uow(dbZorid);
        // The codes are collected and the query closed before anything is deleted from the same
        // table.
        QSqlQuery q = uow.query(QStringLiteral("SELECT DISTINCT CodVariante FROM TabellaVarianti"));
        QStringList codes;
        while (q.next())
            if (temporaryVariant(q.value(0).toString())) codes << q.value(0).toString();
        q.finish();
        for (const QString& code : codes) {
            // The order lines are searched by the code's number, the variants table by the code as
            // it was read. Variant 805 stays if any of the five columns of any order line holds
            // 805.
            const qint64 n = static_cast<qint64>(leadingNumber(code));
            if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE CodVariante = ? OR CodVariante2 = ? "
                                          "OR CodVariante3 = ? OR CodVariante4 = ? OR CodVariante5 = ?"),
                           {n, n, n, n, n})
                    .toLongLong() > 0)
                continue;
            uow.exec(QStringLiteral("DELETE FROM TabellaVarianti WHERE CodVariante = ?"), {code});
        }
        uow.commit();
    });
    step([&] { EliminaFileScaduti(program + QStringLiteral("\\Fatture-Ricevute"), true, 2, false); });
    step([&] { EliminaFileScaduti(st.PathBackup, false, 0, true); });
    step([&] { EliminaFileScaduti(program + QStringLiteral("\\Stampe"), false, 2, false); });
    step([&] {
        // Reservations of past days, whatever time of day they carry.
        dbZorid.exec(QStringLiteral("DELETE FROM TabellaPrenotazioni WHERE Data < ?"), {platform::now().date()});
    });
    step([&] {
        const QString setRun = st.PathDataBase + QStringLiteral("\\SetRun.INI");
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Sala FROM TabellaSale ORDER BY CodSala"));
        // The first room by CodSala is read whether or not the file exists, and its name is copied
        // before the query is closed.
        const bool room = q.next();
        const QString first = room ? q.value(0).toString() : QString();
        q.finish();
        // An existing SetRun.INI keeps its last room. The missing room is an error just when the
        // file has to be written.
        if (platform::fileExists(setRun)) return;
        if (!room) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
        ScriviIni(setRun, QStringLiteral("Stanza"), QStringLiteral("UltimaStanza"), first);
    });
    step([&] {
        const RestaurantSettings& z = restaurantSettings();
        // Compared in capitals, so "Vero" counts as VERO; an empty or other text in either setting
        // skips the recoding. When there are new members the call blocks for its pause and prints
        // their report within this step.
        if (z.gestioneTavoloSoci.toUpper() == QLatin1String("VERO") && z.soloCodice.toUpper() == QLatin1String("FALSO"))
            RicodificaClienti();
    });
    step([&] {
        // Calling an empty std::function would throw, and none is installed unless
        // setSplitArrayReset was called.
        if (splitArrayReset()) splitArrayReset()();
    });
    // Needs no unit of work, since the check for order lines and the deletion are one statement.
    step([&] {
        // Dishes made on the fly (real cost 9999) that no open order line still uses.
        dbZorid.exec(QStringLiteral("DELETE FROM TabellaPiatti WHERE CostoReale = 9999 AND NOT EXISTS "
                                    "(SELECT 1 FROM TabellaOrdiniCucina o WHERE o.CodPiatto = TabellaPiatti.CodPiatto)"));
    });
}

// Takings and history are flushed in separate steps, each between its own BloccaDb and SbloccaDb,
// so one does not hold the database for the other. The documents come last, outside both.
void resumeInterruptedRestaurantWork() {
    // Takings lines of closes kept before a station stopped, not yet in Saldi.ini.
    runStep(QStringLiteral("ModuloFUNZIONI"), QStringLiteral("flushTakingsLines"), [] {
        BloccaDb();
        flushTakingsLines();
        SbloccaDb();
    });
    // Order history kept by closes while the backup unit could not take it.
    runStep(QStringLiteral("ModuloFUNZIONI"), QStringLiteral("flushHistoryRows"), [] {
        BloccaDb();
        flushHistoryRows();
        SbloccaDb();
    });
    // Documents recorded by a station that stopped before it handed their sheets to the printer.
    printPendingDocuments();
}

namespace {
// The value is not read; what counts is its initialisation, which registers the hook before the
// start-up routine runs.
[[maybe_unused]] const bool ControlliRistoranteRegistered = registerStartupStep(&StartupHooks::ControlliRistorante, &ControlliRistorante);
}  // namespace
