// What the receipt history does with a document: prints it again (through the print preview, or
// a restaurant receipt's lines as a non-fiscal document on the fiscal device), reverses a till
// receipt (deletes it with its sale lines, in one unit) and returns
// its goods to stock (one unit).
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/takings.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "fiscal/dispatcher.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "printing/previewloader.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/bill/restaurantbills.h"
#include "core/settings/siteregion.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>

using platform::Currency;

namespace {

// The history's buttons act on the selected row of LstScontrini, and every write names its receipt
// by one four-part key, so the delete and the stock return match sale lines by the same rule. The
// Click handlers read number, document and closure from the row, look the receipt up, ask the
// user, then pass the closure found on to the function that writes. Each of those functions opens
// its own unit of work and commits as its last act. Reprinting takes another path: it reads the
// item list already on screen, or the restaurant's order lines, and hands text to the preview or
// the fiscal device.
const QString kReceiptMatch =
    QStringLiteral("TRIM(CAST(NroScontrino AS TEXT)) = ? AND Data = ? AND COALESCE(Chiusura, 0) = ? AND COALESCE(NumRicevuta, '') = ?");

// The receipt's row: the till's own of the number, or the document's.
std::optional<TillReceiptRow> listedReceipt(const QString& number, const QDate& day, std::optional<qint32> closure, const QString& document) {
    // A document takes precedence: the number and the closure are then ignored, even when both are
    // given.
    if (!document.isEmpty()) return tillReceiptOfDocument(day, document);
    bool ok = false;
    const qint32 n = number.trimmed().toInt(&ok);
    // Text that is no 32-bit integer finds no receipt instead of being looked up as 0; " 26 "
    // still reads as 26, because the blanks are trimmed.
    return ok ? tillReceipt(day, n, closure) : std::nullopt;
}

// The receipt's key: number, date text, fiscal day (given, else the day's last of the number) and
// the document it records (empty: the till's own).
QVariantList receiptKey(const QString& number, const QDate& day, std::optional<qint32> closure, const QString& document) {
    // Without a document, a known closure completes the key and no lookup is needed. With a
    // document the given closure is dropped and the one stored in its row is used. When the lookup
    // finds nothing the key carries 0, which also matches rows whose Chiusura is Null.
    const std::optional<TillReceiptRow> r = closure && document.isEmpty() ? std::nullopt : listedReceipt(number, day, closure, document);
    // The order must follow the placeholders of kReceiptMatch: number, date, closure, document. A
    // Null as the last value would match no row at all, since SQL never finds anything equal to
    // Null.
    return {number.trimmed(), tillDateText(day), closure && document.isEmpty() ? *closure : r ? r->closure : 0,
            document.isEmpty() ? QStringLiteral("") : document};  // an empty text, never no value
}

QString euroText(Currency c, bool flag) { return FormattaEuro(regionalNumberText(c.toDouble()), flag); }

}  // namespace

// The till's list stores the closure as text in Tag. An empty Tag gives no value, which is not the
// same as "0": the first leaves the choice to the lookup, the second names closure 0.
std::optional<qint32> listedClosure(const ListItem& row) {
    bool ok = false;
    const qint32 c = row.Tag.toInt(&ok);
    return ok ? std::optional<qint32>(c) : std::nullopt;
}

// Besides the texts for the questions put to the user, the result carries the receipt's own
// closure. Callers pass that on, so the later write does not have to choose again among receipts
// of the same number.
std::optional<TillReceipt> findTillReceipt(const QString& number, const QDate& day, std::optional<qint32> closure, const QString& document) {
    const std::optional<TillReceiptRow> r = listedReceipt(number, day, closure, document);
    if (!r) return std::nullopt;
    return TillReceipt{QString::number(r->number), tillDateText(r->day), r->time, r->total, r->closure};
}

bool deleteTillReceipt(const QString& number, const QDate& day, std::optional<qint32> closure, const QString& document) {
    // Any lookup the key needs is done before the unit opens; inside it there are only the two
    // deletes.
    const QVariantList key = receiptKey(number, day, closure, document);
    platform::UnitOfWork uow(DbContabilitaCassa);
    const int receipts = uow.exec(QStringLiteral("DELETE FROM Scontrini WHERE ") + kReceiptMatch, key);
    uow.exec(QStringLiteral("DELETE FROM Movimenti WHERE ") + kReceiptMatch, key);
    uow.commit();
    // The answer depends on the receipt row alone: sale lines deleted without a receipt still give
    // false.
    return receipts > 0;
}

