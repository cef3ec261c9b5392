#include "masterdata/inventoryatdate.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "masterdata/stockledger.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

std::vector<RecordTotaleProdotto> g_totals;
InventoryItemFilter g_filter;

bool defaultFilter(int i) {
    const RecordProdottoRam& r = ProdottiRam()[i];
    return r.IdMagazzino == 0 && r.CodReparto != 0;
}

void resetInventoryState() {
    g_totals.clear();
    g_filter = nullptr;
}

[[maybe_unused]] const bool registered = registerStateReset(&resetInventoryState);

const QString kObj = QStringLiteral("Mod. funzioni");

QDateTime midnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A goods movement of the period: a load (MovimentiCarico) or a stock exit (MovimentiScarico),
// whose quantity is what it took out (negative: came back).
struct Load {
    qint64 id = 0;
    QString barcode, tipo, stato;
    double q = 0;
    platform::Currency p;
    int warehouse = 0;
    bool exit = false;
    LoadKind kind = LoadKind::Other;
    QString arrival;  // a transfer's: the item its goods arrived at (empty: they left every warehouse)
    bool toCentral() const { return stato.mid(3).compare(parolaChiave("Magazzino centrale"), Qt::CaseInsensitive) == 0; }
};

// The loads and the exits dated from..to (whole days, to open when invalid) in one read, in the
// order they were booked (newest first when asked); each side is read by its date's index.
std::vector<Load> loads(const QDate& from, const QDate& to, bool newestFirst, const QString& proc) {
    std::vector<Load> out;
    QString period = QStringLiteral("DataCarico >= ?");
    QVariantList bounds{midnight(from)};
    if (to.isValid()) {
        period += QStringLiteral(" AND DataCarico < ?");
        bounds << midnight(to.addDays(1));
    }
    const QString columns = QStringLiteral("ID, CodBarre, TipoDocumento, Stato, Quantità, PrezzoAcquisto, IdMagazzino, Causale, DataCarico, OraCarico");
    QString sql = QStringLiteral("SELECT 0 AS Uscita, %1 FROM MovimentiCarico WHERE %2 UNION ALL SELECT 1, %1 FROM MovimentiScarico WHERE %2")
                      .arg(columns, period);
    sql += newestFirst ? QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, Uscita DESC, ID DESC")
                       : QStringLiteral(" ORDER BY DataCarico, OraCarico, Uscita, ID");
    QSqlQuery q = DbPuntoCassa.query(sql, bounds + bounds);
    TransferDestinations destinations;
    while (q.next()) {
        Load l;
        l.exit = q.value(0).toInt() == 1;
        l.id = q.value(1).toLongLong();
        l.barcode = q.value(2).toString();
        if (l.exit && l.barcode.isEmpty()) continue;  // a till's discount line moves no goods
        l.tipo = q.value(3).toString();
        l.stato = q.value(4).toString();
        l.warehouse = q.value(7).toInt();
        // An empty number is a failing step of that movement: logged, the movement left out.
        if (q.value(5).isNull() || (!l.exit && q.value(6).isNull())) {
            TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: load ") + QString::number(l.id)), kObj, proc);
            continue;
        }
        l.q = l.exit ? exitQuantity(q.value(5).toDouble(), l.tipo) : q.value(5).toDouble();
        l.p = ram::money(q.value(6));
        l.kind = l.exit ? LoadKind::Other : loadKind(l.tipo, q.value(8).toString());
        if (l.kind == LoadKind::Transfer) l.arrival = destinations.barcode(l.barcode, l.warehouse, l.stato);
        out.push_back(l);
    }
    q.finish();
    // The dishes a table's close took out of stock: exits like the others, and an exit leaves the
    // cost as it is, so where they stand among the day's movements changes no figure.
    eachDishExit(period.replace(QStringLiteral("DataCarico"), QStringLiteral("Data")), bounds, [&](const QString& barcode, double quantity, platform::Currency cost) {
        Load l;
        l.exit = true;
        l.barcode = barcode;
        l.q = quantity;
        l.p = cost;
        out.push_back(l);
    });
    return out;
}

// The entry of a barcode's product; nothing for a barcode not in memory.
RecordTotaleProdotto* entryOf(const QString& barcode) {
    if (barcode.isEmpty()) return nullptr;
    const int i = cercacampoprodotti(barcode, 0);
    if (i == 0) return nullptr;
    ram::checkIndex(i, static_cast<qsizetype>(g_totals.size()));
    return &g_totals[i];
}

platform::Currency average(const QString& barcode, platform::Currency price, double quantity) {
    return CalcolaPrezzoMedioInventario(barcode, price, quantity, g_totals);
}

enum class Choice { Found, None, Failed };

