// The receipt history's loaders: the document lists of each kind (the till's receipts, the
// restaurant's orders, fiscal receipts, receipts and invoices, the shop's invoices and receipts)
// and the items of a document. Days are compared as the writers store them: the till's text
// (tillDateText) and every other date column as ISO, the day bound as a parameter.
#include "cashdesk/base/receiptlist.h"
#include "core/forms/paintnow.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/data/boundconditions.h"
#include "core/base/errorlog.h"
#include "masterdata/departments.h"
#include "core/base/moneyratio.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/data/mdlsql.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/database.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "warehouse/documentnumbers.h"
#include "core/settings/siteregion.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <algorithm>
#include <map>

using platform::Currency;

namespace {

const QString kObject = QStringLiteral("Storico SCONTRINO");

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The day as the half-open range of its ISO texts, for DATETIME columns.
QVariantList dayRange(const QDate& d) { return DayRange{d, d}.isoBounds(); }

// A stored date in the station's short form ("dd/MM/yy" when asked); the text as stored when it is no date.
QString dateCell(const QVariant& v, bool twoDigitYear = false) {
    if (v.isNull()) return QString();
    const QDateTime d = platform::dateTimeValue(v);
    if (!d.isValid()) return v.toString();
    return twoDigitYear ? d.date().toString(QStringLiteral("dd/MM/yy")) : regionalShortDate(d.date());
}

QString timeCell(const QVariant& v) {
    if (v.isNull()) return QString();
    try {
        const QTime t = readTimeOfDay(v.toString());
        if (t.isValid()) return t.toString(QStringLiteral("hh:mm"));
    } catch (const AppError&) {
    }
    return v.toString();
}

QString numberCell(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); }

// An amount read to the cent; nothing for a Null field.
std::optional<Currency> amount(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return centsFromStored(v);
}

// An order history line's amount as it adds to the document's total (a discount row
// deducts); nothing for a Null field.
std::optional<Currency> lineAmount(const QVariant& description, const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return historyLineAmount(text(description), v);
}

// Runs a loader's query; a query that cannot run is logged and read as one without rows.
mdlSql::Recordset rows(const QString& sql, platform::Database& db, const QVariantList& params, const QString& object,
                       const QString& procedure) {
    mdlSql::Recordset rs = mdlSql::Execute(sql, db, 1, params);
    if (!rs.isOpen()) TracciaErrore(AppError(3146, rs.error()), object, procedure);
    return rs;
}

// A Currency rounded to the cent, a half going to the even cent.
Currency halfEvenToCents(Currency c) {
    const std::int64_t unit = Currency::Scale / 100;
    std::int64_t q = c.raw() / unit, r = c.raw() % unit;
    if (r < 0) {
        r += unit;
        --q;
    }
    if (2 * r > unit || (2 * r == unit && (q % 2 != 0))) ++q;
    return Currency::fromRaw(q * unit);
}

// The caption over a shop or restaurant document's items: its kind, its number, three blanks,
// " - " and the day shown.
QString documentItemsCaption(const char* caption, const QString& number, const QString& day) {
    return Traduci(QString::fromUtf8(caption)) + QLatin1Char(' ') + number + QStringLiteral("   ") + QStringLiteral(" - ") + day;
}

}  // namespace

GrossSplit restaurantInvoiceSplit(Currency total, qint16 rate) {
    const Currency taxable = centsOfRatio(total, 100, 100 + rate, true);
    return {taxable, halfEvenToCents(total - taxable)};
}

// The caption of the item total of a kind's documents; none for the orders, whose rows list no items.
QString StoricoScontrino::itemTotalCaption() const {
    const QString k = kind();
    if (k == QLatin1String("OrdiniRistorante")) return QString();
    if (k == QLatin1String("FatturaRistorante") || k == QLatin1String("FattureQuorvin")) return QStringLiteral("Totale Fattura");
    if (k == QLatin1String("RicevutaRistoranteStFiscale") || k == QLatin1String("RicevutaRistorante") ||
        k == QLatin1String("RicevuteQuorvin"))
        return QStringLiteral("Totale Ricevuta");
    return QStringLiteral("Totale Scontrino");
}

