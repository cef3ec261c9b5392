// Reads by a key of tables that fill with the months, on the year site (bench/support/yearsite.h) at
// 1 and 12 months with rows added to its copy: the restaurant's table bookings, 40 a day over as
// many coming days as the site has days (a start deletes the past ones, so the list holds those
// booked ahead: a worst case at 12 months), and the customer orders to suppliers of the site's
// days (30 orders a day of two rows, six suppliers). Measured: the
// booking list (`Caricalistaprenota`), the order sending's customer orders of a supplier with the
// order built from them, and the documents window's supplier list with one supplier's rows taken
// into a document; the order desk's suppliers to send and an order of every waiting row of a
// supplier; the scanned barcode look-ups of the customer account and the dispensers on the site's
// 20,000 products; the account's card search by a product; the cash float's history among the
// till's sale lines. Each reports "sql", the statements it ran per iteration, and "cpu_ms".
//
// The added rows are copies of a sample written by the program's own writers (the booking window's
// confirm, the order store's save), with dates moved day by day (bookings forward, orders back)
// and order numbers moved past the sample's; only the last day's orders stay open ("In Ordine"),
// the older ones are delivered.
#include "bench/support/yearsite.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/accountsearch.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/frmbollamag.h"
#include "masterdata/cashfloatwindow.h"
#include "masterdata/dispenserwindow.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/guests/reservations.h"
#include "trade/customerorders/deskdata.h"
#include "trade/ordersending/sendingdata.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void months(benchmark::internal::Benchmark* b) { b->ArgName("months")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(5); }

constexpr int kBookingsPerDay = 40;
constexpr int kSampleBookings = 4;
constexpr int kOrdersPerDay = 30;
constexpr int kSuppliers = 6;

// Copies the rows of the sample (rowid > mark) copies times into the columns, with the values moved
// (an expression of each column and of n.k, the copy's number from 1).
void copyBack(platform::Database& db, const QString& table, const QString& columns, const QString& moved, qint64 mark, int copies) {
    platform::UnitOfWork uow(db);
    uow.exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                            "INSERT INTO %1 (%2) SELECT %3 FROM n, %1 src WHERE src.rowid > ? ORDER BY n.k, src.rowid")
                 .arg(table, columns, moved),
             {copies, mark});
    uow.commit();
}