// Returns the number of sale lines put back, not the quantity: two lines of 2 and 3 pieces of one
// article raise its stock by 5 and return 2.
int returnTillReceiptToStock(const QString& number, const QDate& day, std::optional<qint32> closure, const QString& document) {
    const QVariantList key = receiptKey(number, day, closure, document);
    // The second database is attached under the name "bar", which the statements below use as a
    // prefix. Reading the sale lines and raising the stock thus belong to the same unit.
    platform::UnitOfWork uow(DbContabilitaCassa, {{&DbBar, QStringLiteral("bar")}});
    std::vector<std::pair<qint64, double>> lines;
    {
        // The lines are copied out first, and the braces end this query before the first update,
        // so no reading statement stays open across the writes or the commit.
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodArticolo, Qta FROM Movimenti WHERE ") + kReceiptMatch + QStringLiteral(" ORDER BY rowid"),
                                key);
        while (q.next()) lines.emplace_back(q.value(0).toLongLong(), q.value(1).toDouble());
    }
    int raised = 0;
    for (const auto& [article, sold] : lines) {
        QString barcode;
        {
            QSqlQuery p = uow.query(QStringLiteral("SELECT BarCodeField FROM bar.Prodotti WHERE Cod = ?"), {article});
            // A line whose article has no product row is passed over and not counted; the other
            // lines still go back.
            if (!p.next()) continue;
            barcode = p.value(0).toString();
        }
        // The stock row must already exist, as none is created here. Without this check the update
        // would change nothing and the line would still be counted. A row with a Null quantity is
        // raised from 0.
        if (!uow.scalar(QStringLiteral("SELECT 1 FROM bar.Magazzino WHERE BarCode = ?"), {barcode}).isValid()) continue;
        // The line's quantity is in the item's own unit (a weighed line holds its weight), as the sale unloaded it.
        uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Quantità = COALESCE(Quantità, 0) + ? WHERE BarCode = ?"), {sold, barcode});
        ++raised;
    }
    uow.commit();
    return raised;
}

// Keeps the amount at a fixed place, right after 28 characters. With quantity "2" a long
// description is cut to 26, and 1 + 1 + 26 = 28 fits. With "10" the sum is 29, so the line is cut
// to 26 and padded with two blanks.
QString fiscalReprintLine(const QString& quantity, const QString& description, const QString& amount) {
    QString line = quantity + QLatin1Char(' ') + description.left(26);
    if (line.size() > 28) line = line.left(26);
    return line.leftJustified(28, QLatin1Char(' ')) + amount;
}

// --- Reprint ---

void StoricoScontrino::CmdRiStampaScontrino_Click() {
    runStep(QStringLiteral("CmdRiStampaScontrino_Click"), QStringLiteral("click"), [&] {
        if (LstScontrini->model().count() == 0 || LstArticoli->model().count() == 0) {
            showFlashNotice(QStringLiteral("Operazione impossibile"));
            return;
        }
        const int i = LstScontrini->model().selectedIndex();
        // List positions count from 1, and 0 means that no row is selected.
        if (i == 0) return;
        // Must come before the call: caricaantestampanet looks up a restaurant receipt's table and
        // covers by the text in TxtNumDoc.
        TxtNumDoc->setText(LstScontrini->model().item(i).Text);
        caricaantestampanet();
    });
}

