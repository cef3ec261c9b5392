/*
 * Plays a business day by touching the station's own windows, first at the restaurant tables and
 * then at the till. Steps fill a ModalScript with handlers before the tap that opens windows,
 * because these are answered while that tap is still running; pending() afterwards tells whether
 * one failed to appear. The restaurant handlers copy what a document window shows into issued
 * before pressing its print key. When an issuing step ends, noteRows() pairs its documents with
 * the database rows and printer receipts added meanwhile. An order that fails clears ordersTaken,
 * and later restaurant steps then return at once.
 */
#include "businessday.h"

#include "cashdesk/base/chargelines.h"
#include "cashdesk/returns/returnwindow.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/history/storicoscontrino.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "fiscal/epson.h"
#include "masterdata/paymentforms.h"
#include "programprocesses.h"
#include "platform/paths.h"
#include "printing/frmanteprimastampa.h"
#include "mainwindow/frmprincipale.h"
#include "core/dialogs/dataentrypad.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/guests/takeaway.h"
#include "restaurant/bill/documentwindow.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/bill/splitwindow.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using platform::Currency;

namespace {

// Null when the fiscal control in use is not the simulator, so callers test the pointer before
// reading its calls.
EpsonSimulator* printer() { return dynamic_cast<EpsonSimulator*>(epsonControl()); }

// At the end of an issuing step (however it ends), the rows it added go to its documents.
struct RowsNote {
    BusinessDay* day;
    // Size of issued when the step began: documents from this index on belong to the step. It must
    // be taken before the step appends its first document.
    qsizetype first;
    ~RowsNote() { day->noteRows(first); }
};

// A message box answered with the key it shows.
void dismiss(Form& box) {
    // The keys are tried in this order and a hidden one is passed over, so a box showing both
    // CmdOk and cmdAnnulla is answered with CmdOk.
    for (const char* key : {"CmdOk", "CmdRiprova", "cmdAnnulla"})
        if (auto* b = box.findChild<QPushButton*>(key); b && b->isVisible()) {
            b->click();
            return;
        }
    // With none of the three keys visible the box is hidden directly, otherwise it would stay open
    // and hold up the tap that brought it.
    box.Hide();
}

// The first row of a list as the finger meets it.
QPoint firstRow(ListView* list) {
    // ListView has a model() of its own that returns the ListModel, so the Qt item model needed
    // for an index is reached through QTreeView. The list must have a row: on an empty list the
    // index is invalid and the rectangle empty.
    const QRect r = list->visualRect(list->QTreeView::model()->index(0, 1));
    return list->viewport()->mapToGlobal(r.center());
}

// What a receipt or invoice window shows as it is issued.
IssuedDocument documentShown(Form& f, IssuedDocument::Kind kind, const QString& what) {
    // The casts are unchecked, so kind must agree with the real window: RestaurantReceipt for
    // frmemissionericevuta, otherwise frmemissionefattura. It has to be called while the window is
    // still open, as the values are read from its boxes.
    auto& w = static_cast<DocumentForm&>(f);
    IssuedDocument d{kind, what};
    d.number = w.numberBox()->text().trimmed();
    d.total = moneyIn(w.totalBox()->text());
    d.payment = w.Combo1->currentText().trimmed();
    for (const ListItem& row : w.lstRicevuta().items())
        d.rows << IssuedDocument::Row{row.Text, row.SubItems(1), moneyIn(row.SubItems(2)), moneyIn(row.SubItems(3))};
    if (kind == IssuedDocument::RestaurantReceipt) {
        auto& r = static_cast<frmemissionericevuta&>(f);
        d.taxable = moneyIn(r.TxtImponibile->text());
        // A receipt can show several tax boxes, and those not hidden are added up: 1,00 and 2,20
        // give a VAT of 3,20. Hidden boxes are left out, whatever text they hold.
        for (QLineEdit* t : r.TxtTax)
            if (!t->isHidden()) d.vat += moneyIn(t->text());
        d.rowsTotalShown = station().italian();
    } else {
        auto& i = static_cast<frmemissionefattura&>(f);
        d.taxable = moneyIn(i.TxtImponibileFattura->text());
        d.vat = moneyIn(i.TxtIvaFattura->text());
    }
    // An empty payment counts as cash. Otherwise the start of the name decides, in either case, so
    // "Contanti" and "CASH" are cash while "Bancomat" is not.
    d.cash = d.payment.isEmpty() || d.payment.startsWith("Contant", Qt::CaseInsensitive) ||
             d.payment.startsWith("Cash", Qt::CaseInsensitive);
    return d;
}

// The payment form of a document window chosen by index (the list as the finger opens it).
void choosePayment(TouchScreen& screen, Form& f, int index) {
    // An index outside the list, such as the -1 of paymentFormIndex(), keeps the payment the
    // window already shows. If it shows none, the first entry is taken so that the document does
    // not go out without a payment.
    auto* forms = static_cast<DocumentForm&>(f).Combo1;
    if (index >= 0 && index < forms->count()) {
        screen.tap(forms);
        forms->setCurrentIndex(index);
        forms->hidePopup();
        // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so it
        // is emitted here for the window to react as it would to a finger.
        emit forms->activated(index);
    } else if (forms->currentText().isEmpty() && forms->count() > 0) {
        forms->setCurrentIndex(0);
    }
}

// The index of the payment form whose name starts with one of `names` ("Bancomat|Debit"); -1
// when none is asked or found.
int paymentFormIndex(Form& f, const QString& names) {
    auto* forms = static_cast<DocumentForm&>(f).Combo1;
    // The names are in order of preference: for "Bancomat|Debit" the whole list is searched for
    // Bancomat before Debit is tried, even if a Debit entry stands higher up.
    for (const QString& name : names.split('|', Qt::SkipEmptyParts))
        for (int i = 0; i < forms->count(); ++i)
            if (forms->itemText(i).trimmed().startsWith(name, Qt::CaseInsensitive)) return i;
    return -1;
}

// The caption a key of the demo menu shows: its Italian name, or that name in the station's
// language where the window translates it (the 800x600 order window's categories).
QString menuCaption(TouchScreen& screen, QWidget* window, const QString& italian) {
    QString why;
    if (shownWithCaption(screen, window, italian, &why)) return italian;
    const QString translated = Traduci(italian);
    if (translated != italian && shownWithCaption(screen, window, translated, &why)) return translated;
    // With neither caption on the window the Italian name is returned, not an empty string, so
    // that the caller's own search fails with a name that can be reported.
    return italian;
}

}  // namespace

// Finds a visible key of the till's keypad by its exact caption, after surplus blanks are removed.
// It gives null when no key matches, which tillSale() uses to try the other decimal separator.
QPushButton* keypadKey(PrincipaleCassa& till, const QString& caption) {
    for (int i : till.Numerica.indices())
        if (till.Numerica[i]->isVisible() && till.Numerica[i]->text().simplified() == caption) return till.Numerica[i];
    return nullptr;
}

PrincipaleCassa* tillWindow() { return dynamic_cast<PrincipaleCassa*>(formregistry::find("PrincipaleCassa")); }

QString fiscalMemoryFile(const QString& home) { return home + "/SimulatoreEpson.ini"; }