// The restaurant's bookings: a sample booked on the booking window for today, copied forward over
// the coming days.
void addTableBookings(int days) {
    const qint64 mark = dbZorid.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM TabellaPrenotazioni")).toLongLong();
    const QStringList tables{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    Prenotazioni& w = form<Prenotazioni>();
    const auto redraw = reservationServices().redrawPlan;
    reservationServices().redrawPlan = [] {};  // no table plan open on the bench's site
    for (int i = 0; i < kSampleBookings; ++i) {
        w.CmbClienti->setEditText(QStringLiteral("Ospite %1").arg(i));
        w.txtCoperti->setText(QString::number(2 + i));
        w.CmbHh->setEditText(QStringLiteral("20"));
        w.CmbMm->setEditText(QString::number(i * 10));
        w.CmdTavolo->setEditText(tables[i % tables.size()]);
        w.DtpDataPrenotazione->setDate(platform::now().date());
        w.cmdConferma_Click();
    }
    reservationServices().redrawPlan = redraw;
    w.Unload();
    QApplication::processEvents();
    // Copy k of the sample: day k / (per day / sample) ahead, a name of its own.
    const int perDay = kBookingsPerDay / kSampleBookings;
    copyBack(dbZorid, QStringLiteral("TabellaPrenotazioni"),
             QStringLiteral("CodTavolo, Data, Sala, Orario, oraprenotazione, DataPrenotazione, Nominativo, Telefono, Coperti, turnoc, turnop, "
                            "TurnoCena, occpren, Ordine, PrecontoStampato, CodCliente"),
             QStringLiteral("CodTavolo, datetime(Data, '+' || (n.k / %1) || ' days'), Sala, Orario, oraprenotazione, "
                            "DataPrenotazione, Nominativo || ' ' || n.k, Telefono, Coperti, turnoc, "
                            "turnop, TurnoCena, occpren, Ordine, PrecontoStampato, CodCliente")
                 .arg(perDay),
             mark, days * perDay);
}

// The customer orders to suppliers: a day's sample saved by the order store, copied back over the
// days with their numbers moved past the sample's; the copies delivered.
void addSupplierOrders(int days) {
    platform::UnitOfWork setUp(DbPuntoCassa);
    for (int s = 1; s <= kSuppliers; ++s)
        setUp.exec(QStringLiteral("INSERT INTO Fornitori (codice, Descrizione) VALUES (?, ?)"), {900 + s, QStringLiteral("Fornitore %1").arg(s)});
    setUp.commit();
    CaricaFornitoriRAM();
    const qint64 rowMark = DbPuntoCassa.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM OrdiniInviati")).toLongLong();
    const qint64 headMark = DbPuntoCassa.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM ListaOrdini")).toLongLong();
    const QStringList barcodes = [] {
        QStringList out;
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT BarCodeField FROM Prodotti ORDER BY Cod LIMIT 20"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }();
    qint32 first = 0, last = 0;
    for (int i = 0; i < kOrdersPerDay; ++i) {
        std::vector<supplierorders::OrderRow> rows(2);
        for (int r = 0; r < 2; ++r) {
            rows[size_t(r)].barcode = barcodes.value((i * 2 + r) % std::max<qsizetype>(1, barcodes.size()));
            rows[size_t(r)].quantity = 1 + r;
            rows[size_t(r)].state = parolaChiave(QStringLiteral("In Ordine"));
        }
        supplierorders::OrderHeader h;
        h.customerCode = 1 + i;
        h.supplierCode = 901 + i % kSuppliers;
        last = supplierorders::saveOrder(h, rows).number;
        if (!first) first = last;
    }
    const int span = last - first + 1;
    const QString moved = QStringLiteral("numordine + n.k * %1").arg(span);
    copyBack(DbPuntoCassa, QStringLiteral("ListaOrdini"),
             QStringLiteral("numordine, nomeordine, DataOrdine, DataConsegna, DataInvio, DataUltimaModifica, NumModifiche, CodCliente, Stato, "
                            "NumColli, Ora, Note"),
             moved + QStringLiteral(", nomeordine, datetime(DataOrdine, '-' || n.k || ' days'), DataConsegna, DataInvio, DataUltimaModifica, "
                                    "NumModifiche, CodCliente, Stato, NumColli, Ora, Note"),
             headMark, days - 1);
    copyBack(DbPuntoCassa, QStringLiteral("OrdiniInviati"),
             QStringLiteral("numordine, NumOrdineFornitore, BarCode, Prezzo, Costo, Qta, um, NumColli, CodFornitore, CodProdFor, Stato, "
                            "TipologiaImballo, Note, CodCliente, IdAgente, DataMovimento, OraMovimento, Matricola"),
             moved + QStringLiteral(", NumOrdineFornitore, BarCode, Prezzo, Costo, Qta, um, NumColli, CodFornitore, CodProdFor, 'Evaso', "
                                    "TipologiaImballo, Note, CodCliente, IdAgente, datetime(DataMovimento, '-' || n.k || ' days'), "
                                    "OraMovimento, Matricola"),
             rowMark, days - 1);
}

template <class F>
void timeReads(benchmark::State& state, F f) {
    const StatementCounter sql;
    const double cpu0 = processCpuMs();
    for (auto _ : state) f();
    sql.report(state);
    state.counters["cpu_ms"] = benchmark::Counter(processCpuMs() - cpu0, benchmark::Counter::kAvgIterations);
}

struct Site {
    QTemporaryDir tmp;
    bool open;
    explicit Site(benchmark::State& state) : open(openYearSite(tmp, int(state.range(0)), state)) {}
    ~Site() {
        unloadAllForms();
        QApplication::processEvents();
        closeYearSite();
    }
};

}  // namespace

// The booking window's list of every booking with its table's label.
static void TableBookingList(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    addTableBookings(int(state.range(0)) * 30);
    Prenotazioni& w = form<Prenotazioni>();
    timeReads(state, [&] { w.Caricalistaprenota(); });
    state.counters["rows"] = w.listprenota->model().count();
}
BENCHMARK(TableBookingList)->Apply(months);

// The order sending: a supplier's waiting customer orders listed and the order built from them.
static void SupplierCustomerOrders(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    addSupplierOrders(int(state.range(0)) * 30);
    const QDate today = platform::now().date();
    ListModel list;
    ordersending::defineCustomerOrderColumns(list);
    int lines = 0;
    timeReads(state, [&] {
        ordersending::loadCustomerOrders(list, QStringLiteral("901"), today);
        QStringList numbers;
        for (const ListItem& i : list.items()) numbers << i.Text;
        lines = int(ordersending::buildOrder(QStringLiteral("901"), numbers).original.size());
    });
    state.counters["orders"] = list.count();
    state.counters["lines"] = lines;
}
BENCHMARK(SupplierCustomerOrders)->Apply(months);

// The documents window: its supplier list with open rows, and one supplier's rows taken into a new
// document.
static void DocumentSupplierOrders(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    addSupplierOrders(int(state.range(0)) * 30);
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    timeReads(state, [&] {
        w.CaricaOrdiniFornitori();
        w.ListaOrdiniFornitori->model().select(1);
        w.newDocument(commercial::DocumentKind::Invoice);
        w.ListaOrdiniFornitori_Click();
    });
    state.counters["suppliers"] = w.ListaOrdiniFornitori->model().count();
    state.counters["rows"] = double(w.document().rows.size());
}
BENCHMARK(DocumentSupplierOrders)->Apply(months);

// The order desk's suppliers with rows to send, each with the reference of all its rows.
static void SuppliersToSend(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    addSupplierOrders(int(state.range(0)) * 30);
    ListModel list;
    customerorders::defineSupplierOrderColumns(list, false);
    timeReads(state, [&] { customerorders::loadSuppliersToSend(list); });
    state.counters["suppliers"] = list.count();
}
BENCHMARK(SuppliersToSend)->Apply(months);

// An order to a supplier of every row it has waiting (all its customer orders of the months put
// back to "In Ordine"), its lines described by their products.
static void SupplierOrderOfEveryWaitingRow(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    addSupplierOrders(int(state.range(0)) * 30);
    DbPuntoCassa.exec(QStringLiteral("UPDATE OrdiniInviati SET Stato = ? WHERE CodFornitore = 901"), {parolaChiave(QStringLiteral("In Ordine"))});
    ListModel list;
    ordersending::defineCustomerOrderColumns(list);
    ordersending::loadCustomerOrders(list, QStringLiteral("901"), platform::now().date());
    QStringList numbers;
    for (const ListItem& i : list.items()) numbers << i.Text;
    int lines = 0;
    timeReads(state, [&] { lines = int(ordersending::buildOrder(QStringLiteral("901"), numbers).original.size()); });
    state.counters["lines"] = lines;
}
BENCHMARK(SupplierOrderOfEveryWaitingRow)->Apply(months);

// 100 barcodes scanned on the customer account and 20 dispenser loadings, on the 20,000 products.
static void ScannedBarcodes(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    QStringList barcodes;
    {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT BarCodeField FROM Prodotti WHERE BarCodeField IN (SELECT BarCode FROM Magazzino) "
                                                 "ORDER BY Cod DESC LIMIT 100"));
        while (q.next()) barcodes << q.value(0).toString();
    }
    int found = 0;
    timeReads(state, [&] {
        found = 0;
        for (const QString& b : barcodes) found += findBarcodeProduct(b + QStringLiteral(" ")) ? 1 : 0;
        for (int i = 0; i < 20; ++i)
            found += recordDispenserLoading({.barcode = barcodes.value(i), .quantity = 1, .dispenser = 1, .date = platform::now().date()}) ? 1 : 0;
    });
    state.counters["found"] = found;
}
BENCHMARK(ScannedBarcodes)->Apply(months);

