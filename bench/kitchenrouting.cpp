// Confirming a new order of 10 dishes over 3 production centres, from the confirm to the three
// tickets' rows in the order-terminal print queue (CodaComandi).
//
// The confirmation runs as on a station: the open-order lookup, the order save over both files,
// the dishes' centres from the in-memory products. The main window's ticket writer is a stand-in:
// one print file per centre handed to the print router, which finds the centre's port in the
// centre table.
#include "bench/support/benchsite.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "restaurant/orders/orderconfirmation.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class Window : public OrderConfirmWindow {
public:
    QString text(const QString& c) const override { return texts.value(c); }
    void setText(const QString& c, const QString& v) override { texts[c] = v; }
    ListModel& LstPortate() override { return rows; }
    ListModel& LstPortateEliminate() override { return removed; }
    QString windowName() const override { return "frmPortateComanda"; }
    void setVariantsEnabled(bool) override {}
    void setBusyVisible(bool) override {}
    void showKeyboard() override {}
    void focusCovers() override {}
    QHash<QString, QString> texts{{"txtTavolo", "12"},          {"txtsala", "Sala1"},   {"txtCoperti", "4"},
                                  {"TxtCodCliente", "0"},       {"cbCamerieri", "Mario"}, {"txtOraInizio", "20:30"},
                                  {"txtData", "15/03/2024"},    {"txtTurno", ""}};
    ListModel rows, removed;
};

class Writer : public KitchenTicketWriter {
public:
    QString folder;
    bool InviaStampaAutomatica(const KitchenBatch& batch) override {
        QStringList centres;
        for (const RigaPerStampa& r : batch.lines())
            if (!centres.contains(r.Centro, Qt::CaseInsensitive)) centres << r.Centro;
        for (const QString& c : centres) {
            printfile::PrintFileWriter w;
            w.line(printfile::Centre, "Tavolo 12");
            for (const RigaPerStampa& r : batch.lines())
                if (r.Centro.compare(c, Qt::CaseInsensitive) == 0) w.line(0, QString::number(r.Quantita) + " " + r.Piatto);
            QString file = folder + "\\Comanda" + c + ".txt";
            w.save(file);
            INVIA_FILE_IN_STAMPA("PRODUZIONE", file, "InviaStampaAuto", c);
        }
        return true;
    }
};

}  // namespace

static void ConfirmOrderOfTenDishes(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openBenchSite(tmp, state)) return;
    ApriDbPuntoCassa();
    parolechiavetradotte();
    const QStringList centres{"Cucina", "Bar", "Pizzeria"};
    for (int c = 0; c < 3; ++c)
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, VirtualCom, Ponte, SalaOperativa) "
                     "VALUES (?, ?, ?, ?, 1, 'Driver')",
                     {centres[c], centres[c], QString("COM:%1").arg(c + 1), QString("COM:%1").arg(c + 1)});
    // Each dish also as the cash-desk product of the restaurant's warehouse, as start-up aligns them.
    for (int d = 1; d <= 10; ++d) {
        const QString name = QString("Piatto %1").arg(d), barcode = QString("P%1").arg(d);
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CentroProduzione) VALUES (?, ?, ?)",
                     {QString::number(d), name, centres[d % 3]});
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Prezzo1) VALUES (?, ?, ?, 1, 8.5)",
                   {barcode, name, d});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale) VALUES (?, ?, 100, ?)",
                   {barcode, name, QString::number(d)});
    }
    CaricacentriStampanti();
    CaricaMagazzinoRAM();

    Window window;
    Writer writer;
    writer.folder = station().programFolder + "\\Stampe";
    kitchenServices().writer = &writer;
    int table = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new order each time: a table without one.
        window.texts["txtTavolo"] = QString::number(++table);
        window.rows.clear();
        for (int d = 1; d <= 10; ++d) {
            ListItem& it = window.rows.add(QString::number(d));
            it.setSubItems(1, "1");
            it.setSubItems(2, QString("Piatto %1").arg(d));
            it.setSubItems(4, "8,50");
            it.setSubItems(16, "New");
            it.setSubItems(18, QString::number(d));
        }
        state.ResumeTiming();
        const OrderConfirmResult r = EffettuaScritturaDB("CONTO", window, 0);
        if (!r.saved || !r.printed) {
            state.SkipWithError("confirmation failed");
            break;
        }
    }
    const int queued = DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt();
    state.counters["queued_rows"] = queued;
    resetKitchenServices();
    resetOrderConfirmServices();
    closeDatabaseSet();
    resetStationState();
}
BENCHMARK(ConfirmOrderOfTenDishes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