void StoricoScontrino::startList(const QString& caption) {
    runStep(kObject, QStringLiteral("load"), [&] {
        LstArticoli->model().clear();
        itemAmounts_.clear();
        LstScontrini->model().clear();
        documentAmounts_.clear();
    });
    // No document's items are listed until one is chosen: the items' captions say nothing of a
    // document of the day left, and the chart has the place an invoice's customer took.
    runStep(kObject, QStringLiteral("load"), [&] {
        LblArticoliScontrino->setText(Traduci(QStringLiteral("Articoli venduti nello scontrino")));
        const QString total = itemTotalCaption();
        LabelTotArticoli->setText(total.isEmpty() ? QString() : Traduci(total) + QStringLiteral(": ") + amountDisplay(Currency()));
        LblImponibile->hide();
        LblIva->hide();
        FrCliente->hide();
        Frame1->show();
    });
    ProgressBar1->setMinimum(0);
    MaskAl->setDate(day());
    setCaption(Traduci(caption) + QLatin1Char(' ') + dayText());
}

// Fills the document list with rows made by fill from each record, the progress bar following.
namespace {
// A reader of the current record's amounts for which a Null amount leaves its cell empty, adds
// nothing and leaves an error line in the log. A text field is not read through it: the document
// writers store an empty text (no notes, no payment form) as Null.
auto loggingNull(mdlSql::Recordset& rs, const QString& object, const QString& procedure) {
    return [&rs, object, procedure](int k) {
        const QVariant v = rs.field(k);
        if (v.isNull()) TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), object, procedure);
        return v;
    };
}

template <class Fill>
void fillList(ListModel& list, QProgressBar* bar, mdlSql::Recordset& rs, Fill fill) {
    if (rs.recordCount() > 0) bar->setMaximum(rs.recordCount());
    std::vector<ListItem> items;
    int n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ListItem it;
        if (!fill(it)) continue;
        items.push_back(std::move(it));
        bar->setValue(++n);
    }
    list.setItems(std::move(items));
}

// The till's receipts fill the number, day, time and amount columns and leave the table and
// discount columns empty: what the filled ones need to show their texts whole is taken from the
// empty ones, down to their headings.
void fitTillReceiptColumns(ListView* view) {
    ListModel& list = view->model();
    if (list.columnCount() < 7) return;
    int before = 0;
    for (int k = 1; k <= 4; ++k) before += list.column(k).Width;
    widenColumnsToCells(view, {1, 2, 3, 4});
    int grown = -before;
    for (int k = 1; k <= 4; ++k) grown += list.column(k).Width;
    if (grown <= 0) return;
    const QHeaderView* head = view->header();
    const QFontMetrics metrics(head->font());
    const int margin = 2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head) + 2;
    for (int k : {7, 6}) {
        ListColumn& c = list.column(k);
        const int floor = pixelsToTwips(metrics.horizontalAdvance(c.Text) + margin);
        const int take = std::min(grown, std::max(0, c.Width - floor));
        c.Width -= take;
        grown -= take;
    }
    list.changed();
}

void selectLast(ListView* view) {
    ListModel& list = view->model();
    if (list.count() == 0) return;
    list.select(list.count());
    view->scrollToBottom();
}
}  // namespace

// --- The till's receipts ---

void StoricoScontrino::CaricaScontrini() {
    const QString proc = QStringLiteral("load");
    startList(QStringLiteral("Lista scontrini del"));
    Currency sum;
    std::vector<TillReceiptRow> receipts;
    runStep(kObject, proc, [&] { receipts = tillReceiptsOfDays({day()}); });
    // In the order issued: a daily closure restarts the numbers within the date.
    std::stable_sort(receipts.begin(), receipts.end(), [](const TillReceiptRow& a, const TillReceiptRow& b) {
        return a.closure != b.closure ? a.closure < b.closure : a.number < b.number;
    });
    // Each receipt's discount: its rows of no article, no quantity and the discount department (the
    // discount taken off, and the shares of a split payment, which cancel out), read for the whole
    // day at once. An amount typed on the keypad is a sale of no article under its department.
    std::map<std::pair<qint32, qint32>, Currency> discounts;
    runStep(kObject, proc, [&] {
        for (const TillSaleLine& l : tillSaleLinesOfDays({day()}))
            if (l.article == 0 && l.department == 0 && l.quantity == 0 && l.receipt != 0) discounts[{l.closure, l.receipt}] -= l.value;
    });
    if (!receipts.empty()) ProgressBar1->setMaximum(int(receipts.size()));
    std::vector<ListItem> items;
    for (const TillReceiptRow& r : receipts) {
        ListItem it;
        it.Text = QString::number(r.number);
        it.Tag = QString::number(r.closure);  // the fiscal day, which tells the receipt from another of its number
        it.Key = r.document;                  // a receipt document's row: its receipt number
        it.setSubItems(1, tillDateText(r.day));
        it.setSubItems(2, r.time);
        it.setSubItems(3, amountDisplay(r.total));
        sum += r.total;
        const auto d = discounts.find({r.closure, r.number});
        // the total is after its discount
        documentAmounts_.push_back(DocumentAmounts{r.total, d == discounts.end() ? Currency() : d->second});
        items.push_back(std::move(it));
        ProgressBar1->setValue(int(items.size()));
    }
    LstScontrini->model().setItems(std::move(items));
    fitTillReceiptColumns(LstScontrini);
    if (LstScontrini->model().count() > 0) {
        selectLast(LstScontrini);
        const ListItem& last = LstScontrini->model().item(LstScontrini->model().count());
        CaricaArticoliScontrino(last.Text, last.SubItems(2), last.Key);
    }
    LabelLista->setText(Traduci(QStringLiteral("Scontrini del")) + QStringLiteral(": ") + dayText());
    Labeltot->setText(Traduci(QStringLiteral("Totale Scontrini")) + QStringLiteral(": ") + amountDisplay(sum));
}

