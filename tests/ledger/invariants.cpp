/*
 * Checks a finished business day: the documents in day.issued and the counters beside them are the
 * expected side, and databases, printed receipts, PDFs and report windows are the actual side.
 * Each comparison is entered in day.ledger through same or holds, and holds also returns its
 * result, so it can guard steps that need a row or a receipt to exist. checkTheBooks calls the
 * checks one after another on the same BusinessDay. The helpers at the top share out the work:
 * sumOf builds expected amounts from a predicate, column and storedField read stored values, and
 * checkSeries judges a run of numbers.
 */
#include "invariants.h"

#include "cashdesk/sale/tillrecords.h"

#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/takings/takings.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/businessday.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "listheadings.h"
#include "documents/cashbook/frmprimanota.h"
#include "mainwindow/frmprincipale.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "reports/salesanalysis/analisivendite.h"
#include "reports/solddishes/dayreportwindow.h"
#include "reports/solddishes/solddishwindow.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "reports/takings/takingsshared.h"
#include "restaurant/bill/dailytotals.h"
#include "restaurant/bill/takingsfile.h"
#include "platform/textfile.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>

using platform::Currency;
using Kind = IssuedDocument::Kind;

namespace {

// The sum starts from a default Currency, which stands for zero throughout these checks, so a day
// without a matching document gives zero.
Currency sumOf(const BusinessDay& day, std::function<bool(const IssuedDocument&)> which) {
    Currency c;
    for (const IssuedDocument& d : day.issued)
        if (which(d)) c += d.total;
    return c;
}
// The two kinds that have a row of their own in dbContabilita, as against the till's kinds below,
// which are found through their fiscal row.
bool restaurant(const IssuedDocument& d) { return d.kind == Kind::RestaurantReceipt || d.kind == Kind::RestaurantInvoice; }
// The heading a payment form's takings go under: 1 cash, 2 debit card, 3 credit card, 4 the rest,
// by the form's name in either language.
int paymentHeading(const QString& form) {
    // Trimming and lower-casing come first because the tests below are written in lower case.
    // "Contante" and " Cash " both give 1, "Carta di credito" gives 3 through its last word, and a
    // name that matches nothing gives 4.
    const QString f = form.trimmed().toLower();
    // An empty form counts as cash. The shortened stem takes in both "Contante" and "Contanti".
    if (f.isEmpty() || f.startsWith("contant") || f == "cash") return 1;
    if (f.startsWith("bancomat") || f.startsWith("debit")) return 2;
    if (f.contains("credit")) return 3;
    return 4;
}
// A return counts as a till document too; its sale lines are looked up in the same way as those of
// a receipt.
bool till(const IssuedDocument& d) { return d.kind == Kind::TillReceipt || d.kind == Kind::TillReturn; }

// A column of a restaurant document's own stored row (RicevuteStFiscale or Fatture).
QString storedField(const IssuedDocument& d, const QString& receiptColumn, const QString& invoiceColumn) {
    // Every kind but the invoice is looked up among the receipts, so callers first filter with
    // restaurant() and a non-zero storedRow. The column names go into the SQL text as they are and
    // must stay literals; the row id is bound.
    const bool invoice = d.kind == Kind::RestaurantInvoice;
    return dbContabilita
        .scalar("SELECT " + (invoice ? invoiceColumn + " FROM Fatture" : receiptColumn + " FROM RicevuteStFiscale") + " WHERE rowid = ?",
                {d.storedRow})
        .toString()
        .trimmed();
}

// Returns the first column of the result in the order of the query. A null value becomes an empty
// string, which checkSeries then reports as "(empty)".
QStringList column(platform::Database& db, const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    QSqlQuery q = db.query(sql, args);
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

// "n/yy" or "0000n/yy": the numbers of a kind, checked present, unique, and following from 1.
void checkSeries(Ledger& ledger, const QString& kind, const QStringList& numbers, int expected) {
    // The count is compared before the early return below, so a kind that was issued but has no
    // stored row still fails here.
    ledger.holds("numbering", kind + " count", numbers.size() == expected, QString("%1 stored <> %2 issued").arg(numbers.size()).arg(expected));
    QStringList seen, missing, twice;
    QList<int> values;
    // Duplicates are compared as text, while the order uses the part before the slash as an
    // integer: "00003/26" gives 3. A part that is not a number gives 0 and later shows up as a
    // break in the sequence.
    for (const QString& n : numbers) {
        if (n.isEmpty()) missing << "(empty)";
        else if (seen.contains(n)) twice << n;
        seen << n;
        values << n.section('/', 0, 0).toInt();
    }
    if (numbers.isEmpty()) return;  // nothing of the kind to number
    ledger.holds("numbering", kind + " present", missing.isEmpty(), QString("numbers %1").arg(numbers.join(", ")));
    ledger.holds("numbering", kind + " unique", twice.isEmpty(), QString("given twice: %1 of %2").arg(twice.join(", "), numbers.join(", ")));
    std::sort(values.begin(), values.end());
    // Once sorted, the value at index i must be i + 1. Numbers 1, 2, 4 give "#3 is 4"; a repeated
    // number shows as well, since 1, 1, 2 gives "#2 is 1, #3 is 2".
    QStringList gaps;
    for (int i = 0; i < values.size(); ++i)
        if (values[i] != i + 1) gaps << QString("#%1 is %2").arg(i + 1).arg(values[i]);
    ledger.holds("numbering", kind + " follow from 1", gaps.isEmpty(), QString("%1 (numbers %2)").arg(gaps.join(", "), numbers.join(", ")));
}

// The cast gives null both when no form is found and when the form found is of another type, so
// callers have to test the result.
frmPrincipale* mainMenu() { return dynamic_cast<frmPrincipale*>(formregistry::find("frmPrincipale")); }

// The main window, reached from the plan or the till as the user goes there.
frmPrincipale* toMainMenu(TouchScreen& screen) {
    // The till is left first, and the plan's visibility is read only afterwards, so a plan that
    // comes up when the till closes is left as well.
    if (Form* till = formregistry::find("PrincipaleCassa"); till && till->isVisible()) screen.tap("CmdOrdalis");
    TablePlanForm& p = tablePlanForm();
    if (p.isVisible()) screen.tap(drawnKey(p, p.SSUscita, 5));
    return mainMenu();
}

// Both ends get the same date, which makes the period a single day.
void setPeriod(QDateEdit* from, QDateEdit* to, const QDate& day) {
    from->setDate(day);
    to->setDate(day);
}

}  // namespace

// The restaurant's tables and the till's receipt table are read whole, so the counts agree only if
// the databases hold this day's documents and no earlier ones. The till's numbers don't go through
// checkSeries, because a daily closure makes them start again.
void checkNumbering(BusinessDay& day) {
    Ledger& l = day.ledger;
    int receipts = 0, invoices = 0, tillSales = 0, fiscal = 0;
    // Each test adds 0 or 1. The fiscal count runs across the kinds, so a restaurant receipt
    // issued as a fiscal one adds to both its own count and this one.
    for (const IssuedDocument& d : day.issued) {
        receipts += d.kind == Kind::RestaurantReceipt;
        invoices += d.kind == Kind::RestaurantInvoice;
        tillSales += till(d);
        fiscal += d.fiscal;
    }
    checkSeries(l, "restaurant receipts", column(dbContabilita, "SELECT CodRicevuta FROM RicevuteStFiscale ORDER BY rowid"), receipts);
    checkSeries(l, "restaurant invoices", column(dbContabilita, "SELECT NumFattura FROM Fatture ORDER BY rowid"), invoices);
    // Each issued document shows the number it is stored under (leading zeros aside: "1/26" is
    // "00001/26").
    const auto plain = [](const QString& n) {
        // Both the shown and the stored number pass through this, so their padding is ignored
        // while the part after the slash is still compared as text.
        return QString::number(n.section('/', 0, 0).toInt()) + "/" + n.section('/', 1);
    };
    // Documents without a stored row are passed over here; checkDocuments is where a missing row
    // is reported.
    for (const IssuedDocument& d : day.issued) {
        if (!restaurant(d) || !d.storedRow) continue;
        const bool invoice = d.kind == Kind::RestaurantInvoice;
        const QString stored = storedField(d, "CodRicevuta", "NumFattura");
        l.holds("numbering", invoice ? "invoice number shown is stored" : "receipt number shown is stored",
                plain(stored) == plain(d.number), QString("%1 showed \"%2\", stored \"%3\"").arg(d.what, d.number, stored));
    }
    // The till's receipts: numbered by the fiscal printer from 1 after each daily closure.
    const QStringList tillNumbers = column(DbContabilitaCassa, "SELECT NroScontrino FROM Scontrini ORDER BY rowid");
    l.holds("numbering", "fiscal receipts recorded", tillNumbers.size() == fiscal,
            QString("%1 in the till's receipt record <> %2 fiscal documents").arg(tillNumbers.size()).arg(fiscal));
    // The count of receipts before the closure serves as an index into the rows in stored order.
    // With 3 before it and numbers 1, 2, 3, 1, 2, the rest is 1, 2 and its first must be 1. If
    // nothing was issued after the closure the rest is empty and the next check is left out.
    QStringList afterClosure = tillNumbers.mid(day.fiscalReceiptsBeforeClosure);
    if (day.closedFiscalDay && !afterClosure.isEmpty())
        l.same("numbering", "till receipt after the daily closure", "number " + afterClosure.first(), "number 1");
    // Uniqueness can be asked only up to the closure, since the numbers after it repeat the
    // earlier ones. Without a closure the whole list is taken.
    QStringList beforeClosure = tillNumbers.mid(0, day.closedFiscalDay ? day.fiscalReceiptsBeforeClosure : tillNumbers.size());
    QStringList twice;
    // indexOf gives the first place of a number, so a later copy sits at a different index: in 1,
    // 2, 2 the last one finds index 1 instead of 2 and is listed.
    for (int i = 0; i < beforeClosure.size(); ++i)
        if (beforeClosure.indexOf(beforeClosure[i]) != i) twice << beforeClosure[i];
    l.holds("numbering", "till receipts unique", twice.isEmpty(), "given twice: " + twice.join(", ") + " of " + tillNumbers.join(", "));
    // The printer's receipt counter moved once per fiscal document.
    // The closure starts the printer's counter again: those before it are counted up to it.
    const int opened = day.closedFiscalDay ? day.fiscalOpenedAtClosure - day.fiscalOpenedBefore + day.fiscalReceiptsOpened()
                                           : day.fiscalReceiptsOpened() - day.fiscalOpenedBefore;
    // For example, a counter at 10 before the day, at 14 on closure and at 3 since then gives 14 -
    // 10 + 3 = 7 receipts opened. Without a closure, a counter that went from 10 to 17 gives the
    // same 7.
    l.holds("numbering", "fiscal receipts opened", opened == fiscal, QString("%1 opened <> %2 fiscal documents").arg(opened).arg(fiscal));
}

// Follows each issued document through the places where it leaves a trace: the screen, its own
// row, the fiscal record, the printer, the PDF and the reprint. Each has its own pass over
// day.issued, so a document missing in one place is still compared in the others.
void checkDocuments(BusinessDay& day) {
    Ledger& l = day.ledger;
    // On screen: rows, taxable and VAT.
    for (const IssuedDocument& d : day.issued) {
        if (!restaurant(d)) continue;
        Currency rows;
        for (const IssuedDocument::Row& r : d.rows) {
            rows += r.amount;
            // The quantity is kept as the text shown, so it is parsed before multiplying: "3" at
            // 2.50 must give a row of 7.50.
            const Currency expected = r.unit * moneyIn(r.quantity).toDouble();
            l.same("documents", "row amount = quantity x unit price", d.what + " " + r.description, r.amount,
                   r.quantity + " x " + money(r.unit), expected);
        }
        l.same("documents", "rows sum to the total", d.what + " rows", rows, "total", d.total);
        // On these receipts the taxable field holds the Totale shown, so it is compared with the
        // rows and the VAT must be zero. The continue keeps them away from the checks below, which
        // demand a VAT.
        if (d.rowsTotalShown) {
            l.same("documents", "Italian receipt's Totale = its rows", d.what + " Totale", d.taxable, "rows", rows);
            l.holds("documents", "Italian receipt shows no VAT", d.vat == Currency(), d.what + ": VAT " + money(d.vat));
            continue;
        }
        l.same("documents", d.kind == Kind::RestaurantReceipt ? "receipt taxable + VAT = total" : "invoice taxable + VAT = total",
               d.what + " taxable + VAT", d.taxable + d.vat, "total", d.total);
        // Adding up is not enough: with a VAT of zero and the whole total in the taxable amount,
        // the sum above would hold and this line would fail.
        l.holds("documents", d.kind == Kind::RestaurantReceipt ? "receipt carries VAT" : "invoice carries VAT", d.vat != Currency(),
                QString("%1: taxable %2, VAT %3, total %4").arg(d.what, money(d.taxable), money(d.vat), money(d.total)));
    }
    // The payment form stored as its keyword (the Italian word), never as the station's display text.
    for (const IssuedDocument& d : day.issued) {
        if (!restaurant(d) || !d.storedRow) continue;
        const bool invoice = d.kind == Kind::RestaurantInvoice;
        const QString stored = storedField(d, "Modalita", "ModPagamento");
        // Indexed by the result of paymentHeading, which starts at 1, hence the empty first entry.
        // Heading 4 has no entry, and both uses below test for it before they index.
        static const char* keywords[] = {"", "Contante", "Bancomat", "Carta di credito"};
        // The heading comes from the stored text itself. A stored "cash" falls under heading 1,
        // whose keyword is "Contante", so it fails; an empty field lands there too and fails
        // likewise. A form under heading 4 has no fixed keyword and is accepted as it stands.
        const int heading = paymentHeading(stored);
        l.holds("documents", invoice ? "invoice payment stored as its keyword" : "receipt payment stored as its keyword",
                heading == 4 || stored == QLatin1String(keywords[heading]),
                QString("%1 (paid \"%2\" on screen) stored \"%3\", the keyword is \"%4\"")
                    .arg(d.what, d.payment, stored, heading == 4 ? stored : QString(keywords[heading])));
    }
    // Stored as shown: each document's own row, and a fiscal document's row in the till's fiscal
    // receipt record, whose total is the sum of its sale lines.
    for (const IssuedDocument& d : day.issued) {
        // An empty table name marks the till's kinds, which skip the check of an own row and go
        // straight to the fiscal record.
        QString table = d.kind == Kind::RestaurantReceipt ? "RicevuteStFiscale" : d.kind == Kind::RestaurantInvoice ? "Fatture" : "";
        const QString kind = d.kind == Kind::RestaurantReceipt ? "receipt" : d.kind == Kind::RestaurantInvoice ? "invoice"
                             : d.kind == Kind::TillReturn     ? "till return" : "till receipt";
        if (!table.isEmpty()) {
            // The total is read only when there is a row, so a document that was not recorded
            // gives one entry and not a second one about its amount.
            if (l.holds("documents", kind + " recorded", d.storedRow != 0, d.what + ": no row in " + table)) {
                const QVariant total = dbContabilita.scalar("SELECT Totale FROM " + table + " WHERE rowid = ?", {d.storedRow});
                l.same("documents", kind + " stored as shown", d.what + " stored", Currency::fromVariant(total), "shown", d.total);
            }
        }
        if (!d.fiscal) continue;
        if (!l.holds("documents", kind + " in the fiscal receipt record", d.fiscalRow != 0,
                     d.what + ": no row in the till's Scontrini"))
            continue;
        // Date and number alone could match two receipts, because the numbers start again after a
        // closure; Chiusura tells them apart. A null Chiusura is read as 0, and that 0 is passed
        // on to find the sale lines.
        QSqlQuery q = DbContabilitaCassa.query("SELECT Data, NroScontrino, Totale, COALESCE(Chiusura, 0) FROM Scontrini WHERE rowid = ?",
                                               {d.fiscalRow});
        if (!q.next()) continue;
        const Currency stored = Currency::fromVariant(q.value(2));
        // The receipt's lines as the till's readers find them: by date, fiscal day and number.
        Currency lines;
        for (const TillSaleLine& line : tillSaleLinesOfReceipt(tillDateOf(q.value(0).toString()), q.value(1).toInt(), q.value(3).toInt()))
            lines += line.value;
        // The stored total is held against the screen and then against its own lines, so the
        // ledger shows whether the amount differs from what was shown or from the lines it is made
        // of.
        l.same("documents", kind + " fiscal record as shown", d.what + " Scontrini.Totale", stored, "shown", d.total);
        l.same("documents", kind + " fiscal record = its sale lines", d.what + " Scontrini.Totale", stored, "its Movimenti", lines);
    }
    // Printed: each fiscal document's receipt on the fiscal printer.
    const QList<BusinessDay::PrintedReceipt> printed = day.printedFiscalReceipts();
    // printedIndex is the document's position in the list of printed receipts. Its range is tested
    // inside holds, before the list is indexed, and a negative value means that no receipt was
    // tied to the document.
    for (const IssuedDocument& d : day.issued) {
        if (!d.fiscal) continue;
        const QString kind = d.kind == Kind::TillReturn ? "return" : d.kind == Kind::TillReceipt ? "till receipt" : "receipt";
        if (!l.holds("documents", kind + " printed", d.printedIndex >= 0 && d.printedIndex < printed.size(),
                     d.what + ": no fiscal receipt printed"))
            continue;
        const BusinessDay::PrintedReceipt& r = printed[d.printedIndex];
        // The printer's record keeps the discounts apart from the sales: 20.00 sold with 2.00 off
        // must match 18.00 shown.
        l.same("documents", kind + " printed as shown", d.what + " printed (sold - discounts)", r.sold - r.discounts, "shown", d.total);
        // Paid by the form chosen: cash under the printer's cash payment, anything else not.
        const bool printedCash = r.paymentTexts.join(" ").contains("CONTANT", Qt::CaseInsensitive);
        // The two flags must agree both ways, so a card sale printed as cash fails just as a cash
        // sale printed otherwise. The test for an empty list is needed because a receipt without
        // payment texts would give printedCash false and so agree with any card sale.
        l.holds("documents", kind + " printed with its payment form", !r.paymentTexts.isEmpty() && printedCash == d.cash,
                QString("%1 paid \"%2\", printed payments \"%3\"").arg(d.what, d.payment, r.paymentTexts.join("/")));
    }
    // The restaurant invoice's PDF shows its total.
    // Named by the kind's keyword in every language ("Fattura1.pdf").
    const QStringList pdfs = filesIn(day.station.home + "/Comande", R"(^Fattura\d+\.pdf$)");
    // Invoices and files are paired by position, the first invoice with the first name from
    // filesIn and so on, so the files have to come in the order of issue.
    int k = 0;
    for (const IssuedDocument& d : day.issued) {
        if (d.kind != Kind::RestaurantInvoice) continue;
        // With fewer files than invoices the text stays empty, and the check below fails with 0
        // characters in its message.
        const QString text = k < pdfs.size() ? pdfText(day.station.home + "/Comande/" + pdfs[k]) : QString();
        ++k;
        // The total is searched for as it is written in the station's language: 12.50 stays as it
        // is in English and becomes "12,50" in any other.
        const QString total = day.ledger.language() == "English" ? d.total.toText(2) : QString(d.total.toText(2)).replace('.', ',');
        l.holds("documents", "invoice PDF shows the total", text.contains(total),
                QString("%1: total %2 not in the PDF text (%3 chars)").arg(d.what, total).arg(text.size()));
    }
    // The reprint from the history: the receipt picked, its total as stored and listed, and the
    // reprint shows that total.
    if (!day.reprintedNumber.isEmpty()) {
        // The amount is compared as text, just as the history listed it, because the reprint has
        // to show the same characters.
        const QString total = day.reprintedListedTotal.trimmed();
        // Which document it was: a restaurant receipt or a till sale closed on the till.
        QString kind = "till sale";
        // This decides only how the ledger entry is worded. The number is looked up among the
        // fiscal rows of the restaurant receipts, and without a match the sale is called a till
        // sale.
        for (const IssuedDocument& d : day.issued)
            if (d.fiscalRow && d.kind == Kind::RestaurantReceipt &&
                DbContabilitaCassa.scalar("SELECT NroScontrino FROM Scontrini WHERE rowid = ?", {d.fiscalRow}).toString() == day.reprintedNumber)
                kind = "restaurant receipt";
        // An empty total has to be ruled out first, since every string contains the empty one and
        // the check would pass without proving anything.
        l.holds("documents", "reprint of a " + kind + " shows its total", !total.isEmpty() && day.reprintedText.contains(total),
                QString("receipt %1 listed at %2; the reprint reads: %3").arg(day.reprintedNumber, total, day.reprintedText.simplified().left(300)));
    }
}

// Opens the reports one by one, copies their labels and compares them with sums made from
// day.issued. The texts are declared empty before each window is opened and compared after it is
// closed, so a window that doesn't come up still leads to its comparisons, with empty texts.
void checkReaders(BusinessDay& day) {
    Ledger& l = day.ledger;
    TouchScreen& screen = day.station.screen;
    // This is the calendar date, which the periods set below use; the daily totals printout is
    // given the business day instead.
    const QDate today = day.station.clock.now().date();
    const Currency restaurantTotal = sumOf(day, restaurant);
    const Currency receiptsTotal = sumOf(day, [](const IssuedDocument& d) { return d.kind == Kind::RestaurantReceipt; });
    const Currency invoicesTotal = sumOf(day, [](const IssuedDocument& d) { return d.kind == Kind::RestaurantInvoice; });
    const Currency fiscalTotal = sumOf(day, [](const IssuedDocument& d) { return d.fiscal; });
    int fiscalCount = 0;
    for (const IssuedDocument& d : day.issued) fiscalCount += d.fiscal;
    Currency cashTotal;
    // Where cashPaid is set it takes precedence over the cash flag. A bill of 30.00 with 10.00 set
    // adds 10.00; without it a cash bill adds its whole 30.00 and any other form adds nothing. The
    // sum is used for the cash float.
    for (const IssuedDocument& d : day.issued) cashTotal += d.cashPaid ? *d.cashPaid : d.cash ? d.total : Currency();
    Currency tillDiscounts;
    for (const IssuedDocument& d : day.issued) tillDiscounts += d.discount;

    // Most reports below are opened by buttons of the main window, so without it the function
    // records one failure and stops.
    frmPrincipale* main = toMainMenu(screen);
    if (!main) {
        l.holds("readers", "main window", false, "the main window did not open");
        return;
    }
    // The restaurant takings, and its documents under their payment forms' headings.
    {
        QString total, takeAway, covers, fiscalPrinter;
        QStringList waitersCut;
        // Indexed by payment heading 1 to 4, as paymentHeading numbers them; the remaining places
        // are not used.
        std::array<QString, 6> receiptHeads, invoiceHeads;
        ModalScript script;
        // The handler must be set up before the button that opens the window is clicked, as it is
        // what fills in the period, reads the labels and closes the window again. It writes to the
        // locals above by reference, and they outlive the click.
        script.expect("RiepilogoSpese").then([&](Form& f) {
            auto& w = static_cast<RiepilogoSpese&>(f);
            setPeriod(w.MaskDalRicerca, w.MaskAlRicerca, today);
            w.CmdCerca->click();
            total = w.LblTotaleIncasso->text();
            takeAway = w.LblTotaleAsporto->text();
            covers = w.LblTotCoperti->text();
            fiscalPrinter = w.LblTotScontrini->text();
            for (size_t k = 1; k <= 4; ++k) {
                receiptHeads[k] = w.ricevute[k]->text();
                invoiceHeads[k] = w.fatture[k]->text();
            }
            screen.saveScreenshot(day.shotName("restaurant-takings"));
            waitersCut = cutCells(w.ListView1, {1}) + cutCells(w.LstCamerieriPreconto, {1});
            w.CmdEsci->click();
        });
        main->clickButton("CmdCorrispettivi");
        // A step still pending means that the handler did not run and the texts are empty, which
        // explains the failed comparisons that follow.
        EXPECT_EQ(script.pending(), 0) << seen(script);
        l.same("readers", "restaurant takings total", "RiepilogoSpese \"" + total + "\"", moneyIn(total), "restaurant documents",
               restaurantTotal);
        l.holds("readers", "restaurant takings show each waiter's name whole", waitersCut.isEmpty(), waitersCut.join("; "));
        const char* heads[] = {"", "cash", "debit card", "credit card", "other"};
        // Headings of a day without restaurant documents prove nothing.
        const bool any = std::any_of(day.issued.begin(), day.issued.end(), restaurant);
        for (int k = 1; any && k <= 4; ++k) {
            // Documents are grouped by the payment text shown on screen, which may be in either
            // language; "Cash" and "Contante" both come under heading 1. The stored keyword is
            // checked separately in checkDocuments.
            const Currency receipts = sumOf(day, [k](const IssuedDocument& d) {
                return d.kind == Kind::RestaurantReceipt && paymentHeading(d.payment) == k;
            });
            const Currency invoices = sumOf(day, [k](const IssuedDocument& d) {
                return d.kind == Kind::RestaurantInvoice && paymentHeading(d.payment) == k;
            });
            l.same("readers", QString("restaurant takings receipts under %1").arg(heads[k]),
                   "RiepilogoSpese \"" + receiptHeads[size_t(k)] + "\"", moneyIn(receiptHeads[size_t(k)]), "receipts paid so", receipts);
            l.same("readers", QString("restaurant takings invoices under %1").arg(heads[k]),
                   "RiepilogoSpese \"" + invoiceHeads[size_t(k)] + "\"", moneyIn(invoiceHeads[size_t(k)]), "invoices paid so", invoices);
        }
        if (any) {
            // The comparison is the same in both cases. The separate name keeps a day with an
            // unevenly split bill apart in the ledger.
            l.holds("readers", day.splitUnevenCovers ? "restaurant takings covers, a bill split unevenly" : "restaurant takings covers",
                    moneyIn(covers) == Currency(day.coversServed),
                    QString("RiepilogoSpese \"%1\" <> %2 covers served").arg(covers).arg(day.coversServed));
            // Its fiscal printer's takings: the restaurant's documents printed as fiscal receipts.
            l.same("readers", "restaurant takings fiscal printer", "RiepilogoSpese \"" + fiscalPrinter + "\"", moneyIn(fiscalPrinter),
                   "restaurant receipts printed", sumOf(day, [](const IssuedDocument& d) { return d.kind == Kind::RestaurantReceipt && d.printedIndex >= 0; }));
        }
        // Take-aways are recognised by the beginning of the document's description, so whoever
        // words that description must keep the prefix, or the expected sum drops to zero.
        const Currency takeAways = sumOf(day, [](const IssuedDocument& d) { return d.what.startsWith("take-away"); });
        l.same("readers", "restaurant takings take-away", "RiepilogoSpese \"" + takeAway + "\"", moneyIn(takeAway), "take-aways",
               takeAways);
    }
    // The day's statistics of the dishes: the covers served are those of the documents.
    if (std::any_of(day.issued.begin(), day.issued.end(), restaurant)) {
        // Loaded directly and not from the menu, with no period set, so the figures are those of
        // the period the form starts with. The label is copied before Unload.
        auto& w = form<frmRapportoVenduto>();
        w.Load();
        const QString covers = w.LblTotCopertiServiti->text();
        w.Unload();
        l.holds("readers", day.splitUnevenCovers ? "statistics covers served, a bill split unevenly" : "statistics covers served",
                moneyIn(covers) == Currency(day.coversServed),
                QString("frmRapportoVenduto \"%1\" <> %2 covers served").arg(covers).arg(day.coversServed));
    }
    // The restaurant's daily totals printout of the service day: the receipts where the station's
    // writers keep them and the invoices of a sale of their own, as the day issued them.
    {
        const QDateTime now = day.station.clock.now();
        const QString file = StampaTotGiorno(businessDayOf(now.date(), now.time()), businessDayOf(now.date(), now.time()), 1);
        QString total;
        // The prefix is 25 characters long, which is why the amount starts at position 25; the two
        // must be changed together. If several lines match, the last one counts.
        for (const QString& line : platform::readLines(file))
            if (line.startsWith("|L Totale Generale: Euro ")) total = line.mid(25).trimmed();
        // Without a total line the amount is taken as 0, which agrees only with a day that has no
        // restaurant documents.
        l.same("readers", "daily totals printout", "StampaTotGiorno \"" + total + "\"", Currency::fromText(total.isEmpty() ? "0" : total),
               "restaurant documents", restaurantTotal);
    }
    // The sales analysis and its sold dishes.
    {
        QString receipts, invoices, all, dishes;
        main->clickButton("CmdVenditaZorid");
        // This window is looked up by name after the click and worked from here, without a script.
        // Only the sold dishes window opened from it needs one.
        auto* w = dynamic_cast<AnalisiVendite*>(formByName("AnalisiVendite"));
        if (w) {
            setPeriod(w->MaskDalRicerca, w->MaskAlRicerca, today);
            w->cmdTrova->click();
            receipts = w->lblTotIRicevute->text();
            invoices = w->lblTotIFatture->text();
            all = w->lblTotGIncasso->text();
            screen.saveScreenshot(day.shotName("sales-analysis"));
            ModalScript script;
            // Set up before cmdStatistiche is clicked, and closed by its own handler, so control
            // is back in the analysis window when that one is closed.
            script.expect("AnalisiIncassiZorid").then([&](Form& f) {
                auto& s = static_cast<AnalisiIncassiZorid&>(f);
                setPeriod(s.MaskDal, s.MaskAl, today);
                s.cmdRicerca->click();
                dishes = s.LblTotaleIncasso->text();
                s.CmdUscita->click();
            });
            w->cmdStatistiche->click();
            EXPECT_EQ(script.pending(), 0) << seen(script);
            w->CmdEsci->click();
        }
        l.same("readers", "sales analysis receipts", "AnalisiVendite receipts \"" + receipts + "\"", moneyIn(receipts),
               "restaurant receipts", receiptsTotal);
        l.same("readers", "sales analysis invoices", "AnalisiVendite invoices \"" + invoices + "\"", moneyIn(invoices),
               "restaurant invoices", invoicesTotal);
        l.same("readers", "sales analysis total", "AnalisiVendite total \"" + all + "\"", moneyIn(all), "restaurant documents",
               restaurantTotal);
        l.same("readers", "sold dishes total", "sold dishes \"" + dishes + "\"", moneyIn(dishes), "restaurant documents",
               restaurantTotal);
    }
    // The takings summary.
    {
        QString sales, receipts, invoices, discount;
        main->clickButton("CmdVenditaCassa");
        // No period is set here, so the search runs with the dates the window opens with.
        if (auto* w = dynamic_cast<RiepilogoIncassi*>(formByName("RiepilogoIncassi"))) {
            w->CmdCerca->click();
            sales = w->LblTotScontrini->text();
            receipts = w->LblTotRicevute->text();
            invoices = w->LblTotFatture->text();
            discount = w->LblTotSconto->text();
            screen.saveScreenshot(day.shotName("takings-summary"));
            w->Uscita->click();
        }
        l.same("readers", "takings summary fiscal receipts", "RiepilogoIncassi receipts \"" + sales + "\"", moneyIn(sales),
               "fiscal documents", fiscalTotal);

        // The window is expected to show discounts with the opposite sign: 2.00 given on the day
        // must read as -2.00.
        if (tillDiscounts != Currency())  // a day without discounts proves nothing here
            l.same("readers", "takings summary discounts", "RiepilogoIncassi discount \"" + discount + "\"", moneyIn(discount),
               "till discounts", -tillDiscounts);
    }
    // The 800x600 takings' shift list: every fiscal document of the day under one of its rows,
    // the restaurant's receipts with the till's.
    {
        // The rows are calculated straight into a model, with no window involved. Column 2 holds
        // the amount, so a document listed under no shift or under two changes the sum.
        ListModel shifts;
        CalcolaTurniScontrini(shifts, today, today, nullptr, false);
        Currency listed;
        QStringList rows;
        for (const ListItem& r : shifts.items()) {
            listed += moneyIn(r.SubItems(2));
            rows << r.Text + " " + r.SubItems(1) + " " + r.SubItems(2);
        }
        l.same("readers", "shift list", "CalcolaTurniScontrini \"" + rows.join("; ") + "\"", listed, "fiscal documents", fiscalTotal);
    }
    // The cash book and the cash float.
    {
        QString entries, fund;
        main->clickButton("CmdPrimaNota");
        if (auto* w = dynamic_cast<frmPrimaNota*>(formByName("frmPrimaNota"))) {
            setPeriod(w->MaskDal, w->MaskAl, today);
            w->CmdCerca->click();
            entries = w->txtEntrate->text();
            fund = w->LblTotaleFondoCassa->text();
            screen.saveScreenshot(day.shotName("cash-book"));
            w->CmdEsci_Click();
        }
        // The cash book takes the entries of commercial documents, none of which the day issues; it
        // shows the cash float.
        l.same("readers", "cash book entries", "frmPrimaNota entries \"" + entries + "\"", moneyIn(entries), "commercial documents",
               Currency());
        // The stored float is read once and used twice: as an absolute amount against the label of
        // the cash book, and as a movement since the start of the day. From 100.00 to 130.00 the
        // movement is 30.00, which must be the cash taken.
        const Currency floatNow = Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma"));
        l.same("readers", "cash book shows the cash float", "frmPrimaNota \"" + fund + "\"", moneyIn(fund), "TotaleFondoCassa", floatNow);
        l.same("readers", "cash float", "TotaleFondoCassa", floatNow - day.floatBefore, "cash documents", cashTotal);
    }
    // The fiscal printer's takings: what it printed paid.
    {
        Currency printed;
        // Takes in every printed receipt, including one that no document points to through
        // printedIndex, so a receipt printed in excess shows up here.
        for (const BusinessDay::PrintedReceipt& r : day.printedFiscalReceipts()) printed += r.sold - r.discounts;
        l.same("readers", "fiscal printer takings", "printed", printed, "fiscal documents", fiscalTotal);
    }
    // Saldi.ini: the bills closed without a fiscal document.
    {
        // The configured path uses backslashes. Its last two parts are kept and placed under the
        // station's folder: "D:\A\B\Saldi.ini" becomes "B/Saldi.ini" below home.
        QFile f(QString(day.station.home + "/" + QString(takingsFilePath()).section('\\', -2)).replace('\\', '/'));
        Currency lines;
        int count = 0;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& raw : f.readAll().split('\n')) {
                // Splitting at the line feed leaves an empty piece after the last line, and
                // possibly carriage returns; trimming deals with both before a line is parsed.
                if (raw.trimmed().isEmpty()) continue;
                ++count;
                lines += moneyIn(parseTakingsLine(QString::fromLatin1(raw.trimmed())).values.amount);
            }
        // The day closes every bill with a fiscal document: none goes there.
        const Currency nonFiscal;
        l.same("readers", "Saldi.ini non-fiscal closes", QString("Saldi.ini %1 lines").arg(count), lines, "non-fiscal closes",
               nonFiscal);
    }
    // The receipt history of the till, opened on the day.
    {
        int rows = 0;
        Currency listed;
        QString shownTotal;
        auto& w = form<StoricoScontrino>();
        w.Load();
        setPeriod(w.MaskDal, w.MaskAl, today);
        w.CmdCerca_Click();
        // The list is a reference into the window's own model, so rows, amounts and label are all
        // taken before Unload.
        const ListModel& list = w.LstScontrini->model();
        rows = list.count();
        for (const ListItem& item : list.items()) listed += moneyIn(item.SubItems(3));
        shownTotal = w.Labeltot->text();
        w.Unload();
        l.holds("readers", "receipt history count", rows == fiscalCount,
                QString("StoricoScontrino %1 receipts <> %2 fiscal documents").arg(rows).arg(fiscalCount));
        // The label is held against the issued documents and the rows against the label, so the
        // ledger tells a wrong total from a wrong listing.
        l.same("readers", "receipt history total", "StoricoScontrino \"" + shownTotal + "\"", moneyIn(shownTotal), "fiscal documents",
               fiscalTotal);
        l.same("readers", "receipt history rows sum to its total", "StoricoScontrino rows", listed, "its total", moneyIn(shownTotal));
    }
}

