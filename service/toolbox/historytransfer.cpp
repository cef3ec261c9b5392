#include "service/toolbox/historytransfer.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/products.h"
#include "platform/savepoint.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/orderhistoryrow.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

namespace {

// Lines written per unit of work; the window repaints between units.
constexpr int kBatch = 200;

struct HistoryLine {
    QString piatto;
    double quantita = 0;
    platform::Currency valore;
    qint64 ordine = 0;
    QDate data;
};

std::vector<HistoryLine> readHistory() {
    platform::Database source(QStringLiteral("dbStoricoZorid"));
    source.open(historySourceFile());
    std::vector<HistoryLine> lines;
    {
        QSqlQuery q = source.query(QStringLiteral("SELECT descrizionepiatto, Quantita, CostoValore, numordine, Data FROM StoricoComande ORDER BY rowid"));
        while (q.next())
            lines.push_back({q.value(0).toString(), q.value(1).toDouble(), historyLineAmount(q.value(0).toString(), q.value(2)), q.value(3).toLongLong(),
                             platform::dateTimeValue(q.value(4)).date()});
    }
    source.close();
    return lines;
}

// The product of each dish name, looked up once per name in a run.
struct ProductCache {
    QHash<QString, int> index;
    int of(const QString& piatto) {
        const QString key = piatto.toUpper();
        const auto it = index.constFind(key);
        return it != index.constEnd() ? *it : *index.insert(key, CercaNomeProdotto(piatto, 0));
    }
};

void writeLine(platform::UnitOfWork& uow, ProductCache& products, const HistoryLine& l, const QString& scontrino, const QString& vendita) {
    const int index = products.of(l.piatto);
    // No product: the blank record (code 0, department 0, no barcode, no unit).
    const RecordProdottoRam p = index > 0 ? ProdottiRam()[index] : RecordProdottoRam{};
    const QString day = regionalShortDate(l.data);
    const QVariant valore = QVariant::fromValue(l.valore);
    uow.exec(QStringLiteral("INSERT INTO Movimenti (CodArticolo, Qta, CodReparto, Valore, NroScontrino, Data, TipoMovimento, Turno, "
                            "CodAffiliato) VALUES (?, ?, ?, ?, ?, ?, 1, 0, 1)"),
             {p.Cod, l.quantita, p.CodReparto, valore, l.ordine, day});
    uow.exec(QStringLiteral("INSERT INTO pc.MovimentiScarico (NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, Causale, "
                            "CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, CodFornitore, "
                            "CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine, NumDocumento, DataDocumento, TipoDocumento) "
                            "VALUES (0, 0, ?, '00:00:00', ?, ?, 1, ?, ?, 0, 0, ?, '', 0, 0, ?, '-', '', ?, 0, ?, ?, ?)"),
             {l.data, scontrino, p.BarCode, l.quantita, p.UnitaMisura, valore, l.data, vendita,
              day + QStringLiteral("*00:00:00*-") + QString::number(l.ordine), l.data, scontrino});
}

}  // namespace

QString historySourceFile() { return station().programFolder + QStringLiteral("\\DbNew\\DBContabilita.mdb"); }

HistoryTransfer transferRestaurantHistory(const QString& object, const std::function<void(int)>& progress) {
    HistoryTransfer t;
    std::vector<HistoryLine> lines;
    try {
        lines = readHistory();
    } catch (...) {
        const AppError e = currentError();
        t.error = e.description;
        TracciaErrore(e, object, QStringLiteral("Command1_Click"));
        return t;
    }
    // Stored as the keywords the till's own unloads carry; the screens translate them.
    const QString scontrino = QStringLiteral("Scontrino"), vendita = QStringLiteral("Vendita");
    ProductCache products;
    size_t next = 0;
    while (next < lines.size()) {
        const int kept = t.copied;
        try {
            platform::UnitOfWork uow(DbContabilitaCassa, {{&DbPuntoCassa, QStringLiteral("pc")}});
            const size_t end = std::min(lines.size(), next + kBatch);
            QString failure;
            for (; next < end; ++next) {
                try {
                    platform::withSavepoint(uow, [&] { writeLine(uow, products, lines[next], scontrino, vendita); });
                } catch (...) {
                    const AppError e = currentError();
                    TracciaErrore(e, object, QStringLiteral("Command1_Click"));
                    failure = e.description.isEmpty() ? QStringLiteral("error %1").arg(e.number) : e.description;
                    break;
                }
                ++t.copied;
                if (progress) progress(t.copied);
            }
            uow.commit();
            if (!failure.isEmpty()) {
                t.error = failure;
                return t;
            }
        } catch (...) {
            // The unit itself failed (its lines are not saved): the count goes back to what was kept.
            const AppError e = currentError();
            TracciaErrore(e, object, QStringLiteral("Command1_Click"));
            t.copied = kept;
            t.error = e.description;
            return t;
        }
        paintNow();
    }
    t.complete = true;
    return t;
}

bool storicoZoridCassa(const QString& object, const std::function<void(int)>& progress) {
    if (NewMsgBox(QStringLiteral("Vuoi proseguire? "), 4, QStringLiteral("MESSAGGIO DI ERRORE")) != QLatin1String("6")) return false;
    const HistoryTransfer t = transferRestaurantHistory(object, progress);
    if (!t.complete)
        NewMsgBox(Traduci(QStringLiteral("Storico non copiato del tutto: righe copiate")) + QLatin1Char(' ') + QString::number(t.copied) +
                      QStringLiteral("\n") + t.error,
                  0);
    return true;
}