QString pdfText(const QString& pdf) {
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below, and -layout keeps
    // the columns of the page side by side.
    p.start("pdftotext", {"-layout", platform::localPath(pdf), "-"});
    // False both when pdftotext cannot be started and when it takes longer than 15 seconds; the
    // caller then gets an empty text.
    if (!p.waitForFinished(15000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the starting point of the day: printer calls, receipt counter, cash float, last database
// rows and stock. It must run before the first sale, because later figures are measured as
// differences from these.
BusinessDay::BusinessDay(TouchStation& s, Ledger& l) : station(s), ledger(l), road{s} {
    road.shotPrefix = "ledger-" + ledger.run() + "-";
    // The simulator's call list may already hold receipts from before this day. This position has
    // to be set before noteRows() below, which counts the printed receipts from it.
    if (printer()) printerCallsBefore_ = static_cast<int>(printer()->calls.size());
    fiscalOpenedBefore = fiscalReceiptsOpened();
    floatBefore = Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma"));
    // With issued still empty this matches no document; it just moves the remembered row numbers
    // and the print position past what exists already, so that older rows are not given to the
    // day's first document.
    noteRows(0);
    // A barcode may have several stock rows, so the quantities are summed: rows of 3 and 2 give 5.
    QSqlQuery q = DbBar.query("SELECT BarCode, Quantità FROM Magazzino WHERE IdMagazzino = 0");
    while (q.next()) stockBefore[q.value(0).toString()] += q.value(1).toDouble();
}

QString BusinessDay::shotName(const QString& name) const { return road.shotPrefix + name; }

// Amounts in the steps are written the Italian way. For an English station the comma becomes a
// point, "12,50" to "12.50"; for other languages the text is left as it is.
QString BusinessDay::typed(const QString& italianAmount) const {
    return ledger.language() == "English" ? QString(italianAmount).replace(',', '.') : italianAmount;
}

int BusinessDay::preBillsPrinted() const {
    // The pattern is anchored at both ends, so other files in the folder, or a name with something
    // after the digits, are not counted.
    return static_cast<int>(filesIn(station.home + "/Comande", R"(^Preconto\d+\.pdf$)").size());
}

namespace {
QList<qint64> rowsAfter(platform::Database& db, const QString& table, qint64 last) {
    // Ascending order matters to noteRows(): it takes rows from the front as documents were issued
    // and keeps the last one as its new mark.
    QList<qint64> out;
    // The table name is joined into the SQL text because a placeholder can stand only for a value,
    // so it has to be a fixed name from this code.
    QSqlQuery q = db.query("SELECT rowid FROM " + table + " WHERE rowid > ? ORDER BY rowid", {last});
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}
}  // namespace

// Pairs the documents from index first on with the rows stored since the last call, in order of
// issue. After a split in two with new receipt rows 5 and 6, part 1 gets 5 and part 2 gets 6. The
// pairing relies on steps calling it one after another, with nothing issued between them that it
// does not see.
void BusinessDay::noteRows(qsizetype first) {
    QList<qint64> receipts = rowsAfter(dbContabilita, "RicevuteStFiscale", lastReceiptRow_);
    QList<qint64> invoices = rowsAfter(dbContabilita, "Fatture", lastInvoiceRow_);
    QList<qint64> fiscal = rowsAfter(DbContabilitaCassa, "Scontrini", lastFiscalRow_);
    // The marks move to the newest row even when there are more rows than documents, so a row
    // without a document is dropped and not passed on to the next step. An empty list leaves the
    // mark where it was.
    if (!receipts.isEmpty()) lastReceiptRow_ = receipts.last();
    if (!invoices.isEmpty()) lastInvoiceRow_ = invoices.last();
    if (!fiscal.isEmpty()) lastFiscalRow_ = fiscal.last();
    // A step that issued nothing moves the print position to the end, so a receipt the printer
    // opened without a document is not taken for the next one.
    if (first == issued.size()) lastPrinted_ = static_cast<int>(printedFiscalReceipts().size());
    const int printed = static_cast<int>(printedFiscalReceipts().size());
    for (qsizetype i = first; i < issued.size(); ++i) {
        IssuedDocument& d = issued[i];
        // Documents marked as not fiscal use up no printed receipt; taking one here would shift
        // the later documents by one place.
        if (d.fiscal && lastPrinted_ < printed) d.printedIndex = lastPrinted_++;
        // The list may run out when a document shown on screen was not stored. The document then
        // keeps its initial storedRow, which lets a later check notice the gap.
        if (d.kind == IssuedDocument::RestaurantReceipt && !receipts.isEmpty()) d.storedRow = receipts.takeFirst();
        if (d.kind == IssuedDocument::RestaurantInvoice && !invoices.isEmpty()) d.storedRow = invoices.takeFirst();
        if (d.fiscal && !fiscal.isEmpty()) d.fiscalRow = fiscal.takeFirst();
        // A till document has its record in Scontrini itself, so one row serves as both its stored
        // row and its fiscal row.
        if (d.kind == IssuedDocument::TillReceipt || d.kind == IssuedDocument::TillReturn) d.storedRow = d.fiscalRow;
        // Read when the step is over, so the parts of one split share the same value: the counter
        // after the last of them.
        d.printerNumber = fiscalReceiptsOpened();
    }
}

// Gives one line per issued document, with amounts, payment and the rows matched to it, as
// readable text for looking into a failed check.
QString BusinessDay::sheet() const {
    // Indexed by d.kind, so the texts must stay in the order of IssuedDocument::Kind.
    static const char* kinds[] = {"restaurant receipt", "restaurant invoice", "till receipt", "till return"};
    QStringList out;
    const QList<PrintedReceipt> printed = printedFiscalReceipts();
    for (const IssuedDocument& d : issued) {
        QStringList rows;
        // A document may have no printed receipt, or an index beyond those the simulator holds
        // now; its payment texts are then left out.
        if (d.printedIndex >= 0 && d.printedIndex < printed.size())
            rows << "printed payments: " + printed[d.printedIndex].paymentTexts.join("/");
        for (const IssuedDocument::Row& r : d.rows) rows << r.quantity + " " + r.description + " " + money(r.amount);
        out << QString("%1 [%2] \"%3\" total %4 discount %5 taxable %6 VAT %7 paid \"%8\"%9 row %10 fiscal row %11 printed #%12: %13")
                   .arg(d.what, kinds[d.kind], d.number, money(d.total), money(d.discount), money(d.taxable), money(d.vat), d.payment,
                        d.cash ? " (cash)" : "")
                   .arg(d.storedRow).arg(d.fiscalRow).arg(d.printedIndex)
                   .arg(rows.join(", "));
    }
    return out.join("\n");
}

QList<Dish> BusinessDay::demoDishes() {
    return {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}, {"Secondi", "Tagliata"}};
}

// Takes tables of the current room, in ascending number, that have no entry in
// TabellaTavoloCamerieri. The list can be shorter than count, down to empty, so a caller must
// check its size before using it.
QList<int> BusinessDay::freeTables(int count) const {
    QList<int> out;
    QSqlQuery q = dbZorid.query("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ? ORDER BY NumTavolo",
                                {restaurantState().StanzaCorrente});
    while (q.next() && out.size() < count) {
        const int t = q.value(0).toInt();
        if (dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(t)}).toInt() == 0)
            out << t;
    }
    return out;
}