// The items of a till receipt: its stock movements of the day shown whose document number is the
// receipt's whole key ("date*time*-number", or "-number" alone), so that receipt 26 never lists
// the items of 126 nor of the room receipt "1-26"; of those, the ones stamped with the receipt's
// time when there are any, and never those stamped with the time of another receipt of the
// number on the day (a daily closure restarts the numbers), so that each receipt lists its own
// items. The row of a receipt document (a room receipt, a receipt of the back office) lists the
// movements of its receipt number. A room receipt an earlier build booked under the till's number
// with no receipt number beside it lists the room receipt's movements of the receipt's time.
void StoricoScontrino::CaricaArticoliScontrino(const QString& number, const QString& time, const QString& receiptDocument) {
    const QString proc = QStringLiteral("load");
    ListModel& list = LstArticoli->model();
    list.clear();
    itemAmounts_.clear();
    Currency sum;
    QString customer;
    LblArticoliScontrino->setText(Traduci(QString::fromUtf8("Articoli nello scontrino N°")) + QLatin1Char(' ') + number +
                                  QStringLiteral("  - ") + dayText());
    const QString ending = QLatin1Char('-') + number.trimmed();
    const QString stamped = QLatin1Char('*') + time.trimmed() + QStringLiteral("*-") + number.trimmed();
    // The day's other receipts of this number (of another fiscal day): a movement stamped with
    // one of their times is theirs, never this receipt's.
    QStringList others;
    for (const ListItem& r : LstScontrini->model().items())
        if (r.Text.trimmed() == number.trimmed() && r.SubItems(2).trimmed() != time.trimmed())
            others << QLatin1Char('*') + r.SubItems(2).trimmed() + QStringLiteral("*-") + number.trimmed();
    const auto isTillKey = [&](const QString& document) {
        if (document != ending && !document.endsWith(QLatin1Char('*') + ending)) return false;
        for (const QString& o : others)
            if (document.endsWith(o)) return false;
        return true;
    };
    // The day's movements through the index of their day, only those whose number holds the
    // ending read from the table; the whole key is checked below.
    mdlSql::Recordset rs = rows(QStringLiteral("SELECT NumDocumento, CodBarre, Quantità, PrezzoVendita, CodCliente FROM MovimentiScarico "
                                               "WHERE DataDocumento >= ? AND DataDocumento < ? AND instr(NumDocumento, ?) > 0 ORDER BY ID"),
                                cnPuntoCassa, dayRange(day()) << ending, kObject, proc);
    bool byTime = false, any = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString document = text(rs.field(0)).trimmed();
        any = any || isTillKey(document);
        byTime = byTime || (!time.trimmed().isEmpty() && document.endsWith(stamped));
    }
    const auto wanted = [&](const QString& document) { return byTime ? document.endsWith(stamped) : isTillKey(document); };
    if (!receiptDocument.isEmpty()) {
        // A receipt document's row: its items are the movements of its receipt number.
        rs = rows(QStringLiteral("SELECT NumDocumento, CodBarre, Quantità, PrezzoVendita, CodCliente FROM MovimentiScarico "
                                 "WHERE DataDocumento >= ? AND DataDocumento < ? AND NumDocumento = ? AND TipoDocumento = 'Ricevuta' ORDER BY ID"),
                  cnPuntoCassa, dayRange(day()) << receiptDocument, kObject, proc);
        any = true;
        byTime = false;
    } else if (!any && !number.trimmed().isEmpty() && !time.trimmed().isEmpty()) {
        rs = rows(QStringLiteral("SELECT NumDocumento, CodBarre, Quantità, PrezzoVendita, CodCliente, OraCarico FROM MovimentiScarico "
                                 "WHERE DataDocumento >= ? AND DataDocumento < ? AND TipoDocumento = 'Ricevuta' ORDER BY ID"),
                  cnPuntoCassa, dayRange(day()), kObject, proc);
    }
    const bool roomReceipt = !any;
    const auto atTime = [&](const QVariant& stored) {
        const QString t = stored.typeId() == QMetaType::QDateTime ? stored.toDateTime().time().toString(QStringLiteral("HH:mm:ss"))
                          : stored.typeId() == QMetaType::QTime   ? stored.toTime().toString(QStringLiteral("HH:mm:ss"))
                                                                   : stored.toString().trimmed();
        return t == time.trimmed();
    };
    std::vector<ListItem> items;
    bool first = true;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString document = text(rs.field(0)).trimmed();
        if (number.trimmed().isEmpty()) continue;
        if (!receiptDocument.isEmpty() ? document != receiptDocument : roomReceipt ? !atTime(rs.field(5)) : !wanted(document)) continue;
        runStep(kObject, proc, [&] {
            const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(text(rs.field(1)), 0)];
            ListItem it;
            // The receipt's discount is the movement of no barcode, stored with its amount taken off.
            const bool discount = text(rs.field(1)).isEmpty();
            it.Text = discount ? QString() : p.NomeReparto;
            it.setSubItems(1, discount ? parolaChiave(QStringLiteral("Sconto")) : p.Descrizione);
            it.setSubItems(2, numberCell(rs.field(2)));
            const auto price = amount(rs.field(3));
            it.setSubItems(3, price ? amountDisplay(*price) : QString());
            if (price) sum += *price;
            itemAmounts_.push_back(price);
            items.push_back(std::move(it));
            if (first) {
                first = false;
                customer = CercaCodCliente(rs.field(4).toInt());
            }
        });
    }
    list.setItems(std::move(items));
    selectLast(LstArticoli);
    setCaption(customer);
    LblImponibile->hide();
    LblIva->hide();
    LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Scontrino")) + QStringLiteral(": ") + amountText(sum));
    paintNow();
}

