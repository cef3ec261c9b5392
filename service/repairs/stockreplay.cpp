/*
 * Replays the rows of two lists day by day, loads before requisitions, in one of two ways.
 * generaRequisizioni books each row as new documents and stock changes in a unit of work of its
 * own, with RunState telling the next row whether the document header is already written.
 * calibraCostoMedio books no goods: it fills the shared totals vector from a stored inventory,
 * then lets each row start from the cost the row before left there. Row order therefore decides
 * the result in both. A failing row is logged and passed over while booking, but ends a
 * calibration.
 */
#include "service/repairs/stockreplay.h"

#include "core/base/translation.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/averagecost.h"
#include "masterdata/inventoryatdate.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "masterdata/stockledger.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "warehouse/warehouses.h"

#include <QFile>
#include <QSqlQuery>
#include <cmath>
#include <functional>

namespace {

const QString kName = QStringLiteral("AggiornaArchivio");

double number(const QString& text) { return FormattaNumero(text, false); }
// Whether an amount shows as zero at the cent (a half cent away from zero does not).
bool zeroAtCents(platform::Currency v) {
    // The comparisons are strict on both sides: 0.0049 and -0.0049 count as zero, 0.005 and -0.005
    // do not.
    const platform::Currency half = platform::Currency::fromText(QStringLiteral("0.005"));
    return v < half && v > platform::Currency() - half;
}
// A warehouse id with at least two digits; an unknown one (-1) reads "-01".
QString twoDigits(int id) {
    // The sign is set apart because a width of 2 is already filled by "-1" and would get no zero.
    // 3 gives "03", 12 gives "12", 120 stays "120".
    return id < 0 ? QLatin1Char('-') + QStringLiteral("%1").arg(-id, 2, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'));
}
QString timeOfDay() { return platform::now().time().toString(QStringLiteral("HH:mm:ss")); }

QDate lineDate(const ListItem& row) { return readRegionalDate(row.SubItems(5).trimmed()); }

// Source is where the goods leave, target where they arrive. A negative id means the name was not
// found; the callers decide what follows from that.
struct Warehouses {
    qint16 source = -1, target = -1;
    QString targetName;
};
// The two warehouses of a requisition line and whether both exist.
Warehouses warehousesOf(const ListItem& row, bool automatic) {
    const QString central = parolaChiave(QStringLiteral("Magazzino centrale"));
    const QString line = row.SubItems(3);
    Warehouses w;
    // A requisition row names one warehouse only; the other end is the central one. With automatic
    // the goods go from the central warehouse to the named one, without it from the named one back
    // to the central.
    const QString sourceName = automatic ? central : line;
    w.targetName = automatic ? line : central;
    w.source = CercaNomeMagazzino(sourceName);
    w.target = CercaNomeMagazzino(w.targetName);
    return w;
}

// Returns nothing, so that a row can be told and left in one statement: return notFound(...).
void notFound(const QString& text) { MsgBox(text); }

// ---- Regeneration ----------------------------------------------------------------------------

struct RunState {
    // Set by the day loop before any row is booked; every date written for a row comes from here,
    // while the times are those of the run.
    QDate day;
    // Compared with the row at hand to write one header per run of equal numbers: rows A, A, B
    // write two headers. Rows of one document must therefore stand next to each other.
    QString lastDocument;
};

// Supplier is 0 for a requisition, which has none.
void insertHeader(platform::UnitOfWork& uow, const QDate& day, const QString& description, const QString& number,
                  const QString& kind, qint32 supplier) {
    uow.exec(QStringLiteral("INSERT INTO st.ListaCarichiRequisizioni (DataDocumento, Ora, Descrizione, NumDocumento, TipoDocumento, "
                            "Note, CodFornitore, CodCliente, CodAgente) VALUES (?, ?, ?, ?, ?, '', ?, 0, 0)"),
             {day, timeOfDay(), description, number, kind, supplier});
}

// The day fills the load, document and expiry dates alike, and state goes into both Stato and
// Causale. The stock argument is the quantity before this movement, not after it. The values are
// bound by position, so a column added to the statement needs its value at the same place in the
// list.
void insertMovement(platform::UnitOfWork& uow, const QString& barcode, qint32 warehouse, const QDate& day, const QString& number,
                    const QString& kind, const QString& state, double quantity, platform::Currency price, double stock,
                    const RecordProdottoRam& product, qint32 supplier) {
    uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (CodBarre, IdMagazzino, DataCarico, DataDocumento, DataScadenza, OraCarico, "
                            "NumDocumento, TipoDocumento, Stato, Causale, Quantità, PrezzoAcquisto, Giacenza, um, PrezzoVendita, "
                            "CodFornitore, CodCliente, NumOrdineFornitore, NumOrdineCliente, IdOrdine, NumColli, TipoImballaggio, "
                            "NumLotto, Note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 1, '', '', '')"),
             {barcode, warehouse, day, day, day, timeOfDay(), number, kind, state, state, quantity, QVariant::fromValue(price), stock,
              product.UnitaMisura, QVariant::fromValue(product.Prezzo1), supplier});
}

// Product and supplier are looked up before the unit opens, so an unknown name costs no database
// work. Inside the unit come header, supplier price list, stock with cost, purchase history and
// movement, which are kept together or not at all.
void bookLoad(const ListItem& row, RunState& run) {
    const QString description = row.Text.trimmed();
    const int index = cercacampoprodotti(description, 3);
    // The search mode 3 goes with a description; the calibration passes 0 to search by barcode.
    // Zero or less means no such product.
    if (index <= 0) return notFound(Traduci(QStringLiteral("prodotto non trovato: %1")).arg(description));
    QString supplierName = row.SubItems(3);
    const int s = CercaNomeFornitoreRam(supplierName);
    if (s <= 0) return notFound(translatePiece(QStringLiteral("fornitore non trovato: ")) + supplierName);
    const RecordFornitoreRam supplier = VettoreFornitori()[size_t(s)];
    const platform::Currency price = amountFromText(row.SubItems(1));
    const double quantity = number(row.SubItems(2));
    // The supplier's name keeps equal numbers of different suppliers apart. The cut to 50 applies
    // to the whole text, and quotes become blanks: "123" from "L'Orto" gives "123-L Orto".
    const QString document = (row.SubItems(4) + QLatin1Char('-') + QString(supplier.Descrizione).replace('\'', ' ')).left(50);
    // The kind, the state and the header's description are the keywords, the same in every language.
    const QString load = QStringLiteral("Carico");
    const QString invoice = QStringLiteral("Fattura");

    // One unit spans three databases: tables with the prefix st belong to DbStoricoCassa, the
    // ledger works on bar, and MovimentiCarico is written without a prefix.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("st")}});
    StockLedger ledger(uow, QStringLiteral("bar"));
    // A copy, taken before the stock changes; the price list row below stores this earlier
    // quantity.
    const RecordProdottoRam before = ledger.record(index);
    if (document != run.lastDocument) insertHeader(uow, run.day, load, document, invoice, supplier.Codice);
    // Added only when this supplier has no row for the barcode; an existing row keeps its price.
    if (!uow.scalar(QStringLiteral("SELECT COUNT(*) FROM st.ProdottiFornitori WHERE BarCode = ? AND CodFornitore = ?"),
                    {before.BarCode, supplier.Codice})
             .toInt())
        uow.exec(QStringLiteral("INSERT INTO st.ProdottiFornitori (CodFornitore, PrezzoAcquisto, BarCode, um, Giacenza, CodProdFor) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {supplier.Codice, QVariant::fromValue(price), before.BarCode, before.UnitaMisura, before.Quantita, before.CodProdottoFornitore});
    // The new average must be known first, because RegistraQtaCosto stores quantity and cost in
    // one call.
    const platform::Currency cost = ledger.CalcolaPrezzoMedio(before.BarCode, price, quantity);
    if (!ledger.RegistraQtaCosto(before.BarCode, quantity, cost)) return;  // told by the ledger; nothing booked
    // Read again so that the purchase history gets the quantity and cost after the load.
    const RecordProdottoRam after = ledger.record(index);
    uow.exec(QStringLiteral("INSERT INTO st.StoricoAcquisti (DataAcquisto, NumDocumento, CodiceFornitore, CodiceCliente, BarCode, um, "
                            "QtaAcquisto, PrezzoAcquisto, PrezzoRiferimento, GiacenzaAttuale) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
             {run.day, document, supplier.Codice, after.BarCode, after.UnitaMisura, quantity, QVariant::fromValue(price), after.Costo.toDouble(),
              after.Quantita});
    // Takes the load off again to get the stock before it: 10 in stock and 5 loaded give 15
    // afterwards, and 15 - 5 = 10 is stored here, while the history row above holds 15.
    insertMovement(uow, after.BarCode, 0, run.day, document, invoice, load, quantity, price, after.Quantita - quantity, after,
                   supplier.Codice);
    ledger.commit();
    // Set only after the commit. Had a row failed halfway, its header would be gone too, and the
    // next row of the same document must write it.
    run.lastDocument = document;
}

// All checks come before the unit opens, so a refused row leaves no trace in the databases. The
// copies must exist before the move, and the move comes before its movement row.
void bookRequisition(const ListItem& row, bool automatic, RunState& run) {
    const QString description = row.Text.trimmed();
    const int index = cercacampoprodotti(description, 3);
    if (index <= 0) return notFound(Traduci(QStringLiteral("prodotto non trovato: %1")).arg(description));
    // A copy, so that its quantity is still the one before the move when the movement row is
    // written at the end.
    const RecordProdottoRam product = ProdottiRam()[index];
    const double quantity = number(row.SubItems(2));
    // The product's cost, or the list's price where it has none: one figure for the copies, the
    // move and its movement row.
    const platform::Currency price = zeroAtCents(product.Costo) ? amountFromText(row.SubItems(1)) : product.Costo;
    const QString kind = storedKind(row.SubItems(6));  // the list shows the station's word
    const QString document = row.SubItems(4);
    const Warehouses w = warehousesOf(row, automatic);
    if (w.source < 0 || w.target < 0) return notFound(translatePiece(QStringLiteral("Centro non trovato: ")));
    // Source 3 and barcode "800123" give "03800123". calibraCostoMedio builds the barcode in the
    // same way to find this movement again; change both together.
    const QString movementBarcode = automatic ? product.BarCode : twoDigits(w.source) + product.BarCode;
    // Taking exactly what is there is allowed: with 5 in stock a request for 5 passes, one for 6
    // goes to the text file only.
    if (product.Quantita - quantity < 0) {
        platform::appendLine(station().programFolder + QStringLiteral("\\Drovese.txt"),
                             document + QStringLiteral(" - ") + row.SubItems(5) + QStringLiteral(" - ") + product.Descrizione +
                                 QString::fromUtf8(" Qtà load: ") + regionalNumberText(quantity) + QString::fromUtf8(" Qtà Attuale: ") +
                                 regionalNumberText(product.Quantita) + QStringLiteral(" Costo: ") + amountRegionalText(price) +
                                 QStringLiteral(" - ") + w.targetName);
        return;
    }
    // The destination is kept in the movement's state behind an arrow; regenerateCentres strips
    // the arrow and looks the warehouse up by the name left.
    const QString state = QStringLiteral("-->") + storedWarehouseName(w.targetName);

    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("st")}});
    StockLedger ledger(uow, QStringLiteral("bar"));
    // The warehouse copies the move needs, made empty: the move itself books the quantity.
    for (qint16 id : {w.source, w.target}) {
        // Warehouse 0 holds the product under its plain barcode and needs no prefixed copy.
        if (id == 0) continue;
        if (!ledger.find(twoDigits(id) + product.BarCode)) ledger.CopiaProdottoMagazzino(index, id, 0, price, 0);
    }
    ledger.RequisisciProdotto(w.source, w.target, index, quantity, price);
    if (document != run.lastDocument) insertHeader(uow, run.day, QStringLiteral("Requisizione"), document, kind, 0);
    insertMovement(uow, movementBarcode, w.source, run.day, document, kind, state, quantity, price, product.Quantita, product,
                   product.CodFornitore);
    ledger.commit();
    run.lastDocument = document;
}

// Each row of the list dated day, in list order; step runs the reading of a row's date together
// with its work.
template <class Step, class F>
void forLinesOf(const ListModel& list, const QDate& day, Step&& step, F&& each) {
    // The list counts from 1 and is read in full for each day, so it need not be sorted by date.
    // Rows dated outside the window are never worked.
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        // The date is read inside the step, so an unreadable one is met again on each day: over 40
        // days it is logged 40 times when booking, and ends a calibration on the first.
        step([&] {
            if (lineDate(row) == day) each(row);
        });
    }
}

