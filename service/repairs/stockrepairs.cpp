#include "service/repairs/stockrepairs.h"

#include "core/base/translation.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "masterdata/averagecost.h"
#include "masterdata/products.h"
#include "masterdata/stockledger.h"
#include "service/repairs/documentreconcile.h"
#include "platform/currency.h"
#include "platform/database.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "warehouse/warehouselookups.h"

#include <QSqlQuery>
#include <map>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");
const QString kFinished = QString::fromUtf8("Alè finito, speruma ben");

bool yes(const QString& question, const QString& title = QString()) { return NewMsgBox(question, 4, title) == QLatin1String("6"); }

QString twoDigits(qint64 id) { return QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')); }

// The barcode of a product description, the product added when there is none.
QString barcodeOf(const QString& description) {
    if (const int index = cercacampoprodotti(description, 3)) return ProdottiRam()[index].BarCode;
    const qint32 code = GeneraMovimentoStock(description, 1);
    return DbBar.scalar(QStringLiteral("SELECT BarCodeField FROM Prodotti WHERE cod = ?"), {code}).toString();
}

void replayMovement(platform::UnitOfWork& uow, StockLedger& ledger, const QSqlQuery& q, bool load) {
    const QString barcode = q.value(1).toString();
    double quantity = q.value(2).toDouble();
    if (!load && q.value(4).toInt() == 0) quantity = -quantity;
    const platform::Currency cost = ledger.CalcolaPrezzoMedio(barcode, platform::Currency::fromVariant(q.value(3)), quantity);
    ledger.RegistraQtaCosto(barcode, quantity, cost);
    if (!load) uow.exec(QStringLiteral("UPDATE MovimentiCarico SET PrezzoAcquisto = ? WHERE ID = ?"), {QVariant::fromValue(cost), q.value(0)});
}

}  // namespace

bool recuperoDistintaBase() {
    if (!yes(QStringLiteral("Collegare di nuovo le distinte base ai prodotti? I prodotti mancanti vengono creati."))) return false;
    bool done = runStep(kName, QStringLiteral("Command10_Click"), [] {
        // Barcodes first (they may add products), then every row written in one unit. Bill by bill
        // in their order, each bill's components before its own product; a component whose bill
        // is gone is left alone.
        std::multimap<qint64, std::pair<qint64, QString>> byBill;  // bill -> (component, description)
        QSqlQuery f = DbStoricoCassa.query(QStringLiteral("SELECT IdDistintaPadre, ID, DescrizioneFiglio FROM DistintaFiglio ORDER BY ID"));
        while (f.next()) byBill.emplace(f.value(0).toLongLong(), std::pair(f.value(1).toLongLong(), f.value(2).toString()));
        std::map<qint64, QString> components, headers;
        QSqlQuery p = DbStoricoCassa.query(QStringLiteral("SELECT ID, IdDistintaPadre, DescrizionePadre FROM DistintaPadre ORDER BY ID"));
        while (p.next()) {
            const auto [first, last] = byBill.equal_range(p.value(1).toLongLong());
            for (auto c = first; c != last; ++c) components[c->second.first] = barcodeOf(c->second.second);
            headers[p.value(0).toLongLong()] = barcodeOf(p.value(2).toString());
        }
        platform::UnitOfWork uow(DbStoricoCassa);
        for (const auto& [id, barcode] : components)
            uow.exec(QStringLiteral("UPDATE DistintaFiglio SET CodBarreFiglio = ? WHERE ID = ?"), {barcode, id});
        for (const auto& [id, barcode] : headers)
            uow.exec(QStringLiteral("UPDATE DistintaPadre SET CodBarrePadre = ? WHERE ID = ?"), {barcode, id});
        uow.commit();
    });
    if (done) NewMsgBox(kFinished, 0);
    return done;
}

bool scaricaVendutoAStock() {
    if (!yes(QStringLiteral("Riportare a magazzino tutti i carichi e le vendite registrate?"))) return false;
    bool done = runStep(kName, QStringLiteral("Command11_Click"), [] {
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
        StockLedger ledger(uow, QStringLiteral("bar"));
        const auto replay = [&](QSqlQuery q, double sign) {
            while (q.next()) {
                const int index = cercacampoprodotti(q.value(0).toString(), 0);
                const QString barcode = index ? ProdottiRam()[index].BarCode : QString();
                const double quantity = sign * q.value(2).toDouble();
                ledger.RegistraQtaCosto(barcode, quantity, ledger.CalcolaPrezzoMedio(barcode, platform::Currency::fromVariant(q.value(1)), quantity));
            }
        };
        replay(uow.query(QStringLiteral("SELECT CodBarre, PrezzoAcquisto, Quantità FROM MovimentiCarico ORDER BY ID")), 1);
        // The till's exits: the keyword, or an older row's station word.
        replay(uow.query(QStringLiteral("SELECT CodBarre, PrezzoAcquisto, Quantità FROM MovimentiScarico WHERE TipoDocumento IN (?, ?) ORDER BY ID"),
                         keywordVariants(QStringLiteral("Scontrino"))),
               -1);
        ledger.commit();
    });
    if (done) NewMsgBox(kFinished, 0);
    return done;
}