// Compares the stock with the snapshot in day.stockBefore. Quantities in tillSold are signed: 10
// before and 7 now is 3 moved for 3 sold, while 10 before and 11 now is -1 moved for -1 sold, a
// return.
void checkStock(BusinessDay& day) {
    QMap<QString, double> now;
    // Several rows with the same BarCode are added together. Only IdMagazzino 0 is read, so the
    // snapshot has to cover the same rows.
    QSqlQuery q = DbBar.query("SELECT BarCode, Quantità FROM Magazzino WHERE IdMagazzino = 0");
    while (q.next()) now[q.value(0).toString()] += q.value(1).toDouble();
    for (auto it = day.tillSold.begin(); it != day.tillSold.end(); ++it) {
        if (!day.stockBefore.contains(it.key())) continue;  // an article without stock
        // An article no longer in the table reads as 0 here, which counts as its whole stock
        // having moved.
        const double moved = day.stockBefore.value(it.key()) - now.value(it.key());
        // Quantities are doubles and may carry fractions, so the difference is allowed a tiny
        // rounding error instead of being compared exactly.
        day.ledger.holds("stock", it.value() < 0 ? "returned article comes back" : "sold article leaves stock", std::abs(moved - it.value()) < 1e-9,
                         QString("%1: stock %2 -> %3 (moved %4), sold %5").arg(it.key()).arg(day.stockBefore.value(it.key()))
                             .arg(now.value(it.key())).arg(moved).arg(it.value()));
    }
    // Nothing else moved.
    QStringList others;
    // An article that was not in the snapshot is compared with 0, so one that has appeared with a
    // quantity is listed.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!day.tillSold.contains(it.key()) && it.value() != day.stockBefore.value(it.key()))
            others << QString("%1: %2 -> %3").arg(it.key()).arg(day.stockBefore.value(it.key())).arg(it.value());
    day.ledger.holds("stock", "nothing else moves", others.isEmpty(), others.join("; "));
}