// ---- Calibration -----------------------------------------------------------------------------

void writeCost(int index, platform::Currency cost, std::vector<RecordTotaleProdotto>& totals) {
    const RecordProdottoRam& product = ProdottiRam()[index];
    platform::UnitOfWork uow(DbBar);
    // The count of changed rows tells whether the barcode exists in Magazzino; with none, Prodotti
    // is left alone as well.
    if (uow.exec(QStringLiteral("UPDATE Magazzino SET Costo = ? WHERE BarCode = ?"), {QVariant::fromValue(cost), product.BarCode}) == 0) {
        uow.rollback();
        NewMsgBox(translatePiece(QStringLiteral("Errore. barcode. non trovato ")) + product.BarCode + QLatin1Char('-') +
                      product.Descrizione,
                  0);
    } else {
        uow.exec(QStringLiteral("UPDATE Prodotti SET Costo = ? WHERE BarCodeField = ?"), {QVariant::fromValue(cost), product.BarCode});
        uow.commit();
    }
    // Done in both cases: later rows of the product go on from this cost even when no stored row
    // took it.
    totals[size_t(index)].Costo = cost;
}

}  // namespace

bool generaRequisizioni(const ListModel& lstDoc, const ListModel& lstRequisition, bool automatic, ReplayWindow window) {
    // Any answer but "6" leaves before a file or a row is touched.
    if (NewMsgBox(QStringLiteral("Vuoi Aggiornare la l'archivio con i dati presenti nella lista?"), 4) != QLatin1String("6")) return false;
    // A step of its own, so that a log file that cannot be removed does not stop the booking.
    runStep(kName, QStringLiteral("genera archi"), [] {
        const QString log = platform::localPath(station().programFolder + QStringLiteral("\\PrezzoMedio.txt"));
        if (QFile::exists(log)) QFile::remove(log);
    });
    // A line that fails, its date included, is logged and passed over for the day.
    const auto logged = [](const std::function<void()>& f) { runStep(kName, QStringLiteral("genera archi"), f); };
    RunState run;
    for (int d = 0; d < window.days; ++d) {
        run.day = window.first.addDays(d);
        // Loads go first so that goods can be moved on the day they arrive: with nothing in stock,
        // a load of 10 lets a requisition of 4 pass the shortage check on the same day.
        forLinesOf(lstDoc, run.day, logged, [&](const ListItem& row) { bookLoad(row, run); });
        forLinesOf(lstRequisition, run.day, logged, [&](const ListItem& row) { bookRequisition(row, automatic, run); });
    }
    // True means the run was confirmed and went through the window, not that every row was booked.
    return true;
}