int BusinessDay::fiscalReceiptsOpened() const {
    // The simulator's own file holds this counter, so it also includes receipts opened before this
    // day. Without the file or the key it is 0.
    return LeggiIni(fiscalMemoryFile(station.home), "Memoria", "Scontrini", "0").toInt();
}

// Rebuilds the receipts from the calls the simulator received since the day began: an opening
// starts a new one, and the sales, discounts and payments after it are added to that one. An order
// in which two receipts are mixed cannot be told apart here.
QList<BusinessDay::PrintedReceipt> BusinessDay::printedFiscalReceipts() const {
    QList<PrintedReceipt> out;
    if (!printer()) return out;
    const QList<EpsonSimulator::Call>& calls = printer()->calls;
    PrintedReceipt* open = nullptr;
    for (qsizetype i = printerCallsBefore_; i < calls.size(); ++i) {
        const EpsonSimulator::Call& c = calls[i];
        if (c.kind != EpsonFiscalControl::Kind::Method) continue;
        if (c.dispId == epsondisp::OpenFiscalReceipt) {
            out.append(PrintedReceipt{});
            // The pointer leads into out, whose elements may move when it grows, so it is set
            // again right after the append.
            open = &out.last();
        } else if (!open) {
            // Sales or payments before the first opening belong to no receipt of this day and are
            // passed over.
            continue;
        } else if (c.dispId == epsondisp::SellItem) {
            const double qty = c.args.value(1).toDouble();
            const Currency price = Currency::fromVariant(c.args.value(3));
            // Argument 1 is the quantity and argument 3 the unit price, so 2 pieces at 3,50 add
            // 7,00. An argument missing from the call reads as an empty value and does not stop
            // the count.
            open->sold += price * qty;
        } else if (c.dispId == epsondisp::Discount) {
            open->discounts += Currency::fromVariant(c.args.value(2));
        } else if (c.dispId == epsondisp::Payment) {
            open->paid += Currency::fromVariant(c.args.value(2));
            open->paymentTexts << c.args.value(1).toString();
        }
    }
    return out;
}

// --- The restaurant ---