bool azzeraQuantitaProdotti() {
    if (!yes(QStringLiteral("epmh jtvjcd!"))) return false;
    bool done = runStep(kName, QStringLiteral("Command12_Click"), [] { DbBar.exec(QString::fromUtf8("UPDATE Magazzino SET Quantità = 0")); });
    if (done) NewMsgBox(QStringLiteral("Fernuto tutt cose! rilancia"), 0);
    return done;
}

bool allineaPrezzoMedio(const InventoryReplay& run) {
    if (NewMsgBox(QStringLiteral("Vuoi Aggiornare l'archivio "), 4) == QLatin1String("7")) return false;
    const QString procedure = QStringLiteral("allinea requie fatt prezzo medio");
    bool done = runStep(kName, procedure, [&] {
        if (!DbStoricoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM InventarioProdotti WHERE IdInventario = ?"), {run.inventory}).toInt())
            throw AppError(3021, QStringLiteral("Inventario %1 senza righe").arg(run.inventory));
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("st")}});
        StockLedger ledger(uow, QStringLiteral("bar"));
        const int last = ProdottiRam().ubound() - 1;
        for (int i = 1; i <= last; ++i) {
            const RecordProdottoRam r = ledger.record(i);
            QSqlQuery q = uow.query(QStringLiteral("SELECT BarCode, Quantità, Costo FROM st.InventarioProdotti WHERE IdInventario = ? AND "
                                                   "BarCode = ? ORDER BY rowid"),
                                    {run.inventory, r.BarCode});
            if (q.next()) ledger.RegistraQtaCosto(q.value(0).toString(), q.value(1).toDouble() - r.Quantita, platform::Currency::fromVariant(q.value(2)));
            else ledger.RegistraQtaCosto(r.BarCode, -r.Quantita, 0);
        }
        for (int d = 0; d < run.days; ++d) {
            const QDate day = run.first.addDays(d);
            const QString select = QString::fromUtf8("SELECT ID, CodBarre, Quantità, PrezzoAcquisto, IdMagazzino FROM MovimentiCarico WHERE "
                                                     "DataCarico >= ? AND DataCarico < ? AND %1 ORDER BY ID");
            const QVariantList loaded = DayRange{day, day}.isoBounds() + loadStateValues();
            QSqlQuery loads = uow.query(select.arg(QStringLiteral("Stato IN (?, ?, ?)")), loaded);
            while (loads.next()) replayMovement(uow, ledger, loads, true);
            QSqlQuery others = uow.query(select.arg(QStringLiteral("(Stato IS NULL OR Stato NOT IN (?, ?, ?))")), loaded);
            while (others.next()) replayMovement(uow, ledger, others, false);
        }
        ledger.commit();
    });
    if (done) MsgBox(QStringLiteral("Fine"));
    else NewMsgBox(QStringLiteral("Allineamento non eseguito: nessun archivio è stato modificato."), 0);
    return done;
}

bool rigeneraCostoMedio(const InventoryReplay& run) {
    if (!yes(QStringLiteral("epmh jtvjcd!"))) return false;
    bool done = runStep(kName, QStringLiteral("Command7_Click"), [&] {
        // The inventory's stock and costs as the starting point in memory.
        QSqlQuery inv = DbStoricoCassa.query(QStringLiteral("SELECT BarCode, Quantità, Costo FROM InventarioProdotti WHERE IdInventario = ?"),
                                             {run.inventory});
        while (inv.next()) {
            const int index = cercacampoprodotti(inv.value(0).toString(), 0);
            if (!index) continue;
            ProdottiRam().setStock(index, inv.value(1).toDouble(), ProdottiRam()[index].QuantitaConOrdini,
                                   platform::Currency::fromDouble(inv.value(2).toDouble()));
        }
        platform::UnitOfWork uow(DbStoricoCassa, {{&DbPuntoCassa, QStringLiteral("pc")}});
        for (int d = 0; d < run.days; ++d) {
            const QDate day = run.first.addDays(d);
            QSqlQuery q = uow.query(QString::fromUtf8("SELECT CodBarre, Quantità, PrezzoAcquisto FROM pc.MovimentiCarico WHERE "
                                                      "DataCarico >= ? AND DataCarico < ? ORDER BY ID"),
                                    DayRange{day, day}.isoBounds());
            while (q.next()) {
                const QString barcode = q.value(0).toString();
                const double quantity = q.value(1).toDouble(), price = q.value(2).toDouble();
                QSqlQuery row = uow.query(QString::fromUtf8("SELECT rowid, Quantità FROM InventarioProdotti WHERE IdInventario = ? AND "
                                                            "BarCode = ? ORDER BY rowid"),
                                          {run.inventory, barcode});
                if (row.next())
                    uow.exec(QString::fromUtf8("UPDATE InventarioProdotti SET Costo = ?, Quantità = ? WHERE rowid = ?"),
                             {QVariant::fromValue(CalcolaPrezzoMedio(barcode, platform::Currency::fromDouble(price), quantity)), row.value(1).toDouble() + quantity,
                              row.value(0)});
                else
                    uow.exec(QString::fromUtf8("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, "
                                               "PrezzoVendita) VALUES (?, 0, ?, ?, ?, 0)"),
                             {run.inventory, barcode, quantity, price});
            }
        }
        uow.commit();
    });
    if (done) NewMsgBox(QStringLiteral("Fernuto tutt cose! rilancia"), 0);
    return done;
}

