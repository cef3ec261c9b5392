// FrmBollaMag: the lists a new document is made from (customer orders, suppliers with open orders,
// customer cards, an agency's hotel charges) and the clicks that turn a listed delivery note,
// receipt, cash-desk receipt, card, charge, order or offer into the document's rows.
#include "cashdesk/sale/tillrecords.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/listview.h"
#include "core/forms/listviewrows.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/imports.h"
#include "documents/commercial/storeddocuments.h"
#include "hotel/chargekinds.h"
#include "hotel/roombill.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/numberkey.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <map>
#include <memory>
#include <set>

using namespace commercial;
using platform::Currency;

namespace {

// NewMsgBox answers with a text, so the refusal is compared as a string and not as a number.
const QString kCancel = QStringLiteral("2");

// A null column becomes an empty text, so the callers need only test isEmpty.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// A stored date in the station's date form; a text that is no date as it stands.
QString dateText(const QVariant& v) {
    const QDate d = storedDate(v);
    return d.isValid() ? regionalShortDate(d) : text(v);
}
// Null stays apart from zero: a discount that was never stored is not the same as a discount of 0.
std::optional<double> number(const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); }
std::optional<Currency> amount(const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<Currency>(Currency::fromVariant(v)); }

// The selected item of a list, nothing when none is.
const ListItem* selectedItem(const ListView* view) {
    // Positions in the model start at 1, so 0 or less means no selection. The pointer leads into
    // the model itself and must not be used once the list has been cleared or refilled.
    const ListModel& m = view->model();
    const int i = m.selectedIndex();
    return i > 0 ? &m.item(i) : nullptr;
}

// Columns are read by position, in the order of kOrderColumns. The customer code is turned into a
// name here, and a null code gives an empty name without a lookup. Price and cost stay empty when
// null, so that a missing price is not taken for a price of zero.
std::vector<OrderLine> orderLines(QSqlQuery& q) {
    std::vector<OrderLine> lines;
    while (q.next()) {
        OrderLine l;
        l.barcode = text(q.value(0));
        l.quantity = q.value(1).toDouble();
        l.unit = text(q.value(2));
        l.serial = text(q.value(3));
        l.customer = q.value(4).isNull() ? QString() : CercaCodCliente(q.value(4).toInt());
        l.notes = text(q.value(5));
        l.state = storedExactly(text(q.value(6)));  // an older row's station word read as its keyword
        l.price = amount(q.value(7));
        l.cost = amount(q.value(8));
        lines.push_back(std::move(l));
    }
    return lines;
}
// Positions 0 to 8 are what orderLines reads. A column added or moved here must be moved there
// too.
const QString kOrderColumns = QStringLiteral("BarCode, Qta, um, Matricola, CodCliente, Note, Stato, Prezzo, Costo");

// Reads positions 0 to 9 of kChargeColumns. A null booking comes out as 0, which
// InserisciFatturaAgenziaHotel takes as missing; discount, VAT rate and the two amounts keep null
// apart from zero.
HotelChargeLine chargeLine(const QSqlQuery& q) {
    HotelChargeLine c;
    c.chargeKey = q.value(0).toInt();
    c.booking = q.value(1).toInt();
    c.productCode = q.value(2).toInt();
    c.quantity = q.value(3).toDouble();
    c.discount = number(q.value(4));
    c.vatRate = number(q.value(5));
    c.unitPrice = amount(q.value(6));
    c.value = amount(q.value(7));
    c.serial = text(q.value(8));
    c.document = shownPeriodText(text(q.value(9)));  // the row's note, in the station's words
    return c;
}
// CodCliente, at position 10, is not read by chargeLine but by InserisciFatturaAgenziaHotel.
// VisualizzaSchedaCliente adds Pagato after this list and reads it at position 11, so a further
// column here would shift that one.
const QString kChargeColumns =
    QStringLiteral("IdMovimentoHotel, CodPrenotazione, CodArticolo, Qta, Sconto, AliquotaIVA, ImportoUnitario, Valore, Matricola, NumDoc, CodCliente");

}  // namespace