bool BusinessDay::orderAt(int table, const QList<Dish>& dishes, const QString& covers) {
    // Once an order has failed, no further one is tried. The steps that bill a table test the same
    // flag, so one failure does not bring a row of others that merely follow from it.
    if (!ordersTaken) return false;
    QString missing;
    // Set after the "Conferma" tap succeeds. An ASSERT inside the handler leaves just the handler,
    // and this flag then stays false and tells the code below that the order was not taken.
    bool confirmed = false;
    {
        ModalScript script;
        script.expect(road.orderWindow()).then([&](Form& w) {
            ASSERT_TRUE(station.screen.tap("txtCoperti"));
            station.screen.type(covers);
            for (const Dish& d : dishes) {
                // The category comes first because its key brings up the dishes: the dish key is
                // looked for only after the category has been tapped.
                for (const QString& italian : {d.category, d.name}) {
                    const QString key = menuCaption(station.screen, &w, italian);
                    QString why;
                    if (!shownWithCaption(station.screen, &w, key, &why)) {
                        missing = QString("no key \"%1\" on the order window (%2)").arg(key, why);
                        // Leaves the pair of category and dish; the test after the inner loop then
                        // ends the list of dishes, so that "Annulla" is pressed and no partial
                        // order is confirmed.
                        break;
                    }
                    ASSERT_TRUE(tapCaption(station.screen, &w, key));
                }
                if (!missing.isEmpty()) break;
            }
            if (missing.isEmpty()) {
                ASSERT_TRUE(tapKey(station.screen, &w, "Conferma"));
                confirmed = true;
            } else {
                station.screen.saveScreenshot(shotName("order-refused"));
                ASSERT_TRUE(tapKey(station.screen, &w, "Annulla"));
            }
        });
        script.expect("frmInfo").optional();  // "INSERIMENTO EFFETTUATO CON SUCCESSO"
        // EXPECT and not ASSERT, because a googletest ASSERT returns without a value and this
        // method returns bool.
        EXPECT_TRUE(station.screen.tap(tablePlanForm().Command1.find(table)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    ordersTaken = ledger.holds("documents", "order taken", confirmed, QString("table %1: %2").arg(table).arg(missing));
    // Covers and dishes are added for a confirmed order only. splitInParts() reads them later to
    // know what the table should have consumed.
    if (ordersTaken) {
        coversServed += covers.toInt();
        tableCovers[table] = covers.toInt();
        for (const Dish& d : dishes) tableDishes[table] << d.name;
    }
    return ordersTaken;
}

// Prints the pre-bill, checks that exactly one new PDF came of it, then bills the same table with
// receipt(). The order must still be open after the pre-bill, since the receipt starts again from
// the table.
void BusinessDay::preBillThenReceipt(int table) {
    if (!ordersTaken) return;
    TablePlanForm& plan = tablePlanForm();
    // Taken before the tap, since the check is on the difference: 4 files before must become 5,
    // and both 4 and 6 fail.
    const int before = preBillsPrinted();
    QString refusal;
    {
        ModalScript script;
        // The bill and the order window close once the pre-bill is printed; one that stays open
        // is left with its "Esci" or "Annulla".
        const auto leaveIfOpen = [this](Form& w, const char* key) {
            if (w.isVisible()) tapKey(station.screen, &w, key);
        };
        // The larger layout asks for confirmation after "Preconto", while the small one has a
        // separate "Stampa" key to press, so the two need different scripts.
        if (road.layout1024()) {
            script.expect(road.orderWindow()).then([&](Form& w) {
                ASSERT_TRUE(tapKey(station.screen, &w, "Conto"));
                // Reached when the "Conto" tap returns, by which time the bill opened by it has
                // been dealt with.
                leaveIfOpen(w, "Annulla");
            });
            script.expect(road.billWindow()).then([&](Form& w) {
                ASSERT_TRUE(tapKey(station.screen, &w, "Preconto"));
                leaveIfOpen(w, "Esci");
            });
            script.expect("FrmNewMsgBox").then([&](Form& box) {  // "Vuoi procedere con la stampa del preconto?"
                ASSERT_TRUE(tapKey(station.screen, &box, "Si"));
            });
        } else {
            script.expect(road.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapKey(road.screen(), &w, "Conto")); });
            script.expect(road.billWindow()).then([&](Form& w) {
                ASSERT_TRUE(tapKey(road.screen(), &w, "Preconto"));
                ASSERT_TRUE(tapKey(road.screen(), &w, "Stampa"));
            });
        }
        // A pre-bill that could not be printed says so.
        script.expect("FrmNewMsgBox").optional().then([&](Form& box) {
            refusal = box.findChild<QLabel*>("LblTitolo") ? box.findChild<QLabel*>("LblTitolo")->text() : box.caption();
            dismiss(box);
        });
        script.expect("frmInfo").optional();  // the order window left unchanged
        ASSERT_TRUE(station.screen.tap(plan.Command1.find(table)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    // The PDF may appear a little after the windows close, so up to 5 seconds are allowed. Running
    // out of time is not an error here; the check that follows reports it.
    waitFor([&] { return preBillsPrinted() > before; }, 5000);
    ledger.holds("documents", "pre-bill printed", preBillsPrinted() == before + 1 && refusal.isEmpty(),
                 QString("pre-bill PDFs %1 -> %2; the station said \"%3\"").arg(before).arg(preBillsPrinted()).arg(refusal));
    receipt(table, "receipt after pre-bill");
}

// Issues one receipt for the whole table. A paymentIndex outside the list of payment forms leaves
// the window's own choice in place.
void BusinessDay::receipt(int table, const QString& what, int paymentIndex) {
    if (!ordersTaken) return;
    // Declared before the script and so destroyed after it. Its destructor also runs when an
    // ASSERT below returns early, which keeps the row marks right for the next step.
    const RowsNote note{this, issued.size()};
    ModalScript script;
    road.openBill(script, "Ricevuta");
    expectReceipt(script, what, paymentIndex);
    ASSERT_TRUE(station.screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0) << what.toStdString() << "\n" << seen(script);
}

// Splits a table's bill into parts receipts, by dish or in equal shares, and checks that history
// and stock still count the dishes once. It needs parts of at least 1, and for each part one row
// on the bill. A part without an entry in paymentForms keeps the payment its window offers.
void BusinessDay::splitInParts(int table, int parts, const QStringList& paymentForms, bool equalShares) {
    if (!ordersTaken) return;
    // Remembers that covers could not be shared out evenly: 5 covers in 2 parts leave 1 over, 4 in
    // 2 leave none.
    if (tableCovers.value(table) % parts != 0) splitUnevenCovers = true;
    const RowsNote note{this, issued.size()};
    // The table's order, its dishes, and where the history and the stock movements stood.
    const qint64 order = dbZorid.scalar("SELECT o.NumOrdine FROM TabellaTavoloCamerieri o JOIN TabellaTavoli t ON t.CodTavolo = o.CodTavolo "
                                        "WHERE t.NumTavolo = ? ORDER BY o.rowid DESC LIMIT 1", {table}).toLongLong();
    const double dishes = dbZorid.scalar("SELECT COALESCE(SUM(numpiattiordinati), 0) FROM TabellaOrdiniCucina WHERE NumOrdine = ?", {order}).toDouble();
    const qint64 historyBefore = dbContabilita.scalar("SELECT COALESCE(MAX(rowid), 0) FROM StoricoComande").toLongLong();
    const qint64 stockBefore = dbZorid.scalar("SELECT COUNT(*) FROM MagazzinoMovimenti").toLongLong();
    QStringList names = tableDishes.value(table);
    // Sorted so that the key for stockRowsOfSplit does not depend on the order in which the dishes
    // were tapped.
    names.sort();
    // A dish goes to the history under its short name or its full one (as the category lists read it).
    QStringList dishNames = names;
    for (const QString& n : names)
        dishNames << dbZorid.scalar("SELECT TRIM(nomeitaliano) FROM TabellaPiatti WHERE UPPER(TRIM(NomeAbb)) = UPPER(?)", {n}).toString();
    const QString kind = equalShares ? "equal shares" : "split by dish";
    // Runs on leaving the method, also after a failed ASSERT, and before the RowsNote above it.
    // The lists it uses are declared earlier and so still exist then.
    const auto recorded = qScopeGuard([&] {
        QStringList shares;
        double served = 0;
        QSqlQuery q = dbContabilita.query("SELECT descrizionepiatto, Quantita, CostoValore FROM StoricoComande WHERE rowid > ? AND numordine = ?",
                                          {historyBefore, order});
        while (q.next())
            if (q.value(2).toDouble() > 0) {
                // Rows without a positive value are left out. With 3 dishes ordered, the valued
                // rows must add up to 3; a row under another name, such as the description of a
                // share, fails the check even if the sum is right.
                served += q.value(1).toDouble();
                if (!dishNames.contains(q.value(0).toString().trimmed(), Qt::CaseInsensitive)) shares << q.value(0).toString();
            }
        ledger.holds("documents", "split records the table's dishes once", served == dishes && shares.isEmpty(),
                     QString("%1: %2 dishes in the history, %3 ordered; not a dish: %4").arg(kind).arg(served).arg(dishes).arg(shares.join(", ")));
        const int stockRows = int(dbZorid.scalar("SELECT COUNT(*) FROM MagazzinoMovimenti").toLongLong() - stockBefore);
        const QString key = names.join(",");
        // The first split of a set of dishes has nothing to compare with and just stores its
        // number of movements. A later split of the same dishes, by dish or in equal shares, must
        // produce the same number.
        if (stockRowsOfSplit.contains(key))
            ledger.holds("stock", "split takes the table's dishes from stock once", stockRows == stockRowsOfSplit.value(key),
                         QString("%1: %2 stock movements, %3 for the same dishes split before").arg(kind).arg(stockRows).arg(stockRowsOfSplit.value(key)));
        else
            stockRowsOfSplit[key] = stockRows;
    });
    ModalScript script;
    script.expect(road.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapKey(station.screen, &w, "Conto")); });
    script.expect(road.billWindow()).then([&](Form& w) { ASSERT_TRUE(tapKey(station.screen, &w, "Ripartizione")); });
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = static_cast<FrmRipartisciRicFat&>(f);
        ASSERT_GE(w.lstRicevutaAll().count(), parts);
        // The keys start at index 0 for one part, so 3 parts are chosen with key 2.
        ASSERT_TRUE(station.screen.tap(w.CmdNumero.at(parts - 1)));
        ASSERT_TRUE(station.screen.tap(w.CmdConfNumTavoli));
        // One piece into each part but the last, which takes the rest (a row of two pieces moves
        // one piece a touch).
        for (int part = 0; part < parts && !equalShares; ++part) {
            ASSERT_TRUE(station.screen.tap(w.cmdTastoConto.at(part)));
            // With 3 pieces and 2 parts, the first part gets one touch and the second the other
            // two, where the empty list ends the loop. The limit of 40 stops it if touches no
            // longer take anything off the list.
            for (int touches = 0; w.lstRicevutaAll().count() > 0 && touches < (part == parts - 1 ? 40 : 1); ++touches)
                ASSERT_TRUE(station.screen.tapAt(firstRow(w.lstRicevutaAllView)));
        }
        // A piece left here would be in no part, and so on none of the receipts.
        if (!equalShares) EXPECT_EQ(w.lstRicevutaAll().count(), 0);
        station.screen.saveScreenshot(shotName("split"));
        ASSERT_TRUE(station.screen.tap(w.cmdTastoConto.at(0)));
        // The first part is selected once, then the print key is tapped as many times as there are
        // parts; each tap is to bring one of the receipt windows scripted below.
        for (int part = 0; part < parts; ++part) ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdStampaRicevuta, 1)));
    });
    // "Vuoi ripartire in parti uguali?", and for equal shares their description, as offered.
    script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapKey(station.screen, &box, equalShares ? "Si" : "No")); });
    if (equalShares) script.expect("frmInserisciStringa").click("cmdConferma");
    for (int part = 0; part < parts; ++part)
        script.expect("frmemissionericevuta").then([this, part, &paymentForms](Form& w) {
            // The part number is captured by value because the handler runs after this loop has
            // ended. If the name asked for is not in the list, the window's own payment stays.
            choosePayment(station.screen, w, paymentFormIndex(w, paymentForms.value(part)));
            issued << documentShown(w, IssuedDocument::RestaurantReceipt, QString("split part %1").arg(part + 1));
            ASSERT_TRUE(tapKey(station.screen, &w, "Stampa"));
        });
    ASSERT_TRUE(station.screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

void BusinessDay::expectReceipt(ModalScript& script, const QString& what, int paymentIndex) {
    // The text and the index are captured by value, since the handler runs after this method has
    // returned. The object itself must outlive the script.
    script.expect("frmemissionericevuta").then([this, what, paymentIndex](Form& w) {
        choosePayment(station.screen, w, paymentIndex);
        // Recorded before "Stampa", while the window still shows its numbers.
        issued << documentShown(w, IssuedDocument::RestaurantReceipt, what);
        station.screen.saveScreenshot(shotName(what));
        ASSERT_TRUE(tapKey(station.screen, &w, "Stampa"));
    });
    if (road.layout1024()) script.expect("frmInfo");  // "Concluso stampa ricevuta"; the small bill shows none
}

// Bills two tables on one receipt: the bill of the first is opened, the other table is added
// through the choice window, and the receipt covers both. Both orders must be open when it is
// called.
void BusinessDay::gatheredReceipt(int table, int other, const QString& what) {
    if (!ordersTaken) return;
    const RowsNote note{this, issued.size()};
    ModalScript script;
    script.expect(road.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapKey(station.screen, &w, "Conto")); });
    script.expect(road.billWindow()).then([&](Form& w) {
        auto& bill = static_cast<BillForm&>(w);
        ASSERT_TRUE(station.screen.tap(drawnKey(w, bill.CmdUnioneConti, 5)));
        station.screen.saveScreenshot(shotName(what + " gathered"));
        ASSERT_TRUE(tapKey(station.screen, &w, "Ricevuta"));
    });
    script.expect("frmInserimentoDati").then([&](Form& f) {
        auto& pad = static_cast<frmInserimentoDati&>(f);
        BillForm* bill = loadedBillForm(false);
        ASSERT_NE(bill, nullptr);
        // The other table as the list names it, chosen as a finger picks it from the list.
        const int k = pad.cbCentro->findText(orderNeighbours().TrovaNomeTavolo(QString::number(other), bill->txtsala->text()));
        ASSERT_GE(k, 0) << "table " << other << " not offered";
        station.screen.tap(pad.cbCentro);
        pad.cbCentro->setCurrentIndex(k);
        pad.cbCentro->hidePopup();
        station.screen.saveScreenshot(shotName(what + " choice"));
        ASSERT_TRUE(station.screen.tap(drawnKey(f, pad.CmdOk, 1)));
    });
    expectReceipt(script, what, -1);
    ASSERT_TRUE(station.screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0) << what.toStdString() << "\n" << seen(script);
}