// --- Restaurant orders: one row per order number of the day, with the document that closed it ---

void StoricoScontrino::CaricaOrdiniRistorante() {
    const QString proc = QStringLiteral("CaricaOrdiniRistorante");
    startList(QStringLiteral("Lista Ordini del"));
    setColumns(LstScontrini->model(), {{QStringLiteral("Num."), 600}, {QStringLiteral("Data"), 1180}, {QStringLiteral("Ora"), 750},
                                       {QStringLiteral("Tav."), 650}, {QStringLiteral("Cop."), 650},
                                       {parolaChiave(QStringLiteral("Totale")), 950}, {parolaChiave(QStringLiteral("Sconto")), 950}});
    paintNow();
    mdlSql::Recordset rs = rows(QStringLiteral("SELECT numordine, cod_fattura_ricevuta FROM StoricoComande WHERE Data >= ? AND Data < ? "
                                               "ORDER BY numordine"),
                                cnContabilita, dayRange(day()), name(), proc);
    qint64 last = 0;
    fillList(LstScontrini->model(), ProgressBar1, rs, [&](ListItem& it) {
        const qint64 order = rs.field(0).toLongLong();
        if (order == last) return false;
        last = order;
        it.Text = QString::number(order);
        it.setSubItems(1, text(rs.field(1)));
        documentAmounts_.push_back(std::nullopt);
        return true;
    });
}

// --- The shop's invoices and receipts ---