// The inventory chosen for date: newest on or before it (strict: before it); its id and day.
// A failed read is logged under proc.
Choice chooseInventory(const QDate& date, bool strict, const QString& proc, QVariant& id, QDate& day) {
    Choice c = Choice::None;
    if (!runStep(kObj, proc, [&] {
            QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdInventario, DataInventario FROM ListaInventari WHERE DataInventario < ? "
                                                              "ORDER BY DataInventario DESC, IdInventario DESC"),
                                               {midnight(strict ? date : date.addDays(1))});
            if (!q.next()) return;
            id = q.value(0);
            day = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
            c = Choice::Found;
        }))
        return Choice::Failed;
    return c;
}

// Start values of entries 1..n; the entries 0 and n+1 stay blank.
void rebuild(const std::function<void(RecordTotaleProdotto&, const RecordProdottoRam&)>& start) {
    const ProductTable& t = ProdottiRam();
    g_totals.assign(2, RecordTotaleProdotto{});
    for (int i = 1; i <= t.ubound(); ++i) {
        RecordTotaleProdotto& e = g_totals[i];
        e = RecordTotaleProdotto{};
        e.IdMagazzino = t[i].IdMagazzino;
        e.UnitaMisura = t[i].UnitaMisura;
        if (start) start(e, t[i]);
        g_totals.emplace_back();
    }
}

// The inventory's lines onto the entries of their products (those the test accepts); an empty
// value leaves its field as it was.
void takeInventory(const QVariant& id, const std::function<bool(int i, const QVariant& quantita)>& take) {
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT BarCode, Quantità, Costo, PrezzoVendita FROM InventarioProdotti WHERE IdInventario = ? ORDER BY rowid"), {id});
    while (q.next()) {
        const int i = cercacampoprodotti(q.value(0).toString(), 0);
        if (i == 0 || i >= static_cast<int>(g_totals.size()) || (take && !take(i, q.value(1)))) continue;
        RecordTotaleProdotto& e = g_totals[i];
        if (!q.value(1).isNull()) e.Quantita = q.value(1).toDouble();
        if (!q.value(2).isNull()) e.Costo = ram::money(q.value(2));
        if (!q.value(3).isNull()) e.PrezzoVendita = ram::money(q.value(3));
    }
}

}  // namespace

std::vector<RecordTotaleProdotto>& VettoreTotaliProdotti() { return g_totals; }

void setStockFilter(InventoryItemFilter filter) { g_filter = std::move(filter); }

bool FiltraRichieste(int indice) { return g_filter ? g_filter(indice) : defaultFilter(indice); }

void AzzeraVettoreTotaliProdotti() { rebuild({}); }

void CaricaInventarioMagazzinoDesc(const QDate& data) {
    const QString proc = QStringLiteral("CaricaInventarioMagazzinoDesc");
    if (!runStep(kObj, proc, [] {
            rebuild([](RecordTotaleProdotto& e, const RecordProdottoRam& r) {
                e.Quantita = r.Quantita;
                e.Costo = r.Costo;
                e.PrezzoVendita = r.Prezzo1;
            });
        }))
        return;
    std::vector<Load> all;
    runStep(kObj, proc, [&] { all = loads(data, QDate(), true, proc); });
    for (const Load& l : all)
        runStep(kObj, proc, [&] {
            if (l.kind == LoadKind::Transfer) {
                // Back where the goods left, out of where they arrived, each at the transfer's price.
                if (RecordTotaleProdotto* from = entryOf(l.barcode)) {
                    from->Costo = average(l.barcode, l.p, l.q);
                    from->Quantita += l.q;
                }
                if (RecordTotaleProdotto* to = entryOf(l.arrival)) {
                    to->Costo = average(l.arrival, l.p, -l.q);
                    to->Quantita -= l.q;
                }
                return;
            }
            const int i = cercacampoprodotti(l.barcode, 0);
            if (i == 0) return;
            ram::checkIndex(i, static_cast<qsizetype>(g_totals.size()));
            RecordTotaleProdotto& e = g_totals[i];
            const LoadKind k = l.kind;
            if (l.exit) {
                e.Quantita += l.q;  // left at the average cost: the cost stays
            } else if (k == LoadKind::Purchase) {
                e.Costo = average(l.barcode, l.p, -l.q);
                e.Quantita -= l.q;
            } else if (k == LoadKind::CreditNote) {
                e.Costo = average(l.barcode, l.p, l.q);
                e.Quantita += l.q;
            }
        });
}