// Issues an invoice to a customer typed in by hand, not chosen from the list, and then goes
// through the window it is handed to.
void BusinessDay::invoiceToNewCustomer(int table, const QString& customer) {
    if (!ordersTaken) return;
    const RowsNote note{this, issued.size()};
    ModalScript script;
    road.openBill(script, "Fattura");
    script.expect("frmemissionefattura").then([&](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        // Typed as if pasted: a finger on the boxes opens the on-screen keyboard.
        w.CmbCliente->setEditText(customer);
        for (auto [box, text] : {std::pair{w.txtIndirizzo, "Via Roma 1"}, {w.txtCitta, "Verona"}, {w.txtPIVA, "01234567890"}})
            box->setText(text);
        choosePayment(station.screen, w, -1);
        issued << documentShown(w, IssuedDocument::RestaurantInvoice, "invoice to " + customer);
        // Keeps noteRows() from giving this document a printed receipt or a Scontrini row, which
        // would otherwise be taken from the next fiscal document.
        issued.last().fiscal = false;
        station.screen.saveScreenshot(shotName("invoice"));
        ASSERT_TRUE(tapKey(station.screen, &w, "Stampa"));
    });
    // The invoice is handed to the invoice-from-receipts window, told first, left with "Esci".
    script.expect("frmInfo");
    script.expect("frmFatture").click("CmdClose");
    ASSERT_TRUE(station.screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

// The plan's "Sposta Ordine" frame opened and its two tables picked as a finger picks them.
static void pickTablesToMove(TouchScreen& screen, int from, int to) {
    // An ASSERT that fails in here returns from this helper alone, which is why the callers wrap
    // it in ASSERT_NO_FATAL_FAILURE to stop as well.
    TablePlanForm& p = tablePlanForm();
    ASSERT_TRUE(screen.tap(drawnKey(p, p.cmdSpostaOrdine, 6)));
    ASSERT_TRUE(p.FrSpostaOrdine->isVisible());
    ASSERT_TRUE(screen.tap(p.CmbTavA));
    // The two lists are set by text, and that text is the table's label, which need not be its
    // number.
    p.CmbTavA->setCurrentText(dbZorid.scalar("SELECT label FROM TabellaTavoli WHERE NumTavolo = ?", {from}).toString());
    p.CmbTavA->hidePopup();
    ASSERT_TRUE(screen.tap(p.CmbTavB));
    p.CmbTavB->setCurrentText(dbZorid.scalar("SELECT label FROM TabellaTavoli WHERE NumTavolo = ?", {to}).toString());
    p.CmbTavB->hidePopup();
}

// Moves an order to another table. No window is expected on the way, so the destination should be
// free; for an occupied one the question is answered by mergeOrder().
void BusinessDay::moveOrder(int from, int to) {
    if (!ordersTaken) return;
    TablePlanForm& p = tablePlanForm();
    ASSERT_NO_FATAL_FAILURE(pickTablesToMove(station.screen, from, to));
    ModalScript none;
    ASSERT_TRUE(station.screen.tap("Command2"));
    EXPECT_FALSE(p.FrSpostaOrdine->isVisible());
}

void BusinessDay::mergeOrder(int from, int to) {
    if (!ordersTaken) return;
    const auto coversOf = [](int table) {
        return dbZorid.scalar("SELECT COALESCE(SUM(o.NumCoperti), 0) FROM TabellaTavoloCamerieri o JOIN TabellaTavoli t "
                              "ON t.CodTavolo = o.CodTavolo WHERE t.NumTavolo = ?", {table}).toInt();
    };
    // Summed before the tables are joined, because afterwards the covers stand on one order.
    // Tables with 2 and 3 covers must give 5 on the destination; a table without an order counts
    // as 0.
    const int covers = coversOf(from) + coversOf(to);
    TablePlanForm& p = tablePlanForm();
    ASSERT_NO_FATAL_FAILURE(pickTablesToMove(station.screen, from, to));
    ModalScript script;
    script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapKey(station.screen, &box, "Si")); });
    ASSERT_TRUE(station.screen.tap("Command2"));
    EXPECT_EQ(script.pending(), 0) << seen(script);
    EXPECT_FALSE(p.FrSpostaOrdine->isVisible());
    // The covers are whole numbers put into Currency so that the ledger's comparison of amounts
    // can be used for them.
    ledger.same("documents", "joined orders keep the covers of both", "covers of the joined order", Currency(coversOf(to)),
                "covers of the two tables", Currency(covers));
}

