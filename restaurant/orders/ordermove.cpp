/*
 * Moves an open order to another table by rewriting table and room in place, or joins two orders
 * by copying lines and deleting the source. Both write through underFlag, which wraps the
 * statements in one unit of work and tells by its result whether the commit was reached. Only then
 * do the plan mark and the notices follow, so a failure in those can't undo the change. The
 * notices start from moveNoticeGroups, and each group becomes a print file and a queue row.
 */
#include "restaurant/orders/ordermove.h"

#include "core/base/translation.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "printing/printrouter.h"
#include "restaurant/kitchen/printcounter.h"
#include "restaurant/kitchen/printqueue.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Errors are logged under the plan window of the station's layout.
QString planWindow() { return tablePlanFormName(); }

// The columns a joined line carries over from its source line.
const char* const kCopiedColumns =
    "CodPiatto, numpiattiordinati, numpiattiserviti, CodVariante, CodVariante2, CodVariante3, CodVariante4, "
    "CodVariante5, Uguale, alchilo, Peso, StatoPiatto, OrdinePiatto, PriceDinamico, IdentificativoPiatto, "
    "DaStampare, TempoAttesa, PriceManual";

// Both callers run this after their commit and ignore the step's result: the move or join still
// counts as done if the mark can't be written.
void markPlanMoved() {
    ScriviIni(settings::filePath(settings::File::RootStFisc), QStringLiteral("Ordine"), QStringLiteral("Spostato"),
              QStringLiteral("Vero"));
}

// Runs write inside one unit over the restaurant and order-terminal files, under the flag.
bool underFlag(const QString& procedure, const std::function<void(platform::UnitOfWork&)>& write) {
    BloccaDb();
    bool done = false;
    try {
        // The alias tarvo is the prefix the statements use for tables of the attached file. The
        // unit is local to the try block, so on an exception it is already destroyed when the
        // error is logged and the flag released.
        platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
        write(uow);
        uow.commit();
        done = true;
    } catch (...) {
        TracciaErrore(currentError(), planWindow(), procedure);
    }
    SbloccaDb();
    return done;
}

}  // namespace

qint16 moveNoticePort(const QString& virtualCom) {
    // "VIR:5" gives 5 + 10 = 15. The clamp comes before the cast because the result must fit a
    // qint16: 40000 becomes 32767 and a negative number 0.
    const double n = leadingNumber(virtualCom.mid(4)) + portBase(virtualCom).value_or(0);
    return static_cast<qint16>(std::clamp(n, 0.0, 32767.0));
}

QStringList moveNoticeLines(const QString& centre, const QString& fromRoom, const QString& fromLabel,
                            const QString& toRoom, const QString& toLabel) {
    // The words in the station's language; the end line is the print file's own marker.
    return {QStringLiteral("|C|B") + centre + QLatin1Char('-') + Traduci(QStringLiteral("Spostamento Tavolo")),
            QStringLiteral(" "),
            QStringLiteral("|C|D") + Traduci(QStringLiteral("Il Cliente della Sala:")) + QLatin1Char(' ') + fromRoom,
            QStringLiteral("|C|D") + Traduci(QStringLiteral("Al Tavolo:")) + QLatin1Char(' ') + fromLabel,
            QStringLiteral("|C|D ------ ") + Traduci(QString::fromUtf8("Si è spostato nella")) + QStringLiteral(" ---------- "),
            QStringLiteral("|C|B") + Traduci(QStringLiteral("Sala:")) + QLatin1Char(' ') + toRoom,
            QStringLiteral("|C|B") + Traduci(QStringLiteral("Tavolo:")) + QLatin1Char(' ') + toLabel,
            QStringLiteral("|N  "),
            QStringLiteral("Fine")};
}

// The inner joins drop lines whose dish isn't in TabellaPiatti or whose centre has no row in
// AreeProduzione. Grouping is by name, port and bridge together: three dishes of one centre give
// one notice, while a centre listed with two bridges gives two.
std::vector<MoveNoticeGroup> moveNoticeGroups(qint32 order) {
    std::vector<MoveNoticeGroup> out;
    QSqlQuery q = dbZorid.query(
        QStringLiteral("SELECT a.NameRpt, a.VirtualCom, a.Ponte FROM TabellaOrdiniCucina o "
                       "INNER JOIN TabellaPiatti p ON o.CodPiatto = p.CodPiatto "
                       "INNER JOIN AreeProduzione a ON p.CentroProduzione = a.NameRpt "
                       "WHERE o.NumOrdine = ? AND a.VirtualCom IS NOT NULL AND a.VirtualCom <> ' ' "
                       "GROUP BY a.NameRpt, a.VirtualCom, a.Ponte ORDER BY a.NameRpt, a.VirtualCom, a.Ponte"),
        {order});
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).isNull() ? 0 : q.value(2).toInt()});
    return out;
}