int allineamentoCodiciBarre() {
    int changed = 0;
    runStep(kName, QStringLiteral("Command2_Click"), [&] {
        const QString central = parolaChiave(QStringLiteral("Magazzino centrale"));
        platform::UnitOfWork uow(DbPuntoCassa);
        QSqlQuery q = uow.query(QStringLiteral("SELECT ID, Stato, NumDocumento, IdMagazzino, CodBarre FROM MovimentiCarico WHERE "
                                               "upper(TipoDocumento) IN (upper(?), upper(?)) ORDER BY DataCarico, OraCarico, ID"),
                                keywordVariants(QStringLiteral("Requisizione")));
        while (q.next()) {
            if (!q.value(1).toString().contains(central, Qt::CaseSensitive)) continue;
            if (!q.value(2).toString().toUpper().contains(QLatin1String("RETURN-31"))) continue;
            uow.exec(QStringLiteral("UPDATE MovimentiCarico SET CodBarre = ? WHERE ID = ?"),
                     {twoDigits(q.value(3).toLongLong()) + q.value(4).toString(), q.value(0)});
            ++changed;
        }
        uow.commit();
    });
    return changed;
}

int ivaInImballaggio() {
    int changed = 0;
    runStep(kName, QStringLiteral("Command17_Click"), [&] {
        platform::UnitOfWork uow(DbPuntoCassa);
        QSqlQuery q = uow.query(QStringLiteral("SELECT ID, CodBarre FROM MovimentiCarico WHERE TipoDocumento IN (?, ?) ORDER BY ID"),
                                keywordVariants(QStringLiteral("Fattura")));
        while (q.next()) {
            const int index = cercacampoprodotti(q.value(1).toString(), 0);
            IndiceProdottoCorrente = index;
            const double rate = index ? ProdottiRam()[index].AliquotaIva : 0;
            uow.exec(QStringLiteral("UPDATE MovimentiCarico SET TipoImballaggio = ? WHERE ID = ?"), {regionalNumberText(rate), q.value(0)});
            ++changed;
        }
        uow.commit();
    });
    return changed;
}

QString referenceHistoryPath() {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Assistenza"), QStringLiteral("ArchivioRiferimento"),
                    QStringLiteral("c:\\vexano\\DbStoricoCassa.mdb"));
}

int scriviDifferenze(const QString& referencePath) {
    int written = 0;
    runStep(kName, QStringLiteral("Command15_Click"), [&] {
        platform::Database reference(QStringLiteral("dbRiferimento"));
        reference.open(referencePath);
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT NumDocumento, DataDocumento, TipoDocumento, Descrizione FROM ListaCarichiRequisizioni ORDER BY ID"));
        const QString report = station().programFolder + QStringLiteral("\\prova.txt");
        while (q.next()) {
            if (reference.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE NumDocumento = ? AND "
                                                "date(DataDocumento) = date(?)"),
                                 {q.value(0), q.value(1)})
                    .toInt())
                continue;
            platform::appendLine(report, QStringLiteral("Data: ") + regionalShortDate(q.value(1).toDate()) + QStringLiteral(" Num.: ") +
                                             q.value(0).toString() + QStringLiteral(" Tipo: ") + q.value(2).toString() +
                                             QStringLiteral(" Des.: ") + q.value(3).toString());
            ++written;
        }
        reference.close();
    });
    return written;
}

bool prezzo2ConRicarico() {
    if (!yes(QStringLiteral("Vuoi proseguire?"), QStringLiteral("MESSAGGIO DI ERRORE"))) return false;
    const QString typed = InserisciStringa(QStringLiteral("Ricarico:"), QString(), QString(), QStringLiteral("Falso"), false).trimmed();
    if (typed.isEmpty() || !isRegionalNumber(typed)) return false;
    const double markup = readRegionalNumber(typed);
    bool done = runStep(kName, QStringLiteral("Command3_Click"), [&] {
        platform::UnitOfWork uow(DbBar);
        QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, Prezzo1 FROM Prodotti"));
        // by row: Cod is neither unique nor always filled in
        while (q.next()) {
            const QVariant price = q.value(1);
            const QVariant second = price.isNull() ? QVariant()
                                                   : QVariant::fromValue(platform::Currency::fromVariant(price) * (markup / 100 + 1));
            uow.exec(QStringLiteral("UPDATE Prodotti SET Prezzo2 = ? WHERE rowid = ?"), {second, q.value(0)});
        }
        uow.commit();
    });
    if (done) NewMsgBox(QStringLiteral("Eseguito!"), 0);
    return done;
}