// Takes a take-away order and issues its receipt in one go. Order window, bill and receipt all
// open from the confirmation of the customer, so they are scripted before the plan's key is
// tapped.
void BusinessDay::takeAway(const QList<Dish>& dishes, const QString& customer) {
    if (!ordersTaken) return;
    const RowsNote note{this, issued.size()};
    TablePlanForm& p = tablePlanForm();
    ModalScript script;
    script.expect("frmTakeAway").then([&](Form& f) {
        auto& w = static_cast<frmTakeAway&>(f);
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.cmdNuovo, 4)));
        w.CmbClienti->setEditText(customer);
        ASSERT_TRUE(station.screen.tap("CmdConfermaCliente"));  // the order window, then the bill
        // Reached once the order and its receipt are done, and it closes the take-away window that
        // stayed open beneath them.
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.cmdAnnulla, 2)));
    });
    script.expect(road.orderWindow()).then([&](Form& w) {
        // No covers are typed for a take-away, so the number the window itself proposes is added
        // to the day's covers.
        if (auto* covers = w.findChild<QLineEdit*>("txtCoperti")) coversServed += covers->text().toInt();
        for (const Dish& d : dishes) {
            ASSERT_TRUE(tapCaption(station.screen, &w, menuCaption(station.screen, &w, d.category)));
            ASSERT_TRUE(tapCaption(station.screen, &w, menuCaption(station.screen, &w, d.name)));
        }
        ASSERT_TRUE(tapKey(station.screen, &w, "Conto"));
    });
    script.expect(road.billWindow()).then([&](Form& w) { ASSERT_TRUE(tapKey(station.screen, &w, "Ricevuta")); });
    script.expect("frmemissionericevuta").then([&](Form& w) {
        choosePayment(station.screen, w, -1);
        issued << documentShown(w, IssuedDocument::RestaurantReceipt, "take-away for " + customer);
        ASSERT_TRUE(tapKey(station.screen, &w, "Stampa"));
    });
    if (road.layout1024()) script.expect("frmInfo");  // "Concluso stampa ricevuta"; the small bill shows none
    ASSERT_TRUE(station.screen.tap(drawnKey(p, p.cmdTakeAway, 9)));
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

// --- The till ---

void BusinessDay::toTill() {
    TablePlanForm& p = tablePlanForm();
    ASSERT_TRUE(station.screen.tap(drawnKey(p, p.CmdPuntoCassa, 14)));
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(till->isVisible());
}

void BusinessDay::toPlan() {
    ASSERT_TRUE(station.screen.tap("CmdOrdalis"));  // "Tavoli"
    ASSERT_TRUE(tablePlanForm().isVisible());
}

// Sells products at the till, records the sale from what the till shows, then closes it. An empty
// products list closes the lines already on the till, as tillSaleWithAVoidedLine() needs.
// paymentForm 0 is cash; another value is the index of a key in the payment window.
void BusinessDay::tillSale(const QList<int>& products, const QString& what, const QString& lineDiscount,
                           const QString& cashGiven, int paymentForm, bool cashOnKeypad) {
    const RowsNote note{this, issued.size()};
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    QList<QPushButton*> keys;
    for (int i : till->CmdProdotto.indices()) {
        QPushButton* key = till->CmdProdotto[i];
        if (key->isVisible() && !key->text().trimmed().isEmpty()) keys << key;
    }
    ListModel& lines = till->Scontrino->model();
    for (int index : products) {
        // The index counts the visible keys that have a caption, not the positions in the control
        // array, so hidden or blank keys do not shift the products.
        ASSERT_LT(index, keys.size());
        ASSERT_TRUE(screen.tap(keys[index])) << keys[index]->text().toStdString();
    }
    if (!lineDiscount.isEmpty()) {
        ASSERT_TRUE(screen.tap(till->Meno));
        for (QChar c : lineDiscount) {
            QPushButton* key = keypadKey(*till, QString(c));
            // The keypad shows one decimal separator, which depends on the station. For "0,50"
            // without a "," key, the "." key is tapped in its place.
            if (!key && (c == ',' || c == '.')) key = keypadKey(*till, QString(c == ',' ? '.' : ','));
            ASSERT_NE(key, nullptr) << "keypad key " << QString(c).toStdString();
            ASSERT_TRUE(screen.tap(key));
        }
        ASSERT_TRUE(screen.tap(till->Invio));
    }
    IssuedDocument d{IssuedDocument::TillReceipt, what};
    QMap<QString, double> pieces;
    for (const ListItem& row : lines.items()) {
        const QString code = row.SubItems(3).trimmed();
        // Rows without an article code take nothing from stock and are not recorded as rows,
        // though their amounts remain part of the total read below.
        if (code.isEmpty() || code == "0") continue;
        const QString barcode = DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = ?", {code}).toString();
        // A stay's charge the receipt pays left stock when it was charged, not now.
        if (!isChargeRow(row)) pieces[barcode] += row.Text.trimmed().isEmpty() ? 1 : moneyIn(row.Text).toDouble();
        // The till's list holds the quantity in its first column and the description in the
        // second, the other way round from the restaurant's windows; hence the different order
        // from documentShown().
        d.rows << IssuedDocument::Row{row.SubItems(1), row.Text, moneyIn(row.SubItems(2)), moneyIn(row.SubItems(4))};
    }
    // Total and discount are read before the payment key, while the sale is still open on the
    // till.
    d.total = moneyIn(till->lblTotalePagare->text());
    d.discount = moneyIn(till->lblValoreSconto->text());
    if (!cashGiven.isEmpty() && cashOnKeypad) {
        for (QChar c : cashGiven) {
            QPushButton* key = keypadKey(*till, QString(c));
            if (!key && (c == ',' || c == '.')) key = keypadKey(*till, QString(c == ',' ? '.' : ','));
            ASSERT_NE(key, nullptr) << "keypad key " << QString(c).toStdString();
            ASSERT_TRUE(screen.tap(key));
        }
    } else if (!cashGiven.isEmpty()) {
        ASSERT_TRUE(screen.tap(till->CmdPerResto));
        for (QChar c : cashGiven) ASSERT_TRUE(tapCaption(screen, till, QString(c)));
        ASSERT_TRUE(screen.tap(till->CmdConfermaResto));
        // The change is worked out on the till before the sale is closed: 20,00 given for 12,50
        // must show 7,50.
        const Currency change = moneyIn(till->LblResto->text());
        ledger.same("arithmetic", "till change = cash given - total", "change", change, "given - total",
                    moneyIn(cashGiven) - d.total);
    }
    QString refusal;  // a sale the till refuses says why
    const auto refused = [&](ModalScript& script) {
        script.expect("FrmNewMsgBox").optional().then([&](Form& box) {
            auto* text = box.findChild<QLabel*>("LblTitolo");
            refusal = text ? text->text() : box.caption();
            dismiss(box);
        });
    };
    // Cash closes the sale with one key. For the other forms a window opens, and the caption of
    // the key pressed there is recorded as the payment.
    if (paymentForm == 0) {
        d.payment = "Contanti";
        ModalScript script;
        refused(script);
        ASSERT_TRUE(screen.tap(till->CmdTot_Cassa));
    } else {
        d.cash = false;
        ModalScript script;
        script.expect("FormePagamento").then([&](Form& f) {
            auto& w = static_cast<FormePagamento&>(f);
            QPushButton* key = w.CmdConfermaPagamento.find(paymentForm);
            ASSERT_NE(key, nullptr);
            d.payment = key->text();
            ASSERT_TRUE(screen.tap(drawnKey(w, key, paymentForm)));
        });
        refused(script);
        ASSERT_TRUE(screen.tap(till->CmdFormePagamento));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    // A refused sale leaves before anything is added to issued or tillSold, so the day's totals do
    // not count it.
    if (!ledger.holds("documents", "till sale closed", refusal.isEmpty(),
                      QString("%1 of %2 refused: \"%3\"").arg(what, money(d.total), refusal))) {
        // Taken back line by line, as the cashier does, so that the day goes on.
        for (int i = 0; i < 20 && lines.count() > 0; ++i) {
            ModalScript script;
            script.expect("FrmNewMsgBox").optional().then([](Form& box) { dismiss(box); });
            screen.tap(till->CE);
        }
        return;
    }
    // Added after the sale is closed, by barcode: the same article on two rows, with 1 and 2
    // pieces, adds 3.
    for (auto it = pieces.begin(); it != pieces.end(); ++it) tillSold[it.key()] += it.value();
    // With the cash typed first, the change appears when the sale closes, so it is checked here
    // and not before payment. The check uses cashGiven, so a caller that sets cashOnKeypad must
    // pass the amount too.
    if (cashOnKeypad)
        ledger.same("arithmetic", "cash typed before CASSA gives the change", "change \"" + till->LblResto->text() + "\"",
                    moneyIn(till->LblResto->text()), "given - total", moneyIn(cashGiven) - d.total);
    issued << d;
    screen.saveScreenshot(shotName(what));
}

// Puts the products and one more on the till, cancels that last line, and closes what is left
// through tillSale(). The sale recorded there must not contain the voided article.
void BusinessDay::tillSaleWithAVoidedLine(const QList<int>& products, int voided, const QString& what, int paymentForm) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    QList<QPushButton*> keys;
    for (int i : till->CmdProdotto.indices())
        if (till->CmdProdotto[i]->isVisible() && !till->CmdProdotto[i]->text().trimmed().isEmpty()) keys << till->CmdProdotto[i];
    // The line to void goes in last, because the CE key is expected to take off the last line.
    for (int index : products + QList<int>{voided}) {
        ASSERT_LT(index, keys.size());
        ASSERT_TRUE(screen.tap(keys[index]));
    }
    const ListModel& lines = till->Scontrino->model();
    const int before = lines.count();
    const Currency shown = moneyIn(till->lblTotalePagare->text());
    // The list counts from 1, so the item at the line count is the last one. With a total of 12,00
    // and a last line of 4,00, the total after CE must be 8,00.
    const Currency line = moneyIn(lines.item(before).SubItems(4));
    {
        ModalScript script;
        ASSERT_TRUE(screen.tap(till->CE));
    }
    ledger.holds("documents", "voided line leaves the till", lines.count() == before - 1,
                 QString("%1 lines before \"Cancella voce\", %2 after").arg(before).arg(lines.count()));
    ledger.same("documents", "voided line leaves the total", "total", moneyIn(till->lblTotalePagare->text()), "less the line",
                shown - line);
    screen.saveScreenshot(shotName(what + " voided"));
    tillSale({}, what, {}, {}, paymentForm);
}

