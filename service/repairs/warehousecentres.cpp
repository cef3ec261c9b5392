/*
 * Rebuilds the stock items of the cost centres from the stored requisition movements. The
 * movements are read first, then the centres' items are deleted, the in-memory product table is
 * reloaded and each movement is replayed through a StockLedger, oldest first. Deletion and replay
 * share one unit of work, so a failure brings the old items back. generaCentri asks and reports
 * around this; ricalcolaRequisition stands apart and only starts the price recalculation for
 * today.
 */
#include "service/repairs/warehousecentres.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/inventoryatdate.h"
#include "masterdata/products.h"
#include "masterdata/stockledger.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/warehouses.h"

#include <QSqlQuery>
#include <vector>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");
constexpr int kMenuWarehouse = 100;  // the restaurant menu's items, not a cost centre

// The barcode is the one stored in the movement; the destination is still a name and is resolved
// during the replay.
struct Requisition {
    QString destination, barcode;
    qint32 source = 0;
    double quantity = 0;
    platform::Currency price;
};

QString twoDigits(int id) { return QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')); }

// Matches the document kind in either of its keyword variants, whatever the case. The order
// matters, since each average cost builds on the movement before.
std::vector<Requisition> requisitions() {
    std::vector<Requisition> out;
    QSqlQuery q = DbPuntoCassa.query(QString::fromUtf8("SELECT Stato, CodBarre, IdMagazzino, Quantità, PrezzoAcquisto FROM MovimentiCarico "
                                                       "WHERE upper(TipoDocumento) IN (upper(?), upper(?)) ORDER BY DataCarico, OraCarico, ID"),
                                     keywordVariants(QStringLiteral("Requisizione")));
    while (q.next())
        out.push_back({q.value(0).toString().remove(QStringLiteral("-->")), q.value(1).toString(), q.value(2).toInt(), q.value(3).toDouble(),
                       platform::Currency::fromVariant(q.value(4))});
    return out;
}

void replay(StockLedger& ledger, const Requisition& r, int destination, bool toCentral) {
    if (toCentral) {
        // A return: the centre's item gives back what it holds; an item it never had holds nothing.
        const int moved = ledger.find(r.barcode);
        // With 5 held, a return of 3 leaves 2, while a return of 6 is left out whole.
        if (!moved || ledger.record(moved).Quantita < r.quantity) return;
        ledger.RegistraQtaCosto(r.barcode, -r.quantity, ledger.CalcolaPrezzoMedio(r.barcode, r.price, -r.quantity));
        return;
    }
    // Centre 3 and barcode "800123" give "03800123", the centre's own item.
    const QString target = twoDigits(destination) + r.barcode;
    if (!ledger.find(target)) {
        const int article = ledger.find(r.barcode);
        if (!article) return;  // nothing to copy the centre's item from
        // Copied with no quantity and no cost, since the line below books both.
        ledger.CopiaProdottoMagazzino(article, destination, 0, 0, r.source);
    }
    ledger.RegistraQtaCosto(target, r.quantity, ledger.CalcolaPrezzoMedio(target, r.price, r.quantity));
}

}  // namespace

CentresRegeneration regenerateCentres() {
    CentresRegeneration result;
    const std::vector<Requisition> rows = requisitions();
    const QString central = parolaChiave(QStringLiteral("Magazzino centrale"));
    try {
        platform::UnitOfWork uow(DbBar);
        // Prodotti goes first: its rows are found through the barcodes in Magazzino, which the
        // next statement deletes.
        uow.exec(QStringLiteral("DELETE FROM Prodotti WHERE BarCodeField IN (SELECT BarCode FROM Magazzino WHERE IdMagazzino > 0 "
                                "AND IdMagazzino <> ?)"),
                 {kMenuWarehouse});
        uow.exec(QStringLiteral("DELETE FROM Magazzino WHERE IdMagazzino > 0 AND IdMagazzino <> ?"), {kMenuWarehouse});
        // DbBar's own handle is the unit's connection: the reload sees the items as deleted. The
        // reload logs its failures and goes on; the replay must not run on a table it left short.
        NumeroErrore = 0;
        CaricaMagazzinoRAM();
        if (NumeroErrore != 0) throw AppError(NumeroErrore, QStringLiteral("In-memory product table not reloaded"));
        StockLedger ledger(uow);
        for (const Requisition& r : rows) {
            // The central warehouse is recognised by name and takes id 0, without the lookup.
            const bool toCentral = r.destination.compare(central, Qt::CaseInsensitive) == 0;
            const int destination = toCentral ? 0 : CercaNomeMagazzino(r.destination);
            if (destination < 0) {
                if (!result.unknown.contains(r.destination)) result.unknown << r.destination;
                continue;
            }
            replay(ledger, r, destination, toCentral);
            // Counts rows handed to replay, including those it leaves without booking.
            ++result.replayed;
        }
        ledger.commit();
    } catch (...) {
        // The error is kept before the reload, which may meet errors of its own. The unit ended
        // with the try block, so the reload brings memory back in line with the restored items.
        const AppError e = currentError();
        runStep(kName, QStringLiteral("CmdGeneraStock_Click"), [] { CaricaMagazzinoRAM(); });
        throw e;
    }
    return result;
}

bool generaCentri() {
    if (NewMsgBox(QStringLiteral("Vuoi procedere con rigenerazioni centri multimagazzino?"), 4) != QLatin1String("6")) return false;
    CentresRegeneration result;
    // After a failure result stays empty, so no unknown names are shown, only the closing message.
    const bool done = runStep(kName, QStringLiteral("CmdGeneraStock_Click"), [&] { result = regenerateCentres(); });
    for (const QString& name : std::as_const(result.unknown)) MsgBox(translatePiece(QStringLiteral("errore: ")) + name);
    NewMsgBox(done ? QStringLiteral("Operazione terminata") : QStringLiteral("Operazione non completata: vedere il registro errori."), 0);
    return done;
}

// Runs at once and shows nothing of its own: the recalculation tells what it could not find.
bool ricalcolaRequisition() {
    return runStep(kName, QStringLiteral("CmdRicalcolaRequisition_Click"), [] { RicalcolaPrezziDaInventario(platform::now().date()); });
}