// The customer account's card search of the last 30 days by the product its cards hold most.
static void AccountCardSearchByProduct(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const QVariant code = DbStoricoCassa.scalar(QStringLiteral("SELECT CodArticolo FROM MovimentiCliente GROUP BY CodArticolo ORDER BY COUNT(*) DESC LIMIT 1"));
    const QString product = DbBar.scalar(QStringLiteral("SELECT Descrizione FROM Prodotti WHERE Cod = ?"), {code}).toString();
    CassaCliente& w = form<CassaCliente>();
    w.Descrizione->setEditText(product);
    const QDate today = platform::now().date();
    timeReads(state, [&] { CaricaSchedeRicerca(w, {.from = today.addDays(-30), .to = today}); });
    state.counters["cards"] = w.ListaSkRicerca->model().count();
}
BENCHMARK(AccountCardSearchByProduct)->Apply(months);

// The cash float window's history of its movements among the site's sale lines: a withdrawal and
// a deposit booked by the window's own booking, copied to make two for each day of the months.
static void CashFloatHistory(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    FondoCassa& w = form<FondoCassa>();
    w.Load();
    const qint64 mark = DbContabilitaCassa.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM Movimenti")).toLongLong();
    for (bool withdrawal : {true, false})
        bookCashFloatMovement({.amount = platform::Currency::fromText(QStringLiteral("10")), .withdrawal = withdrawal,
                               .reason = QStringLiteral("Banca")});
    copyBack(DbContabilitaCassa, QStringLiteral("Movimenti"),
             QStringLiteral("Data, Turno, NroScontrino, Valore, CodAffiliato, CodArticolo, Qta, CodReparto, TipoMovimento, NumRicevuta, Chiusura"),
             QStringLiteral("Data, Turno, NroScontrino, Valore, CodAffiliato, CodArticolo, Qta, CodReparto, TipoMovimento, NumRicevuta, Chiusura"),
             mark, int(state.range(0)) * 30 - 1);
    timeReads(state, [&] { w.CaricaStorico(); });
    state.counters["rows"] = w.LstStorico->model().count();
}
BENCHMARK(CashFloatHistory)->Apply(months);