// With no rows there is nothing to lose and no question is asked. An answer other than the cancel
// one counts as consent.
bool FrmBollaMag::mayReplaceRows(const QString& question) {
    return doc_.rows.empty() || NewMsgBox(question, 1) != kCancel;
}

// ---- Lists ----

void FrmBollaMag::CaricaOrdiniClientiAttivi() {
    ListModel& list = ListaOrdini->model();
    // Clearing stands outside the step, as does the final changed(): if the query fails, the list
    // shows empty and not with the orders of the previous load.
    list.clear();
    listReloaded(ListaOrdini);
    runStep(name(), QStringLiteral("CaricaOrdiniClientiAttivi"), [&] {
        // EXISTS leaves out orders that have no rows in OrdiniInviati, and still lists an order of
        // three rows once, where a join would list it three times.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT NumOrdine, nomeordine, DataOrdine, DataConsegna, DataInvio, Stato, Note, CodCliente "
                                                        "FROM ListaOrdini WHERE EXISTS (SELECT 1 FROM OrdiniInviati o WHERE o.NumOrdine = ListaOrdini.NumOrdine) "
                                                        "ORDER BY NumOrdine DESC"));
        while (q.next()) {
            const QString customer = CercaCodCliente(q.value(7).toInt());
            // An order whose customer code leads to no name is left out of the list.
            if (customer.isEmpty()) continue;
            ListItem& it = list.add(text(q.value(0)));
            // ListaOrdini_Click depends on this layout: it takes the order number from the item's
            // text and the customer's name from cell 1.
            const QString cells[] = {customer, text(q.value(1)), dateText(q.value(2)), dateText(q.value(3)), dateText(q.value(4)),
                                     shownKind(text(q.value(5))),  // the state in the station's words
                                     text(q.value(6)), text(q.value(7)), QString()};
            for (int c = 0; c < 9; ++c) it.setSubItems(c + 1, cells[c]);
        }
    });
    list.changed();
}

void FrmBollaMag::CaricaOrdiniFornitori() {
    ListModel& list = ListaOrdiniFornitori->model();
    list.clear();
    listReloaded(ListaOrdiniFornitori);
    runStep(name(), QStringLiteral("CaricaOrdiniFornitori"), [&] {
        // One joined query: the open rows of every supplier, suppliers by name, rows in table order.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT f.codice, f.Descrizione, o.Stato, o.NumOrdine FROM Fornitori f JOIN OrdiniInviati o "
                                                        "ON o.CodFornitore = f.codice WHERE o.Stato IN (?, ?, ?, ?) "
                                                        "ORDER BY f.Descrizione, f.codice, o.ID"),
                                         keywordVariants(QStringLiteral("In Ordine")) + keywordVariants(QStringLiteral("Stornato")));
        // The query sorts by name and then by code, so the rows of one supplier come together and
        // a change of code starts a new line. Two suppliers with the same name stay apart because
        // the code is compared.
        QString current;
        std::set<QString> taken;
        // Points to the line being filled. It is taken again from each add, so it is never used
        // after a later add could have moved the items.
        ListItem* row = nullptr;
        while (q.next()) {
            const QString code = text(q.value(0));
            if (!row || code != current) {
                current = code;
                taken.clear();
                row = &list.add(code);
                row->setSubItems(1, text(q.value(1)));
                // The state shown is that of the supplier's first open row in table order; later
                // rows add only their order numbers.
                row->setSubItems(2, shownKind(text(q.value(2))));  // the state in the station's words
                row->setSubItems(3, QStringLiteral("-"));
                row->setSubItems(4, QString());
            }
            const QString order = text(q.value(3));
            // An order has several rows but its number is wanted once. Rows of orders 12, 12 and
            // 15 turn the starting "-" into "-12-" and then "-12-15-".
            if (taken.insert(order).second) row->setSubItems(3, row->SubItems(3) + order + QLatin1Char('-'));
        }
    });
    list.changed();
}