// Takes back pieces of an article and pays the refund in cash. The document gets a negative total
// and its pieces are taken off tillSold, so sales and returns of an article balance in one figure.
void BusinessDay::tillReturn(const QString& barcode, const QString& quantity, const QString& amount) {
    const RowsNote note{this, issued.size()};
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    // A refund: the amount typed, which is the return line's amount whatever the quantity put back;
    // none given, the cashier types the price of the pieces.
    QString refund = amount;
    QString articleDepartment;
    {
        QSqlQuery product = DbBar.query("SELECT Prezzo1, CodReparto FROM Prodotti WHERE BarCodeField = ? ORDER BY rowid LIMIT 1", {barcode});
        ASSERT_TRUE(product.next());
        if (refund.isEmpty())
            refund = QString((Currency::fromVariant(product.value(0)) * moneyIn(quantity).toDouble()).toText(2)).replace('.', ',');
        articleDepartment = product.value(1).toString();
    }
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        // The touched fields' keyboard closes unused; its closing asks for the article again, so
        // the scanner reads it last.
        EXPECT_TRUE(screen.tap(w.TxtQtaReso));
        w.TxtQtaReso->selectAll();
        QTest::keyClicks(w.TxtQtaReso, quantity);
        // Checked before the amount is typed over it, as this is the moment when the window's own
        // starting value can be seen.
        ledger.holds("documents", "return's refund opens on 0", w.TxtImportoReso->text() == "0",
                     "TxtImportoReso \"" + w.TxtImportoReso->text() + "\"");
        EXPECT_TRUE(screen.tap(w.TxtImportoReso));
        w.TxtImportoReso->selectAll();
        QTest::keyClicks(w.TxtImportoReso, typed(refund));
        QTest::keyClicks(w.TxtResoCodBarre, barcode);
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
        EXPECT_TRUE(screen.tap(drawnKey(w, w.cmdConferma, 1)));
    });
    script.expect("frmInfo");  // Carico Quantità avvenuto correttamente.
    // "Operazione Eseguita correttamente" once the return receipt is closed; whether it was is
    // checked on the books.
    script.expect("FrmNewMsgBox").optional().click("CmdOk");
    ASSERT_TRUE(screen.tap(drawnKey(*till, till->CmdReso, 8)));
    EXPECT_EQ(script.pending(), 0) << seen(script);
    IssuedDocument d{IssuedDocument::TillReturn, "return of " + quantity + " x " + barcode};
    d.total = -moneyIn(refund);
    // The refund goes back on the article's department, the VAT rate it was sold at.
    {
        // The newest receipt is the return just closed. Its closure number is needed as well,
        // because receipt numbers start again at 1 after a fiscal closure.
        QSqlQuery q = DbContabilitaCassa.query("SELECT Data, NroScontrino, COALESCE(Chiusura, 0) FROM Scontrini ORDER BY rowid DESC LIMIT 1");
        QStringList departments;
        if (q.next())
            for (const TillSaleLine& line : tillSaleLinesOfReceipt(tillDateOf(q.value(0).toString()), q.value(1).toInt(), q.value(2).toInt()))
                if (line.value < Currency()) departments << QString::number(line.department);
        // The lists must be equal, so there has to be exactly one negative line and it has to be
        // on the article's department; no line or two lines fail.
        ledger.holds("documents", "return booked on the article's department", departments == QStringList{articleDepartment},
                     "refund lines' departments " + departments.join(",") + ", the article's " + articleDepartment);
    }
    ledger.same("documents", "return shown as a refund", "TOTALE shown \"" + till->lblTotalePagare->text() + "\"",
                moneyIn(till->lblTotalePagare->text()), "refund", d.total);
    d.payment = "Contanti";
    issued << d;
    tillSold[barcode] -= moneyIn(quantity).toDouble();
}