void StoricoScontrino::CaricaFattureQuorvin() {
    const QString proc = QStringLiteral("CaricaFattureQuorvin");
    startList(QStringLiteral("Lista Fatture del"));
    setColumns(LstScontrini->model(), {{QStringLiteral("Num."), 600}, {QStringLiteral("Data"), 1180}, {QStringLiteral("Ora"), 750},
                                       {QStringLiteral("Ragione sociale"), 650}, {parolaChiave(QStringLiteral("Totale")), 650},
                                       {parolaChiave(QString::fromUtf8("Modalità Pagamento")), 950}, {QStringLiteral("Note"), 950}});
    paintNow();
    Currency sum;
    mdlSql::Recordset rs = rows(QStringLiteral("SELECT Num_Fattura, Data_Reg, OraFattura, Ragione_Sociale, TotaleFattura, ModPagamento, "
                                               "Note_Fattura, TipoFat FROM ListaFatture WHERE Data_Reg >= ? AND Data_Reg < ?"),
                                cnPuntoCassa, dayRange(day()), name(), proc);
    const auto field = loggingNull(rs, name(), proc);
    fillList(LstScontrini->model(), ProgressBar1, rs, [&](ListItem& it) {
        it.Text = text(rs.field(0));
        it.setSubItems(1, dateCell(rs.field(1)));
        it.setSubItems(2, text(rs.field(2)));
        it.setSubItems(3, text(rs.field(3)));
        // A credit note is listed and summed less.
        const auto total = amount(field(4)) ? std::optional(invoiceListTotal(rs.field(4), rs.field(7))) : std::nullopt;
        it.setSubItems(4, total ? amountDisplay(*total) : QString());
        if (total) sum += *total;
        it.setSubItems(5, text(rs.field(5)));
        it.setSubItems(6, text(rs.field(6)));
        documentAmounts_.push_back(std::nullopt);
        return true;
    });
    LabelLista->setText(Traduci(QStringLiteral("Fatture del")) + QStringLiteral(": ") + dayText());
    Labeltot->setText(Traduci(QStringLiteral("Totale Fatture")) + QStringLiteral(": ") + amountDisplay(sum));
}

void StoricoScontrino::CaricaRicevuteQuorvin() {
    const QString proc = QStringLiteral("CaricaRicevuteQuorvin");
    startList(QString());
    const QString receiptsOf = Traduci(QStringLiteral("Ricevute")) + QLatin1Char(' ') + translatePiece(QStringLiteral("del"));
    setCaption(receiptsOf + QLatin1Char(' ') + dayText());
    std::vector<std::pair<QString, int>> columns{{QStringLiteral("Num."), 600}, {QStringLiteral("Data"), 1180},
                                                 {QStringLiteral("Ora"), 750},  {parolaChiave(QStringLiteral("Totale")), 1500},
                                                 {QStringLiteral("Tipo Doc."), 1200}};
    setColumns(LstScontrini->model(), columns);
    ListColumn& id = LstScontrini->model().column(6);
    id.Text = QStringLiteral("Id");
    id.Width = 0;
    LstScontrini->model().changed();
    paintNow();
    Currency sum;
    // The bookings file is absent on some sites: the query then fails, is logged and lists nothing.
    mdlSql::Recordset rs = rows(QStringLiteral("SELECT Num_Ricevuta, Data_Reg, OraRicevuta, TotaleRicevuta FROM ListaRicevute "
                                               "WHERE Data_Reg >= ? AND Data_Reg < ?"),
                                cnPrenotazioni, dayRange(day()), name(), proc);
    const auto field = loggingNull(rs, name(), proc);
    fillList(LstScontrini->model(), ProgressBar1, rs, [&](ListItem& it) {
        it.Text = text(rs.field(0));
        it.setSubItems(1, dateCell(rs.field(1)));
        it.setSubItems(2, text(rs.field(2)));
        const auto total = amount(field(3));
        it.setSubItems(3, total ? amountDisplay(*total) : QString());
        if (total) sum += *total;
        it.setSubItems(4, QString());
        it.setSubItems(5, QString());
        documentAmounts_.push_back(std::nullopt);
        return true;
    });
    LabelLista->setText(receiptsOf + QStringLiteral(": ") + dayText());
    Labeltot->setText(parolaChiave(QStringLiteral("Totale")) + QLatin1Char(' ') + Traduci(QStringLiteral("Ricevute")) +
                      QStringLiteral(": ") + amountDisplay(sum));
}