void ComunicaSpostamentoMORVIK(const std::vector<MoveNoticeGroup>& groups, const QString& fromLabel,
                               const QString& fromRoom, const QString& toLabel, const QString& toRoom) {
    const QString proc = QStringLiteral("ComunicaSpostamentoMorvik");
    try {
        for (const MoveNoticeGroup& g : groups) {
            const QString file = printFilePath(nextPrintNumber());
            // Mind the argument order: moveNoticeLines takes each room before its label, this
            // function each label before its room. All are strings, so the compiler won't notice a
            // swap.
            platform::writeLines(file, moveNoticeLines(g.centre, fromRoom, fromLabel, toRoom, toLabel));
            QueueRow row;
            row.codicetarvo240 = QStringLiteral("PRINTER");
            row.NumTavolo = static_cast<int>(std::clamp(leadingNumber(toLabel), 0.0, 2147483647.0));
            row.NomeFile = file;
            row.NumPorta = moveNoticePort(g.port);
            row.NumPonte = g.bridge;
            // The groups after a failed one get no notice, though the file for the failed one is
            // already written.
            if (!queuePrintJob(CommandQueue::Target::Shared, row, planWindow(), proc)) return;
            platform::sleepBlocking(60);
        }
    } catch (...) {
        TracciaErrore(currentError(), planWindow(), proc);
    }
}

bool moveOpenOrder(const PlanTable& from, const PlanTable& to, qint32 order) {
    const bool moved = underFlag(QStringLiteral("cmdSpostaOrdine_Click()"), [&](platform::UnitOfWork& uow) {
        // One list serves all four updates, so each must keep its placeholders in this order: new
        // table, new room, old table, old room.
        const QVariantList p{to.code, to.room, from.code, from.room};
        uow.exec(QStringLiteral("UPDATE TabellaTavoloCamerieri SET CodTavolo = ?, Sala = ? WHERE CodTavolo = ? AND Sala = ?"), p);
        uow.exec(QStringLiteral("UPDATE TabellaPrenotazioni SET CodTavolo = ?, Sala = ? WHERE CodTavolo = ? AND Sala = ? "
                                "AND occpren <> 0 AND Ordine <> 0"),
                 p);
        uow.exec(QStringLiteral("UPDATE AvvisoComanda SET CodTavolo = ?, Sala = ? WHERE CodTavolo = ? AND Sala = ?"), p);
        uow.exec(QStringLiteral("UPDATE tarvo.TavoliAttivi SET NumeroTavolo = ?, Sala = ? WHERE NumeroTavolo = ? AND Sala = ?"), p);
    });
    if (!moved) return false;
    runStep(planWindow(), QStringLiteral("cmdSpostaOrdine_Click()"), [] { markPlanMoved(); });
    std::vector<MoveNoticeGroup> groups;
    // The updates leave the order's lines under the same number, so they can still be read after
    // the commit. If this read fails the list stays empty, no notice goes out, and the move is
    // still reported as done.
    runStep(planWindow(), QStringLiteral("ComunicaSpostamentoMorvik"), [&] { groups = moveNoticeGroups(order); });
    ComunicaSpostamentoMORVIK(groups, from.label, from.room, to.label, to.room);
    return true;
}

bool joinOpenOrders(const PlanTable& from, const PlanTable& to, qint32 fromOrder, qint32 toOrder) {
    const QString proc = QStringLiteral("MergeComanda");
    // Joining an order to itself would first double its lines and then delete them all with the
    // source. Room names are compared ignoring case, so "sala 1" and "Sala 1" with the same code
    // count as one table.
    if (fromOrder == toOrder || (from.code == to.code && from.room.compare(to.room, Qt::CaseInsensitive) == 0)) {
        TracciaErrore(AppError(5, QStringLiteral("Source and target are the same order")), planWindow(), proc);
        return false;
    }
    std::vector<MoveNoticeGroup> groups;
    // Read before the join because the source lines are gone afterwards; a failure here stops the
    // join before anything is written.
    if (!runStep(planWindow(), QStringLiteral("ComunicaSpostamentoMorvik"), [&] { groups = moveNoticeGroups(fromOrder); })) return false;
    const QString columns = QString::fromLatin1(kCopiedColumns);
    const bool joined = underFlag(proc, [&](platform::UnitOfWork& uow) {
        // Both %1 marks receive the same column list, so values and columns stay paired. The first
        // parameter puts the target's number on the copies, and rowid order keeps the lines in
        // their stored sequence.
        uow.exec(QStringLiteral("INSERT INTO TabellaOrdiniCucina (NumOrdine, %1) SELECT ?, %1 FROM TabellaOrdiniCucina "
                                "WHERE NumOrdine = ? ORDER BY rowid")
                     .arg(columns),
                 {toOrder, fromOrder});
        // The joined order serves the guests of both tables: its covers are theirs together.
        uow.exec(QStringLiteral("UPDATE TabellaTavoloCamerieri SET NumCoperti = COALESCE(NumCoperti, 0) + COALESCE((SELECT "
                                "SUM(COALESCE(NumCoperti, 0)) FROM TabellaTavoloCamerieri WHERE NumOrdine = ?), 0) WHERE NumOrdine = ?"),
                 {fromOrder, toOrder});
        // This has to come last, since the copy and the cover sum both read the source rows. With
        // 4 covers at the target and 2 at the source, the target already holds 6 by now.
        deleteOpenOrderRows(uow, fromOrder, from.code, QStringLiteral("tarvo"));
    });
    if (!joined) return false;
    ComunicaSpostamentoMORVIK(groups, from.label, from.room, to.label, to.room);
    runStep(planWindow(), proc, [] { markPlanMoved(); });
    return true;
}