void calibraCostoMedio(const ListModel& lstDoc, const ListModel& lstRequisition, bool automatic, int inventory, ReplayWindow window) {
    // An error (a database error, a date that is not a date) ends the run where it happened: what
    // was written stays, and the closing message is not shown.
    const auto direct = [](const std::function<void()>& f) { f(); };
    NewMsgBox(QStringLiteral("Operazione 1!"), 0);
    // The vector is shared, so it is reset before the inventory fills it; products the inventory
    // lacks keep the reset values.
    AzzeraVettoreTotaliProdotti();
    std::vector<RecordTotaleProdotto>& totals = VettoreTotaliProdotti();
    {
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT BarCode, Quantità, Costo, PrezzoVendita FROM InventarioProdotti WHERE IdInventario = ?"), {inventory});
        while (q.next()) {
            const int index = cercacampoprodotti(q.value(0).toString(), 0);
            // Inventory rows whose barcode is no longer found, or falls outside the vector, are
            // passed over without a message.
            if (index <= 0 || size_t(index) >= totals.size()) continue;
            RecordTotaleProdotto& t = totals[size_t(index)];
            t.IdMagazzino = ProdottiRam()[index].IdMagazzino;
            // Rounded to three decimals: 2.3456 becomes 2.346.
            t.Quantita = std::round(q.value(1).toDouble() * 1000) / 1000;
            t.Costo = ram::money(q.value(2));
            t.PrezzoVendita = ram::money(q.value(3));
        }
    }
    for (int d = 0; d < window.days; ++d) {
        const QDate day = window.first.addDays(d);
        forLinesOf(lstDoc, day, direct, [&](const ListItem& row) {
            const QString description = row.Text.trimmed();
            const int index = cercacampoprodotti(description, 3);
            if (index <= 0) return notFound(Traduci(QStringLiteral("prodotto non trovato: %1")).arg(description));
            writeCost(index,
                      CalcolaPrezzoMedioInventario(ProdottiRam()[index].BarCode, amountFromText(row.SubItems(1)), number(row.SubItems(2)),
                                                   totals),
                      totals);
        });
        forLinesOf(lstRequisition, day, direct, [&](const ListItem& row) {
            const QString description = row.Text.trimmed();
            const int index = cercacampoprodotti(description, 3);
            if (index <= 0) return notFound(Traduci(QStringLiteral("prodotto non trovato: %1")).arg(description));
            const RecordProdottoRam product = ProdottiRam()[index];
            const double quantity = number(row.SubItems(2));
            // Taken before writeCost replaces it: the requisition is priced at the cost reached so
            // far, not at the one it leads to.
            const platform::Currency vectorCost = totals[size_t(index)].Costo;
            const platform::Currency price = zeroAtCents(vectorCost) ? amountFromText(row.SubItems(1)) : vectorCost;
            // Only the movement's barcode depends on the warehouse: an unknown one finds no movement.
            const Warehouses w = warehousesOf(row, automatic);
            const QString movementBarcode = automatic ? product.BarCode : twoDigits(w.source) + product.BarCode;
            // The quantity is negative because the goods leave. This write is committed on its
            // own, before the movement is looked for.
            writeCost(index, CalcolaPrezzoMedioInventario(product.BarCode, price, -quantity, totals), totals);
            platform::UnitOfWork uow(DbPuntoCassa);
            // Must match what bookRequisition stored: barcode with its prefix, day and document
            // number. When several movements match, the lowest ID is taken.
            const QVariant id = uow.scalar(QStringLiteral("SELECT ID FROM MovimentiCarico WHERE CodBarre = ? AND "
                                                          "date(DataDocumento) = date(?) AND NumDocumento = ? ORDER BY ID"),
                                           {movementBarcode, lineDate(row), row.SubItems(4)});
            // Only the price update is dropped here; the new cost is already stored.
            if (!id.isValid() || id.isNull()) return notFound(Traduci(QStringLiteral("Prod:%1")).arg(product.Descrizione));
            uow.exec(QStringLiteral("UPDATE MovimentiCarico SET PrezzoAcquisto = ? WHERE ID = ?"), {QVariant::fromValue(price), id});
            uow.commit();
        });
        // Shown after each day of the window, also for one without rows.
        MsgBox(regionalShortDate(day));
    }
    NewMsgBox(QStringLiteral("Operazione Eseguita correttamente!"), 0);
}