QString BusinessDay::tillReturnArticle() {
    return DbBar.scalar("SELECT p.BarCodeField FROM Prodotti p JOIN Magazzino m ON m.BarCode = p.BarCodeField "
                        "WHERE TRIM(p.BarCodeField) <> '' AND m.IdMagazzino = 0 ORDER BY p.rowid LIMIT 1")
        .toString();
}

namespace {

// The receipt history opened from the till's key, `work` run on it and the window left by its
// "Esci"; `after` adds the dialogs the work brings.
void throughTheHistory(TouchStation& station, const std::function<void(StoricoScontrino&)>& work,
                       const std::function<void(ModalScript&)>& after = {}) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    ModalScript script;
    script.expect("StoricoScontrino").then([&](Form& f) {
        auto& w = static_cast<StoricoScontrino&>(f);
        work(w);
        // An ASSERT that fails in work returns from work alone, so the failure is looked up here
        // before the handler goes on.
        if (testing::Test::HasFatalFailure()) return;
        QWidget* leave = station.screen.find("LblPulsante(5)");
        ASSERT_NE(leave, nullptr);
        EXPECT_TRUE(station.screen.tap(leave));
    });
    // The further dialogs open from inside the history window, so their handlers must be in the
    // script before the tap that opens it.
    if (after) after(script);
    QWidget* key = station.screen.find("cmdMinimizza");
    // The key is found under either of two names, depending on the layout.
    if (!key || !key->isVisible()) key = station.screen.find("LblPulsante(29)");
    if (!key || !key->isVisible())
        till->cmdMinimizza->click();  // the 800x600 till hides the key
    else
        ASSERT_TRUE(station.screen.tap(key));
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

}  // namespace

// Reprints the first receipt of the history and keeps its number, its listed total and the text of
// the printed page for later comparison.
void BusinessDay::reprintFromHistory() {
    throughTheHistory(
        station,
        [&](StoricoScontrino& w) {
            ASSERT_GE(w.LstScontrini->model().count(), 1);
            const QRect row = w.LstScontrini->visualRect(w.LstScontrini->QTreeView::model()->index(0, 0));
            station.screen.tapAt(w.LstScontrini->viewport()->mapToGlobal(row.center()));
            const ListModel& list = w.LstScontrini->model();
            const int picked = list.selectedIndex();
            // The selection counts from 1, and 0 means that the tap selected nothing.
            ASSERT_GT(picked, 0);
            reprintedNumber = list.item(picked).Text;
            reprintedListedTotal = list.item(picked).SubItems(3);
            ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdRiStampaScontrino, 3)));
        },
        [&](ModalScript& script) {
            script.expect("FrmAnteprimaStampa").then([&](Form& f) {
                auto& preview = static_cast<FrmAnteprimaStampa&>(f);
                station.screen.saveScreenshot(shotName("reprint"));
                // The text is taken while the preview is still open, since the path of the PDF
                // comes from its model.
                if (preview.model()) reprintedText = pdfText(preview.model()->pdfPath());
                preview.CmdUscita_Click();
            });
        });
}

// Opens the receipts of the history one after another and compares number, items and footer with
// the list row. A row that opens a neighbour's receipt shows up through the number in the caption.
void BusinessDay::reopenEveryReceiptOfTheHistory() {
    throughTheHistory(station, [&](StoricoScontrino& w) {
        const ListModel& list = w.LstScontrini->model();
        ledger.holds("readers", "history lists the day's receipts", list.count() >= 1, "no receipt listed");
        for (int row = 1; row <= list.count(); ++row) {
            const QString number = list.item(row).Text.trimmed(), listed = list.item(row).SubItems(3).trimmed();
            // visualRect() gives a place within the visible part of the list, so the row is
            // scrolled into view before it is tapped. List rows count from 1 and model rows from
            // 0, hence row - 1.
            w.LstScontrini->scrollTo(w.LstScontrini->QTreeView::model()->index(row - 1, 0));
            const QRect r = w.LstScontrini->visualRect(w.LstScontrini->QTreeView::model()->index(row - 1, 0));
            station.screen.tapAt(w.LstScontrini->viewport()->mapToGlobal(r.center()));
            const QString caption = w.LblArticoliScontrino->text();
            const QString what = QString("receipt %1 (row %2, listed %3)").arg(number).arg(row).arg(listed);
            // "Articoli nello scontrino N° 3  - 15/01/2026", "Items in receipt No. 3  - ..."
            const QRegularExpressionMatch shown = QRegularExpression(QString::fromUtf8("(N\u00b0|No\\.) *(\\S+) ")).match(caption);
            // Group 2 is the number after the sign: "N° 3  - " gives "3". A caption that does not
            // match fails the check as well.
            ledger.holds("readers", "history opens each receipt as itself", shown.hasMatch() && shown.captured(2) == number,
                         what + ": caption \"" + caption + "\"");
            Currency items;
            QStringList amounts;
            for (const ListItem& item : w.LstArticoli->model().items()) {
                items += moneyIn(item.SubItems(3));
                amounts << item.SubItems(3);
            }
            const QString footer = w.LabelTotArticoli->text();
            ledger.same("readers", "history's items of a receipt add up to its row", what + ": items " + amounts.join(" + "), items,
                        "listed", moneyIn(listed));
            // The amount is what follows the last colon: "Totale: 12,50" gives "12,50". Without a
            // colon lastIndexOf() gives -1 and the whole text is read.
            ledger.same("readers", "history's receipt footer = its row", what + ": footer \"" + footer + "\"",
                        moneyIn(footer.mid(footer.lastIndexOf(':') + 1).trimmed()), "listed", moneyIn(listed));
        }
        station.screen.saveScreenshot(shotName("history-reopened"));
    });
}

// Goes from the till over the table plan to the main window, closes the fiscal day there and comes
// back the same way. It must be called with the till open and ends there, so that till steps can
// follow.
void BusinessDay::fiscalClosure() {
    // Both counts are taken before the closure, so that receipts issued before it can be told from
    // those after it.
    fiscalReceiptsBeforeClosure = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toInt();
    fiscalOpenedAtClosure = fiscalReceiptsOpened();
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    toPlan();
    TablePlanForm& p = tablePlanForm();
    ASSERT_TRUE(station.screen.tap(drawnKey(p, p.SSUscita, 5)));
    auto* main = dynamic_cast<frmPrincipale*>(formregistry::find("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    ModalScript script;
    // The handlers for the closure window and its confirmation are set before the button, because
    // both open while the click is being handled.
    script.expect("MessChiusuraCassa").then([&](Form& f) {
        station.screen.saveScreenshot(shotName("fiscal-closure"));
        ASSERT_TRUE(station.screen.tap(drawnKey(f, f.controlAs<QPushButton>("cmdInviaComando"), 1)));
    });
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di eseguire la chiusura fiscale della Cassa?"
    main->clickButton("CmdChiusuraFiscale");
    EXPECT_EQ(script.pending(), 0) << seen(script);
    closedFiscalDay = true;
    // The printer takes its time over the closure's report: the next receipt, numbered 1 again,
    // is never stamped with the same second as the one of that number before it.
    station.clock.advance(30000);
    main->clickButton("CmdLavoraZorid");
    ASSERT_TRUE(tablePlanForm().isVisible());
    toTill();
}