// The argument is a customer code; a blank one lists the cards of all customers. Only the count is
// read here, while the rows come later through the function given to setRowsOnDemand.
void FrmBollaMag::CaricaSchede(const QString& customer) {
    ListModel& list = SchedeCliente->model();
    list.clear();
    listReloaded(SchedeCliente);
    runStep(name(), QStringLiteral("CaricaSchede"), [&] {
        // A year holds a card for each till sale: the cards there are at the opening are counted
        // here (those added later are left out), each screen of rows read in the list's order
        // when the list shows it, from where the screen before it ended when that one is made.
        const bool all = customer.trimmed().isEmpty();
        // The same condition serves the count and each screen of rows, so the two agree on which
        // cards belong to the list. The values are bound in the order of the marks: the customer
        // code, if there is one, then the highest rowid.
        const QString where = all ? QStringLiteral(" WHERE rowid <= ?") : QStringLiteral(" WHERE CodCliente = ? AND rowid <= ?");
        QVariantList values = all ? QVariantList{} : QVariantList{customer.trimmed()};
        int count = 0;
        if (all) {
            // the cards up to the last one are all of them: counted whole (the file's own count) in
            // the same reading as the last one's key
            QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM SchedaCliente), "
                                                              "(SELECT COALESCE(MAX(rowid), 0) FROM SchedaCliente)"));
            if (q.next()) {
                count = q.value(0).toInt();
                values << q.value(1);
            } else {
                // With no answer the limit is 0 and the count stays 0, so the list comes out
                // empty.
                values << 0;
            }
        } else {
            // The limit is taken first and the count made under it, so a card saved between the
            // two readings is not counted.
            values << DbStoricoCassa.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM SchedaCliente"));
            count = DbStoricoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM SchedaCliente") + where, values).toInt();
        }
        // The place of a row in the sort order. The date alone would not do, since several cards
        // can share it; the rowid decides among them.
        struct End {
            QVariant date;
            qint64 key = 0;
        };
        // Shared ownership because the function below goes on using the map after this method has
        // returned. Each load makes a new map, so the ends found for one customer are not applied
        // to another.
        auto ends = std::make_shared<std::map<int, End>>();  // by the position of a made screen's last row
        const QString window = name();
        // Everything the function needs is captured by value, the window's name included, so it
        // holds no reference to locals of this method. The first row asked for is counted from 1.
        list.setRowsOnDemand(count, [where, values, ends, window](int first, int n) {
            // All n items exist before the query runs. If it fails or finds fewer cards, the list
            // still gets the number of rows it asked for, the rest blank.
            std::vector<ListItem> rows(static_cast<size_t>(n));
            runStep(window, QStringLiteral("CaricaSchede"), [&] {
                QString sql = QStringLiteral("SELECT rowid, DataScheda, CodCliente, codice, ACCONTO, Acconto2, Saldo, Sconto, NoteScheda, "
                                             "NumFatturaDir FROM SchedaCliente") + where;
                QVariantList bound = values;
                // The end of a screen is filed under its last position. A first screen of 50 is
                // stored under 50; the next request starts at 51 and looks up 50.
                const auto before = ends->find(first - 1);
                // A null date cannot be compared in SQL, so a screen that ended on one is followed
                // by position instead.
                if (before != ends->end() && !before->second.date.isNull()) {
                    // Continues right after the last row shown. If that was rowid 40 of a given
                    // day, the next rows are those of the same day with a rowid below 40, then
                    // those of earlier days. Without the rowid, cards of the same day would be
                    // repeated or lost at the edge of a screen. The date is bound twice because it
                    // is compared twice.
                    sql += QStringLiteral(" AND DataScheda <= ? AND (DataScheda < ? OR rowid < ?) ORDER BY DataScheda DESC, rowid DESC LIMIT ?");
                    bound << before->second.date << before->second.date << before->second.key << n;
                } else {
                    // The way in when the screen before has not been read, as after a jump down
                    // the list: a first row of 101 skips 100 cards. The sort order must stay the
                    // same as in the other branch, or the screens would not join up.
                    sql += QStringLiteral(" ORDER BY DataScheda DESC, rowid DESC LIMIT ? OFFSET ?");
                    bound << n << first - 1;
                }
                QSqlQuery q = DbStoricoCassa.query(sql, bound);
                int k = 0;
                End last;
                for (; k < n && q.next(); ++k) {
                    ListItem& it = rows[size_t(k)];
                    it.Text = dateText(q.value(1));
                    it.setSubItems(1, CercaCodCliente(q.value(2).toInt()));
                    it.setSubItems(2, text(q.value(3)));
                    it.setSubItems(3, text(q.value(2)));
                    // Query columns 4 to 7, the amounts, go to the cells of the same number. A
                    // null amount leaves its cell empty, while a stored zero is written as a
                    // figure.
                    for (int c = 3; c <= 6; ++c)
                        it.setSubItems(c + 1, q.value(c + 1).isNull() ? QString() : amountRegionalText(Currency::fromVariant(q.value(c + 1))));
                    it.setSubItems(8, text(q.value(8)));
                    // SchedeCliente_Click reads this cell back as the reference, along with the
                    // card in cell 2 and the customer code in cell 3.
                    it.setSubItems(9, text(q.value(9)));
                    last = {q.value(1), q.value(0).toLongLong()};
                }
                // Only a full screen leaves its end behind. After a short one the position would
                // not match a row really read, so the next screen falls back on the offset.
                if (k == n) (*ends)[first - 1 + n] = last;
            });
            return rows;
        });
    });
    list.changed();
}