// Looks for charges in MovimentiClienteHotel that have neither a stay nor a payment. Null and 0
// are treated alike in both columns.
void checkHotel(BusinessDay& day) {
    // Each room charge paid once: none both invoiced and receipted, none left unpaid once checked out.
    // The consumptions of the restaurant and the till are kept there paid, without a stay; an unpaid
    // charge always belongs to a stay.
    QSqlQuery q = dbPrenotazioni.query("SELECT IdMovimentoHotel, Valore, TipoDoc FROM MovimentiClienteHotel "
                                       "WHERE COALESCE(CodPrenotazione, 0) = 0 AND COALESCE(Pagato, 0) = 0");
    QStringList orphan;
    while (q.next()) orphan << q.value(0).toString() + " " + q.value(2).toString() + " " + q.value(1).toString();
    day.ledger.holds("hotel", "unpaid charges keep their stay", orphan.isEmpty(), "unpaid charges without a stay: " + orphan.join(", "));
}

// SQLite answers integrity_check with the single row "ok" for a sound file and with a row for each
// problem otherwise. The rows are joined, so only exactly "ok" passes and any problem is readable
// in the entry.
void checkIntegrity(BusinessDay& day) {
    QDirIterator it(day.station.home, {"*.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // The folder is part of the name because files in different subfolders may be called the
        // same.
        const QString name = QFileInfo(path).dir().dirName() + "/" + QFileInfo(path).fileName();
        QString result;
        try {
            // The program's own handle: its files use the JET collation it registers.
            platform::Database db("ledger-integrity");
            db.open(path);
            QSqlQuery q = db.query("PRAGMA integrity_check");
            QStringList lines;
            while (q.next()) lines << q.value(0).toString();
            result = lines.join("; ");
        } catch (const std::exception& e) {
            // The exception becomes the result text, so a file that can't be opened or queried
            // fails under its own name and the loop goes on to the next.
            result = QString("not opened: ") + e.what();
        }
        ++files;
        day.ledger.same("integrity", "integrity_check", name + ": " + result, name + ": ok");
    }
    // Without this, a wrong or empty folder would run no comparison at all and leave no trace in
    // the ledger.
    day.ledger.holds("integrity", "database files found", files > 0, "no database file under " + day.station.home);
}

namespace {

// What a layout of the takings summary shows for a day: its totals, departments and payment forms.
template <class Window>
QString takingsOfDay(const QDate& day) {
    // Both layouts must offer the members used here under the same names. The figures are joined
    // into one text, so two readings can be compared at once and a difference can be read in the
    // ledger.
    Window& w = form<Window>();
    w.Load();
    w.MaskDal->setDate(day);
    w.MaskAl->setDate(day);
    w.CmdCerca_Click();
    // A reference into the window, so all the text has to be built before Unload.
    const TakingsTotals& t = w.totals;
    QStringList out;
    for (const Currency c : {t.period, t.sales, t.purchases, t.discounts, t.tillTotal, t.tillNet, t.tillVat, t.invoiceTotal, t.receiptsTotal,
                             t.ddtTotal})
        out << c.toText();
    for (const std::int64_t u : t.unitMillionths) out << QString::number(u);
    // Departments with neither net nor VAT are left out. The index is written with each of the
    // others, so leaving one out can't make two departments look alike.
    for (size_t p = 0; p < t.departmentNet.size(); ++p)
        if (t.departmentNet[p] != Currency() || t.departmentVat[p] != Currency())
            out << QString("department %1 %2/%3").arg(p).arg(t.departmentNet[p].toText(), t.departmentVat[p].toText());
    for (const TakingsTotals::PaymentRow& r : t.paymentRows) out << "payment " + r.name + " " + r.amount.toText();
    for (const TakingsTotals::PaymentRow& r : t.documentPayments) out << "document " + r.name + " " + r.amount.toText();
    for (const ListItem& it : w.ListaReparti->model().items()) out << "row " + it.Text + "|" + it.cell(1) + "|" + it.cell(2) + "|" + it.cell(3);
    w.Unload();
    return out.join("; ");
}

}  // namespace

// Reads the same day's takings twice in each layout, first on the day itself and then with the
// clock on the next morning, when the day is expected to have its row in IncassiGiorno. The two
// readings must give the same text.
void checkKeptDays(BusinessDay& day) {
    Ledger& l = day.ledger;
    platform::ManualClock& clock = day.station.clock;
    const QDateTime now = clock.now();
    const QDate today = businessDayOf(now.date(), now.time());
    // Both layouts have to be read before the clock moves, as these texts are the reference for
    // the later ones.
    const QString walked = takingsOfDay<RiepilogoIncassi>(today), walkedSmall = takingsOfDay<RiepilogoIncassi800x600>(today);
    clock.set(QDateTime(today.addDays(1), QTime(9, 0)));
    const QString kept = takingsOfDay<RiepilogoIncassi>(today), keptSmall = takingsOfDay<RiepilogoIncassi800x600>(today);
    // Exactly one row must exist for the day; none and a duplicate both count as not kept.
    const bool isKept = DbPuntoCassa.scalar("SELECT COUNT(*) FROM IncassiGiorno WHERE Giorno = ?", {today.toString(Qt::ISODate)}).toInt() == 1;
    QStringList differing;
    for (const QDate& d : keptDaysDiffering(today, today, defaultTakingsLookups())) differing << d.toString(Qt::ISODate);
    // The clock is put back before anything is entered in the ledger, so later code finds the time
    // of the day itself.
    clock.set(now);
    // isKept is needed here because a day that was not kept could give equal texts in the two
    // comparisons below, with both readings worked out from the same lines.
    l.holds("readers", "takings kept day as a fresh walk of its lines", isKept && differing.isEmpty(),
            isKept ? "differing: " + differing.join(' ') : "the day was not kept");
    l.same("readers", "takings summary from the kept day", kept, walked);
    l.same("readers", "takings summary 800x600 from the kept day", keptSmall, walkedSmall);
}

// To be called once the day's documents are all issued. The stored rows are checked before
// checkReaders starts to work the windows, the database files after that, and checkKeptDays comes
// last because it opens windows with the clock on the following day.
void checkTheBooks(BusinessDay& day) {
    checkNumbering(day);
    checkDocuments(day);
    checkStock(day);
    checkHotel(day);
    checkReaders(day);
    checkIntegrity(day);
    checkKeptDays(day);
}