// The lines of a shop invoice (with its taxable amount and VAT) or of a shop receipt.
void StoricoScontrino::CaricaArticoliRicFatQuorvin(const QString& number, bool invoice) {
    const QString proc = QStringLiteral("CaricaArticoliRicFatQuorvin");
    setColumns(LstArticoli->model(), {{QString::fromUtf8("Qtà"), 600}, {QStringLiteral("Descrizione"), 6000},
                                      {parolaChiave(QStringLiteral("Totale")), 1400}, {parolaChiave(QStringLiteral("Sconto")), 1000}});
    LstArticoli->model().column(3).Alignment = 2;
    paintNow();
    ListModel& list = LstArticoli->model();
    list.clear();
    itemAmounts_.clear();
    Currency total, taxable;
    const QString sql = invoice ? QStringLiteral("SELECT Quantità, DesProdotto, Totale, Sconto, TotaleNetto FROM MovimentiFattura WHERE IdFattura = ?")
                                : QStringLiteral("SELECT Quantità, DesProdotto, Totale, Sconto FROM MovimentiRicevuta WHERE IdRicevuta = ?");
    const char* const caption = invoice ? "Articoli nella Fattura N°" : "Articoli nella Ricevuta N°";
    if (invoice) LblArticoliScontrino->setText(documentItemsCaption(caption, number, dayText()));
    mdlSql::Recordset rs = rows(sql, invoice ? cnPuntoCassa : cnPrenotazioni, {number.trimmed()}, kObject, proc);
    std::vector<ListItem> items;
    // A quantity or amount the line lacks leaves its cell empty and an error line in the log.
    const auto figure = [&](const QVariant& v) {
        if (v.isNull()) TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), kObject, proc);
        return v;
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ListItem it;
        it.Text = numberCell(figure(rs.field(0)));
        const QString description = text(rs.field(1));
        if (invoice) {
            it.setSubItems(1, description);
        } else {
            // the product's own description; the line's when no product has it
            const int p = cercacampoprodotti(description, 3);
            it.setSubItems(1, p > 0 ? ProdottiRam()[p].Descrizione : description);
        }
        const auto line = amount(figure(rs.field(2)));
        const auto discount = amount(figure(rs.field(3)));
        it.setSubItems(2, line ? amountDisplay(*line) : QString());
        it.setSubItems(3, discount ? amountDisplay(*discount) : QString());
        if (line) total += *line;
        if (invoice)
            if (const auto net = amount(rs.field(4))) taxable += *net;
        itemAmounts_.push_back(discount);
        items.push_back(std::move(it));
    }
    list.setItems(std::move(items));
    selectLast(LstArticoli);
    if (invoice) {
        taxable = halfEvenToCents(taxable);
        LblImponibile->setText(Traduci(QStringLiteral("Totale Imponibile")) + QStringLiteral(": ") + amountDisplay(taxable));
        LblIva->setText(Traduci(QStringLiteral("Totale Iva")) + QStringLiteral(": ") + amountDisplay(halfEvenToCents(total - taxable)));
        LblImponibile->show();
        LblIva->show();
        LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Fattura")) + QStringLiteral(": ") + amountDisplay(total));
    } else {
        LblImponibile->hide();
        LblIva->hide();
        LblArticoliScontrino->setText(documentItemsCaption(caption, number, dayText()));
        LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Ricevuta")) + QStringLiteral(": ") + amountDisplay(total));
    }
}

// --- The restaurant's fiscal receipts (0), invoices (1) and receipts (2) ---

namespace {
struct RestaurantMember {
    const char *table, *number, *date, *time, *caption, *list, *total, *procedure;
};
constexpr RestaurantMember kMembers[] = {
    {"RicevuteStFiscale", "CodRicevuta", "Data", "OraEmissione", "Ricevute del", "Ricevute del", "Totale Ricevute", "CaricaRicevuteStFiscale"},
    {"Fatture", "NumFattura", "DataFattura", "OrarioEmissione", "Lista Fatture del", "Fatture del", "Totale Fatture", "CaricaFattureStFiscale"},
    {"Ricevute", "CodRicevuta", "Data", "OraEmissione", "Lista Ricevute del", "Ricevute del", "Totale Ricevute", "CaricaRicevuteZorid"},
};
}  // namespace