// The item list through the print preview, headed by the customer and the document; a restaurant
// invoice with its taxable amount and rate at the foot.
void StoricoScontrino::caricaantestampanet() {
    const QString proc = QStringLiteral("caricaantestampanet");
    // Each part of the print is its own step, so one that fails leaves its defaults in place and
    // the following ones still run. If the table cannot be read, for instance, title2 keeps the
    // print date.
    auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    const QString k = kind();
    const QString title1 = LblArticoliScontrino->text();
    QString title2 = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
    qint16 code = 0;
    Currency total, taxable;
    double rate = 0;
    // The foot carries the document's total, the sum of its listed amounts (an order's list has none).
    if (k != QLatin1String("OrdiniRistorante"))
        for (const auto& a : itemAmounts_)
            if (a) total += *a;
    if (k == QLatin1String("FatturaRistorante")) {
        // The code stays 0 for the other kinds; 5 selects the invoice foot below and is also
        // passed to the preview.
        code = 5;
        rate = restaurantVatRate();
        // The listed amounts include VAT, so the taxable part is divided out: 110.00 at a rate of
        // 10 gives 110 / 1.10 = 100.00.
        step([&] { taxable = total / (1 + rate / 100); });
    } else if (k == QLatin1String("RicevutaRistoranteStFiscale") || k == QLatin1String("RicevutaRistorante")) {
        step([&] {
            // A table name cannot be bound as a parameter, so it is chosen from two fixed names;
            // the document number is bound.
            const QString table = k == QLatin1String("RicevutaRistorante") ? QStringLiteral("Ricevute") : QStringLiteral("RicevuteStFiscale");
            QSqlQuery q = cnContabilita.query(QStringLiteral("SELECT Tavolo, Coperti FROM %1 WHERE CodRicevuta = ?").arg(table), {TxtNumDoc->text()});
            if (q.next())
                title2 = regionalShortDate(platform::now().date()) + QLatin1Char(' ') + Traduci(QStringLiteral("Tav.")) + QLatin1Char(' ') +
                         q.value(0).toString() + QStringLiteral(" C.") + q.value(1).toString();
        });
    }
    PrintJob job;
    RigaStampa& head = job.array[0];
    step([&] {
        if (txtRagioneSociale->text().isEmpty()) return;
        QString name = txtRagioneSociale->text();
        // A negative result is read as 0, and an index past the end of the customer table falls
        // back to the blank record, so the reference below always has a record to name.
        const size_t found = static_cast<size_t>(std::max(0, CercaNomeClienteRam(name)));
        const RecordClienteRam blank;
        const RecordClienteRam& c = found < ClientiRam().size() ? ClientiRam()[found] : blank;
        head.Testo[1] = c.Ragione_Sociale;
        head.Testo[2] = c.Indirizzo;
        head.Testo[3] = c.Cap + QLatin1Char(' ') + c.Citta;
        // Cod_Fisc is printed only when P_IVA is empty or just blanks.
        head.Testo[4] = c.P_IVA.trimmed().isEmpty() ? c.Cod_Fisc : c.P_IVA;
    });
    head.Testo[5] = title1;
    head.Testo[6] = title2;
    // The asterisk goes into the slot after the last text filled: 7 here, 9 in an invoice's foot,
    // 2 in the other feet.
    head.Testo[7] = QStringLiteral("*");
    RigaStampa& foot = job.array[3];
    foot.Testo[1] = euroText(total, true);
    foot.Allineamento[1] = 1;
    if (code == 5) {
        const QString rateText = FormattaEuro(QString::number(rate), true);
        foot.Testo[2] = euroText(taxable, true);
        foot.Testo[3] = rateText;
        foot.Testo[7] = rateText;
        foot.Testo[8] = euroText(taxable, true);
        for (int f : {2, 3, 7, 8}) foot.Allineamento[f] = 1;
        foot.Testo[9] = QStringLiteral("*");
        job.vatLines.push_back(vatLineFromGross(total, rate));
    } else {
        foot.Testo[2] = QStringLiteral("*");
    }
    step([&] {
        QString list = QStringLiteral("ListaAnteStoricoQuorvin");
        PreviewCaller caller{name()};
        // The job is moved into the call, so everything in it must be filled in by now and nothing
        // after this may read it.
        CaricaAnteprimaStampa(LstArticoli->model(), 4, code, list, caller, QString(), TxtNomeFileFatt->text(), std::move(job));
    });
}

void StoricoScontrino::RistampaScontrinoZorid(const QString&, const QDate&) {}

// The history lines of a restaurant receipt as a non-fiscal document: 28 characters of quantity
// and description, then the amount.
void StoricoScontrino::RistampaRicevutaFiscZorid(const QString& number, const QDate& issued) {
    const QString proc = QStringLiteral("RistampaRicevutaFiscZorid");
    // Opening, heading, lines, total and closing are separate steps, so the closing command is
    // still sent after an earlier one has failed.
    auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    const QString nf = QStringLiteral("Stampa_NF");
    step([&] { ComandoSuRegistratoreCassa(QStringLiteral("Apri_NF")); });
    step([&] { ComandoSuRegistratoreCassa(nf, QStringLiteral("Ristampa scontrino")); });
    step([&] {
        QString heading = QStringLiteral("N.") + number + QStringLiteral("  Del ") + regionalShortDate(issued);
        // The replacement covers the whole heading, number included: "N.12  Del 05/03/2024" is
        // sent as "N.12  Del 05-03-2024".
        ComandoSuRegistratoreCassa(nf, heading.replace(QLatin1Char('/'), QLatin1Char('-')));
    });
    Currency total;
    step([&] {
        QSqlQuery q = cnContabilita.query(
            QStringLiteral("SELECT Quantita, descrizionepiatto, CostoValore FROM StoricoComande WHERE cod_fattura_ricevuta = ? ORDER BY rowid"),
            {number});
        while (q.next()) {
            // The amount comes from historyLineAmount, not straight from the column, so that a
            // discount row lowers the total as it does in the history's list.
            const Currency value = historyLineAmount(q.value(1).toString(), q.value(2));
            const QString quantity = q.value(0).isNull() ? QString() : regionalNumberText(q.value(0).toDouble());
            ComandoSuRegistratoreCassa(nf, fiscalReprintLine(quantity, shownHistoryDescription(q.value(1).toString()), euroText(value, false)), QStringLiteral("0"));
            // Added only after the line was sent: if sending throws, the total printed below
            // covers just the lines before it.
            total += value;
        }
    });
    step([&] {
        // The label is padded to the same 28 characters as the lines, which puts the total under
        // their amounts.
        ComandoSuRegistratoreCassa(nf, QStringLiteral("Tot. scontrino ").leftJustified(28, QLatin1Char(' ')) + euroText(total, false),
                                   QStringLiteral("0"));
    });
    step([&] { ComandoSuRegistratoreCassa(QStringLiteral("Chiudi_NF")); });
}