void FrmBollaMag::CaricaConsumi() {
    ListModel& list = LstConsumiDaPagare->model();
    const char* headings[] = {"Data", "Id", "Cliente", "Descrizione", "Prezzo unitario", "Qtà", "Totale"};
    const int widths[] = {1000, 1000, 2500, 2000, 1500, 900, 1500};
    // Column 1 is the item's own text, so the seven headings cover that text and cells 1 to 6.
    // Cells 7 to 9 are filled below without a heading here.
    for (int k = 0; k < 7; ++k) {
        list.column(k + 1).Text = Traduci(QString::fromUtf8(headings[k]));
        list.column(k + 1).Width = widths[k];
    }
    list.clear();
    listReloaded(LstConsumiDaPagare);
    runStep(name(), QStringLiteral("CaricaConsumi"), [&] {
        // Thrown inside the step, so it is logged there and the list stays empty under its
        // headings.
        if (!dbPrenotazioni.isOpen()) throw AppError(3024, QStringLiteral("Database non disponibile"));
        // A null Pagato counts as unpaid, the same as 0; a test for 0 alone would drop those
        // charges.
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Data, CodPrenotazione, CodCliente, NumDoc, ImportoUnitario, Qta, Valore, CodArticolo, "
                                                          "IdMovimentoHotel FROM MovimentiClienteHotel WHERE TipoDoc IN (?, ?) AND (Pagato IS NULL OR Pagato = 0) "
                                                          "ORDER BY Data, Ora"),
                                           {agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]});
        while (q.next()) {
            ListItem& it = list.add(dateText(q.value(0)));
            QString article = text(q.value(7));
            // Cells 8 and 9, the charge key and the raw booking code, are there for
            // LstConsumiDaPagare_Click. Cell 1 holds the booking only in the form it is shown in,
            // and null amounts are shown as zero.
            const QString cells[] = {CercaCodPrenotazioneCliente(text(q.value(1))),
                                     CercaCodCliente(q.value(2).toInt()),
                                     shownPeriodText(text(q.value(3))),
                                     amountText(amount(q.value(4)).value_or(Currency()), true),
                                     q.value(5).isNull() ? QString() : regionalNumberText(q.value(5).toDouble()),
                                     amountText(amount(q.value(6)).value_or(Currency()), true),
                                     CercaNomeArticolo(article),
                                     text(q.value(8)),
                                     text(q.value(1))};
            for (int c = 0; c < 9; ++c) it.setSubItems(c + 1, cells[c]);
            // The description and the quantity are shown as stored: a null one is logged, its cell
            // empty, and the charge stays listed.
            for (int c : {3, 5})
                if (q.value(c).isNull())
                    runStep(name(), QStringLiteral("CaricaConsumi"), [] { throw AppError(94, QStringLiteral("Invalid use of Null")); });
        }
    });
    list.changed();
}