void StoricoScontrino::loadRestaurantDocuments(int member) {
    const RestaurantMember& m = kMembers[member];
    const QString proc = QLatin1String(m.procedure);
    startList(QLatin1String(m.caption));
    setColumns(LstScontrini->model(), {{QStringLiteral("Num."), 600}, {QStringLiteral("Data"), 1180}, {QStringLiteral("Ora"), 750},
                                       {QStringLiteral("Tav."), 650}, {QStringLiteral("Cop."), 650},
                                       {parolaChiave(QStringLiteral("Totale")), 950}, {parolaChiave(QStringLiteral("Sconto")), 950}});
    paintNow();
    const QString sql = QStringLiteral("SELECT %1, %2, %3, Tavolo, Coperti, Totale, TotaleR FROM %4 WHERE %2 >= ? AND %2 < ? ORDER BY %2, %3")
                            .arg(QLatin1String(m.number), QLatin1String(m.date), QLatin1String(m.time), QLatin1String(m.table));
    Currency sum;
    mdlSql::Recordset rs = rows(sql, cnContabilita, dayRange(day()), name(), proc);
    fillList(LstScontrini->model(), ProgressBar1, rs, [&](ListItem& it) {
        it.Text = text(rs.field(0));
        it.setSubItems(1, dateCell(rs.field(1), member == 0));
        it.setSubItems(2, timeCell(rs.field(2)));
        it.setSubItems(3, text(rs.field(3)));
        it.setSubItems(4, text(rs.field(4)));
        const auto total = amount(rs.field(5));
        const auto discount = amount(rs.field(6));
        it.setSubItems(5, total ? amountDisplay(*total) : QString());
        it.setSubItems(6, discount ? amountText(*discount) : QString());
        if (total) sum += *total;
        documentAmounts_.push_back(DocumentAmounts{total.value_or(Currency()), discount.value_or(Currency())});
        return true;
    });
    LabelLista->setText(Traduci(QLatin1String(m.list)) + QStringLiteral(": ") + dayText());
    Labeltot->setText(Traduci(QLatin1String(m.total)) + QStringLiteral(": ") + amountDisplay(sum));
}

// The dish lines an invoice or receipt closed (by its number, also in its eight-digit form), with
// the invoice's customer kept for the reprint.
void StoricoScontrino::CaricaArticoliRicFatZorid(const QString& number, const QString& date) {
    const QString proc = QStringLiteral("CaricaArticoliRicFatZorid");
    auto step = [&](const std::function<void()>& f) { runStep(kObject, proc, f); };
    const bool invoice = kind() == QLatin1String("FatturaRistorante");
    setColumns(LstArticoli->model(), {{QStringLiteral("Reparto"), 0}, {QStringLiteral("Descrizione"), 6000},
                                      {QString::fromUtf8("Qtà"), 800}, {QStringLiteral("Prezzo"), 1300}});
    LstArticoli->model().column(3).Alignment = 2;
    paintNow();
    LstArticoli->model().clear();
    itemAmounts_.clear();
    QString second;
    step([&] { second = FormattaNumeroDocumento(number); });
    TxtNomeFileFatt->clear();
    txtRagioneSociale->clear();
    if (invoice) {
        step([&] {
            const QDate d = readRegionalDate(date);
            mdlSql::Recordset rs = rows(QStringLiteral("SELECT Nome, Note FROM Fatture WHERE NumFattura = ? AND DataFattura >= ? AND DataFattura < ?"),
                                        cnContabilita, QVariantList{number} + dayRange(d), kObject, proc);
            if (rs.isOpen() && !rs.eof()) {
                TxtNomeFileFatt->setText(text(rs.field(0)));
                txtRagioneSociale->setText(text(rs.field(1)));
            }
        });
        step([&] {
            QString name = txtRagioneSociale->text();
            const size_t found = static_cast<size_t>(std::max(0, CercaNomeClienteRam(name)));
            const RecordClienteRam blank;
            const RecordClienteRam& c = found < ClientiRam().size() ? ClientiRam()[found] : blank;
            Frame1->hide();
            FrCliente->show();
            LblCliente1->setText(c.Ragione_Sociale);
            LblCliente2->setText(c.Indirizzo);
            LblCliente3->setText(c.Citta);
            LblCliente4->setText(c.P_IVA);
        });
        LblArticoliScontrino->setText(documentItemsCaption("Articoli nella Fattura N°", number, dayText()));
    } else {
        LblArticoliScontrino->setText(documentItemsCaption("Articoli nella Ricevuta N°", number, dayText()));
        Frame1->show();
        FrCliente->hide();
    }
    Currency total;
    mdlSql::Recordset rs = rows(QStringLiteral("SELECT descrizionepiatto, Quantita, CostoValore FROM StoricoComande "
                                               "WHERE (TRIM(cod_fattura_ricevuta) = ? OR TRIM(cod_fattura_ricevuta) = ?) AND flag_fattura = ?"),
                                cnContabilita, {number.trimmed(), second, invoice}, kObject, proc);
    std::vector<ListItem> items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ListItem it;
        it.setSubItems(1, shownHistoryDescription(text(rs.field(0))));
        it.setSubItems(2, text(rs.field(1)).isEmpty() ? QString() : numberCell(rs.field(1)));
        const auto value = lineAmount(rs.field(0), rs.field(2));
        it.setSubItems(3, value ? amountDisplay(*value) : QString());
        if (value) total += *value;
        itemAmounts_.push_back(value);
        items.push_back(std::move(it));
    }
    LstArticoli->model().setItems(std::move(items));
    selectLast(LstArticoli);
    if (invoice) {
        const GrossSplit s = restaurantInvoiceSplit(total, restaurantVatRate());
        LblImponibile->setText(Traduci(QStringLiteral("Totale Imponibile")) + QStringLiteral(": ") + amountDisplay(s.taxable));
        LblIva->setText(Traduci(QStringLiteral("Totale Iva")) + QStringLiteral(": ") + amountDisplay(s.vat));
        LblImponibile->show();
        LblIva->show();
        LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Fattura")) + QStringLiteral(": ") + amountDisplay(total));
    } else {
        LblImponibile->hide();
        LblIva->hide();
        LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Ricevuta")) + QStringLiteral(": ") + amountDisplay(total));
    }
    paintNow();
}