// --- Reversal ---

void StoricoScontrino::CmdStorno_Click() {
    const QString object = QStringLiteral("Storno SCONTRINO"), proc = QStringLiteral("click");
    auto step = [&](const std::function<void()>& f) { return runStep(object, proc, f); };
    const int i = LstScontrini->model().selectedIndex();
    if (i == 0) {
        NewMsgBox(QStringLiteral("Nessuno scontrino trovato"), 0);
        return;
    }
    const QString number = LstScontrini->model().item(i).Text, document = LstScontrini->model().item(i).Key;
    const std::optional<qint32> closure = listedClosure(LstScontrini->model().item(i));
    const QDate shown = day();
    const QString k = kind();
    // Here only the answer "7" stops the reversal, whereas the second question goes on only with
    // "6" and takes any other answer as a refusal.
    if (NewMsgBox(Traduci(QStringLiteral("Vuoi eliminare")) + QStringLiteral(": ") + number, 4) == QLatin1String("7")) return;
    if (k == QLatin1String("RicevutaRistoranteStFiscale") || k == QLatin1String("RicevutaRistorante"))
        step([&] { EliminaRicevutaFattura(number, 0); });
    else if (k == QLatin1String("FatturaRistorante"))
        step([&] { EliminaRicevutaFattura(number, 1); });
    std::optional<TillReceipt> receipt;
    // A lookup that fails leaves the receipt empty, so it ends with the same message as a receipt
    // that does not exist.
    step([&] { receipt = findTillReceipt(number, shown, closure, document); });
    if (!receipt) {
        NewMsgBox(QStringLiteral("Nessuno scontrino trovato"), 0);
        return;
    }
    const QString total = amountDisplay(receipt->total);
    if (NewMsgBox(translatePiece(QStringLiteral("Sicuro di voler eliminare lo scontrino numero : ")) + number +
                      translatePiece(QStringLiteral(" del ")) + receipt->data +
                      translatePiece(QStringLiteral(" alle ore ")) + receipt->ora +
                      translatePiece(QStringLiteral(" per un totale di: ")) + total,
                  260, QStringLiteral("Storno Scontrino")) != QLatin1String("6"))
        return;
    // The receipt and its lines go together or not at all; a failure is reported, never "done".
    if (!step([&] { deleteTillReceipt(number, shown, receipt->closure, document); })) {
        NewMsgBox(QStringLiteral("Operazione non effettuata..."), 0);
        return;
    }
    step([&] { Pausa(500); });
    step([&] { showFlashNotice(QStringLiteral("Operazione Eseguita...")); });
    // The reload must follow the delete, so that the list and then the shifts are worked out
    // without the receipt.
    step([&] { CaricaScontrini(); });
    step([&] { CalcolaTurniScontrini(ListaTurni->model(), shown, shown, ProgressBar1); });
}

// --- Return to stock ---

void StoricoScontrino::CmdRiScarico_Click() {
    const QString object = QStringLiteral("CmdRiScarico_Click"), proc = QStringLiteral("click");
    const int i = LstScontrini->model().selectedIndex();
    if (i == 0) return;
    const QString number = LstScontrini->model().item(i).Text, document = LstScontrini->model().item(i).Key;
    const QDate shown = day();
    std::optional<TillReceipt> receipt;
    // The row's closure tells apart two receipts of one number on the same day, which occur when a
    // daily closure restarts the numbering. The write below uses the closure of the receipt found
    // here.
    runStep(object, proc, [&] { receipt = findTillReceipt(number, shown, listedClosure(LstScontrini->model().item(i)), document); });
    if (!receipt) {
        NewMsgBox(QStringLiteral("Nessuno scontrino trovato"), 0);
        return;
    }
    if (NewMsgBox(Traduci(QStringLiteral("Sicuro di voler ricaricare in magazzino gli articoli dello scontrino numero:")) +
                      QLatin1Char(' ') + number,
                  260, QStringLiteral("Ricarico Scontrino")) != QLatin1String("6"))
        return;
    if (!runStep(object, proc, [&] { returnTillReceiptToStock(number, shown, receipt->closure, document); }))
        NewMsgBox(QStringLiteral("Operazione non effettuata..."), 0);
}