// ---- Clicks ----

void FrmBollaMag::ListaBolle_Click(int element) {
    const ListItem* item = selectedItem(ListaBolle.at(element));
    if (!item) return;
    // Asked before anything is touched, so a refusal leaves the document as it was.
    if (!mayReplaceRows(QStringLiteral("Esiste già una lista per DDT. Vuoi sovrascrivere?"))) return;
    VisualizzaDDT(item->Text);
    // From the list of notes to invoice, the note goes on to the invoice tab as its rows.
    TxtBollaDaFatturare->setText(element == 1 ? QStringLiteral("Si") : QString());
}

// Rebuilds a stored receipt in two readings, first the header for the customer and the saved
// terms, then the product lines, and marks the document as loaded from that receipt.
void FrmBollaMag::ListaRicevute_Click() {
    const ListItem* item = selectedItem(ListaRicevute);
    if (!item) return;
    if (!mayReplaceRows(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"))) return;
    const QString proc = QStringLiteral("Listaricevute_Click");
    const QString number = item->SubItems(4);
    // The box says "Si" only for rows taken from a delivery note to invoice. It is emptied here so
    // that the mark of an earlier import does not stay on these rows.
    TxtBollaDaFatturare->clear();
    doc_.clearRows();
    TxtProgRicevuta->setText(number);
    std::vector<ReceiptLine> lines;
    runStep(name(), proc, [&] {
        QSqlQuery h = dbPrenotazioni.query(QStringLiteral("SELECT CodCliente, Data_Reg, OraRicevuta, ModPagamento, Note_Ricevuta FROM ListaRicevute "
                                                          "WHERE Num_Ricevuta = ?"),
                                           {number});
        if (h.next()) {
            CmbClientiRicevuta->setEditText(shownCustomerName(CercaCodCliente(h.value(0).toInt())));
            TxtCodClienteRicevuta->setText(QString::number(h.value(0).toInt()));
            // Has to run before the saved date, time, payment and notes are put in, or the
            // customer's own data would replace them. Date, time and payment are overwritten only
            // when the receipt holds a usable value; the notes are replaced even by an empty text.
            VisualizzaDatiClienteRicevuta();
            // What the receipt was saved with, over the customer's defaults.
            const QDate d = storedDate(h.value(1));
            if (d.isValid()) TxtDataRicevuta->setText(regionalShortDate(d));
            if (!text(h.value(2)).isEmpty()) showStoredTime(TxtOraRicevuta, text(h.value(2)));
            if (!text(h.value(3)).trimmed().isEmpty()) cmbModPagRicevuta->setEditText(text(h.value(3)));
            txtNoteRicevuta->setText(text(h.value(4)));
        } else {
            // No header found: the customer of the document before is removed, with code 0, so
            // that the receipt's rows do not appear under that name.
            CmbClientiRicevuta->setEditText(QString());
            TxtCodClienteRicevuta->setText(QStringLiteral("0"));
            VisualizzaDatiClienteRicevuta();
        }
    });
    if (SSTab1->currentIndex() != 2) SSTab1->setCurrentIndex(2);
    // A step of its own, so the lines are still read when the header could not be.
    runStep(name(), proc, [&] {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT CodBarre, Quantità, Totale, Sconto, NoteProdotto FROM MovimentiRicevuta WHERE IdRicevuta = ?"),
                                           {number});
        while (q.next()) lines.push_back({text(q.value(0)), text(q.value(4)), q.value(1).toDouble(), Currency::fromVariant(q.value(2)), q.value(3).toDouble()});
    });
    loadRows(rowsFromReceipt(lines, productsByBarcode()));
    // A save writes over this receipt (and its own cash-desk record), not beside it.
    doc_.loadedNumber = number;
    // The tab is kept with the number because the number alone does not tell which kind of
    // document was loaded.
    doc_.loadedTab = DocumentTab::Receipt;
}

// The checks come first and the changes after: the fiscal day is found, then an invoice that
// already covers the receipt stops the import, then the user is asked. The document is touched
// only after all three.
void FrmBollaMag::LstScontrini_Click() {
    const ListItem* item = selectedItem(LstScontrini);
    if (!item) return;
    const QString number = item->SubItems(3), date = item->SubItems(1).trimmed(), time = item->SubItems(2).trimmed();
    // The receipt's fiscal day, kept with its row: a daily closure gives its number again the same day.
    std::optional<qint32> closure;
    // Tells a Tag that holds a closure number from one that holds none, since toInt gives 0 in
    // both cases when the number is zero. Without a number the closure is looked up from date,
    // receipt number and time, and can still remain empty.
    bool tagged = false;
    if (const qint32 kept = item->Tag.toInt(&tagged); tagged) closure = kept;
    else runStep(name(), QStringLiteral("LstScontrini_Click"), [&] { closure = tillReceiptClosureAt(tillDateOf(date), number.toInt(), time); });
    // A receipt an invoice already covers is not invoiced again.
    QString covered;
    runStep(name(), QStringLiteral("LstScontrini_Click"), [&] {
        // A temporary document that carries only the receipt's number, day and closure, enough for
        // the check. The open document is not altered, since the import may still be refused.
        CommercialDocument asked;
        asked.invoice.receiptCode = number;
        asked.invoice.receiptDay = date;
        asked.invoice.receiptClosure = closure;
        // The function passed in ties the check to DbPuntoCassa. An empty answer means there is no
        // objection; otherwise the text is the message to show.
        covered = alreadyInvoicedRefusal([](const QString& sql, const QVariantList& values) { return DbPuntoCassa.scalar(sql, values); }, asked,
                                         DocumentKind::Invoice, TxtProgFattura->text());
    });
    if (!covered.isEmpty()) {
        NewMsgBox(covered, 64);
        return;
    }
    if (!mayReplaceRows(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"))) return;
    TxtBollaDaFatturare->clear();
    TxtCodScontrino->setText(number);
    // Day and closure are stored with the invoice because the number alone does not identify the
    // receipt: number 12 can be issued before a closure and again after it on the same day.
    doc_.invoice.receiptDay = date;
    doc_.invoice.receiptClosure = closure;
    std::vector<CashReceiptLine> lines;
    runStep(name(), QStringLiteral("LstScontrini_Click"), [&] {
        // With a known closure the lines are picked by it; without one the time of the receipt
        // stands in to tell apart receipts with the same number and date.
        const TillLinesCondition own = closure ? tillReceiptLinesOfClosure(date, number.toInt(), *closure) : tillReceiptLinesCondition(date, number.toInt(), time);
        QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT CodArticolo, Qta, Valore FROM Movimenti WHERE ") + own.sql, own.values);
        while (q.next()) lines.push_back({q.value(0).toInt(), q.value(1).toDouble(), Currency::fromVariant(q.value(2))});
    });
    // Cash-desk movements carry the product code and not the barcode, hence the lookup by code.
    const CashReceiptRows rows = rowsFromCashReceipt(lines, productsByCode());
    loadRows(rows.rows);
    if (rows.directKeying) NewMsgBox(QStringLiteral("Scontrino con Battute Dirette, quindi non fatturabile"), 0);
}

void FrmBollaMag::SchedeCliente_Click() {
    const ListItem* item = selectedItem(SchedeCliente);
    if (!item) return;
    if (!mayReplaceRows(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"))) return;
    // Lets through only whole numbers, trimmed: " 45 " gives "45", while an empty cell or "12/A"
    // gives "0".
    const auto numeric = [](const QString& t) {
        bool ok = false;
        t.trimmed().toLongLong(&ok);
        return ok ? t.trimmed() : QStringLiteral("0");
    };
    doc_.clearRows();
    VisualizzaSchedaCliente(item->SubItems(2), numeric(item->SubItems(9)), numeric(item->SubItems(3)));
    CalcolaTotali();
}

// Turns the hotel charges of one card into rows. Charges already settled are only counted, so that
// the user can be told afterwards that some were left out.
void FrmBollaMag::VisualizzaSchedaCliente(const QString& card, const QString& invoiceReference, const QString& /*customer*/) {
    std::vector<HotelChargeLine> charges;
    int settled = 0;
    runStep(name(), QStringLiteral("VisualizzaSchedaCliente"), [&] {
        if (!dbPrenotazioni.isOpen()) throw AppError(3024, QStringLiteral("Database non disponibile"));
        // Pagato is read as a boolean, so a null counts as unpaid and the charge is taken.
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT %1, Pagato FROM MovimentiClienteHotel WHERE CodScheda = ? ORDER BY ID").arg(kChargeColumns),
                                           {card.toLongLong()});
        // A charge a document already settled is charged once: it does not come again.
        while (q.next())
            if (q.value(11).toBool()) ++settled;
            else charges.push_back(chargeLine(q));
    });
    loadRows(rowsFromCard(charges, productsByCode(), CercaCodPrenotazioneCliente(invoiceReference)));
    // Shown once for the whole card, after the rows are in place, and only if a charge was really
    // left out.
    if (settled > 0) NewMsgBox(QStringLiteral("Gli addebiti della scheda già saldati non sono riportati."), 64);
}

// No question about replacing rows here: the charge is added to those already present, so several
// can be clicked one after the other.
void FrmBollaMag::LstConsumiDaPagare_Click() {
    const ListItem* item = selectedItem(LstConsumiDaPagare);
    if (!item) return;
    bool ok = false;
    // The key has to be a whole number or the click does nothing. The booking is not held to that:
    // an unreadable one becomes 0.
    const qint32 key = item->SubItems(8).toInt(&ok);
    if (!ok) return;
    const qint32 booking = item->SubItems(9).toInt();
    InserisciFatturaAgenziaHotel(key, booking);
}

// Adds one charge as a new row and keeps the others. The check for duplicates compares the kind of
// origin as well as the key, since a number means a hotel charge only together with its source.
void FrmBollaMag::InserisciFatturaAgenziaHotel(qint32 key, qint32 booking) {
    // A charge already among the rows is not billed twice.
    for (const DocumentRow& r : doc_.rows)
        if (r.origin.source == RowOrigin::Source::HotelCharge && r.origin.chargeKey == key) return;
    runStep(name(), QStringLiteral("InserisciFatturaAgenziaHotel"), [&] {
        // Settled since the list was read (by another station): not charged again.
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT %1 FROM MovimentiClienteHotel WHERE IdMovimentoHotel = ? AND (Pagato IS NULL OR Pagato = 0)").arg(kChargeColumns), {key});
        // This return leaves only the step: no row is added, but the totals below are still worked
        // out.
        if (!q.next()) return;
        HotelChargeLine c = chargeLine(q);
        // The booking stored with the charge comes first; the one from the list fills in only when
        // that is 0. It must be settled before the lookup of the booking just below.
        if (c.booking == 0) c.booking = booking;
        const auto row = rowFromAgencyCharge(c, productsByCode(), CercaCodPrenotazioneCliente(QString::number(c.booking)),
                                             CercaCodCliente(q.value(10).toInt()));
        // A charge that gives no row leaves the document's rows as they are.
        if (!row) return;
        doc_.rows.push_back(*row);
        showRows();
    });
    CalcolaTotali();
}

void FrmBollaMag::ListaOrdini_Click() {
    const ListItem* item = selectedItem(ListaOrdini);
    if (!item) return;
    if (!mayReplaceRows(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"))) return;
    TxtBollaDaFatturare->clear();
    const qint32 order = item->Text.toInt();
    // The party is set before the rows are read, on whichever tab is open. A blank name is passed
    // on as a single space.
    setPartyOfTab(item->SubItems(1).trimmed().isEmpty() ? QStringLiteral(" ") : item->SubItems(1));
    std::vector<OrderLine> lines;
    runStep(name(), QStringLiteral("ListaOrdini_Click"), [&] {
        // In SQL a null state compared with NOT IN is not true, so without the IS NULL test rows
        // that have no state would be lost. The order number is bound first, then the two forms of
        // the keyword.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT %1 FROM OrdiniInviati WHERE NumOrdine = ? AND (Stato IS NULL OR Stato NOT IN (?, ?)) "
                                                        "ORDER BY ID")
                                             .arg(kOrderColumns),
                                         QVariantList{order} + keywordVariants(QStringLiteral("Stornato")));
        lines = orderLines(q);
    });
    loadRows(rowsFromCustomerOrder(order, lines, productsByBarcode(), QStringLiteral("Stornato")));
}

void FrmBollaMag::ListaOrdiniFornitori_Click() {
    const ListItem* item = selectedItem(ListaOrdiniFornitori);
    if (!item) return;
    if (!mayReplaceRows(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"))) return;
    const QString supplier = item->Text;
    // Orders from suppliers go on tab 1, so it is brought up before the supplier's fields are
    // filled.
    if (SSTab1->currentIndex() != 1) showSavedTab(1);
    OptCliFor.at(0)->setChecked(true);
    // Checking a radio button from code does not send its clicked signal, so the handler is called
    // directly. It runs before the supplier's name is entered, so the choice is already made when
    // the name and data go in.
    OptCliFor_Click(0);
    CmbFornitoriBolla->setEditText(item->SubItems(1));
    VisualizzaDatiFornitoreBolla();
    std::vector<OrderLine> lines;
    runStep(name(), QStringLiteral("ListaOrdiniFornitori_Click"), [&] {
        // Takes the open rows of all the supplier's orders together, not of one order, with the
        // same states that CaricaOrdiniFornitori lists. The columns come in through the %1 and the
        // values through the marks, supplier code first.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT %1 FROM OrdiniInviati WHERE CodFornitore = ? AND Stato IN (?, ?, ?, ?) "
                                                        "ORDER BY ID")
                                             .arg(kOrderColumns),
                                         QVariantList{platform::wholeNumberKey(supplier)} + keywordVariants(QStringLiteral("In Ordine")) + keywordVariants(QStringLiteral("Stornato")));
        lines = orderLines(q);
    });
    loadRows(rowsFromSupplierOrders(lines, productsByBarcode()));
}

void FrmBollaMag::ListOfferteSalvate_Click() {
    const ListItem* item = selectedItem(ListOfferteSalvate);
    if (!item) return;
    if (!mayReplaceRows(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"))) return;
    TxtBollaDaFatturare->clear();
    // Cell 2 holds the name of the offer's party, while the item's own text is the offer's number
    // used in the query below.
    setPartyOfTab(item->SubItems(2));
    std::vector<OfferLine> lines;
    runStep(name(), QStringLiteral("ListaOfferteSalvate_click"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT CodBarreProdotto, Quantità, Sconto, TotaleProdotto FROM ListaProdottiOfferta "
                                                          "WHERE IdOfferta = ? ORDER BY ID"),
                                           {item->Text.toLongLong()});
        while (q.next()) lines.push_back({text(q.value(0)), q.value(1).toDouble(), q.value(2).toDouble(), Currency::fromVariant(q.value(3))});
    });
    // Offers find their products through productsByExactBarcode, unlike orders and receipts, which
    // use productsByBarcode.
    loadRows(rowsFromOffer(lines, productsByExactBarcode()));
}

// The party of an imported order or offer: the invoice's customer on the invoice tab, the
// delivery note's on the others.
void FrmBollaMag::setPartyOfTab(const QString& customer) {
    // Tab 0 is the invoice. The receipt tab too falls into the other branch and fills the delivery
    // note's customer. In both, the name is put in the box first and the customer's data shown
    // after it.
    if (SSTab1->currentIndex() == 0) {
        CmbClientiFattura->setEditText(shownCustomerName(customer));
        VisualizzaDatiClienteFattura();
    } else {
        CmbClientiBolla->setEditText(shownCustomerName(customer));
        VisualizzaDatiClienteBolla();
    }
}