// The dish lines of a receipt printed on the fiscal printer, amounts as stored.
void StoricoScontrino::CaricaArticoliRicFiscale(const QString& number) {
    const QString proc = QStringLiteral("CaricaArticoliRicFiscale");
    const QString k = kind();
    const bool receipt = k == QLatin1String("RicevutaRistorante") || k == QLatin1String("RicevutaRistoranteStFiscale");
    LstArticoli->model().clear();
    itemAmounts_.clear();
    setColumns(LstArticoli->model(), {{QStringLiteral("Reparto"), 0}, {QStringLiteral("Descrizione"), 6000},
                                      {QString::fromUtf8("Qtà"), 800}, {QStringLiteral("Prezzo"), 1300}});
    LstArticoli->model().column(3).Alignment = 2;
    paintNow();
    LblArticoliScontrino->setText(Traduci(receipt ? QString::fromUtf8("Articoli nella Ricevuta N°") : QString::fromUtf8("Articoli nella Fattura N°")) +
                                  QLatin1Char(' ') + number + QStringLiteral(" - ") + dayText());
    Currency total;
    // Receipts and invoices are counted apart: the number names the document of the kind shown.
    mdlSql::Recordset rs = rows(QStringLiteral("SELECT descrizionepiatto, Quantita, CostoValore FROM StoricoComande "
                                               "WHERE cod_fattura_ricevuta = ? AND flag_fattura = ?"),
                                cnContabilita, {number, !receipt}, kObject, proc);
    std::vector<ListItem> items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ListItem it;
        it.Text = QStringLiteral("1");
        it.setSubItems(1, shownHistoryDescription(text(rs.field(0))));
        it.setSubItems(2, numberCell(rs.field(1)));
        const auto value = lineAmount(rs.field(0), rs.field(2));
        it.setSubItems(3, value ? amountRegionalText(*value) : QString());
        if (value) total += *value;
        itemAmounts_.push_back(value);
        items.push_back(std::move(it));
    }
    LstArticoli->model().setItems(std::move(items));
    selectLast(LstArticoli);
    if (receipt) {
        LblImponibile->hide();
        LblIva->hide();
        LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Ricevuta")) + QStringLiteral(": ") + amountDisplay(total));
    } else {
        const GrossSplit s = restaurantInvoiceSplit(total, restaurantVatRate());
        LblImponibile->setText(Traduci(QStringLiteral("Totale Imponibile")) + QStringLiteral(": ") + amountDisplay(s.taxable));
        LblIva->setText(Traduci(QStringLiteral("Totale Iva")) + QStringLiteral(": ") + amountDisplay(s.vat));
        LblImponibile->show();
        LblIva->show();
        LabelTotArticoli->setText(Traduci(QStringLiteral("Totale Fattura")) + QStringLiteral(": ") + amountDisplay(total));
    }
    paintNow();
}