void CaricaInventarioMagazzino(const QDate& data) {
    const QString proc = QStringLiteral("CaricaInventarioMagazzino");
    QVariant id;
    QDate since;
    const Choice found = chooseInventory(data, false, proc, id, since);
    if (found == Choice::Failed) return;
    if (found == Choice::None) {
        showFlashNotice(QStringLiteral("Inventario non trovato"));
        CaricaInventarioMagazzinoDesc(data);
        return;
    }
    if (!runStep(kObj, proc, [] { AzzeraVettoreTotaliProdotti(); })) return;
    // A line is taken when its product has a department and the line a quantity.
    runStep(kObj, proc, [&] {
        takeInventory(id, [](int i, const QVariant& quantita) { return ProdottiRam()[i].CodReparto > 0 && !quantita.isNull(); });
    });
    if (since == data) return;

    std::vector<Load> all;
    runStep(kObj, proc, [&] { all = loads(since, data, false, proc); });
    for (const Load& l : all)
        runStep(kObj, proc, [&] {
            if (l.kind == LoadKind::Transfer) {
                // Out where the goods left, in where they arrived, each at the transfer's price.
                if (RecordTotaleProdotto* from = entryOf(l.barcode)) {
                    from->Costo = average(l.barcode, l.p, -l.q);
                    from->Quantita -= l.q;
                }
                if (RecordTotaleProdotto* to = entryOf(l.arrival)) {
                    to->Costo = average(l.arrival, l.p, l.q);
                    to->Quantita += l.q;
                }
                return;
            }
            const int i = cercacampoprodotti(l.barcode, 0);
            if (i == 0) return;
            ram::checkIndex(i, static_cast<qsizetype>(g_totals.size()));
            RecordTotaleProdotto& e = g_totals[i];
            if (l.exit) {
                e.Quantita -= l.q;
                return;
            }
            switch (l.kind) {
            case LoadKind::Transfer: break;  // above
            case LoadKind::CreditNote:
                e.Costo = average(l.barcode, l.p, -l.q);
                e.Quantita -= l.q;
                break;
            case LoadKind::Purchase:
                e.Costo = average(l.barcode, l.p, l.q);
                e.Quantita += l.q;
                break;
            case LoadKind::Other:
                break;
            }
        });

    // Spread the difference to the stock value over the filtered products.
    runStep(kObj, proc, [&] {
        const int n = ProdottiRam().ubound();
        double sq = 0;
        platform::Currency sv;
        for (int i = 1; i <= n; ++i)
            if (FiltraRichieste(i)) {
                sq += g_totals[i].Quantita;
                sv += g_totals[i].Costo * g_totals[i].Quantita;
            }
        // Each unit of the filtered stock takes an equal share of the difference.
        const platform::Currency d = CalcolaFinalStock(data, &FiltraRichieste) - sv;
        if (sq == 0) return;
        for (int i = 1; i <= n; ++i) {
            RecordTotaleProdotto& e = g_totals[i];
            if (FiltraRichieste(i) && e.Quantita != 0) e.Costo += d / sq;
        }
    });
}

void RicalcolaPrezziDaInventario(const QDate& data) {
    const QString proc = QStringLiteral("CaricaInventarioMagazzino");
    QVariant id;
    QDate since;
    const Choice found = chooseInventory(data, true, proc, id, since);
    if (found == Choice::Failed) return;
    if (found == Choice::None) {
        MsgBox(QStringLiteral("Non trovato inventario"));
        return;
    }
    runStep(kObj, proc, [] {
        rebuild([](RecordTotaleProdotto& e, const RecordProdottoRam& r) {
            e.Costo = r.Costo;
            e.PrezzoVendita = r.Prezzo1;
        });
    });
    runStep(kObj, proc, [&] { takeInventory(id, {}); });

    std::vector<Load> all;
    runStep(kObj, proc, [&] { all = loads(since, data, false, proc); });
    for (const Load& l : all) {
        if (l.exit) continue;  // the goods loads alone are replayed: a sale weighs no later purchase
        const int i = cercacampoprodotti(l.barcode, 0);
        if (i == 0 || i >= static_cast<int>(g_totals.size())) continue;
        RecordTotaleProdotto& e = g_totals[i];
        const LoadKind k = l.kind;
        bool writePrice = false;
        runStep(kObj, proc, [&] {
            if (k == LoadKind::Transfer) {
                // Moved at the running cost, which it leaves as it was: a requisition that takes the
                // whole stock away would otherwise average to nothing and cost the item 0.
                e.Quantita += l.toCentral() ? l.q : -l.q;
                writePrice = true;
            } else if (k == LoadKind::CreditNote) {
                e.Costo = average(l.barcode, l.p, -l.q);
                e.Quantita -= l.q;
            } else if (k == LoadKind::Purchase) {
                e.Costo = average(l.barcode, l.p, l.q);
                e.Quantita += l.q;
            }
        });
        if (k == LoadKind::Other) MsgBox(ProdottiRam()[i].Descrizione + u' ' + l.tipo);
        if (writePrice)
            runStep(kObj, proc, [&] { DbPuntoCassa.exec(QStringLiteral("UPDATE MovimentiCarico SET PrezzoAcquisto = ? WHERE ID = ?"), {QVariant::fromValue(e.Costo), l.id}); });
        IndiceProdottoCorrente = i;
        RegistraQtaCosto(ProdottiRam()[i].BarCode, 0, e.Costo);
    }
    MsgBox(QStringLiteral("Finito"));
}
